#pragma once
// Connections of the data layer to this binary's test databases (bvTestDb.h, bvTestSchema.h), and the
// fixture of tests that run on both servers.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>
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

// The first column of the first row as text ("<vazio>" without rows, "<null>" for a null).
inline QString Texto(bv::db::Connection& c, const QString& sql)
{
  bv::db::Query q(&c);
  q.SetSQL(sql);
  q.Open();
  if (q.IsEmpty()) return QStringLiteral("<vazio>");
  return q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString();
}

// The first column of the first row as a number.
inline double Numero(bv::db::Connection& c, const QString& sql)
{
  bv::db::Query q(&c);
  q.SetSQL(sql);
  q.Open();
  return q.Fields(0).AsFloat();
}

// The server's id of the connection's session, and ending a session from another connection of the same
// server, waiting until it is gone.
inline int64_t Sessao(bv::db::Connection& c, bool my)
{
  return Scalar(c, my ? QStringLiteral("select connection_id()") : QStringLiteral("select pg_backend_pid()"));
}
inline void EncerraSessao(bv::db::Connection& outra, int64_t id, bool my)
{
  outra.ExecSQL(my ? QStringLiteral("KILL %1").arg(id)
                   : QStringLiteral("select pg_terminate_backend(%1)").arg(id));
  const QString viva =
      my ? QStringLiteral("select count(*) from information_schema.processlist where id = %1")
         : QStringLiteral("select count(*) from pg_stat_activity where pid = %1");
  QElapsedTimer t;
  t.start();
  while (Scalar(outra, viva.arg(id)) > 0) {
    if (t.elapsed() > 60000) {
      ADD_FAILURE() << "the session " << id << " outlived its end";
      return;
    }
    QThread::msleep(10);
  }
}

// Waits until a session of d's database waits for a lock another holds (a till blocked behind another
// till's open transaction); false when none does within the limit, which only turns a wait that never
// comes into a failure. Watched from a connection of its own, outside any transaction.
inline bool EsperaSessaoBloqueada(const DbInfo& d, int limiteMs = 60000)
{
  auto observador = OpenConnection(d);
  const QString bloqueadas =
      d.mysql ? QStringLiteral("select count(*) from information_schema.innodb_trx where trx_state = 'LOCK WAIT'")
              : QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() and "
                               "wait_event_type = 'Lock'");
  QElapsedTimer t;
  t.start();
  while (Scalar(*observador, bloqueadas) == 0) {
    if (t.elapsed() > limiteMs) return false;
    QThread::msleep(10);
  }
  return true;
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

// Runs the statements of an SQL file (a table script of sql/mysql, say) on the connection: statements end
// with ";" at the end of a line, and lines starting with "--" are comments. Tables named in `recria` are
// dropped first. A file that cannot be read fails the test.
inline void ExecutaScript(bv::db::Connection& c, const QString& arquivo, const QStringList& recria = {})
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << arquivo.toStdString();
    return;
  }
  for (const QString& t : recria)
    c.ExecSQL(QStringLiteral("drop table if exists ") + t);
  QString comando;
  for (const QString& linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
    if (linha.trimmed().startsWith(u"--")) continue;
    comando += linha + u'\n';
    if (linha.trimmed().endsWith(u';')) {
      c.ExecSQL(comando.trimmed().chopped(1));
      comando.clear();
    }
  }
  if (!comando.trimmed().isEmpty()) c.ExecSQL(comando);
}

inline std::string ServerName(const ::testing::TestParamInfo<bool>& i)
{
  return i.param ? "MySQL" : "PostgreSQL";
}

} // namespace bvtest
