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
  // One element each, into the answer item or the event's detail.
  void Ler_chNFePend(const TKitXmlNode* ANode, TRetInfEvento& r);
  void Ler_Dest(const TKitXmlNode* ANode);
  void Ler_autXML(const TKitXmlNode* ANode);
  void Ler_ItemPedido(const TKitXmlNode* ANode);
  void Ler_detPag(const TKitXmlNode* ANode);
  // The tax-reform lists: one item per element, numbered by its position from 1.
  void Ler_gCredPres(const TKitXmlNode* ANode, int nItem);
  void Ler_gConsumo(const TKitXmlNode* ANode, int nItem);
  void Ler_gConsumoZFM(const TKitXmlNode* ANode, int nItem);
  void Ler_gPerecimento(const TKitXmlNode* ANode, int nItem);
  void Ler_gPerecimentoForn(const TKitXmlNode* ANode, int nItem);
  void Ler_gItemNaoFornecido(const TKitXmlNode* ANode, int nItem);
  void Ler_gImobilizacao(const TKitXmlNode* ANode, int nItem);
  void Ler_gConsumoComb(const TKitXmlNode* ANode, int nItem);
  void Ler_gCredito(const TKitXmlNode* ANode, int nItem);
};

} // namespace kit
