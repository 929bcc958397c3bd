/*
 * Reads the infInut group of the text in XmlRetorno into the fields of TRetInutNFe, taking it from
 * the answer when the text has one and otherwise from the root.
 */
#include "fiscal/nfe/webservices/KitNFe.RetInut.h"

#include "fiscal/nfe/model/KitXmlReader.h"
#include "platform/xml/KitXmlDocument.h"

namespace kit {

bool TRetInutNFe::LerXml()
{
  return LerRaiz(XmlRetorno, [this](const TKitXmlNode* raiz) {
    versao = raiz->AttributeValue(QStringLiteral("versao"));
    const TKitXmlNode* base = raiz;
    // A stored voiding can hold an infInut in its request and another in its answer; stepping into
    // retInutNFe first picks the answer's.
    if (const TKitXmlNode* ret = raiz->FindAnyNs(QStringLiteral("retInutNFe"))) base = ret;
    const TKitXmlNode* inf = base->FindAnyNs(QStringLiteral("infInut"));
    // Still a successful read: only versao has been set, and the other fields keep their values.
    if (!inf) return true;
    Id = inf->AttributeValue(QStringLiteral("Id"));
    tpAmb = StrToTipoAmbiente(TextoTag(inf, "tpAmb"));
    verAplic = TextoTag(inf, "verAplic");
    cStat = InteiroTag(inf, "cStat");
    xMotivo = TextoTag(inf, "xMotivo");
    cUF = InteiroTag(inf, "cUF");
    ano = InteiroTag(inf, "ano");
    CNPJ = ObterCNPJCPF(inf);
    Modelo = InteiroTag(inf, "mod");
    Serie = InteiroTag(inf, "serie");
    nNFIni = InteiroTag(inf, "nNFIni");
    nNFFin = InteiroTag(inf, "nNFFin");
    dhRecbto = ObterConteudoTag(inf->FindAnyNs(QStringLiteral("dhRecbto")), tcDatHor).ToDateTime();
    nProt = TextoTag(inf, "nProt");
    xJust = TextoTag(inf, "xJust");
    return true;
  });
}

} // namespace kit
