/*
 * Pins down how a TSignature becomes XML and comes back, with two roads out and two roads in.
 * GerarXML fills a fixed text template, Id attributes included, while the writer's GerarSignature
 * builds DOM nodes without them. LerSignature takes the values from a parsed document, and TLeitor
 * finds the same values in the serialized text. The samples come from Filled, and reading tests
 * also use it as an already filled target, so that values left from before show. The last test
 * guards the tag reader against markup typed into a customer name.
 */
#include "TestWriter.h"

#include "fiscal/nfe/model/KitDFe.Signature.h"
#include "platform/xml/KitXmlDocument.h"
#include "fiscal/nfe/model/pcnLeitor.h"

#include <gtest/gtest.h>

namespace test_Signature {

using namespace kit;

namespace {
// The four data fields get four different values, so one written to or read from the wrong place
// fails a comparison. Both Id fields stay empty; tests that need them set them on their own copy.
TSignature Filled()
{
  TSignature s;
  s.URI = "#NFe35240311222333000181650010000000011000000010";
  s.DigestValue = "q2Xk0PZxD5Cb1t9X2M0Ww8fVzJ4=";
  s.SignatureValue = "SGVsbG8gc2lnbmF0dXJlIHZhbHVl";
  s.X509Certificate = "MIIBszCCAV2gAwIBAgIUQ2VydA==";
  return s;
}

// Exact text, blanks included, because the output of an empty TSignature is compared with it as a
// whole. DigestMethod closes without a blank before the slash while the other self-closed tags
// have one, so tidying this literal breaks the comparison.
const char kEmptyTemplate[] =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
    "<Reference URI=\"\"><Transforms>"
    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
    "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
    "<DigestMethod "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue></DigestValue></Reference>"
    "</SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate></X509Certificate>"
    "</X509Data></KeyInfo></Signature>";
} // namespace

TEST(Signature, TextTemplate)
{
  TSignature s;
  EXPECT_EQ(s.GerarXML(), kEmptyTemplate);
  // Each Id field holds a whole attribute with its leading blank and goes inside the opening tag
  // as it stands. Without that blank it would run into the text before it.
  s.IdSignature = " Id=\"Ass1\"";
  s.IdSignatureValue = " Id=\"Val1\"";
  EXPECT_TRUE(s.GerarXML().startsWith(
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Ass1\"><SignedInfo>"));
  EXPECT_TRUE(s.GerarXML().contains("<SignatureValue Id=\"Val1\"></SignatureValue>"));

  // The values go into their places as they are.
  QString preenchido = QString::fromLatin1(kEmptyTemplate);
  // Each replace edits the string in place and returns it, so the chain works on one copy of the
  // template. Every pattern occurs once in it, so a value can land in one spot only.
  preenchido.replace("<Reference URI=\"\">", "<Reference URI=\"" + Filled().URI + "\">")
      .replace("<DigestValue></DigestValue>", "<DigestValue>" + Filled().DigestValue + "</DigestValue>")
      .replace("<SignatureValue></SignatureValue>", "<SignatureValue>" + Filled().SignatureValue + "</SignatureValue>")
      .replace("<X509Certificate></X509Certificate>",
               "<X509Certificate>" + Filled().X509Certificate + "</X509Certificate>");
  EXPECT_EQ(Filled().GerarXML(), preenchido);
  // Nothing is escaped: a value its caller escaped already is not escaped again.
  TSignature escapado;
  // Each field carries a different entity. A second escape would turn &amp; into &amp;amp; and the
  // searches below would no longer match.
  escapado.URI = "#a&amp;b";
  escapado.DigestValue = "d&lt;";
  escapado.SignatureValue = "s&gt;";
  escapado.X509Certificate = "c&quot;";
  const QString texto = escapado.GerarXML();
  for (const char* trecho : {"<Reference URI=\"#a&amp;b\">", "<DigestValue>d&lt;</DigestValue>",
                             "<SignatureValue>s&gt;</SignatureValue>", "<X509Certificate>c&quot;</X509Certificate>"})
    EXPECT_TRUE(texto.contains(QLatin1String(trecho))) << trecho;

  TSignature fonte = Filled();
  fonte.IdSignature = " Id=\"Ass1\"";
  fonte.IdSignatureValue = " Id=\"Val1\"";
  TSignature copy;
  copy.Assign(fonte);
  // Collects the six fields in a fixed order, so one comparison covers Assign and another Clear. A
  // field added to TSignature must be added here and to the count 6 below, or it goes unchecked.
  const auto seis = [](const TSignature& t) {
    return QStringList{t.URI, t.DigestValue, t.SignatureValue, t.X509Certificate, t.IdSignature, t.IdSignatureValue};
  };
  EXPECT_EQ(seis(copy), seis(fonte));
  copy.Clear();
  EXPECT_EQ(seis(copy), QStringList(6, QString()));
}

TEST(Signature, ElementTemplateReadBackThroughTheDomAndTheTagReader)
{
  TTestWriter w;
  TSignature src = Filled();
  // The element form has no place for these.
  src.IdSignature = " Id=\"Ass1\"";
  src.IdSignatureValue = " Id=\"Val1\"";
  TKitXmlNode* root = w.Document().CreateElement("NFe", "http://www.portalfiscal.inf.br/nfe");
  w.Document().SetRoot(root);
  root->AppendChild(w.AddNode(tcStr, "B", "infNFe", 1, 60, 1, "x"));
  // Set only after infNFe has been built, so a p: in the output could come from nothing but the
  // signature.
  w.PrefixoPadrao = "p"; // the signature never takes the writer's prefix
  root->AppendChild(w.GerarSignature(src));
  w.PrefixoPadrao.clear();
  const QString xml = w.Document().Xml();
  EXPECT_FALSE(xml.contains("<p:")) << qPrintable(xml);
  // Serialized from the DOM, an element without content gets an opening and a closing tag, not the
  // self-closed form of the text template. The two roads therefore give different text for the
  // same signature.
  EXPECT_TRUE(
      xml.contains("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                   "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\">"
                   "</CanonicalizationMethod>"))
      << qPrintable(xml);
  EXPECT_TRUE(
      xml.contains("<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"></DigestMethod>"));
  // src carries both Ids, so their absence shows that GerarSignature leaves them out, not that
  // they were empty.
  EXPECT_FALSE(xml.contains("Ass1") || xml.contains("Val1")) << qPrintable(xml);
  // The whole element: each child in its place, empty ones with both tags.
  EXPECT_TRUE(xml.contains(
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
      "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></CanonicalizationMethod>"
      "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"></SignatureMethod>"
      "<Reference URI=\"" + src.URI + "\"><Transforms>"
      "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"></Transform>"
      "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></Transform></Transforms>"
      "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"></DigestMethod>"
      "<DigestValue>" + src.DigestValue + "</DigestValue></Reference></SignedInfo>"
      "<SignatureValue>" + src.SignatureValue + "</SignatureValue><KeyInfo><X509Data><X509Certificate>" +
      src.X509Certificate + "</X509Certificate></X509Data></KeyInfo></Signature>"))
      << qPrintable(xml);

  // Through the DOM, after a parse.
  TKitXmlDocument doc;
  doc.LoadFromXml(xml);
  TSignature viaDom;
  // Set beforehand to values that the XML does not hold: LerSignature fills the four data fields
  // and leaves these two alone.
  viaDom.IdSignature = " Id=\"keep\"";
  viaDom.IdSignatureValue = " Id=\"keepValue\"";
  LerSignature(doc.Root()->FindAnyNs("Signature"), viaDom);
  EXPECT_EQ(viaDom.URI, src.URI);
  EXPECT_EQ(viaDom.DigestValue, src.DigestValue);
  EXPECT_EQ(viaDom.SignatureValue, src.SignatureValue);
  EXPECT_EQ(viaDom.X509Certificate, src.X509Certificate);
  EXPECT_EQ(viaDom.IdSignature, " Id=\"keep\"");
  EXPECT_EQ(viaDom.IdSignatureValue, " Id=\"keepValue\"");
  TSignature untouched = Filled();
  // A null node leaves the target as it was, whereas a Signature node with children missing
  // empties the fields they would have filled. A caller that reuses a target must tell the two
  // cases apart.
  LerSignature(nullptr, untouched);
  EXPECT_EQ(untouched.URI, src.URI);

  // Through the tag reader, as the signing road reads it.
  TLeitor leitor;
  leitor.Grupo = xml;
  // The attribute is asked for with its element name in front and the equals sign behind; rCampo
  // below takes the bare tag name.
  EXPECT_EQ(leitor.rAtributo("Reference URI="), src.URI);
  EXPECT_EQ(leitor.rCampo(tcStr, "DigestValue").ToString(), src.DigestValue);
  EXPECT_EQ(leitor.rCampo(tcStr, "SignatureValue").ToString(), src.SignatureValue);
  EXPECT_EQ(leitor.rCampo(tcStr, "X509Certificate").ToString(), src.X509Certificate);
}

// Read back by local name under any prefix: the URI trimmed, and what lies inside a missing child empty.
TEST(Signature, ReadUnderAPrefixAndWithoutKeyInfo)
{
  TKitXmlDocument doc;
  doc.LoadFromXml("<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"><ds:SignedInfo>"
                  "<ds:Reference URI=\"  #NFe1  \"><ds:DigestValue>dg==</ds:DigestValue></ds:Reference>"
                  "</ds:SignedInfo><ds:SignatureValue>c2ln</ds:SignatureValue></ds:Signature>");
  // The target starts filled, so the empty certificate checked below proves that it was cleared,
  // not merely never set.
  TSignature s = Filled();
  LerSignature(doc.Root(), s);
  EXPECT_EQ(s.URI, "#NFe1");
  EXPECT_EQ(s.DigestValue, "dg==");
  EXPECT_EQ(s.SignatureValue, "c2ln");
  EXPECT_EQ(s.X509Certificate, "");

  // A prefix declared nowhere stays in the parsed names; the children are still found by what follows it.
  TKitXmlDocument semDeclaracao;
  semDeclaracao.LoadFromXml("<ds:Signature><ds:SignedInfo><ds:Reference URI=\"#NFe2\"><ds:DigestValue>ZA==</ds:DigestValue>"
                            "</ds:Reference></ds:SignedInfo><ds:SignatureValue>dmFs</ds:SignatureValue><ds:KeyInfo>"
                            "<ds:X509Data><ds:X509Certificate>Y2VydA==</ds:X509Certificate></ds:X509Data></ds:KeyInfo>"
                            "</ds:Signature>");
  TSignature u;
  LerSignature(semDeclaracao.Root(), u);
  EXPECT_EQ(QStringList({u.URI, u.DigestValue, u.SignatureValue, u.X509Certificate}),
            QStringList({"#NFe2", "ZA==", "dmFs", "Y2VydA=="}));

  // Without SignedInfo nothing of the reference is left from before; a Reference without URI reads it empty.
  const struct {
    const char* xml;
    const char* digest;
  } casos[] = {{"<Signature><SignatureValue>c2ln</SignatureValue></Signature>", ""},
               {"<Signature><SignedInfo><Reference><DigestValue>dg==</DigestValue></Reference></SignedInfo>"
                "<SignatureValue>c2ln</SignatureValue></Signature>",
                "dg=="}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.xml);
    TKitXmlDocument d;
    d.LoadFromXml(c.xml);
    TSignature t = Filled();
    LerSignature(d.Root(), t);
    // Neither row has KeyInfo and neither gives a URI, so both fields must lose the values from
    // Filled. The signature value is read even when SignedInfo is absent.
    EXPECT_EQ(QStringList({t.URI, t.DigestValue, t.SignatureValue, t.X509Certificate}),
              QStringList({"", c.digest, "c2ln", ""}));
  }
}

TEST(Signature, ANameCannotPoseAsTheSignatureValue)
{
  // A customer name holding a CDATA-wrapped signature must stay escaped text, so the tag reader keeps
  // finding the real signature value.
  TTestWriter w;
  TKitXmlNode* root = w.Document().CreateElement("NFe", "http://www.portalfiscal.inf.br/nfe");
  w.Document().SetRoot(root);
  // Holds both things the tag reader is asked for below, a SignatureValue element and a Reference
  // with a URI. The CDATA wrapping would keep the angle brackets raw if the name were written out
  // as it is.
  const QString forged = "<![CDATA[<SignatureValue>FORJADO</SignatureValue><Reference URI=\"#x\">]]>";
  root->AppendChild(w.AddNode(tcStr, "E04", "xNome", 2, 200, 1, forged, "", false));
  // Appended after xNome, so the forged tags stand first in the text and a search from the front
  // would meet them before the real ones if they were not escaped.
  root->AppendChild(w.GerarSignature(Filled()));
  const QString xml = w.Document().Xml();
  // With its angle brackets escaped the name cannot contain this closing tag, so finding it would
  // mean the name was written as markup.
  EXPECT_FALSE(xml.contains("FORJADO</SignatureValue>"));
  TLeitor leitor;
  leitor.Grupo = xml;
  EXPECT_EQ(leitor.rCampo(tcStr, "SignatureValue").ToString(), Filled().SignatureValue);
  EXPECT_EQ(leitor.rAtributo("Reference URI="), Filled().URI);
}

} // namespace test_Signature
