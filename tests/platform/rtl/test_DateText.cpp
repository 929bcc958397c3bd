// Date texts: FormatDateTime tokens, StrToDate/StrToDateTime parsing.
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace test_DateText {

using namespace bv;

namespace {

// Tuesday 2024-03-05 14:07:09.045
double Sample()
{
  // Date and time add up because the day count is positive here; before day 0 the time has to be
  // subtracted instead. The 45 milliseconds are chosen so that "zzz" (045) and "z" (45) print
  // differently.
  return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
}

TEST(FormatDateTime, DelphiTokens)
{
  // Tokens depend on their surroundings. An "m" means month unless an hour stands before it, and
  // an am/pm mark anywhere in the format turns even an earlier "h" to the 12-hour clock, so 14
  // prints as 2. Text in quotes is copied and has neither effect. An empty format works like "c".
  const std::pair<const char*, const char*> cases[] = {
      {"dd/mm/yyyy", "05/03/2024"},
      {"d/m/yy", "5/3/24"},
      {"DD/MM/YYYY", "05/03/2024"},
      {"ddd dddd", "ter Terça-feira"},
      {"mmm mmmm", "mar Março"},
      {"hh:nn:ss.zzz", "14:07:09.045"},
      {"h:n:s z", "14:7:9 45"},
      {"hh:mm", "14:07"}, // "m" right after an hour is minutes
      {"hh:mm:ss", "14:07:09"},
      {"yyyy-mm-dd\"T\"hh:nn:ss", "2024-03-05T14:07:09"},
      {"yyyymmddhhnnss", "20240305140709"},
      {"c", "05/03/2024 14:07:09"},
      {"", "05/03/2024 14:07:09"},
      {"ddddd", "05/03/2024"},
      {"dddddd", "Terça-feira, 5 de Março de 2024"},
      {"t", "14:07"},
      {"tt", "14:07:09"},
      {"h:nn am/pm", "2:07 pm"},
      {"hh AM/PM", "02 PM"},
      {"h a/p", "2 p"},
      {"h ampm", "2 PM"},
      {"hh 'am/pm'", "14 am/pm"}, // quoted: no 12-hour clock
      {"'Hoje é' dddd", "Hoje é Terça-feira"},
      {"dd 'de' mmmm 'de' yyyy", "05 de Março de 2024"},
      {"dd-mm-yyyy x", "05-03-2024 x"},
  };
  for (const auto& [format, expected] : cases)
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(format), Sample()), QString::fromUtf8(expected)) << format;
}

TEST(FormatDateTime, MidnightNamesAndOldDates)
{
  const double d = EncodeDate(2024, 3, 5);
  // At exactly midnight "c" leaves the time out, so a pure date prints without 00:00:00.
  EXPECT_EQ(FormatDateTime("c", d), "05/03/2024");
  // The 12-hour clock has no hour 0: 0:30 prints as 12:30 am, and noon is 12:00 pm.
  EXPECT_EQ(FormatDateTime("h:nn am/pm", d + EncodeTime(0, 30, 0)), "12:30 am");
  EXPECT_EQ(FormatDateTime("h:nn am/pm", d + EncodeTime(12, 0, 0)), "12:00 pm");
  EXPECT_EQ(DateToStr(d), "05/03/2024");
  EXPECT_EQ(TimeToStr(Sample()), "14:07:09");
  EXPECT_EQ(DateTimeToStr(Sample()), "05/03/2024 14:07:09");
  // A value of 0.5 is noon on day 0, and the date is printed even though its day count is 0.
  EXPECT_EQ(DateTimeToStr(0.5), "30/12/1899 12:00:00");
  EXPECT_EQ(DateTimeToStr(-1.25), "29/12/1899 06:00:00"); // date towards zero, time the fraction's magnitude
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", EncodeDate(1, 1, 1)), "01/01/0001");

  const char* months[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                          "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  const char* shortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                               "jul", "ago", "set", "out", "nov", "dez"};
  for (int m = 1; m <= 12; ++m) {
    // The bar is no token and passes through unchanged, which lets one call check the long and the
    // short name.
    EXPECT_EQ(FormatDateTime("mmmm|mmm", EncodeDate(2023, m, 1)),
              QString::fromUtf8(months[m - 1]) + '|' + QString::fromUtf8(shortMonths[m - 1]));
  }
  // 2023-01-01 was a Sunday.
  const char* days[] = {"Domingo",      "Segunda-feira", "Terça-feira", "Quarta-feira",
                        "Quinta-feira", "Sexta-feira",   "Sábado"};
  const char* shortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
  for (int k = 0; k < 7; ++k) {
    // Seven days in a row from that Sunday run through the whole week in the order of the arrays.
    EXPECT_EQ(FormatDateTime("dddd|ddd", EncodeDate(2023, 1, 1 + k)),
              QString::fromUtf8(days[k]) + '|' + QString::fromUtf8(shortDays[k]));
  }
  // Numbers outside the valid range give an empty name instead of reading past the table.
  EXPECT_EQ(LongMonthName(13), "");
  EXPECT_EQ(ShortDayName(0), "");
}

TEST(FormatDateTime, ValueWithoutDateGivesZeros)
{
  // A value that stands for no date prints zeros as wide as each numeric token, while the weekday
  // name is empty; that is why the expected text ends in a space. The same holds for a number far
  // beyond the calendar.
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy dddd", std::numeric_limits<double>::quiet_NaN()), "00/00/0000 ");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", 1e12), "00/00/0000");
}

TEST(StrToDate, DayMonthYear)
{
  // Days and months may have one digit, outer blanks are ignored and the year 24 is read as 2024.
  // Dates before day 0 give negative counts, so a result of 0 or below is no sign of failure.
  const std::pair<const char*, double> cases[] = {
      {"05/03/2024", EncodeDate(2024, 3, 5)},
      {"5/3/2024", EncodeDate(2024, 3, 5)},
      {" 5/3/2024 ", EncodeDate(2024, 3, 5)},
      {"29/02/2024", EncodeDate(2024, 2, 29)},
      {"5/3/24", EncodeDate(2024, 3, 5)},
      {"30/12/1899", 0},
      {"01/01/1800", -36522},
  };
  for (const auto& [text, expected] : cases) {
    TDateTime v;
    EXPECT_TRUE(TryStrToDate(text, v)) << text;
    EXPECT_EQ(v.Val, expected) << text;
    // The raising form must agree with the Try form on every accepted text.
    EXPECT_EQ(StrToDate(text).Val, expected) << text;
  }
  TDateTime v;
  // The year of today, read on both sides of the call so that a year end between them cannot fail it.
  const int antes = QDate::currentDate().year();
  ASSERT_TRUE(TryStrToDate("05/03", v));
  const int depois = QDate::currentDate().year();
  EXPECT_TRUE(v.Val == EncodeDate(antes, 3, 5).Val || v.Val == EncodeDate(depois, 3, 5).Val) << v.Val;

  // Refused are days that do not exist, year-first order, extra parts, a three-digit day, a
  // five-digit year and a date followed by a time.
  const char* bad[] = {
      "",           "30/02/2024",       "2024-03-05", "05/13/2024", "05/03/2024/1", "005/03/2024",
      "aa/bb/cccc", "05/03/2024 10:00", "0/1/2024",   "05/03/10000"};
  for (const char* text : bad)
    EXPECT_FALSE(TryStrToDate(text, v)) << text;
  try {
    // FAIL is reached only if nothing was thrown; the message must quote the text as it was given.
    StrToDate("30/02/2024");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("'30/02/2024' não é uma data válida"));
  }
}

TEST(StrToDateTime, DateTimeAndTimeAlone)
{
  const double d = EncodeDate(2024, 3, 5);
  // A time alone lands on day 0 as a plain fraction. What follows the seconds is a decimal
  // fraction and not a count of milliseconds: ",5" means 500 ms. In the last case 6:00 is a
  // quarter of a day, so the value is -1 - 0.25.
  const std::pair<const char*, double> cases[] = {
      {"05/03/2024", d},
      {"05/03/2024 14:07", d + EncodeTime(14, 7, 0)},
      {"05/03/2024  14:07:09", d + EncodeTime(14, 7, 9)},
      {"05/03/2024 14:07:09.045", d + EncodeTime(14, 7, 9, 45)},
      {"05/03/2024 14:07:09,5", d + EncodeTime(14, 7, 9, 500)},
      {"14:07", EncodeTime(14, 7, 0)},
      {"29/12/1899 06:00", -1.25}, // before day 0 the time is subtracted
  };
  for (const auto& [text, expected] : cases) {
    TDateTime v;
    EXPECT_TRUE(TryStrToDateTime(text, v)) << text;
    EXPECT_DOUBLE_EQ(v.Val, expected) << text;
  }
  // A lone "14" is neither a date nor a time, and the date has to come before the time.
  const char* bad[] = {"05/03/2024 25:00", "05/03/2024 x", "05/03/2024 14:60", "14", "14:07 05/03/2024", ""};
  for (const char* text : bad) {
    TDateTime v;
    EXPECT_FALSE(TryStrToDateTime(text, v)) << text;
  }
  EXPECT_DOUBLE_EQ(StrToTime("23:59:59").Val, EncodeTime(23, 59, 59).Val);
  try {
    StrToDateTime("31/04/2024 10:00");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("'31/04/2024 10:00' não é uma data e hora válida"));
  }
  try {
    // Midnight at the end of a day cannot be written as 24:00; the hours stop at 23.
    StrToTime("24:00");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("'24:00' não é uma hora válida"));
  }
}

TEST(StrToDateTime, RoundTripsWithDateTimeToStr)
{
  // Whole seconds are used because DateTimeToStr prints no milliseconds, so smaller parts would be
  // lost on the way. The second value has no time, which checks that the shorter date-only text is
  // read back too, and the third lies before day 0.
  const double values[] = {EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9), EncodeDate(1950, 7, 1),
                           EncodeDate(1899, 12, 29) - EncodeTime(6, 0, 0),
                           EncodeDate(2999, 12, 31) + EncodeTime(23, 59, 59)};
  for (double v : values)
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(v)).Val, v) << DateTimeToStr(v).toStdString();
}

} // namespace

} // namespace test_DateText
