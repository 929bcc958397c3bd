// The program's application object in this process: exceptions that escape an event handler end in the
// last-resort handler and the event loop goes on; the installation settings reach the schema update.
#include "app/uPrograma.h"
#include "frame/bvGanchos.h"
#include "frame/bvInstalacao.h"
#include "frame/bvPrograma.h"
#include "frame/dbDMConexao.h"
#include "frame/dbDMListasBancos.h"
#include "frame/uDM1.h"
#include "frame/uDMModulos.h"
#include "frame/uDMUteis.h"
#include "frame/uFuncoesUteis.h"
#include "frame/ui/uLogin.h"
#include "maintenance/uAtualizacao.h"
#include "pharmacy/uDMReceituario.h"
#include "platform/os/uDLL64.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "support/bvTestMain.h"
#include "tables/import/uDMPedido.h"
#include "tables/orderroute/uDMPDVPedido.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace test_aplicacao {

[[maybe_unused]] static const bool usaTAplicacao = bvtest::SetAppFactory(
    [](int& argc, char** argv) -> QCoreApplication* { return new TAplicacao(argc, argv); });

namespace {

using bvtest::PresenterTeste;

class JanelaQueFalha final : public QWidget {
protected:
  bool event(QEvent* e) override
  {
    if (e->type() == QEvent::User) throw bv::Exception(QStringLiteral("evento da janela falhou"));
    return QWidget::event(e);
  }
};

class Aplicacao : public ::testing::Test {
protected:
  void SetUp() override
  {
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/aplicacao%1/").arg(++n);
    ASSERT_TRUE(QDir().mkpath(pasta));
    bv::app::SetArquivoPrograma(pasta + "TaliscopePDV");
    presenter->padrao = true;
    antigo = bv::ui::SetPresenter(presenter);
  }
  void TearDown() override
  {
    bv::ui::SetPresenter(antigo);
    bv::app::SetArquivoPrograma(QString());
  }
  // Runs the event loop with Dispara queued first; the loop must reach its own end (code 7).
  void Roda(const std::function<void()>& Dispara)
  {
    QTimer::singleShot(0, Dispara);
    QTimer::singleShot(100, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 7);
  }
  // A database that refuses at once: the login's opening fails quickly.
  void BancoQueRecusa()
  {
    QFile ini(pasta + "arquivo.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[bd]\nhost=127.0.0.1\n[dadosbanco]\nporta=1\n");
  }
  QString Log()
  {
    QFile f(TFuncoesUteis::ArquivoLog());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QString pasta;
  std::shared_ptr<PresenterTeste> presenter = std::make_shared<PresenterTeste>();
  std::shared_ptr<bv::ui::Presenter> antigo;
};

TEST_F(Aplicacao, ExceptionsEscapingEventHandlersAreLoggedAndShownAndTheLoopGoesOn)
{
  QObject alvo;
  JanelaQueFalha janela;
  janela.show();
  const struct {
    const char* nome;
    std::function<void()> dispara;
    QString mensagem;
  } casos[] = {
      {"timer", [] { throw bv::Exception(QStringLiteral("temporizador falhou")); }, "temporizador falhou"},
      {"queued slot",
       [&] {
         QMetaObject::invokeMethod(
             &alvo, [] { throw std::runtime_error("slot falhou"); }, Qt::QueuedConnection);
       },
       "slot falhou"},
      {"window event",
       [&] { QCoreApplication::postEvent(&janela, new QEvent(QEvent::User)); },
       "evento da janela falhou"},
      {"not an exception class", [] { throw 42; }, "Erro desconhecido"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    presenter->excecoes.clear();
    Roda(c.dispara);
    EXPECT_EQ(presenter->excecoes, QStringList{c.mensagem});
    EXPECT_TRUE(Log().contains("Erro        : " + c.mensagem + "\r\n")) << Log().toStdString();
  }
}

TEST_F(Aplicacao, ALogThatCannotBeWrittenNeverEndsTheLoop)
{
  const QString log = TFuncoesUteis::ArquivoLog();
  const struct {
    const char* nome;
    std::function<bool()> obstrui;
  } casos[] = {
      {"a folder in its place", [&] { return QDir().mkpath(log); }},
      {"a full disk", [&] { return QFile::link("/dev/full", log); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(c.obstrui());
    presenter->excecoes.clear();
    presenter->vistos.clear();
    // The handler's own log fails, and so does a handler that logs: both are shown, the loop goes on.
    Roda([] { throw bv::Exception(QStringLiteral("sem log")); });
    ASSERT_FALSE(presenter->excecoes.isEmpty());
    EXPECT_EQ(presenter->excecoes.first(), "sem log");
    Roda([] {
      TFuncoesUteis::RegistraErroExibe(QStringLiteral("Teste"), QStringLiteral("erro tratado"), true);
    });
    EXPECT_TRUE(presenter->Textos().contains("erro tratado"));
    ASSERT_EQ(presenter->excecoes.size(), 2);
    EXPECT_TRUE(presenter->excecoes.last().startsWith("Não foi possível gravar o log de erros"));
    // A record written again: the next failure is reported anew.
    ASSERT_TRUE(QFileInfo(log).isDir() ? QDir().rmdir(log) : QFile::remove(log));
    TFuncoesUteis::RegistraErro(QStringLiteral("Teste"), QStringLiteral("log de volta"));
    ASSERT_TRUE(QFile::remove(log));
  }
}

TEST_F(Aplicacao, InstallationSettingsReachTheUpdateAndTheScrambledFormNeedsItsKey)
{
  const QString arquivo = pasta + "instalacao.ini";
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[banco]\r\nsenha=padrao\r\nchavesenha=k3y\r\n[nuvem]\r\nservidor=nuvem.exemplo\r\nporta=3307\r\n"
            "usuario=pdv\r\nsenha=segredo\r\n");
  }
  bv::app::ui::CarregaInstalacao(arquivo);
  const auto& a = bv::maint::ConfigAtualizacao();
  EXPECT_EQ(a.SenhaPadraoBanco, "padrao");
  EXPECT_EQ(a.ChaveSenha, "k3y");
  EXPECT_EQ(a.NuvemServidor, "nuvem.exemplo");
  EXPECT_EQ(a.NuvemPorta, 3307);
  EXPECT_EQ(a.NuvemUsuario, "pdv");
  EXPECT_EQ(a.NuvemSenha, "segredo");
  const QString armazenada = bv::maint::EmbaralhaSenha("s3nha");
  EXPECT_NE(armazenada, QString::fromLatin1(QByteArray("s3nha").toBase64())); // not plain Base64
  EXPECT_EQ(bv::maint::DesembaralhaSenha(armazenada), "s3nha");

  // Without the file every setting is empty, and the scrambled form is refused.
  bv::app::ui::CarregaInstalacao(pasta + "nao-existe.ini");
  EXPECT_TRUE(a.SenhaPadraoBanco.isEmpty());
  EXPECT_TRUE(a.ChaveSenha.isEmpty());
  EXPECT_TRUE(a.NuvemServidor.isEmpty());
  EXPECT_EQ(a.NuvemPorta, 0);
  EXPECT_THROW(bv::maint::DesembaralhaSenha(armazenada), bv::Exception);
  EXPECT_THROW(bv::maint::EmbaralhaSenha("s3nha"), bv::Exception);
}

// After the login: the main window is shown only once a touch-comanda till's comanda window is done.
TEST_F(Aplicacao, TouchComandaWindowComesBeforeTheMainWindow)
{
  const auto& pg = bvtest::PgSchema();
  TDM1 dm;
  bvtest::SetCoordinates(dm.ZConnection1, pg);
  dm.ZConnection1.ExecSQL(QStringLiteral(
      "insert into modeloserie (codmodeloserie, modelo, serie) values (71, '65', '71');"
      "insert into caixa (codcaixa, codmodeloserie, numerocaixa, pdvcomandatouch) values "
      "(71, 71, '071', true), (72, 71, '072', false)"));

  for (const int codcaixa : {71, 72}) {
    SCOPED_TRACE(codcaixa);
    dm.QCaixa.Close();
    dm.QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(codcaixa);
    dm.QCaixa.Open();
    QStringList passos;
    bv::ganchos::CriaPrincipal = [&] {
      passos << "principal criada";
      return new QWidget();
    };
    // Its data module failing to be made is dropped without a word: the comanda window still shows.
    bv::ganchos::CriarDMComandaTouch = [&] {
      passos << "modulo da comanda";
      throw std::runtime_error("modulo da comanda");
    };
    bv::ganchos::ExibirComandaTouch = [&] {
      passos << (FPrincipal && FPrincipal->isVisible() ? "comanda com a principal visivel" : "comanda");
    };
    // The main window's loop ended, the program ends normally: the dashboard's service is stopped.
    bv::ganchos::DashboardFinalizar = [&] { passos << "painel parado"; };
    QTimer::singleShot(0, [&] {
      passos << (FPrincipal && FPrincipal->isVisible() ? "principal visivel" : "principal oculta");
      QCoreApplication::exit(5);
    });
    EXPECT_EQ(bv::app::ui::AbrePrincipal(), 5);
    const QStringList esperado =
        codcaixa == 71
            ? QStringList{"principal criada", "modulo da comanda", "comanda", "principal visivel", "painel parado"}
            : QStringList{"principal criada", "principal visivel", "painel parado"};
    EXPECT_EQ(passos, esperado);
    EXPECT_TRUE(presenter->vistos.empty() && presenter->excecoes.isEmpty()) << "no message";
    delete FPrincipal;
    bv::EsvaziaGanchos();
  }
  dm.ZConnection1.ExecSQL(
      QStringLiteral("delete from caixa where codcaixa in (71, 72); delete from modeloserie where "
                     "codmodeloserie = 71"));
}

// The data modules are made in the program's order, each one its own global and owned by the application;
// the cancelled login frees them in its own order, TDM1 last, and leaves every global empty.
TEST_F(Aplicacao, DataModulesAreMadeAndFreedInTheirOrder)
{
  QObject dono;
  bv::app::ui::CriaModulos(&dono);
  const std::vector<std::pair<const char*, QObject*>> globais = {
      {"TDM1", DM1},
      {"TDMConexao", DMConexao},
      {"TDMListaBancos", DMListaBancos},
      {"TDMOperador", DMOperador},
      {"TDMPDVRelatorio", DMPDVRelatorio},
      {"TDMReceituario", DMReceituario},
      {"TDMUteis", DMUteis},
      {"TDMPedido", DMPedido},
      {"TDMPDVPedido", DMPDVPedido},
      {"TDMPagamentoPDV", DMPagamentoPDV},
  };
  QStringList feitos, esperados;
  for (QObject* filho : dono.children())
    feitos << QString::fromLatin1(filho->metaObject()->className());
  QStringList liberados;
  for (const auto& [nome, global] : globais) {
    esperados << QString::fromLatin1(nome);
    ASSERT_NE(global, nullptr) << nome;
    EXPECT_EQ(global->parent(), &dono) << nome;
    QObject::connect(global, &QObject::destroyed, [&liberados, nome = nome] { liberados << nome; });
  }
  EXPECT_EQ(feitos, esperados);
  // The utility statements run on the working connection of the connection module made before them.
  ASSERT_NE(DMConexao, nullptr);
  EXPECT_EQ(DMUteis->Conexao(), &DMConexao->DBPostgres);
  for (const bv::db::Query* q : DMUteis->Catalogo())
    EXPECT_EQ(q->GetConnection(), &DMConexao->DBPostgres) << q->SQLText().left(60).toStdString();

  bv::app::ui::LiberaModulos();
  EXPECT_EQ(liberados, (QStringList{"TDMListaBancos", "TDMOperador", "TDMPDVRelatorio", "TDMReceituario",
                                    "TDMUteis", "TDMPedido", "TDMPDVPedido", "TDMPagamentoPDV", "TDMConexao",
                                    "TDM1"}));
  EXPECT_TRUE(dono.children().isEmpty());
  for (QObject* global : {static_cast<QObject*>(DM1), static_cast<QObject*>(DMConexao),
                          static_cast<QObject*>(DMListaBancos), static_cast<QObject*>(DMOperador),
                          static_cast<QObject*>(DMPDVRelatorio), static_cast<QObject*>(DMReceituario),
                          static_cast<QObject*>(DMUteis), static_cast<QObject*>(DMPedido),
                          static_cast<QObject*>(DMPDVPedido), static_cast<QObject*>(DMPagamentoPDV)})
    EXPECT_EQ(global, nullptr);
}

// Watches the login window's first showing: from then on the login and the data modules tell on the error
// output when they are freed, the messages of the login's opening go to the recording presenter, and the
// login ends with the result given (cancelled unless told).
class CancelaLogin final : public QObject {
public:
  explicit CancelaLogin(std::shared_ptr<PresenterTeste> p, int r = QDialog::Rejected)
      : presenter(std::move(p)), resultado(r)
  {
  }

protected:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (e->type() != QEvent::Show || o != FLogin || vista) return false;
    vista = true;
    const auto conta = [](QObject* alvo, const QString& nome) {
      QObject::connect(alvo, &QObject::destroyed, [nome] {
        std::fprintf(stderr, "livre:%s ", qPrintable(nome));
        std::fflush(stderr);
      });
    };
    conta(FLogin, QStringLiteral("FLogin"));
    for (QObject* m : QCoreApplication::instance()->children())
      if (m->objectName().startsWith(QLatin1String("DM"))) conta(m, m->objectName());
    bv::ui::SetPresenter(presenter);
    QMetaObject::invokeMethod(FLogin, [r = resultado] { FLogin->done(r); }, Qt::QueuedConnection);
    return false;
  }

private:
  std::shared_ptr<PresenterTeste> presenter;
  int resultado;
  bool vista = false;
};

// A cancelled login frees the login window, then the data modules in their order, and the process ends at
// once with exit code 0.
TEST_F(Aplicacao, ACancelledLoginFreesTheLoginAndTheModulesAndEndsWithZero)
{
  ASSERT_NO_FATAL_FAILURE(BancoQueRecusa());
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CancelaLogin filtro(presenter);
        QCoreApplication::instance()->installEventFilter(&filtro);
        bv::app::ui::ExecutaPrograma();
      },
      testing::ExitedWithCode(0),
      "livre:FLogin livre:DMListaBancos livre:DMOperador livre:DMPDVRelatorio livre:DMReceituario "
      "livre:DMUteis livre:DMPedido livre:DMPDVPedido livre:DMPagamentoPDV livre:DMConexao livre:DM1 ");
}

// A login that ends OK is freed, its variable emptied, before the main window is made.
TEST_F(Aplicacao, AnAcceptedLoginIsFreedBeforeTheMainWindow)
{
  ASSERT_NO_FATAL_FAILURE(BancoQueRecusa());
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CancelaLogin filtro(presenter, QDialog::Accepted);
        QCoreApplication::instance()->installEventFilter(&filtro);
        bv::ganchos::CriaPrincipal = [] {
          std::fprintf(stderr, "principal:%s ", FLogin ? "login vivo" : "login vazio");
          std::fflush(stderr);
          QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
          return new QWidget();
        };
        ::_exit(bv::app::ui::ExecutaPrograma());
      },
      testing::ExitedWithCode(0), "livre:FLogin principal:login vazio ");
}

// The set "DLL" is unpacked first, then the set "PDV".
TEST(ProgramaBibliotecas, SetDllFirstThenPdv)
{
  QTemporaryDir vazia;
  ASSERT_TRUE(vazia.isValid());
  bv::os::TOpcoesDLL o;
  o.PastaRecursos = o.PastaExe = vazia.path();
  QStringList log;
  o.Registra = [&log](const QString& t) { log << t; };
  bv::app::ui::ExtraiBibliotecas(o);
  EXPECT_EQ(log, (QStringList{"falha ao extrair as DLLs (DLL): índice DLL_INDICE não encontrado",
                              "falha ao extrair as DLLs (PDV): índice PDV_INDICE não encontrado"}));
}

} // namespace

} // namespace test_aplicacao
