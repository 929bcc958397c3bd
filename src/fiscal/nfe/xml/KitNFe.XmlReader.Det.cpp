#include "fiscal/nfe/xml/KitNFe.XmlReader.h"

#include "platform/xml/KitXmlDocument.h"

namespace kit::nfe {

void TNFeXmlReader::Ler_Det(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TDetCollectionItem& item = *FNFe->Det.New();
  item.Prod.nItem = FNFe->Det.Count();
  item.infAdProd = Texto(ANode, QStringLiteral("infAdProd"));
  Ler_Det_Prod(item, Filho(ANode, QStringLiteral("prod")));
  Ler_Det_Imposto(item, Filho(ANode, QStringLiteral("imposto")));
  if (const TKitXmlNode* devol = Filho(ANode, QStringLiteral("impostoDevol"))) {
    item.pDevol = Valor(devol, QStringLiteral("pDevol"));
    if (const TKitXmlNode* ipi = Filho(devol, QStringLiteral("IPI")))
      item.vIPIDevol = Valor(ipi, QStringLiteral("vIPIDevol"));
  }
  Ler_Det_obsItem(item, Filho(ANode, QStringLiteral("obsItem")));
  item.vItem = Valor(ANode, QStringLiteral("vItem"));
  Ler_DFeReferenciado(Filho(ANode, QStringLiteral("DFeReferenciado")), item.DFeReferenciado);
}

void TNFeXmlReader::Ler_Det_Prod(TDetCollectionItem& Item, const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TProd& p = Item.Prod;
  p.cProd = Texto(ANode, QStringLiteral("cProd"));
  p.cEAN = Texto(ANode, QStringLiteral("cEAN"));
  p.cBarra = Texto(ANode, QStringLiteral("cBarra"));
  p.xProd = Texto(ANode, QStringLiteral("xProd"));
  p.NCM = Texto(ANode, QStringLiteral("NCM"));
  p.CEST = Texto(ANode, QStringLiteral("CEST"));
  if (Desde(4.0)) {
    p.indEscala = Tolerante(StrToIndEscala, ANode, QStringLiteral("indEscala"));
    p.CNPJFab = Texto(ANode, QStringLiteral("CNPJFab"));
    p.cBenef = Texto(ANode, QStringLiteral("cBenef"));
    for (const TKitXmlNode* g : Filhos(ANode, QStringLiteral("gCred"))) {
      TCredPresumidoCollectionItem& c = *p.CredPresumido.New();
      c.cCredPresumido = Texto(g, QStringLiteral("cCredPresumido"));
      c.pCredPresumido = Decimal(g, QStringLiteral("pCredPresumido"), tcDe4);
      c.vCredPresumido = Decimal(g, QStringLiteral("vCredPresumido"));
    }
  }
  p.tpCredPresIBSZFM = Estrito(StrToTpCredPresIBSZFM, ANode, QStringLiteral("tpCredPresIBSZFM"));
  p.EXTIPI = Texto(ANode, QStringLiteral("EXTIPI"));
  p.CFOP = Texto(ANode, QStringLiteral("CFOP"));
  p.uCom = Texto(ANode, QStringLiteral("uCom"));
  p.qCom = Valor(ANode, QStringLiteral("qCom"), tcDe4);
  p.vUnCom = Decimal(ANode, QStringLiteral("vUnCom"), tcDe10);
  p.vProd = Valor(ANode, QStringLiteral("vProd"));
  p.cEANTrib = Texto(ANode, QStringLiteral("cEANTrib"));
  p.cBarraTrib = Texto(ANode, QStringLiteral("cBarraTrib"));
  p.uTrib = Texto(ANode, QStringLiteral("uTrib"));
  p.qTrib = Valor(ANode, QStringLiteral("qTrib"), tcDe4);
  p.vUnTrib = Decimal(ANode, QStringLiteral("vUnTrib"), tcDe10);
  p.vFrete = Valor(ANode, QStringLiteral("vFrete"));
  p.vSeg = Valor(ANode, QStringLiteral("vSeg"));
  p.vDesc = Valor(ANode, QStringLiteral("vDesc"));
  p.vOutro = Valor(ANode, QStringLiteral("vOutro"));
  p.IndTot = Tolerante(StrToIndicadorTotal, ANode, QStringLiteral("indTot"));
  p.xPed = Texto(ANode, QStringLiteral("xPed"));
  p.nItemPed = Texto(ANode, QStringLiteral("nItemPed"));
  p.nRECOPI = Texto(ANode, QStringLiteral("nRECOPI"));
  p.nFCI = Texto(ANode, QStringLiteral("nFCI"));
  p.indBemMovelUsado = Estrito(StrToIndicadorEx, ANode, QStringLiteral("indBemMovelUsado"));
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("NVE")))
    p.NVE.New()->NVE = ObterConteudo(n, tcStr).ToString();

  p.DI.Clear();
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("DI")))
    Ler_Det_Prod_DI(Item, n);
  p.detExport.Clear();
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("detExport")))
    Ler_Det_Prod_detExport(Item, n);
  p.rastro.Clear();
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("rastro")))
    Ler_Det_Prod_rastro(Item, n);
  Ler_Det_Prod_veicProd(Item, Filho(ANode, QStringLiteral("veicProd")));
  p.med.Clear();
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("med")))
    Ler_Det_Prod_med(Item, n);
  p.arma.Clear();
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("arma")))
    Ler_Det_Prod_arma(Item, n);
  Ler_Det_Prod_comb(Item, Filho(ANode, QStringLiteral("comb")));
}

void TNFeXmlReader::Ler_Det_Prod_DI(TDetCollectionItem& Item, const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TDICollectionItem& d = *Item.Prod.DI.New();
  bool ok = true;
  d.nDi = Texto(ANode, QStringLiteral("nDI"));
  d.dDi = Data(ANode, QStringLiteral("dDI"));
  d.xLocDesemb = Texto(ANode, QStringLiteral("xLocDesemb"));
  d.UFDesemb = Texto(ANode, QStringLiteral("UFDesemb"));
  d.dDesemb = Data(ANode, QStringLiteral("dDesemb"));
  d.tpViaTransp = StrToTipoViaTransp(ok, QString::number(Inteiro(ANode, QStringLiteral("tpViaTransp"))));
  d.vAFRMM = Valor(ANode, QStringLiteral("vAFRMM"));
  d.tpIntermedio = StrToTipoIntermedio(ok, QString::number(Inteiro(ANode, QStringLiteral("tpIntermedio"))));
  d.CNPJ = ObterCNPJCPF(ANode);
  d.UFTerceiro = Texto(ANode, QStringLiteral("UFTerceiro"));
  d.cExportador = Texto(ANode, QStringLiteral("cExportador"));
  d.adi.Clear();
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("adi"))) {
    TAdiCollectionItem& a = *d.adi.New();
    a.nAdicao = Inteiro(n, QStringLiteral("nAdicao"));
    a.nSeqAdi = Inteiro(n, QStringLiteral("nSeqAdic"));
    a.cFabricante = Texto(n, QStringLiteral("cFabricante"));
    a.vDescDI = Valor(n, QStringLiteral("vDescDI"));
    a.nDraw = Texto(n, QStringLiteral("nDraw"));
  }
}

void TNFeXmlReader::Ler_Det_Prod_detExport(TDetCollectionItem& Item, const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TdetExportCollectionItem& e = *Item.Prod.detExport.New();
  e.nDraw = Texto(ANode, QStringLiteral("nDraw"));
  if (const TKitXmlNode* ind = Filho(ANode, QStringLiteral("exportInd"))) {
    e.nRE = Texto(ind, QStringLiteral("nRE"));
    e.chNFe = Texto(ind, QStringLiteral("chNFe"));
    e.qExport = Valor(ind, QStringLiteral("qExport"), tcDe4);
  }
}

void TNFeXmlReader::Ler_Det_Prod_rastro(TDetCollectionItem& Item, const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TRastroCollectionItem& r = *Item.Prod.rastro.New();
  r.nLote = Texto(ANode, QStringLiteral("nLote"));
  r.qLote = Valor(ANode, QStringLiteral("qLote"), tcDe3);
  r.dFab = Data(ANode, QStringLiteral("dFab"));
  r.dVal = Data(ANode, QStringLiteral("dVal"));
  r.cAgreg = Texto(ANode, QStringLiteral("cAgreg"));
}

void TNFeXmlReader::Ler_Det_Prod_veicProd(TDetCollectionItem& Item, const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TveicProd& v = Item.Prod.veicProd;
  v.tpOP = Tolerante(StrToTipoOperacao, ANode, QStringLiteral("tpOp"));
  v.chassi = Texto(ANode, QStringLiteral("chassi"));
  v.cCor = Texto(ANode, QStringLiteral("cCor"));
  v.xCor = Texto(ANode, QStringLiteral("xCor"));
  v.pot = Texto(ANode, QStringLiteral("pot"));
  v.Cilin = Texto(ANode, QStringLiteral("cilin"));
  v.pesoL = Texto(ANode, QStringLiteral("pesoL"));
  v.pesoB = Texto(ANode, QStringLiteral("pesoB"));
  v.nSerie = Texto(ANode, QStringLiteral("nSerie"));
  v.tpComb = Texto(ANode, QStringLiteral("tpComb"));
  v.nMotor = Texto(ANode, QStringLiteral("nMotor"));
  v.CMT = Texto(ANode, QStringLiteral("CMT"));
  v.dist = Texto(ANode, QStringLiteral("dist"));
  v.anoMod = Inteiro(ANode, QStringLiteral("anoMod"));
  v.anoFab = Inteiro(ANode, QStringLiteral("anoFab"));
  v.tpPint = Texto(ANode, QStringLiteral("tpPint"));
  v.tpVeic = Inteiro(ANode, QStringLiteral("tpVeic"));
  v.espVeic = Inteiro(ANode, QStringLiteral("espVeic"));
  v.VIN = Texto(ANode, QStringLiteral("VIN"));
  v.condVeic = Tolerante(StrToCondicaoVeiculo, ANode, QStringLiteral("condVeic"));
  v.cMod = Texto(ANode, QStringLiteral("cMod"));
  v.cCorDENATRAN = Texto(ANode, QStringLiteral("cCorDENATRAN"));
  v.lota = Inteiro(ANode, QStringLiteral("lota"));
  v.tpRest = Inteiro(ANode, QStringLiteral("tpRest"));
}

void TNFeXmlReader::Ler_Det_Prod_med(TDetCollectionItem& Item, const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TMedCollectionItem& m = *Item.Prod.med.New();
  m.cProdANVISA = Texto(ANode, QStringLiteral("cProdANVISA"));
  m.xMotivoIsencao = Texto(ANode, QStringLiteral("xMotivoIsencao"));
  m.nLote = Texto(ANode, QStringLiteral("nLote"));
  m.qLote = Valor(ANode, QStringLiteral("qLote"), tcDe3);
  m.dFab = Data(ANode, QStringLiteral("dFab"));
  m.dVal = Data(ANode, QStringLiteral("dVal"));
  m.vPMC = Valor(ANode, QStringLiteral("vPMC"));
}

void TNFeXmlReader::Ler_Det_Prod_arma(TDetCollectionItem& Item, const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TArmaCollectionItem& a = *Item.Prod.arma.New();
  a.tpArma = Tolerante(StrToTipoArma, ANode, QStringLiteral("tpArma"));
  a.nSerie = Texto(ANode, QStringLiteral("nSerie"));
  a.nCano = Texto(ANode, QStringLiteral("nCano"));
  a.descr = Texto(ANode, QStringLiteral("descr"));
}

void TNFeXmlReader::Ler_Det_Prod_comb(TDetCollectionItem& Item, const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TComb& c = Item.Prod.comb;
  c.cProdANP = Inteiro(ANode, QStringLiteral("cProdANP"));
  c.pMixGN = Valor(ANode, QStringLiteral("pMixGN"), tcDe4);
  c.descANP = Texto(ANode, QStringLiteral("descANP"));
  c.pGLP = Valor(ANode, QStringLiteral("pGLP"), tcDe4);
  c.pGNn = Valor(ANode, QStringLiteral("pGNn"), tcDe4);
  c.pGNi = Valor(ANode, QStringLiteral("pGNi"), tcDe4);
  c.vPart = Valor(ANode, QStringLiteral("vPart"));
  c.CODIF = Texto(ANode, QStringLiteral("CODIF"));
  c.qTemp = Valor(ANode, QStringLiteral("qTemp"), tcDe4);
  c.UFcons = Texto(ANode, QStringLiteral("UFCons"));
  c.ICMSCons.UFcons = Texto(ANode, QStringLiteral("UFcons"));
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("CIDE"))) {
    c.CIDE.qBCProd = Valor(g, QStringLiteral("qBCProd"), tcDe4);
    c.CIDE.vAliqProd = Valor(g, QStringLiteral("vAliqProd"), tcDe4);
    c.CIDE.vCIDE = Valor(g, QStringLiteral("vCIDE"));
  }
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("encerrante"))) {
    c.encerrante.nBico = Inteiro(g, QStringLiteral("nBico"));
    c.encerrante.nBomba = Inteiro(g, QStringLiteral("nBomba"));
    c.encerrante.nTanque = Inteiro(g, QStringLiteral("nTanque"));
    c.encerrante.vEncIni = Valor(g, QStringLiteral("vEncIni"), tcDe3);
    c.encerrante.vEncFin = Valor(g, QStringLiteral("vEncFin"), tcDe3);
  }
  c.pBio = Valor(ANode, QStringLiteral("pBio"), tcDe4);
  for (const TKitXmlNode* g : Filhos(ANode, QStringLiteral("origComb"))) {
    TorigCombCollectionItem& o = *c.origComb.New();
    o.indImport = Tolerante(StrToIndImport, g, QStringLiteral("indImport"));
    o.cUFOrig = Inteiro(g, QStringLiteral("cUFOrig"));
    o.pOrig = Valor(g, QStringLiteral("pOrig"), tcDe4);
  }
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("ICMSComb"))) {
    c.ICMS.vBCICMS = Valor(g, QStringLiteral("vBCICMS"));
    c.ICMS.vICMS = Valor(g, QStringLiteral("vICMS"));
    c.ICMS.vBCICMSST = Valor(g, QStringLiteral("vBCICMSST"));
    c.ICMS.vICMSST = Valor(g, QStringLiteral("vICMSST"));
  }
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("ICMSInter"))) {
    c.ICMSInter.vBCICMSSTDest = Valor(g, QStringLiteral("vBCICMSSTDest"));
    c.ICMSInter.vICMSSTDest = Valor(g, QStringLiteral("vICMSSTDest"));
  }
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("ICMSCons"))) {
    c.ICMSCons.vBCICMSSTCons = Valor(g, QStringLiteral("vBCICMSSTCons"));
    c.ICMSCons.vICMSSTCons = Valor(g, QStringLiteral("vICMSSTCons"));
    c.ICMSCons.UFcons = Texto(g, QStringLiteral("UFCons"));
  }
}

// ---- taxes ----------------------------------------------------------------------------------------------

template <class T, class C>
void TNFeXmlReader::Ler_Contribuicao(const TKitXmlNode* ANode, const QString& nome, T& p,
                                     C (*cst)(const QString&), Currency T::*aliquota,
                                     Currency T::*valor) const
{
  const TKitXmlNode* g = Filho(ANode, nome);
  if (!g) return;
  const QString pAliq = QLatin1Char('p') + nome, vValor = QLatin1Char('v') + nome;
  if (const TKitXmlNode* s = Filho(g, nome + QStringLiteral("Aliq"))) {
    p.CST = Estrito(cst, s, QStringLiteral("CST"));
    p.vBC = Valor(s, QStringLiteral("vBC"));
    p.*aliquota = Valor(s, pAliq, tcDe4);
    p.*valor = Valor(s, vValor);
  }
  if (const TKitXmlNode* s = Filho(g, nome + QStringLiteral("Qtde"))) {
    p.CST = Estrito(cst, s, QStringLiteral("CST"));
    p.qBCProd = Valor(s, QStringLiteral("qBCProd"), tcDe4);
    p.vAliqProd = Valor(s, QStringLiteral("vAliqProd"), tcDe4);
    p.*valor = Valor(s, vValor);
  }
  if (const TKitXmlNode* s = Filho(g, nome + QStringLiteral("NT")))
    p.CST = Estrito(cst, s, QStringLiteral("CST"));
  if (const TKitXmlNode* s = Filho(g, nome + QStringLiteral("Outr"))) {
    p.CST = Estrito(cst, s, QStringLiteral("CST"));
    p.vBC = Valor(s, QStringLiteral("vBC"));
    p.*aliquota = Valor(s, pAliq, tcDe4);
    p.qBCProd = Valor(s, QStringLiteral("qBCProd"), tcDe4);
    p.vAliqProd = Valor(s, QStringLiteral("vAliqProd"), tcDe4);
    p.*valor = Valor(s, vValor);
  }
}

template <class T, class I>
void TNFeXmlReader::Ler_ContribuicaoST(const TKitXmlNode* ANode, const QString& nome, T& p, Currency T::*base,
                                       Currency T::*aliquota, Currency T::*valor, I T::*indSoma,
                                       I (*conv)(bool&, const QString&)) const
{
  const TKitXmlNode* g = Filho(ANode, nome + QStringLiteral("ST"));
  if (!g) return;
  p.*base = Valor(g, QStringLiteral("vBC"));
  p.*aliquota = Valor(g, QLatin1Char('p') + nome, tcDe4);
  p.qBCProd = Valor(g, QStringLiteral("qBCProd"), tcDe4);
  p.vAliqProd = Valor(g, QStringLiteral("vAliqProd"), tcDe4);
  p.*valor = Valor(g, QLatin1Char('v') + nome);
  p.*indSoma = Tolerante(conv, g, QStringLiteral("indSoma") + nome + QStringLiteral("ST"));
}

void TNFeXmlReader::Ler_Det_Imposto(TDetCollectionItem& Item, const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TImposto& t = Item.Imposto;
  t.vTotTrib = Valor(ANode, QStringLiteral("vTotTrib"));

  if (const TKitXmlNode* icms = Filho(ANode, QStringLiteral("ICMS"))) {
    static const char* const variantes[] = {
        "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",   "ICMS40",
        "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",   "ICMSSN101",
        "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart", "ICMSST"};
    for (const char* v : variantes)
      Ler_Det_Imposto_ICMS(Item, Filho(icms, QLatin1String(v)));
    if (Filho(icms, QStringLiteral("ICMSPart"))) {
      if (t.ICMS.CST == cst10)
        t.ICMS.CST = cstPart10;
      else if (t.ICMS.CST == cst90)
        t.ICMS.CST = cstPart90;
    } else if (Filho(icms, QStringLiteral("ICMSST"))) {
      if (t.ICMS.CST == cst41)
        t.ICMS.CST = cstRep41;
      else if (t.ICMS.CST == cst60)
        t.ICMS.CST = cstRep60;
    }
  }

  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("ICMSUFDest"))) {
    TICMSUFDest& u = t.ICMSUFDest;
    u.vBCUFDest = Valor(g, QStringLiteral("vBCUFDest"));
    u.vBCFCPUFDest = Valor(g, QStringLiteral("vBCFCPUFDest"));
    u.pFCPUFDest = Valor(g, QStringLiteral("pFCPUFDest"), tcDe4);
    u.pICMSUFDest = Valor(g, QStringLiteral("pICMSUFDest"), tcDe4);
    u.pICMSInter = Valor(g, QStringLiteral("pICMSInter"), tcDe4);
    u.pICMSInterPart = Valor(g, QStringLiteral("pICMSInterPart"), tcDe4);
    u.vFCPUFDest = Valor(g, QStringLiteral("vFCPUFDest"));
    u.vICMSUFDest = Valor(g, QStringLiteral("vICMSUFDest"));
    u.vICMSUFRemet = Valor(g, QStringLiteral("vICMSUFRemet"));
  }

  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("IPI"))) {
    TIPI& i = t.IPI;
    i.clEnq = Texto(g, QStringLiteral("clEnq"));
    i.CNPJProd = Texto(g, QStringLiteral("CNPJProd"));
    i.cSelo = Texto(g, QStringLiteral("cSelo"));
    i.qSelo = Inteiro64(g, QStringLiteral("qSelo"));
    i.cEnq = Texto(g, QStringLiteral("cEnq"));
    i.CST = FNFe->Ide.tpNF == tnEntrada ? ipi53 : ipi03;
    if (const TKitXmlNode* trib = Filho(g, QStringLiteral("IPITrib"))) {
      i.CST = Tolerante(StrToCstIpi, trib, QStringLiteral("CST"));
      i.vBC = Valor(trib, QStringLiteral("vBC"));
      i.qUnid = Valor(trib, QStringLiteral("qUnid"), tcDe4);
      i.vUnid = Valor(trib, QStringLiteral("vUnid"), tcDe4);
      i.pIPI = Valor(trib, QStringLiteral("pIPI"), tcDe4);
      i.vIPI = Valor(trib, QStringLiteral("vIPI"));
    }
    if (const TKitXmlNode* nt = Filho(g, QStringLiteral("IPINT")))
      i.CST = Tolerante(StrToCstIpi, nt, QStringLiteral("CST"));
  }

  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("II"))) {
    t.II.vBc = Valor(g, QStringLiteral("vBC"));
    t.II.vDespAdu = Valor(g, QStringLiteral("vDespAdu"));
    t.II.vII = Valor(g, QStringLiteral("vII"));
    t.II.vIOF = Valor(g, QStringLiteral("vIOF"));
  }

  Ler_Contribuicao(ANode, QStringLiteral("PIS"), t.PIS, StrToCSTPis, &TPIS::pPIS, &TPIS::vPIS);
  Ler_ContribuicaoST(ANode, QStringLiteral("PIS"), t.PISST, &TPISST::vBc, &TPISST::pPis, &TPISST::vPIS,
                     &TPISST::indSomaPISST, StrToIndSomaPISST);
  Ler_Contribuicao(ANode, QStringLiteral("COFINS"), t.COFINS, StrToCSTCofins, &TCOFINS::pCOFINS,
                   &TCOFINS::vCOFINS);
  Ler_ContribuicaoST(ANode, QStringLiteral("COFINS"), t.COFINSST, &TCOFINSST::vBC, &TCOFINSST::pCOFINS,
                     &TCOFINSST::vCOFINS, &TCOFINSST::indSomaCOFINSST, StrToIndSomaCOFINSST);

  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("ISSQN"))) {
    TISSQN& s = t.ISSQN;
    s.vBC = Valor(g, QStringLiteral("vBC"));
    s.vAliq = Valor(g, QStringLiteral("vAliq"), tcDe4);
    s.vISSQN = Valor(g, QStringLiteral("vISSQN"));
    s.cMunFG = Inteiro(g, QStringLiteral("cMunFG"));
    s.cListServ = Texto(g, QStringLiteral("cListServ"));
    s.cSitTrib = Tolerante(StrToISSQNcSitTrib, g, QStringLiteral("cSitTrib"));
    s.vDeducao = Valor(g, QStringLiteral("vDeducao"));
    s.vOutro = Valor(g, QStringLiteral("vOutro"));
    s.vDescIncond = Valor(g, QStringLiteral("vDescIncond"));
    s.vDescCond = Valor(g, QStringLiteral("vDescCond"));
    s.vISSRet = Valor(g, QStringLiteral("vISSRet"));
    s.indISS = Tolerante(StrToIndISS, g, QStringLiteral("indISS"));
    s.cServico = Texto(g, QStringLiteral("cServico"));
    s.cMun = Inteiro(g, QStringLiteral("cMun"));
    s.cPais = Inteiro(g, QStringLiteral("cPais"));
    s.nProcesso = Texto(g, QStringLiteral("nProcesso"));
    s.indIncentivo = Estrito(StrToIndIncentivo, g, QStringLiteral("indIncentivo"));
  }

  Ler_ISel(Filho(ANode, QStringLiteral("IS")), t.ISel);
  Ler_IBSCBS(Filho(ANode, QStringLiteral("IBSCBS")), t.IBSCBS);
}

void TNFeXmlReader::Ler_Det_Imposto_ICMS(TDetCollectionItem& Item, const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TICMS& i = Item.Imposto.ICMS;
  const auto v = [&](const char* nome, TKitTipoCampo tipo = tcDe2) {
    return Valor(ANode, QLatin1String(nome), tipo);
  };
  const auto p = [&](const char* nome) { return Valor(ANode, QLatin1String(nome), tcDe4); };
  i.orig = Estrito(StrToOrigemMercadoria, ANode, QStringLiteral("orig"));
  i.CST = Estrito(StrToCSTIcms, ANode, QStringLiteral("CST"));
  i.CSOSN = Estrito(StrToCSOSNIcms, ANode, QStringLiteral("CSOSN"));
  i.modBC = Tolerante(StrToDeterminacaoBaseIcms, ANode, QStringLiteral("modBC"));
  i.pRedBC = p("pRedBC");
  i.vBC = v("vBC");
  i.pICMS = p("pICMS");
  i.vICMSOp = v("vICMSOp");
  i.pDif = p("pDif");
  i.vICMSDif = v("vICMSDif");
  i.vICMS = v("vICMS");
  i.vBCFCP = v("vBCFCP");
  i.pFCP = p("pFCP");
  i.vFCP = v("vFCP");
  i.modBCST = Tolerante(StrToDeterminacaoBaseIcmsST, ANode, QStringLiteral("modBCST"));
  i.pMVAST = p("pMVAST");
  i.pRedBCST = p("pRedBCST");
  i.vBCST = v("vBCST");
  i.pICMSST = p("pICMSST");
  i.vICMSST = v("vICMSST");
  i.vBCFCPST = v("vBCFCPST");
  i.pFCPST = p("pFCPST");
  i.vFCPST = v("vFCPST");
  i.UFST = Texto(ANode, QStringLiteral("UFST"));
  i.pBCOp = p("pBCOp");
  i.vBCSTRet = v("vBCSTRet");
  i.vICMSSTRet = v("vICMSSTRet");
  i.vICMSDeson = v("vICMSDeson");
  i.vBCFCPSTRet = v("vBCFCPSTRet");
  i.pFCPSTRet = p("pFCPSTRet");
  i.vFCPSTRet = v("vFCPSTRet");
  i.pST = p("pST");
  i.motDesICMS = Tolerante(StrToMotivoDesoneracaoICMS, ANode, QStringLiteral("motDesICMS"));
  i.pCredSN = p("pCredSN");
  i.vCredICMSSN = v("vCredICMSSN");
  i.vBCSTDest = v("vBCSTDest");
  i.vICMSSTDest = v("vICMSSTDest");
  i.pRedBCEfet = p("pRedBCEfet");
  i.vBCEfet = v("vBCEfet");
  i.pICMSEfet = p("pICMSEfet");
  i.vICMSEfet = v("vICMSEfet");
  i.vICMSSubstituto = v("vICMSSubstituto");
  i.vICMSSTDeson = v("vICMSSTDeson");
  i.motDesICMSST = Tolerante(StrToMotivoDesoneracaoICMS, ANode, QStringLiteral("motDesICMSST"));
  i.pFCPDif = p("pFCPDif");
  i.vFCPDif = v("vFCPDif");
  i.vFCPEfet = v("vFCPEfet");
  i.adRemICMS = p("adRemICMS");
  i.vICMSMono = v("vICMSMono");
  i.adRemICMSReten = p("adRemICMSReten");
  i.vICMSMonoReten = v("vICMSMonoReten");
  i.vICMSMonoDif = v("vICMSMonoDif");
  i.adRemICMSRet = p("adRemICMSRet");
  i.vICMSMonoRet = v("vICMSMonoRet");
  i.qBCMono = p("qBCMono");
  i.qBCMonoReten = p("qBCMonoReten");
  i.pRedAdRem = p("pRedAdRem");
  if (i.pRedAdRem != Currency(0))
    i.motRedAdRem = Tolerante(StrToMotRedAdRem, ANode, QStringLiteral("motRedAdRem"));
  i.qBCMonoRet = p("qBCMonoRet");
  i.vICMSMonoOp = v("vICMSMonoOp");
  i.qBCMonoDif = p("qBCMonoDif");
  i.adRemICMSDif = p("adRemICMSDif");
  const QString deduz = Texto(ANode, QStringLiteral("indDeduzDeson"));
  i.indDeduzDeson = deduz == QLatin1String("1") ? tieSim : deduz == QLatin1String("0") ? tieNao : tieNenhum;
  i.cBenefRBC = Texto(ANode, QStringLiteral("cBenefRBC"));
}

void TNFeXmlReader::Ler_Det_obsItem(TDetCollectionItem& Item, const TKitXmlNode* ANode)
{
  if (!ANode) return;
  const auto ler = [&](const TKitXmlNode* n, TobsItem& o) {
    if (!n) return;
    if (const TKitXmlAttribute* a = n->Attributes(QStringLiteral("xCampo"))) o.xCampo = a->Content();
    o.xTexto = Texto(n, QStringLiteral("xTexto"));
  };
  ler(Filho(ANode, QStringLiteral("obsCont")), Item.obsCont);
  ler(Filho(ANode, QStringLiteral("obsFisco")), Item.obsFisco);
}

} // namespace kit::nfe
