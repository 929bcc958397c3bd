#pragma once
// A SEFAZ of the NF-e services on loopback: HTTPS with the test CA, a client certificate of that CA
// required, SOAP 1.2. Before it answers it checks each request as SEFAZ does: the content type and the
// action of the service, the envelope, the message (unpacked from Base64 and gzip for a zipped lot) valid
// against its service's schema, every NF-e signature verified by xmlsec1 against the test CA, and the
// check digit of every access key. A request that fails a check is answered with 215 and its problem is
// recorded. The answer otherwise follows the scenario set.
#include "support/fakes/bvFakeHttps.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
#include <mutex>

namespace bvtest::fakes {

enum class CenarioSefaz {
  Normal,           // status 107; authorisation 104 with 100; receipt query 104 with 100; query of a key
                    // received 100;
                    // events 128 with 135
  Autoriza150,      // the protocol says 150 (authorised out of time), on the query too
  Rejeita539,       // duplicate with a different key (SEFAZ holds the document: its key is kept)
  Rejeita204,       // duplicate (SEFAZ holds the document: its key is kept)
  Recebe103,        // authorisation: lot received (103) with a receipt; receipt query: 105 once, then 104
                    // (in every scenario a receipt it never gave is answered 106, lot not found)
  Consulta217,      // query: no record of the key
  Consulta110,      // query: denied (110, with the denial's protocol)
  Denega110,        // authorisation: the document denied (110, with its protocol), its key kept; query: denied
  FalhaSoap,        // a SOAP fault with status 200
  PaginaHtml500,    // an HTML error page with status 500
  SemResultado,     // an envelope without the result element
  ComPrefixo,       // the result element carries a namespace prefix
  CorpoEscapado,    // the answer escaped inside the result element
  DigValErrado,     // the protocol's digVal is not the document's
  DigValCaixa,      // the protocol's digVal is the document's with the case of its letters swapped
  Lento,            // no answer in time: every answer is held until the client gives up
  Cancela573,       // events: lot processed (128), the event refused as a duplicate (573)
  Consulta101,      // query: cancelled, with the authorisation protocol and the cancellation event
  RecusaLoteEvento, // events: the lot refused (489) before any event is looked at
  ConsultaEventos,  // query: cancelled, with the authorisation protocol, the cancellation (ProtocoloEvento)
                    // and then a correction letter (135250000012399), each event whole
  Consulta135,      // query: 135 (event registered) without a protocol of the document, with a correction letter
  ConsultaAmbiente3, // query: the authorised answer (100, with its protocol) under the unknown environment 3
  CscRecusado,      // security-code administration: refused (462)
  Distribuicao137,  // distribution: nothing found
  Distribuicao589,  // distribution: NSU above the highest
  Consulta102,      // query: the number voided (102), no protocol of a document
};

struct RequisicaoSefaz {
  QString Servico; // "NFeStatusServico4", "NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4",
                   // "NFeRecepcaoEvento4", "NFeInutilizacao4", "NFeDistribuicaoDFe", "CscNFCe"
  QByteArray Envelope;
  QString Mensagem; // the service message, unpacked
  bool Zipada = false;
};

class FakeSefaz {
public:
  FakeSefaz(const CertificadosTeste& certificados, const QString& pastaSchemas);
  ~FakeSefaz();

  // A scenario set starts over: the next receipt query is its first.
  void Cenario(CenarioSefaz c)
  {
    std::lock_guard lock(mutex_);
    consultasRecibo_ = 0;
    cenario_ = c;
  }
  // The answer of the normal scenario to an event (135, 155, 218, 501, ...) and to a voiding (102, 241,
  // 563, ...); a refused one carries no protocol. Read when a request comes.
  std::atomic<int> CStatEvento{135};
  std::atomic<int> CStatInutilizacao{102};
  // A service stopped (108, 109) or failing (999) while set: the status service, every authorisation lot
  // and every protocol query answer it, and nothing is registered (0: in operation).
  std::atomic<int> CStatParalisado{0};
  // An NCM SEFAZ does not know: a document with an item of it is refused (778) and its key not registered.
  // A normal emission (tpEmis 1) whose dhEmi is older than MinutosTolerancia is refused as late (704), its
  // key not registered either: a refused document leaves nothing at SEFAZ, so its query answers 217.
  void NcmRecusado(const QString& ncm)
  {
    std::lock_guard lock(mutex_);
    ncmRecusado_ = ncm;
  }
  // The versao of the protocol query's answer, which need not be the request's.
  void VersaoConsulta(const QString& versao)
  {
    std::lock_guard lock(mutex_);
    versaoConsulta_ = versao;
  }
  static constexpr int MinutosTolerancia = 5;
  // Off: a document's dhEmi is not checked (fixed documents of the component's own tests).
  std::atomic<bool> ConfereAtraso{true};
  // Only these services ("NFeRecepcaoEvento4", ...) do not answer in time, whatever the scenario: the
  // request is taken (and what it does, done), its answer held until the client gives up.
  void ServicosLentos(const QStringList& servicos)
  {
    std::lock_guard lock(mutex_);
    lentos_ = servicos;
  }
  // Only these services lose their answer, whatever the scenario: the request is taken (and what it does,
  // done: a lot's documents are authorised, an event registered, a number voided) and the connection is
  // closed without a word, told to the client at once.
  void ServicosSemResposta(const QStringList& servicos)
  {
    std::lock_guard lock(mutex_);
    semResposta_ = servicos;
  }
  // The receipt time the status answer carries, as SEFAZ's clock gives it ("": the fake's clock).
  void DhRecbtoStatus(const QString& dh)
  {
    std::lock_guard lock(mutex_);
    dhRecbtoStatus_ = dh;
  }
  // A services table naming this fake for SP, both models and environments; returns its file name.
  QString GravaTabelaServicos(const QString& pasta) const;
  QString Url() const { return https_.Url(); }
  // The protocol number the fake gives; with ProtocoloPorChave each authorisation has its own, made of its
  // key (state, year, series and number), so the protocol query answers the same one.
  static constexpr const char* Protocolo = "135250000012345";
  std::atomic<bool> ProtocoloPorChave{false};
  static constexpr const char* Recibo = "351000000098765";
  static constexpr const char* ProtocoloEvento = "135250000012346";
  // The key of the documents the distribution gives (normal scenario): the summary of an NF-e, the summary of
  // its correction letter (sequence 3), the NF-e and the letter, then one document that is not gzip.
  static constexpr const char* ChaveDistribuida = "35250244555666000199550010000012341000012347";

  Registro<QString> problemas;
  Registro<RequisicaoSefaz> requisicoes;
  // The keys of the documents it received in authorisation lots; a test adds those sent before it began.
  // The protocol query answers 217 for any other key. A lot with one of them again is answered 204
  // (duplicate, with that authorisation's protocol and time), one with the number of one of them under
  // another key 539 (naming that key), as SEFAZ answers.
  Registro<QString> chaves;
  // The ranges it voided, each "<year>|<CNPJ>|<model>|<series>|<first>|<last>" (numbers without leading
  // zeros); a test adds those voided before it began. As SEFAZ answers: the same range voided again is
  // refused 563, a range with a number of one of them 256, and a document whose number one holds 206 (its
  // key not received).
  Registro<QString> inutilizadas;
  // The keys whose cancellation it registered while LembraCancelamentos; the protocol query then answers
  // 101 for them, with the processed event, and a cancellation of the same kind sent again is refused as a
  // duplicate event (573), one of the other kind as already cancelled (218) (off: every cancellation stands
  // alone, as the event tests of the web services expect).
  Registro<QString> canceladas;
  std::atomic<bool> LembraCancelamentos{false};
  // The processed cancellation event it keeps for a key of `canceladas` ("" when none), and one read back
  // from a record of an earlier run.
  QString EventoRegistrado(const QString& chave);
  void GuardaEvento(const QString& chave, const QString& procEvento);
  // The digest of the document it authorised under a key ("" when none), which its protocol carries in every
  // answer about that key; one read back from a record of an earlier run.
  QString DigValDe(const QString& chave);
  void GuardaDigVal(const QString& chave, const QString& digVal);
  // The digests of what it authorised forgotten (the keys in `chaves` are cleared apart).
  void EsqueceDigVals();
  FakeHttps& Https() { return https_; }
  // SEFAZ out of reach (its port refuses connections) and back on the same address.
  void Fora() { https_.Fora(); }
  void Volta() { https_.Volta(); }
  // SEFAZ reached but mute: every connection held without its TLS handshake until the client gives up.
  void SemHandshake(bool calada) { https_.SemHandshake(calada); }

private:
  RespostaHttp Atende(const RequisicaoHttp& r);
  QString Resultado(const QString& servico, const QString& mensagem);
  // SEFAZ's refusal of a cancellation of a key it holds cancelled (573 or 218); 0 for any other event.
  int EventoRepetido(const QString& chave, const QString& tipo);
  // 563 when it voided the voiding's range, 256 when it voided a number of it; else 0, and the range is
  // recorded as voided.
  int InutilizacaoRepetida(const QString& mensagem);
  // It voided the number of the document of this key.
  bool NumeroInutilizado(const QString& chave) const;

  const CertificadosTeste& certificados_;
  QString pastaSchemas_;
  FakeHttps https_;
  std::atomic<CenarioSefaz> cenario_{CenarioSefaz::Normal};
  std::mutex mutex_;
  QString dhRecbtoStatus_;
  QString chave_, digVal_;
  // The key or number of the last lot's document that it held already (empty: a new one).
  QString duplicada_;
  // The refusal of the last lot's document (0: none) and its reason.
  int recusa_ = 0;
  QString motivoRecusa_;
  QString ncmRecusado_;
  QString versaoConsulta_ = QStringLiteral("4.00");
  // The last lot's document has a number it voided.
  bool inutilizada_ = false;
  QStringList lentos_;
  QStringList semResposta_;
  int consultasRecibo_ = 0;
  std::map<QString, void*> schemas_; // parsed schemas by file
  std::map<QString, QString> eventos_; // the processed cancellation event of a key in `canceladas`
  std::map<QString, QString> digVals_; // the digest of the document authorised under a key
};

} // namespace bvtest::fakes
