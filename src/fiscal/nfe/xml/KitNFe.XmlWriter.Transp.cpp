#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

namespace kit::nfe {

TKitXmlNode* TNFeXmlWriter::Gerar_Transp()
{
  return nullptr;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Transp_Transporta()
{
  return nullptr;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Transp_RetTransp()
{
  return nullptr;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Transp_VeicTransp()
{
  return nullptr;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Transp_Reboque()
{
  return {};
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Transp_Vol()
{
  return {};
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Transp_Vol_Lacres(int)
{
  return {};
}

} // namespace kit::nfe
