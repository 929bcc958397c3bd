#include "bvRTTI.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace bv {

namespace {
struct Cache {
  QMutex lock;
  QHash<QString, QString> values;
};

// Lives for the whole process; the pointer is cleared when static destruction reaches it.
struct CacheHolder {
  Cache cache;
  Cache* live = &cache;
  ~CacheHolder() { live = nullptr; }
};

CacheHolder gHolder;
} // namespace

bool TCacheMetaRTTI::Obter(const QString& AChave, QString& AValor)
{
  AValor.clear();
  Cache* c = gHolder.live;
  if (!c) return false;
  QMutexLocker l(&c->lock);
  auto it = c->values.constFind(AChave);
  if (it == c->values.constEnd()) return false;
  AValor = *it;
  return true;
}

void TCacheMetaRTTI::Guardar(const QString& AChave, const QString& AValor)
{
  Cache* c = gHolder.live;
  if (!c) return;
  QMutexLocker l(&c->lock);
  c->values.insert(AChave, AValor);
}

QString TCacheMetaRTTI::Chave(const QString& qualifiedName, bool IsPg, const QString& fragmento)
{
  return qualifiedName + (IsPg ? QLatin1String("|True|") : QLatin1String("|False|")) + fragmento;
}

} // namespace bv
