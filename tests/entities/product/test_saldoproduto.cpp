// The stock balance: the product kind from its text, raising and lowering at 4 places, a missing product,
// and two tills lowering the same product at once.
#include "entities/product/Controller.SaldoProduto.h"
#include "entities/product/RegistroProduct.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace test_saldoproduto {

using CS = TController_SaldoProduto;

namespace {

TEST(TipoProduto, OnlyTheExactTextsNameAKind)
{
  const struct {
    const char16_t* texto;
    TTipoProduto tipo;
  } casos[] = {
      {u"Normal", TTipoProduto::pNormal},        {u"Grade", TTipoProduto::pGrade},
      {u"Produto Baixar", TTipoProduto::pBaixar}, {u"Composto", TTipoProduto::pComposto},
      {u"Acréscimo", TTipoProduto::pAcrescimo},  {u"", TTipoProduto::pNormal},
      {u"grade", TTipoProduto::pNormal},         {u"COMPOSTO", TTipoProduto::pNormal},
      {u"Acrescimo", TTipoProduto::pNormal},     {u"Composto ", TTipoProduto::pNormal},
  };
  for (const auto& k : casos) {
    TSaldoProduto s;
    s.Tipo = QString::fromUtf16(k.texto);
    EXPECT_EQ(s.TipoProduto(), k.tipo) << s.Tipo.toStdString();
  }
}

class Saldo : public ::testing::Test {
protected:
  void SetUp() override
  {
    bv::RegistraEntidadesProduct();
    c = bvtest::OpenConnection(bvtest::PgSchema());
    c->ExecSQL(QStringLiteral("delete from produto"));
    c->ExecSQL(QStringLiteral("insert into produto (codproduto, tipo, quantidade, permitivendernegativo) "
                              "values (1, 'Composto', 10, true), (2, null, null, null)"));
  }
  double Quantidade(int cod)
  {
    return CS::GetSaldo(cod, c.get())->Quantidade;
  }
  std::unique_ptr<bv::db::Connection> c;
};

TEST(SaldoMapeamento, EveryPropertyWithItsColumnMarkerAndSize)
{
  const bv::EntityMeta& m = TSaldoProduto::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("produto p"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Every column unqualified; the alias stays on the table.
  const bvtest::PropEsperada props[] = {
      {"Codproduto", "codproduto", "", "", "PKPg", "", 0, 0},
      {"Tipo", "tipo", "", "", "", "", 20, 0},
      {"Permitivendernegativo", "permitivendernegativo", "", "", "", "", 0, 0},
      {"Quantidade", "quantidade", "", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

TEST_F(Saldo, RaisesAndLowersByTheQuantityRoundedToFourPlaces)
{
  const struct {
    bool sobe;
    double quantidade;
    double saldo; // of product 1 afterwards
  } casos[] = {
      {true, 1.5, 11.5},          {false, 0.00005, 11.5},     // exactly half, even digit kept
      {false, 0.00015, 11.4998},  // half, odd digit rounds up
      {true, 0.000051, 11.4999},  // above half
      {false, 20, -8.5001},       // may go negative
      {true, -1, -9.5001},        // a negative quantity moves the other way
      {true, 0, -9.5001},
      {false, -2, -7.5001},       // lowering by a negative quantity raises it
  };
  for (const auto& k : casos) {
    const double r = k.sobe ? CS::SobeQuantidade(1, k.quantidade, c.get())
                            : CS::BaixaQuantidade(1, k.quantidade, c.get());
    EXPECT_NEAR(r, k.saldo, 1e-9) << k.quantidade;
    EXPECT_NEAR(Quantidade(1), k.saldo, 1e-9) << k.quantidade;
  }
  // A null balance counts as 0.
  EXPECT_NEAR(CS::BaixaQuantidade(2, 3, c.get()), -3, 1e-9);
}

// The quantity moved is rounded to 4 places, a discarded half keeping an even digit and a remainder past the
// half counting only above one millionth of the last kept unit.
TEST_F(Saldo, TheQuantityMovedIsRoundedAtFourPlacesByTheAbntRule)
{
  const struct {
    double quantidade, movido;
  } casos[] = {
      {10.00005, 10.0},     {10.00015, 10.0002},   {10.00025, 10.0002},     {7.99995, 8.0},
      {1.234451, 1.2345},   {1.2344501, 1.2345},   {1.23444999, 1.2344},    {1.000050001, 1.0001},
      {1.00005000001, 1.0}, {-1.23455, -1.2346},   {0.00005, 0.0},
  };
  for (const auto& k : casos) {
    c->ExecSQL(QStringLiteral("update produto set quantidade = 0 where codproduto = 1"));
    EXPECT_NEAR(CS::SobeQuantidade(1, k.quantidade, c.get()), k.movido, 1e-9) << k.quantidade;
    EXPECT_NEAR(Quantidade(1), k.movido, 1e-9) << k.quantidade;
  }
}

TEST_F(Saldo, ReadsTheRowAndAMissingProductFailsWithoutWriting)
{
  auto s = CS::GetSaldo(1, c.get());
  EXPECT_EQ(s->Codproduto, 1);
  EXPECT_TRUE(s->Permitivendernegativo);
  EXPECT_EQ(s->Tipo, u"Composto");
  EXPECT_DOUBLE_EQ(s->Quantidade, 10);
  EXPECT_EQ(CS::GetTipoProduto(1, c.get()), TTipoProduto::pComposto);
  EXPECT_EQ(CS::GetTipoProduto(2, c.get()), TTipoProduto::pNormal);
  EXPECT_FALSE(CS::GetSaldo(2, c.get())->Permitivendernegativo) << "null reads as false";
  // The kind is read from its one column.
  const QString lista = bvtest::ComandoExecutado([&] { CS::GetTipoProduto(1, c.get()); }, QStringLiteral("produto"))
                            .section(QStringLiteral(" from "), 0, 0, QString::SectionCaseInsensitiveSeps);
  EXPECT_TRUE(lista.contains(u"tipo")) << lista.toStdString();
  for (const char16_t* outra : {u"quantidade", u"permitivendernegativo", u"codproduto"})
    EXPECT_FALSE(lista.contains(QStringView(outra))) << lista.toStdString();
  s->Quantidade = 99; // the caller's copy: the row keeps its balance
  auto nada = CS::GetSaldo(404, c.get());
  EXPECT_EQ(nada->Codproduto, 0);
  EXPECT_EQ(nada->Quantidade, 0);
  EXPECT_EQ(nada->Tipo, QString());
  EXPECT_FALSE(nada->Permitivendernegativo);
  // The three operations that need the row name the missing product.
  const std::function<void()> semLinha[] = {
      [&] { CS::GetTipoProduto(404, c.get()); },
      [&] { CS::SobeQuantidade(404, 1, c.get()); },
      [&] { CS::BaixaQuantidade(404, 1, c.get()); },
  };
  for (const auto& f : semLinha) {
    try {
      f();
      ADD_FAILURE() << "a missing product was accepted";
    } catch (const bv::Exception& e) {
      EXPECT_EQ(e.Message(), u"Produto 404 não encontrado");
    }
  }
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from produto where codproduto = 404")), 0);
  EXPECT_NEAR(Quantidade(1), 10, 1e-9);

  // A write the database refuses reaches the caller with its message, and the balance keeps its value.
  c->ExecSQL(QStringLiteral("alter table produto add constraint saldo_recusado check (quantidade <> 7)"));
  QString erro;
  try {
    CS::BaixaQuantidade(1, 3, c.get());
  } catch (const bv::Exception& e) {
    erro = e.Message();
  }
  c->ExecSQL(QStringLiteral("alter table produto drop constraint saldo_recusado"));
  EXPECT_TRUE(erro.contains(u"saldo_recusado")) << erro.toStdString();
  EXPECT_NEAR(Quantidade(1), 10, 1e-9);
}

TEST_F(Saldo, TwoTillsTaking200EachEndWithTheExactBalance)
{
  c->ExecSQL(QStringLiteral("update produto set quantidade = 1000 where codproduto = 1"));
  auto caixa = [] {
    auto conn = bvtest::OpenConnection(bvtest::PgSchema());
    for (int i = 0; i < 200; ++i)
      CS::BaixaQuantidade(1, 1, conn.get());
  };
  std::thread a(caixa), b(caixa);
  a.join();
  b.join();
  EXPECT_NEAR(Quantidade(1), 600, 1e-9);
}

} // namespace

} // namespace test_saldoproduto
