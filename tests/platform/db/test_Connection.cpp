// Connections: transactions, driver errors, lost connections, the statement monitor, prepared
// statements, parameters in statement texts.
#include "support/bvTestConnection.h"

#include <QThread>
#include <atomic>
#include <mutex>
#include <thread>

namespace test_Connection {

using namespace bv::db;
using bv::Value;

namespace {

class ConnectionTest : public bvtest::DbTest {
protected:
  // Ends the server session of `victim` from a second connection and waits until it is gone.
  void KillSession(Connection& victim)
  {
    auto other = bvtest::OpenConnection(My());
    bvtest::EncerraSessao(*other, bvtest::Sessao(victim, My()), My());
  }

  void Insert(int id, const QString& table = QStringLiteral("tx"))
  {
    Query q(c.get());
    q.SetSQL(QStringLiteral("insert into %1 (id) values (:id)").arg(table));
    q.ParamByName("id").SetAsInteger(id);
    q.ExecSQL();
  }
};

TEST_P(ConnectionTest, RollbackLeavesNothingAndCommitKeepsEverything)
{
  Recreate("tx", "id int primary key", "id int primary key");
  c->StartTransaction();
  EXPECT_TRUE(c->InTransaction());
  Insert(1);
  Insert(2);
  EXPECT_THROW(c->StartTransaction(), EDatabaseError);
  c->Rollback();
  EXPECT_FALSE(c->InTransaction());
  EXPECT_EQ(Scalar("select count(*) from tx"), 0);

  c->StartTransaction();
  Insert(3);
  c->Commit();
  EXPECT_EQ(Scalar("select count(*) from tx"), 1);

  c->StartTransaction();
  Insert(4);
  EXPECT_THROW(Insert(3), EDatabaseError);
  c->Rollback();
  EXPECT_EQ(Scalar("select count(*) from tx"), 1);
  EXPECT_EQ(Scalar("select count(*) from tx where id = 4"), 0);
}

TEST_P(ConnectionTest, UniqueViolationCarriesTheDriversMessage)
{
  Recreate("un", "id int primary key, code varchar(10) not null unique",
           "id int primary key, code varchar(10) not null unique");
  Exec("insert into un values (1, 'A')");
  Query q(c.get());
  q.SetSQL("insert into un values (:id, :code)");
  q.ParamByName("id").SetAsInteger(2);
  q.ParamByName("code").SetAsString("A");
  try {
    q.ExecSQL();
    FAIL() << "duplicate accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.IsUniqueViolation());
    EXPECT_FALSE(e.IsConnectionLost());
    if (My()) {
      EXPECT_EQ(e.Message(), "Duplicate entry 'A' for key 'code'");
      EXPECT_EQ(e.ErrorCode(), 1062);
      EXPECT_EQ(e.SqlState(), "23000");
    } else {
      EXPECT_EQ(e.Message(), "duplicate key value violates unique constraint \"un_code_key\"");
      EXPECT_EQ(e.SqlState(), "23505");
      EXPECT_EQ(e.Detail(), "Key (code)=(A) already exists.");
    }
  }
  // Other errors are not unique violations, and the connection goes on.
  try {
    Exec("select * from nao_existe");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_FALSE(e.IsUniqueViolation());
    EXPECT_EQ(e.SqlState(), My() ? "42S02" : "42P01");
  }
  EXPECT_EQ(Scalar("select count(*) from un"), 1);
}

TEST_P(ConnectionTest, LostConnectionFailsCleanlyAndTheNextCallReconnects)
{
  Recreate("tx", "id int primary key", "id int primary key");
  Query prepared(c.get());
  prepared.SetAutoPrepare(true);
  prepared.SetSQL("select count(*) from tx where id > :id");
  prepared.ParamByName("id").SetAsInteger(0);
  prepared.Open();
  prepared.Close();

  KillSession(*c);
  try {
    Insert(1);
    FAIL() << "statement on a killed session succeeded";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.IsConnectionLost()) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().startsWith("Conexão com o banco de dados perdida: "))
        << e.Message().toStdString();
  }
  EXPECT_FALSE(c->Connected());
  Insert(2); // reconnected
  EXPECT_TRUE(c->Connected());
  prepared.Open(); // prepared again on the new session
  EXPECT_EQ(prepared.Fields(0).AsInteger(), 1);
}

TEST_P(ConnectionTest, LostConnectionInsideATransactionFailsUntilRollback)
{
  Recreate("tx", "id int primary key", "id int primary key");
  c->StartTransaction();
  Insert(10);
  KillSession(*c);
  EXPECT_THROW(Insert(11), EDatabaseError);
  EXPECT_FALSE(c->InTransaction());
  try {
    Insert(12); // no silent autocommit after the transaction was lost
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.IsConnectionLost());
  }
  EXPECT_THROW(c->Commit(), EDatabaseError);
  c->Rollback();
  Insert(13);
  EXPECT_EQ(Scalar("select count(*) from tx"), 1);
  EXPECT_EQ(Scalar("select count(*) from tx where id = 13"), 1);

  // Rollback itself never fails for a connection that is gone.
  c->StartTransaction();
  Insert(14);
  KillSession(*c);
  EXPECT_NO_THROW(c->Rollback());
  EXPECT_EQ(Scalar("select count(*) from tx"), 1);
}

TEST_P(ConnectionTest, ParametersInStatementTexts)
{
  Query q(c.get());
  q.SetSQL(
      My() ? "select cast(:a as signed) + 1 as x, ':b' as lit, 'it\\'s :c' as esc /* :d */ # :e\n , :a as y"
           : "select :a::int + 1 as x, ':b' as lit, $$ :c $$ as dq /* :d */ -- :e\n , :a as y");
  ASSERT_EQ(q.ParamCount(), 1);
  q.ParamByName("a").SetAsInteger(42);
  q.Open();
  EXPECT_EQ(q.FieldByName("x").AsInteger(), 43);
  EXPECT_EQ(q.FieldByName("lit").AsString(), ":b");
  EXPECT_EQ(q.FieldByName("y").AsInteger(), 42);
  EXPECT_THROW(q.ParamByName("b"), EDatabaseError);

  // A value that looks like SQL stays a value.
  Recreate("inj", "id int primary key, s text", "id int primary key, s text");
  Query ins(c.get());
  ins.SetSQL("insert into inj values (:id, :s)");
  ins.ParamByName("id").SetAsInteger(1);
  ins.ParamByName("s").SetAsString("x'); drop table inj; --");
  ins.ExecSQL();
  EXPECT_EQ(Scalar("select count(*) from inj"), 1);
}

// On PostgreSQL the preparation travels in the round trip of the first run.
TEST_P(ConnectionTest, PreparedOnceExecutedManyTimes)
{
  Recreate("pr", "id int primary key, nome varchar(20)", "id int primary key, nome varchar(20)");
  std::atomic<int> prepares{0}, executes{0}, idas{0};
  Connection::SetMonitor([&](const QString& text, TTraceFlag f) {
    if (!text.startsWith("insert into pr")) return;
    if (f == tfQPrepare || f == tfQPipelined) ++prepares;
    if (f == tfQExecute) ++executes;
    if (f == tfQExecute || f == tfQPrepare) ++idas;
  });
  Query q(c.get());
  q.SetAutoPrepare(true);
  q.SetSQL("insert into pr (id, nome) values (:id, :nome)");
  for (int i = 1; i <= 50; ++i) {
    q.ParamByName("id").SetAsInteger(i);
    q.ParamByName("nome").SetAsString(QStringLiteral("n%1").arg(i));
    EXPECT_EQ(q.ExecSQL(), 1);
  }
  q.ParamByName("id").SetAsInteger(51);
  q.ParamByName("nome").Clear(); // null keeps the prepared statement
  q.ExecSQL();
  q.SetSQL("insert into pr (id, nome) values (:id, :nome)"); // the same text again keeps it too
  q.ParamByName("id").SetAsInteger(52);
  q.ExecSQL();
  Connection::SetMonitor(nullptr);
  EXPECT_EQ(prepares, 1);
  EXPECT_EQ(executes, 52);
  EXPECT_EQ(idas, My() ? 53 : 52);
  EXPECT_TRUE(q.Prepared());
  EXPECT_EQ(Scalar("select count(*) from pr where nome is null"), 2);
  EXPECT_EQ(Scalar("select sum(id) from pr"), 52 * 53 / 2);
}

// Statements run together: one round trip on PostgreSQL (the transaction's BEGIN with them), one each on
// MariaDB; each query opened or executed as on its own; the first failure raised, nothing after it run, and
// on PostgreSQL nothing before it kept either.
TEST_P(ConnectionTest, APipelineRunsItsStatementsInOneRoundTripAndStopsAtTheFirstFailure)
{
  Recreate("pl", "id int primary key, nome varchar(20)", "id int primary key, nome varchar(20)");
  std::atomic<int> idas{0};
  Connection::SetMonitor([&](const QString&, TTraceFlag f) {
    if (f == tfQExecute || f == tfQPrepare || f == tfTransact) ++idas;
  });
  const auto insere = [&](Query& q, int id) {
    q.SetSQL("insert into pl (id, nome) values (:id, :nome)");
    q.ParamByName("id").SetAsInteger(id);
    q.ParamByName("nome").SetAsString(QStringLiteral("n%1").arg(id));
  };
  Query a(c.get()), b(c.get()), lista(c.get());
  insere(a, 1);
  a.Prepare(); // a prepared statement and an unprepared one in the same pipeline
  insere(b, 2);
  lista.SetSQL("select id, nome from pl where id >= :desde order by id");
  lista.ParamByName("desde").SetAsInteger(1);
  idas = 0;
  c->StartTransaction();
  Pipeline().Exec(a).Exec(b).Open(lista).Run();
  EXPECT_EQ(idas, My() ? 4 : 1) << "MariaDB: the BEGIN and each statement";
  c->Commit();
  EXPECT_EQ(a.RowsAffected(), 1);
  EXPECT_EQ(b.RowsAffected(), 1);
  ASSERT_TRUE(lista.Active());
  ASSERT_EQ(lista.RecordCount(), 2) << "the select sees the rows written before it";
  EXPECT_EQ(lista.FieldByName("nome").AsString(), "n1");
  lista.Last();
  EXPECT_EQ(lista.FieldByName("id").AsInteger(), 2);

  // A failure in the middle: raised with the server's state; what follows it never runs.
  Query d(c.get()), e(c.get());
  insere(a, 3);
  insere(d, 1); // the key taken
  insere(e, 4);
  lista.Close();
  idas = 0;
  try {
    Pipeline().Exec(a).Exec(d).Exec(e).Open(lista).Run();
    ADD_FAILURE() << "the repeated key was taken";
  } catch (const EDatabaseError& f) {
    EXPECT_TRUE(f.IsUniqueViolation()) << f.Message().toStdString();
  }
  EXPECT_EQ(idas, My() ? 2 : 1);
  EXPECT_FALSE(lista.Active());
  EXPECT_EQ(Scalar("select count(*) from pl where id = 4"), 0);
  EXPECT_EQ(Scalar("select count(*) from pl where id = 3"), My() ? 1 : 0) << "one after the other on MariaDB";
  Connection::SetMonitor(nullptr);
  // The connection goes on as before.
  insere(e, 4);
  EXPECT_EQ(e.ExecSQL(), 1);
}

// A pipeline that commits the open transaction: on PostgreSQL the BEGIN, the statements and the COMMIT in
// one round trip; the connection is out of its transaction afterwards. A failure before the commit leaves
// the transaction open for the caller's rollback, which undoes all of it; without a transaction nothing
// is committed on its behalf.
TEST_P(ConnectionTest, APipelineCommitsTheTransactionInItsRoundTrip)
{
  Recreate("pc", "id int primary key", "id int primary key");
  std::atomic<int> idas{0};
  Connection::SetMonitor([&](const QString&, TTraceFlag f) {
    if (f == tfQExecute || f == tfQPrepare || f == tfTransact) ++idas;
  });
  const auto insere = [&](Query& q, int id) {
    q.SetSQL("insert into pc (id) values (:id)");
    q.ParamByName("id").SetAsInteger(id);
  };
  Query a(c.get()), b(c.get()), lista(c.get());
  insere(a, 1);
  insere(b, 2);
  lista.SetSQL("select count(*) from pc");
  c->StartTransaction();
  Pipeline().Exec(a).Exec(b).Open(lista).Commit().Run();
  EXPECT_EQ(idas, My() ? 5 : 1) << "MariaDB: the BEGIN, each statement and the COMMIT";
  EXPECT_FALSE(c->InTransaction());
  EXPECT_EQ(lista.Fields(0).AsInteger(), 2);
  auto outra = bvtest::OpenConnection(My(), false);
  Query vista(outra.get());
  vista.SetSQL("select count(*) from pc");
  vista.Open();
  EXPECT_EQ(vista.Fields(0).AsInteger(), 2) << "committed, seen from another session";
  c->Commit(); // nothing left to commit
  c->Rollback();

  // A failure before the commit: the transaction stays open and its rollback undoes the rows before it.
  Query d(c.get()), e(c.get());
  insere(a, 3);
  insere(d, 1); // the key taken
  insere(e, 4);
  c->StartTransaction();
  EXPECT_THROW(Pipeline().Exec(a).Exec(d).Exec(e).Commit().Run(), EDatabaseError);
  EXPECT_TRUE(c->InTransaction());
  c->Rollback();
  EXPECT_EQ(Scalar("select count(*) from pc"), 2);

  // Outside a transaction, the statements run as they would without it.
  insere(a, 5);
  Pipeline().Exec(a).Commit().Run();
  EXPECT_FALSE(c->InTransaction());
  Connection::SetMonitor(nullptr);
  EXPECT_EQ(Scalar("select count(*) from pc"), 3);
}

// Statements still to prepare: on PostgreSQL prepared inside the pipeline, in its one round trip. A
// preparation that fails raises, runs nothing and leaves nothing prepared from there on; the same statements
// run again afterwards. Behind a deferred BEGIN each is prepared first on its own, as before.
TEST_P(ConnectionTest, APipelinePreparesItsStatementsInItsRoundTrip)
{
  Recreate("pp", "id int primary key", "id int primary key");
  std::atomic<int> idas{0};
  Connection::SetMonitor([&](const QString&, TTraceFlag f) {
    if (f == tfQExecute || f == tfQPrepare || f == tfTransact) ++idas;
  });
  Query a(c.get()), b(c.get()), ruim(c.get()), lista(c.get());
  for (Query* q : {&a, &b, &ruim, &lista}) q->SetAutoPrepare(true);
  a.SetSQL("insert into pp (id) values (:id)");
  b.SetSQL("insert into pp (id) values (:id + 10)");
  ruim.SetSQL("insert into pp (id) valores (:id)");
  lista.SetSQL("select count(*) from pp where id >= :desde");
  for (Query* q : {&a, &b, &ruim}) q->ParamByName("id").SetAsInteger(1);
  lista.ParamByName("desde").SetAsInteger(0);

  EXPECT_THROW(Pipeline().Exec(a).Exec(ruim).Exec(b).Open(lista).Run(), EDatabaseError);
  EXPECT_EQ(idas, My() ? 3 : 1) << "MariaDB: the first one's preparation and run, the failed preparation";
  EXPECT_FALSE(ruim.Prepared());
  EXPECT_FALSE(b.Prepared()) << "never reached";
  EXPECT_FALSE(lista.Active());
  EXPECT_EQ(Scalar("select count(*) from pp"), My() ? 1 : 0) << "one after the other on MariaDB";
  Exec("delete from pp");

  idas = 0;
  Pipeline().Exec(a).Exec(b).Open(lista).Run();
  EXPECT_EQ(idas, My() ? 5 : 1) << "MariaDB: the first one prepared already, each other's preparation and run";
  EXPECT_TRUE(a.Prepared());
  EXPECT_TRUE(b.Prepared());
  EXPECT_EQ(lista.Fields(0).AsInteger(), 2);
  a.ParamByName("id").SetAsInteger(2);
  b.ParamByName("id").SetAsInteger(2);
  lista.Close();
  idas = 0;
  Pipeline().Exec(a).Exec(b).Open(lista).Run();
  EXPECT_EQ(idas, My() ? 3 : 1);
  EXPECT_EQ(lista.Fields(0).AsInteger(), 4);

  Query c1(c.get()), c2(c.get());
  for (Query* q : {&c1, &c2}) {
    q->SetAutoPrepare(true);
    q->SetSQL("insert into pp (id) values (:id)");
  }
  c1.ParamByName("id").SetAsInteger(30);
  c2.ParamByName("id").SetAsInteger(31);
  idas = 0;
  c->StartTransaction();
  Pipeline().Exec(c1).Exec(c2).Commit().Run();
  EXPECT_EQ(idas, My() ? 6 : 3) << "PostgreSQL: each preparation, then the BEGIN, the runs and the COMMIT";
  EXPECT_FALSE(c->InTransaction());
  Connection::SetMonitor(nullptr);
  EXPECT_EQ(Scalar("select count(*) from pp where id >= 30"), 2);
  // An unprepared statement run alone: its preparation and its run in one round trip as well.
  Query d(c.get());
  d.SetAutoPrepare(true);
  d.SetSQL("select id from pp where id = :id");
  d.ParamByName("id").SetAsInteger(31);
  idas = 0;
  Connection::SetMonitor([&](const QString&, TTraceFlag f) {
    if (f == tfQExecute || f == tfQPrepare || f == tfTransact) ++idas;
  });
  d.Open();
  Connection::SetMonitor(nullptr);
  EXPECT_EQ(idas, My() ? 2 : 1);
  EXPECT_TRUE(d.Prepared());
  EXPECT_EQ(d.Fields(0).AsInteger(), 31);
}

// Another connection's statements run while a pipeline waits for its answers (on PostgreSQL; on MariaDB
// once its statements ran): both results taken. The other's failure goes on once this pipeline's answers
// are in; this pipeline's own failure wins over it. Both connections go on afterwards.
TEST_P(ConnectionTest, APipelineRunsAnotherConnectionsStatementsWhileItWaits)
{
  Recreate("pm", "id int primary key", "id int primary key");
  Exec("insert into pm values (7)");
  auto outra = bvtest::OpenConnection(My(), false);
  Query a(c.get()), b(outra.get()), ruim(outra.get()), ruimAqui(c.get());
  a.SetSQL("select count(*) from pm");
  b.SetSQL("select id from pm");
  ruim.SetSQL("select * from pm_ausente");
  ruimAqui.SetSQL("select * from pm_ausente");
  int vezes = 0;
  Pipeline().Open(a).Run([&] {
    ++vezes;
    EXPECT_EQ(a.Active(), My()) << "PostgreSQL: its answers not read yet";
    Pipeline().Open(b).Run();
  });
  EXPECT_EQ(vezes, 1);
  ASSERT_TRUE(a.Active());
  ASSERT_TRUE(b.Active());
  EXPECT_EQ(a.Fields(0).AsInteger(), 1);
  EXPECT_EQ(b.Fields(0).AsInteger(), 7);

  a.Close();
  EXPECT_THROW(Pipeline().Open(a).Run([&] { Pipeline().Open(ruim).Run(); }), EDatabaseError);
  EXPECT_TRUE(a.Active()) << "its answers taken before the other's failure goes on";
  a.Close();
  b.Close();
  try {
    Pipeline().Open(ruimAqui).Open(a).Run([&] { throw EDatabaseError(QStringLiteral("a outra")); });
    ADD_FAILURE() << "the missing table was read";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message(), "a outra") << "this pipeline's failure wins";
  }
  EXPECT_FALSE(a.Active());
  Pipeline().Open(a).Run([&] { Pipeline().Open(b).Run(); });
  EXPECT_EQ(a.Fields(0).AsInteger(), 1);
  EXPECT_EQ(b.Fields(0).AsInteger(), 7);
}

TEST_P(ConnectionTest, PreparedSelectSurvivesATableChange)
{
  Recreate("tc", "id int primary key", "id int primary key");
  Exec("insert into tc values (1)");
  Query q(c.get());
  q.SetAutoPrepare(true);
  q.SetSQL("select * from tc where id = :id");
  q.ParamByName("id").SetAsInteger(1);
  q.Open();
  EXPECT_EQ(q.FieldCount(), 1);
  q.Close();
  Exec("alter table tc add column extra int");
  q.Open();
  EXPECT_EQ(q.FieldCount(), 2);
  EXPECT_TRUE(q.FieldByName("extra").IsNull());
}

TEST_P(ConnectionTest, MonitorShowsStatementsAndParameterTypesNeverThePassword)
{
  const QString secret = QStringLiteral("S3gr3do-monitor!");
  const bvtest::DbInfo& info = My() ? bvtest::My() : bvtest::Pg();
  if (My()) {
    Exec(QStringLiteral("create user if not exists 'bvmon'@'%' identified by '%1'").arg(secret));
    Exec(QStringLiteral("grant all on `%1`.* to 'bvmon'@'%'").arg(info.database));
  } else {
    Exec("do $$ begin if not exists (select 1 from pg_roles where rolname = 'bvmon') then create role bvmon "
         "login; end if; end $$");
  }
  std::mutex m;
  QStringList texts;
  QList<TTraceFlag> flags;
  Connection::SetMonitor([&](const QString& text, TTraceFlag f) {
    std::lock_guard<std::mutex> lock(m);
    texts << text;
    flags << f;
  });
  {
    auto mc = bvtest::OpenConnection(My(), false);
    mc->SetUsername("bvmon");
    mc->SetPassword(secret);
    mc->Connect();
    Query q(mc.get());
    q.SetSQL("select :p_0 + 1 as n");
    q.ParamByName("p_0").SetAsInteger(1);
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
    EXPECT_THROW(mc->ExecSQL("select * from nao_existe"), EDatabaseError);
  }
  Connection::SetMonitor(nullptr);
  Exec(My() ? "drop user if exists 'bvmon'@'%'" : "drop role if exists bvmon");
  for (const QString& t : texts)
    EXPECT_FALSE(t.contains(secret)) << t.toStdString();
  EXPECT_TRUE(flags.contains(tfConnect));
  EXPECT_TRUE(texts.contains("select :p_0 + 1 as n"));
  EXPECT_TRUE(texts.contains(":p_0 (ftInteger)"));
  EXPECT_TRUE(flags.contains(tfError));
}

TEST_P(ConnectionTest, StatementResultsAndErrors)
{
  Recreate("ret", "id serial primary key, n int", "id int auto_increment primary key, n int");
  Query q(c.get());
  q.SetSQL("insert into ret (n) values (:n)");
  q.ParamByName("n").SetAsInteger(5);
  EXPECT_THROW(q.Open(), EDatabaseError); // runs, but returns no rows
  q.ExecSQL();
  if (My()) {
    EXPECT_EQ(q.LastInsertId(), 2);
  } else {
    q.SetSQL("insert into ret (n) values (:n) returning id");
    q.ParamByName("n").SetAsInteger(6);
    q.ExecSQL();
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 3);
  }
  Query empty(c.get());
  EXPECT_THROW(empty.Open(), EDatabaseError);
  Query none;
  none.SetSQL("select 1");
  EXPECT_THROW(none.Open(), EDatabaseError);
  // Several statements in one text without parameters.
  c->ExecSQL("insert into ret (n) values (7); insert into ret (n) values (8);");
  EXPECT_EQ(Scalar("select count(*) from ret where n in (7, 8)"), 2);
}

TEST_P(ConnectionTest, EachThreadItsOwnConnection)
{
  Recreate("th", "t int, i int, primary key (t, i)", "t int, i int, primary key (t, i)");
  auto work = [this](int t) {
    auto own = bvtest::OpenConnection(My());
    own->StartTransaction();
    Query q(own.get());
    q.SetAutoPrepare(true);
    q.SetSQL("insert into th values (:t, :i)");
    for (int i = 0; i < 200; ++i) {
      q.ParamByName("t").SetAsInteger(t);
      q.ParamByName("i").SetAsInteger(i);
      q.ExecSQL();
    }
    own->Commit();
  };
  std::thread a(work, 1), b(work, 2);
  a.join();
  b.join();
  EXPECT_EQ(Scalar("select count(*) from th"), 400);
}

TEST(ConnectionIds, UniqueAndNeverReused)
{
  uint64_t first;
  {
    Connection a;
    first = a.Id();
  }
  Connection b, c;
  EXPECT_GT(b.Id(), first);
  EXPECT_GT(c.Id(), b.Id());
}

TEST(ConnectionProvider, DialectFollowsTheProviderName)
{
  Connection c;
  EXPECT_FALSE(c.IsMySQL());
  c.SetProviderName("mysql");
  EXPECT_TRUE(c.IsMySQL());
  c.SetProviderName("postgreSQL");
  EXPECT_FALSE(c.IsMySQL());
  c.SetProviderName("Oracle");
  EXPECT_FALSE(c.IsMySQL());
}

TEST(ConnectionFailure, UnreachableServerIsAClearError)
{
  Connection c;
  c.SetServer("127.0.0.1");
  c.SetPort(1); // nothing listens there
  c.SetUsername("postgres");
  c.SetDatabase("x");
  try {
    c.Connect();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.ErrorKind(), EDatabaseError::Kind::ConnectFailed);
    EXPECT_FALSE(e.Message().isEmpty());
  }
  EXPECT_FALSE(c.Connected());
}

INSTANTIATE_TEST_SUITE_P(Servers, ConnectionTest, ::testing::Bool(), bvtest::ServerName);

} // namespace

} // namespace test_Connection
