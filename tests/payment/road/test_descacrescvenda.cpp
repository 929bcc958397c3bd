// The sale discount and surcharge window's rules: conversions over the bases, one side at a time, the
// remaining-value check, and "Gravar" through the sale's own checks.
#include "entities/sale/Controller.Venda.h"
#include "payment/road/uDescAcrescVendaRegras.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPagamento.h"

namespace test_descacrescvenda {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace bvtest;
using R = TDescAcrescVendaRegras;

namespace {

TEST(DescAcrescVenda, ConversionsRoundHalfToEvenAndNeverDivideByZero)
{
  const struct {
    double valor, base, percentual;
  } porcentagens[] = {{15, 200, 7.5}, {33.33, 200, 16.66}, {66.67, 200, 33.34}, {200, 200, 100}, {5, 0, 0}};
  for (const auto& k : porcentagens)
    EXPECT_DOUBLE_EQ(R::Porcentagem(k.valor, k.base), k.percentual) << k.valor << " / " << k.base;
  EXPECT_DOUBLE_EQ(R::Valor(10, 200), 20);
  EXPECT_DOUBLE_EQ(R::Valor(10, 0), 0);
}

TEST(DescAcrescVenda, OneSideHoldsAValueAndAnUnchangedPercentageKeepsTheAmount)
{
  R r;
  r.BaseAcrescimo = r.BaseDesconto = 200;
  r.Desconto = 15;
  r.SaiDesconto();
  EXPECT_DOUBLE_EQ(r.DescontoPerc, 7.5);
  r.Acrescimo = 33.33;
  r.SaiAcrescimo();
  EXPECT_DOUBLE_EQ(r.AcrescimoPerc, 16.66);
  EXPECT_EQ(r.Desconto, 0);
  EXPECT_EQ(r.DescontoPerc, 0);
  r.SaiAcrescimoPerc(16.66); // left as it was entered: the typed amount stays
  EXPECT_DOUBLE_EQ(r.Acrescimo, 33.33);
  r.DescontoPerc = 10;
  r.SaiDescontoPerc(0);
  EXPECT_DOUBLE_EQ(r.Desconto, 20);
  EXPECT_EQ(r.Acrescimo, 0);
  EXPECT_EQ(r.AcrescimoPerc, 0);
}

// Each side converts on its own base: the discount's (the items out of promotion) apart from the surcharge's.
TEST(DescAcrescVenda, EachSideConvertsOnItsOwnBase)
{
  R r;
  r.BaseAcrescimo = 200;
  r.BaseDesconto = 40;
  EXPECT_DOUBLE_EQ(r.CalculaPorcentagemAcrescimo(20), 10);
  EXPECT_DOUBLE_EQ(r.CalculaPorcentagemDesconto(4), 10);
  EXPECT_DOUBLE_EQ(r.CalculaValorAcrescimo(10), 20);
  EXPECT_DOUBLE_EQ(r.CalculaValorDesconto(10), 4);
}

// Each edit left, from a window holding 20,00 (10 %) on the other side: a value above 0 zeroes the other
// side, an amount left at 0 leaves its percentage 0, a percentage changed rewrites its amount (0 when it is
// 0) and one left as entered keeps the amount typed before.
TEST(DescAcrescVenda, EachEditLeftSetsItsSideAndZeroesTheOther)
{
  enum Campo { Acrescimo, AcrescimoPerc, Desconto, DescontoPerc };
  const struct {
    const char* caso;
    Campo campo;
    double digitado, aoEntrar;
    double acrescimo, acrescimoPerc, desconto, descontoPerc;
  } casos[] = {
      {"surcharge amount", Acrescimo, 15, 0, 15, 7.5, 0, 0},
      {"surcharge amount 0", Acrescimo, 0, 0, 0, 0, 20, 10},
      {"surcharge percentage changed", AcrescimoPerc, 5, 0, 10, 5, 0, 0},
      {"surcharge percentage changed to 0", AcrescimoPerc, 0, 5, 0, 0, 20, 10},
      {"discount amount", Desconto, 15, 0, 0, 0, 15, 7.5},
      {"discount amount 0", Desconto, 0, 0, 20, 10, 0, 0},
      {"discount percentage changed", DescontoPerc, 5, 0, 0, 0, 10, 5},
      {"discount percentage changed to 0", DescontoPerc, 0, 5, 20, 10, 0, 0},
      {"discount percentage as entered", DescontoPerc, 16.66, 16.66, 20, 10, 33.33, 16.66},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    R r;
    r.BaseAcrescimo = r.BaseDesconto = 200;
    const bool naAcrescimo = k.campo == Acrescimo || k.campo == AcrescimoPerc;
    if (naAcrescimo) {
      r.Desconto = 20;
      r.DescontoPerc = 10;
    } else {
      r.Acrescimo = 20;
      r.AcrescimoPerc = 10;
    }
    switch (k.campo) {
    case Acrescimo: r.Acrescimo = k.digitado; r.SaiAcrescimo(); break;
    case AcrescimoPerc: r.Acrescimo = 33.33; r.AcrescimoPerc = k.digitado; r.SaiAcrescimoPerc(k.aoEntrar); break;
    case Desconto: r.Desconto = k.digitado; r.SaiDesconto(); break;
    case DescontoPerc: r.Desconto = 33.33; r.DescontoPerc = k.digitado; r.SaiDescontoPerc(k.aoEntrar); break;
    }
    EXPECT_DOUBLE_EQ(r.Acrescimo, k.acrescimo);
    EXPECT_DOUBLE_EQ(r.AcrescimoPerc, k.acrescimoPerc);
    EXPECT_DOUBLE_EQ(r.Desconto, k.desconto);
    EXPECT_DOUBLE_EQ(r.DescontoPerc, k.descontoPerc);
  }
}

// An amount edit holding 20,00 (10 %) cleared and left: its percentage goes back to 0 with it.
TEST(DescAcrescVenda, AnAmountClearedTakesItsPercentageWithIt)
{
  for (const bool acrescimo : {true, false}) {
    SCOPED_TRACE(acrescimo ? "surcharge" : "discount");
    R r;
    r.BaseAcrescimo = r.BaseDesconto = 200;
    double& valor = acrescimo ? r.Acrescimo : r.Desconto;
    double& percentual = acrescimo ? r.AcrescimoPerc : r.DescontoPerc;
    valor = 20;
    percentual = 10;
    valor = 0;
    if (acrescimo)
      r.SaiAcrescimo();
    else
      r.SaiDesconto();
    EXPECT_EQ(percentual, 0);
    EXPECT_EQ(r.Acrescimo + r.AcrescimoPerc + r.Desconto + r.DescontoPerc, 0);
  }
}

class DescAcrescVendaGravar : public EstacaoPagamento {};

TEST_F(DescAcrescVendaGravar, GravarAppliesTheAmountOrRefusesADiscountOverWhatRemains)
{
  const struct {
    const char* caso;
    double anterior, disponivel, acrescimo, desconto;
    bool fecha;
    double fica;
    const char* mensagem;
    bool grava; // the sale row is written
  } casos[] = {
      {"surcharge", 0, 80, 8, 0, true, 8, nullptr, true},
      {"surcharge equal to the item total", 0, 80, 80, 0, true, 80, nullptr, true},
      {"surcharge over the item total: refused, the window still closes", 0, 80, 80.01, 0, true, 0,
       "Valor Do Acréscimo superior ao total da venda!", false},
      {"discount equal to what remains", 0, 30, 0, 30, true, -30, nullptr, true},
      {"one cent over what remains", 0, 30, 0, 30.01, false, 0, "Desconto Superior ao Restante da Venda.", false},
      {"nothing remains: only the sale's checks", 0, 0, 0, 70, true, -70, nullptr, true},
      {"what remains to a fraction of a cent: both sides to the cent", 0, 29.996, 0, 30, true, -30, nullptr, true},
      {"both zero clears", -5, 80, 0, 0, true, 0, nullptr, true},
      {"both zero without any saves nothing", 0, 80, 0, 0, true, 0, nullptr, false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa("update venda set descontoacrescimoproduto = :v where codvenda = 10", {{"v", k.anterior}});
    auto venda = TController_Venda::GetVenda(10);
    // Changed behind the loaded sale: a write of the sale puts it back.
    Executa("update venda set nome = 'alterado' where codvenda = 10");
    R r;
    r.Prepara(*venda);
    r.Disponivel = k.disponivel;
    r.Acrescimo = k.acrescimo;
    r.Desconto = k.desconto;
    EXPECT_EQ(r.Gravar(*venda), k.fecha);
    EXPECT_DOUBLE_EQ(Ajuste(), k.fica);
    EXPECT_EQ(presenter->Textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
    for (const bv::TTipoAlerta t : presenter->Tipos()) EXPECT_EQ(t, bv::TAPressioneESC) << "a single button";
    EXPECT_EQ(Texto("select coalesce(nome, '') from venda where codvenda = 10") != QStringLiteral("alterado"),
              k.grava);
  }
}

TEST_F(DescAcrescVendaGravar, DiscountBaseLeavesItemsInPromotionOut)
{
  Config(QStringLiteral("pdvdescontoitenspreconormal = true"));
  auto venda = TController_Venda::GetVenda(10);
  R r;
  r.Prepara(*venda);
  EXPECT_TRUE(r.MostraBases);
  EXPECT_DOUBLE_EQ(r.BaseDesconto, 40);
  EXPECT_DOUBLE_EQ(r.BaseAcrescimo, 80);
  // A cancelled item out of promotion is no part of the base.
  Executa("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, statusatualizado) "
          "values (10, 901, 1, 40, 40, true)");
  r.Prepara(*venda);
  EXPECT_DOUBLE_EQ(r.BaseDesconto, 40);
  // Every item in promotion: no base for the discount.
  Executa("update produto set promocao = true where codproduto in (select codproduto from produtovenda where "
          "codvenda = 10)");
  r.Prepara(*venda);
  EXPECT_DOUBLE_EQ(r.BaseDesconto, 0);
  EXPECT_DOUBLE_EQ(r.BaseAcrescimo, 80);
}

} // namespace

} // namespace test_descacrescvenda
