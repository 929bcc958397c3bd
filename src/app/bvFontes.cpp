#include "app/bvFontes.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace bv::app {

namespace {

struct Leitura {
  std::once_flag iniciada;
  std::thread t;
  // A start that ends before the wait (an exception, a signal) still ends the thread before the exit.
  ~Leitura()
  {
    if (t.joinable()) t.join();
  }
};

Leitura& Estado()
{
  static Leitura l;
  return l;
}

} // namespace

void IniciaLeituraFontes()
{
  Leitura& l = Estado();
  std::call_once(l.iniciada, [&l] {
    try {
      l.t = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
      // No thread: Qt reads the configuration itself, as it always does.
    }
  });
}

void AguardaLeituraFontes()
{
  Leitura& l = Estado();
  if (l.t.joinable()) l.t.join();
}

} // namespace bv::app
