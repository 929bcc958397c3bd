#include "frame/ui/uAlertaBase.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
// The window colour 14194534 (a Windows BGR value).
const QColor kCorJanela(102, 151, 216);
} // namespace

TFAlertaBase::TFAlertaBase(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
  setModal(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kCorJanela);
  setPalette(pal);
  setAutoFillBackground(true);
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
  for (QWidget* w :
       {static_cast<QWidget*>(texto), static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Label2)})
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
  FormKeyDown(e);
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
