// Stock out and give-back of sale and order items: where the stock comes from, what the item records,
// that every operation moves once and gives back what it took, and that a failure changes nothing.
#include "BancoEstoque.h"

#include "entities/product/stock/bvEstoque.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QRegularExpression>

#include <barrier>
#include <functional>
#include <thread>

namespace test_saida {

using namespace teste;
using TM = TTipoMovimentacao;

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Numero;
using bvtest::Texto;

class Saida : public BancoEstoque {
protected:
  std::shared_ptr<ibvEstoqueSaida> S() { return TbvEstoque::New(c.get())->Saida(); }
};

// Product 1 is sold; 77 is its linked source (0.5 per unit unless told); 80 and 81 the recipe's
// components (0.5 and 2 per unit). Every other balance starts at 10.
TEST_F(Saida, TakesFromTheRightSourceRecordsItAndGivesBackOnce)
{
  const struct {
    const char* caso;
    const char* tipo;
    double saldo;
    double vinculo; // 0: none
    bool receita;
    bool composicao;
    double quantidade;
    double s1, s77, s80, s81; // balances after the stock-out
    int codbaixar;
    double qtdproduto, qtdbaixar; // columns quantidadeproduto and quantidadebaixar
    const char* tipoproduto;
    bool producao;
  } casos[] = {
      {"own stock covers", "Normal", 5, 0, false, true, 2, 3, 10, 10, 10, 0, 0, 0, "", false},
      {"linked, own covers first", "Produto Baixar", 10, 0.5, false, true, 3, 7, 10, 10, 10, 0, 0, 0, "",
       false},
      {"linked source gives", "Produto Baixar", 1, 0.5, false, true, 3, 1, 8.5, 10, 10, 77, 1.5, 0.5,
       "Produto Baixar", false},
      {"add-on like linked", "Acréscimo", 1, 0.5, false, true, 3, 1, 8.5, 10, 10, 77, 1.5, 0.5,
       "Produto Baixar", false},
      {"link quantity kept whole", "Produto Baixar", 0, 0.33333, false, true, 1, 0, 9.6667, 10, 10, 77,
       0.3333, 0.33333, "Produto Baixar", false}, // the quantity taken at 4 places, the link per unit whole
      {"linked without link row", "Produto Baixar", 1, 0, false, true, 3, -2, 10, 10, 10, 0, 0, 0, "", false},
      {"composite, own covers first", "Composto", 5, 0, true, true, 2, 3, 10, 10, 10, 0, 0, 0, "", false},
      {"composite produced", "Composto", 0, 0, true, true, 2, 0, 10, 9, 6, 0, 0, 0, "", true},
      {"composite, production off", "Composto", 0, 0, true, false, 2, -2, 10, 10, 10, 0, 0, 0, "", false},
      {"grade like normal", "Grade", 1, 0.5, false, true, 3, -2, 10, 10, 10, 0, 0, 0, "", false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(false, false, k.composicao);
    Produto(1, k.tipo, k.saldo);
    for (int p : {77, 80, 81})
      Produto(p, "Normal", 10);
    if (k.vinculo > 0) Vinculo(1, 77, k.vinculo);
    if (k.receita) {
      Vinculo(1, 80, 0.5);
      Vinculo(1, 81, 2);
    }
    ItemVenda(5, 100, 1, k.quantidade);
    // Not moved, with stock columns left from before: every source writes its own.
    Executa(*c, QStringLiteral("update produtovenda set codbaixar = 78, codbaixarnoestoque = 78, quantidadeproduto = 7, "
                               "quantidadebaixar = 7, tipoproduto = 'x', codproducao = 999 where sequencia = 5"));

    S()->BaixaItem(TM::tmVenda, 5);
    EXPECT_NEAR(Saldo(1), k.s1, 1e-9);
    EXPECT_NEAR(Saldo(77), k.s77, 1e-9);
    EXPECT_NEAR(Saldo(80), k.s80, 1e-9);
    EXPECT_NEAR(Saldo(81), k.s81, 1e-9);
    FlagsItem f = Venda(5);
    EXPECT_TRUE(f.baixou);
    EXPECT_FALSE(f.voltou);
    EXPECT_EQ(f.codbaixar, k.codbaixar);
    EXPECT_EQ(f.codbaixarnoestoque, k.codbaixar);
    EXPECT_NEAR(f.qtdproduto, k.qtdproduto, 1e-9);
    EXPECT_NEAR(f.qtdbaixar, k.qtdbaixar, 1e-9);
    EXPECT_EQ(f.tipoproduto, QString::fromUtf8(k.tipoproduto));
    EXPECT_EQ(f.codproducao > 0, k.producao);
    if (k.producao) {
      EXPECT_EQ(
          Scalar(*c, QStringLiteral("select count(*) from producao where codproducao = :codproducao and codvenda = 100 and "
                             "sequenciaitem = 5 and status = 'Produzido' and not tipoentrada"), {{"codproducao", f.codproducao}}),
          1);
      EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producaoproduto where codproducao = :codproducao"), {{"codproducao", f.codproducao}}),
                2);
    }

    S()->BaixaItem(TM::tmVenda, 5); // already out
    EXPECT_NEAR(Saldo(1), k.s1, 1e-9);
    EXPECT_NEAR(Saldo(77), k.s77, 1e-9);

    for (int vez = 0; vez < 2; ++vez) { // the second give-back gives nothing
      S()->VoltaItem(TM::tmVenda, 5, false);
      EXPECT_NEAR(Saldo(1), k.saldo, 1e-9);
      for (int p : {77, 80, 81})
        EXPECT_NEAR(Saldo(p), 10, 1e-9) << p;
    }
    f = Venda(5);
    EXPECT_TRUE(f.baixou);
    EXPECT_TRUE(f.voltou);
    if (k.producao) {
      EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao where status = 'Desfeito'")), 1);
    }

    S()->BaixaItem(TM::tmVenda, 5); // given back: only a take-out-again moves it
    EXPECT_NEAR(Saldo(1), k.saldo, 1e-9);
    S()->BaixaOperacaoQueJaVoltouEstoque(TM::tmVenda, 100, false); // and it takes from the same source
    EXPECT_NEAR(Saldo(1), k.s1, 1e-9);
    EXPECT_NEAR(Saldo(77), k.s77, 1e-9);
    EXPECT_NEAR(Saldo(80), k.s80, 1e-9);
    EXPECT_NEAR(Saldo(81), k.s81, 1e-9);
  }
}

TEST_F(Saida, GivesBackWhatWasTakenAndClearingLetsTheNewQuantityGo)
{
  Produto(1, "Normal", 10);
  ItemVenda(5, 100, 1, 2);
  S()->BaixaItem(TM::tmVenda, 5);
  Executa(*c, QStringLiteral("update produtovenda set quantidade = 7 where sequencia = 5"));
  S()->VoltaItem(TM::tmVenda, 5, true);
  EXPECT_NEAR(Saldo(1), 10, 1e-9);
  FlagsItem f = Venda(5);
  EXPECT_FALSE(f.baixou);
  EXPECT_FALSE(f.voltou);
  S()->BaixaItem(TM::tmVenda, 5);
  EXPECT_NEAR(Saldo(1), 3, 1e-9);
  // A row moved before the quantity taken was recorded gives back its quantity.
  Executa(*c, QStringLiteral("update produtovenda set quantidadebaixada = null where sequencia = 5"));
  S()->VoltaItem(TM::tmVenda, 5, false);
  EXPECT_NEAR(Saldo(1), 10, 1e-9);

  // Cleared after a linked product gave: every stock column back to its empty value.
  Produto(2, "Produto Baixar", 0);
  Produto(77, "Normal", 10);
  Vinculo(2, 77, 0.5);
  ItemVenda(6, 100, 2, 2);
  S()->BaixaItem(TM::tmVenda, 6);
  ASSERT_EQ(Venda(6).codbaixarnoestoque, 77);
  S()->VoltaItem(TM::tmVenda, 6, true);
  EXPECT_NEAR(Saldo(77), 10, 1e-9);
  f = Venda(6);
  EXPECT_FALSE(f.baixou || f.voltou);
  EXPECT_EQ(f.codbaixar + f.codbaixarnoestoque + f.codproducao, 0);
  EXPECT_EQ(f.qtdproduto + f.qtdbaixar, 0);
  EXPECT_TRUE(f.tipoproduto.isEmpty());

  // A document given back with clearing clears each item it gives back; item 5, already back, stays so.
  S()->BaixaItem(TM::tmVenda, 6);
  ASSERT_NEAR(Saldo(77), 9, 1e-9);
  S()->VoltaOperacao(TM::tmVenda, 100, true);
  EXPECT_NEAR(Saldo(77), 10, 1e-9);
  EXPECT_NEAR(Saldo(1), 10, 1e-9);
  f = Venda(6);
  EXPECT_FALSE(f.baixou || f.voltou);
  EXPECT_EQ(f.codbaixar, 0);
  f = Venda(5);
  EXPECT_TRUE(f.baixou && f.voltou);
}

// A give-back follows the link or the run even when its code is 1: product 1 gets back what it gave, run 1
// gives back its components; the item's own product gets nothing.
TEST_F(Saida, AGiveBackFollowsALinkOrRunOfCodeOne)
{
  Produto(1, "Normal", 10);
  Produto(2, "Produto Baixar", 0);
  Produto(80, "Normal", 10);
  Executa(*c, QStringLiteral("insert into producao (codproducao, codvenda, sequenciaitem, status, tipoentrada) values "
                             "(1, 100, 6, 'Produzido', false); insert into producaoproduto (codproducao, "
                             "codprodutoproducao, quantidadetot) values (1, 80, 1.5)"));
  ItemVenda(5, 100, 2, 3);
  ItemVenda(6, 100, 2, 3);
  Executa(*c, QStringLiteral("update produtovenda set baixouestoque = true, codbaixar = 1, codbaixarnoestoque = 1, "
                             "quantidadeproduto = 1.5, quantidadebaixar = 0.5, tipoproduto = 'Produto Baixar' where "
                             "sequencia = 5; update produtovenda set baixouestoque = true, codproducao = 1 where "
                             "sequencia = 6"));
  const struct {
    int item;
    double saldo1, saldo2, saldo80;
  } casos[] = {{5, 11.5, 0, 10}, {6, 11.5, 0, 11.5}};
  for (const auto& k : casos) {
    S()->VoltaItem(TM::tmVenda, k.item, false);
    EXPECT_NEAR(Saldo(1), k.saldo1, 1e-9) << k.item;
    EXPECT_NEAR(Saldo(2), k.saldo2, 1e-9) << k.item;
    EXPECT_NEAR(Saldo(80), k.saldo80, 1e-9) << k.item;
    EXPECT_TRUE(Venda(k.item).voltou) << k.item;
  }
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao where codproducao = 1 and status = 'Desfeito'")), 1);
}

// 0.99995 covers 1 once both are rounded: the own balance gives and the linked source is left alone.
TEST_F(Saida, ABalanceThatRoundsToTheQuantityGivesItsOwnStock)
{
  Produto(1, "Produto Baixar", 0.99995);
  Produto(77, "Normal", 10);
  Vinculo(1, 77, 0.5);
  ItemVenda(5, 100, 1, 1);
  S()->BaixaItem(TM::tmVenda, 5);
  EXPECT_NEAR(Saldo(1), 0, 1e-9);
  EXPECT_NEAR(Saldo(77), 10, 1e-9);
  const FlagsItem f = Venda(5);
  EXPECT_TRUE(f.baixou);
  EXPECT_EQ(f.codbaixar, 0);
  // A delivery keeps its quantity unrounded: 1.00004 against a balance of 1 covers once rounded.
  Config(false, true, true);
  Produto(2, "Produto Baixar", 1);
  Vinculo(2, 77, 0.5);
  Executa(*c, QStringLiteral("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade) values "
                             "(9, 300, 2, 1.00004)"));
  S()->BaixaItem(TM::tmEntrega, 9);
  EXPECT_NEAR(Saldo(2), 0, 1e-9);
  EXPECT_NEAR(Saldo(77), 10, 1e-9);
  EXPECT_EQ(Item("produtoentrega", 9).codbaixar, 0);
}

TEST_F(Saida, KindsAndCodesThatMoveNoStockWriteNothing)
{
  Produto(1, "Normal", 10);
  Executa(*c, QStringLiteral("insert into cfop (codcfop, codigo, naoalteraestoque) values (9, 5929, true), "
                      "(8, 5102, false)"));
  ItemVenda(5, 100, 1, 2, 9);
  ItemVenda(6, 100, 1, 2, 8);
  ItemPedido(7, 200, 1, 3);
  auto s = S();
  s->BaixaItem(TM::tmVenda, 5);
  EXPECT_FALSE(Venda(5).baixou);
  s->BaixaItem(TM::tmPedido, 7); // the restaurant does not move stock
  EXPECT_FALSE(Item("produtopedido", 7).baixou);
  EXPECT_NEAR(Saldo(1), 10, 1e-9);
  s->BaixaItem(TM::tmVenda, 6);
  Config(false, true, true);
  s->BaixaItem(TM::tmPedido, 7);
  EXPECT_NEAR(Saldo(1), 5, 1e-9);
  EXPECT_TRUE(Item("produtopedido", 7).baixou);
  s->VoltaOperacao(TM::tmPedido, 200, false);
  EXPECT_NEAR(Saldo(1), 8, 1e-9);
  EXPECT_TRUE(Item("produtopedido", 7).voltou);
  // Taken out again while the restaurant moves no stock: skipped, so the row stays given back.
  Config(false, false, true);
  s->BaixaOperacaoQueJaVoltouEstoque(TM::tmPedido, 200, false);
  EXPECT_NEAR(Saldo(1), 8, 1e-9);
  EXPECT_TRUE(Item("produtopedido", 7).baixou);
  EXPECT_TRUE(Item("produtopedido", 7).voltou);
  EXPECT_THROW(s->BaixaItem(TM::tmCompra, 5), bv::Exception);
  // The item its CFOP kept from moving gives nothing back and keeps its batches.
  Lote(1, 1, 10);
  LoteVendido(1, 1, 100, 5, 2);
  s->VoltaItem(TM::tmVenda, 5, false);
  EXPECT_FALSE(Venda(5).voltou);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where not cancelado")), 1);
  // An item key without a row names product 0, which has no balance: nothing is written.
  EXPECT_THROW(s->BaixaItem(TM::tmVenda, 404), bv::Exception);
  EXPECT_NEAR(Saldo(1), 8, 1e-9);
  // Taken out again after its CFOP came to move no stock: skipped, so the sale item stays given back.
  s->VoltaItem(TM::tmVenda, 6, false);
  ASSERT_NEAR(Saldo(1), 10, 1e-9);
  Executa(*c, QStringLiteral("update cfop set naoalteraestoque = true where codcfop = 8"));
  s->BaixaOperacaoQueJaVoltouEstoque(TM::tmVenda, 100, false);
  EXPECT_NEAR(Saldo(1), 10, 1e-9);
  EXPECT_TRUE(Venda(6).baixou);
  EXPECT_TRUE(Venda(6).voltou);
}

TEST_F(Saida, AFailingBalanceChangeLeavesFlagsRunsAndBatchesUntouched)
{
  // Product 99 may not go below zero in this database.
  Executa(*c, QStringLiteral(
      "alter table produto add constraint saldo_99 check (codproduto <> 99 or quantidade >= 0)"));
  Produto(1, "Composto", 0);
  Produto(80, "Normal", 10);
  Produto(99, "Normal", 1);
  Vinculo(1, 80, 1);
  Vinculo(1, 99, 1);
  ItemVenda(5, 100, 1, 2);
  EXPECT_ANY_THROW(S()->BaixaItem(TM::tmVenda, 5));
  EXPECT_NEAR(Saldo(80), 10, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 0);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producaoproduto")), 0);
  EXPECT_FALSE(Venda(5).baixou);

  // A give-back that cannot raise the balance keeps the item out and its batches live.
  Produto(2, "Normal", 10);
  ItemVenda(6, 100, 2, 4);
  Lote(1, 2, 6);
  LoteVendido(1, 1, 100, 6, 4);
  S()->BaixaItem(TM::tmVenda, 6);
  Executa(*c, QStringLiteral(
      "alter table produto add constraint saldo_2 check (codproduto <> 2 or quantidade <= 8)"));
  EXPECT_ANY_THROW(S()->VoltaItem(TM::tmVenda, 6, false));
  FlagsItem f = Venda(6);
  EXPECT_TRUE(f.baixou);
  EXPECT_FALSE(f.voltou);
  EXPECT_NEAR(Saldo(2), 6, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where not cancelado")), 1);
  EXPECT_NEAR(Numero(*c, QStringLiteral("select quantidadelote from loteproduto")), 6, 1e-9);
}

TEST_F(Saida, InsideTheCallersTransactionAFailedOperationLeavesNothingAndTheRestStays)
{
  Executa(*c, QStringLiteral(
      "alter table produto add constraint saldo_99 check (codproduto <> 99 or quantidade >= 0)"));
  Produto(1, "Composto", 0);
  Produto(2, "Normal", 10);
  Produto(80, "Normal", 10);
  Produto(99, "Normal", 1);
  Vinculo(1, 80, 1);
  Vinculo(1, 99, 1);
  ItemVenda(5, 100, 1, 2);
  ItemVenda(6, 100, 2, 3);
  c->StartTransaction();
  auto s = S();
  s->BaixaItem(TM::tmVenda, 6);
  EXPECT_ANY_THROW(s->BaixaItem(TM::tmVenda, 5));
  c->Commit();
  EXPECT_NEAR(Saldo(2), 7, 1e-9);
  EXPECT_TRUE(Venda(6).baixou);
  EXPECT_NEAR(Saldo(80), 10, 1e-9);
  EXPECT_FALSE(Venda(5).baixou);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 0);
}

TEST_F(Saida, ADocumentIsGivenBackWholeWithItsBatchesOrNotAtAll)
{
  Produto(1, "Normal", 20);
  Produto(2, "Normal", 20);
  ItemVenda(1, 100, 1, 2);
  ItemVenda(2, 100, 1, 3);
  ItemVenda(3, 100, 2, 4);
  ItemVenda(1001, 101, 2, 1); // another sale
  Lote(1, 1, 10);
  Lote(2, 2, 10);
  LoteVendido(1, 1, 100, 1, 2);
  LoteVendido(2, 2, 100, 3, 4);
  LoteVendido(3, 2, 101, 1, 1); // same item key, other sale: stays
  auto s = S();
  for (int seq : {1, 2, 3})
    s->BaixaItem(TM::tmVenda, seq);
  s->VoltaItem(TM::tmVenda, 2, false); // cancelled earlier
  EXPECT_NEAR(Saldo(1), 18, 1e-9);

  // The third item cannot come back: nothing does.
  Executa(*c, QStringLiteral(
      "alter table produto add constraint saldo_2 check (codproduto <> 2 or quantidade <= 17)"));
  EXPECT_ANY_THROW(s->VoltaOperacao(TM::tmVenda, 100, false));
  EXPECT_NEAR(Saldo(1), 18, 1e-9);
  EXPECT_FALSE(Venda(1).voltou);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where not cancelado")), 3);
  Executa(*c, QStringLiteral("alter table produto drop constraint saldo_2"));

  s->VoltaOperacao(TM::tmVenda, 100, false);
  EXPECT_NEAR(Saldo(1), 20, 1e-9);
  EXPECT_NEAR(Saldo(2), 20, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where cancelado and voltouestoque")),
            2);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where codloteprodutovendanf = 3 and "
                               "not cancelado")),
            1);
  EXPECT_NEAR(Numero(*c, QStringLiteral("select quantidadelote from loteproduto where codloteproduto = 1")), 12,
              1e-9);
  EXPECT_NEAR(Numero(*c, QStringLiteral("select quantidadelote from loteproduto where codloteproduto = 2")), 14,
              1e-9);

  // Taken out again: only the items given back; item 1001 of the other sale was never moved.
  ItemVenda(4, 100, 1, 1); // never moved
  ItemVenda(5, 100, 1, 1); // moved and not given back
  ItemVenda(7, 100, 1, 1); // marked given back without having moved
  Executa(*c, QStringLiteral("update produtovenda set voltouestoque = true where sequencia = 7"));
  s->BaixaItem(TM::tmVenda, 5);
  s->BaixaOperacaoQueJaVoltouEstoque(TM::tmVenda, 100, true);
  EXPECT_NEAR(Saldo(1), 14, 1e-9);
  EXPECT_NEAR(Saldo(2), 16, 1e-9);
  EXPECT_FALSE(Venda(4).baixou);
  EXPECT_TRUE(Venda(5).baixou && !Venda(5).voltou);
  EXPECT_FALSE(Venda(7).baixou);
  EXPECT_FALSE(Venda(1001).baixou);
  for (int seq : {1, 2, 3}) {
    FlagsItem f = Venda(seq);
    EXPECT_TRUE(f.baixou && !f.voltou) << seq;
  }
  s->VoltaOperacao(TM::tmVenda, 0, false); // no document: nothing
  EXPECT_NEAR(Saldo(1), 14, 1e-9);
}

// Key 0 names no document: items stored without one are neither given back nor taken out again.
TEST_F(Saida, DocumentKeyZeroMovesNoItem)
{
  Produto(1, "Normal", 10);
  ItemVenda(1, 0, 1, 2);
  ItemVenda(2, 0, 1, 3);
  auto s = S();
  s->BaixaItem(TM::tmVenda, 1);
  s->BaixaItem(TM::tmVenda, 2);
  s->VoltaItem(TM::tmVenda, 2, false);
  ASSERT_NEAR(Saldo(1), 8, 1e-9);
  s->VoltaOperacao(TM::tmVenda, 0, false);
  s->BaixaOperacaoQueJaVoltouEstoque(TM::tmVenda, 0, false);
  EXPECT_NEAR(Saldo(1), 8, 1e-9);
  FlagsItem f = Venda(1);
  EXPECT_TRUE(f.baixou && !f.voltou);
  f = Venda(2);
  EXPECT_TRUE(f.baixou && f.voltou);
}

TEST_F(Saida, TheStockCheckAnswersBySettingKindLinkAndRecipe)
{
  Produto(1, "Normal", 1);
  Produto(2, "Normal", 1, true);
  Produto(3, "Produto Baixar", 0);
  Produto(4, "Produto Baixar", 0);
  Produto(5, "Composto", 0);
  Produto(6, "Normal", 0.99995);
  Produto(77, "Normal", 1);
  Produto(78, "Normal", 0, true);
  Produto(80, "Normal", 3);
  Produto(7, "Produto Baixar", 0, true); // no link row
  Produto(8, "Composto", 0, true);      // no recipe
  Produto(9, "Acréscimo", 0, true);     // linked: its own permission is not asked
  Produto(10, "Grade", 0);               // a grade answers its own permission, its link row unread
  Produto(11, "Grade", 0, true);
  Produto(12, "Produto Baixar", 0); // no link row, no permission
  Vinculo(3, 77, 0.5);
  Vinculo(4, 78, 5);
  Vinculo(5, 80, 1);
  Vinculo(9, 77, 0.5);
  Vinculo(10, 78, 5);
  const struct {
    TM tipo;
    int produto;
    double quantidade;
    bool negativo, restaurante, composicao;
    bool resposta;
  } casos[] = {
      {TM::tmVenda, 1, 1, false, false, true, true},        {TM::tmVenda, 1, 2, false, false, true, false},
      {TM::tmVenda, 1, 2, true, false, true, true},         {TM::tmVenda, 404, 2, true, false, true, true},
      {TM::tmVenda, 2, 5, false, false, true, true},        {TM::tmPedido, 1, 5, false, false, true, true},
      {TM::tmPedido, 1, 5, false, true, true, false},       {TM::tmVenda, 3, 2, false, false, true, true},
      {TM::tmEntrega, 1, 5, false, false, true, true},      {TM::tmEntrega, 1, 5, false, true, true, false},
      {TM::tmVenda, 3, 3, false, false, true, false},       {TM::tmVenda, 4, 100, false, false, true, true},
      {TM::tmVenda, 5, 3, false, false, true, true},        {TM::tmVenda, 5, 4, false, false, true, false},
      {TM::tmVenda, 5, 1, false, false, false, false},      {TM::tmVenda, 6, 1, false, false, true, true},
      {TM::tmPedidoVenda, 1, 2, false, false, true, false},
      {TM::tmVenda, 7, 1, false, false, true, true},        {TM::tmVenda, 8, 1, false, false, true, true},
      {TM::tmVenda, 9, 2, false, false, true, true},        {TM::tmVenda, 9, 3, false, false, true, false},
      {TM::tmVenda, 10, 1, false, false, true, false},      {TM::tmVenda, 11, 1, false, false, true, true},
      {TM::tmVenda, 12, 1, false, false, true, false},
      // Both sides rounded to 4 places: the own balance, and the linked one against 0.5 x 2.00008.
      {TM::tmVenda, 1, 1.00004, false, false, true, true},  {TM::tmVenda, 3, 2.00008, false, false, true, true},
  };
  auto s = S();
  for (const auto& k : casos) {
    Config(k.negativo, k.restaurante, k.composicao);
    EXPECT_EQ(s->VerificarQuantidade(k.tipo, k.produto, k.quantidade), k.resposta)
        << int(k.tipo) << " " << k.produto << " " << k.quantidade;
  }
}

// A delivery follows the restaurant's setting, as a table order does.
TEST_F(Saida, ADeliveryMovesStockOnlyWhenTheRestaurantDoes)
{
  Produto(1, "Normal", 10);
  Executa(*c, QStringLiteral("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade) values "
                             "(9, 300, 1, 4)"));
  auto s = S();
  Config(false, false, true);
  s->BaixaItem(TM::tmEntrega, 9);
  EXPECT_FALSE(Item("produtoentrega", 9).baixou);
  EXPECT_NEAR(Saldo(1), 10, 1e-9);
  Config(false, true, true);
  s->BaixaItem(TM::tmEntrega, 9);
  EXPECT_TRUE(Item("produtoentrega", 9).baixou);
  EXPECT_NEAR(Saldo(1), 6, 1e-9);
  // Given back, then taken out again while the restaurant moves no stock: skipped, the row stays given back.
  s->VoltaOperacao(TM::tmEntrega, 300, false);
  EXPECT_NEAR(Saldo(1), 10, 1e-9);
  Config(false, false, true);
  s->BaixaOperacaoQueJaVoltouEstoque(TM::tmEntrega, 300, false);
  EXPECT_NEAR(Saldo(1), 10, 1e-9);
  EXPECT_TRUE(Item("produtoentrega", 9).voltou);
}

// A delivery keeps its quantity unrounded: beyond four places the quantity goes out rounded as every
// balance is, exactly one half keeping an even last digit, and the same quantity comes back.
TEST_F(Saida, ADeliveryQuantityBeyondFourPlacesGoesOutRoundedByABNT)
{
  Config(false, true, true);
  Produto(1, "Normal", 10);
  const struct {
    int sequencia;
    double quantidade, saldo; // the balance after the stock-out, from 10
  } casos[] = {{21, 1.00005, 9}, {22, 2.00025, 7.9998}, {23, 1.00015, 8.9998}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.quantidade);
    Executa(*c, QStringLiteral("update produto set quantidade = 10"));
    Executa(*c, QStringLiteral("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade) values "
                               "(:s, 300, 1, :q)"),
            {{"s", k.sequencia}, {"q", k.quantidade}});
    auto s = S();
    s->BaixaItem(TM::tmEntrega, k.sequencia);
    EXPECT_NEAR(Saldo(1), k.saldo, 1e-9);
    s->VoltaItem(TM::tmEntrega, k.sequencia, false);
    EXPECT_NEAR(Saldo(1), 10, 1e-9);
  }
}

// An order or delivery item short of its own stock takes from the linked product as a sale item does: the
// quantity taken in quantidadeproduto, the source in codbaixar, and gives it back there.
TEST_F(Saida, AnOrderOrDeliveryItemTakesFromItsLinkedProductAndGivesItBack)
{
  Config(false, true, true);
  Produto(2, "Produto Baixar", 1);
  Produto(77, "Normal", 10);
  Vinculo(2, 77, 0.5);
  ItemPedido(7, 200, 2, 3);
  Executa(*c, QStringLiteral("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade) values "
                             "(9, 300, 2, 3)"));
  // Sale items under the same document and item numbers have sold batches: only a sale item's give-back
  // cancels batches.
  Lote(1, 2, 5);
  LoteVendido(1, 1, 200, 7, 1);
  LoteVendido(2, 1, 300, 9, 1);
  const struct {
    const char* tabela;
    TM tipo;
    int sequencia;
  } itens[] = {{"produtopedido", TM::tmPedido, 7}, {"produtoentrega", TM::tmEntrega, 9}};
  for (const auto& k : itens) {
    SCOPED_TRACE(k.tabela);
    // A run key left from before is cleared by the linked stock-out.
    Executa(*c, QStringLiteral("update %1 set codproducao = 999 where sequencia = :s").arg(QString::fromLatin1(k.tabela)),
            {{"s", k.sequencia}});
    auto s = S();
    s->BaixaItem(k.tipo, k.sequencia);
    EXPECT_NEAR(Saldo(2), 1, 1e-9);
    EXPECT_NEAR(Saldo(77), 8.5, 1e-9);
    FlagsItem f = Item(k.tabela, k.sequencia);
    EXPECT_TRUE(f.baixou && !f.voltou);
    EXPECT_EQ(f.codbaixar, 77);
    EXPECT_NEAR(f.qtdproduto, 1.5, 1e-9);
    EXPECT_EQ(f.codproducao, 0);
    s->VoltaItem(k.tipo, k.sequencia, false);
    EXPECT_NEAR(Saldo(77), 10, 1e-9);
    EXPECT_NEAR(Saldo(2), 1, 1e-9);
    f = Item(k.tabela, k.sequencia);
    EXPECT_TRUE(f.baixou && f.voltou);
    EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where not cancelado")), 2);
  }
}

// The quantity taken from the linked product is the link's quantity times the item's at 4 places; an order
// item's column keeps what it is given, so it shows that rounding.
TEST_F(Saida, TheQuantityTakenThroughALinkIsRoundedToFourPlaces)
{
  Config(false, true, true);
  Produto(2, "Produto Baixar", 0);
  Produto(77, "Normal", 10);
  Vinculo(2, 77, 0.33333);
  ItemPedido(7, 200, 2, 3);
  S()->BaixaItem(TM::tmPedido, 7);
  EXPECT_EQ(Item("produtopedido", 7).qtdproduto, 1.0);
  EXPECT_NEAR(Saldo(77), 9, 1e-9);
}

TEST_F(Saida, TwoTillsTaking200EachEndWithTheExactBalance)
{
  Produto(1, "Normal", 1000);
  for (int i = 1; i <= 400; ++i)
    ItemVenda(i, 100 + i % 2, 1, 1);
  auto caixa = [](int primeiro) {
    auto conn = bvtest::OpenConnection(bvtest::PgSchema());
    auto s = TbvEstoque::New(conn.get())->Saida();
    for (int i = primeiro; i <= 400; i += 2)
      s->BaixaItem(TM::tmVenda, i);
  };
  std::thread a(caixa, 1), b(caixa, 2);
  a.join();
  b.join();
  EXPECT_NEAR(Saldo(1), 600, 1e-9);
  // Both tills giving back the same sale at once give it back once.
  auto volta = [] {
    auto conn = bvtest::OpenConnection(bvtest::PgSchema());
    TbvEstoque::New(conn.get())->Saida()->VoltaOperacao(TM::tmVenda, 101, false);
  };
  std::thread x(volta), y(volta);
  x.join();
  y.join();
  EXPECT_NEAR(Saldo(1), 800, 1e-9);
}

// Every stock column of the item as text, nulls shown, so that two stock-outs can be compared whole.
QString ColunasEstoque(const char* tabela)
{
  const bool venda = QString::fromLatin1(tabela) == u"produtovenda";
  return QStringLiteral("select row(baixouestoque, voltouestoque, codproducao, quantidadeproduto, codbaixar, "
                        "quantidadebaixada%1)::text from %2 where sequencia = :sequencia")
      .arg(venda ? QStringLiteral(", quantidadebaixar, codbaixarnoestoque, tipoproduto") : QString(),
           QString::fromLatin1(tabela));
}

TEST_F(Saida, AnOwnStockOutWritesTheSameItemRowWhicheverWayItWent)
{
  // Product 1 always gives its own stock; product 2 is a linked kind without a link row short of stock,
  // which gives its own stock only after the link was looked for. Both items start with stale columns of
  // an earlier linked stock-out.
  Config(false, true, true);
  Produto(1, "Normal", 10);
  Produto(2, "Produto Baixar", 1);
  const struct {
    const char* tabela;
    TM tipo;
    int a, b; // the items of products 1 and 2
  } tabelas[] = {{"produtovenda", TM::tmVenda, 5, 6},
                 {"produtopedido", TM::tmPedido, 7, 8},
                 {"produtoentrega", TM::tmEntrega, 9, 10}};
  for (const auto& [tabela, tipo, a, b] : tabelas) {
    SCOPED_TRACE(tabela);
    const bool venda = tipo == TM::tmVenda;
    if (venda) {
      ItemVenda(a, 100, 1, 3);
      ItemVenda(b, 100, 2, 3);
    } else if (tipo == TM::tmPedido) {
      ItemPedido(a, 200, 1, 3);
      ItemPedido(b, 200, 2, 3);
    } else {
      Executa(*c, QStringLiteral("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade) values "
                          "(:a, 300, 1, 3), (:b, 300, 2, 3)"), {{"a", a}, {"b", b}});
    }
    Executa(*c,
            QStringLiteral("update %1 set voltouestoque = true, codproducao = 999, quantidadeproduto = 9, "
                           "codbaixar = 77, quantidadebaixada = 8%2 where sequencia in (:a, :b)")
                .arg(QString::fromLatin1(tabela),
                     venda ? QStringLiteral(", quantidadebaixar = 4, codbaixarnoestoque = 77, "
                                            "tipoproduto = 'Produto Baixar'")
                           : QString()),
            {{"a", a}, {"b", b}});
    S()->BaixaItem(tipo, a);
    S()->BaixaItem(tipo, b);
    const QString sql = ColunasEstoque(tabela);
    const QString proprio = Texto(*c, sql, {{"sequencia", a}});
    EXPECT_EQ(Texto(*c, sql, {{"sequencia", b}}), proprio);
    // Out, not back, no run, nothing linked (an order line's link is a reference, null), the own product gave 3;
    // a sale item stores its zero values null, as its record does.
    const QString ligado = tipo == TM::tmPedido ? QString() : QStringLiteral("0");
    const QString esperado = venda ? QStringLiteral("^\\(t,,,,,3,,,\\)$")
                                   : QStringLiteral("^\\(t,f,,0(\\.0+)?,%1,3[,)]").arg(ligado);
    EXPECT_TRUE(QRegularExpression(esperado).match(proprio).hasMatch()) << qPrintable(proprio);
  }
  EXPECT_NEAR(Saldo(1), 1, 1e-9);
  EXPECT_NEAR(Saldo(2), -8, 1e-9);
}

TEST_F(Saida, AMissingRowTheStockOutNeedsRaisesAndWritesNothing)
{
  Produto(1, "Normal", 10);
  Produto(2, "Normal", 10);
  const struct {
    const char* caso;
    TM tipo;
    int sequencia, produto, cfop;
    bool semConfig;
    const char* mensagem; // empty: it moves
  } casos[] = {
      {"CFOP row missing", TM::tmVenda, 5, 1, 404, false, "CFOP de código 404 não encontrado"},
      {"product row missing", TM::tmVenda, 5, 55, 0, false, "Produto 55 não encontrado"},
      {"settings missing, order item", TM::tmPedido, 7, 1, 0, true,
       "Configuração não encontrada: a tabela configuracao não tem registro (leitura de "
       "utilizarbaixaestoquerestaurante)"},
      {"settings missing, sale item", TM::tmVenda, 5, 1, 0, true, ""},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa(*c, QStringLiteral("delete from produtovenda; delete from bloqueiadelete; delete from produtopedido; update produto set quantidade = 10"));
    if (k.tipo == TM::tmVenda)
      ItemVenda(k.sequencia, 100, k.produto, 2, k.cfop);
    else
      ItemPedido(k.sequencia, 200, k.produto, 2);
    if (k.semConfig) Executa(*c, QStringLiteral("delete from configuracao"));
    const char* tabela = k.tipo == TM::tmVenda ? "produtovenda" : "produtopedido";
    for (bool aninhada : {false, true}) {
      if (aninhada) c->StartTransaction();
      QString erro;
      try {
        S()->BaixaItem(k.tipo, k.sequencia);
      } catch (const bv::Exception& e) {
        erro = bv::ExceptionMessage(e);
      }
      if (aninhada) c->Commit();
      EXPECT_EQ(erro, QString::fromUtf8(k.mensagem)) << aninhada;
      if (*k.mensagem) {
        EXPECT_FALSE(Item(tabela, k.sequencia).baixou);
        EXPECT_NEAR(Saldo(1), 10, 1e-9);
      } else {
        EXPECT_TRUE(Item(tabela, k.sequencia).baixou);
        EXPECT_NEAR(Saldo(1), 8, 1e-9);
      }
    }
    if (k.semConfig) {
      // The check raises the settings reader's own error.
      QString erro;
      try {
        S()->VerificarQuantidade(TM::tmVenda, 1, 1);
      } catch (const bv::Exception& e) {
        erro = bv::ExceptionMessage(e);
      }
      EXPECT_EQ(erro, QString::fromUtf8("Configuração não encontrada: a tabela configuracao não tem registro "
                                        "(leitura de estoquenegativo)"));
      Executa(*c, QStringLiteral("insert into configuracao (codconfiguracao) values (1)"));
      Config(false, false, true);
    }
  }
}

TEST_F(Saida, AFailingOwnStockOutInsideTheCallersTransactionLeavesItUsable)
{
  Executa(*c, QStringLiteral(
      "alter table produto add constraint saldo_2 check (codproduto <> 2 or quantidade >= 0)"));
  Produto(1, "Normal", 10);
  Produto(2, "Normal", 1);
  ItemVenda(5, 100, 1, 2);
  ItemVenda(6, 100, 2, 3);
  for (bool aninhada : {false, true}) {
    SCOPED_TRACE(aninhada);
    if (aninhada) c->StartTransaction();
    EXPECT_ANY_THROW(S()->BaixaItem(TM::tmVenda, 6));
    S()->BaixaItem(TM::tmVenda, 5);
    if (aninhada) c->Commit();
    EXPECT_NEAR(Saldo(2), 1, 1e-9);
    EXPECT_FALSE(Venda(6).baixou);
    EXPECT_NEAR(Saldo(1), 8, 1e-9);
    EXPECT_TRUE(Venda(5).baixou);
    S()->VoltaItem(TM::tmVenda, 5, true);
  }
}

TEST_F(Saida, TwoTillsTakingOutTheSameItemsMoveEachOnce)
{
  Produto(1, "Normal", 1000);
  Produto(2, "Produto Baixar", 100); // covers 100 items, then its link gives
  Produto(77, "Normal", 1000);
  Vinculo(2, 77, 2);
  for (int i = 1; i <= 300; ++i)
    ItemVenda(i, 100, i <= 150 ? 1 : 2, 1);
  std::barrier juntos(2); // both tills send each item at the same moment
  auto caixa = [&juntos] {
    auto conn = bvtest::OpenConnection(bvtest::PgSchema());
    auto s = TbvEstoque::New(conn.get())->Saida();
    for (int i = 1; i <= 300; ++i) {
      juntos.arrive_and_wait();
      s->BaixaItem(TM::tmVenda, i);
    }
  };
  std::thread a(caixa), b(caixa);
  a.join();
  b.join();
  EXPECT_NEAR(Saldo(1), 850, 1e-9);
  EXPECT_NEAR(Saldo(2), 0, 1e-9);
  EXPECT_NEAR(Saldo(77), 900, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where baixouestoque")), 300);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where codbaixar = 77")), 50);
}

TEST_F(Saida, TheFacadeSharesOneProductionPartAndKeepsItWhileAPartLives)
{
  auto e1 = TbvEstoque::New(c.get());
  auto e2 = TbvEstoque::New(c.get());
  EXPECT_NE(e1->Producao(), e2->Producao());
  EXPECT_EQ(e1->Saida(), e1->Saida());
  // Each part holds the very production part of its facade: it lives exactly as long as any part does.
  const std::function<std::shared_ptr<void>(ibvEstoque&)> partes[] = {
      [](ibvEstoque& e) { return std::shared_ptr<void>(e.Saida()); },
      [](ibvEstoque& e) { return std::shared_ptr<void>(e.Entrada()); },
      [](ibvEstoque& e) { return std::shared_ptr<void>(e.OrdemProducao()); },
  };
  for (size_t i = 0; i < std::size(partes); ++i) {
    auto e = TbvEstoque::New(c.get());
    std::weak_ptr<ibvEstoqueProducao> producao = e->Producao();
    auto parte = partes[i](*e);
    e.reset();
    EXPECT_FALSE(producao.expired()) << i;
    parte.reset();
    EXPECT_TRUE(producao.expired()) << i;
  }
}

} // namespace

} // namespace test_saida
