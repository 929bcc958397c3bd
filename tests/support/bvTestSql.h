#pragma once
// A test's own statements and reads on the schema database (PgSchema()), each on a connection of its own,
// outside whatever transaction the code under test holds, or on a connection the test holds (another
// till's). Values are bound to the text's named parameters (":codvenda"), never spliced into it; a
// parameter of the text without a value, or a value the text does not name, throws, so the test fails.
//   sql::Executa("update produto set preco = :p where codproduto = :c", {{"p", 9.5}, {"c", 3}});
//   EXPECT_EQ(sql::Texto("select nome from cliente where codcliente = :c", {{"c", 7}}), "Ana");
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Value.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bvtest::sql {

// The values of a statement's named parameters.
class Valores {
public:
  Valores() = default;
  Valores(std::initializer_list<std::pair<QString, bv::Value>> l) : itens(l) {}
  std::vector<std::pair<QString, bv::Value>> itens;
};

// The text on q with its values bound.
inline void Prepara(bv::db::Query& q, const QString& texto, const Valores& vs)
{
  q.SetSQL(texto);
  for (const auto& [nome, valor] : vs.itens)
    q.ParamByName(nome).SetValue(valor); // a name the text lacks raises
  for (const bv::db::Param& p : q.GetParams()) {
    bool dado = false;
    for (const auto& item : vs.itens)
      dado = dado || item.first.compare(p.Name(), Qt::CaseInsensitive) == 0;
    if (!dado)
      throw std::runtime_error("no value for :" + p.Name().toStdString() + " of " + texto.toStdString());
  }
}

// Runs the statement on c (another till's connection, inside its transaction); a text without values may
// hold several, separated by ";".
inline void Executa(bv::db::Connection& c, const QString& texto, const Valores& vs = {})
{
  if (vs.itens.empty()) {
    c.ExecSQL(texto);
    return;
  }
  bv::db::Query q(&c);
  Prepara(q, texto, vs);
  q.ExecSQL();
}

// Runs the statement on a connection of its own.
inline void Executa(const QString& texto, const Valores& vs = {})
{
  const auto c = OpenConnection(PgSchema());
  Executa(*c, texto, vs);
}

// The first column of the first row read on c, as text ("<vazio>" without rows, "<null>" for a null).
inline QString Texto(bv::db::Connection& c, const QString& texto, const Valores& vs = {})
{
  bv::db::Query q(&c);
  Prepara(q, texto, vs);
  q.Open();
  if (q.IsEmpty()) return QStringLiteral("<vazio>");
  return q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString();
}

// The same on a connection of its own.
inline QString Texto(const QString& texto, const Valores& vs = {})
{
  const auto c = OpenConnection(PgSchema());
  return Texto(*c, texto, vs);
}

// The first column of every row as text ("<null>" for a null), in the rows' order.
inline QStringList Coluna(const QString& texto, const Valores& vs = {})
{
  const auto c = OpenConnection(PgSchema());
  bv::db::Query q(c.get());
  Prepara(q, texto, vs);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next())
    r << (q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString());
  return r;
}

} // namespace bvtest::sql
