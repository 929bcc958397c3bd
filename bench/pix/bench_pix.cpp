// The round trip of one immediate charge against the fake PSP on loopback: the charge created (POST /cob)
// and its location's payload fetched and checked, the token taken once beforehand; beside libcurl alone
// sending the same two requests over one kept handle, with the same token, body and fake, so the
// difference is the PIX client's own work. "conexoes_por_cobranca" counts the TLS connections the fake
// accepted per charge.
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

struct Caixa {
  TKitPixCD pix;
  bvtest::TKitPSPTeste psp;
  Caixa()
  {
    pix.NivelLog = 0;
    bvtest::LigaAoFake(pix, psp, Amb().fake, Amb().certs.Ca);
  }
  bool Cobra()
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

void BM_CobrancaPix(benchmark::State& state)
{
  auto& a = Amb();
  Caixa c;
  if (!c.Cobra()) state.SkipWithError("the first charge failed"); // takes the token
  const int antes = a.fake.https.ConexoesAceitas();
  for (auto _ : state)
    if (!c.Cobra()) state.SkipWithError("charge refused");
  state.counters["conexoes_por_cobranca"] =
      double(a.fake.https.ConexoesAceitas() - antes) / double(state.iterations());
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

void BM_CobrancaPix_libcurl(benchmark::State& state)
{
  auto& a = Amb();
  // The body and token the PIX client sends, taken from one charge of its own.
  Caixa c;
  if (!c.Cobra()) state.SkipWithError("the first charge failed");
  QByteArray corpoCob, autorizacao;
  for (const auto& r : a.fake.https.requisicoes.Todos())
    if (r.Metodo == "POST" && r.Caminho.endsWith("/cob")) {
      corpoCob = r.Corpo;
      autorizacao = "Authorization: " + r.Cabecalho("Authorization");
    }
  const QByteArray ca = a.certs.Ca.toLocal8Bit(), urlCob = (a.fake.Url() + QStringLiteral("/cob")).toUtf8();
  CURL* h = curl_easy_init();
  curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Guarda);
  curl_slist* cab = curl_slist_append(nullptr, autorizacao.constData());
  cab = curl_slist_append(cab, "Accept-Encoding: gzip, deflate");
  cab = curl_slist_append(cab, "Content-Type: application/json");
  curl_slist* semCab = curl_slist_append(nullptr, "Accept: */*");
  const int antes = a.fake.https.ConexoesAceitas();
  QByteArray corpo;
  for (auto _ : state) {
    if (Envia(h, urlCob, "POST", corpoCob, cab, corpo) != 201) state.SkipWithError("charge refused");
    const QString location = QJsonDocument::fromJson(corpo).object().value(QStringLiteral("location")).toString();
    if (Envia(h, (QStringLiteral("https://") + location).toUtf8(), "GET", {}, semCab, corpo) != 200)
      state.SkipWithError("location refused");
  }
  state.counters["conexoes_por_cobranca"] =
      double(a.fake.https.ConexoesAceitas() - antes) / double(state.iterations());
  curl_slist_free_all(cab);
  curl_slist_free_all(semCab);
  curl_easy_cleanup(h);
}
BENCHMARK(BM_CobrancaPix_libcurl)->Unit(benchmark::kMicrosecond)->MinTime(bvbench::TempoMinimo(2.0));

} // namespace

int main(int argc, char** argv)
{
  return bvbench::RodaComQt(argc, argv);
}
