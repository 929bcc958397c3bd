// The dataset's edit, insert and delete of rows, and the statements that write them back to the table.
#include "platform/db/DbError.h"
#include "platform/db/Driver.h"
#include "platform/db/FieldConv.h"
#include "platform/db/Query.h"
#include "platform/db/QueryRows.h"

#include <algorithm>

namespace bv::db {

using detail::AnyAssigned;
using detail::MergeInto;
using detail::RowData;

// --- editing ---

void Query::Edit()
{
  CheckActive();
  // A second Edit during an edit or insert keeps the buffer, so values already assigned are not
  // lost.
  if (state_ == dsEdit || state_ == dsInsert) return;
  // With no visible row there is nothing to change, so the edit becomes an insert and the caller
  // can assign fields either way.
  if (visible_.empty()) {
    Insert();
    return;
  }
  // The buffer starts with every column unassigned, which means "not changed". Post and the UPDATE
  // look at the assigned columns alone, so setting a field to null is a change while leaving it
  // alone is not.
  editBuf_ = std::make_unique<RowData>(columns_.size());
  state_ = dsEdit;
  modified_ = false;
  Notify(TDataEvent::StateChange);
}

void Query::Insert()
{
  StartInsert(false);
}

void Query::Append()
{
  StartInsert(true);
}

// Sets up the buffer of a new row; slots_ and visible_ stay as they are until Post, so Cancel has
// only the buffer to drop.
void Query::StartInsert(bool append)
{
  CheckBrowseMode();
  // The place is kept as a slot index, not as a position in visible_, because Post inserts into
  // slots_. With visible_ = {4, 2, 7} and cur_ = 1 the new row goes before slot 2.
  insertBefore_ = append || cur_ < 0 ? -1 : visible_[size_t(cur_)];
  editBuf_ = std::make_unique<RowData>(columns_.size());
  state_ = dsInsert;
  modified_ = false;
  if (defaultValues_) {
    try {
      // FillDefaults writes into editBuf_, so the buffer must exist by now. If the server fails
      // here, the query goes back to browsing instead of staying in a half-prepared insert.
      FillDefaults();
    } catch (...) {
      state_ = dsBrowse;
      editBuf_.reset();
      throw;
    }
  }
  Notify(TDataEvent::StateChange);
  // Runs last, with the state at dsInsert and the defaults in place, so the handler can assign
  // fields and override a default.
  if (OnNewRecord) OnNewRecord(*this);
}

// Does nothing outside an edit or insert, also on a closed query; CancelUpdates relies on that and
// calls it without a check.
void Query::Cancel()
{
  if (state_ != dsEdit && state_ != dsInsert) return;
  state_ = dsBrowse;
  editBuf_.reset();
  modified_ = false;
  Notify(TDataEvent::StateChange);
  Notify(TDataEvent::RecordChange);
}

// Ends the edit or insert. The write comes before any change of state, buffer or slots, so when
// the server refuses it the exception leaves the query still editing, with the user's values
// intact.
void Query::Post()
{
  CheckActive();
  if (state_ == dsEdit) {
    const int slot = CurrentSlot();
    RowSlot& s = slots_[size_t(slot)];
    if (AnyAssigned(*editBuf_)) {
      if (cachedUpdates_) {
        if (!s.pending) s.pending = std::make_unique<RowData>(columns_.size());
        // Several edits of one row add up here, a later value replacing the earlier one of the
        // same column.
        MergeInto(*s.pending, *editBuf_);
        // A row that is still usInserted keeps that status: the server does not have it yet, so it
        // needs one INSERT with the merged values, not an UPDATE.
        if (s.status == usUnmodified) s.status = usModified;
      } else {
        WriteResult w = WriteUpdate(s, *editBuf_);
        if (!s.data) s.data = std::make_unique<RowData>(columns_.size());
        MergeInto(*s.data, *editBuf_);
        // Merged after the edited values so that what the server returned wins, for example a
        // value changed by a trigger.
        if (w.row) MergeInto(*s.data, *w.row);
      }
    }
    state_ = dsBrowse;
    editBuf_.reset();
    modified_ = false;
    RebuildVisible(slot);
  } else if (state_ == dsInsert) {
    RowSlot ns;
    if (cachedUpdates_) {
      ns.pending = std::move(editBuf_);
      ns.status = usInserted;
    } else {
      WriteResult w = WriteInsert(*editBuf_);
      // The server's values go over the typed ones, and they fill the columns that were left to
      // its defaults.
      if (w.row) MergeInto(*editBuf_, *w.row);
      ns.data = std::move(editBuf_);
      lastInsertId_ = w.insertId;
    }
    int pos = insertBefore_ < 0 ? int(slots_.size()) : insertBefore_;
    // Inserting in the middle moves the later slots up by one, which makes the indices in visible_
    // stale; RebuildVisible has to follow before any row is read.
    slots_.insert(slots_.begin() + pos, std::move(ns));
    state_ = dsBrowse;
    editBuf_.reset();
    modified_ = false;
    RebuildVisible(pos);
  } else {
    return;
  }
  eof_ = bof_ = false;
  Notify(TDataEvent::StateChange);
  Notify(TDataEvent::DataSetChange);
}

// Deletes the current row, on the server at once or as a cached change. In an insert it just drops
// the new row, and unposted edits are cancelled first.
void Query::Delete()
{
  CheckActive();
  if (state_ == dsInsert) {
    Cancel();
    return;
  }
  if (state_ == dsEdit) Cancel();
  if (visible_.empty()) throw EDatabaseError(QStringLiteral("Não há registro para excluir"));
  const int pos = cur_;
  const int slot = CurrentSlot();
  RowSlot& s = slots_[size_t(slot)];
  // A row the server may hold keeps its slot, marked usDeleted, because ApplyUpdates needs its key
  // values for the DELETE. A cached insert was never sent, so its slot is simply erased.
  if (cachedUpdates_ && s.status != usInserted) {
    s.status = usDeleted;
  } else {
    // Runs before the erase: if the DELETE fails, the row stays in the dataset.
    if (!cachedUpdates_) WriteDelete(s);
    slots_.erase(slots_.begin() + slot);
  }
  RebuildVisible(-1);
  // The position stays, so the following row becomes current; after the last row it steps back.
  // With 5 rows, deleting index 1 stays at 1, while deleting index 4 gives min(4, 3) = 3.
  cur_ = visible_.empty() ? -1 : std::min(pos, int(visible_.size()) - 1);
  eof_ = visible_.empty();
  bof_ = cur_ <= 0;
  Notify(TDataEvent::DataSetChange);
}

// Looks at posted changes alone. Values still in the edit buffer do not count, which is why
// ApplyUpdates posts before it asks.
bool Query::UpdatesPending() const
{
  return std::any_of(slots_.begin(), slots_.end(), [](const RowSlot& s) { return s.status != usUnmodified; });
}

void Query::ApplyUpdates()
{
  CheckActive();
  if (state_ == dsEdit || state_ == dsInsert) Post();
  if (!UpdatesPending()) return;
  Connection& c = Conn();
  // One statement is atomic by itself; several go in one transaction unless the caller has one.
  const auto pending = std::count_if(slots_.begin(), slots_.end(), [](const RowSlot& s) {
    // Leaves out the deleted rows for which WriteDelete sends nothing, so they do not cause a
    // transaction. One modified and one deleted fetched row count as 2 and get one; a single
    // change does not.
    return s.status != usUnmodified && !(s.status == usDeleted && s.base < 0 && !s.data);
  });
  const bool own = !c.InTransaction() && pending > 1;
  if (own) c.StartTransaction();
  // Results are set aside with their slot index and the slots stay untouched during the writes. A
  // failure at the third row therefore leaves all three still pending, including the two whose
  // statements had succeeded.
  std::vector<std::pair<size_t, WriteResult>> done;
  try {
    for (size_t i = 0; i < slots_.size(); ++i) {
      RowSlot& s = slots_[i];
      switch (s.status) {
      case usInserted: done.push_back({i, WriteInsert(*s.pending)}); break;
      case usModified: done.push_back({i, WriteUpdate(s, *s.pending)}); break;
      case usDeleted: WriteDelete(s); break;
      case usUnmodified: break;
      }
    }
    if (own) c.Commit();
  } catch (...) {
    if (own) {
      // The error that stopped the writes goes on; a rollback that fails too is only reported.
      try {
        c.Rollback();
      } catch (const std::exception& e) {
        Connection::Trace(QStringLiteral("Rollback: ") + bv::ExceptionMessage(e), tfError);
      }
    }
    // In the caller's own transaction nothing is rolled back here; that decision stays with the
    // caller, who gets the exception.
    throw;
  }
  // Written: the cached values become the stored ones.
  for (auto& [i, w] : done) {
    RowSlot& s = slots_[i];
    if (!s.data) s.data = std::make_unique<RowData>(columns_.size());
    MergeInto(*s.data, *s.pending);
    if (w.row) MergeInto(*s.data, *w.row);
    // Slots are visited in order, so with several inserts the value of the last inserted slot
    // remains.
    if (s.status == usInserted) lastInsertId_ = w.insertId;
  }
  CommitUpdates();
}

void Query::ApplyUpdatesOrDiscard()
{
  try {
    ApplyUpdates();
  } catch (...) {
    // Cancelling comes before Close so that neither an open edit nor a cached change is left. The
    // bare throw then raises the failure of ApplyUpdates itself.
    CancelUpdates();
    Close();
    throw;
  }
}

// Sends nothing to the server: it turns pending values into stored ones and drops the deleted
// slots.
void Query::CommitUpdates()
{
  const int keep = CurrentSlot();
  int keepAfter = -1;
  std::vector<RowSlot> next;
  next.reserve(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    RowSlot& s = slots_[i];
    if (s.status == usDeleted) continue;
    if (s.pending) {
      if (!s.data) s.data = std::make_unique<RowData>(columns_.size());
      MergeInto(*s.data, *s.pending);
      s.pending.reset();
    }
    s.status = usUnmodified;
    // Dropping deleted slots shifts the later ones, so the current slot's new index is noted. With
    // slots 0 to 3, slot 1 deleted and slot 3 current, keepAfter is 2; it stays -1 when the
    // current slot itself was deleted.
    if (int(i) == keep) keepAfter = int(next.size());
    next.push_back(std::move(s));
  }
  slots_ = std::move(next);
  if (Active()) {
    RebuildVisible(keepAfter);
    Notify(TDataEvent::DataSetChange);
  }
}

void Query::CancelUpdates()
{
  Cancel();
  std::vector<RowSlot> next;
  next.reserve(slots_.size());
  for (RowSlot& s : slots_) {
    // Cached inserts vanish, while deleted and modified rows return to their stored values. s.data
    // is kept, since it holds values already written earlier.
    if (s.status == usInserted) continue;
    s.pending.reset();
    s.status = usUnmodified;
    next.push_back(std::move(s));
  }
  slots_ = std::move(next);
  if (Active()) {
    RebuildVisible(-1);
    bof_ = true;
    eof_ = visible_.empty();
    Notify(TDataEvent::DataSetChange);
  }
}

// Builds a row in this query's column types from the current row of source. With nullWhenMissing
// off, columns the source lacks stay unassigned, and the later merge then leaves the old values
// alone.
std::unique_ptr<detail::RowData> Query::StoredRowFrom(Query& source, QStringView prefix, bool nullWhenMissing)
{
  CheckBrowseMode();
  if (source.IsEmpty()) throw EDatabaseError(QStringLiteral("A consulta de origem não tem registro"));
  auto row = std::make_unique<RowData>(columns_.size());
  for (size_t i = 0; i < columns_.size(); ++i) {
    // With the prefix "v_", column "id" is looked up in the source as "v_id".
    const Field* f = source.FindField(prefix.isEmpty() ? columns_[i].name : prefix.toString() + columns_[i].name);
    if (f)
      row->v[i] = detail::CoerceTo(f->AsValue(), columns_[i].type, columns_[i].name);
    else if (nullWhenMissing)
      row->v[i] = bv::Value::Null();
  }
  return row;
}

void Query::AddStoredRow(Query& source, QStringView prefix)
{
  RowSlot ns;
  ns.data = StoredRowFrom(source, prefix, true);
  // The slot has base -1 and status usUnmodified: there is nothing to write, but its data holds
  // the key, so a later edit or delete can address the row on the server.
  slots_.push_back(std::move(ns));
  RebuildVisible(int(slots_.size()) - 1);
  eof_ = bof_ = false;
  Notify(TDataEvent::DataSetChange);
}

void Query::UpdateStoredRow(Query& source, QStringView prefix)
{
  std::unique_ptr<RowData> row = StoredRowFrom(source, prefix, false);
  const int slot = CurrentSlot();
  if (slot < 0) throw EDatabaseError(QStringLiteral("Não há registro para atualizar"));
  RowSlot& s = slots_[size_t(slot)];
  if (!s.data) s.data = std::make_unique<RowData>(columns_.size());
  MergeInto(*s.data, *row);
  RebuildVisible(slot);
  Notify(TDataEvent::DataSetChange);
}

// --- writing rows ---

int Query::UpdatingColumn()
{
  if (updatingCol_ != -2) return updatingCol_;
  updatingCol_ = -1;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const detail::Column& c = columns_[i];
    if (!c.HasSource()) continue;
    if (updatingTable_.isEmpty()) {
      updatingCol_ = int(i);
      break;
    }
    QString name = c.table;
    // A column that carries a table id gets its table name from the catalogue. When that finds
    // nothing the name stays empty and cannot match updatingTable_, which is not empty here.
    if (c.tableOid && conn_) {
      auto m = Conn().Session().Table(c, false);
      name = m ? m->displayName : QString();
    }
    if (name.compare(updatingTable_, Qt::CaseInsensitive) == 0) {
      updatingCol_ = int(i);
      break;
    }
  }
  return updatingCol_;
}

// False for expressions, which have no source, and for columns joined in from other tables; the
// generated statements skip both.
bool Query::FromUpdatingTable(int col)
{
  const int uc = UpdatingColumn();
  return uc >= 0 && columns_[size_t(col)].HasSource() &&
         columns_[size_t(col)].SameSource(columns_[size_t(uc)]);
}

const detail::TableColumn* Query::TableCol(int col)
{
  // Gives null until Meta() has loaded meta_, so every method that builds a statement calls Meta()
  // first.
  if (!meta_ || !FromUpdatingTable(col)) return nullptr;
  const detail::Column& c = columns_[size_t(col)];
  // Matches by attribute number or by the column's original name, never by the field name, so a
  // column renamed with AS in the select is still found.
  return c.tableOid ? meta_->ByAttnum(c.attnum) : meta_->ByName(c.origName);
}

const detail::TableMeta& Query::Meta()
{
  if (meta_) return *meta_;
  const int uc = UpdatingColumn();
  if (uc < 0) throw EDatabaseError(QStringLiteral("O comando não tem uma tabela em que gravar"));
  Connection& c = Conn();
  detail::Driver& d = c.Session();
  try {
    // Assigned before the check below because TableCol reads meta_.
    meta_ = d.Table(columns_[size_t(uc)], false);
    // A column added after the catalogue was read: read it again.
    bool missing = false;
    for (size_t i = 0; meta_ && i < columns_.size(); ++i)
      if (FromUpdatingTable(int(i)) && !TableCol(int(i))) missing = true;
    if (missing) meta_ = d.Table(columns_[size_t(uc)], true);
  } catch (const std::exception& e) {
    c.NoteFailure(e);
    throw;
  }
  if (!meta_) throw EDatabaseError(QStringLiteral("A tabela do comando não foi encontrada no catálogo"));
  return *meta_;
}

// The value the server holds, without pending or unposted changes: first what was stored since the
// fetch, then the fetched cell. Key conditions depend on this: when a key goes from 5 to 7, the
// UPDATE must still look for 5.
bv::Value Query::OriginalValue(const RowSlot& s, int col) const
{
  if (s.data && !s.data->v[size_t(col)].IsUnassigned()) return s.data->v[size_t(col)];
  if (s.base >= 0) {
    const detail::CellView v = store_->Cell(s.base, col);
    return detail::CellValue(columns_[size_t(col)], v.p, v.len);
  }
  return bv::Value::Null();
}

QString Query::ReturningList(std::vector<int>& cols)
{
  QStringList names;
  // cols[k] is the dataset column of the k-th name in the list; MergeReturned uses the same order
  // to put the results back.
  cols.clear();
  for (size_t i = 0; i < columns_.size(); ++i)
    if (const detail::TableColumn* tc = TableCol(int(i))) {
      names << tc->quoted;
      cols.push_back(int(i));
    }
  return names.join(QStringLiteral(", "));
}

void Query::MergeReturned(RowData& into, const detail::ExecResult& r, const std::vector<int>& cols)
{
  // Without a returned row the target stays as it was, and its unassigned columns do not overwrite
  // anything in a later merge.
  if (!r.rows || r.rows->Rows() < 1) return;
  for (size_t k = 0; k < cols.size() && k < r.columns.size(); ++k) {
    const detail::CellView v = r.rows->Cell(0, int(k));
    const detail::Column& target = columns_[size_t(cols[k])];
    into.v[size_t(cols[k])] =
        detail::CoerceTo(detail::CellValue(r.columns[k], v.p, v.len), target.type, target.name);
  }
}

// Builds "key = placeholder" for every primary key column, joined with AND, and appends the values
// to those already collected. It raises when the table has no key or the query does not select all
// of it, since the row could not be singled out.
QString Query::KeyCondition(const std::function<bv::Value(int col)>& valueOf, std::vector<bv::Value>& values,
                            std::vector<TFieldType>& types)
{
  const detail::TableMeta& m = Meta();
  const detail::Driver& d = Conn().Session();
  QStringList parts;
  for (const detail::TableColumn& k : m.columns) {
    if (!k.key) continue;
    int col = -1;
    // Comparing addresses works because TableCol returns pointers into the same meta_ that m
    // refers to.
    for (size_t i = 0; i < columns_.size(); ++i)
      if (TableCol(int(i)) == &k) {
        col = int(i);
        break;
      }
    if (col < 0)
      throw EDatabaseError(
          QStringLiteral("A chave primária '%1' da tabela '%2' não está entre os campos do comando")
              .arg(k.name, m.displayName));
    // The number continues from the values already there: after two SET values the first key
    // column gets index 2. The caller must therefore add its own values first.
    parts << k.quoted + QStringLiteral(" = ") + d.Placeholder(int(values.size()));
    values.push_back(valueOf(col));
    types.push_back(columns_[size_t(col)].type);
  }
  if (parts.isEmpty())
    throw EDatabaseError(
        QStringLiteral("A tabela '%1' não tem chave primária: o registro não pode ser gravado")
            .arg(m.displayName));
  return parts.join(QStringLiteral(" AND "));
}

detail::ExecResult Query::RunGenerated(const QString& sqlText, const std::vector<bv::Value>& values,
                                       const std::vector<TFieldType>& types)
{
  Connection& c = Conn();
  detail::Driver& d = c.Session();
  // The statement is built here, so its parse result is filled in by hand: placeholder i takes
  // value i, under the name "c" plus i.
  sql::Parsed p;
  p.text = sqlText.toUtf8();
  std::vector<detail::BindArg> args(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    p.names << QStringLiteral("c%1").arg(i);
    p.occurrences.push_back(int(i));
  }
  // A separate loop, because the arguments keep pointers into p.names, and adding more names could
  // move the strings.
  for (size_t i = 0; i < values.size(); ++i)
    args[i] = {types[i], &values[i], &p.names[qsizetype(i)]};
  if (Connection::MonitorActive()) Connection::Trace(sqlText, tfQExecute);
  try {
    return d.NewStatement()->Execute(p, args);
  } catch (const std::exception& e) {
    c.NoteFailure(e);
    throw;
  }
}

void Query::FillDefaults()
{
  // Called for its effect: it loads meta_, without which TableCol would find no column and no
  // default would be filled.
  const detail::TableMeta& m = Meta();
  (void)m;
  if (constDefaults_.size() != columns_.size()) constDefaults_.assign(columns_.size(), bv::Value());
  QStringList exprs;
  std::vector<int> cols;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const detail::TableColumn* tc = TableCol(int(i));
    if (!tc || tc->generated || tc->defaultExpr.isEmpty()) continue;
    // Evaluated by an earlier insert of this query. When this covers all the columns, no statement
    // is run below.
    if (!constDefaults_[i].IsUnassigned()) {
      editBuf_->v[i] = constDefaults_[i];
      continue;
    }
    exprs << tc->defaultExpr;
    cols.push_back(int(i));
  }
  if (exprs.isEmpty()) return;
  detail::ExecResult r = RunGenerated(QStringLiteral("SELECT ") + exprs.join(QStringLiteral(", ")), {}, {});
  auto row = std::make_unique<RowData>(columns_.size());
  MergeReturned(*row, r, cols);
  for (size_t k = 0; k < cols.size(); ++k) {
    const size_t i = size_t(cols[k]);
    // A default that evaluates to null is stored as an explicit null. The filled columns count as
    // assigned from here on, so WriteInsert sends their values instead of leaving them out.
    editBuf_->v[i] = row->v[i].IsUnassigned() ? bv::Value::Null() : row->v[i];
    if (!exprs[qsizetype(k)].contains(u'(')) constDefaults_[i] = editBuf_->v[i]; // a constant
  }
}

Query::WriteResult Query::WriteInsert(const RowData& values)
{
  const detail::TableMeta& m = Meta();
  const detail::Driver& d = Conn().Session();
  QStringList names, marks;
  std::vector<bv::Value> vals;
  std::vector<TFieldType> types;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const detail::TableColumn* tc = TableCol(int(i));
    // Left-out columns get the server's default, while an assigned null is sent as null. Generated
    // columns are skipped because the server computes them, though they are still read back.
    if (!tc || tc->generated || values.v[i].IsUnassigned()) continue;
    names << tc->quoted;
    marks << d.Placeholder(int(vals.size()));
    vals.push_back(values.v[i]);
    types.push_back(columns_[i].type);
  }
  std::vector<int> ret;
  const QString returning = ReturningList(ret);
  QString text = QStringLiteral("INSERT INTO ") + m.quotedName;
  if (names.isEmpty())
    text += d.InsertDefaultRow();
  else
    text += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
            marks.join(QStringLiteral(", ")) + u')';
  WriteResult w;
  w.row = std::make_unique<RowData>(columns_.size());
  if (d.Returning()) {
    detail::ExecResult r = RunGenerated(text + QStringLiteral(" RETURNING ") + returning, vals, types);
    MergeReturned(*w.row, r, ret);
    // The integer key the server assigned, when the table has one.
    int keyCol = -1, keys = 0;
    for (int c : ret)
      if (const detail::TableColumn* tc = TableCol(c); tc && tc->key) {
        ++keys;
        keyCol = c;
      }
    // With a key of several columns no single value identifies the row, so insertId stays 0.
    if (keys == 1 && IsIntegerType(columns_[size_t(keyCol)].type) && !w.row->v[size_t(keyCol)].IsEmpty())
      w.insertId = w.row->v[size_t(keyCol)].ToInt64();
    return w;
  }
  detail::ExecResult r = RunGenerated(text, vals, types);
  w.insertId = r.insertId;
  // Without RETURNING: the AUTO_INCREMENT value, then the stored row by key when some column was left to
  // the server.
  RowData stored(columns_.size());
  MergeInto(stored, values);
  bool unassigned = false;
  for (int c : ret) {
    const detail::TableColumn* tc = TableCol(c);
    const bv::Value& given = values.v[size_t(c)];
    // An AUTO_INCREMENT column left out, null or 0 got the generated value.
    const bool generatedKey = given.IsEmpty() || (given.IsNumeric() && given.ToInt64() == 0 &&
                                                  IsIntegerType(columns_[size_t(c)].type));
    // With the key left out and an insertId of 42, 42 goes into stored for the SELECT below and
    // into w.row, so the caller gets the key even when nothing is read back.
    if (tc->autoInc && generatedKey && r.insertId) {
      stored.v[size_t(c)] = detail::CoerceTo(bv::Value(int64_t(r.insertId)), columns_[size_t(c)].type,
                                             columns_[size_t(c)].name);
      w.row->v[size_t(c)] = stored.v[size_t(c)];
    } else if (values.v[size_t(c)].IsUnassigned()) {
      unassigned = true;
    }
  }
  // The stored row is read back by key; a table without one keeps what was sent.
  bool keyed = m.HasKey();
  // Checked beforehand because KeyCondition would raise for a key column that is not selected, and
  // by then the row is already inserted.
  for (const detail::TableColumn& k : m.columns)
    if (k.key && std::none_of(ret.begin(), ret.end(), [&](int c) { return TableCol(c) == &k; }))
      keyed = false;
  // When no column was left to the server, apart from the generated key, the second round trip is
  // saved.
  if (unassigned && keyed) {
    std::vector<bv::Value> kv;
    std::vector<TFieldType> kt;
    const QString where = KeyCondition([&](int c) { return stored.v[size_t(c)]; }, kv, kt);
    detail::ExecResult back = RunGenerated(QStringLiteral("SELECT ") + returning + QStringLiteral(" FROM ") +
                                               m.quotedName + QStringLiteral(" WHERE ") + where,
                                           kv, kt);
    MergeReturned(*w.row, back, ret);
  }
  return w;
}

Query::WriteResult Query::WriteUpdate(const RowSlot& s, const RowData& changes)
{
  const detail::TableMeta& m = Meta();
  const detail::Driver& d = Conn().Session();
  QStringList sets;
  std::vector<bv::Value> vals;
  std::vector<TFieldType> types;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const detail::TableColumn* tc = TableCol(int(i));
    if (!tc || tc->generated || changes.v[i].IsUnassigned()) continue;
    sets << tc->quoted + QStringLiteral(" = ") + d.Placeholder(int(vals.size()));
    vals.push_back(changes.v[i]);
    types.push_back(columns_[i].type);
  }
  WriteResult w;
  // Changes that touch no writable column of the table send no statement, and w.row stays null,
  // which callers test for.
  if (sets.isEmpty()) return w;
  // Must come after the SET values: the key placeholders follow them in both numbering and text.
  // The key is the original one, so a changed key still finds its row.
  const QString where = KeyCondition([&](int c) { return OriginalValue(s, c); }, vals, types);
  QString text = QStringLiteral("UPDATE ") + m.quotedName + QStringLiteral(" SET ") +
                 sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where;
  std::vector<int> ret;
  if (d.Returning()) text += QStringLiteral(" RETURNING ") + ReturningList(ret);
  detail::ExecResult r = RunGenerated(text, vals, types);
  // Raising here makes Post keep the edit open and makes ApplyUpdates roll back a transaction it
  // started.
  if (r.affected == 0)
    throw EDatabaseError(QStringLiteral("Registro não encontrado na tabela '%1': a alteração não foi gravada")
                             .arg(m.displayName));
  if (d.Returning()) {
    w.row = std::make_unique<RowData>(columns_.size());
    MergeReturned(*w.row, r, ret);
  }
  return w;
}

void Query::WriteDelete(const RowSlot& s)
{
  // A row neither fetched nor stored is unknown to the server, so there is nothing to delete.
  if (s.base < 0 && !s.data) return;
  const detail::TableMeta& m = Meta();
  std::vector<bv::Value> vals;
  std::vector<TFieldType> types;
  // Uses the stored key, so a key change that is still pending does not misdirect the DELETE.
  const QString where = KeyCondition([&](int c) { return OriginalValue(s, c); }, vals, types);
  RunGenerated(QStringLiteral("DELETE FROM ") + m.quotedName + QStringLiteral(" WHERE ") + where, vals,
               types);
}

} // namespace bv::db
