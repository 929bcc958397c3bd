#pragma once
// The letters a to z upper-cased; every other character, an accented letter included, as it stands.
#include <QChar>
#include <QString>

namespace bv {

inline QChar MaiusculaAscii(QChar c)
{
  const char16_t u = c.unicode();
  return u >= u'a' && u <= u'z' ? QChar(char16_t(u - u'a' + u'A')) : c;
}

inline QString MaiusculasAscii(QString s)
{
  for (QChar& c : s)
    c = MaiusculaAscii(c);
  return s;
}

} // namespace bv
