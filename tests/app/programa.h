#pragma once
// The program as a person starts it: a copy installed with its arquivo.ini in a folder of the test's, on a
// private X server (Xvfb, no window manager) that xdotool types into.
#include "support/bvTestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bvtest::app {

// The private X server of the test binary, started at the first test and ended after the last.
class ServidorX : public ::testing::Environment {
public:
  // ":<n>", empty when the server did not start.
  static QString Display(const QString& xvfb)
  {
    static QString display;
    if (!display.isEmpty()) return display;
    QProcess*& p = Processo();
    p = new QProcess;
    // -displayfd: the server writes its display number to our pipe once it accepts clients.
    p->setProgram(xvfb);
    p->setArguments({"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
    p->start();
    if (!p->waitForStarted()) return {};
    QByteArray numero;
    while (!numero.contains('\n') && p->waitForReadyRead(20000))
      numero += p->readAllStandardOutput();
    if (numero.trimmed().isEmpty()) return {};
    display = ":" + QString::fromLatin1(numero.trimmed());
    return display;
  }
  void TearDown() override
  {
    if (QProcess* p = Processo()) {
      p->terminate();
      p->waitForFinished(10000);
      delete p;
      Processo() = nullptr;
    }
  }

private:
  static QProcess*& Processo()
  {
    static QProcess* p = nullptr;
    return p;
  }
};
inline const bool kServidorXRegistrado = (::testing::AddGlobalTestEnvironment(new ServidorX), true);

class Programa : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(pasta.isValid());
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is needed (package xvfb)";
    ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty()) << "xdotool is needed";
    // One X server for the whole binary: a display number freed by one test and taken again at once by
    // the next test's server left programs unable to connect now and then.
    display = ServidorX::Display(xvfb);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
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
  }

  // A copy of the program under that name in a folder of its own, with its arquivo.ini naming the
  // database and the till; nfce: further lines of the [nfce] section (CR LF ended).
  QString Instala(const QString& subpasta, const QString& nome, const bvtest::DbInfo& banco, int codcaixa,
                  const QString& nfce = {})
  {
    const QString dir = pasta.path() + '/' + subpasta;
    QDir().mkpath(dir);
    const QString exe = dir + '/' + nome;
    if (!QFile::exists(exe)) EXPECT_TRUE(QFile::copy(BV_TALISCOPEPDV, exe));
    QFile ini(dir + "/arquivo.ini");
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        QStringLiteral("[bd]\r\nhost=%1\r\nnome=%2\r\n[dadosbanco]\r\nlogin=%3\r\nsenha=%4\r\nporta=%5\r\n"
                       "[nfce]\r\ncodcaixa=%6\r\n")
            .arg(banco.host, banco.database, banco.user, banco.password)
            .arg(banco.port)
            .arg(codcaixa)
            .toUtf8() +
        nfce.toUtf8());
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
    // Now and then the X server refuses a client ("could not connect to display"), and the program ends
    // at once with a failure: it is started again, at most twice.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
      p->start(exe, {});
      EXPECT_TRUE(p->waitForStarted());
      if (!p->waitForFinished(1500) || (p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0)) break;
    }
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
  // The windows of that process with that title, waiting until one is there (15 s at most).
  QStringList Janelas(QProcess* p, const QString& titulo, int decimos = 300)
  {
    for (int i = 0; i < decimos; ++i) {
      const QString r = Xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(p->processId()),
                                 "--name", "^" + titulo + "$"});
      if (!r.isEmpty()) return r.split('\n');
      if (p->state() == QProcess::NotRunning) return {};
      QThread::msleep(100);
    }
    return {};
  }
  // Keys ("@Return"), or text, typed into the window.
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
  // A click at that point of the window.
  void Clica(const QString& janela, int x, int y)
  {
    Xdotool({"mousemove", "--window", janela, QString::number(x), QString::number(y)});
    Xdotool({"click", "1"});
  }
  // The program's message windows now shown: its visible windows narrower than the screen's sale window
  // (a message window's title may be empty).
  QStringList Mensagens(QProcess* p)
  {
    QStringList r;
    const QString ids = Xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(p->processId()),
                                 "--name", ".*"});
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
      const QString g = Xdotool({"getwindowgeometry", id});
      const qsizetype i = g.indexOf(QStringLiteral("Geometry: "));
      if (i >= 0 && g.mid(i + 10).section('x', 0, 0).toInt() < 1000) r << id;
    }
    return r;
  }
  // Answers the messages that come up (single-button ones: a click on the message), one after another, until none has come for two seconds,
  // the process ended or `maximo` were answered; how many it answered.
  int FechaMensagens(QProcess* p, int maximo = 100)
  {
    int fechadas = 0;
    for (int quieto = 0; quieto < 20 && fechadas < maximo && p->state() == QProcess::Running;) {
      const QStringList m = Mensagens(p);
      if (m.isEmpty()) {
        ++quieto;
        QThread::msleep(100);
        continue;
      }
      quieto = 0;
      QThread::msleep(300);
      Clica(m.first(), 150, 50);
      ++fechadas;
      QThread::msleep(300);
    }
    return fechadas;
  }
  // A screenshot of the whole screen into that file; true when it was written.
  bool Captura(const QString& arquivo)
  {
    QProcess import;
    import.setProcessEnvironment(Ambiente());
    import.start("import", {"-window", "root", arquivo});
    return import.waitForFinished(30000) && import.exitCode() == 0 && QFile::exists(arquivo);
  }

  QTemporaryDir pasta{"/tmp/bv_programa_XXXXXX"};
  QString display;
  std::vector<std::unique_ptr<QProcess>> copias;
  const QString kLogin = QStringLiteral("Taliscope Frente De Caixa");
  const QString kPrincipal = QStringLiteral("TaliscopePDV"); // the sale screen
};

} // namespace bvtest::app
