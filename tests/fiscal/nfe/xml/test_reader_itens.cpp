/*
 * Checks how the items of an invoice document, their product data and their taxes, land in the
 * TNFe model. A test builds XML text with Item or Documento, has Ler read it into a fresh TNFe,
 * and then compares fields of the model, mostly through Primeiro; a refused value is checked by
 * comparing the whole message from ErroAoLer. Much of the work is table-driven, with a trace
 * naming the case that failed. Two distinctions run through the tests: groups are taken in the
 * reader's own order rather than the document's, and an absent element may give a different value
 * from an unknown text. The last two tests give neighbouring leaves distinct values, so that a
 * mix-up between them shows.
 */
#include "LeitorTeste.h"

#include "platform/rtl/DateTime.h"

#include <functional>

namespace test_reader_itens {

using namespace kit;
using namespace kit::nfe;
using namespace leitor;

// Items: product, its specific groups and the item taxes.
namespace {

// Gives the first item by reference, without a copy. The document read into n must have produced
// at least one det, because the index is used as it stands. The reference, and whatever is bound
// to a part of it such as Prod or Imposto, is good only while n lives and keeps that item, so the
// tests keep their TNFe as a local for as long as they look at the item.
const TDetCollectionItem& Primeiro(const TNFe& n)
{
  return *n.Det[0];
}

} // namespace

// The nItem attribute in the document is not what ends up in Prod.nItem: 5, 7 and 9 are read as 1,
// 2 and 3, the place of each det in the list. Code that needs to match an item with the number
// written in the file cannot take it from this field.
TEST(ReaderItems, ItemNumbersArePositionsAndTheTotalIndicatorDefaultsToNotSumming)
{
  TNFe n;
  // Three shapes of det are read together: a prod without indTot, a prod with indTot 1, and a det
  // that has no prod at all. The third shows that a missing prod neither drops the item nor stops
  // the reading of infAdProd beside it.
  ASSERT_TRUE(
      Ler(n, Documento(QStringLiteral("<det nItem=\"5\"><prod><cProd>A</cProd></prod></det>"
                                      "<det nItem=\"7\"><prod><cProd>B</cProd><indTot>1</indTot></prod></det>"
                                      "<det nItem=\"9\"><infAdProd>x</infAdProd></det>"))));
  // A wrong count has to end the test here, since the checks below index the list up to 2.
  ASSERT_EQ(n.Det.Count(), 3);
  EXPECT_EQ(n.Det[0]->Prod.nItem, 1);
  EXPECT_EQ(n.Det[1]->Prod.nItem, 2);
  EXPECT_EQ(n.Det[2]->Prod.nItem, 3);
  // A prod without indTot gives itNaoSomaTotalNFe, although a new item starts with itSomaTotalNFe.
  // Reading a prod therefore overwrites the initial value even when the element is absent, and the
  // two defaults must not be merged into one.
  EXPECT_EQ(n.Det[0]->Prod.IndTot, itNaoSomaTotalNFe);
  EXPECT_EQ(n.Det[1]->Prod.IndTot, itSomaTotalNFe);
  EXPECT_EQ(n.Det[2]->Prod.IndTot, itSomaTotalNFe); // no prod: the new item's value stays
  EXPECT_EQ(n.Det[2]->infAdProd, QStringLiteral("x"));
}

// The name of the variant element does not set the situation by itself; CST or CSOSN does, and
// just a few pairs are then adjusted. CST 41 gives cst41 inside ICMS40 but cstRep41 inside ICMSST,
// and CST 10 gives cstPart10 inside ICMSPart, while CST 20 in the same ICMSPart stays cst20. An
// element that is no known variant, such as Outro, leaves both fields at their empty codes.
TEST(ReaderItems, TheIcmsVariantGivesNothingButItsFieldsAndTheFewCstAdjustments)
{
  // The text in icms is what stands inside the ICMS element; the loop adds the wrapper. Both
  // expected codes are given for each case, so a group with a CST is also checked to leave CSOSN
  // empty, and a group with a CSOSN to leave CST empty.
  struct Caso {
    const char* icms;
    TCSTIcms cst;
    TCSOSNIcms csosn;
  } casos[] = {
      {"<ICMS40><orig>0</orig><CST>41</CST></ICMS40>", cst41, csosnVazio},
      {"<ICMS40><orig>0</orig><CST>50</CST></ICMS40>", cst50, csosnVazio},
      {"<ICMSST><orig>0</orig><CST>41</CST></ICMSST>", cstRep41, csosnVazio},
      {"<ICMSST><orig>0</orig><CST>60</CST></ICMSST>", cstRep60, csosnVazio},
      {"<ICMSPart><orig>0</orig><CST>10</CST></ICMSPart>", cstPart10, csosnVazio},
      {"<ICMSPart><orig>0</orig><CST>90</CST></ICMSPart>", cstPart90, csosnVazio},
      {"<ICMSPart><orig>0</orig><CST>20</CST></ICMSPart>", cst20, csosnVazio},
      // ICMSST is read last, but with an ICMSPart beside it only the ICMSPart adjustment applies.
      {"<ICMSPart><orig>0</orig><CST>90</CST></ICMSPart><ICMSST><orig>0</orig><CST>41</CST></ICMSST>", cst41,
       csosnVazio},
      {"<ICMSSN102><orig>0</orig><CSOSN>400</CSOSN></ICMSSN102>", cstVazio, csosn400},
      {"<ICMS00><orig>0</orig><CST>00</CST></ICMS00>", cst00, csosnVazio},
      {"<Outro><CST>00</CST></Outro>", cstVazio, csosnVazio},
  };
  for (const Caso& c : casos) {
    // The trace adds the XML of the case to a failure message. It matters most for the ASSERT
    // below, which leaves the whole test on failure, so the remaining cases do not run.
    SCOPED_TRACE(c.icms);
    TNFe n;
    ASSERT_TRUE(Ler(n, Item(QStringLiteral("<ICMS>%1</ICMS>").arg(QLatin1String(c.icms)))));
    // In the case with two groups, ICMSPart first gives 90 and ICMSST, read after it, replaces it
    // with 41. The ICMSPart adjustment concerns 10 and 90, so 41 passes through unchanged, and the
    // result is cst41 rather than cstRep41 or cstPart90.
    EXPECT_EQ(Primeiro(n).Imposto.ICMS.CST, c.cst);
    EXPECT_EQ(Primeiro(n).Imposto.ICMS.CSOSN, c.csosn);
  }
}

// Every variant name is read, and of two variants the later one in the order of names decides, whatever
// their order in the document.
TEST(ReaderItems, EachIcmsVariantIsReadAndTheOrderOfNamesDecides)
{
  // The order of this array is part of the test: it is the order in which the reader takes the
  // variants, and the loop below expects each name to win over the one before it. A new variant
  // has to be inserted at its place in the reader's order, not simply appended.
  const char* nomes[] = {"ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",   "ICMS40",
                         "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",   "ICMSSN101",
                         "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart", "ICMSST"};
  // Builds a variant whose vBC tells which one was read: its index plus one. ICMS00 at index 0
  // carries 1.00, ICMS02 at index 1 carries 2.00, and ICMSST at index 20 carries 21.00. The first
  // arg fills both places of %1, the start and the end tag, and the second fills the base.
  auto variante = [&](int i) {
    return QStringLiteral("<%1><vBC>%2.00</vBC></%1>").arg(QLatin1String(nomes[i])).arg(i + 1);
  };
  for (int i = 0; i < int(std::size(nomes)); ++i) {
    SCOPED_TRACE(nomes[i]);
    TNFe n;
    ASSERT_TRUE(Ler(n, Item(QStringLiteral("<ICMS>") + variante(i) + QStringLiteral("</ICMS>"))));
    EXPECT_EQ(Primeiro(n).Imposto.ICMS.vBC, Currency(i + 1));
    // The first name has no predecessor to be paired with, and variante(i - 1) would index before
    // the array.
    if (i == 0) continue;
    TNFe par;
    // The later name is written first on purpose. With i at 1, the document holds ICMS02 with 2.00
    // and then ICMS00 with 1.00; a reader that followed the document would end with 1, while the
    // order of names gives 2. Testing each name against its direct neighbour fixes the whole
    // chain.
    ASSERT_TRUE(Ler(par, Item(QStringLiteral("<ICMS>") + variante(i) + variante(i - 1) + QStringLiteral("</ICMS>"))));
    EXPECT_EQ(Primeiro(par).Imposto.ICMS.vBC, Currency(i + 1)) << "after " << nomes[i - 1];
  }
}

// Covers the fields that travel with the deciding variant, then the values they take when their
// elements are missing. Three coded fields give 255 when absent, which is distinct from what an
// unknown text gives them in the table test further down, so the two situations can still be told
// apart in the model.
TEST(ReaderItems, IcmsFieldsOfTheLastVariantAndTheirDefaults)
{
  TNFe n;
  // ICMS00 stands last in the document and carries its own orig, CST and base, with values
  // different from those of ICMS20. Had the document's order decided, orig would come from 0, CST
  // would be cst00 and vBC would be 1 instead of 90.
  ASSERT_TRUE(Ler(n, Item(QStringLiteral(
                         "<ICMS><ICMS20><orig>1</orig><CST>20</CST><modBC>3</modBC><pRedBC>10.0000</pRedBC>"
                         "<vBC>90.00</vBC><pICMS>18.0000</pICMS><vICMS>16.20</vICMS><modBCST>4</modBCST>"
                         "<motDesICMS>9</motDesICMS><pRedAdRem>5.0000</pRedAdRem><motRedAdRem>9</motRedAdRem>"
                         "<indDeduzDeson>1</indDeduzDeson><cBenefRBC>SP123</cBenefRBC></ICMS20>"
                         "<ICMS00><orig>0</orig><CST>00</CST><vBC>1.00</vBC></ICMS00></ICMS>"))));
  // ICMS20 comes after ICMS00 in the order of variants, so it decides every field.
  const TICMS& i = Primeiro(n).Imposto.ICMS;
  EXPECT_EQ(i.orig, oeEstrangeiraImportacaoDireta);
  EXPECT_EQ(i.CST, cst20);
  EXPECT_EQ(i.modBC, dbiValorOperacao);
  EXPECT_EQ(i.vBC, Currency(90));
  EXPECT_EQ(i.pRedBC, Currency(10));
  EXPECT_EQ(i.vICMS, Currency(16.2));
  EXPECT_EQ(i.modBCST, dbisMargemValorAgregado);
  // The text 9 becomes the enumerator whose number is 8: the integer behind this type is not the
  // code written in the document. Convert with the type's own functions, never with a cast of the
  // code.
  EXPECT_EQ(int(i.motDesICMS), 8);
  // The reason is read here because pRedAdRem is 5 and not zero. The second document of this test
  // has the same reason without pRedAdRem, and there it is skipped.
  EXPECT_EQ(i.motRedAdRem, motOutros);
  EXPECT_EQ(i.indDeduzDeson, tieSim);
  EXPECT_EQ(i.cBenefRBC, QStringLiteral("SP123"));

  TNFe v;
  ASSERT_TRUE(
      Ler(v, Item(QStringLiteral("<ICMS><ICMS00><orig>0</orig><CST>00</CST><motRedAdRem>9</motRedAdRem>"
                                 "<indDeduzDeson>0</indDeduzDeson></ICMS00></ICMS>"))));
  const TICMS& d = Primeiro(v).Imposto.ICMS;
  EXPECT_EQ(d.modBC, dbiNenhum);
  // Compared as integers because 255 marks an absent element in these three fields. The same holds
  // in the golden documents for a payment without a card brand.
  EXPECT_EQ(int(d.modBCST), 255);
  EXPECT_EQ(int(d.motDesICMS), 255);
  EXPECT_EQ(int(d.motDesICMSST), 255);
  EXPECT_EQ(d.motRedAdRem, motTranspColetivo); // not read with pRedAdRem 0: the new item's value stays
  EXPECT_EQ(d.indDeduzDeson, tieNao);

  // An absent indDeduzDeson and the unknown text S both end in tieNenhum, while 0 gives tieNao and
  // 1 gives tieSim. The reader is tolerant at this field; the product's indBemMovelUsado, which
  // also gives tieSim for 1, refuses the same S with an error.
  for (const char* outro : {"", "<indDeduzDeson>S</indDeduzDeson>"}) {
    TNFe o;
    ASSERT_TRUE(Ler(
        o, Item(QStringLiteral("<ICMS><ICMS00><CST>00</CST>%1</ICMS00></ICMS>").arg(QLatin1String(outro)))));
    EXPECT_EQ(Primeiro(o).Imposto.ICMS.indDeduzDeson, tieNenhum) << outro;
  }
}


// A later group overwrites only what it reads: the reduction reason of an earlier ICMS variant outlives a later
// variant without a reduction, and PISNT, after PISAliq, gives the CST and leaves the base.
TEST(ReaderItems, ALaterGroupKeepsWhatItDoesNotRead)
{
  TNFe n;
  ASSERT_TRUE(Ler(n, Item(QStringLiteral(
                         "<ICMS><ICMS15><orig>0</orig><CST>15</CST><pRedAdRem>5.0000</pRedAdRem>"
                         "<motRedAdRem>9</motRedAdRem></ICMS15><ICMS61><orig>0</orig><CST>61</CST></ICMS61></ICMS>"
                         "<PIS><PISAliq><CST>01</CST><vBC>10.00</vBC></PISAliq><PISNT><CST>07</CST></PISNT></PIS>"))));
  const TImposto& t = Primeiro(n).Imposto;
  EXPECT_EQ(t.ICMS.CST, cst61);
  // ICMS15 first sets 5 here, then ICMS61, which has no pRedAdRem, overwrites it with 0. Because
  // the reduction is now zero, the reason is not read for ICMS61, and so the value motOutros from
  // ICMS15 is still there on the next line. The two fields can therefore come from different
  // variants.
  EXPECT_EQ(t.ICMS.pRedAdRem, Currency(0));
  EXPECT_EQ(t.ICMS.motRedAdRem, motOutros);
  EXPECT_EQ(t.PIS.CST, pis07);
  EXPECT_EQ(t.PIS.vBC, Currency(10));
}
// When neither IPITrib nor IPINT is given, the situation is derived from tpNF: 0 gives ipi53 and 1
// gives ipi03. A CST in one of the groups replaces that default, as the third case shows with 53
// in a document whose tpNF is 1. The direction of the document must therefore be known by the time
// an item's IPI is settled.
TEST(ReaderItems, IpiSituationFollowsTheDocumentDirectionUnlessGiven)
{
  struct Caso {
    const char* tpNF;
    const char* ipi;
    TpcnCstIpi cst;
  } casos[] = {
      {"0", "<cEnq>999</cEnq>", ipi53},
      {"1", "<cEnq>999</cEnq>", ipi03},
      {"1", "<cEnq>999</cEnq><IPINT><CST>53</CST></IPINT>", ipi53},
      {"0",
       "<cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>10.00</vBC><pIPI>5.0000</pIPI><vIPI>0.50</vIPI></IPITrib>",
       ipi50},
      // IPINT has the last word over IPITrib, wherever it stands.
      {"0", "<cEnq>999</cEnq><IPINT><CST>52</CST></IPINT><IPITrib><CST>50</CST></IPITrib>", ipi52},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ipi);
    QString xml = Item(QStringLiteral("<IPI>%1</IPI>").arg(QLatin1String(c.ipi)));
    // Item offers no parameter for the direction, so it is changed in the finished text.
    // QString::replace does nothing when it finds no match, which means that the helper has to
    // keep writing the element exactly as spelled here; otherwise the cases with tpNF 0 would be
    // read with whatever the helper wrote.
    xml.replace(QLatin1String("<tpNF>1</tpNF>"),
                QStringLiteral("<tpNF>%1</tpNF>").arg(QLatin1String(c.tpNF)));
    TNFe n;
    ASSERT_TRUE(Ler(n, xml));
    EXPECT_EQ(Primeiro(n).Imposto.IPI.CST, c.cst);
    // cEnq is checked in each case as well, so that choosing the situation, by default or from a
    // group, is seen to leave the rest of the IPI alone.
    EXPECT_EQ(Primeiro(n).Imposto.IPI.cEnq, QStringLiteral("999"));
  }
}

// Runs in four steps: one item carrying the contributions and the other taxes, an item with no
// PIS, sub-groups written in reverse order, and finally the values that the reader refuses. The
// first three show what overwrites what; the last fixes the wording and the field path of the
// errors.
TEST(ReaderItems, ContributionsOtherTaxesAndTheirFailures)
{
  TNFe n;
  ASSERT_TRUE(Ler(
      n,
      Item(QStringLiteral(
          "<PIS><PISAliq><CST>01</CST><vBC>10.00</vBC><pPIS>1.6500</pPIS><vPIS>0.17</vPIS></PISAliq>"
          "<PISQtde><CST>03</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>1.00</vPIS>"
          "</PISQtde></PIS>"
          "<PISST><vBC>5.00</vBC><pPIS>2.0000</pPIS><vPIS>0.10</vPIS><indSomaPISST>1</indSomaPISST></PISST>"
          "<COFINS><COFINSNT><CST>06</CST></COFINSNT></COFINS>"
          "<COFINSST><vBC>5.00</vBC><pCOFINS>3.0000</pCOFINS><vCOFINS>0.15</vCOFINS></COFINSST>"
          "<II><vBC>100.00</vBC><vDespAdu>3.00</vDespAdu><vII>10.00</vII><vIOF>1.00</vIOF></II>"
          "<ISSQN><vBC>50.00</vBC><vAliq>5.0000</vAliq><vISSQN>2.50</vISSQN><cMunFG>3550308</cMunFG>"
          "<cListServ>01.01</cListServ><indISS>3</indISS><indIncentivo>2</indIncentivo></ISSQN>"
          "<ICMSUFDest><vBCUFDest>10.00</vBCUFDest><pICMSInter>12.0000</pICMSInter></ICMSUFDest>"))));
  const TImposto& t = Primeiro(n).Imposto;
  // A later PIS sub-group overwrites what an earlier one set.
  EXPECT_EQ(t.PIS.CST, pis03);
  // PISQtde has no vBC, and the 10 set by PISAliq stays. CST and vPIS occur in both sub-groups and
  // take the later values, 03 and 1.00 in place of 01 and 0.17, while qBCProd comes from PISQtde
  // alone. The PIS in the model is then a blend of the two.
  EXPECT_EQ(t.PIS.vBC, Currency(10));
  EXPECT_EQ(t.PIS.vPIS, Currency(1));
  EXPECT_EQ(t.PIS.qBCProd, Currency(2));
  EXPECT_EQ(t.PISST.vBc, Currency(5));
  EXPECT_EQ(t.PISST.pPis, Currency(2));
  EXPECT_EQ(t.PISST.indSomaPISST, ispPISSTCompoe);
  EXPECT_EQ(t.COFINS.CST, cof06);
  // PISST above carries its indicator and COFINSST does not, so this pair covers the given and the
  // absent case. An absent indicator gives iscNenhum, which is neither of the two answers that 0
  // and 1 stand for.
  EXPECT_EQ(t.COFINSST.indSomaCOFINSST, iscNenhum);
  EXPECT_EQ(t.II.vBc, Currency(100));
  EXPECT_EQ(t.ISSQN.cListServ, QStringLiteral("01.01"));
  EXPECT_EQ(t.ISSQN.indISS, iiIsencao);
  EXPECT_EQ(t.ISSQN.indIncentivo, iiNao);
  EXPECT_EQ(t.ISSQN.cSitTrib, ISSQNcSitTribVazio);
  EXPECT_EQ(t.ICMSUFDest.pICMSInter, Currency(12));

  // An item without PIS keeps the values of a new item.
  TNFe sem;
  ASSERT_TRUE(Ler(sem, Item(QStringLiteral("<vTotTrib>1.00</vTotTrib>"))));
  // Without a PIS element nothing is written to the group, so pis01 here is a starting value and
  // not something the document said. Code that looks at the model alone cannot tell this apart
  // from a document with CST 01.
  EXPECT_EQ(Primeiro(sem).Imposto.PIS.CST, pis01);
  EXPECT_EQ(Primeiro(sem).Imposto.vTotTrib, Currency(1));

  // The sub-groups are taken in their own order, not the document's: Outr, read after NT, has the last word.
  TNFe ordem;
  ASSERT_TRUE(Ler(ordem, Item(QStringLiteral(
                             "<PIS><PISOutr><CST>99</CST></PISOutr><PISNT><CST>07</CST></PISNT></PIS>"
                             "<COFINS><COFINSOutr><CST>99</CST></COFINSOutr><COFINSNT><CST>07</CST></COFINSNT></COFINS>"))));
  EXPECT_EQ(Primeiro(ordem).Imposto.PIS.CST, pis99);
  EXPECT_EQ(Primeiro(ordem).Imposto.COFINS.CST, cof99);

  // The whole message is compared: the document, the path down to the leaf with the item's number,
  // the type that refused the text, and the text itself. An empty CST in PISNT is refused too, and
  // the message then ends right after the colon and space. The IPI is laxer, where a group without
  // CST gives ipi00.
  EXPECT_EQ(ErroAoLer(Item(QStringLiteral("<PIS><PISNT></PISNT></PIS>"))),
            QStringLiteral("Documento NFe1, campo det[nItem=1]/imposto/PIS/PISNT/CST: "
                           "Valor string inválido para TCSTPis: "));
  EXPECT_EQ(ErroAoLer(Item(QStringLiteral("<COFINS><COFINSOutr><CST>10</CST></COFINSOutr></COFINS>"))),
            QStringLiteral("Documento NFe1, campo det[nItem=1]/imposto/COFINS/COFINSOutr/CST: "
                           "Valor string inválido para TCSTCofins: 10"));
  // An ISSQN without indIncentivo is refused, with the empty text reported at the end of the
  // message. The ISSQN groups in tests that expect a successful read therefore carry the element,
  // even where they look at another field.
  EXPECT_EQ(ErroAoLer(Item(QStringLiteral("<ISSQN><vBC>1.00</vBC></ISSQN>"))),
            QStringLiteral("Documento NFe1, campo det[nItem=1]/imposto/ISSQN/indIncentivo: "
                           "Valor string inválido para TindIncentivo: "));
  // orig refuses an unknown text such as A but accepts being absent, which gives oeVazio in the
  // table test below. Being strict about unknown codes does not make the element mandatory.
  EXPECT_EQ(ErroAoLer(Item(QStringLiteral("<ICMS><ICMS00><orig>A</orig></ICMS00></ICMS>"))),
            QStringLiteral("Documento NFe1, campo det[nItem=1]/imposto/ICMS/ICMS00/orig: "
                           "Valor string inválido para TOrigemMercadoria: A"));
  // The set of valid codes depends on the tax: 99 is refused for the ICMS, yet the same text is
  // read as pis99 and cof99 a few lines above.
  EXPECT_EQ(ErroAoLer(Item(QStringLiteral("<ICMS><ICMS00><CST>99</CST></ICMS00></ICMS>"))),
            QStringLiteral("Documento NFe1, campo det[nItem=1]/imposto/ICMS/ICMS00/CST: "
                           "Valor string inválido para TCSTIcms: 99"));
  EXPECT_EQ(ErroAoLer(Item(QStringLiteral("<ICMS><ICMSSN102><CSOSN>104</CSOSN></ICMSSN102></ICMS>"))),
            QStringLiteral("Documento NFe1, campo det[nItem=1]/imposto/ICMS/ICMSSN102/CSOSN: "
                           "Valor string inválido para TCSOSNIcms: 104"));
  EXPECT_EQ(ErroAoLer(Item({}, QStringLiteral("<tpCredPresIBSZFM>9</tpCredPresIBSZFM>"))),
            QStringLiteral("Documento NFe1, campo det[nItem=1]/prod/tpCredPresIBSZFM: "
                           "Valor string inválido para TTpCredPresIBSZFM: 9"));
  // The same text S that indDeduzDeson of the ICMS tolerates is an error here. A shared conversion
  // for these indicators would have to keep both behaviours.
  EXPECT_EQ(ErroAoLer(Item({}, QStringLiteral("<indBemMovelUsado>S</indBemMovelUsado>"))),
            QStringLiteral("Documento NFe1, campo det[nItem=1]/prod/indBemMovelUsado: "
                           "Valor string inválido para TIndicadorEx: S"));
}

// Each case pairs the content of a prod element with the checks for it, and the loop at the end
// reads an item for each case and hands its product to those checks. The cases are about
// structure: repeated groups that become lists, nested groups, and elements whose name occurs at
// more than one level.
TEST(ReaderItems, ProductListsAndSpecificGroups)
{
  struct Caso {
    const char* nome;
    QString prod;
    // The checks return void, as the ASSERT macros require in a function that uses them. A failed
    // ASSERT leaves just that function, so the loop still goes on to the next case.
    std::function<void(const TProd&)> verificar;
  } casos[] = {
      {"values of the product",
       QStringLiteral("<cProd>7</cProd><cEAN>SEM GTIN</cEAN><xProd>Caf&#233;</xProd><NCM>09012100</NCM>"
                      "<indEscala>N</indEscala><CNPJFab>1</CNPJFab><gCred><cCredPresumido>C1</cCredPresumido>"
                      "<pCredPresumido>1.5000</pCredPresumido><vCredPresumido>0.15</vCredPresumido></gCred>"
                      "<CFOP>5102</CFOP><qCom>1,5000</qCom><vUnCom>2.1234567891</vUnCom><vProd>3.18</vProd>"
                      "<NVE>AA0001</NVE><NVE>AB0002</NVE><indBemMovelUsado>1</indBemMovelUsado>"),
       [](const TProd& p) {
         // The document writes the letter as the character reference &#233;, and the model must
         // hold the character itself, not the reference.
         EXPECT_EQ(p.xProd, QStringLiteral("Café"));
         EXPECT_EQ(p.indEscala, ieNaoRelevante);
         ASSERT_EQ(p.CredPresumido.Count(), 1);
         EXPECT_EQ(p.CredPresumido[0]->pCredPresumido, 1.5);
         EXPECT_DOUBLE_EQ(p.CredPresumido[0]->vCredPresumido, 0.15);
         // The quantity is written 1,5000 with a comma, which the reader takes as the decimal
         // separator.
         EXPECT_EQ(p.qCom, Currency(1.5));
         // The unit price has ten decimals and must keep them. Exact comparison works because the
         // literal here and the text in the document are the same decimal number, converted to the
         // same floating-point value.
         EXPECT_EQ(p.vUnCom, 2.1234567891);
         ASSERT_EQ(p.NVE.Count(), 2);
         EXPECT_EQ(p.NVE[1]->NVE, QStringLiteral("AB0002"));
         EXPECT_EQ(p.indBemMovelUsado, tieSim);
         EXPECT_EQ(p.indEscala, ieNaoRelevante);
       }},
      {"imports with additions",
       QStringLiteral("<DI><nDI>123</nDI><dDI>2024-03-01</dDI><dDesemb>2024-03-04</dDesemb><tpViaTransp>07</"
                      "tpViaTransp><tpIntermedio>2</tpIntermedio>"
                      "<CNPJ></CNPJ><CPF>12345678909</CPF><adi><nAdicao>1</nAdicao><nSeqAdic>2</nSeqAdic>"
                      "<cFabricante>F</cFabricante></adi><adi><nAdicao>3</nAdicao></adi></DI>"
                      "<DI><nDI>456</nDI><tpViaTransp>01</tpViaTransp></DI>"),
       [](const TProd& p) {
         ASSERT_EQ(p.DI.Count(), 2);
         EXPECT_EQ(p.DI[0]->nDi, QStringLiteral("123"));
         EXPECT_EQ(p.DI[0]->dDi, TDateTime(bv::EncodeDate(2024, 3, 1)));
         EXPECT_EQ(p.DI[0]->dDesemb, TDateTime(bv::EncodeDate(2024, 3, 4)));
         EXPECT_EQ(p.DI[0]->tpViaTransp, tvRodoviaria);
         EXPECT_EQ(p.DI[0]->tpIntermedio, tiContaOrdem);
         // The CNPJ element is there but empty and the CPF is filled, and the one field in the
         // model takes the CPF. An empty CNPJ must not block the fallback, so testing for the mere
         // presence of the element would not do.
         EXPECT_EQ(p.DI[0]->CNPJ, QStringLiteral("12345678909"));
         ASSERT_EQ(p.DI[0]->adi.Count(), 2);
         EXPECT_EQ(p.DI[0]->adi[0]->nSeqAdi, 2);
         EXPECT_EQ(p.DI[1]->tpViaTransp, tvMaritima);
         // The second DI has no tpIntermedio and gets tiContaPropria, while the first one gives 2.
         // This also shows that a value from one DI does not carry over to the next.
         EXPECT_EQ(p.DI[1]->tpIntermedio, tiContaPropria);
       }},
      {"exports, batches, medicines and weapons",
       QStringLiteral(
           "<detExport><nDraw>D</nDraw><exportInd><nRE>R</nRE><chNFe>K</chNFe><qExport>2.0000</qExport>"
           "</exportInd></detExport><rastro><nLote>L1</nLote><qLote>1.500</qLote><dFab>2024-01-01</dFab>"
           "<dVal>2025-01-01</dVal></rastro><med><cProdANVISA>123</cProdANVISA><dFab>2024-02-01</dFab>"
           "<dVal>2026-02-01</dVal><vPMC>9.90</vPMC></med>"
           "<arma><tpArma>1</tpArma><nSerie>S</nSerie></arma>"),
       [](const TProd& p) {
         ASSERT_EQ(p.detExport.Count(), 1);
         // The quantity sits inside exportInd in the document but directly on the detExport entry
         // in the model; nRE and chNFe are lifted in the same way.
         EXPECT_EQ(p.detExport[0]->qExport, Currency(2));
         ASSERT_EQ(p.rastro.Count(), 1);
         EXPECT_EQ(p.rastro[0]->dVal, TDateTime(bv::EncodeDate(2025, 1, 1)));
         ASSERT_EQ(p.med.Count(), 1);
         EXPECT_EQ(p.med[0]->vPMC, Currency(9.9));
         // rastro and med both have dFab and dVal, with different dates here: 2024-01-01 for the
         // batch and 2024-02-01 for the medicine. A lookup that took the first dFab under prod
         // would give the medicine the batch's date.
         EXPECT_EQ(p.med[0]->dFab, TDateTime(bv::EncodeDate(2024, 2, 1)));
         EXPECT_EQ(p.med[0]->dVal, TDateTime(bv::EncodeDate(2026, 2, 1)));
         ASSERT_EQ(p.arma.Count(), 1);
         EXPECT_EQ(p.arma[0]->tpArma, taUsoRestrito);
       }},
      {"vehicle",
       QStringLiteral("<veicProd><tpOp>3</tpOp><chassi>9BW</chassi><cilin>1000</cilin><anoMod>2024</anoMod>"
                      "<condVeic>2</condVeic><lota>5</lota></veicProd>"),
       [](const TProd& p) {
         EXPECT_EQ(p.veicProd.tpOP, toVendaDireta);
         EXPECT_EQ(p.veicProd.Cilin, QStringLiteral("1000"));
         EXPECT_EQ(p.veicProd.anoMod, 2024);
         EXPECT_EQ(p.veicProd.condVeic, cvInacabado);
         EXPECT_EQ(p.veicProd.lota, 5);
       }},
      {"fuel consumed in SP, without ICMSCons",
       QStringLiteral(
           "<comb><cProdANP>210203001</cProdANP><UFCons>SP</UFCons><CIDE><vCIDE>1.00</vCIDE></CIDE>"
           "<encerrante><nBico>2</nBico><vEncIni>100.000</vEncIni></encerrante>"
           "<origComb><indImport>1</indImport><cUFOrig>35</cUFOrig><pOrig>60.0000</pOrig></origComb>"
           "<origComb><indImport>0</indImport><cUFOrig>41</cUFOrig><pOrig>40.0000</pOrig></origComb><pBio>7.0000"
           "</pBio></comb>"),
       [](const TProd& p) {
         EXPECT_EQ(p.comb.cProdANP, 210203001);
         EXPECT_EQ(p.comb.UFcons, QStringLiteral("SP"));
         // UFCons stands directly in comb, and ICMSCons is missing. The state of the consumption
         // group must then stay empty instead of borrowing SP from the level above.
         EXPECT_EQ(p.comb.ICMSCons.UFcons, QString());
         EXPECT_EQ(p.comb.CIDE.vCIDE, Currency(1));
         EXPECT_EQ(p.comb.encerrante.nBico, 2);
         ASSERT_EQ(p.comb.origComb.Count(), 2);
         EXPECT_EQ(p.comb.origComb[0]->indImport, iiImportado);
         EXPECT_EQ(p.comb.origComb[0]->cUFOrig, 35);
         EXPECT_EQ(p.comb.origComb[0]->pOrig, Currency(60));
         EXPECT_EQ(p.comb.origComb[1]->indImport, iiNacional);
         EXPECT_EQ(p.comb.origComb[1]->cUFOrig, 41);
         EXPECT_EQ(p.comb.origComb[1]->pOrig, Currency(40));
         EXPECT_EQ(p.comb.pBio, Currency(7));
       }},
      {"fuel with ICMSCons in RJ",
       QStringLiteral("<comb><UFCons>SP</UFCons><ICMSCons><UFCons>RJ</UFCons></ICMSCons></comb>"),
       [](const TProd& p) { EXPECT_EQ(p.comb.ICMSCons.UFcons, QStringLiteral("RJ")); }},
      {"fuel with a lower-case UFcons of its own",
       QStringLiteral("<comb><UFcons>MG</UFcons></comb>"),
       [](const TProd& p) {
         // The spelling of the element picks the field. UFCons directly in comb fills comb.UFcons,
         // whereas UFcons in the same place fills ICMSCons.UFcons and leaves comb.UFcons empty.
         // Matching names without regard to case would merge the two.
         EXPECT_EQ(p.comb.UFcons, QString());
         EXPECT_EQ(p.comb.ICMSCons.UFcons, QStringLiteral("MG"));
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    ASSERT_TRUE(Ler(n, Item({}, c.prod)));
    c.verificar(Primeiro(n).Prod);
  }
}

// Scale, manufacturer and presumed credits are read from layout 4.00 on; the ZFM credit kind at every version.
TEST(ReaderItems, ProductFieldsOfLayout400)
{
  // The same product text is used for both versions, so a difference in the model can come from
  // the version alone. cBenef belongs to the fields that depend on it as well; cProd is there as a
  // plain field that is read either way.
  const QString prod = QStringLiteral(
      "<cProd>7</cProd><indEscala>N</indEscala><CNPJFab>11222333000181</CNPJFab><cBenef>SP123</cBenef>"
      "<gCred><cCredPresumido>C1</cCredPresumido></gCred><tpCredPresIBSZFM>1</tpCredPresIBSZFM>");
  for (const char* versao : {"3.10", "4.00"}) {
    SCOPED_TRACE(versao);
    const bool v4 = QLatin1String(versao) == QLatin1String("4.00");
    TNFe n;
    ASSERT_TRUE(Ler(n, Documento(QStringLiteral("<det nItem=\"1\"><prod>%1</prod></det>").arg(prod), {},
                                 QString::fromLatin1(versao))));
    const TProd& p = Primeiro(n).Prod;
    // Under 3.10 the element is present with N and still gives ieNenhum, which means it is skipped
    // and not converted. An unknown text under 4.00 would give ieRelevante instead.
    EXPECT_EQ(p.indEscala, v4 ? ieNaoRelevante : ieNenhum);
    EXPECT_EQ(p.CNPJFab, v4 ? QStringLiteral("11222333000181") : QString());
    EXPECT_EQ(p.cBenef, v4 ? QStringLiteral("SP123") : QString());
    EXPECT_EQ(p.CredPresumido.Count(), v4 ? 1 : 0);
    EXPECT_EQ(p.tpCredPresIBSZFM, tcpBensConsumoFinal);
    EXPECT_EQ(p.cProd, QStringLiteral("7"));
  }
}

TEST(ReaderItems, ReturnedTaxItemNotesAndTheReferencedItem)
{
  TNFe n;
  // The third argument of Item places elements directly in the det, next to the product and the
  // taxes.
  ASSERT_TRUE(Ler(
      n, Item({}, {},
              QStringLiteral(
                  "<impostoDevol><pDevol>50.00</pDevol><IPI><vIPIDevol>1.50</vIPIDevol></IPI></impostoDevol>"
                  "<obsItem><obsCont xCampo=\" A \"><xTexto> texto </xTexto></obsCont>"
                  "<obsCont xCampo=\"B\"><xTexto>segundo</xTexto></obsCont><obsFisco><xTexto>F</xTexto>"
                  "</obsFisco></obsItem><vItem>10.00</vItem>"
                  "<DFeReferenciado><chaveAcesso>3525</chaveAcesso><nItem>3</nItem></DFeReferenciado>"))));
  const TDetCollectionItem& d = Primeiro(n);
  EXPECT_EQ(d.pDevol, Currency(50));
  // The returned IPI is nested in an IPI element inside impostoDevol, but in the model it lies on
  // the item beside pDevol, apart from the item's ordinary IPI.
  EXPECT_EQ(d.vIPIDevol, Currency(1.5));
  // Attributes and element texts are treated differently: xCampo keeps its surrounding spaces,
  // while xTexto loses them. The document also has a second obsCont named B; the model has room
  // for one, and the first is the one kept.
  EXPECT_EQ(d.obsCont.xCampo, QStringLiteral(" A "));
  EXPECT_EQ(d.obsCont.xTexto, QStringLiteral("texto"));
  EXPECT_EQ(d.obsFisco.xCampo, QString());
  EXPECT_EQ(d.obsFisco.xTexto, QStringLiteral("F"));
  EXPECT_EQ(d.vItem, Currency(10));
  EXPECT_EQ(d.DFeReferenciado.chaveAcesso, QStringLiteral("3525"));
  EXPECT_EQ(d.DFeReferenciado.nItem, 3);
}

// The item's coded fields absent, or holding a text that is none of their codes: a strict table's empty code,
// a tolerant table's first value.
TEST(ReaderItems, EachCodedFieldAbsentOrUnknownGivesItsTablesValue)
{
  using Valor = std::function<int(const TDetCollectionItem&)>;
  // Each case gives tax content, product content, or both, and one coded field to look at. Results
  // are compared as int, since the enumerations differ in type and could not otherwise share a
  // table; the enumerators in the last column convert by themselves. Where a list is involved, the
  // XML of the case has to create its first entry, because the accessor indexes it directly.
  const struct {
    const char *nome, *imposto, *prod;
    Valor valor;
    int esperado;
  } casos[] = {
      {"indEscala absent", "", "<cProd>1</cProd>", [](const auto& d) { return int(d.Prod.indEscala); }, ieNenhum},
      {"indEscala unknown", "", "<indEscala>X</indEscala>", [](const auto& d) { return int(d.Prod.indEscala); },
       ieRelevante},
      {"tpCredPresIBSZFM absent", "", "<cProd>1</cProd>", [](const auto& d) { return int(d.Prod.tpCredPresIBSZFM); },
       tcpNenhum},
      {"indBemMovelUsado absent", "", "<cProd>1</cProd>", [](const auto& d) { return int(d.Prod.indBemMovelUsado); },
       tieNenhum},
      {"tpViaTransp absent", "", "<DI><nDI>1</nDI></DI>", [](const auto& d) { return int(d.Prod.DI[0]->tpViaTransp); },
       tvMaritima},
      {"tpViaTransp unknown", "", "<DI><tpViaTransp>99</tpViaTransp></DI>",
       [](const auto& d) { return int(d.Prod.DI[0]->tpViaTransp); }, tvMaritima},
      {"tpIntermedio unknown", "", "<DI><tpIntermedio>9</tpIntermedio></DI>",
       [](const auto& d) { return int(d.Prod.DI[0]->tpIntermedio); }, tiContaPropria},
      {"tpOp absent", "", "<veicProd><chassi>1</chassi></veicProd>", [](const auto& d) { return int(d.Prod.veicProd.tpOP); },
       toVendaConcessionaria},
      {"tpOp unknown", "", "<veicProd><tpOp>9</tpOp></veicProd>", [](const auto& d) { return int(d.Prod.veicProd.tpOP); },
       toVendaConcessionaria},
      {"condVeic unknown", "", "<veicProd><condVeic>9</condVeic></veicProd>",
       [](const auto& d) { return int(d.Prod.veicProd.condVeic); }, cvAcabado},
      {"tpArma unknown", "", "<arma><tpArma>9</tpArma></arma>", [](const auto& d) { return int(d.Prod.arma[0]->tpArma); },
       taUsoPermitido},
      {"indImport unknown", "", "<comb><origComb><indImport>9</indImport></origComb></comb>",
       [](const auto& d) { return int(d.Prod.comb.origComb[0]->indImport); }, iiNacional},
      {"orig absent", "<ICMS><ICMS00><CST>00</CST></ICMS00></ICMS>", "",
       [](const auto& d) { return int(d.Imposto.ICMS.orig); }, oeVazio},
      {"modBC unknown", "<ICMS><ICMS00><modBC>X</modBC></ICMS00></ICMS>", "",
       [](const auto& d) { return int(d.Imposto.ICMS.modBC); }, dbiMargemValorAgregado},
      {"modBCST unknown", "<ICMS><ICMS00><modBCST>X</modBCST></ICMS00></ICMS>", "",
       [](const auto& d) { return int(d.Imposto.ICMS.modBCST); }, dbisPrecoTabelado},
      {"motDesICMS unknown", "<ICMS><ICMS00><motDesICMS>X</motDesICMS></ICMS00></ICMS>", "",
       [](const auto& d) { return int(d.Imposto.ICMS.motDesICMS); }, mdiTaxi},
      {"motDesICMSST unknown", "<ICMS><ICMS00><motDesICMSST>X</motDesICMSST></ICMS00></ICMS>", "",
       [](const auto& d) { return int(d.Imposto.ICMS.motDesICMSST); }, mdiTaxi},
      {"motRedAdRem unknown", "<ICMS><ICMS00><pRedAdRem>1.0000</pRedAdRem><motRedAdRem>X</motRedAdRem></ICMS00></ICMS>",
       "", [](const auto& d) { return int(d.Imposto.ICMS.motRedAdRem); }, motTranspColetivo},
      {"IPI CST absent", "<IPI><cEnq>999</cEnq><IPITrib><vBC>1.00</vBC></IPITrib></IPI>", "",
       [](const auto& d) { return int(d.Imposto.IPI.CST); }, ipi00},
      {"IPI CST unknown", "<IPI><cEnq>999</cEnq><IPINT><CST>X</CST></IPINT></IPI>", "",
       [](const auto& d) { return int(d.Imposto.IPI.CST); }, ipi00},
      {"indSomaPISST unknown", "<PISST><vBC>1.00</vBC><indSomaPISST>X</indSomaPISST></PISST>", "",
       [](const auto& d) { return int(d.Imposto.PISST.indSomaPISST); }, ispNenhum},
      {"indSomaCOFINSST unknown", "<COFINSST><vBC>1.00</vBC><indSomaCOFINSST>X</indSomaCOFINSST></COFINSST>", "",
       [](const auto& d) { return int(d.Imposto.COFINSST.indSomaCOFINSST); }, iscNenhum},
      {"cSitTrib unknown", "<ISSQN><cSitTrib>X</cSitTrib><indIncentivo>1</indIncentivo></ISSQN>", "",
       [](const auto& d) { return int(d.Imposto.ISSQN.cSitTrib); }, ISSQNcSitTribVazio},
      {"indISS absent", "<ISSQN><vBC>1.00</vBC><indIncentivo>1</indIncentivo></ISSQN>", "",
       [](const auto& d) { return int(d.Imposto.ISSQN.indISS); }, iiExigivel},
      {"indISS unknown", "<ISSQN><indISS>X</indISS><indIncentivo>1</indIncentivo></ISSQN>", "",
       [](const auto& d) { return int(d.Imposto.ISSQN.indISS); }, iiExigivel},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    ASSERT_TRUE(Ler(n, Item(QLatin1String(c.imposto), QLatin1String(c.prod))));
    // Absent and unknown are not interchangeable: a missing indEscala gives ieNenhum, but X gives
    // ieRelevante. The IPI case without CST is also worth noting: once IPITrib is there, the
    // result is ipi00 and no longer the default that follows from the document's direction.
    EXPECT_EQ(c.valor(Primeiro(n)), c.esperado);
  }
}

// Every decimal of the ICMS variant and of the other item taxes given a value of its own, so that a field read
// into its neighbour, or from another element, shows.
TEST(ReaderItems, EveryTaxLeafLandsInItsOwnField)
{
  TNFe n;
  // The decimals of ICMS90 run from 1.01 to 1.53 and those of the other taxes from 5.01 to 5.46,
  // in the order in which the lists below name the fields. The literal is cut at a fixed width,
  // often in the middle of a tag, and the compiler joins the pieces; an edit must keep the joined
  // text well-formed. pRedAdRem must stay above zero here, or motRedAdRem would not be read.
  ASSERT_TRUE(Ler(n, Item(QStringLiteral(
      "<ICMS><ICMS90><orig>2</orig><CST>90</CST><modBC>1</modBC><modBCST>5</modBCST><UFST>RJ</UFST><motDesI"
      "CMS>12</motDesICMS><motDesICMSST>3</motDesICMSST><motRedAdRem>9</motRedAdRem><indDeduzDeson>1</indDe"
      "duzDeson><cBenefRBC>RJ0001</cBenefRBC><pRedBC>1.01</pRedBC><vBC>1.02</vBC><pICMS>1.03</pICMS><vICMSO"
      "p>1.04</vICMSOp><pDif>1.05</pDif><vICMSDif>1.06</vICMSDif><vICMS>1.07</vICMS><vBCFCP>1.08</vBCFCP><p"
      "FCP>1.09</pFCP><vFCP>1.10</vFCP><pMVAST>1.11</pMVAST><pRedBCST>1.12</pRedBCST><vBCST>1.13</vBCST><pI"
      "CMSST>1.14</pICMSST><vICMSST>1.15</vICMSST><vBCFCPST>1.16</vBCFCPST><pFCPST>1.17</pFCPST><vFCPST>1.1"
      "8</vFCPST><pBCOp>1.19</pBCOp><vBCSTRet>1.20</vBCSTRet><vICMSSTRet>1.21</vICMSSTRet><vICMSDeson>1.22<"
      "/vICMSDeson><vBCFCPSTRet>1.23</vBCFCPSTRet><pFCPSTRet>1.24</pFCPSTRet><vFCPSTRet>1.25</vFCPSTRet><pS"
      "T>1.26</pST><pCredSN>1.27</pCredSN><vCredICMSSN>1.28</vCredICMSSN><vBCSTDest>1.29</vBCSTDest><vICMSS"
      "TDest>1.30</vICMSSTDest><pRedBCEfet>1.31</pRedBCEfet><vBCEfet>1.32</vBCEfet><pICMSEfet>1.33</pICMSEf"
      "et><vICMSEfet>1.34</vICMSEfet><vICMSSubstituto>1.35</vICMSSubstituto><vICMSSTDeson>1.36</vICMSSTDeso"
      "n><pFCPDif>1.37</pFCPDif><vFCPDif>1.38</vFCPDif><vFCPEfet>1.39</vFCPEfet><adRemICMS>1.40</adRemICMS>"
      "<vICMSMono>1.41</vICMSMono><adRemICMSReten>1.42</adRemICMSReten><vICMSMonoReten>1.43</vICMSMonoReten"
      "><vICMSMonoDif>1.44</vICMSMonoDif><adRemICMSRet>1.45</adRemICMSRet><vICMSMonoRet>1.46</vICMSMonoRet>"
      "<qBCMono>1.47</qBCMono><qBCMonoReten>1.48</qBCMonoReten><pRedAdRem>1.49</pRedAdRem><qBCMonoRet>1.50<"
      "/qBCMonoRet><vICMSMonoOp>1.51</vICMSMonoOp><qBCMonoDif>1.52</qBCMonoDif><adRemICMSDif>1.53</adRemICM"
      "SDif></ICMS90></ICMS>"
      "<ICMSUFDest><vBCUFDest>5.01</vBCUFDest><vBCFCPUFDest>5.02</vBCFCPUFDest><pFCPUFDest>5.03</pFCPUFDest"
      "><pICMSUFDest>5.04</pICMSUFDest><pICMSInter>5.05</pICMSInter><pICMSInterPart>5.06</pICMSInterPart><v"
      "FCPUFDest>5.07</vFCPUFDest><vICMSUFDest>5.08</vICMSUFDest><vICMSUFRemet>5.09</vICMSUFRemet></ICMSUFD"
      "est><II><vBC>5.10</vBC><vDespAdu>5.11</vDespAdu><vII>5.12</vII><vIOF>5.13</vIOF></II><PISST><vBC>5.1"
      "4</vBC><pPIS>5.15</pPIS><qBCProd>5.16</qBCProd><vAliqProd>5.17</vAliqProd><vPIS>5.18</vPIS><indSomaP"
      "ISST>0</indSomaPISST></PISST><COFINSST><vBC>5.19</vBC><pCOFINS>5.20</pCOFINS><qBCProd>5.21</qBCProd>"
      "<vAliqProd>5.22</vAliqProd><vCOFINS>5.23</vCOFINS><indSomaCOFINSST>1</indSomaCOFINSST></COFINSST><IS"
      "SQN><vBC>5.24</vBC><vAliq>5.25</vAliq><vISSQN>5.26</vISSQN><vDeducao>5.27</vDeducao><vOutro>5.28</vO"
      "utro><vDescIncond>5.29</vDescIncond><vDescCond>5.30</vDescCond><vISSRet>5.31</vISSRet><cMunFG>355030"
      "8</cMunFG><cListServ>01.01</cListServ><cSitTrib>R</cSitTrib><indISS>2</indISS><cServico>S1</cServico"
      "><cMun>3304557</cMun><cPais>1058</cPais><nProcesso>P9</nProcesso><indIncentivo>1</indIncentivo></ISS"
      "QN><IPI><clEnq>A</clEnq><CNPJProd>11222333000181</CNPJProd><cSelo>S</cSelo><qSelo>7</qSelo><cEnq>999"
      "</cEnq><IPITrib><CST>99</CST><vBC>5.32</vBC><qUnid>5.33</qUnid><vUnid>5.34</vUnid><pIPI>5.35</pIPI><"
      "vIPI>5.36</vIPI></IPITrib></IPI><PIS><PISOutr><CST>99</CST><vBC>5.37</vBC><pPIS>5.38</pPIS><qBCProd>"
      "5.39</qBCProd><vAliqProd>5.40</vAliqProd><vPIS>5.41</vPIS></PISOutr></PIS><COFINS><COFINSOutr><CST>9"
      "9</CST><vBC>5.42</vBC><pCOFINS>5.43</pCOFINS><qBCProd>5.44</qBCProd><vAliqProd>5.45</vAliqProd><vCOF"
      "INS>5.46</vCOFINS></COFINSOutr></COFINS>"))));
  const TImposto& t = Primeiro(n).Imposto;
  const TICMS& i = t.ICMS;
  // Turns the amounts into text, so that a whole group is compared at once and a failure prints
  // readable lists.
  const auto textos = [](std::initializer_list<Currency> v) {
    QStringList l;
    for (const Currency& c : v) l << c.ToString();
    return l;
  };
  // Produces the run of values that the document was numbered with. For inicio 1, k at 0 gives
  // 1.01 and k at 52 gives 1.53. After 99 values the whole part goes up and .00 is skipped: k at
  // 98 gives 1.99 and k at 99 gives 2.01. Neither call below gets that far.
  const auto esperados = [](int inicio, int quantos) {
    QStringList l;
    for (int k = 0; k < quantos; ++k) l << Currency(inicio + k / 99 + double(k % 99 + 1) / 100).ToString();
    return l;
  };
  // The position in this list is what ties a field to its value: the fourth, vICMSOp, must hold
  // 1.04. A new decimal goes at the end of the list and of the document's numbering, with the
  // count raised from 53; lists of different length compare unequal.
  EXPECT_EQ(textos({i.pRedBC, i.vBC, i.pICMS, i.vICMSOp, i.pDif, i.vICMSDif, i.vICMS, i.vBCFCP, i.pFCP, i.vFCP, i.pMVAST, i.pRedBCST, i.vBCST, i.pICMSST, i.vICMSST, i.vBCFCPST, i.pFCPST, i.vFCPST, i.pBCOp, i.vBCSTRet, i.vICMSSTRet, i.vICMSDeson, i.vBCFCPSTRet, i.pFCPSTRet, i.vFCPSTRet, i.pST, i.pCredSN, i.vCredICMSSN, i.vBCSTDest, i.vICMSSTDest, i.pRedBCEfet, i.vBCEfet, i.pICMSEfet, i.vICMSEfet, i.vICMSSubstituto, i.vICMSSTDeson, i.pFCPDif, i.vFCPDif, i.vFCPEfet, i.adRemICMS, i.vICMSMono, i.adRemICMSReten, i.vICMSMonoReten, i.vICMSMonoDif, i.adRemICMSRet, i.vICMSMonoRet, i.qBCMono, i.qBCMonoReten, i.pRedAdRem, i.qBCMonoRet, i.vICMSMonoOp, i.qBCMonoDif, i.adRemICMSDif}), esperados(1, 53));
  EXPECT_EQ(i.orig, oeEstrangeiraAdquiridaBrasil);
  EXPECT_EQ(i.CST, cst90);
  EXPECT_EQ(i.modBC, dbiPauta);
  EXPECT_EQ(i.modBCST, dbisPauta);
  bool ok = false;
  // The expected value comes from the conversion function because the enumerator's number differs
  // from the code. The flag is merely the output parameter that the function asks for.
  EXPECT_EQ(i.motDesICMS, StrToMotivoDesoneracaoICMS(ok, QStringLiteral("12")));
  EXPECT_EQ(i.motDesICMSST, StrToMotivoDesoneracaoICMS(ok, QStringLiteral("3")));
  // Makes the two checks above meaningful: if 12 and 3 converted to the same enumerator, swapped
  // fields would pass unnoticed.
  EXPECT_NE(i.motDesICMS, i.motDesICMSST);
  EXPECT_EQ(i.motRedAdRem, motOutros);
  EXPECT_EQ(i.indDeduzDeson, tieSim);
  EXPECT_EQ(i.UFST + u'|' + i.cBenefRBC, QStringLiteral("RJ|RJ0001"));

  // Here the same element names come back in several groups: vBC alone is 5.10 in II, 5.14 in
  // PISST, 5.19 in COFINSST, 5.24 in ISSQN, 5.32 in IPI, 5.37 in PIS and 5.42 in COFINS. A group
  // that read its neighbour's base would show a value out of sequence.
  EXPECT_EQ(textos({t.ICMSUFDest.vBCUFDest, t.ICMSUFDest.vBCFCPUFDest, t.ICMSUFDest.pFCPUFDest, t.ICMSUFDest.pICMSUFDest, t.ICMSUFDest.pICMSInter, t.ICMSUFDest.pICMSInterPart, t.ICMSUFDest.vFCPUFDest, t.ICMSUFDest.vICMSUFDest, t.ICMSUFDest.vICMSUFRemet, t.II.vBc, t.II.vDespAdu, t.II.vII, t.II.vIOF, t.PISST.vBc, t.PISST.pPis, t.PISST.qBCProd, t.PISST.vAliqProd, t.PISST.vPIS, t.COFINSST.vBC, t.COFINSST.pCOFINS, t.COFINSST.qBCProd, t.COFINSST.vAliqProd, t.COFINSST.vCOFINS, t.ISSQN.vBC, t.ISSQN.vAliq, t.ISSQN.vISSQN, t.ISSQN.vDeducao, t.ISSQN.vOutro, t.ISSQN.vDescIncond, t.ISSQN.vDescCond, t.ISSQN.vISSRet, t.IPI.vBC, t.IPI.qUnid, t.IPI.vUnid, t.IPI.pIPI, t.IPI.vIPI, t.PIS.vBC, t.PIS.pPIS, t.PIS.qBCProd, t.PIS.vAliqProd, t.PIS.vPIS, t.COFINS.vBC, t.COFINS.pCOFINS, t.COFINS.qBCProd, t.COFINS.vAliqProd, t.COFINS.vCOFINS}), esperados(5, 46));
  // The extra parentheses keep the commas inside the braces from being taken as separators between
  // macro arguments.
  EXPECT_EQ((QStringList{t.ISSQN.cListServ, t.ISSQN.cServico, t.ISSQN.nProcesso, QString::number(t.ISSQN.cMunFG),
                         QString::number(t.ISSQN.cMun), QString::number(t.ISSQN.cPais)}),
            (QStringList{"01.01", "S1", "P9", "3550308", "3304557", "1058"}));
  EXPECT_EQ(t.ISSQN.cSitTrib, ISSQNcSitTribRETIDA);
  EXPECT_EQ(t.ISSQN.indISS, iiNaoIncidencia);
  EXPECT_EQ(t.ISSQN.indIncentivo, iiSim);
  // The two indicators are given opposite answers, 0 for PISST and 1 for COFINSST, so that a swap
  // between the groups cannot pass.
  EXPECT_EQ(t.PISST.indSomaPISST, ispPISSTNaoCompoe);
  EXPECT_EQ(t.COFINSST.indSomaCOFINSST, iscCOFINSSTCompoe);
  EXPECT_EQ((QStringList{t.IPI.clEnq, t.IPI.CNPJProd, t.IPI.cSelo, QString::number(t.IPI.qSelo), t.IPI.cEnq}),
            (QStringList{"A", "11222333000181", "S", "7", "999"}));
  EXPECT_EQ(t.IPI.CST, ipi99);
  EXPECT_EQ(t.PIS.CST, pis99);
  EXPECT_EQ(t.COFINS.CST, cof99);
}

// Every leaf of the product group and its specific groups given a value of its own, so that a field read into
// its neighbour, or from another element, shows.
TEST(ReaderItems, EveryProductLeafLandsInItsOwnField)
{
  TNFe n;
  // Texts are named after their element, with a suffix for the group, so that names used twice
  // stay apart: nLote-r is the batch's and nLote-m the medicine's, nSerie-v the vehicle's and
  // nSerie-a the weapon's. Decimals are numbered from 7.01 to 7.35, and the states are PR, SC, SP
  // and RJ. A new leaf needs a value not yet used. As in the tax test, the pieces of the literal
  // may break inside a tag.
  ASSERT_TRUE(Ler(n, Item({}, QStringLiteral(
      "<cProd>cProd-x</cProd><cEAN>cEAN-x</cEAN><cBarra>cBarra-x</cBarra><xProd>xProd-x</xProd><NCM>NCM-x</"
      "NCM><CEST>CEST-x</CEST><CNPJFab>CNPJFab-x</CNPJFab><cBenef>cBenef-x</cBenef><EXTIPI>EXTIPI-x</EXTIPI"
      "><CFOP>5102</CFOP><uCom>uCom-x</uCom><qCom>7.01</qCom><vUnCom>7.02</vUnCom><vProd>7.03</vProd><cEANT"
      "rib>cEANTrib-x</cEANTrib><cBarraTrib>cBarraTrib-x</cBarraTrib><uTrib>uTrib-x</uTrib><qTrib>7.04</qTr"
      "ib><vUnTrib>7.05</vUnTrib><vFrete>7.06</vFrete><vSeg>7.07</vSeg><vDesc>7.08</vDesc><vOutro>7.09</vOu"
      "tro><xPed>xPed-x</xPed><nItemPed>nItemPed-x</nItemPed><nRECOPI>nRECOPI-x</nRECOPI><nFCI>nFCI-x</nFCI"
      "><DI><nDI>nDI-d</nDI><xLocDesemb>xLoc-d</xLocDesemb><UFDesemb>PR</UFDesemb><vAFRMM>7.30</vAFRMM><CNP"
      "J>11222333000181</CNPJ><UFTerceiro>SC</UFTerceiro><cExportador>cExp-d</cExportador><adi><nAdicao>7</"
      "nAdicao><nSeqAdic>8</nSeqAdic><cFabricante>cFab-a</cFabricante><vDescDI>7.31</vDescDI><nDraw>nDraw-a"
      "</nDraw></adi></DI><detExport><nDraw>nDraw-e</nDraw><exportInd><nRE>nRE-e</nRE><chNFe>chNFe-e</chNFe"
      "><qExport>7.32</qExport></exportInd></detExport><rastro><nLote>nLote-r</nLote><qLote>7.33</qLote><cA"
      "greg>cAgreg-r</cAgreg></rastro><veicProd><chassi>chassi-v</chassi><cCor>cCor-v</cCor><xCor>xCor-v</x"
      "Cor><pot>pot-v</pot><cilin>cilin-v</cilin><pesoL>pesoL-v</pesoL><pesoB>pesoB-v</pesoB><nSerie>nSerie"
      "-v</nSerie><tpComb>tpComb-v</tpComb><nMotor>nMotor-v</nMotor><CMT>CMT-v</CMT><dist>dist-v</dist><ano"
      "Mod>2024</anoMod><anoFab>2023</anoFab><tpPint>tpPint-v</tpPint><tpVeic>6</tpVeic><espVeic>1</espVeic"
      "><VIN>VIN-v</VIN><cMod>cMod-v</cMod><cCorDENATRAN>cCorDENATRAN-v</cCorDENATRAN><lota>5</lota><tpRest"
      ">4</tpRest></veicProd><med><cProdANVISA>cProdANVISA-m</cProdANVISA><xMotivoIsencao>xMot-m</xMotivoIs"
      "encao><nLote>nLote-m</nLote><qLote>7.34</qLote><vPMC>7.35</vPMC></med><arma><nSerie>nSerie-a</nSerie"
      "><nCano>nCano-a</nCano><descr>descr-a</descr></arma><comb><cProdANP>210203001</cProdANP><pMixGN>7.10"
      "</pMixGN><descANP>descANP-c</descANP><pGLP>7.11</pGLP><pGNn>7.12</pGNn><pGNi>7.13</pGNi><vPart>7.14<"
      "/vPart><CODIF>CODIF-c</CODIF><qTemp>7.15</qTemp><UFCons>SP</UFCons><CIDE><qBCProd>7.16</qBCProd><vAl"
      "iqProd>7.17</vAliqProd><vCIDE>7.18</vCIDE></CIDE><encerrante><nBico>11</nBico><nBomba>12</nBomba><nT"
      "anque>13</nTanque><vEncIni>7.19</vEncIni><vEncFin>7.20</vEncFin></encerrante><pBio>7.21</pBio><ICMSC"
      "omb><vBCICMS>7.22</vBCICMS><vICMS>7.23</vICMS><vBCICMSST>7.24</vBCICMSST><vICMSST>7.25</vICMSST></IC"
      "MSComb><ICMSInter><vBCICMSSTDest>7.26</vBCICMSSTDest><vICMSSTDest>7.27</vICMSSTDest></ICMSInter><ICM"
      "SCons><vBCICMSSTCons>7.28</vBCICMSSTCons><vICMSSTCons>7.29</vICMSSTCons><UFCons>RJ</UFCons></ICMSCon"
      "s></comb>"))));
  const TProd& p = Primeiro(n).Prod;
  // These counts must hold before the list below is built, because building it already indexes the
  // first entry of each collection.
  ASSERT_EQ(p.DI.Count(), 1);
  ASSERT_EQ(p.DI[0]->adi.Count(), 1);
  ASSERT_EQ(p.detExport.Count(), 1);
  ASSERT_EQ(p.rastro.Count(), 1);
  ASSERT_EQ(p.med.Count(), 1);
  ASSERT_EQ(p.arma.Count(), 1);
  // The leaves in a fixed order, turned into text. The two unit prices are plain floating-point
  // numbers and are printed with two decimals, unlike the amounts, which have their own ToString.
  // Some names change on the way in: the ICMSComb element is read into comb.ICMS, cilin into Cilin
  // and nSeqAdic into nSeqAdi.
  const QStringList lidos = {
      p.cProd,
      p.cEAN,
      p.cBarra,
      p.xProd,
      p.NCM,
      p.CEST,
      p.CNPJFab,
      p.cBenef,
      p.EXTIPI,
      p.CFOP,
      p.uCom,
      p.qCom.ToString(),
      QString::number(p.vUnCom, 'f', 2),
      p.vProd.ToString(),
      p.cEANTrib,
      p.cBarraTrib,
      p.uTrib,
      p.qTrib.ToString(),
      QString::number(p.vUnTrib, 'f', 2),
      p.vFrete.ToString(),
      p.vSeg.ToString(),
      p.vDesc.ToString(),
      p.vOutro.ToString(),
      p.xPed,
      p.nItemPed,
      p.nRECOPI,
      p.nFCI,
      p.DI[0]->nDi,
      p.DI[0]->xLocDesemb,
      p.DI[0]->UFDesemb,
      p.DI[0]->vAFRMM.ToString(),
      p.DI[0]->CNPJ,
      p.DI[0]->UFTerceiro,
      p.DI[0]->cExportador,
      QString::number(p.DI[0]->adi[0]->nAdicao),
      QString::number(p.DI[0]->adi[0]->nSeqAdi),
      p.DI[0]->adi[0]->cFabricante,
      p.DI[0]->adi[0]->vDescDI.ToString(),
      p.DI[0]->adi[0]->nDraw,
      p.detExport[0]->nDraw,
      p.detExport[0]->nRE,
      p.detExport[0]->chNFe,
      p.detExport[0]->qExport.ToString(),
      p.rastro[0]->nLote,
      p.rastro[0]->qLote.ToString(),
      p.rastro[0]->cAgreg,
      p.veicProd.chassi,
      p.veicProd.cCor,
      p.veicProd.xCor,
      p.veicProd.pot,
      p.veicProd.Cilin,
      p.veicProd.pesoL,
      p.veicProd.pesoB,
      p.veicProd.nSerie,
      p.veicProd.tpComb,
      p.veicProd.nMotor,
      p.veicProd.CMT,
      p.veicProd.dist,
      QString::number(p.veicProd.anoMod),
      QString::number(p.veicProd.anoFab),
      p.veicProd.tpPint,
      QString::number(p.veicProd.tpVeic),
      QString::number(p.veicProd.espVeic),
      p.veicProd.VIN,
      p.veicProd.cMod,
      p.veicProd.cCorDENATRAN,
      QString::number(p.veicProd.lota),
      QString::number(p.veicProd.tpRest),
      p.med[0]->cProdANVISA,
      p.med[0]->xMotivoIsencao,
      p.med[0]->nLote,
      p.med[0]->qLote.ToString(),
      p.med[0]->vPMC.ToString(),
      p.arma[0]->nSerie,
      p.arma[0]->nCano,
      p.arma[0]->descr,
      QString::number(p.comb.cProdANP),
      p.comb.pMixGN.ToString(),
      p.comb.descANP,
      p.comb.pGLP.ToString(),
      p.comb.pGNn.ToString(),
      p.comb.pGNi.ToString(),
      p.comb.vPart.ToString(),
      p.comb.CODIF,
      p.comb.qTemp.ToString(),
      p.comb.UFcons,
      p.comb.CIDE.qBCProd.ToString(),
      p.comb.CIDE.vAliqProd.ToString(),
      p.comb.CIDE.vCIDE.ToString(),
      QString::number(p.comb.encerrante.nBico),
      QString::number(p.comb.encerrante.nBomba),
      QString::number(p.comb.encerrante.nTanque),
      p.comb.encerrante.vEncIni.ToString(),
      p.comb.encerrante.vEncFin.ToString(),
      p.comb.pBio.ToString(),
      p.comb.ICMS.vBCICMS.ToString(),
      p.comb.ICMS.vICMS.ToString(),
      p.comb.ICMS.vBCICMSST.ToString(),
      p.comb.ICMS.vICMSST.ToString(),
      p.comb.ICMSInter.vBCICMSSTDest.ToString(),
      p.comb.ICMSInter.vICMSSTDest.ToString(),
      p.comb.ICMSCons.vBCICMSSTCons.ToString(),
      p.comb.ICMSCons.vICMSSTCons.ToString(),
      p.comb.ICMSCons.UFcons};
  // Runs parallel to the list above, position by position, so a leaf added to one must be added at
  // the same place in the other. Amounts are written as Currency(...).ToString(), which keeps the
  // test independent of how that type formats its text.
  const QStringList esperados = {
      QStringLiteral("cProd-x"),
      QStringLiteral("cEAN-x"),
      QStringLiteral("cBarra-x"),
      QStringLiteral("xProd-x"),
      QStringLiteral("NCM-x"),
      QStringLiteral("CEST-x"),
      QStringLiteral("CNPJFab-x"),
      QStringLiteral("cBenef-x"),
      QStringLiteral("EXTIPI-x"),
      QStringLiteral("5102"),
      QStringLiteral("uCom-x"),
      Currency(7.01).ToString(),
      QStringLiteral("7.02"),
      Currency(7.03).ToString(),
      QStringLiteral("cEANTrib-x"),
      QStringLiteral("cBarraTrib-x"),
      QStringLiteral("uTrib-x"),
      Currency(7.04).ToString(),
      QStringLiteral("7.05"),
      Currency(7.06).ToString(),
      Currency(7.07).ToString(),
      Currency(7.08).ToString(),
      Currency(7.09).ToString(),
      QStringLiteral("xPed-x"),
      QStringLiteral("nItemPed-x"),
      QStringLiteral("nRECOPI-x"),
      QStringLiteral("nFCI-x"),
      QStringLiteral("nDI-d"),
      QStringLiteral("xLoc-d"),
      QStringLiteral("PR"),
      Currency(7.30).ToString(),
      QStringLiteral("11222333000181"),
      QStringLiteral("SC"),
      QStringLiteral("cExp-d"),
      QStringLiteral("7"),
      QStringLiteral("8"),
      QStringLiteral("cFab-a"),
      Currency(7.31).ToString(),
      QStringLiteral("nDraw-a"),
      QStringLiteral("nDraw-e"),
      QStringLiteral("nRE-e"),
      QStringLiteral("chNFe-e"),
      Currency(7.32).ToString(),
      QStringLiteral("nLote-r"),
      Currency(7.33).ToString(),
      QStringLiteral("cAgreg-r"),
      QStringLiteral("chassi-v"),
      QStringLiteral("cCor-v"),
      QStringLiteral("xCor-v"),
      QStringLiteral("pot-v"),
      QStringLiteral("cilin-v"),
      QStringLiteral("pesoL-v"),
      QStringLiteral("pesoB-v"),
      QStringLiteral("nSerie-v"),
      QStringLiteral("tpComb-v"),
      QStringLiteral("nMotor-v"),
      QStringLiteral("CMT-v"),
      QStringLiteral("dist-v"),
      QStringLiteral("2024"),
      QStringLiteral("2023"),
      QStringLiteral("tpPint-v"),
      QStringLiteral("6"),
      QStringLiteral("1"),
      QStringLiteral("VIN-v"),
      QStringLiteral("cMod-v"),
      QStringLiteral("cCorDENATRAN-v"),
      QStringLiteral("5"),
      QStringLiteral("4"),
      QStringLiteral("cProdANVISA-m"),
      QStringLiteral("xMot-m"),
      QStringLiteral("nLote-m"),
      Currency(7.34).ToString(),
      Currency(7.35).ToString(),
      QStringLiteral("nSerie-a"),
      QStringLiteral("nCano-a"),
      QStringLiteral("descr-a"),
      QStringLiteral("210203001"),
      Currency(7.10).ToString(),
      QStringLiteral("descANP-c"),
      Currency(7.11).ToString(),
      Currency(7.12).ToString(),
      Currency(7.13).ToString(),
      Currency(7.14).ToString(),
      QStringLiteral("CODIF-c"),
      Currency(7.15).ToString(),
      QStringLiteral("SP"),
      Currency(7.16).ToString(),
      Currency(7.17).ToString(),
      Currency(7.18).ToString(),
      QStringLiteral("11"),
      QStringLiteral("12"),
      QStringLiteral("13"),
      Currency(7.19).ToString(),
      Currency(7.20).ToString(),
      Currency(7.21).ToString(),
      Currency(7.22).ToString(),
      Currency(7.23).ToString(),
      Currency(7.24).ToString(),
      Currency(7.25).ToString(),
      Currency(7.26).ToString(),
      Currency(7.27).ToString(),
      Currency(7.28).ToString(),
      Currency(7.29).ToString(),
      QStringLiteral("RJ")};
  // The loop indexes both lists with the same k, so their lengths have to agree first.
  ASSERT_EQ(lidos.size(), esperados.size());
  // Comparing leaf by leaf reports each wrong one by its number, counted from 0: leaf 11 is qCom
  // with 7.01, and leaf 12 is vUnCom with 7.02. When two fields are swapped, two numbers show up,
  // each with the other's value.
  for (qsizetype k = 0; k < lidos.size(); ++k) EXPECT_EQ(lidos[k], esperados[k]) << "leaf " << k;
}

} // namespace test_reader_itens
