// Stand-in for another running copy of the till.
//   instancia <name>           takes the single-instance guard, prints "garantir=<n>", then waits
//   teimosa <name>             the same, then ignores SIGTERM
//   solta <name>               takes the guard, prints "garantir=<n>", lets the guard go, then waits
//   laco <name>                the same, then runs an event loop that takes SIGTERM over; prints the error
//                              log's lines ("erro: <text>"), then "fim" when the loop has ended, and
//                              returns from main
//   cedo <name>                holds SIGTERM first thing, as the till does, then goes through the till's
//                              start: at each step it prints "passo <n>" and waits for a line on its
//                              standard input (1: nothing else done yet; 2: the application, the log and
//                              the guard are there, the loop not hooked); then as laco
//   dorme                      only waits
//   bloqueia                   blocks SIGTERM, then waits: a SIGTERM sent to it stays pending
// Waiting ends after 60 s with exit code 3.
#include "platform/os/uInstanciaUnica.h"
#include "platform/rtl/bvLog.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The error log on the standard output.
class LogNaSaida : public bv::TDestinoLog {
public:
  void Erro(const QString&, const QString&, const QString& Texto) override
  {
    std::printf("erro: %s\n", Texto.toUtf8().constData());
    std::fflush(stdout);
  }
  bool Medindo() override { return false; }
  void Etapa(const QString&) override {}
  void Detalhe(const QString&) override {}
};

// Says which step it reached and waits until it is told to go on (a line on the standard input).
void Passo(int n)
{
  std::printf("passo %d\n", n);
  std::fflush(stdout);
  char linha[16];
  if (!std::fgets(linha, sizeof linha, stdin)) std::exit(4);
}

} // namespace

int main(int argc, char** argv)
{
  const bool cedo = argc >= 3 && std::strcmp(argv[1], "cedo") == 0;
  if (cedo) {
    TInstanciaUnica::TomaSIGTERM();
    Passo(1);
  }
  if (cedo || (argc >= 3 && std::strcmp(argv[1], "laco") == 0)) {
    QCoreApplication app(argc, argv);
    LogNaSaida log;
    bv::InstalaDestinoLog(&log);
    const int n = TInstanciaUnica::Garantir(QString::fromLocal8Bit(argv[2]));
    if (cedo) Passo(2);
    // As the till: a request held since the start ends it before the loop runs.
    bool pedido = false;
    if (cedo)
      TInstanciaUnica::LigaSIGTERMAoLaco([&pedido] {
        pedido = true;
        QCoreApplication::exit(0);
      });
    else
      TInstanciaUnica::LigaSIGTERMAoLaco();
    QTimer::singleShot(60000, [] { QCoreApplication::exit(3); });
    std::printf("garantir=%d\n", n);
    std::fflush(stdout);
    const int codigo = pedido ? 0 : QCoreApplication::exec();
    TInstanciaUnica::Liberar();
    bv::InstalaDestinoLog(nullptr);
    std::printf("fim\n");
    std::fflush(stdout);
    return codigo;
  }
  if (argc >= 3 && (std::strcmp(argv[1], "instancia") == 0 || std::strcmp(argv[1], "teimosa") == 0 ||
                    std::strcmp(argv[1], "solta") == 0)) {
    const int n = TInstanciaUnica::Garantir(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "teimosa") == 0) std::signal(SIGTERM, SIG_IGN);
    if (std::strcmp(argv[1], "solta") == 0) TInstanciaUnica::Liberar();
    std::printf("garantir=%d\n", n);
    std::fflush(stdout);
  } else if (argc >= 2 && std::strcmp(argv[1], "bloqueia") == 0) {
    sigset_t termo;
    sigemptyset(&termo);
    sigaddset(&termo, SIGTERM);
    sigprocmask(SIG_BLOCK, &termo, nullptr);
  } else if (argc < 2 || std::strcmp(argv[1], "dorme") != 0) {
    return 2;
  }
  for (int i = 0; i < 600; ++i)
    ::usleep(100000);
  return 3;
}
