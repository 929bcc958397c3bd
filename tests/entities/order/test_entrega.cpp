// Deliveries on PostgreSQL: their items as they go into a sale, their payments, settling and release.
#include "BancoPedido.h"
#include "entities/order/Controller.Entrega.h"
#include "entities/order/Controller.ProdutoEntrega.h"
#include "entities/order/DTO.Entrega.h"
#include "entities/order/bvGanchosPedido.h"
#include "entities/order/RegistroOrder.h"
#include "support/bvTestMapeamento.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestMapeamento.h"

#include <QStringList>

#include <algorithm>
#include <functional>

#include <iterator>
#include <tuple>
#include <vector>

namespace test_entrega {

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Texto;

using CE = TController_Entrega;

// Common ground of the delivery tests: eight products, three of them composites, and the open
// delivery 10 that Item adds to. No recipe is seeded, so a composite has one only where the test
// calls Receita for it.
class Entregas : public BancoPedido {
protected:
  void SetUp() override
  {
    // The base goes first: it opens c, empties the tables and inserts customer 1, which delivery
    // 10 refers to by foreign key.
    BancoPedido::SetUp();
    // The composites differ in the flag that lets them be split: 3 and 5 carry it, 4 does not. The
    // components 11 to 13 have the highest codes here, so a test can pick out component lines with
    // Codproduto >= 11.
    Executa(*c, QStringLiteral("insert into produto (codproduto, descricao, tipo, registraritenscompostoindividualmente) "
                        "values (1, 'Pizza', 'Normal', false), (2, 'Borda', 'Acréscimo', false), "
                        "(3, 'Combo', 'Composto', true), (4, 'Combo sem registro', 'Composto', false), "
                        "(5, 'Combo sem receita', 'Composto', true), (11, 'A', 'Normal', false), "
                        "(12, 'B', 'Normal', false), (13, 'C', 'Normal', false)"));
    Executa(*c, QStringLiteral("insert into entrega (codentrega, codcliente, tipo, status) values (10, 1, 'ENTREGA', 'Aberta')"));
  }
  // Adds an item to delivery 10 and returns the sequence the database gave it. For an add-on,
  // acrescimo holds the sequence of its main item, and 0 marks a main item. No foreign key checks
  // that number, so a test that just needs some add-on may pass any value other than 0.
  int Item(int codproduto, double quantidade, double total, int acrescimo = 0, bool cancelado = false)
  {
    // The unit value is derived from the total: 2 units for 10 store 5 each. A quantity of 0
    // stores a unit value of 0 instead of dividing by zero.
    return int(Scalar(*c,
                      QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, "
                                     "valortotal, sequenciaacrescimo, cancelado) values (10, :produto, :quantidade, "
                                     ":unitario, :total, :acrescimo, :cancelado) returning sequencia"),
                      {{"produto", codproduto},
                       {"quantidade", quantidade},
                       {"unitario", quantidade == 0 ? 0 : total / quantidade},
                       {"total", total},
                       {"acrescimo", acrescimo},
                       {"cancelado", cancelado}}));
  }
  // Adds one line to a composite's recipe: one unit of final takes quantidade units of origem, and
  // percentual is the component's share of the item's total, in percent. Nothing here makes the
  // shares add up to 100, which the tests on remainders rely on.
  void Receita(int final, int origem, double quantidade, double percentual)
  {
    Executa(*c, QStringLiteral("insert into produtoorigemfinal (codprodutofinal, codprodutoorigem, quantidade, "
                        "percentualpreco) values (:final, :origem, :quantidade, :percentual)"), {{"final", final}, {"origem", origem}, {"quantidade", quantidade}, {"percentual", percentual}});
  }
  // product:quantity:total per line.
  QStringList Linhas(const TListaProdutoEntrega& l)
  {
    // An entry has four parts, the unit value last, as in 11:2:3.34:1.67. Doubles are written with
    // at most six significant digits, so tests that care about finer rounding compare the fields
    // directly instead of these texts.
    QStringList r;
    for (const auto& i : l)
      r << QStringLiteral("%1:%2:%3:%4").arg(i->Codproduto).arg(i->Quantidade).arg(i->Valortotal).arg(i->Valorunitario);
    return r;
  }
};

// Runs one delivery holding each kind of item through GetProdutosVenda: a plain product, an
// add-on, a composite that splits, three composites that must stay whole and a cancelled item. The
// same items are then read under both values of the add-on setting.
TEST_F(Entregas, ItemsGoIntoTheSaleWithAddOnsAndCompositesAsTheSettingsAndRecipesSay)
{
  // Two units sold for 10 give quantities 2, 1 and 2, and shares of 3.333, 3.333 and 3.334, each
  // rounded to 3.33. They add up to 9.99, so the missing cent goes to the first line, which
  // becomes 3.34. The unit values follow from the final totals: 3.34 / 2 = 1.67, 3.33 / 1 = 3.33
  // and 3.33 / 2 = 1.665.
  Receita(3, 11, 1, 33.33);
  Receita(3, 12, 0.5, 33.33);
  Receita(3, 13, 1, 33.34);
  // Product 4 has a recipe so that its unset flag is the one thing that keeps it whole.
  Receita(4, 11, 1, 100);
  const int pizza = Item(1, 1, 30);
  // The edge refers to the pizza's sequence, which makes it an add-on. In the sale it keeps its
  // quantity but loses its 5 of value, hence 2:1:0:0.
  const int borda = Item(2, 1, 5, pizza);
  const int combo = Item(3, 2, 10);
  Item(4, 1, 8);
  // Product 5 carries the flag but has no recipe to be split by, so the item passes through
  // unchanged as 5:1:7:7.
  Item(5, 1, 7);
  // This copy of the pizza is cancelled, and the call below leaves cancelled items out. If it
  // slipped through, a second 1:1:30:30 would show up in the lists.
  Item(1, 1, 30, 0, true);
  // Only the type spelled exactly "Composto" is split, whatever the flag and the recipe.
  Executa(*c, QStringLiteral("insert into produto (codproduto, descricao, tipo, registraritenscompostoindividualmente) "
                             "values (6, 'Combo minúsculo', 'composto', true)"));
  Receita(6, 11, 1, 100);
  Item(6, 1, 6);
  // The two expected lists differ by the add-on line alone, so the setting must not disturb how
  // the composites are split.
  const struct {
    const char* nome;
    bool semAcrescimos;
    QStringList linhas;
  } casos[] = {
      {"acréscimos importados",
       false,
       {"1:1:30:30", "2:1:0:0", "11:2:3.34:1.67", "12:1:3.33:3.33", "13:2:3.33:1.665", "4:1:8:8", "5:1:7:7",
        "6:1:6:6"}},
      {"acréscimos fora",
       true,
       {"1:1:30:30", "11:2:3.34:1.67", "12:1:3.33:3.33", "13:2:3.33:1.665", "4:1:8:8", "5:1:7:7", "6:1:6:6"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // The update needs no condition because setup leaves a single settings row.
    Executa(*c, QStringLiteral("update configuracao2 set naoimportaracrescimoentrega = :sem"),
            {{"sem", caso.semAcrescimos}});
    // The second argument leaves cancelled items out and the third asks for the add-ons. In the
    // second case the setting overrules that request and the add-on line is dropped all the same.
    const auto l = CE::GetProdutosVenda(10, false, true);
    // The comparison depends on order: lines follow the sequence of the items, and the components
    // of a split item stand together at its place, in the order 11, 12, 13.
    EXPECT_EQ(Linhas(*l), caso.linhas);
    // Every component line still points at the delivery item it comes from.
    for (const auto& i : *l)
      if (i->Codproduto >= 11) EXPECT_EQ(i->Sequencia, combo);
    // An add-on keeps its own sequence in the sale line, not that of the pizza it belongs to. With
    // the add-ons imported it is the second line.
    if (!caso.semAcrescimos) EXPECT_EQ((*l)[1].Sequencia, borda);
  }
}

// The items are read under their conditions, in this order, and by their sequence.
TEST_F(Entregas, TheItemsReadKeepsItsConditionsAndComesByTheSequence)
{
  // A flag set to true removes one condition rather than adding one. The parameters are numbered
  // as they are added, so the cancelled mark is p_2 behind the add-on condition and p_1 when that
  // condition is gone.
  const struct {
    bool cancelados, acrescimos;
    const char* onde;
  } casos[] = {
      {false, false, "(pe.codentrega = :p_0) and (pe.sequenciaacrescimo = :p_1) and (pe.cancelado = :p_2)"},
      {true, false, "(pe.codentrega = :p_0) and (pe.sequenciaacrescimo = :p_1)"},
      {false, true, "(pe.codentrega = :p_0) and (pe.cancelado = :p_1)"},
      {true, true, "(pe.codentrega = :p_0)"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.onde);
    // The statement is compared as text. Whitespace is collapsed and the case lowered first, so a
    // new line break or a change of case in the query does not fail the test, while a condition
    // added, lost or moved does.
    const QString sql = bvtest::ComandoExecutado([&] { CE::GetProdutos(10, caso.cancelados, caso.acrescimos); },
                                                 QStringLiteral("produtoentrega"))
                            .simplified()
                            .toLower();
    // The text after the first where is compared whole, so the ordering by sequence is checked
    // together with the conditions. Without that ordering the database could return the items in
    // any order, and the sale's lines would follow it.
    EXPECT_EQ(sql.section(QStringLiteral(" where "), 1), QString::fromLatin1(caso.onde) + " order by pe.sequencia asc")
        << sql.toStdString();
  }
}

// The sale's lines are read under the caller's two flags.
TEST_F(Entregas, TheSalesLinesTakeCancelledItemsAndAddOnsOnlyWhenAsked)
{
  // The cancelled item has a total of its own, 20, so that its line can be told from the live
  // pizza's 30.
  const int pizza = Item(1, 1, 30);
  Item(2, 1, 5, pizza);
  Item(1, 1, 20, 0, true);
  // The setting is written out because it can drop add-ons by itself. With it off, the caller's
  // flags alone decide what is read.
  Executa(*c, QStringLiteral("update configuracao2 set naoimportaracrescimoentrega = false"));
  // With both flags on, the cancelled item comes last because it was inserted last: cancelled
  // items keep their place in the sequence and are not grouped apart.
  const struct {
    bool cancelados, acrescimos;
    QStringList linhas;
  } casos[] = {
      {false, false, {"1:1:30:30"}},
      {true, false, {"1:1:30:30", "1:1:20:20"}},
      {false, true, {"1:1:30:30", "2:1:0:0"}},
      {true, true, {"1:1:30:30", "2:1:0:0", "1:1:20:20"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.linhas.join(' ').toStdString());
    EXPECT_EQ(Linhas(*CE::GetProdutosVenda(10, caso.cancelados, caso.acrescimos)), caso.linhas);
  }
}

// Covers the extreme case of the remainder rule: with shares of 0 both lines start at 0, the
// difference to the item's total is the whole 9.99, and the first line receives it. The sale
// therefore still adds up to what the delivery charged.
TEST_F(Entregas, ARecipeWithoutSharesPutsTheWholeTotalOnItsFirstLine)
{
  Receita(3, 11, 1, 0);
  Receita(3, 12, 1, 0);
  Item(3, 1, 9.99);
  const auto l = CE::GetProdutosVenda(10, false, true);
  // The second component stays in the list with its quantity and no value. Leaving it out would
  // lose a product that was sold.
  EXPECT_EQ(Linhas(*l), (QStringList{"11:1:9.99:9.99", "12:1:0:0"}));
}

// Shares that add up to the item's total leave every line on its cent: the sum's floating-point remainder is
// no difference to hand out.
TEST_F(Entregas, ASplitThatAddsUpLeavesEveryLineOnItsCent)
{
  // On a total of 0.30 the shares are 0.09999, 0.09999 and 0.10002, and each rounds to 0.10. In
  // doubles 0.1 + 0.1 + 0.1 is 0.30000000000000004, so a plain subtraction from 0.3 gives a tiny
  // difference that is not zero.
  Receita(3, 11, 1, 33.33);
  Receita(3, 12, 1, 33.33);
  Receita(3, 13, 1, 33.34);
  Item(3, 1, 0.3);
  const auto l = CE::GetProdutosVenda(10, false, true);
  // The count is asserted before the loop, since an empty list would pass the loop without a
  // single comparison.
  ASSERT_EQ(l->Count(), 3);
  // The comparison must be exact. The stray difference is about four of the smallest steps a
  // double can take near 0.1, which EXPECT_DOUBLE_EQ would still accept as equal.
  for (const auto& i : *l)
    EXPECT_EQ(i->Valortotal, 0.1) << i->Codproduto;
}

// A component's quantity is the recipe's times the item's rounded to four decimals, and its unit value the line
// total over that quantity rounded to ten.
TEST_F(Entregas, AComponentsQuantityIsRoundedToFourDecimalsAndItsUnitValueToTen)
{
  // One unit takes 0.33333 of the component, which is rounded to 0.3333. The unit value is then 10
  // / 0.3333 = 30.0030003000 to ten decimals. Dividing by the unrounded quantity would give about
  // 30.0003, so the test also fixes which of the two steps comes first.
  Receita(3, 11, 0.33333, 100);
  Item(3, 1, 10);
  const auto l = CE::GetProdutosVenda(10, false, true);
  ASSERT_EQ(l->Count(), 1);
  EXPECT_DOUBLE_EQ((*l)[0].Quantidade, 0.3333);
  EXPECT_DOUBLE_EQ((*l)[0].Valortotal, 10);
  EXPECT_DOUBLE_EQ((*l)[0].Valorunitario, 30.003000300);
  // A unit value with more decimals keeps ten of them.
  Executa(*c, QStringLiteral("update produtoorigemfinal set quantidade = 3"));
  // With a quantity of 3 the unit value is 10 / 3, which has no end. Ten decimals give
  // 3.3333333333, and EXPECT_DOUBLE_EQ is strict enough to tell that from the unrounded quotient.
  const auto tres = CE::GetProdutosVenda(10, false, true);
  ASSERT_EQ(tres->Count(), 1);
  EXPECT_DOUBLE_EQ((*tres)[0].Valorunitario, 3.3333333333);
}

// An add-on line is taken as an add-on before any composite rule: a composite product with a recipe sold as an
// add-on stays one line, without value.
TEST_F(Entregas, AnAddOnLineIsNeverSplit)
{
  // As a main item product 3 would be split by this recipe into two lines of 5 each. The flag and
  // the recipe are both in place, so the add-on mark is what prevents it here.
  Receita(3, 11, 1, 50);
  Receita(3, 12, 1, 50);
  const int pizza = Item(1, 1, 30);
  Item(3, 1, 10, pizza);
  // Add-ons have to be imported for this test, otherwise the line in question would be dropped
  // before it could show whether it was split.
  Executa(*c, QStringLiteral("update configuracao2 set naoimportaracrescimoentrega = false"));
  EXPECT_EQ(Linhas(*CE::GetProdutosVenda(10, false, true)), (QStringList{"1:1:30:30", "3:1:0:0"}));
}

// Checks what counts as live for two separate reads, the product codes of a delivery and its
// payments. In both, a cancelled mark that is null excludes the row just as true does, so a
// condition written as "not true" would break them.
TEST_F(Entregas, ProductsAndPaymentsLeaveOutCancelledRows)
{
  // Product 1 is on two items and must come back once. The add-on's product 2 is included as well,
  // while 11 is left out as cancelled.
  Item(1, 1, 30);
  Item(1, 2, 60);
  Item(2, 1, 5, 1);
  Item(11, 1, 5, 0, true);
  // An item left unmarked by the station that wrote it is no live item either.
  Executa(*c, QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, cancelado) values "
                             "(10, 12, 1, null)"));
  auto codigos = TController_ProdutoEntrega::GetCodProdutos(10);
  // Sorted first, because the read promises no order for the codes.
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(codigos, (QList<int32_t>{1, 2}));
  // A delivery that does not exist gives an empty list and no error.
  EXPECT_TRUE(TController_ProdutoEntrega::GetCodProdutos(99).isEmpty());
  // Only cancelled items: no product.
  Executa(*c, QStringLiteral("insert into entrega (codentrega, codcliente, tipo, status) values (11, 1, 'ENTREGA', 'Aberta');"
                             "insert into produtoentrega (codentrega, codproduto, quantidade, cancelado) values "
                             "(11, 1, 1, true), (11, 2, 1, true)"));
  EXPECT_TRUE(TController_ProdutoEntrega::GetCodProdutos(11).isEmpty());

  // Four payments, one for each case: valid, cancelled, without a form of payment, and with the
  // cancelled mark null. Reading without the cancelled ones leaves the first alone. Reading with
  // them gives three, since the row without a form of payment stays out either way.
  Executa(*c, QStringLiteral("insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado) "
                      "values (10, 1, 50, 10, false), (10, 2, 20, 0, true), (10, null, 5, 0, false), "
                      "(10, 1, 7, 0, null)"));
  // A payment not marked either way is no valid one.
  const auto validos = CE::GetPagamentos(10, false);
  // The count is asserted because the next line takes the first element. What the payment is worth
  // is the amount handed over less the change, 50 - 10 = 40.
  ASSERT_EQ(validos->Count(), 1);
  EXPECT_DOUBLE_EQ((*validos)[0].Valorpago - (*validos)[0].Troco, 40);
  // A payment without its form of payment is never read.
  EXPECT_EQ(CE::GetPagamentos(10, true)->Count(), 3);
}

// Takes one item through its stock life: read as new, written as produced, written as drawn from a
// linked product, and then the edge cases of a missing row and of null columns. After both writes
// the table is read directly, so an error shared by the reader and the writer cannot hide.
TEST_F(Entregas, AnItemsStockColumnsAreReadAndWrittenAsItsStockOperation)
{
  using CPE = TController_ProdutoEntrega;
  // Three items of different kinds are prepared, as the read of a whole delivery further down must
  // return the add-on and the cancelled one too.
  const int pizza = Item(1, 2, 60);
  const int borda = Item(2, 1, 5, 1);
  const int cancelado = Item(11, 3, 15, 0, true);
  // In the operation the delivery's code becomes CodOperacao and the item's sequence stays
  // Sequencia. A new item has not moved stock, since its mark defaults to false.
  TOperacaoSaida op = CPE::GetOperacaoSaida(pizza);
  EXPECT_EQ(op.Sequencia, pizza);
  EXPECT_EQ(op.CodOperacao, 10);
  EXPECT_EQ(op.CodProduto, 1);
  EXPECT_DOUBLE_EQ(op.Quantidade, 2);
  EXPECT_FALSE(op.BaixouEstoque);
  // Each of the five columns from its own field, in one statement.
  op.BaixouEstoque = false;
  // The values written differ from one another and the two marks are opposite, so two columns
  // swapped in the statement would show in the text below.
  op.CodProducao = 31;
  op.CodBaixar = 13;
  op.QuantidadeBaixar = 1.25;
  op.VoltouEstoque = true;
  CPE::AtualizaDadosEstoque(op);
  // The columns are read as one text: booleans appear as t and f, and the quantity as 1.2500
  // because its column keeps four decimals. A null would be skipped by concat_ws and shift the
  // parts, so an unwritten column fails the comparison too.
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('|', baixouestoque, codproducao, codbaixar, quantidadeproduto, "
                                     "voltouestoque) from produtoentrega where sequencia = :s"),
                  {{"s", pizza}}),
            QStringLiteral("f|31|13|1.2500|t"));
  const TOperacaoSaida relida = CPE::GetOperacaoSaida(pizza);
  // Comparing the fields as a tuple checks them in one go. The quantity is compared apart, as a
  // double needs the tolerant comparison.
  EXPECT_EQ(std::tie(relida.BaixouEstoque, relida.CodProducao, relida.CodBaixar, relida.VoltouEstoque),
            std::tie(op.BaixouEstoque, op.CodProducao, op.CodBaixar, op.VoltouEstoque));
  EXPECT_DOUBLE_EQ(relida.QuantidadeBaixar, 1.25);
  // The row as the record reads it gives the same operation as the stock reader, each column its own.
  const auto confere = [&] {
    // Reads the pizza's row twice, once through the data access and MontaOperacaoSaida and once
    // through GetOperacaoSaida, and compares the results. A stock column added to one path and
    // forgotten in the other would make the two disagree here. It is called after each write, so
    // it sees the marks in both states.
    auto dao = CPE::GetDao(c.get());
    dao->AddWhere(&TProdutoEntrega::Sequencia, pizza).Find(1);
    const TOperacaoSaida montada = CPE::MontaOperacaoSaida(*dao->First());
    const TOperacaoSaida lida = CPE::GetOperacaoSaida(pizza);
    EXPECT_EQ(std::tie(montada.Sequencia, montada.CodOperacao, montada.CodProduto, montada.CodCfop, montada.BaixouEstoque,
                       montada.CodProducao, montada.CodBaixar, montada.VoltouEstoque),
              std::tie(lida.Sequencia, lida.CodOperacao, lida.CodProduto, lida.CodCfop, lida.BaixouEstoque,
                       lida.CodProducao, lida.CodBaixar, lida.VoltouEstoque));
    EXPECT_DOUBLE_EQ(montada.Quantidade, lida.Quantidade);
    EXPECT_DOUBLE_EQ(montada.QuantidadeBaixar, lida.QuantidadeBaixar);
  };
  confere();
  // Taken from a linked product: the four columns written together.
  op.BaixouEstoque = true;
  // The production code returns to 0 and is not part of the text compared below. The call to
  // confere still checks that both readers agree on it.
  op.CodProducao = 0;
  op.CodBaixar = 12;
  op.QuantidadeBaixar = 2.5;
  op.VoltouEstoque = false;
  CPE::AtualizaDadosEstoque(op);
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('|', baixouestoque, codbaixar, quantidadeproduto, "
                                     "voltouestoque) from produtoentrega where sequencia = :s"),
                  {{"s", pizza}}),
            QStringLiteral("t|12|2.5000|f"));
  confere();
  EXPECT_DOUBLE_EQ(CPE::GetOperacaoSaida(pizza).QuantidadeBaixar, 2.5);
  // Every item of the delivery, the cancelled one and the add-on line too; none for a key without a row.
  std::vector<int> todos;
  // The read takes a delivery's code and not an item's sequence. It applies no filter for
  // cancelled items or add-ons, so callers that want fewer must choose among the operations
  // themselves.
  for (const auto& o : CPE::GetOperacoesSaida(10))
    todos.push_back(o.Sequencia);
  std::sort(todos.begin(), todos.end());
  // The expected order is ascending because the database hands out growing sequences and the items
  // were inserted as pizza, edge and cancelled one.
  EXPECT_EQ(todos, (std::vector<int>{pizza, borda, cancelado}));
  // The cancelled item has the highest sequence so far, so adding 100 gives a key that no item
  // has. The answer is an operation with its fields at zero and false, and a caller can recognise
  // it by its Sequencia of 0.
  const TOperacaoSaida semLinha = CPE::GetOperacaoSaida(cancelado + 100);
  EXPECT_EQ(std::tie(semLinha.Sequencia, semLinha.CodOperacao, semLinha.CodProduto, semLinha.CodCfop, semLinha.BaixouEstoque,
                     semLinha.CodProducao, semLinha.CodBaixar, semLinha.VoltouEstoque),
            std::tuple(0, 0, 0, 0, false, 0, 0, false));
  EXPECT_EQ(std::tie(semLinha.Quantidade, semLinha.QuantidadeBaixar), std::tuple(0.0, 0.0));
  // Written back under a key without a row: no item changes.
  const auto colunas = [&] {
    // Puts the stock columns of all items into one text, in a fixed order. Comparing it before and
    // after shows a change in any item, not just in the one the test has in mind.
    return Texto(*c, QStringLiteral("select string_agg(concat_ws('|', sequencia, baixouestoque, codproducao, codbaixar, "
                                    "quantidadeproduto, voltouestoque), ' / ' order by sequencia) from produtoentrega"));
  };
  const QString antes = colunas();
  op.Sequencia = cancelado + 100;
  // The operation gets a value that no item holds. If the update lost its condition on the
  // sequence, 99 would turn up in the text taken afterwards.
  op.CodBaixar = 99;
  CPE::AtualizaDadosEstoque(op);
  EXPECT_EQ(colunas(), antes);

  // Stock marks left unset read as an item never moved.
  const int semMarcas = int(Scalar(*c, QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, "
                                                      "baixouestoque, voltouestoque, codbaixar, quantidadeproduto, "
                                                      "codproducao) values (10, 1, 1, null, null, null, null, null) "
                                                      "returning sequencia")));
  // The columns are nullable, so a row can hold null where the defaults were overridden. The
  // reader turns these into false and 0, and the caller never has to deal with a null mark.
  const TOperacaoSaida nula = CPE::GetOperacaoSaida(semMarcas);
  EXPECT_EQ(std::tie(nula.Sequencia, nula.BaixouEstoque, nula.VoltouEstoque, nula.CodBaixar, nula.CodProducao),
            std::tuple(semMarcas, false, false, 0, 0));
  EXPECT_DOUBLE_EQ(nula.QuantidadeBaixar, 0);
}

// Each of the item controller's reads and its write-back lets the database's refusal reach the caller.
TEST_F(Entregas, TheItemControllerPassesTheDatabasesRefusalOn)
{
  using CPE = TController_ProdutoEntrega;
  // One item is enough: the calls are made against a missing table, and its sequence is needed
  // again at the end to see that the table is back.
  const int pizza = Item(1, 2, 60);
  // Read while the table still has its name, because the write-back case needs a filled operation
  // to send.
  TOperacaoSaida op = CPE::GetOperacaoSaida(pizza);
  // The table pairs a name for the trace with the call to make. The results are ignored, as what
  // matters is that the error comes through instead of an empty answer.
  const std::pair<const char*, std::function<void()>> casos[] = {
      {"GetCodProdutos", [] { CPE::GetCodProdutos(10); }},
      {"GetOperacaoSaida", [&] { CPE::GetOperacaoSaida(pizza); }},
      {"GetOperacoesSaida", [] { CPE::GetOperacoesSaida(10); }},
      {"AtualizaDadosEstoque", [&] { CPE::AtualizaDadosEstoque(op); }},
  };
  for (const auto& [nome, chama] : casos) {
    SCOPED_TRACE(nome);
    // PostgreSQL can undo a rename, so the transaction brings the table back for the next case. It
    // is needed for a second reason: the failed statement leaves the transaction refusing further
    // ones until it is rolled back.
    c->StartTransaction();
    Executa(*c, QStringLiteral("alter table produtoentrega rename to produtoentrega_fora"));
    try {
      chama();
      // ADD_FAILURE records the failure and goes on, so the rollback below is still reached and
      // the remaining cases find their table.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      const QString m = bv::ExceptionMessage(e);
      // The message is checked so that some other exception, raised before the database was asked,
      // does not count as a pass.
      EXPECT_TRUE(m.contains(QStringLiteral("relation \"produtoentrega\" does not exist"))) << m.toStdString();
    }
    c->Rollback();
  }
  // Shows that the rollbacks restored the table and left the connection usable after four failed
  // statements.
  EXPECT_EQ(CPE::GetOperacaoSaida(pizza).Sequencia, pizza);
}

// An item is read with its product, its product's group and its delivery's status: without its product or
// its delivery it is not read at all, without a group it reads an empty one.
TEST_F(Entregas, AnItemReadsItsProductGroupAndDeliveryOrIsNotRead)
{
  // Only the pizza's product gets a group. The edge's product stays without one, which is the case
  // where the optional join must give an empty name instead of losing the item.
  Executa(*c, QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (7, 'Massas');"
                             "update produto set codgrupo = 7 where codproduto = 1"));
  const int pizza = Item(1, 1, 30);
  const int borda = Item(2, 1, 5, 1);
  // Items written before an item's product and delivery had to exist: one of a product that is gone, one of
  // a delivery that is gone.
  Executa(*c, QStringLiteral("set session_replication_role = replica"));
  // In the replica role PostgreSQL skips the triggers that enforce foreign keys, which allows an
  // item of a product that does not exist. The statement after this one inserts the item without a
  // delivery and puts the role back to default, so later inserts are checked again.
  Item(99, 1, 5);
  Executa(*c, QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade) values (77, 1, 1);"
                             "set session_replication_role = default"));
  auto dao = TController_ProdutoEntrega::GetDao(c.get());
  // Three items of delivery 10 match the condition, but the one with product 99 finds no partner
  // in the inner join and drops out. The expected list therefore has two entries.
  dao->AddWhere(&TProdutoEntrega::Codentrega, 10).Find(0);
  QStringList lidos;
  for (const auto& i : dao->Itens())
    lidos << QStringLiteral("%1:%2:%3:%4").arg(i->Sequencia).arg(i->Descricao, i->Grupo, i->StatusEntrega);
  // Both lists are sorted as text, so the test does not depend on the order in which the items are
  // read.
  lidos.sort();
  QStringList esperados{QStringLiteral("%1:Pizza:Massas:Aberta").arg(pizza),
                        QStringLiteral("%1:Borda::Aberta").arg(borda)};
  esperados.sort();
  EXPECT_EQ(lidos, esperados);
  auto semEntrega = TController_ProdutoEntrega::GetDao(c.get());
  semEntrega->AddWhere(&TProdutoEntrega::Codentrega, 77).Find(0);
  // The item of delivery 77 does exist and its product is there too, so the empty result comes
  // from the missing delivery alone.
  EXPECT_EQ(semEntrega->Itens().Count(), 0);
}

// An item written back changes its own columns only, never what it reads from its product; the copies
// handed out carry empty lists of options and add-ons, whatever the item read holds.
TEST_F(Entregas, AnItemWrittenBackLeavesItsProductAloneAndCopiesCarryNoLists)
{
  // The test has two halves: copies of a loaded item must not carry its lists, and writing the
  // item back must not reach the product table that part of its fields were read from.
  const int pizza = Item(1, 2, 60);
  auto dao = TController_ProdutoEntrega::GetDao(c.get());
  dao->AddWhere(&TProdutoEntrega::Sequencia, pizza).Find(1);
  ASSERT_EQ(dao->Itens().Count(), 1);
  // A reference into the list held by dao, not a copy, so what is added here is what First and
  // ItensCopia have to leave behind. It stays valid only as long as dao does.
  TProdutoEntrega& lido = dao->Itens()[0];
  ASSERT_EQ(lido.Descricao, u"Pizza");
  // One entry goes into each list. With empty lists the checks below would pass even if the copies
  // carried them over.
  lido.Acrescimos.Add(std::make_unique<TAcrescimo>());
  lido.Opcoes.Add(std::make_unique<TOpcoesItens>());
  const auto copia = dao->First();
  EXPECT_EQ(copia->Acrescimos.Count(), 0);
  EXPECT_EQ(copia->Opcoes.Count(), 0);
  // The list of copies is built by a different call from First, so it is checked separately for
  // the same rule.
  const auto copias = dao->ItensCopia();
  ASSERT_EQ(copias->Count(), 1);
  EXPECT_EQ((*copias)[0].Acrescimos.Count(), 0);
  EXPECT_EQ((*copias)[0].Opcoes.Count(), 0);

  // The note belongs to the item and must be stored. The description, type and unit come from the
  // joined product and are changed here just to show that the update leaves them out.
  lido.Observacoes = QStringLiteral("sem cebola");
  lido.Descricao = QStringLiteral("Outra");
  lido.Tipo = QStringLiteral("Composto");
  lido.Unidademedida = QStringLiteral("KG");
  // The quantity is written to three decimals, an empty print mark as none.
  lido.Quantidade = 2.12345;
  lido.Impressao.clear();
  // The print mark is set in the row behind the loaded item's back. It would be null anyway
  // otherwise, and the null expected below would prove nothing.
  Executa(*c, QStringLiteral("update produtoentrega set impressao = 'S' where sequencia = :s"), {{"s", pizza}});
  // A new data access writes the item, so the update works from the object it is given and not
  // from what an earlier read left in dao.
  TController_ProdutoEntrega::GetDao(c.get())->Update(lido);
  // The product still reads Pizza and Normal, and its unit is empty because the seed gives it
  // none. Had the joined fields been written, the text would end in Outra, Composto and KG.
  EXPECT_EQ(Texto(*c, QStringLiteral("select pe.observacoes || '|' || p.descricao || '|' || p.tipo || '|' || "
                                     "coalesce(p.unidademedida, '') from produtoentrega pe join produto p on "
                                     "p.codproduto = pe.codproduto where pe.sequencia = :s"),
                  {{"s", pizza}}),
            u"sem cebola|Pizza|Normal|");
  // 2.12345 is stored as 2.123. The column itself is double precision and would keep more
  // decimals, so the rounding comes from the mapping's scale of 3 and not from the database.
  EXPECT_EQ(Texto(*c, QStringLiteral("select pe.quantidade::float8 || '|' || coalesce(pe.impressao, 'null') from "
                                     "produtoentrega pe where pe.sequencia = :s"),
                  {{"s", pizza}}),
            u"2.123|null");
}

// Follows the closing time through its cases: already set, taken from the last item, no items at
// all, and an add-on inserted last. Around them it checks which columns are written, what is
// queued for the dashboard and that a failing queue does no harm.
TEST_F(Entregas, SettlingKeepsAClosingTimeAndOtherwiseTakesTheLastItemsTime)
{
  Item(1, 1, 30);
  Executa(*c, QStringLiteral("update produtoentrega set datahorainsercao = '2026-05-01 10:00:00'"));
  // The cancelled item is the later one, so the expected 11:30 shows that cancelled items count
  // for the closing time. Leaving them out would give 10:00.
  Executa(*c, QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, cancelado, datahorainsercao) "
                      "values (10, 1, 1, true, '2026-05-01 11:30:00')"));
  // Delivery 20 already has a closing time and has no items. Its time must survive, and its note
  // shows that settling leaves other columns alone.
  Executa(*c, QStringLiteral("insert into entrega (codentrega, codcliente, status, datahorafechamento, observacoes) values "
                      "(20, 1, 'Aberta', '2026-04-01 08:00:00', 'portão azul')"));
  QStringList eventos;
  // The hook stands in for the dashboard queue and notes each call. It holds eventos by reference
  // and so must not be called once this test has ended; teardown empties the hooks.
  bv::pedido::ganchos::EnfileirarEntregaDashboard = [&](int32_t cod, const QString& op) {
    eventos << QStringLiteral("%1 %2").arg(cod).arg(op);
  };
  // Settling writes its three columns alone: what another station stores in the row meanwhile stays.
  const QString escrita = bvtest::ComandoExecutado([] { CE::FinalizaEntrega(10, 77); }, QStringLiteral("UPDATE entrega"));
  // Cuts out the text between SET and WHERE. The equals sign of the condition is left out this
  // way, and each one counted in the next check is an assignment.
  const QString atribuidas = escrita.section(QStringLiteral(" SET "), 1, 1).section(QStringLiteral(" WHERE "), 0, 0);
  EXPECT_EQ(atribuidas.count(QLatin1Char('=')), 3) << escrita.toStdString();
  for (const char* coluna : {"status", "codvenda", "datahorafechamento"})
    EXPECT_TRUE(atribuidas.contains(QLatin1String(coluna))) << escrita.toStdString();
  CE::FinalizaEntrega(20, 78);
  // Delivery 10 is closed, tied to sale 77 and dated with its last item's time.
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || ' ' || codvenda || ' ' || "
                                 "to_char(datahorafechamento, 'YYYY-MM-DD HH24:MI') from entrega where codentrega = 10")),
            u"Fechada 77 2026-05-01 11:30");
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || ' ' || codvenda || ' ' || "
                                 "to_char(datahorafechamento, 'YYYY-MM-DD HH24:MI') || ' ' || observacoes from "
                                 "entrega where codentrega = 20")),
            u"Fechada 78 2026-04-01 08:00 portão azul");
  // Each settled delivery is queued once, in the order of the calls. At this point nothing else
  // has reached the queue.
  EXPECT_EQ(eventos, (QStringList{"10 FINALIZACAO", "20 FINALIZACAO"}));

  // Without items there is no insertion time to take: the closing time stays empty.
  Executa(*c, QStringLiteral("insert into entrega (codentrega, codcliente, status) values (24, 1, 'Aberta')"));
  // The largest insertion time of no items is null, and settling has to accept it: status and sale
  // are still written.
  CE::FinalizaEntrega(24, 81);
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || ' ' || codvenda || ' ' || "
                                 "coalesce(to_char(datahorafechamento, 'YYYY-MM-DD'), '-') from entrega "
                                 "where codentrega = 24")),
            u"Fechada 81 -");
  // Removed again so that the count of deliveries at the end can be compared with a fixed number.
  Executa(*c, QStringLiteral("delete from entrega where codentrega = 24"));
  // An add-on line inserted last gives the time too.
  Executa(*c, QStringLiteral("insert into entrega (codentrega, codcliente, status) values (25, 1, 'Aberta');"
                             "insert into produtoentrega (codentrega, codproduto, quantidade, sequenciaacrescimo, "
                             "cancelado, datahorainsercao) values (25, 1, 1, 0, false, '2026-05-02 10:00:00'), "
                             "(25, 2, 1, 1, false, '2026-05-02 10:45:00')"));
  // The add-on came 45 minutes after the main item, so 10:45 is expected. A read limited to main
  // items would give 10:00.
  CE::FinalizaEntrega(25, 82);
  EXPECT_EQ(Texto(*c, QStringLiteral("select to_char(datahorafechamento, 'YYYY-MM-DD HH24:MI') from entrega "
                                     "where codentrega = 25")),
            u"2026-05-02 10:45");
  // The items go first, since the foreign key refuses to delete a delivery that still has some.
  Executa(*c, QStringLiteral("delete from produtoentrega where codentrega = 25; delete from entrega where codentrega = 25"));

  // A delivery without a row is never stored as a new one.
  EXPECT_THROW(CE::FinalizaEntrega(99, 79), bv::Exception);
  // Deliveries 10 and 20 are left. A third row would mean that the failed settling had inserted
  // delivery 99.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from entrega")), 2);

  // A failing dashboard queue never reaches the caller.
  bv::pedido::ganchos::EnfileirarEntregaDashboard = [](int32_t, const QString&) {
    throw bv::Exception(QStringLiteral("fila indisponível"));
  };
  // The settling itself is no longer in doubt here, as delivery 10 was settled before. What counts
  // is that the exception thrown by the hook stays inside the call.
  EXPECT_NO_THROW(CE::FinalizaEntrega(10, 80));
}

TEST_F(Entregas, ACancelledSaleReleasesEveryDeliveryItSettled)
{
  // Two deliveries belong to sale 5 and one to sale 6, so the release must find its rows by the
  // sale and not stop at the first.
  Executa(*c, QStringLiteral("insert into entrega (codentrega, codcliente, status, codvenda) values (21, 1, 'Fechada', 5), "
                      "(22, 1, 'Fechada', 5), (23, 1, 'Fechada', 6)"));
  CE::DesvinculaVenda(5);
  // A sale that settled no delivery is accepted without error and changes nothing.
  CE::DesvinculaVenda(999);
  // Releasing clears the link and leaves the status closed, so the two deliveries can be taken up
  // by another sale. Delivery 10 has no sale either but is open, which is why the status is part
  // of the count.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from entrega where codvenda is null and status = 'Fechada'")), 2);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select codvenda from entrega where codentrega = 23")), 6);
}

TEST_F(Entregas, ADeliveryWithoutLiveMainItemsIsClosedAndAnyOtherIsLeftAlone)
{
  // An item is given by its product, the sequence it is an add-on of, with 0 for a main item, and
  // whether it is cancelled.
  struct Caso {
    const char* nome;
    std::vector<std::tuple<int, int, bool>> itens; // product, add-on of, cancelled
    bool fecha;
  };
  // Closing hinges on there being no item that is both main and live. A live add-on alone does not
  // keep the delivery open, and one live main item among others is enough to do so.
  const std::vector<Caso> casos = {
      {"sem itens", {}, true},
      {"todos cancelados", {{1, 0, true}, {1, 0, true}}, true},
      {"só acréscimos", {{2, 1, false}}, true},
      {"um item vivo", {{1, 0, true}, {1, 0, false}, {2, 1, false}}, false},
  };
  // Closing queues nothing for the dashboard.
  QStringList eventos;
  // Unlike settling, this call should leave the list empty. The hook is installed so that an
  // unexpected entry would be caught.
  bv::pedido::ganchos::EnfileirarEntregaDashboard = [&](int32_t cod, const QString& op) {
    eventos << QStringLiteral("%1 %2").arg(cod).arg(op);
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Brings delivery 10 back to open with no items before each case, or a delivery closed by one
    // case would make the next look closed as well.
    Executa(*c, QStringLiteral("delete from produtoentrega; update entrega set status = 'Aberta', observacoes = 'x'"));
    for (const auto& [produto, acrescimo, cancelado] : caso.itens)
      Item(produto, 1, 5, acrescimo, cancelado);
    // The answer tells the caller whether the delivery was closed, and the row is then read to see
    // that it agrees.
    EXPECT_EQ(CE::FechaSemItens(10), caso.fecha);
    // Besides the status, the note must stay x and the sale must stay empty: closing a delivery
    // without items does not link it to a sale.
    EXPECT_EQ(Texto(*c, QStringLiteral("select status || ' ' || observacoes || ' ' || coalesce(codvenda, 0) from entrega "
                                   "where codentrega = 10")),
              caso.fecha ? u"Fechada x 0" : u"Aberta x 0");
  }
  EXPECT_TRUE(eventos.isEmpty()) << qPrintable(eventos.join('|'));
  // The hook is emptied as soon as it has served, because it refers to a variable of this test and
  // the next part calls the controller again.
  bv::pedido::ganchos::EnfileirarEntregaDashboard.Esvazia();

  // Items that cannot be read: the answer is false, raising nothing, and the order stays as it was.
  Executa(*c, QStringLiteral("delete from produtoentrega; update entrega set status = 'Aberta'"));
  // The rename is done outside a transaction on purpose of the last check: after a failed
  // statement an open transaction would refuse the read of the status.
  Executa(*c, QStringLiteral("alter table produtoentrega rename to produtoentrega_fora"));
  // Renames the table back when the test leaves, even on an early exit. Without this the next
  // setup would fail on deleting from a table that is not there.
  struct Volta {
    bv::db::Connection& c;
    ~Volta() { Executa(c, QStringLiteral("alter table produtoentrega_fora rename to produtoentrega")); }
  } volta{*c};
  // Starts as true, so the false expected below has to come from the call and not from a variable
  // that was never assigned.
  bool fechou = true;
  EXPECT_NO_THROW(fechou = CE::FechaSemItens(10));
  EXPECT_FALSE(fechou);
  EXPECT_EQ(Texto(*c, QStringLiteral("select status from entrega where codentrega = 10")), u"Aberta");
}

// Plays two stations on the same row: one reads the delivery, the other changes it, and the first
// then writes. Writing back the whole row it had read would undo the other's change, so the three
// calls must name just their own columns.
TEST_F(Entregas, TheLinkAndTheStatusAreWrittenAloneOverWhatAnotherStationStored)
{
  // Deliveries 10 and 31 are bystanders. They show that the writes are limited to delivery 30.
  Executa(*c, QStringLiteral("insert into entrega (codentrega, codcliente, tipo, status, observacoes, taxaentrega) values "
                      "(30, 1, 'BALCAO', 'Aberta', 'antes', 5), (31, 1, 'BALCAO', 'Aberta', 'outra', 5)"));
  // Read before the change, so the object still holds the note antes and the fee 5. Only its key
  // is used from here on.
  const auto lida = CE::GetEntrega(30);
  // Another station changes the note and the fee after the till read the row.
  Executa(*c, QStringLiteral("update entrega set observacoes = 'depois', taxaentrega = 7 where codentrega = 30"));
  // The link and the status are written by separate calls, and neither is expected to set the
  // other.
  CE::SetCodVenda(lida->Codentrega, 41);
  CE::Fecha(lida->Codentrega);
  // The orders on either side keep their link and their status.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codentrega || ' ' || status || ' ' || coalesce(codvenda, 0), "
                                     "' | ' order by codentrega) from entrega")),
            u"10 Aberta 0 | 30 Fechada 41 | 31 Aberta 0");
  Item(1, 1, 10);
  // Item always writes to delivery 10, so its single item is moved to delivery 30, where settling
  // looks for the insertion time.
  Executa(*c, QStringLiteral("update produtoentrega set codentrega = 30"));
  // The delivery is already closed and tied to sale 41. Settling it again is accepted and replaces
  // the link with 42.
  CE::FinalizaEntrega(lida->Codentrega, 42);
  // The note depois and the fee 7 are the other station's values. The stale antes and 5 would
  // appear here if the object had been written whole.
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || ' ' || codvenda || ' ' || observacoes || ' ' || taxaentrega "
                                 "from entrega where codentrega = 30")),
            u"Fechada 42 depois 7");
}

TEST_F(Entregas, AMissingDeliveryReadsAsAnEmptyOne)
{
  // The result is an empty delivery and not a null pointer, so a caller has to look at its key: 0
  // means that nothing was found.
  const auto e = CE::GetEntrega(99);
  EXPECT_EQ(e->Codentrega, 0);
  Executa(*c, QStringLiteral("insert into funcionario (codfuncionario, nome) values (3, 'Ana')"));
  // The delivery person's code 98 has no employee. The column has no foreign key, so this can be
  // stored, and the outer join then keeps the delivery and leaves the name without a value.
  Executa(*c, QStringLiteral("update entrega set codfuncionario = 3, codfuncionarioentrega = 98 where codentrega = 10"));
  const auto lida = CE::GetEntrega(10);
  EXPECT_EQ(lida->Funcionario, u"Ana");
  // The two names differ in kind: the employee's is plain text, empty when missing, while the
  // delivery person's can have no value at all.
  EXPECT_FALSE(lida->Entregador.HasValue());
  // The delivery person is read through its own join, apart from the employee who took the order.
  Executa(*c, QStringLiteral("insert into funcionario (codfuncionario, nome) values (4, 'Beto')"));
  Executa(*c, QStringLiteral("update entrega set codfuncionarioentrega = 4 where codentrega = 10"));
  // Both names come from the same table and column. If the two joins or their result names were
  // mixed up, one person would appear in both fields.
  const auto entregue = CE::GetEntrega(10);
  EXPECT_EQ(entregue->Funcionario, u"Ana");
  EXPECT_EQ(entregue->Entregador.GetValueOrDefault(), u"Beto");
  EXPECT_EQ(entregue->CodFuncionarioEntrega.GetValueOrDefault(), 4);
}

// The customer's name and address come from the address view: the street, then the number, the complement
// and the district each only when filled; a customer without a row reads neither.
TEST_F(Entregas, TheCustomerAndTheAddressAreJoinedByTheCustomer)
{
  // The rows cover the address rules, with empty text and null both counting as not filled. Maria
  // has an empty complement, José has nothing but a complement, and Rita has a street with spaces
  // around it.
  Executa(*c, QStringLiteral("insert into cliente (codcliente, razaosocialnome, logradouro, numero, complemento, bairro) "
                             "values (7, 'Maria', 'Rua A', '12', '', 'Centro'), (8, 'José', null, null, 'Fundos', null), "
                             "(9, 'Rita', ' Rua B ', '', null, '')"));
  // Maria's street, number and district give Rua A, 12 - Centro. José's single part keeps its dash
  // but not the space before it. For Rita the spaces are trimmed and no comma or dash is left over
  // from the empty parts.
  const struct {
    int cliente;
    const char *nome, *endereco;
  } casos[] = {{7, "Maria", "Rua A, 12 - Centro"}, {8, "José", "- Fundos"}, {9, "Rita", "Rua B"}};
  for (const auto& k : casos) {
    // The same delivery is pointed at one customer after another, so whatever differs between the
    // reads comes from the customer.
    Executa(*c, QStringLiteral("update entrega set codcliente = :k where codentrega = 10"), {{"k", k.cliente}});
    const auto e = CE::GetEntrega(10);
    EXPECT_EQ(e->Codcliente, k.cliente);
    EXPECT_EQ(e->Cliente.Value(), QString::fromUtf8(k.nome));
    EXPECT_EQ(e->Endereco.Value(), QString::fromUtf8(k.endereco)) << k.cliente;
  }
  // A delivery written before its customer was checked.
  Executa(*c, QStringLiteral("set session_replication_role = replica; update entrega set codcliente = 99 where "
                             "codentrega = 10; set session_replication_role = default"));
  // Customer 99 has no row, and the delivery is still read. Its name and address have no value,
  // which differs from a customer whose address is merely empty.
  EXPECT_FALSE(CE::GetEntrega(10)->Cliente.HasValue());
  EXPECT_FALSE(CE::GetEntrega(10)->Endereco.HasValue());
}

// A whole row written back: its own columns change, the joined names are never written.
TEST_F(Entregas, AWholeRowWrittenBackLeavesTheJoinedNamesAlone)
{
  // No delivery person is set on purpose, so a name given below has no code behind it.
  Executa(*c, QStringLiteral("insert into funcionario (codfuncionario, nome) values (3, 'Ana')"));
  Executa(*c, QStringLiteral("update entrega set codfuncionario = 3 where codentrega = 10"));
  auto e = CE::GetEntrega(10);
  ASSERT_EQ(e->Funcionario, u"Ana");
  // One own column and two joined names are changed together and sent in the same update.
  e->Observacoes = QStringLiteral("sem cebola");
  e->Funcionario = QStringLiteral("Outra");
  e->Entregador = QStringLiteral("Beto");
  CE::GetDao(c.get())->Update(*e);
  // The employee's name is read from his own row, where it is still Ana. The delivery person's
  // code stays empty: setting the name in the object does not look up or store a code.
  EXPECT_EQ(Texto(*c, QStringLiteral("select e.observacoes || ' ' || f.nome || ' ' || coalesce(e.codfuncionarioentrega, 0) "
                                     "from entrega e join funcionario f on f.codfuncionario = e.codfuncionario "
                                     "where e.codentrega = 10")),
            u"sem cebola Ana 0");
  // A fresh read shows the stored name again, so the name changed in the object was lost with it.
  EXPECT_EQ(CE::GetEntrega(10)->Funcionario, u"Ana");
}

// The table as the schema builds it: every column with its type, default and null rule, and its indexes,
// the partial one with the import list's predicate.
TEST_F(Entregas, TheTablesColumnsDefaultsAndIndexes)
{
  // Each column is turned into one text, its name, type, default and null rule, as in codcliente
  // integer not null. The list is compared whole, so a column added to the table fails this test
  // until it is listed here.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral(
                "select column_name || ' ' || case when data_type = 'character varying' then 'varchar(' || "
                "character_maximum_length || ')' else data_type end || coalesce(' default ' || column_default, '') || "
                "case when is_nullable = 'NO' then ' not null' else '' end from information_schema.columns where "
                "table_schema = 'public' and table_name = 'entrega' order by column_name")),
            (QStringList{
                "acrescimoentrega double precision default 0",
                "codcaixa integer",
                "codcliente integer not null",
                "codcupomdesconto integer",
                "codentrega integer default nextval('entrega_codentrega_seq'::regclass) not null",
                "codfuncionario integer",
                "codfuncionarioentrega integer",
                "codintegracao integer",
                "codmovimentoacumulado integer",
                "codmovimentoapp integer",
                "codpedidoapp integer",
                "codpolling integer",
                "codvenda integer",
                "datahoraetapa timestamp without time zone default now()",
                "datahorafechamento timestamp without time zone",
                "datahorasolicitacao timestamp without time zone default now()",
                "datautilizacao date default CURRENT_DATE",
                "descontoentrega double precision default 0",
                "etapa varchar(20) default 'EM_PREPARO'::character varying",
                "ficha boolean default false",
                "fichaapp boolean default false",
                "imei varchar(200)",
                "ingressoapp boolean default false",
                "motivocancelamento varchar(255)",
                "observacoes varchar(500)",
                "sequencia integer default nextval('entrega_sequencia_seq'::regclass) not null",
                "sequenciadiariabalcao integer",
                "sequenciadiariaentrega integer",
                "status varchar(20)",
                "taxaentrega double precision",
                "taxatotalgeral double precision",
                "tipo varchar(15)",
                "totalprodutos double precision",
                "troco double precision default 0",
                "uuid varchar(36) default ''::character varying",
                "valorcupomdesconto double precision",
            }));
  // The partial index covers closed deliveries with the sale null or 0, as both stand for no sale.
  // A query has to imply this same condition for PostgreSQL to be able to use the index.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral("select indexdef from pg_indexes where tablename = 'entrega' order by indexname")),
            (QStringList{
                "CREATE UNIQUE INDEX entrega_pkey ON public.entrega USING btree (codentrega)",
                "CREATE INDEX idx_entrega_codvenda ON public.entrega USING btree (codvenda)",
                "CREATE INDEX idx_entrega_datahorafechamento ON public.entrega USING btree (datahorafechamento)",
                "CREATE INDEX idx_entrega_fechada_sem_venda ON public.entrega USING btree (datahorasolicitacao) WHERE "
                "(((status)::text = 'Fechada'::text) AND ((codvenda IS NULL) OR (codvenda = 0)))",
                "CREATE INDEX idx_entrega_uuid ON public.entrega USING btree (uuid)",
            }));
  // The customer and the discount coupon are rows that exist.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral("select pg_get_constraintdef(oid) from pg_constraint where conrelid = "
                                              "'entrega'::regclass and contype = 'f' order by conname")),
            (QStringList{"FOREIGN KEY (codcliente) REFERENCES cliente(codcliente)",
                         "FOREIGN KEY (codcupomdesconto) REFERENCES cupomdesconto(codcupomdesconto)"}));
  // The items' columns as the schema update leaves them (those the order-taking side writes alone too), and
  // their add-on group, set null when that group goes.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral(
                "select column_name || ' ' || case when data_type = 'character varying' then 'varchar(' || "
                "character_maximum_length || ')' else data_type end || coalesce(' default ' || column_default, '') || "
                "case when is_nullable = 'NO' then ' not null' else '' end from information_schema.columns where "
                "table_schema = 'public' and table_name = 'produtoentrega' and column_name not in ('codentrega', "
                "'codproduto', 'quantidade', 'quantidadeproduto', 'codbaixar', 'quantidadebaixada') order by column_name")),
            (QStringList{
                "baixouestoque boolean default false",
                "cancelado boolean default false",
                "codagenda integer",
                "codapp integer",
                "codpedidoapp integer",
                "codproducao integer",
                "codprodutogrupoadicionais integer",
                "datahora_validade timestamp without time zone",
                "datahorainsercao timestamp without time zone default now()",
                "estoquesecundario boolean default false",
                "evento_codigo_prefixo varchar(8) default ''::character varying not null",
                "evento_data timestamp without time zone",
                "evento_horario varchar(20) default ''::character varying not null",
                "evento_local varchar(80) default ''::character varying not null",
                "evento_setor varchar(60) default ''::character varying not null",
                "historico_impressao text",
                "imei varchar(200)",
                "impressao varchar(1)",
                "item integer",
                "observacoes varchar(5000)",
                "qtdficha integer",
                "seq_principal_adicional integer default 0",
                "sequencia integer default nextval('produtoentrega_sequencia_seq'::regclass) not null",
                "sequenciaacrescimo integer default 0",
                "sequenciaapp integer",
                "statusprodutoproducao text",
                "uuid varchar(36) default ''::character varying",
                "valortotal double precision",
                "valorunitario double precision",
                "voltouestoque boolean default false",
            }));
  // The quantity and the stock columns of an item: the quantity in double precision, what a linked product
  // gave to four decimals, neither that nor the linked product with a default.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral(
                "select column_name || ' ' || data_type || coalesce('(' || numeric_precision || ',' || numeric_scale || "
                "')', '') || coalesce(' default ' || column_default, '') from information_schema.columns where "
                "table_schema = 'public' and table_name = 'produtoentrega' and column_name in ('quantidade', "
                "'quantidadeproduto', 'codbaixar', 'codproducao') order by column_name")),
            (QStringList{"codbaixar integer(32,0)", "codproducao integer(32,0)", "quantidade double precision",
                         "quantidadeproduto numeric(10,4)"}));
  // No kind is filtered out, so the primary key is listed with the foreign keys. The sequence of
  // the main item has no key of its own, which is why an add-on can name an item that does not
  // exist.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral("select pg_get_constraintdef(oid) from pg_constraint where conrelid = "
                                              "'produtoentrega'::regclass order by conname")),
            (QStringList{"FOREIGN KEY (codentrega) REFERENCES entrega(codentrega)",
                         "FOREIGN KEY (codproduto) REFERENCES produto(codproduto)",
                         "FOREIGN KEY (codprodutogrupoadicionais) REFERENCES "
                         "produtogrupoadicionais(codprodutogrupoadicionais) ON DELETE SET NULL",
                         "PRIMARY KEY (sequencia)"}));
  // The delivery's code was left out of the column list above and is checked here: an item cannot
  // be stored without one.
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select data_type || ' ' || is_nullable from information_schema.columns "
                                             "where table_name = 'produtoentrega' and column_name = 'codentrega'")),
            QStringLiteral("integer NO"));
  // The items: by their key, their delivery, their product, their uuid and their add-on lines' main item.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral("select regexp_replace(indexdef, '^.* USING ', '') collate \"C\" "
                                              "from pg_indexes where tablename = 'produtoentrega' order by 1")),
            (QStringList{
                "btree (codentrega)",
                "btree (codentrega, seq_principal_adicional) WHERE (seq_principal_adicional > 0)",
                "btree (codproduto)",
                "btree (sequencia)",
                "btree (uuid)",
            }));
}

// The delivery's declared mapping, property by property in its order: each dialect's column, the table
// alias, the markers and the sizes; the three joins of the PostgreSQL side; no property turns empty or zero
// values into nulls.
TEST(EntregaMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  // This needs no database, as the mapping is read from the entity's own description. The checks
  // go from the table to the joins and then to the properties.
  const bv::EntityMeta& m = TEntrega::Meta();
  // The first argument chooses the PostgreSQL side and the second asks for the alias. The aliases
  // in the joins and properties below have to match the e given here.
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("entrega e"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("venda_caixas"));
  // The spacing is collapsed before comparing. The employee table is joined twice, as f and as
  // ent, once for the person who took the order and once for the one who delivers.
  EXPECT_EQ(m.GetJoin(true).simplified(),
            QStringLiteral("left join funcionario f on f.codfuncionario = e.codfuncionario left join funcionario ent on "
                           "ent.codfuncionario=e.codfuncionarioentrega left join venderecocliente c on c.codcliente = "
                           "e.codcliente"));
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // A row holds the property, its PostgreSQL column, its MySQL column, the table alias, the
  // markers, the result name, the size and the decimals. Funcionario and Entregador both read a
  // column called nome, so they need result names of their own to be told apart.
  const bvtest::PropEsperada props[] = {
      {"Codentrega", "codentrega", "id", "e", "PKPg PKMy AutoIncMy", "", 0, 0},
      {"Empresa_id", "empresa_id", "empresa_id", "", "IgnorePg PKMy", "", 0, 0},
      {"Codcliente", "codcliente", "cliente_id", "e", "FKPg FKMy", "", 0, 0},
      {"Codcaixa", "codcaixa", "", "e", "FKPg IgnoreMy", "", 0, 0},
      {"Codmovimentoacumulado", "codmovimentoacumulado", "abertura_id", "e", "FKPg", "", 0, 0},
      {"Codmovimentoapp", "codmovimentoapp", "codmovimentoapp", "e", "FKPg FKMy", "", 0, 0},
      {"Codpedidoapp", "codpedidoapp", "codpedidoapp", "e", "FKPg FKMy", "", 0, 0},
      {"Uuid", "uuid", "uuid", "e", "", "", 36, 0},
      {"MotivoCancelamento", "motivocancelamento", "motivocancelamento", "e", "", "", 255, 0},
      {"Sequencia", "sequencia", "", "e", "IgnoreMy", "", 0, 0},
      {"Sequenciadiariabalcao", "sequenciadiariabalcao", "", "e", "IgnoreMy", "", 0, 0},
      {"Sequenciadiariaentrega", "sequenciadiariaentrega", "", "e", "IgnoreMy", "", 0, 0},
      {"Datahorafechamento", "datahorafechamento", "", "e", "IgnoreMy", "", 0, 0},
      {"Datahorasolicitacao", "datahorasolicitacao", "data_registro", "e", "", "", 0, 0},
      {"Ficha", "ficha", "ficha", "e", "", "", 0, 0},
      {"Fichaapp", "fichaapp", "fichaapp", "e", "", "", 0, 0},
      {"IngressoApp", "ingressoapp", "ingressoapp", "e", "", "", 0, 0},
      {"Imei", "imei", "imei", "e", "", "", 200, 0},
      {"Observacoes", "observacoes", "observacao", "e", "", "", 500, 0},
      {"Status", "status", "estado", "e", "", "", 20, 0},
      {"Etapa", "etapa", "", "e", "IgnoreMy", "", 20, 0},
      {"Datahoraetapa", "datahoraetapa", "", "e", "IgnoreMy", "", 0, 0},
      {"Codintegracao", "codintegracao", "", "e", "IgnoreMy", "", 0, 0},
      {"Taxaentrega", "taxaentrega", "valor_entrega", "e", "", "", 0, 0},
      {"Taxatotalgeral", "taxatotalgeral", "valor_total", "e", "", "", 10, 4},
      {"Tipo", "tipo", "", "e", "IgnoreMy", "", 15, 0},
      {"Totalprodutos", "totalprodutos", "total_produtos", "e", "", "", 15, 4},
      {"Troco", "troco", "troco", "e", "", "", 10, 2},
      {"CodFuncionario", "codfuncionario", "usuario_id", "e", "FKPg FKMy", "", 0, 0},
      {"Natureza_Id", "natureza_id", "natureza_id", "e", "IgnorePg FKMy", "", 0, 0},
      {"Created_at", "created_at", "created_at", "e", "IgnorePg", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "e", "IgnorePg", "", 0, 0},
      {"Fechada", "fechada", "fechada", "e", "IgnorePg", "", 0, 0},
      {"AcrescimoEntrega", "acrescimoentrega", "acrescimo", "e", "", "", 0, 0},
      {"DescontoEntrega", "descontoentrega", "desconto", "e", "", "", 0, 0},
      {"CodVenda", "codvenda", "codvenda", "e", "IgnoreMy FKPg", "", 0, 0},
      {"DataUtilizacao", "datautilizacao", "datautilizacao", "e", "IgnoreMy", "", 0, 0},
      {"CodCupomDesconto", "codcupomdesconto", "", "e", "FKPg IgnoreMy", "", 0, 0},
      {"ValorCupomDesconto", "valorcupomdesconto", "", "e", "IgnoreMy", "", 0, 0},
      {"CodPolling", "codpolling", "codpolling", "e", "IgnoreMy", "", 0, 0},
      {"Funcionario", "nome", "nome", "f", "IgnoreMy CampoJoinPg", "funcionario", 0, 0},
      {"CodFuncionarioEntrega", "codfuncionarioentrega", "codfuncionarioentrega", "e", "IgnoreMy", "", 0, 0},
      {"Entregador", "nome", "nome", "ent", "IgnoreMy CampoJoinPg", "entregador", 0, 0},
      {"Cliente", "razaosocialnome", "razaosocialnome", "c", "IgnoreMy CampoJoinPg", "cliente", 0, 0},
      {"Endereco", "endereco", "endereco", "c", "IgnoreMy CampoJoinPg", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  // Each property in its kind, its JSON key its result name.
  using K = bv::PropKind;
  // The kinds are kept in a second table in the same order. The nullable kinds are the ones the
  // tests above ask for a value with HasValue or GetValueOrDefault, along with CodPolling.
  const std::pair<const char*, K> kinds[] = {
      {"Codentrega", K::Integer},       {"Empresa_id", K::Integer},           {"Codcliente", K::Integer},
      {"Codcaixa", K::Integer},         {"Codmovimentoacumulado", K::Integer}, {"Codmovimentoapp", K::Integer},
      {"Codpedidoapp", K::Integer},     {"Uuid", K::String},                  {"MotivoCancelamento", K::String},
      {"Sequencia", K::Integer},        {"Sequenciadiariabalcao", K::Integer}, {"Sequenciadiariaentrega", K::Integer},
      {"Datahorafechamento", K::DateTime}, {"Datahorasolicitacao", K::DateTime}, {"Ficha", K::Boolean},
      {"Fichaapp", K::Boolean},         {"IngressoApp", K::Boolean},          {"Imei", K::String},
      {"Observacoes", K::String},       {"Status", K::String},                {"Etapa", K::String},
      {"Datahoraetapa", K::DateTime},   {"Codintegracao", K::Integer},        {"Taxaentrega", K::Double},
      {"Taxatotalgeral", K::Double},    {"Tipo", K::String},                  {"Totalprodutos", K::Double},
      {"Troco", K::Double},             {"CodFuncionario", K::Integer},       {"Natureza_Id", K::Integer},
      {"Created_at", K::DateTime},      {"Updated_at", K::DateTime},          {"Fechada", K::Boolean},
      {"AcrescimoEntrega", K::Double},  {"DescontoEntrega", K::Double},       {"CodVenda", K::Integer},
      {"DataUtilizacao", K::Date},      {"CodCupomDesconto", K::Integer},     {"ValorCupomDesconto", K::Double},
      {"CodPolling", K::NullableInteger}, {"Funcionario", K::String},         {"CodFuncionarioEntrega", K::NullableInteger},
      {"Entregador", K::NullableString}, {"Cliente", K::NullableString},      {"Endereco", K::NullableString},
  };
  // The lengths must agree before the loop, which walks both lists with one index. A mismatch
  // stops the test here instead of reading past an end.
  ASSERT_EQ(std::size(kinds), std::size_t(m.Props.size()));
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    const auto& p = m.Props[int(i)];
    EXPECT_EQ(p.Name, QLatin1String(kinds[i].first));
    EXPECT_EQ(int(p.Kind), int(kinds[i].second)) << kinds[i].first;
    // The JSON key is the result name where there is one and the PostgreSQL column otherwise:
    // Entregador gives entregador, while Codcliente gives codcliente.
    EXPECT_EQ(p.GetNomeJson(), props[i].aliasCampo[0] ? QLatin1String(props[i].aliasCampo) : p.GetNomeCampoPg())
        << kinds[i].first;
  }
}

// On the cloud side an item is read from its own table with its product's columns, joined by the product's
// id; an item whose product is missing is not read.
TEST(ProdutoEntregaMy, AnItemReadsFromTheCloudTableWithItsProduct)
{
  // The fixture is not used here, so the test registers the entities itself and hands its own
  // connection to each call.
  bv::RegistraEntidadesOrder();
  auto c = bvtest::OpenConnection(bvtest::My());
  const QString pasta = QStringLiteral(BV_SOURCE_DIR "/sql/mysql/");
  bvtest::ExecutaScript(*c, pasta + "item_venda_caixas.sql", {QStringLiteral("item_venda_caixas")});
  bvtest::ExecutaScript(*c, pasta + "produtos.sql",
                        {QStringLiteral("produtos"), QStringLiteral("estoques"), QStringLiteral("categorias"),
                         QStringLiteral("codigobarra")});
  // The product's id is 30 and its codproduto 4. As the two differ, the join can succeed only
  // through the id.
  c->ExecSQL(QStringLiteral("insert into produtos (id, codproduto, empresa_id, nome, unidade_venda) values "
                            "(30, 4, 2, 'Pizza', 'UN')"));
  // The second item names product 31, which has no row, and so must be missing from the result.
  c->ExecSQL(QStringLiteral("insert into item_venda_caixas (id, venda_caixa_id, produto_id, quantidade, valor, "
                            "valor_total, observacao) values (5, 21, 30, 2, 20, 40, 'sem cebola'), "
                            "(6, 21, 31, 1, 3, 3, '')"));
  auto dao = TController_ProdutoEntrega::GetDao(c.get());
  // The condition is written with the property, and the mapping turns it into venda_caixa_id on
  // this side.
  dao->AddWhere(&TProdutoEntrega::Codentrega, 21).Find(0);
  ASSERT_EQ(dao->Itens().Count(), 1);
  const TProdutoEntrega& i = dao->Itens()[0];
  EXPECT_EQ(i.Sequencia, 5);
  // On the cloud side Codproduto holds the product's id, so 30 is expected here and not 4.
  EXPECT_EQ(i.Codproduto, 30);
  EXPECT_EQ(i.Descricao, u"Pizza");
  EXPECT_EQ(i.Unidademedida, u"UN");
  EXPECT_EQ(i.Observacoes, u"sem cebola");
  EXPECT_DOUBLE_EQ(i.Quantidade, 2);
  EXPECT_DOUBLE_EQ(i.Valorunitario, 20);
  EXPECT_DOUBLE_EQ(i.Valortotal, 40);
  // Written back, the item changes its own row alone: its product's columns and its lists stay out, and
  // the columns kept only on PostgreSQL are never named.
  TProdutoEntrega& lido = dao->Itens()[0];
  // The note and the quantity have cloud columns of the item's own. The changes after them are to
  // product columns, to marks kept on PostgreSQL and to the two lists, none of which may reach the
  // statement.
  lido.Observacoes = QStringLiteral("com cebola");
  lido.Quantidade = 3;
  lido.Descricao = QStringLiteral("Outra");
  lido.Unidademedida = QStringLiteral("KG");
  lido.Nomeimagemapi = QStringLiteral("x.png");
  lido.Impressao = QStringLiteral("S");
  lido.BaixouEstoque = true;
  lido.Acrescimos.Add(std::make_unique<TAcrescimo>());
  lido.Opcoes.Add(std::make_unique<TOpcoesItens>());
  TController_ProdutoEntrega::GetDao(c.get())->Update(lido);
  // The item shows the new note and quantity, while the product keeps its name and unit. The dash
  // stands for the image, which is still null although the object held x.png.
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('|', i.observacao, i.quantidade, p.nome, p.unidade_venda, "
                                     "coalesce(p.imagem, '-')) from item_venda_caixas i join produtos p on p.id = "
                                     "i.produto_id where i.id = 5")),
            u"com cebola|3|Pizza|UN|-");
}

// On MySQL the delivery's, its partial payments' and its items' data access each work on a connection of
// their own; on PostgreSQL they share the caller's.
TEST(EntregaDao, OpensItsOwnMySqlConnections)
{
  // Matters for transactions: work done on a connection of its own is not part of a transaction
  // the caller has open, while on a shared connection it is.
  bvtest::ConfereDaoPropriaNoMySql<TController_Entrega, TController_ProdutoEntrega>();
  const auto my = bvtest::OpenConnection(true);
  const auto pg = bvtest::OpenConnection(false);
  // Just the address of the connection is compared, as the data access that owns it is gone by the
  // end of the line.
  EXPECT_NE(CE::GetDaoPagamentoParcial(my.get())->Conn(), my.get());
  EXPECT_EQ(CE::GetDaoPagamentoParcial(pg.get())->Conn(), pg.get());
  EXPECT_NE(CE::GetDaoProdutoEntrega(my.get())->Conn(), my.get());
  EXPECT_EQ(CE::GetDaoProdutoEntrega(pg.get())->Conn(), pg.get());
}

// On the cloud side a delivery is read from its own table, without joins, keyed by its id.
TEST(EntregaMy, ADeliveryReadsFromTheCloudTableAlone)
{
  // As in the other cloud test, the entities are registered here and the connection is passed
  // along, since no fixture prepares them.
  bv::RegistraEntidadesOrder();
  auto c = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/venda_caixas.sql"), {QStringLiteral("venda_caixas")});
  // The numbers differ from one another, so a column read into the wrong property would be
  // noticed.
  c->ExecSQL(QStringLiteral(
      "insert into venda_caixas (id, empresa_id, cliente_id, abertura_id, observacao, estado, valor_entrega, "
      "valor_total, total_produtos, usuario_id, data_registro) values (21, 3, 7, 44, 'Portão azul', 'Aberta', 6.5, "
      "56.5, 50, 4, '2026-12-16 19:30:00')"));
  // The same controller call serves both databases. The connection passed in decides which table
  // and columns are used.
  const auto e = CE::GetEntrega(21, c.get());
  EXPECT_EQ(e->Codentrega, 21);
  EXPECT_EQ(e->Empresa_id, 3);
  EXPECT_EQ(e->Codcliente, 7);
  EXPECT_EQ(e->Codmovimentoacumulado, 44);
  EXPECT_EQ(e->CodFuncionario, 4);
  EXPECT_EQ(e->Observacoes, u"Portão azul");
  EXPECT_EQ(e->Status, u"Aberta");
  EXPECT_DOUBLE_EQ(e->Taxaentrega, 6.5);
  EXPECT_DOUBLE_EQ(e->Taxatotalgeral, 56.5);
  EXPECT_DOUBLE_EQ(e->Totalprodutos, 50);
  // The moment is compared as one number, the date plus the time as a fraction of a day: 19:30
  // adds 0.8125.
  EXPECT_DOUBLE_EQ(e->Datahorasolicitacao.Val, bv::EncodeDate(2026, 12, 16) + bv::EncodeTime(19, 30, 0));
  // What only the joins and the till's own columns carry stays empty.
  EXPECT_FALSE(e->Cliente.HasValue());
  // The address comes from a join that exists on the PostgreSQL side alone, so it has no value
  // here. The plain fields checked next show their empty forms instead, an empty text or 0.
  EXPECT_FALSE(e->Endereco.HasValue());
  EXPECT_TRUE(e->Funcionario.isEmpty());
  EXPECT_EQ(e->Codcaixa, 0);
  EXPECT_EQ(e->CodVenda, 0);
  EXPECT_TRUE(e->Tipo.isEmpty());
  // A missing key gives the empty delivery on this side too.
  EXPECT_EQ(CE::GetEntrega(22, c.get())->Codentrega, 0);

  // Written back there, the columns of the till's own table and the joined names stay out.
  e->Observacoes = QStringLiteral("Portão verde");
  // Tipo, Codcaixa and Funcionario have no column in the cloud table. They are filled so that a
  // statement naming any of them would be refused by the database.
  e->Tipo = QStringLiteral("BALCAO");
  e->Codcaixa = 9;
  e->Funcionario = QStringLiteral("Ana");
  CE::GetDao(c.get())->InsertOrUpdate(*e, 3);
  // The new note shows that the row was written, so the fields left out did not stop the rest.
  EXPECT_EQ(CE::GetEntrega(21, c.get())->Observacoes, u"Portão verde");
}

// A delivery item's declared mapping, property by property in its order: each dialect's column, the table
// alias, the markers and the sizes; the PostgreSQL side's three joins and the cloud side's one.
TEST(ProdutoEntregaMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  // Follows the pattern of the delivery's mapping test, for the item. The behaviour of the earlier
  // item tests rests on the markers listed here.
  const bv::EntityMeta& m = TProdutoEntrega::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("produtoentrega pe"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("item_venda_caixas"));
  // Compared with its exact spacing, unlike the delivery's joins. The product and the delivery are
  // inner joins, so an item without either is not read, and the group is a left join, so an item
  // without one is.
  EXPECT_EQ(m.GetJoin(true), QStringLiteral(" inner join produto p on p.codproduto = pe.codproduto  inner join entrega e "
                                            "on e.codentrega = pe.codentrega  left join grupo g on g.codgrupo = "
                                            "p.codgrupo "));
  // On the cloud side the product is the single join, and an inner one. The group and the
  // delivery's status are therefore not read there.
  EXPECT_EQ(m.GetJoin(false), QStringLiteral(" inner join produtos p on p.id = pe.produto_id "));
  // Three entries explain results seen above: Impressao turns empty text into null, Quantidade is
  // written to three decimals, and the two lists are ignored by both databases. The join markers
  // keep product columns such as Descricao out of an item's update.
  const bvtest::PropEsperada props[] = {
      {"Sequencia", "sequencia", "id", "pe", "PKPg PKMy AutoIncMy", "", 0, 0},
      {"Codentrega", "codentrega", "venda_caixa_id", "pe", "FKPg", "", 0, 0},
      {"Codproduto", "codproduto", "produto_id", "pe", "FKPg", "", 0, 0},
      {"Codapp", "codapp", "codapp", "pe", "", "", 0, 0},
      {"Imei", "imei", "imei", "pe", "", "", 200, 0},
      {"Impressao", "impressao", "", "pe", "IgnoreMy VazioNull", "", 1, 0},
      {"Observacoes", "observacoes", "observacao", "pe", "", "", 5000, 0},
      {"Quantidade", "quantidade", "quantidade", "pe", "", "", 10, 3},
      {"Sequenciaacrescimo", "sequenciaacrescimo", "", "pe", "IgnoreMy", "", 0, 0},
      {"Sequenciaapp", "sequenciaapp", "sequenciaapp", "pe", "", "", 0, 0},
      {"Valortotal", "valortotal", "valor_total", "pe", "", "", 0, 0},
      {"Valorunitario", "valorunitario", "valor", "pe", "", "", 0, 0},
      {"Codpedidoapp", "codpedidoapp", "codpedidoapp", "pe", "", "", 0, 0},
      {"Uuid", "uuid", "uuid", "pe", "", "", 36, 0},
      {"Acrescimos", "acrescimos", "", "", "IgnorePg IgnoreMy", "", 0, 0},
      {"Cancelado", "cancelado", "cancelado", "pe", "IgnoreMy", "", 0, 0},
      {"Data_Retorno", "data_retorno", "data_retorno", "pe", "IgnorePg", "", 0, 0},
      {"DataHoraInsercao", "datahorainsercao", "datahorainsercao", "pe", "IgnoreMy", "", 0, 0},
      {"BaixouEstoque", "baixouestoque", "", "pe", "IgnoreMy", "", 0, 0},
      {"CodProducao", "codproducao", "", "pe", "FKPg IgnoreMy", "", 0, 0},
      {"QuantidadeProduto", "quantidadeproduto", "", "pe", "IgnoreMy", "", 0, 0},
      {"CodBaixar", "codbaixar", "", "pe", "FKPg IgnoreMy", "", 0, 0},
      {"VoltouEstoque", "voltouestoque", "", "pe", "IgnoreMy", "", 0, 0},
      {"Tipo", "tipo", "", "p", "IgnoreMy CampoJoinPg", "", 0, 0},
      {"RegistrarItensCompostoIndividualmente", "registraritenscompostoindividualmente", "", "p",
       "IgnoreMy CampoJoinPg", "", 0, 0},
      {"Codgrupo", "codgrupo", "", "p", "IgnoreMy CampoJoinPg", "", 0, 0},
      {"Codproduto_fachada", "codproduto_fachada", "", "p", "CampoJoinPg IgnoreMy", "", 0, 0},
      {"Grupo", "nomegrupo", "", "g", "IgnoreMy CampoJoinPg", "", 120, 0},
      {"Descricao", "descricao", "nome", "p", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"Nomeimagemapi", "nomeimagemapi", "imagem", "p", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"Unidademedida", "unidademedida", "unidade_venda", "p", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"Opcoes", "opcoes", "", "", "IgnorePg IgnoreMy", "", 0, 0},
      {"QtdFicha", "qtdficha", "qtdficha", "p", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"app_imprimir_producao_ficha", "app_imprimir_producao_ficha", "app_imprimir_producao_ficha", "p",
       "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"Datahora_Validade", "datahora_validade", "datahora_validade", "pe", "IgnoreMy", "", 0, 0},
      {"StatusEntrega", "status", "status", "e", "IgnoreMy CampoJoinPg", "statusentrega", 0, 0},
      {"Seq_Principal_Adicional", "seq_principal_adicional", "seq_principal_adicional", "pe", "", "", 0, 0},
      {"Codprodutogrupoadicionais", "codprodutogrupoadicionais", "", "pe", "FKPg IgnoreMy", "", 0, 0},
      {"Evento_Local", "evento_local", "evento_local", "pe", "", "", 80, 0},
      {"Evento_Horario", "evento_horario", "evento_horario", "pe", "", "", 20, 0},
      {"Evento_Setor", "evento_setor", "evento_setor", "pe", "", "", 60, 0},
      {"Evento_Codigo_Prefixo", "evento_codigo_prefixo", "evento_codigo_prefixo", "pe", "", "", 8, 0},
      {"Evento_Data", "evento_data", "evento_data", "pe", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

} // namespace

} // namespace test_entrega
