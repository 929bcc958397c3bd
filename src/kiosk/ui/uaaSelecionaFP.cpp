/*
 * Lets the customer choose a form of payment, charges it and closes the turn. Pagar hides the
 * buttons, calls the payment function and, once a charge is made, dismisses the windows below,
 * shows the thank-you message if the sale was finished and closes itself. The message window times
 * its own end and is reused between sales.
 */
#include "kiosk/ui/uaaSelecionaFP.h"

#include "kiosk/uFuncoesAutoAtendimento.h"
#include "kiosk/uaaRegras.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using R = TFuncoesAutoAtendimento::TResultadoPagamento;

TFaaMSGFinal* FaaMSGFinal = nullptr;

// Goes by object name, so "FaaPrincipal" must remain the start screen's name. reject hides a
// dialog at once, but its exec returns only after the loops nested above it have ended.
void DispensaJanelasAutoAtendimento(QWidget* Manter)
{
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* d = qobject_cast<QDialog*>(w);
    if (!d || d == Manter || !d->isVisible() || d->objectName() == u"FaaPrincipal") continue;
    d->reject();
  }
}

TFaaSelecionaFP::TFaaSelecionaFP(QWidget* parent) : TFaaJanela("FaaSelecionaFP", parent)
{
  auto* titulo = Rotulo("lbTitulo", QStringLiteral("ESCOLHA A FORMA DE PAGAMENTO"), 28);
  btnCredito = Botao("btnCredito", QStringLiteral("CRÉDITO"), [this] { Pagar(TBotoesPagamento::DaConfiguracao().Credito); });
  btnDebito = Botao("btnDebito", QStringLiteral("DÉBITO"), [this] { Pagar(TBotoesPagamento::DaConfiguracao().Debito); });
  btnPix = Botao("btnPix", QStringLiteral("PIX       "), [this] { Pagar(TBotoesPagamento::DaConfiguracao().Pix); });
  btnVoltar = Botao("btnVoltar", QStringLiteral("Voltar"), [this] {
    // Back to the sale: the payment screen below goes too (on a kiosk without a question).
    if (auto* p = parentWidget() ? parentWidget()->window() : nullptr; p && p->objectName() == u"FPagamento")
      qobject_cast<QDialog*>(p)->reject();
    reject();
  });
  auto* botoes = new QHBoxLayout;
  for (QWidget* w : {btnCredito, btnDebito, btnPix}) botoes->addWidget(w);
  auto* l = new QVBoxLayout(this);
  l->addWidget(titulo);
  l->addLayout(botoes, 1);
  l->addWidget(btnVoltar);
}

void TFaaSelecionaFP::showEvent(QShowEvent* e)
{
  TFaaJanela::showEvent(e);
  Trata("FormShow", [this] { habilitarbotoes(); }, false);
}

// Does nothing once a charge was made, even if the window is shown again. A form of payment is
// offered only when its code is above zero: with Credito 5 and Debito 0, CRÉDITO shows and DÉBITO
// does not.
void TFaaSelecionaFP::habilitarbotoes()
{
  if (cobrado_) return;
  const TBotoesPagamento b = TBotoesPagamento::DaConfiguracao();
  btnCredito->setVisible(b.Credito > 0);
  btnDebito->setVisible(b.Debito > 0);
  btnPix->setVisible(b.Pix > 0);
  btnVoltar->setVisible(true);
  setEnabled(true);
}

void TFaaSelecionaFP::disabilitarbotoes()
{
  for (QWidget* w : {btnCredito, btnDebito, btnPix, btnVoltar}) w->hide();
  setEnabled(false);
}

// The controls go before the charge starts, so a second tap cannot start another one. Only a
// refusal or an exception brings them back; any other result counts as charged and ends in reject.
void TFaaSelecionaFP::Pagar(int codformapagamento)
{
  disabilitarbotoes();
  R r = R::Recusado;
  try {
    r = TFuncoesAutoAtendimento::Pagar(codformapagamento);
  } catch (...) {
    habilitarbotoes();
    throw; // the guard of the button logs and shows it
  }
  if (r == R::Recusado) {
    habilitarbotoes();
    return;
  }
  // Set before the other windows are dismissed, so nothing from here on can bring the buttons
  // back.
  cobrado_ = true;
  // Everything below goes as soon as the message above it has gone, without being shown again.
  DispensaJanelasAutoAtendimento(this);
  if (r == R::Finalizado) {
    if (!FaaMSGFinal) FaaMSGFinal = new TFaaMSGFinal();
    // Blocks until the message closes; this window goes only after that.
    FaaMSGFinal->Exibe();
  }
  reject();
}

// Two single-shot timers in a row: Timer2 fires 500 ms after showing and starts Timer1, which
// closes the window 4000 ms later.
TFaaMSGFinal::TFaaMSGFinal(QWidget* parent) : TFaaJanela("FaaMSGFinal", parent)
{
  Image1 = Rotulo("Image1", QStringLiteral("OBRIGADO PELA PREFERÊNCIA!\nVOLTE SEMPRE"), 40);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Image1);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setSingleShot(true);
  Timer2->setInterval(500);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setSingleShot(true);
  Timer1->setInterval(4000);
  connect(Timer2, &QTimer::timeout, this, [this] {
    // Started before the sound, so a failing sound cannot leave the message on screen for good.
    Timer1->start();
    Trata("Timer2Timer", [] { TFuncoesAutoAtendimento::SomFinalizouVenda(); }, false);
  });
  connect(Timer1, &QTimer::timeout, this, [this] {
    Timer2->stop();
    accept();
  });
}

// The inactivity countdown stops here, and the sound's handler passes false to Trata so as not to
// start it again.
void TFaaMSGFinal::showEvent(QShowEvent* e)
{
  TFaaJanela::showEvent(e);
  TFuncoesAutoAtendimento::ParaTimerInatividade();
  Timer2->start();
}

// The same object serves later sales, so no timer may keep running after an early dismissal and
// close the next showing too soon.
void TFaaMSGFinal::done(int r)
{
  Timer1->stop();
  Timer2->stop();
  TFaaJanela::done(r);
}
