/*
 * Works out IBS and CBS under a second classification named by the item, and stores the rates and
 * values in a separate group. The steps match those of the ordinary calculators, but the
 * reductions and deferral come from the second classification. Its base likewise needs the earlier
 * taxes and the selective tax in the result.
 */
#include "fiscal/tax/MotorFiscal.Calculo.TribRegular.h"

#include "fiscal/tax/MotorFiscal.Util.h"

namespace motorfiscal {

Currency TCalculoTribRegular::AliquotaEfetivaReg(const TResImpostoRT& t)
{
  // When no tax is due, as under full deferral, the reported rate is zero too.
  if (t.VTrib == Zero) return Zero;
  return t.PAliqEfet > Zero ? t.PAliqEfet : t.PAliq;
}

void TCalculoTribRegular::Calcular(const IContextoCalculo& Ctx)
{
  const TItemFiscal& I = Ctx.Item();
  if (I.Reforma.CClassTrib.isEmpty()) return;
  IProvedorRegrasRT& p = Provedor(Ctx);
  const TRegraClassTrib CT = p.ObterClassTrib(I.Reforma.CClassTrib);
  // The main classification decides whether the group is required; the second one supplies the
  // rules for it.
  if (!CT.IndTribRegular || I.Reforma.CClassTribReg.isEmpty()) return;
  const TRegraClassTrib CTR = p.ObterClassTrib(I.Reforma.CClassTribReg);
  const TRegraCST CSTR = p.ObterCST(CTR.Cst);
  const TAliquotasRT A = p.ObterAliquotasVigentes(Ctx.Operacao().DataEmissao, Ctx.Destinatario().UF,
                                                   Ctx.Destinatario().CodMunicipio);
  TResultadoFiscal& R = Ctx.Resultado();
  const Currency V = CalculaVBC(R, I, CSTR.IndRedBC, CTR.PRedIBS);
  const TResImpostoRT U = MontaImpostoRT(V, A.PIBSUF, CTR.PRedIBS, CSTR.IndRedAliq, CSTR.IndDif);
  const TResImpostoRT M = MontaImpostoRT(V, A.PIBSMun, CTR.PRedIBS, CSTR.IndRedAliq, CSTR.IndDif);
  const TResImpostoRT C = MontaImpostoRT(V, A.PCBS, CTR.PRedCBS, CSTR.IndRedAliq, CSTR.IndDif);
  TResTribRegular& T = R.TribRegular;
  T.Aplicavel = true;
  T.CstReg = CTR.Cst;
  T.CClassTribReg = I.Reforma.CClassTribReg;
  T.PAliqEfetRegIBSUF = AliquotaEfetivaReg(U);
  T.VTribRegIBSUF = U.VTrib;
  T.PAliqEfetRegIBSMun = AliquotaEfetivaReg(M);
  T.VTribRegIBSMun = M.VTrib;
  T.PAliqEfetRegCBS = AliquotaEfetivaReg(C);
  T.VTribRegCBS = C.VTrib;
}

} // namespace motorfiscal
