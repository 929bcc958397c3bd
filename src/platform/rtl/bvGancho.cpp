#include "platform/rtl/bvGancho.h"

namespace bv {

namespace {
std::vector<GanchoBase*>& Registro()
{
  static std::vector<GanchoBase*> r;
  return r;
}
} // namespace

GanchoBase::GanchoBase(const char* nome, TUsoGancho uso) : nome_(nome), uso_(uso)
{
  Registro().push_back(this);
}

const std::vector<GanchoBase*>& Ganchos()
{
  return Registro();
}

QStringList GanchosVazios()
{
  QStringList r;
  for (const GanchoBase* g : Registro())
    if (g->Necessario() && !g->Preenchido()) r << g->Nome();
  return r;
}

void EsvaziaGanchos()
{
  for (GanchoBase* g : Registro())
    g->Esvazia();
}

} // namespace bv
