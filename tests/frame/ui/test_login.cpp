// The login on the program's schema: its rules without widgets (opening, operator checks, supervisor rule,
// automatic login, F10, error paths), then the window's wiring; the data modules of the program start.
#include "FrameTeste.h"

#include "app/uPrograma.h"
#include "devices/posprinter/KitPosPrinter.h"
#include "frame/bvEncerramento.h"
#include "frame/bvGanchos.h"
#include "frame/bvInstalacao.h"
#include "frame/bvSenha.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/dbDMConexao.h"
#include "frame/dbDMListasBancos.h"
#include "frame/uCadastroFuncionario.h"
#include "frame/uCarregando.h"
#include "frame/uDM1.h"
#include "frame/uDMModulos.h"
#include "pharmacy/uDMReceituario.h"
#include "frame/uDMUteis.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uLoginRegras.h"
#include "frame/uSelecionaCaixaRegras.h"
#include "frame/uVerificaCaixa.h"
#include "frame/ui/bvLigacaoFrameUi.h"
#include "frame/ui/uLogin.h"
#include "maintenance/uAtualizacao.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/bvComponentes.h"
#include "support/bvTestBalanca.h"
#include "support/bvTestBanco.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestComandos.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestLog.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestSchema.h"
#include "support/bvTestSenha.h"
#include "support/fakes/bvFakeImpressoraRede.h"
#include "support/fakes/bvRelayTcp.h"
#include "tables/import/uDMPedido.h"
#include "tables/orderroute/uDMPDVPedido.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>

namespace test_login {

using bvtest::Executa;
using bvtest::banco::Propria;

using frameteste::PastaPrograma;
using bvtest::PresenterTeste;

namespace {

using frameteste::Esquema;

class Tef final : public ibvTefApi {
public:
  bool pronto = true;
  QStringList* passos = nullptr; // where its start is written down, when given
  bool Inicializa() override
  {
    if (passos) *passos << "TEF iniciado";
    return pronto;
  }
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
  QStringList* passos = nullptr;
  bool recusa = false; // the initialisation raises, as with a PIX key the component refuses
  void Inicializa() override
  {
    ++inicializado;
    if (passos) *passos << "PIX iniciado";
    if (recusa) throw bv::Exception("Chave Inválida: minha chave");
  }
  bool Ativo() override { return true; }
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(double) override { throw bv::Exception("não usado"); }
  std::unique_ptr<TRespostaTEF> EstornarPagamento(int) override { throw bv::Exception("não usado"); }
};

// A scale that is active once the set-up has run.
using Balanca = bvtest::BalancaFalsa;

// The shop of these tests: one till (5), its emitter and the employees of every login case.
class Login : public ::testing::Test {
protected:
  void SetUp() override
  {
    Esquema();
    antigoP = bv::ui::SetPresenter(presenter);
    antigoI = bv::app::SetIndicadorCarregando(indicador);
    bv::EsvaziaGanchos();
    bv::LigaFrameUi();
    bv::app::RedefineEncerramento();
    Executa(Propria(),
            "delete from funcionario; delete from caixa; delete from modeloserie; delete from emitente; "
            "delete from cidade; delete from regimetributario");
    bvtest::GravaLojaFiscal(Propria(), {.Regime = QStringLiteral("Simples Nacional"),
                                        .RazaoSocial = QStringLiteral("Loja Teste"),
                                        .NomeFantasia = QString(),
                                        .Endereco = false,
                                        .NumeroInicioNF = 1,
                                        .ConfiguracaoNFCe = false});
    Executa(Propria(), R"(
      insert into modeloserie (codmodeloserie, modelo, serie) values (2, '65', '2');
      insert into caixa (codcaixa, codmodeloserie, numerocaixa, codfuncionarioaberturadia, pdvcomandatouch,
        pdvusuariopadrao, pdvoffline, autoatendimento) values (5, 1, '005', 0, false, null, false, false);
      insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo, tipousuario) values
        (1, 'ana', 's1', 'Ana', false, false, 'Geral'), (2, 'beto', 's2', 'Beto', true, false, 'Geral'),
        (3, 'cris', 's3', 'Cris', false, true, 'Geral'), (4, 'dani', 's4', 'Dani', true, false, 'Retaguarda'),
        (5, 'eva', 's5', 'Eva', false, false, 'Geral'), (6, 'eva', 's5', 'Eva 2', false, false, 'Geral'),
        (7, 'gil', 's7', 'Gil', false, false, 'Caixa'), (8, 'hugo', '', 'Hugo', false, false, 'Geral');
      update configuracao set pdvabrirsomenteoperadoraberto = false, supervisor = false, balancaintegrada = false;
      update configuracao2 set tefsmartpos = false;
      delete from tentativasenha; delete from operacaoadm;
    )");
    bvtest::SenhasComoHash(Propria());
    Ini();
  }
  void TearDown() override
  {
    delete DMConexao;
    bv::EsvaziaGanchos();
    bv::LigaFrameUi();
    bv::app::RedefineEncerramento();
    bv::ui::SetPresenter(antigoP);
    bv::app::SetIndicadorCarregando(antigoI);
  }
  void Ini(const QString& nfce = QStringLiteral("codcaixa=5"), int porta = 0)
  {
    const auto& pg = bvtest::PgSchema();
    QFile f(programa.pasta + "arquivo.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[bd]\nhost=%1\nnome=%2\n[dadosbanco]\nlogin=%3\nsenha=%4\nporta=%5\n[nfce]\n%6\n")
                .arg(pg.host, pg.database, pg.user, pg.password)
                .arg(porta ? porta : pg.port)
                .arg(nfce)
                .toUtf8());
  }
  // The operator's attempt through the rules; the message, empty when logged in.
  QString Entra(const char* usuario, const char* senha)
  {
    const TResultadoLogin r = TLoginRegras::Logar(QString::fromUtf8(usuario), QString::fromUtf8(senha));
    EXPECT_EQ(r.Prossegue, r.Mensagem.isEmpty());
    return r.Mensagem;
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
  std::shared_ptr<bv::app::IndicadorCarregando> indicador = std::make_shared<bvtest::IndicadorTeste>();
  std::shared_ptr<bv::ui::Presenter> antigoP;
  std::shared_ptr<bv::app::IndicadorCarregando> antigoI;
  TDM1 dm;
  TDMUteis uteis{nullptr, dm.GetConn()}; // the till picker's list, on the station's connection here
};

TEST_F(Login, OpeningConnectsChecksTheTillAndCreatesThePaymentObjects)
{
  QStringList passos;
  namespace g = bv::ganchos;
  g::PossuiAtualizacaoAPI = [&] {
    passos << "versão nova?";
    return true;
  };
  g::ChamaAtualizador = [&](const QString& p) { passos << "atualizador(" + p + ")"; };
  g::VersaoPrograma = [] { return QStringLiteral("TaliscopePDV : 9.9"); };
  // The schema update runs under the loading window.
  g::VerificaAtualizacao = [&] { passos << (indicador->Existe() ? "banco atualizado" : "sem a janela"); };
  auto tef = std::make_shared<Tef>();
  auto pix = std::make_shared<Pix>();
  tef->passos = pix->passos = &passos;
  int caixaTef = -1;
  g::NewTefApi = [&](int codcaixa) {
    caixaTef = codcaixa;
    passos << "TEF criado";
    return tef;
  };
  g::NewPixCD = [&] {
    passos << "PIX criado";
    return pix;
  };
  // The till's number apart from its key, so that the payment route shows which one it took.
  Executa(Propria(), "update caixa set numerocaixa = '003' where codcaixa = 5");

  const TAberturaLogin a = TLoginRegras::Abre();
  EXPECT_TRUE(Vistos().isEmpty()) << Vistos().join('\n').toStdString();
  // The card-payment object is made, then the PIX object made and started, then the card object started.
  EXPECT_EQ(passos, QStringList({"versão nova?", "atualizador()", "banco atualizado", "TEF criado", "PIX criado",
                                 "PIX iniciado", "TEF iniciado"}));
  EXPECT_EQ(dm.VersaoApp, "TaliscopePDV : 9.9");
  EXPECT_TRUE(a.Banco);
  EXPECT_TRUE(a.NFCe);
  EXPECT_TRUE(a.TEF);
  EXPECT_FALSE(a.Balanca);
  EXPECT_FALSE(a.Encerrar);
  EXPECT_EQ(caixaTef, 5);
  EXPECT_EQ(dm.bvTef, tef);
  EXPECT_EQ(dm.bvPixCD, pix);
  EXPECT_EQ(pix->inicializado, 1);
  EXPECT_TRUE(dm.QCaixa.Active());

  // No newer version: the updater is not started and the opening goes on.
  g::PossuiAtualizacaoAPI = [&] {
    passos << "versão nova?";
    return false;
  };
  passos.clear();
  EXPECT_TRUE(TLoginRegras::Abre().Banco);
  EXPECT_EQ(passos, QStringList({"versão nova?", "banco atualizado", "TEF criado", "PIX criado", "PIX iniciado",
                                 "TEF iniciado"}));
}

// What the opening sends to the database, the schema check included, is pinned: a start that costs
// more trips is seen here before the operator waits for it. The till's row is read once by its own
// dataset (no separate check that it exists) and the POS-terminal setting comes from the settings row
// the opening has just read. Each connection reads what it needs in pipelines: the working one the
// employee with the tax-reform switch, then its settings with the emitter; the station's its two settings
// rows together, the emitter with the empty sale and the colours, and the duplicated-till check with the
// till's hold and the NFC-e settings; passwords kept as typed are looked for without a transaction.
TEST_F(Login, OpeningStatementsArePinned)
{
  Executa(Propria(), "update configuracao2 set ativourtautomatico = true"); // the switch already set once
  bv::ganchos::VerificaAtualizacao = [] { ::VerificaAtualizacao(); };
  QStringList comandos;
  TAberturaLogin a;
  const int idas = bvtest::IdasAoBanco([&] { a = TLoginRegras::Abre(); }, &comandos);
  EXPECT_TRUE(a.Banco);
  EXPECT_TRUE(a.NFCe);
  const QString todos = comandos.join('\n');
  const struct {
    const char* comando; // the start of the statement's text
    int vezes;
  } contagens[] = {
      {"^select codconfiguracao,ativourtautomatico,ativaregrasreforma from configuracao2", 1},
      {"^select c1\\.supervisor, ", 1},
      {"^select e\\.codemitente, e\\.codcidade, ", 1},
      {"^select pg_try_advisory_lock\\(hashtext\\('caixa'\\)", 1},
      {"^select codconfiguracao, certificadocaminho, ", 1},
      {"for update$", 0},
      {"^Commit$", 0},
      {"^set synchronous_commit", 0},
  };
  for (const auto& c : contagens)
    EXPECT_EQ(comandos.filter(QRegularExpression(QString::fromUtf8(c.comando))).size(), c.vezes)
        << c.comando << "\n" << todos.toStdString();
  // The schema check (the stored version; nothing to update), the passwords' look-up, the working
  // connection's two pipelines, the station's settings, the emitter's pipeline, the till's existence, its
  // row and its checks: the empty sale's and the till's statements prepared in the round trips of their
  // first runs.
  EXPECT_LE(idas, 9) << todos.toStdString();
}

TEST_F(Login, OpeningWithoutTheOptionalHooks)
{
  // No updater, no card-payment or PIX object: the TEF lamp stays red, the rest opens as usual.
  const TAberturaLogin a = TLoginRegras::Abre();
  EXPECT_TRUE(a.Banco);
  EXPECT_TRUE(a.NFCe);
  EXPECT_FALSE(a.TEF);
  EXPECT_EQ(dm.bvTef, nullptr);
  EXPECT_EQ(dm.bvPixCD, nullptr);
  EXPECT_TRUE(Vistos().isEmpty()) << Vistos().join('\n').toStdString();
}

TEST_F(Login, TillsDefaultFormOfPaymentNarrowsTheList)
{
  Executa(Propria(), R"(
    delete from formapagamento;
    insert into formapagamento (codformapagamento, descricao, nomepagamentonfce, exibirpdv) values
      (1, 'Dinheiro', 'Dinheiro', true), (2, 'Pix', 'Pagamento Instantâneo (PIX)', true);
    update caixa set codformapagamento = 2;)");
  for (int vez = 0; vez < 2; ++vez) { // a second check does not pile conditions up
    TLoginRegras::Abre();
    ASSERT_TRUE(dm.QListaFormasPagamento.Active());
    ASSERT_EQ(dm.QListaFormasPagamento.RecordCount(), 1);
    EXPECT_EQ(dm.QListaFormasPagamento.FieldByName("descricao").AsString(), "Pix");
  }
  // The first form is a form too.
  Executa(Propria(), "update caixa set codformapagamento = 1");
  TLoginRegras::Abre();
  ASSERT_EQ(dm.QListaFormasPagamento.RecordCount(), 1);
  EXPECT_EQ(dm.QListaFormasPagamento.FieldByName("descricao").AsString(), "Dinheiro");
  Executa(Propria(), "update caixa set codformapagamento = null");
  TLoginRegras::Abre();
  EXPECT_EQ(dm.QListaFormasPagamento.RecordCount(), 2);
}

TEST_F(Login, CardTerminalServiceAndAPaymentRouteThatIsNotReady)
{
  auto tef = std::make_shared<Tef>();
  tef->pronto = false;
  QString documento;
  Executa(Propria(), "update configuracao2 set tefsmartpos = true");
  bv::ganchos::NewTefApi = [](int) -> std::shared_ptr<ibvTefApi> {
    ADD_FAILURE() << "the TEF client is not the route of a POS-terminal till";
    return nullptr;
  };
  bv::ganchos::NewTefSmartposApi = [&](int codcaixa, const QString& cnpj) {
    EXPECT_EQ(codcaixa, 5);
    documento = cnpj;
    return tef;
  };
  const TAberturaLogin a = TLoginRegras::Abre();
  EXPECT_EQ(documento, "11.222.333/0001-81");
  EXPECT_FALSE(a.TEF);
  EXPECT_TRUE(a.Banco); // login is still possible

  // A client that could not be made: no card-payment object, the lamp off, the login goes on.
  bv::ganchos::NewTefSmartposApi = [](int, const QString&) -> std::shared_ptr<ibvTefApi> { return nullptr; };
  const TAberturaLogin semCliente = TLoginRegras::Abre();
  EXPECT_FALSE(semCliente.TEF);
  EXPECT_TRUE(semCliente.Banco);
  EXPECT_EQ(dm.bvTef, nullptr);

  // A shop without its emitter (none with a city) makes no card-terminal client; the PIX object is made
  // all the same and the login goes on.
  Executa(Propria(), "update emitente set codcidade = null");
  bv::ganchos::NewTefSmartposApi = [&](int, const QString&) {
    ADD_FAILURE() << "a card-terminal client without the shop's document";
    return tef;
  };
  auto pix = std::make_shared<Pix>();
  bv::ganchos::NewPixCD = [&] { return pix; };
  const TAberturaLogin b = TLoginRegras::Abre();
  EXPECT_FALSE(b.TEF);
  EXPECT_TRUE(b.Banco);
  EXPECT_EQ(dm.bvPixCD, pix);
  EXPECT_EQ(pix->inicializado, 1);

  // A PIX object whose initialisation raises stops at the payment route's step: its lamp off, the login
  // goes on.
  Executa(Propria(), "update configuracao2 set tefsmartpos = false");
  bv::ganchos::NewTefApi = [&](int) { return tef; };
  tef->pronto = true;
  auto recusado = std::make_shared<Pix>();
  recusado->recusa = true;
  bv::ganchos::NewPixCD = [&] { return recusado; };
  const TAberturaLogin c = TLoginRegras::Abre();
  EXPECT_EQ(recusado->inicializado, 1);
  EXPECT_FALSE(c.TEF);
  EXPECT_TRUE(c.Banco);
  EXPECT_FALSE(c.Encerrar);
}

TEST_F(Login, DatabaseThatIsDown)
{
  Ini(QStringLiteral("codcaixa=5"), 1);
  int criados = 0;
  bv::ganchos::NewTefApi = [&](int) -> std::shared_ptr<ibvTefApi> {
    ++criados;
    return std::make_shared<Tef>();
  };
  bv::ganchos::NewPixCD = [&]() -> std::shared_ptr<ibvPixCD> {
    ++criados;
    return std::make_shared<Pix>();
  };
  const TAberturaLogin a = TLoginRegras::Abre();
  EXPECT_TRUE(Vistos().contains("Não foi possível estabelecer conexão com o Banco de dados!"))
      << Vistos().join('\n').toStdString();
  EXPECT_FALSE(a.Banco || a.NFCe || a.TEF || a.Balanca || a.Encerrar);
  EXPECT_EQ(criados, 0);
  EXPECT_EQ(dm.bvTef, nullptr);
  EXPECT_EQ(dm.bvPixCD, nullptr);
  EXPECT_FALSE(bv::app::EncerramentoSolicitado());
}

TEST_F(Login, TillThatIsMissingOrDuplicatedEndsTheLogin)
{
  const struct {
    const char* caso;
    QString nfce;
    const char* sql;
    const char* mensagem;
    const char* codcaixa; // the key arquivo.ini holds afterwards
  } casos[] = {
      {"no till in arquivo.ini, none picked", "", nullptr, "Caixa Não Definido, Impossível Continuiar", ""},
      {"a till row that does not exist, none picked", "codcaixa=99", nullptr,
       "Caixa Não Definido, Impossível Continuiar", ""},
      {"a key that is no number, none picked", "codcaixa=cinco", nullptr, "Caixa Não Definido, Impossível Continuiar",
       ""},
      {"a till number no till has, none picked", "caixa=099", nullptr, "Caixa Não Definido, Impossível Continuiar",
       ""},
      {"a till without model and series", "codcaixa=7",
       "insert into caixa (codcaixa, numerocaixa) values (7, '077')", "Caixa não Definido, Impossível Continuar!", "7"},
      {"another till with the same number", "codcaixa=5",
       "insert into caixa (codcaixa, codmodeloserie, numerocaixa) values (6, 2, '005')",
       "Caixa Duplicado, Verifique o Cadastro do Caixa!", "5"},
      {"another till with the same model and series", "codcaixa=5",
       "delete from caixa where codcaixa = 6; "
       "insert into caixa (codcaixa, codmodeloserie, numerocaixa) values (8, 1, '008')",
       "Caixa Duplicado, Verifique o Cadastro do Caixa!", "5"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    bv::app::RedefineEncerramento();
    Ini(c.nfce);
    if (c.sql) Executa(Propria(), c.sql);
    presenter->vistos.clear();
    EXPECT_TRUE(TLoginRegras::Abre().Encerrar);
    EXPECT_TRUE(bv::app::EncerramentoSolicitado());
    EXPECT_TRUE(Vistos().contains(QString::fromUtf8(c.mensagem))) << Vistos().join('\n').toStdString();
    // A key no till has is written back empty, also when the file had none.
    const QSettings ini(programa.pasta + "arquivo.ini", QSettings::IniFormat);
    EXPECT_TRUE(ini.contains(QStringLiteral("nfce/codcaixa")));
    EXPECT_EQ(ini.value(QStringLiteral("nfce/codcaixa")).toString(), QString::fromUtf8(c.codcaixa));
  }
  // The duplicated till was tried in the round trip of its check: its hold is let go, another session takes it.
  EXPECT_EQ(bvtest::Coluna(Propria(), QStringLiteral("select pg_try_advisory_lock(hashtext('caixa'), 5)::text || "
                                                     "pg_advisory_unlock(hashtext('caixa'), 5)::text")),
            QStringList{"truetrue"});
}

// A failure while the till is checked is told and ends the check, not the program: the login goes on with
// the NFC-e lamp off.
TEST_F(Login, ATillCheckThatFailsIsToldAndLeavesTheProgramRunning)
{
  Ini(QStringLiteral("codcaixa=5"));
  Executa(Propria(), "alter table configuracaonfce rename to configuracaonfce_fora");
  struct Volta {
    ~Volta() { Executa(Propria(), "alter table configuracaonfce_fora rename to configuracaonfce"); }
  } volta;
  bv::app::RedefineEncerramento();
  presenter->vistos.clear();
  const TAberturaLogin a = TLoginRegras::Abre();
  EXPECT_TRUE(a.Banco);
  EXPECT_FALSE(a.NFCe);
  EXPECT_FALSE(a.Encerrar);
  EXPECT_EQ(Vistos().value(0), QStringLiteral("Erro de Conexão com o Banco de Dados")) << Vistos().join('\n').toStdString();
  EXPECT_FALSE(bv::app::EncerramentoSolicitado());
}

// A station's till: its number looked up (never read as the till's key), a key no till has asked for
// again, and a till another running station holds refused.
TEST_F(Login, TheStationsTillIsLookedUpByNumberOrPickedAndHeldByOneStation)
{
  Executa(Propria(), R"(
    update caixa set numerocaixa = '002' where codcaixa = 5;
    insert into caixa (codcaixa, codmodeloserie, numerocaixa) values (2, 2, '009');)");
  const auto ini = [&] {
    return QStringList({TFuncoesUteis::LeIni(QStringLiteral("nfce"), QStringLiteral("caixa")),
                        TFuncoesUteis::LeIni(QStringLiteral("nfce"), QStringLiteral("codcaixa"))});
  };

  Ini(QStringLiteral("caixa=002"));
  EXPECT_TRUE(TLoginRegras::Abre().NFCe) << Vistos().join('\n').toStdString();
  EXPECT_EQ(dm.QCaixa.FieldByName("codcaixa").AsInteger(), 5);
  EXPECT_EQ(ini(), QStringList({"002", "5"}));
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());

  // A key already stored is the station's till, whatever till the number names.
  Ini(QStringLiteral("caixa=002\ncodcaixa=2"));
  EXPECT_TRUE(TLoginRegras::Abre().NFCe) << Vistos().join('\n').toStdString();
  EXPECT_EQ(dm.QCaixa.FieldByName("codcaixa").AsInteger(), 2);
  EXPECT_EQ(ini(), QStringList({"002", "2"}));

  // A key whose till was deleted: emptied, and the operator picks the till (the first by number here).
  Ini(QStringLiteral("codcaixa=99"));
  presenter->vistos.clear();
  presenter->janelas = {[](bv::ui::PedidoJanela& j) {
    auto& r = dynamic_cast<TSelecionaCaixaRegras&>(j);
    r.Inicia();
    return r.Confirmar();
  }};
  EXPECT_TRUE(TLoginRegras::Abre().NFCe) << Vistos().join('\n').toStdString();
  EXPECT_EQ(dm.QCaixa.FieldByName("codcaixa").AsInteger(), 5);
  EXPECT_EQ(ini(), QStringList({"", "5"}));
  EXPECT_EQ(presenter->janelasVistas, QStringList({"TFSelecionaCaixa"}));
  EXPECT_EQ(Vistos(), QStringList({"Caixa Não Definido, Informe o Número do Caixa!", "Caixa Gravado com sucesso!"}));
  EXPECT_FALSE(bv::app::EncerramentoSolicitado());

  // No till may be chosen: "Confirmar" closes the picker without a till and claims no success; the
  // station cannot go on.
  Executa(Propria(), "update caixa set retaguarda = true");
  Ini(QStringLiteral("codcaixa=99"));
  presenter->vistos.clear();
  presenter->janelas = {[](bv::ui::PedidoJanela& j) {
    auto& r = dynamic_cast<TSelecionaCaixaRegras&>(j);
    r.Inicia();
    return r.Confirmar();
  }};
  EXPECT_TRUE(TLoginRegras::Abre().Encerrar);
  EXPECT_EQ(ini(), QStringList({"", ""}));
  EXPECT_EQ(Vistos(), QStringList({"Caixa Não Definido, Informe o Número do Caixa!",
                                   "Caixa Não Definido, Impossível Continuiar"}));
  EXPECT_EQ(presenter->Tipos().back(), bv::TAPressioneESC) << "a single OK button";
  EXPECT_TRUE(bv::app::EncerramentoSolicitado());
  bv::app::RedefineEncerramento();
  Executa(Propria(), "update caixa set retaguarda = false");

  // Another station started on till 9 holds it: this one is refused.
  Ini(QStringLiteral("caixa=009"));
  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  Executa(*outra, "select pg_advisory_lock(hashtext('caixa'), 2)");
  presenter->vistos.clear();
  EXPECT_TRUE(TLoginRegras::Abre().Encerrar);
  EXPECT_TRUE(bv::app::EncerramentoSolicitado());
  EXPECT_EQ(Vistos(), QStringList({"Caixa 009 em Uso por Outra Estação, Impossível Continuar!"}));
}

// The make and port of the till row bind the drawer printer: each make's pulse reaches a network printer.
TEST_F(Login, TheTillRowsDrawerMakeReachesThePrinter)
{
  const auto H = [](const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); };
  const QByteArray epson = H("1B32 1B7402 1B7000 32C8");
  const QByteArray bematech = H("1DF92000 1B32 1B7402 1B76 C8");
  QByteArray e5(45, '0');
  e5[11] = '1';
  const struct {
    const char* marca;
    QByteArray pulso;
  } casos[] = {
      {"Epson", epson},
      {"Elgin", epson},
      {"Diebold", epson},
      {"Bematech", bematech},
      {"Star", bematech}, // a name of no make keeps the model
      {"Daruma", H("1BC7 1BC3 1BE5") + kit::TKitEscDaruma::ComandoConfiguracao('0') + H("1B32 1B70")},
      {"Texto", {}},
  };
  auto impressora = std::make_shared<kit::TKitPosPrinter>();
  dm.ImpPOSGav = impressora;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.marca);
    bvtest::fakes::FakeImpressoraRede rede;
    rede.Respostas = {{H("1BC7"), "FW 1.0\r"}, {H("1BC3"), ":20001\r"}, {H("1BE5"), e5 + "\r"}};
    Executa(Propria(), QStringLiteral("update caixa set modeloimpressoragaveta = :marca, portaimpressoragaveta = :porta"),
            {{"marca", c.marca}, {"porta", rede.Porta()}});
    EXPECT_TRUE(TLoginRegras::Abre().NFCe);
    EXPECT_EQ(impressora->Porta(), rede.Porta());
    impressora->Ativar();
    impressora->AbrirGaveta(1);
    impressora->Desativar();
    ASSERT_TRUE(rede.Conexoes.Espera(1));
    EXPECT_EQ(rede.Conexoes.Todos().front().toHex(' '), c.pulso.toHex(' '));
  }
  dm.ImpPOSGav.reset();
}

TEST_F(Login, OperatorChecks)
{
  TLoginRegras::Abre();
  const struct {
    const char* usuario;
    const char* senha;
    const char* mensagem;
  } casos[] = {
      {"ana", "errada", "Usuário ou senha incorretos!"},
      {"ninguem", "s1", "Usuário ou senha incorretos!"},
      {"ANA", "s1", "Usuário ou senha incorretos!"}, // compared as typed
      {"ana ", "s1", "Usuário ou senha incorretos!"}, // blanks included
      {"ana", " s1", "Usuário ou senha incorretos!"},
      {"eva", "s5", "Usuário ou senha incorretos!"}, // two rows with the same user and password
      {"cris", "s3", "Usuário Inativo!"},
      {"dani", "s4", "Tipo Usuário não Permitido!"}, // back office, even as an administrator
      {"ana' or '1'='1", "x' or '1'='1", "Usuário ou senha incorretos!"},
      {"ana", "", "Usuário ou senha incorretos!"},   // an empty password never logs in
      {"hugo", "", "Usuário ou senha incorretos!"},  // not even a user who has none
      {"hugo", "x", "Usuário ou senha incorretos!"},
  };
  int painel = 0, listas = 0;
  bv::ganchos::DashboardIniciar = [&] { ++painel; };
  // A product list that cannot be read is logged; the login still completes.
  bv::ganchos::AtualizaListaProdutos = [&] {
    ++listas;
    throw bv::db::EDatabaseError(QStringLiteral("relation \"produto\" does not exist"));
  };
  bvtest::LogGravado log;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.usuario);
    EXPECT_EQ(Entra(c.usuario, c.senha), QString::fromUtf8(c.mensagem));
  }
  EXPECT_EQ(painel, 0);
  EXPECT_TRUE(Vistos().isEmpty()); // the rules show nothing themselves
  // The opening leaves the empty current sale and the colours read; the product list is read by the login
  // that passes, not by the opening nor a refusal.
  EXPECT_TRUE(dm.TabVenda.Active() && dm.TabVenda.IsEmpty() && dm.TabCores.Active());
  EXPECT_EQ(listas, 0);
  EXPECT_EQ(Entra("gil", "s7"), ""); // any type but "Retaguarda" passes
  EXPECT_EQ(painel, 1);
  EXPECT_EQ(listas, 1);
  EXPECT_EQ(log.erros.filter(QStringLiteral("ConexaoBanco.AtualizaListaProdutos: relation")).size(), 1)
      << log.erros.join('\n').toStdString();
  ASSERT_NE(DMConexao, nullptr);
  EXPECT_EQ(DMConexao->QFuncionarioLogado.FieldByName("codfuncionario").AsInteger(), 7);
  // The till's own dataset of the logged user stays on his row.
  ASSERT_EQ(dm.QFuncionario.RecordCount(), 1);
  EXPECT_EQ(dm.QFuncionario.FieldByName("nome").AsString(), "Gil");
  EXPECT_FALSE(dm.BloqueadoSomenteFechamento);
  // Exactly "Retaguarda": the same word in another case is another type.
  // Inactive is told before the type: a back-office user who is inactive hears that he is inactive.
  Executa(Propria(), "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo, "
                     "tipousuario) values (9, 'ivo', 's9', 'Ivo', false, false, 'retaguarda'), "
                     "(10, 'jo', 's10', 'Jo', false, true, 'Retaguarda')");
  bvtest::SenhasComoHash(Propria());
  EXPECT_EQ(Entra("ivo", "s9"), "");
  EXPECT_EQ(Entra("jo", "s10"), QString::fromUtf8("Usuário Inativo!"));
  // Two employees of one name: the one whose password was typed is the one logged in.
  Executa(Propria(), "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo, "
                     "tipousuario) values (11, 'lia', 's11', 'Lia', false, false, 'Geral'), "
                     "(12, 'lia', 's12', 'Lia 2', false, false, 'Geral')");
  bvtest::SenhasComoHash(Propria());
  for (const int cod : {12, 11}) {
    EXPECT_EQ(Entra("lia", qPrintable(QStringLiteral("s%1").arg(cod))), "");
    EXPECT_EQ(DMConexao->QFuncionarioLogado.FieldByName("codfuncionario").AsInteger(), cod);
    EXPECT_EQ(dm.QFuncionario.FieldByName("codfuncionario").AsInteger(), cod);
  }
}

// The user's data cannot be read into the working connection: the failure is logged and shown, and the
// login still completes.
TEST_F(Login, AFailingActivationIsToldAndTheLoginStillCompletes)
{
  TLoginRegras::Abre();
  QFile::remove(TFuncoesUteis::ArquivoLog());
  Executa(Propria(), "alter table configuracao2 rename column ativourtautomatico to ativourtautomatico_fora");
  struct Volta {
    ~Volta()
    {
      Executa(Propria(), "alter table configuracao2 rename column ativourtautomatico_fora to ativourtautomatico");
    }
  } volta;
  presenter->vistos.clear();
  EXPECT_EQ(Entra("gil", "s7"), "");
  // Told by the working connection's error event and by AtivarDB, each with its log record.
  EXPECT_EQ(Vistos(), QStringList({"Erro de Conexão com o Banco de Dados", "Erro de Conexão com o Banco de Dados"}));
  EXPECT_TRUE(bvtest::LogDeErros().contains("Função      : AtivarDB")) << bvtest::LogDeErros().toStdString();
  EXPECT_TRUE(bvtest::LogDeErros().contains("Função      : Conexao Banco de Dados"));
}

TEST_F(Login, SupervisorRuleOnATillOpenedByAnotherOperator)
{
  Executa(Propria(), "delete from funcionario where codfuncionario = 6");
  const struct {
    bool somenteAberto, supervisor;
    int abriu; // the employee who opened the till's day
    const char* usuario;
    const char* senha;
    bool entra, bloqueado;
  } casos[] = {
      {true, true, 1, "ana", "s1", true, false},  // the day's opener
      {true, true, 1, "beto", "s2", true, true},  // an administrator: only the end of day
      {true, true, 1, "eva", "s5", false, false}, // refused
      {true, false, 1, "eva", "s5", true, false}, // supervisor off
      {false, true, 1, "eva", "s5", true, false}, // only-opened-operator off
      {true, true, 0, "eva", "s5", true, false},  // a day opened by no employee
      {true, true, 0, "beto", "s2", true, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.usuario << " " << c.somenteAberto << c.supervisor << c.abriu);
    Executa(Propria(), QStringLiteral("update configuracao set pdvabrirsomenteoperadoraberto = :aberto, supervisor = :supervisor"),
            {{"aberto", c.somenteAberto}, {"supervisor", c.supervisor}});
    Executa(Propria(), QStringLiteral("update caixa set codfuncionarioaberturadia = :abriu"), {{"abriu", c.abriu}});
    TLoginRegras::Abre();
    dm.BloqueadoSomenteFechamento = !c.bloqueado; // every attempt sets it afresh
    EXPECT_EQ(Entra(c.usuario, c.senha),
              c.entra ? QString()
                      : QStringLiteral("Atenção: Usuário Informado Não Confere com o Operador Aberto no Momento e "
                                       "Não é um Administrador."));
    EXPECT_EQ(dm.BloqueadoSomenteFechamento, c.bloqueado);
  }
}

TEST_F(Login, TouchComandaTillsAndKiosksLogInByThemselves)
{
  const struct {
    const char* caixa;
    const char* usuario; // null: none, the window waits
  } casos[] = {
      {"pdvcomandatouch = true, pdvusuariopadrao = 1", "ana"},
      {"autoatendimento = true, pdvusuariopadrao = 2", "beto"},
      {"pdvcomandatouch = true, pdvusuariopadrao = 99", nullptr}, // no such employee
      {"pdvcomandatouch = false, autoatendimento = false, pdvusuariopadrao = 1", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caixa);
    Executa(Propria(), QStringLiteral("update caixa set pdvcomandatouch = false, autoatendimento = false; update caixa set ") +
                           QString::fromUtf8(c.caixa));
    TLoginRegras::Abre();
    const auto automatico = TLoginRegras::UsuarioAutomatico();
    ASSERT_EQ(automatico.has_value(), c.usuario != nullptr);
    if (automatico) {
      // By the employee's key: no password is read back.
      EXPECT_EQ(automatico->Usuario, QString::fromUtf8(c.usuario));
      dm.BloqueadoSomenteFechamento = true; // set afresh, as a typed login does
      const TResultadoLogin r = TLoginRegras::LogarFuncionario(automatico->Codfuncionario);
      EXPECT_TRUE(r.Prossegue) << r.Mensagem.toStdString();
      EXPECT_FALSE(dm.BloqueadoSomenteFechamento);
      EXPECT_EQ(DMConexao->QFuncionarioLogado.FieldByName("codfuncionario").AsInteger(), automatico->Codfuncionario);
    }
  }
}

// The stored password is a hash compared here: a database whose passwords were kept as typed logs in with
// them once the program's schema update turned them. Failures are bounded per employee at the till: the
// bound's failure locks (an operacaoadm row), his right password is refused until the lock ends or the
// register releases him.
TEST_F(Login, PasswordsAreHashesAndFailuresLockTheUser)
{
  TLoginRegras::Abre();
  // The typed password is stored nowhere but inside a hash, whose random text may well contain it.
  EXPECT_EQ(bvtest::Texto(Propria(), "select count(*) from funcionario where senha like '%s1%' and senha not like '$argon2id$%'"),
            QStringLiteral("0"));
  Executa(Propria(), "update funcionario set senha = 'velha' where codfuncionario = 1");
  TCadastroFuncionario::ConverteSenhas(Propria(), bv::senha::TCusto::Minimo);
  EXPECT_EQ(Entra("ana", "velha"), "");
  EXPECT_EQ(Entra("ana", "s1"), "Usuário ou senha incorretos!");

  const bv::senha::TLimite limite{3, 15};
  const QString bloqueio = QString::fromUtf8(
      "Usuário Bloqueado por Excesso de Tentativas. Aguarde 15 Minutos ou Solicite a Liberação a um Administrador.");
  const auto tenta = [&](const char* senha) {
    return TLoginRegras::Logar(QStringLiteral("ana"), QString::fromUtf8(senha), limite).Mensagem;
  };
  EXPECT_EQ(tenta("velha"), "") << "a right password starts the count again";
  EXPECT_EQ(tenta("errada"), "Usuário ou senha incorretos!");
  EXPECT_EQ(tenta("errada"), "Usuário ou senha incorretos!");
  EXPECT_EQ(tenta("errada"), bloqueio);
  EXPECT_EQ(tenta("velha"), bloqueio);
  EXPECT_EQ(Entra("beto", "s2"), "") << "another employee is not locked";
  EXPECT_EQ(bvtest::Texto(Propria(), "select string_agg(concat_ws('|', formulario, codusuario, tipooperacao, codcaixa), "
                                     "' / ') from operacaoadm"),
            "TFLogin|1|Bloqueio por Excesso de Tentativas|5");
  Executa(Propria(), "update tentativasenha set ultimafalha = ultimafalha - interval '16 minutes', "
                     "bloqueadoate = bloqueadoate - interval '16 minutes'");
  EXPECT_EQ(tenta("velha"), "") << "the lock is over";
  for (int i = 0; i < 3; ++i)
    tenta("errada");
  EXPECT_EQ(tenta("velha"), bloqueio);
  TCadastroFuncionario::Libera(Propria(), 1);
  EXPECT_EQ(tenta("velha"), "") << "released by the register";
}

// Who exists cannot be told from outside: a user name nobody has checks a hash as a known user's wrong
// password does, gets the same message, and is locked at the same failure, after which neither checks a
// hash. An empty password is one more failure, logged as the others.
TEST_F(Login, AnUnknownUserIsAnsweredAsAKnownOne)
{
  TLoginRegras::Abre();
  bvtest::LogGravado log;
  const bv::senha::TLimite limite{3, 15};
  const auto respostas = [&](const char* usuario) {
    QStringList r;
    for (const char* senha : {"", "errada", "outra", "s1", "errada"}) {
      const uint64_t antes = bv::senha::Conferencias();
      const QString m =
          TLoginRegras::Logar(QString::fromUtf8(usuario), QString::fromUtf8(senha), limite).Mensagem;
      r << QStringLiteral("%1 (%2)").arg(m).arg(bv::senha::Conferencias() - antes);
    }
    return r;
  };
  const QString incorretos = QString::fromUtf8("Usuário ou senha incorretos!");
  const QString bloqueio = QString::fromUtf8("Usuário Bloqueado por Excesso de Tentativas. Aguarde 15 "
                                             "Minutos ou Solicite a Liberação a um Administrador.");
  const QStringList esperadas{incorretos + " (1)", incorretos + " (1)", bloqueio + " (1)", bloqueio + " (0)",
                              bloqueio + " (0)"};
  EXPECT_EQ(respostas("ana"), esperadas);
  EXPECT_EQ(respostas("zeca"), esperadas);
  EXPECT_TRUE(log.erros.filter(QStringLiteral("recusado para o funcionário 1 no caixa 5 (1 de 3)")).size() ==
              1)
      << log.erros.join('\n').toStdString() << "the empty password is logged";
  EXPECT_EQ(log.erros.filter(QStringLiteral("recusado para usuário desconhecido no caixa 5")).size(), 3);
  EXPECT_TRUE(log.erros.filter(QStringLiteral("zeca")).isEmpty()) << "the name typed is not logged";
  Executa(Propria(), "update tentativasenha set ultimafalha = ultimafalha - interval '16 minutes', "
                     "bloqueadoate = bloqueadoate - interval '16 minutes'");
  EXPECT_EQ(TLoginRegras::Logar(QStringLiteral("ana"), QStringLiteral("s1"), limite).Mensagem, "");
  EXPECT_EQ(TLoginRegras::Logar(QStringLiteral("zeca"), QStringLiteral("s1"), limite).Mensagem, incorretos);
}

// The station's hold on its till lives with its session, which the server ends within a minute of the
// station's death (keepalives of the session's own). Ended on the server, the session comes back with the
// hold taken again; when another station took the till meanwhile, the till says so once and ends.
TEST_F(Login, ATillWhoseSessionEndedTakesItBackOrEnds)
{
  ASSERT_TRUE(TLoginRegras::Abre().NFCe) << Vistos().join('\n').toStdString();
  bv::db::Connection& estacao = dm.ZConnection1;
  EXPECT_EQ(bvtest::Texto(estacao,
                          "select string_agg(setting, '/' order by name) from pg_settings where name in "
                          "('tcp_keepalives_idle', 'tcp_keepalives_interval', 'tcp_keepalives_count', "
                          "'tcp_user_timeout')"),
            "2/30/15/60000");
  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  const auto termina = [&] {
    const QString pid = bvtest::Texto(estacao, "select pg_backend_pid()");
    EXPECT_EQ(bvtest::Texto(*outra, "select pg_terminate_backend(:p, 60000)::int", {{"p", pid.toInt()}}),
              "1");
  };
  // The next call finds the session gone (or not yet); the one after works on a new session.
  const auto chama = [&] {
    try {
      return bvtest::Texto(estacao, "select 1");
    } catch (const bv::db::EDatabaseError& e) {
      EXPECT_TRUE(e.IsConnectionLost()) << e.Message().toStdString();
    }
    return bvtest::Texto(estacao, "select 1");
  };
  const auto livre = [&] {
    const bool r = bvtest::Texto(*outra, "select pg_try_advisory_lock(hashtext('caixa'), 5)::int") == "1";
    if (r) bvtest::Executa(*outra, "select pg_advisory_unlock(hashtext('caixa'), 5)");
    return r;
  };
  EXPECT_FALSE(livre());

  termina();
  EXPECT_TRUE(livre()) << "the ended session's hold is gone";
  EXPECT_EQ(chama(), "1");
  EXPECT_FALSE(livre()) << "taken again by the new session";
  EXPECT_TRUE(Vistos().isEmpty());
  EXPECT_FALSE(bv::app::EncerramentoSolicitado());

  termina();
  bvtest::Executa(*outra, "select pg_advisory_lock(hashtext('caixa'), 5)");
  EXPECT_THROW(chama(), bv::db::EDatabaseError);
  EXPECT_THROW(bvtest::Texto(estacao, "select 1"), bv::db::EDatabaseError)
      << "no statement runs without the till";
  EXPECT_EQ(Vistos(), QStringList({"Caixa 005 em Uso por Outra Estação, Impossível Continuar!"}));
  EXPECT_TRUE(bv::app::EncerramentoSolicitado());
  estacao.SetOnReconnect({});
}

// The link lost in the network while the station's session lives on at the server: the new session finds
// the hold kept by that earlier session of the station's own, goes on without a word, and takes the hold
// on a later try once the server has ended the earlier one. Another station holding it is still told
// apart: the till then says so and ends.
TEST_F(Login, ATillWhoseEarlierSessionStillHoldsItKeepsItsTill)
{
  ASSERT_TRUE(TLoginRegras::Abre().NFCe) << Vistos().join('\n').toStdString();
  bv::db::Connection& estacao = dm.ZConnection1;
  bvtest::fakes::Relay relay(bvtest::PgSchema().port);
  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  const auto detentor = [&] {
    return bvtest::Texto(*outra, "select coalesce(max(pid), 0) from pg_locks where locktype = 'advisory' and "
                                 "granted and classid = hashtext('caixa')::oid and objid = 5 and database = "
                                 "(select oid from pg_database where datname = current_database())");
  };
  const auto sessao = [&] { return bvtest::Texto(estacao, "select pg_backend_pid()"); };
  // The link dies unheard; the next call runs on a new session.
  const auto perdeLigacao = [&] {
    relay.Strand();
    EXPECT_THROW(bvtest::Texto(estacao, "select 1"), bv::db::EDatabaseError);
  };
  estacao.SetPort(relay.Port());
  estacao.SetCommandTimeout(1);
  estacao.Disconnect();
  const QString primeira = sessao();
  EXPECT_EQ(detentor(), primeira);

  perdeLigacao();
  const QString segunda = sessao();
  EXPECT_NE(segunda, primeira);
  EXPECT_EQ(detentor(), primeira) << "the earlier session, alive at the server, still holds it";
  EXPECT_FALSE(bv::app::RetomaCaixaPendente()) << "still held by the earlier session";
  EXPECT_TRUE(Vistos().isEmpty());
  EXPECT_FALSE(bv::app::EncerramentoSolicitado());
  EXPECT_EQ(bvtest::Texto(*outra, "select pg_terminate_backend(:p, 60000)::int", {{"p", primeira.toInt()}}), "1");
  EXPECT_TRUE(bv::app::RetomaCaixaPendente());
  EXPECT_EQ(detentor(), segunda) << "taken by the new session";
  EXPECT_EQ(bvtest::Texto(estacao, "select 1"), "1");
  EXPECT_TRUE(Vistos().isEmpty());
  EXPECT_FALSE(bv::app::EncerramentoSolicitado());

  // Once more, and while the new session waits another station takes the till the earlier one freed.
  perdeLigacao();
  EXPECT_EQ(bvtest::Texto(estacao, "select 1"), "1");
  EXPECT_EQ(detentor(), segunda);
  EXPECT_TRUE(Vistos().isEmpty());
  bvtest::Executa(*outra, "select pg_terminate_backend(:p, 60000)", {{"p", segunda.toInt()}});
  bvtest::Executa(*outra, "select pg_advisory_lock(hashtext('caixa'), 5)");
  EXPECT_TRUE(bv::app::RetomaCaixaPendente());
  EXPECT_EQ(Vistos(), QStringList({"Caixa 005 em Uso por Outra Estação, Impossível Continuar!"}));
  EXPECT_TRUE(bv::app::EncerramentoSolicitado());
  EXPECT_THROW(bvtest::Texto(estacao, "select 1"), bv::db::EDatabaseError) << "no statement runs without the till";
  estacao.SetOnReconnect({});
  estacao.Disconnect();
  estacao.SetPort(bvtest::PgSchema().port);
  estacao.SetCommandTimeout(bv::db::Connection::DefaultCommandTimeout);
}

TEST_F(Login, MenuFiscalKey)
{
  EXPECT_EQ(TLoginRegras::MenuFiscal(true).Mensagem, "Função Não Disponível!");
  QList<bool> aberturas;
  bv::ganchos::AbreConfiguracaoMinima = [&](bool banco) { aberturas << banco; };
  for (bool banco : {true, false})
    EXPECT_EQ(TLoginRegras::MenuFiscal(banco).Mensagem, "");
  EXPECT_EQ(aberturas, QList<bool>({true, false}));
  bv::ganchos::AbreConfiguracaoMinima = [](bool) { throw bv::Exception("janela quebrada"); };
  const TResultadoLogin r = TLoginRegras::MenuFiscal(true);
  EXPECT_FALSE(r.Prossegue);
  EXPECT_EQ(r.Mensagem, "janela quebrada");
}

TEST_F(Login, ErrorPathsNeverRaiseEvenWithoutALog)
{
  // The error log cannot be written (a folder in its place) and the database was never connected.
  ASSERT_TRUE(QDir().mkpath(TFuncoesUteis::ArquivoLog()));
  Executa(Propria(), "update caixa set pdvcomandatouch = true, pdvusuariopadrao = 1");
  TResultadoLogin r;
  EXPECT_NO_THROW(r = TLoginRegras::Logar("ana", "s1"));
  EXPECT_FALSE(r.Prossegue);
  EXPECT_FALSE(r.Mensagem.isEmpty());
  EXPECT_NO_THROW(TLoginRegras::UsuarioAutomatico());
  bv::ganchos::AbreConfiguracaoMinima = [](bool) { throw bv::Exception("janela quebrada"); };
  EXPECT_NO_THROW(TLoginRegras::MenuFiscal(true));

  {
    TFLogin l; // the window shows the failure instead of raising out of its handler
    l.Edit1->setText(QStringLiteral("ana"));
    l.Edit2->setText(QStringLiteral("s1"));
    presenter->vistos.clear();
    EXPECT_NO_THROW(l.Logar());
    EXPECT_EQ(Vistos(), QStringList{r.Mensagem});
    EXPECT_NE(l.result(), QDialog::Accepted);
  }
  // A schema update that fails is logged; the loading window goes and the opening goes on.
  bv::ganchos::VerificaAtualizacao = [] { throw bv::Exception("etapa quebrada"); };
  TAberturaLogin a;
  EXPECT_NO_THROW(a = TLoginRegras::Abre());
  EXPECT_TRUE(a.Banco);
  EXPECT_FALSE(indicador->Existe());
  QDir(TFuncoesUteis::ArquivoLog()).removeRecursively();
}

// The window: the opening's answers become lamps and enabled fields, messages reach the presenter with the
// focus back on the user, the keys and the keypad.
TEST_F(Login, WindowMapsTheRulesOntoItsControls)
{
  {
    Ini(QStringLiteral("codcaixa=5"), 1); // database down: only Cancel, Esc and F10 remain
    TFLogin l;
    l.FormShow();
    EXPECT_FALSE(l.Banco);
    EXPECT_FALSE(l.Edit1->isEnabled() || l.Edit2->isEnabled() || l.BitBtn1->isEnabled());
    EXPECT_TRUE(l.BitBtn2->isEnabled());
    for (TLampada* s : {l.spBanco, l.spNFCe, l.spTEF, l.spBalanca})
      EXPECT_FALSE(s->Verde());
  }
  Ini();
  bv::ganchos::NewTefApi = [](int) { return std::make_shared<Tef>(); };
  TFLogin l;
  const int largura = l.width();
  EXPECT_FALSE(l.tmLogin.isActive()) << "started only by the opening";
  l.FormShow();
  EXPECT_TRUE(l.Banco && l.TEF);
  EXPECT_TRUE(l.spBanco->Verde() && l.spNFCe->Verde() && l.spTEF->Verde());
  EXPECT_FALSE(l.spBalanca->Verde());
  EXPECT_TRUE(l.Edit1->isEnabled() && l.BitBtn1->isEnabled());
  EXPECT_TRUE(l.tmLogin.isActive());
  EXPECT_EQ(l.tmLogin.interval(), 1000);
  EXPECT_TRUE(l.pnTeclado->isHidden()); // not a touch till
  EXPECT_EQ(l.width(), largura - 203);
  EXPECT_EQ(l.minimumSize(), l.size()); // a tool-window border: not resizable
  EXPECT_EQ(l.maximumSize(), l.size());

  l.show();
  QApplication::setActiveWindow(&l);
  l.Edit1->setFocus();
  QTest::keyClicks(l.Edit1, "ana");
  QTest::keyClick(l.Edit1, Qt::Key_Return); // Enter moves on
  EXPECT_EQ(l.focusWidget(), l.Edit2);
  QTest::keyClicks(l.Edit2, "errada");
  presenter->vistos.clear();
  QTest::mouseClick(l.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(Vistos(), QStringList({"Usuário ou senha incorretos!"}));
  EXPECT_EQ(presenter->vistos.at(0).Tipo, TAPressioneESC);
  EXPECT_EQ(l.focusWidget(), l.Edit1);
  // The next try starts over: the user's text selected, the password emptied, so a password typed at once
  // replaces the user name and is not added to it.
  EXPECT_EQ(l.Edit1->selectedText(), "ana");
  EXPECT_EQ(l.Edit2->text(), "");
  QTest::keyClicks(l.focusWidget(), "ana");
  EXPECT_EQ(l.Edit1->text(), "ana");
  EXPECT_TRUE(l.isVisible());

  // F10 reaches the window from the focused field.
  presenter->vistos.clear();
  ASSERT_EQ(l.focusWidget(), l.Edit1);
  QTest::keyClick(l.Edit1, Qt::Key_F10);
  EXPECT_EQ(Vistos(), QStringList({"Função Não Disponível!"}));
  bool banco = false;
  bv::ganchos::AbreConfiguracaoMinima = [&](bool b) { banco = b; };
  QTest::keyClick(l.Edit1, Qt::Key_F10);
  EXPECT_TRUE(banco);

  // The fields reach the check as typed: a blank after the user or before the password is kept.
  for (const auto& [usuario, senha] : {std::pair{"ana ", "s1"}, std::pair{"ana", " s1"}}) {
    SCOPED_TRACE(std::string(usuario) + "|" + senha);
    presenter->vistos.clear();
    l.Edit1->setFocus();
    l.Edit1->selectAll();
    QTest::keyClicks(l.Edit1, usuario);
    QTest::keyClick(l.Edit1, Qt::Key_Return);
    ASSERT_EQ(l.focusWidget(), l.Edit2);
    QTest::keyClicks(l.Edit2, senha);
    QTest::mouseClick(l.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Vistos(), QStringList({"Usuário ou senha incorretos!"}));
  }

  l.Edit2->setText("s1");
  QTest::mouseClick(l.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(l.result(), QDialog::Accepted);
  EXPECT_FALSE(l.isVisible());

  // Cancel ends the window cancelled.
  TFLogin cancelada;
  cancelada.show();
  QTest::mouseClick(cancelada.BitBtn2, Qt::LeftButton);
  EXPECT_EQ(cancelada.result(), QDialog::Rejected);
  EXPECT_FALSE(cancelada.isVisible());

  // Esc typed in the user field cancels.
  TFLogin outra;
  outra.show();
  QApplication::setActiveWindow(&outra);
  outra.Edit1->setFocus();
  QTest::keyClick(outra.Edit1, Qt::Key_Escape);
  EXPECT_EQ(outra.result(), QDialog::Rejected);
  EXPECT_FALSE(outra.isVisible());

  // F10 tells the short configuration that the database is down.
  Ini(QStringLiteral("codcaixa=5"), 1);
  TFLogin semBanco;
  semBanco.FormShow();
  ASSERT_FALSE(semBanco.Banco);
  banco = true;
  QTest::keyClick(&semBanco, Qt::Key_F10);
  EXPECT_FALSE(banco);
}

// Each lamp follows its own check: the NFC-e checks failing with the database up, and the scale set up.
TEST_F(Login, WindowLampsFollowEachCheck)
{
  auto balanca = std::make_shared<Balanca>();
  dm.balancacaixa = balanca;
  bv::ganchos::ConfiguraBalanca = [&] { dm.balancacaixa->Ativar(); };
  Executa(Propria(), "update configuracao set balancaintegrada = true");
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("configuracaonfce"), QStringLiteral("table"));
    TFLogin l;
    l.FormShow();
    EXPECT_TRUE(l.Banco && l.Balanca);
    EXPECT_TRUE(l.spBanco->Verde());
    EXPECT_FALSE(l.spNFCe->Verde());
    EXPECT_TRUE(l.spBalanca->Verde());
    EXPECT_FALSE(l.spTEF->Verde());
    EXPECT_FALSE(bv::app::EncerramentoSolicitado());
    EXPECT_TRUE(l.Edit1->isEnabled() && l.BitBtn1->isEnabled());
  }
  Executa(Propria(), "update configuracao set balancaintegrada = false");
  dm.balancacaixa.reset();
}

TEST_F(Login, WindowEndsCancelledWhenTheTillIsMissing)
{
  Ini(QString());
  TFLogin l;
  QTimer guarda;
  QObject::connect(&guarda, &QTimer::timeout, &l, [&] {
    ADD_FAILURE() << "the login did not end";
    l.done(99);
  });
  guarda.start(20000);
  EXPECT_EQ(l.exec(), QDialog::Rejected);
  EXPECT_TRUE(Vistos().contains("Caixa Não Definido, Impossível Continuiar"));
}

TEST_F(Login, TouchTillKeepsTheKeypadAndLogsInByItself)
{
  Executa(Propria(), "update caixa set pdvcomandatouch = true, pdvusuariopadrao = 1");
  TFLogin l;
  const int largura = l.width();
  l.FormShow();
  EXPECT_FALSE(l.pnTeclado->isHidden());
  EXPECT_EQ(l.width(), largura);
  EXPECT_EQ(l.minimumSize(), l.maximumSize());
  l.show();
  QApplication::setActiveWindow(&l);
  // The keypad on the right of the fields.
  EXPECT_GE(l.pnTeclado->geometry().left(), l.findChild<QWidget*>("pnPrincipal")->geometry().right());
  l.Edit1->setFocus();
  QTest::mouseClick(l.TouchKeyboard1->findChild<QPushButton*>("tecla6"), Qt::LeftButton);  // "1"
  QTest::mouseClick(l.TouchKeyboard1->findChild<QPushButton*>("tecla10"), Qt::LeftButton); // "0"
  EXPECT_EQ(l.Edit1->text(), "10");
  QTest::mouseClick(l.TouchKeyboard1->findChild<QPushButton*>("tecla9"), Qt::LeftButton); // "←"
  EXPECT_EQ(l.Edit1->text(), "1");
  l.tmLoginTimer();
  EXPECT_FALSE(l.tmLogin.isActive());
  EXPECT_EQ(l.Edit1->text(), "ana");
  EXPECT_EQ(l.result(), QDialog::Accepted);
}

// Shown modally, a touch-comanda till's window logs its default user in by its own timer, once opened.
TEST_F(Login, TouchTillWindowLogsInOnceItHasOpened)
{
  Executa(Propria(), "update caixa set pdvcomandatouch = true, pdvusuariopadrao = 1");
  TFLogin l;
  QTimer guarda;
  QObject::connect(&guarda, &QTimer::timeout, &l, [&] {
    ADD_FAILURE() << "the login did not end";
    l.done(99);
  });
  guarda.start(20000);
  EXPECT_EQ(l.exec(), QDialog::Accepted);
  EXPECT_EQ(l.Edit1->text(), "ana");
  EXPECT_FALSE(l.tmLogin.isActive());
  ASSERT_NE(DMConexao, nullptr);
  EXPECT_EQ(DMConexao->QFuncionarioLogado.FieldByName("codfuncionario").AsInteger(), 1);
}

// The login window as it is drawn, saved as a picture when BV_TELA_LOGIN names a file (the Xvfb run).
class TelaLogin : public Login {};

TEST_F(TelaLogin, ShowsItsCaptionsAndLamps)
{
  TFLogin l;
  // Centred on the screen.
  ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((l.frameGeometry().center() - area.center()).manhattanLength(), 2)
      << l.frameGeometry().x() << "," << l.frameGeometry().y();
  int aberturas = 0;
  bv::ganchos::PossuiAtualizacaoAPI = [&] {
    ++aberturas;
    return false;
  };
  l.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
  ASSERT_TRUE(QTest::qWaitFor([&] { return l.tmLogin.isActive(); }, 20000));
  ASSERT_TRUE(l.pnTeclado->isHidden());
  EXPECT_EQ(l.focusWidget(), l.Edit1);
  EXPECT_LE((l.frameGeometry().center() - l.screen()->availableGeometry().center()).manhattanLength(), 2)
      << "still centred once the keyboard panel is hidden: " << l.frameGeometry().x() << "," << l.frameGeometry().y();
  EXPECT_EQ(l.windowTitle(), "Taliscope Frente De Caixa");
  EXPECT_EQ(l.Edit2->echoMode(), QLineEdit::Password);
  EXPECT_NE(l.findChild<bv::ui::TKitEnterTab*>("KitEnterTab1"), nullptr);
  // A tool window without border icons.
  EXPECT_EQ(l.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(l.minimumSize(), l.maximumSize()) << "resizable";
  EXPECT_FALSE(l.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));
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
  // The opening runs once per window, however often it is shown.
  l.hide();
  l.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(aberturas, 1);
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

} // namespace test_login
