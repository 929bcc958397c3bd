// Removing payment lines of sale 10: the refusals that leave everything as it was, what a removal gives
// back (the sale's surcharge or discount, the promotion, receivables, cheques, cash book, the exchange
// coupon), the card and PIX reversals through fakes of their interfaces, a failure half-way rolled back,
// and the removal of every line going on past a line whose reversal is refused.
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "frame/uDMModulos.h"
#include "frame/uPixCDIntf.h"
#include "frame/uTEfApiIntf.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPagamento.h"
#include "tef/DTO.RespostaTEF.h"

#include <QStringList>

#include <stdexcept>

namespace test_excluipagamento {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace bvtest;
using F = TFuncoesPagamentoPDV;

namespace {

// The card interface: every reversal recorded, answered with the code and success set by the test.
class TefFalso final : public ibvTefApi {
public:
  std::vector<int> cancelados;
  QMap<int, bool> recusa; // codrespostatef -> refused
  bool Inicializa() override { return true; }
  void FuncoesAdministrativas() override {}
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento&, double, const QString&) override
  {
    return std::make_unique<TRespostaTEF>();
  }
  std::unique_ptr<TRespostaTEF> Cancelamento(int cod) override
  {
    cancelados.push_back(cod);
    auto r = std::make_unique<TRespostaTEF>();
    r->Codrespostatef = 500 + cod;
    r->Sucesso = !recusa.value(cod, false);
    return r;
  }
  std::unique_ptr<TRespostaTEF> RecargaCelular() override { return std::make_unique<TRespostaTEF>(); }
};

class PixFalso final : public ibvPixCD {
public:
  QString e2e = QStringLiteral("E1234");
  bool sucesso = true;
  std::vector<int> estornados;
  void Inicializa() override {}
  bool Ativo() override { return true; }
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(double) override { return std::make_unique<TRespostaTEF>(); }
  std::unique_ptr<TRespostaTEF> EstornarPagamento(int cod) override
  {
    estornados.push_back(cod);
    auto r = std::make_unique<TRespostaTEF>();
    r->Codrespostatef = 700 + cod;
    r->Sucesso = sucesso;
    r->E2E = e2e;
    return r;
  }
};

class ExcluiPagamento : public EstacaoPagamento {
protected:
  std::shared_ptr<TefFalso> tef = std::make_shared<TefFalso>();
  std::shared_ptr<PixFalso> pix = std::make_shared<PixFalso>();

  void SetUp() override
  {
    EstacaoPagamento::SetUp();
    LigaFinanceiroVenda();
    Executa("delete from contasareceber; delete from cheque; delete from livrocaixa; delete from "
            "operadordecaixa");
    tef = std::make_shared<TefFalso>();
    pix = std::make_shared<PixFalso>();
    Tef(tef);
    PixCD(pix);
  }

  // A stored line with its receivable, cheque and cash-book rows; `extras` are more columns of the line
  // ("tef, codrespostatef") and `valores` their values ("true, 51"), bound as text the server reads as each
  // column's type.
  static void Linha(int cod, int forma, double pago, const QString& extras = {}, const QString& valores = {})
  {
    sql::Valores v{{"c", cod}, {"f", forma}, {"p", pago}};
    const QStringList colunas = extras.split(u',', Qt::SkipEmptyParts);
    const QStringList dados = valores.split(u',', Qt::SkipEmptyParts);
    if (colunas.size() != dados.size()) throw std::invalid_argument("as many values as columns");
    QString nomes, marcas;
    for (int i = 0; i < colunas.size(); ++i) {
      nomes += QStringLiteral(", ") + colunas[i].trimmed();
      marcas += QStringLiteral(", :x%1").arg(i);
      v.Com(QStringLiteral("x%1").arg(i), dados[i].trimmed());
    }
    Executa(QStringLiteral("insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, "
                           "formapagamento, valorpago, troco, cancelado, codcaixa, ecf%1) values "
                           "(:c, 10, :f, 'x', :p, 0, false, 1, '007'%2)")
                .arg(nomes, marcas),
            v);
    Executa("insert into contasareceber (codvenda, codpgtomovimentoecf, valor) values (10, :c, :p)",
            {{"c", cod}, {"p", pago}});
    Executa("insert into cheque (codvenda, codpgtomovimentoecf) values (10, :c)", {{"c", cod}});
    Executa("insert into livrocaixa (codvenda, codpgtomovimentoecf, valor) values (10, :c, :p)",
            {{"c", cod}, {"p", pago}});
  }
  // cancelado|receivables|cheques|cash book|codrespostatefcancelamento of the line.
  static QString Estado(int cod)
  {
    const sql::Valores c{{"c", cod}};
    return Texto("select cancelado::text from pgtomovimentoecf where codpgtomovimentoecf = :c", c) + u'|' +
           Texto("select count(*) from contasareceber where codvenda = 10 and codpgtomovimentoecf = :c", c) +
           u'|' + Texto("select count(*) from cheque where codvenda = 10 and codpgtomovimentoecf = :c", c) +
           u'|' +
           Texto("select count(*) from livrocaixa where codvenda = 10 and codpgtomovimentoecf = :c", c) +
           u'|' +
           Texto("select coalesce(codrespostatefcancelamento, 0) from pgtomovimentoecf where "
                 "codpgtomovimentoecf = :c",
                 c);
  }
  static double Total() { return Texto("select valortotalnf from venda where codvenda = 10").toDouble(); }
};

TEST_F(ExcluiPagamento, RefusalsLeaveTheLineItsRowsAndTheSaleAsTheyWere)
{
  const struct {
    const char* caso;
    const char* extras;  // columns of the line
    const char* valores; // their values
    const char* preparo; // SQL run first, or null
    bool semTef, semPix, pixRecusa;
    const char* mensagem;
  } casos[] = {
      {"NFC-e already tried", "valoracrescimocupom", "5", "update venda set cnfe = 2 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')",
       false, false, false, "Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!"},
      {"card reversal refused", "tef, codrespostatef, valoracrescimocupom", "true, 41, 5", nullptr, false,
       false, false, "Impossível Cancelar Transação"},
      {"no card interface", "tef, codrespostatef, valoracrescimocupom", "true, 42, 5", nullptr, true, false,
       false, "Impossível Cancelar Transação"},
      {"PIX refund refused", "pixpsp, codrespostatef, valoracrescimocupom", "true, 43, 5", nullptr, false,
       false, true, "Impossível Cancelar Transação"},
      {"no PIX object", "pixpsp, codrespostatef, valoracrescimocupom", "true, 44, 5", nullptr, false, true,
       false, "Impossível Cancelar Transação"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa("update venda set descontoacrescimoproduto = 5, valortotalnf = 85 where codvenda = 10");
    Linha(1, Acrescimo, 55, QString::fromUtf8(k.extras), QString::fromUtf8(k.valores));
    if (k.preparo) Executa(k.preparo);
    tef->recusa[41] = true;
    pix->sucesso = !k.pixRecusa;
    if (k.semTef) Tef(nullptr);
    if (k.semPix) PixCD(nullptr);
    auto venda = TController_Venda::GetVenda(10);
    EXPECT_FALSE(F::ExcluiPagamento(1, *venda));
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
    EXPECT_EQ(Estado(1), QStringLiteral("false|1|1|1|0"));
    EXPECT_DOUBLE_EQ(Ajuste(), 5);
    EXPECT_DOUBLE_EQ(Total(), 85);
  }
}

TEST_F(ExcluiPagamento, ARemovalGivesBackWhatTheLineBrought)
{
  const struct {
    const char* caso;
    const char* extras;
    const char* valores;
    double ajusteAntes, ajusteDepois;
    const char* estado;
    std::vector<int> cartoes, pix;
    const char* e2e = "E1234"; // of the PIX refund's answer
    const char* config = "descontomaximovendapdv = 0";
  } casos[] = {
      {"surcharge of 10.00 taken back", "valoracrescimocupom", "10", 10, 0, "true|0|0|0|0", {}, {}},
      {"discount of 5.00 given back", "valordescontocupom", "5", -5, 0, "true|0|0|0|0", {}, {}},
      // As recorded: a form with both applies its surcharge only.
      {"surcharge and discount: the surcharge taken back", "valoracrescimocupom, valordescontocupom", "10, 5", 10,
       0, "true|0|0|0|0", {}, {}},
      {"sale-level discount kept beside the line's surcharge",
       "valoracrescimocupom",
       "4",
       -4,
       -8,
       "true|0|0|0|0",
       {},
       {}},
      // Given back as it was, not checked again: the sale-level discount of 10% stays beside a 1% limit.
      {"given back whatever the discount limit",
       "valoracrescimocupom",
       "4",
       -4,
       -8,
       "true|0|0|0|0",
       {},
       {},
       "E1234",
       "descontomaximovendapdv = 1"},
      {"card line reversed", "tef, codrespostatef", "true, 31", 0, 0, "true|0|0|0|531", {31}, {}},
      {"PIX line refunded", "pixpsp, codrespostatef", "true, 32", 0, 0, "true|0|0|0|732", {}, {32}},
      // Without an answer there is no transaction to reverse.
      {"card line without an answer", "tef, codrespostatef", "true, 0", 0, 0, "true|0|0|0|0", {}, {}},
      {"PIX line without an answer", "pixpsp, codrespostatef", "true, 0", 0, 0, "true|0|0|0|0", {}, {}},
      {"PIX charge never paid: nothing to refund",
       "pixpsp, codrespostatef",
       "true, 34",
       0,
       0,
       "true|0|0|0|0",
       {},
       {34},
       " "},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(QString::fromUtf8(k.config));
    Executa("update venda set descontoacrescimoproduto = :a, valortotalnf = 80 + :a where codvenda = 10",
            {{"a", k.ajusteAntes}});
    Linha(1, Dinheiro, 50, QString::fromUtf8(k.extras), QString::fromUtf8(k.valores));
    pix->e2e = QString::fromUtf8(k.e2e);
    pix->sucesso = false; // without an end-to-end id its success does not count
    if (QString::fromUtf8(k.e2e).trimmed().size()) pix->sucesso = true;
    auto venda = TController_Venda::GetVenda(10);
    EXPECT_TRUE(F::ExcluiPagamento(1, *venda));
    EXPECT_EQ(Estado(1), QString::fromUtf8(k.estado));
    EXPECT_DOUBLE_EQ(Ajuste(), k.ajusteDepois);
    EXPECT_DOUBLE_EQ(Total(), 80 + k.ajusteDepois);
    EXPECT_DOUBLE_EQ(venda->DescontoAcrescimoProduto, k.ajusteDepois); // the sale object reloaded
    EXPECT_EQ(tef->cancelados, k.cartoes);
    EXPECT_EQ(pix->estornados, k.pix);
    EXPECT_TRUE(presenter->Textos().isEmpty());
  }
}

// A removed cheque line takes its cheque with it, deleted by the cheque records under the line and its sale;
// a cheque of another sale on the same line number stays.
TEST_F(ExcluiPagamento, ARemovedChequeLineDeletesItsChequeThroughTheChequeRecords)
{
  Linha(1, 4, 30);
  Executa("insert into cheque (codvenda, codpgtomovimentoecf, numerocheque) values (11, 1, 'outra')");
  auto venda = TController_Venda::GetVenda(10);
  const QString comando =
      bvtest::ComandoExecutado([&] { EXPECT_TRUE(F::ExcluiPagamento(1, *venda)); }, QStringLiteral("FROM cheque"));
  EXPECT_TRUE(comando.startsWith(QStringLiteral("DELETE FROM cheque WHERE "))) << comando.toStdString();
  EXPECT_EQ(Estado(1), QStringLiteral("true|0|0|0|0"));
  EXPECT_EQ(Texto("select string_agg(numerocheque, ',') from cheque"), QStringLiteral("outra"));
}

TEST_F(ExcluiPagamento, RecordedThenRemovedTheSaleIsBackToItsTotal)
{
  presenter->padrao = true;
  const int cod = F::InserePagamento(10, Acrescimo, 50);
  ASSERT_GT(cod, 0);
  EXPECT_DOUBLE_EQ(Total(), 85);
  auto venda = TController_Venda::GetVenda(10);
  EXPECT_TRUE(F::ExcluiPagamento(cod, *venda));
  EXPECT_DOUBLE_EQ(Ajuste(), 0);
  EXPECT_DOUBLE_EQ(Total(), 80);
  EXPECT_FALSE(F::PossuiPagamentoVenda(10));
  EXPECT_FALSE(F::ExcluiPagamento(cod, *venda)); // a cancelled line is not removed twice
  EXPECT_DOUBLE_EQ(Ajuste(), 0);
}

TEST_F(ExcluiPagamento, PromotionAndExchangeCouponOfTheLineAreFreed)
{
  Executa("update produtovenda set valorunitario = 36, valortotal = 36, descontoitem = 4, scanntech_codpromo "
          "= 3, "
          "scanntech_desconto = 4, scanntech_unitario_anterior = 40, scanntech_valor_total_anterior = 40, "
          "scanntech_desconto_item_anterior = 0 where codvenda = 10 and codproduto = 901;"
          "update venda set valortotalproduto = 76, valortotalnf = 76 where codvenda = 10;"
          "insert into cupomdetroca (codcupomdetroca, codvenda, status, sequencia, codpgtomovimentoecf) "
          "select 5, 10, 'Utilizado', min(sequencia), 1 from produtovenda where codvenda = 10");
  Linha(1, Troca, 76, QStringLiteral("codpromocao"), QStringLiteral("3"));
  auto venda = TController_Venda::GetVenda(10);
  EXPECT_TRUE(F::ExcluiPagamento(1, *venda));
  EXPECT_EQ(Texto("select valortotal || '|' || coalesce(scanntech_codpromo, 0) from produtovenda "
                  "where codvenda = 10 and codproduto = 901"),
            QStringLiteral("40.00|0"));
  EXPECT_DOUBLE_EQ(Total(), 80);
  EXPECT_EQ(Texto("select status from cupomdetroca where codcupomdetroca = 5"),
            QStringLiteral("Não Utilizado"));
}

// An item with a product promotion (7) and the payment form's (3): when the line of the payment form's
// promotion is refused or removed, the item goes back to its price after the product promotion, and clearing
// every promotion still gives back its own price.
TEST_F(ExcluiPagamento, ClearingThePaymentFormsPromotionKeepsTheProductPromotion)
{
  const auto item = [] {
    return Texto("select concat_ws('|', to_char(valortotal, 'FM990.00'), to_char(valorunitario, 'FM990.00'), "
                 "to_char(descontoitem, 'FM990.00'), coalesce(scanntech_codpromo, 0)) from produtovenda "
                 "where codvenda = 10 and codproduto = 902");
  };
  for (const bool recusada : {true, false}) {
    SCOPED_TRACE(recusada ? "recusada" : "excluída");
    Executa("delete from pgtomovimentoecf; delete from contasareceber; delete from cheque; delete from livrocaixa;"
            "update produtovenda set valorunitario = 20, valortotal = 40, descontoitem = 0, scanntech_desconto = 0, "
            "scanntech_codpromo = null, scanntech_unitario_anterior = null, scanntech_valor_total_anterior = null, "
            "scanntech_desconto_item_anterior = null where codvenda = 10");
    TController_Venda::AplicaDescontoPromocaoProduto(2, 10, 902, 4.00, 7);
    auto itens = TController_ProdutoVenda::GetPorProduto(10, 902);
    TController_ProdutoVenda::RateiaDescontoPromocao({&(*itens)[0]}, 6.00, 3);
    TController_Venda::RecalculaTotais(10);
    EXPECT_EQ(item(), QStringLiteral("30.00|15.00|10.00|3"));
    if (recusada) {
      // The line's receivables refused: the line is stored cancelled.
      bv::pagamento::ganchos::PreparaFinanceiroPagamento = [](const TFormaPagamento&, TVenda&, const TPgtoVenda&,
                                                              bool) -> TGravaFinanceiro { return {}; };
      EXPECT_EQ(F::InserePagamento(10, SemTroco, 70, 0, true, false, {}, 3), 0);
    } else {
      Linha(1, SemTroco, 70, QStringLiteral("codpromocao"), QStringLiteral("3"));
      auto venda = TController_Venda::GetVenda(10);
      EXPECT_TRUE(F::ExcluiPagamento(1, *venda));
    }
    EXPECT_EQ(item(), QStringLiteral("36.00|18.00|4.00|0"));
    EXPECT_DOUBLE_EQ(Total(), 76);
    TController_Venda::LimpaDescontoPromocao(10, 0);
    EXPECT_EQ(item(), QStringLiteral("40.00|20.00|0.00|0"));
    EXPECT_DOUBLE_EQ(Total(), 80);
  }
}

TEST_F(ExcluiPagamento, ALineOfAnImportedOrderKeepsItsRowsUnlinkedOnNao)
{
  const struct {
    bool sim;
    const char* estado;
    const char* soltos; // receivables, cheques and cash-book rows left without sale and line
  } casos[] = {{true, "true|0|0|0|0", "0|0|0"}, {false, "true|0|0|0|0", "1|1|1"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.sim);
    SetUp();
    Linha(1, Dinheiro, 80, QStringLiteral("codpedidovenda"), QStringLiteral("9"));
    presenter->padrao = k.sim;
    auto venda = TController_Venda::GetVenda(10);
    EXPECT_TRUE(F::ExcluiPagamento(1, *venda));
    EXPECT_EQ(
        presenter->Textos(),
        QStringList{QStringLiteral(
            "Este Pagamento veio de uma importação de pedido, deseja apagar as parcelas e livro caixa")});
    EXPECT_EQ(presenter->vistos.front().Tipo, bv::TANaoSim) << "Sim deletes the receivables";
    EXPECT_EQ(Estado(1), QString::fromUtf8(k.estado));
    EXPECT_EQ(
        Texto(
            "select (select count(*) from contasareceber where codvenda is null and codpgtomovimentoecf is "
            "null) || '|' || (select count(*) from cheque where codvenda is null and codpgtomovimentoecf is "
            "null) || '|' || (select count(*) from livrocaixa where codvenda is null and "
            "codpgtomovimentoecf is null)"),
        QString::fromUtf8(k.soltos));
  }
}

TEST_F(ExcluiPagamento, AFailureHalfWayLeavesEverythingAsItWas)
{
  const struct {
    const char* caso;
    const char* extras;
    const char* valores;
    const char* mensagem;
    std::vector<int> cartoes;
  } casos[] = {
      {"plain line",
       "valoracrescimocupom",
       "5",
       "Impossível Excluir Pagamento!\r\nlivro caixa bloqueado",
       {}},
      {"card line already reversed",
       "tef, codrespostatef, valoracrescimocupom",
       "true, 33, 5",
       "Impossível Excluir Pagamento!\r\nA transação foi estornada (resposta 533) e a exclusão não foi "
       "gravada: "
       "livro caixa bloqueado",
       {33}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa("update venda set descontoacrescimoproduto = 5, valortotalnf = 85 where codvenda = 10;"
            "insert into cupomdetroca (codcupomdetroca, codvenda, status, sequencia, codpgtomovimentoecf) "
            "select 6, 10, 'Utilizado', min(sequencia), 1 from produtovenda where codvenda = 10");
    Linha(1, Acrescimo, 55, QString::fromUtf8(k.extras), QString::fromUtf8(k.valores));
    // The cash book is the last row kind removed before the coupon: the line and the sale are already
    // changed inside the transaction when it fails.
    bv::venda::ganchos::ExcluirLivroCaixaPorPagamento = [](int32_t, bv::db::Connection*) {
      throw bv::Exception(QStringLiteral("livro caixa bloqueado"));
    };
    auto venda = TController_Venda::GetVenda(10);
    EXPECT_FALSE(F::ExcluiPagamento(1, *venda));
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
    EXPECT_EQ(Estado(1), QStringLiteral("false|1|1|1|0"));
    EXPECT_DOUBLE_EQ(Ajuste(), 5);
    EXPECT_DOUBLE_EQ(Total(), 85);
    EXPECT_EQ(Texto("select status from cupomdetroca where codcupomdetroca = 6"),
              QStringLiteral("Utilizado"));
    EXPECT_EQ(tef->cancelados, k.cartoes);
  }
}

// The lines are removed first to last, so the card interface is asked to reverse them in that order, whatever
// the order they were stored in.
TEST_F(ExcluiPagamento, RemovingAllGoesOnPastALineWhoseReversalIsRefused)
{
  Linha(5, Cartao, 10, QStringLiteral("tef, codrespostatef"), QStringLiteral("true, 52"));
  Linha(1, Dinheiro, 30);
  Linha(2, Cartao, 30, QStringLiteral("tef, codrespostatef"), QStringLiteral("true, 51"));
  Linha(3, Dinheiro, 20);
  Linha(4, Dinheiro, 99);
  Executa("update pgtomovimentoecf set cancelado = true where codpgtomovimentoecf = 4"); // already out
  tef->recusa[51] = true;
  auto venda = TController_Venda::GetVenda(10);
  F::ExcluiTodosPagamentos(*venda);
  EXPECT_EQ(Estado(1), QStringLiteral("true|0|0|0|0"));
  EXPECT_EQ(Estado(2), QStringLiteral("false|1|1|1|0"));
  EXPECT_EQ(Estado(3), QStringLiteral("true|0|0|0|0"));
  EXPECT_EQ(Estado(4), QStringLiteral("true|1|1|1|0")); // not touched
  EXPECT_EQ(Estado(5), QStringLiteral("true|0|0|0|552"));
  EXPECT_EQ(tef->cancelados, (std::vector<int>{51, 52}));
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Impossível Cancelar Transação")});
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf where codvenda = 10 and not cancelado"),
            QStringLiteral("1"));
}

// The payment module's list of the lines to remove: the sale's lines not cancelled, first to last, with the
// line's link, its form's card flag, its NSU and its card answer's network.
TEST_F(ExcluiPagamento, TheModuleListsTheLinesToRemoveAndToShow)
{
  Executa("delete from respostatef; insert into respostatef (codrespostatef, rede) values (51, 'CIELO')");
  Linha(3, Dinheiro, 20);
  Linha(2, Cartao, 30, QStringLiteral("tef, codrespostatef, nsu, vinculado"), QStringLiteral("true, 51, 777, true"));
  Linha(4, Dinheiro, 99);
  Executa("update pgtomovimentoecf set cancelado = true where codpgtomovimentoecf = 4;"
          "update pgtomovimentoecf set vinculado = false where codpgtomovimentoecf = 3");
  bv::db::Query& q = CriaDMPagamentoPDV().QListaPagamentosExcluir;
  q.Close();
  q.SetConnection(&bv::pdv::Estacao().Conexao());
  q.ParamByName(u"codvenda").SetAsInteger(10);
  q.Open();
  QStringList linhas;
  for (; !q.Eof(); q.Next())
    linhas << QStringList{q.FieldByName(u"codpgtomovimentoecf").AsString(), q.FieldByName(u"vinculado").AsString(),
                          q.FieldByName(u"tef").AsString(), q.FieldByName(u"nsu").AsString(),
                          q.FieldByName(u"rede").AsString()}
                  .join(u'|');
  q.Close();
  EXPECT_EQ(linhas, (QStringList{"2|True|True|777|CIELO", "3|False|False||"}));

  // The payment screen's list of the same lines: code, form, amount paid and change, under their columns' names.
  bv::db::Query& tela = CriaDMPagamentoPDV().QListaPagamento;
  tela.Close();
  tela.SetConnection(&bv::pdv::Estacao().Conexao());
  tela.ParamByName(u"codvenda").SetAsInteger(10);
  tela.Open();
  linhas.clear();
  for (; !tela.Eof(); tela.Next())
    linhas << QStringList{tela.FieldByName(u"codpgtomovimentoecf").AsString(), tela.FieldByName(u"descricao").AsString(),
                          QString::number(tela.FieldByName(u"valorpago").AsFloat()),
                          QString::number(tela.FieldByName(u"troco").AsFloat())}
                  .join(u'|');
  tela.Close();
  EXPECT_EQ(linhas, (QStringList{"2|Cartão Débito|30|0", "3|Dinheiro|20|0"}));
}

// Refused as a whole: told once, however many lines the sale holds.
TEST_F(ExcluiPagamento, RemovingAllIsRefusedOnceTheNfceWasTried)
{
  Linha(1, Dinheiro, 50);
  Linha(2, Dinheiro, 30);
  Executa("update venda set cnfe = 1 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')");
  auto venda = TController_Venda::GetVenda(10);
  F::ExcluiTodosPagamentos(*venda);
  EXPECT_EQ(presenter->Textos(),
            QStringList{QStringLiteral(
                "Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!")});
  EXPECT_EQ(Estado(1), QStringLiteral("false|1|1|1|0"));
  EXPECT_EQ(Estado(2), QStringLiteral("false|1|1|1|0"));
}

} // namespace

} // namespace test_excluipagamento
