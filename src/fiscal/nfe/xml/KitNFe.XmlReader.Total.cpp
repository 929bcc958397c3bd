#include "fiscal/nfe/xml/KitNFe.XmlReader.h"

#include "fiscal/nfe/model/pcnLeitor.h"
#include "platform/rtl/BrFormat.h"
#include "platform/xml/KitXmlDocument.h"

namespace kit::nfe {

void TNFeXmlReader::Ler_Total(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TTotal& t = FNFe->Total;
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("ICMSTot"))) {
    TICMSTot& i = t.ICMSTot;
    i.vBC = Valor(g, QStringLiteral("vBC"));
    i.vICMS = Valor(g, QStringLiteral("vICMS"));
    i.vICMSDeson = Valor(g, QStringLiteral("vICMSDeson"));
    i.vFCPUFDest = Valor(g, QStringLiteral("vFCPUFDest"));
    i.vICMSUFDest = Valor(g, QStringLiteral("vICMSUFDest"));
    i.vICMSUFRemet = Valor(g, QStringLiteral("vICMSUFRemet"));
    i.vFCP = Valor(g, QStringLiteral("vFCP"));
    i.vBCST = Valor(g, QStringLiteral("vBCST"));
    i.vST = Valor(g, QStringLiteral("vST"));
    i.vFCPST = Valor(g, QStringLiteral("vFCPST"));
    i.vFCPSTRet = Valor(g, QStringLiteral("vFCPSTRet"));
    i.qBCMono = Valor(g, QStringLiteral("qBCMono"));
    i.vICMSMono = Valor(g, QStringLiteral("vICMSMono"));
    i.qBCMonoReten = Valor(g, QStringLiteral("qBCMonoReten"));
    i.vICMSMonoReten = Valor(g, QStringLiteral("vICMSMonoReten"));
    i.qBCMonoRet = Valor(g, QStringLiteral("qBCMonoRet"));
    i.vICMSMonoRet = Valor(g, QStringLiteral("vICMSMonoRet"));
    i.vProd = Valor(g, QStringLiteral("vProd"));
    i.vFrete = Valor(g, QStringLiteral("vFrete"));
    i.vSeg = Valor(g, QStringLiteral("vSeg"));
    i.vDesc = Valor(g, QStringLiteral("vDesc"));
    i.vII = Valor(g, QStringLiteral("vII"));
    i.vIPI = Valor(g, QStringLiteral("vIPI"));
    i.vIPIDevol = Valor(g, QStringLiteral("vIPIDevol"));
    i.vPIS = Valor(g, QStringLiteral("vPIS"));
    i.vCOFINS = Valor(g, QStringLiteral("vCOFINS"));
    i.vOutro = Valor(g, QStringLiteral("vOutro"));
    i.vNF = Valor(g, QStringLiteral("vNF"));
    i.vTotTrib = Valor(g, QStringLiteral("vTotTrib"));
  }
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("ISSQNtot"))) {
    TISSQNtot& s = t.ISSQNtot;
    s.vServ = Valor(g, QStringLiteral("vServ"));
    s.vBC = Valor(g, QStringLiteral("vBC"));
    s.vISS = Valor(g, QStringLiteral("vISS"));
    s.vPIS = Valor(g, QStringLiteral("vPIS"));
    s.vCOFINS = Valor(g, QStringLiteral("vCOFINS"));
    if (Desde(3.0)) {
      s.dCompet = Data(g, QStringLiteral("dCompet"));
      s.vDeducao = Valor(g, QStringLiteral("vDeducao"));
      s.vOutro = Valor(g, QStringLiteral("vOutro"));
      s.vDescIncond = Valor(g, QStringLiteral("vDescIncond"));
      s.vDescCond = Valor(g, QStringLiteral("vDescCond"));
      s.vISSRet = Valor(g, QStringLiteral("vISSRet"));
      QString regime = Texto(g, QStringLiteral("cRegTrib"));
      if (regime.isEmpty()) regime = QStringLiteral("0");
      s.cRegTrib = NoCampo(g, QStringLiteral("cRegTrib"), [&] { return StrToRegTribISSQN(regime); });
    }
  }
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("retTrib"))) {
    TretTrib& r = t.retTrib;
    r.vRetPIS = Valor(g, QStringLiteral("vRetPIS"));
    r.vRetCOFINS = Valor(g, QStringLiteral("vRetCOFINS"));
    r.vRetCSLL = Valor(g, QStringLiteral("vRetCSLL"));
    r.vBCIRRF = Valor(g, QStringLiteral("vBCIRRF"));
    r.vIRRF = Valor(g, QStringLiteral("vIRRF"));
    r.vBCRetPrev = Valor(g, QStringLiteral("vBCRetPrev"));
    r.vRetPrev = Valor(g, QStringLiteral("vRetPrev"));
  }
  Ler_ISTot(Filho(ANode, QStringLiteral("ISTot")), t.ISTot);
  Ler_IBSCBSTot(Filho(ANode, QStringLiteral("IBSCBSTot")), t.IBSCBSTot);
  t.vNFTot = Decimal(ANode, QStringLiteral("vNFTot"));
}

void TNFeXmlReader::Ler_Transp(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TTransp& t = FNFe->Transp;
  t.modFrete = Tolerante(StrToModalidadeFrete, ANode, QStringLiteral("modFrete"));
  t.vagao = Texto(ANode, QStringLiteral("vagao"));
  t.balsa = Texto(ANode, QStringLiteral("balsa"));
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("transporta"))) {
    TTransporta& c = t.Transporta;
    c.CNPJCPF = ObterCNPJCPF(g);
    c.xNome = DecodificarEntidadesXml(Texto(g, QStringLiteral("xNome")));
    c.IE = Texto(g, QStringLiteral("IE"));
    c.xEnder = Texto(g, QStringLiteral("xEnder"));
    c.xMun = Texto(g, QStringLiteral("xMun"));
    c.UF = Texto(g, QStringLiteral("UF"));
  }
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("retTransp"))) {
    TretTransp& r = t.retTransp;
    r.vServ = Valor(g, QStringLiteral("vServ"));
    r.vBCRet = Valor(g, QStringLiteral("vBCRet"));
    r.pICMSRet = Valor(g, QStringLiteral("pICMSRet"));
    r.vICMSRet = Valor(g, QStringLiteral("vICMSRet"));
    r.CFOP = ObterConteudo(Filho(g, QStringLiteral("CFOP")), tcEsp).ToString();
    r.cMunFG = Inteiro(g, QStringLiteral("cMunFG"));
  }
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("veicTransp"))) {
    t.veicTransp.placa = Texto(g, QStringLiteral("placa"));
    t.veicTransp.UF = Texto(g, QStringLiteral("UF"));
    t.veicTransp.RNTC = Texto(g, QStringLiteral("RNTC"));
  }
  t.Reboque.Clear();
  for (const TKitXmlNode* g : Filhos(ANode, QStringLiteral("reboque"))) {
    TReboqueCollectionItem& r = *t.Reboque.New();
    r.placa = Texto(g, QStringLiteral("placa"));
    r.UF = Texto(g, QStringLiteral("UF"));
    r.RNTC = Texto(g, QStringLiteral("RNTC"));
  }
  t.Vol.Clear();
  for (const TKitXmlNode* g : Filhos(ANode, QStringLiteral("vol")))
    Ler_Transp_Vol(g);
}

void TNFeXmlReader::Ler_Transp_Vol(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TVolCollectionItem& v = *FNFe->Transp.Vol.New();
  v.qVol = Inteiro64(ANode, QStringLiteral("qVol"));
  v.esp = Texto(ANode, QStringLiteral("esp"));
  v.marca = Texto(ANode, QStringLiteral("marca"));
  v.nVol = Texto(ANode, QStringLiteral("nVol"));
  v.pesoL = Valor(ANode, QStringLiteral("pesoL"), tcDe3);
  v.pesoB = Valor(ANode, QStringLiteral("pesoB"), tcDe3);
  v.Lacres.Clear();
  for (const TKitXmlNode* l : Filhos(ANode, QStringLiteral("lacres")))
    v.Lacres.New()->nLacre = Texto(l, QStringLiteral("nLacre"));
}

void TNFeXmlReader::Ler_CobrPag(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  if (const TKitXmlNode* cobr = FilhoSemPrefixo(ANode, QStringLiteral("cobr"))) {
    TCobr& c = FNFe->Cobr;
    if (const TKitXmlNode* fat = FilhoSemPrefixo(cobr, QStringLiteral("fat"))) {
      c.Fat.nFat = Texto(fat, QStringLiteral("nFat"));
      c.Fat.vOrig = Valor(fat, QStringLiteral("vOrig"));
      c.Fat.vDesc = Valor(fat, QStringLiteral("vDesc"));
      c.Fat.vLiq = Valor(fat, QStringLiteral("vLiq"));
    }
    c.Dup.Clear();
    for (const TKitXmlNode* d : Filhos(cobr, QStringLiteral("dup"))) {
      TDupCollectionItem& dup = *c.Dup.New();
      dup.nDup = Texto(d, QStringLiteral("nDup"));
      dup.dVenc = Data(d, QStringLiteral("dVenc"));
      dup.vDup = Valor(d, QStringLiteral("vDup"));
    }
  }

  TKitXmlNodeArray pagamentos;
  if (Desde(4.0)) {
    FNFe->pag.Clear();
    if (const TKitXmlNode* pag = FilhoSemPrefixo(ANode, QStringLiteral("pag"))) {
      FNFe->pag.vTroco = Valor(pag, QStringLiteral("vTroco"));
      pagamentos = FilhosSemPrefixo(pag, QStringLiteral("detPag"));
    }
  } else if (Desde(3.0)) {
    FNFe->pag.Clear();
    pagamentos = FilhosSemPrefixo(ANode, QStringLiteral("pag"));
  }
  for (const TKitXmlNode* d : pagamentos) {
    TpagCollectionItem& p = *FNFe->pag.New();
    p.indPag = Estrito(StrToIndicadorPagamentoEx, d, QStringLiteral("indPag"));
    p.tPag = Tolerante(StrToFormaPagamento, d, QStringLiteral("tPag"));
    p.xPag = Texto(d, QStringLiteral("xPag"));
    p.vPag = Valor(d, QStringLiteral("vPag"));
    p.dPag = Data(d, QStringLiteral("dPag"));
    p.CNPJPag = Texto(d, QStringLiteral("CNPJPag"));
    p.UFPag = Texto(d, QStringLiteral("UFPag"));
    if (const TKitXmlNode* card = Filho(d, QStringLiteral("card"))) {
      p.tpIntegra = Estrito(StrToTpIntegra, card, QStringLiteral("tpIntegra"));
      p.CNPJ = Texto(card, QStringLiteral("CNPJ"));
      // No brand written is no brand (255), not the first brand of the table.
      const QString bandeira = Texto(card, QStringLiteral("tBand"));
      bool ok = true;
      p.tBand = bandeira.isEmpty() ? TpcnBandeiraCartao(255) : StrToBandeiraCartao(ok, bandeira);
      p.cAut = Texto(card, QStringLiteral("cAut"));
      p.CNPJReceb = Texto(card, QStringLiteral("CNPJReceb"));
      p.idTermPag = Texto(card, QStringLiteral("idTermPag"));
    }
  }
}

void TNFeXmlReader::Ler_InfIntermed(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  FNFe->infIntermed.CNPJ = Texto(ANode, QStringLiteral("CNPJ"));
  FNFe->infIntermed.idCadIntTran = Texto(ANode, QStringLiteral("idCadIntTran"));
}

void TNFeXmlReader::Ler_InfAdic(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TInfAdic& a = FNFe->InfAdic;
  a.infAdFisco = Texto(ANode, QStringLiteral("infAdFisco"));
  a.infCpl = Texto(ANode, QStringLiteral("infCpl"));
  const auto campo = [](const TKitXmlNode* n) {
    const TKitXmlAttribute* at = n->Attributes(QStringLiteral("xCampo"));
    return at ? at->Content() : QString();
  };
  a.obsCont.Clear();
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("obsCont"))) {
    TobsContCollectionItem& o = *a.obsCont.New();
    o.xCampo = campo(n);
    o.xTexto = Texto(n, QStringLiteral("xTexto"));
  }
  a.obsFisco.Clear();
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("obsFisco"))) {
    TobsFiscoCollectionItem& o = *a.obsFisco.New();
    o.xCampo = campo(n);
    o.xTexto = Texto(n, QStringLiteral("xTexto"));
  }
  a.procRef.Clear();
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("procRef"))) {
    TprocRefCollectionItem& p = *a.procRef.New();
    p.nProc = Texto(n, QStringLiteral("nProc"));
    p.indProc = Tolerante(StrToIndicadorProcesso, n, QStringLiteral("indProc"));
    p.tpAto = Tolerante(StrToTpAto, n, QStringLiteral("tpAto"));
  }
}

void TNFeXmlReader::Ler_Exporta(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TExporta& e = FNFe->exporta;
  e.UFembarq = Texto(ANode, QStringLiteral("UFEmbarq"));
  e.xLocEmbarq = Texto(ANode, QStringLiteral("xLocEmbarq"));
  e.UFSaidaPais = Texto(ANode, QStringLiteral("UFSaidaPais"));
  e.xLocExporta = Texto(ANode, QStringLiteral("xLocExporta"));
  e.xLocDespacho = Texto(ANode, QStringLiteral("xLocDespacho"));
}

void TNFeXmlReader::Ler_Compra(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  FNFe->compra.xNEmp = Texto(ANode, QStringLiteral("xNEmp"));
  FNFe->compra.xPed = Texto(ANode, QStringLiteral("xPed"));
  FNFe->compra.xCont = Texto(ANode, QStringLiteral("xCont"));
}

void TNFeXmlReader::Ler_Cana(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  Tcana& c = FNFe->cana;
  c.safra = Texto(ANode, QStringLiteral("safra"));
  c.ref = Texto(ANode, QStringLiteral("ref"));
  c.qTotMes = Decimal(ANode, QStringLiteral("qTotMes"), tcDe10);
  c.qTotAnt = Decimal(ANode, QStringLiteral("qTotAnt"), tcDe10);
  c.qTotGer = Decimal(ANode, QStringLiteral("qTotGer"), tcDe10);
  c.vFor = Valor(ANode, QStringLiteral("vFor"));
  c.vTotDed = Valor(ANode, QStringLiteral("vTotDed"));
  c.vLiqFor = Valor(ANode, QStringLiteral("vLiqFor"));
  c.fordia.Clear();
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("forDia"))) {
    TForDiaCollectionItem& f = *c.fordia.New();
    // A day that is missing or no integer raises the integer conversion's error.
    f.dia = NoCampo(n, QStringLiteral("dia"),
                    [&] { return bv::StrToInt(ObterConteudoAtributo(n->Attributes(QStringLiteral("dia")))); });
    f.qtde = Decimal(n, QStringLiteral("qtde"), tcDe10);
  }
  c.deduc.Clear();
  for (const TKitXmlNode* n : Filhos(ANode, QStringLiteral("deduc"))) {
    TDeducCollectionItem& d = *c.deduc.New();
    d.xDed = Texto(n, QStringLiteral("xDed"));
    d.vDed = Valor(n, QStringLiteral("vDed"));
  }
}

void TNFeXmlReader::Ler_InfRespTec(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TinfRespTec& r = FNFe->infRespTec;
  r.CNPJ = Texto(ANode, QStringLiteral("CNPJ"));
  r.xContato = Texto(ANode, QStringLiteral("xContato"));
  r.email = Texto(ANode, QStringLiteral("email"));
  r.fone = Texto(ANode, QStringLiteral("fone"));
  r.idCSRT = Inteiro(ANode, QStringLiteral("idCSRT"));
  r.hashCSRT = Texto(ANode, QStringLiteral("hashCSRT"));
}

void TNFeXmlReader::Ler_InfNFeSupl(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  QString qr = Texto(ANode, QStringLiteral("qrCode"));
  const qsizetype ini = qr.indexOf(QLatin1String("<![CDATA["));
  if (ini >= 0) qr.remove(ini, 9);
  const qsizetype fim = qr.indexOf(QLatin1String("]]>"));
  if (fim >= 0) qr.remove(fim, 3);
  FNFe->infNFeSupl.qrCode = qr;
  FNFe->infNFeSupl.urlChave = Texto(ANode, QStringLiteral("urlChave"));
}

void TNFeXmlReader::Ler_InfPAA(const TKitXmlNode* ANode, TinfPAA& infPAA)
{
  if (!ANode) return;
  infPAA.CNPJPAA = Texto(ANode, QStringLiteral("CNPJPAA"));
  if (const TKitXmlNode* s = Filho(ANode, QStringLiteral("PAASignature"))) {
    infPAA.SignatureValue = Texto(s, QStringLiteral("SignatureValue"));
    if (const TKitXmlNode* k = Filho(s, QStringLiteral("RSAKeyValue"))) {
      infPAA.Modulus = Texto(k, QStringLiteral("Modulus"));
      infPAA.Exponent = Texto(k, QStringLiteral("Exponent"));
    }
  }
}

} // namespace kit::nfe
