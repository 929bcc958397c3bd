#include "FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bv {

QString FloatToStrGeneral(double v)
{
  if (std::isnan(v)) return QStringLiteral("NAN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (v == 0) return QStringLiteral("0");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", v);
  // buf: [-]d.dddddddddddddde[+-]xx
  char* e = std::strchr(buf, 'e');
  int exp = std::atoi(e + 1);
  if (exp >= 15 || std::fabs(v) < 0.00001) {
    *e = 0;
    QString mant = QString::fromLatin1(buf);
    if (mant.contains('.')) {
      while (mant.endsWith('0')) mant.chop(1);
      if (mant.endsWith('.')) mant.chop(1);
    }
    return mant + 'E' + QString::number(exp);
  }
  int decimals = 14 - exp;
  if (decimals < 0) decimals = 0;
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  QString s = QString::fromLatin1(buf);
  if (s.contains('.')) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
  }
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}

bool TryStrToFloatAny(const QString& text, double& out)
{
  QString t = text.trimmed();
  if (t.isEmpty()) return false;
  if (t.count(',') + t.count('.') > 1) return false;
  t.replace(',', '.');
  for (QChar c : t)
    if (!(c.isDigit() || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  bool ok = false;
  double d = t.toDouble(&ok); // QString::toDouble is locale-independent ("C")
  if (!ok) return false;
  out = d;
  return true;
}

} // namespace bv
