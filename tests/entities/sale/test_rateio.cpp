// The sale-level discount or surcharge, freight and insurance spread over the active items, with the
// rounding leftover on the largest item, stored per item.
#include "BancoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"

namespace test_rateio {

namespace {

using bvtest::Executa;
using bvtest::Numero;

using CPV = TController_ProdutoVenda;

class Rateio : public BancoVenda {
protected:
  void SetUp() override
  {
    BancoVenda::SetUp();
    SemeiaBase();
    Produto(1);
  }
};

TEST_F(Rateio, WorkedExamplesOfTheApportionment)
{
  const struct {
    const char* nome;
    QList<double> totais;
    double ajuste, frete, produtos; // produtos < 0: the sum of the totais
    QList<double> descontos, acrescimos, fretes;
  } casos[] = {
      {"desconto de 10 em tres de 5", {5, 5, 5}, -10, 0, -1, {3.34, 3.33, 3.33}, {0, 0, 0}, {0, 0, 0}},
      {"resto negativo no maior",
       {0.5, 0.25, 0.25, 0.25, 0.25},
       -1,
       0,
       -1,
       {0.32, 0.17, 0.17, 0.17, 0.17},
       {0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0}},
      {"o rateio para ao alcancar o valor",
       {1, 1, 1, 1, 1, 1},
       -0.05,
       0,
       -1,
       {0.01, 0.01, 0.01, 0.01, 0.01, 0},
       {0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0}},
      {"partes nulas, resto no primeiro", {10, 10, 10}, -0.01, 0, -1, {0.01, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      // The factor 0.204545454545455 (15 decimals) gives shares 2.30 and 2.12, the rest -0.01 on the first.
      {"fator com 15 casas", {11.22, 10.34}, -4.41, 0, -1, {2.29, 2.12}, {0, 0}, {0, 0}},
      {"acrescimo e frete", {5, 15}, 4, 2, -1, {0, 0}, {1, 3}, {0.5, 1.5}},
      {"valor maior que os produtos", {1, 1}, 3, 0, -1, {0, 0}, {1.5, 1.5}, {0, 0}},
      {"item de total zero", {0, 4}, -1, 0, -1, {0, 1}, {0, 0}, {0, 0}},
      {"produtos da venda acima dos itens", {5, 5}, -2, 0, 20, {1.5, 0.5}, {0, 0}, {0, 0}},
      // The walk ends at the fifth item: the larger sixth gets nothing, the overshoot comes off the first.
      {"produtos da venda abaixo dos itens",
       {0.5, 0.25, 0.25, 0.25, 0.25, 9},
       -1,
       0,
       1.5,
       {0.32, 0.17, 0.17, 0.17, 0.17, 0},
       {0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0}},
      {"produtos zerados", {5, 5}, -2, 3, 0, {0, 0}, {0, 0}, {0, 0}},
      // The largest total takes the remainder -0.01 even when it is not the first item.
      {"resto no maior, que nao e o primeiro",
       {0.25, 0.5, 0.25, 0.25, 0.25},
       -1,
       0,
       -1,
       {0.17, 0.32, 0.17, 0.17, 0.17},
       {0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0}},
      // Each share 0.025 rounds to the even 0.02; the remainder 0.01 goes to the first.
      {"meia parte arredonda ao par", {0.25, 0.25}, -0.05, 0, -1, {0.03, 0.02}, {0, 0}, {0, 0}},
      {"ajuste zero com frete", {5, 15}, 0, 2, -1, {0, 0}, {0, 0}, {0.5, 1.5}},
      // Items of total 0 under a sale of 10: no share, and the first item is the largest seen.
      {"itens zerados, resto no primeiro", {0, 0}, -1, 0, 10, {1, 0}, {0, 0}, {0, 0}},
      // The factor 1/90000 cut to 0.000011111111111: the second share is 1.1149999999885, 1.11, not the
      // 1.115 (1.12) of the factor unrounded.
      {"fator pequeno cortado em 15 casas", {200000, 100350}, -10, 0, 900000, {8.89, 1.11}, {0, 0}, {0, 0}},
      // The factor 0.004545454545455 (15 places) gives the smaller item 22.34; at 14 places, 22.33.
      {"fator em 15 casas, nao 14", {13889.7, 4913.7}, -85.47, 0, -1, {63.13, 22.34}, {0, 0}, {0, 0}},
  };
  for (const auto& k : casos) {
    Executa(*c, QStringLiteral("delete from produtovenda; delete from venda"));
    const int v = Venda();
    double soma = 0;
    for (double t : k.totais) {
      Item(v, 1, 1, t, t, QStringLiteral("desconto, acrescimo, valorfrete, outrasdespesas"), QStringLiteral("9, 9, 9, 9"));
      soma += t;
    }
    auto venda = TController_Venda::GetVenda(v);
    venda->DescontoAcrescimoProduto = k.ajuste;
    venda->Valorfrete = k.frete;
    venda->Valortotalproduto = k.produtos < 0 ? soma : k.produtos;
    auto itens = CPV::GetProdutos(v, false);
    CPV::RatearValores(*itens, *venda);
    const auto gravados = CPV::GetProdutos(v, false);
    for (int i = 0; i < k.totais.size(); ++i) {
      for (const auto* l : {&(*itens)[i], &(*gravados)[i]}) {
        EXPECT_NEAR(l->Desconto, k.descontos[i], 1e-9) << k.nome << " item " << i;
        EXPECT_NEAR(l->Acrescimo, k.acrescimos[i], 1e-9) << k.nome << " item " << i;
        EXPECT_NEAR(l->Valorfrete, k.fretes[i], 1e-9) << k.nome << " item " << i;
        EXPECT_NEAR(l->Valorseguro, 0, 1e-9) << k.nome << " item " << i;
        EXPECT_NEAR(l->OutrasDespesas, 9, 1e-9) << k.nome << " item " << i << ": other expenses are not shared";
      }
    }
  }
}

TEST_F(Rateio, CancelledItemsGetNoShareAndAllAmountsZeroClearEveryItem)
{
  const int v = Venda();
  const int cancelado =
      Item(v, 1, 1, 50, 50, QStringLiteral("statusatualizado, desconto"), QStringLiteral("true, 4"));
  Item(v, 1, 1, 10, 10, QStringLiteral("desconto, valorseguro"), QStringLiteral("2, 1"));
  Item(v, 1, 1, 10, 10);
  auto venda = TController_Venda::GetVenda(v);
  venda->Valortotalproduto = 20;
  venda->Valorseguro = 1;
  auto itens = CPV::GetProdutos(v, false);
  CPV::RatearValores(*itens, *venda);
  EXPECT_DOUBLE_EQ(
      Numero(*c, QStringLiteral("select sum(valorseguro) from produtovenda where statusatualizado is null")), 1);
  EXPECT_DOUBLE_EQ(
      Numero(*c, QStringLiteral("select desconto + valorseguro from produtovenda where sequencia = :cancelado"), {{"cancelado", cancelado}}),
      0);

  venda->Valorseguro = 0;
  CPV::RatearValores(*itens, *venda);
  EXPECT_DOUBLE_EQ(
      Numero(*c, QStringLiteral("select sum(coalesce(desconto, 0) + coalesce(acrescimo, 0) + "
                            "coalesce(valorfrete, 0) + coalesce(valorseguro, 0)) from produtovenda")),
      0);
}

TEST_F(Rateio, ACancelledItemInTheListIsPassedOverAndNeverTakesTheRemainder)
{
  const int v = Venda();
  const int cancelado = Item(v, 1, 1, 50, 50, QStringLiteral("statusatualizado, valorseguro"), QStringLiteral("true, 4"));
  const int primeiro = Item(v, 1, 1, 10, 10);
  Item(v, 1, 1, 10, 10);
  auto venda = TController_Venda::GetVenda(v);
  venda->Valortotalproduto = 30;
  venda->Valorseguro = 1;
  auto itens = CPV::GetProdutos(v, true);
  ASSERT_EQ(itens->Count(), 3);
  CPV::RatearValores(*itens, *venda);
  // Shares 0.33 and 0.33 of the factor 1/30; the remainder 0.34 goes to the first active item.
  const double esperado[] = {0, 0.67, 0.33};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR((*itens)[i].Valorseguro, esperado[i], 1e-9) << i;
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select valorseguro from produtovenda where sequencia = :s"), {{"s", cancelado}}), 0);
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select valorseguro from produtovenda where sequencia = :s"), {{"s", primeiro}}),
                   0.67);

  // A list of cancelled items only: no item is chosen for the remainder.
  auto cancelados = CPV::GetProdutos(v, true);
  while (cancelados->Count() > 1)
    cancelados->Extract(1);
  CPV::RatearValores(*cancelados, *venda);
  EXPECT_EQ((*cancelados)[0].Valorseguro, 0);
}

// The remainder is rounded to 15 places: the binary dust of 0.1 + 0.2 reaches no item.
TEST_F(Rateio, TheRemainderIsRoundedBeforeItIsGiven)
{
  const int v = Venda();
  Item(v, 1, 1, 1, 1);
  Item(v, 1, 1, 2, 2);
  auto venda = TController_Venda::GetVenda(v);
  venda->Valortotalproduto = 3;
  venda->DescontoAcrescimoProduto = -0.3;
  auto itens = CPV::GetProdutos(v, false);
  CPV::RatearValores(*itens, *venda);
  EXPECT_EQ((*itens)[0].Desconto, 0.1);
  EXPECT_EQ((*itens)[1].Desconto, 0.2);
}

// One amount into one column: the column cleared for the whole sale, the shares kept in memory until the
// items are written.
TEST_F(Rateio, OneAmountIntoOneColumnThenTheItemsWritten)
{
  const int v = Venda();
  Item(v, 1, 1, 50, 50, QStringLiteral("statusatualizado, valorfrete"), QStringLiteral("true, 4"));
  Item(v, 1, 1, 10, 10, QStringLiteral("valorfrete, desconto"), QStringLiteral("7, 2"));
  Item(v, 1, 1, 30, 30, QStringLiteral("valorfrete"), QStringLiteral("7"));
  auto itens = CPV::GetProdutos(v, false);
  CPV::RateiaValor(*itens, 40, 2, TColunaRateio::Valorfrete);
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select sum(valorfrete) from produtovenda")), 0);
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select sum(desconto) from produtovenda")), 2);
  EXPECT_DOUBLE_EQ((*itens)[0].Valorfrete, 0.5);
  EXPECT_DOUBLE_EQ((*itens)[1].Valorfrete, 1.5);
  (*itens)[1].Desconto = 0.5;
  (*itens)[1].Acrescimo = 0.25;
  (*itens)[1].Valorseguro = 0.75;
  CPV::GravaValoresRateio((*itens)[1]);
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select sum(valorfrete) from produtovenda")), 1.5);
  const struct {
    const char* coluna;
    double valor;
  } gravadas[] = {{"desconto", 0.5}, {"acrescimo", 0.25}, {"valorfrete", 1.5}, {"valorseguro", 0.75}};
  for (const auto& g : gravadas)
    EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select %1 from produtovenda where sequencia = :s").arg(QLatin1String(g.coluna)),
                            {{"s", (*itens)[1].Sequencia}}),
                     g.valor)
        << g.coluna;
  CPV::ZeraColunaRateio(v, TColunaRateio::Valorfrete);
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select sum(valorfrete) from produtovenda")), 0);
}

// Only the rows of the sale are cleared: another sale's items keep their shares.
TEST_F(Rateio, AnotherSalesItemsKeepTheirShares)
{
  const int outra = Venda();
  const int deOutra = Item(outra, 1, 1, 10, 10, QStringLiteral("desconto, acrescimo, valorfrete, valorseguro"),
                           QStringLiteral("9, 9, 9, 9"));
  const int v = Venda();
  Item(v, 1, 1, 10, 10);
  auto venda = TController_Venda::GetVenda(v);
  venda->Valortotalproduto = 10;
  auto itens = CPV::GetProdutos(v, false);
  for (double ajuste : {-2.0, 0.0}) {
    venda->DescontoAcrescimoProduto = ajuste;
    CPV::RatearValores(*itens, *venda);
  }
  CPV::RateiaValor(*itens, 10, 1, TColunaRateio::Valorfrete);
  CPV::ZeraColunaRateio(v, TColunaRateio::Valorseguro);
  TController_Venda::RateiaValoresETotaliza(v, false, 65, nullptr, {}, 1); // no amount: the pipeline's zeroing
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select desconto + acrescimo + valorfrete + valorseguro from "
                                             "produtovenda where sequencia = :s"),
                          {{"s", deOutra}}),
                   36);
}

// A failure half-way leaves every item as it was.
TEST_F(Rateio, AFailingWriteLeavesTheItemsAsTheyWere)
{
  const int v = Venda();
  Item(v, 1, 1, 10, 10, QStringLiteral("desconto"), QStringLiteral("1"));
  Item(v, 1, 1, 10, 10, QStringLiteral("desconto"), QStringLiteral("1"));
  auto venda = TController_Venda::GetVenda(v);
  venda->Valortotalproduto = 20;
  venda->DescontoAcrescimoProduto = -4;
  auto itens = CPV::GetProdutos(v, false);
  (*itens)[1].Sequencia = 0; // its row cannot be found: the update of the second item fails
  EXPECT_ANY_THROW(CPV::RatearValores(*itens, *venda));
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select sum(desconto) from produtovenda")), 2);
  EXPECT_FALSE(c->InTransaction());
}

} // namespace

} // namespace test_rateio
