// The keys of a production run's lines as the schema steps leave them: a line belongs to a run and names a
// component product, both rows that exist; a batch, and a batch sold with an item, name their product. Each
// step run again over a database whose rows outlived their run or their product, or name none, keeps them.
#include "EtapaTeste.h"
#include "platform/db/DbError.h"
#include "support/bvTestConnection.h"

#include <gtest/gtest.h>

namespace test_chaves_producao {

namespace {

using bvtest::Coluna;
using bvtest::ExecutaEtapa;
using bvtest::EsperaRecusas;
using bvtest::Executa;
using bvtest::Scalar;

const QString kEtapa = QStringLiteral("0089-producaoproduto-chaves.sql");
const QString kEtapaLotes = QStringLiteral("0093-lote-chaves.sql");

QStringList Chaves(bv::db::Connection& c)
{
  return Coluna(c, "select conname || ':' || convalidated from pg_constraint where conrelid = "
                   "'producaoproduto'::regclass and contype = 'f' order by 1");
}

} // namespace

TEST(ChavesProducao, ARunsLineBelongsToARunAndNamesAProductThatExist)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  Executa(*c, "delete from producaoproduto; delete from producao where codproducao in (8101, 8102);"
              "delete from produto where codproduto in (8201, 8202);"
              "insert into producao (codproducao) values (8101), (8102);"
              "insert into produto (codproduto) values (8201), (8202);"
              "insert into producaoproduto (codproducao, codprodutoproducao) values (8101, 8201)");
  const QStringList valendo{"fkcodproducaoproducaoproduto:true", "fkcodprodutoproducaoproducaoproduto:true"};
  EXPECT_EQ(Chaves(*c), valendo);
  const struct {
    const char* caso;
    const char* sql;
    const char* nome; // what the refusal names
  } recusas[] = {
      {"a line of an unknown run", "insert into producaoproduto (codproducao, codprodutoproducao) values (8999, 8201)",
       "fkcodproducaoproducaoproduto"},
      {"a line of an unknown product",
       "insert into producaoproduto (codproducao, codprodutoproducao) values (8101, 8999)",
       "fkcodprodutoproducaoproducaoproduto"},
      {"a run deleted before its lines", "delete from producao where codproducao = 8101",
       "fkcodproducaoproducaoproduto"},
      {"a component deleted while a line names it", "delete from produto where codproduto = 8201",
       "fkcodprodutoproducaoproducaoproduto"},
  };
  EsperaRecusas(*c, recusas, "23503");
  // The references a line leaves empty are no rows to look for.
  Executa(*c, "insert into producaoproduto (codproducao, codprodutoproducao) values (null, null)");

  // A database whose lines outlived their run and their component: the step keeps them, and the keys hold
  // for new lines until none is left broken.
  Executa(*c, "alter table producaoproduto drop constraint fkcodproducaoproducaoproduto;"
              "alter table producaoproduto drop constraint fkcodprodutoproducaoproducaoproduto;"
              "insert into producaoproduto (codproducao, codprodutoproducao) values (8998, 8201), (8102, 8997)");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapa), 0);
  EXPECT_EQ(Scalar(*c, "select count(*) from producaoproduto"), 4);
  EXPECT_EQ(Chaves(*c), (QStringList{"fkcodproducaoproducaoproduto:false", "fkcodprodutoproducaoproducaoproduto:false"}));
  EsperaRecusas(*c, recusas, "23503");

  Executa(*c, "delete from producaoproduto where codproducao = 8998 or codprodutoproducao = 8997");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapa), 0);
  EXPECT_EQ(Chaves(*c), valendo);
  Executa(*c, "delete from producaoproduto; delete from producao where codproducao in (8101, 8102);"
              "delete from produto where codproduto in (8201, 8202)");
}

TEST(ChavesProducao, ABatchAndASoldBatchNameTheirProduct)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  Executa(*c, "delete from loteprodutovendanf; delete from loteproduto where codloteproduto = 8301;"
              "delete from produto where codproduto = 8401;"
              "insert into produto (codproduto) values (8401);"
              "insert into loteproduto (codloteproduto, codproduto) values (8301, 8401)");
  const auto regras = [&] {
    return Coluna(*c, "select conname || ':' || convalidated from pg_constraint where conrelid in "
                      "('loteproduto'::regclass, 'loteprodutovendanf'::regclass) and contype in ('c', 'f') and "
                      "conname like '%codproduto%' union all select attrelid::regclass || '.' || attname || "
                      "':not null' from pg_attribute where attrelid in ('loteproduto'::regclass, "
                      "'loteprodutovendanf'::regclass) and attname = 'codproduto' and attnotnull order by 1");
  };
  const QStringList valendo{"fkcodprodutoloteproduto:true", "loteproduto.codproduto:not null",
                            "loteprodutovendanf.codproduto:not null"};
  EXPECT_EQ(regras(), valendo);
  const struct {
    const char* caso;
    const char* sql;
    const char* nome; // what the refusal names
  } recusas[] = {
      {"a batch of no product", "insert into loteproduto (numerolote) values ('L1')", "codproduto"},
      {"a batch of an unknown product", "insert into loteproduto (codproduto) values (8999)", "fkcodprodutoloteproduto"},
      {"a product deleted while a batch names it", "delete from produto where codproduto = 8401",
       "fkcodprodutoloteproduto"},
      {"a sold batch of no product", "insert into loteprodutovendanf (codloteproduto) values (8301)", "codproduto"},
  };
  EsperaRecusas(*c, recusas);

  // A database whose batches name no product or one that is gone: the step keeps them, and the rules hold
  // for new rows until none is left breaking them.
  Executa(*c, "alter table loteproduto drop constraint fkcodprodutoloteproduto;"
              "alter table loteproduto alter column codproduto drop not null;"
              "alter table loteprodutovendanf alter column codproduto drop not null;"
              "insert into loteproduto (codloteproduto, codproduto) values (8302, null), (8303, 8998);"
              "insert into loteprodutovendanf (codloteproduto, codproduto) values (8301, null)");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapaLotes), 0);
  EXPECT_EQ(Scalar(*c, "select count(*) from loteproduto where codloteproduto between 8301 and 8303"), 3);
  EXPECT_EQ(Scalar(*c, "select count(*) from loteprodutovendanf"), 1);
  EXPECT_EQ(regras(), (QStringList{"ckcodprodutoloteproduto:false", "ckcodprodutoloteprodutovendanf:false",
                                   "fkcodprodutoloteproduto:false"}));
  EsperaRecusas(*c, recusas);

  Executa(*c, "delete from loteprodutovendanf; delete from loteproduto where codloteproduto in (8302, 8303)");
  EXPECT_EQ(ExecutaEtapa(*c, kEtapaLotes), 0);
  EXPECT_EQ(regras(), valendo);
  Executa(*c, "delete from loteproduto where codloteproduto = 8301; delete from produto where codproduto = 8401");
}

} // namespace test_chaves_producao
