#include "fiscal/nfe/model/KitDFeComum.RetEnvio.h"

#include "fiscal/nfe/model/KitXmlReader.h"
#include "platform/xml/KitXmlDocument.h"

namespace kit {

bool TretEnvDFe::LerXml()
{
  return LerRaiz(XmlRetorno, [this](const TKitXmlNode* r) {
    versao = r->AttributeValue(QStringLiteral("versao"));
    tpAmb = StrToTipoAmbiente(TextoTag(r, "tpAmb"));
    cUF = InteiroTag(r, "cUF");
    verAplic = TextoTag(r, "verAplic");
    cStat = InteiroTag(r, "cStat");
    xMotivo = TextoTag(r, "xMotivo");
    const TKitXmlNode* rec = r->FindAnyNs(QStringLiteral("infRec"));
    infRec.nRec = TextoTag(rec, "nRec");
    infRec.dhRecbto = DataHoraTag(rec, "dhRecbto");
    infRec.tMed = InteiroTag(rec, "tMed");
    return true;
  });
}

} // namespace kit
