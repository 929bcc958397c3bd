/*
 * Builds the IPI and II tax groups of one item as XML nodes and returns null when the item has no
 * such group to write. The IPI method first decides whether the group is due, then writes the tags
 * common to both cases and ends with IPITrib for a taxed code or IPINT for the others. The order
 * of the appends is the order of the tags in the XML, which the layout fixes, so the steps cannot
 * be swapped freely. Both methods read NFe.Det[i], and the IPI one also writes a default back into
 * it.
 */
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

namespace kit::nfe {

namespace {

// Decides between the two closing groups: 00, 49, 50 and 99 take IPITrib with its amounts, while a
// code such as 53 takes IPINT with the CST alone.
bool Tributado(TpcnCstIpi CST)
{
  return CST == ipi00 || CST == ipi49 || CST == ipi50 || CST == ipi99;
}

} // namespace

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_IPI(int i)
{
  TIPI& ipi = NFe.Det[i]->Imposto.IPI;
  // IPI is written only for model 55; a consumer note, model 65, gets none.
  if (NFe.Ide.modelo != 55) return nullptr;
  const bool tributado = Tributado(ipi.CST);
  if (!Opcoes().GerarTagIPIparaNaoTributado && !tributado) return nullptr;
  // This test has to run before cEnq gets its default below, or an untouched item would no longer
  // look empty. One filled field is enough to pass: code 50 with every amount at zero still
  // produces an IPITrib full of zeros.
  if (ipi.cEnq.isEmpty() && ipi.CST == ipi00 && ipi.vBC == 0 && ipi.qUnid == 0 && ipi.vUnid == 0 &&
      ipi.pIPI == 0 && ipi.vIPI == 0)
    return nullptr;

  TKitXmlNode* g = CreateElement(QStringLiteral("IPI"));
  if (!Versao(4.0))
    g->AppendChild(AddNode(tcStr, QStringLiteral("O02"), QStringLiteral("clEnq"), 1, 5, 0, ipi.clEnq,
                           QStringLiteral("Classe de enquadramento do IPI para Cigarros e Bebidas")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("O03"), QStringLiteral("CNPJProd"), 14, 14, 0, ipi.CNPJProd,
                         QStringLiteral("CNPJ do produtor da mercadoria, quando diferente do emitente")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("O04"), QStringLiteral("cSelo"), 1, 60, 0, ipi.cSelo,
                         QStringLiteral("Código do selo")));
  // Up to twelve digits: a 64-bit count.
  g->AppendChild(AddNode(tcInt64, QStringLiteral("O05"), QStringLiteral("qSelo"), 1, 12, 0, ipi.qSelo,
                         QStringLiteral("Quantidade de selo de controle")));
  // The default goes into the model and not just into the XML, so the item keeps 999 after the
  // note has been generated.
  if (ipi.cEnq.isEmpty()) ipi.cEnq = QStringLiteral("999");
  // The layout takes one to three characters.
  g->AppendChild(AddNode(tcStr, QStringLiteral("O06"), QStringLiteral("cEnq"), 1, 3, 1, ipi.cEnq,
                         QStringLiteral("Código de Enquadramento Legal do IPI")));

  // A lambda, because the CST tag belongs in one of two parents. Exactly one of its two calls
  // runs, so no second node is left without a parent.
  const auto cst = [&] {
    return AddNode(tcStr, QStringLiteral("O09"), QStringLiteral("CST"), 2, 2, 1, CstIpiToStr(ipi.CST),
                   QStringLiteral("Código da situação tributária "));
  };
  if (!tributado) {
    g->AddChild(QStringLiteral("IPINT"))->AppendChild(cst());
    return g;
  }
  // With vBC 100 and pIPI 5 the sum is 105, so the item counts as taxed by rate. If neither pair
  // is filled, the else branch below writes vBC and pIPI as zeros.
  const bool porAliquota = ipi.vBC + ipi.pIPI > 0;
  const bool porUnidade = ipi.qUnid + ipi.vUnid > 0;
  if (porAliquota && porUnidade)
    wAlerta(QStringLiteral("O07"), QStringLiteral("IPITrib"), QStringLiteral("IPI Tributável"),
            QStringLiteral("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>"));
  TKitXmlNode* trib = g->AddChild(QStringLiteral("IPITrib"));
  trib->AppendChild(cst());
  // Quantity wins when both pairs are filled: qUnid and vUnid are written, and vBC and pIPI are
  // left out.
  if (porUnidade) {
    trib->AppendChild(AddNode(tcDe4, QStringLiteral("O11"), QStringLiteral("qUnid"), 1, 16, 1, ipi.qUnid,
                              QStringLiteral("Quantidade total na unidade padrão para tributação (somente para os "
                                             "produtos tributados por unidade)")));
    trib->AppendChild(AddNode(tcDe4, QStringLiteral("O12"), QStringLiteral("vUnid"), 1, 15, 1, ipi.vUnid,
                              QStringLiteral("Valor por Unidade Tributável")));
  } else {
    trib->AppendChild(AddNode(tcDe2, QStringLiteral("O10"), QStringLiteral("vBC"), 1, 15, 1, ipi.vBC,
                              QStringLiteral("Valor da BC do ICMS")));
    trib->AppendChild(AddNode(FormatoValor4ou2, QStringLiteral("O13"), QStringLiteral("pIPI"), 1,
                              FpUsar_tcDe4 ? 7 : 5, 1, ipi.pIPI, QStringLiteral("Alíquota do IPI")));
  }
  trib->AppendChild(AddNode(tcDe2, QStringLiteral("O14"), QStringLiteral("vIPI"), 1, 15, 1, ipi.vIPI,
                            QStringLiteral("Valor do Imposto sobre Produtos Industrializados")));
  return g;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_II(int i)
{
  const TDetCollectionItem& det = *NFe.Det[i];
  const TII& ii = det.Imposto.II;
  // An item whose CFOP starts with 3, an entry from abroad, gets the group even when every amount
  // is zero: 3102 does, while 1102 without amounts returns null.
  if (!(ii.vBc > 0 || ii.vDespAdu > 0 || ii.vII > 0 || ii.vIOF > 0 || det.Prod.CFOP.startsWith(QLatin1Char('3'))))
    return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("II"));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("P02"), QStringLiteral("vBC"), 1, 15, 1, ii.vBc,
                         QStringLiteral("Valor da BC do ICMS")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("P03"), QStringLiteral("vDespAdu"), 1, 15, 1, ii.vDespAdu,
                         QStringLiteral("Valor das despesas aduaneiras")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("P04"), QStringLiteral("vII"), 1, 15, 1, ii.vII,
                         QStringLiteral("Valor do Imposto de Importação")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("P04"), QStringLiteral("vIOF"), 1, 15, 1, ii.vIOF,
                         QStringLiteral("Valor do Imposto sobre operações Financeiras")));
  return g;
}

} // namespace kit::nfe
