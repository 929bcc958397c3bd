/*
 * Builds two tax groups of one item: ISSQN for services and ICMSUFDest for the ICMS shared with
 * the destination state. The ISSQN method returns null for an item without service data, while the
 * ICMSUFDest method has no such test and returns a node on every call, so its caller has to know
 * when the group applies. The layout version decides which tags appear and how the service code is
 * sized and checked. Tags come out in the order they are appended. Neither method changes the
 * model, and both copy its amounts without calculating them.
 */
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"

namespace kit::nfe {

namespace {

// Shared by the municipality and service-list alerts, so that both report the same words.
const QString kInvalido = QStringLiteral("Conteúdo inválido");

// The service-list item as the number the national list holds: "14.01" is 1401 from layout 3.10 on, the
// code itself before; 0 when it is no number.
int NumeroItemListaServico(const QString& cListServ, bool v310)
{
  // Takes characters 0-1 and 3-4 and skips whatever stands between them, so it needs the
  // five-character form. "01.07" becomes "0107" and then 107, whereas "1401" without its separator
  // would give "14" and "1", which is 141.
  const QString numero = v310 ? cListServ.mid(0, 2) + cListServ.mid(3, 2) : cListServ;
  bool ok = false;
  const int n = numero.toInt(&ok);
  return ok ? n : 0;
}

} // namespace

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_ISSQN(int i)
{
  const TISSQN& iss = NFe.Det[i]->Imposto.ISSQN;
  // A filled service code is enough on its own, as is any one of the four numbers above zero. The
  // deductions, discounts and withheld tax are not looked at, so an item with nothing else filled
  // gets no group.
  if (!(iss.vBC > 0 || iss.vAliq > 0 || iss.vISSQN > 0 || iss.cMunFG > 0) && iss.cListServ.isEmpty())
    return nullptr;
  // Worked out once because the size of the service code, its conversion to a number and the block
  // of later tags must all follow the same layout.
  const bool v310 = Versao(3.1);
  TKitXmlNode* g = CreateElement(QStringLiteral("ISSQN"));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("U02"), QStringLiteral("vBC"), 1, 15, 1, iss.vBC,
                         QStringLiteral("Valor da Base de Cálculo do ISSQN")));
  g->AppendChild(AddNode(FormatoValor4ou2, QStringLiteral("U03"), QStringLiteral("vAliq"), 1, FpUsar_tcDe4 ? 7 : 5,
                         1, iss.vAliq, QStringLiteral("Alíquota")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("U04"), QStringLiteral("vISSQN"), 1, 15, 1, iss.vISSQN,
                         QStringLiteral("Valor do Imposto sobre Serviço de Qualquer Natureza")));
  const QString descrMunFG = QStringLiteral("Código do Município FG");
  g->AppendChild(AddNode(tcInt, QStringLiteral("U05"), QStringLiteral("cMunFG"), 7, 7, 1, iss.cMunFG, descrMunFG));
  // The check runs after the tag has been appended, so a rejected code is reported but is still in
  // the tree. A code of zero goes through the check as well.
  if (!ValidarCodigoMunicipio(iss.cMunFG))
    wAlerta(QStringLiteral("U05"), QStringLiteral("cMunFG"), descrMunFG, kInvalido);

  const QString descrLista = QStringLiteral("Lista Prestação de Serviços");
  // The size follows the form of the code: exactly five characters for "14.01" from 3.10 on, and
  // three or four for "107" or "1401" before.
  g->AppendChild(AddNode(tcStr, QStringLiteral("U06"), QStringLiteral("cListServ"), v310 ? 5 : 3, v310 ? 5 : 4, 1,
                         iss.cListServ, descrLista));
  // An empty code is kept out because NumeroItemListaServico would turn it into 0 and raise this
  // alert for a value that was never given.
  if (Opcoes().ValidarListaServicos && !iss.cListServ.isEmpty() &&
      !ValidarItemListaServico(NumeroItemListaServico(iss.cListServ, v310)))
    wAlerta(QStringLiteral("U06"), QStringLiteral("cListServ"), descrLista, kInvalido);

  // Holds from 2.0 up to but not including 3.0. This tag and vDeducao share the id U07, but the
  // two version ranges do not overlap, so they cannot meet in one document. Layout 3.00 gets
  // neither this tag nor the block below.
  if (Versao(2.0) && !Versao(3.0))
    g->AppendChild(AddNode(tcStr, QStringLiteral("U07"), QStringLiteral("cSitTrib"), 1, 1, 1,
                           ISSQNcSitTribToStr(iss.cSitTrib), QStringLiteral("Código de Tributação do ISSQN")));
  // Most tags in this block pass 0 as their occurrence and are optional; indISS and indIncentivo
  // pass 1, as the layout wants both indicators in every ISSQN group.
  if (v310) {
    g->AppendChild(AddNode(tcDe2, QStringLiteral("U07"), QStringLiteral("vDeducao"), 1, 15, 0, iss.vDeducao,
                           QStringLiteral("Valor da Dedução")));
    g->AppendChild(AddNode(tcDe2, QStringLiteral("U08"), QStringLiteral("vOutro"), 1, 15, 0, iss.vOutro,
                           QStringLiteral("Valor Outras Deduções")));
    g->AppendChild(AddNode(tcDe2, QStringLiteral("U09"), QStringLiteral("vDescIncond"), 1, 15, 0, iss.vDescIncond,
                           QStringLiteral("Valor Desconto Incondicionado")));
    g->AppendChild(AddNode(tcDe2, QStringLiteral("U10"), QStringLiteral("vDescCond"), 1, 15, 0, iss.vDescCond,
                           QStringLiteral("Valor Desconto Condicionado")));
    g->AppendChild(AddNode(tcDe2, QStringLiteral("U12"), QStringLiteral("vISSRet"), 1, 15, 0, iss.vISSRet,
                           QStringLiteral("Valor Retenção ISS")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("U13"), QStringLiteral("indISS"), 1, 1, 1, IndISSToStr(iss.indISS),
                           QStringLiteral("Indicador da Exigibilidade do ISS")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("U14"), QStringLiteral("cServico"), 1, 20, 0, iss.cServico,
                           QStringLiteral("Código do Serviço")));
    g->AppendChild(AddNode(tcInt, QStringLiteral("U15"), QStringLiteral("cMun"), 1, 7, 0, iss.cMun,
                           QStringLiteral("Código IBGE do município")));
    g->AppendChild(AddNode(tcInt, QStringLiteral("U16"), QStringLiteral("cPais"), 1, 4, 0, iss.cPais,
                           QStringLiteral("Código do País")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("U17"), QStringLiteral("nProcesso"), 1, 30, 0, iss.nProcesso,
                           QStringLiteral("Número do Processo")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("U18"), QStringLiteral("indIncentivo"), 1, 1, 1,
                           IndIncentivoToStr(iss.indIncentivo), QStringLiteral("Indicador de Incentivo Fiscal")));
  }
  return g;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_ICMSUFDest(int i)
{
  const TICMSUFDest& u = NFe.Det[i]->Imposto.ICMSUFDest;
  // One limit for the three rates written with FormatoValor4ou2, so that their size and their
  // decimals change together. The interstate rate has its own fixed limit and does not use it.
  const int16_t maxAliq = FpUsar_tcDe4 ? 7 : 5;
  TKitXmlNode* g = CreateElement(QStringLiteral("ICMSUFDest"));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("NA03"), QStringLiteral("vBCUFDest"), 1, 15, 1, u.vBCUFDest,
                         QStringLiteral("Valor da BC do ICMS na UF do destinatário")));
  // The separate base for the poverty fund exists only from layout 4.0 on. Earlier documents go
  // straight from vBCUFDest to pFCPUFDest.
  if (Versao(4.0))
    g->AppendChild(AddNode(tcDe2, QStringLiteral("NA04"), QStringLiteral("vBCFCPUFDest"), 1, 15, 1, u.vBCFCPUFDest,
                           QStringLiteral("Valor da BC do ICMS na UF do destinatário")));
  g->AppendChild(AddNode(FormatoValor4ou2, QStringLiteral("NA05"), QStringLiteral("pFCPUFDest"), 1, maxAliq, 1,
                         u.pFCPUFDest, QStringLiteral("Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza")));
  g->AppendChild(AddNode(FormatoValor4ou2, QStringLiteral("NA07"), QStringLiteral("pICMSUFDest"), 1, maxAliq, 1,
                         u.pICMSUFDest, QStringLiteral("Alíquota interna da UF do destinatário")));
  // Two decimals whatever the layout: the schema's check is what refuses a rate it does not list.
  g->AppendChild(AddNode(tcDe2, QStringLiteral("NA09"), QStringLiteral("pICMSInter"), 1, 5, 1, u.pICMSInter,
                         QStringLiteral("Alíquota interestadual das UF envolvidas")));
  g->AppendChild(AddNode(FormatoValor4ou2, QStringLiteral("NA11"), QStringLiteral("pICMSInterPart"), 1, maxAliq, 1,
                         u.pICMSInterPart, QStringLiteral("Percentual provisório de partilha entre os Estados")));
  // The three amounts are not checked against the rates above, so the model must already hold
  // matching values. With a base of 1000, an internal rate of 18, an interstate rate of 12 and the
  // whole share going to the destination, vICMSUFDest should arrive here as 60 and vICMSUFRemet as
  // 0.
  g->AppendChild(AddNode(tcDe2, QStringLiteral("NA13"), QStringLiteral("vFCPUFDest"), 1, 15, 1, u.vFCPUFDest,
                         QStringLiteral("Valor do ICMS realtivo ao Fundo de Combate à Pobreza")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("NA15"), QStringLiteral("vICMSUFDest"), 1, 15, 1, u.vICMSUFDest,
                         QStringLiteral("Valor do ICMS de partilha para a UF do destinatário")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("NA17"), QStringLiteral("vICMSUFRemet"), 1, 15, 1, u.vICMSUFRemet,
                         QStringLiteral("Valor do ICMS de partilha para a UF do remetente")));
  return g;
}

} // namespace kit::nfe
