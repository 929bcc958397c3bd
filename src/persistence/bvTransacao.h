#pragma once
// One unit of work on a connection: f runs in a transaction of its own, committed when it returns and
// rolled back when it raises. Inside a caller's transaction it runs under a savepoint instead, so that a
// failure undoes only f's work and the caller decides about the rest.
#include "platform/db/Connection.h"

#include <type_traits>

namespace bv {

namespace transacao {
// Opens the unit: a transaction, or (inside one) a savepoint named by its depth, so that units nested
// several levels deep keep each its own (MySQL replaces a savepoint of the same name). Returns the depth,
// 0 for a transaction of its own.
int Abre(db::Connection* conn);
void Conclui(db::Connection* conn, int nivel);
// Undoes the unit after a failure; an undo that fails too is traced and logged, never raised, so that the
// caller sees the error that caused it.
void Desfaz(db::Connection* conn, int nivel) noexcept;
} // namespace transacao

template <typename F>
decltype(auto) EmTransacao(db::Connection* conn, F&& f)
{
  const int nivel = transacao::Abre(conn);
  try {
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      transacao::Conclui(conn, nivel);
    } else {
      decltype(auto) r = f();
      transacao::Conclui(conn, nivel);
      return r;
    }
  } catch (...) {
    transacao::Desfaz(conn, nivel);
    throw;
  }
}

} // namespace bv
