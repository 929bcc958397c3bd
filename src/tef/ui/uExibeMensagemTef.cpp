#include "tef/ui/uExibeMensagemTef.h"

#include "platform/ui/bvComponentes.h"

#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFExibeMensagemTef::TFExibeMensagemTef(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("FExibeMensagemTef"));
  setWindowTitle(QStringLiteral("Mensagem do TEF"));
  setModal(true);
  setStyleSheet(QStringLiteral("#FExibeMensagemTef { background: rgb(102, 151, 216); } #pnMensagem { background: white; }"));
  lMensagem = Nomeado(new QLabel(this), "lMensagem");
  QFont ft(QStringLiteral("MS Reference Sans Serif"));
  ft.setPixelSize(19);
  ft.setBold(true);
  lMensagem->setFont(ft);
  lMensagem->setAlignment(Qt::AlignCenter);
  lMensagem->setWordWrap(true);
  lMensagem->setFixedHeight(78);
  lMensagem->installEventFilter(this);
  btOk = Nomeado(new QPushButton(QStringLiteral("OK"), this), "btOk");
  btOk->setDefault(true);
  btOk->setFixedSize(98, 33);
  btOk->installEventFilter(this);
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  tEspera = new QTimer(this);
  tEspera->setObjectName(QStringLiteral("tEspera"));
  tEspera->setInterval(1000);
  connect(tEspera, &QTimer::timeout, this, &TFExibeMensagemTef::tEsperaTimer);
  // A white panel holding the message and the button.
  auto* pnMensagem = Nomeado(new QFrame(this), "pnMensagem");
  auto* m = new QVBoxLayout(pnMensagem);
  m->setContentsMargins(4, 4, 4, 4);
  m->setSpacing(0);
  m->addWidget(lMensagem, 0, Qt::AlignTop);
  m->addStretch(1);
  m->addWidget(btOk, 0, Qt::AlignHCenter | Qt::AlignBottom);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(3, 3, 3, 3);
  l->addWidget(pnMensagem);
  setFixedSize(520, 134);
}

void TFExibeMensagemTef::SetMensagem(const QString& m)
{
  lMensagem->setText(m);
  const int cr = int(m.count(u'\r'));
  if (cr > 0) {
    // The message takes the added lines.
    const int mais = cr * QFontMetrics(lMensagem->font()).height();
    lMensagem->setFixedHeight(lMensagem->height() + mais);
    setFixedSize(width(), height() + mais);
  }
}

void TFExibeMensagemTef::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  bv::ui::CentraNaTela(this);
  if (TempoEspera > 0) {
    fFinalEspera = Agora().addMSecs(TempoEspera);
    tEspera->start();
  } else {
    fFinalEspera = QDateTime();
    tEspera->stop();
  }
}

void TFExibeMensagemTef::tEsperaTimer()
{
  const qint64 restam = fFinalEspera.isValid() ? Agora().secsTo(fFinalEspera) : 0;
  if (restam >= 1) {
    btOk->setText(QStringLiteral("OK (%1)").arg(restam));
    return;
  }
  tEspera->stop();
  accept();
}

void TFExibeMensagemTef::ParaContagem()
{
  tEspera->stop();
  btOk->setText(QStringLiteral("OK"));
}

void TFExibeMensagemTef::keyPressEvent(QKeyEvent* e)
{
  // Esc does not close the window: it ends only with OK or with the countdown.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) return;
  QDialog::keyPressEvent(e);
}

void TFExibeMensagemTef::mousePressEvent(QMouseEvent* e)
{
  ParaContagem();
  QDialog::mousePressEvent(e);
}

bool TFExibeMensagemTef::eventFilter(QObject* o, QEvent* e)
{
  if (o == lMensagem && e->type() == QEvent::MouseButtonPress) ParaContagem();
  if (o == btOk && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) ParaContagem();
  }
  return QDialog::eventFilter(o, e);
}
