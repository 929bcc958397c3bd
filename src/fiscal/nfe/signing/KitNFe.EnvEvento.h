#pragma once
// A lot of NF-e/NFC-e events and its envEvento XML (every event type's detEvento, the tax-reform groups
// included); events are read back from XML into the lot.
#include "fiscal/nfe/model/KitXmlWriter.h"
#include "fiscal/nfe/signing/KitDFeConfiguracoes.h"
#include "fiscal/nfe/signing/KitNFe.EventoClass.h"

namespace kit {

class TEventoNFe : public TKitXmlWriter {
public:
  int64_t idLote = 0;
  TInfEventoCollection Evento;
  QString Versao;
  QString XmlEnvio;
  // Which UTC offset the date-times carry (the sending service loads it from the web-service settings).
  TTimeZoneConf TimeZoneConf;

  bool GerarXml() override;
  using TKitXmlWriter::ObterNomeArquivo;
  // The file name of the lot for an event type; raises EventoException for a type without one.
  QString ObterNomeArquivo(TKitTipoEvento tpEvento);
  // One event from a file or a text, appended to the lot (a text that cannot be read still appends an
  // empty event holding the text); false when the text could not be read to the end.
  bool LerXML(const QString& CaminhoArquivo);
  bool LerXMLFromString(const QString& AXML);

  // "YYYY-MM-DDThh:mm:ss" and the UTC offset of the state (IBGE code) at that moment, by TimeZoneConf.
  QString DataHoraComFuso(TDateTime dt, int cUF) const;

protected:
  std::unique_ptr<TKitXmlWriterOptions> CreateOptions() override
  {
    return std::make_unique<TKitXmlWriterOptions>();
  }

private:
  TKitXmlNode* GerarEvento(int i);
  TKitXmlNode* GerarDetEvento(int i);
  void Cabecalho(TKitXmlNode* det, const TDetEvento& d, const QString& idOrgao, const QString& idAutor,
                 const QString& idVerAplic, bool autorFixo);
  void Ocorrencias(int n, int maximo, const QString& tag);
};

} // namespace kit
