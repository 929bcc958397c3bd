#pragma once
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <variant>

namespace bv {

// An opaque value that a Value may carry (a parsed JSON document, for one); it knows its text.
class ValueObject {
public:
  virtual ~ValueObject() = default;
  virtual QString ToText() const = 0;
};

enum class ValueType {
  Unassigned,
  Null,
  Boolean,
  Int32,
  Int64,
  Double,
  Currency,
  DateTime,
  String,
  Bytes,
  Object
};

const char* ValueTypeName(ValueType t);

// The variant of the program: unassigned, null, or one typed value, converting to the other kinds with
// text parsing. Conversions that cannot be made raise EVariantError.
class Value {
public:
  Value() = default;
  Value(bool v) : v_(v) {}
  Value(int32_t v) : v_(v) {}
  Value(int64_t v) : v_(v) {}
  Value(long long v) : v_(int64_t(v)) {}
  Value(unsigned v) : v_(int64_t(v)) {}
  Value(double v) : v_(v) {}
  Value(Currency v) : v_(v) {}
  Value(TDateTime v) : v_(v) {}
  Value(TDate v) : v_(TDateTime(v)) {}
  Value(TTime v) : v_(TDateTime(v)) {}
  Value(const QString& v) : v_(v) {}
  Value(QString&& v) : v_(std::move(v)) {}
  Value(const char* v) : v_(QString::fromUtf8(v)) {}
  Value(const QByteArray& v) : v_(v) {}
  Value(std::shared_ptr<const ValueObject> o) : v_(std::move(o)) {}

  static Value Null()
  {
    Value r;
    r.v_ = NullTag{};
    return r;
  }

  ValueType Type() const { return ValueType(v_.index()); }
  bool IsUnassigned() const { return v_.index() == 0; }
  bool IsNull() const { return v_.index() == 1; }
  // Null or unassigned.
  bool IsEmpty() const { return v_.index() <= 1; }
  bool IsNumeric() const;

  // Null and unassigned give the empty text; Boolean "True"/"False"; numbers with "." as separator;
  // dates "dd/mm/yyyy hh:nn:ss" (date alone at midnight); bytes one character per byte.
  QString ToString() const;
  bool ToBool() const;
  int32_t ToInt32() const;
  int64_t ToInt64() const;
  double ToDouble() const;
  Currency ToCurrency() const;
  TDateTime ToDateTime() const;
  QByteArray ToBytes() const;
  std::shared_ptr<const ValueObject> ToObject() const;

  // Same kind and same value (two nulls, two unassigned are equal).
  friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) { return true; }
  };
  [[noreturn]] void Fail(const char* target) const;

  std::variant<std::monostate, NullTag, bool, int32_t, int64_t, double, Currency, TDateTime, QString,
               QByteArray, std::shared_ptr<const ValueObject>>
      v_;
};

} // namespace bv
