#include "fiscal/nfe/model/KitDFeComum.ConsStatServ.h"

#include <QDateTime>

namespace kit {

TConsStatServ::TConsStatServ(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg,
                             bool AGerarcUF)
    : FVersao(AVersao), FNameSpace(ANameSpace), FtagGrupoMsg(AtagGrupoMsg), FGerarcUF(AGerarcUF)
{
}

QString TConsStatServ::GerarXML() const
{
  QString r = QStringLiteral("<consStatServ") + FtagGrupoMsg + QLatin1Char(' ') + FNameSpace +
              QStringLiteral(" versao=\"") + FVersao + QStringLiteral("\"><tpAmb>") + TipoAmbienteToStr(tpAmb) +
              QStringLiteral("</tpAmb>");
  if (FGerarcUF) r += QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
  return r + QStringLiteral("<xServ>STATUS</xServ></consStatServ") + FtagGrupoMsg + QLatin1Char('>');
}

QString TConsStatServ::ObterNomeArquivo() const
{
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-ped-sta.xml");
}

} // namespace kit
