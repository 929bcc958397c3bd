// scripts/run.sh as a newcomer meets it: its own arquivo.ini is rewritten on every start (also after a
// change of port or till), another file is left alone, without a display it stops with a hint; the
// demo SEFAZ serves until the till ends, is taken away and brought back, and keeps its authority.
#include "support/bvTestDb.h"
#include "support/fakes/bvCertificadosTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <functional>

#include <signal.h>

namespace test_run {

namespace {

// Runs bash with run.sh sourced (its functions only) and then the command; the exit code, stderr in erro.
int Bash(const QString& comando, QString* erro = nullptr, const QProcessEnvironment& env = {})
{
  QProcess p;
  if (!env.isEmpty()) p.setProcessEnvironment(env);
  p.start("bash", {"-c", QStringLiteral(". '%1' && %2").arg(BV_RUN_SH, comando)});
  EXPECT_TRUE(p.waitForFinished(30000));
  if (erro) *erro = QString::fromUtf8(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QByteArray Le(const QString& arquivo)
{
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Awaits the stand-in's state file reading e (the bound only turns a hang into a failure); answers what it reads.
QByteArray AguardaEstado(const QString& arquivo, const QByteArray& e, int prazo = 120000)
{
  (void)QTest::qWaitFor([&] { return Le(arquivo) == e; }, prazo);
  return Le(arquivo);
}

TEST(RunSh, RewritesItsOwnArquivoIniAndLeavesAnyOtherAlone)
{
  const QString pasta = bvtest::TempDir() + "/run_sh/";
  ASSERT_TRUE(QDir().mkpath(pasta));
  const QString ini = pasta + "arquivo.ini";
  ASSERT_EQ(Bash(QStringLiteral("escreve_arquivo_ini '%1' taliscope 15433 1").arg(ini)), 0);
  const QByteArray primeira = Le(ini);
  EXPECT_TRUE(primeira.startsWith("; written by scripts/run.sh"));
  EXPECT_TRUE(primeira.contains("\r\nporta=15433\r\n")) << primeira.constData();
  EXPECT_EQ(primeira.count("\r\n"), primeira.count('\n')); // CR LF throughout

  // A second start with another port and till: the file follows.
  ASSERT_EQ(Bash(QStringLiteral("escreve_arquivo_ini '%1' taliscope 56000 7").arg(ini)), 0);
  const QByteArray segunda = Le(ini);
  EXPECT_TRUE(segunda.contains("\r\nporta=56000\r\n")) << segunda.constData();
  EXPECT_TRUE(segunda.contains("\r\ncodcaixa=7\r\n"));
  EXPECT_FALSE(segunda.contains("15433"));
  EXPECT_FALSE(segunda.contains("logdesempenho"));

  // Asked for, the performance log is turned on.
  QProcessEnvironment desempenho = QProcessEnvironment::systemEnvironment();
  desempenho.insert("BV_LOG_DESEMPENHO", "1");
  ASSERT_EQ(Bash(QStringLiteral("escreve_arquivo_ini '%1' taliscope 56000 7").arg(ini), nullptr, desempenho), 0);
  EXPECT_EQ(Le(ini), segunda + "[parametros]\r\nlogdesempenho=1\r\n");

  // With the demo's SEFAZ, the NFC-e section names its CA and services table.
  ASSERT_EQ(Bash(QStringLiteral("escreve_arquivo_ini '%1' taliscope 56000 7 /r/ca.pem /r/servicos.ini").arg(ini)), 0);
  EXPECT_EQ(Le(ini), QByteArray(segunda).replace("codcaixa=7\r\n",
                                                 "codcaixa=7\r\ncertificadosca=/r/ca.pem\r\nservicos=/r/servicos.ini\r\n"));

  // Without it, only a services table: one that names no web-service address, so nothing leaves the
  // machine; only the pages the receipt prints stay.
  ASSERT_EQ(Bash(QStringLiteral("escreve_arquivo_ini '%1' taliscope 56000 7 '' /r/sem-sefaz.ini").arg(ini)), 0);
  EXPECT_EQ(Le(ini), QByteArray(segunda).replace("codcaixa=7\r\n", "codcaixa=7\r\nservicos=/r/sem-sefaz.ini\r\n"));
  const QString tabela = pasta + "sem-sefaz.ini";
  ASSERT_EQ(Bash(QStringLiteral("escreve_servicos_sem_sefaz '%1'").arg(tabela)), 0);
  QStringList enderecos;
  for (const QByteArray& linha : Le(tabela).split('\n'))
    if (linha.contains("://")) enderecos << QString::fromUtf8(linha.left(linha.indexOf('=')));
  EXPECT_EQ(enderecos, (QStringList{"URL-QRCode", "URL-ConsultaNFCe"}));
  EXPECT_EQ(Le(tabela).count("\r\n"), Le(tabela).count('\n'));

  // A file of the user's own is kept as it is.
  const QByteArray proprio = "[bd]\r\nhost=servidor.loja\r\n[dadosbanco]\r\nporta=5432\r\n";
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(proprio);
  }
  QString erro;
  ASSERT_EQ(Bash(QStringLiteral("escreve_arquivo_ini '%1' taliscope 56001 8").arg(ini), &erro), 0);
  EXPECT_EQ(Le(ini), proprio);
  EXPECT_TRUE(erro.contains("leaving it as it is")) << erro.toStdString();
}

// The demo's SEFAZ as run.sh starts it: ready with its services table and certificates, answering on
// loopback with the test CA, and gone once the process it watches has ended.
TEST(RunSh, TheDemosSefazServesUntilTheTillEnds)
{
  const QString pasta = bvtest::TempDir() + "/sefaz_demo";
  QDir(pasta).removeRecursively();
  QProcess caixa; // stands for the till
  caixa.start("sleep", {"60"});
  ASSERT_TRUE(caixa.waitForStarted());
  QProcess sefaz;
  sefaz.start(BV_SEFAZ_DEMO, {pasta, BV_SOURCE_DIR "/resources/Schemas/NFe", QString::number(caixa.processId())});
  ASSERT_TRUE(sefaz.waitForStarted());
  // Its certificates are made at its start: awaited, at most 120 s.
  ASSERT_EQ(AguardaEstado(pasta + "/estado", "pronto\n"), "pronto\n");
  const QString tabela = QString::fromUtf8(Le(pasta + "/servicos.ini"));
  const QRegularExpression url(QStringLiteral("\\[NFCe_SP_H\\]\r\n.*NfeStatusServico_4\\.00=(https://localhost:\\d+)/"),
                               QRegularExpression::DotMatchesEverythingOption);
  const auto m = url.match(tabela);
  ASSERT_TRUE(m.hasMatch()) << tabela.toStdString();
  // The status service answers a client of the shop's certificate (a request without a SOAP envelope is
  // refused by the fake's checks, over TLS verified against its CA).
  const auto atende = [&] {
    QProcess curl;
    curl.start("curl", {"-s", "-o", "/dev/null", "-w", "%{http_code}", "--cacert", pasta + "/certificados/ca.pem",
                        "--cert", pasta + "/certificados/cliente.pem", "--key", pasta + "/certificados/cliente.key",
                        "-d", "x", m.captured(1) + "/ws/NFeStatusServico4.asmx"});
    EXPECT_TRUE(curl.waitForFinished(30000));
    return curl.exitCode() == 0 && !curl.readAllStandardOutput().startsWith("000");
  };
  EXPECT_TRUE(atende());
  // Taken away and brought back on the same address, by the signals the guide gives.
  const auto aguarda = [&](const QByteArray& e) { return AguardaEstado(pasta + "/estado", e, 30000); };
  ::kill(pid_t(sefaz.processId()), SIGUSR1);
  ASSERT_EQ(aguarda("fora\n"), "fora\n");
  EXPECT_FALSE(atende());
  ::kill(pid_t(sefaz.processId()), SIGUSR2);
  ASSERT_EQ(aguarda("pronto\n"), "pronto\n");
  EXPECT_TRUE(atende());
  EXPECT_EQ(sefaz.state(), QProcess::Running);
  caixa.kill();
  caixa.waitForFinished(10000);
  ASSERT_TRUE(sefaz.waitForFinished(20000));
  EXPECT_EQ(sefaz.exitCode(), 0);
  // Ended, it leaves no state file that would read "pronto".
  EXPECT_FALSE(QFile::exists(pasta + "/estado"));
  // What it refused is told on its standard error (run.sh keeps it in .run/sefaz-diario.txt).
  EXPECT_TRUE(sefaz.readAllStandardError().contains("refused: NFeStatusServico4"));
}

// The demo's SEFAZ reaches each of its modes from each other by its signals (away: its port refuses; answers
// lost: it takes the request and closes the connection without a word; ready: it answers), and a signal
// sent right after another leaves it in the mode of the last.
TEST(RunSh, TheDemosSefazSignalsReachEveryModeFromEveryOther)
{
  const QString pasta = bvtest::TempDir() + "/sefaz_demo_modos";
  QDir(pasta).removeRecursively();
  QProcess caixa; // stands for the till
  caixa.start("sleep", {"120"});
  ASSERT_TRUE(caixa.waitForStarted());
  QProcess sefaz;
  sefaz.start(BV_SEFAZ_DEMO, {pasta, BV_SOURCE_DIR "/resources/Schemas/NFe", QString::number(caixa.processId())});
  ASSERT_TRUE(sefaz.waitForStarted());
  ASSERT_EQ(AguardaEstado(pasta + "/estado", "pronto\n"), "pronto\n");
  const QString url = QRegularExpression(QStringLiteral("NfeStatusServico_4\\.00=(https://localhost:\\d+/\\S+)"))
                          .match(QString::fromUtf8(Le(pasta + "/servicos.ini")))
                          .captured(1);
  ASSERT_FALSE(url.isEmpty());
  // What a client of the shop's certificate meets: an answer, a refused connection, or a closed one.
  const auto modo = [&]() -> std::string {
    QProcess curl;
    curl.start("curl", {"-s", "-o", "/dev/null", "--cacert", pasta + "/certificados/ca.pem", "--cert",
                        pasta + "/certificados/cliente.pem", "--key", pasta + "/certificados/cliente.key", "-d",
                        "x", url});
    EXPECT_TRUE(curl.waitForFinished(30000));
    switch (curl.exitCode()) {
    case 0: return "pronto";
    case 7: return "fora";
    case 52:
    case 56: return "sem-resposta";
    default: return "curl " + std::to_string(curl.exitCode());
    }
  };
  const struct {
    int sinal;
    const char* estado;
  } passos[] = {{SIGUSR1, "fora"},         {SIGHUP, "sem-resposta"}, {SIGUSR1, "fora"},
                {SIGUSR2, "pronto"},       {SIGHUP, "sem-resposta"}, {SIGUSR2, "pronto"}};
  std::string de = "pronto";
  for (const auto& p : passos) {
    SCOPED_TRACE(de + " to " + p.estado);
    ::kill(pid_t(sefaz.processId()), p.sinal);
    const QByteArray esperado = QByteArray(p.estado) + "\n";
    ASSERT_EQ(AguardaEstado(pasta + "/estado", esperado, 30000), esperado);
    EXPECT_EQ(modo(), p.estado);
    de = p.estado;
  }
  // Two signals sent at the same instant reach the program in an order of the system's, which may differ
  // from the sender's (several threads may take them): the guide has the next one sent once the state file
  // shows the one before, as above.
  caixa.kill();
  caixa.waitForFinished(10000);
  ASSERT_TRUE(sefaz.waitForFinished(20000));
  EXPECT_EQ(sefaz.exitCode(), 0);
}

// Starts the demo's SEFAZ on the folder, awaits its start and ends it as the till's end does.
// Its folder given as it stands, or relative to de when that is given; what it wrote to stderr is answered.
QByteArray IniciaSefazDemo(const QString& pasta, const QString& de = {})
{
  const QString estado = (de.isEmpty() ? pasta : de + "/" + pasta) + "/estado";
  QProcess caixa; // stands for the till
  caixa.start("sleep", {"60"});
  EXPECT_TRUE(caixa.waitForStarted());
  QFile::remove(estado);
  QProcess sefaz;
  if (!de.isEmpty()) sefaz.setWorkingDirectory(de);
  sefaz.start(BV_SEFAZ_DEMO,
              {pasta, BV_SOURCE_DIR "/resources/Schemas/NFe", QString::number(caixa.processId())});
  EXPECT_TRUE(sefaz.waitForStarted());
  AguardaEstado(estado, "pronto\n");
  const QByteArray erros = sefaz.readAllStandardError();
  EXPECT_EQ(Le(estado), "pronto\n") << erros.constData();
  // It ends with the process it watches.
  caixa.kill();
  caixa.waitForFinished(10000);
  EXPECT_TRUE(sefaz.waitForFinished(20000));
  return erros + sefaz.readAllStandardError();
}

// openssl's answer for a certificate file, the command's exit code in codigo.
QString Openssl(const QStringList& args, int* codigo = nullptr)
{
  QProcess p;
  p.start("openssl", args);
  EXPECT_TRUE(p.waitForFinished(30000));
  if (codigo) *codigo = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The demo's authority and certificates are kept across starts, so the documents of an earlier start still
// verify; they are made again only when a file is missing or they are about to expire. The till's PKCS#12
// copies follow: the demo SEFAZ's client certificate, or the self-signed one of the demo without SEFAZ.
TEST(RunSh, TheDemosCertificatesAreMadeOnceAndAgainOnlyWhenMissingOrExpiring)
{
  const QString pasta = bvtest::TempDir() + "/sefaz_demo_certificados";
  const QString certs = pasta + "/certificados";
  QDir(pasta).removeRecursively();
  const QString pfx = pasta + "/certificado-demo.pfx", senha = pasta + "/certificado-demo-senha";
  const QString fazPfx = QStringLiteral("pfx_demo '%1' '%2' '%3'").arg(certs, pfx, senha);
  const auto noPfx = [&] {
    return Openssl({"pkcs12", "-in", pfx, "-passin", "file:" + senha, "-nokeys", "-clcerts"});
  };
  const auto cliente = [&] { return Openssl({"x509", "-in", certs + "/cliente.pem"}); };

  IniciaSefazDemo(pasta);
  const QByteArray ca = Le(certs + "/ca.pem");
  ASSERT_FALSE(ca.isEmpty());
  ASSERT_EQ(Bash(fazPfx), 0);
  const QByteArray primeiroPfx = Le(pfx);
  EXPECT_TRUE(noPfx().contains(cliente())) << "the till signs with the demo SEFAZ's client certificate";
  EXPECT_EQ(QFile::permissions(pfx) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

  IniciaSefazDemo(pasta);
  EXPECT_EQ(Le(certs + "/ca.pem"), ca) << "kept across starts";
  const QByteArray relativa = IniciaSefazDemo(QFileInfo(pasta).fileName(), QFileInfo(pasta).path());
  EXPECT_EQ(Le(certs + "/ca.pem"), ca) << "kept when its folder is given relative to where it starts";
  EXPECT_FALSE(relativa.contains("new authority")) << relativa.constData();
  ASSERT_EQ(Bash(fazPfx), 0);
  EXPECT_EQ(Le(pfx), primeiroPfx) << "kept while it holds the same certificate";

  const struct {
    const char* caso;
    std::function<void()> prepara;
  } refeitos[] = {
      {"a key missing", [&] { QFile::remove(certs + "/servidor.key"); }},
      {"about to expire",
       [&] { bvtest::fakes::CertificadosTeste(certs, QStringLiteral("LOJA DEMO LTDA:11222333000181"), 2); }},
      {"another shop's",
       [&] { bvtest::fakes::CertificadosTeste(certs, QStringLiteral("OUTRA LOJA:1"), 3650); }},
  };
  for (const auto& r : refeitos) {
    SCOPED_TRACE(r.caso);
    r.prepara();
    const QByteArray antes = Le(certs + "/ca.pem");
    const QByteArray erros = IniciaSefazDemo(pasta);
    EXPECT_NE(Le(certs + "/ca.pem"), antes) << "made again";
    EXPECT_TRUE(erros.contains("a new authority and new certificates are made")) << "and said";
    int codigo = -1;
    Openssl({"verify", "-CAfile", certs + "/ca.pem", certs + "/servidor.pem", certs + "/cliente.pem"},
            &codigo);
    EXPECT_EQ(codigo, 0);
    Openssl({"x509", "-in", certs + "/cliente.pem", "-noout", "-checkend", QString::number(3000 * 86400)},
            &codigo);
    EXPECT_EQ(codigo, 0) << "ten years";
    EXPECT_TRUE(QFile::exists(certs + "/servidor.key"));
    const QByteArray pfxAntes = Le(pfx);
    ASSERT_EQ(Bash(fazPfx), 0);
    EXPECT_NE(Le(pfx), pfxAntes);
    EXPECT_TRUE(noPfx().contains(cliente())) << "the copy follows the new certificate";
  }

  // Without the SEFAZ: a self-signed certificate of its own, made once.
  const QString semPfx = pasta + "/certificado-sem-sefaz.pfx",
                semSenha = pasta + "/certificado-sem-sefaz-senha";
  const QString fazSem = QStringLiteral("pfx_sem_sefaz '%1' '%2'").arg(semPfx, semSenha);
  ASSERT_EQ(Bash(fazSem), 0);
  const QByteArray sem = Le(semPfx);
  ASSERT_FALSE(sem.isEmpty());
  ASSERT_EQ(Bash(fazSem), 0);
  EXPECT_EQ(Le(semPfx), sem);
  QFile certPem(pasta + "/sem-sefaz.pem");
  ASSERT_TRUE(certPem.open(QIODevice::WriteOnly));
  certPem.write(
      Openssl({"pkcs12", "-in", semPfx, "-passin", "file:" + semSenha, "-nokeys", "-clcerts"}).toUtf8());
  certPem.close();
  EXPECT_EQ(Openssl({"x509", "-in", certPem.fileName(), "-noout", "-issuer"}).mid(7),
            Openssl({"x509", "-in", certPem.fileName(), "-noout", "-subject"}).mid(8))
      << "self-signed";
  EXPECT_TRUE(Openssl({"x509", "-in", certPem.fileName(), "-noout", "-subject"})
                  .contains("LOJA DEMO LTDA:11222333000181"));
}

// A stand-in's process id is written where a user can stop it; it is no child of the script (which becomes
// the till), and once it ends it is reaped, never left a zombie.
TEST(RunSh, AStandInsPidIsKeptAndItIsReapedWhenItEnds)
{
  const QString pasta = bvtest::TempDir() + "/substituto";
  QDir(pasta).removeRecursively();
  QString erro;
  EXPECT_EQ(Bash(QStringLiteral(R"sh(d='%1'
inicia_substituto "$d/sefaz/pid" "$d/diario.txt" sh -c 'echo servindo; exec sleep 60'
p=$(cat "$d/sefaz/pid")
[ -n "$p" ] && kill -0 "$p" || { echo "no pid" >&2; exit 2; }
[ "$(ps -o ppid= -p "$p" | tr -d ' ')" != $$ ] || { echo "a child of the script" >&2; exit 3; }
for _ in $(seq 1 100); do grep -qs servindo "$d/diario.txt" && break; sleep 0.1; done
grep -qs servindo "$d/diario.txt" || { echo "no output in its log" >&2; exit 4; }
kill "$p"
for _ in $(seq 1 100); do ps -p "$p" >/dev/null || break; sleep 0.1; done
! ps -o stat= -p "$p" >&2 || { echo "left unreaped" >&2; exit 5; })sh")
                     .arg(pasta),
                 &erro),
            0)
      << erro.toStdString();
}

TEST(RunSh, WithoutADisplayItStopsWithAHint)
{
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(v));
  QString erro;
  EXPECT_EQ(Bash("verifica_tela", &erro, env), 1);
  EXPECT_TRUE(erro.contains("xvfb-run -a scripts/run.sh")) << erro.toStdString();

  // The script itself stops there, before installing or building anything.
  QProcess p;
  p.setProcessEnvironment(env);
  p.start("bash", {BV_RUN_SH});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(p.readAllStandardError().contains("no display"));
  EXPECT_TRUE(p.readAllStandardOutput().isEmpty());

  env.insert("DISPLAY", ":99");
  EXPECT_EQ(Bash("verifica_tela", nullptr, env), 0);
}

// BV_CAIXA names the till (1 to 99); anything else stops the script before it installs or builds.
TEST(RunSh, ATillNumberOutOfRangeStopsItAtOnce)
{
  for (const char* caixa : {"0", "100", "2a", "01"}) {
    SCOPED_TRACE(caixa);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":99");
    env.insert("BV_CAIXA", QString::fromLatin1(caixa));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start("bash", {BV_RUN_SH});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("BV_CAIXA is a till number from 1 to 99"));
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
  }
}

} // namespace

} // namespace test_run
