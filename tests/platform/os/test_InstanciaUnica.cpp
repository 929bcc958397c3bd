#include "platform/os/uInstanciaUnica.h"

#include "platform/os/bvProcessos.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace test_InstanciaUnica {

namespace {

// A folder under /tmp that other users can enter, with copies of the helper program in it and a shared
// runtime folder, so that copies of several users meet at one lock file.
class InstanciaUnica : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadOther | QFile::ExeOther |
                                                        QFile::ReadGroup | QFile::ExeGroup));
    NovaPastaExecucao("run");
  }
  // A fresh runtime folder that every user may write to.
  void NovaPastaExecucao(const QString& nome)
  {
    execucao = pasta.path() + '/' + nome;
    ASSERT_TRUE(QDir().mkpath(execucao));
    ASSERT_EQ(::chmod(QFile::encodeName(execucao).constData(), 01777), 0);
  }
  void TearDown() override
  {
    for (auto& c : copias)
      c->kill();
    // Copies started through runuser outlive it: end every process whose program lies in the folder.
    for (pid_t pid : bv::os::ListaProcessos())
      if (bv::os::ExecutavelDoProcesso(pid).startsWith(pasta.path() + '/')) ::kill(pid, SIGKILL);
    for (auto& c : copias)
      c->waitForFinished(10000);
  }

  // The helper program under that name, in a folder of its own.
  QString Programa(const QString& nome, const QString& subpasta = "bin")
  {
    const QString dir = pasta.path() + '/' + subpasta;
    QDir().mkpath(dir);
    const QString alvo = dir + '/' + nome;
    if (!QFile::exists(alvo)) {
      EXPECT_TRUE(QFile::copy(BV_OS_AUXILIAR, alvo));
    }
    return alvo;
  }

  // Starts a copy that takes the guard and answers how many copies it ended (-1 when it did not answer).
  // Ambiente: its login session and display ("XDG_SESSION_ID=..", "DISPLAY=.."); none of the test's own.
  QProcess* Inicia(const QString& programa, const QStringList& ambiente, int* ended, const QString& usuario = {},
                   const char* modo = "instancia")
  {
    auto p = std::make_unique<QProcess>();
    const QStringList args = {programa, modo, guarda};
    const QStringList env = QStringList{"-u", "XDG_SESSION_ID", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                        "XDG_RUNTIME_DIR=" + execucao}
                            << ambiente << args;
    if (usuario.isEmpty()) {
      p->setProgram("/usr/bin/env");
      p->setArguments(env);
    } else {
      p->setProgram("runuser");
      p->setArguments(QStringList{"-u", usuario, "--", "/usr/bin/env"} << env);
    }
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    *ended = -1;
    QByteArray saida;
    while (!saida.contains('\n') && p->waitForReadyRead(20000))
      saida += p->readAll();
    if (saida.startsWith("garantir=")) *ended = saida.mid(9).trimmed().toInt();
    copias.push_back(std::move(p));
    return copias.back().get();
  }

  // Session ids and displays of this test run only, so copies started by other runs on the same machine
  // never meet.
  static QString Id(int n) { return QString::number(QCoreApplication::applicationPid() * 10 + n); }
  static QStringList S7() { return {"XDG_SESSION_ID=" + Id(7)}; }
  static QStringList S8() { return {"XDG_SESSION_ID=" + Id(8)}; }

  static bool Rodando(QProcess* p) { return p->state() == QProcess::Running && !p->waitForFinished(300); }

  QTemporaryDir pasta{"/tmp/bv_os_instancia_XXXXXX"};
  QString execucao;
  QString guarda = "TaliscopePDV"; // the guard's name the copies take
  std::vector<std::unique_ptr<QProcess>> copias;
};

TEST_F(InstanciaUnica, SecondCopyEndsTheFirstWithExitCodeZero)
{
  int n1, n2;
  QProcess* primeira = Inicia(Programa("TaliscopePDV"), S7(), &n1);
  ASSERT_EQ(n1, 0);
  QProcess* segunda = Inicia(Programa("TaliscopePDV"), S7(), &n2);
  EXPECT_EQ(n2, 1);
  ASSERT_TRUE(primeira->waitForFinished(10000));
  EXPECT_EQ(primeira->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(primeira->exitCode(), 0);
  EXPECT_TRUE(Rodando(segunda));

  // A third start ends the second one; names that differ only in letter case are the same program.
  int n3;
  QProcess* terceira = Inicia(Programa("taliscopepdv", "outra"), S7(), &n3);
  EXPECT_EQ(n3, 1);
  ASSERT_TRUE(segunda->waitForFinished(10000));
  EXPECT_EQ(segunda->exitCode(), 0);
  EXPECT_TRUE(Rodando(terceira));
}

// Two older copies of the session (one holding the guard in another runtime folder): both are ended, and
// the count says so.
TEST_F(InstanciaUnica, EveryOlderCopyOfTheSessionIsEndedAndCounted)
{
  int n1, n2, n3;
  QProcess* primeira = Inicia(Programa("TaliscopePDV"), S7(), &n1);
  ASSERT_EQ(n1, 0);
  NovaPastaExecucao("run2");
  QProcess* segunda = Inicia(Programa("TaliscopePDV", "outra"), S7(), &n2);
  ASSERT_EQ(n2, 0);
  NovaPastaExecucao("run");
  QProcess* terceira = Inicia(Programa("TaliscopePDV", "mais"), S7(), &n3);
  EXPECT_EQ(n3, 2);
  ASSERT_TRUE(primeira->waitForFinished(10000));
  ASSERT_TRUE(segunda->waitForFinished(10000));
  EXPECT_EQ(primeira->exitCode(), 0);
  EXPECT_EQ(segunda->exitCode(), 0);
  EXPECT_TRUE(Rodando(terceira));
}

TEST_F(InstanciaUnica, CopiesOfOtherProgramsSessionsAndUsersAreLeftAlone)
{
  struct Caso {
    const char* nome;
    QString programa;
    QStringList sessao; // empty: started without a desktop session
    QString usuario;
  };
  ASSERT_NE(::getpwnam("nobody"), nullptr);
  const Caso casos[] = {
      {"another executable file name", Programa("OutroPDV"), S7(), {}},
      {"another desktop session", Programa("TaliscopePDV"), S8(), {}},
      {"no desktop session", Programa("TaliscopePDV"), {}, {}},
      {"another user", Programa("TaliscopePDV"), S7(), "nobody"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    NovaPastaExecucao(QString::fromLatin1(c.nome).replace(' ', '_'));
    int n0, n1, n2;
    QProcess* primeira = Inicia(Programa("TaliscopePDV"), S7(), &n0);
    ASSERT_EQ(n0, 0);
    QProcess* outra = Inicia(c.programa, c.sessao, &n1, c.usuario);
    ASSERT_EQ(n1, 0);
    // Copies of one session share its lock file.
    EXPECT_EQ(QDir(execucao).entryList(QDir::Files).size(), c.sessao == S7() ? 1 : 2);
    // A second copy of session S7 ends the first one only.
    QProcess* nova = Inicia(Programa("TaliscopePDV"), S7(), &n2);
    EXPECT_EQ(n2, 1);
    EXPECT_TRUE(primeira->waitForFinished(10000));
    EXPECT_TRUE(Rodando(outra));
    EXPECT_TRUE(Rodando(nova));
    TearDown();
    copias.clear();
  }
}

TEST_F(InstanciaUnica, WithoutALoginSessionTheDisplayIsTheSession)
{
  const QString x1 = "DISPLAY=:" + Id(1), x2 = "DISPLAY=:" + Id(2);
  const QString w1 = "WAYLAND_DISPLAY=" + pasta.path() + "/wayland-1";
  const QString w2 = "WAYLAND_DISPLAY=" + pasta.path() + "/wayland-2";
  struct Caso {
    const char* nome;
    QStringList primeira, segunda;
    bool encerra; // the second copy ends the first
  };
  const Caso casos[] = {
      {"one X display", {x1}, {x1}, true},
      {"two screens of one X display", {x1 + ".0"}, {x1 + ".1"}, true},
      {"the local host named or not", {x1}, {"DISPLAY=unix:" + Id(1)}, true},
      {"two X displays", {x1}, {x2}, false},
      {"two thin clients", {"DISPLAY=terminal1:" + Id(1)}, {"DISPLAY=terminal2:" + Id(1)}, false},
      {"one Wayland display", {w1}, {w1}, true},
      {"two Wayland displays", {w1}, {w2}, false},
      {"Wayland before X", {w1, x1}, {w2, x1}, false},
      {"one login session on two displays", S7() << x1, S7() << x2, true},
      {"a display and no display", {x1}, {}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    NovaPastaExecucao(QString::fromLatin1(c.nome).replace(' ', '_'));
    int n1, n2;
    QProcess* primeira = Inicia(Programa("TaliscopePDV"), c.primeira, &n1);
    ASSERT_EQ(n1, 0);
    QProcess* segunda = Inicia(Programa("TaliscopePDV"), c.segunda, &n2);
    EXPECT_EQ(n2, c.encerra ? 1 : 0);
    if (c.encerra) {
      EXPECT_TRUE(primeira->waitForFinished(10000));
      EXPECT_EQ(primeira->exitCode(), 0);
    } else {
      EXPECT_TRUE(Rodando(primeira));
    }
    EXPECT_TRUE(Rodando(segunda));
    TearDown();
    copias.clear();
  }
}

TEST_F(InstanciaUnica, SigtermEndsTheEventLoopOfAnOlderCopy)
{
  int n1, n2;
  QProcess* primeira = Inicia(Programa("TaliscopePDV"), S7(), &n1, {}, "laco");
  ASSERT_EQ(n1, 0);
  QProcess* segunda = Inicia(Programa("TaliscopePDV"), S7(), &n2);
  EXPECT_EQ(n2, 1);
  ASSERT_TRUE(primeira->waitForFinished(10000));
  EXPECT_EQ(primeira->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(primeira->exitCode(), 0);
  // It wrote why to the error log, then the loop ended and main returned: the normal shut-down ran.
  const QStringList linhas = QString::fromUtf8(primeira->readAllStandardOutput()).trimmed().split('\n');
  ASSERT_EQ(linhas.size(), 2) << linhas.join('|').toStdString();
  EXPECT_EQ(linhas[0], QString("erro: Programa encerrado: outra cópia (processo %1) foi iniciada na mesma sessão (%2)")
                           .arg(segunda->processId())
                           .arg(Id(7)));
  EXPECT_EQ(linhas[1], "fim");
  EXPECT_TRUE(Rodando(segunda));
}

// A SIGTERM at any moment of the start is held until the log and the loop are there, then logged with its
// sender, and the program ends through its normal shut-down (main returns).
TEST_F(InstanciaUnica, ASigtermAtAnyMomentOfTheStartIsLoggedWithItsSender)
{
  const QString esperado = QString("erro: Programa encerrado a pedido do processo %1 (%2)")
                               .arg(::getpid())
                               .arg(bv::os::ExecutavelDoProcesso(::getpid()));
  const struct {
    const char* momento;
    QByteArray marca; // the line after which the signal is sent
  } casos[] = {
      {"before anything but holding it", "passo 1"},
      {"the guard taken, the loop not hooked", "passo 2"},
      {"the loop hooked", "garantir=0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.momento);
    QProcess p;
    p.setProgram("/usr/bin/env");
    p.setArguments(QStringList{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR=" + execucao}
                   << S7() << Programa("TaliscopePDV") << "cedo"
                   << "TaliscopePDV");
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start();
    QByteArray saida;
    for (const QByteArray marca : {QByteArray("passo 1"), QByteArray("passo 2"), QByteArray("garantir=0")}) {
      while (!saida.contains(marca + '\n') && p.waitForReadyRead(20000))
        saida += p.readAllStandardOutput();
      ASSERT_TRUE(saida.contains(marca + '\n')) << saida.constData();
      if (marca == c.marca) {
        ASSERT_EQ(::kill(pid_t(p.processId()), SIGTERM), 0);
        break;
      }
      p.write("\n");
    }
    // Whatever steps are left, it may go through them.
    p.write("\n\n");
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    QStringList linhas;
    for (const QString& l :
         QString::fromUtf8(saida + p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
      if (!l.startsWith("passo ") && !l.startsWith("garantir=")) linhas << l;
    EXPECT_EQ(linhas, (QStringList{esperado, "fim"}));
  }
}

// A guard that cannot be taken (its lock file cannot be opened) is passed over: no copy ends another and
// each start goes on.
TEST_F(InstanciaUnica, AGuardThatCannotBeTakenIsPassedOverAndTheStartGoesOn)
{
  int n0;
  QProcess* primeira = Inicia(Programa("TaliscopePDV"), S7(), &n0);
  ASSERT_EQ(n0, 0);
  const QStringList travas = QDir(execucao).entryList(QDir::Files);
  ASSERT_EQ(travas.size(), 1);
  primeira->kill();
  ASSERT_TRUE(primeira->waitForFinished(10000));
  ASSERT_TRUE(QFile::remove(execucao + '/' + travas[0]));
  ASSERT_TRUE(QDir().mkdir(execucao + '/' + travas[0])); // a folder where the lock file would be
  int n1, n2;
  QProcess* a = Inicia(Programa("TaliscopePDV"), S7(), &n1);
  QProcess* b = Inicia(Programa("TaliscopePDV"), S7(), &n2);
  EXPECT_EQ(n1, 0);
  EXPECT_EQ(n2, 0);
  EXPECT_TRUE(Rodando(a));
  EXPECT_TRUE(Rodando(b));
}

TEST_F(InstanciaUnica, CopyThatIgnoresTheRequestIsEndedAfterItsWait)
{
  int n1, n2;
  QProcess* teimosa = Inicia(Programa("TaliscopePDV"), S7(), &n1, {}, "teimosa");
  ASSERT_EQ(n1, 0);
  QProcess* nova = Inicia(Programa("TaliscopePDV"), S7(), &n2);
  EXPECT_EQ(n2, 1);
  ASSERT_TRUE(teimosa->waitForFinished(10000));
  EXPECT_EQ(teimosa->exitStatus(), QProcess::CrashExit);
  EXPECT_TRUE(Rodando(nova));
}

// A copy that has let its guard go is no older copy to the next start: it is left alone.
TEST_F(InstanciaUnica, ACopyThatLetItsGuardGoIsLeftAlone)
{
  int n1, n2;
  QProcess* solta = Inicia(Programa("TaliscopePDV"), S7(), &n1, {}, "solta");
  ASSERT_EQ(n1, 0);
  QProcess* nova = Inicia(Programa("TaliscopePDV"), S7(), &n2);
  EXPECT_EQ(n2, 0);
  EXPECT_TRUE(Rodando(solta));
  EXPECT_TRUE(Rodando(nova));
}

// A name that is blank once trimmed takes no guard: a later copy under it ends nothing.
TEST_F(InstanciaUnica, ABlankNameTakesNoGuard)
{
  guarda = " \t ";
  int n1, n2;
  QProcess* primeira = Inicia(Programa("TaliscopePDV"), S7(), &n1);
  QProcess* segunda = Inicia(Programa("TaliscopePDV"), S7(), &n2);
  EXPECT_EQ(n1, 0);
  EXPECT_EQ(n2, 0);
  EXPECT_TRUE(QDir(execucao).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(Rodando(primeira));
  EXPECT_TRUE(Rodando(segunda));
}

TEST(InstanciaUnicaNome, EmptyNameTakesNothing)
{
  EXPECT_EQ(TInstanciaUnica::Garantir("   "), 0);
  const QString trava = TInstanciaUnica::ArquivoTrava("Taliscope PDV/../x");
  EXPECT_FALSE(trava.isEmpty());
  EXPECT_TRUE(trava.endsWith(".lock"));
  EXPECT_FALSE(trava.mid(trava.lastIndexOf('/') + 1).contains(".."));
}

} // namespace

} // namespace test_InstanciaUnica
