#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"

#include <QTimeZone>

#include <cmath>

namespace bv {
namespace {
// Constant-initialised (1899-12-30), so day counts work in other static initialisers too.
constexpr QDate kEpoch = QDate::fromJulianDay(2415019);

// Open bounds: the day before 0001-01-01 and the day after 9999-12-31.
constexpr double kMinDay = -693594;
constexpr double kMaxDay = 2958466;

// Delphi semantics: the date is the whole part towards zero, the time the absolute fraction.
// False (no date) for NaN, infinities and values outside years 1..9999.
bool Split(double dt, qint64& days, qint64& msecs)
{
  days = msecs = 0;
  if (!(dt > kMinDay && dt < kMaxDay)) return false;
  qint64 totalMs = std::llround(std::fabs(dt) * MSecsPerDay);
  days = totalMs / qint64(MSecsPerDay);
  msecs = totalMs % qint64(MSecsPerDay);
  if (dt < 0) days = -days;
  return true;
}
} // namespace

QDate ToQDate(double dt)
{
  qint64 days, ms;
  if (!Split(dt, days, ms)) return {};
  return kEpoch.addDays(days);
}

QTime ToQTime(double dt)
{
  qint64 days, ms;
  if (!Split(dt, days, ms)) return {};
  return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime ToQDateTime(double dt)
{
  qint64 days, ms;
  if (!Split(dt, days, ms)) return {};
  const QDate d = kEpoch.addDays(days);
  const QTime t = QTime::fromMSecsSinceStartOfDay(int(ms));
  QDateTime local(d, t);
  // A wall-clock time that the local zone skips (the start of daylight saving: midnight of 2018-11-04 in
  // Brazil) has no local QDateTime; keep its date and time readable through a UTC one.
  if (!local.isValid()) return QDateTime(d, t, Qt::UTC);
  return local;
}

double FromQDate(const QDate& d)
{
  return d.isValid() ? double(kEpoch.daysTo(d)) : 0.0;
}

double FromQTime(const QTime& t)
{
  return t.isValid() ? t.msecsSinceStartOfDay() / MSecsPerDay : 0.0;
}

namespace {
QDateTime SameZone(const QDateTime& like, const QDate& d, const QTime& t)
{
  if (like.timeSpec() == Qt::TimeZone) return QDateTime(d, t, like.timeZone());
  return QDateTime(d, t, like.timeSpec(), like.offsetFromUtc());
}

// A wall-clock time inside a gap of its zone (the start of daylight saving) becomes the first valid time
// after the gap; gaps begin and end on whole minutes.
QDateTime AfterGap(const QDateTime& dt)
{
  const QDate d = dt.date();
  const QTime t = dt.time();
  if (!d.isValid() || !t.isValid()) return {};
  const int start = t.hour() * 60 + t.minute();
  for (int minutes = start + 1; minutes <= start + 24 * 60; ++minutes) {
    const QDateTime candidate =
        SameZone(dt, d.addDays(minutes / (24 * 60)), QTime(minutes / 60 % 24, minutes % 60));
    if (candidate.isValid()) return candidate;
  }
  return {};
}
} // namespace

double FromQDateTime(const QDateTime& value)
{
  const QDateTime dt = value.isValid() ? value : AfterGap(value);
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
  year = month = day = 0;
  const QDate d = ToQDate(dt);
  if (d.isValid()) d.getDate(&year, &month, &day);
}

void DecodeTime(double dt, int& hour, int& minute, int& second, int& msec)
{
  hour = minute = second = msec = 0;
  const QTime t = ToQTime(dt);
  if (!t.isValid()) return;
  hour = t.hour();
  minute = t.minute();
  second = t.second();
  msec = t.msec();
}

TDateTime Now()
{
  return FromQDateTime(QDateTime::currentDateTime());
}
TDate Date()
{
  return FromQDate(QDate::currentDate());
}
TTime Time()
{
  return FromQTime(QTime::currentTime());
}

} // namespace bv
