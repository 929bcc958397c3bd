#include "maintenance/bvStatusAtualizacao.h"

#include <mutex>

namespace bv::maint {

namespace {
std::mutex g_mutex;
TFabricaStatusAtualizacao g_fabrica;
} // namespace

void SetFabricaStatusAtualizacao(TFabricaStatusAtualizacao fabrica)
{
  std::lock_guard lock(g_mutex);
  g_fabrica = std::move(fabrica);
}

TFabricaStatusAtualizacao FabricaStatusAtualizacao()
{
  std::lock_guard lock(g_mutex);
  return g_fabrica;
}

} // namespace bv::maint
