#pragma once
// The XML-signature object over libxml2: enveloped XML-DSig signatures (canonicalisation by libxml2, digest
// and signature by the facade's crypto object), signature checks and XSD validation. A text is parsed
// before signing and a document signed as it stands, so what is canonicalised is exactly what is sent.
#include "fiscal/nfe/signing/KitDFeSSL.h"

namespace kit {

class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
  using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;

  QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                  const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                  const QString& IdAttr, const QString& IdSignatureValue) override;
  void AssinarDocumento(TKitXmlDocument& Documento, const QString& docElement, const QString& infElement,
                        const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                        const QString& IdAttr, const QString& IdSignatureValue) override;
  bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override;
  bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                           const QString& SignatureNode, const QString& SelectionNamespaces,
                           const QString& IdSignature, const QString& IdAttr) override;
  QString NomeClasse() const override { return QStringLiteral("TDFeSSLXmlSignLibXml2"); }
};

} // namespace kit
