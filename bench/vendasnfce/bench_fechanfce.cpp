// "Fechar" of a cash sale of one item with its document step: the NFC-e written, signed, sent to the fake
// SEFAZ on loopback (which answers at once) and its answer stored, the cash book and the till released,
// without printing the receipt (FechaVenda's NaoImprimir; the demo shop's variant also with it); on
// loopback and through a relay that adds 10 or 20 ms of round trip between the till and its database (the
// argument), with the database round trips per sale
// (idas_por_venda: statements, their first preparation and the transaction commands), the time of the
// send to SEFAZ and back (ms_sefaz: from the step before it to its own step mark) and "Fechar" without it
// (ms_sem_sefaz), as the link's share does not include SEFAZ's own time. The sale is
// started, its item scanned and its payment stored outside the timing. BV_BENCH_DESEMPENHO=1 turns the
// program's performance log on and prints the last sale's steps with their times on the error output;
// BV_BENCH_IDAS=1 prints its round trips (their statements) there.
// BM_FechaVendaNFCe runs in the tests' shop, BM_FechaVendaNFCeLojaDemo the same sale in the demo shop of
// the run command (bvLojaDemoNFCe.h: its settings rows, till, operator's shift, products and cash form).
#include "support/bvBench.h"
#include "support/bvBenchRele.h"
#include "frame/bvGanchos.h"
#include "bvLojaDemoNFCe.h"
#include "bvLojaNFCe.h"

#include <QFile>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

using Relogio = std::chrono::steady_clock;

std::atomic<int64_t> g_idas{0};
bool g_listaIdas = false;   // BV_BENCH_IDAS: the last sale's round trips listed on the error output
QStringList g_idasDaVenda;  // the statements of the sale being finished, when listed
Relogio::time_point g_marca;  // the last step marked
Relogio::duration g_sefaz{};  // the sends to SEFAZ and back of the timed sales

// A sale of one item started, scanned and paid.
template <class Loja>
int VendaPaga(Loja& loja)
{
  return loja.VendaPaga({QStringLiteral("7890000000017")}, QStringLiteral("20"), QStringLiteral("1.10"));
}

// The performance log's blocks from the last sale's finishing on, on the error output.
void MostraUltimaVenda()
{
  QFile log(bv::app::PastaPrograma() + QStringLiteral("LOG/desempenho.txt"));
  if (!log.open(QIODevice::ReadOnly)) return;
  const QByteArray texto = log.readAll();
  const qsizetype inicio = texto.lastIndexOf("Fechar (venda");
  const QByteArray ultimo = texto.mid(inicio < 0 ? 0 : texto.lastIndexOf('\n', inicio) + 1);
  fprintf(stderr, "%s", ultimo.constData());
}

template <class Loja>
void FechaVenda(benchmark::State& state, const QString& pasta, bool imprime)
{
  const bool desempenho = qEnvironmentVariableIsSet("BV_BENCH_DESEMPENHO");
  g_listaIdas = qEnvironmentVariableIsSet("BV_BENCH_IDAS");
  Loja loja(bvtest::TempDir() + pasta);
  std::unique_ptr<bvbench::Rele> rele;
  const bvtest::DbInfo ligacao = bvbench::PeloRele(loja.Banco(), state.range(0), rele);
  loja.Abre(ligacao, desempenho);
  // The first sale prepares the station's statements and loads the certificate, as after a till's first
  // sale; it is not timed.
  const int primeira = VendaPaga(loja);
  if (!primeira || !PDV::FechaVenda(primeira, !imprime) || !loja.Transmitida(primeira)) {
    state.SkipWithError("the first sale was not finished with its NFC-e");
    loja.Fecha();
    return;
  }
  bv::db::Connection::SetMonitor([](const QString& sql, bv::db::TTraceFlag f) {
    if (f != bv::db::tfQExecute && f != bv::db::tfQPrepare && f != bv::db::tfTransact) return;
    ++g_idas;
    if (g_listaIdas) g_idasDaVenda << sql.simplified().left(160);
  });
  bv::ganchos::EtapaMarcada = [](const QString& etapa) {
    const Relogio::time_point agora = Relogio::now();
    if (etapa.startsWith(QLatin1String("TransmitirOnline: Enviar"))) g_sefaz += agora - g_marca;
    g_marca = agora;
  };
  g_sefaz = {};
  Relogio::duration fechar{};
  int64_t vendas = 0, idas = 0;
  QStringList ultimasIdas;
  for (auto _ : state) {
    state.PauseTiming();
    const int v = VendaPaga(loja);
    if (!v) {
      state.SkipWithError("no sale started");
      break;
    }
    g_idas = 0;
    g_idasDaVenda.clear();
    if (desempenho) TFuncoesUteis::IniciaDesempenho(QStringLiteral("Fechar (venda %1)").arg(v));
    state.ResumeTiming();
    const Relogio::time_point inicio = g_marca = Relogio::now();
    const bool fechou = PDV::FechaVenda(v, !imprime);
    fechar += Relogio::now() - inicio;
    state.PauseTiming();
    if (desempenho) TFuncoesUteis::FinalizaDesempenho();
    idas += g_idas;
    const QStringList idasDaVenda = std::exchange(g_idasDaVenda, {});
    if (g_listaIdas) ultimasIdas = idasDaVenda;
    if (!fechou || !loja.Transmitida(v)) {
      state.SkipWithError("the sale was not finished with its NFC-e");
      break;
    }
    ++vendas;
    state.ResumeTiming();
  }
  bv::db::Connection::SetMonitor(nullptr);
  bv::ganchos::EtapaMarcada.Esvazia();
  const auto ms = [&](Relogio::duration d) {
    return vendas ? std::chrono::duration<double, std::milli>(d).count() / double(vendas) : 0;
  };
  state.counters["idas_por_venda"] = vendas ? double(idas) / double(vendas) : 0;
  state.counters["ms_sefaz"] = ms(g_sefaz);
  state.counters["ms_sem_sefaz"] = ms(fechar - g_sefaz);
  if constexpr (requires { loja.Recibos(); })
    state.counters["recibos_por_venda"] = vendas ? double(loja.Recibos()) / double(vendas + 1) : 0;
  if (desempenho) MostraUltimaVenda();
  for (const QString& ida : ultimasIdas) fprintf(stderr, "ida: %s\n", qPrintable(ida));
  loja.Fecha();
}

void BM_FechaVendaNFCe(benchmark::State& state)
{
  FechaVenda<bvbench::LojaNFCe>(state, QStringLiteral("/fechanfce"), false);
}
BENCHMARK(BM_FechaVendaNFCe)
    ->Arg(0)
    ->Arg(10)
    ->Arg(20)
    ->ArgName("ms_de_ida_e_volta")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bvbench::Iteracoes(10));

// The second argument 1: the receipt printed as the payment window's "Fechar" prints it (the demo previews
// it; here written to a file, recibos_por_venda), 0: without it, as in the tests' shop above.
void BM_FechaVendaNFCeLojaDemo(benchmark::State& state)
{
  FechaVenda<bvbench::LojaDemoNFCe>(state, QStringLiteral("/fechanfce-demo"), state.range(1) != 0);
}
BENCHMARK(BM_FechaVendaNFCeLojaDemo)
    ->ArgsProduct({{0, 10, 20}, {0, 1}})
    ->ArgNames({"ms_de_ida_e_volta", "imprime"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bvbench::Iteracoes(10));

} // namespace
