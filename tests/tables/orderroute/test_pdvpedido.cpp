// A paid till sale finished as a non-fiscal order, cancelled, discounted and turned into an NFC-e (issued
// by the fake SEFAZ, its receipt on the fake print queue).
#include "entities/sale/bvGanchosVenda.h"
#include "frame/dbDMConexao.h"
#include "frame/uCarregando.h"
#include "frame/uFuncoesUteis.h"
#include "support/bvTestBanco.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestComandos.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestMain.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "tables/orderroute/bvLigacaoTablesOrderRoute.h"
#include "tables/orderroute/uDMPDVPedido.h"
#include "till/bvEstacao.h"
#include "tables/orderroute/uPDVPedido.h"
#include "tables/orderroute/uSelecionarPDVPedidoRegras.h"
#include "till/bvGanchosPDV.h"

#include <QDate>
#include <QGuiApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <utility>

namespace test_pdvpedido {

// The receipts are laid out with the application's fonts.
[[maybe_unused]] static const bool usaQGuiApplication = bvtest::SetAppFactory(
    [](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

namespace {

using bvtest::Coluna;
using bvtest::Texto;
using bvtest::banco::Propria;

using bvtest::fakes::CenarioSefaz;

// Sale 10 of till 1, number 57 of the till's series (which holds 58): two coffees whose stock was taken,
// paid 60.00 in cash with 2.70 change (cash-book row, two receivables); sale 11 of another till with a
// receivable of its own numbered 57 too.
class PedidoPDV : public bvtest::Caixa {
protected:
  std::unique_ptr<TDMConexao> cx; // the administrator's consent reads the station's settings there
  QStringList chamadas;
  std::unique_ptr<bvtest::EstacaoFiscal> estacao;

  void SetUp() override
  {
    estacao.reset(); // its documents go before the shop's sales
    cx.reset();      // the settings module of a case set up again gives its place to the new one
    chamadas.clear();
    presenter = bvtest::PresenterTeste::Instala(); // the cases of a table set up again
    bvtest::LigaCaixa();
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("9.9"); };
    bv::LigaTablesOrderRoute();
    bv::venda::ganchos::EnfileirarVendaPdvDashboard = [this](int v, const QString& op, const QString& tipo) {
      if (tipo == u"PEDIDO") chamadas << QStringLiteral("Dashboard %1 %2").arg(v).arg(op);
    };
    bvtest::Executa(
        Propria(),
        "delete from livrocaixa; delete from contasareceber; delete from pgtomovimentoecf; delete from produtovenda; "
        "delete from nfce; delete from venda; delete from produto; delete from formapagamento; "
        "delete from funcionario; delete from configuracao; delete from configuracao2; delete from caixa; "
        "delete from modeloserie;"
        "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 58), "
        "(2, '65', '2', 1);"
        "select setval(pg_get_serial_sequence('modeloserie', 'codmodeloserie'), 10);"
        "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
        "autoatendimento, sequenciadiaria) values (1, '001', 1, 'Em Venda', '10', true, false, false, 4), "
        "(3, '003', 2, 'Livre', '', true, false, false, 0);"
        "insert into configuracao default values; insert into configuracao2 default values;"
        "update configuracao2 set conferenciapdv = true;"
        // every print asks first; the cancellation guide is answered "Não"
        "update configuracao set pdvperguntaimprimircupom = true;"
        "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
        "(5, 'ana', 'x', 'Ana Gerente', true, false);"
        "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
        "(1, 'Café Torrado', 'UN', 98, 28.65, false, 'Normal');"
        "insert into venda (codvenda, codmodeloserie, numeronf, codcaixa, valortotalnf, valortotalproduto, "
        "descontoacrescimoproduto, dataemisao) values (10, 1, 57, 1, 57.30, 57.30, 0, current_date), "
        "(11, 2, 57, 3, 10, 10, 0, current_date);"
        "insert into produtovenda (codvenda, sequencia, codproduto, quantidade, valorunitario, valortotal, "
        "baixouestoque) values (10, 1, 1, 2, 28.65, 57.30, true);"
        "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, valorminimo, "
        "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, troca, nomepagamentonfce, "
        "exibirpdv, ecf) values (1, 'Dinheiro', true, false, false, 0, false, 0, 0, false, 'Dinheiro', true, false),"
        "(2, 'Cartão', false, true, false, 0, false, 0, 0, false, 'Cartão', true, true);"
        "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, valorpago, troco, "
        "cancelado) values (100, 10, 1, 60, 2.70, false), (101, 11, 1, 10, 0, false);"
        "insert into livrocaixa (codpgtomovimentoecf, valor) values (100, 57.30);"
        "insert into contasareceber (codvenda, codpgtomovimentoecf, documento) values (10, 100, '57/1'), "
        "(10, 100, '57/2'), (11, 101, '57/1');"
        // the sales took their numbers as they were inserted; the series go on from these
        "update modeloserie set numeroinicionf = 58 where codmodeloserie = 1;"
        "update modeloserie set numeroinicionf = 845 where codmodeloserie = 2;");
    estacao = std::make_unique<bvtest::EstacaoFiscal>(bvtest::TempDir() + QStringLiteral("/pedido"));
    AbreCaixa();
    cx = bvtest::caixa::Estacao();
  }
  void TearDown() override
  {
    TFuncoesImportaPedido::ImportarTodasComoNFCe = false;
    bvtest::Executa(Propria(),
                    "delete from nfce"); // the status rows written here hold the sales of other fixtures
    cx.reset();
    estacao.reset();
    Caixa::TearDown();
  }
  // The NFC-e SEFAZ was asked to authorise: "<nNF> <dhEmi's date>" each, in order.
  QStringList Autorizacoes() const
  {
    QStringList r;
    const QRegularExpression nnf(QStringLiteral("<nNF>(\\d+)</nNF>.*<dhEmi>([0-9-]{10})"),
                                 QRegularExpression::DotMatchesEverythingOption);
    for (const QString& m : estacao->Mensagens(QStringLiteral("NFeAutorizacao4")))
      r << nnf.match(m).captured(1) + QStringLiteral(" ") + nnf.match(m).captured(2);
    return r;
  }
  // "series/number/daily sequence status" of the sale.
  // The sales viewer opened as the order-selection window opens it: orders only, with their tick boxes.
  static void AbreSelecaoPedidos(TVisualizarVendasRegras& lista)
  {
    lista.Mostrado();
    lista.Pedido = true;
    lista.SelecaoPedidos = true;
    lista.AbreListaVendas();
  }
  // Sale 10 and a second closed order, 12, of `valor` paid in cash, on this till, neither yet an NFC-e; a
  // discount may be given as they are turned.
  void DoisPedidosFechados(int valor)
  {
    bvtest::Executa(
        Propria(),
        QStringLiteral(
            "update venda set codmodeloserie = garante_modelo0(), numeronf = 7 where codvenda = 10;"
            "insert into venda (codvenda, codmodeloserie, numeronf, codcaixa, valortotalnf, valortotalproduto, "
            "descontoacrescimoproduto, dataemisao) values (12, garante_modelo0(), 9, 1, %1, %1, 0, current_date);"
            "insert into produtovenda (codvenda, sequencia, codproduto, quantidade, valorunitario, valortotal, "
            "baixouestoque) values (12, 2, 1, 1, %1, %1, true);"
            "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
            "(12, 1, %1, 0, false);"
            "insert into nfce (codvenda, status) values (10, 'Fechado'), (12, 'Fechado');"
            "update caixa set status = 'Livre', codvenda = '' where codcaixa = 1;"
            "update configuracao2 set permitirdescontotransformarpdvpedidonfce = true")
            .arg(valor));
    RelerConfiguracao();
  }
  static QString Numeracao(int codvenda)
  {
    return Coluna(
               Propria(),
               QStringLiteral(
                   "select m.modelo || '/' || v.numeronf || '/' || coalesce(v.sequenciadiaria, 0) || ' ' "
                   "|| coalesce(n.status, '-') from venda v join modeloserie m on m.codmodeloserie = "
                   "v.codmodeloserie left join nfce n on n.codvenda = v.codvenda where v.codvenda = :codvenda"),
               {{"codvenda", codvenda}})
        .join(QStringLiteral(" | "));
  }
  static QString Documentos(int codvenda)
  {
    return Coluna(Propria(),
                  QStringLiteral(
                      "select documento from contasareceber where codvenda = :codvenda order by documento"),
                  {{"codvenda", codvenda}})
        .join(QStringLiteral(" | "));
  }
};

TEST_F(PedidoPDV, TheOrderRouteIsChosenByBatchFlagSettingFiscalPaymentAndOperatorInThisOrder)
{
  const struct {
    const char* caso;
    bool lote, sempre;
    const char* linhaFiscal; // "" none; a line of 1.00 change: "viva", "cancelada", "semforma" (live, its
                             // form gone)
    bool pedido;             // the operator's answer in the window
    bool esperado, janela;
  } casos[] = {
      {"batch import as NFC-e beats every setting", true, true, "", true, false, false},
      {"always as an order, even paid by a fiscal form", false, true, "viva", false, true, false},
      {"a live fiscal payment line gets the NFC-e", false, false, "viva", true, false, false},
      {"a cancelled fiscal line does not count", false, false, "cancelada", true, true, true},
      {"nor one whose form is gone", false, false, "semforma", true, true, true},
      {"the operator chooses NFC-e", false, false, "", false, false, true},
      {"the operator chooses Pedido", false, false, "", true, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    TFuncoesImportaPedido::ImportarTodasComoNFCe = c.lote;
    Liga("configuracao2", "fecharsemprecomopedido", c.sempre ? "true" : "false");
    if (*c.linhaFiscal)
      bvtest::Executa(
          Propria(),
          "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
          "(10, :forma, 2, 1, :cancelada)",
          {{"forma", QLatin1String(c.linhaFiscal) == u"semforma" ? 99 : 2},
           {"cancelada", QLatin1String(c.linhaFiscal) == u"cancelada"}});
    QString troco;
    bool carregandoNaEscolha = true;
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      troco = dynamic_cast<TPedidoSelecionaTipoVenda&>(p).Troco;
      carregandoNaEscolha = bv::app::GetIndicadorCarregando()->Existe();
      return c.pedido;
    });
    TFuncoesUteis::Carregando(TCInicio); // as the finishing of the sale shows it
    EXPECT_EQ(TPDVPedido::FinalizarComoPedido(10), c.esperado);
    if (c.janela) EXPECT_FALSE(carregandoNaEscolha) << "the loading window under the choice";
    EXPECT_TRUE(bv::app::GetIndicadorCarregando()->Existe()) << "back for the rest of the finishing";
    TFuncoesUteis::Carregando(TCFim);
    EXPECT_EQ(presenter->janelasVistas.contains(QStringLiteral("TFSelecionaTipoVenda")), c.janela);
    if (c.janela) EXPECT_EQ(troco, QStringLiteral("Troco: R$ 2,70"));
    EXPECT_EQ(Numeracao(10).endsWith(QStringLiteral("Fechado")), c.esperado) << Numeracao(10).toStdString();
    TearDown();
  }
}

// The route's three statements are prepared once on the connection: asked again, none is prepared anew.
TEST_F(PedidoPDV, TheRoutesStatementsArePreparedOnce)
{
  const auto roda = [] {
    TDMPDVPedido::QQtdPGFiscal(10);
    TDMPDVPedido::QTotalTroco(10);
    TDMPDVPedido::QAtualizaDocumentoContaReceber(57, 57, 10);
  };
  roda();
  // Held by the station's session as its own prepared statements.
  const QString preparados = Texto(bv::pdv::Estacao().Conexao(),
                                   "select count(*) from pg_prepared_statements where statement like "
                                   "'%pgtomovimentoecf p inner join formapagamento f%' or statement like "
                                   "'update contasareceber set documento%'");
  EXPECT_EQ(preparados, QStringLiteral("3"));
  int preparos = -1;
  QStringList textos;
  EXPECT_EQ(bvtest::IdasAoBanco(roda, &textos, &preparos), 3) << textos.join('\n').toStdString();
  EXPECT_EQ(preparos, 0) << textos.join('\n').toStdString();
  EXPECT_EQ(TDMPDVPedido::QQtdPGFiscal(10), 0);
  EXPECT_EQ(TDMPDVPedido::QTotalTroco(10), 2.70);
}

// The change in the regional currency form, thousands grouped; none shows zero.
TEST_F(PedidoPDV, TheChoiceShowsTheChangeInTheRegionalCurrencyForm)
{
  for (const auto& [valor, texto] : {std::pair{0.0, "Troco: R$ 0,00"}, std::pair{1234.5, "Troco: R$ 1.234,50"}}) {
    bvtest::Executa(Propria(), "update pgtomovimentoecf set troco = :troco where codvenda = 10", {{"troco", valor}});
    QString troco;
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      troco = dynamic_cast<TPedidoSelecionaTipoVenda&>(p).Troco;
      return false;
    });
    EXPECT_FALSE(TPDVPedido::FinalizarComoPedido(10));
    EXPECT_EQ(troco, QString::fromUtf8(texto));
  }
}

TEST_F(PedidoPDV, AFinishedOrderTakesTheNextOrderNumberAndGivesItsNFCeNumberBack)
{
  Liga("configuracao2", "fecharsemprecomopedido");
  bvtest::Executa(Propria(), "update venda set codcaixa = 1, codvendedor = 7;"
                             "insert into vendedor (codvendedor, nome) values (7, 'Carlos Vendedor') "
                             "on conflict (codvendedor) do update set nome = excluded.nome;"
                             // a receivable of the sale whose number only ends in the old one
                             "insert into contasareceber (codvenda, codpgtomovimentoecf, documento) values "
                             "(10, 100, '157/3')");
  presenter->respostas[QStringLiteral("Imprimir Pedido?")] = true;
  ASSERT_TRUE(TPDVPedido::FinalizarComoPedido(10));
  EXPECT_EQ(Numeracao(10), QStringLiteral("0/1/5 Fechado")) << "first order ever: number 1, next daily sequence";
  EXPECT_EQ(Texto(Propria(), "select numeroinicionf from modeloserie where codmodeloserie = 1"),
            QStringLiteral("57"));
  EXPECT_EQ(Coluna(Propria(), "select numeroinicionf from modeloserie where modelo = '0'")
                .join(QStringLiteral(" | ")),
            QStringLiteral("2"));
  EXPECT_EQ(Documentos(10), QStringLiteral("1/1 | 1/2 | 157/3")) << "only the leading number moves";
  EXPECT_EQ(Documentos(11), QStringLiteral("57/1")) << "another sale's receivable keeps its number";
  EXPECT_EQ(chamadas, (QStringList{"Dashboard 10 FINALIZACAO"}));
  const QStringList impressos = estacao->Impressos(1);
  ASSERT_EQ(impressos.size(), 1) << "the order printed: " << estacao->cups.Log().constData();
  EXPECT_TRUE(impressos[0].contains(QString::fromUtf8("NÃO É DOCUMENTO FISCAL"))) << impressos[0].toStdString();
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("Vendedor:Carlos Vendedor"))) << impressos[0].toStdString();
  EXPECT_EQ(Coluna(Propria(), "select quantidade::float8 from produto").join(QStringLiteral(" | ")),
            QStringLiteral("98"))
      << "stock already taken";

  // Already on the order series: nothing moves, the status is written again.
  chamadas.clear();
  Liga("configuracao2", "naoimprimirpedido");
  TPDVPedido::FinalizaPedido(10);
  EXPECT_EQ(Numeracao(10), QStringLiteral("0/1/5 Fechado"));
  EXPECT_EQ(Coluna(Propria(), "select numeroinicionf from modeloserie where modelo = '0'")
                .join(QStringLiteral(" | ")),
            QStringLiteral("2"));
  EXPECT_EQ(chamadas, (QStringList{"Dashboard 10 FINALIZACAO"}));
  EXPECT_EQ(estacao->cups.Trabalhos(0).size(), 1) << "no print with Não Imprimir Pedido";
}

// The document status of a sale: its row written (inserted or updated) with the time, the sale left
// unsynchronised, and the stock the till deferred taken when the order is finished, not when it is cancelled.
TEST_F(PedidoPDV, TheStatusOfASaleIsStoredAndAFinishedOrderTakesItsDeferredStock)
{
  bvtest::Executa(Propria(), "update produtovenda set baixouestoque = false; update venda set sincronizado = true;"
                             "insert into produtovenda (codvenda, sequencia, codproduto, quantidade, valorunitario, "
                             "valortotal, baixouestoque) values (11, 2, 1, 1, 10, 10, false)");
  const auto estado = [] {
    return Coluna(Propria(), "select v.codvenda || ' ' || coalesce(n.status, '-') || ' ' || "
                             "coalesce(n.dhrecibo > '2001-01-01', false) || ' ' || coalesce(v.sincronizado, false) || "
                             "' ' || (select count(*) from nfce x where x.codvenda = v.codvenda) from venda v left "
                             "join nfce n on n.codvenda = v.codvenda order by v.codvenda")
        .join(QStringLiteral(" | ")) +
           QStringLiteral(" / ") + Texto(Propria(), "select quantidade::float8 from produto where codproduto = 1");
  };
  TPDVPedido::AtualizaStatusNFCe(11, QStringLiteral("Cancelado"));
  EXPECT_EQ(estado(), QStringLiteral("10 - false true 0 | 11 Cancelado true false 1 / 98"));
  TPDVPedido::AtualizaStatusNFCe(10, QStringLiteral("Fechado"));
  EXPECT_EQ(estado(), QStringLiteral("10 Fechado true false 1 | 11 Cancelado true false 1 / 96"));
  // Written again, the row takes the time of this change.
  bvtest::Executa(Propria(), "update nfce set dhrecibo = '2000-01-01' where codvenda = 11");
  TPDVPedido::AtualizaStatusNFCe(11, QStringLiteral("Fechado"));
  EXPECT_EQ(estado(), QStringLiteral("10 Fechado true false 1 | 11 Fechado true false 1 / 95"));
}

TEST_F(PedidoPDV, TheOrderDocumentIsAskedForAndPrintedInTheCopiesConfigured)
{
  const QString pergunta = QStringLiteral("Imprimir Pedido?");
  const struct {
    const char* nome;
    const char* ajuste;
    bool sim;
    std::vector<bv::TTipoAlerta> perguntas;
    int vias;
  } casos[] = {
      {"not asked, one copy", "update configuracao set pdvperguntaimprimircupom = false", false, {}, 1},
      {"not asked, two copies",
       "update configuracao set pdvperguntaimprimircupom = false; update configuracao2 set pdvpedidoduasvidas = true",
       false, {}, 2},
      {"asked, Sim", "select 1", true, {bv::TASimNao}, 1},
      {"asked with Não focused, Não",
       "update configuracao set pdvperguntaimprimirdiretononao = true; update configuracao2 set pdvpedidoduasvidas = true",
       false, {bv::TANaoSim}, 0},
      {"asked with Não focused, Sim, two copies",
       "update configuracao set pdvperguntaimprimirdiretononao = true; update configuracao2 set pdvpedidoduasvidas = true",
       true, {bv::TANaoSim}, 2},
      {"never printed", "update configuracao2 set naoimprimirpedido = true, pdvpedidoduasvidas = true", true, {}, 0},
  };
  int impressos = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::Executa(Propria(), "update configuracao set pdvperguntaimprimircupom = true, "
                               "pdvperguntaimprimirdiretononao = false; update configuracao2 set "
                               "pdvpedidoduasvidas = false, naoimprimirpedido = false");
    bvtest::Executa(Propria(), c.ajuste);
    RelerConfiguracao();
    presenter->vistos.clear();
    presenter->respostas[pergunta] = c.sim;
    TPDVPedido::ImprimePedidoPDV(10);
    std::vector<bv::TTipoAlerta> perguntas;
    for (const auto& p : presenter->vistos)
      if (p.Texto == pergunta) perguntas.push_back(p.Tipo);
    EXPECT_EQ(perguntas, c.perguntas);
    impressos += c.vias;
    EXPECT_EQ(estacao->cups.Trabalhos(impressos).size(), impressos);
  }
}

// An order's freight stays its freight, spread over its items, where the NFC-e road of a sale without a
// valid addressee folds it into the surcharge.
TEST_F(PedidoPDV, AFinishedOrderKeepsItsFreightAsFreight)
{
  Liga("configuracao2", "naoimprimirpedido");
  bvtest::Executa(Propria(), "update venda set valorfrete = 5, codcliente = null where codvenda = 10");
  TPDVPedido::FinalizaPedido(10);
  EXPECT_EQ(Texto(Propria(), "select concat_ws('|', v.valorfrete::float8, coalesce(v.descontoacrescimoproduto, 0)::float8, "
                             "v.valortotalnf::float8, (select sum(p.valorfrete)::float8 from produtovenda p where "
                             "p.codvenda = v.codvenda)) from venda v where v.codvenda = 10"),
            QStringLiteral("5|0|62.3|5"));
  EXPECT_EQ(Numeracao(10), QStringLiteral("0/1/5 Fechado"));
}

TEST_F(PedidoPDV, TwoTillsNeverTakeTheSameOrderNumber)
{
  bvtest::Executa(Propria(), "update venda set codmodeloserie = 2, numeronf = 845 where codvenda = 11;"
                             "update modeloserie set numeroinicionf = 846 where codmodeloserie = 2");
  TPDVPedido::FinalizaPedido(10);
  TPDVPedido::FinalizaPedido(11);
  EXPECT_EQ(Coluna(Propria(), "select numeronf from venda order by codvenda").join(QStringLiteral(" | ")),
            QStringLiteral("1 | 2"));
  EXPECT_EQ(Coluna(Propria(), "select numeroinicionf from modeloserie order by codmodeloserie")
                .join(QStringLiteral(" | ")),
            QStringLiteral("57 | 845 | 3"));
  // Each order takes the next daily sequence of its own till (till 1 was at 4, till 3 at 0).
  EXPECT_EQ(Coluna(Propria(), "select sequenciadiaria from venda order by codvenda").join(QStringLiteral(" | ")),
            QStringLiteral("5 | 1"));
  EXPECT_EQ(Coluna(Propria(), "select sequenciadiaria from caixa order by codcaixa").join(QStringLiteral(" | ")),
            QStringLiteral("5 | 1"));
}

// The status row is the last step: when it fails, the numbering and the receivables stay as they were.
TEST_F(PedidoPDV, AFinishThatFailsHalfWayLeavesTheSaleAsItWas)
{
  bvtest::Executa(
      Propria(),
      "create or replace function falha_nfce() returns trigger language plpgsql as $$ begin raise exception "
      "'nfce bloqueada'; end $$; create trigger falha_nfce before insert or update on nfce for each row "
      "execute function falha_nfce()");
  struct Remove {
    ~Remove() { bvtest::caixa::Executa("drop trigger if exists falha_nfce on nfce"); }
  } remove;
  const auto antes = Numeracao(10);
  EXPECT_ANY_THROW(TPDVPedido::FinalizaPedido(10));
  EXPECT_EQ(Numeracao(10), antes);
  EXPECT_EQ(Texto(Propria(), "select numeroinicionf from modeloserie where codmodeloserie = 1"),
            QStringLiteral("58"));
  EXPECT_EQ(Texto(Propria(), "select count(*) from modeloserie where modelo = '0'"), QStringLiteral("0"));
  EXPECT_EQ(Texto(Propria(), "select sequenciadiaria from caixa where codcaixa = 1"), QStringLiteral("4"));
  EXPECT_EQ(Documentos(10), QStringLiteral("57/1 | 57/2"));
  EXPECT_TRUE(chamadas.isEmpty());

  bvtest::Executa(Propria(), "drop trigger falha_nfce on nfce");
  TPDVPedido::FinalizaPedido(10);
  EXPECT_EQ(Numeracao(10), QStringLiteral("0/1/5 Fechado")) << "finished on a retry";
  EXPECT_EQ(Documentos(10), QStringLiteral("1/1 | 1/2"));
}

// The cash book refuses its deletion, the last step before the dashboard: the status, the stock and the
// numbering written before it stay as they were.
TEST_F(PedidoPDV, ACancellationThatFailsHalfWayLeavesTheSaleAsItWas)
{
  bvtest::Executa(
      Propria(),
      "create or replace function falha_livro() returns trigger language plpgsql as $$ begin raise exception "
      "'livro bloqueado'; end $$; create trigger falha_livro before delete on livrocaixa for each row "
      "execute function falha_livro()");
  struct Remove {
    ~Remove() { bvtest::caixa::Executa("drop trigger if exists falha_livro on livrocaixa"); }
  } remove;
  const auto antes = Numeracao(10);
  presenter->campos = {QString("cliente desistiu da compra")};
  EXPECT_ANY_THROW(TPDVPedido::CancelaPedido(10));
  EXPECT_EQ(Numeracao(10), antes);
  EXPECT_EQ(Texto(Propria(), "select numeroinicionf from modeloserie where codmodeloserie = 1"),
            QStringLiteral("58"));
  EXPECT_EQ(Texto(Propria(), "select coalesce(justificativacancelamento, '-') from venda where codvenda = 10"),
            QStringLiteral("-"));
  EXPECT_EQ(Texto(Propria(), "select quantidade::float8 from produto"), QStringLiteral("98"));
  EXPECT_EQ(Documentos(10), QStringLiteral("57/1 | 57/2"));
  EXPECT_EQ(Texto(Propria(), "select status from caixa where codcaixa = 1"), QStringLiteral("Em Venda"));
  EXPECT_TRUE(chamadas.isEmpty());
}

// The consent is its callers' (the cancel key, the sales viewer): the route asks none of its own.
TEST_F(PedidoPDV, CancellingNeedsAJustificationAndChangesNothingWithout)
{
  const auto antes = Numeracao(10);
  // cancelled prompt: nothing changes, and the loading window its caller opened is taken down
  TFuncoesUteis::Carregando(TCInicio);
  TPDVPedido::CancelaPedido(10);
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  EXPECT_EQ(Numeracao(10), antes);
  EXPECT_EQ(Texto(Propria(), "select count(*) from livrocaixa"), QStringLiteral("1"));
  EXPECT_EQ(Texto(Propria(), "select status from caixa where codcaixa = 1"), QStringLiteral("Em Venda"));
  // 14 characters refused and 15 accepted; no administrator asked
  presenter->campos = {QString("curta demais..")};
  presenter->campos.push_back(QString("cliente desistiu"));
  TPDVPedido::CancelaPedido(10);
  EXPECT_EQ(presenter->camposVistos.size(), 2u);
  const bv::ui::PedidoCampo& campo = presenter->camposVistos.back();
  EXPECT_EQ(campo.Titulo, QStringLiteral("Cancelamento Pedido"));
  EXPECT_EQ(campo.Rotulo, QStringLiteral(" Justificativa:"));
  EXPECT_EQ(campo.Texto, QString());
  EXPECT_EQ(campo.Operacao, tcString);
  EXPECT_EQ(campo.TamanhoMaximo, 0);
  ASSERT_TRUE(campo.Valida);
  EXPECT_FALSE(campo.Valida(QStringLiteral("curta demais..")).isEmpty());
  EXPECT_TRUE(campo.Valida(QStringLiteral("quinze letras..")).isEmpty());
  EXPECT_TRUE(presenter->autorizacoesVistas.empty());
  EXPECT_EQ(Numeracao(10), QStringLiteral("0/1/5 Cancelado"));
}

TEST_F(PedidoPDV, ACancelledOrderGivesBackStockAndMoneyAndFreesOnlyTheTillOfThatSale)
{
  const struct {
    const char* caso;
    const char* vendaAberta; // caixa.codvenda of till 1
    const char* status;
  } casos[] = {
      {"the till's open sale: the till is freed", "10", "Livre"},
      {"an older order: the open sale 12 stays on the till", "12", "Em Venda"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    bvtest::Executa(Propria(), QStringLiteral("update caixa set codvenda = :vendaAberta where codcaixa = 1"),
                    {{"vendaAberta", QString::fromLatin1(c.vendaAberta)}});
    // the sales order the sale was made from
    bvtest::Executa(Propria(), "delete from pedidovenda where codpedidovenda = 70; insert into pedidovenda "
                               "(codpedidovenda, codvenda, numeronfecf, status) values (70, 10, '57', 'F')");
    RelerCaixa();
    presenter->campos = {QString("cliente desistiu da compra")};
    presenter->respostas[QStringLiteral("Imprimir NFC-e ?")] = true;
    TPDVPedido::CancelaPedido(10);
    // the sales order loses its link, its status kept; the item gave its stock back and keeps its stock data
    EXPECT_EQ(Texto(Propria(), "select coalesce(codvenda::text, '-') || ':' || coalesce(numeronfecf, '') || ':' || "
                               "status from pedidovenda where codpedidovenda = 70"),
              QStringLiteral("-::F"));
    EXPECT_EQ(Texto(Propria(), "select baixouestoque || ':' || voltouestoque from produtovenda where codvenda = 10"),
              QStringLiteral("true:true"));
    const QStringList guias = estacao->Impressos(1);
    ASSERT_EQ(guias.size(), 1) << "the cancellation guide: " << estacao->cups.Log().constData();
    EXPECT_TRUE(guias[0].contains(QStringLiteral("Motivo : cliente desistiu da compra"))) << guias[0].toStdString();
    EXPECT_EQ(Numeracao(10), QStringLiteral("0/1/5 Cancelado"));
    EXPECT_EQ(Texto(Propria(), "select numeroinicionf from modeloserie where codmodeloserie = 1"),
              QStringLiteral("57"))
        << "its NFC-e number given back";
    EXPECT_EQ(Texto(Propria(), "select justificativacancelamento from venda where codvenda = 10"),
              QStringLiteral("cliente desistiu da compra"));
    EXPECT_EQ(Coluna(Propria(), "select quantidade::float8 from produto").join(QStringLiteral(" | ")),
              QStringLiteral("100"));
    EXPECT_EQ(Texto(Propria(), "select count(*) from livrocaixa"), QStringLiteral("0"));
    EXPECT_EQ(Documentos(10), QString());
    EXPECT_EQ(Documentos(11), QStringLiteral("57/1"));
    EXPECT_EQ(Coluna(Propria(), "select valorpago::float8 from pgtomovimentoecf where codvenda = 10")
                  .join(QStringLiteral(" | ")),
              QStringLiteral("60"));
    EXPECT_EQ(Texto(Propria(), "select status from caixa where codcaixa = 1"), QLatin1String(c.status));
    EXPECT_TRUE(chamadas.contains(QStringLiteral("Dashboard 10 CANCELAMENTO")));
    TearDown();
  }
}

TEST_F(PedidoPDV, AKioskCancelsWithTheConfiguredTextAndWithoutAsking)
{
  bvtest::Executa(Propria(), "update caixa set autoatendimento = true");
  RelerCaixa();
  Liga("configuracao2", "pdvjustificativacancelamentoautoatendimento", "Cancelado pelo cliente no totem");
  TPDVPedido::CancelaPedido(10);
  EXPECT_TRUE(presenter->camposVistos.empty());
  EXPECT_TRUE(presenter->autorizacoesVistas.empty());
  EXPECT_TRUE(presenter->Textos().isEmpty()) << "no cancellation guide asked for";
  EXPECT_TRUE(estacao->cups.Trabalhos(0).isEmpty()) << "nor printed";
  EXPECT_EQ(Numeracao(10), QStringLiteral("0/1/5 Cancelado"));
  EXPECT_EQ(Texto(Propria(), "select justificativacancelamento from venda where codvenda = 10"),
            QStringLiteral("Cancelado pelo cliente no totem"));
}

TEST_F(PedidoPDV, AnOrderTurnedIntoAnNFCeTakesItsTillsNextNumberAndKeepsTheOrderNumber)
{
  bvtest::Executa(Propria(),
                  "update venda set codmodeloserie = 1, numeronf = 12, codcaixa = 3 where codvenda = 10;"
                  "insert into nfce (codvenda, status) values (10, 'Fechado')");
  const struct {
    const char* caso;
    bool manter, naoImprimir;
    CenarioSefaz cenario;
    const char* status; // the sale's NFC-e afterwards
    int cupons;         // receipts printed
    bool avisada;       // the operator told it was not issued
    bool denegada;      // the operator told it was denied
  } casos[] = {
      {"printed", false, false, CenarioSefaz::Normal, "Transmitida", 1, false, false},
      {"kept date, not printed", true, true, CenarioSefaz::Normal, "Transmitida", 0, false, false},
      // A denial is final: the number stays with the sale, "Denegada", told as such and not printed.
      {"denied: no print", false, false, CenarioSefaz::Denega110, "Denegada", 0, false, true},
      {"denied in a batch", false, true, CenarioSefaz::Denega110, "Denegada", 0, false, true},
  };
  int numero = 845;
  // Only the till's NFC-e series moves: the order's own series never gets its number back.
  const char* outrasSeries = "select coalesce(string_agg(codmodeloserie || ':' || numeroinicionf, ',' order by "
                             "codmodeloserie), '') from modeloserie where codmodeloserie <> 2";
  const QString series = Texto(Propria(), outrasSeries);
  presenter->respostas[QStringLiteral("Imprimir NFC-e?")] = true;
  const QString antes = QDate::currentDate().addDays(-3).toString(Qt::ISODate);
  int impressos = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    estacao->Sefaz().requisicoes.Clear();
    estacao->Sefaz().Cenario(c.cenario);
    estacao->Sefaz().ConfereAtraso = false; // the order's own date kept, days ago
    bvtest::Executa(
        Propria(),
        QStringLiteral(
            "update venda set codmodeloserie = 1, numeronf = 12, dataemisao = :antes where codvenda = 10"),
        {{"antes", antes}});
    // The order's cash-book entry as the finishing named it.
    bvtest::Executa(Propria(), "update pgtomovimentoecf set ecf = '003', formapagamento = 'Dinheiro' where "
                               "codpgtomovimentoecf = 100; update livrocaixa set descricao = 'Mov. PDV: 003 Nº "
                               "Pedido: 12 - Dinheiro' where codpgtomovimentoecf = 100");
    presenter->vistos.clear();
    // Today, read on both sides of the call so that a midnight between them cannot fail it.
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    TPDVPedido::TransformaPedidoEmNFCe(10, c.manter, c.naoImprimir);
    const QString depois = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(presenter->Textos().filter(QStringLiteral("NFC-e não Transmitida!")).size(), c.avisada ? 1 : 0)
        << presenter->Textos().join('\n').toStdString();
    EXPECT_EQ(presenter->Textos().filter(QStringLiteral("A SEFAZ Denegou a NFC-e nº %1 da Venda 10").arg(numero)).size(),
              c.denegada ? 1 : 0)
        << presenter->Textos().join('\n').toStdString();
    // The order's NFC-e row gone, a new one for the number sent; the date kept only when asked.
    const QStringList autorizacoes = Autorizacoes();
    const auto com = [&](const QString& dia) { return QStringList{QStringLiteral("%1 %2").arg(numero).arg(dia)}; };
    if (c.manter)
      EXPECT_EQ(autorizacoes, com(antes));
    else
      EXPECT_TRUE(autorizacoes == com(hoje) || autorizacoes == com(depois)) << autorizacoes.join('|').toStdString();
    EXPECT_EQ(Coluna(Propria(), "select coalesce(status, '') from nfce where codvenda = 10")
                  .join(QStringLiteral(" | ")),
              QString::fromUtf8(c.status));
    impressos += c.cupons;
    EXPECT_EQ(estacao->cups.Trabalhos(impressos).size(), impressos);
    EXPECT_EQ(
        Texto(
            Propria(),
            "select codmodeloserie || '/' || numeronf || '/' || numeronfmodelo0 from venda where codvenda = 10"),
        QStringLiteral("2/%1/12").arg(numero));
    // An issued NFC-e renames the entry after its number.
    if (!c.denegada)
      EXPECT_EQ(Texto(Propria(), "select descricao from livrocaixa where codpgtomovimentoecf = 100"),
                QStringLiteral("Mov. PDV: 003 Nº NF: %1 - Dinheiro").arg(numero));
    EXPECT_EQ(Texto(Propria(), "select numeroinicionf from modeloserie where codmodeloserie = 2"),
              QString::number(++numero));
    EXPECT_EQ(Texto(Propria(), outrasSeries), series);
  }
  // The sale's till holds an open sale: nothing changes.
  bvtest::Executa(Propria(), "update caixa set status = 'Em Venda', codvenda = '11' where codcaixa = 3");
  estacao->Sefaz().requisicoes.Clear();
  TPDVPedido::TransformaPedidoEmNFCe(10, false, false);
  EXPECT_TRUE(estacao->Servicos().isEmpty());
  EXPECT_EQ(presenter->vistos.back().Texto,
            QStringLiteral("Impossível continuar. Existe uma venda em aberto no caixa de origem da venda selecionada."));
  EXPECT_EQ(presenter->vistos.back().Tipo, bv::TAPressioneESC) << "a single button";
  EXPECT_EQ(Texto(Propria(), "select numeroinicionf from modeloserie where codmodeloserie = 2"),
            QString::number(numero));
}

// A till in contingency: the order is issued offline, its receipt printed, and the operator is not told it failed.
TEST_F(PedidoPDV, AnOrderTurnedOnATillInContingencyIsIssuedOfflineAndPrinted)
{
  bvtest::Executa(Propria(),
                  "update venda set codmodeloserie = 1, numeronf = 12, codcaixa = 3 where codvenda = 10;"
                  "insert into nfce (codvenda, status) values (10, 'Fechado');"
                  "update caixa set emcontigencia = true, datahoraentradacontigencia = localtimestamp");
  presenter->respostas[QStringLiteral("Imprimir NFC-e?")] = true;
  TPDVPedido::TransformaPedidoEmNFCe(10, false, false);
  EXPECT_TRUE(presenter->Textos().filter(QStringLiteral("NFC-e não Transmitida!")).isEmpty())
      << presenter->Textos().join('\n').toStdString();
  EXPECT_EQ(Coluna(Propria(), "select v.codvenda || ':' || coalesce(v.numeronfmodelo0, 0) || ':' || n.status from venda v "
                              "join nfce n on n.codvenda = v.codvenda where v.codvenda >= 10 order by v.codvenda")
                .join(QStringLiteral(" | ")),
            QString::fromUtf8("10:12:Contingência"));
  // A receipt issued offline and not yet authorised prints its two copies, the consumer's first.
  const QStringList cupons = estacao->Impressos(2);
  ASSERT_EQ(cupons.size(), 2) << estacao->cups.Log().constData();
  for (const QString& c : cupons)
    EXPECT_TRUE(c.contains(QStringLiteral("EMITIDA EM CONTINGÊNCIA"))) << c.toStdString();
  EXPECT_TRUE(cupons[0].contains(QStringLiteral("Via Consumidor"))) << cupons[0].toStdString();
  EXPECT_TRUE(cupons[1].contains(QStringLiteral("Via Empresa"))) << cupons[1].toStdString();
}

// The receipt of a turned order: asked for when configured, with "Não" focused when so configured, and
// printed unless the answer is "Não".
TEST_F(PedidoPDV, TheTurnedOrdersReceiptIsAskedForAsConfigured)
{
  const QString pergunta = QStringLiteral("Imprimir NFC-e?");
  const struct {
    const char* nome;
    const char* ajuste;
    bool sim;
    std::vector<bv::TTipoAlerta> perguntas;
    int cupons;
  } casos[] = {
      {"not asked", "update configuracao set pdvperguntaimprimircupom = false", false, {}, 1},
      {"asked, Sim", "select 1", true, {bv::TASimNao}, 1},
      {"asked with Não focused, Não", "update configuracao set pdvperguntaimprimirdiretononao = true", false,
       {bv::TANaoSim}, 0},
      {"asked with Não focused, Sim", "update configuracao set pdvperguntaimprimirdiretononao = true", true,
       {bv::TANaoSim}, 1},
  };
  int impressos = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::Executa(Propria(), "delete from nfce where codvenda = 10;"
                               "update venda set codmodeloserie = 1, numeronf = 12, codcaixa = 3 where codvenda = 10;"
                               "insert into nfce (codvenda, status) values (10, 'Fechado');"
                               "update configuracao set pdvperguntaimprimircupom = true, "
                               "pdvperguntaimprimirdiretononao = false");
    bvtest::Executa(Propria(), c.ajuste);
    RelerConfiguracao();
    presenter->vistos.clear();
    presenter->respostas[pergunta] = c.sim;
    TPDVPedido::TransformaPedidoEmNFCe(10, false, false);
    EXPECT_EQ(Texto(Propria(), "select status from nfce where codvenda = 10"), QStringLiteral("Transmitida"));
    std::vector<bv::TTipoAlerta> perguntas;
    for (const auto& p : presenter->vistos)
      if (p.Texto == pergunta) perguntas.push_back(p.Tipo);
    EXPECT_EQ(perguntas, c.perguntas);
    impressos += c.cupons;
    EXPECT_EQ(estacao->cups.Trabalhos(impressos).size(), impressos);
  }
}

// An order holding a controlled medicine without its prescription and batches is not turned into an NFC-e:
// nothing is sent, no number is taken and the operator is told.
TEST_F(PedidoPDV, AnOrderWithoutThePrescriptionOfItsControlledMedicineIsNotIssued)
{
  bvtest::Executa(Propria(),
                  "update venda set codmodeloserie = 1, numeronf = 12, codcaixa = 3 where codvenda = 10;"
                  "insert into nfce (codvenda, status) values (10, 'Fechado')");
  const QString numero = Texto(Propria(), "select numeroinicionf from modeloserie where codmodeloserie = 2");
  QList<int> perguntadas;
  bv::pdv::ganchos::ReceituarioCompleto = [&](int v) {
    perguntadas << v;
    return false;
  };
  struct Esvazia {
    ~Esvazia() { bv::pdv::ganchos::ReceituarioCompleto.Esvazia(); }
  } esvazia;
  estacao->Sefaz().requisicoes.Clear();
  TPDVPedido::TransformaPedidoEmNFCe(10, false, false);
  EXPECT_EQ(perguntadas, QList<int>{10});
  EXPECT_TRUE(estacao->Servicos().isEmpty());
  EXPECT_EQ(presenter->Textos(), QStringList{"Venda Com Medicamento Controlado Sem Receita ou Sem Lotes: Recupere a "
                                             "Venda e Finalize-a!"});
  EXPECT_EQ(Texto(Propria(), "select numeroinicionf from modeloserie where codmodeloserie = 2"), numero);
  EXPECT_EQ(Texto(Propria(), "select codmodeloserie || '/' || numeronf from venda where codvenda = 10"),
            "1/12");
  EXPECT_EQ(Coluna(Propria(), "select coalesce(status, '') from nfce where codvenda = 10")
                .join(QStringLiteral(" | ")),
            "Fechado");
}

TEST_F(PedidoPDV, TheDiscountOfAnOrderIsRoundedPerLine)
{
  const struct {
    const char* caso;
    double total;
    std::vector<std::pair<double, double>> linhas; // paid, change
    int percentual;
    const char* totalEsperado;
    const char* linhasEsperadas;
  } casos[] = {
      {"one line takes the new total", 57.30, {{60, 2.70}}, 10, "51.57", "51.57:0"},
      // Alone, the line takes the sale's new total, not its own net less the discount (58.00 - 5.80).
      {"one line whatever it kept", 57.30, {{60, 2}}, 10, "51.57", "51.57:0"},
      {"each line rounded by itself", 20.08, {{10.04, 0}, {10.04, 0}}, 10, "18.07", "9.04:0 | 9.04:0"},
      // A line paid with change loses its share of what it kept, the change gone.
      {"several lines, one with change", 30.00, {{10, 0}, {30, 10}}, 10, "27", "9:0 | 18:0"},
      // 5 % of 4.50 is 0.225: the half cent goes to the even cent (0.22, not 0.23).
      {"a half cent to the even one", 4.50, {{2.25, 0}, {2.25, 0}}, 5, "4.28", "2.14:0 | 2.14:0"},
      {"no lines: only the sale changes", 57.30, {}, 10, "51.57", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    bvtest::Executa(Propria(),
                    "delete from contasareceber; delete from livrocaixa; delete from pgtomovimentoecf");
    bvtest::Executa(
        Propria(),
        "update venda set valortotalnf = :total, valortotalproduto = :total, descontoacrescimoproduto = 0 "
        "where codvenda = 10",
        {{"total", c.total}});
    for (const auto& [pago, troco] : c.linhas)
      bvtest::Executa(
          Propria(),
          "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
          "(10, 1, :pago, :troco, false)",
          {{"pago", pago}, {"troco", troco}});
    TPDVPedido::AplicaDescontoPedido(10, c.percentual);
    EXPECT_EQ(Texto(Propria(), "select round(valortotalnf::numeric, 2) from venda where codvenda = 10"),
              QLatin1String(c.totalEsperado));
    EXPECT_EQ(
        Coluna(Propria(),
               "select valorpago::float8 || ':' || troco::float8 from pgtomovimentoecf where codvenda = 10 "
               "order by codpgtomovimentoecf")
            .join(QStringLiteral(" | ")),
        QLatin1String(c.linhasEsperadas));
  }
  // A cancelled line is no payment: the one valid line beside it takes the new total, and it stays as it was.
  bvtest::Executa(Propria(), "delete from contasareceber; delete from livrocaixa; delete from pgtomovimentoecf; "
                             "update venda set valortotalnf = 57.30, valortotalproduto = 57.30, "
                             "descontoacrescimoproduto = 0 where codvenda = 10; "
                             "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) "
                             "values (10, 1, 60, 2.70, false), (10, 1, 5, 1, true)");
  TPDVPedido::AplicaDescontoPedido(10, 10);
  EXPECT_EQ(Coluna(Propria(), "select valorpago::float8 || ':' || troco::float8 from pgtomovimentoecf where codvenda = 10 "
                              "order by codpgtomovimentoecf")
                .join(QStringLiteral(" | ")),
            QStringLiteral("51.57:0 | 5:1"));
}

// "Selecionar Pedido" over the viewer's list of this till's closed orders: 10 (57.30, one line of 60.00 with
// change), 12 (10.00, a discount already) and 13 (12.00, a surcharge already). The ticked total follows each
// marker click, not "Selecionar Todos"; "Confirmar" discounts only the order with neither and turns all three,
// keeping their date.
TEST_F(PedidoPDV, TheSelectionTurnsTheTickedClosedOrdersOfThisTill)
{
  bvtest::Executa(
      Propria(),
      "update venda set codmodeloserie = garante_modelo0(), numeronf = 7 where codvenda = 10;"
      "update venda set codmodeloserie = garante_modelo0(), numeronf = 8 where codvenda = 11;"
      "insert into venda (codvenda, codmodeloserie, numeronf, codcaixa, valortotalnf, valortotalproduto, "
      "descontoacrescimoproduto, dataemisao) values (12, garante_modelo0(), 9, 1, 10, 11, -1, current_date), "
      "(13, garante_modelo0(), 20, 1, 12, 11, 1, current_date);"
      "insert into produtovenda (codvenda, sequencia, codproduto, quantidade, valorunitario, valortotal, "
      "baixouestoque) values (12, 2, 1, 1, 11, 11, true), (13, 3, 1, 1, 11, 11, true);"
      "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) values "
      "(12, 1, 10, 0, false), (13, 1, 12, 0, false);"
      "insert into nfce (codvenda, status) values (10, 'Fechado'), (11, 'Fechado'), (12, 'Fechado'), "
      "(13, 'Fechado');"
      "update caixa set status = 'Livre', codvenda = '' where codcaixa = 1;"
      "update configuracao2 set permitirdescontotransformarpdvpedidonfce = true");
  RelerConfiguracao();
  TVisualizarVendasRegras lista;
  AbreSelecaoPedidos(lista);
  ASSERT_EQ(lista.Linhas.size(), 3u); // the order of till 3 is not offered
  TSelecionarPDVPedidoRegras r(lista);
  r.Mostrado();
  EXPECT_EQ(r.Total, "R$ 0.00");
  QStringList totais;
  for (int linha : {0, 1, 1}) {
    r.AlternaMarcador(linha);
    totais << r.Total;
  }
  EXPECT_EQ(totais.join('|'), "R$ 57,30|R$ 67,30|R$ 57,30");
  r.MarcaTodos(true);
  EXPECT_EQ(r.Total, "R$ 57,30");
  // "Desmarcar Todos" clears every mark, the label again as it was; "Selecionar Todos" sets them back.
  const auto marcas = [&] {
    QString m;
    for (const auto& l : lista.Linhas) m += l.Marcador ? u'+' : u'-';
    return m;
  };
  EXPECT_EQ(marcas(), "+++");
  r.MarcaTodos(false);
  EXPECT_EQ(marcas(), "---");
  EXPECT_EQ(r.Total, "R$ 57,30");
  r.MarcaTodos(true);
  EXPECT_EQ(marcas(), "+++");
  // A click on a column's title orders the list by it, the marks going with their rows.
  const auto vendas = [&] {
    QStringList v;
    for (const auto& l : lista.Linhas)
      v << QString::number(l.Codvenda) + (l.Marcador ? "+" : "-");
    return v.join(' ');
  };
  r.OrdenaPorColuna(4);
  EXPECT_EQ(vendas(), "12+ 13+ 10+");
  r.OrdenaPorColuna(1);
  EXPECT_EQ(vendas(), "10+ 12+ 13+");
  const QString pergunta = QStringLiteral("Deseja Transformar os Pedidos Fechados e Selecionados em NFC-e?");
  const QString desconto =
      QStringLiteral("Será Aplicado 10% de Desconto nas Vendas que ainda não possuem desconto, Deseja Continuar?");
  // Declined, first the run and then its discount: nothing is turned.
  for (bool continua : {false, true}) {
    presenter->vistos.clear();
    presenter->respostas = {{pergunta, continua}, {desconto, false}};
    presenter->campos = {QStringLiteral("10")};
    r.Confirmar();
    EXPECT_TRUE(estacao->Servicos().isEmpty());
  }
  EXPECT_EQ(presenter->Textos(), (QStringList{pergunta, desconto}));
  presenter->respostas = {{pergunta, true}, {desconto, true}};
  presenter->campos = {QStringLiteral("10")};
  // An order of an earlier day: with the box ticked its NFC-e carries that day, not today.
  bvtest::Executa(Propria(), "update venda set dataemisao = date '2026-03-02' where codvenda = 10");
  estacao->Sefaz().ConfereAtraso = false;
  const QStringList dias = Coluna(Propria(), "select to_char(dataemisao, 'YYYY-MM-DD') from venda where codvenda in "
                                             "(10, 12, 13) order by codvenda");
  ASSERT_EQ(dias.size(), 3);
  ASSERT_EQ(dias[0], QStringLiteral("2026-03-02"));
  // A ticked closed order of another till that reached the list is passed over.
  TLinhaVendaLista outra = lista.Linhas.front();
  outra.Codvenda = 11;
  outra.Codcaixa = 3;
  outra.Marcador = true;
  lista.Linhas.push_back(outra);
  presenter->vistos.clear();
  r.Confirmar();
  EXPECT_EQ(Texto(Propria(), "select status from nfce where codvenda = 11"), QStringLiteral("Fechado"));
  // Each on its till's series, issued with the date it had, its receipt neither asked for nor printed.
  EXPECT_EQ(Autorizacoes(), (QStringList{"58 " + dias[0], "59 " + dias[1], "60 " + dias[2]}));
  EXPECT_EQ(presenter->Textos(), (QStringList{pergunta, desconto}));
  EXPECT_EQ(Coluna(Propria(),
                   "select codvenda || ':' || status from nfce where codvenda in (10, 12, 13) order by codvenda")
                .join(QStringLiteral(" | ")),
            QStringLiteral("10:Transmitida | 12:Transmitida | 13:Transmitida"));
  EXPECT_EQ(
      Coluna(
          Propria(),
          "select codvenda || ':' || round(valortotalnf::numeric, 2) from venda where codvenda in (10, 12, 13) "
          "order by codvenda")
          .join(QStringLiteral(" | ")),
      QStringLiteral("10:51.57 | 12:10.00 | 13:12.00"));
  EXPECT_EQ(
      Coluna(Propria(),
             "select valorpago::float8 || ':' || troco::float8 from pgtomovimentoecf where codvenda = 10")
          .join(QStringLiteral(" | ")),
      QStringLiteral("51.57:0"));
  // Both left the closed orders: the list read again holds none.
  EXPECT_TRUE(lista.Linhas.empty());
  EXPECT_EQ(r.Total, "R$ 0,00");
  // "Selecionar Todos" over an empty list does nothing, not even the loading window.
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  const auto anterior = bv::app::SetIndicadorCarregando(indicador);
  r.MarcaTodos(true);
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_TRUE(indicador->chamadas.isEmpty()) << indicador->chamadas.join('|').toStdString();
}

// The discount prompt cancelled: the run goes on without a discount. This till still holds an open sale: each
// marked order is refused with the message and the run goes on to the next.
TEST_F(PedidoPDV, TheSelectionGoesOnPastACancelledDiscountAndABusyTill)
{
  bvtest::Executa(
      Propria(),
      "update venda set codmodeloserie = garante_modelo0(), numeronf = 7 where codvenda = 10;"
      "insert into venda (codvenda, codmodeloserie, numeronf, codcaixa, valortotalnf, valortotalproduto, "
      "descontoacrescimoproduto, dataemisao) values (12, garante_modelo0(), 9, 1, 11, 11, 0, current_date);"
      "insert into nfce (codvenda, status) values (10, 'Fechado'), (12, 'Fechado');"
      "update caixa set codvenda = '11' where codcaixa = 1;"
      "update configuracao2 set permitirdescontotransformarpdvpedidonfce = true");
  RelerConfiguracao();
  TVisualizarVendasRegras lista;
  AbreSelecaoPedidos(lista);
  ASSERT_EQ(lista.Linhas.size(), 2u);
  TSelecionarPDVPedidoRegras r(lista);
  r.Mostrado();
  r.MarcaTodos(true);
  const QString pergunta = QStringLiteral("Deseja Transformar os Pedidos Fechados e Selecionados em NFC-e?");
  const QString ocupado =
      QStringLiteral("Impossível continuar. Existe uma venda em aberto no caixa de origem da venda selecionada.");
  presenter->vistos.clear();
  presenter->respostas = {{pergunta, true}};
  presenter->campos = {std::nullopt};
  r.Confirmar();
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->camposVistos[0].Titulo, QStringLiteral("% de Desconto"));
  EXPECT_EQ(presenter->camposVistos[0].Rotulo, QStringLiteral("Informe a % de Desconto"));
  EXPECT_EQ(presenter->camposVistos[0].Texto, QStringLiteral("0"));
  EXPECT_EQ(presenter->camposVistos[0].Operacao, tcInteger);
  EXPECT_EQ(presenter->camposVistos[0].TamanhoMaximo, 2);
  ASSERT_TRUE(presenter->camposVistos[0].Valida);
  EXPECT_FALSE(presenter->camposVistos[0].Valida(QString()).isEmpty()) << "at least one figure";
  EXPECT_TRUE(presenter->camposVistos[0].Valida(QStringLiteral("5")).isEmpty());
  EXPECT_EQ(presenter->Textos(), (QStringList{pergunta, ocupado, ocupado}));
  EXPECT_TRUE(estacao->Servicos().isEmpty());
  EXPECT_EQ(Coluna(Propria(), "select codvenda || ':' || round(descontoacrescimoproduto::numeric, 2) || ':' || "
                              "numeronf from venda where codvenda in (10, 12) order by codvenda")
                .join(QStringLiteral(" | ")),
            QStringLiteral("10:0.00:7 | 12:0.00:9"));
}

// The discount prompt confirmed with 0: no further question, and the order is turned without a discount.
TEST_F(PedidoPDV, AZeroDiscountTurnsTheOrdersWithoutAskingAgain)
{
  bvtest::Executa(Propria(),
                  "update venda set codmodeloserie = garante_modelo0(), numeronf = 7 where codvenda = 10;"
                  "insert into nfce (codvenda, status) values (10, 'Fechado');"
                  "update caixa set status = 'Livre', codvenda = '' where codcaixa = 1;"
                  "update configuracao2 set permitirdescontotransformarpdvpedidonfce = true");
  RelerConfiguracao();
  TVisualizarVendasRegras lista;
  AbreSelecaoPedidos(lista);
  ASSERT_EQ(lista.Linhas.size(), 1u);
  TSelecionarPDVPedidoRegras r(lista);
  r.Mostrado();
  r.AlternaMarcador(0);
  const QString pergunta = QStringLiteral("Deseja Transformar os Pedidos Fechados e Selecionados em NFC-e?");
  presenter->vistos.clear();
  presenter->respostas = {{pergunta, true}};
  presenter->campos = {QStringLiteral("0")};
  r.Confirmar();
  EXPECT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->Textos(), QStringList{pergunta});
  EXPECT_EQ(Texto(Propria(), "select round(v.valortotalnf::numeric, 2) || ':' || n.status from venda v join nfce n "
                             "on n.codvenda = v.codvenda where v.codvenda = 10"),
            QStringLiteral("57.30:Transmitida"));
}

// The date box unticked: the orders of an earlier day are issued with today's date. A ticked total above a
// thousand keeps its thousands separator; both questions of the run offer "Sim" first.
TEST_F(PedidoPDV, TheSelectionWithoutTheOrdersDateIssuesToday)
{
  DoisPedidosFechados(1000);
  TVisualizarVendasRegras lista;
  AbreSelecaoPedidos(lista);
  ASSERT_EQ(lista.Linhas.size(), 2u);
  TSelecionarPDVPedidoRegras r(lista);
  r.Mostrado();
  r.AlternaMarcador(0);
  r.AlternaMarcador(1);
  EXPECT_EQ(r.Total, "R$ 1.057,30");
  // Orders of an earlier day, listed today.
  bvtest::Executa(Propria(), "update venda set dataemisao = current_date - 3 where codvenda in (10, 12)");
  estacao->Sefaz().ConfereAtraso = false; // their own date would pass too: only the NFC-e's date tells
  r.ManterData = false;
  const QString pergunta = QStringLiteral("Deseja Transformar os Pedidos Fechados e Selecionados em NFC-e?");
  const QString desconto =
      QStringLiteral("Será Aplicado 10% de Desconto nas Vendas que ainda não possuem desconto, Deseja Continuar?");
  presenter->vistos.clear();
  presenter->respostas = {{pergunta, true}, {desconto, true}};
  presenter->campos = {QStringLiteral("10")};
  const QString hoje = QDate::currentDate().toString(Qt::ISODate);
  r.Confirmar();
  const QString depois = QDate::currentDate().toString(Qt::ISODate);
  std::vector<bv::TTipoAlerta> tipos;
  for (const auto& p : presenter->vistos) tipos.push_back(p.Tipo);
  EXPECT_EQ(presenter->Textos(), (QStringList{pergunta, desconto}));
  EXPECT_EQ(tipos, (std::vector<bv::TTipoAlerta>{bv::TASimNao, bv::TASimNao}));
  const QStringList autorizacoes = Autorizacoes();
  const auto em = [](const QString& dia) { return QStringList{"58 " + dia, "59 " + dia}; };
  EXPECT_TRUE(autorizacoes == em(hoje) || autorizacoes == em(depois)) << autorizacoes.join('|').toStdString();
}

// Only the ticked orders are turned: an unticked one beside them stays a closed order with its number and total.
TEST_F(PedidoPDV, TheSelectionLeavesTheUntickedOrdersAlone)
{
  DoisPedidosFechados(11);
  TVisualizarVendasRegras lista;
  AbreSelecaoPedidos(lista);
  ASSERT_EQ(lista.Linhas.size(), 2u);
  TSelecionarPDVPedidoRegras r(lista);
  r.Mostrado();
  for (int i = 0; i < int(lista.Linhas.size()); ++i)
    if (lista.Linhas[size_t(i)].Codvenda == 10) r.AlternaMarcador(i);
  const QString pergunta = QStringLiteral("Deseja Transformar os Pedidos Fechados e Selecionados em NFC-e?");
  const QString desconto =
      QStringLiteral("Será Aplicado 10% de Desconto nas Vendas que ainda não possuem desconto, Deseja Continuar?");
  presenter->respostas = {{pergunta, true}, {desconto, true}};
  presenter->campos = {QStringLiteral("10")};
  r.Confirmar();
  EXPECT_EQ(Autorizacoes().size(), 1);
  EXPECT_EQ(Coluna(Propria(), "select v.codvenda || ':' || m.modelo || '/' || v.numeronf || ':' || "
                              "round(v.valortotalnf::numeric, 2) || ':' || n.status from venda v join modeloserie m "
                              "on m.codmodeloserie = v.codmodeloserie join nfce n on n.codvenda = v.codvenda "
                              "where v.codvenda in (10, 12) order by v.codvenda")
                .join(QStringLiteral(" | ")),
            QStringLiteral("10:65/58:51.57:Transmitida | 12:0/9:11.00:Fechado"));
}

// The selection lists only this till's finished orders: not another till's, nor a cancelled or open one.
TEST_F(PedidoPDV, TheSelectionListsOnlyThisTillsClosedOrders)
{
  bvtest::Executa(
      Propria(),
      "update venda set codmodeloserie = garante_modelo0(), numeronf = 7, dataemisao = current_date "
      "where codvenda = 10;"
      "insert into venda (codvenda, codmodeloserie, numeronf, codcaixa, valortotalnf, valortotalproduto, "
      "descontoacrescimoproduto, dataemisao) values "
      "(12, garante_modelo0(), 9, 3, 11, 11, 0, current_date), (13, garante_modelo0(), 10, 1, 12, 12, 0, current_date), "
      "(14, garante_modelo0(), 11, 1, 13, 13, 0, current_date);"
      "insert into nfce (codvenda, status) values (10, 'Fechado'), (12, 'Fechado'), (13, 'Cancelado'), "
      "(14, 'Aberto')");
  TVisualizarVendasRegras lista;
  AbreSelecaoPedidos(lista);
  QStringList vendas;
  for (const auto& l : lista.Linhas) vendas << QString::number(l.Codvenda);
  EXPECT_EQ(vendas.join(QStringLiteral(" | ")), QStringLiteral("10"));
  // Another till picked in the viewer: its orders are not this station's to turn.
  lista.CodCaixa = 3;
  lista.AbreListaVendas();
  EXPECT_TRUE(lista.Linhas.empty()) << lista.Linhas.size();
}

// With the cancel key guarded, a discount on the selected orders needs the administrator's consent: refused,
// nothing is discounted or turned.
TEST_F(PedidoPDV, ADiscountOnTheSelectionNeedsTheConsentTheCancelKeyAsks)
{
  const QString pergunta = QStringLiteral("Deseja Transformar os Pedidos Fechados e Selecionados em NFC-e?");
  const QString desconto =
      QStringLiteral("Será Aplicado 10% de Desconto nas Vendas que ainda não possuem desconto, Deseja Continuar?");
  for (const bool consente : {false, true}) {
    SCOPED_TRACE(consente ? "consent given" : "consent refused");
    SetUp();
    bvtest::Executa(Propria(),
                    "update venda set codmodeloserie = garante_modelo0(), numeronf = 7 where codvenda = 10;"
                    "insert into nfce (codvenda, status) values (10, 'Fechado');"
                    "update caixa set status = 'Livre', codvenda = '' where codcaixa = 1;"
                    "update configuracao2 set permitirdescontotransformarpdvpedidonfce = true;"
                    "update configuracao set cancelamentosenha = true");
    RelerConfiguracao();
    TVisualizarVendasRegras lista;
    AbreSelecaoPedidos(lista);
    ASSERT_EQ(lista.Linhas.size(), 1u);
    TSelecionarPDVPedidoRegras r(lista);
    r.Mostrado();
    r.AlternaMarcador(0);
    presenter->respostas = {{pergunta, true}, {desconto, true}};
    presenter->campos = {QStringLiteral("10")};
    presenter->autorizacoes = {consente ? std::optional(bv::ui::RespostaAutorizacao{false, 5, "x", {}}) : std::nullopt};
    r.Confirmar();
    EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
    EXPECT_EQ(Autorizacoes().size(), consente ? 1 : 0);
    EXPECT_EQ(Texto(Propria(), "select round(valortotalnf::numeric, 2) || ':' || coalesce(n.status, '-') from venda v "
                               "left join nfce n on n.codvenda = v.codvenda where v.codvenda = 10"),
              consente ? QStringLiteral("51.57:Transmitida") : QStringLiteral("57.30:Fechado"));
    TearDown();
  }
}

} // namespace

} // namespace test_pdvpedido
