#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

namespace kit::nfe {

TKitXmlNode* TNFeXmlWriter::Gerar_Total()
{
  return nullptr;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Total_ICMSTot()
{
  return nullptr;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Total_ISSQNtot()
{
  return nullptr;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Total_retTrib()
{
  return nullptr;
}

} // namespace kit::nfe
