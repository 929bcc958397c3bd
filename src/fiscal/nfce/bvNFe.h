#pragma once
// The till's NFC-e document of a stored sale: the sale pipeline run, then the sale, its NFC-e row, items,
// payments (with the card data of their stored results), customer and emitter read afresh and put into
// one TNFe, serialized by the NF-e writer (unsigned).
#include "entities/company/DTO.EmitenteDFe.h"
#include "entities/config/Controller.Configuracao.h"
#include "entities/config/DTO.ConfiguracaoNfce.h"
#include "entities/till/Controller.Caixa.h"
#include "fiscal/nfce/danfe/bvDanfce.h"
#include "fiscal/nfe/model/KitNFe.Classes.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace bv::db {
class Connection;
}
class TVenda;
class TNFce;
class TProdutoVenda;
class TPgtoVenda;
class TLoteProdutoVendaNF;

namespace kit {
class TKitNFe;
}

// The NFC-e settings as the component takes them: seconds below 1000, milliseconds from 1000 on; an empty
// text counts as 0.
uint32_t MilissegundosConfiguracao(const QString& texto, const char* campo);
// Homologation only for the stored text "Homologação" exactly; anything else is production.
kit::TKitTipoAmbiente AmbienteConfiguracao(const QString& texto);

// Progress of the issuing: a stage (1 build, 2 send and wait, 3 status and query, 4 offline issue,
// 5 printing) and a text.
using TProgressoNFCe = std::function<void(int Estagio, const QString& Texto)>;

class TXmlVenda;

class TbvNFe {
public:
  // Reads the settings and the emitter and configures the component; a failing step raises
  // "bvNFe.<step>: <message>" and no object is made. aExibeStatus: its routines show their messages and
  // ask for missing input.
  explicit TbvNFe(bv::db::Connection* conn = nullptr, bool aExibeStatus = true);
  ~TbvNFe();

  // The document's environment, as the settings store it.
  kit::TKitTipoAmbiente Ambiente = kit::taHomologacao;
  // The shop's tax-reform switch (configuracao2.ativaregrasreforma); read when the object is made.
  bool AtivaRegrasReformaDB = false;
  // Whether the current document carries the IBS/CBS groups: the switch, for sales of 2026 on.
  bool AtivaRegrasReformaDocumento = false;
  // The QR-code version the last build chose (2.00 offline for a CPF, else 3.00).
  kit::TpcnVersaoQrCode VersaoQRCode = kit::veqr300;
  TEmitenteDFe Emitente;

  kit::nfe::TNFe& NFe() { return *FNFe; }
  // The connection given when made; null for the default one.
  bv::db::Connection* Conexao() const { return FConn; }
  kit::TKitNFe& Componente() { return *FKitNfe; }
  const TConfiguracaoNfce& ConfigNfce() const { return FConfigNfce; }

  // The error log gets one line, once per run, for each QR code or consultation address the services table
  // marks unconfirmed when a document is built with it.
  static void RegistraEnderecoNaoConfirmado(const QString& UF, const QString& Servico, const QString& URL);
  // Reads the settings row and the emitter again and applies them to the component.
  void ConfiguraComponente();
  // The receiver of progress reports; may be empty.
  TProgressoNFCe OnProgresso;
  // The configured certificate's CNPJ or CPF and its expiry; the certificate layer's errors pass on.
  QString Certificado_CnpjCpf();
  TDateTime Certificado_Date();
  // Lets the operator choose a certificate of the store; its serial number (empty when cancelled).
  QString SelecionarCertificado();
  // The last build's XML as the writer serialized it, and the writer's alerts.
  const QByteArray& XMLOriginal() const { return FXml; }
  const QStringList& Alertas() const { return FAlertas; }

  // Empties the document.
  void LimparComponente();
  // Builds and serializes the sale's document; Contingencia for an offline issue. Answers venda.numeronf.
  QString GerarNFCe(int32_t CodVenda, bool Contingencia);
  // LimparComponente, then the online build; the unsigned XML.
  QByteArray CriarXML(int32_t CodVenda);

  // Asks SEFAZ for the protocol of the sale's key and applies the answer (see TrataRetornoConsulta).
  // ExibirRetorno offers the key for editing first and shows the answer or the failure; CarregaXml loads the
  // newest stored document so that the answer completes it. False without a key, for cStat 217 and on a
  // failure shown.
  bool Consultar(int32_t CodVenda, bool ExibirRetorno, bool CarregaXml);
  // The same from the document itself: the stored XML of the sale's key, or else the saved file of the
  // key rebuilt from the sale (offline emission first, then normal). False when neither exists; a stored
  // XML that cannot be read raises.
  bool ConsultarXML(int32_t CodVenda, bool ExibirRetorno);
  // The saved file of a key: the NF-e folder, the key (its digits) and "-nfe.xml".
  QString CaminhoXmlNFe(const QString& Chave);
  // The sale's access key for an emission-type digit, from its stored identification and the emitter.
  QString ChaveAcessoVenda(int32_t CodVenda, int TipoEmissao);

  // Issues the sale's NFC-e: online, or offline while the till is in contingency. A till whose contingency
  // may end tries online first and leaves contingency only when that succeeds. With PermiteDuplicar a sale
  // whose online attempt put the till into contingency is copied and the copy issued offline (Codvenda
  // becomes the copy's). True when the document was authorised or issued offline.
  // A till that leaves contingency here sends its documents waiting as "Contingência" at once (unless the
  // settings leave them to the back office).
  bool Transmitir(int32_t& Codvenda, bool PermiteDuplicar);
  // The same from the sale's situation as the caller has just read it.
  bool Transmitir(int32_t& Codvenda, bool PermiteDuplicar, const TController_Caixa::TSituacaoEmissao& Situacao);
  // Transmitir, or the sale's NFC-e issued all the same as its row says (a sale whose answer SEFAZ gave to
  // the query that follows a failed or repeated send: Transmitir answers false then).
  bool TransmitirOuEmitida(int32_t& Codvenda, bool PermiteDuplicar);
  // What the last Transmitir did to the till's contingency: the online attempt's connection failure put the
  // till into it (the reason stored on the sale's row), or a successful attempt ended it.
  bool EntrouContingencia = false;
  bool SaiuContingencia = false;
  // Built, signed and marked (its key and signed document stored, no status) before it is sent; the answer
  // stored. A rejection or a transport failure asks SEFAZ for its key; a connection failure, or a fault of
  // SEFAZ's server, puts the till into contingency and gives false, any other failure raises. A marked sale
  // is asked of SEFAZ first and, when SEFAZ does not hold it, sent again as stored; SEFAZ not answering
  // that query is the road of a failed send. An answer that cannot be stored is asked for at once, and
  // otherwise the sale stays locked by its mark and the failure raises.
  bool TransmitirOnline(int32_t CodVenda);
  // A sale whose number's voiding left for SEFAZ: copied under a new number and issued as Transmitir
  // issues it (Codvenda becomes the copy's); the copy authorised, the first number is voided at once.
  bool TransmitirSobNovoNumero(int32_t& Codvenda, bool PermiteDuplicar);
  // The send and the query after it got no answer (Falha, the transport's Codigo at Url): a connection
  // failure, or a fault of SEFAZ's server, stores its reason on the row and puts the till into contingency
  // (false); any other failure, or one while the settings forbid contingency, raises.
  bool SemRespostaDaSefaz(int32_t CodVenda, const QString& Numero, const QString& Falha, int Codigo,
                          const QString& Url);
  // Built with the offline emission type, signed and stored as "Contingência" with the values that
  // rebuild it.
  bool TransmitirOffLine(int32_t CodVenda, int32_t CodCaixa);
  // Sends a document issued offline: the stored signed document as it is (rebuilt only when there is none
  // or it is no offline document). On a failure SEFAZ is asked for its key; Retorno shows a failure left.
  // True when authorised or when the query applied an answer.
  bool TransmitirNFContingencia(int32_t Codvenda, bool Retorno, bool CarregaXmlGerado);
  // Rebuilds and signs the sale's document (not in contingency) and asks SEFAZ for its key, applying the
  // answer. A failure is logged, shown when ExibeMensagem, and gives false.
  bool RecomporXML(int32_t CodVenda, bool ExibeMensagem);
  // Asks SEFAZ for the sale's key (the stored one, else the one its stored identification gives): nothing
  // is rebuilt to ask. A known answer is applied; a sale SEFAZ holds authorised without a stored document
  // then has its document rebuilt and stored with the answer. The answer's cStat; raises when SEFAZ did
  // not answer. Resposta, when given, takes SEFAZ's answer even when it could not be stored (0: none).
  int ConsultaDocumento(int32_t CodVenda, int* Resposta = nullptr);
  // A sale whose document left for SEFAZ with no answer stored (a key with no status): SEFAZ is asked for
  // its key with the stored document loaded, and its answer stored. When SEFAZ cannot be asked the sale
  // takes the road of a send whose query failed too: the till enters contingency and the sale's copy is
  // issued offline (CodVenda becomes the copy's), its first number left for SEFAZ to settle. The answer's
  // cStat, 0 for the copy; raises when neither could be done.
  int ConsultaEnviada(int32_t& CodVenda);
  // The sale's contingency copy (the one made before, when it has one) with its offline document
  // (CodVenda becomes the copy's); a copy issued before is left as it is.
  bool EmiteCopiaContingencia(int32_t& CodVenda);
  // Stores the document of an XML file as the sale's newest stored XML (not validated) when its number,
  // model and series are the given ones. Never raises: false for another document or any failure.
  bool GravaXmlByFile(const QString& FileName, int32_t CodVenda, int32_t NumeroNF, int32_t Modelo, int32_t Serie);
  // Every sale of the till (0: of every till) waiting as "Contingência", in turn; how many were
  // authorised (or took SEFAZ's answer).
  // Total, when given, takes how many were waiting.
  int AtualizarNotasContigencia(int32_t CodCaixa, int* Total = nullptr);
  // The till's contingency ended (by the screens or at start): its waiting documents sent, unless the
  // settings leave them to the back office. How many were waiting and how many of them were sent.
  struct TEnvioContingencia {
    int Enviadas = 0;
    int Total = 0;
  };
  TEnvioContingencia SaiuDeContingencia(int32_t CodCaixa);
  // When set, the issue keeps the sale's emission date and time; Transmitir clears it.
  bool NaoAtualizarDataHora = false;

  // The status service of SEFAZ: true only when it answers that the service is running (cStat 107); an
  // answer of any other status, or a failure to reach it, is false, so no till leaves contingency on an
  // answer that the service is stopped. Never raises.
  bool StatusServico();
  static bool ServicoEmOperacao(int cStat) { return cStat == 107; }
  // Answers that say nothing of a document: the service stopped (108, 109) or failing (999). SEFAZ is
  // then unavailable, as when it cannot be reached.
  static bool SefazIndisponivel(int cStat) { return cStat == 108 || cStat == 109 || cStat == 999; }
  // SEFAZ denied the document's use: it keeps the document and its number, and the sale cannot exist.
  // What the operator reads of such an answer; the reason stored while the till is in contingency.
  static QString TextoIndisponivel(int cStat, const QString& xMotivo);
  // The reason stored for a connection failure of the send (empty: not a connection failure).
  static QString MotivoFalhaConexao(const QString& Falha);
  // What the operator reads of a sale whose NFC-e SEFAZ denied.
  static QString TextoDenegada(int32_t CodVenda, bv::db::Connection* Conn = nullptr);
  static bool UsoDenegado(int cStat) { return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303; }
  // How far behind SEFAZ's clock a normal emission's dhEmi may be (older: refused 704).
  static constexpr int kMinutosToleranciaEmissao = 5;
  // The till enters contingency unless the settings forbid it; the forced form also sets the shop-wide
  // switch.
  void ContingenciaEntrar(int32_t CodCaixa);
  void ContingenciaEntrarForcada(int32_t CodCaixa);

  // ---- Cancelling and voiding (bvNFe.Cancelamento.cpp) ----
  // A justification SEFAZ takes: 15 to 255 characters once trimmed. The refusal's text, empty when valid.
  static QString JustificativaInvalida(const QString& Justificativa);
  // Cancels the sale's authorised NFC-e (event 110111). The result is a refusal text, empty when SEFAZ
  // registered the event (or the operator cancelled the prompt), and shown when the object shows its
  // status; SEFAZ's refusal raises. A lost answer is followed by a protocol query, and the sale is marked
  // only by SEFAZ's answer.
  QString CancelarVenda(int32_t Codvenda, const QString& Justificativa);
  // Cancels an authorised sale by substitution with the key of its contingency copy (event 110112), with
  // the justification given, else "Sem Retorno da Sefaz de Origem". SEFAZ answering that
  // it holds the event already (573), or its answer lost, is settled by the query of the document. A
  // cancelled sale keeps the document SEFAZ holds: the authorised one with its protocol and its event.
  void CancelarVendaSubistituicao(int32_t Codvenda, const QString& ChaveContingencia, bool ExibeRetorno,
                                  const QString& Justificativa = {});
  // Voids the sale's number at SEFAZ once a protocol query shows SEFAZ never authorised it. True when
  // voided now.
  bool InutilizaVenda(int32_t Codvenda, const QString& Justificativa, bool ExibirRetorno);
  // The numbers of the till (0: of every till) SEFAZ has still to settle: a number given up to a contingency
  // copy after a failed send, a number given up locally ("Contingência Inut."), and a number SEFAZ holds
  // authorised although its sale moved to a copy or was given up. Each is asked of SEFAZ by its key: a
  // document SEFAZ holds is cancelled (by substitution with the copy that stays, else the ordinary way),
  // one it does not hold has its number voided. What was done, and what could not be, is logged and kept in
  // Acertos for the operator. Stops at the first call SEFAZ does not answer.
  void AcertaNumerosPendentes(int32_t CodCaixa);
  // The operator's texts of the settlements the last AcertaNumerosPendentes made or could not make.
  QStringList Acertos;
  // When set, each of those texts is told through it as soon as its settlement is stored, so that a stop
  // later in the settling loses none told; AcertosAvisados counts the ones of Acertos told so.
  std::function<void(const QString&)> AvisaAcerto;
  int AcertosAvisados = 0;
  // Cancels a sale's document that SEFAZ holds authorised although the sale holds another (its
  // contingency copy) or was given up: by substitution referencing the copy (sent first when it waits
  // offline), by the ordinary cancellation when no authorised copy stays. True when cancelled; the
  // operator's text goes to Acertos either way. Justificativa is the operator's, when one was given.
  bool CancelaDuplicata(int32_t Codvenda, const QString& Justificativa = {});
  // A settlement's text kept in Acertos, and told at once when AvisaAcerto is set.
  void Acerto(const QString& Texto);
  // Voids a range of numbers of a model/series; no sale is touched. True for cStat 102.
  bool InutilizarFaixa(int32_t CodModeloSerie, int32_t nInicial, int32_t nFinal, const QString& Justificativa,
                       QString& Protocolo, QString& xMotivo);
  // Gives up a document issued offline, without SEFAZ: "Contingência Inut.". Always true.
  bool InutilizaContingencia(int32_t Codvenda, const QString& Justificativa);

  // ---- Stored documents checked against the sale (bvNFe.Validacao.cpp) ----
  // The row's authorised NF-e: schema-valid, with a protocol, its status matching (100/150 "Transmitida",
  // 101 "Cancelada") and numbered NumeroNf. The verdict and environment are saved on the row; a valid row
  // deletes the sale's other rows, one of another number is deleted. False on any failure (row invalid).
  bool ValidaXML(TXmlVenda& XmlVenda, int32_t NumeroNf, const QString& Status);
  // The same for a stored voiding: a protocol, 102 only with "Inutilizada", NumeroNf inside its range (else
  // the row is deleted and XmlVenda cleared).
  bool ValidaXmlInutilizado(TXmlVenda& XmlVenda, int32_t NumeroNf, const QString& Status);
  // A sale "Transmitida", "Cancelada" or "Contingência" whose newest stored document is valid: the sale's
  // dates, totals and items take the document's values wherever they differ (money to 4 decimals).
  void ValidaValoresPeloXML(int32_t CodVenda);

private:
  // The sale's dates and totals, and then its items, take the document's values where they differ.
  void ValidaTotaisPeloXML(TVenda& Venda, const kit::nfe::TNFe& nfe);
  void ValidaProdutosPeloXML(bv::TObjectList<TProdutoVenda>& Itens, const kit::nfe::TNFe& nfe);

public:

  // ---- The receipt (bvNFe.Saida.cpp) ----
  // Prints the sale's DANFCe from its newest stored XML, and the cancellation receipt after it for a
  // cancelled sale; the preview instead when the settings ask for it and no direct printer is set. A sale
  // without NFC-e, or not transmitted, shows why and prints nothing. Raises on a printer or layout failure.
  void Imprimir80C(int32_t CodVenda);
  // Imprimir80C of the sale whose document the last Transmitir authorised and stored, from what it stored
  // (status, signed XML) and the texts it built the document from, with no read; for any other sale, and
  // when that Transmitir stored nothing, Imprimir80C.
  void Imprimir80CEmitida(int32_t CodVenda);
  // The receipt as PDF: 80 mm with the QR code at the side, or 58 mm with it below.
  QByteArray getPDFCupomNormal(int32_t CodVenda);
  QByteArray getPDFCupom56C(int32_t CodVenda);
  // Mails the XML and the PDF to aEmail; an empty address asks for it (proposing the customer's, and
  // offering to store a new one) when messages are on. Never raises: the result text says what happened,
  // shown when messages are on (but not "E-Mail Não Configurado").
  QString EnviarEmail(int32_t CodVenda, const QString& aEmail);
  // The A4 DANFE of an entry invoice's XML as "<NumeroNF> - <ChaveAcesso>.pdf" in the folder Caminho;
  // nothing without an XML. Never raises: a failure goes to the error log.
  void SalvarPDFEntrada(const QByteArray& ArquixoXML, const QString& Caminho, const QString& NumeroNF,
                        const QString& ChaveAcesso);
  // Posts the sale's receipt PDF to the station's WhatsApp message service for the number (any format;
  // "55" and its digits go), with the shop's token. Never raises and shows nothing: the result text says
  // what happened ("Enviado" when the service took it).
  QString EnviarWhatsapp(int32_t CodVenda, const QString& WhatsApp);
  void ExibeStatus(bool aExibeStatus) { FExibeStatus = aExibeStatus; }
  // Set: the receipt prints on this printer, never previewed.
  QString ImpressoraDireta;
  // The receipt's settings as read now, or as given.
  kit::TConfDanfce ConfDanfce(const TController_Configuracao::TConfiguracaoCupom* lida = nullptr) const;
  // The mail server as the configuration set it.
  const kit::TConfEmailNfce& ConfEmail() const { return FEmail; }

  // True when an item of the sale is a product with a LC 224/2025 benefit code; never raises.
  bool VendaTemProdutoBeneficioLC224(int32_t CodVenda);

private:
  // CancelarVenda without showing its result text.
  QString CancelaVendaNaSefaz(int32_t Codvenda, const QString& Justificativa);
  // Gives back the stock of an invalidated sale, unlinks it from delivery, order and table and reverses
  // its payments; inside the caller's transaction.
  void EstornaVendaInvalidada(int32_t CodVenda, bv::db::Connection* conn);
  // Asks SEFAZ for a key and applies a known answer to the sale; the answer's cStat (0 when the query
  // failed, with its text in Falha).
  int ConsultaChave(int32_t CodVenda, const QString& Chave, QString& Falha);
  // Marks that a cancellation or voiding got no answer: the sale is queried before anything else next time.
  void MarcaRespostaPerdida(int32_t CodVenda, bool Perdida);
  void GravaRetornoEnvio(int32_t CodVenda);
  // The loaded document stored without an answer before it leaves: the row with its key and an empty status,
  // and the signed XML. A stop after SEFAZ took it finds the sale locked, its document and its key.
  void GravaXmlSemRetorno(int32_t CodVenda);
  // GravaRetornoEnvio in one round trip, for the row the issue generated with its stock already moved;
  // false when it cannot go so (MySQL, a caller's transaction), and nothing was written.
  bool GravaRetornoJunto(int32_t CodVenda, TNFce& row, bv::db::Connection* conn);
  // The NFC-e row takes the send's answer: its protocol, receipt, status and key.
  void PreencheRetornoEnvio(TNFce& row);
  bool TrataRetornoConsulta(int32_t CodVenda, bool ExibirRetorno);
  // The mark of a document SEFAZ refused and does not hold (a query answered 217) taken off: the row and
  // its stored documents go and the sale's code is cleared, so the next issue builds it again (a new key,
  // the date of that issue) and its items and payments may be changed.
  void DesfazMarca(int32_t CodVenda, const QString& Motivo);
  // A denial SEFAZ gave: the row final as "Denegada" with the document and the denial's protocol, the
  // stock and the payments given back; inside one transaction.
  void GravaDenegada(int32_t CodVenda, int CStat, const QString& XMotivo, const QString& NProt,
                     const QByteArray& Documento);
  // Called while a query's failure is handled: an answer whose digest is not the document's is logged and
  // told in the program's words; any other failure goes on as it is.
  [[noreturn]] static void RelancaRespostaDaConsulta(const std::exception& E);
  // Empty while the services table names the station's SEFAZ (its authorisation address for the state and
  // environment); otherwise the operator's text saying that no SEFAZ is configured.
  QString SemSefaz();
  // The operator's text of a failed SEFAZ call: a transport failure (Codigo, libcurl's, not 0: nothing
  // answered at Url) or a fault of SEFAZ's server (a SOAP fault, an HTTP server error) in the program's
  // words, the component's text Falha going to the error log with it; any other failure as Falha says it.
  QString TextoFalhaSefaz(const QString& Rotina, const QString& Falha, int Codigo, const QString& Url);
  // TextoFalhaSefaz of the call that just failed, shown; a failure that is no transport one goes to the
  // frame's guard as it is.
  void ExibeFalhaSefaz(const QString& Rotina, const std::exception& E, const QString& TextoBanco);
  void ConfiguraInfoGeral();
  void ConfiguraCertificado();
  void ConfiguraWebServices();
  void ConfiguraPastas();
  void ConfiguraDanfe();
  // The mail server of the settings row; the subject, body and addressee are the message's.
  void ConfiguraEmail();
  void InformaProgresso(int Estagio, const QString& Texto);
  // The component's status changes: progress reports, and the loading window when messages are on.
  void TextoProgresso();
  // Empties the document list and loads the sale's newest stored XML (the saved file of its key when no
  // row holds one); raises when there is neither.
  kit::nfe::TNFe& CarregaXmlArmazenado(int32_t CodVenda);
  // The same from the XML text given (the saved file of the key when it is empty).
  kit::nfe::TNFe& CarregaXml(int32_t CodVenda, const QString& Xml);
  QByteArray PDFCupom(int32_t CodVenda, bool Cupom56);
  // The sale's texts the document is written from: its items' descriptions and its payments' names, and
  // the emitter's.
  kit::TTextosOrigem TextosOrigem(const bv::TObjectList<TProdutoVenda>& Itens,
                             const bv::TObjectList<TPgtoVenda>& Pagamentos) const;
  kit::TTextosOrigem TextosDaVenda(int32_t CodVenda) const;
  // What the receipt needs of the document just stored; Imprimir80C reads it otherwise.
  struct TEmitidaAgora {
    int32_t CodVenda = 0;
    QString Status;
    QString Xml;
    kit::TTextosOrigem Textos;
    // The receipt's settings, read with the stored answer (none: read when it prints).
    std::optional<TController_Configuracao::TConfiguracaoCupom> Cupom;
  };
  void Imprimir80C(int32_t CodVenda, const TEmitidaAgora* Emitida);
  // Set by the last online issue once its document was stored; emptied by each Transmitir.
  std::unique_ptr<TEmitidaAgora> FEmitida;
  // The next GerarNFCe stores the date and time (TransmitirOnline and TransmitirOffLine set it).
  bool FDataNaGeracao = false;
  // The sale's NFC-e row as the last GerarNFCe read it; the answer of the send that follows is stored on
  // it, as nothing else writes that row meanwhile.
  std::unique_ptr<TNFce> FNFceGerada;
  // What the running Transmitir started from (its sale's regime and XML copy folder among it), for
  // that sale only; empty outside Transmitir.
  std::optional<TController_Caixa::TSituacaoEmissao> FSituacao;
  // Every active item of that sale was moved out of stock when the last GerarNFCe read it.
  bool FEstoqueMovido = false;
  // The texts of the document the last GerarNFCe built.
  kit::TTextosOrigem FTextosGerados;
  void GerarIde(TVenda& Venda, const TNFce& NFce, kit::nfe::TIde& Ide, bool Contingencia);
  void GerarEmitente(kit::nfe::TEmit& Emit);
  bool GerarDestinatario(const TVenda& Venda, kit::nfe::TDest& Dest, QString& UFCons);
  // The sold batches of a sale by item (sequencia).
  using TLotesPorItem = std::multimap<int32_t, const TLoteProdutoVendaNF*>;
  // One item of the document per item of the sale, in their order, numbered from 1.
  void ProdutosNFCe(const bv::TObjectList<TProdutoVenda>& Itens, kit::nfe::TDetCollection& Det,
                    const QString& UFCons, const TLotesPorItem& Lotes);
  void GerarItemNFCe(const TProdutoVenda& Item, kit::nfe::TDetCollectionItem& Det, int NItem, const QString& UFCons,
                     const TLotesPorItem& Lotes);
  void GerarPagamentos(const bv::TObjectList<TPgtoVenda>& Pagamentos, kit::nfe::TpagCollection& Pag);

public:
  // Payment lines whose net amount (less the change) misses the document's total only by their own
  // rounding (up to a cent a line) are made to match it: the remainder goes to the last line. A larger
  // difference is left as it is.
  static void AjustaRestoPagamentos(kit::nfe::TpagCollection& Pag, Currency vNF);
  // The item's IBS/CBS group from its stored columns, when the document carries the tax-reform groups.
  void GerarImpostoItem(const TProdutoVenda& Item, kit::nfe::TDetCollectionItem& Det);

private:
  void GerarTotais(const kit::nfe::TDetCollection& Det, kit::nfe::TTotal& Total);
  void GerarTransporte(const TVenda& Venda, kit::nfe::TTransp& Transp, kit::nfe::TIde& Ide, bool Endereco);
  void GerarAutXML(kit::nfe::TautXMLCollection& AutXML);
  void GerarInfAdicionais(const TVenda& Venda, kit::nfe::TInfAdic& InfAdic);

  bv::db::Connection* FConn;
  std::unique_ptr<kit::TKitNFe> FKitNfe;
  TConfiguracaoNfce FConfigNfce;
  std::unique_ptr<kit::nfe::TNFe> FNFe;
  QByteArray FXml;
  QStringList FAlertas;
  bool FExibeStatus = true;
  // The last online send failed and the query after it applied SEFAZ's answer.
  bool FRespondidaPorConsulta = false;
  // The last TransmitirNFContingencia or InutilizaVenda got no answer from SEFAZ (to the send or the query).
  bool FSemRespostaSefaz = false;
  // Why the last InutilizaVenda voided nothing, shown or not.
  QString FFalhaInutilizacao;
  // Why the last CancelarVendaSubistituicao cancelled nothing, in the operator's words.
  QString FFalhaSubstituicao;
  // The failure of the SEFAZ call that just failed (the component's text Falha) in the operator's words of
  // TextoFalhaSefaz; SEFAZ's raw answer goes to the log only.
  QString FalhaSefaz(const QString& Rotina, const QString& Falha);
  // Inside the caller's transaction: the sale's NFC-e stored as cancelled with SEFAZ's answer and the
  // document SEFAZ holds, its payments and stock given back.
  void GravaCancelada(int32_t Codvenda, int CStat, const QString& XMotivo, const QByteArray& Xml,
                      bool GuardaMotivoAnterior, bv::db::Connection* Conn);
  // Inside the caller's transaction: the sale's NFC-e row final in Status with SEFAZ's answer (the protocol
  // when given; the former motive kept when asked) and the document; true when the row was not in that
  // status before.
  bool GravaEstadoFinal(int32_t Codvenda, const QString& Status, int CStat, const QString& XMotivo,
                        const QString* NProt, const QByteArray& Xml, bool GuardaMotivoAnterior,
                        bv::db::Connection* Conn);
  // Empty when the status service says SEFAZ is in operation; otherwise the operator's text of why not.
  QString FalhaServico(const QString& Rotina);
  // The sale's stored document as SEFAZ holds it now: asked by the document, the authorised one with its
  // protocol and its events. CStat is the query's answer (0 when it failed, its text in Falha); without
  // events in the answer, Documento as it is.
  QByteArray DocumentoNaSefaz(int32_t CodVenda, const QByteArray& Documento, int& CStat, QString& Falha);
  // The sale's document the last send had authorised could not be stored: asked by its key at once, the
  // sale locked by its stored key until SEFAZ's answer is.
  void RecuperaRespostaNaoGravada(int32_t CodVenda, const std::exception& Falha);
  // The receipt columns of configuracao, read when the component is configured.
  kit::TConfDanfce FConfDanf;
  // The mail server, as ConfiguraEmail set it.
  kit::TConfEmailNfce FEmail;
};
