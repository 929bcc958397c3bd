#include "BancoConfig.h"

#include "entities/config/RegistroConfig.h"
#include "persistence/bvConexao.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

namespace teste {

bv::db::Connection& Conexao()
{
  static bv::db::Connection* c = [] {
    bv::RegistraEntidadesConfig();
    auto* conn = bvtest::OpenConnection(bvtest::PgSchema()).release();
    bv::SetConexaoPadrao(conn);
    return conn;
  }();
  return *c;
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

} // namespace teste
