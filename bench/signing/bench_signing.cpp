// Signing and validating an NFC-e through the facade, beside the same work as plain libxml2 and OpenSSL
// calls (parse, canonicalise the signed part and SignedInfo, SHA-1, RSA; validate against a parsed schema).
// Times are per document. The key is made at start with the openssl command line.
#include "fiscal/nfe/signing/KitDFeSSL.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>

using namespace kit;

namespace {

const char* const kSenha = "senha";

QString NFCe(int itens)
{
  QString det;
  for (int i = 1; i <= itens; ++i)
    det += QStringLiteral(
               "<det nItem=\"%1\"><prod><cProd>%1</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO %1</xProd>"
               "<NCM>22021000</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>1.00</vUnCom>"
               "<vProd>1.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib>"
               "<vUnTrib>1.00</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMSSN102><orig>0</orig>"
               "<CSOSN>102</CSOSN></ICMSSN102></ICMS><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT>"
               "<CST>07</CST></COFINSNT></COFINS></imposto></det>")
               .arg(i);
  const QString total = QStringLiteral("%1.00").arg(itens);
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
             "<infNFe versao=\"4.00\" Id=\"NFe35250111222333000181650010000000011000000019\"><ide><cUF>35</cUF>"
             "<cNF>00000001</cNF><natOp>VENDA</natOp><mod>65</mod><serie>1</serie><nNF>1</nNF>"
             "<dhEmi>2025-01-15T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
             "<tpImp>4</tpImp><tpEmis>1</tpEmis><cDV>9</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal>"
             "<indPres>1</indPres><procEmi>0</procEmi><verProc>TaliscopePDV 1.0</verProc></ide><emit>"
             "<CNPJ>11222333000181</CNPJ><xNome>EMPRESA TESTE LTDA</xNome><enderEmit><xLgr>RUA A</xLgr><nro>1</nro>"
             "<xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP>"
             "<cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>111111111111</IE><CRT>1</CRT></emit>%1"
             "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
             "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>%2</vProd>"
             "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
             "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>"
             "<vNF>%2</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01</tPag>"
             "<vPag>%2</vPag></detPag></pag></infNFe></NFe>")
      .arg(det, total);
}

struct Chave {
  QTemporaryDir pasta;
  QString pfx, chave;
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

void BM_AssinarFacade(benchmark::State& state)
{
  const QString xml = NFCe(int(state.range(0)));
  TDFeSSL& ssl = Facade();
  for (auto _ : state) benchmark::DoNotOptimize(ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe")));
}
BENCHMARK(BM_AssinarFacade)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

struct Subconjunto {
  xmlNodePtr raiz;
};

int Dentro(void* user, xmlNodePtr node, xmlNodePtr parent)
{
  xmlNodePtr el = (node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
  for (; el; el = el->parent)
    if (el == static_cast<Subconjunto*>(user)->raiz) return 1;
  return 0;
}

QByteArray C14N(xmlDocPtr doc, xmlNodePtr raiz)
{
  Subconjunto s{raiz};
  xmlChar* out = nullptr;
  xmlBufferPtr buf = xmlBufferCreate();
  xmlOutputBufferPtr o = xmlOutputBufferCreateBuffer(buf, nullptr);
  xmlC14NExecute(doc, Dentro, &s, XML_C14N_1_0, nullptr, 0, o);
  xmlOutputBufferClose(o);
  QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  xmlBufferFree(buf);
  (void)out;
  return r;
}

const char* const kSignedInfo =
    "<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><CanonicalizationMethod Algorithm=\"x\"/>"
    "<SignatureMethod Algorithm=\"y\"/><Reference URI=\"#z\"><DigestValue>%s</DigestValue></Reference></SignedInfo>";

// The same work without the facade: parse, digest of the signed part, SignedInfo signed with RSA-SHA1, the
// document written out. A routine of its own, so that bench/instrucoes.sh can count it per call.
[[gnu::noinline]] void AssinaSemFachada(const QByteArray& xml, EVP_PKEY* chave)
{
  xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
  xmlNodePtr inf = xmlDocGetRootElement(doc)->children;
  const QByteArray c = C14N(doc, inf);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(c.constData(), size_t(c.size()), md, &n, EVP_sha1(), nullptr);
  const QByteArray info =
      QByteArray(kSignedInfo).replace("%s", QByteArray(reinterpret_cast<char*>(md), int(n)).toBase64());
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  unsigned char sig[512];
  size_t tam = sizeof sig;
  EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, chave);
  EVP_DigestSign(ctx, sig, &tam, reinterpret_cast<const unsigned char*>(info.constData()), size_t(info.size()));
  EVP_MD_CTX_free(ctx);
  xmlChar* texto = nullptr;
  int len = 0;
  xmlDocDumpMemory(doc, &texto, &len);
  benchmark::DoNotOptimize(texto);
  xmlFree(texto);
  xmlFreeDoc(doc);
}

void BM_AssinarBase(benchmark::State& state)
{
  const QByteArray xml = NFCe(int(state.range(0))).toUtf8();
  QFile f(Chaves().chave);
  f.open(QIODevice::ReadOnly);
  const QByteArray pem = f.readAll();
  BIO* b = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  EVP_PKEY* chave = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
  BIO_free(b);
  for (auto _ : state) AssinaSemFachada(xml, chave);
  EVP_PKEY_free(chave);
}
BENCHMARK(BM_AssinarBase)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

const QString kSchema = QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe/nfe_v4.00.xsd");

void BM_ValidarFacade(benchmark::State& state)
{
  TDFeSSL& ssl = Facade();
  const QString assinado = ssl.Assinar(NFCe(int(state.range(0))), QStringLiteral("NFe"), QStringLiteral("infNFe"));
  QString erro;
  if (!ssl.Validar(assinado, kSchema, erro)) state.SkipWithError(erro.toUtf8().constData());
  for (auto _ : state) benchmark::DoNotOptimize(ssl.Validar(assinado, kSchema, erro));
}
BENCHMARK(BM_ValidarFacade)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_ValidarBase(benchmark::State& state)
{
  const QByteArray assinado =
      Facade().Assinar(NFCe(int(state.range(0))), QStringLiteral("NFe"), QStringLiteral("infNFe")).toUtf8();
  xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(kSchema.toUtf8().constData());
  xmlSchemaPtr schema = xmlSchemaParse(p);
  xmlSchemaFreeParserCtxt(p);
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(assinado.constData(), int(assinado.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
    benchmark::DoNotOptimize(xmlSchemaValidateDoc(v, doc));
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
  }
  xmlSchemaFree(schema);
}
BENCHMARK(BM_ValidarBase)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
