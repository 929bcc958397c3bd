#include "bvNullable.h"

#include "FloatText.h"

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
  const QDateTime q = ToQDateTime(v);
  const QString date = q.date().toString("dd/MM/yyyy");
  const QString time = q.time().toString("hh:mm:ss");
  if (kind == 1) return date;
  if (kind == 2) return time;
  return q.time().msecsSinceStartOfDay() == 0 ? date : date + ' ' + time;
}

} // namespace bv
