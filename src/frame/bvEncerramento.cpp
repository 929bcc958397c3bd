#include "frame/bvEncerramento.h"

#include <atomic>

namespace bv::app {

namespace {
std::atomic<bool> g_encerrar{false};
} // namespace

void SolicitaEncerramento()
{
  g_encerrar = true;
}

bool EncerramentoSolicitado()
{
  return g_encerrar;
}

void RedefineEncerramento()
{
  g_encerrar = false;
}

} // namespace bv::app
