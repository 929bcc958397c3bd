#pragma once
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Value.h"

#include <QString>
#include <cstddef>
#include <type_traits>

namespace bv {

// A value or no value at all: a database null read into an entity is written back as null.
// Nine instances are used: QString, bool, int32_t, int64_t, double, Currency, TDate, TTime, TDateTime.
template <typename T>
struct Nullable {
  T FValue{};
  bool FHasValue = false;

  Nullable() = default;
  Nullable(const T& v) : FValue(v), FHasValue(true) {}
  Nullable(std::nullptr_t) {}
  // A null or unassigned value clears; any other converts to T.
  Nullable(const Value& v) { *this = Create(v); }

  static Nullable Create(const T& v) { return Nullable(v); }
  static Nullable Create(const Value& v)
  {
    Nullable r;
    if (v.IsEmpty()) return r;
    r.FValue = FromValue(v);
    r.FHasValue = true;
    return r;
  }

  bool HasValue() const { return FHasValue; }
  const T& Value() const { return FValue; }
  T GetValueOrDefault() const { return FHasValue ? FValue : T{}; }
  T GetValueOrDefault(const T& def) const { return FHasValue ? FValue : def; }
  void Clear()
  {
    FHasValue = false;
    FValue = T{};
  }

  bool Equals(const Nullable& o) const
  {
    if (!FHasValue || !o.FHasValue) return FHasValue == o.FHasValue;
    return FValue == o.FValue;
  }
  friend bool operator==(const Nullable& a, const Nullable& b) { return a.Equals(b); }
  friend bool operator!=(const Nullable& a, const Nullable& b) { return !a.Equals(b); }

  operator T() const { return FValue; }
  operator bv::Value() const { return ToVariant(); }
  bv::Value ToVariant() const { return FHasValue ? bv::Value(FValue) : bv::Value::Null(); }
  QString ToString() const;

private:
  static T FromValue(const bv::Value& v);
};

// The null pointer clears; any other pointer is a fault of the caller.
[[noreturn]] void NullableNonNullPointer();
template <typename T>
Nullable<T> NullableFromPointer(const void* p)
{
  if (p) NullableNonNullPointer();
  return {};
}

// Text forms shared by ToString (Brazilian short date "dd/mm/yyyy", long time "hh:nn:ss").
QString NullableText(bool v);
QString NullableText(double v);
QString NullableText(Currency v);
QString NullableDateText(double v, int kind); // 0 date-time, 1 date, 2 time

template <typename T>
QString Nullable<T>::ToString() const
{
  if (!FHasValue) return QStringLiteral("Null");
  if constexpr (std::is_same_v<T, QString>)
    return FValue;
  else if constexpr (std::is_same_v<T, bool>)
    return NullableText(FValue);
  else if constexpr (std::is_integral_v<T>)
    return QString::number(FValue);
  else if constexpr (std::is_same_v<T, double>)
    return NullableText(FValue);
  else if constexpr (std::is_same_v<T, Currency>)
    return NullableText(FValue);
  else if constexpr (std::is_same_v<T, TDate>)
    return NullableDateText(FValue.Val, 1);
  else if constexpr (std::is_same_v<T, TTime>)
    return NullableDateText(FValue.Val, 2);
  else
    return NullableDateText(FValue.Val, 0);
}

template <typename T>
T Nullable<T>::FromValue(const bv::Value& v)
{
  // The typed conversion of a variant: integers, floats and dates convert among themselves; a text or a
  // kind that does not fit T is an invalid cast (callers parse texts themselves).
  auto invalid = []() -> T { throw EVariantError(QStringLiteral("Invalid class typecast")); };
  const ValueType t = v.Type();
  const bool integral = t == ValueType::Int32 || t == ValueType::Int64;
  const bool floating = t == ValueType::Double || t == ValueType::Currency || t == ValueType::DateTime;
  if constexpr (std::is_same_v<T, QString>) {
    return v.ToString();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (t == ValueType::Boolean) return v.ToBool();
    return invalid();
  } else if constexpr (std::is_integral_v<T>) {
    if (integral) return T(v.ToInt64());
    return invalid();
  } else if constexpr (std::is_same_v<T, Currency>) {
    if (integral || floating) return v.ToCurrency();
    return invalid();
  } else {
    if (integral || floating) return T(v.ToDouble());
    return invalid();
  }
}

} // namespace bv
