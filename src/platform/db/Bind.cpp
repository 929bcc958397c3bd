#include "platform/db/Bind.h"

#include "platform/db/DbError.h"

#include <cmath>

namespace bv::db::detail {

namespace {
constexpr double kFirstDay = -693593; // 0001-01-01
constexpr double kLastDay = 2958465;  // 9999-12-31
} // namespace

WireKind KindOf(TFieldType declared, const bv::Value& v)
{
  switch (declared) {
  case ftSmallint:
  case ftInteger:
  case ftWord: return WireKind::Int32;
  case ftLargeint:
  case ftAutoInc: return WireKind::Int64;
  case ftBoolean: return WireKind::Bool;
  case ftFloat: return WireKind::Double;
  case ftCurrency:
  case ftBCD:
  case ftFMTBcd: return WireKind::Numeric;
  case ftDate: return WireKind::Date;
  case ftTime: return WireKind::Time;
  case ftDateTime:
  case ftTimeStamp: return WireKind::DateTime;
  case ftBlob:
  case ftGraphic:
  case ftBytes:
  case ftVarBytes: return WireKind::Bytes;
  case ftString:
  case ftWideString:
  case ftFixedChar:
  case ftMemo:
  case ftWideMemo:
  case ftGuid: return WireKind::Text;
  case ftUnknown: break;
  }
  switch (v.Type()) {
  case ValueType::Boolean: return WireKind::Bool;
  case ValueType::Int32: return WireKind::Int32;
  case ValueType::Int64: return WireKind::Int64;
  case ValueType::Double: return WireKind::Double;
  case ValueType::Currency: return WireKind::Numeric;
  case ValueType::DateTime: return WireKind::DateTime;
  case ValueType::Bytes: return WireKind::Bytes;
  default: return WireKind::Text;
  }
}

WireValue ToWire(const QString& name, TFieldType declared, const bv::Value& v)
{
  WireValue w;
  w.kind = KindOf(declared, v);
  if (v.IsEmpty()) return w;
  w.null = false;
  try {
    switch (w.kind) {
    case WireKind::Int32:
      w.i = v.ToInt64();
      if (w.i < INT32_MIN || w.i > INT32_MAX) w.kind = WireKind::Int64;
      break;
    case WireKind::Int64: w.i = v.ToInt64(); break;
    case WireKind::Bool: w.i = v.ToBool() ? 1 : 0; break;
    case WireKind::Double: w.d = v.ToDouble(); break;
    case WireKind::Numeric:
      if (v.Type() == ValueType::Double) {
        w.d = v.ToDouble();
        w.numericFromDouble = true;
      } else {
        w.c = v.ToCurrency();
      }
      break;
    case WireKind::Date:
    case WireKind::Time:
    case WireKind::DateTime:
      w.d = v.ToDateTime();
      // Days of the years 1 to 9999; the servers would store others changed (a zero date on MySQL).
      if (!std::isfinite(w.d))
        throw EDatabaseError(
            QStringLiteral("Valor inválido para o parâmetro '%1': data não finita").arg(name));
      if (w.kind != WireKind::Time && (w.d <= kFirstDay - 1 || w.d >= kLastDay + 1))
        throw EDatabaseError(
            QStringLiteral("Valor inválido para o parâmetro '%1': data fora dos anos 1 a 9999").arg(name));
      break;
    case WireKind::Text:
    case WireKind::Bytes: break; // read straight from the value
    }
  } catch (const EDatabaseError&) {
    throw;
  } catch (const bv::Exception& e) {
    throw EDatabaseError(QStringLiteral("Valor inválido para o parâmetro '%1': %2").arg(name, e.Message()));
  }
  return w;
}

} // namespace bv::db::detail
