// The sales viewer offscreen over the demo shop, issuing against the fake SEFAZ: on the order bar an order
// turned into an NFC-e (accepted by SEFAZ's schema check, the series number drawn once, its protocol
// queried), another cancelled with its cash book and stock following, the order selection window ticking
// and turning the third; on the NFC-e bar each state of a sale with the commands it takes.
#include "entities/sale/bvGanchosVenda.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/dbDMConexao.h"
#include "frame/uDM1.h"
#include "maintenance/tool/bvLojaDemo.h"
#include "platform/ui/bvJanelasPedidas.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "support/bvTestSefaz.h"
#include "support/bvTestSenha.h"
#include "tables/orderroute/bvLigacaoTablesOrderRoute.h"
#include "tables/orderroute/ui/bvLigacaoTablesOrderRouteUi.h"
#include "tables/orderroute/ui/uSelecionarPDVPedido.h"
#include "till/bvLigacaoTill.h"
#include "till/ui/uVisualizarVendas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace test_visualizarpedidos_ui {

BVTEST_USE_QAPPLICATION();

namespace {

using bvtest::Numero;
using bvtest::Scalar;
using bvtest::SefazTeste;
using bvtest::Texto;

// The demo shop with the order check on, issuing online against the fake SEFAZ from a program folder of the
// test's (its arquivo.ini names the authority and the services table, the schemas lie beside it), and
// three closed orders of its till: two coffees each, stock taken, paid in cash with a cash-book row. On the
// shared till fixture, the main data module on the shop's till row, whose datasets the viewer reads.
class VisualizarPedidos : public bvtest::Caixa {
protected:
  VisualizarPedidos() : Caixa(Posto::Modulo) {}
  std::unique_ptr<TDMConexao> cx; // the administrator's consent reads the station's settings there
  std::unique_ptr<bv::db::Connection> conn;
  bv::maint::TLojaDemo loja;
  int produto = 0, gerente = 0;
  QList<int> pedidos;

  void SetUp() override
  {
    bvtest::PreparaSefaz(true);
    const QString pasta = bvtest::TempDir() + QStringLiteral("/programa-pedidos");
    QString nfce = QStringLiteral("[nfce]\r\n");
    for (const auto& [chave, valor] : bvtest::ChavesSefaz(pasta))
      nfce += chave.toLower() + u'=' + valor + QStringLiteral("\r\n");
    QFile ini(pasta + QStringLiteral("/arquivo.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(nfce.toUtf8());
    ini.close();
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("/TaliscopePDV"));

    bvtest::LigaRegistros();
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("TaliscopePDV : 9.9"); };
    bv::LigaTill();
    bv::LigaTablesOrderRoute();
    bv::LigaTablesOrderRouteUi();

    conn = bvtest::OpenConnection(bvtest::PgSchema());
    bvtest::Executa(*conn,
            "delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; "
            "delete from produtovenda; delete from venda; delete from funcionario where usuario = 'gerente'");
    QFile pfx(bvtest::CertificadosSefaz().ClientePfx);
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    loja = bv::maint::CarregaLojaDemo(*conn, QStringLiteral("senha-demo-1"),
                                      {pfx.readAll(), bvtest::CertificadosSefaz().SenhaPfx});
    bvtest::Executa(*conn, "update configuracao set contingenciaforcada = false, pdvvisualizarimpressoes = false, "
                   "pdvperguntaimprimircupom = true, cancelamentosenha = true;"
                   "update configuracao2 set conferenciapdv = true;"
                   "update caixa set emcontigencia = false, status = 'Livre', codvenda = ''");
    gerente =
        int(Scalar(*conn, "insert into funcionario (usuario, senha, nome, administrador, inativo) values "
                          "('gerente', 'x', 'Gerente', true, false) returning codfuncionario"));
    bvtest::SenhasComoHash(*conn);
    produto = int(Scalar(*conn, "select codproduto from codigobarra where codigobarra = '7890000000017'"));
    const double preco =
        Numero(*conn, "select preco from produto where codproduto = :produto", {{"produto", produto}});
    const int forma = int(
        Scalar(*conn, "select min(codformapagamento) from formapagamento where descricao ilike 'dinheiro%'"));
    // Date and time from one reading, so that a midnight cannot put a day between them.
    const QDateTime agora = QDateTime::currentDateTime();
    for (int n = 1; n <= 3; ++n) {
      const int v = int(
          Scalar(*conn,
                 "insert into venda (codmodeloserie, numeronf, codcaixa, codcfop, dataemisao, "
                 "horasaida, valortotalproduto, valortotalnf, descontoacrescimoproduto) select "
                 "garante_modelo0(), :numero, :caixa, (select codcfop from cfop where codigo = 5102 limit "
                 "1), cast(:dia as date), :hora, :total, :total, 0 returning codvenda",
                 // Made now: an order kept with its date goes out within SEFAZ's tolerance for it.
                 {{"numero", 100 + n}, {"caixa", loja.CodCaixa}, {"total", 2 * preco},
                  {"dia", agora.date().toString(Qt::ISODate)},
                  {"hora", agora.time().toString(QStringLiteral("hh:mm:ss"))}}));
      bvtest::Executa(
          *conn,
          "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop, "
          "ncmvenda, unidademedidavenda, baixouestoque) select :v, codproduto, 2, preco, 2 * preco, (select "
          "codcfop from cfop where codigo = 5102 limit 1), ncm, unidademedida, true from produto where "
          "codproduto = :produto",
          {{"v", v}, {"produto", produto}});
      bvtest::Executa(*conn,
              "update produto set quantidade = coalesce(quantidade, 0) - 2 where codproduto = :produto",
              {{"produto", produto}});
      bvtest::Executa(*conn,
              "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, "
              "cancelado) values (:v, :forma, 'Dinheiro', :total, 0, false)",
              {{"v", v}, {"forma", forma}, {"total", 2 * preco}});
      bvtest::Executa(
          *conn,
          "insert into livrocaixa (codpgtomovimentoecf, valor) select codpgtomovimentoecf, valorpago from "
          "pgtomovimentoecf where codvenda = :v",
          {{"v", v}});
      bvtest::Executa(*conn, "insert into nfce (codvenda, status) values (:v, 'Fechado')", {{"v", v}});
      pedidos << v;
    }
    AbreCaixa(loja.CodCaixa);
    cx = bvtest::caixa::Estacao();
  }
  void TearDown() override
  {
    bvtest::ConfereSefaz();
    cx.reset();
    Caixa::TearDown();
    conn.reset();
    bv::app::SetArquivoPrograma(QString());
  }
  static void Mostra(QWidget& w)
  {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
  }
  // The viewer's row of a sale.
  static int Linha(const TVisualizarVendasRegras& r, int codvenda)
  {
    for (size_t i = 0; i < r.Linhas.size(); ++i)
      if (r.Linhas[i].Codvenda == codvenda) return int(i);
    return -1;
  }
  QString Estado(int v)
  {
    return Texto(
        *conn,
        QStringLiteral("select coalesce(n.status, '-') || ' livro ' || (select count(*) from livrocaixa l "
                       "join pgtomovimentoecf p on p.codpgtomovimentoecf = l.codpgtomovimentoecf where "
                       "p.codvenda = v.codvenda) from venda v left join nfce n on n.codvenda = v.codvenda "
                       "where v.codvenda = :v"),
        {{"v", v}});
  }
};

TEST_F(VisualizarPedidos, AnOrderBecomesAnNFCeAndAnotherIsCancelledFromTheOrderBar)
{
  const int serie =
      int(Scalar(*conn, QStringLiteral("select codmodeloserie from caixa where codcaixa = :CodCaixa"),
                 {{"CodCaixa", loja.CodCaixa}}));
  const int proximo = int(
      Scalar(*conn, QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = :serie"),
             {{"serie", serie}}));
  const double estoque =
      Texto(*conn, QStringLiteral("select quantidade from produto where codproduto = :produto"),
            {{"produto", produto}})
          .toDouble();
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  ASSERT_TRUE(w.cbTipo->isVisible());
  EXPECT_TRUE(w.pnOPNFCE->isVisible());
  EXPECT_FALSE(w.pnOPPedido->isVisible());
  w.cbTipo->setCurrentText(QStringLiteral("Pedido"));
  EXPECT_FALSE(w.pnOPNFCE->isVisible());
  EXPECT_TRUE(w.pnOPPedido->isVisible());
  ASSERT_EQ(w.DBGrid1->rowCount(), 3);

  // "NFC-e" on the first order: confirmed, issued online, not printed.
  presenter->respostas = {{QStringLiteral("Deseja Transformar Este Pedido em uma NFC-e:"), true}};
  w.DBGrid1->selectRow(Linha(regras, pedidos[0]));
  w.btnNFCePedido->click();
  EXPECT_TRUE(presenter->excecoes.isEmpty()) << presenter->excecoes.join('|').toStdString();
  EXPECT_EQ(presenter->Textos(),
            (QStringList{QStringLiteral("Deseja Transformar Este Pedido em uma NFC-e:"), QStringLiteral("Imprimir NFC-e?")}));
  EXPECT_EQ(Estado(pedidos[0]), "Transmitida livro 1");
  EXPECT_EQ(Texto(*conn,
                  QStringLiteral(
                      "select codmodeloserie || '/' || numeronf || '/' || numeronfmodelo0 from venda where "
                      "codvenda = :p1"),
                  {{"p1", pedidos[0]}}),
            QStringLiteral("%1/%2/101").arg(serie).arg(proximo));
  EXPECT_EQ(Scalar(*conn,
                   QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = :serie"),
                   {{"serie", serie}}),
            proximo + 1);
  int autorizacoes = 0;
  for (const auto& r : SefazTeste().requisicoes.Todos())
    if (r.Servico == u"NFeAutorizacao4") {
      ++autorizacoes;
      EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("<nNF>%1</nNF>").arg(proximo))) << r.Mensagem.toStdString();
    }
  EXPECT_EQ(autorizacoes, 1);
  EXPECT_EQ(w.DBGrid1->rowCount(), 2); // it left the orders

  // The NFC-e side: its protocol queried with the key the operator confirmed.
  w.cbTipo->setCurrentText(QStringLiteral("NFC-e"));
  const int nfce = Linha(regras, pedidos[0]);
  ASSERT_GE(nfce, 0);
  w.DBGrid1->selectRow(nfce);
  presenter->vistos.clear();
  presenter->camposVistos.clear();
  SefazTeste().requisicoes.Clear();
  const QString chave =
      Texto(*conn, QStringLiteral("select chnfe from nfce where codvenda = :p1"), {{"p1", pedidos[0]}});
  presenter->campos = {chave};
  w.btnConsultar->click();
  EXPECT_TRUE(presenter->excecoes.isEmpty()) << presenter->excecoes.join('|').toStdString();
  ASSERT_EQ(SefazTeste().requisicoes.Count(), 1u);
  EXPECT_EQ(SefazTeste().requisicoes.Todos()[0].Servico, "NFeConsultaProtocolo4");
  EXPECT_TRUE(SefazTeste().requisicoes.Todos()[0].Mensagem.contains(chave));
  // The operator confirms the key and reads SEFAZ's answer.
  EXPECT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("100 - Autorizado o uso da NF-e")});
  EXPECT_EQ(Estado(pedidos[0]), "Transmitida livro 1");

  // "Cancelar" on the second: the cancel key's consent asked once (refused, nothing asked or changed), then
  // the justification by the order route; money and stock back.
  w.cbTipo->setCurrentText(QStringLiteral("Pedido"));
  w.DBGrid1->selectRow(Linha(regras, pedidos[1]));
  presenter->vistos.clear();
  presenter->autorizacoesVistas.clear();
  presenter->camposVistos.clear();
  presenter->campos = {QStringLiteral("Cliente desistiu do pedido")};
  presenter->autorizacoes = {std::nullopt};
  w.btnCancelarPedido->click();
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
  EXPECT_TRUE(presenter->camposVistos.empty());
  EXPECT_EQ(Estado(pedidos[1]), "Fechado livro 1");
  presenter->autorizacoesVistas.clear();
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, gerente, "x", {}}};
  w.DBGrid1->selectRow(Linha(regras, pedidos[1]));
  w.btnCancelarPedido->click();
  EXPECT_TRUE(presenter->excecoes.isEmpty()) << presenter->excecoes.join('|').toStdString();
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u) << "asked once";
  EXPECT_EQ(Estado(pedidos[1]), "Cancelado livro 0");
  EXPECT_DOUBLE_EQ(Texto(*conn, QStringLiteral("select quantidade from produto where codproduto = :produto"),
                         {{"produto", produto}})
                       .toDouble(),
                   estoque + 2);
  EXPECT_EQ(Estado(pedidos[2]), "Fechado livro 1");
  // A cancelled order is no longer turned.
  w.DBGrid1->selectRow(Linha(regras, pedidos[1]));
  presenter->vistos.clear();
  w.btnNFCePedido->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Somente Pedido Fechado Pode ser Transformado em NFC-e!")});
}

// The NFC-e bar over each state of a sale of the till's NFC-e series: an open sale sent and authorised,
// then cancelled at SEFAZ; another open one voided at SEFAZ after its protocol query; a third, issued in
// contingency, voided locally. Cancelling and voiding ask the consent of the till's cancel key first (a
// refusal sends nothing); a sale no longer valid is refused with the issuing object's own text.
TEST_F(VisualizarPedidos, EachStateOfASaleTakesTheNfceBarsCommandsAfterTheCancelKeysConsent)
{
  const int serie =
      int(Scalar(*conn, QStringLiteral("select codmodeloserie from caixa where codcaixa = :CodCaixa"),
                 {{"CodCaixa", loja.CodCaixa}}));
  for (int n = 0; n < 3; ++n) {
    bvtest::Executa(*conn,
            "update venda set codmodeloserie = :serie, numeronf = :numero, cnfe = :cnfe where codvenda = :v",
            {{"serie", serie}, {"numero", 900 + n}, {"cnfe", 12345670 + n}, {"v", pedidos[n]}});
    bvtest::Executa(*conn, "delete from nfce where codvenda = :v", {{"v", pedidos[n]}});
  }
  const double estoque =
      Texto(*conn, QStringLiteral("select quantidade from produto where codproduto = :produto"),
            {{"produto", produto}})
          .toDouble();
  auto servicos = [] {
    QStringList r;
    for (const auto& q : SefazTeste().requisicoes.Todos())
      r << q.Servico;
    SefazTeste().requisicoes.Clear();
    return r.join(',');
  };
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  w.cbStatus->setCurrentText(QStringLiteral("Todos"));
  ASSERT_EQ(w.DBGrid1->rowCount(), 3);
  presenter->respostas = {{QStringLiteral("Imprimir NFC-e?"), false}};
  const QString just = QStringLiteral("Cliente desistiu da compra");
  auto comando = [&](QPushButton* b, int venda, bool consente) {
    presenter->vistos.clear();
    presenter->autorizacoesVistas.clear();
    presenter->autorizacoes.clear();
    if (consente) presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, gerente, "x", {}}};
    presenter->campos = {just};
    w.DBGrid1->selectRow(Linha(regras, venda));
    b->click();
    EXPECT_TRUE(presenter->excecoes.isEmpty()) << presenter->excecoes.join('|').toStdString();
    presenter->excecoes.clear();
  };

  // Open: sent and authorised.
  comando(w.btnTransmitir, pedidos[0], false);
  EXPECT_EQ(Estado(pedidos[0]), "Transmitida livro 1");
  EXPECT_TRUE(servicos().contains(QStringLiteral("NFeAutorizacao4")));
  // Issued: without consent nothing is sent; with it the cancellation is registered and undoes the sale.
  comando(w.btnCancelar, pedidos[0], false);
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
  EXPECT_EQ(Estado(pedidos[0]), "Transmitida livro 1");
  EXPECT_EQ(servicos(), QString());
  comando(w.btnCancelar, pedidos[0], true);
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
  EXPECT_EQ(Estado(pedidos[0]), "Cancelada livro 0");
  EXPECT_EQ(servicos(), "NFeStatusServico4,NFeRecepcaoEvento4,NFeConsultaProtocolo4");
  EXPECT_EQ(Texto(*conn, QStringLiteral("select justificativacancelamento from venda where codvenda = :p1"),
                  {{"p1", pedidos[0]}}),
            just);
  EXPECT_DOUBLE_EQ(Texto(*conn, QStringLiteral("select quantidade from produto where codproduto = :produto"),
                         {{"produto", produto}})
                       .toDouble(),
                   estoque + 2);
  EXPECT_EQ(w.DBGrid1->item(Linha(regras, pedidos[0]), 5)->text(), "Cancelada");
  // Cancelled: refused before anything is sent.
  comando(w.btnCancelar, pedidos[0], true);
  EXPECT_TRUE(presenter->Textos().contains(QStringLiteral("Impossível Cancelar NFC-e Não Transmitida!")))
      << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(servicos(), QString());

  // Another open one: its number voided once SEFAZ said it holds no document of it.
  comando(w.btnInutilizar, pedidos[1], false);
  EXPECT_EQ(Estado(pedidos[1]), "- livro 1");
  EXPECT_EQ(servicos(), QString());
  comando(w.btnInutilizar, pedidos[1], true);
  EXPECT_EQ(Estado(pedidos[1]), "Inutilizada livro 0");
  EXPECT_EQ(servicos(), "NFeConsultaProtocolo4,NFeInutilizacao4");
  // Voided: refused.
  comando(w.btnInutilizar, pedidos[1], true);
  EXPECT_TRUE(presenter->Textos().contains(QStringLiteral("Impossível Inutilizar NFC-e Inutilizada")))
      << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(servicos(), QString());
  comando(w.btnRecuperar, pedidos[1], true);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Venda já Transmitida")});

  // In contingency: the third, a note issued offline, is voided locally after the consent.
  presenter->vistos.clear();
  w.acEntrarContingencia->trigger();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Operação Realizada!")});
  bvtest::Executa(*conn, QStringLiteral("insert into nfce (codvenda, status) values (:p1, 'Contingência')"),
          {{"p1", pedidos[2]}});
  ASSERT_EQ(Estado(pedidos[2]), "Contingência livro 1");
  w.cbStatus->setCurrentText(QStringLiteral("Contingência")); // the list read again
  ASSERT_EQ(w.DBGrid1->rowCount(), 1);
  comando(w.btnCancelar, pedidos[2], false);
  EXPECT_EQ(Estado(pedidos[2]), "Contingência livro 1");
  comando(w.btnCancelar, pedidos[2], true);
  EXPECT_EQ(Estado(pedidos[2]), "Contingência Inut. livro 0");
  EXPECT_EQ(servicos(), QString());
}

// "Selecionar Pedido para Transformar em NFC-e": the window over the station's closed orders; a click on a
// marker ticks and counts, "Confirmar" turns the ticked one; afterwards the viewer lists every order again.
TEST_F(VisualizarPedidos, TheSelectionWindowTurnsTheTickedOrder)
{
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  w.cbTipo->setCurrentText(QStringLiteral("Pedido"));
  ASSERT_TRUE(w.acSelecionarPedido->isVisible());
  bvtest::Executa(*conn, QStringLiteral("update nfce set status = 'Cancelado' where codvenda = :p1"),
          {{"p1", pedidos[0]}});
  QString total;
  int linhas = -1;
  int fora = -1; // how far the window's centre lies from the screen's
  QStringList janela;
  presenter->janelas = {[&](bv::ui::PedidoJanela& p) {
    QTimer::singleShot(0, [&] {
      auto* s = qobject_cast<TFSelecionarPDVPedido*>(QApplication::activeModalWidget());
      ASSERT_NE(s, nullptr);
      fora = (s->frameGeometry().center() - s->screen()->availableGeometry().center()).manhattanLength();
      linhas = s->dgListaPedido->rowCount();
      // What the operator meets: the tool window's caption, the ticked date box, the zero total, the
      // payment panel, the picture buttons and the grid's menu.
      QStringList vista = {s->windowTitle(), s->windowFlags().testFlag(Qt::Tool) ? "tool" : "",
                           s->cbManterData->text(), s->cbManterData->isChecked() ? "ticked" : "", s->lbTotal->text()};
      for (const QToolButton* b : {s->btnConfirmar, s->btnCancelar})
        vista << b->text() + (b->icon().isNull() || b->toolButtonStyle() != Qt::ToolButtonTextUnderIcon ? "" : " picture");
      for (const QAction* a : s->menuPedidos->actions()) vista << a->text();
      const QWidget* painel = s->dgListaPagamento->parentWidget();
      vista << QString::number(painel->width());
      for (const QLabel* l : painel->findChildren<QLabel*>()) vista << l->text();
      for (const QLabel* l : s->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) vista << l->text();
      janela = vista;
      const int linha = Linha(s->Regras.Lista, pedidos[2]);
      QTest::mouseClick(s->dgListaPedido->viewport(), Qt::LeftButton, {},
                        s->dgListaPedido->visualItemRect(s->dgListaPedido->item(linha, 0)).center());
      total = s->lbTotal->text();
      // An order of days ago with the date box unticked by its key: its NFC-e goes out with today's date.
      bvtest::Executa(*conn, QStringLiteral("update venda set dataemisao = current_date - 3 where codvenda = :p1"),
                      {{"p1", pedidos[2]}});
      s->cbManterData->setFocus();
      QTest::keyClick(s->cbManterData, Qt::Key_Space);
      presenter->respostas = {{QStringLiteral("Deseja Transformar os Pedidos Fechados e Selecionados em NFC-e?"), true}};
      s->btnConfirmar->click();
      s->btnCancelar->click();
    });
    return bv::ui::TratadorDe(QStringLiteral("TFSelecionarPDVPedido"))(p);
  }};
  w.acSelecionarPedido->trigger();
  EXPECT_TRUE(presenter->excecoes.isEmpty()) << presenter->excecoes.join('|').toStdString();
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFSelecionarPDVPedido")});
  EXPECT_EQ(linhas, 2); // the cancelled order is not offered
  EXPECT_EQ(janela, (QStringList{"Selecionar Pedido", "tool", "Manter Data do Pedido", "ticked", "R$ 0.00",
                                 "Confirmar picture", "Cancelar picture", "Selecionar Todos", "Desmarcar Todos", "234",
                                 "Forma de Pagamento", "R$ 0.00", "Total Marcado"}));
  EXPECT_LE(fora, 2) << "centred on the screen";
  EXPECT_GE(fora, 0);
  EXPECT_EQ(total, QStringLiteral("R$ ") +
                       Texto(*conn,
                             QStringLiteral("select to_char(valortotalnf, 'FM999990D00') from venda "
                                            "where codvenda = :p1"),
                             {{"p1", pedidos[2]}})
                           .replace('.', ','));
  EXPECT_EQ(Estado(pedidos[2]), "Transmitida livro 1");
  EXPECT_EQ(Texto(*conn, QStringLiteral("select (dataemisao = current_date)::text from venda where codvenda = :p1"),
                  {{"p1", pedidos[2]}}),
            QStringLiteral("true"));
  EXPECT_EQ(Estado(pedidos[1]), "Fechado livro 1");
  EXPECT_EQ(w.DBGrid1->rowCount(), 2); // both orders left, the selection over
}

} // namespace

} // namespace test_visualizarpedidos_ui
