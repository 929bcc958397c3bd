#pragma once
// The five full-screen windows of the touch comanda till: start, reading, consumption, payment choice
// and payment. Their rules are TComandaTouch's; the windows show what it gives.
#include "tables/touch/ui/uctJanela.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class QTimer;
class QVBoxLayout;
class QWidget;

// The start screen: the blinking "PAGUE SUA CONTA" and "INICIAR"; the operator's keys behind an
// authorisation.
class TFctPrincipal final : public TFctJanela {
  Q_OBJECT
public:
  explicit TFctPrincipal(QWidget* parent = nullptr);
  // Esc was authorised and confirmed: the program is to end.
  bool Encerrar = false;

protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  // The title's two lines shown, its blink started anew.
  void MostraTitulo();
  QLabel* lbTitulo;
  QTimer* Timer1;
};

// The reading screen: digits and Enter of the bar-code reader, the list of the comandas read.
class TFctLerComanda final : public TFctJanela {
  Q_OBJECT
public:
  explicit TFctLerComanda(QWidget* parent = nullptr);

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void ExibePedidos();
  // Ten comandas in view in the panel's list, whatever its height.
  void AjustaLinhas();
  QLabel* lbTitulo;
  QWidget* pnComandas;
  QWidget* areaComandas;
  QVBoxLayout* dbListaComandas;
  QPushButton* btnConfirmar;
  QTimer* Timer2;
  QTimer* TimerVoltaCaption;
};

// The consumption: the items and the four totals of the read comandas.
class TFctExibeConsumo final : public TFctJanela {
  Q_OBJECT
public:
  explicit TFctExibeConsumo(QWidget* parent = nullptr);

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  // Ten items in view, whatever the screen's height.
  void AjustaLinhas();
  QTableWidget* dgListaConsumo;
};

// The payment choice: credit, debit, PIX or back.
class TFctSelecionaFP final : public TFctJanela {
  Q_OBJECT
public:
  explicit TFctSelecionaFP(QWidget* parent = nullptr);

private:
  // The button's payment, its failure logged under the button's handler.
  void Recebe(bool (*recebe)(), const char* rotina);
};

// The payment: the charge starts once the window is painted; "CANCELAR" while it does not run.
class TFctRecebimento final : public TFctJanela {
  Q_OBJECT
public:
  TFctRecebimento(TFormaTouch forma, QWidget* parent = nullptr);
  bool Pago = false;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void Timer1Timer();
  TFormaTouch FormaPagamento;
  QLabel* lbMensagem;
  QTimer* Timer1;
};
