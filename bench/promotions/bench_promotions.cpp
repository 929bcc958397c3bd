// Benchmark: opening the payment of a sale of 200 items while 50 promotions are active (10 of each kind
// that applies by itself: quantity, buy-X-pay-Y, quantity steps per product and grouped, and the feed),
// each touching 4 of the sale's products: the earlier values restored, every kind applied, the totals
// brought up to date and the sale loaded for the payment screen.
#include "entities/sale/bvGanchosVenda.h"
#include "frame/uDM1.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "platform/db/Connection.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <benchmark/benchmark.h>

namespace {

const bvtest::DbInfo& Banco()
{
  static const bvtest::DbInfo& d = [&]() -> const bvtest::DbInfo& {
    const bvtest::DbInfo& info = bvtest::PgSchema();
    bv::db::Connection c;
    bvtest::SetCoordinates(c, info);
    c.Connect();
    QString sql = QStringLiteral(
        "delete from configuracao; delete from configuracao2; insert into configuracao default values; "
        "insert into configuracao2 default values; "
        "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 1); "
        "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto) values "
        "(1, '001', 1, 'Em Venda', '10', true); "
        "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) "
        "select g, 'Produto ' || g, 'UN', 1000, 10, false, 'Normal' from generate_series(1, 200) g; "
        "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
        "descontoacrescimoproduto, cnfe) values (10, 1, 1, '001', 1, 0, 0, 0, 0); "
        "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, descontoitem, "
        "acrescimoitem, codigobarra) select 10, g, 3, 10, 30, 0, 0, (7890000000000 + g)::text "
        "from generate_series(1, 200) g; ");
    // Promotion p touches products 4p-3 .. 4p.
    const char* const tipos[] = {"Por Quantidade", "Leve e Pague", "Desconto em R$ A Cada Quantidade Atingida",
                                 "Desconto em R$ A Cada Quantidade Atingida Agrupada"};
    for (int p = 1; p <= 40; ++p) {
      sql += QStringLiteral("insert into promocao (codpromocao, descricao, tipopromocao, status, quantidadeatingir, "
                            "descontoaoatingir) values (%1, 'P%1', '%2', true, 2, 1); "
                            "insert into promocaoproduto (codpromocao, codproduto, quantidademinima, precopromocao, "
                            "leve, pague, quantidadeatingir, valordescontoaoatingir) select %1, g, 2, 9, 3, 2, 2, 1 "
                            "from generate_series(%3, %4) g; ")
                 .arg(p)
                 .arg(QString::fromUtf8(tipos[(p - 1) % 4]))
                 .arg(4 * p - 3)
                 .arg(4 * p);
    }
    for (int p = 41; p <= 50; ++p) {
      QStringList artigos;
      for (int g = 4 * p - 3; g <= 4 * p; ++g)
        artigos << QStringLiteral("{\"codigoBarras\": \"%1\"}").arg(7890000000000LL + g);
      sql += QStringLiteral("insert into promocaoscanntech (id, tipo, datainicio, datafim, jsonpromocao) values (%1, "
                            "'LLEVA_PAGA', current_date - 1, current_date + 1, '{\"detalles\": {\"condiciones\": "
                            "{\"items\": [{\"cantidad\": 3, \"articulos\": [%2]}]}}}'); ")
                 .arg(p)
                 .arg(artigos.join(u','));
    }
    c.ExecSQL(sql);
    return info;
  }();
  return d;
}

class PresenterMudo final : public bv::ui::Presenter {
public:
  bool Mostrar(const bv::ui::Prompt&) override { return false; }
  void MostrarExcecao(const QString&) override {}
};

void BM_AbrePagamento200Itens50Promocoes(benchmark::State& state)
{
  const bvtest::DbInfo& d = Banco();
  bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("bench"); };
  bv::pagamento::ganchos::ExibeTelaPagamento = [] {};
  bv::ui::SetPresenter(std::make_shared<PresenterMudo>());
  TDM1 dm;
  bvtest::SetCoordinates(dm.ZConnection1, d);
  dm.ZConnection1.Connect();
  dm.QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(1);
  dm.QCaixa.Open();
  dm.QListaProdutoVenda.ParamByName(QStringLiteral("codvenda")).SetAsInteger(10);
  dm.QListaProdutoVenda.ParamByName(QStringLiteral("autoatendimento")).SetAsBoolean(false);
  dm.QListaProdutoVenda.Open();
  for (auto _ : state)
    TFuncoesPagamentoPDV::ChamaPagamento(10);
  bv::db::Query q(&dm.ZConnection1);
  q.SetSQL(QStringLiteral("select count(*) from produtovenda where codvenda = 10 and scanntech_codpromo > 0"));
  q.Open();
  state.counters["itens_promovidos"] = q.Fields(0).AsInteger();
  bv::ui::SetPresenter(nullptr);
}
BENCHMARK(BM_AbrePagamento200Itens50Promocoes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
