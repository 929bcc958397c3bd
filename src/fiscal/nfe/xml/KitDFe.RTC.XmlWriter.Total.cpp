#include "fiscal/nfe/xml/KitDFe.RTC.XmlWriter.h"

namespace kit {

TKitXmlNode* TDFeRTCXmlWriter::Gerar_IBSCBSTot(const TIBSCBSTot&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSTot(const TgIBS&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSUFTot(const TgIBSUFTot&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSMunTot(const TgIBSMunTot&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gCBSTot(const TgCBS&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gMonoTot(const TgMono&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gEstornoCredTot(const TgEstornoCred&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_ISTot(const TISTot&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gCompraGov(const TgCompraGov&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gCompraGovReduzido(const TgCompraGovReduzido&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gPagAntecipado(const TgPagAntecipado&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gPagAntecipadoIde(const TgPagAntecipado&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gPagAntecipadoProd(const TgPagAntecipadoProd&)
{
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_pgtoVinc(const TpgtoVinc&)
{
  return nullptr;
}

TKitXmlNodeArray TDFeRTCXmlWriter::Gerar_pgto(const TpgtoCollection&)
{
  return {};
}

} // namespace kit
