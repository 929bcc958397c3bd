/*
 * Pins down the conversion, formatting and validation helpers by comparing tables of inputs with
 * exact results. Fiscal codes are checked both by enum member and by ordinal, so reordering an
 * enum fails even if the names still match. Most tests call static helpers directly and share no
 * state; the phone mask test alone opens a database, since it needs a field in a real dataset.
 * Expectations that depend on today's date or time are built from the clock or limited to the
 * parts that do not change.
 */
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uHelperArray.h"
#include "persistence/ZLibFramework.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPrint.h"
#include "support/bvTestSchema.h"

#include <QDate>
#include <gtest/gtest.h>

namespace test_conversoes {

using namespace kit;

namespace {

// The two code parsers treat unknown text differently: StrToCSOSN gives csosnVazio, while
// StrToCSTICMS falls back to cst00, the same result as for a real 000.
TEST(Conversoes, CodigosFiscais)
{
  EXPECT_EQ(TFuncoesUteis::StrToCSOSN(QStringLiteral("101")), csosn101);
  EXPECT_EQ(TFuncoesUteis::StrToCSOSN(QStringLiteral("900")), csosn900);
  // The text must match exactly. The leading space in the last entry is not trimmed, so it gives
  // csosnVazio.
  const std::pair<const char*, TCSOSNIcms> csosn[] = {
      {"102", csosn102}, {"103", csosn103}, {"201", csosn201}, {"202", csosn202},
      {"203", csosn203}, {"300", csosn300}, {"400", csosn400}, {"500", csosn500}, {" 101", csosnVazio}};
  for (const auto& [t, v] : csosn)
    EXPECT_EQ(TFuncoesUteis::StrToCSOSN(QString::fromUtf8(t)), v) << t;
  // The model's ordinals, every member the conversions give.
  const std::pair<TCSOSNIcms, int> csosnOrdinais[] = {
      {csosnVazio, 0}, {csosn101, 1}, {csosn102, 2}, {csosn103, 3}, {csosn201, 4}, {csosn202, 5},
      {csosn203, 6},   {csosn300, 7}, {csosn400, 8}, {csosn500, 9}, {csosn900, 10}};
  for (const auto& [v, o] : csosnOrdinais)
    EXPECT_EQ(int(v), o);
  EXPECT_EQ(TFuncoesUteis::StrToCSOSN(QStringLiteral("0101")), csosnVazio);
  EXPECT_EQ(TFuncoesUteis::StrToCSOSN(QString()), csosnVazio);

  // The code has three digits and the first does not affect the result: 060 and 160 both give
  // cst60, and 241 gives cst41. Text of another length, such as 53 or 0600, gives cst00 even
  // though it contains a known code.
  const std::pair<const char*, TCSTIcms> cst[] = {
      {"000", cst00}, {"060", cst60}, {"160", cst60}, {"241", cst41}, {"061", cst61},
      {"015", cst15}, {"002", cst02}, {"010", cst10}, {"020", cst20}, {"030", cst30},
      {"040", cst40}, {"050", cst50}, {"051", cst51}, {"053", cst53}, {"070", cst70},
      {"090", cst90}, {"53", cst00},  {"0600", cst00}, {"099", cst00}, {"", cst00}};
  for (const auto& [t, v] : cst)
    EXPECT_EQ(TFuncoesUteis::StrToCSTICMS(QString::fromUtf8(t)), v) << t;
  // The ordinals have gaps, for example from 6 for cst41 to 8 for cst50, so they cannot be worked
  // out by counting the entries listed here.
  const std::pair<TCSTIcms, int> cstOrdinais[] = {
      {cst00, 1},  {cst10, 2},  {cst20, 3},  {cst30, 4},  {cst40, 5},  {cst41, 6},  {cst50, 8},  {cst51, 9},
      {cst60, 10}, {cst70, 11}, {cst90, 14}, {cst02, 21}, {cst15, 22}, {cst53, 23}, {cst61, 24}};
  for (const auto& [v, o] : cstOrdinais)
    EXPECT_EQ(int(v), o);

  // Descriptions are matched with their accents and capitals, so dinheiro and Cartao de Debito
  // fall to fpOutro. Sem Pagamento is accepted in lower case as well. The expected values are
  // plain integers in order to fix the ordinals too.
  const std::pair<const char*, int> fp[] = {
      {"Dinheiro", 0},
      {"Cheque", 1},
      {"Cartão de Crédito", 2},
      {"Cartão de Débito", 3},
      {"Cartão da Loja (Private Label)", 4},
      {"Vale Alimentação", 5},
      {"Vale Refeição", 6},
      {"Vale Presente", 7},
      {"Vale Combustível", 8},
      {"Duplicata Mercantil", 9},
      {"Boleto Bancário", 10},
      {"Depósito Bancário", 11},
      {"Pagamento Instantâneo (PIX) - Dinâmico", 12},
      {"Transferência bancária, Carteira Digital", 13},
      {"Programa de fidelidade, Cashback, Crédito Virtual", 14},
      {"Sem Pagamento", 15},
      {"sem pagamento", 15},
      {"Outros", 17},
      {"Pagamento Instantâneo (PIX) - Estático", 18},
      {"Crédito em Loja", 19},
      {"Pagamento Eletrônico não Informado - falha de hardware do sistema emissor", 20},
      {"dinheiro", int(fpOutro)},
      {"Cartao de Debito", int(fpOutro)}};
  for (const auto& [t, v] : fp)
    EXPECT_EQ(int(TFuncoesUteis::StrToFormaPagamentoNFCe(QString::fromUtf8(t))), v) << t;
}

TEST(Conversoes, NumerosETextos)
{
  // The decimal separator is a point, and a whole number is written without decimals.
  EXPECT_EQ(TFuncoesUteis::FloatParaTextoPonto(2.5), QStringLiteral("2.5"));
  EXPECT_EQ(TFuncoesUteis::FloatParaTextoPonto(10), QStringLiteral("10"));
  EXPECT_EQ(TFuncoesUteis::FloatParaTextoPonto(-0.125), QStringLiteral("-0.125"));

  // A zero base or a zero rate gives 0. Otherwise the result is base times rate over 100, rounded
  // to two decimals: 200 at 7.5 gives 15.
  EXPECT_DOUBLE_EQ(TFuncoesUteis::CalculaPercentual(0, 10), 0);
  EXPECT_DOUBLE_EQ(TFuncoesUteis::CalculaPercentual(10, 0), 0);
  EXPECT_DOUBLE_EQ(TFuncoesUteis::CalculaPercentual(200, 7.5), 15);
  EXPECT_DOUBLE_EQ(TFuncoesUteis::CalculaPercentual(2.25, 10), 0.22);  // 0.225: half to even
  EXPECT_DOUBLE_EQ(TFuncoesUteis::CalculaPercentual(2.35, 10), 0.24);  // 0.235
  // 1.2351 is just past the halfway point, so it goes up to 1.24.
  EXPECT_DOUBLE_EQ(TFuncoesUteis::CalculaPercentual(1.2351, 100), 1.24);

  EXPECT_DOUBLE_EQ(TFuncoesUteis::TruncaCasasDecimais(2.999, 2), 2.99);
  EXPECT_DOUBLE_EQ(TFuncoesUteis::TruncaCasasDecimais(5, 2), 5);
  // Truncation goes towards zero: -1.987 to one decimal is -1.9, where rounding down would give
  // -2.0.
  EXPECT_DOUBLE_EQ(TFuncoesUteis::TruncaCasasDecimais(-1.987, 1), -1.9);
  EXPECT_DOUBLE_EQ(TFuncoesUteis::TruncaCasasDecimais(7.25, 0), 7);

  EXPECT_EQ(TFuncoesUteis::RemoveMascara(QStringLiteral("12.345-678/9 0")), QStringLiteral("1234567890"));

  // The number of digits left after dropping the mask decides the format. Eight or nine digits get
  // a blank area code of two spaces, ten or eleven use the first two as the area code, and the
  // counts tried outside that range, 7 and 13, give an empty text. The last four digits follow the
  // hyphen.
  const std::pair<const char*, const char*> fones[] = {
      {"33334444", "(  )3333-4444"},        {"933334444", "(  )93333-4444"},
      {"1133334444", "(11)3333-4444"},      {"(11) 93333-4444", "(11)93333-4444"},
      {"5511933334444", ""},                {"1234567", ""},
      {"", ""}};
  for (const auto& [t, r] : fones)
    EXPECT_EQ(TFuncoesUteis::FormataTelefone(QString::fromUtf8(t)), QString::fromUtf8(r)) << t;
}

TEST(Conversoes, MascaraDeTelefoneSoEmEdicao)
{
  // The temporary table belongs to this connection's session, so the test has its own connection
  // and leaves nothing behind in the schema.
  bv::db::Connection c;
  bvtest::SetCoordinates(c, bvtest::PgSchema());
  c.Connect();
  bv::db::Query q(&c);
  c.ExecSQL(QStringLiteral("create temporary table contato (id integer primary key, fone text); "
                            "insert into contato values (1, '1133334444')"));
  q.SetSQL(QStringLiteral("select id, fone from contato"));
  q.Open();
  bv::db::Field& f = q.FieldByName(QStringLiteral("fone"));
  // The dataset is only browsing here, so the call must leave the value as it was stored.
  TFuncoesUteis::AplicaMascaraTelefone(f);
  EXPECT_EQ(f.AsString(), QStringLiteral("1133334444"));
  q.Edit();
  // The same field reference is used throughout and follows the current row, so the mask now
  // applies because the row is in edit.
  TFuncoesUteis::AplicaMascaraTelefone(f);
  EXPECT_EQ(f.AsString(), QStringLiteral("(11)3333-4444"));
  q.Cancel();
  q.Append(); // a row being inserted takes the mask too
  f.SetAsString(QStringLiteral("11933334444"));
  TFuncoesUteis::AplicaMascaraTelefone(f);
  EXPECT_EQ(f.AsString(), QStringLiteral("(11)93333-4444"));
  q.Cancel();
}

TEST(Conversoes, GTIN)
{
  // Lengths of 8, 12, 13 and 14 digits are accepted when the check digit is right. For
  // 7891000315507, weights 1 and 3 taken in turn over the first twelve digits sum to 73, and 7
  // more reach 80, so a final 8 is refused. Spaces around the code are ignored.
  const std::pair<const char*, bool> casos[] = {
      {"96385074", true},       {"036000291452", true},   {"7891000315507", true},
      {"17891000315504", true}, {" 7891000315507 ", true}, {"7891000315508", false},
      {"96385075", false},      {"789100031550", false},  {"789100031550A", false},
      {"", false},              {"123456789", false},
      // The document's cEAN takes digits only: a code written with separators is no GTIN here, though the
      // validator alone drops them.
      {"03600-0291452", false}, {"789100031550/7", false}};
  for (const auto& [t, v] : casos)
    EXPECT_EQ(TFuncoesUteis::ValidaGTIN(QString::fromUtf8(t)), v) << t;
}

// Codes with a right check digit: the GS1 prefix decides. Restricted-circulation (in-store, weight),
// coupon, refund, demonstration and unassigned prefixes are refused.
TEST(Conversoes, GTINPrefixoGS1)
{
  // In 14 digits the prefix starts after the first digit: 17891000315504 counts as 789 and passes,
  // while 12001234567890 counts as 200 and is refused. Thirteen zeros have a correct check digit,
  // so only the prefix rule refuses them.
  const std::pair<const char*, bool> casos[] = {
      {"7891000315507", true},   {"3901234567895", true},  {"012345678905", true},
      {"17891000315504", true},  {"30123458", true},       {"78912342", true},
      {"0000096385074", true},   // a GTIN-8 written in 13 digits
      {"2001234567893", false},  {"0200000000011", false}, {"0400000000008", false},
      {"0500000000005", false},  {"9801234567892", false}, {"9520000000004", false},
      {"1400000000007", false},  {"3811234567897", false}, {"0000000000000", false},
      {"21123450", false},       {"01234565", false},      {"12001234567890", false}};
  for (const auto& [t, v] : casos)
    EXPECT_EQ(TFuncoesUteis::ValidaGTIN(QString::fromUtf8(t)), v) << t;
}

TEST(Conversoes, Datas)
{
  // 1 January and 31 December exist in every year, so these two dates are valid whichever century
  // the two digits are read in. The remainder by 100 keeps the following year at two digits when
  // 99 turns into 00.
  const int aa = QDate::currentDate().year() % 100;
  const QString esteAno = QStringLiteral("0101%1").arg(aa, 2, 10, QChar(u'0'));
  const QString proximo = QStringLiteral("3112%1").arg((aa + 1) % 100, 2, 10, QChar(u'0'));
  EXPECT_TRUE(TFuncoesUteis::ValidaData(esteAno));
  EXPECT_TRUE(TFuncoesUteis::ValidaData(proximo));

  // Day and month need two digits, with or without slashes, so 1/2/2024 is refused. The case
  // 29/02/00 fixes the century, since 2000 was a leap year and 1900 was not.
  const std::pair<const char*, bool> casos[] = {
      {"29/02/2024", true}, {"29/02/2023", false}, {"31/04/2024", false}, {"31/12/1999", true},
      {"29022024", true},   {"010203", true},      {"29/02/00", false},   {"29/02/01", false},
      // two-digit years are of the 1900s: 1996 and 1924 are leap years, 1900 is not
      {"290296", true},     {"290224", true},      {"290200", false},     {"310203", false},
      {"  /  /    ", false}, {"", false},          {"1/2/2024", false},   {"32/01/2024", false},
      {"ab/cd/efgh", false}};
  for (const auto& [t, v] : casos)
    EXPECT_EQ(TFuncoesUteis::ValidaData(QString::fromUtf8(t)), v) << t;
}

TEST(Conversoes, Horas)
{
  // An hour and minute in the full five characters get second 59, unlike the shorter 8:30 below,
  // which gets second 0.
  EXPECT_EQ(TFuncoesUteis::StrToHora(QStringLiteral("14:30")), QTime(14, 30, 59));
  EXPECT_EQ(TFuncoesUteis::StrToHora(QStringLiteral("08:05:07")), QTime(8, 5, 7));
  // Fields of one digit and a time without seconds read as the time format reads them.
  EXPECT_EQ(TFuncoesUteis::StrToHora(QStringLiteral("9:05:00")), QTime(9, 5, 0));
  EXPECT_EQ(TFuncoesUteis::StrToHora(QStringLiteral("8:30")), QTime(8, 30, 0));
  EXPECT_EQ(TFuncoesUteis::StrToHora(QStringLiteral(" 7:15:30")), QTime(7, 15, 30));
  // Blank or unreadable: the time of day it is given as now.
  const QTime agora(23, 59, 59, 999);
  // The fallback comes back unchanged, milliseconds included. Text without separators, or with
  // something after a valid time, counts as unreadable rather than being read in part.
  for (const char* texto : {"", "  :  :  ", "  :  ", "25:00", "12:60:00", "1230", "12:30:00 x"})
    EXPECT_EQ(TFuncoesUteis::StrToHora(QString::fromUtf8(texto), agora), agora) << texto;
  const QDateTime base(QDate(2024, 3, 10), QTime(1, 2, 3, 456));
  // The whole time of day is replaced: the base's 456 milliseconds do not survive, and only its
  // date is kept.
  EXPECT_EQ(TFuncoesUteis::AjustaHora(base, QStringLiteral("14:30:15")),
            QDateTime(QDate(2024, 3, 10), QTime(14, 30, 15)));
  // A blank text takes the time of day now, at its whole second, on the given date.
  const QDateTime agoraNaData = TFuncoesUteis::AjustaHora(base, QString());
  // The time itself depends on the clock, so only the date and the cleared milliseconds can be
  // compared.
  EXPECT_EQ(agoraNaData.date(), base.date());
  EXPECT_EQ(agoraNaData.time().msec(), 0);
  // A date-time that cannot take the time is refused with the text given.
  try {
    // A default QDateTime is invalid, so there is no date to put the time on, even though the text
    // itself is a readable time.
    TFuncoesUteis::AjustaHora(QDateTime(), QStringLiteral("14:30"));
    // Without this line a call that did not throw would let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Hora inválida: 14:30"));
  }
}

TEST(Conversoes, IdTransacaoECompactacao)
{
  // The number is the day of the year followed by hour, minute and second: 14 February is day 45,
  // so 13:05:09 gives 45 130509. The year is not part of it, so the same day number and time in
  // another year give the same id.
  EXPECT_EQ(TFuncoesUteis::GeraIdTransacao(QDateTime(QDate(2024, 2, 14), QTime(13, 5, 9))), 45130509);
  EXPECT_EQ(TFuncoesUteis::GeraIdTransacao(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))), 366235959);

  // Accents and a long dash show that the encoding survives the round trip, and the repetition
  // gives the compressor something to shorten.
  const QString texto = QStringLiteral("Ação nº 1 — ") .repeated(20);
  const QString b64 = TFuncoesUteis::CompactaGZipBase64(texto);
  const QByteArray bytes = QByteArray::fromBase64(b64.toLatin1());
  ASSERT_GE(bytes.size(), 2);
  // The system's gzip text: the header of level 9 (extra flags 2), on one line.
  EXPECT_EQ(bytes.left(10).toHex(), "1f8b08000000000002"
                                    "0a");
  EXPECT_FALSE(b64.contains(u'\n'));
  // Reading the text back through the general decompressor shows that the output is usable outside
  // the helper that wrote it.
  EXPECT_EQ(bv::NewZLibBase64()->Decompress()->GZip()->DecompressText(b64)->ResultText(), texto);
}

TEST(HelperArray, ListaSQLNuncaVazia)
{
  // An empty list becomes (null) because SQL does not allow empty parentheses after in. The flag
  // drops zeros wherever they stand, so a list of zeros alone ends up empty too, while negative
  // numbers are kept.
  const struct {
    QList<int32_t> v;
    bool ignora;
    const char* r;
  } casos[] = {{{1, 2, 0}, true, "(1, 2)"},   {{1, 2, 0}, false, "(1, 2, 0)"}, {{0, 5, 0, 7}, true, "(5, 7)"},
               {{}, false, "(null)"},         {{0, 0}, true, "(null)"},        {{-3}, false, "(-3)"}};
  for (const auto& c : casos)
    EXPECT_EQ(ArrayParaListaSQL(c.v, c.ignora), QString::fromUtf8(c.r));

  const QString f = QStringLiteral("codproduto");
  // The first flag drops zeros and the second turns the condition into not in.
  EXPECT_EQ(CondicaoListaSQL(f, {3, 0}, true), QStringLiteral("codproduto in (3)"));
  EXPECT_EQ(CondicaoListaSQL(f, {3, 0}, false, true), QStringLiteral("codproduto not in (3, 0)"));
  // An empty list has to match no row, and its negation every row. Writing not in (null) would not
  // do for the latter, since SQL evaluates it to null and selects nothing.
  EXPECT_EQ(CondicaoListaSQL(f, {}), QStringLiteral("1=0"));
  EXPECT_EQ(CondicaoListaSQL(f, {0}, true, true), QStringLiteral("1=1"));
}

TEST(HelperArray, InteirosELista)
{
  // The list starts with a value so that the checks show numbers being appended, not replacing
  // what was there.
  QList<int32_t> v{9};
  SeparaInteiros(v, QStringLiteral("3,x,-2,7"));
  // Parts that are not numbers or not above 0 are skipped without stopping the rest, so x and -2
  // drop out and 7 is still added.
  EXPECT_EQ(v, (QList<int32_t>{9, 3, 7}));
  SeparaInteiros(v, QString());
  EXPECT_EQ(v.size(), 3);
  SeparaInteiros(v, QStringLiteral("0,0")); // zero is not above 0
  EXPECT_EQ(v.size(), 3);
  // AdicionaInteiro does not filter as SeparaInteiros does, so a zero is added.
  AdicionaInteiro(v, 0);
  EXPECT_EQ(v.back(), 0);
  // The whole text must match, including capitals, and an empty list contains nothing.
  EXPECT_TRUE(ExisteNaLista(QStringLiteral("Abc"), {QStringLiteral("x"), QStringLiteral("Abc")}));
  EXPECT_FALSE(ExisteNaLista(QStringLiteral("abc"), {QStringLiteral("x"), QStringLiteral("Abc")}));
  EXPECT_FALSE(ExisteNaLista(QStringLiteral("abc"), {}));

  // Entries go to the end of the list, so the order of the calls is the order of the fields.
  QList<bv::TCampoValor> campos;
  AdicionaCampoValor(campos, bv::TCampoValor(QStringLiteral("codproduto"), bv::TCVTInteger, bv::twIgual));
  AdicionaCampoValor(campos, bv::TCampoValor(QStringLiteral("nome"), bv::TCVTString, bv::twIgual));
  ASSERT_EQ(campos.size(), 2);
  EXPECT_EQ(campos.back().Nome, QStringLiteral("nome"));
}

} // namespace

} // namespace test_conversoes
