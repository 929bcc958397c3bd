#pragma once
// The NF-e / NFC-e component: the document list, the SEFAZ services, the QR-code text of an NFC-e, its
// consultation address and the contingency data key of printed contingency forms.
#include "fiscal/nfce/danfe/KitDFeDANFeReport.h"
#include "fiscal/nfe/model/KitNFe.Classes.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "fiscal/nfe/signing/KitDFe.h"
#include "fiscal/nfe/signing/KitNFe.EnvEvento.h"
#include "fiscal/nfe/signing/KitNFeConfiguracoes.h"
#include "platform/xml/KitExceptions.h"

#include <functional>
#include <memory>

class QIODevice;

namespace kit {

class TNotasFiscais;
class TWebServices;
class TinutNFe;

// The correction letters to send: a lot of its own, copied into the component's lot when sent.
class TCartaCorrecao {
public:
  TEventoNFe& CCe() { return FCCe; }

private:
  TEventoNFe FCCe;
};

class TKitNFe : public TKitDFe, public TKitNFeVinculoDANFE {
public:
  TKitNFe();
  ~TKitNFe() override;

  TConfiguracoesNFe& Configuracoes() { return static_cast<TConfiguracoesNFe&>(TKitDFe::Configuracoes()); }
  TNotasFiscais& NotasFiscais() { return *FNotasFiscais; }
  TWebServices& WebServices() { return *FWebServices; }
  TEventoNFe& EventoNFe() { return *FEventoNFe; }
  TinutNFe& InutNFe() { return *FInutNFe; }
  TCartaCorrecao& CartaCorrecao() { return *FCartaCorrecao; }
  // The print layout, linked and not owned (DANFE, SetDANFE): linked both ways, and whichever of the two
  // goes first takes itself out of the other.
  // Through the print layout; without one they raise "Componente DANFE não associado.".
  void ImprimirEvento();
  void ImprimirEventoPDF();
  void ImprimirInutilizacao();
  void ImprimirInutilizacaoPDF();
  // Voids a range of numbers of the configured model.
  bool Inutilizar(const QString& CNPJ, const QString& AJustificativa, int AAno, int ASerie, int ANumInicial,
                  int ANumFinal);
  TStatusKitNFe Status() const { return FStatus; }
  // Records the status; OnStatusChange runs only on a change.
  void SetStatus(TStatusKitNFe AValue);

  QString GetNomeModeloDFe() const override;
  // Through the linked e-mail component, with the status stNFeEmail while it runs.
  void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                   const QStringList& sCC = {}, const QStringList& Anexos = {},
                   const QByteArray* StreamNFe = nullptr, const QString& NomeArq = {},
                   const QStringList& sReplyTo = {}, const QStringList& sBCC = {}) override;
  // The event schema file: the schema folder, the event's stem, "_v" and the version; empty for version 0.
  QString GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico);
  QString GetNameSpaceURI() const override;
  QString NomeSchemaDoServico(const QString& NomeServico) const override;

  static bool CstatConfirmada(int AValue);
  static bool CstatProcessado(int AValue);
  static bool CstatCancelada(int AValue);
  static bool EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo);

  using TKitDFe::LerServicoDeParams;
  using TKitDFe::LerVersaoDeParams;
  // The authoriser that answers for a state: the contingency one while the issue form is SVC-AN or SVC-RS.
  QString AutorizadorDaUF(const QString& UF);
  // Address, version, namespace and action of a service from the services table.
  void LerServicoDeParams(TLayOut LayOutServico, double& Versao, QString& URL, QString& Servico,
                          QString& SoapAction);
  QString LerVersaoDeParams(TLayOut LayOutServico);
  QString GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico);

  // Signs and validates every document, then sends them as one lot.
  bool Enviar(const QString& ALote, bool Imprimir = false, bool Sincrono = false, bool Zipado = false);
  bool Enviar(int ALote, bool Imprimir = false, bool Sincrono = false, bool Zipado = false)
  {
    return Enviar(QString::number(ALote), Imprimir, Sincrono, Zipado);
  }
  // Sends the event lot: 1 to 20 events, completed from the loaded documents (key, issuer, sequence,
  // environment and, for a cancellation, the document's protocol or a query's).
  bool EnviarEvento(int64_t idLote);
  // Queries the given key, or every loaded document when the key is empty.
  bool Consultar(const QString& AChave = {}, bool AExtrairEventos = false);
  // Cancels every loaded document: its key is queried for the protocol, then one cancellation event is
  // sent per document. A failed send raises with the event answer's reason, then the failure's own text.
  bool Cancelamento(const QString& AJustificativa, int64_t ALote = 0);
  // Sends the correction letters of CartaCorrecao as the component's event lot.
  bool EnviarCartaCorrecao(int64_t idLote);
  // The NFC-e security codes of a CNPJ root: queried, a new one asked for or one revoked.
  bool AdministrarCSC(const QString& ARaizCNPJ, TpcnIndOperacao AIndOP, const QString& AIdCSC = {},
                      const QString& ACodigoCSC = {});
  // The documents of interest to a CNPJ/CPF from the national environment: after the last NSU received,
  // of one NSU or of one key (the first of key, NSU and last NSU that is given).
  bool DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU,
                       const QString& AchNFe = {});
  bool DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU);
  bool DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU);
  bool DistribuicaoDFePorChaveNFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchNFe);
  // The schema a stored text belongs to: document, cancellation, voiding or event by its type.
  static TSchemaNFe IdentificaSchema(const QString& AXML);
  // The event lot's request XML as UTF-8 bytes (generated first when it is empty).
  void GravarStream(QIODevice& AStream);
  // E-mails the event lot's XML, named by the first event's Id, and the event PDF of the print layout.
  void EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                         const QStringList& sCC = {}, const QStringList& Anexos = {},
                         const QStringList& sReplyTo = {});

  TpcnVersaoQrCode AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, TpcnVersaoDF AVersaoXML) const;
  // The QR-code text of a signed document. An NFC-e text of version 1 or 2 needs the CSC: an empty one
  // raises EKitNFeException.
  QString GetURLQRCode(const nfe::TNFe& NFe);
  // Raises EKitNFeException, naming the field, when the document's QR-code text cannot carry its recipient:
  // an offline text of version 3 takes 3 to 14 digits only. Called before signing.
  void ConferirDestinatarioQRCode(const nfe::TNFe& NFe);
  // The same from the values one by one: the version 1 text, or for a QR version 2 or 3 setting the
  // version 2 layout carrying that version's number.
  QString GetURLQRCode(int CUF, TKitTipoAmbiente TipoAmbiente, const QString& AChaveNFe,
                       const QString& Destinatario, TDateTime DataHoraEmissao, double ValorTotalNF,
                       double ValorTotalICMS, const QString& DigestValue, double Versao);
  QString GetURLConsultaNFCe(int CUF, TKitTipoAmbiente TipoAmbiente, double Versao);
  // Told of every QR code or consultation address read from a state section that marks it "NaoConfirmado"
  // (the state, the key and the address), each time it is read.
  std::function<void(const QString& UF, const QString& Servico, const QString& URL)> OnEnderecoNaoConfirmado;
  // 36 digits: state, emission type, recipient, total in cents, ICMS and ST flags, day and a check digit.
  static QString GerarChaveContingencia(const nfe::TNFe& NFe);

  // What the linked layout reads (TKitNFeVinculoDANFE).
  int QuantidadeNFe() override;
  const nfe::TNFe& NFeDaLista(int Index) override;
  TEventoNFe* EventoDANFE() override { return FEventoNFe.get(); }
  const TInutilizacaoDANFE* InutilizacaoDANFE() override;
  QString URLConsultaNFCeDANFE(int CUF, TKitTipoAmbiente TipoAmbiente, double Versao) override
  {
    return GetURLConsultaNFCe(CUF, TipoAmbiente, Versao);
  }
  QString URLQRCodeDANFE(const nfe::TNFe& NFe) override { return GetURLQRCode(NFe); }
  QString ChaveContingenciaDANFE(const nfe::TNFe& NFe) override { return GerarChaveContingencia(NFe); }
  // The document's folder by the file settings: its emission date or now, its model's text (and that
  // text as the literal when asked), the emitter's CNPJ/CPF and IE.
  QString PathPDFDANFE(const QString& PastaInicial, const nfe::TNFe& NFe) override;
  QString QuebraDeLinhaDANFE() override { return Configuracoes().WebServices().QuebradeLinha; }

protected:
  std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override
  {
    return std::make_unique<TConfiguracoesNFe>(this);
  }

private:
  // LerURLDeParams, telling OnEnderecoNaoConfirmado of an address the table marks unconfirmed.
  QString LerURLPublica(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                        const QString& NomeServico, double VersaoBase);
  QString QRCodeVersao1(const nfe::TNFe& NFe, const QString& url, const QString& chave);
  QString QRCodeVersao2(const nfe::TNFe& NFe, const QString& url, const QString& chave,
                        const QString& numero = QStringLiteral("2"));
  QString QRCodeVersao3(const nfe::TNFe& NFe, const QString& url, const QString& chave);
  TpcnVersaoQrCode VersaoQRCodeDe(const nfe::TNFe& NFe);

  std::unique_ptr<TNotasFiscais> FNotasFiscais;
  std::unique_ptr<TCartaCorrecao> FCartaCorrecao;
  std::unique_ptr<TEventoNFe> FEventoNFe;
  std::unique_ptr<TinutNFe> FInutNFe;
  TInutilizacaoDANFE FInutilizacaoDANFE;
  std::unique_ptr<TWebServices> FWebServices;
  TStatusKitNFe FStatus = stIdle;
};

// The state abbreviation of an IBGE state code; empty for none.
QString UFDoCodigoIBGE(int cUF);

} // namespace kit
