/*
 * Checks the validation of state registrations with one table of good numbers used twice: as they
 * stand they must pass, and with one check digit changed they must fail. A third table holds
 * malformed numbers and unknown states. A new entry in the good table thus has to suit the digit
 * change as well.
 */
#include "platform/xml/KitValidador.h"

#include "support/bvTestPrint.h"

#include <gtest/gtest.h>

namespace test_KitValidadorIE {

using kit::TKitValidador;

namespace {

struct CasoIE {
  const char* uf;
  const char* ie;
};

// Registrations with correct check digits, as the states publish their examples.
const CasoIE kValidas[] = {
    {"SP", "110.042.490.114"}, {"SP", "P-01100424.3/002"}, {"MG", "062.307.904/0081"}, {"RJ", "99.999.99-3"},
    {"PR", "123.45678-50"},    {"RS", "224/3658792"},      {"SC", "251.040.852"},       {"BA", "123456-63"},
    {"BA", "612345-57"},       {"CE", "06000001-5"},       {"GO", "10.987.654-7"},      {"MT", "0013000001-9"},
    {"AC", "01.004.823/001-12"}, {"ES", "99999999-0"},     {"DF", "07300001001-09"},    {"PE", "0321418-40"},
    {"PE", "18.1.001.0000004-9"}, {"RO", "0000000062521-3"}, {"RR", "24006628-1"},      {"AL", "24000004-8"},
    {"AP", "03.012.345-9"},        {"MA", "12000038-5"},        {"PA", "15-999999-5"},     {"PB", "06000001-5"},       {"PI", "19.301.656-7"},      {"RN", "20.040.040-1"},
    {"RN", "20.0.040.040-0"},  {"SE", "27123456-3"},       {"TO", "29.022.783-6"},      {"TO", "29.01.022783-6"},
    {"SP", "ISENTO"},          {"MG", " isento "},
};

// The table also shows that mask characters are accepted and that ISENTO passes in lower case with
// blanks around it.
TEST(ValidadorIE, PublishedExamplesPass)
{
  for (const CasoIE& c : kValidas)
    EXPECT_EQ(TKitValidador::ValidarIE(QLatin1String(c.ie), QLatin1String(c.uf)), QString()) << c.uf << " " << c.ie;
}

TEST(ValidadorIE, AnyChangedDigitFails)
{
  for (const CasoIE& c : kValidas) {
    const QString ie = QLatin1String(c.ie);
    // ISENTO has no check digit to change.
    if (ie.trimmed().toUpper() == u"ISENTO") continue;
    // The last digit is a check digit in every state's rule but the rural producer's of SP, whose check
    // digit is the ninth.
    QString errado = ie;
    // For "P-01100424.3/002" the slash is at index 12, so the digit changed is the 3 at index 11.
    const qsizetype i = ie.startsWith(u'P') ? ie.indexOf(u'/') - 1 : errado.size() - 1;
    // Adds one and wraps 9 to 0, so the digit always differs; the character at i must be an ASCII
    // digit.
    errado[i] = QChar('0' + (errado.at(i).unicode() - '0' + 1) % 10);
    EXPECT_NE(TKitValidador::ValidarIE(errado, QLatin1String(c.uf)), QString()) << c.uf << " " << c.ie;
  }
}

TEST(ValidadorIE, WrongShapes)
{
  // The number under "XX" and the empty state is valid for SP, so only the state can cause the
  // refusal. The MG entry is one digit short.
  const CasoIE invalidas[] = {
      {"SP", ""},          {"SP", "11004249011"},    {"SP", "11004249011A"}, {"XX", "110042490114"},
      {"", "110042490114"}, {"AC", "02.004.823/001-12"}, // AC registrations begin with 01
      {"MG", "062.307.904/008"},
  };
  for (const CasoIE& c : invalidas)
    EXPECT_NE(TKitValidador::ValidarIE(QLatin1String(c.ie), QLatin1String(c.uf)), QString()) << c.uf << " " << c.ie;
}

} // namespace

} // namespace test_KitValidadorIE
