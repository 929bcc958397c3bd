// The promotions as the payment opens them: two kinds on one product, opening twice, the payment-form
// offers accepted with one form or split over several, and the promotion given back with its line.
#include "ambiente_promocao.h"
#include "entities/sale/Controller.Venda.h"
#include "payment/promotions/bvGanchosPromocao.h"
#include "payment/promotions/uDMPromocaoPorQuantidade.h"
#include "payment/promotions/uDMPromocoes.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLog.h"

#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace test_sequencia {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace bvtest;
using F = TFuncoesPagamentoPDV;

namespace {

// The sequence opens the payment, which brings the sale screen up to date.
class Sequencia : public AmbientePromocao {
protected:
  static QString Linha(const char* coluna)
  {
    return Texto(
        QStringLiteral("select string_agg(%1::text, ';' order by codpgtomovimentoecf) from pgtomovimentoecf "
                       "where not coalesce(cancelado, false)")
            .arg(QString::fromUtf8(coluna)));
  }
  void Config2(const char* sets)
  {
    Executa(QStringLiteral("update configuracao2 set ") + QString::fromUtf8(sets));
    RelerConfiguracao();
  }
  // The next offer window is confirmed with its first form; its message lands in mensagem.
  void ConfirmaAPrimeiraForma(QString& mensagem)
  {
    presenter->janelas.push_back([&mensagem](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TOfertaPromocaoRegras&>(p);
      mensagem = r.Mensagem;
      r.Confirmar(0);
      return true;
    });
  }
  // Promotion 800 "Por Pagamento" prices product 912 at 10 when paid in forms 1, 3 or 4.
  void OfertaDoProduto912EmTresFormas()
  {
    Promocao(800, "Por Pagamento");
    ProdutoPromocao(800, 912, "precopromocao = 10");
    Executa("insert into promocaopagamento (codpromocao, codpagamento) values (800, 1), (800, 3), (800, 4)");
  }
  // A case of a table begins on a fresh sale, with no window answer queued and nothing seen.
  void NovoCaso()
  {
    SetUp();
    presenter->janelas.clear();
    presenter->janelasVistas.clear();
    presenter->vistos.clear();
  }
};

TEST_F(Sequencia, TwoKindsOnOneProductAndOpeningTwiceGivesTheSameValues)
{
  // Quantity first (3 at 8.00 instead of 9.00), then buy 3 pay 2 at the registered 9.00.
  Promocao(400, "Por Quantidade");
  ProdutoPromocao(400, 911, "quantidademinima = 3, precopromocao = 8");
  Promocao(300, "Leve e Pague");
  ProdutoPromocao(300, 911, "leve = 3, pague = 2");
  const int a = Item(911, 3, 9);
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    F::AplicaPromocoeseDescontos(10);
    EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 15);
    EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 12);
    EXPECT_DOUBLE_EQ(Col(a, "scanntech_valor_total_anterior"), 27);
    EXPECT_DOUBLE_EQ(Total(), 15);
  }
  TController_Venda::LimpaDescontoPromocao(10, 0);
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 27);
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 0);
}

// Two kinds on one item: both discounts stay, and the item is marked with the kind that runs later (buy 3
// pay 2, then the quantity steps by product, then those by group).
TEST_F(Sequencia, TheKindsRunInTheirOrder)
{
  const struct {
    const char* caso;
    int antes, depois;
    const char* item; // valortotal|descontoitem|scanntech_codpromo|scanntech_valor_total_anterior
  } casos[] = {
      {"buy 3 pay 2, then the steps", 300, 600, "16.00|11.00|600|27.00"},
      {"the steps, then the grouped steps", 600, 700, "24.00|3.00|700|27.00"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    NovoCaso();
    for (const int promocao : {k.antes, k.depois}) {
      if (promocao == 300) {
        Promocao(300, "Leve e Pague");
        ProdutoPromocao(300, 911, "leve = 3, pague = 2");
      } else if (promocao == 600) {
        Promocao(600, "Desconto em R$ A Cada Quantidade Atingida");
        ProdutoPromocao(600, 911, "quantidadeatingir = 3, valordescontoaoatingir = 2");
      } else {
        Promocao(700, "Desconto em R$ A Cada Quantidade Atingida Agrupada",
                 ", quantidadeatingir = 3, descontoaoatingir = 1");
        ProdutoPromocao(700, 911, "quantidademinima = 0");
      }
    }
    const int a = Item(911, 3, 9);
    F::AplicaPromocoeseDescontos(10);
    EXPECT_EQ(Texto("select concat_ws('|', valortotal::numeric(15,2), descontoitem::numeric(15,2), "
                    "scanntech_codpromo, scanntech_valor_total_anterior::numeric(15,2)) from produtovenda "
                    "where sequencia = :s",
                    {{"s", a}}),
              QString::fromUtf8(k.item));
  }
}

// With both alerts on, the quantity promotions are shown before the buy-X-pay-Y ones.
TEST_F(Sequencia, TheQuantityAlertComesBeforeTheBuyXPayYAlert)
{
  Config2("exibiralertapromocaoporquantidade = true, pdvalertapromoleveepague = true");
  Promocao(300, "Leve e Pague");
  ProdutoPromocao(300, 911, "leve = 3, pague = 2");
  Promocao(400, "Por Quantidade");
  ProdutoPromocao(400, 912, "quantidademinima = 3, precopromocao = 8");
  Item(911, 1, 9);
  Item(912, 1, 10);
  presenter->janelasVistas.clear();
  F::AplicaPromocoeseDescontos(10);
  ASSERT_GE(presenter->janelasVistas.size(), 2);
  EXPECT_EQ(presenter->janelasVistas.mid(0, 2),
            (QStringList{bv::promocao::ganchos::JanelaAlertaPromocaoPorQuantidade.Nome(),
                         bv::promocao::ganchos::JanelaAlertaPromoLevePague.Nome()}));
}

// With nothing paid, the payment-form offer comes before the quantity offer tied to a form.
TEST_F(Sequencia, ThePaymentFormOfferComesBeforeTheQuantityOfferTiedToAForm)
{
  Promocao(800, "Por Pagamento");
  ProdutoPromocao(800, 912, "precopromocao = 8");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (800, 2)");
  Promocao(900, "Por Quantidade", ", utilizarformapagamentopromocao = true");
  ProdutoPromocao(900, 913, "quantidademinima = 1, precopromocao = 4");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (900, 1)");
  Item(912, 2, 10);
  Item(913, 1, 5);
  presenter->padrao = false;
  for (int i = 0; i < 2; ++i)
    presenter->janelas.push_back([](bv::ui::PedidoJanela&) { return false; }); // both declined
  presenter->janelasVistas.clear();
  F::AplicaPromocoeseDescontos(10);
  EXPECT_EQ(presenter->janelasVistas, (QStringList{QStringLiteral("TFMensagemPromocaoPagamento"),
                                                   QStringLiteral("TFAlertaPromocaoPorQuantidadeEFPagamento")}));
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), QStringLiteral("0"));
}

TEST_F(Sequencia, PaymentFormOfferPaidWithOneFormAndGivenBackWithItsLine)
{
  Promocao(800, "Por Pagamento");
  ProdutoPromocao(800, 912, "precopromocao = 8");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (800, 2), (800, 1)");
  const int a = Item(912, 2, 10), b = Item(913, 1, 5);
  QString mensagem;
  QStringList formas;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TOfertaPromocaoRegras&>(p);
    mensagem = r.Mensagem;
    for (const auto& f : r.Formas)
      formas << f.Descricao;
    r.Confirmar(1); // Vale
    return true;
  });
  presenter->padrao = true;
  F::AplicaPromocoeseDescontos(10);
  EXPECT_EQ(mensagem, QStringLiteral("ATENÇÃO \r\n Existem Produtos Nessa Venda que Possuem Descontos utilizando os "
                                     "Pagamentos Listados Abaixo Que resultará em \r\nR$ 4,00 de desconto\r\n O Valor "
                                     "Total da Venda Sairá de R$ 25,00 Para R$ 21,00"));
  EXPECT_EQ(formas, (QStringList{"Dinheiro", "Vale"}));
  EXPECT_TRUE(presenter->Textos().contains(QStringLiteral("Deseja fechar a venda com a forma de pagamento Vale?")));
  EXPECT_EQ(Linha("valorpago"), QStringLiteral("21.0000"));
  EXPECT_EQ(Linha("codpromocao"), QStringLiteral("800"));
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 16);
  EXPECT_DOUBLE_EQ(Col(b, "valortotal"), 5);
  EXPECT_DOUBLE_EQ(Total(), 21);
  // The item lowered keeps its values from before and carries the promotion's discount, mark and new unit
  // price; the other item is untouched.
  const QString item = QStringLiteral(
      "select concat_ws('|', valorunitario::numeric(15,2), descontoitem::numeric(15,2), "
      "scanntech_desconto::numeric(15,2), coalesce(scanntech_codpromo, 0), "
      "scanntech_unitario_anterior::numeric(15,2), scanntech_valor_total_anterior::numeric(15,2), "
      "scanntech_desconto_item_anterior::numeric(15,2)) from produtovenda where sequencia = :s");
  EXPECT_EQ(Texto(item, {{"s", a}}), QStringLiteral("8.00|4.00|4.00|800|10.00|20.00|0.00"));
  EXPECT_EQ(Texto(item, {{"s", b}}), QStringLiteral("5.00|0.00|0.00|0"));

  // Removing the line gives the promotion back.
  auto venda = TController_Venda::GetVenda(10);
  LigaFinanceiroVenda();
  EXPECT_TRUE(F::ExcluiPagamento(Linha("codpgtomovimentoecf").toInt(), *venda)) << presenter->Textos().join(u'|').toStdString();
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 20);
  EXPECT_DOUBLE_EQ(Total(), 25);
}

// A promotional price above the item's price offers nothing; accepting one promotion lowers only its own
// items, each once, though their products are in another payment-form promotion too.
TEST_F(Sequencia, PaymentFormOfferLowersOnlyItsOwnItemsAndNeverRaisesThem)
{
  Promocao(800, "Por Pagamento");
  ProdutoPromocao(800, 912, "precopromocao = 12");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (800, 1)");
  const int a = Item(912, 2, 10);
  presenter->padrao = true;
  F::AplicaPromocoeseDescontos(10);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 20);

  Executa("update promocaoproduto set precopromocao = 8 where codpromocao = 800");
  Promocao(801, "Por Pagamento");
  ProdutoPromocao(801, 912, "precopromocao = 9");
  ProdutoPromocao(801, 913, "precopromocao = 3");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (801, 2)");
  const int b = Item(913, 1, 5);
  int oferecida = 0;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TOfertaPromocaoRegras&>(p);
    oferecida = r.CodPromocao;
    r.Confirmar(0);
    return true;
  });
  F::AplicaPromocoeseDescontos(10);
  EXPECT_EQ(oferecida, 800);
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 16);
  EXPECT_DOUBLE_EQ(Col(b, "valortotal"), 5);
  EXPECT_EQ(Linha("valorpago"), QStringLiteral("21.0000"));
  EXPECT_EQ(Linha("codpromocao"), QStringLiteral("800"));
}

// One item the promotion lowers (2 x 10.00 at 8.00) and one it would raise (5.00 at 7.00): the offer counts
// and lowers only the first; a cancelled item, a promotion switched off, without forms or of another kind
// offers nothing.
TEST_F(Sequencia, PaymentFormOfferCountsOnlyTheItemsItLowers)
{
  const struct {
    const char* caso;
    const char* muda;
    bool oferecida;
  } casos[] = {
      {"one lowered, one raised", "", true},
      {"the lowered item cancelled", "update produtovenda set statusatualizado = true where codproduto = 912", false},
      {"promotion switched off", "update promocao set status = false", false},
      {"promotion without forms", "delete from promocaopagamento", false},
      {"promotion of another kind", "update promocao set tipopromocao = 'Por Pagamento Antigo'", false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    NovoCaso();
    Promocao(800, "Por Pagamento");
    ProdutoPromocao(800, 912, "precopromocao = 8");
    ProdutoPromocao(800, 913, "precopromocao = 7");
    Executa("insert into promocaopagamento (codpromocao, codpagamento) values (800, 1)");
    const int a = Item(912, 2, 10), b = Item(913, 1, 5);
    if (*k.muda) Executa(k.muda);
    QString mensagem;
    ConfirmaAPrimeiraForma(mensagem);
    presenter->padrao = true;
    F::AplicaPromocoeseDescontos(10);
    if (!k.oferecida) {
      EXPECT_TRUE(presenter->janelasVistas.isEmpty());
      EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 20);
      continue;
    }
    EXPECT_EQ(mensagem, QStringLiteral("ATENÇÃO \r\n Existem Produtos Nessa Venda que Possuem Descontos utilizando os "
                                       "Pagamentos Listados Abaixo Que resultará em \r\nR$ 4,00 de desconto\r\n O "
                                       "Valor Total da Venda Sairá de R$ 25,00 Para R$ 21,00"));
    EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 16);
    EXPECT_DOUBLE_EQ(Col(b, "valortotal"), 5);
    EXPECT_DOUBLE_EQ(Col(b, "scanntech_desconto"), 0);
    EXPECT_EQ(Linha("valorpago"), QStringLiteral("21.0000"));
  }
}

TEST_F(Sequencia, PaymentFormOfferSplitOverSeveralForms)
{
  Config2("pdvpromocaopagamentovalorporforma = true");
  OfertaDoProduto912EmTresFormas();
  Executa("update formapagamento set posicao = codformapagamento where codformapagamento in (1, 3, 4)");
  Item(912, 10, 11);
  presenter->padrao = true;
  QStringList totais;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TPromocaoPagamentoValoresRegras&>(p);
    EXPECT_DOUBLE_EQ(r.TotalPromocao, 100);
    EXPECT_EQ(r.Mensagem, QStringLiteral("ATENÇÃO \r\n Existem Produtos Nessa Venda que Possuem Descontos utilizando os "
                                         "Pagamentos Listados Abaixo Que resultará em \r\nR$ 10,00 de desconto\r\n O "
                                         "Valor Total da Venda Sairá de R$ 110,00 Para R$ 100,00"));
    EXPECT_FALSE(r.Confirmar()); // nothing typed
    r.Formas[1].Valor = 120;     // the card beyond the total
    EXPECT_FALSE(r.ValidaTroco(1));
    EXPECT_FALSE(r.Confirmar());
    r.Formas[1].Valor = 80;
    r.Formas[0].Valor = 50;
    r.Formas[2].Valor = 5; // under the cheque's minimum
    EXPECT_FALSE(r.Confirmar());
    r.Formas[2].Valor = 10; // exactly the minimum
    r.AtualizaTotais();
    EXPECT_TRUE(r.ValidaValores());
    r.Formas[2].Valor = 0;
    EXPECT_TRUE(r.ValidaTroco(1));
    r.AtualizaTotais();
    totais << r.Totais();
    EXPECT_TRUE(r.Confirmar());
    return true;
  });
  F::AplicaPromocoeseDescontos(10);
  EXPECT_EQ(presenter->Textos().mid(0, 5),
            (QStringList{QStringLiteral("O Valor Informado é Menor que o Total da Venda com a Promoção!\r\nInforme no "
                                        "Mínimo R$ 100,00"),
                         QStringLiteral("O Valor Informado em Cartão Débito Gera Troco.\r\nO Valor Excedente (Troco) "
                                        "Deve Ser Informado em Forma de Pagamento que Permite Troco e Não Seja TEF!"),
                         QStringLiteral("O Valor Excedente (Troco) Deve Ser Informado em Forma de Pagamento\r\nque "
                                        "Permite Troco e Não Seja TEF!"),
                         QStringLiteral("Valor Mínimo Para Pagamento Em Cheque\r\nR$ 10,00"),
                         QStringLiteral("Deseja Fechar a Venda com os Valores Informados?")}));
  // The refusals with one button; the closing a yes-or-no question.
  const std::vector<bv::TTipoAlerta> tipos = presenter->Tipos();
  ASSERT_GE(tipos.size(), 5u);
  EXPECT_EQ(std::vector<bv::TTipoAlerta>(tipos.begin(), tipos.begin() + 5),
            (std::vector<bv::TTipoAlerta>{bv::TAPressioneESC, bv::TAPressioneESC, bv::TAPressioneESC,
                                          bv::TAPressioneESC, bv::TASimNao}));
  EXPECT_EQ(totais, QStringList{QStringLiteral(
                        "Total: R$ 100,00   Informado: R$ 130,00   Restante: R$ 0,00   Troco: R$ 30,00")});
  // The card first, then the cash with its change.
  EXPECT_EQ(Linha("codformapagamento"), QStringLiteral("3;1"));
  EXPECT_EQ(Linha("valorpago"), QStringLiteral("80.0000;50.0000"));
  EXPECT_EQ(Linha("troco"), QStringLiteral("0.0000;30.0000"));
  EXPECT_EQ(Linha("codpromocao"), QStringLiteral("800;800"));
  EXPECT_DOUBLE_EQ(Total(), 100);
}

// The quantity offer's forms: the promotion's codpagamento and the form's name, by name.
TEST_F(Sequencia, QuantityOfferFormsAreCodeAndNameByName)
{
  Promocao(801, "Por Pagamento");
  Promocao(802, "Por Pagamento"); // another promotion's form is not listed
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (801, 4), (801, 9), (801, 1), (801, 3), "
          "(802, 2)");
  Executa("update formapagamento set posicao = 9 where codformapagamento = 4");
  bv::db::Query& m = TDMPromocaoPorQuantidade::Reabre(TDMPromocaoPorQuantidade::DM().QFormaPagamento);
  m.ParamByName(u"codpromocao").SetAsInteger(801);
  m.Open();
  EXPECT_EQ(m.FieldNames(), (QStringList{"codpagamento", "descricao"}));
  m.Close();
  QStringList lidas;
  for (const TFormaPromocao& f : TPromocaoPagamento::FormasPagamento(801))
    lidas << QStringLiteral("%1 %2").arg(f.Codformapagamento).arg(f.Descricao);
  EXPECT_EQ(lidas, (QStringList{"3 Cartão Débito", "4 Cheque", "1 Dinheiro", "9 PIX"}));
}

// The payment-form module: the message window's forms by name with their two columns, and the values
// window's rows in their rank with their change rules and an amount of 0, filled afresh for each offer; a
// form without position ranks by its place among the promotion's forms by name, not by its code.
TEST_F(Sequencia, PaymentFormModuleListsTheFormsForEachWindow)
{
  Promocao(801, "Por Pagamento");
  Promocao(802, "Por Pagamento"); // another promotion's form is not listed
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (801, 4), (801, 9), (801, 1), (801, 3), "
          "(801, 2), (802, 2)");
  Executa("update formapagamento set posicao = 9 where codformapagamento = 4");
  TDmPromocaoPagamento& dm = TDmPromocaoPagamento::DM();
  EXPECT_EQ(&dm, &TDmPromocaoPagamento::DM()) << "one module";
  bv::db::Query& m = TDMPromocaoPorQuantidade::Reabre(dm.QFormaPagamento);
  m.ParamByName(u"codpromocao").SetAsInteger(801);
  m.Open();
  EXPECT_EQ(m.FieldNames(), (QStringList{"codpagamento", "descricao"}));
  QStringList mensagem;
  for (m.First(); !m.Eof(); m.Next())
    mensagem << m.FieldByName(QStringLiteral("codpagamento")).AsString() + u' ' +
                    m.FieldByName(QStringLiteral("descricao")).AsString();
  m.Close();
  EXPECT_EQ(mensagem, (QStringList{"3 Cartão Débito", "4 Cheque", "1 Dinheiro", "9 PIX", "2 Vale"}));
  bv::db::Query& v = TDMPromocaoPorQuantidade::Reabre(dm.QFormaPagamentoValores);
  v.ParamByName(u"codpromocao").SetAsInteger(801);
  v.Open();
  EXPECT_EQ(v.FieldNames(),
            (QStringList{"codformapagamento", "descricao", "permitetroco", "tef", "valorminimo", "valor", "rank"}));
  v.Close();
  dm.CarregaFormasPagamentoValores(801);
  ASSERT_EQ(dm.VTFormaPagamentoValores.size(), 5u);
  dm.VTFormaPagamentoValores[0].Valor = 5;
  dm.CarregaFormasPagamentoValores(801);
  QStringList lidas;
  for (const TFormaPromocao& f : dm.VTFormaPagamentoValores)
    lidas << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(f.Codformapagamento)
                 .arg(f.Descricao)
                 .arg(f.Permitetroco)
                 .arg(f.Tef)
                 .arg(f.Valorminimo)
                 .arg(f.Valor);
  EXPECT_EQ(lidas, (QStringList{QStringLiteral("1 Dinheiro 1 0 0 0"), QStringLiteral("3 Cartão Débito 1 1 0 0"),
                                QStringLiteral("9 PIX 0 0 0 0"), QStringLiteral("2 Vale 0 0 0 0"),
                                QStringLiteral("4 Cheque 1 0 10 0")}));
}

// Each typed amount counts rounded to the cent: three of 33,334 make 99,99, short of a total of 100,00,
// which is what their lines would record.
TEST_F(Sequencia, PaymentFormValuesCountEachAmountRoundedToTheCent)
{
  TPromocaoPagamentoValoresRegras r(10, 800, 100);
  r.Formas.resize(3);
  for (TFormaPromocao& f : r.Formas) {
    f.Descricao = QStringLiteral("Dinheiro");
    f.Permitetroco = true;
    f.Valor = 33.334;
  }
  EXPECT_FALSE(r.Confirmar());
  EXPECT_EQ(r.Totais(), QStringLiteral("Total: R$ 100,00   Informado: R$ 99,99   Restante: R$ 0,01   Troco: R$ 0,00"));
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("O Valor Informado é Menor que o Total da Venda com a "
                                                            "Promoção!\r\nInforme no Mínimo R$ 100,00")});
}

// The values are checked in turn and the first that fails is the one told: a card amount beyond the total
// beside an amount under the cheque's minimum is refused for the change.
TEST_F(Sequencia, PaymentFormValuesRefuseTheChangeBeforeTheMinimum)
{
  Config2("pdvpromocaopagamentovalorporforma = true");
  OfertaDoProduto912EmTresFormas();
  Executa("update formapagamento set posicao = codformapagamento where codformapagamento in (1, 3, 4)");
  Item(912, 10, 11);
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TPromocaoPagamentoValoresRegras&>(p);
    r.Formas[1].Valor = 120; // the card beyond the total
    r.Formas[2].Valor = 5;   // under the cheque's minimum
    r.AtualizaTotais();
    EXPECT_FALSE(r.ValidaValores());
    return false;
  });
  F::AplicaPromocoeseDescontos(10);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("O Valor Excedente (Troco) Deve Ser Informado em Forma de "
                                                            "Pagamento\r\nque Permite Troco e Não Seja TEF!")});
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), QStringLiteral("0"));
}

// Split over two forms, the second line refused or failing: the first stays recorded, the prices stay
// written and the operator is told to check the payments (the failure's text first).
TEST_F(Sequencia, PaymentFormSplitWithALineRefusedKeepsTheLinesBefore)
{
  const struct {
    const char* caso;
    int segunda; // what recording the second line answers: 0 refused, -1 fails
    QStringList avisos;
  } casos[] = {
      {"line refused", 0, {}},
      {"line fails", -1, {QStringLiteral("Erro ao Aplicar a Promoção:\r\nfalha ao gravar a linha")}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    presenter->janelas.clear();
    presenter->vistos.clear();
    Config2("pdvpromocaopagamentovalorporforma = true");
    Promocao(800, "Por Pagamento");
    ProdutoPromocao(800, 912, "precopromocao = 10");
    Executa("insert into promocaopagamento (codpromocao, codpagamento) values (800, 1), (800, 3)");
    Executa("update formapagamento set posicao = codformapagamento where codformapagamento in (1, 3)");
    const int a = Item(912, 10, 11);
    presenter->padrao = true;
    std::vector<std::pair<int, double>> pedidos;
    const int segunda = k.segunda;
    bv::promocao::ganchos::InserePagamento = [&pedidos, segunda](int, int forma, double valor, int, bool aplica) {
      EXPECT_FALSE(aplica);
      pedidos.emplace_back(forma, valor);
      if (pedidos.size() == 1) return 7;
      if (segunda < 0) throw std::runtime_error("falha ao gravar a linha");
      return segunda;
    };
    bool fecha = false;
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TPromocaoPagamentoValoresRegras&>(p);
      r.Formas[0].Valor = 40;
      r.Formas[1].Valor = 60;
      fecha = r.Confirmar();
      return true;
    });
    F::AplicaPromocoeseDescontos(10);
    EXPECT_TRUE(fecha);
    EXPECT_EQ(pedidos, (std::vector<std::pair<int, double>>{{3, 60}, {1, 40}}));
    QStringList esperados{QStringLiteral("Deseja Fechar a Venda com os Valores Informados?")};
    esperados << k.avisos
              << QStringLiteral("Nem Todos os Pagamentos Foram Inseridos.\r\nConfira os Pagamentos da Venda!");
    EXPECT_EQ(presenter->Textos(), esperados);
    EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 100);
    EXPECT_DOUBLE_EQ(Total(), 100);
  }
}

// A failure while the offer of one form is accepted is not kept by the window: it ends the promotions' run,
// which tells nothing and keeps the cause in the error log.
TEST_F(Sequencia, PaymentFormOfferAcceptedThatFailsEndsThePromotionsRun)
{
  Promocao(800, "Por Pagamento");
  ProdutoPromocao(800, 912, "precopromocao = 8");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (800, 1)");
  Item(912, 2, 10);
  bv::promocao::ganchos::InserePagamento = [](int, int, double, int, bool) -> int {
    throw std::runtime_error("falha ao gravar a linha");
  };
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TOfertaPromocaoRegras&>(p).ConfirmarNaJanela(0);
    return true;
  });
  presenter->padrao = true;
  bvtest::LogGravado log;
  F::AplicaPromocoeseDescontos(10);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja fechar a venda com a forma de pagamento Dinheiro?")});
  EXPECT_EQ(log.erros, QStringList{QStringLiteral("AplicaPromocoeseDescontos: falha ao gravar a linha")});
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), QStringLiteral("0"));
}

// The message window's acceptance: the items lowered, then one line of the new total in the form chosen, with
// that form's own surcharge or discount applied.
TEST_F(Sequencia, PaymentFormOfferOfOneFormPaysTheNewTotalWithTheFormsOwnAdjustment)
{
  Promocao(800, "Por Pagamento");
  ProdutoPromocao(800, 912, "precopromocao = 10");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (800, 2)");
  Item(912, 10, 11);
  std::vector<std::tuple<int, double, int, bool>> pedidos;
  bv::promocao::ganchos::InserePagamento = [&pedidos](int, int forma, double valor, int promocao, bool aplica) {
    pedidos.emplace_back(forma, valor, promocao, aplica);
    return 1;
  };
  TPromocaoPagamento::AplicarPromocaoPagamento(2, 10, 800);
  EXPECT_EQ(pedidos, (std::vector<std::tuple<int, double, int, bool>>{{2, 100, 800, true}}));
}

// The forms without change are recorded first, each cut to what is still left of the new total; a form
// that gives change comes last with its whole amount.
TEST_F(Sequencia, PaymentFormAmountsWithoutChangeAreCutToWhatIsLeft)
{
  OfertaDoProduto912EmTresFormas();
  Item(912, 10, 11);
  const int cancelado = Item(912, 1, 11); // cancelled: keeps its price
  Executa("update produtovenda set statusatualizado = true where sequencia = :s", {{"s", cancelado}});
  TController_Venda::RecalculaTotais(10);
  std::vector<std::pair<int, double>> pedidos;
  bv::promocao::ganchos::InserePagamento = [&pedidos](int, int forma, double valor, int promocao, bool aplica) {
    EXPECT_EQ(promocao, 800);
    EXPECT_FALSE(aplica);
    pedidos.emplace_back(forma, valor);
    return int(pedidos.size());
  };
  std::vector<TFormaPromocao> formas(3);
  formas[0].Codformapagamento = 1; // cash: gives change
  formas[0].Permitetroco = true;
  formas[0].Valor = 15;
  formas[1].Codformapagamento = 3; // a card: no change
  formas[1].Permitetroco = true;
  formas[1].Tef = true;
  formas[1].Valor = 70;
  formas[2].Codformapagamento = 4; // no change allowed
  formas[2].Valor = 50.004;
  EXPECT_TRUE(TPromocaoPagamento::AplicarPromocaoPagamentoValores(10, 800, formas));
  EXPECT_EQ(pedidos, (std::vector<std::pair<int, double>>{{3, 70}, {4, 30}, {1, 15}}));
  EXPECT_DOUBLE_EQ(Total(), 100);
  EXPECT_DOUBLE_EQ(Col(cancelado, "valortotal"), 11);
  EXPECT_DOUBLE_EQ(Col(cancelado, "descontoitem"), 0);
}

// The split starts from the items' own prices: the promotion's discount left by an earlier acceptance (its
// price since raised from 10 to 12) is undone before the promotion is written again.
TEST_F(Sequencia, PaymentFormAmountsStartFromThePricesBeforeThePromotionsEarlierDiscount)
{
  OfertaDoProduto912EmTresFormas();
  const int a = Item(912, 2, 15);
  TPromocaoPagamento::AplicarDescontoItensPagamento(10, 800);
  ASSERT_DOUBLE_EQ(Col(a, "valortotal"), 20);
  Executa("update promocaoproduto set precopromocao = 12 where codpromocao = 800");
  std::vector<std::pair<int, double>> pedidos;
  bv::promocao::ganchos::InserePagamento = [&pedidos](int, int forma, double valor, int, bool) {
    pedidos.emplace_back(forma, valor);
    return 1;
  };
  std::vector<TFormaPromocao> formas(1);
  formas[0].Codformapagamento = 4; // no change allowed: cut to the new total
  formas[0].Valor = 100;
  EXPECT_TRUE(TPromocaoPagamento::AplicarPromocaoPagamentoValores(10, 800, formas));
  EXPECT_EQ(pedidos, (std::vector<std::pair<int, double>>{{4, 24}}));
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 24);
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 6);
}

// The values window's total is the new total rounded to the cent: 3 x 8.3333 = 24.9999 is split as 25.00.
TEST_F(Sequencia, PaymentFormValuesWindowSplitsTheNewTotalRoundedToTheCent)
{
  Config2("pdvpromocaopagamentovalorporforma = true");
  Promocao(800, "Por Pagamento");
  ProdutoPromocao(800, 912, "precopromocao = 8.3333");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (800, 1)");
  Item(912, 3, 10);
  double total = -1;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    total = dynamic_cast<TPromocaoPagamentoValoresRegras&>(p).TotalPromocao;
    return false;
  });
  F::AplicaPromocoeseDescontos(10);
  EXPECT_DOUBLE_EQ(total, 25);
}

TEST_F(Sequencia, QuantityPromotionTiedToAFormIsOfferedAndPaid)
{
  Promocao(900, "Por Quantidade", ", utilizarformapagamentopromocao = true");
  ProdutoPromocao(900, 912, "quantidademinima = 1, precopromocao = 8");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (900, 2)");
  const int a = Item(912, 3, 10);
  presenter->padrao = true;
  QString mensagem;
  ConfirmaAPrimeiraForma(mensagem);
  F::AplicaPromocoeseDescontos(10);
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFAlertaPromocaoPorQuantidadeEFPagamento")});
  EXPECT_EQ(mensagem, QStringLiteral("ATENÇÃO \r\n Existem Produtos Nessa Venda que Possuem Descontos utilizando os "
                                     "Pagamentos Listados Abaixo Que resultará em \r\nR$ 6,00 de desconto\r\n O Valor "
                                     "Total da Venda Sairá de R$ 30,00 Para R$ 24,00"));
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 24);
  EXPECT_TRUE(presenter->camposVistos.empty()) << "a form without change asks no amount";
  EXPECT_EQ(Linha("valorpago"), QStringLiteral("24.0000"));
  EXPECT_EQ(Linha("codpromocao"), QStringLiteral("900"));
}

// The offer looks only at the first payment-tied promotion it reads (the lowest key here): with no discount
// from it nothing is offered, even when a later one has one; the figure offered is the first one's alone.
TEST_F(Sequencia, QuantityOfferLooksOnlyAtTheFirstPromotion)
{
  Promocao(900, "Por Quantidade", ", utilizarformapagamentopromocao = true");
  ProdutoPromocao(900, 912, "quantidademinima = 5, precopromocao = 8");
  Promocao(901, "Por Quantidade", ", utilizarformapagamentopromocao = true");
  ProdutoPromocao(901, 913, "quantidademinima = 1, precopromocao = 4");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (900, 2), (901, 2)");
  Item(912, 3, 10);
  Item(913, 1, 5);
  QString mensagem;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    mensagem = dynamic_cast<TOfertaPromocaoRegras&>(p).Mensagem;
    return false;
  });
  TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidadeEFPagamento(10);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "the first promotion gives no discount";
  Executa("update promocaoproduto set quantidademinima = 1 where codpromocao = 900");
  TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidadeEFPagamento(10);
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFAlertaPromocaoPorQuantidadeEFPagamento")});
  EXPECT_TRUE(mensagem.endsWith(QStringLiteral("R$ 6,00 de desconto\r\n O Valor Total da Venda Sairá de R$ 35,00 Para "
                                               "R$ 29,00")))
      << mensagem.toStdString();
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), QStringLiteral("0"));
}

// The offer's figure counts the promotion's products together where minimum, maximum and prices agree: one
// unit each of two products reaches a minimum of 2 between them.
TEST_F(Sequencia, QuantityOfferCountsTheProductsOfOnePromotionTogether)
{
  Promocao(900, "Por Quantidade", ", utilizarformapagamentopromocao = true");
  ProdutoPromocao(900, 912, "quantidademinima = 2, precopromocao = 8");
  ProdutoPromocao(900, 913, "quantidademinima = 2, precopromocao = 8");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (900, 2)");
  Item(912, 1, 10);
  Item(913, 1, 10);
  QString mensagem;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    mensagem = dynamic_cast<TOfertaPromocaoRegras&>(p).Mensagem;
    return false;
  });
  TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidadeEFPagamento(10);
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFAlertaPromocaoPorQuantidadeEFPagamento")});
  EXPECT_TRUE(mensagem.endsWith(QStringLiteral("R$ 4,00 de desconto\r\n O Valor Total da Venda Sairá de R$ 20,00 Para "
                                               "R$ 16,00")))
      << mensagem.toStdString();
}

// The offer's figure leaves out a cancelled item and a product past its last day; a product whose last day
// is today still counts.
TEST_F(Sequencia, QuantityOfferLeavesOutCancelledItemsAndExpiredProducts)
{
  Promocao(900, "Por Quantidade", ", utilizarformapagamentopromocao = true");
  ProdutoPromocao(900, 912, "quantidademinima = 1, precopromocao = 8, validade = current_date");
  ProdutoPromocao(900, 913, "quantidademinima = 1, precopromocao = 8, validade = current_date - 1");
  Executa("insert into promocaopagamento (codpromocao, codpagamento) values (900, 2)");
  Item(912, 3, 10);
  const int cancelado = Item(912, 2, 10);
  Item(913, 1, 10);
  Executa("update produtovenda set statusatualizado = true where sequencia = :s", {{"s", cancelado}});
  TController_Venda::RecalculaTotais(10);
  QString mensagem;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    mensagem = dynamic_cast<TOfertaPromocaoRegras&>(p).Mensagem;
    return false;
  });
  TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidadeEFPagamento(10);
  EXPECT_TRUE(mensagem.endsWith(QStringLiteral("R$ 6,00 de desconto\r\n O Valor Total da Venda Sairá de R$ 40,00 Para "
                                               "R$ 34,00")))
      << mensagem.toStdString();
}

// The offer's figure leaves out the customer rules and counts the promotion's products together, while the
// discount is worked out per product under those rules: offered to a sale without a customer for a promotion
// of resellers, or for two products below their minimum each, confirming records the line at the full total
// with no discount written and no promotion on the line.
TEST_F(Sequencia, QuantityOfferConfirmedMayGrantNothing)
{
  const struct {
    const char* caso;
    const char* extra; // columns of promocao
    const char* regra; // columns of promocaoproduto, for both products
    bool segundo;      // one unit of the second product sold beside three of the first
    const char* oferta; // the offer's figure
    const char* total;  // the line recorded
  } casos[] = {
      {"resellers only, no customer", ", utilizarformapagamentopromocao = true, clienteprecorevenda = true",
       "quantidademinima = 1, precopromocao = 8", false,
       "R$ 6,00 de desconto\r\n O Valor Total da Venda Sairá de R$ 30,00 Para R$ 24,00", "30.0000"},
      {"two products below their minimum each", ", utilizarformapagamentopromocao = true",
       "quantidademinima = 4, precopromocao = 8", true,
       "R$ 8,00 de desconto\r\n O Valor Total da Venda Sairá de R$ 40,00 Para R$ 32,00", "40.0000"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    NovoCaso();
    Promocao(900, "Por Quantidade", k.extra);
    ProdutoPromocao(900, 912, k.regra);
    ProdutoPromocao(900, 913, k.regra);
    Executa("insert into promocaopagamento (codpromocao, codpagamento) values (900, 2)");
    const int a = Item(912, 3, 10);
    const int b = k.segundo ? Item(913, 1, 10) : 0;
    presenter->padrao = true;
    QString mensagem;
    ConfirmaAPrimeiraForma(mensagem);
    F::AplicaPromocoeseDescontos(10);
    EXPECT_TRUE(mensagem.endsWith(QString::fromUtf8(k.oferta))) << mensagem.toStdString();
    EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 30);
    EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 0);
    if (b) EXPECT_DOUBLE_EQ(Col(b, "descontoitem"), 0);
    EXPECT_EQ(Linha("valorpago"), QString::fromUtf8(k.total));
    EXPECT_EQ(Linha("coalesce(codpromocao, 0)"), QStringLiteral("0"));
  }
}

// A quantity promotion tied to cash beside one that is not (the alert off): "Não" to the question,
// "C&ancelar" and Esc record no line and leave the tied discount unwritten; the other discount is written
// and no alert is shown.
TEST_F(Sequencia, QuantityOfferDeclinedRecordsNothingAndTheAlertOffShowsNone)
{
  for (const bool pergunta : {true, false}) {
    SCOPED_TRACE(pergunta ? "Não" : "C&ancelar / Esc");
    NovoCaso();
    Config2("exibiralertapromocaoporquantidade = false");
    Promocao(900, "Por Quantidade", ", utilizarformapagamentopromocao = true");
    ProdutoPromocao(900, 912, "quantidademinima = 1, precopromocao = 8");
    Executa("insert into promocaopagamento (codpromocao, codpagamento) values (900, 1)");
    Promocao(400, "Por Quantidade");
    ProdutoPromocao(400, 913, "quantidademinima = 1, precopromocao = 4");
    const int a = Item(912, 3, 10), b = Item(913, 1, 5);
    presenter->padrao = false;
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TOfertaPromocaoRegras&>(p);
      if (!pergunta) return false;
      r.ConfirmarNaJanela(0);
      return true;
    });
    F::AplicaPromocoeseDescontos(10);
    EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFAlertaPromocaoPorQuantidadeEFPagamento")});
    EXPECT_EQ(presenter->Textos(),
              pergunta ? QStringList{QStringLiteral("Deseja fechar a venda com a forma de pagamento Dinheiro?")}
                       : QStringList{});
    EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 30);
    EXPECT_DOUBLE_EQ(Col(b, "valortotal"), 4);
    EXPECT_DOUBLE_EQ(Total(), 34);
  }
}

// Accepted with cash, the tied discount goes only with its line: the amount cancelled or 0, a line refused
// and a line that fails leave the items and the total as they were; the failure goes on to the sequence,
// which logs it and goes on to the payment.
TEST_F(Sequencia, QuantityOfferWithoutItsLineWritesNoDiscount)
{
  const struct {
    const char* caso;
    std::optional<QString> valor;
    int linha;     // what recording the line answers: its key, 0 refused, -1 fails
    double pedido; // the amount the line is asked for, 0 when none is
  } casos[] = {
      {"amount cancelled", std::nullopt, 1, 0},
      {"amount 0", QStringLiteral("0"), 1, 0},
      {"amount unreadable, read as 0", QStringLiteral("12,3x"), 1, 0},
      {"line refused, for the amount typed", QStringLiteral("25"), 0, 25},
      {"line fails", QStringLiteral("24"), -1, 24},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    NovoCaso();
    LogGravado log;
    Promocao(900, "Por Quantidade", ", utilizarformapagamentopromocao = true");
    ProdutoPromocao(900, 912, "quantidademinima = 1, precopromocao = 8");
    Executa("insert into promocaopagamento (codpromocao, codpagamento) values (900, 1)");
    const int a = Item(912, 3, 10);
    presenter->padrao = true;
    presenter->campos = {k.valor};
    std::vector<double> pedidos;
    const int linha = k.linha;
    bv::promocao::ganchos::InserePagamento = [&pedidos, linha](int, int forma, double valor, int promocao,
                                                               bool aplicaAjusteForma) {
      EXPECT_EQ(forma, 1);
      EXPECT_EQ(promocao, 900) << "the line carries the promotion";
      EXPECT_TRUE(aplicaAjusteForma) << "the form's own surcharge or discount applies";
      pedidos.push_back(valor);
      if (linha < 0) throw std::runtime_error("falha ao gravar a linha");
      return linha;
    };
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      dynamic_cast<TOfertaPromocaoRegras&>(p).ConfirmarNaJanela(0);
      return true;
    });
    presenter->camposVistos.clear();
    F::AplicaPromocoeseDescontos(10);
    // Cash gives change: the amount is asked, prefilled with the total after the discount.
    ASSERT_EQ(presenter->camposVistos.size(), 1u);
    EXPECT_EQ(presenter->camposVistos[0].Titulo, QStringLiteral("Pagamento"));
    EXPECT_EQ(presenter->camposVistos[0].Rotulo, QStringLiteral("Informe Valor a Ser Pago em Dinheiro"));
    EXPECT_DOUBLE_EQ(presenter->camposVistos[0].ValorInicial, 24);
    EXPECT_EQ(presenter->camposVistos[0].Operacao, bv::ui::tcDouble);
    EXPECT_EQ(pedidos, k.pedido > 0 ? std::vector<double>{k.pedido} : std::vector<double>{});
    EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 30);
    EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 0);
    EXPECT_EQ(Texto("select count(*) from produtovenda where scanntech_codpromo is not null"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(Total(), 30);
    EXPECT_EQ(log.erros.filter(QStringLiteral("falha ao gravar a linha")).size(), linha < 0 ? 1 : 0)
        << log.erros.join(u'|').toStdString();
    EXPECT_EQ(log.erros.size(), linha < 0 ? 1 : 0) << "nothing else fails: " << log.erros.join(u'|').toStdString();
  }
}

// A promotion's kind is taken only as written: the same promotion of a kind in other letters gives nothing
// and offers nothing.
TEST_F(Sequencia, AKindInOtherLettersIsNoKind)
{
  const struct {
    const char* tipo;
    const char* extra; // columns of promocao
    const char* regra; // columns of promocaoproduto
  } casos[] = {
      {"Por Quantidade", "", "quantidademinima = 1, precopromocao = 8"},
      {"Leve e Pague", "", "leve = 3, pague = 2"},
      {"Por Pagamento", "", "precopromocao = 8"},
      {"Desconto em R$ A Cada Quantidade Atingida", "", "quantidadeatingir = 1, valordescontoaoatingir = 1"},
      {"Desconto em R$ A Cada Quantidade Atingida Agrupada", ", quantidadeatingir = 1, descontoaoatingir = 1",
       "quantidademinima = 0"},
  };
  for (const auto& k : casos)
    for (const bool comoEscrito : {true, false}) {
      const QByteArray tipo = comoEscrito ? QByteArray(k.tipo) : QByteArray(k.tipo).toLower();
      SCOPED_TRACE(tipo.constData());
      NovoCaso();
      Promocao(800, tipo.constData(), k.extra);
      ProdutoPromocao(800, 912, k.regra);
      Executa("insert into promocaopagamento (codpromocao, codpagamento) values (800, 1)");
      Item(912, 3, 10);
      presenter->padrao = false; // every offer declined
      F::AplicaPromocoeseDescontos(10);
      EXPECT_EQ(DescontoPromocoes() > 0 || !presenter->janelasVistas.isEmpty(), comoEscrito)
          << presenter->janelasVistas.join('|').toStdString();
    }
}

} // namespace

} // namespace test_sequencia
