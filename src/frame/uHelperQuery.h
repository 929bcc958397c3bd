#pragma once
// Query helpers: a statement cloned onto another connection, and one integer column as an array.
#include "platform/db/Query.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

// A new query on Conexao with cached updates and database default values on, carrying the source's
// statement and its parameters' declared types (values are not copied); SemCondicao takes the WHERE
// clause out of the copy. The caller runs it and frees it (LiberaQuery, or by letting it go).
std::unique_ptr<bv::db::Query> ClonaQuery(bv::db::Query& Origem, bv::db::Connection* Conexao,
                                          bool SemCondicao = false);
void LiberaQuery(std::unique_ptr<bv::db::Query>& Query);

// The integer values of Coluna, in row order, of the rows whose Boolean column Filtro is true (every
// row when Filtro is empty or the query has no such column). Screen updates are suspended meanwhile;
// the cursor ends after the last row.
QList<int32_t> ColunaParaArray(bv::db::Query& Query, const QString& Coluna, const QString& Filtro = {});
