// Numbers read from the servers' texts, and array literals written for PostgreSQL: each value comes back
// from the server as it went.
#include "platform/db/ArrayText.h"
#include "platform/db/ValueText.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestConnection.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace test_ArrayText {

using namespace bv::db;
using bv::Value;

namespace {

// The short decimal road and the general one give the same double, bit for bit, and refuse the same texts.
TEST(ParseDouble, AgreesWithTheGeneralParseBitForBit)
{
  const char* const textos[] = {
      "0", "-0", "7", "12.34", "-12.34", "0.1", "0.3", "2.675", "0.0000", "100.0000", "123456789012345",
      "9007199254740992", "9007199254740993", "9007199254740991.5", "1234567890123456789", "0.1234567890123456789",
      "0.00000000000000000000001", "1e-05", "1.2345678901234567e+20", "3.141592653589793", "-2.220446049250313e-16",
      "00012.50", "99999999999999.9999", "1.7976931348623157e308", "4.9e-324"};
  for (const char* t : textos) {
    double esperado = 0, lido = 0;
    const auto r = std::from_chars(t, t + std::strlen(t), esperado);
    ASSERT_EQ(r.ec, std::errc()) << t;
    ASSERT_TRUE(detail::ParseDouble(t, int(std::strlen(t)), lido)) << t;
    EXPECT_EQ(std::memcmp(&lido, &esperado, sizeof lido), 0) << t << ": " << lido << " / " << esperado;
  }
  for (const char* t : {"", "-", ".", "1.2.3", "12a", "1,5", "--1", " 1"}) {
    double d = 0;
    EXPECT_FALSE(detail::ParseDouble(t, int(std::strlen(t)), d)) << '"' << t << '"';
  }
  double d = 0;
  ASSERT_TRUE(detail::ParseDouble("+2.5", 4, d));
  EXPECT_EQ(d, 2.5);
  ASSERT_TRUE(detail::ParseDouble("-Infinity", 9, d));
  EXPECT_TRUE(std::isinf(d) && d < 0);
  ASSERT_TRUE(detail::ParseDouble("NaN", 3, d));
  EXPECT_TRUE(std::isnan(d));
}

// Every kind of element through an array literal cast by the server: the element read back is the value
// written, the empty text is no null, and quotes, backslashes, separators and accents stay as typed.
TEST(ArrayElement, EveryKindComesBackFromTheServerAsItWent)
{
  const auto c = bvtest::OpenConnection(bvtest::Pg());
  const struct {
    const char* tipo;
    TFieldType campo;
    Value valor;
    const char* lido; // the element as the server prints it (::text); nullptr: a null
  } casos[] = {
      {"double precision", ftFloat, Value(0.1), "0.1"},
      {"double precision", ftFloat, Value(1.0 / 3), "0.3333333333333333"},
      {"double precision", ftFloat, Value(-2.5e20), "-2.5e+20"},
      {"double precision", ftFloat, Value(5e-324), "5e-324"},
      {"double precision", ftFloat, Value(std::numeric_limits<double>::quiet_NaN()), "NaN"},
      {"double precision", ftFloat, Value::Null(), nullptr},
      {"numeric", ftCurrency, Value(Currency::FromRaw(26750)), "2.6750"},
      {"numeric", ftCurrency, Value(Currency::FromRaw(-1)), "-0.0001"},
      {"bigint", ftLargeint, Value(int64_t(std::numeric_limits<int64_t>::min())), "-9223372036854775808"},
      {"integer", ftInteger, Value(int32_t(-7)), "-7"},
      {"boolean", ftBoolean, Value(true), "true"},
      {"boolean", ftBoolean, Value(false), "false"},
      {"text", ftString, Value(QStringLiteral("a\"b\\c,{}' NULL")), "a\"b\\c,{}' NULL"},
      {"text", ftString, Value(QStringLiteral("ação ☕")), "ação ☕"},
      {"text", ftString, Value(QString()), ""},
      {"text", ftString, Value(QStringLiteral("NULL")), "NULL"},
      {"date", ftDate, Value(TDateTime(bv::EncodeDate(2026, 3, 1))), "2026-03-01"},
      {"timestamp", ftDateTime,
       Value(TDateTime(bv::EncodeDate(2026, 3, 1) + bv::EncodeTime(13, 4, 5, 678))), "2026-03-01 13:04:05.678"},
      {"time", ftTime, Value(TDateTime(bv::EncodeTime(23, 59, 58))), "23:59:58"},
  };
  for (const auto& k : casos) {
    std::string literal = "{NULL,"; // a neighbour on each side
    bv::db::AppendArrayElement(literal, k.valor, k.campo);
    literal += ",NULL}";
    const QString texto = QString::fromUtf8(literal);
    EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select cardinality(cast(:a as %1[]))").arg(QLatin1String(k.tipo)),
                             {{"a", texto}}),
              3)
        << literal;
    if (!k.lido)
      EXPECT_TRUE(bvtest::Nulo(*c, QStringLiteral("select (cast(:a as %1[]))[2]").arg(QLatin1String(k.tipo)),
                               {{"a", texto}}))
          << literal;
    else
      EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select (cast(:a as %1[]))[2]::text").arg(QLatin1String(k.tipo)),
                              {{"a", texto}}),
                QString::fromUtf8(k.lido))
          << literal;
  }
}

} // namespace

} // namespace test_ArrayText
