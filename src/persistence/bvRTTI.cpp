/*
 * Builds the SQL text of an entity type from its mapping, in PostgreSQL or MySQL form, turns
 * property values into literals or parameters, and fills entities from spreadsheet rows. Fragments
 * that depend on nothing but the mapping go through Fragmento and a mutex-guarded cache shared by
 * the process; those that depend on a field list or on entity values are built on each call. The
 * builders write into the caller's string and return the object, so calls can be chained into one
 * statement. Entity values pass through Valor, which picks ValorSQL or AdicionaParametro; both
 * read the property the same way and share BytesDe for raw-byte columns.
 */
#include "persistence/bvRTTI.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace bv {

namespace {
// Both accesses hold the lock from the lookup or insert to the end of the function, because an
// insert can rehash the table under a reader's iterator.
struct Cache {
  QMutex lock;
  QHash<QString, QString> values;
};

// Lives for the whole process; the pointer is cleared when static destruction reaches it.
struct CacheHolder {
  Cache cache;
  Cache* live = &cache;
  // A destructor's body runs before its members are destroyed, so the pointer is already null when
  // the cache itself goes.
  ~CacheHolder() { live = nullptr; }
};

CacheHolder gHolder;
} // namespace

// The output is cleared before anything else, so a miss leaves it empty whatever it held. On a hit
// the value is copied while the lock is still held.
bool TCacheMetaRTTI::Obter(const QString& AChave, QString& AValor)
{
  AValor.clear();
  Cache* c = gHolder.live;
  if (!c) return false;
  QMutexLocker l(&c->lock);
  auto it = c->values.constFind(AChave);
  if (it == c->values.constEnd()) return false;
  AValor = *it;
  return true;
}

// Two threads may miss the same key and both build the fragment, since the lock is not held
// between Obter and Guardar; the later insert replaces the earlier one. During teardown the store
// is dropped.
void TCacheMetaRTTI::Guardar(const QString& AChave, const QString& AValor)
{
  Cache* c = gHolder.live;
  if (!c) return;
  QMutexLocker l(&c->lock);
  c->values.insert(AChave, AValor);
}

// The dialect sits inside the key, so the two forms of one entity never share an entry:
// "Unit.Class", false and "JoinTables" give "Unit.Class|False|JoinTables".
QString TCacheMetaRTTI::Chave(const QString& qualifiedName, bool IsPg, const QString& fragmento)
{
  return qualifiedName + (IsPg ? QLatin1String("|True|") : QLatin1String("|False|")) + fragmento;
}

} // namespace bv

// ---- the mapper's fragments

#include "persistence/bvEntidade.h"
#include "persistence/bvFuncoesSQL.h"

#include <cmath>

namespace bv {

namespace {
// The trailing space lets the next clause be appended directly: "a" and "b" give "a, b ". An empty
// list still gives one space, so a caller cannot use isEmpty() on the result to detect that there
// were no items.
QString ListaVirgula(const QStringList& items)
{
  return items.join(", ") + ' ';
}
QString ListaAnd(const QStringList& items)
{
  return items.join(" and ") + ' ';
}
// Integer division cuts the milliseconds instead of rounding: 45296789 becomes 45296000, shown as
// "12:34:56".
QString HoraSQL(double v)
{
  return QTime::fromMSecsSinceStartOfDay(ToQTime(v).msecsSinceStartOfDay() / 1000 * 1000)
      .toString("hh:mm:ss");
}
} // namespace

QString TbvRTTI::NomeDoTipo() const
{
  return meta_.ClassName;
}

QString TbvRTTI::ChaveCache(const QString& op) const
{
  return TCacheMetaRTTI::Chave(meta_.QualifiedName(), Fpg, op);
}

const PropertyMeta* TbvRTTI::Busca(const QString& nome) const
{
  const PropertyMeta* p = meta_.GetPropriedadePorCampo(nome);
  if (!p) throw Exception("Campo [" + nome + "] não existe no mapeamento de " + meta_.ClassName);
  return p->IsCampoMapeado(Fpg) ? p : nullptr;
}

TbvRTTI& TbvRTTI::FieldsSelect(QString& aFields)
{
  // The lambda runs on a cache miss, or when aFields already holds text; in the second case the
  // new text is appended and nothing is stored, so cached entries never contain a caller's prefix.
  Fragmento("FieldsSelect", aFields, [&] {
    QStringList items;
    for (const auto& p : meta_.Props)
      if (p.IsCampoMapeado(Fpg)) items << p.GetCampoSelect(Fpg);
    return ListaVirgula(items);
  });
  return *this;
}

// Each item is named after the property's result, aggregated or not, so the column can be found by
// that name afterwards. For a column X with result name Y, TCATMax gives "max(X) as Y". Entries
// with TCATNenhum stay bare here and are the ones GroupFields lists, so both methods should get
// the same aCampos.
TbvRTTI& TbvRTTI::FieldsSelect(const QList<TCampoAgrupado>& aCampos, QString& aFields)
{
  QStringList items;
  for (const auto& c : aCampos) {
    const PropertyMeta* p = Busca(c.Nome);
    if (!p) continue;
    QString col = p->GetCampoComAlias(Fpg, true);
    switch (c.Tipo) {
    case TCATMin: col = "min(" + col + ")"; break;
    case TCATMax: col = "max(" + col + ")"; break;
    case TCATSum: col = "sum(" + col + ")"; break;
    case TCATNenhum: break;
    }
    items << col + " as " + p->GetNomeResultado(Fpg);
  }
  aFields += ListaVirgula(items);
  return *this;
}

TbvRTTI& TbvRTTI::FieldsSelect(const QStringList& aCampos, QString& aFields)
{
  QStringList items;
  for (const auto& nome : aCampos)
    if (const PropertyMeta* p = Busca(nome)) items << p->GetCampoSelect(Fpg);
  aFields += ListaVirgula(items);
  return *this;
}

TbvRTTI& TbvRTTI::TableName(QString& aTableName, bool SetAlias)
{
  // This test comes before the clear, so for a mapping that is not a table the caller's string
  // keeps its old content.
  if (!meta_.IsTabela()) return *this;
  aTableName.clear();
  Fragmento(SetAlias ? "TableNameTrue" : "TableNameFalse", aTableName,
            [&] { return meta_.GetTableName(Fpg, SetAlias); });
  return *this;
}

TbvRTTI& TbvRTTI::JoinTables(QString& aJoinTables)
{
  // Clearing replaces the caller's text and also makes Fragmento take its cached path.
  aJoinTables.clear();
  Fragmento("JoinTables", aJoinTables, [&] { return meta_.GetJoin(Fpg); });
  return *this;
}

TbvRTTI& TbvRTTI::AddWhere(const QList<TCampoValor>& aCampos, TTipoAddWhere aTipo, QString& aWhere,
                           TbvParams* AParams)
{
  QStringList items;
  for (const auto& c : aCampos) {
    const PropertyMeta* p = Busca(c.Nome);
    if (!p) continue;
    items << (AParams ? c.GetWhere(Fpg, *p, true, *AParams) : c.GetWhere(Fpg, *p, true));
  }
  // The parentheses keep an "or" list together as one condition when the caller joins it to others
  // with "and".
  aWhere += '(' + items.join(aTipo == tAddAnd ? " and " : " or ") + ')';
  return *this;
}

TbvRTTI& TbvRTTI::FieldsOrder(const QList<TCampoOrder>& aCampos, QString& aOrder)
{
  QStringList items;
  for (const auto& c : aCampos) {
    QString term;
    // A raw term is used as given, without a lookup in the mapping, so it may be an expression;
    // the direction is still added after it.
    if (c.Raw) {
      term = c.Nome;
    } else {
      const PropertyMeta* p = Busca(c.Nome);
      if (!p) continue;
      term = p->GetCampoComAlias(Fpg, c.AdicionaAlias);
    }
    items << term + (c.Tipo == tcoCrescente ? " asc" : " desc");
  }
  // With no terms aOrder stays untouched, without even the single space ListaVirgula would add, so
  // the caller can tell that there is nothing to order by.
  if (!items.isEmpty()) aOrder += ListaVirgula(items);
  return *this;
}

TbvRTTI& TbvRTTI::GroupFields(const QList<TCampoAgrupado>& aCampos, QString& aGroup)
{
  QStringList items;
  for (const auto& c : aCampos) {
    if (c.Tipo != TCATNenhum) continue;
    if (const PropertyMeta* p = Busca(c.Nome)) items << p->GetCampoComAlias(Fpg, true);
  }
  aGroup += ListaVirgula(items);
  return *this;
}

// Column names and values are matched by position in an INSERT. This method, QtdCamposInsert and
// ValuesInsert therefore walk Props in the same order with the same IsCampoInsert test; change
// them together, and pass the same IgnoreAutoInc to all.
TbvRTTI& TbvRTTI::FieldsInsert(bool IgnoreAutoInc, QString& aFields)
{
  Fragmento(IgnoreAutoInc ? "FieldsInsertTrue" : "FieldsInsertFalse", aFields, [&] {
    QStringList items;
    for (const auto& p : meta_.Props)
      if (p.IsCampoInsert(IgnoreAutoInc, Fpg)) items << p.GetCampoComAlias(Fpg, false);
    return ListaVirgula(items);
  });
  return *this;
}

// The count travels through the text cache as a decimal string. The local string starts empty, so
// the cache is consulted on each call.
int TbvRTTI::QtdCamposInsert(bool IgnoreAutoInc)
{
  QString n;
  Fragmento(IgnoreAutoInc ? "QtdCamposInsertTrue" : "QtdCamposInsertFalse", n, [&] {
    int k = 0;
    for (const auto& p : meta_.Props)
      if (p.IsCampoInsert(IgnoreAutoInc, Fpg)) ++k;
    return QString::number(k);
  });
  return n.toInt();
}

TbvRTTI& TbvRTTI::ValuesInsert(bool IgnoreAutoInc, const TbvEntidade& Item, QString& aValues,
                               TbvParams* AParams)
{
  QStringList values;
  for (const auto& p : meta_.Props)
    if (p.IsCampoInsert(IgnoreAutoInc, Fpg)) values << Valor(p, Item, AParams);
  aValues += '(' + values.join(", ") + ')';
  return *this;
}

// Each row is built in its own empty string and then joined, as in "(1, 'a'), (2, 'b') ". All rows
// append to the same parameter list, in row order. The pointers are dereferenced directly, so none
// may be null.
TbvRTTI& TbvRTTI::ValuesInsert(bool IgnoreAutoInc, const std::vector<const TbvEntidade*>& Lista,
                               QString& aValues, TbvParams* AParams)
{
  QStringList rows;
  rows.reserve(qsizetype(Lista.size()));
  for (const TbvEntidade* e : Lista) {
    QString row;
    ValuesInsert(IgnoreAutoInc, *e, row, AParams);
    rows << row;
  }
  aValues += ListaVirgula(rows);
  return *this;
}

QString TbvRTTI::ChavesComAlias() const
{
  QStringList items;
  for (const auto& p : meta_.Props)
    if (p.IsPK(Fpg)) items << p.GetCampoComAlias(Fpg, true);
  return ListaVirgula(items);
}

TbvRTTI& TbvRTTI::FieldsChave(QString& aFields)
{
  Fragmento("FieldsChave", aFields, [&] { return ChavesComAlias(); });
  return *this;
}

// In PostgreSQL mode the output is emptied and no update list is made. In MySQL mode VALUES(col)
// refers to the value the row tried to insert. An auto-increment column left out of the insert is
// set to LAST_INSERT_ID(col), which keeps its value but makes the server report the existing row's
// id after a duplicate key.
TbvRTTI& TbvRTTI::FieldsUpsert(bool IgnoreAutoInc, QString& aUpsert)
{
  if (Fpg) {
    aUpsert.clear();
    return *this;
  }
  Fragmento(IgnoreAutoInc ? "FieldsUpsertTrue" : "FieldsUpsertFalse", aUpsert, [&] {
    QStringList items;
    for (const auto& p : meta_.Props) {
      const QString col = p.GetNomeCampoMy();
      if (p.IsCampoInsert(IgnoreAutoInc, false))
        items << col + " = VALUES(" + col + ")";
      else if (p.IsAutoIncMy())
        items << col + " = LAST_INSERT_ID(" + col + ")";
    }
    return ListaVirgula(items);
  });
  return *this;
}

// Same column list as FieldsChave, under its own cache key, but it replaces the caller's text
// instead of appending. No direction is written, so SQL's default ascending order applies.
TbvRTTI& TbvRTTI::OrderByPKs(QString& aOrder)
{
  aOrder.clear();
  Fragmento("OrderByPKs", aOrder, [&] { return ChavesComAlias(); });
  return *this;
}

// Columns are written without the table alias, which PostgreSQL does not accept on the left side
// of SET. Properties that are not updatable are left out before Valor runs, so they add no
// parameter.
TbvRTTI& TbvRTTI::FieldsUpdate(const TbvEntidade& aValue, QString& aFieldsUpdate, TbvParams* AParams)
{
  QStringList items;
  for (const auto& p : meta_.Props)
    if (p.IsCampoMapeado(Fpg) && p.IsCampoUpdate(Fpg))
      items << p.GetCampoComAlias(Fpg, false) + " = " + Valor(p, aValue, AParams);
  aFieldsUpdate += ListaVirgula(items);
  return *this;
}

TbvRTTI& TbvRTTI::FieldsUpdate(const TbvEntidade& aValue, const QStringList& aCampos, QString& aFieldsUpdate,
                               TbvParams* AParams)
{
  QStringList items;
  for (const auto& nome : aCampos) {
    const PropertyMeta* p = Busca(nome);
    if (!p || !p->IsCampoUpdate(Fpg)) continue;
    items << p->GetCampoComAlias(Fpg, false) + " = " + Valor(*p, aValue, AParams);
  }
  aFieldsUpdate += ListaVirgula(items);
  return *this;
}

// The values come from the caller's list and not from an entity. The selection is that list after
// Busca; IsCampoUpdate is not consulted here.
TbvRTTI& TbvRTTI::FieldsUpdate(const QList<TCampoValor>& aCampos, QString& aFieldsUpdate, TbvParams* AParams)
{
  QStringList items;
  for (const auto& c : aCampos) {
    const PropertyMeta* p = Busca(c.Nome);
    if (!p) continue;
    items << (AParams ? c.GetSetValues(Fpg, *p, false, *AParams) : c.GetSetValues(Fpg, *p, false));
  }
  aFieldsUpdate += ListaVirgula(items);
  return *this;
}

// A composite key gives one equality per key column, such as "a = 1 and b = 2 ". AliasTable must
// match whether the statement declares the table alias.
TbvRTTI& TbvRTTI::WhereChave(const TbvEntidade& aEntity, bool AliasTable, QString& aWhereChave,
                             TbvParams* AParams)
{
  QStringList items;
  for (const auto& p : meta_.Props)
    if (p.IsPK(Fpg)) items << p.GetCampoComAlias(Fpg, AliasTable) + " = " + Valor(p, aEntity, AParams);
  aWhereChave += ListaAnd(items);
  return *this;
}

// Passes false where AddWhere passes true for the alias, to suit statements that name the table
// without one, and joins with "and" without parentheses.
TbvRTTI& TbvRTTI::WhereUpdate(const QList<TCampoValor>& aCampos, QString& aWhareUpdate, TbvParams* AParams)
{
  QStringList items;
  for (const auto& c : aCampos) {
    const PropertyMeta* p = Busca(c.Nome);
    if (!p) continue;
    items << (AParams ? c.GetWhere(Fpg, *p, false, *AParams) : c.GetWhere(Fpg, *p, false));
  }
  aWhareUpdate += ListaAnd(items);
  return *this;
}

// Asks the mapping directly instead of through Busca, so an unknown name does not raise an error.
QString TbvRTTI::GetNomeCampo(const QString& aCampo) const
{
  const PropertyMeta* p = meta_.GetPropriedadePorCampo(aCampo);
  return p ? p->GetNomeCampo(Fpg) : aCampo.toLower();
}

QString TbvRTTI::GetValueFromName(const TbvEntidade& aEntity, const QString& aNome) const
{
  const PropertyMeta* p = meta_.GetPropriedadePorCampo(aNome);
  return p ? ValorSQL(*p, aEntity, true) : QString();
}

// The parameter form has a side effect: it appends to the list. The order in which callers reach
// this method is therefore the order of the parameters.
QString TbvRTTI::Valor(const PropertyMeta& p, const TbvEntidade& e, TbvParams* AParams) const
{
  return AParams ? AdicionaParametro(p, e, *AParams) : ValorSQL(p, e, false);
}

namespace {
// Byte content of the columns that hold raw bytes: pictures and certificate files (their bytes, one
// character per byte in a text), blobs and byte arrays.
bool BytesDe(const PropertyMeta& p, const TbvEntidade& e, bool pg, QByteArray& out)
{
  // False means the property is not a raw-byte column, and the caller goes on to treat it as text.
  switch (p.Kind) {
  case PropKind::Blob: out = p.Ref<TBlob>(e).ToBytes(); return true;
  case PropKind::Bytes: out = p.Ref<TBytes>(e); return true;
  case PropKind::AnsiString:
  case PropKind::String:
    if (!p.IsFotoBytea() && !p.IsPfx(pg)) return false;
    if (p.IsFotoBytea()) // a picture held as Base64 text goes to its column as bytes
      out = Base64Lenient(QString::fromLatin1(p.Ref<QByteArray>(e)));
    else
      out = p.Kind == PropKind::AnsiString ? p.Ref<QByteArray>(e) : p.Ref<QString>(e).toLatin1();
    return true;
  default: return false;
  }
}

// A date-time with its milliseconds dropped, as the columns store it.
TDateTime SemMilissegundos(double d)
{
  // Works on the magnitude because in a negative date-time the fraction still counts forward from
  // the day: -1.25 is day -1 at 06:00. Rounding to whole milliseconds before the division keeps
  // floating-point error from losing a second: 43200999.9999 becomes 43201000 and then 43201
  // seconds, not 43200.
  const double a = std::fabs(d);
  const double days = std::floor(a);
  const qint64 secs = std::llround((a - days) * MSecsPerDay) / 1000;
  const double r = days + double(secs) / 86400.0;
  return TDateTime(d < 0 ? -r : r);
}
} // namespace

QString TbvRTTI::ValorSQL(const PropertyMeta& p, const TbvEntidade& e, bool display) const
{
  // The null rules give "null" in either mode; only a false and an empty text are shown as they are.
  const QString null = QStringLiteral("null");
  if (p.IsNullableVazio(e)) return null;
  const PropKind k = NullableBaseKind(p.Kind);
  const Value v = p.GetValueNullable(e);
  switch (k) {
  case PropKind::Integer:
  case PropKind::Int64:
  case PropKind::Enumeration: {
    const int64_t n = v.ToInt64();
    // A foreign key of 0 stands for no reference; written as 0 it would have to match an existing
    // row.
    if (n == 0 && p.IsFK(Fpg)) return null;
    return QString::number(n);
  }
  case PropKind::Boolean: {
    const bool b = v.ToBool();
    if (display) return b ? QStringLiteral("Sim") : QString::fromUtf8("Não");
    if (!b && p.IsBooleanFalseNull()) return null;
    if (Fpg) return b ? QStringLiteral("'true'") : QStringLiteral("'false'");
    return b ? QStringLiteral("1") : QStringLiteral("0");
  }
  case PropKind::DateTime: {
    const double d = v.ToDouble();
    // Only a date-time treats 0 as null here; the Date and Time cases below render it as a value.
    if (d == 0) return null;
    const QString date = ToQDate(d).toString(display ? "dd/MM/yyyy" : "yyyy-MM-dd") + ' ' + HoraSQL(d);
    return display ? date : '\'' + date + '\'';
  }
  case PropKind::Date: {
    const QString date = ToQDate(v.ToDouble()).toString(display ? "dd/MM/yyyy" : "yyyy-MM-dd");
    return display ? date : '\'' + date + '\'';
  }
  case PropKind::Time: {
    const QString t = HoraSQL(v.ToDouble());
    return display ? t : '\'' + t + '\'';
  }
  case PropKind::Double:
  case PropKind::Currency: {
    const double d = v.ToDouble();
    if (d == 0 && p.IsDoubleZeroNull()) return null;
    QString s = FloatSQL(d, p.GetFormatPrecision());
    if (display) s.replace('.', ',');
    return s;
  }
  default: break;
  }
  QByteArray bytes;
  // Display mode skips the byte form, so such a property falls through to its plain text.
  if (!display && BytesDe(p, e, Fpg, bytes)) {
    if (bytes.isEmpty() && p.IsVazioNull()) return null;
    const QString b64 = QString::fromLatin1(bytes.toBase64());
    // The Base64 alphabet has no quote or backslash, so the text needs no escaping; the server
    // turns it back into bytes.
    return Fpg ? "decode('" + b64 + "', 'base64')" : "FROM_BASE64('" + b64 + "')";
  }
  QString text = v.ToString();
  const int size = p.GetFormatSize();
  // The cut comes before TrataTextoSQL, so the size limit counts characters of the value itself
  // and not of its treated form.
  if (size > 0) text = CopiaEsquerda(text, size);
  text = TrataTextoSQL(text, Fpg || display);
  if (display) return text;
  if (text.isEmpty() && p.IsVazioNull()) return null;
  return '\'' + text + '\'';
}

std::pair<Value, db::TFieldType> TbvRTTI::ValorParametro(const PropertyMeta& p, const TbvEntidade& e) const
{
  return Parametro(p, e, false);
}

// Follows the same kinds as ValorSQL but returns a typed value. A null keeps the field type of its
// kind, so the binding still knows what it is for. With linha true, a Nullable holding 0 is kept,
// while with linha false it becomes null.
std::pair<Value, db::TFieldType> TbvRTTI::Parametro(const PropertyMeta& p, const TbvEntidade& e,
                                                    bool linha) const
{
  const PropKind k = NullableBaseKind(p.Kind);
  const Value v = p.GetValueNullable(e);
  // A statement's Nullable is null when empty (no value, 0 or ""); a whole row's only without a value.
  const bool vazio = linha ? p.IsNullable() && v.IsEmpty() : p.IsNullableVazio(e);
  switch (k) {
  case PropKind::Integer:
  case PropKind::Enumeration: {
    if (vazio) return {Value::Null(), db::ftInteger};
    const int32_t n = v.ToInt32();
    // The foreign-key rule applies in both modes, so a 0 that row mode kept above still ends as
    // null when the property is a foreign key.
    return {n == 0 && p.IsFK(Fpg) ? Value::Null() : Value(n), db::ftInteger};
  }
  case PropKind::Int64: {
    if (vazio) return {Value::Null(), db::ftLargeint};
    const int64_t n = v.ToInt64();
    return {n == 0 && p.IsFK(Fpg) ? Value::Null() : Value(n), db::ftLargeint};
  }
  case PropKind::Boolean: {
    if (vazio) return {Value::Null(), db::ftBoolean};
    const bool b = v.ToBool();
    return {!b && p.IsBooleanFalseNull() ? Value::Null() : Value(b), db::ftBoolean};
  }
  case PropKind::DateTime: {
    if (vazio) return {Value::Null(), db::ftDateTime};
    const double d = v.ToDouble();
    if (d == 0) return {Value::Null(), db::ftDateTime};
    return {SemMilissegundos(d), db::ftDateTime};
  }
  case PropKind::Date:
  case PropKind::Time: {
    const db::TFieldType t = k == PropKind::Date ? db::ftDate : db::ftTime;
    // A plain date or time of 0 is null only for a whole row; a statement parameter sends it as a
    // value. The DateTime case above is null at 0 in both modes.
    if (vazio || (linha && v.ToDouble() == 0)) return {Value::Null(), t};
    return {v.ToDateTime(), t};
  }
  case PropKind::Currency: {
    if (vazio) return {Value::Null(), db::ftCurrency};
    Currency c = v.ToCurrency();
    if (c.Raw() == 0 && p.IsDoubleZeroNull()) return {Value::Null(), db::ftCurrency};
    const int prec = p.GetFormatPrecision();
    // Precisions 1 to 3 are applied by formatting the amount and parsing it back; with any other
    // precision the amount goes unchanged.
    if (prec >= 1 && prec < 4) {
      Currency::TryParse(FloatSQL(c.ToDouble(), prec), c);
    }
    return {c, db::ftCurrency};
  }
  case PropKind::Double: {
    if (vazio) return {Value::Null(), db::ftFloat};
    const double d = v.ToDouble();
    if (d == 0 && p.IsDoubleZeroNull()) return {Value::Null(), db::ftFloat};
    return {RoundToPrecision(d, p.GetFormatPrecision()), db::ftFloat};
  }
  default: break;
  }
  QByteArray bytes;
  if (BytesDe(p, e, Fpg, bytes)) {
    if (bytes.isEmpty() && p.IsVazioNull()) return {Value::Null(), db::ftBlob};
    return {bytes, db::ftBlob};
  }
  // Returned before the empty test, so a variant goes on exactly as read, with no type imposed.
  if (k == PropKind::Variant) return {v, db::ftUnknown};
  if (vazio) return {Value::Null(), db::ftString};
  QString text = v.ToString();
  const int size = p.GetFormatSize();
  if (size > 0) text = CopiaEsquerda(text, size);
  if (text.isEmpty() && p.IsVazioNull()) return {Value::Null(), db::ftString};
  return {text, db::ftString};
}

std::pair<Value, db::TFieldType> TbvRTTI::ValorDataSet(const PropertyMeta& p, const TbvEntidade& e) const
{
  return Parametro(p, e, true);
}

QString TbvRTTI::AdicionaParametro(const PropertyMeta& p, const TbvEntidade& e, TbvParams& AParams) const
{
  auto [valor, tipo] = ValorParametro(p, e);
  return AdicionaParam(AParams, tipo, valor);
}

} // namespace bv

// ---- spreadsheet import

#include "persistence/bvExcelReader.h"

namespace bv {

// The list is emptied first, so results of an earlier import are not kept. If the third row fails,
// the list holds the first two entities and the error reaches the caller.
void TbvRTTI::ExcelToEntityList(TbvExcelReader& Excel, const QList<QPair<QString, QString>>& aMapFields,
                                TObjectListBase& aList) const
{
  aList.Clear();
  for (Excel.First(); !Excel.Eof(); Excel.Next()) {
    TbvEntidade& e = aList.AddNew();
    try {
      ExcelToEntity(Excel, aMapFields, e);
    } catch (...) {
      aList.RemoveLast(); // the entity being filled goes; the ones before stay
      throw;
    }
  }
}

void TbvRTTI::ExcelToEntity(TbvExcelReader& Excel, const QList<QPair<QString, QString>>& aMapFields,
                            TbvEntidade& aEntity) const
{
  // Pairs are applied in order, so when two name the same entity field and both columns exist, the
  // later one wins.
  for (const auto& [campo, coluna] : aMapFields) {
    const PropertyMeta* p = meta_.GetPropriedadePorCampo(campo);
    if (!p) continue;
    const TbvExcelField* f = Excel.FieldByName(coluna);
    if (!f) continue;
    // An empty cell is false for a Boolean, as the variant's empty state converts.
    if (p->Kind == PropKind::Boolean && f->Value().IsUnassigned())
      p->SetValueFromVariant(Value(false), aEntity);
    else
      p->SetValueFromVariant(f->Value(), aEntity);
  }
}

} // namespace bv
