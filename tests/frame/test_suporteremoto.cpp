// The remote-support start: a copy that is still running is gone before the new one starts, even one
// that ignores the request to end.
#include "frame/bvInstalacao.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "platform/os/bvProcessos.h"
#include "support/bvTestDb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace test_suporteremoto {

namespace {

void Grava(const QString& arquivo, const QByteArray& dados)
{
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(dados);
  f.close();
  QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

int Rodando(const QString& exe)
{
  int n = 0;
  for (pid_t pid : bv::os::ListaProcessos())
    n += bv::os::ExecutavelDoProcesso(pid) == exe;
  return n;
}

TEST(SuporteRemoto, ARunningCopyIsEndedBeforeTheNewOneStarts)
{
  const QString pasta = bvtest::TempDir() + "/suporte_remoto/";
  ASSERT_TRUE(QDir().mkpath(pasta + "antigo"));
  bv::app::SetArquivoPrograma(pasta + "TaliscopePDV");
  auto& cfg = bv::app::ConfigInstalacao();
  const bv::app::TConfigInstalacao guardada = cfg;

  // The running copy: a shell under the tool's name that ignores SIGTERM, waiting on its input (a builtin:
  // a forked child would count as a second copy until it execs).
  const QString antigo = pasta + "antigo/bvDesk.exe";
  const QString bash = QStandardPaths::findExecutable("bash");
  ASSERT_FALSE(bash.isEmpty());
  ASSERT_TRUE(QFile::copy(bash, antigo));
  QProcess copia;
  copia.start(antigo, {"-c", "trap '' TERM; echo pronto; read -r _"});
  ASSERT_TRUE(copia.waitForReadyRead(10000));
  ASSERT_EQ(Rodando(antigo), 1);

  // The tool to start: records that it ran.
  const QString marca = pasta + "iniciado";
  const QByteArray ferramenta = "#!/bin/sh\necho ok > '" + marca.toUtf8() + "'\n";
  Grava(pasta + "bvDesk.exe", ferramenta);
  cfg.SuporteRemotoSha256 = QCryptographicHash::hash(ferramenta, QCryptographicHash::Sha256).toHex();

  // The tool's start is awaited by its mark appearing in the folder; the guard only ends a wait for a tool
  // that never starts.
  QFileSystemWatcher vigia({pasta});
  QEventLoop espera;
  QObject::connect(&vigia, &QFileSystemWatcher::directoryChanged, &espera, [&] {
    if (QFile::exists(marca)) espera.quit();
  });
  QTimer guarda;
  guarda.setSingleShot(true);
  QObject::connect(&guarda, &QTimer::timeout, &espera, &QEventLoop::quit);

  TFuncoesUteis::AbreSuporteRemoto();
  EXPECT_EQ(Rodando(antigo), 0); // gone when the call returns
  EXPECT_TRUE(copia.waitForFinished(10000));
  EXPECT_EQ(copia.exitStatus(), QProcess::CrashExit);
  if (!QFile::exists(marca)) {
    guarda.start(60000);
    espera.exec();
  }
  EXPECT_TRUE(QFile::exists(marca));

  if (copia.state() != QProcess::NotRunning) copia.kill();
  cfg = guardada;
  bv::app::SetArquivoPrograma(QString());
}

} // namespace

} // namespace test_suporteremoto
