#pragma once
// The set-up lines of the data modules' fixed datasets: statement text, cached updates, parameter types.
#include "platform/db/Query.h"

#include <initializer_list>
#include <utility>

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

// The same with the types of its parameters, by name.
inline void PreparaDataset(db::Query& q, const char* sql, bool cached,
                           std::initializer_list<std::pair<const char*, db::TFieldType>> parametros)
{
  PreparaDataset(q, sql, cached);
  for (const auto& [nome, tipo] : parametros)
    TipoParametro(q, nome, tipo);
}

} // namespace bv::frame
