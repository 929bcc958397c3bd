// The give-back of a sale item outside the stock facade: what comes back, to which stock, once, with the
// item's batches, all in one transaction; and every statement of the module runs on the program's schema.
#include "entities/product/RegistroProduct.h"
#include "frame/uDMUteis_PDV.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace test_dmuteis_pdv {

namespace {

using bvtest::Executa;
using bvtest::Numero;

// Fixture with a small, fully known stock: products 1, 77, 80 and 81 start at 10 in the main stock
// and 5 in the secondary one, production 9 used some of 80 and 81, and batch 1 gave quantities to
// two sales. SetUp empties the tables it fills, so a test may call it again in the middle to
// return to this state. Main and Sec read the balances back from the database, and the tests build
// their own TDMUteis_PDV on the fixture's connection.
class UteisPDV : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Runs once per test and again for each case of the table test, so the registration has to
    // bear being repeated.
    bv::RegistraEntidadesProduct();
    c = bvtest::OpenConnection(bvtest::PgSchema());
    // Rows that refer to others are deleted first: production lines before productions, batch
    // movements before batches, batches before products. The settings query joins its two tables
    // without a condition, so one row in each yields exactly one row of settings.
    c->ExecSQL(QStringLiteral(
        "delete from producaoproduto; delete from producao; delete from loteprodutovendanf; delete from loteproduto; "
        "delete from produto; delete from produtovenda; delete from configuracao; "
        "delete from configuracao2; insert into configuracao (codconfiguracao) values (1); "
        "insert into configuracao2 (codconfiguracao) values (1)"));
    c->ExecSQL(
        QStringLiteral("insert into produto (codproduto, quantidade, quantidadeestoquesecundario) values "
                       "(1, 10, 5), (77, 10, 5), (80, 10, 5), (81, 10, 5)"));
    // The two lines differ in their stock: 1.5 of product 80 came from the main one and 2 of
    // product 81 from the secondary one, so giving them back must read the flag of each line.
    c->ExecSQL(
        QStringLiteral("insert into producao (codproducao, codvenda, status) values (9, 100, 'Produzido'); "
                       "insert into producaoproduto (codproducao, codprodutoproducao, quantidadetot, "
                       "estoquesecundario) values (9, 80, 1.5, false), (9, 81, 2, true)"));
    // Both movements name item 5, but in sales 100 and 101. A give-back for sale 100 that looked
    // at the item's number alone would also return the 1 that belongs to sale 101.
    c->ExecSQL(QStringLiteral(
        "insert into loteproduto (codloteproduto, codproduto, quantidadelote) values (1, 1, 6); "
        "insert into loteprodutovendanf (codloteprodutovendanf, codproduto, codloteproduto, "
        "codvenda, sequenciaprodutovenda, qlote) values (1, 1, 1, 100, 5, 2), "
        "(2, 1, 1, 101, 5, 1)"));
  }
  double Main(int cod)
  {
    // Queried anew on each call, so what is compared is what the database holds, not something the
    // module keeps in memory.
    return Numero(*c, QStringLiteral("select quantidade from produto where codproduto = :cod"), {{"cod", cod}});
  }
  double Sec(int cod)
  {
    return Numero(*c, 
        QStringLiteral("select quantidadeestoquesecundario from produto where codproduto = :cod"), {{"cod", cod}});
  }
  std::unique_ptr<bv::db::Connection> c;
};

TEST_F(UteisPDV, AStoredItemGivesBackWhatItRecordedOnce)
{
  const struct {
    const char* caso;
    bool baixou, voltou, naoaltera, restaurante, cozinha, secundario; // cozinha: utilizarbaixaestoquerestaurante
    int codbaixarnoestoque;
    bool producao;
    double main1, sec1, main77, sec77, main80, sec81; // afterwards
    bool devolveu;                                    // marked given back, batches cancelled
    // Has a default so that the other rows of the table can leave it out.
    bool semBaixada = false; // written before the lowered quantity was kept: the item's quantity counts
  } casos[] = {
      {"plain: the quantity it gave", true, false, false, false, false, false, 0, false, 12, 5, 10, 5, 10, 5, true},
      {"secondary stock", true, false, false, false, false, true, 0, false, 10, 7, 10, 5, 10, 5, true},
      {"linked product", true, false, false, false, false, false, 77, false, 10, 5, 11.5, 5, 10, 5, true},
      {"linked, secondary", true, false, false, false, false, true, 77, false, 10, 5, 10, 6.5, 10, 5, true},
      {"production record", true, false, false, false, false, false, 0, true, 10, 5, 10, 5, 11.5, 7, true},
      {"never lowered", false, false, false, false, false, false, 0, false, 10, 5, 10, 5, 10, 5, false},
      {"given back before", true, true, false, false, false, false, 0, false, 10, 5, 10, 5, 10, 5, false},
      {"kitchen-only restaurant item", true, false, true, true, true, false, 0, false, 10, 5, 10, 5, 10, 5, false},
      {"item that moves no stock elsewhere", true, false, true, false, false, false, 0, false, 12, 5, 10, 5, 10,
       5, true},
      // Both settings are needed to leave such an item alone.
      {"restaurant lowering at the till", true, false, true, true, false, false, 0, false, 12, 5, 10, 5, 10, 5,
       true},
      {"kitchen setting outside a restaurant", true, false, true, false, true, false, 0, false, 12, 5, 10, 5, 10,
       5, true},
      {"no lowered quantity kept", true, false, false, false, false, false, 0, false, 17, 5, 10, 5, 10, 5, true,
       true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // Every case starts from fresh rows. This also replaces the connection, which is possible
    // because the query and the module of the previous case are local to the loop body and already
    // gone.
    SetUp();
    // Both settings are written for each case, since only restaurante and
    // utilizarbaixaestoquerestaurante together, on an item marked naoalteraestoque, leave the
    // stock alone.
    Executa(*c, "update configuracao set restaurante = :restaurante, utilizarbaixaestoquerestaurante = :cozinha",
            {{"restaurante", k.restaurante}, {"cozinha", k.cozinha}});
    bv::db::Query q(c.get());
    // Fixed for all cases are sequence 5, sale 100, product 1, quantity 7, lowered quantity 2 and
    // 1.5 per linked product. What varies is bound below.
    q.SetSQL(QStringLiteral("insert into produtovenda (sequencia, codvenda, codproduto, quantidade, "
                            "quantidadebaixada, baixouestoque, "
                            "voltouestoque, naoalteraestoque, estoquesecundario, codbaixarnoestoque, "
                            "quantidadeproduto, codproducao) "
                            "values (5, 100, 1, 7, 2, :b, :v, :n, :s, :cb, 1.5, :p)"));
    q.ParamByName(u"b").SetAsBoolean(k.baixou);
    q.ParamByName(u"v").SetAsBoolean(k.voltou);
    q.ParamByName(u"n").SetAsBoolean(k.naoaltera);
    q.ParamByName(u"s").SetAsBoolean(k.secundario);
    q.ParamByName(u"cb").SetAsInteger(k.codbaixarnoestoque);
    // 0 stands for an item without production. With 9 the lines of that production come back in
    // place of product 1, which keeps its 10.
    q.ParamByName(u"p").SetAsInteger(k.producao ? 9 : 0);
    q.ExecSQL();
    // Null, not zero: for such an item the sold quantity of 7 is returned, giving 10 + 7 = 17.
    if (k.semBaixada) c->ExecSQL(QStringLiteral("update produtovenda set quantidadebaixada = null"));
    // A second batch of the same item.
    c->ExecSQL(QStringLiteral(
        "insert into loteproduto (codloteproduto, codproduto, quantidadelote) values (2, 1, 4); "
        "insert into loteprodutovendanf (codloteprodutovendanf, codproduto, codloteproduto, codvenda, "
        "sequenciaprodutovenda, qlote) values (3, 1, 2, 100, 5, 3)"));
    // The give-back is called twice with product 81 and quantity 50. The second call finds the
    // item already marked and must change nothing, so a balance of 14 instead of 12 in the plain
    // case would mean it was returned twice.
    TDMUteis_PDV m(c.get());
    // The arguments disagree with the item's record; the record counts.
    for (int vez = 0; vez < 2; ++vez)
      m.VoltaEstoqueItemVenda(5, 81, 50, 50, 0, 0);
    EXPECT_NEAR(Main(1), k.main1, 1e-9);
    EXPECT_NEAR(Sec(1), k.sec1, 1e-9);
    EXPECT_NEAR(Main(77), k.main77, 1e-9);
    EXPECT_NEAR(Sec(77), k.sec77, 1e-9);
    EXPECT_NEAR(Main(80), k.main80, 1e-9);
    EXPECT_NEAR(Sec(81), k.sec81, 1e-9);
    // Product 81 is the one named in the arguments. Its main balance staying at 10 in every case
    // shows that they were not used for a stored item.
    EXPECT_NEAR(Main(81), 10, 1e-9);
    // Expects 1 also for the item that had been given back before the call: it keeps its mark
    // although this call returned nothing. The condition reads as (devolveu or voltou), then 1 or
    // 0.
    EXPECT_EQ(
        bvtest::Scalar(*c, QStringLiteral("select count(*) from produtovenda where coalesce(voltouestoque, "
                                          "false)")),
        k.devolveu || k.voltou ? 1 : 0);
    // The item has two movements in sale 100 and both are cancelled. The third row of the table
    // belongs to sale 101, so a count of 3 would mean that the sale was ignored.
    EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where cancelado")),
              k.devolveu ? 2 : 0);
    // Batch 1 goes from 6 to 6 + 2 = 8 and batch 2 from 4 to 4 + 3 = 7. Untouched they read "6 4";
    // counting the movement of sale 101 would make the first one 9.
    EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select string_agg(quantidadelote::float8::text, ' ' "
                                               "order by codloteproduto) from loteproduto")),
              k.devolveu ? QStringLiteral("8 7") : QStringLiteral("6 4"));
    // Once its quantities are back, the production is removed with its lines, and the item's
    // reference to it is set to null.
    if (k.producao) {
      EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from producao")), 0);
      EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from producaoproduto")), 0);
      EXPECT_EQ(
          bvtest::Scalar(*c, QStringLiteral("select count(*) from produtovenda where codproducao is null")),
          1);
    }
  }
}

// A sequence of 0 or below means there is no record to consult, so product, quantity, linked
// product and production come from the arguments. The calls add up on the same balances, since
// nothing is reset between them.
TEST_F(UteisPDV, WithoutAStoredItemTheArgumentsSayWhatComesBack)
{
  TDMUteis_PDV m(c.get());
  EXPECT_TRUE(m.VoltaEstoqueItemVenda(0, 1, 3, 0, 0, 0).empty());
  EXPECT_NEAR(Main(1), 13, 1e-9);
  // With a linked product the fourth argument is what returns, to product 77: 10 + 0.25. The 3 of
  // product 1 is not added, as the last check of this test confirms.
  EXPECT_TRUE(m.VoltaEstoqueItemVenda(0, 1, 3, 0.25, 77, 0).empty());
  EXPECT_NEAR(Main(77), 10.25, 1e-9);
  // A production takes precedence over the product named: 80 gets 1.5 in the main stock and 81
  // gets 2 in the secondary one.
  EXPECT_TRUE(m.VoltaEstoqueItemVenda(-1, 1, 3, 0, 0, 9).empty());
  EXPECT_NEAR(Main(80), 11.5, 1e-9);
  EXPECT_NEAR(Sec(81), 7, 1e-9);
  // A weighed quantity comes back to its last gram.
  EXPECT_TRUE(m.VoltaEstoqueItemVenda(0, 1, 0.125, 0, 0, 0).empty());
  // 10 + 3 + 0.125 = 13.125: besides this call, only the first one touched product 1.
  EXPECT_NEAR(Main(1), 13.125, 1e-9);
}

// A product whose balance is null takes the quantity given back as its balance, in either stock.
TEST_F(UteisPDV, ANullBalanceCountsFromZero)
{
  // In SQL null plus a number is null, so an update that simply added would leave these balances
  // empty and lose the quantity.
  c->ExecSQL(QStringLiteral("update produto set quantidade = null where codproduto = 1; "
                            "update produto set quantidadeestoquesecundario = null where codproduto = 81"));
  TDMUteis_PDV m(c.get());
  m.VoltaEstoqueItemVenda(0, 1, 3, 0, 0, 0);
  m.VoltaEstoqueItemVenda(0, 1, 3, 0, 0, 9); // the production record: 80 main, 81 secondary
  EXPECT_NEAR(Main(1), 3, 1e-9);
  EXPECT_NEAR(Sec(81), 2, 1e-9);
  // Product 80 kept its 10 and serves as the ordinary case beside the null one: 10 + 1.5.
  EXPECT_NEAR(Main(80), 11.5, 1e-9);
}

// A product whose row is gone cannot take its quantity back; everything else comes back, the item is
// closed as given back, and the answer names the missing product.
TEST_F(UteisPDV, AMissingProductIsReportedAndTheRestComesBack)
{
  TDMUteis_PDV m(c.get());
  // The line of product 404 is one written before a line's product had to exist.
  c->ExecSQL(
      QStringLiteral("insert into producao (codproducao) values (10); set session_replication_role = replica; "
                     "insert into producaoproduto (codproducao, codprodutoproducao, quantidadetot) values "
                     "(10, 80, 1), (10, 404, 1), (10, 81, 2); set session_replication_role = default"));
  // The missing product is the middle one of three lines, so the work has to go on past it. The
  // replica role used for the insert makes PostgreSQL skip the foreign key triggers, which is what
  // lets a line name a product that does not exist. The lines set no secondary flag, so 81 returns
  // to the main stock.
  EXPECT_EQ(m.VoltaEstoqueItemVenda(0, 1, 3, 0, 0, 10), std::vector<int32_t>{404});
  EXPECT_NEAR(Main(80), 11, 1e-9);
  EXPECT_NEAR(Main(81), 12, 1e-9);
  // The line of the missing product is deleted with the others; its quantity is not kept for a
  // later attempt.
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from producaoproduto where codproducao = 10")),
            0);
  EXPECT_EQ(m.VoltaEstoqueItemVenda(0, 404, 3, 0, 0, 0), std::vector<int32_t>{404});
  // The linked product is the one that should have received the quantity, so 405 is the code
  // reported, and product 1 is not used in its place: the next check finds it still at 10.
  EXPECT_EQ(m.VoltaEstoqueItemVenda(0, 1, 3, 2, 405, 0), std::vector<int32_t>{405});
  EXPECT_NEAR(Main(1), 10, 1e-9);

  // A stored item whose product is gone: marked given back, its batches cancelled (the batch register's row
  // goes to another product first: a product that batches name cannot be deleted).
  c->ExecSQL(QStringLiteral("update loteproduto set codproduto = 77 where codloteproduto = 1; "
                            "delete from produto where codproduto = 1; insert into produtovenda (sequencia, "
                            "codvenda, codproduto, quantidade, baixouestoque) values (5, 100, 1, 2, true)"));
  // The caller learns which product could not take its quantity, yet the item is closed all the
  // same, as the following checks show.
  EXPECT_EQ(m.VoltaEstoqueItemVenda(5, 1, 2, 0, 0, 0), std::vector<int32_t>{1});
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from produtovenda where voltouestoque")), 1);
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where cancelado")), 1);
  // An item already marked is not looked at again, so the missing product is reported the first
  // time and not on repeated calls.
  EXPECT_TRUE(m.VoltaEstoqueItemVenda(5, 1, 2, 0, 0, 0).empty());
}

// A statement that fails halfway reaches the caller and undoes what the give-back had done, so the item
// is still open and a later give-back returns its stock once.
TEST_F(UteisPDV, AFailingStepReachesTheCallerAndUndoesTheGiveBack)
{
  // The item points to production 9, and the trigger refuses to let a production be deleted. The
  // give-back therefore fails at a step that comes after others have already changed rows.
  c->ExecSQL(QStringLiteral(
      "insert into produtovenda (sequencia, codvenda, codproduto, quantidade, baixouestoque, codproducao) "
      "values (5, 100, 1, 2, true, 9); "
      "create or replace function bv_recusa_producao() returns trigger language plpgsql as "
      "$$ begin raise exception 'producao presa'; end $$; "
      "drop trigger if exists bv_recusa_producao on producao; "
      "create trigger bv_recusa_producao before delete on producao for each row "
      "execute function bv_recusa_producao()"));
  TDMUteis_PDV m(c.get());
  try {
    m.VoltaEstoqueItemVenda(5, 1, 2, 0, 0, 9);
    // ADD_FAILURE records the failure without leaving the test, so the trigger is still dropped
    // below; left in place it would block the deletes in the next SetUp.
    ADD_FAILURE() << "the failing delete was swallowed";
  } catch (const std::exception& e) {
    // The text raised inside the trigger has to survive in the exception, so that the user can be
    // told the database's reason.
    EXPECT_TRUE(bv::ExceptionMessage(e).contains(u"producao presa")) << e.what();
  }
  // The trigger goes first, because PostgreSQL does not drop a function that a trigger still uses.
  c->ExecSQL(QStringLiteral("drop trigger bv_recusa_producao on producao; drop function bv_recusa_producao()"));
  // Puts balances, production lines, the mark and the cancelled batches into one text, so a failed
  // comparison shows the whole state at once. It queries again on each call.
  const auto estado = [&] {
    return QStringLiteral("%1 %2 linhas=%3 voltou=%4 lotes=%5")
        .arg(Main(80))
        .arg(Sec(81))
        .arg(bvtest::Scalar(*c, QStringLiteral("select count(*) from producaoproduto")))
        .arg(bvtest::Scalar(*c, QStringLiteral("select count(*) from produtovenda where voltouestoque")))
        .arg(bvtest::Scalar(*c, QStringLiteral("select count(*) from loteprodutovendanf where cancelado")));
  };
  // These are the fixture's starting values: the returned quantities, the mark and the batch
  // cancellation were undone along with the failed step.
  EXPECT_EQ(estado(), QStringLiteral("10 5 linhas=2 voltou=0 lotes=0"));
  m.VoltaEstoqueItemVenda(5, 1, 2, 0, 0, 9);
  m.VoltaEstoqueItemVenda(5, 1, 2, 0, 0, 9);
  // With the trigger gone the same call succeeds: 10 + 1.5 and 5 + 2, both lines deleted, the item
  // marked, and the single batch movement of sale 100 cancelled. The repeated call adds nothing.
  EXPECT_EQ(estado(), QStringLiteral("11.5 7 linhas=0 voltou=1 lotes=1"));
}

TEST_F(UteisPDV, SettingsAndTheSecondaryFlagAreReadAfresh)
{
  TDMUteis_PDV m(c.get());
  EXPECT_FALSE(m.Restaurante());
  EXPECT_FALSE(m.UtilizaBaixaEstoqueRestaurante());
  // Each setting alone, so that a column read into another member shows.
  using C = TDMUteis_PDV::TConfiguracaoEstoque;
  // Ties a column, written as table and column, to the member that must receive it. A new Boolean
  // setting needs a row here to be covered.
  const std::pair<const char*, bool C::*> colunas[] = {
      {"configuracao.utilizabaixaautomaticacomposicao", &C::utilizabaixaautomaticacomposicao},
      {"configuracao.prodbaixardireto", &C::prodbaixardireto},
      {"configuracao.estoquenegativo", &C::estoquenegativo},
      {"configuracao.alertaquantidademaxima", &C::alertaquantidademaxima},
      {"configuracao.utilizarbaixaestoquerestaurante", &C::utilizarbaixaestoquerestaurante},
      {"configuracao.restaurante", &C::restaurante},
      {"configuracao2.pdvbaixaestoquesomenteaofinalizarvenda", &C::pdvbaixaestoquesomenteaofinalizarvenda},
  };
  // Each pass turns on one column and turns the other six off, then compares all seven members.
  // Two members filled from each other's columns would pass with everything on, but not this way.
  for (const auto& [ligada, membroLigado] : colunas) {
    SCOPED_TRACE(ligada);
    for (const auto& [coluna, membro] : colunas) {
      const QString nome = QString::fromLatin1(coluna);
      // The part before the dot is the table and the rest the column, since the last setting lives
      // in configuracao2 and the others in configuracao.
      const qsizetype ponto = nome.indexOf(u'.');
      // Both names are pointers into the same table of cases, so comparing the pointers is enough
      // to find the column whose turn it is.
      c->ExecSQL(QStringLiteral("update %1 set %2 = %3")
                     .arg(nome.left(ponto), nome.mid(ponto + 1), coluna == ligada ? "true" : "false"));
    }
    // A value other than the fixture's 1, so that the check below shows the key being read from
    // the row.
    c->ExecSQL(QStringLiteral("update configuracao set codconfiguracao = 3"));
    const C cfg = m.ReabreConfiguracaoUteisPDV();
    EXPECT_EQ(cfg.codconfiguracao, 3);
    for (const auto& [coluna, membro] : colunas)
      EXPECT_EQ(cfg.*membro, membro == membroLigado) << coluna;
    EXPECT_EQ(m.Restaurante(), membroLigado == &C::restaurante);
    EXPECT_EQ(m.UtilizaBaixaEstoqueRestaurante(), membroLigado == &C::utilizarbaixaestoquerestaurante);
  }
  c->ExecSQL(
      QStringLiteral("insert into produtovenda (sequencia, codvenda, codproduto, estoquesecundario) values "
                     "(5, 100, 1, true)"));
  // Item 5 exists with the flag set; item 6 has no row, which answers false just like a flag that
  // is off.
  EXPECT_TRUE(m.GetEstoqueSecundario(5));
  EXPECT_FALSE(m.GetEstoqueSecundario(6));
  // A failing read answers false, raising nothing.
  c->StartTransaction();
  // Renaming the column makes the module's select fail. PostgreSQL undoes table changes with the
  // transaction, so the rollback below brings the column back, and the last read shows the module
  // working again after the failure.
  c->ExecSQL(QStringLiteral("alter table produtovenda rename column estoquesecundario to outro"));
  EXPECT_FALSE(m.GetEstoqueSecundario(5));
  c->Rollback();
  EXPECT_TRUE(m.GetEstoqueSecundario(5));
  c->ExecSQL(QStringLiteral("update configuracao set restaurante = true"));
  // The setting was changed behind the module's back and is seen without a call to reopen the
  // settings.
  EXPECT_TRUE(m.Restaurante());
  c->ExecSQL(QStringLiteral("delete from configuracao2"));
  // restaurante is still true, but the join with an empty configuracao2 returns no row, and
  // without a row the answer is false.
  EXPECT_FALSE(m.Restaurante());
}

// Every statement once, with its parameters bound and its options, inside a transaction that is undone;
// the reads declare their columns whole, of their kinds (b Boolean, i integer, f float, t text; "!" read-only).
// The statements that run as the module writes them, compared whole: a changed condition or column that
// still runs on the schema is caught here.
TEST(UteisPDVTextos, StatementsKeptAsWrittenAreTheirTextsWhole)
{
  // Looked up by name through a static function, so neither a connection nor the fixture is
  // needed.
  const std::pair<const char*, const char*> casos[] = {
      {"QConfiguracao",
       "select c1.codconfiguracao, c1.utilizabaixaautomaticacomposicao, c1.prodbaixardireto, c1.estoquenegativo, "
       "c1.alertaquantidademaxima, c1.utilizarbaixaestoquerestaurante, c1.restaurante, "
       "c2.pdvbaixaestoquesomenteaofinalizarvenda from configuracao c1, configuracao2 c2"},
      {"QGetEstoqueSecundario", "select estoquesecundario from produtovenda where sequencia = :sequencia"},
      {"QTestaAlterouEstoque", "select naoalteraestoque from produtovenda where sequencia =:sequencia"},
      {"QTestaBaixouEstoque", "select pv.baixouestoque from produtovenda pv where pv.sequencia =:sequencia"},
      {"QVerificaTipoProduto", "select tipo from produto where codproduto =:codproduto"},
      {"TabProducaoProduto", "select * from producaoproduto where codproducao =:codproducao"},
      {"QDeletaProdutoProducao", "delete from producaoproduto where codproducao =:codproducao"},
      {"QDeletaProducao", "delete from producao where codproducao =:codproducao"},
      {"QApagaCodproducaoProdutovenda", "update produtovenda set codproducao =null where sequencia=:sequencia"},
      {"QMarcaVoltouEstoque", "update produtovenda set voltouestoque = true where sequencia =:sequencia"},
  };
  for (const auto& [nome, sql] : casos)
    EXPECT_EQ(TDMUteis_PDV::Sql(nome).simplified(), QString::fromUtf8(sql)) << nome;
}

TEST_F(UteisPDV, EveryStatementRunsOnTheSchema)
{
  // Edits stay in the dataset for all but the item's own reads.
  const std::set<QString> diretas{"QGetEstoqueSecundario", "QItemEstoque"};
  // Entries are in alphabetical order, as the found columns are sorted and joined before the
  // comparison. A statement without an entry is run but has no columns to compare.
  const std::map<QString, QString> colunasDe{
      {"QConfiguracao",
       "alertaquantidademaxima:b codconfiguracao:i estoquenegativo:b pdvbaixaestoquesomenteaofinalizarvenda:b! "
       "prodbaixardireto:b restaurante:b utilizabaixaautomaticacomposicao:b utilizarbaixaestoquerestaurante:b"},
      {"QGetEstoqueSecundario", "estoquesecundario:b"},
      {"QTestaAlterouEstoque", "naoalteraestoque:b"},
      {"QTestaBaixouEstoque", "baixouestoque:b"},
      {"QVerificaTipoProduto", "tipo:t"},
      {"TabProducaoProduto",
       "codperdaprodutoproducaomaquina:i codproducao:i codprodutoproducao:i codprodutoproducaomaquina:i "
       "estoquesecundario:b naoalteraestoque:b pesoporunidade:f porcentagemcomposicao:f quantidadetot:f "
       "quantidadeunt:f sequencia:i"},
      {"QListaLoteProdutoVenda", "codloteprodutovendanf:i"},
  };
  // Whatever is not Boolean, integer or floating reads as text, so a date column would show as "t"
  // here, unlike in the other module's test.
  const auto tipo = [](const bv::db::Field& f) {
    const bv::db::TFieldType t = f.DataType();
    const char* k = t == bv::db::ftBoolean                                                  ? "b"
                    : t == bv::db::ftInteger || t == bv::db::ftSmallint || t == bv::db::ftLargeint ? "i"
                    : t == bv::db::ftFloat || t == bv::db::ftBCD || t == bv::db::ftFMTBcd     ? "f"
                                                                                             : "t";
    return QString::fromLatin1(k) + QString::fromLatin1(f.ReadOnly() ? "!" : "");
  };
  // The list includes updates and deletes; the rollback after the loop takes back what they did to
  // the fixture's rows.
  c->StartTransaction();
  for (int i = 0; i < TDMUteis_PDV::QtdNomes; ++i) {
    const char* nome = TDMUteis_PDV::Nomes[i];
    SCOPED_TRACE(nome);
    bv::db::Query q(c.get());
    // Gives a query of the caller's own the text, the parameters and the options registered under
    // that name.
    TDMUteis_PDV::Prepara(q, nome);
    EXPECT_EQ(q.SQLText(), TDMUteis_PDV::Sql(nome));
    EXPECT_EQ(q.CachedUpdates(), !diretas.count(QString::fromLatin1(nome)));
    // FindParam gives null for a name the statement does not use, so one list of names serves them
    // all. The value 1 only has to fit the type.
    for (const char* p : {"sequencia", "codproduto", "codproducao", "codvenda"})
      if (auto* par = q.FindParam(QString::fromLatin1(p))) par->SetAsInteger(1);
    if (auto* par = q.FindParam(u"quantidade")) par->SetAsFloat(1);
    const QString sql = q.SQLText().trimmed().toLower();
    // The cast to void drops what ExecSQL returns, so that both branches of the conditional have
    // the same type.
    EXPECT_NO_THROW(sql.startsWith(u"select") ? q.Open() : void(q.ExecSQL()));
    const auto esperado = colunasDe.find(QString::fromLatin1(nome));
    if (esperado == colunasDe.end()) continue;
    QStringList colunas;
    for (int f = 0; f < q.FieldCount(); ++f)
      colunas << q.Fields(f).FieldName() + u':' + tipo(q.Fields(f));
    colunas.sort();
    // Names are taken as the query gives them, without lowering, so their case is part of what is
    // compared.
    EXPECT_EQ(colunas.join(u' '), esperado->second);
  }
  c->Rollback();
  // An unknown name raises in both entry points, so a misspelt name stops at once instead of
  // running an empty statement.
  EXPECT_THROW(TDMUteis_PDV::Sql("QOutra"), bv::Exception);
  bv::db::Query q(c.get());
  EXPECT_THROW(TDMUteis_PDV::Prepara(q, "QOutra"), bv::Exception);
}

} // namespace

} // namespace test_dmuteis_pdv
