/*
 * Checks the functions that build, validate, take apart and format the 44-character access key.
 * GerarChaveAcesso lays out state 2, year and month 4, issuer 14, model 2, series 3, number 9,
 * emission type 1, numeric code 8 and check digit 1, the last computed from the 43 before it. The
 * code is passed in or drawn, and ValidarCodigoDFe tells which codes a document number allows. The
 * Extrair functions read the fields back by position, and for some fields the model decides which
 * positions count.
 */
#include "fiscal/nfe/signing/KitDFeUtil.h"

#include "platform/rtl/Exceptions.h"
#include "support/bvTestPrint.h"

#include <gtest/gtest.h>

#include <set>

namespace test_ChaveAcesso {

using namespace kit;

namespace {

// The example of the national manual: its 43 characters get the check digit 5.
const QString kExemplo = QStringLiteral("52060433009911002506550120000007800267301615");

// Only year and month reach the key: the 15th and the 1st of April 2006, both used below, give the
// same 0604.
TDateTime Dia(int a, int m, int d)
{
  return bv::EncodeDate(a, m, d);
}

TEST(ChaveAcesso, ManualExampleIsBuiltWithCheckDigit5)
{
  // Split by field the key reads 52, 0604, 33009911002506, 55, 012, 000000780, 0, 26730161 and 5.
  // The call has another order: the model comes after the code, though in the key it follows the
  // issuer.
  const QString chave =
      GerarChaveAcesso(52, Dia(2006, 4, 15), QStringLiteral("33.009.911/0025-06"), 12, 780, 0, 26730161, 55);
  EXPECT_EQ(chave, kExemplo);
  int dv = -1;
  ASSERT_TRUE(CalcularDigitoChaveAcesso(kExemplo.left(43), dv));
  EXPECT_EQ(dv, 5);
}

// The manual's key with other numeric codes: every remainder of the module 11, the remainders 0 and 1 giving
// the digit 0.
TEST(ChaveAcesso, EveryRemainderGivesItsCheckDigit)
{
  // The digit is 11 minus the remainder: code 26730161 leaves 6 and gives 5. The last code digit
  // weighs 2, so raising it from 1 to 4 adds 6, and 12 leaves 1; 11 - 1 = 10 is no single digit
  // and becomes 0. Remainder 0 would give 11 and becomes 0 too.
  const struct {
    int codigo, resto, digito;
  } casos[] = {{26730169, 0, 0}, {26730164, 1, 0}, {26730173, 2, 9}, {26730165, 3, 8}, {26730174, 4, 7},
               {26730166, 5, 6}, {26730161, 6, 5}, {26730167, 7, 4}, {26730162, 8, 3}, {26730168, 9, 2},
               {26730163, 10, 1}};
  for (const auto& c : casos) {
    const QString chave =
        GerarChaveAcesso(52, Dia(2006, 4, 15), QStringLiteral("33.009.911/0025-06"), 12, 780, 0, c.codigo, 55);
    ASSERT_EQ(chave.size(), 44) << c.resto;
    // The 35 characters before the code do not depend on it, so every row shares them with the
    // manual's key.
    EXPECT_EQ(chave.left(43), kExemplo.left(35) + QString::number(c.codigo)) << c.resto;
    EXPECT_EQ(chave.right(1), QString::number(c.digito)) << c.resto;
    int dv = -1;
    ASSERT_TRUE(CalcularDigitoChaveAcesso(chave.left(43), dv));
    EXPECT_EQ(dv, c.digito) << c.resto;
    EXPECT_EQ(ExtrairDigitoChaveAcesso(chave), c.digito) << c.resto;
  }
}

TEST(ChaveAcesso, PiecesAreZeroFilledAndSiteDigitTakesPosition36)
{
  // Site -1 means no site digit. With site 5 the code 1234 is padded to seven places, 0001234, and
  // the 5 goes in front. Codes -2 and -7 give a field of zeros; only 0 and -1, tested further
  // down, ask for a drawn code.
  struct Caso {
    int codigo, site;
    const char* campoCodigo; // positions 36-43
  } casos[] = {
      {1234, -1, "00001234"},
      {1234, 5, "50001234"},
      {-2, -1, "00000000"},
      {-7, -1, "00000000"},
      {123456789, -1, "12345678"}, // longer than the field: its first digits
      {12345678, 3, "31234567"},   // a site digit keeps the first 7 of the code
  };
  for (const Caso& c : casos) {
    const QString chave =
        GerarChaveAcesso(35, Dia(2024, 11, 3), QStringLiteral("123.456.789-09"), 1, 42, 1, c.codigo, 65, c.site);
    ASSERT_EQ(chave.size(), 44) << c.codigo;
    EXPECT_EQ(chave.left(20), QStringLiteral("35241100012345678909")) << "CPF behind three zeros";
    // Model 65, series 001, number 000000042 and emission type 1.
    EXPECT_EQ(chave.mid(20, 15), QStringLiteral("650010000000421"));
    EXPECT_EQ(chave.mid(35, 8), QLatin1String(c.campoCodigo)) << c.codigo << " " << c.site;
    int dv = -1;
    ASSERT_TRUE(CalcularDigitoChaveAcesso(chave.left(43), dv));
    EXPECT_EQ(chave.right(1), QString::number(dv));
  }
}

// Of the issuer text only ASCII letters and digits reach the key: blanks, tabs, other scripts' letters and
// digits are dropped.
TEST(ChaveAcesso, TheIssuerTextKeepsOnlyAsciiLettersAndDigits)
{
  // Unicode counts the accented E, the full-width 1 and the ordinal sign as letters or digits, so
  // a filter built on QChar's own letter and digit tests would let them through. The literals are
  // split after an escape because a hex escape would swallow the digits that follow.
  const char* textos[] = {" 11222333000181", "11 222 333 0001 81\t", "11.222.333/0001-81 ",
                          "\xC3\x89" "11222333000181", "\xEF\xBC\x91" "11222333000181\xC2\xAA"};
  for (const char* t : textos) {
    const QString chave = GerarChaveAcesso(35, Dia(2024, 11, 3), QString::fromUtf8(t), 1, 42, 1, 1234, 65);
    EXPECT_EQ(chave.mid(6, 14), QStringLiteral("11222333000181")) << t;
    EXPECT_TRUE(ValidarChaveAcesso(chave)) << t;
  }
}

// A value longer than its field keeps its first characters, in every field of the key.
TEST(ChaveAcesso, AValueLongerThanItsFieldKeepsItsFirstCharacters)
{
  // State 352 becomes 35, model 655 becomes 65, series 1234 becomes 123 and type 12 becomes 1.
  // Without the cut an overlong field would push all later ones out of the positions the
  // extractors read.
  const QString chave = GerarChaveAcesso(352, Dia(2024, 11, 3), QStringLiteral("11.222.333/0001-8199"), 1234,
                                         1234567890, 12, 87654321, 655);
  ASSERT_EQ(chave.size(), 44);
  EXPECT_EQ(chave.left(43), QStringLiteral("35") + QStringLiteral("2411") + QStringLiteral("11222333000181") +
                                QStringLiteral("65") + QStringLiteral("123") + QStringLiteral("123456789") +
                                QStringLiteral("1") + QStringLiteral("87654321"));
  int dv = -1;
  ASSERT_TRUE(CalcularDigitoChaveAcesso(chave.left(43), dv));
  EXPECT_EQ(chave.right(1), QString::number(dv));
}

TEST(ChaveAcesso, ZeroOrMinusOneDrawsAnAllowedCode)
{
  for (int codigo : {0, -1}) {
    const QString chave = GerarChaveAcesso(35, Dia(2024, 1, 9), QStringLiteral("11222333000181"), 1, 7, 1, codigo, 65);
    ASSERT_TRUE(ValidarChaveAcesso(chave)) << chave.toStdString();
    const int sorteado = ExtrairCodigoChaveAcesso(chave);
    // Checked against 7, the document number given to the build, because a code equal to its own
    // document number is not allowed.
    EXPECT_TRUE(ValidarCodigoDFe(sorteado, 7, 8)) << sorteado;
  }
}

TEST(ChaveAcesso, DrawnCodesAvoidTheExcludedOnesAndSpreadOut)
{
  // One digit: the codes 0 to 8 (below the number written with one nine), the document number 5 left out.
  std::set<int> vistos;
  // Nine codes less the 5 leave eight. With even draws the chance of missing one given value 400
  // times is (7/8)^400, below 1 in 10^22, so the count of eight does not hang on luck.
  for (int i = 0; i < 400; ++i) {
    const int c = GerarCodigoDFe(5, 1);
    EXPECT_GE(c, 0);
    EXPECT_LT(c, 9);
    EXPECT_NE(c, 5);
    vistos.insert(c);
  }
  EXPECT_EQ(vistos.size(), 8u) << "every allowed value of a small range is drawn";

  std::set<int> codigos;
  for (int i = 0; i < 2000; ++i) {
    const int c8 = GerarCodigoDFe(1234, 8);
    ASSERT_TRUE(ValidarCodigoDFe(c8, 1234, 8)) << c8;
    ASSERT_GE(c8, 0);
    ASSERT_LT(c8, 99999999);
    codigos.insert(c8);
    const int c7 = GerarCodigoDFe(1234, 7);
    ASSERT_TRUE(ValidarCodigoDFe(c7, 1234, 7)) << c7;
    ASSERT_LT(c7, 9999999);
  }
  // Even draws from almost 10^8 codes give about 2000 x 1999 / 2 / 10^8 = 0.02 repeats. The limit
  // leaves room for nine, yet a generator stuck on few values still fails.
  EXPECT_GT(codigos.size(), 1990u);
}

TEST(ChaveAcesso, ExcludedCodesTable)
{
  // The number of digits decides how a code is padded before it is judged: 1234567 in eight places
  // is 01234567, a run rising from 0, and is refused. 12345678 is refused with 8 digits but
  // allowed with 7, where it matches no seven-digit pattern. 777 is refused only because it equals
  // the document number.
  struct Caso {
    int codigo, numero, digitos;
    bool valido;
  } casos[] = {
      {0, 1, 8, false},        {11111111, 1, 8, false}, {12345678, 1, 8, false}, {1234567, 1, 8, false},
      {90123456, 1, 8, false}, {99999999, 1, 8, false}, {777, 777, 8, false},    {1234568, 1, 8, true},
      {1234567, 1, 7, false},  {123456, 1, 7, false},   {9012345, 1, 7, false},  {12345678, 1, 7, true},
      {11111111, 1, 7, true},  {42, 41, 8, true},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ValidarCodigoDFe(c.codigo, c.numero, c.digitos), c.valido) << c.codigo << "/" << c.digitos;

  // Each row whole: the ten repeated digits and the ten that count up from each digit, wrapping 9 to 0;
  // the next code above each is allowed, so a wrong entry in a row shows.
  for (int n : {7, 8}) {
    // With eight digits, start 9 gives 99999999 and 90123456; start 0 gives 00000000 and 01234567.
    for (int inicio = 0; inicio < 10; ++inicio) {
      QString repetido, crescente;
      for (int i = 0; i < n; ++i) {
        repetido += QChar(u'0' + inicio);
        crescente += QChar(u'0' + (inicio + i) % 10);
      }
      for (const QString& t : {repetido, crescente}) {
        // Document number -1 equals none of these codes, so only the patterns can refuse them. The
        // conversion drops leading zeros, so 01234567 is passed as 1234567.
        EXPECT_FALSE(ValidarCodigoDFe(t.toInt(), -1, n)) << t.toStdString() << "/" << n;
        EXPECT_TRUE(ValidarCodigoDFe(t.toInt() + 1, -1, n)) << t.toStdString() << "+1/" << n;
      }
    }
  }
}

TEST(ChaveAcesso, Validation)
{
  const QString boa = GerarChaveAcesso(35, Dia(2024, 12, 1), QStringLiteral("11222333000181"), 1, 99, 1, 4242, 65);
  ASSERT_TRUE(ValidarChaveAcesso(boa));
  QString dvErrado = boa;
  // One step up, with 9 wrapping to 0, is still a digit but never the right one.
  dvErrado[43] = QChar('0' + (dvErrado.at(43).unicode() - '0' + 1) % 10);

  // Puts a matching check digit behind 43 altered characters. Without it each altered key would
  // already fail on its digit, and the state, month and issuer rules would go untested. The pieces
  // must add up to 43, such as 4 + 2 + 37, since other lengths are refused and leave dv at 0.
  auto comDv = [](QString k43) {
    int dv = 0;
    CalcularDigitoChaveAcesso(k43, dv);
    return k43 + QString::number(dv);
  };
  // The two CPF rows use series 920, which for model 65 marks the issuer as a CPF, so its check
  // runs on the eleven digits behind the zeros.
  struct Caso {
    QString chave;
    bool valida;
    const char* porque;
  } casos[] = {
      {boa, true, "built"},
      {QStringLiteral("NFe") + boa, true, "NFe prefix"},
      {QStringLiteral("ID110111") + boa, false, "event Id digits are no key"},
      {kExemplo, true, "manual example"},
      {boa.left(43), false, "43 characters"},
      {boa + u'1', false, "45 characters"},
      {dvErrado, false, "wrong check digit"},
      {comDv(QStringLiteral("10") + boa.mid(2, 41)), false, "state code 10"},
      {comDv(boa.left(4) + QStringLiteral("00") + boa.mid(6, 37)), false, "month 00"},
      {comDv(boa.left(4) + QStringLiteral("13") + boa.mid(6, 37)), false, "month 13"},
      {comDv(boa.left(6) + QStringLiteral("11222333000182") + boa.mid(20, 23)), false, "issuer CNPJ fails its check"},
      {comDv(boa.left(6) + QStringLiteral("12ABC34501DE35") + boa.mid(20, 23)), true, "alphanumeric CNPJ"},
      {comDv(boa.left(6) + QStringLiteral("12abc34501de35") + boa.mid(20, 23)), true, "alphanumeric CNPJ in lower case"},
      {comDv(QStringLiteral("3X") + boa.mid(2, 41)), false, "a letter where the state code is read"},
      {GerarChaveAcesso(35, Dia(2024, 12, 1), QStringLiteral("123.456.789-09"), 920, 99, 1, 4242, 65), true,
       "issuer CPF"},
      {GerarChaveAcesso(35, Dia(2024, 12, 1), QStringLiteral("123.456.789-00"), 920, 99, 1, 4242, 65), false,
       "issuer CPF fails its check"},
      {QString(), false, "empty"},
  };
  for (const Caso& c : casos) EXPECT_EQ(ValidarChaveAcesso(c.chave), c.valida) << c.porque;
}

TEST(ChaveAcesso, CheckDigitNeedsExactly43Characters)
{
  // Starts at 7 so that the 0 below shows dv being reset when the text is refused. Since 0 is also
  // a real check digit, a caller has to look at the returned bool.
  int dv = 7;
  EXPECT_FALSE(CalcularDigitoChaveAcesso(kExemplo.left(42), dv));
  EXPECT_EQ(dv, 0);
  EXPECT_FALSE(CalcularDigitoChaveAcesso(kExemplo, dv));
  // The prefix does not count towards the 43 characters.
  EXPECT_TRUE(CalcularDigitoChaveAcesso(QStringLiteral("NFe") + kExemplo.left(43), dv));
  EXPECT_EQ(dv, 5);
  // Letters of an alphanumeric CNPJ count as their code minus 48, lower case as upper case.
  const QString k = kExemplo.left(6) + QStringLiteral("12ABC34501DE35") + kExemplo.mid(20, 23);
  // Different start values, so the two cannot come out equal merely because neither call wrote its
  // result.
  int dvMaiuscula = -1, dvMinuscula = -2;
  ASSERT_TRUE(CalcularDigitoChaveAcesso(k, dvMaiuscula));
  ASSERT_TRUE(CalcularDigitoChaveAcesso(k.toLower(), dvMinuscula));
  EXPECT_EQ(dvMaiuscula, 2) << "\"A\" worth 17, not 10";
  EXPECT_EQ(dvMaiuscula, dvMinuscula);
  const QString gerada = GerarChaveAcesso(52, Dia(2006, 4, 1), QStringLiteral("12.ABC.345/01DE-35"), 12, 780, 0,
                                          26730161, 55);
  EXPECT_EQ(gerada, k + QString::number(dvMaiuscula));
  // A CNPJ typed in lower case gives the same key, one that validates.
  EXPECT_EQ(GerarChaveAcesso(52, Dia(2006, 4, 1), QStringLiteral("12abc34501de35"), 12, 780, 0, 26730161, 55), gerada);
  EXPECT_TRUE(ValidarChaveAcesso(gerada));
}

TEST(ChaveAcesso, PrefixesGiveTheSameFields)
{
  for (const QString& texto : {kExemplo, QStringLiteral("NFe") + kExemplo, QStringLiteral("ID") + kExemplo}) {
    EXPECT_EQ(ExtrairChaveAcesso(texto), kExemplo);
    EXPECT_EQ(ExtrairModeloChaveAcesso(texto), QStringLiteral("55"));
    EXPECT_EQ(ExtrairUFChaveAcesso(texto), 52);
    EXPECT_EQ(ExtrairSerieChaveAcesso(texto), 12);
    EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(texto), QStringLiteral("33009911002506"));
    // This 0 is the digit the example really holds at position 35, not the 0 that stands for an
    // unreadable field.
    EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(texto), 0);
    EXPECT_EQ(ExtrairCodigoChaveAcesso(texto), 26730161);
    EXPECT_EQ(ExtrairDigitoChaveAcesso(texto), 5);
  }
  // A lone digit does not start a key: the 1 is passed over and the text begins at 23. The next
  // text has no two digits side by side and gives nothing.
  EXPECT_EQ(ExtrairChaveAcesso(QStringLiteral("a1b23x")), QStringLiteral("23x"));
  EXPECT_EQ(ExtrairChaveAcesso(QStringLiteral("N1F2e3")), QString());
  // Digits of another script are no digits of a key.
  EXPECT_EQ(ExtrairChaveAcesso(QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92-45")), QStringLiteral("45")) << "full-width 1 and 2";
}

TEST(ChaveAcesso, IssuerDocumentAndCodeByModel)
{
  // 35 2411 <14 issuer> <model> <series> <number 9> <tpEmis> <code 8> <dv>
  auto chave = [](const char* modelo, const char* serie, const char* numero, const char* tpEmis) {
    // The tail is code 87654321 and a fixed 0 as check digit. It is not computed, because the
    // extractors read fields without checking it.
    return QStringLiteral("352411") + QStringLiteral("00012345678909") + QLatin1String(modelo) +
           QLatin1String(serie) + QLatin1String(numero) + QLatin1String(tpEmis) + QStringLiteral("876543210");
  };
  // For models 55 and 65 a series from 910 to 969 means a CPF, except in emission type 3, where
  // the fifth digit of the number decides: 2 is a CPF and 1 is not, even with series 920. Model 57
  // goes by type 3 alone, and model 58 by series 920 to 969. A CPF comes back without its three
  // leading zeros.
  struct Caso {
    QString chave;
    const char* documento;
    int codigo, serie, tpEmis;
  } casos[] = {
      {chave("55", "001", "000000042", "1"), "00012345678909", 87654321, 1, 1},
      {chave("65", "920", "000000042", "1"), "12345678909", 87654321, 920, 1},
      {chave("65", "001", "000020042", "3"), "12345678909", 87654321, 1, 3}, // marker 2 at position 30
      {chave("65", "001", "000010042", "3"), "00012345678909", 87654321, 1, 3},
      {chave("57", "001", "000000042", "3"), "12345678909", 87654321, 1, 3},
      {chave("58", "930", "000000042", "1"), "12345678909", 87654321, 930, 1},
      {chave("58", "900", "000000042", "1"), "00012345678909", 87654321, 900, 1},
      {chave("62", "001", "000000042", "1"), "00012345678909", 7654321, 1, 1},
      {chave("59", "001", "000000042", "1"), "00012345678909", 654321, 1000000, 0},
      // The series bounds of models 55/65 and 58, and the branches that ignore the series or the type.
      {chave("55", "910", "000000042", "1"), "12345678909", 87654321, 910, 1},
      {chave("55", "969", "000000042", "2"), "12345678909", 87654321, 969, 2},
      {chave("55", "909", "000000042", "1"), "00012345678909", 87654321, 909, 1},
      {chave("65", "970", "000000042", "1"), "00012345678909", 87654321, 970, 1},
      {chave("65", "920", "000010042", "3"), "00012345678909", 87654321, 920, 3},
      {chave("55", "001", "000020042", "3"), "12345678909", 87654321, 1, 3},
      {chave("55", "001", "000020042", "1"), "00012345678909", 87654321, 1, 1}, // marker 2 counts only in type 3
      {chave("57", "920", "000000042", "1"), "00012345678909", 87654321, 920, 1},
      {chave("58", "920", "000000042", "1"), "12345678909", 87654321, 920, 1},
      {chave("58", "969", "000000042", "1"), "12345678909", 87654321, 969, 1},
      {chave("58", "919", "000000042", "3"), "00012345678909", 87654321, 919, 3},
      {chave("58", "970", "000000042", "1"), "00012345678909", 87654321, 970, 1},
      {chave("59", "920", "000000042", "3"), "00012345678909", 654321, 920000000, 0},
      {chave("66", "920", "000000042", "1"), "00012345678909", 7654321, 920, 1},
      {chave("99", "001", "000000042", "1"), "00012345678909", 7654321, 1, 1},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(c.chave), QLatin1String(c.documento)) << c.chave.toStdString();
    // Models 55, 57, 58 and 65 give all eight digits, 62, 66 and 99 the last seven, 7654321, and
    // model 59 the last six, 654321.
    EXPECT_EQ(ExtrairCodigoChaveAcesso(c.chave), c.codigo) << c.chave.toStdString();
    // Model 59 reads nine digits from position 23: 001 and the first six of 000000042 make
    // 001000000, hence 1000000. Its emission type is reported as 0 whatever stands at position 35.
    EXPECT_EQ(ExtrairSerieChaveAcesso(c.chave), c.serie) << c.chave.toStdString();
    EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(c.chave), c.tpEmis) << c.chave.toStdString();
  }
  // X5 stands where the model is read, and extracting the code then throws instead of giving 0 as
  // the unreadable fields below do.
  EXPECT_THROW(ExtrairCodigoChaveAcesso(QStringLiteral("35241100012345678909X5001")), bv::EConvertError);
  EXPECT_EQ(ExtrairUFChaveAcesso(QStringLiteral("3X")), 0);
  // A field that is no number reads as 0: the series, the emission type, the numeric code.
  const QString letras = QStringLiteral("35241100012345678909") + QStringLiteral("55") + QStringLiteral("0A1") +
                         QStringLiteral("000000042") + QStringLiteral("X") + QStringLiteral("8765432Y") +
                         QStringLiteral("0");
  // One letter spoils the whole field: 0A1 and 8765432Y give 0, not the digits before the letter.
  EXPECT_EQ(ExtrairSerieChaveAcesso(letras), 0);
  EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(letras), 0);
  EXPECT_EQ(ExtrairCodigoChaveAcesso(letras), 0);
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(letras), QStringLiteral("00012345678909"));
  EXPECT_EQ(ExtrairDigitoChaveAcesso(kExemplo.left(43) + u'X'), 0);
  // The digit is the text's last character, whatever its length.
  EXPECT_EQ(ExtrairDigitoChaveAcesso(kExemplo.left(43)), 1);
  EXPECT_EQ(ExtrairDigitoChaveAcesso(kExemplo + u'7'), 7);
}

TEST(ChaveAcesso, Formatting)
{
  const QString f = FormatarChaveAcesso(QStringLiteral("NFe") + kExemplo);
  EXPECT_EQ(f, QStringLiteral("5206 0433 0099 1100 2506 5501 2000 0007 8002 6730 1615"));
  // Eleven groups of four and ten blanks between them: 44 + 10.
  EXPECT_EQ(f.size(), 54);
  // Outer blanks are dropped and short numbers filled with zeros to nine digits. Ten digits lose
  // the last one, as the number field of the key does.
  struct {
    const char* in;
    const char* out;
  } numeros[] = {{"123", "000.000.123"}, {" 42 ", "000.000.042"}, {"123456789", "123.456.789"},
                 {"1234567890", "123.456.789"}, {"", "000.000.000"}};
  for (const auto& n : numeros) EXPECT_EQ(FormatarNumeroDFe(QLatin1String(n.in)), QLatin1String(n.out)) << n.in;
}

} // namespace

} // namespace test_ChaveAcesso
