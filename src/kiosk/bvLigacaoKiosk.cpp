#include "kiosk/bvLigacaoKiosk.h"

#include "kiosk/DTO.VendaFoto.h"
#include "kiosk/uFuncoesAutoAtendimento.h"
#include "persistence/bvRegistro.h"
#include "till/bvGanchosPDV.h"

namespace bv {

void LigaKiosk()
{
  RegistraArea(QStringLiteral("kiosk"), {&TVendaFoto::Meta});
  bv::pdv::ganchos::ChamaPrincipalAutoAtendimento = &TFuncoesAutoAtendimento::ChamaPrincipalAutoAtendimento;
}

} // namespace bv
