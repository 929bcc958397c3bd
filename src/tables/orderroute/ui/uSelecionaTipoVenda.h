#pragma once
// "FSelecionaTipoVenda": after payment, the sale as an NFC-e ("&NFC-e", Ctrl+N: rejected) or as an order
// ("&Pedido", Ctrl+P: accepted), with the change below; Enter presses the focused one.
#include <QDialog>

class QLabel;
class QPushButton;

class TFSelecionaTipoVenda final : public QDialog {
  Q_OBJECT
public:
  explicit TFSelecionaTipoVenda(QWidget* parent = nullptr);
  QPushButton* btnNFCe;
  QPushButton* btnPedido;
  QLabel* lbTroco;

protected:
  void keyPressEvent(QKeyEvent* e) override;
};
