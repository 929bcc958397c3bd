// A whole NFC-e of 50 and of 1,000 items written by the NF-e writer (key, every group, alerts, bytes), beside
// building and serialising the same elements, namespaces and texts as a plain libxml2 tree (the same bytes);
// then the same written and signed through the facade (signing the writer's tree), beside the plain tree
// signed by xmlsec1. Times are per document. The key is made at start with the openssl command line.
#include "fiscal/nfe/signing/KitDFeSSL.h"
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"
#include "platform/rtl/DateTime.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace kit;
using namespace kit::nfe;

namespace {

void PreencherNFCe(TNFe& n, int kItens)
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

void Configurar(TNFeXmlWriter& w)
{
  w.ModeloDF = moNFCe;
  w.TimeZoneConf.ModoDeteccao = tzPCN;
}

[[gnu::noinline]] QByteArray Escrever(TNFe& nfe)
{
  TNFeXmlWriter w(nfe);
  Configurar(w);
  w.GerarXml();
  return w.Document().XmlBytes();
}

void BM_NFeXmlWriter_NFCe(benchmark::State& state)
{
  TNFe nfe;
  PreencherNFCe(nfe, int(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray xml = Escrever(nfe);
    bytes = size_t(xml.size());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
  // The document's bytes to a file (the path given, then the items), to compare two builds of the writer.
  if (const char* f = getenv("BV_NFE_XML_SAIDA")) {
    QFile o(QString::fromLocal8Bit(f) + QString::number(state.range(0)));
    o.open(QIODevice::WriteOnly);
    o.write(Escrever(nfe));
  }
}
BENCHMARK(BM_NFeXmlWriter_NFCe)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One element of the document: its depth, name and text (empty for a group), attributes and the namespaces
// it declares (prefix, URI) aside.
struct Elemento {
  int nivel;
  std::string nome, texto;
  std::vector<std::pair<std::string, std::string>> atributos, namespaces;
};

void Percorrer(xmlNode* n, int nivel, std::vector<Elemento>& out)
{
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    Elemento e{nivel, reinterpret_cast<const char*>(n->name), {}, {}, {}};
    for (xmlNs* ns = n->nsDef; ns; ns = ns->next)
      e.namespaces.emplace_back(ns->prefix ? reinterpret_cast<const char*>(ns->prefix) : "",
                                reinterpret_cast<const char*>(ns->href));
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

// The elements of the writer's document, in order, as the plain baselines build them.
std::vector<Elemento> ElementosDe(int itens)
{
  TNFe nfe;
  PreencherNFCe(nfe, itens);
  const QByteArray xml = Escrever(nfe);
  xmlDoc* modelo = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
  std::vector<Elemento> elementos;
  Percorrer(xmlDocGetRootElement(modelo), 0, elementos);
  xmlFreeDoc(modelo);
  return elementos;
}

xmlDoc* ArvoreBase(const std::vector<Elemento>& elementos)
{
  xmlDoc* doc = xmlNewDoc(BAD_CAST "1.0");
  std::vector<xmlNode*> pilha;
  for (const Elemento& e : elementos) {
    pilha.resize(size_t(e.nivel));
    xmlNode* n = pilha.empty() ? xmlNewDocNode(doc, nullptr, BAD_CAST e.nome.c_str(), nullptr)
                               : xmlNewChild(pilha.back(), nullptr, BAD_CAST e.nome.c_str(), nullptr);
    if (pilha.empty()) xmlDocSetRootElement(doc, n);
    for (const auto& [prefixo, uri] : e.namespaces) {
      xmlNs* ns = xmlNewNs(n, BAD_CAST uri.c_str(), prefixo.empty() ? nullptr : BAD_CAST prefixo.c_str());
      if (prefixo.empty()) xmlSetNs(n, ns);
    }
    for (const auto& [nome, valor] : e.atributos) xmlNewProp(n, BAD_CAST nome.c_str(), BAD_CAST valor.c_str());
    if (!e.texto.empty()) xmlNodeAddContent(n, BAD_CAST e.texto.c_str());
    pilha.push_back(n);
  }
  return doc;
}

// The root element as UTF-8 in memory, as the writer gives its document: no declaration, no empty-element
// tags. Its size; the bytes to 'copia' when asked.
int Serializar(xmlDoc* doc, std::string* copia = nullptr)
{
  xmlBufferPtr buf = xmlBufferCreate();
  xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY);
  xmlSaveTree(ctxt, xmlDocGetRootElement(doc));
  xmlSaveClose(ctxt);
  const int bytes = xmlBufferLength(buf);
  if (copia) copia->assign(reinterpret_cast<const char*>(xmlBufferContent(buf)), size_t(bytes));
  xmlBufferFree(buf);
  return bytes;
}

// One document of the baseline (apart, as the writer's, so a profile can find it): built and serialised.
[[gnu::noinline]] int EscreverBase(const std::vector<Elemento>& elementos)
{
  xmlDoc* doc = ArvoreBase(elementos);
  const int bytes = Serializar(doc);
  xmlFreeDoc(doc);
  return bytes;
}

// Baseline: the same elements, attributes, namespaces and texts built with libxml2 calls and serialised to
// memory; its bytes are the writer's.
void BM_LibXml2_ArvoreEquivalente(benchmark::State& state)
{
  const std::vector<Elemento> elementos = ElementosDe(int(state.range(0)));
  {
    TNFe nfe;
    PreencherNFCe(nfe, int(state.range(0)));
    std::string base;
    xmlDoc* doc = ArvoreBase(elementos);
    Serializar(doc, &base);
    xmlFreeDoc(doc);
    if (QByteArray::fromStdString(base) != Escrever(nfe))
      state.SkipWithError("baseline bytes differ from the writer's");
  }
  int bytes = 0;
  for (auto _ : state) {
    bytes = EscreverBase(elementos);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_LibXml2_ArvoreEquivalente)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);


// ---- written and signed ----

const char* const kSenha = "senha";

struct Chave {
  QTemporaryDir pasta;
  QString pfx, chave, certificado;
  Chave()
  {
    auto openssl = [&](const QStringList& args) {
      QProcess p;
      p.setWorkingDirectory(pasta.path());
      p.start(QStringLiteral("openssl"), args);
      if (!p.waitForFinished(60000) || p.exitCode() != 0) throw std::runtime_error("openssl failed");
    };
    openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "k.pem", "-out", "c.pem", "-days", "2",
             "-subj", "/CN=EMPRESA TESTE LTDA:11222333000181"});
    openssl({"pkcs12", "-export", "-in", "c.pem", "-inkey", "k.pem", "-out", "c.pfx", "-passout",
             QStringLiteral("pass:") + kSenha});
    pfx = pasta.filePath(QStringLiteral("c.pfx"));
    chave = pasta.filePath(QStringLiteral("k.pem"));
    certificado = pasta.filePath(QStringLiteral("c.pem"));
  }
};

Chave& Chaves()
{
  static Chave c;
  return c;
}

TDFeSSL& Facade()
{
  static TDFeSSL* ssl = [] {
    auto* s = new TDFeSSL;
    s->SetSSLCryptLib(cryOpenSSL);
    s->SetSSLXmlSignLib(xsLibXml2);
    s->SetArquivoPFX(Chaves().pfx);
    s->SetSenha(kSenha);
    s->CarregarCertificado();
    return s;
  }();
  return *ssl;
}

[[gnu::noinline]] QByteArray EscreverEAssinar(TNFe& nfe, TDFeSSL& ssl)
{
  TNFeXmlWriter w(nfe);
  Configurar(w);
  w.GerarXml();
  ssl.AssinarDocumento(w.Document(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
  return w.Document().XmlBytes();
}

// The writer's tree signed in place through the facade, then its bytes.
void BM_NFeXmlWriter_EscreverEAssinar(benchmark::State& state)
{
  TNFe nfe;
  PreencherNFCe(nfe, int(state.range(0)));
  TDFeSSL& ssl = Facade();
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = size_t(EscreverEAssinar(nfe, ssl).size());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_NFeXmlWriter_EscreverEAssinar)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

struct XmlSec {
  xmlSecKeyPtr chave = nullptr;
  XmlSec()
  {
    if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
      throw std::runtime_error("xmlsec init");
    const QByteArray k = Chaves().chave.toUtf8(), c = Chaves().certificado.toUtf8();
    chave = xmlSecCryptoAppKeyLoad(k.constData(), xmlSecKeyDataFormatPem, nullptr, nullptr, nullptr);
    if (!chave || xmlSecCryptoAppKeyCertLoad(chave, c.constData(), xmlSecKeyDataFormatPem) < 0)
      throw std::runtime_error("xmlsec key");
  }
};

// One document of the signed baseline: built, signed by xmlsec1 and serialised; -1 when signing failed.
[[gnu::noinline]] int AssinarBase(const std::vector<Elemento>& elementos, xmlSecKeyPtr chave)
{
  xmlDoc* doc = ArvoreBase(elementos);
  xmlNode* nfeNode = xmlDocGetRootElement(doc);
  xmlNode* inf = nfeNode->children;
  xmlAttr* id = xmlHasProp(inf, BAD_CAST "Id");
  xmlChar* valor = xmlNodeGetContent(reinterpret_cast<xmlNode*>(id));
  xmlAddID(nullptr, doc, valor, id);
  const std::string uri = std::string("#") + reinterpret_cast<const char*>(valor);
  xmlFree(valor);
  xmlNode* sig = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
  xmlAddChild(nfeNode, sig);
  xmlNode* ref = xmlSecTmplSignatureAddReference(sig, xmlSecTransformSha1Id, nullptr, BAD_CAST uri.c_str(), nullptr);
  xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
  xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);
  xmlNode* x509 = xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(sig, nullptr));
  xmlSecTmplX509DataAddCertificate(x509);
  xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
  ctx->signKey = xmlSecKeyDuplicate(chave);
  const bool assinou = xmlSecDSigCtxSign(ctx, sig) >= 0;
  xmlSecDSigCtxDestroy(ctx);
  const int bytes = Serializar(doc);
  xmlFreeDoc(doc);
  return assinou ? bytes : -1;
}

// Baseline: the plain tree, an enveloped signature of its infNFe by xmlsec1 (C14N, SHA-1, RSA-SHA1, the
// certificate), then its bytes.
void BM_LibXml2_XmlSec1(benchmark::State& state)
{
  const std::vector<Elemento> elementos = ElementosDe(int(state.range(0)));
  static XmlSec xs;
  int bytes = 0;
  for (auto _ : state) {
    bytes = AssinarBase(elementos, xs.chave);
    if (bytes < 0) state.SkipWithError("xmlsec sign");
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_LibXml2_XmlSec1)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
