/*
 * Runs SQL against a connection and keeps the returned rows in memory as a navigable, editable
 * dataset. An execution parses the text, collects the parameters, obtains a driver statement and,
 * when rows come back, passes them to TakeResult, which makes a slot per stored row.
 * RebuildVisible then filters and sorts the slots into visible_; cur_ is a position in visible_,
 * not a slot or row number. Field reads end in Cell, which layers unsaved edits over the stored
 * row, and evalSlot_ redirects those reads to another slot while filtering, sorting or searching.
 * Pipeline sends several queries of one connection as a batch and hands each its own result.
 */
#include "platform/db/Query.h"

#include "platform/db/DbError.h"
#include "platform/db/Driver.h"
#include "platform/db/FieldConv.h"
#include "platform/db/Names.h"
#include "platform/db/QueryRows.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

namespace bv::db {

namespace {

// Cell hands out the address of this value, so it has to outlive the call; hence the static.
const bv::Value& NullValue()
{
  static const bv::Value v = bv::Value::Null();
  return v;
}

// Three-way order used by the sort in RebuildVisible. Empty values come before all others and
// equal each other; otherwise the type of a picks the comparison and b is converted to it.
int CompareValues(const bv::Value& a, const bv::Value& b)
{
  const bool an = a.IsEmpty(), bn = b.IsEmpty();
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  switch (a.Type()) {
  case ValueType::String: {
    const QString x = a.ToString(), y = b.ToString();
    int c = x.compare(y, Qt::CaseInsensitive);
    // The exact comparison only breaks ties, so "ana" and "Ana" sort next to each other but still
    // in a fixed order.
    return c ? c : x.compare(y);
  }
  case ValueType::Int32:
  case ValueType::Int64:
  case ValueType::Boolean: {
    const int64_t x = a.ToInt64(), y = b.ToInt64();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  case ValueType::Currency: {
    const Currency x = a.ToCurrency(), y = b.ToCurrency();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  case ValueType::Bytes: {
    const QByteArray x = a.ToBytes(), y = b.ToBytes();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  default: {
    const double x = a.ToDouble(), y = b.ToDouble();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  }
}

} // namespace

Query::Query(Connection* connection) : sql_([this] { SqlChanged(); })
{
  SetConnection(connection);
}

// The statement goes while conn_ is still set, and only then does the query unregister. Listeners
// get no notice, since Close is not called.
Query::~Query()
{
  stmt_.reset();
  if (conn_) conn_->Unregister(this);
}

// The statement belongs to the old connection's session and the parse to its dialect, so neither
// survives a change. Setting the same connection again leaves an open dataset open.
void Query::SetConnection(Connection* c)
{
  if (c == conn_) return;
  Close();
  stmt_.reset();
  if (conn_) conn_->Unregister(this);
  conn_ = c;
  if (conn_) conn_->Register(this);
  parsedValid_ = false;
  meta_.reset();
  updatingCol_ = -2;
}

// Drops the connection without calling Unregister on it. The state and the rows in store_ are left
// alone, so an open dataset keeps its contents.
void Query::ConnectionGone()
{
  stmt_.reset();
  conn_ = nullptr;
  meta_.reset();
}

Connection& Query::Conn()
{
  if (!conn_) throw EDatabaseError(QStringLiteral("A consulta não tem conexão"));
  return *conn_;
}

// Closes the dataset even when the text turns out to be the same. New text also cancels an earlier
// Prepare, and parsing waits for the next call to Parsed.
void Query::SqlChanged()
{
  Close();
  // The same text again keeps its parameters and its prepared statement.
  if (parsedValid_ && parsed_ && sql_.Text() == parsedSource_) return;
  parsedValid_ = false;
  if (stmt_) stmt_->Unprepare();
  wantPrepared_ = false;
  meta_.reset();
  updatingCol_ = -2;
  constDefaults_.clear();
}

// Parses on demand and again when the dialect differs from the one last used. Without a connection
// PostgreSQL is assumed, so attaching a connection of another dialect later causes a new parse. A
// new parse replaces parsed_, which ends the life of references returned earlier.
const sql::Parsed& Query::Parsed()
{
  const sql::Dialect d = conn_ ? conn_->GetDialect() : sql::Dialect::PostgreSQL;
  if (!parsedValid_ || d != parsedDialect_) {
    parsedSource_ = sql_.Text();
    parsed_ = std::make_unique<sql::Parsed>(sql::Parse(parsedSource_, d));
    parsedDialect_ = d;
    params_.Rebuild(parsed_->names);
    parsedValid_ = true;
  }
  return *parsed_;
}

// Parsing first makes the list match the names in the current text, so parameters can be filled
// before anything is executed.
Params& Query::GetParams()
{
  Parsed();
  return params_;
}

void Query::AddWhere(const QString& condition)
{
  SetSQL(sql::AddWhere(sql_.Text(), condition, conn_ ? conn_->GetDialect() : sql::Dialect::PostgreSQL));
}

void Query::DeleteWhere()
{
  const QString t = sql::DeleteWhere(sql_.Text(), conn_ ? conn_->GetDialect() : sql::Dialect::PostgreSQL);
  if (t != sql_.Text()) SetSQL(t);
}

void Query::SetOrderBy(const QString& order)
{
  SetSQL(sql::SetOrderBy(sql_.Text(), order, conn_ ? conn_->GetDialect() : sql::Dialect::PostgreSQL));
}

// Turning the mode off with changes still pending throws and leaves it on.
void Query::SetCachedUpdates(bool v)
{
  if (v == cachedUpdates_) return;
  if (!v && UpdatesPending())
    throw EDatabaseError(QStringLiteral("Existem alterações pendentes não gravadas"));
  cachedUpdates_ = v;
}

void Query::SetUpdatingTable(const QString& name)
{
  updatingTable_ = name;
  updatingCol_ = -2;
  meta_.reset();
}

// A different serial means the connection has a new session, in which the old statement has no
// place. Callers fetch the driver through Session() first, so the serial compared here is that of
// the session in hand. The new statement starts unprepared.
detail::Statement& Query::Stmt(detail::Driver& d)
{
  if (!stmt_ || stmtSerial_ != conn_->SessionSerial()) {
    stmt_ = d.NewStatement();
    stmtSerial_ = conn_->SessionSerial();
  }
  return *stmt_;
}

// The arguments point into params_ instead of copying it, so this must run again before each
// execution, and params_ must not change until the statement has run.
void Query::BuildArgs()
{
  args_.resize(size_t(params_.Count()));
  for (int i = 0; i < params_.Count(); ++i) {
    const Param& p = params_[i];
    args_[size_t(i)] = {p.DataType(), &p.Value(), &p.Nome()};
  }
}

// Sends parameter names and types to the monitor, but not their values.
void Query::TraceExecute(const QString& text)
{
  if (!Connection::MonitorActive()) return;
  Connection::Trace(text, tfQExecute);
  if (params_.IsEmpty()) return;
  QStringList ps;
  for (const Param& p : params_) {
    TFieldType t = p.DataType();
    ps << QStringLiteral(":%1 (%2)").arg(p.Nome(), QLatin1String(FieldTypeName(t)));
  }
  Connection::Trace(ps.join(QStringLiteral(", ")), tfParams);
}

// wantPrepared_ is set only after success and outlives the statement: if a new session brings a
// fresh statement, Execute sees the flag and prepares again.
void Query::Prepare()
{
  Connection& c = Conn();
  const sql::Parsed& p = Parsed();
  detail::Driver& d = c.Session();
  detail::Statement& st = Stmt(d);
  BuildArgs();
  if (Connection::MonitorActive()) Connection::Trace(sql_.Text(), tfQPrepare);
  try {
    st.Prepare(p, args_);
  } catch (const std::exception& e) {
    c.NoteFailure(e);
    throw;
  }
  wantPrepared_ = true;
}

void Query::Unprepare()
{
  wantPrepared_ = false;
  if (stmt_) stmt_->Unprepare();
}

bool Query::Prepared() const
{
  return wantPrepared_ || (stmt_ && stmt_->Prepared());
}

// Shared by Open and ExecSQL; forOpen makes a result without rows an error. A missing connection
// or blank text throws before a statement is obtained.
void Query::Execute(bool forOpen)
{
  Connection& c = Conn();
  const sql::Parsed& p = Parsed();
  if (p.text.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("O comando SQL está vazio"));
  detail::Driver& d = c.Session();
  detail::Statement& st = Stmt(d);
  BuildArgs();
  detail::ExecResult r;
  try {
    // Preparation is needed only when asked for and not already done on this statement. Where the
    // statement can prepare and run in one trip, the branch below uses that; otherwise Prepare
    // comes first as a separate step.
    const bool prepara = (wantPrepared_ || autoPrepare_) && !st.Prepared();
    if (prepara && st.PreparesWithRun(p, args_)) {
      // The preparation goes in the round trip of the run: traced as sent with it.
      TraceExecute(sql_.Text());
      if (Connection::MonitorActive()) Connection::Trace(sql_.Text(), tfQPipelined);
      r = st.PrepareAndExecute(p, args_);
    } else {
      if (prepara) {
        if (Connection::MonitorActive()) Connection::Trace(sql_.Text(), tfQPrepare);
        st.Prepare(p, args_);
      }
      TraceExecute(sql_.Text());
      r = st.Execute(p, args_);
    }
  } catch (const std::exception& e) {
    c.NoteFailure(e);
    throw;
  }
  rowsAffected_ = r.affected;
  // Opening a query keeps the insert id left by the last ExecSQL.
  if (!forOpen) lastInsertId_ = r.insertId;
  if (!r.rows) {
    // The statement has already run by now; only the dataset stays closed.
    if (forOpen) throw EDatabaseError(QStringLiteral("O comando SQL não retornou registros"));
    return;
  }
  // Reached from ExecSQL too: a command that returns rows leaves the dataset open.
  TakeResult(r);
}

// Installs a new result. When the columns match the previous ones in name, type and origin, the
// Field objects are kept, so pointers to them stay valid across a reopen; otherwise they are
// rebuilt and everything derived from the columns is dropped.
void Query::TakeResult(detail::ExecResult& r)
{
  bool same = columns_.size() == r.columns.size() && fields_.size() == columns_.size();
  for (size_t i = 0; same && i < columns_.size(); ++i)
    same = columns_[i].name == r.columns[i].name && columns_[i].type == r.columns[i].type &&
           columns_[i].SameSource(r.columns[i]) && columns_[i].attnum == r.columns[i].attnum &&
           columns_[i].origName == r.columns[i].origName;
  columns_ = std::move(r.columns);
  if (!same) {
    fields_.clear();
    fields_.reserve(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i)
      fields_.push_back(std::unique_ptr<Field>(new Field(this, int(i))));
    meta_.reset();
    updatingCol_ = -2;
    constDefaults_.clear();
  }
  store_ = std::move(r.rows);
  const int n = store_->Rows();
  slots_.clear();
  slots_.resize(size_t(n));
  // Each slot starts out pointing at its own stored row: three rows give bases 0, 1 and 2.
  for (int i = 0; i < n; ++i)
    slots_[size_t(i)].base = i;
  // Must come before RebuildVisible: Cell answers null for an inactive dataset, so the filter and
  // the sort keys would see nothing but nulls.
  state_ = dsBrowse;
  editBuf_.reset();
  modified_ = false;
  RebuildVisible(-1);
  cur_ = visible_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = visible_.empty();
  Notify(TDataEvent::StateChange);
  Notify(TDataEvent::DataSetChange);
}

// Only queues a pointer, so the query must still exist when Run is called.
Pipeline& Pipeline::Open(Query& q)
{
  items_.push_back({&q, true});
  return *this;
}

Pipeline& Pipeline::Exec(Query& q)
{
  items_.push_back({&q, false});
  return *this;
}

Pipeline& Pipeline::Commit()
{
  commit_ = true;
  return *this;
}

void Pipeline::Run()
{
  Run({});
}

// Runs the queued items as one batch where possible, with meanwhile handed to the driver to call
// during it. The queue and the commit flag are emptied up front, so a failed Run leaves nothing to
// repeat.
void Pipeline::Run(const std::function<void()>& meanwhile)
{
  std::exception_ptr falhaEnquanto;
  // An exception from the callback is held back, so that the results are still handed out and the
  // commit recorded before it is rethrown at the end.
  const std::function<void()> enquanto = [&] {
    try {
      if (meanwhile) meanwhile();
    } catch (...) {
      falhaEnquanto = std::current_exception();
    }
  };
  std::vector<Item> itens;
  for (const Item& i : items_)
    if (!i.open || !i.q->Active()) itens.push_back(i); // an open query stays as it is, as Open leaves it
  items_.clear();
  const bool commit = std::exchange(commit_, false);
  if (itens.empty()) {
    if (meanwhile) meanwhile();
    return;
  }
  Connection& c = itens.front().q->Conn();
  std::optional<Query> fim;
  // Outside a transaction the commit request is dropped. Inside one, the commit travels as an
  // ordinary last item; fim is declared at function level because the list keeps its address.
  if (commit && c.InTransaction()) {
    fim.emplace(&c);
    fim->SetSQL(QStringLiteral("commit"));
    itens.push_back({&*fim, false});
  }
  // Checks the whole list before anything is sent. Exec items are closed along the way, so a throw
  // here can leave earlier ones closed.
  for (const Item& i : itens) {
    if (&i.q->Conn() != &c) throw EDatabaseError(QStringLiteral("Comandos de conexões diferentes no mesmo lote"));
    if (!i.open) i.q->Close();
    if (i.q->Parsed().text.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("O comando SQL está vazio"));
  }
  // Where the statements cannot go together (MariaDB, a script of several statements), each runs as on its
  // own, its round trip traced as its own.
  bool junto = !c.IsMySQL();
  for (const Item& i : itens)
    if (i.q->params_.IsEmpty() && i.q->Parsed().multiStatement) junto = false;
  // The added commit item is removed and Commit() takes its place. A failing query skips the
  // remaining ones and the commit; meanwhile runs last, and its exceptions go straight to the
  // caller.
  if (!junto) {
    if (fim) itens.pop_back();
    for (const Item& i : itens)
      i.open ? i.q->Open() : void(i.q->ExecSQL());
    if (fim) c.Commit();
    if (meanwhile) meanwhile();
    return;
  }
  detail::Driver& d = c.Session();
  std::vector<detail::PipelineItem> pis;
  pis.reserve(itens.size());
  std::vector<detail::ExecResult> rs;
  try {
    for (const Item& i : itens) {
      Query& q = *i.q;
      detail::Statement& st = q.Stmt(d);
      q.BuildArgs();
      const bool prepara = (q.wantPrepared_ || q.autoPrepare_) && !st.Prepared();
      if (prepara && !st.PreparesWithRun(q.Parsed(), q.args_) && Connection::MonitorActive())
        Connection::Trace(q.sql_.Text(), tfQPrepare);
      // The item points at the query's own statement, parse and arguments, which must stay in
      // place until ExecutePipeline returns.
      pis.push_back({&st, &q.Parsed(), &q.args_, prepara});
    }
    if (Connection::MonitorActive()) {
      // One round trip where the statements go together, with the preparations that go in it; each its own
      // where they do not.
      itens.front().q->TraceExecute(itens.front().q->sql_.Text());
      for (size_t k = 0; k < itens.size(); ++k) {
        if (pis[k].prepare && pis[k].statement->PreparesWithRun(*pis[k].parsed, *pis[k].args))
          Connection::Trace(itens[k].q->sql_.Text(), tfQPipelined);
        if (k > 0) Connection::Trace(itens[k].q->sql_.Text(), tfQPipelined);
      }
    }
    rs = d.ExecutePipeline(pis, meanwhile ? enquanto : std::function<void()>());
  } catch (const std::exception& e) {
    c.NoteFailure(e);
    throw;
  }
  // Results are matched by position: rs[k] belongs to itens[k].
  for (size_t k = 0; k < itens.size(); ++k) {
    Query& q = *itens[k].q;
    detail::ExecResult& r = rs[k];
    q.rowsAffected_ = r.affected;
    if (!itens[k].open) q.lastInsertId_ = r.insertId;
    if (!r.rows) {
      if (itens[k].open) throw EDatabaseError(QStringLiteral("O comando SQL não retornou registros"));
      continue;
    }
    q.TakeResult(r);
  }
  // The commit already ran as the last item, so the connection is only told of it; calling
  // Commit() would send another. This precedes the rethrow so that a failing callback cannot keep
  // it from being recorded.
  if (fim) c.Committed();
  if (falhaEnquanto) std::rethrow_exception(falhaEnquanto);
}

// Does nothing on an open dataset: changed parameters take effect only after a Close or through
// Refresh.
void Query::Open()
{
  if (Active()) return;
  Execute(true);
}

int64_t Query::ExecSQL()
{
  Close();
  Execute(false);
  return rowsAffected_;
}

// Discards the edit buffer and the slots, with any changes they hold, without posting. columns_
// and fields_ stay, which lets TakeResult reuse the fields on the next open.
void Query::Close()
{
  if (!Active()) return;
  state_ = dsInactive;
  editBuf_.reset();
  store_.reset();
  slots_.clear();
  visible_.clear();
  cur_ = -1;
  bof_ = eof_ = true;
  modified_ = false;
  Notify(TDataEvent::StateChange);
  Notify(TDataEvent::DataSetChange);
}

// Posts an edit in progress, runs the query again and returns to the same position, not the same
// record. If the cursor was at index 7 and only 5 rows come back, it lands on index 4.
void Query::Refresh()
{
  CheckActive();
  CheckBrowseMode();
  const int rec = cur_;
  Close();
  Open();
  if (rec >= 0 && !visible_.empty()) {
    cur_ = std::min(rec, int(visible_.size()) - 1);
    bof_ = cur_ == 0;
    eof_ = false;
  }
}

void Query::CheckActive() const
{
  if (state_ == dsInactive)
    throw EDatabaseError(QStringLiteral("Operação não permitida com o conjunto de dados fechado"));
}

// The navigation methods and Locate pass through here first, so leaving a row posts its edit
// instead of losing it.
void Query::CheckBrowseMode()
{
  CheckActive();
  if (state_ == dsEdit || state_ == dsInsert) Post();
}

// Recomputes visible_ from the slots. keepSlot is a slot index, not a position: the cursor follows
// that slot to its new place, or goes to the first row if it is hidden or -1 was given.
void Query::RebuildVisible(int keepSlot)
{
  visible_.clear();
  visible_.reserve(slots_.size());
  // Puts evalSlot_ back to -1 on every way out, including an exception from the filter. Left set,
  // it would pin later reads to one slot.
  struct Reset {
    int& v;
    ~Reset() { v = -1; }
  } reset{evalSlot_};
  for (size_t i = 0; i < slots_.size(); ++i) {
    // Deleted rows are hidden, not removed, so the indexes of the other slots do not shift.
    if (slots_[i].status == usDeleted) continue;
    if (filtered_ && filter_) {
      evalSlot_ = int(i);
      if (!filter_(*this)) continue;
    }
    visible_.push_back(int(i));
  }
  if (!indexNames_.trimmed().isEmpty() && visible_.size() > 1) {
    std::vector<std::pair<int, bool>> keys; // field, descending
    for (const QString& part : indexNames_.split(u';', Qt::SkipEmptyParts)) {
      QStringList w = part.trimmed().split(u' ', Qt::SkipEmptyParts);
      if (w.isEmpty()) continue;
      // "nome DESC; cod" gives nome descending and cod ascending; any second word other than desc
      // means ascending. Unknown names are skipped here.
      const bool desc = w.size() > 1 && w[1].compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
      if (Field* f = FindField(w[0])) keys.push_back({f->Index(), desc});
    }
    // Key values are read once per row, before sorting, so comparisons need no field reads. The
    // outer vector is indexed by slot number, and hidden slots keep an empty entry.
    std::vector<std::vector<bv::Value>> vals(slots_.size());
    for (int s : visible_) {
      evalSlot_ = s;
      for (auto& k : keys)
        vals[size_t(s)].push_back(fields_[size_t(k.first)]->AsValue());
    }
    // Stability keeps rows with equal keys in slot order, which is the order of the result for
    // fetched rows.
    std::stable_sort(visible_.begin(), visible_.end(), [&](int a, int b) {
      for (size_t k = 0; k < keys.size(); ++k) {
        int c = CompareValues(vals[size_t(a)][k], vals[size_t(b)][k]);
        // Descending flips the whole comparison, so empty values then come last.
        if (c) return keys[k].second ? c > 0 : c < 0;
      }
      return false;
    });
  }
  cur_ = -1;
  if (keepSlot >= 0) {
    auto it = std::find(visible_.begin(), visible_.end(), keepSlot);
    if (it != visible_.end()) cur_ = int(it - visible_.begin());
  }
  if (cur_ < 0 && !visible_.empty()) cur_ = 0;
}

// Gives the slot under evaluation if there is one, otherwise the cursor's slot, or -1 when there
// is no current row.
int Query::CurrentSlot() const
{
  if (evalSlot_ >= 0) return evalSlot_;
  if (cur_ < 0 || cur_ >= int(visible_.size())) return -1;
  return visible_[size_t(cur_)];
}

const detail::Column& Query::ColumnInfo(int col) const
{
  return columns_[size_t(col)];
}

// Finds the value a reader should see, newest layer first: edit buffer, pending, data, then the
// stored row. Unassigned in a layer means "not changed here" and falls through, whereas an
// assigned null is a real value and stops the search.
Query::CellRef Query::Cell(int col) const
{
  if (state_ == dsInactive) return {&NullValue()};
  int slot;
  // A slot under evaluation bypasses the edit buffer, which belongs to the cursor's row.
  if (evalSlot_ >= 0) {
    slot = evalSlot_;
  } else {
    // A row being inserted has nothing beneath it, so an unassigned column reads as null.
    if (state_ == dsInsert) {
      const bv::Value& v = editBuf_->v[size_t(col)];
      return {v.IsUnassigned() ? &NullValue() : &v};
    }
    if (state_ == dsEdit && !editBuf_->v[size_t(col)].IsUnassigned()) return {&editBuf_->v[size_t(col)]};
    if (cur_ < 0) return {&NullValue()};
    slot = visible_[size_t(cur_)];
  }
  const RowSlot& s = slots_[size_t(slot)];
  if (s.pending && !s.pending->v[size_t(col)].IsUnassigned()) return {&s.pending->v[size_t(col)]};
  if (s.data && !s.data->v[size_t(col)].IsUnassigned()) return {&s.data->v[size_t(col)]};
  if (s.base >= 0) {
    const detail::CellView v = store_->Cell(s.base, col);
    return {nullptr, v.p, v.len};
  }
  return {&NullValue()};
}

// Gives the store row when the current row has no edits layered over it, for use with StoredCell;
// -1 means the value must be read through Cell.
int Query::StoredRow() const
{
  if (state_ != dsBrowse || evalSlot_ >= 0 || cur_ < 0) return -1;
  const RowSlot& s = slots_[size_t(visible_[size_t(cur_)])];
  return s.pending || s.data ? -1 : s.base;
}

Query::CellRef Query::StoredCell(int row, int col) const
{
  const detail::CellView v = store_->Cell(row, col);
  return {nullptr, v.p, v.len};
}

// While notices are disabled it only remembers that one was due. Listeners are called from a copy
// because one of them may add or remove listeners; one removed during the round can still be
// called in it.
void Query::Notify(TDataEvent e)
{
  if (disabled_ > 0) {
    pendingNotice_ = true;
    return;
  }
  if (listeners_.empty()) return;
  auto copy = listeners_;
  for (auto& l : copy)
    l.second(e);
}

int Query::AddListener(std::function<void(TDataEvent)> fn)
{
  listeners_.push_back({++nextListener_, std::move(fn)});
  return nextListener_;
}

void Query::RemoveListener(int id)
{
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }),
      listeners_.end());
}

// Disabling nests, and only the call that brings the count to zero sends anything. However many
// notices were held back, listeners get a single DataSetChange. Surplus calls are ignored.
void Query::EnableControls()
{
  if (disabled_ > 0 && --disabled_ == 0 && pendingNotice_) {
    pendingNotice_ = false;
    Notify(TDataEvent::DataSetChange);
  }
}

// --- navigation ---

void Query::MoveTo(int index)
{
  // The index is a position in visible_ and is not checked here; callers pass one that exists.
  cur_ = index;
  bof_ = false;
  eof_ = false;
  Notify(TDataEvent::Scroll);
}

void Query::First()
{
  CheckBrowseMode();
  cur_ = visible_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = visible_.empty();
  Notify(TDataEvent::Scroll);
}

void Query::Last()
{
  CheckBrowseMode();
  cur_ = int(visible_.size()) - 1;
  eof_ = true;
  bof_ = visible_.empty();
  Notify(TDataEvent::Scroll);
}

// On the last row the cursor stays put and only eof_ is raised, without a Scroll notice. With 3
// rows and cur_ at 2, Next leaves cur_ at 2 and ends a loop that tests for the end. Prior mirrors
// this with bof_.
void Query::Next()
{
  CheckBrowseMode();
  if (cur_ + 1 < int(visible_.size())) {
    ++cur_;
    bof_ = false;
    eof_ = false;
    Notify(TDataEvent::Scroll);
  } else {
    eof_ = true;
  }
}

void Query::Prior()
{
  CheckBrowseMode();
  if (cur_ > 0) {
    --cur_;
    bof_ = false;
    eof_ = false;
    Notify(TDataEvent::Scroll);
  } else {
    bof_ = true;
  }
}

void Query::SetRecNo(int n)
{
  CheckBrowseMode();
  // Needed before the clamp, whose upper bound would otherwise be below its lower one.
  if (visible_.empty()) return;
  // Record numbers start at 1 and are clamped: with 10 rows, 0 goes to index 0 and 15 to index 9.
  MoveTo(std::clamp(n, 1, int(visible_.size())) - 1);
}

bool Query::Locate(const QString& fieldNames, const bv::Value& value, TLocateOptions options)
{
  return Locate(fieldNames, std::vector<bv::Value>{value}, options);
}

// Scans the visible rows from the first one, not from the cursor, and stops at the first where all
// fields match. Without a match the cursor stays where it is, though an edit in progress has been
// posted by then.
bool Query::Locate(const QString& fieldNames, const std::vector<bv::Value>& values, TLocateOptions options)
{
  CheckBrowseMode();
  std::vector<Field*> fs;
  for (const QString& n : fieldNames.split(u';', Qt::SkipEmptyParts))
    fs.push_back(&FieldByName(n.trimmed()));
  if (fs.size() != values.size())
    throw EDatabaseError(QStringLiteral("Locate: %1 campos e %2 valores").arg(fs.size()).arg(values.size()));
  const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  auto matches = [&](Field& f, const bv::Value& v) -> bool {
    // An empty search value matches only null fields, and a null field matches nothing else.
    if (v.IsEmpty()) return f.IsNull();
    if (f.IsNull()) return false;
    try {
      const TFieldType t = f.DataType();
      // Two integers are compared as 64-bit values, since a double cannot hold all large ones
      // exactly. An integer field searched with a fractional value reaches the float test below,
      // so 5 does not match 5.5.
      if (IsIntegerType(t) && (v.Type() == ValueType::Int32 || v.Type() == ValueType::Int64))
        return f.AsLargeInt() == v.ToInt64();
      if (t == ftBoolean) return f.AsBoolean() == v.ToBool();
      if (t == ftBCD || t == ftCurrency || v.Type() == ValueType::Currency)
        return f.AsCurrency() == v.ToCurrency();
      if (IsIntegerType(t) || IsFloatType(t)) return f.AsFloat() == v.ToDouble();
      // Times are counted in days and a day has 86400000 milliseconds, so values less than half a
      // millisecond apart count as equal.
      if (IsDateTimeType(t)) return std::fabs(f.AsDateTime() - v.ToDateTime()) < 0.5 / 86400000.0;
      if (IsBinaryType(t)) return f.AsBytes() == v.ToBytes();
      const QString a = f.AsString(), b = v.ToString();
      // Partial matching applies to text only: "Mar" finds "Maria".
      return (options & loPartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
    } catch (const bv::Exception&) {
      return false; // a value of another kind matches nothing
    }
  };
  for (size_t i = 0; i < visible_.size(); ++i) {
    evalSlot_ = visible_[i];
    bool all = true;
    for (size_t k = 0; all && k < fs.size(); ++k)
      all = matches(*fs[k], values[k]);
    // Cleared before MoveTo, so that listeners it notifies read the new current row.
    evalSlot_ = -1;
    if (all) {
      MoveTo(int(i));
      return true;
    }
  }
  return false;
}

// The predicate is stored in any case but is applied only while filtering is on. The current slot
// is taken after CheckBrowseMode, so the cursor can stay on its row if that still passes.
void Query::SetFilter(std::function<bool(Query&)> predicate)
{
  filter_ = std::move(predicate);
  if (Active() && filtered_) {
    CheckBrowseMode();
    RebuildVisible(CurrentSlot());
    bof_ = true;
    eof_ = visible_.empty();
    Notify(TDataEvent::DataSetChange);
  }
}

void Query::SetFiltered(bool v)
{
  if (v == filtered_) return;
  filtered_ = v;
  if (Active()) {
    CheckBrowseMode();
    RebuildVisible(CurrentSlot());
    bof_ = true;
    eof_ = visible_.empty();
    Notify(TDataEvent::DataSetChange);
  }
}

void Query::SetIndexFieldNames(const QString& names)
{
  // On an open dataset each name is checked before anything is stored, so an unknown field throws
  // and the previous order remains. On a closed one the names are accepted unchecked.
  if (Active())
    for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
      const QStringList w = part.trimmed().split(u' ', Qt::SkipEmptyParts);
      if (!w.isEmpty()) FieldByName(w[0]);
    }
  indexNames_ = names;
  if (Active()) {
    CheckBrowseMode();
    RebuildVisible(CurrentSlot());
    Notify(TDataEvent::DataSetChange);
  }
}

// --- fields ---

Field* Query::FindField(QAnyStringView name)
{
  // When several columns match, the first one wins.
  const detail::NameKey key(name);
  for (size_t i = 0; i < columns_.size() && i < fields_.size(); ++i)
    if (key.Matches(columns_[i].name)) return fields_[i].get();
  return nullptr;
}

Field& Query::FieldByName(QAnyStringView name)
{
  Field* f = FindField(name);
  if (!f) throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name.toString()));
  return *f;
}

QStringList Query::FieldNames() const
{
  QStringList r;
  for (const detail::Column& c : columns_)
    r << c.name;
  return r;
}

// A column is writable only if its own flag allows it and it comes from the updating table. When
// table metadata is loaded, it must also be known there and not be generated.
bool Query::FieldReadOnly(int col) const
{
  if (fields_[size_t(col)]->readOnly_) return true;
  if (!const_cast<Query*>(this)->FromUpdatingTable(col)) return true;
  if (meta_) {
    const detail::TableColumn* tc = const_cast<Query*>(this)->TableCol(col);
    return !tc || tc->generated;
  }
  return false;
}

// The state check comes first because editBuf_ is dereferenced below. The value is converted to
// the column's type and goes only into the edit buffer; if the conversion throws, modified_ is
// untouched and no notice is sent.
void Query::SetFieldValue(int col, const bv::Value& v)
{
  if (state_ != dsEdit && state_ != dsInsert)
    throw EDatabaseError(QStringLiteral("O conjunto de dados não está em modo de edição ou inserção"));
  const detail::Column& c = columns_[size_t(col)];
  if (FieldReadOnly(col))
    throw EDatabaseError(QStringLiteral("O campo '%1' não pode ser alterado").arg(c.name));
  editBuf_->v[size_t(col)] = detail::CoerceTo(v, c.type, c.name);
  modified_ = true;
  Notify(TDataEvent::FieldChange);
}

} // namespace bv::db
