/*
 * Computes an item's own ICMS, deferral, relief, Simples Nacional credit, FCP and substitution
 * tax, and the fuel ICMS charged by quantity. TCalculoICMSBase::Calcular fixes the order of the
 * steps and asks virtual hooks which of them apply. Later steps reuse earlier values: ST deducts
 * the own ICMS before deferral, while relief is measured against what remains after it. IPI has to
 * be in the result beforehand, because it can enter both the own base and the ST base.
 */
#include "fiscal/tax/MotorFiscal.Calculo.ICMS.h"

#include "fiscal/tax/MotorFiscal.Util.h"

namespace motorfiscal {

Currency TCalculoICMSBase::BaseOperacao(const TItemFiscal& I)
{
  Currency b = I.VProd + I.VSeg + I.VOutro - I.VDesc;
  if (I.FreteCompoeBase) b += I.VFrete;
  return Max0(b);
}

Currency TCalculoICMSBase::AliquotaICMSST(const TItemFiscal& I)
{
  return I.ST.PICMSST > Zero ? I.ST.PICMSST : I.ICMS.PICMS;
}

Currency TCalculoICMSBase::MVAAjustada(const TItemFiscal& I)
{
  const Currency M = I.ST.PMVA, In = I.ICMS.PICMSInterestadual, A = AliquotaICMSST(I);
  // Without a margin or one of the rates there is nothing to adjust. Raw 1000000 is 100%, a rate
  // that would make the divisor zero.
  if (M <= Zero || In <= Zero || A <= Zero || A.Raw() >= 1000000) return M;
  const double m = double(M.Raw()), i = double(In.Raw()), a = double(A.Raw());
  // Raw values have four decimals, so dividing by 100 gives hundredths of a percent. A margin of
  // 40 with rates of 12 and 18 becomes 14000 * 8800 / 8200 - 10000, about 5024.39, which is an
  // adjusted margin of 50.2439.
  return ArredondarAliquota(
      DeContagem(((m / 100 + 10000) * (10000 - i / 100) / (10000 - a / 100) - 10000) * 100));
}

Currency TCalculoICMSBase::ReducaoSempre(Currency Base, const TItemFiscal& I)
{
  return Reduzir(Base, I.ICMS.PReducaoICMS);
}

Currency TCalculoICMSBase::ReducaoSePositiva(Currency Base, const TItemFiscal& I)
{
  return I.ICMS.PReducaoICMS > Zero ? Reduzir(Base, I.ICMS.PReducaoICMS) : Base;
}

void TCalculoICMSBase::CalcularST(const TItemFiscal& I, Currency B, Currency Proprio, TResultadoFiscal& R)
{
  Currency MVA;
  switch (I.ST.ModalidadeBCST) {
  case TModalidadeBCST::mbMargemValorAgregado:
    MVA = MVAAjustada(I);
    // A base of 100.00 with a margin of 50.2439 becomes 150.24.
    B = Arredondar(DeContagem(double(B.Raw()) * (double(MVA.Raw()) / 100 + 10000) / 10000), 2);
    break;
  case TModalidadeBCST::mbPauta:
  // A list price replaces the operation value altogether, and the reported margin stays zero.
  case TModalidadeBCST::mbPrecoTabelado: B = I.ST.VBCSTInformada; break;
  case TModalidadeBCST::mbValorOperacao: break;
  }
  if (I.ST.PReducaoBaseST > Zero) B = Reduzir(B, I.ST.PReducaoBaseST);
  const Currency Aliq = AliquotaICMSST(I);
  // On a return, the informed ST amount is taken as it is, with no deduction of the own ICMS. In
  // both cases a negative amount becomes zero.
  const Currency V =
      Max0(I.Devolucao.UsarVICMSSTInformado ? I.Devolucao.VICMSSTInformado : Percentual(B, Aliq) - Proprio);
  R.ST.VBC = B;
  R.ST.PICMSST = Aliq;
  R.ST.PMVA = MVA;
  R.ST.VICMSST = V;
  if (I.ST.PFCPST > Zero) {
    R.FCP.VBCFCPST = B;
    R.FCP.PFCPST = I.ST.PFCPST;
    R.FCP.VFCPST = Percentual(B, I.ST.PFCPST);
  }
}

void TCalculoICMSBase::Calcular(const IContextoCalculo& Ctx)
{
  const TItemFiscal& I = Ctx.Item();
  TResultadoFiscal& R = Ctx.Resultado();
  const Currency VIPI = R.IPI.VIPI;
  const Currency BaseOp = BaseOperacao(I);
  Currency BaseCheia = BaseOp;
  const auto fin = Ctx.Operacao().Finalidade;
  // Goods for use or for fixed assets carry IPI in the own ICMS base. BaseOp stays without it
  // because the credit, ST and effective-tax steps start from that value.
  if (fin == TFinalidadeOperacao::foConsumoFinal || fin == TFinalidadeOperacao::foAtivoImobilizado)
    BaseCheia += VIPI;
  // An informed base skips the reduction.
  Currency Base = Max0(I.ICMS.BaseICMSInformada ? I.ICMS.VBCICMSInformada : AplicaReducaoBase(BaseCheia, I));
  Currency VICMSOp;
  // An informed ICMS value wins even where the tax situation has no own ICMS, and the base is then
  // kept. With neither, the base is zeroed, which also switches off FCP further down.
  if (I.Devolucao.UsarVICMSInformado)
    VICMSOp = I.Devolucao.VICMSInformado;
  else if (CalculaICMSProprio(I))
    VICMSOp = Percentual(Base, I.ICMS.PICMS);
  else
    Base = Zero;
  R.ICMS.VBC = Base;
  R.ICMS.PICMS = I.ICMS.PICMS;
  R.ICMS.VICMSOp = VICMSOp;

  const Currency PDif = PercentualDiferimento(I);
  if (PDif > Zero) {
    R.ICMS.PDif = PDif;
    R.ICMS.VICMSDif = Percentual(VICMSOp, PDif);
    // Subtracting the rounded deferred part keeps both parts adding up to VICMSOp.
    R.ICMS.VICMS = VICMSOp - R.ICMS.VICMSDif;
  } else {
    R.ICMS.VICMS = VICMSOp;
  }

  if (I.ICMS.MotivoDesoneracao > 0) {
    R.ICMS.MotDeson = I.ICMS.MotivoDesoneracao;
    // Relief is the tax on the full base less what is still charged. For 1000.00 at 18 with a 40%
    // reduction, 180.00 - 108.00 gives 72.00.
    R.ICMS.VICMSDeson = Max0(Percentual(BaseCheia, I.ICMS.PICMS) - R.ICMS.VICMS);
  }

  const Currency PCred = PercentualCreditoSN(I);
  if (PCred > Zero) {
    R.ICMS.PCredSN = PCred;
    R.ICMS.VCredSN = Percentual(BaseOp, PCred);
  }

  if (I.ICMS.CalculaFCP && Base > Zero && I.ICMS.PFCP > Zero) {
    R.FCP.VBC = Base;
    R.FCP.PFCP = I.ICMS.PFCP;
    R.FCP.VFCP = Percentual(Base, I.ICMS.PFCP);
  }

  if (CalculaST(I)) {
    // The ST base starts from the operation value, without the own-base reduction.
    Currency BaseST = BaseOp;
    if (I.ST.IncluiIPInaBaseST) BaseST += VIPI;
    CalcularST(I, BaseST, ICMSProprioST(I, VICMSOp, BaseOp), R);
  }

  // ST withheld at an earlier stage is copied from the item, not computed, once one of these three
  // amounts is present.
  if (I.ST.VICMSSTRet != Zero || I.ST.VBCSTRet != Zero || I.ST.VICMSSubstituto != Zero) {
    R.ICMSRet.VBCSTRet = I.ST.VBCSTRet;
    R.ICMSRet.PST = I.ST.PSTRet;
    R.ICMSRet.VICMSSubstituto = I.ST.VICMSSubstituto;
    R.ICMSRet.VICMSSTRet = I.ST.VICMSSTRet;
  }

  if (I.ST.PICMSEfet > Zero) {
    // Without an informed effective base, the operation value stands in for it.
    Currency B = I.ST.VBCEfet > Zero ? I.ST.VBCEfet : BaseOp;
    if (I.ST.PRedBCEfet > Zero) B = Reduzir(B, I.ST.PRedBCEfet);
    R.ICMSRet.VBCEfet = B;
    R.ICMSRet.PICMSEfet = I.ST.PICMSEfet;
    R.ICMSRet.VICMSEfet = Percentual(B, I.ST.PICMSEfet);
  }
}

bool TCalculoICMSSN::CalculaICMSProprio(const TItemFiscal& I) const
{
  return I.Devolucao.DestacaICMSProprioSN || (I.ICMS.CstCsosn == u"900" && I.ICMS.PICMS > Zero);
}

// The CSOSN is compared as it stands, blanks included.
bool TCalculoICMSSN::CalculaST(const TItemFiscal& I) const
{
  const QString& c = I.ICMS.CstCsosn;
  if (c == u"201" || c == u"202" || c == u"203") return true;
  // CSOSN 900 does not settle by itself whether ST is due, so the item's ST data decide.
  return c == u"900" && (I.ST.PMVA > Zero || I.ST.VBCSTInformada > Zero || I.Devolucao.UsarVICMSSTInformado);
}

Currency TCalculoICMSSN::PercentualCreditoSN(const TItemFiscal& I) const
{
  const QString& c = I.ICMS.CstCsosn;
  return (c == u"101" || c == u"201" || c == u"900") ? I.ICMS.PCredSN : Zero;
}

Currency TCalculoICMSSN::ICMSProprioST(const TItemFiscal& I, Currency VICMSOp, Currency BaseOp) const
{
  // The amount to deduct from ST is sought in order: the own ICMS already computed, the rate set
  // for this purpose, the interstate rate, and last the ST rate.
  if (VICMSOp > Zero) return VICMSOp;
  if (I.ST.DeduzICMSProprioST && I.ST.PICMSProprioST > Zero) return Percentual(BaseOp, I.ST.PICMSProprioST);
  const Currency R = I.ICMS.PICMSInterestadual > Zero ? I.ICMS.PICMSInterestadual : AliquotaICMSST(I);
  return Percentual(BaseOp, R);
}

void TCalculoICMSMono::Calcular(const IContextoCalculo& Ctx)
{
  const TItemFiscal& I = Ctx.Item();
  TResICMSMono& M = Ctx.Resultado().ICMSMono;
  if (CalculaMonoProprio()) {
    M.QBCMono = I.Mono.QBCMonoICMS;
    M.AdRemICMS = I.Mono.AdRemICMS;
    // The tax is quantity times an amount per unit, so prices, discounts and IPI play no part:
    // 1000 units at 1.20 give 1200.00.
    const Currency VOp = Arredondar(Produto(I.Mono.QBCMonoICMS, I.Mono.AdRemICMS), 2);
    M.VICMSMonoOp = VOp;
    const Currency P = PercentualDiferimentoMono(I);
    if (P > Zero) {
      M.PDif = P;
      M.VICMSMonoDif = Percentual(VOp, P);
      M.VICMSMono = VOp - M.VICMSMonoDif;
    } else {
      M.VICMSMono = VOp;
    }
  }
  if (CalculaMonoRetencao()) {
    M.QBCMonoReten = I.Mono.QBCMonoRetenICMS;
    M.AdRemICMSReten = I.Mono.AdRemICMSReten;
    M.VICMSMonoReten = Arredondar(Produto(I.Mono.QBCMonoRetenICMS, I.Mono.AdRemICMSReten), 2);
  }
  if (CalculaMonoRetido()) {
    M.QBCMonoRet = I.Mono.QBCMonoRetICMS;
    M.AdRemICMSRet = I.Mono.AdRemICMSRet;
    M.VICMSMonoRet = Arredondar(Produto(I.Mono.QBCMonoRetICMS, I.Mono.AdRemICMSRet), 2);
  }
}

} // namespace motorfiscal
