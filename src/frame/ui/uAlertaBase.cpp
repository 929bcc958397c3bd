#include "frame/ui/uAlertaBase.h"
#include "frame/ui/uCorJanela.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
// The window system's clock as the application sees it: input events carry its time stamps (32 bits of
// milliseconds), and the smallest gap between our clock and a stamp is the clocks' offset (a busy
// program only adds to the gap). Events made by the program carry 0 and are not counted.
class TUltimaEntrada : public QObject {
public:
  TUltimaEntrada() { relogio_.start(); }
  bool eventFilter(QObject* o, QEvent* e) override
  {
    const auto t = e->type();
    if (t == QEvent::KeyPress || t == QEvent::MouseButtonPress)
      if (const quint32 ts = quint32(static_cast<QInputEvent*>(e)->timestamp())) {
        const qint64 d = relogio_.elapsed() - qint64(ts);
        // A gap 2^31 above the offset means the stamps wrapped around.
        if (!conhecido_ || d < desvio_ || d - desvio_ > (qint64(1) << 31)) desvio_ = d;
        conhecido_ = true;
      }
    return QObject::eventFilter(o, e);
  }
  // The window system's time now; 0 while no stamped input was seen.
  quint32 Agora() const { return conhecido_ ? quint32(relogio_.elapsed() - desvio_) : 0; }

private:
  QElapsedTimer relogio_;
  qint64 desvio_ = 0;
  bool conhecido_ = false;
};

TUltimaEntrada* UltimaEntrada()
{
  static TUltimaEntrada* u = [] {
    auto* f = new TUltimaEntrada;
    f->setParent(qApp);
    qApp->installEventFilter(f);
    return f;
  }();
  return u;
}
} // namespace

TFAlertaBase::TFAlertaBase(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
  setModal(true);
  bv::frame::ui::PintaFundoJanela(*this);
  UltimaEntrada();
}

void TFAlertaBase::AcompanhaEntrada()
{
  UltimaEntrada();
}

void TFAlertaBase::MontaComponentes()
{
  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setAutoFillBackground(true);
  QPalette branco = Panel2->palette();
  branco.setColor(QPalette::Window, Qt::white);
  Panel2->setPalette(branco);

  texto = new QLabel(Panel2);
  texto->setObjectName(QStringLiteral("texto"));
  texto->setAlignment(Qt::AlignCenter);
  texto->setWordWrap(true);
  texto->setTextFormat(Qt::PlainText);
  texto->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  GridPanel1 = new QWidget(Panel2);
  GridPanel1->setObjectName(QStringLiteral("GridPanel1"));
  BtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), GridPanel1);
  BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
  BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), GridPanel1);
  BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
  auto* grade = new QGridLayout(GridPanel1);
  grade->setContentsMargins(0, 0, 0, 0);
  grade->setColumnStretch(0, 1);
  grade->setColumnStretch(1, 1);
  grade->addWidget(BtnConfirmar, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
  grade->addWidget(BtnCancelar, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);

  Label2 = new QLabel(QStringLiteral("Pressione ESC para continuar."), Panel2);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignCenter);

  auto* painel = new QVBoxLayout(Panel2);
  painel->setContentsMargins(0, 0, 0, 0);
  painel->setSpacing(0);
  painel->addWidget(texto, 1);
  painel->addWidget(GridPanel1);
  painel->addWidget(Label2);

  auto* janela = new QVBoxLayout(this);
  janela->setContentsMargins(3, 3, 3, 3);
  janela->addWidget(Panel2);

  connect(BtnConfirmar, &QPushButton::clicked, this, &TFAlertaBase::BtnConfirmarClick);
  connect(BtnCancelar, &QPushButton::clicked, this, &TFAlertaBase::BtnCancelarClick);
  for (QWidget* w : {static_cast<QWidget*>(texto), static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(BtnConfirmar), static_cast<QWidget*>(BtnCancelar)})
    w->installEventFilter(this);
  BtnConfirmar->setAutoDefault(true);
  BtnCancelar->setAutoDefault(true);
}

void TFAlertaBase::Prepara(const bv::ui::Prompt& p)
{
  GridPanel1->setVisible(false);
  switch (p.Tipo) {
  case TAConfirmaCancela:
  case TASimNao:
  case TANaoSim:
  case TAPersonalizado:
    GridPanel1->setVisible(true);
    BtnConfirmar->setVisible(true);
    BtnCancelar->setVisible(true);
    BtnConfirmar->setText(p.Botao1);
    BtnCancelar->setText(p.Botao2);
    Label2->setVisible(false);
    break;
  default:
    BtnConfirmar->setVisible(false);
    BtnCancelar->setVisible(false);
    Label2->setVisible(true);
    break;
  }
  texto->setText(p.Texto);
  TipoAlerta = p.Tipo;
}

void TFAlertaBase::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  FormShow();
}

void TFAlertaBase::FormShow()
{
  raise();
  activateWindow();
  Resposta = false;
  abertura_ = UltimaEntrada()->Agora();
  if (BtnConfirmar->isVisibleTo(this)) {
    if (TipoAlerta == TANaoSim)
      BtnCancelar->setFocus();
    else
      BtnConfirmar->setFocus();
    raise();
  }
  try {
    Tecla = TFuncoesUteis::SairComEsc() ? QStringLiteral("esc") : QStringLiteral("f1");
  } catch (const std::exception&) {
    Tecla = QStringLiteral("f1");
  }
  if (TFuncoesUteis::ModoToque())
    Label2->setText(DicaToque());
  else if (Tecla == u"esc")
    Label2->setText(QStringLiteral("Pressione ESC ou Click Aqui Para Continuar"));
  else
    Label2->setText(QStringLiteral("Pressione F1 ou Click Aqui Para Continuar"));
}

void TFAlertaBase::keyPressEvent(QKeyEvent* e)
{
  if (TeclaAntecipada(e)) return;
  FormKeyDown(e);
}

bool TFAlertaBase::TeclaAntecipada(QEvent* e) const
{
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && e->type() != QEvent::ShortcutOverride)
    return false;
  const quint64 ts = static_cast<QKeyEvent*>(e)->timestamp();
  if (!ts || !abertura_ || !BtnConfirmar->isVisibleTo(this)) return false;
  // The window system's clock is 32 bits of milliseconds and wraps.
  return qint32(quint32(ts) - quint32(abertura_)) < kTeclaAntecipadaMs;
}

void TFAlertaBase::FormKeyDown(QKeyEvent* e)
{
  if (e->matches(QKeySequence::Copy) || (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier))) {
    QGuiApplication::clipboard()->setText(texto->text());
    return;
  }
  if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) return;
  if (e->key() == Qt::Key_Escape) {
    if (Tecla == u"esc") Dispensa();
    return; // never the dialog's own Esc
  }
  if (e->key() == Qt::Key_F1) {
    if (Tecla != u"esc") Dispensa();
    return;
  }
  QDialog::keyPressEvent(e); // Enter presses the focused button
}

void TFAlertaBase::closeEvent(QCloseEvent* e)
{
  // The system's window-ending command never ends a message window.
  if (!dispensando_)
    e->ignore();
  else
    QDialog::closeEvent(e);
}

bool TFAlertaBase::eventFilter(QObject* o, QEvent* e)
{
  if (TeclaAntecipada(e)) return true;
  if (e->type() == QEvent::MouseButtonRelease) {
    if (o == texto)
      textoClick();
    else if (o == Panel2)
      Panel2Click();
    else if (o == Label2)
      Label2Click();
  }
  return QDialog::eventFilter(o, e);
}

void TFAlertaBase::Dispensa()
{
  dispensando_ = true;
  done(Resposta ? QDialog::Accepted : QDialog::Rejected);
  dispensando_ = false;
}

void TFAlertaBase::BtnConfirmarClick()
{
  Resposta = true;
  Dispensa();
}

void TFAlertaBase::BtnCancelarClick()
{
  Resposta = false;
  Dispensa();
}

void TFAlertaBase::textoClick()
{
  if (TipoAlerta == TAPressioneESC) Dispensa();
}

void TFAlertaBase::Panel2Click()
{
  if (TipoAlerta == TAPressioneESC) Dispensa();
}

void TFAlertaBase::Label2Click()
{
  if (TipoAlerta == TAPressioneESC) Dispensa();
}
