// Production from recipes, stock in of purchase items and production orders: the runs and lines they
// record, the balances they move, and undoing each exactly once.
#include "BancoEstoque.h"

#include "entities/product/stock/bvEstoque.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"

namespace test_producao {

using namespace teste;
using TM = TTipoMovimentacao;

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Numero;

// Common ground for the tests below: composite 1 at balance 0 and the plain components 80 and 81
// at 10 each. No recipe exists until a test calls Receita or Vinculo, so a test can also start
// from a composite that has none.
class Producao : public BancoEstoque {
protected:
  // The base part must run first: it opens the connection that the stock object is built on and
  // empties produto before these three rows go in.
  void SetUp() override
  {
    BancoEstoque::SetUp();
    e = TbvEstoque::New(c.get());
    Produto(1, "Composto", 0);
    Produto(80, "Normal", 10);
    Produto(81, "Normal", 10);
  }
  // One unit of product 1 takes q80 of product 80 and q81 of product 81. With the usual 0.5 and 2,
  // a run of 2 units moves 1 and 4.
  void Receita(double q80, double q81)
  {
    Vinculo(1, 80, q80);
    Vinculo(1, 81, q81);
  }
  // The purchase item with its CFOP (0: none).
  void Compra(int item, int compra, int produto, double quantidade, int cfop = 0)
  {
    // A CFOP of 0 is stored as null, unlike the sale item helper, which stores the 0. Codes are
    // not checked here, and tests use that to record items whose product or CFOP has no row.
    Executa(*c,
            QStringLiteral("insert into produtocompra (codprodutocompra, codcompra, codproduto, quantidade, codcfop) "
                           "values (:item, :compra, :produto, :quantidade, :cfop)"),
            {{"item", item},
             {"compra", compra},
             {"produto", produto},
             {"quantidade", quantidade},
             {"cfop", cfop > 0 ? bv::Value(cfop) : bv::Value::Null()}});
  }
  // Works on the fixture's own connection, so what it writes is visible to the reads on c. Its
  // Producao, Entrada and OrdemProducao parts are what the tests drive.
  std::shared_ptr<ibvEstoque> e;
};

// Each case makes one stand-alone run from a single recipe line and compares the stored line and
// both balances with hand-worked values.
TEST_F(Producao, LineTotalsAreTheRecipeTimesTheQuantityAtFourPlaces)
{
  // Exact halves go to the even fourth digit: 0.12345 gives 0.1234 and 0.12355 gives 0.1236, while
  // 0.123450001 is past the half and gives 0.1235. The product is rounded, not the factors: 0.125
  // x 0.01 = 0.00125 gives 0.0012, and 0.0003 x 0.5 = 0.00015 gives 0.0002.
  const struct {
    double unidade, quantidade, total;
  } casos[] = {{0.12345, 1, 0.1234},  {0.12355, 1, 0.1236},  {0.123450001, 1, 0.1235}, {0.3333, 3, 0.9999},
               {0.125, 0.01, 0.0012}, {0.0003, 0.5, 0.0002}, {2.0 / 3.0, 1, 0.6667},   {0.5, 0, 0},
               {2, 0.125, 0.25}, {0.5, -2, -1}}; // a negative quantity moves the other way
  for (const auto& k : casos) {
    // Each case starts with one recipe line and balances of 10, also for product 1. The run rows
    // of earlier cases stay, which is why the reads below select by run.
    Executa(*c, QStringLiteral("delete from produtoorigemfinal; delete from producaoproduto; "
                        "update produto set quantidade = 10"));
    Vinculo(1, 80, k.unidade);
    const int run = e->Producao()->CriarProducaoAvulsa(1, k.quantidade);
    EXPECT_NEAR(
        Numero(*c, QStringLiteral("select quantidadetot from producaoproduto where codproducao = :run"), {{"run", run}}),
        k.total, 1e-12)
        << k.unidade << " x " << k.quantidade;
    // The quantity per unit is kept as the recipe has it, without rounding: 2/3 is stored in full
    // although its line total is 0.6667.
    EXPECT_DOUBLE_EQ(
        Numero(*c, QStringLiteral("select quantidadeunt from producaoproduto where codproducao = :run"), {{"run", run}}),
        k.unidade);
    // The component moves by the rounded total, so 0.12345 leaves 9.8766. With 0.5 x -2 the
    // component rises to 11 and the product falls to 8.
    EXPECT_NEAR(Saldo(80), 10 - k.total, 1e-9);
    EXPECT_NEAR(Saldo(1), 10 + k.quantidade, 1e-9); // stand-alone: the product rises, once
  }
}

// The lines are stored in the recipe's order, which is not the components' own.
TEST_F(Producao, TheLinesFollowTheRecipesOrder)
{
  // Component 81 is linked before 80 on purpose: ordering by component code would give 80 81 and
  // fail the comparison.
  Vinculo(1, 81, 2);
  Vinculo(1, 80, 0.5);
  const int run = e->Producao()->CriarProducaoAvulsa(1, 1);
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select string_agg(codprodutoproducao::text, ' ' order by sequencia) from "
                                             "producaoproduto where codproducao = :run"),
                          {{"run", run}}),
            QStringLiteral("81 80"));
}

// A run points back to its document through one of four columns, picked by the kind of movement.
// Each case checks the column that is filled and also that the other three stay null.
TEST_F(Producao, EachSourceKeepsItsDocumentInItsOwnColumnOnly)
{
  Receita(0.5, 2);
  auto p = e->Producao();
  const char* colunas[] = {"codvenda", "codpedido", "codentrega", "codordemproducao"};
  const struct {
    TM tipo;
    const char* coluna; // nullptr: stand-alone, no document and no item
  } casos[] = {{TM::tmVenda, "codvenda"},
               {TM::tmPedido, "codpedido"},
               {TM::tmEntrega, "codentrega"},
               {TM::tmOrdemProducao, "codordemproducao"},
               {TM::tmVenda, nullptr}};
  for (const auto& k : casos) {
    // The same document 100 and item 5 serve each kind, so only the kind decides where the 100
    // ends up. In the stand-alone case neither op nor the kind is used.
    TOperacaoSaida op;
    op.CodOperacao = 100;
    op.Sequencia = 5;
    op.CodProduto = 1;
    op.Quantidade = 1;
    const int run = k.coluna ? p->CriarProducaoSaida(k.tipo, op) : p->CriarProducaoAvulsa(1, 1);
    // Builds the condition for the case. For an order it reads: sequenciaitem = 5 and codvenda is
    // null and codpedido = 100 and codentrega is null and codordemproducao is null. Stand-alone,
    // all five must be null.
    QString filtro = k.coluna ? QStringLiteral("sequenciaitem = 5") : QStringLiteral("sequenciaitem is null");
    for (const char* col : colunas)
      filtro += QStringLiteral(" and %1 %2").arg(QLatin1String(col),
                                                 k.coluna && qstrcmp(col, k.coluna) == 0 ? QStringLiteral("= 100")
                                                                                        : QStringLiteral("is null"));
    // The word and_filtro inside the text is a marker that is replaced by the condition built
    // above; only the run key is bound as a parameter.
    EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao where codproducao = :run and codcompra is null "
                                        "and codpedidovenda is null and codproducaomaquina is null and not tipoentrada "
                                        "and status = 'Produzido' and codprodutogerado = 1 and qtdproducao = 1 and and_filtro")
                             .replace(QStringLiteral("and_filtro"), filtro),
                     {{"run", run}}),
              1)
        << (k.coluna ? k.coluna : "stand-alone");
  }
}

// First the check of component balances, then the calls that must be refused. The check only
// answers true or false for a shortage but raises an error when there is no recipe at all.
TEST_F(Producao, TheRecipeCheckAndTheRunsThatAreRefused)
{
  // One unit of product 1 now takes 0.5 of 80, 2 of 81 and 1 of 82. Product 82 starts below zero
  // and may go further down, so it must not stop the check.
  Receita(0.5, 2);
  Produto(82, "Normal", -5, true);
  Vinculo(1, 82, 1);
  Executa(*c, QStringLiteral("update produto set quantidade = 0.99995 where codproduto = 80"));
  auto p = e->Producao();
  // 80 holds 1 (stored at 4 places); a need of 1.00004 is 1 at 4 places, 1.0001 is not; 82 may go negative.
  const struct {
    // Quantities of product 1. For 2.0002 the need of 80 is 1.0001 against 1, so it fails by one
    // unit of the fourth place. For 5.1 component 81 is short too: 10.2 against 10.
    double quantidade;
    bool cobre;
  } casos[] = {{2, true}, {2.00008, true}, {2.0002, false}, {5.1, false}};
  for (const auto& k : casos)
    EXPECT_EQ(p->VerificaQuantidade(1, k.quantidade), k.cobre) << k.quantidade;
  // A component that may go negative passes and the check goes on: the short line after it still fails.
  Produto(2, "Composto", 0);
  // One unit of product 2 needs 1 of 82, which holds -5 but may go negative, and then 20 of 81,
  // which holds only 10. Stopping with success at the first line would wrongly give true.
  Vinculo(2, 82, 1);
  Vinculo(2, 81, 20);
  EXPECT_FALSE(p->VerificaQuantidade(2, 1));
  EXPECT_TRUE(p->PossuiReceita(1));
  EXPECT_FALSE(p->PossuiReceita(80));

  // This operation has a valid recipe behind it, so a refusal can only come from the kind of
  // movement. The next one names product 80, which has no recipe, to show which of two errors is
  // reported first.
  TOperacaoSaida op;
  op.CodProduto = 1;
  op.Quantidade = 1;
  TOperacaoSaida semReceita;
  semReceita.CodProduto = 80;
  semReceita.Quantidade = 1;
  TOperacaoEntrada entrada;
  entrada.CodProduto = 1;
  const struct {
    // Each row is a call that must fail and the exact message expected. Stock out refuses
    // order-sales and purchases, stock in refuses the five kinds listed, and a missing recipe is
    // reported before an unsupported kind.
    const char* caso;
    std::function<void()> f;
    const char* mensagem;
  } recusas[] = {
      {"no recipe", [&] { p->VerificaQuantidade(80, 1); }, "Sem Itens na Composição"},
      {"out for an order-sale", [&] { p->CriarProducaoSaida(TM::tmPedidoVenda, op); },
       "Operação Não Suportada"},
      {"out for a purchase", [&] { p->CriarProducaoSaida(TM::tmCompra, op); }, "Operação Não Suportada"},
      {"in for a sale", [&] { p->CriarProducaoEntrada(TM::tmVenda, entrada); }, "Operação Não Suportada"},
      {"in for an order", [&] { p->CriarProducaoEntrada(TM::tmPedido, entrada); }, "Operação Não Suportada"},
      {"in for a delivery", [&] { p->CriarProducaoEntrada(TM::tmEntrega, entrada); },
       "Operação Não Suportada"},
      {"in for an order-sale", [&] { p->CriarProducaoEntrada(TM::tmPedidoVenda, entrada); },
       "Operação Não Suportada"},
      {"in for a production order", [&] { p->CriarProducaoEntrada(TM::tmOrdemProducao, entrada); },
       "Operação Não Suportada"},
      {"the recipe before the kind", [&] { p->CriarProducaoSaida(TM::tmPedidoVenda, semReceita); },
       "Sem Itens na Composição"},
      {"the recipe before the kind, in",
       [&] {
         // Uses an operation of its own with both faults, a product without a recipe and an
         // unsupported kind. The shared one must keep product 1 for the rows that test the kind
         // alone.
         TOperacaoEntrada venda;
         venda.CodProduto = 80;
         p->CriarProducaoEntrada(TM::tmVenda, venda);
       },
       "Sem Itens na Composição"},
      {"stand-alone without recipe", [&] { p->CriarProducaoAvulsa(80, 1); }, "Sem Itens na Composição"},
      {"in without recipe",
       [&] {
         // This changes the shared operation, which the lambdas hold by reference. It must stay
         // after the other rows that use it, or they would fail on the recipe instead of the kind.
         entrada.CodProduto = 80;
         p->CriarProducaoEntrada(TM::tmCompra, entrada);
       },
       "Sem Itens na Composição"},
  };
  // Taken after the set-up changed balance 80, so the later comparison is with the state just
  // before the refusals. Exact equality is fitting there because no arithmetic may have touched
  // the values.
  const double saldos[] = {Saldo(1), Saldo(80), Saldo(81), Saldo(82)};
  for (const auto& k : recusas) {
    // Caught by hand rather than with EXPECT_THROW, because the message has to be compared and
    // each failure has to name its case.
    try {
      k.f();
      ADD_FAILURE() << k.caso << ": no error";
    } catch (const bv::Exception& ex) {
      EXPECT_EQ(ex.Message(), QString::fromUtf8(k.mensagem)) << k.caso;
    }
  }
  // A refusal must come before anything is stored, or undo it: neither a run nor a line may remain
  // from the calls.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 0);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producaoproduto")), 0);
  // No balance moved.
  EXPECT_EQ(Saldo(1), saldos[0]);
  EXPECT_EQ(Saldo(80), saldos[1]);
  EXPECT_EQ(Saldo(81), saldos[2]);
  EXPECT_EQ(Saldo(82), saldos[3]);
}

// The two directions end differently. A stock-out run stays with its lines and is marked Desfeito,
// while a purchase run is deleted together with its lines. In both, a second undo must move
// nothing.
TEST_F(Producao, AStockOutRunIsUndoneOnceAndAPurchaseRunIsDeleted)
{
  Receita(0.5, 2);
  auto p = e->Producao();
  TOperacaoSaida op;
  op.CodOperacao = 100;
  op.Sequencia = 5;
  op.CodProduto = 1;
  op.Quantidade = 2;
  // Today, read on both sides of the call so that a midnight between them cannot fail it.
  const QString antes = QDate::currentDate().toString(Qt::ISODate);
  // Two units at 0.5 and 2 take 1 from component 80 and 4 from component 81, leaving 9 and 6.
  // Product 1 does not rise, in contrast to a stand-alone run.
  const int run = p->CriarProducaoSaida(TM::tmVenda, op);
  const QString depois = QDate::currentDate().toString(Qt::ISODate);
  EXPECT_EQ(
      Scalar(*c, QStringLiteral("select count(*) from producao where codproducao = :run and codvenda = 100 and "
                         "sequenciaitem = 5 and qtdproducao = 2 and codprodutogerado = 1 and status = 'Produzido' and not "
                         "tipoentrada and codpedido is null and codcompra is null "
                         "and datafim is null and data in (cast(:a as date), cast(:b as date))"),
             {{"run", run}, {"a", antes}, {"b", depois}}),
      1);
  // Every column the run does not set keeps a new run's value.
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select concat_ws('|', coalesce(naoalteraestoque::text, '-'), "
                                             "coalesce(codproducaomaquina::text, '-'), coalesce(codpedidovenda::text, "
                                             "'-'), coalesce(custototal::text, '-'), coalesce(datafim::text, '-'), "
                                             "coalesce(elaboradopor, '-'), coalesce(aprovadopor, '-'), "
                                             "coalesce(codloteproduto::text, '-'), coalesce(codentrega::text, '-'), "
                                             "coalesce(codordemproducao::text, '-')) from producao where codproducao = "
                                             ":run"),
                          {{"run", run}}),
            QStringLiteral("false|-|-|0|-|||0|-|-"));
  // One line per recipe line: the component, its quantity per unit and the line total.
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select string_agg(concat_ws(':', codprodutoproducao, quantidadeunt, "
                                             "quantidadetot), ' ' order by codprodutoproducao) from producaoproduto "
                                             "where codproducao = :run"),
                          {{"run", run}}),
            QStringLiteral("80:0.5:1 81:2:4"));
  // Every other column of a line keeps a new line's value.
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select string_agg(concat_ws('|', coalesce(naoalteraestoque::text, '-'), "
                                             "coalesce(pesoporunidade::text, '-'), coalesce(porcentagemcomposicao::text, "
                                             "'-'), coalesce(codprodutoproducaomaquina::text, '-'), "
                                             "coalesce(codperdaprodutoproducaomaquina::text, '-'), "
                                             "coalesce(estoquesecundario::text, '-')), ' ') from producaoproduto "
                                             "where codproducao = :run"),
                          {{"run", run}}),
            QStringLiteral("false|0|0|-|-|false false|0|0|-|-|false"));
  EXPECT_NEAR(Saldo(80), 9, 1e-9);
  EXPECT_NEAR(Saldo(81), 6, 1e-9);
  EXPECT_NEAR(Saldo(1), 0, 1e-9); // the product made for a sale keeps its own balance
  // The undo has to work from the stored lines, 1 and 4. Worked out from the new recipe it would
  // give back 7 x 2 = 14 of each component.
  Executa(*c, QStringLiteral("update produtoorigemfinal set quantidade = 7")); // a changed recipe changes nothing
  // Called twice on purpose: if the second call gave the lines back again, the balances would end
  // at 11 and 14 instead of 10.
  p->VoltaProducaoSaida(run);
  p->VoltaProducaoSaida(run);
  EXPECT_NEAR(Saldo(80), 10, 1e-9);
  EXPECT_NEAR(Saldo(81), 10, 1e-9);
  // The undone run remains as a record, with both of its lines.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao where status = 'Desfeito'")), 1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producaoproduto where codproducao = :run"), {{"run", run}}), 2);

  TOperacaoEntrada in;
  in.CodOperacao = 9;
  in.Sequencia = 3;
  in.CodProduto = 1;
  in.Quantidade = 1;
  // The recipe still holds the changed 7 per unit, so one unit raises component 81 from 10 to 17.
  // For a purchase the components go up, and the key of the run is also written back into the
  // operation passed in.
  const int runIn = p->CriarProducaoEntrada(TM::tmCompra, in);
  EXPECT_EQ(in.CodProducao, runIn);
  EXPECT_NEAR(Saldo(81), 17, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao where codproducao = :runIn and codcompra = 9 "
                                      "and tipoentrada and sequenciaitem = 3 and codprodutogerado = 1 and "
                                      "qtdproducao = 1 and status = 'Produzido' and codvenda is null"),
                   {{"runIn", runIn}}),
            1);
  // The first call lowers the components and deletes the run; the second finds no run and must
  // neither fail nor move anything.
  p->VoltaProducaoEntrada(runIn);
  p->VoltaProducaoEntrada(runIn);
  EXPECT_NEAR(Saldo(81), 10, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao where codproducao = :runIn"), {{"runIn", runIn}}), 0);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producaoproduto where codproducao = :runIn"), {{"runIn", runIn}}), 0);
  // A purchase run without lines moves nothing and goes.
  const int vazio = int(Scalar(*c, QStringLiteral("insert into producao (codprodutogerado, qtdproducao, status, "
                                                  "tipoentrada) values (1, 1, 'Produzido', true) returning codproducao")));
  // The run was inserted by hand without lines, its key read from the returning clause. With no
  // lines to take back, the only effect left is that the run is deleted.
  p->VoltaProducaoEntrada(vazio);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao where codproducao = :v"), {{"v", vazio}}), 0);
  EXPECT_NEAR(Saldo(80), 10, 1e-9);
  EXPECT_NEAR(Saldo(81), 10, 1e-9);

  // Five made stand-alone from two lines: each component goes down by its line, the product up by 5, once.
  Executa(*c, QStringLiteral("update produtoorigemfinal set quantidade = case codprodutoorigem when 80 then 0.5 "
                             "else 1.5 end"));
  // Both components start at 10: 80 falls by 0.5 x 5 = 2.5 and 81 by 1.5 x 5 = 7.5. Product 1
  // rises from 0 because no sale or other document takes it.
  p->CriarProducaoAvulsa(1, 5);
  EXPECT_NEAR(Saldo(80), 7.5, 1e-9);
  EXPECT_NEAR(Saldo(81), 2.5, 1e-9);
  EXPECT_NEAR(Saldo(1), 5, 1e-9);
}

// A run that fails halfway must leave no trace. Component 80 comes first in the recipe and could
// move, but 81 is held at exactly 10 by a check constraint, so any change to it is refused by the
// database.
TEST_F(Producao, ABalanceThatCannotMoveFailsTheWholeRunWithTheDatabasesMessage)
{
  Receita(0.5, 2);
  // The second component's balance refuses any change.
  Executa(*c, QStringLiteral("alter table produto add constraint saldo_81 check (codproduto <> 81 or quantidade = 10)"));
  auto p = e->Producao();
  TOperacaoSaida op;
  op.CodOperacao = 100;
  op.CodProduto = 1;
  op.Quantidade = 2;
  TOperacaoEntrada in;
  in.CodOperacao = 9;
  in.CodProduto = 1;
  in.Quantidade = 2;
  // The same failure through the three ways to create a run: two units would take 1 of 80 out,
  // bring 1 in, or take 1 out and also raise product 1 by 2.
  const struct {
    const char* caso;
    std::function<void()> f;
  } casos[] = {{"out", [&] { p->CriarProducaoSaida(TM::tmVenda, op); }},
               {"in", [&] { p->CriarProducaoEntrada(TM::tmCompra, in); }},
               {"stand-alone", [&] { p->CriarProducaoAvulsa(1, 2); }}};
  // In PostgreSQL a failed statement makes an open transaction refuse the statements after it
  // until a rollback. The reads after each case therefore also need the failed call to have closed
  // or rolled back what it opened.
  for (const auto& k : casos) {
    try {
      k.f();
      ADD_FAILURE() << k.caso << ": no error";
    } catch (const bv::Exception& ex) {
      // Only the constraint's name is looked for, because the text around it is the database's
      // own.
      EXPECT_TRUE(ex.Message().contains(QStringLiteral("saldo_81"))) << k.caso << ": " << ex.Message().toStdString();
    }
    // The line before it is not left moved, nor the run stored.
    EXPECT_NEAR(Saldo(80), 10, 1e-9) << k.caso;
    EXPECT_NEAR(Saldo(1), 0, 1e-9) << k.caso;
    EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 0) << k.caso;
    EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producaoproduto")), 0) << k.caso;
  }
  // A failed stock-in gives no run key back: the field still reads 0, where a successful one
  // leaves the key of its run.
  EXPECT_EQ(in.CodProducao, 0);
}

// Purchase 10 holds one item for each way to raise stock: own balance, linked product and recipe
// run. Each raise records on the item what it did, and the reversal must work from that record
// even when the product has changed since.
TEST_F(Producao, PurchaseItemsRaiseOnceAndTheReversalFollowsWhatWasRecorded)
{
  Receita(0.5, 2);
  Produto(2, "Normal", 0);
  Produto(3, "Produto Baixar", 0);
  Produto(4, "Acréscimo", 0);
  Produto(7, "Normal", 0);
  // One unit of product 3 stands for 0.25 of product 7, so the item of 0.3333 below comes to
  // 0.083325, which has more than four places.
  Vinculo(3, 7, 0.25);
  Executa(*c, QStringLiteral("insert into cfop (codcfop, codigo, naoalteraestoque) values (9, 1949, true), "
                             "(8, 1102, false)"));
  // The items that must be refused go into other purchases than 10, because raising purchase 10 as
  // a whole has to succeed.
  Compra(1, 10, 2, 10);
  Compra(2, 10, 3, 0.3333);
  Compra(3, 10, 1, 2);
  // CFOP 9 is flagged as not altering stock, so the 5 units of this item must not reach product 2.
  Compra(4, 11, 2, 5, 9);
  Compra(5, 12, 4, 1); // linked kind without a link
  Produto(84, "Produto Baixar", 0);
  Compra(12, 15, 84, 1); // the other linked kind without a link
  Compra(6, 0, 2, 1);  // an item of no purchase
  Produto(83, "Composto", 0);
  Compra(7, 13, 83, 1); // composite without a recipe
  Compra(10, 14, 2, 1, 404); // a CFOP with no row
  Compra(11, 14, 405, 1);    // a product with no row
  // A grid product raises its own balance; an add-on kind with a link raises the linked product.
  Produto(5, "Grade", 0);
  // One unit of add-on 6 stands for 2 of product 9. The item of 1.5 must therefore raise product 9
  // by 3 and leave product 6 at 0.
  Produto(6, "Acréscimo", 0);
  Produto(9, "Normal", 0);
  Vinculo(6, 9, 2);
  Compra(8, 10, 5, 4, 8); // a CFOP that moves stock
  Compra(9, 10, 6, 1.5);
  auto in = e->Entrada();
  in->SobeOperacao(TM::tmCompra, 10);
  in->SobeOperacao(TM::tmCompra, 10); // a second stock-in changes nothing
  in->SobeItem(TM::tmCompra, 4);      // its CFOP moves no stock
  // No document: nothing read, either way.
  EXPECT_EQ(bvtest::IdasAoBanco([&] {
              // Item 6 is stored with purchase code 0. If 0 were taken as a real purchase, that
              // item would be raised and product 2 would read 11 instead of 10.
              in->SobeOperacao(TM::tmCompra, 0);
              in->VoltaOperacao(TM::tmCompra, 0);
            }),
            0);
  EXPECT_NEAR(Saldo(2), 10, 1e-9);
  // The balance moves by the rounded 0.0833, while the item keeps the unrounded 0.083325, as
  // checked further down.
  EXPECT_NEAR(Saldo(7), 0.0833, 1e-9); // 0.083325 applied at 4 places
  // Two units of the composite raise its components, 80 by 0.5 x 2 = 1 and 81 by 2 x 2 = 4. The
  // composite itself stays at 0.
  EXPECT_NEAR(Saldo(80), 11, 1e-9);
  EXPECT_NEAR(Saldo(81), 14, 1e-9);
  EXPECT_NEAR(Saldo(1), 0, 1e-9);
  EXPECT_NEAR(Saldo(5), 4, 1e-9);
  EXPECT_NEAR(Saldo(6), 0, 1e-9);
  EXPECT_NEAR(Saldo(9), 3, 1e-9);
  // The record of a raise on the product's own balance: the flag is set, but link code and
  // quantity are 0 and there is no run. CFOP 8 shows that having a CFOP does not by itself keep an
  // item from moving.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where codprodutocompra = 8 and subiuestoque "
                                      "and codbaixarnoestoque = 0 and quantidadebaixar = 0 and codproducao is null")),
            1);
  // The record of a raise through a link names the product that moved and the quantity already
  // multiplied, 1.5 x 2 = 3.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where codprodutocompra = 9 and subiuestoque "
                                      "and codbaixarnoestoque = 9 and quantidadebaixar = 3")),
            1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where codprodutocompra = 1 and subiuestoque "
                                      "and codbaixarnoestoque = 0 and quantidadebaixar = 0 and codproducao is null")),
            1);
  EXPECT_EQ(
      Scalar(*c, QStringLiteral("select count(*) from produtocompra where codprodutocompra = 2 and subiuestoque and "
                         "codbaixarnoestoque = 7 and abs(quantidadebaixar - 0.083325) < 1e-12")),
      1);
  // The record of a composite is the key of its run, through which the reversal later finds the
  // components.
  EXPECT_EQ(Scalar(*c, QStringLiteral(
                "select count(*) from produtocompra where codprodutocompra = 3 and codproducao > 0")),
            1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao p join produtocompra i on i.codproducao = "
                                      "p.codproducao where i.codprodutocompra = 3 and p.codcompra = 10 and p.tipoentrada")),
            1);
  // An item whose CFOP moves no stock is passed over without an error and is not marked as raised.
  EXPECT_EQ(
      Scalar(*c, QStringLiteral("select count(*) from produtocompra where codprodutocompra = 4 and subiuestoque")),
      0);
  // A refused stock-in moves nothing and leaves its item as it was.
  const struct {
    // The item to raise and the exact message. Items 5 and 12 cover the two linked kinds without a
    // link, 7 a composite without a recipe, and 10 and 11 codes that have no row.
    int item;
    const char* mensagem;
  } recusas[] = {{5, "Sem Produto Baixar Vínculado!"},
                 {12, "Sem Produto Baixar Vínculado!"},
                 {7, "Sem Itens na Composição"},
                 {10, "CFOP de código 404 não encontrado"},
                 {11, "Produto 405 não encontrado"}};
  const double saldos[] = {Saldo(1), Saldo(80), Saldo(81), Saldo(82)};
  for (const auto& k : recusas) {
    try {
      in->SobeItem(TM::tmCompra, k.item);
      ADD_FAILURE() << k.item << ": no error";
    } catch (const bv::Exception& ex) {
      EXPECT_EQ(ex.Message(), QString::fromUtf8(k.mensagem)) << k.item;
    }
  }
  const int produtos[] = {1, 80, 81, 82};
  for (size_t i = 0; i < std::size(produtos); ++i)
    EXPECT_NEAR(Saldo(produtos[i]), saldos[i], 1e-9) << produtos[i];
  EXPECT_NEAR(Saldo(4), 0, 1e-9);
  EXPECT_NEAR(Saldo(84), 0, 1e-9);
  EXPECT_NEAR(Saldo(83), 0, 1e-9);
  EXPECT_NEAR(Saldo(2), 10, 1e-9);
  // The five refused items must still be unmarked; a flag set before the failure would make a
  // later raise skip them.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where codprodutocompra in (5, 7, 10, 11, 12) "
                                      "and not subiuestoque")),
            5);
  // The sale kind is refused here even though a purchase item with key 1 exists.
  EXPECT_THROW(in->SobeItem(TM::tmVenda, 1), bv::Exception);

  // Product 2 now has a linked kind but no link. A reversal that looked at the present kind would
  // find no product to lower; the item's record says its own balance, so 10 - 10 gives 0.
  Executa(*c, QStringLiteral("update produto set tipo = 'Produto Baixar' where codproduto = 2")); // changed since
  // Gives the reversal of purchase code 0 below an item it could lower. If 0 were read as a
  // purchase, product 2 would end at -1.
  Executa(*c, QStringLiteral("update produtocompra set subiuestoque = true where codprodutocompra = 6"));
  in->VoltaItem(TM::tmCompra, 1); // lowered on its own balance, as it was raised
  EXPECT_NEAR(Saldo(2), 0, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where codprodutocompra = 1 and "
                                      "not subiuestoque")),
            1);
  in->VoltaOperacao(TM::tmCompra, 0);
  // Item 1 was already lowered on its own, so only the other four items move. The repeat then
  // finds nothing marked as raised.
  in->VoltaOperacao(TM::tmCompra, 10);
  in->VoltaOperacao(TM::tmCompra, 10);
  for (int p : {1, 2, 5, 7, 9})
    EXPECT_NEAR(Saldo(p), 0, 1e-9) << p;
  EXPECT_NEAR(Saldo(80), 10, 1e-9);
  EXPECT_NEAR(Saldo(81), 10, 1e-9);
  // The five items of purchase 10 are back to an empty stock record, ready to be raised again
  // without remains of the first time.
  EXPECT_EQ(
      Scalar(*c, QStringLiteral("select count(*) from produtocompra where codcompra = 10 and not subiuestoque and "
                         "codbaixarnoestoque = 0 and quantidadebaixar = 0 and codproducao is null")),
      5);
  // The run made for item 3 is gone with its lines, as purchase runs are deleted rather than
  // marked.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 0);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producaoproduto")), 0);

  // Recorded as raised, an item whose CFOP moves no stock is lowered all the same: the CFOP is not read back.
  Executa(*c, QStringLiteral("update produtocompra set subiuestoque = true where codprodutocompra = 4"));
  // Product 2 is at 0 and falls by the item's 5 units to -5: the reversal does not stop at zero.
  in->VoltaItem(TM::tmCompra, 4);
  EXPECT_NEAR(Saldo(2), -5, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where codprodutocompra = 4 and not "
                                      "subiuestoque and codbaixarnoestoque = 0 and quantidadebaixar = 0")),
            1);
}

// An item not raised that still holds stock data from before is raised with its own: the reversal then
// follows what this raise did.
TEST_F(Producao, ARaiseWritesItsOwnStockDataOverWhatTheItemHeld)
{
  // Both items are inserted with leftovers that point to product 81, quantity 5 and a run 999 that
  // has no row. Each leftover would misdirect a reversal if the raise did not overwrite it.
  Produto(2, "Normal", 0);
  Produto(3, "Produto Baixar", 0);
  Vinculo(3, 80, 2);
  Executa(*c, QStringLiteral("insert into produtocompra (codprodutocompra, codcompra, codproduto, quantidade, "
                             "subiuestoque, codbaixarnoestoque, quantidadebaixar, codproducao) values "
                             "(1, 30, 2, 4, false, 81, 5, 999), (2, 30, 3, 1, false, 81, 5, 999)"));
  auto in = e->Entrada();
  in->SobeOperacao(TM::tmCompra, 30);
  // Item 1 adds its 4 to product 2, and item 2 adds 1 x 2 = 2 to the linked product 80. Product 81
  // must not move, since it appears only in the old data.
  EXPECT_NEAR(Saldo(2), 4, 1e-9);
  EXPECT_NEAR(Saldo(80), 12, 1e-9);
  EXPECT_NEAR(Saldo(81), 10, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where codprodutocompra = 1 and subiuestoque "
                                      "and codbaixarnoestoque = 0 and quantidadebaixar = 0 and codproducao is null")),
            1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where codprodutocompra = 2 and subiuestoque "
                                      "and codbaixarnoestoque = 80 and quantidadebaixar = 2 and codproducao is null")),
            1);
  // Had the old record survived, this would take 5 from product 81 for each item instead of
  // undoing the 4 and the 2.
  in->VoltaOperacao(TM::tmCompra, 30);
  for (const int p : {2, 80, 81})
    EXPECT_NEAR(Saldo(p), p == 2 ? 0 : 10, 1e-9) << p;
}

// A reversal takes back from the linked product or the run recorded on the item when its code is 1 or more:
// code 1 counts as one.
TEST_F(Producao, AReversalFollowsALinkOrRunOfCodeOne)
{
  // Run 1 is written by hand with one line of 1.5 for component 80, which differs from what the
  // recipe would give, so a reversal that recalculated from the recipe would show.
  Receita(0.5, 2);
  Produto(2, "Normal", 0);
  Executa(*c, QStringLiteral("insert into producao (codproducao, codcompra, tipoentrada) values "
                             "(1, 40, true); insert into producaoproduto (codproducao, codprodutoproducao, "
                             "quantidadetot) values (1, 80, 1.5)"));
  Executa(*c, QStringLiteral("insert into produtocompra (codprodutocompra, codcompra, codproduto, quantidade, "
                             "subiuestoque, codbaixarnoestoque, quantidadebaixar, codproducao) values "
                             "(1, 40, 2, 4, true, 1, 3, null), (2, 40, 2, 4, true, 0, 0, 1)"));
  // Balances after each step, which carry over from item to item. Item 1 takes its recorded 3 from
  // product 1. Item 2 follows run 1 and takes 1.5 from component 80, giving 8.5. Product 2, the
  // items' own product, stays at 0 both times.
  const struct {
    int item;
    double saldo1, saldo2, saldo80;
  } casos[] = {{1, -3, 0, 10}, {2, -3, 0, 8.5}};
  auto in = e->Entrada();
  for (const auto& k : casos) {
    in->VoltaItem(TM::tmCompra, k.item);
    EXPECT_NEAR(Saldo(1), k.saldo1, 1e-9) << k.item;
    EXPECT_NEAR(Saldo(2), k.saldo2, 1e-9) << k.item;
    EXPECT_NEAR(Saldo(80), k.saldo80, 1e-9) << k.item;
  }
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 0);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where not subiuestoque and "
                                      "codbaixarnoestoque = 0 and quantidadebaixar = 0 and codproducao is null")),
            2);
  // An item recorded with both a link and a run is taken back from the linked product; the run stays.
  Executa(*c, QStringLiteral("insert into producao (codproducao, codcompra, tipoentrada) values (2, 40, true);"
                             "insert into producaoproduto (codproducao, codprodutoproducao, quantidadetot) values "
                             "(2, 80, 1.5);"
                             "insert into produtocompra (codprodutocompra, codcompra, codproduto, quantidade, "
                             "subiuestoque, codbaixarnoestoque, quantidadebaixar, codproducao) values "
                             "(3, 40, 2, 4, true, 1, 2, 2)"));
  // Takes the recorded 2 from product 1, from -3 to -5. Following run 2 as well would have brought
  // component 80 from 8.5 down to 7.
  in->VoltaItem(TM::tmCompra, 3);
  EXPECT_NEAR(Saldo(1), -5, 1e-9);
  EXPECT_NEAR(Saldo(80), 8.5, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao where codproducao = 2")), 1);
}

// A purchase whose item fails moves none of its items, on the way in and on the way back.
TEST_F(Producao, APurchaseWithAFailingItemMovesNoneOfItsItems)
{
  // Item 1 alone would raise product 2 by 10. Item 2 is of a linked kind without a link, so the
  // purchase fails as a whole and that 10 must not remain.
  Produto(2, "Normal", 0);
  Produto(4, "Acréscimo", 0); // no link
  Compra(1, 20, 2, 10);
  Compra(2, 20, 4, 1);
  auto in = e->Entrada();
  try {
    in->SobeOperacao(TM::tmCompra, 20);
    ADD_FAILURE() << "no error";
  } catch (const bv::Exception& ex) {
    EXPECT_EQ(ex.Message(), QStringLiteral("Sem Produto Baixar Vínculado!"));
  }
  EXPECT_NEAR(Saldo(2), 0, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where subiuestoque")), 0);

  // Item 1 does succeed when raised alone, which shows that it was held back only by the other
  // item. It also gives the reversal below something to lose.
  in->SobeItem(TM::tmCompra, 1);
  // Recorded as raised on a product that has no row: its reversal fails.
  Executa(*c, QStringLiteral("update produtocompra set subiuestoque = true, codbaixarnoestoque = 404, "
                             "quantidadebaixar = 1 where codprodutocompra = 2"));
  // Item 2 points to product 404, which has no row. The 10 of item 1 must stay on product 2, and
  // both items must stay marked as raised.
  EXPECT_THROW(in->VoltaOperacao(TM::tmCompra, 20), bv::Exception);
  EXPECT_NEAR(Saldo(2), 10, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where codcompra = 20 and subiuestoque")),
            2);
}

// An order item takes its components down and its own product up, and stores the key of the run.
// The reversal uses that run, marks it Desfeito and clears the item, so that the item can be
// produced again.
TEST_F(Producao, ProductionOrderItemsAreProducedAndReversedOnce)
{
  Receita(0.5, 2);
  Produto(2, "Normal", 0);
  Executa(*c, QStringLiteral(
      "insert into ordemproducaoproduto (codordemproducaoproduto, codordemproducao, codproduto, "
      "produzido) values (1, 50, 1, 4), (2, 51, 2, 1), (3, 52, 1, 1), (4, 0, 1, 1)"));
  Vinculo(5, 80, 1); // a recipe of another product
  auto op = e->OrdemProducao();
  // Four units take 0.5 x 4 = 2 of component 80 and 2 x 4 = 8 of component 81, and raise product 1
  // by 4. Producing item 1 again on its own must add nothing.
  op->ProduzirOperacao(50);
  op->ProduzirItem(1); // already produced
  op->ProduzirOperacao(0); // no order: nothing read
  // Item 4 is stored under order code 0. If 0 were read as an order, its unit would bring product
  // 1 to 5.
  EXPECT_NEAR(Saldo(1), 4, 1e-9);
  EXPECT_NEAR(Saldo(80), 8, 1e-9);
  EXPECT_NEAR(Saldo(81), 2, 1e-9);
  // The key is read back from the item, since producing is called here without using a return
  // value.
  const int run = int(
      Scalar(*c, QStringLiteral("select codproducao from ordemproducaoproduto where codordemproducaoproduto = 1")));
  EXPECT_EQ(
      Scalar(*c, QStringLiteral("select count(*) from producao where codproducao = :run and codordemproducao = 50 and "
                         "sequenciaitem = 1 and qtdproducao = 4 and status = 'Produzido' and not tipoentrada"), {{"run", run}}),
      1);
  // The run is of the item's product, one line per recipe line.
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select p.codprodutogerado || ':' || string_agg(l.codprodutoproducao || '=' "
                                            "|| l.quantidadetot, ' ' order by l.codprodutoproducao) from producao p "
                                            "join producaoproduto l on l.codproducao = p.codproducao where "
                                            "p.codproducao = :run group by p.codprodutogerado"),
                          {{"run", run}}),
            u"1:80=2 81=8");

  // The product goes down by what was produced, also when the item was changed since.
  Executa(*c, QStringLiteral("update ordemproducaoproduto set produzido = 9 where codordemproducaoproduto = 1"));
  // Item 4 now counts as produced but has no run. If order code 0 were read, the reversal on the
  // next line would raise the error for a missing run.
  Executa(*c, QStringLiteral("update ordemproducaoproduto set baixouestoque = true where codordemproducaoproduto = 4"));
  op->VoltaOperacao(0);
  // The run recorded 4 units, while the item now says 9. Lowering by 4 brings product 1 to 0; by 9
  // it would be -5. The second call must find the item no longer marked.
  op->VoltaItem(1);
  op->VoltaItem(1);
  EXPECT_NEAR(Saldo(1), 0, 1e-9);
  EXPECT_NEAR(Saldo(80), 10, 1e-9);
  EXPECT_NEAR(Saldo(81), 10, 1e-9);
  // Both flags are cleared and the run key is removed, so the item looks as if it had not been
  // produced.
  EXPECT_EQ(
      Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where codordemproducaoproduto = 1 and "
                         "not baixouestoque and not voltouestoque and codproducao is null")),
      1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao where codproducao = :run and status = 'Desfeito'"), {{"run", run}}),
            1);
  // The item is produced with its present quantity of 9, which brings product 1 to 9. It gets a
  // new run; the undone one is not used again.
  op->ProduzirItem(1); // a new run
  EXPECT_NE(
      Scalar(*c, QStringLiteral("select codproducao from ordemproducaoproduto where codordemproducaoproduto = 1")),
      run);
  EXPECT_NEAR(Saldo(1), 9, 1e-9);

  // The calls run in this order, and several change data first that later rows see. Item 2 must be
  // refused as unproduced before a later row marks it as produced, and the recipe of product 1 is
  // deleted halfway through.
  const struct {
    std::function<void()> f;
    const char* mensagem;
  } recusas[] = {
      {[&] { op->ProduzirItem(2); }, "Somente produtos do tipo composto podem ser produzidos."},
      {[&] { // a product without its row reads as a plain one
         Executa(*c, QStringLiteral("insert into ordemproducaoproduto (codordemproducaoproduto, codordemproducao, "
                                    "codproduto, produzido) values (5, 53, 999, 1)"));
         op->ProduzirItem(5);
       },
       "Somente produtos do tipo composto podem ser produzidos."},
      {[&] { // a kind other than plain, even with a recipe
         Produto(3, "Grade", 0);
         Vinculo(3, 80, 1);
         Executa(*c, QStringLiteral("insert into ordemproducaoproduto (codordemproducaoproduto, codordemproducao, "
                                    "codproduto, produzido) values (6, 54, 3, 1)"));
         op->ProduzirItem(6);
       },
       "Somente produtos do tipo composto podem ser produzidos."},
      {[&] {
         // Item 3 is of composite 1, so the kind passes and only the missing recipe is left to
         // refuse it. The message differs from the one given when a run is created directly.
         Executa(*c, QStringLiteral("delete from produtoorigemfinal where codprodutofinal = 1"));
         op->ProduzirItem(3);
       },
       "O produto não possui receita."},
      {[&] {
         // Marks the plain item 2 as produced without a run key. The kind of the product plays no
         // part in the message: the missing run is what is reported.
         Executa(*c, QStringLiteral(
             "update ordemproducaoproduto set baixouestoque = true where codordemproducaoproduto = 2"));
         op->VoltaItem(2);
       },
       "Não existe produção registrada para este item."},
      {[&] { // a run key below zero is none either
         Executa(*c, QStringLiteral("insert into ordemproducaoproduto (codordemproducaoproduto, codordemproducao, "
                                    "codproduto, produzido, baixouestoque, codproducao) values "
                                    "(7, 55, 1, 1, true, -1)"));
         op->VoltaItem(7);
       },
       "Não existe produção registrada para este item."},
  };
  // Taken after item 1 was produced a second time, so the values to keep are 9 for product 1, 10 -
  // 4.5 = 5.5 for 80 and 10 - 18 = -8 for 81.
  const double saldos[] = {Saldo(1), Saldo(80), Saldo(81), Saldo(82)};
  for (const auto& k : recusas) {
    try {
      k.f();
      ADD_FAILURE() << k.mensagem << ": no error";
    } catch (const bv::Exception& ex) {
      EXPECT_EQ(ex.Message(), QString::fromUtf8(k.mensagem));
    }
  }
  // Nothing moved on any refusal.
  const int produtos[] = {1, 80, 81, 82};
  for (size_t i = 0; i < std::size(produtos); ++i)
    EXPECT_NEAR(Saldo(produtos[i]), saldos[i], 1e-9) << produtos[i];
  EXPECT_NEAR(Saldo(2), 0, 1e-9);
  EXPECT_NEAR(Saldo(3), 0, 1e-9);
  // Items 3, 5 and 6 were refused while being produced and must not be marked. Item 2 is left out
  // because its flag was set by hand.
  EXPECT_EQ(
      Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where codordemproducaoproduto in (3, 5, 6) and "
                         "baixouestoque")),
      0);
  // The refused reversal leaves the flag and even the unusable key as they were.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where codordemproducaoproduto = 7 and "
                                      "baixouestoque and codproducao = -1")),
            1);
}

// An item marked produced and given back is left alone by both directions.
TEST_F(Producao, AnItemProducedAndGivenBackIsLeftAlone)
{
  // The item is marked both produced and given back and has no run. The first flag keeps it from
  // being produced, and the second keeps it from being reversed.
  Receita(0.5, 2);
  Executa(*c, QStringLiteral(
      "insert into ordemproducaoproduto (codordemproducaoproduto, codordemproducao, codproduto, produzido, "
      "baixouestoque, voltouestoque) values (1, 70, 1, 2, true, true)"));
  auto op = e->OrdemProducao();
  // None of the four calls may raise an error either. A reversal that passed over the second flag
  // would fail here because the item has no run key.
  op->ProduzirItem(1);
  op->VoltaItem(1);
  op->ProduzirOperacao(70);
  op->VoltaOperacao(70);
  EXPECT_NEAR(Saldo(1), 0, 1e-9);
  EXPECT_NEAR(Saldo(80), 10, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where baixouestoque and "
                                      "voltouestoque and codproducao is null")),
            1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 0);
}

// A produced item whose run row is gone gives back no components and lowers the product by the item's own
// quantity.
TEST_F(Producao, AReversalWhoseRunIsGoneLowersTheProductByTheItem)
{
  // The item names run 999, which has no row. That is a different case from an item without a key,
  // which is refused with an error.
  Receita(0.5, 2);
  Executa(*c, QStringLiteral("update produto set quantidade = 5 where codproduto = 1"));
  Executa(*c, QStringLiteral(
      "insert into ordemproducaoproduto (codordemproducaoproduto, codordemproducao, codproduto, produzido, "
      "baixouestoque, voltouestoque, codproducao) values (1, 75, 1, 3, true, false, 999)"));
  e->OrdemProducao()->VoltaItem(1);
  // Without a run the item's own 3 units are used: 5 - 3 = 2. The components stay at 10, because
  // the lines that would say what to give back do not exist and the recipe is not used in their
  // place.
  EXPECT_NEAR(Saldo(1), 2, 1e-9);
  EXPECT_NEAR(Saldo(80), 10, 1e-9);
  EXPECT_NEAR(Saldo(81), 10, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where codordemproducaoproduto = 1 "
                                      "and not baixouestoque and not voltouestoque and codproducao is null")),
            1);
}

// An item given back earlier is produced again with its give-back flag cleared, so it can be reversed;
// the components are lowered whatever they hold.
TEST_F(Producao, ProducingClearsTheGiveBackFlagAndLowersComponentsBelowZero)
{
  // The item starts with only the give-back flag set, so it does not count as produced and can be
  // produced.
  Receita(0.5, 2);
  Executa(*c, QStringLiteral(
      "insert into ordemproducaoproduto (codordemproducaoproduto, codordemproducao, codproduto, produzido, "
      "baixouestoque, voltouestoque) values (1, 90, 1, 8, false, true)"));
  auto op = e->OrdemProducao();
  op->ProduzirItem(1);
  // Eight units take 4 of component 80 and 16 of component 81, which holds 10 and ends at -6.
  // Neither the product's own setting nor the shop's setting allows negative stock here, and
  // producing goes ahead all the same.
  EXPECT_NEAR(Saldo(1), 8, 1e-9);
  EXPECT_NEAR(Saldo(80), 6, 1e-9);
  EXPECT_NEAR(Saldo(81), -6, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where codordemproducaoproduto = 1 "
                                      "and baixouestoque and not voltouestoque and codproducao > 0")),
            1);
  // This works only because producing cleared the give-back flag. With both flags set the item
  // would be left alone and component 81 would stay at -6.
  op->VoltaItem(1);
  EXPECT_NEAR(Saldo(1), 0, 1e-9);
  EXPECT_NEAR(Saldo(81), 10, 1e-9);
}

// Items 1 and 2 can be produced, but item 3 is of a plain product and is refused. The order must
// then count as not produced at all, and the same holds when its reversal fails.
TEST_F(Producao, AnOrderWithAFailingItemMovesNoneOfItsItems)
{
  Receita(0.5, 2);
  Produto(2, "Normal", 0);
  Executa(*c, QStringLiteral(
      "insert into ordemproducaoproduto (codordemproducaoproduto, codordemproducao, codproduto, "
      "produzido) values (1, 60, 1, 1), (2, 60, 1, 1), (3, 60, 2, 1)"));
  auto op = e->OrdemProducao();
  // Had items 1 and 2 been kept, product 1 would read 2 and component 80 would read 9.
  EXPECT_THROW(op->ProduzirOperacao(60), bv::Exception);
  EXPECT_NEAR(Saldo(1), 0, 1e-9);
  EXPECT_NEAR(Saldo(80), 10, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where baixouestoque")), 0);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 0);

  // Produced one by one; the third is then marked produced without a run.
  op->ProduzirItem(1);
  // Produced alone, items 1 and 2 each go through and get their own run, so the reversal of the
  // order has two items it could undo before it fails on the third.
  op->ProduzirItem(2);
  Executa(*c, QStringLiteral("update ordemproducaoproduto set baixouestoque = true where codordemproducaoproduto = 3"));
  try {
    op->VoltaOperacao(60);
    ADD_FAILURE() << "no error";
  } catch (const bv::Exception& ex) {
    EXPECT_EQ(ex.Message(), QStringLiteral("Não existe produção registrada para este item."));
  }
  // The state from before the failed reversal: two units made, and 2 x 0.5 = 1 taken from
  // component 80.
  EXPECT_NEAR(Saldo(1), 2, 1e-9);
  EXPECT_NEAR(Saldo(80), 9, 1e-9);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where baixouestoque and "
                                      "codproducao is not null and not voltouestoque")),
            2);
  // A run already marked as undone would be passed over by a later reversal, so the mark must be
  // taken back together with the balances.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao where status = 'Desfeito'")), 0);
}

// A balance that refuses its change fails the order item with the database's message and leaves the item,
// its run and every balance as they were, producing and reversing.
TEST_F(Producao, AnOrderItemWhoseBalanceCannotMoveStaysAsItWas)
{
  // Two different checks are used in turn. One stops a component from moving while the item is
  // produced, the other stops the product from falling while it is reversed.
  Receita(0.5, 2);
  Executa(*c, QStringLiteral(
      "insert into ordemproducaoproduto (codordemproducaoproduto, codordemproducao, codproduto, "
      "produzido) values (1, 65, 1, 4)"));
  auto op = e->OrdemProducao();
  Executa(*c, QStringLiteral("alter table produto add constraint saldo_81 check (codproduto <> 81 or quantidade = 10)"));
  // Four units would bring component 81 from 10 to 2, which its check refuses. The movement of
  // component 80, the recipe's first line, must not remain either.
  try {
    op->ProduzirItem(1);
    ADD_FAILURE() << "no error";
  } catch (const bv::Exception& ex) {
    EXPECT_TRUE(ex.Message().contains(QStringLiteral("saldo_81"))) << ex.Message().toStdString();
  }
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where codordemproducaoproduto = 1 "
                                      "and not baixouestoque and codproducao is null")),
            1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao")), 0);
  EXPECT_NEAR(Saldo(1), 0, 1e-9);
  EXPECT_NEAR(Saldo(80), 10, 1e-9);
  EXPECT_NEAR(Saldo(81), 10, 1e-9);

  // The check has to go before the item can be produced for real, which sets up the reversal that
  // fails below.
  Executa(*c, QStringLiteral("alter table produto drop constraint saldo_81"));
  op->ProduzirItem(1);
  const int run = int(
      Scalar(*c, QStringLiteral("select codproducao from ordemproducaoproduto where codordemproducaoproduto = 1")));
  // The product made may no longer go down.
  Executa(*c, QStringLiteral("alter table produto add constraint saldo_1 check (codproduto <> 1 or quantidade >= 4)"));
  // Product 1 holds exactly 4, so the new check accepts the present row but refuses the reversal,
  // which would bring it to 0.
  try {
    op->VoltaItem(1);
    ADD_FAILURE() << "no error";
  } catch (const bv::Exception& ex) {
    EXPECT_TRUE(ex.Message().contains(QStringLiteral("saldo_1"))) << ex.Message().toStdString();
  }
  // The item keeps its flag and its run key, so it still counts as produced and can be reversed
  // once the balance may move.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where codordemproducaoproduto = 1 "
                                      "and baixouestoque and not voltouestoque and codproducao = :run"),
                   {{"run", run}}),
            1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from producao where codproducao = :run and status = "
                                      "'Produzido'"),
                   {{"run", run}}),
            1);
  // The components must not have been given back either: 80 stays at 10 - 2 = 8 and 81 at 10 - 8 =
  // 2, in step with the 4 units still on product 1.
  EXPECT_NEAR(Saldo(1), 4, 1e-9);
  EXPECT_NEAR(Saldo(80), 8, 1e-9);
  EXPECT_NEAR(Saldo(81), 2, 1e-9);
}

} // namespace

} // namespace test_producao
