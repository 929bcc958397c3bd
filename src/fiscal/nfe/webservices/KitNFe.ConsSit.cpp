/*
 * Assembles the protocol query message from fixed pieces of text, escaping only the access key,
 * and names the request's file after the digits of that key.
 */
#include "fiscal/nfe/webservices/KitNFe.ConsSit.h"

#include "platform/xml/KitStrings.h"

namespace kit {

QString TConsSitNFe::GerarXML() const
{
  return QStringLiteral("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") + Versao +
         QStringLiteral("\"><tpAmb>") + TipoAmbienteToStr(tpAmb) + QStringLiteral("</tpAmb><xServ>CONSULTAR</xServ><chNFe>") +
         chNFe.toHtmlEscaped() + QStringLiteral("</chNFe></consSitNFe>");
}

QString TConsSitNFe::ObterNomeArquivo() const
{
  return OnlyNumber(chNFe) + QStringLiteral("-ped-sit.xml");
}

} // namespace kit
