// Promotion discounts spread over a sale's items and cleared again, on PostgreSQL.
#include "BancoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/uComandosVenda.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"

#include <cmath>
#include <vector>

namespace test_promocao {

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Numero;

using CV = TController_Venda;

class Promocao : public BancoVenda {
protected:
  void SetUp() override
  {
    BancoVenda::SetUp();
    SemeiaBase();
    Produto(1);
    Produto(2);
    venda = Venda();
  }
  // Each item's promotion state: "descontoitem valortotal valorunitario desconto promo |saved values|".
  QStringList Estado()
  {
    bv::db::Query q(c.get());
    q.SetSQL(QStringLiteral(
        "select concat_ws(' ', to_char(descontoitem, 'FM990.00'), to_char(valortotal, 'FM990.00'), "
        "to_char(valorunitario, 'FM990.00'), to_char(coalesce(scanntech_desconto, 0), 'FM990.00'), "
        "coalesce(scanntech_codpromo::text, '-'), coalesce(to_char(scanntech_unitario_anterior, 'FM990.00'), '-'), "
        "coalesce(to_char(scanntech_valor_total_anterior, 'FM990.00'), '-'), "
        "coalesce(to_char(scanntech_desconto_item_anterior, 'FM990.00'), '-')) "
        "from produtovenda where codvenda = :v order by sequencia"));
    q.ParamByName(u"v").SetAsInteger(venda);
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
      r << q.Fields(0).AsString();
    return r;
  }
  int venda = 0;
};

TEST_F(Promocao, TheDiscountIsSpreadByTotalsWithTheRestOnTheLargestItem)
{
  const struct {
    const char* nome;
    std::vector<double> totais;
    double desconto;
    QStringList esperado;
    double quantidade = 1;
  } casos[] = {
      {"um terço cada", {10, 10, 10}, 10,
       {"3.34 6.66 6.66 3.34 7 10.00 10.00 0.00", "3.33 6.67 6.67 3.33 7 10.00 10.00 0.00",
        "3.33 6.67 6.67 3.33 7 10.00 10.00 0.00"}},
      {"resto no terceiro", {3.33, 3.33, 3.34}, 0.10,
       {"0.03 3.30 3.30 0.03 7 3.33 3.33 0.00", "0.03 3.30 3.30 0.03 7 3.33 3.33 0.00",
        "0.04 3.30 3.30 0.04 7 3.34 3.34 0.00"}},
      {"alcançado antes do último", {10, 10, 10}, 0.02,
       {"0.01 9.99 9.99 0.01 7 10.00 10.00 0.00", "0.01 9.99 9.99 0.01 7 10.00 10.00 0.00",
        "0.00 10.00 10.00 0.00 - - - -"}},
      // The shares overshoot by 0.01 at the fifth item: the largest discounted total gives it back.
      {"resto negativo", {0.5, 0.25, 0.25, 0.25, 0.25}, 1.00,
       {"0.32 0.18 0.18 0.32 7 0.50 0.50 0.00", "0.17 0.08 0.08 0.17 7 0.25 0.25 0.00",
        "0.17 0.08 0.08 0.17 7 0.25 0.25 0.00", "0.17 0.08 0.08 0.17 7 0.25 0.25 0.00",
        "0.17 0.08 0.08 0.17 7 0.25 0.25 0.00"}},
      // Each share 0.025 rounds to the even 0.02; the rest 0.01 goes to the first of the equal totals.
      {"meia parte arredonda ao par", {0.25, 0.25}, 0.05,
       {"0.03 0.22 0.22 0.03 7 0.25 0.25 0.00", "0.02 0.23 0.23 0.02 7 0.25 0.25 0.00"}},
      {"desconto zero", {10, 10}, 0, {"0.00 10.00 10.00 0.00 - - - -", "0.00 10.00 10.00 0.00 - - - -"}},
      {"desconto negativo", {10}, -1, {"0.00 10.00 10.00 0.00 - - - -"}},
      // 9.50 / 3: the unit value to the cent.
      {"unitário em centavos", {10}, 0.50, {"0.50 9.50 3.17 0.50 7 3.33 10.00 0.00"}, 3},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Executa(*c, QStringLiteral("delete from produtovenda"));
    for (double t : caso.totais)
      Item(venda, 1, caso.quantidade, std::round(t / caso.quantidade * 100) / 100, t);
    Executa(*c, QStringLiteral("update venda set valortotalnf = -1"));
    CV::AplicaDescontoPromocaoProduto(99, venda, 1, caso.desconto, 7);
    EXPECT_EQ(Estado(), caso.esperado);
    EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where valorunitario <> "
                                        "round(valorunitario, 2)")),
              0);
    // The sale is re-totalled also when no discount was given.
    EXPECT_NEAR(Numero(*c, QStringLiteral("select valortotalnf from venda")),
                Numero(*c, QStringLiteral("select sum(valortotal) from produtovenda")), 1e-9);
  }
}

TEST_F(Promocao, WholeItemsMakeUpThePromotedQuantity)
{
  const struct {
    std::vector<double> quantidades;
    double promovida;
    QList<bool> escolhidos;
  } casos[] = {
      {{2, 2, 1}, 3, {true, false, true}},
      {{2, 2}, 3, {true, true}},
      {{2, 4, 1}, 5, {true, false, true}},
      {{1, 1, 1}, 2, {true, true, false}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.promovida);
    Executa(*c, QStringLiteral("delete from produtovenda"));
    for (double q : caso.quantidades)
      Item(venda, 1, q, 5, 5 * q);
    Item(venda, 2, 1, 5, 5); // another product is no candidate
    CV::AplicaDescontoPromocaoGrupo(caso.promovida, venda, {1}, 1.00, 3);
    QList<bool> escolhidos;
    bv::db::Query q(c.get());
    q.SetSQL(QStringLiteral("select scanntech_codpromo is not null from produtovenda where codproduto = 1 "
                            "order by sequencia"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      escolhidos << q.Fields(0).AsBoolean();
    EXPECT_EQ(escolhidos, caso.escolhidos);
    EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where codproduto = 2 and "
                                    "scanntech_codpromo is not null")),
              0);
  }
}

// The candidates are the sale's pending items of the products asked for, in sequencia order.
TEST_F(Promocao, CandidatesArePendingItemsOfTheProductsInSequenceOrder)
{
  Produto(3);
  const int a = Item(venda, 1, 1, 5, 5);
  Item(venda, 2, 1, 5, 5);
  Item(venda, 1, 1, 5, 5, QStringLiteral("statusatualizado"), QStringLiteral("true"));
  const int d = Item(venda, 3, 1, 5, 5);
  const int e = Item(venda, 1, 1, 5, 5);
  const int outra = Venda();
  Item(outra, 1, 1, 5, 5);
  // The first item moved out and back: its row and index entries now come after the others'.
  for (const int v : {outra, venda})
    Executa(*c, QStringLiteral("update produtovenda set codvenda = :v where sequencia = :a"), {{"v", v}, {"a", a}});
  const auto sequencias = [](const TListaProdutoVenda& l) {
    QList<int> r;
    for (int i = 0; i < l.Count(); ++i)
      r << l[i].Sequencia;
    return r;
  };
  EXPECT_EQ(sequencias(*TController_ProdutoVenda::GetPorProdutos(venda, {3, 1})), (QList<int>{a, d, e}));
  EXPECT_EQ(sequencias(*TController_ProdutoVenda::GetPorProduto(venda, 1)), (QList<int>{a, e}));
  EXPECT_TRUE(TController_ProdutoVenda::GetPorProdutos(venda, {})->isEmpty());
}

TEST_F(Promocao, TheCallersCandidatesAreChangedInPlaceAndTheSaleReTotalled)
{
  Item(venda, 1, 2, 5, 10);
  Item(venda, 1, 2, 5, 10);
  Item(venda, 1, 1, 5, 5);
  CV::RecalculaTotais(venda);
  const double totalAntes = Numero(*c, QStringLiteral("select valortotalnf from venda"));
  auto itens = TController_ProdutoVenda::GetPorProdutos(venda, {1});
  std::vector<TProdutoVenda*> candidatos;
  for (int i = 0; i < itens->Count(); ++i)
    candidatos.push_back(&(*itens)[i]);
  CV::AplicaDescontoPromocao(3, venda, candidatos, 1.50, 4);
  // 2 and 1 make up 3: the middle item is skipped; the shares follow the totals 10 and 5.
  EXPECT_DOUBLE_EQ(candidatos[0]->Descontoitem, 1.00);
  EXPECT_DOUBLE_EQ(candidatos[1]->Descontoitem, 0);
  EXPECT_DOUBLE_EQ(candidatos[2]->Descontoitem, 0.50);
  EXPECT_EQ(Estado()[1], QStringLiteral("0.00 10.00 5.00 0.00 - - - -"));
  EXPECT_NEAR(Numero(*c, QStringLiteral("select valortotalnf from venda")), totalAntes - 1.50, 1e-9);

  // None chosen: nothing changes, the sale is still re-totalled.
  Executa(*c, QStringLiteral("update venda set valortotalnf = 0"));
  CV::AplicaDescontoPromocao(3, venda, {}, 1.00, 5);
  EXPECT_NEAR(Numero(*c, QStringLiteral("select valortotalnf from venda")), totalAntes - 1.50, 1e-9);
}

TEST_F(Promocao, ClearingGivesBackTheValuesFromBeforeEveryPromotionAndTheTotals)
{
  Item(venda, 1, 1, 10, 10);
  Item(venda, 1, 2, 6, 11, QStringLiteral("descontoitem"), QStringLiteral("1"));
  Item(venda, 2, 1, 8, 8);
  CV::RecalculaTotais(venda);
  const QStringList antes = Estado();
  const double totalAntes = Numero(*c, QStringLiteral("select valortotalnf from venda"));

  CV::AplicaDescontoPromocaoProduto(3, venda, 1, 4.20, 7);
  EXPECT_NEAR(Numero(*c, QStringLiteral("select valortotalnf from venda")), totalAntes - 4.20, 1e-9);
  // The item with an earlier discount keeps it besides the promotion's share.
  EXPECT_EQ(Estado()[1], u"3.20 8.80 4.40 2.20 7 6.00 11.00 1.00");
  // A second promotion over the same items keeps the values from before the first.
  CV::AplicaDescontoPromocaoGrupo(3, venda, {1, 2}, 1.00, 8);
  CV::LimpaDescontoPromocao(venda, 0);
  EXPECT_EQ(Estado(), antes);
  EXPECT_NEAR(Numero(*c, QStringLiteral("select valortotalnf from venda")), totalAntes, 1e-9);

  // With a code, only that promotion's items come back.
  CV::AplicaDescontoPromocaoProduto(1, venda, 1, 1.00, 7);
  CV::AplicaDescontoPromocaoProduto(1, venda, 2, 1.00, 9);
  CV::LimpaDescontoPromocao(venda, 9);
  const QStringList depois = Estado();
  EXPECT_EQ(depois[2], antes[2]);
  EXPECT_NE(depois[0], antes[0]);
  // No sale: nothing at all reaches the database, not even the re-total.
  EXPECT_EQ(bvtest::IdasAoBanco([] {
              CV::LimpaDescontoPromocao(0, 0);
              CV::LimpaDescontoPromocao(-1, 9);
            }),
            0);
  EXPECT_EQ(Estado(), depois);
  // Undoing the later of two promotions on one item leaves the earlier one's share in it; clearing them all
  // still gives the values from before both.
  CV::LimpaDescontoPromocao(venda, 0);
  CV::AplicaDescontoPromocaoProduto(1, venda, 2, 2.00, 7);
  CV::AplicaDescontoPromocaoProduto(1, venda, 2, 1.00, 8);
  CV::LimpaDescontoPromocao(venda, 8);
  EXPECT_EQ(Estado()[2], QStringLiteral("2.00 6.00 6.00 0.00 - 8.00 8.00 0.00"));
  CV::LimpaDescontoPromocao(venda, 0);
  EXPECT_EQ(Estado(), antes);
  // The statement's condition, line by line.
  EXPECT_TRUE(QString::fromUtf8(bv::venda::QLimpaDescontoPromocao)
                  .contains(u"\n  where codvenda =:codvenda\n  and case when :codpromocao > 0 then scanntech_codpromo "
                            u"=:codpromocao else true end\n"));
}

// Clearing one promotion touches that sale only: another sale's items of the same promotion, over an
// earlier one, keep both shares.
TEST_F(Promocao, ClearingOnePromotionLeavesAnotherSaleAlone)
{
  const int outra = Venda();
  for (const int v : {venda, outra}) {
    Item(v, 2, 1, 8, 8);
    CV::AplicaDescontoPromocaoProduto(1, v, 2, 2.00, 7);
    CV::AplicaDescontoPromocaoProduto(1, v, 2, 1.00, 8);
  }
  const int propria = venda;
  venda = outra;
  const QStringList daOutra = Estado();
  venda = propria;
  CV::LimpaDescontoPromocao(venda, 8);
  EXPECT_EQ(Estado(), QStringList{QStringLiteral("2.00 6.00 6.00 0.00 - 8.00 8.00 0.00")});
  venda = outra;
  EXPECT_EQ(Estado(), daOutra);
  EXPECT_EQ(daOutra, QStringList{QStringLiteral("3.00 5.00 5.00 1.00 8 8.00 8.00 0.00")});
}

// Clearing them all takes every item of the sale, sent ones too; an item that never had a promotion keeps
// its values and gets a promotion discount of 0.
TEST_F(Promocao, ClearingAllTakesEveryItemOfTheSaleWhateverItsStatus)
{
  const int enviado = Item(venda, 1, 1, 8, 8, QStringLiteral("statusatualizado"), QStringLiteral("true"));
  Item(venda, 2, 1, 8, 8);
  Executa(*c, QStringLiteral("update produtovenda set descontoitem = 2, scanntech_desconto = 2, scanntech_codpromo = 7, "
                             "scanntech_unitario_anterior = 10, scanntech_valor_total_anterior = 10, "
                             "scanntech_desconto_item_anterior = 0 where sequencia = %1")
                  .arg(enviado));
  ASSERT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where scanntech_desconto is null")), 1);
  CV::LimpaDescontoPromocao(venda, 0);
  EXPECT_EQ(Estado(), (QStringList{"0.00 10.00 10.00 0.00 - - - -", "0.00 8.00 8.00 0.00 - - - -"}));
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where scanntech_desconto = 0")), 2);
}

TEST_F(Promocao, ItemsTotallingZeroAreRefusedBeforeAnythingIsWritten)
{
  Item(venda, 1, 1, 0, 0);
  Item(venda, 1, 1, 0, 0);
  const QStringList antes = Estado();
  try {
    CV::AplicaDescontoPromocaoProduto(2, venda, 1, 1.00, 7);
    ADD_FAILURE() << "items totalling zero were discounted";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Desconto da promoção 7 sobre itens de valor total zero"));
  }
  EXPECT_EQ(Estado(), antes);
}

// An item's own surcharge stays in its total: the promotion takes only its share off, and clearing gives
// the total with the surcharge back.
TEST_F(Promocao, AnItemsOwnSurchargeStaysInItsTotal)
{
  const int s = Item(venda, 1, 2, 5, 11, QStringLiteral("acrescimoitem"), QStringLiteral("1"));
  CV::AplicaDescontoPromocaoProduto(2, venda, 1, 2.20, 7);
  EXPECT_EQ(Estado(), QStringList{QStringLiteral("2.20 8.80 4.40 2.20 7 5.00 11.00 0.00")});
  EXPECT_EQ(Numero(*c, QStringLiteral("select acrescimoitem from produtovenda where sequencia = %1").arg(s)), 1.0);
  CV::LimpaDescontoPromocao(venda, 7);
  EXPECT_EQ(Estado(), QStringList{QStringLiteral("0.00 11.00 5.00 0.00 - - - -")});
}

// One kind's rows at once: each row sees the rows before it, and a row that fails leaves the earlier rows
// written and the sale totalled with them.
TEST_F(Promocao, AKindsRowsAreAppliedInOrderAndAFailureKeepsTheEarlierRows)
{
  Item(venda, 2, 1, 10, 10);
  Item(venda, 1, 1, 0, 0);
  CV::RecalculaTotais(venda);
  const QStringList antes = Estado();
  const double totalAntes = Numero(*c, QStringLiteral("select valortotalnf from venda"));
  EXPECT_THROW(CV::AplicaDescontosPromocao(venda, {{1, {2}, 1.00, 7}, {1, {2}, 0.50, 8}, {1, {1}, 1.00, 9}}),
               bv::Exception);
  const QStringList depois = Estado();
  EXPECT_EQ(depois[0], u"1.50 8.50 8.50 0.50 8 10.00 10.00 0.00") << "the second row over the first's values";
  EXPECT_EQ(depois[1], antes[1]);
  EXPECT_NEAR(Numero(*c, QStringLiteral("select valortotalnf from venda")), totalAntes - 1.50, 1e-9);
}

} // namespace

} // namespace test_promocao
