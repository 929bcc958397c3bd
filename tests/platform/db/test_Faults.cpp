// The database layer under faults and bad input: a link that goes silent, values the servers would
// change without a word, rows inserted in bulk.
#include "support/bvTestConnection.h"
#include "support/fakes/bvRelayTcp.h"

#include <QElapsedTimer>
#include <QThread>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test_Faults {

using namespace bv::db;
using bv::Value;

namespace {

using bvtest::fakes::Relay;

class FaultTest : public bvtest::DbTest {
protected:
  // A connection through a relay, with a short wait limit.
  std::unique_ptr<Connection> ThroughRelay(Relay& r, int timeoutSeconds)
  {
    auto k = bvtest::OpenConnection(My(), false);
    k->SetPort(r.Port());
    k->SetCommandTimeout(timeoutSeconds);
    k->Connect();
    return k;
  }

  // Runs f on another thread; when it has not returned after a long while, the test fails and the relay
  // drops its links so that the call ends.
  template <typename F>
  static void Bounded(Relay& relay, F f)
  {
    auto fut = std::async(std::launch::async, std::move(f));
    if (fut.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      ADD_FAILURE() << "the call did not return";
      relay.Freeze(false);
      relay.Cut();
    }
    fut.get();
  }
};

TEST_P(FaultTest, SilentServerFailsTheCallAsLostAndTheNextCallConnectsAgain)
{
  Recreate("fa", "id int primary key", "id int primary key");
  Exec("insert into fa values (1), (2)");
  Relay relay(c->Port());
  auto k = ThroughRelay(relay, 1);
  EXPECT_EQ(bvtest::Scalar(*k, "select count(*) from fa"), 2);

  relay.Freeze(true);
  Bounded(relay, [&] {
    try {
      bvtest::Scalar(*k, "select count(*) from fa");
      ADD_FAILURE() << "a silent server answered";
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.IsConnectionLost()) << e.Message().toStdString();
    }
  });
  EXPECT_FALSE(k->Connected());

  relay.Cut();
  relay.Freeze(false);
  Bounded(relay, [&] { EXPECT_EQ(bvtest::Scalar(*k, "select count(*) from fa"), 2); });
}

TEST_P(FaultTest, SilentServerInsideTransactionLeavesTheConnectionReadyAfterRollback)
{
  Recreate("fb", "id int primary key", "id int primary key");
  Relay relay(c->Port());
  auto k = ThroughRelay(relay, 1);
  k->StartTransaction();
  k->ExecSQL("insert into fb values (1)");
  relay.Freeze(true);
  Bounded(relay, [&] {
    EXPECT_THROW(k->ExecSQL("insert into fb values (2)"), EDatabaseError);
    k->Rollback(); // never fails because the link is gone
  });
  relay.Cut();
  relay.Freeze(false);
  Bounded(relay, [&] { k->ExecSQL("insert into fb values (3)"); });
  EXPECT_EQ(Scalar("select count(*) from fb"), 1);
  EXPECT_EQ(Scalar("select min(id) from fb"), 3);
}

TEST_P(FaultTest, ValuesTheServerWouldChangeAreRefusedNamingTheParameter)
{
  Recreate("fc", "id int, t text, d timestamp", "id int, t text, d datetime");
  struct Case {
    const char* what;
    const char* param;
    Value value;
    TFieldType type;
    bool refusedOnMy;
  };
  const Case cases[] = {
      {"NUL inside a text", "t", Value(QString::fromUtf8("a\0b", 3)), ftString, false},
      {"NUL in an untyped text", "t", Value(QString::fromUtf8("\0", 1)), ftUnknown, false},
      {"year 0", "d", Value(TDateTime(-693594.5)), ftDateTime, true},
      {"year 10000", "d", Value(TDateTime(2958466.0)), ftDateTime, true},
      {"infinite date", "d", Value(TDateTime(std::numeric_limits<double>::infinity())), ftDateTime, true},
      {"NaN date", "d", Value(TDateTime(std::numeric_limits<double>::quiet_NaN())), ftDate, true},
  };
  for (const Case& k : cases) {
    Query q(c.get());
    q.SetSQL(QStringLiteral("insert into fc (id, %1) values (1, :%1)").arg(QLatin1String(k.param)));
    Param& p = q.ParamByName(QLatin1String(k.param));
    p.SetDataType(k.type);
    p.SetValue(k.value);
    const bool refused = !My() || k.refusedOnMy;
    if (refused) {
      try {
        q.ExecSQL();
        ADD_FAILURE() << k.what << ": stored";
      } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'%1'").arg(QLatin1String(k.param))))
            << k.what << ": " << e.Message().toStdString();
      }
    } else {
      q.ExecSQL();
    }
  }
  // MariaDB keeps a NUL as it is.
  EXPECT_EQ(Scalar("select count(*) from fc"), My() ? 2 : 0);
  if (My()) {
    EXPECT_EQ(Scalar("select max(length(t)) from fc"), 3);
  }

  // The first and last days of the range are taken.
  Query q(c.get());
  q.SetSQL("insert into fc (id, d) values (2, :d)");
  for (double day : {-693593.0, 2958465.999}) {
    q.ParamByName("d").SetDataType(ftDateTime);
    q.ParamByName("d").SetValue(Value(TDateTime(day)));
    q.ExecSQL();
  }
  EXPECT_EQ(Scalar("select count(*) from fc where id = 2"), 2);
}

TEST_P(FaultTest, InsertRowsBindsEveryValueInBatches)
{
  Recreate("fd", "id int primary key, nome varchar(20), valor numeric(12,2), dia date, b bytea",
           "id int primary key, nome varchar(20), valor decimal(12,2), dia date, b blob");
  const std::vector<TFieldType> types{ftInteger, ftString, ftBCD, ftDate, ftBlob};
  const QStringList cols{"id", "nome", "valor", "dia", "b"};
  std::vector<Value> v;
  const int rows = 250; // batches of 100, 100 and 50
  for (int i = 1; i <= rows; ++i) {
    v.push_back(i);
    v.push_back(i % 7 == 0 ? Value::Null() : Value(QStringLiteral("n'%1\\ ção").arg(i)));
    v.push_back(Value(Currency::FromRaw(int64_t(i) * 10000 + 2500))); // i + 0.25
    v.push_back(Value(TDateTime(45000 + i)));
    v.push_back(Value(QByteArray("\0\x01\xff", 3)));
  }
  EXPECT_EQ(c->InsertRows("fd", cols, types, v), rows);
  EXPECT_EQ(Scalar("select count(*) from fd"), rows);
  EXPECT_EQ(Scalar("select count(*) from fd where nome is null"), rows / 7);
  EXPECT_EQ(Scalar("select sum(valor * 4) from fd"), 2 * rows * (rows + 1) + rows);
  Query q(c.get());
  q.SetSQL("select nome, dia, b from fd where id = 249");
  q.Open();
  EXPECT_EQ(q.FieldByName("nome").AsString(), QStringLiteral("n'249\\ ção"));
  EXPECT_EQ(q.FieldByName("dia").AsDateTime().Val, 45249);
  EXPECT_EQ(q.FieldByName("b").AsBytes(), QByteArray("\0\x01\xff", 3));

  // A refused row in the last batch: one transaction around the list stores none of it.
  std::vector<Value> dup;
  for (int i = 1000; i < 1150; ++i)
    for (const Value& x : {Value(i), Value("x"), Value(1), Value(TDateTime(45000)), Value::Null()})
      dup.push_back(x);
  dup[size_t(149 * 5)] = Value(5); // id 5 exists
  c->StartTransaction();
  try {
    c->InsertRows("fd", cols, types, dup);
    ADD_FAILURE() << "duplicate key stored";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.IsUniqueViolation()) << e.Message().toStdString();
  }
  c->Rollback();
  EXPECT_EQ(Scalar("select count(*) from fd"), rows);
  // The connection goes on: also PostgreSQL's pipeline is over.
  EXPECT_EQ(Scalar("select count(*) from fd where id < 10"), 9);

  // A value refused on the client names its column.
  std::vector<Value> bad{Value(2000), Value("x"), Value(1), Value(TDateTime(1e9)), Value::Null()};
  try {
    c->InsertRows("fd", cols, types, bad);
    ADD_FAILURE() << "bad date stored";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().contains("'dia'")) << e.Message().toStdString();
  }
  EXPECT_EQ(Scalar("select count(*) from fd"), rows);
}

// Runs f, which must fail with a database error, on another thread and answers the error's message; when
// it has not returned after a long while the test fails and `solta` frees the call.
QString FalhaDe(const std::function<void()>& f, const std::function<void()>& solta)
{
  auto fut = std::async(std::launch::async, [&f]() -> QString {
    try {
      f();
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
    return QStringLiteral("<no failure>");
  });
  if (fut.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "the call did not return";
    solta();
  }
  return fut.get();
}

// A link that goes silent (packets dropped, not refused), with a short limit: connecting and every
// statement end with the program's message, whichever wait it is. (MariaDB's client tells a read that ran
// out of time from a closed link by neither code nor text: both are named.)
class SilentLink : public ::testing::TestWithParam<bool> {};

TEST_P(SilentLink, EveryWaitEndsWithinTheLimitWithTheProgramsMessage)
{
  const bool my = GetParam();
  const QString semResposta = QStringLiteral("o servidor não respondeu em 1 s");
  const QString calado = semResposta + (my ? QStringLiteral(" ou encerrou a conexão") : QString());
  const auto conectar = [](const QString& host, int porta) {
    return QStringLiteral("Não foi possível conectar ao banco de dados %1:%2: ").arg(host).arg(porta);
  };
  const QString perdida = QStringLiteral("Conexão com o banco de dados perdida: ");

  // A peer that takes the connection and never says a word: the kernel accepts it, nobody reads.
  const int mudo = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(mudo, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(mudo, 8), 0);
  socklen_t len = sizeof a;
  getsockname(mudo, reinterpret_cast<sockaddr*>(&a), &len);
  const int portaMuda = ntohs(a.sin_port);
  const struct {
    const char* limite;
    int commandTimeout;
    QStringList opcoes;
  } limites[] = {
      {"the call's limit", 1, {}},
      {"the connect's own limit, calls unlimited", 0, {QStringLiteral("ConnectionTimeout=1")}},
      {"the shorter of both", 1, {QStringLiteral("ConnectionTimeout=30")}},
  };
  for (const auto& l : limites) {
    SCOPED_TRACE(l.limite);
    auto k = bvtest::OpenConnection(my, false);
    k->SetPort(portaMuda);
    k->SetCommandTimeout(l.commandTimeout);
    k->SetSpecificOptions(l.opcoes);
    EXPECT_EQ(FalhaDe([&] { k->Connect(); }, [&] { shutdown(mudo, SHUT_RDWR); }),
              conectar(k->Server(), portaMuda) + semResposta);
  }
  close(mudo);

  // A proxy in front of the real server that stops forwarding mid-session.
  Relay relay(my ? bvtest::My().port : bvtest::Pg().port);
  auto k = bvtest::OpenConnection(my, false);
  k->SetPort(relay.Port());
  k->SetCommandTimeout(1);
  k->Connect();
  const auto solta = [&] {
    relay.Freeze(false);
    relay.Cut();
  };
  EXPECT_EQ(bvtest::Scalar(*k, "select 1"), 1);
  relay.Freeze(true);
  {
    SCOPED_TRACE("a statement");
    EXPECT_EQ(FalhaDe([&] { bvtest::Scalar(*k, "select 2"); }, solta), perdida + calado);
  }
  {
    SCOPED_TRACE("the next call, connecting again through the silent proxy");
    EXPECT_EQ(FalhaDe([&] { bvtest::Scalar(*k, "select 3"); }, solta),
              conectar(k->Server(), relay.Port()) + semResposta);
  }
  solta();
  {
    SCOPED_TRACE("the commit of a transaction");
    k->StartTransaction();
    EXPECT_EQ(bvtest::Scalar(*k, "select 4"), 4);
    relay.Freeze(true);
    EXPECT_EQ(FalhaDe([&] { k->Commit(); }, solta), perdida + calado);
  }
  solta();
  EXPECT_EQ(bvtest::Scalar(*k, "select 5"), 5) << "the link is back";
}

INSTANTIATE_TEST_SUITE_P(Servers, SilentLink, ::testing::Bool(), bvtest::ServerName);

// A PostgreSQL that refuses the session with a FATAL error while starting up or going down: it answers
// the requests for encryption with "N" and the startup packet with the error, as the real one does.
class ServidorRecusando {
public:
  explicit ServidorRecusando(QByteArray mensagem) : mensagem_(std::move(mensagem))
  {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    porta_ = ntohs(a.sin_port);
    fio_ = std::thread([this] { Atende(); });
  }
  ~ServidorRecusando()
  {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    fio_.join();
  }
  int Porta() const { return porta_; }

private:
  static bool Le(int c, char* p, size_t n)
  {
    while (n > 0) {
      const ssize_t r = read(c, p, n);
      if (r <= 0) return false;
      p += r, n -= size_t(r);
    }
    return true;
  }
  void Atende()
  {
    for (;;) {
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      for (;;) {
        unsigned char cab[8];
        if (!Le(c, reinterpret_cast<char*>(cab), 8)) break;
        const uint32_t tam = uint32_t(cab[0]) << 24 | uint32_t(cab[1]) << 16 | uint32_t(cab[2]) << 8 | cab[3];
        const uint32_t codigo = uint32_t(cab[4]) << 24 | uint32_t(cab[5]) << 16 | uint32_t(cab[6]) << 8 | cab[7];
        if (tam < 8 || tam > 10000) break;
        std::vector<char> resto(tam - 8);
        if (!resto.empty() && !Le(c, resto.data(), resto.size())) break;
        if (codigo == 80877103u || codigo == 80877104u) { // SSL or GSS encryption asked: refused
          (void)!write(c, "N", 1);
          continue;
        }
        if (codigo != 196608u) break; // protocol 3.0 only
        QByteArray campos = QByteArray("SFATAL") + '\0' + "VFATAL" + '\0' + "C57P03" + '\0' + 'M' + mensagem_ + '\0' + '\0';
        QByteArray erro("E");
        const uint32_t n = uint32_t(campos.size() + 4);
        erro.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
        erro += campos;
        (void)!write(c, erro.constData(), size_t(erro.size()));
        break;
      }
      close(c);
    }
  }
  QByteArray mensagem_;
  int fd_ = -1, porta_ = 0;
  std::thread fio_;
};

// A server starting up or going down reaches the operator in the program's words, the server's own text
// kept as the detail for the log: at connect, and in a session an administrator ends.
TEST(ServidorIndisponivel, StartingUpOrShuttingDownIsSaidInPortuguese)
{
  const struct {
    const char* servidor;
    const char* motivo;
  } casos[] = {
      {"the database system is starting up", "o servidor está iniciando; tente novamente em instantes"},
      {"the database system is not yet accepting connections", "o servidor está iniciando; tente novamente em instantes"},
      {"the database system is shutting down", "o servidor está sendo desligado"},
      {"the database system is in recovery mode",
       "o servidor está se recuperando de uma falha; tente novamente em instantes"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.servidor);
    ServidorRecusando servidor{QByteArray(c.servidor)};
    auto k = bvtest::OpenConnection(false, false);
    k->SetPort(servidor.Porta());
    try {
      k->Connect();
      ADD_FAILURE() << "connected";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Não foi possível conectar ao banco de dados %1:%2: %3")
                                 .arg(k->Server())
                                 .arg(servidor.Porta())
                                 .arg(QString::fromUtf8(c.motivo)));
      EXPECT_TRUE(e.Detail().contains(QLatin1String(c.servidor))) << e.Detail().toStdString();
    }
  }

  // A session the server ends (as at a fast shutdown): the next statement says so.
  auto vitima = bvtest::OpenConnection(false);
  auto admin = bvtest::OpenConnection(false);
  bvtest::EncerraSessao(*admin, bvtest::Sessao(*vitima, false), false);
  try {
    bvtest::Scalar(*vitima, "select 1");
    ADD_FAILURE() << "the ended session answered";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.IsConnectionLost());
    EXPECT_EQ(e.Message(), QStringLiteral("Conexão com o banco de dados perdida: o servidor está sendo desligado"));
    EXPECT_TRUE(e.Detail().contains(QLatin1String("administrator command"))) << e.Detail().toStdString();
  }
}


// A pipeline that commits on its own, held up by a lock another session keeps past the program's limit:
// the server gives up first (its own limits are below the program's), so the failure reported means
// nothing of it was written, and nothing commits when the lock is freed. Where the link goes silent under
// a pipeline the program cannot tell whether it was stored, and says so; what is stored is read back.
TEST(PipelineBloqueado, AFailureReportedForALockHeldPastTheLimitLeftNothingWritten)
{
  auto admin = bvtest::OpenConnection(false);
  bvtest::Executa(*admin, "drop table if exists pz; drop table if exists pz_trava; create table pz (id int primary "
                          "key); create table pz_trava (id int primary key, v int); insert into pz_trava values (1, 0)");
  auto k = bvtest::OpenConnection(false, false);
  k->SetCommandTimeout(2);
  k->Connect();
  const int64_t sessao = bvtest::Sessao(*k, false);
  auto dono = bvtest::OpenConnection(false);
  dono->StartTransaction();
  bvtest::Executa(*dono, "select v from pz_trava where id = 1 for update");

  Query insere(k.get()), atualiza(k.get());
  insere.SetSQL("insert into pz (id) values (1)");
  atualiza.SetSQL("update pz_trava set v = v + 1 where id = 1");
  auto viagem = std::async(std::launch::async, [&] { Pipeline().Exec(insere).Exec(atualiza).Run(); });
  EXPECT_TRUE(bvtest::EsperaSessaoBloqueada(bvtest::Pg()));
  try {
    viagem.get();
    ADD_FAILURE() << "the pipeline ran past the lock";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.SqlState(), QLatin1String("55P03")) << e.Message().toStdString();
    EXPECT_FALSE(e.IsConnectionLost());
  }
  dono->Rollback();
  // The session done with whatever it was still running (the bound only turns a hang into a failure).
  QElapsedTimer espera;
  espera.start();
  while (bvtest::Scalar(*admin, "select count(*) from pg_stat_activity where pid = :p and state = 'active'",
                        {{"p", int32_t(sessao)}}) > 0) {
    ASSERT_LT(espera.elapsed(), 60000) << "the session never ended its statement";
    QThread::msleep(10);
  }
  EXPECT_EQ(bvtest::Scalar(*admin, "select count(*) from pz"), 0);
  EXPECT_EQ(bvtest::Scalar(*admin, "select v from pz_trava"), 0);
  EXPECT_EQ(bvtest::Scalar(*k, "select count(*) from pz"), 0) << "the connection goes on";

  Relay relay(bvtest::Pg().port);
  auto calada = bvtest::OpenConnection(false, false);
  calada->SetPort(relay.Port());
  calada->SetCommandTimeout(1);
  calada->Connect();
  Query outra(calada.get());
  outra.SetSQL("insert into pz (id) values (2)");
  relay.Freeze(true);
  try {
    Pipeline().Exec(outra).Run();
    ADD_FAILURE() << "a silent server answered";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.IsConnectionLost());
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral("(não foi possível confirmar se a gravação foi concluída)")))
        << e.Message().toStdString();
  }
  relay.Cut(); // the link never comes back: the server never had the pipeline
  relay.Freeze(false);
  EXPECT_EQ(bvtest::Scalar(*admin, "select count(*) from pz"), 0);
}

// A table changed under a prepared statement of a pipeline: the pipeline runs again with its statements
// prepared again, still all or nothing: a later failure keeps none of the earlier writes.
TEST(PipelineBloqueado, ATableChangeKeepsThePipelineAllOrNothing)
{
  auto k = bvtest::OpenConnection(false);
  bvtest::Executa(*k, "drop table if exists pm; drop table if exists pm_lista; create table pm (id int primary key);"
                      "create table pm_lista (id int primary key); insert into pm_lista values (1)");
  Query insere(k.get()), repete(k.get()), lista(k.get());
  insere.SetSQL("insert into pm (id) values (:id)");
  repete.SetSQL("insert into pm (id) values (:id)");
  lista.SetSQL("select * from pm_lista where id >= :id");
  lista.ParamByName("id").SetAsInteger(0);
  lista.Prepare();
  lista.Open();
  EXPECT_EQ(lista.FieldCount(), 1);
  lista.Close();

  bvtest::Executa(*k, "alter table pm_lista add column nome varchar(10)");
  insere.ParamByName("id").SetAsInteger(5);
  repete.ParamByName("id").SetAsInteger(5); // the key just taken
  try {
    Pipeline().Exec(insere).Open(lista).Exec(repete).Run();
    ADD_FAILURE() << "the repeated key was taken";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.IsUniqueViolation()) << e.Message().toStdString();
  }
  EXPECT_EQ(bvtest::Scalar(*k, "select count(*) from pm"), 0);

  bvtest::Executa(*k, "alter table pm_lista add column extra int");
  insere.ParamByName("id").SetAsInteger(6);
  repete.ParamByName("id").SetAsInteger(7);
  Pipeline().Exec(insere).Open(lista).Exec(repete).Run();
  EXPECT_EQ(lista.FieldCount(), 3);
  EXPECT_EQ(lista.RecordCount(), 1);
  EXPECT_EQ(bvtest::Scalar(*k, "select count(*) from pm"), 2);
}


INSTANTIATE_TEST_SUITE_P(Servers, FaultTest, ::testing::Bool(), bvtest::ServerName);

} // namespace

} // namespace test_Faults
