#pragma once
// The retConsReci answer of a receipt query and the protocols it carries.
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "platform/rtl/DateTime.h"
#include "platform/xml/KitObjectList.h"

#include <QString>

namespace kit {

// One protocol of an answer (protNFe).
struct TProtDFeCollectionItem : TKitGroup<TProtDFeCollectionItem> {
  QString Id, verAplic, chDFe, nProt, digVal, xMotivo, XMLprotDFe, xMsg;
  TKitTipoAmbiente tpAmb = taProducao;
  TDateTime dhRecbto;
  int cStat = 0, cMSg = 0;
};
class TProtDFeCollection final : public TKitCollection<TProtDFeCollectionItem> {};

// The retConsReci answer; the group suffix names its protocol and key elements ("protNFe", "chNFe").
class TRetConsReciDFe {
public:
  explicit TRetConsReciDFe(const QString& AtagGrupoMsg);
  QString versao, verAplic, nRec, xMotivo, xMsg;
  TKitTipoAmbiente tpAmb = taProducao;
  int cStat = 0, cUF = 0, cMsg = 0;
  TProtDFeCollection ProtDFe;
  QString XmlRetorno;
  bool LerXML();

private:
  QString FtagGrupoMsg;
};

} // namespace kit
