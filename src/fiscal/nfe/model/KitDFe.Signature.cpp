#include "fiscal/nfe/model/KitDFe.Signature.h"

#include "platform/xml/KitXmlDocument.h"
#include "fiscal/nfe/model/KitXmlReader.h"

namespace kit {

void TSignature::Clear()
{
  URI.clear();
  DigestValue.clear();
  SignatureValue.clear();
  X509Certificate.clear();
  IdSignature.clear();
  IdSignatureValue.clear();
}

QString TSignature::GerarXML() const
{
  const QString c14n = QLatin1String(xmldsig::C14N);
  QString r;
  r.reserve(1024 + SignatureValue.size() + X509Certificate.size());
  r += QStringLiteral("<Signature xmlns=\"") + QLatin1String(xmldsig::Namespace) + QLatin1Char('"') +
       IdSignature + QLatin1Char('>');
  r += QStringLiteral("<SignedInfo>");
  r += QStringLiteral("<CanonicalizationMethod Algorithm=\"") + c14n + QStringLiteral("\" />");
  r += QStringLiteral("<SignatureMethod Algorithm=\"") + QLatin1String(xmldsig::RsaSha1) +
       QStringLiteral("\" />");
  r += QStringLiteral("<Reference URI=\"") + URI + QStringLiteral("\">");
  r += QStringLiteral("<Transforms>");
  r +=
      QStringLiteral("<Transform Algorithm=\"") + QLatin1String(xmldsig::Enveloped) + QStringLiteral("\" />");
  r += QStringLiteral("<Transform Algorithm=\"") + c14n + QStringLiteral("\" />");
  r += QStringLiteral("</Transforms>");
  r += QStringLiteral("<DigestMethod Algorithm=\"") + QLatin1String(xmldsig::Sha1) + QStringLiteral("\"/>");
  r += QStringLiteral("<DigestValue>") + DigestValue + QStringLiteral("</DigestValue>");
  r += QStringLiteral("</Reference></SignedInfo>");
  r += QStringLiteral("<SignatureValue") + IdSignatureValue + QLatin1Char('>') + SignatureValue +
       QStringLiteral("</SignatureValue>");
  r += QStringLiteral("<KeyInfo><X509Data><X509Certificate>") + X509Certificate +
       QStringLiteral("</X509Certificate></X509Data></KeyInfo></Signature>");
  return r;
}

namespace {

// The first child whose name, after any prefix the parser left in it, is nome.
const TKitXmlNode* FilhoSemPrefixo(const TKitXmlNode* ANode, const QString& nome)
{
  if (!ANode) return nullptr;
  for (const TKitXmlNode* c : ANode->Childrens()) {
    const QString n = c->LocalName();
    if (QStringView(n).mid(n.lastIndexOf(QLatin1Char(':')) + 1) == nome) return c;
  }
  return nullptr;
}

} // namespace

void LerSignature(const TKitXmlNode* ANode, TSignature& Signature)
{
  if (!ANode) return;
  const TKitXmlNode* signedInfo = FilhoSemPrefixo(ANode, QStringLiteral("SignedInfo"));
  const TKitXmlNode* reference = FilhoSemPrefixo(signedInfo, QStringLiteral("Reference"));
  const TKitXmlNode* keyInfo = FilhoSemPrefixo(ANode, QStringLiteral("KeyInfo"));
  const TKitXmlNode* x509Data = FilhoSemPrefixo(keyInfo, QStringLiteral("X509Data"));

  Signature.URI = reference ? ObterConteudoAtributo(reference->Attributes(QStringLiteral("URI"))) : QString();
  Signature.DigestValue =
      ObterConteudoTag(FilhoSemPrefixo(reference, QStringLiteral("DigestValue")), tcStr).ToString();
  Signature.SignatureValue =
      ObterConteudoTag(FilhoSemPrefixo(ANode, QStringLiteral("SignatureValue")), tcStr).ToString();
  Signature.X509Certificate =
      ObterConteudoTag(FilhoSemPrefixo(x509Data, QStringLiteral("X509Certificate")), tcStr).ToString();
}

} // namespace kit
