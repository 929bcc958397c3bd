#pragma once
// The retEnviNFe answer of a lot left for later processing: the lot's status and its receipt.
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "platform/rtl/DateTime.h"

#include <QString>

namespace kit {

// The receipt of a lot (infRec).
struct TInfRec {
  QString nRec;
  TDateTime dhRecbto;
  int tMed = 0;
};

class TretEnvDFe {
public:
  QString versao, verAplic, xMotivo;
  TKitTipoAmbiente tpAmb = taProducao;
  int cStat = 0, cUF = 0;
  TInfRec infRec;
  QString XmlRetorno;
  // False for an empty text and for one that fails to parse or convert (what was read before stays).
  bool LerXml();
};

} // namespace kit
