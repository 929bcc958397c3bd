// Sold batches of a sale item: the live ones of that sale's item in the order recorded, and a
// cancellation that gives the batch its quantity back once.
#include "entities/product/Controller.LoteProdutoVendaNF.h"
#include "entities/product/RegistroProduct.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

namespace test_lotes {

namespace {

using CL = TController_LoteProdutoVendaNF;

class Lotes : public ::testing::Test {
protected:
  void SetUp() override
  {
    bv::RegistraEntidadesProduct();
    c = bvtest::OpenConnection(bvtest::PgSchema());
    c->ExecSQL(QStringLiteral("delete from loteprodutovendanf; delete from loteproduto; "
                              "insert into produto (codproduto) values (7) on conflict (codproduto) do nothing"));
    c->ExecSQL(QStringLiteral("insert into loteproduto (codloteproduto, codproduto, numerolote, "
                              "quantidadelote, datacompra, datavalidade, "
                              "codigoagregacao) values (1, 7, 'A1', 10, '2026-01-05', '2027-01-05', 'AG1'), "
                              "(2, 7, 'B2', 5, null, null, "
                              "null)"));
    // Item 5 of sale 100: batches under keys 11, 12, 13, stored with 13 first so that only the order by
    // key lists them so, one more cancelled; item 5 of another sale and of a sales order share the item
    // key; a row without batch is not joined.
    c->ExecSQL(QStringLiteral(
        "insert into loteprodutovendanf (codloteprodutovendanf, codproduto, codloteproduto, codvenda, "
        "codpedidovenda, "
        "sequenciaprodutovenda, qlote, cancelado, codigoagregacao) values "
        "(13, 7, 1, 100, null, 5, 1, false, null), (11, 7, 1, 100, null, 5, 2.5, false, 'OUTRO'), "
        "(12, 7, 2, 100, null, 5, 0.33333, false, null), (14, 7, 1, 100, null, 5, 9, true, null), "
        "(15, 7, 1, 101, null, 5, 1, false, null), (16, 7, 1, null, 300, 5, 1, false, null), "
        "(17, 7, null, 100, null, 5, 1, false, null)"));
  }
  std::unique_ptr<bv::db::Connection> c;
};

TEST_F(Lotes, TheLiveBatchesOfTheSalesItemInTheOrderRecorded)
{
  // A row is live or cancelled: an unknown cancellation flag is never stored.
  EXPECT_ANY_THROW(c->ExecSQL(QStringLiteral(
      "insert into loteprodutovendanf (codloteprodutovendanf, codproduto, codloteproduto, codvenda, "
      "sequenciaprodutovenda, qlote, cancelado) values (18, 7, 1, 100, 5, 1, null)")));
  auto l = CL::GetLotesItem(100, 5, c.get());
  ASSERT_EQ(l->Count(), 3);
  EXPECT_EQ((*l)[0].Codloteprodutovendanf, 11);
  EXPECT_EQ((*l)[1].Codloteprodutovendanf, 12);
  EXPECT_EQ((*l)[2].Codloteprodutovendanf, 13);
  EXPECT_EQ((*l)[0].Numerolote, QStringLiteral("A1"));
  EXPECT_EQ((*l)[0].Codigoagregacao, QStringLiteral("AG1")); // the register's, not the row's
  EXPECT_DOUBLE_EQ((*l)[0].Qlote, 2.5);
  EXPECT_EQ(bv::ToQDate((*l)[0].Datavalidade.Val), QDate(2027, 1, 5));
  EXPECT_EQ((*l)[1].Datacompra.Val, 0);
  EXPECT_EQ(CL::GetLotesItem(101, 5, c.get())->Count(), 1);
  EXPECT_EQ(CL::GetLotesItem(100, 6, c.get())->Count(), 0);
  EXPECT_EQ(CL::GetLotesItem(0, 0, c.get())->Count(), 0);

  // The whole sale in one read.
  const auto venda = CL::GetLotesVenda(100, c.get());
  QList<int> ids;
  for (const auto& lote : *venda)
    ids << lote->Codloteprodutovendanf;
  EXPECT_EQ(ids, (QList<int>{11, 12, 13}));
}

// The sold-batch mapping whole: every property with its column, table alias, markers and size, the
// batch register's columns read through the join.
TEST(LotesMapeamento, EveryPropertyWithItsColumnsMarkersAndSizes)
{
  bv::RegistraEntidadesProduct();
  const bv::EntityMeta& m = TLoteProdutoVendaNF::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("loteprodutovendanf lpv"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_EQ(m.GetJoin(true), QStringLiteral(" inner join loteproduto lp on lp.codloteproduto=lpv.codloteproduto "));
  EXPECT_EQ(m.GetJoin(false), QString());
  const bvtest::PropEsperada props[] = {
      {"Codloteprodutovendanf", "codloteprodutovendanf", "", "lpv", "PKPg AutoIncPG", "", 0, 0},
      {"Codproduto", "codproduto", "", "lpv", "FKPg", "", 0, 0},
      {"Codloteproduto", "codloteproduto", "", "lpv", "FKPg", "", 0, 0},
      {"Sequenciaprodutovenda", "sequenciaprodutovenda", "", "lpv", "FKPg", "", 0, 0},
      {"Codvenda", "codvenda", "", "lpv", "FKPg", "", 0, 0}, // the sale, so items of two documents never mix
      {"Qlote", "qlote", "", "lpv", "", "", 0, 0},
      {"Cancelado", "cancelado", "", "lpv", "", "", 0, 0},
      {"Numerolote", "numerolote", "", "lp", "CampoJoinPg", "", 30, 0},
      {"Datacompra", "datacompra", "", "lp", "CampoJoinPg", "", 0, 0},
      {"Datavalidade", "datavalidade", "", "lp", "CampoJoinPg", "", 0, 0},
      {"Codigoagregacao", "codigoagregacao", "", "lp", "CampoJoinPg", "", 20, 0},
  };
  bvtest::ConfereProps(m, props);
}

// A database error reaches the caller; no list is answered for it.
TEST_F(Lotes, ADatabaseErrorReachesTheCaller)
{
  auto fora = bvtest::OpenConnection(bvtest::PgSchema());
  fora->Disconnect();
  fora->SetDatabase(fora->Database() + QStringLiteral("_inexistente"));
  EXPECT_THROW(CL::GetLotesItem(100, 5, fora.get()), std::exception);
}

TEST_F(Lotes, ACancelledBatchGivesItsQuantityBackOnce)
{
  EXPECT_TRUE(CL::CancelaLoteProdutoVenda(11, c.get()));
  EXPECT_FALSE(CL::CancelaLoteProdutoVenda(11, c.get()));
  EXPECT_FALSE(CL::CancelaLoteProdutoVenda(404, c.get()));
  EXPECT_EQ(bvtest::Scalar(
                *c, QStringLiteral("select quantidadelote::int from loteproduto where codloteproduto = 1")),
            10 + 2); // 12.5 read as int
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where cancelado and "
                                              "voltouestoque and codloteprodutovendanf = 11")),
            1);
  EXPECT_EQ(CL::GetLotesItem(100, 5, c.get())->Count(), 2);
  // Cancelled before without its units going back: they go back now, once; a row whose units went back
  // but that is still live is cancelled without a second give-back.
  EXPECT_TRUE(CL::CancelaLoteProdutoVenda(14, c.get()));
  EXPECT_FALSE(CL::CancelaLoteProdutoVenda(14, c.get()));
  c->ExecSQL(QStringLiteral("update loteprodutovendanf set voltouestoque = true where codloteprodutovendanf = 13"));
  EXPECT_FALSE(CL::CancelaLoteProdutoVenda(13, c.get()));
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select (quantidadelote * 10)::int from loteproduto where "
                                              "codloteproduto = 1")),
            215);
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where cancelado and "
                                              "voltouestoque and codloteprodutovendanf in (13, 14)")),
            2);
  // Without a batch there is nothing to give back to.
  EXPECT_TRUE(CL::CancelaLoteProdutoVenda(17, c.get()));
  EXPECT_EQ(
      bvtest::Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where "
                                        "codloteprodutovendanf = 17 and cancelado and not voltouestoque")),
      1);
}

// A batch recorded without a balance counts from 0: the take leaves it at minus the quantity, the give-back at 0.
TEST_F(Lotes, ABatchWithoutABalanceCountsFromZero)
{
  c->ExecSQL(QStringLiteral("update loteproduto set quantidadelote = null where codloteproduto = 2"));
  const int32_t novo = CL::GravaLoteVendido(7, 100, 0, 6, 2, 1.5, c.get());
  ASSERT_GT(novo, 0);
  const auto saldo = [&] {
    return bvtest::Texto(*c, QStringLiteral("select coalesce(quantidadelote::text, 'null') from loteproduto where "
                                            "codloteproduto = 2"));
  };
  EXPECT_EQ(saldo(), "-1.5");
  EXPECT_TRUE(CL::CancelaLoteProdutoVenda(novo, c.get()));
  EXPECT_EQ(saldo(), "0");
}

// A batch whose balance cannot be changed: the take raises and records nothing; the give-back fails alone,
// so the row is cancelled with its units marked as not given back.
TEST_F(Lotes, ABalanceThatCannotChangeStopsTheTakeButNotTheCancellation)
{
  c->ExecSQL(QStringLiteral("create or replace function bv_recusa_saldo() returns trigger language plpgsql as $$ "
                            "begin raise exception 'saldo travado'; end $$; create trigger bv_recusa_saldo before "
                            "update on loteproduto for each row execute function bv_recusa_saldo()"));
  struct Volta {
    bv::db::Connection& c;
    ~Volta()
    {
      c.ExecSQL(QStringLiteral("drop trigger if exists bv_recusa_saldo on loteproduto; drop function if exists "
                               "bv_recusa_saldo()"));
    }
  } volta{*c};
  EXPECT_THROW(CL::GravaLoteVendido(7, 100, 0, 6, 1, 1, c.get()), std::exception);
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where sequenciaprodutovenda = 6")),
            0);
  EXPECT_FALSE(CL::VoltaQuantidadeLote(1, 2.5, c.get()));
  EXPECT_TRUE(CL::CancelaLoteProdutoVenda(11, c.get()));
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where "
                                              "codloteprodutovendanf = 11 and cancelado and not voltouestoque")),
            1);
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select quantidadelote::int from loteproduto where codloteproduto = 1")),
            10);
}

} // namespace

} // namespace test_lotes
