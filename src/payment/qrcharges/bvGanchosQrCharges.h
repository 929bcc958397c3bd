#pragma once
// The windows the QR charges ask of the presenter.
#include "platform/ui/bvJanelasPedidas.h"

class TCobrancaMercadoPago;
class TCobrancaPixCD;

namespace bv::qrcharges {

// The PIX charge window (TFCobrancaPixCD): runs the flow Fluxo was prepared for, modally, until it ends.
// Filled by: payment/qrcharges/ui (bv::LigaQrChargesUi)
inline bv::ui::JanelaPedida JanelaCobrancaPixCD{"TFCobrancaPixCD"};
class TPedidoCobrancaPixCD final : public bv::ui::PedidoJanela {
public:
  explicit TPedidoCobrancaPixCD(TCobrancaPixCD& Fluxo) : Fluxo(Fluxo) {}
  QString Janela() const override { return QStringLiteral("TFCobrancaPixCD"); }
  TCobrancaPixCD& Fluxo;
};

// The Mercado Pago charge window (TFCobrancaMercadoPago): charges one payment line through Fluxo, modally,
// until it ends; Fluxo.Sucesso once paid.
// Filled by: payment/qrcharges/ui (bv::LigaQrChargesUi)
inline bv::ui::JanelaPedida JanelaCobrancaMercadoPago{"TFCobrancaMercadoPago"};
class TPedidoCobrancaMercadoPago final : public bv::ui::PedidoJanela {
public:
  explicit TPedidoCobrancaMercadoPago(TCobrancaMercadoPago& Fluxo) : Fluxo(Fluxo) {}
  QString Janela() const override { return QStringLiteral("TFCobrancaMercadoPago"); }
  TCobrancaMercadoPago& Fluxo;
};

} // namespace bv::qrcharges
