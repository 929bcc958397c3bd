#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

namespace kit::nfe {

TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_NVE(int) { return {}; }
TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_gCred(int) { return {}; }
TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_DI(int) { return {}; }
TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_DI_adi(int, int) { return {}; }
TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_detExport(int) { return {}; }
TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_rastro(int) { return {}; }
TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_veicProd(int) { return nullptr; }
TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_med(int) { return {}; }
TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_arma(int) { return {}; }
TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb(int) { return nullptr; }
TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb_CIDE(int) { return nullptr; }
TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb_encerrante(int) { return nullptr; }
TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_comb_origComb(int) { return {}; }
TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb_ICMSComb(int) { return nullptr; }
TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb_ICMSInter(int) { return nullptr; }
TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb_ICMSCons(int) { return nullptr; }

} // namespace kit::nfe
