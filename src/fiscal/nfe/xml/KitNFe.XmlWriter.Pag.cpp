#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

namespace kit::nfe {

TKitXmlNode* TNFeXmlWriter::Gerar_Cobr()
{
  return nullptr;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Cobr_Fat()
{
  return nullptr;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Cobr_Dup()
{
  return {};
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Pag()
{
  return {};
}

} // namespace kit::nfe
