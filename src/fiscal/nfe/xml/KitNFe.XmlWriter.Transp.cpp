/*
 * Builds the transp group of an NF-e, covering freight mode, carrier, withheld ICMS on transport,
 * vehicle, trailers and volumes, from NFe.Transp. Gerar_Transp runs the other builders in element
 * order: those for single groups return a node, or nullptr when their data is blank, and those for
 * repeated groups return an array with one node per list item. Volumes nest one level deeper, as
 * each one fetches its own seals by index. Values that fail a check are reported through wAlerta,
 * and the builders have no early return for them.
 */
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/xml/KitStrings.h"

namespace kit::nfe {

namespace {

const QString kInvalido = QStringLiteral("Conteúdo inválido");
const QString kSiglaUF = QStringLiteral("Sigla da UF");
const QString kPlaca = QStringLiteral("Placa do Veículo");
const QString kRNTC = QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)");

// Text made of blanks counts as empty, so a field holding two spaces does not open a group. The
// loop stops at the first filled text, and an empty list gives false. Pointers avoid copying the
// strings, but they are dereferenced without a test and so must not be null.
bool AlgumPreenchido(std::initializer_list<const QString*> textos)
{
  for (const QString* t : textos)
    if (!Trim(*t).isEmpty()) return true;
  return false;
}

} // namespace

// The call order fixes the element order. Single groups go in with AppendChild, and the array
// results of the trailer and volume builders with AppendChildren. Only the freight mode is passed
// with occurrence 1 here; vagao and balsa are passed with 0 and without a test of their own.
TKitXmlNode* TNFeXmlWriter::Gerar_Transp()
{
  const TTransp& t = NFe.Transp;
  TKitXmlNode* transp = CreateElement(QStringLiteral("transp"));
  transp->AppendChild(AddNode(tcStr, QStringLiteral("X02"), QStringLiteral("modFrete"), 1, 1, 1,
                              ModalidadeFreteToStr(t.modFrete), QStringLiteral("Modalidade do Frete")));
  transp->AppendChild(Gerar_Transp_Transporta());
  transp->AppendChild(Gerar_Transp_RetTransp());
  transp->AppendChild(Gerar_Transp_VeicTransp());
  transp->AppendChildren(Gerar_Transp_Reboque());
  transp->AppendChild(AddNode(tcStr, QStringLiteral("X25a"), QStringLiteral("vagao"), 1, 20, 0, t.vagao,
                              QStringLiteral("Identificação do vagão")));
  transp->AppendChild(AddNode(tcStr, QStringLiteral("X25b"), QStringLiteral("balsa"), 1, 20, 0, t.balsa,
                              QStringLiteral("Identificação da balsa")));
  transp->AppendChildren(Gerar_Transp_Vol());
  return transp;
}

// One filled field out of six is enough to create the group, so the fields that follow may still
// be blank. A carrier known just by name gets a transporta element without a CNPJ or CPF node.
TKitXmlNode* TNFeXmlWriter::Gerar_Transp_Transporta()
{
  const TTransporta& t = NFe.Transp.Transporta;
  if (!AlgumPreenchido({&t.CNPJCPF, &t.xNome, &t.IE, &t.xEnder, &t.xMun, &t.UF})) return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("transporta"));
  // Skipped for a blank document number, since a carrier may be given by name or address alone.
  // AddNodeCNPJCPF takes both ids, X04 and X05, as one value may hold either kind of number.
  if (!Trim(t.CNPJCPF).isEmpty())
    g->AppendChild(AddNodeCNPJCPF(QStringLiteral("X04"), QStringLiteral("X05"), t.CNPJCPF, true, true));
  g->AppendChild(AddNode(tcStr, QStringLiteral("X06"), QStringLiteral("xNome"), 1, 60, 0, t.xNome,
                         QStringLiteral("Razão social ou Nome")));
  // ISENTO is a word the field accepts in place of a registration number, so it bypasses
  // OnlyNumber and the registration check. Any other text takes the branch below.
  if (Trim(t.IE) == u"ISENTO") {
    g->AppendChild(AddNode(tcStr, QStringLiteral("X07"), QStringLiteral("IE"), 2, 14, 0, t.IE,
                           QStringLiteral("Inscrição Estadual")));
  } else {
    g->AppendChild(AddNode(tcStr, QStringLiteral("X07"), QStringLiteral("IE"), 2, 14, 0, OnlyNumber(t.IE),
                           QStringLiteral("Inscrição Estadual")));
    // The check runs only when the ValidarInscricoes option is on and IE is not empty. It needs
    // the state as well as the number, because the rules for a state registration differ from
    // state to state. The node is already appended by then, so a failure adds an alert and does
    // not take the element back.
    if (Opcoes().ValidarInscricoes && !t.IE.isEmpty() && !ValidarInscricaoEstadual(t.IE, t.UF))
      wAlerta(QStringLiteral("X07"), QStringLiteral("IE"), QStringLiteral("Inscrição Estadual"), kInvalido);
  }
  g->AppendChild(AddNode(tcStr, QStringLiteral("X08"), QStringLiteral("xEnder"), 1, 60, 0, t.xEnder,
                         QStringLiteral("Endereço Completo")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("X09"), QStringLiteral("xMun"), 1, 60, 0, t.xMun,
                         QStringLiteral("Nome do município")));
  if (!Trim(t.UF).isEmpty()) {
    g->AppendChild(AddNode(tcStr, QStringLiteral("X10"), QStringLiteral("UF"), 1, 2, 0, t.UF, kSiglaUF));
    if (!ValidarUF(t.UF)) wAlerta(QStringLiteral("X10"), QStringLiteral("UF"), kSiglaUF, kInvalido);
  }
  return g;
}

// The test mixes amounts, a text and an integer code, which is why AlgumPreenchido is not used.
// Once any of the six is filled, all six fields are passed with occurrence 1: with just CFOP 5353
// given, vServ, vBCRet and the others go to AddNode as zeros.
TKitXmlNode* TNFeXmlWriter::Gerar_Transp_RetTransp()
{
  const TretTransp& t = NFe.Transp.retTransp;
  const Currency zero;
  if (!(t.vServ > zero || t.vBCRet > zero || t.pICMSRet > zero || t.vICMSRet > zero || !Trim(t.CFOP).isEmpty() ||
        t.cMunFG > 0))
    return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("retTransp"));
  g->AppendChild(AddNode(
      tcDe2, QStringLiteral("X12"), QStringLiteral("vServ"), 1, 15, 1, t.vServ,
      QStringLiteral("Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("X13"), QStringLiteral("vBCRet"), 1, 15, 1, t.vBCRet,
                         QStringLiteral("BC da Retenção do ICMS")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("X14"), QStringLiteral("pICMSRet"), 1, 5, 1, t.pICMSRet,
                         QStringLiteral("Alíquota da Retenção")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("X15"), QStringLiteral("vICMSRet"), 1, 15, 1, t.vICMSRet,
                         QStringLiteral("Valor do ICMS Retido")));
  g->AppendChild(AddNode(tcEsp, QStringLiteral("X16"), QStringLiteral("CFOP"), 4, 4, 1, OnlyNumber(t.CFOP),
                         QStringLiteral("CFOP")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("X17"), QStringLiteral("cMunFG"), 7, 7, 1,
                         QString::number(t.cMunFG), QStringLiteral("Código do Município FG")));
  // Runs whenever the group is built, also when cMunFG is 0 and another field opened it.
  if (!ValidarCodigoMunicipio(t.cMunFG))
    wAlerta(QStringLiteral("X17"), QStringLiteral("cMunFG"), QStringLiteral("Código do Município FG"), kInvalido);
  return g;
}

// Any one of plate, state or RNTC opens the group. The plate is passed with occurrence 1 even when
// it was another field that opened it, while the other two are passed with 0.
TKitXmlNode* TNFeXmlWriter::Gerar_Transp_VeicTransp()
{
  const TveicTransp& v = NFe.Transp.veicTransp;
  if (!AlgumPreenchido({&v.placa, &v.UF, &v.RNTC})) return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("veicTransp"));
  g->AppendChild(AddNode(tcStr, QStringLiteral("X19"), QStringLiteral("placa"), 6, 7, 1, v.placa, kPlaca));
  g->AppendChild(AddNode(tcStr, QStringLiteral("X20"), QStringLiteral("UF"), 2, 2, 0, v.UF, kSiglaUF));
  // An empty UF is optional and skips the check, so no alert is raised for a vehicle without a
  // state.
  if (!v.UF.isEmpty() && !ValidarUF(v.UF)) wAlerta(QStringLiteral("X20"), QStringLiteral("UF"), kSiglaUF, kInvalido);
  g->AppendChild(AddNode(tcStr, QStringLiteral("X21"), QStringLiteral("RNTC"), 1, 20, 0, v.RNTC, kRNTC));
  return g;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Transp_Reboque()
{
  const TReboqueCollection& lista = NFe.Transp.Reboque;
  // The limit is reported once, before the loop, and does not cut the list: with six trailers the
  // alert is raised and the loop still runs over all six.
  if (lista.Count() > 5)
    wAlerta(QStringLiteral("X22"), QStringLiteral("reboque"), QStringLiteral("Reboque"),
            QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 5"));
  TKitXmlNodeArray r;
  // Unlike the vehicle group, no item is dropped for being blank; each list entry yields a reboque
  // node, and an empty list yields an empty array. An alert for a bad UF carries the field id but
  // not the position of the trailer.
  for (int i = 0; i < lista.Count(); ++i) {
    const TReboqueCollectionItem& v = *lista[i];
    TKitXmlNode* g = CreateElement(QStringLiteral("reboque"));
    g->AppendChild(AddNode(tcStr, QStringLiteral("X23"), QStringLiteral("placa"), 6, 7, 1, v.placa, kPlaca));
    g->AppendChild(AddNode(tcStr, QStringLiteral("X24"), QStringLiteral("UF"), 2, 2, 0, v.UF, kSiglaUF));
    if (!v.UF.isEmpty() && !ValidarUF(v.UF))
      wAlerta(QStringLiteral("X24"), QStringLiteral("UF"), kSiglaUF, kInvalido);
    g->AppendChild(AddNode(tcStr, QStringLiteral("X25"), QStringLiteral("RNTC"), 1, 20, 0, v.RNTC, kRNTC));
    r.Add(g);
  }
  return r;
}

// One vol node per entry, without a limit or a test for blank entries. The count uses an integer
// type, and the two weights use tcDe3 where the amounts elsewhere use tcDe2.
TKitXmlNodeArray TNFeXmlWriter::Gerar_Transp_Vol()
{
  const TVolCollection& lista = NFe.Transp.Vol;
  TKitXmlNodeArray r;
  for (int i = 0; i < lista.Count(); ++i) {
    const TVolCollectionItem& v = *lista[i];
    TKitXmlNode* g = CreateElement(QStringLiteral("vol"));
    g->AppendChild(AddNode(tcInt64, QStringLiteral("X27"), QStringLiteral("qVol"), 1, 15, 1, v.qVol,
                           QStringLiteral("Quantidade de volumes transportados")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("X28"), QStringLiteral("esp"), 1, 60, 0, v.esp,
                           QStringLiteral("Espécie dos volumes transportados")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("X29"), QStringLiteral("marca"), 1, 60, 0, v.marca,
                           QStringLiteral("Marca dos volumes transportados")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("X30"), QStringLiteral("nVol"), 1, 60, 0, v.nVol,
                           QStringLiteral("Numeração dos volumes transportados")));
    g->AppendChild(AddNode(tcDe3, QStringLiteral("X31"), QStringLiteral("pesoL"), 1, 15, 0, v.pesoL,
                           QStringLiteral("Peso Líquido (em kg)")));
    g->AppendChild(AddNode(tcDe3, QStringLiteral("X32"), QStringLiteral("pesoB"), 1, 15, 0, v.pesoB,
                           QStringLiteral("Peso Bruto (em kg)")));
    // The index is passed rather than the item, so i must still point to this same volume when the
    // seals are read. The seals come last, after the weights, as children of this vol.
    g->AppendChildren(Gerar_Transp_Vol_Lacres(i));
    r.Add(g);
  }
  return r;
}

// Looks the volume up again in NFe.Transp.Vol without a range check, so i must be a valid
// zero-based index; Gerar_Transp_Vol ensures this by passing its loop counter. A volume without
// seals gives an empty array, and each seal gets its own lacres element holding one nLacre.
TKitXmlNodeArray TNFeXmlWriter::Gerar_Transp_Vol_Lacres(int i)
{
  const TLacresCollection& lista = NFe.Transp.Vol[i]->Lacres;
  TKitXmlNodeArray r;
  for (int j = 0; j < lista.Count(); ++j) {
    TKitXmlNode* g = CreateElement(QStringLiteral("lacres"));
    g->AppendChild(AddNode(tcStr, QStringLiteral("X34"), QStringLiteral("nLacre"), 1, 60, 1, lista[j]->nLacre,
                           QStringLiteral("Número dos Lacres")));
    r.Add(g);
  }
  return r;
}

} // namespace kit::nfe
