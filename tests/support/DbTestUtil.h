#pragma once
// Connections to this binary's test databases, and small helpers shared by the tests.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/bvTestDb.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace bv {
inline void PrintTo(const Value& v, std::ostream* os)
{
  *os << ValueTypeName(v.Type()) << "(" << v.ToString().toStdString() << ")";
}
} // namespace bv

namespace dbtest {

inline std::unique_ptr<bv::db::Connection> OpenConnection(bool my, bool connect = true)
{
  const bvtest::DbInfo& i = my ? bvtest::My() : bvtest::Pg();
  auto c = std::make_unique<bv::db::Connection>();
  c->SetProviderName(my ? QStringLiteral("MySQL") : QStringLiteral("PostgreSQL"));
  c->SetServer(i.host);
  c->SetPort(i.port);
  c->SetUsername(i.user);
  c->SetPassword(i.password);
  c->SetDatabase(i.database);
  if (connect) c->Connect();
  return c;
}

inline int64_t Scalar(bv::db::Connection& c, const QString& sql)
{
  bv::db::Query q(&c);
  q.SetSQL(sql);
  q.Open();
  return q.Fields(0).AsLargeInt();
}

// The two servers: the parameter is "MySQL?".
class DbTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override { c = OpenConnection(My()); }
  bool My() const { return GetParam(); }
  QString T(const char* pg, const char* my) const { return QString::fromUtf8(My() ? my : pg); }
  void Exec(const QString& sql) { c->ExecSQL(sql); }
  int64_t Scalar(const QString& sql) { return dbtest::Scalar(*c, sql); }
  void Recreate(const QString& table, const QString& pgColumns, const QString& myColumns)
  {
    Exec(QStringLiteral("drop table if exists ") + table);
    Exec(QStringLiteral("create table ") + table + QStringLiteral(" (") + (My() ? myColumns : pgColumns) +
         u')');
  }

  std::unique_ptr<bv::db::Connection> c;
};

inline std::string ServerName(const ::testing::TestParamInfo<bool>& i)
{
  return i.param ? "MySQL" : "PostgreSQL";
}

} // namespace dbtest
