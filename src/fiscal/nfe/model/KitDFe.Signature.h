#pragma once
#include <QString>

namespace kit {

class TKitXmlNode;

// Values of an enveloped XML-DSig signature (RSA-SHA1, SHA-1 digest, canonical XML 1.0).
class TSignature {
public:
  QString URI;
  QString DigestValue;
  QString SignatureValue;
  QString X509Certificate;
  // Put verbatim into the start tags of Signature and SignatureValue (a leading blank and an attribute, or
  // nothing).
  QString IdSignature;
  QString IdSignatureValue;

  void Clear();
  void Assign(const TSignature& Source) { *this = Source; }
  // The signature template as XML text; values are inserted as they are.
  QString GerarXML() const;
};

// Reads a parsed Signature element back (IdSignature and IdSignatureValue stay); nothing happens without one.
void LerSignature(const TKitXmlNode* ANode, TSignature& Signature);

namespace xmldsig {
inline constexpr char Namespace[] = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr char C14N[] = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
inline constexpr char RsaSha1[] = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
inline constexpr char Sha1[] = "http://www.w3.org/2000/09/xmldsig#sha1";
inline constexpr char Enveloped[] = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
} // namespace xmldsig

} // namespace kit
