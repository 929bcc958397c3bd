// Benchmark: the till's product look-ups over a shop of 20,000 products with a bar code each, one
// keystroke at a time: the product and price look-up narrowing its list in the database (the description
// found anywhere, case-insensitively) and the second look-up filtering the rows it loaded once. The plans
// of two description searches are printed once: a selective text reads the trigram index.
#include "frame/uDM1.h"
#include "platform/db/Connection.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "till/uConsultasRegras.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const bvtest::DbInfo& Banco()
{
  static const bvtest::DbInfo& d = [&]() -> const bvtest::DbInfo& {
    const bvtest::DbInfo& info = bvtest::PgSchema();
    bv::db::Connection c;
    bvtest::SetCoordinates(c, info);
    c.Connect();
    c.ExecSQL(QStringLiteral(
        "delete from configuracao; delete from configuracao2; insert into configuracao (tipodepesquisaconsultaproduto) "
        "values (true); insert into configuracao2 default values; "
        "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false); "
        "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) select g, "
        "(array['ARROZ', 'FEIJAO', 'MACARRAO', 'OLEO', 'CAFE', 'LEITE', 'BISCOITO', 'SABAO'])[1 + g % 8] || ' ' || "
        "(array['TIPO 1', 'INTEGRAL', 'CARIOCA', 'PRETO', 'SOJA', 'EXTRA FORTE', 'DESNATADO', 'COCO'])[1 + (g / 8) % 8] "
        "|| ' ' || md5(g::text) || ' ' || g, 'UN', 100, 1 + g % 50, false, 'Normal' from generate_series(1, 20000) g; "
        "insert into codigobarra (codproduto, codigobarra, fatorbaixa) select g, (7890000000000 + g)::text, 1 from "
        "generate_series(1, 20000) g"));
    // As autovacuum leaves a shop's table: the trigram index's pending entries merged, statistics fresh.
    c.ExecSQL(QStringLiteral("vacuum analyze produto"));
    c.ExecSQL(QStringLiteral("vacuum analyze codigobarra"));
    // A selective text reads the trigram index; one that most rows match is cheaper read in full.
    for (const char* texto : {"%c4ca4238%", "%feijao pre%"}) {
      bv::db::Query plano(&c);
      plano.SetSQL(QStringLiteral("explain select p.codproduto from produto p where p.descricao ilike '%1'")
                       .arg(QLatin1String(texto)));
      plano.Open();
      fprintf(stderr, "plan of the description search for %s:\n", texto);
      for (plano.First(); !plano.Eof(); plano.Next()) fprintf(stderr, "  %s\n", qPrintable(plano.Fields(0).AsString()));
    }
    return info;
  }();
  return d;
}

// The text typed so far at each keystroke.
const char* const kDigitado[] = {"f", "fe", "fei", "feij", "feija", "feijao", "feijao ", "feijao p", "feijao pr",
                                 "feijao pre", "feijao pret", "feijao preto"};

void BM_ConsultaProdutoPorTecla(benchmark::State& state)
{
  const bvtest::DbInfo& d = Banco();
  TDM1 dm;
  bvtest::SetCoordinates(dm.ZConnection1, d);
  dm.ZConnection1.Connect();
  TConsultaProdutoRegras r;
  r.Abre();
  size_t i = 0, linhas = 0;
  for (auto _ : state) {
    QString t = QString::fromLatin1(kDigitado[i++ % std::size(kDigitado)]);
    r.Pesquisa(t);
    linhas += r.Linhas.size();
  }
  state.counters["linhas"] = double(linhas) / double(state.iterations());
}
BENCHMARK(BM_ConsultaProdutoPorTecla)->Unit(benchmark::kMillisecond);

void BM_SegundaConsultaPorTecla(benchmark::State& state)
{
  const bvtest::DbInfo& d = Banco();
  TDM1 dm;
  bvtest::SetCoordinates(dm.ZConnection1, d);
  dm.ZConnection1.Connect();
  TConsultaProduto2Regras r;
  r.Abre();
  size_t i = 0;
  for (auto _ : state) {
    r.Texto = QString::fromLatin1(kDigitado[i++ % std::size(kDigitado)]);
    r.AplicaFiltro();
    benchmark::DoNotOptimize(r.Linhas.size());
  }
}
BENCHMARK(BM_SegundaConsultaPorTecla)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
