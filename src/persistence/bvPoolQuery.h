#pragma once
#include <QString>
#include <cstdint>

namespace bv {

namespace db {
class Connection;
class Query;
} // namespace db

// Process-wide pool of prepared queries, kept per connection, thread and SQL text. Connections and threads
// are told apart by ids that are never reused, so a query can never be handed to another connection or
// thread that happens to get the same address or system id. Each thread keeps at most LimitePoolQuery free
// entries; entries in use are never evicted.
constexpr int LimitePoolQuery = 128;

// A query on the connection holding the SQL text, ready for parameters; a standalone one when bypass is set.
db::Query* ObterQueryPool(db::Connection* conn, const QString& sql, bool bypass);
// Gives the query back (closes it, clears its parameters); a standalone one is freed. Never raises.
void DevolverQueryPool(db::Query* q);
// Removes every entry of the connection; queries in use live on with their user until given back.
void LiberarConexaoPool(db::Connection* conn);
QString ChavePoolQuery(db::Connection* conn, const QString& sql);
// The current thread's id in the pool, never reused by another thread.
uint64_t IdThreadPool();
bool ThreadAtiva(uint64_t id);

// For tests and diagnostics: entries of the connection (all connections when null), and of them in use.
int PoolQueryEntradas(db::Connection* conn = nullptr, bool somenteEmUso = false);

// Runs the query given back to the pool at the end of the scope.
class TPoolQueryGuard {
public:
  TPoolQueryGuard(db::Connection* conn, const QString& sql, bool bypass)
      : q_(ObterQueryPool(conn, sql, bypass))
  {
  }
  ~TPoolQueryGuard() { DevolverQueryPool(q_); }
  TPoolQueryGuard(const TPoolQueryGuard&) = delete;
  TPoolQueryGuard& operator=(const TPoolQueryGuard&) = delete;
  db::Query& operator*() const { return *q_; }
  db::Query* operator->() const { return q_; }

private:
  db::Query* q_;
};

} // namespace bv
