#include "platform/db/ArrayText.h"

#include "platform/db/ValueText.h"

#include <charconv>

namespace bv::db {

void AppendArrayElement(std::string& out, const bv::Value& v, TFieldType type)
{
  if (v.IsEmpty()) {
    out += "NULL";
    return;
  }
  switch (type) {
  case ftBoolean: out += v.ToBool() ? 't' : 'f'; return;
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftLargeint:
  case ftAutoInc: {
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, v.ToInt64());
    out.append(b, r.ptr);
    return;
  }
  case ftFloat: detail::AppendDouble(out, v.ToDouble()); return;
  case ftCurrency:
  case ftBCD:
  case ftFMTBcd: detail::AppendCurrency(out, v.ToCurrency()); return;
  default: break;
  }
  out += '"';
  switch (type) {
  case ftDate:
  case ftTime:
  case ftDateTime:
  case ftTimeStamp: detail::AppendWireDateTime(out, v.ToDateTime().Val, type); break;
  default: {
    const QByteArray t = v.ToString().toUtf8();
    for (const char c : t) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
  }
  out += '"';
}

} // namespace bv::db
