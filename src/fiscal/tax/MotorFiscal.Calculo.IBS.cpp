/*
 * Computes the state and municipal shares of IBS on one common base, which needs the earlier taxes
 * and the selective tax already in the result. The shares differ in rate but follow the same
 * reduction and deferral rules.
 */
#include "fiscal/tax/MotorFiscal.Calculo.IBS.h"

#include "fiscal/tax/MotorFiscal.Util.h"

namespace motorfiscal {

void TCalculoIBS::Calcular(const IContextoCalculo& Ctx)
{
  TRegraClassTrib CT;
  TRegraCST CST;
  TAliquotasRT A;
  if (!RegrasIBSCBS(Ctx, CT, CST, A)) return;
  const TItemFiscal& I = Ctx.Item();
  TResultadoFiscal& R = Ctx.Resultado();
  if (CST.IndIBSCBSMono) {
    CalculaMonofasia(I, CT, R);
    // A monophase item is charged by quantity, so both percentage shares are emptied.
    R.IBSUF = {};
    R.IBSMun = {};
    return;
  }
  const Currency V = CalculaVBC(R, I, CST.IndRedBC, CT.PRedIBS);
  if (SemAliquota(CT.TipoAliquota) && !CST.IndDif) {
    R.IBSUF = MontaImpostoRT(V, Zero, Zero, false, false);
    R.IBSMun = R.IBSUF;
  } else {
    R.IBSUF = MontaImpostoRT(V, A.PIBSUF, CT.PRedIBS, CST.IndRedAliq, CST.IndDif);
    R.IBSMun = MontaImpostoRT(V, A.PIBSMun, CT.PRedIBS, CST.IndRedAliq, CST.IndDif);
  }
}

} // namespace motorfiscal
