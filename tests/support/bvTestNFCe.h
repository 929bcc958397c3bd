#pragma once
// An NFC-e a test has generated, signed with a placeholder, written again and checked against the
// national schema package (the binary links bv_testesquemanfe).
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"
#include "support/bvTestEsquemaNFe.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace bvtest {

// The document's XML; every schema error fails the test.
inline QByteArray NFCeValidada(kit::nfe::TNFe& n)
{
  n.signature.DigestValue = "ZGlnZXN0";
  n.signature.SignatureValue = "YXNzaW5hdHVyYQ==";
  n.signature.X509Certificate = "Y2VydGlmaWNhZG8=";
  kit::nfe::TNFeXmlWriter w(n);
  w.ModeloDF = kit::moNFCe;
  w.tpAmb = n.Ide.tpAmb;
  w.tpEmis = n.Ide.tpEmis;
  EXPECT_TRUE(w.GerarXml());
  const QByteArray xml = w.Document().XmlBytes();
  const QStringList erros = ValidarContraPacoteNFe(xml);
  EXPECT_TRUE(erros.isEmpty()) << qPrintable(erros.join('\n')) << "\n" << xml.constData();
  return xml;
}

} // namespace bvtest
