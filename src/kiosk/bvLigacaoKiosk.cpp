/*
 * Registers the photo entity and fills the till's and payment's hooks with kiosk routines, so
 * those areas can start a kiosk run without including its headers.
 */
#include "kiosk/bvLigacaoKiosk.h"

#include "kiosk/DTO.VendaFoto.h"
#include "kiosk/uFuncoesAutoAtendimento.h"
#include "payment/road/bvGanchosPagamento.h"
#include "persistence/bvRegistro.h"
#include "till/bvGanchosPDV.h"

namespace bv {

void LigaKiosk()
{
  RegistraArea(QStringLiteral("kiosk"), {&TVendaFoto::Meta});
  bv::pdv::ganchos::ChamaPrincipalAutoAtendimento = &TFuncoesAutoAtendimento::ChamaPrincipalAutoAtendimento;
  bv::pagamento::ganchos::ChamaSelecionaFPAutoAtendimento = &TFuncoesAutoAtendimento::ChamaSelecionaFPAutoAtendimento;
}

} // namespace bv
