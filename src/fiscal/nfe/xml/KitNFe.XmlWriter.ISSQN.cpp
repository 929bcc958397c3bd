#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

namespace kit::nfe {

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_ISSQN(int) { return nullptr; }
TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_ICMSUFDest(int) { return nullptr; }

} // namespace kit::nfe
