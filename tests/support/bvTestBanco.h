#pragma once
// The program's schema as the records see it: one connection to this binary's copy of the template
// database, made the records' default connection on first use, a second one as another till has, one of
// the tests' own, and the statements and reads of bvTestConnection.h on the first. For binaries that link
// bv_testschema.
#include "persistence/bvConexao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <memory>

namespace bvtest::banco {

inline bv::db::Connection& Conexao()
{
  static bv::db::Connection* c = [] {
    auto* conn = bvtest::OpenConnection(bvtest::PgSchema()).release();
    bv::SetConexaoPadrao(conn);
    return conn;
  }();
  return *c;
}

// A connection of the tests' own to the same database, made once, that no record uses: their statements
// and reads beside a data module that holds the records' connection.
inline bv::db::Connection& Propria()
{
  static bv::db::Connection* c = bvtest::OpenConnection(bvtest::PgSchema()).release();
  return *c;
}

inline std::unique_ptr<bv::db::Connection> OutraConexao()
{
  Conexao();
  return bvtest::OpenConnection(bvtest::PgSchema());
}

// The statements and reads of bvTestConnection.h on that connection.
inline void Exec(const QString& sql, const Parametros& ps = {})
{
  bvtest::Executa(Conexao(), sql, ps);
}

// The first column of the first row as text ("<vazio>" without rows, "<null>" for a null).
inline QString Texto(const QString& sql, const Parametros& ps = {})
{
  return bvtest::Texto(Conexao(), sql, ps);
}

// The first column of the first row as an integer.
inline int64_t Numero(const QString& sql, const Parametros& ps = {})
{
  return bvtest::Scalar(Conexao(), sql, ps);
}

} // namespace bvtest::banco
