#pragma once
// The retConsStatServ answer of a service-status query.
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "platform/rtl/DateTime.h"

#include <QString>

namespace kit {

class TRetConsStatServ {
public:
  explicit TRetConsStatServ(const QString& AtagGrupoMsg = QString()) : FtagGrupoMsg(AtagGrupoMsg) {}
  QString versao, verAplic, xMotivo, xObs;
  TKitTipoAmbiente tpAmb = taProducao;
  int cStat = 0, cUF = 0, tMed = 0;
  TDateTime dhRecbto, dhRetorno;
  QString XmlRetorno;
  // False for an empty text and for one that fails to parse or convert (what was read before stays).
  bool LerXml();
  QString tagGrupoMsg() const { return FtagGrupoMsg; }

private:
  QString FtagGrupoMsg;
};

} // namespace kit
