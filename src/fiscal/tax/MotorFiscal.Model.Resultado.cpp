#include "fiscal/tax/MotorFiscal.Model.Resultado.h"

namespace motorfiscal {

Currency TResultadoFiscal::TotalTributos() const
{
  return ICMS.VICMS + ICMSMono.VICMSMono + ICMSMono.VICMSMonoReten + ST.VICMSST + FCP.VFCP + FCP.VFCPST +
         DIFAL.VICMSUFDest + DIFAL.VICMSUFRemet + DIFAL.VFCPUFDest + IPI.VIPI + PIS.VPIS + COFINS.VCOFINS +
         ISS.VISS + Seletivo.VIS + IBSUF.VTrib + IBSMun.VTrib + CBS.VTrib;
}

Currency TResultadoFiscal::TotalTributosPorFora() const
{
  return IPI.VIPI + ST.VICMSST + ICMSMono.VICMSMonoReten + FCP.VFCPST + DIFAL.VICMSUFDest + DIFAL.VFCPUFDest +
         Seletivo.VIS + IBSUF.VTrib + IBSMun.VTrib + CBS.VTrib;
}

Currency TResultadoFiscal::TotalCreditos() const
{
  return PIS.VCredito + COFINS.VCredito;
}

} // namespace motorfiscal
