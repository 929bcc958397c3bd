#include "persistence/bvRegistro.h"

#include "persistence/bvRTTIHelper.h"

#include <QMutex>
#include <QMutexLocker>

namespace bv {

namespace {
struct Areas {
  QMutex lock;
  QStringList nomes;
  std::vector<const EntityMeta*> entidades;
};
Areas& TheAreas()
{
  static Areas a;
  return a;
}
} // namespace

void RegistraArea(const QString& area, std::initializer_list<MetaDeEntidade> entidades)
{
  std::vector<const EntityMeta*> metas;
  for (MetaDeEntidade f : entidades)
    metas.push_back(&f());
  Areas& a = TheAreas();
  QMutexLocker l(&a.lock);
  if (a.nomes.contains(area)) return;
  a.nomes << area;
  a.entidades.insert(a.entidades.end(), metas.begin(), metas.end());
}

QStringList AreasRegistradas()
{
  Areas& a = TheAreas();
  QMutexLocker l(&a.lock);
  return a.nomes;
}

std::vector<const EntityMeta*> EntidadesRegistradas()
{
  Areas& a = TheAreas();
  QMutexLocker l(&a.lock);
  return a.entidades;
}

} // namespace bv
