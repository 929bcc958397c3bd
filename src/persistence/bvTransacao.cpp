#include "persistence/bvTransacao.h"

#include "persistence/bvGanchosPersistencia.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Exceptions.h"

#include <unordered_map>

namespace bv::transacao {

namespace {
// Open savepoints by connection (a connection is used by one thread at a time).
thread_local std::unordered_map<uint64_t, int> t_niveis;

QString Nome(int nivel)
{
  return QStringLiteral("bv_unidade_") + QString::number(nivel);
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
    conn->ExecSQL(QStringLiteral("savepoint ") + Nome(nivel));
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
  conn->ExecSQL(QStringLiteral("release savepoint ") + Nome(nivel));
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
      if (LogDAO) LogDAO(msg);
    } catch (...) {
    }
  }
}

} // namespace bv::transacao
