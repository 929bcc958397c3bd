#pragma once
// The consStatServ message of a service-status query.
#include "fiscal/nfe/model/KitDFe.Conversao.h"

#include <QString>

namespace kit {

// cUF goes out only when asked for; the group suffix follows the element names.
class TConsStatServ {
public:
  TConsStatServ(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg, bool AGerarcUF);
  TKitTipoAmbiente tpAmb = taProducao;
  int cUF = 0;
  QString GerarXML() const;
  // The local time "yyyymmddhhnnss" and "-ped-sta.xml".
  QString ObterNomeArquivo() const;

private:
  QString FVersao, FNameSpace, FtagGrupoMsg;
  bool FGerarcUF = false;
};

} // namespace kit
