// Benchmark: a user report of 100,000 sales (a calculated column, totals, shading) written to PDF page by
// page, with the process's peak resident memory and its growth reported. Baseline: the same report laid
// out whole first (Prepara) and then written, which holds every page's drawing at once; it runs after the
// page-by-page one, so its growth of the peak is its own.
#include "backoffice/reports/CFuncoesModuloRelatorio.h"
#include "backoffice/reports/uImprimeRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/bvRelatorio.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "support/bvBench.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace bv::retaguarda::relatorio;

bv::db::Connection& Conexao()
{
  static bv::db::Connection* c = [] {
    auto* conn = new bv::db::Connection;
    bvtest::SetCoordinates(*conn, bvtest::PgSchema());
    conn->Connect();
    // The smoke run only shows the report still runs: a short register is enough.
    conn->ExecSQL(QStringLiteral(
                      "delete from venda; insert into venda (codvenda, nome, numeronf, valortotalnf, valorfrete) "
                      "select g, 'Cliente ' || g, g, g * 0.37, g % 7 from generate_series(1, %1) g")
                      .arg(bvbench::Iteracoes(100000, 2000)));
    return conn;
  }();
  return *c;
}

// VmHWM of /proc/self/status, in MB.
double PicoMemoriaMb()
{
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

TDefinicaoRelatorio Definicao()
{
  TDefinicaoRelatorio d;
  d.Nomerelatorio = QStringLiteral("Vendas");
  d.Campos = {
      {0, "codvenda", "Código", 0, true, 60, false, "TIntegerField"},
      {0, "nome", "Cliente", 1, true, 200, false, "TStringField"},
      {0, "valortotalnf", "Total", 2, true, 90, true, "TFloatField", "Direita", {}, "R$ 2 Casas Decimais"},
      {0, "valorfrete", "Frete", 3, true, 90, false, "TFloatField", "Direita", {}, "2 Casas Decimais"},
      {0,
       {},
       "Com Frete",
       4,
       true,
       90,
       false,
       "Calculado",
       "Direita",
       "\"Total\" + \"Frete\"",
       "2 Casas Decimais"}};
  return d;
}

void Roda(benchmark::State& state, bool porPagina)
{
  bv::db::Query q(&Conexao());
  q.SetSQL(QStringLiteral(
      "select codvenda, nome, numeronf, valortotalnf, valorfrete from venda order by codvenda"));
  q.Open();
  const TDefinicaoRelatorio d = Definicao();
  QTemporaryDir dir;
  const double antes = PicoMemoriaMb();
  int paginas = 0;
  for (auto _ : state) {
    bv::report::Relatorio r = MontaRelatorio(d, q, {QStringLiteral("Loja"), QDateTime::currentDateTime()});
    if (porPagina) {
      paginas = bv::report::SalvaPdfPorPagina(r, dir.filePath(QStringLiteral("r.pdf")));
    } else {
      const bv::report::RelatorioPreparado p = bv::report::Prepara(r);
      paginas = int(p.Paginas.size());
      bv::report::SalvaPdf(p, dir.filePath(QStringLiteral("r.pdf")));
    }
  }
  state.counters["linhas"] = q.RecordCount();
  state.counters["paginas"] = paginas;
  state.counters["pico_MB"] = PicoMemoriaMb();
  state.counters["aumento_pico_MB"] = PicoMemoriaMb() - antes;
}

void BM_RelatorioPorPagina(benchmark::State& state)
{
  Roda(state, true);
}
void BM_Baseline_RelatorioInteiro(benchmark::State& state)
{
  Roda(state, false);
}

BENCHMARK(BM_RelatorioPorPagina)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Baseline_RelatorioInteiro)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
