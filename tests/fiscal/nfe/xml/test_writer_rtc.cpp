/*
 * Checks the XML that a document writer produces for the IBS/CBS tax groups of an item. Most tests
 * fill plain records, hand them to a Gerar_ method of the writer t.W and compare the names of the
 * returned node's children, its serialized text or the list of alerts collected so far. The writer
 * keeps state between calls: Gerar_gCompraGov remembers the header's entity kind and reducer for
 * the items written later, Gerar_IBSCBSTot gives a node only after an item group was written, and
 * alerts pile up in call order. A test that depends on this state therefore has to make its calls
 * in that order on one writer, while the table-driven tests build a fresh writer for each row.
 */
#include "EscritorTeste.h"

#include "platform/rtl/DateTime.h"

#include <QRegularExpression>

#include <functional>

namespace test_writer_rtc {

using namespace kit;
using namespace kit::nfe;

namespace {

// Sets only what an ordinary item needs, so every optional group stays absent until a test asks
// for it. Nothing is calculated or reset here: the amounts are typed in to match a base of 100,
// where 0.1 percent gives 0.10 and 0.9 percent gives 0.90, and values the caller had already put
// in other fields survive.
void PreencherGrupo(TIBSCBS& g, TCSTIBSCBS cst)
{
  g.CST = cst;
  g.cClassTrib = QStringLiteral("000001");
  g.gIBSCBS.vBC = 100;
  g.gIBSCBS.gIBSUF.pIBSUF = 0.1;
  g.gIBSCBS.gIBSUF.vIBSUF = 0.1;
  // The municipal rate is zero and its amount is left at the default, which lets the tests see
  // that both are still written as zeros.
  g.gIBSCBS.gIBSMun.pIBSMun = 0;
  g.gIBSCBS.vIBS = 0.1;
  g.gIBSCBS.gCBS.pCBS = 0.9;
  g.gIBSCBS.gCBS.vCBS = 0.9;
}

} // namespace

// The same code can lead to different groups by model: cst510 brings gIBSCBS on mdfNFe but nothing
// after the class on mdfNFCe, and cst000 brings none on mdfBPeTM although cst200 does.
TEST(WriterRTC, TheItemGroupByModelAndCode)
{
  struct Caso {
    TModelosDFe modelo;
    TCSTIBSCBS cst;
    QStringList filhos;
  } casos[] = {
      {mdfNFCe, cst000, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfNFCe, cst200, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfNFCe, cst010, {"CST", "cClassTrib"}},
      {mdfNFCe, cst510, {"CST", "cClassTrib"}},
      {mdfNFCe, cst800, {"CST", "cClassTrib"}},
      {mdfNFe, cst510, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfNFe, cst800, {"CST", "cClassTrib", "gTransfCred"}},
      {mdfNFe, cst811, {"CST", "cClassTrib", "gAjusteCompet"}},
      {mdfNFe, cst410, {"CST", "cClassTrib"}},
      {mdfBPeTM, cst000, {"CST", "cClassTrib"}},
      {mdfGTVe, cst000, {"CST", "cClassTrib"}},
      {mdfNF3e, cst830, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfNF3e, cst510, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfNF3e, cst515, {"CST", "cClassTrib"}},
      {mdfBPe, cst222, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfBPeTA, cst222, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfBPeTM, cst200, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfBPeTM, cst222, {"CST", "cClassTrib"}},
      {mdfCTe, cst222, {"CST", "cClassTrib"}},
      {mdfCTe, cst200, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfCTeSimp, cst222, {"CST", "cClassTrib"}},
      {mdfCTeOS, cst222, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfGTVe, cst200, {"CST", "cClassTrib"}},
      {mdfNFAg, cst000, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfNFAg, cst200, {"CST", "cClassTrib"}},
      {mdfNFCom, cst200, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfNFCom, cst510, {"CST", "cClassTrib"}},
      {mdfNFGas, cst000, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfNFGas, cst200, {"CST", "cClassTrib"}},
      {mdfNFe, cst515, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfNFe, cst550, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfNFe, cst830, {"CST", "cClassTrib", "gIBSCBS"}},
      {mdfNFe, cst620, {"CST", "cClassTrib", "gIBSCBSMono"}},
      {mdfNFCe, cst620, {"CST", "cClassTrib", "gIBSCBSMono"}},
      {mdfNFCe, cst811, {"CST", "cClassTrib"}},
      {mdfNFCe, cst830, {"CST", "cClassTrib"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    t.W.ModelosDFe = c.modelo;
    TIBSCBS g;
    // The ordinary group is filled on every row, also where none is expected, so a missing gIBSCBS
    // can only come from the model and code and not from empty data.
    PreencherGrupo(g, c.cst);
    g.gIBSCBSMono.vTotIBSMonoItem = 1.23; // written only when it holds something
    TKitXmlNode* e = t.W.Gerar_IBSCBS(g);
    ASSERT_NE(e, nullptr);
    // Both sides are ordered lists, so this checks the sequence of the children as well as their
    // presence. The model and code are printed as ordinals to identify the failing row.
    EXPECT_EQ(Filhos(e), c.filhos) << int(c.modelo) << ' ' << int(c.cst);
    if (c.modelo == mdfNFe || c.modelo == mdfNFCe) EXPECT_TRUE(NaOrdemDoPacote(e, QStringLiteral("IBSCBS")));
  }
}

// An item needs both a code and a class to give a node. The totals depend on whether such a node
// was ever produced by this writer, so the two refused items must come before the first look at
// the totals.
TEST(WriterRTC, NoGroupWithoutCodeOrClassAndTheTotalsFlag)
{
  TEscritorTeste t;
  TIBSCBS g;
  PreencherGrupo(g, cstNenhum);
  EXPECT_EQ(t.W.Gerar_IBSCBS(g), nullptr);
  g.CST = cst000;
  g.cClassTrib.clear();
  EXPECT_EQ(t.W.Gerar_IBSCBS(g), nullptr);
  // This record keeps its defaults for both totals calls. The change from null to a node can
  // therefore only come from the successful item in between.
  TIBSCBSTot tot;
  EXPECT_EQ(t.W.Gerar_IBSCBSTot(tot), nullptr);
  g.cClassTrib = QStringLiteral("000001");
  ASSERT_NE(t.W.Gerar_IBSCBS(g), nullptr);
  EXPECT_NE(t.W.Gerar_IBSCBSTot(tot), nullptr);
}

TEST(WriterRTC, TheOrdinaryGroupOfAnNFCeItem)
{
  TEscritorTeste t(4.0, 65);
  TIBSCBS g;
  PreencherGrupo(g, cst000);
  g.indDoacao = tieSim;
  // Pins the number formats as well as the layout: rates carry four decimals and amounts two, so
  // 0.1 becomes 0.1000 as a rate and 0.10 as an amount. The municipal part appears in full
  // although both its values are zero.
  EXPECT_EQ(Xml(t.W.Gerar_IBSCBS(g)),
            QStringLiteral("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><indDoacao>1</indDoacao><gIBSCBS>"
                           "<vBC>100.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF><vIBSUF>0.10</vIBSUF></gIBSUF>"
                           "<gIBSMun><pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.10</vIBS>"
                           "<gCBS><pCBS>0.9000</pCBS><vCBS>0.90</vCBS></gCBS></gIBSCBS></IBSCBS>"));
  // A negative answer drops the element altogether; it is not written with another value.
  g.indDoacao = tieNao;
  EXPECT_FALSE(Filhos(t.W.Gerar_IBSCBS(g)).contains(QStringLiteral("indDoacao")));
}

// The same item is written three times while only the header data changes, which separates what
// the item's own values bring from what the header's purchase data adds.
TEST(WriterRTC, ReducedDeferredAndGovernmentPurchase)
{
  TEscritorTeste t(4.0, 55);
  TIBSCBS g;
  PreencherGrupo(g, cst200);
  // Each part gets a different treatment: deferral on the state part, none on the municipal one
  // and reduction on the federal one. A writer that let one part's values decide for another would
  // fail the three child lists below.
  g.gIBSCBS.gIBSUF.gDif.pDif = 50;
  g.gIBSCBS.gIBSUF.gDif.vDif = 0.05;
  g.gIBSCBS.gCBS.gRed.pRedAliq = 60;
  g.gIBSCBS.gCBS.gRed.pAliqEfet = 0.36;
  g.gIBSCBS.gTribRegular.CSTReg = cst000;
  g.gIBSCBS.gTribRegular.cClassTribReg = QStringLiteral("000001");
  // Filled from the start, yet it has no effect in the first pass, where gTribRegular is still the
  // last child. It shows up once the header has named an entity kind.
  g.gIBSCBS.gTribCompraGov.pAliqIBSUF = 0.1;
  TKitXmlNode* gg = t.W.Gerar_IBSCBS(g)->Find(QStringLiteral("gIBSCBS"));
  EXPECT_EQ(Filhos(gg->Find(QStringLiteral("gIBSUF"))), QStringList({"pIBSUF", "gDif", "vIBSUF"}));
  EXPECT_EQ(Filhos(gg->Find(QStringLiteral("gIBSMun"))), QStringList({"pIBSMun", "vIBSMun"}));
  EXPECT_EQ(Filhos(gg->Find(QStringLiteral("gCBS"))), QStringList({"pCBS", "gRed", "vCBS"}));
  // No kind of government entity in the header: no government-purchase taxation.
  EXPECT_EQ(Filhos(gg).last(), QStringLiteral("gTribRegular"));
  EXPECT_TRUE(NaOrdemDoPacote(gg, QStringLiteral("gIBSCBS")));

  TgCompraGov compra;
  compra.tpEnteGov = tcgMunicipios;
  compra.pRedutor = 10;
  compra.tpOperGov = togFornecimento;
  t.W.Gerar_gCompraGov(compra);
  // The item record was not touched since the first pass; the new children come only from what the
  // header call left in the writer.
  gg = t.W.Gerar_IBSCBS(g)->Find(QStringLiteral("gIBSCBS"));
  EXPECT_EQ(Filhos(gg).last(), QStringLiteral("gTribCompraGov"));
  for (const char* parte : {"gIBSUF", "gIBSMun", "gCBS"}) EXPECT_TRUE(Filhos(gg->Find(QLatin1String(parte))).contains("gRed")) << parte;
  // The municipal part has no reduction values of its own, so the group forced by the reducer is
  // written with zeros. The header's 10 is not copied into it.
  EXPECT_EQ(Xml(gg->Find(QStringLiteral("gIBSMun"))->Find(QStringLiteral("gRed"))),
            QStringLiteral("<gRed><pRedAliq>0.0000</pRedAliq><pAliqEfet>0.0000</pAliqEfet></gRed>"));

  // Any reducer above zero forces the reduction group, a hundredth as well.
  compra.pRedutor = 0.01;
  t.W.Gerar_gCompraGov(compra);
  gg = t.W.Gerar_IBSCBS(g)->Find(QStringLiteral("gIBSCBS"));
  for (const char* parte : {"gIBSUF", "gIBSMun", "gCBS"}) EXPECT_TRUE(Filhos(gg->Find(QLatin1String(parte))).contains("gRed")) << parte;
}

// The header's government purchase names a kind of entity without a reducer: no "gCompraGov" and no forced
// "gRed", but the items' purchase taxation; the next document without the group clears both.
TEST(WriterRTC, EntityKindWithoutReducer)
{
  TEscritorTeste t(4.0, 55);
  TIBSCBS g;
  PreencherGrupo(g, cst000);
  g.gIBSCBS.gTribCompraGov.pAliqIBSUF = 0.1;
  TgCompraGov compra;
  compra.tpEnteGov = tcgEstados;
  // A null result does not mean the call had no effect: the entity kind is still remembered, as
  // the purchase taxation of the next item shows.
  EXPECT_EQ(t.W.Gerar_gCompraGov(compra), nullptr);
  TKitXmlNode* gg = t.W.Gerar_IBSCBS(g)->Find(QStringLiteral("gIBSCBS"));
  EXPECT_EQ(Filhos(gg).last(), QStringLiteral("gTribCompraGov"));
  for (const char* parte : {"gIBSUF", "gIBSMun", "gCBS"})
    EXPECT_FALSE(Filhos(gg->Find(QLatin1String(parte))).contains("gRed")) << parte;

  // A reducer is set first so that there is something to clear. If the empty header that follows
  // merely returned without overwriting the stored values, both the purchase taxation and the
  // forced gRed would carry over into the next item.
  compra.pRedutor = 10;
  t.W.Gerar_gCompraGov(compra);
  t.W.Gerar_gCompraGov(TgCompraGov());
  gg = t.W.Gerar_IBSCBS(g)->Find(QStringLiteral("gIBSCBS"));
  EXPECT_FALSE(Filhos(gg).contains(QStringLiteral("gTribCompraGov")));
  EXPECT_FALSE(Filhos(gg->Find(QStringLiteral("gCBS"))).contains("gRed"));
}

// Each row gives only the tail of the expected children. On mdfNFe, tdPerdaEmEstoque brings
// gEstornoCred even with zero amounts; on mdfNFCe it does not, and there the group needs an
// amount. The presumed credit of the operation appears on the mdfNFe rows alone.
TEST(WriterRTC, ReversalAndPresumedCredit)
{
  struct Caso {
    TModelosDFe modelo;
    TtpNFDebito debito;
    double estorno;
    QStringList fim;
  } casos[] = {{mdfNFe, tdPerdaEmEstoque, 0, {"gEstornoCred", "gCredPresOper"}},
               {mdfNFCe, tdPerdaEmEstoque, 0, {"gIBSCBS"}},
               {mdfNFCe, tdNenhum, 1000000, {"gIBSCBS", "gEstornoCred"}},
               {mdfNFe, tdNenhum, 0, {"gIBSCBS", "gCredPresOper"}},
               {mdfNFe, tdMultaJuros, 0, {"gIBSCBS", "gCredPresOper"}}};
  for (const Caso& c : casos) {
    TEscritorTeste t;
    t.W.ModelosDFe = c.modelo;
    t.W.tpNFDebito = c.debito;
    TIBSCBS g;
    PreencherGrupo(g, cst000);
    g.gEstornoCred.vIBSEstCred = c.estorno;
    g.gCredPresOper.cCredPres = TcCredPres(1);
    g.gCredPresOper.gIBSCredPres.pCredPres = 1;
    g.gCredPresOper.gIBSCredPres.vCredPres = 10;
    // Both the plain and the suspended amount are given. The suspended one takes the place of the
    // other, so vCredPres with its 10 must not appear in the part.
    g.gCredPresOper.gIBSCredPres.vCredPresCondSus = 5;
    // Set on every row next to the operation's credit. The mdfNFe rows still end in gCredPresOper,
    // which shows that the operation's credit takes precedence when both are present.
    g.gCredPresIBSZFM.tpCredPresIBSZFM = TTpCredPresIBSZFM(1);
    TKitXmlNode* e = t.W.Gerar_IBSCBS(g);
    const QStringList filhos = Filhos(e);
    // Takes as many names from the end as the row lists. With five children and two expected, the
    // comparison starts at index 3; a row naming only gIBSCBS proves that nothing follows it.
    EXPECT_EQ(filhos.mid(filhos.size() - c.fim.size()), c.fim) << int(c.modelo) << int(c.debito);
    // The schema allows thirteen integer digits for the reversed IBS.
    EXPECT_TRUE(t.Alertas().isEmpty()) << qPrintable(t.Alertas().join('\n'));
    // The mdfNFCe rows have no such node, hence the test for null before its children are read.
    if (TKitXmlNode* op = e->Find(QStringLiteral("gCredPresOper")))
      EXPECT_EQ(Filhos(op->Find(QStringLiteral("gIBSCredPres"))), QStringList({"pCredPres", "vCredPresCondSus"}));
  }

  // Without a presumed credit of the operation, the free-trade zone's; a federal credit with no suspended part
  // writes its plain value.
  TEscritorTeste t;
  t.W.ModelosDFe = mdfNFe;
  TIBSCBS g;
  PreencherGrupo(g, cst000);
  g.gCredPresIBSZFM.tpCredPresIBSZFM = TTpCredPresIBSZFM(1);
  g.gCredPresIBSZFM.vCredPresIBSZFM = 2;
  TKitXmlNode* e = t.W.Gerar_IBSCBS(g);
  EXPECT_EQ(Filhos(e).last(), QStringLiteral("gCredPresIBSZFM"));
  // The competence is written although the record leaves it unset.
  EXPECT_EQ(Filhos(e->Find(QStringLiteral("gCredPresIBSZFM"))),
            QStringList({"competApur", "tpCredPresIBSZFM", "vCredPresIBSZFM"}));
  TgCredPresOper op;
  op.cCredPres = TcCredPres(1);
  op.gCBSCredPres.pCredPres = 1;
  op.gCBSCredPres.vCredPres = 4;
  // The federal part alone is filled, so the state and municipal part has to be left out. The
  // credit base was not set and is still written.
  TKitXmlNode* oper = t.W.Gerar_gCredPresOper(op);
  EXPECT_EQ(Filhos(oper), QStringList({"vBCCredPres", "cCredPres", "gCBSCredPres"}));
  EXPECT_EQ(Xml(oper->Find(QStringLiteral("gCBSCredPres"))),
            QStringLiteral("<gCBSCredPres><pCredPres>1.0000</pCredPres><vCredPres>4.00</vCredPres></gCBSCredPres>"));
}

TEST(WriterRTC, CompetenceAndWhatThePackageHasNoPlaceFor)
{
  TEscritorTeste t;
  TgAjusteCompet a;
  // Only year and month are kept: 31 July 2026 gives 2026-07.
  a.competApur = TDateTime(double(bv::EncodeDate(2026, 7, 31)));
  EXPECT_EQ(t.W.Gerar_gAjusteCompet(a)->Find(QStringLiteral("competApur"))->Content(), QStringLiteral("2026-07"));
  // A zero date is not treated as missing. Day zero of TDateTime is 30 December 1899, so the field
  // reads 1899-12.
  a.competApur = TDateTime(0);
  EXPECT_EQ(t.W.Gerar_gAjusteCompet(a)->Find(QStringLiteral("competApur"))->Content(), QStringLiteral("1899-12"));

  TIBSCBS g;
  PreencherGrupo(g, cst000);
  // The state part gets only a refund percentage and the municipal part a percentage and an
  // amount. The amount is what brings gDevTrib, so the first part has no such group and the second
  // has one holding just vDevTrib.
  g.gIBSCBS.gIBSUF.gDevTrib.pDevTrib = 5;
  g.gIBSCBS.gIBSMun.gDevTrib.pDevTrib = 5;
  g.gIBSCBS.gIBSMun.gDevTrib.vDevTrib = 1;
  g.gIBSCBS.gCBS.gALCZFMCBS.vTribRegCBS = 3;
  TKitXmlNode* gg = t.W.Gerar_IBSCBS(g)->Find(QStringLiteral("gIBSCBS"));
  EXPECT_EQ(Xml(gg->Find(QStringLiteral("gIBSMun"))->Find(QStringLiteral("gDevTrib"))),
            QStringLiteral("<gDevTrib><vDevTrib>1.00</vDevTrib></gDevTrib>"));
  EXPECT_EQ(Filhos(gg->Find(QStringLiteral("gIBSUF"))), QStringList({"pIBSUF", "vIBSUF"}));
  EXPECT_EQ(Filhos(gg->Find(QStringLiteral("gCBS"))), QStringList({"pCBS", "vCBS"}));
  // The filter counts the alerts containing that piece of path. There are two because each part
  // reports its percentage, including the state part whose group was not written at all.
  EXPECT_EQ(t.Alertas().filter(QStringLiteral("/pDevTrib(")).size(), 2);
  EXPECT_EQ(t.Alertas().filter(QStringLiteral("/gALCZFMCBS(")).size(), 1);
  // Ties the expectation to the package: should its gDevTrib ever gain another field, this line
  // fails and the dropped percentage has to be reconsidered.
  EXPECT_TRUE(bvtest::FilhosDoPacote(QStringLiteral("gIBSUF/gDevTrib")) == QStringList({"vDevTrib"}));
}

// The zero-rate group of the free-trade zone writes its four fields, the process number only when given; an
// empty class of the regular taxation keeps its group, the field written empty with its alert.
TEST(WriterRTC, TheZeroRateFieldsAndAnEmptyRegularClass)
{
  TEscritorTeste t;
  TgALCZFMCBS z;
  z.tpALCZFMCBS = tpALCZFMCBSOpInd;
  z.nProcSuframa = QStringLiteral("12345678");
  z.pAliqEfetRegCBS = 0.9;
  z.vTribRegCBS = 1.5;
  EXPECT_EQ(Xml(t.W.Gerar_gALCZFMCBS(z)),
            QStringLiteral("<gALCZFMCBS><tpALCZFMCBS>2</tpALCZFMCBS><nProcSuframa>12345678</nProcSuframa>"
                           "<pAliqEfetRegCBS>0.9000</pAliqEfetRegCBS><vTribRegCBS>1.50</vTribRegCBS></gALCZFMCBS>"));
  // Thirteen characters are too many where eight were accepted. The node is ignored because this
  // call exists only to raise the size alert expected first in the list below.
  z.nProcSuframa = QStringLiteral("1234567890123");
  t.W.Gerar_gALCZFMCBS(z);
  z.nProcSuframa.clear();
  EXPECT_EQ(Filhos(t.W.Gerar_gALCZFMCBS(z)), QStringList({"tpALCZFMCBS", "pAliqEfetRegCBS", "vTribRegCBS"}));

  TgIBSCBS o;
  // The code alone is enough to bring the regular taxation; the class stays empty on purpose to
  // cause the second alert.
  o.gTribRegular.CSTReg = cst000;
  TKitXmlNode* r = t.W.Gerar_gIBSCBS(o)->Find(QStringLiteral("gTribRegular"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Filhos(r), QStringList({"CSTReg", "cClassTribReg", "pAliqEfetRegIBSUF", "vTribRegIBSUF",
                                    "pAliqEfetRegIBSMun", "vTribRegIBSMun", "pAliqEfetRegCBS", "vTribRegCBS"}));
  EXPECT_EQ(r->Find(QStringLiteral("cClassTribReg"))->Content(), QString());
  QStringList alertas = t.Alertas();
  // Size alerts end in a bracketed part before the final full stop. Cutting it turns an ending
  // such as "permitido [x]." into "permitido." so that the fixed texts can be compared; alerts
  // without brackets pass through unchanged.
  for (QString& a : alertas) a.replace(QRegularExpression(QStringLiteral(" \\[[^\\]]*\\]\\.$")), QStringLiteral("."));
  EXPECT_EQ(alertas,
            QStringList({Alerta("UB66c", "nProcSuframa", "Número do processo na Suframa para o item comercializado",
                                "Tamanho maior que o máximo permitido"),
                         Alerta("#57", "cClassTribReg", "Código de Classificação Tributária do IBS e CBS",
                                "Nenhum valor informado")}));
}

// A writer of another model that takes the tax-reform writer's own options: the plain ones, at their defaults.
TEST(WriterRTC, ItsOwnOptionsArePlainDefaults)
{
  // The smallest concrete writer that can be built on the base class. Its GerarXml is never called
  // here, since only the options are looked at.
  struct TOutroModelo : TDFeRTCXmlWriter {
    bool GerarXml() override { return true; }
  } w;
  TKitXmlWriterOptions& o = w.Opcoes();
  EXPECT_TRUE(typeid(o) == typeid(TKitXmlWriterOptions));
  // The comparison is with a freshly built object and not with literal values, so a changed
  // default does not break the test, while a writer that alters its options does.
  const TKitXmlWriterOptions padrao;
  EXPECT_EQ(o.DecimalChar, padrao.DecimalChar);
  EXPECT_EQ(o.SomenteValidar, padrao.SomenteValidar);
  EXPECT_EQ(o.RetirarEspacos, padrao.RetirarEspacos);
  EXPECT_EQ(o.RetirarAcentos, padrao.RetirarAcentos);
  EXPECT_EQ(o.IdentarXML, padrao.IdentarXML);
  EXPECT_EQ(o.SuprimirDecimais, padrao.SuprimirDecimais);
  EXPECT_EQ(o.FormatoAlerta, padrao.FormatoAlerta);
  EXPECT_EQ(o.QuebraLinha, padrao.QuebraLinha);
}

// The reversed IBS takes the package's thirteen integer digits, as the reversed CBS does, on the item and in
// the totals.
TEST(WriterRTC, TheReversedIBSTakesThePackagesSize)
{
  TEscritorTeste t;
  TgEstornoCred e;
  // One million has seven integer digits, so a size limit below that would raise an alert for
  // either amount.
  e.vIBSEstCred = e.vCBSEstCred = 1000000.0;
  const QString esperado = QStringLiteral("<gEstornoCred><vIBSEstCred>1000000.00</vIBSEstCred><vCBSEstCred>1000000.00"
                                          "</vCBSEstCred></gEstornoCred>");
  TKitXmlNode* g = t.W.Gerar_gEstornoCred(e);
  EXPECT_EQ(Xml(g), esperado);
  EXPECT_TRUE(NaOrdemDoPacote(g, QStringLiteral("gEstornoCred")));
  // The totals have a method of their own but must give exactly the same text, element name
  // included.
  EXPECT_EQ(Xml(t.W.Gerar_gEstornoCredTot(e)), esperado);
  // Looks at the alerts of both calls together, since neither clears the list.
  EXPECT_EQ(t.Alertas(), QStringList());
}

// Every field of the item groups alerts under its own ID, tag and description: each value made too long for
// its field, the alerts in the order the fields are written.
TEST(WriterRTC, EveryFieldAlertsUnderItsIdAndDescription)
{
  // Sixteen integer digits, beyond the size of every amount and percentage written with it here.
  const double grande = 1e15;
  TEscritorTeste t(4.0, 55);
  TgCompraGov compra;
  compra.tpEnteGov = tcgMunicipios;
  compra.pRedutor = 10;
  compra.tpOperGov = togFornecimento;
  // The entity kind must be known before the item is written, or gTribCompraGov and its six alerts
  // would be missing. The list is emptied right after, so that anything raised for the header
  // itself does not count.
  t.W.Gerar_gCompraGov(compra);
  t.Alertas().clear();

  TIBSCBS g;
  g.CST = cst000;
  // Seven characters, one more than the codes that other tests write without a size alert.
  g.cClassTrib = QStringLiteral("0000011");
  g.indDoacao = tieSim;
  TgIBSCBS& o = g.gIBSCBS;
  o.vBC = o.vIBS = grande;
  // Generic because it is applied to the state, municipal and federal parts, which share these
  // three subgroups. The rate and amount of each part have different names and are filled
  // separately below.
  auto parte = [&](auto& p) {
    p.gDif.pDif = p.gDif.vDif = grande;
    p.gDevTrib.vDevTrib = grande;
    p.gRed.pRedAliq = p.gRed.pAliqEfet = grande;
  };
  parte(o.gIBSUF);
  parte(o.gIBSMun);
  parte(o.gCBS);
  o.gIBSUF.pIBSUF = o.gIBSUF.vIBSUF = o.gIBSMun.pIBSMun = o.gIBSMun.vIBSMun = o.gCBS.pCBS = o.gCBS.vCBS = grande;
  o.gTribRegular.CSTReg = cst000;
  o.gTribRegular.cClassTribReg = QStringLiteral("0000011");
  TgTribRegular& r = o.gTribRegular;
  r.pAliqEfetRegIBSUF = r.vTribRegIBSUF = r.pAliqEfetRegIBSMun = r.vTribRegIBSMun = r.pAliqEfetRegCBS =
      r.vTribRegCBS = grande;
  TgTribCompraGov& c = o.gTribCompraGov;
  c.pAliqIBSUF = c.vTribIBSUF = c.pAliqIBSMun = c.vTribIBSMun = c.pAliqCBS = c.vTribCBS = grande;
  g.gEstornoCred.vIBSEstCred = g.gEstornoCred.vCBSEstCred = grande;
  g.gCredPresOper.vBCCredPres = grande;
  g.gCredPresOper.cCredPres = cp01;
  // The first part uses the plain amount and the second the suspended one. A part writes only one
  // of the two, so both fields can be reached in a single item only by splitting them this way.
  g.gCredPresOper.gIBSCredPres.pCredPres = grande;
  g.gCredPresOper.gIBSCredPres.vCredPres = grande;
  g.gCredPresOper.gCBSCredPres.pCredPres = grande;
  g.gCredPresOper.gCBSCredPres.vCredPresCondSus = grande;
  ASSERT_NE(t.W.Gerar_IBSCBS(g), nullptr);

  // The remaining groups do not appear in an item with this code and an operation credit, so they
  // are written by direct calls. The order of these calls fixes the order of the last seven
  // expected alerts.
  TgTransfCred tc;
  tc.vIBS = tc.vCBS = grande;
  t.W.Gerar_gTransfCred(tc);
  TgAjusteCompet aj;
  aj.vIBS = aj.vCBS = grande;
  t.W.Gerar_gAjusteCompet(aj);
  TCredPresIBSZFM z;
  // Even this choice, which by its name grants no credit, still has its amount written and
  // therefore checked for size.
  z.tpCredPresIBSZFM = tcpSemCredito;
  z.vCredPresIBSZFM = grande;
  t.W.Gerar_gCredPresIBSZFM(z);
  TgALCZFMCBS zfm;
  zfm.tpALCZFMCBS = tpALCZFMCBSOpInd;
  zfm.pAliqEfetRegCBS = zfm.vTribRegCBS = grande;
  t.W.Gerar_gALCZFMCBS(zfm);

  const char* dRed = "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo";
  // Builds the six alerts that open each part: its own rate first, then deferral, refund and
  // reduction in the order they are written. The part's amount closes it in the XML, so the caller
  // appends that entry afterwards.
  auto reduzidos = [&](const char* id, const char* tag, const char* desc) {
    return QList<std::array<const char*, 3>>{{id, tag, desc},
                                             {"#10", "pDif", "Percentual de diferimento"},
                                             {"#11", "vDif", "Valor do Diferimento"},
                                             {"#13", "vDevTrib", "Valor do tributo devolvido"},
                                             {"#15", "pRedAliq", "Percentual da redução de alíquota"},
                                             {"#16", "pAliqEfet", dRed}};
  };
  QList<std::array<const char*, 3>> campos{{"#2", "cClassTrib", "Código de Classificação Tributária do IBS e CBS"},
                                           {"#4", "vBC", "Valor da Base de Calculo IBS/CBS"}};
  // Follows the document from top to bottom: the state part, the municipal part, the IBS sum that
  // stands between them and the federal part, and then the other groups.
  campos << reduzidos("#6", "pIBSUF", "Alíquota do IBS de competência das UF")
         << std::array<const char*, 3>{"#23", "vIBSUF", "Valor do IBS de competência da UF"}
         << reduzidos("#6", "pIBSMun", "Alíquota do IBS de competência do Município")
         << std::array<const char*, 3>{"#23", "vIBSMun", "Valor do IBS de competência do Município"}
         << std::array<const char*, 3>{"#26a", "vIBS", "Valor da IBS"} << reduzidos("#44", "pCBS", "Alíquota da CBS")
         << QList<std::array<const char*, 3>>{
                {"#61", "vCBS", "Valor da CBS"},
                {"#57", "cClassTribReg", "Código de Classificação Tributária do IBS e CBS"},
                {"#58", "pAliqEfetRegIBSUF", "Valor da alíquota"},
                {"#59", "vTribRegIBSUF", "Valor do Tributo"},
                {"#60", "pAliqEfetRegIBSMun", "Valor da alíquota"},
                {"#61", "vTribRegIBSMun", "Valor do Tributo"},
                {"#62", "pAliqEfetRegCBS", "Valor da alíquota"},
                {"#63", "vTribRegCBS", "Valor do Tributo"},
                {"#1", "pAliqIBSUF", "Aliquota do IBS UF"},
                {"#1", "vTribIBSUF", "Valor da Tributação do IBS UF"},
                {"#1", "pAliqIBSMun", "Aliquota do IBS Municipal"},
                {"#1", "vTribIBSMun", "Valor da Tributação do IBS Municipal"},
                {"#1", "pAliqCBS", "Aliquota do CBS"},
                {"#1", "vTribCBS", "Valor da Tributação do CBS"},
                {"#1", "vIBSEstCred", "Valor do IBS a ser estornado"},
                {"#1", "vCBSEstCred", "Valor do CBS a ser estornado"},
                {"#1", "vBCCredPres", "Valor da Base de Cálculo do Crédito Presumido da Operação"}, // the alert trims it
                {"UB57", "pCredPres", "Percentual do Crédito Presumido"},
                {"UB58", "vCredPres", "Valor do Crédito Presumido"},
                {"UB57", "pCredPres", "Percentual do Crédito Presumido"},
                {"UB59", "vCredPresCondSus", "Valor do Crédito Presumido em condição suspensiva."},
                {"UB85", "vIBS", "Valor da IBS"},
                {"UB86", "vCBS", "Valor da CBS"},
                {"UB113", "vIBS", "Valor da IBS"},
                {"UB114", "vCBS", "Valor da CBS"},
                {"UB134", "vCredPresIBSZFM", "Valor do crédito presumido calculado sobre o saldo devedor apurado"},
                {"UB66d", "pAliqEfetRegCBS", "Percentual efetivo sem a redução"},
                {"UB66e", "vTribRegCBS", "Valor efetivo sem a redução"}};
  QStringList esperado;
  for (const auto& [id, tag, desc] : campos)
    esperado << Alerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString::fromUtf8(desc),
                       QStringLiteral("Tamanho maior que o máximo permitido"));
  QStringList alertas = t.Alertas();
  for (QString& a : alertas) a.replace(QRegularExpression(QStringLiteral(" \\[[^\\]]*\\]\\.$")), QStringLiteral("."));
  // Comparing whole lists makes a missing, additional or misplaced alert fail, not just a wrong
  // text.
  EXPECT_EQ(alertas, esperado);
}

// Every model family against every code: the group after "cClassTrib", or none.
TEST(WriterRTC, EveryModelAndEveryCodeTakeTheirGroup)
{
  // Eighteen codes against the thirteen models of the table give 234 combinations. A code named
  // for a model has to bring its group, and the other codes must bring none.
  const QList<TCSTIBSCBS> codigos = {cst000, cst010, cst011, cst200, cst220, cst221, cst222, cst400, cst410,
                                     cst510, cst515, cst550, cst620, cst800, cst810, cst811, cst820, cst830};
  using Grupos = QMap<TCSTIBSCBS, QString>;
  // Maps each listed code to the ordinary group; codes with a different group are added to the map
  // afterwards.
  const auto ordinario = [](std::initializer_list<TCSTIBSCBS> l) {
    Grupos g;
    for (TCSTIBSCBS c : l) g[c] = QStringLiteral("gIBSCBS");
    return g;
  };
  Grupos nfe = ordinario({cst000, cst200, cst510, cst515, cst550, cst830});
  nfe[cst620] = QStringLiteral("gIBSCBSMono");
  nfe[cst800] = QStringLiteral("gTransfCred");
  nfe[cst811] = QStringLiteral("gAjusteCompet");
  Grupos nfce = ordinario({cst000, cst200});
  nfce[cst620] = QStringLiteral("gIBSCBSMono");
  const QList<std::pair<TModelosDFe, Grupos>> tabela = {
      {mdfBPe, ordinario({cst000, cst200, cst222})},      {mdfBPeTA, ordinario({cst000, cst200, cst222})},
      {mdfBPeTM, ordinario({cst200})},                    {mdfCTe, ordinario({cst000, cst200})},
      {mdfCTeSimp, ordinario({cst000, cst200})},          {mdfCTeOS, ordinario({cst000, cst200, cst222})},
      {mdfGTVe, {}},                                      {mdfNF3e, ordinario({cst000, cst200, cst510, cst830})},
      {mdfNFAg, ordinario({cst000})},                     {mdfNFCom, ordinario({cst000, cst200})},
      {mdfNFe, nfe},                                      {mdfNFCe, nfce},
      {mdfNFGas, ordinario({cst000})}};
  // Guards the completeness of the table by taking the ordinal of mdfNFGas as the last one. A
  // model inserted before it makes this fail until a row is added, whereas one appended after it
  // would go unnoticed unless this line is moved along.
  ASSERT_EQ(tabela.size(), int(mdfNFGas) + 1);
  for (const auto& [modelo, grupos] : tabela)
    for (TCSTIBSCBS cst : codigos) {
      TEscritorTeste t;
      t.W.ModelosDFe = modelo;
      TIBSCBS g;
      PreencherGrupo(g, cst);
      g.gIBSCBSMono.vTotIBSMonoItem = 1.23;
      // A code missing from the map yields an empty string, which the comparison below reads as no
      // group after the class.
      const QString grupo = grupos.value(cst);
      EXPECT_EQ(Filhos(t.W.Gerar_IBSCBS(g)),
                grupo.isEmpty() ? QStringList({"CST", "cClassTrib"}) : QStringList({"CST", "cClassTrib", grupo}))
          << int(modelo) << ' ' << qPrintable(CSTIBSCBSToStr(cst));
    }
}

// Each optional group comes by each of its own values alone; a negative value counts as none.
TEST(WriterRTC, EachOptionalGroupByEachOfItsValues)
{
  struct Caso {
    const char* nome;
    TModelosDFe modelo;
    // Applied after the common filling, so each row states only the values that set it apart from
    // an ordinary item.
    std::function<void(TIBSCBS&)> ajuste;
    const char* caminho; // the element whose children are compared ("" for IBSCBS itself)
    QStringList filhos;
  };
  const QStringList base{"CST", "cClassTrib", "gIBSCBS"};
  const Caso casos[] = {
      {"reversed CBS alone", mdfNFCe, [](TIBSCBS& g) { g.gEstornoCred.vCBSEstCred = 1; }, "",
       base + QStringList{"gEstornoCred"}},
      {"reversed IBS alone", mdfNFCe, [](TIBSCBS& g) { g.gEstornoCred.vIBSEstCred = 1; }, "",
       base + QStringList{"gEstornoCred"}},
      {"negative reversals", mdfNFe,
       [](TIBSCBS& g) { g.gEstornoCred.vIBSEstCred = g.gEstornoCred.vCBSEstCred = -1; }, "", base},
      {"presumed credit of the free-trade zone on an NFC-e", mdfNFCe,
       [](TIBSCBS& g) { g.gCredPresIBSZFM.tpCredPresIBSZFM = TTpCredPresIBSZFM(1); }, "", base},
      {"effective rate alone", mdfNFe, [](TIBSCBS& g) { g.gIBSCBS.gCBS.gRed.pAliqEfet = 0.5; }, "gIBSCBS/gCBS",
       {"pCBS", "gRed", "vCBS"}},
      {"reduction alone", mdfNFe, [](TIBSCBS& g) { g.gIBSCBS.gIBSMun.gRed.pRedAliq = 10; }, "gIBSCBS/gIBSMun",
       {"pIBSMun", "gRed", "vIBSMun"}},
      {"negative reduction, deferral and refund", mdfNFe,
       [](TIBSCBS& g) {
         // One negative value for each way into the reduction, deferral and refund groups. All
         // three must stay out, leaving just the rate and the amount.
         g.gIBSCBS.gIBSUF.gRed.pRedAliq = g.gIBSCBS.gIBSUF.gRed.pAliqEfet = -1;
         g.gIBSCBS.gIBSUF.gDif.pDif = -1;
         g.gIBSCBS.gIBSUF.gDevTrib.vDevTrib = -1;
       },
       "gIBSCBS/gIBSUF", {"pIBSUF", "vIBSUF"}},
      {"deferral and refund of the federal part", mdfNFe,
       [](TIBSCBS& g) {
         // The percentage brings the deferral without any deferred amount being set.
         g.gIBSCBS.gCBS.gDif.pDif = 1;
         g.gIBSCBS.gCBS.gDevTrib.vDevTrib = 1;
       },
       "gIBSCBS/gCBS", {"pCBS", "gDif", "gDevTrib", "vCBS"}},
      {"purchase taxation without its state rate", mdfNFe,
       [](TIBSCBS& g) {
         TgTribCompraGov& c = g.gIBSCBS.gTribCompraGov;
         // Five of the six fields are set and the group still does not appear, because the state
         // rate alone decides. The entity kind is already known to the writer, so that cannot be
         // the reason.
         c.vTribIBSUF = c.pAliqIBSMun = c.vTribIBSMun = c.pAliqCBS = c.vTribCBS = 1;
       },
       "gIBSCBS", {"vBC", "gIBSUF", "gIBSMun", "vIBS", "gCBS"}},
      {"a negative state rate of the purchase", mdfNFe,
       [](TIBSCBS& g) { g.gIBSCBS.gTribCompraGov.pAliqIBSUF = -1; }, "gIBSCBS",
       {"vBC", "gIBSUF", "gIBSMun", "vIBS", "gCBS"}},
      {"purchase taxation by its state rate", mdfNFe,
       [](TIBSCBS& g) { g.gIBSCBS.gTribCompraGov.pAliqIBSUF = 1; }, "gIBSCBS",
       {"vBC", "gIBSUF", "gIBSMun", "vIBS", "gCBS", "gTribCompraGov"}},
      {"neither presumed credit of the operation's parts", mdfNFe,
       [](TIBSCBS& g) {
         // The percentage decides about each part, so a positive amount beside a negative
         // percentage is not written. The surrounding group stays, because the credit code brings
         // it.
         g.gCredPresOper.cCredPres = cp01;
         g.gCredPresOper.gIBSCredPres.pCredPres = -1;
         g.gCredPresOper.gIBSCredPres.vCredPres = 1;
       },
       "gCredPresOper", {"vBCCredPres", "cCredPres"}},
      {"a negative suspended credit", mdfNFe,
       [](TIBSCBS& g) {
         g.gCredPresOper.cCredPres = cp01;
         g.gCredPresOper.gIBSCredPres.pCredPres = 1;
         // A negative suspended amount does not displace the plain one, which is written although
         // it was never set.
         g.gCredPresOper.gIBSCredPres.vCredPresCondSus = -1;
       },
       "gCredPresOper/gIBSCredPres", {"pCredPres", "vCredPres"}},
  };
  for (const Caso& c : casos) {
    TEscritorTeste t;
    t.W.ModelosDFe = c.modelo;
    // The document names a kind of government entity without a reducer.
    TgCompraGov compra;
    // With the entity kind known, the rows about the purchase taxation depend on the rate alone. A
    // reducer must not be given, since the forced gRed would spoil the rows that expect none.
    compra.tpEnteGov = tcgEstados;
    t.W.Gerar_gCompraGov(compra);
    TIBSCBS g;
    PreencherGrupo(g, cst000);
    c.ajuste(g);
    TKitXmlNode* e = t.W.Gerar_IBSCBS(g);
    // Walks down from the item node: "gIBSCBS/gCBS" takes two steps, and an empty path takes none
    // and stays on IBSCBS. When a step is not found the pointer stays null, so the assertion below
    // reports the case by name before anything is dereferenced.
    for (const QString& passo : QString::fromLatin1(c.caminho).split(QLatin1Char('/'), Qt::SkipEmptyParts))
      e = e ? e->Find(passo) : nullptr;
    ASSERT_NE(e, nullptr) << c.nome;
    EXPECT_EQ(Filhos(e), c.filhos) << c.nome;
  }
}

// The groups made in the document itself keep their bare names under a default prefix; the others and
// every field take it.
TEST(WriterRTC, TheItemGroupsOfTheDocumentTakeNoPrefix)
{
  TEscritorTeste t;
  t.W.PrefixoPadrao = QStringLiteral("p");
  TgCompraGov compra;
  compra.tpEnteGov = tcgMunicipios;
  // This reducer is what puts p:gRed into the state part below; the item itself carries no
  // reduction.
  compra.pRedutor = 10;
  t.W.Gerar_gCompraGov(compra);
  TIBSCBS g;
  PreencherGrupo(g, cst000);
  g.gIBSCBS.gIBSUF.gDif.pDif = 1;
  g.gIBSCBS.gIBSUF.gDevTrib.vDevTrib = 1;
  g.gIBSCBS.gTribRegular.CSTReg = cst000;
  g.gIBSCBS.gTribRegular.cClassTribReg = QStringLiteral("000001");
  g.gIBSCBS.gTribCompraGov.pAliqIBSUF = 1;
  g.gEstornoCred.vCBSEstCred = 1;
  g.gCredPresOper.cCredPres = cp01;
  // A percentage in each part makes both appear, so that their bare names can be seen next to the
  // prefixed fields of the same group.
  g.gCredPresOper.gIBSCredPres.pCredPres = 1;
  g.gCredPresOper.gCBSCredPres.pCredPres = 1;
  TKitXmlNode* e = t.W.Gerar_IBSCBS(g);
  EXPECT_EQ(e->Name(), "p:IBSCBS");
  EXPECT_EQ(Filhos(e), QStringList({"p:CST", "p:cClassTrib", "p:gIBSCBS", "p:gEstornoCred", "gCredPresOper"}));
  // The search has to use the full name with its prefix, whereas gCredPresOper is looked up
  // without one.
  TKitXmlNode* gg = e->Find(QStringLiteral("p:gIBSCBS"));
  ASSERT_NE(gg, nullptr);
  EXPECT_EQ(Filhos(gg), QStringList({"p:vBC", "p:gIBSUF", "p:gIBSMun", "p:vIBS", "p:gCBS", "p:gTribRegular",
                                     "p:gTribCompraGov"}));
  EXPECT_EQ(Filhos(gg->Find(QStringLiteral("p:gIBSUF"))),
            QStringList({"p:pIBSUF", "p:gDif", "p:gDevTrib", "p:gRed", "p:vIBSUF"}));
  TKitXmlNode* op = e->Find(QStringLiteral("gCredPresOper"));
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(Filhos(op), QStringList({"p:vBCCredPres", "p:cCredPres", "gIBSCredPres", "gCBSCredPres"}));
  // Empty records are enough for these four: each method returns a node even when no value is set,
  // and only the node's own name matters.
  EXPECT_EQ(t.W.Gerar_gTransfCred(TgTransfCred())->Name(), "gTransfCred");
  EXPECT_EQ(t.W.Gerar_gAjusteCompet(TgAjusteCompet())->Name(), "gAjusteCompet");
  EXPECT_EQ(t.W.Gerar_gCredPresIBSZFM(TCredPresIBSZFM())->Name(), "gCredPresIBSZFM");
  EXPECT_EQ(t.W.Gerar_gALCZFMCBS(TgALCZFMCBS())->Name(), "gALCZFMCBS");
}

// The coded fields alert under their own ID and description when the model holds a value outside the
// table.
TEST(WriterRTC, CodedFieldsAlertUnderTheirIds)
{
  TEscritorTeste t;
  const QString nenhum = QStringLiteral("Nenhum valor informado");
  TIBSCBS g;
  // The 200 here is a raw enum number and not the code cst200. It matches no entry of the table,
  // so the field alerts and no taxation group follows, unlike with cst200.
  PreencherGrupo(g, TCSTIBSCBS(200));
  g.gCredPresOper.cCredPres = TcCredPres(200);
  TKitXmlNode* e = t.W.Gerar_IBSCBS(g);
  // An unknown code does not suppress the item as cstNenhum does: the node and its CST element are
  // still written. The same holds for the unknown credit code, which still brings its group.
  EXPECT_EQ(Filhos(e), QStringList({"CST", "cClassTrib", "gCredPresOper"}));
  // Written by a direct call, because the item above takes no gIBSCBS and its regular taxation
  // would never be reached.
  TgIBSCBS o;
  o.gTribRegular.CSTReg = TCSTIBSCBS(200);
  o.gTribRegular.cClassTribReg = QStringLiteral("000001");
  t.W.Gerar_gIBSCBS(o);
  TCredPresIBSZFM z;
  z.tpCredPresIBSZFM = TTpCredPresIBSZFM(200);
  t.W.Gerar_gCredPresIBSZFM(z);
  TgALCZFMCBS zfm;
  zfm.tpALCZFMCBS = TtpALCZFMCBS(200);
  t.W.Gerar_gALCZFMCBS(zfm);
  // The texts are compared as they are, with no bracketed ending to cut off, and in the order of
  // the calls above.
  EXPECT_EQ(t.Alertas(),
            QStringList({Alerta("#1", "CST", "Código da situação tributária", nenhum),
                         Alerta("#1", "cCredPres", "Valor do CBS a ser estornado", nenhum),
                         Alerta("#56", "CSTReg", "Código da situação tributária", nenhum),
                         Alerta("UB133", "tpCredPresIBSZFM",
                                "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito "
                                "presumido na ZFM",
                                nenhum),
                         Alerta("UB66b", "tpALCZFMCBS", "Tipo de aplicação da alíquota zero da CBS", nenhum)}));
}

} // namespace test_writer_rtc
