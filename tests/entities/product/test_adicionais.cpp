// Add-on groups: whether a product offers them, and the product's flag that the table keeps by one rule.
#include "entities/product/Controller.ProdutoGrupoAdicionais.h"
#include "entities/product/RegistroProduct.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

namespace test_adicionais {

namespace {

class Adicionais : public ::testing::Test {
protected:
  void SetUp() override
  {
    bv::RegistraEntidadesProduct();
    c = bvtest::OpenConnection(bvtest::PgSchema());
    c->ExecSQL(QStringLiteral(
        "delete from produtogrupoadicionais; delete from registrodeletado; delete from produto; "
        "delete from grupo"));
    c->ExecSQL(QStringLiteral("insert into grupo (codgrupo) values (1), (2)"));
    c->ExecSQL(QStringLiteral("insert into produto (codproduto, codgrupo) values (7, 1), (8, 1), (9, 1)"));
  }
  bool Tem(int cod)
  {
    return bvtest::Scalar(*c,
                          QStringLiteral("select coalesce(tem_adicionais, false)::int from produto where "
                                         "codproduto = :cod"),
                          {{"cod", cod}}) != 0;
  }
  std::unique_ptr<bv::db::Connection> c;
};

TEST_F(Adicionais, AProductWithAnyGroupOffersAddOnsItsFlagFollowsTheActiveOnes)
{
  using CA = TController_ProdutoGrupoAdicionais;
  c->ExecSQL(
      QStringLiteral("insert into produtogrupoadicionais (codprodutogrupoadicionais, codproduto, codgrupo, "
                     "inativo) values (1, 7, 2, false), (2, 7, 1, false), (3, 8, 2, true)"));
  const struct {
    int produto;
    bool possui, flag;
  } casos[] = {{7, true, true}, {8, true, false}, {9, false, false}, {0, false, false}};
  for (const auto& k : casos) {
    EXPECT_EQ(CA::PossuiAdicionais(k.produto, c.get()), k.possui) << k.produto;
    if (k.produto) {
      EXPECT_EQ(Tem(k.produto), k.flag) << k.produto;
    }
  }
  // A group moved to another product recomputes both; a deleted one is logged.
  c->ExecSQL(
      QStringLiteral("update produtogrupoadicionais set codproduto = 9 where codprodutogrupoadicionais = 1"));
  EXPECT_TRUE(Tem(7));
  EXPECT_TRUE(Tem(9));
  c->ExecSQL(QStringLiteral("delete from produtogrupoadicionais where codproduto = 7"));
  EXPECT_FALSE(Tem(7));
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from registrodeletado where tabela = "
                                              "'produtogrupoadicionais' and codigo = 2")),
            1);
  TProdutoGrupoAdicionais novo;
  EXPECT_EQ(novo.Modo_selecao, QStringLiteral("UNICO"));
  EXPECT_FALSE(novo.Codtamanho_aplicavel.HasValue());
}

} // namespace

} // namespace test_adicionais
