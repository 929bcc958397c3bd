#include "payment/qrcharges/ui/bvLigacaoQrChargesUi.h"

#include "payment/qrcharges/bvGanchosQrCharges.h"
#include "payment/qrcharges/ui/uCobrancaMercadoPago.h"
#include "payment/qrcharges/ui/uCobrancaPixCD.h"

void bv::LigaQrChargesUi()
{
  namespace q = bv::qrcharges;
  bv::ui::InstalaTratadorJanela(q::JanelaCobrancaPixCD.Nome(), [](bv::ui::PedidoJanela& p) {
    return TFCobrancaPixCD::Exibe(dynamic_cast<q::TPedidoCobrancaPixCD&>(p).Fluxo);
  });
  bv::ui::InstalaTratadorJanela(q::JanelaCobrancaMercadoPago.Nome(), [](bv::ui::PedidoJanela& p) {
    return TFCobrancaMercadoPago::Exibe(dynamic_cast<q::TPedidoCobrancaMercadoPago&>(p).Fluxo);
  });
}
