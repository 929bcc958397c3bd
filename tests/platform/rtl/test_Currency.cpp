/*
 * Pins down a money type that keeps its amount as a 64-bit count of ten-thousandths, so that 1.25
 * is held as 12500. The tests go from exact sums through rounding of products and quotients to
 * range errors, and then to conversion from double and to and from text. Expected results are
 * mostly written as raw counts, which keeps a wrong conversion from hiding a wrong calculation.
 * Two rules run through them: halves round away from zero, and a result out of range raises
 * instead of wrapping.
 */
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>

namespace test_Currency {

using namespace bv;

namespace {

// Gives the tests exact values down to one ten-thousandth without passing through double or text.
Currency Raw(int64_t r)
{
  return Currency::FromRaw(r);
}

TEST(Currency, SumsAreExact)
{
  // The total has to start at zero by default. Each 0.1 becomes exactly 1000 units, so a thousand
  // of them make 1000000, which is 100; adding the doubles themselves would drift.
  Currency total;
  for (int i = 0; i < 1000; ++i)
    total += Currency(0.1);
  EXPECT_EQ(total, Currency(100));
  EXPECT_EQ(Currency(0.1) + Currency(0.2), Currency(0.3));
  EXPECT_EQ(Currency(1) - Raw(1), Raw(9999));
  EXPECT_EQ(-Currency(5), Currency(-5));
  EXPECT_EQ(Raw(12500) * 3, Raw(37500));
  EXPECT_LT(Raw(-1), Currency(0));
  EXPECT_GT(Currency(2), Raw(19999));
}

TEST(Currency, ProductsAndQuotientsRoundHalfAwayFromZero)
{
  // The four fields are raw counts. A product is A * B / 10000 and a quotient A * 10000 / B, both
  // rounded: for 3 and 5000 the product is 15000 / 10000 = 1.5, hence 2, and the quotient 30000 /
  // 5000 = 6.
  struct Case {
    int64_t A, B, Product, Quotient;
  };
  const Case cases[] = {
      {15000, 25000, 37500, 6000},  // 1.5 * 2.5 = 3.75, 1.5 / 2.5 = 0.6
      {12345, 12345, 15240, 10000}, // 1.52399025 -> 1.5240
      {1, 5000, 1, 2},              // 0.00005 -> 0.0001; 0.0001 / 0.5 = 0.0002
      {-1, 5000, -1, -2},
      {100000, 30000, 300000, 33333}, // 10 / 3 = 3.33333...
      {20000, 30000, 60000, 6667},    // 2 / 3 = 0.66666... -> 0.6667
      {-20000, 30000, -60000, -6667},
      {20000, -30000, -60000, -6667},
      {10000, 80000, 80000, 1250}, // 1 / 8 = 0.125
      {3, 5000, 2, 6},             // 0.00015 -> 0.0002
      {-3, 5000, -2, -6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((Raw(c.A) * Raw(c.B)).Raw(), c.Product) << c.A << " * " << c.B;
    EXPECT_EQ((Raw(c.A) / Raw(c.B)).Raw(), c.Quotient) << c.A << " / " << c.B;
  }
  Currency c = Currency(10);
  c /= Currency(4);
  EXPECT_EQ(c, Raw(25000));
  c *= Currency(2);
  EXPECT_EQ(c, Currency(5));
}

TEST(Currency, DivisionByZeroAndOverflowRaise)
{
  EXPECT_THROW(Currency(1) / Currency(0), EZeroDivide);
  EXPECT_THROW(Raw(std::numeric_limits<int64_t>::max()) * Currency(2), EOverflow);
  // Dividing by 0.5 doubles the amount, so a quotient can overflow as well.
  EXPECT_THROW(Raw(std::numeric_limits<int64_t>::max()) / Raw(5000), EOverflow);
  // The unscaled product, the maximum times 10000, does not fit in 64 bits although the final
  // result does. The range check must therefore look at the scaled result, not at the intermediate
  // one.
  EXPECT_NO_THROW(Raw(std::numeric_limits<int64_t>::max()) * Currency(1));
}

// Sums, differences, integer products and conversions from integers raise at the limits instead of
// wrapping around; the largest results that fit are kept exactly.
TEST(Currency, EveryOperationRaisesOutOfRange)
{
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMaxWhole = kMax / Currency::Scale;
  // Wrapped in functions so that each case throws inside its own EXPECT_THROW and not while the
  // table is built. Note the second and third cases: -kMax - 1 would fit in an int64_t, yet sums
  // and differences must refuse it, so their lowest result is -kMax.
  const std::function<Currency()> overflows[] = {
      [] { return Raw(kMax) + Raw(1); },
      [] { return Raw(-kMax) - Raw(1); },
      [] { return Raw(-kMax) + Raw(-1); },
      [] { return Raw(kMax) - Raw(-1); },
      [] { return Raw(kMax / 2 + 1) * 2; },
      [] { return 3 * Raw(-kMax / 2); },
      [] { return Currency(kMaxWhole + 1); },
      [] { return Currency(-kMaxWhole - 1); },
      [] { return Currency(std::numeric_limits<int64_t>::min()); },
      [] { return -Raw(std::numeric_limits<int64_t>::min()); },
      [] {
        Currency c = Raw(kMax);
        c += Raw(1);
        return c;
      },
      [] {
        Currency c = Raw(-kMax);
        c -= Raw(kMax);
        return c;
      },
  };
  for (size_t i = 0; i < std::size(overflows); ++i)
    EXPECT_THROW(overflows[i](), EOverflow) << "case " << i;

  EXPECT_EQ((Raw(kMax - 1) + Raw(1)).Raw(), kMax);
  EXPECT_EQ((Raw(-kMax + 1) - Raw(1)).Raw(), -kMax);
  EXPECT_EQ(Currency(kMaxWhole).Raw(), kMaxWhole * Currency::Scale);
  EXPECT_EQ(Currency(-kMaxWhole).Raw(), -kMaxWhole * Currency::Scale);
  // kMax is odd, so halving it drops one unit and doubling gives kMax - 1, the largest even count
  // that fits.
  EXPECT_EQ((Raw(kMax / 2) * 2).Raw(), kMax - 1);
  // The scaling has to be done in 64 bits; in int this product would overflow.
  EXPECT_EQ(Currency(std::numeric_limits<int>::min()).Raw(),
            int64_t(std::numeric_limits<int>::min()) * Currency::Scale);
}

TEST(Currency, FromDoubleReadsTheMeantDecimal)
{
  // Conversion must round the decimal the caller wrote, not its binary neighbour: multiplying
  // 1.00005 by 10000 and rounding would give 10000 where 10001 is expected.
  const std::pair<double, int64_t> cases[] = {
      {1.00005, 10001}, // 1.00005 * 10000 is 10000.4999999... in binary
      {1.23455, 12346},
      {2.675, 26750},
      {-0.00005, -1},
      {0.00004, 0},
      {0.1 + 0.2, 3000},
      {-1234.5678, -12345678},
      {922337203685477.0, 9223372036854770000},
  };
  for (const auto& [v, raw] : cases)
    EXPECT_EQ(Currency(v).Raw(), raw) << v;
  // NaN and infinity are invalid operands, whereas 1e20 is a proper number that is merely too
  // large, hence the different exception.
  EXPECT_THROW((void)Currency(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
  EXPECT_THROW((void)Currency(std::numeric_limits<double>::infinity()), EInvalidOp);
  EXPECT_THROW(Currency(1e20), EOverflow);
  EXPECT_DOUBLE_EQ(Raw(12345).ToDouble(), 1.2345);
}

TEST(Currency, ToString)
{
  EXPECT_EQ(Raw(12345000).ToString(), "1234.5");
  EXPECT_EQ(Raw(-1).ToString(), "-0.0001");
  EXPECT_EQ(Currency(0).ToString(), "0");
  EXPECT_EQ(Currency(12).ToString(), "12");
  EXPECT_EQ(Raw(std::numeric_limits<int64_t>::max()).ToString(), "922337203685477.5807");
  // The magnitude of the minimum is one more than the maximum, so the text cannot be made by
  // negating the count first.
  EXPECT_EQ(Raw(std::numeric_limits<int64_t>::min()).ToString(), "-922337203685477.5808");
}

TEST(Currency, TryParse)
{
  // Either a point or a comma marks the decimals, and digits past the fourth are rounded, so
  // 1.23454 gives 12345 and -1.23455 gives -12346.
  const std::pair<const char*, int64_t> good[] = {
      {"1234.5", 12345000},
      {"1234,5", 12345000},
      {"-0,0001", -1},
      {"+3", 30000},
      {" 7 ", 70000},
      {"1.23456", 12346},
      {"1.23454", 12345},
      {"-1.23455", -12346},
      {".5", 5000},
      {"1.", 10000},
      {"922337203685477.5807", std::numeric_limits<int64_t>::max()},
  };
  for (const auto& [text, raw] : good) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    EXPECT_EQ(c.Raw(), raw) << text;
  }
  const char* bad[] = {"",
                       "abc",
                       "1.2.3",
                       ".",
                       "-",
                       "1,5x",
                       "922337203685477.5808",
                       "922337203685478",
                       "99999999999999999999"};
  for (const char* text : bad) {
    // Starts at 7 to prove that a failed parse leaves the caller's value alone. Among the texts,
    // 922337203685477.5808 is a single unit above the maximum.
    Currency c = Currency(7);
    EXPECT_FALSE(Currency::TryParse(text, c)) << text;
    EXPECT_EQ(c, Currency(7)) << text;
  }
}

} // namespace

} // namespace test_Currency
