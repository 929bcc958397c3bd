#pragma once
// The kiosk's payment choice over the payment screen: "CRÉDITO", "DÉBITO", "PIX" (each when its form of
// payment is set) and "Voltar". A chosen button pays the whole sale and finishes it; the final message
// follows and every window down to the start screen goes away.
#include "kiosk/ui/uaaJanela.h"

class QTimer;

class TFaaSelecionaFP final : public TFaaJanela {
  Q_OBJECT
public:
  explicit TFaaSelecionaFP(QWidget* parent = nullptr);
  QPushButton* btnCredito;
  QPushButton* btnDebito;
  QPushButton* btnPix;
  QPushButton* btnVoltar;
  void habilitarbotoes();
  void disabilitarbotoes();
  void Pagar(int codformapagamento);

protected:
  void showEvent(QShowEvent* e) override;

private:
  bool cobrado_ = false; // a charge went through: the buttons never come back
};

// The final message, about 4.5 s, no input.
class TFaaMSGFinal final : public TFaaJanela {
  Q_OBJECT
public:
  explicit TFaaMSGFinal(QWidget* parent = nullptr);
  QLabel* Image1;
  QTimer* Timer1;
  QTimer* Timer2;

protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
};

// The final message, made on its first use and kept until the program ends.
extern TFaaMSGFinal* FaaMSGFinal;

// Every visible kiosk, message and payment window above the start screen dismissed (their modal loops end
// as the windows above them go), except Manter.
void DispensaJanelasAutoAtendimento(QWidget* Manter = nullptr);
