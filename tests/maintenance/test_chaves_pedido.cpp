// The keys of the order records as the schema steps leave them: an order-sale's payment belongs to an
// existing order, and an order line is cancelled, never deleted. Each step run again over the data of a
// database it finds (payments whose order is gone, lines inserted before it) keeps that data.
#include "maintenance/bvScript.h"
#include "maintenance/uSQLBanco.h"
#include "platform/db/DbError.h"
#include "support/bvTestConnection.h"

#include <gtest/gtest.h>

namespace test_chaves_pedido {

namespace {

using bvtest::Coluna;
using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Texto;

// Runs the built-in step of that name again on c, as the update runs it; returns the statements that failed.
int ExecutaEtapa(bv::db::Connection& c, const QString& nome)
{
  QString texto;
  for (const auto& e : bv::maint::EtapasEmbutidas())
    if (e.Nome == nome) texto = QString::fromUtf8(e.Conteudo);
  EXPECT_FALSE(texto.isEmpty()) << nome.toStdString();
  bv::maint::TScriptExecutor x;
  x.SetConnection(&c);
  x.Carregadores = &bv::maint::CarregadoresEtapas();
  x.SQL() = texto.split(u'\n');
  return x.Execute();
}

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

} // namespace test_chaves_pedido
