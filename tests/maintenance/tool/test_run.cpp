// scripts/run.sh as a newcomer meets it: its own arquivo.ini is rewritten on every start (also after a
// change of port or till), another file is left alone, and without a display it stops with a hint.
#include "support/bvTestDb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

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

TEST(RunSh, RewritesItsOwnArquivoIniAndLeavesAnyOtherAlone)
{
  const QString pasta = bvtest::TempDir() + "/run_sh/";
  ASSERT_TRUE(QDir().mkpath(pasta));
  const QString ini = pasta + "arquivo.ini";
  ASSERT_EQ(Bash(QStringLiteral("escreve_arquivo_ini '%1' taliscope 55433 1").arg(ini)), 0);
  const QByteArray primeira = Le(ini);
  EXPECT_TRUE(primeira.startsWith("; written by scripts/run.sh"));
  EXPECT_TRUE(primeira.contains("\r\nporta=55433\r\n")) << primeira.constData();
  EXPECT_EQ(primeira.count("\r\n"), primeira.count('\n')); // CR LF throughout

  // A second start with another port and till: the file follows.
  ASSERT_EQ(Bash(QStringLiteral("escreve_arquivo_ini '%1' taliscope 56000 7").arg(ini)), 0);
  const QByteArray segunda = Le(ini);
  EXPECT_TRUE(segunda.contains("\r\nporta=56000\r\n")) << segunda.constData();
  EXPECT_TRUE(segunda.contains("\r\ncodcaixa=7\r\n"));
  EXPECT_FALSE(segunda.contains("55433"));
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
  for (QDeadlineTimer prazo(120000); Le(pasta + "/estado") != "pronto\n" && !prazo.hasExpired();)
    QThread::msleep(50);
  ASSERT_EQ(Le(pasta + "/estado"), "pronto\n");
  const QString tabela = QString::fromUtf8(Le(pasta + "/servicos.ini"));
  const QRegularExpression url(QStringLiteral("\\[NFCe_SP_H\\]\r\n.*NfeStatusServico_4\\.00=(https://localhost:\\d+)/"),
                               QRegularExpression::DotMatchesEverythingOption);
  const auto m = url.match(tabela);
  ASSERT_TRUE(m.hasMatch()) << tabela.toStdString();
  // The status service answers a client of the shop's certificate (a request without a SOAP envelope is
  // refused by the fake's checks, over TLS verified against its CA).
  QProcess curl;
  curl.start("curl", {"-s", "-o", "/dev/null", "-w", "%{http_code}", "--cacert", pasta + "/certificados/ca.pem",
                      "--cert", pasta + "/certificados/cliente.pem", "--key", pasta + "/certificados/cliente.key",
                      "-d", "x", m.captured(1) + "/ws/NFeStatusServico4.asmx"});
  ASSERT_TRUE(curl.waitForFinished(30000));
  EXPECT_EQ(curl.exitCode(), 0);
  EXPECT_FALSE(curl.readAllStandardOutput().startsWith("000"));
  EXPECT_EQ(sefaz.state(), QProcess::Running);
  caixa.kill();
  caixa.waitForFinished(10000);
  ASSERT_TRUE(sefaz.waitForFinished(20000));
  EXPECT_EQ(sefaz.exitCode(), 0);
  // What it refused is told on its standard error (run.sh keeps it in .run/sefaz-diario.txt).
  EXPECT_TRUE(sefaz.readAllStandardError().contains("refused: NFeStatusServico4"));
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

} // namespace

} // namespace test_run
