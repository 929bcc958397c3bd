/*
 * Checks the conversions between a date kept as a double, with whole days counted from 1899-12-30
 * and the time as a fraction of a day, and Qt's date types. Plain cases come first, then rounding,
 * then the limits of the calendar, the years 1 to 9999. The last two tests switch the process to a
 * time zone whose clocks skip an hour, because Qt treats a local time in such a gap as invalid
 * while the double can still hold it.
 */
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Value.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <ctime>
#include <limits>

namespace test_DateTime {

using namespace bv;

namespace {

TEST(DateTime, DayCountsAroundDayZero)
{
  // Whole days are exact in a double and can be compared with EXPECT_EQ; fractions go through
  // EXPECT_DOUBLE_EQ. 1900-01-01 is day 2, as two days separate it from 1899-12-30.
  EXPECT_EQ(EncodeDate(1899, 12, 30).Val, 0);
  EXPECT_EQ(EncodeDate(1899, 12, 29).Val, -1);
  EXPECT_EQ(EncodeDate(1900, 1, 1).Val, 2);
  EXPECT_EQ(EncodeDate(2024, 1, 1).Val, 45292);
  EXPECT_EQ(EncodeDate(1800, 1, 1).Val, -36522);
  EXPECT_EQ(EncodeDate(1, 1, 1).Val, -693593);
  EXPECT_EQ(EncodeDate(9999, 12, 31).Val, 2958465);
  EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0).Val, 0.25);
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 500).Val, 0.5 + 500 / MSecsPerDay);
}

TEST(DateTime, QDateTimeConversionsBeforeAndAfterDayZero)
{
  // Before day 0 the date is the whole part towards zero and the time the fraction's magnitude.
  const std::pair<double, QDateTime> cases[] = {
      {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
      {0.25, QDateTime(QDate(1899, 12, 30), QTime(6, 0))},
      {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
      {-2.75, QDateTime(QDate(1899, 12, 28), QTime(18, 0))},
      {-36522.5, QDateTime(QDate(1800, 1, 1), QTime(12, 0))},
      {45292 + 0.5 + 123 / MSecsPerDay, QDateTime(QDate(2024, 1, 1), QTime(12, 0, 0, 123))},
  };
  for (const auto& [dt, q] : cases) {
    EXPECT_EQ(ToQDateTime(dt), q) << dt;
    EXPECT_EQ(ToQDate(dt), q.date()) << dt;
    EXPECT_EQ(ToQTime(dt), q.time()) << dt;
    EXPECT_DOUBLE_EQ(FromQDateTime(q), dt) << dt;
  }
  EXPECT_EQ(FromQDate(QDate(1899, 12, 29)), -1);
  EXPECT_DOUBLE_EQ(FromQTime(QTime(18, 0)), 0.75);
  // Invalid Qt values become 0, which is also the number of 1899-12-30, so a caller that must tell
  // them apart has to test validity before converting.
  EXPECT_EQ(FromQDateTime(QDateTime()), 0);
  EXPECT_EQ(FromQDate(QDate()), 0);
}

TEST(DateTime, MillisecondsRoundAndCarryIntoTheNextDay)
{
  const double d = EncodeDate(2024, 3, 5);
  EXPECT_EQ(ToQTime(d + EncodeTime(23, 59, 59, 999)), QTime(23, 59, 59, 999));
  EXPECT_EQ(ToQTime(d + 1234.4 / MSecsPerDay), QTime(0, 0, 1, 234));
  EXPECT_EQ(ToQTime(d + 1234.6 / MSecsPerDay), QTime(0, 0, 1, 235));
  // This fraction is less than 0.01 ms short of midnight. It rounds to a full day, and the carry
  // must move the date as well, or the result would be midnight at the start of the 5th.
  EXPECT_EQ(ToQDateTime(d + 0.9999999999), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
  int h, n, s, ms;
  // The date part is ignored, so the full value can be passed in.
  DecodeTime(d + EncodeTime(1, 2, 3, 4), h, n, s, ms);
  EXPECT_EQ((std::vector<int>{h, n, s, ms}), (std::vector<int>{1, 2, 3, 4}));
  int y, m, dd;
  DecodeDate(-1.25, y, m, dd);
  EXPECT_EQ((std::vector<int>{y, m, dd}), (std::vector<int>{1899, 12, 29}));
}

TEST(DateTime, InvalidDatesAndTimes)
{
  // The odd starting value shows, once all the failed calls are done, that they did not touch the
  // output.
  double v = 123;
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, v));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, v));
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1, v));
  EXPECT_FALSE(TryEncodeDate(2024, 13, 1, v));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, v));
  EXPECT_FALSE(TryEncodeTime(12, 60, 0, 0, v));
  EXPECT_FALSE(TryEncodeTime(12, 0, 0, 1000, v));
  EXPECT_EQ(v, 123);
  EXPECT_TRUE(TryEncodeDate(2024, 2, 29, v));
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeTime(25, 0, 0), EConvertError);

  // The last two are the first whole days outside the calendar: 2958465 is 9999-12-31 and -693593
  // is 0001-01-01.
  const double noDate[] = {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           1e12,
                           -1e12,
                           2958466.0,
                           -693594.0};
  for (double dt : noDate) {
    EXPECT_FALSE(ToQDateTime(dt).isValid()) << dt;
    EXPECT_FALSE(ToQDate(dt).isValid()) << dt;
    // Starting from 1 proves that DecodeDate writes zeros for a value without a date and does not
    // just leave the variables as they were.
    int y = 1, m = 1, d = 1;
    DecodeDate(dt, y, m, d);
    EXPECT_EQ(y + m + d, 0) << dt;
  }
  // Half a day past either limit is still noon of the last or the first day, so the range check
  // must go by the day and not by the raw number.
  EXPECT_TRUE(ToQDateTime(2958465.5).isValid());
  EXPECT_TRUE(ToQDateTime(-693593.5).isValid());
}

// Runs the test body with the process in another time zone.
class InTimeZone : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(QFile::exists("/usr/share/zoneinfo/America/Sao_Paulo")) << "tzdata is needed";
    hadTz_ = qEnvironmentVariableIsSet("TZ");
    oldTz_ = qgetenv("TZ");
    // Setting the variable is not enough: the C library takes over a changed TZ when tzset is
    // called, here and again when the old value is restored.
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
  }
  void TearDown() override
  {
    if (hadTz_)
      qputenv("TZ", oldTz_);
    else
      qunsetenv("TZ");
    tzset();
  }

private:
  // Kept apart from the text because qgetenv returns an empty array both for an unset and for an
  // empty variable, and the two must be restored differently.
  bool hadTz_ = false;
  QByteArray oldTz_;
};

// Brazil's daylight saving started at midnight: 2018-11-04 00:00 to 00:59 did not exist on local clocks.
TEST_F(InTimeZone, WallClockTimesTheZoneSkipsStayReadable)
{
  ASSERT_FALSE(QDateTime(QDate(2018, 11, 4), QTime(0, 30)).isValid())
      << "the zone has no gap: test not set up";
  const double midnight = EncodeDate(2018, 11, 4);
  const double halfPast = midnight + EncodeTime(0, 30, 0);
  for (double dt : {midnight, halfPast}) {
    // A local QDateTime for these times is invalid, as asserted above, yet the conversion must
    // return a valid one with the same wall-clock date and time, and lead back to the same number.
    const QDateTime q = ToQDateTime(dt);
    ASSERT_TRUE(q.isValid());
    EXPECT_EQ(q.date(), QDate(2018, 11, 4));
    EXPECT_EQ(q.time(), ToQTime(dt));
    EXPECT_DOUBLE_EQ(FromQDateTime(q), dt);
  }
  EXPECT_EQ(DateTimeToStr(halfPast), "04/11/2018 00:30:00");
  EXPECT_EQ(Value(TDateTime(midnight)).ToString(), "04/11/2018");
  // Text must give the same number as the date itself; here the year-first form is accepted next
  // to the day-first one.
  EXPECT_EQ(Value("04/11/2018").ToDateTime().Val, midnight);
  EXPECT_DOUBLE_EQ(Value("2018-11-04 00:30:00").ToDateTime().Val, halfPast);
  EXPECT_DOUBLE_EQ(Value("04/11/2018 00:30:00").ToDateTime().Val, halfPast);
  // An ordinary local time keeps its local spec.
  EXPECT_EQ(ToQDateTime(EncodeDate(2024, 3, 5)).timeSpec(), Qt::LocalTime);
}

// A wall-clock time inside the gap, as a local or a zoned QDateTime, counts as the first time after the gap
// (01:00), never as day zero; times around the gap are kept.
TEST_F(InTimeZone, TimesInsideTheGapTakeTheNextValidTime)
{
  const QTimeZone zone("America/Sao_Paulo");
  ASSERT_TRUE(zone.isValid());
  const double day = EncodeDate(2018, 11, 4);
  struct Case {
    QTime wall;
    double expected;
  } cases[] = {
      {QTime(0, 0), day + EncodeTime(1, 0, 0)},           // the first minute of the gap
      {QTime(0, 30), day + EncodeTime(1, 0, 0)},          // inside
      {QTime(0, 59, 59, 999), day + EncodeTime(1, 0, 0)}, // its last moment
      {QTime(1, 0), day + EncodeTime(1, 0, 0)},           // valid again
      {QTime(1, 30, 15), day + EncodeTime(1, 30, 15)},
  };
  // Local and zoned values take different paths inside Qt, so both are tried. For 0:30 both must
  // give the day plus 1/24, which is 01:00.
  for (const Case& c : cases) {
    const QDateTime local(QDate(2018, 11, 4), c.wall);
    const QDateTime zoned(QDate(2018, 11, 4), c.wall, zone);
    EXPECT_DOUBLE_EQ(FromQDateTime(local), c.expected) << c.wall.toString().toStdString();
    EXPECT_DOUBLE_EQ(FromQDateTime(zoned), c.expected) << c.wall.toString().toStdString();
  }
  EXPECT_DOUBLE_EQ(FromQDateTime(QDateTime(QDate(2018, 11, 3), QTime(23, 59))),
                   EncodeDate(2018, 11, 3) + EncodeTime(23, 59, 0));
  // A null QDateTime is invalid just like one inside the gap, but it must still give 0, so the
  // conversion cannot go by isValid alone.
  EXPECT_EQ(FromQDateTime(QDateTime()), 0.0);
}

} // namespace

} // namespace test_DateTime
