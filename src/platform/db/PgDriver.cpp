// PostgreSQL through libpq: typed parameters in the extended protocol, bytea in binary, results in text.
#include "platform/db/Bind.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Driver.h"
#include "platform/db/Utf8.h"
#include "platform/db/ValueText.h"

#include <QTimeZone>

#include <algorithm>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <poll.h>
#include <unordered_map>
#include <utility>

namespace bv::db::detail {
namespace {

constexpr size_t kInsertBatchRows = 100;

// Type OIDs of pg_type.
enum : Oid {
  kBool = 16,
  kBytea = 17,
  kChar = 18,
  kName = 19,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kText = 25,
  kOid = 26,
  kJson = 114,
  kFloat4 = 700,
  kFloat8 = 701,
  kMoney = 790,
  kBpchar = 1042,
  kVarchar = 1043,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kTimestamptz = 1184,
  kTimetz = 1266,
  kNumeric = 1700,
  kUuid = 2950,
  kJsonb = 3802,
};

QString Trimmed(const char* s)
{
  return QString::fromUtf8(s ? s : "").trimmed();
}

struct PgSession {
  PGconn* conn = nullptr;
  uint64_t nextName = 0;
  std::vector<std::string> toDeallocate;
  bool lost = false;
  // Commands without parameters not sent yet (BEGIN, savepoints): they go in front of the next statement,
  // in its round trip. beginPending: the first of them is the BEGIN, so the server has seen nothing of
  // the transaction yet.
  std::vector<QByteArray> pending;
  bool beginPending = false;
  int timeoutMs = -1; // longest wait for the server; -1: no limit
};

// The program's words for what libpq or the kernel said of the link (a keep-alive or the TCP user
// time-out that gave up is a silent server too); empty when there are none for it.
QString LinkReason(const QString& libpq, int timeoutMs)
{
  if (libpq.contains(QLatin1String("timed out"), Qt::CaseInsensitive) ||
      libpq.contains(QLatin1String("timeout expired"), Qt::CaseInsensitive))
    return timeoutMs > 0 ? NoAnswerMessage(timeoutMs) : QStringLiteral("o servidor não respondeu a tempo");
  if (libpq.contains(QLatin1String("Connection refused")))
    return QStringLiteral("o servidor recusou a conexão");
  if (libpq.contains(QLatin1String("could not translate host name")))
    return QStringLiteral("o servidor não foi encontrado");
  // A server starting up or going down refuses new sessions and ends the running ones (SQLSTATE 57P0x).
  if (libpq.contains(QLatin1String("is starting up")) ||
      libpq.contains(QLatin1String("not yet accepting connections")))
    return QStringLiteral("o servidor está iniciando; tente novamente em instantes");
  if (libpq.contains(QLatin1String("in recovery mode")))
    return QStringLiteral("o servidor está se recuperando de uma falha; tente novamente em instantes");
  if (libpq.contains(QLatin1String("is shutting down")) ||
      libpq.contains(QLatin1String("terminating connection due to administrator command")))
    return QStringLiteral("o servidor está sendo desligado");
  if (libpq.contains(QLatin1String("terminating connection because of crash of another server process")))
    return QStringLiteral("o servidor reiniciou após uma falha");
  if (libpq.contains(QLatin1String("closed the connection")) ||
      libpq.contains(QLatin1String("Connection reset")) || libpq.contains(QLatin1String("Broken pipe")) ||
      libpq.contains(QLatin1String("EOF")))
    return QStringLiteral("o servidor encerrou a conexão");
  return {};
}

// Ends the session as lost, in the program's words where there are some; libpq's text stays as the detail.
[[noreturn]] void RaiseLink(PgSession& s, const QString& msg)
{
  s.lost = true;
  const QString motivo = LinkReason(msg, s.timeoutMs);
  throw EDatabaseError(LostMessage(motivo.isEmpty() ? msg : motivo), QStringLiteral("08006"), 0,
                       EDatabaseError::Kind::ConnectionLost, motivo.isEmpty() ? QString() : msg);
}

// Waits until the socket can be read (and written, when `write`); a silent server past the time limit
// ends the session.
void Wait(PgSession& s, bool write)
{
  pollfd p{PQsocket(s.conn), short(POLLIN | (write ? POLLOUT : 0)), 0};
  if (p.fd < 0) RaiseLink(s, QString::fromUtf8(PQerrorMessage(s.conn)).trimmed());
  for (;;) {
    const int r = poll(&p, 1, s.timeoutMs);
    if (r > 0) return;
    if (r == 0) RaiseLink(s, NoAnswerMessage(s.timeoutMs));
    if (errno != EINTR) RaiseLink(s, QString::fromLocal8Bit(strerror(errno)));
  }
}

// Connects with the parameters given, the whole connect (every address, the TLS attempt, the log-in)
// within the deadline; `esgotado` when it ran out. Blocking, as libpq makes it.
PGconn* Conecta(const std::vector<QByteArray>& keys, const std::vector<QByteArray>& vals,
                std::chrono::steady_clock::time_point prazo, bool& esgotado)
{
  std::vector<const char*> k, v;
  for (size_t i = 0; i < keys.size(); ++i) {
    k.push_back(keys[i].constData());
    v.push_back(vals[i].constData());
  }
  k.push_back(nullptr);
  v.push_back(nullptr);
  PGconn* c = PQconnectStartParams(k.data(), v.data(), 0);
  if (!c || PQstatus(c) == CONNECTION_BAD) return c;
  for (PostgresPollingStatusType st = PGRES_POLLING_WRITING;;) {
    if (st == PGRES_POLLING_OK || st == PGRES_POLLING_FAILED) return c;
    pollfd p{PQsocket(c), short(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
    if (p.fd < 0) return c;
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - std::chrono::steady_clock::now());
    const int r = resta.count() > 0 ? poll(&p, 1, int(resta.count())) : 0;
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) {
      esgotado = true;
      return c;
    }
    st = PQconnectPoll(c);
  }
}

// Sends everything libpq holds for the server.
void Flush(PgSession& s)
{
  for (;;) {
    const int r = PQflush(s.conn);
    if (r == 0) return;
    if (r < 0) RaiseLink(s, QString::fromUtf8(PQerrorMessage(s.conn)).trimmed());
    Wait(s, true);
    if (!PQconsumeInput(s.conn)) RaiseLink(s, QString::fromUtf8(PQerrorMessage(s.conn)).trimmed());
  }
}

// The next result of what was sent, or null when there is none; waits with the time limit.
PGresult* NextResult(PgSession& s)
{
  while (PQisBusy(s.conn)) {
    Wait(s, false);
    if (!PQconsumeInput(s.conn)) RaiseLink(s, QString::fromUtf8(PQerrorMessage(s.conn)).trimmed());
  }
  return PQgetResult(s.conn);
}

bool IsError(PGresult* r)
{
  const ExecStatusType st = PQresultStatus(r);
  return st == PGRES_FATAL_ERROR || st == PGRES_BAD_RESPONSE || st == PGRES_NONFATAL_ERROR;
}

// Sends a command (`sent` is the result of a PQsend* call) and reads its results as PQexec gives them:
// the last one, or the first error. Null when the command could not be sent.
// The last statement's result of a pipeline that ends in one synchronisation point, with the end of its
// results and the point read and the pipeline mode left (null, or the point itself, when nothing came).
PGresult* LastResultAndSync(PgSession& s)
{
  std::unique_ptr<PGresult, decltype(&PQclear)> res(NextResult(s), &PQclear);
  if (res && PQresultStatus(res.get()) != PGRES_PIPELINE_SYNC) {
    PQclear(NextResult(s)); // the end of the statement's results
    PQclear(NextResult(s)); // the synchronisation point
  }
  PQexitPipelineMode(s.conn);
  return res.release();
}

PGresult* Exec(PgSession& s, int sent)
{
  if (!sent) return nullptr;
  Flush(s);
  // Held so that a link lost after the first result (an error the server sent before closing) frees it.
  std::unique_ptr<PGresult, decltype(&PQclear)> keep(nullptr, &PQclear);
  while (PGresult* r = NextResult(s)) {
    if (keep && IsError(keep.get())) {
      PQclear(r);
      continue;
    }
    keep.reset(r);
    const ExecStatusType st = PQresultStatus(r);
    if (st == PGRES_COPY_IN || st == PGRES_COPY_OUT || st == PGRES_COPY_BOTH) break; // not used here
  }
  return keep.release();
}

// The text of a simple query with the pending commands in front of it.
QByteArray WithPending(PgSession& s, const QByteArray& text)
{
  if (s.pending.empty()) return text;
  QByteArray all;
  for (const QByteArray& c : s.pending)
    all += c + ';';
  s.pending.clear();
  s.beginPending = false;
  return all + text;
}

// Sends the pending commands into the pipeline; returns how many.
size_t SendPending(PgSession& s)
{
  const size_t n = s.pending.size();
  for (const QByteArray& c : s.pending)
    if (!PQsendQueryParams(s.conn, c.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
      RaiseLink(s, Trimmed(PQerrorMessage(s.conn)));
  s.pending.clear();
  s.beginPending = false;
  return n;
}

// Like Exec, for a statement sent by `send` (a PQsend* call) after the pending commands, all in one
// pipeline: one round trip. The first error wins.
template <typename Send>
PGresult* ExecAfterPending(PgSession& s, Send send)
{
  if (PQenterPipelineMode(s.conn) != 1) RaiseLink(s, Trimmed(PQerrorMessage(s.conn)));
  size_t n = 0;
  try {
    n = SendPending(s);
  } catch (...) {
    PQexitPipelineMode(s.conn);
    throw;
  }
  if (!send() || !PQpipelineSync(s.conn)) {
    const QString msg = Trimmed(PQerrorMessage(s.conn));
    PQexitPipelineMode(s.conn);
    RaiseLink(s, msg);
  }
  Flush(s);
  std::unique_ptr<PGresult, decltype(&PQclear)> failure(nullptr, &PQclear);
  for (size_t i = 0; i < n; ++i) {
    PGresult* r = NextResult(s);
    if (r && IsError(r) && !failure)
      failure.reset(r);
    else
      PQclear(r);
    PQclear(NextResult(s)); // the end of this command's results
  }
  std::unique_ptr<PGresult, decltype(&PQclear)> res(LastResultAndSync(s), &PQclear);
  if (failure) return failure.release();
  return res.release();
}

class PgStore final : public RowStore {
public:
  explicit PgStore(PGresult* r) : res_(r), rows_(PQntuples(r)) {}
  ~PgStore() override { PQclear(res_); }
  int Rows() const override { return rows_; }
  CellView Cell(int row, int col) const override
  {
    const int len = PQgetlength(res_, row, col);
    if (len == 0 && PQgetisnull(res_, row, col)) return {};
    return {PQgetvalue(res_, row, col), len};
  }

private:
  PGresult* res_;
  int rows_;
};

void DescribeColumn(PGresult* res, int c, Column& col)
{
  col.name = QString::fromUtf8(PQfname(res, c));
  const Oid type = PQftype(res, c);
  const int mod = PQfmod(res, c);
  col.tableOid = PQftable(res, c);
  col.attnum = PQftablecol(res, c);
  col.enc = CellEnc::Text;
  switch (type) {
  case kBool: col.type = ftBoolean; break;
  case kBytea:
    col.type = ftBlob;
    col.enc = CellEnc::PgBytea;
    break;
  case kInt2: col.type = ftSmallint; break;
  case kInt4: col.type = ftInteger; break;
  case kInt8:
  case kOid: col.type = ftLargeint; break;
  case kFloat4:
  case kFloat8: col.type = ftFloat; break;
  case kNumeric:
    if (mod >= 4) {
      col.precision = ((mod - 4) >> 16) & 0xFFFF;
      col.scale = (mod - 4) & 0xFFFF;
      col.type = col.scale <= 4 && col.precision <= 18 ? ftBCD : ftFMTBcd;
    } else {
      col.type = ftFMTBcd;
    }
    break;
  case kDate: col.type = ftDate; break;
  case kTime:
  case kTimetz: col.type = ftTime; break;
  case kTimestamp:
  case kTimestamptz: col.type = ftDateTime; break;
  case kText:
  case kJson:
  case kJsonb: col.type = ftMemo; break;
  case kUuid: col.type = ftGuid; break;
  case kBpchar:
    col.type = ftFixedChar;
    col.size = mod > 4 ? mod - 4 : 0;
    break;
  case kVarchar:
    col.type = mod > 4 ? ftString : ftMemo;
    col.size = mod > 4 ? mod - 4 : 0;
    break;
  default: col.type = ftString; break; // char, name, money, arrays, intervals ...: their text
  }
}

[[noreturn]] void Raise(PgSession& s, PGresult* res)
{
  QString msg, state, detail;
  if (res) {
    const char* primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
    msg = primary ? QString::fromUtf8(primary) : Trimmed(PQresultErrorMessage(res));
    state = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
    detail = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL));
    PQclear(res);
  }
  if (msg.isEmpty()) msg = Trimmed(PQerrorMessage(s.conn));
  // Administrator shutdown/termination and connection failures end the session.
  const bool lost = PQstatus(s.conn) == CONNECTION_BAD || state.startsWith(QLatin1String("08")) ||
                    state == QLatin1String("57P01") || state == QLatin1String("57P02") ||
                    state == QLatin1String("57P03");
  if (lost) {
    s.lost = true;
    // The program's words where there are some; the server's text then stays as the detail.
    const QString motivo = LinkReason(msg, s.timeoutMs);
    throw EDatabaseError(LostMessage(motivo.isEmpty() ? msg : motivo), state, 0,
                         EDatabaseError::Kind::ConnectionLost,
                         motivo.isEmpty()   ? detail
                         : detail.isEmpty() ? msg
                                            : msg + QStringLiteral(" | ") + detail);
  }
  const auto kind =
      state == QLatin1String("23505") ? EDatabaseError::Kind::UniqueViolation : EDatabaseError::Kind::Other;
  throw EDatabaseError(msg, state, 0, kind, detail);
}

// Checks a result; returns it when it is a success.
PGresult* Check(PgSession& s, PGresult* res)
{
  if (!res) Raise(s, nullptr);
  const ExecStatusType st = PQresultStatus(res);
  if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK || st == PGRES_EMPTY_QUERY) return res;
  Raise(s, res);
}

int64_t Affected(PGresult* res)
{
  const char* t = PQcmdTuples(res);
  int64_t n = 0;
  if (t && *t) std::from_chars(t, t + strlen(t), n);
  return n;
}

ExecResult ToResult(PGresult* res)
{
  ExecResult r;
  if (PQresultStatus(res) == PGRES_TUPLES_OK) {
    const int n = PQnfields(res);
    r.columns.resize(size_t(n));
    for (int c = 0; c < n; ++c)
      DescribeColumn(res, c, r.columns[size_t(c)]);
    r.affected = PQntuples(res);
    r.rows = std::make_unique<PgStore>(res);
  } else {
    r.affected = Affected(res);
    PQclear(res);
  }
  return r;
}

void FlushDeallocate(PgSession& s)
{
  if (s.toDeallocate.empty() || !s.conn || s.lost) return;
  const PGTransactionStatusType ts = PQtransactionStatus(s.conn);
  if (ts != PQTRANS_IDLE && ts != PQTRANS_INTRANS) return;
  std::string text;
  for (const std::string& n : s.toDeallocate)
    text += "DEALLOCATE \"" + n + "\";";
  s.toDeallocate.clear();
  PQclear(Exec(s, PQsendQuery(s.conn, text.c_str())));
}

class PgStatement final : public Statement {
public:
  explicit PgStatement(std::shared_ptr<PgSession> s) : s_(std::move(s)) {}
  ~PgStatement() override { Unprepare(); }

  bool Prepared() const override { return !name_.empty(); }

  void Unprepare() override
  {
    if (!name_.empty() && s_->conn && !s_->lost) s_->toDeallocate.push_back(name_);
    name_.clear();
    types_.clear();
  }

  void Prepare(const sql::Parsed& p, const std::vector<BindArg>& args) override
  {
    Encode(args);
    PrepareNamed(p);
  }

  ExecResult Execute(const sql::Parsed& p, const std::vector<BindArg>& args) override
  {
    PgSession& s = *s_;
    FlushDeallocate(s);
    if (args.empty() && p.multiStatement) {
      const QByteArray text = WithPending(s, p.text);
      return ToResult(Check(s, Exec(s, PQsendQuery(s.conn, text.constData()))));
    }
    Encode(args);
    const int n = int(args.size());
    PGresult* res;
    if (!name_.empty()) {
      if (types_ != oids_) {
        Unprepare();
        PrepareNamed(p);
      }
      const auto send = [&] {
        return PQsendQueryPrepared(s.conn, name_.c_str(), n, values_.data(), lengths_.data(), formats_.data(),
                                   0);
      };
      res = s.pending.empty() ? Exec(s, send()) : ExecAfterPending(s, send);
      // A table changed under a prepared statement whose result columns it alters: prepare again, once,
      // when no transaction was spoiled by the failure.
      if (res && PQresultStatus(res) == PGRES_FATAL_ERROR && PQtransactionStatus(s.conn) == PQTRANS_IDLE) {
        const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
        if (state && std::strcmp(state, "0A000") == 0) {
          PQclear(res);
          Unprepare();
          PrepareNamed(p);
          res = Exec(s, PQsendQueryPrepared(s.conn, name_.c_str(), n, values_.data(), lengths_.data(),
                                            formats_.data(), 0));
        }
      }
    } else {
      const auto send = [&] {
        return PQsendQueryParams(s.conn, p.text.constData(), n, oids_.data(), values_.data(), lengths_.data(),
                                 formats_.data(), 0);
      };
      res = s.pending.empty() ? Exec(s, send()) : ExecAfterPending(s, send);
    }
    return ToResult(Check(s, res));
  }

  // The preparation and the first run in one round trip. Where commands wait to go in front of the statement
  // (a deferred begin) the preparation runs on its own first, as Prepare does: only the statement goes with
  // them.
  bool PreparesWithRun(const sql::Parsed& p, const std::vector<BindArg>& args) const override
  {
    return !(args.empty() && p.multiStatement) && s_->pending.empty();
  }

  ExecResult PrepareAndExecute(const sql::Parsed& p, const std::vector<BindArg>& args) override
  {
    PgSession& s = *s_;
    FlushDeallocate(s);
    if (!PreparesWithRun(p, args)) {
      Prepare(p, args);
      return Execute(p, args);
    }
    Encode(args);
    const int n = int(oids_.size());
    std::string name = NovoNome();
    if (PQenterPipelineMode(s.conn) != 1) RaiseLink(s, Trimmed(PQerrorMessage(s.conn)));
    if (!PQsendPrepare(s.conn, name.c_str(), p.text.constData(), n, oids_.data()) ||
        !PQsendQueryPrepared(s.conn, name.c_str(), n, values_.data(), lengths_.data(), formats_.data(), 0) ||
        !PQpipelineSync(s.conn)) {
      const QString msg = Trimmed(PQerrorMessage(s.conn));
      PQexitPipelineMode(s.conn);
      RaiseLink(s, msg);
    }
    Flush(s);
    std::unique_ptr<PGresult, decltype(&PQclear)> preparo(NextResult(s), &PQclear);
    PQclear(NextResult(s)); // the end of the preparation's results
    std::unique_ptr<PGresult, decltype(&PQclear)> res(LastResultAndSync(s), &PQclear);
    // Not prepared: the statement did not run either.
    if (!preparo || PQresultStatus(preparo.get()) != PGRES_COMMAND_OK)
      return ToResult(Check(s, preparo && IsError(preparo.get()) ? preparo.release() : res.release()));
    name_ = std::move(name);
    types_ = oids_;
    return ToResult(Check(s, res.release()));
  }

  // Prepared in the open pipeline, before its run there: named now, the name kept only once the server
  // confirms it (Confirma), dropped otherwise (Esquece). False when libpq could not queue it.
  bool EnviaPreparo(const sql::Parsed& p)
  {
    std::string name = NovoNome();
    if (!PQsendPrepare(s_->conn, name.c_str(), p.text.constData(), int(oids_.size()), oids_.data())) return false;
    name_ = std::move(name);
    types_ = oids_;
    return true;
  }
  // A preparation the server never confirmed: nothing to release on the server.
  void EsquecePreparo()
  {
    name_.clear();
    types_.clear();
  }
  // Prepared in a round trip of its own when it is not yet.
  void PreparaSeFalta(const sql::Parsed& p)
  {
    if (name_.empty()) PrepareNamed(p);
  }

  // A statement of a pipeline, before the pipeline opens: its arguments encoded, and prepared again (in a
  // round trip of its own) when their kinds changed since it was prepared.
  void PreparaPipeline(const sql::Parsed& p, const std::vector<BindArg>& args)
  {
    Encode(args);
    if (!name_.empty() && types_ != oids_) {
      Unprepare();
      PrepareNamed(p);
    }
  }
  // A prepared statement prepared again (a table changed under it).
  void PreparaDeNovo(const sql::Parsed& p)
  {
    if (name_.empty()) return;
    Unprepare();
    PrepareNamed(p);
  }
  // Queues it in the open pipeline; false when libpq could not.
  bool EnviaPipeline(const sql::Parsed& p)
  {
    const int n = int(oids_.size());
    if (!name_.empty())
      return PQsendQueryPrepared(s_->conn, name_.c_str(), n, values_.data(), lengths_.data(), formats_.data(), 0);
    return PQsendQueryParams(s_->conn, p.text.constData(), n, oids_.data(), values_.data(), lengths_.data(),
                             formats_.data(), 0);
  }

  // Parameter texts into one reused buffer; bytea points at the value's own bytes.
  void Encode(const std::vector<BindArg>& args) { EncodeArgs(args); }
  const std::vector<Oid>& Oids() const { return oids_; }
  const char* const* Values() const { return values_.data(); }
  const int* Lengths() const { return lengths_.data(); }
  const int* Formats() const { return formats_.data(); }

private:
  std::string NovoNome() { return "bv_" + std::to_string(++s_->nextName); }

  void PrepareNamed(const sql::Parsed& p)
  {
    PgSession& s = *s_;
    std::string name = NovoNome();
    PQclear(Check(s, Exec(s, PQsendPrepare(s.conn, name.c_str(), p.text.constData(), int(oids_.size()),
                                           oids_.data()))));
    name_ = std::move(name);
    types_ = oids_;
  }

public:
  void EncodeArgs(const std::vector<BindArg>& args)
  {
    const size_t n = args.size();
    buf_.clear();
    oids_.assign(n, 0);
    values_.assign(n, nullptr);
    lengths_.assign(n, 0);
    formats_.assign(n, 0);
    offsets_.assign(n, -1);
    keep_.clear();
    for (size_t i = 0; i < n; ++i) {
      const BindArg& a = args[i];
      const WireValue w = ToWire(*a.name, a.type, *a.value);
      Oid oid = 0;
      switch (w.kind) {
      case WireKind::Text: oid = 0; break; // the server takes the type from the context
      case WireKind::Int32: oid = kInt4; break;
      case WireKind::Int64: oid = kInt8; break;
      case WireKind::Bool: oid = kBool; break;
      case WireKind::Double: oid = kFloat8; break;
      case WireKind::Numeric: oid = kNumeric; break;
      case WireKind::Date: oid = kDate; break;
      case WireKind::Time: oid = kTime; break;
      case WireKind::DateTime: oid = kTimestamp; break;
      case WireKind::Bytes: oid = kBytea; break;
      }
      oids_[i] = oid;
      if (w.null) continue;
      const ptrdiff_t start = ptrdiff_t(buf_.size());
      switch (w.kind) {
      case WireKind::Text:
        AppendUtf8(buf_, a.value->ToString());
        // libpq's text format ends a value at its first NUL: the server would store it cut.
        if (std::memchr(buf_.data() + start, 0, buf_.size() - size_t(start)))
          throw EDatabaseError(
              QStringLiteral("Valor inválido para o parâmetro '%1': o texto contém o caractere nulo (NUL)")
                  .arg(*a.name));
        break;
      case WireKind::Int32:
      case WireKind::Int64: {
        char tmp[24];
        auto r = std::to_chars(tmp, tmp + sizeof tmp, w.i);
        buf_.append(tmp, r.ptr);
        break;
      }
      case WireKind::Bool: buf_.push_back(w.i ? 't' : 'f'); break;
      case WireKind::Double: AppendDouble(buf_, w.d); break;
      case WireKind::Numeric:
        if (w.numericFromDouble)
          AppendDouble(buf_, w.d);
        else
          AppendCurrency(buf_, w.c);
        break;
      case WireKind::Date: AppendWireDateTime(buf_, w.d, ftDate); break;
      case WireKind::Time: AppendWireDateTime(buf_, w.d, ftTime); break;
      case WireKind::DateTime: AppendWireDateTime(buf_, w.d, ftDateTime); break;
      case WireKind::Bytes: {
        keep_.push_back(a.value->ToBytes());
        const QByteArray& b = keep_.back();
        values_[i] = b.isNull() ? "" : b.constData();
        lengths_[i] = int(b.size());
        formats_[i] = 1;
        continue;
      }
      }
      offsets_[i] = start;
      lengths_[i] = int(ptrdiff_t(buf_.size()) - start);
      buf_.push_back('\0');
    }
    for (size_t i = 0; i < n; ++i)
      if (offsets_[i] >= 0) values_[i] = buf_.data() + offsets_[i];
  }

private:
  std::shared_ptr<PgSession> s_;
  std::string name_;
  std::vector<Oid> types_; // of the prepared statement
  std::string buf_;
  std::vector<Oid> oids_;
  std::vector<const char*> values_;
  std::vector<int> lengths_;
  std::vector<int> formats_;
  std::vector<ptrdiff_t> offsets_;
  std::vector<QByteArray> keep_;
};

// A column's default holds no column reference, so it is deparsed without the table's context (with it,
// each call lists every column of the table again: a table of 300 columns took 70-100 ms). A generated
// column's expression is never used here.
const char* const kTableSql =
    "select n.nspname, c.relname, a.attnum, a.attname, "
    "case when a.attgenerated = '' then pg_get_expr(d.adbin, 0) end, a.attidentity, "
    "a.attgenerated, coalesce(a.attnum = any(i.indkey), false) "
    "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
    "join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped "
    "left join pg_attrdef d on d.adrelid = c.oid and d.adnum = a.attnum "
    "left join pg_index i on i.indrelid = c.oid and i.indisprimary "
    "where c.oid = $1::oid order by a.attnum";

QString QuotePg(const QString& name)
{
  QString q = name;
  q.replace(u'"', QLatin1String("\"\""));
  return u'"' + q + u'"';
}

QString LiteralPg(const QString& text)
{
  QString q = text;
  q.replace(u'\'', QLatin1String("''"));
  return u'\'' + q + u'\'';
}

// Names that libpq may take in "options" without quoting.
bool PlainOptionValue(const QString& v)
{
  if (v.isEmpty()) return false;
  for (QChar c : v)
    if (!(c.isLetterOrNumber() || c == u'/' || c == u'_' || c == u'-' || c == u'+')) return false;
  return true;
}

// Reads and drops what a pipeline that failed while being filled already holds.
void AbandonPipeline(PgSession& s, size_t sent)
{
  if (!PQpipelineSync(s.conn)) {
    s.lost = true;
    return;
  }
  Flush(s);
  for (size_t i = 0; i < sent; ++i) {
    PQclear(NextResult(s));
    PQclear(NextResult(s));
  }
  PQclear(NextResult(s));
  PQexitPipelineMode(s.conn);
}

class PgDriver final : public Driver {
public:
  PgDriver() : s_(std::make_shared<PgSession>()) {}
  ~PgDriver() override
  {
    if (s_->conn) PQfinish(s_->conn);
    s_->conn = nullptr;
    s_->lost = true;
  }

  void Open(const Target& t) override
  {
    std::vector<QByteArray> keys, vals;
    auto add = [&](const char* k, const QString& v) {
      if (v.isEmpty()) return;
      keys.push_back(k);
      vals.push_back(v.toUtf8());
    };
    add("host", t.host);
    add("port", t.port > 0 ? QString::number(t.port) : QString());
    add("user", t.user);
    add("password", t.password);
    add("dbname", t.database);
    add("application_name", t.applicationName);
    add("connect_timeout", QString::number(t.connectTimeout > 0 ? t.connectTimeout : 15));
    add("sslmode", t.sslMode);
    add("client_encoding", QStringLiteral("UTF8"));
    if (t.commandTimeout > 0) {
      // A link that went dead unnoticed is found by the kernel too, not only by the wait for an answer.
      add("keepalives", QStringLiteral("1"));
      add("keepalives_idle", QString::number(std::max(1, t.commandTimeout / 2)));
      add("keepalives_interval", QString::number(std::max(1, t.commandTimeout / 4)));
      add("keepalives_count", QStringLiteral("2"));
      add("tcp_user_timeout", QString::number(t.commandTimeout * 1000));
    }
    // Wall-clock values: the session speaks the local zone, ISO dates and hex bytea.
    QString opts = QStringLiteral("-c DateStyle=ISO,MDY -c bytea_output=hex");
    if (t.commandTimeout > 0)
      // The server finds a station that died (a power cut) as soon, and ends its session and the locks
      // the session holds, instead of keeping them for the system's two hours.
      opts +=
          QStringLiteral(" -c tcp_keepalives_idle=%1 -c tcp_keepalives_interval=%2 -c tcp_keepalives_count=2 "
                         "-c tcp_user_timeout=%3")
              .arg(std::max(1, t.commandTimeout / 2))
              .arg(std::max(1, t.commandTimeout / 4))
              .arg(t.commandTimeout * 1000);
    if (t.commandTimeout > 0)
      // The server gives up before the program does: a statement or a lock wait that runs too long ends
      // with the server's error, its transaction rolled back, and never commits after the program reported
      // a failure.
      opts += QStringLiteral(" -c statement_timeout=%1 -c lock_timeout=%2")
                  .arg(t.commandTimeout * 750)
                  .arg(t.commandTimeout * 500);
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (PlainOptionValue(zone)) opts += QStringLiteral(" -c TimeZone=") + zone;
    add("options", opts);
    // The whole connect (every address, the TLS attempt, the log-in) ends within one limit: the connect
    // time-out, and no later than a call may wait for the server. libpq's connect_timeout counts per
    // address and only in its blocking connect, so the connect is driven here.
    int limiteMs = (t.connectTimeout > 0 ? t.connectTimeout : 15) * 1000;
    if (t.commandTimeout > 0) limiteMs = std::min(limiteMs, t.commandTimeout * 1000);
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
    bool esgotado = false;
    auto connect = [&] { return Conecta(keys, vals, prazo, esgotado); };
    PGconn* c = connect();
    if (c && !esgotado && PQstatus(c) != CONNECTION_OK &&
        QByteArray(PQerrorMessage(c)).contains("TimeZone")) {
      // A server that does not know this zone's name: keep its own zone.
      PQfinish(c);
      vals.back() = QByteArrayLiteral("-c DateStyle=ISO,MDY -c bytea_output=hex");
      c = connect();
    }
    if (!c || esgotado || PQstatus(c) != CONNECTION_OK) {
      const QString libpq = c ? Trimmed(PQerrorMessage(c)) : QStringLiteral("sem memória");
      if (c) PQfinish(c);
      const QString motivo = esgotado ? NoAnswerMessage(limiteMs) : LinkReason(libpq, limiteMs);
      throw EDatabaseError(ConnectFailedMessage(t.host, t.port, motivo.isEmpty() ? libpq : motivo), QString(),
                           0, EDatabaseError::Kind::ConnectFailed,
                           motivo.isEmpty() || esgotado ? QString() : libpq);
    }
    // Server notices go to the statement monitor, not to stderr.
    PQsetNoticeReceiver(
        c,
        [](void*, const PGresult* r) {
          if (Connection::MonitorActive()) Connection::Trace(Trimmed(PQresultErrorMessage(r)), tfMisc);
        },
        nullptr);
    if (PQsetnonblocking(c, 1) != 0) {
      const QString msg = Trimmed(PQerrorMessage(c));
      PQfinish(c);
      throw EDatabaseError(msg, QString(), 0, EDatabaseError::Kind::ConnectFailed);
    }
    s_->conn = c;
    s_->timeoutMs = t.commandTimeout > 0 ? t.commandTimeout * 1000 : -1;
  }

  bool Lost() const override { return s_->lost || !s_->conn || PQstatus(s_->conn) == CONNECTION_BAD; }

  std::unique_ptr<Statement> NewStatement() override { return std::make_unique<PgStatement>(s_); }

  int64_t ExecSimple(const QString& sql) override
  {
    FlushDeallocate(*s_);
    const QByteArray text = WithPending(*s_, sql.toUtf8());
    PGresult* res = Check(*s_, Exec(*s_, PQsendQuery(s_->conn, text.constData())));
    const int64_t n = Affected(res);
    PQclear(res);
    return n;
  }

  // The BEGIN waits for the transaction's first statement; a transaction that sends none ends without a
  // word to the server.
  bool Begin() override
  {
    s_->pending.clear();
    s_->pending.push_back(QByteArrayLiteral("BEGIN"));
    s_->beginPending = true;
    return false;
  }
  bool ExecWithNext(const QString& sql) override
  {
    s_->pending.push_back(sql.toUtf8());
    return false;
  }
  void Commit() override { EndTransaction("COMMIT"); }
  void Rollback() override { EndTransaction("ROLLBACK"); }

  QString QuoteIdent(const QString& name) const override { return QuotePg(name); }

private:
  // A rollback drops what waits (the server has it all to undo anyway); a commit takes it along.
  void EndTransaction(const char* command)
  {
    if (s_->beginPending || std::strcmp(command, "ROLLBACK") == 0) {
      const bool nada = s_->beginPending;
      s_->pending.clear();
      s_->beginPending = false;
      if (nada) return;
    }
    ExecSimple(QString::fromLatin1(command));
  }

public:
  QString Placeholder(int index) const override { return u'$' + QString::number(index + 1); }
  QString InsertDefaultRow() const override { return QStringLiteral(" DEFAULT VALUES"); }
  bool Returning() const override { return true; }

  // Batches of rows in one multi-row statement, prepared unnamed and sent in pipeline mode: one round trip
  // for the whole list, and the list is atomic also outside a transaction.
  int64_t InsertRows(const QString& table, const QStringList& columns, const std::vector<TFieldType>& types,
                     const std::vector<bv::Value>& values, const QString& suffix) override
  {
    PgSession& s = *s_;
    const size_t cols = types.size();
    if (cols == 0 || values.size() < cols) return 0;
    const size_t rows = values.size() / cols;
    const size_t batch = std::max<size_t>(1, std::min<size_t>(kInsertBatchRows, 65535 / cols));
    FlushDeallocate(s);
    if (PQenterPipelineMode(s.conn) != 1) RaiseLink(s, Trimmed(PQerrorMessage(s.conn)));
    PgStatement enc(s_);
    std::vector<BindArg> args;
    size_t sent = 0; // commands in the pipeline
    sent += SendPending(s);
    size_t prepared = 0;
    for (size_t r0 = 0; r0 < rows; r0 += batch) {
      const size_t k = std::min(batch, rows - r0);
      args.resize(k * cols);
      for (size_t i = 0; i < k; ++i)
        for (size_t j = 0; j < cols; ++j)
          args[i * cols + j] = {types[j], &values[(r0 + i) * cols + j], &columns[qsizetype(j)]};
      try {
        enc.EncodeArgs(args);
      } catch (...) {
        AbandonPipeline(s, sent);
        throw;
      }
      if (k != prepared) {
        QString text = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                       columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
        text.reserve(text.size() + qsizetype(k * cols * 6));
        int n = 0;
        for (size_t i = 0; i < k; ++i) {
          text += i ? QStringLiteral(", (") : QStringLiteral("(");
          for (size_t j = 0; j < cols; ++j) {
            if (j) text += u',';
            text += u'$';
            text += QString::number(++n);
          }
          text += u')';
        }
        if (!suffix.isEmpty()) text += u' ' + suffix;
        const QByteArray utf8 = text.toUtf8();
        if (!PQsendPrepare(s.conn, "", utf8.constData(), int(args.size()), enc.Oids().data()))
          RaiseLink(s, Trimmed(PQerrorMessage(s.conn)));
        ++sent;
        prepared = k;
      }
      if (!PQsendQueryPrepared(s.conn, "", int(args.size()), enc.Values(), enc.Lengths(), enc.Formats(), 0))
        RaiseLink(s, Trimmed(PQerrorMessage(s.conn)));
      ++sent;
      Flush(s);
    }
    if (!PQpipelineSync(s.conn)) RaiseLink(s, Trimmed(PQerrorMessage(s.conn)));
    Flush(s);
    int64_t inserted = 0;
    std::unique_ptr<PGresult, decltype(&PQclear)> failure(nullptr, &PQclear);
    for (size_t i = 0; i < sent; ++i) {
      PGresult* r = NextResult(s);
      if (r && IsError(r) && !failure)
        failure.reset(r);
      else {
        if (r && PQresultStatus(r) == PGRES_COMMAND_OK) inserted += Affected(r);
        PQclear(r);
      }
      PQclear(NextResult(s)); // the end of this command's results
    }
    PQclear(NextResult(s)); // the synchronisation point
    PQexitPipelineMode(s.conn);
    if (failure) Raise(s, failure.release());
    return inserted;
  }

  std::vector<ExecResult> ExecutePipeline(const std::vector<PipelineItem>& items,
                                          const std::function<void()>& meanwhile) override
  {
    return Pipeline(items, false, meanwhile);
  }

private:
  std::vector<ExecResult> Pipeline(const std::vector<PipelineItem>& items, bool preparadosDeNovo,
                                   const std::function<void()>& meanwhile)
  {
    PgSession& s = *s_;
    // A script of several statements has no place in a pipeline.
    for (const PipelineItem& i : items)
      if (i.args->empty() && i.parsed->multiStatement) return Driver::ExecutePipeline(items, meanwhile);
    FlushDeallocate(s);
    for (const PipelineItem& i : items)
      static_cast<PgStatement*>(i.statement)->PreparaPipeline(*i.parsed, *i.args);
    // Statements still to prepare are prepared inside the pipeline, each just before its run; where
    // commands wait to go in front (a deferred begin) they are prepared first, each on its own, as before.
    const bool preparaJunto = s.pending.empty();
    if (!preparaJunto)
      for (const PipelineItem& i : items)
        if (i.prepare) static_cast<PgStatement*>(i.statement)->PreparaSeFalta(*i.parsed);
    // Outside a transaction the pipeline commits on its own: an answer lost on the way is settled below.
    const bool propria = !s.beginPending && PQtransactionStatus(s.conn) == PQTRANS_IDLE;
    if (PQenterPipelineMode(s.conn) != 1) RaiseLink(s, Trimmed(PQerrorMessage(s.conn)));
    size_t sent = 0;
    try {
      sent = SendPending(s);
    } catch (...) {
      PQexitPipelineMode(s.conn);
      throw;
    }
    // What each command sent answers: -1 a pending command, 2k the preparation of item k, 2k + 1 its run.
    std::vector<int> alvo(sent, -1);
    // Preparations sent and not yet confirmed by the server: their names are dropped on every way out.
    struct TPreparos {
      std::vector<PgStatement*> pendentes;
      ~TPreparos()
      {
        for (PgStatement* st : pendentes)
          if (st) st->EsquecePreparo();
      }
    } preparos;
    preparos.pendentes.assign(items.size(), nullptr);
    for (size_t k = 0; k < items.size(); ++k) {
      const PipelineItem& i = items[k];
      auto* st = static_cast<PgStatement*>(i.statement);
      if (preparaJunto && i.prepare && !st->Prepared()) {
        if (!st->EnviaPreparo(*i.parsed)) RaiseLink(s, Trimmed(PQerrorMessage(s.conn)));
        preparos.pendentes[k] = st;
        alvo.push_back(int(2 * k));
        ++sent;
      }
      if (!st->EnviaPipeline(*i.parsed)) RaiseLink(s, Trimmed(PQerrorMessage(s.conn)));
      alvo.push_back(int(2 * k + 1));
      ++sent;
    }
    if (!PQpipelineSync(s.conn)) RaiseLink(s, Trimmed(PQerrorMessage(s.conn)));
    try {
      Flush(s);
    } catch (const EDatabaseError& e) {
      if (propria && e.IsConnectionLost()) Incerto(e);
      throw;
    }
    // The server works on them while the caller's other work runs.
    if (meanwhile) meanwhile();
    std::unique_ptr<PGresult, decltype(&PQclear)> failure(nullptr, &PQclear);
    std::vector<PGresult*> results(items.size(), nullptr);
    const auto libera = [&] {
      for (PGresult*& r : results) {
        PQclear(r);
        r = nullptr;
      }
    };
    try {
      for (size_t j = 0; j < sent; ++j) {
        PGresult* r = NextResult(s);
        const int a = alvo[j];
        if (a >= 0 && a % 2 == 0 && r && PQresultStatus(r) == PGRES_COMMAND_OK)
          preparos.pendentes[size_t(a / 2)] = nullptr; // prepared: the name stays
        if (r && IsError(r) && !failure)
          failure.reset(r);
        else if (a >= 0 && a % 2 == 1 && r && PQresultStatus(r) != PGRES_PIPELINE_ABORTED)
          results[size_t(a / 2)] = r;
        else
          PQclear(r);
        PQclear(NextResult(s)); // the end of this command's results
      }
      for (PgStatement*& st : preparos.pendentes)
        if (st) std::exchange(st, nullptr)->EsquecePreparo();
      PQclear(NextResult(s)); // the synchronisation point
    } catch (const EDatabaseError& e) {
      libera();
      if (propria && e.IsConnectionLost()) Incerto(e);
      throw;
    } catch (...) {
      libera();
      throw;
    }
    PQexitPipelineMode(s.conn);
    if (failure) {
      libera();
      // A table changed under a prepared statement: outside a transaction nothing of the pipeline stayed;
      // its prepared statements are prepared again and the pipeline runs again, once, still all or nothing.
      const char* state = PQresultErrorField(failure.get(), PG_DIAG_SQLSTATE);
      if (state && std::strcmp(state, "0A000") == 0 && PQtransactionStatus(s.conn) == PQTRANS_IDLE &&
          !preparadosDeNovo) {
        for (const PipelineItem& i : items)
          static_cast<PgStatement*>(i.statement)->PreparaDeNovo(*i.parsed);
        return Pipeline(items, true, {});
      }
      Raise(s, failure.release());
    }
    std::vector<ExecResult> r;
    r.reserve(items.size());
    for (PGresult*& res : results) {
      PGresult* um = res;
      res = nullptr;
      try {
        r.push_back(ToResult(Check(s, um)));
      } catch (...) {
        libera();
        throw;
      }
    }
    return r;
  }

  // The answer of a pipeline that commits on its own was lost on the way (a silent link): it may have been
  // stored or not, and the failure says so. The caller settles it by reading back what is stored (its
  // writes skip what is already there), never by writing again blindly. A wait the server itself ran out
  // (its limits are below the program's) is a server error, with nothing stored.
  [[noreturn]] static void Incerto(const EDatabaseError& e)
  {
    throw EDatabaseError(e.Message() + QStringLiteral(" (não foi possível confirmar se a gravação foi concluída)"),
                         e.SqlState(), e.ErrorCode(), EDatabaseError::Kind::ConnectionLost, e.Detail());
  }

public:
  std::shared_ptr<const TableMeta> Table(const Column& c, bool refresh) override
  {
    if (!c.tableOid) return nullptr;
    if (!refresh) {
      auto it = tables_.find(c.tableOid);
      if (it != tables_.end()) return it->second;
    }
    const std::string oid = std::to_string(c.tableOid);
    const char* values[1] = {oid.c_str()};
    PGresult* res = Check(
        *s_, Exec(*s_, PQsendQueryParams(s_->conn, kTableSql, 1, nullptr, values, nullptr, nullptr, 0)));
    auto meta = std::make_shared<TableMeta>();
    const int rows = PQntuples(res);
    for (int r = 0; r < rows; ++r) {
      if (r == 0) {
        const QString schema = QString::fromUtf8(PQgetvalue(res, 0, 0));
        const QString table = QString::fromUtf8(PQgetvalue(res, 0, 1));
        meta->quotedName = QuotePg(schema) + u'.' + QuotePg(table);
        meta->displayName = table;
      }
      TableColumn col;
      col.attnum = std::atoi(PQgetvalue(res, r, 2));
      col.name = QString::fromUtf8(PQgetvalue(res, r, 3));
      col.quoted = QuotePg(col.name);
      col.defaultExpr = PQgetisnull(res, r, 4) ? QString() : QString::fromUtf8(PQgetvalue(res, r, 4));
      const char identity = *PQgetvalue(res, r, 5);
      col.generated = *PQgetvalue(res, r, 6) != '\0' || identity == 'a';
      col.key = *PQgetvalue(res, r, 7) == 't';
      col.autoInc = identity != '\0' || col.defaultExpr.startsWith(QLatin1String("nextval("));
      if (identity == 'd')
        col.defaultExpr = QStringLiteral("nextval(pg_get_serial_sequence(%1, %2))")
                              .arg(LiteralPg(meta->quotedName), LiteralPg(col.name));
      meta->columns.push_back(std::move(col));
    }
    PQclear(res);
    if (rows == 0) return nullptr;
    tables_[c.tableOid] = meta;
    return meta;
  }

private:
  std::shared_ptr<PgSession> s_;
  std::unordered_map<uint32_t, std::shared_ptr<const TableMeta>> tables_;
};

} // namespace

std::unique_ptr<Driver> NewPgDriver()
{
  return std::make_unique<PgDriver>();
}

} // namespace bv::db::detail
