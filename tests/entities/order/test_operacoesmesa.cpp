// Table orders at the till: totals with the service charge, finding a table by its typed number, closing
// orders without items, cancelling a table, and joining tables with their items, stock and payments.
#include "BancoPedido.h"
#include "entities/order/Controller.Mesa.h"
#include "entities/order/bvGanchosPedido.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"

#include <QStringList>

#include <functional>

namespace test_operacoesmesa {

namespace {

using bvtest::Nulo;

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Texto;

using CM = TController_Mesa;

// Gives each test one settings row, four products and two hooks that record their calls, so a test
// can check both the stored rows and what was announced. Tables, orders and lines are added by the
// helpers below.
class OperacoesMesa : public BancoPedido {
protected:
  // One entry per call of the dashboard hook, in call order, as table, order and operation: "1 10
  // CANCELAMENTO". A database rollback does not remove entries, so an empty list proves that the
  // hook was not called.
  QStringList eventos;
  // Codes of the orders whose cash book entries were asked to be deleted. Like eventos it survives
  // a rollback, so it also counts attempts that were undone.
  QList<int> caixaExcluido;

  void SetUp() override
  {
    BancoPedido::SetUp();
    // The settings are reduced to a single row, which is why the tests can update configuracao
    // without a key. The 10% charge and tipomesa = true are the starting point for the expected
    // totals and for the word "Mesa" in the messages.
    Executa(*c, QStringLiteral("delete from pagamentoprodutopedido; delete from livrocaixa; delete from configuracao; "
                        "insert into configuracao default values; update configuracao set calculacomissao = true, "
                        "comissaopedido = 10, utilizarbaixaestoquerestaurante = true, estoquenegativo = true, "
                        "tipomesa = true"));
    Executa(*c, QStringLiteral("insert into produto (codproduto, descricao, quantidade, tipo) values (1, 'Chopp', 100, "
                        "'Normal'), (2, 'Limão', 100, 'Normal'), (3, 'Couvert', 100, 'Normal'), (4, 'Rodízio', 100, "
                        "'Normal')"));
    // Each flag is set from a comparison, so one statement turns it on for one product and off for
    // the rest: product 3 is free of the service charge and product 4 is a cover.
    Executa(*c, QStringLiteral("update produto set naocobrartaxa = (codproduto = 3), indicadorrodizio = (codproduto = 4)"));
    // The hooks live outside the fixture and capture this, so every SetUp assigns them again to
    // make them write into the lists of the test now running.
    bv::pedido::ganchos::EnfileirarMesaDashboard = [this](int32_t mesa, int32_t pedido, const QString& op) {
      eventos << QStringLiteral("%1 %2 %3").arg(mesa).arg(pedido).arg(op);
    };
    // Deletes through the connection it is handed and not through the fixture's own, so that the
    // deletion belongs to whatever transaction the caller has open there.
    bv::pedido::ganchos::ExcluirLivroCaixaPedido = [this](int32_t codpedido, bv::db::Connection* conn) {
      caixaExcluido << codpedido;
      Executa(*conn, QStringLiteral("delete from livrocaixa where codpedido = :p"), {{"p", codpedido}});
    };
  }
  // An open table holding its order.
  void Mesa(int cod, const char* nome, int pedido, int pessoas = 0, const char* status = "ABERTA")
  {
    // A pedido of 0 stores a null order code and skips the order row below, which is how the tests
    // make a free table. The status is stored as given; nothing here ties it to the order.
    Executa(*c, QStringLiteral("insert into mesa (codmesa, nome, status, codpedido) values (:mesa, :nome, :status, :pedido)"),
            {{"mesa", cod}, {"nome", nome}, {"status", status}, {"pedido", pedido > 0 ? bv::Value(pedido) : bv::Value::Null()}});
    if (pedido > 0)
      Executa(*c,
              QStringLiteral("insert into pedido (codpedido, codmesa, fechado, cancelado, numpessoas) values (:pedido, "
                             ":mesa, false, false, :pessoas)"),
              {{"pedido", pedido}, {"mesa", cod}, {"pessoas", pessoas}});
  }
  // Stores one line and returns its sequencia. Main lines leave acrescimo and principal at 0; an
  // add-on carries its main line's sequencia in acrescimo, an extra carries it in principal. The
  // total goes into the unit price as well, whatever the quantity: 2 covers at 50 are stored with
  // a unit price of 50.
  int Item(int pedido, int produto, double quantidade, double total, const char* situacao = "Válido",
           int acrescimo = 0, bool rodizio = false, int principal = 0)
  {
    return int(Scalar(*c,
                      QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, "
                                     "valortotal, totalproduto, situacao, sequenciaacrescimo, rodizio, "
                                     "seq_principal_adicional) values (:pedido, :produto, :quantidade, :total, :total, "
                                     ":total, :situacao, :acrescimo, :rodizio, :principal) returning sequencia"),
                      {{"pedido", pedido},
                       {"produto", produto},
                       {"quantidade", quantidade},
                       {"total", total},
                       {"situacao", situacao},
                       {"acrescimo", acrescimo},
                       {"rodizio", rodizio},
                       {"principal", principal}}));
  }
  // The quantity travels as a whole number of thousandths and is divided back here, so three
  // decimals survive: 97 is read as 97000 and returned as 97.0.
  double Estoque(int produto)
  {
    return double(Scalar(*c, QStringLiteral("select (quantidade * 1000)::bigint from produto where codproduto = :p"),
                         {{"p", produto}})) /
           1000;
  }
};

TEST_F(OperacoesMesa, TotalsCountMainLinesAndChargeTheServiceUnlessExempt)
{
  Mesa(1, "1", 10);
  Item(10, 1, 1, 10);
  // Its sequencia is kept because the add-on below points at it and because the later calls select
  // or replace this very line.
  const int vinte = Item(10, 2, 1, 20);
  Item(10, 2, 1, 5, "Válido", vinte);    // add-on line
  Item(10, 2, 1, 7, "Cancelado");        // cancelled
  Item(10, 1, 1, 9, "Válido", 0, true);  // eaten within a cover
  auto pedido = CM::GetPedido(10);
  struct Caso {
    const char* nome;
    const char* sql;
    double produtos, comissao, geral;
  };
  // The cases build on each other, as every statement leaves its settings for the next. So
  // "percentual zero" still has the surcharge of 2 and the discount of 0.5: 30 + 0 + 2 - 0.5 =
  // 31.5. Moving or removing a case changes the ones after it.
  const Caso casos[] = {
      {"taxa de 10%", "", 30, 3, 33},
      {"pedido isento", "update pedido set zerarcomissao = true", 30, 0, 30},
      {"sem cálculo de taxa", "update pedido set zerarcomissao = false; update configuracao set calculacomissao = false", 30, 0, 30},
      {"acréscimo e desconto do pedido", "update configuracao set calculacomissao = true; update pedido set "
                                         "acrescimopedido = 2, descontopedido = 0.5", 30, 3, 34.5},
      {"percentual zero", "update configuracao set comissaopedido = 0", 30, 0, 31.5},
      {"percentual negativo", "update configuracao set comissaopedido = -10", 30, 0, 31.5},
      // 30 x 10.15% = 3.045: the ABNT rounding keeps the even 4.
      {"arredondamento ABNT", "update configuracao set comissaopedido = 10.15; update pedido set acrescimopedido = 0, "
                              "descontopedido = 0", 30, 3.04, 33.04},
      {"volta aos 10%", "update configuracao set comissaopedido = 10; update pedido set acrescimopedido = 2, "
                        "descontopedido = 0.5", 30, 3, 34.5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The loop variable c hides the fixture's member of the same name, hence this->c. The first
    // case has no statement and runs on the set-up as it stands.
    if (*c.sql) Executa(*this->c, QString::fromUtf8(c.sql));
    // The exemption, surcharge and discount are columns of the order, so it is read again after
    // each statement; the object from the previous case would still hold the old values.
    pedido = CM::GetPedido(10);
    const TTotaisPedido t = CM::CalculaTotaisPedido(*pedido);
    // 10 + 20 = 30 in every case: the add-on of 5, the cancelled 7 and the 9 eaten within a cover
    // stay out of the products' total.
    EXPECT_DOUBLE_EQ(t.TotalProdutos, c.produtos);
    EXPECT_DOUBLE_EQ(t.Comissao, c.comissao);
    EXPECT_DOUBLE_EQ(t.TotalGeral, c.geral);
  }
  // Without a line, and with one line changed, nothing written.
  TProdutoPedido alterado;
  // The sequencia tells which stored line this object stands in for during the calculation.
  alterado.Sequencia = vinte;
  alterado.Totalproduto = 40;
  // The braced list names lines to leave out: without the 20 only the 10 remains.
  EXPECT_DOUBLE_EQ(CM::CalculaTotaisPedido(*pedido, {vinte}).TotalProdutos, 10);
  // The changed line replaces the stored one of the same sequencia, so the charge is 10% of 10 +
  // 40, which is 5.
  EXPECT_DOUBLE_EQ(CM::CalculaTotaisPedido(*pedido, {}, &alterado).Comissao, 5);

  // The product without service charge, and covers counted whole.
  Item(10, 3, 1, 15);
  // The products now add up to 30 + 15 + 50 + 30 = 125, but the 15 is exempt, so the charge is 10%
  // of 110 = 11. With the surcharge of 2 and the discount of 0.5 the order comes to 137.5. The
  // covers count 2 + 1 = 3, the 1.5 being cut to 1.
  Item(10, 4, 2, 50);
  Item(10, 4, 1.5, 30);
  CM::AtualizaTotaisPedido(10);
  EXPECT_EQ(Texto(*c, QStringLiteral("select valortotalprod || ' ' || valortotalproduto || ' ' || acrescimo || ' ' || "
                                 "valortotalcomissao || ' ' || valortotalgeral || ' ' || valortotalnf || ' ' || "
                                 "qtdrodizio from pedido where codpedido = 10")),
            u"125 125 11 11 137.5 137.5 3");
  // Each cover's quantity is cut on its own: a second 1.5 adds one, not two.
  Item(10, 4, 1.5, 0);
  // 2 + 1 + 1 = 4. Adding the quantities first would give 2 + 1.5 + 1.5 = 5, so this value tells
  // the two ways apart.
  EXPECT_EQ(CM::CalculaTotaisPedido(*CM::GetPedido(10)).QtdRodizio, 4);
  // An order with nothing counted is its own surcharge less its discount.
  Mesa(2, "2", 20);
  // An order without lines still carries its own amounts: 0 + 0 + 4 - 1 = 3.
  Executa(*c, QStringLiteral("update pedido set acrescimopedido = 4, descontopedido = 1 where codpedido = 20"));
  const TTotaisPedido vazio = CM::CalculaTotaisPedido(*CM::GetPedido(20));
  EXPECT_DOUBLE_EQ(vazio.TotalProdutos + vazio.Comissao, 0);
  EXPECT_DOUBLE_EQ(vazio.TotalGeral, 3);
  // A discount beyond the rest takes the total below zero.
  Executa(*c, QStringLiteral("update pedido set descontopedido = 5 where codpedido = 20"));
  // 4 - 5 = -1: the total is not held at zero, unlike the service charge checked further down.
  EXPECT_DOUBLE_EQ(CM::CalculaTotaisPedido(*CM::GetPedido(20)).TotalGeral, -1);
  // Charged lines that sum below zero charge nothing.
  Executa(*c, QStringLiteral("update pedido set descontopedido = 0 where codpedido = 20"));
  // 10% of -8 would be a charge of -0.8. It is held at 0, and the total is -8 + 0 + 4 = -4.
  Item(20, 1, 1, -8);
  const TTotaisPedido negativo = CM::CalculaTotaisPedido(*CM::GetPedido(20));
  EXPECT_DOUBLE_EQ(negativo.Comissao, 0);
  EXPECT_DOUBLE_EQ(negativo.TotalGeral, -4);
}

// Lines of 0.10 and 0.20 store their totals to the cent, not as the sum's floating-point remainder.
TEST_F(OperacoesMesa, StoredTotalsKeptToTheCent)
{
  Mesa(1, "1", 10);
  // In binary floating point 0.1 + 0.2 is slightly more than 0.3, so these two amounts show a
  // total stored without rounding.
  Item(10, 1, 1, 0.1);
  Item(10, 2, 1, 0.2);
  Executa(*c, QStringLiteral("update pedido set acrescimopedido = 0.1 where codpedido = 10"));
  CM::AtualizaTotaisPedido(10);
  // 10% of 0.30 is 0.03, and 0.30 + 0.03 + the surcharge of 0.10 is 0.43. The columns are joined
  // as text, so a stray digit far behind the point would fail the comparison.
  EXPECT_EQ(Texto(*c, QStringLiteral("select valortotalprod || ' ' || valortotalproduto || ' ' || acrescimo || ' ' || "
                                     "valortotalgeral || ' ' || valortotalnf from pedido where codpedido = 10")),
            u"0.3 0.3 0.03 0.43 0.43");
  // The seven columns in one update keyed by the order: every other column is left as it stands.
  EXPECT_EQ(bvtest::ComandoExecutado([] { CM::AtualizaTotaisPedido(10); }, QStringLiteral("UPDATE pedido"))
                .simplified()
                .toLower(),
            QStringLiteral("update pedido set valortotalprod = :p_0, valortotalproduto = :p_1, acrescimo = :p_2, "
                           "valortotalcomissao = :p_3, valortotalgeral = :p_4, valortotalnf = :p_5, qtdrodizio = "
                           ":p_6 where codpedido = :p_7"));
}

// The totals read the six item columns they use, the table's name its one column, and the last entry is one
// aggregate the database computes.
TEST_F(OperacoesMesa, TheReadersFetchOnlyWhatTheyUse)
{
  Mesa(1, "1", 10);
  Item(10, 1, 1, 10);
  Item(10, 2, 1, 20);
  const auto pedido = CM::GetPedido(10);
  // Each entry pairs a reader with the piece of text that picks its statement and with the column
  // list that statement must have. A column added to a reader has to be added here too.
  const struct {
    const char* nome;
    std::function<void()> le;
    const char* tabela;
    const char* colunas;
  } casos[] = {
      {"totals", [&] { CM::CalculaTotaisPedido(*pedido); }, "FROM produtopedido",
       "select pp.sequencia, pp.sequenciaacrescimo, pp.totalproduto, p.naocobrartaxa, p.indicadorrodizio, "
       "pp.quantidade"},
      {"table's name", [] { CM::GetNomeMesa(1); }, "FROM mesa", "select m.nome"},
      {"last entry", [] { CM::GetUltimaInsercao(10); }, "FROM produtopedido",
       "select max(pp.datahorainsercao) as datahorainsercao"},
  };
  for (const auto& k : casos) {
    const QString comando = bvtest::ComandoExecutado(k.le, QLatin1String(k.tabela)).simplified();
    // Only the part before " FROM " is compared, so joins and conditions may change freely. The
    // search is case-sensitive and runs before the lowering; if the keyword is missing, indexOf
    // gives -1, left returns the whole text and the comparison fails.
    EXPECT_EQ(comando.left(comando.indexOf(QLatin1String(" FROM "))).toLower(), QLatin1String(k.colunas)) << k.nome;
  }
  // One trip to the database shows that the latest time is not found by loading the lines and
  // comparing them here.
  EXPECT_EQ(bvtest::IdasAoBanco([] { CM::GetUltimaInsercao(10); }), 1);
}

TEST_F(OperacoesMesa, ATableIsFoundByItsTypedNumberWithItsOrderOnRequest)
{
  // The names are what the lookup works on, not the codes: table 1 is called "7", table 2 is
  // called "0", and table 3 has a name that is no number.
  Mesa(1, "7", 10);
  Mesa(2, "0", 0, 0, "LIVRE");
  Mesa(3, "Varanda 2", 30);
  const int principal = Item(10, 1, 1, 10);
  Item(10, 1, 1, 10, "Cancelado");
  Item(10, 2, 1, 1, "Válido", principal); // an add-on line is never one of the table's items
  Executa(*c, QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, cancelado) values "
                      "(10, 1, 5, false), (10, 1, 6, true)"));
  const struct {
    const char* digitado;
    int codmesa;
  } casos[] = {{"007", 1}, {"7", 1}, {"12a", 2}, {"", 0}, {"99999999999999999999", 2}, {"8", 0}};
  // "007" becomes 7 and finds table 1. "12a" and the twenty nines are not usable numbers and turn
  // into 0, which finds the table named "0". An empty text and an unknown 8 find nothing, and the
  // result is then a table object with code 0, not a null pointer.
  for (const auto& c : casos)
    EXPECT_EQ(CM::GetMesa(0, QString::fromUtf8(c.digitado), false, false, false, false)->Codmesa, c.codmesa)
        << c.digitado;
  // A code given with a name: the code decides.
  EXPECT_EQ(CM::GetMesa(3, QStringLiteral("7"), false, false, false, false)->Codmesa, 3);
  EXPECT_EQ(CM::NomeDigitado(QStringLiteral("007")), u"7");
  // An empty text is turned into "0" here, yet GetMesa with code 0 and an empty name does not
  // return the table named "0", as the case above shows.
  EXPECT_EQ(CM::NomeDigitado(QString()), u"0");
  // As these calls show, the four flags ask for the order, its items, its payments and, last, the
  // cancelled items as well.
  auto mesa = CM::GetMesa(1, QString(), true, true, true, false);
  ASSERT_TRUE(mesa->Pedido);
  EXPECT_EQ(mesa->Pedido->CodPedido, 10);
  EXPECT_EQ(mesa->Pedido->Produtos.Count(), 1);
  EXPECT_EQ(mesa->Pedido->Pagamentos.Count(), 1);
  // The cancelled line joins the count, but the add-on still does not: 2 lines out of the 3
  // stored.
  EXPECT_EQ(CM::GetMesa(1, QString(), true, true, false, true)->Pedido->Produtos.Count(), 2);
  // Cancelled lines asked for: the payments are still only the ones not cancelled.
  EXPECT_EQ(CM::GetMesa(1, QString(), true, true, true, true)->Pedido->Pagamentos.Count(), 1);
  // A free table asked for its order still has an order object, with code 0, so callers test the
  // code and not the pointer.
  EXPECT_EQ(CM::GetMesa(2, QString(), true, false, false, false)->Pedido->CodPedido, 0);
}

TEST_F(OperacoesMesa, OrdersWithoutItemsAreClosedAndATableWithItemsIsNot)
{
  Mesa(1, "1", 10);
  Mesa(2, "2", 20);
  Mesa(3, "3", 30);
  Item(20, 1, 1, 10);
  // Order 30 keeps a valid add-on under a cancelled main line. A check that merely looked for
  // valid lines would take this table for one in use.
  const int principal = Item(30, 1, 1, 10, "Cancelado");
  Item(30, 2, 1, 1, "Válido", principal); // an add-on alone does not count
  // Its order's two flags written alone.
  EXPECT_EQ(bvtest::ComandoExecutado([] { EXPECT_TRUE(CM::FechaMesaSemItens(1)); }, QStringLiteral("UPDATE pedido"))
                .simplified()
                .toLower(),
            QStringLiteral("update pedido set fechado = :p_0, cancelado = :p_1 where codpedido = :p_2"));
  // Table 2 has a valid main line, so it is refused and, as the next query shows, left unchanged.
  EXPECT_FALSE(CM::FechaMesaSemItens(2));
  // A code that names no table gives false and raises nothing.
  EXPECT_FALSE(CM::FechaMesaSemItens(99));
  // Joining text with a null gives null, and string_agg skips nulls. Without the coalesce, the
  // freed table 1 would vanish from the result instead of showing "-".
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codmesa || ':' || status || ':' || coalesce(codpedido::text, '-'), "
                                 "' ' order by codmesa) from mesa")),
            u"1:LIVRE:- 2:ABERTA:20 3:ABERTA:30");
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codpedido || ':' || fechado || ':' || cancelado, ' ' order by "
                                 "codpedido) from pedido")),
            u"10:true:true 20:false:false 30:false:false");
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select datahorafechamento from pedido where codpedido = 10")))
      << "closed without a finishing time";
  // An order its table still holds, without a valid main line: cancelled, table untouched.
  EXPECT_TRUE(CM::FechaPedidoSemItens(30));
  // Order 20 still has its valid main line, so nothing is closed.
  EXPECT_FALSE(CM::FechaPedidoSemItens(20));
  EXPECT_EQ(Texto(*c, QStringLiteral("select fechado || ':' || cancelado || ':' || (datahorafechamento is not null) "
                                 "from pedido where codpedido = 30")),
            u"false:true:true");
  EXPECT_EQ(Texto(*c, QStringLiteral("select status from mesa where codmesa = 3")), u"ABERTA");
  // One its table no longer holds is left alone.
  Executa(*c, QStringLiteral("insert into pedido (codpedido, codmesa, fechado) values (11, 1, false)"));
  // Table 1 was freed above and no longer points at any order. Order 11 has no lines either, but
  // naming table 1 as its table is not enough.
  EXPECT_FALSE(CM::FechaPedidoSemItens(11));
  // A free table holds no order to close.
  Mesa(4, "4", 0, 0, "LIVRE");
  EXPECT_FALSE(CM::FechaMesaSemItens(4));
  // A table whose only line was cancelled has no item left: it is closed.
  Mesa(5, "5", 50);
  Item(50, 1, 1, 10, "Cancelado");
  EXPECT_TRUE(CM::FechaMesaSemItens(5));
  // The join uses the fixed order code because the freed table no longer holds one; joining on the
  // table's codpedido would find no row.
  EXPECT_EQ(Texto(*c, QStringLiteral("select m.status || ':' || p.fechado || ':' || p.cancelado from mesa m join pedido p "
                                     "on p.codpedido = 50 where m.codmesa = 5")),
            u"LIVRE:true:true");
  // None of the closings above, successful or refused, told the dashboard anything.
  EXPECT_TRUE(eventos.isEmpty());
}

// An order the database refuses to write: its totals raise the database's message, and closing its empty
// table tells only false.
TEST_F(OperacoesMesa, WritesTheDatabaseRefusesRaiseTheTotalsAndLeaveAnEmptyTableOpen)
{
  Mesa(1, "1", 10);
  // The only line is cancelled, so the table counts as empty and the closing gets as far as the
  // update that the trigger refuses.
  Item(10, 1, 1, 10, "Cancelado");
  Executa(*c, QStringLiteral("create function falha_pedido() returns trigger language plpgsql as $$ begin "
                             "raise exception 'pedido travado'; end $$; create trigger tg_falha_pedido before update on "
                             "pedido for each row execute function falha_pedido()"));
  try {
    // The trigger fires for each row updated, so even totals equal to the stored ones would raise,
    // as long as the update reaches the order.
    CM::AtualizaTotaisPedido(10);
    ADD_FAILURE() << "no exception";
  } catch (const bv::Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("pedido travado"))) << e.Message().toStdString();
  }
  // Starts as true so that the check below can pass only if the call really returned false.
  bool fechou = true;
  EXPECT_NO_THROW(fechou = CM::FechaMesaSemItens(1));
  EXPECT_FALSE(fechou);
  Executa(*c, QStringLiteral("drop trigger tg_falha_pedido on pedido; drop function falha_pedido()"));
  // Joined through the table's own codpedido: a row comes back only if the table still holds its
  // order, which shows that nothing of the closing was kept.
  EXPECT_EQ(Texto(*c, QStringLiteral("select m.status || ':' || p.fechado || ':' || p.cancelado from mesa m join pedido p "
                                     "on p.codpedido = m.codpedido")),
            u"ABERTA:false:false");
}

TEST_F(OperacoesMesa, CancellingATableGivesTheStockBackOrChangesNothing)
{
  Mesa(1, "1", 10);
  // The main line takes 2 of product 1 and its add-on takes 1 of product 2. Add-ons have stock of
  // their own and must give it back too.
  const int s = Item(10, 1, 2, 20);
  Item(10, 2, 1, 5, "Válido", s);
  Executa(*c, QStringLiteral("update mesa set nomecliente = 'Ana', fecharmesa = true where codmesa = 1"));
  // Inserting the lines took no stock, so the hand-written deduction below is the only one and
  // brings the products to 98 and 99.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtopedido where baixouestoque")), 0);
  // The items' stock as the waiters' devices leave it.
  Executa(*c, QStringLiteral("update produto set quantidade = quantidade - 2 where codproduto = 1; update produto set "
                      "quantidade = quantidade - 1 where codproduto = 2; update produtopedido set baixouestoque = "
                      "true, quantidadeproduto = quantidade"));
  Executa(*c, QStringLiteral("insert into livrocaixa (codpedido, valor) values (10, 20)"));

  // A failure on the way (the order's stock cannot be given back) leaves the table and its order open.
  Executa(*c, QStringLiteral("create function falha_volta() returns trigger language plpgsql as $$ begin "
                      "raise exception 'estoque travado'; end $$; create trigger tg_falha before update of "
                      "voltouestoque on produtopedido for each row execute function falha_volta()"));
  // The last argument chooses how a failure is told: false returns false, true raises the
  // database's message. The trigger fires when voltouestoque is written, so both calls fail while
  // giving the stock back.
  EXPECT_FALSE(CM::CancelaMesa(1, QStringLiteral("desistiu"), false));
  try {
    CM::CancelaMesa(1, QStringLiteral("desistiu"), true);
    ADD_FAILURE() << "no exception";
  } catch (const bv::Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("estoque travado"))) << e.Message().toStdString();
  }
  // Both failed attempts left the table its status, order and customer. Only one table exists at
  // this point, so the query needs no key.
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || ':' || codpedido || ':' || nomecliente from mesa")), u"ABERTA:10:Ana");
  EXPECT_EQ(Texto(*c, QStringLiteral("select fechado || ':' || cancelado from pedido")), u"false:false");
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from livrocaixa")), 1);
  // No cancellation was announced for an attempt that failed.
  EXPECT_TRUE(eventos.isEmpty());
  // The trigger must go before the cancellation that is meant to succeed, since that one writes
  // voltouestoque as well. The function may stay, as nothing calls it any more.
  Executa(*c, QStringLiteral("drop trigger tg_falha on produtopedido"));

  // A code that names no table cancels nothing.
  EXPECT_FALSE(CM::CancelaMesa(99, QStringLiteral("desistiu"), false));
  EXPECT_TRUE(eventos.isEmpty());
  // The order's cancellation writes its four columns alone: what another station wrote meanwhile stays.
  EXPECT_EQ(bvtest::ComandoExecutado([] { EXPECT_TRUE(CM::CancelaMesa(1, QStringLiteral("desistiu"), false)); },
                                     QStringLiteral("UPDATE pedido"))
                .simplified()
                .toLower(),
            QStringLiteral("update pedido set fechado = :p_0, cancelado = :p_1, motivocancelamentopedido = :p_2, "
                           "datahorafechamento = :p_3 where codpedido = :p_4"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || ':' || coalesce(codpedido::text, '-') || ':' || fecharmesa from "
                                 "mesa")),
            u"LIVRE:-:false");
  EXPECT_EQ(Texto(*c, QStringLiteral("select fechado || ':' || cancelado || ':' || motivocancelamentopedido || ':' || "
                                 "(datahorafechamento is not null) from pedido")),
            u"true:true:desistiu:true");
  // 98 + 2 and 99 + 1: main line and add-on have both given back exactly what they took.
  EXPECT_DOUBLE_EQ(Estoque(1), 100);
  EXPECT_DOUBLE_EQ(Estoque(2), 100);
  // The items are marked as given back and keep the rest of their stock data.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(baixouestoque || ':' || voltouestoque || ':' || "
                                     "quantidadeproduto::float8, ' ' order by sequencia) from produtopedido")),
            u"true:true:2 true:true:1");
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from livrocaixa")), 0);
  // One entry after three tries at table 1. The list is not undone by a rollback, so the failed
  // attempts stopped before they reached the cash book.
  EXPECT_EQ(caixaExcluido, QList<int>{10});
  EXPECT_EQ(eventos, QStringList{QStringLiteral("1 10 CANCELAMENTO")});
  // A reason longer than its column is cut to 255 characters.
  Mesa(2, "2", 20);
  // 300 characters go in and 255 are stored. The cancellation succeeds instead of failing on a
  // reason that is too long.
  EXPECT_TRUE(CM::CancelaMesa(2, QString(300, u'x'), false));
  EXPECT_EQ(Scalar(*c, QStringLiteral("select length(motivocancelamentopedido) from pedido where codpedido = 20")), 255);
}

// Freeing a table in memory clears what a free table holds (the rows written later rely on the database's
// trigger for the same fields, so only the object shows a field forgotten) and keeps the rest.
TEST(OperacoesMesaMemoria, FreeingATableClearsTheFieldsOfAnOpenOneAndKeepsTheRest)
{
  // Every field gets a value other than its empty state, so a field that LiberaMesa skipped would
  // show. No database is used, hence TEST and not TEST_F.
  TMesa m;
  m.Codmesa = 7;
  m.Nome = QStringLiteral("7");
  m.Numpessoas = 3;
  m.Status = QStringLiteral("ABERTA");
  m.Nomecliente = QStringLiteral("Ana");
  m.Fecharmesa = true;
  m.Codpedido = 70;
  m.TelefoneCliente = QStringLiteral("41999990000");
  m.NomeCliente2 = QStringLiteral("Bia");
  m.DataUltimoItem = TDateTime(46000.5);
  CM::LiberaMesa(m);
  EXPECT_EQ(m.Status, QStringLiteral("LIVRE"));
  EXPECT_TRUE(m.Nomecliente.isEmpty());
  EXPECT_FALSE(m.Fecharmesa);
  EXPECT_EQ(m.Codpedido, 0);
  EXPECT_TRUE(m.TelefoneCliente.isEmpty());
  EXPECT_TRUE(m.NomeCliente2.isEmpty());
  // The date ends up without a value, which is not the same as a date of zero.
  EXPECT_FALSE(m.DataUltimoItem.HasValue());
  // Code, name and number of people stay; Numpessoas is not among the fields cleared.
  EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(m.Codmesa).arg(m.Nome).arg(m.Numpessoas), QStringLiteral("7 7 3"));
}

TEST_F(OperacoesMesa, JoiningMovesItemsStockAndPaymentsIntoTheTarget)
{
  // The last arguments are the people at each table, 2 + 3 + 1, which the target must show as 6
  // after the join.
  Mesa(1, "1", 10, 2);
  Mesa(2, "2", 20, 3);
  Mesa(3, "Varanda 2", 30, 1);
  Item(10, 1, 1, 10);
  const int principal = Item(20, 1, 2, 20);
  const int acrescimo = Item(20, 2, 1, 1, "Válido", principal);
  // An extra points at its main line through seq_principal_adicional and leaves sequenciaacrescimo
  // at 0. It is therefore counted in the totals, while the add-on above is not.
  const int extra = Item(20, 2, 1, 2, "Válido", 0, false, principal);
  const int cancelado = Item(20, 1, 1, 10, "Cancelado");
  // A valid add-on whose main line is cancelled: the add-on is copied but its main line is not, so
  // there is no copy it could point at.
  const int orfao = Item(20, 2, 1, 1, "Válido", cancelado); // its main line stays behind
  Item(30, 3, 1, 15);
  // The items of the joined tables have taken their stock.
  Executa(*c, QStringLiteral("update produtopedido set baixouestoque = true, quantidadeproduto = quantidade where codpedido "
                      "in (20, 30) and situacao = 'Válido'"));
  Executa(*c, QStringLiteral("update produto set quantidade = 97 where codproduto = 1; update produto set quantidade = 97 "
                      "where codproduto = 2; update produto set quantidade = 99 where codproduto = 3"));
  // One live and one cancelled payment on order 20 and a live one on order 30, so the move can be
  // seen to choose by the cancelled flag and not by the order alone.
  Executa(*c, QStringLiteral("insert into pagamentoparcial (codpagamentoparcial, codpedido, codformapagamento, valorpago, "
                      "cancelado) values (1, 20, 1, 10, false), (2, 20, 1, 4, true), (3, 30, 2, 15, false)"));
  // Shares for a line that is copied, for one that stays behind and for the extra: the move must
  // follow the lines, not the whole order.
  Executa(*c, QStringLiteral("insert into pagamentoprodutopedido (codproduto, codpedido, sequencia, codpagamentoparcial, "
                      "quantidade, valortotal) values (1, 20, :principal, 1, 1, 10), (1, 20, :cancelado, null, 1, 10), "
                      "(2, 20, :extra, null, 1, 2)"),
          {{"principal", principal}, {"cancelado", cancelado}, {"extra", extra}});

  // Only the codes are filled in, for the target and for the others. JuntarMesas has to read the
  // rest from the database itself.
  TMesa destino;
  destino.Codmesa = 1;
  bv::TObjectList<TMesa> mesas;
  // The target itself and a table listed twice are joined once only.
  for (int cod : {2, 3, 2, 1})
    mesas.Add(std::make_unique<TMesa>()).Codmesa = cod;
  const auto acao = CM::JuntarMesas(destino, mesas);
  EXPECT_EQ(acao->Acao, u"Mesa Juntar OK");
  EXPECT_EQ(acao->Mensagem, u"Mesa Juntada com sucesso!");
  EXPECT_FALSE(acao->Mesa);
  EXPECT_EQ(mesas[1].Nome, u"Varanda 2"); // each entry as read again

  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codmesa || ':' || status, ' ' order by codmesa) from mesa")),
            u"1:ABERTA 2:LIVRE 3:LIVRE");
  // The target adds up the people and lists the joined names in the order given, with table 2
  // named once although it was listed twice. The joined orders keep their own number of people and
  // name the target.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codpedido || ':' || fechado || ':' || cancelado || ':' || "
                                 "coalesce(situacao, '') || ':' || numpessoas, ' | ' order by codpedido) from pedido")),
            u"10:false:false:JUNTOU DA Mesa: 2, Varanda 2:6 | 20:true:true:JUNTOU NA Mesa: 1:3 | "
            u"30:true:true:JUNTOU NA Mesa: 1:1");
  // The copies: printed, from their table, add-ons pointing at the copy of their main line.
  const int copia = int(Scalar(*c, QStringLiteral("select sequencia from produtopedido where codpedido = 10 and "
                                              "codmesaorigem = 2 and sequenciaacrescimo = 0 and "
                                              "seq_principal_adicional = 0")));
  // Each entry reads product, print mark, table of origin and pointer. "A" and "E" have been
  // turned to the new main line, while "orfa" still carries the old sequencia of the cancelled
  // line.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codproduto || ':' || impressao || ':' || codmesaorigem || ':' || "
                                 "case when sequenciaacrescimo = :copia then 'A' when seq_principal_adicional = :copia "
                                 "then 'E' when sequenciaacrescimo = :cancelado then 'orfa' else '-' end, ' ' order by "
                                 "codproduto, sequencia) from produtopedido where codpedido = 10 and "
                                 "codmesaorigem > 0"), {{"copia", copia}, {"cancelado", cancelado}}),
            u"1:1:2:- 2:1:2:A 2:1:2:E 2:1:2:orfa 3:1:3:-");
  // Numbered after the target's own line in the order stored: main lines first, then the extra.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codproduto || ':' || codprodutopedido, ' ' order by "
                                     "codprodutopedido) from produtopedido where codpedido = 10 and "
                                     "sequenciaacrescimo = 0")),
            u"1:1 1:2 2:3 3:4");
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtopedido where sequencia in (:acrescimo, :extra, :orfao) and "
                                  "codpedido = 20"), {{"acrescimo", acrescimo}, {"extra", extra}, {"orfao", orfao}}),
            3); // the old lines stay on their order
  // Stock given back by the old lines and taken by the copies.
  EXPECT_DOUBLE_EQ(Estoque(1), 97);
  EXPECT_DOUBLE_EQ(Estoque(3), 99);
  // All five copies have taken stock: two main lines, the extra and both add-ons, the one without
  // a copied main line included.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtopedido where codpedido = 10 and codmesaorigem > 0 "
                                  "and baixouestoque")),
            5);
  // The old lines keep what they took as given back, their stock data not cleared.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(concat_ws(':', baixouestoque, voltouestoque, "
                                     "quantidadeproduto = quantidade), ' ' order by sequencia) from produtopedido "
                                     "where codpedido in (20, 30) and situacao = 'Válido'")),
            u"t:t:t t:t:t t:t:t t:t:t t:t:t");
  // Partial payments not cancelled and per-item payments follow; the cancelled one stays.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codpagamentoparcial || ':' || codpedido, ' ' order by codpagamentoparcial) from "
                                 "pagamentoparcial")),
            u"1:10 2:20 3:10");
  // The shares of each copied line follow its copy; the share of the line left behind stays with it.
  const int copiaExtra = int(Scalar(*c, QStringLiteral("select sequencia from produtopedido where codpedido = 10 and "
                                                       "seq_principal_adicional = :copia"), {{"copia", copia}}));
  // The "?" branch would show a share pointing at any other line. Two shares moved to order 10
  // together with their lines; the cancelled line's share kept both its order and its line.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codpedido || ':' || case sequencia when :copia then 'copia' "
                                     "when :copiaExtra then 'copiaExtra' when :cancelado then 'cancelado' else '?' "
                                     "end, ' ' order by codpagamentoprodutopedido) from pagamentoprodutopedido"),
                  {{"copia", copia}, {"copiaExtra", copiaExtra}, {"cancelado", cancelado}}),
            u"10:copia 20:cancelado 10:copiaExtra");
  // Totalled again: its own line, the main lines and the extra (add-on lines apart).
  EXPECT_EQ(Texto(*c, QStringLiteral("select valortotalprod from pedido where codpedido = 10")), u"47");
  // One cancellation for each joined table in list order, then a single update for the target. The
  // repeated table 2 and the target's own entry produce none.
  EXPECT_EQ(eventos, (QStringList{QStringLiteral("2 20 CANCELAMENTO"), QStringLiteral("3 30 CANCELAMENTO"),
                                  QStringLiteral("1 10 ATUALIZACAO")}));
}

// An extra whose main line stays behind (cancelled, not copied) keeps pointing at that line in the target.
TEST_F(OperacoesMesa, AnExtraWhoseMainLineStaysBehindKeepsPointingAtIt)
{
  Mesa(1, "1", 10);
  Mesa(2, "2", 20);
  const int cancelado = Item(20, 1, 1, 10, "Cancelado");
  // The last argument makes this an extra of the cancelled line, which is not copied.
  Item(20, 2, 1, 2, "Válido", 0, false, cancelado);
  TMesa destino;
  destino.Codmesa = 1;
  bv::TObjectList<TMesa> mesas;
  mesas.Add(std::make_unique<TMesa>()).Codmesa = 2;
  EXPECT_EQ(CM::JuntarMesas(destino, mesas)->Acao, u"Mesa Juntar OK");
  // The pointer keeps the old sequencia rather than becoming 0. With 0 the copy could no longer be
  // told from a main line.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codproduto || ':' || sequenciaacrescimo || ':' || "
                                     "seq_principal_adicional, ' ') from produtopedido where codpedido = 10")),
            QStringLiteral("2:0:%1").arg(cancelado));
}

TEST_F(OperacoesMesa, ARefusedOrFailedJoinLeavesEveryTableAsItWas)
{
  Mesa(1, "1", 10);
  Mesa(2, "2", 20);
  Mesa(3, "3", 0, 0, "LIVRE");
  Mesa(4, "4", 40);
  Item(20, 1, 1, 10);
  Item(40, 1, 1, 10);
  // A picture of all tables and orders as one text, with the number of lines per order. The left
  // join keeps orders without lines, such as order 10 with a count of 0.
  const auto estado = [&] {
    return Texto(*c, QStringLiteral("select string_agg(codmesa || ':' || status, ' ' order by codmesa) from mesa")) +
           QLatin1Char('/') +
           Texto(*c, QStringLiteral("select string_agg(codpedido || ':' || fechado || ':' || count, ' ' order by codpedido) "
                                "from (select p.codpedido, p.fechado, count(pp.sequencia) from pedido p left join "
                                "produtopedido pp on pp.codpedido = p.codpedido group by 1, 2) x"));
  };
  const QString antes = estado();
  // Joins the given tables into alvo and returns action and message as one text, since a refusal
  // is told through the result and not by an exception.
  const auto junta = [&](int alvo, QList<int> outras) {
    TMesa destino;
    destino.Codmesa = alvo;
    bv::TObjectList<TMesa> mesas;
    for (int cod : outras)
      mesas.Add(std::make_unique<TMesa>()).Codmesa = cod;
    auto acao = CM::JuntarMesas(destino, mesas);
    return acao->Acao + QStringLiteral(" - ") + acao->Mensagem;
  };
  // The target itself must be open as well. The \\n in the expected text is a backslash followed
  // by an n, two characters and not a line break.
  EXPECT_EQ(junta(3, {2}), u"Mensagem - Mesa: 3\\nSomente Mesa ABERTA pode ser adicionada");
  // Table 2 could be joined, but table 3 behind it is free and the whole join is refused. The
  // comparison with antes further down shows that table 2 was not moved.
  EXPECT_EQ(junta(1, {2, 3, 4}), u"Mensagem - Mesa: 3\\nSomente Mesa ABERTA pode ser adicionada");
  // The name is empty because no table was read for code 99.
  EXPECT_EQ(junta(1, {99}), u"Mensagem - Mesa: \\nMesa não encontrada!");
  // A shop of comandas names them so.
  Executa(*c, QStringLiteral("update configuracao set tipomesa = false"));
  EXPECT_EQ(junta(3, {2}), u"Mensagem - Comanda: 3\\nSomente Comanda ABERTA pode ser adicionada");
  Executa(*c, QStringLiteral("update configuracao set tipomesa = true"));
  // The second table cannot be freed: the first one's move is undone too.
  Executa(*c, QStringLiteral("create function falha_mesa() returns trigger language plpgsql as $$ begin "
                      "if new.codmesa = 4 then raise exception 'mesa 4 travada'; end if; return new; end $$; "
                      "create trigger tg_falha_mesa before update on mesa for each row execute function falha_mesa()"));
  // Table 4 passes the check for open tables and fails only when its row is written, after the
  // join has begun. The database's message is handed on behind the fixed start of the text.
  const QString falha = junta(1, {2, 4});
  EXPECT_TRUE(falha.startsWith(QStringLiteral("Mensagem - Ocorreu um erro ao Juntar - "))) << falha.toStdString();
  EXPECT_TRUE(falha.contains(QStringLiteral("mesa 4 travada"))) << falha.toStdString();
  EXPECT_EQ(estado(), antes);
  // Neither the refusals nor the failed join were announced, not even for table 2, which came
  // before the failing one.
  EXPECT_TRUE(eventos.isEmpty());
  Executa(*c, QStringLiteral("drop trigger tg_falha_mesa on mesa; drop function falha_mesa()"));
}

TEST_F(OperacoesMesa, AJoinOfNoTableMarksOnlyTheTargetAndABusyTableTakesPart)
{
  Mesa(1, "1", 10, 2);
  // "FECHANDO" is neither open nor free; the join below accepts it.
  Mesa(2, "2", 20, 3, "FECHANDO");
  Item(20, 1, 1, 10);
  const auto junta = [&](QList<int> outras) {
    TMesa destino;
    destino.Codmesa = 1;
    bv::TObjectList<TMesa> mesas;
    for (int cod : outras)
      mesas.Add(std::make_unique<TMesa>()).Codmesa = cod;
    auto acao = CM::JuntarMesas(destino, mesas);
    return acao->Acao + QStringLiteral(" - ") + acao->Mensagem;
  };
  // Joined through the order's codmesa and not the table's codpedido, so that order 20 still
  // appears once its table has been freed.
  const auto estado = [&] {
    return Texto(*c, QStringLiteral("select string_agg(p.codpedido || ':' || coalesce(p.situacao, '-') || ':' || "
                                    "p.numpessoas || ':' || m.status, ' | ' order by p.codpedido) from pedido p "
                                    "join mesa m on m.codmesa = p.codmesa"));
  };
  EXPECT_EQ(junta({}), u"Mesa Juntar OK - Mesa Juntada com sucesso!");
  // With no table to join, the note on the target ends right after "Mesa: " and its 2 people stay
  // as they were.
  EXPECT_EQ(estado(), u"10:JUNTOU DA Mesa: :2:ABERTA | 20:-:3:FECHANDO");
  // Only "LIVRE" as written refuses a table: a status written otherwise takes part.
  TMesa outra;
  outra.Codmesa = 2;
  for (const char* status : {"Livre", " LIVRE"}) {
    outra.Status = QString::fromLatin1(status);
    // An empty text means the table may be joined; a refusal would return the message.
    EXPECT_EQ(CM::ValidaMesaJuntar(outra), QString()) << status;
  }
  EXPECT_EQ(eventos, QStringList{QStringLiteral("1 10 ATUALIZACAO")});
  // Emptied so that the next check sees the events of the second join alone.
  eventos.clear();
  // The orders' writes: the target's totals, the joined order's three columns, the target's two; the joined
  // order's payment moves by its order column alone.
  Executa(*c, QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, cancelado) values "
                             "(20, 1, 5, false)"));
  QStringList textos;
  QString juntou;
  // Runs the join while collecting the text of its statements. The result leaves the lambda
  // through juntou, so the join is checked as well as its writes.
  bvtest::IdasAoBanco([&] { juntou = junta({2}); }, &textos);
  EXPECT_EQ(juntou, u"Mesa Juntar OK - Mesa Juntada com sucesso!");
  QStringList pedidos, pagamentos;
  for (const QString& t : textos) {
    // Only texts that begin with this table's name and a blank are taken, so updates of
    // produtopedido or of pagamentoparcial do not slip in.
    if (t.simplified().startsWith(QStringLiteral("update pedido "), Qt::CaseInsensitive)) pedidos << t.simplified().toLower();
    if (t.simplified().startsWith(QStringLiteral("update pagamentoparcial "), Qt::CaseInsensitive))
      pagamentos << t.simplified().toLower();
  }
  pedidos.removeDuplicates(); // a statement prepared on its first run is seen as it is prepared and as it runs
  pagamentos.removeDuplicates();
  EXPECT_EQ(pagamentos, QStringList{"update pagamentoparcial set codpedido = :p_0 where codpagamentoparcial = :p_1"});
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codpedido::text, ' ') from pagamentoparcial")), u"10");
  // The order matters here: the totals are written first, then the joined order is closed, and the
  // target's note and people come last. removeDuplicates keeps the first of equal texts, so the
  // sequence survives it.
  EXPECT_EQ(pedidos, (QStringList{
                         "update pedido set valortotalprod = :p_0, valortotalproduto = :p_1, acrescimo = :p_2, "
                         "valortotalcomissao = :p_3, valortotalgeral = :p_4, valortotalnf = :p_5, qtdrodizio = :p_6 "
                         "where codpedido = :p_7",
                         "update pedido set fechado = :p_0, cancelado = :p_1, situacao = :p_2 where codpedido = :p_3",
                         "update pedido set situacao = :p_0, numpessoas = :p_1 where codpedido = :p_2"}));
  // 2 + 3 = 5 people. The target's note is written anew and does not grow from the one the empty
  // join left.
  EXPECT_EQ(estado(), u"10:JUNTOU DA Mesa: 2:5:ABERTA | 20:JUNTOU NA Mesa: 1:3:LIVRE");
  EXPECT_EQ(eventos, (QStringList{QStringLiteral("2 20 CANCELAMENTO"), QStringLiteral("1 10 ATUALIZACAO")}));
  // The names of many tables are cut to the order's text column.
  QList<int> muitas;
  for (int cod = 3; cod <= 10; ++cod) {
    // The number is padded to two digits, so every name is 10 characters long and the place of the
    // cut can be worked out. The temporary byte array lives until the call ends, so its pointer is
    // valid inside Mesa.
    Mesa(cod, QStringLiteral("Varanda %1").arg(cod, 2, 10, QLatin1Char('0')).toUtf8().constData(), cod * 10, 1);
    muitas << cod;
  }
  EXPECT_EQ(junta(muitas), u"Mesa Juntar OK - Mesa Juntada com sucesso!");
  // The heading takes 16 characters and each name with its separator takes 12: 16 + 7 x 12 = 100,
  // so the cut falls just before "Varanda 10". The people are not cut: 5 + 8 = 13.
  EXPECT_EQ(Texto(*c, QStringLiteral("select situacao || '|' || numpessoas from pedido where codpedido = 10")),
            u"JUNTOU DA Mesa: Varanda 03, Varanda 04, Varanda 05, Varanda 06, Varanda 07, Varanda 08, Varanda 09, |13");
}

TEST_F(OperacoesMesa, EachModeOfACopyLeavesItsPrintStateAndOriginTable)
{
  Mesa(1, "1", 10);
  Mesa(2, "2", 20);
  Mesa(3, "3", 30);
  const int linha = Item(20, 1, 1, 10);
  // Every column that a copy might wrongly carry over gets a value that stands out, so that a
  // field left uncleared shows in the checks below.
  Executa(*c, QStringLiteral("update produtopedido set impressao = 'X', datahoraimpressao = '2026-05-01 10:00', "
                             "codmesaorigem = 3, observacoes = 'sem sal', sequenciaapp = 7, imei = 'IMEI9', "
                             "motivocancelamento = 'engano', baixouestoque = true, voltouestoque = true, "
                             "codbaixar = 2, codproducao = 5, quantidadeproduto = 9 where sequencia = :s"),
          {{"s", linha}});
  // Mode 0 marks the copy "0" without a print time and keeps the origin. Mode 1 keeps the mark,
  // time and origin of the source. Mode 2 marks it "1", keeps the time and takes the table passed
  // in, 2, as origin. The time "10:00" brings a colon of its own into the text.
  const struct {
    int modo;
    const char* esperado; // impressao:printed at:origin:note
  } casos[] = {
      {0, "0:-:3:sem sal (obs)"},
      {1, "X:10:00:3:sem sal (obs)"},
      {2, "1:10:00:2:sem sal (obs)"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.modo);
    auto itens = CM::GetProdutos(20, false, true);
    // Filled with the old sequencia as key and the copy's as value. A new map for each case makes
    // sure the line checked is the copy of this mode and not of an earlier one.
    QMap<int32_t, int32_t> sequencias;
    CM::TransfereProdutos(*itens, 10, 2, caso.modo, QStringLiteral(" (obs)"), sequencias);
    // Stops the test if the copy is missing, because value() would then give 0 and the queries
    // below would look for a line that does not exist.
    ASSERT_TRUE(sequencias.contains(linha));
    // concat_ws leaves nulls out altogether, so each null is turned into "-" to keep the fields in
    // their places.
    EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(':', coalesce(impressao, '-'), coalesce(to_char(datahoraimpressao, "
                                       "'HH24:MI'), '-'), codmesaorigem, observacoes) from produtopedido where "
                                       "sequencia = :s and codpedido = 10"),
                    {{"s", sequencias.value(linha)}}),
              QString::fromUtf8(caso.esperado));
    // The copy is a new valid line of its own: no app sequence, device or reason; the rest as the source.
    EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(':', sequenciaapp, coalesce(nullif(imei, ''), '-'), "
                                       "coalesce(nullif(motivocancelamento, ''), '-'), situacao, codproduto, "
                                       "quantidade, valortotal) from produtopedido where sequencia = :s"),
                    {{"s", sequencias.value(linha)}}),
              u"0:-:-:Válido:1:1.0000:10");
    // Its stock is its own: taken afresh from its product, nothing kept of the source's.
    EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(':', baixouestoque, voltouestoque, coalesce(codbaixar, 0), "
                                       "coalesce(codproducao, 0)) from produtopedido "
                                       "where sequencia = :s"),
                    {{"s", sequencias.value(linha)}}),
              u"t:f:0:0");
  }
  // Without stock taken for orders the copy still carries none of the source's stock data.
  Executa(*c, QStringLiteral("update configuracao set utilizarbaixaestoquerestaurante = false"));
  // The settings are changed before this copy, so it takes no stock and both flags are false. The
  // source's quantity of 9 must not come along either.
  auto itens = CM::GetProdutos(20, false, true);
  QMap<int32_t, int32_t> sequencias;
  CM::TransfereProdutos(*itens, 10, 2, 1, QString(), sequencias);
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(':', baixouestoque, voltouestoque, coalesce(codbaixar, 0), "
                                     "coalesce(codproducao, 0), coalesce(quantidadeproduto, 0)::float8) from "
                                     "produtopedido where sequencia = :s"),
                  {{"s", sequencias.value(linha)}}),
            u"f:f:0:0:0");
}

// The copy, the move of per-item payments and the print marks pass a database failure to their caller.
TEST_F(OperacoesMesa, TheCopyThePaymentsMoveAndThePrintMarksRaiseWhatTheDatabaseRefuses)
{
  Mesa(1, "1", 10);
  Mesa(2, "2", 20);
  const int linha = Item(20, 1, 1, 10);
  Item(10, 1, 1, 10);
  // A trigger for each row fires only if a row is touched. This share, and the line on order 10
  // above, give the calls below something to update.
  Executa(*c, QStringLiteral("insert into pagamentoprodutopedido (codproduto, codpedido, sequencia, quantidade, "
                             "valortotal) values (1, 20, :s, 1, 10)"),
          {{"s", linha}});
  Executa(*c, QStringLiteral("create function falha_linha() returns trigger language plpgsql as $$ begin "
                             "raise exception 'linha travada'; end $$"));
  // Puts the refusing trigger on one table and event, runs f and expects the message to come
  // through. A missing exception is only recorded, so the trigger is dropped in either case and
  // does not disturb the next call.
  const auto falha = [&](const char* tabela, const char* evento, const std::function<void()>& f) {
    Executa(*c, QStringLiteral("create trigger tg_falha_linha before %1 on %2 for each row execute function "
                               "falha_linha()")
                    .arg(QLatin1String(evento), QLatin1String(tabela)));
    try {
      f();
      ADD_FAILURE() << tabela << " " << evento << ": no exception";
    } catch (const std::exception& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("linha travada"))) << e.what();
    }
    Executa(*c, QStringLiteral("drop trigger tg_falha_linha on %1").arg(QLatin1String(tabela)));
  };
  falha("produtopedido", "insert", [&] {
    auto itens = CM::GetProdutos(20, false, true);
    QMap<int32_t, int32_t> sequencias;
    CM::TransfereProdutos(*itens, 10, 2, 2, QString(), sequencias);
  });
  // The new sequence is made up. The trigger refuses the row before it is written, so it never
  // reaches the table.
  falha("pagamentoprodutopedido", "update", [&] { CM::TransferePagamentosItens({{linha, linha + 1000}}, 10); });
  falha("produtopedido", "update", [&] { CM::AtualizaImpressaoItens(10, {}, true, true); });
  // Only the line stored at the start is there: the refused copy left nothing behind.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtopedido where codpedido = 10")), 1);
}

// A copy of mode 0 marks the copies of main lines and extras printed "0", not those of add-on lines; the note
// goes on main lines only; the add-ons point at their main line's copy.
TEST_F(OperacoesMesa, AnOwnCopyMarksItsMainLinesAndExtrasAndNotesOnlyItsMainLines)
{
  Mesa(1, "1", 10);
  Mesa(2, "2", 20);
  const int principal = Item(20, 1, 1, 10);
  const int acrescimo = Item(20, 2, 1, 1, "Válido", principal);
  const int extra = Item(20, 2, 1, 2, "Válido", 0, false, principal);
  Executa(*c, QStringLiteral("update produtopedido set observacoes = 'nota' where codpedido = 20"));
  // The whole family is read and copied in one call, so that the main line's copy is known when
  // its add-on and its extra are given their pointers.
  auto itens = CM::GetProdutos(20, false, true);
  QMap<int32_t, int32_t> sequencias;
  CM::TransfereProdutos(*itens, 10, 2, 0, QStringLiteral(" (obs)"), sequencias);
  ASSERT_EQ(sequencias.size(), 3);
  // The lines are recognised by the copies' numbers from the map. The add-on keeps a null print
  // mark and the plain note, the extra is marked "0" with the plain note, and only the main line
  // has " (obs)" added.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(concat_ws(':', case sequencia when :a then 'acrescimo' when :e "
                                     "then 'extra' when :p then 'principal' end, coalesce(impressao, '-'), observacoes, "
                                     "case when sequenciaacrescimo = :p then 'A' when seq_principal_adicional = :p "
                                     "then 'E' else '-' end), ' ' order by sequencia) from produtopedido where "
                                     "codpedido = 10"),
                  {{"a", sequencias.value(acrescimo)}, {"e", sequencias.value(extra)}, {"p", sequencias.value(principal)}}),
            u"principal:0:nota (obs):- acrescimo:-:nota:A extra:0:nota:E");
}

TEST_F(OperacoesMesa, PrintMarksTouchOnlyTheChosenValidUnprintedLines)
{
  Mesa(1, "1", 10);
  const int a = Item(10, 1, 1, 1);
  const int b = Item(10, 1, 1, 1);
  const int cc = Item(10, 1, 1, 1, "Cancelado");
  const int d = Item(10, 1, 1, 1);
  Executa(*c, QStringLiteral("update produtopedido set impressao = '1' where sequencia = :d"), {{"d", d}});
  Mesa(2, "2", 20);
  const int outro = Item(20, 1, 1, 1); // another order's line is never marked
  // With neither flag nothing is marked, and with both every valid unprinted line is, whatever the
  // list holds. With one flag an empty list marks nothing, even for "exceto", where one might
  // expect all lines. In "somente a" the cancelled and the already printed line are listed too but
  // are passed over.
  const struct {
    const char* nome;
    QList<int32_t> lista;
    bool somente, exceto;
    const char* marcadas;
  } casos[] = {
      {"nada pedido", {a}, false, false, ""},
      {"somente, lista vazia", {}, true, false, ""},
      {"exceto, lista vazia", {}, false, true, ""},
      {"somente a", {a, cc, d}, true, false, "a"},
      {"exceto a", {a}, false, true, "b"},
      {"todas", {}, true, true, "ab"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Clears the marks of the previous case on both orders, so every case starts the same. Line d
    // keeps its "1" as the line already printed.
    Executa(*c, QStringLiteral("update produtopedido set impressao = null where sequencia <> :d"), {{"d", d}});
    CM::AtualizaImpressaoItens(10, caso.lista, caso.somente, caso.exceto);
    QString marcadas;
    // Builds the letters in a fixed order, so "ab" means a and b and nothing else; a "c" or an "o"
    // would show a cancelled line or another order's line being marked. Line d is left out because
    // its mark is never null.
    for (const auto& [seq, letra] : {std::pair{a, 'a'}, std::pair{b, 'b'}, std::pair{cc, 'c'}, std::pair{outro, 'o'}})
      if (!Nulo(*c, QStringLiteral("select impressao from produtopedido where sequencia = :seq"), {{"seq", seq}}))
        marcadas += QLatin1Char(letra);
    EXPECT_EQ(marcadas, QString::fromUtf8(caso.marcadas));
  }
  EXPECT_EQ(Texto(*c, QStringLiteral("select impressao from produtopedido where sequencia = :d"), {{"d", d}}), u"1");
}

} // namespace

} // namespace test_operacoesmesa
