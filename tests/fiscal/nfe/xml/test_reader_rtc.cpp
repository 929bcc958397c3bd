/*
 * Tests the readers of the tax-reform groups on single elements and on whole documents. For one
 * element, a Grupo parses the text and hands its root to one Ler_ method together with a target;
 * whole documents go through Ler into a TNFe. The checks cover the values, the error text with the
 * path of the failing field, and the reading order, which shows in what had been filled when a
 * planted bad value stopped the read. Two rules run through the tests: a present group sets all
 * the leaves it lists, absent ones to empty or 0, while an absent sub-group leaves its target as
 * it was. Input and expected numbers mirror each other and have to change together.
 */
#include "LeitorTeste.h"

#include "platform/rtl/DateTime.h"
#include "platform/xml/KitXmlDocument.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <vector>

namespace test_reader_rtc {

using namespace kit;
using namespace kit::nfe;
using namespace leitor;

// The tax-reform groups, each reader called with its element and a target that holds earlier values.
namespace {

// Keeps the parsed text, a model and a reader together for one direct call. The reader is built on
// the address of the nfe member, so nfe is declared before it, and a copied Grupo would have a
// reader made for the first one's model. The node from no() comes out of doc, so the Grupo has to
// outlive its use.
struct Grupo {
  TKitXmlDocument doc;
  TNFe nfe;
  TNFeXmlReader r{&nfe};
  explicit Grupo(const QString& xml) { doc.LoadFromXml(xml); }
  TKitXmlNode* no() const { return doc.Root(); }
};

} // namespace

// A new document's tax-reform groups, every leaf of every tree: each number 0, each text and date empty or 0,
// each enumeration at the first value of its type (the free-trade-zone kind included), each list empty.
TEST(ModeloRtc, ANewDocumentsTaxReformGroupsHoldOnlyTheirStartingValues)
{
  TNFe nfe;
  // Without an item the two kinds of Det[0] path would match nothing, and the largest groups would
  // go unchecked.
  nfe.Det.New();
  // The closing dot keeps a prefix from also matching a longer member name that begins the same
  // way.
  const QStringList grupos = {QStringLiteral("Ide.gCompraGov."),        QStringLiteral("Ide.gPagAntecipado."),
                              QStringLiteral("Det[0].Imposto.IBSCBS."), QStringLiteral("Det[0].Imposto.ISel."),
                              QStringLiteral("Det[0].DFeReferenciado."), QStringLiteral("Total.ISTot."),
                              QStringLiteral("Total.IBSCBSTot.")};
  int folhas = 0;
  for (const QString& linha : Campos(nfe)) {
    if (std::none_of(grupos.begin(), grupos.end(), [&](const QString& g) { return linha.startsWith(g); })) continue;
    ++folhas;
    // Takes everything after the first equals sign, so a value that itself contains one would be
    // seen whole.
    const QString valor = linha.section(u'=', 1);
    EXPECT_TRUE(valor == QLatin1String("0") || valor.isEmpty()) << linha.toStdString();
  }
  // Guards against a loop that checks nothing: if the paths changed and no prefix matched, the
  // expectations above would never run and the test would pass.
  EXPECT_GE(folhas, 150) << "the whole trees are listed";
  // The listing shows an enumeration as a number; this ties the 0 to its enumerator. It is also
  // what code 1 reads as, so a new item and one read with code 1 look the same in this field.
  EXPECT_EQ(nfe.Det[0]->Imposto.IBSCBS.gIBSCBS.gCBS.gALCZFMCBS.tpALCZFMCBS, tpALCZFMCBSnOpInd);
}

TEST(ReaderRtc, APresentGroupSetsItsFieldsAndLeavesAbsentSubGroupsAlone)
{
  // The target gets values before any read, and they serve as markers: one that survives was not
  // touched, one that turns to 0 or empty was set by the reader.
  TIBSCBS t;
  t.indDoacao = tieSim;
  t.gIBSCBS.vBC = 7;
  t.gIBSCBS.vIBS = 9;
  t.gIBSCBS.gIBSUF.gDif.pDif = 3;
  Grupo so(QStringLiteral("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib></IBSCBS>"));
  // Here indDoacao is a leaf of the group that is present, so its absence resets the marker to
  // tieNenhum. The gIBSCBS element is missing altogether, so the 7 in vBC stays.
  so.r.Ler_IBSCBS(so.no(), t);
  EXPECT_EQ(t.CST, cst000);
  EXPECT_EQ(t.cClassTrib, QStringLiteral("000001"));
  EXPECT_EQ(t.indDoacao, tieNenhum);
  EXPECT_EQ(t.gIBSCBS.vBC, 7.0);

  Grupo uf(QStringLiteral(
      "<IBSCBS><CST>200</CST><gIBSCBS><vBC>100.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF>"
      "<gRed><pRedAliq>60.0000</pRedAliq><pAliqEfet>0.0400</pAliqEfet></gRed><vIBSUF>0.04</vIBSUF>"
      "</gIBSUF><gCBS><pCBS>0.9000</pCBS><gALCZFMCBS><tpALCZFMCBS>2</tpALCZFMCBS>"
      "<nProcSuframa>P</nProcSuframa></gALCZFMCBS><vCBS>0.36</vCBS></gCBS>"
      "<gTribRegular><CSTReg>000</CSTReg><vTribRegCBS>1.00</vTribRegCBS></gTribRegular>"
      "</gIBSCBS></IBSCBS>"));
  // Reads into the same target again. Now gIBSCBS is present without vIBS, so the 9 from above
  // becomes 0, and cClassTrib loses the text of the first read. The rule holds on each level:
  // gIBSUF is there but has no gDif, so the 3 in pDif survives both reads.
  uf.r.Ler_IBSCBS(uf.no(), t);
  // A present group sets every leaf it lists: those it lacks read as empty and 0.
  EXPECT_EQ(t.cClassTrib, QString());
  EXPECT_EQ(t.gIBSCBS.vIBS, 0.0);
  EXPECT_EQ(t.gIBSCBS.vBC, 100.0);
  EXPECT_EQ(t.gIBSCBS.gIBSUF.pIBSUF, 0.1);
  EXPECT_EQ(t.gIBSCBS.gIBSUF.vIBSUF, 0.04);
  EXPECT_EQ(t.gIBSCBS.gIBSUF.gRed.pAliqEfet, 0.04);
  EXPECT_EQ(t.gIBSCBS.gIBSUF.gDif.pDif, 3.0); // no gDif: kept
  EXPECT_EQ(t.gIBSCBS.gCBS.gALCZFMCBS.tpALCZFMCBS, tpALCZFMCBSOpInd);
  EXPECT_EQ(t.gIBSCBS.gTribRegular.CSTReg, cst000);
  EXPECT_EQ(t.gIBSCBS.gTribRegular.vTribRegCBS, 1.0);

  // Codes are taken trimmed.
  Grupo brancos(QStringLiteral("<IBSCBS><CST> 200 </CST><indDoacao> 1 </indDoacao><gCredPresOper>"
                               "<cCredPres> 05 </cCredPres></gCredPresOper></IBSCBS>"));
  TIBSCBS b;
  brancos.r.Ler_IBSCBS(brancos.no(), b);
  EXPECT_EQ(b.CST, cst200);
  EXPECT_EQ(b.indDoacao, tieSim);
  EXPECT_EQ(b.gCredPresOper.cCredPres, cp05);

  // An item without IS and IBSCBS keeps the values of a new item.
  TNFe n;
  ASSERT_TRUE(Ler(n, Item(QStringLiteral("<vTotTrib>1.00</vTotTrib>"))));
  EXPECT_EQ(n.Det[0]->Imposto.IBSCBS.CST, cstNenhum);
  EXPECT_EQ(n.Det[0]->Imposto.ISel.CSTIS, QString());
}

// A code is looked up in the table of its type, and one that isn't found raises an error instead
// of falling back to a default. The path in the message starts below the element given to the
// reader: for Ler_IBSCBS it begins with gIBSCBS, not with IBSCBS.
TEST(ReaderRtc, CodesOutsideTheirTablesEndTheRead)
{
  // The rows hold two kinds of failure. A required code that is absent is looked up as an empty
  // text, so its message ends right after the colon. A month is completed with -01 before it is
  // converted, so 2026-13 is reported as 2026-13-01 and a missing month as -01.
  struct Caso {
    const char* xml;
    const char* mensagem;
  } casos[] = {
      {"<IBSCBS><CST>999</CST></IBSCBS>", "Campo CST: Valor string inválido para TCSTIBSCBS: 999"},
      {"<IBSCBS><CST>000</CST><indDoacao>2</indDoacao></IBSCBS>",
       "Campo indDoacao: Valor string inválido para TIndicadorEx: 2"},
      {"<IBSCBS><gIBSCBS><gCBS><gALCZFMCBS><nProcSuframa>P</nProcSuframa></gALCZFMCBS></gCBS></gIBSCBS></"
       "IBSCBS>",
       "Campo gIBSCBS/gCBS/gALCZFMCBS/tpALCZFMCBS: Valor string inválido para TtpALCZFMCBS: "},
      {"<IBSCBS><gCredPresOper><cCredPres>14</cCredPres></gCredPresOper></IBSCBS>",
       "Campo gCredPresOper/cCredPres: Valor string inválido para TcCredPres: 14"},
      {"<IBSCBS><gCredPresIBSZFM><competApur>2026-01</competApur><tpCredPresIBSZFM>5</tpCredPresIBSZFM>"
       "</gCredPresIBSZFM></IBSCBS>",
       "Campo gCredPresIBSZFM/tpCredPresIBSZFM: Valor string inválido para TTpCredPresIBSZFM: 5"},
      {"<IBSCBS><gAjusteCompet><vIBS>1.00</vIBS></gAjusteCompet></IBSCBS>", "Campo gAjusteCompet/competApur: '-01' não é uma data válida"},
      {"<IBSCBS><gAjusteCompet><competApur>2026-13</competApur></gAjusteCompet></IBSCBS>",
       "Campo gAjusteCompet/competApur: '2026-13-01' não é uma data válida"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.xml);
    Grupo g(QString::fromUtf8(c.xml));
    TIBSCBS t;
    // A new target for each row, and the whole message is compared: a change to its wording or to
    // the path fails the test. The expected text is decoded from UTF-8 because it has accented
    // letters.
    EXPECT_EQ(ErroDe([&] { g.r.Ler_IBSCBS(g.no(), t); }), QString::fromUtf8(c.mensagem));
  }
  // The government purchase's codes, read with the identification.
  for (const Caso& c : std::initializer_list<Caso>{
           {"<gCompraGov><tpEnteGov>9</tpEnteGov></gCompraGov>",
            "Campo tpEnteGov: Valor string inválido para TtpEnteGov: 9"},
           {"<gCompraGov><tpEnteGov>1</tpEnteGov><tpOperGov>5</tpOperGov></gCompraGov>",
            "Campo tpOperGov: Valor string inválido para TtpOperGov: 5"}}) {
    SCOPED_TRACE(c.xml);
    Grupo g(QString::fromUtf8(c.xml));
    // The second row gives a valid tpEnteGov, so the reader gets past it and the error names
    // tpOperGov.
    TgCompraGov t;
    EXPECT_EQ(ErroDe([&] { g.r.Ler_gCompraGov(g.no(), t); }), QString::fromUtf8(c.mensagem));
  }
  // Inside a whole document the error ends the read; what stands before the group in the reading order
  // was read, what comes after it was not.
  TNFe n;
  // In the text IS stands behind the failing IBSCBS and is filled all the same: the sequence is
  // the reader's own, not that of the elements.
  EXPECT_THROW(Ler(n, Item(QStringLiteral("<IBSCBS><CST>999</CST></IBSCBS><IS><CSTIS>000</CSTIS></IS>"),
                           QString(), QStringLiteral("<DFeReferenciado><chaveAcesso>K</chaveAcesso></DFeReferenciado>"))),
               EKitException);
  // The item joins the list before its fields are complete, so a failed read leaves a partly
  // filled item behind. The assertion also protects the indexing below.
  ASSERT_EQ(n.Det.Count(), 1);
  EXPECT_EQ(n.Det[0]->Imposto.ISel.CSTIS, QStringLiteral("000")) << "IS is read before IBSCBS";
  EXPECT_EQ(n.Det[0]->DFeReferenciado.chaveAcesso, QString()) << "the referenced document after the taxes";
  TNFe ide;
  // The advance payment comes first in the text, yet its list stays empty, because the reader
  // takes the government purchase before it and stops there.
  EXPECT_THROW(Ler(ide, Documento(QString(), QStringLiteral("<gPagAntecipado><refNFe>R1</refNFe></gPagAntecipado>"
                                                           "<gCompraGov><tpEnteGov>9</tpEnteGov></gCompraGov>"))),
               EKitException);
  EXPECT_EQ(ide.Ide.gPagAntecipado.refNFe.Count(), 0) << "the advance payment after the government purchase";
}

// Months, credits and adjustments outside the gIBSCBS group, with values that differ from each
// other so that none can stand in for its neighbour.
TEST(ReaderRtc, CompetenceMonthsCreditsAndAdjustments)
{
  Grupo g(
      QStringLiteral("<IBSCBS><CST>000</CST><gTransfCred><vIBS>1.00</vIBS><vCBS>2.00</vCBS></gTransfCred>"
                     "<gAjusteCompet><competApur>2026-03</competApur><vCBS>3.00</vCBS></gAjusteCompet>"
                     "<gEstornoCred><vIBSEstCred>4.00</vIBSEstCred></gEstornoCred>"
                     "<gCredPresOper><vBCCredPres>10.00</vBCCredPres><cCredPres>05</cCredPres>"
                     "<gCBSCredPres><pCredPres>1.0000</pCredPres><vCredPres>0.10</vCredPres></gCBSCredPres>"
                     "</gCredPresOper><gCredPresIBSZFM><competApur>2025-12</competApur>"
                     "<tpCredPresIBSZFM>2</tpCredPresIBSZFM><vCredPresIBSZFM>5.00</vCredPresIBSZFM>"
                     "</gCredPresIBSZFM></IBSCBS>"));
  TIBSCBS t;
  g.r.Ler_IBSCBS(g.no(), t);
  EXPECT_EQ(t.gTransfCred.vCBS, 2.0);
  // The element holds just year and month, and the model keeps the first day of that month:
  // 2026-03 becomes 1 March 2026.
  EXPECT_EQ(t.gAjusteCompet.competApur, TDateTime(bv::EncodeDate(2026, 3, 1)));
  EXPECT_EQ(t.gAjusteCompet.vCBS, 3.0);
  EXPECT_EQ(t.gEstornoCred.vIBSEstCred, 4.0);
  EXPECT_EQ(t.gCredPresOper.cCredPres, cp05);
  EXPECT_EQ(t.gCredPresOper.gCBSCredPres.vCredPres, 0.1);
  // The input has gCBSCredPres and no gIBSCredPres. The two sub-groups have leaves of the same
  // names, so a 1.0 here would mean that the rate went to the wrong tax.
  EXPECT_EQ(t.gCredPresOper.gIBSCredPres.pCredPres, 0.0);
  EXPECT_EQ(t.gCredPresIBSZFM.competApur, TDateTime(bv::EncodeDate(2025, 12, 1)));
  EXPECT_EQ(t.gCredPresIBSZFM.tpCredPresIBSZFM, tcpBensCapital);
}

// The model keeps single-phase amounts apart by tax and by kind of rate. The input may come split
// in the same way or as groups that hold both taxes at once, and Ler_gIBSCBSMono takes both forms.
TEST(ReaderRtc, SinglePhaseGroupsInBothForms)
{
  // The groups per tax and kind of rate.
  Grupo g(QStringLiteral(
      "<gIBSCBSMono><gIBSMonoAdRem><gMonoPadrao><qBCMono>10.0000</qBCMono><adRemIBS>0.2000</adRemIBS>"
      "<vIBSMono>2.00</vIBSMono></gMonoPadrao></gIBSMonoAdRem><gCBSMonoAdValorem><gMonoPadrao>"
      "<vBCMono>100.0000</vBCMono><pAliqMonoCBS>0.9000</pAliqMonoCBS><vCBSMono>0.90</vCBSMono>"
      "</gMonoPadrao><gpBioDiferenca><qBCBioComb>1.5000</qBCBioComb><vCBSDiferenca>0.05</vCBSDiferenca>"
      "</gpBioDiferenca></gCBSMonoAdValorem><vTotIBSMonoItem>2.00</vTotIBSMonoItem></gIBSCBSMono>"));
  TgIBSCBSMono m;
  g.r.Ler_gIBSCBSMono(g.no(), m);
  EXPECT_EQ(m.gIBSMonoAdRem.gMonoPadrao.adRemIBS, 0.2);
  EXPECT_EQ(m.gCBSMonoAdValorem.gMonoPadrao.vBCMono, 100.0);
  EXPECT_EQ(m.gCBSMonoAdValorem.gpBioDiferenca.qBCBioComb, 1.5);
  EXPECT_EQ(m.gCBSMonoAdValorem.gpBioDiferenca.vCBSDiferenca, 0.05);
  EXPECT_EQ(m.vTotIBSMonoItem, 2.0);
  // Absent from a group that is present, so it is read as 0.
  EXPECT_EQ(m.vTotCBSMonoItem, 0.0);

  // The national layout's shared groups, by quantity, for both taxes.
  Grupo n(QStringLiteral(
      "<gIBSCBSMono><gMonoReten><qBCMonoReten>5.0000</qBCMonoReten><adRemIBSReten>0.1000"
      "</adRemIBSReten><vIBSMonoReten>0.50</vIBSMonoReten><adRemCBSReten>0.3000</adRemCBSReten>"
      "<vCBSMonoReten>1.50</vCBSMonoReten></gMonoReten><gMonoRet><qBCMonoRet>2.0000</qBCMonoRet>"
      "<vIBSMonoRet>0.20</vIBSMonoRet><vCBSMonoRet>0.60</vCBSMonoRet></gMonoRet><gMonoDif>"
      "<pDifIBS>10.0000</pDifIBS><vCBSMonoDif>0.07</vCBSMonoDif></gMonoDif></gIBSCBSMono>"));
  TgIBSCBSMono f;
  // One gMonoReten element feeds two places. Its quantity, 5.0000, is copied to the IBS and to the
  // CBS side, while leaves named after a tax go to that tax alone, such as vCBSMonoReten with
  // 1.50. The gMonoRet element is divided in the same way, and gMonoDif has a group of its own in
  // the model.
  n.r.Ler_gIBSCBSMono(n.no(), f);
  EXPECT_EQ(f.gIBSMonoAdRem.gMonoReten.qBCMonoReten, 5.0);
  EXPECT_EQ(f.gCBSMonoAdRem.gMonoReten.qBCMonoReten, 5.0);
  EXPECT_EQ(f.gCBSMonoAdRem.gMonoReten.vCBSMonoReten, 1.5);
  EXPECT_EQ(f.gIBSMonoAdRem.gMonoRet.vIBSMonoRet, 0.2);
  EXPECT_EQ(f.gCBSMonoAdRem.gMonoRet.qBCMonoRet, 2.0);
  EXPECT_EQ(f.gMonoDif.pDifIBS, 10.0);
  EXPECT_EQ(f.gMonoDif.vCBSMonoDif, 0.07);
}

TEST(ReaderRtc, SelectiveTaxTotalsAndIdentificationGroups)
{
  Grupo is(QStringLiteral("<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS><vBCIS>10.00</vBCIS>"
                          "<pIS>2.50</pIS><pISEspec>1.2345</pISEspec><uTrib>L</uTrib><qTrib>3.0000</qTrib>"
                          "<vIS>0.25</vIS></IS>"));
  TgIS s;
  is.r.Ler_ISel(is.no(), s);
  EXPECT_EQ(s.CSTIS, QStringLiteral("000"));
  EXPECT_EQ(s.pIS, 2.5);
  // The input calls this rate pISEspec. The last test of the namespace gives it as adRemIS, so
  // both element names lead to the same field and must go on doing so.
  EXPECT_EQ(s.adRemIS, 1.2345);
  EXPECT_EQ(s.qTrib, 3.0);

  Grupo tot(QStringLiteral(
      "<IBSCBSTot><vBCIBSCBS>300.00</vBCIBSCBS><gIBS><gIBSUF><vDif>0.10</vDif><vIBSUF>0.14</vIBSUF>"
      "</gIBSUF><gIBSMun><vIBSMun>0.01</vIBSMun></gIBSMun><vIBS>0.15</vIBS></gIBS><gCBS><vCBS>1.26"
      "</vCBS></gCBS><gMono><vCBSMonoRet>0.60</vCBSMonoRet></gMono><gEstornoCred><vCBSEstCred>"
      "0.30</vCBSEstCred></gEstornoCred></IBSCBSTot>"));
  TIBSCBSTot t;
  // In the model the sub-groups are called gIBSUFTot and gIBSMunTot, but the elements carry the
  // plain names gIBSUF and gIBSMun.
  tot.r.Ler_IBSCBSTot(tot.no(), t);
  EXPECT_EQ(t.vBCIBSCBS, 300.0);
  EXPECT_EQ(t.gIBS.gIBSUFTot.vDif, 0.1);
  EXPECT_EQ(t.gIBS.gIBSMunTot.vIBSMun, 0.01);
  EXPECT_EQ(t.gIBS.vIBS, 0.15);
  EXPECT_EQ(t.gCBS.vCBS, 1.26);
  EXPECT_EQ(t.gMono.vCBSMonoRet, 0.6);
  EXPECT_EQ(t.gEstornoCred.vCBSEstCred, 0.3);

  TgCompraGov c;
  // An entry from an earlier use of the target. Reading has to empty the list first; otherwise
  // four entries would be counted below instead of three.
  c.refDFeAnt.New()->refDFeChave = QStringLiteral("antiga");
  Grupo gov(QStringLiteral(
      "<gCompraGov><tpEnteGov>4</tpEnteGov><pRedutor></pRedutor><tpOperGov>2</tpOperGov>"
      "<refDFeAnt>1</refDFeAnt><RefDFeAnt>X</RefDFeAnt><refDFeAnt>2</refDFeAnt><refDFeAnt>3</refDFeAnt>"
      "</gCompraGov>")); // a name in other letters is another element
  gov.r.Ler_gCompraGov(gov.no(), c);
  EXPECT_EQ(c.tpEnteGov, tcgMunicipios);
  // An element that is there but empty counts as 0 and raises no error.
  EXPECT_EQ(c.pRedutor, 0.0);
  EXPECT_EQ(c.tpOperGov, togRecebimentoPag);
  ASSERT_EQ(c.refDFeAnt.Count(), 3);
  EXPECT_EQ(c.refDFeAnt[0]->refDFeChave, QStringLiteral("1"));
  EXPECT_EQ(c.refDFeAnt[2]->refDFeChave, QStringLiteral("3"));
  Grupo redutor(QStringLiteral("<gCompraGov><tpEnteGov>4</tpEnteGov><pRedutor>12.5000</pRedutor>"
                               "<tpOperGov>2</tpOperGov></gCompraGov>"));
  // The target still holds three references. This input has none, and the list ends up empty:
  // unlike an absent sub-group, an absent repeated element clears what was there.
  redutor.r.Ler_gCompraGov(redutor.no(), c);
  EXPECT_EQ(c.pRedutor, 12.5);
  EXPECT_EQ(c.refDFeAnt.Count(), 0);

  TgCompraGovReduzido r;
  r.refDFe.New()->refDFeAnt = QStringLiteral("antiga");
  // Parses nothing new: the tree from above is read a second time, which works because a read
  // leaves the nodes as they were. The same elements go into the reduced type, whose list is
  // refDFe with the text in refDFeAnt, where the full type has refDFeAnt and refDFeChave.
  gov.r.Ler_gCompraGovReduzido(gov.no(), r);
  ASSERT_EQ(r.refDFe.Count(), 3);
  EXPECT_EQ(r.refDFe[0]->refDFeAnt, QStringLiteral("1"));
  EXPECT_EQ(r.refDFe[1]->refDFeAnt, QStringLiteral("2"));
  EXPECT_EQ(r.tpEnteGov, tcgMunicipios);

  TgPagAntecipado p;
  Grupo pag(QStringLiteral("<gPagAntecipado><refNFe>A</refNFe><refnfe>X</refnfe><refNFe>B</refNFe></gPagAntecipado>"));
  // The element in small letters is passed over, so B is the second entry and not the third.
  pag.r.Ler_gPagAntecipado(pag.no(), p);
  ASSERT_EQ(p.refNFe.Count(), 2);
  EXPECT_EQ(p.refNFe[1]->refDFEChave, QStringLiteral("B"));

  TgPagAntecipado ide;
  Grupo chaves(QStringLiteral("<gPagAntecipado><chDFePagAnt>K1</chDFePagAnt><chDFePagAnt>K2</chDFePagAnt>"
                              "</gPagAntecipado>"));
  // Fills the same type as the call before but looks for chDFePagAnt elements. The two methods
  // differ in the element name they collect, so they can't be swapped for each other.
  chaves.r.Ler_gPagAntecipadoIde(chaves.no(), ide);
  ASSERT_EQ(ide.refNFe.Count(), 2);
  EXPECT_EQ(ide.refNFe[0]->refDFEChave, QStringLiteral("K1"));
  EXPECT_EQ(ide.refNFe[1]->refDFEChave, QStringLiteral("K2"));

  TgPagAntecipadoProd prod;
  Grupo pp(QStringLiteral(
      "<gPagAntecipado><chDFePagAnt>K</chDFePagAnt><nItemPagAnt>12</nItemPagAnt></gPagAntecipado>"));
  // The product's form holds one key and one item number, where the identification has a list of
  // keys.
  pp.r.Ler_gPagAntecipadoProd(pp.no(), prod);
  EXPECT_EQ(prod.chDFePagAnt, QStringLiteral("K"));
  EXPECT_EQ(prod.nItemPagAnt, 12);
  // A name the parser left with its prefix still matches.
  TgPagAntecipadoProd prefixado;
  Grupo px(QStringLiteral("<gPagAntecipado><x:chDFePagAnt>P</x:chDFePagAnt><x:nItemPagAnt>7</x:nItemPagAnt>"
                          "</gPagAntecipado>"));
  px.r.Ler_gPagAntecipadoProd(px.no(), prefixado);
  EXPECT_EQ(prefixado.chDFePagAnt, QStringLiteral("P"));
  EXPECT_EQ(prefixado.nItemPagAnt, 7);

  TpgtoVinc v;
  Grupo vinc(
      QStringLiteral("<pgtoVinc><pgto nPag=\"2\" idTransacao=\" T1 \"><tpMeioPgto>17</tpMeioPgto>"
                     "<CNPJReceb>1</CNPJReceb></pgto><pgto><CNPJBasePSP>9</CNPJBasePSP></pgto></pgtoVinc>"));
  // The second payment has no nPag attribute. That is an error and not a 0: the conversion is
  // given an empty text, which the message shows between its quotes.
  EXPECT_EQ(ErroDe([&] { vinc.r.Ler_pgtoVinc(vinc.no(), v); }),
            QStringLiteral("Campo pgto/nPag: '' não é um valor inteiro válido"));
  // The second payment was added to the list before its number failed, so there are two entries,
  // and the first one is complete.
  ASSERT_EQ(v.pgto.Count(), 2);
  EXPECT_EQ(v.pgto[0]->nPag, 2);
  // Attributes are trimmed as well: the input has a space on either side of T1.
  EXPECT_EQ(v.pgto[0]->idTransacao, QStringLiteral("T1"));
  EXPECT_EQ(v.pgto[0]->tpMeioPgto, QStringLiteral("17"));
}

// Each group where the document holds it: the government purchase and the advance payment in ide, the
// selective tax and IBS/CBS in an item's taxes, the referenced document in the item, the totals in total.
TEST(ReaderRtc, EachGroupIsReadWhereTheDocumentHoldsIt)
{
  TNFe n;
  // The first argument of Documento supplies the items and totals, the second what belongs in the
  // identification group.
  ASSERT_TRUE(Ler(n, Documento(
                         QStringLiteral("<det nItem=\"1\"><prod><cProd>1</cProd></prod><imposto><IS><CSTIS>000</CSTIS>"
                                        "</IS><IBSCBS><CST>200</CST><cClassTrib>200001</cClassTrib></IBSCBS></imposto>"
                                        "<DFeReferenciado><chaveAcesso>K</chaveAcesso><nItem>2</nItem>"
                                        "</DFeReferenciado></det><total><ISTot><vIS>1.50</vIS></ISTot><IBSCBSTot>"
                                        "<vBCIBSCBS>9.00</vBCIBSCBS></IBSCBSTot></total>"),
                         QStringLiteral("<gCompraGov><tpEnteGov>1</tpEnteGov><pRedutor>5.0000</pRedutor>"
                                        "<tpOperGov>1</tpOperGov></gCompraGov><gPagAntecipado><refNFe>R1</refNFe>"
                                        "</gPagAntecipado>"))));
  EXPECT_DOUBLE_EQ(n.Ide.gCompraGov.pRedutor, 5);
  // Counts are asserted before indexing, so a missing entry ends the test instead of reaching past
  // the end of the list.
  ASSERT_EQ(n.Ide.gPagAntecipado.refNFe.Count(), 1);
  EXPECT_EQ(n.Ide.gPagAntecipado.refNFe[0]->refDFEChave, QStringLiteral("R1"));
  ASSERT_EQ(n.Det.Count(), 1);
  EXPECT_EQ(n.Det[0]->Imposto.ISel.CSTIS, QStringLiteral("000"));
  EXPECT_EQ(n.Det[0]->Imposto.IBSCBS.CST, cst200);
  EXPECT_EQ(n.Det[0]->DFeReferenciado.nItem, 2);
  EXPECT_DOUBLE_EQ(n.Total.ISTot.vIS, 1.5);
  EXPECT_DOUBLE_EQ(n.Total.IBSCBSTot.vBCIBSCBS, 9);
}

// Where each group stands in the reading: a failing field read before it leaves the group unread, and a
// failing group leaves unread what is read after it.
TEST(ReaderRtc, EachGroupIsReadBetweenTheFieldsAroundIt)
{
  // In each row the part that must stay unread stands first in the text, ahead of the element with
  // the bad value. A reader that followed the text would fill it before failing, so finding it
  // empty shows that the reader has its own sequence. The lido function tells whether the value
  // arrived.
  struct Caso {
    const char* nome;
    QString xml;
    std::function<bool(const TNFe&)> lido;
  } casos[] = {
      {"gCompraGov after NFref",
       Documento(QString(), QStringLiteral("<gCompraGov><tpEnteGov>1</tpEnteGov><pRedutor>5.0000</pRedutor>"
                                           "<tpOperGov>1</tpOperGov></gCompraGov><NFref><refNF><cUF>x</cUF>"
                                           "</refNF></NFref>")),
       [](const TNFe& n) { return n.Ide.gCompraGov.pRedutor != 0; }},
      {"IS after ISSQN", Item(QStringLiteral("<IS><CSTIS>000</CSTIS></IS><ISSQN><cMunFG>x</cMunFG></ISSQN>")),
       [](const TNFe& n) { return !n.Det[0]->Imposto.ISel.CSTIS.isEmpty(); }},
      {"DFeReferenciado after vItem",
       Item(QString(), QString(),
            QStringLiteral("<DFeReferenciado><chaveAcesso>K</chaveAcesso></DFeReferenciado><vItem>x</vItem>")),
       [](const TNFe& n) { return !n.Det[0]->DFeReferenciado.chaveAcesso.isEmpty(); }},
      {"ISTot after retTrib",
       Documento(QStringLiteral("<total><ISTot><vIS>1.50</vIS></ISTot><retTrib><vRetPIS>x</vRetPIS></retTrib>"
                                "</total>")),
       [](const TNFe& n) { return n.Total.ISTot.vIS != 0; }},
      {"IBSCBSTot after ISTot",
       Documento(QStringLiteral("<total><IBSCBSTot><vBCIBSCBS>9.00</vBCIBSCBS></IBSCBSTot><ISTot><vIS>x</vIS>"
                                "</ISTot></total>")),
       [](const TNFe& n) { return n.Total.IBSCBSTot.vBCIBSCBS != 0; }},
      {"vNFTot after IBSCBSTot",
       Documento(QStringLiteral("<total><vNFTot>7.00</vNFTot><IBSCBSTot><vBCIBSCBS>x</vBCIBSCBS></IBSCBSTot>"
                                "</total>")),
       [](const TNFe& n) { return n.Total.vNFTot != 0; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    // The bad value is a letter where a number belongs, so the conversion error itself is
    // expected, under its own type.
    EXPECT_THROW(Ler(n, c.xml), bv::EConvertError);
    // Some of the functions index the first item, so they rely on the item being in the list
    // although its read was cut short.
    EXPECT_FALSE(c.lido(n));
  }
}

// Inside a group the children are read in their order: a failing child leaves what stands before it read and
// what comes after it unread.
TEST(ReaderRtc, EachChildIsReadInItsGroupsOrder)
{
  using Det = TIBSCBS;
  // The return type is written out so that the lambda hands back a reference to the group; a plain
  // auto return would copy the whole tree on each call.
  const auto ibscbs = [](const TNFe& n) -> const Det& { return n.Det[0]->Imposto.IBSCBS; };
  // Each row plants one bad value and asks two questions. antes joins its parts with "and", since
  // all that comes before the failure must have arrived. depois joins them with "or", since a
  // single later value that arrived is already wrong. In the first row nothing comes before CST,
  // so its antes is simply true.
  struct Caso {
    const char* nome;
    QString xml;
    std::function<bool(const TNFe&)> antes;  // read before the failing child
    std::function<bool(const TNFe&)> depois; // read after it
  } casos[] = {
      {"CST before cClassTrib", Item(QStringLiteral("<IBSCBS><CST>999</CST><cClassTrib>C</cClassTrib></IBSCBS>")),
       [](const TNFe&) { return true; }, [&](const TNFe& n) { return !ibscbs(n).cClassTrib.isEmpty(); }},
      {"cClassTrib, indDoacao, gIBSCBS",
       Item(QStringLiteral("<IBSCBS><CST>000</CST><cClassTrib>C</cClassTrib><indDoacao>9</indDoacao>"
                           "<gIBSCBS><vBC>1.00</vBC></gIBSCBS></IBSCBS>")),
       [&](const TNFe& n) { return ibscbs(n).cClassTrib == QLatin1String("C"); },
       [&](const TNFe& n) { return ibscbs(n).gIBSCBS.vBC != 0; }},
      {"gIBSCBS, gIBSCBSMono, gTransfCred, gAjusteCompet, gEstornoCred",
       Item(QStringLiteral("<IBSCBS><CST>000</CST><gIBSCBS><vBC>1.00</vBC></gIBSCBS><gIBSCBSMono>"
                           "<vTotIBSMonoItem>1.00</vTotIBSMonoItem></gIBSCBSMono><gTransfCred><vIBS>1.00</vIBS>"
                           "</gTransfCred><gAjusteCompet><vIBS>1.00</vIBS></gAjusteCompet><gEstornoCred>"
                           "<vIBSEstCred>1.00</vIBSEstCred></gEstornoCred></IBSCBS>")),
       [&](const TNFe& n) {
         const Det& t = ibscbs(n);
         // The failure comes from gAjusteCompet, which has no month here. The three groups asked
         // about precede it in the reading order and must be filled.
         return t.gIBSCBS.vBC != 0 && t.gIBSCBSMono.vTotIBSMonoItem != 0 && t.gTransfCred.vIBS != 0;
       },
       [&](const TNFe& n) { return ibscbs(n).gAjusteCompet.vIBS != 0 || ibscbs(n).gEstornoCred.vIBSEstCred != 0; }},
      {"gEstornoCred, gCredPresOper (vBCCredPres, cCredPres, gIBSCredPres), gCredPresIBSZFM",
       Item(QStringLiteral("<IBSCBS><CST>000</CST><gEstornoCred><vIBSEstCred>1.00</vIBSEstCred></gEstornoCred>"
                           "<gCredPresOper><vBCCredPres>1.00</vBCCredPres><cCredPres>14</cCredPres><gIBSCredPres>"
                           "<pCredPres>1.0000</pCredPres></gIBSCredPres></gCredPresOper><gCredPresIBSZFM>"
                           "<competApur>2026-01</competApur></gCredPresIBSZFM></IBSCBS>")),
       [&](const TNFe& n) {
         return ibscbs(n).gEstornoCred.vIBSEstCred != 0 && ibscbs(n).gCredPresOper.vBCCredPres != 0;
       },
       [&](const TNFe& n) {
         // A month that was not read is still the zero date of a new TDateTime, so any other value
         // would mean that the group had been entered.
         return ibscbs(n).gCredPresOper.gIBSCredPres.pCredPres != 0 || ibscbs(n).gCredPresIBSZFM.competApur != TDateTime();
       }},
      {"competApur, tpCredPresIBSZFM, vCredPresIBSZFM",
       Item(QStringLiteral("<IBSCBS><CST>000</CST><gCredPresIBSZFM><competApur>2026-01</competApur>"
                           "<tpCredPresIBSZFM>9</tpCredPresIBSZFM><vCredPresIBSZFM>1.00</vCredPresIBSZFM>"
                           "</gCredPresIBSZFM></IBSCBS>")),
       [&](const TNFe& n) { return ibscbs(n).gCredPresIBSZFM.competApur != TDateTime(); },
       [&](const TNFe& n) { return ibscbs(n).gCredPresIBSZFM.vCredPresIBSZFM != 0; }},
      {"vBC, vIBS, gIBSUF, gIBSMun",
       Item(QStringLiteral("<IBSCBS><CST>000</CST><gIBSCBS><vBC>1.00</vBC><vIBS>2.00</vIBS><gIBSUF>"
                           "<pIBSUF>x</pIBSUF></gIBSUF><gIBSMun><pIBSMun>1.0000</pIBSMun></gIBSMun></gIBSCBS>"
                           "</IBSCBS>")),
       [&](const TNFe& n) { return ibscbs(n).gIBSCBS.vBC != 0 && ibscbs(n).gIBSCBS.vIBS != 0; },
       [&](const TNFe& n) { return ibscbs(n).gIBSCBS.gIBSMun.pIBSMun != 0; }},
      {"gCBS, gTribRegular, gTribCompraGov",
       Item(QStringLiteral("<IBSCBS><CST>000</CST><gIBSCBS><gCBS><pCBS>1.0000</pCBS></gCBS><gTribRegular>"
                           "<cClassTribReg>R</cClassTribReg><CSTReg>999</CSTReg></gTribRegular><gTribCompraGov>"
                           "<pAliqCBS>1.0000</pAliqCBS></gTribCompraGov></gIBSCBS></IBSCBS>")),
       [&](const TNFe& n) { return ibscbs(n).gIBSCBS.gCBS.pCBS != 0; },
       [&](const TNFe& n) {
         const TgIBSCBS& g = ibscbs(n).gIBSCBS;
         // In the text cClassTribReg stands before the bad CSTReg. It has to be empty
         // nevertheless, because the reader takes the code first.
         return !g.gTribRegular.cClassTribReg.isEmpty() || g.gTribCompraGov.pAliqCBS != 0;
       }},
      {"pIBSUF, gDif, gDevTrib, vIBSUF",
       Item(QStringLiteral("<IBSCBS><CST>000</CST><gIBSCBS><gIBSUF><pIBSUF>1.0000</pIBSUF><gDif><pDif>x</pDif>"
                           "</gDif><gDevTrib><pDevTrib>1.0000</pDevTrib></gDevTrib><vIBSUF>1.00</vIBSUF></gIBSUF>"
                           "</gIBSCBS></IBSCBS>")),
       [&](const TNFe& n) { return ibscbs(n).gIBSCBS.gIBSUF.pIBSUF != 0; },
       [&](const TNFe& n) {
         const TgIBSUFValores& g = ibscbs(n).gIBSCBS.gIBSUF;
         // The bad value is inside gDif, one level down. The error leaves the enclosing group too,
         // so neither its next sub-group nor its closing amount is read.
         return g.gDevTrib.pDevTrib != 0 || g.vIBSUF != 0;
       }},
      {"gRed, gALCZFMCBS, vCBS",
       Item(QStringLiteral("<IBSCBS><CST>000</CST><gIBSCBS><gCBS><gRed><pRedAliq>1.0000</pRedAliq></gRed>"
                           "<gALCZFMCBS><nProcSuframa>P</nProcSuframa></gALCZFMCBS><vCBS>1.00</vCBS></gCBS>"
                           "</gIBSCBS></IBSCBS>")),
       [&](const TNFe& n) { return ibscbs(n).gIBSCBS.gCBS.gRed.pRedAliq != 0; },
       [&](const TNFe& n) {
         const TgCBSValores& g = ibscbs(n).gIBSCBS.gCBS;
         // The failure is the missing tpALCZFMCBS. It is read before nProcSuframa, so even the
         // text next to it in the same group stays empty.
         return !g.gALCZFMCBS.nProcSuframa.isEmpty() || g.vCBS != 0;
       }},
      {"gIBSMonoAdRem (gMonoPadrao, gMonoReten, gMonoRet), gCBSMonoAdRem, vTotIBSMonoItem",
       Item(QStringLiteral("<IBSCBS><CST>000</CST><gIBSCBSMono><gIBSMonoAdRem><gMonoPadrao><qBCMono>1.0000"
                           "</qBCMono></gMonoPadrao><gMonoReten><qBCMonoReten>x</qBCMonoReten></gMonoReten>"
                           "<gMonoRet><vIBSMonoRet>1.0000</vIBSMonoRet></gMonoRet></gIBSMonoAdRem><gCBSMonoAdRem>"
                           "<gMonoPadrao><qBCMono>1.0000</qBCMono></gMonoPadrao></gCBSMonoAdRem><vTotIBSMonoItem>"
                           "1.00</vTotIBSMonoItem></gIBSCBSMono></IBSCBS>")),
       [&](const TNFe& n) { return ibscbs(n).gIBSCBSMono.gIBSMonoAdRem.gMonoPadrao.qBCMono != 0; },
       [&](const TNFe& n) {
         const TgIBSCBSMono& g = ibscbs(n).gIBSCBSMono;
         // The three parts lie further and further from the failure: the next sub-group, the group
         // of the other tax and the total at the end. All of them must still be at 0.
         return g.gIBSMonoAdRem.gMonoRet.vIBSMonoRet != 0 || g.gCBSMonoAdRem.gMonoPadrao.qBCMono != 0 ||
                g.vTotIBSMonoItem != 0;
       }},
      {"gIBSUF, gIBSMun, vIBS of the totals' gIBS",
       Documento(QStringLiteral("<total><IBSCBSTot><gIBS><gIBSUF><vIBSUF>1.00</vIBSUF></gIBSUF><gIBSMun>"
                                "<vIBSMun>x</vIBSMun></gIBSMun><vIBS>1.00</vIBS></gIBS></IBSCBSTot></total>")),
       [](const TNFe& n) { return n.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF != 0; },
       [](const TNFe& n) { return n.Total.IBSCBSTot.gIBS.vIBS != 0; }},
      {"vBCIBSCBS, gIBS, gCBS, gMono",
       Documento(QStringLiteral("<total><IBSCBSTot><vBCIBSCBS>1.00</vBCIBSCBS><gIBS><vIBS>1.00</vIBS></gIBS>"
                                "<gCBS><vCBS>x</vCBS></gCBS><gMono><vIBSMono>1.00</vIBSMono></gMono>"
                                "</IBSCBSTot></total>")),
       [](const TNFe& n) { return n.Total.IBSCBSTot.vBCIBSCBS != 0 && n.Total.IBSCBSTot.gIBS.vIBS != 0; },
       [](const TNFe& n) { return n.Total.IBSCBSTot.gMono.vIBSMono != 0; }},
      {"tpEnteGov, pRedutor, tpOperGov, refDFeAnt",
       Documento(QString(), QStringLiteral("<gCompraGov><tpEnteGov>1</tpEnteGov><pRedutor>5.0000</pRedutor>"
                                           "<tpOperGov>9</tpOperGov><refDFeAnt>R</refDFeAnt></gCompraGov>")),
       [](const TNFe& n) { return n.Ide.gCompraGov.tpEnteGov == tcgUniao && n.Ide.gCompraGov.pRedutor != 0; },
       [](const TNFe& n) { return n.Ide.gCompraGov.refDFeAnt.Count() != 0; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    // Bad numbers and bad codes raise errors of different types, so only the fact that there was
    // an error is checked, by comparing with the text ErroDe gives when nothing was thrown.
    EXPECT_NE(ErroDe([&] { Ler(n, c.xml); }), QStringLiteral("no error"));
    EXPECT_TRUE(c.antes(n));
    EXPECT_FALSE(c.depois(n));
  }
}

// Every leaf of the groups given a value of its own, so that a field read into its neighbour, or a sub-group
// read into the wrong parent, shows.
TEST(ReaderRtc, EveryLeafOfTheItemAndTotalGroupsLandsInItsOwnField)
{
  // The numbers rise by 0.01 in document order, from 1.01 in gIBSCBS and from 2.01 in the groups
  // behind it; the pDevTrib rates have a series of their own from 4.01. All amounts and rates have
  // a decimal point and the codes have none, which is what the removal further down relies on.
  const QString xmlItem(QStringLiteral(
      "<IBSCBS><CST>000</CST><gIBSCBS><vBC>1.01</vBC><vIBS>1.02</vIBS>"
      "<gIBSUF><pIBSUF>1.0300</pIBSUF><gDif><pDif>1.0400</pDif><vDif>1.05</vDif></gDif>"
      "<gDevTrib><pDevTrib>4.0100</pDevTrib><vDevTrib>1.06</vDevTrib></gDevTrib><gRed><pRedAliq>1.0700</pRedAliq>"
      "<pAliqEfet>1.0800</pAliqEfet></gRed><vIBSUF>1.09</vIBSUF></gIBSUF>"
      "<gIBSMun><pIBSMun>1.1000</pIBSMun><gDif><pDif>1.1100</pDif><vDif>1.12</vDif></gDif>"
      "<gDevTrib><pDevTrib>4.0200</pDevTrib><vDevTrib>1.13</vDevTrib></gDevTrib><gRed><pRedAliq>1.1400</pRedAliq>"
      "<pAliqEfet>1.1500</pAliqEfet></gRed><vIBSMun>1.16</vIBSMun></gIBSMun>"
      "<gCBS><pCBS>1.1700</pCBS><gDif><pDif>1.1800</pDif><vDif>1.19</vDif></gDif>"
      "<gDevTrib><pDevTrib>4.0300</pDevTrib><vDevTrib>1.20</vDevTrib></gDevTrib><gRed><pRedAliq>1.2100</pRedAliq>"
      "<pAliqEfet>1.2200</pAliqEfet></gRed><gALCZFMCBS><tpALCZFMCBS>1</tpALCZFMCBS>"
      "<pAliqEfetRegCBS>1.2300</pAliqEfetRegCBS><vTribRegCBS>1.24</vTribRegCBS></gALCZFMCBS>"
      "<vCBS>1.25</vCBS></gCBS>"
      "<gTribRegular><CSTReg>200</CSTReg><cClassTribReg>200001</cClassTribReg>"
      "<pAliqEfetRegIBSUF>1.2600</pAliqEfetRegIBSUF><vTribRegIBSUF>1.27</vTribRegIBSUF>"
      "<pAliqEfetRegIBSMun>1.2800</pAliqEfetRegIBSMun><vTribRegIBSMun>1.29</vTribRegIBSMun>"
      "<pAliqEfetRegCBS>1.3000</pAliqEfetRegCBS><vTribRegCBS>1.31</vTribRegCBS></gTribRegular>"
      "<gTribCompraGov><pAliqIBSUF>1.3200</pAliqIBSUF><vTribIBSUF>1.33</vTribIBSUF>"
      "<pAliqIBSMun>1.3400</pAliqIBSMun><vTribIBSMun>1.35</vTribIBSMun><pAliqCBS>1.3600</pAliqCBS>"
      "<vTribCBS>1.37</vTribCBS></gTribCompraGov></gIBSCBS>"
      "<gIBSCBSMono><gIBSMonoAdValorem><gMonoPadrao><vBCMono>2.0100</vBCMono>"
      "<pAliqMonoUF>2.0200</pAliqMonoUF><vIBSMonoUF>2.0300</vIBSMonoUF><pAliqMonoMun>2.0400</pAliqMonoMun>"
      "<vIBSMonoMun>2.0500</vIBSMonoMun><vIBSMono>2.06</vIBSMono></gMonoPadrao><gMonoReten>"
      "<vBCMonoReten>2.07</vBCMonoReten><pAliqMonoReten>2.0800</pAliqMonoReten>"
      "<vIBSMonoReten>2.09</vIBSMonoReten></gMonoReten><gMonoRet><vIBSMonoRet>2.1000</vIBSMonoRet>"
      "</gMonoRet><gpBioDiferenca><qBCBioComb>2.1100</qBCBioComb><vIBSDiferenca>2.12</vIBSDiferenca>"
      "</gpBioDiferenca></gIBSMonoAdValorem>"
      "<gCBSMonoAdRem><gMonoPadrao><qBCMono>2.1300</qBCMono><adRemCBS>2.1400</adRemCBS>"
      "<vCBSMono>2.15</vCBSMono></gMonoPadrao><gMonoReten><qBCMonoReten>2.1600</qBCMonoReten>"
      "<adRemCBSReten>2.1700</adRemCBSReten><vCBSMonoReten>2.18</vCBSMonoReten></gMonoReten>"
      "<gMonoRet><vCBSMonoRet>2.1900</vCBSMonoRet></gMonoRet><gpBioDiferenca>"
      "<qBCBioComb>2.2000</qBCBioComb><vCBSDiferenca>2.21</vCBSDiferenca></gpBioDiferenca>"
      "</gCBSMonoAdRem><vTotIBSMonoItem>2.22</vTotIBSMonoItem><vTotCBSMonoItem>2.23</vTotCBSMonoItem>"
      "</gIBSCBSMono>"
      "<gEstornoCred><vIBSEstCred>2.24</vIBSEstCred><vCBSEstCred>2.25</vCBSEstCred></gEstornoCred>"
      "<gCredPresOper><vBCCredPres>2.26</vBCCredPres><cCredPres>01</cCredPres><gIBSCredPres>"
      "<pCredPres>2.2700</pCredPres><vCredPres>2.28</vCredPres><vCredPresCondSus>2.29</vCredPresCondSus>"
      "</gIBSCredPres></gCredPresOper></IBSCBS>"));
  Grupo item(xmlItem);
  TIBSCBS t;
  item.r.Ler_IBSCBS(item.no(), t);
  // These are references into the target, so the lambda below sees the values of the second read
  // without being set up again. Copies would go on showing the first read.
  const TgIBSCBS& b = t.gIBSCBS;
  const TgIBSCBSMono& m = t.gIBSCBSMono;
  const TgIBSMonoAdValorem& iv = m.gIBSMonoAdValorem;
  const TgCBSMonoAdRem& cr = m.gCBSMonoAdRem;
  // Builds a new list on each call, in the order of the numbers in the input. A leaf added to the
  // input needs its place here and in the expected list, at the same position.
  const auto folhas = [&] { return std::vector<double>{
      b.vBC, b.vIBS, b.gIBSUF.pIBSUF, b.gIBSUF.gDif.pDif, b.gIBSUF.gDif.vDif, b.gIBSUF.gDevTrib.vDevTrib,
      b.gIBSUF.gRed.pRedAliq, b.gIBSUF.gRed.pAliqEfet, b.gIBSUF.vIBSUF, b.gIBSMun.pIBSMun,
      b.gIBSMun.gDif.pDif, b.gIBSMun.gDif.vDif, b.gIBSMun.gDevTrib.vDevTrib, b.gIBSMun.gRed.pRedAliq,
      b.gIBSMun.gRed.pAliqEfet, b.gIBSMun.vIBSMun, b.gCBS.pCBS, b.gCBS.gDif.pDif, b.gCBS.gDif.vDif,
      b.gCBS.gDevTrib.vDevTrib, b.gCBS.gRed.pRedAliq, b.gCBS.gRed.pAliqEfet,
      b.gCBS.gALCZFMCBS.pAliqEfetRegCBS, b.gCBS.gALCZFMCBS.vTribRegCBS, b.gCBS.vCBS,
      b.gTribRegular.pAliqEfetRegIBSUF, b.gTribRegular.vTribRegIBSUF, b.gTribRegular.pAliqEfetRegIBSMun,
      b.gTribRegular.vTribRegIBSMun, b.gTribRegular.pAliqEfetRegCBS, b.gTribRegular.vTribRegCBS,
      b.gTribCompraGov.pAliqIBSUF, b.gTribCompraGov.vTribIBSUF, b.gTribCompraGov.pAliqIBSMun,
      b.gTribCompraGov.vTribIBSMun, b.gTribCompraGov.pAliqCBS, b.gTribCompraGov.vTribCBS,
      iv.gMonoPadrao.vBCMono, iv.gMonoPadrao.pAliqMonoUF, iv.gMonoPadrao.vIBSMonoUF,
      iv.gMonoPadrao.pAliqMonoMun, iv.gMonoPadrao.vIBSMonoMun, iv.gMonoPadrao.vIBSMono,
      iv.gMonoReten.vBCMonoReten, iv.gMonoReten.pAliqMonoReten, iv.gMonoReten.vIBSMonoReten,
      iv.gMonoRet.vIBSMonoRet, iv.gpBioDiferenca.qBCBioComb, iv.gpBioDiferenca.vIBSDiferenca,
      cr.gMonoPadrao.qBCMono, cr.gMonoPadrao.adRemCBS, cr.gMonoPadrao.vCBSMono, cr.gMonoReten.qBCMonoReten,
      cr.gMonoReten.adRemCBSReten, cr.gMonoReten.vCBSMonoReten, cr.gMonoRet.vCBSMonoRet,
      cr.gpBioDiferenca.qBCBioComb, cr.gpBioDiferenca.vCBSDiferenca, m.vTotIBSMonoItem, m.vTotCBSMonoItem,
      t.gEstornoCred.vIBSEstCred, t.gEstornoCred.vCBSEstCred, t.gCredPresOper.vBCCredPres,
      t.gCredPresOper.gIBSCredPres.pCredPres, t.gCredPresOper.gIBSCredPres.vCredPres,
      t.gCredPresOper.gIBSCredPres.vCredPresCondSus}; };
  const std::vector<double> lidos = folhas();
  // Position tells the field: the sixth entry, 1.06, is vDevTrib of gIBSUF. Had it been read into
  // vDif, the fifth entry would show 1.06 in place of 1.05. The comparison is exact and also
  // covers the length of the lists.
  const std::vector<double> esperados = {
      1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07, 1.08, 1.09, 1.10, 1.11, 1.12, 1.13, 1.14, 1.15, 1.16, 1.17,
      1.18, 1.19, 1.20, 1.21, 1.22, 1.23, 1.24, 1.25, 1.26, 1.27, 1.28, 1.29, 1.30, 1.31, 1.32, 1.33, 1.34,
      1.35, 1.36, 1.37, 2.01, 2.02, 2.03, 2.04, 2.05, 2.06, 2.07, 2.08, 2.09, 2.10, 2.11, 2.12, 2.13, 2.14,
      2.15, 2.16, 2.17, 2.18, 2.19, 2.20, 2.21, 2.22, 2.23, 2.24, 2.25, 2.26, 2.27, 2.28, 2.29};
  EXPECT_EQ(lidos, esperados);
  EXPECT_EQ(b.gCBS.gALCZFMCBS.tpALCZFMCBS, tpALCZFMCBSnOpInd);
  // The rates of the returned tax are not part of the list above, so they are compared here. The
  // extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::vector<double>{b.gIBSUF.gDevTrib.pDevTrib, b.gIBSMun.gDevTrib.pDevTrib, b.gCBS.gDevTrib.pDevTrib}),
            (std::vector<double>{4.01, 4.02, 4.03}));
  EXPECT_EQ(b.gTribRegular.CSTReg, cst200);
  EXPECT_EQ(b.gTribRegular.cClassTribReg, QStringLiteral("200001"));
  EXPECT_EQ(t.gCredPresOper.cCredPres, cp01);
  // The groups of the other kind of rate were not there: none of theirs was touched.
  EXPECT_EQ(m.gIBSMonoAdRem.gMonoPadrao.qBCMono, 0.0);
  EXPECT_EQ(m.gCBSMonoAdValorem.gMonoPadrao.vBCMono, 0.0);
  EXPECT_EQ(t.gCredPresOper.gCBSCredPres.vCredPres, 0.0);
  // The same groups again without their numbers: every leaf a present group lists is read, absent as 0.
  const QRegularExpression numero(QStringLiteral("<(\\w+)>\\d+\\.\\d+</\\1>"));
  // Removes the elements with a decimal number and keeps the rest: vBC with 1.01 disappears, CST
  // with 000 stays. Codes such as tpALCZFMCBS must stay, because the read would fail without them.
  // The groups stay as well, emptied, and so still count as present. A copy is edited because the
  // original is constant.
  Grupo semNumeros(QString(xmlItem).replace(numero, QString()));
  // Reads into the target that holds the first read's numbers, so a 0 below was written by this
  // read and isn't just a starting value.
  semNumeros.r.Ler_IBSCBS(semNumeros.no(), t);
  EXPECT_EQ(folhas(), std::vector<double>(esperados.size(), 0.0));

  // The same method for the totals, with 23 values from 3.01 to 3.23. State, municipality and CBS
  // repeat the names vDif and vDevTrib, and their different numbers tell the parents apart.
  const QString xmlTot(QStringLiteral(
      "<IBSCBSTot><vBCIBSCBS>3.01</vBCIBSCBS><gIBS><gIBSUF><vDif>3.02</vDif><vDevTrib>3.03</vDevTrib>"
      "<vIBSUF>3.04</vIBSUF></gIBSUF><gIBSMun><vDif>3.05</vDif><vDevTrib>3.06</vDevTrib>"
      "<vIBSMun>3.07</vIBSMun></gIBSMun><vIBS>3.08</vIBS><vCredPres>3.09</vCredPres>"
      "<vCredPresCondSus>3.10</vCredPresCondSus></gIBS><gCBS><vDif>3.11</vDif><vDevTrib>3.12</vDevTrib>"
      "<vCBS>3.13</vCBS><vCredPres>3.14</vCredPres><vCredPresCondSus>3.15</vCredPresCondSus></gCBS>"
      "<gMono><vIBSMono>3.16</vIBSMono><vCBSMono>3.17</vCBSMono><vIBSMonoReten>3.18</vIBSMonoReten>"
      "<vCBSMonoReten>3.19</vCBSMonoReten><vIBSMonoRet>3.20</vIBSMonoRet><vCBSMonoRet>3.21</vCBSMonoRet>"
      "</gMono><gEstornoCred><vIBSEstCred>3.22</vIBSEstCred><vCBSEstCred>3.23</vCBSEstCred></gEstornoCred>"
      "</IBSCBSTot>"));
  Grupo tot(xmlTot);
  TIBSCBSTot s;
  tot.r.Ler_IBSCBSTot(tot.no(), s);
  // Looks at the target again on each call, like the list for the item above, and so serves both
  // reads.
  const auto totais = [&] { return std::vector<double>{
      s.vBCIBSCBS, s.gIBS.gIBSUFTot.vDif, s.gIBS.gIBSUFTot.vDevTrib, s.gIBS.gIBSUFTot.vIBSUF,
      s.gIBS.gIBSMunTot.vDif, s.gIBS.gIBSMunTot.vDevTrib, s.gIBS.gIBSMunTot.vIBSMun, s.gIBS.vIBS,
      s.gIBS.vCredPres, s.gIBS.vCredPresCondSus, s.gCBS.vDif, s.gCBS.vDevTrib, s.gCBS.vCBS, s.gCBS.vCredPres,
      s.gCBS.vCredPresCondSus, s.gMono.vIBSMono, s.gMono.vCBSMono, s.gMono.vIBSMonoReten,
      s.gMono.vCBSMonoReten, s.gMono.vIBSMonoRet, s.gMono.vCBSMonoRet, s.gEstornoCred.vIBSEstCred,
      s.gEstornoCred.vCBSEstCred}; };
  EXPECT_EQ(totais(), (std::vector<double>{3.01, 3.02, 3.03, 3.04, 3.05, 3.06, 3.07, 3.08, 3.09, 3.10, 3.11, 3.12,
                                         3.13, 3.14, 3.15, 3.16, 3.17, 3.18, 3.19, 3.20, 3.21, 3.22, 3.23}));
  // No codes are left in this input, just empty groups. They are still present, so all 23 leaves
  // must fall back to 0.
  Grupo totSemNumeros(QString(xmlTot).replace(numero, QString()));
  totSemNumeros.r.Ler_IBSCBSTot(totSemNumeros.no(), s);
  EXPECT_EQ(totais(), std::vector<double>(23, 0.0));
}

// The leaves the tables above leave out, each with a value of its own: the single-phase groups of the other
// kinds (IBS by quantity with its withheld, retained and biofuel groups, CBS by rate with its withheld and
// retained groups), the selective tax, the credits, the referenced document and the linked payment.
TEST(ReaderRtc, TheRemainingLeavesLandInTheirOwnFields)
{
  // Sixteen values from 5.01 to 5.16 for the two kinds that the table before left at 0: IBS by
  // quantity, then CBS by rate. Both have a gMonoPadrao, a gMonoReten and a gMonoRet, so mixing up
  // the parents would show at once.
  Grupo mono(QStringLiteral(
      "<gIBSCBSMono><gIBSMonoAdRem><gMonoPadrao><qBCMono>5.0100</qBCMono><adRemIBS>5.0200</adRemIBS>"
      "<vIBSMono>5.03</vIBSMono></gMonoPadrao><gMonoReten><qBCMonoReten>5.0400</qBCMonoReten>"
      "<adRemIBSReten>5.0500</adRemIBSReten><vIBSMonoReten>5.06</vIBSMonoReten></gMonoReten>"
      "<gMonoRet><vIBSMonoRet>5.0700</vIBSMonoRet></gMonoRet><gpBioDiferenca><qBCBioComb>5.0800</qBCBioComb>"
      "<vIBSDiferenca>5.09</vIBSDiferenca></gpBioDiferenca></gIBSMonoAdRem>"
      "<gCBSMonoAdValorem><gMonoPadrao><vBCMono>5.1000</vBCMono><pAliqMonoCBS>5.1100</pAliqMonoCBS>"
      "<vCBSMono>5.12</vCBSMono></gMonoPadrao><gMonoReten><vBCMonoReten>5.13</vBCMonoReten>"
      "<pAliqMonoReten>5.1400</pAliqMonoReten><vCBSMonoReten>5.15</vCBSMonoReten></gMonoReten>"
      "<gMonoRet><vCBSMonoRet>5.1600</vCBSMonoRet></gMonoRet></gCBSMonoAdValorem></gIBSCBSMono>"));
  TgIBSCBSMono m;
  mono.r.Ler_gIBSCBSMono(mono.no(), m);
  const TgIBSMonoAdRem& ir = m.gIBSMonoAdRem;
  const TgCBSMonoAdValorem& cv = m.gCBSMonoAdValorem;
  EXPECT_EQ((std::vector<double>{ir.gMonoPadrao.qBCMono, ir.gMonoPadrao.adRemIBS, ir.gMonoPadrao.vIBSMono,
                                 ir.gMonoReten.qBCMonoReten, ir.gMonoReten.adRemIBSReten,
                                 ir.gMonoReten.vIBSMonoReten, ir.gMonoRet.vIBSMonoRet,
                                 ir.gpBioDiferenca.qBCBioComb, ir.gpBioDiferenca.vIBSDiferenca,
                                 cv.gMonoPadrao.vBCMono, cv.gMonoPadrao.pAliqMonoCBS, cv.gMonoPadrao.vCBSMono,
                                 cv.gMonoReten.vBCMonoReten, cv.gMonoReten.pAliqMonoReten,
                                 cv.gMonoReten.vCBSMonoReten, cv.gMonoRet.vCBSMonoRet}),
            (std::vector<double>{5.01, 5.02, 5.03, 5.04, 5.05, 5.06, 5.07, 5.08, 5.09, 5.10, 5.11, 5.12, 5.13,
                                 5.14, 5.15, 5.16}));
  // The groups of the other tax's kinds were not there.
  EXPECT_EQ(m.gCBSMonoAdRem.gMonoReten.qBCMonoReten, 0.0);
  // Its sibling by quantity was given a vIBSMonoRet of 5.07; this one, by rate, must not have
  // received it.
  EXPECT_EQ(m.gIBSMonoAdValorem.gMonoRet.vIBSMonoRet, 0.0);

  Grupo is(QStringLiteral("<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS><vBCIS>6.01</vBCIS>"
                          "<pIS>6.02</pIS><adRemIS>6.0300</adRemIS><uTrib>KG</uTrib><qTrib>6.0400</qTrib>"
                          "<vIS>6.05</vIS></IS>"));
  TgIS s;
  is.r.Ler_ISel(is.no(), s);
  EXPECT_EQ(s.cClassTribIS, QStringLiteral("000001"));
  EXPECT_EQ(s.uTrib, QStringLiteral("KG"));
  // Here the rate by quantity comes under the element name adRemIS, with 6.0300, and reaches the
  // same field that pISEspec filled in the earlier test.
  EXPECT_EQ((std::vector<double>{s.vBCIS, s.pIS, s.adRemIS, s.qTrib, s.vIS}),
            (std::vector<double>{6.01, 6.02, 6.03, 6.04, 6.05}));

  // The two months and the kinds of credit are not compared afterwards, but the input can't do
  // without them: the groups that hold them end the read with an error when a month or code is
  // missing.
  Grupo cred(QStringLiteral(
      "<IBSCBS><CST>000</CST><gIBSCBS><gCBS><gALCZFMCBS><tpALCZFMCBS>1</tpALCZFMCBS>"
      "<nProcSuframa>PROC-7</nProcSuframa></gALCZFMCBS></gCBS></gIBSCBS>"
      "<gTransfCred><vIBS>7.01</vIBS><vCBS>7.02</vCBS></gTransfCred>"
      "<gAjusteCompet><competApur>2026-03</competApur><vIBS>7.03</vIBS><vCBS>7.04</vCBS></gAjusteCompet>"
      "<gCredPresIBSZFM><competApur>2026-04</competApur><tpCredPresIBSZFM>1</tpCredPresIBSZFM>"
      "<vCredPresIBSZFM>7.05</vCredPresIBSZFM></gCredPresIBSZFM></IBSCBS>"));
  TIBSCBS t;
  cred.r.Ler_IBSCBS(cred.no(), t);
  EXPECT_EQ(t.gIBSCBS.gCBS.gALCZFMCBS.nProcSuframa, QStringLiteral("PROC-7"));
  EXPECT_EQ((std::vector<double>{t.gTransfCred.vIBS, t.gTransfCred.vCBS, t.gAjusteCompet.vIBS,
                                 t.gAjusteCompet.vCBS, t.gCredPresIBSZFM.vCredPresIBSZFM}),
            (std::vector<double>{7.01, 7.02, 7.03, 7.04, 7.05}));

  // Enters one level lower than the other calls, at gIBSCBS. The path in the message is therefore
  // shorter and starts with gTribRegular, since a reader knows the path just from the element it
  // was given.
  Grupo reg(QStringLiteral("<gIBSCBS><gTribRegular><CSTReg>999</CSTReg></gTribRegular></gIBSCBS>"));
  TgIBSCBS b;
  EXPECT_EQ(ErroDe([&] { reg.r.Ler_gIBSCBS(reg.no(), b); }),
            QStringLiteral("Campo gTribRegular/CSTReg: Valor string inválido para TCSTIBSCBS: 999"));

  Grupo ref(QStringLiteral("<DFeReferenciado><chaveAcesso>CHAVE-8</chaveAcesso><nItem>3</nItem></DFeReferenciado>"));
  TDFeReferenciado d;
  ref.r.Ler_DFeReferenciado(ref.no(), d);
  EXPECT_EQ(d.chaveAcesso, QStringLiteral("CHAVE-8"));
  EXPECT_EQ(d.nItem, 3);
  // The item number is a whole number: a decimal one names no item.
  Grupo meio(QStringLiteral("<DFeReferenciado><chaveAcesso>CHAVE-8</chaveAcesso><nItem>2.5</nItem></DFeReferenciado>"));
  // The target still holds the item number 3 from the read above; what is checked here is the
  // message alone. Its wording differs from the one for nPag, so the two checks can't share an
  // expected text.
  EXPECT_EQ(ErroDe([&] { meio.r.Ler_DFeReferenciado(meio.no(), d); }),
            QStringLiteral("Campo nItem: '2.5' não é um número válido"));

  Grupo vinc(QStringLiteral("<pgtoVinc><pgto nPag=\"1\"><tpMeioPgto>03</tpMeioPgto><CNPJReceb>11</CNPJReceb>"
                            "<CNPJBasePSP>22</CNPJBasePSP></pgto></pgtoVinc>"));
  TpgtoVinc v;
  vinc.r.Ler_pgtoVinc(vinc.no(), v);
  ASSERT_EQ(v.pgto.Count(), 1);
  // Without the attribute the transaction's identifier is an empty text and the read goes on,
  // whereas a missing nPag ends it.
  EXPECT_EQ(v.pgto[0]->idTransacao, QString());
  EXPECT_EQ((QStringList{v.pgto[0]->tpMeioPgto, v.pgto[0]->CNPJReceb, v.pgto[0]->CNPJBasePSP}),
            (QStringList{QStringLiteral("03"), QStringLiteral("11"), QStringLiteral("22")}));
}

} // namespace test_reader_rtc
