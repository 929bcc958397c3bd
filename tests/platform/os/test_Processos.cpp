#include "platform/os/bvProcessos.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace test_Processos {

namespace {

TEST(Processos, ReadsTheCurrentProcess)
{
  const auto lista = bv::os::ListaProcessos();
  EXPECT_NE(std::find(lista.begin(), lista.end(), ::getpid()), lista.end());
  EXPECT_EQ(bv::os::UsuarioDoProcesso(::getpid()), ::getuid());
  EXPECT_TRUE(bv::os::MesmoUsuarioESessao(::getpid()));
  EXPECT_TRUE(bv::os::ExecutavelDoProcesso(999999999).isEmpty());
  EXPECT_FALSE(bv::os::UsuarioDoProcesso(999999999).has_value());
}

TEST(Processos, NoSessionIsASessionOfItsOwn)
{
  using S = std::optional<QString>;
  struct Caso {
    S dele, minha;
    bool mesma;
  };
  const Caso casos[] = {
      {std::nullopt, std::nullopt, true},
      {std::nullopt, S("7"), false},
      {S("7"), std::nullopt, false},
      {S("7"), S("7"), true},
      {S("7"), S("8"), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dele.value_or("-").toStdString() + " / " + c.minha.value_or("-").toStdString());
    EXPECT_EQ(bv::os::MesmasSessoes(c.dele, c.minha), c.mesma);
  }
}

TEST(Processos, TheSessionIsTheLoginSessionElseTheDisplay)
{
  struct Caso {
    const char* ambiente; // entries separated by '|', as NULs in /proc/<pid>/environ
    const char* audit;
    std::optional<QString> sessao;
  };
  const Caso casos[] = {
      {"XDG_SESSION_ID=c2|DISPLAY=:1", "4294967295", QString("c2")},
      {"DISPLAY=:1", "17", QString("17")},
      {"DISPLAY=:1", "4294967295", QString("x11::1")},
      {"DISPLAY=:1.2", "", QString("x11::1")},
      {"DISPLAY=unix:1", "", QString("x11::1")},
      {"DISPLAY=Terminal7:10.0", "", QString("x11:terminal7:10")},
      {"WAYLAND_DISPLAY=wayland-0|XDG_RUNTIME_DIR=/run/user/1000|DISPLAY=:0", "", QString("wayland:/run/user/1000/wayland-0")},
      {"WAYLAND_DISPLAY=/tmp/w/../w1", "", QString("wayland:/tmp/w1")},
      {"XDG_SESSION_ID=|DISPLAY=|PATH=/bin", "4294967295", std::nullopt},
      {"NAO_DISPLAY=:1", "", std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ambiente);
    const QByteArray ambiente = QByteArray(c.ambiente).replace('|', '\0') + '\0';
    EXPECT_EQ(bv::os::SessaoDeAmbiente(ambiente, c.audit), c.sessao);
  }
}

TEST(Processos, EndsOtherProgramsByNameForTheCurrentUserOnly)
{
  QTemporaryDir pasta("/tmp/bv_os_processos_XXXXXX");
  ASSERT_TRUE(pasta.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(pasta.path()).constData(), 0755), 0);
  const QString bvdesk = pasta.path() + "/bvDesk.exe";
  const QString outro = pasta.path() + "/outro";
  ASSERT_TRUE(QFile::copy(BV_OS_AUXILIAR, bvdesk));
  ASSERT_TRUE(QFile::copy(BV_OS_AUXILIAR, outro));

  std::vector<std::unique_ptr<QProcess>> ps;
  auto inicia = [&](const QString& programa, const char* modo, const QStringList& prefixo = {}) {
    auto p = std::make_unique<QProcess>();
    if (prefixo.isEmpty())
      p->start(programa, {modo});
    else
      p->start(prefixo.first(), prefixo.mid(1) << programa << modo);
    EXPECT_TRUE(p->waitForStarted());
    ps.push_back(std::move(p));
    return ps.back().get();
  };
  // The copies that must be left alone block SIGTERM: one sent to them stays pending, so the check after
  // each call needs no wait.
  QProcess* meu = inicia(bvdesk, "dorme");
  inicia(outro, "bloqueia");
  inicia(bvdesk, "bloqueia", {"runuser", "-u", "nobody", "--"});
  auto copias = [&](const QString& exe) {
    QList<pid_t> r;
    for (pid_t pid : bv::os::ListaProcessos())
      if (bv::os::ExecutavelDoProcesso(pid) == exe) r << pid;
    return r;
  };
  // True as soon as the condition holds; false once the bound has passed without it.
  auto espera = [](auto&& condicao) {
    QDeadlineTimer prazo(60000);
    while (!condicao()) {
      if (prazo.hasExpired()) return false;
      ::usleep(20000);
    }
    return true;
  };
  // Wait until every copy runs its program (runuser starts it a moment later).
  QList<pid_t> poupados;
  ASSERT_TRUE(espera([&] {
    if (copias(bvdesk).size() != 2 || copias(outro).size() != 1) return false;
    poupados = copias(outro);
    for (pid_t pid : copias(bvdesk))
      if (bv::os::UsuarioDoProcesso(pid) != ::getuid()) poupados << pid;
    return poupados.size() == 2;
  }));
  // Each spared copy still runs and no SIGTERM waits for it.
  auto poupadosIntactos = [&] {
    for (pid_t pid : poupados) {
      QFile f(QStringLiteral("/proc/%1/status").arg(pid));
      if (!f.open(QIODevice::ReadOnly)) return false;
      for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha.startsWith("State:") && (linha.contains("zombie") || linha.contains("dead"))) return false;
        if ((linha.startsWith("SigPnd:") || linha.startsWith("ShdPnd:")) &&
            (linha.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGTERM - 1))) != 0)
          return false;
      }
    }
    return true;
  };
  ASSERT_TRUE(poupadosIntactos());

  EXPECT_FALSE(bv::os::EncerraProcessosPorNome("naoexiste.exe"));
  EXPECT_TRUE(bv::os::EncerraProcessosPorNome("BVDESK.EXE"));
  EXPECT_TRUE(poupadosIntactos());
  ASSERT_TRUE(meu->waitForFinished(60000));

  // The full path names the program too, its letters A to Z in either case, and only that one: a program
  // of the same name in another folder is left alone.
  ASSERT_TRUE(QDir().mkpath(pasta.path() + "/outra"));
  const QString mesmoNome = pasta.path() + "/outra/bvDesk.exe";
  ASSERT_TRUE(QFile::copy(BV_OS_AUXILIAR, mesmoNome));
  inicia(mesmoNome, "bloqueia");
  ASSERT_TRUE(espera([&] { return copias(mesmoNome).size() == 1; }));
  poupados << copias(mesmoNome);
  QProcess* segundo = inicia(bvdesk, "dorme");
  ASSERT_TRUE(espera([&] { return copias(bvdesk).size() == 2; }));
  EXPECT_TRUE(bv::os::EncerraProcessosPorNome(pasta.path() + "/BVDESK.exe"));
  EXPECT_TRUE(poupadosIntactos());
  EXPECT_TRUE(segundo->waitForFinished(60000));
  poupados.removeLast(); // a bare name reaches it below

  // Only the letters A to Z match in either case.
  const QString acento = pasta.path() + QString::fromUtf8("/bvD\u00e9sk");
  ASSERT_TRUE(QFile::copy(BV_OS_AUXILIAR, acento));
  QProcess* terceiro = inicia(acento, "dorme");
  ASSERT_TRUE(espera([&] { return copias(acento).size() == 1; }));
  EXPECT_FALSE(bv::os::EncerraProcessosPorNome(QString::fromUtf8("BVD\u00c9SK")));
  EXPECT_TRUE(bv::os::EncerraProcessosPorNome(QString::fromUtf8("BVD\u00e9SK")));
  EXPECT_TRUE(terceiro->waitForFinished(60000));

  // With a wait, even a copy that ignores the request has ended when the call returns.
  auto teimoso = std::make_unique<QProcess>();
  teimoso->start(bvdesk, {"teimosa", "bv_os_processos_teste"});
  ASSERT_TRUE(teimoso->waitForReadyRead(20000)); // SIGTERM is ignored from here on
  const pid_t pidTeimoso = pid_t(teimoso->processId());
  EXPECT_TRUE(bv::os::EncerraProcessosPorNome("bvDesk.exe", 300));
  EXPECT_TRUE(bv::os::ExecutavelDoProcesso(pidTeimoso).isEmpty());
  EXPECT_TRUE(copias(mesmoNome).isEmpty()) << "a bare name matches in any folder";
  ASSERT_TRUE(teimoso->waitForFinished(60000));
  EXPECT_EQ(teimoso->exitStatus(), QProcess::CrashExit);
  EXPECT_TRUE(poupadosIntactos());

  for (pid_t pid : bv::os::ListaProcessos())
    if (bv::os::ExecutavelDoProcesso(pid).startsWith(pasta.path() + '/')) ::kill(pid, SIGKILL);
  for (auto& p : ps)
    p->waitForFinished(10000);
}

} // namespace

} // namespace test_Processos
