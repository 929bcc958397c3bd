#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

namespace kit::nfe {

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_IPI(int) { return nullptr; }
TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_II(int) { return nullptr; }

} // namespace kit::nfe
