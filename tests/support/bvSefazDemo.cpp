// The demo shop's SEFAZ: the fake SEFAZ of the tests as a program of its own, for scripts/run.sh.
//
//   sefaz-demo <folder> <schemas folder> <pid>
//
// Keeps a test authority and the shop's certificate in <folder>/certificados (CN "LOJA DEMO
// LTDA:11222333000181", ten years): made at the first start, and again only when a file is missing or
// they expire within 30 days, so documents signed at an earlier start still verify. It listens on a free
// loopback port, writes the services table naming it to <folder>/servicos.ini and then the line "pronto" to
// <folder>/estado. It keeps the keys it authorised and the cancellations it registered, so the protocol query
// answers as SEFAZ would. SIGUSR1 takes it away (its port refuses connections, as a SEFAZ out of reach;
// <folder>/estado reads "fora"), SIGHUP makes it lose its answers (it takes every request, authorises the
// lot, registers the event, voids the number, and closes the connection without a word; "sem-resposta"),
// and SIGUSR2 brings it back on the same port answering again ("pronto"), each within a second. It ends when the process <pid> (the till) is gone, or on SIGTERM. Every request it refused is
// written to standard error. A relative <folder> is taken from the current folder.
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeSefaz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <atomic>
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
  const QString pasta = QDir(args[1]).absolutePath();
  const qint64 pid = args[3].toLongLong();
  std::signal(SIGTERM, [](int) { QCoreApplication::exit(0); });
  // Asked by a signal, done by the watch below (a handler may only set a flag).
  static std::atomic<int> pedido{0};
  std::signal(SIGUSR1, [](int) { pedido = SIGUSR1; });
  std::signal(SIGUSR2, [](int) { pedido = SIGUSR2; });
  std::signal(SIGHUP, [](int) { pedido = SIGHUP; });
  try {
    QDir().mkpath(pasta);
    QFile::remove(pasta + QStringLiteral("/estado"));
    const auto certificados = bvtest::fakes::CertificadosTeste::Mantidos(
        pasta + QStringLiteral("/certificados"), QStringLiteral("LOJA DEMO LTDA:11222333000181"), 3650, 30);
    bvtest::fakes::FakeSefaz sefaz(certificados, args[2]);
    sefaz.LembraCancelamentos = true;
    sefaz.ProtocoloPorChave = true;
    const QString tabela = sefaz.GravaTabelaServicos(pasta);
    QFile::remove(pasta + QStringLiteral("/servicos.ini"));
    if (!QFile::rename(tabela, pasta + QStringLiteral("/servicos.ini"))) throw std::runtime_error("services table");
    const auto anota = [&](const QByteArray& texto) {
      QFile estado(pasta + QStringLiteral("/estado"));
      return estado.open(QIODevice::WriteOnly | QIODevice::Truncate) && estado.write(texto) == texto.size();
    };
    if (!anota("pronto\n")) throw std::runtime_error("state file");

    size_t vistos = 0;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      const auto problemas = sefaz.problemas.Todos();
      for (; vistos < problemas.size(); ++vistos)
        std::fprintf(stderr, "sefaz-demo: refused: %s\n", qPrintable(problemas[vistos]));
      if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) QCoreApplication::exit(0);
      switch (pedido.exchange(0)) {
      case SIGUSR1:
        sefaz.Fora();
        if (!anota("fora\n")) std::fprintf(stderr, "sefaz-demo: state file not written\n");
        std::fprintf(stderr, "sefaz-demo: taken away (connections refused)\n");
        break;
      case SIGHUP:
        sefaz.ServicosSemResposta({QStringLiteral("NFeStatusServico4"), QStringLiteral("NFeAutorizacao4"),
                                   QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4"),
                                   QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("NFeInutilizacao4")});
        if (!anota("sem-resposta\n")) std::fprintf(stderr, "sefaz-demo: state file not written\n");
        std::fprintf(stderr, "sefaz-demo: answers lost (requests taken, connections closed without answer)\n");
        break;
      case SIGUSR2:
        sefaz.ServicosSemResposta({});
        try {
          sefaz.Volta();
        } catch (const std::exception& e) {
          std::fprintf(stderr, "sefaz-demo: not back: %s\n", e.what());
          break;
        }
        if (!anota("pronto\n")) std::fprintf(stderr, "sefaz-demo: state file not written\n");
        std::fprintf(stderr, "sefaz-demo: back\n");
        break;
      default: break;
      }
    });
    vigia.start(250);
    return app.exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sefaz-demo: %s\n", e.what());
    return 1;
  }
}
