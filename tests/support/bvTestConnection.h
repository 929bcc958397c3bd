#pragma once
// Connections of the data layer to this binary's test databases (bvTestDb.h, bvTestSchema.h), and the
// fixture of tests that run on both servers.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"

#include <gtest/gtest.h>

#include <memory>

namespace bvtest {

// Points the connection at the database d (server, port, user, password, database and dialect); does
// not connect.
inline void SetCoordinates(bv::db::Connection& c, const DbInfo& d)
{
  c.SetProviderName(d.mysql ? QStringLiteral("MySQL") : QStringLiteral("PostgreSQL"));
  c.SetServer(d.host);
  c.SetPort(d.port);
  c.SetUsername(d.user);
  c.SetPassword(d.password);
  c.SetDatabase(d.database);
}

// A connection to d, connected unless told otherwise.
inline std::unique_ptr<bv::db::Connection> OpenConnection(const DbInfo& d, bool connect = true)
{
  auto c = std::make_unique<bv::db::Connection>();
  SetCoordinates(*c, d);
  if (connect) c->Connect();
  return c;
}

// A connection to the binary's empty database on MariaDB (my) or PostgreSQL.
inline std::unique_ptr<bv::db::Connection> OpenConnection(bool my, bool connect = true)
{
  return OpenConnection(my ? My() : Pg(), connect);
}

// The first column of the first row, as an integer.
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
  int64_t Scalar(const QString& sql) { return bvtest::Scalar(*c, sql); }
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

} // namespace bvtest
