// Benchmark: the settling pipeline of a 50-item sale (apportionment, ICMS/PIS/COFINS, IBS/CBS through
// the tax engine, totals, store, one transaction) with its statement count, beside one select of the
// sale's item rows straight through libpq in the same run; at 10 and 1,000 items also in the demo shop
// of the run command (its settings rows, till and products, bvBenchLojaDemo.h).
#include "entities/company/RegistroCompany.h"
#include "entities/config/RegistroConfig.h"
#include "entities/product/RegistroProduct.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/RegistroSale.h"
#include "entities/sale/bvGanchosVenda.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/bvBenchLibpq.h"
#include "support/bvBenchLojaDemo.h"
#include "support/bvTestSchema.h"

#include <atomic>
#include <ctime>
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

void Registra()
{
  static const bool feito = [] {
    bv::RegistraEntidadesConfig();
    bv::RegistraEntidadesCompany();
    bv::RegistraEntidadesProduct();
    bv::RegistraEntidadesFiscalTax();
    bv::RegistraEntidadesSale();
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("TaliscopePDV : bench"); };
    return true;
  }();
  (void)feito;
}

const bvtest::DbInfo& Banco()
{
  static const bvtest::DbInfo& d = [&]() -> const bvtest::DbInfo& {
    Registra();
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
        "select v, 1, 1, date '2026-03-02', -10, 5 from unnest(array[1, 2, 3]) v;"
        "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop) "
        "select v.codvenda, 1 + g % 10, 1 + g % 3, 1.5 + g % 100, (1 + g % 3) * (1.5 + g % 100), 1 "
        "from (values (1, 50), (2, 10), (3, 1000)) v(codvenda, itens), generate_series(1, v.itens) g;"
        "update venda set valortotalproduto = (select sum(p.valortotal) from produtovenda p where p.codvenda = "
        "venda.codvenda)"));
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

// The same pipeline at 10 and 1,000 items, with its CPU time per item ("ms_cpu_item").
// The settling of sale `venda` of `itens` items timed on connection c, its statements and CPU per item
// counted.
void MedeRateio(benchmark::State& state, bv::db::Connection& c, int venda, int itens)
{
  TController_Venda::RateiaETotaliza(venda, true, 65, &c);
  bv::db::Connection::SetMonitor([](const QString&, bv::db::TTraceFlag f) {
    if (f == bv::db::tfQExecute || f == bv::db::tfTransact) ++gComandos;
  });
  gComandos = 0;
  const std::clock_t antes = std::clock();
  for (auto _ : state)
    TController_Venda::RateiaETotaliza(venda, true, 65, &c);
  const double cpu = double(std::clock() - antes) * 1000.0 / CLOCKS_PER_SEC;
  bv::db::Connection::SetMonitor(nullptr);
  state.counters["comandos"] = benchmark::Counter(double(gComandos.load()) / double(state.iterations()));
  state.counters["ms_cpu_item"] = cpu / double(state.iterations()) / itens;
}

void BM_RateiaValoresETotalizaItens(benchmark::State& state)
{
  const int itens = int(state.range(0));
  const int venda = itens == 10 ? 2 : 3;
  bv::db::Connection c;
  Coordenadas(c, Banco());
  c.Connect();
  MedeRateio(state, c, venda, itens);
}
BENCHMARK(BM_RateiaValoresETotalizaItens)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// The demo shop with two sales on its till, of 10 and 1,000 items of its active products in turn (the
// quantities, discount and freight of the sales above), their keys in vendaDez and vendaMil.
class LojaDemo {
public:
  LojaDemo()
  {
    Registra();
    bv::db::Connection c;
    Coordenadas(c, banco.info);
    c.Connect();
    vendaDez = Venda(c, 10);
    vendaMil = Venda(c, 1000);
  }
  bvbench::BancoDemo banco;
  int vendaDez = 0, vendaMil = 0;

private:
  int Venda(bv::db::Connection& c, int itens)
  {
    bv::db::Query q(&c);
    q.SetSQL(QStringLiteral(
        "insert into venda (codmodeloserie, codcfop, codcaixa, dataemisao, descontoacrescimoproduto, "
        "valorfrete) select cx.codmodeloserie, (select codcfop from cfop where codigo = 5102 order by codcfop "
        "limit 1), cx.codcaixa, current_date, -10, 5 from caixa cx where cx.codcaixa = :caixa returning codvenda"));
    q.ParamByName(QStringLiteral("caixa")).SetAsInteger(banco.loja.CodCaixa);
    q.Open();
    const int v = q.Fields(0).AsInteger();
    bv::db::Query i(&c);
    i.SetSQL(QStringLiteral(
        "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop, "
        "ncmvenda, unidademedidavenda) select :v, p.codproduto, 1 + g % 3, p.preco, (1 + g % 3) * p.preco, "
        "coalesce(p.codcfop, (select codcfop from venda where codvenda = :v)), p.ncm, p.unidademedida "
        "from generate_series(1, :itens) g cross join lateral (select * from produto where inativo = false "
        "order by codproduto offset g % (select count(*) from produto where inativo = false) limit 1) p"));
    i.ParamByName(QStringLiteral("v")).SetAsInteger(v);
    i.ParamByName(QStringLiteral("itens")).SetAsInteger(itens);
    i.ExecSQL();
    bv::db::Query t(&c);
    t.SetSQL(QStringLiteral("update venda set valortotalproduto = (select sum(valortotal) from produtovenda "
                            "where codvenda = :v) where codvenda = :v"));
    t.ParamByName(QStringLiteral("v")).SetAsInteger(v);
    t.ExecSQL();
    return v;
  }
};

LojaDemo& Demo()
{
  static LojaDemo d;
  return d;
}

// The pipeline at 10 and 1,000 items in the demo shop, as BM_RateiaValoresETotalizaItens in the tests'.
void BM_RateiaValoresETotalizaItensLojaDemo(benchmark::State& state)
{
  const int itens = int(state.range(0));
  LojaDemo& demo = Demo();
  const int venda = itens == 10 ? demo.vendaDez : demo.vendaMil;
  bv::db::Connection c;
  Coordenadas(c, demo.banco.info);
  c.Connect();
  MedeRateio(state, c, venda, itens);
  // The sale settled: its discount of 10 less its freight of 5, taken as an addition, spread over its items.
  bv::db::Query q(&c);
  q.SetSQL(QStringLiteral("select coalesce(sum(desconto), 0) - coalesce(sum(acrescimo), 0) - "
                          "coalesce(sum(valorfrete), 0) = 5 from produtovenda where codvenda = :v"));
  q.ParamByName(QStringLiteral("v")).SetAsInteger(venda);
  q.Open();
  if (!q.Fields(0).AsBoolean())
    state.SkipWithError("the sale's discount and freight were not spread over its items");
}
BENCHMARK(BM_RateiaValoresETotalizaItensLojaDemo)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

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
