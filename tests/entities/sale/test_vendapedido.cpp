// A delivery or a table order becoming a new sale on PostgreSQL: header, items with their stock, payment
// lines and totals, all or nothing, and once only.
#include "BancoVenda.h"
#include "entities/order/bvGanchosPedido.h"
#include "entities/sale/Controller.Venda.h"
#include "platform/rtl/Exceptions.h"

#include <functional>
#include <thread>

namespace test_vendapedido {

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Numero;
using bvtest::Texto;
using bvtest::Nulo;

using CV = TController_Venda;

// Fixture for turning an order into a sale. SetUp seeds the shared base rows; a test then calls
// SemeiaEntrega, SemeiaMesa or both to add its order, runs a CV::Gerar... method and reads the
// database back through Itens, Pagamentos, Tributos and Saldo. Those readers flatten rows into one
// string, so a missing, extra or reordered row shows up as a plain text difference.
class VendaDePedido : public BancoVenda {
protected:
  void SetUp() override
  {
    // The base comes first because the seeding below already runs through its connection c.
    BancoVenda::SetUp();
    Semeia();
  }
  // Kept apart from SetUp so that a test looping over cases can call it again after Limpa and
  // start each case from the same rows.
  void Semeia()
  {
    SemeiaBase();
    Executa(*c, QStringLiteral("update configuracao set utilizarbaixaestoquerestaurante = true"));
    // The insert gives way to an existing row, so the update after it finds a row to set whether
    // or not the base had already put one there.
    Executa(*c, QStringLiteral("insert into configuracao2 (codconfiguracao) values (1) on conflict do nothing"));
    Executa(*c, QStringLiteral("update configuracao2 set naoimportaracrescimoentrega = false"));
    // Till 3, movement 55 and number '003' come back at the end of each payment line as
    // "3:55:003".
    Executa(*c, QStringLiteral("insert into caixa (codcaixa, codmodeloserie, numerocaixa, codmovimentoacumulado) values "
                        "(3, 1, '003', 55)"));
    Executa(*c, QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (5, 'Maria')"));
    Executa(*c, QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro'), "
                        "(2, 'Cartão')"));
    Executa(*c, QStringLiteral("insert into ncm (ncm) values ('22030000')"));
    // Starting balances that the Saldo checks are measured against: 100 for the main item's
    // product, 50 for the add-on's. Product 203 is used by the cancelled items, so its code
    // turning up in a sale means one slipped in.
    Produto(201, QStringLiteral("quantidade = 100"));
    Produto(202, QStringLiteral("quantidade = 50"));
    Produto(203, QStringLiteral("quantidade = 10"));
    // The text differs on purpose from both the formapagamento rows ('Dinheiro') and the
    // descriptions recorded with the delivery's payments ('Dinheiro antigo'), so "Forma 1" in a
    // payment line proves that the description came from this hook.
    bv::venda::ganchos::DescricaoFormaPagamento = [](int32_t cod, bv::db::Connection*) {
      return QStringLiteral("Forma %1").arg(cod);
    };
  }
  void TearDown() override
  {
    // The hook is global state that outlives the fixture object, so it is emptied here; otherwise
    // this description would carry over into tests that expect none.
    bv::venda::ganchos::DescricaoFormaPagamento.Esvazia();
    BancoVenda::TearDown();
  }
  // Delivery 10 with a main item already taken out of stock (product 201, 2 x 10.00), an add-on line of
  // product 202 and a cancelled item; two payments (cash with change) and a cancelled one.
  void SemeiaEntrega(double taxa = 5, double acrescimo = 2, double desconto = 3)
  {
    // With the default values the sale's adjustment is 5 + 2 - 3 = 4. The closing time matters as
    // well: the sale takes its issue date and its exit time from it.
    Executa(*c, QStringLiteral("insert into entrega (codentrega, codcliente, tipo, status, taxaentrega, acrescimoentrega, "
                        "descontoentrega, datahorafechamento) values (10, 5, 'ENTREGA', 'Aberta', :taxa, :acrescimo, :desconto, "
                        "'2026-03-04 12:30:00')"), {{"taxa", taxa}, {"acrescimo", acrescimo}, {"desconto", desconto}});
    // The flag alone says that the stock was taken; the product's balance is not lowered here and
    // stays at 100. Giving back 2 and taking 2 again must therefore end at 100. The returned
    // sequencia links the add-on below and lets the tests find this row.
    principal = int(Scalar(*c, QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, "
                                          "valortotal, baixouestoque) values (10, 201, 2, 10, 20, true) returning sequencia")));
    // Worth 3.00 in the delivery, so a sale that copied the value would total 23 instead of 20. It
    // is not flagged as taken, so there is nothing to give back and the sale's own stock-out moves
    // 202 from 50 to 49.
    acrescimoItem = int(Scalar(*c, QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, "
                                              "valorunitario, valortotal, sequenciaacrescimo) values (10, 202, 1, 3, 3, "
                                              ":principal) returning sequencia"), {{"principal", principal}}));
    // Counted by mistake, this row would raise the product total from 20 to 27.
    Executa(*c, QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
                        "cancelado) values (10, 203, 1, 7, 7, true)"));
    // The two live payments cover the sale exactly with the default values: 25 less 5 change, plus
    // 4, is 24. The card line is recorded with tef, vinculado and a codrespostatef set, so the
    // test can see that the delivery's sale drops them.
    Executa(*c, QStringLiteral("insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado, tef, "
                        "codrespostatef, descformapgto, pay_tipo_operacao, vinculado) values (10, 1, 25, 5, false, false, null, "
                        "'Dinheiro antigo', 'A VISTA', false), (10, 2, 10, 1.5, true, false, null, 'x', '', false), "
                        "(10, 2, 4, 0, false, true, 9, 'Cartão antigo', 'CREDITO', true)"));
    // Recorded long before the sale.
    Executa(*c, QStringLiteral("update pagamentoparcial set datahorainsercao = timestamp '2020-01-01 10:00' "
                               "where codentrega = 10"));
  }
  // Table 4 holding order 40 (seller 7, discount 10.00, service 8.50) with a main item, an add-on line and
  // a cancelled item, and a TEF payment and a cancelled one.
  void SemeiaMesa(int codmesa = 4)
  {
    Executa(*c, QStringLiteral("insert into vendedor (codvendedor, nome) values (7, 'Zé') on conflict do nothing"));
    // The table's code stays 4 whatever codmesa says; the parameter reaches only the order.
    // Passing 99 thus yields an order that points at a table without a row. The name '12' differs
    // from the code so that a test can tell which of the two was printed.
    Executa(*c, QStringLiteral("insert into mesa (codmesa, nome, status, codpedido) values (4, '12', 'ABERTA', 40)"));
    Executa(*c, QStringLiteral("insert into pedido (codpedido, codmesa, codvendedor, cnpjcpf, descontopedido, "
                        "acrescimopedido, valortotalcomissao, fechado) values (40, :codmesa, 7, '111', 10, 0, 8.5, false)"), {{"codmesa", codmesa}});
    // Not flagged as having taken its stock; a test that wants the give-back sets baixouestoque
    // itself.
    principal = int(Scalar(*c, QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, "
                                          "valortotal, situacao, datahorainsercao) values (40, 201, 1, 30, 30, "
                                          "'Válido', '2026-03-04 20:00:00') returning sequencia")));
    // At 20:05 this is the latest of the order's items, which is the closing time the finished
    // order is expected to show.
    acrescimoItem = int(Scalar(*c, QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, "
                                              "valorunitario, valortotal, situacao, sequenciaacrescimo, "
                                              "datahorainsercao) values (40, 202, 2, 1, 2, 'Válido', :principal, "
                                              "'2026-03-04 20:05:00') returning sequencia"), {{"principal", principal}}));
    // Cancelled, and also the earliest item at 19:00, so neither its value nor its time may reach
    // the sale or the closed order.
    Executa(*c, QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, "
                        "situacao, datahorainsercao) values (40, 203, 1, 7, 7, 'Cancelado', '2026-03-04 19:00:00')"));
    Executa(*c, QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, tef, "
                        "vinculado, codrespostatef) values (40, 2, 31, 0, false, true, true, 9), "
                        "(40, 1, 5, 0, true, false, false, null)"));
  }
  // One "product:quantity:unit value:total:stock taken" group per item, in the order of sequencia.
  // The float8 casts drop trailing zeros, so 10.00 reads as 10. A null in one of the columns makes
  // the whole group null and string_agg leaves it out, so such an item looks absent.
  QString Itens(int venda)
  {
    return Texto(*c, QStringLiteral("select string_agg(codproduto || ':' || quantidade::float8 || ':' || "
                                "valorunitario::float8 || ':' || valortotal::float8 || ':' || baixouestoque, ',' "
                                "order by sequencia) from produtovenda where codvenda = :venda"), {{"venda", venda}});
  }
  QString Pagamentos(int venda)
  {
    return Texto(*c, QStringLiteral("select string_agg(codformapagamento || ':' || formapagamento || ':' || "
                                "valorpago::float8 || ':' || troco::float8 || ':' || coalesce(pay_tipo_operacao, '') "
                                "|| ':' || tef || ':' || coalesce(codrespostatef, 0) || ':' || "
                                "coalesce(codpedidocomanda, 0) || ':' || codcaixa || ':' || codmovimentoacumulado || "
                                "':' || ecf, ',' order by codpgtomovimentoecf) from pgtomovimentoecf where codvenda = :venda"), {{"venda", venda}});
  }
  // Each item's tax data: "cst:rate:base:ICMS:cfop:ncm:cti", "-" for a null.
  QString Tributos(int venda)
  {
    // concat_ws skips nulls, which would shift the later fields to the left; the '-' keeps the
    // seven positions fixed and tells a null apart from an empty text.
    return Texto(*c, QStringLiteral("select string_agg(concat_ws(':', coalesce(cst, '-'), coalesce(aliquotaicms::float8::text, "
                                    "'-'), coalesce(baseicms::float8::text, '-'), coalesce(valoricms::float8::text, '-'), "
                                    "coalesce(codcfop::text, '-'), coalesce(ncmvenda, '-'), coalesce(cti, '-')), ',' order "
                                    "by sequencia) from produtovenda where codvenda = :venda"),
                 {{"venda", venda}});
  }
  double Saldo(int produto) { return Numero(*c, QStringLiteral("select quantidade from produto where codproduto = :produto"), {{"produto", produto}}); }

  // Sequences of the main item and the add-on from the seeder that ran last: when a test calls
  // both, SemeiaMesa overwrites what SemeiaEntrega stored.
  int principal = 0;
  int acrescimoItem = 0;
};

// Follows one delivery through the whole conversion: header, items, stock on both sides, payment
// lines, the closed delivery and the dashboard event.
TEST_F(VendaDePedido, ADeliveryBecomesASaleWithItsItemsStockPaymentsAndTotals)
{
  SemeiaEntrega();
  QStringList eventos;
  // Records each call as "code operation"; the list is compared whole at the end, so a second
  // event would fail the test as much as a missing one.
  bv::pedido::ganchos::EnfileirarEntregaDashboard = [&](int32_t cod, const QString& op) {
    eventos << QStringLiteral("%1 %2").arg(cod).arg(op);
  };
  // The delivery's own employee is no seller of the sale.
  Executa(*c, QStringLiteral("update entrega set codfuncionario = 7 where codentrega = 10"));
  const int venda = CV::GerarVendaEntrega(3, 10, true, true, QString(), QString());
  const auto v = CV::GetVenda(venda);
  EXPECT_EQ(v->Codcliente, 5);
  EXPECT_EQ(v->Codvendedor, 0);
  // Fee 5 plus surcharge 2 less discount 3.
  EXPECT_DOUBLE_EQ(v->DescontoAcrescimoProduto, 4);
  EXPECT_DOUBLE_EQ(v->Valorfrete, 0);
  // The main item's 20 alone: the add-on counts 0 and the cancelled 7 stays out. With the
  // adjustment of 4 the invoice total is 24.
  EXPECT_DOUBLE_EQ(v->Valortotalproduto, 20);
  EXPECT_DOUBLE_EQ(v->Valortotalnf, 24);
  EXPECT_EQ(v->Informacaocomplementaradicional, u"ENTREGA: 10");
  // Date and time come from the delivery's datahorafechamento, not from the moment the sale is
  // made.
  EXPECT_EQ(v->Dataemisao.Val, bv::EncodeDate(2026, 3, 4).Val);
  EXPECT_EQ(v->Horasaida.Value(), u"12:30:00");

  // The add-on line comes in at no value and still takes its stock; the cancelled item stays out.
  EXPECT_EQ(Itens(venda), u"201:2:10:20:true,202:1:0:0:true");
  // Each item takes its product's tax data.
  EXPECT_EQ(Tributos(venda), u"000:18:20:3.6:1:22030000:TTT,000:18:0:0:1:22030000:TTT");
  // The sale's item keeps the sequence of the delivery item it came from, and exactly one item may
  // point at the main one.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where codvenda = :venda and sequenciaentrega = :principal"), {{"venda", venda}, {"principal", principal}}),
            1);
  // A delivery's items name no comanda order: the comandas' settlement after the NFC-e leaves the sale alone.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where codvenda = :venda and codpedidocomanda "
                                      "is null and sequenciapedido is null"),
                   {{"venda", venda}}),
            2);
  // The delivery item's stock went back and the sale item's was taken: 201 as it was, 202 one less.
  EXPECT_DOUBLE_EQ(Saldo(201), 100);
  // The starting 50 less the add-on's single unit; being at no value does not exempt it from
  // stock.
  EXPECT_DOUBLE_EQ(Saldo(202), 49);
  EXPECT_EQ(Texto(*c, QStringLiteral("select voltouestoque::text from produtoentrega where sequencia = :principal"), {{"principal", principal}}),
            u"true");

  // A delivery's payment lines keep the change given and carry no TEF link and no comanda order; each is
  // timed when the sale takes it, not when the payment was recorded.
  EXPECT_EQ(Pagamentos(venda), u"1:Forma 1:25:5:A VISTA:false:0:0:3:55:003,2:Forma 2:4:0:CREDITO:false:0:0:3:55:003");
  // The recorded card payment had vinculado true, so false here means the link was left behind.
  // The seeder dated the payments 2020-01-01, so a copied time would fail the last comparison. The
  // null check stands on its own because bool_and ignores nulls.
  EXPECT_EQ(Texto(*c, QStringLiteral("select bool_or(coalesce(vinculado, false)) || ' ' || bool_and(datahora is not "
                                     "null) || ' ' || bool_and(datahora > timestamp '2020-01-02') from pgtomovimentoecf "
                                     "where codvenda = :venda"),
                  {{"venda", venda}}),
            u"false true true");

  // The delivery points back at its sale; this link is what a later attempt to sell it again runs
  // into.
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || ' ' || codvenda from entrega where codentrega = 10")),
            QStringLiteral("Fechada %1").arg(venda));
  EXPECT_EQ(eventos, QStringList{QStringLiteral("10 FINALIZACAO")});
}

TEST_F(VendaDePedido, TheDeliverysFeeSurchargeAndDiscountBecomeTheSalesAdjustmentNeverFreight)
{
  // ajuste is taxa + acrescimo - desconto, for instance 0 + 0 - 7.5 = -7.5. The cases cover a
  // mixed sum, nothing at all, a pure discount and a pure fee.
  const struct {
    double taxa, acrescimo, desconto, ajuste;
  } casos[] = {
      {5, 2, 3, 4},
      {0, 0, 0, 0},
      {0, 0, 7.5, -7.5},
      {6, 0, 0, 6},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.ajuste);
    // The seeder inserts delivery 10 under a fixed code and a delivery can be sold just once, so
    // each case needs the data rebuilt.
    Limpa();
    Semeia();
    SemeiaEntrega(caso.taxa, caso.acrescimo, caso.desconto);
    const auto v = CV::GetVenda(CV::GerarVendaEntrega(3, 10, false, false, QString(), QString()));
    EXPECT_DOUBLE_EQ(v->DescontoAcrescimoProduto, caso.ajuste);
    EXPECT_DOUBLE_EQ(v->Valorfrete, 0);
    // The items stay worth 20 in each case, so the total moves by the adjustment alone: 24, 20,
    // 12.5 and 26.
    EXPECT_DOUBLE_EQ(v->Valortotalnf, 20 + caso.ajuste);
  }
}

TEST_F(VendaDePedido, ADeliveryWithoutItemsStillBecomesASaleWithItsPaymentsAndIsFinished)
{
  SemeiaEntrega();
  // Takes out the add-on and the cancelled row as well, leaving a delivery with a header and
  // payments but no item rows.
  Executa(*c, QStringLiteral("delete from produtoentrega"));
  const int venda = CV::GerarVendaEntrega(3, 10, false, false, QString(), QString());
  const auto v = CV::GetVenda(venda);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where codvenda = :venda"), {{"venda", venda}}), 0);
  EXPECT_DOUBLE_EQ(v->Valortotalproduto, 0);
  // Nothing but the adjustment of 5 + 2 - 3 is left. The payments still come over whole, although
  // their net 24 is far above this total: the conversion does not match the two.
  EXPECT_DOUBLE_EQ(v->Valortotalnf, 4);
  EXPECT_EQ(Pagamentos(venda), u"1:Forma 1:25:5:A VISTA:false:0:0:3:55:003,2:Forma 2:4:0:CREDITO:false:0:0:3:55:003");
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || ' ' || codvenda from entrega where codentrega = 10")),
            QStringLiteral("Fechada %1").arg(venda));
}

// The payment lines take the sale's own cash movement, till and till number, an empty number when it has none.
TEST_F(VendaDePedido, PaymentLinesTakeTheSalesTillNumberOrNone)
{
  SemeiaEntrega();
  // Calls the payment step on its own, on a bare sale, so that the sale's till number can be
  // changed between the two calls.
  const int venda = CV::NovaVenda(3, 0)->Codvenda;
  // The till itself still has '003'. An empty number in the lines therefore shows that it is read
  // from the sale and not looked up again in caixa.
  Executa(*c, QStringLiteral("update venda set ecf = null where codvenda = :venda"), {{"venda", venda}});
  CV::GerarPagamentosEntrega(venda, 10);
  // Uses its own query because Pagamentos would lose a line with a null ecf; here a null would
  // read 'null' and be told apart from the expected empty text.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codcaixa || ':' || codmovimentoacumulado || ':' || "
                                     "coalesce(ecf, 'null'), ',') from pgtomovimentoecf where codvenda = :venda"),
                  {{"venda", venda}}),
            u"3:55:,3:55:");
}

// The table counterpart of the delivery test. The differences to keep are that the seller, the TEF
// link and the comanda order do come over here, while a delivery leaves them out.
TEST_F(VendaDePedido, ATableOrderBecomesASaleWithItsSellerItemsTefPaymentsAndTableFreed)
{
  SemeiaMesa();
  // Without the forms' descriptions the partial payment's own one is used.
  bv::venda::ganchos::DescricaoFormaPagamento.Esvazia();
  Executa(*c, QStringLiteral("update pagamentoparcial set descformapgto = 'Cartão'"));
  // The main item already took its stock.
  Executa(*c, QStringLiteral("update produtopedido set baixouestoque = true where sequencia = :principal"),
          {{"principal", principal}});
  // The document goes in as bare digits and the name with spaces around it; the sale holds the
  // formatted CPF and the trimmed name. The document given here wins over the '111' stored in the
  // order.
  const int venda = CV::GerarVendaMesa(3, 40, true, true, QStringLiteral("52998224725"), QStringLiteral("  Ana  "));
  const auto v = CV::GetVenda(venda);
  EXPECT_EQ(v->Codvendedor, 7);
  EXPECT_EQ(v->Codcliente, 0);
  EXPECT_EQ(v->CnpjCpf, u"529.982.247-25");
  EXPECT_EQ(v->Nome, u"Ana");
  EXPECT_EQ(v->CodPedido, 40);
  // Service 8.50 plus surcharge 0 less discount 10, so the total is 30 - 1.5 = 28.5.
  EXPECT_DOUBLE_EQ(v->DescontoAcrescimoProduto, -1.5);
  EXPECT_DOUBLE_EQ(v->Valortotalproduto, 30);
  EXPECT_DOUBLE_EQ(v->Valortotalnf, 28.5);
  // Shows the table's name, 12, and not its code, 4.
  EXPECT_EQ(v->Informacaocomplementaradicional, u"Mesa/Comanda: 12");

  EXPECT_EQ(Itens(venda), u"201:1:30:30:true,202:2:0:0:true");
  // ICMS is 18% of the main item's 30, that is 5.4; the add-on has the same rate on a base of 0.
  EXPECT_EQ(Tributos(venda), u"000:18:30:5.4:1:22030000:TTT,000:18:0:0:1:22030000:TTT");
  // Both items name order 40 and their own order line, the add-on included, where a delivery's
  // items leave these columns null.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where codvenda = :venda and codpedidocomanda = 40 "
                                  "and sequenciapedido in (:principal, :acrescimoItem)"), {{"venda", venda}, {"principal", principal}, {"acrescimoItem", acrescimoItem}}),
            2);
  // The order item's stock went back and the sale item's was taken: 201 as it was, 202 two less.
  EXPECT_DOUBLE_EQ(Saldo(201), 100);
  // The add-on's quantity is 2, so 50 goes down to 48.
  EXPECT_DOUBLE_EQ(Saldo(202), 48);
  EXPECT_EQ(Texto(*c, QStringLiteral("select voltouestoque::text from produtopedido where sequencia = :principal"),
                  {{"principal", principal}}),
            u"true");
  // A table order's payment line keeps the TEF link and names the order.
  EXPECT_EQ(Pagamentos(venda), u"2:Cartão:31:0::true:9:40:3:55:003");
  // Pagamentos does not show vinculado, so the link is checked apart.
  EXPECT_TRUE(Texto(*c, QStringLiteral("select vinculado::text from pgtomovimentoecf where codvenda = :venda"), {{"venda", venda}}) ==
              u"true");

  // The closing time is 20:05, the add-on's insertion time, and not the main item's 20:00 or the
  // cancelled item's 19:00.
  EXPECT_EQ(Texto(*c, QStringLiteral("select fechado || ' ' || codvenda || ' ' || to_char(datahorafechamento, 'HH24:MI') "
                                 "from pedido where codpedido = 40")),
            QStringLiteral("true %1 20:05").arg(venda));
  EXPECT_EQ(Texto(*c, QStringLiteral("select status from mesa where codmesa = 4")), u"LIVRE");
}

// Breaks the conversion at different points and checks that the sale, the stock and the order are
// as they were before.
TEST_F(VendaDePedido, AFailureHalfWayLeavesNeitherSaleNorStockNorOrderChanged)
{
  SemeiaEntrega();
  // The payment lines come after the items and their stock.
  bv::venda::ganchos::DescricaoFormaPagamento = [](int32_t, bv::db::Connection*) -> QString {
    // Thrown from inside the payment step, when header, items and stock movements have already
    // been written, so there is real work to undo.
    throw bv::Exception(QStringLiteral("forma de pagamento indisponível"));
  };
  EXPECT_THROW(CV::GerarVendaEntrega(3, 10, false, false, QString(), QString()), bv::Exception);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), 0);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda")), 0);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pgtomovimentoecf")), 0);
  EXPECT_DOUBLE_EQ(Saldo(201), 100);
  // This is the balance that tells: 201 ends at 100 after a successful conversion too, while 202
  // would be left at 49.
  EXPECT_DOUBLE_EQ(Saldo(202), 50);
  // The give-back mark is undone with the rest; if it stayed, the delivery item would look
  // returned while the stock is still out.
  EXPECT_EQ(Texto(*c, QStringLiteral("select voltouestoque::text from produtoentrega where sequencia = :principal"), {{"principal", principal}}),
            u"false");
  EXPECT_EQ(Texto(*c, QStringLiteral("select status from entrega where codentrega = 10")), u"Aberta");
  // With status and codvenda both untouched, the delivery can still be sold later.
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select codvenda from entrega where codentrega = 10")));

  // An order without a row makes no sale.
  EXPECT_THROW(CV::GerarVendaEntrega(3, 99, false, false, QString(), QString()), bv::Exception);
  EXPECT_THROW(CV::GerarVendaMesa(3, 99, false, false, QString(), QString()), bv::Exception);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), 0);

  // A table whose row is missing fails once the sale exists; that sale goes too.
  SemeiaMesa(99);
  EXPECT_THROW(CV::GerarVendaMesa(3, 40, false, false, QString(), QString()), bv::Exception);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), 0);
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select codvenda from pedido where codpedido = 40")));
  // Order 40's main item was not flagged as taken, so a stock-out that survived the failure would
  // leave 99 here.
  EXPECT_DOUBLE_EQ(Saldo(201), 100);
}

// Covers the fourth argument of both Gerar methods: when true, the fiscal check runs first and its
// report becomes the exception's message.
TEST_F(VendaDePedido, AFailingFiscalCheckRaisesItsReportBeforeAnythingIsWritten)
{
  SemeiaEntrega();
  SemeiaMesa();
  // Product 202 is the add-on in the delivery and in the table order, so this one change makes
  // both kinds fail.
  Executa(*c, QStringLiteral("update produto set cti = '' where codproduto = 202"));
  // Either order: the message is the whole report of the check of its kind, and nothing is written.
  const struct {
    const char* nome;
    // tipo is the kind of order as ValidaProdutosFiscais takes it, 2 for a delivery and 1 for a
    // table, and codigo is the order's code of that kind.
    int tipo, codigo;
    std::function<void()> gera;
  } casos[] = {
      {"entrega", 2, 10, [] { CV::GerarVendaEntrega(3, 10, false, true, QString(), QString()); }},
      {"mesa", 1, 40, [] { CV::GerarVendaMesa(3, 40, false, true, QString(), QString()); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    QString relatorio;
    // The check is run directly first to get the expected report, so the comparison below follows
    // the wording without repeating it here.
    ASSERT_FALSE(CV::ValidaProdutosFiscais(caso.tipo, 3, caso.codigo, true, relatorio));
    // Makes sure the report really names the faulty product, as two equal but useless texts would
    // also match below. The space after 202 keeps a longer code such as 2021 from passing.
    ASSERT_TRUE(relatorio.contains(u"Cód. Produto: 202 ")) << relatorio.toStdString();
    try {
      caso.gera();
      // Records the failure without leaving the test, so the checks on the untouched tables still
      // run.
      ADD_FAILURE() << "the check passed";
    } catch (const bv::Exception& e) {
      EXPECT_EQ(e.Message(), relatorio);
    }
    EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), 0);
    EXPECT_DOUBLE_EQ(Saldo(202), 50);
  }
  EXPECT_EQ(Texto(*c, QStringLiteral("select fechado::text from pedido where codpedido = 40")), u"false");
  EXPECT_EQ(Texto(*c, QStringLiteral("select status from entrega where codentrega = 10")), u"Aberta");
  // Without the check the item comes in with the tax data as it is.
  const int venda = CV::GerarVendaEntrega(3, 10, false, false, QString(), QString());
  EXPECT_EQ(Itens(venda), u"201:2:10:20:true,202:1:0:0:true");
  // Dropping the first group leaves the add-on's: its figures are 0 and the '-' stands for a null
  // CFOP.
  EXPECT_EQ(Tributos(venda).section(u',', 1), u":0:0:0:-::") << "no tax data for the product without CTI";
}

// Runs the race for real: connection a sells the delivery and holds its transaction open while b
// tries the same from another thread, has to wait, and then finds the delivery taken.
TEST_F(VendaDePedido, AnOrderBecomesASaleOnlyOnceEvenFromTwoConnectionsAtOnce)
{
  SemeiaEntrega();
  SemeiaMesa();
  // The rivals need connections of their own, because a lock held by one session does not block
  // that same session.
  auto a = bvtest::OpenConnection(bvtest::PgSchema());
  auto b = bvtest::OpenConnection(bvtest::PgSchema());
  // The first till holds its claim open while the second tries.
  a->StartTransaction();
  // As a is already inside a transaction, the new sale and the claim on the delivery stay
  // uncommitted until the Commit below.
  const int primeira = CV::GerarVendaEntrega(3, 10, false, false, QString(), QString(), a.get());
  // Written by the thread and read after join, so it needs no lock.
  QString erro;
  // The exception has to be caught inside the thread: one that escaped from it would end the whole
  // program.
  std::thread outra([&] {
    try {
      CV::GerarVendaEntrega(3, 10, false, false, QString(), QString(), b.get());
    } catch (const bv::Exception& e) {
      erro = e.Message();
    }
  });
  // An EXPECT on purpose: an ASSERT would return with the thread still joinable, and destroying it
  // in that state terminates the process.
  EXPECT_TRUE(bvtest::EsperaSessaoBloqueada(bvtest::PgSchema())) << "the second connection did not wait";
  // The commit has to come before join. The thread is waiting for this transaction, so joining
  // first would leave both waiting for good.
  a->Commit();
  outra.join();
  // The loser sees the committed row after its wait and names the winning sale.
  EXPECT_EQ(erro, QStringLiteral("Entrega 10 já importada na venda %1").arg(primeira));
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), 1);
  // The main item and the add-on of the first sale; the second attempt adds no rows and takes no
  // stock.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda")), 2);
  EXPECT_DOUBLE_EQ(Saldo(202), 49);

  const int mesa = CV::GerarVendaMesa(3, 40, false, false, QString(), QString());
  // The table order is tried in sequence, with the first sale already finished, and is refused
  // just the same.
  EXPECT_THROW(CV::GerarVendaMesa(3, 40, false, false, QString(), QString(), b.get()), bv::Exception);
  // One sale from the delivery and one from the table order; the order still points at the first
  // sale made from it.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), 2);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select codvenda from pedido where codpedido = 40")), mesa);
}

} // namespace

} // namespace test_vendapedido
