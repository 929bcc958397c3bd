// MySQL and MariaDB through the MariaDB client: server-side prepared statements with typed binds.
#include "platform/db/Bind.h"
#include "platform/db/DbError.h"
#include "platform/db/Driver.h"
#include "platform/db/Utf8.h"
#include "platform/db/ValueText.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <mysql.h>

namespace bv::db::detail {
namespace {

// Runs SQL on a MySQL or MariaDB server for the database layer and hands back rows, counts and
// table metadata. A driver opens the connection and shares its session with the statements it
// creates, so an error seen by one marks the link lost for all. A statement converts arguments to
// wire values, binds them, executes by the shortest route the server offers, and copies the whole
// result into a row store before returning. Errors leave as EDatabaseError through Raise, which
// sorts them into lost link, duplicate key or other.
constexpr size_t kInsertBatchRows = 100;

// Shared by a driver and its statements, so a statement can outlive the driver and still find the
// session, with a null handle and the lost mark set.
struct MySession {
  MYSQL* mysql = nullptr;
  // Set by Raise and by the driver's destructor. Nothing here sets it back to false, so a driver
  // that lost its link goes on reporting that.
  bool lost = false;
  bool mariadb = true;
  // In milliseconds, while Open receives seconds. LinkReason uses it to word a time-out.
  int timeoutMs = -1; // longest wait for the server; -1: no limit
};

// Errors after which the connection cannot be used again. Raise turns them into
// Kind::ConnectionLost instead of an ordinary statement error.
bool IsLostError(unsigned err)
{
  switch (err) {
  case 2006: // CR_SERVER_GONE_ERROR
  case 2013: // CR_SERVER_LOST
  case 2055: // CR_SERVER_LOST_EXTENDED
  case 1927: // ER_CONNECTION_KILLED
  case 4031: // ER_CLIENT_INTERACTION_TIMEOUT
  case 1053: // ER_SERVER_SHUTDOWN
  case 5013: // CR_ERR_NET_READ
  case 5014: // CR_ERR_NET_WRITE
    return true;
  default: return false;
  }
}

// A socket call of the client library that failed ("... failed with errno 0" after a time-out).
bool IsLostMessage(const char* msg)
{
  // The text is checked because such a failure can carry an error number that is not in
  // IsLostError's list.
  return msg && std::strstr(msg, "failed with errno") != nullptr;
}

// The program's words for what the client library said of the link; empty when there are none for it. A
// read that ran out of time and a server that closed the link read the same ("Lost connection to server
// during query"), so with a limit both are named.
QString LinkReason(unsigned err, const QString& msg, int timeoutMs)
{
  // Time-outs are tested first: they can arrive under the same number as a closed link (2013), and
  // the later tests would then give the vaguer reason. 110 is the Linux errno for a timed-out
  // connection.
  if (msg.contains(QLatin1String("system error: 110")) || msg.contains(QLatin1String("(110)")) ||
      msg.contains(QLatin1String("timed out"), Qt::CaseInsensitive))
    return timeoutMs > 0 ? NoAnswerMessage(timeoutMs) : QStringLiteral("o servidor não respondeu a tempo");
  // 111 is the Linux errno for a refused connection.
  if (msg.contains(QLatin1String("(111)")) || msg.contains(QLatin1String("Connection refused")))
    return QStringLiteral("o servidor recusou a conexão");
  if (err == 2005) return QStringLiteral("o servidor não foi encontrado"); // CR_UNKNOWN_HOST
  // Here the text gives no sign of a time-out, so the wording depends on the limit: with one set,
  // both causes are possible; without one, waiting cannot have run out.
  if (err == 2013 || err == 5013 || msg.contains(QLatin1String("failed with errno")))
    return timeoutMs > 0 ? NoAnswerMessage(timeoutMs) + QStringLiteral(" ou encerrou a conexão")
                         : QStringLiteral("o servidor encerrou a conexão");
  if (IsLostError(err)) return QStringLiteral("o servidor encerrou a conexão");
  return {};
}

// Common exit for errors of the connection and of statements. The caller must pass text that is
// still alive, so a statement that closes its handle first copies the message and state out of it.
[[noreturn]] void Raise(MySession& s, unsigned err, const char* msg, const char* state)
{
  const QString m = QString::fromUtf8(msg && *msg ? msg : "erro desconhecido do MySQL");
  const QString st = QString::fromLatin1(state ? state : "");
  if (IsLostError(err) || IsLostMessage(msg)) {
    s.lost = true;
    const QString motivo = LinkReason(err, m, s.timeoutMs);
    // When LinkReason has its own words they become the message and the library's text goes along
    // as the last argument; otherwise the library's text is the message and that argument stays
    // empty.
    throw EDatabaseError(LostMessage(motivo.isEmpty() ? m : motivo), st, int(err),
                         EDatabaseError::Kind::ConnectionLost, motivo.isEmpty() ? QString() : m);
  }
  // 1062 and 1586 are the server's two duplicate-key errors, the second one naming the key.
  const auto kind =
      err == 1062 || err == 1586 ? EDatabaseError::Kind::UniqueViolation : EDatabaseError::Kind::Other;
  throw EDatabaseError(m, st, int(err), kind);
}

[[noreturn]] void RaiseConn(MySession& s)
{
  Raise(s, mysql_errno(s.mysql), mysql_error(s.mysql), mysql_sqlstate(s.mysql));
}

[[noreturn]] void RaiseStmt(MySession& s, MYSQL_STMT* st)
{
  Raise(s, mysql_stmt_errno(st), mysql_stmt_error(st), mysql_stmt_sqlstate(st));
}

// Holds a whole result in one growing byte buffer plus one Loc per cell, row after row. The filler
// must add exactly cols_ cells, nulls included, before each EndRow, or later cells shift to the
// wrong column.
class MyStore final : public RowStore {
public:
  // An offset and not a pointer, because the buffer moves when it grows.
  struct Loc {
    uint32_t off;
    int32_t len; // -1: null
  };
  explicit MyStore(int cols) : cols_(cols) {}
  int Rows() const override { return rows_; }
  CellView Cell(int row, int col) const override
  {
    // Row-major index: with 3 columns, row 2, column 1 is cell 2 * 3 + 1 = 7. Row and column are
    // not range-checked.
    const Loc& l = cells_[size_t(row) * size_t(cols_) + size_t(col)];
    // A null gives a view with a null pointer. An empty text has length 0 but a real pointer, so
    // the two stay distinct.
    if (l.len < 0) return {};
    return {data_.data() + l.off, l.len};
  }

  void Null() { cells_.push_back({0, -1}); }
  // Adds a cell of n bytes and returns where to write them. The pointer holds only until the next
  // Reserve or Put, which may move the buffer.
  char* Reserve(size_t n)
  {
    // Offsets are 32 bits wide, so a result whose bytes pass that range is refused before anything
    // is added.
    if (data_.size() + n > UINT32_MAX)
      throw EDatabaseError(QStringLiteral("Resultado grande demais para a memória"));
    const size_t off = data_.size();
    data_.resize(off + n);
    cells_.push_back({uint32_t(off), int32_t(n)});
    return data_.data() + off;
  }
  void Put(const void* p, size_t n) { std::memcpy(Reserve(n), p, n); }
  void EndRow() { ++rows_; }

private:
  int cols_;
  int rows_ = 0;
  std::string data_;
  std::vector<Loc> cells_;
};

// Landing place for one column of the row being fetched; the client library writes here through
// the pointers set up in Fetch. Which of data, i, d and t is used depends on the column's
// encoding.
struct ColBuf {
  std::vector<char> data;
  // Full length of the cell in bytes, even when data was too small to take it all; Fetch compares
  // the two to find cut cells.
  unsigned long length = 0;
  my_bool isNull = 0;
  my_bool error = 0;
  int64_t i = 0;
  double d = 0;
  MYSQL_TIME t{};
};

// Maps the server's column description to a field type and to the encoding in which Fetch stores
// the cells. The two must agree, since the encoding also picks the receiving buffer.
void DescribeField(const MYSQL_FIELD& f, Column& c)
{
  c.name = QString::fromUtf8(f.name, int(f.name_length));
  c.schema = QString::fromUtf8(f.db, int(f.db_length));
  c.table = QString::fromUtf8(f.org_table, int(f.org_table_length));
  c.origName = QString::fromUtf8(f.org_name, int(f.org_name_length));
  const bool uns = f.flags & UNSIGNED_FLAG;
  // Character set 63 is the binary one: it tells BLOB from TEXT and BINARY from CHAR, which share
  // type codes.
  const bool binary = f.charsetnr == 63;
  c.enc = CellEnc::Text;
  switch (f.type) {
  case MYSQL_TYPE_TINY:
    // A display width of 1, as in TINYINT(1), is the usual way to declare a boolean here; other
    // widths are small integers.
    c.type = f.length == 1 ? ftBoolean : ftSmallint;
    c.enc = CellEnc::Int64;
    break;
  case MYSQL_TYPE_SHORT:
  case MYSQL_TYPE_YEAR:
    // An unsigned 16-bit value reaches 65535, beyond a signed smallint, so it takes the next wider
    // type. The 32-bit case below widens for the same reason.
    c.type = uns ? ftInteger : ftSmallint;
    c.enc = CellEnc::Int64;
    break;
  case MYSQL_TYPE_INT24:
  case MYSQL_TYPE_LONG:
    c.type = uns ? ftLargeint : ftInteger;
    c.enc = CellEnc::Int64;
    break;
  case MYSQL_TYPE_LONGLONG:
    c.type = ftLargeint;
    c.enc = CellEnc::Int64;
    break;
  case MYSQL_TYPE_FLOAT:
  case MYSQL_TYPE_DOUBLE:
    c.type = ftFloat;
    c.enc = CellEnc::Double;
    break;
  case MYSQL_TYPE_DECIMAL:
  case MYSQL_TYPE_NEWDECIMAL:
    c.scale = int(f.decimals);
    // The reported length counts the decimal point and, for a signed column, the sign.
    // DECIMAL(10,2) signed has length 12: 12 - 1 - 1 = 10 digits; unsigned it has length 11: 11 -
    // 1 - 0 = 10.
    c.precision = int(f.length) - (c.scale > 0 ? 1 : 0) - (uns ? 0 : 1);
    c.type = c.scale <= 4 && c.precision <= 18 ? ftBCD : ftFMTBcd;
    break;
  case MYSQL_TYPE_DATE:
  case MYSQL_TYPE_NEWDATE:
    c.type = ftDate;
    c.enc = CellEnc::DateTime;
    break;
  case MYSQL_TYPE_TIME:
    c.type = ftTime;
    c.enc = CellEnc::DateTime;
    break;
  case MYSQL_TYPE_DATETIME:
  case MYSQL_TYPE_TIMESTAMP:
    c.type = ftDateTime;
    c.enc = CellEnc::DateTime;
    break;
  case MYSQL_TYPE_BIT:
    c.type = f.length == 1 ? ftBoolean : ftLargeint;
    c.enc = CellEnc::Bits;
    break;
  case MYSQL_TYPE_TINY_BLOB:
  case MYSQL_TYPE_MEDIUM_BLOB:
  case MYSQL_TYPE_LONG_BLOB:
  case MYSQL_TYPE_BLOB:
  case MYSQL_TYPE_GEOMETRY:
    c.type = binary ? ftBlob : ftMemo;
    c.enc = binary ? CellEnc::Bytes : CellEnc::Text;
    break;
  case MYSQL_TYPE_JSON: c.type = ftMemo; break;
  case MYSQL_TYPE_STRING:
  case MYSQL_TYPE_VAR_STRING:
  case MYSQL_TYPE_VARCHAR:
  default: {
    if (binary &&
        (f.type == MYSQL_TYPE_STRING || f.type == MYSQL_TYPE_VAR_STRING || f.type == MYSQL_TYPE_VARCHAR)) {
      c.type = f.type == MYSQL_TYPE_STRING ? ftBytes : ftVarBytes;
      c.enc = CellEnc::Bytes;
      c.size = int(f.length);
      break;
    }
    const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(f.charsetnr);
    const unsigned mb = cs && cs->char_maxlen ? cs->char_maxlen : 1;
    // The length is in bytes at the character set's widest character: VARCHAR(50) in utf8mb4
    // reports 200, and 200 / 4 = 50 characters. An unknown character set counts one byte per
    // character.
    c.size = int(f.length / mb);
    c.type = f.type == MYSQL_TYPE_STRING ? ftFixedChar : ftString;
    break;
  }
  }
}

// Converts a fetched date or time to a day count. For a time alone the date parts keep their
// defaults and the sign is applied to the finished value.
double FromMysqlTime(const MYSQL_TIME& t, TFieldType type)
{
  DateParts p;
  if (type != ftTime) {
    p.year = int(t.year);
    p.month = int(t.month);
    p.day = int(t.day);
  }
  p.hour = int(t.hour);
  p.minute = int(t.minute);
  p.second = int(t.second);
  // Microseconds rounded to the nearest millisecond: 123456 gives 123, 123500 gives 124.
  p.msec = int((t.second_part + 500) / 1000);
  if (type == ftTime) {
    // A time alone: the fraction of day 0 (hours beyond 24 carry into days).
    const double v = MakeDayCount(p);
    return t.neg ? -v : v;
  }
  return MakeDayCount(p);
}

// Reverse of FromMysqlTime for parameters. Parts that the kind does not have stay zero from the
// memset, and milliseconds are scaled back to microseconds.
void ToMysqlTime(double dt, WireKind k, MYSQL_TIME& t)
{
  std::memset(&t, 0, sizeof t);
  const DateParts p = SplitDayCount(dt);
  if (k != WireKind::Time) {
    t.year = unsigned(p.year);
    t.month = unsigned(p.month);
    t.day = unsigned(p.day);
  }
  if (k != WireKind::Date) {
    t.hour = unsigned(p.hour);
    t.minute = unsigned(p.minute);
    t.second = unsigned(p.second);
    t.second_part = (unsigned long)p.msec * 1000;
  }
  t.time_type = k == WireKind::Date   ? MYSQL_TIMESTAMP_DATE
                : k == WireKind::Time ? MYSQL_TIMESTAMP_TIME
                                      : MYSQL_TIMESTAMP_DATETIME;
}

// One server-side prepared statement, kept with its text so that running the same text again skips
// the prepare. It also owns the buffers that parameters and results are bound to.
class MyStatement final : public Statement {
public:
  explicit MyStatement(std::shared_ptr<MySession> s) : s_(std::move(s)) {}
  ~MyStatement() override { Close(); }

  // Tells whether Prepare was called, not whether a handle exists: Execute also leaves a handle
  // behind but does not set this.
  bool Prepared() const override { return prepared_; }
  void Unprepare() override
  {
    Close();
    prepared_ = false;
  }

  void Prepare(const sql::Parsed& p, const std::vector<BindArg>&) override
  {
    Ensure(p);
    prepared_ = true;
  }

  // Without arguments, a text marked as multi-statement goes over the plain protocol, as a
  // prepared statement holds a single command. Otherwise the arguments are bound first, because
  // both routes below hand binds_ to the library.
  ExecResult Execute(const sql::Parsed& p, const std::vector<BindArg>& args) override
  {
    MySession& s = *s_;
    if (args.empty() && p.multiStatement) return ExecText(p.text);
    const size_t n = p.occurrences.size();
    BindParams(p, args);
    if (!(stmt_ && text_ == p.text) && s.mariadb) {
      // MariaDB prepares and runs a new text in one round trip.
      ExecuteDirect(p);
    } else {
      Ensure(p);
      // The library reads one bind per placeholder it found, so a count that differs from binds_
      // must stop here, before the bind call.
      if (mysql_stmt_param_count(stmt_) != n)
        throw EDatabaseError(QStringLiteral("O comando tem %1 parâmetros posicionais, esperados %2")
                                 .arg(mysql_stmt_param_count(stmt_))
                                 .arg(n));
      if (n && mysql_stmt_bind_param(stmt_, binds_.data())) RaiseStmt(s, stmt_);
      if (mysql_stmt_execute(stmt_)) Retry(p);
    }
    return Results();
  }

private:
  // Prepares and executes in one call, leaving the handle ready for Execute to reuse.
  void ExecuteDirect(const sql::Parsed& p)
  {
    MySession& s = *s_;
    Close();
    stmt_ = mysql_stmt_init(s.mysql);
    if (!stmt_) RaiseConn(s);
    unsigned int count = unsigned(p.occurrences.size());
    // The number of parameters is normally learned from the prepare; here it must be given
    // beforehand, or the library could not accept the binds yet.
    mysql_stmt_attr_set(stmt_, STMT_ATTR_PREBIND_PARAMS, &count);
    if (count && mysql_stmt_bind_param(stmt_, binds_.data())) RaiseStmt(s, stmt_);
    if (mariadb_stmt_execute_direct(stmt_, p.text.constData(), size_t(p.text.size()))) {
      const unsigned err = mysql_stmt_errno(stmt_);
      // Copied before Close, which frees the handle that owns these texts.
      const QByteArray msg = mysql_stmt_error(stmt_), state = mysql_stmt_sqlstate(stmt_);
      Close();
      Raise(s, err, msg.constData(), state.constData());
    }
    // Set only after success, so a failed text is not taken for a prepared one.
    text_ = p.text;
  }

  // Called when an execute failed. Any error but changed metadata is raised as it is. The binds
  // filled by BindParams are still valid, so only the handle is renewed, and a second failure is
  // final.
  void Retry(const sql::Parsed& p)
  {
    MySession& s = *s_;
    const size_t n = p.occurrences.size();
    // The columns of the result changed (a table altered since the prepare): only a statement that
    // returns rows gets here, and running it again on a fresh prepare is safe.
    if (mysql_stmt_errno(stmt_) != 2057) RaiseStmt(s, stmt_); // CR_NEW_STMT_METADATA
    Close();
    Ensure(p);
    if (n && mysql_stmt_bind_param(stmt_, binds_.data())) RaiseStmt(s, stmt_);
    if (mysql_stmt_execute(stmt_)) RaiseStmt(s, stmt_);
  }

  // Collects the outcome of an executed statement: counts when it has no columns, rows otherwise.
  // Only the first result is kept.
  ExecResult Results()
  {
    MySession& s = *s_;
    ExecResult r;
    const unsigned fields = mysql_stmt_field_count(stmt_);
    if (fields == 0) {
      r.affected = int64_t(mysql_stmt_affected_rows(stmt_));
      r.insertId = int64_t(mysql_stmt_insert_id(stmt_));
    } else {
      Fetch(fields, r);
    }
    // A CALL can return further results. They must be read off the connection, or the next command
    // would fail as out of sync.
    while (mysql_stmt_more_results(stmt_)) {
      const int rc = mysql_stmt_next_result(stmt_);
      if (rc > 0) RaiseStmt(s, stmt_);
      if (rc < 0) break;
      mysql_stmt_free_result(stmt_);
    }
    return r;
  }

  void Close()
  {
    if (stmt_) mysql_stmt_close(stmt_); // safe after mysql_close: the handle is invalidated then
    stmt_ = nullptr;
    text_.clear();
  }

  // Makes stmt_ a prepared handle for this text, doing nothing when it already is. On failure the
  // handle is closed, so stmt_ and text_ do not disagree.
  void Ensure(const sql::Parsed& p)
  {
    MySession& s = *s_;
    if (stmt_ && text_ == p.text) return;
    Close();
    stmt_ = mysql_stmt_init(s.mysql);
    if (!stmt_) RaiseConn(s);
    if (mysql_stmt_prepare(stmt_, p.text.constData(), p.text.size())) {
      const unsigned err = mysql_stmt_errno(stmt_);
      const QByteArray msg = mysql_stmt_error(stmt_), state = mysql_stmt_sqlstate(stmt_);
      Close();
      Raise(s, err, msg.constData(), state.constData());
    }
    text_ = p.text;
  }

  // Runs a text that may hold several commands. Rows are discarded, and the counts returned are
  // those of the last command, since each pass overwrites them.
  ExecResult ExecText(const QByteArray& text)
  {
    MySession& s = *s_;
    mysql_set_server_option(s.mysql, MYSQL_OPTION_MULTI_STATEMENTS_ON);
    // Switches multi-statement mode off again on every way out, exceptions included, so that it is
    // on only for this call.
    struct Off {
      MYSQL* m;
      ~Off() { mysql_set_server_option(m, MYSQL_OPTION_MULTI_STATEMENTS_OFF); }
    } off{s.mysql};
    ExecResult r;
    if (mysql_real_query(s.mysql, text.constData(), text.size())) RaiseConn(s);
    for (;;) {
      // A null result is normal for a command without rows; it is a failure only if the command
      // has columns.
      if (MYSQL_RES* res = mysql_store_result(s.mysql))
        mysql_free_result(res);
      else if (mysql_field_count(s.mysql) != 0)
        RaiseConn(s);
      r.affected = int64_t(mysql_affected_rows(s.mysql));
      r.insertId = int64_t(mysql_insert_id(s.mysql));
      const int rc = mysql_next_result(s.mysql);
      if (rc > 0) RaiseConn(s);
      if (rc < 0) break;
    }
    return r;
  }

  // Fills binds_, one entry per placeholder, from args, one entry per parameter. A name used twice
  // is converted once: occurrences {0, 1, 0} give three binds, the first and third pointing at the
  // same value. The binds hold raw pointers into the member buffers, which must stay unchanged
  // until the execute is done.
  void BindParams(const sql::Parsed& p, const std::vector<BindArg>& args)
  {
    const size_t n = p.occurrences.size();
    binds_.assign(n, MYSQL_BIND{});
    wire_.resize(args.size());
    times_.resize(args.size());
    tiny_.resize(args.size());
    offsets_.assign(args.size(), -1);
    lengths_.assign(args.size(), 0);
    keep_.clear();
    buf_.clear();
    // First pass: convert and store the values. Text and numbers share buf_, which may move as it
    // grows, so only offsets are noted and pointers wait for the second pass.
    for (size_t i = 0; i < args.size(); ++i) {
      const BindArg& a = args[i];
      WireValue& w = wire_[i];
      w = ToWire(*a.name, a.type, *a.value);
      if (w.null) continue;
      switch (w.kind) {
      case WireKind::Text:
        offsets_[i] = ptrdiff_t(buf_.size());
        AppendUtf8(buf_, a.value->ToString());
        lengths_[i] = (unsigned long)(buf_.size() - size_t(offsets_[i]));
        break;
      case WireKind::Numeric:
        offsets_[i] = ptrdiff_t(buf_.size());
        if (w.numericFromDouble)
          AppendDouble(buf_, w.d);
        else
          AppendCurrency(buf_, w.c);
        lengths_[i] = (unsigned long)(buf_.size() - size_t(offsets_[i]));
        break;
      case WireKind::Date:
      case WireKind::Time:
      case WireKind::DateTime: ToMysqlTime(w.d, w.kind, times_[i]); break;
      case WireKind::Bool: tiny_[i] = char(w.i); break;
      case WireKind::Bytes: keep_.push_back(a.value->ToBytes()); break;
      default: break;
      }
    }
    size_t kept = 0;
    std::vector<size_t> keepIndex(args.size(), 0);
    // Position of each byte value in keep_, which skips the other kinds: for Bytes, Int64, Bytes
    // the indexes are 0, unused and 1.
    for (size_t i = 0; i < args.size(); ++i)
      if (!wire_[i].null && wire_[i].kind == WireKind::Bytes) keepIndex[i] = kept++;
    // Second pass: the buffers have their final size, so their addresses can be taken.
    for (size_t k = 0; k < n; ++k) {
      const size_t i = size_t(p.occurrences[k]);
      MYSQL_BIND& b = binds_[k];
      WireValue& w = wire_[i];
      if (w.null) {
        b.buffer_type = MYSQL_TYPE_NULL;
        continue;
      }
      switch (w.kind) {
      case WireKind::Text:
      case WireKind::Numeric:
        // A decimal travels as text, so it is exact and is bound like a string, with only the type
        // differing.
        b.buffer_type = w.kind == WireKind::Text ? MYSQL_TYPE_STRING : MYSQL_TYPE_NEWDECIMAL;
        b.buffer = buf_.data() + offsets_[i];
        b.buffer_length = lengths_[i];
        b.length = &lengths_[i];
        break;
      case WireKind::Int32:
      case WireKind::Int64:
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &w.i;
        break;
      case WireKind::Bool:
        b.buffer_type = MYSQL_TYPE_TINY;
        b.buffer = &tiny_[i];
        break;
      case WireKind::Double:
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = &w.d;
        break;
      case WireKind::Date:
      case WireKind::Time:
      case WireKind::DateTime:
        b.buffer_type = w.kind == WireKind::Date   ? MYSQL_TYPE_DATE
                        : w.kind == WireKind::Time ? MYSQL_TYPE_TIME
                                                   : MYSQL_TYPE_DATETIME;
        b.buffer = &times_[i];
        break;
      case WireKind::Bytes: {
        QByteArray& bytes = keep_[keepIndex[i]];
        b.buffer_type = MYSQL_TYPE_BLOB;
        b.buffer = bytes.data();
        lengths_[i] = (unsigned long)bytes.size();
        b.buffer_length = lengths_[i];
        b.length = &lengths_[i];
        break;
      }
      }
    }
  }

  // Binds one receiving buffer per column and copies the rows into a store. Rows come from the
  // connection as the loop runs, so it goes on to the end before another command is sent.
  void Fetch(unsigned fields, ExecResult& r)
  {
    MySession& s = *s_;
    MYSQL_RES* meta = mysql_stmt_result_metadata(stmt_);
    if (!meta) RaiseStmt(s, stmt_);
    // Frees the metadata on exceptions too. The field descriptions in f belong to it, so it must
    // last until the columns are set up.
    struct MetaFree {
      MYSQL_RES* m;
      ~MetaFree() { mysql_free_result(m); }
    } freeMeta{meta};
    MYSQL_FIELD* f = mysql_fetch_fields(meta);
    r.columns.resize(fields);
    // Sized before the loop, because the binds keep the addresses of its elements.
    cols_.resize(fields);
    out_.assign(fields, MYSQL_BIND{});
    for (unsigned c = 0; c < fields; ++c) {
      Column& col = r.columns[c];
      DescribeField(f[c], col);
      ColBuf& cb = cols_[c];
      MYSQL_BIND& b = out_[c];
      b.is_null = &cb.isNull;
      b.error = &cb.error;
      b.length = &cb.length;
      switch (col.enc) {
      case CellEnc::Int64:
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &cb.i;
        b.is_unsigned = (f[c].flags & UNSIGNED_FLAG) ? 1 : 0;
        break;
      case CellEnc::Double:
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = &cb.d;
        break;
      case CellEnc::DateTime:
        b.buffer_type = f[c].type;
        b.buffer = &cb.t;
        break;
      default: {
        // The declared length can be huge for a LONGTEXT, so the buffer is kept between 16 and 512
        // bytes: a length of 200 gets 200, 65535 gets 512. Longer cells are read again one by one
        // below.
        const size_t size = std::clamp<size_t>(f[c].length, 16, 512);
        cb.data.resize(size);
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = cb.data.data();
        b.buffer_length = (unsigned long)size;
        break;
      }
      }
    }
    if (mysql_stmt_bind_result(stmt_, out_.data())) RaiseStmt(s, stmt_);
    auto store = std::make_unique<MyStore>(int(fields));
    int rc;
    // Truncation is not an error here: the row is there, and the cells that did not fit are
    // completed in the loop.
    while ((rc = mysql_stmt_fetch(stmt_)) == 0 || rc == MYSQL_DATA_TRUNCATED) {
      for (unsigned c = 0; c < fields; ++c) {
        ColBuf& cb = cols_[c];
        if (cb.isNull) {
          store->Null();
          continue;
        }
        switch (r.columns[c].enc) {
        case CellEnc::Int64: store->Put(&cb.i, sizeof cb.i); break;
        case CellEnc::Double: store->Put(&cb.d, sizeof cb.d); break;
        case CellEnc::DateTime: {
          // A time alone has no date parts by nature, so it is exempt; otherwise every time would
          // read as null.
          if (cb.t.year == 0 && cb.t.month == 0 && cb.t.day == 0 && r.columns[c].type != ftTime) {
            store->Null(); // zero date
            break;
          }
          const double v = FromMysqlTime(cb.t, r.columns[c].type);
          store->Put(&v, sizeof v);
          break;
        }
        default:
          if (cb.length <= out_[c].buffer_length) {
            store->Put(cb.data.data(), cb.length);
          } else {
            // A cell of 2000 bytes in a 512-byte buffer is fetched again from offset 0 straight
            // into the store, without a copy between. No other cell is added meanwhile, so dst
            // stays valid.
            char* dst = store->Reserve(cb.length);
            MYSQL_BIND whole{};
            whole.buffer_type = MYSQL_TYPE_STRING;
            whole.buffer = dst;
            whole.buffer_length = cb.length;
            unsigned long got = 0;
            whole.length = &got;
            if (mysql_stmt_fetch_column(stmt_, &whole, c, 0)) RaiseStmt(s, stmt_);
          }
          break;
        }
      }
      store->EndRow();
    }
    // 1 is a failure in the middle of the rows; the normal end is MYSQL_NO_DATA.
    if (rc == 1) RaiseStmt(s, stmt_);
    mysql_stmt_free_result(stmt_);
    r.affected = store->Rows();
    r.rows = std::move(store);
  }

  std::shared_ptr<MySession> s_;
  MYSQL_STMT* stmt_ = nullptr;
  QByteArray text_;
  bool prepared_ = false;
  // Parameter buffers, reused.
  std::vector<MYSQL_BIND> binds_;
  std::vector<WireValue> wire_;
  std::vector<MYSQL_TIME> times_;
  std::vector<char> tiny_;
  std::vector<ptrdiff_t> offsets_;
  std::vector<unsigned long> lengths_;
  std::vector<QByteArray> keep_;
  std::string buf_;
  // Result buffers, reused.
  std::vector<ColBuf> cols_;
  std::vector<MYSQL_BIND> out_;
};

// Quotes an identifier; a backtick inside the name is doubled so that it does not end the name
// early.
QString QuoteMy(const QString& name)
{
  QString q = name;
  q.replace(u'`', QLatin1String("``"));
  return u'`' + q + u'`';
}

// Makes a string literal: d'água becomes 'd''água'. Backslashes are doubled because MySQL reads
// them as escapes by default.
QString LiteralMy(const QString& text)
{
  QString q = text;
  q.replace(u'\\', QLatin1String("\\\\"));
  q.replace(u'\'', QLatin1String("''"));
  return u'\'' + q + u'\'';
}

// Owns the connection, creates the statements that run on it and caches table metadata. Open must
// succeed before anything that talks to the server.
class MyDriver final : public Driver {
public:
  MyDriver() : s_(std::make_shared<MySession>())
  {
    // Library initialisation is not thread-safe, so the first driver does it once for the process.
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
  }
  ~MyDriver() override
  {
    if (s_->mysql) mysql_close(s_->mysql);
    // Statements may still hold the session, so the closed handle is cleared and the link marked
    // lost for them.
    s_->mysql = nullptr;
    s_->lost = true;
  }

  // The session is filled in only after the connect succeeded; on failure the new handle is closed
  // and the session stays as it was.
  void Open(const Target& t) override
  {
    MYSQL* m = mysql_init(nullptr);
    if (!m) throw EDatabaseError(QStringLiteral("sem memória"), {}, 0, EDatabaseError::Kind::ConnectFailed);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The connect (the handshake included) ends within its own limit and no later than a call may wait.
    unsigned timeout = unsigned(t.connectTimeout > 0 ? t.connectTimeout : 15);
    // With a connect limit of 30 s and a command limit of 10 s the connect gets 10 s; with neither
    // set it gets 15 s.
    if (t.commandTimeout > 0) timeout = std::min(timeout, unsigned(t.commandTimeout));
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    if (t.commandTimeout > 0) {
      const unsigned wait = unsigned(t.commandTimeout);
      mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &wait);
      mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &wait);
    }
    const my_bool no = 0;
    mysql_options(m, MYSQL_OPT_RECONNECT, &no); // reconnects are ours: a silent one would lose a transaction
    const unsigned noLocal = 0;
    mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &noLocal);
    const QByteArray host = t.host.toUtf8(), user = t.user.toUtf8(), pass = t.password.toUtf8(),
                     db = t.database.toUtf8();
    if (!mysql_real_connect(m, host.isEmpty() ? nullptr : host.constData(), user.constData(),
                            pass.constData(), db.isEmpty() ? nullptr : db.constData(),
                            unsigned(t.port > 0 ? t.port : 0), nullptr,
                            CLIENT_FOUND_ROWS | CLIENT_MULTI_RESULTS)) {
      const QString msg = QString::fromUtf8(mysql_error(m));
      const int err = int(mysql_errno(m));
      mysql_close(m);
      const QString motivo = LinkReason(unsigned(err), msg, int(timeout) * 1000);
      throw EDatabaseError(ConnectFailedMessage(t.host, t.port, motivo.isEmpty() ? msg : motivo), {}, err,
                           EDatabaseError::Kind::ConnectFailed, motivo.isEmpty() ? QString() : msg);
    }
    s_->mysql = m;
    s_->timeoutMs = t.commandTimeout > 0 ? t.commandTimeout * 1000 : -1;
    // Decides two things: whether Execute may prepare and run in one call, and how Table reads
    // column defaults.
    s_->mariadb = QByteArray(mysql_get_server_info(m)).contains("MariaDB");
  }

  bool Lost() const override { return s_->lost || !s_->mysql; }

  std::unique_ptr<Statement> NewStatement() override { return std::make_unique<MyStatement>(s_); }

  // With no arguments and the multi-statement mark, Execute takes the plain-text route, so the SQL
  // may hold several commands; the count is that of the last one.
  int64_t ExecSimple(const QString& sql) override
  {
    sql::Parsed p;
    p.text = sql.toUtf8();
    p.multiStatement = true;
    MyStatement st(s_);
    return st.Execute(p, {}).affected;
  }

  bool Begin() override
  {
    Simple("START TRANSACTION");
    return true;
  }
  // The SQL is run at once, in a round trip of its own.
  bool ExecWithNext(const QString& sql) override
  {
    ExecSimple(sql);
    return true;
  }
  void Commit() override { Simple("COMMIT"); }
  void Rollback() override { Simple("ROLLBACK"); }

  QString QuoteIdent(const QString& name) const override { return QuoteMy(name); }
  QString Placeholder(int) const override { return QStringLiteral("?"); }
  QString InsertDefaultRow() const override { return QStringLiteral(" () VALUES ()"); }
  bool Returning() const override { return false; }

  // Batches of rows in one multi-row statement, each batch size prepared once and run again.
  int64_t InsertRows(const QString& table, const QStringList& columns, const std::vector<TFieldType>& types,
                     const std::vector<bv::Value>& values, const QString& suffix) override
  {
    const size_t cols = types.size();
    if (cols == 0 || values.size() < cols) return 0;
    // Values lie row after row; a remainder too short for a whole row is left out.
    const size_t rows = values.size() / cols;
    // A prepared statement takes at most 65535 placeholders: 20 columns allow the full 100 rows,
    // 1000 columns only 65.
    const size_t batch = std::max<size_t>(1, std::min<size_t>(kInsertBatchRows, 65535 / cols));
    std::vector<BindArg> args;
    int64_t inserted = 0;
    sql::Parsed p;
    size_t prepared = 0;
    // Two statements, so the shorter last batch does not replace the prepared full one. With 250
    // rows, full runs twice on one prepare and rest once with 50 rows.
    MyStatement full(s_), rest(s_);
    for (size_t r0 = 0; r0 < rows; r0 += batch) {
      const size_t k = std::min(batch, rows - r0);
      // The text depends only on the number of rows, so it is rebuilt just when that changes, at
      // the last batch at the latest.
      if (k != prepared) {
        QString text = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                       columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
        QString row = QStringLiteral("(?");
        for (size_t j = 1; j < cols; ++j)
          row += QStringLiteral(",?");
        row += u')';
        for (size_t i = 0; i < k; ++i)
          text += i ? u',' + row : row;
        if (!suffix.isEmpty()) text += u' ' + suffix;
        p.text = text.toUtf8();
        p.occurrences.resize(k * cols);
        for (size_t i = 0; i < p.occurrences.size(); ++i)
          p.occurrences[i] = int(i);
        prepared = k;
      }
      args.resize(k * cols);
      // The arguments point into values, types' order and columns without copying, so those must
      // live until Execute returns.
      for (size_t i = 0; i < k; ++i)
        for (size_t j = 0; j < cols; ++j)
          args[i * cols + j] = {types[j], &values[(r0 + i) * cols + j], &columns[qsizetype(j)]};
      // A failing batch throws, and the batches before it have already run; undoing them takes a
      // transaction opened by the caller.
      inserted += (k == batch ? full : rest).Execute(p, args).affected;
    }
    return inserted;
  }

  // Describes the table a result column comes from, cached until a refresh is asked for. Returns
  // null for a column without a table, such as an expression, and for a table with no listed
  // columns; that second answer is not cached, so the next call asks again.
  std::shared_ptr<const TableMeta> Table(const Column& c, bool refresh) override
  {
    if (c.table.isEmpty()) return nullptr;
    const QString key = c.schema + u'.' + c.table;
    if (!refresh) {
      auto it = tables_.find(key);
      if (it != tables_.end()) return it->second;
    }
    sql::Parsed p;
    p.text = "select column_name, column_default, extra, column_key from information_schema.columns "
             "where table_schema = ? and table_name = ? order by ordinal_position";
    p.names = {QStringLiteral("s"), QStringLiteral("t")};
    p.occurrences = {0, 1};
    const bv::Value schema(c.schema), table(c.table);
    std::vector<BindArg> args{{ftString, &schema, &p.names[0]}, {ftString, &table, &p.names[1]}};
    MyStatement st(s_);
    ExecResult r = st.Execute(p, args);
    auto text = [&](int row, int col) {
      CellView v = r.rows->Cell(row, col);
      return v.p ? QString::fromUtf8(v.p, v.len) : QString();
    };
    // Tells a column without a default from one whose default is the empty text, which text()
    // would return alike.
    auto isNull = [&](int row, int col) { return r.rows->Cell(row, col).p == nullptr; };
    auto meta = std::make_shared<TableMeta>();
    meta->quotedName = QuoteMy(c.schema) + u'.' + QuoteMy(c.table);
    meta->displayName = c.table;
    const int rows = r.rows ? r.rows->Rows() : 0;
    for (int row = 0; row < rows; ++row) {
      TableColumn col;
      col.name = text(row, 0);
      col.quoted = QuoteMy(col.name);
      const QString extra = text(row, 2).toLower();
      col.autoInc = extra.contains(QLatin1String("auto_increment"));
      // MySQL marks an expression default as DEFAULT_GENERATED, which also contains "generated";
      // without the second test such an ordinary column would count as computed, like a VIRTUAL
      // GENERATED one.
      col.generated =
          extra.contains(QLatin1String("generated")) && !extra.contains(QLatin1String("default_generated"));
      col.key = text(row, 3) == QLatin1String("PRI");
      if (!isNull(row, 1)) {
        const QString def = text(row, 1);
        // MariaDB writes defaults as SQL; MySQL writes literals bare and flags expressions.
        if (s_->mariadb || extra.contains(QLatin1String("default_generated")))
          col.defaultExpr = def;
        else
          col.defaultExpr = LiteralMy(def);
      }
      meta->columns.push_back(std::move(col));
    }
    if (rows == 0) return nullptr;
    tables_[key] = meta;
    return meta;
  }

private:
  // For fixed commands that return no rows, sent as plain text without a prepare.
  void Simple(const char* sql)
  {
    if (mysql_real_query(s_->mysql, sql, strlen(sql))) RaiseConn(*s_);
  }

  std::shared_ptr<MySession> s_;
  // Keyed by schema and table name. Entries are shared and constant, so a refresh puts a new one
  // in place while holders of the old one keep it.
  std::map<QString, std::shared_ptr<const TableMeta>> tables_;
};

} // namespace

std::unique_ptr<Driver> NewMyDriver()
{
  return std::make_unique<MyDriver>();
}

} // namespace bv::db::detail
