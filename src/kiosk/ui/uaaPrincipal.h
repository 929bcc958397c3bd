#pragma once
// The kiosk's start screen: a touch (btnIniciar over the whole window) or a scanned code and Enter starts
// a customer turn; the operator's keys ask an administrator first. Modal for the whole run.
#include "kiosk/ui/uaaJanela.h"

class TFaaPrincipal final : public TFaaJanela {
  Q_OBJECT
public:
  explicit TFaaPrincipal(QWidget* parent = nullptr);
  QPushButton* btnIniciar;
  // The background, showing one of the two hidden templates: scan a product, or touch the screen.
  QLabel* imgfundo;
  QLabel* imgLeitor;
  QLabel* imgToqueNaTela;
  QString CodigoBarra;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
