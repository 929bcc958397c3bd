// The shift open on the station's till, as the operator data module holds it.
#include "entities/till/DTO.MovimentoAcumulado.h"
#include "frame/dbDMConexao.h"
#include "frame/uDMModulos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacao.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestSchema.h"
#include "till/uOperador.h"

#include <gtest/gtest.h>

namespace test_operador {

namespace {

// Fixture for the tests that need a database: it connects, empties the shift and till tables and
// seeds one open shift and four tills. A test first picks its till with Caixa, then calls
// AbreMovimentoAcumulado, which takes no argument, and reads the result from op's
// TabMovimentoAcumulado. SetUp picks no till, so estacao stays null until Caixa runs.
class Turno : public ::testing::Test {
protected:
  std::unique_ptr<bvtest::EstacaoTeste> estacao;
  std::unique_ptr<TDMConexao> cx;
  std::unique_ptr<TDMOperador> op;
  void SetUp() override
  {
    // The connection module exists and is connected before the operator module is built; TearDown
    // releases them the other way round.
    cx = std::make_unique<TDMConexao>();
    bvtest::SetCoordinates(cx->DBPostgres, bvtest::PgSchema());
    cx->DBPostgres.Connect();
    op = std::make_unique<TDMOperador>();
    // Till 1 points at shift 40, which has no datafinal; tills 2, 3 and 4 hold null, -4 and 0,
    // three ways of having no shift. Inserting key 40 explicitly does not advance the serial
    // sequence, so setval moves it there and the next generated key is 41 or later. Without that,
    // a new row could be given a key already in use.
    bvtest::sql::Executa(
        "delete from movimentoacumulado; delete from caixa;"
        "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, "
        "datainicial) values (40, 1, 2, now());"
        "select setval(pg_get_serial_sequence('movimentoacumulado', 'codmovimentoacumulado'), 40);"
        "insert into caixa (codcaixa, codmovimentoacumulado) values (1, 40), (2, null), (3, -4), (4, 0)");
  }
  void TearDown() override
  {
    op.reset();
    cx.reset();
    estacao.reset();
  }
  // The station on till row cod.
  void Caixa(int cod)
  {
    // Reset comes first because make_unique builds the new station before the assignment would
    // destroy the old one; two stations would otherwise exist at once.
    estacao.reset();
    estacao = std::make_unique<bvtest::EstacaoTeste>(cod);
  }
};

TEST_F(Turno, TheTillsOpenShiftOrNone)
{
  Caixa(1);
  AbreMovimentoAcumulado();
  // ASSERT rather than EXPECT: with no row, the field reads below would have nothing to check.
  ASSERT_EQ(op->TabMovimentoAcumulado.RecordCount(), 1);
  EXPECT_EQ(op->TabMovimentoAcumulado.FieldByName("codfuncionario").AsInteger(), 2);
  EXPECT_TRUE(op->TabMovimentoAcumulado.FieldByName("datafinal").IsNull()) << "still open";
  // The shop's first shift, key 1, is a shift like any other.
  bvtest::sql::Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial) "
                       "values (1, 5, 3, now()); insert into caixa (codcaixa, codmovimentoacumulado) values (5, 1)");
  Caixa(5);
  AbreMovimentoAcumulado();
  ASSERT_EQ(op->TabMovimentoAcumulado.RecordCount(), 1);
  EXPECT_EQ(op->TabMovimentoAcumulado.FieldByName("codfuncionario").AsInteger(), 3);
  // Null, a negative key and zero must all end the same way, whereas key 1 above is a real shift;
  // the boundary lies between 0 and 1.
  for (int cod : {2, 3, 4}) {
    Caixa(cod);
    AbreMovimentoAcumulado();
    // Having no shift still leaves the dataset open, with no rows. Checking Active as well as
    // IsEmpty tells that apart from a dataset that was never opened.
    EXPECT_TRUE(op->TabMovimentoAcumulado.Active());
    EXPECT_TRUE(op->TabMovimentoAcumulado.IsEmpty()) << cod;
  }
}

// The dataset holds the columns the shift routines use, in their order.
TEST_F(Turno, TheDatasetReadsTheShiftsColumns)
{
  Caixa(1);
  AbreMovimentoAcumulado();
  auto& t = op->TabMovimentoAcumulado;
  QStringList campos;
  for (int i = 0; i < t.FieldCount(); ++i)
    campos << t.Fields(i).FieldName();
  // Compared as an ordered list, so a moved column fails as much as a missing one. These are eight
  // of the table's fifteen columns; exportado, imei and uuid, for example, are not among them.
  EXPECT_EQ(campos, (QStringList{"codmovimentoacumulado", "codcaixa", "codfuncionario", "datainicial",
                                 "datafinal", "saldofinal", "supervisor", "retaguarda"}));
  EXPECT_EQ(t.FieldByName("codmovimentoacumulado").AsInteger(), 40);
  EXPECT_EQ(t.FieldByName("codcaixa").AsInteger(), 1);
}

// The shift table's columns with their types and defaults, and its indexes (observacao belongs to the
// access log).
TEST_F(Turno, TheShiftTableHasItsColumnsDefaultsAndIndexes)
{
  // Builds one text per column: name, type, length if there is one, then the default or "-". The
  // coalesce calls matter because joining a null makes the whole text null, and string_agg would
  // then silently skip that column. For example, imei gives "character varying(200) -".
  EXPECT_EQ(bvtest::sql::Texto(
                "select string_agg(column_name || ' ' || data_type || coalesce('(' || character_maximum_length || ')', "
                "'') || ' ' || coalesce(column_default, '-'), '; ' order by ordinal_position) from "
                "information_schema.columns where table_schema = current_schema() and table_name = 'movimentoacumulado'"),
            QStringLiteral("codmovimentoacumulado integer nextval('movimentoacumulado_codmovimentoacumulado_seq'::regclass); "
                           "codcaixa integer -; codfuncionario integer -; datainicial timestamp without time zone -; "
                           "datafinal timestamp without time zone -; saldofinal double precision 0; supervisor boolean false; "
                           "exportado boolean false; scanntech_enviado boolean false; scanntech_promocaoativa boolean "
                           "false; imei character varying(200) -; codapp integer -; retaguarda boolean false; uuid "
                           "character varying(36) ''::character varying; observacao text -"));
  // The pattern takes what stands between the parentheses of the index definition, which is its
  // column list. Only the three named indexes are compared, so an additional index does not fail
  // the test.
  EXPECT_EQ(bvtest::sql::Texto("select string_agg(indexname || ' ' || substring(indexdef from '\\((.*)\\)'), '; ' order "
                               "by indexname) from pg_indexes where tablename = 'movimentoacumulado' and indexname in "
                               "('pkmovimentoacumulado', 'idx_movimentoacumulado_codmovimentoacumulado', "
                               "'ix_movimentoacumulado_uuid')"),
            QStringLiteral("idx_movimentoacumulado_codmovimentoacumulado codmovimentoacumulado; ix_movimentoacumulado_uuid "
                           "uuid; pkmovimentoacumulado codmovimentoacumulado"));
}

// Every record that belongs to a shift carries the shift's key as an integer column.
TEST_F(Turno, TheShiftsRecordsCarryItsKey)
{
  // A table that lacks the column drops out of the text, and one with another type shows it, so
  // both fail. A new table that refers to shifts is checked only once it is added to this list and
  // to the expected text.
  EXPECT_EQ(bvtest::sql::Texto(
                "select string_agg(table_name || ' ' || data_type, '; ' order by table_name) from "
                "information_schema.columns where table_schema = current_schema() and column_name = "
                "'codmovimentoacumulado' and table_name in ('caixa', 'operadordecaixa', 'pgtomovimentoecf', 'venda', "
                "'contasareceber', 'contasapagar', 'livrocaixa', 'pagamentoparcial', 'ajustepagamentorest', "
                "'conferenciafechamento', 'pedido', 'entrega', 'pedidovenda', 'dispositivos')"),
            QStringLiteral("ajustepagamentorest integer; caixa integer; conferenciafechamento integer; contasapagar integer; "
                           "contasareceber integer; dispositivos integer; entrega integer; livrocaixa integer; "
                           "operadordecaixa integer; pagamentoparcial integer; pedido integer; pedidovenda integer; "
                           "pgtomovimentoecf integer; venda integer"));
}

// The record's declared mapping, property by property, and the joins that read the operator's name on
// each side; the shift's flags and balance are no properties of it.
TEST(MovimentoAcumuladoMapeamento, EveryPropertyWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TMovimentoAcumulado::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("movimentoacumulado m"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("abertura_caixas"));
  // simplified() collapses runs of white space, so only the wording of the join is compared, not
  // its layout.
  EXPECT_EQ(m.GetJoin(true).simplified(),
            QStringLiteral("inner join funcionario f on f.codfuncionario = m.codfuncionario"));
  EXPECT_EQ(m.GetJoin(false).simplified(), QStringLiteral("inner join usuarios f on f.id = m.usuario_id"));
  // Each row gives the property, its Pg column, its My column, the table alias, the markers and
  // the sizes. The key, for instance, is codmovimentoacumulado on one side and id on the other.
  // Nome alone has alias f, as it comes from the joined operator table.
  const bvtest::PropEsperada props[] = {
      {"Empresa_id", "empresa_id", "empresa_id", "m", "IgnorePg PKMy", "", 0, 0},
      {"Codmovimentoacumulado", "codmovimentoacumulado", "id", "m", "PKPg PKMy AutoIncMy", "", 0, 0},
      {"Codcaixa", "codcaixa", "", "m", "IgnoreMy", "", 0, 0},
      {"Codfuncionario", "codfuncionario", "usuario_id", "m", "FKPg FKMy", "", 0, 0},
      {"Datainicial", "datainicial", "data_registro", "m", "", "", 0, 0},
      {"Datafinal", "datafinal", "datafinal", "m", "", "", 0, 0},
      {"Imei", "imei", "imei", "m", "", "", 200, 0},
      {"Codapp", "codapp", "codapp", "m", "", "", 0, 0},
      {"Uuid", "uuid", "uuid", "m", "", "", 36, 0},
      {"Created_at", "", "created_at", "m", "IgnorePg", "", 0, 0},
      {"Updated_at", "", "updated_at", "m", "IgnorePg", "", 0, 0},
      {"Status", "", "status", "m", "IgnorePg", "", 0, 0},
      {"Nome", "nome", "nome", "f", "CampoJoinPg CampoJoinMy", "", 41, 0},
  };
  bvtest::ConfereProps(m, props);
}

TEST_F(Turno, ANewShiftKnowsItsKeyBeforeItIsStored)
{
  // Till 2 has no shift, so the dataset opens empty and the appended row is the only one.
  Caixa(2);
  AbreMovimentoAcumulado();
  auto& t = op->TabMovimentoAcumulado;
  t.Append();
  const int32_t chave = t.FieldByName("codmovimentoacumulado").AsInteger();
  // The key is there straight after Append, before any Post. The test asks for more than 40, not
  // exactly 41, since a sequence may skip numbers.
  EXPECT_GT(chave, 40);
  EXPECT_EQ(t.FieldByName("saldofinal").AsFloat(), 0);
  EXPECT_FALSE(t.FieldByName("supervisor").AsBoolean());
  // Requires a real false: a null retaguarda fails here too.
  EXPECT_FALSE(t.FieldByName("retaguarda").IsNull() || t.FieldByName("retaguarda").AsBoolean());
  t.FieldByName("codcaixa").SetAsInteger(2);
  t.FieldByName("codfuncionario").SetAsInteger(2);
  // Post keeps the row in the dataset only; the count that follows, read from the table, is still
  // 0.
  t.Post();
  EXPECT_EQ(bvtest::sql::Texto("select count(*) from movimentoacumulado where codmovimentoacumulado = :k",
                               {{"k", chave}}),
            "0")
      << "held until applied";
  t.ApplyUpdates();
  t.CommitUpdates();
  // Looking the row up by chave proves that it was stored under the key handed out at Append, not
  // under a newly generated one.
  EXPECT_EQ(bvtest::sql::Texto("select codcaixa from movimentoacumulado where codmovimentoacumulado = :k",
                               {{"k", chave}}),
            "2");
  EXPECT_EQ(bvtest::sql::Texto("select conname from pg_constraint where conrelid = 'movimentoacumulado'::regclass "
                               "and contype = 'p'"),
            "pkmovimentoacumulado");
}

// Entity reads join the shift's operator: a shift whose employee row is gone is not found.
TEST_F(Turno, EntityReadsFindOnlyShiftsWhoseOperatorExists)
{
  Caixa(1);
  // Shift 40 gets employee 97, who exists, and shift 41 gets employee 98, who does not. Both
  // employees are deleted first because SetUp does not clear funcionario, and rows left there
  // could clash or give shift 41 an operator.
  bvtest::sql::Executa(
      "delete from funcionario where codfuncionario in (97, 98);"
      "insert into funcionario (codfuncionario, nome) values (97, 'Rui Caixa');"
      "update movimentoacumulado set codfuncionario = 97 where codmovimentoacumulado = 40;"
      "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial) values "
      "(41, 2, 98, now())");
  auto dao = bv::NewDAO<TMovimentoAcumulado>();
  // Ordering by key gives the list a fixed sequence to compare.
  dao->Order(&TMovimentoAcumulado::Codmovimentoacumulado).Find();
  QStringList lidos;
  for (const auto& t : dao->Itens())
    lidos << QStringLiteral("%1 %2 %3").arg(t->Codmovimentoacumulado).arg(t->Codfuncionario).arg(t->Nome);
  // The inner join drops shift 41 altogether instead of returning it with an empty name.
  EXPECT_EQ(lidos, QStringList{QStringLiteral("40 97 Rui Caixa")});
  // Employee 97 has to be removed here, as the next SetUp clears only shifts and tills. The EXPECT
  // above does not end the test on failure, so this still runs.
  bvtest::sql::Executa("delete from movimentoacumulado where codmovimentoacumulado = 41;"
                       "delete from funcionario where codfuncionario = 97");
}

} // namespace

} // namespace test_operador
