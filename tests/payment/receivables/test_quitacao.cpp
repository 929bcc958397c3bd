// Settling a customer's instalments at the till: full and partial settlements with the remaining
// instalment, interest and fines, the refusals, reopening, and two tills settling the same instalment.
#include "ambiente_receber.h"
#include "payment/receivables/uReceber.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMain.h"

#include <QGuiApplication>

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
        "valortotal::numeric(15,2), codformapagamentonorecebimento, dataquitacao = current_date) from "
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
}

TEST_F(Quitacao, FullSettlementOnceWithItsCashBookEntries)
{
  auto r = Carregada();
  r.MarcaParcelas(true);
  EXPECT_TRUE(r.QuitaContas());
  EXPECT_EQ(Parcela(501), QStringLiteral("1|100.00|0.00|100.00|1|t"));
  EXPECT_EQ(Parcela(502), QStringLiteral("1|80.00|0.00|80.00|1|t"));
  EXPECT_EQ(Livro(), QStringLiteral("E|100.00|501|Conta a Receber (PDV) de N° 41/1;E|80.00|502|Conta a Receber (PDV) de N° 41/2"));
  EXPECT_EQ(Receber("resto is not null"), 0);
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Contas Quitadas com Sucesso!"));
  // The same list again: both were settled already, nothing is written twice.
  presenter->vistos.clear();
  EXPECT_FALSE(r.QuitaContas());
  EXPECT_TRUE(presenter->Textos().first().contains("Já Foi Quitada")) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), QStringLiteral("2"));
  EXPECT_TRUE(r.Parcelas.empty()); // the list was read again
}

TEST_F(Quitacao, RefusalsSettleNothing)
{
  const struct {
    const char* caso;
    int forma;
    double recebido; // below 0: the total plus one cent
    const char* mensagem;
  } casos[] = {
      {"no form of payment", 0, 0, "Forma de pagamento Inválida!"},
      {"on-account form", Crediario, 0, "Não é Possível Quitar Com Forma de Pagamento À Prazo!"},
      {"one cent over the total", Dinheiro, -1, "Valor Recebido Superior ao Total!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    presenter->vistos.clear();
    auto r = Carregada();
    r.Marca(0, true);
    r.Codformapagamento = k.forma;
    if (k.recebido < 0) r.ValorRecebido = r.TotalPagar + Currency(0.01);
    EXPECT_FALSE(r.QuitaContas());
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
    EXPECT_EQ(Receber("situacao = '1'"), 0);
  }
  presenter->vistos.clear();
  auto nada = Carregada();
  EXPECT_TRUE(nada.QuitaContas()); // nothing marked: the window shuts without a word
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

TEST_F(Quitacao, InterestAndFinesAreStoredWithTheSettlement)
{
  Executa("update configuracao set financjurosdia = 1, financporcmulta = 2");
  auto r = Carregada();
  r.Marca(0, true);
  EXPECT_EQ(r.TotalPagar, Currency(111));
  EXPECT_EQ(r.TotalJuros, Currency(9));
  EXPECT_EQ(r.TotalMulta, Currency(2));
  EXPECT_TRUE(r.QuitaContas());
  EXPECT_EQ(
      Texto("select concat_ws('|', valorjuros::numeric(15,2), valormulta::numeric(15,2), "
            "porcentagemjuros::numeric(15,2), valordesconto::numeric(15,2), valorrecebido::numeric(15,2)) "
            "from contasareceber where codcontasarecebeer = 501"),
      QStringLiteral("9.00|2.00|1.00|0.00|111.00"));
}

TEST_F(Quitacao, PartialSettlementLeavesTheRemainingInstalment)
{
  const QString vencimento = bv::DateToStr(TDate(bv::Date().Val + 15));
  RespondeResto(vencimento);
  auto r = Carregada();
  r.MarcaParcelas(true);
  r.ValorRecebido = Currency(130);
  EXPECT_TRUE(r.QuitaContas()) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Parcela(501), QStringLiteral("1|100.00|0.00|100.00|1|t"));
  EXPECT_EQ(Parcela(502), QStringLiteral("1|30.00|50.00|80.00|1|t"));
  EXPECT_EQ(Livro(), QStringLiteral("E|100.00|501|Conta a Receber (PDV) de N° 41/1;E|30.00|502|Conta a Receber (PDV) de N° 41/2"));
  EXPECT_EQ(
      Texto(QStringLiteral("select concat_ws('|', documento, parcela, situacao, valor::numeric(15,2), "
                           "valorresto::numeric(15,2), resto, geradopor, vinculo, codcliente, codvenda, "
                           "dataemissao = current_date, to_char(datavencimento, 'DD/MM/YYYY')) "
                           "from contasareceber where resto is not null")),
      QStringLiteral("R 41/1|1/1|0|50.00|50.00|501|501|501|70|10|t|") + vencimento);
  EXPECT_TRUE(presenter->Textos().contains("Contas Quitadas com Sucesso!"));
}

TEST_F(Quitacao, NothingReceivedAndTheDueDateOfTheRemainder)
{
  // The due date before the emission date is refused until a valid one is typed.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TParcelaRestoRegras&>(p);
    r.DataVencimento = QStringLiteral("31/02/2026");
    EXPECT_FALSE(r.Confirmar());
    r.DataVencimento = bv::DateToStr(TDate(bv::Date().Val - 1));
    EXPECT_FALSE(r.Confirmar());
    r.DataVencimento = bv::DateToStr(bv::Date()); // the emission day itself is accepted
    return r.Confirmar();
  });
  auto r = Carregada();
  r.MarcaParcelas(true);
  r.ValorRecebido = Currency(0);
  EXPECT_TRUE(r.QuitaContas());
  EXPECT_EQ(presenter->Textos().mid(0, 2),
            (QStringList{"Informe uma data de vencimento válida!",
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

TEST_F(Quitacao, ReopeningRemovesTheRemainderAndTheSettlementRows)
{
  RespondeResto(bv::DateToStr(TDate(bv::Date().Val + 15)));
  auto r = Carregada();
  r.MarcaParcelas(true);
  r.ValorRecebido = Currency(130);
  ASSERT_TRUE(r.QuitaContas());
  Executa("insert into reciboquitacao (codcontasareceber) values (501), (502);"
          "insert into pgtocontasareceber (codcontasareceber, valor) values (501, 100);");

  TReabrirParcelasRegras a;
  a.Codcliente = Cliente;
  a.DataFiltro = bv::DateToStr(bv::Date());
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
