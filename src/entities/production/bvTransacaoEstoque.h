#pragma once
// A stock operation and the item flags it writes commit together or not at all: the operation runs in a
// transaction of its own unless the caller already holds one, which it then joins.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace bv {

template <typename F>
decltype(auto) EmTransacaoEstoque(db::Connection* conn, F&& f)
{
  if (conn->InTransaction()) return f();
  conn->StartTransaction();
  try {
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      conn->Commit();
    } else {
      auto r = f();
      conn->Commit();
      return r;
    }
  } catch (...) {
    conn->Rollback();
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
