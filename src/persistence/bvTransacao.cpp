#include "persistence/bvTransacao.h"

#include "platform/db/Connection.h"
#include "platform/db/Driver.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <unordered_map>

namespace bv::transacao {

namespace {
// Open savepoints by connection (a connection is used by one thread at a time).
thread_local std::unordered_map<uint64_t, int> t_niveis;

QString Nome(int nivel)
{
  return QStringLiteral("bv_unidade_") + QString::number(nivel);
}

// A savepoint command: on PostgreSQL it waits to go with the next statement, in its round trip, so a unit
// costs no round trips of its own.
void ComAProxima(db::Connection* conn, const QString& sql)
{
  db::detail::Driver& d = conn->Session();
  bool agora = true;
  try {
    agora = d.ExecWithNext(sql);
  } catch (const std::exception& e) {
    conn->NoteFailure(e);
    throw;
  }
  if (db::Connection::MonitorActive())
    db::Connection::Trace(agora ? sql : sql + QStringLiteral(" (sent with the next statement)"),
                          agora ? db::tfQExecute : db::tfMisc);
}

void Sai(db::Connection* conn, int nivel)
{
  auto it = t_niveis.find(conn->Id());
  if (it == t_niveis.end()) return;
  it->second = nivel - 1;
  if (it->second <= 0) t_niveis.erase(it);
}
} // namespace

int Abre(db::Connection* conn)
{
  if (!conn->InTransaction()) {
    t_niveis.erase(conn->Id()); // savepoints of a transaction that ended without its units
    conn->StartTransaction();
    return 0;
  }
  int& abertos = t_niveis[conn->Id()];
  const int nivel = abertos + 1;
  try {
    ComAProxima(conn, QStringLiteral("savepoint ") + Nome(nivel));
  } catch (...) {
    if (abertos == 0) t_niveis.erase(conn->Id());
    throw;
  }
  abertos = nivel;
  return nivel;
}

void Conclui(db::Connection* conn, int nivel)
{
  if (nivel == 0) {
    conn->Commit();
    return;
  }
  Sai(conn, nivel);
  ComAProxima(conn, QStringLiteral("release savepoint ") + Nome(nivel));
}

void Desfaz(db::Connection* conn, int nivel) noexcept
{
  try {
    if (nivel == 0) {
      conn->Rollback();
    } else {
      Sai(conn, nivel);
      conn->ExecSQL(QStringLiteral("rollback to savepoint ") + Nome(nivel));
      conn->ExecSQL(QStringLiteral("release savepoint ") + Nome(nivel));
    }
  } catch (const std::exception& e) {
    try {
      const QString msg = QStringLiteral("falha ao desfazer a transação: ") + ExceptionMessage(e);
      db::Connection::Trace(msg, db::tfError);
      LogErro(QStringLiteral("EmTransacao"), msg);
    } catch (...) {
    }
  }
}

} // namespace bv::transacao
