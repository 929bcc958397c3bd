#include "fiscal/nfe/xml/KitDFe.RTC.XmlWriter.h"

namespace kit {

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSCBSMono(const TgIBSCBSMono&) { return nullptr; }
TKitXmlNode* TDFeRTCXmlWriter::Gerar_gMonoPadrao(const TgIBSCBSMono&) { return nullptr; }
TKitXmlNode* TDFeRTCXmlWriter::Gerar_gMonoReten(const TgIBSCBSMono&) { return nullptr; }
TKitXmlNode* TDFeRTCXmlWriter::Gerar_gMonoRet(const TgIBSCBSMono&) { return nullptr; }
TKitXmlNode* TDFeRTCXmlWriter::Gerar_gMonoDif(const TgMonoDif&) { return nullptr; }
TKitXmlNode* TDFeRTCXmlWriter::Gerar_ISel(const TgIS&) { return nullptr; }
TKitXmlNode* TDFeRTCXmlWriter::Gerar_DFeReferenciado(const TDFeReferenciado&) { return nullptr; }

} // namespace kit
