#pragma once
// The retConsSitNFe answer of a protocol query: the document's status, its protocol, a cancellation record
// and the events registered for it.
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/model/KitDFeComum.Proc.h"
#include "fiscal/nfe/signing/KitNFe.RetEnvEvento.h"
#include "platform/rtl/DateTime.h"
#include "platform/xml/KitObjectList.h"

#include <QString>

namespace kit {

class TRetCancNFe {
public:
  QString versao, chNFE, verAplic, nProt, xMotivo;
  TKitTipoAmbiente tpAmb = taProducao;
  TDateTime dhRecbto;
  int cStat = 0, cUF = 0;
};

// One processed event of a query answer: the event as sent and its answer.
class TRetEventoNFeCollectionItem : public TKitGroup<TRetEventoNFeCollectionItem> {
public:
  TRetEventoNFe RetEventoNFe;
};
class TRetEventoNFeCollection final : public TKitCollection<TRetEventoNFeCollectionItem> {};

// retConsSitNFe (also the synchronous authorisation answer, renamed to it).
class TRetConsSitNFe {
public:
  explicit TRetConsSitNFe(const QString& AVersao);
  QString versao, verAplic, xMotivo, chNfe, nRec, XMLprotNFe;
  TKitTipoAmbiente tpAmb = taProducao;
  int cStat = 0, cUF = 0;
  TDateTime dhRecbto;
  TProcDFe protNFe;
  TRetCancNFe retCancNFe;
  // The registered events of the answer (procEventoNFe), each read whole.
  TRetEventoNFeCollection procEventoNFe;
  QString XmlRetorno;
  bool LerXml();
};

} // namespace kit
