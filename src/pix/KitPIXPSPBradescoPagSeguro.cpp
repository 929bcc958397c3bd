/*
 * Connects two payment providers, Bradesco and PagSeguro, to the shared PIX driver by supplying
 * what differs: base addresses, token requests, headers and small corrections of method or status.
 * Both fill the shared Http request object, send the token request through PIXPedirToken and store
 * the result with DefineToken. The hooks set in the constructors change method, address or status
 * through reference parameters. PagSeguro also has calls to its account host, which share
 * PostaConta and need LimparHTTP before any header is added, because PostaConta itself clears
 * nothing.
 */
#include "pix/KitPIXPSPBradesco.h"
#include "pix/KitPIXPSPComum.h"
#include "pix/KitPIXPSPPagSeguro.h"

namespace kit::pix {

namespace {

// A driver with no component attached counts as being in the test environment, so this never
// dereferences null.
TKitPixCDAmbiente AmbienteDoPsp(const TKitPSP& psp) { return psp.KitPixCD() ? psp.KitPixCD()->Ambiente : TKitPixCDAmbiente::ambTeste; }

} // namespace

// ---- Bradesco

TKitPSPBradesco::TKitPSPBradesco()
{
  NomeComponente = QStringLiteral("Bradesco");
  // The hook raises 200 to 201 for requests that create something: PUT on /cobv or /pix, and POST
  // on /cob. A 200 from a GET, or any error status, passes through unchanged. The method is
  // compared in upper case, the endpoint exactly as written.
  QuandoReceberRespostaEndPoint = [](const QString& e, const QString&, const QString& m, int& c, QByteArray&) {
    const QString mu = m.toUpper();
    if (mu == QLatin1String("PUT") && (e == QLatin1String("/cobv") || e == QLatin1String("/pix")) && c == 200) c = 201;
    if (mu == QLatin1String("POST") && e == QLatin1String("/cob") && c == 200) c = 201;
  };
}

// In production both API versions share the QR code host and differ only in the token path;
// outside production the version also picks the host. Any environment other than ambProducao is
// treated as homologation.
QString TKitPSPBradesco::ObterURLAutenticacao(TKitPixCDAmbiente ambiente) const
{
  const bool v2 = APIVersao == TKitBradescoAPIVersao::braVersao2;
  const QString caminho = v2 ? QStringLiteral("/auth/server/oauth/token") : QStringLiteral("/oauth/token");
  if (ambiente == TKitPixCDAmbiente::ambProducao) return PIXRemoverBarraFinal(URLApiQRCode) + caminho;
  return PIXRemoverBarraFinal(v2 ? URLSandboxV2 : URLHomologacaoQRCode) + caminho;
}

QString TKitPSPBradesco::ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente)
{
  if (ambiente == TKitPixCDAmbiente::ambProducao) return PIXRemoverBarraFinal(URLApiQRCode) + QStringLiteral("/v2");
  return PIXRemoverBarraFinal(APIVersao == TKitBradescoAPIVersao::braVersao2 ? URLSandboxV2 : URLHomologacaoQRCode) +
         QStringLiteral("/v2");
}

// The path version here does not follow APIVersao directly: production uses /v1 for both versions,
// and only braVersao2 outside production uses /v2.
QString TKitPSPBradesco::ObterURLAmbienteRecorrencia(TKitPixCDAmbiente ambiente) const
{
  if (ambiente == TKitPixCDAmbiente::ambProducao) return PIXRemoverBarraFinal(URLApiPix) + QStringLiteral("/v1");
  if (APIVersao == TKitBradescoAPIVersao::braVersao2) return PIXRemoverBarraFinal(URLSandboxV2) + QStringLiteral("/v2");
  return PIXRemoverBarraFinal(URLHomologacaoPix) + QStringLiteral("/v1");
}

QString TKitPSPBradesco::ObterURLBaseEndPoint(const QString&, const QString& endPoint)
{
  VerificarPIXCDAtribuido();
  static const QStringList recorrencia{"/cobr", "/rec", "/locrec", "/solicrec", "/webhookcobr", "/webhookrec"};
  // The two bases come from different places: ObterURLAmbienteRecorrencia reads this driver's own
  // host fields, while ObterURLAmbiente can return a custom address. The endpoint must match a
  // list entry exactly, so "/rec" goes to the recurrence host and "/cob" does not.
  const TKitPixCDAmbiente amb = AmbienteDoPsp(*this);
  return PIXRemoverBarraFinal(recorrencia.contains(endPoint) ? ObterURLAmbienteRecorrencia(amb) : ObterURLAmbiente(amb));
}

// Same course as an ordinary address calculation, except that the base depends on the endpoint,
// not on the environment alone.
QString TKitPSPBradesco::CalcularURLEndPoint(const QString& metodo, const QString& endPoint)
{
  if (NivelLog() > 3) RegistrarLog(QStringLiteral("CalcularURLEndPoint( %1, %2 )").arg(metodo, endPoint));
  const QString path = CalcularEndPointPath(metodo, endPoint);
  return CompletarURLEndPoint(metodo, endPoint, ObterURLBaseEndPoint(metodo, endPoint), path);
}

void TKitPSPBradesco::Autenticar()
{
  // Clearing comes first, so the body, content type and credential set below belong to this
  // request alone.
  LimparHTTP();
  const QString url = ObterURLAutenticacao(AmbienteDoPsp(*this));
  Http.Documento = "grant_type=client_credentials";
  Http.TipoMime = "application/x-www-form-urlencoded";
  Http.Protocolo = QStringLiteral("1.1"); // kept for every later request of the driver
  Http.Cabecalhos.append(qMakePair(QByteArray("Authorization"), PIXCredencialBasic(ClientID(), ClientSecret())));
  const TKitJson o = PIXPedirToken(*this, url);
  // The lifetime arrives in seconds and is stored as a moment: 3600 becomes now plus 3600/86400,
  // about 0.0417 of a day.
  DefineToken(o.Texto(QStringLiteral("access_token")).trimmed(), PIXValidadeToken(o.Inteiro(QStringLiteral("expires_in"))));
}

// ---- PagSeguro

TKitPSPPagSeguro::TKitPSPPagSeguro()
{
  NomeComponente = QStringLiteral("PagSeguro");
  // A charge created without an identifier is sent as a PUT with a new UUID as the last path
  // segment. The query must be cut off first and put back afterwards, or the UUID would land
  // inside it: ".../cob?x=1" becomes ".../cob/<uuid>?x=1". Other endpoints and methods leave at
  // the first test.
  QuandoAcessarEndPoint = [](const QString& e, QString& url, QString& metodo, QByteArray&) {
    if (e.toLower() != QLatin1String("/cob") || metodo.toUpper() != QLatin1String("POST")) return;
    metodo = QStringLiteral("PUT");
    const qsizetype q = url.indexOf(QLatin1Char('?'));
    const QString consulta = q < 0 ? QString() : url.mid(q);
    url = PIXIncluirBarraFinal(q < 0 ? url : url.left(q)) + PIXGerarUUID() + consulta;
  };
}

QString TKitPSPPagSeguro::ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente)
{
  return PIXRemoverBarraFinal(ambiente == TKitPixCDAmbiente::ambProducao ? URLSeguraProducao : URLSeguraSandbox) +
         QStringLiteral("/instant-payments");
}

QString TKitPSPPagSeguro::ObterURLAmbienteConta(TKitPixCDAmbiente ambiente) const
{
  return PIXRemoverBarraFinal(ambiente == TKitPixCDAmbiente::ambProducao ? URLContaProducao : URLContaSandbox);
}

void TKitPSPPagSeguro::ConfigurarHeaders(const QString& metodo, const QString& url)
{
  TKitPSPCertificate::ConfigurarHeaders(metodo, url);
  // The certificate and key stay only when the address contains "secure"; the test looks at the
  // whole text, so a changed host name affects it. It runs after the base call so that nothing set
  // there survives for the account host.
  if (!url.contains(QLatin1String("secure"))) {
    Http.CertificadoPem.clear();
    Http.ChavePem.clear();
    Http.ArquivoCertificado.clear();
    Http.ArquivoChave.clear();
  }
}

void TKitPSPPagSeguro::ConfigurarAutenticacao(const QString& metodo, const QString& endPoint)
{
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("ConfigurarAutenticacao( %1, %2 )").arg(metodo, endPoint));
  // The simulated payment endpoint uses the account token TokenPay, every other endpoint the OAuth
  // token. An empty token adds no header at all.
  const QString token = endPoint == QLatin1String("/pay") ? TokenPay : Token();
  if (!token.isEmpty()) Http.Cabecalhos.prepend(qMakePair(QByteArray("Authorization"), "Bearer " + token.toUtf8()));
}

void TKitPSPPagSeguro::Autenticar()
{
  LimparHTTP();
  const QString url = PIXRemoverBarraFinal(AmbienteDoPsp(*this) == TKitPixCDAmbiente::ambProducao ? URLSeguraProducao : URLSeguraSandbox) +
                      QStringLiteral("/pix/oauth2");
  // This token request carries a JSON object with the scopes, not a form, while the client
  // credentials travel in the Basic header.
  TKitJson corpo = TKitJson::Objeto();
  corpo.Poe(QStringLiteral("grant_type"), TKitJson::DeTexto(QStringLiteral("client_credentials")));
  corpo.Poe(QStringLiteral("scope"), TKitJson::DeTexto(ScopesToString(Scopes)));
  Http.Documento = ParaWindows1252(corpo.Compacto());
  Http.TipoMime = "application/json";
  Http.Protocolo = QStringLiteral("1.1"); // kept for every later request of the driver
  Http.Cabecalhos.append(qMakePair(QByteArray("Authorization"), PIXCredencialBasic(ClientID(), ClientSecret())));
  const TKitJson o = PIXPedirToken(*this, url);
  DefineToken(o.Texto(QStringLiteral("access_token")).trimmed(), PIXValidadeToken(o.Inteiro(QStringLiteral("expires_in"))),
              o.Texto(QStringLiteral("refresh_token")));
}

// Ends in an exception when the token is empty, so callers run it before they build or send
// anything.
void TKitPSPPagSeguro::ExigeTokenPay(const QString& token) const
{
  if (token.isEmpty()) RegistrarErroERelancar(EKitPSPException(QStringLiteral("Token para simular pagamento não informado")));
}

// Sends one POST to the account API and returns the raw body. Either of two statuses counts as
// success; a caller that accepts just one passes it twice, as in 200, 200. It keeps headers
// already present, which lets SolicitarCertificado add its own beforehand.
QByteArray TKitPSPPagSeguro::PostaConta(const QString& url, const QString& bearer, const QByteArray& corpo, int sucesso1,
                                        int sucesso2)
{
  int codigo = 0;
  QByteArray resposta;
  if (!bearer.isEmpty()) Http.Cabecalhos.prepend(qMakePair(QByteArray("Authorization"), "Bearer " + bearer.toUtf8()));
  Http.Protocolo = QStringLiteral("1.1");
  Http.Documento = corpo;
  if (!corpo.isEmpty()) Http.TipoMime = "application/json";
  const bool ok = TransmitirHttp(QStringLiteral("POST"), url, codigo, resposta);
  if (!ok || (codigo != sucesso1 && codigo != sucesso2)) PIXErroHttp(*this, codigo, QStringLiteral("POST"), url);
  return resposta;
}

bool TKitPSPPagSeguro::SimularPagamentoPIX(const QString& txid)
{
  if (txid.trimmed().isEmpty())
    RegistrarErroERelancar(EKitPSPException(QStringLiteral("Parâmetros %1 inválido ou não informado").arg(QStringLiteral("txID"))));
  ExigeTokenPay(TokenPay);
  TKitJson corpo = TKitJson::Objeto();
  corpo.Poe(QStringLiteral("status"), TKitJson::DeTexto(QStringLiteral("PAID")));
  corpo.Poe(QStringLiteral("tx_id"), TKitJson::DeTexto(txid));
  LimparHTTP();
  // This puts the TokenPay header in place, which is why PostaConta gets an empty bearer below;
  // passing the token there too would send Authorization twice.
  ConfigurarAutenticacao(QStringLiteral("POST"), QStringLiteral("/pay"));
  PostaConta(URLContaSandbox + QStringLiteral("/pix/pay/") + PIXCodificarURL(txid.trimmed()), {},
             ParaWindows1252(corpo.Compacto()), 200, 200);
  return true;
}

bool TKitPSPPagSeguro::SolicitarCredenciais(const QString& nomeAplicacao, QString& clientId, QString& clientSecret)
{
  VerificarPIXCDAtribuido();
  ExigeTokenPay(TokenPay);
  LimparHTTP();
  TKitJson corpo = TKitJson::Objeto();
  corpo.Poe(QStringLiteral("name"), TKitJson::DeTexto(nomeAplicacao));
  const QByteArray r = PostaConta(ObterURLAmbienteConta(AmbienteDoPsp(*this)) + QStringLiteral("/oauth2/application"), TokenPay,
                                  ParaWindows1252(corpo.Compacto()), 201, 201);
  const TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(r));
  // The output parameters are written only after a 201 answer, so a failed request leaves the
  // caller's values as they were.
  clientId = o.Texto(QStringLiteral("client_id"));
  clientSecret = o.Texto(QStringLiteral("client_secret"));
  return true;
}

bool TKitPSPPagSeguro::SolicitarDesafioCertificado(QString& challenge, QString& tokenChallenge)
{
  // Outputs are emptied before any check, so an exception cannot leave an older challenge or token
  // in them.
  challenge.clear();
  tokenChallenge.clear();
  VerificarPIXCDAtribuido();
  ExigeTokenPay(TokenPay);
  LimparHTTP();
  TKitJson corpo = TKitJson::Objeto();
  corpo.Poe(QStringLiteral("grant_type"), TKitJson::DeTexto(QStringLiteral("challenge")));
  corpo.Poe(QStringLiteral("scope"), TKitJson::DeTexto(QStringLiteral("certificate.create")));
  const QByteArray r = PostaConta(ObterURLAmbienteConta(AmbienteDoPsp(*this)) + QStringLiteral("/oauth2/token"), TokenPay,
                                  ParaWindows1252(corpo.Compacto()), 200, 200);
  const TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(r));
  challenge = o.Texto(QStringLiteral("challenge"));
  tokenChallenge = o.Texto(QStringLiteral("access_token"));
  return true;
}

// Second step after SolicitarDesafioCertificado: it takes a token and a challenge such as that
// method returns, and authenticates with this token instead of TokenPay.
bool TKitPSPPagSeguro::SolicitarCertificado(const QString& token, const QString& challenge, QString& idCertificado,
                                            QByteArray& certificado, QByteArray& chavePrivada)
{
  idCertificado.clear();
  certificado.clear();
  chavePrivada.clear();
  VerificarPIXCDAtribuido();
  ExigeTokenPay(token);
  LimparHTTP();
  // Must come after LimparHTTP and before PostaConta, which sends the request with the headers it
  // finds.
  Http.Cabecalhos.append(qMakePair(QByteArray("X_CHALLENGE"), challenge.toUtf8()));
  const QByteArray r =
      PostaConta(ObterURLAmbienteConta(AmbienteDoPsp(*this)) + QStringLiteral("/certificates"), token, {}, 200, 201);
  const TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(r));
  idCertificado = o.Texto(QStringLiteral("id"));
  // The certificate and the key arrive as Base64 text inside the JSON; the caller receives the
  // decoded bytes. A missing field gives an empty array, not an error.
  certificado = QByteArray::fromBase64(o.Texto(QStringLiteral("pem")).toLatin1());
  chavePrivada = QByteArray::fromBase64(o.Texto(QStringLiteral("key")).toLatin1());
  return true;
}

} // namespace kit::pix
