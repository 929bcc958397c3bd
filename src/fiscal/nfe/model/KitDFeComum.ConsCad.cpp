#include "fiscal/nfe/model/KitDFeComum.ConsCad.h"

namespace kit {

QString TConsCad::GerarXML() const
{
  // The values come from the caller: written as text, whatever they hold.
  QString doc;
  if (!IE.isEmpty())
    doc = QStringLiteral("<IE>") + IE.toHtmlEscaped() + QStringLiteral("</IE>");
  else if (!CNPJ.isEmpty())
    doc = QStringLiteral("<CNPJ>") + CNPJ.toHtmlEscaped() + QStringLiteral("</CNPJ>");
  else
    doc = QStringLiteral("<CPF>") + CPF.toHtmlEscaped() + QStringLiteral("</CPF>");
  return QStringLiteral("<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") + Versao.toHtmlEscaped() +
         QStringLiteral("\"><infCons><xServ>CONS-CAD</xServ><UF>") + UF.toHtmlEscaped() + QStringLiteral("</UF>") + doc +
         QStringLiteral("</infCons></ConsCad>");
}

} // namespace kit
