#include "platform/xml/KitExceptions.h"
#include "platform/xml/KitXmlDocument.h"

#include <QByteArray>
#include <QStringList>

#include <libxml/tree.h>
#include <libxml/valid.h>

#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace test_KitXmlDocument {

using namespace kit;

TEST(KitXmlDocument, SerialisesWithoutDeclarationIndentOrSelfEndingTags)
{
  TKitXmlDocument doc;
  TKitXmlNode* root = doc.CreateElement("NFe", "http://www.portalfiscal.inf.br/nfe");
  doc.SetRoot(root);
  TKitXmlNode* inf = root->AddChild("infNFe");
  inf->SetAttribute("versao", "4.00");
  inf->AddChild("vazio");
  inf->AddChild("xNome")->SetContent("Pão & Cia <Ltda> \"x\"");
  EXPECT_EQ(doc.Xml(), QString::fromUtf8(
                           "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\">"
                           "<vazio></vazio><xNome>Pão &amp; Cia &lt;Ltda&gt; \"x\"</xNome></infNFe></NFe>"));
  // UTF-8 bytes, not character references.
  EXPECT_TRUE(doc.XmlBytes().contains("P\xc3\xa3o"));
}

TEST(KitXmlDocument, TextIsEscapedAndOnlyExplicitCDataBecomesASection)
{
  TKitXmlDocument doc;
  TKitXmlNode* root = doc.CreateElement("r");
  doc.SetRoot(root);
  root->AddChild("nome")->SetContent("<![CDATA[<SignatureValue>x</SignatureValue>]]>");
  root->AddChild("qrCode")->SetCDataContent("https://a?b=1&c=2]]>fim");
  const QString xml = doc.Xml();
  EXPECT_TRUE(xml.contains("<nome>&lt;![CDATA[&lt;SignatureValue&gt;x&lt;/SignatureValue&gt;]]&gt;</nome>"))
      << qPrintable(xml);
  EXPECT_FALSE(xml.contains("<SignatureValue>"));
  // A CDATA section holding "]]>" is split so that the document stays well-formed.
  TKitXmlDocument back;
  back.LoadFromXml(xml);
  EXPECT_EQ(back.Root()->Find("qrCode")->Content(), "https://a?b=1&c=2]]>fim");
  EXPECT_EQ(back.Root()->Find("nome")->Content(), "<![CDATA[<SignatureValue>x</SignatureValue>]]>");
}

TEST(KitXmlDocument, DropsCharactersXml10DoesNotAllow)
{
  TKitXmlDocument doc;
  TKitXmlNode* root = doc.CreateElement("r");
  doc.SetRoot(root);
  root->SetContent(QString("a") + QChar(0x01) + "b" + QChar(0x1F) + "\tc" + QChar(0xFFFF));
  root->SetAttribute("x", QString("1") + QChar(0x0B) + "2");
  TKitXmlDocument back;
  back.LoadFromXml(doc.Xml());
  EXPECT_EQ(back.Root()->Content(), "ab\tc");
  EXPECT_EQ(back.Root()->AttributeValue("x"), "12");
}

TEST(KitXmlDocument, AttributeAndNamespaceErrors)
{
  TKitXmlDocument doc;
  TKitXmlNode* e = doc.CreateElement("e");
  EXPECT_THROW(e->SetAttribute("bad name", "1"), EKitXmlException);
  EXPECT_THROW(e->SetAttribute("", "1"), EKitXmlException);
  try {
    e->SetAttribute("a b", "1");
  } catch (const EKitXmlException& ex) {
    EXPECT_EQ(ex.Message(), "Erro ao adicionar atributo");
  }
  try {
    e->SetNamespace("");
    FAIL();
  } catch (const EKitXmlException& ex) {
    EXPECT_EQ(ex.Message(), "Erro Namespace não pode ser vazio ou nulo");
  }
  try {
    e->SetNamespace("urn:x", "1bad");
    FAIL();
  } catch (const EKitXmlException& ex) {
    EXPECT_EQ(ex.Message(), "Erro ao adicionar namespace");
  }
}

TEST(KitXmlDocument, PrefixedNamespaceAndLookupByName)
{
  TKitXmlDocument doc;
  TKitXmlNode* root = doc.CreateElement("Envelope", "http://www.w3.org/2003/05/soap-envelope", "soap");
  doc.SetRoot(root);
  TKitXmlNode* body = root->AddChild("Body", "http://www.w3.org/2003/05/soap-envelope", "soap");
  body->AddChild("a")->SetContent("1");
  body->AddChild("a")->SetContent("2");
  EXPECT_EQ(root->Name(), "soap:Envelope");
  EXPECT_EQ(root->LocalName(), "Envelope");
  EXPECT_EQ(root->NamespaceURI(), "http://www.w3.org/2003/05/soap-envelope");
  EXPECT_EQ(root->Find("soap:Body"), body);
  EXPECT_EQ(root->Find("Body"), nullptr);
  EXPECT_EQ(root->FindAnyNs("Body"), body);
  EXPECT_EQ(body->FindAll("a").Count(), 2);
  EXPECT_EQ(body->Childrens()[1]->Content(), "2");
  EXPECT_EQ(body->Parent(), root);
  EXPECT_EQ(root->Parent(), nullptr);
}

TEST(KitXmlDocument, AppendingNothingIsIgnoredAndNodesMove)
{
  TKitXmlDocument doc;
  TKitXmlNode* root = doc.CreateElement("r");
  doc.SetRoot(root);
  root->AppendChild(nullptr);
  TKitXmlNodeArray arr;
  arr.Add(nullptr);
  arr.Add(doc.CreateElement("x"));
  arr.Add(doc.CreateElement("y"));
  EXPECT_EQ(arr.Count(), 2);
  TKitXmlNode* a = root->AddChild("a");
  root->AppendChildren(arr);
  a->AppendChild(arr[0]); // moved under "a"
  EXPECT_EQ(doc.Xml(), "<r><a><x></x></a><y></y></r>");
  EXPECT_THROW(a->AppendChild(root), EKitXmlException);
  TKitXmlDocument other;
  EXPECT_THROW(root->AppendChild(other.CreateElement("z")), EKitXmlException);
}

TEST(KitXmlDocument, LooseElementsAndReplacedContentAreFreed)
{
  // Run under the sanitizer build or valgrind: loose elements, replaced children and Clear must not leak
  // or touch freed memory.
  TKitXmlDocument doc;
  for (int i = 0; i < 3; ++i) {
    TKitXmlNode* loose = doc.CreateElement("loose");
    loose->AddChild("child")->SetContent("t");
    TKitXmlNode* root = doc.CreateElement("r");
    doc.SetRoot(root);
    TKitXmlNode* g = root->AddChild("g");
    g->AddChild("old")->SetAttribute("k", "v");
    g->SetContent("novo");
    EXPECT_EQ(doc.Xml(), "<r><g>novo</g></r>");
    doc.SetRoot(doc.CreateElement("r2")); // the old root becomes loose
    EXPECT_EQ(doc.Xml(), "<r2></r2>");
    doc.Clear();
    EXPECT_EQ(doc.Root(), nullptr);
    EXPECT_EQ(doc.Xml(), "");
  }
}

TEST(KitXmlDocument, ParsingRefusesDtdsDeepTreesAndBadXml)
{
  TKitXmlDocument doc;
  EXPECT_THROW(doc.LoadFromXml("<a><b></a>"), EKitXmlException);
  EXPECT_THROW(doc.LoadFromXml("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"), EKitXmlException);
  EXPECT_THROW(doc.LoadFromXml("<!DOCTYPE a SYSTEM \"http://example.com/a.dtd\"><a/>"), EKitXmlException);
  QString deep;
  for (int i = 0; i < TKitXmlDocument::MaxDepth + 2; ++i)
    deep += "<d>";
  for (int i = 0; i < TKitXmlDocument::MaxDepth + 2; ++i)
    deep += "</d>";
  EXPECT_THROW(doc.LoadFromXml(deep), EKitXmlException);
  QString ok;
  for (int i = 0; i < 50; ++i)
    ok += "<d>";
  for (int i = 0; i < 50; ++i)
    ok += "</d>";
  EXPECT_NO_THROW(doc.LoadFromXml(ok));
  EXPECT_THROW(doc.LoadFromBytes(QByteArray(TKitXmlDocument::MaxXmlBytes + 1, ' ')), EKitXmlException);
  // A failed load leaves the previous document in place.
  EXPECT_EQ(doc.Root()->LocalName(), "d");
}

TEST(KitXmlDocument, ReadsParsedTextAttributesAndCData)
{
  TKitXmlDocument doc;
  doc.LoadFromXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                  "<NFe xmlns=\"urn:n\"><infNFe Id=\" NFe123 \" versao=\"4.00\"><x>a &amp; b</x>"
                  "<q><![CDATA[p=1&q=2]]></q></infNFe></NFe>");
  TKitXmlNode* inf = doc.Root()->Find("infNFe");
  ASSERT_NE(inf, nullptr);
  EXPECT_EQ(inf->Attributes("Id")->Content(), " NFe123 ");
  EXPECT_EQ(inf->Attributes("nada"), nullptr);
  EXPECT_EQ(inf->Find("x")->Content(), "a & b");
  EXPECT_EQ(inf->Find("q")->Content(), "p=1&q=2");
  EXPECT_EQ(inf->Find("x")->NamespaceURI(), "urn:n");
  EXPECT_EQ(doc.Xml(), "<NFe xmlns=\"urn:n\"><infNFe Id=\" NFe123 \" versao=\"4.00\"><x>a &amp; b</x>"
                       "<q><![CDATA[p=1&q=2]]></q></infNFe></NFe>");
}

// The text form is already decoded: whatever encoding the declaration names, the characters stay as they
// are. The byte form follows its declaration.
TEST(KitXmlDocument, TextIgnoresTheDeclaredEncoding)
{
  const QString acao = QString::fromUtf8("ação");
  for (const char* declaracao : {"ISO-8859-1", "windows-1252", "UTF-8", "UTF-16", "US-ASCII"}) {
    TKitXmlDocument doc;
    doc.LoadFromXml(QString("<?xml version=\"1.0\" encoding=\"%1\"?><r a=\"%2\">%2</r>")
                        .arg(QLatin1String(declaracao), acao));
    EXPECT_EQ(doc.Root()->Content(), acao) << declaracao;
    EXPECT_EQ(doc.Root()->AttributeValue("a"), acao) << declaracao;
  }
  TKitXmlDocument latin;
  latin.LoadFromBytes(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>a\xe7\xe3o</r>"));
  EXPECT_EQ(latin.Root()->Content(), acao);
}

// Element names are XML names, as attribute names are: nothing can smuggle markup through a name.
TEST(KitXmlDocument, ElementNamesAreValidated)
{
  TKitXmlDocument doc;
  TKitXmlNode* root = doc.CreateElement("r");
  doc.SetRoot(root);
  for (const char* ruim : {"a><evil/", "a b", "1a", "a\"", "<a", "a>", "a&b", "a:b:c", ":a", "a/"}) {
    EXPECT_THROW(doc.CreateElement(QString::fromUtf8(ruim)), EKitXmlException) << ruim;
    EXPECT_THROW(root->AddChild(QString::fromUtf8(ruim)), EKitXmlException) << ruim;
  }
  try {
    root->AddChild("a><evil/");
    FAIL();
  } catch (const EKitXmlException& ex) {
    EXPECT_EQ(ex.Message(), "Nome de elemento inválido: a><evil/");
  }
  for (const char* bom : {"a", "_a", "a-b.c", "ds:Signature", "ação"})
    EXPECT_NO_THROW(root->AddChild(QString::fromUtf8(bom))) << bom;
  EXPECT_EQ(doc.Xml(), QString::fromUtf8("<r><a></a><_a></_a><a-b.c></a-b.c><ds:Signature></ds:Signature>"
                                         "<ação></ação></r>"));
}

// Names come back as they were given even when a text is changed or its place is taken by another text.
TEST(KitXmlDocument, ElementNamesFromChangingTexts)
{
  TKitXmlDocument doc;
  TKitXmlNode* root = doc.CreateElement("r");
  doc.SetRoot(root);
  QString nome = QStringLiteral("ab");
  root->AddChild(nome);
  nome[0] = QLatin1Char('x');
  root->AddChild(nome);
  for (int i = 0; i < 3; ++i)
    root->AddChild(QStringLiteral("e%1").arg(i));
  QChar buffer[] = {QLatin1Char('c'), QLatin1Char('d')};
  root->AddChild(QString::fromRawData(buffer, 2));
  // The same buffer, holding another name once the text borrowing it is gone.
  buffer[0] = QLatin1Char('e');
  root->AddChild(QString::fromRawData(buffer, 2));
  EXPECT_EQ(doc.Xml(), "<r><ab></ab><xb></xb><e0></e0><e1></e1><e2></e2><cd></cd><ed></ed></r>");
  doc.Clear();
  doc.SetRoot(doc.CreateElement(nome));
  EXPECT_EQ(doc.Xml(), "<xb></xb>");
}

// The names seen are kept per thread, over documents: each document takes only names of its own dictionary,
// whichever documents lived before it or beside it and whichever thread made them (the sanitizer build
// sees a name taken from a freed dictionary, and the freeing of a name the document does not own).
TEST(KitXmlDocument, NamesSeenByOtherDocumentsAndThreads)
{
  const QString ab = QStringLiteral("ab"), cd = QStringLiteral("cd");
  auto escreve = [&](TKitXmlDocument& d) {
    d.SetRoot(d.CreateElement(ab));
    d.Root()->AddChild(cd)->AddChild(ab);
    return d.Xml();
  };
  const QString esperado = QStringLiteral("<ab><cd><ab></ab></cd></ab>");
  for (int rodada = 0; rodada < 3; ++rodada) {
    auto antes = std::make_unique<TKitXmlDocument>();
    TKitXmlDocument ao_lado;
    EXPECT_EQ(escreve(*antes), esperado);
    EXPECT_EQ(escreve(ao_lado), esperado);
    // The one made before is freed; the next one may take its place and its dictionary's.
    antes.reset();
    TKitXmlDocument depois;
    EXPECT_EQ(escreve(depois), esperado);
    ao_lado.Root()->AddChild(cd);
    EXPECT_EQ(ao_lado.Xml(), QStringLiteral("<ab><cd><ab></ab></cd><cd></cd></ab>"));
    // A document cleared or loaded has another dictionary.
    depois.Clear();
    EXPECT_EQ(escreve(depois), esperado);
    depois.LoadFromXml(QStringLiteral("<x/>"));
    depois.Root()->AddChild(ab);
    EXPECT_EQ(depois.Xml(), QStringLiteral("<x><ab></ab></x>"));
  }
  // Made in other threads, at once, and used and freed in this one.
  std::vector<std::unique_ptr<TKitXmlDocument>> docs(4);
  std::vector<QString> xml(docs.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < docs.size(); ++i)
    threads.emplace_back([&, i] {
      docs[i] = std::make_unique<TKitXmlDocument>();
      for (int k = 0; k < 50; ++k)
        xml[i] = escreve(*docs[i]);
    });
  for (std::thread& t : threads)
    t.join();
  for (size_t i = 0; i < docs.size(); ++i) {
    EXPECT_EQ(xml[i], esperado);
    docs[i]->Root()->AddChild(cd);
    EXPECT_EQ(docs[i]->Xml(), QStringLiteral("<ab><cd><ab></ab></cd><cd></cd></ab>"));
  }
}

// The element and text nodes of a freed document make the next documents' nodes, in any thread: whatever
// a freed node held (attributes, an ID, namespaces, children, a name or text of its own, of the dictionary
// or kept in the node, a comment or CDATA beside it) is freed with it and never shows in a node made of it
// (the sanitizer build sees a wrong free and a node used after it was freed).
TEST(KitXmlDocument, NodesOfFreedDocumentsMakeTheNextOnes)
{
  auto cheio = [] {
    auto d = std::make_unique<TKitXmlDocument>();
    TKitXmlNode* r = d->CreateElement("r", "urn:a");
    d->SetRoot(r);
    for (int i = 0; i < 40; ++i) {
      TKitXmlNode* g = r->AddChild("g", "urn:b", "b");
      g->SetAttribute("Id", QStringLiteral("g%1").arg(i));
      g->AddChild("curto")->SetContent("12");
      g->AddChild("longo")->SetContent(QString::fromUtf8("um texto bem mais longo que quinze, ação"));
      g->AddChild("cdata")->SetCDataContent("<x>");
      xmlNode* h = g->Handle();
      xmlAddChild(h, xmlNewDocComment(d->Handle(), BAD_CAST "nota"));
      xmlNode* livre = xmlNewNode(nullptr, BAD_CAST "livre"); // a name of its own, out of the dictionary
      xmlNewProp(livre, BAD_CAST "k", BAD_CAST "v");
      xmlAddChild(livre, xmlNewText(BAD_CAST "texto proprio de mais de quinze"));
      xmlAddChild(h, livre);
      if (xmlDictOwns(d->Handle()->dict, livre->name)) livre->name = xmlStrdup(BAD_CAST "livre");
      xmlChar* id = xmlGetProp(h, BAD_CAST "Id");
      xmlAddID(nullptr, d->Handle(), id, xmlHasProp(h, BAD_CAST "Id"));
      xmlFree(id);
    }
    d->CreateElement("solto")->AddChild("filho")->SetContent("sozinho");
    return d;
  };
  auto lido = [] {
    auto d = std::make_unique<TKitXmlDocument>();
    QString xml = QStringLiteral("<r a=\"1\">\n");
    for (int i = 0; i < 40; ++i)
      xml += QStringLiteral("  <g xmlns:p=\"urn:p\" p:k=\"%1\"><!-- c --><t>%1</t><![CDATA[dados]]> <u/>\n</g>\n").arg(i);
    d->LoadFromXml(xml + QStringLiteral("</r>"));
    return d;
  };
  // Plain elements and texts, more than the freed documents had.
  auto simples = [](TKitXmlDocument& d) {
    TKitXmlNode* r = d.CreateElement("s");
    d.SetRoot(r);
    QString esperado;
    for (int i = 0; i < 300; ++i) {
      r->AddChild("e")->SetContent(QString::number(i));
      r->AddChild("f");
      r->AddChild("l")->SetContent(QStringLiteral("texto longo numero %1").arg(i));
      esperado += QStringLiteral("<e>%1</e><f></f><l>texto longo numero %1</l>").arg(i);
    }
    EXPECT_EQ(d.Xml(), QStringLiteral("<s>") + esperado + QStringLiteral("</s>"));
  };
  for (int rodada = 0; rodada < 3; ++rodada) {
    cheio().reset();
    lido().reset();
    TKitXmlDocument d;
    simples(d);
    d.Clear();
    simples(d);
  }
  {
    // More nodes than a thread keeps: the rest are freed.
    TKitXmlDocument grande;
    TKitXmlNode* r = grande.CreateElement("r");
    grande.SetRoot(r);
    for (int i = 0; i < 20000; ++i)
      r->AddChild("e")->SetContent("1");
  }
  // Freed in another thread than the one that made them, the nodes made there and here after.
  std::unique_ptr<TKitXmlDocument> deLa;
  std::thread([&] {
    auto aqui = cheio();
    deLa = lido();
    std::thread([d = std::move(aqui)]() mutable { d.reset(); }).join();
    TKitXmlDocument d;
    simples(d);
  }).join();
  deLa.reset();
  TKitXmlDocument d;
  simples(d);
}

// Texts of up to 15 bytes are held in their node, longer ones apart: every length around that bound, in
// ASCII and in UTF-8, is written over another text, read back, serialised, parsed again and freed (the
// sanitizer build checks the freeing).
TEST(KitXmlDocument, TextsAroundTheShortBoundRoundTrip)
{
  TKitXmlDocument doc;
  TKitXmlNode* root = doc.CreateElement("r");
  doc.SetRoot(root);
  QStringList textos;
  for (int n : {1, 14, 15, 16, 17, 40})
    textos << QStringLiteral("&") + QString(n - 1, QLatin1Char('x'));
  textos << QString::fromUtf8("ação ç") << QString::fromUtf8("coração <em> ação");
  QString esperado;
  for (const QString& t : textos) {
    TKitXmlNode* e = root->AddChild("t");
    e->SetContent(QStringLiteral("0123456789abcdefghij"));
    e->SetContent(t);
    EXPECT_EQ(e->Content(), t);
    const QByteArray bytes = t.toUtf8();
    if (bytes.size() == t.size()) {
      TKitXmlNode* a = root->AddChild("t");
      a->SetAsciiContent("x", 1);
      a->SetAsciiContent(bytes.constData(), bytes.size());
      EXPECT_EQ(a->Content(), t);
    }
    QString escapado = t;
    escapado.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escapado.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    esperado += QStringLiteral("<t>%1</t>").arg(escapado).repeated(bytes.size() == t.size() ? 2 : 1);
  }
  root->AddChild("vazio")->SetContent(QStringLiteral("x"));
  root->Find("vazio")->SetContent(QString());
  EXPECT_EQ(doc.Xml(), QStringLiteral("<r>") + esperado + QStringLiteral("<vazio></vazio></r>"));
  TKitXmlDocument back;
  back.LoadFromXml(doc.Xml());
  QStringList lidos;
  for (TKitXmlNode* t : back.Root()->FindAll("t"))
    lidos << t->Content();
  QStringList dobrados;
  for (const QString& t : textos)
    for (int k = 0; k < (t.toUtf8().size() == t.size() ? 2 : 1); ++k)
      dobrados << t;
  EXPECT_EQ(lidos, dobrados);
}

} // namespace test_KitXmlDocument
