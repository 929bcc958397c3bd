/*
 * Connects three providers, Inter, Sicoob and Sicredi, to the shared PIX driver. Each Autenticar
 * clears the request, picks the address for the environment, fills a form through PoeFormulario,
 * and passes the answer of PIXPedirToken to DefineDaResposta, which stores token and expiry. They
 * differ in where the client credentials go: in the form, in a header, or in part left out. Sicoob
 * outside production makes no token request and uses a token configured beforehand.
 */
#include "pix/KitPIXPSPComum.h"
#include "pix/KitPIXPSPInter.h"
#include "pix/KitPIXPSPSicoob.h"
#include "pix/KitPIXPSPSicredi.h"

namespace kit::pix {

namespace {

// False when no component is attached, so a detached driver takes the sandbox or homologation
// addresses.
bool EmProducaoPsp(const TKitPSP& psp) { return psp.KitPixCD() && psp.KitPixCD()->Ambiente == TKitPixCDAmbiente::ambProducao; }

// The form body of a token request; empty values are left out.
void PoeFormulario(TKitPSP& psp, const TKitQueryParams& form)
{
  TKitQueryParams q;
  // Because empty values are skipped, a driver with no scopes sends no "scope=" parameter instead
  // of a blank one.
  for (const auto& [n, v] : form.Itens())
    if (!v.isEmpty()) q.Add(n, v);
  psp.Http.Documento = ParaWindows1252(q.AsURL());
  psp.Http.TipoMime = "application/x-www-form-urlencoded";
}

// Takes the setter as a function, so each driver passes a lambda that calls its own DefineToken
// from inside its class. The refresh token is not passed on.
void DefineDaResposta(const TKitJson& o, const std::function<void(const QString&, TDateTime)>& define)
{
  define(o.Texto(QStringLiteral("access_token")).trimmed(), PIXValidadeToken(o.Inteiro(QStringLiteral("expires_in"))));
}

// A refund answered 200 counts as created.
void DevolucaoCriada(const QString& endPoint, const QString& metodo, int& codigo)
{
  // The change is made in place through the reference; other statuses, such as 404, reach the
  // caller untouched.
  if (metodo.toUpper() == QLatin1String("PUT") && endPoint == QLatin1String("/pix") && codigo == 200) codigo = 201;
}

} // namespace

// ---- Inter

QString TKitPSPInter::ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente)
{
  return PIXRemoverBarraFinal(ambiente == TKitPixCDAmbiente::ambProducao ? URLProducaoInter : URLSandboxInter) +
         QStringLiteral("/pix/v2");
}

// The client identifier and secret both travel in the form body, with no Authorization header set
// here.
void TKitPSPInter::Autenticar()
{
  LimparHTTP();
  const QString url = PIXRemoverBarraFinal(EmProducaoPsp(*this) ? URLProducaoInter : URLSandboxInter) + QStringLiteral("/oauth/v2/token");
  TKitQueryParams form;
  form.Add(QStringLiteral("grant_type"), QStringLiteral("client_credentials"));
  form.Add(QStringLiteral("client_id"), ClientID());
  form.Add(QStringLiteral("client_secret"), ClientSecret());
  form.Add(QStringLiteral("scope"), ScopesToString(Scopes));
  PoeFormulario(*this, form);
  DefineDaResposta(PIXPedirToken(*this, url), [this](const QString& t, TDateTime v) { DefineToken(t, v); });
}

// ---- Sicoob

TKitPSPSicoob::TKitPSPSicoob()
{
  NomeComponente = QStringLiteral("Sicoob");
  // Two corrections for the answer: a refund's 200 becomes 201, and a created charge gets its
  // copy-and-paste field renamed. They cannot interfere, since the first concerns /pix and the
  // second /cob and /cobv.
  QuandoReceberRespostaEndPoint = [](const QString& e, const QString&, const QString& m, int& c, QByteArray& corpo) {
    DevolucaoCriada(e, m, c);
    const QString mu = m.toUpper();
    const bool criacao = (mu == QLatin1String("PUT") && e == QLatin1String("/cobv")) ||
                         ((mu == QLatin1String("PUT") || mu == QLatin1String("POST")) && e == QLatin1String("/cob"));
    // The replacement works on raw bytes, not on parsed JSON, so each "brcode" in the body
    // changes, wherever it stands. It depends on status 201; error bodies keep their text.
    if (criacao && c == 201) corpo.replace("brcode", "pixCopiaECola");
  };
}

void TKitPSPSicoob::Clear()
{
  TKitPSPCertificate::Clear();
  SandboxStatusCode.clear();
  // The credential callback is dropped along with the settings, so it has to be assigned again
  // after Clear.
  QuandoNecessitarCredenciais = nullptr;
}

QString TKitPSPSicoob::ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente)
{
  return ambiente == TKitPixCDAmbiente::ambProducao
             ? PIXRemoverBarraFinal(URLProducaoSicoob) + QStringLiteral("/pix/api/v2")
             : PIXRemoverBarraFinal(URLSandboxSicoob) + QStringLiteral("/sicoob/sandbox/pix/api/v2");
}

void TKitPSPSicoob::ConfigurarHeaders(const QString& metodo, const QString& url)
{
  TKitPSPCertificate::ConfigurarHeaders(metodo, url);
  // The bank's identifier header goes with each request prepared through here, added after
  // whatever the base class sets.
  if (!ClientID().isEmpty()) Http.Cabecalhos.append(qMakePair(QByteArray("client_id"), ParaWindows1252(ClientID())));
}

void TKitPSPSicoob::ConfigurarParametrosURL(const QString& metodo, const QString& endPoint)
{
  TKitPSP::ConfigurarParametrosURL(metodo, endPoint);
  // Added only when a status is configured; the base class runs first, so its parameters come
  // before this one.
  if (!SandboxStatusCode.isEmpty()) URLQueryParams.Add(QStringLiteral("status_code"), SandboxStatusCode);
}

void TKitPSPSicoob::Autenticar()
{
  LimparHTTP();
  if (!EmProducaoPsp(*this)) {
    if (TokenSandbox.trimmed().isEmpty())
      RegistrarErroERelancar(EKitPixHttpException(QStringLiteral("Access Token para o ambiente Sandbox não foi informado!")));
    // The configured token has no expiry of its own here, so it is given one day: 86400 seconds
    // add exactly 1.0 to the current date value. After that, this method sets it again.
    DefineToken(TokenSandbox, PIXValidadeToken(86400));
    return;
  }
  const QString url = PIXRemoverBarraFinal(URLAutenticacaoSicoob) + QStringLiteral("/auth/realms/cooperado/protocol/openid-connect/token");
  TKitQueryParams form;
  form.Add(QStringLiteral("grant_type"), QStringLiteral("client_credentials"));
  form.Add(QStringLiteral("client_id"), ClientID());
  // The form has the client identifier and scopes but no secret, unlike the Inter request.
  form.Add(QStringLiteral("scope"), ScopesToString(Scopes));
  PoeFormulario(*this, form);
  DefineDaResposta(PIXPedirToken(*this, url), [this](const QString& t, TDateTime v) { DefineToken(t, v); });
}

// ---- Sicredi

TKitPSPSicredi::TKitPSPSicredi()
{
  NomeComponente = QStringLiteral("Sicredi");
  QuandoReceberRespostaEndPoint = [](const QString& e, const QString&, const QString& m, int& c, QByteArray&) {
    DevolucaoCriada(e, m, c);
  };
}

void TKitPSPSicredi::Clear()
{
  TKitPSPCertificate::Clear();
  SandboxStatusCode.clear();
  // As in Sicoob, the callback must be set again after Clear.
  QuandoNecessitarCredenciais = nullptr;
}

QString TKitPSPSicredi::ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente)
{
  return PIXRemoverBarraFinal(ambiente == TKitPixCDAmbiente::ambProducao ? URLProducaoSicredi : URLHomologacaoSicredi) +
         QStringLiteral("/api/v2");
}

void TKitPSPSicredi::ConfigurarParametrosURL(const QString& metodo, const QString& endPoint)
{
  TKitPSP::ConfigurarParametrosURL(metodo, endPoint);
  if (!SandboxStatusCode.isEmpty()) URLQueryParams.Add(QStringLiteral("status_code"), SandboxStatusCode);
}

void TKitPSPSicredi::Autenticar()
{
  LimparHTTP();
  const QString url =
      PIXRemoverBarraFinal(EmProducaoPsp(*this) ? URLProducaoSicredi : URLHomologacaoSicredi) + QStringLiteral("/oauth/token");
  // The credentials go in the Basic header, so the form below holds just the grant type and
  // scopes.
  Http.Cabecalhos.append(qMakePair(QByteArray("Authorization"), PIXCredencialBasic(ClientID(), ClientSecret())));
  TKitQueryParams form;
  form.Add(QStringLiteral("grant_type"), QStringLiteral("client_credentials"));
  form.Add(QStringLiteral("scope"), ScopesToString(Scopes));
  PoeFormulario(*this, form);
  DefineDaResposta(PIXPedirToken(*this, url), [this](const QString& t, TDateTime v) { DefineToken(t, v); });
}

} // namespace kit::pix
