#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

namespace kit::nfe {

TNFeXmlWriter::TNFeXmlWriter(TNFe& AOwner) : NFe(AOwner) {}

TNFeXmlWriterOptions& TNFeXmlWriter::Opcoes()
{
  return static_cast<TNFeXmlWriterOptions&>(TKitXmlWriter::Opcoes());
}

std::unique_ptr<TKitXmlWriterOptions> TNFeXmlWriter::CreateOptions()
{
  return std::make_unique<TNFeXmlWriterOptions>();
}

bool TNFeXmlWriter::Versao(double v) const
{
  return NFe.infNFe.Versao >= v;
}

bool TNFeXmlWriter::GerarXml()
{
  return false;
}

QString TNFeXmlWriter::ObterNomeArquivo()
{
  return {};
}

} // namespace kit::nfe
