#include "persistence/bvNullable.h"

#include "platform/rtl/FloatText.h"

namespace bv {

void NullableNonNullPointer()
{
  throw EVariantError(QStringLiteral("Cannot assigned non-null pointer to nullable type."));
}

QString NullableText(bool v)
{
  return v ? QStringLiteral("True") : QStringLiteral("False");
}

QString NullableText(double v)
{
  return FloatToStrGeneral(v).replace('.', ',');
}

QString NullableText(Currency v)
{
  return v.ToString().replace('.', ',');
}

QString NullableDateText(double v, int kind)
{
  const QDate d = ToQDate(v);
  const QTime t = ToQTime(v);
  const QString date = d.toString("dd/MM/yyyy");
  const QString time = t.toString("hh:mm:ss");
  if (kind == 1) return date;
  if (kind == 2) return time;
  return t.msecsSinceStartOfDay() == 0 ? date : date + ' ' + time;
}

} // namespace bv
