// Benchmark: the till's product look-ups over a shop of 20,000 products with a bar code each, one
// keystroke at a time (the argument: the text typed so far, kDigitado): the product and price look-up
// narrowing its list in the database (the description found anywhere, accents and case aside) and reading
// its first page, beside a bare indexed query of the same first page through libpq and a bare indexed ilike
// of every row the text finds, and the second look-up filtering the rows it loaded once. The plan of the statement the look-up runs is
// printed once, for a selective text and for the shortest one.
#include "frame/uDM1.h"
#include "platform/db/Connection.h"
#include "support/bvBenchLibpq.h"
#include "support/bvTestComandos.h"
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
  static bool mostrado = false;
  for (const char* texto : {"feijao pre", "f"}) {
    if (mostrado) break;
    QString t = QString::fromLatin1(texto);
    const QString comando = bvtest::ComandoExecutado([&] { r.Pesquisa(t); }, QStringLiteral("from produto p"));
    fprintf(stderr, "the look-up's statement for \"%s\":\n  %s\nits plan:\n", texto, qPrintable(comando));
    for (const QString& l : bvtest::Plano(dm.ZConnection1, comando,
                                          {{"quatrocasas", false}, {"valor", TConsultaProdutoRegras::PadraoContem(t)}}))
      fprintf(stderr, "  %s\n", qPrintable(l));
  }
  mostrado = true;
  const QString texto = QString::fromLatin1(kDigitado[state.range(0)]);
  size_t linhas = 0;
  for (auto _ : state) {
    QString t = texto;
    r.Pesquisa(t);
    linhas += r.Linhas.size();
  }
  state.SetLabel(kDigitado[state.range(0)]);
  state.counters["linhas"] = double(linhas) / double(state.iterations());
}
BENCHMARK(BM_ConsultaProdutoPorTecla)->DenseRange(0, int(std::size(kDigitado)) - 1)->Unit(benchmark::kMillisecond);

// Every cell of a libpq result read, the result freed; its rows.
size_t LeTudo(benchmark::State& state, PGresult* res)
{
  if (PQresultStatus(res) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(res));
  const int n = PQntuples(res);
  for (int l = 0; l < n; ++l)
    for (int c = 0; c < PQnfields(res); ++c) benchmark::DoNotOptimize(PQgetvalue(res, l, c));
  PQclear(res);
  return size_t(n);
}

// The floor of a keystroke: the same first page through a bare query of libpq, read in the list's order
// from its index, with the bar code of each row read.
void BM_PrimeiraPaginaIndexadaPorTecla_libpq(benchmark::State& state)
{
  PGconn* pg = bvbench::ConexaoLibpq(state, Banco());
  if (!pg) return;
  const QByteArray padrao = TConsultaProdutoRegras::PadraoContem(QString::fromLatin1(kDigitado[state.range(0)])).toUtf8();
  const QByteArray limite = QByteArray::number(TConsultaProdutoRegras::kPagina);
  const char* const valores[] = {padrao.constData(), limite.constData()};
  size_t linhas = 0;
  for (auto _ : state) {
    PGresult* res = PQexecParams(pg,
                                 "select p.codproduto, (select min(cb.codigobarra) from codigobarra cb where "
                                 "cb.codproduto = p.codproduto), p.descricao, p.unidademedida, p.quantidade, "
                                 "p.preco from produto p where p.descricaosemacento ilike $1 order by "
                                 "coalesce(upper(p.descricao), '') collate \"C\", p.codproduto limit $2",
                                 2, nullptr, valores, nullptr, nullptr, 0);
    linhas += LeTudo(state, res);
  }
  state.SetLabel(kDigitado[state.range(0)]);
  state.counters["linhas"] = double(linhas) / double(state.iterations());
  PQfinish(pg);
}
BENCHMARK(BM_PrimeiraPaginaIndexadaPorTecla_libpq)
    ->DenseRange(0, int(std::size(kDigitado)) - 1)
    ->Unit(benchmark::kMillisecond);

// Every row each text finds, through a bare ilike of the description (its trigram index).
void BM_IlikeIndexadoPorTecla_libpq(benchmark::State& state)
{
  PGconn* pg = bvbench::ConexaoLibpq(state, Banco());
  if (!pg) return;
  size_t i = 0, linhas = 0;
  for (auto _ : state) {
    const QByteArray padrao =
        TConsultaProdutoRegras::PadraoContem(QString::fromLatin1(kDigitado[i++ % std::size(kDigitado)])).toUtf8();
    const char* const valores[] = {padrao.constData()};
    PGresult* res = PQexecParams(pg,
                                 "select p.codproduto, p.descricao, p.unidademedida, p.quantidade, p.preco from "
                                 "produto p where p.descricao ilike $1",
                                 1, nullptr, valores, nullptr, nullptr, 0);
    linhas += LeTudo(state, res);
  }
  state.counters["linhas"] = double(linhas) / double(state.iterations());
  PQfinish(pg);
}
BENCHMARK(BM_IlikeIndexadoPorTecla_libpq)->Unit(benchmark::kMillisecond);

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
