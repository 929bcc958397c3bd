// Benchmark: one sale item's stock taken out and given back through the stock facade (each locks the item,
// moves the balance and writes the flags), with its database round trips per take-out and give-back
// (idas_por_iteracao: statements, their first preparation and the transaction commands), beside the
// general statements sent with raw libpq in the same run.
#include "entities/config/RegistroConfig.h"
#include "entities/product/RegistroProduct.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/production/RegistroProduction.h"
#include "platform/db/Connection.h"
#include "support/bvBenchLibpq.h"
#include "support/bvTestSchema.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <atomic>

namespace {

const bvtest::DbInfo& Banco()
{
  static const bvtest::DbInfo& d = [&]() -> const bvtest::DbInfo& {
    bv::RegistraEntidadesConfig();
    bv::RegistraEntidadesProduct();
    bv::RegistraEntidadesProduction();
    const bvtest::DbInfo& info = bvtest::PgSchema();
    bv::db::Connection c;
    c.SetProviderName(QStringLiteral("PostgreSQL"));
    c.SetServer(info.host);
    c.SetPort(info.port);
    c.SetUsername(info.user);
    c.SetPassword(info.password);
    c.SetDatabase(info.database);
    c.Connect();
    c.ExecSQL(
        QStringLiteral("delete from configuracao; insert into configuracao (codconfiguracao) values (1); "
                       "insert into produto (codproduto, tipo, quantidade) values (1, 'Normal', 1000000), "
                       "(2, 'Normal', 1000000); insert into produtovenda (sequencia, codvenda, codproduto, "
                       "quantidade) values (1, 1, 1, 1), (2, 2, 2, 1)"));
    return info;
  }();
  return d;
}

void BM_BaixaEVoltaItem(benchmark::State& state)
{
  const bvtest::DbInfo& d = Banco();
  bv::db::Connection c;
  c.SetProviderName(QStringLiteral("PostgreSQL"));
  c.SetServer(d.host);
  c.SetPort(d.port);
  c.SetUsername(d.user);
  c.SetPassword(d.password);
  c.SetDatabase(d.database);
  c.Connect();
  static std::atomic<int64_t> idas{0};
  idas = 0;
  bv::db::Connection::SetMonitor([](const QString&, bv::db::TTraceFlag f) {
    if (f == bv::db::tfQExecute || f == bv::db::tfQPrepare || f == bv::db::tfTransact) ++idas;
  });
  int64_t vezes = 0;
  for (auto _ : state) {
    auto saida = TbvEstoque::New(&c)->Saida();
    saida->BaixaItem(TTipoMovimentacao::tmVenda, 1);
    saida->VoltaItem(TTipoMovimentacao::tmVenda, 1, true);
    ++vezes;
  }
  bv::db::Connection::SetMonitor(nullptr);
  state.counters["idas_por_iteracao"] = vezes ? double(idas) / double(vezes) : 0;
}
BENCHMARK(BM_BaixaEVoltaItem)->Unit(benchmark::kMicrosecond);

// The general way (begin, two reads, two updates, commit each way), straight through libpq.
void BM_BaixaEVoltaItem_libpq(benchmark::State& state)
{
  PGconn* pg = bvbench::ConexaoLibpq(state, Banco());
  if (!pg) return;
  auto exec = [&](const char* sql, std::initializer_list<const char*> v) {
    std::vector<const char*> vals(v);
    PGresult* r = PQexecParams(pg, sql, int(vals.size()), nullptr, vals.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(r);
    PQclear(r);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
  };
  auto move = [&](const char* delta, const char* baixou, const char* voltou) {
    return exec("begin", {}) &&
           exec("select baixouestoque, voltouestoque, codproduto, quantidade from produtovenda where "
                "sequencia = $1 "
                "limit 1 for update",
                {"2"}) &&
           exec("select codproduto, tipo, permitivendernegativo, quantidade from produto where codproduto = "
                "$1",
                {"2"}) &&
           exec(
               "update produto set quantidade = round(coalesce(quantidade, 0), 4) + $1 where codproduto = $2 "
               "returning quantidade",
               {delta, "2"}) &&
           exec("update produtovenda set baixouestoque = $1, voltouestoque = $2, quantidadebaixada = $3 "
                "where sequencia = $4",
                {baixou, voltou, "1", "2"}) &&
           exec("commit", {});
  };
  for (auto _ : state) {
    if (!move("-1", "true", "false") || !move("1", "false", "false")) {
      state.SkipWithError(PQerrorMessage(pg));
      break;
    }
  }
  PQfinish(pg);
}
BENCHMARK(BM_BaixaEVoltaItem_libpq)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
