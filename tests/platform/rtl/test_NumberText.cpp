// Number texts: FormatFloat/FormatCurr, FloatToStr*, StrTo* parsing.
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test_NumberText {

using namespace bv;

namespace {

// Pins the conversions between numbers and text in both directions, mainly through tables of input
// and expected result. Formatting covers format strings, Currency, the FloatToStrF styles and the
// general form of 15 significant digits; parsing covers doubles, Currency and integers. The plain
// calls use a comma for decimals and a dot for thousands, while the Dot variants swap them. The
// Try parsers report failure by returning false and leave the output as it was, the Def ones
// return the given default, and the plain ones raise EConvertError.
struct FloatCase {
  const char* Format;
  double Value;
  const char* Expected;
};

TEST(FormatFloat, DelphiFormatStrings)
{
  // Rounding works on the decimal digits, half away from zero: 2.675 gives 2,68 although its
  // binary value lies slightly below. Only 15 significant digits survive, so 123456789012345678
  // becomes 123456789012346 followed by zeros. Digits fill the placeholders from the right, hence
  // 1234 in "00-00" is 12-34. The count of integer placeholders sets the exponent: "00.0E+0" turns
  // 1234.5 into 12,345 times ten squared, shown as 12,3E+2. "E-" writes a sign only for a negative
  // exponent.
  const FloatCase cases[] = {
      {"#,##0.00", 1234.56, "1.234,56"},
      {"#,##0.00", 1234567.891, "1.234.567,89"},
      {"#,##0.00", -1234.5, "-1.234,50"},
      {"#,##0.00", 0, "0,00"},
      {"#,##0.00", 999.999, "1.000,00"},
      {"#,##0.00", 0.005, "0,01"},
      {"#,##0", 123456789012345678.0, "123.456.789.012.346.000"}, // 15 significant digits
      {"0.00", 2.675, "2,68"},                                    // the decimal 2.675, not its binary value
      {"0.00", 1.005, "1,01"},
      {"0.00", -2.675, "-2,68"},
      {"0.000", 1.0005, "1,001"},
      {"0.000", 3, "3,000"},
      {"0", 1234.5, "1235"},
      {"0", -0.5, "-1"},
      {"0", 0.4, "0"},
      {"000000", 42, "000042"},
      {"00-00", 1234, "12-34"},
      {"##0.00%", 12.5, "12,50%"},
      {"#.##", 0.5, ",5"},
      {"0.##", 5, "5"},
      {"0.##", 5.1, "5,1"},
      {"0.0#", 5, "5,0"},
      {".00", 12.5, "12,50"},
      {"#", 0, ""},
      {"\"R$ \"#,##0.00", 5, "R$ 5,00"},
      {"'Total: '0", 7, "Total: 7"},
      {"\"a;b\"0", 3, "a;b3"},
      {"0.00E+00", 1234.5, "1,23E+03"},
      {"0.00E+00", 0.000123, "1,23E-04"},
      {"0.00E+00", -1234.5, "-1,23E+03"},
      {"0.0E-0", 1234, "1,2E3"},
      {"0.0E-0", 0.00012, "1,2E-4"},
      {"0.00e+000", 0, "0,00e+000"},
      {"00.0E+0", 1234.5, "12,3E+2"},
      // Sections: positive;negative;zero, an empty one falls back to the first.
      {"0.00;(0.00)", -5, "(5,00)"},
      {"0.00;(0.00)", 5, "5,00"},
      {"0.00;(0.00);\"zero\"", 0, "zero"},
      {"0.00;(0.00);\"zero\"", -0.001, "zero"}, // rounds to zero: the zero section
      {"0.00;;\"nada\"", -5, "-5,00"},
      {"0.00", -0.001, "0,00"}, // no "-0,00"
      // General form: empty format, more than 18 integer digits, not a number.
      {"", 1234.5, "1234,5"},
      {"", 1.5e-7, "1,5E-7"},
      {"#,##0", 1e20, "1E20"},
      {"0.00", std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {"0.00", -std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.Format), c.Value), QString::fromUtf8(c.Expected))
        << c.Format << " with " << c.Value;
}

TEST(FormatFloat, ExplicitSeparators)
{
  EXPECT_EQ(FormatFloatDot("0.00", 1234.56), "1234.56");
  EXPECT_EQ(FormatFloatDot("0.00", 1234.5), "1234.50");
  EXPECT_EQ(FormatFloatDot("#,##0.00", 1234.56), "1,234.56");
  EXPECT_EQ(FormatFloatDot("0.00", -0.5), "-0.50");
  EXPECT_EQ(FormatFloatDot("", 0.25), "0.25");
  // The decimal separator comes first and the thousands separator second; swapping them would
  // still compile, as both are characters.
  EXPECT_EQ(FormatFloat("#,##0.000", 1234.5, u'.', u' '), "1 234.500");
  // Raw counts ten-thousandths, so 12345 is 1.2345 and two decimals give 1.23.
  EXPECT_EQ(FormatCurrDot("0.00", Currency::FromRaw(12345)), "1.23");
  EXPECT_EQ(FormatCurrDot("#,##0.0000", Currency::FromRaw(12345678901)), "1,234,567.8901");
}

TEST(FormatCurr, ExactOnTheFourDecimals)
{
  struct Case {
    const char* Format;
    int64_t Raw;
    const char* Expected;
  };
  // Raw values are used so that no double takes part. 12350 is 1.2350, exactly half a cent, and
  // goes to 1,24, while 12349 stays at 1,23. -49 is -0.0049, which rounds to zero, so it loses its
  // sign and picks the zero section. The int64 maximum keeps its 19 digits, more than the 15 a
  // double is given.
  const Case cases[] = {
      {"#,##0.00", 12345, "1,23"},
      {"#,##0.00", 12350, "1,24"}, // exactly half: away from zero
      {"#,##0.00", -12350, "-1,24"},
      {"#,##0.00", 12349, "1,23"},
      {"0.0000", 12345, "1,2345"},
      {"0.00", -49, "0,00"},
      {"0.00;(0.00);\"-\"", -49, "-"},
      {"#,##0.0000", std::numeric_limits<int64_t>::max(), "922.337.203.685.477,5807"},
      {"#,##0.00", std::numeric_limits<int64_t>::max(), "922.337.203.685.477,58"},
      {"", 12345000, "1234,5"},
      {"0.00E+00", 12345000, "1,23E+03"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatCurr(QString::fromUtf8(c.Format), Currency::FromRaw(c.Raw)),
              QString::fromUtf8(c.Expected))
        << c.Format << " with raw " << c.Raw;
}

TEST(FloatToStrF, Formats)
{
  EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffFixed, 15, 2), "1234,57");
  EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffNumber, 15, 2), "1.234,57");
  // Precision is applied before the decimals: five significant digits make 1234.6, then two
  // decimals pad it to 1234,60.
  EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffFixed, 5, 2), "1234,60");
  EXPECT_EQ(FloatToStrF(-0.001, TFloatFormat::ffFixed, 15, 2), "0,00");
  // An integer part longer than the precision allows drops the fixed style for the general form.
  EXPECT_EQ(FloatToStrF(1e20, TFloatFormat::ffFixed, 15, 2), "1E20");
  EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffExponent, 5, 2), "1,2345E+03");
  // In the exponent style the last argument is the least number of exponent digits: 0 gives E-4
  // here, where 2 gave E+03 above.
  EXPECT_EQ(FloatToStrF(0.00012, TFloatFormat::ffExponent, 3, 0), "1,20E-4");
  EXPECT_EQ(FloatToStrF(0.00012, TFloatFormat::ffGeneral, 15, 0), "0,00012");
  EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffGeneral, 6, 0), "1234,57");
  // Seven integer digits exceed the precision of 4, so the exponent form is used: 1.235 after
  // rounding, with the exponent padded to two digits.
  EXPECT_EQ(FloatToStrF(1234567, TFloatFormat::ffGeneral, 4, 2), "1,235E06");
}

TEST(FloatToStr, BrazilianGeneralForm)
{
  EXPECT_EQ(FloatToStr(1234.5), "1234,5");
  EXPECT_EQ(FloatToStr(0.1), "0,1");
  EXPECT_EQ(FloatToStr(-2.25), "-2,25");
  EXPECT_EQ(FloatToStr(1e20), "1E20");
  EXPECT_EQ(FloatToStr(1.5e-7), "1,5E-7");
  EXPECT_EQ(FloatToStr(100), "100");
  EXPECT_EQ(CurrToStr(Currency::FromRaw(12345000)), "1234,5");
  EXPECT_EQ(CurrToStr(Currency::FromRaw(-5000)), "-0,5");
  EXPECT_EQ(CurrToStr(Currency(0)), "0");
  EXPECT_EQ(IntToStr(-12), "-12");
  // The magnitude of the int64 minimum has no positive int64 counterpart, so negating it before
  // printing would overflow.
  EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(FloatToStrGeneral, FifteenDigitsAndExponentForm)
{
  // This form uses a dot whatever the locale rules of the other calls. 999999999999999 has 15
  // integer digits and prints in full; 1e15 has 16 and switches to the exponent form. Cutting at
  // 15 digits also hides binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and prints 0.3.
  // Negative zero prints without a sign.
  const std::pair<double, const char*> cases[] = {
      {1e20, "1E20"},
      {1.5e-7, "1.5E-7"},
      {0.00001, "0.00001"}, // the exponent form starts below 0.00001
      {0.0000099, "9.9E-6"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {1234.5, "1234.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {-1234.5, "-1234.5"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {1234567890123456.0, "1.23456789012346E15"},
      {0.0, "0"},
      {-0.0, "0"},
      {5e-324, "4.94065645841247E-324"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& [v, expected] : cases)
    EXPECT_EQ(FloatToStrGeneral(v), expected) << v;
}

TEST(StrToFloat, AcceptsBrazilianAndLenientForms)
{
  // A lone dot is the decimal point, so "1.234" is 1.234 and not 1234. Several dots, or dots
  // before a comma, are thousands separators: "1.234.567" is 1234567. Spaces around the number are
  // ignored.
  const std::pair<const char*, double> cases[] = {
      {"1234,56", 1234.56},
      {"1.234,56", 1234.56},
      {"1234.56", 1234.56},
      {" -2,5 ", -2.5},
      {"+3", 3},
      {",5", 0.5},
      {"5,", 5},
      {"1.234.567", 1234567},
      {"12.345.678,9", 12345678.9},
      {"1.234", 1.234},
      {"1,5E3", 1500},
      {"1.5e-7", 1.5e-7},
      {"0", 0},
      {"-0,0", 0},
      {"007", 7},
  };
  for (const auto& [text, expected] : cases) {
    // Starts at a value no row expects, so a parser that returned true without writing v would be
    // caught.
    double v = -999;
    EXPECT_TRUE(TryStrToFloat(text, v)) << text;
    EXPECT_EQ(v, expected) << text;
    EXPECT_EQ(StrToFloat(text), expected) << text;
  }
}

TEST(StrToFloat, RejectsWhatIsNotANumber)
{
  // A comma never separates thousands, which rules out "1,234.56", and dot groups must have three
  // digits, which rules out "12.34.56" and "1.23,4". The words inf and nan are refused, and so is
  // 1e400, which is beyond the range of a double.
  const char* bad[] = {"",      "   ",  "abc", "1,2,3", "1,234.56", "12.34.56", "1.23,4", "1e",   "--1",
                       "1 234", "R$ 5", ",",   ".",     "inf",      "nan",      "1e400",  "0x10", "1,5,"};
  for (const char* text : bad) {
    double v = 42;
    EXPECT_FALSE(TryStrToFloat(text, v)) << text;
    EXPECT_EQ(v, 42) << text; // untouched
    EXPECT_EQ(StrToFloatDef(text, -1), -1) << text;
  }
  try {
    StrToFloat("abc");
    // Reached only when the call returns normally; FAIL then ends the test.
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("'abc' não é um valor de ponto flutuante válido"));
  }
}

TEST(StrToCurr, ExactDecimals)
{
  // Expected values are raw ten-thousandths. "1,23456" is 12345.6 of them and rounds to 12346;
  // "1,5E2" is 150, or 1500000 raw.
  const std::pair<const char*, int64_t> cases[] = {
      {"1.234,5678", 12345678},
      {"0,00005", 1}, // fifth decimal rounds half away from zero
      {"-0,00005", -1},
      {"0,00004", 0},
      {"1,23456", 12346},
      {"1.5", 15000},
      {"1,5E2", 1500000},
      {"922337203685477,5807", std::numeric_limits<int64_t>::max()},
      {"-922.337.203.685.477,5807", -std::numeric_limits<int64_t>::max()},
  };
  for (const auto& [text, raw] : cases)
    EXPECT_EQ(StrToCurr(text).Raw(), raw) << text;
  Currency c = Currency(7);
  // One ten-thousandth above the largest Currency: the raw value would be 9223372036854775808,
  // which int64 cannot hold.
  EXPECT_FALSE(TryStrToCurr("922337203685477,5808", c));
  EXPECT_FALSE(TryStrToCurr("1e30", c));
  EXPECT_FALSE(TryStrToCurr("abc", c));
  EXPECT_EQ(c, Currency(7));
  EXPECT_EQ(StrToCurrDef("x", Currency(3)), Currency(3));
  try {
    StrToCurr("1,2,3");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("'1,2,3' não é um valor de ponto flutuante válido"));
  }
}

TEST(StrToInt, DecimalIntegersInRange)
{
  // The last expected value is written as a subtraction because 2147483648 does not fit an int, so
  // negating that literal would not be an int expression.
  const std::pair<const char*, int> good[] = {{"42", 42},
                                              {" -7 ", -7},
                                              {"+5", 5},
                                              {"007", 7},
                                              {"2147483647", 2147483647},
                                              {"-2147483648", -2147483647 - 1}};
  for (const auto& [text, expected] : good) {
    EXPECT_EQ(StrToInt(text), expected) << text;
    int v = 0;
    EXPECT_TRUE(TryStrToInt(text, v)) << text;
  }
  // The two long numbers are one step outside the int range on each side. A decimal part is
  // refused even when it is zero, as in "1.0".
  const char* bad[] = {"", "-", "2147483648", "-2147483649", "1.0", "12a", "0x10", "1 2"};
  for (const char* text : bad) {
    int v = 9;
    EXPECT_FALSE(TryStrToInt(text, v)) << text;
    EXPECT_EQ(v, 9);
    EXPECT_EQ(StrToIntDef(text, -1), -1) << text;
  }
  int arabic = 0;
  EXPECT_FALSE(TryStrToInt(QString::fromUtf8("٣"), arabic)); // not an ASCII digit
  try {
    StrToInt("abc");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("'abc' não é um valor inteiro válido"));
  }
  EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(StrToInt64Def("99999999999999999999", 5), 5);
}

TEST(TryStrToFloatAny, OneSeparatorOfEitherKind)
{
  double v = 0;
  EXPECT_TRUE(TryStrToFloatAny("1,5", v));
  EXPECT_EQ(v, 1.5);
  EXPECT_TRUE(TryStrToFloatAny("-1.5e2", v));
  EXPECT_EQ(v, -150);
  // TryStrToFloat accepts this text as 1234.5; here a second separator makes it fail, because
  // either character can only mean the decimal point.
  EXPECT_FALSE(TryStrToFloatAny("1.234,5", v));
  EXPECT_FALSE(TryStrToFloatAny("abc", v));
}

} // namespace

} // namespace test_NumberText
