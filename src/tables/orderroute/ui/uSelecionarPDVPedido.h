#pragma once
// "Selecionar Pedido": the sales viewer's closed orders of this till with a marker each, the chosen
// order's payments, the ticked total and "Confirmar", which turns the ticked orders into NFC-e. The rules
// live in tables/orderroute.
#include "tables/orderroute/uSelecionarPDVPedidoRegras.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;

class TFSelecionarPDVPedido final : public QDialog {
  Q_OBJECT
public:
  explicit TFSelecionarPDVPedido(TVisualizarVendasRegras& lista, QWidget* parent = nullptr);
  TSelecionarPDVPedidoRegras Regras;
  QTableWidget *dgListaPedido, *dgListaPagamento;
  QToolButton *btnConfirmar, *btnCancelar;
  QCheckBox* cbManterData;
  QLabel* lbTotal;
  QMenu* menuPedidos;
  QAction *acSelecionarTodos, *acDesmarcarTodos;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void Exibe();
  void ExibePagamentos();
  bool mostrado_ = false;
};
