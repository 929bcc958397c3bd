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

void LerSignature(const TKitXmlNode* ANode, TSignature& Signature)
{
  if (!ANode) return;
  const TKitXmlNode* signedInfo = ANode->FindAnyNs(QStringLiteral("SignedInfo"));
  const TKitXmlNode* reference = signedInfo ? signedInfo->FindAnyNs(QStringLiteral("Reference")) : nullptr;
  const TKitXmlNode* keyInfo = ANode->FindAnyNs(QStringLiteral("KeyInfo"));
  const TKitXmlNode* x509Data = keyInfo ? keyInfo->FindAnyNs(QStringLiteral("X509Data")) : nullptr;

  Signature.URI = reference ? ObterConteudoAtributo(reference->Attributes(QStringLiteral("URI"))) : QString();
  Signature.DigestValue =
      ObterConteudoTag(reference ? reference->FindAnyNs(QStringLiteral("DigestValue")) : nullptr, tcStr)
          .ToString();
  Signature.SignatureValue =
      ObterConteudoTag(ANode->FindAnyNs(QStringLiteral("SignatureValue")), tcStr).ToString();
  Signature.X509Certificate =
      ObterConteudoTag(x509Data ? x509Data->FindAnyNs(QStringLiteral("X509Certificate")) : nullptr, tcStr)
          .ToString();
}

} // namespace kit
