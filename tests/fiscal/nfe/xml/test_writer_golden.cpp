#include "EscritorTeste.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <QDir>
#include <QFile>

namespace test_writer_golden {

using namespace kit;
using namespace kit::nfe;

// Whole documents as the till writes them, compared byte for byte with the expected files and validated
// against the national schema package.
namespace {

TDateTime DataHora(int y, int m, int d, int h, int n, int s)
{
  return TDateTime(double(bv::EncodeDate(y, m, d)) + double(bv::EncodeTime(h, n, s)));
}

void Emitente(TNFe& n, TpcnCRT crt)
{
  n.Emit.CNPJCPF = QStringLiteral("11222333000181");
  n.Emit.xNome = QStringLiteral("Mercearia Bom Preço Ltda");
  n.Emit.xFant = QStringLiteral("Bom Preço");
  n.Emit.IE = QStringLiteral("111.222.333.444");
  n.Emit.CRT = crt;
  TenderEmit& e = n.Emit.EnderEmit;
  e.xLgr = QStringLiteral("Rua das Flores");
  e.nro = QStringLiteral("120");
  e.xBairro = QStringLiteral("Centro");
  e.cMun = 3550308;
  e.xMun = QStringLiteral("São Paulo");
  e.UF = QStringLiteral("SP");
  e.CEP = 1001000;
  e.xPais = QStringLiteral("Brasil");
  e.fone = QStringLiteral("(11) 3333-4444");
}

void Identificacao(TNFe& n, int modelo, int numero)
{
  n.infNFe.Versao = 4.0;
  TIde& i = n.Ide;
  i.cUF = 35;
  i.cNF = 20250310 + numero;
  i.natOp = QStringLiteral("Venda de mercadoria");
  i.modelo = modelo;
  i.serie = 1;
  i.nNF = numero;
  i.dEmi = DataHora(2025, 3, 10, 14, 30, 5);
  i.tpNF = tnSaida;
  i.idDest = doInterna;
  i.cMunFG = 3550308;
  i.tpImp = modelo == 65 ? tiNFCe : tiRetrato;
  i.tpEmis = teNormal;
  i.tpAmb = taHomologacao;
  i.finNFe = fnNormal;
  i.indFinal = cfConsumidorFinal;
  i.indPres = pcPresencial;
  i.indIntermed = iiOperacaoSemIntermediador;
  i.procEmi = peAplicativoContribuinte;
  i.verProc = QStringLiteral("TaliscopePDV 1.0");
}

TDetCollectionItem& Item(TNFe& n, const QString& cProd, const QString& xProd, const QString& ean, double qtd,
                         double unit)
{
  TDetCollectionItem& d = *n.Det.New();
  TProd& p = d.Prod;
  p.nItem = n.Det.Count();
  p.cProd = cProd;
  p.cEAN = p.cEANTrib = ean;
  p.xProd = xProd;
  p.NCM = QStringLiteral("09012100");
  p.CFOP = QStringLiteral("5102");
  p.uCom = p.uTrib = QStringLiteral("UN");
  p.qCom = p.qTrib = Currency(qtd);
  p.vUnCom = p.vUnTrib = unit;
  p.vProd = Currency(qtd * unit);
  p.IndTot = itSomaTotalNFe;
  return d;
}

void RespTec(TNFe& n, TNFeXmlWriter& w)
{
  n.infRespTec.CNPJ = QStringLiteral("99888777000100");
  n.infRespTec.xContato = QStringLiteral("Suporte Taliscope");
  n.infRespTec.email = QStringLiteral("suporte@taliscope.com.br");
  n.infRespTec.fone = QStringLiteral("1140028922");
  w.IdCSRT = 1;
  w.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
}

void Assinatura(TNFe& n)
{
  n.signature.DigestValue = QStringLiteral("bWVyY2VhcmlhIGJvbSBwcmVjbz0=");
  n.signature.SignatureValue = QStringLiteral("YXNzaW5hdHVyYSBkZSB0ZXN0ZQ==");
  n.signature.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8gZGUgdGVzdGU=");
}

// The QR code and the key lookup of an NFC-e, made from the key of a first build.
void QrCode(TNFe& n, TNFeXmlWriter& w)
{
  w.GerarXml();
  n.infNFeSupl.qrCode = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") + w.FpChaveNFe +
                        QStringLiteral("|2|") + TipoAmbienteToStr(n.Ide.tpAmb) +
                        QStringLiteral("|1|0123456789ABCDEF0123456789ABCDEF01234567");
  n.infNFeSupl.urlChave = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
}

// NFC-e of a Simples Nacional shop: two items, cash and card with change, notes and the technical responsible.
void NFCeSimples(TNFe& n, TNFeXmlWriter& w)
{
  Identificacao(n, 65, 101);
  n.Ide.tpAmb = taProducao;
  Emitente(n, crtSimplesNacional);
  const struct {
    const char *cod, *nome, *ean;
    double qtd, unit;
  } itens[] = {{"7891", "Café Torrado – 500g™", "7891000315507", 2, 18.9},
               {"0042", "Pão francês", "SEM GTIN", 0.35, 14.99}};
  for (const auto& it : itens) {
    TDetCollectionItem& d = Item(n, QLatin1String(it.cod), QString::fromUtf8(it.nome), QLatin1String(it.ean), it.qtd, it.unit);
    d.Imposto.vTotTrib = Currency(1.23);
    d.Imposto.ICMS.orig = oeNacional;
    d.Imposto.ICMS.CSOSN = csosn102;
    d.Imposto.PIS.CST = pis49;
    d.Imposto.COFINS.CST = cof49;
  }
  n.Det[1]->Prod.vProd = Currency(5.25);
  n.Det[1]->Prod.uCom = n.Det[1]->Prod.uTrib = QStringLiteral("KG");
  TICMSTot& t = n.Total.ICMSTot;
  t.vProd = Currency(43.05);
  t.vNF = Currency(43.05);
  t.vTotTrib = Currency(2.46);
  n.Transp.modFrete = mfSemFrete;
  TpagCollectionItem* dinheiro = n.pag.New();
  dinheiro->tPag = fpDinheiro;
  dinheiro->vPag = Currency(30);
  TpagCollectionItem* cartao = n.pag.New();
  cartao->tPag = fpCartaoDebito;
  cartao->vPag = Currency(20);
  cartao->tpIntegra = tiPagIntegrado;
  cartao->CNPJ = QStringLiteral("01027058000191");
  cartao->tBand = bcVisa;
  cartao->cAut = QStringLiteral("A1B2C3");
  n.pag.vTroco = Currency(6.95);
  n.InfAdic.infCpl = QStringLiteral("Volte sempre!\nTroco: R$ 6,95");
  RespTec(n, w);
  Assinatura(n);
  QrCode(n, w);
}

// NFC-e of a normal-regime shop: CST 00 with the poverty fund, and CST 60.
void NFCeNormal(TNFe& n, TNFeXmlWriter& w)
{
  Identificacao(n, 65, 102);
  n.Ide.cUF = 33;
  n.Ide.cMunFG = 3304557;
  Emitente(n, crtRegimeNormal);
  n.Emit.EnderEmit.cMun = 3304557;
  n.Emit.EnderEmit.xMun = QStringLiteral("Rio de Janeiro");
  n.Emit.EnderEmit.UF = QStringLiteral("RJ");
  n.Emit.EnderEmit.CEP = 20010000;
  n.Dest.CNPJCPF = QStringLiteral("12345678909");
  n.Dest.indIEDest = inNaoContribuinte;
  TDetCollectionItem& a = Item(n, QStringLiteral("100"), QStringLiteral("Azeite extra virgem 500ml"),
                               QStringLiteral("7891000315507"), 1, 39.9);
  TICMS& i = a.Imposto.ICMS;
  i.CST = cst00;
  i.modBC = dbiValorOperacao;
  i.vBC = Currency(39.9);
  i.pICMS = Currency(18);
  i.vICMS = Currency(7.18);
  i.pFCP = Currency(2);
  i.vFCP = Currency(0.8);
  a.Imposto.PIS.CST = pis01;
  a.Imposto.PIS.vBC = Currency(39.9);
  a.Imposto.PIS.pPIS = Currency(1.65);
  a.Imposto.PIS.vPIS = Currency(0.66);
  a.Imposto.COFINS.CST = cof01;
  a.Imposto.COFINS.vBC = Currency(39.9);
  a.Imposto.COFINS.pCOFINS = Currency(7.6);
  a.Imposto.COFINS.vCOFINS = Currency(3.03);
  TDetCollectionItem& b = Item(n, QStringLiteral("200"), QStringLiteral("Refrigerante lata 350ml"),
                               QStringLiteral("SEM GTIN"), 3, 4.5);
  b.Prod.CEST = QStringLiteral("03.007.00");
  b.Prod.CFOP = QStringLiteral("5405");
  TICMS& s = b.Imposto.ICMS;
  s.CST = cst60;
  s.vBCSTRet = Currency(12);
  s.pST = Currency(20);
  s.vICMSSubstituto = Currency(1.1);
  s.vICMSSTRet = Currency(1.3);
  b.Imposto.PIS.CST = pis04;
  b.Imposto.COFINS.CST = cof04;
  TICMSTot& t = n.Total.ICMSTot;
  t.vBC = Currency(39.9);
  t.vICMS = Currency(7.18);
  t.vFCP = Currency(0.8);
  t.vProd = Currency(53.4);
  t.vPIS = Currency(0.66);
  t.vCOFINS = Currency(3.03);
  t.vNF = Currency(53.4);
  n.Transp.modFrete = mfSemFrete;
  TpagCollectionItem* pix = n.pag.New();
  pix->tPag = fpPagamentoInstantaneo;
  pix->vPag = Currency(53.4);
  pix->tpIntegra = tiPagNaoIntegrado;
  RespTec(n, w);
  Assinatura(n);
  QrCode(n, w);
}

// NF-e of a normal-regime seller to a company: IPI, transport with volumes, invoice and instalments.
void NFeIPI(TNFe& n, TNFeXmlWriter& w)
{
  Identificacao(n, 55, 5001);
  n.Ide.indFinal = cfNao;
  n.Ide.indPres = pcTeleatendimento;
  n.Ide.dSaiEnt = DataHora(2025, 3, 11, 8, 0, 0);
  n.Ide.indPag = ipPrazo;
  Emitente(n, crtRegimeNormal);
  TDest& d = n.Dest;
  d.CNPJCPF = QStringLiteral("45.997.418/0001-53");
  d.xNome = QStringLiteral("Distribuidora Exemplo S.A.");
  d.indIEDest = inContribuinte;
  d.IE = QStringLiteral("110.042.490.114");
  d.Email = QStringLiteral("compras@exemplo.com.br");
  TEnderDest& e = d.EnderDest;
  e.xLgr = QStringLiteral("Avenida Paulista");
  e.nro = QStringLiteral("1000");
  e.xCpl = QStringLiteral("Conjunto 12");
  e.xBairro = QStringLiteral("Bela Vista");
  e.cMun = 3550308;
  e.xMun = QStringLiteral("São Paulo");
  e.UF = QStringLiteral("SP");
  e.CEP = 1310100;
  e.cPais = 1058;
  e.xPais = QStringLiteral("Brasil");
  TDetCollectionItem& it = Item(n, QStringLiteral("P-77"), QStringLiteral("Máquina de café expresso"),
                                QStringLiteral("7891000315507"), 2, 1500);
  it.Prod.NCM = QStringLiteral("85167100");
  it.Prod.CFOP = QStringLiteral("5101");
  TICMS& i = it.Imposto.ICMS;
  i.CST = cst00;
  i.modBC = dbiValorOperacao;
  i.vBC = Currency(3000);
  i.pICMS = Currency(18);
  i.vICMS = Currency(540);
  TIPI& ipi = it.Imposto.IPI;
  ipi.cEnq = QStringLiteral("999");
  ipi.CST = ipi50;
  ipi.vBC = Currency(3000);
  ipi.pIPI = Currency(9.75);
  ipi.vIPI = Currency(292.5);
  it.Imposto.PIS.CST = pis01;
  it.Imposto.PIS.vBC = Currency(3000);
  it.Imposto.PIS.pPIS = Currency(1.65);
  it.Imposto.PIS.vPIS = Currency(49.5);
  it.Imposto.COFINS.CST = cof01;
  it.Imposto.COFINS.vBC = Currency(3000);
  it.Imposto.COFINS.pCOFINS = Currency(7.6);
  it.Imposto.COFINS.vCOFINS = Currency(228);
  TICMSTot& t = n.Total.ICMSTot;
  t.vBC = Currency(3000);
  t.vICMS = Currency(540);
  t.vProd = Currency(3000);
  t.vIPI = Currency(292.5);
  t.vPIS = Currency(49.5);
  t.vCOFINS = Currency(228);
  t.vNF = Currency(3292.5);
  TTransp& tr = n.Transp;
  tr.modFrete = mfContaEmitente;
  tr.Transporta.CNPJCPF = QStringLiteral("04252011000110");
  tr.Transporta.xNome = QStringLiteral("Transportes Rápidos Ltda");
  tr.Transporta.IE = QStringLiteral("111222333444");
  tr.Transporta.xEnder = QStringLiteral("Rodovia Anhanguera km 20");
  tr.Transporta.xMun = QStringLiteral("São Paulo");
  tr.Transporta.UF = QStringLiteral("SP");
  tr.veicTransp.placa = QStringLiteral("ABC1D23");
  tr.veicTransp.UF = QStringLiteral("SP");
  TVolCollectionItem* vol = tr.Vol.New();
  vol->qVol = 2;
  vol->esp = QStringLiteral("CAIXA");
  vol->marca = QStringLiteral("BOMCAFE");
  vol->pesoL = Currency(24.5);
  vol->pesoB = Currency(26);
  vol->Lacres.New()->nLacre = QStringLiteral("L-0001");
  n.Cobr.Fat.nFat = QStringLiteral("5001");
  n.Cobr.Fat.vOrig = Currency(3292.5);
  n.Cobr.Fat.vLiq = Currency(3292.5);
  const double venc[][3] = {{2025, 4, 10}, {2025, 5, 10}};
  for (int k = 0; k < 2; ++k) {
    TDupCollectionItem* dup = n.Cobr.Dup.New();
    dup->nDup = QStringLiteral("00%1").arg(k + 1);
    dup->dVenc = TDateTime(double(bv::EncodeDate(int(venc[k][0]), int(venc[k][1]), int(venc[k][2]))));
    dup->vDup = Currency(k == 0 ? 1646.25 : 1646.25);
  }
  TpagCollectionItem* boleto = n.pag.New();
  boleto->indPag = ipPrazo;
  boleto->tPag = fpBoletoBancario;
  boleto->vPag = Currency(3292.5);
  n.InfAdic.infAdFisco = QStringLiteral("Pedido do cliente 778899; entrega pela transportadora contratada");
  RespTec(n, w);
  Assinatura(n);
}

// NF-e whose items carry the tax-reform groups: standard rate, reduced rate, deferral, single phase.
void NFeReforma(TNFe& n, TNFeXmlWriter& w)
{
  Identificacao(n, 55, 6001);
  n.Ide.cMunFGIBS = 3550308;
  Emitente(n, crtRegimeNormal);
  n.Dest.CNPJCPF = QStringLiteral("45997418000153");
  n.Dest.xNome = QStringLiteral("Distribuidora Exemplo S.A.");
  n.Dest.indIEDest = inNaoContribuinte;
  TEnderDest& e = n.Dest.EnderDest;
  e.xLgr = QStringLiteral("Avenida Paulista");
  e.nro = QStringLiteral("1000");
  e.xBairro = QStringLiteral("Bela Vista");
  e.cMun = 3550308;
  e.xMun = QStringLiteral("São Paulo");
  e.UF = QStringLiteral("SP");
  e.CEP = 1310100;
  struct Caso {
    TCSTIBSCBS cst;
    const char* classe;
  } casos[] = {{cst000, "000001"}, {cst200, "200003"}, {cst510, "510001"}, {cst620, "620001"}};
  double vBC = 0, vIBSUF = 0, vCBS = 0, vDif = 0;
  for (const Caso& c : casos) {
    TDetCollectionItem& it = Item(n, QStringLiteral("R%1").arg(n.Det.Count() + 1), QStringLiteral("Produto da reforma"),
                                  QStringLiteral("SEM GTIN"), 1, 100);
    it.Imposto.ICMS.CST = cst41;
    it.Imposto.PIS.CST = pis07;
    it.Imposto.COFINS.CST = cof07;
    TIBSCBS& g = it.Imposto.IBSCBS;
    g.CST = c.cst;
    g.cClassTrib = QLatin1String(c.classe);
    if (c.cst == cst620) {
      it.Prod.NCM = QStringLiteral("27101259");
      it.Prod.uTrib = QStringLiteral("L");
      TgIBSCBSMono& m = g.gIBSCBSMono;
      m.gIBSMonoAdRem.gMonoPadrao.qBCMono = 50;
      m.gIBSMonoAdRem.gMonoPadrao.adRemIBS = 0.2;
      m.gIBSMonoAdRem.gMonoPadrao.vIBSMono = 10;
      m.gCBSMonoAdRem.gMonoPadrao.qBCMono = 50;
      m.gCBSMonoAdRem.gMonoPadrao.adRemCBS = 0.9;
      m.gCBSMonoAdRem.gMonoPadrao.vCBSMono = 45;
      m.vTotIBSMonoItem = 10;
      m.vTotCBSMonoItem = 45;
      continue;
    }
    TgIBSCBS& b = g.gIBSCBS;
    b.vBC = 100;
    b.gIBSUF.pIBSUF = 0.1;
    b.gIBSMun.pIBSMun = 0;
    b.gCBS.pCBS = 0.9;
    b.gIBSUF.vIBSUF = 0.1;
    b.gCBS.vCBS = 0.9;
    if (c.cst == cst200) {
      b.gIBSUF.gRed.pRedAliq = 60;
      b.gIBSUF.gRed.pAliqEfet = 0.04;
      b.gCBS.gRed.pRedAliq = 60;
      b.gCBS.gRed.pAliqEfet = 0.36;
      b.gIBSUF.vIBSUF = 0.04;
      b.gCBS.vCBS = 0.36;
    }
    if (c.cst == cst510) {
      b.gIBSUF.gDif.pDif = 100;
      b.gIBSUF.gDif.vDif = 0.1;
      b.gCBS.gDif.pDif = 100;
      b.gCBS.gDif.vDif = 0.9;
      b.gIBSUF.vIBSUF = 0;
      b.gCBS.vCBS = 0;
      vDif += 0.1;
    }
    b.vIBS = b.gIBSUF.vIBSUF;
    vBC += b.vBC;
    vIBSUF += b.gIBSUF.vIBSUF;
    vCBS += b.gCBS.vCBS;
  }
  TICMSTot& t = n.Total.ICMSTot;
  t.vProd = Currency(400);
  t.vNF = Currency(400);
  TIBSCBSTot& r = n.Total.IBSCBSTot;
  r.vBCIBSCBS = vBC;
  r.gIBS.gIBSUFTot.vDif = vDif;
  r.gIBS.gIBSUFTot.vIBSUF = vIBSUF;
  r.gIBS.vIBS = vIBSUF;
  r.gCBS.vDif = 0.9;
  r.gCBS.vCBS = vCBS;
  r.gMono.vIBSMono = 10;
  r.gMono.vCBSMono = 45;
  n.Total.vNFTot = 455;
  n.Transp.modFrete = mfSemFrete;
  TpagCollectionItem* p = n.pag.New();
  p->tPag = fpDinheiro;
  p->vPag = Currency(455);
  RespTec(n, w);
  Assinatura(n);
}

QByteArray LerArquivo(const QString& caminho)
{
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(WriterGolden, DocumentsAreWrittenByteForByteAndPassTheSchemaPackage)
{
  struct Caso {
    const char* arquivo;
    void (*preencher)(TNFe&, TNFeXmlWriter&);
    int modelo;
  } casos[] = {{"nfce-simples-nacional.xml", NFCeSimples, 65},
               {"nfce-regime-normal.xml", NFCeNormal, 65},
               {"nfe-ipi-transporte-duplicatas.xml", NFeIPI, 55},
               {"nfe-reforma-tributaria.xml", NFeReforma, 55}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    TNFe nfe;
    TNFeXmlWriter w(nfe);
    w.ModeloDF = c.modelo == 65 ? moNFCe : moNFe;
    w.TimeZoneConf.ModoDeteccao = tzPCN;
    c.preencher(nfe, w);
    ASSERT_TRUE(w.GerarXml());
    const QByteArray xml = w.Document().XmlBytes();
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << qPrintable(w.ListaDeAlertas.join('\n'));
    const QStringList erros = bvtest::ValidarContraPacoteNFe(xml);
    EXPECT_TRUE(erros.isEmpty()) << qPrintable(erros.join('\n'));
    const QByteArray esperado = LerArquivo(QDir(QStringLiteral(BV_GOLDEN_DIR)).filePath(QLatin1String(c.arquivo)));
    if (esperado.isEmpty()) {
      ADD_FAILURE() << "missing golden file; the document written:\n" << xml.constData();
      continue;
    }
    EXPECT_EQ(xml, esperado.trimmed()) << xml.constData();
  }
}

// An invoice known by its values alone, the invoice fields required: the package takes the document, which
// has no empty nFat.
TEST(WriterGolden, AnInvoiceWithoutItsNumberPassesThePackage)
{
  TNFe n;
  TNFeXmlWriter w(n);
  w.ModeloDF = moNFe;
  w.TimeZoneConf.ModoDeteccao = tzPCN;
  NFeIPI(n, w);
  n.Cobr.Fat.nFat.clear();
  ASSERT_TRUE(w.Opcoes().CamposFatObrigatorios);
  ASSERT_TRUE(w.GerarXml());
  const QByteArray xml = w.Document().XmlBytes();
  EXPECT_FALSE(xml.contains("<nFat")) << xml.constData();
  EXPECT_TRUE(xml.contains("<fat><vOrig>3292.50</vOrig>")) << xml.constData();
  const QStringList erros = bvtest::ValidarContraPacoteNFe(xml);
  EXPECT_TRUE(erros.isEmpty()) << qPrintable(erros.join('\n'));
}

// Every field filled to the longest value the schema package takes gives no size alert and a valid document.
TEST(WriterGolden, TheLongestValuesThePackageTakesGiveNoAlert)
{
  TNFe n;
  TNFeXmlWriter w(n);
  w.ModeloDF = moNFe;
  NFeIPI(n, w);
  const QString t60 = QString(60, QLatin1Char('X'));
  n.Ide.natOp = t60;
  n.Ide.nNF = 999999999;
  n.Ide.serie = 999;
  n.Ide.verProc = QString(20, QLatin1Char('V'));
  n.Ide.dhCont = n.Ide.dEmi;
  n.Ide.xJust = QString(256, QLatin1Char('J'));
  n.Ide.tpEmis = teSVCAN;
  n.Emit.xNome = n.Emit.xFant = t60;
  n.Emit.IE = QString(14, QLatin1Char('1'));
  n.Emit.IM = QString(15, QLatin1Char('2'));
  n.Emit.CNAE = QStringLiteral("4711302");
  TenderEmit& e = n.Emit.EnderEmit;
  e.xLgr = e.nro = e.xCpl = e.xBairro = e.xMun = t60;
  e.fone = QString(14, QLatin1Char('9'));
  n.Dest.xNome = n.Dest.EnderDest.xLgr = n.Dest.EnderDest.nro = n.Dest.EnderDest.xCpl = t60;
  n.Dest.EnderDest.xBairro = n.Dest.EnderDest.xMun = n.Dest.EnderDest.xPais = t60;
  n.Dest.Email = t60;
  n.Dest.IM = QString(15, QLatin1Char('3'));
  TProd& p = n.Det[0]->Prod;
  p.cProd = t60;
  p.cBarra = p.cBarraTrib = QString(30, QLatin1Char('B'));
  p.xProd = QString(120, QLatin1Char('P'));
  p.uCom = p.uTrib = QStringLiteral("CAIXAS");
  p.EXTIPI = QStringLiteral("123");
  p.cBenef = QStringLiteral("SP12345678");
  p.xPed = QString(15, QLatin1Char('D'));
  p.nItemPed = QStringLiteral("999999");
  p.nFCI = QStringLiteral("12345678-ABCD-EF01-2345-6789ABCDEF01");
  p.qCom = p.qTrib = Currency(12345678901.1234);
  p.vUnCom = p.vUnTrib = 12345678901.5;
  p.vProd = Currency(1234567890123.45);
  n.Det[0]->infAdProd = QString(500, QLatin1Char('I'));
  n.Det[0]->vItem = Currency(1234567890123.45);
  TICMS& i = n.Det[0]->Imposto.ICMS;
  i.vBC = Currency(1234567890123.45);
  i.pICMS = Currency(999.9999);
  i.vICMS = Currency(1234567890123.45);
  n.Det[0]->Imposto.PIS.vBC = Currency(1234567890123.45);
  n.Det[0]->Imposto.PIS.pPIS = Currency(999.9999);
  TIBSCBS& g = n.Det[0]->Imposto.IBSCBS;
  g.CST = cst000;
  g.cClassTrib = QStringLiteral("000001");
  g.gIBSCBS.vBC = 1234567890123.45;
  g.gIBSCBS.gIBSUF.pIBSUF = 999.9999;
  g.gIBSCBS.gCBS.pCBS = 999.9999;
  g.gEstornoCred.vIBSEstCred = 1234567890123.45;
  w.GerarXml();
  EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << qPrintable(w.ListaDeAlertas.join('\n'));
  const QStringList erros = bvtest::ValidarContraPacoteNFe(w.Document().XmlBytes());
  EXPECT_TRUE(erros.isEmpty()) << qPrintable(erros.join('\n'));
}

namespace {

// Every value of an ICMS group set, so that each group writes all the fields it has.
void ICMSCompleto(TICMS& i)
{
  int k = 1;
  for (Currency* v : {&i.pRedBC, &i.vBC, &i.pICMS, &i.vICMS, &i.pMVAST, &i.pRedBCST, &i.vBCST, &i.pICMSST, &i.vICMSST,
                      &i.pBCOp, &i.vBCSTRet, &i.vICMSSTRet, &i.pCredSN, &i.vCredICMSSN, &i.vBCSTDest, &i.vICMSSTDest,
                      &i.vICMSDeson, &i.vICMSOp, &i.pDif, &i.vICMSDif, &i.vBCFCP, &i.pFCP, &i.vFCP, &i.vBCFCPST,
                      &i.pFCPST, &i.vFCPST, &i.vBCFCPSTRet, &i.pFCPSTRet, &i.vFCPSTRet, &i.pST, &i.pRedBCEfet,
                      &i.vBCEfet, &i.pICMSEfet, &i.vICMSEfet, &i.vICMSSubstituto, &i.vICMSSTDeson, &i.pFCPDif,
                      &i.vFCPDif, &i.vFCPEfet, &i.adRemICMS, &i.vICMSMono, &i.qBCMono, &i.adRemICMSReten,
                      &i.vICMSMonoReten, &i.qBCMonoReten, &i.pRedAdRem, &i.vICMSMonoOp, &i.qBCMonoDif,
                      &i.adRemICMSDif, &i.vICMSMonoDif, &i.adRemICMSRet, &i.vICMSMonoRet, &i.qBCMonoRet})
    *v = Currency(k++ % 9 + 1);
  i.UFST = QStringLiteral("RJ");
  i.motDesICMS = mdiOutros;
  i.motDesICMSST = mdiOutros;
  i.indDeduzDeson = tieSim;
  i.cBenefRBC = QStringLiteral("SP123456");
}

} // namespace

// Each ICMS group with every value set is a document the package takes, alerts aside.
TEST(WriterGolden, EveryICMSGroupWithAllItsValuesPassesThePackage)
{
  for (TpcnCRT crt : {crtRegimeNormal, crtSimplesNacional}) {
    TNFe n;
    TNFeXmlWriter w(n);
    w.ModeloDF = moNFe;
    NFeIPI(n, w);
    n.Emit.CRT = crt;
    n.Det.Clear();
    const TCSTIcms csts[] = {cst00, cst10, cst20, cst30, cst40, cst41, cst50, cst51, cst60, cst70, cst90,
                             cstPart10, cstPart90, cstRep41, cstRep60, cst02, cst15, cst53, cst61};
    const TCSOSNIcms csosns[] = {csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400,
                                 csosn500, csosn900};
    const int quantos = crt == crtRegimeNormal ? int(std::size(csts)) : int(std::size(csosns));
    for (int k = 0; k < quantos; ++k) {
      TDetCollectionItem& it = Item(n, QStringLiteral("C%1").arg(k), QStringLiteral("Item"), QStringLiteral("SEM GTIN"), 1, 10);
      ICMSCompleto(it.Imposto.ICMS);
      it.Imposto.ICMS.CST = crt == crtRegimeNormal ? csts[k] : cst00;
      it.Imposto.ICMS.CSOSN = crt == crtRegimeNormal ? csosnVazio : csosns[k];
      it.Imposto.PIS.CST = pis07;
      it.Imposto.COFINS.CST = cof07;
    }
    w.Opcoes().ForcarGerarTagRejeicao938 = fgtSempre;
    w.GerarXml();
    const QStringList erros = bvtest::ValidarContraPacoteNFe(w.Document().XmlBytes());
    EXPECT_TRUE(erros.isEmpty()) << int(crt) << '\n' << qPrintable(erros.join('\n'));
  }
}

// The optional groups of the header, the parties and the places, and the optional tax-reform groups of an
// item, all filled: a document the package takes, with no alert.
TEST(WriterGolden, OptionalHeaderPartyAndTaxReformGroupsPassThePackage)
{
  TNFe n;
  TNFeXmlWriter w(n);
  w.ModeloDF = moNFe;
  w.TimeZoneConf.ModoDeteccao = tzPCN;
  NFeIPI(n, w);
  n.Ide.dPrevEntrega = TDateTime(double(bv::EncodeDate(2025, 3, 20)));
  n.Ide.cMunFGIBS = 3550308;
  TNFrefCollectionItem* r = n.Ide.NFref.New();
  r->refNFe = QStringLiteral("35250311222333000181550010000050011202553117");
  TNFrefCollectionItem* nf = n.Ide.NFref.New();
  nf->RefNF.cUF = 35;
  nf->RefNF.AAMM = QStringLiteral("2502");
  nf->RefNF.CNPJ = QStringLiteral("11222333000181");
  nf->RefNF.modelo = 1;
  nf->RefNF.serie = 1;
  nf->RefNF.nNF = 77;
  TNFrefCollectionItem* nfp = n.Ide.NFref.New();
  nfp->RefNFP.cUF = 35;
  nfp->RefNFP.AAMM = QStringLiteral("2502");
  nfp->RefNFP.CNPJCPF = QStringLiteral("12345678909");
  nfp->RefNFP.IE = QStringLiteral("ISENTO");
  nfp->RefNFP.modelo = QStringLiteral("04");
  nfp->RefNFP.serie = 0;
  nfp->RefNFP.nNF = 12;
  TNFrefCollectionItem* ecf = n.Ide.NFref.New();
  ecf->RefECF.modelo = ECFModRef2D;
  ecf->RefECF.nECF = QStringLiteral("1");
  ecf->RefECF.nCOO = QStringLiteral("123");
  auto local = [](auto& p) {
    p.CNPJCPF = QStringLiteral("11222333000181");
    p.xNome = QStringLiteral("Deposito Central");
    p.xLgr = QStringLiteral("Rua do Armazem");
    p.nro = QStringLiteral("5");
    p.xBairro = QStringLiteral("Industrial");
    p.cMun = 3550308;
    p.xMun = QStringLiteral("Sao Paulo");
    p.UF = QStringLiteral("SP");
    p.CEP = 4000000;
    p.cPais = 1058;
    p.xPais = QStringLiteral("Brasil");
    p.fone = QStringLiteral("1130000000");
    p.Email = QStringLiteral("deposito@exemplo.com.br");
    p.IE = QStringLiteral("111222333444");
  };
  local(n.Retirada);
  local(n.Entrega);
  n.autXML.New()->CNPJCPF = QStringLiteral("12345678909");
  n.autXML.New()->CNPJCPF = QStringLiteral("11222333000181");
  TDetCollectionItem& it = *n.Det[0];
  it.obsCont.xCampo = QStringLiteral("Garantia");
  it.obsCont.xTexto = QStringLiteral("12 meses");
  it.obsFisco.xCampo = QStringLiteral("Lei");
  it.obsFisco.xTexto = QStringLiteral("Art. 1");
  it.pDevol = Currency(10);
  it.vIPIDevol = Currency(1);
  it.vItem = Currency(3292.5);
  TIBSCBS& g = it.Imposto.IBSCBS;
  g.CST = cst000;
  g.cClassTrib = QStringLiteral("000001");
  g.indDoacao = tieSim;
  TgIBSCBS& b = g.gIBSCBS;
  b.vBC = 3000;
  b.gIBSUF.pIBSUF = 0.1;
  b.gIBSUF.vIBSUF = 3;
  b.gIBSUF.gDif.pDif = 10;
  b.gIBSUF.gDif.vDif = 0.3;
  b.gIBSUF.gDevTrib.vDevTrib = 1;
  b.gIBSUF.gRed.pRedAliq = 10;
  b.gIBSUF.gRed.pAliqEfet = 0.09;
  b.gCBS.pCBS = 0.9;
  b.gCBS.vCBS = 27;
  b.vIBS = 3;
  b.gTribRegular.CSTReg = cst000;
  b.gTribRegular.cClassTribReg = QStringLiteral("000001");
  b.gTribCompraGov.pAliqIBSUF = 0.1;
  g.gEstornoCred.vIBSEstCred = 1;
  g.gCredPresOper.vBCCredPres = 3000;
  g.gCredPresOper.cCredPres = TcCredPres(1);
  g.gCredPresOper.gIBSCredPres.pCredPres = 1;
  g.gCredPresOper.gIBSCredPres.vCredPres = 30;
  g.gCredPresOper.gCBSCredPres.pCredPres = 1;
  g.gCredPresOper.gCBSCredPres.vCredPresCondSus = 30;
  n.Ide.gCompraGov.tpEnteGov = tcgMunicipios;
  n.Ide.gCompraGov.pRedutor = 10;
  n.Ide.gCompraGov.tpOperGov = togFornecimento;
  n.Total.IBSCBSTot.vBCIBSCBS = 3000;
  n.Total.vNFTot = 3322.5;
  w.GerarXml();
  const QStringList erros = bvtest::ValidarContraPacoteNFe(w.Document().XmlBytes());
  EXPECT_TRUE(erros.isEmpty()) << qPrintable(erros.join('\n'));
  EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << qPrintable(w.ListaDeAlertas.join('\n'));
  TKitXmlNode* inf = w.Document().Root()->Find(QStringLiteral("infNFe"));
  EXPECT_EQ(inf->FindAll(QStringLiteral("autXML")).Count(), 2);
  EXPECT_EQ(inf->Find(QStringLiteral("ide"))->FindAll(QStringLiteral("NFref")).Count(), 4);
}

} // namespace test_writer_golden
