/*
 * Builds the total group of an NF-e, the closing sums of the invoice, as a tree of XML nodes read
 * from NFe.Total. Gerar_Total creates the parent and appends the subgroups in order, and the other
 * methods each turn one struct into one node. ICMSTot is built for every invoice, while ISSQNtot
 * and retTrib come back as nullptr when none of the amounts they test is positive. Nothing is
 * added up here, so the sums must already be in NFe.Total before the call. The answers of Versao
 * decide which of the version-bound fields are written.
 */
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

namespace kit::nfe {

namespace {

// Label shared by vICMS, vFCPUFDest, vICMSUFDest and vICMSUFRemet, so a new wording here changes
// the description of all four fields.
const QString kValorICMS = QStringLiteral("Valor do ICMS");
const QString kValorFCPST = QStringLiteral("Valor do FCP retido por Substituição Tributária");

} // namespace

// Children are appended in call order, so moving a line moves the element in the XML, and the NF-e
// schema expects a fixed sequence. A nullptr from the ISSQNtot or retTrib builder goes to
// AppendChild unfiltered. The first three builders read NFe.Total themselves, while Gerar_ISTot
// and Gerar_IBSCBSTot receive their data as an argument.
TKitXmlNode* TNFeXmlWriter::Gerar_Total()
{
  TKitXmlNode* total = CreateElement(QStringLiteral("total"));
  total->AppendChild(Gerar_Total_ICMSTot());
  total->AppendChild(Gerar_Total_ISSQNtot());
  total->AppendChild(Gerar_Total_retTrib());
  total->AppendChild(Gerar_ISTot(NFe.Total.ISTot));
  total->AppendChild(Gerar_IBSCBSTot(NFe.Total.IBSCBSTot));
  // This amount sits directly under total, after the subgroups, and not inside ICMSTot beside vNF.
  total->AppendChild(AddNode(tcDe2, QStringLiteral("W60"), QStringLiteral("vNFTot"), 1, 15, 0, NFe.Total.vNFTot,
                             QStringLiteral("Valor Total da NF considerando os impostos por fora IBS, CBS e IS")));
  return total;
}

// There is no test for positive amounts: an invoice whose ICMS sums are all zero still gets its
// ICMSTot element.
TKitXmlNode* TNFeXmlWriter::Gerar_Total_ICMSTot()
{
  const TICMSTot& t = NFe.Total.ICMSTot;
  const bool v310 = Versao(3.1), v400 = Versao(4.0);
  TKitXmlNode* g = CreateElement(QStringLiteral("ICMSTot"));
  // Each call adds at most one field, so the list of calls below is also the order of the
  // elements. With escrever false no node is created at all, which differs from passing occ 0:
  // there AddNode is still called and receives the value. Fields tied to a version use escrever;
  // occ is 1 or 0 field by field.
  auto campo = [&](bool escrever, const char16_t* id, const char16_t* tag, int16_t occ, Currency valor,
                   const QString& descricao) {
    if (escrever) g->AppendChild(AddNode(tcDe2, Literal(id), Literal(tag), 1, 15, occ, valor, descricao));
  };
  campo(true, u"W03", u"vBC", 1, t.vBC, QStringLiteral("Valor da BC do ICMS"));
  campo(true, u"W04", u"vICMS", 1, t.vICMS, kValorICMS);
  campo(v310, u"W04a", u"vICMSDeson", 1, t.vICMSDeson, QStringLiteral("Valor do ICMS Desoneração"));
  campo(v310, u"W04c", u"vFCPUFDest", 0, t.vFCPUFDest, kValorICMS);
  campo(v310, u"W04e", u"vICMSUFDest", 0, t.vICMSUFDest, kValorICMS);
  campo(v310, u"W04g", u"vICMSUFRemet", 0, t.vICMSUFRemet, kValorICMS);
  campo(v400, u"W04h", u"vFCP", 1, t.vFCP,
        QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
  campo(true, u"W05", u"vBCST", 1, t.vBCST, QStringLiteral("Valor da BC do ICMS ST"));
  campo(true, u"W06", u"vST", 1, t.vST, QStringLiteral("Valor TOTAL Icms substituição Tributária"));
  campo(v400, u"W06a", u"vFCPST", 1, t.vFCPST, kValorFCPST);
  campo(v400, u"W06b", u"vFCPSTRet", 1, t.vFCPSTRet, kValorFCPST);
  // The monophase quantities go through the same tcDe2 format as the money amounts, because campo
  // fixes the type for every field.
  campo(v400, u"W06b1", u"qBCMono", 0, t.qBCMono, QStringLiteral("Quantidade tributada"));
  campo(v400, u"W06c", u"vICMSMono", 0, t.vICMSMono, QStringLiteral("Valor do ICMS próprio"));
  campo(v400, u"W06c1", u"qBCMonoReten", 0, t.qBCMonoReten,
        QStringLiteral("Quantidade tributada sujeita a retenção"));
  campo(v400, u"W06d", u"vICMSMonoReten", 0, t.vICMSMonoReten, QStringLiteral("Valor do ICMS com retenção"));
  campo(v400, u"W06d1", u"qBCMonoRet", 0, t.qBCMonoRet,
        QStringLiteral("Quantidade tributada retida anteriormente"));
  campo(v400, u"W06e", u"vICMSMonoRet", 0, t.vICMSMonoRet,
        QStringLiteral("Valor do ICMS retido anteriormente"));
  campo(true, u"W07", u"vProd", 1, t.vProd, QStringLiteral("Valor Total Bruto dos Produtos ou Serviços"));
  campo(true, u"W08", u"vFrete", 1, t.vFrete, QStringLiteral("Valor Total do Frete"));
  campo(true, u"W09", u"vSeg", 1, t.vSeg, QStringLiteral("Valor Total do Seguro"));
  campo(true, u"W10", u"vDesc", 1, t.vDesc, QStringLiteral("Valor do desconto"));
  campo(true, u"W11", u"vII", 1, t.vII, QStringLiteral("Valor do Imposto de Importação"));
  campo(true, u"W12", u"vIPI", 1, t.vIPI, QStringLiteral("Valor do Imposto sobre Produtos Industrializados"));
  campo(v400, u"W12a", u"vIPIDevol", 1, t.vIPIDevol, QStringLiteral("Valor do IPI Devolvido"));
  campo(true, u"W13", u"vPIS", 1, t.vPIS, QStringLiteral("Valor do PIS"));
  campo(true, u"W14", u"vCOFINS", 1, t.vCOFINS, QStringLiteral("Valor do COFINS"));
  campo(true, u"W15", u"vOutro", 1, t.vOutro, QStringLiteral("Outras Despesas Acessórias"));
  campo(true, u"W16", u"vNF", 1, t.vNF, QStringLiteral("Valor Total do DF-e"));
  campo(true, u"W16a", u"vTotTrib", 0, t.vTotTrib, QStringLiteral("Valor Aproximado Total de Tributos"));
  return g;
}

// The group opens when at least one of five amounts is above zero. With vServ 100.00 and the rest
// zero it is built, and the zero amounts are still handed to AddNode. A negative amount does not
// count as filled. The deductions, discounts, withheld ISS, date and tax regime take no part in
// this test.
TKitXmlNode* TNFeXmlWriter::Gerar_Total_ISSQNtot()
{
  const TISSQNtot& t = NFe.Total.ISSQNtot;
  const Currency zero;
  if (!(t.vServ > zero || t.vBC > zero || t.vISS > zero || t.vPIS > zero || t.vCOFINS > zero)) return nullptr;
  const bool v310 = Versao(3.1);
  TKitXmlNode* g = CreateElement(QStringLiteral("ISSQNtot"));
  auto valor = [&](bool escrever, const char16_t* id, const char16_t* tag, Currency v,
                   const QString& descricao) {
    if (escrever) g->AppendChild(AddNode(tcDe2, Literal(id), Literal(tag), 1, 15, 0, v, descricao));
  };
  valor(true, u"W18", u"vServ", t.vServ,
        QStringLiteral(
            "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"));
  valor(true, u"W19", u"vBC", t.vBC, QStringLiteral("Valor da BC do ICMS"));
  valor(true, u"W20", u"vISS", t.vISS, QStringLiteral("Valor do Imposto sobre Serviço"));
  valor(true, u"W21", u"vPIS", t.vPIS, QStringLiteral("Valor do PIS"));
  valor(true, u"W22", u"vCOFINS", t.vCOFINS, QStringLiteral("Valor do COFINS"));
  // The date cannot go through the valor helper, which fixes the type to tcDat's counterpart for
  // amounts, tcDe2, and passes occurrence 0; this field needs a date type and passes 1. It stands
  // between vCOFINS and vDeducao to keep the sequence W22, W22a, W22b.
  if (v310)
    g->AppendChild(AddNode(tcDat, QStringLiteral("W22a"), QStringLiteral("dCompet"), 10, 10, 1, t.dCompet,
                           QStringLiteral("Data da Prestação do Serviço")));
  valor(v310, u"W22b", u"vDeducao", t.vDeducao, QStringLiteral("Valor da Dedução"));
  valor(v310, u"W22c", u"vOutro", t.vOutro, QStringLiteral("Valor Outras Deduções"));
  valor(v310, u"W22d", u"vDescIncond", t.vDescIncond, QStringLiteral("Valor Desconto Incondicionado"));
  valor(v310, u"W22e", u"vDescCond", t.vDescCond, QStringLiteral("Valor Desconto Condicionado"));
  valor(v310, u"W22f", u"vISSRet", t.vISSRet, QStringLiteral("Valor Retenção ISS"));
  // RTISSNenhum means there is no regime to report, so the element is left out and
  // RegTribISSQNToStr is not called for that value.
  if (v310 && t.cRegTrib != RTISSNenhum)
    g->AppendChild(AddNode(tcStr, QStringLiteral("W22g"), QStringLiteral("cRegTrib"), 1, 1, 0,
                           RegTribISSQNToStr(t.cRegTrib), QStringLiteral("Código do Regime Especial de Tributação")));
  return g;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Total_retTrib()
{
  const TretTrib& t = NFe.Total.retTrib;
  const Currency zero;
  // The seven amounts tested are the same seven written below, so a positive value in any of them
  // opens the group. A field added to the list must be added here too, or it would be lost when it
  // is the one amount filled.
  if (!(t.vRetPIS > zero || t.vRetCOFINS > zero || t.vRetCSLL > zero || t.vBCIRRF > zero || t.vIRRF > zero ||
        t.vBCRetPrev > zero || t.vRetPrev > zero))
    return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("retTrib"));
  auto valor = [&](const char16_t* id, const char16_t* tag, Currency v, const QString& descricao) {
    g->AppendChild(AddNode(tcDe2, Literal(id), Literal(tag), 1, 15, 0, v, descricao));
  };
  valor(u"W24", u"vRetPIS", t.vRetPIS, QStringLiteral("Valor Retido do PIS"));
  valor(u"W25", u"vRetCOFINS", t.vRetCOFINS, QStringLiteral("Valor Retido do COFINS"));
  valor(u"W26", u"vRetCSLL", t.vRetCSLL,
        QStringLiteral("Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO"));
  valor(u"W27", u"vBCIRRF", t.vBCIRRF, QStringLiteral("Base de Cálculo do IRRF"));
  valor(u"W28", u"vIRRF", t.vIRRF, QStringLiteral("Valor do Imposto de Renda Retido na Fonte"));
  valor(u"W29", u"vBCRetPrev", t.vBCRetPrev,
        QStringLiteral("Base de Cálculo da Retenção da Previdência Social"));
  valor(u"W30", u"vRetPrev", t.vRetPrev, QStringLiteral("Valor da Retenção da Previdência Social"));
  return g;
}

} // namespace kit::nfe
