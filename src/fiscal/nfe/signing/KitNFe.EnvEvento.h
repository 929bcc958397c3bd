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

  // ---- the details of the tax-reform events and of the generic cancellation ----
  // detEvento with its version, descEvento (P19) and the head of one of the two layouts.
  TKitXmlNode* DetEventoReforma(int i, bool cabecaB);
  TKitXmlNode* Gerar_DetEvento_CancGenerico(int i);
  TKitXmlNode* Gerar_DetEvento_PagIntegLibCredPresAdq(int i);
  TKitXmlNode* Gerar_DetEvento_ImporALCZFM(int i);
  TKitXmlNode* Gerar_DetEvento_PerecPerdaRouboFurtoTranspContratFornec(int i);
  TKitXmlNode* Gerar_DetEvento_SolicApropCredPres(int i);
  TKitXmlNode* Gerar_DetEvento_DestItemConsPessoal(int i);
  TKitXmlNode* Gerar_DetEvento_PerecPerdaRouboFurtoTranspContratAqu(int i);
  TKitXmlNode* Gerar_DetEvento_AceiteDebitoApuracaoNotaCredito(int i);
  TKitXmlNode* Gerar_DetEvento_ImobilizacaoItem(int i);
  TKitXmlNode* Gerar_DetEvento_SolicApropCredCombustivel(int i);
  TKitXmlNode* Gerar_DetEvento_SolicApropCredBensServicos(int i);
  // The lists: one element per item, the alert past 990 items.
  TKitXmlNodeArray Gerar_gCredPres(int i);
  TKitXmlNodeArray Gerar_gConsumo(int i);
  TKitXmlNodeArray Gerar_gConsumoZFM(int i);
  TKitXmlNodeArray Gerar_gPerecimento(int i);
  TKitXmlNodeArray Gerar_gPerecimentoForn(int i);
  TKitXmlNodeArray Gerar_gItemNaoFornecido(int i);
  TKitXmlNodeArray Gerar_gImobilizacao(int i);
  TKitXmlNodeArray Gerar_gConsumoComb(int i);
  TKitXmlNodeArray Gerar_gCredito(int i);
  TKitXmlNode* Gerar_gIBSCredPres(const TgIBSgCBS_CredPres& g);
  TKitXmlNode* Gerar_gCBSCredPres(const TgIBSgCBS_CredPres& g);
  TKitXmlNode* Gerar_DFeReferenciado(const TDFeReferenciado& ref);
  // The stock-control record of each list, with the identifiers of its event's layout.
  TKitXmlNode* Gerar_gControleEstoque(const TgControleEstoque& e);
  TKitXmlNode* Gerar_gControleEstoque(const TgControleEstoqueZFM& e);
  TKitXmlNode* Gerar_gControleEstoque(const TgControleEstoquePerecimento& e);
  TKitXmlNode* Gerar_gControleEstoque(const TgControleEstoquePerecimentoForn& e);
  TKitXmlNode* Gerar_gControleEstoque(const TgControleEstoqueItemNaoFornecido& e);
  TKitXmlNode* Gerar_gControleEstoque(const TgControleEstoqueImobilizacao& e);
  TKitXmlNode* Gerar_gControleEstoque(const TgControleEstoqueComb& e);
  // An item element with its nItem attribute and its two values.
  TKitXmlNode* ItemReforma(const char* nome, int nItem, const char* idIBS, const char* tagIBS, double vIBS,
                           const char* idCBS, const char* tagCBS, double vCBS);
  // Each item of a list with its two values and its stock-control record.
  template <class Lista>
  TKitXmlNodeArray ItensComEstoque(const Lista& lista, const char* nome, const char* idIBS, const char* idCBS);
};

} // namespace kit
