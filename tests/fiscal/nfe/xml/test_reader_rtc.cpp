#include "LeitorTeste.h"

#include "platform/rtl/DateTime.h"
#include "platform/xml/KitXmlDocument.h"

namespace test_reader_rtc {

using namespace kit;
using namespace kit::nfe;
using namespace leitor;

// The tax-reform groups, each reader called with its element and a target that holds earlier values.
namespace {

struct Grupo {
  TKitXmlDocument doc;
  TNFe nfe;
  TNFeXmlReader r{&nfe};
  explicit Grupo(const QString& xml) { doc.LoadFromXml(xml); }
  TKitXmlNode* no() const { return doc.Root(); }
};

} // namespace

TEST(ReaderRtc, APresentGroupSetsItsFieldsAndLeavesAbsentSubGroupsAlone)
{
  TIBSCBS t;
  t.indDoacao = tieSim;
  t.gIBSCBS.vBC = 7;
  t.gIBSCBS.gIBSUF.gDif.pDif = 3;
  Grupo so(QStringLiteral("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib></IBSCBS>"));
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
  uf.r.Ler_IBSCBS(uf.no(), t);
  EXPECT_EQ(t.gIBSCBS.vBC, 100.0);
  EXPECT_EQ(t.gIBSCBS.gIBSUF.pIBSUF, 0.1);
  EXPECT_EQ(t.gIBSCBS.gIBSUF.vIBSUF, 0.04);
  EXPECT_EQ(t.gIBSCBS.gIBSUF.gRed.pAliqEfet, 0.04);
  EXPECT_EQ(t.gIBSCBS.gIBSUF.gDif.pDif, 3.0); // no gDif: kept
  EXPECT_EQ(t.gIBSCBS.gCBS.gALCZFMCBS.tpALCZFMCBS, tpALCZFMCBSOpInd);
  EXPECT_EQ(t.gIBSCBS.gTribRegular.CSTReg, cst000);
  EXPECT_EQ(t.gIBSCBS.gTribRegular.vTribRegCBS, 1.0);

  // An item without IS and IBSCBS keeps the values of a new item.
  TNFe n;
  ASSERT_TRUE(Ler(n, Item(QStringLiteral("<vTotTrib>1.00</vTotTrib>"))));
  EXPECT_EQ(n.Det[0]->Imposto.IBSCBS.CST, cstNenhum);
  EXPECT_EQ(n.Det[0]->Imposto.ISel.CSTIS, QString());
}

TEST(ReaderRtc, CodesOutsideTheirTablesEndTheRead)
{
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
    TgCompraGov t;
    EXPECT_EQ(ErroDe([&] { g.r.Ler_gCompraGov(g.no(), t); }), QString::fromUtf8(c.mensagem));
  }
  // Inside a whole document the error ends the read.
  TNFe n;
  EXPECT_THROW(Ler(n, Item(QStringLiteral("<IBSCBS><CST>999</CST></IBSCBS>"))), EKitException);
  EXPECT_EQ(n.Det.Count(), 1);
}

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
  EXPECT_EQ(t.gAjusteCompet.competApur, TDateTime(bv::EncodeDate(2026, 3, 1)));
  EXPECT_EQ(t.gAjusteCompet.vCBS, 3.0);
  EXPECT_EQ(t.gEstornoCred.vIBSEstCred, 4.0);
  EXPECT_EQ(t.gCredPresOper.cCredPres, cp05);
  EXPECT_EQ(t.gCredPresOper.gCBSCredPres.vCredPres, 0.1);
  EXPECT_EQ(t.gCredPresOper.gIBSCredPres.pCredPres, 0.0);
  EXPECT_EQ(t.gCredPresIBSZFM.competApur, TDateTime(bv::EncodeDate(2025, 12, 1)));
  EXPECT_EQ(t.gCredPresIBSZFM.tpCredPresIBSZFM, tcpBensCapital);
}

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
  EXPECT_EQ(m.vTotCBSMonoItem, 0.0);

  // The national layout's shared groups, by quantity, for both taxes.
  Grupo n(QStringLiteral(
      "<gIBSCBSMono><gMonoReten><qBCMonoReten>5.0000</qBCMonoReten><adRemIBSReten>0.1000"
      "</adRemIBSReten><vIBSMonoReten>0.50</vIBSMonoReten><adRemCBSReten>0.3000</adRemCBSReten>"
      "<vCBSMonoReten>1.50</vCBSMonoReten></gMonoReten><gMonoRet><qBCMonoRet>2.0000</qBCMonoRet>"
      "<vIBSMonoRet>0.20</vIBSMonoRet><vCBSMonoRet>0.60</vCBSMonoRet></gMonoRet><gMonoDif>"
      "<pDifIBS>10.0000</pDifIBS><vCBSMonoDif>0.07</vCBSMonoDif></gMonoDif></gIBSCBSMono>"));
  TgIBSCBSMono f;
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
  EXPECT_EQ(s.adRemIS, 1.2345);
  EXPECT_EQ(s.qTrib, 3.0);

  Grupo tot(QStringLiteral(
      "<IBSCBSTot><vBCIBSCBS>300.00</vBCIBSCBS><gIBS><gIBSUF><vDif>0.10</vDif><vIBSUF>0.14</vIBSUF>"
      "</gIBSUF><gIBSMun><vIBSMun>0.01</vIBSMun></gIBSMun><vIBS>0.15</vIBS></gIBS><gCBS><vCBS>1.26"
      "</vCBS></gCBS><gMono><vCBSMonoRet>0.60</vCBSMonoRet></gMono><gEstornoCred><vCBSEstCred>"
      "0.30</vCBSEstCred></gEstornoCred></IBSCBSTot>"));
  TIBSCBSTot t;
  tot.r.Ler_IBSCBSTot(tot.no(), t);
  EXPECT_EQ(t.vBCIBSCBS, 300.0);
  EXPECT_EQ(t.gIBS.gIBSUFTot.vDif, 0.1);
  EXPECT_EQ(t.gIBS.gIBSMunTot.vIBSMun, 0.01);
  EXPECT_EQ(t.gIBS.vIBS, 0.15);
  EXPECT_EQ(t.gCBS.vCBS, 1.26);
  EXPECT_EQ(t.gMono.vCBSMonoRet, 0.6);
  EXPECT_EQ(t.gEstornoCred.vCBSEstCred, 0.3);

  TgCompraGov c;
  c.refDFeAnt.New()->refDFeChave = QStringLiteral("antiga");
  Grupo gov(QStringLiteral(
      "<gCompraGov><tpEnteGov>4</tpEnteGov><pRedutor></pRedutor><tpOperGov>2</tpOperGov>"
      "<refDFeAnt>1</refDFeAnt><refDFeAnt>2</refDFeAnt><refDFeAnt>3</refDFeAnt></gCompraGov>"));
  gov.r.Ler_gCompraGov(gov.no(), c);
  EXPECT_EQ(c.tpEnteGov, tcgMunicipios);
  EXPECT_EQ(c.pRedutor, 0.0);
  EXPECT_EQ(c.tpOperGov, togRecebimentoPag);
  ASSERT_EQ(c.refDFeAnt.Count(), 3);
  EXPECT_EQ(c.refDFeAnt[0]->refDFeChave, QStringLiteral("1"));
  EXPECT_EQ(c.refDFeAnt[2]->refDFeChave, QStringLiteral("3"));
  Grupo redutor(QStringLiteral("<gCompraGov><tpEnteGov>4</tpEnteGov><pRedutor>12.5000</pRedutor>"
                               "<tpOperGov>2</tpOperGov></gCompraGov>"));
  redutor.r.Ler_gCompraGov(redutor.no(), c);
  EXPECT_EQ(c.pRedutor, 12.5);
  EXPECT_EQ(c.refDFeAnt.Count(), 0);

  TgCompraGovReduzido r;
  r.refDFe.New()->refDFeAnt = QStringLiteral("antiga");
  gov.r.Ler_gCompraGovReduzido(gov.no(), r);
  ASSERT_EQ(r.refDFe.Count(), 3);
  EXPECT_EQ(r.refDFe[0]->refDFeAnt, QStringLiteral("1"));
  EXPECT_EQ(r.refDFe[1]->refDFeAnt, QStringLiteral("2"));
  EXPECT_EQ(r.tpEnteGov, tcgMunicipios);

  TgPagAntecipado p;
  Grupo pag(QStringLiteral("<gPagAntecipado><refNFe>A</refNFe><refNFe>B</refNFe></gPagAntecipado>"));
  pag.r.Ler_gPagAntecipado(pag.no(), p);
  ASSERT_EQ(p.refNFe.Count(), 2);
  EXPECT_EQ(p.refNFe[1]->refDFEChave, QStringLiteral("B"));

  TgPagAntecipado ide;
  Grupo chaves(QStringLiteral("<gPagAntecipado><chDFePagAnt>K1</chDFePagAnt><chDFePagAnt>K2</chDFePagAnt>"
                              "</gPagAntecipado>"));
  chaves.r.Ler_gPagAntecipadoIde(chaves.no(), ide);
  ASSERT_EQ(ide.refNFe.Count(), 2);
  EXPECT_EQ(ide.refNFe[0]->refDFEChave, QStringLiteral("K1"));
  EXPECT_EQ(ide.refNFe[1]->refDFEChave, QStringLiteral("K2"));

  TgPagAntecipadoProd prod;
  Grupo pp(QStringLiteral(
      "<gPagAntecipado><chDFePagAnt>K</chDFePagAnt><nItemPagAnt>12</nItemPagAnt></gPagAntecipado>"));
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
  EXPECT_EQ(ErroDe([&] { vinc.r.Ler_pgtoVinc(vinc.no(), v); }),
            QStringLiteral("Campo pgto/nPag: '' não é um valor inteiro válido"));
  ASSERT_EQ(v.pgto.Count(), 2);
  EXPECT_EQ(v.pgto[0]->nPag, 2);
  EXPECT_EQ(v.pgto[0]->idTransacao, QStringLiteral("T1"));
  EXPECT_EQ(v.pgto[0]->tpMeioPgto, QStringLiteral("17"));
}

} // namespace test_reader_rtc
