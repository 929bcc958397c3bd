#include "fiscal/nfe/model/KitDFeComum.RetConsReciDFe.h"

#include "fiscal/nfe/model/KitXmlReader.h"
#include "platform/xml/KitXmlDocument.h"

namespace kit {

TRetConsReciDFe::TRetConsReciDFe(const QString& AtagGrupoMsg) : FtagGrupoMsg(AtagGrupoMsg) {}

bool TRetConsReciDFe::LerXML()
{
  return LerRaiz(XmlRetorno, [this](const TKitXmlNode* r) {
    versao = r->AttributeValue(QStringLiteral("versao"));
    tpAmb = StrToTipoAmbiente(TextoTag(r, "tpAmb"));
    verAplic = TextoTag(r, "verAplic");
    nRec = TextoTag(r, "nRec");
    cStat = InteiroTag(r, "cStat");
    xMotivo = TextoTag(r, "xMotivo");
    cUF = InteiroTag(r, "cUF");
    cMsg = InteiroTag(r, "cMsg");
    xMsg = TextoTag(r, "xMsg");
    ProtDFe.Clear();
    const QString prot = QStringLiteral("prot") + FtagGrupoMsg;
    const QByteArray ch = (QStringLiteral("ch") + FtagGrupoMsg).toLatin1();
    for (const TKitXmlNode* p : r->Childrens()) {
      if (p->LocalName() != prot) continue;
      TProtDFeCollectionItem& item = *ProtDFe.New();
      item.XMLprotDFe = p->OuterXml();
      if (const TKitXmlNode* inf = p->FindAnyNs(QStringLiteral("infProt"))) {
        item.Id = inf->AttributeValue(QStringLiteral("Id"));
        item.tpAmb = StrToTipoAmbiente(TextoTag(inf, "tpAmb"));
        item.verAplic = TextoTag(inf, "verAplic");
        item.chDFe = TextoTag(inf, ch.constData());
        item.dhRecbto = DataHoraTag(inf, "dhRecbto");
        item.nProt = TextoTag(inf, "nProt");
        item.digVal = TextoTag(inf, "digVal");
        item.cStat = InteiroTag(inf, "cStat");
        item.xMotivo = TextoTag(inf, "xMotivo");
        item.cMSg = InteiroTag(inf, "cMsg");
        item.xMsg = TextoTag(inf, "xMsg");
      }
    }
    return true;
  });
}

} // namespace kit
