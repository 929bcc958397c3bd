// Benchmark: paged browsing of a register of 100,000 neighbourhoods: the first, a middle and the last page
// ordered by name, and a page of a search, each one count and one page query. Baseline: the same page read
// by a plain LIMIT/OFFSET query with no count. The plans of the page and count queries are printed once.
#include "backoffice/cFuncoesModuloBairro.h"
#include "backoffice/uPaginacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace bv::retaguarda;

bv::db::Connection& Conexao()
{
  static bv::db::Connection* c = [] {
    auto* conn = new bv::db::Connection;
    bvtest::SetCoordinates(*conn, bvtest::PgSchema());
    conn->Connect();
    conn->ExecSQL(QStringLiteral(
        "delete from bairro; insert into bairro (codbairro, nome, taxa) select g, (array['Jardim', 'Vila', 'Parque', "
        "'Conjunto', 'Residencial'])[1 + g % 5] || ' ' || md5(g::text), (g % 40) * 0.5 from generate_series(1, 100000) g"));
    conn->ExecSQL(QStringLiteral("vacuum analyze bairro"));
    return conn;
  }();
  return *c;
}

void Plano(bv::db::Query& q, const QString& titulo, const QString& sql)
{
  bv::db::Query p(q.GetConnection());
  p.SetSQL(QStringLiteral("explain analyze ") + sql);
  for (const bv::db::Param& x : q.GetParams())
    if (bv::db::Param* d = p.FindParam(x.Nome())) {
      d->SetDataType(x.DataType());
      d->SetValue(x.Value());
    }
  p.Open();
  fprintf(stderr, "%s:\n", qPrintable(titulo));
  for (p.First(); !p.Eof(); p.Next()) fprintf(stderr, "  %s\n", qPrintable(p.Fields(0).AsString()));
}

void PlanosUmaVez()
{
  static bool feito = false;
  if (feito) return;
  feito = true;
  bv::db::Query q(&Conexao());
  const TModuloRegistro m = ModuloBairro();
  q.SetSQL(m.SqlLista);
  TPaginacao p(q, m.Colunas, m.Cadastro.Chave);
  p.SetOrdenacao(QStringLiteral("nome"), false);
  p.Ir_Pagina(2000);
  Plano(q, QStringLiteral("page 2000 by name"), q.SQLText());
  Plano(q, QStringLiteral("count"), QStringLiteral("select count(*) from (") + m.SqlLista + QStringLiteral(") q1"));
}

// state.range(0): the page; 0 the last one; -1 a search for one word.
void BM_PaginaBairros(benchmark::State& state)
{
  PlanosUmaVez();
  bv::db::Query q(&Conexao());
  const TModuloRegistro m = ModuloBairro();
  q.SetSQL(m.SqlLista);
  TPaginacao p(q, m.Colunas, m.Cadastro.Chave);
  p.SetOrdenacao(QStringLiteral("nome"), false);
  p.AbrirLista();
  for (auto _ : state) {
    if (state.range(0) > 0)
      p.Ir_Pagina(int(state.range(0)));
    else if (state.range(0) == 0)
      p.Ir_Ultima();
    else
      p.AdicionaPesquisa(QStringLiteral("jardim 7f"));
    benchmark::DoNotOptimize(q.RecordCount());
  }
}
BENCHMARK(BM_PaginaBairros)->Arg(1)->Arg(2000)->Arg(0)->Arg(-1)->Unit(benchmark::kMillisecond);

void BM_PaginaSemContagem(benchmark::State& state)
{
  bv::db::Query q(&Conexao());
  q.SetSQL(QStringLiteral("select b.codbairro, b.nome, b.taxa from bairro b order by b.nome, b.codbairro "
                          "limit 25 offset :offset"));
  for (auto _ : state) {
    q.Close();
    q.ParamByName("offset").SetAsInteger(int(state.range(0)) * 25);
    q.Open();
    benchmark::DoNotOptimize(q.RecordCount());
  }
}
BENCHMARK(BM_PaginaSemContagem)->Arg(0)->Arg(1999)->Arg(3999)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
