// The program as a person starts it: one copy per desktop session, the login window, Esc, a login that
// reaches the main window. A private X server (Xvfb) shows the windows and xdotool types.
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "maintenance/uAtualizacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

class Programa : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    const auto& pg = bvtest::PgSchema();
    bv::db::Connection c;
    bvtest::SetCoordinates(c, pg);
    c.ExecSQL(QStringLiteral(R"(
      insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (1, 3550308, 'São Paulo', 'SP');
      insert into regimetributario (codregime, nomeregime) values (1, 'Simples Nacional');
      insert into emitente (codemitente, cnpjcpf, razaosocial, codcidade, codregime)
        values (1, '11.222.333/0001-81', 'Loja Teste', 1, 1);
      insert into modeloserie (codmodeloserie, modelo, serie) values (1, '65', '1');
      insert into caixa (codcaixa, codmodeloserie, numerocaixa) values (5, 1, '005');
      insert into funcionario (codfuncionario, usuario, senha, nome) values (1, 'ana', 'segredo1', 'Ana');)"));
  }

  void SetUp() override
  {
    ASSERT_TRUE(pasta.isValid());
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is needed (package xvfb)";
    ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty()) << "xdotool is needed";
    // -displayfd: the server writes its display number to our pipe once it accepts clients.
    servidorX.setProgram(xvfb);
    servidorX.setArguments({"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
    servidorX.start();
    ASSERT_TRUE(servidorX.waitForStarted());
    QByteArray numero;
    while (!numero.contains('\n') && servidorX.waitForReadyRead(20000))
      numero += servidorX.readAllStandardOutput();
    ASSERT_FALSE(numero.trimmed().isEmpty()) << "Xvfb did not start";
    display = ":" + QString::fromLatin1(numero.trimmed());
    QDir().mkpath(pasta.path() + "/run");
    QFile::setPermissions(pasta.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void TearDown() override
  {
    for (auto& p : copias) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(10000);
      }
    }
    servidorX.terminate();
    servidorX.waitForFinished(10000);
  }

  // A copy of the program under that name in a folder of its own, with its arquivo.ini.
  QString Instala(const QString& subpasta, const QString& nome)
  {
    const QString dir = pasta.path() + '/' + subpasta;
    QDir().mkpath(dir);
    const QString exe = dir + '/' + nome;
    EXPECT_TRUE(QFile::copy(BV_TALISCOPEPDV, exe));
    const auto& pg = bvtest::PgSchema();
    QFile ini(dir + "/arquivo.ini");
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        QStringLiteral("[bd]\r\nhost=%1\r\nnome=%2\r\n[dadosbanco]\r\nlogin=%3\r\nsenha=%4\r\nporta=%5\r\n"
                       "[nfce]\r\ncodcaixa=5\r\n")
            .arg(pg.host, pg.database, pg.user, pg.password)
            .arg(pg.port)
            .toUtf8());
    return exe;
  }
  QProcessEnvironment Ambiente()
  {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_RUNTIME_DIR", pasta.path() + "/run");
    // A session of this run only: copies started by another run on the same machine are never ended.
    env.insert("XDG_SESSION_ID", QString::number(QCoreApplication::applicationPid() * 10 + 9));
    return env;
  }
  // A copy without a desktop session, with a runtime folder of its own.
  QProcessEnvironment AmbienteSemSessao()
  {
    QProcessEnvironment env = Ambiente();
    env.remove("XDG_SESSION_ID");
    const QString run = pasta.path() + "/run-sem-sessao";
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", run);
    return env;
  }
  QProcess* Inicia(const QString& exe, const QProcessEnvironment& env = {})
  {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env.isEmpty() ? Ambiente() : env);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(exe, {});
    EXPECT_TRUE(p->waitForStarted());
    copias.push_back(std::move(p));
    return copias.back().get();
  }
  // xdotool on the private display; its standard output.
  QString Xdotool(const QStringList& args, int ms = 30000)
  {
    QProcess x;
    x.setProcessEnvironment(Ambiente());
    x.start("xdotool", args);
    x.waitForFinished(ms);
    return QString::fromUtf8(x.readAllStandardOutput()).trimmed();
  }
  // The windows of that process with that title, waiting until one is there.
  QStringList Janelas(QProcess* p, const QString& titulo)
  {
    for (int i = 0; i < 150; ++i) {
      const QString r =
          Xdotool({"search", "--pid", QString::number(p->processId()), "--name", "^" + titulo + "$"});
      if (!r.isEmpty()) return r.split('\n');
      if (p->state() == QProcess::NotRunning) return {};
      QThread::msleep(100);
    }
    return {};
  }
  void Digita(const QString& janela, const QStringList& teclas)
  {
    Xdotool({"windowfocus", "--sync", janela});
    for (const QString& t : teclas) {
      if (t.startsWith('@'))
        Xdotool({"key", t.mid(1)});
      else
        Xdotool({"type", "--delay", "20", t});
    }
  }

  QTemporaryDir pasta{"/tmp/bv_programa_XXXXXX"};
  QProcess servidorX;
  QString display;
  std::vector<std::unique_ptr<QProcess>> copias;
  const QString kLogin = QStringLiteral("Taliscope Frente De Caixa");
};

TEST_F(Programa, SecondCopyEndsTheFirstButNotAnotherProgram)
{
  QProcess* primeira = Inicia(Instala("a", "TaliscopePDV"));
  ASSERT_FALSE(Janelas(primeira, kLogin).isEmpty());
  // A bystander: the same program of the same user, without a desktop session.
  QProcess* semSessao = Inicia(Instala("s", "TaliscopePDV"), AmbienteSemSessao());
  ASSERT_FALSE(Janelas(semSessao, kLogin).isEmpty());
  QProcess* segunda = Inicia(Instala("b", "TaliscopePDV"));
  ASSERT_TRUE(primeira->waitForFinished(15000));
  EXPECT_EQ(primeira->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(primeira->exitCode(), 0);
  ASSERT_FALSE(Janelas(segunda, kLogin).isEmpty());
  EXPECT_EQ(semSessao->state(), QProcess::Running);
  EXPECT_FALSE(semSessao->waitForFinished(500));

  QProcess* outra = Inicia(Instala("c", "OutroPDV"));
  ASSERT_FALSE(Janelas(outra, kLogin).isEmpty());
  EXPECT_EQ(segunda->state(), QProcess::Running);
  EXPECT_FALSE(segunda->waitForFinished(500));
}

TEST_F(Programa, EscOnTheLoginEndsWithExitCodeZero)
{
  QProcess* p = Inicia(Instala("a", "TaliscopePDV"));
  const QStringList janelas = Janelas(p, kLogin);
  ASSERT_FALSE(janelas.isEmpty());
  QThread::msleep(500); // the opening has connected by now or soon: Esc waits for it in the queue
  Digita(janelas.first(), {"@Escape"});
  ASSERT_TRUE(p->waitForFinished(20000));
  EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p->exitCode(), 0);
}

TEST_F(Programa, CorrectLoginReachesTheMainWindow)
{
  QProcess* p = Inicia(Instala("a", "TaliscopePDV"));
  const QStringList janelas = Janelas(p, kLogin);
  ASSERT_FALSE(janelas.isEmpty());
  QThread::msleep(500);
  Digita(janelas.first(), {"ana", "@Return", "segredo1", "@Return", "@Return"});
  EXPECT_FALSE(Janelas(p, "TaliscopePDV - Caixa").isEmpty());
  EXPECT_EQ(p->state(), QProcess::Running);
}

} // namespace

namespace {

// The database clients, libxml2 and libzip with their dependencies are loaded at their first use, not
// at process start.
TEST(ProgramaArquivo, ClientLibrariesAreNotLoadedAtStart)
{
  QProcess readelf;
  readelf.start("readelf", {"-d", BV_TALISCOPEPDV});
  ASSERT_TRUE(readelf.waitForFinished(30000));
  const QByteArray dinamica = readelf.readAllStandardOutput();
  ASSERT_TRUE(dinamica.contains("libQt6Widgets")) << dinamica.constData();
  EXPECT_FALSE(dinamica.contains("libpq")) << dinamica.constData();
  EXPECT_FALSE(dinamica.contains("libmariadb")) << dinamica.constData();
  EXPECT_FALSE(dinamica.contains("libxml2")) << dinamica.constData();
  EXPECT_FALSE(dinamica.contains("libzip")) << dinamica.constData();
}

} // namespace
