// Benchmark: paged browsing of a register of 100,000 neighbourhoods: the first, a middle and the last page
// ordered by name, and a page of a search, each one page query (the count follows the page, asked for
// only by the totals); the list opened, with and without its count; the list's window opened offscreen
// until its first page is painted and until its total is shown. Baseline: the same page read by a
// plain LIMIT/OFFSET query with no count. The plans of the page and count queries are printed once;
// the page comes from the index on the name and the key, without sorting the table.
#include "backoffice/cFuncoesModuloBairro.h"
#include "backoffice/uPaginacao.h"
#include "backoffice/ui/DBGridC.h"
#include "backoffice/ui/UCadastroBairro.h"
#include "backoffice/ui/uBarraPaginacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QThread>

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
    // A register in use has its pages marked visible by the server's own vacuums, so a page is read from
    // the index alone; an analyze the server starts on the new rows may hold the first vacuum back.
    for (int i = 0; i < 50; ++i) {
      conn->ExecSQL(QStringLiteral("vacuum analyze bairro"));
      bv::db::Query v(conn);
      v.SetSQL(QStringLiteral("select relallvisible >= relpages from pg_class where relname = 'bairro'"));
      v.Open();
      if (v.Fields(0).AsBoolean()) break;
      QThread::msleep(100);
    }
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
  // The count as the paging sends it: the list's text without its ordering.
  Plano(q, QStringLiteral("count"),
        QStringLiteral("select count(*) as totalregistros from ( ") +
            bv::db::sql::SetOrderBy(m.SqlLista, QString(), bv::db::sql::Dialect::PostgreSQL) + QStringLiteral(" ) as q1"));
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

// The list opened as its window opens it: the first page read, shown, then counted (range 1) or not yet
// (range 0, what the operator waits for before the rows are there).
void BM_AbreListaBairros(benchmark::State& state)
{
  bv::db::Query q(&Conexao());
  const TModuloRegistro m = ModuloBairro();
  q.SetSQL(m.SqlLista);
  TPaginacao p(q, m.Colunas, m.Cadastro.Chave);
  p.SetOrdenacao(QStringLiteral("nome"), false);
  for (auto _ : state) {
    p.AbrirLista();
    benchmark::DoNotOptimize(q.RecordCount());
    if (state.range(0)) benchmark::DoNotOptimize(p.TotalRegistros());
  }
}
BENCHMARK(BM_AbreListaBairros)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Notes the first paint of the widget it watches.
struct Pintura final : QObject {
  bool pintada = false;
  bool eventFilter(QObject*, QEvent* e) override
  {
    if (e->type() == QEvent::Paint) pintada = true;
    return false;
  }
};

// The neighbourhood list's window opened (created and shown) until its grid painted the first page
// (range 0) or until its total is shown as well (range 1); closed outside the timing.
void BM_AbreJanelaBairros(benchmark::State& state)
{
  TContextoRetaguarda ctx;
  ctx.Conexao = &Conexao();
  ctx.Funcionario = {1, QStringLiteral("Bench"), true};
  for (auto _ : state) {
    auto w = std::make_unique<TFListaBairro>(ctx);
    Pintura p;
    w->DGLista->viewport()->installEventFilter(&p);
    w->show();
    const auto pronto = [&] { return p.pintada && (state.range(0) == 0 || !w->PainelPaginacao->LbRegistros->text().isEmpty()); };
    while (!pronto()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.PauseTiming();
    w->DGLista->viewport()->removeEventFilter(&p);
    w.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AbreJanelaBairros)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
