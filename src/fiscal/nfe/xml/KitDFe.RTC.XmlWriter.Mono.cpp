/*
 * Builds the XML elements of an item for the single-phase IBS/CBS taxation, the selective tax (IS)
 * and the referenced fiscal document. For the single-phase part, the small predicates of the
 * unnamed namespace first decide which subgroups hold data, then one method per subgroup merges
 * the separate IBS and CBS branches of the model into a single element. Child nodes are appended
 * in the order in which they must appear in the output, so the order of the statements is part of
 * the result. Doubtful or unplaceable data is reported through alerts rather than corrected. Two
 * of the public builders give nullptr when there is nothing to write, so their callers must be
 * ready for it.
 */
#include "fiscal/nfe/xml/KitDFe.RTC.XmlWriter.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/xml/KitStrings.h"

namespace kit {

namespace {

// Presence test shared by the whole file: a number counts as filled in only when strictly above
// zero. {0, 0.01} gives true, while {0, -5} and an empty list give false.
bool Algum(std::initializer_list<double> valores)
{
  for (double v : valores)
    if (v > 0) return true;
  return false;
}

// The quantity of a group that the layout holds once for both taxes: the IBS one, or the CBS one when the
// IBS has none; two different quantities are reported.
double Quantidade(TDFeRTCXmlWriter& w, double qIBS, double qCBS, const QString& ID, const QString& TAG,
                  const QString& Descricao)
{
  // Both quantities must be above zero before they are compared, so a tax that simply has none
  // causes no alert.
  if (qIBS > 0 && qCBS > 0 && qIBS != qCBS)
    w.wAlerta(ID, TAG, Descricao, QStringLiteral("Quantidade do IBS diferente da quantidade da CBS"));
  // The IBS quantity wins even after a mismatch: 100 and 90 raise the alert and give 100, while 0
  // and 90 give 90 with no alert. With neither above zero the CBS figure is returned as it stands.
  return qIBS > 0 ? qIBS : qCBS;
}

// The quantity alone opens this group, and either tax is enough; rates and values are not looked
// at.
bool TemPadrao(const TgIBSCBSMono& m)
{
  return m.gIBSMonoAdRem.gMonoPadrao.qBCMono > 0 || m.gCBSMonoAdRem.gMonoPadrao.qBCMono > 0;
}

// Same rule as for the standard group: a quantity above zero in either tax opens it.
bool TemReten(const TgIBSCBSMono& m)
{
  return m.gIBSMonoAdRem.gMonoReten.qBCMonoReten > 0 || m.gCBSMonoAdRem.gMonoReten.qBCMonoReten > 0;
}

// Looser than the two tests above: a tax value without a quantity is enough. With vIBSMonoRet at
// 12.50 and both quantities at 0 the group is written, its quantity being 0. The rates alone do
// not open it.
bool TemRet(const TgIBSCBSMono& m)
{
  const TgMonoRetIBS& i = m.gIBSMonoAdRem.gMonoRet;
  const TgMonoRetCBS& c = m.gCBSMonoAdRem.gMonoRet;
  return Algum({i.vIBSMonoRet, c.vCBSMonoRet, i.qBCMonoRet, c.qBCMonoRet});
}

// A percentage counts without a value, so a deferral of 100 percent whose amounts are still zero
// is written.
bool TemDif(const TgMonoDif& d)
{
  return Algum({d.pDifIBS, d.vIBSMonoDif, d.pDifCBS, d.vCBSMonoDif});
}

// Used only to decide on an alert, as none of these fields reaches the XML. A numeric field added
// to the ad valorem model has to be listed here too, or its content would be dropped without
// notice.
bool TemAdValoremIBS(const TgIBSMonoAdValorem& g)
{
  const TgMonoPadraoIBSAliq& p = g.gMonoPadrao;
  const TgMonoRetenIBSAliq& r = g.gMonoReten;
  return Algum({p.vBCMono, p.pAliqMonoUF, p.vIBSMonoUF, p.pAliqMonoMun, p.vIBSMonoMun, p.vIBSMono, r.vBCMonoReten,
                r.pAliqMonoReten, r.vIBSMonoReten, g.gMonoRet.vIBSMonoRet, g.gMonoRet.qBCMonoRet,
                g.gMonoRet.adRemIBSRet, g.gpBioDiferenca.qBCBioComb, g.gpBioDiferenca.vIBSDiferenca});
}

// The CBS counterpart, with the same duty to list each new field. It has fewer entries because the
// IBS standard group splits its rate and value between state and municipality.
bool TemAdValoremCBS(const TgCBSMonoAdValorem& g)
{
  const TgMonoPadraoCBSAliq& p = g.gMonoPadrao;
  const TgMonoRetenCBSAliq& r = g.gMonoReten;
  return Algum({p.vBCMono, p.pAliqMonoCBS, p.vCBSMono, r.vBCMonoReten, r.pAliqMonoReten, r.vCBSMonoReten,
                g.gMonoRet.vCBSMonoRet, g.gMonoRet.qBCMonoRet, g.gMonoRet.adRemCBSRet, g.gpBioDiferenca.qBCBioComb,
                g.gpBioDiferenca.vCBSDiferenca});
}

} // namespace

// The layout writes the single-phase taxation by quantity, one group per situation for both taxes: the ad
// rem parts of the model fill it. The ad valorem parts and the biofuel differences have no element there:
// they are left out with an alert.
TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSCBSMono(const TgIBSCBSMono& m)
{
  const QString grupo = QStringLiteral("gIBSCBSMono");
  // The alerts come before the early return below, so an item holding nothing but ad valorem data
  // is still reported although no element results.
  if (TemAdValoremIBS(m.gIBSMonoAdValorem)) AlertaSemCampo(grupo, QStringLiteral("gIBSMonoAdValorem"));
  if (TemAdValoremCBS(m.gCBSMonoAdValorem)) AlertaSemCampo(grupo, QStringLiteral("gCBSMonoAdValorem"));
  // Only the ad rem differences are tested here; those of the ad valorem branch already count in
  // the two tests above.
  if (Algum({m.gIBSMonoAdRem.gpBioDiferenca.qBCBioComb, m.gIBSMonoAdRem.gpBioDiferenca.vIBSDiferenca,
             m.gCBSMonoAdRem.gpBioDiferenca.qBCBioComb, m.gCBSMonoAdRem.gpBioDiferenca.vCBSDiferenca}))
    AlertaSemCampo(grupo, QStringLiteral("gpBioDiferenca"));

  // All the tests run before the element is created, so an empty group leaves no empty tag.
  const bool padrao = TemPadrao(m), reten = TemReten(m), ret = TemRet(m), dif = TemDif(m.gMonoDif);
  // A total is enough to keep the group: with vTotIBSMonoItem at 5.00 and no subgroup, the element
  // holds just the two totals.
  if (!padrao && !reten && !ret && !dif && !Algum({m.vTotIBSMonoItem, m.vTotCBSMonoItem})) return nullptr;

  TKitXmlNode* g = Document().CreateElement(QStringLiteral("gIBSCBSMono"));
  if (padrao) g->AppendChild(Gerar_gMonoPadrao(m));
  if (reten) g->AppendChild(Gerar_gMonoReten(m));
  if (ret) g->AppendChild(Gerar_gMonoRet(m));
  if (dif) g->AppendChild(Gerar_gMonoDif(m.gMonoDif));
  // Both totals are added whatever subgroups were written, and they must stay after them.
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB104"), QStringLiteral("vTotIBSMonoItem"), 1, 15, 1,
                         m.vTotIBSMonoItem, QStringLiteral("Total de IBS Monofásico.")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB105"), QStringLiteral("vTotCBSMonoItem"), 1, 15, 1,
                         m.vTotCBSMonoItem, QStringLiteral("Total da CBS Monofásica")));
  return g;
}

// Called once either tax has a quantity, so the other one may be all zeros here; its fields are
// still passed on, since the group carries both taxes. The two rates come first, then the two
// values.
TKitXmlNode* TDFeRTCXmlWriter::Gerar_gMonoPadrao(const TgIBSCBSMono& m)
{
  const TgMonoPadraoIBSQtde& i = m.gIBSMonoAdRem.gMonoPadrao;
  const TgMonoPadraoCBSQtde& c = m.gCBSMonoAdRem.gMonoPadrao;
  const QString descrQ = QStringLiteral("Quantidade tributada");
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("gMonoPadrao"));
  // Quantidade receives the same ID, tag and description as the node, so that a mismatch alert
  // points at the very field being written.
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB85"), QStringLiteral("qBCMono"), 1, 15, 1,
                         Quantidade(*this, i.qBCMono, c.qBCMono, QStringLiteral("UB85"), QStringLiteral("qBCMono"),
                                    descrQ),
                         descrQ));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB86"), QStringLiteral("adRemIBS"), 1, 7, 1, i.adRemIBS,
                         QStringLiteral("Alíquota ad rem do IBS")));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB87"), QStringLiteral("adRemCBS"), 1, 7, 1, c.adRemCBS,
                         QStringLiteral("Alíqutoa ad rem da CBS")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB88"), QStringLiteral("vIBSMono"), 1, 15, 1, i.vIBSMono,
                         QStringLiteral("Valor do IBS monofásico")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB89"), QStringLiteral("vCBSMono"), 1, 15, 1, c.vCBSMono,
                         QStringLiteral("Valor da CBS monofásica")));
  return g;
}

// Unlike the standard group, the order here is by tax: rate and value of the IBS, then rate and
// value of the CBS. Copying the sequence of one method into the other would misplace the nodes.
TKitXmlNode* TDFeRTCXmlWriter::Gerar_gMonoReten(const TgIBSCBSMono& m)
{
  const TgMonoRetenIBSQtde& i = m.gIBSMonoAdRem.gMonoReten;
  const TgMonoRetenCBSQtde& c = m.gCBSMonoAdRem.gMonoReten;
  const QString descrQ = QStringLiteral("Quantidade tributada sujeita a retenção");
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("gMonoReten"));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB91"), QStringLiteral("qBCMonoReten"), 1, 15, 1,
                         Quantidade(*this, i.qBCMonoReten, c.qBCMonoReten, QStringLiteral("UB91"),
                                    QStringLiteral("qBCMonoReten"), descrQ),
                         descrQ));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB92"), QStringLiteral("adRemIBSReten"), 1, 7, 1, i.adRemIBSReten,
                         QStringLiteral("Alíquota ad rem do imposto sujeito a retenção")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB93"), QStringLiteral("vIBSMonoReten"), 1, 15, 1, i.vIBSMonoReten,
                         QStringLiteral("Valor do IBS monofásico sujeito a retenção")));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB93a"), QStringLiteral("adRemCBSReten"), 1, 7, 1, c.adRemCBSReten,
                         QStringLiteral("Alíquota ad rem da CBS sujeita à retenção")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB93b"), QStringLiteral("vCBSMonoReten"), 1, 15, 1, c.vCBSMonoReten,
                         QStringLiteral("Valor total da CBS monofásica sujeita a retenção")));
  return g;
}

// Follows the by-tax order of the withholding group. The quantity may be zero here, because a
// value alone is enough to open this group.
TKitXmlNode* TDFeRTCXmlWriter::Gerar_gMonoRet(const TgIBSCBSMono& m)
{
  const TgMonoRetIBS& i = m.gIBSMonoAdRem.gMonoRet;
  const TgMonoRetCBS& c = m.gCBSMonoAdRem.gMonoRet;
  const QString descrQ = QStringLiteral("Quantidade tributada retida anteriormente");
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("gMonoRet"));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB95"), QStringLiteral("qBCMonoRet"), 1, 15, 1,
                         Quantidade(*this, i.qBCMonoRet, c.qBCMonoRet, QStringLiteral("UB95"),
                                    QStringLiteral("qBCMonoRet"), descrQ),
                         descrQ));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB96"), QStringLiteral("adRemIBSRet"), 1, 7, 1, i.adRemIBSRet,
                         QStringLiteral("Alíquota ad rem do IBS retido anteriormente")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB97"), QStringLiteral("vIBSMonoRet"), 1, 15, 1, i.vIBSMonoRet,
                         QStringLiteral("Valor do IBS monofásico retido anteriormente")));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB98"), QStringLiteral("adRemCBSRet"), 1, 7, 1, c.adRemCBSRet,
                         QStringLiteral("Alíquota ad rem da CBS retida anteriormente")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB99"), QStringLiteral("vCBSMonoRet"), 1, 15, 1, c.vCBSMonoRet,
                         QStringLiteral("Valor da CBS monofásica retida anteriormente")));
  return g;
}

// Takes the deferral part directly, as the model already keeps both taxes together there; no
// quantity has to be reconciled.
TKitXmlNode* TDFeRTCXmlWriter::Gerar_gMonoDif(const TgMonoDif& d)
{
  const QString descrP = QStringLiteral("Percentual do diferimento do imposto monofásico");
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("gMonoDif"));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB100"), QStringLiteral("pDifIBS"), 1, 7, 1, d.pDifIBS, descrP));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB101"), QStringLiteral("vIBSMonoDif"), 1, 15, 1, d.vIBSMonoDif,
                         QStringLiteral("Valor do IBS monofásico diferido")));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB102"), QStringLiteral("pDifCBS"), 1, 7, 1, d.pDifCBS, descrP));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB103"), QStringLiteral("vCBSMonoDif"), 1, 15, 1, d.vCBSMonoDif,
                         QStringLiteral("Valor da CBS monofásica diferida")));
  return g;
}

// Never gives nullptr: the element and its two codes are produced even for an empty model, so
// whether the item has this tax at all must be decided by the caller.
TKitXmlNode* TDFeRTCXmlWriter::Gerar_ISel(const TgIS& is)
{
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("IS"));
  g->AppendChild(AddNode(tcStr, QStringLiteral("UB03"), QStringLiteral("CSTIS"), 3, 3, 1, is.CSTIS,
                         QStringLiteral("Código da situação tributária ")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("UB04"), QStringLiteral("cClassTribIS"), 6, 6, 1, is.cClassTribIS,
                         QStringLiteral("Código de Classificação Tributária do IBS e CBS")));
  // With base, percentage, quantity and value not above zero and no unit, the element ends after
  // the two codes. Past this point the calculation fields are added as a block.
  if (!(Algum({is.vBCIS, is.pIS, is.qTrib, is.vIS}) || !is.uTrib.isEmpty())) return g;
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB06"), QStringLiteral("vBCIS"), 1, 15, 1, is.vBCIS,
                         QStringLiteral("Valor da Base de Cálculo do Imposto Seletivo")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB07"), QStringLiteral("pIS"), 1, 5, 1, is.pIS,
                         QStringLiteral("Alíquota do Imposto Seletivo (percentual)")));
  // The rate per unit: up to three integer digits and four decimals.
  g->AppendChild(AddNode(tcDe4, QStringLiteral("UB08"), QStringLiteral("pISEspec"), 1, 7, 0, is.adRemIS,
                         QStringLiteral("Alíquota do Imposto Seletivo (por valor)")));
  // Unit and quantity go together: either one brings in both nodes. A unit with quantity 0 raises
  // the alert and the quantity node is still requested.
  if (!is.uTrib.isEmpty() || is.qTrib > 0) {
    g->AppendChild(AddNode(tcStr, QStringLiteral("UB09"), QStringLiteral("uTrib"), 1, 6, 1, is.uTrib,
                           QStringLiteral("Unidade Tributável")));
    // The layout requires a quantity above zero with the unit.
    if (!(is.qTrib > 0))
      wAlerta(QStringLiteral("UB10"), QStringLiteral("qTrib"), QStringLiteral("Quantidade Tributável"),
              QStringLiteral("Nenhum valor informado"));
    g->AppendChild(AddNode(tcDe4, QStringLiteral("UB10"), QStringLiteral("qTrib"), 1, 15, 0, is.qTrib,
                           QStringLiteral("Quantidade Tributável")));
  }
  // Stays outside the block above, since the tax value is due whether or not the calculation uses
  // a unit.
  g->AppendChild(AddNode(tcDe2, QStringLiteral("UB11"), QStringLiteral("vIS"), 1, 15, 1, is.vIS,
                         QStringLiteral("Valor do Imposto Seletivo")));
  return g;
}

// The access key decides whether there is a reference: with a blank one the result is nullptr and
// an item number, if set, is ignored.
TKitXmlNode* TDFeRTCXmlWriter::Gerar_DFeReferenciado(const TDFeReferenciado& ref)
{
  // Trimming serves this test only; the key is passed on below exactly as the model holds it.
  if (Trim(ref.chaveAcesso).isEmpty()) return nullptr;
  const QString descr = QStringLiteral("Chave de acesso do DF-e referenciado");
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("DFeReferenciado"));
  g->AppendChild(AddNode(tcStr, QStringLiteral("VB02"), QStringLiteral("chaveAcesso"), 44, 44, 1, ref.chaveAcesso,
                         descr));
  // A key that fails the check is reported, but its node has already been appended and is not
  // taken out.
  if (!ValidarChaveAcesso(ref.chaveAcesso))
    wAlerta(QStringLiteral("VB02"), QStringLiteral("chaveAcesso"), descr, QStringLiteral("Conteúdo inválido"));
  // The limit below works the same way: 990 passes, 991 raises an alert, and the node stays in the
  // element in both cases.
  g->AppendChild(AddNode(tcInt, QStringLiteral("VB03"), QStringLiteral("nItem"), 1, 3, 0, ref.nItem,
                         QStringLiteral("Numero do item")));
  // A document has at most 990 items.
  if (ref.nItem > 990)
    wAlerta(QStringLiteral("VB03"), QStringLiteral("nItem"), QStringLiteral("Numero do item"),
            QStringLiteral("Conteúdo inválido"));
  return g;
}

} // namespace kit
