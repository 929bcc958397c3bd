#pragma once
// The set-up lines of the data modules' fixed datasets: statement text, cached updates, parameter types.
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <initializer_list>
#include <utility>
#include <vector>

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

// Columns of the statement's own table that the dataset never lets be edited (the others a statement
// joins or computes are read-only already): set again each time the result comes.
inline void CamposSomenteLeitura(db::Query& q, std::initializer_list<const char*> nomes)
{
  std::vector<QString> campos;
  for (const char* n : nomes)
    campos.push_back(QString::fromLatin1(n));
  q.AddListener([&q, campos = std::move(campos)](db::TDataEvent e) {
    if (e != db::TDataEvent::DataSetChange || !q.Active()) return;
    for (const QString& n : campos)
      if (db::Field* f = q.FindField(n)) f->SetReadOnly(true);
  });
}

} // namespace bv::frame
