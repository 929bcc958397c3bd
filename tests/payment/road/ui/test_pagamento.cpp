// The payment screen driven with keys over sales of the test shop: cash with change, two forms, the forms'
// surcharge and discount, the POS number, the static PIX code read back by zbarimg, an exchange coupon,
// leaving refused while payments exist, and "Fechar" handing the paid sale to the finishing hook once.
#include "entities/sale/Controller.Venda.h"
#include "fiscal/nfce/bvNFe.h"
#include "fiscal/nfe/webservices/KitNFe.h"
#include "frame/bvGanchos.h"
#include "frame/dbDMConexao.h"
#include "frame/uCarregando.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uPedidosJanela.h"
#include "frame/uSelecionaClienteRegras.h"
#include "frame/ui/uQrCode.h"
#include "payment/road/uDadosPagamentoPDV.h"
#include "payment/road/ui/bvLigacaoPaymentRoadUi.h"
#include "payment/road/ui/uDescAcrescVenda.h"
#include "payment/road/ui/uObservacaoExtendida.h"
#include "payment/road/ui/uPagamento.h"
#include "support/bvTestLigacaoCongelada.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestMain.h"
#include "support/bvTestPagamento.h"
#include "support/fakes/bvRelayTcp.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QRect>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace test_pagamento {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

BVTEST_USE_QAPPLICATION();

using namespace bvtest;
namespace g = bv::pagamento::ganchos;

namespace {

class TelaPagamento : public AmbientePagamento {
protected:
  std::unique_ptr<TFPagamento> w;
  bvtest::VendaPagamentoTeste venda;
  std::vector<int>& fechadas = venda.fechadas;

  void Abre()
  {
    DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
    venda.aoFechar = [](int, bool semImpressao) {
      EXPECT_FALSE(semImpressao);
      return true;
    };
    w = std::make_unique<TFPagamento>(venda);
    w->show();
    QApplication::processEvents();
  }
  void TearDown() override
  {
    w.reset();
    AmbientePagamento::TearDown();
  }
  // Enter on the form, chosen in the combo with the keyboard on it.
  void EnterNaForma(int forma)
  {
    w->dblFormaPagamento->setCurrentIndex(w->dblFormaPagamento->findData(forma));
    w->dblFormaPagamento->setFocus();
    QTest::keyClick(w->dblFormaPagamento, Qt::Key_Return);
    QApplication::processEvents();
  }
  // Enter on the form (the amount is preset), then the amount typed and Enter.
  void Paga(int forma, const QString& valor)
  {
    w->dblFormaPagamento->setCurrentIndex(w->dblFormaPagamento->findData(forma));
    w->dblFormaPagamento->setFocus();
    QTest::keyClick(w->dblFormaPagamento, Qt::Key_Return);
    if (!valor.isNull()) w->edtValorPago->setText(valor);
    QTest::keyClick(w->edtValorPago, Qt::Key_Return);
    QApplication::processEvents();
  }
};

TEST_F(TelaPagamento, SalesPaidOnScreen)
{
  const struct {
    const char* caso;
    const char* preparo;
    std::vector<std::pair<int, const char*>> pagamentos;
    const char* recebido;
    const char* troco;
    const char* total;
    int linhas;
  } casos[] = {
      {"cash 100.00 on 80.00", nullptr, {{Dinheiro, "100,00"}}, "100,00", "20,00", "80,00", 1},
      {"two forms on 50.00",
       "update produtovenda set valortotal = 25; update venda set valortotalproduto = 50, valortotalnf = 50",
       {{Dinheiro, "30,00"}, {Dinheiro, "25,50"}}, "55,50", "5,50", "50,00", 2},
      {"preset amount with the remaining", nullptr, {{Dinheiro, nullptr}}, "80,00", "0,00", "80,00", 1},
      {"surcharge form then cash", nullptr, {{Acrescimo, "50,00"}, {Dinheiro, "30,00"}}, "85,00", "0,00", "85,00", 2},
      {"discount form then cash", nullptr, {{Desconto, "40,00"}, {Dinheiro, "40,00"}}, "78,00", "0,00", "78,00", 2},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    if (k.preparo) Executa(k.preparo);
    presenter->padrao = true;
    fechadas.clear();
    Abre();
    // Nothing paid yet: the subtotal in the caption, the whole total still to pay.
    const QString inicial = k.preparo ? QStringLiteral("50,00") : QStringLiteral("80,00");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pagamentos - Subtotal: R$ ") + inicial);
    EXPECT_EQ(w->edtRecebido->text() + '|' + w->edtRestante->text() + '|' + w->edtTroco->text(),
              QStringLiteral("0,00|") + inicial + QStringLiteral("|0,00"));
    for (const auto& [forma, valor] : k.pagamentos)
      Paga(forma, valor ? QString::fromUtf8(valor) : QString());
    EXPECT_EQ(w->edtRecebido->text(), QString::fromUtf8(k.recebido));
    EXPECT_EQ(w->edtTroco->text(), QString::fromUtf8(k.troco));
    ASSERT_EQ(w->DBGrid1->rowCount(), k.linhas);
    EXPECT_EQ(w->DBGrid1->item(k.linhas - 1, 2)->text(), QString::fromUtf8(k.troco)) << "the line's own change";
    EXPECT_EQ(w->edtValorTotal->text(), QString::fromUtf8(k.total));
    EXPECT_EQ(w->edtRestante->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->DBGrid1->rowCount(), k.linhas);
    EXPECT_EQ(w->dblFormaPagamento->currentData().toInt(), Dinheiro); // back to cash after each line
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(fechadas, std::vector<int>{10});
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    TearDown();
  }
}

// The payment lines show their selected row white on the system's highlight, with the focus on the list or
// elsewhere, whatever the system's palette draws for a list without the focus.
// The tool window in the middle of the screen, and every caption of it: the fields' labels, the list's titles, the keys' reminder in grey, the
// deletion menu and the touch buttons, each with its picture above its caption.
// Each refresh of the window shows the sale on the till's main window again.
TEST_F(TelaPagamento, EachRefreshShowsTheSaleOnTheMainWindowAgain)
{
  Abre();
  bv::db::Query& tela = bv::pdv::Estacao().TelaVenda().Venda;
  tela.Close();
  Paga(Dinheiro, QStringLiteral("30,00"));
  ASSERT_TRUE(tela.Active());
  EXPECT_EQ(tela.FieldByName(u"codvenda").AsInteger(), 10);
}

TEST_F(TelaPagamento, TheWindowShowsItsCaptionsListTitlesKeysAndMenu)
{
  Abre();
  EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(w->windowFlags() &
               (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint))
      << "no system buttons";
  EXPECT_LE((w->frameGeometry().center() - w->screen()->availableGeometry().center()).manhattanLength(), 2)
      << "centred on the screen, at its height";
  QStringList titulos;
  for (int c = 0; c < w->DBGrid1->columnCount(); ++c)
    if (!w->DBGrid1->isColumnHidden(c)) titulos << w->DBGrid1->horizontalHeaderItem(c)->text();
  EXPECT_EQ(titulos, (QStringList{"Forma de Pagamento", "Valor Pago", "Troco"}));
  QStringList dados;
  for (const QLabel* l : w->pnDadosPagamento->findChildren<QLabel*>())
    if (l != w->DBText1 && l != w->DBText2) dados << l->text();
  dados.sort();
  EXPECT_EQ(dados, (QStringList{"CPF / CNPJ", "Consumidor", "Ctrl + D - Desc. / Acrésc.", "Formas De Pagamentos",
                                "Frete", "Restante", "Total", "Total Recebido", "Troco", "Valor Recebido"}));
  QStringList obs;
  for (const QLabel* l : w->pobservacao->findChildren<QLabel*>())
    obs << l->text();
  EXPECT_EQ(obs, QStringList{"Observação"});
  QStringList legenda;
  for (const QLabel* l : w->pBotoes->findChildren<QLabel*>()) {
    if (l->text() == u"F2 - Cupom Desconto") {
      EXPECT_FALSE(l->isVisibleTo(w.get())) << "never shown";
      continue;
    }
    legenda << l->text();
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::gray)) << l->text().toStdString();
  }
  legenda.sort();
  EXPECT_EQ(legenda, (QStringList{"F1 - Forma De Pagamento", "F10 - Cliente", "F11 - Observação", "F12 - Entrega",
                                  "F6 - CPF/CNPJ ", "F7 - Bairros", "F8 - Excluir Pagamento",
                                  "F9   - Excluir Cliente"}));
  EXPECT_EQ(w->lbBairros->text(), "F7 - Bairros");
  EXPECT_EQ(w->BitBtn1->text() + '|' + w->BitBtn2->text(), QStringLiteral("Fechar|Cancelar"));
  EXPECT_EQ(w->menuExcluirPagamentoSelecionado->text() + '|' + w->menuExcluirTodosPagamentos->text(),
            QStringLiteral("Excluir Pagamento Selecionado|Excluir Todos"));
  QStringList opcoes;
  for (const QToolButton* b : w->pnOpcoes->findChildren<QToolButton*>()) {
    opcoes << b->text();
    EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << b->text().toStdString();
  }
  EXPECT_EQ(opcoes, (QStringList{"Forma de Pagamento", "Cliente", "Excluir Pagamento", "Observação", "Entrega",
                                 "Desconto", "Zerar Desconto"}));
}

TEST_F(TelaPagamento, ThePaymentLinesShowTheSelectedRowWhiteOnTheHighlight)
{
  const QPalette sistema = QApplication::palette();
  QPalette cinza = sistema;
  cinza.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
  for (auto grupo : {QPalette::Active, QPalette::Inactive})
    cinza.setColor(grupo, QPalette::HighlightedText, Qt::black);
  QApplication::setPalette(cinza);
  const struct Volta {
    QPalette p;
    ~Volta() { QApplication::setPalette(p); }
  } volta{sistema};
  Abre();
  Paga(Dinheiro, QStringLiteral("30,00"));
  ASSERT_EQ(w->DBGrid1->rowCount(), 1);
  for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
    EXPECT_EQ(w->DBGrid1->palette().color(grupo, QPalette::Highlight).name(),
              sistema.color(QPalette::Active, QPalette::Highlight).name());
    EXPECT_EQ(w->DBGrid1->palette().color(grupo, QPalette::HighlightedText).name(), QStringLiteral("#ffffff"));
  }
}

// The link goes silent while the window reads the sale's payments: the operator is told at the statement's
// own limit, with no new connection waited for, the loading window ends and the window closes without a
// payment; any other failure there leaves the window open without a message.
TEST_F(TelaPagamento, ALinkLostWhileTheWindowOpensClosesItWithTheMessage)
{
  bvtest::fakes::Relay relay(bvtest::PgSchema().port);
  bv::db::Connection& conexao = *Conexao();
  int conexoes = -1;
  bvtest::CongelaNoComando(relay, conexao, bvtest::Executado(QStringLiteral("pgtomovimentoecf")), conexoes);
  TFuncoesUteis::Carregando(TCInicio);
  Abre();
  bv::db::Connection::SetMonitor(nullptr);
  QApplication::processEvents();
  EXPECT_GE(conexoes, 1) << "the link went silent while the window opened";
  EXPECT_EQ(relay.Conexoes(), conexoes) << "no new connection waited for before the operator was told";
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro de Conexão com o Banco de Dados")});
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->result(), int(QDialog::Rejected));
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe()) << "the loading window ended";
  relay.Freeze(false);
  relay.Cut();
  conexao.Disconnect();
  conexao.SetPort(bvtest::PgSchema().port);
  conexao.SetCommandTimeout(bv::db::Connection::DefaultCommandTimeout);
  EXPECT_TRUE(fechadas.empty());
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), "0");
}

// Any other failure while the window opens (the payments unreadable) leaves it open without a message, and
// ends the loading window the opening started.
TEST_F(TelaPagamento, AnotherFailureWhileTheWindowOpensLeavesItOpenWithoutTheLoadingWindow)
{
  TFuncoesUteis::Carregando(TCInicio);
  {
    const auto falha =
        bvtest::FalhaBanco::SemRelacao(QStringLiteral("pgtomovimentoecf"), QStringLiteral("table"));
    Abre();
  }
  QApplication::processEvents();
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(u'|').toStdString();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe()) << "the loading window ended";
}

// The keyboard goes back to the forms of payment for the rest.
TEST_F(TelaPagamento, FecharRefusedWhileSomethingRemains)
{
  Abre();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 30000));
  Paga(Dinheiro, QStringLiteral("30,00"));
  EXPECT_EQ(w->edtRestante->text(), QStringLiteral("50,00"));
  w->BitBtn1->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), w->BitBtn1);
  QTest::keyClick(w->BitBtn1, Qt::Key_Return);
  EXPECT_TRUE(fechadas.empty());
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Total Recebido Inferior ao Total!"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->dblFormaPagamento; }, 30000))
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

TEST_F(TelaPagamento, LeavingRefusedWhilePaymentsExist)
{
  Abre();
  Paga(Dinheiro, QStringLiteral("30,00"));
  QTest::keyClick(w->dblFormaPagamento, Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(presenter->Textos().last(),
            QStringLiteral("Atenção, Para Voltar à Tela de Registro de Produtos Exclua os Pagamentos!"));
  Executa("update pgtomovimentoecf set cancelado = true");
  QTest::keyClick(w->dblFormaPagamento, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->result(), int(QDialog::Rejected));
}

TEST_F(TelaPagamento, TheKeyboardAndMouseAreFreedWhenTheWindowEnds)
{
  Abre();
  ASSERT_TRUE(estacao);
  estacao->TecladoBloqueado = true;
  QTest::keyClick(w->dblFormaPagamento, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(estacao->TecladoBloqueado);
}

TEST_F(TelaPagamento, PosCardLineAsksItsAuthorisationNumber)
{
  Config(QStringLiteral("pdvinformacomprovantepos = true"));
  presenter->campos = {QStringLiteral("998877")};
  Abre();
  Paga(Pos, QStringLiteral("80,00"));
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->camposVistos[0].Rotulo, QStringLiteral("Informe o Número da Autorização."));
  EXPECT_EQ(Texto("select nsu from pgtomovimentoecf"), QStringLiteral("998877"));
}

TEST_F(TelaPagamento, PixFormShowsTheStaticCodeOfTheAmount)
{
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  Executa("delete from emitente; delete from cidade where codcidade = 1; "
          "delete from regimetributario where codregime = 1;"
          "insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (1, 4106902, 'Curitiba', 'PR');"
          "insert into regimetributario (codregime, nomeregime) values (1, 'Simples Nacional');"
          "insert into emitente (codemitente, cnpjcpf, razaosocial, codcidade, codregime, cep) "
          "values (1, '11.222.333/0001-81', 'Loja Teste', 1, 1, '80000-000')");
  TDMConexao conexao; // the emitter of the code
  SetCoordinates(conexao.DBPostgres, PgSchema());
  conexao.DBPostgres.Connect();
  QString lido, pedido;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto* qr = dynamic_cast<TPedidoQrCode*>(&p);
    EXPECT_NE(qr, nullptr);
    if (!qr) return false;
    pedido = qr->strQrCode;
    TFQrCode janela;
    janela.strQrCode = qr->strQrCode;
    janela.show();
    const QString arquivo = pasta.filePath(QStringLiteral("pix.png"));
    EXPECT_TRUE(janela.Image2->pixmap().toImage().save(arquivo));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), arquivo});
    EXPECT_TRUE(zbar.waitForStarted(10000)) << "zbarimg is needed (zbar-tools)";
    EXPECT_TRUE(zbar.waitForFinished(30000));
    lido = QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    return true;
  });
  Abre();
  Paga(Pix, QStringLiteral("80,00"));
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFQrCode")}) << presenter->Textos().join(u'|').toStdString();
  EXPECT_EQ(lido, pedido);
  EXPECT_TRUE(lido.startsWith(QStringLiteral("000201")));
  EXPECT_TRUE(lido.contains(QStringLiteral("loja@exemplo.com.br")));
  EXPECT_TRUE(lido.contains(QStringLiteral("540580.00"))); // field 54, the amount
}

// Enter on the amount records the line under the loading window, then shows the sale and its lines anew,
// and only then writes the payment's own step and offers the recorded line's static PIX code.
TEST_F(TelaPagamento, AnAmountIsRecordedUnderTheLoadingWindowAndItsStepsFollowTheRefresh)
{
  Abre();
  QStringList etapas;
  bool carregandoAoGravar = false;
  bv::ganchos::EtapaMarcada = [&](const QString& e) {
    if (e.startsWith(QStringLiteral("    InserePagamento: Salvar")))
      carregandoAoGravar = bv::app::GetIndicadorCarregando()->Existe();
    if (!e.startsWith(QStringLiteral("    InserePagamento"))) etapas << e;
  };
  struct Solta {
    ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
  } solta;
  Paga(Dinheiro, QStringLiteral("30,00"));
  EXPECT_EQ(Linhas(), 1);
  EXPECT_TRUE(carregandoAoGravar) << "the loading window is shown while the line is recorded";
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe()) << "and ended with the Enter";
  EXPECT_EQ(etapas, (QStringList{
                        "  (operador digitando o valor do pagamento)",
                        "    AtualizaAposPagamento: AtualizaVenda (GetVenda + ExibeValores + AtualizaVendaAberta)",
                        "    AtualizaAposPagamento: AtualizaListas (formas de pagamento + pagamentos da venda)",
                        "  Pagamento: AtualizaAposPagamento (recarrega venda + listas)",
                        "  Pagamento: GerarQRCodeEstatico"}));
  // A negative amount records nothing and still ends the same way, without a code to show.
  etapas.clear();
  Paga(Dinheiro, QStringLiteral("-5,00"));
  EXPECT_EQ(Linhas(), 1);
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  EXPECT_EQ(etapas.size(), 4) << etapas.join(u'|').toStdString();
}

// A failure while a typed amount is recorded still gives the window back: enabled, the sale and its lines
// read again, the keyboard on the forms and the loading window ended; the error is told.
TEST_F(TelaPagamento, AFailureWhileAnAmountIsRecordedGivesTheWindowBack)
{
  Abre();
  Paga(Dinheiro, QStringLiteral("30,00"));
  QApplication::setActiveWindow(w.get());
  presenter->vistos.clear();
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("nfce"), QStringLiteral("table"));
    Paga(Dinheiro, QStringLiteral("10,00"));
  }
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro ao gravar o pagamento")});
  EXPECT_EQ(Linhas(), 1);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  EXPECT_EQ(w->edtRecebido->text() + '|' + w->edtRestante->text(), QStringLiteral("30,00|50,00"));
  EXPECT_EQ(w->DBGrid1->rowCount(), 1);
  EXPECT_TRUE(w->PodeExitValorPago);
  EXPECT_EQ(QApplication::focusWidget(), w->dblFormaPagamento);
  // The window goes on taking payments.
  Paga(Dinheiro, QStringLiteral("10,00"));
  EXPECT_EQ(Linhas(), 2);
}

TFObservacaoExtendida* JanelaObservacaoAberta()
{
  for (QWidget* j : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<TFObservacaoExtendida*>(j); w && w->isVisible()) return w;
  ADD_FAILURE() << "the observation window is not open";
  return nullptr;
}

// The long observation: the memo starts from the text given, "Confirmar" gives back what was typed, and Esc
// in the memo leaves as "C&ancelar" does, with the text as it was.
TEST(JanelaObservacao, ConfirmarGivesBackTheTextAndEscLeavesItAsItWas)
{
  QString texto = QStringLiteral("antes");
  QString visto;
  QTimer::singleShot(0, [&visto] {
    auto* w = JanelaObservacaoAberta();
    if (!w) return;
    visto = w->mObservacao->toPlainText();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Observação"));
    // A tool window of 528 by 382 in the middle of the screen, its title centred over the memo.
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(w->size(), QSize(528, 382));
    EXPECT_LE((w->frameGeometry().center() - w->screen()->availableGeometry().center()).manhattanLength(), 2);
    const auto* titulo = w->findChild<QLabel*>(QStringLiteral("lbTitulo"));
    EXPECT_TRUE(titulo && titulo->text() == QStringLiteral("Observação") &&
                (titulo->alignment() & Qt::AlignHCenter) == Qt::AlignHCenter);
    EXPECT_EQ(w->btnConfirmar->text() + '|' + w->btnCancelar->text(), QStringLiteral("Confirmar|C&ancelar"));
    w->mObservacao->setPlainText(QStringLiteral("depois\nsegunda linha"));
    w->btnConfirmar->click();
  });
  EXPECT_TRUE(TFObservacaoExtendida::Edita(texto));
  EXPECT_EQ(visto, QStringLiteral("antes"));
  EXPECT_EQ(texto, QStringLiteral("depois\nsegunda linha"));

  QTimer::singleShot(0, [] {
    auto* w = JanelaObservacaoAberta();
    if (!w) return;
    w->mObservacao->setPlainText(QStringLiteral("descartado"));
    w->mObservacao->setFocus();
    QTest::keyClick(w->mObservacao, Qt::Key_Escape);
  });
  EXPECT_FALSE(TFObservacaoExtendida::Edita(texto));
  EXPECT_EQ(texto, QStringLiteral("depois\nsegunda linha"));
}

TEST_F(TelaPagamento, ExchangeCouponPaysItsNetValueOnce)
{
  Executa("insert into cupomdetroca (codcupomdetroca, codvenda, status, sequencia) "
          "select 5, 10, 'Não Utilizado', min(sequencia) from produtovenda where codvenda = 10 and codproduto = 901");
  presenter->padrao = true;
  presenter->campos = {QStringLiteral("5"), QStringLiteral("5")};
  Abre();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->dblFormaPagamento; }, 30000));
  // An amount typed before the coupon's form was chosen goes with the coupon's line.
  w->edtValorPago->setText(QStringLiteral("30,00"));
  w->dblFormaPagamento->setCurrentIndex(w->dblFormaPagamento->findData(Troca));
  // The sale is read again under the loading window, which ends with the Enter.
  std::optional<bool> carregandoAoAtualizar;
  bv::ganchos::EtapaMarcada = [&](const QString& e) {
    if (!carregandoAoAtualizar && e.startsWith(QStringLiteral("    AtualizaAposPagamento: AtualizaVenda")))
      carregandoAoAtualizar = bv::app::GetIndicadorCarregando()->Existe();
  };
  struct Solta {
    ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
  } solta;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(carregandoAoAtualizar, std::optional<bool>(true));
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  EXPECT_EQ(Texto("select status from cupomdetroca"), QStringLiteral("Utilizado"));
  EXPECT_EQ(w->edtRecebido->text(), QStringLiteral("40,00"));
  EXPECT_EQ(w->DBGrid1->rowCount(), 1) << "listed at once";
  // The keyboard is back on the forms, as after any payment: the next Enter takes the cash typed.
  ASSERT_EQ(QApplication::focusWidget(), w->dblFormaPagamento);
  EXPECT_EQ(w->dblFormaPagamento->currentData().toInt(), Dinheiro);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w->edtValorPago);
  EXPECT_EQ(w->edtValorPago->text(), QStringLiteral("40,00")); // the rest
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50,00"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(w->edtTroco->text(), QStringLiteral("10,00"));
  w->dblFormaPagamento->setCurrentIndex(w->dblFormaPagamento->findData(Troca));
  QTest::keyClick(w->dblFormaPagamento, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Cupom de Troca Já Utilizado!"));
  EXPECT_EQ(w->dblFormaPagamento->currentData().toInt(), Dinheiro); // fallen back to form 1
  EXPECT_EQ(Linhas(), 2);
}

// The window is held while a line is recorded, a typed amount's or a coupon's, and free again afterwards:
// the refusal the recording shows (the NFC-e was already tried) finds it disabled.
TEST_F(TelaPagamento, TheWindowIsHeldWhileALineIsRecorded)
{
  Executa("insert into cupomdetroca (codcupomdetroca, codvenda, status, sequencia) "
          "select 5, 10, 'Não Utilizado', min(sequencia) from produtovenda where codvenda = 10 and codproduto = 901");
  Executa("update venda set cnfe = 3 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')");
  const QString recusa = QStringLiteral("Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!");
  presenter->padrao = true;
  presenter->campos = {QStringLiteral("5")};
  Abre();
  std::vector<bool> habilitada;
  presenter->aoMostrar = [&](const bv::ui::Prompt& p) {
    if (p.Texto == recusa) habilitada.push_back(w->isEnabled());
  };
  for (const bool cupom : {true, false}) {
    SCOPED_TRACE(cupom ? "an exchange coupon" : "a typed amount");
    habilitada.clear();
    if (cupom) {
      EnterNaForma(Troca);
    } else {
      Paga(Dinheiro, QStringLiteral("10,00"));
    }
    EXPECT_EQ(habilitada, std::vector<bool>{false});
    EXPECT_TRUE(w->isEnabled());
  }
  presenter->aoMostrar = nullptr;
  EXPECT_EQ(Linhas(), 0);
  EXPECT_EQ(Texto("select status from cupomdetroca"), QStringLiteral("Não Utilizado"));
}

// A coupon form whose number is left empty is told so, records nothing and falls back to form 1.
TEST_F(TelaPagamento, AnEmptyCouponNumberIsTold)
{
  // A number left empty is told; the prompt cancelled says nothing. Either way no line is recorded without a
  // coupon: the Enter goes on with form 1.
  const struct {
    const char* caso;
    std::optional<QString> numero;
    QStringList mensagens;
  } casos[] = {
      {"left empty", QStringLiteral("  "), {QString::fromUtf8("Nº do Cupom de Troca Não Informado!")}},
      {"prompt cancelled", std::nullopt, {}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    presenter->camposVistos.clear();
    presenter->campos = {k.numero};
    Abre();
    EnterNaForma(Troca);
    EXPECT_EQ(presenter->Textos(), k.mensagens);
    ASSERT_EQ(presenter->camposVistos.size(), 1u);
    EXPECT_EQ(presenter->camposVistos[0].Titulo, QStringLiteral("Cupom de Troca"));
    EXPECT_EQ(presenter->camposVistos[0].Rotulo, QString::fromUtf8("Informe o Nº do Cupom de Troca:"));
    EXPECT_TRUE(presenter->camposVistos[0].Texto.isEmpty()) << "asked with no number proposed";
    EXPECT_EQ(w->dblFormaPagamento->currentData().toInt(), Dinheiro);
    EXPECT_EQ(Linhas(), 0);
    // The Enter goes on with form 1: its amount is offered, the keyboard stays on the forms.
    EXPECT_EQ(w->edtValorPago->text(), QStringLiteral("80,00"));
    EXPECT_EQ(QApplication::focusWidget(), w->dblFormaPagamento);
    TearDown();
  }
}

// The coupon's other answers: a number of letters is looked up as 0 and not found, the question names the
// item and its net value and a Não falls back (form 1, what remains offered), a coupon worth nothing
// confirmed records nothing and ends as after a line. None records a line; each ends on the forms with cash.
TEST_F(TelaPagamento, ACouponNotFoundRefusedOrWorthNothingRecordsNoLine)
{
  const struct {
    const char* caso;
    const char* numero;
    bool sim;
    const char* desconto;
    QStringList mensagens;
    const char* oferecido;
    int forma; // falling back gives the form of code 1; a refresh, the one described "Dinheiro"
  } casos[] = {
      {"letters", "abc", true, "0", {QString::fromUtf8("Cupom de Troca Não Localizado!")}, "80,00", 1},
      {"answered Não", "5", false, "0", {QString::fromUtf8("Descrição: Arroz\r R$: 40,00")}, "80,00", 1},
      {"worth nothing", "5", true, "40", {QString::fromUtf8("Descrição: Arroz\r R$: 0,00")}, "", SemTroco},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa(QString::fromUtf8("update formapagamento set descricao = 'Espécie' where codformapagamento = 1;"
                              "update formapagamento set descricao = 'Dinheiro' where codformapagamento = 2"));
    Executa("insert into cupomdetroca (codcupomdetroca, codvenda, status, sequencia) select 5, 10, 'Não Utilizado', "
            "min(sequencia) from produtovenda where codvenda = 10 and codproduto = 901");
    Executa(QStringLiteral("update produtovenda set desconto = %1 where codvenda = 10 and codproduto = 901")
                .arg(QLatin1String(k.desconto)));
    presenter->padrao = k.sim;
    presenter->campos = {QString::fromUtf8(k.numero)};
    Abre();
    EnterNaForma(Troca);
    EXPECT_EQ(presenter->Textos(), k.mensagens);
    EXPECT_EQ(Linhas(), 0);
    EXPECT_EQ(Texto("select status from cupomdetroca"), QString::fromUtf8("Não Utilizado"));
    EXPECT_EQ(w->dblFormaPagamento->currentData().toInt(), k.forma);
    EXPECT_EQ(w->edtValorPago->text(), QString::fromUtf8(k.oferecido));
    EXPECT_EQ(QApplication::focusWidget(), w->dblFormaPagamento);
    TearDown();
  }
}

// The form offered after each line is the one described "Dinheiro", in any case of letters; without one, the
// list's first form.
TEST(FormaPadraoPagamento, DinheiroInAnyCaseElseTheFirstForm)
{
  using F = TPagamentoRegras::TForma;
  const struct {
    const char* caso;
    std::vector<F> formas;
    int esperada;
  } casos[] = {
      {"cash among others", {{3, QStringLiteral("Cartão"), {}}, {1, QStringLiteral("Dinheiro"), {}}}, 1},
      {"upper case", {{3, QStringLiteral("Cartão"), {}}, {7, QStringLiteral("DINHEIRO"), {}}}, 7},
      {"no cash", {{3, QStringLiteral("Cartão"), {}}, {5, QStringLiteral("PIX"), {}}}, 3},
      {"cash in a longer name", {{3, QStringLiteral("Cartão"), {}}, {6, QStringLiteral("Dinheiro Troco"), {}}}, 3},
      {"empty list", {}, 0},
  };
  for (const auto& k : casos)
    EXPECT_EQ(TPagamentoRegras::FormaPadrao(k.formas), k.esperada) << k.caso;
}

} // namespace

namespace {

TEST_F(TelaPagamento, TheFormsListDropsBelowItsFieldAndIsDrivenByKeys)
{
  Abre();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 30000));
  QComboBox* formas = w->dblFormaPagamento;
  ASSERT_GE(formas->count(), 2);
  formas->setCurrentIndex(0);
  formas->setFocus();
  QWidget* lista = formas->view()->window();
  const auto abre = [&] {
    QTest::keyClick(formas, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->isVisible(); }, 30000));
  };
  const auto tecla = [](Qt::Key k) {
    QWindow* janela = QGuiApplication::focusWindow();
    ASSERT_TRUE(janela) << "the keyboard reaches no window";
    QTest::keyClick(janela, k);
  };
  abre();
  EXPECT_GE(lista->geometry().top(), formas->mapToGlobal(QPoint(0, formas->height())).y() - 1)
      << "the list opens over its field, where the opening click's release picks a form";
  // Esc closes the list only; the arrows and Enter choose.
  tecla(Qt::Key_Down);
  tecla(Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !lista->isVisible(); }, 30000));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(formas->currentIndex(), 0);
  abre();
  tecla(Qt::Key_Down);
  tecla(Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !lista->isVisible(); }, 30000));
  EXPECT_EQ(formas->currentIndex(), 1);
  QTest::keyClick(formas, Qt::Key_Up);
  EXPECT_EQ(formas->currentIndex(), 0) << "the closed field's arrows choose too";
  EXPECT_TRUE(w->isVisible());
}

// The road by keys alone, each key to the focused control: the window opens on the forms (their label
// bold), an amount typed there goes nowhere, Enter moves to the amount (its label bold), Enter pays, and
// Enter on "Fechar" (bold while focused) finishes the sale.
TEST_F(TelaPagamento, TheKeyboardsPlaceIsMarkedAndAKeyThatPicksNoFormGoesNowhere)
{
  bv::LigaPaymentRoadUi(); // as the program wires its windows: a focused button's caption bold
  presenter->padrao = true;
  Abre();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 30000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->dblFormaPagamento; }, 30000));
  auto* formas = w->findChild<QLabel*>("lbFormaPagamento");
  auto* valor = w->findChild<QLabel*>("lbValorRecebido");
  ASSERT_TRUE(formas && valor);
  const auto marcas = [&] {
    return QStringList{formas->font().bold() ? "formas" : "", valor->font().bold() ? "valor" : "",
                       w->BitBtn1->font().bold() ? "fechar" : "", w->BitBtn2->font().bold() ? "cancelar" : ""}
        .join(QLatin1Char(' '))
        .simplified();
  };
  const auto tecla = [](Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k);
    QApplication::processEvents();
  };
  EXPECT_EQ(marcas(), "formas");
  // The cues move nothing: every field keeps its place wherever the keyboard is.
  const auto lugares = [&] {
    std::vector<QRect> r;
    for (const QWidget* c : std::initializer_list<const QWidget*>{formas, valor, w->dblFormaPagamento, w->edtValorPago,
                                                                  w->BitBtn1, w->BitBtn2})
      r.push_back(c->geometry());
    return r;
  };
  const std::vector<QRect> lugar = lugares();
  const int forma = w->dblFormaPagamento->currentIndex();
  const QString presetado = w->edtValorPago->text();
  QTest::keyClicks(QApplication::focusWidget(), "90,");
  EXPECT_EQ(w->dblFormaPagamento->currentIndex(), forma);
  EXPECT_EQ(w->edtValorPago->text(), presetado) << "a key on the forms changed another field";
  EXPECT_EQ(QApplication::focusWidget(), w->dblFormaPagamento);
  EXPECT_TRUE(TPagamentoRegras::LetraDeForma(u'e', {QString::fromUtf8("Cartão de Débito")}));
  EXPECT_TRUE(TPagamentoRegras::LetraDeForma(u'A', {QString::fromUtf8("Cartão")})) << "accents and case aside";
  EXPECT_FALSE(TPagamentoRegras::LetraDeForma(u'9', {QString::fromUtf8("Dinheiro")}));
  tecla(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w->edtValorPago);
  EXPECT_EQ(marcas(), "valor");
  EXPECT_EQ(lugares(), lugar) << "the amount's cue moved the fields";
  QTest::keyClicks(QApplication::focusWidget(), "100,00");
  tecla(Qt::Key_Return);
  EXPECT_EQ(w->edtTroco->text(), QStringLiteral("20,00"));
  ASSERT_EQ(QApplication::focusWidget(), w->BitBtn1);
  EXPECT_EQ(marcas(), "fechar");
  EXPECT_EQ(lugares(), lugar) << "the button's cue moved the fields";
  tecla(Qt::Key_Tab);
  EXPECT_EQ(marcas(), "cancelar");
  EXPECT_EQ(lugares(), lugar);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  tecla(Qt::Key_Return);
  EXPECT_EQ(fechadas, std::vector<int>{10});
  EXPECT_EQ(w->result(), int(QDialog::Accepted));
}

// A finishing that refuses the sale before any document (a controlled medicine without its prescription)
// leaves the screen as it was, "Fechar" focused to finish again; one that failed after the document was
// tried leaves it disabled, Esc the way out.
TEST_F(TelaPagamento, ARefusedFinishingLeavesTheScreenReadyToFinishOrLeave)
{
  for (const bool tentada : {false, true}) {
    SCOPED_TRACE(tentada ? "document tried" : "refused before the document");
    SetUp();
    presenter->padrao = true;
    Abre();
    venda.aoFechar = [](int, bool) { return false; };
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 30000));
    Paga(Dinheiro, QStringLiteral("80,00"));
    ASSERT_EQ(QApplication::focusWidget(), w->BitBtn1);
    if (tentada) // the finishing got that far: its document drawn and stored
      Executa("update venda set cnfe = 7 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->BitBtn1->isEnabled(), !tentada);
    EXPECT_EQ(w->BitBtn2->isEnabled(), !tentada);
    if (!tentada) EXPECT_EQ(QApplication::focusWidget(), w->BitBtn1);
    if (tentada) {
      // Esc asks to leave though "Cancelar" is disabled: "Não" keeps the window, "Sim" frees the till and goes.
      const QString pergunta =
          QStringLiteral("Já houve uma tentativa de transmissão desta venda. Deseja liberar o caixa?");
      presenter->respostas[pergunta] = false;
      QTest::keyClick(w.get(), Qt::Key_Escape);
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(Texto("select status from caixa where codcaixa = 1"), QStringLiteral("Em Venda"));
      presenter->respostas[pergunta] = true;
      QTest::keyClick(w.get(), Qt::Key_Escape);
      EXPECT_FALSE(w->isVisible());
      EXPECT_EQ(w->result(), int(QDialog::Rejected));
      EXPECT_EQ(Texto("select status from caixa where codcaixa = 1"), QStringLiteral("Livre"));
      EXPECT_EQ(presenter->Textos().count(pergunta), 2);
    }
    TearDown();
  }
}

// While the till finishes the sale the buttons and the three panels are disabled, the observation's
// included, and after a finishing that failed once the document was tried they stay so.
TEST_F(TelaPagamento, TheButtonsAndPanelsAreDisabledWhileFinishingAndStaySoAfterAFailure)
{
  Config(QStringLiteral("pdvinformaobservacaof3 = true"));
  Abre();
  ASSERT_TRUE(w->pobservacao->isEnabled());
  const auto habilitados = [this] {
    QStringList l;
    for (QWidget* c : {static_cast<QWidget*>(w->BitBtn1), static_cast<QWidget*>(w->BitBtn2), w->pnDadosPagamento,
                       w->pBotoes, w->pobservacao})
      if (c->isEnabled()) l << c->objectName();
    return l;
  };
  QStringList noFechamento{QStringLiteral("(not finished)")};
  venda.aoFechar = [&](int, bool) {
    noFechamento = habilitados();
    Executa("update venda set cnfe = 7 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')");
    return false;
  };
  Paga(Dinheiro, QStringLiteral("80,00"));
  QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(noFechamento, QStringList{});
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(habilitados(), QStringList{});
}

// Keys the operator types while the sale's document is sent, as the window system queues them: the issuing
// object lets the window messages run while it waits on SEFAZ, and the payment window acts on none of them
// before the finishing ends (no customer asked, no leaving, the till kept) and closes once, finished.
TEST_F(TelaPagamento, KeysTypedWhileTheDocumentIsSentAreNotActedUponDuringTheFinishing)
{
  Executa("insert into configuracaonfce default values");
  presenter->padrao = true; // "Sim" to every question
  Abre();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 30000));
  Paga(Dinheiro, QStringLiteral("80,00"));
  ASSERT_EQ(QApplication::focusWidget(), w->BitBtn1);
  int identificadas = 0;
  venda.aoIdentificar = [&identificadas](int) { ++identificadas; };
  TbvNFe nfe(nullptr, true);
  // Queued as the status changes: typed when the issuing object lets the messages run.
  bool digitadas = false, entregues = false;
  nfe.OnProgresso = [&](int, const QString&) {
    if (std::exchange(digitadas, true)) return;
    QMetaObject::invokeMethod(
        w.get(),
        [janela = w->windowHandle(), &entregues] {
          const struct {
            int tecla;
            const char* texto;
          } teclas[] = {{Qt::Key_F2, ""},       {Qt::Key_F3, ""}, {Qt::Key_5, "5"},
                        {Qt::Key_Return, "\r"}, {Qt::Key_F6, ""}, {Qt::Key_Escape, ""}};
          for (const auto& t : teclas)
            for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
              qt_handleKeyEvent(janela, tipo, t.tecla, Qt::NoModifier, QString::fromLatin1(t.texto));
          entregues = true;
        },
        Qt::QueuedConnection);
  };
  QString durante;
  venda.aoFechar = [&](int, bool) {
    // The document stored, then sent.
    Executa(
        "update venda set cnfe = 7 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')");
    nfe.Componente().SetStatus(kit::stNFeRecepcao);
    nfe.Componente().SetStatus(kit::stIdle);
    durante = QStringLiteral("%1, %2 identified, %3 asked, %4, till %5")
                  .arg(entregues ? "typed" : "not typed")
                  .arg(identificadas)
                  .arg(presenter->Textos().size())
                  .arg(w->isVisible() ? "shown" : "gone")
                  .arg(Texto("select status from caixa where codcaixa = 1"));
    // The sale posted and the till free, as the finishing leaves them.
    Executa("update nfce set status = 'Autorizada' where codvenda = 10;"
            "update caixa set status = 'Livre', codvenda = '' where codcaixa = 1");
    return true;
  };
  QTest::keyClick(w->BitBtn1, Qt::Key_Return);
  ASSERT_TRUE(digitadas);
  EXPECT_EQ(durante, QStringLiteral("typed, 0 identified, 0 asked, shown, till Em Venda"));
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->result(), int(QDialog::Accepted));
  EXPECT_EQ(fechadas, std::vector<int>{10});
}

// A till with a default form of payment offers only that form; without one, every form of the till.
TEST_F(TelaPagamento, TheTillsDefaultFormIsTheOnlyOneOffered)
{
  const auto formas = [&] {
    QList<int> r;
    for (int i = 0; i < w->dblFormaPagamento->count(); ++i) r << w->dblFormaPagamento->itemData(i).toInt();
    return r;
  };
  Executa("update caixa set codformapagamento = :f where codcaixa = 1", {{"f", SemTroco}});
  estacao->Caixa(true);
  Abre();
  EXPECT_EQ(formas(), QList<int>({SemTroco}));
  EXPECT_EQ(w->dblFormaPagamento->currentData().toInt(), SemTroco);
  Paga(SemTroco, QStringLiteral("80,00"));
  EXPECT_EQ(Valor("select string_agg(codformapagamento::text, ',') from pgtomovimentoecf where codvenda = 10"),
            QStringLiteral("2"));
  w.reset();

  Executa("update caixa set codformapagamento = null where codcaixa = 1");
  estacao->Caixa(true);
  Abre();
  EXPECT_EQ(formas().size(), 11);
  EXPECT_TRUE(formas().contains(Dinheiro));
}

// The forms offered: those shown on the till with an NFC-e name other than "Sem pagamento", by their
// position, cash without one first, the others by their place in the order of the names. The lines: those
// not cancelled, in the order they were recorded, whatever order the rows lie in.
TEST_F(TelaPagamento, TheFormsAndTheLinesAreListedInTheirOrder)
{
  Executa("update formapagamento set exibirpdv = false where codformapagamento not in (1, 2, 3, 4, 5, 6, 9, 10);"
          "update formapagamento set nomepagamentonfce = 'Sem pagamento' where codformapagamento = 5;"
          "update formapagamento set nomepagamentonfce = null where codformapagamento = 6;"
          "update formapagamento set exibirpdv = false where codformapagamento = 3;"
          "update formapagamento set posicao = 2 where codformapagamento = 2;"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, valorpago, troco, "
          "cancelado) values (7, 10, 2, 30, 0, false), (5, 10, 4, 20, 0, true), (3, 10, 1, 10, 0, false)");
  Abre();
  QList<int> formas;
  for (int i = 0; i < w->dblFormaPagamento->count(); ++i) formas << w->dblFormaPagamento->itemData(i).toInt();
  // Cheque 1, Dinheiro 0, PIX 3, Troca 4, Vale at its position 2.
  EXPECT_EQ(formas, QList<int>({Dinheiro, Minimo, SemTroco, Pix, Troca}));
  QStringList linhas;
  for (int i = 0; i < w->DBGrid1->rowCount(); ++i)
    linhas << w->DBGrid1->item(i, 0)->text() + ' ' + w->DBGrid1->item(i, 1)->text();
  EXPECT_EQ(linhas, (QStringList{"Dinheiro 10,00", "Vale 30,00"}));
}

// Enter on the list of payments moves on as Tab does: past the hidden observation, to "Fechar".
TEST_F(TelaPagamento, EnterOnThePaymentLinesMovesToTheNextControl)
{
  Abre();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 30000));
  ASSERT_FALSE(w->edtObservacao->isVisible());
  w->DBGrid1->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), w->DBGrid1);
  QTest::keyClick(w->DBGrid1, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w->BitBtn1);
  EXPECT_TRUE(fechadas.empty()) << "Enter moved on, it pressed nothing";
  // F1 brings the keyboard back to the forms.
  QTest::keyClick(w->BitBtn1, Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w->dblFormaPagamento);
}

// A form reserved to one customer sets that customer on the sale as soon as it is picked from the list or
// the keyboard leaves it for the amount, before any amount is typed; another form left so changes nothing.
TEST_F(TelaPagamento, AFormReservedToOneCustomerSetsItWhenPickedFromTheListOrLeft)
{
  Executa("delete from cliente where codcliente = 70;"
          "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values (70, 'Cliente do Grupo', "
          "'529.982.247-25', false)");
  Executa("update formapagamento set formaexcluisivagrupoclientes = true where codformapagamento = :f",
          {{"f", SemTroco}});
  Executa("insert into grupoclienteformaexcluisiva (codformapagamento, codcliente) values (:f, 70)",
          {{"f", SemTroco}});
  const auto cliente = [] { return Valor("select coalesce(codcliente, 0) from venda where codvenda = 10"); };
  for (const bool pelaLista : {false, true}) {
    SCOPED_TRACE(pelaLista ? "picked from the list" : "left by Tab");
    Executa("update venda set codcliente = null where codvenda = 10");
    Abre();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 30000));
    QComboBox* formas = w->dblFormaPagamento;
    formas->setFocus();
    if (!pelaLista) {
      formas->setCurrentIndex(formas->findData(Dinheiro));
      QTest::keyClick(formas, Qt::Key_Tab);
      EXPECT_EQ(cliente(), QStringLiteral("0"));
      formas->setFocus();
      formas->setCurrentIndex(formas->findData(SemTroco));
      QTest::keyClick(formas, Qt::Key_Tab);
    } else {
      formas->showPopup();
      ASSERT_TRUE(QTest::qWaitFor([&] { return formas->view()->window()->isVisible(); }, 30000));
      formas->setCurrentIndex(formas->findData(SemTroco));
      formas->hidePopup();
      ASSERT_TRUE(QTest::qWaitFor([&] { return cliente() == QStringLiteral("70"); }, 30000));
    }
    EXPECT_EQ(cliente(), QStringLiteral("70"));
    EXPECT_EQ(w->DBText1->text(), QStringLiteral("Cliente do Grupo"));
    EXPECT_EQ(Valor("select count(*) from pgtomovimentoecf where codvenda = 10"), QStringLiteral("0"));
    EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(u'|').toStdString();
    w.reset();
  }
}

// A form reserved to a group that lists no customer, or two, names no one: the sale keeps having none.
TEST_F(TelaPagamento, AFormReservedToNoneOrSeveralCustomersSetsNone)
{
  Executa("delete from cliente where codcliente in (70, 71);"
          "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values (70, 'Cliente do Grupo', "
          "'529.982.247-25', false), (71, 'Outro do Grupo', '111.444.777-35', false)");
  Executa("update formapagamento set formaexcluisivagrupoclientes = true where codformapagamento = :f",
          {{"f", SemTroco}});
  for (const char* clientes : {"", "70, 71"}) {
    SCOPED_TRACE(*clientes ? "two customers" : "none");
    Executa("delete from grupoclienteformaexcluisiva; update venda set codcliente = null where codvenda = 10");
    if (*clientes)
      Executa(QStringLiteral("insert into grupoclienteformaexcluisiva (codformapagamento, codcliente) select :f, c "
                             "from unnest(array[%1]) c").arg(QLatin1String(clientes)),
              {{"f", SemTroco}});
    Abre();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 30000));
    w->dblFormaPagamento->setFocus();
    w->dblFormaPagamento->setCurrentIndex(w->dblFormaPagamento->findData(SemTroco));
    QTest::keyClick(w->dblFormaPagamento, Qt::Key_Tab);
    EXPECT_EQ(Valor("select coalesce(codcliente, 0) from venda where codvenda = 10"), QStringLiteral("0"));
    EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(u'|').toStdString();
    w.reset();
  }
}

// The discount window alone, on the test's station.
class JanelaDescAcresc : public EstacaoPagamento {};

TEST_F(JanelaDescAcresc, DiscountWindowTurnsAPercentageIntoTheSaleDiscount)
{
  auto venda = TController_Venda::GetVenda(10);
  TFDescAcrescVenda janela(*venda);
  janela.Regras.Disponivel = 80;
  janela.show();
  QApplication::processEvents();
  EXPECT_FALSE(janela.GroupBox2->isVisible());
  ASSERT_EQ(janela.findChild<QWidget*>(QStringLiteral("pnTeclado")), janela.pnTeclado);
  EXPECT_FALSE(janela.pnTeclado->isVisible()) << "the keypad only on a touch till";
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela.isActiveWindow(); }, 30000));
  janela.edtAcrescimo->setFocus();
  // Enter moves on like Tab through the fields to "Gravar", and Enter there saves.
  for (QLineEdit* campo : {janela.edtAcrescimo, janela.edtAcrescimoPerc, janela.edtDesconto}) {
    ASSERT_EQ(QApplication::focusWidget(), campo);
    QTest::keyClick(campo, Qt::Key_Return);
  }
  ASSERT_EQ(QApplication::focusWidget(), janela.edtDescontoPerc);
  janela.edtDescontoPerc->selectAll();
  QTest::keyClicks(janela.edtDescontoPerc, QStringLiteral("10"));
  QTest::keyClick(janela.edtDescontoPerc, Qt::Key_Return);
  EXPECT_EQ(janela.edtDesconto->text(), QStringLiteral("8,00"));
  ASSERT_EQ(QApplication::focusWidget(), janela.BitBtn1);
  EXPECT_TRUE(janela.isVisible()) << "Enter on the last field only moves on";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(janela.isVisible());
  EXPECT_EQ(janela.result(), int(QDialog::Accepted));
  EXPECT_DOUBLE_EQ(Ajuste(), -8);
}

// The window's caption, each field beside its label, the bases out of reach, the percentages shown with
// their sign, and the two buttons.
TEST_F(JanelaDescAcresc, EachFieldStandsBesideItsLabelAndThePercentagesShowTheirSign)
{
  Config(QStringLiteral("pdvdescontoitenspreconormal = true"), {});
  auto venda = TController_Venda::GetVenda(10);
  TFDescAcrescVenda janela(*venda);
  janela.Regras.Disponivel = 80;
  janela.show();
  QApplication::processEvents();
  EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Desconto / Acréscimo"));
  EXPECT_FALSE(janela.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinMaxButtonsHint));
  const auto rotulo = [&janela](QWidget* campo) {
    for (const QFormLayout* f : janela.findChildren<QFormLayout*>())
      if (const auto* l = qobject_cast<const QLabel*>(f->labelForField(campo))) return l->text();
    return QString();
  };
  const std::pair<QLineEdit*, const char*> campos[] = {
      {janela.edtAcrescimo, "Acréscimo (R$)"},   {janela.edtAcrescimoPerc, "Acréscimo (%)"},
      {janela.edtDesconto, "Desconto (R$)"},     {janela.edtDescontoPerc, "Desconto (%)"},
      {janela.edtBaseDesconto, "Base Desconto"}, {janela.edtBaseAcrescimo, "Base Acréscimo"},
  };
  for (const auto& [campo, texto] : campos)
    EXPECT_EQ(rotulo(campo), QString::fromUtf8(texto)) << campo->objectName().toStdString();
  EXPECT_EQ(janela.findChild<QLabel*>(QStringLiteral("Label12"))->text(),
            QString::fromUtf8("Base Desconto Correspondente a Itens Fora da Promoção"));
  for (QLineEdit* base : {janela.edtBaseDesconto, janela.edtBaseAcrescimo}) {
    EXPECT_TRUE(base->isReadOnly());
    EXPECT_FALSE(base->isEnabled());
    EXPECT_EQ(base->focusPolicy(), Qt::NoFocus);
  }
  EXPECT_EQ(janela.edtBaseAcrescimo->text(), QStringLiteral("80,00"));
  EXPECT_EQ(janela.edtBaseDesconto->text(), QStringLiteral("40,00"));
  EXPECT_EQ(janela.BitBtn1->text(), QStringLiteral("Gravar"));
  EXPECT_EQ(janela.BitBtn2->text(), QStringLiteral("Cancelar"));
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela.isActiveWindow(); }, 30000));
  janela.edtAcrescimo->setFocus();
  janela.edtAcrescimo->setText(QStringLiteral("20"));
  janela.edtAcrescimoPerc->setFocus();
  EXPECT_EQ(janela.edtAcrescimoPerc->text(), QStringLiteral("% 25,00")) << "20 of the 80 of the items";
  janela.edtDesconto->setFocus();
  janela.edtDesconto->setText(QStringLiteral("10"));
  janela.edtDescontoPerc->setFocus();
  EXPECT_EQ(janela.edtDescontoPerc->text(), QStringLiteral("% 25,00")) << "10 of the 40 out of promotion";
  EXPECT_EQ(janela.edtAcrescimo->text(), QStringLiteral("0,00"));
  EXPECT_EQ(janela.edtAcrescimoPerc->text(), QStringLiteral("% 0,00"));
  // Below zero the sign stands before the percent sign, and the text reads back as the same value.
  janela.edtDescontoPerc->setFocus();
  janela.edtDescontoPerc->setText(QStringLiteral("-5"));
  janela.edtAcrescimo->setFocus();
  EXPECT_EQ(janela.edtDescontoPerc->text(), QStringLiteral("-% 5,00"));
  janela.edtDescontoPerc->setFocus();
  janela.edtAcrescimo->setFocus();
  EXPECT_EQ(janela.edtDescontoPerc->text(), QStringLiteral("-% 5,00"));
  EXPECT_DOUBLE_EQ(janela.Regras.DescontoPerc, -5);
  Config(QStringLiteral("pdvdescontoitenspreconormal = false"), {});
}

// A fixed-size tool window centred on the screen, whichever window opened it; the bases of the discount
// shown only with the items-at-normal-price setting, the window taller for them.
TEST_F(JanelaDescAcresc, TheWindowIsCentredOfAFixedSizeAndShowsItsBasesOnlyWhenSet)
{
  QWidget dono; // the opener in a corner
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  int altura[2] = {};
  for (const bool bases : {false, true}) {
    SCOPED_TRACE(bases ? "bases" : "no bases");
    Config(QStringLiteral("pdvdescontoitenspreconormal = :b"), {{"b", bases}});
    auto venda = TController_Venda::GetVenda(10);
    TFDescAcrescVenda janela(*venda, &dono);
    janela.show();
    QApplication::processEvents();
    EXPECT_EQ(janela.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(janela.minimumSize(), janela.maximumSize()) << "a fixed-size window";
    EXPECT_LE((janela.frameGeometry().center() - janela.screen()->availableGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(janela.GroupBox2->isVisible(), bases);
    EXPECT_EQ(janela.findChild<QLabel*>(QStringLiteral("Label12"))->isVisible(), bases);
    EXPECT_EQ(janela.edtBaseDesconto->text(), bases ? QStringLiteral("40,00") : QStringLiteral("80,00"));
    altura[bases] = janela.height();
  }
  EXPECT_GT(altura[1], altura[0]) << "shorter without the bases";
}

// The sale refused by the database: the operator reads the program's text, the log the cause, and the
// window stays open with the sale as it was.
TEST_F(JanelaDescAcresc, ASaleTheDatabaseRefusesIsToldAndLogged)
{
  Executa("create or replace function falha_venda() returns trigger language plpgsql as $$ begin raise "
          "exception 'venda bloqueada' using errcode = '53100'; end $$; create trigger falha_venda before "
          "update on venda for each row execute function falha_venda()");
  auto venda = TController_Venda::GetVenda(10);
  TFDescAcrescVenda janela(*venda);
  janela.Regras.Disponivel = 80;
  janela.show();
  QApplication::processEvents();
  janela.edtDesconto->setText(QStringLiteral("10,00"));
  QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);
  Executa("drop trigger falha_venda on venda; drop function falha_venda()");
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro ao gravar o desconto da venda")});
  EXPECT_TRUE(janela.isVisible());
  EXPECT_DOUBLE_EQ(Ajuste(), 0);
  const QString log = bvtest::LogDeErros();
  for (const char* linha : {"TFDescAcrescVenda.Gravar", "venda bloqueada", "SQLSTATE: 53100"})
    EXPECT_TRUE(log.contains(QString::fromUtf8(linha))) << linha;
}

// A discount over what remains to pay is told; the window stays open on the discount amount.
TEST_F(JanelaDescAcresc, ADiscountOverWhatRemainsKeepsTheWindowOnTheDiscount)
{
  auto venda = TController_Venda::GetVenda(10);
  TFDescAcrescVenda janela(*venda);
  janela.Regras.Disponivel = 30;
  janela.show();
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela.isActiveWindow(); }, 30000));
  janela.edtAcrescimoPerc->setFocus();
  janela.edtDesconto->setText(QStringLiteral("30,01"));
  QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Desconto Superior ao Restante da Venda.")});
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), janela.edtDesconto);
  EXPECT_DOUBLE_EQ(Ajuste(), 0);
}

// On a touch till the keypad stays beside the fields; elsewhere it goes and the window narrows by it and 3 pixels.
TEST_F(JanelaDescAcresc, TheKeypadStaysOnATouchTillAndTheWindowNarrowsByItElsewhere)
{
  int largura[2] = {};
  int teclado = 0;
  for (const bool toque : {true, false}) {
    SCOPED_TRACE(toque ? "touch" : "keys");
    Executa("update caixa set pdvcomandatouch = :t", {{"t", toque}});
    NovoModulo();
    auto venda = TController_Venda::GetVenda(10);
    TFDescAcrescVenda janela(*venda);
    janela.show();
    QApplication::processEvents();
    EXPECT_EQ(janela.pnTeclado->isVisible(), toque);
    if (toque) teclado = janela.pnTeclado->width();
    largura[toque] = janela.width();
  }
  ASSERT_GT(teclado, 0);
  EXPECT_EQ(largura[0], largura[1] - (teclado + 3));
}

// An amount typed, its percentage shown rounded (33,33 of 200,00 is 16,665 %, shown 16,66) and left as it
// was entered: the amount typed is what "Gravar" applies, not the one the rounded percentage gives back.
TEST_F(JanelaDescAcresc, APercentageLeftAsEnteredKeepsTheAmountTyped)
{
  const struct {
    const char* caso;
    bool acrescimo;
    double fica;
  } casos[] = {{"surcharge", true, 33.33}, {"discount", false, -33.33}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa("update venda set valortotalproduto = 200, descontoacrescimoproduto = 0 where codvenda = 10");
    auto venda = TController_Venda::GetVenda(10);
    TFDescAcrescVenda janela(*venda);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.isActiveWindow(); }, 30000));
    QLineEdit* valor = k.acrescimo ? janela.edtAcrescimo : janela.edtDesconto;
    QLineEdit* percentual = k.acrescimo ? janela.edtAcrescimoPerc : janela.edtDescontoPerc;
    valor->setFocus();
    valor->selectAll();
    QTest::keyClicks(valor, QStringLiteral("33,33"));
    QTest::keyClick(valor, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), percentual);
    EXPECT_EQ(percentual->text(), QStringLiteral("% 16,66"));
    QTest::keyClick(percentual, Qt::Key_Return);
    EXPECT_EQ(valor->text(), QStringLiteral("33,33"));
    QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_DOUBLE_EQ(Ajuste(), k.fica);
  }
}

// "Cancelar" and Esc leave the window with nothing applied, whatever was typed.
TEST_F(JanelaDescAcresc, CancelOrEscAppliesNothing)
{
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "Cancelar");
    auto venda = TController_Venda::GetVenda(10);
    TFDescAcrescVenda janela(*venda);
    janela.Regras.Disponivel = 80;
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.isActiveWindow(); }, 30000));
    janela.edtDesconto->setFocus();
    janela.edtDesconto->selectAll();
    QTest::keyClicks(janela.edtDesconto, QStringLiteral("10,00"));
    if (esc)
      QTest::keyClick(janela.edtDesconto, Qt::Key_Escape);
    else
      QTest::mouseClick(janela.BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), int(QDialog::Rejected));
    EXPECT_DOUBLE_EQ(Ajuste(), 0);
  }
}

// Each discount mode opens its own field, gives it the focus on show, and Ctrl+D names it and goes back to it.
TEST_F(TelaPagamento, EachDiscountModeOpensItsOwnField)
{
  const struct {
    const char* caso;
    bool automatico, direto;
    const char* foco;
    const char* mensagem;
  } casos[] = {
      {"none", false, false, "dblFormaPagamento", nullptr},
      {"direct", false, true, "edtDescAcresc", "Desconto/Acréscimo somente alterando o campo Desconto ou Acréscimo!"},
      {"total", true, false, "edtValorTotal", "Desconto ou Acréscimo Somente Alterando o Campo Valor Total!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(QStringLiteral("pdvdescontoautomatico = :a, descontodiretonofechamento = :d"),
           {{"a", k.automatico}, {"d", k.direto}});
    Abre();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget(); }, 30000));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(k.foco));
    EXPECT_EQ(w->edtDescAcresc->isReadOnly(), !k.direto);
    EXPECT_EQ(w->edtValorTotal->isReadOnly(), !k.automatico);
    // Reached by the focus on show, a click or Ctrl+D, never by Tab.
    EXPECT_FALSE(w->edtDescAcresc->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(w->edtValorTotal->focusPolicy() & Qt::TabFocus);
    if (k.mensagem) {
      EXPECT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->hasSelectedText());
      w->dblFormaPagamento->setFocus();
      QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier);
      EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
      EXPECT_EQ(presenter->vistos.back().Tipo, bv::TAPressioneESC) << "a notice only closed";
      ASSERT_TRUE(QApplication::focusWidget());
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(k.foco));
      EXPECT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->hasSelectedText());
      // Enter in the field hands the keyboard back to the forms.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(QApplication::focusWidget(), w->dblFormaPagamento);
    }
    TearDown();
  }
}

// Ctrl+D with part of the sale paid: the discount window may give at most what remains.
TEST_F(TelaPagamento, CtrlDOpensTheDiscountWindowWithWhatRemains)
{
  Abre();
  Paga(Dinheiro, QStringLiteral("30,00"));
  double disponivel = -1;
  QTimer::singleShot(0, w.get(), [&] {
    auto* d = dynamic_cast<TFDescAcrescVenda*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    disponivel = d->Regras.Disponivel;
    d->reject();
  });
  w->setFocus();
  QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(disponivel, 50);
  EXPECT_DOUBLE_EQ(Ajuste(), 0);
  // A discount saved in the window is shown at once with the total and what remains.
  QTimer::singleShot(0, w.get(), [&] {
    auto* d = dynamic_cast<TFDescAcrescVenda*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->edtDesconto->setText(QStringLiteral("10,00"));
    QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
  });
  QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Ajuste(), -10);
  EXPECT_EQ(w->edtDescAcresc->text() + '|' + w->edtValorTotal->text() + '|' + w->edtRestante->text(),
            QStringLiteral("-10,00|70,00|40,00"));
}

} // namespace

namespace {

TEST_F(TelaPagamento, AmountsThatAreNoNumbersAreRefusedWithTheirMessage)
{
  Abre();
  for (const char* texto : {"abc5", "5abc", "1,2,3"}) {
    SCOPED_TRACE(texto);
    presenter->vistos.clear();
    Paga(Dinheiro, QString::fromUtf8(texto));
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("'%1' não é um valor válido").arg(texto)});
    EXPECT_EQ(w->edtValorPago->text(), QString::fromUtf8(texto)) << "left to be corrected";
  }
  EXPECT_EQ(Linhas(), 0);
  Paga(Dinheiro, QStringLiteral("80,00"));
  EXPECT_EQ(Linhas(), 1);
}

TEST_F(TelaPagamento, F7ListsTheNeighbourhoodsOnlyWhereTheShopChargesByThem)
{
  int listas = 0;
  for (const bool porBairro : {false, true}) {
    SCOPED_TRACE(porBairro);
    SetUp();
    Executa("update configuracao2 set pdvtaxaentregaporbairro = :v", {{"v", porBairro}});
    RelerConfiguracao();
    Abre();
    EXPECT_EQ(w->lbBairros->isVisible(), porBairro);
    EXPECT_EQ(w->lbBairros->text(), QStringLiteral("F7 - Bairros"));
    QTest::keyClick(w.get(), Qt::Key_F7);
    EXPECT_EQ(presenter->Textos(), porBairro ? QStringList{QStringLiteral("Função Não Disponível!")} : QStringList{});
    g::ExibeBairro = [&] { ++listas; };
    QTest::keyClick(w.get(), Qt::Key_F7);
    EXPECT_EQ(listas, porBairro ? 1 : 0);
    TearDown();
  }
}

// With the amount left empty for cash forms, Enter on a cash form ("À Vista") leaves the amount empty and
// Enter on a form of another kind gets what remains; without the setting every form gets what remains. An
// amount already typed is never replaced.
TEST_F(TelaPagamento, EnterOnACashFormLeavesTheAmountEmptyWhenTheShopAsks)
{
  Executa("update formapagamento set tipotratamento = 'À Vista' where codformapagamento = 1;"
          "update formapagamento set tipotratamento = 'À Prazo' where codformapagamento = 4");
  for (const bool vazio : {true, false}) {
    SCOPED_TRACE(vazio);
    Config(QStringLiteral("pdvvalorrecebidovazio = :v"), {{"v", vazio}});
    Abre();
    const auto enter = [&](int forma) {
      w->dblFormaPagamento->setCurrentIndex(w->dblFormaPagamento->findData(forma));
      w->dblFormaPagamento->setFocus();
      QTest::keyClick(w->dblFormaPagamento, Qt::Key_Return);
      QApplication::processEvents();
      return w->edtValorPago->text();
    };
    EXPECT_EQ(enter(Dinheiro), vazio ? QString() : QStringLiteral("80,00"));
    w->edtValorPago->clear();
    EXPECT_EQ(enter(Minimo), QStringLiteral("80,00")) << "a form of another kind";
    w->edtValorPago->setText(QStringLiteral("30,00"));
    EXPECT_EQ(enter(vazio ? Dinheiro : Minimo), QStringLiteral("30,00")) << "an amount already typed stays";
    EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), "0");
    w.reset();
  }
}

// F10 puts the chosen customer on the sale, F6 runs the identification and F11 the observation prompt, each
// shown in the window at once; the observation field left with another text stores it, and the same text with
// blanks around it stores nothing.
TEST_F(TelaPagamento, TheCustomerAndObservationKeysStoreOnTheSaleAndShowIt)
{
  Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values (73, 'Maria Cliente', "
          "'529.982.247-25', false) on conflict (codcliente) do update set razaosocialnome = excluded.razaosocialnome, "
          "cnpjcpf = excluded.cnpjcpf, inativo = false");
  Config(QStringLiteral("pdvinformaobservacaof3 = true"));
  presenter->padrao = true;
  Abre();
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = 73;
    return true;
  });
  // A new customer runs the promotion sequence again, up to the sale's refresh.
  QStringList etapas;
  bv::ganchos::EtapaMarcada = [&etapas](const QString& e) {
    if (e.startsWith(QStringLiteral("  ")) && !e.startsWith(QStringLiteral("   "))) etapas << e;
  };
  struct Solta {
    ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
  } solta;
  QTest::keyClick(w.get(), Qt::Key_F10);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaCliente"});
  EXPECT_EQ(Texto("select codcliente from venda where codvenda = 10"), QStringLiteral("73"));
  EXPECT_EQ(w->DBText1->text(), QStringLiteral("Maria Cliente"));
  ASSERT_GE(etapas.size(), 9) << etapas.join(u'|').toStdString();
  EXPECT_EQ(etapas.mid(0, 9),
            (QStringList{"  LimpaDescontoPromocao", "  AlertaPromocaoPorQuantidade", "  AlertaPromocao (Leve/Pague)",
                         "  ScannTech.AplicaPromocao", "  AplicarPromocao (Por Quantidade)", "  Aplicar (Leve/Pague)",
                         "  AplicarDesconto (Desc Qtd)", "  AplicarDesconto (Desc Qtd Grupo)",
                         "  AtualizaVendaAberta"}));
  bv::ganchos::EtapaMarcada.Esvazia();

  int identificadas = 0;
  venda.aoIdentificar = [&identificadas](int codvenda) {
    ++identificadas;
    Executa("update venda set codcliente = null, nome = 'João', cnpjcpf = '111.444.777-35' where codvenda = :v",
            {{"v", codvenda}});
  };
  QTest::keyClick(w.get(), Qt::Key_F6);
  EXPECT_EQ(identificadas, 1);
  EXPECT_EQ(w->DBText1->text() + '|' + w->DBText2->text(), QStringLiteral("João|111.444.777-35"));

  presenter->campos = {QStringLiteral("Entregar na portaria")};
  QTest::keyClick(w.get(), Qt::Key_F11);
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = 10"),
            QStringLiteral("Entregar na portaria"));
  EXPECT_EQ(w->edtObservacao->text(), QStringLiteral("Entregar na portaria"));

  const struct {
    const char* digitado;
    const char* gravado;
  } saidas[] = {{"  Entregar na portaria  ", "Entregar na portaria"}, {"Deixar com o vizinho", "Deixar com o vizinho"}};
  for (const auto& s : saidas) {
    SCOPED_TRACE(s.digitado);
    w->edtObservacao->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->edtObservacao);
    w->edtObservacao->setText(QString::fromUtf8(s.digitado));
    QTest::keyClick(w->edtObservacao, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), w->edtObservacao);
    EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = 10"),
              QString::fromUtf8(s.gravado));
  }
}

// F10 runs the promotion sequence again for any customer chosen, the first one too; with none chosen it runs
// nothing and the sale keeps no customer.
TEST_F(TelaPagamento, F10RunsThePromotionsForTheFirstCustomerAndNotForNone)
{
  Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values (1, 'Primeiro Cliente', "
          "'529.982.247-25', false) on conflict (codcliente) do update set razaosocialnome = excluded.razaosocialnome, "
          "cnpjcpf = excluded.cnpjcpf, inativo = false");
  const struct {
    const char* caso;
    bool escolhe;
    const char* cliente;
    const char* consumidor;
    bool promocoes;
  } casos[] = {{"customer 1", true, "1", "Primeiro Cliente", true}, {"none", false, "", "Não Informado", false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Abre();
    presenter->janelasVistas.clear();
    const bool escolhe = k.escolhe;
    presenter->janelas.push_back([escolhe](bv::ui::PedidoJanela& p) {
      if (escolhe) dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = 1;
      return escolhe;
    });
    QStringList etapas;
    bv::ganchos::EtapaMarcada = [&etapas](const QString& e) { etapas << e; };
    QTest::keyClick(w.get(), Qt::Key_F10);
    bv::ganchos::EtapaMarcada.Esvazia();
    EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaCliente"});
    EXPECT_EQ(Texto("select coalesce(codcliente::text, '') from venda where codvenda = 10"),
              QString::fromUtf8(k.cliente));
    EXPECT_EQ(w->DBText1->text(), QString::fromUtf8(k.consumidor));
    EXPECT_EQ(etapas.contains(QStringLiteral("  LimpaDescontoPromocao")), k.promocoes) << etapas.join(u'|').toStdString();
    TearDown();
  }
}

// Enter with an amount on a sale already received in full records nothing and leaves the amount in its
// field; a negative amount is refused and the field set to nothing.
TEST_F(TelaPagamento, AnAmountOnASaleReceivedInFullRecordsNothingAndStaysInItsField)
{
  presenter->padrao = true;
  Abre();
  Paga(Dinheiro, "80,00");
  ASSERT_EQ(w->edtRestante->text(), "0,00");
  ASSERT_EQ(w->DBGrid1->rowCount(), 1);
  // A negative amount is refused with its message and its field emptied, whatever was received.
  const struct {
    const char* digitado;
    const char* fica;
    QStringList mensagens;
  } casos[] = {{"5,00", "5,00", {}}, {"-3,00", "", {QString::fromUtf8("Não é Possível Pagar Valor Negativo!")}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    presenter->vistos.clear();
    w->edtValorPago->setText(QString::fromLatin1(c.digitado));
    QTest::keyClick(w->edtValorPago, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->DBGrid1->rowCount(), 1);
    EXPECT_EQ(w->edtValorPago->text(), QString::fromLatin1(c.fica));
    EXPECT_EQ(presenter->Textos(), c.mensagens);
  }
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf where codvenda = 10"), "1");
}

// Leaving the amount field by Tab: an empty amount reads 0,00, and the keyboard goes back to the forms
// while something remains, else to the observation when the shop asks for one, else to "Fechar".
TEST_F(TelaPagamento, LeavingTheAmountSendsTheKeyboardWhereThePaymentGoesOn)
{
  const struct {
    const char* caso;
    bool observacao; // pdvinformaobservacaof3
    const char* pago;  // cash paid before, nullptr for none
    const char* destino;
  } casos[] = {
      {"something remains", false, nullptr, "dblFormaPagamento"},
      {"something remains, observation asked", true, "30,00", "dblFormaPagamento"},
      {"all paid", false, "80,00", "BitBtn1"},
      {"all paid, observation asked", true, "80,00", "edtObservacao"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    presenter->padrao = true;
    Config(c.observacao ? QStringLiteral("pdvinformaobservacaof3 = true") : QStringLiteral("pdvinformaobservacaof3 = false"));
    Abre();
    EXPECT_EQ(w->height(), c.observacao ? 518 : 460);
    if (c.pago) Paga(Dinheiro, QString::fromUtf8(c.pago));
    w->edtValorPago->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->edtValorPago);
    w->edtValorPago->clear();
    QTest::keyClick(w->edtValorPago, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(w->edtValorPago->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.destino));
    EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), c.pago ? "1" : "0") << "leaving records nothing";
    TearDown();
  }
}

// As made the window is 861 wide with the keypad beside the values; off a touch till the keypad goes and the
// window narrows by it and 3 pixels.
TEST_F(TelaPagamento, OffATouchTillTheWindowNarrowsByTheKeypadAndThreePixels)
{
  int largura[2] = {};
  int teclado = 0;
  for (const bool toque : {true, false}) {
    SCOPED_TRACE(toque ? "touch" : "keys");
    SetUp();
    Executa("update caixa set pdvcomandatouch = :t", {{"t", toque}});
    NovoModulo();
    Abre();
    EXPECT_EQ(w->pnTeclado->isVisible(), toque);
    if (toque) teclado = w->pnTeclado->width();
    largura[toque] = w->width();
    TearDown();
  }
  ASSERT_GT(teclado, 0);
  EXPECT_EQ(largura[1], 861);
  EXPECT_EQ(largura[0], 861 - (teclado + 3));
}

// The discount or the total typed and left with a click elsewhere is stored as by Enter and both fields show
// the sale as stored; with unformatted entry their digits count cents, as in the amount field. A discount
// typed after a payment is refused and its field shows the sale's again.
TEST_F(TelaPagamento, TheDiscountOrTotalTypedIsStoredWhenTheFieldIsLeft)
{
  const struct {
    const char* caso;
    const char* config;
    bool total; // the total field, else the discount field
    const char* digitado;
    double ajuste;
    const char* desconto; // the discount field afterwards
    const char* valorTotal; // the total field afterwards
    const char* pago = nullptr; // paid in cash before
    const char* mensagem = nullptr;
  } casos[] = {
      {"discount typed", "descontodiretonofechamento = true", false, "-5,00", -5, "-5,00", "75,00"},
      {"surcharge in cents", "descontodiretonofechamento = true, pdvdigitarvalorsemformatacao = true", false, "500", 5,
       "5,00", "85,00"},
      {"total in cents", "pdvdescontoautomatico = true, pdvdigitarvalorsemformatacao = true", true, "7900", -1, "-1,00",
       "79,00"},
      {"discount after a payment", "descontodiretonofechamento = true", false, "-5,00", 0, "0,00", "80,00", "30,00",
       "Venda Já possui Pagamentos, Apague os Pagamentos para Calcular o Desconto"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(QString::fromUtf8(k.config));
    Abre();
    QApplication::setActiveWindow(w.get());
    if (k.pago) Paga(Dinheiro, QString::fromUtf8(k.pago));
    presenter->vistos.clear();
    QLineEdit* campo = k.total ? w->edtValorTotal : w->edtDescAcresc;
    campo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == campo; }, 30000));
    campo->selectAll();
    QTest::keyClicks(campo, QString::fromUtf8(k.digitado));
    w->dblFormaPagamento->setFocus(); // a click on the forms
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(Ajuste(), k.ajuste);
    EXPECT_EQ(w->edtDescAcresc->text(), QString::fromUtf8(k.desconto));
    EXPECT_EQ(w->edtValorTotal->text(), QString::fromUtf8(k.valorTotal));
    EXPECT_EQ(presenter->Textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
    TearDown();
  }
}

// A discount or total field left by a click while read-only or as it was, or by Enter while read-only in the
// shop's mode, stores nothing and hands the keyboard back to the forms.
TEST_F(TelaPagamento, AFieldLeftReadOnlyOrUnchangedGivesTheKeyboardBackToTheForms)
{
  const struct {
    const char* caso;
    const char* config;
    bool total; // the total field, else the discount field
    bool enter; // left by Enter, else by a click on the payment lines
  } casos[] = {
      {"discount field, no mode", "descontodiretonofechamento = false", false, false},
      {"total field, no mode", "pdvdescontoautomatico = false", true, false},
      {"discount field unchanged, mode direct", "descontodiretonofechamento = true", false, false},
      {"total field unchanged, mode total", "pdvdescontoautomatico = true", true, false},
      {"Enter, discount field, no mode", "descontodiretonofechamento = false", false, true},
      {"Enter, discount field, mode total", "pdvdescontoautomatico = true", false, true},
      {"Enter, total field, no mode", "pdvdescontoautomatico = false", true, true},
      {"Enter, total field, mode direct", "descontodiretonofechamento = true", true, true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(QString::fromUtf8(k.config));
    Abre();
    QApplication::setActiveWindow(w.get());
    QLineEdit* campo = k.total ? w->edtValorTotal : w->edtDescAcresc;
    if (k.enter) ASSERT_TRUE(campo->isReadOnly());
    campo->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == campo; }, 30000));
    if (k.enter)
      QTest::keyClick(campo, Qt::Key_Return);
    else
      w->DBGrid1->setFocus(Qt::MouseFocusReason); // a click on the payment lines
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->dblFormaPagamento);
    EXPECT_DOUBLE_EQ(Ajuste(), 0);
    EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(u'|').toStdString();
    TearDown();
  }
}

// With unformatted entry a discount or total field left empty holds no value: the conversion's error is told
// and the sale keeps what it had.
TEST_F(TelaPagamento, AnEmptyUnformattedDiscountOrTotalIsNoValue)
{
  for (const bool total : {false, true}) {
    SCOPED_TRACE(total ? "total" : "discount");
    SetUp();
    Config(QString::fromLatin1(total ? "pdvdescontoautomatico = true" : "descontodiretonofechamento = true") +
           QStringLiteral(", pdvdigitarvalorsemformatacao = true"));
    Executa("update venda set descontoacrescimoproduto = 5, valortotalnf = valortotalnf + 5 where codvenda = 10");
    Abre();
    QApplication::setActiveWindow(w.get());
    QLineEdit* campo = total ? w->edtValorTotal : w->edtDescAcresc;
    campo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == campo; }, 30000));
    presenter->vistos.clear();
    campo->clear();
    QTest::keyClick(campo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("'' não é um valor válido")});
    EXPECT_DOUBLE_EQ(Ajuste(), 5);
    TearDown();
  }
}

TEST_F(TelaPagamento, UnformattedEntryTypesCentsAndNoSign)
{
  Config(QStringLiteral("pdvdigitarvalorsemformatacao = true"));
  Abre();
  // Entering the field shows its value in cents, all selected.
  const struct {
    const char* antes;
    const char* depois;
  } entradas[] = {{"12,50", "1250"}, {"", "0"}};
  for (const auto& k : entradas) {
    w->dblFormaPagamento->setFocus();
    QApplication::processEvents();
    w->edtValorPago->setText(QString::fromUtf8(k.antes));
    w->edtValorPago->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->edtValorPago->text(), QString::fromUtf8(k.depois)) << k.antes;
    EXPECT_EQ(w->edtValorPago->selectedText(), QString::fromUtf8(k.depois)) << k.antes;
  }
  w->edtValorPago->clear();
  QTest::keyClicks(w->edtValorPago, QStringLiteral("-1,250"));
  EXPECT_EQ(w->edtValorPago->text(), QStringLiteral("1250"));
  // Left, the digits read as cents; entered again, the cents are the digits.
  QTest::keyClick(w->edtValorPago, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(w->edtValorPago->text(), QStringLiteral("12,50"));
  w->edtValorPago->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(w->edtValorPago->text(), QStringLiteral("1250"));
  QTest::keyClick(w->edtValorPago, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(w->edtRecebido->text(), QStringLiteral("12,50"));
  EXPECT_EQ(Texto("select valorpago from pgtomovimentoecf").toDouble(), 12.5);
}

} // namespace

namespace {

TEST_F(TelaPagamento, KioskChoiceShownOnceAfterTheWindowAppears)
{
  const struct {
    bool quiosque;
    int vezes;
  } casos[] = {{false, 0}, {true, 1}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.quiosque);
    SetUp();
    Executa("update caixa set autoatendimento = :v", {{"v", k.quiosque}});
    NovoModulo();
    int vezes = 0;
    g::ChamaSelecionaFPAutoAtendimento = [&] { ++vezes; };
    Abre();
    EXPECT_EQ(w->pnTeclado->isVisible(), k.quiosque); // the keypad only in touch modes, the kiosk one
    // With or without it, the window and its buttons within the screen's height.
    const QRect tela = w->screen()->availableGeometry();
    EXPECT_LE(w->frameGeometry().height(), tela.height());
    EXPECT_LE(w->BitBtn1->mapToGlobal(w->BitBtn1->rect().bottomLeft()).y(), tela.bottom());
    // Once the window's single-shot timer has gone off, the choice was called or never will be.
    auto* timer = w->findChild<QTimer*>(QStringLiteral("tmChamaPgAutoAtendimento"));
    EXPECT_NE(timer, nullptr);
    if (timer) EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 60000));
    EXPECT_EQ(vezes, k.vezes);
    TearDown();
  }
}

} // namespace

namespace {

// F8 pops up the deletion menu; its entries are chosen with the arrow keys and Enter.
class ExclusaoNaTela : public TelaPagamento {
protected:
  void SetUp() override
  {
    TelaPagamento::SetUp();
    LigaFinanceiroVenda();
  }
  void Escolhe(int entrada)
  {
    w->setFocus();
    QTest::keyClick(w.get(), Qt::Key_F8);
    QApplication::processEvents();
    ASSERT_TRUE(w->PopupMenuPagamento->isVisible());
    for (int i = 0; i <= entrada; ++i)
      QTest::keyClick(w->PopupMenuPagamento, Qt::Key_Down);
    QTest::keyClick(w->PopupMenuPagamento, Qt::Key_Return);
    QApplication::processEvents();
  }
};

TEST_F(ExclusaoNaTela, TheSelectedLineIsRemovedWithItsSurcharge)
{
  presenter->padrao = true;
  Abre();
  Paga(Dinheiro, QStringLiteral("30,00"));
  Paga(Acrescimo, QStringLiteral("20,00")); // 22.00 with its surcharge of 2.00
  EXPECT_EQ(w->edtValorTotal->text(), QStringLiteral("82,00"));
  ASSERT_EQ(w->DBGrid1->rowCount(), 2);
  w->DBGrid1->setFocus();
  QTest::keyClick(w->DBGrid1, Qt::Key_Down); // the second line
  Escolhe(0);
  EXPECT_FALSE(w->PopupMenuPagamento->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->dblFormaPagamento) << "the keyboard back on the forms";
  ASSERT_EQ(w->DBGrid1->rowCount(), 1);
  EXPECT_EQ(w->DBGrid1->item(0, 0)->text(), QStringLiteral("Dinheiro"));
  EXPECT_EQ(w->edtValorTotal->text(), QStringLiteral("80,00"));
  EXPECT_EQ(w->edtDescAcresc->text(), QStringLiteral("0,00"));
  EXPECT_EQ(w->edtRecebido->text(), QStringLiteral("30,00"));
  EXPECT_EQ(w->edtRestante->text(), QStringLiteral("50,00"));
  EXPECT_EQ(
      Texto("select string_agg(cancelado::text, ',' order by codpgtomovimentoecf) from pgtomovimentoecf"),
      QStringLiteral("false,true"));
}

// One sugar of an earlier sale's line of three (16,47): the coupon pays 5,49, its line is listed at once,
// and the sugar is back in stock until the line is removed.
TEST_F(ExclusaoNaTela, AnExchangeCouponForPartOfAnItemPaysItsShareAndItsGoodsFollowIt)
{
  Executa(
      "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
      "(903, 'Açúcar', 'UN', 100, 5.49, false, 'Normal');"
      "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalproduto, "
      "valortotalnf) values (11, 1, 40, '007', 1, 16.47, 16.47);"
      "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, baixouestoque, "
      "quantidadebaixada) values (11, 903, 3, 5.49, 16.47, true, 3);"
      "insert into cupomdetroca (codcupomdetroca, codvenda, status, codproduto, quantidadetroca, sequencia) "
      "select 7, 11, 'Não Utilizado', 903, 1, sequencia from produtovenda where codvenda = 11");
  const auto Estoque = [] {
    return Texto("select quantidade::numeric(15,2) from produto where codproduto = 903");
  };
  presenter->padrao = true;
  presenter->campos = {QStringLiteral("7")};
  Abre();
  EnterNaForma(Troca);
  ASSERT_FALSE(presenter->Textos().isEmpty());
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Descrição: Açúcar\r R$: 5,49"));
  ASSERT_EQ(w->DBGrid1->rowCount(), 1) << "the coupon's line is listed before any other payment";
  EXPECT_EQ(w->DBGrid1->item(0, 0)->text(), QStringLiteral("Troca"));
  EXPECT_EQ(w->DBGrid1->item(0, 1)->text(), QStringLiteral("5,49"));
  EXPECT_EQ(w->edtRecebido->text(), QStringLiteral("5,49"));
  EXPECT_EQ(w->edtValorPago->text(), QString()) << "the rest is offered by the next form's Enter, as after any line";
  EXPECT_EQ(w->dblFormaPagamento->currentData().toInt(), Dinheiro);
  EXPECT_EQ(Estoque(), QStringLiteral("101"));

  w->DBGrid1->setFocus();
  Escolhe(0);
  EXPECT_EQ(w->DBGrid1->rowCount(), 0);
  EXPECT_EQ(Estoque(), QStringLiteral("100")) << "the customer takes the sugar back with the coupon";
  EXPECT_EQ(Texto("select status from cupomdetroca where codcupomdetroca = 7"),
            QStringLiteral("Não Utilizado"));
}

TEST_F(ExclusaoNaTela, AllLinesRemovedThenTheScreenMayBeLeft)
{
  Abre();
  Paga(Dinheiro, QStringLiteral("30,00"));
  Paga(Dinheiro, QStringLiteral("20,00"));
  Escolhe(1);
  EXPECT_EQ(w->DBGrid1->rowCount(), 0);
  EXPECT_EQ(QApplication::focusWidget(), w->dblFormaPagamento) << "the keyboard back on the forms";
  EXPECT_EQ(w->edtRecebido->text(), QStringLiteral("0,00"));
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf where not cancelado"), QStringLiteral("0"));
  QTest::keyClick(w->dblFormaPagamento, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(ExclusaoNaTela, RemovingAllIsNotOfferedForASaleOfAnOrder)
{
  const struct {
    int pedido;
    bool oferecido;
  } casos[] = {{0, true}, {7, false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.pedido);
    SetUp();
    Executa("update venda set codpedidovenda = :p where codvenda = 10", {{"p", k.pedido}});
    Abre();
    QTest::keyClick(w.get(), Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_TRUE(w->PopupMenuPagamento->isVisible());
    EXPECT_EQ(w->menuExcluirTodosPagamentos->isVisible(), k.oferecido);
    w->PopupMenuPagamento->hide();
    TearDown();
  }
}

// F8 pops the deletion menu up in the middle of the till's main window, wherever the payment window is; each
// half is rounded to a whole pixel (351,5 and 227,5 here).
TEST_F(ExclusaoNaTela, TheDeletionMenuComesUpInTheMiddleOfTheMainWindow)
{
  QWidget principal;
  principal.setGeometry(40, 30, 703, 455);
  principal.show();
  DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
  w = std::make_unique<TFPagamento>(venda, &principal);
  w->show();
  QApplication::processEvents();
  QTest::keyClick(w.get(), Qt::Key_F8);
  QApplication::processEvents();
  ASSERT_TRUE(w->PopupMenuPagamento->isVisible());
  EXPECT_EQ(w->PopupMenuPagamento->pos(), principal.mapToGlobal(QPoint(352, 228)));
  w->PopupMenuPagamento->hide();
  w.reset();
}

// Either entry of the menu is refused; removing all runs under the loading window, which ends with it.
TEST_F(ExclusaoNaTela, RemovalRefusedOnceTheNfceWasTried)
{
  const struct {
    int entrada;
    bool carregando; // the loading window is up while the removal runs
  } casos[] = {{0, false}, {1, true}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.entrada);
    SetUp();
    Abre();
    Paga(Dinheiro, QStringLiteral("30,00"));
    Executa("update venda set cnfe = 4 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')");
    std::optional<bool> carregandoAoRecusar;
    presenter->aoMostrar = [&](const bv::ui::Prompt&) {
      carregandoAoRecusar = bv::app::GetIndicadorCarregando()->Existe();
    };
    Escolhe(k.entrada);
    presenter->aoMostrar = nullptr;
    EXPECT_EQ(presenter->Textos().last(),
              QStringLiteral("Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!"));
    EXPECT_EQ(carregandoAoRecusar, k.carregando);
    EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe()) << "no loading window left up";
    EXPECT_EQ(w->DBGrid1->rowCount(), 1);
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(Texto("select cancelado::text from pgtomovimentoecf"), QStringLiteral("false"));
    TearDown();
  }
}

// F9 removes the sale's customer unless a payment line keeps a receivable or a cheque or a delivery fee
// is entered: each refusal leaves the customer on the sale and on screen.
TEST_F(TelaPagamento, F9RemovesTheCustomerUnlessAReceivableOrADeliveryHoldsIt)
{
  const QString financeiro =
      QStringLiteral("Existe Financeiro Vinculado aos Pagamentos, Favor Apagar o Pagamento Para Prosseguir.");
  const QString entrega = QStringLiteral("Existe Taxa de Entrega, Zerar Taxa de Entrega Para Prosseguir.");
  const struct {
    const char* caso;
    const char* preparo;
    const QString* recusa;
  } casos[] = {
      {"an on-account line", "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, prazo, "
                             "cheque, cancelado) values (10, 5, 30, 0, true, false, false)", &financeiro},
      {"a cheque line", "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, prazo, "
                        "cheque, cancelado) values (10, 4, 30, 0, false, true, false)", &financeiro},
      {"an on-account line and a delivery: the receivable is told first",
       "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, prazo, cheque, cancelado) "
       "values (10, 5, 30, 0, true, false, false); update venda set entrega = true where codvenda = 10",
       &financeiro},
      {"a delivery, the on-account line cancelled",
       "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, prazo, cheque, cancelado) "
       "values (10, 5, 30, 0, true, false, true); update venda set entrega = true where codvenda = 10",
       &entrega},
      {"a cash line", "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, prazo, cheque, "
                      "cancelado) values (10, 1, 30, 0, false, false, false)", nullptr},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa("delete from cliente where codcliente = 30; insert into cliente (codcliente, razaosocialnome, cnpjcpf, "
            "inativo) values (30, 'Maria Cliente', '529.982.247-25', false); update venda set codcliente = 30, "
            "nome = 'Maria', cnpjcpf = '52998224725' where codvenda = 10");
    Executa(k.preparo);
    Abre();
    ASSERT_EQ(w->DBText1->text(), QStringLiteral("Maria Cliente"));
    QTest::keyClick(w.get(), Qt::Key_F9);
    QApplication::processEvents();
    if (k.recusa) {
      EXPECT_EQ(presenter->Textos(), QStringList{*k.recusa});
      EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC}) << "one button";
      EXPECT_EQ(Texto("select codcliente || '|' || nome || '|' || cnpjcpf from venda where codvenda = 10"),
                QStringLiteral("30|Maria|52998224725"));
      EXPECT_EQ(DadosPagamentoPDV().Venda->Codcliente, 30);
      EXPECT_EQ(w->DBText1->text(), QStringLiteral("Maria Cliente"));
    } else {
      EXPECT_TRUE(presenter->Textos().isEmpty());
      EXPECT_EQ(Texto("select coalesce(codcliente::text, 'null') || '|' || nome || '|' || cnpjcpf from venda "
                      "where codvenda = 10"),
                QStringLiteral("null||"));
      EXPECT_EQ(DadosPagamentoPDV().Venda->Codcliente, 0);
      EXPECT_TRUE(DadosPagamentoPDV().Venda->Nome.isEmpty());
      EXPECT_TRUE(DadosPagamentoPDV().Venda->CnpjCpf.isEmpty());
      EXPECT_EQ(w->DBText1->text(), QStringLiteral("Não Informado"));
      EXPECT_EQ(w->DBText2->text(), QStringLiteral("Não Informado"));
    }
    TearDown();
  }
}

// After the sale is finished the change is shown when the shop asks for it and there is some.
TEST_F(TelaPagamento, TheChangeIsShownAfterFinishingWhenTheShopAsksForIt)
{
  const struct {
    bool alerta;
    const char* pago;
    QStringList textos;
  } casos[] = {
      {true, "100,00", {QStringLiteral("Valor Troco\rR$ 20,00")}},
      {true, "92,50", {QStringLiteral("Valor Troco\rR$ 12,50")}},
      {true, "80,00", {}},
      {false, "100,00", {}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.pago) + (k.alerta ? " alert" : ""));
    SetUp();
    Config(QStringLiteral("pdvalertatroco = :v"), {{"v", k.alerta}});
    fechadas.clear();
    Abre();
    Paga(Dinheiro, QString::fromUtf8(k.pago));
    presenter->vistos.clear();
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(fechadas, std::vector<int>{10});
    EXPECT_EQ(presenter->Textos(), k.textos);
    EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>(size_t(k.textos.size()), bv::TAPressioneESC))
        << "one button";
    TearDown();
  }
}

TEST_F(TelaPagamento, ChangeDonatedWhileFinishingThenTheSaleIsFinished)
{
  Executa("delete from operadordecaixa");
  Config(QStringLiteral("pdvtrocosolidario = true, pdvmsgtrocosolidario = 'Obrigado por doar'"));
  presenter->padrao = true;
  presenter->campos = {QStringLiteral("2")};
  Abre();
  Paga(Dinheiro, QStringLiteral("100,00"));
  EXPECT_EQ(w->edtTroco->text(), QStringLiteral("20,00"));
  QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_DOUBLE_EQ(presenter->camposVistos[0].ValorInicial, 20); // the change offered
  EXPECT_EQ(Texto("select tipo || '|' || valoroperacao || '|' || codvenda from operadordecaixa"),
            QStringLiteral("Troco Solidário|2.0000|10"));
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = 10"),
            QStringLiteral("Obrigado por doar"));
  EXPECT_EQ(fechadas, std::vector<int>{10});
  EXPECT_EQ(w->result(), int(QDialog::Accepted));
}

} // namespace

namespace {

TEST_F(ExclusaoNaTela, F12EntersADeliveryOrClearsItWithThePayments)
{
  int janelas = 0;
  g::EditaDadosEntrega = [&](double& taxa, QString&, QString& volumes) {
    taxa = 9;
    volumes = QStringLiteral("1");
    ++janelas;
    return true;
  };
  presenter->padrao = false; // the delivery entered is not kept
  Abre();
  QTest::keyClick(w.get(), Qt::Key_F12);
  EXPECT_EQ(w->edtFrete->text(), QStringLiteral("9,00"));
  EXPECT_EQ(w->edtValorTotal->text(), QStringLiteral("89,00"));
  Paga(Dinheiro, QStringLiteral("50,00"));
  EXPECT_EQ(w->edtRestante->text(), QStringLiteral("39,00"));
  QTest::keyClick(w.get(), Qt::Key_F12);
  EXPECT_EQ(w->edtFrete->text(), QStringLiteral("0,00"));
  EXPECT_EQ(w->edtValorTotal->text(), QStringLiteral("80,00"));
  EXPECT_EQ(w->edtRecebido->text(), QStringLiteral("0,00"));
  EXPECT_EQ(w->DBGrid1->rowCount(), 0);
  EXPECT_EQ(Texto("select cancelado::text from pgtomovimentoecf"), QStringLiteral("true"));
  EXPECT_EQ(janelas, 1) << "cleared, not entered again";
  // F12 again enters a new delivery.
  QTest::keyClick(w.get(), Qt::Key_F12);
  EXPECT_EQ(janelas, 2);
  EXPECT_EQ(w->edtFrete->text(), QStringLiteral("9,00"));
}

} // namespace

namespace {

TEST_F(ExclusaoNaTela, TouchButtonsDoWhatTheirKeysDo)
{
  Executa("update caixa set pdvcomandatouch = true"); // a touch till
  NovoModulo();
  Executa("update venda set descontoacrescimoproduto = -4, valortotalnf = 76 where codvenda = 10");
  Abre();
  auto* opcoes = w->findChild<QWidget*>(QStringLiteral("pnOpcoes"));
  ASSERT_NE(opcoes, nullptr);
  EXPECT_TRUE(opcoes->isVisible());
  Paga(Dinheiro, QStringLiteral("30,00"));
  QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("btnExcluirPagamento")), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(w->PopupMenuPagamento->isVisible());
  QTest::keyClick(w->PopupMenuPagamento, Qt::Key_Down);
  QTest::keyClick(w->PopupMenuPagamento, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(w->DBGrid1->rowCount(), 0);
  EXPECT_EQ(w->edtDescAcresc->text(), QStringLiteral("-4,00"));
  QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("btnZerarDesconto")), Qt::LeftButton);
  EXPECT_EQ(w->edtDescAcresc->text(), QStringLiteral("0,00"));
  EXPECT_EQ(w->edtValorTotal->text(), QStringLiteral("80,00"));
  EXPECT_DOUBLE_EQ(Ajuste(), 0);
  // "Desconto" opens the discount window as Ctrl+D does, with all that remains.
  double disponivel = -1;
  QTimer::singleShot(0, w.get(), [&] {
    auto* d = dynamic_cast<TFDescAcrescVenda*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    disponivel = d->Regras.Disponivel;
    d->reject();
  });
  QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("btnDesconto")), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(disponivel, 80);
  // "Entrega" opens the delivery data as F12 does.
  int entregas = 0;
  g::EditaDadosEntrega = [&](double& taxa, QString&, QString&) {
    ++entregas;
    taxa = 9;
    return true;
  };
  QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("btnEntrega")), Qt::LeftButton);
  EXPECT_EQ(entregas, 1);
  EXPECT_EQ(w->edtFrete->text(), QStringLiteral("9,00"));

  // An amount typed on the keypad and confirmed with its Enter.
  QApplication::setActiveWindow(w.get());
  w->dblFormaPagamento->setCurrentIndex(w->dblFormaPagamento->findData(Dinheiro));
  w->dblFormaPagamento->setFocus();
  QTest::keyClick(w->dblFormaPagamento, Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w->edtValorPago);
  w->edtValorPago->clear();
  auto* teclado = w->findChild<QWidget*>(QStringLiteral("TouchKeyboard1"));
  ASSERT_NE(teclado, nullptr);
  for (const char* tecla : {"tecla6", "tecla10", "teclaVirgula", "tecla4", "teclaEnter"}) // 10,5
    QTest::mouseClick(teclado->findChild<QPushButton*>(QLatin1String(tecla)), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(w->DBGrid1->rowCount(), 1);
  EXPECT_EQ(w->edtRecebido->text(), QStringLiteral("10,50"));

  // "Forma de Pagamento" brings the keyboard back to the forms as F1 does, "Cliente" the customer's choice as
  // F10 does.
  w->BitBtn1->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), w->BitBtn1);
  QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("btnFormaPagamento")), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w->dblFormaPagamento);
  presenter->janelasVistas.clear();
  presenter->janelas.push_back([](bv::ui::PedidoJanela&) { return false; });
  QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("btnCliente")), Qt::LeftButton);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaCliente"});
}

// The "Observação" button refreshes the window as its key does: the observation field shows the new text at
// once, so leaving the field afterwards does not write the old text back.
TEST_F(ExclusaoNaTela, TheObservationButtonShowsTheNewTextSoLeavingTheFieldKeepsIt)
{
  Executa("update caixa set pdvcomandatouch = true"); // a touch till
  NovoModulo();
  Config(QStringLiteral("pdvinformaobservacaof3 = true"));
  Abre();
  presenter->campos = {QStringLiteral("Portão azul")};
  QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("btnObservacao")), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(w->edtObservacao->text(), QStringLiteral("Portão azul"));
  w->edtObservacao->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), w->edtObservacao);
  QTest::keyClick(w->edtObservacao, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = 10"),
            QStringLiteral("Portão azul"));
}

} // namespace

} // namespace test_pagamento
