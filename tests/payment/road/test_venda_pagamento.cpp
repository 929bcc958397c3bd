// The sale-level routines of the payment: opening it, the sale's discount or surcharge against the items'
// total and the limit, whether the payments settle the sale, the discount mode.
#include "entities/sale/Controller.Venda.h"
#include "frame/bvGanchos.h"
#include "frame/bvGuarda.h"
#include "frame/bvPrograma.h"
#include "frame/uCarregando.h"
#include "frame/uFuncoesUteis.h"
#include "payment/promotions/uPromocoes.h"
#include "payment/road/bvLigacaoPaymentRoad.h"
#include "payment/road/uDadosPagamentoPDV.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "payment/road/uPagamentoRegras.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacao.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestLigacaoCongelada.h"
#include "support/bvTestLog.h"
#include "support/bvTestPagamento.h"
#include "support/bvTestSenha.h"
#include "support/fakes/bvRelayTcp.h"
#include "till/UPDV.h"

#include <QDir>
#include <QFile>

namespace test_venda_pagamento {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace bvtest;
namespace g = bv::pagamento::ganchos;
using F = TFuncoesPagamentoPDV;

namespace {

class VendaPagamento : public EstacaoPagamento {};

TEST_F(VendaPagamento, SaleDiscountOrSurchargeWithinTheItemsAndTheLimit)
{
  const struct {
    const char* caso;
    const char* config;
    double anterior, novo;
    bool aceito;
    double fica;
    const char* mensagem; // or null
  } casos[] = {
      {"discount within a 10% limit", "descontomaximovendapdv = 10", 0, -8, true, -8, nullptr},
      {"discount over the limit clears the earlier one", "descontomaximovendapdv = 10", -3, -8.01, false, 0,
       "Desconto informado Superior ao limite permitido nas configurações!"},
      {"discount over the items clears the earlier one", "descontomaximovendapdv = 0", -3, -80.01, false, 0,
       "Valor Do Desconto superior ao total da venda!"},
      {"surcharge over the items keeps the earlier one", "descontomaximovendapdv = 0", 2, 80.01, false, 2,
       "Valor Do Acréscimo superior ao total da venda!"},
      {"surcharge", "descontomaximovendapdv = 10", 0, 15, true, 15, nullptr},
      {"discount over the items and the limit", "descontomaximovendapdv = 10", 5, -80.01, false, 0,
       "Valor Do Desconto superior ao total da venda!|Desconto informado Superior ao limite permitido nas configurações!"},
      {"no limit", "descontomaximovendapdv = 0", 0, -50, true, -50, nullptr},
      {"a discount of the whole items", "descontomaximovendapdv = 0", 0, -80, true, -80, nullptr},
      // only the 40.00 of the item not in promotion counts: 5.00 is 12.5% of it
      {"base without promotion items", "descontomaximovendapdv = 10, pdvdescontoitenspreconormal = true", 0, -5,
       false, 0, "Desconto informado Superior ao limite permitido nas configurações!"},
      {"clearing", "descontomaximovendapdv = 10", -5, 0, true, 0, nullptr},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa("update venda set descontoacrescimoproduto = :v where codvenda = 10", {{"v", k.anterior}});
    Config(QString::fromUtf8(k.config));
    auto venda = TController_Venda::GetVenda(10);
    EXPECT_EQ(F::AplicaDescontoAcrescimoVenda(*venda, k.novo), k.aceito);
    EXPECT_DOUBLE_EQ(Ajuste(), k.fica);
    EXPECT_DOUBLE_EQ(venda->DescontoAcrescimoProduto, k.fica);
    EXPECT_EQ(presenter->Textos(), k.mensagem ? QString::fromUtf8(k.mensagem).split(u'|') : QStringList{});
  }
}

// The value the sale already has is not saved again: its stored total stays as it is until the value changes.
TEST_F(VendaPagamento, TheSalesOwnAdjustmentAgainSavesNothing)
{
  Config(QStringLiteral("descontomaximovendapdv = 10"));
  Executa("update venda set descontoacrescimoproduto = -5, valortotalnf = 999 where codvenda = 10");
  auto venda = TController_Venda::GetVenda(10);
  EXPECT_TRUE(F::AplicaDescontoAcrescimoVenda(*venda, -5));
  EXPECT_DOUBLE_EQ(Texto("select valortotalnf from venda where codvenda = 10").toDouble(), 999);
  EXPECT_TRUE(F::AplicaDescontoAcrescimoVenda(*venda, -6));
  EXPECT_DOUBLE_EQ(Texto("select valortotalnf from venda where codvenda = 10").toDouble(), 74);
}

// The base of a discount over the normal-priced items: the live items whose product is not in promotion.
TEST_F(VendaPagamento, TheItemsWithoutPromotionAreTheLiveOnesOfProductsNotInPromotion)
{
  // Another sale's rice is not this sale's.
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "descontoacrescimoproduto, cnfe) values (11, 1, 42, '007', 1, 40, 40, 0, 0);"
          "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal) values "
          "(11, 901, 1, 40, 40)");
  EXPECT_DOUBLE_EQ(F::TotalItensSemPromocao(10), 40) << "the rice; the beans are in promotion";
  Executa("update produtovenda set statusatualizado = true where codvenda = 10 and codproduto = 901");
  EXPECT_DOUBLE_EQ(F::TotalItensSemPromocao(10), 0) << "a cancelled item is left out";
}

TEST_F(VendaPagamento, ADiscountOnAZeroBaseIsRefusedWithoutDividing)
{
  Config(QStringLiteral("descontomaximovendapdv = 10, pdvdescontoitenspreconormal = true"));
  Executa("update produto set promocao = true where codproduto in (901, 902)");
  auto venda = TController_Venda::GetVenda(10);
  EXPECT_EQ(F::TotalItensSemPromocao(10), 0);
  EXPECT_FALSE(F::AplicaDescontoAcrescimoVenda(*venda, -1));
  EXPECT_EQ(Ajuste(), 0);
}

TEST_F(VendaPagamento, PaymentsSettleTheSaleWhenTheNetPaidIsTheTotal)
{
  Executa("update venda set valortotalnf = 100 where codvenda = 10");
  EXPECT_FALSE(F::ValidaPagamentosVenda(10));
  EXPECT_FALSE(F::PossuiPagamentoVenda(10));
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
          "(10, 1, 99.99, 0, false)");
  EXPECT_FALSE(F::ValidaPagamentosVenda(10));
  EXPECT_TRUE(F::PossuiPagamentoVenda(10));
  Executa("update pgtomovimentoecf set valorpago = 150, troco = 50");
  EXPECT_TRUE(F::ValidaPagamentosVenda(10));
  Executa("update pgtomovimentoecf set cancelado = true");
  EXPECT_FALSE(F::ValidaPagamentosVenda(10));
  EXPECT_FALSE(F::PossuiPagamentoVenda(10));
}

TEST_F(VendaPagamento, DiscountModeFromTheSettings)
{
  const struct {
    bool automatico, direto;
    const char* modo;
  } casos[] = {{false, false, ""}, {false, true, "direto"}, {true, false, "total"}, {true, true, "total"}};
  for (const auto& k : casos) {
    Config(QStringLiteral("pdvdescontoautomatico = :a, descontodiretonofechamento = :d"),
           {{"a", k.automatico}, {"d", k.direto}});
    EXPECT_EQ(F::TipoDescontoFechamento(), QString::fromUtf8(k.modo));
  }
}

// Showing the change on a till whose settings cannot be read: the failure is logged under its routine and
// reaches the caller.
TEST_F(VendaPagamento, AFailureShowingTheChangeIsLoggedAndPassedOn)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/alerta-troco/");
  QDir().mkpath(pasta);
  QFile::remove(pasta + QStringLiteral("pdv.log"));
  bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
  bv::pdv::IEstacao* instalada = bv::pdv::SetEstacao(nullptr);
  struct Repoe {
    bv::pdv::IEstacao* e;
    ~Repoe()
    {
      bv::pdv::SetEstacao(e);
      bv::app::SetArquivoPrograma(QString());
    }
  } repoe{instalada};
  EXPECT_ANY_THROW(F::AlertaTroco(12.5));
  QFile f(pasta + QStringLiteral("pdv.log"));
  const QString log = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  EXPECT_TRUE(log.contains(QStringLiteral("AlertaTroco"))) << log.toStdString();
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

TEST_F(VendaPagamento, OpeningRefusedWithoutASaleOrItems)
{
  int telas = 0;
  g::ExibeTelaPagamento = [&] { ++telas; };
  QStringList etapas;
  bv::ganchos::EtapaMarcada = [&etapas](const QString& e) { etapas << e; };
  struct Solta {
    ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
  } solta;
  Executa("update caixa set status = 'Livre'");
  NovoModulo();
  F::ChamaPagamento(10);
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe()) << "the loading window ends with the refusal";
  // On a self-service till the items the customer removed are off the list, though their rows stay.
  Executa("update caixa set status = 'Em Venda', autoatendimento = true; "
          "update produtovenda set statusatualizado = true");
  NovoModulo();
  F::ChamaPagamento(10);
  // Only the sale's own items count: another sale's stay out.
  Executa("update caixa set autoatendimento = false; delete from produtovenda;"
          "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "descontoacrescimoproduto, cnfe) values (11, 1, 42, '007', 1, 40, 40, 0, 0);"
          "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal) values "
          "(11, 901, 1, 40, 40)");
  NovoModulo();
  F::ChamaPagamento(10);
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  const QString semItens = QStringLiteral("Impossível Efetuar Pagamento sem Itens na Venda!");
  EXPECT_EQ(presenter->Textos(),
            (QStringList{QStringLiteral("Pagamento Permitido Somente em Venda!"), semItens, semItens}));
  for (const auto& v : presenter->vistos) EXPECT_EQ(v.Tipo, bv::TAPressioneESC) << "a single button: " << v.Texto.toStdString();
  EXPECT_EQ(telas, 0);
  EXPECT_TRUE(etapas.isEmpty()) << "a refused opening measures nothing";
}

// On a staffed till the cancelled items stay on the sale's list: a sale whose items are all cancelled
// still opens the payment.
TEST_F(VendaPagamento, OnAStaffedTillCancelledItemsStillCountForTheOpening)
{
  int telas = 0;
  g::ExibeTelaPagamento = [&] { ++telas; };
  struct Solta {
    ~Solta() { g::ExibeTelaPagamento.Esvazia(); }
  } solta;
  Executa("update caixa set status = 'Em Venda', autoatendimento = false; "
          "update produtovenda set statusatualizado = true");
  NovoModulo();
  F::ChamaPagamento(10);
  EXPECT_EQ(telas, 1);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
}

// The opening is measured under the sale's number, its steps inside that measurement; the measurement
// ends also when the payment screen fails, so the next opening is written as its own section.
TEST_F(VendaPagamento, TheOpeningIsMeasuredUnderTheSalesNumber)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/pagamento-desempenho/");
  QDir(pasta).removeRecursively();
  QDir().mkpath(pasta);
  bv::app::SetArquivoPrograma(pasta + QStringLiteral("TaliscopePDV"));
  struct Repoe {
    ~Repoe()
    {
      bv::app::SetArquivoPrograma(QString());
      TFuncoesUteis::RedefineLogDesempenho();
    }
  } repoe;
  {
    QFile ini(pasta + QStringLiteral("arquivo.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[parametros]\nlogdesempenho=1\n");
  }
  TFuncoesUteis::RedefineLogDesempenho();
  for (const bool falha : {true, false}) {
    SCOPED_TRACE(falha ? "screen failed" : "screen shown");
    QFile::remove(pasta + QStringLiteral("LOG/desempenho.txt"));
    g::ExibeTelaPagamento = [falha] {
      if (falha) throw bv::Exception(QStringLiteral("tela"));
    };
    if (falha)
      EXPECT_THROW(F::ChamaPagamento(10), bv::Exception);
    else
      F::ChamaPagamento(10);
    QFile f(pasta + QStringLiteral("LOG/desempenho.txt"));
    const QString d = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    const qsizetype titulo = d.indexOf(QStringLiteral("ChamaPagamento (venda 10)"));
    ASSERT_GE(titulo, 0) << d.toStdString();
    EXPECT_GT(d.indexOf(QStringLiteral("AplicaPromocoeseDescontos"), titulo), titulo) << d.toStdString();
    EXPECT_GT(d.indexOf(QStringLiteral("FreeAndNil(FPagamento)"), titulo), titulo) << d.toStdString();
  }
}

TEST_F(VendaPagamento, OpeningUndoesEarlierPromotionsRunsTheSequenceAndShowsTheSale)
{
  // Feijão (2 x 20.00) is in a buy-2-pay-1 promotion; a feed row that cannot be read ends the sequence
  // before the promotions are applied, the second time it is gone.
  Executa("insert into promocao (codpromocao, descricao, tipopromocao, status) values (3, 'Leve 2', 'Leve e Pague', "
          "true); insert into promocaoproduto (codpromocao, codproduto, leve, pague) values (3, 902, 2, 1);"
          "insert into promocaoscanntech (id, tipo, datainicio, datafim, jsonpromocao) values "
          "(1, 'LLEVA_PAGA', current_date - 1, current_date + 1, 'não é json')");
  // The steps of the opening and of its promotion sequence, as the performance log writes them.
  QStringList etapas;
  bv::ganchos::EtapaMarcada = [&etapas](const QString& e) {
    if (!e.startsWith(QStringLiteral("   "))) etapas << e;
  };
  struct Solta {
    ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
  } solta;
  const QStringList inicio{"  LimpaDescontoPromocao", "  AlertaPromocaoPorQuantidade", "  AlertaPromocao (Leve/Pague)"};
  const QStringList promocoes{"  ScannTech.AplicaPromocao",          "  AplicarPromocao (Por Quantidade)",
                              "  Aplicar (Leve/Pague)",              "  AplicarDesconto (Desc Qtd)",
                              "  AplicarDesconto (Desc Qtd Grupo)", "  AtualizaVendaAberta",
                              "  Promocoes por pagamento + AtualizaVendaAberta"};
  const QStringList abertura{"AplicaPromocoeseDescontos", "AtualizaTotalVenda", "GetVenda", "TFPagamento.Create",
                             "FPagamento.ShowModal (tela aberta ate fechar)", "FreeAndNil(FPagamento)"};
  for (const bool falha : {true, false}) {
    SCOPED_TRACE(falha ? "failing feed" : "sequence whole");
    etapas.clear();
    if (!falha) Executa("delete from promocaoscanntech");
    // An item discounted by an earlier opening gets its values back before the promotions run again.
    Executa("update produtovenda set valortotal = 35, scanntech_valor_total_anterior = 40, "
            "scanntech_unitario_anterior = 40, scanntech_desconto_item_anterior = 0, scanntech_codpromo = 3 "
            "where codproduto = 901");
    double totalNaTela = 0;
    bool carregando = false;
    g::ExibeTelaPagamento = [&] {
      totalNaTela = DadosPagamentoPDV().Venda->Valortotalnf;
      carregando = bv::app::GetIndicadorCarregando()->Existe();
    };
    F::ChamaPagamento(10);
    EXPECT_DOUBLE_EQ(totalNaTela, falha ? 80 : 60);
    EXPECT_TRUE(carregando) << "the loading window is on until the payment screen ends it";
    EXPECT_EQ(Texto("select valortotal from produtovenda where codproduto = 901").toDouble(), 40);
    EXPECT_TRUE(presenter->Textos().isEmpty());
    EXPECT_EQ(etapas, inicio + (falha ? QStringList{} : promocoes) + abertura);
  }
}

// The promotions fail at their first step, before anything totals the sale: the opening still totals it
// from its items, so the payment screen shows what the items add up to, not the stale stored total.
TEST_F(VendaPagamento, OpeningTotalsTheSaleWhenThePromotionsFailAtOnce)
{
  Executa("update produtovenda set valortotal = 35, scanntech_valor_total_anterior = 40, "
          "scanntech_unitario_anterior = 40, scanntech_desconto_item_anterior = 0, scanntech_codpromo = 3 "
          "where codproduto = 901; update venda set valortotalnf = 999 where codvenda = 10");
  const auto falha = bvtest::FalhaBanco::NaAlteracao(QStringLiteral("produtovenda"), QStringLiteral("23514"));
  bvtest::LogGravado log;
  double totalNaTela = 0;
  g::ExibeTelaPagamento = [&] { totalNaTela = DadosPagamentoPDV().Venda->Valortotalnf; };
  F::ChamaPagamento(10);
  EXPECT_DOUBLE_EQ(totalNaTela, 75) << "35.00 of the rice, its earlier value not given back, and 40.00 of beans";
  EXPECT_DOUBLE_EQ(Texto("select valortotalnf from venda where codvenda = 10").toDouble(), 75);
  EXPECT_TRUE(presenter->Textos().isEmpty());
  // Nothing told, but the cause is kept in the error log.
  EXPECT_EQ(log.erros, QStringList{QStringLiteral("AplicaPromocoeseDescontos: falha forçada")});
}

// A payment screen that fails once shown: the window's steps end, the loading window goes and the failure
// reaches the caller.
TEST_F(VendaPagamento, AFailingPaymentScreenEndsTheOpeningAndReachesTheCaller)
{
  g::ExibeTelaPagamento = [] { throw bv::Exception(QStringLiteral("tela")); };
  QStringList etapas;
  bv::ganchos::EtapaMarcada = [&etapas](const QString& e) {
    if (!e.startsWith(QStringLiteral("  "))) etapas << e;
  };
  struct Solta {
    ~Solta()
    {
      bv::ganchos::EtapaMarcada.Esvazia();
      g::ExibeTelaPagamento.Esvazia();
    }
  } solta;
  EXPECT_THROW(F::ChamaPagamento(10), bv::Exception);
  EXPECT_EQ(etapas, (QStringList{"AplicaPromocoeseDescontos", "AtualizaTotalVenda", "GetVenda", "TFPagamento.Create",
                                 "FreeAndNil(FPagamento)"}));
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  EXPECT_TRUE(presenter->Textos().isEmpty()) << "told by the caller's guard, not here";
}

// The link goes silent in the middle of the promotions (after the earlier discounts were undone): the
// failure reaches the caller's guard at the statement's own limit, with no wait for a new connection added
// to it, the operator reads the program's message, and the payment screen does not open on promotions
// applied in part.
TEST_F(VendaPagamento, ALinkLostInThePromotionsStopsTheOpeningAtTheLimit)
{
  int telas = 0;
  g::ExibeTelaPagamento = [&] { ++telas; };
  bvtest::fakes::Relay relay(bvtest::PgSchema().port);
  bv::db::Connection& conexao = estacao->Conexao();
  int conexoes = -1;
  bvtest::CongelaNoComando(relay, conexao, bvtest::Executado(QStringLiteral("from promocaoscanntech")), conexoes);
  bv::TGuarda::Protege("TFPrincipal.ChamaPagamento", QStringLiteral("Erro ao abrir o pagamento"),
                       [] { F::ChamaPagamento(10); });
  bv::db::Connection::SetMonitor(nullptr);
  EXPECT_GE(conexoes, 1) << "the link went silent in the promotions";
  EXPECT_EQ(relay.Conexoes(), conexoes) << "no new connection waited for before the operator was told";
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro de Conexão com o Banco de Dados")});
  EXPECT_EQ(telas, 0);
  relay.Freeze(false);
  relay.Cut();
  conexao.Disconnect();
  conexao.SetPort(bvtest::PgSchema().port);
  conexao.SetCommandTimeout(bv::db::Connection::DefaultCommandTimeout);
}

} // namespace

namespace {

TEST(EntradaSemFormatacao, DigitsCountCentsAndTheFilterKeepsOnlyDigits)
{
  const struct {
    const char* digitado;
    const char* valor;
  } casos[] = {{"R$ 1.234,56", "1234,56"}, {"123456", "1234,56"}, {"1234,56", "1234,56"}, {"5", "0,05"},
               {"1250", "12,50"},        {"r$ 0,00", "0,00"}};
  for (const auto& k : casos)
    EXPECT_EQ(TPagamentoRegras::FormatarValor(QString::fromUtf8(k.digitado)), QString::fromUtf8(k.valor)) << k.digitado;
  EXPECT_ANY_THROW(TPagamentoRegras::FormatarValor(QStringLiteral("R$ ,")));

  using R = TPagamentoRegras;
  EXPECT_TRUE(R::AceitaCaractere(u'7', true, false));
  EXPECT_FALSE(R::AceitaCaractere(u',', true, false));
  EXPECT_TRUE(R::AceitaCaractere(u',', false, false));
  EXPECT_FALSE(R::AceitaCaractere(u'-', false, false)); // amount and total: never a sign
  EXPECT_TRUE(R::AceitaCaractere(u'-', false, true));   // the discount field takes it
  EXPECT_FALSE(R::AceitaCaractere(u'-', true, true));   // but not as digits in cents
}

} // namespace

namespace {

class RegrasPagamento : public EstacaoPagamento {};

TEST_F(RegrasPagamento, PaymentFormOffersOnlyWhileNothingIsPaid)
{
  // Arroz at 30.00 when paid in cash; Feijão at 15.00 from 2 units whatever the payment.
  Executa("insert into promocao (codpromocao, descricao, tipopromocao, status) values (5, 'Dinheiro', "
          "'Por Pagamento', true), (6, 'Quantidade', 'Por Quantidade', true);"
          "insert into promocaoproduto (codpromocao, codproduto, precopromocao, quantidademinima) values "
          "(5, 901, 30, 0), (6, 902, 15, 2); insert into promocaopagamento (codpromocao, codpagamento) values (5, 1)");
  F::AplicaPromocoeseDescontos(10);
  EXPECT_DOUBLE_EQ(Texto("select valortotalnf from venda where codvenda = 10").toDouble(), 70);
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
          "(10, 1, 10, 0, false)");
  // With a line paid the sequence runs again up to the sale's refresh, and the offers' step is not written.
  QStringList etapas;
  bv::ganchos::EtapaMarcada = [&etapas](const QString& e) {
    if (!e.startsWith(QStringLiteral("   "))) etapas << e;
  };
  struct Solta {
    ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
  } solta;
  F::AplicaPromocoeseDescontos(10);
  EXPECT_EQ(etapas, (QStringList{"  LimpaDescontoPromocao", "  AlertaPromocaoPorQuantidade", "  AlertaPromocao (Leve/Pague)",
                                 "  ScannTech.AplicaPromocao", "  AplicarPromocao (Por Quantidade)", "  Aplicar (Leve/Pague)",
                                 "  AplicarDesconto (Desc Qtd)", "  AplicarDesconto (Desc Qtd Grupo)",
                                 "  AtualizaVendaAberta"}));
  EXPECT_DOUBLE_EQ(Texto("select valortotalnf from venda where codvenda = 10").toDouble(), 70);
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFMensagemPromocaoPagamento")});
}

// With a line already paid the offers' step does not run, so the sale on screen is read again by the step
// before it: the promotion applied again shows on it.
TEST_F(RegrasPagamento, WithALinePaidTheSaleOnScreenStillShowsThePromotions)
{
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
          "(10, 1, 10, 0, false)");
  TPDV::AtualizaVendaAberta();
  ASSERT_DOUBLE_EQ(estacao->VendaNaTela({&TVenda::Valortotalnf}).Valortotalnf, 80);
  // Feijão (2 x 20.00) in a buy-2-pay-1 promotion.
  Executa("insert into promocao (codpromocao, descricao, tipopromocao, status) values (3, 'Leve 2', 'Leve e Pague', "
          "true); insert into promocaoproduto (codpromocao, codproduto, leve, pague) values (3, 902, 2, 1)");
  F::AplicaPromocoeseDescontos(10);
  EXPECT_DOUBLE_EQ(estacao->VendaNaTela({&TVenda::Valortotalnf}).Valortotalnf, 60);
}

// An offer accepted records its line and gives the sale its price: the sale on screen is read again after it.
TEST_F(RegrasPagamento, AnAcceptedPaymentFormOfferShowsOnTheSaleOnScreen)
{
  Executa("insert into promocao (codpromocao, descricao, tipopromocao, status) values (5, 'Dinheiro', "
          "'Por Pagamento', true); insert into promocaoproduto (codpromocao, codproduto, precopromocao, "
          "quantidademinima) values (5, 901, 30, 0); insert into promocaopagamento (codpromocao, codpagamento) "
          "values (5, 1)");
  bv::LigaPaymentRoad(); // the offer records its line through the payment's own routine
  presenter->padrao = true;
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TOfertaPromocaoRegras&>(p).Confirmar(0);
    return true;
  });
  F::AplicaPromocoeseDescontos(10);
  EXPECT_EQ(Linhas(), 1);
  EXPECT_DOUBLE_EQ(estacao->VendaNaTela({&TVenda::Valortotalnf}).Valortotalnf, 70);
}

// An exchange coupon answered "Não" falls back with nothing recorded; one worth nothing, confirmed, records
// no line either and the screen goes on.
TEST_F(RegrasPagamento, ACouponDeclinedOrWorthNothingRecordsNoLine)
{
  Executa("insert into cupomdetroca (codcupomdetroca, codvenda, status, sequencia) "
          "select 5, 10, 'Não Utilizado', min(sequencia) from produtovenda where codvenda = 10 and codproduto = 901");
  // The question names the product and the coupon's net value: the item's 40.00 less its share of the
  // discount plus its share of the surcharge.
  Executa("update produtovenda set desconto = 1.5, acrescimo = 0.25 where codvenda = 10 and codproduto = 901");
  bvtest::VendaPagamentoTeste venda;
  DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
  TPagamentoRegras r(venda);
  r.AtualizaTotais();
  presenter->campos = {QStringLiteral("5")};
  presenter->padrao = false;
  EXPECT_FALSE(r.LancaCupomTroca(Troca));
  EXPECT_FALSE(r.CupomAceito);
  EXPECT_EQ(Linhas(), 0);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Descrição: Arroz\r R$: 38,75")});

  Executa("update produtovenda set valortotal = 0, desconto = 0, acrescimo = 0 where codvenda = 10 and "
          "codproduto = 901");
  presenter->campos = {QStringLiteral("5")};
  presenter->padrao = true;
  EXPECT_TRUE(r.LancaCupomTroca(Troca));
  EXPECT_EQ(Linhas(), 0);
  EXPECT_EQ(Texto("select status from cupomdetroca"), QStringLiteral("Não Utilizado"));
}

// Amounts of a thousand and more carry their thousands separator: the subtotal in the caption and the
// coupon's value in its question.
TEST_F(RegrasPagamento, TheCaptionAndTheCouponQuestionSeparateTheThousands)
{
  Executa("insert into cupomdetroca (codcupomdetroca, codvenda, status, sequencia) "
          "select 5, 10, 'Não Utilizado', min(sequencia) from produtovenda where codvenda = 10 and codproduto = 901");
  Executa("update produtovenda set valortotal = 1234.5, desconto = 0, acrescimo = 0 where codvenda = 10 and "
          "codproduto = 901");
  Executa("update venda set valortotalproduto = 1274.5 where codvenda = 10");
  bvtest::VendaPagamentoTeste venda;
  DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
  TPagamentoRegras r(venda);
  r.AtualizaTotais();
  EXPECT_EQ(r.Titulo(), QStringLiteral("Pagamentos - Subtotal: R$ 1.274,50"));
  presenter->campos = {QStringLiteral("5")};
  presenter->padrao = false;
  EXPECT_FALSE(r.LancaCupomTroca(Troca));
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Descrição: Arroz\r R$: 1.234,50")});
}

// Only "Utilizado" refuses a coupon: any other status (none, empty, another spelling) is taken, its line
// recorded and the coupon then used.
TEST_F(RegrasPagamento, ACouponOfAnyStatusButUtilizadoIsTaken)
{
  for (const char* status : {"null", "''", "'utilizado'", "'Trocado'"}) {
    SCOPED_TRACE(status);
    Executa(QStringLiteral("delete from pgtomovimentoecf; delete from cupomdetroca; insert into cupomdetroca "
                           "(codcupomdetroca, codvenda, status, sequencia) select 5, 10, %1, min(sequencia) from "
                           "produtovenda where codvenda = 10 and codproduto = 901")
                .arg(QLatin1String(status)));
    bvtest::VendaPagamentoTeste venda;
    DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
    TPagamentoRegras r(venda);
    r.AtualizaTotais();
    presenter->vistos.clear();
    presenter->campos = {QStringLiteral("5")};
    presenter->padrao = true;
    EXPECT_TRUE(r.LancaCupomTroca(Troca));
    EXPECT_TRUE(r.CupomAceito);
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Descrição: Arroz\r R$: 40,00")});
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(Texto("select status from cupomdetroca"), QStringLiteral("Utilizado"));
  }
}

// The screen reads its settings and the forms it offers through the station it is given: a change the
// station's connection has not committed yet is what it sees, and the till's own station does not see it.
TEST_F(RegrasPagamento, TheScreenReadsThroughTheStationItIsGiven)
{
  bvtest::VendaPagamentoTeste venda;
  const TPagamentoRegras doModulo(venda); // the till's own station, taken before the test's stands in
  bvtest::EstacaoTeste estacao;
  estacao.Conexao().StartTransaction();
  estacao.Conexao().ExecSQL(
      QStringLiteral("update formapagamento set exibirpdv = false where codformapagamento <> 2; "
                     "update configuracao set pdvdigitarvalorsemformatacao = true"));
  const TPagamentoRegras naEstacao(venda, estacao);
  const auto formas = naEstacao.Formas();
  ASSERT_EQ(formas.size(), 1u);
  EXPECT_EQ(formas[0].Cod, 2);
  EXPECT_EQ(formas[0].Descricao, QStringLiteral("Vale"));
  EXPECT_TRUE(naEstacao.DigitaSemFormatacao());
  EXPECT_EQ(doModulo.Formas().size(), 11u);
  EXPECT_FALSE(doModulo.DigitaSemFormatacao());
  estacao.Conexao().Rollback();
}

TEST_F(RegrasPagamento, FecharChecksThenHandsThePaidSaleToTheTillsFinishingOnce)
{
  const struct {
    const char* caso;
    const char* preparo;
    double pago;
    bool identifica; // the identification gives a document
    TPagamentoRegras::TResultadoFechar resultado;
    int chamadas;
    QStringList mensagens;
    int etapas; // how many of the performance steps of "Fechar" were written, in order
  } casos[] = {
      {"something remains", nullptr, 79.99, false, TPagamentoRegras::TResultadoFechar::Restante, 0,
       {QStringLiteral("Total Recebido Inferior ao Total!")}, 1},
      {"paid", nullptr, 80, false, TPagamentoRegras::TResultadoFechar::Fechado, 1, {}, 4},
      {"stored total differs from the lines", "update venda set valortotalnf = 70", 80, false,
       TPagamentoRegras::TResultadoFechar::Invalido, 0,
       {QStringLiteral("Valores de pagamento inválidos. Verifique os pagamentos e tente novamente.")}, 1},
      {"10000.00 without a customer", "update venda set valortotalnf = 10000, valortotalproduto = 10000", 10000,
       false, TPagamentoRegras::TResultadoFechar::SemCliente, 0,
       {QStringLiteral("Venda com Valor Igual ou Superior a R$ 10000,00 deve ser Identificado o Cliente!"),
        QStringLiteral("Venda com Valor Igual ou Superior a R$ 10000,00 deve ser Identificado o Cliente!")},
       2},
      {"10000.00 identified on the way", "update venda set valortotalnf = 10000, valortotalproduto = 10000",
       10000, true, TPagamentoRegras::TResultadoFechar::Fechado, 1,
       {QStringLiteral("Venda com Valor Igual ou Superior a R$ 10000,00 deve ser Identificado o Cliente!")}, 4},
      {"10000.00 with a customer and no document",
       "update venda set valortotalnf = 10000, valortotalproduto = 10000, codcliente = 70", 10000, false,
       TPagamentoRegras::TResultadoFechar::Fechado, 1, {}, 4},
      {"9999.99 needs nobody", "update venda set valortotalnf = 9999.99, valortotalproduto = 9999.99", 9999.99,
       false, TPagamentoRegras::TResultadoFechar::Fechado, 1, {}, 4},
      // cut to 4 decimals, not rounded: still below the threshold
      {"9999.9999 needs nobody", "update venda set valortotalnf = 9999.9999, valortotalproduto = 9999.9999", 10000,
       false, TPagamentoRegras::TResultadoFechar::Fechado, 1, {}, 4},
  };
  const QStringList passos{"(tela de pagamento aberta - tempo do operador ate clicar Finalizar)",
                           "BitBtn1: ValidaPagamentosVenda", "BitBtn1: TrocoSolidario", "BitBtn1: tela CARREGANDO"};
  QStringList etapas;
  struct Solta {
    ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
  } solta;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    etapas.clear();
    bv::ganchos::EtapaMarcada = [&etapas](const QString& e) { etapas << e; };
    if (k.preparo) Executa(k.preparo);
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
            "(10, 1, :p, 0, false)",
            {{"p", k.pago}});
    bvtest::VendaPagamentoTeste venda;
    if (k.identifica)
      venda.aoIdentificar = [](int codvenda) {
        Executa("update venda set cnpjcpf = '123.456.789-09' where codvenda = :v", {{"v", codvenda}});
      };
    DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
    TPagamentoRegras r(venda);
    r.AtualizaTotais();
    EXPECT_EQ(r.Fechar(), k.resultado);
    EXPECT_EQ(venda.fechadas, std::vector<int>(size_t(k.chamadas), 10));
    EXPECT_EQ(presenter->Textos(), k.mensagens);
    EXPECT_EQ(etapas, passos.first(k.etapas));
  }
}

// A sale overpaid in cash passes the checks (nothing remains, the net paid is the total); its change is what
// the campaign is offered and what is shown once the sale is finished.
TEST_F(RegrasPagamento, AnOverpaidSaleOffersItsChangeAndShowsItOnceFinished)
{
  Config(QStringLiteral("pdvtrocosolidario = true, pdvalertatroco = true"));
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
          "(10, 1, 100, 20, false)");
  const QString pergunta = QStringLiteral("Deseja Doar Para a Campanha Troco Solidário?");
  presenter->respostas[pergunta] = true;
  presenter->campos = {std::nullopt}; // no donation after all
  bvtest::VendaPagamentoTeste venda;
  // The campaign is offered before the finishing (its text goes on the sale), the change shown only after it.
  QStringList antes;
  venda.aoFechar = [&](int, bool) {
    antes = presenter->Textos();
    return true;
  };
  DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
  TPagamentoRegras r(venda);
  r.AtualizaTotais();
  EXPECT_EQ(r.Fechar(), TPagamentoRegras::TResultadoFechar::Fechado) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(venda.fechadas, std::vector<int>{10});
  EXPECT_EQ(antes, QStringList{pergunta});
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_DOUBLE_EQ(presenter->camposVistos[0].ValorInicial, 20);
  EXPECT_EQ(presenter->Textos(), (QStringList{pergunta, QStringLiteral("Valor Troco\rR$ 20,00")}));
}

// The sale-level value typed on the payment screen: in the total field it becomes the typed total less the
// items and the freight (an unchanged total is cleared and stored again); in the discount field it is the
// value itself, refused once a payment was recorded.
TEST_F(RegrasPagamento, TheTotalOrDiscountFieldSetsTheSaleLevelValue)
{
  const struct {
    const char* caso;
    bool total; // the total field (pdvdescontoautomatico), else the discount field
    double anterior, digitado, pago;
    double fica;
    const char* mensagem;
    const char* config = nullptr; // more settings
  } casos[] = {
      {"total below the items and freight", true, 0, 99, 0, -11, nullptr},
      {"total above them", true, 0, 115, 0, 5, nullptr},
      {"total unchanged", true, 0, 110, 0, 0, nullptr},
      {"total unchanged over a discount", true, -11, 99, 0, -11, nullptr},
      // cleared first, then computed again: a discount the limit now refuses does not stay
      {"total unchanged over a discount past the limit", true, -11, 99, 0, 0,
       "Desconto informado Superior ao limite permitido nas configurações!", "descontomaximovendapdv = 5"},
      {"discount typed", false, 0, -5, 0, -5, nullptr},
      {"surcharge typed", false, 0, 5, 0, 5, nullptr},
      {"discount after a payment", false, 0, -5, 20, 0,
       "Venda Já possui Pagamentos, Apague os Pagamentos para Calcular o Desconto"},
      {"the same discount after a payment", false, -5, -5, 20, -5, nullptr},
      // each value rounded to the cent before they are compared: the same to the cent is no change
      {"the same discount to the cent after a payment", false, -5, -5.004, 20, -5, nullptr},
      {"a total the same to the cent", true, 0, 110.004, 0, 0, nullptr},
      // only a total equal in every decimal clears first: one equal to the cent leaves the discount as it is
      {"a total the same to the cent over a discount past the limit", true, -11, 99.004, 0, -11, nullptr,
       "descontomaximovendapdv = 5"},
      {"total after a payment", true, 0, 99, 20, -11, nullptr},
      {"surcharge above the items refused", false, -5, 150, 0, -5, "Valor Do Acréscimo superior ao total da venda!"},
      {"total refused", true, 0, 300, 0, 0, "Valor Do Acréscimo superior ao total da venda!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(QStringLiteral("pdvdescontoautomatico = :a, descontodiretonofechamento = :d"),
           {{"a", k.total}, {"d", !k.total}});
    if (k.config) Config(QString::fromUtf8(k.config));
    Executa("update produtovenda set valortotal = 50, valorunitario = 50, quantidade = 1");
    Executa("update venda set valortotalproduto = 100, valorfrete = 10, descontoacrescimoproduto = :v, "
            "valortotalnf = 110 + :v where codvenda = 10",
            {{"v", k.anterior}});
    if (k.pago > 0)
      Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
              "(10, 1, :p, 0, false)",
              {{"p", k.pago}});
    bvtest::VendaPagamentoTeste venda;
    DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
    TPagamentoRegras r(venda);
    r.AtualizaTotais();
    if (k.total)
      r.SaiTotal(k.digitado);
    else
      r.SaiDesconto(k.digitado);
    EXPECT_DOUBLE_EQ(Ajuste(), k.fica);
    EXPECT_DOUBLE_EQ(r.Venda().Valortotalnf, 110 + k.fica);
    EXPECT_EQ(presenter->Textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
  }
}

// A field of another discount mode is read-only: leaving it stores nothing, whatever it holds.
TEST_F(RegrasPagamento, LeavingTheFieldOfAnotherModeStoresNothing)
{
  const struct {
    const char* caso;
    bool automatico, direto, total;
  } casos[] = {
      {"discount field, no mode", false, false, false},
      {"discount field, mode total", true, false, false},
      {"total field, no mode", false, false, true},
      {"total field, mode direct", false, true, true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(QStringLiteral("pdvdescontoautomatico = :a, descontodiretonofechamento = :d"),
           {{"a", k.automatico}, {"d", k.direto}});
    bvtest::VendaPagamentoTeste venda;
    DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
    TPagamentoRegras r(venda);
    r.AtualizaTotais();
    if (k.total)
      r.SaiTotal(70);
    else
      r.SaiDesconto(-10);
    EXPECT_DOUBLE_EQ(Ajuste(), 0);
    EXPECT_DOUBLE_EQ(r.Venda().Valortotalnf, 80);
    EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
  }
}

// The discount window of the sale: each discount mode names its own field instead; with payments it opens
// while something remains to pay; the shop may ask an administrator first.
TEST_F(RegrasPagamento, TheDiscountWindowByModePaymentsAndConsent)
{
  const struct {
    bool automatico, direto;
    const char* mensagem;
  } modos[] = {{false, false, ""},
               {false, true, "Desconto/Acréscimo somente alterando o campo Desconto ou Acréscimo!"},
               {true, false, "Desconto ou Acréscimo Somente Alterando o Campo Valor Total!"},
               {true, true, "Desconto ou Acréscimo Somente Alterando o Campo Valor Total!"}};
  {
    bvtest::VendaPagamentoTeste venda;
    DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
    TPagamentoRegras r(venda);
    for (const auto& k : modos) {
      Config(QStringLiteral("pdvdescontoautomatico = :a, descontodiretonofechamento = :d"),
             {{"a", k.automatico}, {"d", k.direto}});
      EXPECT_EQ(r.MensagemModoDesconto(), QString::fromUtf8(k.mensagem)) << k.automatico << k.direto;
    }
  }
  const struct {
    const char* caso;
    double pago;
    bool senha, abre;
    const char* mensagem;
    size_t consentimentos;
    const char* venda = nullptr; // the sale changed first
    bool administrador = true;   // the employee who answers the consent
  } casos[] = {
      {"nothing paid", 0, false, true, nullptr, 0},
      {"part paid", 30, false, true, nullptr, 0},
      {"fully paid", 80, false, false,
       "Venda Já possui Pagamentos, Apague os Pagamentos para Calcular o Desconto ou Acréscimo", 0},
      // what remains is rounded to the cent: less than half a cent is nothing left to pay
      {"fully paid to the cent", 80, false, false,
       "Venda Já possui Pagamentos, Apague os Pagamentos para Calcular o Desconto ou Acréscimo", 0,
       "update venda set valortotalnf = 80.004 where codvenda = 10"},
      {"consent refused", 0, true, false, nullptr, 1},
      {"consent given", 0, true, true, nullptr, 1},
      // only an administrator may give it
      {"consent of an employee who is no administrator", 0, true, false, "Senha Incorreta!", 1, nullptr, false},
      // nothing to pay but nothing received either: the sale has no payments to delete
      {"nothing to pay and nothing paid", 0, false, true, nullptr, 0,
       "update venda set valortotalproduto = 0, valortotalnf = 0 where codvenda = 10"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(QStringLiteral("descontoacrescimosenha = :s"), {{"s", k.senha}});
    if (k.venda) Executa(k.venda);
    if (k.pago > 0)
      Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
              "(10, 1, :p, 0, false)",
              {{"p", k.pago}});
    presenter->autorizacoesVistas.clear();
    presenter->autorizacoes.clear();
    if (k.senha && (k.abre || !k.administrador)) {
      Executa("delete from funcionario where codfuncionario = 5");
      Executa("insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
              "(5, 'ana', 'x', 'Ana Gerente', :a, false)",
              {{"a", k.administrador}});
      bvtest::SenhasComoHash(*Conexao());
      presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
    }
    bvtest::VendaPagamentoTeste venda;
    DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
    TPagamentoRegras r(venda);
    r.AtualizaTotais();
    EXPECT_EQ(r.PodeChamarDesconto(), k.abre);
    EXPECT_EQ(presenter->Textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
    EXPECT_EQ(presenter->autorizacoesVistas.size(), k.consentimentos);
  }
}

// "Zerar Desconto" clears the sale-level value also with payments recorded and in every discount mode, never
// once the NFC-e was tried.
TEST_F(RegrasPagamento, ClearingTheDiscountWithPaymentsOrAfterATransmission)
{
  const struct {
    const char* caso;
    bool tentada;
    double fica;
    const char* mensagem;
    bool automatico = false, direto = false; // the discount mode
  } casos[] = {
      {"with a payment", false, 0, nullptr},
      {"mode direct", false, 0, nullptr, false, true},
      {"mode total", false, 0, nullptr, true, false},
      {"after a transmission try", true, -4,
       "Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(QStringLiteral("pdvdescontoautomatico = :a, descontodiretonofechamento = :d"),
           {{"a", k.automatico}, {"d", k.direto}});
    Executa("update venda set descontoacrescimoproduto = -4, valortotalnf = 76 where codvenda = 10;"
            "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
            "(10, 1, 30, 0, false)");
    if (k.tentada)
      Executa("update venda set cnfe = 4 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')");
    bvtest::VendaPagamentoTeste venda;
    DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
    TPagamentoRegras r(venda);
    r.AtualizaTotais();
    r.ZerarDesconto();
    EXPECT_DOUBLE_EQ(Ajuste(), k.fica);
    EXPECT_EQ(presenter->Textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
  }
}

// A form reserved to one customer puts that customer on the sale, its CNPJ/CPF checked as it is attached:
// one the NFC-e would refuse at the transmission keeps the form from being used, and no payment is recorded.
TEST_F(RegrasPagamento, AFormReservedToOneCustomerChecksItsDocumentWhenItIsAttached)
{
  const struct {
    const char* caso;
    const char* documento;
    bool aceito;
  } casos[] = {{"CPF", "529.982.247-25", true}, {"alphanumeric CNPJ", "12.ABC.345/01DE-35", false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa("delete from cliente where codcliente = 70");
    Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values (70, 'Cliente do Grupo', :d, "
            "false)",
            {{"d", QString::fromUtf8(k.documento)}});
    Executa("update formapagamento set formaexcluisivagrupoclientes = true where codformapagamento = 2;"
            "insert into grupoclienteformaexcluisiva (codformapagamento, codcliente) values (2, 70)");
    bvtest::VendaPagamentoTeste venda;
    DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
    TPagamentoRegras r(venda);
    r.AtualizaTotais();
    EXPECT_EQ(r.EnterForma(SemTroco), k.aceito);
    EXPECT_EQ(r.LancaPagamento(SemTroco, 10) > 0, k.aceito);
    EXPECT_EQ(Valor("select coalesce(codcliente, 0) from venda where codvenda = 10"), k.aceito ? "70" : "0");
    EXPECT_EQ(Linhas(), k.aceito ? 1 : 0);
    const QStringList textos = presenter->Textos();
    if (k.aceito) {
      EXPECT_TRUE(textos.isEmpty()) << textos.join(u'|').toStdString();
    } else {
      ASSERT_EQ(textos.size(), 2) << textos.join(u'|').toStdString(); // on Enter, and again on the amount
      EXPECT_TRUE(textos[0].startsWith(QStringLiteral("CNPJ com letras ainda não é aceito na NFC-e"))) << textos[0].toStdString();
    }
  }
}

// The screen changes the sale's customer (a form reserved to one customer) after a line was paid: the
// promotions run again up to the sale's refresh, without the payment-form offers.
TEST_F(RegrasPagamento, ACustomerChangedAfterALineRunsThePromotionsAgainWithoutTheOffers)
{
  Executa("delete from cliente where codcliente = 70;"
          "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values (70, 'Cliente do Grupo', "
          "'529.982.247-25', false);"
          "update formapagamento set formaexcluisivagrupoclientes = true where codformapagamento = 2;"
          "insert into grupoclienteformaexcluisiva (codformapagamento, codcliente) values (2, 70);"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
          "(10, 1, 10, 0, false)");
  bvtest::VendaPagamentoTeste venda;
  DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
  TPagamentoRegras r(venda);
  r.AtualizaTotais();
  QStringList etapas;
  bv::ganchos::EtapaMarcada = [&etapas](const QString& e) {
    if (!e.startsWith(QStringLiteral("   "))) etapas << e;
  };
  struct Solta {
    ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
  } solta;
  EXPECT_TRUE(r.AplicaClienteExclusivoForma(SemTroco));
  EXPECT_EQ(Valor("select coalesce(codcliente, 0) from venda where codvenda = 10"), "70");
  EXPECT_EQ(etapas, (QStringList{"  LimpaDescontoPromocao", "  AlertaPromocaoPorQuantidade",
                                 "  AlertaPromocao (Leve/Pague)", "  ScannTech.AplicaPromocao",
                                 "  AplicarPromocao (Por Quantidade)", "  Aplicar (Leve/Pague)",
                                 "  AplicarDesconto (Desc Qtd)", "  AplicarDesconto (Desc Qtd Grupo)",
                                 "  AtualizaVendaAberta"}));
  etapas.clear();
  EXPECT_TRUE(r.AplicaClienteExclusivoForma(SemTroco));
  EXPECT_TRUE(etapas.isEmpty()) << "the same customer again: nothing to run";
}

// The screen's own rules around a payment: the amount preset by the form's kind, the form that comes back
// after a line, a reserved form with more than one customer, a coupon number typed as letters, a negative
// amount, and the consumer of a sale whose customer is 0.
TEST_F(RegrasPagamento, FormsPresetCouponsNegativeAmountsAndTheConsumerShown)
{
  bvtest::VendaPagamentoTeste venda;
  DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
  TPagamentoRegras r(venda);
  r.AtualizaTotais();

  const struct {
    bool vazio; // pdvvalorrecebidovazio
    const char* tratamento;
    bool semValor;
  } presets[] = {{true, "À Vista", true}, {true, "À Prazo", false}, {false, "À Vista", false}};
  for (const auto& k : presets) {
    Config(QStringLiteral("pdvvalorrecebidovazio = :v"), {{"v", k.vazio}});
    EXPECT_EQ(r.PresetValorVazio({1, QStringLiteral("Dinheiro"), QString::fromUtf8(k.tratamento)}), k.semValor)
        << k.vazio << " " << k.tratamento;
  }
  using Formas = std::vector<TPagamentoRegras::TForma>;
  EXPECT_EQ(TPagamentoRegras::FormaPadrao(Formas{{4, QStringLiteral("Cheque"), {}}, {1, QStringLiteral("DINHEIRO"), {}}}), 1);
  EXPECT_EQ(TPagamentoRegras::FormaPadrao(Formas{{4, QStringLiteral("Cheque"), {}}, {9, QStringLiteral("PIX"), {}}}), 4);

  // A form reserved to a group of two customers names none of them.
  Executa("delete from cliente where codcliente in (70, 71);"
          "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values "
          "(70, 'Um', '529.982.247-25', false), (71, 'Outro', '111.444.777-35', false);"
          "update formapagamento set formaexcluisivagrupoclientes = true where codformapagamento = 2;"
          "insert into grupoclienteformaexcluisiva (codformapagamento, codcliente) values (2, 70), (2, 71)");
  EXPECT_TRUE(r.AplicaClienteExclusivoForma(SemTroco));
  EXPECT_EQ(Valor("select coalesce(codcliente, 0) from venda where codvenda = 10"), "0");

  // A coupon number of letters is number 0: not found, and the screen falls back.
  presenter->campos = {QStringLiteral("abc")};
  EXPECT_FALSE(r.LancaCupomTroca(Troca));
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Cupom de Troca Não Localizado!")});

  presenter->vistos.clear();
  EXPECT_EQ(r.LancaPagamento(Dinheiro, -5), 0);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Não é Possível Pagar Valor Negativo!")});
  EXPECT_EQ(Linhas(), 0);

  // A loose consumer name is shown only while the sale's customer is null, not 0.
  for (const char* cliente : {"0", "null"}) {
    Executa(QStringLiteral("update venda set codcliente = %1, nome = 'Fulano', cnpjcpf = '529.982.247-25' "
                           "where codvenda = 10").arg(QString::fromLatin1(cliente)));
    r.AtualizaTotais();
    const bool nulo = QByteArray(cliente) == "null";
    EXPECT_EQ(r.Consumidor.Nome, nulo ? QStringLiteral("Fulano") : QStringLiteral("Não Informado")) << cliente;
    EXPECT_EQ(r.Consumidor.CnpjCpf, nulo ? QStringLiteral("529.982.247-25") : QStringLiteral("Não Informado"));
  }
}

// A finishing that fails never leaves the window under "Processando...": the operator reads the program's
// text, the database's own text and SQL state go to the error log.
TEST_F(RegrasPagamento, AFailedFinishingEndsTheLoadingWindow)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/fechar-falha/");
  QDir().mkpath(pasta);
  bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
  const struct {
    const char* caso;
    bool falhaBanco; // the hook meets a database failure; otherwise it answers false
    QStringList mensagens;
    const char* log; // in the error log, or null
    TPagamentoRegras::TResultadoFechar resultado;
  } casos[] = {
      // refused before any document: the screen stays to finish again or leave
      {"finishing refused", false, {}, nullptr, TPagamentoRegras::TResultadoFechar::Recusado},
      {"database failure", true, {QStringLiteral("Impossível Finalizar a Venda!")}, "SQLSTATE: 42703",
       TPagamentoRegras::TResultadoFechar::Falhou},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    QFile::remove(pasta + QStringLiteral("pdv.log"));
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
            "(10, 1, 80, 0, false)");
    bvtest::VendaPagamentoTeste venda;
    venda.aoFechar = [&](int, bool) {
      EXPECT_TRUE(bv::app::GetIndicadorCarregando()->Existe()) << "shown while finishing";
      if (k.falhaBanco) estacao->Conexao().ExecSQL(QStringLiteral("update venda set coluna_que_falta = 1"));
      return false;
    };
    DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
    TPagamentoRegras r(venda);
    r.AtualizaTotais();
    EXPECT_EQ(r.Fechar(), k.resultado);
    EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
    EXPECT_EQ(presenter->Textos(), k.mensagens);
    QFile f(pasta + QStringLiteral("pdv.log"));
    const QString log = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (k.log) {
      EXPECT_TRUE(log.contains(QString::fromUtf8(k.log))) << log.toStdString();
      EXPECT_TRUE(log.contains(QStringLiteral("coluna_que_falta"))) << log.toStdString();
      EXPECT_TRUE(log.contains(QStringLiteral("Finalizou := PDV.FechaVenda"))) << log.toStdString();
    }
  }
  bv::app::SetArquivoPrograma(QString());
}

// Leaving without payments gives the items back the values the opening's promotions took; with a payment
// it is refused, except at a self-service kiosk.
TEST_F(RegrasPagamento, LeavingUndoesThePromotionsOrIsRefusedWhilePaid)
{
  // A single item on the list is enough for the values to be given back.
  Executa("delete from produtovenda where codvenda = 10 and codproduto <> 901");
  Executa("update produtovenda set valortotal = 35, scanntech_valor_total_anterior = 40, "
          "scanntech_unitario_anterior = 40, scanntech_desconto_item_anterior = 0, scanntech_codpromo = 3 "
          "where codproduto = 901");
  DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
  {
    TPagamentoRegras r;
    EXPECT_TRUE(r.PodeSair());
  }
  EXPECT_EQ(Texto("select valortotal::float8 || '/' || coalesce(scanntech_codpromo, 0) from produtovenda "
                  "where codproduto = 901"),
            QStringLiteral("40/0"));
  EXPECT_TRUE(presenter->Textos().isEmpty());

  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
          "(10, 1, 10, 0, false)");
  {
    TPagamentoRegras r;
    EXPECT_FALSE(r.PodeSair());
  }
  EXPECT_EQ(presenter->Textos(),
            QStringList{QStringLiteral("Atenção, Para Voltar à Tela de Registro de Produtos Exclua os Pagamentos!")});
  // No sale open on the till any more (its finishing released it): the window goes, nothing asked.
  Executa("update caixa set status = 'Livre' where codcaixa = 1");
  NovoModulo();
  presenter->vistos.clear();
  {
    TPagamentoRegras r;
    EXPECT_TRUE(r.PodeSair());
  }
  EXPECT_TRUE(presenter->Textos().isEmpty());
  Executa("update caixa set status = 'Em Venda' where codcaixa = 1");
  Executa("update caixa set autoatendimento = true where codcaixa = 1");
  NovoModulo();
  presenter->vistos.clear();
  {
    TPagamentoRegras r;
    EXPECT_TRUE(r.PodeSair());
  }
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

TEST_F(RegrasPagamento, LeavingAfterATransmissionTryOffersToReleaseTheTill)
{
  Executa("update venda set cnfe = 2 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')");
  DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
  const QString pergunta = QStringLiteral("Já houve uma tentativa de transmissão desta venda. Deseja liberar o caixa?");
  // The till already released (as a finishing leaves it): the window goes, nothing asked.
  Executa("update caixa set status = 'Livre' where codcaixa = 1");
  NovoModulo();
  {
    TPagamentoRegras r;
    EXPECT_TRUE(r.PodeSair());
  }
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
  Executa("update caixa set status = 'Em Venda' where codcaixa = 1");
  NovoModulo();
  TPagamentoRegras r;
  presenter->respostas[pergunta] = false;
  EXPECT_FALSE(r.PodeSair());
  ASSERT_FALSE(presenter->vistos.empty());
  EXPECT_EQ(presenter->vistos.back().Tipo, bv::TANaoSim) << "\"Não\" is the safe answer: the tried sale stays";
  presenter->respostas[pergunta] = true;
  EXPECT_TRUE(r.PodeSair());
  EXPECT_EQ(Texto("select status from caixa where codcaixa = 1"), QStringLiteral("Livre"));
}

} // namespace

namespace {

TEST_F(RegrasPagamento, ObservationInTheLongWindowStartsFromTheDefaultText)
{
  Config(QStringLiteral("pdvutilizaobservacaovendaextendida = true, pdvobservacaoextendidapadrao = 'Entregar após 18h'"));
  QString recebido;
  // The long window's text is kept as typed, its blanks and line ends included.
  const QString memo = QStringLiteral(" Entregar após 19h\nportão azul\n");
  g::EditaObservacaoExtendida = [&](QString& texto) {
    recebido = texto;
    texto = memo;
    return true;
  };
  auto venda = TController_Venda::GetVenda(10);
  F::ObservacaoVenda(*venda);
  EXPECT_EQ(recebido, QStringLiteral("Entregar após 18h"));
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = 10"),
            memo);
  // A sale with an observation opens with its own text, not the default; cancelled: nothing stored.
  g::EditaObservacaoExtendida = [&](QString& texto) {
    recebido = texto;
    texto = QStringLiteral("descartado");
    return false;
  };
  F::ObservacaoVenda(*venda);
  EXPECT_EQ(recebido, memo);
  EXPECT_EQ(venda->Informacaocomplementaradicional, memo);
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = 10"),
            memo);

  // The long window not installed: the operator is told, nothing else is asked or stored.
  g::EditaObservacaoExtendida.Esvazia();
  F::ObservacaoVenda(*venda);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Função Não Disponível!")});
  EXPECT_TRUE(presenter->camposVistos.empty());
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = 10"),
            memo);

  Config(QStringLiteral("pdvutilizaobservacaovendaextendida = false"));
  presenter->campos = {QStringLiteral("  troco em moedas ")};
  F::ObservacaoVenda(*venda);
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->camposVistos[0].Titulo, QStringLiteral("Observação Venda"));
  EXPECT_EQ(presenter->camposVistos[0].Rotulo, QStringLiteral("Observação"));
  EXPECT_EQ(presenter->camposVistos[0].Texto, memo); // prefilled
  EXPECT_EQ(presenter->camposVistos[0].TamanhoMaximo, 0);
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = 10"),
            QStringLiteral("troco em moedas"));
  // The prompt cancelled: nothing stored.
  presenter->campos = {std::nullopt};
  F::ObservacaoVenda(*venda);
  EXPECT_EQ(presenter->camposVistos.size(), 2u);
  EXPECT_EQ(venda->Informacaocomplementaradicional, QStringLiteral("troco em moedas"));
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = 10"),
            QStringLiteral("troco em moedas"));
}

} // namespace

namespace {

TEST_F(RegrasPagamento, ADiscountWithinTheLimitIsSpreadOverTheItemsWhenTheSaleIsSettled)
{
  Config(QStringLiteral("descontomaximovendapdv = 10"));
  auto venda = TController_Venda::GetVenda(10);
  ASSERT_TRUE(F::AplicaDescontoAcrescimoVenda(*venda, -8));
  const auto s = TController_Venda::RateiaValoresETotaliza(10, false, 65);
  EXPECT_DOUBLE_EQ(s->Valortotalnf, 72);
  EXPECT_DOUBLE_EQ(Texto("select sum(desconto) from produtovenda where codvenda = 10").toDouble(), 8);
  EXPECT_DOUBLE_EQ(
      Texto("select sum(desconto) from produtovenda where codvenda = 10 and codproduto = 901").toDouble(), 4);
}

} // namespace

} // namespace test_venda_pagamento
