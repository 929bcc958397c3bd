/*
 * Declares stateless CST helpers and the calculators built on them. A calculator keeps no fields:
 * it takes its input from the context and leaves its output in the context's result, which is also
 * how one tax sees the value of another.
 */
#pragma once
// IPI, PIS/COFINS, ISS, DIFAL and federal withholding calculators.

#include "fiscal/tax/MotorFiscal.Interfaces.h"

namespace motorfiscal {

bool IPITributado(const QString& Cst);
bool IPIComBase(const QString& Cst);
// Gives -1 for an empty CST, one with a character other than a digit, or a number too large.
int CSTPisCofinsNumero(const QString& Cst);
// 1 contribution due, 2 credit, 0 neither.
int TipoCSTPisCofins(const QString& Cst);
bool CSTPisCofinsComBase(const QString& Cst);
// CST 03 uses quantity and unit amount; the other CSTs with a value use base and rate.
Currency ValorPisCofins(const QString& Cst, Currency Base, Currency Aliquota, Currency Quantidade,
                        Currency ValorPorUnidade);
// VProd + VSeg + VOutro - VDesc (+ VFrete when it enters the bases), before the zero floor.
Currency ValorOperacaoBruto(const TItemFiscal& Item);

class TCalculoIPI final : public ITributoCalculavel {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoIPI"; }
};

class TCalculoPISCOFINS final : public ITributoCalculavel {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoPISCOFINS"; }
  // VICMS matters only when the item asks for the ICMS rebate and brings no base of its own.
  static Currency BaseContribuicao(const TItemFiscal& Item, Currency VICMS);
  // Overwrites all four outputs. At most one of Valor and Credito is filled, depending on whether
  // the CST is a contribution or a credit.
  static void CalcularContribuicao(const QString& Cst, Currency Base, Currency Aliquota, Currency Quantidade,
                                   Currency ValorPorUnidade, Currency& VBC, Currency& Aliq, Currency& Valor,
                                   Currency& Credito);
};

class TCalculoISS final : public ITributoCalculavel {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoISS"; }
};

class TCalculoDIFAL final : public ITributoCalculavel {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoDIFAL"; }
};

class TCalculoRetencoes final : public ITributoCalculavel {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoRetencoes"; }
};

} // namespace motorfiscal
