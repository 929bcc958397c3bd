/*
 * Checks the XML written for the items of an invoice: the item and product elements, then the
 * item's taxes, with ICMS, PIS and COFINS in detail. A test builds a TEscritorTeste for a layout
 * version and model, fills the document through t.NFe or, for item 0, t.Prod() and t.Imposto(),
 * calls a Gerar_ method of t.W with the item's index and compares child names, texts and alerts.
 * Local tables hold many of the cases, with function pointers that alter a common setup. Alerts
 * pile up over the calls on one fixture, so a test that reuses it clears or filters them.
 */
#include "EscritorTeste.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <QRegularExpression>

#include <array>
#include <vector>

namespace test_writer_itens {

using namespace kit;
using namespace kit::nfe;

namespace {

// Gives midnight at the start of the day, since the encoded date is a whole number of days. A test
// can therefore add a fraction to reach a later hour of the same day, as the bar code test does
// with 0.99.
TDateTime Dia(int y, int m, int d)
{
  return TDateTime(double(bv::EncodeDate(y, m, d)));
}

// Steps from a tax element to the group inside it, for example from "ICMS" to "ICMS00". A null
// element and an element without children both give nullptr, so one check covers "no group"; a
// test that must tell the two apart has to look at the element itself before calling this.
TKitXmlNode* Interno(TKitXmlNode* icms)
{
  const TKitXmlNodeArray filhos = icms ? icms->Childrens() : TKitXmlNodeArray();
  return filhos.IsEmpty() ? nullptr : filhos[0];
}

// Matches by substring, so a fragment such as "ID:N12/CST" is enough and the description need not
// be repeated. The price is that one tag can be the beginning of another: a caller that must
// separate "motDesICMS" from "motDesICMSST" adds the opening parenthesis that follows the tag in
// an alert.
bool TemAlerta(const QStringList& alertas, const QString& trecho)
{
  for (const QString& a : alertas)
    if (a.contains(trecho)) return true;
  return false;
}

} // namespace

// ---- item and product ----------------------------------------------------------------------------------------

TEST(WriterDet, TheItemElementAndItsOrder)
{
  // Gives a value to each part of the item that is written on demand, so that the seven children
  // come out together and their order can be compared twice: with the literal list and with the
  // order that NaOrdemDoPacote checks.
  TEscritorTeste t(4.0, 65);
  // The number differs from the item's position, 0, and from its ordinal, 1. The attribute
  // expected below is "7", which shows that it comes from Prod.nItem and not from counting.
  t.Prod().nItem = 7;
  t.NFe.Det[0]->pDevol = Currency(50);
  t.NFe.Det[0]->infAdProd = QStringLiteral("LOTE 12");
  // The text has 23 characters. The notes test further down accepts a name of 20, so this one is
  // too long: the alert is expected, yet the attribute is still written in full, as the comparison
  // of "obsItem" shows.
  t.NFe.Det[0]->obsFisco.xCampo = QStringLiteral("UM CAMPO COM VINTE E UM");
  t.NFe.Det[0]->obsFisco.xTexto = QStringLiteral("texto");
  t.NFe.Det[0]->vItem = Currency(10);
  t.NFe.Det[0]->DFeReferenciado.chaveAcesso =
      GerarChaveAcesso(35, bv::EncodeDate(2024, 3, 5), "11222333000181", 1, 123, 1, 12345678, 55);
  t.NFe.Det[0]->DFeReferenciado.nItem = 2;
  const TKitXmlNodeArray det = t.W.Gerar_Det();
  ASSERT_EQ(det.Count(), 1);
  EXPECT_EQ(det[0]->AttributeValue(QStringLiteral("nItem")), QStringLiteral("7"));
  EXPECT_EQ(Filhos(det[0]),
            QStringList({"prod", "imposto", "impostoDevol", "infAdProd", "obsItem", "vItem", "DFeReferenciado"}));
  EXPECT_TRUE(NaOrdemDoPacote(det[0], QStringLiteral("det")));
  // Only the percentage was set. The returned IPI is still written, as 0.00, because the amount
  // belongs to the group and is not left out at zero.
  EXPECT_EQ(Xml(det[0]->Find(QStringLiteral("impostoDevol"))),
            QStringLiteral("<impostoDevol><pDevol>50.00</pDevol><IPI><vIPIDevol>0.00</vIPIDevol></IPI></impostoDevol>"));
  EXPECT_EQ(Xml(det[0]->Find(QStringLiteral("obsItem"))),
            QStringLiteral("<obsItem><obsFisco xCampo=\"UM CAMPO COM VINTE E UM\"><xTexto>texto</xTexto></obsFisco></obsItem>"));
  EXPECT_TRUE(t.Alertas().contains(Alerta("VA06", "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido")));

  // A second item writes its own text, total, reference and sum indicator, not the first one's.
  TDetCollectionItem& segundo = *t.NFe.Det.New();
  // From here the document holds two items, and the second Gerar_Det call below writes both again.
  // The values of the second item differ from those of the first, so a writer that read item 0 in
  // place of the current one would be caught.
  segundo.Prod.nItem = 8;
  segundo.Prod.IndTot = itNaoSomaTotalNFe;
  segundo.infAdProd = QStringLiteral("LOTE 34");
  segundo.vItem = Currency(20);
  // Another date, document number and code give a key different from the first item's. Without
  // that difference the check below, which wants one key present and the other absent, could not
  // be met.
  const QString outraChave = GerarChaveAcesso(35, bv::EncodeDate(2024, 4, 6), "11222333000181", 1, 456, 1, 87654321, 55);
  segundo.DFeReferenciado.chaveAcesso = outraChave;
  segundo.DFeReferenciado.nItem = 3;
  const TKitXmlNodeArray dois = t.W.Gerar_Det();
  ASSERT_EQ(dois.Count(), 2);
  // The first item never set IndTot, so "1" is what a fresh product carries; the second was set to
  // itNaoSomaTotalNFe and must give "0". Both are read from the same call, so the indicator cannot
  // be carried over from one item to the next.
  EXPECT_EQ(dois[0]->Find(QStringLiteral("prod"))->Find(QStringLiteral("indTot"))->Content(), QStringLiteral("1"));
  EXPECT_EQ(dois[1]->Find(QStringLiteral("prod"))->Find(QStringLiteral("indTot"))->Content(), QStringLiteral("0"));
  EXPECT_EQ(dois[1]->Find(QStringLiteral("infAdProd"))->Content(), QStringLiteral("LOTE 34"));
  EXPECT_EQ(dois[1]->Find(QStringLiteral("vItem"))->Content(), QStringLiteral("20.00"));
  // The whole reference element is taken as text, so that one look can prove both halves: the
  // second item's key is in it, and the first item's key is nowhere in it.
  const QString referencia = Xml(dois[1]->Find(QStringLiteral("DFeReferenciado")));
  EXPECT_TRUE(referencia.contains(outraChave) && !referencia.contains(t.NFe.Det[0]->DFeReferenciado.chaveAcesso))
      << qPrintable(referencia);
}

// Under a default prefix the item, its product and the product's groups made in the document keep their bare
// names; the presumed credit, made by the element factory, and the fields take the prefix.
TEST(WriterDet, TheItemsGroupsOfTheDocumentTakeNoPrefix)
{
  // Adds an entry or a value to each of the product's groups so that they appear together in one
  // document. With the prefix "p", a child name then tells who made it: names with a colon took
  // the prefix, names without one did not.
  TEscritorTeste t(4.0, 55);
  t.W.PrefixoPadrao = QStringLiteral("p");
  TProd& p = t.Prod();
  p.CredPresumido.New()->cCredPresumido = QStringLiteral("SP123456");
  p.DI.New()->adi.New();
  p.detExport.New()->nRE = QStringLiteral("000000000000");
  p.rastro.New();
  UmVeiculo(p.veicProd);
  p.med.New();
  p.arma.New();
  // The fuel group gets a product code and then something in each of its own subgroups that are
  // looked at below: a CIDE value, a pump number and an origin entry. They are checked apart,
  // because they sit one level deeper than the product's children.
  p.comb.cProdANP = 210203001;
  p.comb.CIDE.vCIDE = Currency(1);
  p.comb.encerrante.nBico = 1;
  p.comb.origComb.New();
  const TKitXmlNodeArray det = t.W.Gerar_Det();
  ASSERT_EQ(det.Count(), 1);
  EXPECT_EQ(det[0]->Name(), "det");
  TKitXmlNode* prod = det[0]->Find(QStringLiteral("prod"));
  ASSERT_NE(prod, nullptr);
  // The pattern used on this list keeps the names without a colon, that is, the unprefixed ones.
  // Filtering keeps the order, so the comparison fixes the relative order of the seven groups as
  // well as their names; an eighth bare name would also fail it.
  const QStringList filhos = Filhos(prod);
  EXPECT_EQ(filhos.filter(QRegularExpression(QStringLiteral("^[^:]+$"))),
            QStringList({"DI", "detExport", "rastro", "veicProd", "med", "arma", "comb"}));
  EXPECT_TRUE(filhos.contains(QStringLiteral("p:gCred")) && filhos.contains(QStringLiteral("p:cProd")))
      << qPrintable(filhos.join(','));
  EXPECT_TRUE(Filhos(prod->Find(QStringLiteral("DI"))).contains(QStringLiteral("adi")));
  EXPECT_EQ(Filhos(prod->Find(QStringLiteral("comb"))).filter(QRegularExpression(QStringLiteral("^[^:]+$"))),
            QStringList({"CIDE", "encerrante", "origComb"}));
}

// The returned-goods group only with a percentage; the used-goods flag only when set, and only from 4.00.
TEST(WriterDet, ReturnedAndUsedGoodsOnlyWhenSet)
{
  // The rows separate the two conditions. A flag without a percentage gives the flag alone, a
  // percentage with the flag at tieNao gives the group alone, and -5 gives no group, so the
  // percentage must be above zero and not merely different from it. The last row sets the flag at
  // 3.10, where it is not written.
  struct Caso {
    double versao;
    int pDevol;
    TIndicadorEx usado;
    bool devol;
    const char* indicador; // nullptr: no element
  } casos[] = {{4.0, 0, tieSim, false, "1"},
               {4.0, 50, tieNao, true, nullptr},
               {4.0, 0, tieNenhum, false, nullptr},
               {4.0, -5, tieNenhum, false, nullptr},
               {3.1, 0, tieSim, false, nullptr}};
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao, 55);
    t.NFe.Det[0]->pDevol = Currency(c.pDevol);
    t.Prod().indBemMovelUsado = c.usado;
    const TKitXmlNodeArray det = t.W.Gerar_Det();
    ASSERT_EQ(det.Count(), 1);
    // The trace names the row in each failure of this round, since the expectations below carry no
    // message of their own.
    SCOPED_TRACE(testing::Message() << c.versao << ' ' << c.pDevol << ' ' << int(c.usado));
    EXPECT_EQ(Filhos(det[0]).contains(QStringLiteral("impostoDevol")), c.devol);
    TKitXmlNode* prod = det[0]->Find(QStringLiteral("prod"));
    TKitXmlNode* usado = prod->Find(QStringLiteral("indBemMovelUsado"));
    // Rows that expect no flag end here. Without the early exit the assertion below would stop the
    // whole test at the first such row, because a failed ASSERT returns from the test body.
    if (!c.indicador) {
      EXPECT_EQ(usado, nullptr);
      continue;
    }
    ASSERT_NE(usado, nullptr);
    EXPECT_EQ(usado->Content(), QString::fromLatin1(c.indicador));
    // The position is tested relative to "indTot": the flag must be its immediate successor. An
    // index of -1 for a missing "indTot" cannot pass unnoticed in practice, because the flag
    // itself was found just above and would then have to be the first child.
    const QStringList f = Filhos(prod);
    EXPECT_EQ(f.indexOf(QStringLiteral("indBemMovelUsado")), f.indexOf(QStringLiteral("indTot")) + 1);
  }
}

TEST(WriterDet, MoreItemsThanTheLayoutAllows)
{
  // The two counts lie on either side of the limit of 990: the first must pass without the alert
  // on occurrences, the second must raise it exactly once.
  for (int itens : {990, 991}) {
    TEscritorTeste t(4.0, 65);
    // The loop starts at 1 because the fixture's document already holds its first item. For 991 it
    // adds 990 items, numbered 2 to 991.
    for (int i = 1; i < itens; ++i) t.NFe.Det.New()->Prod.nItem = i + 1;
    // A text of 501 characters on the last item raises an alert of its own. It serves as a marker:
    // the alert on the count must come after it.
    t.NFe.Det[itens - 1]->infAdProd = QString(501, u'A');
    // Exceeding the limit only raises an alert. The 991st item is still written, so the count of
    // elements equals the count of items in both rounds.
    EXPECT_EQ(t.W.Gerar_Det().Count(), itens);
    const QString contagem = AlertaOcorrencias("H02", "nItem", "Numero do item", 990);
    EXPECT_EQ(t.Alertas().count(contagem), itens > 990 ? 1 : 0);
    // The last item alerts on its text; the count comes after it, last of all.
    EXPECT_EQ(t.Alertas().filter(QStringLiteral("ID:V01/infAdProd(")).size(), 1);
    if (itens > 990) EXPECT_EQ(t.Alertas().last(), contagem);
  }
}

TEST(WriterDet, EmptyBarCodesBecomeSemGtinFromDecember2018)
{
  // Both bar codes are left empty in each row, so the date and the layout alone decide. At layout
  // 4.00 the second of December 2018 gives "SEM GTIN" and the first leaves the code empty; at 3.10
  // even a date in 2025 changes nothing.
  struct Caso {
    double versao;
    TDateTime emissao;
    QString esperado;
  } casos[] = {{4.0, Dia(2018, 12, 2), QStringLiteral("SEM GTIN")},
               {4.0, Dia(2018, 12, 1), QString()},
               // Only the date counts: late on the first of December the code stays empty.
               {4.0, TDateTime(double(bv::EncodeDate(2018, 12, 1)) + 0.99), QString()},
               {3.1, Dia(2025, 1, 1), QString()}};
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao, 65);
    t.NFe.Ide.dEmi = c.emissao;
    TKitXmlNode* prod = t.W.Gerar_Det_Prod(0);
    EXPECT_EQ(prod->Find(QStringLiteral("cEAN"))->Content(), c.esperado);
    EXPECT_EQ(prod->Find(QStringLiteral("cEANTrib"))->Content(), c.esperado);
    // The replacement is not confined to the XML: the product itself must hold the same text after
    // the call. Code that reads the document later sees what was written, and a second call finds
    // a code that is no longer empty.
    EXPECT_EQ(t.Prod().cEAN, c.esperado);
    EXPECT_EQ(t.Prod().cEANTrib, c.esperado);
    EXPECT_TRUE(t.Alertas().filter(QStringLiteral("cEAN")).isEmpty()) << qPrintable(t.Alertas().join('\n'));
  }
}

TEST(WriterDet, BarCodeChecks)
{
  // The valid code can be followed by hand. The first twelve digits of 7891000315507, weighted 1,
  // 3, 1, 3 and so on, add up to 73, and 80 - 73 gives the check digit 7. With an 8 in its place
  // the code is refused. The version has a default, so only rows about another layout name one.
  struct Caso {
    QString codigo, alerta;
    double versao = 4.0;
  } casos[] = {{QStringLiteral("7891000315507"), {}},
               {QStringLiteral("789.1000.31550-7"), {}},
               {QStringLiteral("789100031550X"), QStringLiteral("Código GTIN inválido, o código GTIN deve conter somente números.")},
               {QStringLiteral("78910"), QStringLiteral("Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.")},
               {QStringLiteral("7891000315508"), QStringLiteral("Código GTIN inválido.")},
               // Nothing left once the separators go: the code is not empty, so it is checked.
               {QStringLiteral(" ./- "), QStringLiteral("GTIN não pode ser vazio.")},
               // A code of blanks is an empty code: it becomes "SEM GTIN" and is not checked.
               {QStringLiteral("   "), {}},
               // Only "SEM GTIN" as written escapes the check.
               {QStringLiteral("sem gtin"), QStringLiteral("Código GTIN inválido, o código GTIN deve conter somente números.")},
               // Every layout checks the codes.
               {QStringLiteral("7891000315508"), QStringLiteral("Código GTIN inválido."), 3.1},
               {QStringLiteral("7891000315507"), {}, 2.0}};
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao, 65);
    t.NFe.Ide.dEmi = Dia(2025, 1, 1);
    t.Prod().cEAN = c.codigo;
    // The other code is set to "SEM GTIN", which raises no alert. Whatever mentions GTIN
    // afterwards must come from the code under test; the second half of the loop swaps the two
    // roles.
    t.Prod().cEANTrib = QStringLiteral("SEM GTIN");
    t.W.Gerar_Det_Prod(0);
    if (c.alerta.isEmpty())
      EXPECT_TRUE(t.Alertas().filter(QStringLiteral("GTIN")).isEmpty()) << qPrintable(c.codigo);
    else
      EXPECT_TRUE(t.Alertas().contains(Alerta("I03", "cEAN", "Código de Barra do Item", c.alerta))) << qPrintable(c.codigo);

    // The taxable unit's code goes through the same check under its own field.
    TEscritorTeste trib(c.versao, 65);
    trib.NFe.Ide.dEmi = Dia(2025, 1, 1);
    trib.Prod().cEAN = QStringLiteral("SEM GTIN");
    trib.Prod().cEANTrib = c.codigo;
    trib.W.Gerar_Det_Prod(0);
    // Here the filtered list is compared as a whole, so an alert under the item's own code, or a
    // second alert for the same code, fails the row as surely as a missing one.
    const QStringList gtin = trib.Alertas().filter(QStringLiteral("GTIN"));
    EXPECT_EQ(gtin, c.alerta.isEmpty() ? QStringList{}
                                       : QStringList{Alerta("I12", "cEANTrib", "Código de Barra do Item Tributação", c.alerta)})
        << qPrintable(c.codigo);
  }
}

TEST(WriterDet, EveryItemsBarCodesAlertByTheirOwnCheck)
{
  // The taxable unit's code, mostly the item's own, reuses its check: never one of another code or item.
  const QString valido = QStringLiteral("7891000315507"), digito = QStringLiteral("7891000315508"),
                curto = QStringLiteral("78910");
  // The two messages tell which check an alert came from: one is for a wrong check digit, the
  // other for a wrong length. With only one kind of invalid code, a result reused from another
  // code could not be recognised.
  const QString kDigito = QStringLiteral("Código GTIN inválido."),
                kTamanho = QStringLiteral("Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.");
  // The six pairs cover the ways in which a result could leak: same code twice, valid after
  // invalid, invalid after valid, an item without faults between two others, and two different
  // faults in one item. Together they must give six alerts: two for the second item, one each for
  // the third and fourth, two for the last.
  const struct {
    QString cEAN, cEANTrib;
  } itens[] = {{valido, valido}, {digito, digito}, {digito, valido}, {valido, curto}, {valido, valido}, {curto, digito}};
  TEscritorTeste t(4.0, 65);
  t.NFe.Ide.dEmi = Dia(2025, 1, 1);
  for (int i = 0; i < int(std::size(itens)); ++i) {
    // The first round fills the item that the fixture already made, the later ones append. Calling
    // New() in the first round too would leave an extra item with empty codes at the front.
    TProd& p = (i == 0 ? t.NFe.Det[0] : t.NFe.Det.New())->Prod;
    p.nItem = i + 1;
    p.cEAN = itens[i].cEAN;
    p.cEANTrib = itens[i].cEANTrib;
  }
  t.W.Gerar_Det();
  const QString item = QStringLiteral("Código de Barra do Item"), trib = QStringLiteral("Código de Barra do Item Tributação");
  EXPECT_EQ(t.Alertas().filter(QStringLiteral("GTIN")),
            (QStringList{Alerta("I03", "cEAN", item, kDigito), Alerta("I12", "cEANTrib", trib, kDigito),
                         Alerta("I03", "cEAN", item, kDigito), Alerta("I12", "cEANTrib", trib, kTamanho),
                         Alerta("I03", "cEAN", item, kTamanho), Alerta("I12", "cEANTrib", trib, kDigito)}));
}

TEST(WriterDet, ProductFieldsByLayoutAndEnvironment)
{
  // One product carries the values that the writer has to change or leave out: punctuated codes,
  // the replaced description and a flag at "no". The document is a homologation NFC-e, so item 1
  // is expected with the fixed text while item 2 keeps its own.
  TEscritorTeste t(4.0, 65);
  t.NFe.Ide.tpAmb = taHomologacao;
  t.Prod().nItem = 1;
  t.Prod().xProd = QStringLiteral("CAFE");
  // The three punctuated codes must come out as digits only: "01.234.56" gives "0123456", the CFOP
  // "5.102" gives "5102" and the order item "12-3" gives "123".
  t.Prod().CEST = QStringLiteral("01.234.56");
  t.Prod().indEscala = ieRelevante;
  t.Prod().cBenef = QStringLiteral("SP123456");
  t.Prod().CFOP = QStringLiteral("5.102");
  t.Prod().indBemMovelUsado = tieNao;
  t.Prod().tpCredPresIBSZFM = tcpBensCapital;
  t.Prod().nItemPed = QStringLiteral("12-3");
  t.NFe.Det.New()->Prod.nItem = 2;
  t.NFe.Det[1]->Prod.xProd = QStringLiteral("PAO");
  TKitXmlNode* prod = t.W.Gerar_Det_Prod(0);
  EXPECT_EQ(prod->Find(QStringLiteral("xProd"))->Content(),
            QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
  EXPECT_EQ(t.W.Gerar_Det_Prod(1)->Find(QStringLiteral("xProd"))->Content(), QStringLiteral("PAO"));
  EXPECT_EQ(prod->Find(QStringLiteral("CEST"))->Content(), QStringLiteral("0123456"));
  EXPECT_EQ(prod->Find(QStringLiteral("CFOP"))->Content(), QStringLiteral("5102"));
  // Five names starting at "CEST" are compared, so nothing may slip in between them. That also
  // shows "CNPJFab" left out, since it would stand between "indEscala" and "cBenef".
  const QStringList f = Filhos(prod);
  EXPECT_EQ(f.mid(f.indexOf(QStringLiteral("CEST")), 5),
            QStringList({"CEST", "indEscala", "cBenef", "tpCredPresIBSZFM", "CFOP"}));
  EXPECT_EQ(prod->Find(QStringLiteral("tpCredPresIBSZFM"))->Content(), QStringLiteral("2"));
  EXPECT_EQ(prod->Find(QStringLiteral("nItemPed"))->Content(), QStringLiteral("123"));
  EXPECT_FALSE(f.contains(QStringLiteral("indBemMovelUsado")));
  EXPECT_TRUE(NaOrdemDoPacote(prod, QStringLiteral("prod")));

  // "--" is not empty but has no digit. The CEST must vanish, and with it the scale indicator,
  // although that one is still set from above. The benefit code does not depend on the CEST and
  // has to stay.
  t.Prod().CEST = QStringLiteral("--");
  t.Prod().tpCredPresIBSZFM = tcpNenhum;
  const QStringList semCest = Filhos(t.W.Gerar_Det_Prod(0));
  EXPECT_EQ(semCest.filter(QRegularExpression("^(CEST|indEscala|CNPJFab)$")).size(), 0);
  EXPECT_TRUE(semCest.contains(QStringLiteral("cBenef")));
  EXPECT_FALSE(semCest.contains(QStringLiteral("tpCredPresIBSZFM")));
}

// The producer's CNPJ and the TIPI exception go out as they are held, points, hyphens and slashes included
// (only the CEST, the CFOP and the order item are reduced to their digits).
TEST(WriterDet, TheProducersCnpjAndTheTipiExceptionAsTheyStand)
{
  // The pointer to member lets one loop serve both properties. Each row names the tag, the
  // property to fill and a value with punctuation, and the same value is expected back unchanged.
  const struct {
    const char* tag;
    QString TProd::*campo;
    const char* valor;
  } casos[] = {{"CNPJFab", &TProd::CNPJFab, "11.222.333/0001-81"}, {"EXTIPI", &TProd::EXTIPI, "0-1"}};
  for (const auto& c : casos) {
    TEscritorTeste t(4.0, 55);
    // The manufacturer's CNPJ is written in the company of a CEST, as the layout test above shows
    // by its absence when the CEST has no digits. The row for "EXTIPI" gets the same CEST without
    // needing it.
    t.Prod().CEST = QStringLiteral("0123456");
    // The member access binds tighter than the pointer-to-member operator, so this reads as
    // t.Prod() first and then the property that c.campo points to.
    t.Prod().*c.campo = QString::fromLatin1(c.valor);
    TKitXmlNode* campo = t.W.Gerar_Det_Prod(0)->Find(QString::fromLatin1(c.tag));
    ASSERT_NE(campo, nullptr) << c.tag;
    EXPECT_EQ(campo->Content(), QString::fromLatin1(c.valor)) << c.tag;
  }
}

// Each field of "prod" above its maximum size, then each required one left empty: every alert names its field
// by identifier, tag and description, so a field written under another's name or size shows.
TEST(WriterDet, EveryProductFieldByItsNameAndSize)
{
  // The two texts are the only reasons expected in this test, apart from the extra one of the
  // empty CFOP. The first takes the offending value in brackets, so an alert must show the right
  // value as well as the right field.
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido [%1]");
  const QString nenhum = QStringLiteral("Nenhum valor informado");
  const QString cest = QStringLiteral("Código Identificador da Substitução Tributária");
  const Currency grande = Currency(10000000000000.0); // 17 characters with two decimals
  TEscritorTeste t(4.0, 55);
  t.NFe.Ide.dEmi = Dia(2025, 1, 1);
  TProd& p = t.Prod();
  p.cProd = QString(61, u'P');
  // The bar codes hold "SEM GTIN" to stay out of the picture: the list of alerts is compared as a
  // whole, and any alert on them would break it.
  p.cEAN = p.cEANTrib = QStringLiteral("SEM GTIN");
  p.cBarra = QString(31, u'B');
  p.xProd = QString(121, u'X');
  p.NCM = QStringLiteral("123456789");
  p.CEST = QStringLiteral("12345678");
  p.indEscala = ieNaoRelevante;
  p.CNPJFab = QStringLiteral("112223330001812");
  p.cBenef = QStringLiteral("SP12345678X");
  p.EXTIPI = QStringLiteral("1234");
  p.CFOP = QStringLiteral("51020");
  p.uCom = QStringLiteral("UNIDADE");
  p.qCom = grande;
  // The unit prices are held as plain doubles, not as Currency. Twelve integer digits are already
  // too many once the ten decimals follow, while the alert shows the number without decimals, as
  // "123456789012".
  p.vUnCom = 123456789012.0;
  p.vProd = grande;
  p.cBarraTrib = QString(31, u'T');
  p.uTrib = QStringLiteral("PACOTE1");
  p.qTrib = grande;
  p.vUnTrib = 123456789012.0;
  // Four amounts share one value here because the alert's tag tells them apart. Whether each
  // amount is read from its own property is the subject of the next test, where the values differ.
  p.vFrete = p.vSeg = p.vDesc = p.vOutro = grande;
  p.xPed = QString(16, u'9');
  p.nItemPed = QStringLiteral("1234567");
  p.nFCI = QString(37, u'F');
  TKitXmlNode* prod = t.W.Gerar_Det_Prod(0);
  // Passed as it stands, and after "indEscala" when there is a CEST.
  EXPECT_EQ(prod->Find(QStringLiteral("CNPJFab"))->Content(), p.CNPJFab);
  const QStringList f = Filhos(prod);
  EXPECT_EQ(f.mid(f.indexOf(QStringLiteral("CEST")), 4), QStringList({"CEST", "indEscala", "CNPJFab", "cBenef"}));
  const QString valorGrande = QStringLiteral("10000000000000");
  // Comparing the full list checks three things at once: the fields that must alert do, no other
  // field does, and the alerts come in the order in which the fields are written. A field moved
  // within the product changes this order too.
  EXPECT_EQ(t.Alertas(),
            (QStringList{
                Alerta("I02", "cProd", "Código do produto ou serviço", maior.arg(p.cProd)),
                Alerta("I03a", "cBarra", "Código de Barras próprio ou de terceiros", maior.arg(p.cBarra)),
                Alerta("I04", "xProd", "Descrição do Produto ou Serviço", maior.arg(p.xProd)),
                Alerta("I05", "NCM", "Código NCM", maior.arg(p.NCM)),
                Alerta("I05c", "CEST", cest, maior.arg(p.CEST)),
                Alerta("I05e", "CNPJFab", "CNPJ do Fabricante da Mercadoria", maior.arg(p.CNPJFab)),
                Alerta("I05f", "cBenef", "Código de Benefício Fiscal na UF aplicado ao item", maior.arg(p.cBenef)),
                Alerta("I06", "EXTIPI", "EX_TIPI", maior.arg(p.EXTIPI)),
                Alerta("I08", "CFOP", "CFOP", maior.arg(p.CFOP)),
                Alerta("I09", "uCom", "Unidade Comercial", maior.arg(p.uCom)),
                Alerta("I10", "qCom", "Quantidade Comercial", maior.arg(valorGrande)),
                Alerta("I10a", "vUnCom", "Valor Unitário de Comercialização", maior.arg("123456789012")),
                Alerta("I11", "vProd", "Valor Total Bruto dos Produtos ou Serviços", maior.arg(valorGrande)),
                Alerta("I12a", "cBarraTrib", "Código de Barras próprio ou de terceiros (Tributação)",
                       maior.arg(p.cBarraTrib)),
                Alerta("I13", "uTrib", "Unidade Tributável", maior.arg(p.uTrib)),
                Alerta("I14", "qTrib", "Quantidade Tributável", maior.arg(valorGrande)),
                Alerta("I14a", "vUnTrib", "Valor unitário de Tributação", maior.arg("123456789012")),
                Alerta("I15", "vFrete", "Valor Total do Frete", maior.arg(valorGrande)),
                Alerta("I16", "vSeg", "Valor Total do Seguro", maior.arg(valorGrande)),
                Alerta("I17", "vDesc", "Valor do desconto", maior.arg(valorGrande)),
                Alerta("I17a", "vOutro", "Outras Despesas Acessórias", maior.arg(valorGrande)),
                Alerta("I30", "xPed", "Pedido", maior.arg(p.xPed)),
                Alerta("I31", "nItemPed", "Item do Pedido de Compra da DI – adição", maior.arg(p.nItemPed)),
                Alerta("I70", "nFCI", "Número de Controle da FCI", maior.arg(p.nFCI)),
            }))
      << qPrintable(t.Alertas().join('\n'));

  // A second, untouched product shows which fields are required. With the date in 2025 the two
  // empty bar codes turn into "SEM GTIN" and raise nothing, so seven alerts remain, two of them
  // for the CFOP.
  TEscritorTeste v(4.0, 55);
  v.NFe.Ide.dEmi = Dia(2025, 1, 1);
  v.W.Gerar_Det_Prod(0);
  EXPECT_EQ(v.Alertas(), (QStringList{Alerta("I02", "cProd", "Código do produto ou serviço", nenhum),
                                      Alerta("I04", "xProd", "Descrição do Produto ou Serviço", nenhum),
                                      Alerta("I05", "NCM", "Código NCM", nenhum),
                                      // a special field: the field writer finds no content in it first
                                      Alerta("I08", "CFOP", "CFOP", QStringLiteral("Conteúdo inválido")),
                                      Alerta("I08", "CFOP", "CFOP", nenhum),
                                      Alerta("I09", "uCom", "Unidade Comercial", nenhum),
                                      Alerta("I13", "uTrib", "Unidade Tributável", nenhum)}))
      << qPrintable(v.Alertas().join('\n'));
}

// Each amount of the product from its own property: no two of them hold the same value here.
TEST(WriterDet, EveryProductAmountFromItsOwnProperty)
{
  // The values run from 1 to 9, so a field filled from a neighbour's property shows at once. The
  // expected texts also show the three formats: four decimals for quantities, ten for unit values
  // and two for the amounts.
  TEscritorTeste t(4.0, 55);
  TProd& p = t.Prod();
  p.qCom = Currency(1);
  p.vUnCom = 2;
  p.vProd = Currency(3);
  p.qTrib = Currency(4);
  p.vUnTrib = 5;
  p.vFrete = Currency(6);
  p.vSeg = Currency(7);
  p.vDesc = Currency(8);
  p.vOutro = Currency(9);
  TKitXmlNode* prod = t.W.Gerar_Det_Prod(0);
  QStringList lidos;
  for (const char* tag : {"qCom", "vUnCom", "vProd", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc", "vOutro"})
    lidos << prod->Find(QString::fromLatin1(tag))->Content();
  EXPECT_EQ(lidos, (QStringList{"1.0000", "2.0000000000", "3.00", "4.0000", "5.0000000000", "6.00", "7.00", "8.00",
                                "9.00"}));

  // Below layout 2.00 the unit values take four decimals.
  TEscritorTeste antigo(1.1, 55);
  // The older layout gets a fixture of its own, since the version is given when the fixture is
  // built. The same value 2 that gave ten decimals above must give "2.0000" here.
  antigo.Prod().vUnCom = 2;
  antigo.Prod().vUnTrib = 5;
  prod = antigo.W.Gerar_Det_Prod(0);
  EXPECT_EQ(prod->Find(QStringLiteral("vUnCom"))->Content(), QStringLiteral("2.0000"));
  EXPECT_EQ(prod->Find(QStringLiteral("vUnTrib"))->Content(), QStringLiteral("5.0000"));
}

// The item's own fields above their maximum: each still written and reported under its own identifier, tag
// and description, in the item's order.
TEST(WriterDet, EveryItemFieldByItsNameAndSize)
{
  // Reasons are built with the held value in brackets, as in the product test, so a field reported
  // with another field's content fails.
  const QString maior = QStringLiteral("Tamanho maior que o máximo permitido [%1]");
  const QString campo = QStringLiteral("Conteúdo do Campo");
  TEscritorTeste t(4.0, 65);
  TDetCollectionItem& det = *t.NFe.Det[0];
  // The percentage is too long once it has its decimals, and being above zero it also opens the
  // returned-goods group, without which the amount of returned IPI would not be written.
  det.pDevol = Currency(100000);
  det.vIPIDevol = Currency(10000000000000.0);
  det.infAdProd = QString(501, u'A');
  det.obsCont.xCampo = QStringLiteral("Garantia");
  det.obsCont.xTexto = QString(61, u'C');
  det.obsFisco.xCampo = QStringLiteral("Lei");
  det.obsFisco.xTexto = QString(61, u'F');
  det.vItem = Currency(10000000000000.0);
  const TKitXmlNodeArray itens = t.W.Gerar_Det();
  ASSERT_EQ(itens.Count(), 1);
  EXPECT_EQ(itens[0]->Find(QStringLiteral("infAdProd"))->Content(), det.infAdProd);
  // The product of this item is empty and raises alerts of its own. Only those under the item's
  // identifiers are kept; the slash in the pattern closes the identifier, so that a longer one
  // beginning alike is not taken. "V01" appears twice in the result, since both the additional
  // text and the item total use it.
  QStringList proprios;
  for (const QString& a : t.Alertas())
    if (a.contains(QRegularExpression(QStringLiteral("ID:(V01|U51|U61|VA04|VA07)/")))) proprios << a;
  EXPECT_EQ(proprios,
            (QStringList{Alerta("U51", "pDevol", "Percentual da Mercadoria Devolvida", maior.arg("100000")),
                         Alerta("U61", "vIPIDevol", "Valor do IPI Devolvido", maior.arg("10000000000000")),
                         Alerta("V01", "infAdProd", "Informações adicionais do Produto", maior.arg(det.infAdProd)),
                         Alerta("VA04", "xTexto", campo, maior.arg(det.obsCont.xTexto)),
                         Alerta("VA07", "xTexto", campo, maior.arg(det.obsFisco.xTexto)),
                         Alerta("V01", "vItem", "Valor total do Item", maior.arg("10000000000000"))}))
      << qPrintable(t.Alertas().join('\n'));

  // Below layout 2.00 the NCM may be left empty and there is no "indTot".
  TEscritorTeste antigo(1.1, 55);
  // The indicator is set on purpose, so its absence at layout 1.10 comes from the layout and not
  // from an empty value.
  antigo.Prod().IndTot = itSomaTotalNFe;
  const QStringList f = Filhos(antigo.W.Gerar_Det_Prod(0));
  EXPECT_FALSE(f.contains(QStringLiteral("indTot")));
  EXPECT_TRUE(antigo.Alertas().filter(QStringLiteral("ID:I05/NCM(")).isEmpty()) << qPrintable(antigo.Alertas().join('\n'));
  // Layout 2.00 is the other side of the boundary: with nothing set on the product, the indicator
  // is written and the empty NCM is reported.
  TEscritorTeste v2(2.0, 55);
  EXPECT_TRUE(Filhos(v2.W.Gerar_Det_Prod(0)).contains(QStringLiteral("indTot")));
  EXPECT_TRUE(v2.Alertas().contains(Alerta("I05", "NCM", "Código NCM", "Nenhum valor informado")))
      << "required from 2.00: " << qPrintable(v2.Alertas().join('\n'));
}

// The item notes: each of the two only with its text (not trimmed); the field name is checked trimmed and
// written as held.
TEST(WriterDet, TheItemNotes)
{
  // Each row gives the name and text of the two notes, the XML expected and the alerts on the
  // names. The text decides whether a note is written, so the first row, two names without texts,
  // gives no element. The name of 22 characters counts as 20 once trimmed and raises nothing,
  // though the blanks are written. In the last row the first note has no text, so its blank name
  // raises nothing either.
  struct Caso {
    const char* nome;
    QString contCampo, contTexto, fiscoCampo, fiscoTexto;
    const char* xml; // nullptr: no "obsItem"
    QStringList alertas;
  } casos[] = {
      {"none", QStringLiteral("CAMPO"), {}, QStringLiteral("CAMPO"), {}, nullptr, {}},
      {"both, in order", QStringLiteral("Garantia"), QStringLiteral("12 meses"), QStringLiteral("Lei"),
       QStringLiteral("art. 1"),
       "<obsItem><obsCont xCampo=\"Garantia\"><xTexto>12 meses</xTexto></obsCont><obsFisco xCampo=\"Lei\"><xTexto>"
       "art. 1</xTexto></obsFisco></obsItem>",
       {}},
      {"a name of blanks", QStringLiteral("  "), QStringLiteral("texto"), {}, {},
       "<obsItem><obsCont xCampo=\"  \"><xTexto>texto</xTexto></obsCont></obsItem>",
       {Alerta("VA03", "xCampo", "Identificação do Campo", "Nenhum valor informado")}},
      {"a name of 20 after trimming", QStringLiteral(" 12345678901234567890 "), QStringLiteral("texto"), {}, {},
       "<obsItem><obsCont xCampo=\" 12345678901234567890 \"><xTexto>texto</xTexto></obsCont></obsItem>", {}},
      {"a text of blanks, still written", QStringLiteral("CAMPO"), QStringLiteral("  "), {}, {},
       "<obsItem><obsCont xCampo=\"CAMPO\"><xTexto></xTexto></obsCont></obsItem>", {}},
      {"only the tax office's", QStringLiteral(" "), {}, {}, QStringLiteral("texto"),
       "<obsItem><obsFisco xCampo=\"\"><xTexto>texto</xTexto></obsFisco></obsItem>",
       {Alerta("VA06", "xCampo", "Identificação do Campo", "Nenhum valor informado")}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, 65);
    TDetCollectionItem& det = *t.NFe.Det[0];
    det.obsCont.xCampo = c.contCampo;
    det.obsCont.xTexto = c.contTexto;
    det.obsFisco.xCampo = c.fiscoCampo;
    det.obsFisco.xTexto = c.fiscoTexto;
    TKitXmlNode* obs = t.W.Gerar_Det_obsItem(0);
    // A null expectation stands for "no element". In the other branch a missing element is turned
    // into an empty text, so that the comparison fails with the row's name and the later rows
    // still run.
    if (!c.xml)
      EXPECT_EQ(obs, nullptr) << c.nome;
    else
      EXPECT_EQ(obs ? Xml(obs) : QString(), QString::fromUtf8(c.xml)) << c.nome;
    EXPECT_EQ(t.Alertas().filter(QStringLiteral("xCampo")), c.alertas) << c.nome;
  }
}

// The fixed description of a document with no value only on item 1 of a homologation NFC-e or of an NF-e
// printed in the second simplified form.
// Each group of an item is written from that item, not from the first one: the first item holds 11.11,
// the second 22.22 then 33.33 (a list keeps both entries, a single group the last value).
TEST(WriterDet, EachGroupIsThatOfTheItemAskedFor)
{
  // Each row pairs a function that puts a number into one group of an item with one that writes
  // this group for a given index. The lambdas capture nothing and so convert to plain function
  // pointers. "lista" marks the group that collects entries, where a second filling adds to the
  // first and does not replace it.
  const struct {
    const char* nome;
    bool lista;
    void (*encher)(TDetCollectionItem&, double);
    QString (*gerar)(TEscritorTeste&, int);
  } casos[] = {
      {"encerrante", false, [](TDetCollectionItem& d, double v) { d.Prod.comb.encerrante.vEncIni = v; },
       [](TEscritorTeste& t, int i) { return Xml(t.W.Gerar_Det_Prod_comb_encerrante(i)); }},
      {"ICMSComb", false, [](TDetCollectionItem& d, double v) { d.Prod.comb.ICMS.vICMS = v; },
       [](TEscritorTeste& t, int i) { return Xml(t.W.Gerar_Det_Prod_comb_ICMSComb(i)); }},
      {"ICMSInter", false, [](TDetCollectionItem& d, double v) { d.Prod.comb.ICMSInter.vICMSSTDest = v; },
       [](TEscritorTeste& t, int i) { return Xml(t.W.Gerar_Det_Prod_comb_ICMSInter(i)); }},
      {"ICMSCons", false, [](TDetCollectionItem& d, double v) { d.Prod.comb.ICMSCons.vICMSSTCons = v; },
       [](TEscritorTeste& t, int i) { return Xml(t.W.Gerar_Det_Prod_comb_ICMSCons(i)); }},
      {"impostoDevol", false, [](TDetCollectionItem& d, double v) { d.pDevol = v; },
       [](TEscritorTeste& t, int i) { return Xml(t.W.Gerar_Det_impostoDevol(i)); }},
      {"obsItem", false,
       [](TDetCollectionItem& d, double v) {
         // The note has no amount, so the number goes into its text. The name is needed only to
         // keep the note well formed; it is the same for both items and proves nothing.
         d.obsCont.xCampo = QStringLiteral("Campo");
         d.obsCont.xTexto = QString::number(v);
       },
       [](TEscritorTeste& t, int i) { return Xml(t.W.Gerar_Det_obsItem(i)); }},
      {"PISST", false, [](TDetCollectionItem& d, double v) { d.Imposto.PISST.vBc = v; },
       [](TEscritorTeste& t, int i) { return Xml(t.W.Gerar_Det_Imposto_PISST(i)); }},
      {"COFINSST", false, [](TDetCollectionItem& d, double v) { d.Imposto.COFINSST.vBC = v; },
       [](TEscritorTeste& t, int i) { return Xml(t.W.Gerar_Det_Imposto_COFINSST(i)); }},
      {"origComb", true,
       [](TDetCollectionItem& d, double v) {
         // Each call appends an entry, which is why both 22.22 and 33.33 must appear for this row,
         // while a row with a single group keeps only 33.33.
         auto* o = d.Prod.comb.origComb.New();
         o->cUFOrig = 35;
         o->pOrig = v;
       },
       [](TEscritorTeste& t, int i) { return Xml(t.W.Gerar_Det_Prod_comb_origComb(i)); }},
  };
  for (const auto& c : casos) {
    TEscritorTeste t;
    c.encher(*t.NFe.Det[0], 11.11);
    TDetCollectionItem& segundo = *t.NFe.Det.New();
    c.encher(segundo, 22.22);
    // The second filling overwrites a single group's value. If a writer kept a result from an
    // earlier state, 22.22 would still show.
    c.encher(segundo, 33.33);
    const QString xml = c.gerar(t, 1);
    // Equality binds tighter than the logical operators, so the middle term asks that 22.22 be
    // present exactly when the group is a list. The last term rejects the first item's value in
    // both kinds.
    EXPECT_TRUE(xml.contains("33.33") && xml.contains("22.22") == c.lista && !xml.contains("11.11"))
        << c.nome << ' ' << qPrintable(xml);
  }
}

TEST(WriterDet, TheHomologationDescriptionByModelPrintAndEnvironment)
{
  // The replacement takes a homologation document and item number 1, together with either model 65
  // or the print form tiSimplificadoTipo2. The rows break one condition at a time: production,
  // item 2, and portrait print on model 55.
  const QString fixa = QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
  struct Caso {
    int modelo;
    TKitTipoImpressao impressao;
    TKitTipoAmbiente ambiente;
    int nItem;
    bool trocada;
  } casos[] = {{65, tiNFCe, taHomologacao, 1, true},         {65, tiNFCe, taProducao, 1, false},
               {65, tiNFCe, taHomologacao, 2, false},        {55, tiSimplificadoTipo2, taHomologacao, 1, true},
               {55, tiRetrato, taHomologacao, 1, false},     {55, tiSimplificadoTipo2, taProducao, 1, false}};
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, c.modelo);
    t.NFe.Ide.tpImp = c.impressao;
    t.NFe.Ide.tpAmb = c.ambiente;
    // The number under test is the one the product holds, not its index. Index 0 is written in
    // each row, and with the number 2 the description stays "CAFE".
    t.Prod().nItem = c.nItem;
    t.Prod().xProd = QStringLiteral("CAFE");
    const QString escrita = t.W.Gerar_Det_Prod(0)->Find(QStringLiteral("xProd"))->Content();
    EXPECT_EQ(escrita, c.trocada ? fixa : QStringLiteral("CAFE")) << c.modelo << ' ' << int(c.impressao) << ' ' << c.nItem;
    // As with the bar codes, the replaced description must also be stored in the product, so the
    // document and its XML do not differ afterwards.
    EXPECT_EQ(t.Prod().xProd, escrita);
  }
}

TEST(WriterDet, TheRecopiNumberAndTheOlderCest)
{
  // The first two numbers differ only in their last digit; one is accepted and the other raises
  // the alert, so the check covers the content and not just the length. Blanks count as no number
  // and raise nothing.
  struct Caso {
    QString recopi;
    bool alerta;
  } casos[] = {{QStringLiteral("20101201123456789063"), false},
               {QStringLiteral("20101201123456789064"), true},
               {QStringLiteral("   "), false}};
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, 55);
    t.Prod().nRECOPI = c.recopi;
    t.W.Gerar_Det_Prod(0);
    EXPECT_EQ(t.Alertas().contains(Alerta("L109", "nRECOPI", "Número do RECOPI", "Conteúdo inválido")), c.alerta)
        << qPrintable(c.recopi);
  }

  // Below 4.00 the CEST is optional, with its older identifier, and nothing of the producer follows it; nor
  // are the presumed credits and the batches written.
  TEscritorTeste t(3.1, 55);
  // The properties set here have a place at 4.00 but, the CEST apart, none at 3.10. They are
  // filled so that their absence below comes from the layout.
  t.Prod().CEST = QStringLiteral("01.234.56");
  t.Prod().indEscala = ieRelevante;
  t.Prod().cBenef = QStringLiteral("SP123456");
  t.Prod().CredPresumido.New()->cCredPresumido = QStringLiteral("SP123456");
  t.Prod().rastro.New()->nLote = QStringLiteral("L1");
  TKitXmlNode* prod = t.W.Gerar_Det_Prod(0);
  const QStringList f = Filhos(prod);
  // Two names from "CEST" on are enough: if "CFOP" follows at once, neither the scale indicator
  // nor the benefit code, both set above, was written between them.
  EXPECT_EQ(f.mid(f.indexOf(QStringLiteral("CEST")), 2), QStringList({"CEST", "CFOP"}));
  EXPECT_FALSE(f.contains(QStringLiteral("gCred")) || f.contains(QStringLiteral("rastro")));
  EXPECT_EQ(prod->Find(QStringLiteral("CEST"))->Content(), QStringLiteral("0123456"));
  // Two digits are too few for a CEST. The alert must carry the identifier "I05w" of the older
  // layouts, where the field test at 4.00 expects "I05c" for the same tag.
  t.Prod().CEST = QStringLiteral("12");
  t.W.Gerar_Det_Prod(0);
  EXPECT_EQ(t.Alertas().filter(QStringLiteral("ID:I05w/CEST(")).size(), 1) << qPrintable(t.Alertas().join('\n'));
  // A CEST without digits is left out, without an alert.
  TEscritorTeste sem(3.1, 55);
  sem.Prod().CEST = QStringLiteral("--");
  EXPECT_FALSE(Filhos(sem.W.Gerar_Det_Prod(0)).contains(QStringLiteral("CEST")));
  EXPECT_TRUE(sem.Alertas().filter(QStringLiteral("CEST")).isEmpty()) << qPrintable(sem.Alertas().join('\n'));

  // The RECOPI number closes the product, after the batches.
  TEscritorTeste lote(4.0, 55);
  lote.Prod().rastro.New()->nLote = QStringLiteral("L1");
  lote.Prod().nRECOPI = QStringLiteral("20101201123456789063");
  const QStringList fim = Filhos(lote.W.Gerar_Det_Prod(0));
  // Taking the last two children checks both that the number is the final element and that the
  // batch stands right before it.
  EXPECT_EQ(fim.mid(fim.size() - 2), QStringList({"rastro", "nRECOPI"}));
}

// ---- item taxes -----------------------------------------------------------------------------------------------

TEST(WriterImposto, WhichGroupsAnItemCarries)
{
  // Each row changes a common item and lists the groups that must remain. The rules shown are
  // three: a service has no ICMS, some purposes of the document take the goods taxes away, and
  // certain kinds of credit or debit note bring them back. The total of taxes and IBSCBS are
  // outside these rules.
  struct Caso {
    const char* nome;
    void (*ajuste)(TEscritorTeste&);
    QStringList grupos;
  } casos[] = {
      {"goods", [](TEscritorTeste&) {}, {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"service", [](TEscritorTeste& t) { t.Imposto().ISSQN.cSitTrib = ISSQNcSitTribNORMAL; },
       {"vTotTrib", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"service list item at layout 3.10", [](TEscritorTeste& t) {
         // The version is changed in the document after the fixture was built for 4.00. A
         // service-list code alone makes the item a service from 3.10 on; the rows at 3.00 and
         // 2.00 carry the same code and keep their ICMS.
         t.NFe.infNFe.Versao = 3.1;
         t.Imposto().ISSQN.cListServ = QStringLiteral("14.01");
       },
       {"vTotTrib", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"service list item at layout 3.00", [](TEscritorTeste& t) {
         t.NFe.infNFe.Versao = 3.0;
         t.Imposto().ISSQN.cListServ = QStringLiteral("14.01");
       },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"service list item at layout 4.00", [](TEscritorTeste& t) {
         t.Imposto().ISSQN.cListServ = QStringLiteral("14.01");
       },
       {"vTotTrib", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"service list item at layout 2.00", [](TEscritorTeste& t) {
         t.NFe.infNFe.Versao = 2.0;
         t.Imposto().ISSQN.cListServ = QStringLiteral("14.01");
       },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"credit note for interest", [](TEscritorTeste& t) {
         // A credit note for interest has no goods behind it: ICMS, PIS and COFINS and their
         // substitution groups all go, though the common setup filled them. A credit note for a
         // return, in the next row, keeps them.
         t.NFe.Ide.finNFe = fnCredito;
         t.NFe.Ide.tpNFCredito = tcMultaJuros;
       },
       {"vTotTrib", "IBSCBS"}},
      {"credit note for a return", [](TEscritorTeste& t) {
         t.NFe.Ide.finNFe = fnCredito;
         t.NFe.Ide.tpNFCredito = tcRetorno;
       },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"credit note for a return with an advance payment", [](TEscritorTeste& t) {
         // Two kinds meet here. The return keeps PIS and COFINS, while the advance payment still
         // takes the ICMS away, so the two decisions are separate and both are applied.
         t.NFe.Ide.finNFe = fnCredito;
         t.NFe.Ide.tpNFCredito = tcRetorno;
         t.NFe.Ide.tpNFDebito = tdPagamentoAntecipado;
       },
       {"vTotTrib", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"stock-loss debit note", [](TEscritorTeste& t) {
         t.NFe.Ide.finNFe = fnDebito;
         t.NFe.Ide.tpNFDebito = tdPerdaEmEstoque;
       },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"credit note for a value reduction", [](TEscritorTeste& t) {
         t.NFe.Ide.finNFe = fnCredito;
         t.NFe.Ide.tpNFCredito = tcReducaoValores;
       },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"credit note for a partly refused return", [](TEscritorTeste& t) {
         t.NFe.Ide.finNFe = fnCredito;
         t.NFe.Ide.tpNFCredito = tcRetornoRecusaParcial;
       },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"receipt of a government payment",
       [](TEscritorTeste& t) { t.NFe.Ide.gCompraGov.tpOperGov = togRecebimentoPag; }, {"vTotTrib", "IBSCBS"}},
      // A qualifying credit or debit kind brings the groups back whatever the document's purpose.
      {"receipt of a government payment for a return", [](TEscritorTeste& t) {
         // The receipt of a payment alone leaves only the total and IBSCBS, as the row above
         // shows. The return kind overrides that, even though finNFe was not set to a credit note.
         t.NFe.Ide.gCompraGov.tpOperGov = togRecebimentoPag;
         t.NFe.Ide.tpNFCredito = tcRetorno;
       },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"receipt of a government payment for a stock loss", [](TEscritorTeste& t) {
         t.NFe.Ide.gCompraGov.tpOperGov = togRecebimentoPag;
         t.NFe.Ide.tpNFDebito = tdPerdaEmEstoque;
       },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"no tax total", [](TEscritorTeste& t) { t.Imposto().vTotTrib = Currency(); }, {"ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"return of goods", [](TEscritorTeste& t) { t.NFe.Ide.finNFe = fnDevolucao; },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"complementary document", [](TEscritorTeste& t) { t.NFe.Ide.finNFe = fnComplementar; },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"supply to the government", [](TEscritorTeste& t) { t.NFe.Ide.gCompraGov.tpOperGov = togFornecimento; },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      {"paid supply to the government",
       [](TEscritorTeste& t) { t.NFe.Ide.gCompraGov.tpOperGov = togFornecimentoPagRealizado; },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
      // The advance-payment debit kind takes the goods groups away only from a document that is not ordinary.
      {"ordinary document with the advance-payment debit kind",
       [](TEscritorTeste& t) { t.NFe.Ide.tpNFDebito = tdPagamentoAntecipado; },
       {"vTotTrib", "ICMS", "PIS", "PISST", "COFINS", "COFINSST", "IBSCBS"}},
  };
  // The same groups on an NF-e and on an NFC-e.
  for (const int modelo : {55, 65}) {
    for (const Caso& c : casos) {
      TEscritorTeste t(4.0, modelo);
      // This common setup gives each group in question enough to be written: a code that needs no
      // values for ICMS, PIS and COFINS, and a base and rate for the substitution groups. A group
      // missing from the result was therefore left out by a rule and not for lack of content.
      t.NFe.Emit.CRT = crtRegimeNormal;
      t.Imposto().vTotTrib = Currency(1);
      t.Imposto().ICMS.CST = cst41;
      t.Imposto().PIS.CST = pis07;
      t.Imposto().PISST.vBc = Currency(100);
      t.Imposto().PISST.pPis = Currency(1.65);
      t.Imposto().COFINS.CST = cof07;
      t.Imposto().COFINSST.vBC = Currency(100);
      t.Imposto().COFINSST.pCOFINS = Currency(7.6);
      t.Imposto().IBSCBS.CST = cst410;
      t.Imposto().IBSCBS.cClassTrib = QStringLiteral("410001");
      c.ajuste(t);
      // The choice between four and two decimals was made for the version given to the
      // constructor. Since a row may have changed the version, the flag is worked out again here;
      // from 3.10 on it is true.
      t.W.FpUsar_tcDe4 = t.NFe.infNFe.Versao >= 3.1;
      // The groups decided by their own writers are taken out before the comparison, so this test
      // speaks only about the rules of the tax element. The later test that fills each of them
      // compares the complete list.
      QStringList grupos = Filhos(t.W.Gerar_Det_Imposto(0));
      // The writers of these groups decide themselves whether they write.
      for (const char* g : {"IPI", "II", "ISSQN", "ICMSUFDest"}) grupos.removeAll(QLatin1String(g));
      EXPECT_EQ(grupos, c.grupos) << c.nome << " " << modelo;
    }
  }
  // Every ISSQN situation but the empty one makes the item a service: no ICMS.
  for (const TpcnISSQNcSitTrib situacao : {ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA,
                                           ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA}) {
    TEscritorTeste t(4.0, 65);
    t.NFe.Emit.CRT = crtRegimeNormal;
    t.Imposto().ICMS.CST = cst41;
    t.Imposto().ISSQN.cSitTrib = situacao;
    // Only the empty situation leaves the item as goods. The message prints the number of the
    // situation, because the enumeration has no text form here.
    EXPECT_EQ(Filhos(t.W.Gerar_Det_Imposto(0)).contains(QStringLiteral("ICMS")), situacao == ISSQNcSitTribVazio)
        << int(situacao);
  }
}

// The approximate tax total up to its largest size, and the alert that names it above.
TEST(WriterImposto, TheTaxTotalsSizeAndName)
{
  // 15 digits with the two decimals; the point comes on top.
  for (const double valor : {9999999999999.99, 10000000000000.0}) {
    // The smaller value has 13 integer digits and two decimals, the largest that fits; the next
    // whole number has one digit more. Both go through a fresh fixture so that the alert of one
    // cannot be counted for the other.
    TEscritorTeste t(4.0, 55);
    t.Imposto().vTotTrib = Currency(valor);
    TKitXmlNode* imposto = t.W.Gerar_Det_Imposto(0);
    const QString texto = imposto->Find(QStringLiteral("vTotTrib"))->Content();
    const QStringList alertas = t.Alertas().filter(QStringLiteral("vTotTrib"));
    // The comparison is exact, since both doubles are whole or nearly whole numbers far below the
    // precision limit: 10000000000000.0 equals 1e13 and takes the other branch.
    if (valor < 1e13) {
      EXPECT_EQ(texto, QStringLiteral("9999999999999.99"));
      EXPECT_EQ(alertas, QStringList());
    } else {
      // For the oversized value only the alert is compared, with the number shown in brackets and
      // without decimals.
      EXPECT_EQ(alertas, QStringList{Alerta("M02", "vTotTrib", "Valor Aproximado Total de Tributos",
                                            "Tamanho maior que o máximo permitido [10000000000000]")});
    }
  }
}

// ---- ICMS -----------------------------------------------------------------------------------------------------

// With every group's writer given something to write, the groups come in their places and under their
// conditions: the interstate share only with its rate and after the substitution groups, the selective tax
// only with its base.
TEST(WriterImposto, EveryGroupInItsPlace)
{
  // Unlike the test of the groups an item carries, this one removes nothing from the result: the
  // names are compared with their full order. Rows differ from the complete item in one respect
  // each, so the missing name points to the condition that took it away.
  struct Caso {
    const char* nome;
    void (*ajuste)(TEscritorTeste&);
    QStringList grupos;
  } casos[] = {
      {"goods", [](TEscritorTeste&) {},
       {"vTotTrib", "ICMS", "IPI", "II", "PIS", "PISST", "COFINS", "COFINSST", "ICMSUFDest", "IS", "IBSCBS"}},
      {"no interstate rate", [](TEscritorTeste& t) { t.Imposto().ICMSUFDest.pICMSInterPart = Currency(); },
       {"vTotTrib", "ICMS", "IPI", "II", "PIS", "PISST", "COFINS", "COFINSST", "IS", "IBSCBS"}},
      {"a negative interstate rate", [](TEscritorTeste& t) { t.Imposto().ICMSUFDest.pICMSInterPart = Currency(-1); },
       {"vTotTrib", "ICMS", "IPI", "II", "PIS", "PISST", "COFINS", "COFINSST", "IS", "IBSCBS"}},
      // Zero is compared exactly: the least rate and base above it count.
      {"the least interstate rate", [](TEscritorTeste& t) { t.Imposto().ICMSUFDest.pICMSInterPart = Currency(0.0001); },
       {"vTotTrib", "ICMS", "IPI", "II", "PIS", "PISST", "COFINS", "COFINSST", "ICMSUFDest", "IS", "IBSCBS"}},
      {"the least selective-tax base", [](TEscritorTeste& t) { t.Imposto().ISel.vBCIS = 0.0001; },
       {"vTotTrib", "ICMS", "IPI", "II", "PIS", "PISST", "COFINS", "COFINSST", "ICMSUFDest", "IS", "IBSCBS"}},
      {"a negative selective-tax base", [](TEscritorTeste& t) { t.Imposto().ISel.vBCIS = -1; },
       {"vTotTrib", "ICMS", "IPI", "II", "PIS", "PISST", "COFINS", "COFINSST", "ICMSUFDest", "IBSCBS"}},
      {"selective tax without base", [](TEscritorTeste& t) { t.Imposto().ISel.vBCIS = 0; },
       {"vTotTrib", "ICMS", "IPI", "II", "PIS", "PISST", "COFINS", "COFINSST", "ICMSUFDest", "IBSCBS"}},
      {"selective tax without its situation", [](TEscritorTeste& t) { t.Imposto().ISel.CSTIS.clear(); },
       {"vTotTrib", "ICMS", "IPI", "II", "PIS", "PISST", "COFINS", "COFINSST", "ICMSUFDest", "IBSCBS"}},
      {"service", [](TEscritorTeste& t) { t.Imposto().ISSQN.cSitTrib = ISSQNcSitTribNORMAL; },
       {"vTotTrib", "IPI", "ISSQN", "PIS", "PISST", "COFINS", "COFINSST", "ICMSUFDest", "IS", "IBSCBS"}},
      // A service's IPI comes from layout 3.00 on.
      {"service at layout 3.00", [](TEscritorTeste& t) {
         // The ISSQN group takes the place of ICMS and II, while the IPI stays in front of it from
         // layout 3.00 on. The next row, the same service at 2.00, loses the IPI as well.
         t.NFe.infNFe.Versao = 3.0;
         t.Imposto().ISSQN.cSitTrib = ISSQNcSitTribNORMAL;
       },
       {"vTotTrib", "IPI", "ISSQN", "PIS", "PISST", "COFINS", "COFINSST", "ICMSUFDest", "IS", "IBSCBS"}},
      {"service at layout 2.00", [](TEscritorTeste& t) {
         t.NFe.infNFe.Versao = 2.0;
         t.Imposto().ISSQN.cSitTrib = ISSQNcSitTribNORMAL;
       },
       {"vTotTrib", "ISSQN", "PIS", "PISST", "COFINS", "COFINSST", "ICMSUFDest", "IS", "IBSCBS"}},
      {"debit note for interest", [](TEscritorTeste& t) {
         // For interest the goods and service taxes disappear, but the selective tax and IBSCBS
         // stay, each by its own content. The debit note and the credit note must give the same
         // list.
         t.NFe.Ide.finNFe = fnDebito;
         t.NFe.Ide.tpNFDebito = tdMultaJuros;
       },
       {"vTotTrib", "IS", "IBSCBS"}},
      {"credit note for interest", [](TEscritorTeste& t) {
         t.NFe.Ide.finNFe = fnCredito;
         t.NFe.Ide.tpNFCredito = tcMultaJuros;
       },
       {"vTotTrib", "IS", "IBSCBS"}},
      {"return with an advance payment", [](TEscritorTeste& t) {
         // The item is a service on top of a return with an advance payment. ICMS, IPI, II and
         // also ISSQN are gone, whereas PIS, COFINS and the interstate share remain.
         t.NFe.Ide.finNFe = fnCredito;
         t.NFe.Ide.tpNFCredito = tcRetorno;
         t.NFe.Ide.tpNFDebito = tdPagamentoAntecipado;
         t.Imposto().ISSQN.cSitTrib = ISSQNcSitTribNORMAL;
       },
       {"vTotTrib", "PIS", "PISST", "COFINS", "COFINSST", "ICMSUFDest", "IS", "IBSCBS"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, 55);
    t.NFe.Emit.CRT = crtRegimeNormal;
    TImposto& imp = t.Imposto();
    imp.vTotTrib = Currency(1);
    imp.ICMS.CST = cst41;
    imp.IPI.CST = ipi50;
    imp.IPI.vBC = Currency(10);
    imp.IPI.pIPI = Currency(10);
    imp.IPI.vIPI = Currency(1);
    imp.II.vII = Currency(1);
    // The service values are present in each row, the goods rows included, and "ISSQN" is still
    // not expected there. Amounts do not make an item a service; in this table only the situation
    // code set by a row does.
    imp.ISSQN.vBC = Currency(10);
    imp.ISSQN.vAliq = Currency(2);
    imp.ISSQN.vISSQN = Currency(0.2);
    imp.ISSQN.cMunFG = 3550308;
    imp.PIS.CST = pis07;
    imp.PISST.vBc = Currency(100);
    imp.PISST.pPis = Currency(1.65);
    imp.COFINS.CST = cof07;
    imp.COFINSST.vBC = Currency(100);
    imp.COFINSST.pCOFINS = Currency(7.6);
    imp.ICMSUFDest.vBCUFDest = Currency(10);
    imp.ICMSUFDest.pICMSInter = Currency(12);
    // This percentage decides over the whole interstate group. The rows with zero and with -1
    // leave the base and the rate filled and must still lose the group, while 0.0001 is enough to
    // keep it.
    imp.ICMSUFDest.pICMSInterPart = Currency(100);
    // The selective tax needs both its situation code and a base above zero; one row clears the
    // code and others spoil the base, and each must lose the group.
    imp.ISel.CSTIS = QStringLiteral("000");
    imp.ISel.cClassTribIS = QStringLiteral("000001");
    imp.ISel.vBCIS = 100;
    imp.IBSCBS.CST = cst410;
    imp.IBSCBS.cClassTrib = QStringLiteral("410001");
    c.ajuste(t);
    EXPECT_EQ(Filhos(t.W.Gerar_Det_Imposto(0)), c.grupos) << c.nome;
  }

  // A service carries the IPI from layout 3.00 on, below it none.
  for (const double versao : {2.0, 3.0}) {
    // Here the fixture is built for the older version itself, not changed afterwards, so the
    // boundary is also checked on a writer that was set up for that layout from the start.
    TEscritorTeste t(versao, 55);
    t.Imposto().IPI.CST = ipi50;
    t.Imposto().IPI.vIPI = Currency(1);
    t.Imposto().ISSQN.cSitTrib = ISSQNcSitTribNORMAL;
    t.Imposto().ISSQN.vBC = Currency(10);
    const QStringList f = Filhos(t.W.Gerar_Det_Imposto(0));
    EXPECT_TRUE(f.contains(QStringLiteral("ISSQN"))) << versao;
    EXPECT_EQ(f.contains(QStringLiteral("IPI")), versao >= 3.0) << qPrintable(f.join(','));
    // A service carries neither ICMS nor the import tax at these layouts, whatever happens to the
    // IPI.
    EXPECT_FALSE(f.contains(QStringLiteral("ICMS")) || f.contains(QStringLiteral("II"))) << qPrintable(f.join(','));
  }
}

TEST(WriterICMS, NormalRegimeGroups)
{
  // A row names the tax code, the layout, one change to an otherwise empty ICMS, and the group and
  // fields that must result. Rows without a change show the fields written at zero. Others show
  // what opens a further block: in "ICMS00" a fund rate brings "pFCP" and "vFCP", while a fund
  // base alone brings nothing, as this group has no field for it.
  struct Caso {
    TCSTIcms cst;
    double versao;
    void (*ajuste)(TICMS&);
    QString grupo;
    QStringList campos;
  } casos[] = {
      {cst00, 4.0, [](TICMS& i) { i.vBCFCP = Currency(10); }, "ICMS00", {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS"}},
      {cst00, 4.0, [](TICMS& i) { i.pFCP = Currency(2); },
       "ICMS00", {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "pFCP", "vFCP"}},
      {cst10, 4.0, [](TICMS& i) { i.vICMSSTDeson = Currency(1); i.motDesICMSST = mdiOutros; },
       "ICMS10", {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "vBCST", "pICMSST", "vICMSST",
                  "vICMSSTDeson", "motDesICMSST"}},
      {cst20, 4.0, [](TICMS& i) { i.vICMSDeson = Currency(3); i.motDesICMS = mdiOutros; i.indDeduzDeson = tieSim; },
       "ICMS20", {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "vICMSDeson", "motDesICMS", "indDeduzDeson"}},
      {cst30, 4.0, [](TICMS& i) { i.vICMSDeson = Currency(3); i.motDesICMS = mdiOutros; i.indDeduzDeson = tieSim; },
       "ICMS30", {"orig", "CST", "modBCST", "vBCST", "pICMSST", "vICMSST", "vICMSDeson", "motDesICMS", "indDeduzDeson"}},
      {cst30, 3.0, [](TICMS& i) { i.vICMSDeson = Currency(3); i.motDesICMS = mdiOutros; },
       "ICMS30", {"orig", "CST", "modBCST", "vBCST", "pICMSST", "vICMSST"}},
      {cst70, 3.0, [](TICMS& i) { i.vICMSDeson = Currency(3); i.motDesICMS = mdiOutros; i.indDeduzDeson = tieSim; },
       "ICMS70", {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "vBCST", "pICMSST", "vICMSST",
                  "vICMSDeson", "motDesICMS"}},
      {cst51, 4.0, [](TICMS& i) { i.modBC = dbiNenhum; i.pFCPDif = Currency(2); },
       "ICMS51", {"orig", "CST", "pFCPDif", "vFCPDif"}},
      {cst60, 4.0, [](TICMS& i) { i.vFCPSTRet = Currency(1); },
       "ICMS60", {"orig", "CST", "vBCFCPSTRet", "pFCPSTRet", "vFCPSTRet"}},
      {cst41, 4.0, [](TICMS&) {}, "ICMS40", {"orig", "CST"}},
      {cst41, 2.0, [](TICMS& i) { i.vICMS = Currency(5); }, "ICMS40", {"orig", "CST", "vICMS", "motDesICMS"}},
      {cst41, 2.0, [](TICMS& i) { i.vICMS = Currency(-5); }, "ICMS40", {"orig", "CST", "vICMS"}},
      {cst51, 4.0, [](TICMS& i) { i.modBC = dbiNenhum; }, "ICMS51", {"orig", "CST"}},
      {cst60, 4.0, [](TICMS&) {}, "ICMS60", {"orig", "CST"}},
      {cst60, 3.1, [](TICMS& i) { i.vBCSTRet = Currency(1); i.pST = Currency(18); },
       "ICMS60", {"orig", "CST", "vBCSTRet", "vICMSSTRet"}},
      {cst60, 4.0, [](TICMS& i) { i.vBCSTRet = Currency(1); },
       "ICMS60", {"orig", "CST", "vBCSTRet", "pST", "vICMSSTRet"}},
      {cst90, 4.0, [](TICMS&) {}, "ICMS90", {"orig", "CST"}},
      {cst90, 4.0, [](TICMS& i) { i.vBC = Currency(10); i.vBCST = Currency(5); },
       "ICMS90", {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "vBCST", "pICMSST", "vICMSST"}},
      {cst90, 4.0,
       [](TICMS& i) {
         // The base opens the block of the own ICMS, and the relief amount opens the relief rows
         // after it. The substitution block stays closed, because nothing of it was set.
         i.vBC = Currency(10);
         i.vICMSDeson = Currency(3);
         i.motDesICMS = mdiOutros;
         i.indDeduzDeson = tieSim;
       },
       "ICMS90", {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "vICMSDeson", "motDesICMS", "indDeduzDeson"}},
      {cst90, 3.1,
       [](TICMS& i) {
         // The same values as in the row above, one layout earlier: the relief rows are written,
         // but the deduction indicator, which belongs to 4.00, is left out.
         i.vBC = Currency(10);
         i.vICMSDeson = Currency(3);
         i.motDesICMS = mdiOutros;
         i.indDeduzDeson = tieSim;
       },
       "ICMS90", {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "vICMSDeson", "motDesICMS"}},
      {cstPart10, 4.0, [](TICMS& i) { i.UFST = QStringLiteral("RJ"); i.pBCOp = Currency(40); },
       "ICMSPart", {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "vBCST", "pICMSST", "vICMSST",
                    "pBCOp", "UFST"}},
      // The poverty fund belongs to ICMS90 only: the sharing group of the same steps writes none.
      {cstPart90, 4.0, [](TICMS& i) { i.UFST = QStringLiteral("RJ"); i.vFCP = Currency(1); i.vFCPST = Currency(1); },
       "ICMSPart", {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "vBCST", "pICMSST", "vICMSST",
                    "pBCOp", "UFST"}},
      {cstRep41, 3.1, [](TICMS&) {}, "ICMSST", {"orig", "CST", "vBCSTRet", "vICMSSTRet", "vBCSTDest", "vICMSSTDest"}},
      {cstRep60, 3.1, [](TICMS&) {}, "ICMS60", {"orig", "CST", "vBCSTRet", "vICMSSTRet", "vBCSTDest", "vICMSSTDest"}},
      // The transfer group writes its retained FCP-ST (each only when positive) and effective values in any layout.
      {cstRep41, 3.1, [](TICMS& i) { i.vFCPSTRet = Currency(1); i.vICMSEfet = Currency(2); },
       "ICMSST", {"orig", "CST", "vBCSTRet", "vICMSSTRet", "vFCPSTRet", "vBCSTDest", "vICMSSTDest", "pRedBCEfet",
                  "vBCEfet", "pICMSEfet", "vICMSEfet"}},
      {cstRep60, 4.0, [](TICMS&) {}, "ICMSST", {"orig", "CST", "vBCSTRet", "vICMSSTRet", "vBCSTDest", "vICMSSTDest"}},
      {cst02, 4.0, [](TICMS&) {}, "ICMS02", {"orig", "CST", "qBCMono", "adRemICMS", "vICMSMono"}},
      {cst15, 4.0, [](TICMS& i) { i.pRedAdRem = Currency(5); },
       "ICMS15", {"orig", "CST", "qBCMono", "adRemICMS", "vICMSMono", "qBCMonoReten", "adRemICMSReten", "vICMSMonoReten"}},
      {cst61, 4.0, [](TICMS&) {}, "ICMS61", {"orig", "CST", "qBCMonoRet", "adRemICMSRet", "vICMSMonoRet"}},
      // The reduction of the ad rem rate hangs on the quantity, not on the reduction itself; a negative
      // quantity counts as one.
      {cst15, 4.0, [](TICMS& i) { i.qBCMono = Currency(2); i.motRedAdRem = motOutros; },
       "ICMS15", {"orig", "CST", "qBCMono", "adRemICMS", "vICMSMono", "qBCMonoReten", "adRemICMSReten", "vICMSMonoReten",
                  "pRedAdRem", "motRedAdRem"}},
      {cst15, 4.0, [](TICMS& i) { i.qBCMono = Currency(-2); },
       "ICMS15", {"orig", "CST", "qBCMono", "adRemICMS", "vICMSMono", "qBCMonoReten", "adRemICMSReten", "vICMSMonoReten",
                  "pRedAdRem", "motRedAdRem"}},
      {cst53, 4.0, [](TICMS&) {}, "ICMS53", {"orig", "CST", "qBCMono"}},
      {cst53, 4.0, [](TICMS& i) { i.vICMSMonoOp = Currency(3); i.qBCMonoDif = Currency(1); },
       "ICMS53", {"orig", "CST", "qBCMono", "vICMSMonoOp", "qBCMonoDif"}},
      // The rows of the older layouts.
      {cst00, 3.1, [](TICMS& i) { i.pFCP = Currency(2); }, "ICMS00", {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS"}},
      {cst20, 3.0, [](TICMS& i) { i.vICMSDeson = Currency(3); i.motDesICMS = mdiOutros; },
       "ICMS20", {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"}},
      {cst20, 3.1, [](TICMS& i) { i.vICMSDeson = Currency(3); i.motDesICMS = mdiOutros; i.indDeduzDeson = tieSim; },
       "ICMS20", {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "vICMSDeson", "motDesICMS"}},
      {cst41, 2.0, [](TICMS& i) { i.motDesICMS = mdiOutros; }, "ICMS40", {"orig", "CST"}},
      {cst60, 1.1,
       [](TICMS& i) {
         // A retained base, a fund value and an effective value are all set, yet layout 1.10
         // expects just two fields, and under the names "vBCST" and "vICMSST". From 2.00 on the
         // retained base is called "vBCSTRet".
         i.vBCSTRet = Currency(1);
         i.vFCPSTRet = Currency(1);
         i.vICMSEfet = Currency(1);
       },
       "ICMS60", {"orig", "CST", "vBCST", "vICMSST"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao, 55);
    t.NFe.Emit.CRT = crtRegimeNormal;
    // The state matters for "ICMS51". With this code the fields at zero are left out, so the row
    // without a base mode gives only the origin and the code; the test of field details shows
    // three states where the same fields are written at zero.
    t.NFe.Ide.cUF = 31;
    TICMS& icms = t.Imposto().ICMS;
    icms.CST = c.cst;
    // The change runs after the code is set, so a row may alter whatever the setup left at its
    // default.
    c.ajuste(icms);
    TKitXmlNode* interno = Interno(t.W.Gerar_Det_Imposto_ICMS(0));
    ASSERT_NE(interno, nullptr) << qPrintable(c.grupo);
    EXPECT_EQ(interno->Name(), c.grupo);
    EXPECT_EQ(Filhos(interno), c.campos) << qPrintable(c.grupo) << ' ' << c.versao;
    // The order is compared with the package only from 4.00 on. For older layouts the literal list
    // of the row is the whole check.
    if (c.versao >= 4.0) EXPECT_TRUE(NaOrdemDoPacote(interno, c.grupo));
  }
}

// The poverty-fund, ST poverty-fund, relief and effective rows of each group: each under its own condition and
// only from the layout that has them; in "ICMS90" they are optional and stand apart from the blocks they follow.
TEST(WriterICMS, FundReliefAndEffectiveRowsByGroup)
{
  // The rows set as little as possible: one value of a trio, such as the fund's base, rate and
  // amount, is expected to bring the other two along at zero. "ICMS90" is the exception, where
  // each fund field stands for itself.
  struct Caso {
    const char* nome;
    TCSTIcms cst;
    double versao;
    void (*ajuste)(TICMS&);
    QStringList campos;
  } casos[] = {
      {"ICMS10 with both funds", cst10, 4.0, [](TICMS& i) { i.vBCFCP = Currency(1); i.vFCPST = Currency(1); },
       {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "vBCFCP", "pFCP", "vFCP", "modBCST", "vBCST", "pICMSST",
        "vICMSST", "vBCFCPST", "pFCPST", "vFCPST"}},
      {"ICMS10 before 4.00", cst10, 3.1,
       [](TICMS& i) {
         // The three values are those that open the fund and relief rows of "ICMS10" at 4.00. At
         // 3.10 the same group must end with the substitution amounts.
         i.vFCP = Currency(1);
         i.vFCPST = Currency(1);
         i.vICMSSTDeson = Currency(1);
       },
       {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "vBCST", "pICMSST", "vICMSST"}},
      {"ICMS70 with every row", cst70, 4.0,
       [](TICMS& i) {
         // The amount opens the own fund's three fields and the rate opens those of the
         // substitution fund: the trigger need not be the same member in the two trios. Both
         // reliefs follow at the end, the own ICMS first.
         i.vFCP = Currency(1);
         i.pFCPST = Currency(1);
         i.vICMSDeson = Currency(1);
         i.motDesICMS = mdiOutros;
         i.indDeduzDeson = tieSim;
         i.vICMSSTDeson = Currency(1);
         i.motDesICMSST = mdiOutros;
       },
       {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "vBCFCP", "pFCP", "vFCP", "modBCST", "vBCST",
        "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST", "vICMSDeson", "motDesICMS", "indDeduzDeson",
        "vICMSSTDeson", "motDesICMSST"}},
      {"ICMS90 funds without their blocks", cst90, 4.0,
       [](TICMS& i) {
         // No base or amount of ICMS is set, so neither of the group's blocks appears. The fund
         // fields come without them, and only the two that hold a value: the base of the fund is
         // absent here, unlike in "ICMS10".
         i.pFCP = Currency(2);
         i.vFCPST = Currency(1);
         i.vICMSSTDeson = Currency(1);
         i.motDesICMSST = mdiOutros;
       },
       {"orig", "CST", "pFCP", "vFCPST", "vICMSSTDeson", "motDesICMSST"}},
      {"ICMS51 fund in a state that leaves zeros out", cst51, 4.0,
       [](TICMS& i) {
         // Without a base mode this state leaves out the group's own fields at zero. The fund's
         // base nevertheless brings its three fields, so the two parts are decided apart.
         i.modBC = dbiNenhum;
         i.vBCFCP = Currency(1);
       },
       {"orig", "CST", "vBCFCP", "pFCP", "vFCP"}},
      {"ICMS60 effective values", cst60, 4.0, [](TICMS& i) { i.vICMSEfet = Currency(1); },
       {"orig", "CST", "pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"}},
      {"ICMS60 effective values before 4.00", cst60, 3.1, [](TICMS& i) { i.vICMSEfet = Currency(1); },
       {"orig", "CST"}},
      // The relief rows from the layout that has them: 3.00 in ICMS70, 3.10 in ICMS90.
      {"ICMS70 relief before 3.00", cst70, 2.0,
       [](TICMS& i) {
         // At layout 2.00 the relief amount and its reason are dropped from "ICMS70". At 3.00 the
         // same values are written, as the table of the normal regime shows.
         i.vICMSDeson = Currency(1);
         i.motDesICMS = mdiOutros;
       },
       {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "vBCST", "pICMSST", "vICMSST"}},
      {"ICMS90 relief before 3.10", cst90, 3.0,
       [](TICMS& i) {
         // The base is there to open the own block, so that the group is not empty and the missing
         // relief rows can be put down to layout 3.00.
         i.vBC = Currency(10);
         i.vICMSDeson = Currency(1);
         i.motDesICMS = mdiOutros;
       },
       {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao, 55);
    t.NFe.Emit.CRT = crtRegimeNormal;
    t.NFe.Ide.cUF = 31;
    t.W.FpUsar_tcDe4 = c.versao >= 3.1;
    TICMS& icms = t.Imposto().ICMS;
    icms.CST = c.cst;
    c.ajuste(icms);
    TKitXmlNode* interno = Interno(t.W.Gerar_Det_Imposto_ICMS(0));
    ASSERT_NE(interno, nullptr) << c.nome;
    EXPECT_EQ(Filhos(interno), c.campos) << c.nome;
    if (c.versao >= 4.0) EXPECT_TRUE(NaOrdemDoPacote(interno, interno->Name())) << c.nome;
  }
}

TEST(WriterICMS, FieldDetailsOfTheNormalRegime)
{
  // One fixture serves several parts of this test. The writer keeps its rate format between the
  // calls, which is itself checked here, so the order of the steps matters.
  TEscritorTeste t(4.0, 55);
  t.NFe.Emit.CRT = crtRegimeNormal;
  TICMS& icms = t.Imposto().ICMS;
  icms.CST = cst53;
  // A deferral of exactly 100 is expected with two decimals, "100.00", and 33.3333 with four. The
  // member that holds the format follows: tcDe2 after the first call, tcDe4 after the second.
  icms.pDif = Currency(100);
  EXPECT_EQ(Interno(t.W.Gerar_Det_Imposto_ICMS(0))->Find(QStringLiteral("pDif"))->Content(), QStringLiteral("100.00"));
  EXPECT_EQ(t.W.FormatoAliq4ou2, tcDe2);
  icms.pDif = Currency(33.3333);
  EXPECT_EQ(Interno(t.W.Gerar_Det_Imposto_ICMS(0))->Find(QStringLiteral("pDif"))->Content(), QStringLiteral("33.3333"));
  // The format chosen for the deferral stays with the writer after the group.
  EXPECT_EQ(t.W.FormatoAliq4ou2, tcDe4);

  icms.CST = cst51;
  // In these three states "ICMS51" writes its fields even when they are zero; nothing but the code
  // is set here, and ten fields are expected.
  for (const int cUF : {33, 35, 41}) {
    t.NFe.Ide.cUF = cUF;
    EXPECT_EQ(Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0))),
              QStringList({"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMSOp", "pDif", "vICMSDif", "vICMS"}))
        << cUF;
    // Where the fields are written at zero, a base mode of none still leaves "modBC" out, with no alert.
    icms.modBC = dbiNenhum;
    // The fixture is reused, so alerts of earlier calls are removed before the claim that leaving
    // out the base mode raises none.
    t.Alertas().clear();
    EXPECT_EQ(Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0))),
              QStringList({"orig", "CST", "pRedBC", "vBC", "pICMS", "vICMSOp", "pDif", "vICMSDif", "vICMS"}))
        << cUF;
    EXPECT_EQ(t.Alertas(), QStringList()) << cUF;
    // The mode is put back because the next state starts with the full list again, "modBC"
    // included.
    icms.modBC = dbiMargemValorAgregado;
  }
  // The deferral group "ICMS51" also writes a "pDif", but the format must still be the one that
  // the last "ICMS53" left behind.
  EXPECT_EQ(t.W.FormatoAliq4ou2, tcDe4) << "only the single-phase deferral group sets it";

  // An emitter of the Simples Nacional above its revenue limit takes the normal regime's groups.
  TEscritorTeste excesso(4.0, 55);
  excesso.NFe.Emit.CRT = crtSimplesExcessoReceita;
  excesso.Imposto().ICMS.CST = cst00;
  // The Simples code is filled as well, so the group shows which of the two codes was followed:
  // "ICMS00" means that the tax code won.
  excesso.Imposto().ICMS.CSOSN = csosn102;
  EXPECT_EQ(Interno(excesso.W.Gerar_Det_Imposto_ICMS(0))->Name(), QStringLiteral("ICMS00"));

  // Rates by the layout's four decimals, but the sharing group's base reduction and ICMS90's added margin,
  // which keep two whatever the layout.
  const struct {
    // Each row asks for the text of one rate in one group. 33.3333 has digits in all four places,
    // so "33.33" and "33.3333" reveal the number of decimals used; a round value would leave more
    // room for doubt.
    TCSTIcms cst;
    const char* tag;
    const char* texto;
  } taxas[] = {{cst10, "pMVAST", "33.3333"}, {cst70, "pMVAST", "33.3333"}, {cst90, "pMVAST", "33.33"},
               {cstPart90, "pMVAST", "33.33"}, {cstPart10, "pMVAST", "33.3333"}, {cst20, "pRedBC", "33.3333"},
               {cstPart10, "pRedBC", "33.33"}, {cstPart90, "pRedBC", "33.3333"}, {cst90, "pRedBC", "33.3333"}};
  for (const auto& k : taxas) {
    TEscritorTeste e(4.0, 55);
    e.NFe.Emit.CRT = crtRegimeNormal;
    TICMS& x = e.Imposto().ICMS;
    x.CST = k.cst;
    // The amounts open the two blocks of "ICMS90", which would otherwise write neither rate. The
    // other groups write them in any case.
    x.vBC = x.vICMS = x.vBCST = x.vICMSST = Currency(10);
    x.pMVAST = x.pRedBC = Currency(33.3333);
    TKitXmlNode* campo = Interno(e.W.Gerar_Det_Imposto_ICMS(0))->Find(QString::fromLatin1(k.tag));
    ASSERT_NE(campo, nullptr) << k.tag << ' ' << int(k.cst);
    EXPECT_EQ(campo->Content(), QString::fromLatin1(k.texto)) << k.tag << ' ' << int(k.cst);
  }

  // The three codes of ICMS40 each write their own.
  for (const auto& [cst, codigo] : {std::pair{cst40, "40"}, std::pair{cst41, "41"}, std::pair{cst50, "50"}}) {
    // Three codes share one group name, so the name alone does not say which code was written. The
    // "CST" field is therefore read too.
    TEscritorTeste e(4.0, 55);
    e.NFe.Emit.CRT = crtRegimeNormal;
    e.Imposto().ICMS.CST = cst;
    TKitXmlNode* g = Interno(e.W.Gerar_Det_Imposto_ICMS(0));
    EXPECT_EQ(g->Name(), QStringLiteral("ICMS40"));
    EXPECT_EQ(g->Find(QStringLiteral("CST"))->Content(), QLatin1String(codigo));
  }

  // The first fixture is used again with the sharing group. The own operation's share is written
  // at zero with four decimals, and the missing state gives an empty field with its alert: both
  // are required in this group.
  icms.CST = cstPart10;
  icms.UFST.clear();
  t.Alertas().clear();
  TKitXmlNode* part = Interno(t.W.Gerar_Det_Imposto_ICMS(0));
  EXPECT_EQ(part->Find(QStringLiteral("pBCOp"))->Content(), QStringLiteral("0.0000"));
  EXPECT_EQ(part->Find(QStringLiteral("UFST"))->Content(), QString());
  EXPECT_TRUE(t.Alertas().contains(Alerta("N24", "UFST", "UF para qual é devido o ICMS ST", "Nenhum valor informado")));
}

// Every field of the normal-regime groups alerts under its own ID, tag and description: each amount and rate
// made too long for its field, the alerts in the order the fields are written.
TEST(WriterICMS, EveryNormalRegimeFieldAlertsUnderItsIdAndDescription)
{
  // The descriptions are kept by tag, since a field has the same text in the groups of this test.
  // Several tags share one text, such as the three ICMS amounts of "ICMS51", which is why the
  // identifier and the tag are compared along with it.
  const QHash<QString, QString> descricao{
      {"vBC", "Valor da BC do ICMS"},
      {"pRedBC", "Percentual da Redução de BC"},
      {"cBenefRBC", "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."},
      {"pICMS", "Alíquota do imposto"},
      {"vICMS", "Valor do ICMS"},
      {"vICMSOp", "Valor do ICMS"},
      {"pDif", "Percentual do diferimento"},
      {"vICMSDif", "Valor do ICMS"},
      {"vBCFCP", "Valor da Base de Cálculo do FCP"},
      {"pFCP", "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
      {"vFCP", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
      {"pFCPDif", "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
      {"vFCPDif", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"},
      {"vFCPEfet", "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
      {"pMVAST", "Percentual da margem de valor Adicionado do ICMS ST"},
      {"pRedBCST", "Percentual da Redução de BC do ICMS ST"},
      {"vBCST", "Valor da BC do ICMS ST"},
      {"pICMSST", "Alíquota do imposto do ICMS ST"},
      {"vICMSST", "Valor do ICMS Substituição Tributaria"},
      {"vBCFCPST", "Valor da Base de Cálculo do FCP por Substituição Tributária"},
      {"pFCPST", "Percentual do FCP retido por Substituição Tributária"},
      {"vFCPST", "Valor do FCP retido por Substituição Tributária"},
      {"pBCOp", "Percentual da BC operação própria"},
      {"UFST", "UF para qual é devido o ICMS ST"},
      {"vICMSSTDeson", "Valor do ICMS- ST desonerado"},
      {"vICMSDeson", "Valor do ICMS Desoneração"},
      {"vBCSTRet", "Valor da BC do ICMS ST Retido"},
      {"pST", "Alíquota suportada pelo Consumidor Final"},
      {"vICMSSubstituto", "Valor do ICMS Substituto"},
      {"vICMSSTRet", "Valor do ICMS Substituição Tributaria Retido"},
      {"vBCFCPSTRet", "Valor da Base de Cálculo do FCP por Substituição Tributária"},
      {"pFCPSTRet", "Percentual do FCP retido anteriormente por Substituição Tributária"},
      {"vFCPSTRet", "Valor do FCP retido por Substituição Tributária"},
      {"pRedBCEfet", "Percentual de redução da base de cálculo efetiva"},
      {"vBCEfet", "Valor da base de cálculo efetiva"},
      {"pICMSEfet", "Alíquota do ICMS efetiva"},
      {"vICMSEfet", "Valor do ICMS efetivo"},
  };
  // A field is given as its identifier, a space and its tag. The same tag may stand under another
  // identifier in another group: the relief amount is "N27a" in "ICMS20" and "N13a" in "ICMS40".
  const QStringList fcp{"N17a vBCFCP", "N17b pFCP", "N17c vFCP"};
  const QStringList st{"N19 pMVAST", "N20 pRedBCST", "N21 vBCST", "N22 pICMSST", "N23 vICMSST",
                       "N23a vBCFCPST", "N23b pFCPST", "N23d vFCPST"};
  // The lists follow the order of writing, not that of the identifiers: the sharing group and
  // "ICMS90" write the base before its reduction, so "N15" comes before "N14" there.
  const struct {
    TCSTIcms cst;
    QStringList campos;
  } casos[] = {
      {cst00, {"N15 vBC", "N16 pICMS", "N17 vICMS", "N17b pFCP", "N17c vFCP"}},
      {cst10, QStringList{"N15 vBC", "N16 pICMS", "N17 vICMS"} + fcp + st + QStringList{"N33a vICMSSTDeson"}},
      {cst20, QStringList{"N14 pRedBC", "N15 vBC", "N16 pICMS", "N17 vICMS"} + fcp + QStringList{"N27a vICMSDeson"}},
      {cst30, st + QStringList{"N27a vICMSDeson"}},
      {cst70, QStringList{"N14 pRedBC", "N15 vBC", "N16 pICMS", "N17 vICMS"} + fcp + st +
                  QStringList{"N27a vICMSDeson", "N33a vICMSSTDeson"}},
      {cst51, QStringList{"N14 pRedBC", "N14a cBenefRBC", "N15 vBC", "N16 pICMS", "N16a vICMSOp", "N16b pDif",
                          "N16c vICMSDif", "N17 vICMS"} +
                  fcp + QStringList{"N17d pFCPDif", "N17e vFCPDif", "N17f vFCPEfet"}},
      {cst60, {"N26 vBCSTRet", "N26.1 pST", "N26b vICMSSubstituto", "N27 vICMSSTRet", "N27a vBCFCPSTRet",
               "N27b pFCPSTRet", "N27d vFCPSTRet", "N34 pRedBCEfet", "N35 vBCEfet", "N36 pICMSEfet", "N37 vICMSEfet"}},
      {cst40, {"N13a vICMSDeson"}},
      {cstPart10, QStringList{"N15 vBC", "N14 pRedBC", "N16 pICMS", "N17 vICMS"} + st +
                      QStringList{"N25 pBCOp", "N24 UFST"}},
      {cst90, QStringList{"N15 vBC", "N14 pRedBC", "N16 pICMS", "N17 vICMS"} + fcp + st +
                  QStringList{"N27a vICMSDeson", "N33a vICMSSTDeson"}},
  };
  for (const auto& c : casos) {
    TEscritorTeste t(4.0, 55);
    t.NFe.Emit.CRT = crtRegimeNormal;
    // This is one of the states where "ICMS51" writes its fields in full, so the long list
    // expected for that group does not hang on which values are zero.
    t.NFe.Ide.cUF = 35;
    TICMS& i = t.Imposto().ICMS;
    i.CST = c.cst;
    // The same huge number goes into amounts and rates alike: with 14 integer digits it fits none
    // of them. Members that the group at hand does not use are set too, which the filter on the
    // alerts below has to allow for.
    for (Currency* v : {&i.pRedBC, &i.vBC, &i.pICMS, &i.vICMS, &i.pMVAST, &i.pRedBCST, &i.vBCST, &i.pICMSST,
                        &i.vICMSST, &i.pBCOp, &i.vBCSTRet, &i.vICMSSTRet, &i.vICMSDeson, &i.vICMSOp, &i.pDif,
                        &i.vICMSDif, &i.vBCFCP, &i.pFCP, &i.vFCP, &i.vBCFCPST, &i.pFCPST, &i.vFCPST, &i.vBCFCPSTRet,
                        &i.pFCPSTRet, &i.vFCPSTRet, &i.pST, &i.pRedBCEfet, &i.vBCEfet, &i.pICMSEfet, &i.vICMSEfet,
                        &i.vICMSSubstituto, &i.vICMSSTDeson, &i.pFCPDif, &i.vFCPDif, &i.vFCPEfet})
      *v = Currency(1e13);
    // The two text fields need values of their own to be too long: three letters for a state and
    // eleven characters for the benefit code.
    i.UFST = QStringLiteral("SPX");
    i.cBenefRBC = QStringLiteral("SP123456789");
    i.motDesICMS = i.motDesICMSST = mdiOutros;
    t.W.Gerar_Det_Imposto_ICMS(0);
    QStringList esperado;
    for (const QString& campo : c.campos) {
      // The text is cut at its first space: "N26.1 pST" gives the identifier "N26.1" and the tag
      // "pST". Identifiers with a point or a letter need no special care.
      const QString id = campo.section(QLatin1Char(' '), 0, 0), tag = campo.section(QLatin1Char(' '), 1);
      // A tag without a description gives "?", which matches no alert. A forgotten entry in the
      // table thus fails the test and does not pass silently.
      esperado << Alerta(id, tag, descricao.value(tag, QStringLiteral("?")), QStringLiteral("Tamanho maior que o máximo permitido"));
    }
    // Only alerts on size are kept. Groups such as "ICMS90" also report the values they have no
    // field for, and those alerts belong to another test.
    QStringList alertas = t.Alertas().filter(QStringLiteral("Tamanho maior"));
    // The value in brackets at the end is removed and the final point kept: "... permitido
    // [10000000000000]." becomes "... permitido.". The expected text can then be written without
    // the value, which differs between amounts and texts.
    for (QString& a : alertas) a.replace(QRegularExpression(QStringLiteral(" \\[[^\\]]*\\]\\.$")), QStringLiteral("."));
    EXPECT_EQ(alertas, esperado) << int(c.cst);
  }
}

// Every amount of the fuel, Simples Nacional and transfer groups set to one value.
static void ValoresDoSimplesEDoCombustivel(TICMS& i, Currency valor)
{
  // The loop runs over addresses, so the assignment reaches the members themselves. Two tests rely
  // on this list, one with a value too long for each field and one with values at the edge of the
  // rates. A field added to these groups has to be added here, or it stays at zero and neither
  // test sees it.
  for (Currency* v : {&i.pRedBC, &i.vBC, &i.pICMS, &i.vICMS, &i.pMVAST, &i.pRedBCST, &i.vBCST, &i.pICMSST,
                      &i.vICMSST, &i.vBCSTRet, &i.vICMSSTRet, &i.vBCFCPST, &i.pFCPST, &i.vFCPST, &i.vBCFCPSTRet,
                      &i.pFCPSTRet, &i.vFCPSTRet, &i.pST, &i.pCredSN, &i.vCredICMSSN, &i.vBCSTDest,
                      &i.vICMSSTDest, &i.pRedBCEfet, &i.vBCEfet, &i.pICMSEfet, &i.vICMSEfet, &i.vICMSSubstituto,
                      &i.qBCMono, &i.adRemICMS, &i.vICMSMono, &i.qBCMonoReten, &i.adRemICMSReten,
                      &i.vICMSMonoReten, &i.pRedAdRem, &i.vICMSMonoOp, &i.pDif, &i.vICMSMonoDif, &i.qBCMonoDif,
                      &i.adRemICMSDif, &i.qBCMonoRet, &i.adRemICMSRet, &i.vICMSMonoRet})
    *v = valor;
}

// The fuel, Simples Nacional and transfer groups: every field made too long alerts under its own ID, tag and
// description, in the order the fields are written (the transfer group's own IDs and texts included).
TEST(WriterICMS, EveryFuelSimplesAndTransferFieldAlertsUnderItsIdAndDescription)
{
  using Campos = std::vector<std::array<const char*, 3>>;
  // A field is an identifier, a tag and a description. The blocks that several groups share are
  // defined once and joined per case, so a change to a shared block shows in each group that
  // writes it.
  const Campos st{{"N19", "pMVAST", "Percentual da margem de valor Adicionado do ICMS ST"},
                  {"N20", "pRedBCST", "Percentual da Redução de BC do ICMS ST"},
                  {"N21", "vBCST", "Valor da BC do ICMS ST"},
                  {"N22", "pICMSST", "Alíquota do imposto do ICMS ST"},
                  {"N23", "vICMSST", "Valor do ICMS Substituição Tributaria"}};
  const Campos fcpST{{"N23a", "vBCFCPST", "Valor da Base de Cálculo do FCP por Substituição Tributária"},
                     {"N23b", "pFCPST", "Percentual do FCP retido por Substituição Tributária"},
                     {"N23d", "vFCPST", "Valor do FCP retido por Substituição Tributária"}};
  const Campos credito{
      {"N29", "pCredSN", "Alíquota aplicável de cálculo do crédito (Simples Nacional)."},
      {"N30", "vCredICMSSN",
       "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)"}};
  const Campos efetivos{{"N34", "pRedBCEfet", "Percentual de redução da base de cálculo efetiva"},
                        {"N35", "vBCEfet", "Valor da base de cálculo efetiva"},
                        {"N36", "pICMSEfet", "Alíquota do ICMS efetiva"},
                        {"N37", "vICMSEfet", "Valor do ICMS efetivo"}};
  // Joins blocks in the order given. That order is part of the expectation, because the alerts are
  // compared as a sequence.
  const auto junta = [](std::initializer_list<Campos> partes) {
    Campos r;
    for (const Campos& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
  };
  const Campos mono{{"N15", "qBCMono", "Quantidade tributada"},
                    {"N15", "adRemICMS", "Alíquota ad rem do imposto"},
                    {"N17", "vICMSMono", "Valor do ICMS próprio"}};
  // The regime selects which code counts. Normal-regime rows leave the Simples code empty; Simples
  // rows leave the tax code at cst00, since a fuel code there would bring the fuel group in place
  // of the Simples one.
  const struct {
    TpcnCRT crt;
    TCSTIcms cst;
    TCSOSNIcms csosn;
    Campos campos;
  } casos[] = {
      {crtRegimeNormal, cst02, csosnVazio, mono},
      {crtRegimeNormal, cst15, csosnVazio,
       junta({mono,
              {{"N15", "qBCMonoReten", "Quantidade tributada sujeita a retenção"},
               {"N15", "adRemICMSReten", "Alíquota ad rem do imposto com retenção "},
               {"N17", "vICMSMonoReten", "Valor do ICMS com retenção"},
               {"N15", "pRedAdRem", "Percentual de redução do valor da alíquota adrem do ICMS"}}})},
      {crtRegimeNormal, cst53, csosnVazio,
       {{"N15", "qBCMono", "Quantidade tributada"},
        {"N15", "adRemICMS", "Alíquota ad rem do imposto"},
        {"N15", "vICMSMonoOp", "Valor do ICMS da operação"},
        {"N15", "pDif", "Percentual do diferimento"},
        {"N43", "vICMSMonoDif", "Valor do ICMS diferido"},
        {"N39", "vICMSMono", "Valor do ICMS próprio"},
        {"N15", "qBCMonoDif", "Quantidade tributada diferida"},
        {"N15", "adRemICMSDif", "Alíquota ad rem do imposto diferido"}}},
      {crtRegimeNormal, cst61, csosnVazio,
       {{"N15", "qBCMonoRet", "Quantidade tributada retida anteriormente"},
        {"N15", "adRemICMSRet", "Alíquota ad rem do imposto retido anteriormente"},
        {"N17", "vICMSMonoRet", "Valor do ICMS retido anteriormente"}}},
      {crtRegimeNormal, cstRep41, csosnVazio,
       junta({{{"N26", "vBCSTRet", "BC do ICMS ST retido"},
               {"N26a", "pST", "Alíquota suportada pelo Consumidor Final"},
               {"N26b", "vICMSSubstituto", "Valor do ICMS Substituto"},
               {"N27", "vICMSSTRet", "Valor do ICMS Substituição Tributaria Retido"},
               {"N27a", "vBCFCPSTRet", "Valor da Base de Cálculo do FCP"},
               {"N27b", "pFCPSTRet", "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
               {"N27c", "vFCPSTRet", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
               {"N31", "vBCSTDest", "BC do ICMS ST da UF de destino"},
               {"N32", "vICMSSTDest", "BC do ICMS ST da UF de destino"}},
              efetivos})},
      {crtSimplesNacional, cst00, csosn101, credito},
      {crtSimplesNacional, cst00, csosn201, junta({st, fcpST, credito})},
      {crtSimplesNacional, cst00, csosn202, junta({st, fcpST})},
      {crtSimplesNacional, cst00, csosn500,
       junta({{{"N26", "vBCSTRet", "Valor da BC do ICMS ST Retido"},
               {"N26.1", "pST", "Alíquota suportada pelo Consumidor Final"},
               {"N26b", "vICMSSubstituto", "Valor do ICMS Substituto"},
               {"N27", "vICMSSTRet", "Valor do ICMS Substituição Tributaria Retido"},
               {"N27a", "vBCFCPSTRet", "Valor da Base de Cálculo do FCP por Substituição Tributária"},
               {"N27b", "pFCPSTRet", "Percentual do FCP retido anteriormente por Substituição Tributária"},
               {"N27d", "vFCPSTRet", "Valor do FCP retido por Substituição Tributária"}},
              efetivos})},
      {crtSimplesNacional, cst00, csosn900,
       junta({{{"N15", "vBC", "Valor da BC do ICMS"},
               {"N14", "pRedBC", "Percentual da Redução de BC"},
               {"N16", "pICMS", "Alíquota do imposto"},
               {"N17", "vICMS", "Valor do ICMS"}},
              st, fcpST, credito})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << int(c.cst) << ' ' << int(c.csosn));
    TEscritorTeste t(4.0, 55);
    t.NFe.Emit.CRT = c.crt;
    TICMS& i = t.Imposto().ICMS;
    i.CST = c.cst;
    i.CSOSN = c.csosn;
    ValoresDoSimplesEDoCombustivel(i, Currency(1e13));
    // A single call on a fresh fixture, so the alerts below belong to one group.
    t.W.Gerar_Det_Imposto_ICMS(0);
    QStringList esperado;
    // Identifiers and tags are plain ASCII and can be read as Latin-1. The descriptions have
    // accents and are UTF-8 in the source, so they need the other conversion.
    for (const auto& campo : c.campos)
      esperado << Alerta(QLatin1String(campo[0]), QLatin1String(campo[1]), QString::fromUtf8(campo[2]).trimmed(),
                         QStringLiteral("Tamanho maior que o máximo permitido")); // the alert trims the text
    QStringList alertas = t.Alertas().filter(QStringLiteral("Tamanho maior"));
    // Removes the bracketed value before the final point, as in the test of the normal regime,
    // since the expected texts are built without it.
    for (QString& a : alertas) a.replace(QRegularExpression(QStringLiteral(" \\[[^\\]]*\\]\\.$")), QStringLiteral("."));
    EXPECT_EQ(alertas, esperado);
  }
}

// The fuel, Simples Nacional and transfer groups: each field carries its own value (every value set, each a
// different one).
TEST(WriterICMS, EveryFuelSimplesAndTransferFieldFromItsOwnValue)
{
  using Campos = std::vector<std::pair<const char*, Currency TICMS::*>>;
  // The same joining of blocks as in the alert test, but for pairs of a tag and the member that
  // must feed it.
  const auto junta = [](std::initializer_list<Campos> partes) {
    Campos r;
    for (const Campos& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
  };
  // Tag and member bear the same name in each pair; what is tested is that the writer makes the
  // same connection.
  const Campos st{{"pMVAST", &TICMS::pMVAST}, {"pRedBCST", &TICMS::pRedBCST}, {"vBCST", &TICMS::vBCST},
                  {"pICMSST", &TICMS::pICMSST}, {"vICMSST", &TICMS::vICMSST}};
  const Campos fcpST{{"vBCFCPST", &TICMS::vBCFCPST}, {"pFCPST", &TICMS::pFCPST}, {"vFCPST", &TICMS::vFCPST}};
  const Campos credito{{"pCredSN", &TICMS::pCredSN}, {"vCredICMSSN", &TICMS::vCredICMSSN}};
  const Campos efetivos{{"pRedBCEfet", &TICMS::pRedBCEfet}, {"vBCEfet", &TICMS::vBCEfet},
                        {"pICMSEfet", &TICMS::pICMSEfet}, {"vICMSEfet", &TICMS::vICMSEfet}};
  const Campos retido{{"vBCSTRet", &TICMS::vBCSTRet}, {"pST", &TICMS::pST},
                      {"vICMSSubstituto", &TICMS::vICMSSubstituto}, {"vICMSSTRet", &TICMS::vICMSSTRet},
                      {"vBCFCPSTRet", &TICMS::vBCFCPSTRet}, {"pFCPSTRet", &TICMS::pFCPSTRet},
                      {"vFCPSTRet", &TICMS::vFCPSTRet}};
  const Campos mono{{"qBCMono", &TICMS::qBCMono}, {"adRemICMS", &TICMS::adRemICMS}, {"vICMSMono", &TICMS::vICMSMono}};
  const struct {
    TpcnCRT crt;
    TCSTIcms cst;
    TCSOSNIcms csosn;
    Campos campos;
  } casos[] = {
      {crtRegimeNormal, cst02, csosnVazio, mono},
      {crtRegimeNormal, cst15, csosnVazio,
       junta({mono,
              {{"qBCMonoReten", &TICMS::qBCMonoReten}, {"adRemICMSReten", &TICMS::adRemICMSReten},
               {"vICMSMonoReten", &TICMS::vICMSMonoReten}, {"pRedAdRem", &TICMS::pRedAdRem}}})},
      {crtRegimeNormal, cst53, csosnVazio,
       {{"qBCMono", &TICMS::qBCMono}, {"adRemICMS", &TICMS::adRemICMS}, {"vICMSMonoOp", &TICMS::vICMSMonoOp},
        {"pDif", &TICMS::pDif}, {"vICMSMonoDif", &TICMS::vICMSMonoDif}, {"vICMSMono", &TICMS::vICMSMono},
        {"qBCMonoDif", &TICMS::qBCMonoDif}, {"adRemICMSDif", &TICMS::adRemICMSDif}}},
      {crtRegimeNormal, cst61, csosnVazio,
       {{"qBCMonoRet", &TICMS::qBCMonoRet}, {"adRemICMSRet", &TICMS::adRemICMSRet},
        {"vICMSMonoRet", &TICMS::vICMSMonoRet}}},
      {crtRegimeNormal, cstRep41, csosnVazio,
       junta({retido, {{"vBCSTDest", &TICMS::vBCSTDest}, {"vICMSSTDest", &TICMS::vICMSSTDest}}, efetivos})},
      {crtSimplesNacional, cst00, csosn101, credito},
      {crtSimplesNacional, cst00, csosn201, junta({st, fcpST, credito})},
      {crtSimplesNacional, cst00, csosn500, junta({retido, efetivos})},
      {crtSimplesNacional, cst00, csosn900,
       junta({{{"vBC", &TICMS::vBC}, {"pRedBC", &TICMS::pRedBC}, {"pICMS", &TICMS::pICMS}, {"vICMS", &TICMS::vICMS}},
              st, fcpST, credito})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << int(c.cst) << ' ' << int(c.csosn));
    TEscritorTeste t(4.0, 55);
    t.NFe.Emit.CRT = c.crt;
    TICMS& i = t.Imposto().ICMS;
    i.CST = c.cst;
    i.CSOSN = c.csosn;
    // The first field gets 1, the second 2, and so on. The values are distinct, so a swapped pair
    // shows, and none is zero, so fields left out at zero are written. They are also small enough
    // for the tightest rate.
    for (size_t k = 0; k < c.campos.size(); ++k) i.*c.campos[k].second = Currency(double(k + 1));
    TKitXmlNode* g = Interno(t.W.Gerar_Det_Imposto_ICMS(0));
    ASSERT_NE(g, nullptr);
    for (size_t k = 0; k < c.campos.size(); ++k) {
      TKitXmlNode* campo = g->Find(QLatin1String(c.campos[k].first));
      ASSERT_NE(campo, nullptr) << c.campos[k].first;
      // The content is compared as a number, which makes the count of decimals irrelevant: "3.00"
      // and "3.0000" both equal 3. Small whole numbers are exact in a double, so plain equality is
      // enough.
      EXPECT_EQ(campo->Content().toDouble(), double(k + 1)) << c.campos[k].first;
    }
  }
}

// The rates of the fuel, Simples Nacional and transfer groups at the edge of their sizes: the ad rem rates and
// the single-phase deferral seven digits in any layout, the ad rem reduction five, the others seven from 3.10 and
// five below. Every value is set, so each row whose layout has it is written; 999.99 fits every rate, 1000 none.
TEST(WriterICMS, TheRatesOfTheFuelSimplesAndTransferGroupsAtTheirSizes)
{
  // The three rates of the substitution block, shared by several rows. The fund's rate is added
  // per row, because it exists only from 4.00 on in the Simples groups.
  const QStringList st{"pMVAST", "pRedBCST", "pICMSST"};
  const struct {
    TpcnCRT crt;
    TCSTIcms cst;
    TCSOSNIcms csosn;
    double versao;
    QStringList taxas; // the fields that 1000 does not fit
  } casos[] = {
      {crtRegimeNormal, cst02, csosnVazio, 4.0, {"adRemICMS"}},
      {crtRegimeNormal, cst02, csosnVazio, 3.0, {"adRemICMS"}},
      {crtRegimeNormal, cst15, csosnVazio, 4.0, {"adRemICMS", "adRemICMSReten", "pRedAdRem"}},
      {crtRegimeNormal, cst15, csosnVazio, 3.0, {"adRemICMS", "adRemICMSReten", "pRedAdRem"}},
      {crtRegimeNormal, cst53, csosnVazio, 3.0, {"adRemICMS", "pDif", "adRemICMSDif"}},
      {crtRegimeNormal, cst61, csosnVazio, 3.0, {"adRemICMSRet"}},
      {crtSimplesNacional, cst00, csosn101, 4.0, {"pCredSN"}},
      {crtSimplesNacional, cst00, csosn101, 3.0, {"pCredSN"}},
      {crtSimplesNacional, cst00, csosn201, 4.0, st + QStringList{"pFCPST", "pCredSN"}},
      {crtSimplesNacional, cst00, csosn201, 3.0, st + QStringList{"pCredSN"}},
      {crtSimplesNacional, cst00, csosn202, 4.0, st + QStringList{"pFCPST"}},
      {crtSimplesNacional, cst00, csosn500, 4.0, {"pST", "pFCPSTRet", "pRedBCEfet", "pICMSEfet"}},
      // Below 4.00 the retained group has no rate, no retained poverty fund and no effective values.
      {crtSimplesNacional, cst00, csosn500, 3.0, {}},
      {crtSimplesNacional, cst00, csosn900, 4.0, QStringList{"pRedBC", "pICMS"} + st + QStringList{"pFCPST", "pCredSN"}},
      {crtSimplesNacional, cst00, csosn900, 3.0, QStringList{"pRedBC", "pICMS"} + st + QStringList{"pCredSN"}},
      {crtRegimeNormal, cstRep41, csosnVazio, 4.0, {"pST", "pFCPSTRet", "pRedBCEfet", "pICMSEfet"}},
      // The transfer group's rate only from 4.00; its poverty fund and effective values in any layout.
      {crtRegimeNormal, cstRep41, csosnVazio, 3.0, {"pFCPSTRet", "pRedBCEfet", "pICMSEfet"}},
  };
  // Takes the tag out of an alert: in "ID:N19/pMVAST(" the group captures "pMVAST". The
  // parenthesis ends the match, so a tag is read whole.
  static const QRegularExpression campo(QStringLiteral("ID:[^/]*/(\\w+)\\("));
  for (const auto& c : casos) {
    // With four decimals 999.99 has seven digits and 1000 has eight; with two decimals they have
    // five and six. The one pair of values thus tests either size, whichever the layout gives the
    // rate.
    for (const double valor : {999.99, 1000.0}) {
      SCOPED_TRACE(testing::Message() << int(c.cst) << ' ' << int(c.csosn) << ' ' << c.versao << ' ' << valor);
      TEscritorTeste t(c.versao, 55);
      t.NFe.Emit.CRT = c.crt;
      TICMS& i = t.Imposto().ICMS;
      i.CST = c.cst;
      i.CSOSN = c.csosn;
      // The amounts get the same number as the rates. They have far more room, so even at 1000
      // only rates may appear among the alerts.
      ValoresDoSimplesEDoCombustivel(i, Currency(valor));
      t.W.Gerar_Det_Imposto_ICMS(0);
      QStringList maiores;
      for (const QString& a : t.Alertas().filter(QStringLiteral("Tamanho maior")))
        maiores << campo.match(a).captured(1);
      // The lower value must raise no size alert at all. The upper one must name exactly the rates
      // of the row, in the order of writing; a rate missing from the result is one with more room
      // than expected, or one that was not written.
      EXPECT_EQ(maiores, valor < 1000 ? QStringList() : c.taxas) << qPrintable(t.Alertas().join('\n'));
    }
  }
}

// The rates of the normal regime's groups: four decimals and seven digits from layout 3.10, two and five below;
// the sharing group's base reduction and the added margin of ICMS90 and the sharing group keep five digits.
TEST(WriterICMS, TheRatesOfTheNormalRegimeGroupsAtTheirSizes)
{
  // The substitution rates together with the fund's. Rows for 3.00 name the three others singly,
  // as the fund has no place there.
  const QStringList st{"pMVAST", "pRedBCST", "pICMSST", "pFCPST"};
  // The two sharing codes differ: the row for cstPart10 includes the rate of the substitution
  // fund, the one for cstPart90 does not. The "pBCOp" percentage closes both.
  const struct {
    TCSTIcms cst;
    double versao;
    QStringList taxas; // the fields that 1000 does not fit
  } casos[] = {
      {cst00, 4.0, {"pICMS", "pFCP"}},
      {cst10, 4.0, QStringList{"pICMS", "pFCP"} + st},
      {cst20, 4.0, {"pRedBC", "pICMS", "pFCP"}},
      {cst30, 4.0, st},
      {cst51, 4.0, {"pRedBC", "pICMS", "pDif", "pFCP", "pFCPDif"}},
      {cst51, 3.0, {"pRedBC", "pICMS", "pDif"}},
      {cst60, 4.0, {"pST", "pFCPSTRet", "pRedBCEfet", "pICMSEfet"}},
      {cst70, 4.0, QStringList{"pRedBC", "pICMS", "pFCP"} + st},
      {cst70, 3.0, {"pRedBC", "pICMS", "pMVAST", "pRedBCST", "pICMSST"}},
      {cst90, 4.0, QStringList{"pRedBC", "pICMS", "pFCP"} + st},
      {cstPart10, 4.0, QStringList{"pRedBC", "pICMS"} + st + QStringList{"pBCOp"}},
      {cstPart90, 4.0, {"pRedBC", "pICMS", "pMVAST", "pRedBCST", "pICMSST", "pBCOp"}},
  };
  static const QRegularExpression campo(QStringLiteral("ID:[^/]*/(\\w+)\\("));
  for (const auto& c : casos) {
    for (const double valor : {999.99, 1000.0}) {
      SCOPED_TRACE(testing::Message() << int(c.cst) << ' ' << c.versao << ' ' << valor);
      TEscritorTeste t(c.versao, 55);
      t.NFe.Emit.CRT = crtRegimeNormal;
      // With this state "ICMS51" writes its fields even at zero. The sharing groups get their
      // state just below, so that a missing one adds no alert.
      t.NFe.Ide.cUF = 35;
      TICMS& i = t.Imposto().ICMS;
      i.CST = c.cst;
      i.UFST = QStringLiteral("RJ");
      // The base values open the blocks, and the rates are what is measured. Giving all of them
      // the same number keeps the setup to one loop, since the amounts take it easily.
      for (Currency* v : {&i.pRedBC, &i.vBC, &i.pICMS, &i.vICMS, &i.vICMSOp, &i.pDif, &i.vICMSDif, &i.vBCFCP,
                          &i.pFCP, &i.vFCP, &i.pFCPDif, &i.vFCPDif, &i.pMVAST, &i.pRedBCST, &i.vBCST, &i.pICMSST,
                          &i.vICMSST, &i.vBCFCPST, &i.pFCPST, &i.vFCPST, &i.pBCOp, &i.vBCSTRet, &i.pST,
                          &i.vICMSSTRet, &i.vBCFCPSTRet, &i.pFCPSTRet, &i.vFCPSTRet, &i.pRedBCEfet, &i.vBCEfet,
                          &i.pICMSEfet, &i.vICMSEfet})
        *v = Currency(valor);
      t.W.Gerar_Det_Imposto_ICMS(0);
      QStringList maiores;
      for (const QString& a : t.Alertas().filter(QStringLiteral("Tamanho maior")))
        maiores << campo.match(a).captured(1);
      EXPECT_EQ(maiores, valor < 1000 ? QStringList() : c.taxas) << qPrintable(t.Alertas().join('\n'));
    }
  }
}

// The coded fields of the Simples Nacional and ad rem reduction rows: their codes as the tables give them and
// their descriptions in full.
TEST(WriterICMS, TheSimplesAndAdRemCodesAndTheirDescriptions)
{
  const QString dCSOSN = QStringLiteral("Código de Situação da Operação – Simples Nacional");
  // The description contains a dash that looks like a hyphen. This checks the test's own text
  // first, so a hyphen typed there by mistake is reported as such and not as a fault of the alert.
  ASSERT_EQ(dCSOSN.count(QChar(0x2013)), 1) << "an en dash";
  TEscritorTeste sn(4.0, 65);
  sn.NFe.Emit.CRT = crtSimplesNacional;
  // Without a code there is no group to choose. The element has no group, and the alert shows the
  // code in brackets, here with nothing between them.
  sn.Imposto().ICMS.CSOSN = csosnVazio;
  EXPECT_EQ(Interno(sn.W.Gerar_Det_Imposto_ICMS(0)), nullptr);
  EXPECT_EQ(sn.Alertas(), QStringList{Alerta("N12a", "CSOSN", dCSOSN, "Código sem grupo de ICMS no leiaute []")});

  const QString dMot = QStringLiteral("Motivo da redução do adrem");
  // Two reasons with a code and one number that no reason has. The last must give an empty field
  // with an alert, not a field left out.
  const struct {
    TmotRedAdRem motivo;
    const char* codigo;
    QStringList alertas;
  } motivos[] = {{motTranspColetivo, "1", {}},
                 {motOutros, "9", {}},
                 {TmotRedAdRem(200), "", {Alerta("N33b", "motRedAdRem", dMot, "Nenhum valor informado")}}};
  for (const auto& m : motivos) {
    TEscritorTeste t(4.0, 55);
    t.NFe.Emit.CRT = crtRegimeNormal;
    TICMS& i = t.Imposto().ICMS;
    i.CST = cst15;
    // The quantity opens the rows of the reduction. The percentage alone would not, as the table
    // of the normal regime shows for the same code.
    i.qBCMono = Currency(2);
    i.pRedAdRem = Currency(10);
    i.motRedAdRem = m.motivo;
    TKitXmlNode* g = Interno(t.W.Gerar_Det_Imposto_ICMS(0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Find(QStringLiteral("pRedAdRem"))->Content(), QStringLiteral("10.00"));
    EXPECT_EQ(g->Find(QStringLiteral("motRedAdRem"))->Content(), QLatin1String(m.codigo)) << int(m.motivo);
    EXPECT_EQ(t.Alertas(), m.alertas) << int(m.motivo);
  }
}

// Each value of a condition that names several ("any of ... greater than zero") opens its rows alone.
TEST(WriterICMS, EachValueOfAConditionOpensItsRows)
{
  // A row sets one member and then looks for a field of the block it opens. Where possible the
  // field is a different one from the member set, which proves that the whole block came. In
  // "ICMS90" the fund fields are independent, so there each row names the same field twice.
  const struct {
    TCSTIcms cst;
    Currency TICMS::*valor;
    const char* campo; // a field of the rows it opens
  } casos[] = {
      {cst00, &TICMS::pFCP, "vFCP"},          {cst00, &TICMS::vFCP, "pFCP"},
      {cst10, &TICMS::vBCFCP, "vFCP"},        {cst10, &TICMS::pFCP, "vBCFCP"},        {cst10, &TICMS::vFCP, "vBCFCP"},
      {cst10, &TICMS::vBCFCPST, "vFCPST"},    {cst10, &TICMS::pFCPST, "vBCFCPST"},    {cst10, &TICMS::vFCPST, "vBCFCPST"},
      {cst10, &TICMS::vICMSSTDeson, "motDesICMSST"},
      {cst20, &TICMS::vICMSDeson, "motDesICMS"},
      {cst51, &TICMS::pFCPDif, "vFCPDif"},    {cst51, &TICMS::vFCPDif, "pFCPDif"},    {cst51, &TICMS::vFCPEfet, "pFCPDif"},
      {cst60, &TICMS::vBCSTRet, "vICMSSTRet"}, {cst60, &TICMS::pST, "vBCSTRet"},      {cst60, &TICMS::vICMSSubstituto, "vBCSTRet"},
      {cst60, &TICMS::vICMSSTRet, "vBCSTRet"}, {cst60, &TICMS::vBCFCPSTRet, "vFCPSTRet"},
      {cst60, &TICMS::pFCPSTRet, "vBCFCPSTRet"}, {cst60, &TICMS::vFCPSTRet, "vBCFCPSTRet"},
      {cst60, &TICMS::pRedBCEfet, "vICMSEfet"}, {cst60, &TICMS::vBCEfet, "pRedBCEfet"}, {cst60, &TICMS::pICMSEfet, "pRedBCEfet"},
      {cst60, &TICMS::vICMSEfet, "pRedBCEfet"},
      {cst90, &TICMS::vBC, "modBC"},          {cst90, &TICMS::vICMS, "modBC"},
      {cst90, &TICMS::vBCST, "modBCST"},      {cst90, &TICMS::vICMSST, "modBCST"},    {cst90, &TICMS::pICMSST, "modBCST"},
      {cst90, &TICMS::vBCFCP, "vBCFCP"},      {cst90, &TICMS::pFCP, "pFCP"},          {cst90, &TICMS::vFCP, "vFCP"},
      {cst90, &TICMS::vBCFCPST, "vBCFCPST"},  {cst90, &TICMS::pFCPST, "pFCPST"},      {cst90, &TICMS::vFCPST, "vFCPST"},
      {cst90, &TICMS::vICMSDeson, "motDesICMS"}, {cst90, &TICMS::vICMSSTDeson, "motDesICMSST"},
  };
  for (const auto& c : casos) {
    TEscritorTeste t(4.0, 55);
    t.NFe.Emit.CRT = crtRegimeNormal;
    t.NFe.Ide.cUF = 31;
    TICMS& i = t.Imposto().ICMS;
    i.CST = c.cst;
    // Leaving the mode at none keeps the own fields of "ICMS51" out of the way in this state, so
    // what appears after the change comes from the value set.
    i.modBC = dbiNenhum;
    // The group is written twice by one fixture, before and after the single change. Without the
    // first reading, a field that is written in any case would pass as if the value had opened it.
    const QStringList antes = Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0)));
    i.*c.valor = Currency(1);
    const QStringList depois = Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0)));
    EXPECT_FALSE(antes.contains(QLatin1String(c.campo))) << int(c.cst) << ' ' << c.campo;
    EXPECT_TRUE(depois.contains(QLatin1String(c.campo))) << int(c.cst) << ' ' << c.campo << ": "
                                                         << qPrintable(depois.join(','));
  }

  // ICMS40's relief rows, with the deduction indicator from 4.00.
  for (const double versao : {3.1, 4.0}) {
    TEscritorTeste t(versao, 55);
    t.NFe.Emit.CRT = crtRegimeNormal;
    TICMS& i = t.Imposto().ICMS;
    i.CST = cst40;
    i.vICMSDeson = Currency(1);
    i.motDesICMS = mdiOutros;
    i.indDeduzDeson = tieSim;
    // The expected list grows by the indicator at 4.00 only. The same three values are set in both
    // rounds, so the layout alone makes the difference.
    QStringList esperado{"orig", "CST", "vICMSDeson", "motDesICMS"};
    if (versao >= 4.0) esperado << "indDeduzDeson";
    EXPECT_EQ(Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0))), esperado) << versao;
  }
}

// Each group's relief rows from the first layout that has them, and ICMS60's retained rows from 2.00: every
// layout version on either side of the boundary.
TEST(WriterICMS, TheReliefAndRetainedRowsFromTheirLayout)
{
  // Each group has its first layout: "ICMS70" has the relief from 3.00, the others from 3.10, and
  // "ICMS60" its retained base from 2.00. With five layouts per group, thirty combinations are
  // written.
  const struct {
    TCSTIcms cst;
    double desde;
    const char* campo;
  } grupos[] = {{cst20, 3.1, "vICMSDeson"}, {cst30, 3.1, "vICMSDeson"}, {cst40, 3.1, "vICMSDeson"},
                {cst70, 3.0, "vICMSDeson"}, {cst90, 3.1, "vICMSDeson"}, {cst60, 2.0, "vBCSTRet"}};
  for (const auto& g : grupos)
    for (const double versao : {1.1, 2.0, 3.0, 3.1, 4.0}) {
      TEscritorTeste t(versao, 55);
      t.NFe.Emit.CRT = crtRegimeNormal;
      TICMS& i = t.Imposto().ICMS;
      i.CST = g.cst;
      // The relief and the retained base are set for each group, including those that do not use
      // one of them. Only the field named by the row is looked at.
      i.vICMSDeson = Currency(1);
      i.motDesICMS = mdiOutros;
      i.vBCSTRet = Currency(1);
      // The comparison of the two versions is exact, which is sound because both sides are the
      // same literals: 3.1 in the loop equals 3.1 in the table.
      EXPECT_EQ(Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0))).contains(QLatin1String(g.campo)), versao >= g.desde)
          << int(g.cst) << ' ' << versao;
    }
}

// The rows that layout 4.00 brought stay out of 3.10, their values set or not.
TEST(WriterICMS, TheRowsOfLayout400AreLeftOutBelowIt)
{
  // The change sets what opens the field at 4.00 and, where needed, what opens the group around
  // it: for cst60 the retained base is there so that the rows before the fund are written in both
  // layouts.
  const struct {
    TCSTIcms cst;
    void (*ajuste)(TICMS&);
    const char* campo;
  } casos[] = {
      {cst60, [](TICMS& i) { i.vBCSTRet = i.vFCPSTRet = Currency(1); }, "vFCPSTRet"},
      {cst51, [](TICMS& i) { i.pFCPDif = Currency(1); }, "pFCPDif"},
      {cst30, [](TICMS& i) { i.vICMSDeson = Currency(1); i.indDeduzDeson = tieSim; }, "indDeduzDeson"},
      {cst70, [](TICMS& i) { i.vICMSSTDeson = Currency(1); }, "vICMSSTDeson"},
      {cst90, [](TICMS& i) { i.vBC = i.vICMSSTDeson = Currency(1); }, "vICMSSTDeson"},
  };
  for (const auto& c : casos)
    for (const double versao : {3.1, 4.0}) {
      TEscritorTeste t(versao, 55);
      t.NFe.Emit.CRT = crtRegimeNormal;
      TICMS& i = t.Imposto().ICMS;
      i.CST = c.cst;
      // Both reasons are set for each case before its own change runs, so a relief row that is
      // written does not also alert on a missing reason.
      i.motDesICMS = i.motDesICMSST = mdiOutros;
      c.ajuste(i);
      const QStringList f = Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0)));
      EXPECT_EQ(f.contains(QLatin1String(c.campo)), versao >= 4.0)
          << int(c.cst) << ' ' << versao << ": " << qPrintable(f.join(','));
    }
}

// The coded fields of the normal-regime groups left without a code: each alert names its field by ID, tag and
// description. ICMS40 of the older layouts under its own IDs and sizes.
TEST(WriterICMS, EveryCodedFieldUnderItsIdAndDescription)
{
  // These alerts share one reason, and the filter further down uses the same text to pick them
  // out.
  const QString nenhum = QStringLiteral("Nenhum valor informado");
  const QString orig = QStringLiteral("Origem da mercadoria"), modBC = QStringLiteral("Modalidade de determinação da BC do ICMS"),
                modBCST = QStringLiteral("Modalidade de determinação da BC do ICMS ST"),
                mot = QStringLiteral("Motivo da desoneração do ICMS"),
                motST = QStringLiteral("Motivo da desoneração do ICMS- ST");
  const struct {
    TCSTIcms cst;
    QStringList alertas;
  } casos[] = {
      {cst00, {Alerta("N11", "orig", orig, nenhum), Alerta("N13", "modBC", modBC, nenhum)}},
      {cst10, {Alerta("N11", "orig", orig, nenhum), Alerta("N13", "modBC", modBC, nenhum),
               Alerta("N18", "modBCST", modBCST, nenhum), Alerta("N33b", "motDesICMSST", motST, nenhum)}},
      {cst20, {Alerta("N11", "orig", orig, nenhum), Alerta("N13", "modBC", modBC, nenhum),
               Alerta("N28", "motDesICMS", mot, nenhum)}},
      {cst30, {Alerta("N11", "orig", orig, nenhum), Alerta("N18", "modBCST", modBCST, nenhum),
               Alerta("N28", "motDesICMS", mot, nenhum)}},
      {cst40, {Alerta("N11", "orig", orig, nenhum), Alerta("N13b", "motDesICMS", mot, nenhum)}},
      {cst51, {Alerta("N11", "orig", orig, nenhum), Alerta("N13", "modBC", modBC, nenhum)}},
      {cst70, {Alerta("N11", "orig", orig, nenhum), Alerta("N13", "modBC", modBC, nenhum),
               Alerta("N18", "modBCST", modBCST, nenhum), Alerta("N28", "motDesICMS", mot, nenhum),
               Alerta("N33b", "motDesICMSST", motST, nenhum)}},
      {cst90, {Alerta("N11", "orig", orig, nenhum), Alerta("N13", "modBC", modBC, nenhum),
               Alerta("N18", "modBCST", modBCST, nenhum), Alerta("N28", "motDesICMS", mot, nenhum),
               Alerta("N33b", "motDesICMSST", motST, nenhum)}},
      {cstPart10, {Alerta("N11", "orig", orig, nenhum), Alerta("N13", "modBC", modBC, nenhum),
                   Alerta("N18", "modBCST", modBCST, nenhum)}},
  };
  for (const auto& c : casos) {
    TEscritorTeste t(4.0, 55);
    t.NFe.Emit.CRT = crtRegimeNormal;
    t.NFe.Ide.cUF = 35;
    TICMS& i = t.Imposto().ICMS;
    i.CST = c.cst;
    // The number 200 stands for no entry of these enumerations, so the conversion finds no code.
    // The field is still written, empty, and the alert names it; this differs from the "none"
    // values, which can leave a field out.
    i.orig = TOrigemMercadoria(200);
    i.modBC = TpcnDeterminacaoBaseIcms(200);
    i.modBCST = TpcnDeterminacaoBaseIcmsST(200);
    i.motDesICMS = i.motDesICMSST = TpcnMotivoDesoneracaoICMS(200);
    // Own base, substitution base and both reliefs are above zero, so the rows that hold a coded
    // field are open in each group. Otherwise "ICMS90" would write none of its modes or reasons.
    i.vBC = i.vBCST = i.vICMSDeson = i.vICMSSTDeson = Currency(1);
    i.UFST = QStringLiteral("RJ");
    t.W.Gerar_Det_Imposto_ICMS(0);
    EXPECT_EQ(t.Alertas().filter(nenhum), c.alertas) << int(c.cst) << '\n' << qPrintable(t.Alertas().join('\n'));
  }

  // Below 3.10: the amount under N17 and the one-character reason under N28.
  TEscritorTeste t(3.0, 55);
  // The older form of "ICMS40" has two optional fields under other identifiers. The amount is too
  // long by its digits, and the reason by having two characters where one is allowed.
  t.NFe.Emit.CRT = crtRegimeNormal;
  TICMS& i = t.Imposto().ICMS;
  i.CST = cst40;
  i.vICMS = Currency(1e13);
  i.motDesICMS = mdiSolicitadoFisco;
  const QString codigo = MotivoDesoneracaoICMSToStr(mdiSolicitadoFisco);
  // The last part of the test depends on this code having two characters. Should the table of
  // reasons change, the failure appears here and not as a puzzling difference in the alerts.
  ASSERT_EQ(codigo.size(), 2);
  t.W.Gerar_Det_Imposto_ICMS(0);
  EXPECT_EQ(t.Alertas(),
            (QStringList{Alerta("N17", "vICMS", "Valor do ICMS", "Tamanho maior que o máximo permitido [10000000000000]"),
                         Alerta("N28", "motDesICMS", mot, "Tamanho maior que o máximo permitido [" + codigo + "]")}));
}

// The rates' largest size: seven digits from layout 3.10 (four decimals), five below (two decimals).
TEST(WriterICMS, TheRatesSizeByLayout)
{
  // The columns are the version, the largest rate that fits and the first that does not. 999.9999
  // uses seven digits with four decimals; 999.99 uses five with two.
  const struct {
    double versao, cabe, excede;
  } casos[] = {{4.0, 999.9999, 1000}, {3.1, 999.9999, 1000}, {3.0, 999.99, 1000}};
  for (const auto& c : casos) {
    for (const bool excede : {false, true}) {
      TEscritorTeste t(c.versao, 55);
      t.NFe.Emit.CRT = crtRegimeNormal;
      t.Imposto().ICMS.CST = cst00;
      t.Imposto().ICMS.pICMS = Currency(excede ? c.excede : c.cabe);
      t.W.Gerar_Det_Imposto_ICMS(0);
      // The whole list is compared, so the fitting rate must leave no alert of any kind: an
      // "ICMS00" with nothing but a rate is otherwise accepted.
      EXPECT_EQ(t.Alertas(),
                excede ? QStringList{Alerta("N16", "pICMS", "Alíquota do imposto",
                                            QStringLiteral("Tamanho maior que o máximo permitido [1000]"))}
                       : QStringList())
          << c.versao << ' ' << excede;
    }
  }
  // The sharing group's base reduction and ICMS90's added margin: five digits whatever the layout.
  const struct {
    // These two rates keep the shorter size at 4.00, where the neighbouring rates have the longer
    // one. 999.99 is their limit, and 1000 must alert.
    TCSTIcms cst;
    Currency TICMS::*campo;
    const char *id, *tag, *descricao;
  } fixos[] = {{cstPart10, &TICMS::pRedBC, "N14", "pRedBC", "Percentual da Redução de BC"},
               {cst90, &TICMS::pMVAST, "N19", "pMVAST", "Percentual da margem de valor Adicionado do ICMS ST"}};
  for (const auto& f : fixos) {
    for (const bool excede : {false, true}) {
      TEscritorTeste t(4.0, 55);
      t.NFe.Emit.CRT = crtRegimeNormal;
      TICMS& i = t.Imposto().ICMS;
      i.CST = f.cst;
      i.UFST = QStringLiteral("RJ");
      // "ICMS90" writes its added margin inside the substitution block, which a positive base
      // opens. The sharing group writes the block anyway.
      i.vBCST = Currency(1);
      // The pointer to member picks the rate of the row; the other rates stay at zero and cannot
      // add an alert on size.
      i.*f.campo = Currency(excede ? 1000 : 999.99);
      t.W.Gerar_Det_Imposto_ICMS(0);
      EXPECT_EQ(t.Alertas().filter(QStringLiteral("Tamanho maior")),
                excede ? QStringList{Alerta(f.id, f.tag, f.descricao, "Tamanho maior que o máximo permitido [1000]")}
                       : QStringList())
          << f.tag << ' ' << excede;
    }
  }
}

TEST(WriterICMS, TheTwoForcingOptions)
{
  // No amount is set in this test, so each row beyond the origin and the code is there because an
  // option forced it. The first option opens the retained values; the second opens the effective
  // values, and does so for a final consumer alone. Both also depend on the environment when they
  // are limited to homologation or production.
  struct Caso {
    TForcarGeracaoTag f938, f906;
    TKitTipoAmbiente amb;
    TpcnConsumidorFinal final;
    QStringList campos;
  } casos[] = {
      {fgtNunca, fgtNunca, taProducao, cfConsumidorFinal, {"orig", "CST"}},
      {fgtSempre, fgtNunca, taProducao, cfNao, {"orig", "CST", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet"}},
      {fgtSomenteHomologacao, fgtNunca, taProducao, cfNao, {"orig", "CST"}},
      {fgtSomenteHomologacao, fgtNunca, taHomologacao, cfNao,
       {"orig", "CST", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet"}},
      {fgtNunca, fgtSomenteProducao, taProducao, cfConsumidorFinal,
       {"orig", "CST", "pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"}},
      {fgtNunca, fgtSomenteProducao, taProducao, cfNao, {"orig", "CST"}},
      {fgtNunca, fgtSomenteProducao, taHomologacao, cfConsumidorFinal, {"orig", "CST"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, 65);
    t.NFe.Emit.CRT = crtRegimeNormal;
    t.NFe.Ide.tpAmb = c.amb;
    t.NFe.Ide.indFinal = c.final;
    t.W.Opcoes().ForcarGerarTagRejeicao938 = c.f938;
    t.W.Opcoes().ForcarGerarTagRejeicao906 = c.f906;
    // The group for tax already withheld is the one both options act on; at zero and without
    // options it holds two fields, as the first row shows.
    t.Imposto().ICMS.CST = cst60;
    EXPECT_EQ(Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0))), c.campos) << int(c.f938) << int(c.f906);

    t.NFe.Emit.CRT = crtSimplesNacional;
    t.Imposto().ICMS.CSOSN = csosn500;
    // The Simples group must hold the same fields as the normal one. Only the name of the second
    // field differs, so the list is copied and that entry replaced.
    QStringList sn = c.campos;
    sn[1] = QStringLiteral("CSOSN");
    EXPECT_EQ(Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0))), sn);

    // The transfer group: the forced rate and substitute's ICMS sit between the retained fields, the
    // effective values after the destination's.
    t.NFe.Emit.CRT = crtRegimeNormal;
    t.Imposto().ICMS.CST = cstRep41;
    // In the transfer group the retained base and amount and the two destination values are
    // written in any case. The options add only the rate with the substitute's ICMS, and the
    // effective values, so the list is put together from the row's own fields.
    QStringList st{"orig", "CST", "vBCSTRet"};
    if (c.campos.contains(QStringLiteral("pST"))) st << "pST" << "vICMSSubstituto";
    st << "vICMSSTRet" << "vBCSTDest" << "vICMSSTDest";
    if (c.campos.contains(QStringLiteral("vBCEfet"))) st << "pRedBCEfet" << "vBCEfet" << "pICMSEfet" << "vICMSEfet";
    EXPECT_EQ(Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0))), st) << int(c.f938) << int(c.f906);
  }
}

// Below 4.00 the options still open what they force: the retained block of "ICMSSN500" (without the
// rate and substitute's ICMS of 4.00) and the effective values of "ICMSST".
TEST(WriterICMS, TheForcingOptionsBelowLayout400)
{
  // At 3.10 each option is tried on both groups. The retained rows of the Simples group follow the
  // first option and ignore the second; for the transfer group it is the other way round, as its
  // retained fields are written without being forced.
  struct Caso {
    TpcnCRT crt;
    TCSTIcms cst;
    TForcarGeracaoTag f938, f906;
    QStringList campos;
  } casos[] = {
      {crtSimplesNacional, cst00, fgtSempre, fgtNunca, {"orig", "CSOSN", "vBCSTRet", "vICMSSTRet"}},
      {crtSimplesNacional, cst00, fgtNunca, fgtSempre, {"orig", "CSOSN"}},
      {crtRegimeNormal, cstRep41, fgtNunca, fgtSempre,
       {"orig", "CST", "vBCSTRet", "vICMSSTRet", "vBCSTDest", "vICMSSTDest", "pRedBCEfet", "vBCEfet", "pICMSEfet",
        "vICMSEfet"}},
      {crtRegimeNormal, cstRep41, fgtSempre, fgtNunca,
       {"orig", "CST", "vBCSTRet", "vICMSSTRet", "vBCSTDest", "vICMSSTDest"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(3.1, 55);
    t.NFe.Emit.CRT = c.crt;
    // The second option works for final consumers only. Setting this for each row makes sure that
    // the row where it has no effect fails to open the values for another reason.
    t.NFe.Ide.indFinal = cfConsumidorFinal;
    t.W.Opcoes().ForcarGerarTagRejeicao938 = c.f938;
    t.W.Opcoes().ForcarGerarTagRejeicao906 = c.f906;
    t.Imposto().ICMS.CST = c.cst;
    // The Simples code is filled in the normal-regime rows too, where the regime makes the writer
    // look at the tax code.
    t.Imposto().ICMS.CSOSN = csosn500;
    EXPECT_EQ(Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0))), c.campos) << int(c.crt) << int(c.f938) << int(c.f906);
  }
}

// Negative amounts open none of the optional rows of the Simples Nacional and transfer groups; the rows
// that are always written carry them as they are.
TEST(WriterICMS, NegativeAmountsOpenNoOptionalRow)
{
  // A row lists what is left when the amounts are -1. The optional blocks ask for a value above
  // zero, while an optional single field is dropped only at exactly zero; this is why the transfer
  // group keeps "pST" with its negative value.
  struct Caso {
    TpcnCRT crt;
    TCSTIcms cst;
    TCSOSNIcms csosn;
    QStringList campos;
  } casos[] = {
      {crtSimplesNacional, cst00, csosn201,
       {"orig", "CSOSN", "modBCST", "vBCST", "pICMSST", "vICMSST", "pCredSN", "vCredICMSSN"}},
      {crtSimplesNacional, cst00, csosn500, {"orig", "CSOSN"}},
      {crtSimplesNacional, cst00, csosn900, {"orig", "CSOSN"}},
      // Optional fields (occurrence 0) leave out only a zero.
      {crtRegimeNormal, cstRep41, csosnVazio,
       {"orig", "CST", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet", "vBCSTDest", "vICMSSTDest"}},
      // The normal regime's groups: no fund, relief, retained or effective rows, no block of ICMS90.
      {crtRegimeNormal, cst00, csosnVazio, {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS"}},
      {crtRegimeNormal, cst10, csosnVazio,
       {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "vBCST", "pICMSST", "vICMSST"}},
      {crtRegimeNormal, cst20, csosnVazio, {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"}},
      {crtRegimeNormal, cst30, csosnVazio, {"orig", "CST", "modBCST", "vBCST", "pICMSST", "vICMSST"}},
      {crtRegimeNormal, cst40, csosnVazio, {"orig", "CST"}},
      {crtRegimeNormal, cst51, csosnVazio, {"orig", "CST", "modBC", "vBC", "vICMS"}},
      {crtRegimeNormal, cst60, csosnVazio, {"orig", "CST"}},
      {crtRegimeNormal, cst70, csosnVazio,
       {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "vBCST", "pICMSST", "vICMSST"}},
      {crtRegimeNormal, cst90, csosnVazio, {"orig", "CST"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, 55);
    t.NFe.Emit.CRT = c.crt;
    TICMS& i = t.Imposto().ICMS;
    i.CST = c.cst;
    i.CSOSN = c.csosn;
    // Not each member is in this list: the own rate and the base reduction stay at zero. That
    // explains the row of "ICMS51", where the base and the amount are written with -1 and the
    // rate, being zero, is not.
    for (Currency* v : {&i.vBC, &i.vICMS, &i.vBCST, &i.vICMSST, &i.pICMSST, &i.vBCFCP, &i.pFCP, &i.vFCP,
                        &i.vBCFCPST, &i.pFCPST, &i.vFCPST, &i.pCredSN, &i.vICMSDeson, &i.vICMSSTDeson, &i.pFCPDif,
                        &i.vFCPDif, &i.vFCPEfet, &i.vBCSTRet, &i.pST, &i.vICMSSubstituto, &i.vICMSSTRet,
                        &i.vBCFCPSTRet, &i.pFCPSTRet, &i.vFCPSTRet, &i.pRedBCEfet, &i.vBCEfet, &i.pICMSEfet,
                        &i.vICMSEfet})
      *v = Currency(-1);
    EXPECT_EQ(Filhos(Interno(t.W.Gerar_Det_Imposto_ICMS(0))), c.campos) << int(c.cst) << ' ' << int(c.csosn);
  }
}

TEST(WriterICMS, SimplesNacionalGroups)
{
  // Several codes share a group: 400 is written in "ICMSSN102" and 203 in "ICMSSN202". The table
  // gives the group next to the code, and the change set by each row shows what opens the optional
  // fields.
  struct Caso {
    TCSOSNIcms csosn;
    double versao;
    void (*ajuste)(TICMS&);
    QString grupo;
    QStringList campos;
  } casos[] = {
      {csosn101, 4.0, [](TICMS&) {}, "ICMSSN101", {"orig", "CSOSN", "pCredSN", "vCredICMSSN"}},
      {csosn102, 4.0, [](TICMS&) {}, "ICMSSN102", {"orig", "CSOSN"}},
      {csosn400, 4.0, [](TICMS&) {}, "ICMSSN102", {"orig", "CSOSN"}},
      {csosn201, 3.1, [](TICMS& i) { i.vFCPST = Currency(1); },
       "ICMSSN201", {"orig", "CSOSN", "modBCST", "vBCST", "pICMSST", "vICMSST", "pCredSN", "vCredICMSSN"}},
      {csosn203, 4.0, [](TICMS& i) { i.vFCPST = Currency(1); },
       "ICMSSN202", {"orig", "CSOSN", "modBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST"}},
      {csosn500, 3.1, [](TICMS& i) { i.vBCSTRet = Currency(1); i.vICMSEfet = Currency(2); },
       "ICMSSN500", {"orig", "CSOSN", "vBCSTRet", "vICMSSTRet"}},
      {csosn500, 4.0, [](TICMS& i) { i.vFCPSTRet = Currency(1); i.vICMSEfet = Currency(2); },
       "ICMSSN500", {"orig", "CSOSN", "vBCFCPSTRet", "pFCPSTRet", "vFCPSTRet", "pRedBCEfet", "vBCEfet", "pICMSEfet",
                     "vICMSEfet"}},
      {csosn500, 4.0, [](TICMS& i) { i.vICMSSubstituto = Currency(1); },
       "ICMSSN500", {"orig", "CSOSN", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet"}},
      // Without the option a zero substitute value is left out; the other retained fields are written.
      {csosn500, 4.0, [](TICMS& i) { i.vBCSTRet = Currency(1); },
       "ICMSSN500", {"orig", "CSOSN", "vBCSTRet", "pST", "vICMSSTRet"}},
      {csosn900, 4.0, [](TICMS& i) { i.vICMS = Currency(1); i.vICMSST = Currency(1); },
       "ICMSSN900", {"orig", "CSOSN", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "vBCST", "pICMSST", "vICMSST"}},
      {csosn900, 4.0, [](TICMS&) {}, "ICMSSN900", {"orig", "CSOSN"}},
      // The base alone opens the own-ICMS block, the ST base alone the ST block.
      {csosn900, 4.0, [](TICMS& i) { i.vBC = Currency(1); },
       "ICMSSN900", {"orig", "CSOSN", "modBC", "vBC", "pICMS", "vICMS"}},
      {csosn900, 4.0, [](TICMS& i) { i.vBCST = Currency(1); },
       "ICMSSN900", {"orig", "CSOSN", "modBCST", "vBCST", "pICMSST", "vICMSST"}},
      // A rate alone opens neither block.
      {csosn900, 4.0, [](TICMS& i) { i.pICMS = Currency(18); i.pICMSST = Currency(12); },
       "ICMSSN900", {"orig", "CSOSN"}},
      {csosn900, 4.0, [](TICMS& i) { i.pCredSN = Currency(2); i.vFCPST = Currency(1); },
       "ICMSSN900", {"orig", "CSOSN", "vBCFCPST", "pFCPST", "vFCPST", "pCredSN", "vCredICMSSN"}},
      // The credit's rows follow its rate alone: a credit value without a rate opens nothing.
      {csosn900, 4.0, [](TICMS& i) { i.vCredICMSSN = Currency(3); }, "ICMSSN900", {"orig", "CSOSN"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao, 65);
    t.NFe.Emit.CRT = crtSimplesNacional;
    TICMS& icms = t.Imposto().ICMS;
    // The tax code is set to one without a fuel group, so that the Simples code decides. The part
    // after the loop shows what a fuel code does here.
    icms.CST = cst00;
    icms.CSOSN = c.csosn;
    c.ajuste(icms);
    TKitXmlNode* interno = Interno(t.W.Gerar_Det_Imposto_ICMS(0));
    ASSERT_NE(interno, nullptr);
    EXPECT_EQ(interno->Name(), c.grupo);
    EXPECT_EQ(Filhos(interno), c.campos) << qPrintable(c.grupo);
    // The field must hold the item's own code even where the group is named after another: for
    // csosn400 the group is "ICMSSN102" and the content "400".
    EXPECT_EQ(interno->Find(QStringLiteral("CSOSN"))->Content(), CSOSNIcmsToStr(c.csosn));
    if (c.versao >= 4.0) EXPECT_TRUE(NaOrdemDoPacote(interno, c.grupo));
  }
  TEscritorTeste fuel(4.0, 65);
  fuel.NFe.Emit.CRT = crtSimplesNacional;
  fuel.Imposto().ICMS.CSOSN = csosn102;
  // Each single-phase code takes its own group whatever the CSOSN, for a MEI emitter too.
  for (const TpcnCRT crt : {crtSimplesNacional, crtMEI})
    for (const auto& [cst, grupo] : {std::pair{cst15, "ICMS15"}, std::pair{cst53, "ICMS53"}, std::pair{cst61, "ICMS61"}}) {
      // One fixture is used for the six combinations. Both the regime and the code are set again
      // in each round, and the Simples code stays in place to show that it is passed over.
      fuel.NFe.Emit.CRT = crt;
      fuel.Imposto().ICMS.CST = cst;
      EXPECT_EQ(Interno(fuel.W.Gerar_Det_Imposto_ICMS(0))->Name(), QLatin1String(grupo)) << int(crt);
    }
  // The loop ended with the MEI regime, so the plain Simples regime is restored before the last
  // fuel code is tried.
  fuel.NFe.Emit.CRT = crtSimplesNacional;
  fuel.Imposto().ICMS.CST = cst02;
  TKitXmlNode* mono = Interno(fuel.W.Gerar_Det_Imposto_ICMS(0));
  EXPECT_EQ(mono->Name(), QStringLiteral("ICMS02"));
  // The fuel group keeps its normal form for a Simples emitter: the second field is "CST", not
  // "CSOSN".
  EXPECT_EQ(Filhos(mono), QStringList({"orig", "CST", "qBCMono", "adRemICMS", "vICMSMono"}));

  // An origin that converts to no code is left out of the groups where "orig" is optional; the others
  // write it empty, with its alert. A MEI emitter takes the same groups.
  for (TCSOSNIcms c : {csosn101, csosn102, csosn103, csosn201, csosn202, csosn300, csosn400, csosn500, csosn900}) {
    SCOPED_TRACE(CSOSNIcmsToStr(c).toStdString());
    TEscritorTeste t(4.0, 65);
    t.NFe.Emit.CRT = crtMEI;
    t.Imposto().ICMS.CSOSN = c;
    t.Imposto().ICMS.orig = oeVazio;
    // The codes 102, 103, 300 and 400 share one group, and 900 has its own; in these two groups
    // the origin may be missing. In the others it is required, so the same empty origin must be
    // written and reported.
    const bool opcional = c == csosn102 || c == csosn103 || c == csosn300 || c == csosn400 || c == csosn900;
    TKitXmlNode* interno = Interno(t.W.Gerar_Det_Imposto_ICMS(0));
    ASSERT_NE(interno, nullptr);
    EXPECT_EQ(interno->Name(), QStringLiteral("ICMSSN") + CSOSNIcmsToGrupoSN(c));
    EXPECT_EQ(interno->Find(QStringLiteral("orig")) != nullptr, !opcional);
    // Presence and alert go together: an origin that may be missing is dropped silently, a
    // required one is written empty with the alert.
    EXPECT_EQ(TemAlerta(t.Alertas(), QStringLiteral("ID:N11/orig")), !opcional);
  }
}

// What the layout has no place for never becomes a bare element: the group is left out, with an alert.
TEST(WriterICMS, CodesWithoutAGroupAndCodesTheLayoutRefuses)
{
  // The rows name codes of both kinds for which no group is expected. The alert carries the
  // identifier of the code that was looked at, "N12" for the tax code and "N12a" for the Simples
  // one.
  struct Caso {
    TpcnCRT crt;
    TCSTIcms cst;
    TCSOSNIcms csosn;
    QString alerta;
  } casos[] = {{crtRegimeNormal, cst80, csosnVazio, QStringLiteral("ID:N12/CST")},
               {crtRegimeNormal, cst81, csosnVazio, QStringLiteral("ID:N12/CST")},
               {crtRegimeNormal, cstPart20, csosnVazio, QStringLiteral("ID:N12/CST")},
               {crtRegimeNormal, cstVazio, csosnVazio, QStringLiteral("ID:N12/CST")},
               {crtRegimeNormal, cst12, csosnVazio, QStringLiteral("ID:N12/CST")},
               {crtSimplesNacional, cst00, csosnVazio, QStringLiteral("ID:N12a/CSOSN")}};
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, 65);
    t.NFe.Emit.CRT = c.crt;
    t.Imposto().ICMS.CST = c.cst;
    t.Imposto().ICMS.CSOSN = c.csosn;
    TKitXmlNode* icms = t.W.Gerar_Det_Imposto_ICMS(0);
    EXPECT_EQ(Interno(icms), nullptr) << int(c.cst);
    EXPECT_TRUE(TemAlerta(t.Alertas(), c.alerta)) << int(c.cst);
  }

  TEscritorTeste t(4.0, 55);
  t.NFe.Emit.CRT = crtRegimeNormal;
  TICMS& icms = t.Imposto().ICMS;
  icms.CST = cst20;
  // Origin and reason both have a code in the writer's tables, but not one that the package
  // accepts at this place. They must be reported although a code was found.
  icms.orig = oeReservadoParaUsoFuturo;
  icms.vICMSDeson = Currency(1);
  icms.motDesICMS = mdiTaxi;
  t.W.Gerar_Det_Imposto_ICMS(0);
  EXPECT_TRUE(TemAlerta(t.Alertas(), QStringLiteral("ID:N11/orig")));
  EXPECT_TRUE(TemAlerta(t.Alertas(), QStringLiteral("ID:N28/motDesICMS")));
  // Confirms the premise from the package itself: neither code is in its lists. If a later package
  // took one of them in, this check would tell why the alert above had gone.
  const QStringList origens = bvtest::CodigosDoPacote(QStringLiteral("Torig"));
  EXPECT_FALSE(origens.contains(OrigemMercadoriaToStr(oeReservadoParaUsoFuturo)));
  EXPECT_FALSE(bvtest::CodigosDoPacote(QStringLiteral("ICMS20/motDesICMS")).contains(MotivoDesoneracaoICMSToStr(mdiTaxi)));

  // A value that the package's group has no field for is dropped with an alert.
  t.Alertas().clear();
  icms.orig = oeNacional;
  icms.CST = cst90;
  icms.vBC = Currency(10);
  // "ICMS90" has no field for the fund's deferral. The value must not reach the XML, yet it may
  // not vanish silently either, so an alert with its tag is expected.
  icms.pFCPDif = Currency(1);
  TKitXmlNode* g = Interno(t.W.Gerar_Det_Imposto_ICMS(0));
  EXPECT_FALSE(Filhos(g).contains(QStringLiteral("pFCPDif")));
  EXPECT_TRUE(TemAlerta(t.Alertas(), QStringLiteral("/pFCPDif")));
  EXPECT_TRUE(NaOrdemDoPacote(g, QStringLiteral("ICMS90")));

  // The sharing rows of a plain ICMS10 (a state of destination, a share of the own operation, a base
  // reduction): the package's ICMS10 has none of them.
  t.Alertas().clear();
  // The same item becomes an "ICMS10". The base and the deferral set above are still there; the
  // loop below looks at the three sharing values alone.
  icms.CST = cst10;
  icms.UFST = QStringLiteral("RJ");
  icms.pBCOp = Currency(40);
  icms.pRedBC = Currency(5);
  g = Interno(t.W.Gerar_Det_Imposto_ICMS(0));
  for (const char* tag : {"UFST", "pBCOp", "pRedBC"}) {
    EXPECT_FALSE(Filhos(g).contains(QLatin1String(tag))) << tag;
    // The slash in front of the tag ties the match to the start of the name, so an alert on a tag
    // that merely ends in the same letters would not do.
    EXPECT_TRUE(TemAlerta(t.Alertas(), QStringLiteral("/") + QLatin1String(tag))) << tag;
  }
  EXPECT_TRUE(NaOrdemDoPacote(g, QStringLiteral("ICMS10")));
}

// Each value that the package's ICMS90 or ICMSPart has no field for is dropped with its own alert, naming the
// group; a code without a group names itself.
TEST(WriterICMS, EveryValueWithoutAFieldInItsGroupAlertsByName)
{
  // "campo" and "fora" differ where values are judged as a block: the alert then names the block's
  // first field. A deferral percentage in "ICMS90", for instance, is reported as "vICMSOp", though
  // the value left out is "pDif".
  struct Caso {
    TCSTIcms cst;
    void (*ajuste)(TICMS&);
    const char* campo; // the tag the alert names
    const char* fora;  // the field left out
  } casos[] = {
      {cst90, [](TICMS& i) { i.vICMSOp = Currency(1); }, "vICMSOp", "vICMSOp"},
      {cst90, [](TICMS& i) { i.pDif = Currency(1); }, "vICMSOp", "pDif"},
      {cst90, [](TICMS& i) { i.vICMSDif = Currency(1); }, "vICMSOp", "vICMSDif"},
      {cst90, [](TICMS& i) { i.cBenefRBC = QStringLiteral("SP123456"); }, "cBenefRBC", "cBenefRBC"},
      {cst90, [](TICMS& i) { i.UFST = QStringLiteral("RJ"); }, "UFST", "UFST"},
      {cst90, [](TICMS& i) { i.pBCOp = Currency(40); }, "UFST", "pBCOp"},
      {cstPart10, [](TICMS& i) { i.vFCP = Currency(1); }, "vBCFCP", "vFCP"},
      {cstPart10, [](TICMS& i) { i.vFCPEfet = Currency(1); }, "pFCPDif", "vFCPEfet"},
      {cstPart10, [](TICMS& i) { i.cBenefRBC = QStringLiteral("SP123456"); }, "cBenefRBC", "cBenefRBC"},
      {cstPart10, [](TICMS& i) { i.vICMSDeson = Currency(1); }, "vICMSDeson", "vICMSDeson"},
      {cstPart10, [](TICMS& i) { i.vICMSSTDeson = Currency(1); }, "vICMSSTDeson", "vICMSSTDeson"},
      {cstPart90, [](TICMS& i) { i.pFCPDif = Currency(1); }, "pFCPDif", "pFCPDif"},
      {cstPart90, [](TICMS& i) { i.vICMSDeson = Currency(1); }, "vICMSDeson", "vICMSDeson"},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, 55);
    t.NFe.Emit.CRT = crtRegimeNormal;
    TICMS& i = t.Imposto().ICMS;
    i.CST = c.cst;
    i.vBC = Currency(10);
    // The sharing group requires a state, while in "ICMS90" a state is itself a value without a
    // place. It is set only for the sharing codes; otherwise the rows of "ICMS90" would raise an
    // alert besides the one under test.
    i.UFST = c.cst == cst90 ? QString() : QStringLiteral("RJ");
    c.ajuste(i);
    TKitXmlNode* g = Interno(t.W.Gerar_Det_Imposto_ICMS(0));
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(Filhos(g).contains(QLatin1String(c.fora))) << c.fora;
    // The filtered list must hold exactly one alert. Its text includes the name of the group that
    // was written, so an alert about the right field in the wrong group fails.
    EXPECT_EQ(t.Alertas().filter(QStringLiteral("Campo sem lugar")),
              QStringList{Alerta("", c.campo, "", QStringLiteral("Campo sem lugar no grupo %1 do leiaute").arg(g->Name()))})
        << int(c.cst) << ' ' << c.fora;
  }

  TEscritorTeste t(4.0, 55);
  t.NFe.Emit.CRT = crtRegimeNormal;
  // A code without a group gives one alert with the code in brackets and nothing else, since no
  // field is written that could add more.
  t.Imposto().ICMS.CST = cst80;
  t.W.Gerar_Det_Imposto_ICMS(0);
  EXPECT_EQ(t.Alertas(), QStringList{Alerta("N12", "CST", "Código da situação tributária",
                                            "Código sem grupo de ICMS no leiaute [80]")});
}

// ---- PIS and COFINS ---------------------------------------------------------------------------------------------

TEST(WriterPISCOFINS, GroupByCodeAndValues)
{
  // One row serves both taxes, whose groups are built alike. "grupo" is the ending shared by, say,
  // "PISOutr" and "COFINSOutr", and "-" means that no element is written. In "campos", "p" and "v"
  // stand for the rate and the amount, to which the name of the tax is added.
  struct Caso {
    int modelo;
    TCSTPis pis;
    TCSTCofins cofins;
    bool valores, quantidade;
    QString grupo;
    QStringList campos;
  } casos[] = {
      {65, pis01, cof01, false, false, "-", {}},
      {0, pis01, cof01, false, false, "-", {}}, // any model but 55 leaves it out, one not set as well
      {55, pis01, cof01, false, false, "Aliq", {"CST", "vBC", "p", "v"}},
      {65, pis07, cof07, false, false, "NT", {"CST"}},
      {65, pis99, cof99, false, false, "Outr", {"CST", "vBC", "p", "v"}},
      {65, pis49, cof49, true, true, "Outr", {"CST", "qBCProd", "vAliqProd", "v"}},
      {65, pis03, cof03, true, false, "Qtde", {"CST", "qBCProd", "vAliqProd", "v"}},
      // Of the codes from 49 on, only 49 and 99 keep an NFC-e group without values; 04 to 09 always do.
      {65, pis50, cof50, false, false, "-", {}},
      {55, pis50, cof50, false, false, "Outr", {"CST", "vBC", "p", "v"}},
      {65, pis04, cof04, false, false, "NT", {"CST"}},
      {65, pis09, cof09, false, false, "NT", {"CST"}},
      {65, pis49, cof49, false, false, "Outr", {"CST", "vBC", "p", "v"}},
      {65, pis02, cof02, true, false, "Aliq", {"CST", "vBC", "p", "v"}},
      {55, pis02, cof02, false, false, "Aliq", {"CST", "vBC", "p", "v"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, c.modelo);
    TImposto& imp = t.Imposto();
    imp.PIS.CST = c.pis;
    imp.COFINS.CST = c.cofins;
    // The two switches fill the two ways of calculating: base and rate, or quantity and rate per
    // unit. The amount of tax stays at zero, so a group is kept by these values alone.
    if (c.valores) {
      imp.PIS.vBC = imp.COFINS.vBC = Currency(100);
      imp.PIS.pPIS = Currency(1.65);
      imp.COFINS.pCOFINS = Currency(7.6);
    }
    if (c.quantidade) {
      imp.PIS.qBCProd = imp.COFINS.qBCProd = Currency(10);
      imp.PIS.vAliqProd = imp.COFINS.vAliqProd = Currency(0.5);
    }
    for (const QString& tributo : {QStringLiteral("PIS"), QStringLiteral("COFINS")}) {
      TKitXmlNode* e = tributo == QLatin1String("PIS") ? t.W.Gerar_Det_Imposto_PIS(0) : t.W.Gerar_Det_Imposto_COFINS(0);
      // The missing element is checked directly and not through Interno, which would give the same
      // nullptr for an element that was written without a group.
      if (c.grupo == QLatin1String("-")) {
        EXPECT_EQ(e, nullptr);
        continue;
      }
      TKitXmlNode* g = Interno(e);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->Name(), tributo + c.grupo);
      QStringList campos;
      for (QString f : c.campos) {
        // Completes the two short names: "p" becomes "pPIS" or "pCOFINS", and "v" becomes "vPIS"
        // or "vCOFINS". The loop works on copies, so the row can be used for the second tax.
        if (f == QLatin1String("p") || f == QLatin1String("v")) f += tributo;
        campos << f;
      }
      EXPECT_EQ(Filhos(g), campos) << qPrintable(tributo + c.grupo);
      EXPECT_TRUE(NaOrdemDoPacote(g, tributo + c.grupo));
    }
    // Only the row with both ways filled may raise alerts, one per tax. There the quantity form is
    // written, so the base and rate lose. In the other rows the list stays empty, which also
    // proves that leaving out a group is silent.
    QStringList alertas;
    if (c.valores && c.quantidade)
      alertas << Alerta("Q05", "PISOutr", "Grupo PIS outras operações",
                        "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>")
              << Alerta("S05", "COFINSOutr", "Grupo COFINS outras operações",
                        "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e "
                        "<vAliqProd>");
    EXPECT_EQ(t.Alertas(), alertas);
  }
}

// An NFC-e item of a taxed code keeps its group by any one of its values; the pairs of values are judged by
// their sums, so a pair whose members cancel counts as empty.
TEST(WriterPISCOFINS, EachValueAloneAndThePairsBySum)
{
  // The first rows set one value each and must keep the group. The last two test the sums: 10 and
  // -10 cancel, so the base and rate are written; 5 and -5 cancel, so the quantity is. In both,
  // one pair counts as empty, so the alert on using both together must not come.
  struct Caso {
    const char* nome;
    TCSTPis pis;
    TCSTCofins cofins;
    Currency vBC, aliquota, valor, qBCProd, vAliqProd;
    QStringList campos; // {} for no group
  } casos[] = {
      {"value alone", pis01, cof01, 0, 0, 1, 0, 0, {"CST", "vBC", "p", "v"}},
      {"quantity alone", pis01, cof01, 0, 0, 0, 1, 0, {"CST", "vBC", "p", "v"}},
      {"rate per unit alone", pis01, cof01, 0, 0, 0, 0, 1, {"CST", "vBC", "p", "v"}},
      {"base alone", pis01, cof01, 1, 0, 0, 0, 0, {"CST", "vBC", "p", "v"}},
      {"rate alone", pis01, cof01, 0, 1, 0, 0, 0, {"CST", "vBC", "p", "v"}},
      // Only a value of exactly zero counts as empty: a negative one keeps the group.
      {"negative value alone", pis01, cof01, 0, 0, -1, 0, 0, {"CST", "vBC", "p", "v"}},
      {"negative quantity alone", pis01, cof01, 0, 0, 0, -1, 0, {"CST", "vBC", "p", "v"}},
      {"negative rate per unit alone", pis01, cof01, 0, 0, 0, 0, -1, {"CST", "vBC", "p", "v"}},
      {"negative base alone", pis01, cof01, -1, 0, 0, 0, 0, {"CST", "vBC", "p", "v"}},
      {"negative rate alone", pis01, cof01, 0, -1, 0, 0, 0, {"CST", "vBC", "p", "v"}},
      {"quantity pair cancelling", pis99, cof99, 100, 1, 1, 10, -10, {"CST", "vBC", "p", "v"}},
      {"base pair cancelling", pis99, cof99, 5, -5, 1, 10, 1, {"CST", "qBCProd", "vAliqProd", "v"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, 65);
    TImposto& imp = t.Imposto();
    imp.PIS.CST = c.pis;
    imp.COFINS.CST = c.cofins;
    // The values go to both taxes at once. The members differ in name only, and the loop below
    // expects the same fields from the two writers.
    imp.PIS.vBC = imp.COFINS.vBC = c.vBC;
    imp.PIS.pPIS = imp.COFINS.pCOFINS = c.aliquota;
    imp.PIS.vPIS = imp.COFINS.vCOFINS = c.valor;
    imp.PIS.qBCProd = imp.COFINS.qBCProd = c.qBCProd;
    imp.PIS.vAliqProd = imp.COFINS.vAliqProd = c.vAliqProd;
    for (const QString& tributo : {QStringLiteral("PIS"), QStringLiteral("COFINS")}) {
      TKitXmlNode* e = tributo == QLatin1String("PIS") ? t.W.Gerar_Det_Imposto_PIS(0) : t.W.Gerar_Det_Imposto_COFINS(0);
      QStringList campos;
      for (QString f : c.campos) {
        if (f == QLatin1String("p") || f == QLatin1String("v")) f += tributo;
        campos << f;
      }
      EXPECT_EQ(Filhos(Interno(e)), campos) << c.nome << ' ' << qPrintable(tributo);
    }
    EXPECT_EQ(t.Alertas(), QStringList()) << c.nome;
  }

  // Substitution: a base and rate that cancel and a quantity pair that cancels leave no group, whatever the
  // value; one pair cancelling and the other filled gives the filled one's form without alert.
  TEscritorTeste t(4.0, 55);
  TImposto& imp = t.Imposto();
  // 5 and -5 add up to zero and the quantities are unset, so neither way is filled. The tax amount
  // of 1 does not save the group.
  imp.PISST.vBc = imp.COFINSST.vBC = Currency(5);
  imp.PISST.pPis = imp.COFINSST.pCOFINS = Currency(-5);
  imp.PISST.vPIS = imp.COFINSST.vCOFINS = Currency(1);
  EXPECT_EQ(t.W.Gerar_Det_Imposto_PISST(0), nullptr);
  EXPECT_EQ(t.W.Gerar_Det_Imposto_COFINSST(0), nullptr);
  // The quantity sum is now 2 while the base and rate still cancel: the quantity form is written,
  // with the rate per unit at zero.
  imp.PISST.qBCProd = imp.COFINSST.qBCProd = Currency(2);
  EXPECT_EQ(Filhos(t.W.Gerar_Det_Imposto_PISST(0)), QStringList({"qBCProd", "vAliqProd", "vPIS"}));
  EXPECT_EQ(Filhos(t.W.Gerar_Det_Imposto_COFINSST(0)), QStringList({"qBCProd", "vAliqProd", "vCOFINS"}));
  EXPECT_EQ(t.Alertas(), QStringList());
  // A quantity pair that cancels beside a filled base and rate: the value form, no alert.
  imp.PISST.pPis = imp.COFINSST.pCOFINS = Currency(1);
  // The base and rate now add up to 6 and the quantities cancel, so the form changes back. The
  // same fixture is used throughout, and its list of alerts has to be empty after each step.
  imp.PISST.qBCProd = imp.COFINSST.qBCProd = Currency(10);
  imp.PISST.vAliqProd = imp.COFINSST.vAliqProd = Currency(-10);
  EXPECT_EQ(Filhos(t.W.Gerar_Det_Imposto_PISST(0)), QStringList({"vBC", "pPIS", "vPIS"}));
  EXPECT_EQ(Filhos(t.W.Gerar_Det_Imposto_COFINSST(0)), QStringList({"vBC", "pCOFINS", "vCOFINS"}));
  EXPECT_EQ(t.Alertas(), QStringList());
}

// The rates of the four groups take five characters with two decimals and seven with four: three integer
// digits either way.
TEST(WriterPISCOFINS, SizeOfTheRates)
{
  // At 2.00 the rates have two decimals and at 4.00 four. 1000 is one digit too long in both: six
  // against five, and eight against seven.
  struct Caso {
    double versao;
    Currency aliquota;
    bool alerta;
  } casos[] = {{2.0, 999.99, false}, {2.0, 1000, true}, {4.0, 999.9999, false}, {4.0, 1000, true}};
  for (const Caso& c : casos) {
    TEscritorTeste t(c.versao, 55);
    TImposto& imp = t.Imposto();
    imp.PIS.CST = pis01;
    imp.PIS.pPIS = c.aliquota;
    imp.COFINS.CST = cof01;
    imp.COFINS.pCOFINS = c.aliquota;
    // A rate is the only value of the substitution groups here. It is enough to make their sums
    // differ from zero, which the two assertions below depend on.
    imp.PISST.pPis = c.aliquota;
    imp.COFINSST.pCOFINS = c.aliquota;
    t.W.Gerar_Det_Imposto_PIS(0);
    t.W.Gerar_Det_Imposto_COFINS(0);
    ASSERT_NE(t.W.Gerar_Det_Imposto_PISST(0), nullptr);
    ASSERT_NE(t.W.Gerar_Det_Imposto_COFINSST(0), nullptr);
    // The identifier tells apart the groups that use the same tag, and the parenthesis closes the
    // tag. The count must be 1 or 0, so a rate reported twice would fail as well.
    for (const char* id : {"ID:Q08/pPIS(", "ID:S08/pCOFINS(", "ID:R03/pPIS(", "ID:T03/pCOFINS("})
      EXPECT_EQ(t.Alertas().filter(QLatin1String(id)).size(), int(c.alerta)) << c.versao << ' ' << id;
  }
}

// Each field of the four groups under its identifier and description, seen in the alert of a value too long.
TEST(WriterPISCOFINS, FieldsUnderTheirIdentifiers)
{
  // The values suit the kinds of field: amounts have the most room, then quantities, then prices
  // per unit, and for a rate 1000 is already too long. The lambdas below take them by reference,
  // which is sound because they run inside this test.
  const Currency grande(1e13), quantidade(1e12), porUnidade(1e11), aliquota(1000);
  struct Caso {
    const char* nome;
    // Holds lambdas with captures, which do not convert to plain function pointers as those of the
    // other tables do.
    std::function<TKitXmlNode*(TEscritorTeste&)> escreve;
    QStringList ids;
  };
  const Caso casos[] = {
      {"PIS by value",
       [&](TEscritorTeste& t) {
         // The code selects the form by value, so the quantity members may stay at zero. Each
         // function returns the element, and the loop stops if none was written.
         TPIS& p = t.Imposto().PIS;
         p.CST = pis01;
         p.vBC = p.vPIS = grande;
         p.pPIS = aliquota;
         return t.W.Gerar_Det_Imposto_PIS(0);
       },
       {"ID:Q07/vBC(Valor da BC do ICMS)", "ID:Q08/pPIS(Alíquota do PIS (em percentual))", "ID:Q09/vPIS(Valor do PIS)"}},
      {"PIS by quantity",
       [&](TEscritorTeste& t) {
         TPIS& p = t.Imposto().PIS;
         // This code is calculated by quantity. The amount comes last in both forms and keeps its
         // identifier "Q09", though the fields before it have others.
         p.CST = pis03;
         p.qBCProd = quantidade;
         p.vAliqProd = porUnidade;
         p.vPIS = grande;
         return t.W.Gerar_Det_Imposto_PIS(0);
       },
       {"ID:Q10/qBCProd(BC da CIDE)", "ID:Q11/vAliqProd(Valor da alíquota (em reais))", "ID:Q09/vPIS(Valor do PIS)"}},
      {"COFINS by value",
       [&](TEscritorTeste& t) {
         TCOFINS& p = t.Imposto().COFINS;
         p.CST = cof01;
         p.vBC = p.vCOFINS = grande;
         p.pCOFINS = aliquota;
         return t.W.Gerar_Det_Imposto_COFINS(0);
       },
       {"ID:S07/vBC(Valor da BC do ICMS)", "ID:S08/pCOFINS(Alíquota da COFINS (em percentual))",
        "ID:S11/vCOFINS(Valor do COFINS)"}},
      {"COFINS by quantity",
       [&](TEscritorTeste& t) {
         TCOFINS& p = t.Imposto().COFINS;
         p.CST = cof03;
         p.qBCProd = quantidade;
         p.vAliqProd = porUnidade;
         p.vCOFINS = grande;
         return t.W.Gerar_Det_Imposto_COFINS(0);
       },
       {"ID:S09/qBCProd(BC da CIDE)", "ID:S10/vAliqProd(Valor da alíquota (em reais))",
        "ID:S11/vCOFINS(Valor do COFINS)"}},
      {"PIS ST by value",
       [&](TEscritorTeste& t) {
         TPISST& p = t.Imposto().PISST;
         // The substitution group has no code; the values alone choose its form. With no quantity
         // set, the form by value results.
         p.vBc = p.vPIS = grande;
         p.pPis = aliquota;
         return t.W.Gerar_Det_Imposto_PISST(0);
       },
       {"ID:R02/vBC(Valor da BC do ICMS)", "ID:R03/pPIS(Alíquota do PIS (em percentual))", "ID:R06/vPIS(Valor do PIS)"}},
      {"PIS ST by quantity",
       [&](TEscritorTeste& t) {
         TPISST& p = t.Imposto().PISST;
         p.qBCProd = quantidade;
         p.vAliqProd = porUnidade;
         p.vPIS = grande;
         return t.W.Gerar_Det_Imposto_PISST(0);
       },
       {"ID:R04/qBCProd(BC da CIDE)", "ID:R05/vAliqProd(Valor da alíquota (em reais))", "ID:R06/vPIS(Valor do PIS)"}},
      {"COFINS ST by value",
       [&](TEscritorTeste& t) {
         TCOFINSST& p = t.Imposto().COFINSST;
         p.vBC = p.vCOFINS = grande;
         p.pCOFINS = aliquota;
         return t.W.Gerar_Det_Imposto_COFINSST(0);
       },
       {"ID:T02/vBC(Valor da BC do ICMS)", "ID:T03/pCOFINS(Alíquota da COFINS (em percentual))",
        "ID:T06/vCOFINS(Valor do COFINS)"}},
      {"COFINS ST by quantity",
       [&](TEscritorTeste& t) {
         TCOFINSST& p = t.Imposto().COFINSST;
         p.qBCProd = quantidade;
         p.vAliqProd = porUnidade;
         p.vCOFINS = grande;
         return t.W.Gerar_Det_Imposto_COFINSST(0);
       },
       {"ID:T04/qBCProd(BC da CIDE)", "ID:T05/vAliqProd(Valor da alíquota (em reais))",
        "ID:T06/vCOFINS(Valor do COFINS)"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t(4.0, 55);
    ASSERT_NE(c.escreve(t), nullptr) << c.nome;
    QStringList vistos;
    // Cuts an alert down to its name: from "ID:" up to the first " - ", for example
    // "ID:Q07/vBC(Valor da BC do ICMS)". The order of the alerts is kept, so the list also shows
    // the order of the fields.
    for (const QString& a : t.Alertas())
      if (a.contains(QStringLiteral("Tamanho")))
        vistos << a.mid(a.indexOf(QStringLiteral("ID:"))).section(QStringLiteral(" - "), 0, 0);
    EXPECT_EQ(vistos, c.ids) << c.nome;
  }
}

TEST(WriterPISCOFINS, SubstitutionGroups)
{
  TEscritorTeste t(3.1, 55);
  TImposto& imp = t.Imposto();
  // A tax amount without a base, rate or quantity does not make a group.
  imp.PISST.vPIS = Currency(1);
  EXPECT_EQ(t.W.Gerar_Det_Imposto_PISST(0), nullptr);
  imp.PISST.vBc = Currency(100);
  imp.PISST.pPis = Currency(1.65);
  // The indicator is set while the layout is still 3.10, where it must be left out; changing the
  // version below is all it takes to bring it in.
  imp.PISST.indSomaPISST = ispPISSTCompoe;
  EXPECT_EQ(Filhos(t.W.Gerar_Det_Imposto_PISST(0)), QStringList({"vBC", "pPIS", "vPIS"}));
  // The version is changed on the living fixture. Both versions use four decimals for rates, so
  // the expected "1.6500" does not depend on when the writer was set up.
  t.NFe.infNFe.Versao = 4.0;
  EXPECT_EQ(Xml(t.W.Gerar_Det_Imposto_PISST(0)),
            QStringLiteral("<PISST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.00</vPIS><indSomaPISST>1</indSomaPISST></PISST>"));
  // On 4.00 an indicator with no code is left out.
  imp.PISST.indSomaPISST = ispNenhum;
  EXPECT_EQ(Filhos(t.W.Gerar_Det_Imposto_PISST(0)), QStringList({"vBC", "pPIS", "vPIS"}));
  imp.PISST.indSomaPISST = ispPISSTCompoe;
  imp.COFINSST.vBC = Currency(100);
  // Base and quantity are both filled. The quantity form is expected, with the alert that the two
  // ways exclude each other; the alert is checked further down, after other calls have added to
  // the list.
  imp.COFINSST.qBCProd = Currency(3);
  // This element is kept and examined again after later calls, so it must outlive them. It was
  // made before an indicator was set, and its order is judged as it was then.
  TKitXmlNode* cst = t.W.Gerar_Det_Imposto_COFINSST(0);
  EXPECT_EQ(Filhos(cst), QStringList({"qBCProd", "vAliqProd", "vCOFINS"}));
  // The COFINS ST's indicator follows its value on 4.00, and not below.
  imp.COFINSST.indSomaCOFINSST = iscCOFINSSTNaoCompoe;
  EXPECT_EQ(Xml(t.W.Gerar_Det_Imposto_COFINSST(0)),
            QStringLiteral("<COFINSST><qBCProd>3.0000</qBCProd><vAliqProd>0.0000</vAliqProd><vCOFINS>0.00</vCOFINS>"
                           "<indSomaCOFINSST>0</indSomaCOFINSST></COFINSST>"));
  // Going back to 3.10 with the indicator still set shows that the layout removes it, not a
  // missing value.
  t.NFe.infNFe.Versao = 3.1;
  EXPECT_EQ(Filhos(t.W.Gerar_Det_Imposto_COFINSST(0)), QStringList({"qBCProd", "vAliqProd", "vCOFINS"}));
  t.NFe.infNFe.Versao = 4.0;
  imp.COFINSST.indSomaCOFINSST = iscNenhum;
  EXPECT_TRUE(NaOrdemDoPacote(cst, QStringLiteral("COFINSST")));
  EXPECT_TRUE(t.Alertas().contains(Alerta("T01", "COFINSST", "Grupo de COFINS Substituição Tributária",
                                          "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG "
                                          "<qBCProd> e <vAliqProd>")));

  // Both pairs of the PIS ST: the quantity form, one alert, and the indicator after the value.
  t.Alertas().clear();
  // With the list of alerts just emptied, the comparison below can demand exactly one. The
  // indicator is still the one set earlier and has to follow the amount in this form too.
  imp.PISST.qBCProd = Currency(2);
  EXPECT_EQ(Filhos(t.W.Gerar_Det_Imposto_PISST(0)), QStringList({"qBCProd", "vAliqProd", "vPIS", "indSomaPISST"}));
  EXPECT_EQ(t.Alertas(), QStringList({Alerta("R01", "PISST", "Grupo PIS outras operações",
                                             "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG "
                                             "<qBCProd> e <vAliqProd>")}));
  // A COFINS ST with its value alone, or with nothing, has no group.
  imp.COFINSST = TCOFINSST();
  // The group was reset as a whole just above, so the amount and the indicator are all it holds.
  // Neither is reason enough for an element, and without the amount there is none either.
  imp.COFINSST.vCOFINS = Currency(1);
  imp.COFINSST.indSomaCOFINSST = iscCOFINSSTCompoe;
  EXPECT_EQ(t.W.Gerar_Det_Imposto_COFINSST(0), nullptr);
  imp.COFINSST.vCOFINS = Currency();
  EXPECT_EQ(t.W.Gerar_Det_Imposto_COFINSST(0), nullptr);
}

// The code fields of the four groups under their IDs and descriptions: a code outside its table is written
// empty with its alert, the indicators too (they are left out only when they hold no indicator).
TEST(WriterPISCOFINS, TheCodeFieldsUnderTheirIdentifiers)
{
  // The four writers run on one fixture, and the list compared at the end follows the order of the
  // calls: the two substitution groups first, then PIS and COFINS.
  TEscritorTeste t(4.0, 55);
  TImposto& imp = t.Imposto();
  imp.PIS.CST = TCSTPis(200);
  imp.COFINS.CST = TCSTCofins(200);
  imp.PISST.vBc = imp.COFINSST.vBC = Currency(100);
  // Unlike the indicator set to none, which is left out, this number is no entry of the table. The
  // field is therefore written empty and reported.
  imp.PISST.indSomaPISST = TIndSomaPISST(200);
  imp.COFINSST.indSomaCOFINSST = TIndSomaCOFINSST(200);
  EXPECT_EQ(Xml(t.W.Gerar_Det_Imposto_PISST(0)), QStringLiteral("<PISST><vBC>100.00</vBC><pPIS>0.0000</pPIS>"
                                                                "<vPIS>0.00</vPIS><indSomaPISST></indSomaPISST></PISST>"));
  EXPECT_EQ(Filhos(t.W.Gerar_Det_Imposto_COFINSST(0)), QStringList({"vBC", "pCOFINS", "vCOFINS", "indSomaCOFINSST"}));
  // A code outside the table still gives a group on an NF-e, in the form by value, and all its
  // fields are written at zero.
  EXPECT_EQ(Filhos(Interno(t.W.Gerar_Det_Imposto_PIS(0))), QStringList({"CST", "vBC", "pPIS", "vPIS"}));
  EXPECT_EQ(Filhos(Interno(t.W.Gerar_Det_Imposto_COFINS(0))), QStringList({"CST", "vBC", "pCOFINS", "vCOFINS"}));
  const QString nenhum = QStringLiteral("Nenhum valor informado");
  EXPECT_EQ(t.Alertas(),
            QStringList({Alerta("R07", "indSomaPISST", "Indica se o valor do PIS ST compõe o valor total da NF-e", nenhum),
                         Alerta("T07", "indSomaCOFINSST",
                                "Indica se o valor da COFINS ST compõe o valor total da NF-e", nenhum),
                         Alerta("Q06", "CST", "Código da situação tributária", nenhum),
                         Alerta("S06", "CST", "Código da situação tributária", nenhum)}))
      << qPrintable(t.Alertas().join('\n'));
}

// Every value field of the four contribution groups, oversized: each alerts under its own ID, tag and
// description, in the element's order, for each form of each group.
TEST(WriterPISCOFINS, EveryFieldAlertsUnderItsIdAndDescription)
{
  // The texts are given as the alerts must show them and shared by the four groups. Only the
  // identifier says which group a field belongs to, since the base of PIS and that of COFINS have
  // the same tag and text.
  const QHash<QString, QString> descricao{{"vBC", "Valor da BC do ICMS"},
                                          {"pPIS", "Alíquota do PIS (em percentual)"},
                                          {"pCOFINS", "Alíquota da COFINS (em percentual)"},
                                          {"qBCProd", "BC da CIDE"},
                                          {"vAliqProd", "Valor da alíquota (em reais)"},
                                          {"vPIS", "Valor do PIS"},
                                          {"vCOFINS", "Valor do COFINS"}};
  // Names the writer to be called. The names equal those of the tax members, which does no harm,
  // as the members are reached through imp.
  enum Grupo { PIS, COFINS, PISST, COFINSST };
  // The code column has a meaning for PIS and COFINS only; the substitution rows hold 0 and depend
  // on the quantity switch. A row with code 1 and quantities filled must still take the form by
  // value, so there the code outranks the values.
  const struct {
    Grupo grupo;
    int cst; // 1, 3 or 99
    bool quantidade;
    QStringList campos;
  } casos[] = {
      {PIS, 1, true, {"Q07 vBC", "Q08 pPIS", "Q09 vPIS"}},
      {PIS, 3, true, {"Q10 qBCProd", "Q11 vAliqProd", "Q09 vPIS"}},
      {PIS, 99, true, {"Q10 qBCProd", "Q11 vAliqProd", "Q09 vPIS"}},
      {PIS, 99, false, {"Q07 vBC", "Q08 pPIS", "Q09 vPIS"}},
      {COFINS, 1, true, {"S07 vBC", "S08 pCOFINS", "S11 vCOFINS"}},
      {COFINS, 3, true, {"S09 qBCProd", "S10 vAliqProd", "S11 vCOFINS"}},
      {COFINS, 99, true, {"S09 qBCProd", "S10 vAliqProd", "S11 vCOFINS"}},
      {COFINS, 99, false, {"S07 vBC", "S08 pCOFINS", "S11 vCOFINS"}},
      {PISST, 0, true, {"R04 qBCProd", "R05 vAliqProd", "R06 vPIS"}},
      {PISST, 0, false, {"R02 vBC", "R03 pPIS", "R06 vPIS"}},
      {COFINSST, 0, true, {"T04 qBCProd", "T05 vAliqProd", "T06 vCOFINS"}},
      {COFINSST, 0, false, {"T02 vBC", "T03 pCOFINS", "T06 vCOFINS"}},
  };
  const Currency grande(1e13);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campos.join(u' ').toStdString());
    TEscritorTeste t(4.0, 55);
    TImposto& imp = t.Imposto();
    // Any number but 1 and 3 becomes 99, the code whose form depends on the values.
    imp.PIS.CST = c.cst == 1 ? pis01 : c.cst == 3 ? pis03 : pis99;
    imp.COFINS.CST = c.cst == 1 ? cof01 : c.cst == 3 ? cof03 : cof99;
    for (Currency* v : {&imp.PIS.vBC, &imp.PIS.pPIS, &imp.PIS.vPIS, &imp.COFINS.vBC, &imp.COFINS.pCOFINS,
                        &imp.COFINS.vCOFINS, &imp.PISST.vBc, &imp.PISST.pPis, &imp.PISST.vPIS, &imp.COFINSST.vBC,
                        &imp.COFINSST.pCOFINS, &imp.COFINSST.vCOFINS})
      *v = grande;
    if (c.quantidade)
      for (Currency* v : {&imp.PIS.qBCProd, &imp.PIS.vAliqProd, &imp.COFINS.qBCProd, &imp.COFINS.vAliqProd,
                          &imp.PISST.qBCProd, &imp.PISST.vAliqProd, &imp.COFINSST.qBCProd, &imp.COFINSST.vAliqProd})
        *v = grande;
    // The values of the four groups are all filled, but one writer runs, so the alerts come from
    // the group of the row alone.
    switch (c.grupo) {
    case PIS: t.W.Gerar_Det_Imposto_PIS(0); break;
    case COFINS: t.W.Gerar_Det_Imposto_COFINS(0); break;
    case PISST: t.W.Gerar_Det_Imposto_PISST(0); break;
    case COFINSST: t.W.Gerar_Det_Imposto_COFINSST(0); break;
    }
    QStringList esperado;
    for (const QString& campo : c.campos) {
      const QString id = campo.section(QLatin1Char(' '), 0, 0), tag = campo.section(QLatin1Char(' '), 1);
      esperado << Alerta(id, tag, descricao.value(tag, QStringLiteral("?")), QStringLiteral("Tamanho maior que o máximo permitido"));
    }
    // Where both ways are filled, the alert that they exclude each other may be in the list too.
    // The filter keeps the alerts on size, whose bracketed value is then cut off before the
    // comparison.
    QStringList alertas = t.Alertas().filter(QStringLiteral("Tamanho maior"));
    for (QString& a : alertas) a.replace(QRegularExpression(QStringLiteral(" \\[[^\\]]*\\]\\.$")), QStringLiteral("."));
    EXPECT_EQ(alertas, esperado);
  }
}

// Every relief reason of every ICMS group: an alert exactly for the codes the package's group refuses.
TEST(WriterICMS, ReliefReasonsAgreeWithThePackage)
{
  // A group can have two reason fields, one for its own relief and one for that of the
  // substitution, so some codes appear twice with another field. Each field has its own list of
  // codes in the package.
  struct Grupo {
    TCSTIcms cst;
    const char *grupo, *campo;
  } grupos[] = {{cst20, "ICMS20", "motDesICMS"}, {cst30, "ICMS30", "motDesICMS"}, {cst40, "ICMS40", "motDesICMS"},
                {cst70, "ICMS70", "motDesICMS"}, {cst90, "ICMS90", "motDesICMS"}, {cst10, "ICMS10", "motDesICMSST"},
                {cst70, "ICMS70", "motDesICMSST"}, {cst90, "ICMS90", "motDesICMSST"}};
  for (const Grupo& g : grupos) {
    const QString campo = QLatin1String(g.campo);
    const QStringList aceitos = bvtest::CodigosDoPacote(QLatin1String(g.grupo) + QLatin1Char('/') + campo);
    // An empty list would mean that the path names nothing in the package. Each code would then
    // count as refused and the test would be judged against no list at all, so it stops here.
    ASSERT_FALSE(aceitos.isEmpty());
    // Walks the enumeration by number from its first to its last named bound. A reason declared
    // outside these two is not tried, so the bounds must move with the enumeration.
    for (int m = mdiTaxi; m <= mdiSolicitadoFisco; ++m) {
      TEscritorTeste t(4.0, 55);
      t.NFe.Emit.CRT = crtRegimeNormal;
      TICMS& icms = t.Imposto().ICMS;
      icms.CST = g.cst;
      // The base opens the own block and the two amounts open the relief rows, so the field sought
      // below exists in each of the groups.
      icms.vBC = icms.vICMSDeson = icms.vICMSSTDeson = Currency(1);
      // Both reasons get the same value. In a group with both fields one may be refused and the
      // other accepted, which is why the alert is sought by its exact tag.
      icms.motDesICMS = icms.motDesICMSST = TpcnMotivoDesoneracaoICMS(m);
      TKitXmlNode* interno = Interno(t.W.Gerar_Det_Imposto_ICMS(0));
      const QString codigo = MotivoDesoneracaoICMSToStr(TpcnMotivoDesoneracaoICMS(m));
      // A refused reason is still written with its code; only the alert tells that the package
      // does not take it.
      ASSERT_EQ(interno->Find(campo)->Content(), codigo) << g.grupo;
      // The tag is enclosed by the slash and the parenthesis. Without the latter, an alert on
      // "motDesICMSST" would also count for "motDesICMS", and the groups that have both fields
      // would give false results.
      EXPECT_EQ(TemAlerta(t.Alertas(), QLatin1Char('/') + campo + QLatin1Char('(')), !aceitos.contains(codigo))
          << g.grupo << ' ' << g.campo << ' ' << qPrintable(codigo);
    }
  }
}

} // namespace test_writer_itens
