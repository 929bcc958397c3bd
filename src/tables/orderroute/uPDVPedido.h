#pragma once
// The order route of the till: a paid sale finished as a non-fiscal order ("Pedido") on the shop's
// model-0 series instead of an NFC-e, later cancelled or turned into an NFC-e. Widget-free; the choice
// and selection windows are asked through the presenter.
#include "platform/ui/bvJanelasPedidas.h"
#include "till/uPDVJanelas.h"

#include <QString>

class TVenda;

namespace bv::pdvpedido::ganchos {
// "FSelecionaTipoVenda": NFC-e or Pedido (TPedidoSelecionaTipoVenda).
// Shown by tables/orderroute/ui (bv::LigaTablesOrderRouteUi).
inline bv::ui::JanelaPedida JanelaSelecionaTipoVenda{"TFSelecionaTipoVenda"};

} // namespace bv::pdvpedido::ganchos

// The operator's choice after payment: confirmed means "Pedido", anything else "NFC-e".
class TPedidoSelecionaTipoVenda final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFSelecionaTipoVenda"); }
  QString Troco; // "Troco: R$ 12,50"
};

class TPDVPedido {
public:
  TPDVPedido() = delete;

  // True when the sale was finished as an order (the caller issues no NFC-e).
  static bool FinalizarComoPedido(int codvenda);
  static void FinalizaPedido(int codvenda);
  // Moves the loaded sale onto the model-0 series (its NFC-e number given back, a new order number and
  // daily sequence) and stores it; nothing when it already is there.
  static void VoltaNumeracaoModelo0(TVenda& venda);
  // The sale's document status, written with the current time; then the sale's after-status step.
  static void AtualizaStatusNFCe(int codvenda, const QString& status);
  // The order document, asked first when so set; never with "Não Imprimir Pedido" (reprints too).
  static void ImprimePedidoPDV(int codvenda);

  // Cancels a sale on the order route (a justification asked outside kiosk mode; the caller asks the
  // consent); the till is freed only when that sale is its open one.
  static void CancelaPedido(int codvenda);
  static void TransformaPedidoEmNFCe(int codvenda, bool ManterData, bool NaoImprimir);
  static void AplicaDescontoPedido(int codvenda, int percentual);
  // The discount of percentual on valor, to 2 decimals (half to even).
  static double Desconto(double valor, int percentual);
};
