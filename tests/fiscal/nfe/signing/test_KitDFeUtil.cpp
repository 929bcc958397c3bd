/*
 * Pins down the results of the fiscal validators and XML signing helpers declared in KitDFeUtil.h.
 * Most tests walk a table of inputs with expected results and print the input on failure, so one
 * wrong row doesn't hide the others. The tables pair an accepted value with near misses that break
 * a single rule, such as a wrong check digit, a wrong length or a neighbouring code. Some of the
 * tests keep no fixed list of inputs but build them from the current date. The document tests
 * compare generated or extracted XML as plain text, so spacing and attribute order count. The
 * tests share no state and can run in any order.
 */
#include "fiscal/nfe/signing/KitDFeUtil.h"

#include "platform/xml/KitExceptions.h"
#include "support/bvTestPrint.h"

#include <QDate>

#include <gtest/gtest.h>

#include <set>

namespace test_KitDFeUtil {

using namespace kit;

namespace {

TEST(Validadores, StateCodesAndAbbreviations)
{
  // The 27 state codes plus 90 and 91, which the summer time test below treats as further codes of
  // the DF.
  for (int uf : {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15, 25, 41, 26, 22, 33, 24, 43, 11, 14, 42,
                 35, 28, 17, 90, 91})
    EXPECT_TRUE(ValidarCodigoUF(uf)) << uf;
  // Gaps beside accepted codes (10, 18, 30, 54), both neighbours of 90 and 91, and -35, which
  // would pass if the sign were dropped.
  for (int uf : {0, 10, 18, 30, 54, 89, 92, 99, -35}) EXPECT_FALSE(ValidarCodigoUF(uf)) << uf;

  for (const char* uf : {"SP", "EX", "DF", "TO", "AC"}) EXPECT_TRUE(ValidarUF(QLatin1String(uf))) << uf;
  // "S", "SP " and ".SP" would slip through a lookup that merely searched for the text inside a
  // joined list of abbreviations; the match has to be on the whole two capitals.
  for (const char* uf : {"sp", "", "XX", "SP ", ".SP", "S"}) EXPECT_FALSE(ValidarUF(QLatin1String(uf))) << uf;
}

TEST(Validadores, PeriodAndNumbers)
{
  // Two digits of year, then a month from 01 to 12: "0001" is January of year 00, while months 00
  // and 13 fail. The length must be exactly four.
  struct {
    const char* texto;
    bool valido;
  } periodos[] = {{"2412", true}, {"0001", true}, {"9901", true}, {"2413", false}, {"2400", false},
                  {"24A1", false}, {"241", false}, {"24012", false}, {"", false}};
  for (const auto& p : periodos) EXPECT_EQ(ValidarPeriodoAAMM(QLatin1String(p.texto)), p.valido) << p.texto;
}

TEST(Validadores, Documents)
{
  // One row gives the answer of all three validators for the same text, so a CPF taken for a CNPJ
  // shows up at once. The repeated digits need a rule of their own, because their check digits are
  // right: for 11111111111 the first sum is 54, the remainder 10 and the digit 11 - 10 = 1, and
  // the second sum, 65, also gives 1.
  struct Caso {
    const char* doc;
    bool cnpj, cpf, cnpjOuCpf;
  } casos[] = {
      {"11.222.333/0001-81", true, false, true},
      {"11222333000181", true, false, true},
      {"11222333000182", false, false, false},
      {"12ABC34501DE35", true, false, true},     // alphanumeric CNPJ
      {"12.abc.345/01de-35", true, false, true}, // letters in lower case count as upper case
      {"00000000000000", false, false, false},
      {"123.456.789-09", false, true, true},
      {"12345678909", false, true, true},
      {"12345678900", false, false, false},
      {"11111111111", false, false, false},
      {"", false, false, false},
      // characters outside the document rule refuse it, whatever the digits are
      {"123*456*789*09", false, false, false},
      {"11 222 333 0001 81", false, false, false},
      {"11_222_333/0001-81", false, false, false},
      {"12.abc.345/01de-35!", false, false, false},
  };
  for (const Caso& c : casos) {
    const QString d = QLatin1String(c.doc);
    EXPECT_EQ(ValidarCNPJ(d), c.cnpj) << c.doc;
    EXPECT_EQ(ValidarCPF(d), c.cpf) << c.doc;
    // The combined validator must agree with the other two: in each row its expected value is true
    // exactly when one of them is.
    EXPECT_EQ(ValidarCNPJouCPF(d), c.cnpjOuCpf) << c.doc;
  }
}

TEST(Validadores, StateRegistrationGoesToTheValidatorOfItsState)
{
  // The last digit of this number comes from the weights 3, 2, 10, 9 down to 2 over the first
  // eleven: the sum is 125, 125 % 11 = 4, so it ends in 4 and the variant ending in 5 is refused
  // below.
  EXPECT_TRUE(ValidarInscricaoEstadual(QStringLiteral("110.042.490.114"), QStringLiteral("SP")));
  EXPECT_TRUE(ValidarInscricaoEstadual(QStringLiteral("ISENTO"), QStringLiteral("SP")));
  // The same number that passes for SP fails for MG, which proves that the state argument picks
  // the rule.
  EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("110.042.490.114"), QStringLiteral("MG")));
  EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("110.042.490.115"), QStringLiteral("SP")));
  EXPECT_FALSE(ValidarInscricaoEstadual(QString(), QStringLiteral("SP")));
}

TEST(Validadores, Suframa)
{
  // The ninth digit checks the first eight, weighted 9 down to 2. For 10011023 the sum is 9 + 6 +
  // 5 + 6 + 6 = 32, the remainder 10 and the digit 1. For 10011010 the sum is 23, the remainder 1,
  // and 11 - 1 = 10 becomes 0. Dots are ignored.
  struct {
    const char* texto;
    bool valido;
  } casos[] = {{"100110231", true}, {"10.0110.231", true}, {"200010107", true}, {"100110232", false},
               {"10011023", false}, {"", false},
               // more than nine digits: the ninth is the one checked
               {"1001102317", true}, {"1001102327", false},
               // a remainder of 1 gives the check digit 0
               {"100110100", true}, {"100110101", false}};
  for (const auto& c : casos) EXPECT_EQ(ValidarInscricaoSUFRAMA(QLatin1String(c.texto)), c.valido) << c.texto;
}

TEST(Validadores, MunicipalityCodes)
{
  // The seventh digit checks the first six, weighted 1, 2, 1, 2, 1, 2 with the digits of each
  // product added: 355030 gives 3 + 1 + 5 + 0 + 3 + 0 = 12, so 8. Some codes break this rule and
  // are accepted by list: 220191 computes to 1, yet 2201919 is the valid code and 2201911 is not.
  // 9999999 passes although 99 is no state code.
  struct {
    int codigo;
    bool valido;
  } casos[] = {
      {3550308, true},  {3304557, true},  {5300108, true},  {9999999, true},
      {3550307, false}, {2201919, true},  {2201918, false}, // shares its first six digits with a listed code
      {2201911, false},                                     // the same, though its check digit is right
      {5203962, true},  {5203961, false}, {3500002, false}, // digits 3-6 are 0000
      {3500006, false},                                     // the same, though its check digit is right
      {1000008, false},                                     // state 10
      {355030, false},  {35503080, false}, {0, false},      {-3550308, false},
  };
  for (const auto& c : casos) EXPECT_EQ(ValidarCodigoMunicipio(c.codigo), c.valido) << c.codigo;
}

TEST(Validadores, CountryCodes)
{
  struct {
    int codigo;
    // Three outcomes: 1 for a listed code, 0 for an unlisted code whose check digit is right, -1
    // for one whose check digit is wrong. With weights 4, 3, 2, code 19 gives 1 * 2 = 2 and 11 - 2
    // = 9, so it is 0, and 18 is -1. Callers can't treat the result as a plain bool, since -1 is
    // also non-zero.
    int16_t resultado;
  } casos[] = {{1058, 1}, {132, 1}, {9946, 1}, {19, 0}, {18, -1}, {0, 0}, {1, -1}, {60, 0}, {61, -1}, {1057, -1},
               {12345, -1}, {11058, 1}}; // its last four digits are listed
  for (const auto& c : casos) EXPECT_EQ(ValidarCodigoPais(c.codigo), c.resultado) << c.codigo;
}

// The two lists whole: every listed country code is accepted as listed and no other four-digit code is, and
// the service-list items are exactly the listed ones.
TEST(Validadores, TheCountryAndServiceListsWhole)
{
  // Being listed outranks the check digit: 1504 is here although 150 computes to 3 (4 + 15 = 19,
  // remainder 8). A validator that tested the digit first and stopped there would lose such codes.
  const std::set<int> paises = {
      9946, 132, 7560, 175, 230, 370, 400, 418, 434, 477, 531, 590, 639, 647, 655, 698, 728, 736, 779, 809, 9950,
      817, 833, 850, 876, 884, 2291, 906, 973, 990, 981, 1015, 1058, 1082, 1112, 310, 1155, 1198, 1279, 1457, 1414,
      1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635, 5118, 7412, 1651, 1694, 1732, 1775, 8885, 1830, 1872,
      1902, 1937, 1961, 1988, 1953, 1996, 2003, 2321, 7838, 2356, 2402, 6874, 2445, 2399, 2437, 2470, 2461, 2453,
      2496, 2518, 7544, 2534, 2550, 2593, 8702, 2674, 2712, 1619, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018,
      3050, 3093, 3131, 3174, 1504, 3379, 3255, 3298, 3344, 3310, 3417, 3450, 3514, 3557, 3573, 3611, 3654, 3727,
      3697, 3751, 3794, 3832, 3867, 3913, 3999, 1508, 3964, 4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383,
      4405, 4421, 4456, 4472, 4499, 4502, 4525, 4553, 4588, 4618, 4642, 4677, 3595, 4723, 4740, 4766, 4774, 4855,
      4880, 4885, 4936, 930, 4995, 4901, 5053, 4944, 4952, 4979, 4985, 5010, 5070, 5088, 5177, 5215, 5258, 5282,
      5312, 5355, 5380, 5428, 5487, 5568, 9970, 5665, 5738, 5754, 5780, 5800, 5452, 5762, 5860, 5894, 5932, 5991,
      6033, 6114, 6076, 9903, 6238, 6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769, 6858, 6781, 6777, 6904, 6912,
      6971, 7102, 7153, 6955, 6980, 6998, 699, 7005, 7200, 7056, 7285, 7358, 7370, 7315, 7447, 7480, 7501, 7595,
      7600, 7641, 7676, 7706, 7722, 7765, 7803, 7919, 7820, 7951, 8001, 8109, 8052, 8150, 8206, 8230, 8249, 8273,
      8281, 8311, 8338, 8451, 8478, 5517, 8486, 8508, 8583, 8630, 8664, 8737, 8907, 6653, 8958};
  // A set drops duplicates silently, so the size reveals an entry typed twice or left out when the
  // list is edited. ASSERT stops the test here, since the loop would mean little with a wrong
  // list.
  ASSERT_EQ(paises.size(), 254u);
  // Unlisted codes may give 0 or -1, so the loop asks only that they differ from 1.
  for (int c = 0; c <= 9999; ++c)
    if (paises.count(c))
      EXPECT_EQ(ValidarCodigoPais(c), 1) << c;
    else
      EXPECT_NE(ValidarCodigoPais(c), 1) << c;
  // An item is its group times 100 plus its number in the group: 1401 is item 14.01. The numbering
  // has holes, such as 714, 715 and 1707, so a range check per group can't replace the list.
  const std::set<int> servicos = {
      101, 102, 103, 104, 105, 106, 107, 108, 201, 302, 303, 304, 305, 401, 402, 403, 404, 405, 406, 407, 408, 409,
      410, 411, 412, 413, 414, 415, 416, 417, 418, 419, 420, 421, 422, 423, 501, 502, 503, 504, 505, 506, 507, 508,
      509, 601, 602, 603, 604, 605, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 716, 717, 718,
      719, 720, 721, 722, 801, 802, 901, 902, 903, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1101,
      1102, 1103, 1104, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214, 1215,
      1216, 1217, 1302, 1303, 1304, 1305, 1401, 1402, 1403, 1404, 1405, 1406, 1407, 1408, 1409, 1410, 1411, 1412,
      1413, 1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509, 1510, 1511, 1512, 1513, 1514, 1515, 1516, 1517,
      1518, 1601, 1701, 1702, 1703, 1704, 1705, 1706, 1708, 1709, 1710, 1711, 1712, 1713, 1714, 1715, 1716, 1717,
      1718, 1719, 1720, 1721, 1722, 1723, 1724, 1801, 1901, 2001, 2002, 2003, 2101, 2201, 2301, 2401, 2501, 2502,
      2503, 2504, 2601, 2701, 2801, 2901, 3001, 3101, 3201, 3301, 3401, 3501, 3601, 3701, 3801, 3901, 4001};
  ASSERT_EQ(servicos.size(), 193u);
  // The range runs well past the largest item, 4001, so acceptance beyond the end of the list
  // would show too.
  for (int i = 0; i <= 5000; ++i) EXPECT_EQ(ValidarItemListaServico(i), servicos.count(i) == 1) << i;
}

TEST(Validadores, ReferencedModelAndServiceList)
{
  // The second argument is the layout version: model 2 is accepted at 4.0 but not at 3.1 or 3.99,
  // while model 1 passes at both 3.1 and 4.0.
  EXPECT_TRUE(ValidarModeloNFReferenciada(1, 3.1));
  EXPECT_FALSE(ValidarModeloNFReferenciada(2, 3.1));
  EXPECT_TRUE(ValidarModeloNFReferenciada(1, 4.0));
  EXPECT_TRUE(ValidarModeloNFReferenciada(2, 4.0));
  EXPECT_FALSE(ValidarModeloNFReferenciada(2, 3.99));
  EXPECT_FALSE(ValidarModeloNFReferenciada(4, 4.0));

  // Adding the bool results counts the accepted items. Starting at -10 covers negative numbers,
  // which the loop over the whole list leaves out.
  int validos = 0;
  for (int i = -10; i <= 5000; ++i) validos += ValidarItemListaServico(i);
  EXPECT_EQ(validos, 193);
  for (int i : {101, 108, 423, 1706, 1708, 4001}) EXPECT_TRUE(ValidarItemListaServico(i)) << i;
  // Values just outside a group or inside a hole: 109 follows 108, 301 precedes 302, 1707 lies
  // between 1706 and 1708.
  for (int i : {0, 100, 109, 301, 714, 1707, 4002}) EXPECT_FALSE(ValidarItemListaServico(i)) << i;
}

// Module-11 digit with weights 2 to 9 from the right.
QString ComDv(const QString& s)
{
  // The input must hold digits only, as each character is turned into a number by subtracting '0'.
  // For "24123456" the sum from the right is 12 + 15 + 16 + 15 + 12 + 7 + 32 + 18 = 127, the
  // remainder 6 and the digit 5, giving "241234565".
  int soma = 0, peso = 2;
  // qsizetype is signed, so the index can reach -1 and end the loop, also for an empty string.
  for (qsizetype i = s.size() - 1; i >= 0; --i) {
    soma += (s.at(i).unicode() - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  // Remainders 0 and 1 would give 11 and 10, which don't fit in one digit, so both become 0.
  const int r = soma % 11;
  return s + QString::number(r < 2 ? 0 : 11 - r);
}

TEST(Validadores, ExportRegistrationAndDrawbackFollowTheCurrentYear)
{
  // The accepted years move with the calendar, so the inputs are built from today's date; fixed
  // years would start failing as time passes.
  const int y = QDate::currentDate().year() % 100;
  // Two-digit year with wrap at the century: 100 becomes "00", and -1 becomes "99" because the
  // added 100 undoes the negative remainder C++ gives. Without the padding, year 5 would shorten
  // the number by a digit.
  auto ano = [](int a) { return QStringLiteral("%1").arg(((a % 100) + 100) % 100, 2, 10, QLatin1Char('0')); };

  // Registrations have twelve digits: the year, at most one away from the current one, and a
  // sequence that can't be zero. Empty text and twelve zeros are accepted as well, ahead of the
  // year rule.
  struct Caso {
    QString texto;
    bool valido;
  } registros[] = {
      {QString(), true},
      {QStringLiteral("000000000000"), true},
      {ano(y) + QStringLiteral("0000000001"), true},
      {ano(y + 1) + QStringLiteral("1234567999"), true},
      {ano(y - 1) + QStringLiteral("0000000001"), true},
      {ano(y - 2) + QStringLiteral("0000000001"), false},
      {ano(y + 2) + QStringLiteral("0000000001"), false},
      {ano(y) + QStringLiteral("0000000000"), false},
      {ano(y) + QStringLiteral("000000001"), false},   // 11 digits
      {ano(y) + QStringLiteral("00000000001"), false}, // 13 digits
      {ano(y) + QStringLiteral("00000000A1"), false},
  };
  for (const Caso& c : registros) EXPECT_EQ(ValidarRegistroExportacao(c.texto), c.valido) << c.texto.toStdString();

  // Nine digits: two of year, six of number and the check digit from ComDv.
  const QString ato = ComDv(ano(y) + QStringLiteral("123456"));
  QString atoErrado = ato;
  // Moves the check digit on by one, with 9 going to 0, so it is wrong whatever the current year
  // made it.
  atoErrado[8] = QChar('0' + (ato.at(8).unicode() - '0' + 1) % 10);
  // Here the year may be up to two away. The rows for other years get their own check digit from
  // ComDv, so those three years away are refused for the year alone. The punctuated row turns
  // 241234565 into 24.123-4565.
  Caso atos[] = {
      {ato, true},
      {QStringLiteral("20") + ato, true}, // 11 digits: the last nine
      {ato.left(2) + u'.' + ato.mid(2, 3) + u'-' + ato.mid(5), true},
      {ComDv(ano(y + 2) + QStringLiteral("000001")), true},
      {ComDv(ano(y - 2) + QStringLiteral("000001")), true},
      {ComDv(ano(y + 3) + QStringLiteral("000001")), false},
      {ComDv(ano(y - 3) + QStringLiteral("000001")), false},
      {atoErrado, false},
      {ato.left(8), false},
  };
  for (const Caso& c : atos) EXPECT_EQ(ValidarAtoDrawback(c.texto), c.valido) << c.texto.toStdString();
}

TEST(Validadores, RecopiAndNve)
{
  // Twenty digits, the last two being check digits. The refused rows spoil the last one (64 for
  // 63), the one before it (53 for 63) and the length (19 digits).
  struct {
    const char* texto;
    bool valido;
  } recopi[] = {{"20101201123456789063", true}, {"2010.1201.1234.5678.9063", true},
                {"20101201123456789064", false}, {"20101201123456789053", false}, {"2010120112345678906", false}};
  for (const auto& c : recopi) EXPECT_EQ(ValidarNumeroRECOPI(QLatin1String(c.texto)), c.valido) << c.texto;

  // Two letters in either case, then four digits.
  struct {
    const char* texto;
    bool valido;
  } nve[] = {{"AA0001", true}, {"zb1234", true}, {"A10001", false}, {"AA001", false}, {"AA00011", false},
             {"ÁA0001", false}, {"", false}};
  // fromUtf8 keeps "Á" as one character, so that row has the right length and fails for the
  // accented letter; read as Latin-1 it would become two characters and fail for its length
  // instead.
  for (const auto& c : nve) EXPECT_EQ(ValidarCodigoNVE(QString::fromUtf8(c.texto)), c.valido) << c.texto;
}

TEST(Validadores, StreetNumber)
{
  // Blanks at the ends go in both modes. With ajustar set, a plain number is also filled with
  // zeros to three digits; "12A", "1/2" and empty text are not numbers and get no zeros.
  struct {
    bool ajustar;
    const char* in;
    const char* out;
  } casos[] = {{true, " 7 ", "007"}, {true, "12", "012"}, {true, "123", "123"}, {true, "12A", "12A"},
               {true, " 1/2 ", "1/2"}, {true, "", ""},    {false, " 7 ", "7"},   {false, "12", "12"}};
  for (const auto& c : casos)
    EXPECT_EQ(AjustarNumeroLogradouro(c.ajustar, QLatin1String(c.in)), QLatin1String(c.out)) << c.in;
}

// The summer time of the states that had it: from the third Sunday of October (the first of November in 2018)
// to the third Sunday of February, a week later when that is Carnival Sunday; none began after 2018.
TEST(Validadores, TheSummerTimeOfTheStatesThatHadOne)
{
  // Rows come mostly in pairs of consecutive days around a change: the first day already counts as
  // summer time, the last Sunday no longer does.
  const struct {
    int ano, mes, dia;
    bool verao;
  } dias[] = {
      {2016, 10, 15, false}, {2016, 10, 16, true},  // the third Sunday of October
      {2017, 2, 18, true},   {2017, 2, 19, false},  // the third Sunday of February
      {2012, 2, 25, true},   {2012, 2, 26, false},  // 19 February 2012 was Carnival Sunday: a week later
      {2018, 10, 21, false}, {2018, 11, 3, false}, {2018, 11, 4, true}, // 2018: the first Sunday of November
      {2019, 2, 16, true},   {2019, 2, 17, false},
      {2019, 11, 10, false}, {2020, 1, 10, false},  // none after
  };
  for (const auto& d : dias) {
    const QDate dia(d.ano, d.mes, d.dia);
    EXPECT_EQ(EmHorarioVerao(dia), d.verao) << dia.toString(Qt::ISODate).toStdString();
  }
  const struct {
    int cUF;
    bool verao;
  } estados[] = {// MT, MS, GO, MG, ES, RJ, SP, PR, SC, RS, DF and the national codes of DF
                 {51, true}, {50, true}, {52, true}, {31, true}, {32, true}, {33, true}, {35, true}, {41, true},
                 {42, true}, {43, true}, {53, true}, {90, true}, {91, true},
                 // a state of each other region
                 {29, false}, {23, false}, {13, false}, {17, false}, {11, false}};
  // The date is fixed inside the season that began in October 2015, so the state alone decides the
  // result.
  for (const auto& e : estados) EXPECT_EQ(EmHorarioVeraoUF(e.cUF, QDate(2016, 1, 10)), e.verao) << e.cUF;
}

TEST(DocumentHelpers, SignatureAndGroupCutOut)
{
  // The signature is recognised by its unprefixed tag name: attributes and letter case don't
  // matter, but a ds: prefix makes it go unseen.
  EXPECT_TRUE(XmlPossuiAssinatura(QStringLiteral("<NFe><Signature xmlns=\"x\"/></NFe>")));
  EXPECT_TRUE(XmlPossuiAssinatura(QStringLiteral("<NFe><SIGNATURE/></NFe>"))) << "in any letter case";
  EXPECT_FALSE(XmlPossuiAssinatura(QStringLiteral("<ds:Signature/>")));
  EXPECT_FALSE(XmlPossuiAssinatura(QStringLiteral("<NFe><infNFe/></NFe>")));

  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
  const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  const QString nfe = QStringLiteral("<NFe xmlns=\"") + ns + QStringLiteral("\"><infNFe Id=\"NFe1\"><a>1</a></infNFe></NFe>");
  const QString proc = decl + QStringLiteral("<nfeProc versao=\"4.00\" xmlns=\"") + ns + QStringLiteral("\">") + nfe +
                       QStringLiteral("<protNFe><x/></protNFe></nfeProc>");
  // The XML declaration is carried over to the extracted group when the source has one; the next
  // check shows that none is added when it doesn't.
  EXPECT_EQ(ExtrairGrupoDFeXml(proc, QStringLiteral("NFe"), ns), decl + nfe);
  EXPECT_EQ(ExtrairGrupoDFeXml(proc.mid(decl.size()), QStringLiteral("NFe"), ns), nfe);

  // Without its own namespace (a prefix, other letter case): the namespace given is put on it.
  const QString prefixado = QStringLiteral("<p:nfeProc xmlns:p=\"u\"><p:nfe Id=\"1\"><p:a>1</p:a></p:nfe></p:nfeProc>");
  // The opening tag is written anew with the name and namespace asked for, so the Id attribute is
  // lost along with the prefix. The content is copied untouched, which is why p:a keeps its
  // prefix.
  EXPECT_EQ(ExtrairGrupoDFeXml(prefixado, QStringLiteral("NFe"), ns),
            QStringLiteral("<NFe xmlns=\"") + ns + QStringLiteral("\"><p:a>1</p:a></NFe>"));
  // A missing group gives empty text and no exception. QString compares null and empty as equal,
  // so this doesn't tell the two apart.
  EXPECT_EQ(ExtrairGrupoDFeXml(proc, QStringLiteral("retEvento"), ns), QString());
  // Of a batch holding two groups, the first only: it ends at the first closing tag after its start.
  const QString outra = QStringLiteral("<NFe xmlns=\"") + ns + QStringLiteral("\"><infNFe Id=\"NFe2\"/></NFe>");
  EXPECT_EQ(ExtrairGrupoDFeXml(QStringLiteral("<enviNFe>") + nfe + outra + QStringLiteral("</enviNFe>"),
                               QStringLiteral("NFe"), ns),
            nfe);
  EXPECT_EQ(ExtrairGrupoDFeXml(QStringLiteral("<lote><p:nfe>1</p:nfe><p:nfe>2</p:nfe></lote>"), QStringLiteral("NFe"), ns),
            QStringLiteral("<NFe xmlns=\"") + ns + QStringLiteral("\">1</NFe>"));
  // A self-closed group has no content: nothing after it is taken in.
  EXPECT_EQ(ExtrairGrupoDFeXml(QStringLiteral("<lote><p:nfe Id=\"1\"/><x>2</x></p:nfe></lote>"), QStringLiteral("NFe"), ns),
            QStringLiteral("<NFe xmlns=\"") + ns + QStringLiteral("\"></NFe>"));
}

TEST(DocumentHelpers, HashCsrtOfTheTechnicalNoteExample)
{
  const QString h = CalcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                                     QStringLiteral("41180678393592000146558900000006041028190697"));
  EXPECT_EQ(h, QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw="));
  // A SHA-1 digest has 20 bytes, and Base64 writes every started group of 3 as 4 characters: 7
  // groups make 28, the last one padded with "=".
  EXPECT_EQ(h.size(), 28);
}

TEST(DocumentHelpers, SignatureTemplate)
{
  // Compared whole because a signature depends on the exact text: a space before "/>" or a
  // different order of elements would alter what is signed.
  const QString sha1 = GerarElementoSignature(QStringLiteral("NFe123"), true, QString(), dgstSHA1, QString(), false);
  EXPECT_EQ(sha1,
            QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                           "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                           "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
                           "<Reference URI=\"#NFe123\"><Transforms>"
                           "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
                           "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                           "</Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
                           "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
                           "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>"));

  // Both bool arguments are the opposite of those in the first call, which between them shows
  // KeyInfo with and without the certificate element, and inclusive against exclusive
  // canonicalization. The Id texts are inserted as given, so they must bring their own leading
  // space.
  const QString sha256 = GerarElementoSignature(QString(), false, QStringLiteral(" Id=\"S1\""), dgstSHA256,
                                                QStringLiteral(" Id=\"V1\""), true);
  EXPECT_TRUE(sha256.startsWith(QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"S1\">")));
  // An empty id gives an empty URI, without the "#"; in XML Signature that refers to the whole
  // document.
  EXPECT_TRUE(sha256.contains(QStringLiteral("<Reference URI=\"\">")));
  EXPECT_TRUE(sha256.contains(QStringLiteral("xmldsig-more#rsa-sha256\" />")));
  EXPECT_TRUE(sha256.contains(QStringLiteral("<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\" />")));
  // Two occurrences, because the algorithm is named both as the canonicalization method and as the
  // second transform; the signer and the verifier must apply the same one in each place.
  EXPECT_EQ(sha256.count(QStringLiteral("http://www.w3.org/2001/10/xml-exc-c14n#")), 2);
  EXPECT_TRUE(sha256.contains(QStringLiteral("<SignatureValue Id=\"V1\"></SignatureValue><KeyInfo></KeyInfo>")));

  // Each digest choice with its signature and digest methods, whole; any digest other than SHA-256/512 is SHA-1.
  const struct {
    TSSLDgst digest;
    const char* assinatura;
    const char* resumo;
  } metodos[] = {
      {dgstSHA256, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", "http://www.w3.org/2001/04/xmlenc#sha256"},
      {dgstSHA512, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", "http://www.w3.org/2001/04/xmlenc#sha512"},
      {dgstSHA1, "http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"},
      {dgstMD5, "http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"},
      {dgstSHA, "http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"},
  };
  for (const auto& m : metodos) {
    const QString t = GerarElementoSignature(QStringLiteral("X"), false, QString(), m.digest, QString(), false);
    // The text searched for runs on into the next element, so the algorithm must match to its
    // closing quote and the order of the elements is checked too.
    EXPECT_TRUE(t.contains(QStringLiteral("<SignatureMethod Algorithm=\"") + QLatin1String(m.assinatura) +
                           QStringLiteral("\" /><Reference URI=\"#X\">")))
        << m.digest;
    EXPECT_TRUE(t.contains(QStringLiteral("</Transforms><DigestMethod Algorithm=\"") + QLatin1String(m.resumo) +
                           QStringLiteral("\" /><DigestValue>")))
        << m.digest;
  }
}

TEST(DocumentHelpers, SignatureUri)
{
  // Both elements have an Id, and in infNFe it isn't the first attribute, so the search must start
  // at the named element and find the attribute by name.
  const QString xml = QStringLiteral("<NFe><infNFe versao=\"4.00\" Id=\"NFe3519\"><ide Id=\"x\"/></infNFe></NFe>");
  EXPECT_EQ(ExtrairURIAssinatura(xml, QStringLiteral("infNFe")), QStringLiteral("NFe3519"));
  EXPECT_EQ(ExtrairURIAssinatura(xml, QStringLiteral("ide")), QStringLiteral("x"));
  // The third argument names the attribute to read; without it, Id is used.
  EXPECT_EQ(ExtrairURIAssinatura(xml, QStringLiteral("infNFe"), QStringLiteral("versao")), QStringLiteral("4.00"));
  EXPECT_EQ(ExtrairURIAssinatura(xml, QStringLiteral("evento")), QString());
  // An absent element or attribute gives empty text, unlike a malformed value, which raises an
  // exception in the cases below.
  EXPECT_EQ(ExtrairURIAssinatura(QStringLiteral("<a b=\"1\"/>")), QString());
  // The message tells which quote is missing, the opening or the closing one.
  const struct {
    QString xml;
    const char* mensagem;
  } semAspas[] = {{QStringLiteral("<a Id=x/>"), "Não encontrei inicio do URI: aspas inicial"},
                  {QStringLiteral("<a Id=\"x/>"), "Não encontrei inicio do URI: aspas final"}};
  for (const auto& c : semAspas) {
    try {
      ExtrairURIAssinatura(c.xml, QStringLiteral("a"));
      // Reached only if nothing was thrown. ADD_FAILURE records the failure without leaving the
      // function, so the other row still runs.
      ADD_FAILURE() << "a missing quote raises: " << c.xml.toStdString();
    } catch (const EKitDFeException& e) {
      // The messages hold accented letters in UTF-8, so they are decoded as such before the
      // comparison.
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
    }
  }
}

} // namespace

} // namespace test_KitDFeUtil
