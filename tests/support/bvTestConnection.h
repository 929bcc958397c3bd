#pragma once
// Connections of the data layer to this binary's test databases (bvTestDb.h, bvTestSchema.h), the
// statements and reads of tests on a given connection or on one of their own to the schema database
// (bvtest::sql), and the fixture of tests that run on both servers.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/rtl/Value.h"
#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"
#include "support/bvTestSchema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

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

// On MySQL the data-access object of each controller given works on a connection of its own; on
// PostgreSQL it shares the caller's.
template <class... Controllers>
void ConfereDaoPropriaNoMySql()
{
  const auto my = OpenConnection(true);
  const auto pg = OpenConnection(false);
  const auto confere = [&]<class C>() {
    SCOPED_TRACE(typeid(C).name());
    EXPECT_NE(C::GetDao(my.get())->Conn(), my.get());
    EXPECT_EQ(C::GetDao(pg.get())->Conn(), pg.get());
  };
  (confere.template operator()<Controllers>(), ...);
}

// Statements and reads on a given connection, the one way tests run SQL: values always bound to the
// text's named parameters (":codvenda"), never spliced into it. Every parameter of the text must be given
// and every one given must be in the text, and a read of one value (Valor, Scalar, Numero, Nulo) must find
// a row; otherwise the call throws, so the test fails.
//   Executa(c, "update produto set preco = :p where codproduto = :c", {{"p", 9.5}, {"c", 3}});
//   EXPECT_EQ(Texto(c, "select nome from cliente where codcliente = :c", {{"c", 7}}), "Ana");
class Parametros {
public:
  Parametros() = default;
  Parametros(std::initializer_list<std::pair<QString, bv::Value>> l) : itens(l) {}
  // One more value, for lists built in a loop.
  Parametros& Com(const QString& nome, const bv::Value& valor)
  {
    itens.emplace_back(nome, valor);
    return *this;
  }
  std::vector<std::pair<QString, bv::Value>> itens;
};

// The text on q with the values bound.
inline void Prepara(bv::db::Query& q, const QString& sql, const Parametros& ps)
{
  q.SetSQL(sql);
  for (const auto& [nome, valor] : ps.itens)
    q.ParamByName(nome).SetValue(valor); // a name not in the text raises
  for (const bv::db::Param& p : q.GetParams()) {
    bool dado = false;
    for (const auto& item : ps.itens)
      dado = dado || item.first.compare(p.Name(), Qt::CaseInsensitive) == 0;
    if (!dado) throw std::runtime_error("no value for the parameter :" + p.Name().toStdString() + " of " +
                                        sql.toStdString());
  }
}

// Runs the statement; a text without parameters may hold several, separated by ";" (sent as one simple
// text). The rows the (last) statement affected.
inline int64_t Executa(bv::db::Connection& c, const QString& sql, const Parametros& ps = {})
{
  if (ps.itens.empty()) return c.ExecSQL(sql);
  bv::db::Query q(&c);
  Prepara(q, sql, ps);
  return q.ExecSQL();
}

// The query open with its rows; a read of one value that finds no row throws, so the test fails.
inline void AbreUmaLinha(bv::db::Query& q, const QString& sql, const Parametros& ps)
{
  Prepara(q, sql, ps);
  q.Open();
  if (q.IsEmpty()) throw std::runtime_error("no row for " + sql.toStdString());
}

// The first column of the first row.
inline bv::Value Valor(bv::db::Connection& c, const QString& sql, const Parametros& ps = {})
{
  bv::db::Query q(&c);
  AbreUmaLinha(q, sql, ps);
  return q.Fields(0).AsValue();
}

// The first column of the first row as an integer (0 for a null).
inline int64_t Scalar(bv::db::Connection& c, const QString& sql, const Parametros& ps = {})
{
  bv::db::Query q(&c);
  AbreUmaLinha(q, sql, ps);
  return q.Fields(0).AsLargeInt();
}

// The first column of the first row as a number (0 for a null).
inline double Numero(bv::db::Connection& c, const QString& sql, const Parametros& ps = {})
{
  bv::db::Query q(&c);
  AbreUmaLinha(q, sql, ps);
  return q.Fields(0).AsFloat();
}

// The first column of the first row as text ("<vazio>" without rows, "<null>" for a null).
inline QString Texto(bv::db::Connection& c, const QString& sql, const Parametros& ps = {})
{
  bv::db::Query q(&c);
  Prepara(q, sql, ps);
  q.Open();
  if (q.IsEmpty()) return QStringLiteral("<vazio>");
  return q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString();
}

// Whether the first column of the first row is null.
inline bool Nulo(bv::db::Connection& c, const QString& sql, const Parametros& ps = {})
{
  bv::db::Query q(&c);
  AbreUmaLinha(q, sql, ps);
  return q.Fields(0).IsNull();
}

// Every column of the first row as text ("<null>" for a null); empty without rows.
inline QStringList Linha(bv::db::Connection& c, const QString& sql, const Parametros& ps = {})
{
  bv::db::Query q(&c);
  Prepara(q, sql, ps);
  q.Open();
  QStringList r;
  if (!q.IsEmpty())
    for (int i = 0; i < q.FieldCount(); ++i)
      r << (q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsString());
  return r;
}

// The first column of every row as text ("<null>" for a null), in the rows' order.
inline QStringList Coluna(bv::db::Connection& c, const QString& sql, const Parametros& ps = {})
{
  bv::db::Query q(&c);
  Prepara(q, sql, ps);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next())
    r << (q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString());
  return r;
}

// A test's own statements and reads on the schema database (PgSchema()), each on a connection of its own,
// outside whatever transaction the code under test holds: those above without the connection (binaries
// that link bv_testschema). On a connection the test holds (another till's, inside its transaction) the
// same names take it first.
//   sql::Executa("update produto set preco = :p where codproduto = :c", {{"p", 9.5}, {"c", 3}});
//   EXPECT_EQ(sql::Texto("select nome from cliente where codcliente = :c", {{"c", 7}}), "Ana");
namespace sql {

// The values of a statement's named parameters.
using Valores = Parametros;

using bvtest::Coluna;
using bvtest::Executa;
using bvtest::Texto;

// Runs the statement; a text without values may hold several, separated by ";".
inline void Executa(const QString& texto, const Valores& vs = {})
{
  bvtest::Executa(*OpenConnection(PgSchema()), texto, vs);
}

// The first column of the first row as text ("<vazio>" without rows, "<null>" for a null).
inline QString Texto(const QString& texto, const Valores& vs = {})
{
  return bvtest::Texto(*OpenConnection(PgSchema()), texto, vs);
}

// The first column of every row as text ("<null>" for a null), in the rows' order.
inline QStringList Coluna(const QString& texto, const Valores& vs = {})
{
  return bvtest::Coluna(*OpenConnection(PgSchema()), texto, vs);
}

} // namespace sql

// The server's id of the connection's session, and ending a session from another connection of the same
// server, waiting until it is gone.
inline int64_t Sessao(bv::db::Connection& c, bool my)
{
  return Scalar(c, my ? QStringLiteral("select connection_id()") : QStringLiteral("select pg_backend_pid()"));
}
inline void EncerraSessao(bv::db::Connection& outra, int64_t id, bool my)
{
  // KILL takes no parameter: the id is the server's own number.
  if (my)
    Executa(outra, QStringLiteral("KILL %1").arg(id));
  else
    Executa(outra, QStringLiteral("select pg_terminate_backend(:id)"), {{"id", int32_t(id)}});
  const QString viva =
      my ? QStringLiteral("select count(*) from information_schema.processlist where id = :id")
         : QStringLiteral("select count(*) from pg_stat_activity where pid = :id");
  QElapsedTimer t;
  t.start();
  while (Scalar(outra, viva, {{"id", id}}) > 0) {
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
  void Exec(const QString& sql, const Parametros& ps = {}) { Executa(*c, sql, ps); }
  int64_t Scalar(const QString& sql, const Parametros& ps = {}) { return bvtest::Scalar(*c, sql, ps); }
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
