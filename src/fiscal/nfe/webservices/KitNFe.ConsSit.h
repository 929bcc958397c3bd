#pragma once
// The consSitNFe message of a protocol query.
#include "fiscal/nfe/model/KitDFe.Conversao.h"

#include <QString>

namespace kit {

class TConsSitNFe {
public:
  TKitTipoAmbiente tpAmb = taProducao;
  QString chNFe;
  QString Versao;
  QString GerarXML() const;
  // The key's digits and "-ped-sit.xml".
  QString ObterNomeArquivo() const;
};

} // namespace kit
