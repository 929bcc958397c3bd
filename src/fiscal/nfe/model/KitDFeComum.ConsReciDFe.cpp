#include "fiscal/nfe/model/KitDFeComum.ConsReciDFe.h"

#include "platform/xml/KitStrings.h"

namespace kit {

TConsReciDFe::TConsReciDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg)
    : FVersao(AVersao), FNameSpace(ANameSpace), FtagGrupoMsg(AtagGrupoMsg)
{
}

QString TConsReciDFe::GerarXML() const
{
  // The receipt comes from SEFAZ's answer: written as text, whatever it holds.
  return QStringLiteral("<consReci") + FtagGrupoMsg + QLatin1Char(' ') + FNameSpace + QStringLiteral(" versao=\"") +
         FVersao + QStringLiteral("\"><tpAmb>") + TipoAmbienteToStr(tpAmb) + QStringLiteral("</tpAmb><nRec>") +
         nRec.toHtmlEscaped() + QStringLiteral("</nRec></consReci") + FtagGrupoMsg + QLatin1Char('>');
}

QString TConsReciDFe::ObterNomeArquivo() const
{
  return OnlyNumber(nRec) + QStringLiteral("-ped-rec.xml");
}

} // namespace kit
