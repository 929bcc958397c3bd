// Links and recipes, production runs and their lines as stored and read.
#include "entities/production/Controller.Producao.h"
#include "entities/production/Controller.ProducaoProduto.h"
#include "entities/production/Controller.ProdutoOrigemFinal.h"
#include "entities/production/RegistroProduction.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <functional>

namespace test_producao {

namespace {

using bvtest::Scalar;

using CO = TController_ProdutoOrigemFinal;
using CP = TController_Producao;
using CL = TController_ProducaoProduto;

// Each TEST_F below gets its own instance of this fixture, so no row or connection passes from one
// test to the next. The mapping tests use plain TEST instead, because they read only the entity
// metadata and need no prepared tables.
class Producao : public ::testing::Test {
protected:
  void SetUp() override
  {
    // SetUp runs before every TEST_F in the same process, so this registration has to bear being
    // repeated.
    bv::RegistraEntidadesProduction();
    c = bvtest::OpenConnection(bvtest::PgSchema());
    // The order matters. Run lines hold foreign keys to both producao and produto, so they go
    // first, and produto goes last. The tests count whole tables and pick products by fixed codes
    // such as 80, so a leftover row would break them.
    c->ExecSQL(QStringLiteral("delete from producaoproduto; delete from producao; delete from produtoorigemfinal; "
                              "delete from produtoentrega; delete from produto"));
  }
  // Owned by the fixture and lent to the controllers as a raw pointer. Sharing one session also
  // matters to the currval checks, since PostgreSQL answers currval only in a session that has
  // already drawn from that sequence.
  std::unique_ptr<bv::db::Connection> c;
};

// Pins the metadata from which the link reads get their table, join and columns. The inner join is
// a rule and not just a lookup: a link whose source product is missing disappears from the reads,
// as the test with source 404 shows.
TEST(ProducaoMapeamento, TheRecipeLinkPropertyByProperty)
{
  const bv::EntityMeta& m = TProdutoOrigemFinal::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("produtoorigemfinal pof"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_EQ(m.GetJoin(true), QStringLiteral("inner join produto p on p.codproduto = pof.codprodutoorigem"));
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Quantidade and QtdOrigem both come from a column called quantidade, one of the link and one of
  // the product, so the product's is read under the name qtdorigem. Empresa_id is flagged as
  // ignored on PostgreSQL, which is why the link test below expects it to be 0.
  const bvtest::PropEsperada props[] = {
      {"Empresa_id", "empresa_id", "empresa_id", "pof", "IgnorePg PKMy", "", 0, 0},
      {"Id", "id", "", "pof", "PKPg", "", 0, 0},
      {"Codprodutoorigem", "codprodutoorigem", "", "pof", "FKPg", "", 0, 0},
      {"Codprodutofinal", "codprodutofinal", "", "pof", "FKPg", "", 0, 0},
      {"Quantidade", "quantidade", "", "pof", "", "", 0, 0},
      {"Tipo", "tipo", "", "pof", "", "", 10, 0},
      {"Registraritem", "registraritem", "", "pof", "", "", 0, 0},
      {"Descontarpreco", "descontarpreco", "", "pof", "", "", 0, 0},
      {"Precoreceita", "precoreceita", "", "pof", "", "", 0, 0},
      {"QtdOrigem", "quantidade", "", "p", "CampoJoinPg", "qtdorigem", 0, 0},
      // A column of the joined product: read, never written into the link row.
      {"Permitivendernegativo", "permitivendernegativo", "", "p", "CampoJoinPg", "", 0, 0},
      {"CustoDeCompra", "custodecompra", "", "p", "CampoJoinPg", "", 0, 0},
      {"CustoReal", "custoreal", "", "p", "CampoJoinPg", "", 0, 0},
      {"PercentualPreco", "percentualpreco", "", "pof", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// The widths given here, 15 for Status and 50 for the two names, are the same ones the schema test
// expects of the table, so a change to one needs the other. The FKPg flag goes with storing 0 as
// null: Codpedido has it and is stored null, while Codloteproduto lacks it and is stored as 0.
TEST(ProducaoMapeamento, TheRunPropertyByProperty)
{
  const bv::EntityMeta& m = TProducao::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("producao p"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Every column under the table's alias.
  const bvtest::PropEsperada props[] = {
      {"Codproducao", "codproducao", "", "p", "PKPg", "", 0, 0},
      {"Data", "data", "", "p", "", "", 0, 0},
      {"Codprodutogerado", "codprodutogerado", "", "p", "FKPg", "", 0, 0},
      {"Qtdproducao", "qtdproducao", "", "p", "", "", 0, 0},
      {"Status", "status", "", "p", "", "", 15, 0},
      {"Naoalteraestoque", "naoalteraestoque", "", "p", "", "", 0, 0},
      {"Codproducaomaquina", "codproducaomaquina", "", "p", "FKPg", "", 0, 0},
      {"Codpedidovenda", "codpedidovenda", "", "p", "FKPg", "", 0, 0},
      {"Codvenda", "codvenda", "", "p", "FKPg", "", 0, 0},
      {"Custototal", "custototal", "", "p", "", "", 0, 0},
      {"Datafim", "datafim", "", "p", "", "", 0, 0},
      {"Elaboradopor", "elaboradopor", "", "p", "", "", 50, 0},
      {"Aprovadopor", "aprovadopor", "", "p", "", "", 50, 0},
      {"Codloteproduto", "codloteproduto", "", "p", "", "", 0, 0},
      {"Codpedido", "codpedido", "", "p", "FKPg", "", 0, 0},
      {"Codentrega", "codentrega", "", "p", "FKPg", "", 0, 0},
      {"Codcompra", "codcompra", "", "p", "FKPg", "", 0, 0},
      {"Sequenciaitem", "sequenciaitem", "", "p", "FKPg", "", 0, 0},
      {"TipoEntrada", "tipoentrada", "", "p", "", "", 0, 0},
      {"CodOrdemProducao", "codordemproducao", "", "p", "FKPg", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// The table still has the alias pp, but the columns are named bare. That works because the lines
// are read from a single table, and the exact statement test further down expects the same
// unaliased names.
TEST(ProducaoMapeamento, TheRunItemPropertyByProperty)
{
  const bv::EntityMeta& m = TProducaoProduto::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("producaoproduto pp"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Every column named without the table's alias.
  const bvtest::PropEsperada props[] = {
      {"Sequencia", "sequencia", "", "", "PKPg", "", 0, 0},
      {"Codproducao", "codproducao", "", "", "FKPg", "", 0, 0},
      {"Codprodutoproducao", "codprodutoproducao", "", "", "FKPg", "", 0, 0},
      {"Quantidadeunt", "quantidadeunt", "", "", "", "", 0, 0},
      {"Quantidadetot", "quantidadetot", "", "", "", "", 0, 0},
      {"Naoalteraestoque", "naoalteraestoque", "", "", "", "", 0, 0},
      {"Pesoporunidade", "pesoporunidade", "", "", "", "", 0, 0},
      {"Porcentagemcomposicao", "porcentagemcomposicao", "", "", "", "", 0, 0},
      {"Codprodutoproducaomaquina", "codprodutoproducaomaquina", "", "", "FKPg", "", 0, 0},
      {"Codperdaprodutoproducaomaquina", "codperdaprodutoproducaomaquina", "", "", "FKPg", "", 0, 0},
      {"Estoquesecundario", "estoquesecundario", "", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// On MySQL the data access of the runs, their lines and the product links works on a connection of its own;
// on PostgreSQL it shares the caller's.
TEST(ProducaoDao, TheRunsTheirLinesAndTheLinksOpenTheirOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<TController_Producao, TController_ProducaoProduto, TController_ProdutoOrigemFinal>();
}

// Three links are set up: two for final product 1 with existing sources, and one for final product
// 2 whose source 404 has no product row. The three reads, first link, whole recipe and recipe
// check, must agree on which of them count.
TEST_F(Producao, LinksAreSeenOnlyWithTheirSourceProduct)
{
  c->ExecSQL(QStringLiteral("insert into produto (codproduto, quantidade, permitivendernegativo) values "
                            "(80, 7.5, true), (81, 2, false)"));
  // Id 3 is inserted before id 2, so finding 2 as the first link below points to ordering by key
  // and not by insertion.
  c->ExecSQL(QStringLiteral(
      "insert into produtoorigemfinal (id, codprodutofinal, codprodutoorigem, quantidade, tipo) "
      "values (3, 1, 81, 2, 'Outro'), (2, 1, 80, 0.5, 'Composto'), (4, 2, 404, 1, 'Composto')"));
  auto v = CO::GetVinculo(1, c.get());
  EXPECT_EQ(v->Id, 2); // the first by key
  EXPECT_EQ(v->Codprodutoorigem, 80);
  EXPECT_DOUBLE_EQ(v->Quantidade, 0.5);
  // The stock figure of product 80, against the 0.5 that the link itself holds: the two quantities
  // must not be swapped by the join.
  EXPECT_DOUBLE_EQ(v->QtdOrigem, 7.5);
  EXPECT_TRUE(v->Permitivendernegativo);
  EXPECT_EQ(v->Empresa_id, 0);
  auto r = CO::GetComposicao(1, c.get());
  // Asserted, not just expected, because the next line indexes the second entry. That entry is
  // link 3 with source 81, so the recipe follows the key order too.
  ASSERT_EQ(r->Count(), 2);
  EXPECT_EQ((*r)[1].Codprodutoorigem, 81);
  EXPECT_TRUE(CO::PossuiComposicao(1, c.get()));
  // A link of any kind is a link and a recipe line.
  c->ExecSQL(QStringLiteral("insert into produtoorigemfinal (id, codprodutofinal, codprodutoorigem, quantidade, tipo) "
                            "values (5, 6, 81, 3, 'Outro'), (6, 7, 80, 1, null)"));
  // Final product 6 has link 5 and final product 7 has link 6, hence final - 1. One kind is
  // 'Outro' and the other is null, so a filter on tipo in any of the three routines would fail
  // here.
  for (int final : {6, 7}) {
    EXPECT_EQ(CO::GetVinculo(final, c.get())->Id, final - 1) << final;
    EXPECT_EQ(CO::GetComposicao(final, c.get())->Count(), 1) << final;
    EXPECT_TRUE(CO::PossuiComposicao(final, c.get())) << final;
  }
  // The source product of product 2's only link is gone; product 3 has none.
  for (int final : {2, 3}) {
    // With no link to be had the result is still an object, with its source code 0. Callers tell
    // "none" by that field and not by a null pointer.
    EXPECT_EQ(CO::GetVinculo(final, c.get())->Codprodutoorigem, 0) << final;
    EXPECT_EQ(CO::GetComposicao(final, c.get())->Count(), 0) << final;
    EXPECT_FALSE(CO::PossuiComposicao(final, c.get())) << final;
  }
  // The recipe check counts the links by their source column alone, under the final product's condition.
  EXPECT_EQ(bvtest::ComandoExecutado([&] { CO::PossuiComposicao(1, c.get()); }, QStringLiteral("produtoorigemfinal"))
                .simplified()
                .toLower(),
            QStringLiteral("select count(*) as qtd from (select pof.codprodutoorigem from produtoorigemfinal pof inner "
                           "join produto p on p.codproduto = pof.codprodutoorigem where (pof.codprodutofinal = :p_0)) "
                           "as qcount"));
  // The link is one row at most; the recipe every row; both by the final product alone.
  const struct {
    const char* caso;
    std::function<void()> le;
    // The text expected after the word limit. An empty string means the statement has no limit,
    // because QString::section yields an empty string when the separator does not occur.
    const char* limite;
  } leituras[] = {{"link", [&] { CO::GetVinculo(1, c.get()); }, "1"},
                  {"recipe", [&] { CO::GetComposicao(1, c.get()); }, ""}};
  for (const auto& k : leituras) {
    // Spaces are collapsed and letters lowered first, so the layout and case of the generated SQL
    // do not matter to the cuts below.
    const QString sql = bvtest::ComandoExecutado(k.le, QStringLiteral("produtoorigemfinal")).simplified().toLower();
    // Keeps what lies between where and order by. For "... where (pof.codprodutofinal = :p_0)
    // order by x limit 1" that is the bracketed condition alone. Without an order by the limit
    // would stay in the text and the comparison would fail, so this also holds the link read to a
    // defined order.
    EXPECT_EQ(sql.section(QStringLiteral(" where "), 1).section(QStringLiteral(" order by "), 0, 0),
              QStringLiteral("(pof.codprodutofinal = :p_0)"))
        << k.caso << ": " << sql.toStdString();
    EXPECT_EQ(sql.section(QStringLiteral(" limit "), 1, 1).trimmed(), QLatin1String(k.limite))
        << k.caso << ": " << sql.toStdString();
  }
}

// The link table as the schema leaves it: keyed by its id, its flags false and its prices 0 when not
// given, and searched by source, final product and kind.
TEST_F(Producao, TheLinkTableIsKeyedByItsIdWithItsDefaultsAndIndexes)
{
  // Matches the primary index to its column through indkey. The test on indnatts rejects a
  // composite key that merely includes id.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pg_index i join pg_attribute a on a.attrelid = i.indrelid "
                                      "and a.attnum = any(i.indkey) where i.indrelid = 'produtoorigemfinal'::regclass "
                                      "and i.indisprimary and a.attname = 'id' and i.indnatts = 1")),
            1);
  // The id is left out on purpose: the id > 0 below then shows that the table supplies one.
  c->ExecSQL(QStringLiteral("insert into produtoorigemfinal (codprodutofinal, codprodutoorigem, quantidade) "
                            "values (1, 80, 1)"));
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtoorigemfinal where id > 0 and registraritem = false "
                                      "and descontarpreco = false and precoreceita = 0 and percentualpreco = 0")),
            1);
  // QString::arg leaves the doubled percent sign as it is, and LIKE treats two wildcards like one.
  // The pattern ends with the bracketed name, so "(tipo)" matches an index on that column alone
  // and not one on "(codprodutofinal, tipo)".
  for (const char* coluna : {"codprodutoorigem", "codprodutofinal", "tipo"})
    EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pg_indexes where tablename = 'produtoorigemfinal' "
                                        "and indexdef like '%%(%1)'")
                             .arg(QLatin1String(coluna))),
              1)
        << coluna;
}

// A run's line table as the schema leaves it: keyed by a serial, its quantities double precision, its flags
// false when not given, and searched by its run.
TEST_F(Producao, TheRunLineTableIsKeyedByASerialAndSearchedByItsRun)
{
  // Joining text with null gives null in SQL, so coalesce turns a missing default into nothing:
  // "codproducao integer" against "quantidadetot double precision default 0". Only the named
  // columns are asked for, and the expected list follows their alphabetical order.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral(
                "select column_name || ' ' || data_type || coalesce(' default ' || column_default, '') from "
                "information_schema.columns where table_schema = 'public' and table_name = 'producaoproduto' and "
                "column_name in ('sequencia', 'codproducao', 'codprodutoproducao', 'quantidadeunt', 'quantidadetot', "
                "'naoalteraestoque', 'pesoporunidade', 'porcentagemcomposicao', 'codprodutoproducaomaquina', "
                "'codperdaprodutoproducaomaquina', 'estoquesecundario') order by column_name")),
            (QStringList{
                "codperdaprodutoproducaomaquina integer",
                "codproducao integer",
                "codprodutoproducao integer",
                "codprodutoproducaomaquina integer",
                "estoquesecundario boolean default false",
                "naoalteraestoque boolean default false",
                "pesoporunidade double precision default 0",
                "porcentagemcomposicao double precision default 0",
                "quantidadetot double precision default 0",
                "quantidadeunt double precision default 0",
                "sequencia integer default nextval('producaoproduto_sequencia_seq'::regclass)",
            }));
  // Cuts each definition down to what follows USING, so index names do not matter. The whole list
  // is compared, so one index more or less on this table fails the test.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral("select regexp_replace(indexdef, '^.* USING ', '') from pg_indexes "
                                              "where tablename = 'producaoproduto' order by 1")),
            (QStringList{"btree (codproducao)", "btree (sequencia)"}));
  // A line belongs to a run and names a component product, both rows that exist.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral("select pg_get_constraintdef(oid) from pg_constraint where conrelid = "
                                              "'producaoproduto'::regclass and contype = 'f' order by conname")),
            (QStringList{"FOREIGN KEY (codproducao) REFERENCES producao(codproducao)",
                         "FOREIGN KEY (codprodutoproducao) REFERENCES produto(codproduto)"}));
  // The key must be sequencia by itself, not a pair of run and line.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pg_index i join pg_attribute a on a.attrelid = i.indrelid "
                                      "and a.attnum = any(i.indkey) where i.indrelid = 'producaoproduto'::regclass "
                                      "and i.indisprimary and a.attname = 'sequencia' and i.indnatts = 1")),
            1);
}

// The run table as the schema leaves it: keyed by a serial on its own sequence, its day a date without a
// time, its texts as wide as the entity declares them.
TEST_F(Producao, TheRunTableIsKeyedByASerialAndKeepsTheDayAlone)
{
  // Length and default are each added only when present, giving "status character varying(15)" for
  // a text and plain "data date" for a day. The two date columns have no default, so a run saved
  // without an end date can keep null there.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral(
                "select column_name || ' ' || data_type || coalesce('(' || character_maximum_length || ')', '') || "
                "coalesce(' default ' || column_default, '') from information_schema.columns where table_schema = "
                "'public' and table_name = 'producao' and column_name in ('codproducao', 'data', 'datafim', "
                "'status', 'elaboradopor', 'aprovadopor') order by column_name")),
            (QStringList{
                "aprovadopor character varying(50)",
                "codproducao integer default nextval('producao_codproducao_seq'::regclass)",
                "data date",
                "datafim date",
                "elaboradopor character varying(50)",
                "status character varying(15)",
            }));
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pg_index i join pg_attribute a on a.attrelid = i.indrelid "
                                      "and a.attnum = any(i.indkey) where i.indrelid = 'producao'::regclass "
                                      "and i.indisprimary and a.attname = 'codproducao' and i.indnatts = 1")),
            1);
}

// Follows one run through its whole life: saved, changed, undone, given lines and deleted beside a
// second run. The steps build on each other, since later counts and statuses rely on the rows that
// earlier steps left, so they cannot be reordered freely.
TEST_F(Producao, ARunIsStoredWithNullReferencesAndUndoneOnce)
{
  TProducao p;
  p.Codvenda = 100;
  p.Sequenciaitem = 5;
  p.Codprodutogerado = 1;
  p.Qtdproducao = 2;
  p.Status = QStringLiteral("Produzido");
  p.Data = TDate(bv::Now()); // with the time of day
  // Salvar takes the run by reference and refreshes it: the checks that follow look at p itself
  // for the new code and for the values as the database holds them.
  CP::Salvar(p, c.get());
  ASSERT_GT(p.Codproducao, 0);
  // The code is the table's sequence value.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select currval(pg_get_serial_sequence('producao', 'codproducao'))")),
            p.Codproducao);
  // The whole part of Val is the day and the fraction is the time, so cutting 46000.75 to 46000
  // drops the time. The two are equal only if p was reloaded from the date column after the save.
  EXPECT_EQ(p.Data.Val, double(int64_t(p.Data.Val))); // the day alone comes back
  // Read back: the references stored as null are 0 again, the end date none.
  for (int32_t v : {p.Codpedido, p.Codentrega, p.Codcompra, p.CodOrdemProducao, p.Codproducaomaquina, p.Codpedidovenda})
    EXPECT_EQ(v, 0);
  // 0.0 is how the entity shows a null date.
  EXPECT_EQ(p.Datafim.Val, 0.0);
  // This reference was given a value, so it must survive the save while the unset ones turn to
  // null.
  EXPECT_EQ(p.Sequenciaitem, 5);
  const int32_t cod = p.Codproducao;
  p.Qtdproducao = 3;
  // The code is no longer 0 and its row exists, so this save updates: the code stays and the table
  // still has one row.
  CP::Salvar(p, c.get());
  EXPECT_EQ(p.Codproducao, cod);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 1);
  // Looks at the stored row itself, since null and 0 look alike once read into the entity. Unset
  // references are null, while unset amounts are 0 and unset flags false.
  EXPECT_EQ(Scalar(*c, QStringLiteral(
                "select count(*) from producao where qtdproducao = 3 and codvenda = 100 and "
                "codpedido is null and codentrega is null and codcompra is null and codordemproducao "
                "is null and codproducaomaquina is null and codpedidovenda is null and datafim is null "
                "and codloteproduto = 0 and custototal = 0 and not naoalteraestoque and not tipoentrada")),
            1);
  // True only for the call that actually changes the run. A repeat on the same run and an unknown
  // code both give false, so a caller can tell the first undo from a later one.
  EXPECT_TRUE(CP::MarcaDesfeito(cod, c.get()));
  EXPECT_FALSE(CP::MarcaDesfeito(cod, c.get()));
  EXPECT_FALSE(CP::MarcaDesfeito(404, c.get()));
  // Unlike MarcaDesfeito, this sets the status whatever it was before, so an undone run can be put
  // back.
  CP::AtualizaStatus(cod, QStringLiteral("Produzido"), c.get());
  EXPECT_EQ(
      Scalar(*c, QStringLiteral("select count(*) from producao where status = 'Produzido' and qtdproducao = 3")), 1);
  // The status alone changes: every other column as stored.
  c->ExecSQL(QStringLiteral("create temp table antes as select * from producao"));
  CP::AtualizaStatus(cod, QStringLiteral("Desfeito"), c.get());
  // Turning each row into jsonb and removing the status key compares all the other columns at
  // once, including any added to the table later.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao p join antes a on (to_jsonb(p) - 'status') = "
                                      "(to_jsonb(a) - 'status') where p.status = 'Desfeito'")),
            1);
  c->ExecSQL(QStringLiteral("drop table antes"));
  // An unknown code neither fails nor creates a run.
  CP::AtualizaStatus(404, QStringLiteral("Desfeito"), c.get());
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 1);

  // The line's foreign key needs this product to exist. The run above had no such need: it names
  // product 1, which is in no row, and was stored all the same.
  c->ExecSQL(QStringLiteral("insert into produto (codproduto) values (80)"));
  TProducaoProduto l;
  l.Codproducao = cod;
  l.Codprodutoproducao = 80;
  l.Quantidadeunt = 0.5;
  l.Quantidadetot = 1.5;
  CL::Salvar(l, c.get());
  ASSERT_GT(l.Sequencia, 0);
  // The new line took the column's next value; a key of no row is stored as given, the sequence untouched.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select currval(pg_get_serial_sequence('producaoproduto', 'sequencia'))")),
            l.Sequencia);
  TProducaoProduto dado;
  // Far enough above the last drawn number to be a key that no row has.
  dado.Sequencia = l.Sequencia + 100;
  dado.Codproducao = cod;
  dado.Codprodutoproducao = 80;
  CL::Salvar(dado, c.get());
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producaoproduto where sequencia = :s"), {{"s", dado.Sequencia}}), 1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select currval(pg_get_serial_sequence('producaoproduto', 'sequencia'))")),
            l.Sequencia);
  // Both lines belong to the saved run, so deleting by run 404 must leave the count at 2.
  CL::ExcluirPorProducao(404, c.get()); // another run's lines only: none
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producaoproduto")), 2);
  // Takes the extra line away so that the reads below find exactly one.
  c->ExecSQL(QStringLiteral("delete from producaoproduto where sequencia = %1").arg(dado.Sequencia));
  l.Quantidadetot = 2;
  CL::Salvar(l, c.get());
  EXPECT_EQ(
      Scalar(*c, QStringLiteral("select count(*) from producaoproduto where quantidadetot = 2 and "
                         "codprodutoproducaomaquina is null and codperdaprodutoproducaomaquina is null and not "
                         "naoalteraestoque and pesoporunidade = 0 and porcentagemcomposicao = 0 and not "
                         "estoquesecundario")),
      1);
  {
    // Read back, the line's null references are 0; the copies outlive the call.
    const auto itens = CL::GetItens(cod, c.get());
    // Stops here if the list is empty, because the next line takes a reference into its first
    // entry. That reference is good only while itens lives, hence the enclosing block.
    ASSERT_EQ(itens->Count(), 1);
    const TProducaoProduto& lido = (*itens)[0];
    EXPECT_EQ(lido.Sequencia, l.Sequencia);
    EXPECT_EQ(lido.Codprodutoproducao, 80);
    EXPECT_EQ(lido.Quantidadeunt, 0.5);
    EXPECT_EQ(lido.Quantidadetot, 2);
    EXPECT_EQ(lido.Codprodutoproducaomaquina, 0);
    EXPECT_EQ(lido.Codperdaprodutoproducaomaquina, 0);
  }
  // A run without lines gives an empty list, not a null pointer.
  EXPECT_EQ(CL::GetItens(404, c.get())->Count(), 0);

  TProducao outra; // another run, left alone by the delete
  outra.Codprodutogerado = 1;
  outra.Status = QStringLiteral("Produzido");
  CP::Salvar(outra, c.get());
  // The status of the run named, by its code: the other run keeps its own.
  const auto estados = [&] {
    // Ordered by code, so the first run comes first: its number was drawn earlier from the same
    // sequence.
    return bvtest::Coluna(*c, QStringLiteral("select status from producao order by codproducao"));
  };
  // The first run is already undone from the steps above, so both read "Desfeito" now. The next
  // update changes only the first, which shows that each call keeps to its own code.
  CP::AtualizaStatus(outra.Codproducao, QStringLiteral("Desfeito"), c.get());
  EXPECT_EQ(estados(), (QStringList{"Desfeito", "Desfeito"}));
  CP::AtualizaStatus(cod, QStringLiteral("Produzido"), c.get());
  EXPECT_EQ(estados(), (QStringList{"Produzido", "Desfeito"}));
  TProducaoProduto daOutra;
  daOutra.Codproducao = outra.Codproducao;
  daOutra.Codprodutoproducao = 80;
  CL::Salvar(daOutra, c.get());
  // The foreign key from line to run has no cascade, as the line table test shows, so Excluir must
  // remove the lines before the run or PostgreSQL would refuse the delete.
  CP::Excluir(cod, c.get()); // the run with its lines
  CP::Excluir(404, c.get());
  // What is left in both tables carries the second run's code, so neither the run delete nor its
  // line delete went beyond the code given.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral("select codproducao::text from producao")),
            QStringList{QString::number(outra.Codproducao)});
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral("select codproducao::text from producaoproduto")),
            QStringList{QString::number(outra.Codproducao)});
  CL::ExcluirPorProducao(outra.Codproducao, c.get());
  CL::ExcluirPorProducao(404, c.get());
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producaoproduto")), 0);
}

// A run's lines are read by their run alone, unordered and without a limit, and deleted by their run in one
// statement.
TEST_F(Producao, TheRunLinesReadAndDeleteStatements)
{
  // No run 7 exists and none is needed: only the text of the statement counts. The value travels
  // as the parameter p_0 and does not show in it.
  EXPECT_EQ(bvtest::ComandoExecutado([&] { CL::GetItens(7, c.get()); }, QStringLiteral("producaoproduto"))
                .simplified()
                .toLower(),
            QStringLiteral("select sequencia, codproducao, codprodutoproducao, quantidadeunt, quantidadetot, "
                           "naoalteraestoque, pesoporunidade, porcentagemcomposicao, codprodutoproducaomaquina, "
                           "codperdaprodutoproducaomaquina, estoquesecundario from producaoproduto pp where "
                           "(codproducao = :p_0)"));
  // The lines go by their run column directly, without being read first or deleted one by one.
  EXPECT_EQ(bvtest::ComandoExecutado([&] { CL::ExcluirPorProducao(7, c.get()); }, QStringLiteral("producaoproduto"))
                .simplified()
                .toLower(),
            QStringLiteral("delete from producaoproduto where codproducao = :p_0"));
}

// A database failure reaches the caller of every run and line routine with the driver's text.
TEST_F(Producao, TheDatabasesFailureReachesTheCallerOfEachRunAndLineRoutine)
{
  TProducao p;
  p.Codprodutogerado = 1;
  p.Status = QStringLiteral("Produzido");
  TProducaoProduto l;
  l.Codproducao = 1;
  // Each case names the table to take away and the call that must then fail. The lambdas share p
  // and l by reference, which is fine because they are called within this test.
  const struct {
    const char* caso;
    const char* tabela;
    std::function<void()> chamada;
  } casos[] = {
      {"run saved", "producao", [&] { CP::Salvar(p, c.get()); }},
      {"run status", "producao", [&] { CP::AtualizaStatus(1, QStringLiteral("Desfeito"), c.get()); }},
      {"run deleted", "producao", [&] { CP::Excluir(1, c.get()); }},
      {"line saved", "producaoproduto", [&] { CL::Salvar(l, c.get()); }},
      {"lines read", "producaoproduto", [&] { CL::GetItens(1, c.get()); }},
      {"lines deleted", "producaoproduto", [&] { CL::ExcluirPorProducao(1, c.get()); }},
      {"link read", "produtoorigemfinal", [&] { CO::GetVinculo(1, c.get()); }},
      {"recipe read", "produtoorigemfinal", [&] { CO::GetComposicao(1, c.get()); }},
      {"recipe counted", "produtoorigemfinal", [&] { CO::PossuiComposicao(1, c.get()); }},
  };
  for (const auto& k : casos) {
    // Adds the case name to any failure inside the loop, since all cases share the same checks.
    SCOPED_TRACE(k.caso);
    const QString tabela = QString::fromLatin1(k.tabela);
    // Renaming the table makes PostgreSQL report it as missing, a real driver error without a
    // simulated connection.
    c->ExecSQL(QStringLiteral("alter table %1 rename to %1_fora").arg(tabela));
    // Puts the name back when the iteration ends, even if something other than bv::Exception
    // escapes. It is declared before the try, so the rename happens after the handler, and the
    // next case finds its table again.
    struct Volta {
      bv::db::Connection& c;
      QString tabela;
      ~Volta() { c.ExecSQL(QStringLiteral("alter table %1_fora rename to %1").arg(tabela)); }
    } volta{*c, tabela};
    try {
      k.chamada();
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no failure";
    } catch (const bv::Exception& e) {
      // The quotes are part of the match. PostgreSQL writes the missing relation in quotes, so an
      // error about "producaoproduto" does not pass for one about "producao", although the shorter
      // name is contained in the longer.
      EXPECT_TRUE(e.Message().contains(QLatin1Char('"') + tabela + QLatin1Char('"'))) << e.Message().toStdString();
    }
  }
  // The failed save left no run behind.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 0);
}

} // namespace

} // namespace test_producao
