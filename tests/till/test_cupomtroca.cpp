// Exchange coupons and the management-receipt reprint over a finished sale: what the lists hold, the
// coupons stored once per item (also with two tills at once), and the reprints on the test's print queue.
#include "ambiente_caixa.h"
#include "entities/sale/Controller.CupomDeTroca.h"
#include "frame/uSelecionaClienteRegras.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/dbDMConexao.h"
#include "frame/uDMUteis.h"
#include "persistence/bvTransacao.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestMain.h"
#include "till/reports/uFuncoesPDVRelatorio.h"
#include "till/uCupomDeTrocaRegras.h"
#include "till/uReimprimirGerencialRegras.h"

#include <QGuiApplication>

#include <future>
#include <optional>
#include <thread>

namespace test_cupomtroca {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

// The printouts lay their text out with the application's fonts.
[[maybe_unused]] static const bool usaQGuiApplication = bvtest::SetAppFactory(
    [](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

namespace {

// A finished sale 801 (receipt 41 on till 1, NFC-e transmitted) with three items, one cancelled; a second
// sale 802 of a customer.
void EscreveVendas()
{
  Executa(
      "delete from cupomdetroca; delete from pgtomovimentoecf; delete from cliente where codcliente = 30;"
      "insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (30, 'Rita Cliente', "
      "'529.982.247-25');"
      "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf, valortotalnf) values "
      "(801, 1, 1, 41, 43.39), (802, 1, 1, 42, 5.49);"
      "update venda set codcliente = 30 where codvenda = 802;"
      "insert into nfce (codvenda, status) values (801, 'Transmitida'), (802, 'Transmitida');"
      "insert into produtovenda (codvenda, codproduto, sequencia, quantidade, valorunitario, valortotal, "
      "desconto, "
      "acrescimo, statusatualizado) values (801, 1, 9001, 2, 10, 20, 2, 1, null), (801, 2, 9002, 1, 5.49, "
      "5.49, 0, "
      "0, null), (801, 3, 9003, 1, 16.90, 16.90, 0, 0, true), (802, 2, 9004, 1, 5.49, 5.49, 0, 0, null)");
}

class CupomTroca : public bvtest::AmbienteCaixa {
protected:
  QStringList impressos;
  void SetUp() override
  {
    AmbienteCaixa::SetUp();
    EscreveVendas();
    bv::pdv::ganchos::ImprimeCupomDeTroca = [this](int c) { impressos << QString::number(c); };
  }
  static int Cupons() { return Texto("select count(*) from cupomdetroca").toInt(); }
};

TEST_F(CupomTroca, TheListOfAFinishedSaleAndOfAReceiptNumber)
{
  // Only the tills with a model and series are offered. The station's till is rewritten, so that it is
  // stored after the others: the list does not hand it first.
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '002', 1), (3, '003', 0), "
          "(4, '004', null); update caixa set numerocaixa = numerocaixa where codcaixa = 1");
  TCupomDeTrocaRegras j;
  j.CodVenda = 801;
  j.Mostrado();
  QStringList caixas;
  for (const auto& c : j.Caixas) caixas << QStringLiteral("%1 %2").arg(c.Codcaixa).arg(c.Numerocaixa);
  caixas.sort();
  EXPECT_EQ(caixas, (QStringList{"1 " + Texto("select numerocaixa from caixa where codcaixa = 1"), "2 002"}));
  ASSERT_EQ(j.Itens.size(), 3u) << "opened with the sale: every item, the cancelled one too";
  EXPECT_DOUBLE_EQ(j.Itens[0].Valorunitario, 9.50) << "(20.00 - 2.00 + 1.00) / 2";
  EXPECT_DOUBLE_EQ(j.ValorTotalVenda, 43.39);
  EXPECT_EQ(j.CodCaixa, 1) << "the station's till chosen";
  EXPECT_FALSE(j.Localiza(" ")) << "no number: nothing searched";
  EXPECT_EQ(j.Itens.size(), 3u);
  // Receipt 41 of another till is not this one's.
  Executa("insert into venda (codvenda, codcaixa, codmodeloserie, numeronf) values (809, 2, 1, 41);"
          "insert into produtovenda (codvenda, codproduto, sequencia, quantidade, valorunitario, valortotal) "
          "values (809, 2, 9009, 1, 5.49, 5.49)");
  EXPECT_TRUE(j.Localiza("41"));
  ASSERT_EQ(j.Itens.size(), 2u) << "by receipt number: the live items only";
  EXPECT_EQ(j.Itens[0].Sequencia, 9001) << "in item order";
  EXPECT_EQ(j.Itens[1].Sequencia, 9002);
  EXPECT_EQ(j.CodVendaListada(), 801);
  // The number as the receipt prints it, zeros in front, finds the sale; a text that is no number finds nothing.
  for (const char* outro : {"041", "000000041"}) {
    EXPECT_TRUE(j.Localiza(outro));
    EXPECT_EQ(j.CodVendaListada(), 801) << outro;
  }
  for (const char* outro : {"4x", "4 1", "-41"}) {
    EXPECT_TRUE(j.Localiza(outro));
    EXPECT_TRUE(j.Itens.empty()) << outro;
  }
  // The till chosen in the drop-down, not the station's: that till's receipt 41.
  j.CodCaixa = 2;
  EXPECT_TRUE(j.Localiza("41"));
  EXPECT_EQ(j.CodVendaListada(), 809);
  j.CodCaixa = 0;
  EXPECT_FALSE(j.Localiza("41"));

  TCupomDeTrocaRegras vazio;
  vazio.Mostrado();
  EXPECT_TRUE(vazio.Itens.empty()) << "without a sale the list starts empty";
  EXPECT_FALSE(vazio.GravaImprimeCuponsDeTroca()) << "customerless and empty: the window stays";
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

// Found by its receipt number, a sale's items are listed in their sale order, whatever order their rows
// were stored in.
TEST_F(CupomTroca, AReceiptsItemsAreListedInTheirSalesOrder)
{
  Executa("insert into venda (codvenda, codcaixa, codmodeloserie, numeronf) values (810, 1, 1, 50);"
          "insert into produtovenda (codvenda, codproduto, sequencia, quantidade, valorunitario, valortotal) values "
          "(810, 2, 9102, 1, 5.49, 5.49), (810, 3, 9103, 1, 16.90, 16.90), (810, 1, 9101, 1, 18.90, 18.90)");
  TCupomDeTrocaRegras j;
  j.Mostrado();
  ASSERT_TRUE(j.Localiza("50"));
  QStringList sequencias;
  for (const auto& i : j.Itens) sequencias << QString::number(i.Sequencia);
  EXPECT_EQ(sequencias, (QStringList{"9101", "9102", "9103"}));
}

TEST_F(CupomTroca, EachTickedItemGetsOneCouponPrintedAgainFromTheStoredOne)
{
  const QString semCliente = QString::fromUtf8("Deseja imprimir cupom de troca sem informar o Cliente?");
  TCupomDeTrocaRegras j;
  j.CodVenda = 801;
  j.Mostrado();
  j.Itens[0].Marcador = j.Itens[1].Marcador = true;
  presenter->respostas[semCliente] = false;
  EXPECT_FALSE(j.GravaImprimeCuponsDeTroca());
  EXPECT_EQ(presenter->Textos(), QStringList{semCliente});
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TASimNao});
  EXPECT_EQ(Cupons(), 0);
  presenter->respostas[semCliente] = true;
  // Today, read on both sides of the call so that a midnight between them cannot fail it.
  const QString antes = QDate::currentDate().toString(Qt::ISODate);
  EXPECT_TRUE(j.GravaImprimeCuponsDeTroca());
  const QString depois = QDate::currentDate().toString(Qt::ISODate);
  EXPECT_EQ(Cupons(), 2);
  EXPECT_EQ(
      Texto("select string_agg(codvenda || ':' || sequencia || ':' || codproduto || ':' || status || ':' || "
            "(data in (cast(:a as date), cast(:d as date))), ',' order by sequencia) from cupomdetroca",
            {{"a", antes}, {"d", depois}}),
      QString::fromUtf8("801:9001:1:Não Utilizado:true,801:9002:2:Não Utilizado:true"));
  const QStringList primeiros = impressos;
  ASSERT_EQ(primeiros.size(), 2);

  // Printed again, from the same window or a new one: loaded, not made again.
  impressos.clear();
  EXPECT_TRUE(j.GravaImprimeCuponsDeTroca());
  TCupomDeTrocaRegras outra;
  outra.CodVenda = 801;
  outra.Mostrado();
  EXPECT_GT(outra.Itens[0].Codcupomdetroca, 0) << "drawn as printed";
  outra.Itens[1].Marcador = true;
  EXPECT_TRUE(outra.GravaImprimeCuponsDeTroca());
  EXPECT_EQ(Cupons(), 2);
  EXPECT_EQ(impressos, (QStringList{primeiros[0], primeiros[1], primeiros[1]}));

  // A sale with a customer asks nothing; nothing ticked is still a success.
  presenter->vistos.clear();
  TCupomDeTrocaRegras comCliente;
  comCliente.CodVenda = 802;
  comCliente.Mostrado();
  EXPECT_EQ(comCliente.Cliente.Razaosocialnome, "Rita Cliente");
  EXPECT_TRUE(comCliente.GravaImprimeCuponsDeTroca());
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

// The coupons are made and printed under the loading window, taken down at the end.
TEST_F(CupomTroca, TheCouponsArePrintedUnderTheLoadingWindow)
{
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  QStringList durante;
  bv::pdv::ganchos::ImprimeCupomDeTroca = [&](int) { durante << indicador->chamadas.join(u','); };
  TCupomDeTrocaRegras j;
  j.CodVenda = 801;
  j.Mostrado();
  j.Itens[0].Marcador = true;
  presenter->respostas[QString::fromUtf8("Deseja imprimir cupom de troca sem informar o Cliente?")] = true;
  EXPECT_TRUE(j.GravaImprimeCuponsDeTroca());
  EXPECT_EQ(durante, QStringList{"mostra"});
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "fecha"}));
  // A print that fails passes its error on, and the loading window still goes.
  indicador->chamadas.clear();
  bv::pdv::ganchos::ImprimeCupomDeTroca = [](int) { throw bv::Exception("impressora fora do ar"); };
  EXPECT_THROW(j.GravaImprimeCuponsDeTroca(), bv::Exception);
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "fecha"}));
  bv::app::SetIndicadorCarregando(anterior);
}

// F10 gives the listed sale a customer and the customer page shows it, the ticks kept; with no sale
// listed nothing is asked.
TEST_F(CupomTroca, F10GivesTheListedSaleItsCustomer)
{
  // The customer search's utility module, on a connection of its own, as the program has it.
  bv::db::Connection conexaoUteis;
  bvtest::SetCoordinates(conexaoUteis, bvtest::PgSchema());
  conexaoUteis.Connect();
  TDMUteis uteis(nullptr, &conexaoUteis);
  TCupomDeTrocaRegras vazio;
  vazio.Mostrado();
  vazio.SelecionaCliente();
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "no sale listed: no customer asked";

  TCupomDeTrocaRegras j;
  j.CodVenda = 801;
  j.Mostrado();
  ASSERT_EQ(j.Cliente.Codcliente, 0);
  j.Itens[0].Marcador = true;
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = 30;
    return true;
  });
  j.SelecionaCliente();
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaCliente"});
  EXPECT_EQ(Texto("select codcliente from venda where codvenda = 801"), "30");
  EXPECT_EQ(j.Cliente.Codcliente, 30);
  EXPECT_EQ(j.Cliente.Razaosocialnome, "Rita Cliente");
  ASSERT_FALSE(j.Itens.empty());
  EXPECT_TRUE(j.Itens[0].Marcador);
  presenter->vistos.clear();
  EXPECT_TRUE(j.GravaImprimeCuponsDeTroca());
  EXPECT_TRUE(presenter->Textos().isEmpty()) << "with its customer the sale asks nothing";

  // Found by its receipt number, the list keeps the sale's cancelled item out after F10 too.
  ASSERT_TRUE(j.Localiza("41"));
  ASSERT_EQ(j.Itens.size(), 2u);
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = 30;
    return true;
  });
  j.SelecionaCliente();
  EXPECT_EQ(j.Itens.size(), 2u);
  EXPECT_EQ(j.Cliente.Codcliente, 30);
}

// Ticking an item of more units asks how many the coupon is for; the coupon keeps them and is worth
// their share. Ticking a single unit, or an item that has its coupon, asks nothing.
TEST_F(CupomTroca, ATickedItemOfSeveralUnitsGivesACouponForTheUnitsAskedFor)
{
  TCupomDeTrocaRegras j;
  j.CodVenda = 801;
  j.Mostrado();
  const struct {
    std::optional<QString> resposta;
    bool marcado;
    double quantidade;
    const char* aviso;
  } casos[] = {{std::nullopt, false, 0, nullptr},
               {QStringLiteral("3"), false, 0, "Quantidade Inválida!"},
               {QStringLiteral("0"), false, 0, "Quantidade Inválida!"},
               {QStringLiteral("-1"), false, 0, "Quantidade Inválida!"},
               {QStringLiteral("2"), true, 2, nullptr},
               {QStringLiteral("1"), true, 1, nullptr}};
  for (const auto& k : casos) {
    presenter->vistos.clear();
    presenter->camposVistos.clear();
    presenter->campos = {k.resposta};
    j.Itens[0].Marcador = false;
    j.Marca(0);
    ASSERT_EQ(presenter->camposVistos.size(), 1u);
    EXPECT_DOUBLE_EQ(presenter->camposVistos[0].ValorInicial, 2) << "the whole item offered";
    EXPECT_EQ(j.Itens[0].Marcador, k.marcado)
        << k.resposta.value_or(QStringLiteral("(cancelado)")).toStdString();
    if (k.marcado) EXPECT_DOUBLE_EQ(j.Itens[0].QuantidadeCupom, k.quantidade);
    EXPECT_EQ(presenter->Textos(), k.aviso ? QStringList{QString::fromUtf8(k.aviso)} : QStringList{});
  }
  presenter->camposVistos.clear();
  j.Marca(0);
  EXPECT_FALSE(j.Itens[0].Marcador) << "a second click unticks";
  j.Marca(1);
  EXPECT_TRUE(j.Itens[1].Marcador);
  EXPECT_TRUE(presenter->camposVistos.empty()) << "one unit: nothing asked";

  presenter->campos = {QStringLiteral("1")};
  j.Marca(0);
  presenter->padrao = true;
  ASSERT_TRUE(j.GravaImprimeCuponsDeTroca());
  EXPECT_EQ(
      Texto("select string_agg(sequencia || ':' || quantidadetroca::numeric(15,2), ',' order by sequencia) "
            "from cupomdetroca"),
      QStringLiteral("9001:1.00,9002:1.00"));
  const int cupom = Texto("select codcupomdetroca from cupomdetroca where sequencia = 9001").toInt();
  EXPECT_DOUBLE_EQ(TController_CupomDeTroca::Get(cupom)->ValorLiquido(), 9.50) << "one of two at 19,00";

  TCupomDeTrocaRegras outra;
  outra.CodVenda = 801;
  outra.Mostrado();
  EXPECT_DOUBLE_EQ(outra.Itens[0].QuantidadeCupom, 1) << "the stored coupon's units";
  presenter->camposVistos.clear();
  outra.Marca(0);
  EXPECT_TRUE(outra.Itens[0].Marcador);
  EXPECT_TRUE(presenter->camposVistos.empty()) << "printed again as stored";
  // A coupon made before its units were kept lists as the whole item.
  Executa("update cupomdetroca set quantidadetroca = null where sequencia = 9001");
  outra.Mostrado();
  EXPECT_DOUBLE_EQ(outra.Itens[0].QuantidadeCupom, 2);
}

// Two tills print the same item at once: the one that comes second waits for the first, finds its coupon
// and refuses, so the item never has two.
TEST_F(CupomTroca, TwoTillsAtOnceNeverDoubleACoupon)
{
  TCupomDeTrocaRegras j;
  j.CodVenda = 801;
  j.Mostrado();
  j.Itens[0].Marcador = true;
  presenter->padrao = true;

  std::promise<void> travado;
  bool esperou = false;
  std::thread outroCaixa([&] {
    bv::db::Connection c;
    bvtest::SetCoordinates(c, bvtest::PgSchema());
    c.Connect();
    bv::EmTransacao(&c, [&] {
      c.ExecSQL("select sequencia from produtovenda where sequencia = 9001 for update");
      c.ExecSQL(
          "insert into cupomdetroca (codvenda, sequencia, codproduto, status, data) values (801, 9001, 1, "
          "'Não Utilizado', current_date)");
      travado.set_value();
      // Holds its transaction until this till waits for it.
      esperou = bvtest::EsperaSessaoBloqueada(bvtest::PgSchema());
    });
  });
  travado.get_future().wait();
  EXPECT_TRUE(j.GravaImprimeCuponsDeTroca());
  outroCaixa.join();
  EXPECT_TRUE(esperou) << "this till did not wait for the other";
  EXPECT_EQ(Cupons(), 1);
  EXPECT_TRUE(impressos.isEmpty()) << "the other till printed it";
  EXPECT_TRUE(presenter->Textos().last().contains(QString::fromUtf8("já foi emitido")))
      << presenter->Textos().join("|").toStdString();
}

// The reprint list of one day and the documents of the chosen line: payment lines of the sales on
// 10/05/2026 and around it, linked or not, cancelled or not, of sales whose NFC-e is transmitted, in
// contingency, cancelled or missing.
void EscrevePagamentos()
{
  Executa("update nfce set status = 'Contingência' where codvenda = 802;"
          "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf) values (803, 1, 1, 43), (804, "
          "1, 1, 44);"
          "insert into nfce (codvenda, status) values (803, 'Cancelada');"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codcaixa, vinculado, cancelado, "
          "cheque, prazo, "
          "tef, formapagamento, valorpago, datahora) values "
          "(61, 801, 1, true, false, true, true, false, 'Cheque', 10, '2026-05-10 00:00:00'),"
          "(62, 802, 1, true, false, false, false, true, 'Cartão', 5.49, '2026-05-10 23:59:59.999'),"
          "(63, 801, 1, true, false, false, false, false, 'Dinheiro', 1, '2026-05-11 00:00:00'),"
          "(64, 801, 1, true, false, false, false, false, 'Dinheiro', 1, '2026-05-09 23:59:59.999'),"
          "(65, 801, 1, false, false, false, false, false, 'Dinheiro', 1, '2026-05-10 12:00'),"
          "(66, 801, 1, true, true, false, false, false, 'Dinheiro', 1, '2026-05-10 12:00'),"
          "(67, 803, 1, true, false, false, false, false, 'Dinheiro', 1, '2026-05-10 12:00'),"
          "(68, 804, 1, true, false, false, false, false, 'Dinheiro', 1, '2026-05-10 12:00')");
}

// The reprints that reach the print queue, with the data module.
class Reimpressao : public CupomTroca {
protected:
  void SetUp() override
  {
    CupomTroca::SetUp();
    EscrevePagamentos();
  }
};

// The day's list and the reprint read only the station: the shop without the data module.
class ReimpressaoEstacao : public bvtest::EstacaoLoja {
protected:
  void SetUp() override
  {
    EstacaoLoja::SetUp();
    EscreveVendas();
    EscrevePagamentos();
  }
};

TEST_F(ReimpressaoEstacao, TheDayRunsFromMidnightToItsLastInstant)
{
  // A delivery's line is listed unlinked, as is a line of a sale whose NFC-e stands "Fechado".
  Executa("insert into venda (codvenda, codcaixa, codmodeloserie, numeronf, entrega) values (805, 1, 1, 45, true), "
          "(806, 1, 1, 46, false); insert into nfce (codvenda, status) values (805, 'Fechado'), (806, 'Fechado');"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codcaixa, vinculado, cancelado, cheque, "
          "prazo, tef, formapagamento, valorpago, datahora) values "
          "(69, 805, 1, false, false, false, false, false, 'Dinheiro', 1, '2026-05-10 12:00'),"
          "(70, 806, 1, true, false, false, false, false, 'Dinheiro', 1, '2026-05-10 13:00'),"
          "(71, 806, 1, false, false, false, false, false, 'Dinheiro', 1, '2026-05-10 14:00')");
  TReimprimirGerencialRegras j(*estacao);
  EXPECT_FALSE(j.Pesquisa("31/02/2026"));
  EXPECT_TRUE(j.Pesquisa("10/05/2026"));
  QStringList linhas;
  for (const auto& l : j.Linhas)
    linhas << QStringLiteral("%1 %2 %3").arg(l.Codpgtomovimentoecf).arg(l.Numeronf).arg(l.Cliente);
  // Not the unlinked, cancelled, other days', cancelled NFC-e's or NFC-e-less lines.
  EXPECT_EQ(linhas, (QStringList{"61 41 ", "69 45 ", "70 46 ", "62 42 Rita Cliente"}));
  ASSERT_EQ(j.Linhas.size(), 4u);
  EXPECT_TRUE(j.Linhas[1].Entrega) << "the delivery note is reprinted for it";
}

// A sale of till 1 paid at till 2: the line shows the till of its payment.
TEST_F(ReimpressaoEstacao, ALineShowsTheTillItWasPaidAt)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '002', 1);"
          "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf) values (807, 1, 1, 47);"
          "insert into nfce (codvenda, status) values (807, 'Transmitida');"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codcaixa, vinculado, cancelado, cheque, "
          "prazo, tef, formapagamento, valorpago, datahora) values "
          "(72, 807, 2, true, false, false, false, false, 'Dinheiro', 1, '2026-05-10 15:00')");
  TReimprimirGerencialRegras j(*estacao);
  ASSERT_TRUE(j.Pesquisa("10/05/2026"));
  QStringList linhas;
  for (const auto& l : j.Linhas)
    linhas << QStringLiteral("%1 %2").arg(l.Codpgtomovimentoecf).arg(l.Numerocaixa.trimmed());
  EXPECT_TRUE(linhas.contains(QStringLiteral("72 002"))) << linhas.join('|').toStdString();
}

TEST_F(ReimpressaoEstacao, AChequeOnAccountPrintsTheChequeThenThePromissoryNotes)
{
  QStringList impressos;
  namespace G = bv::pdv::ganchos;
  G::ImprimeCheque = [&](int p) { impressos << QStringLiteral("cheque %1").arg(p); };
  G::ImprimePromissoria = [&](int p) { impressos << QStringLiteral("promissoria %1").arg(p); };
  TReimprimirGerencialRegras j(*estacao);
  ASSERT_TRUE(j.Pesquisa("10/05/2026"));
  const QString pergunta = QStringLiteral("Deseja Reimprimir o Cupom Gerencial Selecionado");
  presenter->respostas[pergunta] = false;
  presenter->vistos.clear();
  EXPECT_TRUE(j.Confirma(0)) << "dismissed whatever the answer";
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAConfirmaCancela}) << "\"Confirmar\" and \"Cancelar\"";
  EXPECT_TRUE(impressos.isEmpty());
  presenter->respostas[pergunta] = true;
  EXPECT_TRUE(j.Confirma(0));
  EXPECT_EQ(impressos, (QStringList{"cheque 61", "promissoria 61"}));
  G::ImprimeCheque.Esvazia();
  presenter->vistos.clear();
  j.Confirma(0);
  EXPECT_EQ(presenter->Textos().value(1), QString::fromUtf8("Função Não Disponível!"))
      << "a printout the program lacks says so";
}

// Shown, the reprint takes away the loading window its opener put up; its prints run under one of their own.
TEST_F(ReimpressaoEstacao, TheReprintTakesTheOpenersLoadingWindowAwayAndShowsItsOwnForThePrints)
{
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  QStringList durante;
  namespace G = bv::pdv::ganchos;
  G::ImprimeCheque = [&](int) { durante << indicador->chamadas.join(u','); };
  TReimprimirGerencialRegras j(*estacao);
  j.Mostrado();
  EXPECT_EQ(indicador->chamadas, QStringList{"fecha"});
  ASSERT_TRUE(j.Pesquisa("10/05/2026"));
  indicador->chamadas.clear();
  presenter->respostas[QStringLiteral("Deseja Reimprimir o Cupom Gerencial Selecionado")] = true;
  j.Confirma(0);
  EXPECT_EQ(durante, QStringList{"mostra"});
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "fecha"}));
  G::ImprimeCheque.Esvazia();
  bv::app::SetIndicadorCarregando(anterior);
}

// A line that asks for every printout gets each one, in the fixed order, the delivery note by its sale.
TEST_F(ReimpressaoEstacao, EveryFlagOfTheLinePrintsItsDocumentInOrder)
{
  Executa("update pgtomovimentoecf set guiacheque = true, tef = true where codpgtomovimentoecf = 61;"
          "update venda set entrega = true where codvenda = 801");
  QStringList impressos;
  namespace G = bv::pdv::ganchos;
  const auto grava = [&impressos](const char* nome) {
    return [&impressos, nome](int p) { impressos << QStringLiteral("%1 %2").arg(QLatin1String(nome)).arg(p); };
  };
  G::ImprimeCheque = grava("cheque");
  G::ImprimeGuiaCheque = grava("guia");
  G::ImprimePromissoria = grava("promissoria");
  G::ImprimeComprovanteTEF = grava("tef");
  G::ImprimeEntrega = grava("entrega");
  TReimprimirGerencialRegras j(*estacao);
  ASSERT_TRUE(j.Pesquisa("10/05/2026"));
  ASSERT_FALSE(j.Linhas.empty());
  ASSERT_EQ(j.Linhas[0].Codpgtomovimentoecf, 61);
  presenter->respostas[QStringLiteral("Deseja Reimprimir o Cupom Gerencial Selecionado")] = true;
  j.Confirma(0);
  EXPECT_EQ(impressos, (QStringList{"cheque 61", "guia 61", "promissoria 61", "tef 61", "entrega 801"}));
  for (bv::GanchoBase* g : std::initializer_list<bv::GanchoBase*>{&G::ImprimeCheque, &G::ImprimeGuiaCheque,
                                                                  &G::ImprimePromissoria, &G::ImprimeComprovanteTEF,
                                                                  &G::ImprimeEntrega})
    g->Esvazia();
}

// The till's own printouts reach the station's queue: the card receipt of a reprinted line, an exchange
// coupon, and the last sale's receipt with its card receipts.
TEST_F(Reimpressao, TheCardReceiptsAndTheExchangeCouponArriveOnThePrintQueue)
{
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/reimpressao"));
  TDMConexao cx;
  bvtest::SetCoordinates(cx.DBPostgres, bvtest::PgSchema());
  cx.DBPostgres.Connect();
  Executa("update configuracao set pdvvisualizarimpressoes = false, tefip = true;"
          "insert into respostatef (codrespostatef, imagemcomprovante1avia, imagemcomprovante2avia) values "
          "(5, 'VIA CLIENTE AUT 123456', 'VIA LOJA AUT 123456') on conflict do nothing;"
          "update pgtomovimentoecf set codrespostatef = 5 where codpgtomovimentoecf = 62;"
          "update emitente set razaosocial = 'Mercado Teste'");
  ReabreConfiguracao();
  namespace G = bv::pdv::ganchos;
  G::ImprimeComprovanteTEF = &bv::relatorios::ImprimeComprovanteTEF;
  TReimprimirGerencialRegras j;
  ASSERT_TRUE(j.Pesquisa("10/05/2026"));
  presenter->padrao = true;
  j.Confirma(1);
  G::ImprimeCupomDeTroca = &bv::relatorios::ImprimeCupomDeTroca;
  TCupomDeTrocaRegras troca;
  troca.CodVenda = 801;
  troca.Mostrado();
  troca.Itens[0].Marcador = true;
  ASSERT_TRUE(troca.GravaImprimeCuponsDeTroca());
  // Ctrl+U: the last sale of the till (802) printed again with its card receipts.
  Executa("delete from pgtomovimentoecf where codvenda in (803, 804); delete from nfce where codvenda in "
          "(803, 804);"
          "delete from venda where codvenda in (803, 804)");
  Executa("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro') on conflict do nothing;"
          "update pgtomovimentoecf set codformapagamento = 1 where codvenda = 802");
  estacao.Emite(802, true);
  PDV::ImprimeUltimaVenda();
  // Issued in contingency: the sale's receipt in the consumer's copy and the shop's.
  const QStringList trabalhos = estacao.Impressos(7);
  ASSERT_EQ(trabalhos.size(), 7) << estacao.cups.Log().constData();
  for (int i : {3, 4})
    EXPECT_TRUE(trabalhos[i].contains("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR"))
        << "the sale's receipt: " << trabalhos[i].toStdString();
  EXPECT_TRUE(trabalhos[5].contains("VIA CLIENTE AUT 123456"));
  EXPECT_TRUE(trabalhos[6].contains("VIA LOJA AUT 123456"));
  EXPECT_TRUE(trabalhos[0].contains("VIA CLIENTE AUT 123456"));
  EXPECT_TRUE(trabalhos[1].contains("VIA LOJA AUT 123456"));
  const QString cupom = trabalhos[2];
  for (const char* t : {"Mercado Teste", "CUPOM DE TROCA", "41", "Café Torrado"})
    EXPECT_TRUE(cupom.contains(QString::fromUtf8(t))) << t << "\n" << cupom.toStdString();
}

} // namespace

} // namespace test_cupomtroca
