#include "platform/rtl/Value.h"

#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatText.h"

#include <cmath>
#include <limits>

namespace bv {

const char* ValueTypeName(ValueType t)
{
  switch (t) {
  case ValueType::Unassigned: return "Empty";
  case ValueType::Null: return "Null";
  case ValueType::Boolean: return "Boolean";
  case ValueType::Int32: return "Integer";
  case ValueType::Int64: return "Int64";
  case ValueType::Double: return "Double";
  case ValueType::Currency: return "Currency";
  case ValueType::DateTime: return "Date";
  case ValueType::String: return "String";
  case ValueType::Bytes: return "Bytes";
  case ValueType::Object: return "Object";
  }
  return "?";
}

void Value::Fail(const char* target) const
{
  QString what = QString::fromLatin1(ValueTypeName(Type()));
  if (Type() == ValueType::String) what += QString(" \"%1\"").arg(std::get<QString>(v_).left(60));
  throw EVariantError(
      QString("Não é possível converter o valor do tipo (%1) para o tipo (%2)").arg(what, target));
}

bool Value::IsNumeric() const
{
  switch (Type()) {
  case ValueType::Int32:
  case ValueType::Int64:
  case ValueType::Double:
  case ValueType::Currency: return true;
  default: return false;
  }
}

namespace {
QString DateText(double dt)
{
  return DateTimeToStr(dt);
}

// "hh:mm[:ss[.fraction]]" (fraction cut to milliseconds).
bool ParseIsoTime(QStringView t, double& out)
{
  int ms = 0;
  const qsizetype point = t.indexOf(u'.');
  if (point >= 0) {
    const QStringView frac = t.mid(point + 1);
    if (frac.isEmpty() || frac.size() > 9) return false;
    for (qsizetype k = 0; k < frac.size(); ++k) {
      if (!frac[k].isDigit() || frac[k].unicode() > 127) return false;
      if (k < 3) ms = ms * 10 + (frac[k].unicode() - u'0');
    }
    for (qsizetype k = frac.size(); k < 3; ++k)
      ms *= 10;
    t = t.left(point);
  }
  const QString form = t.size() == 5 ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss");
  const QTime tm = QTime::fromString(t.toString(), form);
  if (!tm.isValid()) return false;
  out = FromQTime(tm.addMSecs(ms));
  return true;
}

// ISO "yyyy-mm-dd[( |T)hh:mm[:ss[.fff]]]" or the Brazilian forms of StrToDateTime. Date and time are read
// apart, so that a wall-clock time the local zone skips still parses.
bool ParseDateText(const QString& s, double& out)
{
  const QStringView t = QStringView(s).trimmed();
  if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-') {
    const QDate d = QDate::fromString(t.left(10).toString(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return false;
    double time = 0;
    if (t.size() > 10) {
      if ((t[10] != u' ' && t[10] != u'T') || !ParseIsoTime(t.mid(11), time)) return false;
    }
    const double date = FromQDate(d);
    out = date >= 0 ? date + time : date - time;
    return true;
  }
  TDateTime v;
  if (!TryStrToDateTime(s, v)) return false;
  out = v;
  return true;
}
} // namespace

QString Value::ToString() const
{
  switch (Type()) {
  case ValueType::Unassigned:
  case ValueType::Null: return {};
  case ValueType::Boolean: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
  case ValueType::Int32: return QString::number(std::get<int32_t>(v_));
  case ValueType::Int64: return QString::number(std::get<int64_t>(v_));
  case ValueType::Double: return FloatToStrGeneral(std::get<double>(v_));
  case ValueType::Currency: return std::get<Currency>(v_).ToString();
  case ValueType::DateTime: return DateText(std::get<TDateTime>(v_));
  case ValueType::String: return std::get<QString>(v_);
  case ValueType::Bytes: return QString::fromLatin1(std::get<QByteArray>(v_));
  case ValueType::Object: {
    auto& o = std::get<std::shared_ptr<const ValueObject>>(v_);
    return o ? o->ToText() : QString();
  }
  }
  return {};
}

bool Value::ToBool() const
{
  switch (Type()) {
  case ValueType::Boolean: return std::get<bool>(v_);
  case ValueType::Int32: return std::get<int32_t>(v_) != 0;
  case ValueType::Int64: return std::get<int64_t>(v_) != 0;
  case ValueType::Double: return std::get<double>(v_) != 0;
  case ValueType::Currency: return std::get<Currency>(v_).Raw() != 0;
  case ValueType::String:
  case ValueType::Bytes: {
    const QString s = ToString().trimmed();
    if (s.compare("true", Qt::CaseInsensitive) == 0) return true;
    if (s.compare("false", Qt::CaseInsensitive) == 0) return false;
    double d;
    if (TryStrToFloatAny(s, d)) return d != 0;
    break;
  }
  default: break;
  }
  Fail("Boolean");
}

int64_t Value::ToInt64() const
{
  auto fromDouble = [this](double d) -> int64_t {
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18) Fail("Int64");
    return int64_t(std::nearbyint(d));
  };
  switch (Type()) {
  case ValueType::Boolean: return std::get<bool>(v_) ? 1 : 0;
  case ValueType::Int32: return std::get<int32_t>(v_);
  case ValueType::Int64: return std::get<int64_t>(v_);
  case ValueType::Double: return fromDouble(std::get<double>(v_));
  case ValueType::Currency: {
    // Half to even on the exact digits, as Delphi's Round.
    const int64_t r = std::get<Currency>(v_).Raw();
    int64_t q = r / Currency::Scale;
    const int64_t rem = r % Currency::Scale;
    const int64_t twice = 2 * (rem < 0 ? -rem : rem);
    if (twice > Currency::Scale || (twice == Currency::Scale && (q & 1))) q += r < 0 ? -1 : 1;
    return q;
  }
  case ValueType::DateTime: return fromDouble(std::get<TDateTime>(v_).Val);
  case ValueType::String:
  case ValueType::Bytes: {
    const QString s = ToString().trimmed();
    bool ok = false;
    qlonglong n = s.toLongLong(&ok);
    if (ok) return n;
    double d;
    if (TryStrToFloatAny(s, d)) return fromDouble(d);
    break;
  }
  default: break;
  }
  Fail("Int64");
}

int32_t Value::ToInt32() const
{
  if (Type() == ValueType::Int32) return std::get<int32_t>(v_);
  int64_t n;
  try {
    n = ToInt64();
  } catch (const EVariantError&) {
    Fail("Integer");
  }
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) Fail("Integer");
  return int32_t(n);
}

double Value::ToDouble() const
{
  switch (Type()) {
  case ValueType::Boolean: return std::get<bool>(v_) ? 1 : 0;
  case ValueType::Int32: return std::get<int32_t>(v_);
  case ValueType::Int64: return double(std::get<int64_t>(v_));
  case ValueType::Double: return std::get<double>(v_);
  case ValueType::Currency: return std::get<Currency>(v_).ToDouble();
  case ValueType::DateTime: return std::get<TDateTime>(v_).Val;
  case ValueType::String:
  case ValueType::Bytes: {
    double d;
    if (TryStrToFloatAny(ToString(), d)) return d;
    if (ParseDateText(ToString(), d)) return d;
    break;
  }
  default: break;
  }
  Fail("Double");
}

Currency Value::ToCurrency() const
{
  switch (Type()) {
  case ValueType::Currency: return std::get<Currency>(v_);
  case ValueType::Int32: return Currency(int64_t(std::get<int32_t>(v_)));
  case ValueType::Int64: return Currency(std::get<int64_t>(v_));
  case ValueType::String:
  case ValueType::Bytes: {
    Currency c;
    if (Currency::TryParse(ToString(), c)) return c;
    break;
  }
  case ValueType::Boolean:
  case ValueType::Double:
  case ValueType::DateTime: {
    const double d = ToDouble();
    if (!std::isfinite(d) || std::fabs(d) >= 922337203685477.0) break;
    return Currency(d);
  }
  default: break;
  }
  Fail("Currency");
}

TDateTime Value::ToDateTime() const
{
  switch (Type()) {
  case ValueType::DateTime: return std::get<TDateTime>(v_);
  case ValueType::Int32:
  case ValueType::Int64:
  case ValueType::Double:
  case ValueType::Currency: return ToDouble();
  case ValueType::String:
  case ValueType::Bytes: {
    double d;
    if (ParseDateText(ToString(), d)) return d;
    if (TryStrToFloatAny(ToString(), d)) return d;
    break;
  }
  default: break;
  }
  Fail("Date");
}

QByteArray Value::ToBytes() const
{
  switch (Type()) {
  case ValueType::Unassigned:
  case ValueType::Null: return {};
  case ValueType::Bytes: return std::get<QByteArray>(v_);
  case ValueType::String: return std::get<QString>(v_).toUtf8();
  default: return ToString().toUtf8();
  }
}

std::shared_ptr<const ValueObject> Value::ToObject() const
{
  if (Type() == ValueType::Object) return std::get<std::shared_ptr<const ValueObject>>(v_);
  return nullptr;
}

} // namespace bv
