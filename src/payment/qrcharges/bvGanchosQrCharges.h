#pragma once
// The windows the QR charges ask of the presenter.
#include "platform/ui/bvJanelasPedidas.h"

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

// The Mercado Pago charge window (TFCobrancaMercadoPago): charges one payment line; Sucesso once paid.
// Filled by: payment/qrcharges/ui (bv::LigaQrChargesUi)
inline bv::ui::JanelaPedida JanelaCobrancaMercadoPago{"TFCobrancaMercadoPago"};
class TPedidoCobrancaMercadoPago final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFCobrancaMercadoPago"); }
  int CodCaixa = 0;
  int CodPgto = 0;
  double ValorReceber = 0;
  bool Sucesso = false;
};

} // namespace bv::qrcharges
