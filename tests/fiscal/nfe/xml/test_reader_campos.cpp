/*
 * Flattens a TNFe into a list of text lines of the form path=value, so that the content of two
 * objects can be compared as plain text. Campos creates one Lista and walks the structure in a
 * fixed order; the helper functions print the larger or repeated parts into that same Lista. The
 * macros C, G and LISTA print a field, a nested group and a list, and they rely on variables named
 * L and g being in scope. Nesting shows up in the output because Lista keeps a current prefix that
 * grows on entering a group and is restored on leaving it. Nothing is skipped for being empty, so
 * groups that were not filled still print their current values.
 */
#include "LeitorTeste.h"

#include <type_traits>

using namespace kit;
using namespace kit::nfe;

namespace leitor {

namespace {

// Collects the output. The helpers take it by reference because the lines and the current prefix
// are shared by the whole walk; a copy would lose whatever was added to it.
struct Lista {
  QStringList l;
  // Path of the group being printed, including its final dot, such as "Ide." or "Det[0].Prod.";
  // empty at the top level.
  QString prefixo;

  // Picks the text form from the exact static type of the field. The branches must stay if
  // constexpr: an assignment such as s = v would not compile for an enum if it were not discarded.
  // Types without a branch of their own go to QString::number, so a new field type that it does
  // not accept stops the build here.
  template <class T>
  void operator()(const char* nome, const T& v)
  {
    QString s;
    // Text is stored unquoted and unescaped, so an empty string gives a line that ends in the
    // equals sign.
    if constexpr (std::is_same_v<T, QString>)
      s = v;
    else if constexpr (std::is_same_v<T, Currency>)
      s = v.ToString();
    else if constexpr (std::is_same_v<T, double>)
      s = QString::number(v, 'g', 17);
    else if constexpr (std::is_same_v<T, TDateTime>)
      s = QString::number(v.Val, 'g', 17);
    else if constexpr (std::is_enum_v<T>)
      s = QString::number(int(v));
    else
      s = QString::number(v);
    // Names come from C++ identifiers and hold no equals sign, so the first one in a line ends the
    // path even when the value contains others, as a URL may.
    l << prefixo + QLatin1String(nome) + QLatin1Char('=') + s;
  }
  // A sub-group or list item under its own prefix.
  template <class F>
  void Grupo(const QString& nome, F&& f)
  {
    // Saving the old prefix instead of cutting off the added part lets groups nest to any depth:
    // inside "Total.", entering ICMSTot gives "Total.ICMSTot.", and "Total." is back afterwards
    // for the next sibling.
    const QString antes = prefixo;
    prefixo += nome + QLatin1Char('.');
    f();
    prefixo = antes;
  }
  // Prints the item count first, then each item under an indexed prefix counted from zero. A DI
  // list with two items gives "DI.Count=2", then lines starting "DI[0]." and "DI[1]."; an empty
  // list still leaves "DI.Count=0", so a missing item shows up as a changed count. Items are
  // dereferenced before being handed to f, so the list must not hold null entries.
  template <class C, class F>
  void Lista_(const char* nome, const C& c, F&& f)
  {
    (*this)((QByteArray(nome) + ".Count").constData(), c.Count());
    for (int i = 0; i < c.Count(); ++i)
      Grupo(QStringLiteral("%1[%2]").arg(QLatin1String(nome)).arg(i), [&] { f(*c[i]); });
  }
};

// The member name serves both as label and as access, so a renamed member breaks the build instead
// of leaving a stale label. A member that is not named in a C(...) does not appear in the output,
// so new struct fields have to be added by hand. The macros are undefined at the end because such
// short names would clash easily with other code.
#define C(x) L(#x, g.x)
// Inside the body, g means the group just entered. The object is bound to g_ in the capture first,
// where g still means the outer group; writing const auto& g = g.gDif directly would make g refer
// to itself. The variadic tail lets a body contain commas, semicolons and further G or LISTA
// calls. C(a), C(b) becomes a comma expression, which runs left to right and so fixes the line
// order.
#define G(nome, obj, ...)                                                                                    \
  L.Grupo(QStringLiteral(nome), [&, &g_ = obj] {                                                             \
    const auto& g = g_;                                                                                      \
    __VA_ARGS__;                                                                                             \
  })
// Here g is the lambda parameter, that is, the current item. The list expression is evaluated
// outside the lambda, so it can still use the outer g without a helper name.
#define LISTA(nome, lst, ...) L.Lista_(nome, lst, [&](const auto& g) { __VA_ARGS__; })

// A template, so that it accepts any type with these members. The parameters must keep the names L
// and g because the C macro uses them.
void Endereco(Lista& L, const auto& g)
{
  C(xLgr), C(nro), C(xCpl), C(xBairro), C(cMun), C(xMun), C(UF), C(CEP), C(cPais), C(xPais), C(fone);
}

// Unlike Endereco, it expects the party's identification and the address in one flat object.
void Local(Lista& L, const auto& g)
{
  C(CNPJCPF), C(xNome), C(xLgr), C(nro), C(xCpl), C(xBairro), C(cMun), C(xMun), C(UF), C(CEP), C(cPais),
      C(xPais), C(fone), C(Email), C(IE);
}

// Three sub-groups that gIBSUF, gIBSMun and gCBS have in common. The caller's prefix tells them
// apart, as in "gIBSUF.gDif.pDif" and "gCBS.gDif.pDif".
void Partes(Lista& L, const auto& g)
{
  G("gDif", g.gDif, C(pDif), C(vDif));
  G("gDevTrib", g.gDevTrib, C(pDevTrib), C(vDevTrib));
  G("gRed", g.gRed, C(pRedAliq), C(pAliqEfet));
}

// Called once per item from Imposto, so a full path reads
// "Det[0].Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif".
void IBSCBS(Lista& L, const TIBSCBS& g)
{
  C(CST), C(cClassTrib), C(indDoacao);
  // Partes(L, g) is called inside a G body, so the g it receives is the inner group, not the
  // TIBSCBS parameter.
  G("gIBSCBS", g.gIBSCBS, C(vBC), C(vIBS); G("gIBSUF", g.gIBSUF, C(pIBSUF), C(vIBSUF); Partes(L, g));
    G("gIBSMun", g.gIBSMun, C(pIBSMun), C(vIBSMun); Partes(L, g));
    G("gCBS", g.gCBS, C(pCBS), C(vCBS); Partes(L, g);
      G("gALCZFMCBS", g.gALCZFMCBS, C(tpALCZFMCBS), C(nProcSuframa), C(pAliqEfetRegCBS), C(vTribRegCBS)));
    G("gTribRegular", g.gTribRegular, C(CSTReg), C(cClassTribReg), C(pAliqEfetRegIBSUF), C(vTribRegIBSUF),
      C(pAliqEfetRegIBSMun), C(vTribRegIBSMun), C(pAliqEfetRegCBS), C(vTribRegCBS));
    G("gTribCompraGov", g.gTribCompraGov, C(pAliqIBSUF), C(vTribIBSUF), C(pAliqIBSMun), C(vTribIBSMun),
      C(pAliqCBS), C(vTribCBS)));
  // The four AdRem and AdValorem groups reuse the same sub-group names, and some field names too:
  // vIBSMonoRet occurs in both IBS variants. Only the enclosing prefix separates them, so keep
  // each block inside its own G when editing.
  G("gIBSCBSMono", g.gIBSCBSMono, C(vTotIBSMonoItem), C(vTotCBSMonoItem);
    G("gIBSMonoAdRem", g.gIBSMonoAdRem, G("gMonoPadrao", g.gMonoPadrao, C(qBCMono), C(adRemIBS), C(vIBSMono));
      G("gMonoReten", g.gMonoReten, C(qBCMonoReten), C(adRemIBSReten), C(vIBSMonoReten));
      G("gMonoRet", g.gMonoRet, C(vIBSMonoRet), C(qBCMonoRet), C(adRemIBSRet));
      G("gpBioDiferenca", g.gpBioDiferenca, C(qBCBioComb), C(vIBSDiferenca)));
    G("gIBSMonoAdValorem", g.gIBSMonoAdValorem,
      G("gMonoPadrao", g.gMonoPadrao, C(vBCMono), C(pAliqMonoUF), C(vIBSMonoUF), C(pAliqMonoMun),
        C(vIBSMonoMun), C(vIBSMono));
      G("gMonoReten", g.gMonoReten, C(vBCMonoReten), C(pAliqMonoReten), C(vIBSMonoReten));
      G("gMonoRet", g.gMonoRet, C(vIBSMonoRet));
      G("gpBioDiferenca", g.gpBioDiferenca, C(qBCBioComb), C(vIBSDiferenca)));
    G("gCBSMonoAdRem", g.gCBSMonoAdRem, G("gMonoPadrao", g.gMonoPadrao, C(qBCMono), C(adRemCBS), C(vCBSMono));
      G("gMonoReten", g.gMonoReten, C(qBCMonoReten), C(adRemCBSReten), C(vCBSMonoReten));
      G("gMonoRet", g.gMonoRet, C(vCBSMonoRet), C(qBCMonoRet), C(adRemCBSRet));
      G("gpBioDiferenca", g.gpBioDiferenca, C(qBCBioComb), C(vCBSDiferenca)));
    G("gCBSMonoAdValorem", g.gCBSMonoAdValorem,
      G("gMonoPadrao", g.gMonoPadrao, C(vBCMono), C(pAliqMonoCBS), C(vCBSMono));
      G("gMonoReten", g.gMonoReten, C(vBCMonoReten), C(pAliqMonoReten), C(vCBSMonoReten));
      G("gMonoRet", g.gMonoRet, C(vCBSMonoRet));
      G("gpBioDiferenca", g.gpBioDiferenca, C(qBCBioComb), C(vCBSDiferenca)));
    G("gMonoDif", g.gMonoDif, C(pDifIBS), C(vIBSMonoDif), C(pDifCBS), C(vCBSMonoDif)));
  G("gTransfCred", g.gTransfCred, C(vIBS), C(vCBS));
  G("gAjusteCompet", g.gAjusteCompet, C(competApur), C(vIBS), C(vCBS));
  G("gEstornoCred", g.gEstornoCred, C(vIBSEstCred), C(vCBSEstCred));
  // Both inner groups have identical field names; the gIBSCredPres and gCBSCredPres prefixes keep
  // the lines distinct.
  G("gCredPresOper", g.gCredPresOper, C(vBCCredPres), C(cCredPres);
    G("gIBSCredPres", g.gIBSCredPres, C(pCredPres), C(vCredPres), C(vCredPresCondSus));
    G("gCBSCredPres", g.gCBSCredPres, C(pCredPres), C(vCredPres), C(vCredPresCondSus)));
  G("gCredPresIBSZFM", g.gCredPresIBSZFM, C(competApur), C(tpCredPresIBSZFM), C(vCredPresIBSZFM));
}

// Prints the fields whatever the CST or CSOSN is, so a value that lands in a field unrelated to
// the tax situation is visible as well.
void ICMS(Lista& L, const TICMS& g)
{
  C(orig), C(CST), C(CSOSN), C(modBC), C(pRedBC), C(vBC), C(pICMS), C(vICMS), C(modBCST), C(pMVAST),
      C(pRedBCST), C(vBCST), C(pICMSST), C(vICMSST), C(UFST), C(pBCOp), C(vBCSTRet), C(vICMSSTRet),
      C(motDesICMS), C(pCredSN), C(vCredICMSSN), C(vBCSTDest), C(vICMSSTDest), C(vICMSDeson), C(vICMSOp),
      C(pDif), C(vICMSDif), C(vBCFCP), C(pFCP), C(vFCP), C(vBCFCPST), C(pFCPST), C(vFCPST), C(vBCFCPSTRet),
      C(pFCPSTRet), C(vFCPSTRet), C(pST), C(pRedBCEfet), C(vBCEfet), C(pICMSEfet), C(vICMSEfet),
      C(vICMSSubstituto), C(vICMSSTDeson), C(motDesICMSST), C(pFCPDif), C(vFCPDif), C(vFCPEfet), C(adRemICMS),
      C(vICMSMono), C(qBCMono), C(adRemICMSReten), C(vICMSMonoReten), C(qBCMonoReten), C(pRedAdRem),
      C(motRedAdRem), C(vICMSMonoOp), C(qBCMonoDif), C(adRemICMSDif), C(vICMSMonoDif), C(adRemICMSRet),
      C(vICMSMonoRet), C(qBCMonoRet), C(indDeduzDeson), C(cBenefRBC);
}

void Prod(Lista& L, const TProd& g)
{
  C(cProd), C(nItem), C(cEAN), C(cBarra), C(xProd), C(NCM), C(EXTIPI), C(CFOP), C(uCom), C(qCom), C(vUnCom),
      C(vProd), C(cEANTrib), C(cBarraTrib), C(uTrib), C(qTrib), C(vUnTrib), C(vFrete), C(vSeg), C(vDesc),
      C(vOutro), C(IndTot), C(xPed), C(nItemPed), C(nRECOPI), C(nFCI), C(CEST), C(indEscala), C(CNPJFab),
      C(cBenef), C(indBemMovelUsado), C(tpCredPresIBSZFM);
  // The list and the member of its items share a name, which gives lines such as "NVE[0].NVE=".
  LISTA("NVE", g.NVE, C(NVE));
  LISTA("CredPresumido", g.CredPresumido, C(cCredPresumido), C(pCredPresumido), C(vCredPresumido));
  // Lists nest like groups: the second adi of the first DI prints under "DI[0].adi[1].", and each
  // DI has its own "adi.Count" line.
  LISTA("DI", g.DI, C(nDi), C(dDi), C(xLocDesemb), C(UFDesemb), C(dDesemb), C(tpViaTransp), C(vAFRMM),
        C(tpIntermedio), C(CNPJ), C(UFTerceiro), C(cExportador);
        LISTA("adi", g.adi, C(nAdicao), C(nSeqAdi), C(cFabricante), C(vDescDI), C(nDraw)));
  LISTA("detExport", g.detExport, C(nDraw), C(nRE), C(chNFe), C(qExport));
  LISTA("rastro", g.rastro, C(nLote), C(qLote), C(dFab), C(dVal), C(cAgreg));
  G("veicProd", g.veicProd, C(tpOP), C(chassi), C(cCor), C(xCor), C(pot), C(Cilin), C(pesoL), C(pesoB),
    C(nSerie), C(tpComb), C(nMotor), C(CMT), C(dist), C(anoMod), C(anoFab), C(tpPint), C(tpVeic), C(espVeic),
    C(VIN), C(condVeic), C(cMod), C(cCorDENATRAN), C(lota), C(tpRest));
  LISTA("med", g.med, C(cProdANVISA), C(xMotivoIsencao), C(nLote), C(qLote), C(dFab), C(dVal), C(vPMC));
  LISTA("arma", g.arma, C(tpArma), C(nSerie), C(nCano), C(descr));
  // The ICMS group in here belongs to comb and has its own fields; its path "Prod.comb.ICMS." does
  // not collide with "Imposto.ICMS.".
  G("comb", g.comb, C(cProdANP), C(pMixGN), C(descANP), C(pGLP), C(pGNn), C(pGNi), C(vPart), C(CODIF),
    C(qTemp), C(UFcons), C(pBio);
    G("CIDE", g.CIDE, C(qBCProd), C(vAliqProd), C(vCIDE));
    G("ICMS", g.ICMS, C(vBCICMS), C(vICMS), C(vBCICMSST), C(vICMSST));
    G("ICMSInter", g.ICMSInter, C(vBCICMSSTDest), C(vICMSSTDest));
    G("ICMSCons", g.ICMSCons, C(vBCICMSSTCons), C(vICMSSTCons), C(UFcons));
    G("encerrante", g.encerrante, C(nBico), C(nBomba), C(nTanque), C(vEncIni), C(vEncFin));
    LISTA("origComb", g.origComb, C(indImport), C(cUFOrig), C(pOrig)));
}

void Imposto(Lista& L, const TImposto& g)
{
  C(vTotTrib);
  // Grupo is called directly because the fields are printed by a function. No new g is introduced,
  // so the sub-object has to be passed explicitly as g.ICMS.
  L.Grupo(QStringLiteral("ICMS"), [&] { ICMS(L, g.ICMS); });
  G("IPI", g.IPI, C(clEnq), C(CNPJProd), C(cSelo), C(qSelo), C(cEnq), C(CST), C(vBC), C(qUnid), C(vUnid),
    C(pIPI), C(vIPI));
  // Labels follow the exact spelling of the members, so this one prints vBc while IPI and PIS
  // print vBC. PISST likewise has vBc and pPis.
  G("II", g.II, C(vBc), C(vDespAdu), C(vII), C(vIOF));
  G("PIS", g.PIS, C(CST), C(vBC), C(pPIS), C(vPIS), C(qBCProd), C(vAliqProd));
  G("PISST", g.PISST, C(vBc), C(pPis), C(qBCProd), C(vAliqProd), C(vPIS), C(indSomaPISST));
  G("COFINS", g.COFINS, C(CST), C(vBC), C(pCOFINS), C(vCOFINS), C(vBCProd), C(vAliqProd), C(qBCProd));
  G("COFINSST", g.COFINSST, C(vBC), C(pCOFINS), C(qBCProd), C(vAliqProd), C(vCOFINS), C(indSomaCOFINSST));
  G("ISSQN", g.ISSQN, C(vBC), C(vAliq), C(vISSQN), C(cMunFG), C(cListServ), C(cSitTrib), C(vDeducao),
    C(vOutro), C(vDescIncond), C(vDescCond), C(indISSRet), C(vISSRet), C(indISS), C(cServico), C(cMun),
    C(cPais), C(nProcesso), C(indIncentivo));
  G("ICMSUFDest", g.ICMSUFDest, C(vBCUFDest), C(vBCFCPUFDest), C(pFCPUFDest), C(pICMSUFDest), C(pICMSInter),
    C(pICMSInterPart), C(vFCPUFDest), C(vICMSUFDest), C(vICMSUFRemet));
  G("ISel", g.ISel, C(CSTIS), C(cClassTribIS), C(vBCIS), C(pIS), C(adRemIS), C(uTrib), C(qTrib), C(vIS));
  L.Grupo(QStringLiteral("IBSCBS"), [&] { IBSCBS(L, g.IBSCBS); });
}

} // namespace

// Line order is simply the order of the statements below, so inserting or moving a field shifts
// the lines after it.
QStringList Campos(const TNFe& n)
{
  // Must be called L for the macros. There is no g at this level, so C works only inside a G or
  // LISTA body.
  Lista L;
  G("infNFe", n.infNFe, C(ID), C(Versao));
  // Each NFref item prints its plain references and also RefNF, RefNFP and RefECF, whichever of
  // them was filled. The keys in the two later lists differ in case: refDFeChave under refDFeAnt,
  // refDFEChave under refNFe.
  G("Ide", n.Ide, C(cUF), C(cNF), C(natOp), C(indPag), C(modelo), C(serie), C(nNF), C(dEmi), C(dSaiEnt),
    C(hSaiEnt), C(tpNF), C(idDest), C(cMunFG), C(tpImp), C(tpEmis), C(cDV), C(tpAmb), C(finNFe), C(indFinal),
    C(indPres), C(indIntermed), C(cIndOp), C(procEmi), C(verProc), C(dhCont), C(xJust), C(dPrevEntrega),
    C(cMunFGIBS), C(tpNFDebito), C(tpNFCredito);
    LISTA("NFref", g.NFref, C(refNFe), C(refNFeSig), C(refCTe);
          G("RefNF", g.RefNF, C(cUF), C(AAMM), C(CNPJ), C(modelo), C(serie), C(nNF));
          G("RefNFP", g.RefNFP, C(cUF), C(AAMM), C(CNPJCPF), C(IE), C(modelo), C(serie), C(nNF));
          G("RefECF", g.RefECF, C(modelo), C(nECF), C(nCOO)));
    G("gCompraGov", g.gCompraGov, C(tpEnteGov), C(pRedutor), C(tpOperGov);
      LISTA("refDFeAnt", g.refDFeAnt, C(refDFeChave)));
    G("gPagAntecipado", g.gPagAntecipado, LISTA("refNFe", g.refNFe, C(refDFEChave))));
  G("Emit", n.Emit, C(CNPJCPF), C(xNome), C(xFant), C(IE), C(IEST), C(IM), C(CNAE), C(CRT), C(ISUFEmit);
    L.Grupo(QStringLiteral("EnderEmit"), [&] { Endereco(L, g.EnderEmit); }));
  G("Avulsa", n.Avulsa, C(CNPJ), C(xOrgao), C(matr), C(xAgente), C(fone), C(UF), C(nDAR), C(dEmi), C(vDAR),
    C(repEmi), C(dPag));
  G("Dest", n.Dest, C(CNPJCPF), C(idEstrangeiro), C(xNome), C(indIEDest), C(IE), C(ISUF), C(IM), C(Email);
    L.Grupo(QStringLiteral("EnderDest"), [&] { Endereco(L, g.EnderDest); }));
  L.Grupo(QStringLiteral("Retirada"), [&] { Local(L, n.Retirada); });
  L.Grupo(QStringLiteral("Entrega"), [&] { Local(L, n.Entrega); });
  LISTA("autXML", n.autXML, C(CNPJCPF));
  // Prod and Imposto are reached through the current item, so their lines start with
  // "Det[0].Prod." or "Det[0].Imposto.". obsCont and obsFisco are single groups here, whereas
  // under InfAdic they are lists.
  LISTA("Det", n.Det, C(pDevol), C(vIPIDevol), C(infAdProd), C(vItem);
        L.Grupo(QStringLiteral("Prod"), [&] { Prod(L, g.Prod); });
        L.Grupo(QStringLiteral("Imposto"), [&] { Imposto(L, g.Imposto); });
        G("obsCont", g.obsCont, C(xCampo), C(xTexto)); G("obsFisco", g.obsFisco, C(xCampo), C(xTexto));
        G("DFeReferenciado", g.DFeReferenciado, C(chaveAcesso), C(nItem)));
  // Several names repeat at different depths, vDif for example under gIBSUFTot, gIBSMunTot and
  // gCBS; the full path, such as "Total.IBSCBSTot.gIBS.gIBSUFTot.vDif", is what identifies a line.
  G("Total", n.Total, C(vNFTot);
    G("ICMSTot", g.ICMSTot, C(vBC), C(vICMS), C(vICMSDeson), C(vFCPUFDest), C(vICMSUFDest), C(vICMSUFRemet),
      C(vFCP), C(vBCST), C(vST), C(vFCPST), C(vFCPSTRet), C(vProd), C(vFrete), C(vSeg), C(vDesc), C(vII),
      C(vIPI), C(vIPIDevol), C(vPIS), C(vCOFINS), C(vOutro), C(vNF), C(vTotTrib), C(vICMSMono),
      C(vICMSMonoReten), C(vICMSMonoRet), C(qBCMono), C(qBCMonoReten), C(qBCMonoRet));
    G("ISSQNtot", g.ISSQNtot, C(vServ), C(vBC), C(vISS), C(vPIS), C(vCOFINS), C(dCompet), C(vDeducao),
      C(vOutro), C(vDescIncond), C(vDescCond), C(vISSRet), C(cRegTrib));
    G("retTrib", g.retTrib, C(vRetPIS), C(vRetCOFINS), C(vRetCSLL), C(vBCIRRF), C(vIRRF), C(vBCRetPrev),
      C(vRetPrev));
    G("ISTot", g.ISTot, C(vIS));
    G("IBSCBSTot", g.IBSCBSTot, C(vBCIBSCBS);
      G("gIBS", g.gIBS, C(vIBS), C(vCredPres), C(vCredPresCondSus);
        G("gIBSUFTot", g.gIBSUFTot, C(vDif), C(vDevTrib), C(vIBSUF));
        G("gIBSMunTot", g.gIBSMunTot, C(vDif), C(vDevTrib), C(vIBSMun)));
      G("gCBS", g.gCBS, C(vDif), C(vDevTrib), C(vCBS), C(vCredPres), C(vCredPresCondSus));
      G("gMono", g.gMono, C(vIBSMono), C(vCBSMono), C(vIBSMonoReten), C(vCBSMonoReten), C(vIBSMonoRet),
        C(vCBSMonoRet));
      G("gEstornoCred", g.gEstornoCred, C(vIBSEstCred), C(vCBSEstCred))));
  G("Transp", n.Transp, C(modFrete), C(vagao), C(balsa);
    G("Transporta", g.Transporta, C(CNPJCPF), C(xNome), C(IE), C(xEnder), C(xMun), C(UF));
    G("retTransp", g.retTransp, C(vServ), C(vBCRet), C(pICMSRet), C(vICMSRet), C(CFOP), C(cMunFG));
    G("veicTransp", g.veicTransp, C(placa), C(UF), C(RNTC));
    LISTA("Vol", g.Vol, C(qVol), C(esp), C(marca), C(nVol), C(pesoL), C(pesoB);
          LISTA("Lacres", g.Lacres, C(nLacre)));
    LISTA("Reboque", g.Reboque, C(placa), C(UF), C(RNTC)));
  G("Cobr", n.Cobr, G("Fat", g.Fat, C(nFat), C(vOrig), C(vDesc), C(vLiq));
    LISTA("Dup", g.Dup, C(nDup), C(dVenc), C(vDup)));
  // n.pag is both an object with a field of its own and a list of payments, so it is printed
  // twice: this gives "pag.vTroco", the next statement "pag.Count" and the "pag[0]." lines.
  G("pag", n.pag, C(vTroco));
  LISTA("pag", n.pag, C(indPag), C(tPag), C(xPag), C(vPag), C(tpIntegra), C(CNPJ), C(tBand), C(cAut), C(dPag),
        C(CNPJPag), C(UFPag), C(CNPJReceb), C(idTermPag));
  G("infIntermed", n.infIntermed, C(CNPJ), C(idCadIntTran));
  G("InfAdic", n.InfAdic, C(infAdFisco), C(infCpl); LISTA("obsCont", g.obsCont, C(xCampo), C(xTexto));
    LISTA("obsFisco", g.obsFisco, C(xCampo), C(xTexto));
    LISTA("procRef", g.procRef, C(nProc), C(indProc), C(tpAto)));
  G("exporta", n.exporta, C(UFembarq), C(xLocEmbarq), C(UFSaidaPais), C(xLocExporta), C(xLocDespacho));
  G("compra", n.compra, C(xNEmp), C(xPed), C(xCont));
  G("cana", n.cana, C(safra), C(ref), C(qTotMes), C(qTotAnt), C(qTotGer), C(vFor), C(vTotDed), C(vLiqFor);
    LISTA("fordia", g.fordia, C(dia), C(qtde)); LISTA("deduc", g.deduc, C(xDed), C(vDed)));
  G("infNFeSupl", n.infNFeSupl, C(qrCode), C(urlChave));
  G("signature", n.signature, C(URI), C(DigestValue), C(SignatureValue), C(X509Certificate), C(IdSignature),
    C(IdSignatureValue));
  G("procNFe", n.procNFe, C(Id), C(tpAmb), C(verAplic), C(chDFe), C(dhRecbto), C(nProt), C(digVal), C(cStat),
    C(xMotivo), C(cMsg), C(xMsg));
  G("infRespTec", n.infRespTec, C(CNPJ), C(xContato), C(email), C(fone), C(idCSRT), C(hashCSRT));
  // Prints the defensivo list and the guiaTransito group side by side, without choosing between
  // them; with no defensivo items its count line reads 0.
  G("agropecuario", n.agropecuario, LISTA("defensivo", g.defensivo, C(nReceituario), C(CPFRespTec));
    G("guiaTransito", g.guiaTransito, C(UFGuia), C(tpGuia), C(serieGuia), C(nGuia)));
  G("infPAA", n.infPAA, C(CNPJPAA), C(SignatureValue), C(Modulus), C(Exponent));
  // QStringList is implicitly shared, so returning the member does not copy the strings.
  return L.l;
}

#undef C
#undef G
#undef LISTA

} // namespace leitor
