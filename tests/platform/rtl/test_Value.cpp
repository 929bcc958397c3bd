/*
 * Pins how a Value, which holds one of several kinds of data, converts to text, numbers, booleans
 * and dates, and when two of them are equal. Conversions read the stored kind and, for strings,
 * parse the text. Those that cannot give a result raise EVariantError, while an empty or Null
 * value still has a text, the empty one. Equality never converts: both kind and content must
 * match.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test_Value {

using namespace bv;

namespace {

// Whole days plus a fraction of a day, so the expected dates below can be derived by adding or
// subtracting parts of a day.
const double kSample = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9);

TEST(Value, Texts)
{
  // Doubles and currency use a dot here, not the Brazilian comma. A date whose time part is zero
  // prints without a time.
  const std::pair<Value, const char*> cases[] = {
      {Value(), ""},
      {Value::Null(), ""},
      {Value(true), "True"},
      {Value(false), "False"},
      {Value(int32_t(-42)), "-42"},
      {Value(int64_t(9000000000)), "9000000000"},
      {Value(1234.5), "1234.5"},
      {Value(1e20), "1E20"},
      {Value(Currency::FromRaw(15000)), "1.5"},
      {Value(TDateTime(EncodeDate(2024, 3, 5))), "05/03/2024"},
      {Value(TDateTime(kSample)), "05/03/2024 14:07:09"},
      {Value(QByteArray("abc")), "abc"},
      {Value("ção"), "ção"},
  };
  for (const auto& [v, expected] : cases)
    EXPECT_EQ(v.ToString(), QString::fromUtf8(expected)) << ValueTypeName(v.Type());
}

TEST(Value, Numbers)
{
  EXPECT_EQ(Value("42").ToInt32(), 42);
  EXPECT_EQ(Value(" 7 ").ToInt32(), 7);
  EXPECT_EQ(Value("1,5").ToDouble(), 1.5);
  EXPECT_EQ(Value("1.5").ToDouble(), 1.5);
  EXPECT_EQ(Value(true).ToInt32(), 1);
  // Doubles and currency go to integers half to even, as Delphi's Round.
  EXPECT_EQ(Value(2.5).ToInt32(), 2);
  EXPECT_EQ(Value(3.5).ToInt32(), 4);
  // Raw 25000 is 2.5 and goes to the even 2. The -25001 below is -2.5001, past the half, and goes
  // to -3.
  EXPECT_EQ(Value(Currency::FromRaw(25000)).ToInt64(), 2);
  EXPECT_EQ(Value(Currency::FromRaw(35000)).ToInt64(), 4);
  EXPECT_EQ(Value(Currency::FromRaw(-25000)).ToInt64(), -2);
  EXPECT_EQ(Value(Currency::FromRaw(-25001)).ToInt64(), -3);
  EXPECT_EQ(Value(Currency::FromRaw(std::numeric_limits<int64_t>::max())).ToInt64(), 922337203685478);
  EXPECT_EQ(Value("1,2345").ToCurrency(), Currency::FromRaw(12345));
  // Conversion to currency does not round half to even: 1.00005 is 10000.5 raw and gives 10001,
  // where half to even would keep 10000.
  EXPECT_EQ(Value(1.00005).ToCurrency(), Currency::FromRaw(10001));
  EXPECT_EQ(Value(int32_t(3)).ToCurrency(), Currency(3));
  EXPECT_EQ(Value(Currency::FromRaw(12345)).ToDouble(), 1.2345);
  EXPECT_EQ(Value("05/03/2024").ToDouble(), EncodeDate(2024, 3, 5).Val);
  EXPECT_TRUE(Value(int64_t(1)).IsNumeric());
  EXPECT_FALSE(Value("1").IsNumeric());
}

TEST(Value, BoolsAndDates)
{
  EXPECT_TRUE(Value("true").ToBool());
  EXPECT_FALSE(Value("False").ToBool());
  EXPECT_FALSE(Value("0").ToBool());
  EXPECT_TRUE(Value("2,5").ToBool());
  // One ten-thousandth is enough to be true; rounding to an integer first would make it false.
  EXPECT_TRUE(Value(Currency::FromRaw(1)).ToBool());

  // Digits after the milliseconds are cut, so .045678 counts as 45 ms. Before day zero the time is
  // taken away from the day number: 1899-12-29 is day -1, and 06:00, a quarter of a day, makes
  // -1.25. A plain number in text is read as a day count.
  const std::pair<const char*, double> dates[] = {
      {"2024-03-05 14:07:09", kSample},
      {"2024-03-05T14:07:09", kSample},
      {"2024-03-05 14:07:09.045", kSample + 45 / MSecsPerDay},
      {"2024-03-05 14:07:09.045678", kSample + 45 / MSecsPerDay},
      {"2024-03-05", EncodeDate(2024, 3, 5)},
      {"05/03/2024 14:07:09", kSample},
      {"05/03/2024 14:07", kSample - 9 / 86400.0},
      {"05/03/2024", EncodeDate(2024, 3, 5)},
      {"14:07:09", EncodeTime(14, 7, 9)},
      {"1899-12-29 06:00:00", -1.25},
      {"45356.5", 45356.5},
  };
  for (const auto& [text, expected] : dates)
    EXPECT_NEAR(Value(text).ToDateTime().Val, expected, 1e-9) << text;
  EXPECT_EQ(Value(int32_t(45356)).ToDateTime().Val, 45356);
}

TEST(Value, FailedConversionsRaise)
{
  try {
    Value("abc").ToInt32();
    FAIL() << "no exception";
  } catch (const EVariantError& e) {
    EXPECT_EQ(
        e.Message(),
        QString::fromUtf8("Não é possível converter o valor do tipo (String \"abc\") para o tipo (Integer)"));
  }
  // The text is a valid number, but it is above 2147483647, the int32 maximum.
  EXPECT_THROW(Value("3000000000").ToInt32(), EVariantError);
  EXPECT_THROW(Value(1e30).ToInt64(), EVariantError);
  EXPECT_THROW(Value(std::numeric_limits<double>::quiet_NaN()).ToInt64(), EVariantError);
  EXPECT_THROW(Value(std::numeric_limits<double>::quiet_NaN()).ToCurrency(), EVariantError);
  EXPECT_THROW(Value(1e300).ToCurrency(), EVariantError);
  EXPECT_THROW(Value("abc").ToBool(), EVariantError);
  EXPECT_THROW(Value("2024-02-30").ToDateTime(), EVariantError);
  EXPECT_THROW(Value("2024-03-05 25:00:00").ToDateTime(), EVariantError);
  EXPECT_THROW(Value().ToDouble(), EVariantError);
  EXPECT_THROW(Value::Null().ToDateTime(), EVariantError);
  // A boolean converts to an integer, as tested above, yet not to a date.
  EXPECT_THROW(Value(true).ToDateTime(), EVariantError);
}

TEST(Value, EqualityIsKindAndValue)
{
  EXPECT_EQ(Value(int32_t(1)), Value(int32_t(1)));
  // The same number in another integer width is a different kind, so the two are not equal.
  EXPECT_FALSE(Value(int32_t(1)) == Value(int64_t(1)));
  EXPECT_EQ(Value::Null(), Value::Null());
  EXPECT_FALSE(Value::Null() == Value());
  EXPECT_EQ(Value("a"), Value(QString("a")));
  EXPECT_TRUE(Value().IsEmpty());
  EXPECT_TRUE(Value::Null().IsEmpty());
  // Zero is a value; only the unset and Null states count as empty.
  EXPECT_FALSE(Value(0).IsEmpty());
}

} // namespace

} // namespace test_Value
