// The connection set-up of the login: arquivo.ini variants, the rows it loads, the working connection,
// the tax-reform switch, the scale and the error event of the working connection.
#include "FrameBanco.h"
#include "ServidorComSenha.h"

#include "frame/bvEncerramento.h"
#include "frame/bvGanchos.h"
#include "frame/bvInstalacao.h"
#include "frame/bvPrograma.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/dbDMConexao.h"
#include "frame/dbDMListasBancos.h"
#include "frame/uCarregando.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uVerificaCaixa.h"
#include "platform/db/Field.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestBalanca.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestComandos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace test_conexao {

namespace {

using bvtest::Executa;

// Stands in for the operator's screen. A prompt adds to both lists, while a shown exception adds
// only its text, so textos can be longer than tipos.
class Presenter final : public bv::ui::Presenter {
public:
  QStringList textos;
  QList<bv::TTipoAlerta> tipos;
  bool Mostrar(const bv::ui::Prompt& p) override
  {
    textos << p.Texto;
    tipos << p.Tipo;
    // Every prompt is answered at once with false, so a test never waits for an operator.
    return false;
  }
  // Exception texts go into the same list as the prompts, so a test that compares textos with a
  // single message also proves that no exception was shown beside it.
  void MostrarExcecao(const QString& m) override { textos << m; }
};

// A program folder with its arquivo.ini, the main data module, a presenter and a loading indicator that
// record what they are asked.
class Conexao : public ::testing::Test {
protected:
  // Puts the process-wide state (program path, presenter, loading indicator, installation
  // settings, hooks) into a known shape before the test body. TearDown has to undo each of these,
  // because the next test runs in the same process.
  void SetUp() override
  {
    framebanco::Esquema();
    // Counts the tests of this process, giving conexao1, conexao2 and so on. A test that writes no
    // arquivo.ini therefore can't pick up the one an earlier test left behind.
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/conexao%1/").arg(++n);
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + "TaliscopePDV");
    // Both setters hand back the object they replace; it is kept so that TearDown can put it back.
    antigoP = bv::ui::SetPresenter(presenter);
    antigoI = bv::app::SetIndicadorCarregando(indicador);
    // The password expected on the main connection when arquivo.ini gives none.
    bv::app::ConfigInstalacao().SenhaBancoPadrao = "senha-da-instalacao";
    // Hooks are global callables. They are emptied here so that a test starts without those of
    // another one, and again in TearDown because the tests' lambdas hold references to locals that
    // are gone by then.
    bv::EsvaziaGanchos();
  }
  void TearDown() override
  {
    // The working connection's module is a global that outlives ConectarBanco, so the fixture
    // frees it. This happens while the member dm is still alive, and deleting a null pointer does
    // nothing if no module was created.
    delete DMConexao;
    bv::EsvaziaGanchos();
    // This flag is static and would otherwise carry over from a test whose connection failed into
    // the next test.
    TFuncoesUteis::SetBancoIndisponivel(false);
    bv::app::ConfigInstalacao() = {};
    bv::ui::SetPresenter(antigoP);
    bv::app::SetIndicadorCarregando(antigoI);
    bv::app::SetArquivoPrograma(QString());
  }
  // Each call replaces the whole file, since WriteOnly truncates it. The file is closed when f
  // goes out of scope, so the text is on disk before the test calls ConectarBanco. A failed ASSERT
  // here leaves only this helper: the test is marked as failed but its body goes on.
  void Ini(const QString& texto)
  {
    QFile f(pasta + "arquivo.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
  }
  // arquivo.ini pointing at the test server, with what more is given.
  void IniDoServidor(const QString& extra = {})
  {
    const auto& pg = bvtest::PgSchema();
    // The four texts are filled in by one call and the port by a second one. What is passed in
    // extra follows the porta line, so it must open its own section unless its keys belong to
    // [dadosbanco].
    Ini(QStringLiteral("[bd]\nhost=%1\nnome=%2\n[dadosbanco]\nlogin=%3\nsenha=%4\nporta=%5\n")
            .arg(pg.host, pg.database, pg.user, pg.password)
            .arg(pg.port) +
        extra);
  }
  // A log that can't be opened reads as empty text, which would satisfy any check that something
  // is absent. The tests therefore pair each check that a password is missing with one for text
  // that must be there.
  QString LogErros()
  {
    QFile f(TFuncoesUteis::ArquivoLog());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QString pasta;
  // Shared with the global slot that SetUp fills, so the tests can read here what the program's
  // code asked for.
  std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
  std::shared_ptr<bvtest::IndicadorTeste> indicador = std::make_shared<bvtest::IndicadorTeste>();
  std::shared_ptr<bv::ui::Presenter> antigoP;
  std::shared_ptr<bv::app::IndicadorCarregando> antigoI;
  // Built before SetUp and destroyed after TearDown, so the main connection exists for as long as
  // the working connection's module does.
  TDM1 dm;
};

const QString kFalha = QStringLiteral("Não foi possível estabelecer conexão com o Banco de dados!");

// Nothing is written to the folder, so each value checked below comes from the program's defaults.
// They can be read although the connection fails, because ConectarBanco fills them in before it
// tries to connect.
TEST_F(Conexao, MissingArquivoIniUsesTheDefaults)
{
  EXPECT_FALSE(ConectarBanco()); // nothing listens on the default port here
  EXPECT_EQ(dm.ZConnection1.Server(), "127.0.0.1");
  EXPECT_EQ(dm.ZConnection1.Database(), "taliscope");
  EXPECT_EQ(dm.ZConnection1.Username(), "postgres");
  EXPECT_EQ(dm.ZConnection1.Port(), 5432);
  EXPECT_EQ(dm.ZConnection1.Password(), "senha-da-instalacao");
  // The operator reads the start-up's message; the driver's text is in the error log.
  EXPECT_EQ(presenter->textos, QStringList{kFalha});
  const QString log = LogErros();
  EXPECT_TRUE(log.contains("Modulo      : ConexaoBanco")) << log.toStdString();
  EXPECT_TRUE(log.contains("Função      : ConectarBanco"));
  // The port appears in the driver's own text, which shows that the cause reached the log and not
  // just the general message.
  EXPECT_TRUE(log.contains("5432")) << log.toStdString();
  EXPECT_FALSE(log.contains("senha-da-instalacao"));
  // The last entry matters on this path: the indicator is closed after a failure too, and would
  // otherwise stay on the screen.
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "Conectando ao banco de dados...", "fecha"}));
}

// The till check runs after the start-up and needs the same database. After a failed start it must
// give up without a second attempt, which would make the operator wait again and read the same
// message twice.
TEST_F(Conexao, AFailedConnectionIsNotTriedAgainByTheTillCheck)
{
  // Atomic, so that the count stays right even if the monitor is called from another thread.
  std::atomic<int> tentativas{0};
  bv::db::Connection::SetMonitor([&](const QString& texto, bv::db::TTraceFlag f) {
    // Both the flag and the text are tested, so other connection events carrying the same flag are
    // not counted as attempts.
    if (f == bv::db::tfConnect && texto.startsWith("Connect:")) ++tentativas;
  });
  // Port 1 is expected to have no listener, so the attempt fails. The till number is given so that
  // a missing one is not the reason for the till check's answer.
  Ini(QStringLiteral("[bd]\nhost=127.0.0.1\n[dadosbanco]\nporta=1\n[nfce]\ncodcaixa=5\n"));
  EXPECT_FALSE(ConectarBanco());
  EXPECT_EQ(tentativas, 1);
  EXPECT_FALSE(bv::app::VerificaCaixa());
  // Still 1: VerificaCaixa answered false without touching the server.
  EXPECT_EQ(tentativas, 1);
  // The monitor is global and its lambda refers to the local counter, so it is removed before the
  // counter goes out of scope.
  bv::db::Connection::SetMonitor(nullptr);
  EXPECT_EQ(presenter->textos, QStringList{kFalha});
  // The till check refuses, but it does not ask the program to close.
  EXPECT_FALSE(bv::app::EncerramentoSolicitado());
}

// The host is replaced by localhost only if OFFLINE and OPERAOFFLINE are both exactly SIM. The
// comparison is case-sensitive: SIM with sim keeps servidor.loja, and so do a missing key and an
// empty section. Each case also carries a port that is not a number, to show that its message
// comes first and the remaining values are still read.
TEST_F(Conexao, OfflineKeysAndPortsThatAreNotNumbers)
{
  const struct {
    const char* pdvoffline;
    const char* servidor;
  } casos[] = {
      {"OFFLINE=SIM\nOPERAOFFLINE=SIM\n", "localhost"},
      {"OFFLINE=SIM\n", "servidor.loja"},
      {"OFFLINE=sim\nOPERAOFFLINE=sim\n", "servidor.loja"},
      {"OFFLINE=SIM\nOPERAOFFLINE=NAO\n", "servidor.loja"},
      {"OFFLINE=SIM\nOPERAOFFLINE=sim\n", "servidor.loja"},
      {"OFFLINE=sim\nOPERAOFFLINE=SIM\n", "servidor.loja"},
      {"", "servidor.loja"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pdvoffline);
    // The [PDVOFFLINE] header comes last, so the keys of each case fall into that section.
    Ini(QStringLiteral("[bd]\nhost=servidor.loja\nnome=loja\n[dadosbanco]\nlogin=caixa\nsenha=s3\nporta=abc\n[PDVOFFLINE]\n") +
        c.pdvoffline);
    // The presenter serves all the cases, so its lists are emptied for each; otherwise the second
    // case would find four texts instead of two.
    presenter->textos.clear();
    presenter->tipos.clear();
    EXPECT_FALSE(ConectarBanco());
    EXPECT_EQ(dm.ZConnection1.Server(), c.servidor);
    EXPECT_EQ(dm.ZConnection1.Database(), "loja");
    EXPECT_EQ(dm.ZConnection1.Username(), "caixa");
    EXPECT_EQ(dm.ZConnection1.Password(), "s3");
    // The order counts: the port is converted while the file is read, so its message precedes that
    // of the failed connection.
    EXPECT_EQ(presenter->textos, QStringList({"'abc' não é um valor inteiro válido", kFalha}));
    EXPECT_EQ(presenter->tipos, QList<bv::TTipoAlerta>({bv::TAPressioneESC, bv::TAPressioneESC}));
  }
  EXPECT_FALSE(dm.ZConnection1.Connected());
}

// Three starts against a server that asks for a password: a wrong password, a missing database,
// and a login that works but finds no tables. The operator reads the same message in the first
// two, while the log tells them apart.
TEST_F(Conexao, RefusedPasswordAndMissingDatabaseShowTheStartUpMessage)
{
  // Runs for the whole test, on a port of its own that goes into each arquivo.ini below.
  framebanco::ServidorComSenha servidor;
  const QString errada = "senha-errada-123";
  Ini(QStringLiteral(
          "[bd]\nhost=127.0.0.1\nnome=postgres\n[dadosbanco]\nlogin=postgres\nsenha=%1\nporta=%2\n")
          .arg(errada)
          .arg(servidor.porta));
  EXPECT_FALSE(ConectarBanco());
  EXPECT_EQ(presenter->textos, QStringList{kFalha});
  // The driver's text names the reason, and the next check makes sure that the password that was
  // tried is not written along with it.
  EXPECT_TRUE(LogErros().contains("password")) << LogErros().toStdString();
  EXPECT_FALSE(LogErros().contains(errada));
  EXPECT_EQ(indicador->chamadas.last(), "fecha");

  // The right password connects; a database that does not exist fails like a refused password.
  Ini(QStringLiteral("[bd]\nhost=127.0.0.1\nnome=naoexiste\n[dadosbanco]\nsenha=%1\nporta=%2\n")
          .arg(framebanco::ServidorComSenha::kSenha)
          .arg(servidor.porta));
  // Only the presenter is emptied. The log keeps the first failure, so the check below looks for
  // the database name, which the first attempt can't have written.
  presenter->textos.clear();
  EXPECT_FALSE(ConectarBanco());
  EXPECT_EQ(presenter->textos, QStringList{kFalha});
  EXPECT_TRUE(LogErros().contains("naoexiste"));
  EXPECT_FALSE(LogErros().contains(framebanco::ServidorComSenha::kSenha));

  // With the right password and a database that exists, the working connection logs in with the main
  // one's password too (the tables the start reads are missing on that server, so the start still fails).
  Ini(QStringLiteral("[bd]\nhost=127.0.0.1\nnome=postgres\n[dadosbanco]\nsenha=%1\nporta=%2\n")
          .arg(framebanco::ServidorComSenha::kSenha)
          .arg(servidor.porta));
  // False does not mean that nothing is connected here: both connections are open, as the checks
  // below show, and it is the later reading of rows that fails.
  EXPECT_FALSE(ConectarBanco());
  ASSERT_NE(DMConexao, nullptr);
  EXPECT_TRUE(dm.ZConnection1.Connected());
  EXPECT_TRUE(DMConexao->DBPostgres.Connected());
}

// The full successful start: both connections open, each row set read once, no sale and no
// employee current. It then goes through the steps that come after the login and the helper
// routines that read the settings.
TEST_F(Conexao, ConnectsBothConnectionsAndLoadsTheRows)
{
  TDMOperador operador;
  int listas = 0;
  QStringList emails;
  // Set before the start, so that a call made too early would be counted.
  bv::ganchos::AtualizaListaProdutos = [&] { ++listas; };
  // Joins both arguments into one text, so a single comparison checks them together: 12 and the
  // path give "12 /tmp/fechamento.pdf".
  bv::ganchos::EnviarFechamentoEmail = [&](int codmovimento, const QString& anexo) {
    emails << QString::number(codmovimento) + ' ' + anexo;
  };
  IniDoServidor();
  // A sale on file: the till still starts with none current. Employees on file: none is logged in yet.
  Executa(*bvtest::OpenConnection(bvtest::PgSchema()),
          "insert into funcionario (codfuncionario, usuario, senha, nome) select g, 'caixa' || g, 'x', 'Caixa ' || g "
          "from generate_series(1, 5) g on conflict do nothing; "
          "insert into modeloserie (codmodeloserie, modelo, serie) values (1, '65', '1') on conflict do nothing; "
          "insert into caixa (codcaixa, codmodeloserie, numerocaixa) values (1, 1, '001') on conflict do nothing; "
          "insert into venda (codvenda, codmodeloserie, codcaixa, dataemisao) select g, 1, 1, current_date "
          "from unnest(array[-1, 1, 2, 3]) g on conflict do nothing");
  QStringList comandos;
  bool conectou = false;
  // The statements sent while the lambda runs are collected in comandos. The lambda returns
  // nothing, so the result of ConectarBanco is carried out through conectou.
  bvtest::IdasAoBanco([&] { conectou = ConectarBanco(); }, &comandos);
  ASSERT_TRUE(conectou) << presenter->textos.join('\n').toStdString();
  EXPECT_TRUE(presenter->textos.isEmpty());
  // Each row set is read once per start: the settings and the emitter of the working connection, the
  // emitter of the main one.
  for (const char* trecho : {"from configuracao c1, configuracao2 c2", "inner join vcrtemitente", "as regimetrib"})
    EXPECT_EQ(std::count_if(comandos.cbegin(), comandos.cend(),
                            [&](const QString& c) { return c.contains(QLatin1String(trecho)); }),
              1)
        << trecho;
  // From here on the working connection is compared with the main one, property by property,
  // because it must point at the same server and database.
  EXPECT_TRUE(dm.ZConnection1.Connected());
  ASSERT_NE(DMConexao, nullptr);
  const bv::db::Connection& cx = DMConexao->DBPostgres;
  EXPECT_TRUE(cx.Connected());
  EXPECT_EQ(cx.Server(), dm.ZConnection1.Server());
  EXPECT_EQ(cx.Port(), dm.ZConnection1.Port());
  EXPECT_EQ(cx.Database(), dm.ZConnection1.Database());
  EXPECT_EQ(cx.Username(), dm.ZConnection1.Username());
  // The working connection names itself to the server.
  EXPECT_EQ(bvtest::Texto(DMConexao->DBPostgres, QStringLiteral("select current_setting('application_name')")),
            "TaliscopeRetaguarda");
  for (bv::db::Query* q : {&dm.TabConfiguracao, &dm.TabConfiguracao2, &dm.TabEmitente, &DMConexao->QConfiguracao,
                           &DMConexao->TabEmitente, &DMConexao->QFuncionarioLogado})
    EXPECT_TRUE(q->Active()) << q->SQLText().left(60).toStdString();
  // Five employees are on file, so an empty result means that the row set was opened for none of
  // them, not that the table was empty.
  EXPECT_TRUE(DMConexao->QFuncionarioLogado.IsEmpty());
  EXPECT_EQ(DMConexao->QConfiguracao.RecordCount(), 1);
  EXPECT_TRUE(dm.TabVenda.Active());
  // With sales -1, 1, 2 and 3 on file, an empty result shows that the key used at the start
  // matches none of them.
  EXPECT_TRUE(dm.TabVenda.IsEmpty());
  EXPECT_TRUE(dm.TabCores.Active());
  // Only the product list waits for the login.
  EXPECT_EQ(listas, 0);
  // The count goes from 0 to 1 here, so the product list is refreshed by this call and not by
  // ConectarBanco.
  AbreDadosTelaVenda();
  EXPECT_EQ(listas, 1);
  // Checked with ASSERT because the next line calls it.
  ASSERT_TRUE(operador.EnviarEmail);
  operador.EnviarEmail(12, QStringLiteral("/tmp/fechamento.pdf"));
  EXPECT_EQ(emails, QStringList{"12 /tmp/fechamento.pdf"});
  // Still the three entries of the start: AbreDadosTelaVenda does not show the indicator again.
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "Conectando ao banco de dados...", "fecha"}));

  // The helper routines read the shop settings through the working connection.
  Executa(*bvtest::OpenConnection(bvtest::PgSchema()), "update configuracao set saircomesc = true; update configuracao2 set "
          "pdv_tempoexibicaoalerta_autoatendimento = 7");
  // The update went through another connection, and the working connection's settings were read
  // before it. Without reopening them the helpers would still answer with the old values.
  ReabreConfiguracao();
  EXPECT_TRUE(TFuncoesUteis::SairComEsc());
  EXPECT_EQ(TFuncoesUteis::TempoExibicaoAlertaAutoAtendimento(), 7);
  // These rows were committed to the schema that the other tests share, so the settings are set
  // back and the added sales and employees removed.
  Executa(*bvtest::OpenConnection(bvtest::PgSchema()), "update configuracao set saircomesc = false; update configuracao2 set "
          "pdv_tempoexibicaoalerta_autoatendimento = 0; delete from venda where codvenda between -1 and 3; "
          "delete from funcionario where codfuncionario between 1 and 5");
}

// A database user other than the working connection's own "postgres": it logs in as the main one does.
TEST_F(Conexao, TheWorkingConnectionLogsInAsTheMainOnesUser)
{
  // Roles belong to the whole server and not to a schema, so the process number keeps two runs at
  // the same time from using the same name.
  const QString usuario = QStringLiteral("bv_caixa_%1").arg(QCoreApplication::applicationPid());
  // A superuser can read the program's tables without any grants. The drop removes a role left by
  // an earlier run that had the same process number.
  Executa(*bvtest::OpenConnection(bvtest::PgSchema()),
          QStringLiteral("drop role if exists %1; create role %1 login superuser").arg(usuario));
  // Removes the role even when an ASSERT leaves the test early. It runs at the end of the body,
  // before TearDown, so the working connection's module is still there to be disconnected.
  struct Apaga {
    QString usuario;
    TDM1& dm;
    ~Apaga()
    {
      // The module is missing if the start failed before creating it. Both sessions of the role
      // are closed before the role is dropped.
      if (DMConexao) DMConexao->DBPostgres.Disconnect();
      dm.ZConnection1.Disconnect();
      bvtest::Executa(*bvtest::OpenConnection(bvtest::PgSchema()), QStringLiteral("drop role if exists %1").arg(usuario));
    }
  } apaga{usuario, dm};
  const auto& pg = bvtest::PgSchema();
  // The role was created without a password, so this login works only on a test server that does
  // not ask for one.
  Ini(QStringLiteral("[bd]\nhost=%1\nnome=%2\n[dadosbanco]\nlogin=%3\nsenha=x\nporta=%4\n")
          .arg(pg.host, pg.database, usuario)
          .arg(pg.port));
  ASSERT_TRUE(ConectarBanco()) << presenter->textos.join('\n').toStdString();
  ASSERT_NE(DMConexao, nullptr);
  // The server is asked, because the Username property would only show what was configured and not
  // who is logged in.
  EXPECT_EQ(bvtest::Texto(DMConexao->DBPostgres, QStringLiteral("select current_user")), usuario);
}

// The working connection's rows have the columns the screens and the helper routines read, in order, with
// the text sizes they declare (the logged employee's password is never selected).
TEST_F(Conexao, WorkingConnectionRowsHaveTheirColumnsInOrderWithTheirSizes)
{
  IniDoServidor();
  ASSERT_TRUE(ConectarBanco()) << presenter->textos.join('\n').toStdString();
  ASSERT_NE(DMConexao, nullptr);
  // Column names are given as one text in the expected order. The sizes cover only the columns
  // named in the third member; an empty list there checks names and order alone.
  const struct {
    bv::db::Query& q;
    const char* colunas;
    std::vector<std::pair<const char*, int>> tamanhos;
  } casos[] = {
      {DMConexao->TabEmitente,
       "codemitente codcidade razaosocial nomefantasia responsavel cep logradouro numero complemento bairro "
       "telefone fax celular cnpjcpf inscricaoestadualrg inscricaomunicipal email site cnaeprimario "
       "cnaesecundario nomeregime nomecidade uf codigomunicipio codregime cpfresponsavel cei codpais "
       "nomepais iest farmacia crt industria atividadepreponderante whatsapp",
       {{"razaosocial", 60}, {"cnpjcpf", 18}}},
      {DMConexao->QFuncionarioLogado,
       "codfuncionario codcidade nomefuncionario cpf rg logradouro numero bairro cep telefone01 telefone02 "
       "email datanascimento usuario administrador restauranteimprimirfechamentoembranco alertacorrecaort",
       {}},
      {DMConexao->QConfiguracao,
       "supervisor retaguardasupervisor pdvsenhafecharoperador retaguardasenhafecharoperador "
       "zerarsuprimentoaofecharoperador retaguardazerarsuprimentoaofecharoperador "
       "pdvgravasupsangrialivrocaixa retaguardagravasupsangrialivrocaixa pdvcodplanocontasangria "
       "retaguardacodplanocontasangria pdvcodplanocontasuprimento retaguardacodplanocontasuprimento "
       "pdvusarsaldolivrocaixasangria retaguardausarsaldolivrocaixasangria suprimentosangriacomsenha "
       "retaguardasuprimentosangriacomsenha senhaverificarsaldooperador "
       "retaguardasenhaverificarsaldooperador retiradadecaixaobrigatorio "
       "retaguardaretiradadecaixaobrigatorio valormaximocaixa retaguardavalormaximocaixa "
       "suprimentosangria2vias retaguardasuprimentosangria2vias pdvcontasareceber restcodplanocontasangria "
       "restcodplanocontasuprimento restgravasupsangrialivrocaixa operadorrestaurante "
       "restsuprimentosangria2vias pdvlogorelatorio linhacupomtroca01 linhacupomtroca02 linhacupomtroca03 "
       "naoimprimipromissoriapdv pdvexibirlimiteclientepromissoria pdvexibirsaldodevedorpromissoria "
       "pdvpromissoriaprazomod02 guiacontroleentrega pdvperguntaimprimircupom pdvperguntaimprimirdiretononao "
       "pdvgerencialtrocosolidario pdvtouch pdvusacartaosenhaadm retaguardausacartaosenhaadm "
       "pdvprefixocartao retaguardalogorelatorio pdvvisualizarimpressoes retaguardavisualizarimpressoes "
       "saircomesc pdvdatanascimentoclienteobrigatoria pdvtelefoneclienteobrigatorio pdvexibecodfichacliente "
       "pdvdestacarclientebloqueadoaopesquisar pdvnaoexibirclientebloqueado utilizarbaixaestoquerestaurante "
       "restaurante utilizabaixaautomaticacomposicao prodbaixardireto estoquenegativo alertaquantidademaxima "
       "restlogorelatorio reduziricmsbasepiscofins pdvexibirdescontoacrescimoitem pdvimprimiemumalinha "
       "rel_danfcasasdecimais rest_supsang_motivo_obrigatorio rest_supsang_informa_planoconta "
       "restvalorsangriazerado caminhocopiaxmlnfce senhaadmalterarcadastrobairro "
       "visualizarimpressaorestaurante restconferirfechamentobrigatorio rest_supsang_informa_cliente "
       "rest_quitar_todas_contas_a_receber_no_suprimento modelocatraca caminhoarquivocatraca "
       "criarcontasareceberaoinformarclientesangria pdvfechamentoascegas conferenciapdv pdvautoatendimento "
       "pdvjustificativacancelamentoautoatendimento pdvpesquisaclientediretonotelefone "
       "senhaadm_abriroperador senhaadm_suprimento senhaadm_verificarsaldo senhaadm_fecharoperador "
       "senhaadm_sangria senhaadm_reimprimirfechamento delivery_usar_restaurante "
       "produtosmovimentadosnofechamento perguntarimprimircomprovantetef perguntarcupomdetroca "
       "pdvpesquisaclientediretononome bloqueaverificarsaldooperador salvarapenaschaveacessoxml "
       "salvarelatoriovendaspornfemovimentacao perguntarparaatualizar pdvimprimirguiaentrega "
       "spc_f111_num_proc spc_f111_ind_proc naoexibir_usuario_inativo naoexibir_vendedor_inativo "
       "pdv_naoxibir_saldo_caixa_sangria pdvreceberduasvias pdvreabrirparcelas "
       "pdvsaldorestantereciboquitacao pdv_exibeitens_reciboquitacao pdv_motivocancelamentoitemobrigatorio "
       "gerarrelatorioprodutoscanceladosfechamento pdv_valorficoaberturacaixa ativaregrasreforma "
       "rest_plano_de_contas_obrigatorio pdv_tempoexibicaoalerta_autoatendimento "
       "pdv_cadastrocliente_campos_facultativo corpdv naoimprimirfechamentooperador informadataficha "
       "restcancelarmesacomsenha naoinformarmotivocancelamentomesa motivocancelamentoobrigatorio "
       "restsenhainseriracrescimo restsenhainserirdesconto codformapagamentoutilizadescontoproduto "
       "rest_solicita_nome_pagante rest_senhaadmzerarcomissao rest_informarmotivozerarcomissao "
       "rest_informarmotivodescontoacrescimo tocarsomsequenciamentonovoproducaopedido logoetiquetamod7oferta",
       {{"linhacupomtroca01", 40}, {"linhacupomtroca02", 40}, {"linhacupomtroca03", 40}, {"pdvprefixocartao", 30},
        {"modelocatraca", 100}, {"caminhoarquivocatraca", 200},
        {"pdvjustificativacancelamentoautoatendimento", 60}, {"corpdv", 10}, {"logoetiquetamod7oferta", 2000}}},
  };
  for (const auto& c : casos) {
    QStringList nomes;
    for (int i = 0; i < c.q.FieldCount(); ++i) nomes << c.q.Fields(i).FieldName().toLower();
    // Comparing whole lists catches a missing, an added and a moved column alike. The texts are
    // split at single spaces, so each literal but the last must end in exactly one space, or two
    // names would run together.
    EXPECT_EQ(nomes, QString::fromLatin1(c.colunas).split(u' '));
    for (const auto& [nome, tamanho] : c.tamanhos)
      EXPECT_EQ(c.q.FieldByName(QString::fromLatin1(nome)).Size(), tamanho) << nome;
  }

  // The settings' kinds: Boolean but for the integer, float, picture and text columns.
  const auto tipo = [](bv::db::TFieldType t) -> char {
    switch (t) {
    case bv::db::ftBoolean: return 'b';
    case bv::db::ftSmallint:
    case bv::db::ftInteger:
    case bv::db::ftLargeint: return 'i';
    case bv::db::ftFloat:
    case bv::db::ftCurrency:
    case bv::db::ftBCD:
    case bv::db::ftFMTBcd: return 'f';
    case bv::db::ftBlob:
    case bv::db::ftBytes:
    case bv::db::ftVarBytes: return 'x';
    case bv::db::ftString:
    case bv::db::ftWideString:
    case bv::db::ftFixedChar:
    case bv::db::ftMemo:
    case bv::db::ftWideMemo: return 't';
    default: return '?';
    }
  };
  // The four lists name the exceptions. A column of the settings that stands in none of them is
  // expected to be Boolean, so a new column of another kind must be added to one of these lists.
  const QStringList inteiros = QString::fromLatin1(
      "pdvcodplanocontasangria retaguardacodplanocontasangria pdvcodplanocontasuprimento "
      "retaguardacodplanocontasuprimento restcodplanocontasangria restcodplanocontasuprimento rel_danfcasasdecimais "
      "spc_f111_ind_proc pdv_tempoexibicaoalerta_autoatendimento codformapagamentoutilizadescontoproduto").split(u' ');
  const QStringList reais =
      QString::fromLatin1("valormaximocaixa retaguardavalormaximocaixa pdv_valorficoaberturacaixa").split(u' ');
  const QStringList figuras =
      QString::fromLatin1("pdvlogorelatorio retaguardalogorelatorio restlogorelatorio").split(u' ');
  const QStringList textos = QString::fromLatin1(
      "linhacupomtroca01 linhacupomtroca02 linhacupomtroca03 pdvprefixocartao caminhocopiaxmlnfce modelocatraca "
      "caminhoarquivocatraca pdvjustificativacancelamentoautoatendimento spc_f111_num_proc corpdv "
      "logoetiquetamod7oferta").split(u' ');
  bv::db::Query& cfg = DMConexao->QConfiguracao;
  for (int i = 0; i < cfg.FieldCount(); ++i) {
    const QString nome = cfg.Fields(i).FieldName().toLower();
    // The first list that holds the name decides. For example spc_f111_ind_proc gives 'i',
    // spc_f111_num_proc gives 't', and saircomesc, which is in no list, gives 'b'.
    const char esperado = inteiros.contains(nome) ? 'i'
                          : reais.contains(nome)  ? 'f'
                          : figuras.contains(nome) ? 'x'
                          : textos.contains(nome)  ? 't'
                                                   : 'b';
    EXPECT_EQ(tipo(cfg.Fields(i).DataType()), esperado) << nome.toStdString();
  }
}

// The small statements of the working connection, each as written, with its cached-updates setting, and
// each running on the program's schema (inside a transaction that is undone).
TEST_F(Conexao, TheWorkingConnectionsStatementsAsWrittenRunOnTheSchema)
{
  IniDoServidor();
  ASSERT_TRUE(ConectarBanco()) << presenter->textos.join('\n').toStdString();
  TDMConexao& cx = *DMConexao;
  const struct {
    bv::db::Query& q;
    const char* sql;
    // Whether the query is expected to hold its changes back as cached updates.
    bool cache;
  } casos[] = {
      {cx.QAtivaRegras, "select codconfiguracao,ativourtautomatico,ativaregrasreforma from configuracao2", true},
      {cx.QConfiguracaoFormulario,
       "SELECT codconfiguracaoformulario, codfuncionario, formulario, codigoultimaordenacao FROM "
       "configuracaoformulario where codfuncionario =:codfuncionario and formulario =:formulario",
       true},
      {cx.QListasFormulario,
       "SELECT configuracaoformulariolistas, codconfiguracaoformulario, nomelista, lista, tamanhofonte, ordenacao, "
       "negrito FROM configuracaoformulariolistas where codconfiguracaoformulario =:codconfiguracaoformulario and "
       "nomelista =:nomelista",
       true},
      {cx.QCamposOrdenacao,
       "SELECT codordenacaocampo, codordenacao, campo, caption, decrescente, posicao FROM ordenacaocampo where "
       "codordenacao =:codordenacao order by posicao",
       false},
      {cx.QInsereHistoricoRegistro,
       "INSERT INTO historicoregistro( codfuncionario, datahora, modulo, tabelabanco, codregistro, "
       "sequenciaregistro, informacoes, tipoalteracao) VALUES (:codfuncionario, :datahora, :modulo, :tabelabanco, "
       ":codregistro, :sequenciaregistro, :informacoes, :tipoalteracao);",
       false},
      {cx.TabConfiguracaoBackup,
       "select codconfiguracao, horabackup, emailusuariobackup, usuariobackup, senhabackup, portabackup, "
       "hostbackup, emaildestinatariobackup, enviacopiasegurancaporemail, copiasegurancaautomatica, "
       "naoefetuarcopia from configuracao",
       true},
      {cx.QCopiaSeguranca,
       "insert into copiadeseguranca (CODUSUARIOLOGADO, MODULO) values (:CODUSUARIOLOGADO, :MODULO);", true},
      {cx.QDadosPAF, "SELECT VERSAO FROM DADOSPAF", false},
      {cx.QModeloCatraca, "UPDATE CONFIGURACAO2 SET modelocatraca=:modelo", false},
      {cx.QCaminhoCatraca, "update configuracao2 set caminhoarquivocatraca=:caminho", false},
      {cx.QContador, "SELECT * FROM CONTADOR C INNER JOIN CIDADE CI ON C.CODCIDADE=CI.CODCIDADE", true},
  };
  // The inserts and updates below would change the settings that other tests read, so they all run
  // in one transaction that is rolled back at the end.
  cx.DBPostgres.StartTransaction();
  // The history row names employee 1, who must be on file.
  cx.DBPostgres.ExecSQL(QStringLiteral("insert into funcionario (codfuncionario, nome) values (1, 'Ana') "
                                       "on conflict (codfuncionario) do nothing"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    // Runs of white space are reduced to one space before comparing, so line breaks in the
    // statement don't matter, but letter case and the spacing around "=:" do.
    EXPECT_EQ(c.q.SQLText().simplified(), QString::fromLatin1(c.sql));
    EXPECT_EQ(c.q.CachedUpdates(), c.cache);
    // A query may still be open from the start; it is closed before its parameters get new values.
    c.q.Close();
    // The value follows the parameter's declared type: 1 for an integer, 2 January 2026 for a date
    // and time, and "x" for the rest. This is why :codfuncionario becomes 1 and the history row
    // needs an employee 1.
    for (int i = 0; i < c.q.ParamCount(); ++i) {
      bv::db::Param& p = c.q.GetParams()[i];
      if (p.DataType() == bv::db::ftInteger)
        p.SetAsInteger(1);
      else if (p.DataType() == bv::db::ftDateTime)
        p.SetAsDateTime(bv::EncodeDate(2026, 1, 2));
      else
        p.SetAsString(QStringLiteral("x"));
    }
    // Statements that begin with select, in either letter case, are opened and the others
    // executed. The cast drops the result of ExecSQL so that both branches of the conditional are
    // void.
    EXPECT_NO_THROW(QString::fromLatin1(c.sql).startsWith(u"select", Qt::CaseInsensitive) ? c.q.Open()
                                                                                         : void(c.q.ExecSQL()));
    c.q.Close();
  }
  // Finds the history row by the values set in the loop: "x", 2 January 2026 and 1. It has to ask
  // on the same connection, because no other one can see a row that is not committed.
  EXPECT_EQ(bvtest::Scalar(cx.DBPostgres, "select count(*) from historicoregistro where modulo = 'x' and "
                                          "datahora = '2026-01-02' and codregistro = 1"),
            1);
  cx.DBPostgres.Rollback();
  // A statement that failed would have gone through the connection's error event and left a text
  // here.
  EXPECT_TRUE(presenter->textos.isEmpty()) << presenter->textos.join('\n').toStdString();
}

// The working connection's emitter comes with its city and its regime: an emitter whose city or regime is
// not on file is left out (inside a transaction that is undone).
TEST_F(Conexao, TheEmitterIsReadOnlyWithItsCityAndItsRegime)
{
  IniDoServidor();
  ASSERT_TRUE(ConectarBanco()) << presenter->textos.join('\n').toStdString();
  bv::db::Connection& cx = DMConexao->DBPostgres;
  // The rows below are visible to TabEmitente because it reads on this same connection, and the
  // rollback removes them again.
  cx.StartTransaction();
  cx.ExecSQL(QStringLiteral("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values "
                            "(9001, 'Curitiba', 'PR', 4106902)"));
  cx.ExecSQL(QStringLiteral("insert into regimetributario (codregime, nomeregime) values (9001, 'Regime Normal')"));
  const struct {
    int codemitente, codcidade, codregime;
  } emitentes[] = {
      {9101, 9001, 9001}, // both on file: read
      {9102, 9999, 9001}, // no such city
      {9103, 9001, 9999}, // no such regime
  };
  // The second and third rows point at a city or regime 9999 that is not on file. The schema
  // accepts them, so leaving them out is up to the query.
  for (const auto& e : emitentes)
    cx.ExecSQL(QStringLiteral("insert into emitente (codemitente, razaosocial, codcidade, codregime) values "
                              "(%1, 'Loja', %2, %3)")
                   .arg(e.codemitente)
                   .arg(e.codcidade)
                   .arg(e.codregime));
  bv::db::Query& q = DMConexao->TabEmitente;
  // The start has already opened this row set, so it must be opened again to see the new rows.
  q.Close();
  q.Open();
  QStringList lidos;
  for (q.First(); !q.Eof(); q.Next())
    lidos << q.FieldByName(QStringLiteral("codemitente")).AsString() + u' ' +
                 q.FieldByName(QStringLiteral("nomecidade")).AsString();
  q.Close();
  cx.Rollback();
  // Comparing the whole list works only if no other emitter with a city and a regime is on file,
  // so a test that commits one must delete it, as ApagaEmitente does further down.
  EXPECT_EQ(lidos, QStringList{QStringLiteral("9101 Curitiba")});
}

// First a normal login as employee 3, then two failures: a bad statement on the working
// connection, which is raised again, and a main connection that can't be opened, which AtivarDB
// keeps to itself.
TEST_F(Conexao, LoggedInEmployeeAndFailuresOfTheWorkingConnection)
{
  Executa(*bvtest::OpenConnection(bvtest::PgSchema()), "delete from funcionario; insert into funcionario (codfuncionario, usuario, senha, nome, telefone) "
          "values (3, 'ana', 'segredo', 'Ana', '11 5555-0000'), (4, 'bia', 'outra', 'Bia', null)");
  IniDoServidor();
  ASSERT_TRUE(ConectarBanco());
  // An emitter put on file after the start: the login's AtivarDB reads it.
  Executa(*bvtest::OpenConnection(bvtest::PgSchema()),
          "insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values (9002, 'Londrina', 'PR', 4113700); "
          "insert into regimetributario (codregime, nomeregime) values (9002, 'Simples'); "
          "insert into emitente (codemitente, razaosocial, codcidade, codregime) values (9201, 'Loja Nova', 9002, 9002)");
  // The emitter was committed through another connection, so no rollback removes it. This does,
  // even when the ASSERT below ends the test early, and it deletes the emitter before the regime
  // and the city it refers to.
  struct ApagaEmitente {
    ~ApagaEmitente()
    {
      bvtest::Executa(*bvtest::OpenConnection(bvtest::PgSchema()),
                      "delete from emitente where codemitente = 9201; delete from regimetributario where codregime = "
                      "9002; delete from cidade where codcidade = 9002");
    }
  } apagaEmitente;
  AtivarDB(3);
  auto& f = DMConexao->QFuncionarioLogado;
  // Two employees are on file, so a single row shows that the key 3 passed to AtivarDB selects the
  // employee.
  ASSERT_EQ(f.RecordCount(), 1);
  // The table's columns nome and telefone are read here as nomefuncionario and telefone01, the
  // names the row set gives them.
  EXPECT_EQ(f.FieldByName("nomefuncionario").AsString(), "Ana");
  EXPECT_EQ(f.FieldByName("telefone01").AsString(), "11 5555-0000");
  QStringList emitentes;
  // Starts at the current row without calling First, relying on AtivarDB having just opened the
  // row set.
  for (auto& e = DMConexao->TabEmitente; !e.Eof(); e.Next()) emitentes << e.FieldByName("razaosocial").AsString();
  EXPECT_TRUE(emitentes.contains("Loja Nova")) << emitentes.join(' ').toStdString();

  // A failing statement on the working connection: logged with a capture and the driver's text, shown
  // in Portuguese, and still raised.
  QStringList capturas;
  // False tells the caller that no picture was saved. The path is recorded all the same, which
  // lets the test count the requests.
  TFuncoesUteis::SetCapturaTela([&capturas](const QString& arquivo) {
    capturas << arquivo;
    return false;
  });
  DMConexao->QExecutaComando.SetSQL("select * from tabela_que_nao_existe");
  EXPECT_ANY_THROW(DMConexao->QExecutaComando.Open());
  EXPECT_EQ(capturas.size(), 1);
  const QString log = LogErros();
  EXPECT_TRUE(log.contains("Função      : Conexao Banco de Dados")) << log.toStdString();
  // The line break right after the text shows that this line holds the general message alone; the
  // driver's text stands elsewhere in the record.
  EXPECT_TRUE(log.contains("Erro        : Erro de Conexão com o Banco de Dados\r\n"));
  EXPECT_TRUE(log.contains("tabela_que_nao_existe"));
  EXPECT_EQ(presenter->textos, QStringList{"Erro de Conexão com o Banco de Dados"});
  EXPECT_EQ(presenter->tipos, QList<bv::TTipoAlerta>{bv::TAPressioneESC});

  // AtivarDB with a main connection that cannot connect: logged under "ConexaoBanco" and shown, without
  // a screen capture of its own (captures are saved now, so a record that asked for one would name it).
  TFuncoesUteis::SetCapturaTela([&capturas](const QString& arquivo) {
    capturas << arquivo;
    return true;
  });
  // All three lists still hold the results of the first failure, and the checks below are meant
  // for AtivarDB alone.
  capturas.clear();
  presenter->textos.clear();
  presenter->tipos.clear();
  // The main connection has to be closed first, so that AtivarDB must open it again, now on port
  // 1, where the attempt fails.
  dm.ZConnection1.Disconnect();
  dm.ZConnection1.SetPort(1);
  EXPECT_NO_THROW(AtivarDB(3));
  // The function is static and its lambda refers to the local list, so it is removed before the
  // test ends.
  TFuncoesUteis::SetCapturaTela(nullptr);
  // The record goes from its routine straight to its error: no "Foto" line between them.
  EXPECT_TRUE(LogErros().contains("Modulo      : ConexaoBanco\r\nFunção      : AtivarDB\r\nErro        : "))
      << LogErros().toStdString();
  // Other records may ask for a capture during this call. Only files named after the module
  // ConexaoBanco are ruled out.
  for (const QString& c : capturas)
    EXPECT_FALSE(QFileInfo(c).fileName().startsWith("ConexaoBanco_")) << c.toStdString();
  // The two loops below would pass on empty lists, so this check makes sure that something was
  // shown.
  EXPECT_FALSE(presenter->textos.isEmpty());
  for (const QString& t : presenter->textos)
    EXPECT_EQ(t, "Erro de Conexão com o Banco de Dados");
  for (const bv::TTipoAlerta t : presenter->tipos) EXPECT_EQ(t, bv::TAPressioneESC);
  // Every text contains the empty text, so with an empty password the check would always fail. A
  // control character not expected in the log is searched for instead.
  EXPECT_FALSE(LogErros().contains(bvtest::PgSchema().password.isEmpty() ? "\x01" : bvtest::PgSchema().password));
}

// The logged-in employee's row cannot be read at the start: AtivarDB tells it, and the start goes on.
TEST_F(Conexao, AFailingAtivarDBDoesNotFailTheStart)
{
  IniDoServidor();
  // The logged employee's row set selects alertacorrecaort, so renaming that column makes this one
  // query fail while the connections and the other row sets keep working.
  Executa(*bvtest::OpenConnection(bvtest::PgSchema()),
          "alter table funcionario rename column alertacorrecaort to alertacorrecaort_fora");
  // The other tests use the same table, so the column gets its name back however this test ends.
  struct Volta {
    ~Volta()
    {
      bvtest::Executa(*bvtest::OpenConnection(bvtest::PgSchema()),
                      "alter table funcionario rename column alertacorrecaort_fora to alertacorrecaort");
    }
  } volta;
  // Starts from an empty log, so the record found below must come from this start.
  QFile::remove(TFuncoesUteis::ArquivoLog());
  EXPECT_TRUE(ConectarBanco());
  EXPECT_TRUE(LogErros().contains("Modulo      : ConexaoBanco\r\nFunção      : AtivarDB\r\n")) << LogErros().toStdString();
  EXPECT_FALSE(presenter->textos.contains(kFalha));
  EXPECT_TRUE(presenter->textos.contains("Erro de Conexão com o Banco de Dados"));
  // Both row sets are open, which shows that the start did its remaining work after AtivarDB had
  // reported its error.
  EXPECT_TRUE(DMConexao->QConfiguracao.Active());
  EXPECT_TRUE(dm.TabVenda.Active());
}

// The rules are switched on only if the date is 1 January 2026 or later and both columns are still
// false; then both become true. ativourtautomatico remembers that the switch was made, so an
// administrator who turns the rules off again is not overruled.
TEST_F(Conexao, TaxReformRulesAreSwitchedOnOnceFrom2026)
{
  IniDoServidor();
  ASSERT_TRUE(ConectarBanco());
  const struct {
    bool ativou, ativa;
    TDate hoje;
    bool ativouDepois, ativaDepois;
  } casos[] = {
      {false, false, bv::EncodeDate(2026, 1, 1), true, true},
      {false, false, bv::EncodeDate(2025, 12, 31), false, false},
      {true, false, bv::EncodeDate(2026, 6, 1), true, false}, // switched off again by an administrator
      {false, true, bv::EncodeDate(2026, 6, 1), false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.ativou << c.ativa << " "
                                    << bv::DateToStr(double(c.hoje)).toStdString());
    Executa(*bvtest::OpenConnection(bvtest::PgSchema()),
            "update configuracao2 set ativourtautomatico = :ativou, ativaregrasreforma = :ativa",
            {{"ativou", c.ativou}, {"ativa", c.ativa}});
    // The date is a parameter, so the cases do not depend on the day the tests run.
    AtivaRegrasReformaAutomatico(c.hoje);
    bv::db::Query q(&dm.ZConnection1);
    q.SetSQL("select ativourtautomatico, ativaregrasreforma from configuracao2");
    q.Open();
    EXPECT_EQ(q.FieldByName("ativourtautomatico").AsBoolean(), c.ativouDepois);
    EXPECT_EQ(q.FieldByName("ativaregrasreforma").AsBoolean(), c.ativaDepois);
  }

  // AtivarDB makes the switch itself, and the settings it reads afterwards carry it.
  Executa(*bvtest::OpenConnection(bvtest::PgSchema()),
          "update configuracao2 set ativourtautomatico = false, ativaregrasreforma = false");
  // AtivarDB takes no date from the test, so the expected result is worked out from the computer's
  // clock.
  const bool desde2026 = bv::Date() >= bv::EncodeDate(2026, 1, 1);
  AtivarDB(0);
  EXPECT_TRUE(presenter->textos.isEmpty()) << presenter->textos.join('\n').toStdString();
  EXPECT_EQ(bvtest::Scalar(dm.ZConnection1, "select count(*) from configuracao2 where ativourtautomatico and "
                                            "ativaregrasreforma"),
            desde2026 ? 1 : 0);
  // Read from the working connection's row set without reopening it here: the switch must come
  // before AtivarDB reads the settings, or this would still hold the old value.
  EXPECT_EQ(DMConexao->QConfiguracao.FieldByName("ativaregrasreforma").AsBoolean(), desde2026);
  // Puts back the state that the other tests start from, since AtivarDB may have committed the
  // switch.
  Executa(*bvtest::OpenConnection(bvtest::PgSchema()), "update configuracao2 set ativourtautomatico = false, ativaregrasreforma = false");
}

// The company-list module: a login connection the till never opens, its two lists as written, and the
// working server's databases whose name holds "taliscope" in any letter case.
TEST_F(Conexao, TheCompanyListModuleAndTheServersTaliscopeDatabases)
{
  IniDoServidor();
  ASSERT_TRUE(ConectarBanco());
  // Mixed letter case, so that a search in one fixed case would miss it. Databases belong to the
  // whole server, so the process number keeps runs apart.
  const QString nome = QStringLiteral("bv_TaLiScOpE_%1").arg(QCoreApplication::applicationPid());
  // PostgreSQL folds names without quotes to lower case; the double quotes keep the letters as
  // written.
  Executa(*bvtest::OpenConnection(bvtest::PgSchema()), QStringLiteral("create database \"%1\"").arg(nome));
  // Declared before lista, so it is destroyed after it and the database is dropped when the module
  // is already gone.
  struct Apaga {
    QString nome;
    ~Apaga() { bvtest::Executa(*bvtest::OpenConnection(bvtest::PgSchema()), QStringLiteral("drop database if exists \"%1\"").arg(nome)); }
  } apaga{nome};
  TDMListaBancos lista;
  EXPECT_EQ(DMListaBancos, &lista);
  EXPECT_EQ(lista.DBLogin.ProviderName(), "postgreSQL");
  EXPECT_EQ(lista.DBLogin.Port(), 5432);
  EXPECT_EQ(lista.DBLogin.Username(), "postgres");
  EXPECT_FALSE(lista.DBLogin.Connected());
  // The working connection's own design, before AtivarDB points it at ZConnection1's target.
  TDMConexao outro;
  // A second module must not take over the global. TearDown deletes what DMConexao points at, and
  // outro is a local that must not be deleted.
  EXPECT_NE(DMConexao, &outro);
  EXPECT_EQ(outro.DBPostgres.ProviderName(), "postgreSQL");
  EXPECT_EQ(outro.DBPostgres.Port(), 5432);
  EXPECT_EQ(outro.DBPostgres.Username(), "postgres");
  EXPECT_FALSE(outro.DBPostgres.Connected());
  EXPECT_EQ(lista.QListaEmpresas.SQLText(),
            "select cast('' as varchar(100)) as empresa, cast('' as varchar(100)) as banco");
  EXPECT_EQ(lista.QEmitenteLogin.SQLText(), "SELECT e.codemitente, e.razaosocial FROM emitente e");
  lista.UniMetaData.Open();
  QStringList bancos;
  for (; !lista.UniMetaData.Eof(); lista.UniMetaData.Next()) bancos << lista.UniMetaData.Fields(0).AsString();
  // The server may hold other matching databases, so the new one is only looked for in the list,
  // and the loop below then checks every name returned.
  EXPECT_TRUE(bancos.contains(nome)) << bancos.join(' ').toStdString();
  for (const QString& b : bancos) EXPECT_TRUE(b.contains(u"taliscope", Qt::CaseInsensitive)) << b.toStdString();
  lista.UniMetaData.Close();
}

using BalancaTeste = bvtest::BalancaFalsa;

// Four set-ups: no integrated scale, one that becomes active, one that stays inactive and one that
// throws. ConfigurarBalanca answers with the state of the scale and not with whether the hook ran.
TEST_F(Conexao, ScaleSetUpOnlyForAnIntegratedScale)
{
  IniDoServidor();
  ASSERT_TRUE(ConectarBanco());
  // Shared with dm, so the test can change the scale's state after handing it over.
  auto balanca = std::make_shared<BalancaTeste>();
  dm.balancacaixa = balanca;
  int chamadas = 0;
  bv::ganchos::ConfiguraBalanca = [&] {
    ++chamadas;
    dm.balancacaixa->Ativar();
  };
  // Writes the setting through another connection and then reopens TabConfiguracao, without which
  // ConfigurarBalanca would still see the old value. The indicator's list is emptied after that,
  // so it holds only the calls of the next set-up.
  auto reabre = [&](bool integrada) {
    Executa(*bvtest::OpenConnection(bvtest::PgSchema()), "update configuracao set balancaintegrada = :integrada",
            {{"integrada", integrada}});
    dm.TabConfiguracao.Close();
    dm.TabConfiguracao.Open();
    indicador->chamadas.clear();
  };
  reabre(false);
  EXPECT_FALSE(ConfigurarBalanca());
  // Without an integrated scale neither the hook nor the indicator is used.
  EXPECT_EQ(chamadas, 0);
  EXPECT_TRUE(indicador->chamadas.isEmpty());

  reabre(true);
  EXPECT_TRUE(ConfigurarBalanca());
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "Configurando Balança...", "fecha"}));

  // A set-up that ends without the scale active: the answer is the scale's state.
  balanca->ativo = false;
  bv::ganchos::ConfiguraBalanca = [&] { ++chamadas; };
  indicador->chamadas.clear();
  EXPECT_FALSE(ConfigurarBalanca());
  EXPECT_EQ(chamadas, 2);
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "Configurando Balança...", "fecha"}));

  balanca->ativo = false;
  // The error must not leave ConfigurarBalanca: it answers false and still closes the indicator.
  bv::ganchos::ConfiguraBalanca = [] { throw bv::Exception("porta serial indisponível"); };
  indicador->chamadas.clear();
  EXPECT_FALSE(ConfigurarBalanca());
  EXPECT_EQ(indicador->chamadas.last(), "fecha");
  EXPECT_TRUE(presenter->textos.isEmpty()); // silent
  // The setting was committed to the shared schema, so it is switched off again for the other
  // tests.
  Executa(*bvtest::OpenConnection(bvtest::PgSchema()), "update configuracao set balancaintegrada = false");
}

} // namespace

} // namespace test_conexao
