#include "persistence/bvPoolQuery.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <atomic>
#include <memory>
#include <vector>

namespace bv {

namespace {

std::atomic<uint64_t> gNextThread{1};

// Live threads by pool id; a thread's id leaves the set when the thread ends.
QMutex& LiveLock()
{
  static QMutex m;
  return m;
}
QSet<uint64_t>& Live()
{
  static QSet<uint64_t> s;
  return s;
}

struct ThreadToken {
  uint64_t id = gNextThread.fetch_add(1);
  ThreadToken()
  {
    QMutexLocker l(&LiveLock());
    Live().insert(id);
  }
  ~ThreadToken()
  {
    QMutexLocker l(&LiveLock());
    Live().remove(id);
  }
};

struct TEntrada {
  QString Chave;
  uint64_t ConnId = 0;
  std::unique_ptr<db::Query> Query;
  bool EmUso = false;
  int64_t Uso = 0;
  uint64_t Thread = 0;

  ~TEntrada()
  {
    if (!Query) return;
    try {
      if (Query->Active()) Query->Close();
    } catch (...) {
      (void)Query.release(); // a query that cannot be closed is not freed
    }
  }
};

struct Pool {
  QMutex lock;
  std::vector<std::unique_ptr<TEntrada>> entradas;
  int64_t uso = 0;
  bool vivo = true;
};

// The lock and the state are never destroyed: a call made while the program ends, after the module's end,
// still finds them and makes a standalone query.
Pool& ThePool()
{
  static Pool* p = new Pool;
  return *p;
}

// The module's end: entries in use are detached (their queries live on with their users), the rest go.
struct FimDoPool {
  ~FimDoPool()
  {
    Pool& pool = ThePool();
    QMutexLocker l(&pool.lock);
    for (auto& e : pool.entradas)
      if (e->EmUso) (void)e->Query.release();
    pool.entradas.clear();
    pool.vivo = false;
  }
} gFimDoPool;

std::unique_ptr<db::Query> NovaQuery(db::Connection* conn, const QString& sql, bool pooled)
{
  auto q = std::make_unique<db::Query>(conn);
  q->SetCachedUpdates(true);
  q->SetDefaultValues(true);
  if (pooled) {
    q->SetFetchAll(true);
    q->SetAutoPrepare(true);
  }
  q->SetSQL(sql);
  return q;
}

// Inside the lock, after each new entry: entries of ended threads on the connection the current thread
// uses go (unless in use), and the current thread keeps at most the limit of free entries, the least
// recently used going first. An ended thread's entries on another connection wait for that connection's
// next user: another thread may be using the connection now, and freeing a query touches its session.
void LimpaPoolQuery(uint64_t atual, uint64_t conexao)
{
  auto& v = ThePool().entradas;
  QSet<uint64_t> vivas, mortas;
  for (size_t i = v.size(); i-- > 0;) {
    const uint64_t t = v[i]->Thread;
    if (t == atual || v[i]->ConnId != conexao) continue;
    bool viva;
    if (vivas.contains(t))
      viva = true;
    else if (mortas.contains(t))
      viva = false;
    else {
      viva = ThreadAtiva(t);
      (viva ? vivas : mortas).insert(t);
    }
    if (!viva && !v[i]->EmUso) v.erase(v.begin() + qsizetype(i));
  }
  int count = 0;
  for (const auto& e : v)
    if (e->Thread == atual) ++count;
  while (count > LimitePoolQuery) {
    size_t best = v.size();
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i]->Thread == atual && !v[i]->EmUso && (best == v.size() || v[i]->Uso < v[best]->Uso)) best = i;
    if (best == v.size()) break;
    v.erase(v.begin() + qsizetype(best));
    --count;
  }
}

} // namespace

uint64_t IdThreadPool()
{
  thread_local ThreadToken token;
  return token.id;
}

bool ThreadAtiva(uint64_t id)
{
  QMutexLocker l(&LiveLock());
  return Live().contains(id);
}

QString ChavePoolQuery(db::Connection* conn, const QString& sql)
{
  return QString::number(conn ? conn->Id() : 0, 16).toUpper().rightJustified(8, '0') + '|' +
         QString::number(IdThreadPool(), 16).toUpper().rightJustified(8, '0') + '|' + sql;
}

db::Query* ObterQueryPool(db::Connection* conn, const QString& sql, bool bypass)
{
  if (bypass || LimitePoolQuery <= 0) return NovaQuery(conn, sql, false).release();
  const QString chave = ChavePoolQuery(conn, sql);
  const uint64_t thread = IdThreadPool();
  Pool& pool = ThePool();
  QMutexLocker l(&pool.lock);
  if (!pool.vivo) return NovaQuery(conn, sql, false).release();
  for (auto& e : pool.entradas) {
    if (!e->EmUso && e->Chave == chave) {
      e->EmUso = true;
      e->Uso = ++pool.uso;
      return e->Query.get();
    }
  }
  auto e = std::make_unique<TEntrada>();
  e->Query = NovaQuery(conn, sql, true);
  e->Chave = chave;
  e->ConnId = conn ? conn->Id() : 0;
  e->EmUso = true;
  e->Uso = ++pool.uso;
  e->Thread = thread;
  db::Query* q = e->Query.get();
  pool.entradas.push_back(std::move(e));
  LimpaPoolQuery(thread, conn ? conn->Id() : 0);
  return q;
}

void DevolverQueryPool(db::Query* q)
{
  if (!q) return;
  bool falhou = false;
  try {
    if (q->Active()) {
      if (q->CachedUpdates() && q->UpdatesPending()) q->CancelUpdates();
      q->Close();
    }
  } catch (...) {
    falhou = true;
  }
  if (!falhou) {
    try {
      q->GetParams().ClearValues();
    } catch (...) {
      falhou = true;
    }
  }
  {
    Pool& pool = ThePool();
    QMutexLocker l(&pool.lock);
    if (pool.vivo) {
      auto& v = pool.entradas;
      for (size_t i = 0; i < v.size(); ++i) {
        if (v[i]->Query.get() != q) continue;
        if (falhou)
          v.erase(v.begin() + qsizetype(i));
        else
          v[i]->EmUso = false;
        return;
      }
    }
  }
  try {
    delete q;
  } catch (...) {
  }
}

void LiberarConexaoPool(db::Connection* conn)
{
  if (!conn) return;
  Pool& pool = ThePool();
  QMutexLocker l(&pool.lock);
  auto& v = pool.entradas;
  for (size_t i = v.size(); i-- > 0;) {
    if (v[i]->ConnId != conn->Id()) continue;
    if (v[i]->EmUso) (void)v[i]->Query.release(); // freed by its user's DevolverQueryPool
    v.erase(v.begin() + qsizetype(i));
  }
}

int PoolQueryEntradas(db::Connection* conn, bool somenteEmUso)
{
  Pool& pool = ThePool();
  QMutexLocker l(&pool.lock);
  int n = 0;
  for (const auto& e : pool.entradas)
    if ((!conn || e->ConnId == conn->Id()) && (!somenteEmUso || e->EmUso)) ++n;
  return n;
}

} // namespace bv
