#include "fiscal/nfe/model/KitDFeComum.RetConsStatServ.h"

#include "fiscal/nfe/model/KitXmlReader.h"
#include "platform/xml/KitXmlDocument.h"

namespace kit {

bool TRetConsStatServ::LerXml()
{
  return LerRaiz(XmlRetorno, [this](const TKitXmlNode* r) {
    versao = r->AttributeValue(QStringLiteral("versao"));
    tpAmb = StrToTipoAmbiente(TextoTag(r, "tpAmb"));
    verAplic = TextoTag(r, "verAplic");
    cStat = InteiroTag(r, "cStat");
    xMotivo = TextoTag(r, "xMotivo");
    cUF = InteiroTag(r, "cUF");
    dhRecbto = DataHoraTag(r, "dhRecbto");
    tMed = InteiroTag(r, "tMed");
    dhRetorno = DataHoraTag(r, "dhRetorno");
    xObs = TextoTag(r, "xObs");
    return true;
  });
}

} // namespace kit
