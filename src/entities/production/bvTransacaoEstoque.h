#pragma once
// A stock operation and the item flags it writes commit together or not at all: the operation runs in a
// transaction of its own, or, inside the caller's transaction, under a savepoint that a failure rolls back
// to, so that the caller's own work stays and the failed operation leaves nothing.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <type_traits>

namespace bv {

template <typename F>
decltype(auto) EmTransacaoEstoque(db::Connection* conn, F&& f)
{
  const bool aninhada = conn->InTransaction();
  if (aninhada)
    conn->ExecSQL(QStringLiteral("savepoint bv_estoque"));
  else
    conn->StartTransaction();
  auto desfaz = [&] {
    try {
      if (aninhada)
        conn->ExecSQL(QStringLiteral("rollback to savepoint bv_estoque; release savepoint bv_estoque"));
      else
        conn->Rollback();
    } catch (...) {
    }
  };
  auto conclui = [&] {
    if (aninhada)
      conn->ExecSQL(QStringLiteral("release savepoint bv_estoque"));
    else
      conn->Commit();
  };
  try {
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      conclui();
    } else {
      auto r = f();
      conclui();
      return r;
    }
  } catch (...) {
    desfaz();
    throw;
  }
}

// Locks the rows of `tabela` whose `coluna` holds the value until the transaction ends, so that two tills
// moving the same item take turns and the second sees the flags the first wrote. Both names come from the
// code, never from input.
// Returns how many rows it locked.
inline int TravaLinhas(db::Connection* conn, const char* tabela, const char* coluna, int32_t valor)
{
  db::Query q(conn);
  q.SetSQL(QStringLiteral("select 1 from %1 where %2 = :valor for update")
               .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna)));
  q.ParamByName(u"valor").SetAsInteger(valor);
  q.Open();
  return q.RecordCount();
}

} // namespace bv
