/*
 * Declares two families of ICMS calculators, one working on percentages and one on fuel
 * quantities. In both, Calcular is final and holds the whole sequence, while derived classes
 * override small hooks that say which parts apply and at what percentage. The objects have no
 * fields, so values pass between steps through locals and the context's result.
 */
#pragma once
// ICMS calculators: own ICMS by tax situation, Simples Nacional, FCP, ST and single-phase fuel ICMS.

#include "fiscal/tax/MotorFiscal.Interfaces.h"

namespace motorfiscal {

// A class that overrides no hook charges own ICMS on the full base, with no ST, deferral or
// credit. To add a tax situation, override just the hooks where it differs.
class TCalculoICMSBase : public ITributoCalculavel {
public:
  void Calcular(const IContextoCalculo& Ctx) final;

  // Never negative, and without IPI, which Calcular adds where it belongs.
  static Currency BaseOperacao(const TItemFiscal& Item);
  // Falls back on the item's own ICMS rate when no ST rate is given.
  static Currency AliquotaICMSST(const TItemFiscal& Item);
  // Returns the margin unchanged when it cannot be adjusted, so the result can be used directly.
  static Currency MVAAjustada(const TItemFiscal& Item);
  // B is the base before the margin, and Proprio is the own ICMS to deduct. The FCP fields for ST
  // are written only when their rate is above zero.
  static void CalcularST(const TItemFiscal& Item, Currency B, Currency Proprio, TResultadoFiscal& Res);

protected:
  // False leaves base and value at zero, unless a return informs its own ICMS.
  virtual bool CalculaICMSProprio(const TItemFiscal&) const { return true; }
  virtual bool CalculaST(const TItemFiscal&) const { return false; }
  // Base may already include IPI. The hook is not called when the item informs its base.
  virtual Currency AplicaReducaoBase(Currency Base, const TItemFiscal&) const { return Base; }
  // Zero or less means no deferral, and the deferral fields are then not written.
  virtual Currency PercentualDiferimento(const TItemFiscal&) const { return Currency(); }
  virtual Currency PercentualCreditoSN(const TItemFiscal&) const { return Currency(); }
  // VICMSOp is the value before deferral. BaseOp is there for a regime that has to work out a
  // deduction although no own ICMS was charged.
  virtual Currency ICMSProprioST(const TItemFiscal&, Currency VICMSOp, Currency /*BaseOp*/) const
  {
    return VICMSOp;
  }
  // Reduction by ICMS.PReducaoICMS whatever its sign, or only when it is above zero.
  static Currency ReducaoSempre(Currency Base, const TItemFiscal& Item);
  static Currency ReducaoSePositiva(Currency Base, const TItemFiscal& Item);
};

class TCalculoICMS00 final : public TCalculoICMSBase {
public:
  const char* Nome() const override { return "TCalculoICMS00"; }
};
class TCalculoICMS10 final : public TCalculoICMSBase {
public:
  const char* Nome() const override { return "TCalculoICMS10"; }

protected:
  bool CalculaST(const TItemFiscal&) const override { return true; }
};
class TCalculoICMS20 final : public TCalculoICMSBase {
public:
  const char* Nome() const override { return "TCalculoICMS20"; }

protected:
  Currency AplicaReducaoBase(Currency B, const TItemFiscal& I) const override { return ReducaoSempre(B, I); }
};
// ST alone: with no own ICMS to deduct, the whole ST amount is due unless a return informs one.
class TCalculoICMS30 final : public TCalculoICMSBase {
public:
  const char* Nome() const override { return "TCalculoICMS30"; }

protected:
  bool CalculaICMSProprio(const TItemFiscal&) const override { return false; }
  bool CalculaST(const TItemFiscal&) const override { return true; }
};
// Nothing is charged, but relief can still be recorded; as the own value is zero, it equals the
// whole tax on the full base.
class TCalculoICMS40_50 final : public TCalculoICMSBase {
public:
  const char* Nome() const override { return "TCalculoICMS40_50"; }

protected:
  bool CalculaICMSProprio(const TItemFiscal&) const override { return false; }
};
// VICMSOp keeps the full tax, and VICMS holds just the part that is not deferred.
class TCalculoICMS51 final : public TCalculoICMSBase {
public:
  const char* Nome() const override { return "TCalculoICMS51"; }

protected:
  Currency AplicaReducaoBase(Currency B, const TItemFiscal& I) const override
  {
    return ReducaoSePositiva(B, I);
  }
  Currency PercentualDiferimento(const TItemFiscal& I) const override { return I.ICMS.PDiferimentoICMS; }
};
// No new tax arises here; amounts withheld earlier reach the result through the copy in the base
// class.
class TCalculoICMS60 final : public TCalculoICMSBase {
public:
  const char* Nome() const override { return "TCalculoICMS60"; }

protected:
  bool CalculaICMSProprio(const TItemFiscal&) const override { return false; }
};
// The reduction lowers the own ICMS only. ST starts from the unreduced operation value and so
// deducts a smaller own ICMS.
class TCalculoICMS70 final : public TCalculoICMSBase {
public:
  const char* Nome() const override { return "TCalculoICMS70"; }

protected:
  bool CalculaST(const TItemFiscal&) const override { return true; }
  Currency AplicaReducaoBase(Currency B, const TItemFiscal& I) const override { return ReducaoSempre(B, I); }
};
// The item's data decide what applies: a rate above zero turns on own ICMS, and a margin above
// zero turns on ST.
class TCalculoICMS90 final : public TCalculoICMSBase {
public:
  const char* Nome() const override { return "TCalculoICMS90"; }

protected:
  bool CalculaICMSProprio(const TItemFiscal& I) const override { return I.ICMS.PICMS > Currency(); }
  bool CalculaST(const TItemFiscal& I) const override { return I.ST.PMVA > Currency(); }
  Currency AplicaReducaoBase(Currency B, const TItemFiscal& I) const override
  {
    return ReducaoSePositiva(B, I);
  }
};
// The CSOSN is compared whole, blanks included (the normal regime's CST is trimmed).
class TCalculoICMSSN final : public TCalculoICMSBase {
public:
  const char* Nome() const override { return "TCalculoICMSSN"; }

protected:
  bool CalculaICMSProprio(const TItemFiscal& I) const override;
  bool CalculaST(const TItemFiscal& I) const override;
  Currency PercentualCreditoSN(const TItemFiscal& I) const override;
  // CSOSN 201, 202 and 203 charge no own ICMS unless a return brings it, so without this override
  // ST would have nothing to deduct.
  Currency ICMSProprioST(const TItemFiscal& I, Currency VICMSOp, Currency BaseOp) const override;
};

// The own, retention and already-retained groups are independent, and a derived class may switch
// on more than one. Groups that are off are left untouched in the result.
class TCalculoICMSMono : public ITributoCalculavel {
public:
  void Calcular(const IContextoCalculo& Ctx) final;

protected:
  virtual bool CalculaMonoProprio() const { return true; }
  virtual bool CalculaMonoRetencao() const { return false; }
  virtual bool CalculaMonoRetido() const { return false; }
  virtual Currency PercentualDiferimentoMono(const TItemFiscal&) const { return Currency(); }
};
class TCalculoICMSMono02 final : public TCalculoICMSMono {
public:
  const char* Nome() const override { return "TCalculoICMSMono02"; }
};
// Fills two groups: the own tax, and the retention with its own quantity and amount per unit.
class TCalculoICMSMono15 final : public TCalculoICMSMono {
public:
  const char* Nome() const override { return "TCalculoICMSMono15"; }

protected:
  bool CalculaMonoRetencao() const override { return true; }
};
class TCalculoICMSMono53 final : public TCalculoICMSMono {
public:
  const char* Nome() const override { return "TCalculoICMSMono53"; }

protected:
  Currency PercentualDiferimentoMono(const TItemFiscal& I) const override { return I.Mono.PDifICMSMono; }
};
// Reports tax retained earlier, so the own group is switched off.
class TCalculoICMSMono61 final : public TCalculoICMSMono {
public:
  const char* Nome() const override { return "TCalculoICMSMono61"; }

protected:
  bool CalculaMonoProprio() const override { return false; }
  bool CalculaMonoRetido() const override { return true; }
};

} // namespace motorfiscal
