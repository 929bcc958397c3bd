/*
 * Answers questions about the schema package rooted at nfe_v4.00.xsd and validates documents
 * against it, with libxml2. There are two separate routes: the lists of codes and child elements
 * come from walking the schema files as plain XML trees, while validation uses the schema as
 * libxml2 compiles it. Both are loaded on first use and kept for the process. Trouble with the
 * package or with a requested path is thrown through Falha, whereas faults in a validated document
 * are returned as texts.
 */
#include "support/bvTestEsquemaNFe.h"

#include <QDir>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace bvtest {

namespace {

const xmlChar* const kXs = BAD_CAST "http://www.w3.org/2001/XMLSchema";

// Compares the namespace and not the prefix, so "xs:element" and "xsd:element" both match. Null,
// text and comment nodes give false, which lets callers pass any node.
bool IsXs(const xmlNode* n, const char* local)
{
  return n && n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, kXs) &&
         xmlStrEqual(n->name, BAD_CAST local);
}

// A missing attribute and an empty one both give "". libxml2 returns an allocated copy, hence the
// xmlFree.
std::string Attr(const xmlNode* n, const char* name)
{
  xmlChar* v = xmlGetProp(n, BAD_CAST name);
  if (!v) return {};
  std::string s(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

// A type reference without its namespace prefix.
std::string Local(const std::string& qname)
{
  // "xs:string" becomes "string", for which Tipo finds nothing unless the package itself names a
  // type so.
  const auto p = qname.find(':');
  return p == std::string::npos ? qname : qname.substr(p + 1);
}

[[noreturn]] void Falha(const std::string& msg)
{
  throw std::runtime_error("schema package: " + msg);
}

// nfe_v4.00.xsd and every file it includes or imports, with the named types of all of them.
class Pacote {
public:
  // Types are indexed after all files are loaded, and only from the top level of each. The index
  // holds pointers into docs_, valid as long as those documents are.
  Pacote()
  {
    Carregar(QDir(PastaEsquemasNFe()).filePath(QStringLiteral("nfe_v4.00.xsd")).toStdString());
    for (xmlDoc* d : docs_)
      for (xmlNode* n = xmlDocGetRootElement(d)->children; n; n = n->next)
        if (IsXs(n, "simpleType") || IsXs(n, "complexType")) tipos_.emplace(Attr(n, "name"), n);
  }
  ~Pacote()
  {
    for (xmlDoc* d : docs_) xmlFreeDoc(d);
  }

  xmlNode* Tipo(const std::string& nome) const
  {
    const auto it = tipos_.find(Local(nome));
    return it == tipos_.end() ? nullptr : it->second;
  }

  // The first element of that name, breadth first below `de` (every file when `de` is null), looking into
  // the named complex types that elements on the way refer to.
  xmlNode* Elemento(xmlNode* de, const std::string& nome) const
  {
    // A queue makes the search breadth first, so the match nearest to the start wins over a deeper
    // one of the same name.
    std::deque<xmlNode*> fila;
    if (de)
      fila.push_back(de);
    else
      for (xmlDoc* d : docs_) fila.push_back(xmlDocGetRootElement(d));
    // Types may refer to themselves and visited nodes are not marked, so the step limit is what
    // ends a search for an absent name. Reaching it counts as not found.
    int passos = 0;
    while (!fila.empty() && ++passos < 200000) {
      xmlNode* n = fila.front();
      fila.pop_front();
      // The start itself is excluded, so a path can name an element nested in another of the same
      // name.
      if (n != de && IsXs(n, "element") && Attr(n, "name") == nome) return n;
      // An element with a type attribute has its content in that type. A simple or built-in type
      // has no elements inside, so the branch ends there.
      if (IsXs(n, "element") && !Attr(n, "type").empty()) {
        if (xmlNode* t = Tipo(Attr(n, "type")); t && IsXs(t, "complexType")) fila.push_back(t);
        continue;
      }
      // Queues the base type's content as well as the node's own children, since an extended type
      // includes the elements of its base.
      if (IsXs(n, "extension") || IsXs(n, "restriction"))
        if (xmlNode* t = Tipo(Attr(n, "base")); t && IsXs(t, "complexType")) fila.push_back(t);
      for (xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) fila.push_back(c);
    }
    return nullptr;
  }

  // For "A/B", A is searched from the roots of all files and B at any depth below A, so a path may
  // leave out levels in between.
  xmlNode* Caminho(const QString& caminho) const
  {
    xmlNode* n = nullptr;
    for (const QString& parte : caminho.split(QLatin1Char('/'))) {
      n = Elemento(n, parte.toStdString());
      if (!n) Falha("no element " + parte.toStdString() + " in " + caminho.toStdString());
    }
    return n;
  }

  // The definition that holds an element's content: its own type child, or the named type it refers to.
  xmlNode* Definicao(xmlNode* el) const
  {
    // The inline type is tried first. Null results when there is neither an inline type nor a
    // named one in the package, as for an element of a built-in type.
    for (xmlNode* c = el->children; c; c = c->next)
      if (IsXs(c, "simpleType") || IsXs(c, "complexType")) return c;
    const std::string tipo = Attr(el, "type");
    return tipo.empty() ? nullptr : Tipo(tipo);
  }

private:
  void Carregar(const std::string& arquivo)
  {
    // The canonical path is empty for a file that does not exist, and it is the same for one file
    // reached by different relative paths, so the check below recognises it.
    const std::string canonico = QFileInfo(QString::fromStdString(arquivo)).canonicalFilePath().toStdString();
    if (canonico.empty()) Falha("missing file " + arquivo);
    for (const auto& a : lidos_)
      if (a == canonico) return;
    // Recorded before its includes are followed, so files that include each other do not recurse
    // without end.
    lidos_.push_back(canonico);
    xmlDoc* d = xmlReadFile(canonico.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!d) Falha("cannot parse " + canonico);
    docs_.push_back(d);
    const QString pasta = QFileInfo(QString::fromStdString(canonico)).absolutePath();
    for (xmlNode* n = xmlDocGetRootElement(d)->children; n; n = n->next)
      if (IsXs(n, "include") || IsXs(n, "import")) {
        const std::string loc = Attr(n, "schemaLocation");
        // A location is relative to the file that states it, not to the working folder.
        if (!loc.empty()) Carregar(QDir(pasta).filePath(QString::fromStdString(loc)).toStdString());
      }
  }

  std::vector<std::string> lidos_;
  std::vector<xmlDoc*> docs_;
  std::multimap<std::string, xmlNode*> tipos_;
};

const Pacote& ThePacote()
{
  static std::once_flag once;
  static std::unique_ptr<Pacote> p;
  // If loading throws, the flag stays unset and the next call tries again.
  std::call_once(once, [] { p = std::make_unique<Pacote>(); });
  return *p;
}

void Enumeracoes(const Pacote& pk, xmlNode* simples, QStringList& out, int nivel = 0)
{
  if (!simples || nivel > 10) return;
  for (xmlNode* r = simples->children; r; r = r->next) {
    if (!IsXs(r, "restriction")) continue;
    for (xmlNode* e = r->children; e; e = e->next)
      if (IsXs(e, "enumeration")) out << QString::fromStdString(Attr(e, "value"));
    // The base is consulted only when the restriction lists no values of its own, because a
    // restriction narrows its base and the base's list would be too wide. The result stays empty
    // for a type without enumerations.
    if (out.isEmpty()) {
      xmlNode* base = pk.Tipo(Attr(r, "base"));
      if (base && IsXs(base, "simpleType")) Enumeracoes(pk, base, out, nivel + 1);
      for (xmlNode* c = r->children; c && out.isEmpty(); c = c->next)
        if (IsXs(c, "simpleType")) Enumeracoes(pk, c, out, nivel + 1);
    }
  }
}

// Lists the direct children of a group, flattening nested sequences and choices, without entering
// the children's own types. The level limit ends a chain of types that refer back to themselves.
void Filhos(const Pacote& pk, xmlNode* n, QStringList& out, int nivel = 0)
{
  if (!n || nivel > 20) return;
  for (xmlNode* c = n->children; c; c = c->next) {
    if (IsXs(c, "element")) {
      const std::string nome = Attr(c, "name");
      out << QString::fromStdString(nome.empty() ? Local(Attr(c, "ref")) : nome);
    } else if (IsXs(c, "extension") || IsXs(c, "restriction")) {
      // The base goes first, matching the order of an extended type's content in a document.
      if (xmlNode* t = pk.Tipo(Attr(c, "base")); t && IsXs(t, "complexType")) Filhos(pk, t, out, nivel + 1);
      Filhos(pk, c, out, nivel + 1);
    } else if (IsXs(c, "sequence") || IsXs(c, "choice") || IsXs(c, "all") || IsXs(c, "complexContent")) {
      Filhos(pk, c, out, nivel + 1);
    }
  }
}

// libxml2 calls this for each validation error; ctx is the list given at registration. Messages
// end in a line break, hence the trimming.
void ColetarErro(void* ctx, xmlErrorPtr erro)
{
  auto* out = static_cast<QStringList*>(ctx);
  QString msg = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
  *out << QStringLiteral("line %1: %2").arg(erro->line).arg(msg);
}

} // namespace

QString PastaEsquemasNFe()
{
  // The macro must be a string literal, since it is joined to the path at compile time; the result
  // does not depend on the working folder.
  return QStringLiteral(BV_TEST_SOURCE_DIR "/resources/Schemas/NFe");
}

QStringList CodigosDoPacote(const QString& caminho)
{
  const Pacote& pk = ThePacote();
  xmlNode* simples = nullptr;
  // A text without "/" is tried as a type name first and then, if that is no simple type, as an
  // element name.
  if (!caminho.contains(QLatin1Char('/'))) simples = pk.Tipo(caminho.toStdString());
  if (!simples || !IsXs(simples, "simpleType")) simples = pk.Definicao(pk.Caminho(caminho));
  if (!simples || !IsXs(simples, "simpleType")) Falha(caminho.toStdString() + " is not a simple field");
  QStringList out;
  Enumeracoes(pk, simples, out);
  return out;
}

QStringList FilhosDoPacote(const QString& caminho)
{
  const Pacote& pk = ThePacote();
  xmlNode* def = pk.Definicao(pk.Caminho(caminho));
  // An element whose content is a simple or built-in type has no child elements to list, so asking
  // for them throws.
  if (!def || !IsXs(def, "complexType")) Falha(caminho.toStdString() + " is not a group");
  QStringList out;
  Filhos(pk, def, out);
  return out;
}

QStringList ValidarContraPacoteNFe(const QByteArray& xml)
{
  static std::once_flag once;
  static xmlSchemaPtr schema = nullptr;
  // The lambda returns normally even when parsing fails, so loading is attempted once and later
  // calls throw at the check below.
  std::call_once(once, [] {
    const QByteArray arquivo = QDir(PastaEsquemasNFe()).filePath(QStringLiteral("nfe_v4.00.xsd")).toUtf8();
    xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(arquivo.constData());
    if (pctx) {
      schema = xmlSchemaParse(pctx);
      xmlSchemaFreeParserCtxt(pctx);
    }
  });
  if (!schema) Falha("cannot load nfe_v4.00.xsd");
  QStringList erros;
  xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "doc.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return {QStringLiteral("not well-formed XML")};
  xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
  // The handler writes into `erros` during validation, so the list must outlive the context.
  xmlSchemaSetValidStructuredErrors(vctx, &ColetarErro, &erros);
  const int rc = xmlSchemaValidateDoc(vctx, doc);
  xmlSchemaFreeValidCtxt(vctx);
  xmlFreeDoc(doc);
  // A nonzero code without a message, such as -1 for an internal error, must not look like
  // success, because callers read an empty list as valid.
  if (rc != 0 && erros.isEmpty()) erros << QStringLiteral("invalid (code %1)").arg(rc);
  return erros;
}

} // namespace bvtest
