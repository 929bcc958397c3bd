#include "platform/rtl/FloatText.h"

#include "platform/rtl/DecimalDigits.h"

#include <cmath>

namespace bv {

QString FloatToStrGeneral(double v)
{
  if (std::isnan(v)) return QStringLiteral("NAN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  // The JSON and SQL texts switch to the exponent form only below 0.00001.
  return QString::fromLatin1(detail::GeneralText(detail::DecimalFromDouble(v, 15), 15, 0, '.', -4));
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
