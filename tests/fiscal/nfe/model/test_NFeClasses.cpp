/*
 * Checks the NF-e document model: what a new TNFe and its groups hold, how the collections behave,
 * and that Assign copies deeply. The tests share no state; each builds its own objects and mostly
 * follows one path: read the defaults, give each field a value of its own, Assign, then compare
 * values and addresses. NumerosIBSCBS turns a tax-reform tree into a flat list of pointers, so one
 * loop can check, fill and compare it. The full-document test instead relies on the fixture's
 * PreencherNFe to fill a document and Impressao to turn it into comparable text. Compile-time
 * checks settle which collections offer Add.
 */
#include "TestWriter.h"

#include "platform/xml/KitExceptions.h"
#include "fiscal/nfe/model/KitNFe.Classes.h"
#include "NFeFixture.h"

#include <gtest/gtest.h>

#include <QList>

#include <cstdint>
#include <tuple>
#include <vector>

namespace test_NFeClasses {

using namespace kit;
using namespace kit::nfe;

// Guards the values a document has before anything is read or set. The enumerations fall into two
// groups: some start at a "none" value, while others start at a real one, such as tnEntrada or
// taProducao. A field of the second group that was never filled therefore cannot be told from one
// filled with that same value.
TEST(NFeClasses, NewDocumentDefaults)
{
  TNFe nfe;
  EXPECT_EQ(nfe.infNFe.Versao, 0);
  EXPECT_EQ(nfe.Det.Count(), 0);
  EXPECT_EQ(nfe.pag.Count(), 0);
  EXPECT_EQ(nfe.autXML.Count(), 0);
  EXPECT_EQ(nfe.Ide.NFref.Count(), 0);
  EXPECT_EQ(nfe.Transp.Vol.Count(), 0);
  EXPECT_EQ(nfe.Cobr.Dup.Count(), 0);
  EXPECT_EQ(nfe.InfAdic.procRef.Count(), 0);
  EXPECT_EQ(nfe.cana.fordia.Count(), 0);
  EXPECT_EQ(nfe.agropecuario.defensivo.Count(), 0);
  // Counts cannot be negative, so a zero sum proves that each of these lists is empty.
  EXPECT_EQ(nfe.Transp.Reboque.Count() + nfe.InfAdic.obsCont.Count() + nfe.InfAdic.obsFisco.Count() +
                nfe.cana.deduc.Count() + nfe.Ide.gPagAntecipado.refNFe.Count(),
            0);
  // These four are the texts a TProcDFe is created with. The protocol a document makes for itself
  // gets empty ones.
  EXPECT_EQ(QStringList({nfe.procNFe.Versao(), nfe.procNFe.NameSpace(), nfe.procNFe.tagGrupo(), nfe.procNFe.tagDFe()}),
            QStringList({"", "", "", ""}));
  EXPECT_EQ(nfe.Ide.gCompraGov.refDFeAnt.Count(), 0);
  // The addresses of the issuer and the recipient start with a country already filled in, while
  // the pickup and delivery places below start with code 0 and an empty name. Sharing one set of
  // defaults among the four would break one pair or the other.
  EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
  EXPECT_EQ(nfe.Emit.EnderEmit.xPais, "BRASIL");
  EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
  EXPECT_EQ(nfe.Dest.EnderDest.xPais, "BRASIL");
  EXPECT_EQ(nfe.Retirada.cPais, 0);
  EXPECT_EQ(nfe.Retirada.xPais, "");
  EXPECT_EQ(nfe.Entrega.cPais, 0);
  EXPECT_EQ(nfe.Entrega.xPais, "");
  EXPECT_EQ(nfe.Emit.CRT, crtRegimeNormal);
  EXPECT_EQ(nfe.Ide.tpNF, tnEntrada);
  EXPECT_EQ(nfe.Ide.modelo, 0);
  EXPECT_EQ(nfe.Ide.indPag, ipVista);
  EXPECT_EQ(nfe.Ide.tpImp, tiSemGeracao);
  EXPECT_EQ(nfe.Ide.tpAmb, taProducao);
  EXPECT_EQ(nfe.Ide.indIntermed, iiSemOperacao);
  EXPECT_EQ(nfe.Ide.tpNFDebito, tdNenhum);
  EXPECT_EQ(nfe.Ide.tpNFCredito, tcNenhum);
  EXPECT_EQ(nfe.Ide.gCompraGov.tpEnteGov, tcgNenhum);
  EXPECT_EQ(nfe.Dest.indIEDest, inContribuinte);
  EXPECT_EQ(nfe.Transp.modFrete, mfContaEmitente);
  EXPECT_EQ(nfe.Total.ISSQNtot.cRegTrib, RTISSMicroempresaMunicipal);
  EXPECT_EQ(nfe.agropecuario.guiaTransito.tpGuia, tpgNenhum);
  EXPECT_EQ(nfe.pag.vTroco, Currency(0));
  EXPECT_TRUE(nfe.procNFe.nProt.isEmpty());
  EXPECT_EQ(nfe.Ide.idDest, doInterna);
  EXPECT_EQ(nfe.Ide.tpEmis, teNormal);
  EXPECT_EQ(nfe.Ide.finNFe, fnNormal);
  EXPECT_EQ(nfe.Ide.indFinal, cfNao);
  EXPECT_EQ(nfe.Ide.indPres, pcNao);
  EXPECT_EQ(nfe.Ide.procEmi, peAplicativoContribuinte);
  // The three numbers are added to keep the check short; one of them starting at a nonzero value
  // makes the sum differ from 0.
  EXPECT_EQ(nfe.Ide.serie + nfe.Ide.nNF + nfe.Ide.cNF, 0);
  EXPECT_EQ(nfe.Total.vNFTot, 0);
  EXPECT_EQ(nfe.Emit.EnderEmit.CEP + nfe.Dest.EnderDest.CEP, 0);
  // New appends an item and returns a pointer to it, so a default of the item can be read in the
  // same expression.
  EXPECT_EQ(nfe.Ide.NFref.New()->RefECF.modelo, ECFModRefVazio);
  const TprocRefCollectionItem* processo = nfe.InfAdic.procRef.New();
  EXPECT_EQ(processo->indProc, ipSEFAZ);
  EXPECT_EQ(processo->tpAto, taNenhum);

  TpagCollectionItem* pag = nfe.pag.New();
  EXPECT_EQ(pag->indPag, ipNenhum);
  EXPECT_EQ(pag->tPag, fpDinheiro);
  EXPECT_EQ(pag->tpIntegra, tiNaoInformado);
  // The size matters together with the next check: 255 is the largest value of an unsigned byte,
  // and a signed byte would give -1 when widened to int.
  static_assert(sizeof(pag->tBand) == 1, "one byte, holding 255");
  // The cast compares the stored number itself. 255 acts as "no card brand": the conversion to
  // text below gives an empty string for it, just as ipNenhum does for the payment indicator.
  EXPECT_EQ(int(pag->tBand), 255);
  EXPECT_EQ(BandeiraCartaoToStr(pag->tBand), "");
  EXPECT_EQ(IndicadorPagamentoToStrEx(pag->indPag), "");
}

// Does for one item what the previous test does for the document. Here too "none" values stand
// beside real first values, such as pis01, cof01, ipi00 and mdiTaxi, so a changed default would
// alter items whose tax group was never filled.
TEST(NFeClasses, NewItemDefaults)
{
  TNFe nfe;
  const TDetCollectionItem* d = nfe.Det.New();
  const TProd& p = d->Prod;
  // One sum covers the eight lists of a product; a single item in one of them makes it nonzero.
  EXPECT_EQ(p.DI.Count() + p.NVE.Count() + p.rastro.Count() + p.med.Count() + p.arma.Count() +
                p.detExport.Count() + p.CredPresumido.Count() + p.comb.origComb.Count(),
            0);
  EXPECT_EQ(p.indEscala, ieNenhum);
  EXPECT_EQ(IndEscalaToStr(p.indEscala), "");
  EXPECT_EQ(p.IndTot, itSomaTotalNFe);
  EXPECT_EQ(p.indBemMovelUsado, tieNenhum);
  EXPECT_EQ(p.tpCredPresIBSZFM, tcpNenhum);
  EXPECT_EQ(p.veicProd.tpOP, toVendaConcessionaria);
  EXPECT_EQ(p.veicProd.condVeic, cvAcabado);
  const TImposto& t = d->Imposto;
  // Both tax situation codes of the ICMS group start at their empty value, so a new item is
  // committed to neither of the two, unlike PIS, COFINS and IPI below.
  EXPECT_EQ(t.ICMS.CST, cstVazio);
  EXPECT_EQ(t.ICMS.CSOSN, csosnVazio);
  EXPECT_EQ(t.ICMS.orig, oeNacional);
  EXPECT_EQ(t.ICMS.modBC, dbiMargemValorAgregado);
  EXPECT_EQ(t.ICMS.modBCST, dbisPrecoTabelado);
  EXPECT_EQ(t.ICMS.motDesICMS, mdiTaxi);
  EXPECT_EQ(t.ICMS.motDesICMSST, mdiTaxi);
  EXPECT_EQ(t.ICMS.motRedAdRem, motTranspColetivo);
  EXPECT_EQ(t.ICMS.indDeduzDeson, tieNenhum);
  EXPECT_EQ(t.PIS.CST, pis01);
  EXPECT_EQ(t.COFINS.CST, cof01);
  EXPECT_EQ(t.IPI.CST, ipi00);
  EXPECT_EQ(t.PISST.indSomaPISST, ispNenhum);
  EXPECT_EQ(t.COFINSST.indSomaCOFINSST, iscNenhum);
  EXPECT_EQ(t.ISSQN.indISSRet, iirSim);
  EXPECT_EQ(t.ISSQN.indISS, iiExigivel);
  EXPECT_EQ(t.ISSQN.indIncentivo, iiSim);
  EXPECT_EQ(t.ISSQN.cSitTrib, ISSQNcSitTribVazio);
  // A new import declaration, weapon and fuel origin start at their first values.
  TProd novo;
  // A separate product is used because New changes the lists, while the item above is reached only
  // through const references.
  const TDICollectionItem* di = novo.DI.New();
  EXPECT_EQ(di->tpViaTransp, tvMaritima);
  EXPECT_EQ(di->tpIntermedio, tiContaPropria);
  EXPECT_EQ(di->adi.Count(), 0);
  EXPECT_EQ(novo.arma.New()->tpArma, taUsoPermitido);
  EXPECT_EQ(novo.comb.origComb.New()->indImport, iiNacional);
  // The tax-reform tree: every value 0, the ZFM kind a real value.
  const TIBSCBS& r = t.IBSCBS;
  EXPECT_EQ(r.CST, cstNenhum);
  EXPECT_TRUE(r.cClassTrib.isEmpty());
  EXPECT_EQ(r.indDoacao, tieNenhum);
  EXPECT_EQ(r.gIBSCBS.gCBS.gALCZFMCBS.tpALCZFMCBS, tpALCZFMCBSnOpInd);
  EXPECT_EQ(r.gIBSCBS.gTribRegular.CSTReg, cstNenhum);
  EXPECT_EQ(r.gCredPresOper.cCredPres, cpNenhum);
  EXPECT_EQ(r.gCredPresIBSZFM.tpCredPresIBSZFM, tcpNenhum);
  // Takes one number from each of several depths and branches of the tree as a quick check; the
  // test that uses NumerosIBSCBS goes through the numbers one by one.
  EXPECT_EQ(r.gIBSCBS.vBC + r.gIBSCBS.gIBSUF.gDif.pDif + r.gIBSCBSMono.vTotCBSMonoItem +
                r.gIBSCBSMono.gCBSMonoAdValorem.gMonoPadrao.pAliqMonoCBS +
                r.gCredPresOper.gIBSCredPres.vCredPres,
            0);
  // The period is a date type, so it is converted to its number of days; 0 means that no period
  // was set.
  EXPECT_EQ(double(r.gAjusteCompet.competApur), 0);
  // The list does not number its items: the item number is the writer's to set.
  EXPECT_EQ(QList<int>({p.nItem, nfe.Det.New()->Prod.nItem, nfe.Det.Add()->Prod.nItem}), QList<int>({0, 0, 0}));
}

// The numbers of a new item's product and taxes that are not amounts start at 0 as the amounts do.
TEST(NFeClasses, EveryPlainNumberOfANewItemStartsAtZero)
{
  // An item can live on its own, outside a TDetCollection, which lets the item tests do without a
  // whole document.
  TDetCollectionItem d;
  TProd& p = d.Prod;
  const TAdiCollectionItem* adi = p.DI.New()->adi.New();
  const TCredPresumidoCollectionItem* cred = p.CredPresumido.New();
  const TveicProd& v = p.veicProd;
  const Tencerrante& e = p.comb.encerrante;
  const TISSQN& iss = d.Imposto.ISSQN;
  // The parentheses matter: QList<double>(4, 0) is four zeros, while braces would give a list of
  // the two values 4 and 0.
  EXPECT_EQ(QList<double>({p.vUnCom, p.vUnTrib, cred->pCredPresumido, cred->vCredPresumido}),
            QList<double>(4, 0));
  // The fields are widened to int64_t so that integers of different sizes fit in one list. It has
  // 17 entries, and the expected list must have the same length, so adding a field here means
  // raising that number too.
  EXPECT_EQ(QList<int64_t>({adi->nAdicao, adi->nSeqAdi, p.comb.origComb.New()->cUFOrig, v.anoMod, v.anoFab, v.tpVeic,
                            v.espVeic, v.lota, v.tpRest, p.comb.cProdANP, e.nBico, e.nBomba, e.nTanque,
                            d.Imposto.IPI.qSelo, iss.cMunFG, iss.cMun, iss.cPais}),
            QList<int64_t>(17, 0));
}

// Guards against groups of the same shape sharing storage. A value is written to one branch and
// its sibling must still read as untouched; if the two were one object, the 3 set for gIBSUF would
// also appear in gCBS or gIBSMun.
TEST(NFeClasses, SubGroupsAreDistinctObjects)
{
  TDetCollectionItem d;
  d.Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif = 3;
  EXPECT_EQ(d.Imposto.IBSCBS.gIBSCBS.gCBS.gDif.pDif, 0);
  EXPECT_EQ(d.Imposto.IBSCBS.gIBSCBS.gIBSMun.gDif.pDif, 0);
  d.Imposto.IBSCBS.gCredPresOper.gIBSCredPres.pCredPres = 1;
  EXPECT_EQ(d.Imposto.IBSCBS.gCredPresOper.gCBSCredPres.pCredPres, 0);
  d.obsCont.xTexto = "a";
  EXPECT_EQ(d.obsFisco.xTexto, "");
}

// Every number of an item's tax-reform tree, as one list for both trees of a copy.
std::vector<double*> NumerosIBSCBS(TIBSCBS& r)
{
  // The pointers go straight into the tree passed in, so the list is valid only while that tree
  // lives. The order is fixed by this code, hence index i names the same field in every tree, and
  // the copy tests depend on that. A new number in the tree must be added here, or neither its
  // default nor its copy is checked.
  auto& g = r.gIBSCBS;
  auto& m = r.gIBSCBSMono;
  std::vector<double*> v{&g.vBC, &g.vIBS, &g.gIBSUF.pIBSUF, &g.gIBSUF.vIBSUF, &g.gIBSMun.pIBSMun, &g.gIBSMun.vIBSMun,
                         &g.gCBS.pCBS, &g.gCBS.vCBS, &g.gCBS.gALCZFMCBS.pAliqEfetRegCBS, &g.gCBS.gALCZFMCBS.vTribRegCBS};
  // Generic because the three groups differ in their own rate and value fields but have gDif,
  // gDevTrib and gRed in common. Each call appends six pointers: after the ten above, the first
  // call fills indexes 10 to 15 and the three calls together bring the list to 28.
  const auto valores = [&v](auto& x) {
    for (double* d : {&x.gDif.pDif, &x.gDif.vDif, &x.gDevTrib.pDevTrib, &x.gDevTrib.vDevTrib, &x.gRed.pRedAliq,
                      &x.gRed.pAliqEfet})
      v.push_back(d);
  };
  valores(g.gIBSUF);
  valores(g.gIBSMun);
  valores(g.gCBS);
  auto& tr = g.gTribRegular;
  auto& tg = g.gTribCompraGov;
  auto& ir = m.gIBSMonoAdRem;
  auto& iv = m.gIBSMonoAdValorem;
  auto& cr = m.gCBSMonoAdRem;
  auto& cv = m.gCBSMonoAdValorem;
  auto& cp = r.gCredPresOper;
  // The periods are listed through their Val member, the double beneath the date, so that they can
  // stand in the same list as the amounts.
  v.insert(v.end(),
           {&tr.pAliqEfetRegIBSUF, &tr.vTribRegIBSUF, &tr.pAliqEfetRegIBSMun, &tr.vTribRegIBSMun, &tr.pAliqEfetRegCBS,
            &tr.vTribRegCBS, &tg.pAliqIBSUF, &tg.vTribIBSUF, &tg.pAliqIBSMun, &tg.vTribIBSMun, &tg.pAliqCBS,
            &tg.vTribCBS, &ir.gMonoPadrao.qBCMono, &ir.gMonoPadrao.adRemIBS, &ir.gMonoPadrao.vIBSMono,
            &ir.gMonoReten.qBCMonoReten, &ir.gMonoReten.adRemIBSReten, &ir.gMonoReten.vIBSMonoReten,
            &ir.gMonoRet.vIBSMonoRet, &ir.gpBioDiferenca.qBCBioComb, &ir.gpBioDiferenca.vIBSDiferenca,
            &iv.gMonoPadrao.vBCMono, &iv.gMonoPadrao.pAliqMonoUF, &iv.gMonoPadrao.vIBSMonoUF,
            &iv.gMonoPadrao.pAliqMonoMun, &iv.gMonoPadrao.vIBSMonoMun, &iv.gMonoPadrao.vIBSMono,
            &iv.gMonoReten.vBCMonoReten, &iv.gMonoReten.pAliqMonoReten, &iv.gMonoReten.vIBSMonoReten,
            &iv.gMonoRet.vIBSMonoRet, &iv.gpBioDiferenca.qBCBioComb, &iv.gpBioDiferenca.vIBSDiferenca,
            &cr.gMonoPadrao.qBCMono, &cr.gMonoPadrao.adRemCBS, &cr.gMonoPadrao.vCBSMono, &cr.gMonoReten.qBCMonoReten,
            &cr.gMonoReten.adRemCBSReten, &cr.gMonoReten.vCBSMonoReten, &cr.gMonoRet.vCBSMonoRet,
            &cr.gpBioDiferenca.qBCBioComb, &cr.gpBioDiferenca.vCBSDiferenca, &cv.gMonoPadrao.vBCMono,
            &cv.gMonoPadrao.pAliqMonoCBS, &cv.gMonoPadrao.vCBSMono, &cv.gMonoReten.vBCMonoReten,
            &cv.gMonoReten.pAliqMonoReten, &cv.gMonoReten.vCBSMonoReten, &cv.gMonoRet.vCBSMonoRet,
            &cv.gpBioDiferenca.qBCBioComb, &cv.gpBioDiferenca.vCBSDiferenca, &m.vTotIBSMonoItem, &m.vTotCBSMonoItem,
            &r.gTransfCred.vIBS, &r.gTransfCred.vCBS, &r.gAjusteCompet.vIBS, &r.gAjusteCompet.vCBS,
            &r.gAjusteCompet.competApur.Val, &r.gEstornoCred.vIBSEstCred, &r.gEstornoCred.vCBSEstCred,
            &cp.vBCCredPres, &cp.gIBSCredPres.pCredPres, &cp.gIBSCredPres.vCredPres,
            &cp.gIBSCredPres.vCredPresCondSus, &cp.gCBSCredPres.pCredPres, &cp.gCBSCredPres.vCredPres,
            &cp.gCBSCredPres.vCredPresCondSus, &r.gCredPresIBSZFM.competApur.Val,
            &r.gCredPresIBSZFM.vCredPresIBSZFM,
            // What the package carries besides: the withheld quantity and rate, the deferral.
            &ir.gMonoRet.qBCMonoRet, &ir.gMonoRet.adRemIBSRet, &iv.gMonoRet.qBCMonoRet, &iv.gMonoRet.adRemIBSRet,
            &cr.gMonoRet.qBCMonoRet, &cr.gMonoRet.adRemCBSRet, &cv.gMonoRet.qBCMonoRet, &cv.gMonoRet.adRemCBSRet,
            &m.gMonoDif.pDifIBS, &m.gMonoDif.vIBSMonoDif, &m.gMonoDif.pDifCBS, &m.gMonoDif.vCBSMonoDif});
  return v;
}

// A new item's tree holds 0 in every number; copying an item's taxes copies each of them into the target's
// own groups.
TEST(NFeClasses, EveryNumberOfTheTaxReformTreeStartsAtZeroAndIsCopied)
{
  TDetCollectionItem origem;
  // Taken once and used for both reading and writing; origem must outlive these pointers, as the
  // address comparison at the end uses them again.
  const std::vector<double*> numeros = NumerosIBSCBS(origem.Imposto.IBSCBS);
  // Checking and filling share one loop on purpose: if two entries led to the same storage, the
  // second visit would find the value written by the first instead of 0. Each number gets (i + 1)
  // / 4, so index 0 holds 0.25 and index 3 holds 1. No value is 0 and none repeats, so a field
  // left out or taken from another one shows, and quarters are exact in a double, so plain
  // equality is enough.
  for (size_t i = 0; i < numeros.size(); ++i) {
    EXPECT_EQ(*numeros[i], 0) << "number " << i;
    *numeros[i] = double(i + 1) / 4;
  }
  // The list holds only doubles, so two text fields deep in the tree are set and checked by hand.
  origem.Imposto.IBSCBS.gIBSCBS.gCBS.gALCZFMCBS.nProcSuframa = QStringLiteral("P1");
  origem.Imposto.IBSCBS.gIBSCBS.gTribRegular.cClassTribReg = QStringLiteral("000001");
  TDetCollectionItem alvo;
  // Assign is called at the level of all the taxes, so the copy has to pass through every level
  // down to the innermost groups.
  alvo.Imposto.Assign(origem.Imposto);
  const std::vector<double*> copiados = NumerosIBSCBS(alvo.Imposto.IBSCBS);
  // Equal values at different addresses are what make the copy deep; a tree that merely shared its
  // groups would pass the first check and fail the second.
  for (size_t i = 0; i < copiados.size(); ++i) {
    EXPECT_EQ(*copiados[i], double(i + 1) / 4) << "number " << i;
    EXPECT_NE(copiados[i], numeros[i]);
  }
  EXPECT_EQ(alvo.Imposto.IBSCBS.gIBSCBS.gCBS.gALCZFMCBS.nProcSuframa, QStringLiteral("P1"));
  EXPECT_EQ(alvo.Imposto.IBSCBS.gIBSCBS.gTribRegular.cClassTribReg, QStringLiteral("000001"));
}

// The item's selective tax and reference and the tax-reform totals: every value starts empty and is copied
// into the target's own groups.
TEST(NFeClasses, TheSelectiveTaxTheItemReferenceAndTheTaxReformTotalsStartEmptyAndAreCopied)
{
  TDetCollectionItem item;
  TgIS& is = item.Imposto.ISel;
  TTotal total;
  // Joins the numbers of two separate objects, the item's selective tax and the document's totals,
  // in one fixed order. It captures nothing, so the same lambda serves the originals and the
  // copies.
  const auto numeros = [](TgIS& s, TTotal& o) {
    TIBSCBSTot& b = o.IBSCBSTot;
    return std::vector<double*>{&s.vBCIS, &s.pIS, &s.adRemIS, &s.qTrib, &s.vIS, &o.ISTot.vIS, &b.vBCIBSCBS,
                                &b.gIBS.gIBSUFTot.vDif, &b.gIBS.gIBSUFTot.vDevTrib, &b.gIBS.gIBSUFTot.vIBSUF,
                                &b.gIBS.gIBSMunTot.vDif, &b.gIBS.gIBSMunTot.vDevTrib, &b.gIBS.gIBSMunTot.vIBSMun,
                                &b.gIBS.vIBS, &b.gIBS.vCredPres, &b.gIBS.vCredPresCondSus, &b.gCBS.vDif,
                                &b.gCBS.vDevTrib, &b.gCBS.vCBS, &b.gCBS.vCredPres, &b.gCBS.vCredPresCondSus,
                                &b.gMono.vIBSMono, &b.gMono.vCBSMono, &b.gMono.vIBSMonoReten, &b.gMono.vCBSMonoReten,
                                &b.gMono.vIBSMonoRet, &b.gMono.vCBSMonoRet, &b.gEstornoCred.vIBSEstCred,
                                &b.gEstornoCred.vCBSEstCred};
  };
  const std::vector<double*> origem = numeros(is, total);
  // As in the tree test, each number must still be 0 when reached and then gets its own quarter:
  // 0.25, 0.5, 0.75 and so on.
  for (size_t i = 0; i < origem.size(); ++i) {
    EXPECT_EQ(*origem[i], 0) << "number " << i;
    *origem[i] = double(i + 1) / 4;
  }
  // The texts are read before they are filled below, so this is still the state of a new item.
  EXPECT_EQ(QStringList({is.CSTIS, is.cClassTribIS, is.uTrib, item.DFeReferenciado.chaveAcesso}),
            QStringList({"", "", "", ""}));
  EXPECT_EQ(item.DFeReferenciado.nItem, 0);
  // Each temporary document lives until the end of its statement, long enough for the comparison.
  EXPECT_EQ(TNFe().Ide.gCompraGov.tpOperGov, togNenhum);
  EXPECT_EQ(TNFe().Ide.gCompraGov.pRedutor, 0);
  is.CSTIS = QStringLiteral("000");
  is.cClassTribIS = QStringLiteral("000001");
  is.uTrib = QStringLiteral("KG");
  item.DFeReferenciado.chaveAcesso = QStringLiteral("CH");
  item.DFeReferenciado.nItem = 4;

  TDetCollectionItem outroItem;
  // The whole item is assigned here, not just its taxes, because DFeReferenciado belongs to the
  // item and lies outside Imposto.
  outroItem.Assign(item);
  TTotal outroTotal;
  outroTotal.Assign(total);
  const std::vector<double*> copia = numeros(outroItem.Imposto.ISel, outroTotal);
  // The expected value is worked out from the index again and not read from the source, so a
  // source changed by the copying could not hide a mistake.
  for (size_t i = 0; i < copia.size(); ++i) {
    EXPECT_EQ(*copia[i], double(i + 1) / 4) << "number " << i;
    EXPECT_NE(copia[i], origem[i]);
  }
  const TgIS& c = outroItem.Imposto.ISel;
  EXPECT_EQ(QStringList({c.CSTIS, c.cClassTribIS, c.uTrib, outroItem.DFeReferenciado.chaveAcesso}),
            QStringList({"000", "000001", "KG", "CH"}));
  EXPECT_EQ(outroItem.DFeReferenciado.nItem, 4);
}

// Goes through the life of a list: adding, reading, replacing, deleting and clearing, with indexes
// just outside both ends at each operation that takes one.
TEST(NFeClasses, CollectionsAddReadReplaceAndFailOutsideTheList)
{
  TNFe nfe;
  for (int n = 0; n < 3; ++n) {
    // New serves positions 0 and 2 and Add position 1. Both must append at the end and return the
    // very item that Items then gives.
    TDetCollectionItem* it = n % 2 ? nfe.Det.Add() : nfe.Det.New();
    EXPECT_EQ(nfe.Det.Items(n), it);
    it->Prod.nItem = n + 1;
  }
  // With three items the valid indexes are 0 to 2, so 3 is the first one past the end.
  EXPECT_THROW(nfe.Det.Items(3), EKitListError);
  EXPECT_THROW(nfe.Det.Items(-1), EKitListError);
  EXPECT_THROW(nfe.Det.Delete(3), EKitListError);
  EXPECT_THROW(nfe.Det.Delete(-1), EKitListError);
  auto replacement = std::make_unique<TDetCollectionItem>();
  replacement->Prod.nItem = 99;
  // SetItems must refuse an index equal to the count and not append there; the count checked below
  // shows that the failed calls left the list at three items.
  EXPECT_THROW(nfe.Det.SetItems(3, std::make_unique<TDetCollectionItem>()), EKitListError);
  EXPECT_THROW(nfe.Det.SetItems(-1, std::make_unique<TDetCollectionItem>()), EKitListError);
  EXPECT_EQ(nfe.Det.Count(), 3);
  // The list takes over the new item, so replacement is empty afterwards. The item numbers go from
  // 1, 2, 3 to 1, 99, 3.
  nfe.Det.SetItems(1, std::move(replacement));
  EXPECT_EQ(nfe.Det[1]->Prod.nItem, 99);
  // Deleting the first item moves the others down, so the numbers become 99, 3 and index 0 now
  // gives the replacement.
  nfe.Det.Delete(0);
  EXPECT_EQ(nfe.Det.Count(), 2);
  EXPECT_EQ(nfe.Det[0]->Prod.nItem, 99);
  nfe.Ide.gCompraGov.refDFeAnt.New();
  nfe.Ide.gPagAntecipado.refNFe.New();
  TpgtoVinc vinc;
  vinc.pgto.Add()->nPag = 1;
  EXPECT_EQ(vinc.pgto.Count(), 1);
  nfe.Det.Clear();
  EXPECT_EQ(nfe.Det.Count(), 0);
}

// Assign must replace and not append or merge, and the items it makes must belong to the target
// alone.
TEST(NFeClasses, AssignOfACollectionReplacesItsItems)
{
  // The target starts with more items than the source, five against three, so a copy that only
  // overwrote matching positions would leave D3 and D4 behind.
  TRastroCollection src, dst;
  for (int i = 0; i < 3; ++i)
    src.New()->nLote = QStringLiteral("S%1").arg(i);
  for (int i = 0; i < 5; ++i)
    dst.New()->nLote = QStringLiteral("D%1").arg(i);
  dst.Assign(src);
  ASSERT_EQ(dst.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dst[i]->nLote, src[i]->nLote);
    EXPECT_NE(dst[i], src[i]);
  }
  // Writing through the copy and reading the source confirms that the two lists share no item.
  dst[0]->nLote = "mudou";
  EXPECT_EQ(src[0]->nLote, "S0");
}

// Compares whole documents through their printed form, which catches a field lost at any level
// that Impressao prints. It goes in three steps: copy over a different document, change the copy,
// then destroy the source.
TEST(NFeClasses, FullDocumentsCopyDeeply)
{
  for (int modelo : {65, 55}) {
    // Held by a unique_ptr so that the source can be destroyed before the end of the test, while
    // the copy lives on.
    auto source = std::make_unique<TNFe>();
    PreencherNFe(*source, modelo, 7);
    const QStringList original = Impressao(*source);
    // The lower bound keeps the test meaningful: two nearly empty printouts would also be equal.
    ASSERT_GT(original.size(), 400) << modelo;

    TNFe copy;
    // The target is filled with the other model, so old values have to be replaced. In an empty
    // target, a field that Assign forgot could only be noticed by being missing, never by being
    // stale.
    PreencherNFe(copy, modelo == 65 ? 55 : 65, 2); // a different document to be overwritten
    copy.pag.vTroco = Currency(3); // the fixture gives every document the same change
    // ... and the same government purchase and advance payment
    copy.Ide.gCompraGov.tpEnteGov = tcgUniao;
    copy.Ide.gCompraGov.pRedutor = 1;
    copy.Ide.gCompraGov.tpOperGov = togNenhum;
    // Both the content and the length of this list are made different: an existing entry is
    // overwritten and another appended, so Assign has to remove the surplus one too.
    copy.Ide.gPagAntecipado.refNFe[0]->refDFEChave = QStringLiteral("velha");
    copy.Ide.gPagAntecipado.refNFe.New()->refDFEChave = QStringLiteral("velha2");
    copy.Ide.dPrevEntrega = bv::EncodeDate(2020, 1, 1); // ... and the same delivery forecast and total
    copy.Total.vNFTot = 1;
    copy.Assign(*source);
    // Since the target differed beforehand, equal printouts mean that the old values were replaced
    // and the extra list entries are gone.
    EXPECT_EQ(Impressao(copy), original) << modelo;
    EXPECT_EQ(copy.Ide.dPrevEntrega, source->Ide.dPrevEntrega);
    EXPECT_EQ(copy.Total.vNFTot, source->Total.vNFTot);
    // Checks the number of entries before their addresses; the different addresses show that the
    // copy has items of its own.
    EXPECT_EQ(copy.Ide.gCompraGov.refDFeAnt.Count(), 2);
    EXPECT_NE(copy.Ide.gCompraGov.refDFeAnt[0], source->Ide.gCompraGov.refDFeAnt[0]);
    EXPECT_NE(copy.Det[0], source->Det[0]);
    EXPECT_NE(copy.Det[0]->Prod.rastro[0], source->Det[0]->Prod.rastro[0]);
    EXPECT_EQ(copy.Det[0]->Imposto.IBSCBS.gIBSCBSMono.gCBSMonoAdValorem.gMonoPadrao.pAliqMonoCBS, 2.5);
    EXPECT_EQ(copy.pag.vTroco, Currency(19.75));

    // Changing the copy anywhere leaves the source alone.
    copy.Det[0]->Prod.xProd = "ALTERADO";
    copy.Det[0]->Prod.rastro[0]->qLote = Currency(9);
    // Index 6 needs at least seven items in the copied document. The change is made deep inside
    // one of them, to reach a nested group and not only the item's own fields.
    copy.Det[6]->Imposto.IBSCBS.gIBSCBS.gCBS.gDif.vDif = 7;
    copy.Det.New();
    copy.pag[1]->tBand = bcElo;
    copy.pag.vTroco = Currency(1);
    copy.Ide.gCompraGov.refDFeAnt[1]->refDFeChave = "x";
    copy.Total.IBSCBSTot.gMono.vCBSMonoRet = 3;
    copy.InfAdic.procRef[0]->tpAto = taConvenioICMS;
    // The printout taken before the copy serves as reference: none of the changes above, whether
    // in values, list lengths or nested groups, may appear in the source.
    EXPECT_EQ(Impressao(*source), original) << modelo;
    const QStringList changed = Impressao(copy);
    // Makes sure that the changes do reach the printout; otherwise the check on the source would
    // prove nothing.
    EXPECT_NE(changed, original);

    // The copy does not depend on the source's objects.
    source.reset();
    // A copy that still pointed into the destroyed document would not reliably print the same text
    // again.
    EXPECT_EQ(Impressao(copy), changed);
  }
}

// Assign copies what was received in the protocol but leaves the target's version, namespace and
// two tag names alone, since those come from the constructor.
TEST(NFeClasses, ProtocolCopiesValuesNotItsCreationTexts)
{
  // The four arguments are, in order, the texts that Versao, NameSpace, tagGrupo and tagDFe
  // return, as the check on b's own texts shows.
  TProcDFe a("4.00", "http://www.portalfiscal.inf.br/nfe", "nfeProc", "NFe");
  a.PathDFe = "nfe.xml";
  a.PathRetConsReciDFe = "reci.xml";
  a.PathRetConsSitDFe = "sit.xml";
  a.Id = "ID135";
  a.tpAmb = taHomologacao;
  a.verAplic = "SP_NFCE";
  a.chDFe = "35250311222333000181650010000001011202504111";
  a.dhRecbto = TDateTime(45000.5);
  // The offset is stored together with the time it belongs to, and Para is later asked for the
  // offset of that same time.
  a.FusoRecbto = {a.dhRecbto, "-04:00"};
  a.nProt = "135";
  a.digVal = "dig=";
  a.cStat = 100;
  a.xMotivo = "Autorizado";
  a.cMsg = 7;
  a.xMsg = "Mensagem";
  a.XML_DFe = "<NFe/>";
  a.XML_prot = "<protNFe/>";
  // Created with texts that all differ from those of a, so that a copied creation text would be
  // noticed.
  TProcDFe b("1", "ns", "g", "d");
  b.Assign(a);
  // Every protocol value, each its own, so a value left out or taken from another field shows.
  EXPECT_EQ(QStringList({b.PathDFe, b.PathRetConsReciDFe, b.PathRetConsSitDFe, b.Id, b.verAplic, b.chDFe,
                         b.nProt, b.digVal, b.xMotivo, b.xMsg, b.XML_DFe, b.XML_prot}),
            QStringList({"nfe.xml", "reci.xml", "sit.xml", "ID135", "SP_NFCE",
                         "35250311222333000181650010000001011202504111", "135", "dig=", "Autorizado",
                         "Mensagem", "<NFe/>", "<protNFe/>"}));
  EXPECT_EQ(b.tpAmb, taHomologacao);
  EXPECT_EQ(b.dhRecbto, TDateTime(45000.5));
  // The offset the time was read with goes along, so the copy writes the time as it was read.
  EXPECT_EQ(b.FusoRecbto.Para(b.dhRecbto), "-04:00");
  EXPECT_EQ(b.cStat, 100);
  EXPECT_EQ(b.cMsg, 7);
  EXPECT_EQ(QStringList({b.Versao(), b.NameSpace(), b.tagGrupo(), b.tagDFe()}),
            QStringList({"1", "ns", "g", "d"}));
  // Assigning a whole document has to carry its protocol along as well.
  TNFe n1, n2;
  n1.procNFe.xMotivo = "Autorizado";
  n2.Assign(n1);
  EXPECT_EQ(n2.procNFe.xMotivo, "Autorizado");
}

// CombDescricao reads tpComb as a number and, for 1 to 18, gives the two-digit code followed by
// its name. Other content comes back as it was written, whether a number out of range, such as 19,
// 0 or -1, an empty text or a word.
TEST(NFeClasses, FuelDescriptionAndCfop)
{
  TveicProd v;
  const struct {
    const char* tpComb;
    const char* text;
  } cases[] = {{"2", "02 - GASOLINA"},
               {"02", "02 - GASOLINA"},
               {"18", "18 - GASOLINA/ELETRICO"},
               {"1", "01 - ALCOOL"},
               {"3", "03 - DIESEL"},
               {"4", "04 - GASOGENIO"},
               {"5", "05 - GAS METANO"},
               {"6", "06 - ELETRICO/FONTE INTERNA"},
               {"7", "07 - ELETRICO/FONTE EXTERNA"},
               {"8", "08 - GASOL/GAS NATURAL COMBUSTIVEL"},
               // Read in base 10 whatever its leading zeros.
               {"08", "08 - GASOL/GAS NATURAL COMBUSTIVEL"},
               {"010", "10 - DIESEL/GAS NATURAL COMBUSTIVEL"},
               {"9", "09 - ALCOOL/GAS NATURAL COMBUSTIVEL"},
               {"10", "10 - DIESEL/GAS NATURAL COMBUSTIVEL"},
               {"11", "11 - VIDE/CAMPO/OBSERVACAO"},
               {"12", "12 - ALCOOL/GAS NATURAL VEICULAR"},
               {"13", "13 - GASOLINA/GAS NATURAL VEICULAR"},
               {"14", "14 - DIESEL/GAS NATURAL VEICULAR"},
               {"15", "15 - GAS NATURAL VEICULAR"},
               {"16", "16 - ALCOOL/GASOLINA"},
               {"17", "17 - GASOLINA/ALCOOL/GAS NATURAL"},
               {"19", "19"},
               {"-1", "-1"},
               {"0", "0"},
               {"", ""},
               {"gasolina", "gasolina"}};
  for (const auto& c : cases) {
    v.tpComb = c.tpComb;
    EXPECT_EQ(v.CombDescricao(), c.text) << c.tpComb;
  }
  // The CFOP is stored and copied with its surrounding blanks; trimming is not the model's task.
  TProd p, q;
  p.CFOP = " 5102 ";
  q.Assign(p);
  EXPECT_EQ(q.CFOP, " 5102 ");
}

// Every collection of the document's unit has Add beside New.
template <class C>
constexpr bool kTemAdd = requires(C& c) { c.Add(); };
// Decided at compile time: the requires expression only asks whether c.Add() would compile and
// never runs it. A collection without Add gives false, so the build stops at this assertion with
// its condition shown.
static_assert(kTemAdd<TNFrefCollection> && kTemAdd<TautXMLCollection> && kTemAdd<TNVECollection> &&
              kTemAdd<TAdiCollection> && kTemAdd<TDICollection> && kTemAdd<TdetExportCollection> &&
              kTemAdd<TRastroCollection> && kTemAdd<TMedCollection> && kTemAdd<TArmaCollection> &&
              kTemAdd<TorigCombCollection> && kTemAdd<TCredPresumidoCollection> && kTemAdd<TDetCollection> &&
              kTemAdd<TReboqueCollection> && kTemAdd<TLacresCollection> && kTemAdd<TVolCollection> &&
              kTemAdd<TDupCollection> && kTemAdd<TpagCollection> && kTemAdd<TobsContCollection> &&
              kTemAdd<TobsFiscoCollection> && kTemAdd<TprocRefCollection> && kTemAdd<TForDiaCollection> &&
              kTemAdd<TDeducCollection> && kTemAdd<TdefensivoCollection>);

// The tax-reform groups no NF-e class holds copy as the others do, their lists item by item; of the
// tax-reform lists only the payment links have Add besides New.
static_assert(kTemAdd<TpgtoCollection>);
// The negative side is asserted too, so giving one of these three lists an Add breaks the build
// until this line is changed with it.
static_assert(!kTemAdd<TDFErefCollection> && !kTemAdd<TrefDFePagAntCollection> && !kTemAdd<TrefDFeAntCollection>);

// A collection that offers Add without an argument, the same as New.
template <class C>
concept TemAddSemArgumento = requires(C& c) { c.Add(); };
// Asks the same question through a concept, with one list of the tax-reform groups and one of the
// ordinary ones.
static_assert(TemAddSemArgumento<TpgtoCollection> && TemAddSemArgumento<TDetCollection>);
static_assert(!TemAddSemArgumento<TDFErefCollection> && !TemAddSemArgumento<TrefDFePagAntCollection> &&
              !TemAddSemArgumento<TrefDFeAntCollection>);

// No TNFe contains these classes, so the full-document test cannot reach them and their Assign has
// to be tried here directly.
TEST(NFeClasses, TheGroupsNoDocumentHoldsCopyDeeply)
{
  TgCompraGovReduzido gov;
  EXPECT_EQ(gov.tpEnteGov, tcgNenhum);
  EXPECT_EQ(gov.tpOperGov, togNenhum);
  EXPECT_EQ(gov.pRedutor, 0);
  gov.tpEnteGov = tcgMunicipios;
  gov.pRedutor = 12.5;
  gov.tpOperGov = togFornecimento;
  for (const char* k : {"K1", "K2"}) gov.refDFe.New()->refDFeAnt = QString::fromLatin1(k);
  TgCompraGovReduzido outra;
  // The target begins with an entry of its own, which must be gone after Assign: two entries are
  // expected, not three.
  outra.refDFe.New()->refDFeAnt = QStringLiteral("velha");
  outra.Assign(gov);
  ASSERT_EQ(outra.refDFe.Count(), 2);
  // Joining the two texts checks content and order at once; swapped entries would give K2K1.
  EXPECT_EQ(outra.refDFe[0]->refDFeAnt + outra.refDFe[1]->refDFeAnt, QStringLiteral("K1K2"));
  EXPECT_NE(outra.refDFe[0], gov.refDFe[0]);
  // std::tie compares the three fields as one tuple, without copying them.
  EXPECT_EQ(std::tie(outra.tpEnteGov, outra.pRedutor, outra.tpOperGov), std::tie(gov.tpEnteGov, gov.pRedutor, gov.tpOperGov));

  auto vinc = std::make_unique<TpgtoVinc>();
  TpgtoCollectionItem* p = vinc->pgto.Add();
  EXPECT_EQ(p->nPag, 0);
  p->tpMeioPgto = QStringLiteral("03");
  p->CNPJReceb = QStringLiteral("11222333000181");
  p->CNPJBasePSP = QStringLiteral("11222333");
  p->nPag = 2;
  p->idTransacao = QStringLiteral("T1");
  TpgtoVinc copia;
  copia.Assign(*vinc);
  // The source is destroyed before the copy is read, so the values below can only come from the
  // copy's own item.
  vinc.reset();
  ASSERT_EQ(copia.pgto.Count(), 1);
  const TpgtoCollectionItem& c = *copia.pgto[0];
  EXPECT_EQ(QStringList({c.tpMeioPgto, c.CNPJReceb, c.CNPJBasePSP, QString::number(c.nPag), c.idTransacao}),
            QStringList({"03", "11222333000181", "11222333", "2", "T1"}));

  TgPagAntecipadoProd ant;
  EXPECT_EQ(ant.nItemPagAnt, 0);
  ant.chDFePagAnt = QStringLiteral("CH");
  ant.nItemPagAnt = 3;
  TgPagAntecipadoProd ant2;
  ant2.Assign(ant);
  // Both fields are joined into one text, so "CH" and 3 must each have arrived to give CH3.
  EXPECT_EQ(ant2.chDFePagAnt + QString::number(ant2.nItemPagAnt), QStringLiteral("CH3"));
}

} // namespace test_NFeClasses
