// The import of a sales order into the till's sale: what is refused and why, what the sale holds
// afterwards, the claim of the order and its release when the sale is cancelled.
#include "ambiente_importacao.h"
#include "entities/order/Controller.PedidoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "persistence/bvTransacao.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "till/UPDV.h"
#include "till/uPDVInterno.h"

#include <atomic>
#include <thread>

namespace test_importapedido {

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
};

TEST_F(Importacao, F5OpensTheSalesOrderScreenOnlyAtAFreeTill)
{
  FI::ChamaImportacao(); // the demo's setting: the sales-order screen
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
  for (const Caso& c : {Caso{10, "recusado: Impossível Importar Pedido: 10 Zerado!"},
                        Caso{11, "recusado: Pedido: 11 Sem Produtos, Impossível Importar!"},
                        Caso{12, "recusado: Pedido: 12 Produto: 3 Bloqueado"},
                        Caso{13, "recusado: Pedido: 13 Produto: 2 sem quantidade suficiente para importar\n"
                                 "Pedido: 13 Produto: 2 sem quantidade suficiente para importar"},
                        Caso{14, "recusado: Pedido: 14 Já Importado em Outra Venda!"},
                        Caso{15, "recusado: Pedido não Localizado!"}, Caso{12345, "recusado: Pedido não Localizado!"}})
    EXPECT_EQ(Importa(c.cod), QString::fromUtf8(c.esperado)) << c.cod;
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
  EXPECT_EQ(Estado(12), QStringLiteral("A/-/-"));
  EXPECT_EQ(Estado(14), QStringLiteral("A/999/999"));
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
  EXPECT_EQ(Pagamentos(v), (QStringList{QStringLiteral("2 = 20"), QStringLiteral("1 = 8.6")}));
  EXPECT_EQ(Estado(20), QStringLiteral("F/%1/%1").arg(v));
  EXPECT_EQ(Valor(QStringLiteral("select codpedidovenda || '/' || codvendedor || '/' || codcliente from venda "
                                 "where codvenda = %1")
                      .arg(v)),
            QStringLiteral("20/3/1"));
  // The question showed the import total: 18.90 + 3 x 3.3333333333 - 0.50 + 0.20.
  ASSERT_FALSE(presenter->vistos.empty());
  EXPECT_EQ(presenter->vistos.front().Texto, QStringLiteral("Deseja Importar o Pedido Nº 20 Valor R$ 28,60?"));
  // The order holds stock for the sale only once: 100 - 1 of product 1.
  EXPECT_EQ(Valor(QStringLiteral("select quantidade::float8 from produto where codproduto = 1")), QStringLiteral("99"));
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
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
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
  EXPECT_EQ(Valor(QStringLiteral("select quantidade::float8 from produto where codproduto = 1")), QStringLiteral("100"));
}

TEST_F(Importacao, EntryModeAndAnOrderWhoseStockWasTakenAlready)
{
  // Entry mode: a product never bought stays out of the import; the rest comes in.
  Liga("configuracao2", "importaritempossuieentrada");
  Executa(QStringLiteral("insert into produtocompra (codproduto) values (1)"));
  Pedido(70, "A", 24.39, 1);
  Item(70, 1, 1, 18.9, 18.9);
  Item(70, 2, 1, 5.49, 5.49);
  EXPECT_EQ(Importa(70), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), QStringList{QStringLiteral("1 x 1 @ 18.9 = 18.9 cfop 1")});
  PDV::LiberaCaixa();
  // A finished order whose stock the back office took: no stock test, the stock given back before the sale
  // item takes its own, so the balance ends where it was.
  Liga("configuracao2", "importaritempossuieentrada", "false");
  Liga("configuracao", "inserelivrocaixapedidobalcao");
  Pedido(71, "F", 32.94, 1);
  Item(71, 2, 6, 5.49, 32.94);
  EXPECT_EQ(Importa(71), QStringLiteral("ok"));
  EXPECT_EQ(Itens(Venda()), QStringList{QStringLiteral("2 x 6 @ 5.49 = 32.94 cfop 1")});
  EXPECT_EQ(Valor(QStringLiteral("select quantidade::float8 from produto where codproduto = 2")), QStringLiteral("5"));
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
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(respondeu.load());
  });
  t.join();
  EXPECT_FALSE(segundo);
  EXPECT_EQ(Estado(50), QStringLiteral("F/701/701"));
}

TEST_F(Importacao, CancellingTheSaleGivesTheOrderBackToTheList)
{
  Pedido(60, "A", 18.9, 1);
  Item(60, 1, 1, 18.9, 18.9);
  ASSERT_EQ(Importa(60), QStringLiteral("ok"));
  const int v = Venda();
  TController_Venda::DesvinculaVenda(v, dm->GetConn());
  EXPECT_EQ(Estado(60), QStringLiteral("F/-/-"));
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from pedidovenda where codpedidovenda = 60 and "
                                 "coalesce(numeronfecf, '') = '' and status in ('F', 'P')")),
            QStringLiteral("1"));
}

} // namespace

} // namespace test_importapedido
