#pragma once
// A test's own statements and reads on the schema database (PgSchema()), each on a connection of its own,
// outside whatever transaction the code under test holds: those of bvTestConnection.h (values bound to
// the text's named parameters, never spliced; a missing or unknown one throws), without the connection.
// On a connection the test holds (another till's, inside its transaction) the same names take it first.
//   sql::Executa("update produto set preco = :p where codproduto = :c", {{"p", 9.5}, {"c", 3}});
//   EXPECT_EQ(sql::Texto("select nome from cliente where codcliente = :c", {{"c", 7}}), "Ana");
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QString>
#include <QStringList>

namespace bvtest::sql {

// The values of a statement's named parameters.
using Valores = Parametros;

// On a given connection: bvTestConnection.h's.
using bvtest::Coluna;
using bvtest::Executa;
using bvtest::Texto;

// Runs the statement; a text without values may hold several, separated by ";".
inline void Executa(const QString& texto, const Valores& vs = {})
{
  bvtest::Executa(*OpenConnection(PgSchema()), texto, vs);
}

// The first column of the first row as text ("<vazio>" without rows, "<null>" for a null).
inline QString Texto(const QString& texto, const Valores& vs = {})
{
  return bvtest::Texto(*OpenConnection(PgSchema()), texto, vs);
}

// The first column of every row as text ("<null>" for a null), in the rows' order.
inline QStringList Coluna(const QString& texto, const Valores& vs = {})
{
  return bvtest::Coluna(*OpenConnection(PgSchema()), texto, vs);
}

} // namespace bvtest::sql
