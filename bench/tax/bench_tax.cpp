// Benchmark: the taxes of a 50-item sale (every tax but the withholdings, IBS/CBS from the rule tables
// through the warm rule cache), beside the bare arithmetic of one item's ICMS in the same run.
#include "fiscal/tax/MotorFiscal.Engine.h"
#include "fiscal/tax/MotorFiscal.Infra.RegrasRT.h"
#include "fiscal/tax/MotorFiscal.Util.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "persistence/bvConexao.h"
#include "platform/db/Connection.h"
#include "support/bvTestSchema.h"

#include <benchmark/benchmark.h>

using namespace motorfiscal;

namespace {

constexpr int Itens = 50;

bv::db::Connection& Banco()
{
  static bv::db::Connection* c = [] {
    bv::RegistraEntidadesFiscalTax();
    const bvtest::DbInfo& d = bvtest::PgSchema();
    auto* conn = new bv::db::Connection();
    conn->SetProviderName(QStringLiteral("PostgreSQL"));
    conn->SetServer(d.host);
    conn->SetPort(d.port);
    conn->SetUsername(d.user);
    conn->SetPassword(d.password);
    conn->SetDatabase(d.database);
    conn->Connect();
    conn->ExecSQL(
        QStringLiteral("insert into rt_cclasstrib (cclasstrib, cst, predibs, predcbs, tipoaliquota) "
                       "values ('000001', '000', 0, 0, '2 - Padrão')"));
    bv::SetConexaoPadrao(conn);
    return conn;
  }();
  return *c;
}

std::vector<TItemFiscal> Venda()
{
  std::vector<TItemFiscal> v(Itens);
  for (int i = 0; i < Itens; ++i) {
    TItemFiscal& it = v[size_t(i)];
    it.VProd = Currency::FromRaw(100000 + 3337 * i);
    it.Quantidade = Currency(1 + i % 3);
    it.VDesc = Currency::FromRaw(1000 * (i % 5));
    it.ICMS.CstCsosn = i % 2 ? QStringLiteral("00") : QStringLiteral("20");
    it.ICMS.PICMS = Currency(18);
    it.ICMS.PReducaoICMS = Currency(10);
    it.PISCOFINS.CstPis = it.PISCOFINS.CstCofins = QStringLiteral("01");
    it.PISCOFINS.PPIS = Currency::FromRaw(16500);
    it.PISCOFINS.PCOFINS = Currency::FromRaw(76000);
    it.Reforma.CClassTrib = QStringLiteral("000001");
  }
  return v;
}

void BM_Venda50Itens(benchmark::State& state)
{
  Banco();
  const TMotorFiscal motor(std::make_shared<TProvedorRegrasRT_ORM>());
  const std::vector<TItemFiscal> venda = Venda();
  const TPerfilFiscal emitente, dest;
  TOperacaoFiscal op;
  op.DataEmissao = bv::Now();
  for (const auto& it : venda)
    motor.Calcular(it, emitente, dest, op); // warms the cache
  const int64_t faltas = ObterCacheRT().Faltas();
  for (auto _ : state) {
    Currency total;
    for (const auto& it : venda)
      total += motor.Calcular(it, emitente, dest, op)->TotalTributos();
    benchmark::DoNotOptimize(total);
  }
  if (ObterCacheRT().Faltas() != faltas) state.SkipWithError("the warm cache went to the database");
  state.counters["s_por_item"] = benchmark::Counter(
      double(state.iterations()) * Itens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Venda50Itens)->Unit(benchmark::kMicrosecond);

// One item's ICMS as plain arithmetic: operation base, reduction, rate.
void BM_ICMSUmItemAritmetica(benchmark::State& state)
{
  const std::vector<TItemFiscal> venda = Venda();
  size_t i = 0;
  for (auto _ : state) {
    const TItemFiscal& it = venda[i++ % venda.size()];
    Currency base = it.VProd + it.VSeg + it.VOutro - it.VDesc + it.VFrete;
    if (it.ICMS.PReducaoICMS > Currency()) base = Reduzir(base, it.ICMS.PReducaoICMS);
    benchmark::DoNotOptimize(Percentual(base, it.ICMS.PICMS));
  }
  state.counters["s_por_item"] = benchmark::Counter(
      double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ICMSUmItemAritmetica)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
