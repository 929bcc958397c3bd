// Benchmark: the settling pipeline of a 50-item sale (apportionment, ICMS/PIS/COFINS, IBS/CBS through
// the tax engine, totals, store, one transaction) with its statement count, beside one select of the
// sale's item rows straight through libpq in the same run.
#include "entities/company/RegistroCompany.h"
#include "entities/config/RegistroConfig.h"
#include "entities/product/RegistroProduct.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/RegistroSale.h"
#include "entities/sale/bvGanchosVenda.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "platform/db/Connection.h"
#include "support/bvBenchLibpq.h"
#include "support/bvTestSchema.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

namespace {

constexpr int kVenda = 1;

void Coordenadas(bv::db::Connection& c, const bvtest::DbInfo& d)
{
  c.SetProviderName(QStringLiteral("PostgreSQL"));
  c.SetServer(d.host);
  c.SetPort(d.port);
  c.SetUsername(d.user);
  c.SetPassword(d.password);
  c.SetDatabase(d.database);
}

const bvtest::DbInfo& Banco()
{
  static const bvtest::DbInfo& d = [&]() -> const bvtest::DbInfo& {
    bv::RegistraEntidadesConfig();
    bv::RegistraEntidadesCompany();
    bv::RegistraEntidadesProduct();
    bv::RegistraEntidadesFiscalTax();
    bv::RegistraEntidadesSale();
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("TaliscopePDV : bench"); };
    const bvtest::DbInfo& info = bvtest::PgSchema();
    bv::db::Connection c;
    Coordenadas(c, info);
    c.Connect();
    c.ExecSQL(QStringLiteral(
        "insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (1, 3550308, 'São Paulo', "
        "'SP');"
        "insert into regimetributario (codregime, nomeregime) values (1, 'Normal');"
        "insert into emitente (codemitente, cnpjcpf, razaosocial, codregime, codcidade) values "
        "(1, '11.222.333/0001-81', 'Loja', 1, 1);"
        "insert into modeloserie (codmodeloserie, modelo, serie) values (1, '65', '1');"
        "insert into cfop (codcfop, codigo) values (1, 5102);"
        "delete from configuracao; insert into configuracao (codconfiguracao, pis, cofins) values (1, 1.65, "
        "7.6);"
        "insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 18, 1);"
        "insert into rt_cclasstrib (cclasstrib, cst, tipoaliquota) values ('000001', '000', '2 - Padrão');"
        "insert into produto (codproduto, descricao, cst, cti, aliquotaicms, ncm, cstpis, cstcofins, "
        "cclasstrib_nfce) select g, 'Produto ' || g, '000', 'TTT', 18, '22030000', '01', '01', '000001' "
        "from generate_series(1, 10) g;"
        "insert into venda (codvenda, codmodeloserie, codcfop, dataemisao, descontoacrescimoproduto, "
        "valorfrete) "
        "values (1, 1, 1, date '2026-03-02', -10, 5);"
        "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop) "
        "select 1, 1 + g % 10, 1 + g % 3, 1.5 + g, (1 + g % 3) * (1.5 + g), 1 from generate_series(1, 50) g;"
        "update venda set valortotalproduto = (select sum(valortotal) from produtovenda) where codvenda = "
        "1"));
    return info;
  }();
  return d;
}

std::atomic<int64_t> gComandos{0};

void BM_RateiaValoresETotaliza50Itens(benchmark::State& state)
{
  bv::db::Connection c;
  Coordenadas(c, Banco());
  c.Connect();
  TController_Venda::RateiaETotaliza(kVenda, true, 65, &c); // warm: rule cache, prepared statements
  bv::db::Connection::SetMonitor([](const QString&, bv::db::TTraceFlag f) {
    if (f == bv::db::tfQExecute || f == bv::db::tfTransact) ++gComandos;
  });
  gComandos = 0;
  for (auto _ : state)
    TController_Venda::RateiaETotaliza(kVenda, true, 65, &c);
  bv::db::Connection::SetMonitor(nullptr);
  state.counters["comandos"] = benchmark::Counter(double(gComandos.load()) / double(state.iterations()));
}
BENCHMARK(BM_RateiaValoresETotaliza50Itens)->Unit(benchmark::kMillisecond);

// The floor: one select of the sale's 50 item rows, straight through libpq.
void BM_SelectItensDaVenda_libpq(benchmark::State& state)
{
  PGconn* pg = bvbench::ConexaoLibpq(state, Banco());
  if (!pg) return;
  const char* const param[] = {"1"};
  for (auto _ : state) {
    PGresult* r = PQexecParams(pg, "select * from produtovenda where codvenda = $1 order by sequencia", 1,
                               nullptr, param, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 50) state.SkipWithError("select failed");
    benchmark::DoNotOptimize(r);
    PQclear(r);
  }
  state.counters["comandos"] = 1;
  PQfinish(pg);
}
BENCHMARK(BM_SelectItensDaVenda_libpq)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
