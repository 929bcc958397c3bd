#include "frame/ui/uLogin.h"

#include "platform/db/Field.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/dbDMConexao.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uServicos.h"
#include "frame/uVerificaCaixa.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

TFLogin* FLogin = nullptr;

// Off by default; "bv.login.info=true" in QT_LOGGING_RULES reports when the window is shown (the start-up
// benchmark waits for it).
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

bool CampoCaixa(const char* nome, bv::db::Field** f)
{
  if (!DM1 || !DM1->QCaixa.Active() || DM1->QCaixa.IsEmpty()) return false;
  *f = DM1->QCaixa.FindField(QString::fromLatin1(nome));
  return *f != nullptr;
}

bool BoolConfiguracao(const char* nome)
{
  bv::db::Query& c = DM1->TabConfiguracao;
  if (!c.Active() || c.IsEmpty()) return false;
  const bv::db::Field* f = c.FindField(QString::fromLatin1(nome));
  return f && f->AsBoolean();
}

} // namespace

TFLogin::TFLogin(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
  setObjectName(QStringLiteral("FLogin"));
  setWindowTitle(QStringLiteral("Taliscope Frente De Caixa"));
  setModal(true);

  auto* principal = new QWidget(this);
  principal->setObjectName(QStringLiteral("pnPrincipal"));
  auto* lampadas = new QGridLayout;
  lampadas->addWidget(Lampada(principal, spBanco, "spBanco", QStringLiteral("Banco de Dados")), 0, 0);
  lampadas->addWidget(Lampada(principal, spNFCe, "spNFCe", QStringLiteral("NFC-e")), 0, 1);
  lampadas->addWidget(Lampada(principal, spTEF, "spTEF", QStringLiteral("TEF")), 1, 0);
  lampadas->addWidget(Lampada(principal, spBalanca, "spBalanca", QStringLiteral("Balança")), 1, 1);

  Usuario = new QLabel(QStringLiteral("Usuário"), principal);
  Usuario->setObjectName(QStringLiteral("Usuario"));
  Edit1 = new QLineEdit(principal);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Senha = new QLabel(QStringLiteral("Senha"), principal);
  Senha->setObjectName(QStringLiteral("Senha"));
  Edit2 = new QLineEdit(principal);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setEchoMode(QLineEdit::Password);
  BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), principal);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), principal);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  for (QPushButton* b : {BitBtn1, BitBtn2})
    b->setAutoDefault(true); // Enter presses the focused one
  lbMenuFiscal = new QLabel(QStringLiteral("F10 - Menu Fiscal "), principal);
  lbMenuFiscal->setObjectName(QStringLiteral("lbMenuFiscal"));

  auto* campos = new QVBoxLayout(principal);
  campos->addLayout(lampadas);
  campos->addWidget(Usuario);
  campos->addWidget(Edit1);
  campos->addWidget(Senha);
  campos->addWidget(Edit2);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(BitBtn1);
  botoes->addWidget(BitBtn2);
  campos->addLayout(botoes);
  campos->addWidget(lbMenuFiscal);

  pnTeclado = new QFrame(this);
  pnTeclado->setObjectName(QStringLiteral("pnTeclado"));
  pnTeclado->setFixedWidth(200);
  TouchKeyboard1 = new QWidget(pnTeclado);
  TouchKeyboard1->setObjectName(QStringLiteral("TouchKeyboard1"));
  auto* teclas = new QGridLayout(TouchKeyboard1);
  const QStringList rotulos = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "←", "0", "Limpar"};
  for (int i = 0; i < rotulos.size(); ++i) {
    auto* b = new QPushButton(rotulos[i], TouchKeyboard1);
    b->setObjectName(QStringLiteral("tecla") + QString::number(i));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(40);
    teclas->addWidget(b, i / 3, i % 3);
    const QString r = rotulos[i];
    connect(b, &QPushButton::clicked, this, [r] {
      auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (!e) return;
      if (r == u"←")
        e->backspace();
      else if (r == u"Limpar")
        e->clear();
      else
        e->insert(r);
    });
  }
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

  // Enter moves to the next field, as Tab does.
  Edit1->installEventFilter(this);
  Edit2->installEventFilter(this);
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

void TFLogin::Mensagem(const QString& texto)
{
  TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
}

void TFLogin::FormShow()
{
  aberto_ = true;
  auto& s = bv::app::Servicos();
  try {
    if (s.PossuiAtualizacaoAPI && s.PossuiAtualizacaoAPI() && s.ChamaAtualizador)
      s.ChamaAtualizador(QString());
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("FormShow.Atualizacao"), bv::ExceptionMessage(e));
  }
  if (DM1 && s.VersaoPrograma) DM1->VersaoApp = s.VersaoPrograma();
  Edit1->setFocus();

  TFuncoesUteis::Carregando(TCInicio);
  if (s.VerificaAtualizacao) s.VerificaAtualizacao();
  TFuncoesUteis::Carregando(TCFim);

  Banco = ConectarBanco();
  if (!Banco) {
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    BitBtn1->setEnabled(false);
  }

  const bool nfce = s.VerificaCaixa ? s.VerificaCaixa() : bv::app::VerificaCaixaMinima();
  if (bv::app::EncerramentoSolicitado()) {
    reject();
    return;
  }

  Balanca = false;
  TEF = false;
  if (Banco) {
    Balanca = ConfigurarBalanca();
    try {
      bv::db::Field* f = nullptr;
      const int codcaixa = CampoCaixa("codcaixa", &f) ? f->AsInteger() : 0;
      const bool smartpos = s.TefSmartpos && s.TefSmartpos();
      if (smartpos) {
        QString cnpj;
        if (s.GetCnpjCpf)
          cnpj = s.GetCnpjCpf();
        else if (DM1->TabEmitente.Active() && !DM1->TabEmitente.IsEmpty())
          cnpj = DM1->TabEmitente.FieldByName(QStringLiteral("cnpjcpf")).AsString();
        if (const auto& novo = bv::tef::FabricaTefSmartposApi()) DM1->bvTef = novo(codcaixa, cnpj);
      } else if (const auto& novo = bv::tef::FabricaTefApi()) {
        DM1->bvTef = novo(codcaixa);
      }
      if (const auto& novo = bv::pix::FabricaPixCD()) {
        DM1->bvPixCD = novo();
        if (DM1->bvPixCD) DM1->bvPixCD->Inicializa();
      }
      TEF = DM1->bvTef && DM1->bvTef->Inicializa();
    } catch (const std::exception& e) {
      TEF = false;
      TFuncoesUteis::RegistraErro(QStringLiteral("FormShow.TEF"), bv::ExceptionMessage(e));
    }
    spBanco->SetVerde(true);
  }
  spNFCe->SetVerde(nfce);
  spBalanca->SetVerde(Balanca);
  spTEF->SetVerde(TEF);
  TFuncoesUteis::OcultaTeclado(this, true);
  tmLogin.start();
}

void TFLogin::Logar()
{
  try {
    TDM1& dm = *DM1;
    auto& q = dm.QFuncionario;
    q.Close();
    q.ParamByName(QStringLiteral("usuario")).SetAsString(Edit1->text());
    q.ParamByName(QStringLiteral("senha")).SetAsString(Edit2->text());
    q.Open();
    dm.BloqueadoSomenteFechamento = false;
    auto falha = [&](const QString& texto) {
      Mensagem(texto);
      Edit1->setFocus();
    };
    if (q.RecordCount() != 1) return falha(QStringLiteral("Usuário ou senha incorretos!"));
    if (q.FieldByName(QStringLiteral("inativo")).AsBoolean())
      return falha(QStringLiteral("Usuário Inativo!"));
    if (q.FieldByName(QStringLiteral("tipousuario")).AsString() == u"Retaguarda")
      return falha(QStringLiteral("Tipo Usuário não Permitido!"));
    const int codfuncionario = q.FieldByName(QStringLiteral("codfuncionario")).AsInteger();
    bv::db::Field* abertura = nullptr;
    const int abriu = CampoCaixa("codfuncionarioaberturadia", &abertura) ? abertura->AsInteger() : 0;
    if (BoolConfiguracao("pdvabrirsomenteoperadoraberto") && abriu > 0 && codfuncionario != abriu &&
        BoolConfiguracao("supervisor")) {
      if (!q.FieldByName(QStringLiteral("administrador")).AsBoolean())
        return falha(
            QStringLiteral("Atenção: Usuário Informado Não Confere com o Operador Aberto no Momento e "
                           "Não é um Administrador."));
      dm.BloqueadoSomenteFechamento = true;
    }
    AtivarDB(codfuncionario);
    if (const auto& f = bv::app::Servicos().DashboardIniciar) f();
    accept();
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErroExibe(QStringLiteral("Logar"), bv::ExceptionMessage(e));
    Edit1->setFocus();
  }
}

void TFLogin::tmLoginTimer()
{
  tmLogin.stop();
  try {
    bv::db::Field* touch = nullptr;
    const bool comanda = CampoCaixa("pdvcomandatouch", &touch) && touch->AsBoolean();
    if (!comanda && !TFuncoesUteis::ModoAutoAtendimento()) return;
    bv::db::Field* padrao = nullptr;
    const int usuario = CampoCaixa("pdvusuariopadrao", &padrao) ? padrao->AsInteger() : 0;
    auto& q = DM1->QSenhaFuncionario;
    q.Close();
    q.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(usuario);
    q.Open();
    if (q.IsEmpty()) return;
    Edit1->setText(q.FieldByName(QStringLiteral("usuario")).AsString());
    Edit2->setText(q.FieldByName(QStringLiteral("senha")).AsString());
    Logar();
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("tmLoginTimer"), bv::ExceptionMessage(e));
  }
}

void TFLogin::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  if (e->key() == Qt::Key_F10) {
    if (const auto& f = bv::app::Servicos().AbreConfiguracaoMinima) f(Banco);
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFLogin::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::KeyPress && (o == Edit1 || o == Edit2)) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
