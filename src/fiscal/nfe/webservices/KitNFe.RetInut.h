#pragma once
// The retInutNFe answer of a number-range voiding.
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "platform/rtl/DateTime.h"

#include <QString>

namespace kit {

// Reads the infInut of the answer, of a stored processed voiding or of a bare request.
class TRetInutNFe {
public:
  QString versao, Id, verAplic, xMotivo, xJust, CNPJ, nProt;
  TKitTipoAmbiente tpAmb = taProducao;
  int cStat = 0, cUF = 0, ano = 0, Modelo = 0, Serie = 0, nNFIni = 0, nNFFin = 0;
  TDateTime dhRecbto;
  QString XmlRetorno;
  bool LerXml();
};

} // namespace kit
