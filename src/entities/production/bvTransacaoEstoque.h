#pragma once
// Row locks of the stock operations, which run in bv::EmTransacao (persistence/bvTransacao.h): a stock
// operation and the item flags it writes commit together or not at all.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace bv {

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
