#include "frame/ui/uLogin.h"

#include "frame/uFuncoesUteis.h"
#include "frame/uLoginRegras.h"
#include "platform/ui/bvComponentes.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

TFLogin* FLogin = nullptr;

using bv::ui::Nomeado;

// Off by default; "bv.login.info=true" in QT_LOGGING_RULES reports when the window is shown and when its
// opening has lit the lamps (the start-up benchmark waits for them).
Q_LOGGING_CATEGORY(lcLogin, "bv.login", QtWarningMsg)

TLampada::TLampada(QWidget* parent) : QWidget(parent)
{
  setFixedSize(16, 16);
}

void TLampada::SetVerde(bool verde)
{
  verde_ = verde;
  update();
}

void TLampada::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(verde_ ? QColor(0, 160, 0) : QColor(220, 0, 0));
  p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

namespace {

QWidget* Lampada(QWidget* pai, TLampada*& lampada, const char* nome, const QString& legenda)
{
  auto* caixa = new QWidget(pai);
  auto* l = new QHBoxLayout(caixa);
  l->setContentsMargins(0, 0, 0, 0);
  lampada = new TLampada(caixa);
  lampada->setObjectName(QString::fromLatin1(nome));
  auto* rotulo = new QLabel(legenda, caixa);
  rotulo->setObjectName(QStringLiteral("lb") + QString::fromLatin1(nome).mid(2));
  l->addWidget(lampada);
  l->addWidget(rotulo);
  l->addStretch();
  return caixa;
}

} // namespace

TFLogin::TFLogin(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
  setObjectName(QStringLiteral("FLogin"));
  setWindowTitle(QStringLiteral("Taliscope Frente De Caixa"));
  setModal(true);

  auto* principal = Nomeado(new QWidget(this), "pnPrincipal");
  auto* lampadas = new QGridLayout;
  lampadas->addWidget(Lampada(principal, spBanco, "spBanco", QStringLiteral("Banco de Dados")), 0, 0);
  lampadas->addWidget(Lampada(principal, spNFCe, "spNFCe", QStringLiteral("NFC-e")), 0, 1);
  lampadas->addWidget(Lampada(principal, spTEF, "spTEF", QStringLiteral("TEF")), 1, 0);
  lampadas->addWidget(Lampada(principal, spBalanca, "spBalanca", QStringLiteral("Balança")), 1, 1);
  Usuario = Nomeado(new QLabel(QStringLiteral("Usuário"), principal), "Usuario");
  Edit1 = Nomeado(new QLineEdit(principal), "Edit1");
  Senha = Nomeado(new QLabel(QStringLiteral("Senha"), principal), "Senha");
  Edit2 = Nomeado(new QLineEdit(principal), "Edit2");
  Edit2->setEchoMode(QLineEdit::Password);
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Confirmar"), principal), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), principal), "BitBtn2");
  for (QPushButton* b : {BitBtn1, BitBtn2})
    b->setAutoDefault(true); // Enter presses the focused one
  lbMenuFiscal = Nomeado(new QLabel(QStringLiteral("F10 - Menu Fiscal "), principal), "lbMenuFiscal");

  auto* campos = new QVBoxLayout(principal);
  campos->addLayout(lampadas);
  for (QWidget* w : std::initializer_list<QWidget*>{Usuario, Edit1, Senha, Edit2})
    campos->addWidget(w);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(BitBtn1);
  botoes->addWidget(BitBtn2);
  campos->addLayout(botoes);
  campos->addWidget(lbMenuFiscal);

  pnTeclado = Nomeado(new QFrame(this), "pnTeclado");
  pnTeclado->setFixedWidth(200);
  TouchKeyboard1 = Nomeado(new bv::ui::TTouchKeyboard(pnTeclado), "TouchKeyboard1");
  auto* lt = new QVBoxLayout(pnTeclado);
  lt->setContentsMargins(0, 0, 0, 0);
  lt->addWidget(TouchKeyboard1);

  auto* janela = new QHBoxLayout(this);
  janela->setSizeConstraint(QLayout::SetNoConstraint);
  janela->addWidget(principal, 1);
  janela->addWidget(pnTeclado);
  resize(560, 260);
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect a = tela->availableGeometry();
    move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
  }
  bv::ui::CentraAoMostrar(this); // and again once the keyboard panel is hidden

  Nomeado(new bv::ui::TKitEnterTab(this), "KitEnterTab1");
  connect(BitBtn1, &QPushButton::clicked, this, &TFLogin::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFLogin::BitBtn2Click);
  tmLogin.setObjectName(QStringLiteral("tmLogin"));
  tmLogin.setInterval(1000);
  tmLogin.setSingleShot(true);
  connect(&tmLogin, &QTimer::timeout, this, &TFLogin::tmLoginTimer);
}

TFLogin::~TFLogin()
{
  if (FLogin == this) FLogin = nullptr;
}

void TFLogin::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  qCInfo(lcLogin, "janela de login exibida");
  if (aberto_) return;
  aberto_ = true;
  QTimer::singleShot(0, this, &TFLogin::FormShow);
}

void TFLogin::FormShow()
{
  aberto_ = true;
  Edit1->setFocus();
  const TAberturaLogin a = TLoginRegras::Abre();
  Banco = a.Banco;
  Balanca = a.Balanca;
  TEF = a.TEF;
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, BitBtn1})
    w->setEnabled(Banco);
  if (a.Encerrar) {
    reject();
    return;
  }
  spBanco->SetVerde(Banco);
  spNFCe->SetVerde(a.NFCe);
  spBalanca->SetVerde(Balanca);
  spTEF->SetVerde(TEF);
  TFuncoesUteis::OcultaTeclado(this, true);
  setFixedSize(size()); // a tool-window border: not resizable
  qCInfo(lcLogin, "janela de login pronta");
  tmLogin.start();
}

void TFLogin::Mostra(const TResultadoLogin& r)
{
  if (r.Prossegue) {
    accept();
    return;
  }
  if (r.Mensagem.isEmpty()) return;
  try {
    TFuncoesUteis::ExibeMensagem(r.Mensagem, TAPressioneESC);
  } catch (const std::exception& e) {
    qWarning("%s (%s)", qUtf8Printable(r.Mensagem), qUtf8Printable(bv::ExceptionMessage(e)));
  }
  // The next try starts over: what is typed replaces the user, and the password is never left behind.
  Edit2->clear();
  Edit1->setFocus();
  Edit1->selectAll();
}

void TFLogin::Logar()
{
  Mostra(TLoginRegras::Logar(Edit1->text(), Edit2->text()));
}

void TFLogin::tmLoginTimer()
{
  tmLogin.stop();
  const auto automatico = TLoginRegras::UsuarioAutomatico();
  if (!automatico) return;
  Edit1->setText(automatico->Usuario);
  Mostra(TLoginRegras::LogarFuncionario(automatico->Codfuncionario));
}

void TFLogin::keyPressEvent(QKeyEvent* e)
{
  FormKeyDown(e);
}

void TFLogin::FormKeyDown(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  if (e->key() == Qt::Key_F10) {
    Mostra(TLoginRegras::MenuFiscal(Banco));
    return;
  }
  QDialog::keyPressEvent(e);
}
