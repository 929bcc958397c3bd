// Benchmark: Find of 1,000 rows of a 30-column entity and a bulk insert of 10,000 rows through the
// data-access object, beside the same work done with raw libpq in the same run: the insert beside libpq's
// fastest bound way (a prepared single-row insert in pipeline mode) and beside COPY, the floor.
#include "persistence/bvDAO.h"
#include "platform/db/Connection.h"
#include "support/bvTestDb.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <poll.h>

namespace {

// Six groups of five kinds, thirty properties in all. The libpq readers and writers match
// properties to columns by position, so the order declared in Meta has to be the column order of
// kColunas.
class TTrinta final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t I0{};
  QString S0{};
  double D0{};
  Currency C0{};
  TDateTime T0{};
  int32_t I1{};
  QString S1{};
  double D1{};
  Currency C1{};
  TDateTime T1{};
  int32_t I2{};
  QString S2{};
  double D2{};
  Currency C2{};
  TDateTime T2{};
  int32_t I3{};
  QString S3{};
  double D3{};
  Currency C3{};
  TDateTime T3{};
  int32_t I4{};
  QString S4{};
  double D4{};
  Currency C4{};
  TDateTime T4{};
  int32_t I5{};
  QString S5{};
  double D5{};
  Currency C5{};
  TDateTime T5{};
};

} // namespace

// Built on the first call and kept for the whole run, so the loops can call Meta() for each row or
// cell without rebuilding it.
const bv::EntityMeta& TTrinta::Meta()
{
  using namespace bv;
  static const EntityMeta& m = entity<TTrinta>("Bench.TTrinta")
                                   .tabela("trinta", "trinta", "")
                                   .prop<&TTrinta::I0>("I0", campo("i0", "i0"), PKPg | PKMy)
                                   .prop<&TTrinta::S0>("S0", campo("s0", "s0"))
                                   .prop<&TTrinta::D0>("D0", campo("d0", "d0"))
                                   .prop<&TTrinta::C0>("C0", campo("c0", "c0"))
                                   .prop<&TTrinta::T0>("T0", campo("t0", "t0"))
                                   .prop<&TTrinta::I1>("I1", campo("i1", "i1"))
                                   .prop<&TTrinta::S1>("S1", campo("s1", "s1"))
                                   .prop<&TTrinta::D1>("D1", campo("d1", "d1"))
                                   .prop<&TTrinta::C1>("C1", campo("c1", "c1"))
                                   .prop<&TTrinta::T1>("T1", campo("t1", "t1"))
                                   .prop<&TTrinta::I2>("I2", campo("i2", "i2"))
                                   .prop<&TTrinta::S2>("S2", campo("s2", "s2"))
                                   .prop<&TTrinta::D2>("D2", campo("d2", "d2"))
                                   .prop<&TTrinta::C2>("C2", campo("c2", "c2"))
                                   .prop<&TTrinta::T2>("T2", campo("t2", "t2"))
                                   .prop<&TTrinta::I3>("I3", campo("i3", "i3"))
                                   .prop<&TTrinta::S3>("S3", campo("s3", "s3"))
                                   .prop<&TTrinta::D3>("D3", campo("d3", "d3"))
                                   .prop<&TTrinta::C3>("C3", campo("c3", "c3"))
                                   .prop<&TTrinta::T3>("T3", campo("t3", "t3"))
                                   .prop<&TTrinta::I4>("I4", campo("i4", "i4"))
                                   .prop<&TTrinta::S4>("S4", campo("s4", "s4"))
                                   .prop<&TTrinta::D4>("D4", campo("d4", "d4"))
                                   .prop<&TTrinta::C4>("C4", campo("c4", "c4"))
                                   .prop<&TTrinta::T4>("T4", campo("t4", "t4"))
                                   .prop<&TTrinta::I5>("I5", campo("i5", "i5"))
                                   .prop<&TTrinta::S5>("S5", campo("s5", "s5"))
                                   .prop<&TTrinta::D5>("D5", campo("d5", "d5"))
                                   .prop<&TTrinta::C5>("C5", campo("c5", "c5"))
                                   .prop<&TTrinta::T5>("T5", campo("t5", "t5"))
                                   .build();
  return m;
}

namespace {

// Column order follows TTrinta::Meta(). The numeric columns keep four decimals, the same scale as
// Currency's raw count of ten-thousandths.
const char* kColunas =
    "i0 integer primary key, s0 varchar(60), d0 double precision, c0 numeric(15,4), t0 timestamp, i1 "
    "integer, s1 varchar(60), d1 double precision, c1 numeric(15,4), t1 timestamp, i2 integer, s2 "
    "varchar(60), d2 double precision, c2 numeric(15,4), t2 timestamp, i3 integer, s3 varchar(60), d3 double "
    "precision, c3 numeric(15,4), t3 timestamp, i4 integer, s4 varchar(60), d4 double precision, c4 "
    "numeric(15,4), t4 timestamp, i5 integer, s5 varchar(60), d5 double precision, c5 numeric(15,4), t5 "
    "timestamp";

// The data-access object's connection. Prepara also takes its presence as the sign that the setup
// was done.
std::unique_ptr<bv::db::Connection> g_conn;
// A separate session on the same database: it sees rows written through g_conn only once they are
// committed.
PGconn* g_pg = nullptr;

// Accepts commands and queries alike and throws on any other status. That includes the status of a
// started COPY, so BM_LibpqCopy10000 starts its own with PQexec.
void Exec(const char* sql)
{
  PGresult* r = PQexec(g_pg, sql);
  if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
    throw std::runtime_error(PQerrorMessage(g_pg));
  PQclear(r);
}

// Leaves an empty table. The name is put into the statement as it stands, so it must be a plain
// identifier.
void Recria(const char* tabela)
{
  Exec((std::string("drop table if exists ") + tabela).c_str());
  Exec((std::string("create table ") + tabela + " (" + kColunas + ")").c_str());
}

// Builds n rows whose values depend only on the row i, the column position k (from 1) and base, so
// every benchmark with the same arguments handles the same data.
bv::TObjectList<TTrinta> Linhas(int n, int base)
{
  bv::TObjectList<TTrinta> l;
  for (int i = 0; i < n; ++i) {
    auto e = std::make_unique<TTrinta>();
    int k = 0;
    for (const auto& p : TTrinta::Meta().Props) {
      ++k;
      switch (p.Kind) {
      // Column 1 is the key and gets consecutive values from base, which keeps it unique. With
      // base 100000, row 3 has I0 = 100003 and I1, at position 6, = 18.
      case bv::PropKind::Integer: p.Ref<int32_t>(*e) = k == 1 ? base + i : i * k; break;
      // The ç takes two bytes in UTF-8, so the text conversions are not measured on pure ASCII.
      case bv::PropKind::String: p.Ref<QString>(*e) = QString("texto %1 ç %2").arg(i).arg(k); break;
      case bv::PropKind::Double: p.Ref<double>(*e) = i * 0.5 + k; break;
      // Row 2, column 4 gives raw 20004, that is 2.0004, so all four decimals are in use.
      case bv::PropKind::Currency: p.Ref<Currency>(*e) = Currency::FromRaw(i * 10000 + k); break;
      // One day later on each row, always at 06:00, the quarter of a day in .25.
      case bv::PropKind::DateTime: p.Ref<TDateTime>(*e) = 45000.25 + i; break;
      default: break;
      }
    }
    l.Add(std::move(e));
  }
  return l;
}

// Opens both connections on the first call and returns at once on later ones, so each benchmark
// can call it whatever order they run in.
void Prepara()
{
  if (g_conn) return;
  const bvtest::DbInfo& i = bvtest::Pg();
  g_conn = std::make_unique<bv::db::Connection>();
  g_conn->SetProviderName("PostgreSQL");
  g_conn->SetServer(i.host);
  g_conn->SetPort(i.port);
  g_conn->SetUsername(i.user);
  g_conn->SetPassword(i.password);
  g_conn->SetDatabase(i.database);
  g_conn->Connect();
  const QByteArray ci =
      QString("host=%1 port=%2 user=%3 dbname=%4").arg(i.host).arg(i.port).arg(i.user, i.database).toUtf8();
  g_pg = PQconnectdb(ci.constData());
  // PQconnectdb hands back a connection object even when connecting failed, so the status has to
  // be asked for.
  if (PQstatus(g_pg) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(g_pg));
}

// The rows a read benchmark reads, written as it starts: the insert benchmarks recreate the same table,
// so each benchmark owns its data whatever ran before it (interleaved repetitions included).
void PreparaLeitura()
{
  Prepara();
  Recria("trinta");
  bv::NewDAO<TTrinta>(g_conn.get())->Insert(false, Linhas(1000, 1));
}

// "yyyy-mm-dd hh:mm:ss" as a day count, the way a hand-written reader would.
double Timestamp(const char* v)
{
  // The time parts start at zero, so a text with a date alone reads as midnight.
  int y, mo, d, h = 0, mi = 0, sec = 0;
  sscanf(v, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec);
  // The seconds of the day become a fraction: 06:00:00 is 21600 / 86400 = 0.25.
  return bv::EncodeDate(y, mo, d) + (h * 3600 + mi * 60 + sec) / 86400.0;
}

// The text of a property's value as a hand-written loader would write it, straight from the member.
void Texto(const bv::PropertyMeta& p, const TTrinta& e, std::string& out)
{
  char buf[64];
  // Emptied first, so a kind the switch does not handle yields an empty text rather than the
  // previous cell's value. Callers reuse the string from one cell to the next.
  out.clear();
  switch (p.Kind) {
  case bv::PropKind::Integer: {
    // to_chars writes no terminating zero, so the text is taken by its end pointer.
    auto r = std::to_chars(buf, buf + sizeof buf, p.Ref<int32_t>(e));
    out.assign(buf, r.ptr);
    break;
  }
  case bv::PropKind::String: {
    const QByteArray b = p.Ref<QString>(e).toUtf8();
    out.assign(b.constData(), size_t(b.size()));
    break;
  }
  case bv::PropKind::Double: {
    auto r = std::to_chars(buf, buf + sizeof buf, p.Ref<double>(e));
    out.assign(buf, r.ptr);
    break;
  }
  case bv::PropKind::Currency: {
    const int64_t raw = p.Ref<Currency>(e).Raw();
    // The sign is printed apart from the magnitude, or amounts between -1 and 0 would lose it: raw
    // -5 becomes "-0.0005". Raw 20004 becomes "2.0004".
    const uint64_t a = raw < 0 ? uint64_t(-raw) : uint64_t(raw);
    const int n = snprintf(buf, sizeof buf, "%s%llu.%04llu", raw < 0 ? "-" : "",
                           (unsigned long long)(a / 10000), (unsigned long long)(a % 10000));
    out.assign(buf, size_t(n));
    break;
  }
  case bv::PropKind::DateTime: {
    // Days since 1899-12-30 to a civil date (days from 1970-01-01, then year, month, day).
    const double v = p.Ref<TDateTime>(e).Val;
    // Rounding down keeps the remainder between 0 and 1 even for a negative day count; 45000.25
    // gives day 45000 and 21600 seconds.
    const int64_t day = int64_t(std::floor(v));
    int64_t secs = std::llround((v - double(day)) * 86400.0);
    // Moves the zero day to 1 March of year 0. Years then start in March, which puts the leap day
    // at the end of the year. Day 45000 gives z = 738899.
    const int64_t z = day - 25569 + 719468;
    // An era is 400 years, 146097 days. Integer division truncates toward zero, so negative values
    // are shifted first to round down.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Year within the era, with the leap days taken out before dividing by 365. For day 45000, doe
    // is 8414 and yoe is 23.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Day 45000 has doy 14, so mp is 0 and the date is 15 March
    // 2023.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    const int64_t y = yoe + era * 400 + (m <= 2);
    const int n =
        snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", (long long)y, (long long)m,
                 (long long)d, (long long)(secs / 3600), (long long)(secs / 60 % 60), (long long)(secs % 60));
    out.assign(buf, size_t(n));
    break;
  }
  default: break;
  }
}

// One read of the 1,000 rows, apart from the benchmark loop so that bench/instrucoes.sh counts a read's
// instructions ("LeDao[(]", "LeLibpq[(]", "LeLibpqFromChars[(]").
[[gnu::noinline]] int LeDao()
{
  // A new object for each read, so no items from an earlier read are counted. Find without a
  // condition reads the whole table.
  auto d = bv::NewDAO<TTrinta>(g_conn.get());
  d->Find();
  return d->Itens().Count();
}

void BM_DaoFind1000(benchmark::State& s)
{
  PreparaLeitura();
  for (auto _ : s)
    if (LeDao() != 1000) s.SkipWithError("linhas");
}
BENCHMARK(BM_DaoFind1000)->Unit(benchmark::kMillisecond);

// The libpq reader of the same rows: the select as one text (BM_LibpqFind1000), or prepared once and run
// by name, as the DAO's pooled statements are (BM_LibpqPreparadoFind1000).
[[gnu::noinline]] size_t LeLibpq(bool preparado)
{
  // The prepared form relies on LibpqFind1000 having created "trinta_todas" on this connection.
  // Both forms ask for text results.
  PGresult* r = preparado
                    ? PQexecPrepared(g_pg, "trinta_todas", 0, nullptr, nullptr, nullptr, 0)
                    : PQexecParams(g_pg, "select * from trinta", 0, nullptr, nullptr, nullptr, nullptr, 0);
  std::vector<TTrinta> out;
  // A failed query has no rows, so it returns 0 here and the caller's check against 1000 reports
  // it.
  const int n = PQntuples(r);
  out.reserve(size_t(n));
  for (int row = 0; row < n; ++row) {
    TTrinta e;
    int col = 0;
    for (const auto& p : TTrinta::Meta().Props) {
      // Cells are taken in the order of Meta(), which "select *" returns because the table was
      // created in that order.
      const char* v = PQgetvalue(r, row, col++);
      switch (p.Kind) {
      case bv::PropKind::Integer: p.Ref<int32_t>(e) = atoi(v); break;
      case bv::PropKind::String: p.Ref<QString>(e) = QString::fromUtf8(v); break;
      case bv::PropKind::Double: p.Ref<double>(e) = strtod(v, nullptr); break;
      case bv::PropKind::Currency: Currency::TryParse(QString::fromLatin1(v), p.Ref<Currency>(e)); break;
      case bv::PropKind::DateTime: p.Ref<TDateTime>(e) = Timestamp(v); break;
      default: break;
      }
    }
    out.push_back(std::move(e));
  }
  // The cell pointers point into the result, so it is freed only after every row has been
  // converted.
  PQclear(r);
  return out.size();
}

void LibpqFind1000(benchmark::State& s, bool preparado)
{
  PreparaLeitura();
  if (preparado) PQclear(PQprepare(g_pg, "trinta_todas", "select * from trinta", 0, nullptr));
  for (auto _ : s)
    if (LeLibpq(preparado) != 1000) s.SkipWithError("linhas");
  // Google Benchmark may call this function several times while settling the iteration count;
  // dropping the statement leaves its name free for the next call.
  if (preparado) PQclear(PQexec(g_pg, "deallocate trinta_todas"));
}
void BM_LibpqFind1000(benchmark::State& s)
{
  LibpqFind1000(s, false);
}
BENCHMARK(BM_LibpqFind1000)->Unit(benchmark::kMillisecond);
void BM_LibpqPreparadoFind1000(benchmark::State& s)
{
  LibpqFind1000(s, true);
}
BENCHMARK(BM_LibpqPreparadoFind1000)->Unit(benchmark::kMillisecond);

// A number of `n` digits at p, or -1.
int Digitos(const char* p, int n)
{
  // from_chars stops at the first character that is not part of the number, so "03" gives 3 while
  // "1a" ends early and gives -1.
  int v = 0;
  const auto r = std::from_chars(p, p + n, v);
  return r.ptr == p + n ? v : -1;
}

// The leanest hand-written reader: prepared, each cell parsed in place with from_chars, each row's
// columns taken by position with their lengths (PQgetlength), no text objects but the strings' own.
[[gnu::noinline]] size_t LeLibpqFromChars()
{
  PGresult* r = PQexecPrepared(g_pg, "trinta_todas", 0, nullptr, nullptr, nullptr, 0);
  std::vector<TTrinta> out;
  const int n = PQntuples(r);
  out.reserve(size_t(n));
  for (int row = 0; row < n; ++row) {
    TTrinta e;
    int col = 0;
    for (const auto& p : TTrinta::Meta().Props) {
      const char* v = PQgetvalue(r, row, col);
      // The column advances here, after both the pointer and the length of the same cell were
      // taken.
      const int len = PQgetlength(r, row, col++);
      switch (p.Kind) {
      case bv::PropKind::Integer: std::from_chars(v, v + len, p.Ref<int32_t>(e)); break;
      case bv::PropKind::String: p.Ref<QString>(e) = QString::fromUtf8(v, len); break;
      case bv::PropKind::Double: std::from_chars(v, v + len, p.Ref<double>(e)); break;
      case bv::PropKind::Currency: {
        // "[-]digits[.dddd]" to a count of ten-thousandths
        const char* end = v + len;
        // The sign is skipped and applied at the end, because "-0.5000" has a whole part of zero
        // that cannot carry it.
        const bool neg = v < end && *v == '-';
        int64_t whole = 0;
        const char* q = std::from_chars(v + neg, end, whole).ptr;
        int64_t frac = 0;
        if (q < end && *q == '.') {
          const char* f = q + 1;
          // At most four decimals are read; further ones are dropped.
          const int fd = int(end - f) < 4 ? int(end - f) : 4;
          std::from_chars(f, f + fd, frac);
          // Fewer than four decimals are scaled up: ".34" reads as 34 and becomes 3400, so
          // "-12.34" ends as raw -123400.
          for (int k = fd; k < 4; ++k)
            frac *= 10;
        }
        const int64_t raw = whole * 10000 + frac;
        p.Ref<Currency>(e) = Currency::FromRaw(neg ? -raw : raw);
        break;
      }
      case bv::PropKind::DateTime: // "yyyy-mm-dd hh:mm:ss"
        // The fields are read at fixed positions, so a shorter text is left at the default value.
        // Anything after the seconds is ignored.
        if (len >= 19)
          p.Ref<TDateTime>(e) =
              bv::EncodeDate(Digitos(v, 4), Digitos(v + 5, 2), Digitos(v + 8, 2)) +
              (Digitos(v + 11, 2) * 3600 + Digitos(v + 14, 2) * 60 + Digitos(v + 17, 2)) / 86400.0;
        break;
      default: break;
      }
    }
    out.push_back(std::move(e));
  }
  PQclear(r);
  return out.size();
}

void BM_LibpqFromCharsFind1000(benchmark::State& s)
{
  PreparaLeitura();
  PQclear(PQprepare(g_pg, "trinta_todas", "select * from trinta", 0, nullptr));
  for (auto _ : s)
    if (LeLibpqFromChars() != 1000) s.SkipWithError("linhas");
  PQclear(PQexec(g_pg, "deallocate trinta_todas"));
}
BENCHMARK(BM_LibpqFromCharsFind1000)->Unit(benchmark::kMillisecond);

void BM_DaoInsert10000(benchmark::State& s)
{
  Prepara();
  // The rows are built once and inserted on every pass with the same keys, 100000 to 109999, so
  // the table has to be recreated each time or the primary key would reject them.
  const auto l = Linhas(10000, 100000);
  for (auto _ : s) {
    s.PauseTiming();
    Recria("trinta");
    s.ResumeTiming();
    bv::NewDAO<TTrinta>(g_conn.get())->Insert(false, l);
  }
}
BENCHMARK(BM_DaoInsert10000)->Unit(benchmark::kMillisecond);

// Sends what libpq holds, taking in the server's answers meanwhile so that neither side blocks.
void Envia()
{
  // A result of 1 means that unsent data remain, which happens only on a non-blocking connection.
  while (PQflush(g_pg) == 1) {
    // Waits for either direction without a time limit. Watching for input matters: a server whose
    // answers are not read can stop reading commands, and both sides would then wait for each
    // other.
    pollfd p{PQsocket(g_pg), POLLIN | POLLOUT, 0};
    poll(&p, 1, -1);
    if (!PQconsumeInput(g_pg)) throw std::runtime_error(PQerrorMessage(g_pg));
  }
}

// The baseline: the same rows through one prepared insert of `porComando` rows in pipeline mode (one
// round trip), every value bound as text, in one transaction. Single-row and 100-row statements.
void PipelineInsert(benchmark::State& s, int porComando)
{
  // porComando has to divide the 10,000 rows exactly, as 1 and 100 do: the loop reads l[i + r] for
  // a full command each time, and the number of results is computed by division.
  Prepara();
  const auto l = Linhas(10000, 100000);
  const int cols = int(TTrinta::Meta().Props.size());
  std::string sql = "insert into trinta values ";
  // Placeholders are numbered across the whole statement: with 30 columns the second row starts at
  // $31, and 100 rows use 3000 parameters.
  for (int r = 0, n = 0; r < porComando; ++r) {
    sql += r ? ", (" : "(";
    for (int c = 0; c < cols; ++c)
      sql += (c ? ", $" : "$") + std::to_string(++n);
    sql += ")";
  }
  const size_t valoresPorComando = size_t(cols) * size_t(porComando);
  // One set of buffers serves every command, since libpq copies the values into its own output
  // buffer while sending.
  std::vector<std::string> valores(valoresPorComando);
  std::vector<const char*> ptrs(valoresPorComando);
  for (auto _ : s) {
    s.PauseTiming();
    Recria("trinta");
    s.ResumeTiming();
    PQsetnonblocking(g_pg, 1);
    PQenterPipelineMode(g_pg);
    PQsendQueryParams(g_pg, "begin", 0, nullptr, nullptr, nullptr, nullptr, 0);
    // This takes the unnamed statement, which "begin" used before it and "commit" uses after it.
    // The prepare must therefore stay between the two, with no other unnamed statement among the
    // inserts.
    PQsendPrepare(g_pg, "", sql.c_str(), int(valoresPorComando), nullptr);
    for (int i = 0; i < l.Count(); i += porComando) {
      for (int r = 0; r < porComando; ++r)
        for (int c = 0; c < cols; ++c) {
          // Row by row, matching the placeholders: row 2, column 5 is value 2 * 30 + 5 = 65,
          // counted from 0.
          const size_t k = size_t(r * cols + c);
          Texto(TTrinta::Meta().Props[size_t(c)], l[i + r], valores[k]);
          // Taken after the text is written, because writing may move the string's storage.
          ptrs[k] = valores[k].c_str();
        }
      PQsendQueryPrepared(g_pg, "", int(valoresPorComando), ptrs.data(), nullptr, nullptr, 0);
      // Flushing after each command keeps libpq's output from piling up to the size of the whole
      // load.
      Envia();
    }
    PQsendQueryParams(g_pg, "commit", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQpipelineSync(g_pg);
    Envia();
    // The three extra are begin, the prepare and commit: 103 results with 100 rows per command,
    // 10003 with one.
    const int comandos = l.Count() / porComando + 3;
    std::string erro;
    for (int k = 0; k < comandos; ++k) {
      PGresult* r = PQgetResult(g_pg);
      // Only the first failure is kept, as the commands after it merely report an aborted
      // pipeline. The number in the message is the command's position: 0 is begin, 1 the prepare,
      // the inserts start at 2.
      if (PQresultStatus(r) != PGRES_COMMAND_OK && erro.empty())
        erro = std::to_string(k) + ": " + PQresultErrorMessage(r);
      PQclear(r);
      // In pipeline mode a null result closes each command's answers and has to be taken before
      // the next command's result; PQclear accepts null.
      PQclear(PQgetResult(g_pg));
    }
    PQclear(PQgetResult(g_pg)); // the synchronisation point
    // Possible only once all the results have been read, the synchronisation point's included.
    PQexitPipelineMode(g_pg);
    // The other benchmarks share this connection and expect blocking calls; the COPY loop, for
    // one, counts on PQputCopyData waiting for room.
    PQsetnonblocking(g_pg, 0);
    if (!erro.empty()) {
      s.SkipWithError(erro.c_str());
      break;
    }
  }
}

void BM_LibpqPipelineInsert10000(benchmark::State& s)
{
  PipelineInsert(s, 1);
}
BENCHMARK(BM_LibpqPipelineInsert10000)->Unit(benchmark::kMillisecond);

void BM_LibpqPipeline100Insert10000(benchmark::State& s)
{
  PipelineInsert(s, 100);
}
BENCHMARK(BM_LibpqPipeline100Insert10000)->Unit(benchmark::kMillisecond);

// The floor: the same rows through COPY in text form (values not bound as parameters).
void BM_LibpqCopy10000(benchmark::State& s)
{
  Prepara();
  const auto l = Linhas(10000, 100000);
  const int cols = int(TTrinta::Meta().Props.size());
  for (auto _ : s) {
    s.PauseTiming();
    Recria("trinta");
    s.ResumeTiming();
    // An explicit transaction, so that the commit is part of the time here as it is in the
    // pipeline benchmark.
    Exec("begin");
    PGresult* r = PQexec(g_pg, "copy trinta from stdin");
    if (PQresultStatus(r) != PGRES_COPY_IN) s.SkipWithError(PQerrorMessage(g_pg));
    PQclear(r);
    std::string linha, valor;
    for (int i = 0; i < l.Count(); ++i) {
      linha.clear();
      for (int c = 0; c < cols; ++c) {
        if (c) linha += '\t';
        Texto(TTrinta::Meta().Props[size_t(c)], l[i], valor);
        for (char ch : valor) {
          // Tab separates columns, newline ends a row and backslash escapes, so inside a value
          // each gets a backslash in front; a carriage return does too.
          if (ch == '\\' || ch == '\t' || ch == '\n' || ch == '\r') linha += '\\';
          linha += ch;
        }
      }
      linha += '\n';
      PQputCopyData(g_pg, linha.data(), int(linha.size()));
    }
    // Null means that the data ended normally; a message here would make the server abandon the
    // COPY.
    PQputCopyEnd(g_pg, nullptr);
    // The outcome of the load arrives only now, so a row the server rejected shows up in this
    // status.
    r = PQgetResult(g_pg);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) s.SkipWithError(PQerrorMessage(g_pg));
    PQclear(r);
    Exec("commit");
  }
}
BENCHMARK(BM_LibpqCopy10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bv::NewDAO<TTrinta>(g_conn.get())->ExecuteQuery("drop table if exists trinta");
  // Closed while the application object still exists; being a global, it would otherwise be
  // destroyed only after main had returned.
  g_conn.reset();
  PQfinish(g_pg);
  return 0;
}
