#pragma once
// Reads NF-e event XML into the event model: the answer to a batch (retEnvEvento), a processed event
// (procEventoNFe, also inside an NFeDFe wrapper), a batch (envEvento) and a single signed event (evento).
#include "fiscal/nfe/signing/KitNFe.EventoClass.h"

namespace kit {

class TKitXmlNode;

class TRetEventoNFe {
public:
  int64_t idLote = 0;
  QString versao;
  TKitTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  int cStat = 0;
  int cOrgao = 0;
  QString xMotivo;
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEventoCollection retEvento;
  QByteArray XML;
  QString XmlRetorno;

  // Reads XmlRetorno into the model; false when it is empty or could not be read to the end (what was read
  // before stays). Never raises.
  bool LerXml();

private:
  void Ler_RetEnvEvento(const TKitXmlNode* ANode);
  void Ler_RetEvento(const TKitXmlNode* ANode);
  void Ler_InfEvento(const TKitXmlNode* ANode);
  void Ler_DetEvento(const TKitXmlNode* ANode);
};

} // namespace kit
