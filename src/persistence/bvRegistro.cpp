/*
 * Keeps one process-wide list of area names and of functions that return entity descriptions,
 * guarded by a mutex. Registering stores only the function pointers; the listing copies them under
 * the lock and calls them after releasing it.
 */
#include "persistence/bvRegistro.h"

#include "persistence/bvRTTIHelper.h"

#include <QMutex>
#include <QMutexLocker>

namespace bv {

namespace {
struct Areas {
  QMutex lock;
  QStringList nomes;
  std::vector<MetaDeEntidade> entidades;
};
Areas& TheAreas()
{
  static Areas a;
  return a;
}
} // namespace

void RegistraArea(const QString& area, std::initializer_list<MetaDeEntidade> entidades)
{
  Areas& a = TheAreas();
  QMutexLocker l(&a.lock);
  // A name seen before returns early, so its second list is dropped even when it differs.
  if (a.nomes.contains(area)) return;
  a.nomes << area;
  a.entidades.insert(a.entidades.end(), entidades.begin(), entidades.end());
}

QStringList AreasRegistradas()
{
  Areas& a = TheAreas();
  QMutexLocker l(&a.lock);
  return a.nomes;
}

std::vector<const EntityMeta*> EntidadesRegistradas()
{
  std::vector<MetaDeEntidade> funcoes;
  {
    Areas& a = TheAreas();
    QMutexLocker l(&a.lock);
    funcoes = a.entidades;
  }
  // Built outside the lock: a description takes the descriptions' own registry lock.
  std::vector<const EntityMeta*> metas;
  metas.reserve(funcoes.size());
  for (MetaDeEntidade f : funcoes)
    metas.push_back(&f());
  return metas;
}

} // namespace bv
