// The exact bar-code look-up: exact text only, and only rows that name a product.
#include "entities/product/Controller.CodigoBarra.h"
#include "entities/product/RegistroProduct.h"
#include "persistence/bvConexao.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

namespace test_codigobarra {

namespace {

// Checks the look-up of a product's bar code by its exact text, together with the mapping and the
// table definition it relies on. GetPorCodigoBarra sends one query with two conditions, the text
// and a lower bound on the product, and hands back an object even when no row fits. The tests
// share no fixture: those that need a database open their own connection and empty the table
// first. The mapping test works without one.
TEST(CodigoBarraMapeamento, EveryPropertyWithItsColumnsMarkersAndSize)
{
  const bv::EntityMeta& m = TCodigoBarra::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("codigobarra cb"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("codigobarra"));
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  const bvtest::PropEsperada props[] = {
      {"Empresa_id", "empresa_id", "empresa_id", "cb", "IgnorePg PKMy", "", 0, 0},
      {"Codcodigobarra", "codcodigobarra", "codcodigobarra", "cb", "PKPg AutoIncPG PKMy", "", 0, 0},
      {"Codproduto", "codproduto", "codproduto", "cb", "FKPg FKMy", "", 0, 0},
      {"Codigobarra", "codigobarra", "codigobarra", "cb", "", "", 14, 0},
      {"Fatorbaixa", "fatorbaixa", "fatorbaixa", "cb", "", "", 0, 0},
      {"Indicedesconto", "indicedesconto", "indicedesconto", "cb", "", "", 0, 0},
      {"Campo1", "campo1", "campo1", "cb", "", "", 50, 0},
      {"Campo2", "campo2", "campo2", "cb", "", "", 50, 0},
      {"Status", "status", "status", "cb", "", "", 10, 0},
      {"Created_at", "created_at", "created_at", "cb", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "cb", "", "", 0, 0},
  };
  // The key differs by side: Codcodigobarra alone on PostgreSQL, and together with Empresa_id on
  // MySQL. Empresa_id is ignored on PostgreSQL.
  bvtest::ConfereProps(m, props);
  bvtest::ConfereAliasMyEFotos(m, props);
}

TEST(CodigoBarra, FindsOnlyTheExactTextOfARowWithAProduct)
{
  // With no fixture here, the entities are registered before the controller is used.
  bv::RegistraEntidadesProduct();
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  c->ExecSQL(QStringLiteral("delete from codigobarra"));
  // Rows 3, 4 and 5 hold product 0, null and -1, the three ways of naming no product. Row 6 is row
  // 1's text with a 1 in front and fills the column's 14 characters.
  c->ExecSQL(QStringLiteral(
      "insert into codigobarra (codcodigobarra, codproduto, codigobarra, fatorbaixa, indicedesconto, campo1, "
      "status) values (1, 10, '7891000100103', 6, 2.5, 'caixa', 'Inativo'), (2, 11, 'abc123', 1, 0, '', "
      "'Ativo'), (3, 0, '555', 1, 0, '', 'Ativo'), (4, null, '556', 1, 0, '', 'Ativo'), (5, -1, '557', 1, 0, "
      "'', 'Ativo'), (6, 12, '17891000100103', 1, 0, '', 'Ativo')"));

  // The last text has 15 characters, and its first 14 equal row 6; a search that cut the text to
  // the column's size would wrongly find that row.
  const struct {
    const char* texto;
    int codigo; // 0: nothing found
  } casos[] = {
      {"7891000100103", 1}, // found whatever its status
      {" 7891000100103", 0}, {"7891000100103 ", 0}, {"789100010010", 0},
      {"abc123", 2},        {"ABC123", 0}, // case counts
      {"555", 0},           {"556", 0},    {"557", 0}, // rows without a product
      {"", 0},
      {"17891000100103", 6}, {"178910001001039", 0}, // longer than the column: never its first 14
  };
  for (const auto& k : casos) {
    // A miss is told by key 0 in a blank object, not by a null pointer, so callers test the key.
    auto cb = TController_CodigoBarra::GetPorCodigoBarra(QString::fromLatin1(k.texto), c.get());
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->Codcodigobarra, k.codigo) << k.texto;
    if (k.codigo == 0) EXPECT_EQ(cb->Codproduto, 0) << k.texto;
  }
  // One statement of the two conditions joined by "and", one row at most.
  QStringList textos;
  EXPECT_EQ(bvtest::IdasAoBanco([&] { TController_CodigoBarra::GetPorCodigoBarra(QStringLiteral("abc123"), c.get()); },
                                &textos),
            1);
  // Only the part after the first " from " is compared, which leaves the list of selected columns
  // free to change.
  const QString sql = textos.value(0).toLower().simplified();
  EXPECT_EQ(sql.section(QStringLiteral(" from "), 1),
            QStringLiteral("codigobarra cb where (cb.codigobarra = :p_0) and (cb.codproduto >= :p_1) limit 1"));

  // The other fields of the row are loaded as well, not just its key and product.
  auto cb = TController_CodigoBarra::GetPorCodigoBarra(QStringLiteral("7891000100103"), c.get());
  EXPECT_EQ(cb->Codproduto, 10);
  EXPECT_EQ(cb->Fatorbaixa, 6);
  EXPECT_DOUBLE_EQ(cb->Indicedesconto, 2.5);
  EXPECT_EQ(cb->Campo1, u"caixa");
  EXPECT_EQ(cb->Status, u"Inativo");
}

// The table accepts the same text twice, and the query has a limit but no order, so either row is
// a valid answer and callers must not count on a particular one.
TEST(CodigoBarra, OfTwoRowsWithTheSameTextOneIsReturned)
{
  bv::RegistraEntidadesProduct();
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  c->ExecSQL(QStringLiteral("delete from codigobarra"));
  c->ExecSQL(QStringLiteral("insert into codigobarra (codcodigobarra, codproduto, codigobarra) values "
                            "(1, 20, '111'), (2, 21, '111')"));
  auto cb = TController_CodigoBarra::GetPorCodigoBarra(QStringLiteral("111"), c.get());
  EXPECT_TRUE(cb->Codproduto == 20 || cb->Codproduto == 21) << cb->Codproduto;
}

// The table's look-up indexes (the exact text, its upper-case form, the product, the product with the key)
// and the status a new row takes.
TEST(CodigoBarra, TheTablesIndexesAndStatusDefault)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  // The pattern cuts each definition down to its column list, so index names matter only for the
  // filter and the sorting.
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral(
                                  "select string_agg(substring(indexdef from 'USING btree (.*)$'), ' | ' order by "
                                  "indexname) from pg_indexes where schemaname = current_schema() and tablename = "
                                  "'codigobarra' and indexname like 'idx_codigobarra%'")),
            u"(codigobarra) | (codproduto) | (codproduto, codcodigobarra) | (upper(codigobarra))");
  c->ExecSQL(QStringLiteral("delete from codigobarra"));
  // The status is left out on purpose, so that the column's default fills it.
  c->ExecSQL(QStringLiteral("insert into codigobarra (codproduto, codigobarra) values (20, '222')"));
  // Reads without a condition, which works because the table was emptied and holds just this row.
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select status from codigobarra")), u"Ativo");
}

} // namespace

} // namespace test_codigobarra
