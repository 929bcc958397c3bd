/*
 * Fills an NF-e object with fixed, repeatable sample data and flattens such an object into
 * "name=value" text lines, so that two objects can be compared as string lists. The filler and the
 * printer meet only in the TNFe that the caller passes to them; neither keeps state between calls.
 * The printer walks the document in a fixed order, handing each line to a small collector that
 * picks the text form from the value's type. It reports a chosen set of fields, so a value set by
 * the filler shows up in the text only if the printer has a line for it.
 */
#include "NFeFixture.h"

#include "platform/rtl/DateTime.h"

using namespace kit;
using namespace kit::nfe;

namespace {

// Collects the output in call order. The overloads turn each value into text that does not depend
// on locale, and every one ends in the QString version, which puts the current prefix in front of
// the name. A type with no fitting overload must be converted by the caller first.
struct Fp {
  QStringList lines;
  // Applied when a line is added, so a change affects later lines only.
  QString prefix;
  void add(const char* name, const QString& v) { lines << prefix + QLatin1String(name) + '=' + v; }
  void add(const char* name, int v) { add(name, QString::number(v)); }
  // Seventeen significant digits are enough to tell any two different doubles apart, so a tiny
  // drift is not hidden by rounding. The cost is that 0.1 prints as 0.10000000000000001.
  void add(const char* name, double v) { add(name, QString::number(v, 'g', 17)); }
  // Prints the underlying raw number instead of a formatted amount, which keeps decimal formatting
  // out of the comparison.
  void add(const char* name, Currency v) { add(name, QString::number(v.Raw())); }
  // Writes the stored number, not a calendar date, so even a very small shift in time changes the
  // line.
  void add(const char* name, TDateTime v) { add(name, QString::number(v.Val, 'g', 17)); }
  template <class E>
  requires std::is_enum_v<E>
  void add(const char* name, E v) { add(name, int(v)); }
};

// Uses the source text of the argument as the field name: with cUF at 35, F(Ide.cUF) adds
// "Ide.cUF=35". Renaming a local alias or parameter therefore changes the output. It also needs a
// variable called fp in scope.
#define F(x) fp.add(#x, x)

// Adds the IBS/CBS group of one item. The parameter name is part of every line written here, and
// the prefix set by the caller still applies, giving names such as "Det[0].IBSCBS.CST".
void PrintIBSCBS(Fp& fp, const TIBSCBS& IBSCBS)
{
  F(IBSCBS.CST);
  F(IBSCBS.cClassTrib);
  F(IBSCBS.indDoacao);
  F(IBSCBS.gIBSCBS.vBC);
  F(IBSCBS.gIBSCBS.vIBS);
  F(IBSCBS.gIBSCBS.gIBSUF.pIBSUF);
  F(IBSCBS.gIBSCBS.gIBSUF.gDif.pDif);
  F(IBSCBS.gIBSCBS.gIBSUF.gDif.vDif);
  F(IBSCBS.gIBSCBS.gIBSUF.gDevTrib.vDevTrib);
  F(IBSCBS.gIBSCBS.gIBSUF.gRed.pRedAliq);
  F(IBSCBS.gIBSCBS.gIBSUF.gRed.pAliqEfet);
  F(IBSCBS.gIBSCBS.gIBSUF.vIBSUF);
  F(IBSCBS.gIBSCBS.gIBSMun.pIBSMun);
  F(IBSCBS.gIBSCBS.gIBSMun.gDif.pDif);
  F(IBSCBS.gIBSCBS.gIBSMun.vIBSMun);
  F(IBSCBS.gIBSCBS.gCBS.pCBS);
  F(IBSCBS.gIBSCBS.gCBS.gDif.pDif);
  F(IBSCBS.gIBSCBS.gCBS.gRed.pAliqEfet);
  F(IBSCBS.gIBSCBS.gCBS.vCBS);
  F(IBSCBS.gIBSCBS.gCBS.gALCZFMCBS.tpALCZFMCBS);
  F(IBSCBS.gIBSCBS.gCBS.gALCZFMCBS.nProcSuframa);
  F(IBSCBS.gIBSCBS.gCBS.gALCZFMCBS.vTribRegCBS);
  F(IBSCBS.gIBSCBS.gTribRegular.CSTReg);
  F(IBSCBS.gIBSCBS.gTribRegular.cClassTribReg);
  F(IBSCBS.gIBSCBS.gTribRegular.vTribRegCBS);
  F(IBSCBS.gIBSCBS.gTribCompraGov.pAliqIBSUF);
  F(IBSCBS.gIBSCBS.gTribCompraGov.vTribCBS);
  F(IBSCBS.gIBSCBSMono.gIBSMonoAdRem.gMonoPadrao.qBCMono);
  F(IBSCBS.gIBSCBSMono.gIBSMonoAdRem.gMonoReten.adRemIBSReten);
  F(IBSCBS.gIBSCBSMono.gIBSMonoAdRem.gMonoRet.vIBSMonoRet);
  F(IBSCBS.gIBSCBSMono.gIBSMonoAdRem.gpBioDiferenca.qBCBioComb);
  F(IBSCBS.gIBSCBSMono.gIBSMonoAdValorem.gMonoPadrao.pAliqMonoMun);
  F(IBSCBS.gIBSCBSMono.gIBSMonoAdValorem.gMonoReten.pAliqMonoReten);
  F(IBSCBS.gIBSCBSMono.gCBSMonoAdRem.gMonoPadrao.adRemCBS);
  F(IBSCBS.gIBSCBSMono.gCBSMonoAdRem.gpBioDiferenca.vCBSDiferenca);
  F(IBSCBS.gIBSCBSMono.gCBSMonoAdValorem.gMonoPadrao.pAliqMonoCBS);
  F(IBSCBS.gIBSCBSMono.gCBSMonoAdValorem.gMonoRet.vCBSMonoRet);
  F(IBSCBS.gIBSCBSMono.vTotIBSMonoItem);
  F(IBSCBS.gIBSCBSMono.vTotCBSMonoItem);
  F(IBSCBS.gTransfCred.vIBS);
  F(IBSCBS.gTransfCred.vCBS);
  F(IBSCBS.gAjusteCompet.competApur);
  F(IBSCBS.gAjusteCompet.vCBS);
  F(IBSCBS.gEstornoCred.vIBSEstCred);
  F(IBSCBS.gCredPresOper.vBCCredPres);
  F(IBSCBS.gCredPresOper.cCredPres);
  F(IBSCBS.gCredPresOper.gIBSCredPres.pCredPres);
  F(IBSCBS.gCredPresOper.gCBSCredPres.vCredPresCondSus);
  F(IBSCBS.gCredPresIBSZFM.competApur);
  F(IBSCBS.gCredPresIBSZFM.tpCredPresIBSZFM);
  F(IBSCBS.gCredPresIBSZFM.vCredPresIBSZFM);
}

// Adds one item: product, repeated product groups, taxes and notes. The caller must have set the
// prefix to the item's index, since nothing written here says which item a line belongs to.
void PrintItem(Fp& fp, const TDetCollectionItem& d)
{
  // The alias shortens the names in the output, as F copies the expression as written: lines read
  // "Prod.cProd", without the "d." in front.
  const TProd& Prod = d.Prod;
  F(Prod.cProd);
  F(Prod.nItem);
  F(Prod.cEAN);
  F(Prod.cBarra);
  F(Prod.xProd);
  F(Prod.NCM);
  F(Prod.CFOP);
  F(Prod.uCom);
  F(Prod.qCom);
  F(Prod.vUnCom);
  F(Prod.vProd);
  F(Prod.cEANTrib);
  F(Prod.qTrib);
  F(Prod.vUnTrib);
  F(Prod.vDesc);
  F(Prod.vOutro);
  F(Prod.IndTot);
  F(Prod.CEST);
  F(Prod.indEscala);
  F(Prod.CNPJFab);
  F(Prod.cBenef);
  F(Prod.indBemMovelUsado);
  F(Prod.tpCredPresIBSZFM);
  // List entries get a hand-written name, because F would print the loop variable. Entries carry
  // no index, so their order in the output is all that tells them apart, and an empty list leaves
  // no line at all. The same holds for the other lists below.
  for (const auto& n : Prod.NVE)
    fp.add("NVE", n->NVE);
  for (const auto& di : Prod.DI) {
    fp.add("DI.nDi", di->nDi);
    fp.add("DI.dDi", di->dDi);
    fp.add("DI.tpViaTransp", di->tpViaTransp);
    fp.add("DI.vAFRMM", di->vAFRMM);
    // Nested entries follow directly after their parent's own lines, which is what ties each adi
    // to its DI.
    for (const auto& a : di->adi) {
      fp.add("adi.nAdicao", a->nAdicao);
      fp.add("adi.vDescDI", a->vDescDI);
      fp.add("adi.nDraw", a->nDraw);
    }
  }
  for (const auto& e : Prod.detExport) {
    fp.add("detExport.nRE", e->nRE);
    fp.add("detExport.qExport", e->qExport);
  }
  for (const auto& r : Prod.rastro) {
    fp.add("rastro.nLote", r->nLote);
    fp.add("rastro.qLote", r->qLote);
    fp.add("rastro.dFab", r->dFab);
    fp.add("rastro.dVal", r->dVal);
    fp.add("rastro.cAgreg", r->cAgreg);
  }
  for (const auto& m : Prod.med) {
    fp.add("med.cProdANVISA", m->cProdANVISA);
    fp.add("med.nLote", m->nLote);
    fp.add("med.vPMC", m->vPMC);
  }
  for (const auto& a : Prod.arma) {
    fp.add("arma.tpArma", a->tpArma);
    fp.add("arma.nSerie", a->nSerie);
  }
  for (const auto& c : Prod.CredPresumido) {
    fp.add("CredPresumido.cCredPresumido", c->cCredPresumido);
    fp.add("CredPresumido.vCredPresumido", c->vCredPresumido);
  }
  // Single groups such as veicProd and comb are printed for every item, filled or not, so an
  // unexpected value in an unused group is also noticed.
  F(Prod.veicProd.tpOP);
  F(Prod.veicProd.chassi);
  F(Prod.veicProd.tpComb);
  F(Prod.veicProd.anoMod);
  F(Prod.veicProd.condVeic);
  F(Prod.veicProd.tpRest);
  F(Prod.comb.cProdANP);
  F(Prod.comb.descANP);
  F(Prod.comb.CIDE.vCIDE);
  F(Prod.comb.ICMS.vICMSST);
  F(Prod.comb.ICMSInter.vICMSSTDest);
  F(Prod.comb.ICMSCons.UFcons);
  F(Prod.comb.encerrante.nBico);
  F(Prod.comb.encerrante.vEncFin);
  F(Prod.comb.pBio);
  for (const auto& o : Prod.comb.origComb) {
    fp.add("origComb.indImport", o->indImport);
    fp.add("origComb.pOrig", o->pOrig);
  }
  const TImposto& Imposto = d.Imposto;
  F(Imposto.vTotTrib);
  F(Imposto.ICMS.orig);
  F(Imposto.ICMS.CST);
  F(Imposto.ICMS.CSOSN);
  F(Imposto.ICMS.modBC);
  F(Imposto.ICMS.vBC);
  F(Imposto.ICMS.pICMS);
  F(Imposto.ICMS.vICMS);
  F(Imposto.ICMS.modBCST);
  F(Imposto.ICMS.motDesICMS);
  F(Imposto.ICMS.vFCP);
  F(Imposto.ICMS.vICMSMonoRet);
  F(Imposto.ICMS.indDeduzDeson);
  F(Imposto.ICMS.cBenefRBC);
  F(Imposto.IPI.cEnq);
  F(Imposto.IPI.CST);
  F(Imposto.IPI.vIPI);
  F(Imposto.II.vBc);
  F(Imposto.II.vII);
  F(Imposto.PIS.CST);
  F(Imposto.PIS.vPIS);
  F(Imposto.PISST.pPis);
  F(Imposto.PISST.indSomaPISST);
  F(Imposto.COFINS.CST);
  F(Imposto.COFINS.vBCProd);
  F(Imposto.COFINSST.vBC);
  F(Imposto.COFINSST.indSomaCOFINSST);
  F(Imposto.ISSQN.cListServ);
  F(Imposto.ISSQN.indISSRet);
  F(Imposto.ISSQN.indIncentivo);
  F(Imposto.ICMSUFDest.vICMSUFDest);
  F(Imposto.ISel.CSTIS);
  F(Imposto.ISel.vIS);
  PrintIBSCBS(fp, Imposto.IBSCBS);
  F(d.pDevol);
  F(d.vIPIDevol);
  F(d.infAdProd);
  F(d.obsCont.xCampo);
  F(d.obsCont.xTexto);
  F(d.obsFisco.xCampo);
  F(d.obsFisco.xTexto);
  F(d.vItem);
  F(d.DFeReferenciado.chaveAcesso);
  F(d.DFeReferenciado.nItem);
}

} // namespace

// Returns the whole document as lines in a fixed order without changing it. A new field in the
// fixture needs a matching line here before a difference in it can be seen. Moving or renaming
// lines alters the result for every document, which matters wherever the text is compared with
// stored output.
QStringList Impressao(const TNFe& nfe)
{
  Fp fp;
  F(nfe.infNFe.ID);
  F(nfe.infNFe.Versao);
  const TIde& Ide = nfe.Ide;
  F(Ide.cUF);
  F(Ide.cNF);
  F(Ide.natOp);
  F(Ide.modelo);
  F(Ide.serie);
  F(Ide.nNF);
  F(Ide.dEmi);
  F(Ide.tpNF);
  F(Ide.idDest);
  F(Ide.tpImp);
  F(Ide.tpEmis);
  F(Ide.tpAmb);
  F(Ide.finNFe);
  F(Ide.indFinal);
  F(Ide.indPres);
  F(Ide.indIntermed);
  F(Ide.procEmi);
  F(Ide.verProc);
  F(Ide.dPrevEntrega);
  F(Ide.cMunFGIBS);
  F(Ide.tpNFDebito);
  F(Ide.tpNFCredito);
  F(Ide.gCompraGov.tpEnteGov);
  F(Ide.gCompraGov.pRedutor);
  F(Ide.gCompraGov.tpOperGov);
  for (const auto& r : Ide.gCompraGov.refDFeAnt)
    fp.add("refDFeAnt", r->refDFeChave);
  for (const auto& r : Ide.gPagAntecipado.refNFe)
    fp.add("gPagAntecipado", r->refDFEChave);
  for (const auto& r : Ide.NFref) {
    // All alternative reference kinds are printed for each entry, whichever of them is in use.
    fp.add("NFref.refNFe", r->refNFe);
    fp.add("NFref.RefNF.nNF", r->RefNF.nNF);
    fp.add("NFref.RefNFP.modelo", r->RefNFP.modelo);
    fp.add("NFref.RefECF.modelo", r->RefECF.modelo);
    fp.add("NFref.RefECF.nCOO", r->RefECF.nCOO);
  }
  F(nfe.Emit.CNPJCPF);
  F(nfe.Emit.xNome);
  F(nfe.Emit.EnderEmit.xLgr);
  F(nfe.Emit.EnderEmit.cMun);
  F(nfe.Emit.EnderEmit.CEP);
  // PreencherNFe leaves cPais and xPais alone, so for a document it has filled these lines show
  // what the address object started with.
  F(nfe.Emit.EnderEmit.cPais);
  F(nfe.Emit.EnderEmit.xPais);
  F(nfe.Emit.IE);
  F(nfe.Emit.CRT);
  F(nfe.Avulsa.xOrgao);
  F(nfe.Avulsa.vDAR);
  F(nfe.Dest.CNPJCPF);
  F(nfe.Dest.xNome);
  F(nfe.Dest.EnderDest.xMun);
  F(nfe.Dest.EnderDest.cPais);
  F(nfe.Dest.indIEDest);
  F(nfe.Dest.Email);
  F(nfe.Retirada.xNome);
  F(nfe.Retirada.cPais);
  F(nfe.Entrega.xLgr);
  F(nfe.Entrega.IE);
  for (const auto& a : nfe.autXML)
    fp.add("autXML", a->CNPJCPF);
  for (int i = 0; i < nfe.Det.Count(); ++i) {
    // The zero-based index marks every line of the item, while nItem in the fixture counts from
    // one: the second item gives "Det[1].Prod.nItem=2".
    fp.prefix = QStringLiteral("Det[%1].").arg(i);
    PrintItem(fp, *nfe.Det[i]);
  }
  // Without this reset the totals and everything after them would carry the last item's prefix.
  fp.prefix.clear();
  const TTotal& Total = nfe.Total;
  F(Total.ICMSTot.vBC);
  F(Total.ICMSTot.vProd);
  F(Total.ICMSTot.vDesc);
  F(Total.ICMSTot.vNF);
  F(Total.ICMSTot.vTotTrib);
  F(Total.ICMSTot.qBCMonoRet);
  F(Total.ISSQNtot.vServ);
  F(Total.ISSQNtot.dCompet);
  F(Total.ISSQNtot.cRegTrib);
  F(Total.retTrib.vRetPrev);
  F(Total.ISTot.vIS);
  F(Total.IBSCBSTot.vBCIBSCBS);
  F(Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF);
  F(Total.IBSCBSTot.gIBS.gIBSMunTot.vDif);
  F(Total.IBSCBSTot.gIBS.vIBS);
  F(Total.IBSCBSTot.gCBS.vCBS);
  F(Total.IBSCBSTot.gMono.vCBSMonoRet);
  F(Total.IBSCBSTot.gEstornoCred.vCBSEstCred);
  F(Total.vNFTot);
  F(nfe.Transp.modFrete);
  F(nfe.Transp.Transporta.xNome);
  F(nfe.Transp.retTransp.vICMSRet);
  F(nfe.Transp.retTransp.CFOP);
  F(nfe.Transp.veicTransp.placa);
  for (const auto& r : nfe.Transp.Reboque)
    fp.add("Reboque", r->placa);
  for (const auto& v : nfe.Transp.Vol) {
    // Converted beforehand so that the QString overload is chosen and no numeric overload has to
    // match the type of qVol.
    fp.add("Vol.qVol", QString::number(v->qVol));
    fp.add("Vol.pesoB", v->pesoB);
    for (const auto& l : v->Lacres)
      fp.add("Lacre", l->nLacre);
  }
  F(nfe.Cobr.Fat.nFat);
  F(nfe.Cobr.Fat.vLiq);
  for (const auto& d : nfe.Cobr.Dup) {
    fp.add("Dup.nDup", d->nDup);
    fp.add("Dup.dVenc", d->dVenc);
    fp.add("Dup.vDup", d->vDup);
  }
  F(nfe.pag.vTroco);
  // pag is both a list of payments and the holder of vTroco, which is why it is read as a field
  // above and iterated here.
  for (const auto& p : nfe.pag) {
    fp.add("pag.indPag", p->indPag);
    fp.add("pag.tPag", p->tPag);
    fp.add("pag.xPag", p->xPag);
    fp.add("pag.vPag", p->vPag);
    fp.add("pag.tpIntegra", p->tpIntegra);
    fp.add("pag.CNPJ", p->CNPJ);
    fp.add("pag.tBand", p->tBand);
    fp.add("pag.cAut", p->cAut);
    fp.add("pag.dPag", p->dPag);
    fp.add("pag.idTermPag", p->idTermPag);
  }
  F(nfe.infIntermed.CNPJ);
  F(nfe.InfAdic.infCpl);
  F(nfe.InfAdic.infAdFisco);
  for (const auto& o : nfe.InfAdic.obsCont)
    fp.add("obsCont", o->xCampo + "|" + o->xTexto);
  for (const auto& o : nfe.InfAdic.obsFisco)
    fp.add("obsFisco", o->xCampo + "|" + o->xTexto);
  for (const auto& p : nfe.InfAdic.procRef) {
    fp.add("procRef.nProc", p->nProc);
    fp.add("procRef.indProc", p->indProc);
    fp.add("procRef.tpAto", p->tpAto);
  }
  F(nfe.exporta.UFSaidaPais);
  F(nfe.compra.xPed);
  F(nfe.cana.safra);
  F(nfe.cana.qTotGer);
  F(nfe.cana.vLiqFor);
  for (const auto& f : nfe.cana.fordia)
    fp.add("fordia", QString::number(f->dia) + "|" + QString::number(f->qtde, 'g', 17));
  for (const auto& d : nfe.cana.deduc)
    fp.add("deduc", d->xDed + "|" + d->vDed.ToString());
  F(nfe.infNFeSupl.qrCode);
  F(nfe.infNFeSupl.urlChave);
  F(nfe.signature.URI);
  F(nfe.signature.DigestValue);
  F(nfe.signature.SignatureValue);
  F(nfe.signature.X509Certificate);
  F(nfe.procNFe.tpAmb);
  F(nfe.procNFe.chDFe);
  F(nfe.procNFe.dhRecbto);
  F(nfe.procNFe.nProt);
  F(nfe.procNFe.cStat);
  F(nfe.procNFe.xMotivo);
  F(nfe.infRespTec.CNPJ);
  F(nfe.infRespTec.idCSRT);
  F(nfe.infRespTec.hashCSRT);
  for (const auto& d : nfe.agropecuario.defensivo)
    fp.add("defensivo", d->nReceituario);
  F(nfe.agropecuario.guiaTransito.tpGuia);
  F(nfe.agropecuario.guiaTransito.nGuia);
  F(nfe.infPAA.CNPJPAA);
  F(nfe.infPAA.Modulus);
  return fp.lines;
}

// Fills nfe with constants and values derived from the item index, so equal arguments give equal
// data. Pass an empty document: list entries are added without clearing, and a second call on the
// same object would add them again. With itens at zero or below no items are created, but all the
// other groups are still filled.
void PreencherNFe(TNFe& nfe, int modelo, int itens)
{
  // Only 65 selects the consumer variant; any other number takes the full path with references,
  // import data, transport and billing.
  const bool nfce = modelo == 65;
  nfe.infNFe.ID = "NFe35240311222333000181650010000000011000000010";
  nfe.infNFe.Versao = 4.0;
  TIde& ide = nfe.Ide;
  ide.cUF = 35;
  ide.cNF = 1234567;
  ide.natOp = nfce ? "VENDA AO CONSUMIDOR" : "VENDA DE MERCADORIA";
  ide.modelo = modelo;
  ide.serie = 1;
  ide.nNF = 1001;
  // Date and time are encoded separately and added into one value. The protocol time further down
  // is one minute later, keeping receipt after issue.
  ide.dEmi = TDateTime(bv::EncodeDate(2026, 3, 5) + bv::EncodeTime(10, 30, 0));
  ide.tpNF = tnSaida;
  ide.idDest = nfce ? doInterna : doInterestadual;
  ide.cMunFG = 3550308;
  ide.tpImp = nfce ? tiNFCe : tiRetrato;
  ide.tpEmis = teNormal;
  ide.tpAmb = taHomologacao;
  ide.finNFe = fnNormal;
  ide.indFinal = cfConsumidorFinal;
  ide.indPres = pcPresencial;
  ide.indIntermed = iiOperacaoSemIntermediador;
  ide.verProc = "TaliscopePDV 1.0";
  ide.dPrevEntrega = bv::EncodeDate(2026, 3, 10);
  ide.cMunFGIBS = 3550308;
  ide.tpNFDebito = tdMultaJuros;
  ide.gCompraGov.tpEnteGov = tcgMunicipios;
  ide.gCompraGov.pRedutor = 12.5;
  ide.gCompraGov.tpOperGov = togFornecimento;
  ide.gCompraGov.refDFeAnt.New()->refDFeChave = "35240311222333000181550010000000011000000011";
  ide.gCompraGov.refDFeAnt.New()->refDFeChave = "35240311222333000181550010000000021000000021";
  // The member here is spelled refDFEChave, with a capital E, whereas the refDFeAnt entries above
  // use refDFeChave.
  ide.gPagAntecipado.refNFe.New()->refDFEChave = "35240311222333000181550010000000031000000031";
  if (!nfce) {
    // One entry fills several reference kinds at once, so that each NFref line of the printout has
    // a value to show.
    auto* ref = ide.NFref.New();
    ref->refNFe = "35240311222333000181550010000000041000000041";
    ref->RefNF.nNF = 77;
    ref->RefNFP.modelo = "04";
    ref->RefECF.modelo = ECFModRef2D;
    ref->RefECF.nCOO = "000123";
  }
  nfe.Emit.CNPJCPF = "11222333000181";
  // Accented text makes the data sensitive to encoding mistakes; fromUtf8 states how the bytes of
  // the literal are to be read.
  nfe.Emit.xNome = QString::fromUtf8("Mercado São João Ltda");
  nfe.Emit.EnderEmit.xLgr = "Rua das Flores";
  nfe.Emit.EnderEmit.cMun = 3550308;
  nfe.Emit.EnderEmit.CEP = 1001000;
  nfe.Emit.IE = "111222333444";
  nfe.Emit.CRT = crtSimplesNacional;
  nfe.Avulsa.xOrgao = "SEFAZ";
  nfe.Avulsa.vDAR = Currency(10.5);
  nfe.Dest.CNPJCPF = "11144477735";
  nfe.Dest.xNome = QString::fromUtf8("José da Silva");
  nfe.Dest.EnderDest.xMun = "Campinas";
  nfe.Dest.indIEDest = inNaoContribuinte;
  nfe.Dest.Email = "jose@example.com";
  nfe.Retirada.xNome = "Depósito";
  nfe.Entrega.xLgr = "Av. Brasil";
  nfe.Entrega.IE = "ISENTO";
  nfe.autXML.New()->CNPJCPF = "11222333000181";
  // One entry is made with New and the other with Add, so both ways of extending a list are used.
  // The payments below do the same.
  nfe.autXML.Add()->CNPJCPF = "11144477735";

  for (int i = 0; i < itens; ++i) {
    TDetCollectionItem* d = nfe.Det.New();
    TProd& p = d->Prod;
    p.nItem = i + 1;
    p.cProd = QString::number(1000 + i);
    p.cEAN = "7891000315507";
    p.xProd = QStringLiteral("PRODUTO %1").arg(i + 1);
    p.NCM = "21069090";
    p.CFOP = "5102";
    p.uCom = "UN";
    // The quantity cycles through 1, 2, 3 while the unit price rises by one per item, so
    // neighbouring items differ and a swap would be noticed.
    p.qCom = Currency(1 + i % 3);
    p.vUnCom = 10.25 + i;
    // Multiplied as doubles and only then turned into Currency. For i = 2 this is 3 × 12.25 =
    // 36.75.
    p.vProd = Currency(p.qCom.ToDouble() * p.vUnCom);
    p.cEANTrib = p.cEAN;
    p.uTrib = "UN";
    // The tributary fields copy the commercial ones, so they must come after those are assigned.
    p.qTrib = p.qCom;
    p.vUnTrib = p.vUnCom;
    p.vDesc = Currency(0.5);
    p.CEST = "0300100";
    p.indEscala = ieRelevante;
    p.tpCredPresIBSZFM = tcpBensCapital;
    p.NVE.New()->NVE = "AA0001";
    auto* lote = p.rastro.New();
    lote->nLote = QStringLiteral("L%1").arg(i);
    lote->qLote = Currency(5);
    lote->dFab = bv::EncodeDate(2026, 1, 1);
    lote->dVal = bv::EncodeDate(2027, 1, 1);
    // Gives the medicine group to items 0, 5, 10 and so on, leaving both items with it and items
    // without it once there are two or more.
    if (i % 5 == 0) {
      auto* m = p.med.New();
      m->cProdANVISA = "1234567890123";
      m->vPMC = Currency(19.9);
    }
    // The rare product groups go on the first item of a non-65 document only. The DI gets two adi
    // entries, so that the nested list and its order are covered too.
    if (!nfce && i == 0) {
      auto* di = p.DI.New();
      di->nDi = "DI-1";
      di->tpViaTransp = tvAerea;
      di->adi.New()->nAdicao = 1;
      di->adi.New()->nAdicao = 2;
      p.detExport.New()->nRE = "261234567890";
      p.arma.New()->nSerie = "S1";
      p.veicProd.chassi = "9BWZZZ377VT004251";
      p.veicProd.tpComb = "2";
      p.comb.cProdANP = 210203001;
      p.comb.encerrante.nBico = 3;
      p.comb.origComb.New()->pOrig = Currency(100);
      p.CredPresumido.New()->cCredPresumido = "SP000001";
    }
    TImposto& t = d->Imposto;
    t.vTotTrib = Currency(1.23);
    t.ICMS.orig = oeNacional;
    // The CSOSN is paired with cstICMSSN, in line with the Simples Nacional regime set in
    // Emit.CRT.
    t.ICMS.CSOSN = csosn102;
    t.ICMS.CST = cstICMSSN;
    t.ICMS.vICMSMonoRet = Currency(0.01);
    t.PIS.CST = pis49;
    t.COFINS.CST = cof49;
    t.IPI.CST = ipi99;
    t.ISel.CSTIS = "000";
    t.ISel.vIS = 0.33;
    TIBSCBS& rtc = t.IBSCBS;
    rtc.CST = cst000;
    rtc.cClassTrib = "000001";
    rtc.gIBSCBS.vBC = p.vProd.ToDouble();
    rtc.gIBSCBS.gIBSUF.pIBSUF = 0.1;
    rtc.gIBSCBS.gIBSUF.gDif.pDif = 5;
    // The rate is a percentage, so 0.1 becomes the factor 0.001, and the 0.9 of CBS becomes 0.009
    // below. The first item has a base of 10.25, giving 0.01025 and 0.09225. The results are not
    // rounded to cents.
    rtc.gIBSCBS.gIBSUF.vIBSUF = rtc.gIBSCBS.vBC * 0.001;
    rtc.gIBSCBS.gIBSMun.pIBSMun = 0.05;
    rtc.gIBSCBS.gCBS.pCBS = 0.9;
    rtc.gIBSCBS.gCBS.vCBS = rtc.gIBSCBS.vBC * 0.009;
    rtc.gIBSCBS.gCBS.gALCZFMCBS.tpALCZFMCBS = tpALCZFMCBSOpInd;
    rtc.gIBSCBS.gTribRegular.CSTReg = cst200;
    rtc.gIBSCBSMono.gCBSMonoAdValorem.gMonoPadrao.pAliqMonoCBS = 2.5;
    rtc.gIBSCBSMono.gIBSMonoAdRem.gMonoPadrao.qBCMono = 3;
    rtc.gCredPresOper.cCredPres = cp03;
    rtc.gCredPresOper.gCBSCredPres.pCredPres = 1.5;
    rtc.gCredPresIBSZFM.tpCredPresIBSZFM = tcpBensConsumoFinal;
    d->infAdProd = "Lote conferido";
    d->obsCont.xCampo = "Campo";
    d->obsCont.xTexto = "Texto do contribuinte";
    d->obsFisco.xCampo = "Lei";
    d->obsFisco.xTexto = "Texto do fisco";
    d->pDevol = Currency(50);
    d->vIPIDevol = Currency(1.25);
    d->vItem = p.vProd;
    d->DFeReferenciado.chaveAcesso = "35240311222333000181550010000000051000000051";
    d->DFeReferenciado.nItem = i + 1;
  }
  // The totals are constants and do not follow the item count or the item values.
  nfe.Total.ICMSTot.vProd = Currency(500);
  nfe.Total.ICMSTot.vNF = Currency(480.25);
  nfe.Total.ICMSTot.vTotTrib = Currency(12.3);
  nfe.Total.ISTot.vIS = 1.5;
  nfe.Total.IBSCBSTot.vBCIBSCBS = 480.25;
  nfe.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = 0.48;
  nfe.Total.IBSCBSTot.gCBS.vCBS = 4.32;
  nfe.Total.vNFTot = 486.07;
  nfe.Transp.modFrete = nfce ? mfSemFrete : mfContaDestinatario;
  // Carrier, volumes, invoice and instalment are left out for model 65, so their lists stay empty
  // there and add no lines to the printout.
  if (!nfce) {
    nfe.Transp.Transporta.xNome = "Transportes Ltda";
    nfe.Transp.veicTransp.placa = "ABC1D23";
    nfe.Transp.Reboque.New()->placa = "XYZ9A87";
    auto* vol = nfe.Transp.Vol.New();
    vol->qVol = 2;
    vol->pesoB = Currency(12.5);
    vol->Lacres.New()->nLacre = "LAC1";
    nfe.Cobr.Fat.nFat = "FAT-1";
    nfe.Cobr.Fat.vLiq = Currency(480.25);
    auto* dup = nfe.Cobr.Dup.New();
    dup->nDup = "001";
    dup->dVenc = bv::EncodeDate(2026, 4, 5);
    dup->vDup = Currency(480.25);
  }
  auto* pix = nfe.pag.New();
  pix->tPag = fpPagamentoInstantaneo;
  pix->vPag = Currency(200);
  pix->tpIntegra = tiPagIntegrado;
  pix->CNPJ = "11222333000181";
  auto* card = nfe.pag.Add();
  card->indPag = ipVista;
  card->tPag = fpCartaoCredito;
  card->vPag = Currency(300);
  card->tBand = bcMasterCard;
  card->cAut = "A1B2C3";
  card->idTermPag = "T01";
  // Matches the totals: 200 + 300 paid, less 19.75 change, is the 480.25 in vNF.
  nfe.pag.vTroco = Currency(19.75);
  nfe.infIntermed.CNPJ = "11222333000181";
  nfe.InfAdic.infCpl = "Obrigado pela preferência";
  nfe.InfAdic.obsCont.New()->xCampo = "Vendedor";
  nfe.InfAdic.obsFisco.New()->xTexto = "Regime especial";
  auto* proc = nfe.InfAdic.procRef.New();
  proc->nProc = "123";
  proc->indProc = ipJusticaFederal;
  proc->tpAto = taTermoAcordo;
  nfe.exporta.UFSaidaPais = "SP";
  nfe.compra.xPed = "PED-1";
  nfe.cana.safra = "2025/2026";
  nfe.cana.qTotGer = 1234.5;
  nfe.cana.fordia.New()->dia = 1;
  nfe.cana.deduc.New()->xDed = "Frete";
  nfe.infNFeSupl.qrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=3524|2|2|1|ABC";
  nfe.infNFeSupl.urlChave = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
  // Refers to the signed element by its id, so infNFe.ID has to be set before this line.
  nfe.signature.URI = "#" + nfe.infNFe.ID;
  nfe.signature.DigestValue = "digest";
  nfe.procNFe.nProt = "135260000000001";
  nfe.procNFe.cStat = 100;
  nfe.procNFe.xMotivo = "Autorizado o uso da NF-e";
  nfe.procNFe.dhRecbto = TDateTime(bv::EncodeDate(2026, 3, 5) + bv::EncodeTime(10, 31, 0));
  nfe.infRespTec.CNPJ = "11222333000181";
  nfe.infRespTec.idCSRT = 1;
  nfe.agropecuario.defensivo.New()->nReceituario = "R1";
  nfe.agropecuario.guiaTransito.tpGuia = tpgGTA;
  nfe.infPAA.CNPJPAA = "11222333000181";
}
