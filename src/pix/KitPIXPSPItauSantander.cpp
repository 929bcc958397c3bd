/*
 * Connects Itaú and Santander to the shared PIX driver. Itaú chooses between a charge API and a
 * Pix Automático API, adds its own headers, and can build a signed certificate request and send it
 * for issue or renewal; the address in use decides whether the client certificate is presented.
 * Santander adapts requests and answers through two hooks set in its constructor: AoAcessar
 * rewrites method and address, and AoReceber corrects status and body. Both drivers treat a
 * missing component as the test environment.
 */
#include "pix/KitPIXPSPComum.h"
#include "pix/KitPIXPSPItau.h"
#include "pix/KitPIXPSPSantander.h"
#include "pix/KitPIXSchemasCob.h"
#include "pix/KitPIXSchemasPix.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace kit::pix {

// ---- Itaú

TKitPSPItau::TKitPSPItau() { NomeComponente = QStringLiteral("Itaú"); }

TKitPixCDAmbiente TKitPSPItau::Ambiente() const { return KitPixCD() ? KitPixCD()->Ambiente : TKitPixCDAmbiente::ambTeste; }

QString TKitPSPItau::ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente)
{
  return ambiente == TKitPixCDAmbiente::ambProducao
             ? PIXRemoverBarraFinal(URLApiProducao) + QStringLiteral("/pix_recebimentos/v2")
             : PIXRemoverBarraFinal(URLSandboxPortal) + QStringLiteral("/sandboxapi/pix_recebimentos_ext_v2/v2");
}

// The base depends on the endpoint: recurrence paths live under /pixautomatico/v1 on a host of
// their own, and the remaining ones use ObterURLAmbiente, which follows the environment.
QString TKitPSPItau::CalcularURLEndPoint(const QString& metodo, const QString& endPoint)
{
  if (NivelLog() > 3) RegistrarLog(QStringLiteral("CalcularURLEndPoint( %1, %2 )").arg(metodo, endPoint));
  VerificarPIXCDAtribuido();
  QString base;
  if (endPoint == QLatin1String("/cobr"))
    base = PIXRemoverBarraFinal(URLPixAutomaticoProducao) + QStringLiteral("/pixautomatico/v1");
  else if (endPoint == QLatin1String("/rec") || endPoint == QLatin1String("/locrec") ||
           endPoint == QLatin1String("/solicrec") || endPoint == QLatin1String("/webhookrec"))
    base = PIXRemoverBarraFinal(Ambiente() == TKitPixCDAmbiente::ambProducao ? URLPixAutomaticoProducao
                                                                             : URLPixAutomaticoHomologacao) +
           QStringLiteral("/pixautomatico/v1");
  else
    base = ObterURLAmbiente(Ambiente());
  // The path part is still worked out by the shared CalcularEndPointPath; only the base is special
  // to this bank.
  return CompletarURLEndPoint(metodo, endPoint, base, CalcularEndPointPath(metodo, endPoint));
}

void TKitPSPItau::ConfigurarParametrosURL(const QString& metodo, const QString& endPoint)
{
  TKitPSP::ConfigurarParametrosURL(metodo, endPoint);
  if (!SandboxStatusCode.isEmpty()) URLQueryParams.Add(QStringLiteral("status_code"), SandboxStatusCode);
}

// The certificate is used in production only, and not on an address containing "/solicitacao",
// since that call asks for a certificate to be issued. A renewal address ends in "/renovacao", so
// there the base class decides.
bool TKitPSPItau::UsaCertificado() const
{
  return TKitPSPCertificate::UsaCertificado() && Ambiente() == TKitPixCDAmbiente::ambProducao &&
         !urlAtual_.contains(QLatin1String("/solicitacao"));
}

// Follows the same conditions as UsaCertificado; the two must change together, or a certificate
// would be offered without its key.
bool TKitPSPItau::UsaChavePrivada() const
{
  return TKitPSPCertificate::UsaChavePrivada() && Ambiente() == TKitPixCDAmbiente::ambProducao &&
         !urlAtual_.contains(QLatin1String("/solicitacao"));
}

void TKitPSPItau::ConfigurarHeaders(const QString& metodo, const QString& url)
{
  // Stored before the base call, so that any check of UsaCertificado or UsaChavePrivada from here
  // on tests this address and not the previous request's.
  urlAtual_ = url;
  TKitPSPCertificate::ConfigurarHeaders(metodo, url);
  QString id = xCorrelationID.trimmed();
  // With no configured identifier each request gets a fresh GUID in braces; a configured one is
  // repeated on all requests until it is changed.
  if (id.isEmpty()) id = PIXGuidRegistro(true);
  Http.Cabecalhos.append(qMakePair(QByteArray("x-itau-correlationID"), id.toLatin1()));
  Http.Cabecalhos.append(qMakePair(QByteArray("x-itau-apikey"), ParaWindows1252(ClientID())));
  // The token request itself can pass here before any token exists, hence the test for an empty
  // one.
  if (Ambiente() == TKitPixCDAmbiente::ambTeste && !Token().isEmpty())
    Http.Cabecalhos.append(qMakePair(QByteArray("x-sandbox-token"), Token().toUtf8()));
}

void TKitPSPItau::Autenticar()
{
  LimparHTTP();
  const QString url = Ambiente() == TKitPixCDAmbiente::ambProducao
                          ? PIXRemoverBarraFinal(URLSegurancaProducao) + QStringLiteral("/as/token.oauth2")
                          : PIXRemoverBarraFinal(URLSandboxPortal) + QStringLiteral("/api/jwt");
  TKitQueryParams form;
  form.Add(QStringLiteral("grant_type"), QStringLiteral("client_credentials"));
  form.Add(QStringLiteral("client_id"), ClientID());
  form.Add(QStringLiteral("client_secret"), ClientSecret());
  // The form is encoded as built, so an empty identifier or secret still appears as a parameter
  // with no value.
  Http.Documento = ParaWindows1252(form.AsURL());
  Http.TipoMime = "application/x-www-form-urlencoded";
  const TKitJson o = PIXPedirToken(*this, url);
  DefineToken(o.Texto(QStringLiteral("access_token")).trimmed(), PIXValidadeToken(o.Inteiro(QStringLiteral("expires_in"))),
              o.Texto(QStringLiteral("refresh_token")));
}

namespace {

// Lets unique_ptr release the OpenSSL key, so it is also freed when one of the later checks
// raises.
struct LiberaChaveItau {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};

} // namespace

QString TKitPSPItau::GerarCertificadoCSR()
{
  VerificarPIXCDAtribuido();
  QByteArray pem;
  // Key sources in order: a file that exists, the key in memory, then the callback. A configured
  // path that does not exist is passed over without an error, while a file that exists but cannot
  // be opened raises.
  if (!ArquivoChavePrivada().isEmpty() && QFile::exists(ArquivoChavePrivada())) {
    QFile f(ArquivoChavePrivada());
    if (!f.open(QIODevice::ReadOnly))
      RegistrarErroERelancar(EKitPSPException(QStringLiteral("Não foi possível ler o arquivo %1").arg(ArquivoChavePrivada())));
    pem = f.readAll();
  } else if (!ChavePrivada().isEmpty()) {
    pem = ChavePrivada();
  } else if (QuandoNecessitarCredenciais) {
    QuandoNecessitarCredenciais(TKitOpenSSLCredential::crePrivKey, pem);
    pem = pem.trimmed();
  }
  pem = PIXParaPem(pem, true);
  // This kind of BIO reads pem's own bytes without copying them, so pem must stay unchanged until
  // BIO_free.
  BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  // The PFX password doubles as the passphrase of an encrypted PEM key.
  const QByteArray senha = SenhaPFX();
  std::unique_ptr<EVP_PKEY, LiberaChaveItau> chave(
      PEM_read_bio_PrivateKey(bio, nullptr, nullptr, senha.isEmpty() ? nullptr : const_cast<char*>(senha.constData())));
  BIO_free(bio);
  OPENSSL_cleanse(pem.data(), size_t(pem.size()));
  // These checks run before the request object is allocated, so an exception here leaves no
  // X509_REQ behind. A missing property is reported ahead of an unreadable key.
  const auto exige = [this](const QString& v, const char* nome) {
    if (v.trimmed().isEmpty())
      RegistrarErroERelancar(EKitPSPException(QStringLiteral("Propriedade %1 não atribuida").arg(QLatin1String(nome))));
  };
  exige(ClientID(), "ClientID");
  exige(KitPixCD()->Recebedor.Nome(), "KitPixCD.Recebedor.Nome");
  exige(KitPixCD()->Recebedor.Cidade(), "KitPixCD.Recebedor.Cidade");
  exige(KitPixCD()->Recebedor.UF(), "KitPixCD.Recebedor.UF");
  exige(KitPixCD()->DadosAutomacao.NomeAplicacao, "KitPixCD.DadosAutomacao.NomeAplicacao");
  if (!chave) RegistrarErroERelancar(EKitPSPException(QStringLiteral("Chave privada não informada ou inválida")));
  X509_REQ* req = X509_REQ_new();
  // The name belongs to the request and is released with it, so it must not be freed separately.
  X509_NAME* nome = X509_REQ_get_subject_name(req);
  const auto poe = [nome](const char* campo, const QString& v) {
    const QByteArray b = v.toUtf8();
    // The first -1 has OpenSSL measure the zero-terminated text, the second appends at the end,
    // and 0 starts a new name component. The subject therefore keeps the order of the calls below.
    X509_NAME_add_entry_by_txt(nome, campo, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(b.constData()), -1, -1, 0);
  };
  poe("CN", ClientID());
  poe("O", KitPixCD()->Recebedor.Nome());
  poe("OU", KitPixCD()->DadosAutomacao.NomeAplicacao);
  poe("L", KitPixCD()->Recebedor.Cidade());
  poe("ST", KitPixCD()->Recebedor.UF());
  poe("C", QStringLiteral("BR"));
  // The request takes its own reference to the key, so the unique_ptr still owns and frees its
  // own.
  X509_REQ_set_pubkey(req, chave.get());
  // X509_REQ_sign returns the signature size, or 0 on failure, hence the comparison with zero.
  const bool assinado = X509_REQ_sign(req, chave.get(), EVP_sha512()) > 0;
  QString r;
  if (assinado) {
    BIO* out = BIO_new(BIO_s_mem());
    PEM_write_bio_X509_REQ(out, req);
    char* dados = nullptr;
    const long n = BIO_get_mem_data(out, &dados);
    // The pointer leads into the BIO's memory, so the text is copied before the BIO is freed.
    r = QString::fromLatin1(dados, n);
    BIO_free(out);
  }
  X509_REQ_free(req);
  // Raised only after X509_REQ_free, because the exception would otherwise skip the release.
  if (!assinado) RegistrarErroERelancar(EKitPSPException(QStringLiteral("Falha ao assinar a requisição do certificado")));
  return r;
}

QString TKitPSPItau::EnviaCsr(const QString& url, const QString& token, bool renovacao)
{
  // The CSR is built first, so a missing key or property raises before the HTTP state is touched.
  const QString csr = GerarCertificadoCSR();
  LimparHTTP();
  // A renewal is prepared and authenticated like an ordinary API call. A first request skips that
  // and carries just the given token, or no Authorization header when the token is empty.
  if (renovacao) {
    PrepararHTTP();
    ConfigurarAutenticacao(QStringLiteral("POST"), QStringLiteral("/renovacao"));
  } else if (!token.isEmpty()) {
    Http.Cabecalhos.prepend(qMakePair(QByteArray("Authorization"), "Bearer " + token.toUtf8()));
  }
  Http.Documento = csr.toLatin1();
  Http.TipoMime = "text/plain";
  int codigo = 0;
  QByteArray corpo;
  const bool ok = TransmitirHttp(QStringLiteral("POST"), url, codigo, corpo);
  if (!ok || codigo != 200) PIXErroHttp(*this, codigo, QStringLiteral("POST"), url);
  // The answer body is the issued certificate and is returned as text; nothing here stores it in
  // the driver.
  return QString::fromUtf8(corpo);
}

QString TKitPSPItau::SolicitarCertificado(const QString& tokenTemporario)
{
  VerificarPIXCDAtribuido();
  QString url;
  if (Ambiente() == TKitPixCDAmbiente::ambProducao) {
    url = PIXRemoverBarraFinal(URLSegurancaProducao) + QStringLiteral("/seguranca/v1/certificado/solicitacao");
  } else {
    // Outside production a valid driver token is secured before Token() is read below. In
    // production no authentication is started here, so the caller's temporary token normally
    // supplies the credential.
    VerificarAutenticacao();
    url = PIXRemoverBarraFinal(URLSandboxPortal) + QStringLiteral("/sandboxapi/seguranca/v1/certificado/solicitacao");
  }
  // A blank temporary token falls back to the driver's current one, which may itself be empty.
  const QString token = tokenTemporario.trimmed().isEmpty() ? Token() : tokenTemporario.trimmed();
  return EnviaCsr(url, token, false);
}

QString TKitPSPItau::RenovarCertificado()
{
  VerificarPIXCDAtribuido();
  QString url;
  if (Ambiente() == TKitPixCDAmbiente::ambProducao) {
    url = PIXRemoverBarraFinal(URLSegurancaProducao) + QStringLiteral("/seguranca/v2/certificado/renovacao");
  } else {
    VerificarAutenticacao();
    url = PIXRemoverBarraFinal(URLSandboxPortal) + QStringLiteral("/sandboxapi/seguranca/v2/certificado/renovacao");
  }
  // The token argument stays empty because the renewal branch of EnviaCsr takes its authentication
  // from ConfigurarAutenticacao.
  return EnviaCsr(url, {}, true);
}

// ---- Santander

TKitPSPSantander::TKitPSPSantander()
{
  NomeComponente = QStringLiteral("Santander");
  // Both hooks capture this object, so they are valid only while it lives at the same address.
  QuandoAcessarEndPoint = [this](const QString& e, QString& u, QString& m, QByteArray&) { AoAcessar(e, u, m); };
  QuandoReceberRespostaEndPoint = [this](const QString& e, const QString& u, const QString& m, int& c, QByteArray& b) {
    AoReceber(e, u, m, c, b);
  };
}

TKitPixCDAmbiente TKitPSPSantander::Ambiente() const
{
  return KitPixCD() ? KitPixCD()->Ambiente : TKitPixCDAmbiente::ambTeste;
}

// Pre-production has a host of its own but the same path as production; any other environment
// falls to the sandbox path.
QString TKitPSPSantander::ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente)
{
  switch (ambiente) {
  case TKitPixCDAmbiente::ambProducao: return PIXRemoverBarraFinal(URLProducaoSantander) + QStringLiteral("/api/v1");
  case TKitPixCDAmbiente::ambPreProducao: return PIXRemoverBarraFinal(URLPreProducaoSantander) + QStringLiteral("/api/v1");
  default: return PIXRemoverBarraFinal(URLSandboxSantander) + QStringLiteral("/api/v1/sandbox");
  }
}

// The PFX is withheld in the test environment alone; pre-production uses it like production.
bool TKitPSPSantander::UsaPFX() const { return TKitPSPCertificate::UsaPFX() && Ambiente() != TKitPixCDAmbiente::ambTeste; }

void TKitPSPSantander::ConfigurarParametrosURL(const QString& metodo, const QString& endPoint)
{
  if (metodo != QLatin1String("GET") || endPoint != QLatin1String("/pix") || URLQueryParams.Count() == 0) return;
  // The bank takes the period without milliseconds, its time as it stands.
  TKitQueryParams q;
  // The list is rebuilt in its original order and only the period changes:
  // "2024-03-10T08:15:30.000Z" becomes "2024-03-10T08:15:30Z", with no shift of time zone. Text
  // that is no date-time passes unchanged.
  for (const auto& [n, v] : URLQueryParams.Itens())
    q.Add(n, n == QLatin1String("inicio") || n == QLatin1String("fim") ? PIXReescreveDataHora(v, false, false) : v);
  URLQueryParams = q;
}

// The order of the steps matters. A POST on /cob first becomes a PUT with a new UUID in the path;
// in the test environment the next step turns that PUT back into a POST, keeping the UUID.
// Production therefore sends PUT and the sandbox POST, both to the same form of address.
void TKitPSPSantander::AoAcessar(const QString& endPoint, QString& url, QString& metodo)
{
  const QString e = endPoint.toLower();
  if ((e == QLatin1String("/cob") || e == QLatin1String("/cobv")) && metodo.toUpper() == QLatin1String("POST")) {
    metodo = QStringLiteral("PUT");
    const qsizetype q = url.indexOf(QLatin1Char('?'));
    const QString consulta = q < 0 ? QString() : url.mid(q);
    // The UUID goes before the query string, so ".../cob?x=1" becomes ".../cob/<uuid>?x=1".
    url = PIXIncluirBarraFinal(q < 0 ? url : url.left(q)) + PIXGerarUUID() + consulta;
  }
  // Applies to a PUT on any endpoint, refunds on /pix included, not just to the charges rewritten
  // above.
  if (Ambiente() == TKitPixCDAmbiente::ambTeste && metodo.toUpper() == QLatin1String("PUT")) metodo = QStringLiteral("POST");
  // Changing a charge goes to version 2 of the API. In the sandbox the same replacement turns
  // "/api/v1/sandbox" into "/api/v2/sandbox".
  if (metodo == QLatin1String("PATCH") && (endPoint == QLatin1String("/cob") || endPoint == QLatin1String("/cobv")))
    url.replace(QLatin1String("/api/v1"), QLatin1String("/api/v2"));
}

void TKitPSPSantander::AoReceber(const QString& endPoint, const QString& url, const QString& metodo, int& codigo,
                                 QByteArray& corpo)
{
  const QString m = metodo.toUpper();
  const bool teste = Ambiente() == TKitPixCDAmbiente::ambTeste;
  if (endPoint == QLatin1String("/cob") || endPoint == QLatin1String("/cobv")) {
    if (m == QLatin1String("POST") && codigo == 200) codigo = 201;
    // The sandbox can answer a creation with a list; its first charge then becomes the body, so
    // callers read a single object. A list without charges leaves the body as received.
    if (teste && m == QLatin1String("POST") && !corpo.trimmed().isEmpty()) {
      TKitPIXCobsConsultadas lista;
      lista.SetAsJSON(QString::fromUtf8(corpo));
      if (lista.cobs.Count() > 0) corpo = lista.cobs.Items(0).AsJSON().toUtf8();
    }
  }
  // A GET on /pix without "inicio" in the address is a lookup of one payment, and its list is
  // reduced to the first item. A query by period contains "inicio" and keeps the full list.
  if (teste && endPoint == QLatin1String("/pix") && m == QLatin1String("GET") && !url.contains(QLatin1String("inicio")) &&
      !corpo.trimmed().isEmpty()) {
    TKitPIXConsultados lista;
    lista.SetAsJSON(QString::fromUtf8(corpo));
    if (lista.pix.Count() > 0) corpo = lista.pix.Items(0).AsJSON().toUtf8();
  }
}

void TKitPSPSantander::Autenticar()
{
  LimparHTTP();
  QString url;
  switch (Ambiente()) {
  case TKitPixCDAmbiente::ambProducao: url = PIXRemoverBarraFinal(URLProducaoSantander) + QStringLiteral("/oauth/token"); break;
  case TKitPixCDAmbiente::ambPreProducao: url = PIXRemoverBarraFinal(URLPreProducaoSantander) + QStringLiteral("/oauth/token"); break;
  default: url = PIXRemoverBarraFinal(URLSandboxSantander) + QStringLiteral("/sandbox/oauth/token"); break;
  }
  // The grant type travels in the query string, while the identifier and secret go in the form
  // body.
  url += QStringLiteral("?grant_type=client_credentials");
  TKitQueryParams form;
  form.Add(QStringLiteral("client_id"), ClientID());
  form.Add(QStringLiteral("client_secret"), ClientSecret());
  Http.Documento = ParaWindows1252(form.AsURL());
  Http.TipoMime = "application/x-www-form-urlencoded";
  int codigo = 0;
  QByteArray corpo;
  const bool ok = TransmitirHttp(QStringLiteral("POST"), url, codigo, corpo);
  if (!ok || codigo != 200) PIXErroHttp(*this, codigo, QStringLiteral("POST"), url);
  // An empty answer is read as an empty object, so it fails the identifier check below before the
  // token is looked at.
  const TKitJson o = corpo.trimmed().isEmpty() ? TKitJson::Objeto() : TKitJson::LeObjeto(QString::fromUtf8(corpo));
  // The answer must repeat the client identifier that was sent; otherwise its token is not stored.
  if (o.Texto(QStringLiteral("client_id")).trimmed() != ClientID())
    throw EKitPixHttpException(QStringLiteral("Cliente_Id diferente do Informado"));
  const QString token = o.Texto(QStringLiteral("access_token")).trimmed();
  if (token.isEmpty()) RegistrarErroERelancar(EKitPixHttpException(QStringLiteral("Erro de Autenticação")));
  // Reached only with a non-empty token, so a failed attempt does not replace the token held so
  // far.
  DefineToken(token, PIXValidadeToken(o.Inteiro(QStringLiteral("expires_in"))), o.Texto(QStringLiteral("refresh_token")));
}

} // namespace kit::pix
