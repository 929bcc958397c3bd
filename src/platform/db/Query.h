#pragma once
#include "platform/db/Connection.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/SqlLines.h"
#include "platform/db/SqlText.h"

#include <functional>
#include <memory>
#include <vector>

namespace bv::db {

namespace detail {
class Driver;
class Statement;
class RowStore;
struct BindArg;
struct Column;
struct ExecResult;
struct RowData;
struct TableColumn;
struct TableMeta;
} // namespace detail

// A statement with named parameters and, when it returns rows, a dataset: every row fetched at once and
// kept compact, a current row, typed fields, local order and filter, and edit/insert/delete of rows of
// one table (the table of the first column that comes from a table; columns of other tables are read
// only). The UPDATE, INSERT and DELETE are generated with bound parameters and keyed on the table's
// primary key; an insert leaves out the columns not assigned, so the server's defaults apply, and reads
// the stored row back (RETURNING on PostgreSQL, by key or LAST_INSERT_ID on MySQL). With cached updates
// the changes wait for ApplyUpdates, which writes several in one transaction (the caller's when there is
// one) and keeps them pending when any fails.
//
// A query is used by one thread at a time, the thread that uses its connection.
class Query {
public:
  explicit Query(Connection* connection = nullptr);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Connection* GetConnection() const { return conn_; }
  void SetConnection(Connection* c);

  SqlLines& SQL() { return sql_; }
  const SqlLines& SQL() const { return sql_; }
  void SetSQL(const QString& text) { sql_.SetText(text); }
  QString SQLText() const { return sql_.Text(); }
  // Text facilities: add a condition to the WHERE clause ("(old) AND (cond)"), remove the WHERE clause,
  // replace the ORDER BY list.
  void AddWhere(const QString& condition);
  void DeleteWhere();
  void SetOrderBy(const QString& order);

  Params& GetParams();
  int ParamCount() { return GetParams().Count(); }
  Param& ParamByName(QAnyStringView name) { return GetParams().ByName(name); }
  Param* FindParam(QAnyStringView name) { return GetParams().Find(name); }

  // Options.
  bool CachedUpdates() const { return cachedUpdates_; }
  void SetCachedUpdates(bool v);
  // On Insert/Append, fill the new row with the column defaults of the table, evaluated by the server.
  bool DefaultValues() const { return defaultValues_; }
  void SetDefaultValues(bool v) { defaultValues_ = v; }
  // Prepare on first execution and keep the prepared statement while the text stays.
  bool AutoPrepare() const { return autoPrepare_; }
  void SetAutoPrepare(bool v) { autoPrepare_ = v; }
  // Rows are always fetched at once; kept for the settings that name it.
  bool FetchAll() const { return true; }
  void SetFetchAll(bool) {}
  // The table that Post writes, by name; empty: the table of the first column that comes from one.
  void SetUpdatingTable(const QString& name);

  // Running.
  void Prepare();
  void Unprepare();
  bool Prepared() const;
  void Open(); // nothing when already open
  void Close();
  bool Active() const { return state_ != dsInactive; }
  void SetActive(bool v) { v ? Open() : Close(); }
  // Runs the statement; returns the rows affected. A statement that returns rows leaves them open.
  int64_t ExecSQL();
  int64_t RowsAffected() const { return rowsAffected_; }
  // MySQL: the AUTO_INCREMENT value of the last insert; PostgreSQL: the integer key of the last row
  // inserted through Post or ApplyUpdates. 0 when there is none.
  int64_t LastInsertId() const { return lastInsertId_; }
  // Runs the statement again and keeps the current row number.
  void Refresh();

  // Rows.
  int RecordCount() const { return int(visible_.size()); }
  bool IsEmpty() const { return visible_.empty() && state_ != dsInsert; }
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  void First();
  void Last();
  void Next();
  void Prior();
  int RecNo() const { return cur_ + 1; } // 1-based; 0 when there is no row
  void SetRecNo(int n);
  // Moves to the first row whose fields (names separated by ";") equal the values; false when none does.
  bool Locate(const QString& fieldNames, const bv::Value& value, TLocateOptions options = 0);
  bool Locate(const QString& fieldNames, const std::vector<bv::Value>& values, TLocateOptions options = 0);
  // Local filter: with Filtered on, only rows for which the predicate (reading the query's fields) holds.
  void SetFilter(std::function<bool(Query&)> predicate);
  void SetFiltered(bool v);
  bool Filtered() const { return filtered_; }
  // Local order: field names separated by ";", each optionally followed by " DESC".
  void SetIndexFieldNames(const QString& names);
  QString IndexFieldNames() const { return indexNames_; }

  // Fields.
  int FieldCount() const { return int(fields_.size()); }
  Field& Fields(int i) { return *fields_.at(size_t(i)); }
  Field& FieldByName(QAnyStringView name); // raises "Campo '<name>' não encontrado"
  Field* FindField(QAnyStringView name);
  QStringList FieldNames() const;

  // Editing.
  TDataSetState State() const { return state_; }
  void Edit();
  void Insert(); // a new row before the current one
  void Append(); // a new row at the end
  void Post();
  void Cancel();
  void Delete();
  bool Modified() const { return modified_; }
  bool UpdatesPending() const;
  void ApplyUpdates();
  // ApplyUpdates; when it fails nothing stays pending: the changes are cancelled, the query closed and the
  // failure raised again.
  void ApplyUpdatesOrDiscard();
  // Keeps the cached changes as they are and forgets them (after ApplyUpdates there is nothing left).
  void CommitUpdates();
  void CancelUpdates();
  // Rows the server already holds, as a statement that wrote them returned them: each column takes the
  // source's current-row column named `prefix` + its name (letter case aside). AddStoredRow adds a row
  // (columns the source lacks are null) and makes it current; UpdateStoredRow sets the current row
  // (columns the source lacks keep their values). Nothing is left to write and no statement is run.
  void AddStoredRow(Query& source, QStringView prefix = {});
  void UpdateStoredRow(Query& source, QStringView prefix = {});

  // Called after a new row has been set up (defaults filled) by Insert or Append.
  std::function<void(Query&)> OnNewRecord;

  // Listeners (data-aware controls). DisableControls holds back the notices; EnableControls sends one
  // DataSetChange when something happened meanwhile.
  int AddListener(std::function<void(TDataEvent)> fn);
  void RemoveListener(int id);
  void DisableControls() { ++disabled_; }
  void EnableControls();
  bool ControlsDisabled() const { return disabled_ > 0; }

  // --- for Field and Connection ---
  // A cell of the current row (Field.h).
  using CellRef = db::CellRef;
  CellRef Cell(int col) const;
  // The current row's place in the server's result when every cell of it is the server's (browsing, no
  // value set locally), else -1: a reader of many columns then takes them with StoredCell, as Cell gives.
  int StoredRow() const;
  CellRef StoredCell(int row, int col) const;
  const detail::Column& ColumnInfo(int col) const;
  bool FieldReadOnly(int col) const;
  void SetFieldValue(int col, const bv::Value& v);
  void ConnectionGone();

private:
  friend class Pipeline;
  struct RowSlot;
  enum UpdateStatus : uint8_t { usUnmodified, usModified, usInserted, usDeleted };

  void SqlChanged();
  const sql::Parsed& Parsed();
  Connection& Conn();
  detail::Statement& Stmt(detail::Driver& d);
  void BuildArgs();
  void Execute(bool forOpen);
  void TraceExecute(const QString& text);
  void TakeResult(detail::ExecResult& r);
  void ResetRows();
  void CheckActive() const;
  void CheckBrowseMode();
  void RebuildVisible(int keepSlot);
  int CurrentSlot() const;
  void Notify(TDataEvent e);
  void MoveTo(int index);
  void StartInsert(bool append);
  std::unique_ptr<detail::RowData> StoredRowFrom(Query& source, QStringView prefix, bool nullWhenMissing);

  // Writing rows.
  const detail::TableMeta& Meta();
  int UpdatingColumn();
  bool FromUpdatingTable(int col);
  bv::Value OriginalValue(const RowSlot& s, int col) const;
  void FillDefaults();
  struct WriteResult;
  WriteResult WriteInsert(const detail::RowData& values);
  WriteResult WriteUpdate(const RowSlot& s, const detail::RowData& changes);
  void WriteDelete(const RowSlot& s);
  detail::ExecResult RunGenerated(const QString& sql, const std::vector<bv::Value>& values,
                                  const std::vector<TFieldType>& types);
  const detail::TableColumn* TableCol(int col);
  // Columns of the dataset that come from the updating table, as "RETURNING" / select list.
  QString ReturningList(std::vector<int>& cols);
  void MergeReturned(detail::RowData& into, const detail::ExecResult& r, const std::vector<int>& cols);
  QString KeyCondition(const std::function<bv::Value(int col)>& valueOf, std::vector<bv::Value>& values,
                       std::vector<TFieldType>& types);

  Connection* conn_ = nullptr;
  SqlLines sql_;
  bool parsedValid_ = false;
  sql::Dialect parsedDialect_ = sql::Dialect::PostgreSQL;
  QString parsedSource_;
  std::unique_ptr<sql::Parsed> parsed_;
  Params params_;
  std::vector<detail::BindArg> args_;

  std::unique_ptr<detail::Statement> stmt_;
  uint64_t stmtSerial_ = 0;
  bool wantPrepared_ = false;

  bool cachedUpdates_ = false;
  bool defaultValues_ = false;
  bool autoPrepare_ = false;
  QString updatingTable_;

  TDataSetState state_ = dsInactive;
  std::vector<detail::Column> columns_;
  std::vector<std::unique_ptr<Field>> fields_;
  std::unique_ptr<detail::RowStore> store_;
  std::vector<RowSlot> slots_;
  std::vector<int> visible_; // slot indices in display order
  int cur_ = -1;             // index into visible_
  bool bof_ = true;
  bool eof_ = true;
  mutable int evalSlot_ = -1; // while filtering, sorting, locating: the slot that fields read
  std::unique_ptr<detail::RowData> editBuf_;
  int insertBefore_ = -1; // slot index for a new row, -1 at the end
  bool modified_ = false;
  int64_t rowsAffected_ = 0;
  int64_t lastInsertId_ = 0;

  std::function<bool(Query&)> filter_;
  bool filtered_ = false;
  QString indexNames_;

  std::shared_ptr<const detail::TableMeta> meta_;
  int updatingCol_ = -2;                 // -2 unknown, -1 none
  std::vector<bv::Value> constDefaults_; // per field, constant defaults already evaluated

  std::vector<std::pair<int, std::function<void(TDataEvent)>>> listeners_;
  int nextListener_ = 0;
  int disabled_ = 0;
  bool pendingNotice_ = false;
};

// Statements that wait for no answer of one another, run together: in one round trip where the server
// allows it (PostgreSQL: one pipeline, atomic also outside a transaction), one after the other otherwise.
// Each query is opened (a select) or executed as Open and ExecSQL do, in the order given, all on one
// connection; the first failure is raised and the statements after it do not run.
//
//   db::Pipeline().Exec(grava).Open(venda).Open(itens).Run();
class Pipeline {
public:
  Pipeline& Open(Query& q);
  Pipeline& Exec(Query& q);
  // The connection's open transaction is committed after the statements, in their round trip where they
  // go together (a failure before it leaves the transaction open, for the caller to roll back); nothing
  // when no transaction is open.
  Pipeline& Commit();
  void Run();
  // Run, with `meanwhile` (the statements of another connection) run once this pipeline is sent and
  // before its answers are read, so that both servers work at once (MariaDB: once the statements ran). A
  // raise of `meanwhile` goes on once this pipeline's answers are taken; a failure of this pipeline wins
  // (`meanwhile` has not run when it came first).
  void Run(const std::function<void()>& meanwhile);

private:
  struct Item {
    Query* q;
    bool open;
  };
  std::vector<Item> items_;
  bool commit_ = false;
};

} // namespace bv::db
