// The heap a sale leaves behind on the NFC-e road: cash sales of two items, each started, scanned, paid
// and finished on the till's station (its own connection, headless) with its NFC-e authorised by the fake
// SEFAZ on loopback, as F2, two bar codes, F3 and "Fechar" do it. The heap in use (mallinfo2) is read
// before the first sale, after the first ten, after the first run of N sales and after N sales more:
// bytes_dez_primeiras is what they load once (schemas, certificate, statements, the pool's queries),
// bytes_por_venda_primeiras the growth per sale of the rest of the first run (the allocator's own
// bookkeeping, which mallinfo2 counts as in use, still grows there; the live allocations do not) and
// bytes_por_venda that of the second run, which stays at zero while every cache keeps its bound. What the
// fake, the recording presenter and the screen keep of each sale (the requests, each holding its body) is
// cleared after it, so the figures are the program's own.
#include "support/bvBench.h"
#include "support/bvBenchQt.h"
#include "bvLojaNFCe.h"

#include <QGuiApplication>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

size_t HeapEmUso()
{
  malloc_trim(0);
  return mallinfo2().uordblks;
}

// One sale of two items on the road; false when a step refused it.
bool Venda(bvbench::LojaNFCe& loja)
{
  const int v = loja.VendaPaga({QStringLiteral("7890000000017"), QStringLiteral("7890000000024")},
                               QStringLiteral("30"), QStringLiteral("5.61"));
  if (v <= 0) return false;
  const bool fechou = PDV::FechaVenda(v, true);
  return loja.Transmitida(v) && fechou;
}

void BM_MemoriaPorVendaNFCe(benchmark::State& state)
{
  const int vendas = int(state.range(0));
  bvbench::LojaNFCe loja(bvtest::TempDir() + QStringLiteral("/vendasnfce"));
  loja.Abre();
  const int carga = std::min(10, vendas);
  double porVenda = 0, primeiras = 0, dez = 0;
  for (auto _ : state) {
    const size_t inicio = HeapEmUso();
    bool ok = true;
    for (int i = 0; ok && i < carga; ++i) ok = Venda(loja);
    const size_t carregado = HeapEmUso();
    for (int i = carga; ok && i < vendas; ++i) ok = Venda(loja);
    const size_t antes = HeapEmUso();
    for (int i = 0; ok && i < vendas; ++i) ok = Venda(loja);
    const size_t depois = HeapEmUso();
    if (!ok) {
      state.SkipWithError("a sale was not finished with its NFC-e");
      break;
    }
    dez = double(carregado) - double(inicio);
    primeiras = vendas > carga ? (double(antes) - double(carregado)) / (vendas - carga) : 0;
    porVenda = (double(depois) - double(antes)) / vendas;
  }
  state.counters["bytes_dez_primeiras"] = dez;
  state.counters["bytes_por_venda_primeiras"] = primeiras;
  state.counters["bytes_por_venda"] = porVenda;
  loja.Fecha();
}
BENCHMARK(BM_MemoriaPorVendaNFCe)
    ->Arg(bvbench::Iteracoes(300, 3))
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
  // The demo shop's receipts are drawn.
  return bvbench::RodaComQt<QGuiApplication>(argc, argv);
}
