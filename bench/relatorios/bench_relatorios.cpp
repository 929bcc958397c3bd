// Benchmark: the general movement summary of a till over a month of 10,000 sales (each with two payment
// lines, a third of them without NFC-e): the query and the laid-out report.
#include "persistence/bvConexao.h"
#include "platform/db/Connection.h"
#include "platform/report/bvRelatorio.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "till/reports/uFuncoesPDVRelatorio.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

bv::db::Connection& Banco()
{
  static bv::db::Connection c;
  static const bool pronto = [] {
    bvtest::SetCoordinates(c, bvtest::PgSchema());
    c.Connect();
    c.ExecSQL(QStringLiteral(
        "insert into emitente (codemitente, razaosocial, cnpjcpf) values (1, 'Mercado Exemplo Ltda', '11222333000181');"
        "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 1);"
        "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status) values (1, '001', 1, 'Livre');"
        "insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro'), (2, 'Cartão'), (3, 'PIX');"
        "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalnf, dataemisao) select g, 1, g, "
        "'001', 1, 10 + g % 90, date '2026-01-01' + (g % 30) from generate_series(1, 10000) g;"
        "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, cancelado) select g, "
        "1 + g % 3, 'x', 5, 0, false from generate_series(1, 10000) g union all select g, 1 + (g + 1) % 3, 'x', "
        "5 + g % 85, 0, false from generate_series(1, 10000) g;"
        "insert into nfce (codvenda, status) select g, case when g % 7 = 0 then 'Contingência' else 'Transmitida' end from "
        "generate_series(1, 10000) g where g % 3 <> 0;"
        "analyze venda; analyze pgtomovimentoecf; analyze nfce;"));
    bv::SetConexaoPadrao(&c);
    return true;
  }();
  (void)pronto;
  return c;
}

void BM_ResumoMovimentacao10000Vendas(benchmark::State& state)
{
  bv::db::Connection& c = Banco();
  for (auto _ : state) {
    auto linhas = bv::relatorios::ResumoMovimentacao(TDate(46023), TDate(46053), 1, &c);
    bv::report::Relatorio r = bv::relatorios::RelatorioResumoMovimentacao(linhas, "01/01/2026", "31/01/2026");
    benchmark::DoNotOptimize(bv::report::Prepara(r));
  }
}
BENCHMARK(BM_ResumoMovimentacao10000Vendas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
