// CFOP codes: a code's key found or created once, only valid codes, and the stock rule of a key.
#include "entities/product/Controller.Cfop.h"
#include "entities/product/RegistroProduct.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <thread>

namespace test_cfop {

using CF = TController_CFOP;

namespace {

using bvtest::Scalar;

class Cfop : public ::testing::Test {
protected:
  void SetUp() override
  {
    bv::RegistraEntidadesProduct();
    c = bvtest::OpenConnection(bvtest::PgSchema());
    c->ExecSQL(QStringLiteral("delete from cfop"));
    c->ExecSQL(QStringLiteral("insert into cfop (codcfop, codigo, naoalteraestoque) values (900, 5102, false), "
                              "(901, 5929, true), (902, 5949, null)"));
  }
  std::unique_ptr<bv::db::Connection> c;
};

TEST_F(Cfop, FindsOrCreatesTheRowOfAValidCodeOnce)
{
  EXPECT_EQ(CF::GetCodCfop(QStringLiteral("5102"), c.get()), 900);
  EXPECT_EQ(CF::GetCodCfop(QStringLiteral("05102"), c.get()), 900);
  const int32_t novo = CF::GetCodCfop(QStringLiteral("6108"), c.get());
  EXPECT_GT(novo, 0);
  EXPECT_EQ(CF::GetCodCfop(QStringLiteral("6108"), c.get()), novo);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from cfop where codigo = 6108 and codplanoconta is null and "
                             "not naoalteraestoque and not eh_venda")),
            1);
  for (const char* ruim : {"", " 5102", "51O2", "510", "51020", "4102", "0", "-5102", "abc"})
    EXPECT_THROW(CF::GetCodCfop(QString::fromLatin1(ruim), c.get()), bv::Exception) << ruim;
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from cfop")), 4);
}

TEST_F(Cfop, TwoTillsMissingTheSameCodeCreateOneRow)
{
  auto caixa = [] {
    auto conn = bvtest::OpenConnection(bvtest::PgSchema());
    for (int i = 0; i < 50; ++i)
      CF::GetCodCfop(QString::number(1100 + i), conn.get());
  };
  std::thread a(caixa), b(caixa);
  a.join();
  b.join();
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from cfop where codigo between 1100 and 1149")), 50);
}

TEST_F(Cfop, TellsWhetherAKeyMovesStock)
{
  EXPECT_FALSE(CF::NaoAlteraEstoque(0, c.get()));
  EXPECT_FALSE(CF::NaoAlteraEstoque(900, c.get()));
  EXPECT_TRUE(CF::NaoAlteraEstoque(901, c.get()));
  EXPECT_FALSE(CF::NaoAlteraEstoque(902, c.get()));
  EXPECT_THROW(CF::NaoAlteraEstoque(404, c.get()), bv::Exception);
}

} // namespace

} // namespace test_cfop
