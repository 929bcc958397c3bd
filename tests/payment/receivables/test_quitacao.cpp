// Settling a customer's instalments at the till: full and partial settlements with the remaining
// instalment, interest and fines, the refusals, reopening, and two tills settling the same instalment.
#include "ambiente_receber.h"
#include "entities/till/Controller.ContasaReceber.h"
#include "frame/bvGanchos.h"
#include "payment/receivables/uDMReceber.h"
#include "payment/receivables/uReceber.h"
#include "persistence/bvTransacao.h"
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestMain.h"
#include "support/bvTestSenha.h"

#include <QGuiApplication>

#include <future>
#include <thread>

namespace test_quitacao {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

// Receipts and notes are laid out with fonts.
[[maybe_unused]] static const bool usaQGuiApplication = bvtest::SetAppFactory(
    [](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

using namespace receberteste;

namespace {

class Quitacao : public AmbienteReceber {
protected:
  void SetUp() override
  {
    AmbienteReceber::SetUp();
    // 100.00 due ten days ago and 80.00 due in twenty days, both of sale 10.
    Executa("insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
            "valor, valortotal, valorresto, situacao, codplanoconta, codvenda, parcela, codformapagamento) values "
            "(501, 70, '41/1', current_date - 40, current_date - 10, 100, 100, 100, '0', 7, 10, '1/2', 20), "
            "(502, 70, '41/2', current_date - 40, current_date + 20, 80, 80, 80, '0', 7, 10, '2/2', 20), "
            "(503, 71, '99/1', current_date, current_date + 5, 10, 10, 10, '0', 7, null, '1/1', 20);");
    presenter->vistos.clear();
    desde = QDate::currentDate();
  }
  // Today as read when the case began: a settlement is dated from that day to the day it is looked at.
  static inline QDate desde;
  static QString HojeDesde(const char* coluna)
  {
    return QStringLiteral("(%1 between date '%2' and date '%3')")
        .arg(QLatin1String(coluna), desde.toString(Qt::ISODate), QDate::currentDate().toString(Qt::ISODate));
  }
  static TQuitaContaReceberRegras Carregada(bv::db::Connection* conn = nullptr)
  {
    TQuitaContaReceberRegras r(conn);
    r.CarregaContasCliente(Cliente);
    r.Codformapagamento = Dinheiro;
    return r;
  }
  static QString Parcela(int cod)
  {
    return Texto(
        "select concat_ws('|', situacao, valorrecebido::numeric(15,2), valorresto::numeric(15,2), "
        "valortotal::numeric(15,2), codformapagamentonorecebimento, " + HojeDesde("dataquitacao") + ") from "
        "contasareceber where codcontasarecebeer = :c",
        {{"c", cod}});
  }
  static QString Livro()
  {
    return Texto("select coalesce(string_agg(concat_ws('|', tipo, valor::numeric(15,2), codcontasareceber, "
                 "descricao), "
                 "';' order by codcontasareceber), '') from livrocaixa");
  }
  // The remaining-instalment window, answered with a due date.
  void RespondeResto(const QString& data, bool confirma = true)
  {
    presenter->janelas.push_back([data, confirma](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TParcelaRestoRegras&>(p);
      r.DataVencimento = data;
      return confirma && r.Confirmar();
    });
  }
};

TEST_F(Quitacao, ListOfTheCustomerAndItsTotals)
{
  auto r = Carregada();
  ASSERT_EQ(r.Parcelas.size(), 2u);
  EXPECT_EQ(r.Parcelas[0].Documento, QStringLiteral("41/1")); // earliest due first
  EXPECT_EQ(r.RazaoSocial, QStringLiteral("Maria do Crediário"));
  EXPECT_EQ(r.TotalPagar, Currency(0));
  r.Marca(1, true);
  EXPECT_EQ(r.TotalPagar, Currency(80));
  r.ValorRecebido = Currency(10);
  r.Marca(0, true); // every mark sets the value received back to the total
  EXPECT_EQ(r.TotalPagar, Currency(180));
  EXPECT_EQ(r.ValorRecebido, Currency(180));
  const TItensParcela itens = r.ItensParcela();
  EXPECT_EQ(itens.Exibe, TItensParcela::Venda);
  EXPECT_EQ(itens.Titulo.left(10), QStringLiteral("Venda: 41 "));
  EXPECT_EQ(itens.Itens.size(), 2u);
  // Another customer's own name and document head his list.
  TQuitaContaReceberRegras outro;
  outro.CarregaContasCliente(71);
  EXPECT_EQ(outro.RazaoSocial + u'|' + outro.CnpjCpf + u'|' + outro.Parcelas.at(0).Documento,
            QStringLiteral("José Segundo|11144477735|99/1"));
}

// The receivables' statements live in one module made once: on a connection each is prepared at its first
// run (the preparation sent with that run), and a second customer's list and an instalment's items only run
// them again.
TEST_F(Quitacao, TheModulesStatementsArePreparedOnceAndThenOnlyRunAgain)
{
  auto propria = bvtest::OpenConnection(bvtest::PgSchema());
  const auto carrega = [&] {
    auto r = Carregada(propria.get());
    ASSERT_EQ(r.Parcelas.size(), 2u);
    EXPECT_EQ(r.ItensParcela().Itens.size(), 2u);
  };
  QStringList primeira, segunda;
  bvtest::IdasAoBanco(carrega, &primeira);
  ASSERT_NE(DMReceber, nullptr);
  const TDMReceber* modulo = DMReceber;
  bvtest::IdasAoBanco(carrega, &segunda);
  EXPECT_EQ(DMReceber, modulo);
  // The customer, the open instalments, the interest settings and the sale's items, in that order, are the
  // receivables' (the station's own reads aside).
  for (QStringList* l : {&primeira, &segunda})
    l->removeIf([](const QString& t) {
      for (const char* m : {"from cliente where", "from contasareceber where", "from configuracao limit 1",
                            "from venda v join produtovenda"})
        if (t.contains(QLatin1String(m))) return false;
      return true;
    });
  ASSERT_EQ(segunda.size(), 4) << segunda.join('\n').toStdString();
  QStringList duasVezes;
  for (const QString& t : segunda)
    duasVezes << t << t;
  EXPECT_EQ(primeira, duasVezes) << "each sent with its preparation the first time only";
}

TEST_F(Quitacao, TheItemsOfTheInstalmentsSaleOrOrderOrNone)
{
  Executa("delete from pedidovenda where codpedidovenda = 77;"
          "insert into pedidovenda (codpedidovenda, datapedido) values (77, '2026-03-05');"
          "insert into produto (codproduto, descricao, unidademedida, preco, inativo, tipo) values "
          "(905, 'Abacaxi', 'UN', 6, false, 'Normal') on conflict (codproduto) do update set descricao = 'Abacaxi';"
          "insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valortotal) values "
          "(77, 902, 1, 20), (77, 905, 3, 18), (77, 901, 2, 80);"
          "update contasareceber set codpedidovenda = 77 where codcontasarecebeer = 501;"
          "update contasareceber set codvenda = null, codpedidovenda = 77 where codcontasarecebeer = 502;"
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
          "valor, valortotal, valorresto, situacao) values (504, 70, 'X', current_date, current_date + 40, 5, 5, 5, "
          "'0');"
          "delete from pedidovenda where codpedidovenda = 78;"
          "insert into pedidovenda (codpedidovenda, datapedido) values (78, '2026-03-06');"
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
          "valor, valortotal, valorresto, situacao, codpedidovenda) values (505, 70, 'Y', current_date, "
          "current_date + 50, 5, 5, 5, '0', 78);"
          "update venda set dataemisao = '2026-02-10' where numeronf = 41;"
          // Another sale on either side of sale 10 and a later order, each with items of its own: an
          // instalment shows only its own sale's or order's.
          "delete from produtovenda where codvenda in (9, 11); delete from venda where codvenda in (9, 11);"
          "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "descontoacrescimoproduto, cnfe) values (9, 1, 39, '007', 1, 6, 6, 0, 0), (11, 1, 43, '007', 1, 6, 6, 0, 0);"
          "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal) values "
          "(9, 905, 1, 6, 6), (11, 905, 1, 6, 6);"
          "delete from pedidovenda where codpedidovenda = 79;"
          "insert into pedidovenda (codpedidovenda, datapedido) values (79, '2026-03-07');"
          "insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valortotal) values (79, 905, 9, 54)");
  auto r = Carregada();
  ASSERT_EQ(r.Parcelas.size(), 4u);
  const struct {
    int linha;
    TItensParcela::Pagina exibe;
    const char* titulo;
    QStringList produtos;
  } casos[] = {
      {0, TItensParcela::Venda, "Venda: 41 - Data: 10/02/2026", {"Arroz", "Feijão"}}, // a sale and an order: the sale
      // By name (neither by code nor as stored), each with its own quantity and total.
      {1, TItensParcela::Pedido, "Pedido: 77 - Data: 05/03/2026",
       {"Abacaxi 3 18,00", "Arroz 2 80,00", "Feijão 1 20,00"}},
      {2, TItensParcela::SemVinculo, "", {}},
      {3, TItensParcela::Pedido, "", {}}, // an order without items: its page, no title
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linha);
    r.Atual = k.linha;
    const TItensParcela itens = r.ItensParcela();
    EXPECT_EQ(itens.Exibe, k.exibe);
    EXPECT_EQ(itens.Titulo, QString::fromUtf8(k.titulo));
    QStringList produtos;
    for (const auto& i : itens.Itens)
      produtos << (k.exibe == TItensParcela::Pedido
                       ? i.Descricao + u' ' + QString::number(i.Quantidade) + u' ' + bv::FormatMoney(i.Total)
                       : i.Descricao);
    EXPECT_EQ(produtos, k.produtos);
  }
}

// The items of the instalment's sale: in the order sold (stored in another), cancelled ones left out, each
// total with its surcharge and less its discount.
TEST_F(Quitacao, TheSalesItemsInTheirOrderWithoutTheCancelledOnes)
{
  Executa("delete from produtovenda where codvenda = 10;"
          "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, acrescimo, desconto, "
          "statusatualizado, sequencia) values (10, 901, 1, 40, 40, 3, null, null, 2);"
          "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, acrescimo, desconto, "
          "statusatualizado, sequencia) values (10, 902, 2, 20, 40, null, 5, null, 1);"
          "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, acrescimo, desconto, "
          "statusatualizado, sequencia) values (10, 901, 1, 40, 40, 0, 0, true, 3)");
  auto r = Carregada();
  r.Atual = 0;
  const TItensParcela itens = r.ItensParcela();
  ASSERT_EQ(itens.Exibe, TItensParcela::Venda);
  QStringList vistos;
  for (const auto& i : itens.Itens)
    vistos << i.Descricao + u' ' + QString::number(i.Quantidade) + u' ' + bv::FormatMoney(i.Total);
  EXPECT_EQ(vistos, (QStringList{"Feijão 2 35,00", "Arroz 1 43,00"}));
}

TEST_F(Quitacao, FullSettlementOnceWithItsCashBookEntries)
{
  // The later key falls due first: the instalments are settled, and booked, in the order they fall due.
  Executa("update contasareceber set datavencimento = current_date - 20 where codcontasarecebeer = 502");
  auto r = Carregada();
  r.MarcaParcelas(true);
  EXPECT_TRUE(r.QuitaContas());
  EXPECT_EQ(Parcela(501), QStringLiteral("1|100.00|0.00|100.00|1|t"));
  EXPECT_EQ(Parcela(502), QStringLiteral("1|80.00|0.00|80.00|1|t"));
  EXPECT_EQ(Livro(), QStringLiteral("E|100.00|501|Conta a Receber (PDV) de N° 41/1;E|80.00|502|Conta a Receber (PDV) de N° 41/2"));
  EXPECT_EQ(Texto("select string_agg(codcontasareceber::text, ',' order by codlivrocaixa) from livrocaixa"),
            QStringLiteral("502,501"));
  EXPECT_EQ(Receber("resto is not null"), 0);
  // One number of the settlement's own on both, no instalment's key.
  EXPECT_EQ(Texto("select count(distinct grupoquitacaoresto) || ' ' || count(grupoquitacaoresto) from contasareceber "
                  "where situacao = '1' and grupoquitacaoresto not in (select codcontasarecebeer from contasareceber)"),
            QStringLiteral("1 2"));
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Contas Quitadas com Sucesso!"));
  // The same list again: both were settled already, nothing is written twice.
  presenter->vistos.clear();
  EXPECT_FALSE(r.QuitaContas());
  EXPECT_TRUE(presenter->Textos().first().contains("Já Foi Quitada")) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), QStringLiteral("2"));
  EXPECT_TRUE(r.Parcelas.empty()); // the list was read again
  EXPECT_EQ(std::pair(r.TotalPagar, r.ValorRecebido), std::pair(Currency(0), Currency(0))) << "and nothing is marked in it";
}

// Each settlement is dated by the window's day in both of its date columns and timed in the system's time
// format; its cash-book row is dated the same and goes to the form's back-office account, 0 without one.
TEST_F(Quitacao, TheSettlementsDatesTimeAndTheCashBooksAccount)
{
  for (const char* conta : {"null", "33"}) {
    SCOPED_TRACE(conta);
    SetUp();
    Executa(QStringLiteral("update formapagamento set codplanocontasaidaretaguarda = %1 where codformapagamento = :f")
                .arg(QLatin1String(conta)),
            {{"f", Dinheiro}});
    auto r = Carregada();
    r.Marca(0, true);
    ASSERT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(Texto("select concat_ws('|', " + HojeDesde("datarecebido") + ", datarecebido = dataquitacao, "
                    "horaquitacao ~ '^[0-9]{2}:[0-9]{2}:[0-9]{2}$') from contasareceber where codcontasarecebeer = 501"),
              QStringLiteral("t|t|t"));
    EXPECT_EQ(Texto("select concat_ws('|', codplanoconta, " + HojeDesde("datalancamento") +
                    ", datalancamento = (select dataquitacao from contasareceber where codcontasarecebeer = 501)) "
                    "from livrocaixa"),
              QString::fromLatin1(conta) == u"null" ? QStringLiteral("0|t|t") : QStringLiteral("33|t|t"));
  }
}

TEST_F(Quitacao, TheSettlementCarriesTheTillsOpenShiftOrNone)
{
  for (const int turno : {77, 0}) {
    SCOPED_TRACE(turno);
    SetUp();
    Executa("update caixa set codmovimentoacumulado = :t", {{"t", turno}});
    estacao->Caixa(true);
    auto r = Carregada();
    r.Marca(0, true);
    ASSERT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(Texto("select coalesce(codmovimentoacumulado::text, 'null') || '|' || (horaquitacao <> '')::text "
                    "from contasareceber where codcontasarecebeer = 501"),
              turno ? QStringLiteral("77|true") : QStringLiteral("null|true"));
  }
}

TEST_F(Quitacao, ALongDocumentNumberIsCutInTheCashBook)
{
  Executa("update contasareceber set documento = repeat('7', 120) where codcontasarecebeer = 501");
  auto r = Carregada();
  r.Marca(0, true);
  ASSERT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
  const QString descricao = Texto("select descricao from livrocaixa where codcontasareceber = 501");
  EXPECT_EQ(descricao, (QStringLiteral("Conta a Receber (PDV) de N° ") + QString(120, u'7')).left(100));
}

TEST_F(Quitacao, RefusalsSettleNothing)
{
  const struct {
    const char* caso;
    int forma;
    double recebido; // below 0: the total plus one cent
    const char* mensagem;
    bool negativo = false; // one cent below 0 received
  } casos[] = {
      {"no form of payment", 0, 0, "Forma de pagamento Inválida!"},
      {"on-account form", Crediario, 0, "Não é Possível Quitar Com Forma de Pagamento À Prazo!"},
      {"one cent over the total", Dinheiro, -1, "Valor Recebido Superior ao Total!"},
      {"less than nothing received", Dinheiro, 0, "Valor Recebido Inválido!", true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    presenter->vistos.clear();
    auto r = Carregada();
    r.Marca(0, true);
    r.Codformapagamento = k.forma;
    if (k.recebido < 0) r.ValorRecebido = r.TotalPagar + Currency(0.01);
    if (k.negativo) r.ValorRecebido = Currency(-0.01);
    EXPECT_FALSE(r.QuitaContas());
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
    EXPECT_EQ(Receber("situacao = '1'"), 0);
  }
  // Only the treatment written exactly so is on account: another letter case settles.
  Executa("update formapagamento set tipotratamento = 'À prazo' where codformapagamento = 20");
  presenter->vistos.clear();
  auto outra = Carregada();
  outra.Marca(0, true);
  outra.Codformapagamento = Crediario;
  EXPECT_TRUE(outra.QuitaContas()) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Receber("situacao = '1'"), 1);
  presenter->vistos.clear();
  auto nada = Carregada();
  EXPECT_TRUE(nada.QuitaContas()); // nothing marked: the window shuts without a word
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

// A card form with the card switched on: an answer that is not approved settles nothing and shows the
// answer's operator text, trimmed, when it has one; an answer never stored shows nothing.
TEST_F(Quitacao, ACardAnswerNotApprovedSettlesNothing)
{
  Executa("update configuracao2 set pdv_permitetefcontasreceber = true");
  estacao->RelerConfiguracao();
  auto tef = std::make_shared<bvtest::TefTeste>();
  estacao->TefTeste = tef;
  const struct {
    const char* caso;
    int codresposta;
    bool sucesso;
    const char* texto;
    QStringList avisos;
    double recebido = 0; // what the customer pays of the 100,00; 0: all of it
  } casos[] = {
      {"refused with a text", 7, false, "  TRANSAÇÃO NEGADA \r\n", {QStringLiteral("TRANSAÇÃO NEGADA")}},
      {"refused without a text", 7, false, "   ", {}},
      {"no answer stored", 0, true, "APROVADA", {}},
      // Part of the total by card, the remainder's due date given first: the card is charged what is
      // received.
      {"part of the total refused", 7, false, "", {}, 60},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    presenter->vistos.clear();
    tef->cobrancas.clear();
    tef->resposta.CodRespostaTef = k.codresposta;
    tef->resposta.Sucesso = k.sucesso;
    tef->resposta.TextoOperador = QString::fromUtf8(k.texto);
    auto r = Carregada();
    r.Codformapagamento = Cartao;
    r.Marca(0, true);
    if (k.recebido > 0) {
      r.ValorRecebido = Currency(k.recebido);
      RespondeResto(bv::DateToStr(bv::Date() + 30));
    }
    EXPECT_FALSE(r.QuitaContas());
    EXPECT_EQ(tef->cobrancas, QStringList{QString::number(k.recebido > 0 ? k.recebido : 100) + u'|'});
    EXPECT_EQ(presenter->Textos(), k.avisos);
    EXPECT_EQ(Receber("situacao = '1'"), 0);
    EXPECT_EQ(Texto("select count(*) from livrocaixa"), QStringLiteral("0"));
  }
  estacao->TefTeste.reset();
}

TEST_F(Quitacao, InterestAndFinesAreStoredWithTheSettlement)
{
  Executa("update configuracao set financjurosdia = 1, financporcmulta = 2");
  auto r = Carregada();
  r.Marca(0, true);
  EXPECT_EQ(r.TotalPagar, Currency(111));
  EXPECT_EQ(r.TotalJuros, Currency(9));
  EXPECT_EQ(r.TotalMulta, Currency(2));
  // The settings were read with the customer: a change counts from the next loading.
  Executa("update configuracao set financjurosdia = 0, financporcmulta = 0");
  r.Marca(0, true);
  EXPECT_EQ(r.TotalPagar, Currency(111));
  EXPECT_TRUE(r.QuitaContas());
  EXPECT_EQ(
      Texto("select concat_ws('|', valorjuros::numeric(15,2), valormulta::numeric(15,2), "
            "porcentagemjuros::numeric(15,2), valordesconto::numeric(15,2), valorrecebido::numeric(15,2)) "
            "from contasareceber where codcontasarecebeer = 501"),
      QStringLiteral("9.00|2.00|1.00|0.00|111.00"));
}

// The window's payment day, not today, dates the charges and the settlement: five days after the due date
// is four days of interest, and the settlement and its cash-book row carry that day.
TEST_F(Quitacao, TheChargesAndTheSettlementGoByTheWindowsPaymentDay)
{
  Executa("update configuracao set financjurosdia = 1");
  auto r = Carregada();
  r.DataPagamento = TDate(r.Parcelas[0].Datavencimento.Val + 5);
  r.Marca(0, true);
  EXPECT_EQ(r.TotalJuros, Currency(4));
  EXPECT_EQ(r.TotalPagar, Currency(104));
  ASSERT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select concat_ws('|', dataquitacao - datavencimento, datarecebido - datavencimento, "
                  "(select datalancamento from livrocaixa) - datavencimento) from contasareceber where "
                  "codcontasarecebeer = 501"),
            QStringLiteral("5|5|5"));
}

// A marked instalment of no or a negative value gets no charge and counts at its value in the window's
// totals; the fixed fine goes to the others alone. Unmarked, an instalment keeps its last charges and counts
// no more.
TEST_F(Quitacao, AnInstalmentWithoutValueCountsInTheTotalsWithoutCharges)
{
  Executa("update configuracao set financjurosdia = 1, financporcmulta = 2, financvalormulta = 10;"
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
          "valor, valortotal, valorresto, situacao, codplanoconta, codvenda, parcela, codformapagamento) values "
          "(504, 70, '41/3', current_date - 40, current_date - 10, -10, -10, -10, '0', 7, 10, '3/3', 20)");
  auto r = Carregada();
  ASSERT_EQ(r.Parcelas.size(), 3u);
  ASSERT_EQ(r.Parcelas[1].Codcontasarecebeer, 504);
  r.Marca(0, true);
  r.Marca(1, true);
  EXPECT_EQ(r.Parcelas[0].Valormulta, Currency(12));
  EXPECT_EQ(r.Parcelas[0].Valortotal, Currency(121));
  EXPECT_EQ(r.Parcelas[1].Valorjuros + r.Parcelas[1].Valormulta + r.Parcelas[1].Valorjurostotal, Currency(0));
  EXPECT_EQ(r.Parcelas[1].Valortotal, Currency(-10));
  EXPECT_EQ(r.TotalJuros, Currency(9));
  EXPECT_EQ(r.TotalMulta, Currency(12));
  EXPECT_EQ(r.TotalPagar, Currency(111));
  r.Marca(0, false);
  EXPECT_EQ(r.Parcelas[0].Valortotal, Currency(121));
  EXPECT_EQ(r.TotalMulta, Currency(0));
  EXPECT_EQ(r.TotalPagar, Currency(-10));
}

// Each charge setting is read from its own column: the simple mode's monthly rate, the flat interest and the
// fixed fine shared over the marked instalments, the one not yet due included.
TEST_F(Quitacao, EveryChargeSettingIsReadFromItsColumn)
{
  Executa("update configuracao set financjurosdia = 2, jurossimplescontasareceber = true, financjurostotal = 5, "
          "financvalormulta = 10, financporcmulta = 0");
  auto r = Carregada();
  r.MarcaParcelas(true);
  ASSERT_EQ(r.Parcelas.size(), 2u);
  // 100 nine days of interest at 2/30 = 0,067 a day: 0,60; flat 5 % of each; 10,00 shared as 5,56 and 4,44.
  EXPECT_EQ(r.Parcelas[0].Valorjuros, Currency(0.6));
  EXPECT_EQ(r.Parcelas[0].Valorjurostotal, Currency(5));
  EXPECT_EQ(r.Parcelas[0].Valormulta, Currency(5.56));
  EXPECT_EQ(r.Parcelas[1].Valorjurostotal, Currency(4));
  EXPECT_EQ(r.Parcelas[1].Valormulta, Currency(4.44));
  EXPECT_EQ(r.TotalJuros, Currency(9.6));
  EXPECT_EQ(r.TotalMulta, Currency(10));
  EXPECT_EQ(r.TotalPagar, Currency(199.6));
  // Every charge is stored with its own instalment, each in its own column.
  EXPECT_TRUE(r.QuitaContas());
  EXPECT_EQ(Texto("select string_agg(concat_ws('|', valorjuros::numeric(15,2), valorjurostotal::numeric(15,2), "
                  "valormulta::numeric(15,2), valordesconto::numeric(15,2), valordescontoporcentagem::numeric(15,2), "
                  "porcentagemjuros::numeric(15,2), porcentagemjurostotal::numeric(15,2), "
                  "porcentagemdesconto::numeric(15,2), valortotal::numeric(15,2)), ' ' order by codcontasarecebeer) "
                  "from contasareceber where codcontasarecebeer in (501, 502)"),
            QStringLiteral("0.60|5.00|5.56|0.00|0.00|2.00|5.00|0.00|111.16 0.00|4.00|4.44|0.00|0.00|0.00|5.00|0.00|88.44"));
}

// A charge setting left null counts as 0, the simple mode as off: nine days of the full daily rate and
// nothing else; a null daily rate charges only the percent fine.
TEST_F(Quitacao, ANullChargeSettingCountsAsZeroOrOff)
{
  const struct {
    const char* config;
    double juros, multa, total;
  } casos[] = {
      {"financjurosdia = 1, jurossimplescontasareceber = null, financjurostotal = null, financvalormulta = null, "
       "financporcmulta = null",
       9, 0, 109},
      {"financjurosdia = null, jurossimplescontasareceber = null, financjurostotal = null, financvalormulta = null, "
       "financporcmulta = 2",
       0, 2, 102},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.config);
    Executa(QStringLiteral("update configuracao set %1").arg(QString::fromLatin1(k.config)));
    auto r = Carregada();
    r.Marca(0, true);
    EXPECT_EQ(r.TotalJuros, Currency(k.juros));
    EXPECT_EQ(r.TotalMulta, Currency(k.multa));
    EXPECT_EQ(r.TotalPagar, Currency(k.total));
  }
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

TEST_F(Quitacao, SettingsOfInterestUnreadableLoadTheListWithoutCharges)
{
  Executa("update configuracao set financjurosdia = 1, financporcmulta = 2");
  TQuitaContaReceberRegras lida;
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("configuracao"), QStringLiteral("table"));
    lida.CarregaContasCliente(Cliente);
  }
  TQuitaContaReceberRegras* r = &lida;
  EXPECT_EQ(presenter->Textos(),
            QStringList{QStringLiteral("Erro ao carregar config. de juros/multa: Erro no banco de dados")});
  ASSERT_EQ(r->Parcelas.size(), 2u);
  r->Marca(0, true); // overdue, yet nothing is charged
  EXPECT_EQ(r->TotalJuros, Currency(0));
  EXPECT_EQ(r->TotalMulta, Currency(0));
  EXPECT_EQ(r->TotalPagar, Currency(100));
  EXPECT_TRUE(bvtest::LogDeErros().contains(QStringLiteral("42P01")));
}

// The settlement's receipt carries the instalments marked and the items behind them only: an open instalment
// of an order, left unmarked, brings none of its items.
TEST_F(Quitacao, TheReceiptListsOnlyWhatWasMarked)
{
  Executa("update configuracao set pdvvisualizarimpressoes = true;"
          "update configuracao2 set pdv_exibeitens_reciboquitacao = true;"
          "insert into produto (codproduto, descricao, unidademedida, preco, inativo, tipo) values "
          "(905, 'Abacaxi', 'UN', 6, false, 'Normal') on conflict (codproduto) do update set descricao = 'Abacaxi';"
          "insert into pedidovenda (codpedidovenda, datapedido) values (60, current_date);"
          "insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valortotal) values (60, 905, 1, 6);"
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, valor, "
          "valortotal, valorresto, situacao, codplanoconta, codpedidovenda, parcela, codformapagamento) values "
          "(504, 70, 'P60/1', current_date, current_date + 30, 6, 6, 6, '0', 7, 60, '1/1', 20)");
  estacao->RelerConfiguracao();
  const auto conexao = bvtest::caixa::Estacao(); // the station's settings choose the preview
  QStringList impressos;
  bv::ganchos::VisualizaRelatorio = [&](const bv::report::RelatorioPreparado& p, const std::function<void()>&) {
    QStringList linhas;
    for (const auto& pagina : p.Paginas)
      for (const auto& item : pagina.Itens) linhas << item.Linhas;
    impressos << linhas.join(u'\n');
  };
  struct Solta {
    ~Solta() { bv::ganchos::VisualizaRelatorio.Esvazia(); }
  } solta;
  auto r = Carregada();
  ASSERT_EQ(r.Parcelas.size(), 3u);
  ASSERT_EQ(r.Parcelas[0].Codcontasarecebeer, 501);
  r.Marca(0, true);
  r.ValorRecebido = Currency(100);
  ASSERT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
  ASSERT_EQ(impressos.size(), 1);
  const QString recibo = impressos[0];
  for (const char* e : {"R E C I B O", "41/1", "Arroz"})
    EXPECT_TRUE(recibo.contains(QString::fromUtf8(e))) << e << "\n" << recibo.toStdString();
  for (const char* e : {"P60/1", "Abacaxi"})
    EXPECT_FALSE(recibo.contains(QString::fromUtf8(e))) << e << "\n" << recibo.toStdString();
}

TEST_F(Quitacao, F1ReopensOnlyWithTheSettingAndAnAdministratorAndRecomputesTheTotals)
{
  const struct {
    const char* caso;
    bool ligado;
    int responde;       // the employee who answers (0: nobody, the prompt cancelled)
    bool administrador; // ... an administrator
    size_t autorizacoes;
    QStringList janelas, textos;
  } casos[] = {
      {"switched off", false, 0, false, 0, {}, {}},
      {"administrator refused", true, 0, false, 1, {}, {}},
      {"administrator consented", true, 5, true, 1, {"TFReabrirParcelaQuitada"}, {}},
      {"an employee who is no administrator", true, 5, false, 1, {}, {"Senha Incorreta!"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa("update configuracao2 set pdvreabrirparcelas = :l", {{"l", k.ligado}});
    estacao->RelerConfiguracao();
    auto r = Carregada();
    r.Marca(1, true);
    r.ValorRecebido = Currency(10);
    presenter->autorizacoes.clear();
    if (k.responde) {
      Executa("delete from funcionario where codfuncionario = 5");
      Executa("insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values (5, "
              "'ana', 'x', 'Ana Gerente', :a, false)",
              {{"a", k.administrador}});
      bvtest::SenhasComoHash(*Conexao());
      presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, k.responde, "x", {}});
    }
    presenter->autorizacoesVistas.clear();
    presenter->janelasVistas.clear();
    r.ReabrirParcelas();
    EXPECT_EQ(presenter->autorizacoesVistas.size(), k.autorizacoes);
    EXPECT_EQ(presenter->janelasVistas, k.janelas);
    EXPECT_EQ(presenter->Textos(), k.textos);
    EXPECT_EQ(r.ValorRecebido, r.TotalPagar);
  }
}

TEST_F(Quitacao, PartialSettlementLeavesTheRemainingInstalment)
{
  const QString vencimento = bv::DateToStr(TDate(bv::Date().Val + 15));
  // The window opens with the marked total, the value received, the remainder and today as the due date.
  const QString antes = bv::DateToStr(bv::Date());
  QStringList aberta;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& j = dynamic_cast<TParcelaRestoRegras&>(p);
    aberta = {j.TotalSelecionado.ToString(), j.TotalPagamento.ToString(), j.Restante.ToString(), j.DataVencimento};
    j.DataVencimento = vencimento;
    return j.Confirmar();
  });
  auto r = Carregada();
  r.MarcaParcelas(true);
  r.ValorRecebido = Currency(130);
  EXPECT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
  ASSERT_EQ(aberta.size(), 4);
  EXPECT_EQ(aberta.mid(0, 3), (QStringList{Currency(180).ToString(), Currency(130).ToString(), Currency(50).ToString()}));
  EXPECT_TRUE(aberta[3] == antes || aberta[3] == bv::DateToStr(bv::Date())) << aberta[3].toStdString();
  EXPECT_EQ(Parcela(501), QStringLiteral("1|100.00|0.00|100.00|1|t"));
  EXPECT_EQ(Parcela(502), QStringLiteral("1|30.00|50.00|80.00|1|t"));
  EXPECT_EQ(Livro(), QStringLiteral("E|100.00|501|Conta a Receber (PDV) de N° 41/1;E|30.00|502|Conta a Receber (PDV) de N° 41/2"));
  EXPECT_EQ(
      Texto(QStringLiteral("select concat_ws('|', documento, parcela, situacao, valor::numeric(15,2), "
                           "valorresto::numeric(15,2), resto, geradopor, vinculo, codcliente, codvenda, "
                           "%1, to_char(datavencimento, 'DD/MM/YYYY')) "
                           "from contasareceber where resto is not null")
                .arg(HojeDesde("dataemissao"))),
      QStringLiteral("R 41/1|1/1|0|50.00|50.00|501|501|501|70|10|t|") + vencimento);
  EXPECT_TRUE(presenter->Textos().contains("Contas Quitadas com Sucesso!"));
}

// The remaining instalment takes the first marked instalment's account, customer, note, bearer and bank
// number, and its seller, sale, form and booklet only when above 0; its value columns are the remainder and
// its flags start false, whatever either instalment holds.
TEST_F(Quitacao, TheRemainderTakesOnlyWhatTheFirstMarkedInstalmentGivesIt)
{
  const struct {
    const char* caso;
    const char* codigos; // of the first marked instalment
    const char* esperado;
  } casos[] = {
      {"codes above 0", "codvendedor = 4, codvenda = 10, codformapagamento = 20, codcarne = 3", "4|10|20|3"},
      {"codes of 0 or below", "codvendedor = 0, codvenda = -1, codformapagamento = 0, codcarne = -2",
       "null|null|null|null"},
  };
  // The flags' columns default to false: set true here, only the remainder's own writing gives false.
  const auto padrao = [](const char* valor) {
    Executa(QStringLiteral("alter table contasareceber alter column exportado set default %1, alter column "
                           "marcadorguia set default %1, alter column fiscal set default %1, alter column boleto "
                           "set default %1")
                .arg(QLatin1String(valor)));
  };
  padrao("true");
  const struct Volta {
    decltype(padrao)& p;
    ~Volta() { p("false"); }
  } volta{padrao};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa(QStringLiteral("update contasareceber set observacao = 'Obs 1', portador = 'Banco 1', nossonumero = "
                           "'NN1', exportado = true, marcadorguia = true, fiscal = true, boleto = true, %1 where "
                           "codcontasarecebeer = 501; update contasareceber set codplanoconta = 8, observacao = "
                           "'Obs 2', portador = 'Banco 2', nossonumero = 'NN2', codvendedor = 9, codcarne = 9 where "
                           "codcontasarecebeer = 502")
                .arg(QString::fromUtf8(k.codigos)));
    RespondeResto(bv::DateToStr(TDate(bv::Date().Val + 15)));
    auto r = Carregada();
    r.MarcaParcelas(true);
    r.ValorRecebido = Currency(130);
    ASSERT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(Texto("select concat_ws('|', codplanoconta, codcliente, observacao, portador, nossonumero, "
                    "valor::numeric(15,2), valorresto::numeric(15,2), valortotal::numeric(15,2), exportado, "
                    "marcadorguia, fiscal, boleto) from contasareceber where resto = 501"),
              QStringLiteral("7|70|Obs 1|Banco 1|NN1|50.00|50.00|50.00|f|f|f|f"));
    EXPECT_EQ(Texto("select concat_ws('|', coalesce(codvendedor::text, 'null'), coalesce(codvenda::text, 'null'), "
                    "coalesce(codformapagamento::text, 'null'), coalesce(codcarne::text, 'null')) from "
                    "contasareceber where resto = 501"),
              QString::fromUtf8(k.esperado));
  }
}

// The remainder's document: "R " before the first marked document unless it starts so, then cut to 250.
TEST_F(Quitacao, TheRemaindersDocumentIsMarkedOnceAndCut)
{
  const struct {
    QString documento, esperado;
  } casos[] = {
      {QStringLiteral("123/1"), QStringLiteral("R 123/1")},
      {QStringLiteral("R 123/1"), QStringLiteral("R 123/1")},
      {QStringLiteral("R123/1"), QStringLiteral("R R123/1")},
      {QStringLiteral("r 123/1"), QStringLiteral("R r 123/1")},
      {QString(255, QLatin1Char('7')), QStringLiteral("R ") + QString(248, QLatin1Char('7'))},
      {QStringLiteral("R ") + QString(253, QLatin1Char('7')), QStringLiteral("R ") + QString(248, QLatin1Char('7'))},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.documento.left(10).toStdString());
    SetUp();
    Executa("update contasareceber set documento = :d where codcontasarecebeer = 501", {{"d", k.documento}});
    RespondeResto(bv::DateToStr(TDate(bv::Date().Val + 15)));
    auto r = Carregada();
    r.Marca(0, true);
    r.ValorRecebido = Currency(40);
    ASSERT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(Texto("select documento from contasareceber where resto = 501"), k.esperado);
  }
}

// A failure storing the remaining instalment settles nothing: the marked instalments stay open and no
// cash-book row is left, and the next settlement stores its own remainder only.
TEST_F(Quitacao, AFailureStoringTheRemainderSettlesNothing)
{
  RespondeResto(bv::DateToStr(TDate(bv::Date().Val + 15)));
  auto r = Carregada();
  r.MarcaParcelas(true);
  r.ValorRecebido = Currency(130);
  {
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("contasareceber"), QStringLiteral("P0001"));
    EXPECT_FALSE(r.QuitaContas());
  }
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Impossível Quitar Contas!\r\nErro no banco de dados")});
  EXPECT_EQ(Receber("situacao = '1'"), 0);
  EXPECT_EQ(Receber("resto is not null"), 0);
  EXPECT_EQ(Livro(), QString());

  RespondeResto(bv::DateToStr(TDate(bv::Date().Val + 15)));
  auto s = Carregada();
  s.MarcaParcelas(true);
  s.ValorRecebido = Currency(120);
  ASSERT_TRUE(s.QuitaContas()) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select string_agg(valor::numeric(15,2)::text, ' ') from contasareceber where resto is not null"),
            QStringLiteral("60.00"));
}

TEST_F(Quitacao, LessThanHalfACentShortSettlesInFullWithoutARemainder)
{
  // Exactly half a cent short rounds to the even cent below: 0,00.
  for (const double recebido : {179.996, 179.995}) {
    SCOPED_TRACE(recebido);
    SetUp();
    auto r = Carregada();
    r.MarcaParcelas(true);
    r.ValorRecebido = Currency(recebido);
    EXPECT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
    EXPECT_FALSE(presenter->janelasVistas.contains(QStringLiteral("TFParcelaResto")));
    EXPECT_EQ(Parcela(501), QStringLiteral("1|100.00|0.00|100.00|1|t"));
    EXPECT_EQ(Parcela(502), QStringLiteral("1|80.00|0.00|80.00|1|t"));
    EXPECT_EQ(Receber("resto is not null"), 0);
  }
}

TEST_F(Quitacao, NothingReceivedAndTheDueDateOfTheRemainder)
{
  // The due date before the emission date is refused until a valid one is typed; no date is refused
  // even where retroactive due dates are allowed.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TParcelaRestoRegras&>(p);
    r.DataVencimento = QStringLiteral("31/02/2026");
    for (const bool retroativo : {true, false}) {
      r.PermiteRetroativo = retroativo;
      EXPECT_FALSE(r.Confirmar()) << retroativo;
    }
    r.DataVencimento = bv::DateToStr(TDate(bv::Date().Val - 1));
    EXPECT_FALSE(r.Confirmar());
    r.DataVencimento = bv::DateToStr(bv::Date()); // the emission day itself is accepted
    return r.Confirmar();
  });
  auto r = Carregada();
  r.MarcaParcelas(true);
  r.ValorRecebido = Currency(0);
  EXPECT_TRUE(r.QuitaContas());
  EXPECT_EQ(presenter->Textos().mid(0, 3),
            (QStringList{"Informe uma data de vencimento válida!", "Informe uma data de vencimento válida!",
                         "Data de Vencimento Não Pode Ser Menor Que a Data de Emissão!"}));
  EXPECT_EQ(Parcela(501), QStringLiteral("1|0.00|100.00|100.00|1|t"));
  EXPECT_EQ(Parcela(502), QStringLiteral("1|0.00|80.00|80.00|1|t"));
  EXPECT_EQ(Livro(), QString());
  EXPECT_EQ(Texto("select valor::numeric(15,2) from contasareceber where resto = 501"),
            QStringLiteral("180"));

  // The window abandoned: nothing is settled.
  SetUp();
  RespondeResto(QString(), false);
  auto s = Carregada();
  s.MarcaParcelas(true);
  s.ValorRecebido = Currency(10);
  EXPECT_FALSE(s.QuitaContas());
  EXPECT_EQ(Receber("situacao = '1'"), 0);
  EXPECT_EQ(Receber(), 3);
}

TEST_F(Quitacao, TheRemaindersDueDateIsCheckedAgainstTheDateTheSettingsChoose)
{
  // 501 was issued forty days ago; a due date thirty days ago lies between that day and the payment. With
  // retroactive due dates allowed, any date is taken.
  const struct {
    bool emissaoOriginal, vencimentoOriginal, retroativo, aceita;
  } casos[] = {{false, false, false, false}, {false, true, false, false}, {true, false, false, false},
               {true, true, false, true},    {false, false, true, true},  {true, false, true, true}};
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.emissaoOriginal << k.vencimentoOriginal << k.retroativo);
    SetUp();
    Executa("update configuracao set restocomdataemissaooriginal = :e, restocomdatavencimentooriginal = :v, "
            "permitirvencimentoretroativoparcelaresto = :r",
            {{"e", k.emissaoOriginal}, {"v", k.vencimentoOriginal}, {"r", k.retroativo}});
    estacao->RelerConfiguracao();
    RespondeResto(bv::DateToStr(TDate(bv::Date().Val - 30)));
    auto r = Carregada();
    r.Marca(0, true);
    r.ValorRecebido = Currency(40);
    EXPECT_EQ(r.QuitaContas(), k.aceita);
    EXPECT_EQ(presenter->Textos().contains(QStringLiteral("Data de Vencimento Não Pode Ser Menor Que a Data de Emissão!")),
              !k.aceita);
    EXPECT_EQ(Receber("resto = 501"), k.aceita ? 1 : 0);
    // The remainder is stored as issued on the first instalment's emission day when so set, else on the
    // payment day.
    if (k.aceita)
      EXPECT_EQ(Receber(k.emissaoOriginal ? "resto = 501 and dataemissao = (select p.dataemissao from "
                                            "contasareceber p where p.codcontasarecebeer = 501)"
                                          : "resto = 501 and dataemissao = current_date"),
                1);
  }
}

// Of two marked instalments issued on different days, the first marked (due first) gives the remainder its
// emission day and the day its due date is checked against.
TEST_F(Quitacao, TheFirstMarkedInstalmentGivesTheRemaindersEmissionDay)
{
  Executa("update contasareceber set dataemissao = current_date - 10 where codcontasarecebeer = 502;"
          "update configuracao set restocomdataemissaooriginal = true, restocomdatavencimentooriginal = true, "
          "permitirvencimentoretroativoparcelaresto = false");
  estacao->RelerConfiguracao();
  // Twenty days ago: after 501's emission, before 502's.
  RespondeResto(bv::DateToStr(TDate(bv::Date().Val - 20)));
  auto r = Carregada();
  r.MarcaParcelas(true);
  r.ValorRecebido = Currency(130);
  ASSERT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Receber("resto = 501 and dataemissao = (select p.dataemissao from contasareceber p where "
                    "p.codcontasarecebeer = 501)"),
            1);
}

TEST_F(Quitacao, ReopeningRemovesTheRemainderAndTheSettlementRows)
{
  RespondeResto(bv::DateToStr(TDate(bv::Date().Val + 15)));
  auto r = Carregada();
  r.MarcaParcelas(true);
  r.ValorRecebido = Currency(130);
  // Listed from the day read before the settlement, so that a midnight during it cannot leave it out.
  const TDate dia = bv::Date();
  ASSERT_TRUE(r.QuitaContas());
  Executa("insert into reciboquitacao (codcontasareceber) values (501), (502);"
          "insert into pgtocontasareceber (codcontasareceber, valor) values (501, 100);");

  TReabrirParcelasRegras a;
  a.Codcliente = Cliente;
  a.DataFiltro = bv::DateToStr(dia);
  ASSERT_TRUE(a.Filtra());
  ASSERT_EQ(a.Parcelas.size(), 2u);
  // Reopening the second undoes the whole settlement: its unpaid 50 lived in the remainder made from the
  // first, so both are owed again, in full, and the remainder goes.
  a.Parcelas[1].Marcado = true;
  EXPECT_TRUE(a.ReabreParcelasMarcadas());
  EXPECT_EQ(Parcela(501), QStringLiteral("0|0.00|100.00|100.00|1"));
  EXPECT_EQ(Parcela(502), QStringLiteral("0|0.00|80.00|80.00|1"));
  EXPECT_EQ(Receber("resto is not null"), 0);
  EXPECT_EQ(Livro(), QString());
  EXPECT_EQ(Texto("select count(*) from reciboquitacao"), QStringLiteral("0"));
  EXPECT_EQ(Texto("select count(*) from pgtocontasareceber"), QStringLiteral("0"));
  EXPECT_EQ(Receber("parcelareaberta"), 2);
  EXPECT_EQ(Receber("grupoquitacaoresto is not null"), 0);
  EXPECT_EQ(Receber(), 3);
  EXPECT_TRUE(a.Parcelas.empty());

  // Settled in full, each instalment stands by itself: reopening one leaves the other settled.
  presenter->vistos.clear();
  auto s = Carregada();
  s.MarcaParcelas(true);
  ASSERT_TRUE(s.QuitaContas());
  ASSERT_TRUE(a.Filtra());
  ASSERT_EQ(a.Parcelas.size(), 2u);
  a.Parcelas[0].Marcado = true;
  EXPECT_TRUE(a.ReabreParcelasMarcadas());
  EXPECT_EQ(Parcela(501), QStringLiteral("0|0.00|100.00|100.00|1"));
  EXPECT_EQ(Parcela(502), QStringLiteral("1|80.00|0.00|80.00|1|t"));
  EXPECT_EQ(Livro(), QStringLiteral("E|80.00|502|Conta a Receber (PDV) de N° 41/2"));

  presenter->vistos.clear();
  a.DataFiltro = QStringLiteral("  /  /    ");
  EXPECT_FALSE(a.Filtra());
  EXPECT_EQ(presenter->Textos(), QStringList{"Selecione uma Data Válida!"});
  // A day that does not exist is emptied, so "Reabrir" then reads no list again and says nothing more.
  presenter->vistos.clear();
  a.DataFiltro = QStringLiteral("31/02/2026");
  EXPECT_FALSE(a.Filtra());
  EXPECT_TRUE(a.DataFiltro.isEmpty());
  EXPECT_TRUE(a.ReabreParcelasMarcadas());
  EXPECT_EQ(presenter->Textos(), QStringList{"Selecione uma Data Válida!"});
}

// The database failing on the second of two marked instalments: the failure is shown, and the first,
// reopened in the same work, is settled again with its cash-book row.
TEST_F(Quitacao, AReopeningTheDatabaseFailsReopensNothing)
{
  auto r = Carregada();
  r.MarcaParcelas(true);
  const TDate dia = bv::Date();
  ASSERT_TRUE(r.QuitaContas());
  const QString livro = Livro();
  Executa("create function falha_livro() returns trigger language plpgsql as $$ begin if old.codcontasareceber = "
          "502 then raise exception 'disco cheio'; end if; return old; end $$; create trigger falha_livro before "
          "delete on livrocaixa for each row execute function falha_livro()");
  TReabrirParcelasRegras a;
  a.Codcliente = Cliente;
  a.DataFiltro = bv::DateToStr(dia);
  const bool filtrou = a.Filtra();
  a.MarcaParcelas(true);
  presenter->vistos.clear();
  const bool reabriu = a.ReabreParcelasMarcadas();
  const QStringList textos = presenter->Textos();
  Executa("drop trigger falha_livro on livrocaixa; drop function falha_livro()");
  ASSERT_TRUE(filtrou);
  EXPECT_FALSE(reabriu);
  EXPECT_EQ(textos, QStringList{"Impossível Reabrir Parcelas!\r\nErro no banco de dados"});
  EXPECT_EQ(Parcela(501).left(2), QStringLiteral("1|"));
  EXPECT_EQ(Parcela(502).left(2), QStringLiteral("1|"));
  EXPECT_EQ(Livro(), livro);
  EXPECT_EQ(a.Parcelas.size(), 2u) << "the list read again";
}

// The documents the reopening window lists, in its order.
QString Listadas(const TReabrirParcelasRegras& a)
{
  QStringList d;
  for (const TParcelaQuitada& p : a.Parcelas) d << p.Documento;
  return d.join('|');
}

TEST_F(Quitacao, TheReopeningListStartsAtTheChosenDayOldestFirstAndF1ListsWhatItReopened)
{
  auto r = Carregada();
  r.MarcaParcelas(true);
  ASSERT_TRUE(r.QuitaContas());
  // 41/2 settled three days ago, 41/1 yesterday, an older one six days ago; another customer's today; one
  // with a settlement day that is not settled. The days and the filters count from one today, read once.
  const TDate hoje = bv::Date();
  const auto dia = [&](int dias) {
    return QStringLiteral("date '%1'").arg(bv::ToQDate(hoje.Val - dias).toString(Qt::ISODate));
  };
  Executa(QStringLiteral("update contasareceber set dataquitacao = %1 where codcontasarecebeer = 502;"
                         "update contasareceber set dataquitacao = %2 where codcontasarecebeer = 501;"
                         "update contasareceber set situacao = '1', dataquitacao = %3 where codcontasarecebeer = 503;"
                         "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, "
                         "datavencimento, dataquitacao, valor, valortotal, valorresto, valorrecebido, situacao) values "
                         "(505, 70, '38/1', %4, %5, %6, 5, 5, 0, 5, '1'), (506, 70, '39/1', %4, %5, %7, 5, 5, 5, 0, '2')")
              .arg(dia(3), dia(1), dia(0), dia(60), dia(30), dia(6), dia(2)));
  TReabrirParcelasRegras a;
  a.Codcliente = Cliente;
  const struct {
    int dias;
    const char* listadas;
  } casos[] = {{0, ""}, {1, "41/1"}, {3, "41/2|41/1"}, {10, "38/1|41/2|41/1"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.dias);
    a.DataFiltro = bv::DateToStr(TDate(hoje.Val - k.dias));
    ASSERT_TRUE(a.Filtra());
    EXPECT_EQ(Listadas(a), QString::fromUtf8(k.listadas));
  }

  // "Reabrir" with nothing marked reads the list again and changes nothing.
  Executa(QStringLiteral("update contasareceber set dataquitacao = %1 where codcontasarecebeer = 505").arg(dia(2)));
  EXPECT_TRUE(a.ReabreParcelasMarcadas());
  EXPECT_EQ(Listadas(a), QStringLiteral("41/2|38/1|41/1"));
  EXPECT_EQ(Receber("situacao = '1'"), 4);

  // F1: the window opens on today's settlements; what it reopens is listed among the open ones on return.
  Executa(QStringLiteral("update contasareceber set dataquitacao = %1 where codcontasarecebeer = 501;").arg(dia(0)) +
          "update configuracao2 set pdvreabrirparcelas = true;"
          "delete from funcionario where codfuncionario = 5; insert into funcionario (codfuncionario, usuario, "
          "senha, nome, administrador, inativo) values (5, 'ana', 'x', 'Ana Gerente', true, false)");
  bvtest::SenhasComoHash(*Conexao());
  estacao->RelerConfiguracao();
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  presenter->janelas.push_back([hoje](bv::ui::PedidoJanela& p) {
    auto& w = dynamic_cast<TReabrirParcelasRegras&>(p);
    // A midnight since today was read opens it on the next day: list from that day instead.
    if (w.DataFiltro != bv::DateToStr(hoje)) {
      EXPECT_EQ(w.DataFiltro, bv::DateToStr(TDate(hoje.Val + 1)));
      w.DataFiltro = bv::DateToStr(hoje);
      EXPECT_TRUE(w.Filtra());
    }
    EXPECT_EQ(Listadas(w), QStringLiteral("41/1"));
    w.MarcaParcelas(true);
    return w.ReabreParcelasMarcadas();
  });
  auto s = Carregada();
  EXPECT_TRUE(s.Parcelas.empty());
  presenter->vistos.clear();
  s.ReabrirParcelas();
  ASSERT_EQ(s.Parcelas.size(), 1u);
  EXPECT_EQ(s.Parcelas[0].Documento, QStringLiteral("41/1"));
  EXPECT_EQ(Parcela(501).left(2), QStringLiteral("0|"));
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
}

// What customer 70 owes and what the cash book holds.
QString Devido()
{
  return Texto("select to_char(coalesce(sum(valor), 0), 'FM99990.00') from contasareceber where codcliente = 70 and "
               "situacao = '0'");
}
QString LivroCaixa()
{
  return Texto("select to_char(coalesce(sum(valor), 0), 'FM99990.00') from livrocaixa");
}

// The settlement of 41/1 and 41/2 with 130 (R 41/1 owes 50), then R 41/1 and 41/3 (25) settled together
// in full or with 60 (R 41/1 paid 50, 41/3 paid 10, a new R 41/1 owes 15). The reopening of the first waits
// for the later one, which the sentence names; marked together, the later goes first. At every step the
// customer owes what the settlements still standing left unpaid, and owed plus cash book is his debt.
TEST_F(Quitacao, AChainOfSettlementsReopensFromItsLastWithEveryCentavoOnce)
{
  for (const bool resto : {true, false})
    for (const bool juntas : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1%2").arg(resto ? "with a remainder" : "in full", juntas ? ", marked together" : "")
                       .toStdString());
      SetUp();
      Executa("insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
              "valor, valortotal, valorresto, situacao, codplanoconta, codvenda, parcela, codformapagamento) values "
              "(504, 70, '41/3', current_date - 40, current_date + 50, 25, 25, 25, '0', 7, 10, '3/3', 20)");
      const auto quita = [&](int marcadas, double recebido) {
        RespondeResto(bv::DateToStr(TDate(bv::Date().Val + 15)));
        auto r = Carregada();
        for (int i = 0; i < marcadas; ++i) r.Marca(i, true);
        r.ValorRecebido = Currency(recebido);
        ASSERT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
        presenter->janelas.clear();
      };
      quita(2, 130);
      ASSERT_EQ(Texto("select documento from contasareceber where resto = 501"), QStringLiteral("R 41/1"));
      quita(2, resto ? 60 : 75);
      EXPECT_EQ(Devido(), resto ? "15.00" : "0.00");
      EXPECT_EQ(LivroCaixa(), resto ? "190.00" : "205.00");
      const int32_t r1 = Texto("select codcontasarecebeer from contasareceber where resto = 501").toInt();
      // A first instalment whose document already begins with "R " gives its remainder the same document.
      if (resto) {
        EXPECT_EQ(Texto("select documento from contasareceber where resto = :k", {{"k", r1}}), QStringLiteral("R 41/1"));
      }
      const QString quando = Texto("select to_char(dataquitacao, 'DD/MM/YYYY') || ' às ' || horaquitacao from "
                                   "contasareceber where codcontasarecebeer = :k",
                                   {{"k", r1}});
      // Reopens the marked instalments; true when they reopened.
      const auto reabre = [&](QList<int32_t> marcadas) {
        presenter->vistos.clear();
        TReabrirParcelasRegras a;
        a.Codcliente = Cliente;
        a.DataFiltro = desde.toString(QStringLiteral("dd/MM/yyyy")); // the settlements are from then on
        EXPECT_TRUE(a.Filtra());
        for (TParcelaQuitada& p : a.Parcelas) p.Marcado = marcadas.contains(p.Codcontasarecebeer);
        return a.ReabreParcelasMarcadas();
      };
      if (juntas) {
        EXPECT_TRUE(reabre({501, r1})) << presenter->Textos().join('|').toStdString();
      } else {
        EXPECT_FALSE(reabre({501}));
        EXPECT_EQ(presenter->Textos(),
                  QStringList{QStringLiteral("A Parcela 41/1 Não Pode Ser Reaberta: o Resto da Sua Quitação Foi "
                                             "Quitado Depois. Reabra Primeiro a Parcela R 41/1, Quitada em %1. "
                                             "Nenhuma Parcela Foi Reaberta.")
                                  .arg(quando)});
        EXPECT_EQ(Devido(), resto ? "15.00" : "0.00");
        EXPECT_EQ(LivroCaixa(), resto ? "190.00" : "205.00");
        EXPECT_TRUE(reabre({r1})) << presenter->Textos().join('|').toStdString();
        // Undone whole when it left a remainder; in full, R 41/1 alone and 41/3 keeps its payment.
        EXPECT_EQ(Devido(), resto ? "75.00" : "50.00");
        EXPECT_EQ(LivroCaixa(), resto ? "130.00" : "155.00");
        EXPECT_TRUE(reabre({501})) << presenter->Textos().join('|').toStdString();
      }
      EXPECT_EQ(Devido(), resto ? "205.00" : "180.00");
      EXPECT_EQ(LivroCaixa(), resto ? "0.00" : "25.00");
      EXPECT_EQ(Receber("resto is not null"), 0);
      EXPECT_EQ(Parcela(504).left(2), resto ? "0|" : "1|");
    }
}

// Two tills reopening 41/1 and 41/2 of one settlement at once: the second waits for the first (seen in
// pg_stat_activity), no deadlock, and is told that the first reopened it; the settlement is undone once.
TEST_F(Quitacao, TwoTillsReopeningTwoInstalmentsOfOneSettlement)
{
  RespondeResto(bv::DateToStr(TDate(bv::Date().Val + 15)));
  auto r = Carregada();
  r.MarcaParcelas(true);
  r.ValorRecebido = Currency(130);
  ASSERT_TRUE(r.QuitaContas());
  TReabrirParcelasRegras a;
  a.Codcliente = Cliente;
  a.DataFiltro = desde.toString(QStringLiteral("dd/MM/yyyy")); // the settlements are from then on
  ASSERT_TRUE(a.Filtra());
  ASSERT_EQ(a.Parcelas.size(), 2u);
  a.Parcelas[1].Marcado = true; // 41/2

  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  std::promise<void> reabriu;
  std::thread dela([&] {
    bv::EmTransacao(outra.get(), [&] {
      EXPECT_EQ(TController_ContasaReceber::ReabrirParcela(501, QStringLiteral("1"), outra.get()),
                (QList<int32_t>{501, 502}));
      reabriu.set_value();
      EXPECT_TRUE(bvtest::EsperaSessaoBloqueada(bvtest::PgSchema())) << "this till did not wait";
    });
  });
  reabriu.get_future().wait();
  presenter->vistos.clear();
  EXPECT_FALSE(a.ReabreParcelasMarcadas());
  dela.join();
  EXPECT_EQ(presenter->Textos(),
            QStringList{"A Parcela 41/2 Já Foi Reaberta ou Alterada em Outro Caixa! Nenhuma Parcela Foi Reaberta."});
  EXPECT_EQ(Parcela(501), QStringLiteral("0|0.00|100.00|100.00|1"));
  EXPECT_EQ(Parcela(502), QStringLiteral("0|0.00|80.00|80.00|1"));
  EXPECT_EQ(Receber("resto is not null"), 0);
  EXPECT_EQ(Devido(), "180.00");
  EXPECT_EQ(LivroCaixa(), "0.00");
  EXPECT_TRUE(a.Parcelas.empty()) << "the list read again";
}

// A reopening of the settlement that made R 41/1 beside a settlement of R 41/1 and 41/3 at once. The
// reopening first: the settlement waits, is told R 41/1 changed and settles nothing. The settlement first
// (by a till, under the customer's lock, or by a writer that takes none): the reopening waits, is told to
// reopen that settlement first and reopens nothing.
TEST_F(Quitacao, AReopeningBesideASettlementOfItsRemainder)
{
  const auto prepara = [&] {
    SetUp();
    Executa("insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
            "valor, valortotal, valorresto, situacao, codplanoconta, codvenda, parcela, codformapagamento) values "
            "(504, 70, '41/3', current_date - 40, current_date + 50, 25, 25, 25, '0', 7, 10, '3/3', 20)");
    RespondeResto(bv::DateToStr(TDate(bv::Date().Val + 15)));
    auto r = Carregada();
    r.Marca(0, true);
    r.Marca(1, true);
    r.ValorRecebido = Currency(130);
    ASSERT_TRUE(r.QuitaContas());
    presenter->janelas.clear();
  };
  const auto r1 = [] { return Texto("select codcontasarecebeer from contasareceber where resto = 501").toInt(); };

  {
    SCOPED_TRACE("the reopening first");
    prepara();
    auto s = Carregada();
    s.MarcaParcelas(true); // R 41/1 and 41/3
    ASSERT_EQ(s.TotalPagar, Currency(75));
    auto outra = bvtest::OpenConnection(bvtest::PgSchema());
    std::promise<void> reabriu;
    std::thread dela([&] {
      bv::EmTransacao(outra.get(), [&] {
        TController_ContasaReceber::ReabrirParcela(501, QStringLiteral("1"), outra.get());
        reabriu.set_value();
        EXPECT_TRUE(bvtest::EsperaSessaoBloqueada(bvtest::PgSchema())) << "this till did not wait";
      });
    });
    reabriu.get_future().wait();
    presenter->vistos.clear();
    EXPECT_FALSE(s.QuitaContas());
    dela.join();
    EXPECT_EQ(presenter->Textos(), QStringList{"A Parcela R 41/1 Já Foi Quitada ou Alterada em Outro Caixa! Nenhuma "
                                               "Parcela Foi Quitada."});
    EXPECT_EQ(Parcela(504).left(2), "0|");
    EXPECT_EQ(Devido(), "205.00");
    EXPECT_EQ(LivroCaixa(), "0.00");
  }
  for (const bool trava : {true, false}) {
    SCOPED_TRACE(trava ? "the settlement first, by a till" : "the settlement first, by a writer without the lock");
    prepara();
    const int32_t resto = r1();
    TReabrirParcelasRegras a;
    a.Codcliente = Cliente;
    a.DataFiltro = desde.toString(QStringLiteral("dd/MM/yyyy")); // the settlements are from then on
    ASSERT_TRUE(a.Filtra());
    for (TParcelaQuitada& p : a.Parcelas) p.Marcado = p.Codcontasarecebeer == 501;
    const QDate hoje = QDate::currentDate(); // the other till's settlement day, read once
    auto outra = bvtest::OpenConnection(bvtest::PgSchema());
    std::promise<void> quitou;
    std::thread dela([&] {
      bv::EmTransacao(outra.get(), [&] {
        if (trava) TController_ContasaReceber::TravaCliente(Cliente, outra.get());
        bvtest::Executa(*outra,
                        QStringLiteral("update contasareceber set situacao = '1', valorrecebido = valor, valorresto = 0, "
                                       "datarecebido = cast(:d as date), dataquitacao = cast(:d as date), horaquitacao = "
                                       "'18:45:10', grupoquitacaoresto = 990 where codcontasarecebeer in (:r, 504)"),
                        {{"r", resto}, {"d", hoje.toString(Qt::ISODate)}});
        bvtest::Executa(*outra,
                        QStringLiteral("insert into livrocaixa (tipo, valor, codcontasareceber) select 'E', valor, "
                                       "codcontasarecebeer from contasareceber where codcontasarecebeer in (:r, 504)"),
                        {{"r", resto}});
        quitou.set_value();
        EXPECT_TRUE(bvtest::EsperaSessaoBloqueada(bvtest::PgSchema())) << "this till did not wait";
      });
    });
    quitou.get_future().wait();
    presenter->vistos.clear();
    EXPECT_FALSE(a.ReabreParcelasMarcadas());
    dela.join();
    EXPECT_EQ(presenter->Textos(),
              QStringList{QStringLiteral("A Parcela 41/1 Não Pode Ser Reaberta: o Resto da Sua Quitação Foi Quitado "
                                         "Depois. Reabra Primeiro a Parcela R 41/1, Quitada em %1 às 18:45:10. "
                                         "Nenhuma Parcela Foi Reaberta.")
                              .arg(hoje.toString(QStringLiteral("dd/MM/yyyy")))});
    EXPECT_EQ(Parcela(501).left(2), "1|");
    EXPECT_EQ(Devido(), "0.00");
    EXPECT_EQ(LivroCaixa(), "205.00");
  }
}

TEST_F(Quitacao, TwoTillsSettlingTheSameInstalment)
{
  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  auto a = Carregada();
  auto b = Carregada(outra.get());
  a.Marca(1, true); // till A settles 41/2
  b.MarcaParcelas(true); // till B, with the older list, both
  ASSERT_TRUE(a.QuitaContas());
  presenter->vistos.clear();
  EXPECT_FALSE(b.QuitaContas());
  EXPECT_EQ(presenter->Textos(),
            QStringList{"A Parcela 41/2 Já Foi Quitada ou Alterada em Outro Caixa! Nenhuma Parcela Foi Quitada."});
  // B wrote nothing: 41/1 is still open and the book has A's entry only.
  EXPECT_EQ(Parcela(501).left(2), QStringLiteral("0|"));
  EXPECT_EQ(Livro(), QStringLiteral("E|80.00|502|Conta a Receber (PDV) de N° 41/2"));
  ASSERT_EQ(b.Parcelas.size(), 1u); // B's list read again
}

} // namespace

} // namespace test_quitacao
