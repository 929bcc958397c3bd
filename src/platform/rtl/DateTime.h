#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <compare>

namespace bv::detail {

// A day count: whole part the date (day 0 is 1899-12-30), fraction the time of day.
// Three kinds with one layout, so that a date, a time and a date-time stay apart in the type system.
template <int Kind>
struct DayCount {
  double Val = 0;

  constexpr DayCount() = default;
  constexpr DayCount(double v) : Val(v) {}
  template <int Other>
  constexpr DayCount(DayCount<Other> o) : Val(o.Val)
  {
  }
  constexpr operator double() const { return Val; }
  friend constexpr bool operator==(DayCount a, DayCount b) { return a.Val == b.Val; }
  friend constexpr auto operator<=>(DayCount a, DayCount b) { return a.Val <=> b.Val; }
};

} // namespace bv::detail

using TDateTime = bv::detail::DayCount<0>;
using TDate = bv::detail::DayCount<1>;
using TTime = bv::detail::DayCount<2>;

namespace bv {

constexpr double MSecsPerDay = 86400000.0;

// The local wall-clock value, no time-zone shift; milliseconds rounded. Invalid for NaN and values outside
// years 1..9999. A wall-clock time that the local zone skips comes back with UTC spec and the same date()
// and time().
QDateTime ToQDateTime(double dt);
QDate ToQDate(double dt);
QTime ToQTime(double dt);
// A wall-clock time that its zone skips counts as the first valid time after the gap.
double FromQDateTime(const QDateTime& dt);
double FromQDate(const QDate& d);
double FromQTime(const QTime& t);

// Encode* give 0 with ok=false (or throw EConvertError, the *Or forms) for a date or time that does not
// exist.
bool TryEncodeDate(int year, int month, int day, double& out);
bool TryEncodeTime(int hour, int minute, int second, int msec, double& out);
TDate EncodeDate(int year, int month, int day);
TTime EncodeTime(int hour, int minute, int second, int msec = 0);
// All zeros for a value without a date (see ToQDateTime).
void DecodeDate(double dt, int& year, int& month, int& day);
void DecodeTime(double dt, int& hour, int& minute, int& second, int& msec);

TDateTime Now();
TDate Date();
TTime Time();

} // namespace bv
