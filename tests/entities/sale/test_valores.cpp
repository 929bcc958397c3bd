// The values a sale and its items give the fiscal document, computed in memory.
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.ProdutoVenda.h"
#include "entities/sale/DTO.Venda.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <exception>

namespace test_valores {

namespace {

TEST(ValoresDaVenda, TheSignedAdjustmentIsASurchargeOrADiscount)
{
  const struct {
    double ajuste, descontoItens, acrescimoItens, desconto, acrescimo;
  } casos[] = {
      {0, 2, 1, 2, 1},
      {-5, 2, 1, 7, 1},
      {5, 2, 1, 2, 6},
  };
  for (const auto& k : casos) {
    TVenda v;
    v.DescontoAcrescimoProduto = k.ajuste;
    v.DescontoItens = k.descontoItens;
    v.AcrescimoItens = k.acrescimoItens;
    EXPECT_DOUBLE_EQ(v.DescontoTotal(), k.desconto) << k.ajuste;
    EXPECT_DOUBLE_EQ(v.AcrescimoTotal(), k.acrescimo) << k.ajuste;
  }
  TVenda v;
  v.Valortotalproduto = 100;
  v.Valorfrete = 10;
  v.DescontoAcrescimoProduto = -15;
  v.Valortotalnf = 1234;
  v.AjustaValorTotal();
  EXPECT_DOUBLE_EQ(v.Valortotalnf, 95);
  // Every term counts once, with its sign.
  v.Valorst = 20;
  v.Valoripi = 4;
  v.Valorseguro = 2;
  v.AjustaValorTotal();
  EXPECT_DOUBLE_EQ(v.Valortotalnf, 121);
  // Nothing is rounded: thousandths stay.
  v.Valorst = 0.004;
  v.Valoripi = 0.001;
  v.Valorseguro = 0;
  v.AjustaValorTotal();
  EXPECT_DOUBLE_EQ(v.Valortotalnf, 95.005);
  // Added in a fixed order, products first and the adjustment last: a binary sum depends on it.
  v.Valortotalproduto = 0.1;
  v.Valorst = 0.2;
  v.Valoripi = 0;
  v.Valorfrete = 0;
  v.DescontoAcrescimoProduto = -0.3;
  v.AjustaValorTotal();
  EXPECT_DOUBLE_EQ(v.Valortotalnf, 5.551115123125783e-17); // (0.1 + 0.2) - 0.3 in binary
}

// Only a blank identifier is replaced; a set one stays exactly as it is, and no sale is no change.
TEST(ValoresDaVenda, TheDashboardIdentifierIsGivenOnlyWhenBlank)
{
  PreencheDashboardUuid(nullptr);
  TVenda v;
  v.Dashboard_uuid = QStringLiteral(" \t ");
  PreencheDashboardUuid(&v);
  EXPECT_EQ(v.Dashboard_uuid.size(), 36);
  v.Dashboard_uuid = QStringLiteral(" painel ");
  PreencheDashboardUuid(&v);
  EXPECT_EQ(v.Dashboard_uuid, QStringLiteral(" painel "));
}

TEST(ValoresDoItem, GrossValuesAddTheOwnDiscountBackAndTakeTheOwnSurchargeOff)
{
  const struct {
    double qtd, unit, total, descItem, acrItem, desc, acr;
    double totalNfe, unitNfe, descTotal, acrTotal;
  } casos[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {2, 4.5, 9, 1, 0, 0.3, 0, 10, 5, 1.3, 0},
      {2, 4.5, 9, 0, 0, 0.3, 0.2, 9, 4.5, 0.3, 0.2},
      // No discount of its own: the stored unit value stands, not the total over the quantity.
      {3, 3.3333, 10, 0, 0, 0.5, 0, 10, 3.3333, 0.5, 0},
      {3, 3.33, 9.99, 0, 0.01, 0, 0, 9.98, 9.98 / 3, 0, 0.01},
      {2, 4.5, 9, -1, 0, 0, 0, 8, 4.5, -1, 0},
      {2, 4.5, 9, 0, -1, 0, 0, 10, 4.5, 0, -1}, // a negative surcharge of its own counts as none for the unit
  };
  for (const auto& k : casos) {
    TProdutoVenda p;
    p.Quantidade = k.qtd;
    p.Valorunitario = k.unit;
    p.Valortotal = k.total;
    p.Descontoitem = k.descItem;
    p.Acrescimoitem = k.acrItem;
    p.Desconto = k.desc;
    p.Acrescimo = k.acr;
    EXPECT_DOUBLE_EQ(p.TotalNFE(), k.totalNfe) << k.total;
    EXPECT_DOUBLE_EQ(p.UnitarioNFE(), k.unitNfe) << k.total;
    EXPECT_DOUBLE_EQ(p.DescontoTotal(), k.descTotal) << k.total;
    EXPECT_DOUBLE_EQ(p.AcrescimoTotal(), k.acrTotal) << k.total;
  }
}

// A new item sets nothing: each of its mapped properties holds 0, an empty text, false or null.
TEST(ValoresDoItem, ANewItemHoldsTheZeroOfEveryProperty)
{
  const TProdutoVenda p;
  const auto& props = TProdutoVenda::Meta().Props;
  ASSERT_EQ(props.size(), 188u);
  for (const bv::PropertyMeta& m : props) {
    SCOPED_TRACE(m.Name.toStdString());
    const bv::Value v = m.GetValue(p);
    if (m.IsNullable()) {
      EXPECT_TRUE(v.IsNull());
      continue;
    }
    switch (v.Type()) {
    case bv::ValueType::Boolean: EXPECT_FALSE(v.ToBool()); break;
    case bv::ValueType::String: EXPECT_TRUE(v.ToString().isEmpty()); break;
    case bv::ValueType::Int32:
    case bv::ValueType::Int64:
    case bv::ValueType::Double:
    case bv::ValueType::DateTime: EXPECT_EQ(v.ToDouble(), 0); break;
    default: ADD_FAILURE() << bv::ValueTypeName(v.Type());
    }
  }
}

TEST(ValoresDoItem, ClearingTheStockFieldsLeavesEverythingElse)
{
  const QStringList estoque = {QStringLiteral("BaixouEstoque"),      QStringLiteral("CodProducao"),
                               QStringLiteral("QuantidadeBaixar"),   QStringLiteral("CodBaixar"),
                               QStringLiteral("VoltouEstoque"),      QStringLiteral("QuantidadeProduto"),
                               QStringLiteral("CodBaixarNoEstoque"), QStringLiteral("TipoProduto")};
  const TProdutoVenda novo;
  TProdutoVenda p;
  // Every other property holds something other than its zero, so clearing any of them shows.
  for (const bv::PropertyMeta& m : TProdutoVenda::Meta().Props)
    if (!estoque.contains(m.Name)) {
      try {
        m.SetValueFromVariant(bv::Value(1.0), p);
      } catch (const std::exception&) { // a date takes no number
        m.SetValueFromVariant(bv::Value(TDateTime(1.0)), p);
      }
    }
  p.Quantidade = 2;
  p.Valortotal = 9;
  p.Cst = QStringLiteral("000");
  p.BaixouEstoque = true;
  p.CodProducao = 4;
  p.QuantidadeBaixar = 2;
  p.CodBaixar = 7;
  p.VoltouEstoque = true;
  p.QuantidadeProduto = 3;
  p.CodBaixarNoEstoque = 8;
  p.TipoProduto = QStringLiteral("Vinculado");
  const TProdutoVenda antes = p;
  p.LimpaDadosEstoque();
  EXPECT_FALSE(p.BaixouEstoque);
  EXPECT_FALSE(p.VoltouEstoque);
  EXPECT_EQ(p.CodProducao + p.CodBaixar + p.CodBaixarNoEstoque, 0);
  EXPECT_EQ(p.QuantidadeBaixar + p.QuantidadeProduto, 0);
  EXPECT_TRUE(p.TipoProduto.isEmpty());
  EXPECT_EQ(p.Quantidade, 2);
  EXPECT_EQ(p.Valortotal, 9);
  EXPECT_EQ(p.Cst, u"000");
  for (const bv::PropertyMeta& m : TProdutoVenda::Meta().Props) {
    if (estoque.contains(m.Name)) continue;
    SCOPED_TRACE(m.Name.toStdString());
    EXPECT_FALSE(m.GetValue(antes) == m.GetValue(novo));
    EXPECT_TRUE(m.GetValue(p) == m.GetValue(antes));
  }
}

} // namespace

} // namespace test_valores
