#pragma once
// A PIX provider on loopback over HTTPS, speaking the Central Bank's PIX API under "/api/v2": an OAuth2
// token endpoint ("/oauth/token", client credentials in a Basic header, expiring tokens), the charge
// ("/cob"), due-date charge ("/cobv"), received-PIX and refund ("/pix"), recurrence-location ("/locrec")
// webhook ("/webhook", "/webhookrec", "/webhookcobr"), recurrence ("/rec"), recurrence-request
// ("/solicrec") and recurring-charge ("/cobr", three retries within seven days) resources, and the
// payload of each charge's location ("/qr/v2/<id>") as a JWS signed with a key of its own (ES256), whose
// header names the key ("kid") and the key set that holds it ("jku", "/jwks" on its own host).
// It checks what it is sent strictly (method, path, headers, JSON members and their forms, token) and
// answers the API's problem objects (RFC 7807 with the API's "type" values) where the API does. It keeps
// its clients' connections open between requests, as a provider does.
#include "support/fakes/bvFakeHttps.h"

#include <QJsonObject>
#include <QMap>
#include <QSet>

#include <atomic>
#include <mutex>

namespace bvtest::fakes {

// How one provider differs: its token request, its paths, the headers and query it insists on, whether
// it asks for the client certificate, and the answers it gives where it departs from the Central Bank
// API. The default is the plain API.
struct PerfilPsp {
  enum class Token {
    Basic,        // credentials in a Basic header; form grant_type (and scope)
    Formulario,   // client_id and client_secret in the form (and grant_type, scope)
    SemSegredo,   // client_id in the form, no secret anywhere
    BasicJson,    // Basic header; JSON body with grant_type and scope
    BasicSoGrant, // Basic header; the form is exactly grant_type=client_credentials
  };
  QString Nome = QStringLiteral("padrão");
  QByteArray CaminhoToken = "/oauth/token";
  QByteArray BaseApi = "/api/v2";
  Token FormaToken = Token::Basic;
  bool EscopoNoToken = true;
  bool GrantNaQuery = false;      // grant_type in the token URL's query instead of the form
  bool ClientIdNaResposta = false; // the token answer names the client
  bool ExigeCertificado = false;  // every request, token included, comes with the client certificate
  // Headers every request (token included) must carry, each value matching its pattern.
  QList<QPair<QByteArray, QString>> Cabecalhos;
  // Query members every API request must carry, and the token request must not.
  QList<QPair<QString, QString>> QueryApi;
  bool SoPutCria = false;       // a charge is created only under a txid (POST /cob refused)
  bool BarraAposCob = false;    // the charge resource is "/cob/" (a txid follows the slash)
  bool Cria200 = false;         // POST /cob answered 200 instead of 201
  bool PutCob200 = false;       // PUT /cob answered 200 instead of 201
  bool Devolucao200 = false;    // a refund (PUT /pix/...) answered 200 instead of 201
  QByteArray NomeCopiaECola = "pixCopiaECola"; // the member name of the copy-and-paste text
};

class FakePsp {
public:
  explicit FakePsp(const CertificadosTeste& certificados, PerfilPsp perfil = {});
  const PerfilPsp Perfil;
  ~FakePsp();

  FakeHttps https;

  // "https://localhost:<port>" followed by the profile's API base, and the token address.
  QString Url() const;
  QString UrlToken() const;

  // What the provider was given for the shop; all settable before the requests.
  QString ClientId = QStringLiteral("loja-teste-id");
  QString ClientSecret = QStringLiteral("s3gr3d0-cl13nt3-t3st3");
  QString ChavePix = QStringLiteral("123e4567-e89b-12d3-a456-426614174000");
  QString NomeRecebedor = QStringLiteral("LOJA TESTE");
  QString CidadeRecebedor = QStringLiteral("CURITIBA");
  int ValidadeTokenSegundos = 3600;
  bool Gzip = false;   // compresses every answer to a client that accepts gzip
  int AtrasoMs = 0;    // every answer goes out this late
  std::atomic<bool> Retem{false}; // every answer is held until the client gives up (FakeHttps's Retida)
  // A charge's location payload names this key instead of ChavePix (a tampered provider).
  QString ChaveNoJws;
  // The payload's header names this key set instead of its own (a payload sent from elsewhere).
  QString JkuNoJws;
  // The payload's header names this key id instead of the one that signed it.
  QString KidNoJws;
  // The locations answer 404, or a body that is no JWS.
  bool LocationAusente = false;
  bool LocationSemJws = false;
  // The locations answer a JWS cut after its payload: one dot only.
  bool LocationUmPonto = false;
  // The locations close the connection without an answer.
  bool LocationPerdida = false;
  // The locations answer 200 with an empty body.
  bool LocationVazia = false;
  // The locations answer this late (on top of AtrasoMs).
  int AtrasoLocationMs = 0;
  // The payload is signed by a key outside its key set, under the set's key id (a forged signature).
  bool AssinaturaForjada = false;
  // The payload is signed with an RSA key of its set (PS256) instead of the EC one.
  bool AssinaRsa = false;
  // The payload signed is a text that is no JSON.
  bool PayloadIlegivel = false;
  // The copy-and-paste text of new charges is changed after its CRC (a tampered answer).
  bool AdulteraCopiaECola = false;
  // A received PIX looked up by its e2e id is answered 503 (the provider down after taking a refund).
  std::atomic<bool> ConsultaPixIndisponivel{false};
  // So many look-ups of a received PIX still find its refund in process.
  std::atomic<int> DevolucaoPendente{0};
  // A refund in process is settled as not made (NAO_REALIZADO) instead of returned.
  std::atomic<bool> DevolucaoRecusada{false};
  // A charge looked up by its txid is answered 503.
  std::atomic<bool> ConsultaCobIndisponivel{false};
  // New charges are answered without their copy-and-paste text (the client builds it from the location).
  bool SemCopiaECola = false;
  // Blanks around the copy-and-paste text of new charges.
  QString BrancosCopiaECola;

  // The public key that signs the location payloads (PEM).
  QByteArray ChavePublicaPem() const;
  // From now on the payloads are signed by a new key under the same key id, the old one gone from the set
  // (set between requests, as the settings above).
  void TrocaChave();
  // The address of its key set, as the payloads' header names it.
  QString UrlJwks() const;
  // The tokens handed out so far, and forgets them (every request then answers 401).
  int TokensEmitidos() const;
  void RevogaTokens();
  // The charge paid by a payer: its status becomes CONCLUIDA and a received PIX of its amount is made.
  // Returns the end-to-end id.
  QString Paga(const QString& txid);
  // The charge removed at the provider: by the receiver in the bank's own channel
  // ("REMOVIDA_PELO_USUARIO_RECEBEDOR") or by the provider itself, its lifetime over ("REMOVIDA_PELO_PSP").
  void Remove(const QString& txid, const QString& status);
  // Answers requests to `caminho` with a redirect of `status` to `destino`.
  void Redireciona(const QByteArray& caminho, int status, const QByteArray& destino);
  // The payer approves the recurrence: its status becomes APROVADA.
  void AprovaRecorrencia(const QString& idRec);
  // Requests that the fake refused, with why.
  QStringList Violacoes() const;

private:
  RespostaHttp Trata(const RequisicaoHttp& r);
  RespostaHttp Token(const RequisicaoHttp& r);
  RespostaHttp Api(const RequisicaoHttp& r, const QString& caminho);
  RespostaHttp Cob(const RequisicaoHttp& r, const QStringList& partes);
  RespostaHttp Pix(const RequisicaoHttp& r, const QStringList& partes);
  RespostaHttp LocRec(const RequisicaoHttp& r, const QStringList& partes);
  RespostaHttp CobV(const RequisicaoHttp& r, const QStringList& partes);
  RespostaHttp Webhook(const RequisicaoHttp& r, const QStringList& partes);
  RespostaHttp Rec(const RequisicaoHttp& r, const QStringList& partes);
  RespostaHttp SolicRec(const RequisicaoHttp& r, const QStringList& partes);
  RespostaHttp CobR(const RequisicaoHttp& r, const QStringList& partes);
  RespostaHttp Problema(int status, const QString& tipo, const QString& titulo, const QString& detalhe);
  RespostaHttp Json(int status, const QJsonObject& o);
  QString CopiaECola(const QString& location, const QString& valor) const;
  QByteArray Jws(const QJsonObject& payload) const;

  mutable std::mutex mutex_;
  struct Chave;
  std::unique_ptr<Chave> chave_;
  QMap<QString, qint64> tokens_; // token -> expiry (ms since epoch)
  int emitidos_ = 0;
  QMap<QString, QJsonObject> cobs_;
  QMap<QString, QJsonObject> cobvs_;
  QMap<QString, QJsonObject> recs_, solicrecs_, cobrs_;
  QMap<QString, QJsonObject> webhooks_; // "webhook/<key>", "webhookrec", "webhookcobr/<key>"
  QMap<QString, QJsonObject> pix_;         // e2eid -> received PIX
  QMap<QString, QString> locationTxid_;    // location id -> txid
  QMap<qint64, QJsonObject> locrec_;
  QMap<QByteArray, QPair<int, QByteArray>> redirecionamentos_;
  QStringList violacoes_;
  int sequencia_ = 0;
};

} // namespace bvtest::fakes
