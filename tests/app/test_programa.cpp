// The program as a person starts it: one copy per desktop session, the login window, Esc, a login that
// reaches the main window. A private X server (Xvfb) shows the windows and xdotool types.
#include "programa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestSchema.h"

namespace test_programa {

namespace {

class Programa : public bvtest::app::Programa {
protected:
  static void SetUpTestSuite()
  {
    const auto& pg = bvtest::PgSchema();
    bv::db::Connection c;
    bvtest::SetCoordinates(c, pg);
    bvtest::GravaLojaFiscal(c, {.Regime = QStringLiteral("Simples Nacional"),
                                .RazaoSocial = QStringLiteral("Loja Teste"),
                                .NomeFantasia = QString(),
                                .Endereco = false,
                                .NumeroInicioNF = 1,
                                .ConfiguracaoNFCe = false});
    c.ExecSQL(QStringLiteral(R"(
      insert into caixa (codcaixa, codmodeloserie, numerocaixa) values (5, 1, '005');
      insert into funcionario (codfuncionario, usuario, senha, nome) values (1, 'ana', 'segredo1', 'Ana');)"));
  }

  QString Instala(const QString& subpasta, const QString& nome)
  {
    return bvtest::app::Programa::Instala(subpasta, nome, bvtest::PgSchema(), 5);
  }
};

TEST_F(Programa, SecondCopyEndsTheFirstButNotAnotherProgram)
{
  QProcess* primeira = Inicia(Instala("a", "TaliscopePDV"));
  ASSERT_TRUE(Mostra(primeira, kLogin));
  // A bystander: the same program of the same user, without a desktop session.
  QProcess* semSessao = Inicia(Instala("s", "TaliscopePDV"), AmbienteSemSessao());
  ASSERT_TRUE(Mostra(semSessao, kLogin));
  QProcess* segunda = Inicia(Instala("b", "TaliscopePDV"));
  ASSERT_TRUE(Termina(primeira));
  EXPECT_EQ(primeira->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(primeira->exitCode(), 0);
  ASSERT_TRUE(Mostra(segunda, kLogin));
  EXPECT_TRUE(SegueAberta(semSessao, kLogin));

  QProcess* outra = Inicia(Instala("c", "OutroPDV"));
  ASSERT_TRUE(Mostra(outra, kLogin));
  // Whatever the file's name, the guard and the application go by "TaliscopePDV": the session's one lock
  // file, and the class of the program's windows.
  const QString sessao = QString::number(QCoreApplication::applicationPid() * 10 + 9);
  EXPECT_EQ(QDir(pasta.path() + "/run").entryList(QDir::Files), QStringList{"TaliscopePDV." + sessao + ".lock"});
  QProcess xprop;
  xprop.setProcessEnvironment(Ambiente());
  xprop.start("xprop", {"-id", Sonda(outra, "janela " + kLogin), "WM_CLASS"});
  ASSERT_TRUE(xprop.waitForFinished(30000));
  EXPECT_TRUE(QString::fromUtf8(xprop.readAllStandardOutput()).trimmed().endsWith(", \"TaliscopePDV\""));
  EXPECT_TRUE(SegueAberta(segunda, kLogin));
}

TEST_F(Programa, EscOnTheLoginEndsWithExitCodeZero)
{
  QProcess* p = Inicia(Instala("a", "TaliscopePDV"));
  ASSERT_TRUE(LoginPronto(p));
  Digita(p, kLogin, {"@Escape"});
  ASSERT_TRUE(Termina(p));
  EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p->exitCode(), 0);
}

// A till that cannot run ends the start: the message is told, the main window never comes and the program
// ends by itself with exit code 0.
TEST_F(Programa, ATillThatCannotRunEndsTheStartWithExitCodeZero)
{
  bv::db::Connection c;
  bvtest::SetCoordinates(c, bvtest::PgSchema());
  c.ExecSQL(QStringLiteral("insert into caixa (codcaixa, numerocaixa) values (7, '007') on conflict do nothing"));
  QProcess* p = Inicia(bvtest::app::Programa::Instala("a", "TaliscopePDV", bvtest::PgSchema(), 7));
  const QString texto = Responde(p, "Caixa não Definido");
  EXPECT_EQ(texto, QStringLiteral("Caixa não Definido, Impossível Continuar!"));
  ASSERT_TRUE(Termina(p));
  EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p->exitCode(), 0);
  c.ExecSQL(QStringLiteral("delete from caixa where codcaixa = 7"));
}

// A failure that escapes the start, before the login, is told in the program's message window and written
// to the error log; then the program ends.
TEST_F(Programa, AFailureEscapingTheStartIsToldAndEndsTheProgram)
{
  const QString exe = Instala("a", "TaliscopePDV");
  QProcessEnvironment env = Ambiente();
  env.insert("BV_FALHA_NA_PARTIDA", "Falha simulada na partida");
  QProcess* p = Inicia(exe, env);
  // The critical message box of the program, the modal window without a name.
  ASSERT_TRUE(Espera(p, [&] { return Sonda(p, "janelas").contains(QStringLiteral(":QMessageBox")); }));
  EXPECT_EQ(Sonda(p, "texto /qt_msgbox_label"), QStringLiteral("Falha simulada na partida"));
  Digita(p, QString(), {"@Return"});
  ASSERT_TRUE(Termina(p));
  EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p->exitCode(), 1);
  QFile log(exe + ".log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Erro        : Falha simulada na partida")));
}

// A clean start to the main window leaves nothing in the error log (beside the program, under its name).
TEST_F(Programa, CorrectLoginReachesTheMainWindow)
{
  const QString exe = Instala("a", "TaliscopePDV");
  QProcess* p = Inicia(exe);
  ASSERT_TRUE(Loga(p, "ana", "segredo1"));
  EXPECT_TRUE(Mostra(p, kPrincipal));
  EXPECT_EQ(p->state(), QProcess::Running);
  QFile log(exe + ".log");
  EXPECT_FALSE(log.exists()) << (log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string());
}

// The shop has no NFC-e settings and no tax rate on CFOP 5405: the main window warns of the missing
// environment, then tells of the rates and the program ends by itself.
TEST_F(Programa, RatesWithoutCfop5405EndTheProgramWhenTheMainWindowOpens)
{
  QProcess* p = Inicia(Instala("a", "TaliscopePDV"));
  ASSERT_TRUE(Loga(p, "ana", "segredo1"));
  ASSERT_TRUE(Mostra(p, kPrincipal));
  QStringList mensagens;
  for (QString m; mensagens.size() < 10 && !(m = Responde(p)).isEmpty();)
    mensagens << m;
  ASSERT_TRUE(Termina(p));
  EXPECT_EQ(mensagens.size(), 2) << mensagens.join(" | ").toStdString();
  EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p->exitCode(), 0);
}

} // namespace

namespace {

// The database clients, libxml2, libzip, libcurl, CUPS, libcrypto, libqrencode and Qt's network,
// serial-port and WebSocket modules, with their dependencies, are loaded at their first use, not at
// process start.
TEST(ProgramaArquivo, ClientLibrariesAreNotLoadedAtStart)
{
  QProcess readelf;
  readelf.start("readelf", {"-d", BV_TALISCOPEPDV});
  ASSERT_TRUE(readelf.waitForFinished(30000));
  const QByteArray dinamica = readelf.readAllStandardOutput();
  ASSERT_TRUE(dinamica.contains("libQt6Widgets")) << dinamica.constData();
  for (const char* biblioteca : {"libpq", "libmariadb", "libxml2", "libzip", "libcurl", "libcups", "libcrypto",
                                 "libqrencode", "libQt6Network", "libQt6SerialPort", "libQt6WebSockets"})
    EXPECT_FALSE(dinamica.contains(biblioteca)) << biblioteca << "\n" << dinamica.constData();
}

} // namespace

} // namespace test_programa
