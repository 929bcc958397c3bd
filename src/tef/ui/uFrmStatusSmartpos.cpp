/*
 * Shows a frameless modal window with the amount, an instruction, an endless progress bar and the
 * time elapsed while a payment runs elsewhere. The constructor builds the widgets and FormCreate
 * gives them their starting values; DefinirPagamento then fills in the amount and message, and
 * Exibir blocks in the modal loop. Showing the window restarts the clock and the one-second timer,
 * whose ticks rewrite the time. FinalizarComSucesso ends the loop and sets FFinalizado, which only
 * FormCreate clears, so one window serves one payment.
 */
#include "tef/ui/uFrmStatusSmartpos.h"

#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {
// The size is in pixels, not points, so the text keeps its proportion to the fixed rectangles of
// the window.
QFont Fonte(const char* familia, int px, bool negrito = false)
{
  QFont f(QString::fromLatin1(familia));
  f.setPixelSize(px);
  f.setBold(negrito);
  return f;
}
} // namespace

TFrmStatusSmartpos::TFrmStatusSmartpos(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("FrmStatusSmartpos"));
  setWindowTitle(QStringLiteral("Aguardando smartpos"));
  setModal(true);
  setFixedSize(480, 260);
  // The # selectors match object names, so a widget renamed below loses its colour unless the
  // sheet changes too.
  setStyleSheet(QStringLiteral(
      "#pnFundo, #pnConteudo { background: #FAFAFA; } #pnCabecalho { background: #3F3F3F; }"
      " #lblTitulo { color: white; } #lblValor { color: black; } #lblMensagem, #lblTempo { color: grey; }"));
  setFont(Fonte("Segoe UI", 13));
  pnFundo = Nomeado(new QFrame(this), "pnFundo");
  pnCabecalho = Nomeado(new QFrame(pnFundo), "pnCabecalho");
  pnCabecalho->setFixedHeight(60);
  pnConteudo = Nomeado(new QFrame(pnFundo), "pnConteudo");
  lblTitulo = Nomeado(new QLabel(QStringLiteral("Aguardando smartpos"), pnCabecalho), "lblTitulo");
  lblTitulo->setAlignment(Qt::AlignCenter);
  lblTitulo->setFixedHeight(60);
  lblTitulo->setFont(Fonte("Segoe UI Semibold", 24));
  lblValor = Nomeado(new QLabel(pnConteudo), "lblValor");
  lblValor->setAlignment(Qt::AlignCenter);
  lblValor->setFont(Fonte("Segoe UI Semibold", 24));
  lblMensagem = Nomeado(new QLabel(QStringLiteral("Operador deve concluir a cobranca no terminal."), pnConteudo),
                        "lblMensagem");
  lblMensagem->setAlignment(Qt::AlignCenter);
  lblMensagem->setWordWrap(true);
  lblMensagem->setFont(Fonte("Segoe UI", 16));
  pgbProcessando = Nomeado(new QProgressBar(pnConteudo), "pgbProcessando");
  pgbProcessando->setTextVisible(false);
  lblTempo = Nomeado(new QLabel(QStringLiteral("00:00"), pnConteudo), "lblTempo");
  lblTempo->setAlignment(Qt::AlignCenter);
  lblTempo->setFont(Fonte("Consolas", 19, true));
  tmrAtualiza = new QTimer(this);
  tmrAtualiza->setObjectName(QStringLiteral("tmrAtualiza"));
  connect(tmrAtualiza, &QTimer::timeout, this, &TFrmStatusSmartpos::tmrAtualizaTimer);

  auto* f = new QVBoxLayout(this);
  f->setContentsMargins(0, 0, 0, 0);
  f->addWidget(pnFundo);
  auto* l = new QVBoxLayout(pnFundo);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(pnCabecalho);
  l->addWidget(pnConteudo, 1);
  auto* t = new QVBoxLayout(pnCabecalho);
  t->setContentsMargins(0, 0, 0, 0);
  t->addWidget(lblTitulo);
  // The content's lines at their places in the 480 x 200 below the strip.
  lblValor->setGeometry(0, 16, 480, 36);
  // pnConteudo has no layout, so these rectangles stay as set. Each is centred in the 480 width
  // (16 + 448 + 16, then 32 + 416 + 32), and the last ends at 158 + 26 = 184 of the 200.
  lblMensagem->setGeometry(16, 64, 448, 50);
  pgbProcessando->setGeometry(32, 128, 416, 18);
  lblTempo->setGeometry(0, 158, 480, 26);
  FormCreate();
}

// Writes to the labels, the bar and the timer, so the constructor can call it only after creating
// them all.
void TFrmStatusSmartpos::FormCreate()
{
  FFinalizado = false;
  FInicio = Agora();
  pgbProcessando->setRange(0, 0); // marquee
  tmrAtualiza->setInterval(1000);
  tmrAtualiza->stop();
  lblTitulo->setText(QStringLiteral("Aguardando smartpos"));
  lblValor->clear();
  lblMensagem->setText(QStringLiteral("Operador deve concluir a cobranca no terminal."));
  lblTempo->setText(TextoTempo(0));
}

QString TFrmStatusSmartpos::TextoValor(double valor)
{
  return QStringLiteral("Valor: R$ ") + bv::FormatFloat(QStringLiteral("#,##0.00"), valor);
}

// Minutes never roll over into hours: 75 gives "01:15" and 3600 gives "60:00". The 2 is a minimum
// width, so 6000 gives "100:00".
QString TFrmStatusSmartpos::TextoTempo(qint64 segundos)
{
  return QStringLiteral("%1:%2")
      .arg(segundos / 60, 2, 10, QLatin1Char('0'))
      .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

// The amount is replaced at each call, but a blank message keeps the text already there.
void TFrmStatusSmartpos::DefinirPagamento(double Valor, const QString& Mensagem)
{
  lblValor->setText(TextoValor(Valor));
  if (!Mensagem.trimmed().isEmpty()) lblMensagem->setText(Mensagem);
}

// Only the first call acts. It closes through done() because reject() is overridden to do nothing.
void TFrmStatusSmartpos::FinalizarComSucesso()
{
  if (FFinalizado) return;
  FFinalizado = true;
  tmrAtualiza->stop();
  done(QDialog::Accepted);
}

// Subtracting the dialog's own centre turns a centre point into a top-left corner: over a 1920 x
// 1080 window at 0,0 it is (959, 539) - (239, 129) = (720, 410).
void TFrmStatusSmartpos::showEvent(QShowEvent* e)
{
  // At the centre of the window the operator works in (the main window), else of the screen.
  if (const QWidget* sobre = QApplication::activeWindow(); sobre && sobre != this && sobre->isVisible())
    move(sobre->frameGeometry().center() - rect().center());
  else if (QScreen* s = screen())
    move(s->availableGeometry().center() - rect().center());
  QDialog::showEvent(e);
  FormShow();
}

// The time counts from the showing, not from the construction, and starts again at zero at each
// showing. A window already finished gets no running timer.
void TFrmStatusSmartpos::FormShow()
{
  FInicio = Agora();
  lblTempo->setText(TextoTempo(0));
  if (!FFinalizado) tmrAtualiza->start();
}

// The time comes from the clock, not from a count of ticks, so a late or lost tick causes no
// drift.
void TFrmStatusSmartpos::tmrAtualizaTimer()
{
  lblTempo->setText(TextoTempo(FInicio.secsTo(Agora())));
}
