/*
 * Reads an event document or the authority's answer from XmlRetorno into the object's fields.
 * LerXml looks at the root's name and picks the path: Ler_InfEvento for the event itself,
 * Ler_RetEnvEvento for the answer, or both. Ler_InfEvento stores the type first and then hands
 * detEvento to Ler_DetEvento, which uses that type to choose the list readers. Everything lands in
 * shared members (InfEvento, retEvento, signature), and list items are appended, never cleared, so
 * reading twice into one object adds to its lists. A missing required element raises an exception
 * that LerXml turns into false.
 */
#include "fiscal/nfe/signing/KitNFe.RetEnvEvento.h"

#include "fiscal/nfe/model/KitXmlReader.h"
#include "platform/xml/KitXmlDocument.h"

namespace kit {

namespace {

// Children of that local name, in document order.
std::vector<const TKitXmlNode*> Todos(const TKitXmlNode* n, const char* nome)
{
  std::vector<const TKitXmlNode*> r;
  // A missing parent counts as one without children, so callers can loop over the result without a
  // test.
  if (!n) return r;
  // Compares local names, so a namespace prefix does not matter, and looks at direct children
  // only.
  for (const TKitXmlNode* c : n->Childrens())
    if (c->LocalName() == QLatin1String(nome)) r.push_back(c);
  return r;
}
// A child the path needs; its absence ends the reading.
const TKitXmlNode* Exige(const TKitXmlNode* n, const char* nome)
{
  // For elements without which the rest makes no sense. Optional ones go through FilhoTag
  // directly, with a null test where needed.
  const TKitXmlNode* c = FilhoTag(n, nome);
  if (!c) throw EKitException(QStringLiteral("Elemento %1 não encontrado").arg(QLatin1String(nome)));
  return c;
}

// Calls the setter only when there is text, so an absent or empty tag leaves the target with the
// value it already had instead of sending an empty text to a converter.
template <class F>
void Tolerante(const QString& texto, F&& atribui)
{
  if (!texto.isEmpty()) atribui(texto);
}

} // namespace

// True means that the text was parsed and no required element was missing, not that the authority
// accepted the event; for that, look at cStat. A root of another name also gives true, with
// nothing read but a possible signature. On false, the fields read before the failure keep their
// new values.
bool TRetEventoNFe::LerXml()
{
  // Nothing is touched in this case, so earlier results stay in place.
  if (XmlRetorno.isEmpty()) return false;
  try {
    TKitXmlDocument doc;
    doc.LoadFromXml(XmlRetorno);
    const TKitXmlNode* raiz = doc.Root();
    if (!raiz) return true;
    const QString nome = raiz->LocalName();
    // Both roots hold the event as a child, and retEvento too if there is an answer, so one branch
    // serves them.
    if (nome == QLatin1String("procEventoNFe") || nome == QLatin1String("envEvento")) {
      versao = ObterConteudoAtributo(raiz->Attributes(QStringLiteral("versao")));
      // A missing evento ends the reading, while a missing infEvento inside it reaches
      // Ler_InfEvento as null and is skipped.
      Ler_InfEvento(FilhoTag(Exige(raiz, "evento"), "infEvento"));
      Ler_RetEnvEvento(raiz);
    } else if (nome == QLatin1String("NFeDFe")) {
      // This layout nests two elements of the same name, so the step down is made twice on
      // purpose; the inner one holds the evento.
      const TKitXmlNode* proc = Exige(Exige(raiz, "procEventoNFe"), "procEventoNFe");
      versao = ObterConteudoAtributo(proc->Attributes(QStringLiteral("versao")));
      Ler_InfEvento(FilhoTag(Exige(proc, "evento"), "infEvento"));
      Ler_RetEnvEvento(raiz);
    } else if (nome == QLatin1String("retEnvEvento")) {
      Ler_RetEnvEvento(raiz);
    } else if (nome == QLatin1String("evento")) {
      Ler_InfEvento(FilhoTag(raiz, "infEvento"));
    }
    // Only a signature directly under the root is taken. One deeper down, such as inside the
    // evento of a procEventoNFe, is not looked at here.
    for (const TKitXmlNode* c : raiz->Childrens())
      if (c->LocalName() == QLatin1String("Signature")) {
        const TKitXmlNode* info = Exige(c, "SignedInfo");
        // Called for its exception alone; the result is not needed. The same goes for X509Data: a
        // signature lacking one of these parts makes the whole reading fail before LerSignature
        // runs.
        Exige(info, "Reference");
        Exige(Exige(c, "KeyInfo"), "X509Data");
        LerSignature(c, signature);
        // Only the first signature counts.
        break;
      }
    return true;
  } catch (const std::exception&) {
    // Ends up here for malformed XML as well as for a missing required element; the caller cannot
    // tell them apart and gets no message.
    return false;
  }
}

// Reads the head of the answer, then one item per retEvento child. The head's cStat and xMotivo
// concern the lot; each event has its own pair in its retEvento item, and the two can differ.
void TRetEventoNFe::Ler_RetEnvEvento(const TKitXmlNode* ANode)
{
  versao = ObterConteudoAtributo(ANode->Attributes(QStringLiteral("versao")));
  // Read as a 64-bit number, since a lot number can be longer than an int holds.
  idLote = ObterConteudoTag(FilhoTag(ANode, "idLote"), tcInt64).ToInt64();
  // Without the tag, the environment set earlier stays. This matters for roots such as
  // procEventoNFe, which have no head fields of their own.
  Tolerante(TextoTag(ANode, "tpAmb"), [&](const QString& t) { tpAmb = StrToTipoAmbiente(t); });
  verAplic = TextoTag(ANode, "verAplic");
  cOrgao = InteiroTag(ANode, "cOrgao");
  cStat = InteiroTag(ANode, "cStat");
  xMotivo = TextoTag(ANode, "xMotivo");
  // A retEvento without infEvento adds no item, so the number of items can be smaller than the
  // number of elements.
  for (const TKitXmlNode* r : Todos(ANode, "retEvento"))
    if (const TKitXmlNode* inf = FilhoTag(r, "infEvento")) Ler_RetEvento(inf);
}

void TRetEventoNFe::Ler_RetEvento(const TKitXmlNode* ANode)
{
  // The item joins the list before it is filled, and the reference writes straight into it. If
  // something throws further down, a partly filled item stays in the list.
  TRetInfEvento& r = retEvento.New()->RetInfEvento;
  // Keeps the element as it came, so that the answer can be stored or shown later without building
  // it again from the fields.
  r.XML = ANode->OuterXml().toUtf8();
  r.Id = ObterConteudoAtributo(ANode->Attributes(QStringLiteral("Id")));
  r.tpAmb = StrToTipoAmbiente(TextoTag(ANode, "tpAmb"));
  r.verAplic = TextoTag(ANode, "verAplic");
  r.cOrgao = InteiroTag(ANode, "cOrgao");
  r.cStat = InteiroTag(ANode, "cStat");
  r.xMotivo = TextoTag(ANode, "xMotivo");
  r.chNFe = TextoTag(ANode, "chNFe");
  bool ok = false;
  r.tpEvento = StrToTpEventoNFe(ok, TextoTag(ANode, "tpEvento"));
  r.xEvento = TextoTag(ANode, "xEvento");
  r.nSeqEvento = InteiroTag(ANode, "nSeqEvento");
  r.CNPJDest = TextoTag(ANode, "CNPJDest");
  // The recipient is identified by a CNPJ or a CPF, and both share this field; the CPF is used
  // only if the CNPJ is empty.
  if (r.CNPJDest.isEmpty()) r.CNPJDest = TextoTag(ANode, "CPFDest");
  r.emailDest = TextoTag(ANode, "emailDest");
  r.cOrgaoAutor = InteiroTag(ANode, "cOrgaoAutor");
  r.dhRegEvento = DataHoraTag(ANode, "dhRegEvento");
  r.nProt = TextoTag(ANode, "nProt");
  // Each pending key becomes an item of this answer's own list, which is why the answer is passed
  // along.
  for (const TKitXmlNode* p : Todos(ANode, "chNFePend")) Ler_chNFePend(p, r);
}

// Fills the single InfEvento member, so a later call overwrites its plain fields, while the lists
// in its detail grow.
void TRetEventoNFe::Ler_InfEvento(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  InfEvento.id = ObterConteudoAtributo(ANode->Attributes(QStringLiteral("Id")));
  // A stored zero makes InfEvento.cOrgao() fall back to the first two digits of the key, read a
  // few lines below.
  InfEvento.SetcOrgao(InteiroTag(ANode, "cOrgao"));
  InfEvento.tpAmb = StrToTipoAmbiente(TextoTag(ANode, "tpAmb"));
  InfEvento.CNPJ = ObterCNPJCPF(ANode);
  InfEvento.chNFe = TextoTag(ANode, "chNFe");
  InfEvento.dhEvento = DataHoraTag(ANode, "dhEvento");
  bool ok = false;
  // Must come before Ler_DetEvento: its switch looks at this value, and with the type still unset
  // none of the type-specific lists would be read.
  InfEvento.tpEvento = StrToTpEventoNFe(ok, TextoTag(ANode, "tpEvento"));
  InfEvento.nSeqEvento = InteiroTag(ANode, "nSeqEvento");
  InfEvento.versaoEvento = TextoTag(ANode, "verEvento");
  if (const TKitXmlNode* det = FilhoTag(ANode, "detEvento")) Ler_DetEvento(det);
}

// Works in two parts. Tags whose names do not clash are read for every type, and those absent
// leave their field empty or at its default. The switch then handles what depends on the type,
// above all tags that mean different lists in different events.
void TRetEventoNFe::Ler_DetEvento(const TKitXmlNode* n)
{
  TDetEvento& d = InfEvento.detEvento;
  d.descEvento = TextoTag(n, "descEvento");
  d.xCorrecao = TextoTag(n, "xCorrecao");
  // An empty text becomes the standard conditions inside the setter, so the field is filled
  // afterwards whatever the event type.
  d.SetxCondUso(TextoTag(n, "xCondUso"));
  d.nProt = TextoTag(n, "nProt");
  d.xJust = TextoTag(n, "xJust");
  d.cOrgaoAutor = InteiroTag(n, "cOrgaoAutor");
  bool ok = true;
  // An unknown author or authorisation code gives the table's first value; the reading goes on.
  Tolerante(TextoTag(n, "tpAutor"), [&](const QString& t) { d.tpAutor = StrToTipoAutor(ok, t); });
  d.verAplic = TextoTag(n, "verAplic");
  d.dhEmi = DataHoraTag(n, "dhEmi");
  // Without the tag, tpNF keeps its initial tnEntrada.
  Tolerante(TextoTag(n, "tpNF"), [&](const QString& t) { d.tpNF = StrToTipoNFe(t); });
  d.IE = TextoTag(n, "IE");
  d.nDoc = TextoTag(n, "nDoc");
  d.xNome = TextoTag(n, "xNome");
  d.hashComprovante = TextoTag(n, "hashComprovante");
  d.nProtEvento = TextoTag(n, "nProtEvento");
  d.idPedidoCancelado = TextoTag(n, "idPedidoCancelado");
  d.xJustMotivo = TextoTag(n, "xJustMotivo");
  d.hashTentativaEntrega = TextoTag(n, "hashTentativaEntrega");
  d.nTentativa = InteiroTag(n, "nTentativa");
  d.dhEntrega = DataHoraTag(n, "dhEntrega");
  d.dhHashComprovante = DataHoraTag(n, "dhHashComprovante");
  d.dhTentativaEntrega = DataHoraTag(n, "dhTentativaEntrega");
  d.dhHashTentativaEntrega = DataHoraTag(n, "dhHashTentativaEntrega");
  // Coordinates need six decimals; two, as used for money, would shift the position by up to
  // hundreds of metres.
  d.latGPS = DecimalTag(n, "latGPS", tcDe6);
  d.longGPS = DecimalTag(n, "longGPS", tcDe6);
  Tolerante(TextoTag(n, "tpAutorizacao"), [&](const QString& t) { d.tpAutorizacao = StrToAutorizacao(ok, t); });
  d.tpMotivo = StrToTpMotivo(ok, TextoTag(n, "tpMotivo"));
  // Also fills the totals vNF, vICMS and vST, which sit inside dest in the XML.
  Ler_Dest(FilhoTag(n, "dest"));
  Ler_autXML(FilhoTag(n, "autXML"));
  for (const TKitXmlNode* i : Todos(n, "itemPedido")) Ler_ItemPedido(i);
  for (const TKitXmlNode* p : Todos(n, "detPag")) Ler_detPag(p);

  // Each list element in turn, numbered by its position.
  auto lista = [&](const char* nome, void (TRetEventoNFe::*ler)(const TKitXmlNode*, int)) {
    // Starts at zero and is raised before each call, so three gConsumo elements are numbered 1, 2
    // and 3. The count starts again for each list.
    int pos = 0;
    for (const TKitXmlNode* g : Todos(n, nome)) (this->*ler)(g, ++pos);
  };
  switch (InfEvento.tpEvento) {
  case teCancSubst: d.chNFeRef = TextoTag(n, "chNFeRef"); break;
  case teCancGenerico:
    d.tpEventoAut = TextoTag(n, "tpEventoAut");
    d.nProtEvento = TextoTag(n, "nProtEvento");
    break;
  // The gConsumo tag is used by two events with different stock-control tags (qtde here, qConsumo
  // for teDestItemConsPessoal), so the type has to pick the reader.
  case teImporALCZFM: lista("gConsumo", &TRetEventoNFe::Ler_gConsumoZFM); break;
  // Same case as gConsumo: the supplier's gPerecimento carries tax values inside its stock
  // control, the buyer's does not, and each goes to its own list.
  case tePerecPerdaRouboFurtoTranspContratFornec: lista("gPerecimento", &TRetEventoNFe::Ler_gPerecimentoForn); break;
  case teFornecNaoRealizPagAntec: lista("gItemNaoFornecido", &TRetEventoNFe::Ler_gItemNaoFornecido); break;
  case teSolicApropCredPres: lista("gCredPresOper", &TRetEventoNFe::Ler_gCredPres); break;
  case teDestItemConsPessoal: lista("gConsumo", &TRetEventoNFe::Ler_gConsumo); break;
  case tePerecPerdaRouboFurtoTranspContratAqu: lista("gPerecimento", &TRetEventoNFe::Ler_gPerecimento); break;
  case teAceiteDebitoApuracaoNotaCredito:
  case teManifPedTransfCredIBSSucessao:
  case teManifPedTransfCredCBSSucessao:
    d.indAceitacao = StrToIndAceitacao(TextoTag(n, "indAceitacao"));
    break;
  case teImobilizacaoItem: lista("gImobilizacao", &TRetEventoNFe::Ler_gImobilizacao); break;
  case teSolicApropCredCombustivel: lista("gConsumoComb", &TRetEventoNFe::Ler_gConsumoComb); break;
  case teSolicApropCredBensServicos: lista("gCredito", &TRetEventoNFe::Ler_gCredito); break;
  case teAtualizacaoDataPrevisaoEntrega:
    // A plain date, so it is read with tcDat and not with DataHoraTag as the moments above are.
    d.dPrevEntrega = ObterConteudoTag(FilhoTag(n, "dPrevEntrega"), tcDat).ToDateTime();
    break;
  default: break;
  }
}

// Takes the element's own content, not that of a child tag.
void TRetEventoNFe::Ler_chNFePend(const TKitXmlNode* ANode, TRetInfEvento& r)
{
  if (!ANode) return;
  r.chNFePend.New()->ChavePend = ObterConteudoTag(ANode, tcStr).ToString();
}

void TRetEventoNFe::Ler_Dest(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TDetEvento& d = InfEvento.detEvento;
  d.dest.UF = TextoTag(ANode, "UF");
  d.dest.CNPJCPF = ObterCNPJCPF(ANode);
  d.dest.idEstrangeiro = TextoTag(ANode, "idEstrangeiro");
  d.dest.IE = TextoTag(ANode, "IE");
  // These belong to the detail, not to the recipient, although the XML keeps them in the same
  // element.
  d.vNF = Currency(DecimalTag(ANode, "vNF", tcDe2));
  d.vICMS = Currency(DecimalTag(ANode, "vICMS", tcDe2));
  d.vST = Currency(DecimalTag(ANode, "vST", tcDe2));
}

void TRetEventoNFe::Ler_autXML(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  // The item is created only when the element exists, so an event without it leaves the list
  // empty.
  InfEvento.detEvento.autXML.New()->CNPJCPF = ObterCNPJCPF(ANode);
}

void TRetEventoNFe::Ler_ItemPedido(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  auto* item = InfEvento.detEvento.itemPedido.New();
  item->numItem = ObterConteudoAtributo(ANode->Attributes(QStringLiteral("numItem"))).toInt();
  // The number is first looked for as an attribute; numItem="3" gives 3 and stops there. A missing
  // or non-numeric attribute converts to 0, and then a child tag of that name is tried.
  if (item->numItem == 0) item->numItem = InteiroTag(ANode, "numItem");
  item->qtdeItem = Currency(DecimalTag(ANode, "qtdeItem", tcDe4));
}

void TRetEventoNFe::Ler_detPag(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  bool ok = true;
  // One item per detPag, so a payment split over several means keeps each part with its own value
  // and date.
  auto* pag = InfEvento.detEvento.detPag.New();
  pag->indPag = StrToIndicadorPagamentoEx(TextoTag(ANode, "indPag"));
  // tPag and tBand stay at their zero enumerator when the tag is empty.
  Tolerante(TextoTag(ANode, "tPag"), [&](const QString& t) { pag->tPag = StrToFormaPagamento(ok, t); });
  Tolerante(TextoTag(ANode, "tBand"), [&](const QString& t) { pag->tBand = StrToBandeiraCartao(ok, t); });
  pag->xPag = TextoTag(ANode, "xPag");
  pag->CNPJPag = TextoTag(ANode, "CNPJPag");
  pag->UFPag = TextoTag(ANode, "UFPag");
  pag->CNPJIF = TextoTag(ANode, "CNPJIF");
  pag->cAut = TextoTag(ANode, "cAut");
  pag->CNPJReceb = TextoTag(ANode, "CNPJReceb");
  pag->UFReceb = TextoTag(ANode, "UFReceb");
  pag->vPag = Currency(DecimalTag(ANode, "vPag", tcDe2));
  pag->dPag = ObterConteudoTag(FilhoTag(ANode, "dPag"), tcDat).ToDateTime();
}

namespace {
// Works with any item class that has vIBS and vCBS, which spares the list readers the same two
// lines. gCredPres and gCredito name their values differently and read them themselves.
template <class TItem>
void Valores(const TKitXmlNode* g, TItem& item)
{
  item.vIBS = DecimalTag(g, "vIBS", tcDe2);
  item.vCBS = DecimalTag(g, "vCBS", tcDe2);
}
} // namespace

void TRetEventoNFe::Ler_gCredPres(const TKitXmlNode* ANode, int nItem)
{
  auto* i = InfEvento.detEvento.gCredPres.New();
  i->nItem = nItem;
  i->vBCCredPres = DecimalTag(ANode, "vBCCredPres", tcDe2);
  i->cCredPres = StrToCCredPres(TextoTag(ANode, "cCredPres"));
  // Both groups have the same layout, so one loop pairs each tag name with the address of its
  // target. A further tax of the same shape would need only another pair.
  for (auto [nome, alvo] : {std::pair{"gIBSCredPres", &i->gIBSCredPres}, std::pair{"gCBSCredPres", &i->gCBSCredPres}}) {
    const TKitXmlNode* s = FilhoTag(ANode, nome);
    alvo->pCredPres = DecimalTag(s, "pCredPres", tcDe2);
    alvo->vCredPres = DecimalTag(s, "vCredPres", tcDe2);
  }
}

void TRetEventoNFe::Ler_gConsumo(const TKitXmlNode* ANode, int nItem)
{
  auto* i = InfEvento.detEvento.gConsumo.New();
  i->nItem = nItem;
  Valores(ANode, *i);
  const TKitXmlNode* e = FilhoTag(ANode, "gControleEstoque");
  i->gControleEstoque.qConsumo = DecimalTag(e, "qConsumo", tcDe4);
  i->gControleEstoque.uConsumo = TextoTag(e, "uConsumo");
  // The reference has an nItem of its own, the item within the other document, which is not to be
  // confused with the position stored in i->nItem.
  const TKitXmlNode* ref = FilhoTag(ANode, "DFeReferenciado");
  i->DFeReferenciado.nItem = InteiroTag(ref, "nItem");
  i->DFeReferenciado.chaveAcesso = TextoTag(ref, "chaveAcesso");
}

void TRetEventoNFe::Ler_gConsumoZFM(const TKitXmlNode* ANode, int nItem)
{
  auto* i = InfEvento.detEvento.gConsumoZFM.New();
  i->nItem = nItem;
  Valores(ANode, *i);
  const TKitXmlNode* e = FilhoTag(ANode, "gControleEstoque");
  i->gControleEstoque.qtde = DecimalTag(e, "qtde", tcDe4);
  i->gControleEstoque.unidade = TextoTag(e, "unidade");
}

void TRetEventoNFe::Ler_gPerecimento(const TKitXmlNode* ANode, int nItem)
{
  auto* i = InfEvento.detEvento.gPerecimento.New();
  i->nItem = nItem;
  Valores(ANode, *i);
  const TKitXmlNode* e = FilhoTag(ANode, "gControleEstoque");
  i->gControleEstoque.qPerecimento = DecimalTag(e, "qPerecimento", tcDe4);
  i->gControleEstoque.uPerecimento = TextoTag(e, "uPerecimento");
}

// Reads two pairs of values: Valores takes the item's, and the last two lines take those inside
// gControleEstoque. Each pair comes from its own parent node, so the equal tag names do not mix.
void TRetEventoNFe::Ler_gPerecimentoForn(const TKitXmlNode* ANode, int nItem)
{
  auto* i = InfEvento.detEvento.gPerecimentoForn.New();
  i->nItem = nItem;
  Valores(ANode, *i);
  const TKitXmlNode* e = FilhoTag(ANode, "gControleEstoque");
  i->gControleEstoque.qPerecimento = DecimalTag(e, "qPerecimento", tcDe4);
  i->gControleEstoque.uPerecimento = TextoTag(e, "uPerecimento");
  i->gControleEstoque.vIBS = DecimalTag(e, "vIBS", tcDe2);
  i->gControleEstoque.vCBS = DecimalTag(e, "vCBS", tcDe2);
}

void TRetEventoNFe::Ler_gItemNaoFornecido(const TKitXmlNode* ANode, int nItem)
{
  auto* i = InfEvento.detEvento.gItemNaoFornecido.New();
  i->nItem = nItem;
  Valores(ANode, *i);
  const TKitXmlNode* e = FilhoTag(ANode, "gControleEstoque");
  i->gControleEstoque.qNaoFornecida = DecimalTag(e, "qNaoFornecida", tcDe4);
  i->gControleEstoque.uNaoFornecida = TextoTag(e, "uNaoFornecida");
}

void TRetEventoNFe::Ler_gImobilizacao(const TKitXmlNode* ANode, int nItem)
{
  auto* i = InfEvento.detEvento.gImobilizacao.New();
  i->nItem = nItem;
  Valores(ANode, *i);
  const TKitXmlNode* e = FilhoTag(ANode, "gControleEstoque");
  i->gControleEstoque.qImobilizado = DecimalTag(e, "qImobilizado", tcDe4);
  i->gControleEstoque.uImobilizado = TextoTag(e, "uImobilizado");
}

void TRetEventoNFe::Ler_gConsumoComb(const TKitXmlNode* ANode, int nItem)
{
  auto* i = InfEvento.detEvento.gConsumoComb.New();
  i->nItem = nItem;
  Valores(ANode, *i);
  const TKitXmlNode* e = FilhoTag(ANode, "gControleEstoque");
  i->gControleEstoque.qComb = DecimalTag(e, "qComb", tcDe4);
  i->gControleEstoque.uComb = TextoTag(e, "uComb");
}

// Has no stock-control group: the item consists of its number and the two credit values.
void TRetEventoNFe::Ler_gCredito(const TKitXmlNode* ANode, int nItem)
{
  auto* i = InfEvento.detEvento.gCredito.New();
  i->nItem = nItem;
  i->vCredIBS = DecimalTag(ANode, "vCredIBS", tcDe2);
  i->vCredCBS = DecimalTag(ANode, "vCredCBS", tcDe2);
}

} // namespace kit
