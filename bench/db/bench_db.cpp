// Benchmark: the query layer against the same work done with libpq directly, on the test PostgreSQL
// server: reading 1,000 rows of 30 columns into typed values, and 10,000 prepared single-row inserts.
#include "platform/db/Query.h"
#include "support/bvTestDb.h"
#include "support/bvBench.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstring>
#include <libpq-fe.h>

using namespace bv::db;

namespace {

constexpr int kRows = 1000;
constexpr int kInserts = 10000;

// 30 columns: 10 integers, 10 texts, 5 numerics, 5 timestamps.
QString Columns()
{
  QStringList c;
  for (int i = 0; i < 10; ++i)
    c << QStringLiteral("i%1 int").arg(i);
  for (int i = 0; i < 10; ++i)
    c << QStringLiteral("s%1 varchar(60)").arg(i);
  for (int i = 0; i < 5; ++i)
    c << QStringLiteral("n%1 numeric(15,4)").arg(i);
  for (int i = 0; i < 5; ++i)
    c << QStringLiteral("t%1 timestamp").arg(i);
  return c.join(", ");
}

Connection& Conn()
{
  static Connection* c = [] {
    const bvtest::DbInfo& i = bvtest::Pg();
    auto* conn = new Connection;
    conn->SetServer(i.host);
    conn->SetPort(i.port);
    conn->SetUsername(i.user);
    conn->SetPassword(i.password);
    conn->SetDatabase(i.database);
    conn->ExecSQL("drop table if exists b30; create table b30 (id int primary key, " + Columns() + ")");
    conn->ExecSQL("insert into b30 select g, g, g+1, g+2, g+3, g+4, g+5, g+6, g+7, g+8, g+9, "
                  "'nome do produto ' || g, 's1', 's2', 's3', 's4', 's5', 's6', 's7', 's8', 'ação ' || g, "
                  "g * 1.5, g * 2.25, 3.1415, 100, 0.0001, "
                  "now(), now(), '2024-01-01 10:00', '1999-12-31 23:59:59', now() "
                  "from generate_series(1, 1000) g");
    conn->ExecSQL("drop table if exists bins; create table bins (id int primary key, nome varchar(60), "
                  "valor numeric(15,4), quando timestamp, qtd int)");
    return conn;
  }();
  return *c;
}

PGconn* Raw()
{
  static PGconn* c = [] {
    const bvtest::DbInfo& i = bvtest::Pg();
    const QByteArray info = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4 client_encoding=UTF8")
                                .arg(i.host)
                                .arg(i.port)
                                .arg(i.user, i.database)
                                .toUtf8();
    return PQconnectdb(info.constData());
  }();
  return c;
}

struct Row {
  int32_t ints[10];
  QString texts[10];
  int64_t nums[5];
  double stamps[5];
};

int64_t ParseNumeric(const char* p, int len)
{
  // Integer and four decimals, as a fixed-point raw value.
  const char* e = p + len;
  int64_t whole = 0, frac = 0;
  bool neg = *p == '-';
  if (neg) ++p;
  auto r = std::from_chars(p, e, whole);
  p = r.ptr;
  int digits = 0;
  if (p < e && *p == '.')
    for (++p; p < e && digits < 4; ++p, ++digits)
      frac = frac * 10 + (*p - '0');
  for (; digits < 4; ++digits)
    frac *= 10;
  return (neg ? -1 : 1) * (whole * 10000 + frac);
}

double ParseStamp(const char* p)
{
  int y, mo, d, h, mi, s;
  std::from_chars(p, p + 4, y);
  std::from_chars(p + 5, p + 7, mo);
  std::from_chars(p + 8, p + 10, d);
  std::from_chars(p + 11, p + 13, h);
  std::from_chars(p + 14, p + 16, mi);
  std::from_chars(p + 17, p + 19, s);
  return double(QDate(y, mo, d).toJulianDay() - 2415019) + ((h * 60 + mi) * 60 + s) / 86400.0;
}

void RawFetch(benchmark::State& state)
{
  Conn();
  PGconn* pg = Raw();
  const char* sql = "select * from b30 where id <= $1";
  PQclear(PQprepare(pg, "raw_fetch", sql, 1, nullptr));
  std::vector<Row> rows(kRows);
  for (auto _ : state) {
    const char* v[1] = {"1000"};
    PGresult* r = PQexecPrepared(pg, "raw_fetch", 1, v, nullptr, nullptr, 0);
    const int n = PQntuples(r);
    for (int i = 0; i < n; ++i) {
      Row& row = rows[size_t(i)];
      for (int c = 0; c < 10; ++c) {
        const char* t = PQgetvalue(r, i, 1 + c);
        std::from_chars(t, t + PQgetlength(r, i, 1 + c), row.ints[c]);
      }
      for (int c = 0; c < 10; ++c)
        row.texts[c] = QString::fromUtf8(PQgetvalue(r, i, 11 + c), PQgetlength(r, i, 11 + c));
      for (int c = 0; c < 5; ++c)
        row.nums[c] = ParseNumeric(PQgetvalue(r, i, 21 + c), PQgetlength(r, i, 21 + c));
      for (int c = 0; c < 5; ++c)
        row.stamps[c] = ParseStamp(PQgetvalue(r, i, 26 + c));
    }
    PQclear(r);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void QueryFetch(benchmark::State& state)
{
  Query q(&Conn());
  q.SetAutoPrepare(true);
  q.SetSQL("select * from b30 where id <= :n");
  std::vector<Row> rows(kRows);
  for (auto _ : state) {
    q.Close();
    q.ParamByName("n").SetAsInteger(kRows);
    q.Open();
    Field* f[31];
    for (int c = 0; c < 31; ++c)
      f[c] = &q.Fields(c);
    size_t i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
      Row& row = rows[i];
      for (int c = 0; c < 10; ++c)
        row.ints[c] = f[1 + c]->AsInteger();
      for (int c = 0; c < 10; ++c)
        row.texts[c] = f[11 + c]->AsString();
      for (int c = 0; c < 5; ++c)
        row.nums[c] = f[21 + c]->AsCurrency().Raw();
      for (int c = 0; c < 5; ++c)
        row.stamps[c] = f[26 + c]->AsDateTime();
    }
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void RawInsert(benchmark::State& state)
{
  Conn();
  PGconn* pg = Raw();
  PQclear(PQprepare(pg, "raw_ins", "insert into bins values ($1, $2, $3, $4, $5)", 0, nullptr));
  for (auto _ : state) {
    state.PauseTiming();
    PQclear(PQexec(pg, "truncate bins"));
    state.ResumeTiming();
    PQclear(PQexec(pg, "begin"));
    char id[16], valor[32], qtd[16];
    for (int i = 0; i < kInserts; ++i) {
      std::snprintf(id, sizeof id, "%d", i);
      std::snprintf(valor, sizeof valor, "%d.%04d", i, i % 10000);
      std::snprintf(qtd, sizeof qtd, "%d", i % 7);
      const QByteArray nome = QStringLiteral("produto %1").arg(i).toUtf8();
      const char* v[5] = {id, nome.constData(), valor, "2024-01-02 10:11:12", qtd};
      PQclear(PQexecPrepared(pg, "raw_ins", 5, v, nullptr, nullptr, 0));
    }
    PQclear(PQexec(pg, "commit"));
  }
  state.SetItemsProcessed(state.iterations() * kInserts);
}

void QueryInsert(benchmark::State& state)
{
  Connection& c = Conn();
  Query q(&c);
  q.SetAutoPrepare(true);
  q.SetSQL("insert into bins values (:id, :nome, :valor, :quando, :qtd)");
  const TDateTime quando = TDateTime(bv::FromQDateTime(QDateTime(QDate(2024, 1, 2), QTime(10, 11, 12))));
  for (auto _ : state) {
    state.PauseTiming();
    c.ExecSQL("truncate bins");
    state.ResumeTiming();
    c.StartTransaction();
    for (int i = 0; i < kInserts; ++i) {
      q.ParamByName("id").SetAsInteger(i);
      q.ParamByName("nome").SetAsString(QStringLiteral("produto %1").arg(i));
      q.ParamByName("valor").SetAsCurrency(Currency::FromRaw(int64_t(i) * 10000 + i % 10000));
      q.ParamByName("quando").SetAsDateTime(quando);
      q.ParamByName("qtd").SetAsInteger(i % 7);
      q.ExecSQL();
    }
    c.Commit();
  }
  state.SetItemsProcessed(state.iterations() * kInserts);
}

BENCHMARK(RawFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond)->Iterations(bvbench::Iteracoes(5));
BENCHMARK(QueryInsert)->Unit(benchmark::kMillisecond)->Iterations(bvbench::Iteracoes(5));

} // namespace

BENCHMARK_MAIN();
