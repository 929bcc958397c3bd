// Recording payment lines on a sale of 80.00: the refusals, the change, the forms' surcharge and
// discount, the POS number, card charges through the charge hook, the exchange coupon, and the line with
// its side steps stored all or nothing.
#include "frame/bvGanchos.h"
#include "frame/uCarregando.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uPedidosJanela.h"
#include "frame/uSelecionaClienteRegras.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestPagamento.h"

#include <QFile>

#include <optional>

namespace test_inserepagamento {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace bvtest;
namespace g = bv::pagamento::ganchos;
using F = TFuncoesPagamentoPDV;

namespace {

class InserePagamento : public EstacaoPagamento {};

TEST_F(InserePagamento, RefusalsShowTheirMessageAndStoreNothing)
{
  const struct {
    const char* caso;
    int forma;
    double valor;
    const char* preparo; // SQL run first, or null
    const char* mensagem;
  } casos[] = {
      {"NFC-e already tried", Dinheiro, 80, "update venda set cnfe = 3 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')",
       "Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!"},
      {"unknown form", 77, 80, nullptr, "Forma de Pagamento Não Localizada"},
      {"change with a form without change", SemTroco, 100, nullptr, "Esta Forma de Pagamento Não Permite Troco!"},
      {"change with a card form", Cartao, 100, nullptr, "Troco Não Permitido Para Pagamento TEF!"},
      {"change with a card form without change: the first refusal", Cartao, 100,
       "update formapagamento set permitetroco = false where codformapagamento = 3",
       "Esta Forma de Pagamento Não Permite Troco!"},
      {"under the minimum before the customer is asked", Minimo, 9.99,
       "update formapagamento set obrigatorioselecionarcliente = true where codformapagamento = 4",
       "Valor Mínimo Para Pagamento Em \r\nCheque\r\nR$ 10,00"},
      {"under the minimum", Minimo, 9.99, nullptr, "Valor Mínimo Para Pagamento Em \r\nCheque\r\nR$ 10,00"},
      {"under a minimum of a thousand and more", Minimo, 1200,
       "update venda set valortotalnf = 2000 where codvenda = 10; update formapagamento set valorminimo = 1500 "
       "where codformapagamento = 4",
       "Valor Mínimo Para Pagamento Em \r\nCheque\r\nR$ 1.500,00"},
      {"under the minimum, the surcharge would lift it over", Minimo, 9.5,
       "update formapagamento set porcentagemacrescimo = 10 where codformapagamento = 4",
       "Valor Mínimo Para Pagamento Em \r\nCheque\r\nR$ 10,00"},
      {"customer required, none picked", ComCliente, 80, nullptr,
       "Esta Forma de Pagamento Exige a Seleção do Cliente!"},
      {"surcharge declined", Acrescimo, 50, nullptr,
       "Esta Forma de Pagamento Possui Acréscimo de 10%\rSerá Acrescido o Valor de R$ 5,00 Totalizando R$ "
       "55,00\rDeseja Prosseguir?\r"},
      {"surcharge declined, a fractional rate and thousands", Acrescimo, 1234,
       "update venda set valortotalnf = 2000 where codvenda = 10; update formapagamento set porcentagemacrescimo = "
       "2.5 where codformapagamento = 6",
       "Esta Forma de Pagamento Possui Acréscimo de 2,5%\rSerá Acrescido o Valor de R$ 30,85 Totalizando R$ "
       "1.264,85\rDeseja Prosseguir?\r"},
      {"discount declined", Desconto, 50, nullptr,
       "Esta Forma de Pagamento Possui Desconto de 5%\rSerá Descontado o Valor de R$ 2,50 Totalizando R$ "
       "47,50\rDeseja Prosseguir?\r"},
      {"on account without its receivables step", SemTroco, 80,
       "update formapagamento set contasreceber = true, tipotratamento = 'À Prazo' where codformapagamento = 2",
       "Função Não Disponível!"},
      {"cheque without its cheque step", Minimo, 80,
       "update formapagamento set cheque = true where codformapagamento = 4", "Função Não Disponível!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    if (k.preparo) Executa(k.preparo);
    presenter->padrao = false; // every question answered "Não"
    EXPECT_EQ(F::InserePagamento(10, k.forma, k.valor), 0);
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
    EXPECT_EQ(Linhas(), 0);
    EXPECT_EQ(Ajuste(), 0);
    if (QString::fromUtf8(k.mensagem).startsWith(QStringLiteral("Valor Mínimo")))
      EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "no customer asked for";
    // Refusals have one button; the form's adjustment is a yes-or-no question.
    for (const auto& p : presenter->vistos)
      EXPECT_EQ(p.Tipo, p.Texto.endsWith(QStringLiteral("Deseja Prosseguir?\r")) ? bv::TASimNao : bv::TAPressioneESC)
          << p.Texto.toStdString();
  }
}

// A form that needs a customer has the operator pick one for a sale without: the line is taken and the
// customer stays on the sale.
TEST_F(InserePagamento, TheCustomerPickedForAFormThatNeedsOneGoesOnTheSale)
{
  Executa("delete from cliente where codcliente = 20; insert into cliente (codcliente, razaosocialnome, cnpjcpf, "
          "inativo) values (20, 'Ana Cliente', '111.444.777-35', false)");
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = 20;
    return true;
  });
  EXPECT_GT(F::InserePagamento(10, ComCliente, 80), 0) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaCliente"});
  EXPECT_EQ(Texto("select codcliente from venda where codvenda = 10"), "20");
  EXPECT_EQ(Linhas(), 1);
}

// A sale that already has its customer, code 1 included, takes the line of a form that needs one without
// asking.
TEST_F(InserePagamento, ASaleWithItsCustomerIsNotAskedForOne)
{
  for (const int cliente : {20, 1}) {
    SCOPED_TRACE(cliente);
    SetUp();
    Executa("delete from cliente where codcliente = :c", {{"c", cliente}});
    Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values (:c, 'Ana Cliente', "
            "'111.444.777-35', false)",
            {{"c", cliente}});
    Executa("update venda set codcliente = :c where codvenda = 10", {{"c", cliente}});
    EXPECT_GT(F::InserePagamento(10, ComCliente, 80), 0) << presenter->Textos().join('|').toStdString();
    EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << presenter->janelasVistas.join('|').toStdString();
    EXPECT_TRUE(presenter->vistos.empty()) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(Linhas(), 1);
  }
}

TEST_F(InserePagamento, ChangeAndTheFormsSurchargeOrDiscountOnLineAndSale)
{
  const struct {
    const char* caso;
    int forma;
    double valor;
    double pago, troco, acrescimo, desconto, ajuste;
    double anterior = 0; // the sale's own adjustment before the line
  } casos[] = {
      {"cash over the total gives change", Dinheiro, 100, 100, 20, 0, 0, 0},
      {"exact card payment, no TEF set up", Cartao, 80, 80, 0, 0, 0, 0},
      {"surcharge 10%", Acrescimo, 50, 55, 0, 5, 0, 5},
      {"discount 5%", Desconto, 40, 38, 0, 0, 2, -2},
      {"both: only the surcharge", AcrescimoEDesconto, 50, 55, 0, 5, 0, 5},
      {"exactly the form's minimum", Minimo, 10, 10, 0, 0, 0, 0},
      // the change comes from the value typed: the surcharge over the whole total makes none, and the form
      // without change takes the line
      {"surcharge on the whole total", Acrescimo, 80, 88, 0, 8, 0, 8},
      // the form's part is added to what the sale already had
      {"surcharge on a sale with a discount of its own", Acrescimo, 50, 55, 0, 5, 0, 2, -3},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa("update venda set descontoacrescimoproduto = :v where codvenda = 10", {{"v", k.anterior}});
    presenter->padrao = true;
    const int cod = F::InserePagamento(10, k.forma, k.valor);
    ASSERT_GT(cod, 0);
    const QString w = QStringLiteral(" from pgtomovimentoecf where codpgtomovimentoecf = :c");
    EXPECT_DOUBLE_EQ(Texto(QStringLiteral("select valorpago") + w, {{"c", cod}}).toDouble(), k.pago);
    EXPECT_DOUBLE_EQ(Texto(QStringLiteral("select troco") + w, {{"c", cod}}).toDouble(), k.troco);
    EXPECT_DOUBLE_EQ(Texto(QStringLiteral("select valoracrescimocupom") + w, {{"c", cod}}).toDouble(),
                     k.acrescimo);
    EXPECT_DOUBLE_EQ(Texto(QStringLiteral("select valordescontocupom") + w, {{"c", cod}}).toDouble(),
                     k.desconto);
    EXPECT_EQ(
        Texto(QStringLiteral("select cancelado::text || tef::text || ecf || codcaixa") + w, {{"c", cod}}),
        QStringLiteral("falsefalse0071"));
    EXPECT_DOUBLE_EQ(Ajuste(), k.ajuste);
    EXPECT_DOUBLE_EQ(Texto("select valortotalnf from venda where codvenda = 10").toDouble(), 80 + k.ajuste);
    for (const auto& p : presenter->vistos)
      EXPECT_EQ(p.Tipo, bv::TASimNao) << "the form's adjustment is a yes-or-no question";
    EXPECT_EQ(presenter->vistos.size(), k.acrescimo > 0 || k.desconto > 0 ? 1u : 0u);
  }
}

// The change is rounded to the cent by the ABNT rule (half to even) before it is checked and stored: a
// sale total in tenths of a cent leaves no change a card form refuses.
TEST_F(InserePagamento, TheChangeIsRoundedToTheCentHalfToEven)
{
  const struct {
    double total;
    int forma;
    double troco;
  } casos[] = {
      {79.995, Dinheiro, 0},    // 0.005: the cent kept is even
      {79.985, Dinheiro, 0.02}, // 0.015: up to the even cent
      {79.9951, Cartao, 0},     // 0.0049: none, so the card form takes it
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.total);
    SetUp();
    Executa("update venda set valortotalnf = :t where codvenda = 10", {{"t", k.total}});
    const int cod = F::InserePagamento(10, k.forma, 80);
    ASSERT_GT(cod, 0) << presenter->Textos().join('|').toStdString();
    EXPECT_DOUBLE_EQ(
        Texto("select troco from pgtomovimentoecf where codpgtomovimentoecf = :c", {{"c", cod}}).toDouble(), k.troco);
  }
}

// A stop between the NFC-e's code and its stored document (the till killed while issuing): the sale has no
// document to keep, and takes its payment again.
TEST_F(InserePagamento, ACodeDrawnForADocumentNeverStoredLocksNothing)
{
  Executa("update venda set cnfe = 3 where codvenda = 10");
  EXPECT_GT(F::InserePagamento(10, Dinheiro, 80), 0) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Linhas(), 1);
}

TEST_F(InserePagamento, TwoFormsWithChangeOnTheSecond)
{
  EXPECT_GT(F::InserePagamento(10, Dinheiro, 30), 0);
  Executa("update venda set valortotalnf = 50 where codvenda = 10");
  const int cod = F::InserePagamento(10, Dinheiro, 25.50);
  ASSERT_GT(cod, 0);
  EXPECT_EQ(
      Texto("select troco from pgtomovimentoecf where codpgtomovimentoecf = :c", {{"c", cod}}).toDouble(),
      5.5);
}

TEST_F(InserePagamento, PosCardAsksForTheAuthorisationNumber)
{
  Config(QStringLiteral("pdvinformacomprovantepos = true"));
  presenter->campos = {QStringLiteral("123456")};
  // The receivables and cheque are asked for first.
  size_t promptsAntes = 99;
  bv::pagamento::ganchos::PreparaFinanceiroPagamento = [&](const TFormaPagamento&, TVenda&, const TPgtoVenda&,
                                                           bool) -> TGravaFinanceiro {
    promptsAntes = presenter->camposVistos.size();
    return [](TPgtoVenda&) { return true; };
  };
  const int cod = F::InserePagamento(10, Pos, 80);
  ASSERT_GT(cod, 0);
  EXPECT_EQ(promptsAntes, 0u);
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->camposVistos[0].Titulo, QStringLiteral("Cartão POS"));
  EXPECT_EQ(presenter->camposVistos[0].Rotulo, QStringLiteral("Informe o Número da Autorização."));
  EXPECT_EQ(Texto("select nsu || cartaopos::text from pgtomovimentoecf where codpgtomovimentoecf = :c",
                  {{"c", cod}}),
            QStringLiteral("123456true"));
}

// The number is asked only where the setting says so, as text of at most 20 characters; a blank answer or
// a cancel keeps the line without it.
TEST_F(InserePagamento, ThePosNumberIsKeptOnlyWhenTyped)
{
  const struct {
    const char* caso;
    bool pede;
    std::optional<QString> resposta;
    const char* linha; // nsu|cartaopos
  } casos[] = {
      {"typed", true, QStringLiteral("987654"), "987654|t"},
      {"left blank", true, QString(), "|f"},
      {"cancelled", true, std::nullopt, "|f"},
      {"setting off", false, QStringLiteral("987654"), "|f"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(k.pede ? QStringLiteral("pdvinformacomprovantepos = true") : QStringLiteral("pdvinformacomprovantepos = false"));
    presenter->campos = {k.resposta};
    presenter->camposVistos.clear();
    const int cod = F::InserePagamento(10, Pos, 80);
    ASSERT_GT(cod, 0);
    ASSERT_EQ(presenter->camposVistos.size(), k.pede ? 1u : 0u);
    if (k.pede) {
      EXPECT_EQ(presenter->camposVistos[0].TamanhoMaximo, 20);
      EXPECT_EQ(presenter->camposVistos[0].Operacao, bv::ui::tcString);
    }
    EXPECT_EQ(Texto("select concat_ws('|', coalesce(nsu, ''), coalesce(cartaopos, false)) from pgtomovimentoecf "
                    "where codpgtomovimentoecf = :c",
                    {{"c", cod}}),
              QString::fromLatin1(k.linha));
  }
}

TEST_F(InserePagamento, CardChargesThroughTheLoginsCardObject)
{
  const struct {
    const char* caso;
    bool preenchido; // the login made a card-payment object
    TCobrancaCartao resposta;
    bool aceita;
    const char* linha; // cancelado, tef, codrespostatef
    QStringList mensagens;
  } casos[] = {
      {"no card interface: never taken as paid", false, {}, false, "true|false|", {}},
      {"no stored answer", true, {0, false, {}}, false, "true|false|", {}},
      {"declined with the operator's text", true, {41, false, QStringLiteral(" NEGADA ")}, false, "true|true|41",
       {QStringLiteral("NEGADA")}},
      {"declined without a text", true, {43, false, QStringLiteral("  ")}, false, "true|true|43", {}},
      {"approved", true, {42, true, {}}, true, "false|true|42", {}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(QStringLiteral("tefip = true"));
    Executa("update formapagamento set porcentagemacrescimo = 10 where codformapagamento = 3");
    presenter->padrao = true;
    const auto tef = std::make_shared<bvtest::TefTeste>();
    tef->resposta = k.resposta;
    if (k.preenchido) Tef(tef);
    Executa("delete from cupomdetroca where codcupomdetroca = 5; insert into cupomdetroca (codcupomdetroca, codvenda, "
            "status, sequencia) select 5, 10, 'Não Utilizado', min(sequencia) from produtovenda where codvenda = 10");
    const int cod = F::InserePagamento(10, Cartao, 40, 5);
    EXPECT_EQ(cod > 0, k.aceita);
    EXPECT_EQ(Texto("select status from cupomdetroca where codcupomdetroca = 5"),
              k.aceita ? QStringLiteral("Utilizado") : QStringLiteral("Não Utilizado"))
        << "the exchange coupon is used only by an accepted line";
    EXPECT_EQ(tef->cobrancas, k.preenchido ? QStringList{QStringLiteral("44|Caixa: 007 Venda Nº: 41")} : QStringList{});
    EXPECT_EQ(Texto("select cancelado::text || '|' || tef::text || '|' || coalesce(codrespostatef::text, '') "
                    "from pgtomovimentoecf"),
              QString::fromUtf8(k.linha));
    EXPECT_DOUBLE_EQ(Ajuste(), k.aceita ? 4 : 0); // a cancelled line leaves the sale as it was
    QStringList vistos = presenter->Textos();
    vistos.removeFirst(); // the surcharge question
    EXPECT_EQ(vistos, k.mensagens);
  }
}

// A card line its receivables step already refused is stored cancelled without charging the card: no
// money taken for a line that counts for nothing.
TEST_F(InserePagamento, ALineRefusedBeforeTheChargeChargesNoCard)
{
  Config(QStringLiteral("tefip = true"));
  const auto tef = std::make_shared<bvtest::TefTeste>();
  tef->resposta = {42, true, {}};
  Tef(tef);
  g::PreparaFinanceiroPagamento = [](const TFormaPagamento&, TVenda&, const TPgtoVenda&, bool) -> TGravaFinanceiro {
    return {};
  };
  EXPECT_EQ(F::InserePagamento(10, Cartao, 80), 0);
  EXPECT_TRUE(tef->cobrancas.isEmpty()) << tef->cobrancas.join('|').toStdString();
  EXPECT_EQ(Texto("select cancelado::text || '|' || tef::text from pgtomovimentoecf"), QStringLiteral("true|false"));
}

// A card form is charged where the till has either card setting (TEF over IP or the smart POS); with
// neither the line is stored plain.
TEST_F(InserePagamento, EitherCardSettingChargesACardForm)
{
  const struct {
    bool tefip, smartpos;
    const char* linha; // cancelado|tef|codrespostatef
  } casos[] = {
      {false, false, "false|false|"},
      {true, false, "false|true|42"},
      {false, true, "false|true|42"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.tefip << k.smartpos);
    SetUp();
    Config(QStringLiteral("tefip = :t"), {{"t", k.tefip}});
    Executa("update configuracao2 set tefsmartpos = :s", {{"s", k.smartpos}});
    const auto tef = std::make_shared<bvtest::TefTeste>();
    tef->resposta = {42, true, {}};
    Tef(tef);
    EXPECT_GT(F::InserePagamento(10, Cartao, 80), 0);
    EXPECT_EQ(tef->cobrancas.size(), k.tefip || k.smartpos ? 1 : 0);
    EXPECT_EQ(Texto("select cancelado::text || '|' || tef::text || '|' || coalesce(codrespostatef::text, '') "
                    "from pgtomovimentoecf"),
              QString::fromLatin1(k.linha));
  }
}

TEST_F(InserePagamento, OnAccountAndChequeLinesGoOnlyThroughTheirReceivablesStep)
{
  Executa("update formapagamento set cheque = true where codformapagamento = 4;"
          "update formapagamento set contasreceber = true, tipotratamento = 'À Prazo' where codformapagamento = 2;"
          "update formapagamento set cheque = true, vendasemcadastro = true where codformapagamento = 1;");
  presenter->padrao = true;
  for (const int forma : {SemTroco, Minimo}) {
    SCOPED_TRACE(forma);
    presenter->vistos.clear();
    EXPECT_EQ(F::InserePagamentoTroca(10, forma, 20), 0);
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Função Não Disponível!")});
  }
  EXPECT_EQ(Linhas(), 0);
  EXPECT_GT(F::InserePagamento(10, Dinheiro, 20), 0) << "a cheque without registration makes no cheque row";

  int passos = 0;
  g::PreparaFinanceiroPagamento = [&](const TFormaPagamento&, TVenda&, const TPgtoVenda&, bool) -> TGravaFinanceiro {
    ++passos;
    return [](TPgtoVenda&) { return true; };
  };
  EXPECT_GT(F::InserePagamento(10, SemTroco, 20), 0);
  EXPECT_GT(F::InserePagamento(10, Minimo, 20), 0);
  EXPECT_EQ(passos, 2);
}

// The line's performance steps, four blanks before each, in the order the line takes them: the customer
// and receivables asked before the line is stored.
TEST_F(InserePagamento, TheLinesPerformanceStepsInTheirOrder)
{
  presenter->padrao = true;
  g::PreparaFinanceiroPagamento = [](const TFormaPagamento&, TVenda&, const TPgtoVenda&, bool) -> TGravaFinanceiro {
    return [](TPgtoVenda&) { return true; };
  };
  QStringList etapas;
  bv::ganchos::EtapaMarcada = [&](const QString& e) { etapas << e; };
  struct Solta {
    ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
  } solta;
  ASSERT_GT(F::InserePagamento(10, Dinheiro, 20), 0) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(etapas, (QStringList{"    InserePagamento: GetCnfe (valida se ja transmitiu)",
                                 "    InserePagamento: Controller_FormaPagamento.Get",
                                 "    InserePagamento: GetVenda (207 colunas + 3 joins)",
                                 "    InserePagamento: CalculaTrocoPagamento",
                                 "    InserePagamento: ValidaClienteObrigatorio (pesquisa do cliente pelo operador)",
                                 "    InserePagamento: GerarContaReceber + GerarCheque",
                                 "    InserePagamento: Salvar (INSERT do pgtomovimentoecf)"}));
}

TEST_F(InserePagamento, ASideStepThatFailsLeavesNeitherLineNorSurcharge)
{
  presenter->padrao = true;
  g::PreparaFinanceiroPagamento = [](const TFormaPagamento&, TVenda&, const TPgtoVenda&, bool) -> TGravaFinanceiro {
    return [](TPgtoVenda&) -> bool { throw bv::Exception(QStringLiteral("sem plano de contas")); };
  };
  EXPECT_EQ(F::InserePagamento(10, Acrescimo, 50), 0);
  EXPECT_EQ(Linhas(), 0);
  EXPECT_EQ(Ajuste(), 0);
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Impossível Inserir Pagamento!\r\nsem plano de contas"));
}

// The form's surcharge or discount that the sale's own checks refuse refuses the line: nothing stored, the
// sale's earlier adjustment left as it was.
TEST_F(InserePagamento, AFormsAdjustmentTheSaleRefusesRefusesTheLine)
{
  const struct {
    const char* caso;
    int forma;
    double valor, anterior;
    const char* config;
    const char* mensagem;
  } casos[] = {
      {"discount over the limit", Desconto, 40, -0.5, "descontomaximovendapdv = 1",
       "Desconto informado Superior ao limite permitido nas configurações!"},
      {"surcharge over the items", Acrescimo, 50, 78, "descontomaximovendapdv = 0",
       "Valor Do Acréscimo superior ao total da venda!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa("update venda set descontoacrescimoproduto = :v where codvenda = 10", {{"v", k.anterior}});
    Config(QString::fromUtf8(k.config));
    presenter->padrao = true;
    EXPECT_EQ(F::InserePagamento(10, k.forma, k.valor), 0);
    EXPECT_EQ(Linhas(), 0);
    EXPECT_DOUBLE_EQ(Ajuste(), k.anterior);
    ASSERT_FALSE(presenter->Textos().isEmpty());
    EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8(k.mensagem));
  }
}

// The cheque guide marks a cheque form's line as cheque and linked; any other form's line, or the guide
// off, neither.
TEST_F(InserePagamento, TheChequeGuideMarksAChequeFormsLine)
{
  const struct {
    bool guia;
    int forma;
    const char* linha; // cheque|vinculado
  } casos[] = {{true, Minimo, "t|t"}, {true, Dinheiro, "f|f"}, {false, Minimo, "f|f"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.guia << ' ' << k.forma);
    SetUp();
    Executa("update formapagamento set cheque = true where codformapagamento = 4");
    Config(QStringLiteral("pdvimprimirguiacheque = :g"), {{"g", k.guia}});
    g::PreparaFinanceiroPagamento = [](const TFormaPagamento&, TVenda&, const TPgtoVenda&, bool) -> TGravaFinanceiro {
      return [](TPgtoVenda&) { return true; };
    };
    const int cod = F::InserePagamento(10, k.forma, 30);
    ASSERT_GT(cod, 0) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(Texto("select concat_ws('|', cheque, vinculado) from pgtomovimentoecf where codpgtomovimentoecf = :c",
                    {{"c", cod}}),
              QString::fromLatin1(k.linha));
  }
}

// A line the database refuses: the operator reads the program's text, the error log holds the driver's
// cause with its SQL state, the loading window is closed and nothing is stored.
TEST_F(InserePagamento, ADatabaseFailureOfTheLineIsShownInTheProgramsWords)
{
  presenter->padrao = true;
  const auto falha = FalhaBanco::NaInsercao(QStringLiteral("pgtomovimentoecf"), QStringLiteral("53100"));
  QFile::remove(TFuncoesUteis::ArquivoLog());
  TFuncoesUteis::Carregando(TCInicio);
  EXPECT_EQ(F::InserePagamento(10, Dinheiro, 80), 0);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Impossível Inserir Pagamento!\r\nErro ao gravar o pagamento")});
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  const QString log = LogDeErros();
  for (const char* parte : {"InserePagamento", "falha forçada", "SQLSTATE: 53100"})
    EXPECT_TRUE(log.contains(QString::fromUtf8(parte))) << parte << "\n" << log.toStdString();
  EXPECT_EQ(Linhas(), 0);
}

TEST_F(InserePagamento, ARefusedSideStepStoresTheLineCancelledWithoutItsSurcharge)
{
  presenter->padrao = true;
  g::PreparaFinanceiroPagamento = [](const TFormaPagamento&, TVenda&, const TPgtoVenda&, bool) -> TGravaFinanceiro {
    return {};
  };
  EXPECT_EQ(F::InserePagamento(10, Acrescimo, 50), 0);
  EXPECT_EQ(Texto("select cancelado::text from pgtomovimentoecf"), QStringLiteral("true"));
  EXPECT_EQ(Ajuste(), 0);
  // The cancelled line counts for nothing paid: the whole total in cash gives no change.
  g::PreparaFinanceiroPagamento.Esvazia();
  const int cod = F::InserePagamento(10, Dinheiro, 80);
  ASSERT_GT(cod, 0);
  EXPECT_EQ(Texto("select troco::float8 from pgtomovimentoecf where codpgtomovimentoecf = :c", {{"c", cod}}), "0");
}

// A line of a promotion stored cancelled takes back that promotion's marks on the sale's items, and only
// that promotion's; an accepted line leaves them.
TEST_F(InserePagamento, ACancelledLineClearsTheMarksOfItsPromotion)
{
  for (const bool recusa : {true, false}) {
    SCOPED_TRACE(recusa ? "receivables refused" : "accepted");
    SetUp();
    Executa("insert into promocao (codpromocao, descricao, tipopromocao, status) values (7, 'P', 'Pagamento', true), "
            "(8, 'Q', 'Pagamento', true) on conflict do nothing;"
            "update produtovenda set scanntech_codpromo = case when codproduto = 901 then 7 else 8 end, "
            "scanntech_desconto = 1 where codvenda = 10");
    g::PreparaFinanceiroPagamento = [recusa](const TFormaPagamento&, TVenda&, const TPgtoVenda&,
                                             bool) -> TGravaFinanceiro {
      if (recusa) return {};
      return [](TPgtoVenda&) { return true; };
    };
    EXPECT_EQ(F::InserePagamento(10, Dinheiro, 50, 0, true, false, QString(), 7) > 0, !recusa);
    EXPECT_EQ(Texto("select string_agg(codproduto || ':' || coalesce(scanntech_codpromo::text, 'null'), ',' order by "
                    "codproduto) from produtovenda where codvenda = 10"),
              recusa ? QStringLiteral("901:null,902:8") : QStringLiteral("901:7,902:8"));
  }
}

// A Mercado Pago form is charged on the stored line only where the till has it on; not paid, the line
// stays cancelled, the form's discount goes back to the sale, the marks of the line's promotion are cleared
// and its exchange coupon is free again.
TEST_F(InserePagamento, AMercadoPagoLineIsChargedWhereTheTillHasItAndCancelledWhenNotPaid)
{
  const struct {
    bool ativo, pago;
    bool aceita;
    const char* cancelado;
    double ajuste;
    int cobrancas;
    const char* tipo = "Mercado Pago";
  } casos[] = {
      {true, true, true, "false", -2, 1},
      {true, false, false, "true", 0, 1},
      {false, false, true, "false", -2, 0},
      // Another kind of form is not charged, even where the till has Mercado Pago on.
      {true, false, true, "false", -2, 0, "Outro"},
      // The kind is compared in its letters: another case is another kind.
      {true, false, true, "false", -2, 0, "mercado pago"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.ativo << k.pago << k.tipo);
    SetUp();
    Executa("update formapagamento set brivantpaytipo = :t where codformapagamento = :f",
            {{"t", QString::fromUtf8(k.tipo)}, {"f", int(Desconto)}});
    Executa(k.ativo ? "update caixa set mp_ativo = true" : "update caixa set mp_ativo = false");
    Executa("insert into promocao (codpromocao, descricao, tipopromocao, status) values (7, 'P', 'Pagamento', true), "
            "(8, 'Q', 'Pagamento', true) on conflict do nothing;"
            "update produtovenda set scanntech_codpromo = case when codproduto = 901 then 7 else 8 end, "
            "scanntech_desconto = 1 where codvenda = 10;"
            "delete from cupomdetroca where codcupomdetroca = 5; insert into cupomdetroca (codcupomdetroca, codvenda, "
            "status, sequencia) select 5, 10, 'Não Utilizado', min(sequencia) from produtovenda where codvenda = 10");
    presenter->padrao = true;
    QStringList cobrancas;
    const bool pago = k.pago;
    g::CobrarMercadoPago = [&cobrancas, pago](int codcaixa, int codpgto, double valor) {
      cobrancas << QStringLiteral("%1 %2 %3").arg(codcaixa).arg(codpgto).arg(valor);
      return pago;
    };
    const int cod = F::InserePagamento(10, Desconto, 40, 5, true, false, QString(), 7);
    EXPECT_EQ(cod > 0, k.aceita);
    const QString linha = Texto("select codpgtomovimentoecf from pgtomovimentoecf");
    ASSERT_EQ(cobrancas.size(), k.cobrancas);
    if (k.cobrancas) EXPECT_EQ(cobrancas[0], QStringLiteral("1 %1 38").arg(linha));
    EXPECT_EQ(Texto("select cancelado::text from pgtomovimentoecf"), QString::fromLatin1(k.cancelado));
    EXPECT_DOUBLE_EQ(Ajuste(), k.ajuste);
    EXPECT_EQ(Texto("select string_agg(codproduto || ':' || coalesce(scanntech_codpromo::text, 'null'), ',' order by "
                    "codproduto) from produtovenda where codvenda = 10"),
              k.aceita ? QStringLiteral("901:7,902:8") : QStringLiteral("901:null,902:8"));
    EXPECT_EQ(Texto("select status from cupomdetroca where codcupomdetroca = 5"),
              k.aceita ? QStringLiteral("Utilizado") : QStringLiteral("Não Utilizado"));
  }
}

// At the station's own till, another than the one the sale was opened on: the line takes that till's code
// and the sale's ecf, and the Mercado Pago charge goes by that till's setting.
TEST_F(InserePagamento, TheLineAndItsMercadoPagoChargeGoByTheStationsTill)
{
  const struct {
    bool ativo1, ativo2; // mp_ativo of till 1 (the sale's) and till 2 (the station's)
    int cobrancas;
  } casos[] = {{false, true, 1}, {true, false, 0}};
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.ativo1 << k.ativo2);
    SetUp();
    Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
            "autoatendimento) values (2, '012', 1, 'Em Venda', '10', true, false, false);"
            "update formapagamento set brivantpaytipo = 'Mercado Pago' where codformapagamento = 1");
    Executa("update caixa set mp_ativo = (codcaixa = 1 and :a1) or (codcaixa = 2 and :a2)",
            {{"a1", k.ativo1}, {"a2", k.ativo2}});
    AbreCaixa(2);
    QStringList cobrancas;
    g::CobrarMercadoPago = [&cobrancas](int codcaixa, int, double) {
      cobrancas << QString::number(codcaixa);
      return true;
    };
    const int cod = F::InserePagamento(10, Dinheiro, 30);
    ASSERT_GT(cod, 0) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(Texto("select codcaixa || '|' || ecf from pgtomovimentoecf where codpgtomovimentoecf = :c", {{"c", cod}}),
              QStringLiteral("2|007"));
    EXPECT_EQ(cobrancas, k.cobrancas ? QStringList{QStringLiteral("2")} : QStringList{});
  }
}

TEST_F(InserePagamento, AnApprovedChargeThatCannotBeStoredIsShownWithItsData)
{
  Config(QStringLiteral("tefip = true"));
  const auto tef = std::make_shared<bvtest::TefTeste>();
  tef->resposta = {42, true, {}};
  Tef(tef);
  g::PreparaFinanceiroPagamento = [](const TFormaPagamento&, TVenda&, const TPgtoVenda&, bool) -> TGravaFinanceiro {
    return [](TPgtoVenda&) -> bool { throw bv::Exception(QStringLiteral("conexão perdida")); };
  };
  EXPECT_EQ(F::InserePagamento(10, Cartao, 80), 0);
  EXPECT_EQ(Linhas(), 0);
  ASSERT_FALSE(presenter->Textos().isEmpty());
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Impossível Inserir Pagamento!\r\nA transação do cartão foi "
                                                       "aprovada (resposta 42) e não foi gravada: conexão perdida"));
}

TEST_F(InserePagamento, AnExchangeCouponIsUsedOnce)
{
  Executa("insert into cupomdetroca (codcupomdetroca, codvenda, status, sequencia) "
          "select 5, 10, 'Não Utilizado', min(sequencia) from produtovenda where codvenda = 10");
  const int cod = F::InserePagamento(10, Troca, 30, 5);
  ASSERT_GT(cod, 0);
  EXPECT_EQ(Texto("select status || '|' || codpgtomovimentoecf from cupomdetroca where codcupomdetroca = 5"),
            QStringLiteral("Utilizado|") + QString::number(cod));
  presenter->vistos.clear();
  EXPECT_EQ(F::InserePagamento(10, Troca, 30, 5), 0);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Cupom de Troca Já Utilizado!")});
  EXPECT_EQ(Linhas(), 1);
}

// A card charge approved before the coupon turned out to be used: the line is rolled back with the
// coupon's refusal, and the charge left to be undone is logged with its data.
TEST_F(InserePagamento, AChargeRolledBackWithARefusedCouponIsLogged)
{
  Executa("insert into cupomdetroca (codcupomdetroca, codvenda, status, sequencia) "
          "select 5, 10, 'Utilizado', min(sequencia) from produtovenda where codvenda = 10");
  Config(QStringLiteral("tefip = true"));
  const auto tef = std::make_shared<bvtest::TefTeste>();
  tef->resposta = {42, true, {}};
  Tef(tef);
  QFile::remove(TFuncoesUteis::ArquivoLog());
  EXPECT_EQ(F::InserePagamento(10, Cartao, 30, 5), 0);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Cupom de Troca Já Utilizado!")});
  EXPECT_EQ(Linhas(), 0);
  const QString log = LogDeErros();
  EXPECT_TRUE(log.contains(QStringLiteral("cobrança aprovada desfeita, pagamento recusado (Cupom de Troca Já "
                                          "Utilizado!): venda 10")) &&
              log.contains(QStringLiteral("codrespostatef 42")))
      << log.toStdString();
}

// What the line records besides its value: the till's accumulated movement when it has one, the operation
// kind and the promotion handed in; without the form's adjustment asked for, a surcharge form asks nothing.
TEST_F(InserePagamento, TheLineRecordsTheTillsMovementTheOperationAndThePromotion)
{
  const struct {
    const char* caso;
    const char* movimento; // caixa.codmovimentoacumulado
    int forma;
    bool ajusta;
    const char* linha;     // formapagamento|codmovimentoacumulado|pay_tipo_operacao|codpromocao|valorpago
  } casos[] = {
      {"no movement", "null", Dinheiro, true, "Dinheiro|0|QR|7|50.00"},
      {"the till's movement", "55", Dinheiro, true, "Dinheiro|55|QR|7|50.00"},
      {"a movement below 1 is left 0", "-1", Dinheiro, true, "Dinheiro|0|QR|7|50.00"},
      {"a surcharge form without the adjustment", "null", Acrescimo, false, "Crédito 10%|0|QR|7|50.00"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa(QStringLiteral("insert into promocao (codpromocao, descricao, tipopromocao, status) values (7, 'P', "
                           "'Pagamento', true) on conflict do nothing; update caixa set codmovimentoacumulado = ") +
            QString::fromLatin1(k.movimento));
    RelerCaixa();
    presenter->padrao = false; // a question would refuse the line
    const int cod = F::InserePagamento(10, k.forma, 50, 0, true, false, QStringLiteral("QR"), 7, k.ajusta);
    ASSERT_GT(cod, 0) << presenter->Textos().join('|').toStdString();
    EXPECT_TRUE(presenter->vistos.empty()) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(Texto("select concat_ws('|', formapagamento, coalesce(codmovimentoacumulado, 0), pay_tipo_operacao, "
                    "codpromocao, valorpago::numeric(15,2)) from pgtomovimentoecf where codpgtomovimentoecf = :c",
                    {{"c", cod}}),
              QString::fromUtf8(k.linha));
    EXPECT_EQ(Ajuste(), 0);
  }
}

// The line's own columns, and the receivables arguments: generating runs the receivables step; without
// it, a line of an order payment that already has receivables is marked linked and on account.
TEST_F(InserePagamento, TheLinkedOnAccountArgumentMarksTheLineWhenNothingIsGenerated)
{
  const struct {
    bool gerar, vinculado;
    int passos;         // receivables steps run
    const char* linha;  // codvenda|codformapagamento|formapagamento|datahora set|vinculado|prazo|cheque
  } casos[] = {
      {false, true, 0, "10|1|Dinheiro|t|t|t|f"},
      {false, false, 0, "10|1|Dinheiro|t|f|f|f"},
      {true, true, 1, "10|1|Dinheiro|t|f|f|f"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.gerar << k.vinculado);
    SetUp();
    int passos = 0;
    g::PreparaFinanceiroPagamento = [&](const TFormaPagamento&, TVenda&, const TPgtoVenda&, bool) -> TGravaFinanceiro {
      ++passos;
      return [](TPgtoVenda&) { return true; };
    };
    const int cod = F::InserePagamento(10, Dinheiro, 30, 0, k.gerar, k.vinculado);
    ASSERT_GT(cod, 0) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(passos, k.passos);
    EXPECT_EQ(Texto("select concat_ws('|', codvenda, codformapagamento, formapagamento, datahora is not null, "
                    "vinculado, prazo, cheque) from pgtomovimentoecf where codpgtomovimentoecf = :c",
                    {{"c", cod}}),
              QString::fromLatin1(k.linha));
  }
}

// The static PIX code is offered only for a stored line whose form shows it on screen and has a key.
TEST_F(InserePagamento, TheStaticPixCodeNeedsAFormThatShowsItWithAKey)
{
  const struct {
    const char* caso;
    const char* preparo;
  } casos[] = {
      {"form not shown on screen", "update formapagamento set exibirqrcodenatela = false where codformapagamento = 9"},
      {"blank key", "update formapagamento set chavepix = '   ' where codformapagamento = 9"},
      {"no key", "update formapagamento set chavepix = null where codformapagamento = 9"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa(k.preparo);
    const int cod = F::InserePagamento(10, Pix, 80);
    ASSERT_GT(cod, 0);
    F::GerarQRCodeEstatico(cod);
    EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  }
  F::GerarQRCodeEstatico(0);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());

  // Shown: the code of the form's key, trimmed, for the line's value (the shop's name and city from the
  // station's settings module).
  SetUp();
  GravaEmitenteTef();
  const auto conexao = caixa::Estacao();
  Executa("update formapagamento set chavepix = '  loja@exemplo.com.br ' where codformapagamento = 9");
  const int cod = F::InserePagamento(10, Pix, 30.5);
  ASSERT_GT(cod, 0);
  QString mostrado;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    if (auto* qr = dynamic_cast<TPedidoQrCode*>(&p)) mostrado = qr->strQrCode;
    return true;
  });
  F::GerarQRCodeEstatico(cod);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFQrCode"});
  EXPECT_EQ(mostrado, TFuncoesUteis::TextoQrCodePixEstatico(QStringLiteral("loja@exemplo.com.br"), Currency(30.5)));
  EXPECT_TRUE(mostrado.contains(QStringLiteral("5405") + QStringLiteral("30.50"))) << mostrado.toStdString();
}

// The consumer shown beside the payment: the customer's name and document, the name typed on the sale
// when it has no customer, else "Não Informado".
TEST_F(InserePagamento, TheConsumerIsTheCustomerOrTheNameTypedOnTheSale)
{
  Executa("delete from cliente where codcliente = 20; insert into cliente (codcliente, razaosocialnome, cnpjcpf, "
          "inativo) values (20, 'Ana Cliente', '111.444.777-35', false)");
  const struct {
    const char* caso;
    const char* venda; // codcliente, nome, cnpjcpf
    const char* esperado;
  } casos[] = {
      {"customer", "20, 'Balcão', '222'", "20|Ana Cliente|111.444.777-35"},
      {"name typed, no customer", "null, 'João', '529.982.247-25'", "0|João|529.982.247-25"},
      {"nothing", "null, '', '529.982.247-25'", "0|Não Informado|Não Informado"},
      {"customer 0 with a name", "0, 'João', '1'", "0|Não Informado|Não Informado"},
  };
  // Another sale, with its own customer, is not this sale's consumer.
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, valortotalnf, "
          "descontoacrescimoproduto, cnfe, codcliente) values (11, 1, 42, '007', 1, 40, 40, 0, 0, 20)");
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa(QStringLiteral("update venda set (codcliente, nome, cnpjcpf) = (") + QString::fromUtf8(k.venda) +
            QStringLiteral(") where codvenda = 10"));
    const TConsumidorVenda c = F::AtualizaConsumidorVenda(10);
    EXPECT_EQ(QString::number(c.Codcliente) + u'|' + c.Nome + u'|' + c.CnpjCpf, QString::fromUtf8(k.esperado));
  }
  // The dataset's columns under their names.
  bv::db::Query& q = CriaDMPagamentoPDV().QConsumidorVenda;
  q.Close();
  q.SetConnection(&bv::pdv::Estacao().Conexao());
  q.ParamByName(u"codvenda").SetAsInteger(10);
  q.Open();
  QStringList colunas;
  for (int i = 0; i < q.FieldCount(); ++i) colunas << q.Fields(i).FieldName();
  q.Close();
  EXPECT_EQ(colunas, (QStringList{"codcliente", "nomeconsumidor", "cnpjcpf"}));
}

} // namespace

} // namespace test_inserepagamento
