#include "DateTime.h"

#include "Exceptions.h"

#include <cmath>

namespace bv {
namespace {
const QDate kEpoch(1899, 12, 30);

// Delphi semantics: the date is the whole part towards zero, the time the absolute fraction.
void Split(double dt, qint64& days, qint64& msecs)
{
  qint64 totalMs = std::llround(std::fabs(dt) * MSecsPerDay);
  days = totalMs / qint64(MSecsPerDay);
  msecs = totalMs % qint64(MSecsPerDay);
  if (dt < 0) days = -days;
}
} // namespace

QDate ToQDate(double dt)
{
  qint64 days, ms;
  Split(dt, days, ms);
  return kEpoch.addDays(days);
}

QTime ToQTime(double dt)
{
  qint64 days, ms;
  Split(dt, days, ms);
  return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime ToQDateTime(double dt)
{
  qint64 days, ms;
  Split(dt, days, ms);
  return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

double FromQDate(const QDate& d)
{
  return d.isValid() ? double(kEpoch.daysTo(d)) : 0.0;
}

double FromQTime(const QTime& t)
{
  return t.isValid() ? t.msecsSinceStartOfDay() / MSecsPerDay : 0.0;
}

double FromQDateTime(const QDateTime& dt)
{
  if (!dt.isValid()) return 0.0;
  double d = FromQDate(dt.date());
  double t = FromQTime(dt.time());
  return d >= 0 ? d + t : d - t;
}

bool TryEncodeDate(int year, int month, int day, double& out)
{
  if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) return false;
  out = FromQDate(QDate(year, month, day));
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, double& out)
{
  if (!QTime::isValid(hour, minute, second, msec)) return false;
  out = FromQTime(QTime(hour, minute, second, msec));
  return true;
}

TDate EncodeDate(int year, int month, int day)
{
  double v;
  if (!TryEncodeDate(year, month, day, v))
    throw EConvertError(QString("Data inválida: %1-%2-%3").arg(year).arg(month).arg(day));
  return v;
}

TTime EncodeTime(int hour, int minute, int second, int msec)
{
  double v;
  if (!TryEncodeTime(hour, minute, second, msec, v))
    throw EConvertError(QString("Hora inválida: %1:%2:%3.%4").arg(hour).arg(minute).arg(second).arg(msec));
  return v;
}

void DecodeDate(double dt, int& year, int& month, int& day)
{
  ToQDate(dt).getDate(&year, &month, &day);
}

void DecodeTime(double dt, int& hour, int& minute, int& second, int& msec)
{
  QTime t = ToQTime(dt);
  hour = t.hour();
  minute = t.minute();
  second = t.second();
  msec = t.msec();
}

TDateTime Now() { return FromQDateTime(QDateTime::currentDateTime()); }
TDate Date() { return FromQDate(QDate::currentDate()); }
TTime Time() { return FromQTime(QTime::currentTime()); }

} // namespace bv
