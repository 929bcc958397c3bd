#pragma once
// The set-up lines of the data modules' fixed datasets: statement text, cached updates, parameter types.
#include "platform/db/Query.h"

namespace bv::frame {

inline void PreparaDataset(db::Query& q, const char* sql, bool cached)
{
  q.SetSQL(QString::fromUtf8(sql));
  q.SetCachedUpdates(cached);
}

inline void TipoParametro(db::Query& q, const char* nome, db::TFieldType tipo)
{
  q.ParamByName(QString::fromLatin1(nome)).SetDataType(tipo);
}

} // namespace bv::frame
