#pragma once
// The PIX charge component and the provider (PSP) base.
//
//   kit::pix::TKitPixCD pix;                 // receiver, environment, time-out, proxy, log
//   pix.Recebedor.SetNome("LOJA"); pix.Recebedor.SetCidade("CURITIBA");
//   SomeDriver psp;                          // a driver derived from TKitPSPCertificate
//   psp.SetChavePIX(...); psp.SetClientID(...); psp.SetClientSecret(...);
//   pix.SetPSP(&psp);
//   psp.epCob->CobSolicitada.valor.original = Currency(10);
//   if (!psp.epCob->CriarCobrancaImediata({})) show(psp.epCob->Problema.AsJSON());
//
// Every request runs on the caller's thread, one at a time per PSP; each PSP keeps its connections to the
// provider (the API, its token address and the locations' host) open between requests, so a charge costs
// one TLS handshake per provider, not one per request. TLS peers are always verified (the
// authorities of ArquivoCA, or the system's); a redirect to another host carries neither the
// Authorization header nor the client certificate; every log line has its secrets masked.
#include "pix/KitPIXJson.h"
#include "pix/KitPIXSchemasBase.h"
#include "pix/KitPIXUtil.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace bv::net {
class ClienteHttps;
struct RequisicaoHttps;
}

namespace kit::pix {

class TKitChaveJws; // a public key that checks the location's signed payload

// Failures of the HTTP exchange and of authentication.
class EKitPixHttpException : public EKitPixException {
public:
  using EKitPixException::EKitPixException;
};
// Failures a provider driver detects.
class EKitPSPException : public EKitPixException {
public:
  using EKitPixException::EKitPixException;
};

enum class TKitPixCDAmbiente { ambTeste, ambProducao, ambPreProducao };

enum class TKitPSPScope {
  scCobWrite, scCobRead, scCobVWrite, scCobVRead, scLoteCobVWrite, scLoteCobVRead, scPixWrite, scPixRead,
  scWebhookWrite, scWebhookRead, scPayloadLocationWrite, scPayloadLocationRead, scRecWrite, scRecRead,
  scSolicRecWrite, scSolicRecRead, scCobRWrite, scCobRRead, scWebhookRecWrite, scWebhookRecRead,
  scWebhookCobRWrite, scWebhookCobRRead, scPayloadLocationRecWrite, scPayloadLocationRecRead, scBolePixRead,
  scBolePixWrite
};
// A set of scopes: member n in bit n.
using TKitPSPScopes = uint32_t;
constexpr TKitPSPScopes Escopo(TKitPSPScope s) { return TKitPSPScopes(1) << int(s); }

// Masks the secrets of a log line: Authorization and other credential headers, bearer and basic
// credentials, token, secret, password and key members of JSON or form bodies, and PEM blocks.
QString PIXMascararSegredos(const QString& linha);

class TKitPixRecebedor {
public:
  const QString& Nome() const { return nome_; }
  const QString& Cidade() const { return cidade_; }
  const QString& CEP() const { return cep_; }
  const QString& UF() const { return uf_; }
  int32_t CodCategoriaComerciante() const { return mcc_; }
  void SetNome(const QString& v);   // trimmed, 25 characters, accents removed
  void SetCidade(const QString& v); // trimmed, 15 characters, accents removed
  void SetCEP(const QString& v);    // digits only
  void SetUF(const QString& v);     // a state abbreviation, or empty
  void SetCodCategoriaComerciante(int32_t v); // 0, or 100 to 9999
  void Clear() { *this = TKitPixRecebedor(); }

private:
  QString nome_, cidade_, cep_, uf_;
  int32_t mcc_ = 0;
};

struct TKitPixDadosAutomacao {
  QString NomeSoftwareHouse, CNPJSoftwareHouse, NomeAplicacao, VersaoAplicacao;
};

struct TKitHttpProxy {
  QString Host, Port, User, Pass;
};

// name=value pairs of a request's query.
class TKitQueryParams {
public:
  void Clear() { itens_.clear(); }
  void Add(const QString& nome, const QString& valor) { itens_.append({nome, valor}); }
  QString Value(const QString& nome) const;
  int Count() const { return int(itens_.size()); }
  const QList<QPair<QString, QString>>& Itens() const { return itens_; }
  // Entries with a name, name and value percent-encoded from Windows-1252, joined by "&".
  QString AsURL() const;
  void SetAsURL(const QString& texto);

private:
  QList<QPair<QString, QString>> itens_;
};

// Percent-encoding of the Windows-1252 bytes of a text (controls, bytes from 127 up and the reserved
// characters of URLs).
QString PIXCodificarURL(const QString& texto);

// A short text of a provider's error answer for the operator: the title and detail of a JSON error
// object (problem or OAuth form), a short plain text as it is, and for anything else (markup, an
// unreadable text) "Resposta inválida do provedor". Never the raw answer.
QString PIXResumoErro(const QByteArray& corpo);

class TKitPSP;

// The events of the component and of its PSP; the handler may change what it receives by reference.
using TKitCabecalhosHttp = QList<QPair<QByteArray, QByteArray>>;
using TKitGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;
// The driver's hook before an endpoint request; it may also change the request document.
using TKitQuandoAcessarEndPoint =
    std::function<void(const QString& AEndPoint, QString& AURL, QString& AMethod, QByteArray& ReqBody)>;
using TKitQuandoReceberRespostaEndPoint = std::function<void(const QString& AEndPoint, const QString& URL,
                                                             const QString& AMethod, int& AResultCode,
                                                             QByteArray& RespostaHttp)>;
using TKitQuandoTransmitirHttp =
    std::function<void(QString& AURL, QString& AMethod, TKitCabecalhosHttp& ReqHeaders, QByteArray& ReqBody)>;
using TKitQuandoReceberRespostaHttp =
    std::function<void(const QString& AURL, const QString& AMethod, const TKitCabecalhosHttp& RespHeaders,
                       int& AResultCode, QByteArray& RespostaHttp)>;
using TKitOnAntesAutenticar = std::function<void(QString& aToken, TDateTime& aValidadeToken)>;
using TKitOnDepoisAutenticar = std::function<void(const QString& aToken, TDateTime aValidadeToken)>;
using TKitOnPrecisaAutenticar = std::function<void(QString& aToken, TDateTime& aValidadeToken)>;

class TKitPixCD {
public:
  TKitPixCD();
  ~TKitPixCD();
  TKitPixCD(const TKitPixCD&) = delete;
  TKitPixCD& operator=(const TKitPixCD&) = delete;

  TKitPixRecebedor Recebedor;
  TKitPixDadosAutomacao DadosAutomacao;
  TKitHttpProxy Proxy;
  int TimeOut = 90000; // milliseconds; 0 keeps the client's defaults
  TKitPixCDAmbiente Ambiente = TKitPixCDAmbiente::ambTeste;
  QString ArqLOG;
  uint8_t NivelLog = 1;
  bool ValidarCopiaECola = true;
  // Receives every log line (secrets masked); setting the flag keeps it out of ArqLOG.
  TKitGravarLog QuandoGravarLog;
  std::function<void()> OnQuandoAlterarPSP;

  TKitPSP* PSP() const { return psp_; }
  void SetPSP(TKitPSP* psp);

  void RegistrarLog(const QString& linha, int nivel);
  [[noreturn]] void RegistrarErroERelancar(const EKitPixException& e);

  QString GerarQRCodeEstatico(Currency valor, const QString& infoAdicional = {}, const QString& txid = {});
  QString GerarQRCodeEstatico(const QString& chavePix, Currency valor, const QString& infoAdicional,
                              const QString& txid);
  QString GerarQRCodeDinamico(const QString& location, const QString& txid = {}, Currency valor = {});

private:
  friend class TKitPSP;
  TKitPSP* psp_ = nullptr;
  QString classePsp_; // the linked driver's class, for the line of its removal
};

class TKitPixEndPointCob;
class TKitPixEndPointPix;
class TKitPixEndPointLocRec;
class TKitPixEndPointCobV;
class TKitPixEndPointWebhook;
class TKitPixEndPointWebhookRec;
class TKitPixEndPointWebhookCobR;
class TKitPixEndPointCobR;
class TKitPixEndPointSolicRec;
class TKitPixEndPointRec;

// A credential held scrambled in memory, with a key taken from the time of day when it was assigned.
class TKitSegredo {
public:
  QByteArray Valor() const;
  // False when the value was already held.
  bool Atribui(const QByteArray& valor);
  bool Vazio() const { return dados_.isEmpty(); }
  // Each byte exclusive-or'ed with the key's byte at its place (the key repeated), a byte equal to it left
  // as it is; a second pass with the same key gives the bytes back.
  static QByteArray Embaralha(const QByteArray& dados, const QByteArray& chave);

private:
  QByteArray dados_, chave_;
};

// What the PSP's HTTP client holds for the exchange being prepared, and the answer of the last one.
struct TKitHttpPix {
  QList<QPair<QByteArray, QByteArray>> Cabecalhos;
  QByteArray Documento;
  QByteArray TipoMime;
  // TLS client credentials: a PKCS#12, or a PEM certificate and key; SenhaChave for either.
  QByteArray Pkcs12, CertificadoPem, ChavePem, SenhaChave;
  QString ArquivoPkcs12, ArquivoCertificado, ArquivoChave; // the files they came from, for the log
  TKitHttpProxy Proxy;
  int TempoLimiteMs = 0;
  // The HTTP version the transport speaks: empty its own choice (HTTP/2 where the server takes it),
  // "1.1" HTTP/1.1 only. Kept from one exchange to the next (Limpa leaves it).
  QString Protocolo;
  int ResultCode = 0;
  QByteArray TextoStatus;
  QList<QPair<QByteArray, QByteArray>> CabecalhosResposta;
  QByteArray Resposta;
  QString UltimoErro;
  int UltimoErroSocket = 0; // the transport's code of the failure the last exchange met; 0 for none
  bool CertificadoRecusado = false; // the last exchange got no answer because the server's certificate was refused
  void Limpa();
  QByteArray CabecalhoResposta(const QByteArray& nome) const;
};

class TKitPSP {
public:
  TKitPSP();
  virtual ~TKitPSP();
  TKitPSP(const TKitPSP&) = delete;
  TKitPSP& operator=(const TKitPSP&) = delete;

  QString NomeComponente; // for the log

  TKitPixCD* KitPixCD() const { return pixcd_; }
  void SetKitPixCD(TKitPixCD* pixcd);

  const QString& ChavePIX() const { return chavePix_; }
  void SetChavePIX(const QString& v);
  TKitPIXTipoChave TipoChave() const { return tipoChave_; }

  TKitPSPScopes Scopes = Escopo(TKitPSPScope::scCobWrite) | Escopo(TKitPSPScope::scCobRead) |
                         Escopo(TKitPSPScope::scPixWrite) | Escopo(TKitPSPScope::scPixRead);
  QString URLProducao, URLSandbox;
  // A PEM file of the authorities that sign the provider's TLS certificates; empty: the system's.
  QString ArquivoCA;
  // The provider's public key (PEM key or certificate) that signs the payload of its locations; empty:
  // the key the payload's header names ("kid") in the key set at its "jku", on the location's own host.
  QByteArray ChavePublicaLocation;

  QString ClientID() const { return DeWindows1252(clientId_.Valor()); }
  void SetClientID(const QString& v);
  QString ClientSecret() const { return DeWindows1252(clientSecret_.Valor()); }
  void SetClientSecret(const QString& v);

  TKitQuandoTransmitirHttp QuandoTransmitirHttp;
  TKitQuandoReceberRespostaHttp QuandoReceberRespostaHttp;
  TKitOnAntesAutenticar OnAntesAutenticar;
  TKitOnDepoisAutenticar OnDepoisAutenticar;
  TKitOnPrecisaAutenticar OnPrecisaAutenticar;

  bool Autenticado() const { return autenticado_; }
  TDateTime ValidadeToken() const { return validadeToken_; }
  bool IsBacen() const { return isBacen_; }
  TKitPIXAPIVersion APIVersion = TKitPIXAPIVersion::ver262;

  TKitHttpPix Http;
  std::unique_ptr<TKitPixEndPointPix> epPix;
  std::unique_ptr<TKitPixEndPointCob> epCob;
  std::unique_ptr<TKitPixEndPointLocRec> epLocRec;
  std::unique_ptr<TKitPixEndPointCobV> epCobV;
  std::unique_ptr<TKitPixEndPointWebhook> epWebhook;
  std::unique_ptr<TKitPixEndPointWebhookRec> epWebhookRec;
  std::unique_ptr<TKitPixEndPointWebhookCobR> epWebhookCobR;
  std::unique_ptr<TKitPixEndPointCobR> epCobR;
  std::unique_ptr<TKitPixEndPointSolicRec> epSolicRec;
  std::unique_ptr<TKitPixEndPointRec> epRec;

  QStringList URLPathParams;
  TKitQueryParams URLQueryParams;

  // Public operations.
  virtual void Clear();
  virtual void Autenticar();
  virtual void VerificarValidadeToken();
  virtual void RenovarToken();
  virtual void VerificarAutenticacao();
  virtual bool GerarToken(QString& token, TDateTime& validade);
  QString ScopesToString(TKitPSPScopes scopes) const;

  // For the endpoints and drivers.
  virtual QString ObterURLAmbiente(TKitPixCDAmbiente ambiente);
  virtual QString ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente);
  virtual void ConfigurarHTTP();
  virtual void ConfigurarProxy();
  virtual void ConfigurarTimeOut();
  virtual void ConfigurarHeaders(const QString& metodo, const QString& url);
  virtual void ConfigurarAutenticacao(const QString& metodo, const QString& endPoint);
  virtual void ConfigurarParametrosPath(const QString&, const QString&) {}
  virtual void ConfigurarParametrosURL(const QString&, const QString&) {}
  virtual void ConfigurarBody(const QString&, const QString&, QString&) {}
  virtual void LimparHTTP();
  virtual void PrepararHTTP();
  virtual bool AcessarEndPoint(const QString& metodo, const QString& endPoint, int& codigo, QByteArray& corpo);
  virtual QString CalcularURLEndPoint(const QString& metodo, const QString& endPoint);
  // The rest of an endpoint's URL after `base` (its trailing "/" removed) and the endpoint's path: the
  // path parameters, each URL-encoded after a "/" (a segment of dots refused), then "?" and the query.
  QString CompletarURLEndPoint(const QString& metodo, const QString& endPoint, const QString& base, const QString& path);
  virtual QString CalcularEndPointPath(const QString& metodo, const QString& endPoint);
  virtual QString ScopeToString(TKitPSPScope scope) const;
  virtual bool TransmitirHttp(const QString& metodo, const QString& url, int& codigo, QByteArray& corpo);
  virtual void TratarRetornoComErro(int codigo, const QByteArray& corpo, TKitPIXProblema& problema);
  // The operator's text for an exchange that failed: without an answer, whether the server's certificate
  // was refused or the server did not answer; with one, the status and a summary of the provider's error.
  QString DescreverFalhaHttp(int codigo, const QString& metodo, const QString& url) const;
  // Reads a success answer as JSON: a text that is none raises EKitPixHttpException "Resposta inválida do
  // provedor" (the reader's reason logged).
  TKitJson LerRespostaJson(const QByteArray& corpo) const;
  virtual void AtribuirErroHTTPProblema(TKitPIXProblema& problema);
  virtual void ValidarSegurancaCopiaECola(const QString& copiaECola, const QString& location,
                                          const QString& txidEsperado);

  void VerificarPIXCDAtribuido() const;
  void RegistrarLog(const QString& linha, int nivel = 1) const;
  int NivelLog() const;
  [[noreturn]] void RegistrarErroERelancar(const EKitPixException& e) const;

  // The endpoint hooks a driver installs; the first may also change the request document.
  TKitQuandoAcessarEndPoint QuandoAcessarEndPoint;
  TKitQuandoReceberRespostaEndPoint QuandoReceberRespostaEndPoint;

  // Each calls its hook or event when one is installed, with what it may change, and logs the changes.
  void ChamarEventoQuandoAcessarEndPoint(const QString& endPoint, QString& url, QString& metodo);
  void ChamarEventoQuandoReceberRespostaEndPoint(const QString& endPoint, const QString& url, const QString& metodo,
                                                 int& codigo, QByteArray& corpo);
  void ChamarEventoQuandoTransmitirHttp(QString& url, QString& metodo);
  void ChamarEventoQuandoReceberRespostaHttp(const QString& url, const QString& metodo, int& codigo, QByteArray& corpo);

protected:
  bool TentarAutenticacaoManual();
  // What a driver's Autenticar ends with.
  void DefineToken(const QString& token, TDateTime validade, const QString& refreshToken = {});
  const QString& Token() const { return token_; }
  void SetIsBacen(bool v) { isBacen_ = v; }
  // The local time the token's validity is held against.
  virtual TDateTime Agora() const;

private:
  void LogUrlEMetodoAlterados(const QString& u0, const QString& url, const QString& m0, const QString& metodo) const;
  void LogRespostaAlterada(int c0, int codigo, const QByteArray& b0, const QByteArray& corpo,
                           const QString& alterada) const;
  TKitPixCD* pixcd_ = nullptr;
  QString chavePix_;
  TKitPIXTipoChave tipoChave_ = TKitPIXTipoChave::tchNenhuma;
  TKitSegredo clientId_, clientSecret_;
  bool autenticado_ = false;
  TDateTime validadeToken_;
  bool isBacen_ = true;
  QString token_, refreshToken_;
  // The provider's kept connections, for every request of this PSP.
  std::unique_ptr<bv::net::ClienteHttps> cliente_;
  // A GET of the answer check (the location, the key set): the provider's CA, the component's proxy and
  // time limit; no client certificate, no authorization.
  bv::net::RequisicaoHttps RequisicaoVerificacao(const QString& url) const;
  // The key of the location's signed payload named by its header: the "kid" of the key set at its "jku",
  // which must be https on the location's host; raises when no such key can be had. The key last found is
  // kept with its "jku" and "kid" and given again (guardada true) without asking the key set.
  std::shared_ptr<TKitChaveJws> ChaveDoJku(const QString& jku, const QString& kid, const QString& location,
                                          bool& guardada);
  QString jkuGuardado_, kidGuardado_;
  // The last jku looked at, its host and whether it uses https.
  QString jkuVisto_, hostJku_;
  bool httpsJku_ = false;
  std::shared_ptr<TKitChaveJws> chaveJku_;
  // ChavePublicaLocation decoded, and the text it was decoded from: once per key, not per charge.
  QByteArray chaveLocationLida_;
  std::shared_ptr<TKitChaveJws> chaveLocation_;
  friend class TKitPixCD;
};

// What a provider asks for when it has none: the private key (PEM) of its client certificate.
enum class TKitOpenSSLCredential { crePrivKey };
using TKitQuandoNecessitarCredencial = std::function<void(TKitOpenSSLCredential tipo, QByteArray& credencial)>;

// A provider that authenticates the TLS connection with a client certificate: a PKCS#12 (file or
// content, with SenhaPFX), or a PEM or DER certificate and private key (files or contents).
class TKitPSPCertificate : public TKitPSP {
public:
  const QString& ArquivoPFX() const { return arquivoPfx_; }
  void SetArquivoPFX(const QString& v);
  const QByteArray& PFX() const { return pfx_; }
  void SetPFX(const QByteArray& v);
  QByteArray SenhaPFX() const { return senhaPfx_.Valor(); }
  void SetSenhaPFX(const QByteArray& v) { senhaPfx_.Atribui(v); }
  const QString& ArquivoCertificado() const { return arquivoCertificado_; }
  void SetArquivoCertificado(const QString& v);
  const QByteArray& Certificado() const { return certificado_; }
  void SetCertificado(const QByteArray& v);
  const QString& ArquivoChavePrivada() const { return arquivoChavePrivada_; }
  void SetArquivoChavePrivada(const QString& v);
  const QByteArray& ChavePrivada() const { return chavePrivada_; }
  void SetChavePrivada(const QByteArray& v);

  virtual bool UsaPFX() const { return !pfx_.isEmpty() || !arquivoPfx_.isEmpty(); }
  virtual bool UsaCertificado() const { return !certificado_.isEmpty() || !arquivoCertificado_.isEmpty(); }
  virtual bool UsaChavePrivada() const { return !chavePrivada_.isEmpty() || !arquivoChavePrivada_.isEmpty(); }

  void ConfigurarHeaders(const QString& metodo, const QString& url) override;

private:
  QString arquivoPfx_, arquivoCertificado_, arquivoChavePrivada_;
  QByteArray pfx_, certificado_, chavePrivada_;
  TKitSegredo senhaPfx_;
};

// A PEM certificate or key given as DER (or already PEM) in the PEM form the TLS layer takes.
QByteArray PIXParaPem(const QByteArray& conteudo, bool chave);

// The endpoint base: the PSP it belongs to, the problem of its last failed request and its path.
class TKitPixEndPoint {
public:
  explicit TKitPixEndPoint(TKitPSP* psp);
  virtual ~TKitPixEndPoint() = default;
  TKitPSP* PSP() const { return psp_; }
  TKitPIXProblema Problema;
  const QString& EndPoint() const { return endPoint_; }
  virtual void Clear() { Problema.Clear(); }
  // For callers that treat a failed request as an error: raises EKitPixException with the problem's
  // title and detail ("title: detail") when ok is false.
  void VerificarResposta(bool ok) const;
  int NivelLog() const { return psp_->NivelLog(); }
  void RegistrarLog(const QString& linha, int nivel = 1) const;

protected:
  QString endPoint_;

private:
  TKitPSP* psp_;
};

} // namespace kit::pix
