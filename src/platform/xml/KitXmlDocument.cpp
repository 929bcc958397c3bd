#include "platform/xml/KitXmlDocument.h"

#include "platform/xml/KitExceptions.h"
#include "platform/xml/KitStrings.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlsave.h>
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

namespace kit {

namespace {

void InitLibXml()
{
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

inline const xmlChar* X(const char* s)
{
  return reinterpret_cast<const xmlChar*>(s);
}
inline const xmlChar* X(const QByteArray& b)
{
  return reinterpret_cast<const xmlChar*>(b.constData());
}
inline QString Q(const xmlChar* s)
{
  return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

// Text of the text and CDATA nodes below 'first' and its siblings, in document order; entity references are
// not expanded.
void CollectText(const xmlNode* first, QByteArray& out)
{
  for (const xmlNode* c = first; c; c = c->next) {
    switch (c->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
      if (c->content) out += reinterpret_cast<const char*>(c->content);
      break;
    case XML_ELEMENT_NODE: CollectText(c->children, out); break;
    default: break;
    }
  }
}

QString TextOf(const xmlNode* first)
{
  QByteArray b;
  CollectText(first, b);
  return QString::fromUtf8(b);
}

QString QualifiedName(const xmlNode* n)
{
  if (n->ns && n->ns->prefix) return Q(n->ns->prefix) + QLatin1Char(':') + Q(n->name);
  return Q(n->name);
}

// Up to this many bytes a name or text is converted on the stack.
constexpr qsizetype kCurto = 256;

// The text as UTF-8 into buf when it is short printable ASCII (tab, line feed and carriage return
// allowed): no allocation, nothing to drop. Returns the length, or -1 for any other text.
qsizetype AsciiCurto(const QString& s, char* buf)
{
  const qsizetype n = s.size();
  if (n >= kCurto) return -1;
  const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = u[i];
    if (c > 0x7E || (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D)) return -1;
    buf[i] = char(c);
  }
  buf[n] = '\0';
  return n;
}

// An ASCII XML name (letters, digits, "_", "-", ".", at most one ":" between two parts).
bool NomeAsciiValido(const char* s, qsizetype n)
{
  auto inicio = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  auto seguinte = [&](char c) { return inicio(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; };
  if (n == 0 || !inicio(s[0])) return false;
  bool doisPontos = false;
  for (qsizetype i = 1; i < n; ++i) {
    if (s[i] == ':') {
      if (doisPontos || i + 1 == n || !inicio(s[i + 1])) return false;
      doisPontos = true;
    } else if (!seguinte(s[i])) {
      return false;
    }
  }
  return true;
}

// Element and text nodes of freed documents, kept per thread for the next ones: a document of a few
// thousand elements then allocates none for them. Each block is one libxml2 allocated for a node, so
// libxml2 frees a node made of one as any of its own. A block in the list is poisoned under ASan.
class NosLivres {
public:
  // 4 MB of nodes at most: a document of a few hundred items.
  static constexpr size_t Maximo = 32768;

  xmlNode* Pega()
  {
    if (n_ == 0) return nullptr;
    xmlNode* b = blocos_[--n_];
    ASAN_UNPOISON_MEMORY_REGION(b, sizeof(xmlNode));
    return b;
  }
  void Devolve(xmlNode* b)
  {
    if (n_ == capacidade_ && !Cresce()) {
      xmlFree(b);
      return;
    }
    ASAN_POISON_MEMORY_REGION(b, sizeof(xmlNode));
    blocos_[n_++] = b;
  }
  ~NosLivres()
  {
    while (xmlNode* b = Pega())
      xmlFree(b);
  }

private:
  // Room for twice as many blocks, up to the most kept; false when there is none (the block is freed).
  [[gnu::noinline]] bool Cresce()
  {
    if (capacidade_ == Maximo) return false;
    const size_t nova = std::min(Maximo, std::max<size_t>(1024, 2 * capacidade_));
    std::unique_ptr<xmlNode*[]> b(new (std::nothrow) xmlNode*[nova]);
    if (!b) return false;
    std::copy(blocos_.get(), blocos_.get() + n_, b.get());
    blocos_ = std::move(b);
    capacidade_ = nova;
    return true;
  }
  std::unique_ptr<xmlNode*[]> blocos_;
  size_t capacidade_ = 0, n_ = 0;
};

thread_local NosLivres* tLivres = nullptr;
thread_local bool tLivresEncerrados = false; // the thread is ending: its list is gone

[[gnu::noinline]] NosLivres* CriaNosLivres()
{
  if (tLivresEncerrados) return nullptr;
  struct Dono {
    std::unique_ptr<NosLivres> livres = std::make_unique<NosLivres>();
    ~Dono()
    {
      tLivres = nullptr;
      tLivresEncerrados = true;
    }
  };
  thread_local Dono dono;
  return tLivres = dono.livres.get();
}

inline NosLivres* Livres()
{
  NosLivres* l = tLivres;
  return l ? l : CriaNosLivres();
}

// The name libxml2 gives every text node (its own constant, which it never frees), taken from a text node
// it makes, so the library's data need not be linked at start.
const xmlChar* NomeDeTexto()
{
  static const xmlChar* const nome = [] {
    xmlNode* t = xmlNewDocTextLen(nullptr, nullptr, 0);
    if (!t) throw std::bad_alloc();
    const xmlChar* n = t->name;
    xmlFreeNode(t);
    return n;
  }();
  return nome;
}

// A node of a freed document, as libxml2 makes one: zeroed, its type, name and document set; nullptr when
// none is kept.
inline xmlNode* NoReciclado(xmlDoc* doc, xmlElementType tipo, const xmlChar* nome)
{
  NosLivres* l = Livres();
  xmlNode* n = l ? l->Pega() : nullptr;
  if (!n) return nullptr;
  // Field by field: a few wide stores, where a memset of the block is a string instruction.
  n->_private = nullptr;
  n->type = tipo;
  n->name = nome;
  n->children = n->last = n->parent = n->next = n->prev = nullptr;
  n->doc = doc;
  n->ns = nullptr;
  n->content = nullptr;
  n->properties = nullptr;
  n->nsDef = nullptr;
  n->psvi = nullptr;
  n->line = 0;
  n->extra = 0;
  return n;
}

// Frees what a node holds, as libxml2 does when it frees one, and keeps an element's or a text's block in
// the list (when there is one) for the next nodes; its children are freed already.
void Recicla(xmlNode* c, NosLivres* l)
{
  xmlDict* dict = c->doc ? c->doc->dict : nullptr;
  auto solta = [dict](const xmlChar* s) {
    if (s && !(dict && xmlDictOwns(dict, s))) xmlFree(const_cast<xmlChar*>(s));
  };
  switch (c->type) {
  case XML_ELEMENT_NODE:
    if (c->properties) xmlFreePropList(c->properties);
    if (c->nsDef) xmlFreeNsList(c->nsDef);
    solta(c->name);
    break;
  case XML_TEXT_NODE:
    // A short text lies in the node itself; the name is libxml2's constant.
    if (c->content != reinterpret_cast<xmlChar*>(&c->properties)) solta(c->content);
    break;
  default:
    xmlFreeNode(c);
    return;
  }
  if (l)
    l->Devolve(c);
  else
    xmlFree(c);
}

// Frees an element out of any tree and its subtree (not its siblings), children first, without recursion.
void LiberaArvore(xmlNode* raiz)
{
  NosLivres* l = Livres();
  xmlNode* c = raiz;
  size_t nivel = 0;
  for (;;) {
    while (c->type == XML_ELEMENT_NODE && c->children) {
      c = c->children;
      ++nivel;
    }
    xmlNode* proximo = c->next;
    xmlNode* pai = c->parent;
    Recicla(c, l);
    if (nivel == 0) return;
    if (proximo) {
      c = proximo;
    } else {
      c = pai;
      --nivel;
      c->children = c->last = nullptr;
    }
  }
}

// Makes a text node of n bytes of UTF-8 the only child of an element that has none. Up to 15 bytes are kept
// in the node itself, where libxml2's own parser keeps short texts (over the attribute and namespace
// pointers, which a text node does not use, and which libxml2 never frees for one): a number or a code
// costs one allocation, not two, and none from a freed document's nodes.
[[gnu::always_inline]] inline void PoeTexto(xmlDoc* doc, bool reciclar, xmlNode* el, const char* s, qsizetype n)
{
  const bool curto = n < qsizetype(2 * sizeof(void*));
  xmlNode* t = reciclar ? NoReciclado(doc, XML_TEXT_NODE, NomeDeTexto()) : nullptr;
  if (t && !curto) {
    t->content = xmlStrndup(X(s), int(n));
    if (!t->content) {
      Recicla(t, Livres());
      throw std::bad_alloc();
    }
  } else if (!t) {
    t = xmlNewDocTextLen(doc, curto ? nullptr : X(s), int(n));
  }
  if (!t) throw std::bad_alloc();
  if (curto) {
    // Up to 15 bytes in two copies of fixed size, which may overlap.
    unsigned char* o = reinterpret_cast<unsigned char*>(&t->properties);
    if (n >= 8) {
      std::memcpy(o, s, 8);
      std::memcpy(o + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(o, s, 4);
      std::memcpy(o + n - 4, s + n - 4, 4);
    } else {
      for (qsizetype i = 0; i < n; ++i)
        o[i] = static_cast<unsigned char>(s[i]);
    }
    o[n] = 0;
    t->content = o;
  }
  t->parent = el;
  el->children = el->last = t;
}

// Appends an element standing alone (no parent, no siblings) of the same document as the last child.
void PoeFilho(xmlNode* pai, xmlNode* c)
{
  c->parent = pai;
  c->prev = pai->last;
  if (pai->last)
    pai->last->next = c;
  else
    pai->children = c;
  pai->last = c;
}

// A name seen: where its characters lay, a copy of them and its entry in the dictionary of one generation.
struct NomeVisto {
  static constexpr qsizetype Capacidade = 24; // longer names are looked up each time
  uint64_t geracao;
  const QChar* onde;
  qsizetype tamanho;
  const unsigned char* nome;
  char16_t texto[Capacidade];
};
// Two ways per set: two names of a document falling in one set do not push each other out.
constexpr int kBitsDoConjunto = 8; // 256 sets of two
constexpr size_t kNomesVistos = size_t(2) << kBitsDoConjunto;

thread_local NomeVisto* tNomes = nullptr;

[[gnu::noinline]] NomeVisto* CriaNomesVistos()
{
  // Freed when the thread ends; generation 0 is no dictionary's.
  struct Dono {
    std::unique_ptr<NomeVisto[]> nomes = std::make_unique<NomeVisto[]>(kNomesVistos);
    ~Dono() { tNomes = nullptr; }
  };
  thread_local Dono dono;
  return tNomes = dono.nomes.get();
}

inline NomeVisto* NomesVistos()
{
  NomeVisto* n = tNomes;
  return n ? n : CriaNomesVistos();
}

uint64_t NovaGeracao()
{
  static std::atomic<uint64_t> ultima{0};
  return ultima.fetch_add(1, std::memory_order_relaxed) + 1;
}

NomeVisto* ConjuntoDe(const QChar* p)
{
  return NomesVistos() + 2 * ((uint64_t(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ULL) >> (64 - kBitsDoConjunto));
}

[[gnu::always_inline]] inline bool MesmoNome(const NomeVisto& v, uint64_t geracao, const QChar* p, qsizetype n)
{
  if (v.onde != p || v.tamanho != n || v.geracao != geracao) return false;
  const char* a = reinterpret_cast<const char*>(v.texto);
  const char* b = reinterpret_cast<const char*>(p);
  const size_t bytes = size_t(n) * sizeof(char16_t);
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < bytes; i += 2) {
    uint16_t x, y;
    std::memcpy(&x, a + i, 2);
    std::memcpy(&y, b + i, 2);
    if (x != y) return false;
  }
  return true;
}

QByteArray Serialize(xmlNode* n)
{
  QByteArray r;
  if (!n) return r;
  xmlBufferPtr buf = xmlBufferCreate();
  xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY);
  if (ctxt) {
    xmlSaveTree(ctxt, n);
    xmlSaveClose(ctxt);
    r = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  }
  xmlBufferFree(buf);
  return r;
}

} // namespace

// ---- TKitXmlAttribute -----------------------------------------------------------------------------------

QString TKitXmlAttribute::Name() const
{
  if (attr_->ns && attr_->ns->prefix) return Q(attr_->ns->prefix) + QLatin1Char(':') + Q(attr_->name);
  return Q(attr_->name);
}

QString TKitXmlAttribute::Content() const
{
  return TextOf(attr_->children);
}

// ---- TKitXmlNode ----------------------------------------------------------------------------------------

QString TKitXmlNode::Name() const
{
  return QualifiedName(node_);
}
QString TKitXmlNode::LocalName() const
{
  return Q(node_->name);
}
QString TKitXmlNode::Prefix() const
{
  return node_->ns ? Q(node_->ns->prefix) : QString();
}
QString TKitXmlNode::NamespaceURI() const
{
  return node_->ns ? Q(node_->ns->href) : QString();
}

TKitXmlNode* TKitXmlNode::Parent() const
{
  xmlNode* p = node_->parent;
  if (!p || p->type != XML_ELEMENT_NODE) return nullptr;
  return doc_->Wrap(p);
}

QString TKitXmlNode::Content() const
{
  return TextOf(node_->children);
}

void TKitXmlNode::SetContent(const QString& text)
{
  if (node_->children) doc_->DropChildren(node_);
  if (text.isEmpty()) return;
  char curto[kCurto + 1];
  if (const qsizetype n = AsciiCurto(text, curto); n >= 0) {
    PoeTexto(doc_->Handle(), doc_->reciclar_, node_, curto, n);
    return;
  }
  const QByteArray u = RemoverCaracteresInvalidosXml(text).toUtf8();
  if (u.isEmpty()) return;
  PoeTexto(doc_->Handle(), doc_->reciclar_, node_, u.constData(), u.size());
}

void TKitXmlNode::SetAsciiContent(const char* ascii, qsizetype length)
{
  if (node_->children) doc_->DropChildren(node_);
  if (length == 0) return;
  PoeTexto(doc_->Handle(), doc_->reciclar_, node_, ascii, length);
}

void TKitXmlNode::SetCDataContent(const QString& text)
{
  doc_->DropChildren(node_);
  const QByteArray u = RemoverCaracteresInvalidosXml(text).toUtf8();
  xmlAddChild(node_, xmlNewCDataBlock(doc_->Handle(), X(u), int(u.size())));
}

void TKitXmlNode::AppendChild(TKitXmlNode* child)
{
  if (!child) return;
  if (child->doc_ != doc_)
    throw EKitXmlException(QStringLiteral("Erro ao adicionar elemento de outro documento"));
  xmlNode* c = child->node_;
  // Only an element with children can hold this one; an element standing alone (as one just made) needs
  // no unlinking.
  bool dentro = c == node_;
  if (c->children)
    for (xmlNode* p = node_->parent; p && !dentro; p = p->parent)
      dentro = p == c;
  if (dentro) throw EKitXmlException(QStringLiteral("Erro ao adicionar elemento dentro de si mesmo"));
  const bool moved = c->parent != nullptr;
  if (moved || c->prev || c->next) xmlUnlinkNode(c);
  PoeFilho(node_, c);
  if (moved) xmlReconciliateNs(doc_->Handle(), c);
}

void TKitXmlNode::InsertBefore(TKitXmlNode* child, TKitXmlNode* before)
{
  if (!before || !before->node_ || before->node_->parent != node_ || before == child) {
    AppendChild(child);
    return;
  }
  if (!child) return;
  if (child->doc_ != doc_)
    throw EKitXmlException(QStringLiteral("Erro ao adicionar elemento de outro documento"));
  for (xmlNode* p = node_; p; p = p->parent)
    if (p == child->node_)
      throw EKitXmlException(QStringLiteral("Erro ao adicionar elemento dentro de si mesmo"));
  const bool moved = child->node_->parent != nullptr;
  xmlUnlinkNode(child->node_);
  xmlAddPrevSibling(before->node_, child->node_);
  if (moved) xmlReconciliateNs(doc_->Handle(), child->node_);
}

void TKitXmlNode::AppendChildren(const TKitXmlNodeArray& children)
{
  for (TKitXmlNode* c : children)
    AppendChild(c);
}

TKitXmlNode* TKitXmlNode::AddChild(const QString& name, const QString& namespaceURI, const QString& prefix)
{
  TKitXmlNode* n = doc_->CreateElement(name, namespaceURI, prefix);
  PoeFilho(node_, n->node_);
  return n;
}

void TKitXmlNode::SetAttribute(const QString& name, const QString& value)
{
  char nomeCurto[kCurto + 1];
  const qsizetype tam = AsciiCurto(name, nomeCurto);
  QByteArray nomeLongo;
  const char* n = nomeCurto;
  if (tam < 0) {
    nomeLongo = name.toUtf8();
    n = nomeLongo.constData();
    if (nomeLongo.isEmpty() || xmlValidateQName(X(n), 0) != 0)
      throw EKitXmlException(QStringLiteral("Erro ao adicionar atributo"));
  } else if (!NomeAsciiValido(nomeCurto, tam)) {
    throw EKitXmlException(QStringLiteral("Erro ao adicionar atributo"));
  }
  char valorCurto[kCurto + 1];
  QByteArray valorLongo;
  const char* v = valorCurto;
  if (AsciiCurto(value, valorCurto) < 0) {
    valorLongo = RemoverCaracteresInvalidosXml(value).toUtf8();
    v = valorLongo.constData();
  }
  if (!xmlSetProp(node_, X(n), X(v))) throw EKitXmlException(QStringLiteral("Erro ao adicionar atributo"));
}

TKitXmlAttribute* TKitXmlNode::Attributes(const QString& name) const
{
  const QByteArray n = name.toUtf8();
  for (xmlAttr* a = node_->properties; a; a = a->next) {
    if (xmlStrEqual(a->name, X(n))) return doc_->WrapAttr(a);
  }
  // "prefix:name"
  const qsizetype colon = name.indexOf(QLatin1Char(':'));
  if (colon > 0) {
    for (xmlAttr* a = node_->properties; a; a = a->next)
      if (a->ns && a->ns->prefix && QualifiedName(reinterpret_cast<xmlNode*>(a)) == name)
        return doc_->WrapAttr(a);
  }
  return nullptr;
}

QString TKitXmlNode::AttributeValue(const QString& name) const
{
  TKitXmlAttribute* a = Attributes(name);
  return a ? a->Content() : QString();
}

void TKitXmlNode::SetNamespace(const QString& namespaceURI, const QString& prefix)
{
  if (namespaceURI.isEmpty())
    throw EKitXmlException(QStringLiteral("Erro Namespace não pode ser vazio ou nulo"));
  const QByteArray uri = namespaceURI.toUtf8();
  const QByteArray pre = prefix.toUtf8();
  if (!pre.isEmpty() && xmlValidateNCName(X(pre), 0) != 0)
    throw EKitXmlException(QStringLiteral("Erro ao adicionar namespace"));
  xmlNs* ns = xmlNewNs(node_, X(uri), pre.isEmpty() ? nullptr : X(pre));
  if (!ns) throw EKitXmlException(QStringLiteral("Erro ao adicionar namespace"));
  xmlSetNs(node_, ns);
}

TKitXmlNode* TKitXmlNode::Find(const QString& name) const
{
  for (xmlNode* c = node_->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && QualifiedName(c) == name) return doc_->Wrap(c);
  return nullptr;
}

TKitXmlNode* TKitXmlNode::FindAnyNs(const QString& localName) const
{
  const QByteArray n = localName.toUtf8();
  for (xmlNode* c = node_->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, X(n))) return doc_->Wrap(c);
  return nullptr;
}

TKitXmlNodeArray TKitXmlNode::FindAll(const QString& name) const
{
  TKitXmlNodeArray r;
  for (xmlNode* c = node_->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && QualifiedName(c) == name) r.Add(doc_->Wrap(c));
  return r;
}

TKitXmlNodeArray TKitXmlNode::Childrens() const
{
  TKitXmlNodeArray r;
  for (xmlNode* c = node_->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) r.Add(doc_->Wrap(c));
  return r;
}

QString TKitXmlNode::OuterXml() const
{
  return QString::fromUtf8(Serialize(node_));
}

// ---- TKitXmlDocument ------------------------------------------------------------------------------------

TKitXmlDocument::TKitXmlDocument()
{
  InitLibXml();
  NewDoc();
}

void TKitXmlDocument::NewDoc()
{
  doc_ = xmlNewDoc(BAD_CAST "1.0");
  // Element names are kept once in the document's dictionary, not copied per element.
  doc_->dict = xmlDictCreate();
  reciclar_ = SemAvisoDeNos();
}

bool TKitXmlDocument::SemAvisoDeNos()
{
  // Nodes are made and freed here without libxml2 only when nothing asked it to tell of each one.
  return !xmlRegisterNodeDefaultValue && !xmlDeregisterNodeDefaultValue;
}

TKitXmlDocument::~TKitXmlDocument()
{
  FreeAll();
}

void TKitXmlDocument::FreeAll()
{
  // Elements made here and never attached (or taken out of the tree) are freed with their subtrees.
  std::vector<xmlNode*> tops;
  const xmlNode* raiz = doc_ ? xmlDocGetRootElement(doc_) : nullptr;
  nodes_.ForEach([&](const TKitXmlNode& w) {
    if (w.node_ && w.node_->parent == nullptr && w.node_ != raiz) tops.push_back(w.node_);
  });
  const bool reciclar = SemAvisoDeNos();
  for (xmlNode* n : tops)
    if (reciclar)
      LiberaArvore(n);
    else
      xmlFreeNode(n);
  nodes_.Clear();
  attrs_.Clear();
  if (doc_ && reciclar) {
    // As xmlFreeDoc: the tables of IDs first, so that no freed attribute is looked up in them.
    if (doc_->ids) xmlFreeIDTable(static_cast<xmlIDTablePtr>(doc_->ids));
    doc_->ids = nullptr;
    if (doc_->refs) xmlFreeRefTable(static_cast<xmlRefTablePtr>(doc_->refs));
    doc_->refs = nullptr;
    if (xmlNode* raiz = xmlDocGetRootElement(doc_)) {
      xmlUnlinkNode(raiz);
      LiberaArvore(raiz);
    }
  }
  if (doc_) xmlFreeDoc(doc_);
  doc_ = nullptr;
  dictDosNomes_ = nullptr;
  geracao_ = 0;
}

void TKitXmlDocument::Clear()
{
  // A document nothing was made in or loaded into is already clear.
  if (doc_ && !doc_->children && nodes_.blocks.empty() && attrs_.blocks.empty()) return;
  FreeAll();
  NewDoc();
}

void TKitXmlDocument::DropChildren(_xmlNode* node)
{
  xmlNode* c = node->children;
  while (c) {
    xmlNode* next = c->next;
    xmlUnlinkNode(c);
    if (c->type == XML_ELEMENT_NODE) ForgetSubtree(c);
    xmlFreeNode(c);
    c = next;
  }
}

void TKitXmlDocument::FreeNode(_xmlNode* n)
{
  if (!n) return;
  xmlUnlinkNode(n);
  if (n->type == XML_ELEMENT_NODE) ForgetSubtree(n);
  xmlFreeNode(n);
}

void TKitXmlDocument::ForgetSubtree(_xmlNode* n)
{
  // The wrappers of a freed subtree lose their element; they are dropped at the next Clear.
  if (n->_private) static_cast<TKitXmlNode*>(n->_private)->node_ = nullptr;
  for (xmlAttr* a = n->properties; a; a = a->next)
    if (a->_private) static_cast<TKitXmlAttribute*>(a->_private)->attr_ = nullptr;
  for (xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) ForgetSubtree(c);
}

inline TKitXmlNode* TKitXmlDocument::NovoWrapper(_xmlNode* n)
{
  TKitXmlNode* w = nodes_.Next();
  w->doc_ = this;
  w->node_ = n;
  n->_private = w;
  return w;
}

TKitXmlNode* TKitXmlDocument::Wrap(_xmlNode* n)
{
  if (!n) return nullptr;
  if (n->_private) return static_cast<TKitXmlNode*>(n->_private);
  return NovoWrapper(n);
}

TKitXmlAttribute* TKitXmlDocument::WrapAttr(_xmlAttr* a)
{
  if (!a) return nullptr;
  if (a->_private) return static_cast<TKitXmlAttribute*>(a->_private);
  TKitXmlAttribute* w = attrs_.Next();
  w->attr_ = a;
  a->_private = w;
  return w;
}

[[gnu::always_inline]] inline const unsigned char* TKitXmlDocument::NomeNoDicionario(const QString& name)
{
  if (!doc_->dict) return nullptr;
  if (dictDosNomes_ != doc_->dict) {
    dictDosNomes_ = doc_->dict;
    geracao_ = NovaGeracao();
  }
  const QChar* p = name.constData();
  const qsizetype n = name.size();
  const NomeVisto* c = ConjuntoDe(p);
  if (MesmoNome(c[0], geracao_, p, n)) return c[0].nome;
  if (MesmoNome(c[1], geracao_, p, n)) return c[1].nome;
  return NomeNovo(name);
}

const unsigned char* TKitXmlDocument::NomeNovo(const QString& name)
{
  const qsizetype n = name.size();
  char curto[kCurto + 1];
  if (AsciiCurto(name, curto) != n || !NomeAsciiValido(curto, n)) return nullptr;
  const xmlChar* nome = xmlDictLookup(doc_->dict, X(curto), int(n));
  if (nome && n <= NomeVisto::Capacidade) {
    // The newest name takes the first way; the one it held moves to the second.
    NomeVisto* c = ConjuntoDe(name.constData());
    c[1] = c[0];
    c[0].geracao = geracao_;
    c[0].onde = name.constData();
    c[0].tamanho = n;
    c[0].nome = nome;
    std::memcpy(c[0].texto, name.constData(), size_t(n) * sizeof(char16_t));
  }
  return nome;
}

TKitXmlNode* TKitXmlDocument::CreateElement(const QString& name, const QString& namespaceURI,
                                            const QString& prefix)
{
  if (name.isEmpty()) throw EKitXmlException(QStringLiteral("Erro ao criar elemento sem nome"));
  xmlNode* node;
  if (const xmlChar* d = NomeNoDicionario(name)) {
    // The dictionary keeps the name; the element only points to it.
    node = reciclar_ ? NoReciclado(doc_, XML_ELEMENT_NODE, d) : nullptr;
    if (!node) node = xmlNewDocNodeEatName(doc_, nullptr, const_cast<xmlChar*>(d), nullptr);
  } else {
    char curto[kCurto + 1];
    QByteArray longo;
    const char* n = curto;
    const qsizetype tam = AsciiCurto(name, curto);
    if (tam < 0) {
      longo = name.toUtf8();
      n = longo.constData();
      if (xmlValidateQName(X(n), 0) != 0)
        throw EKitXmlException(QStringLiteral("Nome de elemento inválido: ") + name);
    } else if (!NomeAsciiValido(curto, tam)) {
      throw EKitXmlException(QStringLiteral("Nome de elemento inválido: ") + name);
    }
    node = xmlNewDocNode(doc_, nullptr, X(n), nullptr);
  }
  if (!node) throw std::bad_alloc();
  TKitXmlNode* w = node->_private ? static_cast<TKitXmlNode*>(node->_private) : NovoWrapper(node);
  if (!namespaceURI.isEmpty()) w->SetNamespace(namespaceURI, prefix);
  return w;
}

TKitXmlNode* TKitXmlDocument::Root() const
{
  return const_cast<TKitXmlDocument*>(this)->Wrap(xmlDocGetRootElement(doc_));
}

void TKitXmlDocument::SetRoot(TKitXmlNode* node)
{
  if (!node) return;
  if (node->doc_ != this)
    throw EKitXmlException(QStringLiteral("Erro ao adicionar elemento de outro documento"));
  xmlUnlinkNode(node->node_);
  xmlNode* old = xmlDocSetRootElement(doc_, node->node_);
  if (old && old != node->node_) Wrap(old); // freed with the other loose elements
}

void TKitXmlDocument::LoadFromXml(const QString& xml)
{
  // The text is decoded already: an encoding named by its declaration does not apply to it.
  Load(xml.toUtf8(), true);
}

void TKitXmlDocument::LoadFromBytes(const QByteArray& utf8)
{
  Load(utf8, false);
}

void TKitXmlDocument::Load(const QByteArray& utf8, bool ignoreDeclaredEncoding)
{
  if (utf8.size() > MaxXmlBytes)
    throw EKitXmlException(
        QStringLiteral("XML maior que o tamanho máximo permitido (%1 bytes)").arg(MaxXmlBytes));
  InitLibXml();
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) throw EKitXmlException(QStringLiteral("Erro ao ler XML"));
  int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  if (ignoreDeclaredEncoding) options |= XML_PARSE_IGNORE_ENC;
  xmlDoc* d = xmlCtxtReadMemory(ctxt, utf8.constData(), int(utf8.size()), nullptr,
                                ignoreDeclaredEncoding ? "UTF-8" : nullptr, options);
  if (!d) {
    const xmlError* e = xmlCtxtGetLastError(ctxt);
    QString msg = e && e->message ? Trim(QString::fromUtf8(e->message)) : QString();
    const int line = e ? e->line : 0;
    xmlFreeParserCtxt(ctxt);
    throw EKitXmlException(QStringLiteral("XML inválido (linha %1): %2").arg(line).arg(msg));
  }
  xmlFreeParserCtxt(ctxt);
  if (d->intSubset || d->extSubset) {
    xmlFreeDoc(d);
    throw EKitXmlException(QStringLiteral("XML com DTD não é aceito"));
  }
  // Depth of the element tree.
  int depth = 0;
  for (xmlNode* n = xmlDocGetRootElement(d); n;) {
    if (n->type == XML_ELEMENT_NODE && n->children) {
      n = n->children;
      if (++depth > MaxDepth) {
        xmlFreeDoc(d);
        throw EKitXmlException(
            QStringLiteral("XML com profundidade maior que a permitida (%1)").arg(MaxDepth));
      }
      continue;
    }
    while (n && !n->next) {
      n = n->parent;
      --depth;
      if (n && n->type == XML_DOCUMENT_NODE) n = nullptr;
    }
    if (n) n = n->next;
  }
  FreeAll();
  doc_ = d;
  reciclar_ = SemAvisoDeNos();
}

QString TKitXmlDocument::Xml() const
{
  return QString::fromUtf8(XmlBytes());
}

QByteArray TKitXmlDocument::XmlBytes() const
{
  return Serialize(xmlDocGetRootElement(doc_));
}

} // namespace kit
