// The demo shop's SEFAZ: the fake SEFAZ of the tests as a program of its own, for scripts/run.sh.
//
//   sefaz-demo <folder> <schemas folder> <pid>
//
// Keeps a test authority and the shop's certificate in <folder>/certificados (CN "LOJA DEMO
// LTDA:11222333000181", ten years): made at the first start, and again only when a file is missing or
// they expire within 30 days, so documents signed at an earlier start still verify. It listens on a free
// loopback port, writes the services table naming it to <folder>/servicos.ini and then the line "pronto" to
// <folder>/estado. It keeps the keys it authorised and the cancellations it registered, so the protocol query
// answers as SEFAZ would. It ends when the process <pid> (the till) is gone, or on SIGTERM. Every request it
// refused is written to standard error.
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeSefaz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <signal.h>

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: sefaz-demo <folder> <schemas folder> <pid>\n");
    return 2;
  }
  const QString pasta = args[1];
  const qint64 pid = args[3].toLongLong();
  std::signal(SIGTERM, [](int) { QCoreApplication::exit(0); });
  try {
    QDir().mkpath(pasta);
    QFile::remove(pasta + QStringLiteral("/estado"));
    const auto certificados = bvtest::fakes::CertificadosTeste::Mantidos(
        pasta + QStringLiteral("/certificados"), QStringLiteral("LOJA DEMO LTDA:11222333000181"), 3650, 30);
    bvtest::fakes::FakeSefaz sefaz(certificados, args[2]);
    sefaz.LembraCancelamentos = true;
    const QString tabela = sefaz.GravaTabelaServicos(pasta);
    QFile::remove(pasta + QStringLiteral("/servicos.ini"));
    if (!QFile::rename(tabela, pasta + QStringLiteral("/servicos.ini"))) throw std::runtime_error("services table");
    QFile estado(pasta + QStringLiteral("/estado"));
    if (!estado.open(QIODevice::WriteOnly) || estado.write("pronto\n") != 7) throw std::runtime_error("state file");
    estado.close();

    size_t vistos = 0;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      const auto problemas = sefaz.problemas.Todos();
      for (; vistos < problemas.size(); ++vistos)
        std::fprintf(stderr, "sefaz-demo: refused: %s\n", qPrintable(problemas[vistos]));
      if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) QCoreApplication::exit(0);
    });
    vigia.start(1000);
    return app.exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sefaz-demo: %s\n", e.what());
    return 1;
  }
}
