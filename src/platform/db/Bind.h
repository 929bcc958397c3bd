#pragma once
// The kind in which a parameter travels: its declared data type, or the value's own kind for ftUnknown.
#include "platform/db/Driver.h"

namespace bv::db::detail {

enum class WireKind { Text, Int32, Int64, Bool, Double, Numeric, Date, Time, DateTime, Bytes };

WireKind KindOf(TFieldType declared, const bv::Value& v);

// The value converted for its wire kind; conversion failures raise EDatabaseError naming the parameter.
struct WireValue {
  WireKind kind = WireKind::Text;
  bool null = true;
  int64_t i = 0;
  double d = 0; // Double, Date, Time, DateTime
  Currency c;
  bool numericFromDouble = false;
};

WireValue ToWire(const QString& name, TFieldType declared, const bv::Value& v);

} // namespace bv::db::detail
