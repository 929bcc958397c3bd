#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

namespace kit::nfe {

TKitXmlNode* TNFeXmlWriter::Gerar_InfIntermed()
{
  return nullptr;
}

TKitXmlNode* TNFeXmlWriter::Gerar_InfAdic()
{
  return nullptr;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_InfAdic_obsCont()
{
  return {};
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_InfAdic_obsFisco()
{
  return {};
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_InfAdic_procRef()
{
  return {};
}

TKitXmlNode* TNFeXmlWriter::Gerar_Exporta()
{
  return nullptr;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Compra()
{
  return nullptr;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Cana()
{
  return nullptr;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Cana_fordia()
{
  return {};
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Cana_deduc()
{
  return {};
}

TKitXmlNode* TNFeXmlWriter::Gerar_InfRespTec()
{
  return nullptr;
}

} // namespace kit::nfe
