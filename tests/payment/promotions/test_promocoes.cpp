// The promotion kinds over small sales: none applies, one applies, the rules' boundaries, the values of
// the items before and after, the alerts' texts, the refusals of quantities of 0 and the bound bar codes.
#include "ambiente_promocao.h"
#include "payment/promotions/uDMPromocaoLevePague.h"
#include "payment/promotions/uDMPromocaoPorQuantidade.h"
#include "payment/promotions/uPromocoes.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"

#include <memory>

namespace test_promocoes {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace bvtest;

namespace {

class Promocoes : public AmbientePromocao {};

// ---- Buy-X-pay-Y

TEST_F(Promocoes, LevePagueDiscountByQuantity)
{
  using L = TFuncoesPromocaoLevePague;
  const struct {
    double q, leve, pague, maximo, preco, desconto;
  } casos[] = {
      {2, 3, 2, 0, 9, 0},  {3, 3, 2, 0, 9, 9},   {4, 3, 2, 0, 9, 12}, {9, 3, 2, 6, 9, 18},
      {9, 3, 3, 0, 9, 0},  {9, 3, 4, 0, 9, 0},   {6, 0, 2, 0, 9, 0},  {6, 3, 0, 0, 9, 54},
      {2, 3, 0, 0, 9, 0},  {6, 3, 0, 3, 9, 27},  {6, 3, -1, 0, 9, 0},
      // 1.5 free units at 0.03 and 0.05: 0.045 down to the even 0.04, 0.075 up from the odd 7 (ABNT).
      {3, 2, 1, 0, 0.03, 0.04}, {3, 2, 1, 0, 0.05, 0.08},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.q << " leve " << c.leve << " pague " << c.pague << " max " << c.maximo);
    EXPECT_DOUBLE_EQ(L::Desconto(c.q, c.leve, c.pague, c.maximo, c.preco), c.desconto);
  }
}

TEST_F(Promocoes, LevePagueWritesTheDiscountAtTheRegisteredPrice)
{
  Promocao(300, "Leve e Pague");
  ProdutoPromocao(300, 911, "leve = 3, pague = 2, maximo = 0");
  const int a = Item(911, 3, 9);
  const int outro = Item(913, 1, 5);
  TFuncoesPromocaoLevePague::Aplicar(10);
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 18);
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 9);
  EXPECT_DOUBLE_EQ(Col(a, "valorunitario"), 6);
  EXPECT_EQ(Col(a, "scanntech_codpromo"), 300);
  EXPECT_DOUBLE_EQ(Col(outro, "valortotal"), 5);
  EXPECT_DOUBLE_EQ(Total(), 23);

  // Undone, the item has its values back.
  TController_Venda::LimpaDescontoPromocao(10, 0);
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 27);
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 0);
  EXPECT_DOUBLE_EQ(Total(), 32);

  // Sold above the registered price, the free unit is still worth the registered 9.
  TController_Venda::LimpaDescontoPromocao(10, 0);
  Executa("update produtovenda set valorunitario = 12, valortotal = 36 where sequencia = :s", {{"s", a}});
  TController_Venda::RecalculaTotais(10);
  TFuncoesPromocaoLevePague::Aplicar(10);
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 9);
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 27);
}

// Only the valid items of an active buy-X-pay-Y promotion in this sale count: a cancelled item, an inactive
// promotion, a promotion of another kind and another sale's units give nothing.
TEST_F(Promocoes, LevePagueCountsOnlyValidItemsOfActivePromotionsOfItsKind)
{
  const struct {
    const char* caso;
    const char* preparo; // after two valid units and one more unit of 911
    double desconto;
  } casos[] = {
      {"three valid units", "", 9},
      {"one of them cancelled", "update produtovenda set statusatualizado = true where sequencia = "
                                "(select max(sequencia) from produtovenda where codvenda = 10)", 0},
      {"promotion inactive", "update promocao set status = false", 0},
      {"promotion inactive beside another active one",
       "update promocao set status = false; insert into promocao (codpromocao, descricao, tipopromocao, status) "
       "values (301, 'Outra', 'Leve e Pague', true); insert into promocaoproduto (codpromocao, codproduto, leve, "
       "pague) values (301, 912, 3, 2)", 0},
      {"another kind", "update promocao set tipopromocao = 'Por Quantidade'", 0},
      {"paying none of them gives every unit away", "update promocaoproduto set pague = 0", 27},
      {"one of them in another sale",
       "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
       "descontoacrescimoproduto, cnfe) values (11, 1, 42, '007', 1, 9, 9, 0, 0);"
       "update produtovenda set codvenda = 11 where sequencia = (select max(sequencia) from produtovenda where "
       "codvenda = 10)", 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa("delete from produtovenda where codvenda in (10, 11); delete from venda where codvenda = 11; "
            "delete from promocaoproduto; delete from promocao");
    Promocao(300, "Leve e Pague");
    ProdutoPromocao(300, 911, "leve = 3, pague = 2");
    Item(911, 2, 9);
    Item(911, 1, 9);
    if (*k.preparo) Executa(k.preparo);
    TFuncoesPromocaoLevePague::Aplicar(10);
    EXPECT_DOUBLE_EQ(Texto("select coalesce(sum(descontoitem), 0) from produtovenda where codvenda = 10").toDouble(),
                     k.desconto);
  }
}

TEST_F(Promocoes, LevePagueWithThreeItemsOfOneGivesTheFreeUnitToTheFirst)
{
  Promocao(300, "Leve e Pague");
  ProdutoPromocao(300, 911, "leve = 3, pague = 2");
  const int a = Item(911, 1, 9), b = Item(911, 1, 9), c = Item(911, 1, 9);
  TFuncoesPromocaoLevePague::Aplicar(10);
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 0);
  EXPECT_DOUBLE_EQ(Col(b, "valortotal"), 9);
  EXPECT_DOUBLE_EQ(Col(c, "valortotal"), 9);
  EXPECT_DOUBLE_EQ(Total(), 18);
}

// Two products of one promotion: the alert adds up both discounts and each product's items get their own.
TEST_F(Promocoes, LevePagueAddsUpAndWritesEveryProductOfThePromotion)
{
  Promocao(300, "Leve e Pague");
  ProdutoPromocao(300, 911, "leve = 3, pague = 2");
  ProdutoPromocao(300, 912, "leve = 2, pague = 1");
  const int a = Item(911, 3, 9), b = Item(912, 2, 10);
  Executa("update configuracao2 set pdvalertamoleveepagueefetivar = true");
  estacao->RelerConfiguracao();
  QString alerta;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    alerta = dynamic_cast<TAlertaPromocaoRegras&>(p).Alerta;
    return true;
  });
  TFuncoesPromocaoLevePague::AlertaPromocao(10);
  EXPECT_TRUE(alerta.startsWith(QStringLiteral("Parabéns! Você Receberá um Desconto de R$ 19,00 ao Concluir")))
      << alerta.toStdString();
  TFuncoesPromocaoLevePague::Aplicar(10);
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 9);
  EXPECT_DOUBLE_EQ(Col(b, "descontoitem"), 10);
  EXPECT_DOUBLE_EQ(Total(), 28);
}

// The module's statement is made once, prepared on its first run and afterwards only run again.
TEST_F(Promocoes, LevePagueStatementIsPreparedOnceThenOnlyRunAgain)
{
  Promocao(300, "Leve e Pague");
  ProdutoPromocao(300, 911, "leve = 3, pague = 2");
  Item(911, 3, 9);
  const auto envios = [] {
    QStringList textos;
    bvtest::IdasAoBanco([] { TFuncoesPromocaoLevePague::Aplicar(10); }, &textos);
    return textos.filter(QStringLiteral("tipopromocao = 'Leve e Pague'")).size();
  };
  envios(); // the first run may carry the preparation
  EXPECT_EQ(envios(), 1);
  EXPECT_TRUE(TDMPromocaoLevePague::DM().QPromoLevePague.AutoPrepare());
}

TEST_F(Promocoes, LevePagueOfZeroIsSkippedWithItsReasonLogged)
{
  LogGravado log;
  Promocao(300, "Leve e Pague");
  ProdutoPromocao(300, 911, "leve = 0, pague = 2");
  const int a = Item(911, 6, 9);
  TFuncoesPromocaoLevePague::Aplicar(10);
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 54);
  ASSERT_EQ(log.erros.size(), 1);
  EXPECT_TRUE(log.erros[0].contains(QStringLiteral("leve 0 deve ser acima de 0 e pague 2"))) << log.erros[0].toStdString();
}

TEST_F(Promocoes, LevePagueAlertsBySetting)
{
  Promocao(300, "Leve e Pague");
  ProdutoPromocao(300, 911, "leve = 3, pague = 2, maximo = 6");
  Item(911, 2, 9);
  const auto alerta = [&](const char* sets) {
    Executa(QStringLiteral("update configuracao2 set ") + QString::fromUtf8(sets));
    estacao->RelerConfiguracao();
    QString texto;
    QStringList linha;
    presenter->janelasVistas.clear();
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TAlertaPromocaoRegras&>(p);
      texto = r.Alerta;
      if (!r.Linhas.empty()) linha = r.Linhas[0];
      EXPECT_EQ(r.Titulos, (QStringList{"Cód", "Produto", "Comprou", "A Cada", "Pague", "Falta Para Atingir Promoção",
                                        "QTD Máximo Para Promoção"}));
      return true;
    });
    TFuncoesPromocaoLevePague::AlertaPromocao(10);
    presenter->janelas.clear();
    return std::make_pair(texto, linha);
  };
  EXPECT_EQ(alerta("pdvalertapromoleveepague = false, pdvalertamoleveepagueefetivar = false").first, QString());
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  // Only the congratulation asked for and nothing earned yet, or no item of the promotion in the sale:
  // nothing to tell.
  EXPECT_EQ(alerta("pdvalertamoleveepagueefetivar = true").first, QString());
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  Executa("update produtovenda set statusatualizado = true where codproduto = 911");
  EXPECT_EQ(alerta("pdvalertamoleveepagueefetivar = false, pdvalertapromoleveepague = true").first,
            QString());
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  Executa("update produtovenda set statusatualizado = null where codproduto = 911");
  const auto [convite, linha] = alerta("pdvalertapromoleveepague = true");
  EXPECT_EQ(convite, QStringLiteral("Atenção: Participe da Promoção Leve e Pague.\rConfira os Produtos Participantes "
                                    "e as Quantidades"));
  EXPECT_EQ(linha, (QStringList{"911", "Sabonete", "2", "3", "2", "1", "6"}));
  Item(911, 1, 9);
  EXPECT_EQ(alerta("pdvalertapromoleveepague = true").first, QString()); // earns a discount, not set to tell
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_EQ(alerta("pdvalertamoleveepagueefetivar = true").first,
            QStringLiteral("Parabéns! Você Receberá um Desconto de R$ 9,00 ao Concluir esta Compra Referente aos "
                           "Produtos da Promoção Leve e Pague. \rConfira os Produtos Participantes e as Quantidades"));
  Executa("update promocaoproduto set maximo = 0 where codpromocao = 300");
  EXPECT_EQ(alerta("pdvalertamoleveepagueefetivar = true").second.value(6), QStringLiteral("SEM LIMITE"));
  // The product's column shows the first 50 characters of its description.
  Executa("update produto set descricao = rpad('Sabonete de glicerina ', 60, 'x') where codproduto = 911");
  EXPECT_EQ(alerta("pdvalertamoleveepagueefetivar = true").second.value(1),
            QStringLiteral("Sabonete de glicerina ").leftJustified(50, u'x'));
  Executa("update produto set descricao = 'Sabonete' where codproduto = 911");
  // The sum with its thousands separator.
  Executa("update produto set preco = 1234.5 where codproduto = 911");
  EXPECT_EQ(alerta("pdvalertamoleveepagueefetivar = true").first,
            QStringLiteral("Parabéns! Você Receberá um Desconto de R$ 1.234,50 ao Concluir esta Compra Referente aos "
                           "Produtos da Promoção Leve e Pague. \rConfira os Produtos Participantes e as Quantidades"));
  // Past the units to take, nothing is missing.
  Item(911, 2, 9);
  EXPECT_EQ(alerta("pdvalertamoleveepagueefetivar = true").second.value(5), QStringLiteral("0"));
}

// ---- Quantity promotions

TEST_F(Promocoes, QuantityPromotionAtItsBoundaries)
{
  const struct {
    const char* caso;
    double quantidade;
    const char* regra;   // columns of promocaoproduto
    const char* extra;   // columns of promocao
    const char* cliente; // the sale's customer, or null
    double desconto;
    double outraVenda = 0; // units of the product in another sale
  } casos[] = {
      {"below the minimum", 2, "quantidademinima = 3, precopromocao = 8", "", nullptr, 0},
      {"another sale's units do not count", 2, "quantidademinima = 3, precopromocao = 8", "", nullptr, 0, 5},
      {"at the minimum", 3, "quantidademinima = 3, precopromocao = 8", "", nullptr, 6},
      {"capped at 2 of 5", 5, "quantidademinima = 1, qtdmaximaporquantidade = 2, precopromocao = 8", "", nullptr, 4},
      {"promotional price above the price", 3, "quantidademinima = 1, precopromocao = 11", "", nullptr, 0},
      {"promotional price equal to the price", 3, "quantidademinima = 1, precopromocao = 10", "", nullptr, 0},
      {"valid today", 3, "quantidademinima = 1, precopromocao = 8, validade = current_date", "", nullptr, 6},
      {"expired yesterday", 3, "quantidademinima = 1, precopromocao = 8, validade = current_date - 1", "", nullptr, 0},
      {"resellers only, no customer", 3, "quantidademinima = 1, precopromocao = 8", ", clienteprecorevenda = true",
       nullptr, 0},
      {"resellers only, a reseller", 3, "quantidademinima = 1, precopromocao = 8", ", clienteprecorevenda = true",
       "71", 6},
      {"resellers only, not a reseller", 3, "quantidademinima = 1, precopromocao = 8", ", clienteprecorevenda = true",
       "73", 0},
      {"unlinked, customer linked elsewhere", 3, "quantidademinima = 1, precopromocao = 8", "", "72", 0},
      {"unlinked, customer linked to none (0)", 3, "quantidademinima = 1, precopromocao = 8", "", "73", 6},
      {"linked, customer linked to another", 3, "quantidademinima = 1, precopromocao = 8",
       ", promocaovinculadaaocliente = true", "72", 0},
      {"linked, customer linked to none", 3, "quantidademinima = 1, precopromocao = 8",
       ", promocaovinculadaaocliente = true", "73", 0},
      {"tied to forms of payment", 3, "quantidademinima = 1, precopromocao = 8",
       ", utilizarformapagamentopromocao = true", nullptr, 0},
      // A flag left unset is neither tied nor untied.
      {"tie to forms of payment unset", 3, "quantidademinima = 1, precopromocao = 8",
       ", utilizarformapagamentopromocao = null", nullptr, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Promocao(400, "Por Quantidade", k.extra);
    ProdutoPromocao(400, 912, k.regra);
    if (k.cliente) Executa("update venda set codcliente = :c", {{"c", QString::fromUtf8(k.cliente).toInt()}});
    if (k.outraVenda > 0) {
      Executa("delete from venda where codvenda = 11;"
              "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, "
              "valortotalnf, descontoacrescimoproduto, cnfe) values (11, 1, 42, '007', 1, 50, 50, 0, 0)");
      Executa("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, descontoitem, "
              "acrescimoitem) values (11, 912, :q, 10, :q * 10, 0, 0)",
              {{"q", k.outraVenda}});
    }
    const int a = Item(912, k.quantidade, 10);
    EXPECT_EQ(TFuncoesPromocaoPorQuantidade::AplicarPromocao(10, false), k.desconto > 0 ? 400 : 0);
    EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), k.desconto);
    EXPECT_DOUBLE_EQ(Total(), k.quantidade * 10 - k.desconto);
  }
}

TEST_F(Promocoes, LinkedCustomerGetsOnlyItsPromotion)
{
  Promocao(500, "Por Quantidade", ", promocaovinculadaaocliente = true");
  ProdutoPromocao(500, 912, "quantidademinima = 1, precopromocao = 9");
  Promocao(501, "Por Quantidade");
  ProdutoPromocao(501, 913, "quantidademinima = 1, precopromocao = 4");
  const int a = Item(912, 1, 10), b = Item(913, 1, 5);
  TFuncoesPromocaoPorQuantidade::AplicarPromocao(10, false);
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 0); // no customer: the linked one does not apply
  EXPECT_DOUBLE_EQ(Col(b, "descontoitem"), 1);
  TController_Venda::LimpaDescontoPromocao(10, 0);
  Executa("update venda set codcliente = 72");
  TFuncoesPromocaoPorQuantidade::AplicarPromocao(10, false);
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 1);
  EXPECT_DOUBLE_EQ(Col(b, "descontoitem"), 0);
}

TEST_F(Promocoes, QuantityAlertListsWhatIsMissingOrTheDiscount)
{
  Executa("update configuracao2 set exibiralertapromocaoporquantidade = true");
  estacao->RelerConfiguracao();
  Promocao(400, "Por Quantidade");
  ProdutoPromocao(400, 912, "quantidademinima = 3, precopromocao = 8");
  Item(912, 1, 10);
  std::vector<std::pair<QString, QStringList>> vistos;
  const auto responde = [&] {
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TAlertaPromocaoRegras&>(p);
      vistos.emplace_back(r.Alerta, r.Linhas.at(0));
      EXPECT_EQ(r.Titulos, (QStringList{"Cód", "Produto", "Comprou", "QTD Mínima Para Desconto",
                                        "QTD Falta Para Atingir Desconto", "Valor Total Desconto",
                                        "QTD Máxima Para Desconto"}));
      return true;
    });
  };
  responde();
  TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidade(10);
  Item(912, 2, 10);
  responde();
  TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidade(10);
  ASSERT_EQ(vistos.size(), 2u);
  EXPECT_EQ(vistos[0].first, QStringLiteral("Atenção: Participe da Promoção Por Quantidade\rConfira os Produtos "
                                            "Participantes e as Quantidades"));
  EXPECT_EQ(vistos[0].second, (QStringList{"912", "Shampoo", "1", "3", "2", "0,00", "0"}));
  EXPECT_EQ(vistos[1].first, QStringLiteral("Parabéns! Você Receberá um Desconto de R$ 6,00 ao Concluir esta Compra "
                                            "Referente aos Produtos da Promoção Por Quantidade Comprada\rConfira os "
                                            "Produtos Participantes e as Quantidades"));
  EXPECT_EQ(vistos[1].second, (QStringList{"912", "Shampoo", "3", "3", "0", "6,00", "0"}));
  // Above a maximum of 2 only 2 units count: 10 x 2 - 2 x 8.
  Executa("update promocaoproduto set qtdmaximaporquantidade = 2 where codpromocao = 400");
  Item(912, 2, 10);
  responde();
  TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidade(10);
  ASSERT_EQ(vistos.size(), 3u);
  EXPECT_EQ(vistos[2].first, QStringLiteral("Parabéns! Você Receberá um Desconto de R$ 4,00 ao Concluir esta Compra "
                                            "Referente aos Produtos da Promoção Por Quantidade Comprada\rConfira os "
                                            "Produtos Participantes e as Quantidades"));
  EXPECT_EQ(vistos[2].second, (QStringList{"912", "Shampoo", "5", "3", "0", "4,00", "2"}));
  // The sum with its thousands separator: 205 x (10 - 4).
  Executa("update promocaoproduto set qtdmaximaporquantidade = 0, precopromocao = 4 where codpromocao = 400");
  Item(912, 200, 10);
  responde();
  TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidade(10);
  ASSERT_EQ(vistos.size(), 4u);
  EXPECT_TRUE(vistos[3].first.startsWith(QStringLiteral("Parabéns! Você Receberá um Desconto de R$ 1.230,00 ao Concluir")))
      << vistos[3].first.toStdString();
}

// Up to the maximum the alert counts what the items cost, their own discounts taken off; above it, the unit
// price over the maximum: an item of 3 at 10 sold for 27 earns 27 - 3 x 8, one more unit 3 x 10 - 3 x 8.
TEST_F(Promocoes, QuantityAlertAtAndAboveTheMaximum)
{
  Executa("update configuracao2 set exibiralertapromocaoporquantidade = true");
  estacao->RelerConfiguracao();
  Promocao(400, "Por Quantidade");
  ProdutoPromocao(400, 912, "quantidademinima = 1, qtdmaximaporquantidade = 3, precopromocao = 8");
  const int a = Item(912, 3, 10);
  Executa("update produtovenda set valortotal = 27, descontoitem = 3 where sequencia = :s", {{"s", a}});
  for (const QString desconto : {QStringLiteral("3,00"), QStringLiteral("6,00")}) {
    SCOPED_TRACE(desconto.toStdString());
    QStringList linha;
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      linha = dynamic_cast<TAlertaPromocaoRegras&>(p).Linhas.at(0);
      return true;
    });
    TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidade(10);
    ASSERT_EQ(linha.size(), 7);
    EXPECT_EQ(linha[5], desconto);
    Item(912, 1, 10);
  }
}

// Several rows: items of one product at different prices count at their average net unit value, the
// discount is spread over them, and the promotion returned is the last row's even when that row gave none.
TEST_F(Promocoes, QuantityPromotionAveragesItemsAndReturnsTheLastRowsPromotion)
{
  Promocao(400, "Por Quantidade");
  ProdutoPromocao(400, 912, "quantidademinima = 1, precopromocao = 8");
  Promocao(401, "Por Quantidade");
  ProdutoPromocao(401, 913, "quantidademinima = 5, precopromocao = 4");
  const int a = Item(912, 2, 10), b = Item(912, 1, 7), c = Item(913, 1, 5);
  // (20 + 7) / 3 = 9 a unit: 3 x 9 - 3 x 8.
  EXPECT_EQ(TFuncoesPromocaoPorQuantidade::AplicarPromocao(10, false), 401);
  EXPECT_NEAR(Col(a, "descontoitem") + Col(b, "descontoitem"), 3, 1e-9);
  EXPECT_GT(Col(b, "descontoitem"), 0);
  EXPECT_DOUBLE_EQ(Col(c, "descontoitem"), 0);
  EXPECT_DOUBLE_EQ(Total(), 29);
  // Net of the item's own discount: 3 at 10 sold for 27 is 9 a unit, 3 x 9 - 3 x 8.
  SetUp();
  Promocao(400, "Por Quantidade");
  ProdutoPromocao(400, 912, "quantidademinima = 1, precopromocao = 8");
  const int d = Item(912, 3, 10);
  Executa("update produtovenda set valortotal = 27, descontoitem = 3 where sequencia = :s", {{"s", d}});
  TController_Venda::RecalculaTotais(10);
  EXPECT_EQ(TFuncoesPromocaoPorQuantidade::AplicarPromocao(10, false), 400);
  EXPECT_DOUBLE_EQ(DescontoPromocoes(), 3);
  EXPECT_DOUBLE_EQ(Total(), 24);
}

// The quantity module's four statements are made once and prepared on their first run; a second run only
// runs the promotion's statement again.
TEST_F(Promocoes, QuantityStatementsArePreparedOnceThenOnlyRunAgain)
{
  Promocao(400, "Por Quantidade");
  ProdutoPromocao(400, 912, "quantidademinima = 1, precopromocao = 8");
  Item(912, 1, 10);
  const auto envios = [] {
    QStringList textos;
    bvtest::IdasAoBanco([] { TFuncoesPromocaoPorQuantidade::AplicarPromocao(10, false); }, &textos);
    return textos.filter(QStringLiteral("tipopromocao = 'Por Quantidade'")).size();
  };
  envios(); // the first run may carry the preparation
  EXPECT_EQ(envios(), 1);
  TDMPromocaoPorQuantidade& dm = TDMPromocaoPorQuantidade::DM();
  for (const bv::db::Query* q :
       {&dm.QProdutos, &dm.QDisponivelPorFormaPagamento, &dm.QAlertaPromocaoPorQuantidade, &dm.QFormaPagamento})
    EXPECT_TRUE(q->AutoPrepare());
}

// Two units at 10 and 10.09 (or 10.11), one of them promoted: the discount of 10.045 - 8 goes to the even
// 2.04 and 10.055 - 8 up to 2.06, the ABNT rule; it lands on the first item.
TEST_F(Promocoes, QuantityPromotionDiscountIsRoundedByTheAbntRule)
{
  const struct {
    double segundo, desconto;
  } casos[] = {{10.09, 2.04}, {10.11, 2.06}};
  for (const auto& [segundo, desconto] : casos) {
    SCOPED_TRACE(segundo);
    SetUp();
    Promocao(400, "Por Quantidade");
    ProdutoPromocao(400, 912, "quantidademinima = 1, qtdmaximaporquantidade = 1, precopromocao = 8");
    const int a = Item(912, 1, 10), b = Item(912, 1, segundo);
    EXPECT_EQ(TFuncoesPromocaoPorQuantidade::AplicarPromocao(10, false), 400);
    EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), desconto);
    EXPECT_DOUBLE_EQ(Col(b, "descontoitem"), 0);
  }
}

// The alert lists one row per unit price of a product, leaves out the promotions tied to forms of payment,
// and shows the loading window while it is up.
TEST_F(Promocoes, QuantityAlertRowsPerUnitPriceWithoutTiedPromotions)
{
  Executa("update configuracao2 set exibiralertapromocaoporquantidade = true");
  estacao->RelerConfiguracao();
  Promocao(400, "Por Quantidade");
  ProdutoPromocao(400, 912, "quantidademinima = 1, precopromocao = 8");
  Promocao(401, "Por Quantidade", ", utilizarformapagamentopromocao = true");
  ProdutoPromocao(401, 913, "quantidademinima = 1, precopromocao = 4");
  Item(912, 1, 10);
  Item(912, 1, 9);
  Item(913, 1, 5);
  auto indicador = std::make_shared<IndicadorTeste>();
  const auto anterior = bv::app::SetIndicadorCarregando(indicador);
  QString alerta;
  QStringList linhas, chamadasNaJanela;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TAlertaPromocaoRegras&>(p);
    alerta = r.Alerta;
    for (const QStringList& l : r.Linhas) linhas << l.join(u'|');
    chamadasNaJanela = indicador->chamadas;
    return true;
  });
  TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidade(10);
  bv::app::SetIndicadorCarregando(anterior);
  linhas.sort();
  EXPECT_EQ(linhas, (QStringList{"912|Shampoo|1|1|0|1,00|0", "912|Shampoo|1|1|0|2,00|0"}));
  EXPECT_EQ(alerta, QStringLiteral("Parabéns! Você Receberá um Desconto de R$ 3,00 ao Concluir esta Compra Referente "
                                   "aos Produtos da Promoção Por Quantidade Comprada\rConfira os Produtos "
                                   "Participantes e as Quantidades"));
  EXPECT_TRUE(chamadasNaJanela.contains(QStringLiteral("mostra"))) << chamadasNaJanela.join(u'|').toStdString();
  EXPECT_FALSE(chamadasNaJanela.contains(QStringLiteral("fecha")));
  EXPECT_EQ(indicador->chamadas.filter(QStringLiteral("fecha")).size(), 1) << "ended after the window";
  EXPECT_FALSE(indicador->existe);
}

// The alert lists only what the discount would be written for: an item cancelled, a promotion switched off,
// a product past its last day or a customer the promotion is not for leave nothing to show.
TEST_F(Promocoes, QuantityAlertKeepsTheItemAndCustomerRules)
{
  const struct {
    const char* caso;
    const char* regra; // columns of promocaoproduto
    const char* extra; // columns of promocao
    const char* ajuste; // run after the item is sold, or null
    bool alerta;
  } casos[] = {
      {"in force", "quantidademinima = 1, precopromocao = 8", "", nullptr, true},
      {"the item cancelled", "quantidademinima = 1, precopromocao = 8", "",
       "update produtovenda set statusatualizado = true", false},
      {"the promotion switched off", "quantidademinima = 1, precopromocao = 8", ", status = false", nullptr, false},
      {"expired yesterday", "quantidademinima = 1, precopromocao = 8, validade = current_date - 1", "", nullptr,
       false},
      {"resellers only, no customer", "quantidademinima = 1, precopromocao = 8", ", clienteprecorevenda = true",
       nullptr, false},
      {"linked, no customer", "quantidademinima = 1, precopromocao = 8", ", promocaovinculadaaocliente = true",
       nullptr, false},
      {"unlinked, customer linked elsewhere", "quantidademinima = 1, precopromocao = 8", "",
       "update venda set codcliente = 72", false},
      {"tie to forms of payment unset", "quantidademinima = 1, precopromocao = 8",
       ", utilizarformapagamentopromocao = null", nullptr, false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa("update configuracao2 set exibiralertapromocaoporquantidade = true");
    estacao->RelerConfiguracao();
    Promocao(400, "Por Quantidade", k.extra);
    ProdutoPromocao(400, 912, k.regra);
    Item(912, 3, 10);
    if (k.ajuste) Executa(k.ajuste);
    presenter->janelas.clear();
    presenter->janelasVistas.clear();
    presenter->janelas.push_back([](bv::ui::PedidoJanela&) { return true; });
    TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidade(10);
    EXPECT_EQ(presenter->janelasVistas.size(), k.alerta ? 1 : 0);
  }
}

// ---- Quantity steps

TEST_F(Promocoes, QuantityStepsPerProduct)
{
  const struct {
    const char* caso;
    std::vector<double> itens;
    double passo, valor;
    std::vector<double> descontos;
    int cancelado = -1; // the item cancelled before the discount
  } casos[] = {
      {"one unit, step 2", {1}, 2, 1.5, {0}},
      {"a cancelled item does not count", {1, 1}, 2, 1.5, {0, 0}, 1},
      {"four units", {4}, 2, 1.5, {3}},
      {"one item of five", {5}, 2, 1.5, {3}},
      {"five items of one", {1, 1, 1, 1, 1}, 2, 1.5, {0.75, 0.75, 0.75, 0.75, 0}},
      {"fractional steps", {1.5}, 0.5, 1, {3}},
      {"a quotient a hair below a whole step", {0.3}, 0.1, 0.5, {1.5}},
      {"an amount of four decimals, to the cent by the ABNT rule", {1}, 1, 0.125, {0.12}},
      {"the same, rounded up after an odd cent", {3}, 1, 0.125, {0.38}},
      {"a negative amount per step raises nothing", {4}, 2, -1.5, {0}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Promocao(600, "Desconto em R$ A Cada Quantidade Atingida");
    ProdutoPromocao(600, 912, "quantidadeatingir = :passo, valordescontoaoatingir = :valor",
                    {{"passo", k.passo}, {"valor", k.valor}});
    std::vector<int> seqs;
    for (double q : k.itens)
      seqs.push_back(Item(912, q, 10));
    if (k.cancelado >= 0)
      Executa("update produtovenda set statusatualizado = true where sequencia = :s", {{"s", seqs[size_t(k.cancelado)]}});
    TFuncoesPromocaoDescQtd::AplicarDesconto(10);
    for (size_t i = 0; i < seqs.size(); ++i)
      EXPECT_DOUBLE_EQ(Col(seqs[i], "descontoitem"), k.descontos[i]) << "item " << i;
  }
}

// A promotion's share goes on top of a discount the item already had, and clearing the promotion gives that
// discount and the item's total back.
TEST_F(Promocoes, APromotionShareAddsToTheItemsOwnDiscountAndClearingGivesItBack)
{
  Promocao(600, "Desconto em R$ A Cada Quantidade Atingida");
  ProdutoPromocao(600, 912, "quantidadeatingir = 1, valordescontoaoatingir = 2");
  const int a = Item(912, 1, 10);
  Executa("update produtovenda set descontoitem = 1, valortotal = 9, valorunitario = 9 where sequencia = :s", {{"s", a}});
  TController_Venda::RecalculaTotais(10);
  TFuncoesPromocaoDescQtd::AplicarDesconto(10);
  const auto item = [a] {
    return Texto("select concat_ws('|', descontoitem::numeric(15,2), valortotal::numeric(15,2), "
                 "valorunitario::numeric(15,2), scanntech_desconto::numeric(15,2), coalesce(scanntech_codpromo, 0), "
                 "coalesce(scanntech_desconto_item_anterior::numeric(15,2)::text, '-'), "
                 "coalesce(scanntech_valor_total_anterior::numeric(15,2)::text, '-')) from produtovenda where "
                 "sequencia = :s",
                 {{"s", a}});
  };
  EXPECT_EQ(item(), QStringLiteral("3.00|7.00|7.00|2.00|600|1.00|9.00"));
  TController_Venda::LimpaDescontoPromocao(10, 0);
  EXPECT_EQ(item(), QStringLiteral("1.00|9.00|9.00|0.00|0|-|-"));
}

TEST_F(Promocoes, QuantityStepsGroupedSpreadOverTheProducts)
{
  Promocao(700, "Desconto em R$ A Cada Quantidade Atingida Agrupada", ", quantidadeatingir = 3, descontoaoatingir = 2");
  ProdutoPromocao(700, 912, "quantidademinima = 0");
  ProdutoPromocao(700, 913, "quantidademinima = 0");
  // A product of another grouped promotion, sold first, neither counts nor takes a share in this one.
  Promocao(701, "Desconto em R$ A Cada Quantidade Atingida Agrupada", ", quantidadeatingir = 100, descontoaoatingir = 1");
  ProdutoPromocao(701, 911, "quantidademinima = 0");
  const int fora = Item(911, 1, 9);
  const int a = Item(912, 2, 10), b = Item(913, 2, 5), cancelado = Item(913, 5, 5);
  Executa("update produtovenda set statusatualizado = true where sequencia = :s", {{"s", cancelado}});
  TController_Venda::RecalculaTotais(10);
  TFuncoesPromocaoDescQtdGrupo::AplicarDesconto(10);
  // 4 units make one step: 2.00 over A (20.00) and B (10.00), in proportion.
  EXPECT_NEAR(Col(a, "descontoitem"), 1.33, 1e-9);
  EXPECT_NEAR(Col(b, "descontoitem"), 0.67, 1e-9);
  EXPECT_DOUBLE_EQ(Col(cancelado, "descontoitem"), 0);
  EXPECT_DOUBLE_EQ(Col(fora, "descontoitem"), 0);
  EXPECT_DOUBLE_EQ(Total(), 37);
}

// Two grouped promotions that both reach their step each give their own discount on their own products.
TEST_F(Promocoes, QuantityStepsGroupedEachPromotionReachedGivesItsOwn)
{
  Promocao(700, "Desconto em R$ A Cada Quantidade Atingida Agrupada", ", quantidadeatingir = 3, descontoaoatingir = 2");
  ProdutoPromocao(700, 912, "quantidademinima = 0");
  ProdutoPromocao(700, 913, "quantidademinima = 0");
  Promocao(701, "Desconto em R$ A Cada Quantidade Atingida Agrupada",
           ", quantidadeatingir = 1, descontoaoatingir = 0.5");
  ProdutoPromocao(701, 911, "quantidademinima = 0");
  const int s = Item(911, 2, 9), a = Item(912, 2, 10), b = Item(913, 2, 5);
  TFuncoesPromocaoDescQtdGrupo::AplicarDesconto(10);
  // 701: 2 steps of 0.50 on the soap; 700: 4 units make one step, 2.00 over A (20.00) and B (10.00).
  EXPECT_DOUBLE_EQ(Col(s, "descontoitem"), 1);
  EXPECT_NEAR(Col(a, "descontoitem"), 1.33, 1e-9);
  EXPECT_NEAR(Col(b, "descontoitem"), 0.67, 1e-9);
  EXPECT_DOUBLE_EQ(Total(), 18 + 20 + 10 - 3);
}

// The grouped step takes the items of all its products in the sale's order, not product by product, and
// stops once the steps' quantity is covered: an item that does not fit is passed over for a later one.
TEST_F(Promocoes, QuantityStepsGroupedWalkTheSaleInOrderUntilTheStepsAreCovered)
{
  Promocao(700, "Desconto em R$ A Cada Quantidade Atingida Agrupada", ", quantidadeatingir = 3, descontoaoatingir = 2");
  ProdutoPromocao(700, 912, "quantidademinima = 0");
  ProdutoPromocao(700, 913, "quantidademinima = 0");
  // 5.5 units make one step of 3: B's 2 is taken, A's 2 would pass 3, A's 1 completes it, A's half is left.
  const int b = Item(913, 2, 5), a2 = Item(912, 2, 10), a1 = Item(912, 1, 10), meio = Item(912, 0.5, 10);
  TFuncoesPromocaoDescQtdGrupo::AplicarDesconto(10);
  // 2.00 over B (10.00) and the single A (10.00).
  EXPECT_DOUBLE_EQ(Col(b, "descontoitem"), 1);
  EXPECT_DOUBLE_EQ(Col(a2, "descontoitem"), 0);
  EXPECT_DOUBLE_EQ(Col(a1, "descontoitem"), 1);
  EXPECT_DOUBLE_EQ(Col(meio, "descontoitem"), 0);
  EXPECT_DOUBLE_EQ(Total(), 43);
}

// Per product, each product of one promotion counts its own quantity against its own step and amount; a
// second run reopens the two kinds' statements without preparing them again.
TEST_F(Promocoes, QuantityStepsPerProductCountEachProductByItsOwnStep)
{
  Promocao(600, "Desconto em R$ A Cada Quantidade Atingida");
  ProdutoPromocao(600, 912, "quantidadeatingir = 2, valordescontoaoatingir = 1.5");
  ProdutoPromocao(600, 913, "quantidadeatingir = 3, valordescontoaoatingir = 1");
  // 912: 3 units, one step of 2 (1.50); 913: 2 + 1 units, one step of 3 (1.00 over 10.00 and 5.00); 911 is
  // in no promotion.
  const int a = Item(912, 3, 10), b = Item(913, 2, 5), fora = Item(911, 4, 9), c = Item(913, 1, 5);
  TFuncoesPromocaoDescQtd::AplicarDesconto(10);
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 1.5);
  EXPECT_NEAR(Col(b, "descontoitem"), 0.67, 1e-9);
  EXPECT_NEAR(Col(c, "descontoitem"), 0.33, 1e-9);
  EXPECT_DOUBLE_EQ(Col(fora, "descontoitem"), 0);
  EXPECT_DOUBLE_EQ(Total(), 30 + 15 + 36 - 2.5);

  TController_Venda::LimpaDescontoPromocao(10, 0);
  TFuncoesPromocaoDescQtdGrupo::AplicarDesconto(10);
  QStringList corridas, preparadas;
  bv::db::Connection::SetMonitor([&](const QString& t, bv::db::TTraceFlag f) {
    if (!t.contains(QStringLiteral("quantidadeatingir"))) return;
    if (f == bv::db::tfQExecute) corridas << t;
    if (f == bv::db::tfQPrepare || f == bv::db::tfQPipelined) preparadas << t;
  });
  TFuncoesPromocaoDescQtd::AplicarDesconto(10);
  TFuncoesPromocaoDescQtdGrupo::AplicarDesconto(10);
  bv::db::Connection::SetMonitor(nullptr);
  EXPECT_EQ(corridas.size(), 2) << corridas.join(u'\n').toStdString();
  EXPECT_TRUE(preparadas.isEmpty()) << preparadas.join(u'\n').toStdString();
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 1.5);
}

// Both kinds count the sale's own units only: another sale's units of the product make no step here, and
// that sale is left as it is.
TEST_F(Promocoes, QuantityStepsCountOnlyTheSalesOwnUnits)
{
  const struct {
    const char* tipo;
    void (*aplica)(int32_t);
  } casos[] = {{"Desconto em R$ A Cada Quantidade Atingida", &TFuncoesPromocaoDescQtd::AplicarDesconto},
               {"Desconto em R$ A Cada Quantidade Atingida Agrupada", &TFuncoesPromocaoDescQtdGrupo::AplicarDesconto}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.tipo);
    SetUp();
    Executa("delete from venda where codvenda = 11;"
            "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
            "descontoacrescimoproduto, cnfe) values (11, 1, 42, '007', 1, 30, 30, 0, 0);"
            "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, descontoitem, "
            "acrescimoitem) values (11, 912, 3, 10, 30, 0, 0)");
    Promocao(600, k.tipo, ", quantidadeatingir = 2, descontoaoatingir = 1.5");
    ProdutoPromocao(600, 912, "quantidadeatingir = 2, valordescontoaoatingir = 1.5, quantidademinima = 0");
    const int a = Item(912, 1, 10);
    k.aplica(10);
    EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 0);
    EXPECT_DOUBLE_EQ(Total(), 10);
    EXPECT_EQ(Texto("select descontoitem::numeric(15,2) || '|' || valortotal::numeric(15,2) from produtovenda "
                    "where codvenda = 11"),
              QStringLiteral("0.00|30.00"));
  }
}

// A database error is not caught by the promotion kinds: it reaches the caller, and the items keep their
// values; the next run, the database back, gives the discount.
TEST_F(Promocoes, ThePromotionKindsPassADatabaseErrorOn)
{
  const struct {
    const char* caso;
    const char* tipo;
    const char* extras;   // columns of promocao
    const char* produto;  // columns of promocaoproduto
    double quantidade, desconto;
    void (*aplica)();
  } casos[] = {
      {"quantity steps", "Desconto em R$ A Cada Quantidade Atingida", "",
       "quantidadeatingir = 2, valordescontoaoatingir = 1.5", 2, 1.5, [] { TFuncoesPromocaoDescQtd::AplicarDesconto(10); }},
      {"grouped quantity steps", "Desconto em R$ A Cada Quantidade Atingida Agrupada",
       ", quantidadeatingir = 3, descontoaoatingir = 2", "quantidademinima = 0", 3, 2,
       [] { TFuncoesPromocaoDescQtdGrupo::AplicarDesconto(10); }},
      {"buy-X-pay-Y", "Leve e Pague", "", "leve = 3, pague = 2, maximo = 0", 3, 9,
       [] { TFuncoesPromocaoLevePague::Aplicar(10); }},
      {"quantity promotion", "Por Quantidade", "", "quantidademinima = 3, precopromocao = 8", 3, 6,
       [] { TFuncoesPromocaoPorQuantidade::AplicarPromocao(10, false); }},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Promocao(600, k.tipo, k.extras);
    ProdutoPromocao(600, 911, k.produto);
    const int a = Item(911, k.quantidade, 10);
    {
      const auto falha = bvtest::FalhaBanco::NaAlteracao(QStringLiteral("produtovenda"), QStringLiteral("57014"));
      EXPECT_THROW(k.aplica(), std::exception);
    }
    EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 0);
    k.aplica();
    EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), k.desconto);
  }
}

TEST_F(Promocoes, StepOfZeroAndInactivePromotionGiveNothing)
{
  LogGravado log;
  Promocao(600, "Desconto em R$ A Cada Quantidade Atingida");
  ProdutoPromocao(600, 912, "quantidadeatingir = 0, valordescontoaoatingir = 1");
  Promocao(601, "Desconto em R$ A Cada Quantidade Atingida Agrupada", ", status = false, quantidadeatingir = 1, "
                                                                       "descontoaoatingir = 1");
  ProdutoPromocao(601, 912, "quantidademinima = 0");
  Promocao(602, "Desconto em R$ A Cada Quantidade Atingida Agrupada", ", quantidadeatingir = 0, descontoaoatingir = 1");
  ProdutoPromocao(602, 912, "quantidademinima = 0");
  Promocao(603, "Desconto em R$ A Cada Quantidade Atingida", ", status = false");
  ProdutoPromocao(603, 912, "quantidadeatingir = 1, valordescontoaoatingir = 1");
  const int a = Item(912, 4, 10);
  TFuncoesPromocaoDescQtd::AplicarDesconto(10);
  TFuncoesPromocaoDescQtdGrupo::AplicarDesconto(10);
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 0);
  EXPECT_EQ(log.erros.size(), 2) << log.erros.join(u'\n').toStdString();
}

// ---- The promotion feed

void Feed(int id, const char* tipo, const QString& json, const char* inicio = "current_date - 1",
          const char* fim = "current_date + 1")
{
  // The dates are SQL expressions.
  sql::Executa(
      QStringLiteral("insert into promocaoscanntech (id, tipo, datainicio, datafim, jsonpromocao) values "
                     "(:id, :tipo, %1, %2, :json)")
          .arg(QString::fromUtf8(inicio), QString::fromUtf8(fim)),
      {{"id", id}, {"tipo", tipo}, {"json", json}});
}

QString Json(int cantidad, const QStringList& condicoes, const QString& detalhes = {}, int limite = 0,
             const QStringList& beneficios = {})
{
  const auto artigos = [](const QStringList& l) {
    QStringList r;
    for (const QString& b : l)
      r << QStringLiteral("{\"codigoBarras\": \"%1\", \"nombre\": \"x\"}").arg(b);
    return r.join(u',');
  };
  return QStringLiteral("{\"id\": 1, \"limitePromocionesPorTicket\": %1, \"detalles\": {\"condiciones\": "
                        "{\"items\": [{\"cantidad\": %2, \"articulos\": [%3]}]}, \"beneficios\": {\"items\": "
                        "[{\"cantidad\": 1, \"articulos\": [%4]}]}%5}}")
      .arg(limite)
      .arg(cantidad)
      .arg(artigos(condicoes), artigos(beneficios), detalhes.isEmpty() ? QString() : QStringLiteral(", ") + detalhes);
}

TEST_F(Promocoes, FeedRulesByType)
{
  const struct {
    const char* tipo;
    int cantidad;
    const char* detalhes;
    int limite;
    double unidades, desconto;
  } casos[] = {
      {"LLEVA_PAGA", 3, "", 0, 7, 10},
      {"LLEVA_PAGA", 3, "", 0, 2, 0},
      {"LLEVA_PAGA", 3, "", 0, 3, 5},
      {"LLEVA_PAGA", 1, "", 2, 5, 10},
      {"LLEVA_PAGA", 2, "", 3, 4, 10}, // a limit above the sets earned leaves them as earned
      {"DESCUENTO_VARIABLE", 2, "\"descuento\": 10", 1, 6, 1},
      {"PRECIO_FIJO", 2, "\"precio\": 8", 0, 5, 4},
      {"PRECIO_FIJO", 2, "\"precio\": 12", 0, 4, 0},
      {"DESCUENTO_FIJO", 1, "\"descuento\": 1.5", 0, 3, 4.5},
      // 0.0025 rounds to no cent: nothing is given, the item keeps no mark of the promotion.
      {"DESCUENTO_VARIABLE", 1, "\"descuento\": 0.05", 0, 1, 0},
      // 0.125 rounds to the even cent.
      {"DESCUENTO_VARIABLE", 1, "\"descuento\": 2.5", 0, 1, 0.12},
      {"LLEVA_PAGA", 2, "", 0, 5.9, 10},
      {"OUTRO_TIPO", 1, "", 0, 5, 0},
      {"lleva_paga", 1, "", 0, 5, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.tipo << " c " << k.cantidad << " units " << k.unidades);
    SetUp();
    Feed(1, k.tipo, Json(k.cantidad, {"789001"}, QString::fromUtf8(k.detalhes), k.limite));
    const int item = Item(913, k.unidades, 5, "789001");
    EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), k.desconto);
    EXPECT_NEAR(DescontoPromocoes(), k.desconto, 1e-9);
    EXPECT_EQ(Col(item, "scanntech_codpromo"), k.desconto > 0 ? 1 : 0);
    EXPECT_EQ(Texto("select scanntech_promocaoativa from venda where codvenda = 10").toLower(),
              QStringLiteral("true"));
  }
}

TEST_F(Promocoes, FeedGiftGoesToTheBenefitUnitsTheSaleHolds)
{
  Feed(2, "ADICIONAL_REGALO", Json(2, {"111"}, {}, 0, {"222"}));
  Item(912, 6, 10, "111");
  const int brinde = Item(913, 1, 5, "222");
  EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), 5);
  EXPECT_DOUBLE_EQ(Col(brinde, "valortotal"), 0);
  EXPECT_DOUBLE_EQ(Texto("select scanntech_desconto from venda where codvenda = 10").toDouble(), 5);
}

// The two additional kinds: the benefit units the sale holds, never more than the sets earned, and
// only those units receive the discount.
TEST_F(Promocoes, FeedAdditionalKindsByTheBenefitUnits)
{
  const struct {
    const char* caso;
    const char* tipo;
    const char* detalhes;
    double beneficio; // benefit units sold, 0 for none
    double desconto;
  } casos[] = {
      {"a discount on two of three benefit units", "ADICIONAL_DESCUENTO", "\"descuento\": 50", 3, 5},
      {"a weighed benefit holds one whole unit", "ADICIONAL_DESCUENTO", "\"descuento\": 50", 1.5, 2.5},
      {"a gift without benefit units", "ADICIONAL_REGALO", "", 0, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    // 4 condition units with 2 a set: 2 sets.
    Feed(2, k.tipo, Json(2, {"111"}, QString::fromUtf8(k.detalhes), 0, {"222"}));
    const int condicao = Item(912, 4, 10, "111");
    const int brinde = k.beneficio > 0 ? Item(913, k.beneficio, 5, "222") : 0;
    EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), k.desconto);
    EXPECT_DOUBLE_EQ(Col(condicao, "descontoitem"), 0);
    if (brinde) EXPECT_DOUBLE_EQ(Col(brinde, "scanntech_desconto"), k.desconto);
    EXPECT_NEAR(DescontoPromocoes(), k.desconto, 1e-9);
  }
}

// The additional kinds cover only the benefit units earned: one set earns one of three benefit units, so the
// item of one unit receives the discount and the item of two, which does not fit, none.
TEST_F(Promocoes, FeedAdditionalKindsCoverOnlyTheBenefitUnitsEarned)
{
  Feed(2, "ADICIONAL_REGALO", Json(2, {"111"}, {}, 0, {"222"}));
  Item(912, 2, 10, "111");
  const int dois = Item(913, 2, 5, "222"), um = Item(913, 1, 5, "222");
  EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), 5);
  EXPECT_DOUBLE_EQ(Col(um, "scanntech_desconto"), 5);
  EXPECT_DOUBLE_EQ(Col(dois, "scanntech_desconto"), 0);
}

TEST_F(Promocoes, FeedTwoPromotionsOnOneArticleEachGiveTheirsAndNoneKeepsTheSalesTotal)
{
  // Matching no item: the feed is current, nothing is given and the sale's earlier figure stays.
  Executa("update venda set scanntech_desconto = 3 where codvenda = 10");
  Feed(8, "DESCUENTO_FIJO", Json(1, {"444"}, QStringLiteral("\"descuento\": 1")));
  Feed(9, "LLEVA_PAGA", Json(2, {"444"}));
  EXPECT_EQ(TScanntech::AplicaPromocao(10), 0);
  EXPECT_EQ(Texto("select scanntech_promocaoativa::text || '|' || scanntech_desconto::numeric(15,2) from venda "
                  "where codvenda = 10"),
            QStringLiteral("true|3.00"));
  // Two units: 1.00 a unit, then one unit's price (5.00) for the pair, each on the price before discounts.
  const int a = Item(913, 2, 5, "444");
  EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), 7);
  EXPECT_DOUBLE_EQ(Col(a, "descontoitem"), 7);
  EXPECT_DOUBLE_EQ(Col(a, "valortotal"), 3);
  EXPECT_DOUBLE_EQ(Texto("select scanntech_desconto from venda where codvenda = 10").toDouble(), 7);
}

// A promotion without condition items (or benefit items for the additional kinds), with a first item
// without articles, or that cannot be read stops the run with its error; what the promotions before it gave
// stays given.
TEST_F(Promocoes, FeedUnreadablePromotionStopsTheRunAndKeepsWhatWasGiven)
{
  const struct {
    const char* tipo;
    const char* json;
  } casos[] = {
      {"LLEVA_PAGA", R"({"detalles": {"condiciones": {"items": []}}})"},
      {"LLEVA_PAGA", "{nao e json"},
      {"LLEVA_PAGA", R"({"detalles": {"condiciones": {"items": [{"cantidad": 1, "articulos": []}]}}})"},
      {"ADICIONAL_REGALO", R"({"detalles": {"condiciones": {"items": [{"cantidad": 1, "articulos": )"
                           R"([{"codigoBarras": "555"}]}]}, "beneficios": {"items": []}}})"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.json);
    SetUp();
    Feed(1, "DESCUENTO_FIJO", Json(1, {"555"}, QStringLiteral("\"descuento\": 1")));
    Feed(2, k.tipo, QString::fromUtf8(k.json));
    const int a = Item(913, 2, 5, "555");
    EXPECT_THROW(TScanntech::AplicaPromocao(10), std::exception);
    EXPECT_DOUBLE_EQ(Col(a, "scanntech_desconto"), 2);
    EXPECT_DOUBLE_EQ(Total(), 8);
  }
}

// Only the first condition item and the first benefit item count; a promotion is current from 00:00 of its
// first day.
TEST_F(Promocoes, FeedReadsOnlyTheFirstConditionAndBenefitItems)
{
  Feed(12, "ADICIONAL_REGALO",
       QStringLiteral(R"({"detalles": {"condiciones": {"items": [{"cantidad": 2, "articulos": [{"codigoBarras": )"
                      R"("111"}]}, {"cantidad": 1, "articulos": [{"codigoBarras": "333"}]}]}, "beneficios": )"
                      R"({"items": [{"cantidad": 1, "articulos": [{"codigoBarras": "222"}]}, {"cantidad": 1, )"
                      R"("articulos": [{"codigoBarras": "333"}]}]}}})"),
       "current_date", "current_date + 1");
  const int condicao = Item(912, 3, 10, "111"), brinde = Item(913, 2, 5, "222"), outro = Item(911, 1, 7, "333");
  // 3 units at 2 a set: one set, so one of the two benefit units at 5.00.
  EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), 5);
  EXPECT_DOUBLE_EQ(Col(brinde, "scanntech_desconto"), 5);
  EXPECT_DOUBLE_EQ(Col(condicao, "scanntech_desconto"), 0);
  EXPECT_DOUBLE_EQ(Col(outro, "scanntech_desconto"), 0);
}

TEST_F(Promocoes, FeedApportionsLargestItemsFirstWithoutSplitting)
{
  Feed(3, "DESCUENTO_FIJO", Json(4, {"333"}, QStringLiteral("\"descuento\": 6")));
  const int tres = Item(913, 3, 5, "333"), dois = Item(913, 2, 5, "333"), um = Item(913, 1, 5, "333");
  EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), 6);
  // 3 then 1 cover 4 units; the item of 2 does not fit.
  EXPECT_DOUBLE_EQ(Col(tres, "scanntech_desconto"), 4.5);
  EXPECT_DOUBLE_EQ(Col(dois, "scanntech_desconto"), 0);
  EXPECT_DOUBLE_EQ(Col(um, "scanntech_desconto"), 1.5);
}

// An item that fills exactly the units left is taken, and the walk ends there.
TEST_F(Promocoes, FeedTakesAnItemThatFillsTheUnitsLeftExactly)
{
  Feed(3, "DESCUENTO_FIJO", Json(4, {"333"}, QStringLiteral("\"descuento\": 6")));
  const int a = Item(913, 2, 5, "333"), b = Item(913, 2, 5, "333"), um = Item(913, 1, 5, "333");
  EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), 6);
  EXPECT_DOUBLE_EQ(Col(a, "scanntech_desconto"), 3);
  EXPECT_DOUBLE_EQ(Col(b, "scanntech_desconto"), 3);
  EXPECT_DOUBLE_EQ(Col(um, "scanntech_desconto"), 0);
}

// One unit's price is the matching items' value over their units: 1 at 10.00 and 2 at 4.00 give 6.00.
TEST_F(Promocoes, FeedUnitPriceIsWeighedByTheItemsQuantities)
{
  Feed(13, "LLEVA_PAGA", Json(3, {"888"}));
  Item(912, 1, 10, "888");
  Item(913, 2, 4, "888");
  EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), 6);
}

TEST_F(Promocoes, FeedTakesTheLastItemEvenWhenItDoesNotFit)
{
  Feed(3, "DESCUENTO_FIJO", Json(4, {"333"}, QStringLiteral("\"descuento\": 6")));
  const int tres = Item(913, 3, 5, "333"), dois = Item(913, 2, 5, "333");
  EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), 6);
  // 3 covers 3 of 4 units; the item of 2 does not fit but is the last one: 6.00 over 15.00 and 10.00.
  EXPECT_DOUBLE_EQ(Col(tres, "scanntech_desconto"), 3.6);
  EXPECT_DOUBLE_EQ(Col(dois, "scanntech_desconto"), 2.4);
}

// The items of the sale alone, largest first whatever order they were sold in; another sale holding the
// article and its row are left as they are.
TEST_F(Promocoes, FeedTakesTheSalesOwnItemsLargestFirst)
{
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "descontoacrescimoproduto, cnfe) values (11, 1, 42, '007', 1, 20, 20, 0, 0);"
          "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, descontoitem, "
          "acrescimoitem, codigobarra) values (11, 913, 4, 5, 20, 0, 0, '333')");
  Feed(3, "DESCUENTO_FIJO", Json(4, {"333"}, QStringLiteral("\"descuento\": 6")));
  const int um = Item(913, 1, 5, "333"), dois = Item(913, 2, 5, "333"), tres = Item(913, 3, 5, "333");
  EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), 6);
  // 3 then 1 cover 4 units; the item of 2 does not fit.
  EXPECT_DOUBLE_EQ(Col(tres, "scanntech_desconto"), 4.5);
  EXPECT_DOUBLE_EQ(Col(dois, "scanntech_desconto"), 0);
  EXPECT_DOUBLE_EQ(Col(um, "scanntech_desconto"), 1.5);
  EXPECT_EQ(Texto("select scanntech_promocaoativa::text || '|' || scanntech_desconto::numeric(15,2) || '|' || "
                  "valortotalnf::numeric(15,2) from venda where codvenda = 11"),
            QStringLiteral("false|0.00|20.00"));
  EXPECT_EQ(Texto("select coalesce(scanntech_desconto, 0)::numeric(15,2) || '|' || valortotal::numeric(15,2) from "
                  "produtovenda where codvenda = 11"),
            QStringLiteral("0.00|20.00"));
}

// A cancelled item neither counts towards a set nor receives a share; a surcharged item counts at its
// price before the surcharge.
TEST_F(Promocoes, FeedCountsLiveItemsAtTheirPriceBeforeSurcharges)
{
  Feed(11, "LLEVA_PAGA", Json(2, {"777"}));
  const int vivo = Item(913, 2, 5, "777");
  Executa("update produtovenda set acrescimoitem = 1, valortotal = 11 where sequencia = :s", {{"s", vivo}});
  const int cancelado = Item(913, 3, 5, "777");
  Executa("update produtovenda set statusatualizado = true where sequencia = :s", {{"s", cancelado}});
  TController_Venda::RecalculaTotais(10);
  // 2 live units make one set; one unit's price is (11 - 1) / 2.
  EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), 5);
  EXPECT_DOUBLE_EQ(Col(vivo, "scanntech_desconto"), 5);
  EXPECT_EQ(Col(vivo, "scanntech_codpromo"), 11) << "the table's id, not the one inside the JSON";
  EXPECT_DOUBLE_EQ(Col(cancelado, "scanntech_desconto"), 0);
  EXPECT_DOUBLE_EQ(Col(cancelado, "valortotal"), 15);
}

TEST_F(Promocoes, FeedNoCurrentPromotionQuantityZeroAndBoundBarCodes)
{
  LogGravado log;
  Item(913, 5, 5, "' or '1'='1");
  Feed(4, "LLEVA_PAGA", Json(1, {"x"}), "current_date - 5", "current_date - 1");
  // On its last day a promotion is over from 00:00.
  Feed(40, "LLEVA_PAGA", Json(1, {"' or '1'='1"}), "current_date - 5", "current_date");
  // Nor is one that starts tomorrow.
  Feed(41, "LLEVA_PAGA", Json(1, {"' or '1'='1"}), "current_date + 1", "current_date + 5");
  // None current: the sale's mark, either way, is left as it is, and so is its total.
  for (const char* marca : {"true", "false"}) {
    Executa(QStringLiteral("update venda set scanntech_promocaoativa = %1, scanntech_desconto = 3 where codvenda = 10")
                .arg(QString::fromLatin1(marca)));
    EXPECT_EQ(TScanntech::AplicaPromocao(10), 0);
    EXPECT_EQ(Texto("select scanntech_promocaoativa::text || '|' || scanntech_desconto::numeric(15,2) from venda "
                    "where codvenda = 10"),
              QString::fromLatin1(marca) + QStringLiteral("|3.00"));
  }
  Executa("update venda set scanntech_promocaoativa = false, scanntech_desconto = 0 where codvenda = 10");

  Feed(5, "LLEVA_PAGA", Json(0, {"' or '1'='1"}));
  Feed(6, "LLEVA_PAGA", Json(1, {"') or true --"}));
  EXPECT_EQ(TScanntech::AplicaPromocao(10), 0);
  EXPECT_EQ(log.erros.size(), 1);
  // A bar code with an apostrophe is matched as it stands.
  Feed(7, "LLEVA_PAGA", Json(5, {"' or '1'='1"}));
  EXPECT_DOUBLE_EQ(TScanntech::AplicaPromocao(10), 5);
}

// The number of sets: the whole part of the quotient rounded to 9 decimals first, so that a quotient a hair
// below a whole number counts as that number; no sets for a set size that is not above 0.
TEST(Quantas, SetsCountFromTheQuotientRoundedToNineDecimals)
{
  const struct {
    double quantidade, porPasso;
    int sets;
  } casos[] = {{2.9999999999, 1, 3}, {2.99999999, 1, 2}, {5.9, 2, 2}, {6, 3, 2}, {4, 0, 0}};
  for (const auto& k : casos)
    EXPECT_EQ(bv::promocao::Quantas(k.quantidade, k.porPasso), k.sets) << k.quantidade << " / " << k.porPasso;
}

} // namespace

} // namespace test_promocoes
