/*
 * Computes IPI, PIS/COFINS, ISS, DIFAL and withholdings for one item, each calculator reading the
 * item from the context and writing its own part of the shared result. Small CST helpers first
 * decide whether a tax, a base or a credit applies, and the value formulas follow from that. ICMS
 * has to be calculated before PIS/COFINS, because the ICMS rebate reads its value from the result.
 */
#include "fiscal/tax/MotorFiscal.Calculo.Federais.h"

#include "fiscal/tax/MotorFiscal.Util.h"

#include <QtGlobal>

#include <limits>

namespace motorfiscal {

Currency ValorOperacaoBruto(const TItemFiscal& I)
{
  Currency b = I.VProd + I.VSeg + I.VOutro - I.VDesc;
  if (I.FreteCompoeBase) b += I.VFrete;
  return b;
}

bool IPITributado(const QString& Cst)
{
  // An empty CST counts as taxed, so an item with no CST set still gets IPI.
  const QString c = Apara(Cst);
  return c.isEmpty() || c == u"00" || c == u"49" || c == u"50" || c == u"99";
}

bool IPIComBase(const QString& Cst)
{
  // CST 51 reports a base although its rate and value stay zero.
  return IPITributado(Cst) || Apara(Cst) == u"51";
}

void TCalculoIPI::Calcular(const IContextoCalculo& Ctx)
{
  const TItemFiscal& I = Ctx.Item();
  TResIPI& R = Ctx.Resultado().IPI;
  // IPI per unit has no base or rate to report: 10 units at 1.50 give 15.00.
  if (I.IPI.Modo == TModoIPI::miPorUnidade) {
    R.VBC = Zero;
    R.PIPI = Zero;
    R.QUnid = I.Quantidade;
    R.VUnid = I.IPI.VPorUnidade;
    R.VIPI = IPITributado(I.IPI.Cst) ? Arredondar(Produto(I.Quantidade, I.IPI.VPorUnidade), 2) : Zero;
    return;
  }
  Currency B;
  if (IPIComBase(I.IPI.Cst)) {
    B = Max0(ValorOperacaoBruto(I));
    if (I.IPI.PReducao > Zero) B = Reduzir(B, I.IPI.PReducao);
  }
  R.VBC = B;
  if (IPITributado(I.IPI.Cst)) {
    R.PIPI = I.IPI.PIPI;
    R.VIPI = Percentual(B, I.IPI.PIPI);
  } else {
    R.PIPI = Zero;
    R.VIPI = Zero;
  }
}

int CSTPisCofinsNumero(const QString& Cst)
{
  const QString c = Apara(Cst);
  if (c.isEmpty()) return -1;
  // A number beyond the range of an int is no number either.
  qint64 n = 0;
  for (QChar ch : c) {
    if (ch < u'0' || ch > u'9') return -1;
    n = n * 10 + (ch.unicode() - '0');
    // Testing after each digit keeps n within the int range before the next multiplication, so the
    // qint64 cannot overflow on a long string.
    if (n > std::numeric_limits<int>::max()) return -1;
  }
  return int(n);
}

int TipoCSTPisCofins(const QString& Cst)
{
  const int n = CSTPisCofinsNumero(Cst);
  if (n == 1 || n == 2 || n == 3 || n == 99) return 1;
  if ((n >= 50 && n <= 56) || (n >= 60 && n <= 67)) return 2;
  return 0;
}

bool CSTPisCofinsComBase(const QString& Cst)
{
  const int n = CSTPisCofinsNumero(Cst);
  // Wider than the set that yields a value: 49 and 98 report a base although their type is 0. CST
  // 03 is left out because it is charged per unit.
  return n == 1 || n == 2 || n >= 49;
}

Currency ValorPisCofins(const QString& Cst, Currency Base, Currency Aliquota, Currency Quantidade,
                        Currency ValorPorUnidade)
{
  if (TipoCSTPisCofins(Cst) == 0) return Zero;
  // CST 03 ignores base and rate: 200 units at 0.05 give 10.00.
  if (Apara(Cst) == u"03") return Arredondar(Produto(Quantidade, ValorPorUnidade), 2);
  return Percentual(Base, Aliquota);
}

Currency TCalculoPISCOFINS::BaseContribuicao(const TItemFiscal& I, Currency VICMS)
{
  // An informed base replaces the computed one, so the ICMS rebate is not applied to it.
  if (I.PISCOFINS.BaseInformada) return Max0(I.PISCOFINS.VBCInformada);
  Currency b = ValorOperacaoBruto(I);
  if (I.PISCOFINS.AbaterICMS) b -= VICMS;
  return Max0(b);
}

void TCalculoPISCOFINS::CalcularContribuicao(const QString& Cst, Currency Base, Currency Aliquota,
                                             Currency Quantidade, Currency ValorPorUnidade, Currency& VBC,
                                             Currency& Aliq, Currency& Valor, Currency& Credito)
{
  VBC = CSTPisCofinsComBase(Cst) ? Base : Zero;
  const Currency V = ValorPisCofins(Cst, Base, Aliquota, Quantidade, ValorPorUnidade);
  // The outputs are references into the result, so they are cleared first; a CST of type 0 then
  // leaves no old value behind.
  Valor = Credito = Aliq = Zero;
  switch (TipoCSTPisCofins(Cst)) {
  case 1:
    Valor = V;
    Aliq = Aliquota;
    break;
  case 2:
    Credito = V;
    Aliq = Aliquota;
    break;
  default: break;
  }
}

void TCalculoPISCOFINS::Calcular(const IContextoCalculo& Ctx)
{
  const TItemFiscal& I = Ctx.Item();
  TResultadoFiscal& R = Ctx.Resultado();
  // One base serves both contributions; their CSTs, rates and amounts per unit differ.
  const Currency B = BaseContribuicao(I, R.ICMS.VICMS);
  CalcularContribuicao(I.PISCOFINS.CstPis, B, I.PISCOFINS.PPIS, I.Quantidade, I.PISCOFINS.VPisPorUnidade,
                       R.PIS.VBC, R.PIS.PPIS, R.PIS.VPIS, R.PIS.VCredito);
  R.PIS.Cst = I.PISCOFINS.CstPis;
  CalcularContribuicao(I.PISCOFINS.CstCofins, B, I.PISCOFINS.PCOFINS, I.Quantidade,
                       I.PISCOFINS.VCofinsPorUnidade, R.COFINS.VBC, R.COFINS.PCOFINS, R.COFINS.VCOFINS,
                       R.COFINS.VCredito);
  R.COFINS.Cst = I.PISCOFINS.CstCofins;
}

void TCalculoISS::Calcular(const IContextoCalculo& Ctx)
{
  const TItemFiscal& I = Ctx.Item();
  TResISS& R = Ctx.Resultado().ISS;
  // An item without a service value is charged on its product value.
  const Currency B = I.VServ > Zero ? I.VServ : I.VProd;
  R.VBC = B;
  R.PISS = I.ISS.PISS;
  R.VISS = Percentual(B, I.ISS.PISS);
  R.Retido = I.ISS.Retido;
}

void TCalculoDIFAL::Calcular(const IContextoCalculo& Ctx)
{
  const TPerfilFiscal& D = Ctx.Destinatario();
  // Outside interstate sales to non-contributing final consumers, the DIFAL part of the result is
  // left untouched.
  if (!Ctx.Operacao().Interestadual || !D.ConsumidorFinal || D.Contribuinte) return;
  const TItemFiscal& I = Ctx.Item();
  const Currency PInter = I.ICMS.PICMSInterestadual, PInterna = I.ICMS.PICMSInternaDestino;
  Currency B = Max0(ValorOperacaoBruto(I));
  const Currency VInter = Percentual(B, PInter);
  Currency Dif;
  // An internal rate of 100 would make the divisor below zero, so it takes the single-base path.
  if (I.DIFAL.BaseDupla && PInterna > Zero && PInterna < Currency(100)) {
    // The base is grossed up to contain the destination tax itself. With 1000.00 and rates of 12
    // and 18, (1000 - 120) / 0.82 gives 1073.17; 18% of that is about 193.17, and taking off the
    // 120.00 leaves 73.17.
    B = Arredondar(
        DeContagem(double((B - VInter).Raw()) / (10000.0 - double(PInterna.Raw()) / 100.0) * 10000.0), 2);
    Dif = Percentual(B, PInterna) - VInter;
  } else {
    Dif = Percentual(B, PInterna - PInter);
  }
  if (I.DIFAL.PPartilhaDestino != Currency(100)) Dif = Percentual(Dif, I.DIFAL.PPartilhaDestino);
  // An internal rate lower than the interstate one gives a negative difference, which counts as no
  // DIFAL.
  Dif = Max0(Dif);
  TResDIFAL& R = Ctx.Resultado().DIFAL;
  R.VBCUFDest = B;
  R.PICMSUFDest = PInterna;
  R.PICMSInter = PInter;
  R.PPartilha = I.DIFAL.PPartilhaDestino;
  R.VICMSUFDest = Dif;
  R.VICMSUFRemet = Zero;
  // FCP is charged on the same base, so on the grossed-up one when BaseDupla took effect.
  R.VFCPUFDest = Percentual(B, I.DIFAL.PFCPDestino);
}

void TCalculoRetencoes::Calcular(const IContextoCalculo& Ctx)
{
  const TItemFiscal& I = Ctx.Item();
  const TItemRetencoes& P = I.Retencoes;
  const Currency B = Max0(I.VServ > Zero ? I.VServ : I.VProd);
  Currency Pis = Percentual(B, P.PRetPIS), Cofins = Percentual(B, P.PRetCOFINS),
           Csll = Percentual(B, P.PRetCSLL);
  Currency Pcc = Pis + Cofins + Csll;
  // The three contributions are tested against the floor as a sum and are kept or dropped
  // together. With a floor of 10.00, amounts of 1.30, 6.00 and 2.00 add up to 9.30 and all become
  // zero; a sum equal to the floor is dropped too.
  if (Pcc > Zero && Pcc <= P.Piso) Pis = Cofins = Csll = Pcc = Zero;
  Currency Irrf = Percentual(B, P.PRetIRRF);
  // IRRF is tested alone, so it can survive when the other three are dropped, and the reverse.
  if (Irrf > Zero && Irrf <= P.Piso) Irrf = Zero;
  TResRetencoes& R = Ctx.Resultado().TribRetido;
  R.VBC = B;
  // The rates are reported even when the floor has removed the amounts.
  R.PRetPIS = P.PRetPIS;
  R.PRetCOFINS = P.PRetCOFINS;
  R.PRetCSLL = P.PRetCSLL;
  R.PRetIRRF = P.PRetIRRF;
  R.VRetPIS = Pis;
  R.VRetCOFINS = Cofins;
  R.VRetCSLL = Csll;
  R.VRetIRRF = Irrf;
  R.VRetPCC = Pcc;
  R.VRetTotal = Pcc + Irrf;
}

} // namespace motorfiscal
