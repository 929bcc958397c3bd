#include "fiscal/nfe/xml/KitDFe.RTC.XmlWriter.h"

namespace kit {

std::unique_ptr<TKitXmlWriterOptions> TDFeRTCXmlWriter::CreateOptions()
{
  return std::make_unique<TKitXmlWriterOptions>();
}

} // namespace kit
