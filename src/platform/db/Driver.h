#pragma once
// Inside of the database layer: what a server driver offers to Connection and Query.
#include "platform/db/DbTypes.h"
#include "platform/db/SqlText.h"
#include "platform/rtl/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bv::db {
class Param;
}

namespace bv::db::detail {

// How the bytes of a cell are to be read.
enum class CellEnc : uint8_t {
  Text,     // server text (PostgreSQL, MySQL strings and decimals)
  PgBytea,  // PostgreSQL bytea text ("\x" hex or escape form)
  Bytes,    // raw bytes
  Int64,    // 8 bytes, native order
  Double,   // 8 bytes, native double
  DateTime, // 8 bytes, native double day count (TDateTime)
  Bits,     // MySQL BIT: big-endian bytes
};

struct Column {
  QString name; // as the server returns it
  TFieldType type = ftUnknown;
  CellEnc enc = CellEnc::Text;
  int size = 0; // characters of a sized text column
  int precision = 0;
  int scale = 0;
  // Source of the column, when it is a plain table column.
  uint32_t tableOid = 0; // PostgreSQL
  int attnum = 0;        // PostgreSQL
  QString schema;        // MySQL database
  QString table;         // MySQL table
  QString origName;      // MySQL column name in its table
  bool HasSource() const { return tableOid != 0 || !table.isEmpty(); }
  bool SameSource(const Column& o) const
  {
    return tableOid == o.tableOid && table == o.table && schema == o.schema;
  }
};

struct CellView {
  const char* p = nullptr; // nullptr: SQL null
  int len = 0;
};

// The rows of one result, kept compact; cells are read on demand.
class RowStore {
public:
  virtual ~RowStore() = default;
  virtual int Rows() const = 0;
  virtual CellView Cell(int row, int col) const = 0;
};

struct BindArg {
  TFieldType type = ftUnknown;
  const bv::Value* value = nullptr;
  const QString* name = nullptr;
};

struct ExecResult {
  std::vector<Column> columns;
  std::unique_ptr<RowStore> rows; // null: the statement returns no rows
  int64_t affected = 0;
  int64_t insertId = 0;
};

// A column of a table as the catalogue describes it.
struct TableColumn {
  QString name;
  QString quoted;
  QString defaultExpr; // SQL text; empty: no default
  bool key = false;
  bool autoInc = false;   // serial, identity or AUTO_INCREMENT
  bool generated = false; // computed by the server, never written
  int attnum = 0;
};

struct TableMeta {
  QString quotedName; // schema-qualified, quoted
  QString displayName;
  std::vector<TableColumn> columns;
  const TableColumn* ByAttnum(int attnum) const;
  const TableColumn* ByName(const QString& name) const;
  bool HasKey() const;
};

class Statement {
public:
  virtual ~Statement() = default;
  // Prepares for repeated execution with arguments of these kinds.
  virtual void Prepare(const sql::Parsed& p, const std::vector<BindArg>& args) = 0;
  virtual bool Prepared() const = 0;
  virtual void Unprepare() = 0;
  // Runs the statement: prepared when Prepare was called (prepared again when the session or the
  // argument kinds changed), otherwise in one round trip.
  virtual ExecResult Execute(const sql::Parsed& p, const std::vector<BindArg>& args) = 0;
  // True when the preparation goes in the round trip of the run (PrepareAndExecute, or a pipeline's) as
  // things stand on the session now.
  virtual bool PreparesWithRun(const sql::Parsed&, const std::vector<BindArg>&) const { return false; }
  // Prepare, then Execute: where the driver can, both in one round trip.
  virtual ExecResult PrepareAndExecute(const sql::Parsed& p, const std::vector<BindArg>& args)
  {
    Prepare(p, args);
    return Execute(p, args);
  }
};

// One statement of a pipeline: its driver statement, text and arguments; `prepare`: prepared first (where
// the driver can, inside the pipeline's round trip).
struct PipelineItem {
  Statement* statement = nullptr;
  const sql::Parsed* parsed = nullptr;
  const std::vector<BindArg>* args = nullptr;
  bool prepare = false;
};

class Driver {
public:
  struct Target {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;
    QString applicationName;
    int connectTimeout = 15;
    // Seconds a call waits for the server before the connection counts as lost; 0: no limit.
    int commandTimeout = 0;
    QString sslMode;
  };

  virtual ~Driver() = default;
  virtual void Open(const Target& t) = 0; // raises EDatabaseError (ConnectFailed)
  virtual bool Lost() const = 0;
  virtual std::unique_ptr<Statement> NewStatement() = 0;
  // Runs text with no parameters in the simple protocol (transaction control, scripts).
  virtual int64_t ExecSimple(const QString& sql) = 0;
  // Catalogue of the table that a result column comes from; null when unknown.
  virtual std::shared_ptr<const TableMeta> Table(const Column& c, bool refresh) = 0;
  virtual QString QuoteIdent(const QString& name) const = 0;
  // How generated statements are written: the placeholder of the parameter at index (from 0), the tail of
  // an insert that gives no column, and whether INSERT and UPDATE return the stored row (RETURNING).
  virtual QString Placeholder(int index) const = 0;
  virtual QString InsertDefaultRow() const = 0;
  virtual bool Returning() const = 0;
  // Inserts rows: `table` and `columns` as SQL names, values row after row
  // (types.size() per row), every value bound and reported by its column when it is refused; `suffix`
  // (SQL without parameters) follows each statement. Returns the rows inserted.
  virtual int64_t InsertRows(const QString& table, const QStringList& columns,
                             const std::vector<TFieldType>& types, const std::vector<bv::Value>& values,
                             const QString& suffix) = 0;
  // Begins a transaction; false when the command waits to go with the next statement (one round trip
  // for both) instead of being sent now.
  virtual bool Begin() = 0;
  // Runs a command without parameters; false when it waits to go in front of the next statement.
  virtual bool ExecWithNext(const QString& sql) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // Runs the statements in their order, each on its own statement object, and returns their results in
  // that order; the first failure is raised and the statements after it are not run. PostgreSQL sends
  // them in one pipeline (one round trip, the pending commands in front, atomic also outside a
  // transaction); this default runs them one after the other. `meanwhile` (may be empty, must not raise)
  // runs once: on PostgreSQL after the statements are sent and before their answers are read, here after
  // they ran.
  virtual std::vector<ExecResult> ExecutePipeline(const std::vector<PipelineItem>& items,
                                                  const std::function<void()>& meanwhile);
};

std::unique_ptr<Driver> NewPgDriver();
std::unique_ptr<Driver> NewMyDriver();

// Message prefix of a lost connection.
QString LostMessage(const QString& driverMessage);
// The reason of a wait that ran out: "o servidor não respondeu em <n> s".
QString NoAnswerMessage(int timeoutMs);
// The message of a connect that failed: "Não foi possível conectar ao banco de dados <host>:<port>: " +
// reason.
QString ConnectFailedMessage(const QString& host, int port, const QString& reason);

} // namespace bv::db::detail
