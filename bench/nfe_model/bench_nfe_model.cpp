// An NFC-e of 50 items: built in memory, deep-copied, and its item fields written through the field writer,
// beside a plain libxml2 loop that writes the same elements. Times are per document.
#include "platform/rtl/DateTime.h"
#include "fiscal/nfe/model/KitNFe.Classes.h"
#include "fiscal/nfe/model/KitXmlWriter.h"

#include <benchmark/benchmark.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cstdio>

using namespace kit;
using namespace kit::nfe;

namespace {

// Times the NFC-e model in memory: filling it, copying it, and turning its items into XML in two
// ways. BuildNFCe() fills the document that every benchmark here starts from. WriteItems() goes
// through the field writer and WriteItemsPlain() makes the same tree with direct libxml2 calls, so
// the gap between them is what the field writer adds. Both report elements and bytes as counters,
// which lets a reader check that the two outputs are comparable. A field added to one writer has
// to be added to the other.
constexpr int kItens = 50;

// Expects a new TNFe: the items are added to the list it is given, not put in place of what it
// holds.
void BuildNFCe(TNFe& nfe)
{
  nfe.infNFe.Versao = 4.0;
  nfe.Ide.cUF = 35;
  nfe.Ide.modelo = 65;
  nfe.Ide.serie = 1;
  nfe.Ide.nNF = 1001;
  nfe.Ide.natOp = "VENDA AO CONSUMIDOR";
  nfe.Ide.dEmi = bv::Now();
  nfe.Ide.tpImp = tiNFCe;
  nfe.Emit.CNPJCPF = "11222333000181";
  nfe.Emit.xNome = QString::fromUtf8("Mercado São João Ltda");
  nfe.Emit.CRT = crtSimplesNacional;
  for (int i = 0; i < kItens; ++i) {
    TDetCollectionItem* d = nfe.Det.New();
    TProd& p = d->Prod;
    p.nItem = i + 1;
    p.cProd = QString::number(1000 + i);
    p.cEAN = "7891000315507";
    p.xProd = QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(i + 1);
    p.NCM = "21069090";
    p.CFOP = "5102";
    p.uCom = "UN";
    // Quantities cycle through 1, 2 and 3 while the price rises by 1 per item. For i = 4 the
    // quantity is 1 + 4 % 3 = 2 and the price 14.25, so vProd is 28.50.
    p.qCom = Currency(1 + i % 3);
    p.vUnCom = 10.25 + i;
    p.vProd = Currency(p.qCom.ToDouble() * p.vUnCom);
    p.cEANTrib = p.cEAN;
    p.uTrib = "UN";
    p.qTrib = p.qCom;
    p.vUnTrib = p.vUnCom;
    p.vDesc = Currency(0.5);
    p.CEST = "0300100";
    // One lot per item, which is why the inner loop of each writer runs once per item.
    auto* lote = p.rastro.New();
    lote->nLote = QStringLiteral("L%1").arg(i);
    lote->qLote = Currency(5);
    d->Imposto.ICMS.CSOSN = csosn102;
    d->Imposto.PIS.CST = pis49;
    d->Imposto.COFINS.CST = cof49;
    d->Imposto.IBSCBS.CST = cst000;
    d->Imposto.IBSCBS.cClassTrib = "000001";
    d->Imposto.IBSCBS.gIBSCBS.vBC = p.vProd.ToDouble();
    d->Imposto.IBSCBS.gIBSCBS.gCBS.pCBS = 0.9;
    d->vItem = p.vProd;
  }
  auto* pag = nfe.pag.New();
  pag->tPag = fpDinheiro;
  pag->vPag = Currency(1000);
}

class BenchWriter : public TKitXmlWriter {
public:
  // Nothing to generate here: the benchmark calls WriteItems() on the writer directly.
  bool GerarXml() override { return true; }

protected:
  std::unique_ptr<TKitXmlWriterOptions> CreateOptions() override
  {
    return std::make_unique<TKitXmlWriterOptions>();
  }
};

// The item fields, as the item writer writes them.
int WriteItems(BenchWriter& w, const TNFe& nfe)
{
  // The root carries the namespace and becomes the document's root before the items are hung on
  // it.
  TKitXmlNode* root = w.Document().CreateElement("NFe", "http://www.portalfiscal.inf.br/nfe");
  w.Document().SetRoot(root);
  int elements = 0;
  for (const auto& d : nfe.Det) {
    const TProd& p = d->Prod;
    TKitXmlNode* det = w.CreateElement("det");
    det->SetAttribute("nItem", QString::number(p.nItem));
    TKitXmlNode* prod = w.CreateElement("prod");
    prod->AppendChild(w.AddNode(tcStr, "I02", "cProd", 1, 60, 1, p.cProd));
    prod->AppendChild(w.AddNode(tcStr, "I03", "cEAN", 0, 14, 1, p.cEAN));
    prod->AppendChild(w.AddNode(tcStr, "I04", "xProd", 1, 120, 1, p.xProd));
    prod->AppendChild(w.AddNode(tcStr, "I05", "NCM", 2, 8, 1, p.NCM));
    prod->AppendChild(w.AddNode(tcStr, "I05c", "CEST", 7, 7, 0, p.CEST));
    prod->AppendChild(w.AddNode(tcEsp, "I08", "CFOP", 4, 4, 1, p.CFOP));
    prod->AppendChild(w.AddNode(tcStr, "I09", "uCom", 1, 6, 1, p.uCom));
    prod->AppendChild(w.AddNode(tcDe4, "I10", "qCom", 1, 15, 1, p.qCom));
    prod->AppendChild(w.AddNode(tcDe10, "I10a", "vUnCom", 1, 21, 1, p.vUnCom));
    prod->AppendChild(w.AddNode(tcDe2, "I11", "vProd", 1, 15, 1, p.vProd));
    prod->AppendChild(w.AddNode(tcStr, "I12", "cEANTrib", 0, 14, 1, p.cEANTrib));
    prod->AppendChild(w.AddNode(tcStr, "I13", "uTrib", 1, 6, 1, p.uTrib));
    prod->AppendChild(w.AddNode(tcDe4, "I14", "qTrib", 1, 15, 1, p.qTrib));
    prod->AppendChild(w.AddNode(tcDe10, "I14a", "vUnTrib", 1, 21, 1, p.vUnTrib));
    prod->AppendChild(w.AddNode(tcDe2, "I17", "vDesc", 1, 15, 0, p.vDesc));
    prod->AppendChild(w.AddNode(tcStr, "I17b", "indTot", 1, 1, 1, IndicadorTotalToStr(p.IndTot)));
    for (const auto& r : p.rastro) {
      TKitXmlNode* rastro = w.CreateElement("rastro");
      rastro->AppendChild(w.AddNode(tcStr, "I81", "nLote", 1, 20, 1, r->nLote));
      rastro->AppendChild(w.AddNode(tcDe3, "I82", "qLote", 1, 11, 1, r->qLote));
      prod->AppendChild(rastro);
      // The rastro element and its two fields.
      elements += 3;
    }
    det->AppendChild(prod);
    det->AppendChild(w.AddNode(tcDe2, "W16a", "vItem", 1, 15, 1, d->vItem));
    root->AppendChild(det);
    // det, prod, the 16 fields of prod and vItem make 19. With the 3 of the lot that is 22 per
    // item, or 1100 for 50 items; the root is not counted. These are fixed tallies, not a count of
    // the nodes made, so a new field means changing the number in both writers.
    elements += 19;
  }
  return elements;
}

// The same elements and texts with libxml2 alone.
int WriteItemsPlain(xmlDocPtr doc, const TNFe& nfe)
{
  xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST "NFe", nullptr);
  // Has to come before the children are made: a child created with a null namespace takes that of
  // its parent, so this one call puts the whole tree in the NFe namespace.
  xmlSetNs(root, xmlNewNs(root, BAD_CAST "http://www.portalfiscal.inf.br/nfe", nullptr));
  xmlDocSetRootElement(doc, root);
  int elements = 0;
  char buf[64];
  // xmlNewTextChild escapes characters such as & in the content, which xmlNewChild does not do for
  // a bare one. It copies the text, so the temporary from toUtf8() only has to live until the call
  // returns.
  auto text = [](xmlNodePtr parent, const char* name, const QString& v) {
    xmlNewTextChild(parent, nullptr, BAD_CAST name, BAD_CAST v.toUtf8().constData());
  };
  // Writes v with dec decimals: 10.25 with 10 becomes 10.2500000000. The one buffer can serve
  // every number because libxml2 copies the content before the next call overwrites it.
  auto num = [&buf](xmlNodePtr parent, const char* name, double v, int dec) {
    std::snprintf(buf, sizeof buf, "%.*f", dec, v);
    xmlNewTextChild(parent, nullptr, BAD_CAST name, BAD_CAST buf);
  };
  for (const auto& d : nfe.Det) {
    const TProd& p = d->Prod;
    xmlNodePtr det = xmlNewChild(root, nullptr, BAD_CAST "det", nullptr);
    std::snprintf(buf, sizeof buf, "%d", p.nItem);
    xmlSetProp(det, BAD_CAST "nItem", BAD_CAST buf);
    xmlNodePtr prod = xmlNewChild(det, nullptr, BAD_CAST "prod", nullptr);
    text(prod, "cProd", p.cProd);
    text(prod, "cEAN", p.cEAN);
    text(prod, "xProd", p.xProd);
    text(prod, "NCM", p.NCM);
    text(prod, "CEST", p.CEST);
    text(prod, "CFOP", p.CFOP);
    text(prod, "uCom", p.uCom);
    // The decimals match the type codes in WriteItems(): 4 for tcDe4, 10 for tcDe10, 3 for tcDe3
    // and 2 for tcDe2. Change them together, or the two outputs stop having the same texts.
    num(prod, "qCom", p.qCom.ToDouble(), 4);
    num(prod, "vUnCom", p.vUnCom, 10);
    num(prod, "vProd", p.vProd.ToDouble(), 2);
    text(prod, "cEANTrib", p.cEANTrib);
    text(prod, "uTrib", p.uTrib);
    num(prod, "qTrib", p.qTrib.ToDouble(), 4);
    num(prod, "vUnTrib", p.vUnTrib, 10);
    num(prod, "vDesc", p.vDesc.ToDouble(), 2);
    // A constant, where WriteItems() converts p.IndTot, a field BuildNFCe() leaves at its default.
    text(prod, "indTot", QStringLiteral("1"));
    for (const auto& r : p.rastro) {
      xmlNodePtr rastro = xmlNewChild(prod, nullptr, BAD_CAST "rastro", nullptr);
      text(rastro, "nLote", r->nLote);
      num(rastro, "qLote", r->qLote.ToDouble(), 3);
      elements += 3;
    }
    num(det, "vItem", d->vItem.ToDouble(), 2);
    elements += 19;
  }
  return elements;
}

void BM_BuildNFCe50(benchmark::State& state)
{
  for (auto _ : state) {
    // Made inside the loop, so the time covers construction, filling and destruction.
    TNFe nfe;
    BuildNFCe(nfe);
    benchmark::DoNotOptimize(nfe.Det.Count());
  }
}
BENCHMARK(BM_BuildNFCe50)->Unit(benchmark::kMicrosecond);

void BM_CopyNFCe50(benchmark::State& state)
{
  TNFe source;
  // Filled once outside the loop; each round then assigns it to a new, empty document, whose
  // destruction is timed as well.
  BuildNFCe(source);
  for (auto _ : state) {
    TNFe copy;
    copy.Assign(source);
    benchmark::DoNotOptimize(copy.Det.Count());
  }
}
BENCHMARK(BM_CopyNFCe50)->Unit(benchmark::kMicrosecond);

void BM_WriteItemsFieldWriter(benchmark::State& state)
{
  TNFe nfe;
  BuildNFCe(nfe);
  int elements = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    // A new writer each round, so each one starts with an empty document and an empty list of
    // alerts.
    BenchWriter w;
    elements = WriteItems(w, nfe);
    // Producing the bytes is part of the timed work, as the save to a buffer is in the libxml2
    // version.
    bytes = w.Document().XmlBytes().size();
    // An alert means the writer objected to a value, so the run is marked as failed instead of
    // reporting its time.
    if (!w.ListaDeAlertas.isEmpty()) state.SkipWithError("unexpected alerts");
  }
  state.counters["elements"] = elements;
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WriteItemsFieldWriter)->Unit(benchmark::kMicrosecond);

void BM_WriteItemsPlainLibxml2(benchmark::State& state)
{
  TNFe nfe;
  BuildNFCe(nfe);
  int elements = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    elements = WriteItemsPlain(doc, nfe);
    xmlBufferPtr buf = xmlBufferCreate();
    // No XML declaration, and empty elements are written with a start and an end tag.
    xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY);
    xmlSaveTree(ctxt, xmlDocGetRootElement(doc));
    // Closing flushes what is still pending into the buffer, so the length is read only after it.
    // The buffer and the document are freed separately, each round; the document takes its nodes
    // with it.
    xmlSaveClose(ctxt);
    bytes = size_t(xmlBufferLength(buf));
    xmlBufferFree(buf);
    xmlFreeDoc(doc);
  }
  // Both variables are overwritten each round, so the counters show one document, not a sum.
  state.counters["elements"] = elements;
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WriteItemsPlainLibxml2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
