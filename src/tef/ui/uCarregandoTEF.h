#pragma once
// The TEF wait window: the operator's and the customer's line, a QR code, and the operator's cancel
// (Esc or a click) once the TEF client allows it.
#include "tef/pdv/bvGanchosTef.h"

#include <QDialog>

class QLabel;

class TFCarregandoTEF final : public QDialog, public bv::tef::ITelaEsperaTEF {
public:
  explicit TFCarregandoTEF(QWidget* parent = nullptr);

  QLabel* imgQRCode;
  QLabel* lbTefCliente;
  QLabel* lbTefOperador;
  QLabel* lbCancelar;

  void Mostrar() override;
  void Ocultar() override { hide(); }
  void SetPodeCancelar(bool v) override;
  bool PodeCancelar() const { return podeCancelar_; }
  bool Cancelado() const override { return cancelado_; }
  void SetCancelado(bool v) override { cancelado_ = v; }
  void SetQRCode(const QString& texto) override;
  void SetLinhas(const QString& operador, const QString& cliente) override;
  void ProcessarEventos() override;

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void PedeCancelar();
  bool podeCancelar_ = false, cancelado_ = false;
  QString qrcode_;
};
