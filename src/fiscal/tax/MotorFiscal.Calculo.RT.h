/*
 * Declares the selective, IBS, CBS and regular-taxation calculators over one base class of static
 * arithmetic. The selective tax has to be calculated before the other three, because CalculaVBC
 * adds it to their base.
 */
#pragma once
// Tax-reform calculators: selective tax, IBS, CBS and the regular-taxation group.

#include "fiscal/tax/MotorFiscal.Interfaces.h"

namespace motorfiscal {

class TCalculoRTBase : public ITributoCalculavel {
public:
  static Currency CalculaBaseRT(const TResultadoFiscal& Res, const TItemFiscal& Item);
  // PRed has no effect unless Reduz is true.
  static Currency CalculaVBC(const TResultadoFiscal& Res, const TItemFiscal& Item, bool Reduz, Currency PRed);
  static Currency AliquotaEfetiva(Currency Aliq, Currency PRed);
  static Currency ValorDiferido(Currency Base, Currency Aliq, Currency PDif);
  // VDif is an amount, not a percentage; if it exceeds the tax, the result is zero.
  static Currency ValorTributo(Currency Base, Currency Aliq, Currency VDif);
  // PRed counts only with RedAliq; without it the full rate applies and the effective rate is left
  // unset.
  static TResImpostoRT MontaImpostoRT(Currency Base, Currency Aliq, Currency PRed, bool RedAliq,
                                      bool Diferido);
  static bool SemAliquota(const QString& TipoAliquota);
  static void CalculaMonofasia(const TItemFiscal& Item, const TRegraClassTrib& CT, TResultadoFiscal& Res);
};

class TCalculoSeletivo final : public TCalculoRTBase {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoSeletivo"; }
};
class TCalculoIBS final : public TCalculoRTBase {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoIBS"; }
};
class TCalculoCBS final : public TCalculoRTBase {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoCBS"; }
};
// Records its figures in a group of their own and leaves the IBS and CBS results unchanged.
class TCalculoTribRegular final : public TCalculoRTBase {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoTribRegular"; }
  static Currency AliquotaEfetivaReg(const TResImpostoRT& Imposto);
};

} // namespace motorfiscal
