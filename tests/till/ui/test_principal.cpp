// The till's main window offscreen: it opens on a free till with the free-till prompt, F2 starts a sale,
// and codes typed and entered show as items with their totals.
#include "frame/uCarregando.h"
#include "frame/uFuncoesUteis.h"
#include "frame/ui/UCarregando.h"
#include "frame/ui/uPresenterJanelas.h"
#include "passos_teste.h"
#include "platform/db/Query.h"
#include "support/bvTestConnection.h"
#include "support/bvTestJanelaCaixa.h"
#include "support/bvTestLarguras.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/bvLigacaoTill.h"
#include "till/uFuncoesTouch.h"
#include "till/uCancelamentoProduto.h"
#include "till/ui/uPrincipal.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace test_principal {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

class JanelaPrincipal : public bvtest::JanelaCaixa {
protected:
  bvtest::PassosSemNFCe passos; // the NFC-e checks of the first showing are not this test's
  void SetUp() override
  {
    bvtest::LigaVendaAoCaixa();
    Executa("delete from produtovenda; delete from nfce; delete from venda; delete from codigobarra;"
            "delete from loteprodutovendanf; delete from loteproduto; delete from produto; delete from unidademedida;"
            "delete from caixa; delete from modeloserie;"
            "delete from configuracao; delete from configuracao2; delete from configuracaocorcaixa;"
            "delete from emitente; delete from regimetributario; delete from ncm; delete from cfop;"
            "delete from aliquotaecf;");
    bvtest::GravaLojaFiscal(*bvtest::OpenConnection(bvtest::PgSchema()), bvtest::LojaVenda(1));
    Executa("insert into configuracao default values; insert into configuracao2 default values;"
            "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda) values "
            "(1, '003', 1, 'Livre', '');"
            "insert into configuracaocorcaixa (textocabecalho, corp1fundo) values ('Mercado Teste', 'clRed');"
            "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false);"
            "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo) values "
            "(1, 'Café Torrado', 'UN', 100, 18.90, false), (2, 'Açúcar Cristal', 'UN', 5, 5.49, false);"
            "insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (1, '7890000000017', 1), "
            "(2, '7890000000024', 1);");
    AbreCaixa();
    EntraOperador();
  }
};

void Digita(QWidget* w, const QString& texto)
{
  QTest::keyClicks(w, texto);
  QTest::keyClick(w, Qt::Key_Return);
  QApplication::processEvents();
}

// The window as it is built, before its first showing changes any caption: a borderless, maximised window
// named as the program, its regions with their captions in order, the look-up list hidden.
TEST_F(JanelaPrincipal, TheWindowIsBuiltWithItsRegionsAndCaptions)
{
  TFPrincipal janela(nullptr, passos);
  EXPECT_EQ(janela.windowTitle(), "TaliscopePDV");
  EXPECT_TRUE(janela.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(janela.windowState().testFlag(Qt::WindowMaximized));
  const auto textos = [](QWidget* pai) {
    QStringList r;
    for (QLabel* l : pai->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
      r << l->text();
    return r;
  };
  EXPECT_EQ(textos(janela.Panel2),
            (QStringList{"F2  -  Inicia Venda", "F3  -  Finaliza Venda", "F5  -  Importar", "F6  -  Cancelar Venda",
                         QString::fromUtf8("F7  -  Consulta Código"), "F8  -  Consulta Produto", "F9    -  Receber",
                         QString::fromUtf8("F10  -  Configuração"), "F11  -  Cancela Item", "F12  -  Operador",
                         "ESC - Sair", QString::fromUtf8("Ctrl  + A - Atualizar Preço"),
                         "Ctrl  + B - Recarga Celular", "Ctrl  + C - Cor", "Ctrl  + D - Desc. / Acr. Item",
                         "Ctrl  + G - Abrir Gaveta", "Ctrl  + I  - Imp. Itens", "Ctrl  + L - Limite",
                         QString::fromUtf8("Ctrl  + M - Movimentações"), "Ctrl  + N - Trans. NFC-e",
                         "Ctrl  + P - Presentes", "Ctrl  + R - Reimprimir Gerencial", "Ctrl  + S - Suporte",
                         "Ctrl  + T - Cupom de Troca", "Ctrl  + U - Ult. Cupom"}));
  EXPECT_EQ(janela.Label21->text(), "F5  -  Importar");
  EXPECT_EQ(janela.Label22->text(), "Ctrl  + P - Presentes");
  EXPECT_EQ(janela.Label39->text(), "Ctrl  + N - Trans. NFC-e");
  const QStringList cabecalho = textos(janela.findChild<QWidget*>("Panel5"));
  for (const char* t : {"CAIXA:", "DATA:", "HORA:", "OPERADOR:"})
    EXPECT_TRUE(cabecalho.contains(QString::fromLatin1(t))) << t;
  EXPECT_EQ(janela.LabelPoucoPapel->text(), "Pouco Papel");
  EXPECT_EQ(janela.lbHomologacao->text(), QString::fromUtf8("Homologação"));
  EXPECT_TRUE(janela.LabelPoucoPapel->isHidden());
  EXPECT_TRUE(janela.lbHomologacao->isHidden());
  QStringList titulos;
  for (int c = 0; c < janela.DBGrid1->columnCount(); ++c)
    titulos << janela.DBGrid1->horizontalHeaderItem(c)->text();
  EXPECT_EQ(titulos, (QStringList{"Item", QString::fromUtf8("Código de Barras"), QString::fromUtf8("Descrição"),
                                  "Quantidade", "UN.", "Valor Unit.", "Total"}));
  EXPECT_EQ(janela.DBGrid1->focusPolicy(), Qt::NoFocus) << "no tab stop";
  EXPECT_EQ(janela.DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
  const QStringList totais = textos(janela.findChild<QWidget*>("pnTotais"));
  EXPECT_EQ(totais.mid(0, 4), (QStringList{"QUANTIDADE", QString::fromUtf8("VALOR UNITÁRIO"), "TOTAL ITEM", "TOTAL"}));
  for (QLineEdit* e : {janela.edtquantidade, janela.edtvalorunitario, janela.edttotalitem, janela.edittotalvenda})
    EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
  EXPECT_EQ(textos(janela.pnListaProdutoTouch), QStringList{"Total Produto"}) << "over the touch list's total";
  EXPECT_EQ(janela.btnIniciaVenda->text(), "Inicia Venda");
  EXPECT_EQ(janela.btnFechaVenda->text(), "Fechar Venda");
  EXPECT_EQ(janela.btnLocalizaProduto->text(), "Produto");
  EXPECT_EQ(janela.btnOpcoes->text(), "Opcoes");
  EXPECT_TRUE(janela.DBLookupListBox1->isHidden());
  EXPECT_GE(janela.DBLookupListBox1->minimumHeight(), 420);
  EXPECT_EQ(janela.TimerHora.interval(), 1000);
  // Each tick writes the time of day beside "HORA:".
  janela.lbhorario->clear();
  janela.TimerHoraTimer();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(janela.lbhorario->text()).hasMatch())
      << janela.lbhorario->text().toStdString();
}

TEST_F(JanelaPrincipal, F2AndTypedCodesShowTheItemsAndTotals)
{
  TFPrincipal janela(nullptr, passos);
  janela.show();
  QApplication::processEvents();
  QApplication::processEvents();
  auto* busca = janela.findChild<QLineEdit*>("edtpesquisaproduto");
  ASSERT_TRUE(busca);
  EXPECT_EQ(busca->text(), " Caixa Livre...., Pressione F2.");
  EXPECT_EQ(janela.lbtitulo->text(), "Mercado Teste");
  EXPECT_EQ(janela.Label30->text(), "003");
  // An empty header text leaves the title as it was.
  Executa("update configuracaocorcaixa set textocabecalho = ''");
  TPDV::CarregaConfiguracaoCores();
  EXPECT_EQ(janela.lbtitulo->text(), "Mercado Teste");
  Executa("update configuracaocorcaixa set textocabecalho = 'Mercado Teste'");

  // The operator's name follows the logged user.
  Executa("delete from funcionario where codfuncionario = 8; insert into funcionario (codfuncionario, usuario, "
          "senha, nome, inativo) values (8, 'bia', 'y', 'Bia Caixa', false)");
  estacao->TrocaOperador(8);
  QApplication::processEvents();
  EXPECT_EQ(janela.LbOperador->text(), "Bia Caixa");

  busca->setFocus();
  QTest::keyClick(busca, Qt::Key_F2);
  QApplication::processEvents();
  EXPECT_EQ(busca->text(), QString()) << "status 1 empties the edit";
  auto* grade = janela.findChild<QTableWidget*>("DBGrid1");
  Digita(busca, "7890000000017");
  ASSERT_EQ(grade->rowCount(), 1) << presenter->Textos().join(" | ").toStdString();
  const QTableWidgetItem* primeira = grade->item(0, 2);
  Digita(busca, "3*7890000000024");

  ASSERT_EQ(grade->rowCount(), 2) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(grade->item(0, 2), primeira) << "a row that did not change is kept, not made anew";
  EXPECT_EQ(janela.DBCtrlGrid1->rowCount(), 0) << "the touch page's list is filled only while it is shown";
  EXPECT_EQ(grade->item(0, 2)->text(), QString::fromUtf8("Café Torrado"));
  EXPECT_EQ(grade->item(1, 3)->text(), "3,00");
  EXPECT_EQ(grade->item(1, 6)->text(), "R$ 16,47");
  EXPECT_EQ(janela.edittotalvenda->text(), "R$ 35,37");
  EXPECT_EQ(janela.edtquantidade->text(), "3,00");
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();

  // The screen as it is drawn: the item rows and the sale total (a picture when BV_TELA_PRINCIPAL names a
  // file, the Xvfb run).
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  const QImage tela = janela.grab().toImage();
  const QPoint linha = grade->mapTo(&janela, grade->visualItemRect(grade->item(1, 2)).center() +
                                                 QPoint(0, grade->horizontalHeader()->height()));
  EXPECT_NE(tela.pixel(linha), tela.pixel(grade->mapTo(&janela, QPoint(5, grade->height() - 5))))
      << "the current row is drawn selected";
  const QString arquivo = qEnvironmentVariable("BV_TELA_PRINCIPAL");
  if (!arquivo.isEmpty()) EXPECT_TRUE(tela.save(arquivo));

  // Beyond the stock: refused with its message, nothing stored.
  presenter->padrao = true;
  Digita(busca, "3*7890000000024");
  EXPECT_EQ(presenter->Textos(), QStringList{"Quantidade em Estoque Insuficiente!"});
  EXPECT_EQ(grade->rowCount(), 2);
  presenter->vistos.clear();

  // Keys of commands the program does not offer are answered, never ignored.
  QTest::keyClick(busca, Qt::Key_F9);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Função Não Disponível!")});

  // Esc closes the window only when the operator confirms; closing it ends the program's event loop. The
  // question names the sale left open.
  const QString sair = QStringLiteral("Existe uma Venda em Aberto!\rDeseja realmente sair do sistema?");
  presenter->respostas[sair] = false;
  QTest::keyClick(busca, Qt::Key_Escape);
  EXPECT_TRUE(janela.isVisible());
  presenter->respostas[sair] = true;
  QTest::keyClick(busca, Qt::Key_Escape);
  EXPECT_FALSE(janela.isVisible());
}

// The paints of a widget counted, from the moment it is armed.
class ContaPinturas final : public QObject {
public:
  explicit ContaPinturas(QWidget* w) { w->installEventFilter(this); }
  int pinturas = 0;

protected:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (e->type() == QEvent::Paint) ++pinturas;
    return QObject::eventFilter(o, e);
  }
};

// What the event loop does after a key: every event it posted handled, the delayed layouts and repaints
// among them.
void Ocioso()
{
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
  }
}

// The loading windows shown and the sale window's losses of the keyboard, from the moment it is armed.
class ContaCarregando final : public QObject {
public:
  explicit ContaCarregando(QWidget* janela) : janela_(janela) { qApp->installEventFilter(this); }
  ~ContaCarregando() override { qApp->removeEventFilter(this); }
  int exibidas = 0, desativacoes = 0;

protected:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (e->type() == QEvent::Show && dynamic_cast<TFCarregando*>(o)) ++exibidas;
    if (e->type() == QEvent::WindowDeactivate && o == janela_) ++desativacoes;
    return QObject::eventFilter(o, e);
  }

private:
  QWidget* janela_;
};

// The status line shows the whole of its longest text, though the operator types 50 characters at most; the
// clock shows the time at each tick.
TEST_F(JanelaPrincipal, TheStatusLineIsShownWholeAndTypingStopsAtFifty)
{
  Executa("update configuracao set abrircupomcodigoitem = true");
  RelerConfiguracao();
  TFPrincipal janela(nullptr, passos);
  janela.show();
  QApplication::processEvents();
  QApplication::processEvents();
  auto* busca = janela.edtpesquisaproduto;
  EXPECT_EQ(busca->text(), QString::fromUtf8(" Caixa Livre...., Pressione F2 ou Digite o Código do Item."));
  busca->setFocus();
  // The status text stands selected: the first key typed takes its place.
  QTest::keyClick(busca, Qt::Key_7);
  EXPECT_EQ(busca->text(), QStringLiteral("7"));
  QTest::keyClick(busca, Qt::Key_Backspace);
  QTest::keyClick(busca, Qt::Key_F2);
  QApplication::processEvents();
  ASSERT_EQ(busca->text(), QString());
  QTest::keyClicks(busca, QString(60, u'z'));
  QApplication::processEvents();
  EXPECT_EQ(busca->text(), QString(50, u'z'));

  janela.lbhorario->clear();
  ASSERT_TRUE(QMetaObject::invokeMethod(&janela.TimerHora, "timeout"));
  static const QRegularExpression hora(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
  EXPECT_TRUE(hora.match(janela.lbhorario->text()).hasMatch()) << janela.lbhorario->text().toStdString();
}

// Each item scanned paints the item list once, also once the list scrolls to show the new row. An item
// waits on no peer: no loading window comes up over the sale (it took the keyboard from the sale window,
// whose edits all repainted).
TEST_F(JanelaPrincipal, EachScannedItemPaintsTheItemListOnce)
{
  const struct Indicador {
    std::shared_ptr<bv::app::IndicadorCarregando> antigo =
        bv::app::SetIndicadorCarregando(std::make_shared<bv::app::ui::TIndicadorCarregandoJanela>());
    ~Indicador() { bv::app::SetIndicadorCarregando(antigo); }
  } indicador;
  TFPrincipal janela(nullptr, passos);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  auto* busca = janela.edtpesquisaproduto;
  busca->setFocus();
  QTest::keyClick(busca, Qt::Key_F2);
  Ocioso();
  ContaPinturas contador(janela.DBGrid1->viewport());
  ContaCarregando carregando(&janela);
  const int itens = 3 * (janela.DBGrid1->viewport()->height() / janela.DBGrid1->verticalHeader()->defaultSectionSize() + 1);
  for (int i = 1; i <= itens; ++i) {
    SCOPED_TRACE(i);
    QTest::keyClicks(busca, "7890000000017");
    Ocioso();
    contador.pinturas = 0;
    QTest::keyClick(busca, Qt::Key_Return);
    Ocioso();
    ASSERT_EQ(janela.DBGrid1->rowCount(), i) << presenter->Textos().join(" | ").toStdString();
    EXPECT_EQ(contador.pinturas, 1);
  }
  EXPECT_EQ(carregando.exibidas, 0);
  EXPECT_EQ(carregando.desativacoes, 0);
  const QRect ultima = janela.DBGrid1->visualItemRect(janela.DBGrid1->item(itens - 1, 2));
  EXPECT_TRUE(janela.DBGrid1->viewport()->rect().contains(ultima)) << "the new row is in sight";
}

// A code refused by its message leaves the item field empty, so that the next scan is read alone: a label
// whose check digit is wrong as a code found nowhere.
TEST_F(JanelaPrincipal, ARefusedScanEmptiesTheFieldForTheNextOne)
{
  TFPrincipal janela(nullptr, passos);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  auto* busca = janela.edtpesquisaproduto;
  busca->setFocus();
  QTest::keyClick(busca, Qt::Key_F2);
  Ocioso();
  const struct {
    const char* codigo;
    const char* mensagem;
  } casos[] = {{"2000003012501", "Código de Barras Inválido!"}, {"99999", "Produto Não Encontrado!"}};
  int itens = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.codigo);
    presenter->vistos.clear();
    Digita(QApplication::focusWidget(), QString::fromUtf8(k.codigo));
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
    ASSERT_EQ(QApplication::focusWidget(), busca);
    EXPECT_EQ(busca->text(), QString());
    Digita(QApplication::focusWidget(), "7890000000017");
    EXPECT_EQ(janela.DBGrid1->rowCount(), ++itens) << presenter->Textos().join(" | ").toStdString();
  }
}

// A price in the thousands shows whole in the item list and the totals, at the till's ordinary screen and at
// the least size its window takes, in the list's ordinary font and in the larger bold one a till may set.
TEST_F(JanelaPrincipal, ATotalInTheThousandsShowsWholeAtTheTillsSizes)
{
  Executa("update produto set preco = 12345.67 where codproduto = 1");
  TFPrincipal janela(nullptr, passos);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  auto* busca = janela.edtpesquisaproduto;
  busca->setFocus();
  QTest::keyClick(busca, Qt::Key_F2);
  Digita(busca, "7890000000017");
  ASSERT_EQ(janela.DBGrid1->rowCount(), 1) << presenter->Textos().join(" | ").toStdString();
  ASSERT_EQ(janela.DBGrid1->item(0, 6)->text(), QStringLiteral("R$ 12.345,67"));
  const struct {
    int fonte;
    bool negrito;
  } fontes[] = {{8, false}, {12, true}};
  for (const auto& f : fontes) {
    SCOPED_TRACE(f.fonte);
    Executa("update caixa set tamanhofontelistaprodutos = :t, negritofontelistaprodutos = :n",
            {{"t", f.fonte}, {"n", f.negrito}});
    estacao->Caixa(true);
    TPDV::CarregaConfiguracaoCores();
    ASSERT_EQ(janela.DBGrid1->font().pointSize(), f.fonte);
    // The look-up list takes the same font; both are bold as the till row says.
    EXPECT_EQ(janela.DBLookupListBox1->font().pointSize(), f.fonte);
    EXPECT_EQ(janela.DBGrid1->font().bold(), f.negrito);
    EXPECT_EQ(janela.DBLookupListBox1->font().bold(), f.negrito);
    EXPECT_LE(janela.minimumSize().width(), 1366) << "the till's screen holds its window";
    for (const QSize tamanho : {QSize(1366, 768), QSize(1, 1)}) {
      SCOPED_TRACE(tamanho.width());
      janela.setWindowState(Qt::WindowNoState);
      janela.resize(tamanho); // (1, 1): the least size the window takes
      Ocioso();
      EXPECT_EQ(bvtest::Cortados(janela.TabListaNormal), QStringList{});
    }
  }
}

// Keys sent faster than their windows open: a key queued behind another reaches the window while the
// first one's routine (or the first showing's) still pumps the queue (its loading window). It waits and
// runs once that routine is over: routines never nest, so an F2 typed during the first showing is not
// undone by it. A queued Esc was typed for the routine's windows and never asks to leave: asked then,
// the next key typed for those windows (Enter) would answer "Sim" and end the program.
// Items stored without a bar code (a weighed label, the F8 look-up, a DAV) show their product's bar code
// in "Código de Barras"; the product code only when the product has none.
TEST_F(JanelaPrincipal, TheBarCodeColumnShowsTheProductsBarCodeForItemsStoredWithoutOne)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo) values "
          "(3, 'Sal Refinado', 'UN', 10, 2.10, false);"
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (2, '7891111111119', 1), (3, "
          "'', 1)");
  TFPrincipal janela(nullptr, passos);
  janela.show();
  QApplication::processEvents();
  auto* busca = janela.findChild<QLineEdit*>("edtpesquisaproduto");
  ASSERT_TRUE(busca);
  busca->setFocus();
  QTest::keyClick(busca, Qt::Key_F2);
  QApplication::processEvents();
  Digita(busca, "7890000000017");
  const int venda = Texto("select codvenda from venda").toInt();
  ASSERT_GT(venda, 0);
  Executa("insert into produtovenda (codvenda, codproduto, codprodutovenda, quantidade, valorunitario, "
          "valortotal, codigobarra) values (:venda, 2, 50, 1, 5.49, 5.49, null), "
          "(:venda, 3, 51, 1, 2.10, 2.10, ''), (:venda, 1, 52, 1, 18.90, 18.90, null)",
          {{"venda", venda}});
  TPDV::AtualizaVendaAberta(); // the lines stored behind the screen's back
  Digita(busca, "7890000000017"); // and one written by the entry, drawn from what its write returned
  auto* grade = janela.findChild<QTableWidget*>("DBGrid1");
  ASSERT_EQ(grade->rowCount(), 5) << presenter->Textos().join(" | ").toStdString();
  QStringList colunas;
  for (int l = 0; l < grade->rowCount(); ++l)
    colunas << grade->item(l, 1)->text() + QStringLiteral(" ") + grade->item(l, 2)->text();
  colunas.sort();
  EXPECT_EQ(colunas,
            (QStringList{QString::fromUtf8("3 Sal Refinado"), QString::fromUtf8("7890000000017 Café Torrado"),
                         QString::fromUtf8("7890000000017 Café Torrado"),
                         QString::fromUtf8("7890000000017 Café Torrado"),
                         QString::fromUtf8("7890000000024 Açúcar Cristal")}))
      << "the first of the product's bar codes";
}

TEST_F(JanelaPrincipal, KeysTypedAheadRunInOrderAfterTheRoutineBeforeThem)
{
  auto antigo = bv::app::SetIndicadorCarregando(std::make_shared<bv::app::ui::TIndicadorCarregandoJanela>());
  const QString sair = QStringLiteral("Existe uma Venda em Aberto!\rDeseja realmente sair do sistema?");
  presenter->respostas[sair] = false;
  QString statusNaPergunta;
  presenter->aoMostrar = [&](const bv::ui::Prompt& p) {
    if (p.Texto != sair) return;
    RelerCaixa();
    statusNaPergunta = estacao->LinhaCaixa().FieldByName("status").AsString();
  };
  TFPrincipal janela(nullptr, passos);
  janela.show(); // its first showing releases the till, with the loading window
  auto* busca = janela.findChild<QLineEdit*>("edtpesquisaproduto");
  ASSERT_TRUE(busca);
  busca->setFocus();
  QCoreApplication::postEvent(busca, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
  QCoreApplication::postEvent(busca, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  for (int i = 0; i < 20; ++i)
    QApplication::processEvents();
  EXPECT_EQ(presenter->Textos(), QStringList{}) << "the queued Esc asked to leave";
  EXPECT_TRUE(janela.isVisible());
  // An Esc typed once the routine is over still asks.
  QTest::keyClick(busca, Qt::Key_Escape);
  EXPECT_EQ(presenter->Textos(), QStringList{sair});
  EXPECT_EQ(statusNaPergunta, "Em Venda");
  EXPECT_TRUE(janela.isVisible());
  RelerCaixa();
  EXPECT_EQ(estacao->LinhaCaixa().FieldByName("status").AsString(), "Em Venda") << "the first showing did not undo F2";
  EXPECT_EQ(estacao->LinhaCaixa().FieldByName("codvenda").AsString(),
            bvtest::caixa::Valores("select max(codvenda) from venda"));
  presenter->aoMostrar = nullptr;
  bv::app::SetIndicadorCarregando(antigo);
}

// The Ctrl keys of the commands run their command and leave the search edit's text alone: Ctrl+U on a free
// till says there is no last sale and the status line stays; a code half typed stays too.
TEST_F(JanelaPrincipal, TheCommandsCtrlKeysNeverEditTheSearchText)
{
  TFPrincipal janela(nullptr, passos);
  janela.show();
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  auto* busca = janela.findChild<QLineEdit*>("edtpesquisaproduto");
  ASSERT_TRUE(busca);
  busca->setFocus();
  const QString livre = busca->text();
  ASSERT_EQ(livre, " Caixa Livre...., Pressione F2.");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(presenter->Textos(),
            QStringList{QString::fromUtf8("Não Existem NFC-e Selecionada Para Efetuar a Impressão")});
  EXPECT_EQ(busca->text(), livre);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), busca);
  QTest::keyClicks(busca, "78900");
  for (const int tecla : {Qt::Key_U, Qt::Key_A, Qt::Key_D}) {
    SCOPED_TRACE(tecla);
    presenter->vistos.clear();
    presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(busca->text(), "78900");
  }
  presenter->autorizacoes.clear();
}

// The captions and colours the shop's settings choose, as the window shows them after its start.
TEST_F(JanelaPrincipal, CaptionsAndColoursFollowTheSettings)
{
  const struct {
    const char* nome;
    const char* sql;
    const char* f5;
    const char* ctrlP;
    bool ctrlN, recarga;
  } casos[] = {
      {"a shop as it comes", "select 1", "F5  -  Importar Pedido", "Ctrl  + P - Presentes", false, false},
      {"a restaurant with Farmácia Popular, checked items and top-ups",
       "update configuracao set restaurante = true, utilizafarmaciapopular = true, pdvrecargacelular = true; "
       "update configuracao2 set conferenciapdv = true",
       "F5  -  Importar Comanda", "Ctrl  + F - Farmácia Popular", true, true},
  };
  Executa("update configuracaocorcaixa set corp2fundo = '$00FF0000'"); // 00BBGGRR: blue
  Executa("update caixa set largura_codigo = 3, largura_total = 30");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("update configuracao set restaurante = false, utilizafarmaciapopular = false, pdvrecargacelular = "
            "false; update configuracao2 set conferenciapdv = false");
    Executa(QString::fromUtf8(c.sql));
    RelerConfiguracao();
    estacao->Comando(bv::dm1sql::TComando::Caixa).Close();
    TFPrincipal janela(nullptr, passos);
    janela.show();
    EXPECT_FALSE(janela.Label39->isVisibleTo(&janela)) << "before the start's rules ran";
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(janela.Label21->text(), QString::fromUtf8(c.f5));
    EXPECT_EQ(janela.Label22->text(), QString::fromUtf8(c.ctrlP));
    EXPECT_EQ(janela.Label39->isVisibleTo(&janela), c.ctrlN);
    bool recarga = false;
    for (QLabel* l : janela.findChildren<QLabel*>())
      if (l->text() == "Ctrl  + B - Recarga Celular") recarga = l->isVisibleTo(&janela);
    EXPECT_EQ(recarga, c.recarga);
    for (const char* painel : {"TabListaNormal", "pnTotais", "Panel7"}) {
      auto* w = janela.findChild<QWidget*>(painel);
      ASSERT_TRUE(w) << painel;
      EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0, 0, 255)) << painel;
    }
    EXPECT_NE(janela.pnListaProdutoTouch->palette().color(QPalette::Window), QColor(0, 0, 255))
        << "the touch item list, not on screen, keeps its colour";
    // Widths in characters, a title never cut.
    QHeaderView* cabecalho = janela.DBGrid1->horizontalHeader();
    EXPECT_EQ(janela.DBGrid1->columnWidth(1), cabecalho->sectionSizeHint(1));
    EXPECT_EQ(janela.DBGrid1->columnWidth(6), 30 * janela.DBGrid1->fontMetrics().averageCharWidth());
  }
}

// Each colour of the colour table dresses its own parts of the main window.
TEST_F(JanelaPrincipal, EachColourDressesItsOwnPartsOfTheWindow)
{
  Executa("update configuracaocorcaixa set corp1fundo = '$00000001', corp1titulo = '$00000002', corp1menu = "
          "'$00000003', corp2fundo = '$00000004', corp2titulo = '$00000005', corp2campo = '$00000006', corp3fundo = "
          "'$00000007', corp3menu = '$00000008', corpesquisaproduto = '$00000009', corlistaproduto = '$0000000A'");
  TFPrincipal janela(nullptr, passos);
  TPDV::CarregaConfiguracaoCores();
  const auto rotulo = [&janela](const char* texto) {
    for (QLabel* l : janela.findChildren<QLabel*>())
      if (l->text() == QString::fromUtf8(texto)) return static_cast<QWidget*>(l);
    return static_cast<QWidget*>(nullptr);
  };
  const struct {
    const char* parte;
    QWidget* w;
    QPalette::ColorRole papel;
    int cor; // the red of the colour stored ($000000RR)
  } casos[] = {
      {"Panel5", janela.findChild<QWidget*>(QStringLiteral("Panel5")), QPalette::Window, 1},
      {"lbtitulo", janela.lbtitulo, QPalette::WindowText, 2},
      {"CAIXA:", rotulo("CAIXA:"), QPalette::WindowText, 3},
      {"Label30", janela.Label30, QPalette::WindowText, 3},
      {"DATA:", rotulo("DATA:"), QPalette::WindowText, 3},
      {"LbData", janela.LbData, QPalette::WindowText, 3},
      {"HORA:", rotulo("HORA:"), QPalette::WindowText, 3},
      {"lbhorario", janela.lbhorario, QPalette::WindowText, 3},
      {"OPERADOR:", rotulo("OPERADOR:"), QPalette::WindowText, 3},
      {"LbOperador", janela.LbOperador, QPalette::WindowText, 3},
      {"pnTotais", janela.findChild<QWidget*>(QStringLiteral("pnTotais")), QPalette::Window, 4},
      {"Panel7", janela.findChild<QWidget*>(QStringLiteral("Panel7")), QPalette::Window, 4},
      {"TabListaNormal", janela.findChild<QWidget*>(QStringLiteral("TabListaNormal")), QPalette::Window, 4},
      {"QUANTIDADE", rotulo("QUANTIDADE"), QPalette::WindowText, 5},
      {"VALOR UNITÁRIO", rotulo("VALOR UNITÁRIO"), QPalette::WindowText, 5},
      {"TOTAL ITEM", rotulo("TOTAL ITEM"), QPalette::WindowText, 5},
      {"TOTAL", rotulo("TOTAL"), QPalette::WindowText, 5},
      {"edtquantidade", janela.edtquantidade, QPalette::Text, 6},
      {"edtvalorunitario", janela.edtvalorunitario, QPalette::Text, 6},
      {"edttotalitem", janela.edttotalitem, QPalette::Text, 6},
      {"edittotalvenda", janela.edittotalvenda, QPalette::Text, 6},
      {"Panel2", janela.Panel2, QPalette::Window, 7},
      {"pnBotoesTouch", janela.pnBotoesTouch, QPalette::Window, 7},
      {"Label21", janela.Label21, QPalette::WindowText, 8},
      {"edtpesquisaproduto", janela.edtpesquisaproduto, QPalette::Text, 9},
      {"DBLookupListBox1", janela.DBLookupListBox1, QPalette::Text, 9},
      {"DBGrid1", janela.DBGrid1, QPalette::Text, 10},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.parte);
    ASSERT_NE(c.w, nullptr);
    EXPECT_EQ(c.w->palette().color(c.papel), QColor(c.cor, 0, 0));
  }
  // Every key caption of the legend band, not only one.
  const auto legendas = janela.Panel2->findChildren<QLabel*>();
  EXPECT_EQ(legendas.size(), 25);
  for (const QLabel* l : legendas)
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(8, 0, 0)) << l->text().toStdString();
  // The touch item list takes the body's colour only while it is shown.
  EXPECT_NE(janela.pnListaProdutoTouch->palette().color(QPalette::Window), QColor(4, 0, 0)) << "hidden";
  janela.show();
  QApplication::processEvents();
  janela.ModoTouch(true);
  QApplication::processEvents();
  ASSERT_TRUE(janela.pnListaProdutoTouch->isVisible());
  TPDV::CarregaConfiguracaoCores();
  EXPECT_EQ(janela.pnListaProdutoTouch->palette().color(QPalette::Window), QColor(4, 0, 0)) << "shown";
}

// In contingency the header's label says so; it and the test environment's label are white on a pure red
// header and red on any other. Out of contingency the label goes; the test environment's never does here.
TEST_F(JanelaPrincipal, TheContingencyAndTestEnvironmentLabelsAreWhiteOnlyOnAPureRedHeader)
{
  Executa("update caixa set emcontigencia = true; update configuracaonfce set webservicesambiente = 'Homologação'; "
          "insert into configuracaonfce (webservicesambiente) select 'Homologação' where not exists (select 1 from "
          "configuracaonfce)");
  ASSERT_EQ(Texto("select count(*) from configuracaonfce where webservicesambiente = 'Homologação'"), "1");
  estacao->RelerConfiguracaoNFCe();
  TFPrincipal janela(nullptr, passos);
  const struct {
    const char* fundo;
    QColor cor;
  } casos[] = {{"clRed", Qt::white}, {"$000000FE", Qt::red}, {"clWhite", Qt::red}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fundo);
    Executa("update configuracaocorcaixa set corp1fundo = :f", {{"f", QString::fromLatin1(c.fundo)}});
    estacao->Caixa(true);
    janela.lbHomologacao->hide();
    TPDV::CarregaConfiguracaoCores();
    EXPECT_EQ(janela.LabelPoucoPapel->text(), QString::fromUtf8("Em Contingência"));
    EXPECT_TRUE(janela.LabelPoucoPapel->isVisibleTo(&janela));
    EXPECT_EQ(janela.LabelPoucoPapel->palette().color(QPalette::WindowText), c.cor);
    EXPECT_TRUE(janela.lbHomologacao->isVisibleTo(&janela));
    EXPECT_EQ(janela.lbHomologacao->palette().color(QPalette::WindowText), c.cor);
  }
  Executa("update caixa set emcontigencia = false");
  estacao->Caixa(true);
  TPDV::CarregaConfiguracaoCores();
  EXPECT_FALSE(janela.LabelPoucoPapel->isVisibleTo(&janela));
  EXPECT_TRUE(janela.lbHomologacao->isVisibleTo(&janela));
  // Another environment shows no label, yet leaves the one shown.
  Executa("update configuracaonfce set webservicesambiente = 'Produção'");
  estacao->RelerConfiguracaoNFCe();
  TPDV::CarregaConfiguracaoCores();
  EXPECT_TRUE(janela.lbHomologacao->isVisibleTo(&janela));
}

// The shared status label: "Em Contingência" while the till is in contingency, white over a pure red
// header and red otherwise; out of contingency its caption is "Pouco Papel" again, hidden.
TEST_F(JanelaPrincipal, TheContingencyLabelFollowsTheTillAndTheHeadersColour)
{
  const struct {
    const char* fundo;
    QColor texto;
  } casos[] = {{"clRed", QColor(Qt::white)}, {"$00FF0000", QColor(Qt::red)}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fundo);
    Executa("update configuracaocorcaixa set corp1fundo = :c", {{"c", QString::fromLatin1(c.fundo)}});
    Executa("update caixa set emcontigencia = true");
    estacao->Caixa(true);
    TFPrincipal janela(nullptr, passos);
    janela.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(janela.LabelPoucoPapel->text(), "Em Contingência");
    EXPECT_TRUE(janela.LabelPoucoPapel->isVisibleTo(&janela));
    EXPECT_EQ(janela.LabelPoucoPapel->palette().color(QPalette::WindowText), c.texto);
    Executa("update caixa set emcontigencia = false");
    estacao->Caixa(true);
    TPDV::CarregaConfiguracaoCores();
    EXPECT_EQ(janela.LabelPoucoPapel->text(), "Pouco Papel");
    EXPECT_FALSE(janela.LabelPoucoPapel->isVisibleTo(&janela));
  }
}

// The touch button band: each button runs its routine.
TEST_F(JanelaPrincipal, TouchButtonsRunTheirRoutines)
{
  namespace g = bv::pdv::ganchos;
  // The options panel and the quantity window belong to other libraries: handlers stand in, and the
  // test's presenter answers as the windows would.
  for (const bv::ui::JanelaPedida* j : {&g::JanelaOpcoesTouch, &g::JanelaInsereProduto})
    bv::ui::InstalaTratadorJanela(j->Nome(), [](bv::ui::PedidoJanela&) { return false; });
  TFPrincipal janela(nullptr, passos);
  janela.show();
  QApplication::processEvents();
  QApplication::processEvents();
  // "Produto" asks for the code or description to look up; "Opcoes" opens the options panel.
  janela.btnLocalizaProduto->click();
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->camposVistos[0].Titulo, "Localiza Produto");
  presenter->janelasVistas.clear();
  janela.btnOpcoes->click();
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFOpcoesTouch"});
  // The picture buttons: one row forward and one back on the page shown, back to the groups.
  janela.pcPrincipal->setCurrentWidget(janela.TabListaToutch);
  janela.PCTouch->setCurrentWidget(janela.TabProduto);
  janela.DGListaProduto->setRowCount(2);
  janela.DGListaProduto->setColumnCount(1);
  for (int l = 0; l < 2; ++l)
    janela.DGListaProduto->setItem(l, 0, new QTableWidgetItem(QString::number(l)));
  janela.DGListaProduto->setCurrentCell(0, 0);
  janela.PngSpeedButton2->click();
  EXPECT_EQ(janela.DGListaProduto->currentRow(), 1);
  janela.btnRolarParaCima->click();
  EXPECT_EQ(janela.DGListaProduto->currentRow(), 0);
  janela.PngSpeedButton1->click();
  EXPECT_EQ(janela.PCTouch->currentWidget(), janela.TabGrupo);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();

  // "Inicia Venda" starts a sale as F2 does; "Fechar Venda" opens the payment of that sale.
  presenter->vistos.clear();
  janela.btnIniciaVenda->click();
  const int codvenda = estacao->TelaVenda().Venda.FieldByName(QStringLiteral("codvenda")).AsInteger();
  EXPECT_GT(codvenda, 0) << presenter->Textos().join(" | ").toStdString();
  int pago = 0;
  g::ChamaPagamento = [&](int v) { pago = v; };
  janela.btnFechaVenda->click();
  EXPECT_EQ(pago, codvenda);

  // The tiles hand over what they carry: a group's code lists its products, a product's code and price
  // go to the quantity window.
  Executa("delete from grupo where codgrupo = 12; insert into grupo (codgrupo, nomegrupo, exibirpdvtouch) values "
          "(12, 'Padaria', true); update produto set codgrupo = 12 where codproduto = 1");
  auto* tile = new QTableWidgetItem(QStringLiteral("Padaria"));
  tile->setData(TFPrincipal::PapelCodigo, 12);
  janela.DGListaGrupo->setItem(0, 1, tile);
  janela.pcPrincipal->setCurrentWidget(janela.TabListaToutch);
  janela.PCTouch->setCurrentWidget(janela.TabGrupo);
  QApplication::processEvents();
  QTest::mouseClick(janela.DGListaGrupo->viewport(), Qt::LeftButton, {},
                    janela.DGListaGrupo->visualItemRect(janela.DGListaGrupo->item(0, 1)).center());
  EXPECT_EQ(janela.PCTouch->currentWidget(), janela.TabProduto);
  ASSERT_TRUE(janela.DGListaProduto->item(0, 0));
  EXPECT_TRUE(janela.DGListaProduto->item(0, 0)->text().startsWith(QString::fromUtf8("Café Torrado")));
  tile = new QTableWidgetItem(QStringLiteral("Açúcar"));
  tile->setData(TFPrincipal::PapelCodigo, 2);
  tile->setData(TFPrincipal::PapelUnidade, QStringLiteral("UN"));
  tile->setData(TFPrincipal::PapelPreco, 16.9);
  janela.DGListaProduto->setItem(0, 0, tile);
  QApplication::processEvents();
  QString descricao;
  double preco = 0;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& j = dynamic_cast<TPedidoInsereProduto&>(p);
    descricao = j.Descricao;
    preco = j.Preco;
    return false;
  });
  QTest::mouseClick(janela.DGListaProduto->viewport(), Qt::LeftButton, {},
                    janela.DGListaProduto->visualItemRect(janela.DGListaProduto->item(0, 0)).center());
  EXPECT_EQ(descricao, QString::fromUtf8("Açúcar Cristal"));
  EXPECT_DOUBLE_EQ(preco, 16.9);
  Executa("update produto set codgrupo = null where codproduto = 1; delete from grupo where codgrupo = 12");
}

// Ana, refused at the consent for Bia's shift, sells nothing on it by any road of the window: the sale Bia
// left open is not taken up, and no key, touch button or option starts, changes or pays a sale. Each road
// answers the blocked-till message once, naming Bia; Esc still lets Ana leave.
TEST_F(JanelaPrincipal, ARefusedUserSellsNothingOnTheShiftByAnyRoadAndMayLeave)
{
  namespace g = bv::pdv::ganchos;
  bvtest::caixa::TurnoDeOutroOperador(true);
  Executa("update configuracao set abrircupomcodigoitem = true");
  AbreCaixa();
  EntraOperador();
  const auto estado = [] {
    return Texto("select (select count(*) from venda) || ' ' || (select count(*) from produtovenda) || ' ' || "
                 "status || ' ' || codvenda from caixa");
  };
  const QString antes = estado();
  int pagos = 0, importados = 0;
  g::ChamaPagamento = [&](int) { ++pagos; };
  g::ChamaImportacao = [&] { ++importados; };
  bv::LigaTill(); // the consent reads the test's station
  presenter->autorizacoes = {std::nullopt}; // the consent for Bia's shift: cancelled

  TFPrincipal janela(nullptr, passos);
  janela.show();
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_TRUE(estacao->BloqueadoSomenteFechamento()) << presenter->Textos().join(" | ").toStdString();
  const QString bloqueado = presenter->Textos().value(0);
  EXPECT_TRUE(bloqueado.startsWith("Caixa bloqueado para venda") && bloqueado.endsWith("operador Bia Caixa"))
      << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(presenter->Textos().size(), 1) << "the open sale is not offered";
  auto* busca = janela.findChild<QLineEdit*>("edtpesquisaproduto");
  ASSERT_TRUE(busca);
  EXPECT_EQ(busca->text(), " Abra o operador...., Pressione F12.");
  EXPECT_EQ(janela.DBGrid1->rowCount(), 0);

  // The options panel belongs to another library: the test's presenter presses its button.
  bv::ui::InstalaTratadorJanela(g::JanelaOpcoesTouch.Nome(), [](bv::ui::PedidoJanela&) { return false; });
  const auto opcao = [&](const char* botao) {
    presenter->janelas.push_back([botao](bv::ui::PedidoJanela&) {
      bool sair = false;
      TOpcoesTouchRegras::Executa(QString::fromUtf8(botao), sair);
      return true;
    });
    janela.btnOpcoes->click();
  };
  const std::pair<const char*, std::function<void()>> caminhos[] = {
      {"Enter in the product field",
       [&] {
         busca->setFocus();
         busca->setText("7890000000017");
         QTest::keyClick(busca, Qt::Key_Return);
       }},
      {"F2", [&] { QTest::keyClick(busca, Qt::Key_F2); }},
      {"F3", [&] { QTest::keyClick(busca, Qt::Key_F3); }},
      {"touch: Inicia Venda", [&] { janela.btnIniciaVenda->click(); }},
      {"touch: Fechar Venda", [&] { janela.btnFechaVenda->click(); }},
      {"touch: a product", [&] { TFuncoesTouch::LancaProdutoTouch(1, "UN", 18.9); }},
      {"options: Inicia Venda", [&] { opcao("Inicia Venda"); }},
      {"options: Finaliza Venda", [&] { opcao("Finaliza Venda"); }},
      {"options: Importar", [&] { opcao("Importar"); }},
      {"options: Cancela Item", [&] { opcao("Cancela Item"); }},
  };
  for (const auto& [nome, caminho] : caminhos) {
    SCOPED_TRACE(nome);
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    caminho();
    QApplication::processEvents();
    EXPECT_EQ(presenter->Textos(), QStringList{bloqueado});
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(pagos + importados, 0);
    EXPECT_EQ(janela.DBGrid1->rowCount(), 0);
  }

  // The way out stays open.
  presenter->vistos.clear();
  presenter->respostas[QStringLiteral("Existe uma Venda em Aberto!\rDeseja realmente sair do sistema?")] = true;
  QTest::keyClick(busca, Qt::Key_Escape);
  EXPECT_FALSE(janela.isVisible()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(estado(), antes);
  g::ChamaPagamento.Esvazia();
  g::ChamaImportacao.Esvazia();
  Executa("delete from venda; delete from movimentoacumulado");
}

// The touch page: the group grid sized by the settings, the 8-row item list with its separators and its
// cancelled items in red, a double touch cancelling that item, and the groups shown again when the till
// is released.
TEST_F(JanelaPrincipal, TouchItemListAndCancelledRows)
{
  Executa("update configuracao set pdvtouch = true; update configuracao2 set pdvtouchlinhasgrupo = 2, "
          "pdvtouchcolunasgrupo = 5");
  TFPrincipal janela(nullptr, passos);
  janela.show();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(janela.DGListaGrupo->rowCount(), 2);
  EXPECT_EQ(janela.DGListaGrupo->columnCount(), 5);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

  auto* busca = janela.edtpesquisaproduto;
  busca->setFocus();
  QTest::keyClick(busca, Qt::Key_F2);
  Digita(busca, "7890000000017");
  Digita(busca, "2*7890000000024");
  QTableWidget* lista = janela.DBCtrlGrid1;
  ASSERT_EQ(lista->rowCount(), 2) << presenter->Textos().join(" | ").toStdString();
  const QStringList linha = [&] {
    QStringList r;
    for (int c = 0; c < 7; ++c)
      r << lista->item(1, c)->text();
    return r;
  }();
  EXPECT_EQ(linha, (QStringList{"2", QString::fromUtf8("Açúcar Cristal"), "2,00", "X", "R$ 5,49", "=", "R$ 10,98"}));
  EXPECT_EQ(janela.edtTotalProdutoTouch->text(), "R$ 29,88");
  EXPECT_EQ(lista->rowHeight(0), lista->viewport()->height() / TFPrincipal::kLinhasTouch) << "8 rows at a time";

  // The last item selected, not cancelled: white on the highlight colour in the normal list.
  QTableWidget* grade = janela.DBGrid1;
  auto pixel = [&](int linha) {
    const QImage img = grade->viewport()->grab().toImage();
    return QColor(img.pixel(grade->visualItemRect(grade->item(linha, 3)).topLeft() + QPoint(1, 1)));
  };
  janela.pcPrincipal->setCurrentWidget(janela.TabListaNormal);
  QApplication::processEvents();
  EXPECT_EQ(pixel(1), grade->palette().color(QPalette::Active, QPalette::Highlight));
  janela.pcPrincipal->setCurrentWidget(janela.TabListaToutch);
  QApplication::processEvents();

  // A double touch on the sugar cancels that item, the cancellation window played by the test's presenter
  // over the till's, which has none.
  const auto presenterPDV = bv::ui::SetPresenter(presenter);
  int proposto = 0;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& j = dynamic_cast<TPedidoCancelamentoProduto&>(p);
    proposto = j.Produto ? j.Produto->CodProdutoVenda : -1;
    j.Motivo = QStringLiteral("desistiu");
    return true;
  });
  const QPoint toque = lista->visualItemRect(lista->item(1, 1)).center();
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, toque);
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, toque);
  QApplication::processEvents();
  EXPECT_EQ(proposto, 2) << presenter->Textos().join(" | ").toStdString() << " / "
                         << presenter->janelasVistas.join(" | ").toStdString();
  bv::ui::SetPresenter(presenterPDV);
  ASSERT_EQ(lista->rowCount(), 2) << "a staffed till keeps the cancelled item in the list";
  for (int c : {1, 2, 4, 6}) {
    EXPECT_EQ(lista->item(1, c)->foreground().color(), QColor(Qt::red)) << c;
    EXPECT_EQ(lista->item(0, c)->foreground().color(), QColor(Qt::black)) << c;
  }
  EXPECT_EQ(janela.edtTotalProdutoTouch->text(), "R$ 18,90");

  // The totals colour reaches the touch item list once it is on screen; the legend's colour the band.
  Executa("update configuracaocorcaixa set corp2fundo = '$00FF0000', corp3fundo = 'clYellow'");
  TPDV::CarregaConfiguracaoCores();
  EXPECT_EQ(janela.pnListaProdutoTouch->palette().color(QPalette::Window), QColor(0, 0, 255));
  EXPECT_EQ(janela.pnBotoesTouch->palette().color(QPalette::Window), QColor(Qt::yellow));

  // In the normal list the cancelled row is white on red, also while it is the selected one.
  janela.pcPrincipal->setCurrentWidget(janela.TabListaNormal);
  QApplication::processEvents();
  ASSERT_EQ(grade->currentRow(), 1);
  EXPECT_EQ(pixel(1), QColor(Qt::red));
  EXPECT_NE(pixel(0), QColor(Qt::red));

  // Releasing the till brings the touch page back to its groups.
  janela.PCTouch->setCurrentWidget(janela.TabProduto);
  TPDV::LiberaCaixa();
  EXPECT_EQ(janela.PCTouch->currentWidget(), janela.TabGrupo);
}

// The look-up list under the search edit: it follows the typing, a typed character in it goes back to the
// edit (but for the ones that belong to quantities and codes), and Enter registers the selected product
// with the quantity typed before the code.
TEST_F(JanelaPrincipal, TheLookUpListFollowsTheTyping)
{
  TFPrincipal janela(nullptr, passos);
  janela.show();
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  janela.activateWindow();
  auto* busca = janela.edtpesquisaproduto;
  auto* lista = janela.DBLookupListBox1;
  busca->setFocus();
  QTest::keyClick(busca, Qt::Key_F2);
  QApplication::processEvents();
  QTest::keyClicks(busca, "2*Caf");
  QApplication::processEvents();
  ASSERT_TRUE(lista->isVisible());
  ASSERT_GE(lista->count(), 1);
  QTest::keyClick(busca, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(janela.focusWidget(), lista);

  const struct {
    Qt::Key tecla;
    char caractere;
    const char* texto; // the search text afterwards
    bool volta;        // the focus back in the search edit
  } casos[] = {
      {Qt::Key_Comma, ',', "2*Caf", false},      {Qt::Key_Space, ' ', "2*Caf", false},
      {Qt::Key_Period, '.', "2*Caf", false},     {Qt::Key_Question, '?', "2*Caf", false},
      {Qt::Key_Backslash, '\\', "2*Caf", false}, {Qt::Key_E, 'e', "2*Cafe", true},
      {Qt::Key_Backspace, 0, "2*Caf", true},     {Qt::Key_Exclam, '!', "2*Caf!", true},
      {Qt::Key_Backspace, 0, "2*Caf", true},     {Qt::Key_AsciiTilde, '~', "2*Caf~", true},
      {Qt::Key_Backspace, 0, "2*Caf", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    lista->setFocus();
    if (c.caractere) QTest::keyClick(lista, c.caractere);
    else QTest::keyClick(lista, c.tecla);
    QApplication::processEvents();
    EXPECT_EQ(busca->text(), c.texto);
    EXPECT_EQ(janela.focusWidget() == busca, c.volta);
    if (c.volta) EXPECT_EQ(busca->cursorPosition(), busca->text().size()) << "the caret at the end";
  }

  QTest::keyClick(busca, Qt::Key_Down);
  QApplication::processEvents();
  QTest::keyClick(lista, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(janela.DBGrid1->rowCount(), 1) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(janela.DBGrid1->item(0, 2)->text(), QString::fromUtf8("Café Torrado"));
  EXPECT_EQ(janela.DBGrid1->item(0, 3)->text(), "2,00");
  EXPECT_FALSE(lista->isVisible());
  EXPECT_EQ(janela.focusWidget(), busca);

  // The row moved to stays chosen as the list is drawn again; typing again leaves none chosen.
  busca->clear();
  QTest::keyClicks(busca, "a");
  QApplication::processEvents();
  ASSERT_GE(lista->count(), 2);
  QTest::keyClick(busca, Qt::Key_Down);
  QApplication::processEvents();
  ASSERT_EQ(janela.focusWidget(), lista);
  EXPECT_EQ(lista->currentRow(), 0);
  QTest::keyClick(lista, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(lista->currentRow(), 1);
  const int segundo = lista->item(1)->data(Qt::UserRole).toInt();
  EXPECT_EQ(bv::pdv::Estacao().TelaVenda().LocalizaProduto.FieldByName("codproduto").AsInteger(), segundo);
  QTest::keyClick(lista, 'd');
  QApplication::processEvents();
  EXPECT_EQ(busca->text(), "ad");
  EXPECT_EQ(lista->currentRow(), -1);

  // Enter registers the product selected in the list, not the first one listed.
  busca->clear();
  QTest::keyClicks(busca, "a");
  QApplication::processEvents();
  QTest::keyClick(busca, Qt::Key_Down);
  QApplication::processEvents();
  QTest::keyClick(lista, Qt::Key_Down);
  QApplication::processEvents();
  ASSERT_EQ(lista->currentRow(), 1);
  QTest::keyClick(lista, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(janela.DBGrid1->rowCount(), 2) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(janela.DBGrid1->item(1, 2)->text(),
            Texto(QStringLiteral("select descricao from produto where codproduto = %1").arg(segundo)));

  // F3 typed in the list: after the payment the search edit has the focus, its text selected.
  busca->clear();
  QTest::keyClicks(busca, "a");
  QApplication::processEvents();
  QTest::keyClick(busca, Qt::Key_Down);
  QApplication::processEvents();
  ASSERT_EQ(janela.focusWidget(), lista);
  int pago = 0;
  bv::pdv::ganchos::ChamaPagamento = [&](int v) { pago = v; };
  QTest::keyClick(lista, Qt::Key_F3);
  QApplication::processEvents();
  bv::pdv::ganchos::ChamaPagamento.Esvazia();
  EXPECT_GT(pago, 0) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(janela.focusWidget(), busca);
  EXPECT_EQ(busca->selectedText(), busca->text());
}

// A database failure on the item road and on "Fechar": the operator reads the program's text, the error
// log holds the routine and the driver's cause, and the loading window is closed.
TEST_F(JanelaPrincipal, DatabaseFailuresOfTheItemAndOfFecharAreLoggedAndShownInTheProgramsWords)
{
  Executa("create or replace function bv_teste_falha() returns trigger language plpgsql as $$ begin "
          "raise exception 'falha forçada' using errcode = '53100'; end $$;"
          "create trigger bv_teste_falha before insert on produtovenda for each row execute function "
          "bv_teste_falha();");
  struct Remove {
    ~Remove() { Executa("drop trigger if exists bv_teste_falha on produtovenda; drop function if exists bv_teste_falha();"); }
  } remove;
  // The payment road's first write, as the sale's closing makes it.
  bv::pdv::ganchos::ChamaPagamento = [](int codvenda) {
    bv::db::Query q(&bv::pdv::Estacao().Conexao());
    q.SetSQL(QStringLiteral("insert into produtovenda (codvenda) values (:v)"));
    q.ParamByName(QStringLiteral("v")).SetAsInteger(codvenda);
    q.ExecSQL();
  };
  QFile::remove(TFuncoesUteis::ArquivoLog());
  TFPrincipal janela(nullptr, passos);
  janela.show();
  QApplication::processEvents();
  QApplication::processEvents();
  auto* busca = janela.edtpesquisaproduto;
  busca->setFocus();
  QTest::keyClick(busca, Qt::Key_F2);
  QApplication::processEvents();

  struct Caso {
    const char* nome;
    std::function<void()> acao;
    QString texto;
    QString rotina;
  };
  const Caso casos[] = {
      {"item", [&] { Digita(busca, "7890000000017"); }, QStringLiteral("Erro ao lançar o item"),
       QStringLiteral("PDV.RegistraProduto")},
      {"Fechar", [&] { janela.btnFechaVenda->click(); }, QStringLiteral("Erro ao fechar a venda"),
       QStringLiteral("TFPrincipal.btnFechaVendaClick")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    presenter->vistos.clear();
    TFuncoesUteis::Carregando(TCInicio);
    c.acao();
    QApplication::processEvents();
    EXPECT_EQ(presenter->Textos(), QStringList{c.texto});
    EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
    QFile log(TFuncoesUteis::ArquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString registro = QString::fromUtf8(log.readAll());
    for (const QString& linha : {c.rotina, QStringLiteral("falha forçada"), QStringLiteral("SQLSTATE: 53100")})
      EXPECT_TRUE(registro.contains(linha)) << linha.toStdString() << "\n" << registro.toStdString();
  }
  EXPECT_EQ(janela.DBGrid1->rowCount(), 0) << "nothing stored";
}

} // namespace

} // namespace test_principal
