/*
 * Turns the text in XmlRetorno into the fields of a TRetConsSitNFe. LerRaiz parses it and hands
 * the root node to the lambda, which reads the head first because cStat then decides whether the
 * protocol and the cancellation record are looked for. The events are read whatever the status,
 * each from its own node by a separate TRetEventoNFe.
 */
#include "fiscal/nfe/webservices/KitNFe.RetConsSit.h"

#include "fiscal/nfe/model/KitXmlReader.h"
#include "platform/xml/KitXmlDocument.h"

#include <QList>

namespace kit {
namespace {

void LerProtocolo(const TKitXmlNode* infProt, TProcDFe& p)
{
  p.tpAmb = StrToTipoAmbiente(TextoTag(infProt, "tpAmb"));
  p.verAplic = TextoTag(infProt, "verAplic");
  p.chDFe = TextoTag(infProt, "chNFe");
  p.dhRecbto = DataHoraTag(infProt, "dhRecbto");
  p.nProt = TextoTag(infProt, "nProt");
  p.digVal = TextoTag(infProt, "digVal");
  p.cStat = InteiroTag(infProt, "cStat");
  p.xMotivo = TextoTag(infProt, "xMotivo");
  p.cMsg = InteiroTag(infProt, "cMsg");
  p.xMsg = TextoTag(infProt, "xMsg");
}

} // namespace

TRetConsSitNFe::TRetConsSitNFe(const QString& AVersao)
    : protNFe(AVersao, QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""), QStringLiteral("nfeProc"),
              QStringLiteral("NFe"))
{
}

bool TRetConsSitNFe::LerXml()
{
  return LerRaiz(XmlRetorno, [this](const TKitXmlNode* r) {
    versao = r->AttributeValue(QStringLiteral("versao"));
    verAplic = TextoTag(r, "verAplic");
    tpAmb = StrToTipoAmbiente(TextoTag(r, "tpAmb"));
    cUF = InteiroTag(r, "cUF");
    nRec = TextoTag(r, "nRec");
    cStat = InteiroTag(r, "cStat");
    xMotivo = TextoTag(r, "xMotivo");
    dhRecbto = DataHoraTag(r, "dhRecbto");
    chNfe = TextoTag(r, "chNFe");
    // The protocol is looked for under these statuses only; with another one, such as 110,
    // XMLprotNFe and protNFe keep what they held before the call.
    static const QList<int> comProtocolo = {100, 101, 104, 150, 151, 155};
    if (comProtocolo.contains(cStat))
      if (const TKitXmlNode* p = r->FindAnyNs(QStringLiteral("protNFe"))) {
        XMLprotNFe = p->OuterXml();
        if (const TKitXmlNode* inf = p->FindAnyNs(QStringLiteral("infProt"))) LerProtocolo(inf, protNFe);
      }
    // Reset first, so a cancellation left from an earlier reading does not pass for one of this
    // answer; the other fields of retCancNFe are not cleared.
    retCancNFe.cStat = 0;
    // These three are in the list above too: a 101 can fill both the protocol and the
    // cancellation, a 100 the protocol alone.
    if (cStat == 101 || cStat == 151 || cStat == 155)
      if (const TKitXmlNode* c = r->FindAnyNs(QStringLiteral("retCancNFe")))
        if (const TKitXmlNode* inf = c->FindAnyNs(QStringLiteral("infCanc"))) {
          retCancNFe.tpAmb = StrToTipoAmbiente(TextoTag(inf, "tpAmb"));
          retCancNFe.verAplic = TextoTag(inf, "verAplic");
          retCancNFe.cStat = InteiroTag(inf, "cStat");
          retCancNFe.xMotivo = TextoTag(inf, "xMotivo");
          retCancNFe.cUF = InteiroTag(inf, "cUF");
          retCancNFe.chNFE = TextoTag(inf, "chNFe");
          retCancNFe.dhRecbto = DataHoraTag(inf, "dhRecbto");
          retCancNFe.nProt = TextoTag(inf, "nProt");
        }
    procEventoNFe.Clear();
    for (const TKitXmlNode* p : r->Childrens()) {
      if (p->LocalName() != QLatin1String("procEventoNFe")) continue;
      TRetEventoNFe& e = procEventoNFe.New()->RetEventoNFe;
      e.XmlRetorno = p->OuterXml();
      e.XML = e.XmlRetorno.toUtf8();
      if (e.LerXml() || e.retEvento.Count() > 0) continue;
      // The event part could not be read: its answer part, which holds the registration, still counts.
      TRetEventoNFe respostas;
      // The root is put back around the loose retEvento nodes so that LerXml can read them as the
      // answer to a lot.
      respostas.XmlRetorno = QStringLiteral("<retEnvEvento>");
      for (const TKitXmlNode* c : p->Childrens())
        if (c->LocalName() == QLatin1String("retEvento")) respostas.XmlRetorno += c->OuterXml();
      respostas.XmlRetorno += QStringLiteral("</retEnvEvento>");
      respostas.LerXml();
      e.retEvento = respostas.retEvento;
    }
    return true;
  });
}

} // namespace kit
