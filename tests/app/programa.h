#pragma once
// The program as a person starts it: a copy installed with its arquivo.ini in a folder of the test's, on a
// private X server (Xvfb, no window manager) that xdotool types into. Each copy answers on its window
// probe (app/bvSonda.h) which windows and controls it shows, so the test waits for the window it types
// into and clicks controls by name.
#include "support/bvTestDb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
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
  // Starts the program, its window probe on a socket of its own (BV_SONDA); returns once the probe
  // answers or the program has ended.
  QProcess* Inicia(const QString& exe, const QProcessEnvironment& env = {})
  {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = env.isEmpty() ? Ambiente() : env;
    const QString sonda = pasta.path() + QStringLiteral("/sonda-%1").arg(copias.size());
    e.insert("BV_SONDA", sonda);
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    sondas[p.get()] = sonda;
    // Now and then the X server refuses a client ("could not connect to display"), and the program ends
    // at once with a failure: it is started again, at most twice.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
      p->start(exe, {});
      EXPECT_TRUE(p->waitForStarted());
      Espera(p.get(), [&] { return Pergunta(p.get(), "janelas").has_value(); });
      if (p->state() == QProcess::Running || (p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0))
        break;
    }
    copias.push_back(std::move(p));
    return copias.back().get();
  }
  // One request to the program's window probe (bvSonda.h): its answer, nothing when the program does not
  // answer.
  std::optional<QString> Pergunta(QProcess* p, const QString& pedido)
  {
    if (p->state() != QProcess::Running) return std::nullopt;
    QLocalSocket s;
    s.connectToServer(sondas[p]);
    if (!s.waitForConnected(10000)) return std::nullopt;
    s.write(pedido.toUtf8() + '\n');
    // A program busy in a long step answers late.
    while (!s.canReadLine())
      if (!s.waitForReadyRead(60000)) return std::nullopt;
    return QString::fromUtf8(s.readLine()).trimmed();
  }
  QString Sonda(QProcess* p, const QString& pedido) { return Pergunta(p, pedido).value_or(QString()); }
  // Waits for the condition while the program runs, at most `ms` (a bound that only turns a hang into a
  // failure); whether it came.
  template <class F>
  bool Espera(QProcess* p, F&& condicao, int ms = 60000)
  {
    QDeadlineTimer prazo(ms);
    while (!condicao()) {
      // The test runs no event loop: waitForFinished(0) takes the program's end in.
      if (prazo.hasExpired() || p->state() == QProcess::NotRunning || p->waitForFinished(0))
        return condicao();
      QThread::msleep(20);
    }
    return true;
  }
  // Whether the program has ended, waiting `ms` at most.
  bool Termina(QProcess* p, int ms = 60000)
  {
    return p->state() == QProcess::NotRunning || p->waitForFinished(ms);
  }
  // The window of that objectName shown; then its control of that name has the focus (empty: no wait).
  bool Mostra(QProcess* p, const QString& janela, const QString& foco = {})
  {
    return Espera(p, [&] { return Sonda(p, "visivel " + janela) == u"1"; }) &&
           (foco.isEmpty() || Espera(p, [&] { return Sonda(p, "foco " + janela) == foco; }));
  }
  // The copy still shows that window after something that could have ended it: two answers of its probe
  // that see it, so a request to end sent before the first has been taken from its event loop by the second.
  bool SegueAberta(QProcess* p, const QString& janela)
  {
    return Sonda(p, "visivel " + janela) == u"1" && Sonda(p, "visivel " + janela) == u"1";
  }
  // Clicks the named control ("janela/controle") once it is shown, enabled and not below a modal window.
  bool ClicaEm(QProcess* p, const QString& controle)
  {
    return Espera(p, [&] { return Sonda(p, "clica " + controle) == u"ok"; });
  }
  // The message window shown now ("FAlerta" or the full-screen "FAlertaTelaCheia"), empty when none.
  QString Mensagem(QProcess* p)
  {
    const QStringList janelas = Sonda(p, "janelas").split(' ', Qt::SkipEmptyParts);
    for (const char* nome : {"FAlerta", "FAlertaTelaCheia"})
      for (const QString& j : janelas)
        if (j.section(':', 0, 0) == QLatin1String(nome)) return QString::fromLatin1(nome);
    return {};
  }
  // Waits for a message (one whose text holds `trecho`, when given) and answers it: the button of that
  // text, or, empty, the message's "click here to go on"; then waits until that window has gone. Its text,
  // empty when none came or it could not be answered.
  QString Responde(QProcess* p, const QString& trecho = {}, const QString& botao = {})
  {
    QString janela, texto;
    if (!Espera(p, [&] {
          janela = Mensagem(p);
          texto = janela.isEmpty() ? QString() : Sonda(p, "texto " + janela + "/texto");
          return !janela.isEmpty() && texto.contains(trecho);
        }))
      return {};
    QString alvo = janela + "/Label2";
    if (!botao.isEmpty()) {
      alvo.clear();
      for (const char* b : {"/BtnConfirmar", "/BtnCancelar"})
        if (Sonda(p, "texto " + janela + b) == botao) alvo = janela + b;
      if (alvo.isEmpty()) return {};
    }
    const QString id = Sonda(p, "janela " + janela);
    if (!ClicaEm(p, alvo)) return {};
    if (!Espera(p, [&] { return Sonda(p, "janela " + janela) != id; })) return {};
    return texto;
  }
  // Keys ("@Return"), or text, typed into the window of that objectName once it is shown.
  void Digita(QProcess* p, const QString& janela, const QStringList& teclas)
  {
    QString id;
    EXPECT_TRUE(Espera(p,
                       [&] {
                         id = Sonda(p, "janela " + janela);
                         return !id.isEmpty() && id != u"-";
                       }))
        << janela.toStdString() << " is not shown";
    Xdotool({"windowfocus", "--sync", id});
    for (const QString& t : teclas) {
      if (t.startsWith('@'))
        Xdotool({"key", t.mid(1)});
      else
        Xdotool({"type", "--delay", "20", t});
    }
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
  // The login as a person does it, once the window is ready.
  bool Loga(QProcess* p, const QString& usuario, const QString& senha)
  {
    if (!LoginPronto(p)) return false;
    Digita(p, kLogin, {usuario, "@Return", senha, "@Return", "@Return"});
    return true;
  }
  // The login window has opened the database (its lamp is green) and its user field has the focus.
  bool LoginPronto(QProcess* p)
  {
    return Mostra(p, kLogin, QStringLiteral("Edit1")) &&
           Espera(p, [&] { return Sonda(p, "propriedade FLogin/spBanco verde") == u"true"; });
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
  std::map<const QProcess*, QString> sondas;
  const QString kLogin = QStringLiteral("FLogin");
  const QString kPrincipal = QStringLiteral("FPrincipal"); // the sale screen
};

} // namespace bvtest::app
