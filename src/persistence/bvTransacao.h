#pragma once
// One unit of work on a connection: f runs in a transaction of its own, committed when it returns and
// rolled back when it raises. Inside a caller's transaction it runs under a savepoint instead, so that a
// failure undoes only f's work and the caller decides about the rest.
#include "platform/db/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <type_traits>

namespace bv {

// Undoes the unit after a failure; an undo that fails too is traced and logged, never raised, so that the
// caller sees the error that caused it.
inline void DesfazTransacao(db::Connection* conn, bool aninhada) noexcept
{
  try {
    if (aninhada) {
      conn->ExecSQL(QStringLiteral("rollback to savepoint bv_unidade"));
      conn->ExecSQL(QStringLiteral("release savepoint bv_unidade"));
    } else {
      conn->Rollback();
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

template <typename F>
decltype(auto) EmTransacao(db::Connection* conn, F&& f)
{
  const bool aninhada = conn->InTransaction();
  if (aninhada)
    conn->ExecSQL(QStringLiteral("savepoint bv_unidade"));
  else
    conn->StartTransaction();
  const auto conclui = [&] {
    if (aninhada)
      conn->ExecSQL(QStringLiteral("release savepoint bv_unidade"));
    else
      conn->Commit();
  };
  try {
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      conclui();
    } else {
      decltype(auto) r = f();
      conclui();
      return r;
    }
  } catch (...) {
    DesfazTransacao(conn, aninhada);
    throw;
  }
}

} // namespace bv
