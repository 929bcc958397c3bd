/*
 * Computes one item's CBS after the earlier taxes are in the shared result, since the base
 * subtracts those taxes and adds the selective tax.
 */
#include "fiscal/tax/MotorFiscal.Calculo.CBS.h"

#include "fiscal/tax/MotorFiscal.Util.h"

namespace motorfiscal {

void TCalculoCBS::Calcular(const IContextoCalculo& Ctx)
{
  TRegraClassTrib CT;
  TRegraCST CST;
  TAliquotasRT A;
  if (!RegrasIBSCBS(Ctx, CT, CST, A)) return;
  const TItemFiscal& I = Ctx.Item();
  TResultadoFiscal& R = Ctx.Resultado();
  if (CST.IndIBSCBSMono) {
    CalculaMonofasia(I, CT, R);
    R.CBS = {};
    return;
  }
  const Currency V = CalculaVBC(R, I, CST.IndRedBC, CT.PRedIBS);
  // A classification without a rate still records the base, unless its CST has deferral.
  if (SemAliquota(CT.TipoAliquota) && !CST.IndDif)
    R.CBS = MontaImpostoRT(V, Zero, Zero, false, false);
  else
    R.CBS = MontaImpostoRT(V, A.PCBS, CT.PRedCBS, CST.IndRedAliq, CST.IndDif);
}

} // namespace motorfiscal
