#pragma once
// The PIX charge window: the QR code of the charge, the status line and the progress of the queries;
// Esc or a click cancels the charge while that is offered. Its rules are TCobrancaPixCD.
#include "payment/qrcharges/uCobrancaPixCDRegras.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

class QLabel;
class QProgressBar;
class QGroupBox;
class QFrame;

class TFCobrancaPixCD final : public QDialog {
  Q_OBJECT
public:
  explicit TFCobrancaPixCD(TCobrancaPixCD& Fluxo, QWidget* parent = nullptr);
  ~TFCobrancaPixCD() override;

  // The window handler of TPedidoCobrancaPixCD: the flow shown modally until it ends.
  static bool Exibe(TCobrancaPixCD& Fluxo);

  QFrame* Panel1;
  QLabel* imgQRCode;
  QGroupBox* GroupBox1;
  QLabel* lbTefOperador;
  QLabel* lbCancelar;
  QProgressBar* pbConsulta;
  QTimer tmIniciaFluxo, tmConsultarPagto, tmConsultarDevolucao, tmEncerrar;

  // The drawn QR code, one pixel per module with a quiet zone of one.
  const QImage& ImagemQr() const { return qr_; }

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Atualiza();
  // The status line in its colour, painted at once.
  void PintaStatus();
  // The charge's QR code and the cancel hint as the flow has them.
  void PintaQr();
  void Cancelar();
  template <class F> void Passo(const char* Nome, F&& f);

  TCobrancaPixCD& fluxo_;
  QImage qr_;
  QString qrTexto_;
};
