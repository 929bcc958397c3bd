// Sales orders on PostgreSQL: reading one, its items and payments, the payment check, the claim by a sale
// and the release.
#include "BancoPedido.h"
#include "entities/order/Controller.Pedido.h"
#include "entities/order/Controller.PedidoVenda.h"
#include "entities/order/Controller.PgtoPedidoVenda.h"
#include "entities/order/Controller.RelPagamentoPedidoVenda.h"
#include "entities/order/Controller.ProdutoPedidoVenda.h"
#include "entities/order/RegistroOrder.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestMapeamento.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <functional>
#include <iterator>
#include <tuple>

namespace test_pedidovenda {

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Texto;
using bvtest::Nulo;

using CPV = TController_PedidoVenda;

class PedidosVenda : public BancoPedido {
protected:
  void SetUp() override
  {
    BancoPedido::SetUp();
    for (const char* t : {"pgtopedidovenda", "produtopedidovenda", "pedidovenda", "cliente", "contasareceber"})
      Executa(*c, QStringLiteral("delete from ") + QString::fromLatin1(t));
    Executa(*c, QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (1, 'Maria')"));
    Executa(*c, QStringLiteral("update formapagamento set nomepagamentonfce = 'Dinheiro' where codformapagamento = 1"));
    Executa(*c, QStringLiteral("insert into formapagamento (codformapagamento, descricao, nomepagamentonfce) values "
                        "(3, 'Boleto', 'Boleto'), (4, 'Bonificação', 'sem pagamento'), (5, 'Sem nome', null)"));
  }
  // An order of customer 1 (0: none) with a total and a header form (0: none).
  void Pedido(int cod, double total, int forma = 0, int cliente = 1, const char* status = "A")
  {
    Executa(*c,
            QStringLiteral("insert into pedidovenda (codpedidovenda, codcliente, valortotalpedido, valortotalprodutos, "
                           "codformapagamento, status, tipo) values (:pedido, :cliente, :total, :total, :forma, :status, "
                           "'P')"),
            {{"pedido", cod},
             {"cliente", cliente > 0 ? bv::Value(cliente) : bv::Value::Null()},
             {"total", total},
             {"forma", forma > 0 ? bv::Value(forma) : bv::Value::Null()},
             {"status", status}});
  }
  // The values as numbers; "null" none.
  void Pagamento(int cod, int forma, const char* valor, const char* troco)
  {
    const auto numero = [](const char* v) {
      return qstrcmp(v, "null") == 0 ? bv::Value::Null() : bv::Value(QByteArray(v).toDouble());
    };
    Executa(*c,
            QStringLiteral("insert into pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento, troco) "
                           "values (:pedido, :forma, :valor, :troco)"),
            {{"pedido", cod},
             {"forma", forma > 0 ? bv::Value(forma) : bv::Value::Null()},
             {"valor", numero(valor)},
             {"troco", numero(troco)}});
  }
  QString Valida(int cod)
  {
    QString msg;
    return CPV::ValidaPagamentos(cod, msg) ? QStringLiteral("ok") : msg;
  }
};

TEST_F(PedidosVenda, AnOrderIsReadWithItsCustomerAndFormAndIsMissingWithoutItsCustomer)
{
  Pedido(7, 80, 3);
  Pedido(8, 10, 99);
  Pedido(9, 10, 0, 0);
  Pedido(10, 10, 0, 2); // its customer's row is gone
  auto p = CPV::GetPedidoVenda(7);
  EXPECT_EQ(p->Codpedidovenda, 7);
  EXPECT_EQ(p->Razaosocialnome, QStringLiteral("Maria"));
  EXPECT_EQ(p->FormaPagamento, QStringLiteral("Boleto"));
  EXPECT_EQ(CPV::GetPedidoVenda(8)->FormaPagamento, QString()); // no such form: still read
  EXPECT_EQ(CPV::GetPedidoVenda(9)->Codpedidovenda, 0);         // no customer
  EXPECT_EQ(CPV::GetPedidoVenda(10)->Codpedidovenda, 0);
  EXPECT_EQ(CPV::GetPedidoVenda(12345)->Codpedidovenda, 0);
}

TEST_F(PedidosVenda, ThePaymentCheckComparesTotalsAndThenEveryLine)
{
  Pedido(1, 80, 3); // no lines: the header pays its total
  Pedido(2, 80);    // no lines, no form
  Pedido(3, 150);
  Pagamento(3, 1, "100", "0");
  Pagamento(3, 3, "60", "10");
  Pedido(4, 150);
  Pagamento(4, 1, "149.99", "null");
  Pedido(5, 100);
  Pagamento(5, 1, "50", "0");
  Pagamento(5, 4, "50", "0");
  Pedido(6, 100);
  Pagamento(6, 0, "100", "0");
  Pedido(7, 100);
  Pagamento(7, 5, "100", "0");
  Pedido(8, 100);
  Pagamento(8, 99, "100", "0"); // a form that does not exist has no NFC-e name
  Executa(*c, QStringLiteral("insert into formapagamento (codformapagamento, descricao, nomepagamentonfce) values "
                             "(6, 'Cortesia', 'Sem Pagamento')"));
  Pedido(23, 100);
  Pagamento(23, 6, "100", "0"); // the NFC-e name in any letters
  EXPECT_EQ(Valida(1), QStringLiteral("ok"));
  EXPECT_EQ(Valida(2), QStringLiteral("Pedido: 2 Sem Pagamento"));
  EXPECT_EQ(Valida(3), QStringLiteral("ok"));
  EXPECT_EQ(Valida(4), QStringLiteral("Pedido: 4 Valor Total Difere do Total Pago"));
  EXPECT_EQ(Valida(5), QStringLiteral("Pedido: 5 Com Pagamento do Tipo Sem Pagamento"));
  EXPECT_EQ(Valida(6), QStringLiteral("Pedido: 6 Sem Pagamento"));
  EXPECT_EQ(Valida(7), QStringLiteral("ok"));
  EXPECT_EQ(Valida(8), QStringLiteral("ok"));
  EXPECT_EQ(Valida(23), QStringLiteral("Pedido: 23 Com Pagamento do Tipo Sem Pagamento"));
  EXPECT_EQ(Valida(12345), QStringLiteral("Pedido: 12345 Sem Pagamento")); // no order: no first line to read
  // A passing order leaves the caller's message as it was.
  QString anterior = QStringLiteral("anterior");
  EXPECT_TRUE(CPV::ValidaPagamentos(3, anterior));
  EXPECT_EQ(anterior, QStringLiteral("anterior"));
  Pedido(11, 150);
  Pagamento(11, 0, "100", "0"); // the totals are compared before any line
  EXPECT_EQ(Valida(11), QStringLiteral("Pedido: 11 Valor Total Difere do Total Pago"));
  // A payment line without a form is not paid in the header's form.
  Pedido(22, 100, 3);
  Pagamento(22, 0, "100", "0");
  EXPECT_EQ(Valida(22), QStringLiteral("Pedido: 22 Sem Pagamento"));
  // A line without a form and a line of the "sem pagamento" kind: the first of them, as read, is reported.
  for (const auto& [pedido, primeira, segunda] : {std::tuple{17, 0, 4}, std::tuple{18, 4, 0}}) {
    Pedido(pedido, 100);
    Pagamento(pedido, primeira, "50", "0");
    Pagamento(pedido, segunda, "50", "0");
    const auto lidas = TController_RelPagamentoPedidoVenda::GetPagamentos(pedido);
    ASSERT_EQ(lidas->Count(), 2);
    const QString motivo = (*lidas)[0].Codformapagamento < 1 ? QStringLiteral(" Sem Pagamento")
                                                             : QStringLiteral(" Com Pagamento do Tipo Sem Pagamento");
    EXPECT_EQ(Valida(pedido), QStringLiteral("Pedido: %1").arg(pedido) + motivo);
  }
  // Both totals are compared as money, rounded to the cent the ABNT way (a 5 goes to the even cent).
  const struct {
    int pedido;
    double total;
    const char* pago;
    bool igual;
  } centavos[] = {{12, 10.004, "10", true}, {13, 10.005, "10", true}, {14, 10.015, "10.02", true},
                  {15, 10.006, "10", false}, {16, 10.0151, "10.01", false},
                  // the paid side too: its lines are stored to any fraction
                  {19, 10, "10.004", true},  {20, 10.02, "10.015", true}, {21, 10, "10.006", false}};
  for (const auto& k : centavos) {
    Pedido(k.pedido, k.total);
    Pagamento(k.pedido, 1, k.pago, "0");
    EXPECT_EQ(Valida(k.pedido), k.igual ? QStringLiteral("ok")
                                        : QStringLiteral("Pedido: %1 Valor Total Difere do Total Pago").arg(k.pedido))
        << k.total;
  }
  const auto linhas = TController_RelPagamentoPedidoVenda::GetPagamentosPedido(3);
  ASSERT_EQ(linhas->Count(), 2);
  for (const auto& l : *linhas)
    EXPECT_DOUBLE_EQ(l->Total_pago, 150);
  EXPECT_EQ(TController_RelPagamentoPedidoVenda::GetPagamentosPedido(12345)->Count(), 0);
  // An order with neither lines nor a form of its own still has its one line, of no form and no NFC-e name.
  const auto semForma = TController_RelPagamentoPedidoVenda::GetPagamentosPedido(2);
  ASSERT_EQ(semForma->Count(), 1);
  EXPECT_EQ((*semForma)[0].Codformapagamento, 0);
  EXPECT_EQ((*semForma)[0].Nomepagamentonfce, QString());
  EXPECT_EQ(Texto(*c, QStringLiteral("select coalesce(codformapagamento::text, 'null') || '/' || nomepagamentonfce "
                                     "from rel_pagamento_pedidovenda where codpedidovenda = 2")),
            QStringLiteral("null/"));
  // Two lines in one form stay two; a header without a total pays 0 in its form.
  Pedido(9, 20);
  Pagamento(9, 1, "10", "0");
  Pagamento(9, 1, "10", "0");
  EXPECT_EQ(TController_RelPagamentoPedidoVenda::GetPagamentosPedido(9)->Count(), 2);
  Pedido(10, 0, 3);
  Executa(*c, QStringLiteral("update pedidovenda set valortotalpedido = null where codpedidovenda = 10"));
  const auto semTotal = TController_RelPagamentoPedidoVenda::GetPagamentosPedido(10);
  ASSERT_EQ(semTotal->Count(), 1);
  EXPECT_EQ((*semTotal)[0].Codformapagamento, 3);
  EXPECT_DOUBLE_EQ((*semTotal)[0].Valortotalpedido, 0);
  EXPECT_DOUBLE_EQ((*semTotal)[0].Total_pago, 0);
}

// The view's lines: a null change counts the whole amount as paid, a null amount counts as 0; a form that
// does not exist gives no description and an empty NFC-e name; the read fills only its five columns.
TEST_F(PedidosVenda, TheViewsLinesCountNullsAsZeroAndTheReadFillsItsFiveColumns)
{
  Pedido(20, 50);
  Pagamento(20, 3, "50", "null");
  Pagamento(20, 99, "null", "0");
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(coalesce(descricao, '-') || '/' || nomepagamentonfce || "
                                             "'/' || pagamentoliquido::numeric(10,2) || '/' || "
                                             "total_pago::numeric(10,2), ' ' order by codformapagamento) "
                                             "from rel_pagamento_pedidovenda where codpedidovenda = 20")),
            QStringLiteral("Boleto/Boleto/50.00/50.00 -//0.00/50.00"));
  EXPECT_EQ(Valida(20), QStringLiteral("ok"));
  const auto linhas = TController_RelPagamentoPedidoVenda::GetPagamentosPedido(20);
  ASSERT_EQ(linhas->Count(), 2);
  for (const auto& l : *linhas) {
    EXPECT_EQ(l->Codpedidovenda, 20);
    EXPECT_DOUBLE_EQ(l->Valortotalpedido, 50);
    EXPECT_DOUBLE_EQ(l->Total_pago, 50);
    EXPECT_EQ(l->Nomepagamentonfce, l->Codformapagamento == 3 ? QStringLiteral("Boleto") : QString());
    EXPECT_EQ(l->Descricao, QString());
    EXPECT_EQ(l->Status, QString());
    EXPECT_DOUBLE_EQ(l->Valorpagamento, 0);
    EXPECT_DOUBLE_EQ(l->Pagamentoliquido, 0);
  }
}

// A header without total, form or lines gives one line with no form, no total and no NFC-e name; two
// payments in one form stay two lines, each with the order's whole net total.
TEST_F(PedidosVenda, TheViewsLineOfABareHeaderAndTwoLinesOfOneForm)
{
  Executa(*c, QStringLiteral("insert into pedidovenda (codpedidovenda, codcliente) values (50, 1)"));
  Pedido(51, 100);
  Pagamento(51, 1, "60", "0");
  Pagamento(51, 1, "50", "10");
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral("select concat_ws('|', codpedidovenda, coalesce(codformapagamento::text, "
                                               "'null'), valortotalpedido::numeric(10,2), pagamentoliquido::numeric(10,2), "
                                               "total_pago::numeric(10,2), quote_literal(nomepagamentonfce)) from "
                                               "rel_pagamento_pedidovenda where codpedidovenda in (50, 51) order by "
                                               "codpedidovenda, pagamentoliquido")),
            (QStringList{"50|null|0.00|0.00|0.00|''", "51|1|100.00|40.00|100.00|'Dinheiro'",
                         "51|1|100.00|60.00|100.00|'Dinheiro'"}));
  const auto nua = TController_RelPagamentoPedidoVenda::GetPagamentosPedido(50);
  ASSERT_EQ(nua->Count(), 1);
  EXPECT_EQ((*nua)[0].Codformapagamento, 0);
  EXPECT_DOUBLE_EQ((*nua)[0].Total_pago, 0);
  EXPECT_EQ((*nua)[0].Nomepagamentonfce, QString());
  EXPECT_EQ(TController_RelPagamentoPedidoVenda::GetPagamentosPedido(51)->Count(), 2);
  EXPECT_EQ(Valida(51), QStringLiteral("ok"));
}

// Every column of the view, on payment lines (a null amount or change taken as 0) and on the one line of an
// order without them (its own form paying its total, no change), each with its order's dates and status.
TEST_F(PedidosVenda, TheViewsColumnsOnPaymentLinesAndOnTheHeadersLine)
{
  Pedido(40, 70, 0, 1, "P");
  Pagamento(40, 3, "50", "null");
  Pagamento(40, 1, "null", "2");
  Pedido(41, 80, 3, 1, "A");
  Executa(*c, QStringLiteral("update pedidovenda set datapedido = '2026-03-10', dataentrega = '2026-03-12' where "
                             "codpedidovenda = 40; update pedidovenda set datapedido = '2026-03-11', dataentrega = "
                             "null where codpedidovenda = 41"));
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral(
                "select concat_ws('|', codpedidovenda, to_char(datapedido, 'YYYY-MM-DD'), coalesce(to_char(dataentrega, "
                "'YYYY-MM-DD'), '-'), status, valortotalpedido::numeric(10,2), coalesce(descricao, '-'), "
                "codformapagamento, valorpagamento::numeric(10,2), troco::numeric(10,2), pagamentoliquido::numeric(10,2), "
                "total_pago::numeric(10,2), nomepagamentonfce) from rel_pagamento_pedidovenda where codpedidovenda in "
                "(40, 41) order by codpedidovenda, codformapagamento")),
            (QStringList{"40|2026-03-10|2026-03-12|P|70.00|Dinheiro|1|0.00|2.00|-2.00|48.00|Dinheiro",
                         "40|2026-03-10|2026-03-12|P|70.00|Boleto|3|50.00|0.00|50.00|48.00|Boleto",
                         "41|2026-03-11|-|A|80.00|Boleto|3|80.00|0.00|80.00|80.00|Boleto"}));
}

// The view's twelve columns in the record's order, each mapped to its property by its name alone (no alias
// before it) with no other rule; the read selects its five columns, in their order, with the one condition.
TEST_F(PedidosVenda, TheViewsColumnsTheRecordsMappingAndTheRead)
{
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(column_name, ' ' order by ordinal_position) from "
                                     "information_schema.columns where table_name = 'rel_pagamento_pedidovenda'")),
            QStringLiteral("codpedidovenda datapedido dataentrega status valortotalpedido descricao codformapagamento "
                           "valorpagamento troco pagamentoliquido total_pago nomepagamentonfce"));
  const bv::EntityMeta& m = TRelPagamentoPedidoVenda::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("rel_pagamento_pedidovenda rp"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  const bvtest::PropEsperada props[] = {
      {"Codpedidovenda", "codpedidovenda", "", "", "", "", 0, 0},
      {"Datapedido", "datapedido", "", "", "", "", 0, 0},
      {"Dataentrega", "dataentrega", "", "", "", "", 0, 0},
      {"Status", "status", "", "", "", "", 0, 0},
      {"Valortotalpedido", "valortotalpedido", "", "", "", "", 0, 0},
      {"Descricao", "descricao", "", "", "", "", 0, 0},
      {"Codformapagamento", "codformapagamento", "", "", "", "", 0, 0},
      {"Valorpagamento", "valorpagamento", "", "", "", "", 0, 0},
      {"Troco", "troco", "", "", "", "", 0, 0},
      {"Pagamentoliquido", "pagamentoliquido", "", "", "", "", 0, 0},
      {"Total_pago", "total_pago", "", "", "", "", 0, 0},
      {"Nomepagamentonfce", "nomepagamentonfce", "", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  Pedido(30, 20, 3);
  QStringList textos;
  EXPECT_EQ(bvtest::IdasAoBanco(
                [] { EXPECT_EQ(TController_RelPagamentoPedidoVenda::GetPagamentosPedido(30)->Count(), 1); }, &textos),
            1);
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_EQ(textos.last().simplified().toLower(),
            QStringLiteral("select codpedidovenda, valortotalpedido, codformapagamento, total_pago, "
                           "nomepagamentonfce from rel_pagamento_pedidovenda rp where (codpedidovenda = :p_0)"));
}

// A row written with its key and customer alone takes the database's defaults; the columns of the dates,
// the two-character status and the indexed ten-character claim.
TEST_F(PedidosVenda, TheTablesDefaultsAndColumns)
{
  Executa(*c, QStringLiteral("insert into pedidovenda (codpedidovenda, codcliente) values (1, 1)"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('|', pedidoexportadonuvem::text, condicional, faturamento, "
                                     "stpedido::text, tipobonificacaoapp::text, contagem::text, entrega::text, "
                                     "descontoacrescimo::text, (created_at = date_trunc('second', created_at))::text, "
                                     "(updated_at = date_trunc('second', updated_at))::text) from pedidovenda "
                                     "where codpedidovenda = 1")),
            QStringLiteral("false|N|0|false|false|false|false|0.00|true|true"));
  const auto p = CPV::GetPedidoVenda(1);
  EXPECT_EQ(p->Condicional, QStringLiteral("N"));
  EXPECT_EQ(p->Faturamento, QStringLiteral("0"));
  EXPECT_FALSE(p->ProntaEntrega.HasValue());
  EXPECT_FALSE(p->Total_Deb_Cred.HasValue());
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(column_name || ' ' || data_type || coalesce('(' || "
                                     "character_maximum_length || ')', ''), ', ' order by column_name) from "
                                     "information_schema.columns where table_name = 'pedidovenda' and column_name "
                                     "in ('status', 'numeronfecf', 'datapedido', 'horapedido', 'dataentrega', "
                                     "'created_at', 'updated_at')")),
            QStringLiteral("created_at timestamp without time zone, dataentrega date, datapedido date, horapedido "
                           "time without time zone, numeronfecf character varying(10), status character varying(2), "
                           "updated_at timestamp without time zone"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select indexdef from pg_indexes where indexname = 'idx_pedidovenda_numeronfecf'")),
            QStringLiteral("CREATE INDEX idx_pedidovenda_numeronfecf ON public.pedidovenda USING btree (numeronfecf)"));
}

// A read or a write the database refuses reaches the caller with the driver's message: nothing on the way
// catches it.
TEST_F(PedidosVenda, AReadTheDatabaseRefusesReachesTheCaller)
{
  Pedido(1, 10);
  const std::pair<const char*, std::function<void()>> casos[] = {
      {"pedidovenda", [] { CPV::MarcaFaturado(1, 1234); }},
      {"pedidovenda", [] { CPV::DesvinculaVenda(1234); }},
      {"pgtopedidovenda", [] { TController_PgtoPedidoVenda::GetPagamentos(1); }},
      {"pedidovenda", [] { CPV::GetPedidoVenda(1); }},
      {"produtopedidovenda", [] { TController_ProdutoPedidoVenda::GetCodProdutos(1); }},
      {"produtopedidovenda", [] { TController_ProdutoPedidoVenda::GetItensImportar(1); }},
      {"rel_pagamento_pedidovenda", [] { TController_RelPagamentoPedidoVenda::GetPagamentosPedido(1); }},
  };
  for (const auto& [tabela, le] : casos) {
    SCOPED_TRACE(tabela);
    c->StartTransaction();
    Executa(*c, QStringLiteral("alter table %1 rename to %1_fora").arg(QLatin1String(tabela)));
    try {
      le();
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      const QString m = bv::ExceptionMessage(e);
      EXPECT_TRUE(m.contains(QStringLiteral("relation \"%1\" does not exist").arg(QLatin1String(tabela))))
          << m.toStdString();
    }
    c->Rollback();
  }
  EXPECT_EQ(CPV::GetPedidoVenda(1)->Codpedidovenda, 1);
  EXPECT_EQ(TController_PgtoPedidoVenda::GetPagamentos(1)->Count(), 0);
}

TEST_F(PedidosVenda, PaymentLinesFallBackToTheFormTheHeaderNames)
{
  Pedido(1, 80, 3); // no lines, header form 3
  Pedido(2, 80);    // no lines, no form
  Pedido(3, 150, 3);
  Pagamento(3, 1, "100", "0");
  Pagamento(3, 3, "60", "10");
  const auto cabecalho = CPV::GetPagamentos(1);
  ASSERT_EQ(cabecalho->Count(), 1);
  EXPECT_EQ((*cabecalho)[0].Codpgtopedidovenda, 0);
  EXPECT_EQ((*cabecalho)[0].Codpedidovenda, 1);
  EXPECT_EQ((*cabecalho)[0].Codformapagamento, 3);
  EXPECT_DOUBLE_EQ((*cabecalho)[0].Valorpagamento, 80);
  EXPECT_DOUBLE_EQ((*cabecalho)[0].Troco, 0);
  EXPECT_EQ(CPV::GetPagamentos(2)->Count(), 0);
  EXPECT_EQ(CPV::GetPagamentos(12345)->Count(), 0);
  // The header's payment data is read alone: the code, the form and the total, nothing else.
  Executa(*c, QStringLiteral("update pedidovenda set observacao = 'nota' where codpedidovenda = 1"));
  const auto dados = CPV::GetDadosPagamento(1);
  EXPECT_EQ(dados->Codpedidovenda, 1);
  EXPECT_EQ(dados->CodFormaPagamento, 3);
  EXPECT_DOUBLE_EQ(dados->Valortotalpedido, 80);
  EXPECT_EQ(dados->Status, QString());
  EXPECT_EQ(dados->Observacao, QString());
  EXPECT_EQ(dados->Razaosocialnome, QString());
  EXPECT_DOUBLE_EQ(dados->Valortotalprodutos, 0);
  // The chosen fields are read through the customer's join too: an order without its customer is not found.
  Pedido(4, 80, 3, 0);
  EXPECT_EQ(CPV::GetDadosPagamento(4)->CodFormaPagamento, 0);
  EXPECT_EQ(CPV::GetPagamentos(4)->Count(), 0);
  // The form alone makes the record: an order of total 0 still gets it, of 0.
  Pedido(6, 0, 3);
  const auto zero = CPV::GetPagamentos(6);
  ASSERT_EQ(zero->Count(), 1);
  EXPECT_EQ((*zero)[0].Codformapagamento, 3);
  EXPECT_DOUBLE_EQ((*zero)[0].Valorpagamento, 0);
  // One stored line is the list, the header's form added to none.
  Pedido(5, 80, 3);
  Pagamento(5, 1, "80", "0");
  const auto uma = CPV::GetPagamentos(5);
  ASSERT_EQ(uma->Count(), 1);
  EXPECT_GT((*uma)[0].Codpgtopedidovenda, 0);
  EXPECT_EQ((*uma)[0].Codformapagamento, 1);
  const auto linhas = CPV::GetPagamentos(3); // stored lines come back as stored
  ASSERT_EQ(linhas->Count(), 2);
  double troco = 0;
  for (const auto& l : *linhas) {
    EXPECT_GT(l->Codpgtopedidovenda, 0);
    troco += l->Troco;
  }
  EXPECT_DOUBLE_EQ(troco, 10);
}

// On MySQL the data-access objects of the order-sale payments and of the order's items work on a connection
// of their own; on PostgreSQL they share the caller's.
TEST(PgtoPedidoVendaDao, OpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<TController_PgtoPedidoVenda, TController_ProdutoPedidoVenda>();
}

// So does the data access of the view of an order's payments.
TEST(RelPagamentoPedidoVendaDao, OpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<TController_RelPagamentoPedidoVenda>();
}

TEST_F(PedidosVenda, OnlyOneSaleClaimsAnOrderAndItsCancellationGivesItBack)
{
  Pedido(77, 50, 0, 1, "A");
  Pedido(78, 50, 0, 1, "P");
  EXPECT_TRUE(CPV::MarcaFaturado(77, 1234));
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || '/' || codvenda || '/' || numeronfecf from pedidovenda "
                                 "where codpedidovenda = 77")),
            QStringLiteral("F/1234/1234"));
  EXPECT_FALSE(CPV::MarcaFaturado(77, 999)); // another sale holds it: nothing changes
  EXPECT_EQ(Scalar(*c, QStringLiteral("select codvenda from pedidovenda where codpedidovenda = 77")), 1234);
  EXPECT_FALSE(CPV::MarcaFaturado(12345, 999));
  // The claim writes only its own columns: what the back office changed meanwhile stays.
  Executa(*c, QStringLiteral("update pedidovenda set observacao = 'nota' where codpedidovenda = 78"));
  EXPECT_TRUE(CPV::MarcaFaturado(78, 1234));
  EXPECT_EQ(Texto(*c, QStringLiteral("select observacao from pedidovenda where codpedidovenda = 78")), QStringLiteral("nota"));
  Pedido(79, 50, 0, 1, "P");
  EXPECT_TRUE(CPV::MarcaFaturado(79, 999)); // another sale's order stays linked
  CPV::DesvinculaVenda(1234);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pedidovenda where codvenda is null and numeronfecf is null "
                                  "and status = 'F'")),
            2);
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || '/' || codvenda || '/' || numeronfecf from pedidovenda "
                                     "where codpedidovenda = 79")),
            QStringLiteral("F/999/999"));
  EXPECT_TRUE(CPV::MarcaFaturado(77, 555)); // free to be imported again
}

// The claim and the release, each one statement of its own columns, in their order, under its condition.
TEST_F(PedidosVenda, TheClaimAndTheReleaseStatements)
{
  Pedido(77, 50);
  EXPECT_EQ(bvtest::ComandoExecutado([] { EXPECT_TRUE(CPV::MarcaFaturado(77, 1234)); }, QStringLiteral("UPDATE"))
                .simplified()
                .toLower(),
            QStringLiteral("update pedidovenda set codvenda = :p_0, status = :p_1, numeronfecf = :p_2 where "
                           "codpedidovenda = :p_3 and codvenda is null"));
  EXPECT_EQ(bvtest::ComandoExecutado([] { CPV::DesvinculaVenda(1234); }, QStringLiteral("UPDATE")).simplified().toLower(),
            QStringLiteral("update pedidovenda set codvenda = :p_0, numeronfecf = :p_1 where codvenda = :p_2"));
}

TEST_F(PedidosVenda, AnOrderOnCreditClosesOnlyWithItsReceivables)
{
  Executa(*c, QStringLiteral("update formapagamento set tipotratamento = 'À Prazo' where codformapagamento = 3"));
  Pedido(1, 50, 3);
  EXPECT_THROW(CPV::MarcaFaturado(1, 10), std::exception);
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select codvenda from pedidovenda where codpedidovenda = 1")));
  Executa(*c, QStringLiteral("insert into contasareceber (codpedidovenda) values (1)"));
  EXPECT_TRUE(CPV::MarcaFaturado(1, 10));
}

// The stored payment rows of one order, nulls read as 0, none for order 0 (sent as null); the view counts a
// payment net of its change; the credit rule names what is missing, for the payment lines or the header.
TEST_F(PedidosVenda, TheStoredPaymentRowsAndTheCreditRulesTwoTexts)
{
  Pedido(1, 45.5);
  Pagamento(1, 3, "50", "4.5");
  Pagamento(1, 0, "null", "null");
  Executa(*c, QStringLiteral("insert into pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento) values (null, 1, 10)"));
  // Even an order numbered 0 with a payment: the code 0 goes as null and matches no row.
  Pedido(0, 10);
  Pagamento(0, 1, "10", "0");
  EXPECT_EQ(TController_PgtoPedidoVenda::GetPagamentos(0)->Count(), 0);
  const auto linhas = TController_PgtoPedidoVenda::GetPagamentos(1);
  ASSERT_EQ(linhas->Count(), 2);
  QStringList vistas;
  for (const auto& l : *linhas)
    vistas << QStringLiteral("%1:%2:%3:%4").arg(l->Codpedidovenda).arg(l->Codformapagamento).arg(l->Valorpagamento).arg(l->Troco);
  vistas.sort();
  EXPECT_EQ(vistas, (QStringList{"1:0:0:0", "1:3:50:4.5"}));
  const auto rel = TController_RelPagamentoPedidoVenda::GetPagamentosPedido(1);
  ASSERT_GE(rel->Count(), 1);
  EXPECT_DOUBLE_EQ((*rel)[0].Total_pago, 45.5);

  Executa(*c, QStringLiteral("update formapagamento set tipotratamento = 'À Prazo' where codformapagamento = 3"));
  Pedido(2, 50);
  Pagamento(2, 3, "50", "0");
  Pedido(3, 50, 3);
  const auto fecha = [&](int pedido) {
    try {
      Executa(*c, QStringLiteral("update pedidovenda set status = 'F' where codpedidovenda = :p"), {{"p", pedido}});
      return QStringLiteral("fechado");
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
  };
  EXPECT_TRUE(fecha(2).contains(QStringLiteral("Pedido a prazo nao pode ser fechado sem parcelas para todos os pagamentos a prazo.")))
      << fecha(2).toStdString();
  EXPECT_TRUE(fecha(3).contains(QStringLiteral("Pedido a prazo nao pode ser fechado sem parcelas a receber."))) << fecha(3).toStdString();
  Executa(*c, QStringLiteral("insert into contasareceber (codpgtopedidovenda) select codpgtopedidovenda from pgtopedidovenda "
                             "where codpedidovenda = 2"));
  EXPECT_EQ(fecha(2), QStringLiteral("fechado"));
  // Only an order of kind "P" entering "F" is checked: an insert too, but neither another kind nor one
  // that was already closed.
  const auto insere = [&](int pedido, const char* tipo) {
    try {
      Executa(*c, QStringLiteral("insert into pedidovenda (codpedidovenda, codcliente, codformapagamento, status, tipo) "
                                 "values (:p, 1, 3, 'F', :t)"),
              {{"p", pedido}, {"t", tipo}});
      return QStringLiteral("fechado");
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
  };
  EXPECT_TRUE(insere(4, "P").contains(QStringLiteral("sem parcelas a receber."))) << insere(4, "P").toStdString();
  EXPECT_EQ(insere(5, "O"), QStringLiteral("fechado"));
  Executa(*c, QStringLiteral("update pedidovenda set tipo = 'P' where codpedidovenda = 5"));
  EXPECT_EQ(fecha(5), QStringLiteral("fechado"));
  // An order without a status was not closed: closing it is checked.
  Executa(*c, QStringLiteral("insert into pedidovenda (codpedidovenda, codcliente, codformapagamento, tipo) "
                             "values (7, 1, 3, 'P')"));
  EXPECT_TRUE(fecha(7).contains(QStringLiteral("sem parcelas a receber."))) << fecha(7).toStdString();
  // Payment rows, none on credit, are the whole check: the header's credit form asks nothing more.
  Pedido(8, 50, 3);
  Pagamento(8, 1, "50", "0");
  EXPECT_EQ(fecha(8), QStringLiteral("fechado"));
  // Every payment on credit needs its own receivables; a payment in cash needs none.
  Pedido(6, 150);
  Pagamento(6, 3, "50", "0");
  Pagamento(6, 3, "50", "0");
  Pagamento(6, 1, "50", "0");
  const auto receber = [&](int posicao) {
    Executa(*c, QStringLiteral("insert into contasareceber (codpgtopedidovenda) select codpgtopedidovenda from "
                               "pgtopedidovenda where codpedidovenda = 6 and codformapagamento = 3 order by "
                               "codpgtopedidovenda offset :n limit 1"),
            {{"n", posicao}});
  };
  receber(0);
  EXPECT_TRUE(fecha(6).contains(QStringLiteral("Pedido a prazo nao pode ser fechado sem parcelas para todos os pagamentos a prazo.")))
      << fecha(6).toStdString();
  receber(1);
  EXPECT_EQ(fecha(6), QStringLiteral("fechado"));
}

// The order's status reaches all its items at every write of the order, and the credit rule runs under its
// own name.
TEST_F(PedidosVenda, EveryWriteOfAnOrderGivesItsStatusToItsItems)
{
  Executa(*c, QStringLiteral("insert into produto (codproduto, descricao) values (1, 'A')"));
  Pedido(1, 10, 0, 1, "P");
  Executa(*c, QStringLiteral("insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, "
                             "valortotal, statuspedido) values (1, 1, 1, 1, 1, 'X')"));
  Executa(*c, QStringLiteral("update pedidovenda set observacao = 'nota' where codpedidovenda = 1"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select statuspedido from produtopedidovenda where codpedidovenda = 1")),
            QStringLiteral("P"));
  // Every update stamps the row's change time, to the second.
  Executa(*c, QStringLiteral("insert into pedidovenda (codpedidovenda, codcliente, status, tipo, updated_at) values "
                             "(2, 1, 'A', 'P', '2001-01-01 10:00:00.5')"));
  EXPECT_TRUE(CPV::MarcaFaturado(2, 1235));
  EXPECT_EQ(Texto(*c, QStringLiteral("select (updated_at > '2001-01-02' and updated_at = date_trunc('second', "
                                     "updated_at))::text from pedidovenda where codpedidovenda = 2")),
            QStringLiteral("true"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(tgname || ':' || p.proname, ',' order by tgname) from "
                                     "pg_trigger t join pg_proc p on p.oid = t.tgfoid where t.tgrelid = "
                                     "'pedidovenda'::regclass and p.proname like '%prazo%'")),
            QStringLiteral("tg_bloquear_pedido_prazo_sem_parcelas:validar_pedido_prazo_sem_parcelas"));
}

// A shop database whose nfe table names its sale takes the schema's rule: an NF-e written for a sale links the
// sales order that sale came from, and its deletion frees every order of that sale.
TEST_F(PedidosVenda, AnNfeOfTheSaleLinksItsOrderAndItsDeletionFreesIt)
{
  QFile passo(QStringLiteral(BV_SOURCE_DIR "/sql/postgres/steps/0080-pedidovenda-nfe.sql"));
  ASSERT_TRUE(passo.open(QIODevice::ReadOnly));
  Pedido(1, 10);
  Pedido(2, 10);
  Executa(*c, QStringLiteral("delete from venda where codvenda in (9100, 9101); insert into venda (codvenda, codpedido) "
                             "values (9100, 1), (9101, 2); drop table if exists nfe; create table nfe (codnfe serial "
                             "primary key, codvenda integer)"));
  Executa(*c, QString::fromUtf8(passo.readAll()));
  const auto vinculos = [this] {
    return Texto(*c, QStringLiteral("select string_agg(codpedidovenda || ':' || coalesce(codvenda::text, '-'), ' ' "
                                    "order by codpedidovenda) from pedidovenda"));
  };
  Executa(*c, QStringLiteral("insert into nfe (codvenda) values (9100)"));
  EXPECT_EQ(vinculos(), QStringLiteral("1:9100 2:-"));
  Executa(*c, QStringLiteral("update nfe set codvenda = 9101"));
  EXPECT_EQ(vinculos(), QStringLiteral("1:9100 2:9101"));
  // Another order claimed by the same sale goes free with it.
  Executa(*c, QStringLiteral("update pedidovenda set codvenda = 9101 where codpedidovenda = 1; delete from nfe"));
  EXPECT_EQ(vinculos(), QStringLiteral("1:- 2:-"));
  Executa(*c, QStringLiteral("drop table nfe; update pedidovenda set codvenda = null; delete from venda where codvenda in "
                             "(9100, 9101)"));
}

TEST_F(PedidosVenda, ItemsToImportLeaveOutProductsKeptFromTheTill)
{
  Executa(*c, QStringLiteral("insert into produto (codproduto, descricao, naoimportarprodutopedidopdv) values "
                      "(1, 'A', false), (2, 'B', true), (3, 'C', null)"));
  Pedido(1, 10);
  Executa(*c, QStringLiteral("insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, valortotal) "
                      "values (1, 1, 1, 1, 1), (1, 1, 2, 1, 2), (1, 2, 1, 1, 1), (1, 3, 1, 1, 1), (1, 99, 1, 1, 1)"));
  const auto itens = TController_ProdutoPedidoVenda::GetItensImportar(1);
  ASSERT_EQ(itens->Count(), 2);
  EXPECT_EQ((*itens)[0].Descricao, QStringLiteral("A"));
  auto cods = TController_ProdutoPedidoVenda::GetCodProdutos(1);
  std::sort(cods.begin(), cods.end());
  EXPECT_EQ(cods, (QList<int32_t>{1, 2, 3})); // product 99 has no row
  EXPECT_TRUE(TController_ProdutoPedidoVenda::GetCodProdutos(0).isEmpty());
  EXPECT_EQ(TController_ProdutoPedidoVenda::GetItensImportar(0)->Count(), 0);
  // Each read in one statement: the products grouped by their one column under the order's condition, the
  // items under the order's and the product flag's.
  QStringList textos;
  EXPECT_EQ(bvtest::IdasAoBanco([] { TController_ProdutoPedidoVenda::GetCodProdutos(1); }, &textos), 1);
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_EQ(textos.last().simplified().toLower(),
            QStringLiteral("select pp.codproduto as codproduto from produtopedidovenda pp inner join produto p on "
                           "p.codproduto = pp.codproduto where (pp.codpedidovenda = :p_0) group by pp.codproduto"));
  textos.clear();
  EXPECT_EQ(bvtest::IdasAoBanco([] { TController_ProdutoPedidoVenda::GetItensImportar(1); }, &textos), 1);
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_EQ(textos.last().simplified().toLower(),
            QStringLiteral("select pp.codprodutopedidovenda, pp.codpedidovenda, pp.codproduto, pp.quantidade, "
                           "pp.outros, pp.valorunitario, pp.valortotal, pp.descontoitem, pp.descontoitemporcentagem, "
                           "pp.acrescimoitem, pp.acrescimoitemporcentagem, pp.valorst, pp.observacaoitem, "
                           "pp.precoalterado, pp.imei, pp.sequenciaapp, p.descricao, pp.qtdbonificacao, "
                           "pp.quantidadeproduto, pp.codbaixarnoestoque, p.naoimportarprodutopedidopdv, "
                           "pp.unitariooriginal, pp.deb_cred from produtopedidovenda pp inner join produto p on "
                           "p.codproduto = pp.codproduto where (pp.codpedidovenda = :p_0) and "
                           "(p.naoimportarprodutopedidopdv = :p_1)"));
}

// An item written with its order and product alone takes the item table's defaults, and a product its
// import flag's.
TEST_F(PedidosVenda, AnItemTakesTheItemTablesDefaults)
{
  Executa(*c, QStringLiteral("insert into produto (codproduto, descricao) values (1, 'A')"));
  Pedido(1, 10);
  Executa(*c, QStringLiteral("insert into produtopedidovenda (codpedidovenda, codproduto) values (1, 1)"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('|', i.outros, i.precoalterado, i.cancelado, "
                                     "i.codprodutopedidovenda > 0, p.naoimportarprodutopedidopdv) from "
                                     "produtopedidovenda i join produto p on p.codproduto = i.codproduto")),
            QStringLiteral("0|f|f|t|f"));
}

TEST(UnitarioPDV, TheUnitPriceReproducesTheStoredTotal)
{
  struct Caso {
    double q, unit, total, esperado;
  };
  for (const Caso& c : {Caso{3, 3.33, 10.00, 3.3333333333}, Caso{2, 1.25, 2.50, 1.25}, Caso{0.5, 9.99, 5.00, 9.99},
                        Caso{0.5, 9.97, 4.99, 9.98},
                        // The stored total is compared at the cent too: 9.9949 is the 9.99 of 3 x 3.33.
                        Caso{3, 3.33, 9.9949, 3.33}, Caso{0, 4.0, 7.0, 4.0},
                        // A total that matches keeps the unit price whole, decimals beyond the cent too.
                        Caso{2, 1.2345, 2.47, 1.2345},
                        // No number in the total or the quantity: the stored price stays, never a NaN.
                        Caso{2, 4.0, std::nan(""), 4.0}, Caso{std::nan(""), 4.0, 7.0, 4.0}}) {
    TProdutoPedidoVenda i;
    i.Quantidade = c.q;
    i.Valorunitario = c.unit;
    i.Valortotal = c.total;
    EXPECT_DOUBLE_EQ(i.UnitarioPDV(), c.esperado) << c.q << " x " << c.unit << " = " << c.total;
  }
}

// An order's payment rows are read in one statement of the five columns under the order's parameter, in
// the database's order; the table keeps its key, foreign key, index and change default.
TEST_F(PedidosVenda, ThePaymentRowsStatementAndTheTablesObjects)
{
  Pedido(1, 10);
  Pagamento(1, 1, "10", "0");
  QStringList textos;
  EXPECT_EQ(bvtest::IdasAoBanco([] { EXPECT_EQ(TController_PgtoPedidoVenda::GetPagamentos(1)->Count(), 1); }, &textos),
            1);
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_EQ(textos.last().simplified().toLower(),
            QStringLiteral("select pg.codpgtopedidovenda, pg.codpedidovenda, pg.codformapagamento, pg.valorpagamento, "
                           "pg.troco from pgtopedidovenda pg where (pg.codpedidovenda = :p_0)"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(conname || ':' || contype::text, ' ' order by conname) from pg_constraint "
                                     "where conrelid = 'pgtopedidovenda'::regclass")),
            QStringLiteral("fkcodpedidovendapgtopedidovenda:f pkpgtopedidovenda:p"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select indexdef from pg_indexes where indexname = 'idx_pgtopedidovenda_codpedido'")),
            QStringLiteral("CREATE INDEX idx_pgtopedidovenda_codpedido ON public.pgtopedidovenda USING btree (codpedidovenda)"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select column_default from information_schema.columns "
                                     "where table_name = 'pgtopedidovenda' and column_name = 'troco'")),
            QStringLiteral("0"));
  // The columns in their types, the key a serial one; the order's foreign key points at the order's key.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(column_name || ' ' || data_type || ' ' || is_nullable || ' ' || "
                                     "coalesce(column_default like 'nextval(%', false)::text, ', ' order by ordinal_position) from "
                                     "information_schema.columns where table_name = 'pgtopedidovenda' and "
                                     "column_name in ('codpgtopedidovenda', 'codpedidovenda', 'codformapagamento', "
                                     "'valorpagamento', 'troco')")),
            QStringLiteral("codpgtopedidovenda integer NO true, codpedidovenda integer YES false, "
                           "codformapagamento integer YES false, valorpagamento double precision YES false, "
                           "troco double precision YES false"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select pg_get_constraintdef(oid) from pg_constraint "
                                     "where conname = 'fkcodpedidovendapgtopedidovenda'")),
            QStringLiteral("FOREIGN KEY (codpedidovenda) REFERENCES pedidovenda(codpedidovenda)"));
}

// A payment row as JSON: its column names as keys, in the record's order.
TEST(PgtoPedidoVendaJson, ColumnNamesInTheRecordsOrder)
{
  bv::RegistraEntidadesOrder();
  TPgtoPedidoVenda p;
  p.Codpgtopedidovenda = 15;
  p.Codpedidovenda = 7;
  p.Codformapagamento = 1;
  p.Valorpagamento = 50;
  p.Troco = 4.5;
  EXPECT_EQ(p.ToJSON(), QStringLiteral("{\"codpgtopedidovenda\":15,\"codpedidovenda\":7,\"codformapagamento\":1,"
                                       "\"valorpagamento\":50,\"troco\":4.5}"));
  // The whole mapping: PostgreSQL only (no MySQL-side names), alias pg, the key and the two foreign keys.
  const bv::EntityMeta& m = TPgtoPedidoVenda::Meta();
  ASSERT_NE(m.GetTabela(), nullptr);
  EXPECT_EQ(m.GetTabela()->NamePg + u'|' + m.GetTabela()->NameMy + u'|' + m.GetTabela()->Alias,
            QStringLiteral("pgtopedidovenda||pg"));
  const bvtest::PropEsperada props[] = {{"Codpgtopedidovenda", "codpgtopedidovenda", "", "pg", "PKPg", "", 0, 0},
                                        {"Codpedidovenda", "codpedidovenda", "", "pg", "FKPg", "", 0, 0},
                                        {"Codformapagamento", "codformapagamento", "", "pg", "FKPg", "", 0, 0},
                                        {"Valorpagamento", "valorpagamento", "", "pg", "", "", 0, 0},
                                        {"Troco", "troco", "", "pg", "", "", 0, 0}};
  bvtest::ConfereProps(m, props);
}

// An order as JSON: the PostgreSQL column names as keys, the joined form of payment under "formapagamento".
// The sales order's and its item's declared mappings, property by property in their order, and their joins on
// both sides.
TEST(PedidoVendaMapeamento, EveryPropertyOfTheOrderAndItsItemWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TPedidoVenda::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("pedidovenda pv"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("vendas"));
  EXPECT_EQ(m.GetJoin(true), QStringLiteral(" inner join cliente c on c.codcliente=pv.codcliente  left join formapagamento "
                                            "fp on fp.codformapagamento=pv.codformapagamento "));
  EXPECT_EQ(m.GetJoin(false), QStringLiteral(" inner join clientes c on c.id = pv.cliente_id  left join "
                                             "forma_pagamento_apps fp on fp.id = pv.formapagamentoapp_id "));
  const bvtest::PropEsperada pedido[] = {
      {"Empresa_id", "empresa_id", "empresa_id", "pv", "IgnorePg PKMy", "", 0, 0},
      {"Codpedidovenda", "codpedidovenda", "codpedidovenda", "pv", "PKPg", "", 0, 0},
      {"Idnuvem", "idnuvem", "id", "pv", "PKMy AutoIncMy", "", 0, 0},
      {"Codpedidoweb", "codpedidoweb", "", "pv", "IgnoreMy", "", 0, 0},
      {"Pedidoexportadonuvem", "pedidoexportadonuvem", "", "pv", "IgnoreMy", "", 0, 0},
      {"Codcliente", "codcliente", "codcliente", "pv", "FKPg", "", 0, 0},
      {"Cliente_ID", "cliente_id", "cliente_id", "pv", "IgnorePg FKMy", "", 0, 0},
      {"Codvendedor", "codvendedor", "codvendedor", "pv", "FKPg FKMy", "", 0, 0},
      {"Usuario_id", "usuario_id", "usuario_id", "pv", "IgnorePg FKMy", "", 0, 0},
      {"Tipo", "tipo", "tipo", "pv", "", "", 1, 0},
      {"Status", "status", "status_pedido", "pv", "", "", 2, 0},
      {"Condicional", "condicional", "condicional", "pv", "", "", 1, 0},
      {"Dataentrega", "dataentrega", "dataentrega", "pv", "", "", 0, 0},
      {"Datapedido", "datapedido", "data_registro", "pv", "", "", 0, 0},
      {"Horapedido", "horapedido", "horapedido", "pv", "", "", 0, 0},
      {"Valortotalprodutos", "valortotalprodutos", "total_produtos", "pv", "", "", 15, 4},
      {"Acrescimo", "acrescimo", "acrescimo", "pv", "", "", 15, 2},
      {"Desconto", "desconto", "desconto", "pv", "", "", 15, 2},
      {"Valortotalpedido", "valortotalpedido", "valor_total", "pv", "", "", 15, 4},
      {"Observacao", "observacao", "observacao", "pv", "", "", 255, 0},
      {"Faturamento", "faturamento", "faturamento", "pv", "", "", 10, 0},
      {"Stpedido", "stpedido", "stpedido", "pv", "", "", 0, 0},
      {"Tipobonificacaoapp", "tipobonificacaoapp", "tipobonificacaoapp", "pv", "", "", 0, 0},
      {"QtdProduto", "qtdproduto", "qtdproduto", "pv", "", "", 0, 0},
      {"QtdTotal", "qtdtotal", "qtdtotal", "pv", "", "", 0, 0},
      {"Razaosocialnome", "razaosocialnome", "razao_social", "c", "CampoJoinPg CampoJoinMy", "", 65, 0},
      {"ValorSt", "valorst", "valor_st", "pv", "", "", 15, 4},
      {"DescontoPorcentagem", "descontoporcentagem", "descontoporcentagem", "pv", "", "", 10, 4},
      {"AcrescimoPorcentagem", "acrescimoporcentagem", "acrescimoporcentagem", "pv", "", "", 10, 4},
      {"CodFormaPagamento", "codformapagamento", "codformapagamento", "pv", "FKPg FKMy", "", 0, 0},
      {"FormaPagamentoApp_Id", "formapagamentoapp_id", "formapagamentoapp_id", "pv", "IgnorePg FKMy", "", 0, 0},
      {"Contagem", "contagem", "contagem", "pv", "", "", 0, 0},
      {"FormaPagamento", "descricao", "descricao", "fp", "CampoJoinPg CampoJoinMy", "formapagamento", 40, 0},
      {"IdApp", "idapp", "idapp", "pv", "", "", 0, 0},
      {"Imei", "imei", "imei", "pv", "", "", 200, 0},
      {"Natureza_Id", "natureza_id", "natureza_id", "pv", "IgnorePg FKMy", "", 0, 0},
      {"Estado", "estado", "estado", "pv", "IgnorePg", "", 20, 0},
      {"Tipo_Pagamento", "tipo_pagamento", "tipo_pagamento", "pv", "IgnorePg", "", 2, 0},
      {"Created_at", "created_at", "created_at", "pv", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "pv", "", "", 0, 0},
      {"CodMovimentoAcumulado", "codmovimentoacumulado", "abertura_id", "pv", "IgnorePg FKMy", "", 0, 0},
      {"Codmovimentoapp", "codmovimentoapp", "codmovimentoapp", "pv", "IgnorePg", "", 0, 0},
      {"Entrega", "entrega", "entrega", "pv", "IgnoreMy", "", 0, 0},
      {"TaxaDeEntrega", "taxadeentrega", "taxadeentrega", "pv", "IgnoreMy", "", 0, 0},
      {"CodVenda", "codvenda", "codvenda", "pv", "IgnoreMy FKPg", "", 0, 0},
      {"CodCupomDesconto", "codcupomdesconto", "codcupomdesconto", "pv", "FKPg IgnoreMy", "", 0, 0},
      {"ValorCupomDesconto", "valorcupomdesconto", "valorcupomdesconto", "pv", "IgnoreMy", "", 0, 0},
      {"NumeroNfEcf", "numeronfecf", "", "pv", "IgnoreMy VazioNull", "", 0, 0},
      {"ProntaEntrega", "prontaentrega", "prontaentrega", "pv", "", "", 0, 0},
      {"DescontoAcrescimo", "descontoacrescimo", "descontoacrescimo", "pv", "IgnoreMy", "", 0, 0},
      {"Total_Deb_Cred", "total_deb_cred", "total_deb_cred", "pv", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, pedido);

  const bv::EntityMeta& i = TProdutoPedidoVenda::Meta();
  EXPECT_EQ(i.GetTableName(true, true), QStringLiteral("produtopedidovenda pp"));
  EXPECT_EQ(i.GetTableName(false, false), QStringLiteral("item_vendas"));
  EXPECT_EQ(i.GetJoin(true), QStringLiteral(" inner join produto p on p.codproduto = pp.codproduto "));
  EXPECT_EQ(i.GetJoin(false), QStringLiteral(" inner join produtos p on p.id = pp.produto_id "));
  const bvtest::PropEsperada item[] = {
      {"CodProdutoPedidoVenda", "codprodutopedidovenda", "id", "pp", "PKPg PKMy AutoIncPG AutoIncMy", "", 0, 0},
      {"Codpedidovenda", "codpedidovenda", "venda_id", "pp", "FKPg FKMy", "", 0, 0},
      {"Codproduto", "codproduto", "codproduto", "pp", "FKPg FKMy", "", 0, 0},
      {"Produto_ID", "produto_id", "produto_id", "pp", "IgnorePg FKMy", "", 0, 0},
      {"Quantidade", "quantidade", "quantidade", "pp", "", "", 10, 3},
      {"Outros", "outros", "outros", "pp", "", "", 0, 0},
      {"Valorunitario", "valorunitario", "valor", "pp", "", "", 10, 4},
      {"Valortotal", "valortotal", "valor_total", "pp", "", "", 10, 4},
      {"Descontoitem", "descontoitem", "desconto", "pp", "", "", 15, 2},
      {"Descontoitemporcentagem", "descontoitemporcentagem", "descontoitemporcentagem", "pp", "", "", 10, 4},
      {"Acrescimoitem", "acrescimoitem", "outras_despesas", "pp", "", "", 15, 2},
      {"Acrescimoitemporcentagem", "acrescimoitemporcentagem", "acrescimoitemporcentagem", "pp", "", "", 10, 4},
      {"Valorst", "valorst", "valor_st", "pp", "", "", 15, 2},
      {"Observacaoitem", "observacaoitem", "observacaoitem", "pp", "", "", 1000, 0},
      {"Precoalterado", "precoalterado", "precoalterado", "pp", "", "", 0, 0},
      {"Imei", "imei", "imei", "pp", "", "", 200, 0},
      {"Sequenciaapp", "sequenciaapp", "sequenciaapp", "pp", "", "", 0, 0},
      {"Descricao", "descricao", "nome", "p", "CampoJoinPg CampoJoinMy", "", 50, 0},
      {"QtdBonificacao", "qtdbonificacao", "qtdbonificacao", "pp", "", "", 10, 4},
      {"QuantidadeProduto", "quantidadeproduto", "", "pp", "IgnoreMy DoubleZeroNull", "", 0, 0},
      {"CodBaixarnoEstoque", "codbaixarnoestoque", "", "pp", "IgnoreMy FKPg", "", 0, 0},
      {"NaoImportarProdutoPedidoPdv", "naoimportarprodutopedidopdv", "naoimportarprodutopedidopdv", "p", "CampoJoinPg IgnoreMy", "", 0, 0},
      {"UnitarioOriginal", "unitariooriginal", "unitariooriginal", "pp", "", "", 0, 0},
      {"Deb_Cred", "deb_cred", "deb_cred", "pp", "", "", 0, 0},
  };
  bvtest::ConfereProps(i, item);
}

// The item's properties in their kinds, each with its PostgreSQL column as its JSON key.
TEST(PedidoVendaMapeamento, TheItemsPropertiesInTheirKindsWithTheirColumnsAsJsonKeys)
{
  using K = bv::PropKind;
  const K kinds[] = {K::Integer, K::Integer, K::Integer, K::Integer, K::Double,  K::Integer,
                     K::Double,  K::Double,  K::Double,  K::Double,  K::Double,  K::Double,
                     K::Double,  K::String,  K::Boolean, K::String,  K::Integer, K::String,
                     K::Double,  K::Double,  K::Integer, K::Boolean, K::NullableDouble, K::NullableDouble};
  const bv::EntityMeta& m = TProdutoPedidoVenda::Meta();
  ASSERT_EQ(std::size(kinds), std::size_t(m.Props.size()));
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    const auto& p = m.Props[int(i)];
    EXPECT_EQ(int(p.Kind), int(kinds[i])) << p.Name.toStdString();
    EXPECT_EQ(p.GetNomeJson(), p.GetNomeCampoPg()) << p.Name.toStdString();
  }
  const TProdutoPedidoVenda novo;
  EXPECT_FALSE(novo.UnitarioOriginal.HasValue());
  EXPECT_FALSE(novo.Deb_Cred.HasValue());
}

// The date and time properties of the order in their kinds.
TEST(PedidoVendaMapeamento, DatesAndTimesInTheirKinds)
{
  using K = bv::PropKind;
  // The order's date is a date column: a date, as the delivery date.
  const std::pair<const char*, K> tipos[] = {{"Dataentrega", K::Date},   {"Datapedido", K::Date},
                                            {"Horapedido", K::Time},    {"Created_at", K::DateTime},
                                            {"Updated_at", K::DateTime}};
  for (const auto& [nome, tipo] : tipos) {
    const bv::PropertyMeta* p = TPedidoVenda::Meta().FindProperty(QString::fromLatin1(nome));
    ASSERT_TRUE(p) << nome;
    EXPECT_EQ(int(p->Kind), int(tipo)) << nome;
  }
  for (const char* nome : {"ProntaEntrega", "Total_Deb_Cred"}) {
    const bv::PropertyMeta* p = TPedidoVenda::Meta().FindProperty(QString::fromLatin1(nome));
    ASSERT_TRUE(p) << nome;
    EXPECT_TRUE(p->IsNullable()) << nome;
  }
  // A new order is empty: its two nullable values have none.
  const TPedidoVenda novo;
  EXPECT_FALSE(novo.ProntaEntrega.HasValue());
  EXPECT_FALSE(novo.Total_Deb_Cred.HasValue());
}

TEST(PedidoVendaJson, ColumnNamesAndTheFormUnderItsAlias)
{
  bv::RegistraEntidadesOrder();
  TPedidoVenda p;
  p.Codpedidovenda = 7;
  p.Valortotalpedido = 28.9;
  p.FormaPagamento = QStringLiteral("Boleto");
  const QString json = p.ToJSON();
  for (const char* chave : {"\"codpedidovenda\":7", "\"valortotalpedido\":28.9", "\"formapagamento\":\"Boleto\"",
                            "\"numeronfecf\"", "\"razaosocialnome\""})
    EXPECT_TRUE(json.contains(QLatin1String(chave))) << chave << " in " << json.toStdString();
  for (const char* fora : {"\"descricao\"", "\"valor_total\"", "\"status_pedido\""})
    EXPECT_FALSE(json.contains(QLatin1String(fora))) << fora << " in " << json.toStdString();
  // Every member, in the record's order, under its PostgreSQL column (the form under its alias).
  QStringList chaves;
  for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("[{,]\"([a-z_]+)\":")).globalMatch(json))
    chaves << m.captured(1);
  EXPECT_EQ(chaves.join(u' '),
            QStringLiteral("empresa_id codpedidovenda idnuvem codpedidoweb pedidoexportadonuvem codcliente cliente_id "
                           "codvendedor usuario_id tipo status condicional dataentrega datapedido horapedido "
                           "valortotalprodutos acrescimo desconto valortotalpedido observacao faturamento stpedido "
                           "tipobonificacaoapp qtdproduto qtdtotal razaosocialnome valorst descontoporcentagem "
                           "acrescimoporcentagem codformapagamento formapagamentoapp_id contagem formapagamento idapp "
                           "imei natureza_id estado tipo_pagamento created_at updated_at codmovimentoacumulado "
                           "codmovimentoapp entrega taxadeentrega codvenda codcupomdesconto valorcupomdesconto "
                           "numeronfecf prontaentrega descontoacrescimo total_deb_cred"));
}

TEST(DescontoAcrescimoLiquido, TheSignedAmountWinsOverDiscountAndSurcharge)
{
  TPedidoVenda p;
  p.Desconto = 5;
  p.Acrescimo = 2;
  EXPECT_DOUBLE_EQ(p.DescontoAcrescimoLiquido(), -3);
  p.DescontoAcrescimo = -4;
  EXPECT_DOUBLE_EQ(p.DescontoAcrescimoLiquido(), -4);
  // Any amount above zero wins, one cent too.
  p.DescontoAcrescimo = 0.01;
  EXPECT_DOUBLE_EQ(p.DescontoAcrescimoLiquido(), 0.01);
}

TEST_F(PedidosVenda, AFinishedOrderPostsItsItemsDebitAndCreditToItsSeller)
{
  Executa(*c, QStringLiteral("delete from debitocreditovendedor; insert into vendedor (codvendedor, nome, saldo_dc) values "
                      "(1, 'Ana', 0), (2, 'Beto', 0)"));
  Pedido(60, 30);
  Executa(*c, QStringLiteral("update pedidovenda set codvendedor = 1 where codpedidovenda = 60;"
                      "insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, deb_cred) values "
                      "(60, 1, 1, 2.5), (60, 1, 1, 0), (60, 1, 1, null), (60, 1, 1, -1)"));
  const auto saldos = [&] {
    return Texto(*c, QStringLiteral("select string_agg(codvendedor || '=' || coalesce(saldo_dc, 0)::float8, ' ' order by "
                                "codvendedor) || ' / ' || (select count(*) from debitocreditovendedor) from vendedor"));
  };
  const struct {
    const char* passo;
    const char* sql;
    const char* esperado;
  } passos[] = {
      {"aberto", "", "1=0 2=0 / 0"},
      {"fechado", "update pedidovenda set status = 'F' where codpedidovenda = 60", "1=1.5 2=0 / 2"},
      {"outro vendedor", "update pedidovenda set codvendedor = 2 where codpedidovenda = 60", "1=0 2=1.5 / 2"},
      {"outro tipo", "update pedidovenda set tipo = 'O' where codpedidovenda = 60", "1=0 2=0 / 0"},
      {"pedido de novo", "update pedidovenda set tipo = 'P' where codpedidovenda = 60", "1=0 2=1.5 / 2"},
      {"outra coluna", "update pedidovenda set valortotalpedido = 31 where codpedidovenda = 60", "1=0 2=1.5 / 2"},
      {"reaberto", "update pedidovenda set status = 'A' where codpedidovenda = 60", "1=0 2=0 / 0"},
      {"apagado", "update pedidovenda set status = 'F' where codpedidovenda = 60; delete from produtopedidovenda; "
                  "delete from pedidovenda where codpedidovenda = 60", "1=0 2=0 / 0"},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    if (*p.sql) Executa(*c, QString::fromUtf8(p.sql));
    EXPECT_EQ(saldos(), QString::fromUtf8(p.esperado));
  }
}

// The cloud copy of an order and its items reads through the same records with the cloud's names: the
// customer and the product joined by their cloud ids, an order whose customer is missing not read at all.
TEST(PedidoVendaMy, AnOrderAndItsItemsReadFromTheCloudTablesWithTheirJoins)
{
  bv::RegistraEntidadesOrder();
  auto c = bvtest::OpenConnection(bvtest::My());
  const QString pasta = QStringLiteral(BV_SOURCE_DIR "/sql/mysql/");
  bvtest::ExecutaScript(*c, pasta + "vendas.sql", {QStringLiteral("vendas")});
  bvtest::ExecutaScript(*c, pasta + "item_vendas.sql", {QStringLiteral("item_vendas")});
  bvtest::ExecutaScript(*c, pasta + "clientes.sql", {QStringLiteral("clientes"), QStringLiteral("cidades")});
  bvtest::ExecutaScript(*c, pasta + "forma_pagamento_apps.sql", {QStringLiteral("forma_pagamento_apps")});
  bvtest::ExecutaScript(*c, pasta + "produtos.sql",
                        {QStringLiteral("produtos"), QStringLiteral("estoques"), QStringLiteral("categorias"),
                         QStringLiteral("codigobarra")});
  c->ExecSQL(QStringLiteral("insert into clientes (id, codcliente, empresa_id, razao_social) values (5, 1, 2, 'Maria')"));
  c->ExecSQL(QStringLiteral("insert into forma_pagamento_apps (id, codformapagamento, empresa_id, descricao) "
                            "values (9, 3, 2, 'Boleto')"));
  c->ExecSQL(QStringLiteral(
      "insert into vendas (id, empresa_id, codpedidovenda, codcliente, cliente_id, codvendedor, formapagamentoapp_id, "
      "codformapagamento, status_pedido, data_registro, total_produtos, valor_total, valor_st, abertura_id, "
      "tipo_pagamento) values (11, 2, 7, 1, 5, 4, 9, 3, 'F', '2026-12-16', 80, 78.5, 1.25, 33, 'PX'), "
      "(12, 2, 8, 1, 5, 4, 99, 99, 'A', '2026-12-16', 10, 10, 0, 0, ''), "
      "(13, 2, 9, 2, 77, 4, 9, 3, 'A', '2026-12-16', 10, 10, 0, 0, '')"));
  c->ExecSQL(QStringLiteral("insert into produtos (id, codproduto, empresa_id, nome) values (30, 4, 2, 'Café')"));
  c->ExecSQL(QStringLiteral(
      "insert into item_vendas (venda_id, codproduto, produto_id, quantidade, valor, valor_total, desconto, "
      "outras_despesas) values (11, 4, 30, 2, 40, 80, 1.5, 0.5), (11, 5, 31, 1, 3, 3, 0, 0)"));

  auto p = CPV::GetPedidoVenda(7, c.get());
  EXPECT_EQ(p->Idnuvem, 11);
  EXPECT_EQ(p->Empresa_id, 2);
  EXPECT_EQ(p->Cliente_ID, 5);
  EXPECT_EQ(p->Razaosocialnome, u"Maria");
  EXPECT_EQ(p->FormaPagamento, u"Boleto");
  EXPECT_EQ(p->Status, u"F");
  EXPECT_EQ(p->Datapedido.Val, bv::EncodeDate(2026, 12, 16).Val);
  EXPECT_DOUBLE_EQ(p->Valortotalprodutos, 80);
  EXPECT_DOUBLE_EQ(p->Valortotalpedido, 78.5);
  EXPECT_DOUBLE_EQ(p->ValorSt, 1.25);
  EXPECT_EQ(p->CodMovimentoAcumulado, 33);
  EXPECT_EQ(p->Tipo_Pagamento, u"PX");
  EXPECT_EQ(CPV::GetPedidoVenda(8, c.get())->FormaPagamento, u"");
  EXPECT_EQ(CPV::GetPedidoVenda(8, c.get())->Codpedidovenda, 8);
  EXPECT_EQ(CPV::GetPedidoVenda(9, c.get())->Codpedidovenda, 0);
  // The order is read on the connection given, inside its open transaction, not on a copy of it.
  c->StartTransaction();
  c->ExecSQL(QStringLiteral(
      "insert into vendas (id, empresa_id, codpedidovenda, codcliente, cliente_id, codvendedor, formapagamentoapp_id, "
      "codformapagamento, status_pedido, data_registro, total_produtos, valor_total, valor_st, abertura_id, "
      "tipo_pagamento) values (14, 2, 10, 1, 5, 4, 9, 3, 'A', '2026-12-16', 10, 10, 0, 0, '')"));
  EXPECT_EQ(CPV::GetPedidoVenda(10, c.get())->Idnuvem, 14);
  c->Rollback();
  // Both order controllers work on the connection given, never on a private one of their own.
  EXPECT_EQ(CPV::GetDao(c.get())->Conn(), c.get());
  EXPECT_EQ(TController_Pedido::GetDao(c.get())->Conn(), c.get());

  auto dao = TController_ProdutoPedidoVenda::GetDao(c.get());
  dao->AddWhere(&TProdutoPedidoVenda::Codpedidovenda, 11).Find(0);
  ASSERT_EQ(dao->Itens().Count(), 1);
  const TProdutoPedidoVenda& item = dao->Itens()[0];
  EXPECT_EQ(item.Descricao, u"Café");
  EXPECT_EQ(item.Produto_ID, 30);
  EXPECT_DOUBLE_EQ(item.Valorunitario, 40);
  EXPECT_DOUBLE_EQ(item.Valortotal, 80);
  EXPECT_DOUBLE_EQ(item.Descontoitem, 1.5);
  EXPECT_DOUBLE_EQ(item.Acrescimoitem, 0.5);
  EXPECT_DOUBLE_EQ(item.UnitarioPDV(), 40);
}

} // namespace

} // namespace test_pedidovenda
