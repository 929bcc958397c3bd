#include "fiscal/nfe/signing/KitNFe.RetEnvEvento.h"

#include "fiscal/nfe/model/KitXmlReader.h"
#include "platform/xml/KitXmlDocument.h"

namespace kit {

namespace {

QString Texto(const TKitXmlNode* n, const char* nome)
{
  return ObterConteudoTag(n ? n->FindAnyNs(QLatin1String(nome)) : nullptr, tcStr).ToString();
}
int Inteiro(const TKitXmlNode* n, const char* nome)
{
  return ObterConteudoTag(n ? n->FindAnyNs(QLatin1String(nome)) : nullptr, tcInt).ToInt32();
}
double Decimal(const TKitXmlNode* n, const char* nome, TKitTipoCampo tipo)
{
  return ObterConteudoTag(n ? n->FindAnyNs(QLatin1String(nome)) : nullptr, tipo).ToDouble();
}
TDateTime DataHora(const TKitXmlNode* n, const char* nome)
{
  return ObterConteudoTag(n ? n->FindAnyNs(QLatin1String(nome)) : nullptr, tcDatHor).ToDateTime();
}
const TKitXmlNode* Filho(const TKitXmlNode* n, const char* nome)
{
  return n ? n->FindAnyNs(QLatin1String(nome)) : nullptr;
}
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
  const TKitXmlNode* c = Filho(n, nome);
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
  idLote = ObterConteudoTag(Filho(ANode, "idLote"), tcInt64).ToInt64();
  Tolerante(Texto(ANode, "tpAmb"), [&](const QString& t) { tpAmb = StrToTipoAmbiente(t); });
  verAplic = Texto(ANode, "verAplic");
  cOrgao = Inteiro(ANode, "cOrgao");
  cStat = Inteiro(ANode, "cStat");
  xMotivo = Texto(ANode, "xMotivo");
  for (const TKitXmlNode* r : Todos(ANode, "retEvento"))
    if (const TKitXmlNode* inf = Filho(r, "infEvento")) Ler_RetEvento(inf);
}

void TRetEventoNFe::Ler_RetEvento(const TKitXmlNode* ANode)
{
  TRetInfEvento& r = retEvento.New()->RetInfEvento;
  r.XML = ANode->OuterXml().toUtf8();
  r.Id = ObterConteudoAtributo(ANode->Attributes(QStringLiteral("Id")));
  r.tpAmb = StrToTipoAmbiente(Texto(ANode, "tpAmb"));
  r.verAplic = Texto(ANode, "verAplic");
  r.cOrgao = Inteiro(ANode, "cOrgao");
  r.cStat = Inteiro(ANode, "cStat");
  r.xMotivo = Texto(ANode, "xMotivo");
  r.chNFe = Texto(ANode, "chNFe");
  bool ok = false;
  r.tpEvento = StrToTpEventoNFe(ok, Texto(ANode, "tpEvento"));
  r.xEvento = Texto(ANode, "xEvento");
  r.nSeqEvento = Inteiro(ANode, "nSeqEvento");
  r.CNPJDest = Texto(ANode, "CNPJDest");
  if (r.CNPJDest.isEmpty()) r.CNPJDest = Texto(ANode, "CPFDest");
  r.emailDest = Texto(ANode, "emailDest");
  r.cOrgaoAutor = Inteiro(ANode, "cOrgaoAutor");
  r.dhRegEvento = DataHora(ANode, "dhRegEvento");
  r.nProt = Texto(ANode, "nProt");
  for (const TKitXmlNode* p : Todos(ANode, "chNFePend"))
    r.chNFePend.New()->ChavePend = ObterConteudoTag(p, tcStr).ToString();
}

void TRetEventoNFe::Ler_InfEvento(const TKitXmlNode* ANode)
{
  InfEvento.id = ObterConteudoAtributo(ANode->Attributes(QStringLiteral("Id")));
  InfEvento.SetcOrgao(Inteiro(ANode, "cOrgao"));
  InfEvento.tpAmb = StrToTipoAmbiente(Texto(ANode, "tpAmb"));
  InfEvento.CNPJ = ObterCNPJCPF(ANode);
  InfEvento.chNFe = Texto(ANode, "chNFe");
  InfEvento.dhEvento = DataHora(ANode, "dhEvento");
  bool ok = false;
  InfEvento.tpEvento = StrToTpEventoNFe(ok, Texto(ANode, "tpEvento"));
  InfEvento.nSeqEvento = Inteiro(ANode, "nSeqEvento");
  InfEvento.versaoEvento = Texto(ANode, "verEvento");
  if (const TKitXmlNode* det = Filho(ANode, "detEvento")) Ler_DetEvento(det);
}

void TRetEventoNFe::Ler_DetEvento(const TKitXmlNode* n)
{
  TDetEvento& d = InfEvento.detEvento;
  d.descEvento = Texto(n, "descEvento");
  d.xCorrecao = Texto(n, "xCorrecao");
  d.SetxCondUso(Texto(n, "xCondUso"));
  d.nProt = Texto(n, "nProt");
  d.xJust = Texto(n, "xJust");
  d.cOrgaoAutor = Inteiro(n, "cOrgaoAutor");
  bool ok = true;
  Tolerante(Texto(n, "tpAutor"), [&](const QString& t) {
    d.tpAutor = StrToTipoAutor(ok, t);
    Falha(ok, "TpcnTipoAutor", t);
  });
  d.verAplic = Texto(n, "verAplic");
  d.dhEmi = DataHora(n, "dhEmi");
  Tolerante(Texto(n, "tpNF"), [&](const QString& t) { d.tpNF = StrToTipoNFe(t); });
  d.IE = Texto(n, "IE");
  d.nDoc = Texto(n, "nDoc");
  d.xNome = Texto(n, "xNome");
  d.hashComprovante = Texto(n, "hashComprovante");
  d.nProtEvento = Texto(n, "nProtEvento");
  d.idPedidoCancelado = Texto(n, "idPedidoCancelado");
  d.xJustMotivo = Texto(n, "xJustMotivo");
  d.hashTentativaEntrega = Texto(n, "hashTentativaEntrega");
  d.nTentativa = Inteiro(n, "nTentativa");
  d.dhEntrega = DataHora(n, "dhEntrega");
  d.dhHashComprovante = DataHora(n, "dhHashComprovante");
  d.dhTentativaEntrega = DataHora(n, "dhTentativaEntrega");
  d.dhHashTentativaEntrega = DataHora(n, "dhHashTentativaEntrega");
  d.latGPS = Decimal(n, "latGPS", tcDe6);
  d.longGPS = Decimal(n, "longGPS", tcDe6);
  Tolerante(Texto(n, "tpAutorizacao"), [&](const QString& t) {
    d.tpAutorizacao = StrToAutorizacao(ok, t);
    Falha(ok, "TAutorizacao", t);
  });
  d.tpMotivo = StrToTpMotivo(ok, Texto(n, "tpMotivo"));
  if (const TKitXmlNode* dest = Filho(n, "dest")) {
    d.dest.UF = Texto(dest, "UF");
    d.dest.CNPJCPF = ObterCNPJCPF(dest);
    d.dest.idEstrangeiro = Texto(dest, "idEstrangeiro");
    d.dest.IE = Texto(dest, "IE");
    d.vNF = Currency(Decimal(dest, "vNF", tcDe2));
    d.vICMS = Currency(Decimal(dest, "vICMS", tcDe2));
    d.vST = Currency(Decimal(dest, "vST", tcDe2));
  }
  if (const TKitXmlNode* aut = Filho(n, "autXML")) d.autXML.New()->CNPJCPF = ObterCNPJCPF(aut);
  for (const TKitXmlNode* i : Todos(n, "itemPedido")) {
    auto* item = d.itemPedido.New();
    item->numItem = ObterConteudoAtributo(i->Attributes(QStringLiteral("numItem"))).toInt();
    if (item->numItem == 0) item->numItem = Inteiro(i, "numItem");
    item->qtdeItem = Currency(Decimal(i, "qtdeItem", tcDe4));
  }
  for (const TKitXmlNode* p : Todos(n, "detPag")) {
    auto* pag = d.detPag.New();
    pag->indPag = StrToIndicadorPagamentoEx(Texto(p, "indPag"));
    Tolerante(Texto(p, "tPag"), [&](const QString& t) { pag->tPag = StrToFormaPagamento(ok, t); });
    Tolerante(Texto(p, "tBand"), [&](const QString& t) { pag->tBand = StrToBandeiraCartao(ok, t); });
    pag->xPag = Texto(p, "xPag");
    pag->CNPJPag = Texto(p, "CNPJPag");
    pag->UFPag = Texto(p, "UFPag");
    pag->CNPJIF = Texto(p, "CNPJIF");
    pag->cAut = Texto(p, "cAut");
    pag->CNPJReceb = Texto(p, "CNPJReceb");
    pag->UFReceb = Texto(p, "UFReceb");
    pag->vPag = Currency(Decimal(p, "vPag", tcDe2));
    pag->dPag = ObterConteudoTag(Filho(p, "dPag"), tcDat).ToDateTime();
  }

  auto valores = [](const TKitXmlNode* g, auto& item) {
    item.vIBS = Decimal(g, "vIBS", tcDe2);
    item.vCBS = Decimal(g, "vCBS", tcDe2);
  };
  int pos = 0;
  switch (InfEvento.tpEvento) {
  case teCancSubst: d.chNFeRef = Texto(n, "chNFeRef"); break;
  case teCancGenerico:
    d.tpEventoAut = Texto(n, "tpEventoAut");
    d.nProtEvento = Texto(n, "nProtEvento");
    break;
  case teImporALCZFM:
    for (const TKitXmlNode* g : Todos(n, "gConsumo")) {
      auto* i = d.gConsumoZFM.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = Filho(g, "gControleEstoque");
      i->gControleEstoque.qtde = Decimal(e, "qtde", tcDe4);
      i->gControleEstoque.unidade = Texto(e, "unidade");
    }
    break;
  case tePerecPerdaRouboFurtoTranspContratFornec:
    for (const TKitXmlNode* g : Todos(n, "gPerecimento")) {
      auto* i = d.gPerecimentoForn.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = Filho(g, "gControleEstoque");
      i->gControleEstoque.qPerecimento = Decimal(e, "qPerecimento", tcDe4);
      i->gControleEstoque.uPerecimento = Texto(e, "uPerecimento");
      i->gControleEstoque.vIBS = Decimal(e, "vIBS", tcDe2);
      i->gControleEstoque.vCBS = Decimal(e, "vCBS", tcDe2);
    }
    break;
  case teFornecNaoRealizPagAntec:
    for (const TKitXmlNode* g : Todos(n, "gItemNaoFornecido")) {
      auto* i = d.gItemNaoFornecido.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = Filho(g, "gControleEstoque");
      i->gControleEstoque.qNaoFornecida = Decimal(e, "qNaoFornecida", tcDe4);
      i->gControleEstoque.uNaoFornecida = Texto(e, "uNaoFornecida");
    }
    break;
  case teSolicApropCredPres:
    for (const TKitXmlNode* g : Todos(n, "gCredPresOper")) {
      auto* i = d.gCredPres.New();
      i->nItem = ++pos;
      i->vBCCredPres = Decimal(g, "vBCCredPres", tcDe2);
      i->cCredPres = StrToCCredPres(Texto(g, "cCredPres"));
      for (auto [nome, alvo] : {std::pair{"gIBSCredPres", &i->gIBSCredPres}, std::pair{"gCBSCredPres", &i->gCBSCredPres}}) {
        const TKitXmlNode* s = Filho(g, nome);
        alvo->pCredPres = Decimal(s, "pCredPres", tcDe2);
        alvo->vCredPres = Decimal(s, "vCredPres", tcDe2);
      }
    }
    break;
  case teDestItemConsPessoal:
    for (const TKitXmlNode* g : Todos(n, "gConsumo")) {
      auto* i = d.gConsumo.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = Filho(g, "gControleEstoque");
      i->gControleEstoque.qConsumo = Decimal(e, "qConsumo", tcDe4);
      i->gControleEstoque.uConsumo = Texto(e, "uConsumo");
      const TKitXmlNode* ref = Filho(g, "DFeReferenciado");
      i->DFeReferenciado.nItem = Inteiro(ref, "nItem");
      i->DFeReferenciado.chaveAcesso = Texto(ref, "chaveAcesso");
    }
    break;
  case tePerecPerdaRouboFurtoTranspContratAqu:
    for (const TKitXmlNode* g : Todos(n, "gPerecimento")) {
      auto* i = d.gPerecimento.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = Filho(g, "gControleEstoque");
      i->gControleEstoque.qPerecimento = Decimal(e, "qPerecimento", tcDe4);
      i->gControleEstoque.uPerecimento = Texto(e, "uPerecimento");
    }
    break;
  case teAceiteDebitoApuracaoNotaCredito:
  case teManifPedTransfCredIBSSucessao:
  case teManifPedTransfCredCBSSucessao: d.indAceitacao = StrToIndAceitacao(Texto(n, "indAceitacao")); break;
  case teImobilizacaoItem:
    for (const TKitXmlNode* g : Todos(n, "gImobilizacao")) {
      auto* i = d.gImobilizacao.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = Filho(g, "gControleEstoque");
      i->gControleEstoque.qImobilizado = Decimal(e, "qImobilizado", tcDe4);
      i->gControleEstoque.uImobilizado = Texto(e, "uImobilizado");
    }
    break;
  case teSolicApropCredCombustivel:
    for (const TKitXmlNode* g : Todos(n, "gConsumoComb")) {
      auto* i = d.gConsumoComb.New();
      i->nItem = ++pos;
      valores(g, *i);
      const TKitXmlNode* e = Filho(g, "gControleEstoque");
      i->gControleEstoque.qComb = Decimal(e, "qComb", tcDe4);
      i->gControleEstoque.uComb = Texto(e, "uComb");
    }
    break;
  case teSolicApropCredBensServicos:
    for (const TKitXmlNode* g : Todos(n, "gCredito")) {
      auto* i = d.gCredito.New();
      i->nItem = ++pos;
      i->vCredIBS = Decimal(g, "vCredIBS", tcDe2);
      i->vCredCBS = Decimal(g, "vCredCBS", tcDe2);
    }
    break;
  case teAtualizacaoDataPrevisaoEntrega: d.dPrevEntrega = ObterConteudoTag(Filho(n, "dPrevEntrega"), tcDat).ToDateTime(); break;
  default: break;
  }
}

} // namespace kit
