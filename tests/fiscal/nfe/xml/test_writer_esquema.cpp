#include "EscritorTeste.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/DateTime.h"

namespace test_writer_esquema {

using namespace kit;
using namespace kit::nfe;

// Whole NF-e documents whose items carry every product sub-group and every tax group of this writer, filled,
// checked against the national schema package.
namespace {

TDateTime Dia(int a, int m, int d)
{
  return bv::EncodeDate(a, m, d);
}

void Cabecalho(TNFe& n)
{
  n.infNFe.Versao = 4.0;
  TIde& i = n.Ide;
  i.cUF = 35;
  i.cNF = 20250310;
  i.natOp = "Venda de mercadoria";
  i.modelo = 55;
  i.serie = 1;
  i.nNF = 7001;
  i.dEmi = TDateTime(double(Dia(2025, 3, 10)) + double(bv::EncodeTime(14, 30, 5)));
  i.tpNF = tnSaida;
  i.idDest = doInterna;
  i.cMunFG = 3550308;
  i.tpImp = tiRetrato;
  i.tpEmis = teNormal;
  i.tpAmb = taHomologacao;
  i.finNFe = fnNormal;
  i.indFinal = cfNao;
  i.indPres = pcTeleatendimento;
  i.indIntermed = iiOperacaoSemIntermediador;
  i.procEmi = peAplicativoContribuinte;
  i.verProc = "TaliscopePDV 1.0";
  n.Emit.CNPJCPF = "11222333000181";
  n.Emit.xNome = "Comercial Exemplo Ltda";
  n.Emit.IE = "111.222.333.444";
  n.Emit.CRT = crtRegimeNormal;
  TenderEmit& e = n.Emit.EnderEmit;
  e.xLgr = "Rua das Flores";
  e.nro = "120";
  e.xBairro = "Centro";
  e.cMun = 3550308;
  e.xMun = "São Paulo";
  e.UF = "SP";
  e.CEP = 1001000;
  n.Dest.CNPJCPF = "45997418000153";
  n.Dest.xNome = "Distribuidora Exemplo S.A.";
  n.Dest.indIEDest = inNaoContribuinte;
  TEnderDest& d = n.Dest.EnderDest;
  d.xLgr = "Avenida Paulista";
  d.nro = "1000";
  d.xBairro = "Bela Vista";
  d.cMun = 3550308;
  d.xMun = "São Paulo";
  d.UF = "SP";
  d.CEP = 1310100;
  d.cPais = 1058;
  d.xPais = "Brasil";
  n.Transp.modFrete = mfSemFrete;
  TpagCollectionItem* p = n.pag.New();
  p->tPag = fpBoletoBancario;
  p->vPag = Currency(100);
  n.signature.DigestValue = "ZGlnZXN0";
  n.signature.SignatureValue = "YXNzaW5hdHVyYQ==";
  n.signature.X509Certificate = "Y2VydGlmaWNhZG8=";
}

TDetCollectionItem& Item(TNFe& n, const QString& CFOP, const QString& NCM)
{
  TDetCollectionItem& d = *n.Det.New();
  TProd& p = d.Prod;
  p.nItem = n.Det.Count();
  p.cProd = QStringLiteral("P%1").arg(p.nItem);
  p.cEAN = p.cEANTrib = "SEM GTIN";
  p.xProd = QStringLiteral("Produto %1").arg(p.nItem);
  p.NCM = NCM;
  p.CFOP = CFOP;
  p.uCom = p.uTrib = "UN";
  p.qCom = p.qTrib = Currency(1);
  p.vUnCom = p.vUnTrib = 100;
  p.vProd = Currency(100);
  TICMS& i = d.Imposto.ICMS;
  i.CST = cst00;
  i.modBC = dbiValorOperacao;
  i.vBC = Currency(100);
  i.pICMS = Currency(18);
  i.vICMS = Currency(18);
  d.Imposto.PIS.CST = pis01;
  d.Imposto.COFINS.CST = cof01;
  return d;
}

QString Chave()
{
  return GerarChaveAcesso(35, Dia(2024, 3, 5), "11222333000181", 1, 123, 1, 12345678, 55);
}

void Taxado(TIPI& ipi)
{
  ipi.CST = ipi50;
  ipi.vBC = Currency(100);
  ipi.pIPI = Currency(10);
  ipi.vIPI = Currency(10);
}

// A medicine with its batch, customs code, presumed credit, a referenced item, the selective tax, the
// single-phase IBS/CBS and the interstate ICMS share.
void Medicamento(TNFe& n)
{
  TDetCollectionItem& d = Item(n, "5102", "30049099");
  d.Prod.NVE.New()->NVE = "ab1234";
  TCredPresumidoCollectionItem* c = d.Prod.CredPresumido.New();
  c->cCredPresumido = "SP123456";
  c->pCredPresumido = 1.5;
  c->vCredPresumido = 1.5;
  TRastroCollectionItem* r = d.Prod.rastro.New();
  r->nLote = "L1";
  r->qLote = Currency(1);
  r->dFab = Dia(2024, 1, 10);
  r->dVal = Dia(2026, 1, 10);
  r->cAgreg = "AG1";
  TMedCollectionItem* m = d.Prod.med.New();
  m->cProdANVISA = "1234567890123";
  m->xMotivoIsencao = "Isento por lei";
  m->vPMC = Currency(120);
  d.DFeReferenciado.chaveAcesso = Chave();
  d.DFeReferenciado.nItem = 2;
  Taxado(d.Imposto.IPI);
  TICMSUFDest& u = d.Imposto.ICMSUFDest;
  u.vBCUFDest = u.vBCFCPUFDest = Currency(100);
  u.pFCPUFDest = Currency(2);
  u.pICMSUFDest = Currency(18);
  u.pICMSInter = Currency(12);
  u.pICMSInterPart = Currency(100);
  u.vFCPUFDest = Currency(2);
  u.vICMSUFDest = Currency(6);
  TgIS& is = d.Imposto.ISel;
  is.CSTIS = "000";
  is.cClassTribIS = "000001";
  is.vBCIS = 100;
  is.pIS = 1;
  is.adRemIS = 0.5;
  is.uTrib = "UN";
  is.qTrib = 1;
  is.vIS = 1.5;
  TIBSCBS& g = d.Imposto.IBSCBS;
  g.CST = cst620;
  g.cClassTrib = "620001";
  TgIBSCBSMono& mono = g.gIBSCBSMono;
  mono.gIBSMonoAdRem.gMonoPadrao.qBCMono = 10;
  mono.gIBSMonoAdRem.gMonoPadrao.adRemIBS = 0.1;
  mono.gIBSMonoAdRem.gMonoPadrao.vIBSMono = 1;
  mono.gCBSMonoAdRem.gMonoPadrao.qBCMono = 10;
  mono.gCBSMonoAdRem.gMonoPadrao.adRemCBS = 0.2;
  mono.gCBSMonoAdRem.gMonoPadrao.vCBSMono = 2;
  mono.gIBSMonoAdRem.gMonoReten.qBCMonoReten = 5;
  mono.gIBSMonoAdRem.gMonoReten.adRemIBSReten = 0.1;
  mono.gIBSMonoAdRem.gMonoReten.vIBSMonoReten = 0.5;
  mono.gCBSMonoAdRem.gMonoReten.qBCMonoReten = 5;
  mono.gCBSMonoAdRem.gMonoReten.adRemCBSReten = 0.2;
  mono.gCBSMonoAdRem.gMonoReten.vCBSMonoReten = 1;
  mono.gIBSMonoAdRem.gMonoRet.vIBSMonoRet = 0.3;
  mono.gIBSMonoAdRem.gMonoRet.qBCMonoRet = 3;
  mono.gIBSMonoAdRem.gMonoRet.adRemIBSRet = 0.1;
  mono.gCBSMonoAdRem.gMonoRet.vCBSMonoRet = 0.6;
  mono.gCBSMonoAdRem.gMonoRet.qBCMonoRet = 3;
  mono.gCBSMonoAdRem.gMonoRet.adRemCBSRet = 0.2;
  mono.gMonoDif.pDifIBS = 10;
  mono.gMonoDif.vIBSMonoDif = 0.1;
  mono.gMonoDif.pDifCBS = 10;
  mono.gMonoDif.vCBSMonoDif = 0.2;
  mono.vTotIBSMonoItem = 1;
  mono.vTotCBSMonoItem = 2;
}

// An imported vehicle with its declaration and the import tax.
void Veiculo(TNFe& n)
{
  TDetCollectionItem& d = Item(n, "3102", "87032310");
  TDICollectionItem* di = d.Prod.DI.New();
  di->nDi = "2401234567";
  di->dDi = Dia(2024, 3, 1);
  di->xLocDesemb = "Santos";
  di->UFDesemb = "SP";
  di->dDesemb = Dia(2024, 3, 2);
  di->tpViaTransp = tvMaritima;
  di->vAFRMM = Currency(25);
  di->tpIntermedio = tiContaOrdem;
  di->CNPJ = "45997418000153";
  di->UFTerceiro = "RJ";
  di->cExportador = "EXP1";
  TAdiCollectionItem* adi = di->adi.New();
  adi->nAdicao = 1;
  adi->nSeqAdi = 1;
  adi->cFabricante = "FAB";
  adi->vDescDI = Currency(1);
  UmVeiculo(d.Prod.veicProd);
  d.Prod.veicProd.Cilin = "1600";
  Taxado(d.Imposto.IPI);
  d.Imposto.II.vBc = Currency(100);
  d.Imposto.II.vII = Currency(10);
}

// An exported firearm.
void Arma(TNFe& n)
{
  TDetCollectionItem& d = Item(n, "7101", "93020000");
  TdetExportCollectionItem* x = d.Prod.detExport.New();
  x->nRE = "000000000000";
  x->chNFe = "NFe" + Chave();
  x->qExport = Currency(1);
  TArmaCollectionItem* a = d.Prod.arma.New();
  a->tpArma = taUsoRestrito;
  a->nSerie = "S1";
  a->nCano = "C1";
  a->descr = "Pistola";
  d.Imposto.IPI.CST = ipi52;
}

// Bottled gas with the fuel contribution, the pump meter and its origins.
void Gas(TNFe& n)
{
  TDetCollectionItem& d = Item(n, "5656", "27111910");
  TComb& c = d.Prod.comb;
  c.cProdANP = 210203001;
  c.descANP = "GLP";
  c.pGLP = Currency(60.5);
  c.pGNn = Currency(39.5);
  c.pGNi = Currency(0);
  c.vPart = Currency(3);
  c.CODIF = "123";
  c.qTemp = Currency(13);
  c.UFcons = "SP";
  c.CIDE.qBCProd = Currency(13);
  c.CIDE.vAliqProd = Currency(0.1);
  c.CIDE.vCIDE = Currency(1.3);
  c.encerrante.nBico = 3;
  c.encerrante.nBomba = 1;
  c.encerrante.nTanque = 2;
  c.encerrante.vEncIni = Currency(100);
  c.encerrante.vEncFin = Currency(113);
  c.pBio = Currency(14);
  TorigCombCollectionItem* o = c.origComb.New();
  o->indImport = iiImportado;
  o->cUFOrig = 35;
  o->pOrig = Currency(100);
}

// A service, taxed by the municipality.
void Servico(TNFe& n)
{
  TDetCollectionItem& d = Item(n, "5933", "00");
  d.Imposto.ICMS = TICMS();
  TISSQN& s = d.Imposto.ISSQN;
  s.vBC = Currency(100);
  s.vAliq = Currency(5);
  s.vISSQN = Currency(5);
  s.cMunFG = 3550308;
  s.cListServ = "14.01";
  s.vDeducao = Currency(1);
  s.vISSRet = Currency(2);
  s.indISS = iiExigivel;
  s.cServico = "S1";
  s.cMun = 3550308;
  s.cPais = 1058;
  s.nProcesso = "P1";
  s.indIncentivo = iiNao;
}

} // namespace

TEST(WriterEsquema, EveryGroupOfTheProductAndItsTaxesPassesThePackage)
{
  TNFe n;
  TNFeXmlWriter w(n);
  w.ModeloDF = moNFe;
  Cabecalho(n);
  Medicamento(n);
  Veiculo(n);
  Arma(n);
  Gas(n);
  Servico(n);
  ASSERT_TRUE(w.GerarXml());
  const QByteArray xml = w.Document().XmlBytes();
  EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << qPrintable(w.ListaDeAlertas.join('\n'));
  const QStringList erros = bvtest::ValidarContraPacoteNFe(xml);
  EXPECT_TRUE(erros.isEmpty()) << qPrintable(erros.join('\n')) << "\n" << xml.constData();
  // The groups are all there.
  for (const char* grupo : {"<NVE>AB1234</NVE>", "<gCred>", "<rastro>", "<med>", "<DFeReferenciado>", "<IPITrib>",
                            "<IPINT>", "<ICMSUFDest>", "<IS>", "<pISEspec>", "<gMonoPadrao>", "<gMonoReten>",
                            "<gMonoRet>", "<gMonoDif>", "<DI>", "<adi>", "<veicProd>", "<II>", "<detExport>",
                            "<exportInd>", "<arma>", "<comb>", "<CIDE>", "<encerrante>", "<origComb>", "<ISSQN>"})
    EXPECT_TRUE(xml.contains(grupo)) << grupo;
}

// The longest value the package takes in every field of these groups gives no size alert and a valid document.
TEST(WriterEsquema, TheLongestValuesThePackageTakesGiveNoAlert)
{
  TNFe n;
  TNFeXmlWriter w(n);
  w.ModeloDF = moNFe;
  Cabecalho(n);
  Medicamento(n);
  Veiculo(n);
  Arma(n);
  Gas(n);
  Servico(n);
  const QString t60 = QString(60, QLatin1Char('X'));
  const Currency v13 = Currency(1234567890123.45); // 13 integer digits and 2 decimals
  const Currency p3 = Currency(999.9999);          // a rate of 3 integer digits and 4 decimals
  const double d13 = 1234567890123.45, dp3 = 999.9999;

  TDetCollectionItem& med = *n.Det[0];
  TCredPresumidoCollectionItem& cred = *med.Prod.CredPresumido[0];
  cred.cCredPresumido = "SP12345678";
  cred.pCredPresumido = dp3;
  cred.vCredPresumido = d13;
  TRastroCollectionItem& r = *med.Prod.rastro[0];
  r.nLote = r.cAgreg = QString(20, QLatin1Char('L'));
  r.qLote = Currency(12345678.123);
  TMedCollectionItem& m = *med.Prod.med[0];
  m.xMotivoIsencao = QString(255, QLatin1Char('M'));
  m.vPMC = v13;
  med.DFeReferenciado.nItem = 990;
  TIPI& ipi = med.Imposto.IPI;
  ipi.CNPJProd = "45997418000153";
  ipi.cSelo = t60;
  ipi.qSelo = 999999999999;
  ipi.cEnq = "123";
  ipi.vBC = ipi.vIPI = v13;
  ipi.pIPI = p3;
  TICMSUFDest& u = med.Imposto.ICMSUFDest;
  u.vBCUFDest = u.vBCFCPUFDest = u.vFCPUFDest = u.vICMSUFDest = u.vICMSUFRemet = v13;
  u.pFCPUFDest = u.pICMSUFDest = u.pICMSInterPart = p3;
  TgIS& is = med.Imposto.ISel;
  is.vBCIS = is.vIS = d13;
  is.pIS = 999.99;
  is.adRemIS = dp3;
  is.uTrib = "CAIXAS";
  is.qTrib = 12345678901.1234;
  TgIBSCBSMono& mono = med.Imposto.IBSCBS.gIBSCBSMono;
  mono.gIBSMonoAdRem.gMonoPadrao.qBCMono = 12345678901.1234;
  mono.gIBSMonoAdRem.gMonoPadrao.adRemIBS = dp3;
  mono.gIBSMonoAdRem.gMonoPadrao.vIBSMono = d13;
  mono.gCBSMonoAdRem.gMonoPadrao.qBCMono = 12345678901.1234;
  mono.gCBSMonoAdRem.gMonoPadrao.adRemCBS = dp3;
  mono.gCBSMonoAdRem.gMonoPadrao.vCBSMono = d13;
  mono.gMonoDif.pDifIBS = dp3;
  mono.gMonoDif.vIBSMonoDif = d13;
  mono.gMonoDif.pDifCBS = dp3;
  mono.gMonoDif.vCBSMonoDif = d13;
  mono.vTotIBSMonoItem = mono.vTotCBSMonoItem = d13;

  TDetCollectionItem& veic = *n.Det[1];
  TDICollectionItem& di = *veic.Prod.DI[0];
  di.nDi = QString(15, QLatin1Char('9'));
  di.xLocDesemb = di.cExportador = t60;
  di.vAFRMM = v13;
  TAdiCollectionItem& adi = *di.adi[0];
  adi.nAdicao = 999;
  adi.nSeqAdi = 99999;
  adi.cFabricante = t60;
  adi.vDescDI = v13;
  TveicProd& v = veic.Prod.veicProd;
  v.cCor = "1234";
  v.xCor = QString(40, QLatin1Char('C'));
  v.pot = "9999";
  v.pesoL = v.pesoB = v.nSerie = "123456789";
  v.tpComb = "99";
  v.nMotor = QString(21, QLatin1Char('N'));
  v.CMT = "123456789";
  v.dist = "9999";
  v.tpVeic = 99;
  v.espVeic = 9;
  v.cMod = "999999";
  v.cCorDENATRAN = "99";
  v.lota = 999;
  v.tpRest = 9;
  TII& ii = veic.Imposto.II;
  ii.vBc = ii.vDespAdu = ii.vII = ii.vIOF = v13;

  TDetCollectionItem& arma = *n.Det[2];
  arma.Prod.detExport[0]->qExport = Currency(12345678901.1234);
  TArmaCollectionItem& a = *arma.Prod.arma[0];
  a.nSerie = a.nCano = QString(15, QLatin1Char('S'));
  a.descr = QString(256, QLatin1Char('D'));

  TComb& c = n.Det[3]->Prod.comb;
  c.descANP = QString(95, QLatin1Char('G'));
  c.vPart = v13;
  c.CODIF = QString(21, QLatin1Char('1'));
  c.qTemp = Currency(123456789012.5);
  c.CIDE.qBCProd = Currency(123456789012.5);
  c.CIDE.vAliqProd = Currency(12345678901.1234);
  c.CIDE.vCIDE = v13;
  c.encerrante.nBico = c.encerrante.nBomba = c.encerrante.nTanque = 999;
  c.encerrante.vEncIni = c.encerrante.vEncFin = Currency(123456789012.125);
  c.pBio = Currency(100);

  TISSQN& s = n.Det[4]->Imposto.ISSQN;
  s.vBC = s.vISSQN = s.vDeducao = s.vOutro = s.vDescIncond = s.vDescCond = s.vISSRet = v13;
  s.vAliq = p3;
  s.cServico = QString(20, QLatin1Char('S'));
  s.cPais = 9999;
  s.nProcesso = QString(30, QLatin1Char('P'));

  ASSERT_TRUE(w.GerarXml());
  EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << qPrintable(w.ListaDeAlertas.join('\n'));
  const QStringList erros = bvtest::ValidarContraPacoteNFe(w.Document().XmlBytes());
  EXPECT_TRUE(erros.isEmpty()) << qPrintable(erros.join('\n'));
}

} // namespace test_writer_esquema
