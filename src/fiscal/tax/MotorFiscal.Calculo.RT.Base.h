#pragma once
// What the tax-reform calculators share: the base, one tax with its reduction and deferral, the monophase
// group.

#include "fiscal/tax/MotorFiscal.Interfaces.h"

namespace motorfiscal {

class TCalculoRTBase : public ITributoCalculavel {
public:
  static Currency CalculaBaseRT(const TResultadoFiscal& Res, const TItemFiscal& Item);
  static Currency CalculaVBC(const TResultadoFiscal& Res, const TItemFiscal& Item, bool Reduz, Currency PRed);
  static Currency AliquotaEfetiva(Currency Aliq, Currency PRed);
  static Currency ValorDiferido(Currency Base, Currency Aliq, Currency PDif);
  static Currency ValorTributo(Currency Base, Currency Aliq, Currency VDif);
  static TResImpostoRT MontaImpostoRT(Currency Base, Currency Aliq, Currency PRed, bool RedAliq,
                                      bool Diferido);
  static bool SemAliquota(const QString& TipoAliquota);
  static void CalculaMonofasia(const TItemFiscal& Item, const TRegraClassTrib& CT, TResultadoFiscal& Res);

protected:
  // The context's rule provider; an engine made without one raises here instead of reading through nothing.
  static IProvedorRegrasRT& Provedor(const IContextoCalculo& Ctx);
  // The rules of the item's classification when IBS/CBS apply under its CST; false when they do not.
  static bool RegrasIBSCBS(const IContextoCalculo& Ctx, TRegraClassTrib& CT, TRegraCST& CST, TAliquotasRT& A);
};

} // namespace motorfiscal
