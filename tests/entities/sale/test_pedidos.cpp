// A sale taking over the header of a delivery, a table order and an order-sale, on PostgreSQL.
#include "BancoVenda.h"
#include "entities/order/DTO.Entrega.h"
#include "entities/order/DTO.Pedido.h"
#include "entities/order/DTO.PedidoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "platform/rtl/Exceptions.h"

#include <mutex>
#include <thread>

namespace test_pedidos {

namespace {

using bvtest::Executa;
using bvtest::Scalar;

using CV = TController_Venda;

// An order-sale's header as the import reads it.
struct TCabecalho {
  // The cases below fill this struct by position, so the order of the fields matters: {21, 6, 3,
  // 2, 5, -7, 0} is order 21, customer 6, seller 3, surcharge 2, discount 5, signed adjustment -7
  // and fee 0. Swapping two numeric fields would still compile and quietly change the cases.
  int32_t Codpedidovenda, Codcliente, Codvendedor;
  double Acrescimo, Desconto, DescontoAcrescimo, TaxaDeEntrega;
};

// Whatever is not copied here keeps the default of a fresh TPedidoVenda, so a case depends on
// these seven values alone.
TPedidoVenda PedidoVenda(const TCabecalho& h)
{
  TPedidoVenda p;
  p.Codpedidovenda = h.Codpedidovenda;
  p.Codcliente = h.Codcliente;
  p.Codvendedor = h.Codvendedor;
  p.Acrescimo = h.Acrescimo;
  p.Desconto = h.Desconto;
  p.DescontoAcrescimo = h.DescontoAcrescimo;
  p.TaxaDeEntrega = h.TaxaDeEntrega;
  return p;
}

class PedidosVenda : public BancoVenda {
protected:
  void SetUp() override
  {
    // The base set-up has to come first, because the inserts below go through the connection c
    // that the fixture inherits.
    BancoVenda::SetUp();
    SemeiaBase();
    // 5 has a full recipient address; 6, in the same city with a valid document and name, none.
    Executa(*c, QStringLiteral("insert into cliente (codcliente, cnpjcpf, razaosocialnome, logradouro, numero, bairro, "
                        "codcidade, cep) values (5, '529.982.247-25', 'Maria', 'Rua A', '10', 'Centro', "
                        "1, '01001-000'), (6, '529.982.247-25', 'João', '', '', '', 1, '')"));
    // Table 4 is the one the table orders name; its 'M4' is what must turn up in the sale's note.
    // Table 99, used further down, is deliberately not inserted here.
    Executa(*c, QStringLiteral("insert into mesa (codmesa, nome) values (4, 'M4')"));
  }
  // Reads the sale back through the controller, so the checks look at what was stored and not at
  // an object the import changed in memory.
  std::unique_ptr<TVenda> Lida(int venda) { return CV::GetVenda(venda); }
};

// A signed adjustment other than zero wins over the separate amounts (-7, not 2 - 5); with zero
// there, surcharge less discount counts, 2 - 5 = -3. The fee of 6 joins a freight of 4 as 10 when
// the customer has an address. Without one, both go into the adjustment, 4 + 6 = 10, the freight
// ends at 0 and the sale is no delivery.
TEST_F(PedidosVenda, AnOrderSalesAdjustmentAndDeliveryFeeFollowTheCustomersAddress)
{
  const struct {
    const char* nome;
    TCabecalho pedido;
    // What the sale holds before the import: the old freight shows whether the fee is added or
    // replaces it, and the old seller 8 must survive an order whose seller is 0.
    double freteAntes;
    int vendedorAntes;
    double ajuste, frete;
    bool entrega;
    int vendedor;
  } casos[] = {
      {"sinalizado", {21, 6, 3, 2, 5, -7, 0}, 0, 8, -7, 0, false, 3},
      {"sinalizado acréscimo", {26, 6, 0, 2, 5, 7, 0}, 0, 8, 7, 0, false, 8},
      {"acréscimo menos desconto", {22, 6, 0, 2, 5, 0, 0}, 0, 8, -3, 0, false, 8},
      {"taxa com endereço", {23, 5, 0, 0, 0, 0, 6}, 0, 8, 0, 6, true, 8},
      {"taxa com endereço somada ao frete", {25, 5, 0, 0, 0, 0, 6}, 4, 8, 0, 10, true, 8},
      {"taxa sem endereço", {24, 6, 0, 0, 0, 0, 6}, 4, 8, 10, 0, false, 8},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Each case gets a sale of its own with an empty note, so the note can be compared whole and
    // nothing carries over from the case before.
    const int venda = Venda(QStringLiteral("valorfrete, codvendedor, informacaocomplementaradicional"),
                            QStringLiteral("%1, %2, ''").arg(caso.freteAntes).arg(caso.vendedorAntes));
    CV::ImportaDadosPedidoVenda(venda, PedidoVenda(caso.pedido));
    const auto v = Lida(venda);
    EXPECT_DOUBLE_EQ(v->DescontoAcrescimoProduto, caso.ajuste);
    EXPECT_DOUBLE_EQ(v->Valorfrete, caso.frete);
    EXPECT_EQ(v->Entrega, caso.entrega);
    EXPECT_EQ(v->Codvendedor, caso.vendedor);
    EXPECT_EQ(v->Codcliente, caso.pedido.Codcliente);
    EXPECT_EQ(v->CodPedidoVenda, caso.pedido.Codpedidovenda);
    // The order-sale's number goes into both the order-sale field and the plain order field of the
    // sale.
    EXPECT_EQ(v->CodPedido, caso.pedido.Codpedidovenda);
    EXPECT_EQ(v->Informacaocomplementaradicional, QStringLiteral("Pedido: Nº:%1").arg(caso.pedido.Codpedidovenda));
  }
}

TEST_F(PedidosVenda, AnOrderBecomesASaleOnlyOnce)
{
  // Both orders need a stored row here, since the row's codvenda is what records which sale has
  // taken the order.
  Executa(*c, QStringLiteral("insert into pedidovenda (codpedidovenda) values (40)"));
  Executa(*c, QStringLiteral("insert into pedido (codpedido, codmesa) values (41, 4)"));
  TPedidoVenda pv;
  pv.Codpedidovenda = 40;
  pv.Codcliente = 6;
  pv.Acrescimo = 1;
  TPedido mesa;
  mesa.CodPedido = 41;
  mesa.Codmesa = 4;
  mesa.Acrescimopedido = 1;
  const int primeira = Venda();
  const int segunda = Venda();
  // Taken before the refused imports, as the reference for showing that they leave the second
  // sale's adjustment alone.
  const auto segundaAntes = Lida(segunda);
  CV::ImportaDadosPedidoVenda(primeira, pv);
  CV::ImportaDadosMesa(primeira, mesa);
  // The first till's sale may take it again; another sale, from another till, is refused.
  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  // Both orders already point to the first sale, so each import into the second has to throw, even
  // over a separate connection.
  EXPECT_THROW(CV::ImportaDadosPedidoVenda(segunda, pv, outra.get()), bv::Exception);
  EXPECT_THROW(CV::ImportaDadosMesa(segunda, mesa, outra.get()), bv::Exception);
  // The refused attempts must not move the link: both rows still name the first sale.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select codvenda from pedidovenda where codpedidovenda = 40")), primeira);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select codvenda from pedido where codpedido = 41")), primeira);
  const auto segundaDepois = Lida(segunda);
  EXPECT_DOUBLE_EQ(segundaDepois->DescontoAcrescimoProduto, segundaAntes->DescontoAcrescimoProduto);
  EXPECT_EQ(segundaDepois->CodPedido, 0);
  // The surcharge of 1 from the order-sale and the 1 from the table order, each counted once.
  EXPECT_DOUBLE_EQ(Lida(primeira)->DescontoAcrescimoProduto, 2);
}

// Two tills bring table orders and order-sales into one sale at once: every adjustment and note stays.
TEST_F(PedidosVenda, HeadersImportedAtOnceAllReachTheSale)
{
  constexpr int kPorCaixa = 15;
  for (int i = 0; i < kPorCaixa; ++i) {
    // Table orders take the numbers 100 to 114 and order-sales 200 to 214, so the two tills never
    // compete for an order, just for the sale's row.
    Executa(*c, QStringLiteral("insert into pedido (codpedido, codmesa) values (:p, 4)"), {{"p", 100 + i}});
    Executa(*c, QStringLiteral("insert into pedidovenda (codpedidovenda) values (:p)"), {{"p", 200 + i}});
  }
  const int venda = Venda(QStringLiteral("informacaocomplementaradicional"), QStringLiteral("''"));
  std::vector<std::string> erros;
  std::mutex mu;
  // Body of one till: true imports the table orders, false the order-sales. Exceptions are caught
  // and collected, because one that escaped a std::thread would end the whole test program.
  auto caixa = [&](bool mesas) {
    try {
      // Each thread opens its own connection, so the two imports really run as separate database
      // sessions; opening it inside the try reports a failed connection too.
      auto conn = bvtest::OpenConnection(bvtest::PgSchema());
      for (int i = 0; i < kPorCaixa; ++i) {
        if (mesas) {
          TPedido p;
          p.CodPedido = 100 + i;
          p.Codmesa = 4;
          p.Acrescimopedido = 1;
          CV::ImportaDadosMesa(venda, p, conn.get());
        } else {
          TPedidoVenda p;
          p.Codpedidovenda = 200 + i;
          p.Codcliente = 6;
          p.Acrescimo = 2;
          CV::ImportaDadosPedidoVenda(venda, p, conn.get());
        }
      }
    } catch (const std::exception& e) {
      // Both threads may fail at once, and the vector does not lock itself.
      std::lock_guard l(mu);
      erros.emplace_back(e.what());
    }
  };
  std::thread t1(caixa, true), t2(caixa, false);
  // After both joins the errors can be read without the mutex, as no thread is left to write them.
  t1.join();
  t2.join();
  // The message is built only when the check fails, so front() is not called on an empty vector.
  ASSERT_TRUE(erros.empty()) << erros.front();
  const auto v = Lida(venda);
  // 15 table orders at 1 and 15 order-sales at 2 make 45. If one till stored over a value the
  // other had just changed, the sum would be lower.
  EXPECT_DOUBLE_EQ(v->DescontoAcrescimoProduto, 3 * kPorCaixa);
  EXPECT_EQ(v->Informacaocomplementaradicional.count(QStringLiteral("Mesa/Comanda: M4")), kPorCaixa);
  EXPECT_EQ(v->Informacaocomplementaradicional.count(QStringLiteral("Pedido: Nº:")), kPorCaixa);
}

// The order's amounts are added to what the sale already had, commission included as a surcharge:
// 2 - 10 + 1.25 + 8.5 = 1.75.
TEST_F(PedidosVenda, ATableOrdersValuesAndTableNameGoIntoTheSale)
{
  const int venda = Venda(QStringLiteral("descontoacrescimoproduto, informacaocomplementaradicional"),
                          QStringLiteral("2, 'Obs'"));
  TPedido pedido;
  pedido.CodPedido = 31;
  pedido.Codmesa = 4;
  pedido.Descontopedido = 10;
  pedido.Acrescimopedido = 1.25;
  pedido.Valortotalcomissao = 8.5;
  CV::ImportaDadosMesa(venda, pedido);
  const auto v = Lida(venda);
  EXPECT_DOUBLE_EQ(v->DescontoAcrescimoProduto, 1.75);
  EXPECT_EQ(v->CodPedido, 31);
  EXPECT_EQ(v->Informacaocomplementaradicional, QStringLiteral("Obs\rMesa/Comanda: M4"));
  // A note of blanks only takes the line right after them, without a break.
  const int branca = Venda(QStringLiteral("informacaocomplementaradicional"), QStringLiteral("'  '"));
  TPedido outro;
  outro.CodPedido = 32;
  outro.Codmesa = 4;
  CV::ImportaDadosMesa(branca, outro);
  EXPECT_EQ(Lida(branca)->Informacaocomplementaradicional, QStringLiteral("  Mesa/Comanda: M4"));

  // The same order again, now with a table that has no row. The import throws and must store
  // nothing: a second pass of -10 + 1.25 + 8.5 would have moved the adjustment from 1.75 to 1.5.
  pedido.Codmesa = 99;
  EXPECT_THROW(CV::ImportaDadosMesa(venda, pedido), bv::Exception);
  EXPECT_DOUBLE_EQ(Lida(venda)->DescontoAcrescimoProduto, 1.75);
}

// Works on a sale in memory, without storing it. The fee counts as a surcharge here, so the
// adjustment is 5 + 2 - 3 = 4 and the freight stays 0.
TEST_F(PedidosVenda, ADeliveryBecomesTheSalesAdjustmentCustomerDatesAndNote)
{
  TEntrega entrega;
  entrega.Codentrega = 12;
  entrega.Codcliente = 5;
  entrega.Taxaentrega = 5;
  entrega.AcrescimoEntrega = 2;
  entrega.DescontoEntrega = 3;
  entrega.Tipo = QStringLiteral("Delivery");
  // A TDateTime counts days, with the time as the fraction: the added 0.5 is noon, which is
  // checked below as 12:00:00.
  entrega.Datahorafechamento = TDateTime(bv::EncodeDate(2026, 3, 4).Val + 0.5);
  const struct {
    const char* nome;
    const char* informacao;
    bool usaData;
    // A document that is not blank stands for another recipient: the customer code becomes 0 and
    // the given name is used, trimmed. An empty or blank document keeps customer 5 of the
    // delivery.
    const char* documento;
    const char* esperada;
    int cliente;
  } casos[] = {
      {"sem texto", "", false, "", "Delivery: 12", 5},
      {"com texto", "Obs", true, "", "Obs\rDelivery: 12", 5},
      {"texto em branco", "  ", false, "52998224725", "  Delivery: 12", 0},
      {"documento em branco", "", false, "  ", "Delivery: 12", 5},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TVenda v;
    v.Dataemisao = bv::EncodeDate(2026, 1, 1);
    v.Valorfrete = 0;
    v.Informacaocomplementaradicional = QString::fromUtf8(caso.informacao);
    CV::AplicaDadosEntrega(v, entrega, caso.usaData, QString::fromUtf8(caso.documento), QStringLiteral("  Ana  "));
    EXPECT_DOUBLE_EQ(v.DescontoAcrescimoProduto, 4);
    EXPECT_DOUBLE_EQ(v.Valorfrete, 0);
    EXPECT_EQ(v.Informacaocomplementaradicional, QString::fromUtf8(caso.esperada));
    EXPECT_EQ(v.Codcliente, caso.cliente);
    // The issue date takes just the day of the closing moment; its time goes to the exit time.
    EXPECT_EQ(v.Dataemisao.Val, caso.usaData ? bv::EncodeDate(2026, 3, 4).Val : bv::EncodeDate(2026, 1, 1).Val);
    if (caso.usaData) {
      EXPECT_EQ(v.Datasaida.Value().Val, bv::EncodeDate(2026, 3, 4).Val);
      EXPECT_EQ(v.Horasaida.Value(), u"12:00:00");
    }
    if (caso.cliente == 0) {
      EXPECT_EQ(v.Nome, u"Ana");
    }
  }
  // The order's date asked for but never set: the sale keeps its own.
  entrega.Datahorafechamento = TDateTime();
  TVenda v;
  v.Dataemisao = bv::EncodeDate(2026, 1, 1);
  CV::AplicaDadosEntrega(v, entrega, true, QString(), QString());
  EXPECT_EQ(v.Dataemisao.Val, bv::EncodeDate(2026, 1, 1).Val);
}

// The sources are tried in order: a consumer document that is not blank (stored with its
// punctuation, customer 0), then the order's customer code (document left empty), then the order's
// own document exactly as typed. A document of blanks alone counts as none.
TEST_F(PedidosVenda, ATableOrdersCustomerComesFromTheConsumerItsCustomerOrItsDocument)
{
  const struct {
    const char* nome;
    int cliente;
    const char* cnpjcpf;
    const char* documento;
    int esperadoCliente;
    const char* esperadoDocumento;
  } casos[] = {
      {"consumidor", 5, "111", "52998224725", 0, "529.982.247-25"},
      {"cliente", 5, "111", "", 5, ""},
      {"consumidor em branco", 5, "111", "  ", 5, ""},
      {"documento do pedido", 0, "111", "", 0, "111"},
      {"documento com brancos, como está", 0, " 111 ", "", 0, " 111 "},
      {"nada", 0, " ", "", 0, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TPedido p;
    p.CodCliente = caso.cliente;
    p.CnpjCpf = QString::fromUtf8(caso.cnpjcpf);
    TVenda v;
    CV::AplicaClienteMesa(v, p, false, QString::fromUtf8(caso.documento), QStringLiteral("Ana"));
    EXPECT_EQ(v.Codcliente, caso.esperadoCliente);
    EXPECT_EQ(v.CnpjCpf, QString::fromUtf8(caso.esperadoDocumento));
  }
  // The order's closing date and time, only when asked for.
  TPedido p;
  // A fraction of 0.75 is three quarters of a day, hence the 18:00:00 below.
  p.Datahorafechamento = TDateTime(bv::EncodeDate(2026, 3, 4).Val + 0.75);
  for (const bool usaData : {false, true}) {
    SCOPED_TRACE(usaData);
    TVenda v;
    v.Dataemisao = bv::EncodeDate(2026, 1, 1);
    CV::AplicaClienteMesa(v, p, usaData, QString(), QString());
    EXPECT_EQ(v.Dataemisao.Val, usaData ? bv::EncodeDate(2026, 3, 4).Val : bv::EncodeDate(2026, 1, 1).Val);
    // When the date is not asked for, the exit date must stay unset rather than hold some default
    // day.
    EXPECT_EQ(v.Datasaida.HasValue(), usaData);
    if (usaData) {
      EXPECT_EQ(v.Datasaida.Value().Val, bv::EncodeDate(2026, 3, 4).Val);
    }
    EXPECT_EQ(v.Horasaida.GetValueOrDefault(), usaData ? QStringLiteral("18:00:00") : QString());
  }
}

} // namespace

} // namespace test_pedidos
