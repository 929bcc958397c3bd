/*
 * Holds one test connection for the whole binary, opened on first use and made the default, and
 * runs the SQL helpers through it.
 */
#include "BancoCompany.h"

#include "entities/company/RegistroCompany.h"
#include "persistence/bvConexao.h"
#include "platform/db/Query.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

namespace teste {

bv::db::Connection& Conexao()
{
  static bv::db::Connection* c = [] {
    bv::RegistraEntidadesCompany();
    // release() leaves the connection without an owner, so the default connection stays valid
    // until the process ends.
    auto* conn = bvtest::OpenConnection(bvtest::PgSchema()).release();
    bv::SetConexaoPadrao(conn);
    return conn;
  }();
  return *c;
}

std::unique_ptr<bv::db::Connection> OutraConexao()
{
  // Makes sure the entities are registered before the extra connection opens.
  Conexao();
  return bvtest::OpenConnection(bvtest::PgSchema());
}

void Exec(const QString& sql)
{
  Conexao().ExecSQL(sql);
}

QString Texto(const QString& sql)
{
  bv::db::Query q(&Conexao());
  q.SetSQL(sql);
  q.Open();
  if (q.IsEmpty()) return QStringLiteral("<vazio>");
  return q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString();
}

int64_t Numero(const QString& sql)
{
  return bvtest::Scalar(Conexao(), sql);
}

} // namespace teste
