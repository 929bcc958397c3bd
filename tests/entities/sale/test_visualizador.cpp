// The sales viewer's item changes on PostgreSQL: a new quantity with its stock, total and single payment
// following, and an item cancelled with its stock given back.
#include "BancoVenda.h"
#include "entities/product/Controller.Cfop.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "platform/rtl/Exceptions.h"

namespace test_visualizador {

namespace {

using bvtest::Executa;
using bvtest::Numero;
using bvtest::Texto;
using bvtest::Nulo;
using bvtest::Coluna;

using CV = TController_Venda;

// Fixture for changing items of an existing sale. Each test starts with the open sale in venda and
// product 1 at a balance of 100; Vendido adds an item together with its stock-out, and Coluna and
// Saldo read the item and the balance back after the change under test.
class Visualizador : public BancoVenda {
protected:
  void SetUp() override
  {
    BancoVenda::SetUp();
    SemeiaBase();
    Produto(1, QStringLiteral("quantidade = 100"));
    Executa(*c, QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro')"));
    venda = Venda();
  }
  // Returns the new item's sequence. The discount fills descontoitem and desconto alike, through
  // the repeated %1: a discount of 2 and no surcharge give "2, 0, 2".
  int Vendido(double quantidade, double unitario, double total, double descontoitem = 0, double acrescimoitem = 0)
  {
    const int s = Item(venda, 1, quantidade, unitario, total, QStringLiteral("descontoitem, acrescimoitem, desconto"),
                       QStringLiteral("%1, %2, %1").arg(descontoitem).arg(acrescimoitem));
    // Without this stock-out the item would exist but have nothing to give back, and the balances
    // expected after a change or a cancellation would not add up.
    TbvEstoque::New()->Saida()->BaixaItem(TTipoMovimentacao::tmVenda, s);
    return s;
  }
  // The column name is spliced into the text because SQL cannot bind an identifier as a parameter.
  // A null reads as 0, so an expected 0 does not tell the two apart.
  double Coluna(const char* coluna, int sequencia)
  {
    return Numero(*c,
                  QStringLiteral("select coalesce(%1, 0) from produtovenda where sequencia = :sequencia")
                      .arg(QString::fromLatin1(coluna)),
                  {{"sequencia", sequencia}});
  }
  double Saldo() { return Numero(*c, QStringLiteral("select quantidade from produto where codproduto = 1")); }
  int venda = 0;
};

TEST_F(Visualizador, ANewQuantityIsPricedAtTheUnitValueBeforeTheItemsDiscount)
{
  // The unit value is rebuilt as (total + discount - surcharge) / quantity. First case: (18 + 2) /
  // 2 = 10, times 3 is 30, the discount being gone. Second: (21 - 1) / 2 = 10, times 3 plus the
  // surcharge of 1 is 31. Third: 10 / 3, times 2, rounds to 6.67.
  const struct {
    const char* nome;
    double quantidade, unitario, total, descontoitem, acrescimoitem, nova;
    double valorunitario, valortotal;
  } casos[] = {
      {"com desconto", 2, 9, 18, 2, 0, 3, 10, 30},
      {"com acréscimo", 2, 10.5, 21, 0, 1, 3, 10, 31},
      {"arredondado", 3, 3.3333, 10, 0, 0, 2, 3.3333333333, 6.67},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Leaves the payment saved below as the sale's single one, since the following of the total is
    // checked for that situation.
    Executa(*c, QStringLiteral("delete from pgtomovimentoecf"));
    // Read before the item is sold. The change gives the old quantity back and takes the new one,
    // so the end is this balance less the new quantity: in the first case 100, then 98, then 97.
    const double saldo = Saldo();
    const int s = Vendido(caso.quantidade, caso.unitario, caso.total, caso.descontoitem, caso.acrescimoitem);
    // A share of the sale's surcharge the item carries stays with it.
    Executa(*c, QStringLiteral("update produtovenda set acrescimo = 0.4 where sequencia = :s"), {{"s", s}});
    TPgtoVenda p;
    p.Codvenda = venda;
    p.Codformapagamento = 1;
    // Neither the 100 paid nor the 95 left after change matches a case's total, so both figures
    // have to be rewritten for the checks below to hold.
    p.Valorpago = 100;
    p.Troco = 5;
    TController_PgtoVenda::Salvar(p);

    CV::AlteraQuantidadeItem(venda, s, caso.nova);
    EXPECT_DOUBLE_EQ(Coluna("quantidade", s), caso.nova);
    // The tolerance covers a unit value kept to four decimals: 3.3333 is about 0.000033 away from
    // 10 / 3.
    EXPECT_NEAR(Coluna("valorunitario", s), caso.valorunitario, 0.00005);
    EXPECT_DOUBLE_EQ(Coluna("valortotal", s), caso.valortotal);
    EXPECT_DOUBLE_EQ(Coluna("descontoitem", s), 0);
    EXPECT_DOUBLE_EQ(Coluna("desconto", s), 0);
    // The item's own surcharge survives the new quantity, unlike its discount, which both discount
    // columns show as 0.
    EXPECT_DOUBLE_EQ(Coluna("acrescimoitem", s), caso.acrescimoitem);
    EXPECT_DOUBLE_EQ(Coluna("acrescimo", s), 0.4);
    EXPECT_DOUBLE_EQ(Saldo(), saldo - caso.nova);
    // The single payment follows the new total, without change.
    const double total = Numero(*c, QStringLiteral("select valortotalnf from venda where codvenda = :venda"), {{"venda", venda}});
    // Paid and net amounts can both equal the total only when no change is left.
    EXPECT_DOUBLE_EQ(TController_PgtoVenda::GetTotalPago(venda), total);
    EXPECT_DOUBLE_EQ(TController_PgtoVenda::GetTotalLiquido(venda), total);
    CV::CancelaItem(venda, s); // out of the next case's totals
  }
}

TEST_F(Visualizador, AChangeThatFailsHalfWayLeavesTheItemAndItsStock)
{
  const int s = Vendido(2, 5, 10);
  // The second case uses a real item with another sale's code, so a sequence that exists is not
  // enough: the item must belong to the sale given.
  const struct {
    const char* nome;
    int codvenda, sequencia;
    double quantidade;
    const char* mensagem; // nullptr: the stock's own message
  } casos[] = {
      {"sem item", venda, s + 100, 3, "Item %1 não encontrado"},
      {"de outra venda", venda + 1, s, 3, "Item %1 não encontrado"},
      {"sem estoque", venda, s, 3, nullptr},
  };
  // The item already took 2, so its give-back lifts the balance from 0 to 2 and the new stock-out
  // of 3 would bring it to -1, which the constraint below refuses.
  Executa(*c, QStringLiteral("update produto set quantidade = 0"));
  // The balance may not go below zero: the third case's stock-out fails after the give-back.
  Executa(*c, QStringLiteral("alter table produto add constraint saldo_1 check (codproduto <> 1 or quantidade >= 0)"));
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    try {
      CV::AlteraQuantidadeItem(caso.codvenda, caso.sequencia, caso.quantidade);
      ADD_FAILURE() << "the change went through";
    } catch (const bv::Exception& e) {
      // The third case's text is not compared; what counts there is that the failure arrives as a
      // bv::Exception and that the data is intact.
      if (caso.mensagem) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(caso.mensagem).arg(caso.sequencia));
      }
    }
    EXPECT_DOUBLE_EQ(Coluna("quantidade", s), 2);
    EXPECT_DOUBLE_EQ(Coluna("valortotal", s), 10);
    // A balance of 2 here would mean that the give-back was kept although the stock-out after it
    // failed.
    EXPECT_DOUBLE_EQ(Saldo(), 0);
    EXPECT_EQ(Texto(*c, QStringLiteral("select baixouestoque::text from produtovenda where sequencia = :s"), {{"s", s}}), u"true");
  }
  // The constraint belongs to the table and not to this test's rows, so it is dropped before
  // anything else works with the table.
  Executa(*c, QStringLiteral("alter table produto drop constraint saldo_1"));
}

// The stock facade's own refusal reaches the caller with its message, and the change is undone whole.
TEST_F(Visualizador, TheStockFacadesRefusalReachesTheCallerWithItsMessage)
{
  const int s = Vendido(2, 5, 10);
  // Set after Vendido, so that the first stock-out goes through and the unknown CFOP is met only
  // by the change of quantity.
  Executa(*c, QStringLiteral("update produtovenda set codcfop = 999 where sequencia = :s"), {{"s", s}});
  try {
    CV::AlteraQuantidadeItem(venda, s, 3);
    ADD_FAILURE() << "the change went through";
  } catch (const bv::Exception& e) {
    // The expected text comes from the controller that owns it, so a new wording there does not
    // break this test.
    EXPECT_EQ(e.Message(), TController_CFOP::SemCfop(999));
  }
  EXPECT_DOUBLE_EQ(Coluna("quantidade", s), 2);
  EXPECT_DOUBLE_EQ(Coluna("valortotal", s), 10);
  // The 2 units sold at first are still out: neither the give-back nor a new stock-out remains.
  EXPECT_DOUBLE_EQ(Saldo(), 98);
  EXPECT_EQ(Texto(*c, QStringLiteral("select baixouestoque::text from produtovenda where sequencia = :s"), {{"s", s}}), u"true");
}

TEST_F(Visualizador, ACancelledItemGivesItsStockBackAndLeavesTheTotals)
{
  const int s = Vendido(2, 5, 10);
  const int outro = Vendido(1, 4, 4);
  // Brings the sale's product total to 10 + 4 = 14, so the 4 found after the cancellation shows
  // that the cancelled item really left it.
  CV::RecalculaTotais(venda);
  CV::CancelaItem(venda, s);
  // The two sales took the balance to 97 and the cancelled item's 2 units come back.
  EXPECT_DOUBLE_EQ(Saldo(), 99);
  EXPECT_EQ(Texto(*c, QStringLiteral("select statusatualizado::text from produtovenda where sequencia = :s"), {{"s", s}}), u"true");
  // The stock flags stay: the row tells it went out and came back.
  EXPECT_EQ(Texto(*c, QStringLiteral("select baixouestoque || '/' || voltouestoque || '/' || quantidadebaixada "
                                     "from produtovenda where sequencia = :s"),
                  {{"s", s}}),
            u"true/true/2");
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select valortotalproduto from venda where codvenda = :venda"), {{"venda", venda}}), 4);
  // The query finds the row only while its cancellation mark is still null, so this proves that
  // the other item was left alone.
  EXPECT_FALSE(Nulo(*c, QStringLiteral("select sequencia from produtovenda where sequencia = :outro and statusatualizado is null"), {{"outro", outro}}));
}

// A main item cancelled from the viewer takes both its add-ons along, each giving its stock back; an add-on alone
// is refused with the item's message and nothing is written, the main item's stock included.
TEST_F(Visualizador, AMainItemGoesWithItsAddOnsAndAnAddOnAloneIsRefused)
{
  Produto(2, QStringLiteral("quantidade = 50"));
  const int principal = Vendido(1, 5, 5);
  // The add-on hangs on the main item through sequenciaprincipal. Item just inserts the row, so
  // its stock has to be taken separately on the next line.
  const int adicional = Item(venda, 2, 1, 1, 1, QStringLiteral("sequenciaprincipal"), QString::number(principal));
  TbvEstoque::New()->Saida()->BaixaItem(TTipoMovimentacao::tmVenda, adicional);
  // The quantity differs from the first add-on's, so a give-back that misses one of them is
  // visible: 48 or 49 instead of 50.
  const int segundo = Item(venda, 2, 2, 1, 2, QStringLiteral("sequenciaprincipal"), QString::number(principal));
  TbvEstoque::New()->Saida()->BaixaItem(TTipoMovimentacao::tmVenda, segundo);
  const auto saldo2 = [&] { return Numero(*c, QStringLiteral("select quantidade from produto where codproduto = 2")); };
  ASSERT_DOUBLE_EQ(Saldo(), 99);
  // 50 less 1 and less 2. Both starting balances are asserted because the comparisons after the
  // refusal would mean nothing without them.
  ASSERT_DOUBLE_EQ(saldo2(), 47);
  try {
    CV::CancelaItem(venda, adicional);
    ADD_FAILURE() << "an add-on was cancelled alone";
  } catch (const bv::Exception& e) {
    // The message names the refused add-on first and then the main item that has to be cancelled
    // in its place.
    EXPECT_EQ(e.Message(), QStringLiteral("Item %1 nao pode ser cancelado individualmente \u2014 e subitem do principal "
                                          "sequencia=%2. Cancele o principal pra cancelar a estrutura inteira.")
                               .arg(adicional)
                               .arg(principal));
  }
  EXPECT_DOUBLE_EQ(Saldo(), 99);
  EXPECT_DOUBLE_EQ(saldo2(), 47);
  // Uncancelled items hold a null mark, which the where clause does not count, so 0 means that no
  // item was marked.
  EXPECT_EQ(Numero(*c, QStringLiteral("select count(*) from produtovenda where statusatualizado")), 0);

  // One call on the main item marks three rows and returns the stock of two products: 99 + 1 = 100
  // and 47 + 1 + 2 = 50.
  CV::CancelaItem(venda, principal);
  EXPECT_DOUBLE_EQ(Saldo(), 100);
  EXPECT_DOUBLE_EQ(saldo2(), 50);
  EXPECT_EQ(Numero(*c, QStringLiteral("select count(*) from produtovenda where statusatualizado and sequencia in "
                                      "(:a, :b, :c)"),
                   {{"a", principal}, {"b", adicional}, {"c", segundo}}),
            3);
}

} // namespace

} // namespace test_visualizador
