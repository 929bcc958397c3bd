#pragma once
// The Mercado Pago charge window: the till's QR picture while the order waits on the point of sale, the
// status line, Esc or a click to cancel. Its rules are TCobrancaMercadoPago.
#include "payment/qrcharges/uCobrancaMercadoPagoRegras.h"

#include <QDialog>
#include <QTimer>

class QFrame;
class QGroupBox;
class QLabel;

// The picture of Base64 PNG text into the label; text that is not a PNG leaves the label as it was.
void CarregarBase64Png(QLabel* Imagem, const QString& Texto);

class TFCobrancaMercadoPago final : public QDialog {
  Q_OBJECT
public:
  explicit TFCobrancaMercadoPago(TCobrancaMercadoPago& Fluxo, QWidget* parent = nullptr);

  // The window handler of TPedidoCobrancaMercadoPago.
  static bool Exibe(TCobrancaMercadoPago& Fluxo);

  QFrame* Panel1;
  QLabel* imgQRCode;
  QGroupBox* GroupBox1;
  QLabel* lbOperador;
  QLabel* lbCancelar;
  QTimer tmIniciaFluxo, tmConsultarPagto, tmConsultaCancelamento, tmEncerrar;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Atualiza();
  void Cancelar();
  template <class F> void Passo(const char* Nome, F&& f);
  void PararTimers();

  TCobrancaMercadoPago& fluxo_;
  bool qrCarregado_ = false;
};
