/*
 * Signs XML with the enveloped W3C signature, validates it against an XSD schema and checks an
 * existing signature, all on libxml2 trees. Signing puts an empty Signature template in its final
 * place, then fills DigestValue, SignatureValue and X509Certificate in that order, since the
 * signature covers the digest. Checking recomputes the digest of the referenced part first, then
 * tests SignatureValue with the key of the embedded certificate. Both go through Canoniza, so they
 * hash the same kind of bytes. Parsed schemas are shared by the whole process in a cache guarded
 * by a mutex.
 */
#include "fiscal/nfe/signing/KitDFeXmlSignLibXml2.h"

#include "fiscal/nfe/model/KitDFe.Signature.h"
#include "fiscal/nfe/signing/KitDFeOpenSSL.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/xml/KitXmlDocument.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QRegularExpression>

#include <map>
#include <mutex>

namespace kit {

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// libxml2 text is UTF-8; a null pointer, such as an absent attribute, becomes an empty string.
QString Texto(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Matches by local name and namespace address, so the prefix in the text does not matter:
// "ds:Signature" and "Signature" are equal when both are bound to the XML-DSig namespace.
bool NoDsig(xmlNodePtr n, const char* local)
{
  return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(local)) && n->ns &&
         xmlStrEqual(n->ns->href, X(xmldsig::Namespace));
}

// The first element, in document order below n (n included), that satisfies f.
template <class F>
xmlNodePtr Procura(xmlNodePtr n, F&& f)
{
  // Depth first: in a(b(c), d) the order is a, b, c, d. The loop also moves on to the siblings
  // that follow n; outside the recursion the callers start at the root element, which has no
  // sibling elements.
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (f(n)) return n;
    if (xmlNodePtr r = Procura(n->children, f)) return r;
  }
  return nullptr;
}

// Looks at direct children only. A null pai gives null, so calls can be nested and a missing level
// shows up as null at the end of the chain.
xmlNodePtr Filho(xmlNodePtr pai, const char* local)
{
  for (xmlNodePtr c = pai ? pai->children : nullptr; c; c = c->next)
    if (NoDsig(c, local)) return c;
  return nullptr;
}

// Climbs the parent links, so a node counts as inside itself; the cost grows with the depth of n,
// not with the size of the tree.
bool Dentro(xmlNodePtr n, xmlNodePtr ancestral)
{
  for (; n; n = n->parent)
    if (n == ancestral) return true;
  return false;
}

// The node set of a reference: the subtree of raiz, less the subtree of excluido (the enveloped signature).
struct Subconjunto {
  // Null stands for the whole document.
  xmlNodePtr raiz;
  xmlNodePtr excluido;
};

// Called by the canonicaliser for each node: 1 writes it, 0 leaves it out. Attributes and
// namespace declarations are judged by the element that carries them, and the exclusion is tested
// before the inclusion, so a signature inside raiz is still left out.
int Visivel(void* user, xmlNodePtr node, xmlNodePtr parent)
{
  const auto* s = static_cast<const Subconjunto*>(user);
  // Namespace declarations share the node's layout up to the type field.
  xmlNodePtr el = (node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
  if (!el) return 0;
  if (s->excluido && Dentro(el, s->excluido)) return 0;
  return s->raiz ? (Dentro(el, s->raiz) ? 1 : 0) : 1;
}

// Returning len tells libxml2 that every byte was taken; a negative value would signal a write
// error.
int Escreve(void* ctx, const char* buf, int len)
{
  static_cast<QByteArray*>(ctx)->append(buf, len);
  return len;
}

// libxml2's canonicaliser walks every node of the document it is given and asks Visivel about each. For an
// element's subtree it is given a copy of the document's header whose only child is that element, cut
// from its following siblings for the time of the call: only the subtree is walked, and since the element
// keeps its parent, the namespaces and xml: attributes it inherits are found as before (same output).
class SoOElemento {
public:
  // The following sibling is saved in the initialiser list, before the body cuts the link. The
  // header copy is shallow: the nodes still belong to doc, and vista_ must not be freed as a
  // document.
  SoOElemento(xmlDocPtr doc, xmlNodePtr elemento) : vista_(*doc), elemento_(elemento), seguinte_(elemento->next)
  {
    vista_.children = vista_.last = elemento;
    elemento->next = nullptr;
  }
  // Restores the link on every way out, an exception included; without it the siblings after the
  // element would drop out of the tree.
  ~SoOElemento() { elemento_->next = seguinte_; }
  // A copy would restore the same link a second time, perhaps after the tree has changed.
  SoOElemento(const SoOElemento&) = delete;
  SoOElemento& operator=(const SoOElemento&) = delete;
  xmlDocPtr Documento() { return &vista_; }

private:
  xmlDoc vista_;
  xmlNodePtr elemento_;
  xmlNodePtr seguinte_;
};

// The canonical form of raiz's subtree less excluido's (the whole document when raiz is null).
QByteArray Canoniza(xmlDocPtr doc, xmlNodePtr raiz, xmlNodePtr excluido, bool exclusivo)
{
  // An excluded subtree apart from raiz's (the enveloped signature beside the signed element) cannot
  // meet the walk: no need to ask about it at every node.
  if (raiz && excluido && !Dentro(excluido, raiz) && !Dentro(raiz, excluido)) excluido = nullptr;
  QByteArray out;
  // The buffer writes into out through Escreve, so out must outlive it.
  xmlOutputBufferPtr buf = xmlOutputBufferCreateIO(Escreve, nullptr, &out, nullptr);
  Subconjunto s{raiz, excluido};
  // The mode decides which namespaces are written: inclusive form writes all those in scope at the
  // top element, exclusive form only those visibly used. The same subtree can therefore give
  // different bytes and another digest.
  const int modo = exclusivo ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0;
  int r = 0;
  if (raiz && raiz->type == XML_ELEMENT_NODE) {
    // Its scope ends right after the call, so the tree is whole again before the result is looked
    // at.
    SoOElemento vista(doc, raiz);
    r = xmlC14NExecute(vista.Documento(), Visivel, &s, modo, nullptr, 0, buf);
  } else {
    r = xmlC14NExecute(doc, Visivel, &s, modo, nullptr, 0, buf);
  }
  // Closing flushes what is still buffered, so out is complete only from here on. It also comes
  // before the throw, so the buffer is freed on failure too.
  xmlOutputBufferClose(buf);
  if (r < 0) throw EKitDFeException(QStringLiteral("Erro ao canonizar o XML"));
  return out;
}

const char* const C14NExclusivo = "http://www.w3.org/2001/10/xml-exc-c14n#";

// The element whose attribute idAttr holds id; none when no element or more than one holds it (a second
// element of the same Id is how a signed part is swapped for another).
xmlNodePtr PorId(xmlDocPtr doc, const QByteArray& idAttr, const QByteArray& id, int& achados)
{
  xmlNodePtr primeiro = nullptr;
  achados = 0;
  // The test returns false even on a match, which keeps the walk going through the whole tree so
  // that achados holds the full count. With two matches the result is null and achados is 2, which
  // lets the caller tell a duplicate from an absent Id.
  Procura(xmlDocGetRootElement(doc), [&](xmlNodePtr n) {
    xmlChar* v = xmlGetProp(n, X(idAttr.constData()));
    if (v && xmlStrEqual(v, X(id.constData()))) {
      if (!primeiro) primeiro = n;
      ++achados;
    }
    xmlFree(v);
    return false;
  });
  return achados == 1 ? primeiro : nullptr;
}

// libxml2 returns an allocated copy, freed here once converted. A null node gives an empty text.
QString Conteudo(xmlNodePtr n)
{
  xmlChar* c = n ? xmlNodeGetContent(n) : nullptr;
  QString r = Texto(c);
  xmlFree(c);
  return r;
}

QString Atributo(xmlNodePtr n, const char* nome)
{
  xmlChar* c = n ? xmlGetProp(n, X(nome)) : nullptr;
  QString r = Texto(c);
  xmlFree(c);
  return r;
}

// Null for an algorithm outside these three; the caller must test it before hashing.
const EVP_MD* DigestDoAlgoritmo(const QString& uri)
{
  if (uri == QLatin1String(xmldsig::Sha1)) return EVP_sha1();
  if (uri == QLatin1String("http://www.w3.org/2001/04/xmlenc#sha256")) return EVP_sha256();
  if (uri == QLatin1String("http://www.w3.org/2001/04/xmlenc#sha512")) return EVP_sha512();
  return nullptr;
}

// EVP_Digest sets n to the real length, for example 32 bytes for SHA-256, and only that part of
// the buffer is returned.
QByteArray Digest(const EVP_MD* md, const QByteArray& dados)
{
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(dados.constData(), size_t(dados.size()), out, &n, md, nullptr);
  return QByteArray(reinterpret_cast<const char*>(out), int(n));
}

// Parsed schemas, by file: parsing the NF-e package takes far longer than a validation.
struct CacheSchemas {
  // Guards the map during lookup, parsing and insertion.
  std::mutex mutex;
  std::map<QString, xmlSchemaPtr> schemas;
  ~CacheSchemas()
  {
    for (auto& [k, s] : schemas) xmlSchemaFree(s);
  }
};

CacheSchemas& Schemas()
{
  static CacheSchemas c;
  return c;
}

void Coleta(void* ctx, const xmlError* e)
{
  if (!e || !e->message) return;
  auto* l = static_cast<QStringList*>(ctx);
  QString m = QString::fromUtf8(e->message).trimmed();
  if (e->line > 0) m = QStringLiteral("Linha %1: %2").arg(e->line).arg(m);
  l->append(m);
}

// The loader is a setting of the whole process, so it is set once and affects other users of
// libxml2 as well. Local files still load, which lets a schema include its neighbours.
void SemRede()
{
  static std::once_flag once;
  std::call_once(once, [] { xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader); });
}

// The cache owns the returned schema and callers must not free it. A file changed on disk under
// the same path is not read again while the process runs.
xmlSchemaPtr Schema(const QString& arquivo, QStringList& erros)
{
  SemRede();
  auto& c = Schemas();
  // Held during the parse too, so two threads asking for the same new file parse it once; the
  // second waits and finds it in the map.
  std::lock_guard lock(c.mutex);
  const auto it = c.schemas.find(arquivo);
  if (it != c.schemas.end()) return it->second;
  xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(arquivo.toUtf8().constData());
  xmlSchemaSetParserStructuredErrors(p, reinterpret_cast<xmlStructuredErrorFunc>(Coleta), &erros);
  xmlSchemaPtr s = xmlSchemaParse(p);
  xmlSchemaFreeParserCtxt(p);
  // A failed parse is not stored, so the next call tries again and collects its messages afresh.
  if (s) c.schemas.emplace(arquivo, s);
  return s;
}

} // namespace

QString TDFeSSLXmlSignLibXml2::Assinar(const QString& ConteudoXML, const QString& docElement,
                                       const QString& infElement, const QString& SignatureNode,
                                       const QString& SelectionNamespaces, const QString& IdSignature,
                                       const QString& IdAttr, const QString& IdSignatureValue)
{
  FpDFeSSL->CarregarCertificadoSeNecessario();
  TKitXmlDocument documento;
  documento.LoadFromXml(ConteudoXML);
  AssinarDocumento(documento, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature, IdAttr,
                   IdSignatureValue);
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + documento.Xml();
}

// Changes the given tree in place. For NFe holding infNFe, with docElement "NFe" and infElement
// "infNFe", the Signature becomes the last child of NFe, beside infNFe.
void TDFeSSLXmlSignLibXml2::AssinarDocumento(TKitXmlDocument& documento, const QString& docElement,
                                             const QString& infElement, const QString&, const QString&,
                                             const QString& IdSignature, const QString& IdAttr,
                                             const QString& IdSignatureValue)
{
  FpDFeSSL->CarregarCertificadoSeNecessario();
  xmlDocPtr doc = documento.Handle();
  xmlNodePtr raiz = xmlDocGetRootElement(doc);

  const QByteArray nomeInf = infElement.toUtf8();
  const QByteArray nomeDoc = docElement.toUtf8();
  // Compared by local name alone, in any namespace; an empty infElement means the root.
  xmlNodePtr inf = nomeInf.isEmpty() ? raiz : Procura(raiz, [&](xmlNodePtr n) {
    return xmlStrEqual(n->name, X(nomeInf.constData()));
  });
  if (!inf) throw EKitDFeException(QStringLiteral("Elemento %1 não encontrado no XML").arg(infElement));
  xmlNodePtr pai = nullptr;
  if (!nomeDoc.isEmpty())
    for (xmlNodePtr n = inf; n && n->type == XML_ELEMENT_NODE; n = n->parent)
      if (xmlStrEqual(n->name, X(nomeDoc.constData()))) {
        pai = n;
        break;
      }
  // Without a matching docElement the signature goes beside inf, or inside it when inf is the
  // root; Canoniza then has to cut it out of the signed subtree.
  if (!pai) pai = (inf->parent && inf->parent->type == XML_ELEMENT_NODE) ? inf->parent : inf;

  const QByteArray idAttr = (IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr).toUtf8();
  const QString id = Atributo(inf, idAttr.constData());

  // A signature already there is replaced.
  for (xmlNodePtr c = pai->children; c;) {
    // Read before the node is freed, since its next pointer is gone afterwards.
    xmlNodePtr prox = c->next;
    if (NoDsig(c, "Signature")) documento.FreeNode(c);
    c = prox;
  }

  // One flag serves the template and both canonicalisations, so the algorithm declared in the
  // signature is the one used for its bytes.
  const bool exclusivo = FpDFeSSL->SSLC14NMode == cmC14N_EXCLUSIVE;
  auto atributoId = [](const QString& v) {
    return v.isEmpty() ? QString() : QStringLiteral(" Id=\"%1\"").arg(v.toHtmlEscaped());
  };
  const QByteArray modelo = GerarElementoSignature(id, true, atributoId(IdSignature), FpDFeSSL->SSLDgst,
                                                   atributoId(IdSignatureValue), exclusivo)
                                .toUtf8();
  xmlNodePtr sig = nullptr;
  // Parsed in the context of pai, the fragment sees the namespaces in scope there. The new nodes
  // are not linked yet, so on failure they are freed here.
  if (xmlParseInNodeContext(pai, modelo.constData(), int(modelo.size()), XML_PARSE_NONET, &sig) != XML_ERR_OK ||
      !sig) {
    xmlFreeNodeList(sig);
    throw EKitDFeException(QStringLiteral("Erro ao montar o elemento Signature"));
  }
  // Must come before SignedInfo is canonicalised: inclusive form writes the namespaces inherited
  // from the ancestors, so the bytes depend on the final position.
  xmlAddChild(pai, sig);

  if (!id.isEmpty()) {
    xmlAttrPtr a = xmlHasProp(inf, X(idAttr.constData()));
    const QByteArray idBytes = id.toUtf8();
    // Without a DTD libxml2 does not know that this attribute is an ID. It is registered only when
    // the value is still free, because xmlAddID refuses a duplicate.
    if (a && !xmlGetID(doc, X(idBytes.constData()))) xmlAddID(nullptr, doc, X(idBytes.constData()), a);
  }

  xmlNodePtr signedInfo = Filho(sig, "SignedInfo");
  xmlNodePtr reference = Filho(signedInfo, "Reference");
  xmlNodePtr digestValue = Filho(reference, "DigestValue");
  xmlNodePtr signatureValue = Filho(sig, "SignatureValue");
  xmlNodePtr certificado = Filho(Filho(Filho(sig, "KeyInfo"), "X509Data"), "X509Certificate");
  // Filho passes null along, so testing the three innermost elements also covers SignedInfo,
  // Reference, KeyInfo and X509Data.
  if (!digestValue || !signatureValue || !certificado)
    throw EKitDFeException(QStringLiteral("Erro ao montar o elemento Signature"));

  // With an Id only inf is digested; without one, the whole document less the new signature.
  const QByteArray referenciado = Canoniza(doc, id.isEmpty() ? nullptr : inf, sig, exclusivo);
  const QByteArray digest = FpDFeSSL->CalcHash(referenciado, FpDFeSSL->SSLDgst, outBase64, false);
  // xmlNodeSetContent expects text that is already escaped; Base64 has no character that needs it.
  xmlNodeSetContent(digestValue, X(digest.constData()));

  // Only now does SignedInfo hold its final DigestValue; a later change inside it would make the
  // signature fail. SignatureValue and KeyInfo lie outside it and can be filled afterwards.
  const QByteArray info = Canoniza(doc, signedInfo, nullptr, exclusivo);
  const QByteArray assinatura = FpDFeSSL->CalcHash(info, FpDFeSSL->SSLDgst, outBase64, true);
  xmlNodeSetContent(signatureValue, X(assinatura.constData()));
  const QByteArray der = FpDFeSSL->DadosCertificado().DERBase64.toLatin1();
  xmlNodeSetContent(certificado, X(der.constData()));
}

// Returns false with the reason in MsgErro when the schema does not load or the document breaks
// it; the messages are joined one per line.
bool TDFeSSLXmlSignLibXml2::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
  MsgErro.clear();
  TKitXmlDocument documento;
  documento.LoadFromXml(ConteudoXML);
  QStringList erros;
  xmlSchemaPtr schema = Schema(ArqSchema, erros);
  if (!schema) {
    MsgErro = QStringLiteral("Erro ao carregar o schema %1\n%2").arg(ArqSchema, erros.join(u'\n'));
    return false;
  }
  xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(v, reinterpret_cast<xmlStructuredErrorFunc>(Coleta), &erros);
  // 0 means valid, a positive number is an error code and a negative one an internal failure; the
  // number is shown only when no message was collected.
  const int r = xmlSchemaValidateDoc(v, documento.Handle());
  xmlSchemaFreeValidCtxt(v);
  if (r == 0) return true;
  MsgErro = erros.isEmpty() ? QStringLiteral("Erro ao validar o XML (%1)").arg(r) : erros.join(u'\n');
  return false;
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro,
                                                const QString& infElement, const QString&, const QString&,
                                                const QString&, const QString& IdAttr)
{
  MsgErro.clear();
  TKitXmlDocument documento;
  documento.LoadFromXml(ConteudoXML);
  xmlDocPtr doc = documento.Handle();
  xmlNodePtr raiz = xmlDocGetRootElement(doc);

  xmlNodePtr sig = nullptr;
  if (!infElement.isEmpty()) {
    const QByteArray nomeInf = infElement.toUtf8();
    xmlNodePtr inf = Procura(raiz, [&](xmlNodePtr n) { return xmlStrEqual(n->name, X(nomeInf.constData())); });
    // Prefers the signature beside the named element, which matters when a document holds several;
    // otherwise the first one in document order is taken.
    if (inf && inf->parent) sig = Filho(inf->parent, "Signature");
  }
  if (!sig) sig = Procura(raiz, [](xmlNodePtr n) { return NoDsig(n, "Signature"); });
  if (!sig) {
    MsgErro = QStringLiteral("Assinatura não encontrada");
    return false;
  }
  xmlNodePtr signedInfo = Filho(sig, "SignedInfo");
  xmlNodePtr reference = Filho(signedInfo, "Reference");
  if (!reference) {
    MsgErro = QStringLiteral("Elemento Reference não encontrado");
    return false;
  }
  // SignedInfo and the referenced part may declare different canonical forms, so each has its own
  // flag; anything but the exclusive address is handled as inclusive.
  bool exclusivoInfo = Atributo(Filho(signedInfo, "CanonicalizationMethod"), "Algorithm") ==
                       QLatin1String(C14NExclusivo);
  bool exclusivoRef = false;
  for (xmlNodePtr t = Filho(reference, "Transforms") ? Filho(reference, "Transforms")->children : nullptr; t;
       t = t->next)
    if (NoDsig(t, "Transform") && Atributo(t, "Algorithm") == QLatin1String(C14NExclusivo)) exclusivoRef = true;

  const QString uri = Atributo(reference, "URI");
  // Stays null for an empty URI, which refers to the whole document.
  xmlNodePtr referenciado = nullptr;
  if (!uri.isEmpty()) {
    if (!uri.startsWith(u'#')) {
      MsgErro = QStringLiteral("URI da referência não suportada: %1").arg(uri);
      return false;
    }
    const QByteArray idAttr = (IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr).toUtf8();
    int achados = 0;
    // "#NFe35" is looked up as "NFe35", in the attribute IdAttr or "Id" when that is empty.
    referenciado = PorId(doc, idAttr, uri.mid(1).toUtf8(), achados);
    if (!referenciado) {
      MsgErro = achados > 1 ? QStringLiteral("Mais de um elemento com o Id %1").arg(uri.mid(1))
                            : QStringLiteral("Elemento referenciado %1 não encontrado").arg(uri);
      return false;
    }
  }
  const EVP_MD* md = DigestDoAlgoritmo(Atributo(Filho(reference, "DigestMethod"), "Algorithm"));
  if (!md) {
    MsgErro = QStringLiteral("Algoritmo de Digest não suportado");
    return false;
  }
  // The signature is left out, as it was when the digest was made.
  const QByteArray calculado = Digest(md, Canoniza(doc, referenciado, sig, exclusivoRef));
  QString informado = Conteudo(Filho(reference, "DigestValue"));
  informado.remove(QRegularExpression(QStringLiteral("\\s")));
  // Compares decoded bytes, so line breaks within the Base64 text make no difference.
  if (QByteArray::fromBase64(informado.toLatin1()) != calculado) {
    MsgErro = QStringLiteral("DigestValue não confere com o conteúdo assinado");
    return false;
  }

  const TSSLDgst metodo = ObterAlgoritmoDigest(ConteudoXML);
  QString certB64 = Conteudo(Filho(Filho(Filho(sig, "KeyInfo"), "X509Data"), "X509Certificate"));
  certB64.remove(QRegularExpression(QStringLiteral("\\s")));
  const QByteArray der = QByteArray::fromBase64(certB64.toLatin1());
  // d2i_X509 moves the pointer it is given, hence the separate p; der stays as it was.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
  X509* cert = d2i_X509(nullptr, &p, long(der.size()));
  if (!cert) {
    // Empties the thread's OpenSSL error queue, so a later call does not report this failure as
    // its own.
    ERR_clear_error();
    MsgErro = QStringLiteral("Certificado da assinatura inválido");
    return false;
  }
  QString valor = Conteudo(Filho(sig, "SignatureValue"));
  valor.remove(QRegularExpression(QStringLiteral("\\s")));
  const QByteArray assinatura = QByteArray::fromBase64(valor.toLatin1());
  const QByteArray info = Canoniza(doc, signedInfo, nullptr, exclusivoInfo);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // Each step must give exactly 1: OpenSSL may return a negative number on error, which would
  // count as true in a plain test. The key is borrowed from cert, so cert is freed only after the
  // last step.
  const bool ok =
      EVP_DigestVerifyInit(ctx, nullptr, TDFeOpenSSL::Algoritmo(metodo), nullptr, X509_get0_pubkey(cert)) == 1 &&
      EVP_DigestVerifyUpdate(ctx, info.constData(), size_t(info.size())) == 1 &&
      EVP_DigestVerifyFinal(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()),
                            size_t(assinatura.size())) == 1;
  EVP_MD_CTX_free(ctx);
  X509_free(cert);
  ERR_clear_error();
  if (!ok) MsgErro = QStringLiteral("SignatureValue inválido");
  return ok;
}

} // namespace kit
