// The keys of the order records as the schema steps leave them: an order-sale's payment belongs to an
// existing order, an order line is cancelled, never deleted, a delivery has a known customer, its number
// and a coupon that exists, and a delivery item belongs to a delivery and names a product that exist. Each
// step run again over the data of a database it finds (payments whose order is gone, lines inserted before
// it) keeps that data.
#include "EtapaTeste.h"
#include "platform/db/DbError.h"
#include "support/bvTestConnection.h"

#include <gtest/gtest.h>

namespace test_chaves_pedido {

namespace {

using bvtest::Coluna;
using bvtest::ExecutaEtapa;
using bvtest::Recusa;
using bvtest::EsperaRecusas;
using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Texto;

// The SQLSTATE the statement fails with; empty when it does not fail.
QString Falha(bv::db::Connection& c, const QString& sql, const bvtest::Parametros& ps = {})
{
  try {
    Executa(c, sql, ps);
  } catch (const bv::db::EDatabaseError& e) {
    return e.SqlState();
  }
  return {};
}

const QString kEtapaPagamentos = QStringLiteral("0051-pgtopedidovenda-chaves.sql");
const QString kEtapaBloqueio = QStringLiteral("0052-bloqueiadelete.sql");
const QString kEtapaEntrega = QStringLiteral("0065-entrega-chaves.sql");
const QString kEtapaItensEntrega = QStringLiteral("0090-produtoentrega-chaves.sql");

// The delivery's rules as the database holds them: its keys (validated or not) and its not-null columns.
QStringList RegrasEntrega(bv::db::Connection& c)
{
  return Coluna(c, "select conname || ':' || convalidated from pg_constraint where conrelid = 'entrega'::regclass "
                   "and contype in ('c', 'f') union all select attname || ':not null' from pg_attribute "
                   "where attrelid = 'entrega'::regclass and attname in ('codcliente', 'sequencia') and attnotnull "
                   "order by 1");
}

} // namespace

TEST(ChavesPedido, AnOrderSalesPaymentBelongsToAnOrderThatExists)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  Executa(*c, "delete from contasareceber; delete from pgtopedidovenda; delete from produtopedidovenda; "
              "delete from pedidovenda; insert into pedidovenda (codpedidovenda) values (1)");
  EXPECT_EQ(Coluna(*c, "select conname || ':' || convalidated from pg_constraint "
                       "where conrelid = 'pgtopedidovenda'::regclass order by conname"),
            (QStringList{"fkcodpedidovendapgtopedidovenda:true", "pkpgtopedidovenda:true"}));
  EXPECT_EQ(Coluna(*c, "select indexname from pg_indexes where tablename = 'pgtopedidovenda' order by 1"),
            (QStringList{"idx_pgtopedidovenda_codpedido", "pkpgtopedidovenda"}));

  Executa(*c, "insert into pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento) values (1, 1, 50)");
  EXPECT_EQ(Texto(*c, "select troco::float8 from pgtopedidovenda"), u"0") << "no change unless one is given";
  EXPECT_EQ(Falha(*c, "insert into pgtopedidovenda (codpedidovenda, valorpagamento) values (999, 5)"), u"23503");
  EXPECT_EQ(Falha(*c, "delete from pedidovenda where codpedidovenda = 1"), u"23503");
  Executa(*c, "insert into pgtopedidovenda (codpedidovenda, valorpagamento) values (null, 5)");

  // A database whose payments outlived their order: the step keeps them, and the tie holds for new rows
  // until none is left orphaned.
  Executa(*c, "alter table pgtopedidovenda drop constraint fkcodpedidovendapgtopedidovenda;"
              "alter table pgtopedidovenda rename constraint pkpgtopedidovenda to pgtopedidovenda_pkey;"
              "alter index idx_pgtopedidovenda_codpedido rename to idx_pgtopedidovenda_codpedidovenda;"
              "alter table pgtopedidovenda alter column troco drop default;"
              "insert into pgtopedidovenda (codpedidovenda, valorpagamento, troco) values (998, 7, 1)");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapaPagamentos), 0);
  EXPECT_EQ(Scalar(*c, "select count(*) from pgtopedidovenda"), 3);
  EXPECT_EQ(Texto(*c, "select convalidated::text from pg_constraint where conname = 'fkcodpedidovendapgtopedidovenda'"),
            u"false");
  EXPECT_EQ(Falha(*c, "insert into pgtopedidovenda (codpedidovenda, valorpagamento) values (997, 5)"), u"23503");
  EXPECT_EQ(Coluna(*c, "select indexname from pg_indexes where tablename = 'pgtopedidovenda' order by 1"),
            (QStringList{"idx_pgtopedidovenda_codpedido", "pkpgtopedidovenda"}));
  Executa(*c, "insert into pgtopedidovenda (codpedidovenda, valorpagamento) values (1, 5)");
  EXPECT_EQ(Scalar(*c, "select count(*) from pgtopedidovenda where troco = 0"), 3);

  Executa(*c, "delete from pgtopedidovenda where codpedidovenda = 998");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapaPagamentos), 0);
  EXPECT_EQ(Texto(*c, "select convalidated::text from pg_constraint where conname = 'fkcodpedidovendapgtopedidovenda'"),
            u"true");
  Executa(*c, "delete from pgtopedidovenda; delete from pedidovenda");
}

TEST(ChavesPedido, AnOrderLineIsCancelledNeverDeleted)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  Executa(*c, "delete from bloqueiadelete; delete from pagamentoprodutopedido; delete from produtopedido");
  const auto linha = [&] {
    return Scalar(*c, "insert into produtopedido (codpedido, codproduto, quantidade) values (5, 1, 1) "
                      "returning sequencia");
  };
  const int64_t a = linha();
  EXPECT_EQ(Scalar(*c, "select count(*) from bloqueiadelete where sequencia = :s", {{"s", a}}), 1);
  EXPECT_EQ(Falha(*c, "delete from produtopedido"), u"23503");
  Executa(*c, "update produtopedido set situacao = 'Cancelado'");
  EXPECT_EQ(Scalar(*c, "select count(*) from produtopedido"), 1);

  // A database whose lines came before the block: the step records them too.
  Executa(*c, "drop table bloqueiadelete; drop trigger tg_bloqueia_delete_produtopedido on produtopedido");
  const int64_t b = linha();
  EXPECT_EQ(ExecutaEtapa(*c, kEtapaBloqueio), 0);
  EXPECT_EQ(Coluna(*c, "select sequencia from bloqueiadelete order by 1"),
            (QStringList{QString::number(a), QString::number(b)}));
  EXPECT_EQ(Falha(*c, "delete from produtopedido where sequencia = :s", {{"s", b}}), u"23503");
  EXPECT_EQ(Scalar(*c, "select count(*) from produtopedido"), 2);
  const int64_t d = linha();
  EXPECT_EQ(Scalar(*c, "select count(*) from bloqueiadelete where sequencia = :s", {{"s", d}}), 1);

  // Only the other programs' own removal of its record lets a line go.
  Executa(*c, "delete from bloqueiadelete where sequencia = :s", {{"s", a}});
  Executa(*c, "delete from produtopedido where sequencia = :s", {{"s", a}});
  EXPECT_EQ(Scalar(*c, "select count(*) from produtopedido"), 2);
  Executa(*c, "delete from bloqueiadelete; delete from produtopedido");
}

TEST(ChavesPedido, ADeliveryHasAKnownCustomerItsNumberAndAnExistingCoupon)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  Executa(*c, "delete from pagamentoparcial; delete from produtoentrega; delete from entrega;"
              "insert into cliente (codcliente, razaosocialnome) values (7001, 'Cliente da entrega');"
              "insert into cupomdesconto (codcupomdesconto) values (7002)");
  const QStringList valendo{"codcliente:not null", "fkcodclienteentrega:true", "fkcodcupomdescontoentrega:true",
                            "sequencia:not null"};
  EXPECT_EQ(RegrasEntrega(*c), valendo);

  const struct {
    const char* caso;
    const char* sql;
    const char* estado;
    const char* nome; // what the refusal names
  } recusas[] = {
      {"no customer", "insert into entrega (tipo) values ('ENTREGA')", "23502", "codcliente"},
      {"an unknown customer", "insert into entrega (codcliente) values (7999)", "23503", "fkcodclienteentrega"},
      {"no number", "insert into entrega (codcliente, sequencia) values (7001, null)", "23502", "sequencia"},
      {"an unknown coupon", "insert into entrega (codcliente, codcupomdesconto) values (7001, 7998)", "23503",
       "fkcodcupomdescontoentrega"},
  };
  for (const auto& r : recusas) {
    const QString recusa = Recusa(*c, QString::fromLatin1(r.sql));
    EXPECT_TRUE(recusa.startsWith(QString::fromLatin1(r.estado)) && recusa.contains(QString::fromLatin1(r.nome)))
        << r.caso << ": " << recusa.toStdString();
  }
  EXPECT_EQ(Scalar(*c, "insert into entrega (codcliente, codcupomdesconto) values (7001, 7002) returning "
                       "(sequencia > 0)::int"),
            1);
  EXPECT_EQ(Falha(*c, "delete from cliente where codcliente = 7001"), u"23503");

  // A database whose deliveries came before the rules: one without customer or number, one of a customer and
  // a coupon that are gone. The step keeps both, and the rules hold for new rows until none is left broken.
  Executa(*c, "alter table entrega drop constraint fkcodclienteentrega;"
              "alter table entrega drop constraint fkcodcupomdescontoentrega;"
              "alter table entrega alter column codcliente drop not null;"
              "alter table entrega alter column sequencia drop not null;"
              "insert into entrega (codentrega, codcliente, sequencia, status) values (801, null, null, 'Fechada');"
              "insert into entrega (codentrega, codcliente, codcupomdesconto) values (802, 7997, 7996)");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapaEntrega), 0);
  EXPECT_EQ(Scalar(*c, "select count(*) from entrega"), 3);
  EXPECT_EQ(Texto(*c, "select status from entrega where codentrega = 801 and codcliente is null and sequencia is null"),
            u"Fechada");
  EXPECT_EQ(RegrasEntrega(*c), (QStringList{"ckcodclienteentrega:false", "cksequenciaentrega:false",
                                            "fkcodclienteentrega:false", "fkcodcupomdescontoentrega:false"}));
  EsperaRecusas(*c, recusas);
  Executa(*c, "insert into entrega (codcliente, codcupomdesconto) values (7001, 7002)");

  Executa(*c, "update entrega set codcliente = 7001, sequencia = 9 where codentrega = 801;"
              "update entrega set codcliente = 7001, codcupomdesconto = null where codentrega = 802");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapaEntrega), 0);
  EXPECT_EQ(RegrasEntrega(*c), valendo);
  Executa(*c, "delete from entrega; delete from cupomdesconto; delete from cliente where codcliente = 7001");
}

// A delivery item belongs to a delivery and names a product, both rows that exist, and always names its
// delivery. The step run again over items that outlived their delivery or their product, or name none, keeps
// them, and the rules hold for new items until none is left broken.
TEST(ChavesPedido, ADeliveryItemBelongsToADeliveryAndNamesAProductThatExist)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  Executa(*c, "delete from pagamentoparcial; delete from produtoentrega; delete from entrega where codentrega = 8301;"
              "delete from produto where codproduto = 8401;"
              "insert into cliente (codcliente, razaosocialnome) values (8501, 'Cliente') on conflict (codcliente) do nothing;"
              "insert into entrega (codentrega, codcliente) values (8301, 8501);"
              "insert into produto (codproduto) values (8401);"
              "insert into produtoentrega (codentrega, codproduto) values (8301, 8401)");
  const auto regras = [&] {
    return Coluna(*c, "select conname || ':' || convalidated from pg_constraint where conrelid = "
                      "'produtoentrega'::regclass and conname in ('fkcodentregaprodutoentrega', "
                      "'fkcodprodutoprodutoentrega', 'ckcodentregaprodutoentrega') union all select attname || "
                      "':not null' from pg_attribute where attrelid = 'produtoentrega'::regclass and attname = "
                      "'codentrega' and attnotnull order by 1");
  };
  const QStringList valendo{"codentrega:not null", "fkcodentregaprodutoentrega:true", "fkcodprodutoprodutoentrega:true"};
  EXPECT_EQ(regras(), valendo);
  const struct {
    const char* caso;
    const char* sql;
    const char* nome; // what the refusal names
  } recusas[] = {
      {"an item of no delivery", "insert into produtoentrega (codproduto) values (8401)", "codentrega"},
      {"an item of an unknown delivery", "insert into produtoentrega (codentrega, codproduto) values (8999, 8401)",
       "fkcodentregaprodutoentrega"},
      {"an item of an unknown product", "insert into produtoentrega (codentrega, codproduto) values (8301, 8999)",
       "fkcodprodutoprodutoentrega"},
      {"a delivery deleted before its items", "delete from entrega where codentrega = 8301",
       "fkcodentregaprodutoentrega"},
      {"a product deleted while an item names it", "delete from produto where codproduto = 8401",
       "fkcodprodutoprodutoentrega"},
  };
  EsperaRecusas(*c, recusas);

  Executa(*c, "alter table produtoentrega drop constraint fkcodentregaprodutoentrega;"
              "alter table produtoentrega drop constraint fkcodprodutoprodutoentrega;"
              "alter table produtoentrega alter column codentrega drop not null;"
              "insert into produtoentrega (codentrega, codproduto) values (null, 8401), (8998, 8401), (8301, 8997)");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapaItensEntrega), 0);
  EXPECT_EQ(Scalar(*c, "select count(*) from produtoentrega"), 4);
  EXPECT_EQ(regras(), (QStringList{"ckcodentregaprodutoentrega:false", "fkcodentregaprodutoentrega:false",
                                   "fkcodprodutoprodutoentrega:false"}));
  EsperaRecusas(*c, recusas);

  Executa(*c, "delete from produtoentrega where codentrega is null or codentrega = 8998 or codproduto = 8997");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapaItensEntrega), 0);
  EXPECT_EQ(regras(), valendo);
  Executa(*c, "delete from produtoentrega; delete from entrega where codentrega = 8301;"
              "delete from produto where codproduto = 8401; delete from cliente where codcliente = 8501");
}

} // namespace test_chaves_pedido
