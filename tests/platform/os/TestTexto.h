#pragma once
// Readable texts in failure messages.
#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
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
QT_END_NAMESPACE
