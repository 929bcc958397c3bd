/*
 * Computes one item's selective tax at the rate in force for the issue date and destination. It
 * has to run before IBS and CBS, whose base includes it.
 */
#include "fiscal/tax/MotorFiscal.Calculo.Seletivo.h"

#include "fiscal/tax/MotorFiscal.Util.h"

namespace motorfiscal {

void TCalculoSeletivo::Calcular(const IContextoCalculo& Ctx)
{
  const TItemFiscal& I = Ctx.Item();
  if (I.Reforma.CClassTrib.isEmpty()) return;
  const TAliquotasRT a = Provedor(Ctx).ObterAliquotasVigentes(
      Ctx.Operacao().DataEmissao, Ctx.Destinatario().UF, Ctx.Destinatario().CodMunicipio);
  // Without a rate the selective part stays untouched.
  if (a.PIS > Zero) {
    TResultadoFiscal& R = Ctx.Resultado();
    const Currency B = CalculaBaseRT(R, I);
    R.Seletivo.VBC = B;
    R.Seletivo.PIS = a.PIS;
    R.Seletivo.VIS = Percentual(B, a.PIS);
  }
}

} // namespace motorfiscal
