#include "fiscal/nfe/signing/KitNFe.RetEnvEvento.h"

#include "fiscal/nfe/model/KitXmlReader.h"
#include "platform/xml/KitXmlDocument.h"

namespace kit {

namespace {

// Children of that local name, in document order.
std::vector<const TKitXmlNode*> Todos(const TKitXmlNode* n, const char* nome)
{
  std::vector<const TKitXmlNode*> r;
  if (!n) return r;
  for (const TKitXmlNode* c : n->Childrens())
    if (c->LocalName() == QLatin1String(nome)) r.push_back(c);
  return r;
}
// A child the path needs; its absence ends the reading.
const TKitXmlNode* Exige(const TKitXmlNode* n, const char* nome)
{
  const TKitXmlNode* c = FilhoTag(n, nome);
  if (!c) throw EKitException(QStringLiteral("Elemento %1 não encontrado").arg(QLatin1String(nome)));
  return c;
}

template <class F>
void Tolerante(const QString& texto, F&& atribui)
{
  if (!texto.isEmpty()) atribui(texto);
}

void Falha(bool ok, const char* tipo, const QString& texto)
{
  if (!ok) throw EKitException(QStringLiteral("Valor string inválido para %1: %2").arg(QLatin1String(tipo), texto));
}

} // namespace

bool TRetEventoNFe::LerXml()
{
  if (XmlRetorno.isEmpty()) return false;
  try {
    TKitXmlDocument doc;
    doc.LoadFromXml(XmlRetorno);
    const TKitXmlNode* raiz = doc.Root();
    if (!raiz) return true;
    const QString nome = raiz->LocalName();
    if (nome == QLatin1String("procEventoNFe") || nome == QLatin1String("envEvento")) {
      versao = ObterConteudoAtributo(raiz->Attributes(QStringLiteral("versao")));
      Ler_InfEvento(Exige(Exige(raiz, "evento"), "infEvento"));
      Ler_RetEnvEvento(raiz);
    } else if (nome == QLatin1String("NFeDFe")) {
      const TKitXmlNode* proc = Exige(Exige(raiz, "procEventoNFe"), "procEventoNFe");
      versao = ObterConteudoAtributo(proc->Attributes(QStringLiteral("versao")));
      Ler_InfEvento(Exige(Exige(proc, "evento"), "infEvento"));
      Ler_RetEnvEvento(raiz);
    } else if (nome == QLatin1String("retEnvEvento")) {
      Ler_RetEnvEvento(raiz);
    } else if (nome == QLatin1String("evento")) {
      Ler_InfEvento(Exige(raiz, "infEvento"));
    }
    for (const TKitXmlNode* c : raiz->Childrens())
      if (c->LocalName() == QLatin1String("Signature")) {
        const TKitXmlNode* info = Exige(c, "SignedInfo");
        Exige(info, "Reference");
        Exige(Exige(c, "KeyInfo"), "X509Data");
        LerSignature(c, signature);
        break;
      }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TRetEventoNFe::Ler_RetEnvEvento(const TKitXmlNode* ANode)
{
  versao = ObterConteudoAtributo(ANode->Attributes(QStringLiteral("versao")));
  idLote = ObterConteudoTag(FilhoTag(ANode, "idLote"), tcInt64).ToInt64();
  Tolerante(TextoTag(ANode, "tpAmb"), [&](const QString& t) { tpAmb = StrToTipoAmbiente(t); });
  verAplic = TextoTag(ANode, "verAplic");
  cOrgao = InteiroTag(ANode, "cOrgao");
  cStat = InteiroTag(ANode, "cStat");
  xMotivo = TextoTag(ANode, "xMotivo");
  for (const TKitXmlNode* r : Todos(ANode, "retEvento"))
    if (const TKitXmlNode* inf = FilhoTag(r, "infEvento")) Ler_RetEvento(inf);
}

void TRetEventoNFe::Ler_RetEvento(const TKitXmlNode* ANode)
{
  TRetInfEvento& r = retEvento.New()->RetInfEvento;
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
  if (r.CNPJDest.isEmpty()) r.CNPJDest = TextoTag(ANode, "CPFDest");
  r.emailDest = TextoTag(ANode, "emailDest");
  r.cOrgaoAutor = InteiroTag(ANode, "cOrgaoAutor");
  r.dhRegEvento = DataHoraTag(ANode, "dhRegEvento");
  r.nProt = TextoTag(ANode, "nProt");
  for (const TKitXmlNode* p : Todos(ANode, "chNFePend"))
    r.chNFePend.New()->ChavePend = ObterConteudoTag(p, tcStr).ToString();
}

void TRetEventoNFe::Ler_InfEvento(const TKitXmlNode* ANode)
{
  InfEvento.id = ObterConteudoAtributo(ANode->Attributes(QStringLiteral("Id")));
  InfEvento.SetcOrgao(InteiroTag(ANode, "cOrgao"));
  InfEvento.tpAmb = StrToTipoAmbiente(TextoTag(ANode, "tpAmb"));
  InfEvento.CNPJ = ObterCNPJCPF(ANode);
  InfEvento.chNFe = TextoTag(ANode, "chNFe");
  InfEvento.dhEvento = DataHoraTag(ANode, "dhEvento");
  bool ok = false;
  InfEvento.tpEvento = StrToTpEventoNFe(ok, TextoTag(ANode, "tpEvento"));
  InfEvento.nSeqEvento = InteiroTag(ANode, "nSeqEvento");
  InfEvento.versaoEvento = TextoTag(ANode, "verEvento");
  if (const TKitXmlNode* det = FilhoTag(ANode, "detEvento")) Ler_DetEvento(det);
}

void TRetEventoNFe::Ler_DetEvento(const TKitXmlNode* n)
{
  TDetEvento& d = InfEvento.detEvento;
  d.descEvento = TextoTag(n, "descEvento");
  d.xCorrecao = TextoTag(n, "xCorrecao");
  d.SetxCondUso(TextoTag(n, "xCondUso"));
  d.nProt = TextoTag(n, "nProt");
  d.xJust = TextoTag(n, "xJust");
  d.cOrgaoAutor = InteiroTag(n, "cOrgaoAutor");
  bool ok = true;
  Tolerante(TextoTag(n, "tpAutor"), [&](const QString& t) {
    d.tpAutor = StrToTipoAutor(ok, t);
    Falha(ok, "TpcnTipoAutor", t);
  });
  d.verAplic = TextoTag(n, "verAplic");
  d.dhEmi = DataHoraTag(n, "dhEmi");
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
  d.latGPS = DecimalTag(n, "latGPS", tcDe6);
  d.longGPS = DecimalTag(n, "longGPS", tcDe6);
  Tolerante(TextoTag(n, "tpAutorizacao"), [&](const QString& t) {
    d.tpAutorizacao = StrToAutorizacao(ok, t);
    Falha(ok, "TAutorizacao", t);
  });
  d.tpMotivo = StrToTpMotivo(ok, TextoTag(n, "tpMotivo"));
  if (const TKitXmlNode* dest = FilhoTag(n, "dest")) {
    d.dest.UF = TextoTag(dest, "UF");
    d.dest.CNPJCPF = ObterCNPJCPF(dest);
    d.dest.idEstrangeiro = TextoTag(dest, "idEstrangeiro");
    d.dest.IE = TextoTag(dest, "IE");
    d.vNF = Currency(DecimalTag(dest, "vNF", tcDe2));
    d.vICMS = Currency(DecimalTag(dest, "vICMS", tcDe2));
    d.vST = Currency(DecimalTag(dest, "vST", tcDe2));
  }
  if (const TKitXmlNode* aut = FilhoTag(n, "autXML")) d.autXML.New()->CNPJCPF = ObterCNPJCPF(aut);
  for (const TKitXmlNode* i : Todos(n, "itemPedido")) {
    auto* item = d.itemPedido.New();
    item->numItem = ObterConteudoAtributo(i->Attributes(QStringLiteral("numItem"))).toInt();
    if (item->numItem == 0) item->numItem = InteiroTag(i, "numItem");
    item->qtdeItem = Currency(DecimalTag(i, "qtdeItem", tcDe4));
  }
  for (const TKitXmlNode* p : Todos(n, "detPag")) {
    auto* pag = d.detPag.New();
    pag->indPag = StrToIndicadorPagamentoEx(TextoTag(p, "indPag"));
    Tolerante(TextoTag(p, "tPag"), [&](const QString& t) { pag->tPag = StrToFormaPagamento(ok, t); });
    Tolerante(TextoTag(p, "tBand"), [&](const QString& t) { pag->tBand = StrToBandeiraCartao(ok, t); });
    pag->xPag = TextoTag(p, "xPag");
    pag->CNPJPag = TextoTag(p, "CNPJPag");
    pag->UFPag = TextoTag(p, "UFPag");
    pag->CNPJIF = TextoTag(p, "CNPJIF");
    pag->cAut = TextoTag(p, "cAut");
    pag->CNPJReceb = TextoTag(p, "CNPJReceb");
    pag->UFReceb = TextoTag(p, "UFReceb");
    pag->vPag = Currency(DecimalTag(p, "vPag", tcDe2));
    pag->dPag = ObterConteudoTag(FilhoTag(p, "dPag"), tcDat).ToDateTime();
  }

  auto valores = [](const TKitXmlNode* g, auto& item) {
    item.vIBS = DecimalTag(g, "vIBS", tcDe2);
    item.vCBS = DecimalTag(g, "vCBS", tcDe2);
  };
  int pos = 0;
  switch (InfEvento.tpEvento) {
  case teCancSubst: d.chNFeRef = TextoTag(n, "chNFeRef"); break;
  case teCancGenerico:
    d.tpEventoAut = TextoTag(n, "tpEventoAut");
    d.nProtEvento = TextoTag(n, "nProtEvento");
    break;
  case teImporALCZFM:
    for (const TKitXmlNode* g : Todos(n, "gConsumo")) {
      auto* i = d.gConsumoZFM.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = FilhoTag(g, "gControleEstoque");
      i->gControleEstoque.qtde = DecimalTag(e, "qtde", tcDe4);
      i->gControleEstoque.unidade = TextoTag(e, "unidade");
    }
    break;
  case tePerecPerdaRouboFurtoTranspContratFornec:
    for (const TKitXmlNode* g : Todos(n, "gPerecimento")) {
      auto* i = d.gPerecimentoForn.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = FilhoTag(g, "gControleEstoque");
      i->gControleEstoque.qPerecimento = DecimalTag(e, "qPerecimento", tcDe4);
      i->gControleEstoque.uPerecimento = TextoTag(e, "uPerecimento");
      i->gControleEstoque.vIBS = DecimalTag(e, "vIBS", tcDe2);
      i->gControleEstoque.vCBS = DecimalTag(e, "vCBS", tcDe2);
    }
    break;
  case teFornecNaoRealizPagAntec:
    for (const TKitXmlNode* g : Todos(n, "gItemNaoFornecido")) {
      auto* i = d.gItemNaoFornecido.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = FilhoTag(g, "gControleEstoque");
      i->gControleEstoque.qNaoFornecida = DecimalTag(e, "qNaoFornecida", tcDe4);
      i->gControleEstoque.uNaoFornecida = TextoTag(e, "uNaoFornecida");
    }
    break;
  case teSolicApropCredPres:
    for (const TKitXmlNode* g : Todos(n, "gCredPresOper")) {
      auto* i = d.gCredPres.New();
      i->nItem = ++pos;
      i->vBCCredPres = DecimalTag(g, "vBCCredPres", tcDe2);
      i->cCredPres = StrToCCredPres(TextoTag(g, "cCredPres"));
      for (auto [nome, alvo] : {std::pair{"gIBSCredPres", &i->gIBSCredPres}, std::pair{"gCBSCredPres", &i->gCBSCredPres}}) {
        const TKitXmlNode* s = FilhoTag(g, nome);
        alvo->pCredPres = DecimalTag(s, "pCredPres", tcDe2);
        alvo->vCredPres = DecimalTag(s, "vCredPres", tcDe2);
      }
    }
    break;
  case teDestItemConsPessoal:
    for (const TKitXmlNode* g : Todos(n, "gConsumo")) {
      auto* i = d.gConsumo.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = FilhoTag(g, "gControleEstoque");
      i->gControleEstoque.qConsumo = DecimalTag(e, "qConsumo", tcDe4);
      i->gControleEstoque.uConsumo = TextoTag(e, "uConsumo");
      const TKitXmlNode* ref = FilhoTag(g, "DFeReferenciado");
      i->DFeReferenciado.nItem = InteiroTag(ref, "nItem");
      i->DFeReferenciado.chaveAcesso = TextoTag(ref, "chaveAcesso");
    }
    break;
  case tePerecPerdaRouboFurtoTranspContratAqu:
    for (const TKitXmlNode* g : Todos(n, "gPerecimento")) {
      auto* i = d.gPerecimento.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = FilhoTag(g, "gControleEstoque");
      i->gControleEstoque.qPerecimento = DecimalTag(e, "qPerecimento", tcDe4);
      i->gControleEstoque.uPerecimento = TextoTag(e, "uPerecimento");
    }
    break;
  case teAceiteDebitoApuracaoNotaCredito:
  case teManifPedTransfCredIBSSucessao:
  case teManifPedTransfCredCBSSucessao:
    d.indAceitacao = StrToIndAceitacao(TextoTag(n, "indAceitacao"));
    break;
  case teImobilizacaoItem:
    for (const TKitXmlNode* g : Todos(n, "gImobilizacao")) {
      auto* i = d.gImobilizacao.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = FilhoTag(g, "gControleEstoque");
      i->gControleEstoque.qImobilizado = DecimalTag(e, "qImobilizado", tcDe4);
      i->gControleEstoque.uImobilizado = TextoTag(e, "uImobilizado");
    }
    break;
  case teSolicApropCredCombustivel:
    for (const TKitXmlNode* g : Todos(n, "gConsumoComb")) {
      auto* i = d.gConsumoComb.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = FilhoTag(g, "gControleEstoque");
      i->gControleEstoque.qComb = DecimalTag(e, "qComb", tcDe4);
      i->gControleEstoque.uComb = TextoTag(e, "uComb");
    }
    break;
  case teSolicApropCredBensServicos:
    for (const TKitXmlNode* g : Todos(n, "gCredito")) {
      auto* i = d.gCredito.New();
      i->nItem = ++pos;
      i->vCredIBS = DecimalTag(g, "vCredIBS", tcDe2);
      i->vCredCBS = DecimalTag(g, "vCredCBS", tcDe2);
    }
    break;
  case teAtualizacaoDataPrevisaoEntrega:
    d.dPrevEntrega = ObterConteudoTag(FilhoTag(n, "dPrevEntrega"), tcDat).ToDateTime();
    break;
  default: break;
  }
}

} // namespace kit
