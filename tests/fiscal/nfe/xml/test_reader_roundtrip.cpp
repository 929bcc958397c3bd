/*
 * Checks that reading and writing undo each other, starting once from a model and once from a
 * text. The first test writes the model that Preencher fills, reads the text into a new model,
 * writes that again and compares the two texts, then the models read from them. The second takes a
 * golden text with differing zone offsets through reader and writer while the system's zone
 * changes, and follows just the elements whose names begin with dh. Each read is asserted, because
 * the steps after it work on its result.
 */
#include "LeitorTeste.h"

#include "platform/rtl/DateTime.h"
#include "support/bvTestFuso.h"

#include <QRegularExpression>


namespace test_reader_roundtrip {

using namespace kit;
using namespace kit::nfe;
using namespace leitor;

// A document that fills most groups of the layout: what the writer makes of it reads back into a model that
// writes the same XML again, so that every element the writer produces has its reader.
namespace {

// Midnight of the day, a whole number of days. Fields that hold a bare date take it as it is; a
// moment adds the fraction from EncodeTime, where 8:00 is a third of a day.
TDateTime Dia(int y, int m, int d)
{
  return TDateTime(bv::EncodeDate(y, m, d));
}

// Fills the document in place through references to its groups; a copy of a group would lose the
// values. The amounts agree with each other, so whoever changes one should follow it into the
// totals and the payment. To cover a further group, fill it here and add its tag to the list in
// the test.
void Preencher(TNFe& n)
{
  n.infNFe.Versao = 4.0;
  TIde& i = n.Ide;
  i.cUF = 35, i.cNF = 12345678, i.natOp = QStringLiteral("Venda"), i.modelo = 55, i.serie = 2, i.nNF = 77;
  i.dEmi = TDateTime(double(Dia(2025, 3, 10)) + double(bv::EncodeTime(10, 20, 30)));
  i.dSaiEnt = TDateTime(double(Dia(2025, 3, 11)) + double(bv::EncodeTime(8, 0, 0)));
  i.tpNF = tnSaida, i.idDest = doInterestadual, i.cMunFG = 3550308, i.tpImp = tiRetrato, i.tpEmis = teNormal;
  i.tpAmb = taHomologacao, i.finNFe = fnNormal, i.indFinal = cfConsumidorFinal, i.indPres = pcInternet;
  i.indIntermed = iiOperacaoComIntermediador, i.procEmi = peAplicativoContribuinte,
  i.verProc = QStringLiteral("T 1.0");
  i.cMunFGIBS = 3550308;
  // Two references in different forms, the first by access key and the second by a receipt
  // printer's numbers, so that both branches of NFref get written.
  TNFrefCollectionItem* r = i.NFref.New();
  r->refNFe = QStringLiteral("35250311222333000181550010000050011202553117");
  TNFrefCollectionItem* e = i.NFref.New();
  e->RefECF.modelo = ECFModRef2D, e->RefECF.nECF = QStringLiteral("001"),
  e->RefECF.nCOO = QStringLiteral("000123");
  i.gCompraGov.tpEnteGov = tcgEstados, i.gCompraGov.pRedutor = 10, i.gCompraGov.tpOperGov = togFornecimento;

  n.Emit.CNPJCPF = QStringLiteral("11222333000181"), n.Emit.xNome = QStringLiteral("Loja"),
  n.Emit.IE = QStringLiteral("111222333444");
  n.Emit.CRT = crtRegimeNormal;
  TenderEmit& ee = n.Emit.EnderEmit;
  ee.xLgr = QStringLiteral("Rua A"), ee.nro = QStringLiteral("1"), ee.xBairro = QStringLiteral("Centro"),
  ee.cMun = 3550308;
  ee.xMun = QStringLiteral("Sao Paulo"), ee.UF = QStringLiteral("SP"), ee.CEP = 1001000;

  // The ampersand in the name has to be escaped by the writer and restored by the reader; escaping
  // it twice would make the second text differ from the first.
  n.Dest.CNPJCPF = QStringLiteral("45997418000153"), n.Dest.xNome = QStringLiteral("Cliente & Cia"),
  n.Dest.indIEDest = inNaoContribuinte;
  n.Dest.Email = QStringLiteral("c@x.com");
  TEnderDest& ed = n.Dest.EnderDest;
  ed.xLgr = QStringLiteral("Av B"), ed.nro = QStringLiteral("2"), ed.xBairro = QStringLiteral("Copacabana"),
  ed.cMun = 3304557;
  ed.xMun = QStringLiteral("Rio de Janeiro"), ed.UF = QStringLiteral("RJ"), ed.CEP = 22010000;
  // Eleven digits, a CPF, where the other parties have the fourteen of a CNPJ: the one field
  // CNPJCPF holds either.
  n.Entrega.CNPJCPF = QStringLiteral("12345678909"), n.Entrega.xNome = QStringLiteral("Recebedor"),
  n.Entrega.xLgr = QStringLiteral("Rua C");
  n.Entrega.nro = QStringLiteral("3"), n.Entrega.xBairro = QStringLiteral("Lapa"), n.Entrega.cMun = 3304557;
  n.Entrega.xMun = QStringLiteral("Rio de Janeiro"), n.Entrega.UF = QStringLiteral("RJ");
  n.autXML.New()->CNPJCPF = QStringLiteral("99888777000100");

  // The first item is merchandise and carries the ICMS, IPI, IS and IBS/CBS groups. The second is
  // a service with ISSQN, so both kinds of item pass through the reader.
  TDetCollectionItem& d = *n.Det.New();
  TProd& p = d.Prod;
  p.nItem = 1, p.cProd = QStringLiteral("P1"), p.cEAN = p.cEANTrib = QStringLiteral("SEM GTIN"),
  p.xProd = QStringLiteral("Produto");
  p.NCM = QStringLiteral("85167100"), p.CEST = QStringLiteral("2106400"), p.CFOP = QStringLiteral("6102");
  p.uCom = p.uTrib = QStringLiteral("UN"), p.qCom = p.qTrib = Currency(2), p.vUnCom = p.vUnTrib = 50,
  p.vProd = Currency(100);
  p.vFrete = Currency(5), p.IndTot = itSomaTotalNFe, p.xPed = QStringLiteral("PED1"),
  p.nItemPed = QStringLiteral("1");
  p.NVE.New()->NVE = QStringLiteral("AA0001");
  TRastroCollectionItem* ra = p.rastro.New();
  ra->nLote = QStringLiteral("L1"), ra->qLote = Currency(2), ra->dFab = Dia(2025, 1, 1),
  ra->dVal = Dia(2026, 1, 1);
  TImposto& t = d.Imposto;
  t.vTotTrib = Currency(12.34);
  TICMS& c = t.ICMS;
  c.orig = oeNacional, c.CST = cst10, c.modBC = dbiValorOperacao, c.vBC = Currency(100),
  c.pICMS = Currency(12), c.vICMS = Currency(12);
  // The substitution base is 100 plus the 40 percent margin, 140. At 18 percent that gives 25.20,
  // and less the 12.00 of the item's own ICMS it leaves the 13.20 in vICMSST.
  c.modBCST = dbisMargemValorAgregado, c.pMVAST = Currency(40), c.vBCST = Currency(140),
  c.pICMSST = Currency(18);
  c.vICMSST = Currency(13.2);
  t.IPI.cEnq = QStringLiteral("999"), t.IPI.CST = ipi50, t.IPI.vBC = Currency(100), t.IPI.pIPI = Currency(5),
  t.IPI.vIPI = Currency(5);
  t.PIS.CST = pis01, t.PIS.vBC = Currency(100), t.PIS.pPIS = Currency(1.65), t.PIS.vPIS = Currency(1.65);
  t.COFINS.CST = cof01, t.COFINS.vBC = Currency(100), t.COFINS.pCOFINS = Currency(7.6),
  t.COFINS.vCOFINS = Currency(7.6);
  // The difference between 20 and 12 percent on a base of 100 is 8.00, and with a share of 100
  // percent all of it goes to vICMSUFDest.
  t.ICMSUFDest.vBCUFDest = Currency(100), t.ICMSUFDest.pICMSUFDest = Currency(20),
  t.ICMSUFDest.pICMSInter = Currency(12);
  t.ICMSUFDest.pICMSInterPart = Currency(100), t.ICMSUFDest.vICMSUFDest = Currency(8);
  t.ISel.CSTIS = QStringLiteral("000"), t.ISel.cClassTribIS = QStringLiteral("000001"), t.ISel.vBCIS = 100,
  t.ISel.pIS = 1;
  t.ISel.vIS = 1;
  TIBSCBS& b = t.IBSCBS;
  b.CST = cst000, b.cClassTrib = QStringLiteral("000001");
  // On a base of 100 the state rate of 0.1 gives 0.10 and the municipal rate of 0.05 gives 0.05,
  // together the 0.15 in vIBS; CBS at 0.9 gives 0.90.
  b.gIBSCBS.vBC = 100, b.gIBSCBS.gIBSUF.pIBSUF = 0.1, b.gIBSCBS.gIBSUF.vIBSUF = 0.1,
  b.gIBSCBS.gIBSMun.pIBSMun = 0.05;
  b.gIBSCBS.gIBSMun.vIBSMun = 0.05, b.gIBSCBS.vIBS = 0.15, b.gIBSCBS.gCBS.pCBS = 0.9,
  b.gIBSCBS.gCBS.vCBS = 0.9;
  d.infAdProd = QStringLiteral("Obs do item");
  d.obsCont.xCampo = QStringLiteral("campo"), d.obsCont.xTexto = QStringLiteral("texto");

  TDetCollectionItem& s = *n.Det.New();
  s.Prod.nItem = 2, s.Prod.cProd = QStringLiteral("S1"),
  s.Prod.cEAN = s.Prod.cEANTrib = QStringLiteral("SEM GTIN");
  s.Prod.xProd = QStringLiteral("Servico"), s.Prod.NCM = QStringLiteral("00"),
  s.Prod.CFOP = QStringLiteral("6933");
  s.Prod.uCom = s.Prod.uTrib = QStringLiteral("UN"), s.Prod.qCom = s.Prod.qTrib = Currency(1),
  s.Prod.vUnCom = s.Prod.vUnTrib = 20;
  s.Prod.vProd = Currency(20), s.Prod.IndTot = itSomaTotalNFe;
  TISSQN& q = s.Imposto.ISSQN;
  q.vBC = Currency(20), q.vAliq = Currency(5), q.vISSQN = Currency(1), q.cMunFG = 3550308,
  q.cListServ = QStringLiteral("01.01");
  q.indISS = iiExigivel, q.indIncentivo = iiNao;
  s.Imposto.PIS.CST = pis07, s.Imposto.COFINS.CST = cof07;

  // The note's value is products 100, substitution tax 13.20, freight 5, IPI 5 and the service of
  // 20 from the second item: 143.20.
  TICMSTot& it = n.Total.ICMSTot;
  it.vBC = Currency(100), it.vICMS = Currency(12), it.vBCST = Currency(140), it.vST = Currency(13.2),
  it.vProd = Currency(100);
  it.vFrete = Currency(5), it.vIPI = Currency(5), it.vPIS = Currency(1.65), it.vCOFINS = Currency(7.6),
  it.vNF = Currency(143.2);
  it.vICMSUFDest = Currency(8), it.vTotTrib = Currency(12.34);
  TISSQNtot& st = n.Total.ISSQNtot;
  st.vServ = Currency(20), st.vBC = Currency(20), st.vISS = Currency(1), st.dCompet = Dia(2025, 3, 10),
  st.cRegTrib = RTISSMEEPP;
  n.Total.retTrib.vRetPIS = Currency(0.5), n.Total.retTrib.vRetCOFINS = Currency(0.7);
  n.Total.ISTot.vIS = 1;
  n.Total.IBSCBSTot.vBCIBSCBS = 100, n.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = 0.1,
  n.Total.IBSCBSTot.gIBS.gIBSMunTot.vIBSMun = 0.05;
  n.Total.IBSCBSTot.gIBS.vIBS = 0.15, n.Total.IBSCBSTot.gCBS.vCBS = 0.9;
  // The 143.20 of vNF plus IS 1.00, IBS 0.15 and CBS 0.90. The invoice, its one instalment and the
  // payment further down repeat this 145.25.
  n.Total.vNFTot = 145.25;

  TTransp& tr = n.Transp;
  tr.modFrete = mfContaDestinatario;
  tr.Transporta.CNPJCPF = QStringLiteral("04252011000110"),
  tr.Transporta.xNome = QStringLiteral("Leva e Traz");
  tr.Transporta.UF = QStringLiteral("SP");
  tr.retTransp.vServ = Currency(50), tr.retTransp.vBCRet = Currency(50), tr.retTransp.pICMSRet = Currency(12);
  tr.retTransp.vICMSRet = Currency(6), tr.retTransp.CFOP = QStringLiteral("5352"),
  tr.retTransp.cMunFG = 3550308;
  tr.veicTransp.placa = QStringLiteral("ABC1D23"), tr.veicTransp.UF = QStringLiteral("SP");
  TReboqueCollectionItem* rb = tr.Reboque.New();
  rb->placa = QStringLiteral("XYZ9K88"), rb->UF = QStringLiteral("SP");
  TVolCollectionItem* v = tr.Vol.New();
  v->qVol = 3, v->esp = QStringLiteral("CAIXA"), v->pesoL = Currency(10.5), v->pesoB = Currency(11);
  // Two seals in one volume make a list inside a list, so an inner list that kept just its first
  // or last entry would show.
  v->Lacres.New()->nLacre = QStringLiteral("L1");
  v->Lacres.New()->nLacre = QStringLiteral("L2");

  n.Cobr.Fat.nFat = QStringLiteral("77"), n.Cobr.Fat.vOrig = Currency(145.25),
  n.Cobr.Fat.vLiq = Currency(145.25);
  TDupCollectionItem* dp = n.Cobr.Dup.New();
  dp->nDup = QStringLiteral("001"), dp->dVenc = Dia(2025, 4, 10), dp->vDup = Currency(145.25);
  TpagCollectionItem* pg = n.pag.New();
  pg->indPag = ipPrazo, pg->tPag = fpBoletoBancario, pg->vPag = Currency(145.25);
  n.infIntermed.CNPJ = QStringLiteral("11222333000181"),
  n.infIntermed.idCadIntTran = QStringLiteral("loja-online");
  n.InfAdic.infCpl = QStringLiteral("Complemento"), n.InfAdic.infAdFisco = QStringLiteral("Fisco");
  TobsContCollectionItem* oc = n.InfAdic.obsCont.New();
  oc->xCampo = QStringLiteral("Pedido"), oc->xTexto = QStringLiteral("123");
  TprocRefCollectionItem* pr = n.InfAdic.procRef.New();
  pr->nProc = QStringLiteral("PROC1"), pr->indProc = ipJusticaFederal;
  n.compra.xPed = QStringLiteral("PC-1"), n.compra.xCont = QStringLiteral("CT-1");
  n.infRespTec.CNPJ = QStringLiteral("99888777000100"), n.infRespTec.xContato = QStringLiteral("Suporte");
  n.infRespTec.email = QStringLiteral("s@t.com"), n.infRespTec.fone = QStringLiteral("1140028922"),
  n.infRespTec.idCSRT = 1;
}

} // namespace

TEST(ReaderRoundTrip, WhatTheWriterMakesOfAFullDocumentReadsBackAndWritesTheSame)
{
  TNFe n;
  Preencher(n);
  const QByteArray primeiro = Reescrever(n);
  // Comparing the two texts can't reveal a group that is missing from both, so the first text is
  // checked for each tag. The obsCont entry has no closing bracket, which lets attributes follow
  // the name.
  for (const char* grupo :
       {"<NFref>",   "<refECF>",      "<gCompraGov>", "<entrega>",   "<autXML>",  "<NVE>",    "<rastro>",
        "<ICMS10>",  "<IPITrib>",     "<ICMSUFDest>", "<IS>",        "<gIBSMun>", "<ISSQN>",  "<ISSQNtot>",
        "<retTrib>", "<ISTot>",       "<IBSCBSTot>",  "<retTransp>", "<reboque>", "<lacres>", "<fat>",
        "<dup>",     "<infIntermed>", "<obsCont",     "<procRef>",   "<compra>",  "<obsItem>"})
    EXPECT_TRUE(primeiro.contains(grupo)) << grupo << " not written:\n" << primeiro.constData();

  TNFe lido;
  ASSERT_TRUE(Ler(lido, QString::fromUtf8(primeiro)));
  const QByteArray segundo = Reescrever(lido);
  EXPECT_EQ(InfNFe(segundo), InfNFe(primeiro));

  // Both models compared here come from reading, the second one from the rewritten text. This
  // looks at fields, where the comparison above looked at the XML.
  TNFe outra;
  ASSERT_TRUE(Ler(outra, QString::fromUtf8(segundo)));
  EXPECT_EQ(Campos(outra), Campos(lido));
}

// Read and written again on a machine in another zone, a document keeps every time as it was written; a time
// the program changes gets the writer's own designator.
TEST(ReaderRoundTrip, TimesKeepTheZoneDesignatorTheyWereReadWith)
{
  // The edits leave offsets of -03:00, -02:00 and, in the protocol, +01:00 in one document, so a
  // single offset used for all times couldn't pass.
  QString nfe = QString::fromUtf8(Golden(QStringLiteral("nfe-ipi-transporte-duplicatas.xml")));
  nfe.replace(QStringLiteral("<dhSaiEnt>2025-03-11T08:00:00-03:00"),
              QStringLiteral("<dhSaiEnt>2025-03-11T08:00:00-02:00"));
  nfe.replace(QStringLiteral("</verProc>"),
              QStringLiteral("</verProc><dhCont>2025-03-10T13:55:00-03:00</dhCont>"
                             "<xJust>Sem comunicacao com a SEFAZ</xJust>"));
  const QString proc =
      QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + nfe +
      QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL_009_V4</verAplic>"
                     "<chNFe>35250311222333000181550010000050011202553117</chNFe>"
                     "<dhRecbto>2025-03-10T14:30:09+01:00</dhRecbto><nProt>135250000012345</nProt>"
                     "<digVal>bWVyY2VhcmlhIGJvbSBwcmVjbz0=</digVal><cStat>100</cStat>"
                     "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>");
  // Lists the elements whose names begin with dh as name=value, in document order. The back
  // reference requires the matching end tag and the value may hold no tag, so just leaf elements
  // are taken.
  const auto horas = [](const QString& xml) {
    QStringList r;
    auto it = QRegularExpression(QStringLiteral("<(dh\\w+)>([^<]*)</\\1>")).globalMatch(xml);
    while (it.hasNext()) {
      const auto m = it.next();
      r << m.captured(1) + QLatin1Char('=') + m.captured(2);
    }
    return r;
  };
  const QStringList esperadas = {QStringLiteral("dhEmi=2025-03-10T14:30:05-03:00"),
                                 QStringLiteral("dhSaiEnt=2025-03-11T08:00:00-02:00"),
                                 QStringLiteral("dhCont=2025-03-10T13:55:00-03:00"),
                                 QStringLiteral("dhRecbto=2025-03-10T14:30:09+01:00")};
  // Checks the input before anything is read: had a replacement above found nothing in the golden
  // text, the test would stop here.
  ASSERT_EQ(horas(proc), esperadas);
  // None of these zones has an offset that occurs in the document, so an offset taken from the
  // machine can't pass for one that was read.
  for (const char* fuso : {"America/Manaus", "Asia/Tokyo", "UTC"}) {
    SCOPED_TRACE(fuso);
    // Nothing uses the name again, but the object has to live through the read and both writes of
    // this round.
    const bvtest::Fuso zona(fuso);
    TNFe n;
    ASSERT_TRUE(Ler(n, proc));
    // The model is captured by reference, so the second call writes the changed time. A new writer
    // is made for each call.
    const auto escreve = [&] {
      TNFeXmlWriter w(n); // the zone of the system, as the till writes by default
      w.ModeloDF = moNFe;
      w.IdCSRT = n.infRespTec.idCSRT;
      w.CSRT = kCSRT;
      w.GerarXml();
      return QString::fromUtf8(w.Document().XmlBytes());
    };
    EXPECT_EQ(horas(escreve()), esperadas);
    // One hour is 1/24 of a day, so 14:30:05 becomes 15:30:05 and the time is no longer the one
    // that was read.
    n.Ide.dEmi = TDateTime(n.Ide.dEmi.Val + 1.0 / 24);
    // The offsets hold for the document's date in March 2025, when none of the three zones is on
    // summer time.
    const QString proprio = QString::fromLatin1(fuso) == QLatin1String("Asia/Tokyo")       ? QStringLiteral("+09:00")
                            : QString::fromLatin1(fuso) == QLatin1String("America/Manaus") ? QStringLiteral("-04:00")
                                                                                          : QStringLiteral("+00:00");
    // The issue time comes first in the list. value(0) gives an empty text when the list is empty,
    // so a missing element fails the comparison instead of ending the program.
    EXPECT_EQ(horas(escreve()).value(0), QStringLiteral("dhEmi=2025-03-10T15:30:05") + proprio);
  }
}

} // namespace test_reader_roundtrip
