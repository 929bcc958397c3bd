#include "platform/db/Query.h"

#include "platform/db/DbError.h"
#include "platform/db/Driver.h"
#include "platform/db/FieldConv.h"
#include "platform/db/Names.h"

#include <algorithm>
#include <cmath>

namespace bv::db {

namespace detail {
struct RowData {
  std::vector<bv::Value> v; // unassigned: not set here
  explicit RowData(size_t n) : v(n) {}
};
} // namespace detail

using detail::RowData;

struct Query::RowSlot {
  int base = -1;                    // row of the fetched result; -1 for a row inserted here
  std::unique_ptr<RowData> data;    // stored values that differ from the fetched row
  std::unique_ptr<RowData> pending; // cached changes not yet applied
  UpdateStatus status = usUnmodified;
};

struct Query::WriteResult {
  std::unique_ptr<RowData> row; // values read back from the server
  int64_t insertId = 0;
};

namespace {

const bv::Value& NullValue()
{
  static const bv::Value v = bv::Value::Null();
  return v;
}

void MergeInto(RowData& dst, const RowData& src)
{
  for (size_t i = 0; i < src.v.size() && i < dst.v.size(); ++i)
    if (!src.v[i].IsUnassigned()) dst.v[i] = src.v[i];
}

bool AnyAssigned(const RowData& r)
{
  return std::any_of(r.v.begin(), r.v.end(), [](const bv::Value& v) { return !v.IsUnassigned(); });
}

int CompareValues(const bv::Value& a, const bv::Value& b)
{
  const bool an = a.IsEmpty(), bn = b.IsEmpty();
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  switch (a.Type()) {
  case ValueType::String: {
    const QString x = a.ToString(), y = b.ToString();
    int c = x.compare(y, Qt::CaseInsensitive);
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

QString Placeholder(bool mysql, int index)
{
  return mysql ? QStringLiteral("?") : u'$' + QString::number(index + 1);
}

} // namespace

Query::Query(Connection* connection) : sql_([this] { SqlChanged(); })
{
  SetConnection(connection);
}

Query::~Query()
{
  stmt_.reset();
  if (conn_) conn_->Unregister(this);
}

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

detail::Statement& Query::Stmt(detail::Driver& d)
{
  if (!stmt_ || stmtSerial_ != conn_->SessionSerial()) {
    stmt_ = d.NewStatement();
    stmtSerial_ = conn_->SessionSerial();
  }
  return *stmt_;
}

void Query::BuildArgs()
{
  args_.resize(size_t(params_.Count()));
  for (int i = 0; i < params_.Count(); ++i) {
    const Param& p = params_[i];
    args_[size_t(i)] = {p.DataType(), &p.Value(), &p.Nome()};
  }
}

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
    if ((wantPrepared_ || autoPrepare_) && !st.Prepared()) {
      if (Connection::MonitorActive()) Connection::Trace(sql_.Text(), tfQPrepare);
      st.Prepare(p, args_);
    }
    TraceExecute(sql_.Text());
    r = st.Execute(p, args_);
  } catch (const std::exception& e) {
    c.NoteFailure(e);
    throw;
  }
  rowsAffected_ = r.affected;
  if (!forOpen) lastInsertId_ = r.insertId;
  if (!r.rows) {
    if (forOpen) throw EDatabaseError(QStringLiteral("O comando SQL não retornou registros"));
    return;
  }
  TakeResult(r);
}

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
  for (int i = 0; i < n; ++i)
    slots_[size_t(i)].base = i;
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

void Query::CheckBrowseMode()
{
  CheckActive();
  if (state_ == dsEdit || state_ == dsInsert) Post();
}

void Query::RebuildVisible(int keepSlot)
{
  visible_.clear();
  visible_.reserve(slots_.size());
  struct Reset {
    int& v;
    ~Reset() { v = -1; }
  } reset{evalSlot_};
  for (size_t i = 0; i < slots_.size(); ++i) {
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
      const bool desc = w.size() > 1 && w[1].compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
      if (Field* f = FindField(w[0])) keys.push_back({f->Index(), desc});
    }
    std::vector<std::vector<bv::Value>> vals(slots_.size());
    for (int s : visible_) {
      evalSlot_ = s;
      for (auto& k : keys)
        vals[size_t(s)].push_back(fields_[size_t(k.first)]->AsValue());
    }
    std::stable_sort(visible_.begin(), visible_.end(), [&](int a, int b) {
      for (size_t k = 0; k < keys.size(); ++k) {
        int c = CompareValues(vals[size_t(a)][k], vals[size_t(b)][k]);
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

Query::CellRef Query::Cell(int col) const
{
  if (state_ == dsInactive) return {&NullValue()};
  int slot;
  if (evalSlot_ >= 0) {
    slot = evalSlot_;
  } else {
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
  if (visible_.empty()) return;
  MoveTo(std::clamp(n, 1, int(visible_.size())) - 1);
}

bool Query::Locate(const QString& fieldNames, const bv::Value& value, TLocateOptions options)
{
  return Locate(fieldNames, std::vector<bv::Value>{value}, options);
}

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
    if (v.IsEmpty()) return f.IsNull();
    if (f.IsNull()) return false;
    try {
      const TFieldType t = f.DataType();
      if (IsIntegerType(t) && (v.Type() == ValueType::Int32 || v.Type() == ValueType::Int64))
        return f.AsLargeInt() == v.ToInt64();
      if (t == ftBoolean) return f.AsBoolean() == v.ToBool();
      if (t == ftBCD || t == ftCurrency || v.Type() == ValueType::Currency)
        return f.AsCurrency() == v.ToCurrency();
      if (IsIntegerType(t) || IsFloatType(t)) return f.AsFloat() == v.ToDouble();
      if (IsDateTimeType(t)) return std::fabs(f.AsDateTime() - v.ToDateTime()) < 0.5 / 86400000.0;
      if (IsBinaryType(t)) return f.AsBytes() == v.ToBytes();
      const QString a = f.AsString(), b = v.ToString();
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
    evalSlot_ = -1;
    if (all) {
      MoveTo(int(i));
      return true;
    }
  }
  return false;
}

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

// --- editing ---

void Query::Edit()
{
  CheckActive();
  if (state_ == dsEdit || state_ == dsInsert) return;
  if (visible_.empty()) {
    Insert();
    return;
  }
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

void Query::StartInsert(bool append)
{
  CheckBrowseMode();
  insertBefore_ = append || cur_ < 0 ? -1 : visible_[size_t(cur_)];
  editBuf_ = std::make_unique<RowData>(columns_.size());
  state_ = dsInsert;
  modified_ = false;
  if (defaultValues_) {
    try {
      FillDefaults();
    } catch (...) {
      state_ = dsBrowse;
      editBuf_.reset();
      throw;
    }
  }
  Notify(TDataEvent::StateChange);
  if (OnNewRecord) OnNewRecord(*this);
}

void Query::Cancel()
{
  if (state_ != dsEdit && state_ != dsInsert) return;
  state_ = dsBrowse;
  editBuf_.reset();
  modified_ = false;
  Notify(TDataEvent::StateChange);
  Notify(TDataEvent::RecordChange);
}

void Query::Post()
{
  CheckActive();
  if (state_ == dsEdit) {
    const int slot = CurrentSlot();
    RowSlot& s = slots_[size_t(slot)];
    if (AnyAssigned(*editBuf_)) {
      if (cachedUpdates_) {
        if (!s.pending) s.pending = std::make_unique<RowData>(columns_.size());
        MergeInto(*s.pending, *editBuf_);
        if (s.status == usUnmodified) s.status = usModified;
      } else {
        WriteResult w = WriteUpdate(s, *editBuf_);
        if (!s.data) s.data = std::make_unique<RowData>(columns_.size());
        MergeInto(*s.data, *editBuf_);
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
      if (w.row) MergeInto(*editBuf_, *w.row);
      ns.data = std::move(editBuf_);
      lastInsertId_ = w.insertId;
    }
    int pos = insertBefore_ < 0 ? int(slots_.size()) : insertBefore_;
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
  if (cachedUpdates_ && s.status != usInserted) {
    s.status = usDeleted;
  } else {
    if (!cachedUpdates_) WriteDelete(s);
    slots_.erase(slots_.begin() + slot);
  }
  RebuildVisible(-1);
  cur_ = visible_.empty() ? -1 : std::min(pos, int(visible_.size()) - 1);
  eof_ = visible_.empty();
  bof_ = cur_ <= 0;
  Notify(TDataEvent::DataSetChange);
}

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
    return s.status != usUnmodified && !(s.status == usDeleted && s.base < 0 && !s.data);
  });
  const bool own = !c.InTransaction() && pending > 1;
  if (own) c.StartTransaction();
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
    if (own) c.Rollback();
    throw;
  }
  // Written: the cached values become the stored ones.
  for (auto& [i, w] : done) {
    RowSlot& s = slots_[i];
    if (!s.data) s.data = std::make_unique<RowData>(columns_.size());
    MergeInto(*s.data, *s.pending);
    if (w.row) MergeInto(*s.data, *w.row);
    if (s.status == usInserted) lastInsertId_ = w.insertId;
  }
  CommitUpdates();
}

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

bool Query::FromUpdatingTable(int col)
{
  const int uc = UpdatingColumn();
  return uc >= 0 && columns_[size_t(col)].HasSource() &&
         columns_[size_t(col)].SameSource(columns_[size_t(uc)]);
}

const detail::TableColumn* Query::TableCol(int col)
{
  if (!meta_ || !FromUpdatingTable(col)) return nullptr;
  const detail::Column& c = columns_[size_t(col)];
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
  if (!r.rows || r.rows->Rows() < 1) return;
  for (size_t k = 0; k < cols.size() && k < r.columns.size(); ++k) {
    const detail::CellView v = r.rows->Cell(0, int(k));
    const detail::Column& target = columns_[size_t(cols[k])];
    into.v[size_t(cols[k])] =
        detail::CoerceTo(detail::CellValue(r.columns[k], v.p, v.len), target.type, target.name);
  }
}

QString Query::KeyCondition(const std::function<bv::Value(int col)>& valueOf, std::vector<bv::Value>& values,
                            std::vector<TFieldType>& types)
{
  const detail::TableMeta& m = Meta();
  const bool my = Conn().IsMySQL();
  QStringList parts;
  for (const detail::TableColumn& k : m.columns) {
    if (!k.key) continue;
    int col = -1;
    for (size_t i = 0; i < columns_.size(); ++i)
      if (TableCol(int(i)) == &k) {
        col = int(i);
        break;
      }
    if (col < 0)
      throw EDatabaseError(
          QStringLiteral("A chave primária '%1' da tabela '%2' não está entre os campos do comando")
              .arg(k.name, m.displayName));
    parts << k.quoted + QStringLiteral(" = ") + Placeholder(my, int(values.size()));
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
  sql::Parsed p;
  p.text = sqlText.toUtf8();
  std::vector<detail::BindArg> args(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    p.names << QStringLiteral("c%1").arg(i);
    p.occurrences.push_back(int(i));
  }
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
  const detail::TableMeta& m = Meta();
  (void)m;
  if (constDefaults_.size() != columns_.size()) constDefaults_.assign(columns_.size(), bv::Value());
  QStringList exprs;
  std::vector<int> cols;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const detail::TableColumn* tc = TableCol(int(i));
    if (!tc || tc->generated || tc->defaultExpr.isEmpty()) continue;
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
    editBuf_->v[i] = row->v[i].IsUnassigned() ? bv::Value::Null() : row->v[i];
    if (!exprs[qsizetype(k)].contains(u'(')) constDefaults_[i] = editBuf_->v[i]; // a constant
  }
}

Query::WriteResult Query::WriteInsert(const RowData& values)
{
  const detail::TableMeta& m = Meta();
  const bool my = Conn().IsMySQL();
  QStringList names, marks;
  std::vector<bv::Value> vals;
  std::vector<TFieldType> types;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const detail::TableColumn* tc = TableCol(int(i));
    if (!tc || tc->generated || values.v[i].IsUnassigned()) continue;
    names << tc->quoted;
    marks << Placeholder(my, int(vals.size()));
    vals.push_back(values.v[i]);
    types.push_back(columns_[i].type);
  }
  std::vector<int> ret;
  const QString returning = ReturningList(ret);
  QString text = QStringLiteral("INSERT INTO ") + m.quotedName;
  if (names.isEmpty())
    text += my ? QStringLiteral(" () VALUES ()") : QStringLiteral(" DEFAULT VALUES");
  else
    text += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
            marks.join(QStringLiteral(", ")) + u')';
  WriteResult w;
  w.row = std::make_unique<RowData>(columns_.size());
  if (!my) {
    detail::ExecResult r = RunGenerated(text + QStringLiteral(" RETURNING ") + returning, vals, types);
    MergeReturned(*w.row, r, ret);
    // The integer key the server assigned, when the table has one.
    int keyCol = -1, keys = 0;
    for (int c : ret)
      if (const detail::TableColumn* tc = TableCol(c); tc && tc->key) {
        ++keys;
        keyCol = c;
      }
    if (keys == 1 && IsIntegerType(columns_[size_t(keyCol)].type) && !w.row->v[size_t(keyCol)].IsEmpty())
      w.insertId = w.row->v[size_t(keyCol)].ToInt64();
    return w;
  }
  detail::ExecResult r = RunGenerated(text, vals, types);
  w.insertId = r.insertId;
  // MySQL: the AUTO_INCREMENT value, then the stored row by key when some column was left to the server.
  RowData stored(columns_.size());
  MergeInto(stored, values);
  bool unassigned = false;
  for (int c : ret) {
    const detail::TableColumn* tc = TableCol(c);
    const bv::Value& given = values.v[size_t(c)];
    // An AUTO_INCREMENT column left out, null or 0 got the generated value.
    const bool generatedKey = given.IsEmpty() || (given.IsNumeric() && given.ToInt64() == 0 &&
                                                  IsIntegerType(columns_[size_t(c)].type));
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
  for (const detail::TableColumn& k : m.columns)
    if (k.key && std::none_of(ret.begin(), ret.end(), [&](int c) { return TableCol(c) == &k; }))
      keyed = false;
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
  const bool my = Conn().IsMySQL();
  QStringList sets;
  std::vector<bv::Value> vals;
  std::vector<TFieldType> types;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const detail::TableColumn* tc = TableCol(int(i));
    if (!tc || tc->generated || changes.v[i].IsUnassigned()) continue;
    sets << tc->quoted + QStringLiteral(" = ") + Placeholder(my, int(vals.size()));
    vals.push_back(changes.v[i]);
    types.push_back(columns_[i].type);
  }
  WriteResult w;
  if (sets.isEmpty()) return w;
  const QString where = KeyCondition([&](int c) { return OriginalValue(s, c); }, vals, types);
  QString text = QStringLiteral("UPDATE ") + m.quotedName + QStringLiteral(" SET ") +
                 sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where;
  std::vector<int> ret;
  if (!my) text += QStringLiteral(" RETURNING ") + ReturningList(ret);
  detail::ExecResult r = RunGenerated(text, vals, types);
  if (r.affected == 0)
    throw EDatabaseError(QStringLiteral("Registro não encontrado na tabela '%1': a alteração não foi gravada")
                             .arg(m.displayName));
  if (!my) {
    w.row = std::make_unique<RowData>(columns_.size());
    MergeReturned(*w.row, r, ret);
  }
  return w;
}

void Query::WriteDelete(const RowSlot& s)
{
  if (s.base < 0 && !s.data) return;
  const detail::TableMeta& m = Meta();
  std::vector<bv::Value> vals;
  std::vector<TFieldType> types;
  const QString where = KeyCondition([&](int c) { return OriginalValue(s, c); }, vals, types);
  RunGenerated(QStringLiteral("DELETE FROM ") + m.quotedName + QStringLiteral(" WHERE ") + where, vals,
               types);
}

} // namespace bv::db
