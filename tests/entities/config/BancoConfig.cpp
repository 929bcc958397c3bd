#include "BancoConfig.h"

#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "maintenance/uAtualizacao.h"

#include <gtest/gtest.h>

namespace teste {

TDM1& Dm()
{
  static TDM1* dm = [] {
    const auto& pg = bvtest::PgSchema();
    auto* m = new TDM1();
    bvtest::SetCoordinates(m->ZConnection1, pg);
    m->ZConnection1.Connect();
    return m;
  }();
  return *dm;
}

void Exec(const QString& sql)
{
  Dm().GetConn()->ExecSQL(sql);
}

QString Texto(const QString& sql)
{
  bv::db::Query q(Dm().GetConn());
  q.SetSQL(sql);
  q.Open();
  if (q.IsEmpty()) return QStringLiteral("<vazio>");
  return q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString();
}

} // namespace teste
