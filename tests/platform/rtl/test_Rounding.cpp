// ABNT NBR 5891, half away from zero and banker's rounding; money and text helpers.
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test_Rounding {

using namespace bv;

namespace {

// Checks the rounding rules on doubles and on Currency, then the money and text helpers built
// around them. ABNT and banker's rounding send an exact half to the even digit, while the
// half-away rule moves it away from zero. Doubles are judged by their decimal reading, with a
// small tolerance that separates ABNT from banker's rounding; Currency is rounded on its raw
// integer and needs none. Each table row runs through all three functions, so a change to one rule
// shows up beside the others.
struct RoundCase {
  double Value;
  int Decimals;
  double Abnt;
  double HalfAway;
};

TEST(Rounding, Doubles)
{
  const double tripled = 3 * 1.15; // 3.4499999999999997 in binary
  // Abnt also serves as the banker's result, since no row has a tiny excess over a half. Negative
  // decimals round to tens or hundreds: 1250 at -2 is half way between 1200 and 1300, and the even
  // 2 keeps 1200. The tripled value is read as 3.45, so it gives 3.4 or 3.5 by rule.
  const RoundCase cases[] = {
      {2.345, 2, 2.34, 2.35},  // exactly 5 after an even digit: keep
      {2.355, 2, 2.36, 2.36},  // after an odd digit: up
      {2.3451, 2, 2.35, 2.35}, // 5 followed by a non-zero digit: up
      {2.344, 2, 2.34, 2.34},
      {2.346, 2, 2.35, 2.35},
      {-2.345, 2, -2.34, -2.35},
      {-2.355, 2, -2.36, -2.36},
      {-2.3451, 2, -2.35, -2.35},
      {-2.344, 2, -2.34, -2.34},
      {-2.346, 2, -2.35, -2.35},
      {1.005, 2, 1.00, 1.01}, // stored as 1.00499999999999989...
      {1.015, 2, 1.02, 1.02}, // stored as 1.01499999999999990...
      {2.675, 2, 2.68, 2.68},
      {0.125, 2, 0.12, 0.13},
      {0.135, 2, 0.14, 0.14},
      {4.9851, 2, 4.99, 4.99},
      {tripled, 1, 3.4, 3.5},
      {0.1 + 0.2, 1, 0.3, 0.3},
      {9.995, 2, 10.0, 10.0},
      {2.5, 0, 2, 3},
      {3.5, 0, 4, 4},
      {0.5, 0, 0, 1},
      {0.05, 0, 0, 0},
      {1234.5, -1, 1230, 1230},
      {1250, -2, 1200, 1300},
      {1350, -2, 1400, 1400},
      {123456789.125, 2, 123456789.12, 123456789.13},
      {1.23456, 4, 1.2346, 1.2346},
      {0.0, 2, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    // The comparison is exact, so the result must be the very double that the expected literal
    // denotes.
    EXPECT_EQ(RoundABNT(c.Value, c.Decimals), c.Abnt) << c.Value << " to " << c.Decimals;
    EXPECT_EQ(RoundBankers(c.Value, c.Decimals), c.Abnt) << c.Value << " to " << c.Decimals;
    EXPECT_EQ(RoundHalfAwayFromZero(c.Value, c.Decimals), c.HalfAway) << c.Value << " to " << c.Decimals;
  }
  // NaN compares unequal to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(RoundABNT(std::numeric_limits<double>::quiet_NaN(), 2)));
  EXPECT_EQ(RoundABNT(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
  EXPECT_EQ(RoundABNT(1e300, 2), 1e300);
}

// Rounding looks 9 digits past the last kept decimal, whatever the number of decimals asked; a discarded
// half followed by at most one millionth of the last kept unit still counts as a half (tolerance 0.00001).
TEST(Rounding, AtThePrecisionAskedWithTheAbntTolerance)
{
  // Banker's rounding needs its own column here because it lacks the ABNT tolerance. For
  // 2.34500001 at two decimals the excess is 0.00000001, one millionth of the 0.01 unit: ABNT
  // still sees a half and keeps the even 2.34, while banker's rounding sees more than a half and
  // gives 2.35.
  const struct {
    double Value;
    int Decimals;
    double Abnt, HalfAway, Bankers;
  } cases[] = {
      {4.41 / 21.56, 15, 0.204545454545455, 0.204545454545455, 0.204545454545455},
      {2.0 / 3, 15, 0.666666666666667, 0.666666666666667, 0.666666666666667},
      {1.0 / 3, 12, 0.333333333333, 0.333333333333, 0.333333333333},
      {1.25e-11, 12, 1.2e-11, 1.3e-11, 1.2e-11},
      {1.35e-11, 12, 1.4e-11, 1.4e-11, 1.4e-11},
      {0.1234567890125, 12, 0.123456789012, 0.123456789013, 0.123456789012},
      {2.345000001, 2, 2.34, 2.35, 2.35},  // a billionth past the half: within the tolerance
      {2.34500001, 2, 2.34, 2.35, 2.35},   // exactly one millionth of a cent past the half: still a half
      {2.34500002, 2, 2.35, 2.35, 2.35},   // beyond it
      {2.355000001, 2, 2.36, 2.36, 2.36},  // after an odd digit the half goes up anyway
      {-2.345000001, 2, -2.34, -2.35, -2.35},
      {1.2345500001, 4, 1.2346, 1.2346, 1.2346}, // odd last kept digit
      {1.2344500001, 4, 1.2344, 1.2345, 1.2345},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundABNT(c.Value, c.Decimals), c.Abnt) << c.Value << " to " << c.Decimals;
    EXPECT_EQ(RoundHalfAwayFromZero(c.Value, c.Decimals), c.HalfAway) << c.Value << " to " << c.Decimals;
    EXPECT_EQ(RoundBankers(c.Value, c.Decimals), c.Bankers) << c.Value << " to " << c.Decimals;
  }
}

TEST(Rounding, CurrencyIsExact)
{
  struct Case {
    int64_t Raw;
    int Decimals;
    int64_t Abnt;
    int64_t HalfAway;
  };
  // Two decimals make a unit of 100 raw: 23450 is 2.3450, half way, and goes to 23400 or 23500.
  // Four decimals or more change nothing, as Currency holds only four. The int64 maximum ends in
  // 07, so it rounds down and still fits.
  const Case cases[] = {
      {23450, 2, 23400, 23500},
      {23550, 2, 23600, 23600},
      {23451, 2, 23500, 23500},
      {23440, 2, 23400, 23400},
      {23460, 2, 23500, 23500},
      {-23450, 2, -23400, -23500},
      {-23550, 2, -23600, -23600},
      {10050, 2, 10000, 10100},
      {10150, 2, 10200, 10200},
      {15000, 0, 20000, 20000},
      {25000, 0, 20000, 30000},
      {12345, 4, 12345, 12345},
      {12345, 6, 12345, 12345},
      {12350000, -1, 12400000, 12400000},
      {12250000, -1, 12200000, 12300000},
      {std::numeric_limits<int64_t>::max(), 2, 9223372036854775800, 9223372036854775800},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundABNT(Currency::FromRaw(c.Raw), c.Decimals).Raw(), c.Abnt) << c.Raw;
    EXPECT_EQ(RoundBankers(Currency::FromRaw(c.Raw), c.Decimals).Raw(), c.Abnt) << c.Raw;
    EXPECT_EQ(RoundHalfAwayFromZero(Currency::FromRaw(c.Raw), c.Decimals).Raw(), c.HalfAway) << c.Raw;
  }
  // 922337203685477.5807 rounded to units does not fit.
  EXPECT_THROW(RoundABNT(Currency::FromRaw(std::numeric_limits<int64_t>::max()), 0), EOverflow);
}

TEST(MoneyText, FormatMoney)
{
  EXPECT_EQ(FormatMoney(Currency(1234.56)), "1.234,56");
  EXPECT_EQ(FormatMoney(Currency::FromRaw(-12345)), "-1,23");
  EXPECT_EQ(FormatMoney(Currency::FromRaw(12350)), "1,24");
  EXPECT_EQ(FormatMoney(Currency(0)), "0,00");
  // -0.0049 rounds to zero and must not show as "-0,00".
  EXPECT_EQ(FormatMoney(Currency::FromRaw(-49)), "0,00");
  EXPECT_EQ(FormatMoney(Currency(1000000)), "1.000.000,00");
  EXPECT_EQ(FormatMoneyRS(Currency(1234.56)), "R$ 1.234,56");
  // The minus sign goes before the currency symbol, not between it and the digits.
  EXPECT_EQ(FormatMoneyRS(Currency(-5)), "-R$ 5,00");
  EXPECT_EQ(FormatMoneyRS(Currency::FromRaw(-49)), "R$ 0,00");
}

TEST(Texts, DigitsAccentsPadding)
{
  EXPECT_EQ(OnlyDigits("(11) 98765-4321"), "11987654321");
  EXPECT_EQ(OnlyDigits("CPF: 123.456.789-09"), "12345678909");
  // Only ASCII digits count; the Arabic digit is dropped although Unicode classes it as a digit.
  EXPECT_EQ(OnlyDigits(QString::fromUtf8("٣4")), "4");
  EXPECT_EQ(OnlyDigits(""), "");

  EXPECT_EQ(RemoveAccents(QString::fromUtf8("á à â ã ä é ê è ë í ì î ï ó ò ô õ ö ú ù û ü ç ñ")),
            "a a a a a e e e e i i i i o o o o o u u u u c n");
  EXPECT_EQ(RemoveAccents(QString::fromUtf8("Á À Â Ã Ä É Ê È Ë Í Ì Î Ï Ó Ò Ô Õ Ö Ú Ù Û Ü Ç Ñ")),
            "A A A A A E E E E I I I I O O O O O U U U U C N");
  EXPECT_EQ(RemoveAccents(QString::fromUtf8("Ação São João, pão de açúcar")), "Acao Sao Joao, pao de acucar");
  EXPECT_EQ(RemoveAccents(QString::fromUtf8("e\u0301 c\u0327")), "e c"); // decomposed accents
  // Characters that are not a letter plus an accent stay as they are, including ª and º, which a
  // compatibility decomposition would turn into plain letters.
  EXPECT_EQ(RemoveAccents(QString::fromUtf8("ß€ºª×÷")), QString::fromUtf8("ß€ºª×÷"));

  EXPECT_EQ(PadLeft("42", 5, u'0'), "00042");
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  // The width is a minimum: a longer text comes back whole, never cut.
  EXPECT_EQ(PadLeft("abcdef", 3), "abcdef");
  EXPECT_EQ(PadRight(QString::fromUtf8("ção"), 5, u'.'), QString::fromUtf8("ção.."));
}

} // namespace

} // namespace test_Rounding
