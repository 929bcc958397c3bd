#pragma once
// Readable Qt texts and values in GoogleTest's failure messages. Every test that compares these types
// includes this (the other support headers do).
#include "platform/rtl/Value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
// Texts streamed into a failure message (EXPECT_...() << text).
inline std::ostream& operator<<(std::ostream& o, const QString& s)
{
  return o << s.toStdString();
}
inline void PrintTo(const QString& s, std::ostream* os)
{
  *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
  *os << '{';
  for (const QString& s : l)
    *os << "\n  \"" << s.toStdString() << '"';
  *os << " }";
}
// Bytes outside printable ASCII as \xNN.
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
  static const char hex[] = "0123456789abcdef";
  *os << '"';
  for (const char ch : b) {
    const auto u = static_cast<unsigned char>(ch);
    if (u >= 0x20 && u < 0x7f && u != '\\')
      *os << ch;
    else
      *os << "\\x" << hex[u >> 4] << hex[u & 15];
  }
  *os << '"';
}
QT_END_NAMESPACE

namespace bv {
inline void PrintTo(const Value& v, std::ostream* os)
{
  *os << ValueTypeName(v.Type()) << "(" << v.ToString().toStdString() << ")";
}
} // namespace bv
