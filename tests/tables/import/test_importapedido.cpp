// The import of a sales order into the till's sale: what is refused and why, what the sale holds
// afterwards, the claim of the order and its release when the sale is cancelled.
#include "ambiente_importacao.h"
#include "entities/order/Controller.PedidoVenda.h"
#include "entities/order/uReservaPedido.h"
#include "entities/sale/Controller.Venda.h"
#include "payment/road/bvGanchosPagamento.h"
#include "persistence/bvTransacao.h"
#include "platform/db/DbError.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPagamento.h"
#include "tables/import/uDMPedido.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "till/UPDV.h"
#include "till/uPDVInterno.h"
#include "till/uSelecionaAdicionaisRegras.h"

#include <atomic>
#include <thread>

namespace test_importapedido {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using bvtest::AmbienteImportacao;
using FI = TFuncoesImportaPedido;

class Importacao : public AmbienteImportacao {
protected:
  // Imports as "Selecionada" does (the question answered Sim): the answer and the buffer's lines.
  QString Importa(int cod, bool lote = false)
  {
    presenter->padrao = true;
    QString msgs;
    const bool ok = FI::ImportaPedidoVenda(cod, lote, msgs);
    return (ok ? QStringLiteral("ok") : QStringLiteral("recusado")) +
           (msgs.trimmed().isEmpty() ? QString() : QStringLiteral(": ") + msgs.trimmed());
  }
  int Venda() const { return bv::pdv::CodVendaAberta(); }
  // The order's items are read in no set order, so the sale's lines come in any order: compared sorted.
  static QStringList Itens(int codvenda)
  {
    QStringList linhas = AmbienteImportacao::Itens(codvenda);
    linhas.sort();
    return linhas;
  }
};

TEST_F(Importacao, F5OpensTheSalesOrderScreenOnlyAtAFreeTill)
{
  // The screen is asked for with the data module's building flag raised, so that it fills no list meanwhile.
  bool criando = false;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela&) {
    criando = TDMPedido::Criando;
    TDMPedido::Criando = false; // as the screen does when it shows
    return true;
  });
  TDMPedido::Criando = false;
  FI::ChamaImportacao(); // the demo's setting: the sales-order screen
  EXPECT_TRUE(criando);
  EXPECT_FALSE(TDMPedido::Criando);
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFImportaPedido")});
  ASSERT_GT(PDV::IniciaVenda(), 0);
  FI::ChamaImportacao();
  EXPECT_EQ(presenter->janelasVistas.size(), 1);
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Caixa Não Está Livre!"));
  Liga("configuracao", "importabalcaomultiplo"); // several orders into one sale
  FI::ChamaImportacao();
  EXPECT_EQ(presenter->janelasVistas.size(), 2);
  Liga("configuracao", "importardavretaguarda", "false");
  presenter->vistos.clear();
  FI::ChamaImportacao(); // no import setting: nothing at all
  EXPECT_EQ(presenter->janelasVistas.size(), 2);
  EXPECT_TRUE(presenter->vistos.empty());
}

TEST_F(Importacao, RefusalsBeforeTheSaleLeaveEverythingAsItWas)
{
  struct Caso {
    int cod;
    const char* esperado;
  };
  Pedido(10, "A", 0); // zero
  Item(10, 1, 1, 10, 10);
  Pedido(11, "A", 10); // only items kept out of the till
  Item(11, 4, 1, 10, 10);
  Pedido(12, "A", 20); // a blocked product
  Item(12, 3, 1, 10, 10);
  Item(12, 1, 1, 10, 10);
  Pedido(13, "A", 30); // not enough stock of two of its items
  Item(13, 2, 6, 5, 30);
  Item(13, 1, 1, 10, 10);
  Item(13, 2, 7, 5, 35);
  Pedido(14, "A", 10); // imported by another till after the list was read
  Item(14, 1, 1, 10, 10);
  Executa(QStringLiteral("update pedidovenda set codvenda = 999, numeronfecf = '999' where codpedidovenda = 14"));
  Executa(QStringLiteral("insert into pedidovenda (codpedidovenda, codcliente, status, valortotalprodutos) "
                         "values (15, 777, 'A', 10)")); // its customer is gone
  Pedido(16, "C", 10); // cancelled in the back office after the list was read
  Item(16, 1, 1, 10, 10);
  Pedido(17, "A", -5); // below zero
  Item(17, 1, 1, 10, 10);
  Pedido(18, "A", 10); // an item without quantity
  Item(18, 1, 1, 10, 10);
  Item(18, 1, 0, 10, 0);
  for (const Caso& c : {Caso{10, "recusado: Impossível Importar Pedido: 10 Zerado!"},
                        Caso{11, "recusado: Pedido: 11 Sem Produtos, Impossível Importar!"},
                        Caso{12, "recusado: Pedido: 12 Produto: 3 Bloqueado"},
                        Caso{13, "recusado: Pedido: 13 Produto: 2 sem quantidade suficiente para importar\n"
                                 "Pedido: 13 Produto: 2 sem quantidade suficiente para importar"},
                        Caso{14, "recusado: Pedido: 14 Já Importado em Outra Venda!"},
                        Caso{15, "recusado: Pedido não Localizado!"}, Caso{12345, "recusado: Pedido não Localizado!"},
                        Caso{16, "recusado: Pedido: 16 Indisponível para Importação!"},
                        Caso{17, "recusado: Impossível Importar Pedido: 17 Zerado!"},
                        Caso{18, "recusado: Pedido: 18 Produto: 1 sem Quantidade"}})
    EXPECT_EQ(Importa(c.cod), QString::fromUtf8(c.esperado)) << c.cod;
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
  EXPECT_EQ(Estado(12), QStringLiteral("A/-/-"));
  EXPECT_EQ(Estado(14), QStringLiteral("A/999/999"));
  EXPECT_EQ(Estado(16), QStringLiteral("C/-/-"));
}

TEST_F(Importacao, AnOpenOrderBecomesTheSaleWithItsItemsPricesTaxesAndPayments)
{
  Pedido(20, "A", 28.9, 0);
  Item(20, 1, 1, 18.9, 18.9);
  Item(20, 2, 3, 3.33, 10.00, 0.5, 0.2); // the stored total wins over quantity times price
  Pagamento(20, 2, 20, 0);
  Pagamento(20, 1, 8.6, 0);
  EXPECT_EQ(Importa(20), QStringLiteral("ok"));
  const int v = Venda();
  ASSERT_GT(v, 0);
  EXPECT_EQ(Itens(v), (QStringList{QStringLiteral("1 x 1 @ 18.9 = 18.9 cfop 1"),
                                   QStringLiteral("2 x 3 @ 3.3333333333 = 10 cfop 1")}));
  // Each item keeps its own discount and surcharge.
  EXPECT_EQ(bvtest::sql::Coluna("select codproduto || ': -' || coalesce(descontoitem, 0)::float8 || ' +' || "
                        "coalesce(acrescimoitem, 0)::float8 from produtovenda where codvenda = :v "
                        "and statusatualizado is null order by sequencia",
                        {{"v", v}}),
            (QStringList{QStringLiteral("1: -0 +0"), QStringLiteral("2: -0.5 +0.2")}));
  EXPECT_EQ(Pagamentos(v), (QStringList{QStringLiteral("2 = 20"), QStringLiteral("1 = 8.6")}));
  // Each item comes in without a bar code or an additional text of its own.
  EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :v and (coalesce(codigobarra, '') <> '' or "
                  "coalesce(infadprod, '') <> '')",
                  {{"v", v}}),
            QStringLiteral("0"));
  // Neither line comes in under a promotion or with an operation text.
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf where codvenda = :v and (codpromocao is not null or "
                  "coalesce(pay_tipo_operacao, '') <> '')",
                  {{"v", v}}),
            QStringLiteral("0"));
  EXPECT_EQ(Estado(20), QStringLiteral("F/%1/%1").arg(v));
  EXPECT_EQ(Texto("select codpedidovenda || '/' || codvendedor || '/' || codcliente from venda "
                  "where codvenda = :v",
                  {{"v", v}}),
            QStringLiteral("20/3/1"));
  // The question showed the import total: 18.90 + 3 x 3.3333333333 - 0.50 + 0.20.
  ASSERT_FALSE(presenter->vistos.empty());
  EXPECT_EQ(presenter->vistos.front().Texto, QStringLiteral("Deseja Importar o Pedido Nº 20 Valor R$ 28,60?"));
  // The order holds stock for the sale only once: 100 - 1 of product 1.
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 1")),
            QStringLiteral("99"));
}

// A shop that asks each sale for its seller starts the order's sale under the order's seller, asking nothing.
TEST_F(Importacao, TheOrdersSellerStartsTheSaleWithoutTheSellerQuestion)
{
  Liga("configuracao", "informavendedorcupomfiscal");
  Pedido(20, "A", 18.9, 0);
  Item(20, 1, 1, 18.9, 18.9);
  Pagamento(20, 1, 18.9, 0);
  EXPECT_EQ(Importa(20), QStringLiteral("ok"));
  const int v = Venda();
  ASSERT_GT(v, 0);
  EXPECT_FALSE(presenter->janelasVistas.contains(QStringLiteral("TFSelecionaVendedor")))
      << presenter->janelasVistas.join(' ').toStdString();
  EXPECT_EQ(Texto("select codvendedor from venda where codvenda = :v", {{"v", v}}), QStringLiteral("3"));
}

TEST_F(Importacao, ACancelledItemStaysOutOfTheSale)
{
  Pedido(23, "A", 33.9, 1);
  Item(23, 1, 1, 18.9, 18.9);
  Item(23, 2, 3, 5, 15);
  // Product 2's item cancelled, product 1's with no flag at all.
  Executa(QStringLiteral("update produtopedidovenda set cancelado = case when codproduto = 2 then true end "
                         "where codpedidovenda = 23"));
  EXPECT_EQ(Importa(23), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), QStringList{QStringLiteral("1 x 1 @ 18.9 = 18.9 cfop 1")});
  ASSERT_FALSE(presenter->vistos.empty());
  EXPECT_EQ(presenter->vistos.front().Texto, QStringLiteral("Deseja Importar o Pedido Nº 23 Valor R$ 18,90?"));
  EXPECT_EQ(bvtest::sql::Coluna(QStringLiteral("select quantidade::float8 from produto where codproduto in (1, 2) "
                                               "order by codproduto")),
            (QStringList{QStringLiteral("99"), QStringLiteral("5")}));
}

TEST_F(Importacao, AnOrderWithoutPaymentLinesPaysInItsHeadersForm)
{
  Pedido(21, "P", 18.9, 2);
  Item(21, 1, 1, 18.9, 18.9);
  EXPECT_EQ(Importa(21), QStringLiteral("ok"));
  EXPECT_EQ(Pagamentos(Venda()), QStringList{QStringLiteral("2 = 18.9")});
}

TEST_F(Importacao, TheOperatorsNoImportsNothing)
{
  Pedido(22, "A", 18.9, 1);
  Item(22, 1, 1, 18.9, 18.9);
  presenter->respostas[QStringLiteral("Deseja Importar o Pedido Nº 22 Valor R$ 18,90?")] = false;
  QString msgs;
  EXPECT_FALSE(FI::ImportaPedidoVenda(22, false, msgs));
  EXPECT_TRUE(msgs.isEmpty());
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
}

TEST_F(Importacao, ABatchChecksThePaymentsFirst)
{
  Pedido(30, "A", 100, 0);
  Item(30, 1, 1, 100, 100);
  Pagamento(30, 1, 99.99);
  EXPECT_EQ(Importa(30, true), QStringLiteral("recusado: Pedido: 30 Valor Total Difere do Total Pago"));
  // With the payment following the items: one payment of 95 is inserted at the items' 100.
  Liga("configuracao2", "atualizartotalpagamentoportotalprodutos");
  Executa(QStringLiteral("update pgtopedidovenda set valorpagamento = 95 where codpedidovenda = 30"));
  EXPECT_EQ(Importa(30, true), QStringLiteral("ok"));
  EXPECT_EQ(Pagamentos(Venda()), QStringList{QStringLiteral("1 = 100")});
  // So the payment must be there, and name its form.
  PDV::LiberaCaixa();
  Pedido(31, "A", 10, 0);
  Item(31, 1, 1, 10, 10);
  Pedido(32, "A", 10, 0);
  Item(32, 1, 1, 10, 10);
  Pagamento(32, 0, 10);
  EXPECT_EQ(Importa(31, true), QStringLiteral("recusado: Pedido: 31 Sem Pagamento"));
  EXPECT_EQ(Importa(32, true), QStringLiteral("recusado: Pedido: 32 Sem Forma de Pagamento"));
  EXPECT_EQ(Estado(31), QStringLiteral("A/-/-"));
  EXPECT_EQ(Estado(32), QStringLiteral("A/-/-"));
  // Two lines or more are validated as they are.
  Pedido(33, "A", 10, 0);
  Item(33, 1, 1, 10, 10);
  Pagamento(33, 1, 5);
  Pagamento(33, 2, 4.99);
  EXPECT_EQ(Importa(33, true), QStringLiteral("recusado: Pedido: 33 Valor Total Difere do Total Pago"));
  // and come in each at its own amount: only a single line takes the items' total.
  Pedido(35, "A", 18.9, 0);
  Item(35, 1, 1, 18.9, 18.9);
  Pagamento(35, 1, 8.9);
  Pagamento(35, 2, 10);
  EXPECT_EQ(Importa(35, true), QStringLiteral("ok"));
  EXPECT_EQ(Pagamentos(Venda()), (QStringList{QStringLiteral("1 = 8.9"), QStringLiteral("2 = 10")}));
  // Without lines the header's form is the one payment, and it names its form.
  PDV::LiberaCaixa();
  Pedido(36, "A", 12, 2);
  Item(36, 1, 1, 12, 12);
  EXPECT_EQ(Importa(36, true), QStringLiteral("ok"));
  EXPECT_EQ(Pagamentos(Venda()), QStringList{QStringLiteral("2 = 12")});
}

TEST_F(Importacao, AnItemTheItemRoadRefusesUndoesTheWholeImport)
{
  Pedido(40, "A", 30, 1);
  Item(40, 1, 1, 18.9, 18.9);
  Item(40, 2, 1, 0, 0); // a zero total the item road refuses
  EXPECT_EQ(Importa(40), QStringLiteral("recusado: Pedido: 40 Produto: 2 Não Registrado, Pedido Não Importado"));
  const int v = Venda();
  EXPECT_TRUE(Itens(v).isEmpty());
  EXPECT_TRUE(Pagamentos(v).isEmpty());
  EXPECT_EQ(Estado(40), QStringLiteral("A/-/-"));
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 1")),
            QStringLiteral("100"));
}

TEST_F(Importacao, EntryModeAndAnOrderWhoseStockWasTakenAlready)
{
  // Entry mode: a product never bought stays out of the import; the rest comes in. The fiscal check runs
  // on the items that come in only, so the left-out product's missing NCM keeps nothing out.
  Liga("configuracao2", "importaritempossuieentrada");
  Executa(QStringLiteral("insert into produtocompra (codproduto) values (1)"));
  const QString ncm = Texto(QStringLiteral("select ncm from produto where codproduto = 2"));
  Executa(QStringLiteral("update produto set ncm = null where codproduto = 2"));
  Pedido(70, "A", 24.39, 1);
  Item(70, 1, 1, 18.9, 18.9);
  Item(70, 2, 1, 5.49, 5.49);
  EXPECT_EQ(Importa(70), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), QStringList{QStringLiteral("1 x 1 @ 18.9 = 18.9 cfop 1")});
  Executa("update produto set ncm = :n where codproduto = 2", {{"n", ncm}});
  PDV::LiberaCaixa();
  // A finished order whose stock the back office took: no stock test, the stock given back before the sale
  // item takes its own, so the balance ends where it was.
  Liga("configuracao2", "importaritempossuieentrada", "false");
  Liga("configuracao", "inserelivrocaixapedidobalcao");
  Pedido(71, "F", 32.94, 1);
  Item(71, 2, 6, 5.49, 32.94);
  EXPECT_EQ(Importa(71), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), QStringList{QStringLiteral("2 x 6 @ 5.49 = 32.94 cfop 1")});
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 2")),
            QStringLiteral("5"));
}

TEST_F(Importacao, TwoTillsClaimingOneOrderAtOnceGiveItToExactlyOne)
{
  Pedido(50, "A", 10);
  bv::db::Connection a, b;
  bvtest::SetCoordinates(a, bvtest::PgSchema());
  bvtest::SetCoordinates(b, bvtest::PgSchema());
  a.Connect();
  b.Connect();
  std::atomic<bool> respondeu = false;
  bool segundo = true;
  std::thread t;
  bv::EmTransacao(&a, [&] {
    EXPECT_TRUE(TController_PedidoVenda::MarcaFaturado(50, 701, &a));
    // The second till waits for the first one's transaction, then finds the order taken.
    t = std::thread([&] {
      segundo = TController_PedidoVenda::MarcaFaturado(50, 702, &b);
      respondeu = true;
    });
    EXPECT_TRUE(bvtest::EsperaSessaoBloqueada(bvtest::PgSchema())) << "the second till did not wait";
    EXPECT_FALSE(respondeu.load());
  });
  t.join();
  EXPECT_FALSE(segundo);
  EXPECT_EQ(Estado(50), QStringLiteral("F/701/701"));
}

// The losing till of an order-sale: told at once while the other till imports it, told it was taken once
// that till finished, and never left on a sale of its own; the one that lost the claim after starting its
// sale (the order taken by a road that does not wait) has that sale removed with its number.
TEST_F(Importacao, TheLosingTillIsNotLeftOnAnEmptySale)
{
  Pedido(51, "A", 18.9);
  Item(51, 1, 1, 18.9, 18.9);
  auto outro = bvtest::OpenConnection(bvtest::PgSchema());
  {
    const bv::pedido::TImportacaoEmCurso dele(bv::pedido::TOrigemVenda::PedidoVenda, 51, outro.get());
    ASSERT_TRUE(dele.Obtida());
    EXPECT_EQ(Importa(51), QStringLiteral("recusado: Pedido: 51 Sendo Importado em Outro Caixa!"));
    EXPECT_EQ(Venda(), 0);
  }
  const QString serie = Texto(QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = 1"));
  Executa(QStringLiteral("create function toma_dav() returns trigger language plpgsql as $$ begin "
                         "update pedidovenda set codvenda = 702, numeronfecf = '702', status = 'F' where "
                         "codpedidovenda = 51 and codvenda is null; return new; end $$;"
                         "create trigger tg_toma_dav after insert on venda for each row execute function toma_dav()"));
  EXPECT_EQ(Importa(51), QStringLiteral("recusado: Pedido: 51 Já Importado em Outra Venda!"));
  Executa(QStringLiteral("drop trigger tg_toma_dav on venda; drop function toma_dav()"));
  EXPECT_EQ(Venda(), 0);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
  EXPECT_EQ(Texto(QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = 1")), serie);
  EXPECT_EQ(Estado(51), QStringLiteral("F/702/702"));
  EXPECT_EQ(Importa(51), QStringLiteral("recusado: Pedido: 51 Já Importado em Outra Venda!"));
  EXPECT_EQ(Venda(), 0);
}

// The item road offers a product's add-ons while the order's items come in; the chosen option joins the
// sale after its main item.
TEST_F(Importacao, AnItemWithAddOnsTakesTheOptionsChosen)
{
  struct Limpa {
    ~Limpa()
    {
      Executa(QStringLiteral("delete from produtogrupoadicionais; update produto set codgrupo = null; "
                             "delete from grupo where codgrupo = 61"));
    }
  } limpa;
  Executa(QStringLiteral(
      "insert into grupo (codgrupo, nomegrupo) values (61, 'Molhos');"
      "update produto set codgrupo = 61, posicao = 1 where codproduto = 2;"
      "insert into produtogrupoadicionais (codprodutogrupoadicionais, codproduto, codgrupo, tipo, "
      "obs, quantidademinima, quantidademaxima, posicao) values (61, 1, 61, 'Pago', '', 0, 1, 1)"));
  Liga("configuracao2", "pdv_adicionais_produto");
  Pedido(23, "A", 37.8, 1);
  Item(23, 1, 2, 18.9, 37.8);
  int principal = -1;
  presenter->janelas = {[&](bv::ui::PedidoJanela& p) {
    auto& j = dynamic_cast<TSelecionaAdicionaisRegras&>(p);
    principal = j.ProdPrincipal.Codproduto;
    j.Abre();
    j.SelecionaItem(0);
    return j.ConcluiSelecao();
  }};
  EXPECT_EQ(Importa(23), QStringLiteral("ok"));
  EXPECT_EQ(principal, 1);
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFSelecionaAdicionais")});
  EXPECT_EQ(Itens(Venda()), (QStringList{QStringLiteral("1 x 2 @ 18.9 = 37.8 cfop 1"),
                                         QStringLiteral("2 x 2 @ 5.49 = 10.98 cfop 1")}));
  EXPECT_EQ(Estado(23), QStringLiteral("F/%1/%1").arg(Venda()));
}

// The add-on window of an imported item opens once the order's rows are stored: another till selling the
// same product meanwhile takes its stock row at once (no wait), and the options chosen still join the sale.
TEST_F(Importacao, AnItemsAddOnWindowHoldsNoRowAnotherTillSells)
{
  struct Limpa {
    ~Limpa()
    {
      Executa(QStringLiteral("delete from produtogrupoadicionais; update produto set codgrupo = null; "
                             "delete from grupo where codgrupo = 62"));
    }
  } limpa;
  Executa(QStringLiteral(
      "insert into grupo (codgrupo, nomegrupo) values (62, 'Molhos');"
      "update produto set codgrupo = 62, posicao = 1 where codproduto = 2;"
      "insert into produtogrupoadicionais (codprodutogrupoadicionais, codproduto, codgrupo, tipo, "
      "obs, quantidademinima, quantidademaxima, posicao) values (62, 1, 62, 'Pago', '', 0, 1, 1)"));
  Liga("configuracao2", "pdv_adicionais_produto");
  Pedido(25, "A", 18.9, 1);
  Item(25, 1, 1, 18.9, 18.9);
  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  QString venda; // the other till's sale of product 1 while the window is open
  presenter->janelas = {[&](bv::ui::PedidoJanela& p) {
    try {
      outra->ExecSQL(QStringLiteral("begin; select 1 from produto where codproduto = 1 for update nowait; "
                                    "update produto set quantidade = quantidade - 1 where codproduto = 1; commit"));
      venda = QStringLiteral("vendeu");
    } catch (const bv::db::EDatabaseError& e) {
      outra->Rollback();
      venda = e.SqlState();
    }
    auto& j = dynamic_cast<TSelecionaAdicionaisRegras&>(p);
    j.Abre();
    j.SelecionaItem(0);
    return j.ConcluiSelecao();
  }};
  EXPECT_EQ(Importa(25), QStringLiteral("ok"));
  EXPECT_EQ(venda, QStringLiteral("vendeu")) << "the other till waited on the import";
  EXPECT_EQ(Itens(Venda()), (QStringList{QStringLiteral("1 x 1 @ 18.9 = 18.9 cfop 1"),
                                         QStringLiteral("2 x 1 @ 5.49 = 5.49 cfop 1")}));
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 1")),
            QStringLiteral("98"));
}

// An order paid by card: the card is charged once the order's rows are stored, so a failure of the
// writing after the approval leaves the approved line in the sale (settled as the sale finishes), never
// undone with the import.
TEST_F(Importacao, AnApprovedCardStaysWithTheSaleWhenTheWritingAfterItFails)
{
  struct Limpa {
    ~Limpa()
    {
      Executa(QStringLiteral("drop trigger if exists tg_falha_receber on contasareceber; "
                             "drop function if exists falha_receber()"));
    }
  } limpa;
  Executa("insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, valorminimo, "
          "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, troca, nomepagamentonfce, "
          "exibirpdv) values (3, 'Cartão', false, true, false, 0, false, 0, 0, false, 'Cartão de Crédito', true);"
          "insert into respostatef (codrespostatef) values (41)");
  Liga("configuracao", "tefip");
  auto tef = std::make_shared<bvtest::TefTeste>();
  tef->resposta.CodRespostaTef = 41;
  tef->resposta.Sucesso = true;
  Tef(tef);
  Pedido(26, "A", 18.9, 0);
  Item(26, 1, 1, 18.9, 18.9);
  Pagamento(26, 3, 18.9);
  Executa("create function falha_receber() returns trigger language plpgsql as $$ begin raise exception "
          "'falha forçada'; end $$; create trigger tg_falha_receber before update on contasareceber for each "
          "statement execute function falha_receber()");
  EXPECT_THROW(Importa(26), bv::db::EDatabaseError);
  const int v = Venda();
  ASSERT_GT(v, 0);
  EXPECT_EQ(tef->cobrancas.size(), 1);
  EXPECT_EQ(Pagamentos(v), QStringList{QStringLiteral("3 = 18.9")}) << "the approved line is kept";
  EXPECT_EQ(Texto("select tef::text || '/' || codrespostatef from pgtomovimentoecf where codvenda = :v", {{"v", v}}),
            QStringLiteral("true/41"));
  EXPECT_EQ(Itens(v), QStringList{QStringLiteral("1 x 1 @ 18.9 = 18.9 cfop 1")});
  EXPECT_EQ(Estado(26), QStringLiteral("F/%1/%1").arg(v));
}

// An order paid in part: each payment line becomes a payment of the sale; the receivables of a line move to
// the sale's payment of that line, none are made anew, and the order's cash-book rows go.
TEST_F(Importacao, PartialPaymentsTakeTheirReceivablesAlong)
{
  Pedido(24, "A", 28.9, 0);
  Item(24, 1, 1, 18.9, 18.9);
  Item(24, 2, 2, 5, 10);
  Pagamento(24, 1, 8.9);
  Pagamento(24, 2, 20);
  const QString linha2 = bvtest::sql::Coluna("select codpgtopedidovenda from pgtopedidovenda where "
                                             "codpedidovenda = 24 and codformapagamento = 2")
                             .join(" | ");
  Executa("insert into contasareceber (codcliente, codpedidovenda, codpgtopedidovenda, valor, valorrecebido, "
          "documento) values (1, 24, :linha, 10, 0, '24/1'), (1, 24, :linha, 10, 0, '24/2')",
          {{"linha", linha2.toInt()}});
  Executa("insert into livrocaixa (codpedidovenda, valor) values (24, 8.9)");
  EXPECT_EQ(Importa(24), QStringLiteral("ok"));
  const int v = Venda();
  EXPECT_EQ(Pagamentos(v), (QStringList{QStringLiteral("1 = 8.9"), QStringLiteral("2 = 20")}));
  // The line with receivables of its own comes in linked and on account; the other one does not.
  EXPECT_EQ(bvtest::sql::Coluna("select codformapagamento || ' ' || coalesce(vinculado, false) || ' ' || "
                                "coalesce(prazo, false) from pgtomovimentoecf where codvenda = :v order by "
                                "codpgtomovimentoecf",
                                {{"v", v}}),
            (QStringList{QStringLiteral("1 false false"), QStringLiteral("2 true true")}));
  const QString pgto2 =
      bvtest::sql::Coluna("select codpgtomovimentoecf from pgtomovimentoecf where codvenda = :v "
                          "and codformapagamento = 2",
                          {{"v", v}})
          .join(" | ");
  EXPECT_EQ(bvtest::sql::Coluna("select documento || ' ' || codvenda || ' ' || codpgtomovimentoecf || ' ' || "
                                "coalesce(codpedidovenda::text, '-') from contasareceber order by documento")
                .join(" | "),
            QStringLiteral("24/1 %1 %2 - | 24/2 %1 %2 -").arg(v).arg(pgto2));
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from livrocaixa where codpedidovenda = 24")),
            QStringLiteral("0"));
  EXPECT_EQ(Estado(24), QStringLiteral("F/%1/%1").arg(v));
}

// A stored payment line numbered 1 is a line of its own, not the header's made-up one: it asks for its own
// receivables and takes none of the other line's.
TEST_F(Importacao, APaymentLineNumberedOneKeepsToItsOwnReceivables)
{
  Pedido(25, "A", 28.9, 0);
  Item(25, 1, 1, 18.9, 18.9);
  Item(25, 2, 2, 5, 10);
  Executa("insert into pgtopedidovenda (codpgtopedidovenda, codpedidovenda, codformapagamento, valorpagamento, troco) "
          "values (1, 25, 1, 8.9, 0), (2, 25, 2, 20, 0)");
  Executa("insert into contasareceber (codcliente, codpedidovenda, codpgtopedidovenda, valor, valorrecebido, "
          "documento) values (1, 25, 2, 20, 0, '25/1')");
  EXPECT_EQ(Importa(25), QStringLiteral("ok"));
  const int v = Venda();
  EXPECT_EQ(bvtest::sql::Coluna("select codformapagamento || ' ' || coalesce(vinculado, false) || ' ' || "
                                "coalesce(prazo, false) from pgtomovimentoecf where codvenda = :v order by "
                                "codpgtomovimentoecf",
                                {{"v", v}}),
            (QStringList{QStringLiteral("1 false false"), QStringLiteral("2 true true")}));
  EXPECT_EQ(Texto(QStringLiteral("select p.codformapagamento::text from contasareceber r join pgtomovimentoecf p on "
                                 "p.codpgtomovimentoecf = r.codpgtomovimentoecf")),
            QStringLiteral("2"));
}

// A payment line the payment road refuses (below its form's minimum) is missing from the sale: its
// receivables stay with the order, linked to no payment, and the order is still invoiced.
TEST_F(Importacao, APaymentLineTheRoadRefusesLeavesItsReceivablesOnTheOrder)
{
  Executa(QStringLiteral("update formapagamento set valorminimo = 50 where codformapagamento = 2"));
  Pedido(34, "A", 28.9, 0);
  Item(34, 1, 1, 18.9, 18.9);
  Item(34, 2, 2, 5, 10);
  Pagamento(34, 1, 8.9);
  Pagamento(34, 2, 20);
  const QString linha2 = bvtest::sql::Coluna("select codpgtopedidovenda from pgtopedidovenda where "
                                             "codpedidovenda = 34 and codformapagamento = 2")
                             .join(" | ");
  Executa("insert into contasareceber (codcliente, codpedidovenda, codpgtopedidovenda, valor, valorrecebido, "
          "documento) values (1, 34, :linha, 20, 0, '34/1')",
          {{"linha", linha2.toInt()}});
  EXPECT_EQ(Importa(34), QStringLiteral("ok"));
  const int v = Venda();
  EXPECT_EQ(Pagamentos(v), QStringList{QStringLiteral("1 = 8.9")});
  EXPECT_EQ(Texto(QStringLiteral("select coalesce(codvenda::text, '-') || ' ' || coalesce(codpgtomovimentoecf::text, "
                                 "'-') || ' ' || codpedidovenda from contasareceber")),
            QStringLiteral("- - 34"));
  EXPECT_EQ(Estado(34), QStringLiteral("F/%1/%1").arg(v));
}

// The sale's payments ask for receivables of their own only when the order has none: an order whose
// receivables already stand has them moved instead.
TEST_F(Importacao, ReceivablesAreMadeForTheSalesPaymentsOnlyWhenTheOrderHasNone)
{
  int pedidos = 0;
  auto& prepara = bv::pagamento::ganchos::PreparaFinanceiroPagamento;
  const std::shared_ptr<void> volta(nullptr, [&](void*) { prepara.Esvazia(); });
  prepara = [&](const TFormaPagamento&, TVenda&, const TPgtoVenda&, bool) -> TGravaFinanceiro {
    ++pedidos;
    return [](TPgtoVenda&) { return true; };
  };
  const struct {
    int cod;
    bool receber;
    int pedidos;
  } casos[] = {{27, false, 1}, {28, true, 0}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.cod);
    PDV::LiberaCaixa();
    Pedido(k.cod, "A", 18.9, 0);
    Item(k.cod, 1, 1, 18.9, 18.9);
    Pagamento(k.cod, 2, 18.9);
    if (k.receber)
      Executa("insert into contasareceber (codcliente, codpedidovenda, valor, valorrecebido, documento) values "
              "(1, :c, 18.9, 0, 'r')",
              {{"c", k.cod}});
    pedidos = 0;
    ASSERT_EQ(Importa(k.cod), QStringLiteral("ok"));
    EXPECT_EQ(pedidos, k.pedidos);
    EXPECT_EQ(Pagamentos(Venda()), QStringList{QStringLiteral("2 = 18.9")});
  }
}

// A payment line comes in as the amount tendered in its form: the change it stored is not read, the sale's
// payment works its own change out again.
TEST_F(Importacao, APaymentLineComesInAsTenderedWithItsChangeWorkedOutAgain)
{
  Pedido(23, "A", 18.9, 0);
  Item(23, 1, 1, 18.9, 18.9);
  Pagamento(23, 1, 20, 5); // a change stored wrong
  ASSERT_EQ(Importa(23), QStringLiteral("ok"));
  const int v = Venda();
  EXPECT_EQ(Pagamentos(v), QStringList{QStringLiteral("1 = 20")});
  EXPECT_EQ(Texto(QStringLiteral("select troco::float8 from pgtomovimentoecf where codvenda = :v"), {{"v", v}}),
            QStringLiteral("1.1"));
}

// Another till takes the order while this one asks the operator: the claim in the sale's transaction finds
// it taken, the operator is told and the sale holds nothing of it.
TEST_F(Importacao, AnOrderTakenWhileTheOperatorWasAskedIsNotImportedTwice)
{
  Pedido(52, "A", 18.9, 1);
  Item(52, 1, 1, 18.9, 18.9);
  presenter->aoMostrar = [](const bv::ui::Prompt& p) {
    if (p.Texto.startsWith(QStringLiteral("Deseja Importar o Pedido Nº 52")))
      Executa(
          QStringLiteral("update pedidovenda set codvenda = 9001, numeronfecf = '9001', status = 'F' where "
                         "codpedidovenda = 52 and codvenda is null"));
  };
  EXPECT_EQ(Importa(52), QStringLiteral("recusado: Pedido: 52 Já Importado em Outra Venda!"));
  presenter->aoMostrar = nullptr;
  EXPECT_TRUE(Itens(Venda()).isEmpty());
  EXPECT_TRUE(Pagamentos(Venda()).isEmpty());
  EXPECT_EQ(Estado(52), QStringLiteral("F/9001/9001"));
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 1")),
            QStringLiteral("100"));
}

// The sale made from an order cancelled at the till (its contingency note voided): stock and money undone,
// and the order, free again, comes into the next sale just as the first time.
TEST_F(Importacao, AnOrderOfACancelledSaleIsImportedAgainAsItWas)
{
  struct Limpa {
    ~Limpa() { Executa(QStringLiteral("delete from configuracaonfce")); }
  } limpa;
  Executa(QStringLiteral(
      "delete from configuracaonfce; insert into configuracaonfce (webservicesambiente) values "
      "('Homologação'); update caixa set emcontigencia = true"));
  RelerCaixa();
  Pedido(62, "A", 37.8, 0);
  Item(62, 1, 2, 18.9, 37.8);
  Pagamento(62, 1, 37.8);
  ASSERT_EQ(Importa(62), QStringLiteral("ok"));
  const int v = Venda();
  const QStringList itens = Itens(v), pagamentos = Pagamentos(v);
  ASSERT_EQ(itens, QStringList{QStringLiteral("1 x 2 @ 18.9 = 37.8 cfop 1")});
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 1")),
            QStringLiteral("98"));
  presenter->campos = {QStringLiteral("Cliente desistiu da compra")};
  PDV::CancelaVendaAberta(v);
  EXPECT_EQ(Texto("select status from nfce where codvenda = :v", {{"v", v}}),
            QStringLiteral("Contingência Inut."));
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 1")),
            QStringLiteral("100"));
  EXPECT_EQ(Estado(62), QStringLiteral("F/-/-"));
  ASSERT_EQ(Importa(62), QStringLiteral("ok"));
  const int outra = Venda();
  EXPECT_NE(outra, v);
  EXPECT_EQ(Itens(outra), itens);
  EXPECT_EQ(Pagamentos(outra), pagamentos);
  EXPECT_EQ(Estado(62), QStringLiteral("F/%1/%1").arg(outra));
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 1")),
            QStringLiteral("98"));
}

// The product checks that keep a whole order out before any sale starts: its fiscal data (a list of every
// failing product of the order, or the first imported item's reason in entry mode) and, in a batch that takes
// the items' total as its payment, an order with no payment at all or a single line without a form.
TEST_F(Importacao, FiscalDataAndABatchsPaymentsKeepTheOrderOut)
{
  Executa(QStringLiteral("update produto set ncm = null where codproduto = 2"));
  Pedido(80, "A", 24.39, 1);
  Item(80, 1, 1, 18.9, 18.9);
  Item(80, 2, 1, 5.49, 5.49);
  EXPECT_EQ(Importa(80),
            QStringLiteral("recusado: Pedido: 80 Cód. Produto: 2 Campo NCM no Cadastro do Produto Esta Vazio!"));
  Liga("configuracao2", "importaritempossuieentrada");
  Executa(QStringLiteral("insert into produtocompra (codproduto) values (1), (2)"));
  EXPECT_EQ(Importa(80),
            QStringLiteral("recusado: Pedido: 80 - Cód. Produto: 2 Campo NCM no Cadastro do Produto Esta Vazio!"));
  Executa(QStringLiteral("update produto set ncm = (select ncm from produto where codproduto = 1) "
                         "where codproduto = 2"));
  Liga("configuracao2", "importaritempossuieentrada", "false");

  Liga("configuracao2", "atualizartotalpagamentoportotalprodutos");
  Pedido(81, "A", 18.9, 0); // no payment line and no form in the header
  Item(81, 1, 1, 18.9, 18.9);
  Pedido(82, "A", 18.9, 0); // one line without a form
  Item(82, 1, 1, 18.9, 18.9);
  Executa(QStringLiteral("insert into pgtopedidovenda (codpedidovenda, valorpagamento) values (82, 18.9)"));
  EXPECT_EQ(Importa(81, true), QStringLiteral("recusado: Pedido: 81 Sem Pagamento"));
  EXPECT_EQ(Importa(82, true), QStringLiteral("recusado: Pedido: 82 Sem Forma de Pagamento"));
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));

  // The whole order's check covers a product kept out of the till as well; the per-item one does not.
  Executa(QStringLiteral("update produto set ncm = null where codproduto = 4"));
  Liga("configuracao2", "atualizartotalpagamentoportotalprodutos", "false");
  Pedido(83, "A", 18.9, 1);
  Item(83, 1, 1, 18.9, 18.9);
  Item(83, 4, 1, 1, 1);
  EXPECT_EQ(Importa(83),
            QStringLiteral("recusado: Pedido: 83 Cód. Produto: 4 Campo NCM no Cadastro do Produto Esta Vazio!"));
  Liga("configuracao2", "importaritempossuieentrada");
  EXPECT_EQ(Importa(83), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), QStringList{QStringLiteral("1 x 1 @ 18.9 = 18.9 cfop 1")});
}

// Both fiscal checks of the import ask for the product's unit of measure: a product without one keeps the
// order out, in the whole order's check and in entry mode's per-item one.
TEST_F(Importacao, AProductWithoutItsUnitKeepsTheOrderOutInEitherCheck)
{
  Executa(QStringLiteral("insert into produtocompra (codproduto) values (1), (2); "
                         "update produto set unidademedida = '' where codproduto = 2"));
  Pedido(84, "A", 24.39, 1);
  Item(84, 1, 1, 18.9, 18.9);
  Item(84, 2, 1, 5.49, 5.49);
  const struct {
    const char *modoEntrada, *esperado;
  } casos[] = {
      {"false", "recusado: Pedido: 84 Cód. Produto: 2 Campo Unidade Medida no Cadastro do Produto Esta Vazio!"},
      {"true", "recusado: Pedido: 84 - Cód. Produto: 2 Campo Unidade Medida no Cadastro do Produto Esta Vazio!"},
  };
  for (const auto& c : casos) {
    Liga("configuracao2", "importaritempossuieentrada", c.modoEntrada);
    EXPECT_EQ(Importa(84), QString::fromUtf8(c.esperado)) << c.modoEntrada;
  }
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
}

// Both fiscal checks ask about the station's own till, here the second one: in contingency there, a product
// without its NCM comes in, though the first till is not in contingency.
TEST_F(Importacao, TheFiscalCheckIsThatOfTheStationsTill)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
          "autoatendimento, emcontigencia) values (2, '008', 1, 'Livre', '', true, false, false, true)");
  AbreCaixa(2);
  EntraOperador(QStringLiteral("ana"));
  Executa(QStringLiteral("update caixa set emcontigencia = false where codcaixa = 1; "
                         "update produto set ncm = null where codproduto = 2; "
                         "insert into produtocompra (codproduto) values (2)"));
  int cod = 85;
  for (const char* modoEntrada : {"false", "true"}) {
    SCOPED_TRACE(modoEntrada);
    Liga("configuracao2", "importaritempossuieentrada", modoEntrada);
    Pedido(cod, "A", 5.49, 1);
    Item(cod, 2, 1, 5.49, 5.49);
    ASSERT_EQ(Importa(cod), QStringLiteral("ok"));
    EXPECT_EQ(Texto("select codcaixa from venda where codvenda = :v", {{"v", Venda()}}), u"2");
    PDV::LiberaCaixa();
    ++cod;
  }
}

// Entry mode leaves out the products whose entries or stock cannot cover what the order's items need
// together (the rest comes in; nothing left is a refusal without a line); an order still open has its stock
// tested and not given back even when finished orders count as already taken out.
TEST_F(Importacao, WhichItemsTheStockLetsIn)
{
  Liga("configuracao2", "importaritempossuieentrada");
  Executa(QStringLiteral("insert into produtocompra (codproduto) values (1), (2)"));
  Pedido(90, "A", 35, 1); // 3 + 4 of product 2 against a stock of 5
  Item(90, 2, 3, 5, 15);
  Item(90, 2, 4, 5, 20);
  EXPECT_EQ(Importa(90), QStringLiteral("recusado"));
  // Exactly the stock is enough: 2 + 3 of product 2 against its 5.
  Pedido(96, "A", 25, 1);
  Item(96, 2, 2, 5, 10);
  Item(96, 2, 3, 5, 15);
  EXPECT_EQ(Importa(96), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()),
            (QStringList{QStringLiteral("2 x 2 @ 5 = 10 cfop 1"), QStringLiteral("2 x 3 @ 5 = 15 cfop 1")}));
  PDV::LiberaCaixa();
  Executa(QStringLiteral("update produto set quantidade = 5 where codproduto = 2"));
  Pedido(91, "A", 53.9, 1);
  Item(91, 2, 3, 5, 15);
  Item(91, 1, 1, 18.9, 18.9);
  Item(91, 2, 4, 5, 20);
  EXPECT_EQ(Importa(91), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), QStringList{QStringLiteral("1 x 1 @ 18.9 = 18.9 cfop 1")});
  PDV::LiberaCaixa();
  // A cancelled item needs no stock: 3 live units of product 2 against its 5, beside 4 cancelled ones.
  Pedido(95, "A", 15, 1);
  Item(95, 2, 3, 5, 15);
  Item(95, 2, 4, 5, 20);
  Executa(QStringLiteral("update produtopedidovenda set cancelado = (quantidade = 4) where codpedidovenda = 95"));
  EXPECT_EQ(Importa(95), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), QStringList{QStringLiteral("2 x 3 @ 5 = 15 cfop 1")});
  PDV::LiberaCaixa();
  // An item without the flag at all is live: 3 of those and 4 flagged live need 7 of product 2's 5.
  Executa(QStringLiteral("update produto set quantidade = 5 where codproduto = 2"));
  Pedido(97, "A", 53.9, 1);
  Item(97, 2, 3, 5, 15);
  Item(97, 2, 4, 5, 20);
  Item(97, 1, 1, 18.9, 18.9);
  Executa(QStringLiteral("update produtopedidovenda set cancelado = case when quantidade = 4 then false end "
                         "where codpedidovenda = 97"));
  EXPECT_EQ(Importa(97), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), QStringList{QStringLiteral("1 x 1 @ 18.9 = 18.9 cfop 1")});
  PDV::LiberaCaixa();
  // Negative stock allowed: a product bought comes in whatever its stock, one never bought still stays out.
  Liga("configuracao", "estoquenegativo");
  Executa(QStringLiteral("delete from produtocompra where codproduto = 1"));
  Pedido(92, "A", 53.9, 1);
  Item(92, 2, 3, 5, 15);
  Item(92, 1, 1, 18.9, 18.9);
  Item(92, 2, 4, 5, 20);
  EXPECT_EQ(Importa(92), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), (QStringList{QStringLiteral("2 x 3 @ 5 = 15 cfop 1"), QStringLiteral("2 x 4 @ 5 = 20 cfop 1")}));
  PDV::LiberaCaixa();

  Liga("configuracao2", "importaritempossuieentrada", "false");
  Liga("configuracao", "estoquenegativo", "false");
  Liga("configuracao", "inserelivrocaixapedidobalcao");
  Executa(QStringLiteral("update produto set quantidade = 5 where codproduto = 2"));
  Pedido(93, "A", 30, 1);
  Item(93, 2, 6, 5, 30);
  EXPECT_EQ(Importa(93), QStringLiteral("recusado: Pedido: 93 Produto: 2 sem quantidade suficiente para importar"));
  Executa(QStringLiteral("update produtopedidovenda set quantidade = 2, valortotal = 10 where codpedidovenda = 93"));
  EXPECT_EQ(Importa(93), QStringLiteral("ok"));
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 2")),
            QStringLiteral("3"));
  PDV::LiberaCaixa();
  // Negative stock allowed outside entry mode: no quantity test at all.
  Liga("configuracao", "estoquenegativo");
  Pedido(94, "A", 30, 1);
  Item(94, 2, 6, 5, 30);
  EXPECT_EQ(Importa(94), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), QStringList{QStringLiteral("2 x 6 @ 5 = 30 cfop 1")});
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 2")),
            QStringLiteral("-3"));
}

// An order with receivables of its own and the setting that keeps such payments out: the sale gets no
// payment line, yet the order's cash-book rows go and the order is invoiced.
TEST_F(Importacao, AnOrderWithReceivablesCanLeaveItsPaymentsBehind)
{
  Liga("configuracao2", "pdvnaoimportarpagamentocompromissoriapedido");
  Pedido(25, "A", 18.9, 0);
  Item(25, 1, 1, 18.9, 18.9);
  Pagamento(25, 2, 18.9);
  Executa("insert into contasareceber (codcliente, codpedidovenda, valor, valorrecebido, documento) "
          "values (1, 25, 18.9, 0, '25/1')");
  Executa("insert into livrocaixa (codpedidovenda, valor) values (25, 18.9)");
  EXPECT_EQ(Importa(25), QStringLiteral("ok"));
  const int v = Venda();
  EXPECT_TRUE(Pagamentos(v).isEmpty());
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from livrocaixa where codpedidovenda = 25")),
            QStringLiteral("0"));
  EXPECT_EQ(Estado(25), QStringLiteral("F/%1/%1").arg(v));
  EXPECT_EQ(Texto(QStringLiteral("select coalesce(codvenda::text, '-') from contasareceber")), QStringLiteral("-"));
  // Without receivables of its own the setting keeps nothing out.
  PDV::LiberaCaixa();
  Pedido(27, "A", 18.9, 0);
  Item(27, 1, 1, 18.9, 18.9);
  Pagamento(27, 2, 18.9);
  EXPECT_EQ(Importa(27), QStringLiteral("ok"));
  EXPECT_EQ(Pagamentos(Venda()), QStringList{QStringLiteral("2 = 18.9")});
}

// An order paid in its header's form with the items' total as its payment: the one line the header stands
// for pays what the items came to, and the order's receivables, kept by order, move to that payment.
TEST_F(Importacao, AHeaderFormPaysTheItemsTotalAndTakesTheOrdersReceivables)
{
  Liga("configuracao2", "atualizartotalpagamentoportotalprodutos");
  Pedido(26, "A", 20, 2);
  Item(26, 1, 1, 18.9, 18.9);
  Executa("insert into contasareceber (codcliente, codpedidovenda, valor, valorrecebido, documento) "
          "values (1, 26, 20, 0, '26/1')");
  EXPECT_EQ(Importa(26), QStringLiteral("ok"));
  const int v = Venda();
  EXPECT_EQ(Pagamentos(v), QStringList{QStringLiteral("2 = 18.9")});
  // The order's receivables stand for the header's line: it comes in linked and on account.
  EXPECT_EQ(Texto("select coalesce(vinculado, false) || ' ' || coalesce(prazo, false) from pgtomovimentoecf "
                  "where codvenda = :v",
                  {{"v", v}}),
            QStringLiteral("true true"));
  const QString pgto = bvtest::sql::Coluna("select codpgtomovimentoecf from pgtomovimentoecf where codvenda = :v",
                                           {{"v", v}})
                           .join(" | ");
  EXPECT_EQ(Texto(QStringLiteral("select codvenda || ' ' || codpgtomovimentoecf from contasareceber")),
            QStringLiteral("%1 %2").arg(v).arg(pgto));
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from contasareceber")), QStringLiteral("1")) << "none made anew";
}

// An order whose stock the back office took through a linked product: the quantity of that product goes
// back to it, and the sale item then takes its own.
TEST_F(Importacao, StockTakenThroughALinkedProductGoesBackToIt)
{
  Liga("configuracao", "inserelivrocaixapedidobalcao");
  Pedido(72, "P", 10.98, 1);
  Item(72, 2, 2, 5.49, 10.98);
  Executa(QStringLiteral("update produtopedidovenda set codbaixarnoestoque = 1, quantidadeproduto = 2.5 "
                         "where codpedidovenda = 72"));
  EXPECT_EQ(Importa(72), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), QStringList{QStringLiteral("2 x 2 @ 5.49 = 10.98 cfop 1")});
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(codproduto || '=' || quantidade::float8, ' ' order by codproduto) "
                                 "from produto where codproduto in (1, 2)")),
            QStringLiteral("1=102.5 2=3"));
}

// A finished or ready order's stock counts as taken out only with both settings: then it is given back and
// taken again by the sale item; with either off, or for an open order, the stock test runs and refuses what
// the balance cannot cover.
TEST_F(Importacao, AFinishedOrdersStockCountsAsTakenOnlyWithBothSettings)
{
  const struct {
    const char *insere, *baixar, *status, *esperado;
  } casos[] = {
      {"true", "false", "F", "recusado: Pedido: %1 Produto: 2 sem quantidade suficiente para importar"},
      {"false", "true", "F", "recusado: Pedido: %1 Produto: 2 sem quantidade suficiente para importar"},
      {"true", "true", "A", "recusado: Pedido: %1 Produto: 2 sem quantidade suficiente para importar"},
      {"true", "true", "F", "ok"},
      {"true", "true", "P", "ok"},
  };
  int cod = 80;
  for (const auto& c : casos) {
    SCOPED_TRACE(cod);
    Liga("configuracao", "inserelivrocaixapedidobalcao", c.insere);
    Liga("configuracao", "baixarpedidoimportadolc", c.baixar);
    Pedido(cod, c.status, 32.94, 1);
    Item(cod, 2, 6, 5.49, 32.94); // 6 against a balance of 5
    const QString esperado = QString::fromUtf8(c.esperado);
    EXPECT_EQ(Importa(cod), esperado.contains(u'%') ? esperado.arg(cod) : esperado);
    ++cod;
  }
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 2")), QStringLiteral("5"));
}

// The order's payment lines come into the sale with their setting, or with the setting that makes the items'
// total the payment (then even without the first); with neither the sale gets none. The order's cash-book
// rows go in every case.
TEST_F(Importacao, PaymentsComeInByEitherSetting)
{
  const struct {
    const char *importa, *porProdutos;
    QStringList pagamentos;
  } casos[] = {
      {"false", "false", {}},
      {"false", "true", {QStringLiteral("2 = 18.9")}},
      {"true", "false", {QStringLiteral("2 = 15")}},
  };
  int cod = 86;
  for (const auto& c : casos) {
    SCOPED_TRACE(cod);
    PDV::LiberaCaixa();
    Liga("configuracao", "pdvimportapagamentopedido", c.importa);
    Liga("configuracao2", "atualizartotalpagamentoportotalprodutos", c.porProdutos);
    Pedido(cod, "A", 18.9, 0);
    Item(cod, 1, 1, 18.9, 18.9);
    Pagamento(cod, 2, 15);
    Executa(QStringLiteral("insert into livrocaixa (codpedidovenda, valor) values (:c, 15)"), {{"c", cod}});
    ASSERT_EQ(Importa(cod), QStringLiteral("ok"));
    EXPECT_EQ(Pagamentos(Venda()), c.pagamentos);
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from livrocaixa where codpedidovenda = :c"), {{"c", cod}}),
              QStringLiteral("0"));
    ++cod;
  }
}

// The order's lines come in at their own amounts: the surcharge or discount of their forms is neither asked
// for nor added.
TEST_F(Importacao, APaymentLineTakesNoSurchargeOrDiscountOfItsForm)
{
  Executa(QStringLiteral("update formapagamento set porcentagemacrescimo = case codformapagamento when 2 then 10 else 0 end, "
                         "porcentagemdesconto = case codformapagamento when 1 then 5 else 0 end"));
  Pedido(29, "A", 28.9, 0);
  Item(29, 1, 1, 18.9, 18.9);
  Item(29, 2, 2, 5, 10);
  Pagamento(29, 2, 20);
  Pagamento(29, 1, 8.9);
  presenter->vistos.clear();
  EXPECT_EQ(Importa(29), QStringLiteral("ok"));
  const int v = Venda();
  EXPECT_EQ(Pagamentos(v), (QStringList{QStringLiteral("2 = 20"), QStringLiteral("1 = 8.9")}));
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja Importar o Pedido Nº 29 Valor R$ 28,90?")});
  EXPECT_EQ(Texto(QStringLiteral("select coalesce(descontoacrescimoproduto, 0)::float8 from venda where codvenda = :v"),
                  {{"v", v}}),
            QStringLiteral("0"));
}

// Where orders may share a sale, a second order joins the sale the first one started; a till that cannot
// start a sale (its drawer over the limit, the release refused) imports nothing and writes no line.
TEST_F(Importacao, ASecondOrderJoinsTheOpenSaleAndATillThatStartsNoSaleImportsNothing)
{
  Liga("configuracao", "importabalcaomultiplo");
  Pedido(61, "A", 18.9, 1);
  Item(61, 1, 1, 18.9, 18.9);
  Pedido(62, "A", 5.49, 1);
  Item(62, 2, 1, 5.49, 5.49);
  ASSERT_EQ(Importa(61), QStringLiteral("ok"));
  const int v = Venda();
  EXPECT_EQ(Importa(62), QStringLiteral("ok"));
  EXPECT_EQ(Venda(), v);
  EXPECT_EQ(Itens(v), (QStringList{QStringLiteral("1 x 1 @ 18.9 = 18.9 cfop 1"),
                                   QStringLiteral("2 x 1 @ 5.49 = 5.49 cfop 1")}));
  EXPECT_EQ(Estado(62), QStringLiteral("F/%1/%1").arg(v));
  PDV::LiberaCaixa();

  bvtest::caixa::TurnoDeOutroOperador(false);
  Liga("configuracao", "retiradadecaixaobrigatorio");
  Liga("configuracao", "valormaximocaixa", "0");
  RelerConfiguracao();
  RelerCaixa();
  Pedido(63, "A", 18.9, 1);
  Item(63, 1, 1, 18.9, 18.9);
  const QString vendas = Texto(QStringLiteral("select count(*) from venda"));
  presenter->vistos.clear();
  EXPECT_EQ(Importa(63), QStringLiteral("recusado"));
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Realize Retirada de Caixa ou Solicite a Liberação!"));
  EXPECT_EQ(Venda(), 0);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), vendas);
  EXPECT_EQ(Estado(63), QStringLiteral("A/-/-"));
}

TEST_F(Importacao, CancellingTheSaleGivesTheOrderBackToTheList)
{
  Pedido(60, "A", 18.9, 1);
  Item(60, 1, 1, 18.9, 18.9);
  ASSERT_EQ(Importa(60), QStringLiteral("ok"));
  const int v = Venda();
  TController_Venda::DesvinculaVenda(v, Conexao());
  EXPECT_EQ(Estado(60), QStringLiteral("F/-/-"));
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from pedidovenda where codpedidovenda = 60 and "
                                 "coalesce(numeronfecf, '') = '' and status in ('F', 'P')")),
            QStringLiteral("1"));
}

} // namespace

} // namespace test_importapedido
