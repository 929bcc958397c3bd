#include "BancoConfig.h"

#include "support/bvTestDb.h"
#include "maintenance/uAtualizacao.h"

#include <gtest/gtest.h>

namespace teste {

TDM1& Dm()
{
  static TDM1* dm = [] {
    const auto& pg = bvtest::Pg();
    int falhas = -1;
    bv::maint::CriaBancoAtualizado(pg.host, pg.port, pg.user, pg.password, pg.database, &falhas);
    EXPECT_EQ(falhas, 0);
    auto* m = new TDM1();
    m->ZConnection1.SetServer(pg.host);
    m->ZConnection1.SetPort(pg.port);
    m->ZConnection1.SetUsername(pg.user);
    m->ZConnection1.SetPassword(pg.password);
    m->ZConnection1.SetDatabase(pg.database);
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
