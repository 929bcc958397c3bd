// A whole NFC-e of 50 items written by the NF-e writer (key, every group, alerts, text), beside building and
// serialising the same elements and texts as a plain libxml2 tree. Times are per document.
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"
#include "platform/rtl/DateTime.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

using namespace kit;
using namespace kit::nfe;

namespace {

constexpr int kItens = 50;

void PreencherNFCe(TNFe& n)
{
  n.infNFe.Versao = 4.0;
  TIde& i = n.Ide;
  i.cUF = 35;
  i.cNF = 12345678;
  i.natOp = QStringLiteral("VENDA AO CONSUMIDOR");
  i.modelo = 65;
  i.serie = 1;
  i.nNF = 1001;
  i.dEmi = TDateTime(double(bv::EncodeDate(2025, 3, 10)) + double(bv::EncodeTime(14, 30, 0)));
  i.tpNF = tnSaida;
  i.cMunFG = 3550308;
  i.tpImp = tiNFCe;
  i.indFinal = cfConsumidorFinal;
  i.indPres = pcPresencial;
  i.verProc = QStringLiteral("TaliscopePDV 1.0");
  n.Emit.CNPJCPF = QStringLiteral("11222333000181");
  n.Emit.xNome = QString::fromUtf8("Mercado São João Ltda");
  n.Emit.IE = QStringLiteral("111222333444");
  n.Emit.CRT = crtSimplesNacional;
  TenderEmit& e = n.Emit.EnderEmit;
  e.xLgr = QStringLiteral("Rua das Flores");
  e.nro = QStringLiteral("120");
  e.xBairro = QStringLiteral("Centro");
  e.cMun = 3550308;
  e.xMun = QString::fromUtf8("São Paulo");
  e.UF = QStringLiteral("SP");
  e.CEP = 1001000;
  for (int k = 0; k < kItens; ++k) {
    TDetCollectionItem* d = n.Det.New();
    TProd& p = d->Prod;
    p.nItem = k + 1;
    p.cProd = QString::number(1000 + k);
    p.cEAN = p.cEANTrib = QStringLiteral("7891000315507");
    p.xProd = QString::fromUtf8("Café torrado número %1").arg(k + 1);
    p.NCM = QStringLiteral("09012100");
    p.CEST = QStringLiteral("0300100");
    p.CFOP = QStringLiteral("5102");
    p.uCom = p.uTrib = QStringLiteral("UN");
    p.qCom = p.qTrib = Currency(1 + k % 3);
    p.vUnCom = p.vUnTrib = 10.25 + k;
    p.vProd = Currency(p.qCom.ToDouble() * p.vUnCom);
    d->Imposto.vTotTrib = Currency(1.5);
    d->Imposto.ICMS.CSOSN = csosn102;
    d->Imposto.PIS.CST = pis49;
    d->Imposto.COFINS.CST = cof49;
    d->Imposto.IBSCBS.CST = cst000;
    d->Imposto.IBSCBS.cClassTrib = QStringLiteral("000001");
    d->Imposto.IBSCBS.gIBSCBS.vBC = p.vProd.ToDouble();
    d->Imposto.IBSCBS.gIBSCBS.gCBS.pCBS = 0.9;
  }
  n.Total.ICMSTot.vProd = Currency(1000);
  n.Total.ICMSTot.vNF = Currency(1000);
  n.Transp.modFrete = mfSemFrete;
  TpagCollectionItem* pag = n.pag.New();
  pag->tPag = fpDinheiro;
  pag->vPag = Currency(1000);
}

QString Escrever(TNFe& nfe)
{
  TNFeXmlWriter w(nfe);
  w.ModeloDF = moNFCe;
  w.TimeZoneConf.ModoDeteccao = tzPCN;
  w.GerarXml();
  return w.Document().Xml();
}

void BM_NFeXmlWriter_NFCe50Itens(benchmark::State& state)
{
  TNFe nfe;
  PreencherNFCe(nfe);
  size_t bytes = 0;
  for (auto _ : state) {
    const QString xml = Escrever(nfe);
    bytes = size_t(xml.size());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_NFeXmlWriter_NFCe50Itens)->Unit(benchmark::kMicrosecond);

// One element of the document: its depth, name and text (empty for a group), attributes aside.
struct Elemento {
  int nivel;
  std::string nome, texto;
  std::vector<std::pair<std::string, std::string>> atributos;
};

void Percorrer(xmlNode* n, int nivel, std::vector<Elemento>& out)
{
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    Elemento e{nivel, reinterpret_cast<const char*>(n->name), {}, {}};
    for (xmlAttr* a = n->properties; a; a = a->next) {
      xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
      e.atributos.emplace_back(reinterpret_cast<const char*>(a->name), reinterpret_cast<const char*>(v));
      xmlFree(v);
    }
    bool folha = true;
    for (xmlNode* c = n->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) folha = false;
    if (folha && n->children) {
      xmlChar* v = xmlNodeGetContent(n);
      e.texto = reinterpret_cast<const char*>(v);
      xmlFree(v);
    }
    out.push_back(std::move(e));
    Percorrer(n->children, nivel + 1, out);
  }
}

// Baseline: the same elements, attributes and texts built with libxml2 calls and serialised to memory.
void BM_LibXml2_ArvoreEquivalente(benchmark::State& state)
{
  TNFe nfe;
  PreencherNFCe(nfe);
  const QByteArray xml = Escrever(nfe).toUtf8();
  xmlDoc* modelo = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
  std::vector<Elemento> elementos;
  Percorrer(xmlDocGetRootElement(modelo), 0, elementos);
  xmlFreeDoc(modelo);
  int bytes = 0;
  for (auto _ : state) {
    xmlDoc* doc = xmlNewDoc(BAD_CAST "1.0");
    std::vector<xmlNode*> pilha;
    for (const Elemento& e : elementos) {
      pilha.resize(size_t(e.nivel));
      xmlNode* n = pilha.empty() ? xmlNewDocNode(doc, nullptr, BAD_CAST e.nome.c_str(), nullptr)
                                 : xmlNewChild(pilha.back(), nullptr, BAD_CAST e.nome.c_str(), nullptr);
      if (pilha.empty()) xmlDocSetRootElement(doc, n);
      for (const auto& [nome, valor] : e.atributos) xmlNewProp(n, BAD_CAST nome.c_str(), BAD_CAST valor.c_str());
      if (!e.texto.empty()) xmlNodeAddContent(n, BAD_CAST e.texto.c_str());
      pilha.push_back(n);
    }
    xmlChar* saida = nullptr;
    xmlDocDumpMemoryEnc(doc, &saida, &bytes, "UTF-8");
    xmlFree(saida);
    xmlFreeDoc(doc);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_LibXml2_ArvoreEquivalente)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
