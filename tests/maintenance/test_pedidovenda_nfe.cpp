// The NF-e table a shop database may hold links the sales order of the NF-e's sale once the schema step has
// run over it, and frees it when the NF-e goes; a table that names no sale is left alone.
#include "EtapaTeste.h"
#include "support/bvTestConnection.h"

#include <gtest/gtest.h>

namespace test_pedidovenda_nfe {

namespace {

using bvtest::ExecutaEtapa;
using bvtest::Executa;
using bvtest::Scalar;

const QString kEtapa = QStringLiteral("0080-pedidovenda-nfe.sql");

} // namespace

TEST(PedidoVendaNfe, AnNfeLinksTheOrderOfItsSaleAndItsDeletionFreesIt)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  struct Remove {
    bv::db::Connection& c;
    ~Remove()
    {
      Executa(c, "drop table if exists nfe; delete from pedidovenda where codpedidovenda in (9101, 9102); "
                 "delete from venda where codvenda in (9201, 9202)");
    }
  } remove{*c};
  Executa(*c, "delete from pedidovenda where codpedidovenda in (9101, 9102); "
              "delete from venda where codvenda in (9201, 9202); "
              "insert into pedidovenda (codpedidovenda, status, tipo) values (9101, 'F', 'P'), (9102, 'F', 'P'); "
              "insert into venda (codvenda, codpedido) values (9201, 9101), (9202, null)");
  const auto vinculo = [&](int pedido) {
    return Scalar(*c, "select coalesce(codvenda, 0) from pedidovenda where codpedidovenda = :p", {{"p", pedido}});
  };

  // Without the sale column the step changes nothing and fails nowhere.
  Executa(*c, "drop table if exists nfe; create table nfe (codnfe serial primary key)");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapa), 0);
  Executa(*c, "insert into nfe default values");
  EXPECT_EQ(vinculo(9101), 0);

  Executa(*c, "drop table nfe; create table nfe (codnfe serial primary key, codvenda integer)");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapa), 0);
  EXPECT_EQ(ExecutaEtapa(*c, kEtapa), 0) << "run again over a table that has the trigger";
  Executa(*c, "insert into nfe (codvenda) values (9202), (null)");
  EXPECT_EQ(vinculo(9101), 0) << "a sale of no order, or no sale, links nothing";
  Executa(*c, "insert into nfe (codvenda) values (9201)");
  EXPECT_EQ(vinculo(9101), 9201);
  EXPECT_EQ(vinculo(9102), 0);
  Executa(*c, "update pedidovenda set codvenda = null where codpedidovenda = 9101; "
              "update nfe set codnfe = codnfe where codvenda = 9201");
  EXPECT_EQ(vinculo(9101), 9201) << "an update links it as an insert does";
  Executa(*c, "update pedidovenda set codvenda = 9201 where codpedidovenda = 9102; delete from nfe where codvenda = 9201");
  EXPECT_EQ(vinculo(9101), 0) << "every order of the NF-e's sale is freed";
  EXPECT_EQ(vinculo(9102), 0);
}

} // namespace test_pedidovenda_nfe
