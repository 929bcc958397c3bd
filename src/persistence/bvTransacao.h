#pragma once
// One unit of work on a connection: f runs in a transaction of its own, committed when it returns and
// rolled back when it raises. Inside a caller's transaction it runs under a savepoint instead, so that a
// failure undoes only f's work and the caller decides about the rest.
#include "platform/db/Connection.h"

#include <type_traits>

namespace bv {

template <typename F>
decltype(auto) EmTransacao(db::Connection* conn, F&& f)
{
  const bool aninhada = conn->InTransaction();
  if (aninhada)
    conn->ExecSQL(QStringLiteral("savepoint bv_unidade"));
  else
    conn->StartTransaction();
  const auto desfaz = [&]() noexcept {
    try {
      if (aninhada) {
        conn->ExecSQL(QStringLiteral("rollback to savepoint bv_unidade"));
        conn->ExecSQL(QStringLiteral("release savepoint bv_unidade"));
      } else {
        conn->Rollback();
      }
    } catch (...) {
      // the failure that brought us here is the one the caller needs
    }
  };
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
    desfaz();
    throw;
  }
}

} // namespace bv
