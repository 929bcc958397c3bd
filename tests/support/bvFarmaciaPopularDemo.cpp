// The demo shop's Farmácia Popular service: the fake of the tests as a program of its own, for
// scripts/run.sh.
//
//   farmaciapopular-demo <folder> <pid>
//
// Makes a test authority in <folder>/certificados, listens on a free loopback port, writes the station
// tool's stand-in to <folder>/gbasmsb and then the lines "url=<address>", "namespace=<namespace>" and
// "pronto" to <folder>/estado. The demo's programme medicine (bar code 7896004700014, a package of 30
// tablets at 10,00) gets 7,50 of the ministry for the tablets asked, within the price of one package, so
// the patient pays the rest and the sale can be finished. It ends when the process <pid> (the till) is gone, or on SIGTERM. Every
// request it refused is written to standard error, and so are the authorisations it holds confirmed (as
// "nuAutorizacao/nuCupomFiscal", a reversed one dropping out) each time they change.
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeFarmaciaPopular.h"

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
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: farmaciapopular-demo <folder> <pid>\n");
    return 2;
  }
  const QString pasta = args[1];
  const qint64 pid = args[2].toLongLong();
  std::signal(SIGTERM, [](int) { QCoreApplication::exit(0); });
  try {
    QDir().mkpath(pasta);
    QFile::remove(pasta + QStringLiteral("/estado"));
    bvtest::fakes::CertificadosTeste certificados(pasta + QStringLiteral("/certificados"),
                                                  QStringLiteral("cliente-teste"), 3650);
    bvtest::fakes::FakeFarmaciaPopular fp(certificados);
    fp.SubsidioMS = {{QStringLiteral("7896004700014"), 7.5}};
    fp.Cnpj = QStringLiteral("11222333000181");
    QFile ferramenta(pasta + QStringLiteral("/gbasmsb"));
    if (!ferramenta.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        ferramenta.write(("#!/bin/sh\necho " + fp.DnaEsperado.toUtf8() + "\n")) <= 0)
      throw std::runtime_error("station tool");
    ferramenta.close();
    ferramenta.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile estado(pasta + QStringLiteral("/estado"));
    if (!estado.open(QIODevice::WriteOnly) ||
        estado.write(("url=" + fp.Url() + "\nnamespace=" + fp.Namespace + "\npronto\n").toUtf8()) <= 0)
      throw std::runtime_error("state file");
    estado.close();

    size_t vistos = 0;
    QStringList confirmadas;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      const auto recusas = fp.rejeicoes.Todos();
      for (; vistos < recusas.size(); ++vistos)
        std::fprintf(stderr, "farmaciapopular-demo: refused: %s\n", qPrintable(recusas[vistos]));
      if (const QStringList agora = fp.Confirmadas(); agora != confirmadas) {
        confirmadas = agora;
        std::fprintf(stderr, "farmaciapopular-demo: confirmed: %s\n",
                     qPrintable(agora.isEmpty() ? QStringLiteral("none") : agora.join(u' ')));
      }
      if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) QCoreApplication::exit(0);
    });
    vigia.start(1000);
    return app.exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "farmaciapopular-demo: %s\n", e.what());
    return 1;
  }
}
