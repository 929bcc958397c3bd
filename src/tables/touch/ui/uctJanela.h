#pragma once
// What the five windows of the touch comanda till share: borderless, the size of the screen, a title at
// the top and the logo at the bottom right, large coloured buttons that never take the keyboard (the
// window sees every key of the reader), and the chain of windows the customer goes through.
#include "frame/bvGuarda.h"

#include <QDialog>

#include <exception>

class QLabel;
class QPushButton;
class QVBoxLayout;
class TComandaTouch;
enum class TFormaTouch;

class TFctJanela : public QDialog {
  Q_OBJECT
public:
  explicit TFctJanela(const QString& nome, const QString& fundo, QWidget* parent = nullptr);

protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  // Raised, active and holding the keyboard.
  void TomaFoco();
  QPushButton* Botao(const QString& nome, const QString& texto, const QString& cor);
  QLabel* Titulo(const QString& nome);
  QVBoxLayout* corpo_ = nullptr;
  // Runs a handler: an error is logged and shown, never raised out of the event.
  template <class F>
  void Protegido(const char* rotina, F&& f);
};

namespace bv::comandatouch {

// The touch comanda's data module: the comandas of the current customer; created once.
void CriarDMComandaTouch();
TComandaTouch& DMComandaTouch();

// The chain of windows, each shown modally and freed afterwards.
void ExibirComandaTouch();  // the start screen, until the program is to end
void LerComandasTouch();    // the reading screen, then the consumption when comandas were read
void ExibirConsumoTouch();  // the consumption, then the payment choice on "CONFIRMAR"
void SelecionarFPTouch();   // the payment choice
// The payment screen for the button's form; true when the payment was approved and the sale finished.
bool ReceberComandaTouch(TFormaTouch forma);
// The three buttons' forms: credit, debit and PIX (configuracao2.pdvcomandatouchfpcredito, ...fpdebito,
// ...fppix).
bool ReceberCreditoTouch();
bool ReceberDebitoTouch();
bool ReceberPixTouch();

} // namespace bv::comandatouch

template <class F>
void TFctJanela::Protegido(const char* rotina, F&& f)
{
  bv::TGuarda::Protege(rotina, bv::TGuarda::ErroBanco(), f);
}
