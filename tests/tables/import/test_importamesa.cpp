// The import of a table or comanda order into the till's sale: what F5 opens, what is refused and why,
// what the sale holds afterwards, the claim of the order by one till, the release and the viewing of a
// comanda by its typed number, and the import lists.
#include "ambiente_importacao.h"
#include "entities/order/Controller.Mesa.h"
#include "entities/order/bvGanchosPedido.h"
#include "entities/order/uReservaPedido.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "tables/import/bvGanchosImportacao.h"
#include "tables/import/uDMPedido.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "tables/import/uImportaComandaRegras.h"
#include "till/UPDV.h"
#include "till/uPDVInterno.h"

#include <functional>
#include <thread>

namespace test_importamesa {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using bvtest::AmbienteImportacao;
using FI = TFuncoesImportaPedido;

// Items and payments are deleted before the orders and deliveries they name, and orders before
// tables. Both SetUp and TearDown run this script, so a test starts from empty tables even if an
// earlier one stopped halfway.
const char* const kLimpaMesas = "delete from pagamentoprodutopedido; delete from pagamentoparcial; "
                                "delete from bloqueiadelete; delete from produtopedido; delete from pedido; delete from mesa; "
                                "delete from produtoentrega; delete from entrega;";

// The helpers write mesa, pedido, produtopedido and pagamentoparcial rows straight by SQL, so a
// test can build states the import has to cope with, such as a table that no longer points at its
// order. EstadoMesa reads the result back from the database rather than from the till's objects.
class ImportaMesa : public AmbienteImportacao {
protected:
  // The order tables are emptied before the base SetUp runs, and the settings are written after
  // it, so the values below are the ones a test starts from.
  void SetUp() override
  {
    Executa(QString::fromLatin1(kLimpaMesas));
    AmbienteImportacao::SetUp();
    // Every product starts with 100 in stock. The release test relies on that figure staying 100,
    // while the import test overwrites it for products 1 and 2 with its own figures.
    Executa(QStringLiteral("update configuracao set importardavretaguarda = false, importarcomandamesabalcao = true, "
                           "utilizarbaixaestoquerestaurante = true, tipomesa = true; update produto set "
                           "quantidade = 100"));
    // The cash book hook gets a plain delete that runs on the connection it is handed, so it takes
    // part in whatever transaction that connection has open. The release test depends on it: its
    // livrocaixa row for order 10 has to be gone afterwards.
    bv::pedido::ganchos::ExcluirLivroCaixaPedido = [](int32_t codpedido, bv::db::Connection* c) {
      bvtest::sql::Executa(*c, "delete from livrocaixa where codpedido = :p", {{"p", codpedido}});
    };
    Liga("configuracao", "importardavretaguarda", "false");
    // Questions are answered Sim unless a test says otherwise, so a test about declining must set
    // this to false before the call.
    presenter->padrao = true;
  }
  void TearDown() override
  {
    // The base is taken down first, then the sales are deleted with their items and payments ahead
    // of them, and the orders last.
    AmbienteImportacao::TearDown();
    Executa(QStringLiteral("delete from produtovenda; delete from pgtomovimentoecf; delete from venda;") +
            QString::fromLatin1(kLimpaMesas));
  }
  // An open table holding its order, closed (its bill asked for) unless told.
  static void Mesa(int cod, const QString& nome, int pedido, bool fechado = true, double total = 0)
  {
    // Table and order point at each other: mesa.codpedido says which order the table holds,
    // pedido.codmesa which table the order belongs to. Both sides are filled here; some tests
    // later break the first to get an order its table no longer holds.
    Executa("insert into mesa (codmesa, nome, status, codpedido) values (:cod, :nome, 'ABERTA', :pedido)",
            {{"cod", cod}, {"nome", nome}, {"pedido", pedido}});
    // The seller is 3 for every order made here, which is what the tests look for in the sale. The
    // total goes to valortotalnf, the value the import question shows, and is independent of the
    // items added later.
    Executa(
        "insert into pedido (codpedido, codmesa, codvendedor, fechado, cancelado, valortotalnf, dataemisao, "
        "horasaida) values (:pedido, :cod, 3, :fechado, false, :total, current_date, '20:00')",
        {{"pedido", pedido}, {"cod", cod}, {"fechado", fechado}, {"total", total}});
  }
  static void ItemMesa(int pedido, int produto, double quantidade, double total, const char* situacao = "Válido")
  {
    // The unit price is derived from the total: 37.8 for a quantity of 2 gives 18.9. The quantity
    // must therefore not be zero.
    Executa("insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, "
            "totalproduto, situacao, sequenciaacrescimo) values (:pedido, :produto, :quantidade, :total / "
            ":quantidade, :total, :total, :situacao, 0)",
            {{"pedido", pedido},
             {"produto", produto},
             {"quantidade", quantidade},
             {"total", total},
             {"situacao", QString::fromUtf8(situacao)}});
  }
  static void PagamentoMesa(int pedido, int forma, double valor, bool cancelado = false)
  {
    // The change is stored as 0, so the amount of the payment is the whole valorpago. Tests about
    // change insert their own rows.
    Executa("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) values "
            "(:pedido, :forma, :valor, 0, :cancelado)",
            {{"pedido", pedido}, {"forma", forma}, {"valor", valor}, {"cancelado", cancelado}});
  }
  static QString EstadoMesa(int pedido)
  {
    // Gives closed/cancelled/sale/table status, for example true/false/-/ABERTA for a closed order
    // not yet sold. The join goes by the order's codmesa, so the status is that of the table the
    // order names, even when that table holds another order or none. An order that does not exist
    // reads as <vazio>.
    return Texto("select p.fechado || '/' || p.cancelado || '/' || coalesce(p.codvenda::text, '-') || '/' "
                 "|| m.status from pedido p join mesa m on m.codmesa = p.codmesa where p.codpedido = :pedido",
                 {{"pedido", pedido}});
  }
  // Gives 0 when the till has no open sale, which the tests use to show that a refused import left
  // none behind.
  int Venda() const { return bv::pdv::CodVendaAberta(); }
  // Settings of the configuracao row, read afresh by the station.
  void Ajusta(const char* atribuicoes)
  {
    // The text is pasted in as the assignments of the update, so it must not be empty. What it
    // sets stays in the row until changed again, so successive calls within a test add up.
    Executa(QStringLiteral("update configuracao set ") + QString::fromUtf8(atribuicoes));
    RelerConfiguracao();
  }
};

// The cases build on one another, because each changes only the settings it names and keeps those
// of the cases before it. The quick comanda setting turned on in the second case is still on in
// the seventh, and the last case has to turn it off to get no window. Reordering the list changes
// what is being tested.
TEST_F(ImportaMesa, F5OpensTheScreenItsSettingsName)
{
  const struct {
    const char* nome;
    const char* sql;
    bool emVenda;
    // Matched against all windows asked for, joined by commas, so a second window would fail the
    // case as well.
    const char* janela;    // window asked for, or none
    const char* mensagem;  // last message shown, or none
    const char* status = nullptr; // the till's status, when neither free nor in a sale
  } casos[] = {
      {"lista de mesas", "", false, "TFSelecionaMesaEntrega", ""},
      {"comanda rápida", "pdvimportacomandarapida = true", false, "TFImportaComanda", ""},
      {"rápida sem a lista", "importarcomandamesabalcao = false", false, "TFImportaComanda", ""},
      {"venda iniciada", "", true, "", "Não é Possível Importar em Venda Já Iniciada."},
      {"várias na mesma venda", "importabalcaomultiplo = true", true, "TFImportaComanda", ""},
      {"DAV vence", "importardavretaguarda = true", true, "TFImportaPedido", ""},
      {"caixa em outro estado", "importardavretaguarda = false, importabalcaomultiplo = false", false,
       "TFImportaComanda", "", "Fechado"},
      {"nada ligado", "importardavretaguarda = false, pdvimportacomandarapida = false", false, "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // An empty text means the settings stay as the previous case left them; passing it on would
    // build an update with nothing to set.
    if (*c.sql) Ajusta(c.sql);
    // A sale is started only if the previous case did not leave one open, since starting a second
    // one at the same till is refused.
    if (c.emVenda && !PDV::VendaEmAndamento()) {
      ASSERT_GT(PDV::IniciaVenda(), 0);
    }
    if (!c.emVenda && PDV::VendaEmAndamento()) {
      // The sale is abandoned by writing the till's row directly, not by closing it. NovoModulo
      // follows so that the till works from the row as it now stands.
      Executa(QStringLiteral("update caixa set status = 'Livre', codvenda = ''"));
      NovoModulo();
    }
    if (c.status) {
      Executa("update caixa set status = :s, codvenda = ''", {{"s", QString::fromUtf8(c.status)}});
      NovoModulo();
      // Makes sure the till really took the written status before F5 is tried; otherwise the case
      // could pass in the free state without testing anything.
      ASSERT_EQ(bv::pdv::Estacao().Caixa().Status, QString::fromUtf8(c.status));
    }
    // Starting a sale or changing the till's state above may have shown something, and only what
    // F5 itself shows counts.
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    FI::ChamaImportacao();
    EXPECT_EQ(presenter->janelasVistas.join(','), QString::fromUtf8(c.janela));
    // An empty list has no last element, so it is turned into an empty text first, which is also
    // what a case without a message expects.
    EXPECT_EQ(presenter->Textos().isEmpty() ? QString() : presenter->Textos().last(), QString::fromUtf8(c.mensagem));
    if (*c.mensagem) EXPECT_EQ(presenter->Tipos().back(), bv::TAPressioneESC) << "one button";
  }
}

// The question names the source by its kind; a kind it does not know adds no words, and the answer decides.
TEST_F(ImportaMesa, TheImportQuestionByKind)
{
  const struct {
    // Kinds 1 to 3 have their own words; 0 and 4 lie just outside on either side and get the bare
    // number.
    int tipo;
    bool sim;
    const char* texto;
  } casos[] = {
      {1, true, "Deseja Importar a Mesa / Comanda Nº 8 Valor R$ 2,50?"},
      {2, false, "Deseja Importar a Entrega / Balcão Nº 8 Valor R$ 2,50?"},
      {3, true, "Deseja Importar o Pedido Nº 8 Valor R$ 2,50?"},
      {0, true, "Deseja Importar 8 Valor R$ 2,50?"},
      {4, false, "Deseja Importar 8 Valor R$ 2,50?"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    presenter->vistos.clear();
    // The answer varies independently of the kind: the unknown kind 0 is answered Sim and the
    // unknown kind 4 Não, so a result fixed by the kind would fail one of them.
    presenter->padrao = c.sim;
    EXPECT_EQ(FI::ConfirmaImportacao(c.tipo, QStringLiteral("8"), 2.5, true), c.sim);
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(c.texto)});
    EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>{bv::TASimNao});
  }
}

// One order carries everything the import has to sort out: two valid items and a cancelled one, a
// live payment and a cancelled one, a discount, a surcharge and a commission, and stock already
// taken. The checks then follow each of them into the sale, the order, the table and the screen.
TEST_F(ImportaMesa, AnOrderBecomesTheSaleWithItsItemsPaymentsChargesAndStock)
{
  // The three numbers differ on purpose: table code 1, table name 12, order 10. The question and
  // the sale's note must show the name, while the dashboard event carries the two codes.
  Mesa(1, QStringLiteral("12"), 10, true, 1234.5);
  ItemMesa(10, 1, 2, 37.8);
  ItemMesa(10, 2, 1, 5.49);
  // Same product, quantity and price as the valid line above, so only its situacao can keep it out
  // of the sale.
  ItemMesa(10, 2, 1, 5.49, "Cancelado");
  PagamentoMesa(10, 2, 20);
  PagamentoMesa(10, 1, 7, true);
  // The charges end up in one figure on the sale: 0.5 surcharge less 1 discount plus 4.33
  // commission is 3.83. The items are marked as having taken their stock already, and the stock is
  // set to what that would have left, 98 and 4.
  Executa(QStringLiteral("update pedido set descontopedido = 1, acrescimopedido = 0.5, valortotalcomissao = 4.33 "
                         "where codpedido = 10; update produtopedido set baixouestoque = true, quantidadeproduto = "
                         "quantidade where situacao = 'Válido'; update produto set quantidade = 98 where codproduto = 1;"
                         "update produto set quantidade = 4 where codproduto = 2"));
  QStringList eventos;
  // Collects table, order and operation of each event, so that a repeated or surplus one shows up
  // as an extra entry.
  bv::pedido::ganchos::EnfileirarMesaDashboard = [&](int32_t m, int32_t p, const QString& op) {
    eventos << QStringLiteral("%1 %2 %3").arg(m).arg(p).arg(op);
  };
  EXPECT_TRUE(FI::ImportaMesa(10, true));
  ASSERT_FALSE(presenter->vistos.empty());
  // The value is the order's stored total, 1234.5, and not the sum of its valid items, which is
  // 43.29. It is written with a decimal comma, two decimals and no thousands separator.
  EXPECT_EQ(presenter->vistos.front().Texto, QStringLiteral("Deseja Importar a Mesa / Comanda Nº 12 Valor R$ 1234,50?"));
  const int v = Venda();
  ASSERT_GT(v, 0);
  // The sale lists the two valid items with the quantity, unit price and total of the order.
  EXPECT_EQ(Itens(v), (QStringList{QStringLiteral("1 x 2 @ 18.9 = 37.8 cfop 1"), QStringLiteral("2 x 1 @ 5.49 = 5.49 cfop 1")}));
  EXPECT_EQ(Pagamentos(v), QStringList{QStringLiteral("2 = 20")});
  // Read from the left: order 10, charges 3.83, seller 3, and the note naming the table. The last
  // slash belongs to the note's own text.
  EXPECT_EQ(Texto("select codpedido || '/' || descontoacrescimoproduto::numeric(10,2) || '/' || "
                  "codvendedor || '/' || informacaocomplementaradicional from venda where codvenda = :v",
                  {{"v", v}}),
            QStringLiteral("10/3.83/3/Mesa/Comanda: 12"));
  // After a successful import the order stays closed and uncancelled, bears the number of the
  // sale, and its table is free.
  EXPECT_EQ(EstadoMesa(10), QStringLiteral("true/false/%1/LIVRE").arg(v));
  // The order's stock went to the sale's items: taken once.
  EXPECT_EQ(Texto(QStringLiteral(
                "select string_agg(quantidade::float8::text, ' ' order by codproduto) from produto "
                "where codproduto in (1, 2)")),
            QStringLiteral("98 4"));
  // A single event, FINALIZACAO, for table 1 and order 10.
  EXPECT_EQ(eventos, QStringList{QStringLiteral("1 10 FINALIZACAO")});
  // The sale on screen shows what the import wrote behind it.
  EXPECT_EQ(bv::pdv::Estacao().TelaVenda().Venda.FieldByName(QStringLiteral("codvenda")).AsInteger(), v);
  EXPECT_EQ(bv::pdv::Estacao().TelaVenda().ItensVenda.RecordCount(), 2);
}

// The refusals fall on both sides of the question. An order without items, one already sold and
// one that does not exist are refused before anything is asked; the product check, the operator's
// Não and a sale that cannot start come after it. After each one the order's state is read back.
TEST_F(ImportaMesa, RefusalsLeaveTheOrderWhereItWas)
{
  Mesa(1, QStringLiteral("1"), 10);  // no valid item: closed instead
  ItemMesa(10, 1, 1, 18.9, "Cancelado");
  Mesa(2, QStringLiteral("2"), 20);  // taken by another till
  ItemMesa(20, 1, 1, 18.9);
  // No sale 999 is created: the number on the order alone is enough to refuse it.
  Executa(QStringLiteral("update pedido set codvenda = 999 where codpedido = 20"));
  Mesa(3, QStringLiteral("3"), 30);  // a product the fiscal check refuses
  ItemMesa(30, 1, 1, 18.9);
  // Order 30 also has an item of product 1, so a single product without NCM is enough to stop the
  // whole order.
  Executa(QStringLiteral("update produto set ncm = null where codproduto = 2"));
  ItemMesa(30, 2, 1, 5.49);
  Mesa(4, QStringLiteral("4"), 40);  // the operator answers Não
  ItemMesa(40, 1, 1, 18.9);
  const struct {
    int pedido;
    // When false, the refusal is silent: order 20 is tried both ways and refused both times, but
    // only the first try shows a message.
    bool perguntar;
    const char* mensagem;
    // Order 10 is the one case whose state changes: having no valid item it is closed and
    // cancelled, and its table is freed.
    const char* estado;
  } casos[] = {
      {10, true, "Mesa / Comanda Sem Produtos, Fechada Automaticamente!", "true/true/-/LIVRE"},
      {20, true, "Mesa / Comanda Nº 2 Já Importada em Outra Venda!", "true/false/999/ABERTA"},
      {20, false, "", "true/false/999/ABERTA"},
      {30, false, "", "true/false/-/ABERTA"},
      {77, true, "Mesa / Comanda Não Localizada!", "<vazio>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pedido);
    presenter->vistos.clear();
    EXPECT_FALSE(FI::ImportaMesa(c.pedido, c.perguntar));
    // All messages are joined, so a question shown ahead of the refusal would fail the comparison.
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(presenter->Tipos(), *c.mensagem ? std::vector<bv::TTipoAlerta>{bv::TAPressioneESC}
                                              : std::vector<bv::TTipoAlerta>{});
    EXPECT_EQ(EstadoMesa(c.pedido), QString::fromUtf8(c.estado));
  }
  presenter->vistos.clear();
  // Asked this time, order 30 shows two texts: the question first, then the reason. The product
  // check thus comes after the operator has agreed.
  EXPECT_FALSE(FI::ImportaMesa(30, true));
  ASSERT_EQ(presenter->Textos().size(), 2);
  EXPECT_EQ(presenter->Textos()[1], QStringLiteral("Cód. Produto: 2 Campo NCM no Cadastro do Produto Esta Vazio!"));
  EXPECT_EQ(presenter->Tipos().back(), bv::TAPressioneESC);
  presenter->padrao = false;
  EXPECT_FALSE(FI::ImportaMesa(40, true));
  // Declining leaves the order closed, unsold and on its open table, ready for another try.
  EXPECT_EQ(EstadoMesa(40), QStringLiteral("true/false/-/ABERTA"));
  // A sale that cannot be started: its own message after the question, and the order where it was.
  presenter->padrao = true;
  presenter->vistos.clear();
  {
    // Inserts into venda fail while this object lives. The braces keep the failure to this one
    // import.
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("venda"), QStringLiteral("XX000"));
    EXPECT_FALSE(FI::ImportaMesa(40, true));
  }
  ASSERT_EQ(presenter->Textos().size(), 2);
  EXPECT_EQ(presenter->Textos()[1], QStringLiteral("Impossível Iniciar a Venda!"));
  EXPECT_EQ(EstadoMesa(40), QStringLiteral("true/false/-/ABERTA"));
  // Counts over the whole test: none of the refusals above left a sale behind.
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));

  // The fiscal check asks for the unit of measure as well.
  Executa(QStringLiteral("update produto set ncm = (select ncm from produto where codproduto = 1) where codproduto = 2;"
                         "update produto set unidademedida = '' where codproduto = 2"));
  // The NCM was filled in again just before, copied from product 1, so the check gets past it and
  // stops at the empty unit. The question now shows R$ 0,00 because the order was inserted without
  // a total, although its items have prices.
  presenter->vistos.clear();
  EXPECT_FALSE(FI::ImportaMesa(30, true));
  EXPECT_EQ(presenter->Textos().join('|'),
            QStringLiteral("Deseja Importar a Mesa / Comanda Nº 3 Valor R$ 0,00?|Cód. Produto: 2 Campo Unidade Medida no "
                           "Cadastro do Produto Esta Vazio!"));
  EXPECT_EQ(EstadoMesa(30), QStringLiteral("true/false/-/ABERTA"));
}

// An order without valid items: closed on its table without a word when nothing is to be asked; one its
// table no longer holds is imported as it is.
TEST_F(ImportaMesa, AnOrderWithoutItemsIsClosedOnlyWhileItsTableHoldsIt)
{
  Mesa(1, QStringLiteral("1"), 10);
  ItemMesa(10, 1, 1, 18.9, "Cancelado");
  presenter->vistos.clear();
  EXPECT_FALSE(FI::ImportaMesa(10, false));
  // With perguntar false the order is closed all the same, but the message of the asked case is
  // left out.
  EXPECT_TRUE(presenter->vistos.empty());
  EXPECT_EQ(EstadoMesa(10), QStringLiteral("true/true/-/LIVRE"));
  // Closing an empty order does not use up a sale: the till stays free.
  EXPECT_EQ(Venda(), 0);

  Mesa(2, QStringLiteral("2"), 20);
  ItemMesa(20, 1, 1, 18.9, "Cancelado");
  // Only the table's side of the link is cut; the order still names table 2.
  Executa(QStringLiteral("update mesa set codpedido = null where codmesa = 2"));
  EXPECT_TRUE(FI::ImportaMesa(20, false));
  const int v = Venda();
  ASSERT_GT(v, 0);
  // The import succeeds and gives a sale without any item, since the cancelled line is not carried
  // over.
  EXPECT_TRUE(Itens(v).isEmpty());
  // The order gets its sale, but the table stays ABERTA: the import does not free a table that
  // does not hold the order being imported.
  EXPECT_EQ(EstadoMesa(20), QStringLiteral("true/false/%1/ABERTA").arg(v));
}

// An empty order its table no longer holds is imported; the order the table now holds, empty as well, is
// not closed in its place.
TEST_F(ImportaMesa, AnEmptyOrderItsTableNoLongerHoldsLeavesTheTablesOwnOrderAlone)
{
  // Table 3 holds order 31, which has no items at all. If the import closed whatever the table
  // holds, this is the order it would hit.
  Mesa(3, QStringLiteral("3"), 31, false);
  // Inserted directly because the Mesa helper would add table 3 a second time.
  Executa(QStringLiteral("insert into pedido (codpedido, codmesa, codvendedor, fechado, cancelado, valortotalnf, "
                         "dataemisao, horasaida) values (30, 3, 3, true, false, 0, current_date, '19:00')"));
  ItemMesa(30, 1, 1, 18.9, "Cancelado");
  EXPECT_TRUE(FI::ImportaMesa(30, false));
  ASSERT_GT(Venda(), 0);
  EXPECT_EQ(EstadoMesa(30), QStringLiteral("true/false/%1/ABERTA").arg(Venda()));
  // Order 31 is neither closed nor cancelled nor sold, and its table is still open.
  EXPECT_EQ(EstadoMesa(31), QStringLiteral("false/false/-/ABERTA"));
}

// The second import finds a sale open and adds to it: items and payments accumulate, and the note
// gets one line per table. Of the fields holding a single value, codpedido ends up with the last
// order imported.
TEST_F(ImportaMesa, SeveralTablesGoIntoTheOpenSaleWithImportabalcaomultiplo)
{
  Liga("configuracao", "importabalcaomultiplo");
  Mesa(1, QStringLiteral("7"), 10);
  ItemMesa(10, 1, 1, 18.9);
  PagamentoMesa(10, 1, 10);
  Mesa(2, QStringLiteral("8"), 20);
  ItemMesa(20, 2, 2, 10.98);
  PagamentoMesa(20, 2, 5);
  EXPECT_TRUE(FI::ImportaMesa(10, false));
  const int v = Venda();
  EXPECT_TRUE(FI::ImportaMesa(20, false));
  // The sale number is unchanged, so the second table did not start a sale of its own.
  EXPECT_EQ(Venda(), v);
  EXPECT_TRUE(presenter->vistos.empty());
  EXPECT_EQ(Itens(v).size(), 2);
  EXPECT_EQ(Pagamentos(v), (QStringList{QStringLiteral("1 = 10"), QStringLiteral("2 = 5")}));
  // The lines of the note are separated by a carriage return, shown here as a bar. After tables 7
  // and 8 the note names both, while codpedido is 20, the second order.
  EXPECT_EQ(Texto("select replace(informacaocomplementaradicional, chr(13), '|') || '/' || codpedido from "
                  "venda where "
                  "codvenda = :v",
                  {{"v", v}}),
            QStringLiteral("Mesa/Comanda: 7|Mesa/Comanda: 8/20"));
  EXPECT_EQ(EstadoMesa(20), QStringLiteral("true/false/%1/LIVRE").arg(v));
}

// The start of an import's sale: at a till already in a sale it is the till's own start that refuses, with its
// message, unless several orders join the open sale, which then starts nothing and says nothing; at a free till
// the sale starts with the order's seller.
TEST_F(ImportaMesa, TheImportsSaleStartsByTheTillsOwnRuleUnlessOrdersJoinTheOpenOne)
{
  // The round with the setting off runs first and ends with a sale open, which the second round
  // then uses as its open sale.
  for (const bool multiplo : {false, true}) {
    SCOPED_TRACE(multiplo);
    Liga("configuracao", "importabalcaomultiplo", multiplo ? "true" : "false");
    // True only in a round that finds the till free; the second one takes over the sale started at
    // the end of the first.
    if (!PDV::VendaEmAndamento()) {
      ASSERT_GT(PDV::IniciaVenda(), 0);
    }
    const int aberta = Venda();
    presenter->vistos.clear();
    // The result is false with either setting, because no sale was started. Only the message tells
    // the two apart, so false alone does not mean that the import has to stop.
    EXPECT_FALSE(FI::IniciaVendaImportacao(3));
    EXPECT_EQ(presenter->Textos(), multiplo ? QStringList() : QStringList{QStringLiteral("Venda já iniciada!")});
    EXPECT_EQ(Venda(), aberta);

    Executa(QStringLiteral("update caixa set status = 'Livre', codvenda = ''"));
    NovoModulo();
    presenter->vistos.clear();
    EXPECT_TRUE(FI::IniciaVendaImportacao(3));
    ASSERT_GT(Venda(), 0);
    // The till was freed by writing its row, and the earlier sale was not closed. A different
    // number shows that a new sale was started rather than the old one taken up again.
    EXPECT_NE(Venda(), aberta);
    EXPECT_TRUE(presenter->vistos.empty());
    // The seller is the 3 passed to the call.
    EXPECT_EQ(Texto("select codvendedor from venda where codvenda = :v", {{"v", Venda()}}), QStringLiteral("3"));
  }
}

// Two moments are covered. First two connections claim the same order at once, and the row lock
// decides. Then a whole import loses the order between reading it and claiming it, and has to undo
// the sale it had already started.
TEST_F(ImportaMesa, TwoTillsClaimingOneOrderGiveItToExactlyOne)
{
  Mesa(1, QStringLiteral("5"), 10);
  ItemMesa(10, 1, 1, 18.9);
  // Each claim needs its own connection, because a row lock holds back other transactions, not the
  // one that took it.
  bv::db::Connection a, b;
  bvtest::SetCoordinates(a, bvtest::PgSchema());
  bvtest::SetCoordinates(b, bvtest::PgSchema());
  a.Connect();
  b.Connect();
  // Starts as true, the wrong outcome, so the check below fails if the second claim never ran.
  bool segundo = true;
  // Declared outside the transaction so that it can be joined after it ends. Joining inside would
  // hang: the thread waits for the row, and the row is released only when that transaction is
  // over.
  std::thread t;
  bv::EmTransacao(&a, [&] {
    EXPECT_TRUE(TController_Mesa::ReservaPedido(10, 701, &a));
    // The second till's claim waits on the first one's row until that transaction ends.
    t = std::thread([&] { segundo = TController_Mesa::ReservaPedido(10, 702, &b); });
    int espera = 0;
    // Watches the server until some lock is seen waiting. The limit of 100000 reads makes a claim
    // that never blocks fail at the next check instead of looping for ever.
    while (Texto(QStringLiteral("select count(*) from pg_locks where not granted")) == u"0" &&
           ++espera < 100000) {
    }
    EXPECT_NE(Texto(QStringLiteral("select count(*) from pg_locks where not granted")), QStringLiteral("0"));
  });
  // The first transaction has ended by now, so the waiting claim can finish. The result may be
  // read only after the join, since the thread writes it.
  t.join();
  EXPECT_FALSE(segundo);
  // The order bears 701, the first claim's sale, and the second did not overwrite it. A claim
  // alone leaves the table ABERTA; freeing it is a later step of the import.
  EXPECT_EQ(EstadoMesa(10), QStringLiteral("true/false/701/ABERTA"));

  // The till that lost the claim after reading the order: nothing of it in its sale.
  Executa(QStringLiteral("update pedido set codvenda = null where codpedido = 10"));
  // The trigger plays the other till at the exact moment that matters: inserting the sale marks
  // the order as sold to 702. By then the import has read the order as free, so only its claim can
  // notice the change.
  Executa(QStringLiteral("create function toma_pedido() returns trigger language plpgsql as $$ begin "
                         "update pedido set codvenda = 702 where codpedido = 10 and codvenda is null; return new; end $$;"
                         "create trigger tg_toma after insert on venda for each row execute function toma_pedido()"));
  // The next number of the series is kept so that it can be compared once the lost import has been
  // undone.
  const QString serie = Texto(QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = 1"));
  EXPECT_FALSE(FI::ImportaMesa(10, true));
  // Dropped before the checks, so that no later sale triggers it.
  Executa(QStringLiteral("drop trigger tg_toma on venda"));
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Mesa / Comanda Nº 5 Já Importada em Outra Venda!"));
  // The sale it had started is gone with its number: the till is free, not left on an empty sale.
  EXPECT_EQ(Venda(), 0);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
  // The number taken for the undone sale was given back, leaving no gap in the series.
  EXPECT_EQ(Texto(QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = 1")), serie);
  EXPECT_EQ(bv::pdv::Estacao().Caixa(true).Status, u"Livre");
  // The 702 was written by the trigger inside the sale's own insert and is still there although
  // the sale is not. The sale was therefore removed after being stored, and undoing it did not
  // touch the other till's claim.
  EXPECT_EQ(EstadoMesa(10), QStringLiteral("true/false/702/ABERTA"));
}

// A till importing an order while another one is at it (the other till's import lock shown in pg_locks):
// told so at once, and no sale started; once the other till took it, told so, still without a sale.
TEST_F(ImportaMesa, ATillImportingAnOrderAnotherIsImportingStartsNoSale)
{
  Mesa(1, QStringLiteral("6"), 10);
  ItemMesa(10, 1, 1, 18.9);
  // Stands for the other till: its lock must belong to another database session to get in this
  // one's way.
  auto outro = bvtest::OpenConnection(bvtest::PgSchema());
  {
    // The lock is held for as long as this object lives, so the braces mark the time during which
    // the other till is importing.
    const bv::pedido::TImportacaoEmCurso dele(bv::pedido::TOrigemVenda::Mesa, 10, outro.get());
    ASSERT_TRUE(dele.Obtida());
    // Only this database's: the tests running beside it import on the same server.
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and granted and "
                                   "database = (select oid from pg_database where datname = current_database())")),
              QStringLiteral("1"));
    presenter->vistos.clear();
    EXPECT_FALSE(FI::ImportaMesa(10, true));
    // The refusal is the only text: the lock is tried before the operator is asked anything.
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Mesa / Comanda Nº 6 Sendo Importada em Outro Caixa!")});
    EXPECT_EQ(Venda(), 0);
    // The other till marks the order while it still holds its lock, so there is no moment at which
    // the order looks free.
    bvtest::Executa(*outro, QStringLiteral("update pedido set codvenda = 702 where codpedido = 10"));
  }
  presenter->vistos.clear();
  // The lock is gone now and the sale number on the order refuses the import instead, with a
  // different message.
  EXPECT_FALSE(FI::ImportaMesa(10, true));
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Mesa / Comanda Nº 6 Já Importada em Outra Venda!")});
  EXPECT_EQ(Venda(), 0);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
}

// One order goes through viewing, a declined release, a release without consent and a granted one.
// The steps share their state, so the order must still be open when each of them begins. The
// confirming part at the end uses tables of its own.
TEST_F(ImportaMesa, TheQuickDialogFindsReleasesAndShowsByTheTypedNumber)
{
  // Its bill has not been asked for; the quick dialog finds such a table too, as long as it is
  // open.
  Mesa(1, QStringLiteral("7"), 10, false);
  ItemMesa(10, 1, 2, 37.8);
  // The viewer's total comes from valortotalgeral, so it is set to 41.58, apart from the item
  // total of 37.8. Table 9 exists but is free.
  Executa(QStringLiteral("update pedido set valortotalgeral = 41.58 where codpedido = 10;"
                         "insert into mesa (codmesa, nome, status) values (2, '9', 'LIVRE')"));
  // Typed numbers: leading zeros dropped, anything else is 0.
  const struct {
    const char* digitado;
    bool achou;
  } casos[] = {{"007", true}, {"7", true}, {"9", false}, {"", false}, {"8", false}};
  // 007 and 7 both lead to table 7. Table 9 is refused because it is free, 8 because there is no
  // such table, and the empty text because it reads as 0 and no table is named 0 yet.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    EXPECT_EQ(FI::VisualizaComanda(QString::fromUtf8(c.digitado)), c.achou);
    EXPECT_EQ(presenter->janelasVistas.join(','), c.achou ? QStringLiteral("TFVisualizarComanda") : QString());
    EXPECT_EQ(presenter->Textos().join('|'), c.achou ? QString() : QStringLiteral("Mesa / Comanda Não Localizada!"));
    // The numbers that were found stop here: releasing them would end the order that the rest of
    // the test needs.
    if (c.achou) continue;
    EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>{bv::TAPressioneESC}) << "one button";
    // Released alike: a free table, or none, is not found, and nothing is asked.
    presenter->vistos.clear();
    EXPECT_FALSE(FI::LiberaMesaComanda(QString::fromUtf8(c.digitado)));
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Mesa / Comanda Não Localizada!")});
    EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>{bv::TAPressioneESC}) << "one button";
    // An administrator is not called for a table that is not there to be released.
    EXPECT_TRUE(presenter->autorizacoesVistas.empty());
  }
  // An empty field is the table named 0.
  Mesa(5, QStringLiteral("0"), 50, false);
  presenter->janelasVistas.clear();
  EXPECT_TRUE(FI::VisualizaComanda(QString()));
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFVisualizarComanda")});
  EXPECT_EQ(TDMPedido::QListaProdutos(10).size(), 1u);
  // The viewer's title repeats the number as typed; its total is the order's.
  QString visto;
  // Answers the next window in place of the default, and copies what it was given. The cast to a
  // reference throws if any other window is asked for, so it checks the kind of window as well.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    const auto& j = dynamic_cast<bv::importacao::TPedidoVisualizarComanda&>(p);
    visto = j.Titulo + u'|' + j.Total + u'|' + QString::number(j.Codpedido);
    return true;
  });
  EXPECT_TRUE(FI::VisualizaComanda(QStringLiteral("007")));
  // The title repeats 007 as typed, while the order found is 10, that of table 7.
  EXPECT_EQ(visto, QStringLiteral("Produtos da Comanda Nº 007| Total R$ 41,58|10"));
  // Two decimals and no thousands separator.
  Executa(QStringLiteral("update pedido set valortotalgeral = 1234.5 where codpedido = 10"));
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    visto = dynamic_cast<bv::importacao::TPedidoVisualizarComanda&>(p).Total;
    return true;
  });
  EXPECT_TRUE(FI::VisualizaComanda(QStringLiteral("7")));
  EXPECT_EQ(visto, QStringLiteral(" Total R$ 1234,50"));
  // Release: the question repeats the number as typed; Não changes nothing.
  presenter->vistos.clear();
  presenter->padrao = false;
  EXPECT_FALSE(FI::LiberaMesaComanda(QStringLiteral("007")));
  // A single text: after Não neither a message nor a request for consent follows.
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja Liberar a Mesa / Comanda: 007?")});
  EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>{bv::TANaoSim}) << "releasing discards the order";
  EXPECT_EQ(EstadoMesa(10), QStringLiteral("false/false/-/ABERTA"));
  // Sim without an administrator's consent changes nothing either.
  presenter->padrao = true;
  presenter->vistos.clear();
  // A cash book entry of the order, so that the test can tell a release that removes it from one
  // that leaves it alone.
  Executa(QStringLiteral("insert into livrocaixa (codpedido, valor, descricao) values (10, 41.58, 'Pedido 10')"));
  EXPECT_FALSE(FI::LiberaMesaComanda(QStringLiteral("007")));
  // The consent was asked for once. No answer had been queued, and that counts as refused.
  ASSERT_EQ(presenter->autorizacoesVistas.size(), 1u);
  EXPECT_EQ(EstadoMesa(10), QStringLiteral("false/false/-/ABERTA"));
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from livrocaixa where codpedido = 10")),
            QStringLiteral("1"));
  presenter->vistos.clear();
  // Queues the consent for the next request, so this release goes through.
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  EXPECT_TRUE(FI::LiberaMesaComanda(QStringLiteral("007")));
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Mesa / Comanda Liberada!"));
  EXPECT_EQ(presenter->Tipos().back(), bv::TAPressioneESC);
  // A released order is closed and cancelled without a sale, and its table is free.
  EXPECT_EQ(EstadoMesa(10), QStringLiteral("true/true/-/LIVRE"));
  EXPECT_EQ(Texto(QStringLiteral("select coalesce(motivocancelamentopedido, '') from pedido where codpedido = 10")),
            QString()) << "cancelled without a reason";
  // The item was never marked as having taken stock, so the release returns none: still the 100
  // set in SetUp, not 102.
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 1")),
            QStringLiteral("100"));
  // Removed by the hook that SetUp installed.
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from livrocaixa where codpedido = 10")),
            QStringLiteral("0"));

  // Confirming: a table that is not open stays in the dialog; an open one is imported (directly, no question).
  Mesa(3, QStringLiteral("21"), 30, false);
  ItemMesa(30, 1, 1, 18.9);
  presenter->vistos.clear();
  // Table 9 is free, so it counts as not found even though it exists.
  EXPECT_EQ(TImportaComandaRegras::Confirma(QStringLiteral("9")), TImportaComandaRegras::TConfirma::NaoLocalizada);
  Liga("configuracao2", "pdvimportacomandarapidadireto");
  presenter->vistos.clear();
  // The leading zero is dropped here as well: 021 is table 21.
  EXPECT_EQ(TImportaComandaRegras::Confirma(QStringLiteral("021")), TImportaComandaRegras::TConfirma::Fecha);
  EXPECT_TRUE(presenter->vistos.empty());
  // The order was open when confirmed, and the import closed it along with giving it the sale.
  EXPECT_EQ(EstadoMesa(30), QStringLiteral("true/false/%1/LIVRE").arg(Venda()));

  // With the question, an import the operator declines shuts the dialog all the same.
  Liga("configuracao2", "pdvimportacomandarapidadireto", "false");
  Mesa(4, QStringLiteral("31"), 40, false, 18.9);
  ItemMesa(40, 1, 1, 18.9);
  presenter->padrao = false;
  presenter->vistos.clear();
  // Fecha says only that the dialog shuts, not that anything was imported, so a caller must not
  // take it for success.
  EXPECT_EQ(TImportaComandaRegras::Confirma(QStringLiteral("031")), TImportaComandaRegras::TConfirma::Fecha);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja Importar a Mesa / Comanda Nº 31 Valor R$ 18,90?")});
  EXPECT_EQ(EstadoMesa(40), QStringLiteral("false/false/-/ABERTA"));
}

// The consent is given and the failure comes from the database, while the order is being updated.
TEST_F(ImportaMesa, AReleaseTheDatabaseRefusesIsToldAndChangesNothing)
{
  Mesa(1, QStringLiteral("7"), 10, false);
  ItemMesa(10, 1, 1, 18.9);
  // Every update of pedido now raises an error, so the release fails at the point where it would
  // cancel the order.
  Executa(QStringLiteral("create function recusa_pedido() returns trigger language plpgsql as $$ begin "
                         "raise exception 'recusado'; end $$;"
                         "create trigger tg_recusa before update on pedido for each row execute function recusa_pedido()"));
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  // The result is kept and the trigger dropped before anything is checked, so a failing check
  // cannot leave it in place.
  const bool liberou = FI::LiberaMesaComanda(QStringLiteral("7"));
  Executa(QStringLiteral("drop trigger tg_recusa on pedido; drop function recusa_pedido()"));
  EXPECT_FALSE(liberou);
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Não Foi Possível Liberar a Mesa / Comanda."));
  EXPECT_EQ(presenter->Tipos().back(), bv::TAPressioneESC);
  // The table is still open too: a release that cannot cancel the order does not free the table
  // either.
  EXPECT_EQ(EstadoMesa(10), QStringLiteral("false/false/-/ABERTA"));
}

TEST_F(ImportaMesa, TheTableListOrdersNamesWithoutCastingThemAndFiltersByPayment)
{
  int cod = 100;
  for (const char* nome : {"10", "Varanda 2", "2", "007", "Balcão", "Varanda 10"}) {
    ++cod;
    // Codes follow the order of the names: table 101 with order 1010 is named 10, table 102 with
    // order 1020 is Varanda 2, and so on up to Varanda 10 with order 1060.
    Mesa(cod, QString::fromUtf8(nome), cod * 10);
  }
  Mesa(200, QStringLiteral("3"), 2000, false); // its bill not asked for yet
  Executa(QStringLiteral("update pedido set cancelado = true where codpedido = 1010"));
  Executa(QStringLiteral("update pedido set dataemisao = current_date - 40 where codpedido = 1030"));
  PagamentoMesa(1020, 2, 10);
  // The payment of order 1050 is cancelled and must not make it match the filter by form 2.
  PagamentoMesa(1050, 2, 10, true);
  const auto nomes = [](const std::vector<TLinhaMesaComanda>& l) {
    QStringList r;
    for (const auto& x : l)
      r << x.Mesa;
    return r.join(',');
  };
  const TDate hoje = bv::Date();
  // Numbers come first and by value, so 2 is ahead of 007, then the other names, where Varanda 2
  // precedes Varanda 10 although plain text order would reverse them. Table 10 is left out as
  // cancelled and table 3 because its order is not closed.
  EXPECT_EQ(nomes(TDMPedido::QListaMesaComanda(QStringLiteral("Todos"), hoje, hoje, 0)),
            QStringLiteral("2,007,Balcão,Varanda 2,Varanda 10"));
  EXPECT_EQ(nomes(TDMPedido::QListaMesaComanda(QStringLiteral("Dia Atual"), hoje, hoje, 0)),
            QStringLiteral("007,Balcão,Varanda 2,Varanda 10"));
  // The last argument is the form of payment, with 0 for no filter. Only order 1020 has a live
  // payment of form 2.
  EXPECT_EQ(nomes(TDMPedido::QListaMesaComanda(QStringLiteral("Todos"), hoje, hoje, 2)), QStringLiteral("Varanda 2"));
  // A choice the list does not know gives no rows, not all of them.
  EXPECT_TRUE(TDMPedido::QListaMesaComanda(QStringLiteral("Semana"), hoje, hoje, 0).empty());
  EXPECT_EQ(TDMPedido::QListaPagamentosMesa(1020).size(), 1u);
  EXPECT_TRUE(TDMPedido::QListaPagamentosMesa(1050).empty());
  EXPECT_TRUE(TDMPedido::QListaPagamentosMesa(0).empty());
  const auto lista = TDMPedido::QListaMesaComanda(QStringLiteral("Todos"), hoje, hoje, 0);
  EXPECT_EQ(lista.front().Tipo, QStringLiteral("Mesa"));
  // Statusmesa is not the table's own status: this table is ABERTA in the database and the column
  // still says LIVRE. The table's own one is in Status, checked next.
  EXPECT_EQ(lista.front().Statusmesa, QStringLiteral("LIVRE"));
  // The hidden columns: the order's flag, sale and form of payment, the table's own status and name.
  Executa(QStringLiteral("update pedido set codformapagamento = 2 where codpedido = 1030; "
                         "update mesa set status = 'RESERVADA' where codmesa = 103"));
  QStringList ocultas;
  for (const auto& l : TDMPedido::QListaMesaComanda(QStringLiteral("Todos"), hoje, hoje, 0))
    if (l.Codpedido == 1030)
      ocultas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(int(l.Fechado))
                     .arg(l.Codvenda)
                     .arg(l.Status, l.Nome, l.Mesa)
                     .arg(l.Codformapagamento);
  // Closed, no sale (the empty codvenda reads as 0), the table's own status, its name twice from
  // two columns, and form of payment 2.
  EXPECT_EQ(ocultas, QStringList{QStringLiteral("1|0|RESERVADA|2|2|2")});
  Executa(QStringLiteral("update mesa set status = 'ABERTA' where codmesa = 103"));
  Executa(QStringLiteral("update configuracao set tipomesa = false"));
  // The setting was changed without RelerConfiguracao and the very next list already says Comanda.
  EXPECT_EQ(TDMPedido::QListaMesaComanda(QStringLiteral("Todos"), hoje, hoje, 0).front().Tipo, QStringLiteral("Comanda"));
  Executa(QStringLiteral("update configuracao set tipomesa = true"));
  // The customer's name when the order has one, else the name typed on the order; surcharge less discount,
  // a null as 0; the order's own paid total, a null as 0.
  Executa(QStringLiteral("update pedido set codcliente = 1, nomemesacliente = 'Digitado', acrescimopedido = 5, "
                         "descontopedido = null, valortotalpago = 12.5 where codpedido = 1020;"
                         "update pedido set codcliente = null, nomemesacliente = 'Zé', acrescimopedido = null, "
                         "descontopedido = 2, valortotalpago = null where codpedido = 1050"));
  const QString cliente = Texto(QStringLiteral("select razaosocialnome from cliente where codcliente = 1"));
  // If the customer were also called Digitado, the check could not tell which of the two names the
  // list took.
  ASSERT_NE(cliente, QStringLiteral("Digitado"));
  QStringList colunas;
  for (const auto& l : TDMPedido::QListaMesaComanda(QStringLiteral("Todos"), hoje, hoje, 0))
    if (l.Codpedido == 1020 || l.Codpedido == 1050)
      colunas << QStringLiteral("%1|%2|%3").arg(l.Razaosocialnome).arg(l.Totaldescacresc).arg(l.Valortotalpago);
  // Balcão comes before Varanda 2, so order 1050 is first: 0 less 2 gives -2. Order 1020 follows
  // with 5 less 0, under the customer's registered name and not the typed one.
  EXPECT_EQ(colunas, (QStringList{QStringLiteral("Zé|-2|0"), cliente + QStringLiteral("|5|12.5")}));

  // Over a thousand open orders the list stays in its order.
  Executa(QStringLiteral("insert into mesa (codmesa, nome, status, codpedido) select 1000 + g, "
                         "case when g % 7 = 0 then 'Deck ' || g else g::text end, 'ABERTA', 10000 + g "
                         "from generate_series(1, 1200) g; insert into pedido (codpedido, codmesa, fechado, "
                         "cancelado, dataemisao) select 10000 + g, 1000 + g, true, false, current_date "
                         "from generate_series(1, 1200) g"));
  const auto grande = TDMPedido::QListaMesaComanda(QStringLiteral("Todos"), hoje, hoje, 0);
  // The five are the rows left from the first part; every seventh of the 1200 new tables is named
  // Deck and the others by their number.
  ASSERT_EQ(grande.size(), 1200u + 5u);
  bool numeros = true;
  qlonglong anterior = -1;
  for (const auto& l : grande) {
    bool ok = false;
    // The test decides what is a number by converting the name here, independently of how the list
    // sorted it.
    const qlonglong n = l.Mesa.toLongLong(&ok);
    if (!ok) {
      numeros = false;
      continue;
    }
    EXPECT_TRUE(numeros) << l.Mesa.toStdString(); // every number before every other name
    // Equal values are allowed, since there are now two tables named 2. Names that are not numbers
    // are skipped above, so their order among themselves is not checked.
    EXPECT_LE(anterior, n) << l.Mesa.toStdString();
    anterior = n;
  }
}

// The five deliveries sit on the edges: the last minute before the period ends, exactly its end,
// exactly its start, one still open and one already sold.
TEST_F(ImportaMesa, TheDeliveryListTakesClosedOnesWithoutASaleInItsPeriod)
{
  Executa(QStringLiteral(
      "insert into entrega (codentrega, codcliente, tipo, status, codvenda, datahorasolicitacao, "
      "sequenciadiariaentrega, sequenciadiariabalcao, totalprodutos, taxaentrega, acrescimoentrega, descontoentrega, "
      "taxatotalgeral) values "
      "(1, 1, 'ENTREGA', 'Fechada', null, '2026-05-31 23:59:00', 4, null, 30, 5, 1, 2, 34),"
      "(2, 1, 'BALCAO', 'Fechada', 0, '2026-06-01 00:00:00', null, 7, 10, 0, 0, 0, 10),"
      "(3, 1, 'ENTREGA', 'Aberta', null, '2026-05-20 12:00:00', 1, null, 10, 0, 0, 0, 10),"
      "(4, 1, 'ENTREGA', 'Fechada', 55, '2026-05-20 12:00:00', 2, null, 10, 0, 0, 0, 10),"
      "(5, 1, 'BALCAO', 'Fechada', null, '2026-05-01 00:00:00', null, 3, 20, 0, 0, 0, 20);"
      "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado) values "
      "(5, 2, 20, 0, true), (1, 1, 34, 0, false)"));
  const auto codigos = [](const std::vector<TLinhaEntregaBalcao>& l) {
    QStringList r;
    // Code and sequence are shown together because the setting for daily numbering changes the
    // second and not the first.
    for (const auto& x : l)
      r << QStringLiteral("%1:%2").arg(x.Codentrega).arg(x.Sequencia);
    return r.join(',');
  };
  const TDateTime maio(bv::EncodeDate(2026, 5, 1).Val);
  const TDateTime junho(bv::EncodeDate(2026, 6, 1).Val);
  // The start counts and the end does not: delivery 5, at midnight on 1 May, is in, and delivery
  // 2, at midnight on 1 June, is out.
  EXPECT_EQ(codigos(TDMPedido::QListaEntregaBalcao(QStringLiteral("Mês Atual"), maio, junho, 0)), QStringLiteral("1:1,5:5"));
  EXPECT_EQ(codigos(TDMPedido::QListaEntregaBalcao(QStringLiteral("Todos"), maio, maio, 0)), QStringLiteral("1:1,2:2,5:5"));
  // A cancelled payment of the chosen form still matches a delivery.
  EXPECT_EQ(codigos(TDMPedido::QListaEntregaBalcao(QStringLiteral("Todos"), maio, maio, 2)), QStringLiteral("5:5"));
  Executa(QStringLiteral("update configuracao set sequenciadiaria = true"));
  const auto dia = TDMPedido::QListaEntregaBalcao(QStringLiteral("Todos"), maio, maio, 0);
  // With daily numbering each kind takes its own column: the ENTREGA row shows 4 from
  // sequenciadiariaentrega, the two BALCAO rows 7 and 3 from sequenciadiariabalcao.
  EXPECT_EQ(codigos(dia), QStringLiteral("1:4,2:7,5:3"));
  // Surcharge 1 less discount 2.
  EXPECT_DOUBLE_EQ(dia.front().Descontoacrescimo, -1);
  // A surcharge or a discount left null counts as 0.
  for (const auto& [ajuste, valor] : {std::pair{"acrescimoentrega = null", -2.0},
                                      std::pair{"acrescimoentrega = 1, descontoentrega = null", 1.0}}) {
    // The changes add up: first null less 2 gives -2, then 1 less null gives 1.
    Executa(QStringLiteral("update entrega set %1 where codentrega = 1").arg(QLatin1String(ajuste)));
    EXPECT_DOUBLE_EQ(TDMPedido::QListaEntregaBalcao(QStringLiteral("Todos"), maio, maio, 0).front().Descontoacrescimo,
                     valor)
        << ajuste;
  }
  EXPECT_EQ(TDMPedido::QListaPagamentoEntrega(1).size(), 1u);
  // The same cancelled payment that matched the filter above is not listed among the delivery's
  // payments.
  EXPECT_TRUE(TDMPedido::QListaPagamentoEntrega(5).empty());
}

// The delivery list reads the deliveries waiting for a sale through the partial index that holds only them,
// however many were sold before.
TEST_F(ImportaMesa, TheDeliveryListIsReadThroughTheIndexOfTheWaitingOnes)
{
  // All 20000 deliveries are one minute apart and fall within May, so the period narrows nothing
  // and only the absent sale singles out deliveries 7 and 9000. The analyze gives the planner
  // statistics that show how rare those are.
  Executa(QStringLiteral(
      "insert into entrega (codentrega, codcliente, tipo, status, codvenda, datahorasolicitacao, totalprodutos, "
      "taxaentrega, taxatotalgeral) select g, 1, 'ENTREGA', 'Fechada', g, timestamp '2026-05-01' + g * interval "
      "'1 minute', 10, 0, 10 from generate_series(1, 20000) g;"
      "update entrega set codvenda = null where codentrega in (7, 9000); analyze entrega"));
  const TDateTime maio(bv::EncodeDate(2026, 5, 1).Val);
  const TDateTime junho(bv::EncodeDate(2026, 6, 1).Val);
  std::vector<TLinhaEntregaBalcao> lista;
  // Captures the text of the command the list itself runs, so the plan below is that of the real
  // query and not of a copy kept in the test.
  const QString comando = bvtest::ComandoExecutado(
      [&] { lista = TDMPedido::QListaEntregaBalcao(QStringLiteral("Mês Atual"), maio, junho, 0); },
      QStringLiteral("from entrega e"));
  ASSERT_EQ(lista.size(), 2u);
  // The plan is made with the same period and the same 0 for the form of payment as the list was
  // called with.
  const QStringList plano =
      bvtest::Plano(bv::pdv::Estacao().Conexao(), comando,
                    {{"datainicial", QStringLiteral("2026-05-01 00:00:00")},
                     {"datafinal", QStringLiteral("2026-06-01 00:00:00")},
                     {"codformapagamento", 0}});
  EXPECT_TRUE(plano.join('\n').contains(QStringLiteral("idx_entrega_fechada_sem_venda"))) << plano.join('\n').toStdString();
}

// Every column of a row of each list, the period bounds each choice of the table list takes, and the
// payments that stand: a cancellation mark left null is no payment standing nor an order still open, and a
// payment without its form of payment is not listed.
TEST_F(ImportaMesa, EachListRowCarriesItsColumnsAndOnlyThePaymentsThatStand)
{
  Mesa(301, QStringLiteral("15"), 3010);
  Mesa(302, QStringLiteral("16"), 3020);
  // Nearly every column gets a value of its own, so two columns swapped in the list would show.
  // Order 3020 has a null cancellation mark, and the payments cover change, a null mark, a
  // cancelled one and a form, 99, that is not registered.
  Executa(QStringLiteral(
      "update pedido set dataemisao = '2026-03-10', valortotalproduto = 40, acrescimopedido = 3, "
      "descontopedido = 1.5, acrescimo = 4.4, valortotalnf = 45.9, codcliente = 1, codformapagamento = 2, "
      "nomemesacliente = 'Digitado', valortotalpago = 31 where codpedido = 3010;"
      "update pedido set cancelado = null, dataemisao = '2026-03-10' where codpedido = 3020;"
      "update configuracao set sequenciadiaria = true;"
      "insert into entrega (codentrega, codcliente, tipo, status, codvenda, datahorasolicitacao, "
      "sequenciadiariaentrega, sequenciadiariabalcao, totalprodutos, taxaentrega, acrescimoentrega, "
      "descontoentrega, taxatotalgeral) values (40, 1, 'BALCAO', 'Fechada', null, '2026-03-10 19:45:00', 2, 6, "
      "50, 7, 2, 0.5, 58.5);"
      "insert into pagamentoparcial (codpagamentoparcial, codpedido, codentrega, codformapagamento, valorpago, "
      "troco, cancelado, nomepagador, horapagamento) values "
      "(901, 3010, null, 1, 30, 5, false, 'Ana', '20:15:30'), (902, 3010, null, 2, 9, 0, null, 'Bia', '20:16:00'), "
      "(903, 3020, null, 1, 8, 0, false, 'Cid', '20:17:00'), (904, null, 40, 2, 20, 0.5, false, 'Rui', '19:50:00'), "
      "(905, null, 40, 99, 5, 0, false, 'Sem', '19:51:00'), (906, null, 40, 1, 3, 0, true, 'Tom', '19:52:00')"));
  const TDate dia = bv::EncodeDate(2026, 3, 10);
  const auto mesas = [](const std::vector<TLinhaMesaComanda>& l) {
    QStringList r;
    for (const auto& x : l)
      r << QStringList{QString::number(x.Codmesa), QString::number(x.Codpedido), x.Statusmesa, x.Mesa,
                       x.Razaosocialnome, bv::ToQDate(x.Dataemisao.Val).toString(Qt::ISODate), x.Horasaida,
                       QString::number(x.Valortotalproduto), QString::number(x.Totaldescacresc),
                       QString::number(x.Acrescimo), QString::number(x.Valortotalnf), QString::number(x.Fechado),
                       QString::number(x.Codvenda), x.Status, QString::number(x.Codvendedor), x.Tipo, x.Nome,
                       QString::number(x.Codformapagamento), QString::number(x.Valortotalpago)}
               .join(u'|');
    return r;
  };
  // Only order 3010 is listed. Its surcharge of 3 less its discount of 1.5 gives 1.5, and the
  // separate acrescimo of 4.4 has its own column. Statusmesa says LIVRE while the table's own
  // status is ABERTA.
  EXPECT_EQ(mesas(TDMPedido::QListaMesaComanda(QStringLiteral("Todos"), dia, dia, 0)),
            QStringList{QStringLiteral("301|3010|LIVRE|15|Maria Cliente|2026-03-10|20:00|40|1.5|4.4|45.9|1|0|ABERTA|3|"
                                       "Mesa|15|2|31")});
  // The payment filter: a live payment of the form; one whose mark is null does not count.
  EXPECT_EQ(TDMPedido::QListaMesaComanda(QStringLiteral("Todos"), dia, dia, 1).size(), 1u);
  // Payment 902 is of form 2, but its cancellation mark is null.
  EXPECT_TRUE(TDMPedido::QListaMesaComanda(QStringLiteral("Todos"), dia, dia, 2).empty());

  // Each choice but "Todos" holds the order's date between the two bounds, both included.
  const struct {
    const char* exibicao;
    TDate inicio, fim;
    bool listada;
  } periodos[] = {
      {"Dia Atual", dia, dia, true},
      {"Mês Atual", bv::EncodeDate(2026, 3, 1), dia, true},
      {"Mês Atual", bv::EncodeDate(2026, 2, 1), bv::EncodeDate(2026, 2, 28), false},
      {"Ano Atual", dia, bv::EncodeDate(2026, 12, 31), true},
      {"Ano Atual", bv::EncodeDate(2027, 1, 1), bv::EncodeDate(2027, 12, 31), false},
      {"Periodo", bv::EncodeDate(2026, 3, 11), bv::EncodeDate(2026, 3, 31), false},
      {"Todos", bv::EncodeDate(2027, 1, 1), bv::EncodeDate(2027, 1, 1), true},
      {"todos", dia, dia, false},
  };
  for (const auto& p : periodos) {
    SCOPED_TRACE(p.exibicao);
    EXPECT_EQ(TDMPedido::QListaMesaComanda(QString::fromUtf8(p.exibicao), p.inicio, p.fim, 0).size(),
              p.listada ? 1u : 0u);
  }

  const auto entregas = [](const std::vector<TLinhaEntregaBalcao>& l) {
    QStringList r;
    for (const auto& x : l)
      r << QStringList{QString::number(x.Codentrega), QString::number(x.Sequencia),
                       bv::ToQDateTime(x.Datahorasolicitacao.Val).toString(Qt::ISODate), x.Razaosocialnome, x.Tipo,
                       x.Status, QString::number(x.Totalprodutos), QString::number(x.Taxaentrega),
                       QString::number(x.Descontoacrescimo), QString::number(x.Taxatotalgeral)}
               .join(u'|');
    return r;
  };
  EXPECT_EQ(entregas(TDMPedido::QListaEntregaBalcao(QStringLiteral("Todos"), TDateTime(), TDateTime(), 0)),
            QStringList{QStringLiteral("40|6|2026-03-10T19:45:00|Maria Cliente|BALCAO|Fechada|50|7|1.5|58.5")});

  const auto pagos = [](const std::vector<TLinhaPagamentoPedido>& l) {
    QStringList r;
    for (const auto& x : l)
      r << QStringList{QString::number(x.Codpagamentoparcial), x.Descricao, QString::number(x.Valorpago),
                       x.Nomepagador, x.Horapagamento}
               .join(u'|');
    return r;
  };
  // The value is what was paid less the change: 30 less 5 gives 25. Payment 902 is left out for
  // its null mark.
  EXPECT_EQ(pagos(TDMPedido::QListaPagamentosMesa(3010)), QStringList{QStringLiteral("901|Dinheiro|25|Ana|20:15:30")});
  // 20 less 0.5 gives 19.5. Payment 905 drops out because form 99 does not exist, and 906 because
  // it is cancelled.
  EXPECT_EQ(pagos(TDMPedido::QListaPagamentoEntrega(40)), QStringList{QStringLiteral("904|Vale|19.5|Rui|19:50:00")});
  // Unlike QListaPagamentosMesa, this list also takes payment 902 with its null mark.
  EXPECT_EQ(pagos(TDMPedido::QListaPagamentos(3010)),
            (QStringList{QStringLiteral("901|Dinheiro|25|Ana|20:15:30"), QStringLiteral("902|Vale|9|Bia|20:16:00")}));

  // Orders of one table by their date, then their time.
  Executa(QStringLiteral("insert into pedido (codpedido, codmesa, fechado, cancelado, dataemisao, horasaida) values "
                         "(3011, 301, true, false, '2026-03-09', '21:00'), (3012, 301, true, false, '2026-03-10', '19:00')"));
  QStringList ordem;
  for (const auto& l : TDMPedido::QListaMesaComanda(QStringLiteral("Todos"), dia, dia, 0)) ordem << QString::number(l.Codpedido);
  // 3011 is from the day before, and 3012 left at 19:00, ahead of 3010 at 20:00. The first two are
  // listed although the table's codpedido still names 3010: the list goes by the table each order
  // names.
  EXPECT_EQ(ordem, (QStringList{QStringLiteral("3011"), QStringLiteral("3012"), QStringLiteral("3010")}));
}

// Ana works on Bia's shift, released at its consent: every sale she makes there, by F2 or by importing a
// table, a delivery or a sales order, is hers (codoperador) and Bia's shift's (codmovimentoacumulado).
TEST_F(ImportaMesa, EverySaleOfAReleasedUserIsHersOnTheShiftsKey)
{
  // Puts the till on another operator's shift; the settings are reread right after it, before any
  // sale is made.
  bvtest::caixa::TurnoDeOutroOperador(false);
  RelerConfiguracao();
  Mesa(1, QStringLiteral("12"), 10);
  ItemMesa(10, 1, 1, 18.9);
  Executa("insert into entrega (codentrega, sequencia, codcliente, tipo, status, totalprodutos, taxaentrega, "
          "descontoentrega, acrescimoentrega, taxatotalgeral, datahorasolicitacao) values (20, 120, 1, 'ENTREGA', "
          "'Fechada', 18.9, 0, 0, 0, 18.9, now());"
          "insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
          "sequenciaacrescimo, cancelado) values (20, 1, 1, 18.9, 18.9, 0, false)");
  Pedido(30, "A", 18.9);
  Item(30, 1, 1, 18.9, 18.9);
  // Each way of starting a sale is wrapped in a function that says whether it worked, so that all
  // four go through the same checks. The imports run without the question.
  const std::pair<const char*, std::function<bool()>> caminhos[] = {
      {"F2", [] { return PDV::IniciaVenda() > 0; }},
      {"table", [] { return FI::ImportaMesa(10, false); }},
      {"delivery", [] { return FI::ImportaEntrega(20, false); }},
      {"sales order", [] {
         QString mensagens;
         return FI::ImportaPedidoVenda(30, false, mensagens);
       }},
  };
  for (const auto& [nome, caminho] : caminhos) {
    SCOPED_TRACE(nome);
    // The sale of the previous way is still open, so the till is freed in its row and read again;
    // otherwise the next way would meet a till already in a sale.
    Executa("update caixa set status = 'Livre', codvenda = ''");
    RelerCaixa();
    // The operator must still be employee 5 before each way, or the sale's codoperador would prove
    // nothing.
    ASSERT_EQ(bv::pdv::Estacao().Operador().Codfuncionario, 5);
    ASSERT_TRUE(caminho()) << presenter->Textos().join(" | ").toStdString();
    // Two different keys on one sale: 5 is the person who made it and 74 the shift it counts
    // towards.
    EXPECT_EQ(Texto("select codoperador || ' ' || codmovimentoacumulado from venda where codvenda = :v",
                    {{"v", Venda()}}),
              "5 74");
  }
  // TearDown does not clear this table itself, so the test removes the rows here.
  Executa("delete from movimentoacumulado");
}

} // namespace

} // namespace test_importamesa
