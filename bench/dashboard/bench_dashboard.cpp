// 10,000 pending movements of one emitter sent from the outbox to the fake dashboard on loopback, in
// requests of 25, with the statements per movement; beside the same work done with libpq and libcurl
// alone (one claim and one marking per batch, the same bodies gzip'd the same way, the same fake), so
// the difference is the sender's own work. Both keep one connection to the dashboard across batches.
#include "dashboard/RegistroDashboard.h"
#include "dashboard/uDashboardSync.h"
#include "platform/db/Connection.h"
#include "support/bvTestSchema.h"
#include "support/fakes/bvFakeDashboard.h"
#include "support/bvBench.h"
#include "support/bvBenchQt.h"
#include "support/bvBenchLibpq.h"

#include <QCoreApplication>

#include <atomic>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <libpq-fe.h>
#include <zlib.h>

namespace {

constexpr int kMovimentos = 10000;
constexpr int kLote = 25;
const char* const kCnpj = "11222333000181";

struct Ambiente {
  bvtest::fakes::CertificadosTeste certs{bvtest::TempDir() + QStringLiteral("/certificados")};
  bvtest::fakes::FakeDashboard fake{certs};
  const bvtest::DbInfo& banco = [&]() -> const bvtest::DbInfo& {
    bv::RegistraEntidadesDashboard();
    return bvtest::PgSchema();
  }();
};

Ambiente& Amb()
{
  static Ambiente a;
  return a;
}

void Coordenadas(bv::db::Connection& c, const bvtest::DbInfo& d)
{
  c.SetProviderName(QStringLiteral("PostgreSQL"));
  c.SetServer(d.host);
  c.SetPort(d.port);
  c.SetUsername(d.user);
  c.SetPassword(d.password);
  c.SetDatabase(d.database);
}

// The outbox emptied and filled with pending movements whose documents are about 600 characters.
void Enche(bv::db::Connection& c)
{
  c.ExecSQL(QStringLiteral(
                "delete from dashboard_movimento;"
                "insert into dashboard_movimento (chave_integracao, origem, operacao, tipo, status_movimento, "
                "cnpj_emitente, imei, created_at, payload_json) "
                "select 'k' || g, 'PDV', 'FINALIZACAO', 'PEDIDO', 'Fechado', '%1', 'CAIXA1', "
                "timestamp '2026-01-01' + g * interval '1 second', "
                "'{\"movimento\":{\"chave_integracao\":\"k' || g || '\",\"cnpj_emitente\":\"%1\",\"origem\":\"PDV\","
                "\"total_geral\":' || g || '.5},\"itens\":[' || "
                "(select string_agg('{\"sequencia\":' || i || ',\"descricao\":\"Produto ' || i || "
                "'\",\"valor_total\":5.25}', ',') from generate_series(1, 8) i) || '],\"pagamentos\":[]}' "
                "from generate_series(1, %2) g")
                .arg(QLatin1String(kCnpj))
                .arg(kMovimentos));
}

std::atomic<int64_t> gComandos{0};

void BM_EnviaMovimentos(benchmark::State& state)
{
  auto& a = Amb();
  bv::db::Connection c;
  Coordenadas(c, a.banco);
  c.Connect();
  bv::dashboard::TDestinoDashboard d;
  d.ApiKey = a.fake.ApiKey;
  d.Url = a.fake.Url();
  d.CaCertificados = a.certs.Ca;
  bv::net::ClienteHttps cliente; // as the sending cycle keeps it
  d.Cliente = &cliente;
  int64_t comandos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Enche(c);
    a.fake.documentos.Clear();
    gComandos = 0;
    bv::db::Connection::SetMonitor([](const QString&, bv::db::TTraceFlag f) {
      if (f == bv::db::tfQExecute || f == bv::db::tfTransact) ++gComandos;
    });
    state.ResumeTiming();
    while (bv::dashboard::ProcessarLoteEnvio(&c, d) > 0) {
    }
    state.PauseTiming();
    bv::db::Connection::SetMonitor(nullptr);
    comandos += gComandos;
    if (a.fake.documentos.Count() != size_t(kMovimentos) || a.fake.rejeicoes.Count() > 0)
      state.SkipWithError("not every movement arrived");
    state.ResumeTiming();
  }
  state.counters["comandos_por_movimento"] =
      benchmark::Counter(double(comandos) / double(state.iterations()) / double(kMovimentos));
}
BENCHMARK(BM_EnviaMovimentos)->Unit(benchmark::kMillisecond)->Iterations(bvbench::Iteracoes(3));

QByteArray GzipBase64(const QByteArray& in)
{
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(int(deflateBound(&z, uLong(in.size()))), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = uInt(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(int(z.total_out));
  deflateEnd(&z);
  return out.toBase64();
}

size_t Ignora(char*, size_t s, size_t n, void*)
{
  return s * n;
}

// The floor: one claim statement and one marking statement per batch of 25 through libpq, each batch
// gzip'd and posted with libcurl.
void BM_EnviaMovimentos_libpq_libcurl(benchmark::State& state)
{
  auto& a = Amb();
  bv::db::Connection enche;
  Coordenadas(enche, a.banco);
  enche.Connect();
  PGconn* pg = bvbench::ConexaoLibpq(state, a.banco);
  if (!pg) return;
  const char* const reserva =
      "update dashboard_movimento set status_fila = 'ENVIANDO', tentativas = tentativas + 1, "
      "ultima_tentativa_em = now(), updated_at = now() where id in (select id from dashboard_movimento "
      "where status_fila <> 'ENVIADO' and status_fila = 'PENDENTE' and cnpj_emitente = '11222333000181' "
      "order by cnpj_emitente, created_at, id limit 25 for update skip locked) returning id, payload_json";
  const char* const marca = "update dashboard_movimento set status_fila = 'ENVIADO', enviado_em = now(), "
                            "updated_at = now() where id = any($1::integer[])";
  const QByteArray url = (a.fake.Url() + QStringLiteral("/dashboard/Receber")).toUtf8();
  const QByteArray ca = a.certs.Ca.toUtf8();
  const QByteArray chave = "apikeydashboard: " + QUrl::toPercentEncoding(a.fake.ApiKey);
  const QByteArray cnpj = QByteArray("cnpj_emitente: ") + kCnpj;
  // One handle for every batch: its connection and parsed authorities are kept.
  CURL* h = curl_easy_init();
  for (auto _ : state) {
    state.PauseTiming();
    Enche(enche);
    a.fake.documentos.Clear();
    state.ResumeTiming();
    for (;;) {
      PGresult* r = PQexec(pg, reserva);
      const int n = PQntuples(r);
      if (PQresultStatus(r) != PGRES_TUPLES_OK || n == 0) {
        PQclear(r);
        break;
      }
      QByteArray corpo = "[", ids = "{";
      for (int i = 0; i < n; ++i) {
        if (i) {
          corpo += ',';
          ids += ',';
        }
        ids += PQgetvalue(r, i, 0);
        corpo += PQgetvalue(r, i, 1);
      }
      corpo += ']';
      ids += '}';
      PQclear(r);
      const QByteArray enviado = GzipBase64(corpo);
      curl_slist* cab = curl_slist_append(nullptr, "Content-Type: text/plain");
      cab = curl_slist_append(cab, "Accept: application/json");
      cab = curl_slist_append(cab, cnpj.constData());
      cab = curl_slist_append(cab, "dados_emitente: 0");
      cab = curl_slist_append(cab, "testar_imei: nao");
      cab = curl_slist_append(cab, chave.constData());
      curl_easy_setopt(h, CURLOPT_URL, url.constData());
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, enviado.constData());
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, long(enviado.size()));
      curl_easy_setopt(h, CURLOPT_HTTPHEADER, cab);
      curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
      curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Ignora);
      long status = 0;
      if (curl_easy_perform(h) != CURLE_OK) state.SkipWithError("curl failed");
      curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
      curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
      curl_slist_free_all(cab);
      if (status != 200) state.SkipWithError("refused");
      const char* const param[] = {ids.constData()};
      PGresult* m = PQexecParams(pg, marca, 1, nullptr, param, nullptr, nullptr, 0);
      if (PQresultStatus(m) != PGRES_COMMAND_OK) state.SkipWithError(PQerrorMessage(pg));
      PQclear(m);
    }
    state.PauseTiming();
    if (a.fake.documentos.Count() != size_t(kMovimentos) || a.fake.rejeicoes.Count() > 0)
      state.SkipWithError("not every movement arrived");
    state.ResumeTiming();
  }
  state.counters["comandos_por_movimento"] = 2.0 / kLote;
  curl_easy_cleanup(h);
  PQfinish(pg);
}
BENCHMARK(BM_EnviaMovimentos_libpq_libcurl)->Unit(benchmark::kMillisecond)->Iterations(bvbench::Iteracoes(3));

} // namespace

int main(int argc, char** argv)
{
  return bvbench::RodaComQt(argc, argv);
}
