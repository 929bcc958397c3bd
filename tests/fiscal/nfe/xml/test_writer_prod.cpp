/*
 * Tests how the writer turns the product part of an invoice item into XML: tariff codes, presumed
 * credit, import declarations, export details, batches, vehicles, medicines, firearms and fuel. A
 * typical test builds a TEscritorTeste for a layout version, fills the product, calls one
 * Gerar_Det_Prod method and compares the XML or child names, then the alerts. Alerts pile up in
 * the writer in the order they are raised, so they are read after the writing calls, and expected
 * lists depend on the order of those calls. Cases sit in local tables and get a fresh writer each,
 * which keeps one case's alerts out of the next.
 */
#include "EscritorTeste.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <functional>

namespace test_writer_prod {

using namespace kit;
using namespace kit::nfe;

namespace {

// Besides building expected alerts, this text is the suffix by which
// ValuesThePackageRefusesGetAnAlert picks out the content alerts, so it has to match the writer's
// message letter for letter.
const QString kInvalido = QStringLiteral("Conteúdo inválido");
// Expected when a required field is left empty. It also serves as a filter substring in
// EveryFieldOfTheSpecificProductsByItsNameAndSize, where it keeps the presence alerts and drops
// the others.
const QString kNenhum = QStringLiteral("Nenhum valor informado");
const QString kNVE = QStringLiteral("Nomenclatura de Valor Aduaneiro e Estatística");
// The description carried by alerts about too many entries. The NVE list shows the difference: a
// wrong code is reported under kNVE, while a ninth code is reported under this text.
const QString kItem = QStringLiteral("Numero do item");

// Month and day count from 1 and the order is year, month, day: Dia(2024, 3, 1) is expected in the
// XML as 2024-03-01.
TDateTime Dia(int a, int m, int d)
{
  return bv::EncodeDate(a, m, d);
}

// A key that passes every check: state 35, CNPJ 11.222.333/0001-81.
QString ChaveValida()
{
  // The key is generated so that its digits stay consistent with these arguments. ExportDetails
  // asserts that it validates before using it, because the expected alerts there assume a good
  // key.
  return GerarChaveAcesso(35, Dia(2024, 3, 5), "11222333000181", 1, 123, 1, 12345678, 55);
}

using Preparo = std::function<void(TEscritorTeste&)>;

// A drawback act of this year with its module-11 digit (weights 2 to 9 from the right): one the check takes.
QString AtoDrawbackValido()
{
  // Two digits of the current year followed by six fixed digits, eight in all. The year is read
  // from the clock because an act typed as a literal would belong to a fixed year and stop being
  // one of this year.
  const QString s =
      QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("123456");
  // Worked example with 24123456: from the right, 6x2 + 5x3 + 4x4 + 3x5 + 2x6 + 1x7 + 4x8 + 2x9 =
  // 127. The remainder by 11 is 6, so the digit is 11 - 6 = 5 and the act is 241234565.
  int soma = 0, peso = 2;
  for (qsizetype i = s.size() - 1; i >= 0; --i) {
    soma += (s.at(i).unicode() - '0') * peso;
    // Eight digits use the weights 2 to 9 exactly once. The return to 2 would matter only for a
    // longer number.
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which are two characters long, so both become the
  // digit 0 and the result keeps nine characters.
  return s + QString::number(r < 2 ? 0 : 11 - r);
}

} // namespace

// Checks the tariff codes for three things at once: how the text is written, which content is
// reported, and that a list above its maximum of eight is still written whole.
TEST(WriterProd, NveCodes)
{
  struct Caso {
    const char* nome;
    QStringList codigos;
    QString xml;
    QStringList alertas;
  };
  // The content alert does not include the offending code, so the same expected text serves every
  // wrong code in the table.
  const QString inval = Alerta("I05a", "NVE", kNVE, kInvalido);
  // Alerts follow the codes in order. AB123 is both too short and wrong in content and gives two
  // alerts; 1B1234 has the right length and gives one. An empty code writes no element and is
  // reported as invalid content, not as a missing value.
  const Caso casos[] = {
      // The package takes the letters in upper case only.
      {"letters of either case", {"AB1234", "ab1234"}, "<NVE>AB1234</NVE><NVE>AB1234</NVE>", {}},
      {"too short, digit first",
       {"AB123", "1B1234"},
       "<NVE>AB123</NVE><NVE>1B1234</NVE>",
       {Alerta("I05a", "NVE", kNVE, "Tamanho menor que o mínimo permitido [AB123]"), inval, inval}},
      {"empty code writes nothing", {""}, "", {inval}},
      {"the second code wrong", {"AB1234", "A1234B"}, "<NVE>AB1234</NVE><NVE>A1234B</NVE>", {inval}},
      {"nine codes",
       QStringList(9, "AB1234"),
       QString("<NVE>AB1234</NVE>").repeated(9),
       {AlertaOcorrencias("I05a", "NVE", kItem, 8)}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    for (const QString& codigo : c.codigos) t.Prod().NVE.New()->NVE = codigo;
    // The XML is compared first because generating it is what raises the alerts read next.
    EXPECT_EQ(Xml(t.W.Gerar_Det_Prod_NVE(0)), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
  }
}

// Writes five presumed credits against a maximum of four, in a layout with four decimals in the
// percentage and in one with two. The entries are identical, so the expected XML is one entry
// repeated five times, followed by a single count alert.
TEST(WriterProd, PresumedCredit)
{
  for (const double versao : {4.0, 3.0}) {
    TEscritorTeste t(versao);
    for (int k = 0; k < 5; ++k) {
      TCredPresumidoCollectionItem* c = t.Prod().CredPresumido.New();
      c->cCredPresumido = "SP123456";
      c->pCredPresumido = 1.5;
      c->vCredPresumido = 10;
    }
    // The number of decimals changes at layout 3.10: 1.5 becomes 1.5000 in 4.00 and 1.50 in 3.00.
    // The amount keeps two decimals in both.
    const QString um = versao >= 3.1 ? "<gCred><cCredPresumido>SP123456</cCredPresumido><pCredPresumido>1.5000"
                                       "</pCredPresumido><vCredPresumido>10.00</vCredPresumido></gCred>"
                                     : "<gCred><cCredPresumido>SP123456</cCredPresumido><pCredPresumido>1.50"
                                       "</pCredPresumido><vCredPresumido>10.00</vCredPresumido></gCred>";
    EXPECT_EQ(Xml(t.W.Gerar_Det_Prod_gCred(0)), um.repeated(5)) << versao;
    EXPECT_EQ(t.Alertas(), QStringList{AlertaOcorrencias("I05g", "gCred", "Quantidade de Documento Fiscal", 4)});
  }
}

// The percentage takes 7 digits with four decimals (from layout 3.10), 5 with two.
TEST(WriterProd, PresumedCreditPercentageSizeByItsDecimals)
{
  // Counting digits, 12.5 is written 12.5000 (six) or 12.50 (four) and fits. 1000 becomes
  // 1000.0000 (eight, above 7) or 1000.00 (six, above 5), so it is reported in both layouts.
  const struct {
    double versao, percentual;
    bool alerta;
  } casos[] = {{4.0, 12.5, false}, {4.0, 1000, true}, {3.0, 12.5, false}, {3.0, 1000, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.versao << " " << c.percentual);
    TEscritorTeste t(c.versao);
    TCredPresumidoCollectionItem* cred = t.Prod().CredPresumido.New();
    cred->cCredPresumido = "SP123456";
    cred->pCredPresumido = c.percentual;
    cred->vCredPresumido = 10;
    t.W.Gerar_Det_Prod_gCred(0);
    const QStringList alertas = t.Alertas();
    EXPECT_EQ(alertas.size(), c.alerta ? 1 : 0) << qPrintable(alertas.join('|'));
    // A failed EXPECT does not stop the test, so the emptiness is checked again here; without it a
    // missing alert would lead to reading element 0 of an empty list.
    if (c.alerta && !alertas.isEmpty()) {
      EXPECT_TRUE(alertas[0].contains("I05i")) << qPrintable(alertas[0]);
      EXPECT_TRUE(alertas[0].contains("Tamanho maior que o máximo permitido")) << qPrintable(alertas[0]);
    }
  }
}

namespace {

// Appends a declaration that raises no alert in layout 4.00, which lets a test spoil one field and
// expect only that field's alert. The third party's state, the drawback and the discount stay
// unset, so their elements are absent. Calling it again adds another declaration instead of
// replacing the first.
void UmaDI(TEscritorTeste& t, int adicoes = 1)
{
  TDICollectionItem* di = t.Prod().DI.New();
  di->nDi = "2401234567";
  di->dDi = Dia(2024, 3, 1);
  di->xLocDesemb = "Santos";
  di->UFDesemb = "SP";
  di->dDesemb = Dia(2024, 3, 2);
  // Sea transport makes the writer emit vAFRMM even though its value is not set, as 0.00. The air
  // case in ImportDeclarationCases shows the element disappearing.
  di->tpViaTransp = tvMaritima;
  di->tpIntermedio = tiContaPropria;
  di->CNPJ = "11222333000181";
  di->cExportador = "EXP1";
  // The additions share the number 1 and differ in the sequence, which counts from 1. With 1000
  // additions the sequence still fits its five digits, so the count tests see no size alert.
  for (int a = 0; a < adicoes; ++a) {
    TAdiCollectionItem* adi = di->adi.New();
    adi->nAdicao = 1;
    adi->nSeqAdi = a + 1;
    adi->cFabricante = "FAB";
  }
}

// Gives the first declaration for a test to change. It has to exist already, so UmaDI must have
// been called before.
TDICollectionItem& DI(TEscritorTeste& t)
{
  return *t.Prod().DI[0];
}

} // namespace

// Compares one complete declaration as text, values and formats included; the table of cases after
// it compares child names alone. It then checks the order of the fields against the package for
// the declaration and for its addition.
TEST(WriterProd, ImportDeclarationWhole)
{
  TEscritorTeste t;
  UmaDI(t);
  // The discount is optional. Setting it here makes vDescDI appear as 1.50, while the additions
  // that leave it unset are expected without the element.
  DI(t).adi[0]->vDescDI = Currency(1.5);
  const TKitXmlNodeArray di = t.W.Gerar_Det_Prod_DI(0);
  EXPECT_EQ(Xml(di), "<DI><nDI>2401234567</nDI><dDI>2024-03-01</dDI><xLocDesemb>Santos</xLocDesemb>"
                     "<UFDesemb>SP</UFDesemb><dDesemb>2024-03-02</dDesemb><tpViaTransp>1</tpViaTransp>"
                     "<vAFRMM>0.00</vAFRMM><tpIntermedio>1</tpIntermedio><CNPJ>11222333000181</CNPJ>"
                     "<cExportador>EXP1</cExportador><adi><nAdicao>1</nAdicao><nSeqAdic>1</nSeqAdic>"
                     "<cFabricante>FAB</cFabricante><vDescDI>1.50</vDescDI></adi></DI>");
  EXPECT_TRUE(t.Alertas().isEmpty()) << qPrintable(t.Alertas().join('|'));
  // An ASSERT and not an EXPECT, because the first node is dereferenced next and an empty result
  // has to end the test here.
  ASSERT_EQ(di.Count(), 1);
  EXPECT_TRUE(NaOrdemDoPacote(di[0], "prod/DI"));
  EXPECT_TRUE(NaOrdemDoPacote(di[0]->Find("adi"), "prod/DI/adi"));
}

// Each case starts from the declaration of UmaDI, changes one thing and states which children
// remain and which alerts appear. This ties a field's presence to the layout, the transport and
// the buyer's number.
TEST(WriterProd, ImportDeclarationCases)
{
  struct Caso {
    const char* nome;
    double versao;
    // Runs after UmaDI, so it overrides fields of a declaration that is already complete.
    Preparo preparo;
    QStringList filhos;
    QStringList alertas;
  };
  // The children of an unchanged declaration by sea from layout 3.00 on, in the order written.
  // Drawback and discount belong to the addition, so changing them leaves this list as it is.
  const QStringList base{"nDI",          "dDI",  "xLocDesemb", "UFDesemb",    "dDesemb", "tpViaTransp",
                         "vAFRMM",       "tpIntermedio", "CNPJ", "cExportador", "adi"};
  const QString descrUF = "Sigla da UF onde ocorreu o Desembaraço Aduaneiro";
  // A wrong value is generally still written and also reported: the state EX keeps its element and
  // gets an alert. An empty clearing state is reported twice, as missing and as invalid. The
  // buyer's number picks its tag by kind, so 11144477735 replaces CNPJ by CPF in the same
  // position.
  const Caso casos[] = {
      {"air way without AFRMM", 4.0, [](TEscritorTeste& t) { DI(t).tpViaTransp = tvAerea; },
       {"nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "tpViaTransp", "tpIntermedio", "CNPJ", "cExportador",
        "adi"},
       {}},
      {"layout 2.00", 2.0, [](TEscritorTeste&) {},
       {"nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "cExportador", "adi"},
       {}},
      {"layout 3.00", 3.0, [](TEscritorTeste&) {}, base, {}},
      {"CPF of the buyer", 4.0, [](TEscritorTeste& t) { DI(t).CNPJ = "11144477735"; },
       {"nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "tpViaTransp", "vAFRMM", "tpIntermedio", "CPF",
        "cExportador", "adi"},
       {}},
      // Zero-filled: ten digits are the CPF 012.345.678-90.
      {"CPF without its leading zero", 4.0, [](TEscritorTeste& t) { DI(t).CNPJ = "1234567890"; },
       {"nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "tpViaTransp", "vAFRMM", "tpIntermedio", "CPF",
        "cExportador", "adi"},
       {}},
      {"third party's state", 4.0, [](TEscritorTeste& t) { DI(t).UFTerceiro = "RJ"; },
       {"nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "tpViaTransp", "vAFRMM", "tpIntermedio", "CNPJ",
        "UFTerceiro", "cExportador", "adi"},
       {}},
      // Goods are cleared in a state: the package refuses "EX" in both fields.
      {"cleared abroad", 4.0, [](TEscritorTeste& t) { DI(t).UFDesemb = "EX"; }, base,
       {Alerta("I22", "UFDesemb", descrUF, kInvalido)}},
      {"no clearing state", 4.0, [](TEscritorTeste& t) { DI(t).UFDesemb = ""; }, base,
       {Alerta("I22", "UFDesemb", descrUF, kNenhum), Alerta("I22", "UFDesemb", descrUF, kInvalido)}},
      {"third party abroad", 4.0, [](TEscritorTeste& t) { DI(t).UFTerceiro = "EX"; },
       {"nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "tpViaTransp", "vAFRMM", "tpIntermedio", "CNPJ",
        "UFTerceiro", "cExportador", "adi"},
       {Alerta("I23e", "UFTerceiro", "Sigla da UF", kInvalido)}},
      // Blanks are not an empty state: the field is left out and the state checked.
      {"third party's state of blanks", 4.0, [](TEscritorTeste& t) { DI(t).UFTerceiro = "  "; }, base,
       {Alerta("I23e", "UFTerceiro", "Sigla da UF", kInvalido)}},
      // The layout takes sequence numbers of up to five digits.
      {"five-digit sequence", 4.0, [](TEscritorTeste& t) { DI(t).adi[0]->nSeqAdi = 12345; }, base, {}},
      {"drawback that fails its check", 4.0, [](TEscritorTeste& t) { DI(t).adi[0]->nDraw = "123456789"; }, base,
       {Alerta("I29a", "nDraw", "Número do Drawback", kInvalido)}},
      {"drawback of blanks, not checked", 4.0, [](TEscritorTeste& t) { DI(t).adi[0]->nDraw = "   "; }, base, {}},
      // Twenty characters are within the size: only the check reports it.
      {"drawback of twenty characters", 4.0,
       [](TEscritorTeste& t) { DI(t).adi[0]->nDraw = QString(20, QLatin1Char('1')); }, base,
       {Alerta("I29a", "nDraw", "Número do Drawback", kInvalido)}},
      {"drawback that passes its check", 4.0, [](TEscritorTeste& t) { DI(t).adi[0]->nDraw = AtoDrawbackValido(); },
       base, {}},
      // The buyer's number under its own identifier, whichever of the two it is.
      {"buyer's CPF that fails its check", 4.0, [](TEscritorTeste& t) { DI(t).CNPJ = "11144477736"; },
       {"nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "tpViaTransp", "vAFRMM", "tpIntermedio", "CPF",
        "cExportador", "adi"},
       {Alerta("I23d1", "CPF", "CPF", kInvalido)}},
      {"buyer's CNPJ that fails its check", 4.0, [](TEscritorTeste& t) { DI(t).CNPJ = "11222333000182"; }, base,
       {Alerta("I23d", "CNPJ", "CNPJ", kInvalido)}},
      {"no addition", 4.0, [](TEscritorTeste& t) { DI(t).adi.Clear(); },
       {"nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "tpViaTransp", "vAFRMM", "tpIntermedio", "CNPJ",
        "cExportador"},
       {Alerta("I25", "adi", "Adições", kNenhum)}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao);
    UmaDI(t);
    // Has to come after UmaDI, since the preparations reach for the first declaration and its
    // first addition.
    c.preparo(t);
    const TKitXmlNodeArray di = t.W.Gerar_Det_Prod_DI(0);
    ASSERT_EQ(di.Count(), 1) << c.nome;
    // Compares names and order of the direct children, so a field written in the wrong place fails
    // just like a missing one.
    EXPECT_EQ(Filhos(di[0]), c.filhos) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
  }
}

// Each declaration writes its own additions, not those of the first.
TEST(WriterProd, ImportDeclarationsEachWithItsAdditions)
{
  TEscritorTeste t;
  UmaDI(t, 1);
  UmaDI(t, 2);
  // Changes only the second addition of the second declaration. If the writer read the first
  // declaration's list, the count of two and this text would both fail.
  t.Prod().DI[1]->adi[1]->cFabricante = "FAB2";
  const TKitXmlNodeArray di = t.W.Gerar_Det_Prod_DI(0);
  ASSERT_EQ(di.Count(), 2);
  // The first declaration must keep its single addition even though a longer one follows it.
  EXPECT_EQ(di[0]->FindAll("adi").Count(), 1);
  const TKitXmlNodeArray adi = di[1]->FindAll("adi");
  ASSERT_EQ(adi.Count(), 2);
  EXPECT_EQ(Xml(adi[1]), "<adi><nAdicao>1</nAdicao><nSeqAdic>2</nSeqAdic><cFabricante>FAB2</cFabricante></adi>");
}

// The addition's number is optional: a zero leaves it out, the sequence number stays.
TEST(WriterProd, AZeroAdditionNumberIsLeftOut)
{
  TEscritorTeste t;
  UmaDI(t);
  // Zero stands for a number not given. The sequence remains 1, which shows that the two fields
  // are treated separately.
  DI(t).adi[0]->nAdicao = 0;
  const TKitXmlNodeArray di = t.W.Gerar_Det_Prod_DI(0);
  ASSERT_EQ(di.Count(), 1);
  EXPECT_EQ(Xml(di[0]->Find("adi")), "<adi><nSeqAdic>1</nSeqAdic><cFabricante>FAB</cFabricante></adi>");
  EXPECT_TRUE(t.Alertas().isEmpty()) << qPrintable(t.Alertas().join('|'));
}

// Tests both sides of the limit of 999 additions. The 1000th is still written, and the alert
// reports the maximum, not the number found.
TEST(WriterProd, ImportDeclarationAdditionsUpToTheMaximum)
{
  for (const int n : {999, 1000}) {
    TEscritorTeste t;
    UmaDI(t, n);
    const TKitXmlNodeArray di = t.W.Gerar_Det_Prod_DI(0);
    ASSERT_EQ(di.Count(), 1);
    EXPECT_EQ(di[0]->FindAll("adi").Count(), n);
    // The whole alert list is compared, so this also proves that none of the additions themselves
    // raises an alert.
    EXPECT_EQ(t.Alertas(), n > 999 ? QStringList{AlertaOcorrencias("I25", "adi", kItem, 999)} : QStringList{});
  }
}

// Covers the two halves of an export detail: the drawback act and the indirect export group with
// registration, key and quantity. The group opens when the registration or the key is not empty,
// and then its three fields are written together.
TEST(WriterProd, ExportDetails)
{
  const QString chave = ChaveValida();
  // If the generated key were bad, the cases that use it would fail for a reason unrelated to the
  // writer, so the test stops here first.
  ASSERT_TRUE(ValidarChaveAcesso(chave));
  const QString descrCh = "Chave de acesso das NF-e referenciadas";
  struct Caso {
    const char* nome;
    QString nDraw, nRE, chNFe;
    QString xml;
    QStringList alertas;
  };
  // With a registration and no key, chNFe is written empty and reported as missing and as invalid.
  // With a key and no registration, nRE is written empty without an alert. Twelve digits alone do
  // not make a registration valid: 000000000000 passes and 100000000001 is reported.
  const Caso casos[] = {
      {"drawback only", "123456789", "", "", "<detExport><nDraw>123456789</nDraw></detExport>",
       {Alerta("I51", "nDraw", "Número do Drawback", kInvalido)}},
      {"drawback of blanks, not checked", "   ", "", "", "<detExport></detExport>", {}},
      {"drawback of twenty characters", QString(20, QLatin1Char('1')), "", "",
       "<detExport><nDraw>" + QString(20, QLatin1Char('1')) + "</nDraw></detExport>",
       {Alerta("I51", "nDraw", "Número do Drawback", kInvalido)}},
      {"drawback that passes its check", AtoDrawbackValido(), "", "",
       "<detExport><nDraw>" + AtoDrawbackValido() + "</nDraw></detExport>", {}},
      {"registration without key", "", "000000000000", "",
       "<detExport><exportInd><nRE>000000000000</nRE><chNFe></chNFe><qExport>0.0000</qExport></exportInd>"
       "</detExport>",
       {Alerta("I54", "chNFe", descrCh, kNenhum), Alerta("I54", "chNFe", descrCh, kInvalido)}},
      // Blanks are not an empty registration: the indirect export is written and its fields reported.
      {"registration of blanks", "", " ", "",
       "<detExport><exportInd><nRE></nRE><chNFe></chNFe><qExport>0.0000</qExport></exportInd></detExport>",
       {Alerta("I53", "nRE", "Número do Registro de Exportação", kInvalido), Alerta("I54", "chNFe", descrCh, kNenhum),
        Alerta("I54", "chNFe", descrCh, kInvalido)}},
      {"key behind its prefix", "", "", "NFe" + chave,
       "<detExport><exportInd><nRE></nRE><chNFe>" + chave + "</chNFe><qExport>0.0000</qExport></exportInd>"
       "</detExport>",
       {}},
      {"registration of a year long past", "", "100000000001", chave,
       "<detExport><exportInd><nRE>100000000001</nRE><chNFe>" + chave +
           "</chNFe><qExport>0.0000</qExport></exportInd></detExport>",
       {Alerta("I53", "nRE", "Número do Registro de Exportação", kInvalido)}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    TdetExportCollectionItem* e = t.Prod().detExport.New();
    e->nDraw = c.nDraw;
    e->nRE = c.nRE;
    // The key may carry the prefix NFe. The expected XML holds the bare key, so the writer has to
    // strip it.
    e->chNFe = c.chNFe;
    const TKitXmlNodeArray r = t.W.Gerar_Det_Prod_detExport(0);
    EXPECT_EQ(Xml(r), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
    EXPECT_TRUE(NaOrdemDoPacote(r[0], "prod/detExport")) << c.nome;
  }
}

// Fills one batch more than the maximum of 500 and expects 501 elements with one alert. The
// quantity has three decimals, so 10.5 is written 10.500.
TEST(WriterProd, BatchTracking)
{
  TEscritorTeste t;
  for (int k = 0; k < 501; ++k) {
    TRastroCollectionItem* r = t.Prod().rastro.New();
    r->nLote = "L1";
    r->qLote = 10.5;
    r->dFab = Dia(2024, 1, 10);
    r->dVal = Dia(2026, 1, 10);
  }
  // Only the second batch gets an aggregation code. Comparing the first two therefore shows that
  // the element is left out when empty and comes last when given.
  t.Prod().rastro[1]->cAgreg = "AG7";
  const TKitXmlNodeArray r = t.W.Gerar_Det_Prod_rastro(0);
  ASSERT_EQ(r.Count(), 501);
  EXPECT_EQ(Xml(r[0]), "<rastro><nLote>L1</nLote><qLote>10.500</qLote><dFab>2024-01-10</dFab>"
                       "<dVal>2026-01-10</dVal></rastro>");
  EXPECT_EQ(Xml(r[1]), "<rastro><nLote>L1</nLote><qLote>10.500</qLote><dFab>2024-01-10</dFab>"
                       "<dVal>2026-01-10</dVal><cAgreg>AG7</cAgreg></rastro>");
  EXPECT_EQ(t.Alertas(), QStringList{AlertaOcorrencias("I80", "rastro", kItem, 500)});
}

// Each field above its maximum size, then each required field left empty: every alert names its field by
// identifier, tag and description, so a field written under another's name or size shows.
TEST(WriterProd, EveryFieldOfTheListsByItsNameAndSize)
{
  // Sixty-one characters exceed the limit of every text field that receives this value, so one
  // string serves them all and reappears in their alerts.
  const QString longo = QString(61, QLatin1Char('A'));
  const Currency grande = Currency(10000000000000.0); // 17 characters with two decimals
  TEscritorTeste t;
  TCredPresumidoCollectionItem* c = t.Prod().CredPresumido.New();
  c->cCredPresumido = longo;
  c->pCredPresumido = 1000;
  c->vCredPresumido = double(grande);
  TDICollectionItem* di = t.Prod().DI.New();
  di->nDi = longo;
  // The dates and codes that cannot be too long get valid values here; left empty they would add
  // presence alerts to a list meant for sizes.
  di->dDi = Dia(2024, 3, 1);
  di->xLocDesemb = longo;
  di->UFDesemb = "SP";
  di->dDesemb = Dia(2024, 3, 2);
  di->tpViaTransp = tvMaritima;
  di->vAFRMM = grande;
  di->tpIntermedio = tiContaPropria;
  di->cExportador = longo;
  TAdiCollectionItem* adi = di->adi.New();
  // Four digits against the three that the addition's number takes.
  adi->nAdicao = 1000;
  // Six digits against the five of the sequence number.
  adi->nSeqAdi = 123456;
  adi->cFabricante = longo;
  adi->vDescDI = grande;
  TdetExportCollectionItem* e = t.Prod().detExport.New();
  // One digit more than the twelve of a registration. It breaks both the size and the content
  // check, so it gives two alerts, size first.
  e->nRE = QStringLiteral("1234567890123");
  e->qExport = grande;
  TRastroCollectionItem* r = t.Prod().rastro.New();
  r->nLote = longo;
  r->qLote = Currency(123456789);
  r->dFab = Dia(2024, 1, 10);
  r->dVal = Dia(2026, 1, 10);
  r->cAgreg = longo;
  // The expected list is ordered, so these four calls must keep this sequence: credit,
  // declaration, export details, batches. Swapping two calls would swap their blocks of alerts.
  t.W.Gerar_Det_Prod_gCred(0);
  t.W.Gerar_Det_Prod_DI(0);
  t.W.Gerar_Det_Prod_detExport(0);
  t.W.Gerar_Det_Prod_rastro(0);
  // The bracket holds the plain value, not the written text: an amount of ten trillion is reported
  // as 10000000000000 without decimals, and a percentage as 1000.
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido [%1]");
  const QString nrE = QStringLiteral("Número do Registro de Exportação");
  const QString chE = QStringLiteral("Chave de acesso das NF-e referenciadas");
  // Fields left unset show their own rule by their absence. The buyer's number and the drawback of
  // the declaration raise nothing, while the unset key of the export detail is reported twice
  // because the registration has opened its group.
  EXPECT_EQ(t.Alertas(),
            (QStringList{
                Alerta("I05h", "cCredPresumido",
                       "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item", maior.arg(longo)),
                Alerta("I05i", "pCredPresumido", "Percentual do Crédito Presumido", maior.arg("1000")),
                Alerta("I05j", "vCredPresumido", "Valor do Crédito Presumido", maior.arg("10000000000000")),
                Alerta("I19", "nDI", "Numero do Documento de Importação DI/DSI/DA", maior.arg(longo)),
                Alerta("I21", "xLocDesemb", "Local de Desembaraço", maior.arg(longo)),
                Alerta("I23b", "vAFRMM", "Valor da AFRMM", maior.arg("10000000000000")),
                Alerta("I24", "cExportador", "Código do exportador", maior.arg(longo)),
                Alerta("I26", "nAdicao", "Numero da Adição", maior.arg("1000")),
                Alerta("I27", "nSeqAdic", "Numero seqüencial do item dentro da adição", maior.arg("123456")),
                Alerta("I28", "cFabricante", "Fabricante", maior.arg(longo)),
                Alerta("I29", "vDescDI", "Valor do desconto do item da DI – adição", maior.arg("10000000000000")),
                Alerta("I53", "nRE", nrE, maior.arg("1234567890123")),
                Alerta("I53", "nRE", nrE, kInvalido),
                Alerta("I54", "chNFe", chE, kNenhum),
                Alerta("I54", "chNFe", chE, kInvalido),
                Alerta("I55", "qExport", "Qtde Exportada", maior.arg("10000000000000")),
                Alerta("I81", "nLote", "Número do Lote do medicamento", maior.arg(longo)),
                Alerta("I82", "qLote", "Quantidade de produto no Lote do medicamento", maior.arg("123456789")),
                Alerta("I85", "cAgreg", "Código de Agregação", maior.arg(longo)),
            }));
  // A second writer, since the size alerts gathered in the first would otherwise come before the
  // presence alerts.
  TEscritorTeste v;
  v.Prod().CredPresumido.New();
  TDICollectionItem* vazia = v.Prod().DI.New();
  // The cast makes a value outside the listed codes, which is how an enum field can be made empty.
  // The default value would not do, because it may well have a code.
  vazia->tpViaTransp = TpcnTipoViaTransp(200); // no code: the coded fields are empty
  vazia->tpIntermedio = TpcnTipoIntermedio(200);
  vazia->adi.New();
  v.Prod().rastro.New();
  v.W.Gerar_Det_Prod_gCred(0);
  v.W.Gerar_Det_Prod_DI(0);
  v.W.Gerar_Det_Prod_rastro(0);
  const QString ufD = QStringLiteral("Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
  // Zero numbers are not reported as missing: the percentage and amount of the credit, the
  // sequence of the addition and the batch quantity are unset here and have no entry. Empty texts,
  // dates and codes have one each, and the clearing state has two.
  EXPECT_EQ(v.Alertas(),
            (QStringList{
                Alerta("I05h", "cCredPresumido",
                       "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item", kNenhum),
                Alerta("I19", "nDI", "Numero do Documento de Importação DI/DSI/DA", kNenhum),
                Alerta("I20", "dDI", "Data de registro da DI/DSI/DA", kNenhum),
                Alerta("I21", "xLocDesemb", "Local de Desembaraço", kNenhum),
                Alerta("I22", "UFDesemb", ufD, kNenhum),
                Alerta("I22", "UFDesemb", ufD, kInvalido),
                Alerta("I23", "dDesemb", "Data do Desembaraço Aduaneiro", kNenhum),
                Alerta("I23a", "tpViaTransp", "Via de Transporte Internacional", kNenhum),
                Alerta("I23c", "tpIntermedio", "Forma de Importação", kNenhum),
                Alerta("I24", "cExportador", "Código do exportador", kNenhum),
                Alerta("I28", "cFabricante", "Fabricante", kNenhum),
                Alerta("I81", "nLote", "Número do Lote do medicamento", kNenhum),
                Alerta("I83", "dFab", "Data de fabricação", kNenhum),
                Alerta("I84", "dVal", "Data de validade", kNenhum),
            }));

  // The states and the drawback acts above their sizes.
  TEscritorTeste w;
  UmaDI(w);
  // Three letters break both rules for a state, so a size alert and then a content alert are
  // expected. The third party's state behaves the same way.
  DI(w).UFDesemb = "SPX";
  DI(w).UFTerceiro = "SPX";
  // One character above the size of a drawback act; twenty characters, used in the other tests,
  // raise the content alert alone.
  const QString ato = QString(21, QLatin1Char('1'));
  DI(w).adi[0]->nDraw = ato;
  w.Prod().detExport.New()->nDraw = ato;
  w.W.Gerar_Det_Prod_DI(0);
  w.W.Gerar_Det_Prod_detExport(0);
  const QString drawback = QStringLiteral("Número do Drawback");
  // The same act is reported under I29a in the addition and under I51 in the export detail, which
  // tells the two fields apart although they share tag and description.
  EXPECT_EQ(w.Alertas(), (QStringList{Alerta("I22", "UFDesemb", ufD, maior.arg("SPX")),
                                      Alerta("I22", "UFDesemb", ufD, kInvalido),
                                      Alerta("I23e", "UFTerceiro", "Sigla da UF", maior.arg("SPX")),
                                      Alerta("I23e", "UFTerceiro", "Sigla da UF", kInvalido),
                                      Alerta("I29a", "nDraw", drawback, maior.arg(ato)),
                                      Alerta("I29a", "nDraw", drawback, kInvalido),
                                      Alerta("I51", "nDraw", drawback, maior.arg(ato)),
                                      Alerta("I51", "nDraw", drawback, kInvalido)}));
}

// Under a default prefix the presumed credit comes from the element factory and takes it; the declarations,
// their additions, the export details and the batches are made in the document itself and keep bare names.
TEST(WriterProd, OnlyThePresumedCreditTakesThePrefix)
{
  TEscritorTeste t;
  // Set before the writing calls, since the names are decided while the nodes are made.
  t.W.PrefixoPadrao = QStringLiteral("p");
  TCredPresumidoCollectionItem* c = t.Prod().CredPresumido.New();
  c->cCredPresumido = "SP123456";
  UmaDI(t);
  t.Prod().detExport.New()->nRE = "000000000000";
  t.Prod().rastro.New()->nLote = "L1";
  EXPECT_EQ(t.W.Gerar_Det_Prod_gCred(0)[0]->Name(), "p:gCred");
  const TKitXmlNodeArray di = t.W.Gerar_Det_Prod_DI(0);
  EXPECT_EQ(di[0]->Name(), "DI");
  // The last child of the declaration is its addition, so this checks a nested name as well as the
  // outer one.
  EXPECT_EQ(Filhos(di[0]).last(), "adi");
  EXPECT_EQ(t.W.Gerar_Det_Prod_detExport(0)[0]->Name(), "detExport");
  EXPECT_EQ(t.W.Gerar_Det_Prod_rastro(0)[0]->Name(), "rastro");
}

// Each list is the one of the item asked for, not of the first item.
TEST(WriterProd, EachListIsThatOfTheItemAskedFor)
{
  // The lambdas capture nothing, so they convert to plain function pointers. The first puts a
  // value into a recognisable field of a product, the second writes the list of the item at a
  // given index.
  const struct {
    const char* nome;
    void (*encher)(TProd&, const QString&);
    TKitXmlNodeArray (*gerar)(TEscritorTeste&, int);
  } casos[] = {
      {"NVE", [](TProd& p, const QString& v) { p.NVE.New()->NVE = v; },
       [](TEscritorTeste& t, int i) { return t.W.Gerar_Det_Prod_NVE(i); }},
      {"gCred", [](TProd& p, const QString& v) { p.CredPresumido.New()->cCredPresumido = v; },
       [](TEscritorTeste& t, int i) { return t.W.Gerar_Det_Prod_gCred(i); }},
      {"rastro", [](TProd& p, const QString& v) { p.rastro.New()->nLote = v; },
       [](TEscritorTeste& t, int i) { return t.W.Gerar_Det_Prod_rastro(i); }},
      {"DI", [](TProd& p, const QString& v) { p.DI.New()->nDi = v; },
       [](TEscritorTeste& t, int i) { return t.W.Gerar_Det_Prod_DI(i); }},
      {"detExport", [](TProd& p, const QString& v) { p.detExport.New()->nDraw = v; },
       [](TEscritorTeste& t, int i) { return t.W.Gerar_Det_Prod_detExport(i); }},
      {"arma", [](TProd& p, const QString& v) { p.arma.New()->nSerie = v; },
       [](TEscritorTeste& t, int i) { return t.W.Gerar_Det_Prod_arma(i); }},
  };
  for (const auto& c : casos) {
    TEscritorTeste t;
    c.encher(t.Prod(), "AA1111");
    // Adds a second item, which gets index 1. It holds two entries against one in the first item,
    // so the count alone would reveal a read from the wrong item.
    TProd& segundo = t.NFe.Det.New()->Prod;
    c.encher(segundo, "BB2222");
    c.encher(segundo, "CC3333");
    const TKitXmlNodeArray r = c.gerar(t, 1);
    EXPECT_EQ(r.Count(), 2) << c.nome;
    const QString xml = Xml(r);
    // The text check complements the count: both values of the second item must be present and the
    // first item's value absent.
    EXPECT_TRUE(xml.contains("BB2222") && xml.contains("CC3333") && !xml.contains("AA1111"))
        << c.nome << ' ' << qPrintable(xml);
  }
}

// Lists above their maximum are written whole with one alert after them.
TEST(WriterProd, DeclarationsAndExportDetailsUpToTheirMaximum)
{
  // Each row carries its own maximum, and the loop tries exactly that number and one more: 100 and
  // 101 declarations, 500 and 501 export details.
  struct Caso {
    const char* nome;
    int maximo;
    void (*encher)(TEscritorTeste&, int);
    TKitXmlNodeArray (*gerar)(TEscritorTeste&);
    const char *id, *tag;
  } casos[] = {
      {"DI", 100,
       [](TEscritorTeste& t, int n) {
         for (int k = 0; k < n; ++k) UmaDI(t);
       },
       [](TEscritorTeste& t) { return t.W.Gerar_Det_Prod_DI(0); }, "I18", "DI"},
      {"detExport", 500,
       [](TEscritorTeste& t, int n) {
         for (int k = 0; k < n; ++k) t.Prod().detExport.New();
       },
       [](TEscritorTeste& t) { return t.W.Gerar_Det_Prod_detExport(0); }, "I50", "detExport"},
  };
  for (const Caso& c : casos)
    for (const int n : {c.maximo, c.maximo + 1}) {
      TEscritorTeste t;
      c.encher(t, n);
      EXPECT_EQ(c.gerar(t).Count(), n) << c.nome;
      // Counts one exact alert instead of comparing the list, so the result does not depend on
      // alerts from the entries. Zero is expected at the maximum and one above it, which also
      // rules out an alert per surplus entry.
      EXPECT_EQ(t.Alertas().count(AlertaOcorrencias(c.id, c.tag, kItem, c.maximo)), n > c.maximo ? 1 : 0)
          << c.nome << ' ' << n;
    }
}

// The alert for a list above its maximum comes after the alerts of its entries, the last entry's included.
TEST(WriterProd, TheCountAlertFollowsTheEntriesAlerts)
{
  // Every list here is one entry above its maximum and only its last entry is at fault. Exactly
  // two alerts must result, the entry's and then the count's, so a writer that checked the count
  // before the last entry would fail.
  struct Caso {
    const char* nome;
    void (*encher)(TEscritorTeste&);
    TKitXmlNodeArray (*gerar)(TEscritorTeste&);
    QString ultimaEntrada, contagem;
  } casos[] = {
      {"NVE",
       [](TEscritorTeste& t) {
         for (int k = 0; k < 8; ++k) t.Prod().NVE.New()->NVE = "AB1234";
         // The ninth code is the faulty one, after eight good codes that fill the list to its
         // maximum.
         t.Prod().NVE.New()->NVE = "A1234B";
       },
       [](TEscritorTeste& t) { return t.W.Gerar_Det_Prod_NVE(0); }, Alerta("I05a", "NVE", kNVE, kInvalido),
       AlertaOcorrencias("I05a", "NVE", kItem, 8)},
      {"DI",
       [](TEscritorTeste& t) {
         for (int k = 0; k < 101; ++k) UmaDI(t);
         t.Prod().DI[100]->cExportador = "";
       },
       [](TEscritorTeste& t) { return t.W.Gerar_Det_Prod_DI(0); },
       Alerta("I24", "cExportador", "Código do exportador", kNenhum), AlertaOcorrencias("I18", "DI", kItem, 100)},
      {"adi",
       [](TEscritorTeste& t) {
         UmaDI(t, 1000);
         // Index 999 is the thousandth addition, one above the limit of 999.
         DI(t).adi[999]->nDraw = "123456789";
       },
       [](TEscritorTeste& t) { return t.W.Gerar_Det_Prod_DI(0); },
       Alerta("I29a", "nDraw", "Número do Drawback", kInvalido), AlertaOcorrencias("I25", "adi", kItem, 999)},
      {"detExport",
       [](TEscritorTeste& t) {
         // Export details with nothing filled in raise no alert, which is what lets the final list
         // hold only two.
         for (int k = 0; k < 501; ++k) t.Prod().detExport.New();
         t.Prod().detExport[500]->nDraw = "123456789";
       },
       [](TEscritorTeste& t) { return t.W.Gerar_Det_Prod_detExport(0); },
       Alerta("I51", "nDraw", "Número do Drawback", kInvalido), AlertaOcorrencias("I50", "detExport", kItem, 500)},
      {"rastro",
       [](TEscritorTeste& t) {
         for (int k = 0; k < 501; ++k) {
           TRastroCollectionItem* r = t.Prod().rastro.New();
           // Number and dates are filled because an empty one would raise an alert for each of the
           // 501 batches and bury the pair being tested.
           r->nLote = "L1";
           r->dFab = Dia(2024, 1, 10);
           r->dVal = Dia(2026, 1, 10);
         }
         t.Prod().rastro[500]->nLote = "";
       },
       [](TEscritorTeste& t) { return t.W.Gerar_Det_Prod_rastro(0); },
       Alerta("I81", "nLote", "Número do Lote do medicamento", kNenhum), AlertaOcorrencias("I80", "rastro", kItem, 500)},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    c.encher(t);
    c.gerar(t);
    // Compares the complete list, so it fails on a wrong order and also on an alert from one of
    // the good entries.
    EXPECT_EQ(t.Alertas(), (QStringList{c.ultimaEntrada, c.contagem})) << c.nome;
  }
}

// The exported quantity keeps four decimals in the layouts whose values take two.
TEST(WriterProd, ExportedQuantityHasFourDecimalsInEveryLayout)
{
  // 2.00 and 3.00 are the layouts where a credit percentage has two decimals, 4.00 one where it
  // has four. The quantity 2.5 must come out as 2.5000 in all three.
  for (const double versao : {2.0, 3.0, 4.0}) {
    TEscritorTeste t(versao);
    TdetExportCollectionItem* e = t.Prod().detExport.New();
    e->nRE = "000000000000";
    e->chNFe = ChaveValida();
    e->qExport = Currency(2.5);
    EXPECT_TRUE(Xml(t.W.Gerar_Det_Prod_detExport(0)).contains("<qExport>2.5000</qExport>")) << versao;
  }
}

// Four separate blocks, each with its own writer: the full group in the default layout, the oldest
// names, the change at layout 2.00, and the conditions for leaving the group out or reporting a
// missing field.
TEST(WriterProd, Vehicle)
{
  {
    TEscritorTeste t;
    UmVeiculo(t.Prod().veicProd);
    // A product has one vehicle at most, so this method returns a single node, or null when there
    // is no vehicle, where the list methods return an array.
    TKitXmlNode* v = t.W.Gerar_Det_Prod_veicProd(0);
    // Short values the package takes (a cylinder capacity of three digits, a traction of three characters)
    // raise no size alert.
    EXPECT_EQ(Xml(v), "<veicProd><tpOp>1</tpOp><chassi>9BWZZZ377VT004251</chassi><cCor>1</cCor>"
                      "<xCor>PRATA</xCor><pot>110</pot><cilin>999</cilin><pesoL>1100</pesoL><pesoB>1200</pesoB>"
                      "<nSerie>123</nSerie><tpComb>16</tpComb><nMotor>M123</nMotor><CMT>1.5</CMT>"
                      "<dist>2500</dist><anoMod>2025</anoMod><anoFab>2024</anoFab><tpPint>S</tpPint>"
                      "<tpVeic>6</tpVeic><espVeic>1</espVeic><VIN>N</VIN><condVeic>1</condVeic>"
                      "<cMod>123456</cMod><cCorDENATRAN>10</cCorDENATRAN><lota>5</lota><tpRest>0</tpRest>"
                      "</veicProd>");
    EXPECT_TRUE(t.Alertas().isEmpty()) << qPrintable(t.Alertas().join('|'));
    EXPECT_TRUE(NaOrdemDoPacote(v, "prod/veicProd"));
  }
  {
    // In layout 1.10 the cylinder capacity and the traction appear as CM3 and CMKG, and the colour
    // code, capacity and restriction are not written at all.
    TEscritorTeste t(1.1);
    UmVeiculo(t.Prod().veicProd);
    const QStringList filhos = Filhos(t.W.Gerar_Det_Prod_veicProd(0));
    EXPECT_TRUE(filhos.contains("CM3") && filhos.contains("CMKG"));
    for (const char* fora : {"cilin", "CMT", "cCorDENATRAN", "lota", "tpRest"})
      EXPECT_FALSE(filhos.contains(fora)) << fora;
  }
  {
    // From layout 2.00 the new names and the three fields.
    TEscritorTeste t(2.0);
    UmVeiculo(t.Prod().veicProd);
    const QStringList filhos = Filhos(t.W.Gerar_Det_Prod_veicProd(0));
    for (const char* dentro : {"cilin", "CMT", "cCorDENATRAN", "lota", "tpRest"})
      EXPECT_TRUE(filhos.contains(dentro)) << dentro;
    EXPECT_FALSE(filhos.contains("CM3") || filhos.contains("CMKG"));
  }
  {
    TEscritorTeste t;
    UmVeiculo(t.Prod().veicProd);
    // The chassis decides whether there is a vehicle. Blanks count as none, so the method returns
    // null although the other fields are filled.
    t.Prod().veicProd.chassi = "   ";
    EXPECT_EQ(t.W.Gerar_Det_Prod_veicProd(0), nullptr);
    // The same writer is used again with a good chassis. The single alert expected at the end
    // shows that the call that returned null raised none.
    t.Prod().veicProd.chassi = "9BWZZZ377VT004251";
    t.Prod().veicProd.pesoL = "";
    t.W.Gerar_Det_Prod_veicProd(0);
    EXPECT_EQ(t.Alertas(), QStringList{Alerta("J08", "pesoL", "Peso Líquido (em kg)", kNenhum)});
  }
}

// The medicine group exchanges its fields at layout 4.00: the registration code and exemption
// reason replace the batch, quantity and dates. The same data is written in both layouts to show
// which part each one takes. Firearms follow with 501 entries against a maximum of 500.
TEST(WriterProd, MedicinesAndFirearms)
{
  for (const double versao : {4.0, 3.1}) {
    TEscritorTeste t(versao);
    for (int k = 0; k < 2; ++k) {
      TMedCollectionItem* m = t.Prod().med.New();
      m->cProdANVISA = "1234567890123";
      // The first medicine has a reason and the second none, so the two expected elements in 4.00
      // differ by exactly xMotivoIsencao.
      m->xMotivoIsencao = k ? "" : "DOACAO";
      m->nLote = "L9";
      m->qLote = 2;
      m->dFab = Dia(2024, 1, 1);
      m->dVal = Dia(2026, 1, 1);
      m->vPMC = 19.9;
    }
    const TKitXmlNodeArray r = t.W.Gerar_Det_Prod_med(0);
    ASSERT_EQ(r.Count(), 2);
    // Two medicines exceed the maximum of one from 4.00 and raise a count alert. Below it they are
    // within the limit and no alert is expected.
    if (versao >= 4.0) {
      EXPECT_EQ(Xml(r[0]), "<med><cProdANVISA>1234567890123</cProdANVISA><xMotivoIsencao>DOACAO</xMotivoIsencao>"
                           "<vPMC>19.90</vPMC></med>");
      EXPECT_EQ(Xml(r[1]), "<med><cProdANVISA>1234567890123</cProdANVISA><vPMC>19.90</vPMC></med>");
      EXPECT_EQ(t.Alertas(), QStringList{AlertaOcorrencias("K01", "med", kItem, 1)});
      EXPECT_TRUE(NaOrdemDoPacote(r[0], "prod/med"));
    } else {
      EXPECT_EQ(Xml(r[0]), "<med><nLote>L9</nLote><qLote>2.000</qLote><dFab>2024-01-01</dFab>"
                           "<dVal>2026-01-01</dVal><vPMC>19.90</vPMC></med>");
      EXPECT_TRUE(t.Alertas().isEmpty());
    }
  }
  TEscritorTeste t;
  for (int k = 0; k < 501; ++k) {
    TArmaCollectionItem* a = t.Prod().arma.New();
    a->tpArma = taUsoRestrito;
    a->nSerie = "S1";
    a->nCano = "C1";
    a->descr = "Pistola";
  }
  const TKitXmlNodeArray r = t.W.Gerar_Det_Prod_arma(0);
  ASSERT_EQ(r.Count(), 501);
  EXPECT_EQ(Xml(r[0]), "<arma><tpArma>1</tpArma><nSerie>S1</nSerie><nCano>C1</nCano><descr>Pistola</descr></arma>");
  EXPECT_EQ(t.Alertas(), QStringList{AlertaOcorrencias("L01", "arma", kItem, 500)});
}

namespace {

// Sets the code, description and state that a gas product needs. It leaves the shares of oil,
// national and imported gas at zero, so a test that wants them written gives them itself.
void Gas(TComb& c)
{
  c.cProdANP = 210203001;
  c.descANP = "GLP";
  c.UFcons = "SP";
}

} // namespace

// Each case names its layout and prepares the fuel from nothing. Together they show which fields
// open the group and its parts, how the gas shares are formatted and what changes between layouts
// 1.10, 2.00, 3.10 and 4.00.
TEST(WriterProd, FuelCases)
{
  struct Caso {
    const char* nome;
    double versao;
    Preparo preparo;
    // The value "-" is not a fragment of XML: it is expected where no fuel group is written, as
    // with a missing or negative product code.
    QString xml; // whole element, or empty to check the children only
    QStringList filhos;
    QStringList alertas;
  };
  const QString descrUF = "Sigla da UF de consumo";
  // A share of exactly 100 is written 100.00, while 60.5 and even 50 get four decimals. Once one
  // share is given, the three are written, the unset ones as 0.0000. In the pump meter the nozzle
  // opens the group: a tank number without a nozzle writes nothing, and a missing pump number is
  // simply left out.
  const Caso casos[] = {
      {"no ANP code", 4.0, [](TEscritorTeste& t) { t.Prod().comb.descANP = "GLP"; }, "-", {}, {}},
      {"negative ANP code", 4.0,
       [](TEscritorTeste& t) {
         Gas(t.Prod().comb);
         t.Prod().comb.cProdANP = -210203001;
       },
       "-", {}, {}},
      {"gas wholly from oil", 4.0,
       [](TEscritorTeste& t) {
         Gas(t.Prod().comb);
         t.Prod().comb.pGLP = 100;
       },
       "<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><pGLP>100.00</pGLP><pGNn>0.0000</pGNn>"
       "<pGNi>0.0000</pGNi><UFCons>SP</UFCons></comb>",
       {},
       {}},
      {"gas share with decimals", 4.0,
       [](TEscritorTeste& t) {
         Gas(t.Prod().comb);
         t.Prod().comb.pGLP = 60.5;
         // With 60.5 from oil this makes 100 in total, and the imported share is expected as zero.
         t.Prod().comb.pGNn = 39.5;
         t.Prod().comb.vPart = 2.5;
       },
       "<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><pGLP>60.5000</pGLP><pGNn>39.5000</pGNn>"
       "<pGNi>0.0000</pGNi><vPart>2.50</vPart><UFCons>SP</UFCons></comb>",
       {},
       {}},
      // Seven digits fit the size: only the share's check reports it.
      {"gas share just above 100", 4.0,
       [](TEscritorTeste& t) {
         Gas(t.Prod().comb);
         t.Prod().comb.pGLP = Currency(100.0001);
       },
       "<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><pGLP>100.0001</pGLP><pGNn>0.0000</pGNn>"
       "<pGNi>0.0000</pGNi><UFCons>SP</UFCons></comb>",
       {},
       {Alerta("LA03a", "pGLP", "Percentual do GLP derivado do petróleo no produto GLP", kInvalido)}},
      {"pump meter without pump number", 4.0,
       [](TEscritorTeste& t) {
         TComb& c = t.Prod().comb;
         c.cProdANP = 320102001;
         c.descANP = "GASOLINA COMUM";
         c.UFcons = "EX";
         // The nozzle number is what opens the pump meter group. The pump number is left at zero
         // on purpose, so nBomba must be absent while nozzle, tank and readings are written.
         c.encerrante.nBico = 3;
         c.encerrante.nTanque = 1;
         c.encerrante.vEncIni = 100;
         c.encerrante.vEncFin = 150.5;
       },
       "<comb><cProdANP>320102001</cProdANP><descANP>GASOLINA COMUM</descANP><UFCons>EX</UFCons>"
       "<encerrante><nBico>3</nBico><nTanque>1</nTanque><vEncIni>100.000</vEncIni><vEncFin>150.500</vEncFin>"
       "</encerrante></comb>",
       {},
       {}},
      {"a CODIF of blanks is left out", 4.0,
       [](TEscritorTeste& t) {
         TComb& c = t.Prod().comb;
         c.cProdANP = 320102001;
         c.descANP = "GASOLINA COMUM";
         c.CODIF = "   ";
         c.UFcons = "SP";
       },
       {},
       {"cProdANP", "descANP", "UFCons"},
       {}},
      {"no nozzle, no pump meter; state that is none", 4.0,
       [](TEscritorTeste& t) {
         TComb& c = t.Prod().comb;
         c.cProdANP = 320102001;
         c.descANP = "GASOLINA COMUM";
         c.UFcons = "XX";
         // A tank number alone, to show that the group does not open without a nozzle. The state
         // XX belongs to no state and is still written, with an alert whose tag is spelt UFcons
         // although the element is UFCons.
         c.encerrante.nTanque = 1;
       },
       {},
       {"cProdANP", "descANP", "UFCons"},
       {Alerta("L120", "UFcons", descrUF, kInvalido)}},
      {"everything of layout 4.00", 4.0,
       [](TEscritorTeste& t) {
         TComb& c = t.Prod().comb;
         Gas(c);
         c.pGLP = 50;
         c.pGNn = 30;
         c.pGNi = 20;
         c.vPart = 3;
         c.CODIF = "123";
         c.qTemp = 10;
         c.CIDE.qBCProd = 1000;
         c.CIDE.vAliqProd = 0.1;
         c.CIDE.vCIDE = 100;
         c.encerrante.nBico = 1;
         c.encerrante.nBomba = 2;
         c.encerrante.nTanque = 3;
         c.encerrante.vEncIni = 4;
         c.encerrante.vEncFin = 5;
         c.pBio = 14;
         // An origin needs importer indicator, state and share; 100 is written here with four
         // decimals, unlike the oil share of exactly 100.
         TorigCombCollectionItem* o = c.origComb.New();
         o->indImport = iiImportado;
         o->cUFOrig = 35;
         o->pOrig = 100;
       },
       "<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><pGLP>50.0000</pGLP><pGNn>30.0000</pGNn>"
       "<pGNi>20.0000</pGNi><vPart>3.00</vPart><CODIF>123</CODIF><qTemp>10.0000</qTemp><UFCons>SP</UFCons>"
       "<CIDE><qBCProd>1000.0000</qBCProd><vAliqProd>0.1000</vAliqProd><vCIDE>100.00</vCIDE></CIDE>"
       "<encerrante><nBico>1</nBico><nBomba>2</nBomba><nTanque>3</nTanque><vEncIni>4.000</vEncIni>"
       "<vEncFin>5.000</vEncFin></encerrante><pBio>14.0000</pBio>"
       "<origComb><indImport>1</indImport><cUFOrig>35</cUFOrig><pOrig>100.0000</pOrig></origComb></comb>",
       {},
       {}},
      // Below 4.00 the gas share is the natural-gas mix alone: no description, no gas percentages.
      {"natural-gas mix below 4.00", 3.1,
       [](TEscritorTeste& t) {
         Gas(t.Prod().comb);
         t.Prod().comb.pMixGN = 12.5;
         // The oil share is given in a layout that has no such field, to show that it is ignored
         // and not written next to the natural-gas mix.
         t.Prod().comb.pGLP = 60;
       },
       "<comb><cProdANP>210203001</cProdANP><pMixGN>12.5000</pMixGN><UFCons>SP</UFCons></comb>",
       {},
       {}},
      {"no natural-gas mix from 4.00", 4.0,
       [](TEscritorTeste& t) {
         TComb& c = t.Prod().comb;
         c.cProdANP = 320102001;
         c.descANP = "GASOLINA COMUM";
         c.UFcons = "SP";
         c.pMixGN = 12.5;
       },
       "<comb><cProdANP>320102001</cProdANP><descANP>GASOLINA COMUM</descANP><UFCons>SP</UFCons></comb>",
       {},
       {}},
      {"old layout with fuel ICMS", 1.1,
       [](TEscritorTeste& t) {
         TComb& c = t.Prod().comb;
         Gas(c);
         // A fuel ICMS value makes the old layout write ICMSComb in place of the state of
         // consumption, so UFCons is missing from the children. The nozzle set below is ignored,
         // since this layout has no pump meter.
         c.ICMS.vICMS = 10;
         c.CIDE.vCIDE = 1;
         c.encerrante.nBico = 1;
       },
       {},
       {"cProdANP", "CIDE", "ICMSComb"},
       {}},
      // From 2.00 a fuel ICMS value no longer opens the old groups.
      {"layout 2.00 with fuel ICMS", 2.0,
       [](TEscritorTeste& t) {
         TComb& c = t.Prod().comb;
         Gas(c);
         c.ICMS.vICMS = 10;
         c.CIDE.vCIDE = 1;
       },
       {},
       {"cProdANP", "UFCons", "CIDE"},
       {}},
      {"old layout without fuel ICMS", 1.1,
       [](TEscritorTeste& t) {
         TComb& c = t.Prod().comb;
         Gas(c);
         c.CIDE.vCIDE = 1;
       },
       {},
       {"cProdANP", "UFCons", "CIDE"},
       {}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao);
    c.preparo(t);
    TKitXmlNode* comb = t.W.Gerar_Det_Prod_comb(0);
    // A case states either the complete XML or the list of children, and the empty text selects
    // the second. Such a case relies on its child list for the comparison, so leaving both empty
    // would demand a group without children.
    if (!c.xml.isEmpty())
      EXPECT_EQ(Xml(comb), c.xml) << c.nome;
    else
      EXPECT_EQ(Filhos(comb), c.filhos) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
    // The order is compared with the package only from 4.00. The null check is for the cases that
    // write no fuel group.
    if (comb && c.versao >= 4.0) EXPECT_TRUE(NaOrdemDoPacote(comb, "prod/comb")) << c.nome;
  }
}

// The fuel ICMS groups of the oldest layout: the destination and consumption groups only with their values,
// the consumption one also with a state alone, its state checked.
TEST(WriterProd, FuelIcmsGroupsOfTheOldLayout)
{
  // All of these cases run in layout 1.10. The state of consumption of the fuel itself is set but
  // must not appear, because the ICMS groups take its place.
  struct Caso {
    const char* nome;
    Preparo preparo;
    QString xml;
    QStringList alertas;
  };
  const QString descrUF = "Sigla da UF de consumo";
  const QString comb = "<comb><cProdANP>210203001</cProdANP>";
  // Only the ICMS value varies between the cases. The other amounts stay 0.00, which shows that
  // the group writes its four fields together once it is open.
  const QString icms = "<ICMSComb><vBCICMS>0.00</vBCICMS><vICMS>%1</vICMS><vBCICMSST>0.00</vBCICMSST>"
                       "<vICMSST>0.00</vICMSST></ICMSComb>";
  const Caso casos[] = {
      {"destination values alone", [](TEscritorTeste& t) { t.Prod().comb.ICMSInter.vICMSSTDest = 3; },
       comb + icms.arg("0.00") +
           "<ICMSInter><vBCICMSSTDest>0.00</vBCICMSSTDest><vICMSSTDest>3.00</vICMSSTDest></ICMSInter></comb>",
       {}},
      {"consumption state alone",
       [](TEscritorTeste& t) {
         t.Prod().comb.ICMS.vICMS = 10;
         // A state without amounts is enough for the consumption group, provided that it is not
         // made of blanks, as a later case shows.
         t.Prod().comb.ICMSCons.UFcons = "RJ";
       },
       comb + icms.arg("10.00") +
           "<ICMSCons><vBCICMSSTCons>0.00</vBCICMSSTCons><vICMSSTCons>0.00</vICMSSTCons><UFCons>RJ</UFCons>"
           "</ICMSCons></comb>",
       {}},
      {"consumption state that is none",
       [](TEscritorTeste& t) {
         t.Prod().comb.ICMSCons.vICMSSTCons = 2;
         t.Prod().comb.ICMSCons.UFcons = "XX";
       },
       comb + icms.arg("0.00") +
           "<ICMSCons><vBCICMSSTCons>0.00</vBCICMSSTCons><vICMSSTCons>2.00</vICMSSTCons><UFCons>XX</UFCons>"
           "</ICMSCons></comb>",
       {Alerta("L120", "UFcons", descrUF, kInvalido)}},
      {"every value in its own field",
       [](TEscritorTeste& t) {
         // The numbers 1 to 11 are each used once, so two amounts exchanged between fields or
         // groups would change the expected text. Equal values would hide such a mistake.
         TComb& c = t.Prod().comb;
         c.CIDE.qBCProd = 7;
         c.CIDE.vAliqProd = 8;
         c.CIDE.vCIDE = 9;
         c.ICMS.vBCICMS = 1;
         c.ICMS.vICMS = 2;
         c.ICMS.vBCICMSST = 3;
         c.ICMS.vICMSST = 4;
         c.ICMSInter.vBCICMSSTDest = 5;
         c.ICMSInter.vICMSSTDest = 6;
         c.ICMSCons.vBCICMSSTCons = 10;
         c.ICMSCons.vICMSSTCons = 11;
         c.ICMSCons.UFcons = "MG";
       },
       comb + "<CIDE><qBCProd>7.0000</qBCProd><vAliqProd>8.0000</vAliqProd><vCIDE>9.00</vCIDE></CIDE>"
              "<ICMSComb><vBCICMS>1.00</vBCICMS><vICMS>2.00</vICMS><vBCICMSST>3.00</vBCICMSST>"
              "<vICMSST>4.00</vICMSST></ICMSComb>"
              "<ICMSInter><vBCICMSSTDest>5.00</vBCICMSSTDest><vICMSSTDest>6.00</vICMSSTDest></ICMSInter>"
              "<ICMSCons><vBCICMSSTCons>10.00</vBCICMSSTCons><vICMSSTCons>11.00</vICMSSTCons>"
              "<UFCons>MG</UFCons></ICMSCons></comb>",
       {}},
      {"consumption state of blanks", [](TEscritorTeste& t) {
         t.Prod().comb.ICMS.vICMS = 10;
         t.Prod().comb.ICMSCons.UFcons = "  ";
       },
       comb + icms.arg("10.00") + "</comb>", {}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(1.1);
    t.Prod().comb.cProdANP = 210203001;
    // Set to show that it stays out of the XML once the old ICMS groups are written.
    t.Prod().comb.UFcons = "SP";
    c.preparo(t);
    EXPECT_EQ(Xml(t.W.Gerar_Det_Prod_comb(0)), c.xml) << c.nome;
    EXPECT_EQ(t.Alertas(), c.alertas) << c.nome;
  }
}

// Each value that opens a part of the fuel group opens it alone: the contribution, the old layout's fuel ICMS
// with its destination and consumption groups, and a quantity at room temperature that is not zero.
TEST(WriterProd, EachFuelValueOpensItsPart)
{
  // The fuel is a plain petrol with code, description and state, to which a case adds one value.
  // Only the names of the children are compared, since the question is which value opens which
  // part.
  struct Caso {
    const char* nome;
    double versao;
    std::function<void(TComb&)> preparo;
    QStringList filhos;
  };
  // The children expected when the contribution opens in the present layout.
  const QStringList atual{"cProdANP", "descANP", "UFCons", "CIDE"};
  // In layout 1.10 the fuel ICMS replaces the state of consumption and there is no description, so
  // two children remain.
  const QStringList antigo{"cProdANP", "ICMSComb"};
  // Two rules meet here. The contribution, the fuel ICMS and the nozzle open their part when above
  // zero, so -1 opens nothing. The quantity at room temperature opens when it differs from zero,
  // so -1 is written.
  const Caso casos[] = {
      {"contribution base", 4.0, [](TComb& c) { c.CIDE.qBCProd = 1; }, atual},
      {"contribution rate", 4.0, [](TComb& c) { c.CIDE.vAliqProd = 1; }, atual},
      {"negative quantity at room temperature", 4.0, [](TComb& c) { c.qTemp = -1; },
       {"cProdANP", "descANP", "qTemp", "UFCons"}},
      {"fuel ICMS base", 1.1, [](TComb& c) { c.ICMS.vBCICMS = 1; }, antigo},
      {"fuel ICMS-ST base", 1.1, [](TComb& c) { c.ICMS.vBCICMSST = 1; }, antigo},
      {"fuel ICMS-ST", 1.1, [](TComb& c) { c.ICMS.vICMSST = 1; }, antigo},
      {"destination base", 1.1, [](TComb& c) { c.ICMSInter.vBCICMSSTDest = 1; }, {"cProdANP", "ICMSComb", "ICMSInter"}},
      {"consumption base", 1.1, [](TComb& c) { c.ICMSCons.vBCICMSSTCons = 1; }, {"cProdANP", "ICMSComb", "ICMSCons"}},
      // Negative values open nothing.
      {"negative contribution", 4.0, [](TComb& c) { c.CIDE.qBCProd = c.CIDE.vAliqProd = c.CIDE.vCIDE = -1; },
       {"cProdANP", "descANP", "UFCons"}},
      {"negative fuel ICMS", 1.1, [](TComb& c) { c.ICMS.vICMS = -1; }, {"cProdANP", "UFCons"}},
      {"negative nozzle", 4.0, [](TComb& c) { c.encerrante.nBico = -1; }, {"cProdANP", "descANP", "UFCons"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao);
    TComb& comb = t.Prod().comb;
    comb.cProdANP = 320102001;
    comb.descANP = "GASOLINA COMUM";
    comb.UFcons = "SP";
    // Runs after the basic fields are set, so a case can add its value without repeating them.
    c.preparo(comb);
    EXPECT_EQ(Filhos(t.W.Gerar_Det_Prod_comb(0)), c.filhos) << c.nome;
  }
}

// Calls the origins' own method instead of writing the whole fuel group, with 31 entries against a
// maximum of 30. The count alert has an empty description here, unlike that of the other lists.
TEST(WriterProd, FuelOriginsUpToTheMaximum)
{
  TEscritorTeste t;
  TComb& c = t.Prod().comb;
  Gas(c);
  // Every origin is complete and valid, so the count alert can be the only one.
  for (int k = 0; k < 31; ++k) {
    TorigCombCollectionItem* o = c.origComb.New();
    o->indImport = iiImportado;
    o->cUFOrig = 35;
    o->pOrig = 100;
  }
  const TKitXmlNodeArray r = t.W.Gerar_Det_Prod_comb_origComb(0);
  ASSERT_EQ(r.Count(), 31);
  EXPECT_EQ(Xml(r[0]), "<origComb><indImport>1</indImport><cUFOrig>35</cUFOrig><pOrig>100.0000</pOrig></origComb>");
  EXPECT_EQ(t.Alertas(), QStringList{AlertaOcorrencias("LA18", "origComb", "", 30)});
}

// The specific products' lists at their maximum add no alert, one more adds one; every entry is written.
TEST(WriterProd, SpecificProductListsUpToTheirMaximum)
{
  struct Caso {
    const char* nome;
    double versao;
    // For medicines the maximum depends on the layout: 1 from 4.00 and 500 below it, which is why
    // the same list appears in two rows with different versions.
    int maximo;
    void (*encher)(TEscritorTeste&, int);
    TKitXmlNodeArray (*gerar)(TEscritorTeste&);
    const char *id, *tag;
    QString descricao;
  } casos[] = {
      {"med from 4.00", 4.0, 1,
       [](TEscritorTeste& t, int n) {
         for (int k = 0; k < n; ++k) t.Prod().med.New();
       },
       [](TEscritorTeste& t) { return t.W.Gerar_Det_Prod_med(0); }, "K01", "med", kItem},
      {"med below 4.00", 3.1, 500,
       [](TEscritorTeste& t, int n) {
         for (int k = 0; k < n; ++k) t.Prod().med.New();
       },
       [](TEscritorTeste& t) { return t.W.Gerar_Det_Prod_med(0); }, "K01", "med", kItem},
      {"arma", 4.0, 500,
       [](TEscritorTeste& t, int n) {
         for (int k = 0; k < n; ++k) t.Prod().arma.New();
       },
       [](TEscritorTeste& t) { return t.W.Gerar_Det_Prod_arma(0); }, "L01", "arma", kItem},
      {"origComb", 4.0, 30,
       [](TEscritorTeste& t, int n) {
         for (int k = 0; k < n; ++k) t.Prod().comb.origComb.New();
       },
       [](TEscritorTeste& t) { return t.W.Gerar_Det_Prod_comb_origComb(0); }, "LA18", "origComb", ""},
  };
  for (const Caso& c : casos)
    for (const int n : {c.maximo, c.maximo + 1}) {
      TEscritorTeste t(c.versao);
      c.encher(t, n);
      EXPECT_EQ(c.gerar(t).Count(), n) << c.nome;
      // The entries are left empty and may raise presence alerts of their own, so only the exact
      // count alert is counted: none at the maximum, one above it.
      EXPECT_EQ(t.Alertas().count(AlertaOcorrencias(c.id, c.tag, c.descricao, c.maximo)), n > c.maximo ? 1 : 0)
          << c.nome << ' ' << n;
    }
}

// Values within the sizes of their fields that the package refuses all the same.
TEST(WriterProd, ValuesThePackageRefusesGetAnAlert)
{
  // The preparation fills the product and the second function writes it. The types are
  // std::function because some of the preparations capture the helper lambdas declared below.
  struct Caso {
    const char* nome;
    Preparo preparo;
    std::function<void(TEscritorTeste&)> escrever;
    QStringList alertas;
  };
  // Writes the four groups on every case, not just the one concerned. An unexpected content alert
  // from another group would therefore show, and the order of the calls fixes the order of the
  // alerts.
  const auto prod = [](TEscritorTeste& t) {
    t.W.Gerar_Det_Prod_gCred(0);
    t.W.Gerar_Det_Prod_veicProd(0);
    t.W.Gerar_Det_Prod_med(0);
    t.W.Gerar_Det_Prod_comb(0);
  };
  const auto veiculo = [](TEscritorTeste& t) { UmVeiculo(t.Prod().veicProd); };
  // A fuel that passes every content check: a share of 100 from oil and one origin in state 35
  // with 100. Cases then damage one value of it.
  const auto gas = [](TEscritorTeste& t) {
    Gas(t.Prod().comb);
    t.Prod().comb.pGLP = 100;
    TorigCombCollectionItem* o = t.Prod().comb.origComb.New();
    o->cUFOrig = 35;
    o->pOrig = 100;
  };
  const QString anvisa = "Código de Produto da ANVISA";
  // The values fit their size and break a rule of content. A share of 101 is written with seven
  // digits, which fit, but exceeds 100. The registration ISENTO is accepted although it has six
  // characters, while the six digits 123456 are not.
  const Caso casos[] = {
      {"benefit code of nine characters",
       [](TEscritorTeste& t) {
         TCredPresumidoCollectionItem* c = t.Prod().CredPresumido.New();
         c->cCredPresumido = "SP1234567";
         c->pCredPresumido = 1;
         c->vCredPresumido = 1;
       },
       prod, {Alerta("I05h", "cCredPresumido", "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item",
                     kInvalido)}},
      {"chassis in lower case",
       [&](TEscritorTeste& t) {
         veiculo(t);
         t.Prod().veicProd.chassi = "9bwzzz377vt004251";
       },
       prod, {Alerta("J03", "chassi", "Número do chassi", kInvalido)}},
      {"VIN condition of no code",
       [&](TEscritorTeste& t) {
         veiculo(t);
         t.Prod().veicProd.VIN = "X";
       },
       prod, {Alerta("J21", "VIN", "Condição do VIN", kInvalido)}},
      {"restriction of no code",
       [&](TEscritorTeste& t) {
         veiculo(t);
         t.Prod().veicProd.tpRest = 5;
       },
       prod, {Alerta("J26", "tpRest", "Restrição", kInvalido)}},
      {"ANVISA code of six digits", [](TEscritorTeste& t) { t.Prod().med.New()->cProdANVISA = "123456"; }, prod,
       {Alerta("K01a", "cProdANVISA", anvisa, kInvalido)}},
      {"exempt medicine", [](TEscritorTeste& t) { t.Prod().med.New()->cProdANVISA = "ISENTO"; }, prod, {}},
      {"gas share above 100",
       [&](TEscritorTeste& t) {
         gas(t);
         t.Prod().comb.pGNn = 101;
       },
       prod,
       {Alerta("LA03b", "pGNn", "Percentual de Gás Natural Nacional – GLGNn para o produto GLP", kInvalido)}},
      {"biodiesel share above 100",
       [&](TEscritorTeste& t) {
         gas(t);
         t.Prod().comb.pBio = 101;
       },
       prod, {Alerta("LA17", "pBio", "Percentual do índice de mistura do Biodiesel", kInvalido)}},
      {"origin of no state, share of zero",
       [&](TEscritorTeste& t) {
         gas(t);
         // State 90 does not exist and a share of zero is not allowed for an origin. The two
         // alerts come in the order of the fields.
         t.Prod().comb.origComb[0]->cUFOrig = 90;
         t.Prod().comb.origComb[0]->pOrig = 0;
       },
       prod, {Alerta("LA20", "cUFOrig", "", kInvalido), Alerta("LA21", "pOrig", "", kInvalido)}},
      {"valid fuel and vehicle",
       [&](TEscritorTeste& t) {
         gas(t);
         veiculo(t);
       },
       prod, {}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    c.preparo(t);
    c.escrever(t);
    // Only the alerts of the package's restrictions; size and presence alerts are tested above.
    QStringList alertas;
    // An alert text ends with its message and a full stop, so matching the end selects the content
    // alerts. A presence alert for a field the case leaves empty is dropped here and does not
    // disturb the comparison.
    for (const QString& a : t.Alertas())
      if (a.endsWith(kInvalido + ".")) alertas << a;
    // Prints the unfiltered alerts on failure, because the filtered list cannot tell whether an
    // alert is missing or merely worded differently.
    EXPECT_EQ(alertas, c.alertas) << c.nome << ": " << qPrintable(t.Alertas().join('|'));
  }
}

// Each field of the specific products above its maximum size, then each required field left empty: every
// alert names its field by identifier, tag and description, so a field written under another's name or size
// shows. The content alerts of the same values come with them.
TEST(WriterProd, EveryFieldOfTheSpecificProductsByItsNameAndSize)
{
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido [%1]");
  const Currency grande = Currency(10000000000000.0);
  // Builds a text of a given length, since the limits differ from field to field here; the call
  // shows the length that exceeds each one.
  const auto longo = [](int n) { return QString(n, QLatin1Char('A')); };
  // The alerts of a test follow this order: vehicle, medicine, firearm, fuel. A group that is not
  // filled adds nothing, so the same function serves products with one group or several.
  const auto todas = [](TEscritorTeste& t) {
    t.W.Gerar_Det_Prod_veicProd(0);
    t.W.Gerar_Det_Prod_med(0);
    t.W.Gerar_Det_Prod_arma(0);
    t.W.Gerar_Det_Prod_comb(0);
  };
  {
    TEscritorTeste t;
    TveicProd& v = t.Prod().veicProd;
    // Starts from a valid vehicle and then overwrites its fields. What is not overwritten, such as
    // the kind of operation and the condition, stays valid and adds no alert.
    UmVeiculo(v);
    // Eighteen characters against the seventeen of the valid chassis. Only the size is reported
    // for it, without a content alert.
    v.chassi = "9BWZZZ377VT0042510";
    v.cCor = "12345";
    v.xCor = longo(41);
    v.pot = "12345";
    v.Cilin = "12345";
    v.pesoL = "1234567890";
    v.pesoB = "1234567890";
    v.nSerie = "1234567890";
    v.tpComb = "123";
    v.nMotor = longo(22);
    v.CMT = "1234567890";
    v.dist = "12345";
    v.anoMod = 12345;
    v.anoFab = 12345;
    v.tpPint = "SS";
    v.tpVeic = 123;
    v.espVeic = 12;
    v.VIN = "NN";
    v.cMod = "1234567";
    v.cCorDENATRAN = "123";
    v.lota = 1234;
    v.tpRest = 12;
    TMedCollectionItem* m = t.Prod().med.New();
    m->cProdANVISA = "12345678901234";
    m->xMotivoIsencao = longo(256);
    m->vPMC = grande;
    TArmaCollectionItem* a = t.Prod().arma.New();
    a->nSerie = longo(16);
    a->nCano = longo(16);
    a->descr = longo(257);
    TComb& c = t.Prod().comb;
    Gas(c);
    c.descANP = longo(96);
    // 1000 needs eight digits with four decimals, one above the seven allowed, and is also above
    // 100. Each share therefore gives a size alert and then a content alert.
    c.pGLP = 1000;
    c.pGNn = 1000;
    c.pGNi = 1000;
    c.vPart = grande;
    // For this field the content alert comes before the size alert, the reverse of the other
    // fields of the fuel group.
    c.CODIF = longo(22);
    c.qTemp = grande;
    // Gives two alerts whose tags differ by one letter: UFCons for the size, raised with the
    // element, and UFcons for the content of the state.
    c.UFcons = "SPX";
    c.CIDE.qBCProd = grande;
    c.CIDE.vAliqProd = grande;
    c.CIDE.vCIDE = grande;
    c.encerrante.nBico = 1234;
    c.encerrante.nBomba = 1234;
    c.encerrante.nTanque = 1234;
    c.encerrante.vEncIni = grande;
    c.encerrante.vEncFin = grande;
    c.pBio = 1000;
    TorigCombCollectionItem* o = c.origComb.New();
    // Three digits, too long for a state code and no state either, so both alerts are expected.
    o->cUFOrig = 123;
    o->pOrig = 1000;
    todas(t);
    // Within the vehicle, the content alerts for the VIN condition and the restriction come after
    // the size alerts of all its fields. In the medicine and in the gas shares, a content alert
    // directly follows the size alert of the same field.
    EXPECT_EQ(t.Alertas(),
              (QStringList{
                  Alerta("J03", "chassi", "Número do chassi", maior.arg("9BWZZZ377VT0042510")),
                  Alerta("J04", "cCor", "Cor do Veículo", maior.arg("12345")),
                  Alerta("J05", "xCor", "Descrição da Cor", maior.arg(longo(41))),
                  Alerta("J06", "pot", "Potência Motor", maior.arg("12345")),
                  Alerta("J07", "cilin", "Cilindradas", maior.arg("12345")),
                  Alerta("J08", "pesoL", "Peso Líquido (em kg)", maior.arg("1234567890")),
                  Alerta("J09", "pesoB", "Peso Bruto (em kg)", maior.arg("1234567890")),
                  Alerta("J10", "nSerie", "Número de série", maior.arg("1234567890")),
                  Alerta("J11", "tpComb", "Tipo de combustível", maior.arg("123")),
                  Alerta("J12", "nMotor", "Número de Motor", maior.arg(longo(22))),
                  Alerta("J13", "CMT", "Capacidade Máxima de Tração", maior.arg("1234567890")),
                  Alerta("J14", "dist", "Distância entre os eixos", maior.arg("12345")),
                  Alerta("J16", "anoMod", "Ano do Modelo de Fabricação", maior.arg("12345")),
                  Alerta("J17", "anoFab", "Ano de Fabricação", maior.arg("12345")),
                  Alerta("J18", "tpPint", "Tipo de Pintura", maior.arg("SS")),
                  Alerta("J19", "tpVeic", "Tipo de Veículo", maior.arg("123")),
                  Alerta("J20", "espVeic", "Espécie de veículo", maior.arg("12")),
                  Alerta("J21", "VIN", "Condição do VIN", maior.arg("NN")),
                  Alerta("J23", "cMod", "Modelo do Veículo", maior.arg("1234567")),
                  Alerta("J24", "cCorDENATRAN", "Código da Cor DENATRAN", maior.arg("123")),
                  Alerta("J25", "lota", "Indicador de lotação", maior.arg("1234")),
                  Alerta("J26", "tpRest", "Restrição", maior.arg("12")),
                  Alerta("J21", "VIN", "Condição do VIN", kInvalido),
                  Alerta("J26", "tpRest", "Restrição", kInvalido),
                  Alerta("K01a", "cProdANVISA", "Código de Produto da ANVISA", maior.arg("12345678901234")),
                  Alerta("K01a", "cProdANVISA", "Código de Produto da ANVISA", kInvalido),
                  Alerta("K01b", "xMotivoIsencao", "Código de Produto da ANVISA", maior.arg(longo(256))),
                  Alerta("K06", "vPMC", "Preço Máximo ao Consumidor", maior.arg("10000000000000")),
                  Alerta("L03", "nSerie", "Número de série", maior.arg(longo(16))),
                  Alerta("L04", "nCano", "Numero de série do cano", maior.arg(longo(16))),
                  Alerta("L05", "descr", "Descrição completa", maior.arg(longo(257))),
                  Alerta("LA03", "descANP", "Descrição do produto conforme ANP", maior.arg(longo(96))),
                  Alerta("LA03a", "pGLP", "Percentual do GLP derivado do petróleo no produto GLP", maior.arg("1000")),
                  Alerta("LA03a", "pGLP", "Percentual do GLP derivado do petróleo no produto GLP", kInvalido),
                  Alerta("LA03b", "pGNn", "Percentual de Gás Natural Nacional – GLGNn para o produto GLP", maior.arg("1000")),
                  Alerta("LA03b", "pGNn", "Percentual de Gás Natural Nacional – GLGNn para o produto GLP", kInvalido),
                  Alerta("LA03c", "pGNi", "Percentual de Gás Natural Importado – GLGNi para o produto GLP", maior.arg("1000")),
                  Alerta("LA03c", "pGNi", "Percentual de Gás Natural Importado – GLGNi para o produto GLP", kInvalido),
                  Alerta("LA03d", "vPart", "Valor de partida", maior.arg("10000000000000")),
                  Alerta("L103", "CODIF", "Código de autorização / registro do CODIF", kInvalido),
                  Alerta("L103", "CODIF", "Código de autorização / registro do CODIF", maior.arg(longo(22))),
                  Alerta("L104", "qTemp", "Quantidade de combustível faturada à temperatura ambiente.", maior.arg("10000000000000")),
                  Alerta("L120", "UFCons", "Sigla da UF de consumo", maior.arg("SPX")),
                  Alerta("L120", "UFcons", "Sigla da UF de consumo", kInvalido),
                  Alerta("L106", "qBCProd", "BC da CIDE", maior.arg("10000000000000")),
                  Alerta("L107", "vAliqProd", "Valor da alíquota (em reais)", maior.arg("10000000000000")),
                  Alerta("L108", "vCIDE", "Valor da CIDE", maior.arg("10000000000000")),
                  Alerta("LA12", "nBico", "Número de identificação do bico", maior.arg("1234")),
                  Alerta("LA13", "nBomba", "Número de identificação da bomba", maior.arg("1234")),
                  Alerta("LA14", "nTanque", "Número de identificação do tanque", maior.arg("1234")),
                  Alerta("LA15", "vEncIni", "Valor do Encerrante no início do abastecimento", maior.arg("10000000000000")),
                  Alerta("LA16", "vEncFin", "Valor do Encerrante no final do abastecimento", maior.arg("10000000000000")),
                  Alerta("LA17", "pBio", "Percentual do índice de mistura do Biodiesel", maior.arg("1000")),
                  Alerta("LA17", "pBio", "Percentual do índice de mistura do Biodiesel", kInvalido),
                  Alerta("LA20", "cUFOrig", "", maior.arg("123")),
                  Alerta("LA20", "cUFOrig", "", kInvalido),
                  Alerta("LA21", "pOrig", "", maior.arg("1000")),
                  Alerta("LA21", "pOrig", "", kInvalido),
              }));
  }
  {
    // The medicine's batch and the natural-gas mix below layout 4.00; the fuel ICMS groups of the oldest.
    TEscritorTeste t(3.1);
    TMedCollectionItem* m = t.Prod().med.New();
    m->nLote = longo(21);
    m->qLote = Currency(123456789);
    m->dFab = Dia(2024, 1, 1);
    m->dVal = Dia(2026, 1, 1);
    // Gives a valid fuel so that the mix can be written. Its description belongs to a later layout
    // and plays no part here.
    Gas(t.Prod().comb);
    // Only a size alert is expected for the mix, although the value is above 100: unlike the gas
    // shares of 4.00 it has no content alert.
    t.Prod().comb.pMixGN = 1000;
    todas(t);
    EXPECT_EQ(t.Alertas(),
              (QStringList{
                  Alerta("K02", "nLote", "Número do Lote do medicamento", maior.arg(longo(21))),
                  Alerta("K03", "qLote", "Quantidade de produto no Lote do medicamento", maior.arg("123456789")),
                  Alerta("L102a", "pMixGN", "Percentual de Gás Natural", maior.arg("1000")),
              }));
    TEscritorTeste velho(1.1);
    TComb& c = velho.Prod().comb;
    Gas(c);
    // Ten digits, one more than the codes used elsewhere, and still below 2147483647, so the
    // number fits a 32-bit integer.
    c.cProdANP = 1234567890;
    c.ICMS.vBCICMS = grande;
    c.ICMS.vICMS = grande;
    c.ICMS.vBCICMSST = grande;
    c.ICMS.vICMSST = grande;
    c.ICMSInter.vBCICMSSTDest = grande;
    c.ICMSInter.vICMSSTDest = grande;
    c.ICMSCons.vBCICMSSTCons = grande;
    c.ICMSCons.vICMSSTCons = grande;
    // It is this state, not that of the fuel itself, which is written and reported in layout 1.10
    // when the ICMS groups are open.
    c.ICMSCons.UFcons = "SPX";
    todas(velho);
    EXPECT_EQ(velho.Alertas(),
              (QStringList{
                  Alerta("L102", "cProdANP", "Código do produto ANP", maior.arg("1234567890")),
                  Alerta("L110", "vBCICMS", "BC do ICMS", maior.arg("10000000000000")),
                  Alerta("L111", "vICMS", "Valor do ICMS", maior.arg("10000000000000")),
                  Alerta("L112", "vBCICMSST", "BC do ICMS ST retido", maior.arg("10000000000000")),
                  Alerta("L113", "vICMSST", "Valor do ICMS Substituição Tributaria", maior.arg("10000000000000")),
                  Alerta("L115", "vBCICMSSTDest", "BC do ICMS ST da UF de destino", maior.arg("10000000000000")),
                  Alerta("L116", "vICMSSTDest", "Valor do ICMS Substituição Tributaria da UF de Destino", maior.arg("10000000000000")),
                  Alerta("L118", "vBCICMSSTCons", "Valor do ICMS ST da UF de consumo", maior.arg("10000000000000")),
                  Alerta("L119", "vICMSSTCons", "Valor do ICMS Substituição Tributaria da UF de Consumo", maior.arg("10000000000000")),
                  Alerta("L120", "UFCons", "Sigla da UF de consumo", maior.arg("SPX")),
                  Alerta("L120", "UFcons", "Sigla da UF de consumo", kInvalido),
              }));
  }
  {
    // An empty medicine, an empty firearm and a fuel with only its code. The vehicle has no
    // chassis, so its group is left out and none of its fields is reported as missing.
    TEscritorTeste t;
    t.Prod().med.New();
    t.Prod().arma.New();
    t.Prod().comb.cProdANP = 320102001;
    todas(t);
    // A missing registration code and a missing state give two alerts each, for presence and for
    // content. The consumer price of zero is not reported.
    EXPECT_EQ(t.Alertas(),
              (QStringList{
                  Alerta("K01a", "cProdANVISA", "Código de Produto da ANVISA", kNenhum),
                  Alerta("K01a", "cProdANVISA", "Código de Produto da ANVISA", kInvalido),
                  Alerta("L03", "nSerie", "Número de série", kNenhum),
                  Alerta("L04", "nCano", "Numero de série do cano", kNenhum),
                  Alerta("L05", "descr", "Descrição completa", kNenhum),
                  Alerta("LA03", "descANP", "Descrição do produto conforme ANP", kNenhum),
                  Alerta("L120", "UFCons", "Sigla da UF de consumo", kNenhum),
                  Alerta("L120", "UFcons", "Sigla da UF de consumo", kInvalido),
              }));
    // The same empty medicine below 4.00 reports batch and dates instead of the registration code.
    // The quantity of zero is accepted, and the fuel without a code writes no group.
    TEscritorTeste velho(3.1);
    velho.Prod().med.New();
    todas(velho);
    EXPECT_EQ(velho.Alertas(),
              (QStringList{
                  Alerta("K02", "nLote", "Número do Lote do medicamento", kNenhum),
                  Alerta("K04", "dFab", "Data de fabricação", kNenhum),
                  Alerta("K05", "dVal", "Data de validade", kNenhum),
              }));
  }
  {
    // The coded fields left without a code, each under its own identifier; a CODIF of blanks is left out.
    TEscritorTeste t;
    UmVeiculo(t.Prod().veicProd);
    // The value 200 lies outside the listed codes, so the field is empty when written. The same is
    // done for the vehicle's condition, the kind of firearm and the import indicator.
    t.Prod().veicProd.tpOP = TpcnTipoOperacao(200);
    t.Prod().veicProd.condVeic = TpcnCondicaoVeiculo(200);
    TArmaCollectionItem* a = t.Prod().arma.New();
    a->tpArma = TpcnTipoArma(200);
    // Any text will do: these fields are filled so that the firearm's kind is its only missing
    // value.
    a->nSerie = a->nCano = a->descr = "X";
    TComb& c = t.Prod().comb;
    Gas(c);
    c.CODIF = "   ";
    TorigCombCollectionItem* o = c.origComb.New();
    o->indImport = TindImport(200);
    o->cUFOrig = 35;
    o->pOrig = 100;
    // This call also raises the fuel's alerts. It comes before the vehicle and the firearm, so the
    // import indicator is first in the list below, and a second call would report it twice.
    EXPECT_FALSE(Filhos(t.W.Gerar_Det_Prod_comb(0)).contains("CODIF"));
    t.W.Gerar_Det_Prod_veicProd(0);
    t.W.Gerar_Det_Prod_arma(0);
    // Keeps the alerts that contain the presence message, so the comparison is about the missing
    // codes alone.
    EXPECT_EQ(t.Alertas().filter(kNenhum),
              (QStringList{Alerta("LA19", "indImport", "", kNenhum), Alerta("J02", "tpOp", "Tipo da operação", kNenhum),
                           Alerta("J22", "condVeic", "Condições do Veículo", kNenhum),
                           Alerta("L02", "tpArma", "Indicador do tipo de arma de fogo", kNenhum)}))
        << qPrintable(t.Alertas().join('\n'));
  }
}

// The package's product group holds one kind of specific product at most.
TEST(WriterProd, OneKindOfSpecificProductPerItem)
{
  // The alert belongs to the product as a whole and not to one of the groups, and its message
  // lists the five kinds that exclude one another.
  const QString alerta = Alerta("J01", "prod", "Produto específico",
                                "Informar apenas um dos grupos veicProd, med, arma, comb ou nRECOPI");
  struct Caso {
    const char* nome;
    Preparo preparo;
    bool alerta;
  };
  const auto med = [](TEscritorTeste& t) { t.Prod().med.New()->cProdANVISA = "ISENTO"; };
  // Single kinds must raise nothing, pairs must raise the alert. The last case shows that the
  // RECOPI number counts as a kind even though it is a plain field and not a group.
  const Caso casos[] = {
      {"medicine only", med, false},
      {"fuel only", [](TEscritorTeste& t) { Gas(t.Prod().comb); }, false},
      {"medicine and fuel",
       [&](TEscritorTeste& t) {
         med(t);
         Gas(t.Prod().comb);
       },
       true},
      {"vehicle and firearm",
       [](TEscritorTeste& t) {
         UmVeiculo(t.Prod().veicProd);
         t.Prod().arma.New()->nSerie = "S1";
       },
       true},
      {"fuel and RECOPI",
       [](TEscritorTeste& t) {
         Gas(t.Prod().comb);
         t.Prod().nRECOPI = "20130101000000000017";
       },
       true},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    c.preparo(t);
    // The rule spans several groups, so it needs the method that writes the whole product; the
    // methods for single groups used elsewhere see only their own part.
    t.W.Gerar_Det_Prod(0);
    // The rest of the product is empty and may raise alerts of its own, so the test looks for this
    // one alert and ignores the others.
    EXPECT_EQ(t.Alertas().contains(alerta), c.alerta) << c.nome << ": " << qPrintable(t.Alertas().join('|'));
  }
}

// The specific products' groups are made in the document itself too: under a default prefix they keep bare
// names, their sub-groups included, in every layout that writes them.
TEST(WriterProd, TheSpecificProductsGroupsKeepBareNamesUnderAPrefix)
{
  {
    TEscritorTeste t;
    t.W.PrefixoPadrao = QStringLiteral("p");
    UmVeiculo(t.Prod().veicProd);
    t.Prod().med.New()->cProdANVISA = "ISENTO";
    t.Prod().arma.New()->nSerie = "S1";
    TComb& c = t.Prod().comb;
    Gas(c);
    // The contribution and the nozzle get values above zero for the sole purpose of opening their
    // sub-groups, whose names are checked below.
    c.CIDE.vCIDE = 1;
    c.encerrante.nBico = 1;
    TorigCombCollectionItem* o = c.origComb.New();
    o->cUFOrig = 35;
    o->pOrig = 100;
    EXPECT_EQ(t.W.Gerar_Det_Prod_veicProd(0)->Name(), "veicProd");
    EXPECT_EQ(t.W.Gerar_Det_Prod_med(0)[0]->Name(), "med");
    EXPECT_EQ(t.W.Gerar_Det_Prod_arma(0)[0]->Name(), "arma");
    TKitXmlNode* comb = t.W.Gerar_Det_Prod_comb(0);
    // Stops the test if no fuel group was written, because the pointer is dereferenced right
    // after.
    ASSERT_NE(comb, nullptr);
    EXPECT_EQ(comb->Name(), "comb");
    const QStringList filhos = Filhos(comb);
    for (const char* grupo : {"CIDE", "encerrante", "origComb"})
      EXPECT_TRUE(filhos.contains(grupo)) << grupo << ": " << qPrintable(filhos.join(' '));
  }
  // The three ICMS groups exist only in the oldest layout, so a second writer is needed to check
  // their names. One value above zero in each opens them.
  TEscritorTeste velho(1.1);
  velho.W.PrefixoPadrao = QStringLiteral("p");
  TComb& c = velho.Prod().comb;
  Gas(c);
  c.ICMS.vICMS = 10;
  c.ICMSInter.vICMSSTDest = 1;
  c.ICMSCons.vICMSSTCons = 1;
  const QStringList filhos = Filhos(velho.W.Gerar_Det_Prod_comb(0));
  for (const char* grupo : {"ICMSComb", "ICMSInter", "ICMSCons"})
    EXPECT_TRUE(filhos.contains(grupo)) << grupo << ": " << qPrintable(filhos.join(' '));
}

} // namespace test_writer_prod
