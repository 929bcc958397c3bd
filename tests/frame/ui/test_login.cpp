// The login window on the program's schema: its opening (lamps, till checks, card-payment and PIX
// objects), the operator checks, the automatic login and its keys; the data modules of the program start.
#include "FrameTeste.h"

#include "platform/db/Field.h"
#include "frame/bvInstalacao.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/dbDMConexao.h"
#include "frame/dbDMListasBancos.h"
#include "maintenance/uAtualizacao.h"
#include "frame/uCarregando.h"
#include "frame/uDM1.h"
#include "frame/uDMModulos.h"
#include "frame/ui/uLogin.h"
#include "frame/uPixCDIntf.h"
#include "app/uPrograma.h"
#include "frame/uServicos.h"
#include "frame/uTEfApiIntf.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QTest>
#include <QTimer>

using frameteste::PastaPrograma;
using frameteste::PresenterTeste;

namespace {

void Esquema()
{
  static bool feito = false;
  if (feito) return;
  const auto& pg = bvtest::Pg();
  int falhas = -1;
  bv::maint::CriaBancoAtualizado(pg.host, pg.port, pg.user, pg.password, pg.database, &falhas);
  ASSERT_EQ(falhas, 0);
  feito = true;
}

class Tef final : public ibvTefApi {
public:
  bool pronto = true;
  bool Inicializa() override { return pronto; }
  void FuncoesAdministrativas() override {}
  // Never called by the login.
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento&, double, const QString&) override
  {
    throw bv::Exception("não usado");
  }
  std::unique_ptr<TRespostaTEF> Cancelamento(int) override { throw bv::Exception("não usado"); }
  std::unique_ptr<TRespostaTEF> RecargaCelular() override { throw bv::Exception("não usado"); }
};

class Pix final : public ibvPixCD {
public:
  int inicializado = 0;
  void Inicializa() override { ++inicializado; }
  bool Ativo() override { return true; }
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(double) override { throw bv::Exception("não usado"); }
  std::unique_ptr<TRespostaTEF> EstornarPagamento(int) override { throw bv::Exception("não usado"); }
};

// A loading window that is only state.
class IndicadorMudo final : public bv::app::IndicadorCarregando {
public:
  void Cria() override { existe = true; }
  void Mostra() override {}
  void Fecha() override { existe = false; }
  bool Existe() const override { return existe; }
  void DefineTexto(const QString&) override {}
  bool existe = false;
};

// The shop of these tests: one till (5), its emitter and the employees of every login case.
class Login : public ::testing::Test {
protected:
  void SetUp() override
  {
    Esquema();
    antigoP = bv::ui::SetPresenter(presenter);
    antigoI = bv::app::SetIndicadorCarregando(indicador);
    bv::app::Servicos() = {};
    bv::app::RedefineEncerramento();
    Executa(R"(
      delete from funcionario; delete from caixa; delete from modeloserie; delete from emitente;
      delete from cidade; delete from regimetributario;
      insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (1, 3550308, 'São Paulo', 'SP');
      insert into regimetributario (codregime, nomeregime) values (1, 'Simples Nacional');
      insert into emitente (codemitente, cnpjcpf, razaosocial, codcidade, codregime)
        values (1, '11.222.333/0001-81', 'Loja Teste', 1, 1);
      insert into modeloserie (codmodeloserie, modelo, serie) values (1, '65', '1'), (2, '65', '2');
      insert into caixa (codcaixa, codmodeloserie, numerocaixa, codfuncionarioaberturadia, pdvcomandatouch,
        pdvusuariopadrao, pdvoffline, autoatendimento) values (5, 1, '005', 0, false, null, false, false);
      insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo, tipousuario) values
        (1, 'ana', 's1', 'Ana', false, false, 'Geral'), (2, 'beto', 's2', 'Beto', true, false, 'Geral'),
        (3, 'cris', 's3', 'Cris', false, true, 'Geral'), (4, 'dani', 's4', 'Dani', true, false, 'Retaguarda'),
        (5, 'eva', 's5', 'Eva', false, false, 'Geral'), (6, 'eva', 's5', 'Eva 2', false, false, 'Geral'),
        (7, 'gil', 's7', 'Gil', false, false, 'Caixa');
      update configuracao set pdvabrirsomenteoperadoraberto = false, supervisor = false, balancaintegrada = false;
    )");
    Ini();
  }
  void TearDown() override
  {
    bv::tef::FabricaTefApi() = nullptr;
    bv::tef::FabricaTefSmartposApi() = nullptr;
    bv::pix::FabricaPixCD() = nullptr;
    delete DMConexao;
    bv::app::Servicos() = {};
    bv::app::RedefineEncerramento();
    bv::ui::SetPresenter(antigoP);
    bv::app::SetIndicadorCarregando(antigoI);
  }
  void Executa(const char* sql)
  {
    bv::db::Connection c;
    const auto& pg = bvtest::Pg();
    c.SetServer(pg.host);
    c.SetPort(pg.port);
    c.SetUsername(pg.user);
    c.SetPassword(pg.password);
    c.SetDatabase(pg.database);
    c.ExecSQL(QString::fromUtf8(sql));
  }
  void Ini(const QString& nfce = QStringLiteral("codcaixa=5"), int porta = 0)
  {
    const auto& pg = bvtest::Pg();
    QFile f(programa.pasta + "arquivo.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[bd]\nhost=%1\nnome=%2\n[dadosbanco]\nlogin=%3\nsenha=%4\nporta=%5\n[nfce]\n%6\n")
                .arg(pg.host, pg.database, pg.user, pg.password)
                .arg(porta ? porta : pg.port)
                .arg(nfce)
                .toUtf8());
  }
  void Entra(TFLogin& l, const char* usuario, const char* senha)
  {
    l.Edit1->setText(QString::fromUtf8(usuario));
    l.Edit2->setText(QString::fromUtf8(senha));
    presenter->vistos.clear();
    l.Logar();
  }
  QStringList Vistos()
  {
    QStringList r;
    for (const auto& p : presenter->vistos)
      r << p.Texto;
    return r;
  }

  PastaPrograma programa{"login"};
  std::shared_ptr<PresenterTeste> presenter = std::make_shared<PresenterTeste>();
  std::shared_ptr<bv::app::IndicadorCarregando> indicador = std::make_shared<IndicadorMudo>();
  std::shared_ptr<bv::ui::Presenter> antigoP;
  std::shared_ptr<bv::app::IndicadorCarregando> antigoI;
  TDM1 dm;
};

TEST_F(Login, OpeningConnectsChecksTheTillAndLightsTheLamps)
{
  QStringList passos;
  auto& s = bv::app::Servicos();
  s.PossuiAtualizacaoAPI = [&] {
    passos << "versão nova?";
    return true;
  };
  s.ChamaAtualizador = [&](const QString& p) { passos << "atualizador(" + p + ")"; };
  s.VersaoPrograma = [] { return QStringLiteral("TaliscopePDV : 9.9"); };
  s.VerificaAtualizacao = [&] { passos << "banco atualizado"; };
  auto tef = std::make_shared<Tef>();
  auto pix = std::make_shared<Pix>();
  int caixaTef = -1;
  bv::tef::FabricaTefApi() = [&](int codcaixa) {
    caixaTef = codcaixa;
    return tef;
  };
  bv::pix::FabricaPixCD() = [&] { return pix; };

  TFLogin l;
  const int largura = l.width();
  l.FormShow();
  EXPECT_TRUE(Vistos().isEmpty()) << Vistos().join('\n').toStdString();
  EXPECT_EQ(passos, QStringList({"versão nova?", "atualizador()", "banco atualizado"}));
  EXPECT_EQ(dm.VersaoApp, "TaliscopePDV : 9.9");
  EXPECT_TRUE(l.Banco);
  EXPECT_TRUE(l.spBanco->Verde());
  EXPECT_TRUE(l.spNFCe->Verde());
  EXPECT_TRUE(l.spTEF->Verde());
  EXPECT_FALSE(l.spBalanca->Verde());
  EXPECT_EQ(caixaTef, 5);
  EXPECT_EQ(dm.bvTef, tef);
  EXPECT_EQ(dm.bvPixCD, pix);
  EXPECT_EQ(pix->inicializado, 1);
  EXPECT_TRUE(l.Edit1->isEnabled());
  EXPECT_TRUE(l.BitBtn1->isEnabled());
  EXPECT_TRUE(dm.QCaixa.Active());
  EXPECT_TRUE(dm.QListaFormasPagamento.Active());
  EXPECT_TRUE(l.tmLogin.isActive());
  EXPECT_TRUE(l.pnTeclado->isHidden()); // not a touch till
  EXPECT_EQ(l.width(), largura - 203);
}

TEST_F(Login, TillsDefaultFormOfPaymentNarrowsTheList)
{
  Executa(R"(
    delete from formapagamento;
    insert into formapagamento (codformapagamento, descricao, nomepagamentonfce, exibirpdv) values
      (1, 'Dinheiro', 'Dinheiro', true), (2, 'Pix', 'Pagamento Instantâneo (PIX)', true);
    update caixa set codformapagamento = 2;)");
  for (int vez = 0; vez < 2; ++vez) { // a second check does not pile conditions up
    TFLogin l;
    l.FormShow();
    ASSERT_TRUE(dm.QListaFormasPagamento.Active());
    ASSERT_EQ(dm.QListaFormasPagamento.RecordCount(), 1);
    EXPECT_EQ(dm.QListaFormasPagamento.FieldByName("descricao").AsString(), "Pix");
  }
  Executa("update caixa set codformapagamento = null");
  TFLogin l;
  l.FormShow();
  EXPECT_EQ(dm.QListaFormasPagamento.RecordCount(), 2);
}

TEST_F(Login, CardTerminalServiceAndAPaymentRouteThatIsNotReady)
{
  auto tef = std::make_shared<Tef>();
  tef->pronto = false;
  QString documento;
  bv::app::Servicos().TefSmartpos = [] { return true; };
  bv::tef::FabricaTefApi() = [](int) -> std::shared_ptr<ibvTefApi> {
    ADD_FAILURE() << "the TEF client is not the route of a POS-terminal till";
    return nullptr;
  };
  bv::tef::FabricaTefSmartposApi() = [&](int codcaixa, const QString& cnpj) {
    EXPECT_EQ(codcaixa, 5);
    documento = cnpj;
    return tef;
  };
  TFLogin l;
  l.FormShow();
  EXPECT_EQ(documento, "11.222.333/0001-81");
  EXPECT_FALSE(l.spTEF->Verde());
  EXPECT_TRUE(l.spBanco->Verde());
  EXPECT_TRUE(l.BitBtn1->isEnabled()); // login is still possible
}

TEST_F(Login, DatabaseThatIsDownLeavesOnlyCancel)
{
  Ini(QStringLiteral("codcaixa=5"), 1);
  TFLogin l;
  l.FormShow();
  ASSERT_GE(Vistos().size(), 2);
  EXPECT_EQ(Vistos()[1], "Não foi possível estabelecer conexão com o Banco de dados!");
  EXPECT_FALSE(l.Banco);
  EXPECT_FALSE(l.Edit1->isEnabled());
  EXPECT_FALSE(l.Edit2->isEnabled());
  EXPECT_FALSE(l.BitBtn1->isEnabled());
  EXPECT_TRUE(l.BitBtn2->isEnabled());
  for (TLampada* s : {l.spBanco, l.spNFCe, l.spTEF, l.spBalanca})
    EXPECT_FALSE(s->Verde());
  EXPECT_EQ(dm.bvTef, nullptr);
  EXPECT_FALSE(bv::app::EncerramentoSolicitado());
}

TEST_F(Login, TillThatIsMissingOrDuplicatedEndsTheLogin)
{
  const struct {
    const char* caso;
    QString nfce;
    const char* sql;
    const char* mensagem;
  } casos[] = {
      {"no till in arquivo.ini", "", nullptr, "Caixa não Definido, Impossível Continuar!"},
      {"a till row that does not exist", "codcaixa=99", nullptr, "Caixa não Definido, Impossível Continuar!"},
      {"another till with the same number", "codcaixa=5",
       "insert into caixa (codcaixa, codmodeloserie, numerocaixa) values (6, 2, '005')",
       "Caixa Duplicado, Verifique o Cadastro do Caixa!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    bv::app::RedefineEncerramento();
    Ini(c.nfce);
    if (c.sql) Executa(c.sql);
    TFLogin l;
    QTimer guarda;
    QObject::connect(&guarda, &QTimer::timeout, &l, [&] {
      ADD_FAILURE() << "the login did not end";
      l.done(99);
    });
    guarda.start(20000);
    presenter->vistos.clear();
    EXPECT_EQ(l.exec(), QDialog::Rejected);
    EXPECT_TRUE(bv::app::EncerramentoSolicitado());
    EXPECT_TRUE(Vistos().contains(QString::fromUtf8(c.mensagem))) << Vistos().join('\n').toStdString();
  }
}

TEST_F(Login, OperatorChecks)
{
  TFLogin l;
  l.FormShow();
  const struct {
    const char* usuario;
    const char* senha;
    const char* mensagem; // null: logged in
  } casos[] = {
      {"ana", "errada", "Usuário ou senha incorretos!"},
      {"ninguem", "s1", "Usuário ou senha incorretos!"},
      {"ANA", "s1", "Usuário ou senha incorretos!"}, // compared as typed
      {"eva", "s5", "Usuário ou senha incorretos!"}, // two rows with the same user and password
      {"cris", "s3", "Usuário Inativo!"},
      {"dani", "s4", "Tipo Usuário não Permitido!"},
      {"ana' or '1'='1", "x' or '1'='1", "Usuário ou senha incorretos!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.usuario);
    Entra(l, c.usuario, c.senha);
    EXPECT_EQ(Vistos(), QStringList({QString::fromUtf8(c.mensagem)}));
    EXPECT_EQ(l.result(), 0);
  }
  int painel = 0;
  bv::app::Servicos().DashboardIniciar = [&] { ++painel; };
  Entra(l, "gil", "s7"); // any type but "Retaguarda" passes
  EXPECT_TRUE(Vistos().isEmpty());
  EXPECT_EQ(l.result(), QDialog::Accepted);
  EXPECT_EQ(painel, 1);
  ASSERT_NE(DMConexao, nullptr);
  EXPECT_EQ(DMConexao->QFuncionarioLogado.FieldByName("codfuncionario").AsInteger(), 7);
  EXPECT_FALSE(dm.BloqueadoSomenteFechamento);
}

TEST_F(Login, SupervisorRuleOnATillOpenedByAnotherOperator)
{
  Executa("update caixa set codfuncionarioaberturadia = 1; update funcionario set inativo = false where "
          "codfuncionario = 6; delete from funcionario where codfuncionario = 6");
  const struct {
    bool somenteAberto, supervisor;
    const char* usuario;
    const char* senha;
    bool entra, bloqueado;
  } casos[] = {
      {true, true, "ana", "s1", true, false},  // the day's opener
      {true, true, "beto", "s2", true, true},  // an administrator: only the end of day
      {true, true, "eva", "s5", false, false}, // refused
      {true, false, "eva", "s5", true, false}, // supervisor off
      {false, true, "eva", "s5", true, false}, // only-opened-operator off
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.usuario << " " << c.somenteAberto << c.supervisor);
    Executa(QStringLiteral("update configuracao set pdvabrirsomenteoperadoraberto = %1, supervisor = %2")
                .arg(c.somenteAberto ? "true" : "false", c.supervisor ? "true" : "false")
                .toUtf8()
                .constData());
    TFLogin l;
    l.FormShow();
    Entra(l, c.usuario, c.senha);
    EXPECT_EQ(l.result() == QDialog::Accepted, c.entra);
    EXPECT_EQ(dm.BloqueadoSomenteFechamento, c.bloqueado);
    if (!c.entra) {
      EXPECT_EQ(Vistos(),
                QStringList({"Atenção: Usuário Informado Não Confere com o Operador Aberto no Momento e "
                             "Não é um Administrador."}));
    }
  }
}

TEST_F(Login, TouchComandaTillsAndKiosksLogInByThemselves)
{
  const struct {
    const char* caixa;
    bool entra;
  } casos[] = {
      {"pdvcomandatouch = true, pdvusuariopadrao = 1", true},
      {"autoatendimento = true, pdvusuariopadrao = 2", true},
      {"pdvcomandatouch = true, pdvusuariopadrao = 99", false}, // no such employee: the window waits
      {"pdvcomandatouch = false, autoatendimento = false, pdvusuariopadrao = 1", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caixa);
    Executa((QStringLiteral(
                 "update caixa set pdvcomandatouch = false, autoatendimento = false; update caixa set ") +
             c.caixa)
                .toUtf8()
                .constData());
    TFLogin l;
    l.FormShow();
    EXPECT_EQ(l.tmLogin.interval(), 1000);
    l.tmLoginTimer();
    EXPECT_FALSE(l.tmLogin.isActive());
    EXPECT_EQ(l.result() == QDialog::Accepted, c.entra);
    if (!c.entra) {
      EXPECT_TRUE(l.Edit1->text().isEmpty());
    }
  }
}

TEST_F(Login, KeysOfTheWindow)
{
  bool banco = false;
  int menus = 0;
  bv::app::Servicos().AbreConfiguracaoMinima = [&](bool b) {
    banco = b;
    ++menus;
  };
  TFLogin l;
  l.FormShow();
  l.show();
  QApplication::setActiveWindow(&l);
  l.Edit1->setFocus();
  QTest::keyClick(l.Edit1, Qt::Key_Return);
  EXPECT_EQ(l.focusWidget(), l.Edit2);
  QTest::keyClick(&l, Qt::Key_F10);
  EXPECT_EQ(menus, 1);
  EXPECT_TRUE(banco);
  QTest::keyClick(&l, Qt::Key_Escape);
  EXPECT_EQ(l.result(), QDialog::Rejected);
  EXPECT_FALSE(l.isVisible());
}

TEST_F(Login, TouchTillKeepsTheKeypad)
{
  Executa("update caixa set pdvcomandatouch = true, pdvusuariopadrao = 99");
  TFLogin l;
  const int largura = l.width();
  l.FormShow();
  EXPECT_FALSE(l.pnTeclado->isHidden());
  EXPECT_EQ(l.width(), largura);
  l.Edit1->setFocus();
  l.show();
  QApplication::setActiveWindow(&l);
  l.Edit1->setFocus();
  QTest::mouseClick(l.TouchKeyboard1->findChild<QPushButton*>("tecla6"), Qt::LeftButton);  // "1"
  QTest::mouseClick(l.TouchKeyboard1->findChild<QPushButton*>("tecla10"), Qt::LeftButton); // "0"
  EXPECT_EQ(l.Edit1->text(), "10");
}

// The login window as it is drawn, saved as a picture when BV_TELA_LOGIN names a file (the Xvfb run).
class TelaLogin : public Login {};

TEST_F(TelaLogin, ShowsItsCaptionsAndLamps)
{
  TFLogin l;
  l.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
  ASSERT_TRUE(QTest::qWaitFor([&] { return l.tmLogin.isActive(); }, 20000));
  EXPECT_EQ(l.windowTitle(), "Taliscope Frente De Caixa");
  for (const char* legenda : {"Usuário", "Senha", "Confirmar", "Cancelar", "F10 - Menu Fiscal ",
                              "Banco de Dados", "NFC-e", "TEF", "Balança"}) {
    bool achou = false;
    for (QWidget* w : l.findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      if (auto* lb = qobject_cast<QLabel*>(w)) achou |= lb->text() == QString::fromUtf8(legenda);
      if (auto* b = qobject_cast<QPushButton*>(w)) achou |= b->text() == QString::fromUtf8(legenda);
    }
    EXPECT_TRUE(achou) << legenda;
  }
  const QImage tela = l.grab().toImage();
  const QPoint banco = l.spBanco->mapTo(&l, l.spBanco->rect().center());
  const QPoint tef = l.spTEF->mapTo(&l, l.spTEF->rect().center());
  EXPECT_GT(qGreen(tela.pixel(banco)), 100);
  EXPECT_LT(qRed(tela.pixel(banco)), 60);
  EXPECT_GT(qRed(tela.pixel(tef)), 150);
  EXPECT_LT(qGreen(tela.pixel(tef)), 60);
  const QString arquivo = qEnvironmentVariable("BV_TELA_LOGIN");
  if (!arquivo.isEmpty()) {
    EXPECT_TRUE(tela.save(arquivo));
  }
  l.reject();
}

TEST(ModulosDoPrograma, CreatedInOrderAndFreedInTheCancelledLoginsOrder)
{
  QObject dono;
  bv::app::ui::CriaModulos(&dono);
  QStringList criados;
  for (QObject* o : dono.children())
    criados << o->objectName();
  EXPECT_EQ(criados, QStringList({"DM1", "DMConexao", "DMListaBancos", "DMOperador", "DMPDVRelatorio",
                                  "DMReceituario", "DMUteis", "DMPedido", "DMPDVPedido", "DMPagamentoPDV"}));
  EXPECT_TRUE(DM1 && DMConexao && DMListaBancos && DMOperador && DMPDVRelatorio && DMReceituario && DMUteis &&
              DMPedido && DMPDVPedido && DMPagamentoPDV);
  QStringList liberados;
  for (QObject* o : dono.children())
    QObject::connect(o, &QObject::destroyed, [&liberados, nome = o->objectName()] { liberados << nome; });
  bv::app::ui::LiberaModulos();
  EXPECT_EQ(liberados,
            QStringList({"DMListaBancos", "DMOperador", "DMPDVRelatorio", "DMReceituario", "DMUteis",
                         "DMPedido", "DMPDVPedido", "DMPagamentoPDV", "DMConexao", "DM1"}));
  EXPECT_TRUE(dono.children().isEmpty());
  EXPECT_FALSE(DM1 || DMConexao || DMListaBancos || DMOperador || DMPDVRelatorio || DMReceituario ||
               DMUteis || DMPedido || DMPDVPedido || DMPagamentoPDV);
}

} // namespace
