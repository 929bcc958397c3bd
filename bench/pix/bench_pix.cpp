// The round trip of one immediate charge against the fake PSP on loopback: the charge created (POST /cob)
// and its location's payload fetched and checked, the token taken once beforehand; beside libcurl alone
// sending the same two requests over one kept handle, with the same token, body and fake, and beside that
// same libcurl client also verifying the payload's ES256 signature with bare OpenSSL (the provider's key
// parsed once), so the difference is the PIX client's own work. "conexoes_por_cobranca" counts the TLS
// connections the fake accepted per charge; "us_usuario" and "us_sistema" the charging thread's user and
// kernel time per charge.
#include "pix/KitPixEndPoints.h"

#include "support/bvBench.h"
#include "support/bvBenchQt.h"
#include "support/bvTestDb.h"
#include "support/bvTestPsp.h"
#include "support/fakes/bvFakePsp.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/resource.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

using namespace kit::pix;

struct Ambiente {
  bvtest::fakes::CertificadosTeste certs{bvtest::TempDir() + QStringLiteral("/certificados")};
  bvtest::fakes::FakePsp fake{certs};
};

Ambiente& Amb()
{
  static Ambiente a;
  return a;
}

// The calling thread's user and kernel time so far, in microseconds.
std::pair<double, double> TempoDaThread()
{
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return {double(u.ru_utime.tv_sec) * 1e6 + double(u.ru_utime.tv_usec),
          double(u.ru_stime.tv_sec) * 1e6 + double(u.ru_stime.tv_usec)};
}

// The counters of a run: connections accepted and the thread's times, per charge.
struct Contadores {
  int conexoes = Amb().fake.https.ConexoesAceitas();
  std::pair<double, double> tempo = TempoDaThread();
  void Poe(benchmark::State& state) const
  {
    const auto agora = TempoDaThread();
    const double n = double(state.iterations());
    state.counters["conexoes_por_cobranca"] = double(Amb().fake.https.ConexoesAceitas() - conexoes) / n;
    state.counters["us_usuario"] = (agora.first - tempo.first) / n;
    state.counters["us_sistema"] = (agora.second - tempo.second) / n;
  }
};

struct Caixa {
  TKitPixCD pix;
  bvtest::TKitPSPTeste psp;
  Caixa()
  {
    pix.NivelLog = 0;
    bvtest::LigaAoFake(pix, psp, Amb().fake, Amb().certs.Ca);
  }
  // Out of line, so callgrind counts a charge (bench/instrucoes.sh ... 'Caixa::Cobra').
  [[gnu::noinline]] bool Cobra()
  {
    TKitPixEndPointCob& cob = *psp.epCob;
    cob.CobSolicitada.Clear();
    cob.CobSolicitada.Setchave(psp.ChavePIX());
    cob.CobSolicitada.calendario.expiracao = 3600;
    cob.CobSolicitada.valor.original = Currency(42.5);
    cob.CobSolicitada.SetsolicitacaoPagador(QStringLiteral("Venda 123"));
    return cob.CriarCobrancaImediata({});
  }
};

// One till for every run of the benchmarks, its first charge (the token, the connection, the provider's
// key) made once, so a run counts steady charges only; null when that first charge failed.
Caixa* CaixaPronto()
{
  static Caixa& c = *new Caixa; // left to the process's end, as the fake it talks to
  static const bool ok = c.Cobra();
  return ok ? &c : nullptr;
}

void BM_CobrancaPix(benchmark::State& state)
{
  Caixa* pc = CaixaPronto();
  if (!pc) return state.SkipWithError("the first charge failed");
  Caixa& c = *pc;
  const Contadores contadores;
  for (auto _ : state)
    if (!c.Cobra()) state.SkipWithError("charge refused");
  contadores.Poe(state);
}
BENCHMARK(BM_CobrancaPix)->Unit(benchmark::kMicrosecond)->MinTime(bvbench::TempoMinimo(2.0));

size_t Guarda(char* p, size_t t, size_t n, void* ctx)
{
  static_cast<QByteArray*>(ctx)->append(p, qsizetype(t * n));
  return t * n;
}

// One request on the kept handle; the status, the answer in `corpo`.
long Envia(CURL* h, const QByteArray& url, const QByteArray& metodo, const QByteArray& doc, curl_slist* cab,
           QByteArray& corpo)
{
  corpo.clear();
  curl_easy_setopt(h, CURLOPT_URL, url.constData());
  if (metodo == "GET") {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, doc.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, long(doc.size()));
  }
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, cab);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &corpo);
  long status = 0;
  if (curl_easy_perform(h) != CURLE_OK) return 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

// Whether the compact JWS is signed under ES256 by `chave`, with bare OpenSSL: the signature's r and s
// written as DER and checked by EVP_DigestVerify over the signed part.
bool Es256Valida(const QByteArray& jws, EVP_PKEY* chave)
{
  const qsizetype p2 = jws.lastIndexOf('.');
  if (p2 <= 0) return false;
  const QByteArray rs = QByteArray::fromBase64(jws.mid(p2 + 1), QByteArray::Base64UrlEncoding);
  if (rs.size() != 64) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(rs.constData());
  ECDSA_SIG* sig = ECDSA_SIG_new();
  ECDSA_SIG_set0(sig, BN_bin2bn(b, 32, nullptr), BN_bin2bn(b + 32, 32, nullptr));
  unsigned char der[80];
  unsigned char* d = der;
  const int n = i2d_ECDSA_SIG(sig, &d);
  ECDSA_SIG_free(sig);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const bool ok = n > 0 && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, chave) == 1 &&
                  EVP_DigestVerify(ctx, der, size_t(n), reinterpret_cast<const unsigned char*>(jws.constData()),
                                   size_t(p2)) == 1;
  EVP_MD_CTX_free(ctx);
  return ok;
}

// libcurl alone on one kept handle, sending the two requests of a charge with the body and token the PIX
// client sends (taken from one charge of its own); the provider's key parsed once.
struct ClienteLibcurl {
  QByteArray corpoCob, autorizacao, ca, urlCob, corpo;
  EVP_PKEY* chave = nullptr;
  CURL* h = curl_easy_init();
  curl_slist* cab = nullptr;
  curl_slist* semCab = curl_slist_append(nullptr, "Accept: */*");

  explicit ClienteLibcurl(const Ambiente& a)
  {
    for (const auto& r : a.fake.https.requisicoes.Todos())
      if (r.Metodo == "POST" && r.Caminho.endsWith("/cob")) {
        corpoCob = r.Corpo;
        autorizacao = "Authorization: " + r.Cabecalho("Authorization");
      }
    ca = a.certs.Ca.toLocal8Bit();
    urlCob = (a.fake.Url() + QStringLiteral("/cob")).toUtf8();
    const QByteArray pem = a.fake.ChavePublicaPem();
    BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    chave = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Guarda);
    cab = curl_slist_append(nullptr, autorizacao.constData());
    cab = curl_slist_append(cab, "Accept-Encoding: gzip, deflate");
    cab = curl_slist_append(cab, "Content-Type: application/json");
  }
  ~ClienteLibcurl()
  {
    curl_slist_free_all(cab);
    curl_slist_free_all(semCab);
    curl_easy_cleanup(h);
    EVP_PKEY_free(chave);
  }
  ClienteLibcurl(const ClienteLibcurl&) = delete;
  ClienteLibcurl& operator=(const ClienteLibcurl&) = delete;

  // One charge; with `verifica`, the payload's signature also checked ('ClienteLibcurl::Cobra').
  [[gnu::noinline]] const char* Cobra(bool verifica)
  {
    if (Envia(h, urlCob, "POST", corpoCob, cab, corpo) != 201) return "charge refused";
    const QString location = QJsonDocument::fromJson(corpo).object().value(QStringLiteral("location")).toString();
    if (Envia(h, (QStringLiteral("https://") + location).toUtf8(), "GET", {}, semCab, corpo) != 200)
      return "location refused";
    if (verifica && !Es256Valida(corpo, chave)) return "signature refused";
    return nullptr;
  }
};

// As CaixaPronto: one client for every run, its first charge made once (after the till's, whose body and
// token it sends).
ClienteLibcurl* ClientePronto()
{
  if (!CaixaPronto()) return nullptr;
  static ClienteLibcurl& cli = *new ClienteLibcurl(Amb());
  static const bool ok = !cli.Cobra(true);
  return ok ? &cli : nullptr;
}

void CobrancaLibcurl(benchmark::State& state, bool verifica)
{
  ClienteLibcurl* pc = ClientePronto();
  if (!pc) return state.SkipWithError("the first charge failed");
  ClienteLibcurl& cli = *pc;
  const Contadores contadores;
  for (auto _ : state)
    if (const char* erro = cli.Cobra(verifica)) state.SkipWithError(erro);
  contadores.Poe(state);
}

void BM_CobrancaPix_libcurl(benchmark::State& state) { CobrancaLibcurl(state, false); }
BENCHMARK(BM_CobrancaPix_libcurl)->Unit(benchmark::kMicrosecond)->MinTime(bvbench::TempoMinimo(2.0));

void BM_CobrancaPix_libcurlES256(benchmark::State& state) { CobrancaLibcurl(state, true); }
BENCHMARK(BM_CobrancaPix_libcurlES256)->Unit(benchmark::kMicrosecond)->MinTime(bvbench::TempoMinimo(2.0));

} // namespace

int main(int argc, char** argv)
{
  return bvbench::RodaComQt(argc, argv);
}
