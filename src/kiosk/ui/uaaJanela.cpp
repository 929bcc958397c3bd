/*
 * Gives the kiosk dialogs their common base: full-screen modal display, keyboard focus, and
 * factories for buttons and labels. A button made by Botao sends its click through Trata, which
 * restarts the inactivity countdown and runs the handler inside a guard.
 */
#include "kiosk/ui/uaaJanela.h"

#include "frame/bvGuarda.h"
#include "kiosk/uFuncoesAutoAtendimento.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TFaaJanela::TFaaJanela(const char* nome, QWidget* parent) : QDialog(parent)
{
  setObjectName(QString::fromLatin1(nome));
  setModal(true);
}

int TFaaJanela::Exibe()
{
  bv::ui::TelaCheia(this);
  return exec();
}

void TFaaJanela::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  bv::ui::TomaTeclado(this);
}

// WindowUnblocked arrives when the modal window above closes; the keyboard is taken back then, so
// scanner keys reach this window again.
bool TFaaJanela::event(QEvent* e)
{
  if (e->type() == QEvent::WindowUnblocked) bv::ui::TomaTeclado(this);
  return QDialog::event(e);
}

// The guard's label joins window and routine, as in "FaaVenda.btnFinalizar". Handlers that no
// customer touch started pass false, leaving the countdown alone.
void TFaaJanela::Trata(const char* rotina, const std::function<void()>& f, bool Toque)
{
  bv::TGuarda guarda(objectName() + u'.' + QLatin1String(rotina), QStringLiteral("Erro no auto atendimento"));
  guarda.Executa([&] {
    if (Toque) TFuncoesAutoAtendimento::ReiniciaTimerInatividade();
    f();
  });
}

// The handler keeps the nome pointer, not a copy, so pass a string literal or other text that
// outlives the button.
QPushButton* TFaaJanela::Botao(const char* nome, const QString& texto, const std::function<void()>& f)
{
  auto* b = new QPushButton(texto, this);
  b->setObjectName(QString::fromLatin1(nome));
  // With auto-default on, the Enter that ends a scan could click a button instead of reaching
  // keyPressEvent.
  b->setAutoDefault(false);
  b->setMinimumHeight(70);
  QFont fonte = b->font();
  fonte.setPointSize(18);
  fonte.setBold(true);
  b->setFont(fonte);
  connect(b, &QPushButton::clicked, this, [this, nome, f] { Trata(nome, f); });
  return b;
}

QLabel* TFaaJanela::Rotulo(const char* nome, const QString& texto, int pontos)
{
  auto* l = new QLabel(texto, this);
  l->setObjectName(QString::fromLatin1(nome));
  l->setAlignment(Qt::AlignCenter);
  // A long text breaks between its words: no text makes the window wider than the screen.
  l->setWordWrap(true);
  QFont fonte = l->font();
  fonte.setPointSize(pontos);
  fonte.setBold(true);
  l->setFont(fonte);
  return l;
}

bool TFaaJanela::DigitoLeitor(const QString& texto)
{
  return texto.size() == 1 && bv::IsAsciiDigit(texto[0]);
}

void TFaaJanela::keyPressEvent(QKeyEvent* e)
{
  // The Windows keys never reach the system; Esc never closes a customer's window.
  if (e->key() == Qt::Key_Meta || e->key() == Qt::Key_Super_L || e->key() == Qt::Key_Super_R ||
      e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}
