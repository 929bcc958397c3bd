/*
 * Runs the external-program sound player against small shell scripts, and checks that the player
 * GetTocadorSom returns can be replaced. Each run of a script appends one line to a log, so
 * counting lines counts runs. The tests start and stop sounds, spin the Qt event loop so that the
 * end of a process is noticed, then read the log back.
 */
#include "platform/os/bvSom.h"

#include "support/bvTestDb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>

namespace test_Som {

namespace {

// A player program that writes its pid and file to a log, then lasts as long as asked.
class TocadorProcesso : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Script and log take the test's name to keep tests apart; a log left from an earlier run is
    // removed, or its lines would be counted too.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    base = bvtest::TempDir() + '/' + QString::fromUtf8(info->name());
    log = base + ".log";
    QFile::remove(log);
  }
  QString Script(const QByteArray& corpo)
  {
    const QString s = base + ".sh";
    QFile f(s);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\necho \"$$ $1\" >> '" + log.toUtf8() + "'\n" + corpo + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return s;
  }
  QStringList Linhas()
  {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // Runs the event loop until the condition holds or 20 s pass.
  template <class F>
  bool Espera(F cond)
  {
    QDeadlineTimer prazo(20000);
    while (!cond() && !prazo.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return cond();
  }
  void Gira(int ms)
  {
    QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QString base, log;
};

TEST_F(TocadorProcesso, PlaysOnceOrLoopsUntilStopped)
{
  bv::os::TocadorProcesso t(Script("exit 0"), {"-x"});
  t.Toca("/sons/campainha.wav", false);
  ASSERT_TRUE(Espera([&] { return !t.Tocando(); }));
  // A wrongly repeated sound would add a second line during these 300 ms.
  Gira(300);
  ASSERT_EQ(Linhas().size(), 1);
  EXPECT_TRUE(Linhas()[0].endsWith(" -x")); // the fixed arguments come first

  QFile::remove(log);
  t.Toca("/sons/alerta.wav", true);
  ASSERT_TRUE(Espera([&] { return Linhas().size() >= 3; }));
  t.Para();
  EXPECT_FALSE(t.Tocando());
  // A run started just before Para may still be writing, so the count is taken after a pause and
  // must then stand still.
  Gira(300);
  const auto depois = Linhas().size();
  Gira(300);
  EXPECT_EQ(Linhas().size(), depois);
}

TEST_F(TocadorProcesso, FailingPlayerEndsTheLoop)
{
  bv::os::TocadorProcesso t(Script("exit 1"), {});
  t.Toca("/sons/alerta.wav", true);
  ASSERT_TRUE(Espera([&] { return !t.Tocando(); }));
  Gira(300);
  EXPECT_EQ(Linhas().size(), 1);
}

TEST_F(TocadorProcesso, NewSoundStopsTheOneThatPlays)
{
  // With exec, sleep takes over the shell's process, so the logged pid is that of the program
  // still running.
  bv::os::TocadorProcesso t(Script("exec sleep 30"), {});
  t.Toca("/sons/longo.wav", true);
  EXPECT_TRUE(t.Tocando()); // returns at once while the sound plays
  ASSERT_TRUE(Espera([&] { return Linhas().size() == 1; }));
  const pid_t primeiro = Linhas()[0].section(' ', 0, 0).toInt();
  t.Toca("/sons/outro.wav", false);
  ASSERT_TRUE(Espera([&] { return Linhas().size() == 2; }));
  EXPECT_TRUE(Linhas()[1].endsWith("/sons/outro.wav"));
  // Signal 0 delivers nothing and only asks whether the pid exists; an ended child exists until it
  // is reaped, hence the wait.
  EXPECT_TRUE(Espera([&] { return ::kill(primeiro, 0) != 0; }));
  t.Para();
}

TEST(Som, PlayerCanBeReplaced)
{
  struct Falso : bv::os::TocadorSom {
    void Toca(const QString&, bool) override {}
    void Para() override {}
  };
  auto falso = std::make_shared<Falso>();
  auto antigo = bv::os::SetTocadorSom(falso);
  EXPECT_EQ(bv::os::GetTocadorSom(), falso);
  // Null brings back a player that is neither null nor the fake; antigo is restored last for the
  // tests that follow.
  bv::os::SetTocadorSom(nullptr);
  EXPECT_NE(bv::os::GetTocadorSom(), nullptr);
  EXPECT_NE(bv::os::GetTocadorSom(), falso);
  bv::os::SetTocadorSom(antigo);
}

} // namespace

} // namespace test_Som
