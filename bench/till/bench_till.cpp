// Benchmarks: one item registered by its bar code into an open sale holding 2 items or 200,
// as Enter in the search edit does (resolution, the entry's checks, the stored item, the sale's totals,
// the stock taken out and the screen's datasets reloaded), with its database round trips per item
// (comandos_por_item: statements and their first preparation; idas_por_item: those and the transaction
// commands); beside one select of the product by its bar code through raw libpq in the same run; and a
// cash sale finished back to a free till (FechaVenda without the document step, whose building, signing
// and validating bench_nfce measures, and without SEFAZ), with its round trips per sale, on loopback and
// through a relay that adds 10 or 20 ms of round trip (the argument), as a shop's Wi-Fi or a hosted
// database would: the time beside the trips.
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "entities/till/Controller.Caixa.h"
#include "frame/uDM1.h"
#include "platform/db/Connection.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "till/UPDV.h"
#include "support/bvBench.h"
#include "support/bvBenchLibpq.h"
#include "support/bvBenchRele.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <atomic>
#include <memory>

namespace {

const bvtest::DbInfo& Banco()
{
  static const bvtest::DbInfo& d = [&]() -> const bvtest::DbInfo& {
    const bvtest::DbInfo& info = bvtest::PgSchema();
    bv::db::Connection c;
    bvtest::SetCoordinates(c, info);
    c.Connect();
    c.ExecSQL(QStringLiteral(
        "delete from configuracao; delete from configuracao2; insert into configuracao default values; "
        "insert into configuracao2 default values; "
        "insert into regimetributario (codregime, nomeregime) values (1, 'Simples Nacional'); "
        "insert into emitente (codemitente, codregime) values (1, 1); insert into cfop (codcfop, codigo) "
        "values (1, 5102); insert into ncm (ncm) values ('09012100'); "
        "insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 0, 1); "
        "alter table produto alter column cti set default 'TTT', alter column ncm set default '09012100', "
        "alter column codcfop set default 1; "
        "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 1); "
        "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, "
        "saldofinal, supervisor, retaguarda) values (1, 1, 1, now(), 0, false, false); "
        "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, "
        "codmovimentoacumulado) values (1, '001', 1, 'Livre', '', true, 1); insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false); "
        "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) "
        "select g, 'Produto ' || g, 'UN', 1000000000, 1 + g % 50, false, 'Normal' from generate_series(1, "
        "2000) g; insert into codigobarra (codproduto, codigobarra, fatorbaixa) select g, (7890000000000 + "
        "g)::text, 1 from generate_series(1, 2000) g; insert into formapagamento (codformapagamento, "
        "descricao, "
        "pdvlivrocaixa, abrirgaveta) values (1, 'Dinheiro', true, false)"));
    return info;
  }();
  return d;
}

// The till's data module on the benchmark's shop, its till row open with the operator's shift of today,
// the sale routines' hooks filled.
void AbreCaixa(TDM1& dm, const bvtest::DbInfo& d)
{
  bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("bench"); };
  bv::venda::ganchos::CaixaEmContingencia = &TController_Caixa::EmContingencia;
  bvtest::SetCoordinates(dm.ZConnection1, d);
  dm.ZConnection1.Connect();
  dm.QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(1);
  dm.QCaixa.Open();
}

// Round trips: statements sent (with their first preparation) and transaction commands.
std::atomic<int64_t> g_comandos{0}, g_transacoes{0};
std::atomic<bool> g_mostra{false};

void BM_RegistraItemPorCodigoBarra(benchmark::State& state)
{
  const bvtest::DbInfo& d = Banco();
  TDM1 dm;
  AbreCaixa(dm, d);
  if (PDV::IniciaVenda() <= 0) {
    state.SkipWithError("no sale started");
    return;
  }
  // BV_BENCH_TRACE=1 lists the round trips of the second item (the first one prepares statements).
  const bool lista = qEnvironmentVariableIsSet("BV_BENCH_TRACE");
  bv::db::Connection::SetMonitor([](const QString& t, bv::db::TTraceFlag f) {
    const bool comando = f == bv::db::tfQExecute || f == bv::db::tfQPrepare;
    if (comando) ++g_comandos;
    if (f == bv::db::tfTransact) ++g_transacoes;
    if (g_mostra && (comando || f == bv::db::tfTransact)) fprintf(stderr, "  %s\n", qPrintable(t.left(160)));
  });
  // state.range(0): the items the sale holds before the timed ones (a long sale must cost no more per
  // item than a short one).
  for (int64_t i = 0; i < state.range(0); ++i)
    if (!PDV::PesquisaProduto(QStringLiteral("7890000000077"), QStringLiteral("ENTER"))) {
      state.SkipWithError("item refused");
      return;
    }
  g_comandos = 0;
  g_transacoes = 0;
  int64_t itens = 0;
  for (auto _ : state) {
    g_mostra = lista && itens == 1;
    if (!PDV::PesquisaProduto(QStringLiteral("7890000001234"), QStringLiteral("ENTER"))) {
      state.SkipWithError("item refused");
      break;
    }
    ++itens;
  }
  bv::db::Connection::SetMonitor(nullptr);
  g_mostra = false;
  state.counters["comandos_por_item"] = itens ? double(g_comandos) / double(itens) : 0;
  state.counters["idas_por_item"] = itens ? double(g_comandos + g_transacoes) / double(itens) : 0;
  PDV::LiberaCaixa();
  bv::venda::ganchos::VersaoApp.Esvazia();
  bv::venda::ganchos::CaixaEmContingencia.Esvazia();
}
BENCHMARK(BM_RegistraItemPorCodigoBarra)
    ->Arg(2)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bvbench::Iteracoes(50, 2));

// A sale of one item paid in cash, finished as Fechar does it (customer notes, change, the drawer, the
// cash book, the receipt steps, the till released); the sale is started, paid and its NFC-e marked sent
// outside the timing.
void BM_FechaVendaDinheiro(benchmark::State& state)
{
  const bvtest::DbInfo& d = Banco();
  std::unique_ptr<bvbench::Rele> rele;
  const bvtest::DbInfo ligacao = bvbench::PeloRele(d, state.range(0), rele);
  TDM1 dm;
  AbreCaixa(dm, ligacao);
  const auto pagamento = bvtest::OpenConnection(d);
  // BV_BENCH_TRACE=1 lists the round trips of the second sale.
  const bool lista = qEnvironmentVariableIsSet("BV_BENCH_TRACE");
  bv::db::Connection::SetMonitor([](const QString& t, bv::db::TTraceFlag f) {
    if (f != bv::db::tfQExecute && f != bv::db::tfQPrepare && f != bv::db::tfTransact) return;
    ++g_comandos;
    if (g_mostra) fprintf(stderr, "  %s\n", qPrintable(t));
  });
  int64_t vendas = 0, idas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g_mostra = false;
    const int v = PDV::IniciaVenda();
    if (v <= 0 || !PDV::PesquisaProduto(QStringLiteral("7890000000042"), QStringLiteral("ENTER"))) {
      state.SkipWithError("no sale started");
      break;
    }
    pagamento->ExecSQL(
        QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, "
                       "valorpago, troco, ecf, cancelado) values (%1, 1, 'Dinheiro', 50, 7, '001', "
                       "false); insert into nfce (codvenda, status) values (%1, 'Transmitida')")
            .arg(v));
    g_comandos = 0;
    g_mostra = lista && vendas == 1;
    state.ResumeTiming();
    if (!PDV::FechaVenda(v, true)) {
      state.SkipWithError("the sale was not finished");
      break;
    }
    idas += g_comandos;
    ++vendas;
  }
  bv::db::Connection::SetMonitor(nullptr);
  g_mostra = false;
  state.counters["idas_por_venda"] = vendas ? double(idas) / double(vendas) : 0;
  bv::venda::ganchos::VersaoApp.Esvazia();
  bv::venda::ganchos::CaixaEmContingencia.Esvazia();
}
BENCHMARK(BM_FechaVendaDinheiro)
    ->Arg(0)
    ->ArgName("ms_de_ida_e_volta")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bvbench::Iteracoes(50));
BENCHMARK(BM_FechaVendaDinheiro)
    ->Arg(10)
    ->Arg(20)
    ->ArgName("ms_de_ida_e_volta")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bvbench::Iteracoes(10));

// The floor: the product of a bar code, one select through libpq.
void BM_SelectProdutoPorCodigoBarra_libpq(benchmark::State& state)
{
  PGconn* pg = bvbench::ConexaoLibpq(state, Banco());
  if (!pg) return;
  const char* const codigo[] = {"7890000001234"};
  for (auto _ : state) {
    PGresult* r =
        PQexecParams(pg,
                     "select p.codproduto, p.descricao, p.preco from produto p join codigobarra cb on "
                     "cb.codproduto = p.codproduto where upper(cb.codigobarra) = upper($1)",
                     1, nullptr, codigo, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) state.SkipWithError("no product");
    PQclear(r);
  }
  PQfinish(pg);
}
BENCHMARK(BM_SelectProdutoPorCodigoBarra_libpq)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
