#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct _xmlDoc;
struct _xmlNode;
struct _xmlAttr;
struct _xmlDict;

namespace kit {

class TKitXmlDocument;
class TKitXmlNode;

// An attribute of an element; owned by its document.
class TKitXmlAttribute {
public:
  QString Name() const;
  QString Content() const;

private:
  friend class TKitXmlDocument;
  friend class TKitXmlNode;
  TKitXmlAttribute() = default;
  explicit TKitXmlAttribute(_xmlAttr* a) : attr_(a) {}
  _xmlAttr* attr_ = nullptr;
};

// Elements in order; a list writer fills one and its caller appends it whole.
class TKitXmlNodeArray {
public:
  int Count() const { return int(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  TKitXmlNode* operator[](int i) const { return items_.at(size_t(i)); }
  // Nothing (nullptr) is not added.
  void Add(TKitXmlNode* node)
  {
    if (node) items_.push_back(node);
  }
  void Clear() { items_.clear(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  std::vector<TKitXmlNode*> items_;
};

// An element of a document. Made and owned by its document; valid until the document is cleared or freed.
class TKitXmlNode {
public:
  TKitXmlDocument* Document() const { return doc_; }
  _xmlNode* Handle() const { return node_; }
  // Name with its prefix ("ds:Signature"), or the local name.
  QString Name() const;
  QString LocalName() const;
  QString Prefix() const;
  QString NamespaceURI() const;
  TKitXmlNode* Parent() const;

  // The text of the element and its descendants (text and CDATA sections).
  QString Content() const;
  // Replaces the children by one text, escaped when written; characters XML 1.0 does not allow are dropped.
  void SetContent(const QString& text);
  // Replaces the children by one text of printable ASCII (numbers, codes, text already cleaned), written as
  // it is.
  void SetAsciiContent(const char* ascii, qsizetype length);
  // Replaces the children by one CDATA section holding the text.
  void SetCDataContent(const QString& text);

  // Appends an element of the same document (moved from where it stood); nothing (nullptr) is ignored.
  void AppendChild(TKitXmlNode* child);
  void AppendChildren(const TKitXmlNodeArray& children);
  // Puts an element of the same document just before the child 'before' (moved from where it stood);
  // without 'before' (nullptr, or not a child of this element) it is appended.
  void InsertBefore(TKitXmlNode* child, TKitXmlNode* before);
  // Creates an element as the last child.
  TKitXmlNode* AddChild(const QString& name, const QString& namespaceURI = {}, const QString& prefix = {});

  // Raises "Erro ao adicionar atributo" when the attribute cannot be set.
  void SetAttribute(const QString& name, const QString& value);
  TKitXmlAttribute* Attributes(const QString& name) const;
  QString AttributeValue(const QString& name) const;
  // Declares a namespace on the element and puts the element in it; raises "Erro Namespace não pode ser
  // vazio ou nulo" for an empty URI and "Erro ao adicionar namespace" when it cannot be declared.
  void SetNamespace(const QString& namespaceURI, const QString& prefix = {});

  // First child element of that name (with its prefix, as Name gives it), or nullptr.
  TKitXmlNode* Find(const QString& name) const;
  // First child element of that local name, in any namespace, or nullptr.
  TKitXmlNode* FindAnyNs(const QString& localName) const;
  TKitXmlNodeArray FindAll(const QString& name) const;
  TKitXmlNodeArray Childrens() const;

  // The element as XML text (UTF-8, no declaration, no indentation, no self-ending empty elements).
  QString OuterXml() const;

  // Decimal fields of this element hold digits only, the decimals implied by the field type; set by the
  // reader that loaded the document.
  bool FloatIsIntString = false;

private:
  friend class TKitXmlDocument;
  TKitXmlNode() = default;
  TKitXmlNode(TKitXmlDocument* doc, _xmlNode* n) : doc_(doc), node_(n) {}
  TKitXmlDocument* doc_ = nullptr;
  _xmlNode* node_ = nullptr;
};

// An XML document over libxml2. Parsing never reaches the network, expands no entities, refuses a DTD
// and limits size and depth.
class TKitXmlDocument {
public:
  static constexpr qsizetype MaxXmlBytes = 32 * 1024 * 1024;
  static constexpr int MaxDepth = 100;

  TKitXmlDocument();
  ~TKitXmlDocument();
  TKitXmlDocument(const TKitXmlDocument&) = delete;
  TKitXmlDocument& operator=(const TKitXmlDocument&) = delete;

  // Frees every element; nodes taken before are no longer valid.
  void Clear();

  // An element of this document, not attached anywhere; the namespace (empty: none) is declared on it with
  // the prefix (empty: default namespace). A name that is no XML name raises EKitXmlException.
  TKitXmlNode* CreateElement(const QString& name, const QString& namespaceURI = {},
                             const QString& prefix = {});
  TKitXmlNode* Root() const;
  void SetRoot(TKitXmlNode* node);

  // Replaces the content by the parsed text; raises EKitXmlException when it is not well-formed XML or
  // breaks the limits. The text form is read as the characters it holds, whatever encoding its
  // declaration names; the byte form follows the declaration (UTF-8 without one).
  void LoadFromXml(const QString& xml);
  void LoadFromBytes(const QByteArray& utf8);

  // The root element as XML text: UTF-8, no declaration, no indentation, no self-ending empty elements.
  QString Xml() const;
  QByteArray XmlBytes() const;

  // Takes a libxml2 element of this document out of its tree and frees it; wrappers below it lose their
  // element.
  void FreeNode(_xmlNode* n);
  // The wrapper of a libxml2 element of this document (made on first use).
  TKitXmlNode* Wrap(_xmlNode* n);
  TKitXmlAttribute* WrapAttr(_xmlAttr* a);
  _xmlDoc* Handle() const { return doc_; }

private:
  friend class TKitXmlNode;
  void Load(const QByteArray& utf8, bool ignoreDeclaredEncoding);
  void FreeAll();
  // Frees the children of an element; wrappers below it lose their element.
  void DropChildren(_xmlNode* node);
  void ForgetSubtree(_xmlNode* node);
  void NewDoc();
  TKitXmlNode* NovoWrapper(_xmlNode* n);
  // The element name in the document's dictionary when it is an ASCII XML name, else nullptr. Names are
  // found by where their characters lie (a document uses a few dozen names, spelt as literals, over and
  // over), so a name seen before needs neither conversion, check nor dictionary lookup, only a comparison
  // with the copy kept of it: a text borrowed from a buffer may lie where another name lay before. The
  // names seen are kept per thread, each under the generation of the dictionary it belongs to.
  const unsigned char* NomeNoDicionario(const QString& name);
  const unsigned char* NomeNovo(const QString& name);
  // Element and text nodes come from those of freed documents (kept per thread) and go back to them; not
  // when libxml2 was asked to tell of every node made or freed.
  static bool SemAvisoDeNos();
  bool reciclar_ = false;
  _xmlDict* dictDosNomes_ = nullptr; // the dictionary the generation below stands for
  uint64_t geracao_ = 0;
  // Wrappers are made in blocks, so a document of many elements costs a few allocations, not one each.
  static constexpr size_t WrapperBlock = 256;
  template <class T>
  struct Blocks {
    std::vector<std::unique_ptr<T[]>> blocks;
    size_t used = WrapperBlock;
    T* last = nullptr; // the last block
    T* Next()
    {
      if (used == WrapperBlock) [[unlikely]]
        NewBlock();
      return last + used++;
    }
    [[gnu::noinline]] void NewBlock()
    {
      last = blocks.emplace_back(new T[WrapperBlock]).get();
      used = 0;
    }
    template <class F>
    void ForEach(F&& f) const
    {
      for (size_t b = 0; b < blocks.size(); ++b) {
        const size_t n = b + 1 == blocks.size() ? used : WrapperBlock;
        for (size_t i = 0; i < n; ++i) f(blocks[b][i]);
      }
    }
    void Clear()
    {
      blocks.clear();
      used = WrapperBlock;
      last = nullptr;
    }
  };
  _xmlDoc* doc_ = nullptr;
  Blocks<TKitXmlNode> nodes_;
  Blocks<TKitXmlAttribute> attrs_;
};

} // namespace kit
