#include "frame/ui/UCarregando.h"
#include "frame/ui/uCorJanela.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

TFCarregando* FCarregando = nullptr;

namespace {

// A group box that draws its frame itself: the style's frame is a picture, whose first load makes Qt
// load every image plugin, in the middle of the start.
class TGrupo final : public QGroupBox {
public:
  using QGroupBox::QGroupBox;

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor borda = palette().color(QPalette::Window).darker(140);
    p.setPen(QPen(borda, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  }
};

} // namespace

TFCarregando::TFCarregando(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("FCarregando"));
  setModal(false);
  // In front, never holding the keyboard: keys typed meanwhile reach the window that waits for them.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  bv::frame::ui::PintaFundoJanela(*this);

  auto* painel = new QFrame(this);
  painel->setObjectName(QStringLiteral("Panel1"));
  painel->setAutoFillBackground(true);
  QPalette branco = painel->palette();
  branco.setColor(QPalette::Window, Qt::white);
  painel->setPalette(branco);
  auto* grupo = new TGrupo(painel);
  grupo->setObjectName(QStringLiteral("GroupBox1"));

  Label1 = new QLabel(QStringLiteral("Processando..."), grupo);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont fonte(QStringLiteral("Arial"));
  fonte.setPixelSize(21);
  fonte.setBold(true);
  Label1->setFont(fonte);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->setFixedHeight(70);
  ProgressBar1 = new QProgressBar(grupo);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  auto* lg = new QVBoxLayout(grupo);
  lg->addWidget(Label1);
  lg->addWidget(ProgressBar1);
  auto* lp = new QVBoxLayout(painel);
  lp->setContentsMargins(3, 3, 3, 3);
  lp->addWidget(grupo);
  auto* lj = new QVBoxLayout(this);
  lj->setContentsMargins(3, 3, 3, 3);
  lj->addWidget(painel);

  resize(512, 159);
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect a = tela->geometry();
    move(a.x() + a.width() / 2 - width() / 2, a.y() + a.height() / 2 - height() / 2);
  }
  Timer1.setInterval(1);
  connect(&Timer1, &QTimer::timeout, this, &TFCarregando::Timer1Timer);
}

void TFCarregando::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  FormShow();
}

void TFCarregando::hideEvent(QHideEvent* e)
{
  FormClose();
  QDialog::hideEvent(e);
}

void TFCarregando::FormShow()
{
  Timer1.start();
}

void TFCarregando::FormClose()
{
  Timer1.stop();
}

void TFCarregando::Timer1Timer()
{
  posicao_ += 5;
  const bool reinicia = posicao_ >= 100;
  if (reinicia) posicao_ = 1;
  ProgressBar1->setValue(posicao_);
  if (reinicia) QCoreApplication::processEvents();
}
