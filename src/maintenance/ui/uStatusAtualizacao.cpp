/*
 * Puts two wait windows behind the IStatusAtualizacao interface, so that long work can report
 * progress without knowing any widget. A factory builds the window hidden and hands it to a
 * StatusJanela, which forwards each call to it and deletes it at the end. The work holds the
 * thread meanwhile, so the caller has to call ProcessaMensagens regularly for pending paints and
 * input to be handled.
 */
#include "maintenance/ui/uStatusAtualizacao.h"

#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

TFStatusAtualizacao::TFStatusAtualizacao(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
  setObjectName(QStringLiteral("FStatusAtualizacao"));
  setFixedSize(593, 226);
  auto* fora = new QVBoxLayout(this);
  fora->setContentsMargins(4, 4, 4, 4);
  auto* painel = new QFrame(this);
  painel->setObjectName(QStringLiteral("pnPrincipal"));
  fora->addWidget(painel);

  auto* v = new QVBoxLayout(painel);
  auto* h = new QHBoxLayout();
  auto* texto = new QLabel(QStringLiteral("Aguarde Realizando Atualização do Sistema."), painel);
  texto->setObjectName(QStringLiteral("lbAguarde"));
  texto->setAlignment(Qt::AlignCenter);
  texto->setWordWrap(true);
  QFont f = texto->font();
  f.setPointSize(16);
  f.setBold(true);
  texto->setFont(f);
  imagem_ = new QLabel(painel);
  imagem_->setObjectName(QStringLiteral("imgAtualizacao"));
  imagem_->setFixedSize(96, 96);
  h->addWidget(texto, 1);
  h->addWidget(imagem_);
  v->addLayout(h, 1);

  ProgressBar1 = new QProgressBar(painel);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setMinimumHeight(24);
  v->addWidget(ProgressBar1);

  // The status text is drawn over the bar.
  LbStatus = new QLabel(QStringLiteral("..."), ProgressBar1);
  LbStatus->setObjectName(QStringLiteral("LbStatus"));
  LbStatus->setAlignment(Qt::AlignCenter);
  // The label covers the whole bar, so mouse events have to pass through it to reach the bar.
  LbStatus->setAttribute(Qt::WA_TransparentForMouseEvents);
  PosicionaStatus();
}

// The label is a child of the bar but in no layout, so its geometry is set by hand. rect() starts
// at 0,0 in the bar's own coordinates, as a child needs; geometry() would add the bar's offset in
// the panel.
void TFStatusAtualizacao::PosicionaStatus()
{
  LbStatus->setGeometry(ProgressBar1->rect());
}

void TFStatusAtualizacao::resizeEvent(QResizeEvent* e)
{
  QWidget::resizeEvent(e);
  PosicionaStatus();
}

void TFStatusAtualizacao::showEvent(QShowEvent* e)
{
  // Colours and picture only once it is shown: the window is created at every start and seldom shown, and
  // the first picture loaded makes Qt load every image plugin.
  if (imagem_->pixmap().isNull()) {
    // The selectors match object names set in the constructor, so a renamed widget loses its
    // colour. The 4-pixel outer margin is what lets the blue show as a border round the white
    // panel.
    setStyleSheet(QStringLiteral("#FStatusAtualizacao { background: #87CEFA; }"
                                 "#pnPrincipal { background: white; }"));
    imagem_->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(96, 96));
  }
  QWidget::showEvent(e);
  bv::ui::CentraNaTela(this);
  // By now the layout has given the bar its final size, which it didn't have yet in the
  // constructor.
  PosicionaStatus();
}

// The hints ask for a title but no close button, so the window offers none while the backup runs.
TFCopiaSeguranca::TFCopiaSeguranca(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
  setObjectName(QStringLiteral("FCopiaSeguranca"));
  setWindowTitle(QStringLiteral("Cópia de Segurança"));
  setFixedSize(480, 160);
  setStyleSheet(QStringLiteral("#pnCopia { background: white; }"));
  auto* fora = new QVBoxLayout(this);
  auto* painel = new QFrame(this);
  painel->setObjectName(QStringLiteral("pnCopia"));
  fora->addWidget(painel);
  auto* h = new QHBoxLayout(painel);
  auto* imagem = new QLabel(painel);
  imagem->setObjectName(QStringLiteral("imgCopia"));
  imagem->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(64, 64));
  auto* texto = new QLabel(QStringLiteral("Cópia de segurança em andamento,\n... Aguarde sua finalização"), painel);
  texto->setObjectName(QStringLiteral("lbCopia"));
  QFont f = texto->font();
  f.setPointSize(13);
  f.setBold(true);
  texto->setFont(f);
  h->addWidget(imagem);
  h->addWidget(texto, 1);
}

void TFCopiaSeguranca::showEvent(QShowEvent* e)
{
  QWidget::showEvent(e);
  bv::ui::CentraNaTela(this);
}

namespace bv::maint::ui {

namespace {

// A window behind the progress interface; the status label and the bar may be absent (a wait window).
class StatusJanela final : public IStatusAtualizacao {
public:
  StatusJanela(QWidget* janela, QLabel* status, QProgressBar* barra) : janela_(janela), status_(status), barra_(barra)
  {
    // The application owns the window: it goes with the application at the latest.
    QObject::connect(qApp, &QObject::destroyed, janela_.data(), [w = janela_] { delete w.data(); });
  }
  // Deletes the labels and the bar too, as children of the window. If the window has already gone,
  // the pointer is null and the delete does nothing.
  ~StatusJanela() override { delete janela_.data(); }
  void Mostrar() override
  {
    if (!janela_) return;
    janela_->show();
    janela_->raise();
  }
  void Ocultar() override
  {
    if (janela_) janela_->hide();
  }
  void SetStatus(const QString& texto) override
  {
    if (janela_ && status_) status_->setText(texto);
  }
  void SetMaximo(int maximo) override
  {
    if (janela_ && barra_) barra_->setMaximum(maximo);
  }
  // QProgressBar ignores a value outside its range, so SetMaximo comes first: with the default
  // maximum of 100, SetPosicao(150) changes nothing until the maximum is at least 150.
  void SetPosicao(int posicao) override
  {
    if (janela_ && barra_) barra_->setValue(posicao);
  }
  // Handles user input and timers as well as paints, so other slots can run in the middle of the
  // caller's work.
  void ProcessaMensagens() override { QApplication::processEvents(); }

private:
  // Becomes null when the window is destroyed. The two raw pointers below don't, so they are used
  // only after this one is checked, and both have to belong to this window.
  QPointer<QWidget> janela_;
  QLabel* status_;
  QProgressBar* barra_;
};

// Widgets need a full QApplication; the cast gives null for a plain QCoreApplication and when
// there is no application at all.
bool ComTela()
{
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

std::unique_ptr<IStatusAtualizacao> NovaJanelaStatusAtualizacao()
{
  if (!ComTela()) return nullptr;
  auto* w = new TFStatusAtualizacao();
  return std::make_unique<StatusJanela>(w, w->LbStatus, w->ProgressBar1);
}

// With no label and no bar, SetStatus, SetMaximo and SetPosicao do nothing here.
std::unique_ptr<IStatusAtualizacao> NovaJanelaCopiaSeguranca()
{
  if (!ComTela()) return nullptr;
  return std::make_unique<StatusJanela>(new TFCopiaSeguranca(), nullptr, nullptr);
}

} // namespace bv::maint::ui
