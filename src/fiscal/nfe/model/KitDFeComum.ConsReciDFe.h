#pragma once
// The consReci message of a receipt query.
#include "fiscal/nfe/model/KitDFe.Conversao.h"

#include <QString>

namespace kit {

class TConsReciDFe {
public:
  TConsReciDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg);
  TKitTipoAmbiente tpAmb = taProducao;
  QString nRec;
  QString GerarXML() const;
  // The receipt number's digits and "-ped-rec.xml".
  QString ObterNomeArquivo() const;

private:
  QString FVersao, FNameSpace, FtagGrupoMsg;
};

} // namespace kit
