/*
 * Checks the text helpers, the fixed-decimal formatter, the number reader and the CPF, CNPJ and
 * GTIN validators. The formatter is held first to tables of known text and then to pseudo-random
 * sweeps compared with bv::FormatFloatDot, so a change of rounding in either of the two breaks the
 * agreement. The validators return an error text that is empty when the document is valid, hence
 * the comparisons with an empty string.
 */
#include "platform/xml/KitStrings.h"
#include "platform/rtl/BrFormat.h"
#include "platform/xml/KitValidador.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <iterator>

namespace test_KitStrings {

using namespace kit;

TEST(KitStrings, TrimCutsBlanksAndControlCharactersOnly)
{
  EXPECT_EQ(Trim(QString(" \t\r\n a b \x01")), "a b");
  EXPECT_EQ(Trim(QString::fromUtf8("\xc2\xa0x\xc2\xa0")),
            QString::fromUtf8("\xc2\xa0x\xc2\xa0")); // NBSP stays
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
}

TEST(KitStrings, DigitsLettersAndPadding)
{
  EXPECT_EQ(OnlyNumber("123.456.789-09"), "12345678909");
  EXPECT_EQ(OnlyAlphaNum(QString::fromUtf8("12.ABC.345/01DE-35 ç")), "12ABC34501DE35");
  EXPECT_TRUE(StrIsNumber("0123"));
  EXPECT_FALSE(StrIsNumber(""));
  EXPECT_FALSE(StrIsNumber("12a"));
  EXPECT_FALSE(StrIsNumber(QString::fromUtf8("\xd9\xa1\xd9\xa2"))); // digits, but not ASCII ones
  EXPECT_EQ(PadLeft("5", 3), "005");
  // Padding only adds: a text already longer than the width comes back whole, not cut.
  EXPECT_EQ(PadLeft("12345", 3), "12345");
  EXPECT_EQ(PadRight("ab", 4, '*'), "ab**");
}

TEST(KitStrings, AccentsOfLatinLetters)
{
  EXPECT_EQ(TiraAcentos(QString::fromUtf8("Ação Ãñçü ÀÉÎÕÛ àéîõû ýÿ")), "Acao Ancu AEIOU aeiou yy");
  // Signs and letters without an accent stay.
  EXPECT_EQ(TiraAcentos(QString::fromUtf8("ß×÷Æ€")), QString::fromUtf8("ß×÷Æ€"));
}

TEST(KitStrings, XmlIllegalCharacters)
{
  // The order matters: "b" keeps the two surrogates apart, so both are unpaired and illegal. Side
  // by side, 0xD800 and 0xDC00 would form a valid pair and stay.
  const QString bad = QString("a") + QChar(0x00) + QChar(0x08) + QChar(0x0B) + "\t\n\r" + QChar(0xFFFE) +
                      QChar(0xD800) + "b" + QChar(0xDC00);
  EXPECT_TRUE(TemCaracteresInvalidosXml(bad));
  EXPECT_EQ(RemoverCaracteresInvalidosXml(bad), "a\t\n\rb");
  const QString emoji = QString::fromUtf8("x\xf0\x9f\x98\x80y"); // a valid surrogate pair
  EXPECT_FALSE(TemCaracteresInvalidosXml(emoji));
  EXPECT_EQ(RemoverCaracteresInvalidosXml(emoji), emoji);
}

TEST(KitStrings, FormatFloatFixedRoundsHalfAwayFromZero)
{
  // Halves are judged by the decimal number as written, not by its binary value: 1.005 is stored
  // slightly below the half, yet must give 1.01. 0.125 is an exact half and goes to 0,13, where
  // rounding to even would give 0,12. A negative that rounds to zero loses its sign, and 1e20 with
  // two decimals is 10^22 hundredths, more than a 64-bit integer holds.
  struct Case {
    double v;
    int dec;
    char sep;
    const char* text;
  } cases[] = {
      {1234.5, 2, '.', "1234.50"},
      {1.005, 2, '.', "1.01"},
      {2.675, 2, '.', "2.68"},
      {-2.675, 2, '.', "-2.68"},
      {0.125, 2, ',', "0,13"},
      {-0.004, 2, '.', "0.00"},
      {999.995, 2, '.', "1000.00"},
      {0, 0, '.', "0"},
      {12.5, 0, '.', "13"},
      {0.0000001234, 10, '.', "0.0000001234"},
      {1e20, 2, '.', "100000000000000000000.00"},
      {123456789.123456, 4, '.', "123456789.1235"},
      {0.1, 6, '.', "0.100000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloatFixed(c.v, c.dec, QChar(c.sep)), c.text) << c.v;
}

// The ASCII form gives the same text, never beyond its room; a separator beyond ASCII takes its place in the
// text form.
TEST(KitStrings, FormatFloatFixedIntoAsciiAndWithAnySeparator)
{
  char buf[8];
  // The result is the number of characters written, and the text is read back by that length, so
  // the test relies on no terminating null.
  ASSERT_EQ(FormatFloatFixed(-12.345, 2, ',', buf, 8), 6);
  EXPECT_EQ(QLatin1String(buf, 6), "-12,35");
  // The text needs 6 characters, so a room of 5 is refused with -1; the next case needs 24 and has
  // 8.
  EXPECT_EQ(FormatFloatFixed(-12.345, 2, ',', buf, 5), -1);
  EXPECT_EQ(FormatFloatFixed(1e20, 2, '.', buf, 8), -1);
  EXPECT_EQ(FormatFloatFixed(2.675, 2, QChar(0x066B)), QString::fromUtf8("2\u066b68"));
  // The digits after the 1 must be zeros, although the exact binary value of 1e300 has other
  // digits there.
  EXPECT_EQ(FormatFloatFixed(1e300, 1),
            QStringLiteral("1") + QString(300, QLatin1Char('0')) + QStringLiteral(".0"));
}

TEST(KitStrings, FormatFloatFixedAgreesWithThePlatformFormat)
{
  const double values[] = {0,      0.005,    0.015,     1.005,     2.675, 10.125,
                           -3.335, 1234.565, 99999.995, 0.1 + 0.2, 1e-7,  123456.789};
  for (double v : values) {
    EXPECT_EQ(FormatFloatFixed(v, 2), bv::FormatFloatDot("0.00", v)) << v;
    EXPECT_EQ(FormatFloatFixed(v, 4), bv::FormatFloatDot("0.0000", v)) << v;
  }
}

// Prices, quantities and rates as a document carries them, halves and near-halves among them: every one the
// same text as the platform's format, at each number of decimals a document writes.
TEST(KitStrings, FormatFloatFixedAgreesWithThePlatformFormatOverASweep)
{
  // This array and casas run in parallel: entry f of both must stand for the same number of
  // decimals.
  const char* const formatos[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.000000", "0.0000000000"};
  const int casas[] = {0, 1, 2, 3, 4, 6, 10};
  // A fixed seed gives the same values on every run, so a failure can be repeated. The unsigned
  // multiplication wraps around by design.
  uint64_t semente = 12345;
  for (int i = 0; i < 4000; ++i) {
    semente = semente * 6364136223846793005ULL + 1442695040888963407ULL;
    const double escala[] = {1, 10, 100, 1000, 10000, 1e6, 1e8};
    // The remainder lies in 0 to 200000000 and the subtraction centres it on zero; a remainder of
    // 150000000 with scale 100 gives 500000. Out of every five values, one gets 0.005 and one
    // 0.0005 added, which puts many of them on a half of the third or fourth decimal.
    const double v = double(int64_t(semente >> 24) % 200000001 - 100000000) / escala[(semente >> 8) % 7] +
                     (i % 5 == 0   ? 0.005
                      : i % 5 == 1 ? 0.0005
                                   : 0);
    for (size_t f = 0; f < std::size(casas); ++f)
      ASSERT_EQ(FormatFloatFixed(v, casas[f]), bv::FormatFloatDot(QString::fromLatin1(formatos[f]), v))
          << std::setprecision(17) << v << " " << casas[f];
  }
}

// Unit prices of 100 and more with 10 decimals (10^12 units and beyond), and large values with fewer: at a
// half of the last decimal, near it and away from it, the same text as the platform's format.
TEST(KitStrings, FormatFloatFixedOfLargeValuesAgreesWithThePlatformFormat)
{
  // 5e-11 is half a unit of the tenth decimal; the others fall just beside it, further off, or on
  // the half below.
  const double perto[] = {0, 5e-11, 4.9e-11, 5.1e-11, 3e-11, 7e-11, -5e-11};
  uint64_t semente = 777;
  for (int i = 0; i < 3000; ++i) {
    semente = semente * 6364136223846793005ULL + 1442695040888963407ULL;
    const double centavos = double(int64_t(semente >> 30) % 1000000000 + 10000); // 100.00 up to 10 million
    // The sign covers the offset too, so negative values meet the same halves mirrored. From about
    // 1.05 million up, neighbouring doubles are at least 2.3e-10 apart, so the offset rounds away
    // and the plain value is tested.
    const double v = (i % 2 ? 1 : -1) * (centavos / 100 + perto[(semente >> 8) % std::size(perto)]);
    ASSERT_EQ(FormatFloatFixed(v, 10), bv::FormatFloatDot(QStringLiteral("0.0000000000"), v))
        << std::setprecision(17) << v;
    // Both scaled forms reach about 10^14 units of their last decimal.
    ASSERT_EQ(FormatFloatFixed(v * 1e3, 4), bv::FormatFloatDot(QStringLiteral("0.0000"), v * 1e3))
        << std::setprecision(17) << v * 1e3;
    ASSERT_EQ(FormatFloatFixed(v * 1e5, 2), bv::FormatFloatDot(QStringLiteral("0.00"), v * 1e5))
        << std::setprecision(17) << v * 1e5;
  }
}

TEST(KitStrings, ReadsNumbersWithEitherSeparator)
{
  // The last separator is the decimal one and earlier ones are dropped, so "1.2.3" reads as 12.3.
  // Blanks around the number are allowed, but an empty text is a failure, not zero.
  struct Case {
    const char* text;
    bool ok;
    double v;
  } cases[] = {{"12.50", true, 12.5},       {"12,50", true, 12.5}, {"1.234,56", true, 1234.56},
               {"1,234.56", true, 1234.56}, {" -3 ", true, -3},    {"", false, 0},
               {"abc", false, 0},           {"1.2.3", true, 12.3}};
  for (const Case& c : cases) {
    double d = 0;
    EXPECT_EQ(TryStringToFloat(c.text, d), c.ok) << c.text;
    // After a failure the value of d is left unchecked, so callers can't rely on it from this
    // test.
    if (c.ok) {
      EXPECT_DOUBLE_EQ(d, c.v) << c.text;
    }
  }
  EXPECT_EQ(StringToFloatDef("x", 7), 7);
}

// One rule for the characters a CPF or CNPJ may carry: digits, letters (in upper case) and the mask
// characters; any other character, a blank too, refuses the document instead of being dropped.
TEST(KitValidador, OneRuleForTheCharactersOfADocument)
{
  // aceito concerns the characters alone, while cpf and cnpj concern the whole document: an empty
  // text is accepted, yet is valid as neither.
  const struct {
    const char* texto;
    bool aceito;
    const char* limpo;
    bool cpf, cnpj;
  } casos[] = {
      {"529.982.247-25", true, "52998224725", true, false},
      {" 529 982 247 25 ", false, "", false, false},
      {"529.982.247-25 ", false, "", false, false},
      {"11 222 333 0001 81", false, "", false, false},
      {"11.222.333/0001-81", true, "11222333000181", false, true},
      {"12.abc.345/01de-35", true, "12ABC34501DE35", false, true},
      {"", true, "", false, false},
      {"529*982*247*25", false, "", false, false},
      {"529.982.247-25;", false, "", false, false},
      {"529_982_247_25", false, "", false, false},
      {"11.222.333\\0001-81", false, "", false, false},
      {"52998224725\t", false, "", false, false},
      {"５２９.982.247-25", false, "", false, false}, // full-width digits
      {"12.ÀBC.345/01DE-35", false, "", false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const QString t = QString::fromUtf8(c.texto);
    // Starts non-empty so that a refusal, or an empty input, is seen to clear the output.
    QString limpo = QStringLiteral("x");
    EXPECT_EQ(TKitValidador::LimparDocumento(t, limpo), c.aceito);
    EXPECT_EQ(limpo, QString::fromUtf8(c.limpo));
    EXPECT_EQ(TKitValidador::ValidarCPF(t).isEmpty(), c.cpf);
    EXPECT_EQ(TKitValidador::ValidarCNPJ(t).isEmpty(), c.cnpj);
    EXPECT_EQ(TKitValidador::ValidarCNPJouCPF(t).isEmpty(), c.cpf || c.cnpj);
  }
}

TEST(KitValidador, CpfCnpjAndGtin)
{
  EXPECT_EQ(TKitValidador::ValidarCPF("111.444.777-35"), "");
  EXPECT_EQ(TKitValidador::ValidarCPF("52998224725"), "");
  // The weighted sum of the first ten digits is 347, which leaves 6 modulo 11, so the last digit
  // must be 11 - 6 = 5, not 4.
  EXPECT_NE(TKitValidador::ValidarCPF("52998224724"), "");
  // Repeated digits satisfy the check-digit arithmetic, so they need a rule of their own; the CNPJ
  // of zeros below is the same case.
  EXPECT_NE(TKitValidador::ValidarCPF("11111111111"), "");
  EXPECT_NE(TKitValidador::ValidarCPF("1234"), "");
  EXPECT_NE(TKitValidador::ValidarCPF(""), "");
  EXPECT_EQ(TKitValidador::ValidarCNPJ("11.222.333/0001-81"), "");
  EXPECT_EQ(TKitValidador::ValidarCNPJ("12ABC34501DE35"), ""); // alphanumeric CNPJ
  // In the check-digit sum a letter counts as its ASCII code less 48: "A" is 17, but "a" would be
  // 49 and spoil the result.
  EXPECT_EQ(TKitValidador::ValidarCNPJ("12abc34501de35"), ""); // letters count in upper case
  EXPECT_NE(TKitValidador::ValidarCNPJ("11222333000182"), "");
  EXPECT_NE(TKitValidador::ValidarCNPJ("00000000000000"), "");
  EXPECT_NE(TKitValidador::ValidarCNPJ("1122233300018"), "");
  EXPECT_EQ(TKitValidador::ValidarCNPJouCPF("11144477735"), "");
  EXPECT_EQ(TKitValidador::ValidarCNPJouCPF("11222333000181"), "");
  // The first twelve digits, weighted 1 and 3 in turn, add up to 73, and 7 more reach 80, hence
  // the final 7.
  EXPECT_EQ(TKitValidador::ValidarGTIN("7891000315507"), "");
  EXPECT_EQ(TKitValidador::ValidarGTIN("96385272"), "");
  EXPECT_NE(TKitValidador::ValidarGTIN("7891000315508"), "");
  EXPECT_NE(TKitValidador::ValidarGTIN("SEM GTIN"), "");
  // ".", "/" and "-" are dropped before the digits are checked.
  EXPECT_EQ(TKitValidador::ValidarGTIN("789.1000/31550-7"), "");
  EXPECT_NE(TKitValidador::ValidarGTIN("789.1000/31550-8"), "");
}

} // namespace test_KitStrings
