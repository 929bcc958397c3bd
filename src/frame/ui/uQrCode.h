#pragma once
// A QR code shown until Esc (the static PIX code of a payment).
#include <QDialog>

class QLabel;

class TFQrCode final : public QDialog {
  Q_OBJECT
public:
  explicit TFQrCode(QWidget* parent = nullptr);

  QLabel* Image2;
  QLabel* Label2;
  QString strQrCode; // the text to encode, set before showing

protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void Desenha();
  QImage imagem_;
};
