// The test harness itself: each server gives this binary a fresh database of the right encoding, and
// the temporary folder is there.
#include "support/bvTestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <mysql.h>

#include <memory>
#include <unistd.h>

namespace test_harness {

namespace {

// Returns the first column of a result that must have exactly one row. A failed query is recorded
// as a test failure without stopping the test, and it gives a null QString, as does any other row
// count. SQL NULL reads as an empty string here.
QString PgValue(PGconn* conn, const char* sql)
{
  // The pointer frees the result on each return path. A null result is covered too: PQresultStatus
  // reports it as a fatal error.
  std::unique_ptr<PGresult, void (*)(PGresult*)> res(PQexec(conn, sql), PQclear);
  EXPECT_EQ(PQresultStatus(res.get()), PGRES_TUPLES_OK) << PQerrorMessage(conn);
  if (PQresultStatus(res.get()) != PGRES_TUPLES_OK || PQntuples(res.get()) != 1) return {};
  return QString::fromUtf8(PQgetvalue(res.get(), 0, 0));
}

// The MariaDB counterpart of PgValue, but it takes the first row without checking how many came.
// No result set, no row or SQL NULL all give a null QString.
QString MyValue(MYSQL* conn, const char* sql)
{
  EXPECT_EQ(mysql_query(conn, sql), 0) << mysql_error(conn);
  // Fetches the whole result to the client, so the connection can take the next query once this is
  // freed.
  std::unique_ptr<MYSQL_RES, void (*)(MYSQL_RES*)> res(mysql_store_result(conn), mysql_free_result);
  if (!res) return {};
  MYSQL_ROW row = mysql_fetch_row(res.get());
  return row && row[0] ? QString::fromUtf8(row[0]) : QString();
}

TEST(Harness, MainCreatedTheApplication)
{
  EXPECT_NE(QCoreApplication::instance(), nullptr);
}

TEST(Harness, DatabaseNameIsPerBinaryAndProcess)
{
  // Process 4211, for example, expects t_test_harness_4211 on both servers.
  const QString expected = QStringLiteral("t_test_harness_%1").arg(getpid());
  EXPECT_EQ(bvtest::Pg().database, expected);
  EXPECT_EQ(bvtest::My().database, expected);
  // Compares addresses, not contents: an equal but separate copy would fail.
  EXPECT_EQ(&bvtest::Pg(), &bvtest::Pg()) << "created once per binary";
}

TEST(Harness, PostgresDatabaseAnswersAndIsUtf8)
{
  const bvtest::DbInfo& d = bvtest::Pg();
  // These arrays need names because the tables below keep only pointers into them, which must stay
  // valid until the connection call returns.
  const QByteArray host = d.host.toUtf8(), port = QByteArray::number(d.port), user = d.user.toUtf8(),
                   password = d.password.toUtf8(), dbname = d.database.toUtf8();
  const char* const keys[] = {"host", "port", "user", "password", "dbname", nullptr};
  const char* const values[] = {host.constData(),     port.constData(),   user.constData(),
                                password.constData(), dbname.constData(), nullptr};
  // The final 0 makes libpq take dbname literally instead of parsing it as a connection string.
  std::unique_ptr<PGconn, void (*)(PGconn*)> conn(PQconnectdbParams(keys, values, 0), PQfinish);
  ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());

  EXPECT_EQ(PgValue(conn.get(), "select 1"), "1");
  EXPECT_EQ(PgValue(conn.get(), "select current_database()"), d.database);
  EXPECT_EQ(PgValue(conn.get(), "select pg_encoding_to_char(encoding) from pg_database "
                                "where datname = current_database()"),
            "UTF8");
  // Counting only the public schema leaves out the system catalogs, which are there even in a new
  // database.
  EXPECT_EQ(PgValue(conn.get(), "select count(*) from pg_tables where schemaname = 'public'"), "0")
      << "the database starts empty";
}

TEST(Harness, MariaDbDatabaseAnswersAndIsUtf8mb4)
{
  const bvtest::DbInfo& d = bvtest::My();
  std::unique_ptr<MYSQL, void (*)(MYSQL*)> conn(mysql_init(nullptr), mysql_close);
  ASSERT_TRUE(conn);
  // The toUtf8() temporaries live until the full expression ends, so their pointers outlast the
  // call.
  ASSERT_TRUE(mysql_real_connect(conn.get(), d.host.toUtf8().constData(), d.user.toUtf8().constData(),
                                 d.password.toUtf8().constData(), d.database.toUtf8().constData(),
                                 static_cast<unsigned int>(d.port), nullptr, 0))
      << mysql_error(conn.get());

  EXPECT_EQ(MyValue(conn.get(), "select 1"), "1");
  EXPECT_EQ(MyValue(conn.get(), "select database()"), d.database);
  EXPECT_EQ(MyValue(conn.get(), "select @@character_set_database"), "utf8mb4");
  // Unlike pg_tables above, information_schema.tables also lists views, so a leftover view would
  // fail this too.
  EXPECT_EQ(
      MyValue(conn.get(), "select count(*) from information_schema.tables where table_schema = database()"),
      "0");
}

TEST(Harness, TempDirExistsAndIsWritable)
{
  const QString dir = bvtest::TempDir();
  ASSERT_FALSE(dir.isEmpty());
  EXPECT_TRUE(QFileInfo(dir).isDir());
  EXPECT_TRUE(QFileInfo(dir).fileName().startsWith(QStringLiteral("bvtest-test_harness-"))) << "named after the binary";
  EXPECT_EQ(bvtest::TempDir(), dir) << "one folder per binary";
  QFile f(dir + "/probe.txt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // write returns the number of bytes accepted, 2 for "ok", or -1 on an error.
  EXPECT_EQ(f.write("ok"), 2);
}

} // namespace

} // namespace test_harness
