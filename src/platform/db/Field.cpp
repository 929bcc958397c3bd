/*
 * Reads the cells of a query as typed values and hands edits back to it. Field holds no data of
 * its own and asks the query by column index; Read pairs the cell with its column in a FieldValue,
 * whose getters convert it. A cell is either a value in memory (val) or raw bytes (p, len) that
 * the column's encoding and type explain. Most getters try a direct read of the bytes first and
 * fall back on CellValue, the general decoder. For a null cell the typed getters return zero,
 * false or something empty, so only IsNull and AsValue tell null apart.
 */
#include "platform/db/Field.h"

#include "platform/db/DbError.h"
#include "platform/db/FieldConv.h"
#include "platform/db/Query.h"
#include "platform/db/ValueText.h"
#include "platform/rtl/FloatText.h"

#include <cmath>
#include <cstring>

namespace bv::db {
namespace detail {
namespace {

// Copies with memcpy because a cell's bytes need not be aligned for an int64_t. The caller must
// have 8 bytes at p; no length is checked.
int64_t ReadInt64(const char* p)
{
  int64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

double ReadDouble(const char* p)
{
  double v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The first byte is the most significant: bytes 01 02 give 1 * 256 + 2 = 258. The cast to uint8_t
// keeps a byte above 127 from being sign-extended over the bits already gathered.
uint64_t ReadBits(const char* p, int len)
{
  uint64_t v = 0;
  for (int i = 0; i < len; ++i)
    v = v << 8 | uint8_t(p[i]);
  return v;
}

// "12.345000" -> "12.345", "10.000" -> "10".
QString TrimDecimals(const char* p, int len)
{
  // Zeros are cut only after a decimal point was found; without this test "100" would shrink to
  // "1".
  const char* dot = static_cast<const char*>(std::memchr(p, '.', size_t(len)));
  if (dot) {
    while (len > 0 && p[len - 1] == '0')
      --len;
    // The loop stops at the point, so "10.000" is now "10." and the zero of the 10 is kept.
    if (len > 0 && p[len - 1] == '.') --len;
  }
  return QString::fromLatin1(p, len);
}

[[noreturn]] void BadText(const Column& c, const char* p, int len, const char* target)
{
  throw EConvertError(QStringLiteral("'%1' não é um valor %2 válido para o campo '%3'")
                          .arg(QString::fromUtf8(p, len), QLatin1String(target), c.name));
}

} // namespace

// Decodes in two steps: an encoding other than Text settles the result by itself, and only server
// text goes on to the switch on the column type. A null pointer is SQL null, while a zero length
// with a valid pointer is an empty value.
bv::Value CellValue(const Column& c, const char* p, int len)
{
  if (!p) return bv::Value::Null();
  switch (c.enc) {
  case CellEnc::Int64: {
    const int64_t v = ReadInt64(p);
    if (c.type == ftBoolean) return v != 0;
    if (c.type == ftLargeint) return v;
    // The kind of the result follows the number: 7 comes back as 32-bit, 3000000000 as 64-bit.
    // ftLargeint was returned above, so its cells stay 64-bit whatever they hold.
    return v >= INT32_MIN && v <= INT32_MAX ? bv::Value(int32_t(v)) : bv::Value(v);
  }
  case CellEnc::Double: return ReadDouble(p);
  case CellEnc::DateTime: return TDateTime(ReadDouble(p));
  case CellEnc::Bits: {
    const uint64_t v = ReadBits(p, len);
    if (c.type == ftBoolean) return v != 0;
    return int64_t(v);
  }
  case CellEnc::PgBytea: return DecodeBytea(p, len);
  case CellEnc::Bytes: return QByteArray(p, len);
  case CellEnc::Text: break;
  }
  switch (c.type) {
  case ftBoolean: {
    bool b;
    // The return value of TextIsTrue says whether the text was recognised; the truth value itself
    // arrives in b.
    if (!TextIsTrue(p, len, b)) BadText(c, p, len, "lógico");
    return b;
  }
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftLargeint:
  case ftAutoInc: {
    int64_t v;
    if (!ParseInt64(p, len, v)) BadText(c, p, len, "inteiro");
    if (c.type == ftLargeint || v < INT32_MIN || v > INT32_MAX) return v;
    return int32_t(v);
  }
  case ftFloat:
  case ftFMTBcd: {
    double d;
    if (!ParseDouble(p, len, d)) BadText(c, p, len, "numérico");
    return d;
  }
  // Parsed straight into Currency, where ftFMTBcd above goes through a double.
  case ftBCD:
  case ftCurrency: {
    Currency v;
    if (!ParseCurrency(p, len, v)) BadText(c, p, len, "numérico");
    return v;
  }
  case ftDate:
  case ftTime:
  case ftDateTime:
  case ftTimeStamp: {
    double d;
    // Unlike the other kinds, date text that cannot be parsed gives null here and raises nothing.
    if (!ParseDateTimeText(p, len, d)) return bv::Value::Null(); // infinity, zero dates
    return TDateTime(d);
  }
  case ftBlob:
  case ftGraphic:
  case ftBytes:
  case ftVarBytes: return QByteArray(p, len);
  default: return QString::fromUtf8(p, len);
  }
}

// Converts a value to the kind that suits a field type; an empty value becomes Null for every
// type. Integer kinds narrow to 32 bits when the number fits, except ftLargeint and ftAutoInc,
// which stay 64-bit.
bv::Value CoerceTo(const bv::Value& v, TFieldType type, const QString& fieldName)
{
  if (v.IsEmpty()) return bv::Value::Null();
  try {
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord: {
      const int64_t i = v.ToInt64();
      return i >= INT32_MIN && i <= INT32_MAX ? bv::Value(int32_t(i)) : bv::Value(i);
    }
    case ftLargeint:
    case ftAutoInc: return v.ToInt64();
    case ftBoolean: return v.ToBool();
    case ftFloat: return v.ToDouble();
    case ftCurrency:
    case ftBCD: return v.ToCurrency();
    // A Currency is kept as it is, since a double cannot hold decimals such as 0.1 exactly.
    case ftFMTBcd: return v.Type() == ValueType::Currency ? v : bv::Value(v.ToDouble());
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: return v.ToDateTime();
    case ftBlob:
    case ftGraphic:
    case ftBytes:
    case ftVarBytes: return v.ToBytes();
    case ftUnknown: return v;
    default: return v.Type() == ValueType::String ? v : bv::Value(v.ToString());
    }
  } catch (const bv::Exception& e) {
    // A failed conversion knows only the value, so the field name is added here. Callers see an
    // EDatabaseError with the first message inside it; exceptions not derived from bv::Exception
    // pass through unchanged.
    throw EDatabaseError(QStringLiteral("Valor inválido para o campo '%1': %2").arg(fieldName, e.Message()));
  }
}

} // namespace detail

using detail::CellEnc;

const QString& Field::FieldName() const
{
  return q_->ColumnInfo(index_).name;
}

TFieldType Field::DataType() const
{
  return q_->ColumnInfo(index_).type;
}

int Field::Size() const
{
  return q_->ColumnInfo(index_).size;
}

int Field::Precision() const
{
  return q_->ColumnInfo(index_).precision;
}

int Field::Scale() const
{
  return q_->ColumnInfo(index_).scale;
}

bool Field::ReadOnly() const
{
  return q_->FieldReadOnly(index_);
}

bool Field::IsNull() const
{
  return q_->Cell(index_).IsNull();
}

// Looks the cell up once, so several getters on the result work on the same cell without asking
// the query again.
FieldValue Field::Read() const
{
  return FieldValue(q_, index_, q_->Cell(index_));
}

TFieldType FieldValue::DataType() const
{
  return q_->ColumnInfo(index_).type;
}

// A value in memory takes precedence over the raw bytes, here and in all getters below. An empty
// one is returned as Null, the same as a null cell.
bv::Value FieldValue::AsValue() const
{
  const CellRef& c = c_;
  if (c.val) return c.val->IsEmpty() ? bv::Value::Null() : *c.val;
  return detail::CellValue(q_->ColumnInfo(index_), c.p, c.len);
}

QString FieldValue::AsString() const
{
  const CellRef& c = c_;
  const detail::Column& col = q_->ColumnInfo(index_);
  if (c.val) {
    if (c.val->IsEmpty()) return {};
    // Dates are formatted by the column type, because the value alone does not tell a date, a time
    // and a date-time column apart.
    if (c.val->Type() == ValueType::DateTime) return detail::DisplayDateTime(c.val->ToDateTime(), col.type);
    return c.val->ToString();
  }
  if (!c.p) return {};
  switch (col.enc) {
  case CellEnc::Text:
    switch (col.type) {
    // These kinds leave the switch to be decoded by CellValue and formatted as values. Integer
    // kinds take the default instead and return the server's digits untouched.
    case ftBoolean:
    case ftFloat:
    case ftBCD:
    case ftCurrency:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: break;
    // Works on the digits as text, so a long decimal loses no precision in a double.
    case ftFMTBcd: return detail::TrimDecimals(c.p, c.len);
    case ftBlob:
    case ftGraphic:
    case ftBytes:
    case ftVarBytes: return QString::fromLatin1(c.p, c.len);
    default: return QString::fromUtf8(c.p, c.len);
    }
    break;
  case CellEnc::DateTime: return detail::DisplayDateTime(detail::ReadDouble(c.p), col.type);
  // Latin-1 maps each byte to one character of the same code, so binary data keeps its length;
  // only a memo is read as UTF-8.
  case CellEnc::Bytes:
    return col.type == ftMemo ? QString::fromUtf8(c.p, c.len) : QString::fromLatin1(c.p, c.len);
  default: break;
  }
  const bv::Value v = detail::CellValue(col, c.p, c.len);
  if (v.Type() == ValueType::DateTime) return detail::DisplayDateTime(v.ToDateTime(), col.type);
  return v.ToString();
}

int64_t FieldValue::AsLargeInt() const
{
  const CellRef& c = c_;
  if (c.val) return c.val->IsEmpty() ? 0 : c.val->ToInt64();
  if (!c.p) return 0;
  const detail::Column& col = q_->ColumnInfo(index_);
  if (col.enc == CellEnc::Int64) return detail::ReadInt64(c.p);
  int64_t v;
  // Tried for any text column, whatever its type. Text that does not parse as an integer is
  // decoded by CellValue according to the column type and then converted.
  if (col.enc == CellEnc::Text && detail::ParseInt64(c.p, c.len, v)) return v;
  return detail::CellValue(col, c.p, c.len).ToInt64();
}

int32_t FieldValue::AsInteger() const
{
  const CellRef& c = c_;
  if (c.val) return c.val->IsEmpty() ? 0 : c.val->ToInt32();
  if (!c.p) return 0;
  const detail::Column& col = q_->ColumnInfo(index_);
  int64_t v;
  // v is filled either by the native read or by ParseInt64 inside the condition; when neither
  // applies, CellValue does the work and v is not used.
  if (col.enc == CellEnc::Int64)
    v = detail::ReadInt64(c.p);
  else if (!(col.enc == CellEnc::Text && detail::ParseInt64(c.p, c.len, v)))
    return detail::CellValue(col, c.p, c.len).ToInt32();
  // A number such as 3000000000 does not fit, so the conversion of bv::Value decides the outcome,
  // as it does for a value in memory; a plain cast would silently change the number.
  if (v < INT32_MIN || v > INT32_MAX) return bv::Value(v).ToInt32();
  return int32_t(v);
}

double FieldValue::AsFloat() const
{
  const CellRef& c = c_;
  if (c.val) return c.val->IsEmpty() ? 0.0 : c.val->ToDouble();
  if (!c.p) return 0.0;
  const detail::Column& col = q_->ColumnInfo(index_);
  switch (col.enc) {
  case CellEnc::Int64: return double(detail::ReadInt64(c.p));
  case CellEnc::Double:
  // A DateTime cell already is a double day count, so its bytes are the answer.
  case CellEnc::DateTime: return detail::ReadDouble(c.p);
  case CellEnc::Text: {
    double d;
    if (col.type != ftDate && col.type != ftTime && col.type != ftDateTime &&
        detail::ParseDouble(c.p, c.len, d))
      return d;
    break;
  }
  default: break;
  }
  return detail::CellValue(col, c.p, c.len).ToDouble();
}

Currency FieldValue::AsCurrency() const
{
  const CellRef& c = c_;
  if (c.val) return c.val->IsEmpty() ? Currency() : c.val->ToCurrency();
  if (!c.p) return Currency();
  const detail::Column& col = q_->ColumnInfo(index_);
  if (col.enc == CellEnc::Text) {
    Currency v;
    // Parsing the text directly also spares ftFMTBcd columns the detour through double that
    // CellValue would take.
    if (detail::ParseCurrency(c.p, c.len, v)) return v;
  }
  return detail::CellValue(col, c.p, c.len).ToCurrency();
}

TDateTime FieldValue::AsDateTime() const
{
  const CellRef& c = c_;
  if (c.val) return c.val->IsEmpty() ? TDateTime() : c.val->ToDateTime();
  if (!c.p) return TDateTime();
  const detail::Column& col = q_->ColumnInfo(index_);
  if (col.enc == CellEnc::DateTime) return detail::ReadDouble(c.p);
  double d;
  if (col.enc == CellEnc::Text && IsDateTimeType(col.type))
    return detail::ParseDateTimeText(c.p, c.len, d) ? d : 0.0;
  const bv::Value v = detail::CellValue(col, c.p, c.len);
  return v.IsEmpty() ? TDateTime() : v.ToDateTime();
}

bool FieldValue::AsBoolean() const
{
  const CellRef& c = c_;
  if (c.val) return c.val->IsEmpty() ? false : c.val->ToBool();
  if (!c.p) return false;
  const detail::Column& col = q_->ColumnInfo(index_);
  if (col.enc == CellEnc::Int64) return detail::ReadInt64(c.p) != 0;
  if (col.enc == CellEnc::Text) {
    bool b;
    // Unrecognised text goes on to CellValue, which raises EConvertError if the column is
    // ftBoolean and otherwise converts by type.
    if (detail::TextIsTrue(c.p, c.len, b)) return b;
  }
  return detail::CellValue(col, c.p, c.len).ToBool();
}

QByteArray FieldValue::AsBytes() const
{
  const CellRef& c = c_;
  if (c.val) {
    if (c.val->IsEmpty()) return {};
    // Strings become UTF-8, matching how AsString reads text cells.
    return c.val->Type() == ValueType::String ? c.val->ToString().toUtf8() : c.val->ToBytes();
  }
  if (!c.p) return {};
  const detail::Column& col = q_->ColumnInfo(index_);
  switch (col.enc) {
  case CellEnc::PgBytea: return detail::DecodeBytea(c.p, c.len);
  case CellEnc::Text:
  case CellEnc::Bytes:
  case CellEnc::Bits: return QByteArray(c.p, c.len);
  // Native numbers and dates are returned as their text, not as their 8 bytes in memory: an
  // integer cell of 42 gives the two characters "42".
  default: return AsString().toUtf8();
  }
}

// This and the setters below all end in the query's SetFieldValue. Field keeps no copy, so a later
// Read asks the query again.
void Field::SetAsString(const QString& v)
{
  q_->SetFieldValue(index_, v);
}

void Field::SetAsInteger(int32_t v)
{
  q_->SetFieldValue(index_, v);
}

void Field::SetAsLargeInt(int64_t v)
{
  q_->SetFieldValue(index_, v);
}

void Field::SetAsFloat(double v)
{
  q_->SetFieldValue(index_, v);
}

void Field::SetAsCurrency(Currency v)
{
  q_->SetFieldValue(index_, v);
}

void Field::SetAsDateTime(TDateTime v)
{
  q_->SetFieldValue(index_, v);
}

void Field::SetAsBoolean(bool v)
{
  q_->SetFieldValue(index_, v);
}

void Field::SetAsBytes(const QByteArray& v)
{
  q_->SetFieldValue(index_, v);
}

void Field::SetValue(const bv::Value& v)
{
  q_->SetFieldValue(index_, v);
}

// Passes Null, which is distinct from the empty string or zero that a typed setter would pass.
void Field::Clear()
{
  q_->SetFieldValue(index_, bv::Value::Null());
}

} // namespace bv::db
