#include "Value.h"

#include "Exceptions.h"
#include "FloatText.h"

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
  throw EVariantError(QString("Não é possível converter o valor do tipo (%1) para o tipo (%2)").arg(what, target));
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
  QDateTime q = ToQDateTime(dt);
  if (q.time().msecsSinceStartOfDay() == 0) return q.date().toString("dd/MM/yyyy");
  return q.toString("dd/MM/yyyy hh:mm:ss");
}

bool ParseDateText(const QString& s, double& out)
{
  static const char* forms[] = {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz",
                                "yyyy-MM-dd",          "dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm",
                                "dd/MM/yyyy",          "hh:mm:ss",            "hh:mm"};
  const QString t = s.trimmed();
  for (const char* f : forms) {
    const QString form = QString::fromLatin1(f);
    if (!form.contains("yy")) {
      QTime tm = QTime::fromString(t, form);
      if (tm.isValid()) {
        out = FromQTime(tm);
        return true;
      }
      continue;
    }
    QDateTime d = QDateTime::fromString(t, form);
    if (d.isValid()) {
      out = FromQDateTime(d);
      return true;
    }
  }
  return false;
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
    int64_t r = std::get<Currency>(v_).Raw();
    return fromDouble(double(r) / Currency::Scale);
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
  case ValueType::DateTime: return Currency(ToDouble());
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
