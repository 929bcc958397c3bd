// The windows around one sale item and the look-ups offscreen, driven by keys: Enter moves on or runs the
// window's step, Esc leaves (except where the window must not be left), and what they store; and the one
// look of every window of the till.
#include "devices/ui/UConfiguraBalanca.h"
#include "devices/ui/UConfiguracaoGaveta.h"
#include "frame/uCarregando.h"
#include "frame/uFuncoesUteis.h"
#include "frame/ui/bvLigacaoFrameUi.h"
#include "frame/ui/uCorJanela.h"
#include "passos_teste.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestJanelaCaixa.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "till/UPDV.h"
#include "till/bvLigacaoTill.h"
#include "till/ui/UReimprimirGerencial.h"
#include "till/ui/uConsultaClienteLimite.h"
#include "till/ui/uConsultas.h"
#include "till/ui/uCupomDeTroca.h"
#include "till/ui/uDialogosItem.h"
#include "till/ui/uFSolicitaCPFVenda.h"
#include "till/ui/uInformarItemNaListaDePresentes.h"
#include "till/ui/uItensCupomAnteriorImportacao.h"
#include "till/ui/uOpcoesTouch.h"
#include "till/ui/uPesquisaPresenteados.h"
#include "till/ui/uPresenterPDV.h"
#include "till/ui/uPrincipal.h"
#include "till/ui/uVisualizarVendas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace test_dialogos_ui {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

// Fixture of these tests: SetUp leaves one open sale holding a single item, and a test then builds
// a window on its own stack over a request or rules object. The object is declared before the
// window, so it outlives it, and after the window ends the test reads the outcome from it (the
// price chosen, the batch, the rows listed) or from the database. Questions and messages don't
// block: the inherited presenter answers them from what the test put in it and records their
// texts.
class JanelasItem : public bvtest::JanelaCaixa {
protected:
  // Key of the sale SetUp opened. It is above zero in any test body that runs, since a failed
  // assertion in SetUp keeps the body from running; the tests hand it to the windows and bind it
  // in their queries.
  int codvenda = 0;
  // Builds the starting state in an order that matters: the tables are emptied and filled first,
  // then the till is opened and the operator enters, and after that the sale starts and takes its
  // item. Data that a test changes later has to be taken up again by the test itself, with
  // RelerConfiguracao, AtualizaListaProdutos or AbreCaixa.
  void SetUp() override
  {
    bvtest::LigaVendaAoCaixa();
    // Tables that hold keys of others are emptied before those others: the items before the sale,
    // the codes, batches and add-on groups before the product, the product before its group and
    // unit. A foreign key between them then has nothing to hold on to. Sellers, brands and the
    // config table are not emptied here, so tests that write to those do their own clearing.
    Executa("delete from produtovenda; delete from nfce; delete from venda; delete from codigobarra;"
            "delete from produtogrupoadicionais; delete from loteprodutovendanf; delete from loteproduto; "
            "delete from produto; delete from grupo; delete from unidademedida; "
            "delete from caixa; delete from modeloserie; delete from configuracao; delete from configuracao2; "
            "delete from emitente; delete from regimetributario; delete from ncm; delete from cfop;"
            "delete from aliquotaecf;");
    bvtest::GravaLojaFiscal(*bvtest::OpenConnection(bvtest::PgSchema()), bvtest::LojaVenda(1));
    // Many expected values below come from these rows. Product 1 costs 18.90 and has no resale
    // price, product 2 costs 25 and resells at 20, product 3 needs exactly one add-on of group 1,
    // and product 4 at 3.00 is the one product in that group. Two of the four products have a bar
    // code, so a list with a row per product and per bar code has 4 + 2 = 6 rows.
    Executa("insert into configuracao default values; insert into configuracao2 default values;"
            "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda) values "
            "(1, '003', 1, 'Livre', '');"
            "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false);"
            // Each product in a group, as the back office registers them: the product record is read with it.
            "insert into grupo (codgrupo, nomegrupo) values (1, 'Molhos'), (2, 'Geral');"
            "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, precorevenda, inativo, "
            "codgrupo) values (1, 'Café Torrado', 'UN', 100, 18.90, 0, false, 2), (2, 'Açúcar Cristal', 'UN', "
            "100, 25, 20, false, 2), (3, 'Lanche', 'UN', 100, 20, 0, false, 2), (4, 'Maionese', 'UN', 100, 3, "
            "0, false, 1);"
            "insert into produtogrupoadicionais (codproduto, codgrupo, tipo, quantidademinima, quantidademaxima) "
            "values (3, 1, 'Pago', 1, 1);"
            "insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (1, '7890000000017', 1), "
            "(2, '7890000000024', 1);");
    bv::LigaFrameUi();
    AbreCaixa();
    EntraOperador();
    // The sale can start once the till is open and an operator has entered, so this follows both
    // calls. The two assertions after it stop the test at once when the sale or its item is
    // missing, before a window fails for a less clear reason.
    codvenda = PDV::IniciaVenda();
    ASSERT_GT(codvenda, 0);
    // Quantity before the star, code after it: 2 units of product 2 at 25.00, a total of 50.00.
    // This is item 1 of the sale, so where a test types "1" into an item field it means this item
    // and not product 1. The stock of product 2 shows as 98 from here on.
    ASSERT_TRUE(PDV::PesquisaProduto("2*2", "ENTER"));
    // Drops what the set-up itself may have shown. The tests compare the whole list of texts, so
    // one left over from here would make them fail.
    presenter->vistos.clear();
  }
  // Shows a window without a modal loop, so that the test keeps control and can send keys one by
  // one. A widget takes the keyboard focus only in an active window, hence the wait for exposure,
  // then for activation, and the focus after both. A failed assertion in here ends this helper and
  // marks the test as failed, but the calling test goes on. It sets the focus itself, so tests
  // about a window's own first field show the window by hand.
  static void Mostra(QDialog& w, QWidget* foco)
  {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    foco->setFocus();
    QApplication::processEvents();
  }
};

TEST_F(JanelasItem, PriceChoiceTakesAnEnabledPriceByItsKeyAndIsNotLeftByEsc)
{
  TPedidoSelecionaPrecoProduto pedido;
  // Product 1 is registered with a resale price of 0, which is what leaves the F2 button disabled,
  // while its price of 18.90 enables F1.
  pedido.CodProduto = 1;
  TFSelecionaPrecoProduto w(pedido);
  Mostra(w, w.btnPreco);
  EXPECT_FALSE(w.btnRevenda->isEnabled());
  EXPECT_EQ(w.btnPreco->text(), "R$ 18,90");
  // Two keys, one check: had either Esc or F2 closed the window, it would no longer be visible. F1
  // then works on the same window, which also shows that the refused keys left it usable.
  QTest::keyClick(&w, Qt::Key_Escape);
  QTest::keyClick(&w, Qt::Key_F2);
  EXPECT_TRUE(w.isVisible()) << "Esc and a disabled price leave the window open";
  QTest::keyClick(&w, Qt::Key_F1);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(pedido.PrecoSelecionado, 18.9);

  // A product with no price to choose: Esc lets the window go, choosing nothing.
  TPedidoSelecionaPrecoProduto semPreco;
  // A code that no product has, so no price button has a value to offer. This is the one case in
  // which Esc ends the window; without it the operator would be stuck in a window with nothing to
  // choose. The request keeps its price of 0, which tells the caller that no price was taken.
  semPreco.CodProduto = 999999;
  TFSelecionaPrecoProduto v(semPreco);
  Mostra(v, v.lbNomeProduto);
  QTest::keyClick(&v, Qt::Key_Escape);
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(v.result(), QDialog::Rejected);
  EXPECT_EQ(semPreco.PrecoSelecionado, 0);
}

TEST_F(JanelasItem, DiscountWindowTypedWithEnterStoresTheDiscount)
{
  TDescAcrescProdutoRegras regras;
  // The window works on the item of this sale: 2 units at 25.00. The discount of 10 typed below is
  // 10 / 50 = 20 %, and the final value is 50 - 10 = 40, which are the texts expected in the
  // percentage and final value fields and the figures stored.
  regras.CodVenda = codvenda;
  TFDescAcrescProduto w(regras);
  Mostra(w, w.edtItem);
  // Not a touch till: the keypad hidden and the window of 763 x 265 made narrower by it.
  EXPECT_TRUE(w.pnTeclado->isHidden());
  EXPECT_LT(w.width(), 763);
  EXPECT_EQ(w.height(), 265);
  QTest::keyClicks(w.edtItem, "1");
  QTest::keyClick(w.edtItem, Qt::Key_Return);
  EXPECT_EQ(w.edtDescricao->text(), "Açúcar Cristal");
  EXPECT_EQ(w.edtTotal->text(), "50,00");
  EXPECT_TRUE(w.edtAcrescimoValor->hasFocus());
  // Enter passes through both surcharge fields with their values unchanged, so the discount is
  // worked out on the plain total. The discount field already holds a formatted value, and
  // selecting it all makes the typed "10" replace it instead of being added to it.
  QTest::keyClick(w.edtAcrescimoValor, Qt::Key_Return);
  QTest::keyClick(w.edtAcrescimoPerc, Qt::Key_Return);
  w.edtDescontoValor->selectAll();
  QTest::keyClicks(w.edtDescontoValor, "10");
  QTest::keyClick(w.edtDescontoValor, Qt::Key_Return);
  EXPECT_EQ(w.edtDescontoPerc->text(), "% 20,00");
  EXPECT_EQ(w.edtValorFinal->text(), "40,00");
  // The answer has to be in place before the click, because the question is asked and answered
  // inside the click itself. The text is the key: a question worded otherwise would not find this
  // answer.
  presenter->respostas["Confirma?"] = true;
  w.btnGravar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // The cast to float8 makes the database print 10 and 40 without the trailing zeros that a
  // numeric column can carry, so the comparison doesn't depend on the column's scale.
  EXPECT_EQ(Texto("select descontoitem::float8 || ' ' || valortotal::float8 from produtovenda where codvenda "
                  "= :codvenda",
                  {{"codvenda", codvenda}}),
            "10 40");
}

// A touch till keeps the keypad of the cancellation and discount windows.
TEST_F(JanelasItem, ATouchTillKeepsTheKeypadOfTheCancellationAndDiscountWindows)
{
  // The touch mode comes from the till's row, so the row is changed first and the till opened
  // again to take it up. The assertion on ModoToque guards the rest: if the mode were not on, the
  // checks on the keypad would fail for the wrong reason.
  Executa("update caixa set pdvoffline = false, pdvcomandatouch = true where codcaixa = 1");
  AbreCaixa();
  bv::LigaTill(); // the frame reads the station's till row
  ASSERT_TRUE(TFuncoesUteis::ModoToque());
  TDescAcrescProdutoRegras regras;
  regras.CodVenda = codvenda;
  TFDescAcrescProduto desconto(regras);
  Mostra(desconto, desconto.edtItem);
  EXPECT_FALSE(desconto.pnTeclado->isHidden());
  TPedidoCancelamentoProduto pedido;
  pedido.CodVenda = codvenda;
  TFCancelamentoProduto cancelamento(pedido);
  Mostra(cancelamento, cancelamento.edtItem);
  EXPECT_FALSE(cancelamento.pnTeclado->isHidden());
}

TEST_F(JanelasItem, CancellationWindowRefusesAnUnknownItemAndLeavesWithEsc)
{
  TPedidoCancelamentoProduto pedido;
  pedido.CodVenda = codvenda;
  TFCancelamentoProduto w(pedido);
  Mostra(w, w.edtItem);
  EXPECT_TRUE(w.pnTeclado->isHidden()) << "not a touch till";
  // The sale has one item, so 7 is unknown. The window tells the operator and empties the field;
  // without the emptying, the "1" typed next would be read as "71" and refused as well.
  QTest::keyClicks(w.edtItem, "7");
  QTest::keyClick(w.edtItem, Qt::Key_Return);
  EXPECT_EQ(presenter->Textos(), QStringList{"Produto Não Localizado"});
  EXPECT_EQ(w.edtItem->text(), "");
  QTest::keyClicks(w.edtItem, "1");
  QTest::keyClick(w.edtItem, Qt::Key_Return);
  EXPECT_EQ(w.edtDescricao->text(), "Açúcar Cristal");
  EXPECT_TRUE(w.mmMotivo->hasFocus());
  // F1 is sent to the memo that has the focus, not to the window, which shows that the key works
  // from inside a multi-line field too.
  QTest::keyClick(w.mmMotivo, Qt::Key_F1);
  EXPECT_TRUE(w.edtItem->hasFocus()) << "F1 goes back to the item";
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_EQ(w.result(), QDialog::Rejected);

  // A required reason typed as blanks only is no reason: told, and the window stays on the memo.
  Executa("update configuracao2 set pdv_motivocancelamentoitemobrigatorio = true");
  // The update changes the stored row, and this call makes the running till take it up. It has to
  // come before the window is built and used, or the reason would still count as optional.
  RelerConfiguracao();
  TPedidoCancelamentoProduto obrigatorio;
  obrigatorio.CodVenda = codvenda;
  TFCancelamentoProduto v(obrigatorio);
  Mostra(v, v.edtItem);
  QTest::keyClicks(v.edtItem, "1");
  QTest::keyClick(v.edtItem, Qt::Key_Return);
  ASSERT_TRUE(v.mmMotivo->hasFocus());
  // Three blanks make the memo non-empty but give no reason, so the check must look at the trimmed
  // text. The request's reason stays empty as well: a refused click hands nothing to the caller.
  QTest::keyClicks(v.mmMotivo, "   ");
  // The refusal of item 7 is still in the list of texts, so it is cleared to let the next
  // comparison see just the message about the reason.
  presenter->vistos.clear();
  v.btnGravar->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Motivo do Cancelamento Obrigatório!")});
  EXPECT_TRUE(v.isVisible());
  EXPECT_TRUE(v.mmMotivo->hasFocus());
  EXPECT_TRUE(obrigatorio.Motivo.isEmpty());
  // Puts the setting back in the database and in the running till, so that what the process runs
  // next starts with an optional reason.
  Executa("update configuracao2 set pdv_motivocancelamentoitemobrigatorio = false");
  RelerConfiguracao();
}

// The description box is wide enough to read the item found, a long description in capitals too.
TEST_F(JanelasItem, CancellationWindowsDescriptionFitsItsText)
{
  const QString longa = QString::fromUtf8("AÇÚCAR CRISTAL ESPECIAL PACOTE 5 KG");
  // The item was registered under its short description, and the product is renamed after that.
  // The window is expected to show the long text, so it has to take the description as it stands
  // when Enter is pressed.
  Executa("update produto set descricao = :d where descricao = 'Açúcar Cristal'", {{"d", longa}});
  TPedidoCancelamentoProduto pedido;
  pedido.CodVenda = codvenda;
  TFCancelamentoProduto w(pedido);
  Mostra(w, w.edtItem);
  QTest::keyClicks(w.edtItem, "1");
  QTest::keyClick(w.edtItem, Qt::Key_Return);
  ASSERT_EQ(w.edtDescricao->text(), longa);
  // The width of the box includes its frame and padding, so the style is asked for the inner
  // rectangle where the text is drawn. That width has to hold the advance of the whole text in the
  // field's own font, plus 4 pixels of room. Comparing the outer width would let a text pass whose
  // last letters are cut off.
  QStyleOptionFrame opcao;
  opcao.initFrom(w.edtDescricao);
  const QRect texto =
      w.edtDescricao->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, w.edtDescricao);
  EXPECT_GE(texto.width(), w.edtDescricao->fontMetrics().horizontalAdvance(longa) + 4)
      << "box " << w.edtDescricao->width() << " px";
  EXPECT_GE(w.edtDescricao->width(), w.edtItem->width())
      << "the description is no narrower than the item number";
}

// A tool window without title-bar buttons in the middle of the screen; the stock figures of what was found, all
// emptied by a code not found; the code and the labels emptied when it is left.
TEST_F(JanelasItem, CodeLookUpShowsWhatEnterFoundAndLeavesWithF10)
{
  // This display setting is the one that brings up all five lower labels, which the stock figures
  // checked below depend on. It is switched on before the window is built.
  Liga("configuracao", "pdvexibirdisponivelf7");
  TConsultaCodigoRegras regras;
  TFConsultaCodigo w(regras);
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Consulta Código"));
  // The window type and the hints share one set of flags. The mask cuts out the type, so that the
  // comparison with Tool isn't disturbed by hints that are set beside it.
  EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  for (auto botao : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                     Qt::WindowSystemMenuHint})
    EXPECT_FALSE(w.windowFlags().testFlag(botao)) << botao;
  Mostra(w, w.Edit1);
  // Centring divides odd sizes by two, so the two centres can differ by a pixel in each direction.
  // The sum of both distances may therefore reach 2. The frame geometry is used because the title
  // bar counts in what the user sees as the middle.
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2)
      << "centred on the screen";
  EXPECT_EQ(w.Edit1->selectedText(), QString::fromUtf8("Informe o código")) << "all selected";
  // A line of 2 pixels parts the code from the description.
  EXPECT_EQ(w.Panel1->frameShape(), QFrame::HLine);
  EXPECT_EQ(w.Panel1->height(), 2);
  EXPECT_GT(w.Panel1->y(), w.Edit1->geometry().bottom());
  EXPECT_LT(w.Panel1->geometry().bottom(), w.lbDescricao->y());
  EXPECT_TRUE(w.lbDescricao->font().bold() && w.lbDescricao->wordWrap());
  EXPECT_TRUE(w.lbPreco->font().bold());
  EXPECT_EQ(w.lbPreco->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QList<QLabel*> baixos{w.lbCodQuantidade_, w.lbQuantidade, w.lbDevolucao, w.lbEmTransito, w.lbDisponivel};
  // The captions of these labels are padded with dots to line up in a column, which works only if
  // all the characters have the same width.
  for (QLabel* l : baixos)
    EXPECT_TRUE(QFontInfo(l->font()).fixedPitch()) << l->objectName().toStdString() << " in a fixed-pitch font";
  // The quantity before the star multiplies the price: 3 x 18,90 = 56,70. The stock figures are
  // not multiplied and show the product's own 100,00.
  QTest::keyClicks(w.Edit1, "3*7890000000017");
  QTest::keyClick(w.Edit1, Qt::Key_Return);
  EXPECT_EQ(w.lbDescricao->text(), "Café Torrado");
  EXPECT_EQ(w.lbPreco->text(), "R$ 56,70");
  QStringList textos;
  for (QLabel* l : baixos) textos << l->text();
  EXPECT_EQ(textos, (QStringList{QString::fromUtf8("Código......: 1"), "Quantidade..: 100,00",
                                 QString::fromUtf8("Devolução...: 0,00"), "Em Transito.: 0,00",
                                 QString::fromUtf8("Disponível..: 100,00")}));
  EXPECT_EQ(w.Edit1->selectedText(), "3*7890000000017") << "the next code replaces it";
  // The code found is left selected, so these keys replace it. Typed after an unselected text,
  // they would make a longer code that is something else altogether.
  QTest::keyClicks(w.Edit1, "1234567");
  QTest::keyClick(w.Edit1, Qt::Key_Return);
  // The leading blanks are part of the text the window puts in the label, so the comparison
  // includes them.
  EXPECT_EQ(w.lbDescricao->text(), QString::fromUtf8("              Produto Não Localizado"));
  // The price joins the list, because a code not found has to empty it too: a price left over from
  // the last product would stand beside the message.
  baixos << w.lbPreco;
  for (QLabel* l : baixos) EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
  EXPECT_EQ(w.Edit1->selectedText(), "1234567");
  // A letter makes the code malformed, which is a different case from one that is well formed and
  // unknown. This one is told through the presenter, while the unknown code is told in the
  // description label.
  QTest::keyClicks(w.Edit1, "12A");
  QTest::keyClick(w.Edit1, Qt::Key_Return);
  EXPECT_EQ(presenter->Textos(), QStringList{"Valor inválido!\rDigite novamente."});
  // Finds a product once more before the window is left. The labels need a text in them for the
  // check on emptying to mean something, and the assertion makes sure of that.
  QTest::keyClicks(w.Edit1, "2");
  QTest::keyClick(w.Edit1, Qt::Key_Return);
  ASSERT_FALSE(w.lbDescricao->text().isEmpty());
  QTest::keyClick(&w, Qt::Key_F10);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(w.Edit1->text(), QString()) << "emptied when left";
  baixos << w.lbDescricao;
  for (QLabel* l : baixos) EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString() << " emptied when left";
}

// The first display setting that is set gives the code look-up its height and the labels it shows; Esc
// leaves it.
TEST_F(JanelasItem, CodeLookUpsHeightAndLabelsFollowTheFirstDisplaySetting)
{
  // The settings in their order of precedence. The loop below sets those from a given position on,
  // so the first of them that is set also has the later ones set beside it, and the window must
  // still follow the first.
  const char* const chaves[] = {"pdvtotalizarconsultaf7", "pdvexibirdisponivelf7", "pdvexibeqtdeconsultacodigo"};
  const struct {
    int ligadas; // the settings from this one on are set
    int altura;
    // In the case of 1, the first setting is off and the other two are on. The window has to
    // follow the second: 338 high with all five labels, not the 209 and the single label of the
    // third. The cases of 2 and 3 share a height and differ in their labels, so both are compared.
    QStringList rotulos;
  } casos[] = {
      {0, 242, {"lbDevolucao"}},
      {1, 338, {"lbCodQuantidade_", "lbQuantidade", "lbDevolucao", "lbEmTransito", "lbDisponivel"}},
      {2, 209, {"lbCodQuantidade_"}},
      {3, 209, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ligadas);
    // All three settings are written on each pass, the unset ones too, so a setting left on by the
    // pass before can't decide the result of this one.
    for (int i = 0; i < 3; ++i)
      Liga("configuracao", chaves[i], i >= c.ligadas ? "true" : "false");
    TConsultaCodigoRegras regras;
    TFConsultaCodigo w(regras);
    Mostra(w, w.Edit1);
    EXPECT_EQ(w.height(), c.altura);
    QStringList vistos;
    // The labels are visited in a fixed order and the names of the visible ones collected, so one
    // comparison finds both a missing label and an extra one.
    for (QLabel* l : {w.lbCodQuantidade_, w.lbQuantidade, w.lbDevolucao, w.lbEmTransito, w.lbDisponivel})
      if (l->isVisibleTo(&w)) vistos << l->objectName();
    EXPECT_EQ(vistos, c.rotulos);
    EXPECT_TRUE(w.lbDescricao->isVisibleTo(&w) && w.lbPreco->isVisibleTo(&w));
    QTest::keyClick(w.Edit1, Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Rejected) << "Esc leaves it as F10 does";
    EXPECT_FALSE(w.isVisible());
  }
}

TEST_F(JanelasItem, ProductLookUpFollowsTheTypingAndConfirmsTheCurrentRow)
{
  TConsultaProdutoRegras regras;
  TFConsulta w(regras);
  Mostra(w, w.Edit1);
  // Typing doesn't filter this list; it moves the current row to the first match. The grid's row
  // and regras.Atual have to stay the same number, because the product registered is the one at
  // Atual in Linhas while the operator sees the grid's row.
  QTest::keyClicks(w.Edit1, "caf");
  EXPECT_EQ(w.DBGrid1->currentIndex().row(), regras.Atual);
  ASSERT_GE(regras.Atual, 0);
  EXPECT_EQ(regras.Linhas[size_t(regras.Atual)].Descricao, "Café Torrado");
  EXPECT_TRUE(w.Label1->font().bold()) << "the search's caption in bold while the search has the focus";
  EXPECT_FALSE(w.DBGrid1->font().bold());
  // The focus is moved by hand between the search and the list to see both sides of the marking:
  // what gains the focus turns bold and what loses it goes back. One of the two alone would pass
  // with a window that turns bold and stays so.
  w.DBGrid1->setFocus();
  EXPECT_TRUE(w.DBGrid1->font().bold()) << "the list in bold while it has the focus";
  EXPECT_FALSE(w.Label1->font().bold());
  QTest::keyClick(w.DBGrid1, Qt::Key_Return);
  EXPECT_TRUE(w.BitBtn1->hasFocus());
  EXPECT_FALSE(w.DBGrid1->font().bold());
  // Each button in bold while it has the focus.
  EXPECT_TRUE(w.BitBtn1->font().bold());
  EXPECT_FALSE(w.BitBtn2->font().bold());
  w.BitBtn2->setFocus();
  EXPECT_TRUE(w.BitBtn2->font().bold());
  EXPECT_FALSE(w.BitBtn1->font().bold());
  w.BitBtn1->setFocus();
  // The next input question takes its answer from here. Confirming a row asks for the quantity, so
  // this "2" becomes the quantity of the new item.
  presenter->campos = {QStringLiteral("2")};
  w.BitBtn1->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // The item from the set-up is product 2, so the filter on product 1 finds only the row that this
  // window registered.
  EXPECT_EQ(Texto("select quantidade from produtovenda where codvenda = :codvenda and codproduto = 1",
                  {{"codvenda", codvenda}}),
            "2");
}

// Every optional column in use: each title in its place over its own value, with the shop's own price
// titles where it gives them.
TEST_F(JanelasItem, ProductLookUpShowsEveryOptionalColumnOverItsOwnValue)
{
  // Titles are given for the first and third price and none for the second. This checks both ways
  // at once: "Varejo" and "Tabela" come from the shop, and the middle column keeps its built-in
  // title. The rows are deleted before the insert because the set-up doesn't empty the config
  // table, and an earlier run may have left them.
  Executa("update configuracao set exibircodalternativoa = true, exibircodalternativob = true, "
          "exibircodalternativoc = true;"
          "delete from config where chave = 'pdv' and nome in ('produto_3_precos_f8', 'selecionaprecoproduto');"
          "insert into config (chave, nome, identificador, conteudo) values ('pdv', 'produto_3_precos_f8', '', "
          "'True'), ('pdv', 'selecionaprecoproduto', 'texto_1', 'Varejo'), ('pdv', 'selecionaprecoproduto', "
          "'texto_3', 'Tabela');"
          "update produto set codalternativoa = 'A-1', codalternativob = 'B-2', codalternativoc = 'C-3', "
          "precorevista = 31.5 where codproduto = 2");
  RelerConfiguracao();
  TConsultaProdutoRegras regras;
  TFConsulta w(regras);
  Mostra(w, w.Edit1);
  const QAbstractItemModel& m = *w.DBGrid1->model();
  // The row is found by its code and not by a fixed position, so the test doesn't depend on the
  // order in which the window lists the products.
  int linha = -1;
  for (int r = 0; r < m.rowCount(); ++r)
    if (m.index(r, 0).data().toString() == "2") linha = r;
  ASSERT_GE(linha, 0);
  // Titles and values are gathered in one pass over the same visible columns. The two lists then
  // line up by position, and a value shown under the wrong title makes the second comparison fail.
  QStringList titulos, valores;
  for (int c = 0; c < m.columnCount(); ++c)
    if (!w.DBGrid1->isColumnHidden(c)) {
      titulos << m.headerData(c, Qt::Horizontal).toString();
      valores << m.index(linha, c).data().toString();
    }
  EXPECT_EQ(titulos, (QStringList{"Código", "Cód. Alternativo A", "Cód. Alternativo B", "Cód. Alternativo C",
                                  "Código de Barras", "Descrição", "Medida", "Quantidade", "Varejo",
                                  "Preço Revenda / PMZ", "Tabela"}));
  EXPECT_EQ(valores, (QStringList{"2", "A-1", "B-2", "C-3", "7890000000024", "Açúcar Cristal", "UN", "98,00",
                                  "25,00", "20,00", "31,50"}));
  // The stock to four decimals where the shop says so.
  Executa("update configuracao set pdvquantidade4casasdecimais = true");
  RelerConfiguracao();
  {
    TConsultaProdutoRegras quatro;
    TFConsulta q(quatro);
    Mostra(q, q.Edit1);
    const QAbstractItemModel& mq = *q.DBGrid1->model();
    QString estoque;
    // Column 7 in the model's own numbering, which counts hidden columns too: the code, three
    // alternative codes, the bar code, the description, the unit, then the quantity. The 98 is the
    // 100 in stock less the 2 already in the open sale.
    for (int r = 0; r < mq.rowCount(); ++r)
      if (mq.index(r, 0).data().toString() == "2") estoque = mq.index(r, 7).data().toString();
    EXPECT_EQ(estoque, "98,0000");
  }
  Executa("update configuracao set pdvquantidade4casasdecimais = false");
  RelerConfiguracao();
  // The base width of 743, plus 89 for each of the three alternative codes and 120 for each of the
  // two extra prices: 743 + 267 + 240 = 1250.
  EXPECT_EQ(w.width(), 743 + 3 * 89 + 2 * 120) << "widened by every optional column";
  Executa("delete from config where chave = 'pdv' and nome in ('produto_3_precos_f8', 'selecionaprecoproduto')");
}

// The grid shows the columns in use under their titles; choosing a search mode names it over the search
// text and empties that text.
TEST_F(JanelasItem, ProductLookUpNamesItsSearchModeAndShowsTheColumnsInUse)
{
  TConsultaProdutoRegras regras;
  TFConsulta w(regras);
  Mostra(w, w.Edit1);
  // The model holds the optional columns even when they are out of use, and the view hides them. A
  // check on the model alone would list titles that the operator doesn't see.
  QStringList titulos;
  for (int c = 0; c < w.DBGrid1->model()->columnCount(); ++c)
    if (!w.DBGrid1->isColumnHidden(c)) titulos << w.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, (QStringList{"Código", "Código de Barras", "Descrição", "Medida", "Quantidade",
                                  "Valor Unitário"}));
  // Not a touch till: the keypad under the list hidden, the window shortened by it and as wide as made.
  const auto* teclado = w.findChild<QWidget*>(QStringLiteral("pnTeclado"));
  ASSERT_TRUE(teclado);
  EXPECT_TRUE(teclado->isHidden());
  EXPECT_EQ(w.width(), 743);
  // Hiding the keypad gives back its height and the gap of 3 above it. The expected height is
  // worked out from the keypad's own size hint, because that depends on the font and style of the
  // system.
  EXPECT_EQ(w.height(), 560 - (teclado->sizeHint().height() + 3)) << "shortened by the keypad's height";
  EXPECT_EQ(w.Label1->text(), "Descrição");
  QTest::keyClicks(w.Edit1, "caf");
  // The buttons of a group are named after the group with their position added: "RadioGroup1" and
  // position 2 make this one, the bar code. The same 2 is then expected as the search mode in the
  // rules object.
  auto* codigoBarras = w.RadioGroup1->findChild<QAbstractButton*>(QStringLiteral("RadioGroup12"));
  ASSERT_TRUE(codigoBarras);
  codigoBarras->click();
  EXPECT_EQ(w.Label1->text(), "Código de Barras");
  EXPECT_TRUE(w.Edit1->text().isEmpty());
  EXPECT_EQ(regras.Modo, 2);
  // A mode the shop starts the window in is named over the search text from the start.
  Liga("configuracao", "pesquisaf8codbarra");
  TConsultaProdutoRegras porCodigo;
  TFConsulta w2(porCodigo);
  Mostra(w2, w2.Edit1);
  EXPECT_EQ(w2.Label1->text(), "Código de Barras");
  Liga("configuracao", "pesquisaf8codbarra", "false");
}

// The window's caption, its groups with their choices (an alternative code in use appended to both, the
// quantity filter only where the shop offers it, on "Todos"), its buttons and its keys: Enter in the search
// moves on as Tab does, an order chosen re-orders the list shown, a scanned ";" shows as "/" with the caret
// after it, and Cancelar and Esc leave it.
TEST_F(JanelasItem, ProductLookUpShowsItsChoicesAndLeavesByCancelOrEsc)
{
  // Reads a group as the operator sees it: its title, then its choices in the order of their ids
  // from 0 until an id has no button. The title is read as a property, which spares knowing the
  // exact class of the parent widget. A gap in the ids would cut the list short and show up in the
  // comparison.
  const auto escolha = [](const QButtonGroup* g) {
    QStringList t{g->buttons().front()->parentWidget()->property("title").toString()};
    for (int i = 0; g->button(i); ++i) t << g->button(i)->text();
    return t;
  };
  const QStringList modos{" Pesquisar Por ", "Descrição", "Código", "Código de Barras"};
  const QStringList ordens{" Ordernar Por ", "Descrição", "Código", "Cód. de  Barras", "Un. Medida", "Quantidade",
                           "Valor Unitário"};
  const struct {
    bool ligado; // the alternative code B, the quantity filter and the ";" swap in use
    QStringList extra;
    // The order group holds six choices laid out in three columns. With the alternative code it
    // holds seven, and a fourth column takes the extra one.
    int colunasOrdem;
    bool esc;
  } casos[] = {{false, {}, 3, false}, {true, {"Cód. Alternativo B"}, 4, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ligado);
    const char* valor = c.ligado ? "true" : "false";
    // The three settings are written in both cases, so the values don't depend on which case ran
    // before.
    for (const char* campo : {"exibircodalternativob", "pdvexibirfiltroquantidadef8", "trocarcaractereespecialcodigobarra"})
      Liga("configuracao", campo, valor);
    TConsultaProdutoRegras regras;
    TFConsulta w(regras);
    Mostra(w, w.Edit1);
    EXPECT_EQ(w.windowTitle(), "Consulta Produto");
    EXPECT_EQ(escolha(w.modos), modos + c.extra);
    EXPECT_EQ(escolha(w.ordens), ordens + c.extra);
    EXPECT_EQ(static_cast<QGridLayout*>(w.RadioGroup2->layout())->columnCount(), c.colunasOrdem);
    EXPECT_EQ(w.rgFiltroQuantidade->isVisible(), c.ligado);
    EXPECT_EQ(escolha(w.filtro), (QStringList{" Filtro Quantidade ", "Todos", "Maior que 0"}));
    EXPECT_TRUE(w.filtro->button(0)->isChecked()) << "Todos";
    EXPECT_EQ(w.BitBtn1->text(), "Confirmar");
    EXPECT_EQ(w.BitBtn2->text(), "Cancelar");
    // The widget that Tab reaches is recorded first, and Enter from the same starting point has to
    // reach the same one. The test therefore names no target and stays true when the tab order of
    // the window changes.
    QTest::keyClick(w.Edit1, Qt::Key_Tab);
    QWidget* depois = QApplication::focusWidget();
    ASSERT_NE(depois, w.Edit1);
    w.Edit1->setFocus();
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), depois) << "Enter in the search goes where Tab goes";
    const auto primeiro = [&w] { return w.DBGrid1->model()->index(0, 0).data().toString(); };
    EXPECT_EQ(primeiro(), "2") << "by description";
    // The first row tells the order in use. By code it is product 1; by unit price it is product
    // 4, the cheapest at 3,00; back by description it is product 2, "Açúcar Cristal". The
    // alternative code is added at the end of the group, so position 5 is the price in both cases.
    for (const auto& [ordem, codigo] : {std::pair{1, "1"}, std::pair{5, "4"}, std::pair{0, "2"}}) {
      w.ordens->button(ordem)->click();
      EXPECT_EQ(primeiro(), QLatin1String(codigo)) << w.ordens->button(ordem)->text().toStdString();
    }
    w.Edit1->setFocus();
    QTest::keyClicks(w.Edit1, "ab;1");
    // The swap replaces one character by one, so the text keeps its length of 4. The caret has to
    // stay at its end: setting the text of a field can move it, and the next scanned character
    // would then land in the wrong place.
    EXPECT_EQ(w.Edit1->text(), c.ligado ? "ab/1" : "ab;1");
    EXPECT_EQ(w.Edit1->cursorPosition(), 4);
    // The two cases share the leaving as well: one goes out by Esc and the other by the button,
    // and both must end as rejected.
    if (c.esc) QTest::keyClick(w.Edit1, Qt::Key_Escape);
    else w.BitBtn2->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
  }
}

// The quantity filter chosen in the window keeps the products in stock and "Todos" gives them all back; the
// window dismissed keeps the operator's search mode and order for the next opening.
TEST_F(JanelasItem, ProductLookUpFiltersByStockAndKeepsTheUsersChoicesWhenDismissed)
{
  Liga("configuracao", "pdvexibirfiltroquantidadef8");
  Liga("configuracao", "gravaultimaconfiguracaof8");
  // Product 3 is taken to zero before the window opens, so it is the one that "Maior que 0" has to
  // leave out.
  Executa("update produto set quantidade = 0 where codproduto = 3");
  // The last search and order are stored in the operator's own record, so the code is needed to
  // read them back. A zero would mean that no operator is in.
  const int32_t operador = bv::pdv::Estacao().Operador().Codfuncionario;
  ASSERT_GT(operador, 0);
  {
    TConsultaProdutoRegras regras;
    TFConsulta w(regras);
    Mostra(w, w.Edit1);
    // The codes are sorted before they are compared: this test is about which products are listed,
    // whatever order the window shows them in.
    const auto codigos = [&w] {
      QStringList c;
      for (int r = 0; r < w.DBGrid1->model()->rowCount(); ++r)
        c << w.DBGrid1->model()->index(r, 0).data().toString();
      c.sort();
      return c;
    };
    EXPECT_EQ(codigos(), (QStringList{"1", "2", "3", "4"}));
    w.filtro->button(1)->click();
    EXPECT_EQ(codigos(), (QStringList{"1", "2", "4"})) << "Maior que 0";
    w.filtro->button(0)->click();
    EXPECT_EQ(codigos(), (QStringList{"1", "2", "3", "4"})) << "Todos";
    // Mode 1 and order 5 are chosen, and the window is then dismissed and not confirmed. They are
    // the "1|5" read from the operator's record after the block, which shows that dismissing saves
    // them too.
    w.modos->button(1)->click();
    w.ordens->button(5)->click();
    w.BitBtn2->click();
  }
  EXPECT_EQ(Texto("select pdvf8ultimapesquisa || '|' || pdvf8ultimaordenacao from funcionario where "
                  "codfuncionario = :c",
                  {{"c", operador}}),
            "1|5");
}

// A list longer than a page: scrolling down reads the next rows, Ctrl+End goes to the list's last row,
// and the row chosen there is the one registered.
TEST_F(JanelasItem, ProductLookUpReadsMoreRowsAsTheListScrolls)
{
  // Codes 100 to 349 make 250 products, and with the four of the set-up there are 254, so the last
  // row is 253. The number in the name is padded to four digits to make the order of the texts the
  // order of the numbers. "Produto" also sorts after the four other descriptions, which puts
  // "Produto 0349" last.
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo) select g, "
          "'Produto ' || lpad(g::text, 4, '0'), 'UN', 10, 1, false from generate_series(100, 349) g");
  PDV::AtualizaListaProdutos(); // the new products in the till's lists, as after a reload
  TConsultaProdutoRegras regras;
  TFConsulta w(regras);
  Mostra(w, w.DBGrid1);
  // The list has to open with fewer rows than there are products, or the rest would prove nothing
  // about reading more of them.
  ASSERT_LT(w.DBGrid1->model()->rowCount(), 254);
  const int antes = w.DBGrid1->model()->rowCount();
  w.DBGrid1->setFocus();
  QTest::keyClick(w.DBGrid1, Qt::Key_PageDown);
  QTest::keyClick(w.DBGrid1, Qt::Key_PageDown);
  // Goes to the end of the rows read so far, which is what asks for the next page. The posted
  // events are then delivered before the count, since part of the work may still be queued.
  w.DBGrid1->scrollToBottom();
  QCoreApplication::sendPostedEvents();
  EXPECT_GT(w.DBGrid1->model()->rowCount(), antes) << "the next page read at the bottom of the rows read";
  // Ctrl+End means the end of the whole list, not of the rows read so far. All the pages still
  // missing have to be read before the current row is set, otherwise the key would stop at the end
  // of an early page.
  QTest::keyClick(w.DBGrid1, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 254);
  EXPECT_EQ(w.DBGrid1->currentIndex().row(), 253);
  ASSERT_EQ(regras.Atual, 253);
  EXPECT_EQ(regras.Linhas[253].Descricao, "Produto 0349");
  // The choice is confirmed far below the first page, to check that the row number still points at
  // the same product in Linhas after several pages were added. The look-up's own messages are
  // printed on failure, since a refused item would show there.
  QTest::keyClick(w.DBGrid1, Qt::Key_Return);
  presenter->campos = {QStringLiteral("1")};
  w.BitBtn1->click();
  EXPECT_EQ(w.result(), QDialog::Accepted) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :codvenda and codproduto = 349",
                  {{"codvenda", codvenda}}),
            "1")
      << presenter->Textos().join(" | ").toStdString();
}

// A database failure on the look-up road of item entry (the product's fiscal data cannot be read): the
// program's text, the cause with its SQL state in the error log, the loading window closed, the window
// left open and nothing stored.
TEST_F(JanelasItem, ADatabaseFailureOfTheLookUpEndsThroughTheGuard)
{
  TConsultaProdutoRegras regras;
  TFConsulta w(regras);
  Mostra(w, w.Edit1);
  QTest::keyClicks(w.Edit1, "caf");
  ASSERT_GE(regras.Atual, 0);
  // Counts the items of the sale. It is taken before and after the failure, so the check holds
  // whatever number the set-up left.
  const auto itens = [&] {
    return Texto("select count(*) from produtovenda where codvenda = :v", {{"v", codvenda}});
  };
  const QString antes = itens();
  // Makes the named relation missing for the database, which then reports SQLSTATE 42P01, the code
  // PostgreSQL gives for an undefined table. The result is kept in a named object, so that it
  // lives through the click below and not just to the end of this statement.
  const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("vtribprodutopdv"));
  // The old log is removed first. Otherwise the parts looked for below could come from an earlier
  // failure.
  QFile::remove(TFuncoesUteis::ArquivoLog());
  presenter->vistos.clear();
  presenter->campos = {QStringLiteral("2")};
  // Opens the loading window before the click, so that there is something to close when the
  // failure cuts the work short. Left open, it would stay over the till after the error.
  TFuncoesUteis::Carregando(TCInicio);
  w.BitBtn1->click();
  // The operator gets the one general sentence and no text from the database; the cause goes to
  // the log with the window's name, the relation and the state. The list of exceptions stays empty
  // because the failure ends as a plain message.
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro ao lançar o item")});
  EXPECT_TRUE(presenter->excecoes.isEmpty()) << presenter->excecoes.join(" | ").toStdString();
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  const QString log = bvtest::LogDeErros();
  for (const char* parte : {"FConsulta", "vtribprodutopdv", "SQLSTATE: 42P01"})
    EXPECT_TRUE(log.contains(QLatin1String(parte))) << parte << "\n" << log.toStdString();
  EXPECT_NE(w.result(), QDialog::Accepted);
  EXPECT_EQ(itens(), antes) << "nothing stored";
}

// The look-up and the add-ons by keys alone: Enter on the focused button presses it.
TEST_F(JanelasItem, LookUpAndAddOnsConfirmWithEnter)
{
  // Presses Tab until the wanted widget has the focus and says whether it got there. The limit of
  // 30 ends the loop when the widget can't be reached by Tab, in which case the test fails and
  // doesn't hang.
  const auto vaiAte = [](QWidget* alvo) {
    for (int i = 0; i < 30 && QApplication::focusWidget() != alvo; ++i)
      Tecla(Qt::Key_Tab);
    return QApplication::focusWidget() == alvo;
  };
  {
    TConsultaProdutoRegras regras;
    TFConsulta w(regras);
    Mostra(w, w.Edit1);
    // The key codes of letters are those of the capitals, hence the conversion; the assertion
    // after the loop checks that the text still arrives as "caf". The keys are sent without naming
    // a widget, so they reach whatever has the focus, as from a real keyboard.
    for (const char c : {'c', 'a', 'f'})
      Tecla(Qt::Key(QChar(c).toUpper().unicode()));
    ASSERT_EQ(w.Edit1->text(), "caf");
    ASSERT_TRUE(vaiAte(w.DBGrid1));
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(TemTeclado(&w, w.BitBtn1)) << "Enter in the list goes to Confirmar";
    presenter->campos = {QStringLiteral("3")};
    Tecla(Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Texto("select quantidade from produtovenda where codvenda = :codvenda and codproduto = 1",
                    {{"codvenda", codvenda}}),
              "3");
  }
  TSelecionaAdicionaisRegras regras;
  // Product 3 is the one with an add-on group. It needs one choice and allows one, so a single
  // Enter on the first tile meets the minimum and "Finalizar" can end the window.
  regras.ProdPrincipal.Codproduto = 3;
  TFSelecionaAdicionais w(regras);
  auto* tile = w.findChild<QPushButton*>(QStringLiteral("pnPago0"));
  ASSERT_NE(tile, nullptr);
  Mostra(w, tile);
  Tecla(Qt::Key_Return);
  ASSERT_EQ(regras.MTSelecionados.size(), 1u) << "Enter picks the focused tile";
  // A pick makes the window build its tiles again, and the focused one can go with it. If nothing
  // took over the focus, the Tab presses that follow would go nowhere and the window couldn't be
  // finished by keys.
  ASSERT_NE(QApplication::focusWidget(), nullptr) << "the new tiles take the keys";
  ASSERT_TRUE(vaiAte(w.btnFinalizar));
  Tecla(Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(JanelasItem, SecondLookUpKeysChangeTheSearchType)
{
  TConsultaProduto2Regras regras;
  TFConsultaProduto2 w(regras);
  Mostra(w, w.edtPesquisa);
  // The number of rows with no search text. It is the reference for the two checks that changing
  // the search type empties the text and brings all the rows back.
  const int todas = w.DBGridC1->model()->rowCount();
  QTest::keyClick(&w, Qt::Key_F7);
  EXPECT_EQ(w.lbTituloPesquisa->text(), "Cód. Barras");
  QTest::keyClicks(w.edtPesquisa, "7890000000024");
  ASSERT_EQ(regras.Linhas.size(), 1u);
  // A bar-code row is written in red, a product's own row in black.
  const auto cor = [&w](int linha) {
    return w.DBGridC1->model()->data(w.DBGridC1->model()->index(linha, 2), Qt::ForegroundRole).value<QColor>();
  };
  EXPECT_EQ(cor(0), QColor(Qt::red));
  // The function key does two things, it changes the type and empties the text. Were the bar code
  // left in the search, a look for it among the product codes would list nothing.
  QTest::keyClick(&w, Qt::Key_F6);
  EXPECT_EQ(w.DBGridC1->model()->rowCount(), todas) << "the search emptied by code: every row";
  // By code, "2" gives the product's own row first. The assertion on Principal makes sure that the
  // black expected below is read from such a row and not from a bar-code row.
  QTest::keyClicks(w.edtPesquisa, "2");
  ASSERT_FALSE(regras.Linhas.empty());
  ASSERT_TRUE(regras.Linhas.front().Principal);
  EXPECT_EQ(cor(0), QColor(Qt::black));
  QTest::keyClick(&w, Qt::Key_F7);
  EXPECT_EQ(w.DBGridC1->model()->rowCount(), todas) << "the search emptied by bar code: every row";
  QTest::keyClicks(w.edtPesquisa, "7890000000024");
  QTest::keyClick(w.edtPesquisa, Qt::Key_Return);
  EXPECT_TRUE(w.DBGridC1->hasFocus());
  QTest::keyClick(w.DBGridC1, Qt::Key_Return);
  EXPECT_TRUE(w.BitBtn1->hasFocus()) << "Enter in the list moves to Confirmar";
  // A search type chosen with the mouse changes the title only; the filter follows the next text.
  w.rgTipoPesquisa->button(TConsultaProduto2Regras::Codigo)->click();
  EXPECT_EQ(w.lbTituloPesquisa->text(), "Código");
  EXPECT_EQ(w.edtPesquisa->text(), "7890000000024");
  EXPECT_EQ(regras.Linhas.size(), 1u);
  // Setting the text by program is enough to filter again, so the list follows the text changing
  // and not the keys themselves. The new filter uses the type chosen above: "2" finds more than
  // the one row that the bar code gave.
  w.edtPesquisa->setText("2");
  EXPECT_GT(regras.Linhas.size(), 1u) << "now by code";
  // The focus is taken to a button first, so that the check on F8 bringing it back to the search
  // has something to prove.
  w.BitBtn1->setFocus();
  QTest::keyClick(&w, Qt::Key_F8);
  EXPECT_EQ(w.lbTituloPesquisa->text(), "Descrição");
  EXPECT_EQ(w.edtPesquisa->text(), "");
  EXPECT_TRUE(w.edtPesquisa->hasFocus()) << "the key takes the focus to the search";
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

// A confirmed row is registered and ends the window; a cancelled quantity keeps it open.
TEST_F(JanelasItem, SecondLookUpEndsOnAConfirmedRow)
{
  TConsultaProduto2Regras regras;
  TFConsultaProduto2 w(regras);
  Mostra(w, w.edtPesquisa);
  QTest::keyClick(&w, Qt::Key_F6);
  QTest::keyClicks(w.edtPesquisa, "2");
  ASSERT_FALSE(regras.Linhas.empty());
  // An empty answer stands for the operator cancelling the question. The window stays open and the
  // same row can be confirmed again, which the second click does with a real quantity.
  presenter->campos = {std::nullopt};
  w.BitBtn1->click();
  EXPECT_TRUE(w.isVisible()) << "the quantity cancelled";
  presenter->campos = {QStringLiteral("2")};
  w.BitBtn1->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // The quantities are joined in the order of the items, so one comparison shows both their number
  // and their values. An item left by the cancelled question would appear as a third figure.
  EXPECT_EQ(Texto("select string_agg(quantidade::float8::text, ' ' order by sequencia) from produtovenda where "
                  "codvenda = :v and codproduto = 2",
                  {{"v", codvenda}}),
            "2 2")
      << "the item of the set-up and the one confirmed";
}

// The row chosen in the list is the one registered: here the pack below the product's own row.
TEST_F(JanelasItem, SecondLookUpRegistersTheRowChosenInTheList)
{
  // With a factor of 6, the bar-code row stands for a pack of six units. Two packs are 2 x 6 = 12
  // units in the sale, a figure that tells the pack's row apart from the product's own, which
  // would give 2.
  Executa("update codigobarra set fatorbaixa = 6 where codproduto = 2");
  TConsultaProduto2Regras regras;
  TFConsultaProduto2 w(regras);
  Mostra(w, w.edtPesquisa);
  QTest::keyClick(&w, Qt::Key_F6);
  QTest::keyClicks(w.edtPesquisa, "2");
  ASSERT_EQ(regras.Linhas.size(), 2u);
  QTest::keyClick(w.edtPesquisa, Qt::Key_Return);
  // From the first row, the product's own, one step down reaches the pack. Enter then carries the
  // focus to the button without changing the row.
  QTest::keyClick(w.DBGridC1, Qt::Key_Down);
  QTest::keyClick(w.DBGridC1, Qt::Key_Return);
  ASSERT_TRUE(w.BitBtn1->hasFocus());
  presenter->campos = {QStringLiteral("2")};
  QTest::keyClick(w.BitBtn1, Qt::Key_Space);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(Texto("select string_agg(quantidade::float8::text, ' ' order by sequencia) from produtovenda "
                  "where codvenda = :v and codproduto = 2",
                  {{"v", codvenda}}),
            "2 12")
      << "the item of the set-up and the pack of 6 confirmed";
}

// Each column of the second look-up's list shows its own value: a pack row of a branded product, its code,
// its description with its first field, its second field, the stock (to 4 decimals where the shop says so),
// its factor, its price and the brand.
TEST_F(JanelasItem, SecondLookUpColumnsShowTheirOwnValues)
{
  // The values are chosen so that no two columns show the same thing and a swapped pair can't go
  // unseen. The price is that of the whole pack: 6 x 25,00 = 150,00. The stock is set directly to
  // 12.5, which replaces the 98 left by the sale.
  Executa("delete from marca where codmarca = 5; insert into marca (codmarca, descricao) values (5, 'Vale');"
          "update produto set codmarca = 5, quantidade = 12.5 where codproduto = 2;"
          "update codigobarra set campo1 = 'CX', campo2 = 'GELADO', fatorbaixa = 6, indicedesconto = 1 "
          "where codproduto = 2");
  // Runs the same window under both settings. The stock is the one cell expected to change,
  // "12,50" to "12,5000"; the other cells keep their form.
  for (const auto& [quatro, estoque] : {std::pair{"false", "12,50"}, std::pair{"true", "12,5000"}}) {
    SCOPED_TRACE(quatro);
    Executa(QStringLiteral("update configuracao set pdvquantidade4casasdecimais = %1").arg(QLatin1String(quatro)));
    RelerConfiguracao();
    TConsultaProduto2Regras regras;
    TFConsultaProduto2 w(regras);
    Mostra(w, w.edtPesquisa);
    QTest::keyClick(&w, Qt::Key_F7);
    QTest::keyClicks(w.edtPesquisa, "7890000000024");
    ASSERT_EQ(w.DBGridC1->model()->rowCount(), 1);
    QStringList celulas;
    for (int c = 0; c < w.DBGridC1->model()->columnCount(); ++c)
      celulas << w.DBGridC1->model()->index(0, c).data().toString();
    EXPECT_EQ(celulas, (QStringList{"2", "7890000000024", "Açúcar Cristal - CX", "GELADO", QString::fromLatin1(estoque),
                                    "6", "150,00", "Vale"}));
  }
  Executa("update configuracao set pdvquantidade4casasdecimais = false");
  RelerConfiguracao();
}

// The second look-up's list titles, in their order, its two choices' captions and items, the legend in its
// colours and the key hints.
TEST_F(JanelasItem, SecondLookUpShowsItsTitlesChoicesAndHints)
{
  TConsultaProduto2Regras regras;
  TFConsultaProduto2 w(regras);
  Mostra(w, w.edtPesquisa);
  QStringList titulos;
  for (int c = 0; c < w.DBGridC1->model()->columnCount(); ++c)
    if (!w.DBGridC1->isColumnHidden(c)) titulos << w.DBGridC1->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, (QStringList{"Código", "Cód. Barras", "Descrição", "Campo 2", "Quantidade", "F. Baixa",
                                  "Preço Total", "Marca"}));
  const auto escolha = [](const QButtonGroup* g) {
    QStringList t{g->buttons().front()->parentWidget()->property("title").toString()};
    for (int i = 0; g->button(i); ++i) t << g->button(i)->text();
    return t;
  };
  EXPECT_EQ(escolha(w.rgTipoPesquisa), (QStringList{" Pesquisar Por ", "Código", "Cód. Barras", "Descrição"}));
  EXPECT_EQ(escolha(w.RadioGroup2),
            (QStringList{" Ordernar Por ", "Descrição", "Código", "Cód. de  Barras", "Preço Total"}));
  QStringList rotulos;
  // The search's own title is left out because it changes with the search type, and empty labels
  // are skipped. The rest is sorted, so the comparison doesn't depend on the order in which the
  // labels were created; the square of the legend sorts after the Latin letters and so comes last.
  for (const QLabel* l : w.findChildren<QLabel*>())
    if (!l->text().isEmpty() && l != w.lbTituloPesquisa) rotulos << l->text();
  rotulos.sort();
  EXPECT_EQ(rotulos, (QStringList{"F6 -  Pesquisa por Código", "F7 -  Pesquisa por Cód. Barras",
                                  "F8 - Pesquisa por Descrição", "Marca", "■ Código De Barras",
                                  "■ Código Principal"}));
  for (const QLabel* l : w.findChildren<QLabel*>()) {
    if (!l->text().startsWith(u'■')) continue;
    const bool barras = l->text().endsWith(QStringLiteral("Barras"));
    // The colour is read through the label's own foreground role, since a label may draw its text
    // with another role than the default one.
    EXPECT_EQ(l->palette().color(l->foregroundRole()), barras ? QColor(Qt::red) : QColor(Qt::black))
        << l->text().toStdString();
  }
  EXPECT_EQ(w.BitBtn1->text(), "Confirmar");
  EXPECT_EQ(w.BitBtn2->text(), "Cancelar");
}

// A click on the title "Preço Total" of the second look-up orders its rows by price, a second the other way.
TEST_F(JanelasItem, SecondLookUpOrdersByAClickOnATitle)
{
  TConsultaProduto2Regras regras;
  TFConsultaProduto2 w(regras);
  Mostra(w, w.edtPesquisa);
  QHeaderView* titulos = w.DBGridC1->horizontalHeader();
  // Clicks the middle of the price title with the mouse. The position is worked out from where the
  // section lies in the header's viewport, so it follows the widths of the columns before it.
  const auto clica = [&] {
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(6) + titulos->sectionSize(6) / 2, titulos->height() / 2));
  };
  const auto precos = [&] {
    QStringList p;
    for (int i = 0; i < w.DBGridC1->model()->rowCount(); ++i)
      p << w.DBGridC1->model()->index(i, 6).data().toString();
    return p;
  };
  ASSERT_EQ(titulos->model()->headerData(6, Qt::Horizontal).toString(), QString::fromUtf8("Preço Total"));
  clica();
  // The six rows by price: 3,00 for product 4, 18,90 twice for product 1 and its bar code, 20,00
  // for product 3 and 25,00 twice for product 2 and its bar code. As texts, "3,00" would come
  // last, so this order also shows that the prices are compared as numbers.
  EXPECT_EQ(precos(), (QStringList{"3,00", "18,90", "18,90", "20,00", "25,00", "25,00"}));
  clica();
  EXPECT_EQ(precos(), (QStringList{"25,00", "25,00", "20,00", "18,90", "18,90", "3,00"}));
}

// The brand chosen narrows the rows at once and the blank entry widens them again; a choice under
// "Ordernar Por" orders the rows shown.
TEST_F(JanelasItem, SecondLookUpBrandAndOrderChoicesApplyAtOnce)
{
  // The brands are emptied here because the set-up leaves that table alone, and the count of
  // entries below needs to be exact. Products 1 and 4 get the second brand; the others have none.
  Executa("delete from marca; insert into marca (codmarca, descricao) values (1, 'Serra'), (2, 'Vale');"
          "update produto set codmarca = 2 where codproduto in (1, 4)");
  TConsultaProduto2Regras regras;
  TFConsultaProduto2 w(regras);
  Mostra(w, w.edtPesquisa);
  const auto coluna = [&w](int c) {
    QStringList r;
    for (int i = 0; i < w.DBGridC1->model()->rowCount(); ++i)
      r << w.DBGridC1->model()->index(i, c).data().toString();
    return r;
  };
  // Two brands and the blank entry that stands before them.
  ASSERT_EQ(w.dblMarca->count(), 3);
  EXPECT_EQ(w.dblMarca->itemText(0), QString());
  EXPECT_EQ(w.dblMarca->itemText(2), QStringLiteral("Vale"));
  EXPECT_EQ(coluna(0).size(), 6);
  w.dblMarca->setCurrentIndex(2);
  // Product 1 appears twice, once for itself and once for its bar code, so the brand applies to
  // both kinds of row.
  EXPECT_EQ(coluna(0), (QStringList{"1", "1", "4"})) << "Vale's products, by description";
  // The order is changed while the brand is still chosen: the three rows stay and only their order
  // changes. This shows that ordering works on the rows narrowed and doesn't read the list afresh
  // without the brand.
  w.RadioGroup2->button(TConsultaProduto2Regras::OrdemPreco)->click();
  EXPECT_EQ(coluna(6), (QStringList{"3,00", "18,90", "18,90"}));
  w.dblMarca->setCurrentIndex(0);
  EXPECT_EQ(coluna(0).size(), 6) << "the blank entry: every brand";

  // The brands come by their names, whatever their keys.
  Executa("insert into marca (codmarca, descricao) values (3, 'Alto')");
  TConsultaProduto2Regras outras;
  TFConsultaProduto2 o(outras);
  Mostra(o, o.edtPesquisa);
  ASSERT_EQ(o.dblMarca->count(), 4);
  EXPECT_EQ(QStringList({o.dblMarca->itemText(0), o.dblMarca->itemText(1), o.dblMarca->itemText(2),
                         o.dblMarca->itemText(3)}),
            (QStringList{QString(), "Alto", "Serra", "Vale"}));
}

TEST_F(JanelasItem, AddOnWindowTakesATileAndEndsWithFinalizar)
{
  TSelecionaAdicionaisRegras regras;
  // Product 3 has a single group, from which one option must be taken. With no group to follow,
  // "Avançar" is hidden and "Finalizar" is the button in view.
  regras.ProdPrincipal.Codproduto = 3;
  TFSelecionaAdicionais w(regras);
  Mostra(w, w.btnFinalizar);
  EXPECT_EQ(w.lbQtdOpcoes->text(), "Escolha 1 opção");
  EXPECT_FALSE(w.btnAvancar->isVisibleTo(&w));
  // Pressed with nothing chosen. One option is the minimum, so the window refuses to end; this is
  // the rule that keeps a sale from taking product 3 without its add-on.
  w.btnFinalizar->click();
  EXPECT_TRUE(w.isVisible()) << "the minimum is not met";
  auto* tile = w.findChild<QPushButton*>(QStringLiteral("pnPago0"));
  ASSERT_NE(tile, nullptr);
  // The tile's picture, description and price (right, bold, as money); a click on the price picks it.
  auto* foto = tile->findChild<QLabel*>(QStringLiteral("imgProdPago"));
  auto* descricao = tile->findChild<QLabel*>(QStringLiteral("dbtDescPago"));
  auto* preco = tile->findChild<QLabel*>(QStringLiteral("dbtPrecoPago"));
  ASSERT_TRUE(foto && descricao && preco);
  EXPECT_EQ(descricao->text(), "Maionese");
  EXPECT_EQ(preco->text(), "R$ 3,00");
  EXPECT_TRUE(preco->font().bold());
  EXPECT_EQ(preco->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // The click goes to the native window and not to the label, so Qt itself finds out which widget
  // lies under that point, as with a real mouse. A click sent straight to the label would skip the
  // question of whether the label lets it through to the tile.
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, preco->mapTo(&w, preco->rect().center()));
  QApplication::processEvents();
  EXPECT_EQ(regras.MTSelecionados.size(), 1u) << "the price is part of the tile";
  EXPECT_NE(w.findChild<QPushButton*>(QStringLiteral("btnRemoverSelecionado1")), nullptr);
  // Esc would normally reject a dialog. Here it must do nothing, because leaving in the middle
  // would drop the choices already made.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible()) << "the window has no key of its own";
  w.btnFinalizar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(regras.MTSelecionados.size(), 1u);
}

// "Avançar" holds a group below its minimum and moves on once it is met, "Voltar" goes back without a check,
// each showing the group's title, choice text and buttons; a chosen tile's remove picture removes only the
// current group's choices.
TEST_F(JanelasItem, AddOnWindowStepsThroughTheGroupsByItsButtons)
{
  // Gives the groups an order and adds a second one, optional and free. Its "obs" text becomes its
  // title, in place of the group's name "Geral"; the first group has no such text and shows its
  // name "Molhos".
  Executa("update produtogrupoadicionais set posicao = 1; insert into produtogrupoadicionais (codproduto, codgrupo, "
          "tipo, obs, quantidademinima, quantidademaxima, posicao) values (3, 2, 'Grátis', 'Bebidas', 0, 0, 2)");
  TSelecionaAdicionaisRegras regras;
  regras.ProdPrincipal.Codproduto = 3;
  TFSelecionaAdicionais w(regras);
  Mostra(w, w.btnAvancar);
  // Sums up the screen in one text: title, choice text, then the visible buttons from left to
  // right. In "Bebidas||Voltar|Finalizar" the empty part in the middle means that no number of
  // choices is asked for, as the minimum and maximum are both 0.
  const auto tela = [&w] {
    QStringList t{w.lbTituloGrupo->text(), w.lbQtdOpcoes->text()};
    for (QPushButton* b : {w.btnVoltar, w.btnFinalizar, w.btnAvancar})
      if (b->isVisibleTo(&w)) t << b->text();
    return t.join(u'|');
  };
  // Finds a button by name at the moment of the click and then lets the events run. A pointer kept
  // from before could be stale, since the tiles are built again after a choice.
  const auto clica = [](const QString& nome, QWidget& janela) {
    auto* b = janela.findChild<QPushButton*>(nome);
    ASSERT_NE(b, nullptr) << nome.toStdString();
    b->click();
    QApplication::processEvents();
  };
  EXPECT_EQ(tela(), QString::fromUtf8("Molhos|Escolha 1 opção|Avançar"));
  // With nothing chosen the group is below its minimum of 1, so the summary stays the same and the
  // message names the number and the group.
  w.btnAvancar->click();
  EXPECT_EQ(tela(), QString::fromUtf8("Molhos|Escolha 1 opção|Avançar"));
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Selecione no mínimo 1 opção do grupo Molhos.")});
  clica(QStringLiteral("pnPago0"), w);
  EXPECT_GT(w.btnAvancar->mapTo(&w, QPoint(0, 0)).x(), w.width() / 2) << "\"Avançar\" at the right";
  w.btnAvancar->click();
  EXPECT_EQ(tela(), "Bebidas||Voltar|Finalizar");
  // The buttons were shown and hidden just now, so the layout needs to run before their positions
  // can be read.
  QApplication::processEvents();
  const int meio = w.width() / 2;
  EXPECT_LT(w.btnVoltar->mapTo(&w, QPoint(0, 0)).x(), meio) << "\"Voltar\" at the left";
  EXPECT_GT(w.btnFinalizar->mapTo(&w, QPoint(0, 0)).x(), meio) << "\"Finalizar\" at the right";
  presenter->vistos.clear();
  // The first choice belongs to "Molhos", but the group on screen is "Bebidas". Removing it from
  // here would leave the earlier group below its minimum without the window noticing, since that
  // group was already checked when the operator moved on.
  clica(QStringLiteral("btnRemoverSelecionado1"), w);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Este item não é do grupo de opções atual.")});
  EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("pnSelecionado1")), nullptr);
  // The choices are numbered across the groups, so the one picked here is the second in the list.
  // Removing it is allowed because it belongs to the group on screen, and the one from "Molhos" is
  // left.
  clica(QStringLiteral("pnPago0"), w);
  ASSERT_NE(w.findChild<QWidget*>(QStringLiteral("pnSelecionado2")), nullptr);
  clica(QStringLiteral("btnRemoverSelecionado2"), w);
  EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("pnSelecionado2")), nullptr);
  ASSERT_EQ(regras.MTSelecionados.size(), 1u);
  // Going back asks for no minimum. The choice made in the first group is still there and counts
  // when "Avançar" is pressed again.
  w.btnVoltar->click();
  EXPECT_EQ(tela(), QString::fromUtf8("Molhos|Escolha 1 opção|Avançar"));
  EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("pnSelecionado1")), nullptr) << "the chosen list stays";
}

// The option tiles fill the configured columns; the configured rows of them are in view, the rest scroll.
TEST_F(JanelasItem, AddOnTilesFollowTheColumnsAndRowsSettings)
{
  // Two more products in the group make three tiles with "Maionese". In two columns they fill one
  // row and start a second, the smallest number that tests both settings.
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, codgrupo) values "
          "(5, 'Mostarda', 'UN', 100, 2, false, 1), (6, 'Barbecue', 'UN', 100, 2, false, 1)");
  Liga("configuracao2", "pdv_adicionais_colunas", "2");
  for (const char* linhas : {"1", "2"}) {
    SCOPED_TRACE(linhas);
    Liga("configuracao2", "pdv_adicionais_linhas", linhas);
    TSelecionaAdicionaisRegras regras;
    regras.ProdPrincipal.Codproduto = 3;
    TFSelecionaAdicionais w(regras);
    Mostra(w, w.btnFinalizar);
    QApplication::processEvents();
    std::vector<QPushButton*> tiles;
    for (int i = 0; i < 3; ++i) {
      tiles.push_back(w.findChild<QPushButton*>(QStringLiteral("pnPago%1").arg(i)));
      ASSERT_NE(tiles.back(), nullptr) << i;
    }
    // Positions are taken relative to the container that scrolls, so they say how the tiles are
    // arranged whatever part of it is in view.
    const auto posicao = [&](QWidget* t) { return t->mapTo(w.dgListaItens, QPoint(0, 0)); };
    EXPECT_EQ(posicao(tiles[0]).y(), posicao(tiles[1]).y()) << "two columns: side by side";
    EXPECT_GT(posicao(tiles[1]).x(), posicao(tiles[0]).x());
    EXPECT_GT(posicao(tiles[2]).y(), posicao(tiles[0]).y()) << "the third on the next row";
    // A tile counts as in view only if its whole rectangle lies inside the visible part of the
    // scroll area. One that is partly cut off would not count.
    const auto emVista = [&](QWidget* t) {
      const QRect r(t->mapTo(w.sbListaItens->viewport(), QPoint(0, 0)), t->size());
      return w.sbListaItens->viewport()->rect().contains(r);
    };
    EXPECT_TRUE(emVista(tiles[0]));
    // With one row configured the third tile lies below the edge and has to be scrolled to; with
    // two rows it is in view.
    EXPECT_EQ(emVista(tiles[2]), qstrcmp(linhas, "2") == 0);
  }
}

// A chosen tile shows the group's title, the option and whether it is paid; six of them are in view, the
// rest scroll.
TEST_F(JanelasItem, SixChosenAddOnsAreInView)
{
  // A maximum of 0 sets no upper limit, which is what lets the same option be picked seven times
  // below. The group also gets a text of its own to check that the chosen tile shows that and not
  // the group's name.
  Executa("update produtogrupoadicionais set quantidademaxima = 0, obs = 'Molhos da casa'");
  TSelecionaAdicionaisRegras regras;
  regras.ProdPrincipal.Codproduto = 3;
  TFSelecionaAdicionais w(regras);
  Mostra(w, w.btnFinalizar);
  for (int i = 0; i < 7; ++i) {
    // Looked up again on each pass, since the pick before may have replaced the tile. The events
    // are run after the click for the same reason.
    auto* tile = w.findChild<QPushButton*>(QStringLiteral("pnPago0"));
    ASSERT_NE(tile, nullptr) << i;
    tile->click();
    QApplication::processEvents();
  }
  ASSERT_EQ(regras.MTSelecionados.size(), 7u);
  QApplication::processEvents(); // the list's new size reaches its scroll area
  auto* primeiro = w.findChild<QWidget*>(QStringLiteral("pnSelecionado1"));
  ASSERT_NE(primeiro, nullptr);
  auto* grupo = primeiro->findChild<QLabel*>(QStringLiteral("DBText1"));
  auto* resumo = primeiro->findChild<QLabel*>(QStringLiteral("lbResumo"));
  ASSERT_TRUE(grupo && resumo);
  EXPECT_EQ(grupo->text(), "Molhos da casa");
  EXPECT_EQ(resumo->text(), "Pago");
  EXPECT_TRUE(resumo->font().bold());
  EXPECT_NE(primeiro->findChild<QPushButton*>(QStringLiteral("btnRemoverSelecionado1")), nullptr);
  // The chosen tiles are found by their number. A tile that doesn't exist counts as not in view,
  // so the seventh is also looked up on its own below: it must exist and merely lie out of sight.
  const auto emVista = [&](const char* nome) {
    QWidget* t = w.findChild<QWidget*>(QString::fromLatin1(nome));
    if (!t) return false;
    const QRect r(t->mapTo(w.sbSelecionados->viewport(), QPoint(0, 0)), t->size());
    return w.sbSelecionados->viewport()->rect().contains(r);
  };
  EXPECT_TRUE(emVista("pnSelecionado1"));
  EXPECT_TRUE(emVista("pnSelecionado6"));
  EXPECT_FALSE(emVista("pnSelecionado7"));
  ASSERT_NE(w.findChild<QWidget*>(QStringLiteral("pnSelecionado7")), nullptr);
}

TEST_F(JanelasItem, ItemCheckCountsOnEnterAndPaysOnF3)
{
  // Adds one unit of product 1 as a second item, so the list has a row for a scan to move to.
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  TConferenciaItensRegras regras;
  regras.CodVenda = codvenda;
  TFConferenciaItensVenda w(regras);
  Mostra(w, w.edtPesquisa);
  // Every cell of a row in the colour of its state: orange not counted, red a difference, green counted.
  const auto cores = [&w] {
    QStringList c;
    for (int k = 0; k < w.grdItens->columnCount(); ++k) c << w.grdItens->item(0, k)->foreground().color().name();
    c.removeDuplicates();
    return c.join(u' ');
  };
  EXPECT_EQ(cores(), "#ff884f");
  // The legend's circles in the same colours.
  for (const auto& [estado, cor] : {std::pair{"Não Conferido", "#ff884f"}, std::pair{"Com Divergência", "#ff0000"},
                                    std::pair{"Conferido", "#009f00"}}) {
    // The colour is read from the middle of the circle as drawn, so it checks what the operator
    // sees and not just what the style says.
    auto* circulo = w.findChild<QLabel*>(QString::fromUtf8(estado));
    ASSERT_NE(circulo, nullptr) << estado;
    EXPECT_EQ(circulo->grab().toImage().pixelColor(circulo->width() / 2, circulo->height() / 2).name(), cor)
        << estado;
  }
  // The question gets "no" for an answer. Pressed with nothing counted yet, F3 asks and the window
  // stays open. The answer stays in force for the rest of the test.
  presenter->respostas["Existem Itens com Diferença na Conferência\r\nDeseja Prosseguir?"] = false;
  QTest::keyClick(&w, Qt::Key_F3);
  EXPECT_TRUE(w.isVisible());
  // The item was sold with 2 units and a scan counts one. After the first scan 1 of 2 is counted,
  // a difference shown in red; after the second 2 of 2 are, shown in green.
  const char* const depois[] = {"#ff0000", "#009f00"};
  for (const char* cor : depois) {
    QTest::keyClicks(w.edtPesquisa, "7890000000024");
    QTest::keyClick(w.edtPesquisa, Qt::Key_Return);
    EXPECT_EQ(cores(), cor);
  }
  EXPECT_EQ(w.edtPesquisa->text(), "");
  EXPECT_EQ(w.grdItens->item(0, 3)->text(), "2,000");
  // The list stands on the item the scan counted.
  EXPECT_EQ(w.grdItens->currentRow(), 0);
  QTest::keyClicks(w.edtPesquisa, "7890000000017");
  QTest::keyClick(w.edtPesquisa, Qt::Key_Return);
  EXPECT_EQ(w.grdItens->currentRow(), 1);
  // Both items are now fully counted. The stored answer is still "no", so the window can only be
  // accepted if F3 no longer asks the question.
  QTest::keyClick(&w, Qt::Key_F3);
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Enter over a difference asks; "Sim" goes on to the payment; Esc goes back without a question. The search
// field has the focus when the window shows.
TEST_F(JanelasItem, ItemCheckGoesOnWithSimOverADifferenceAndBackWithEsc)
{
  const QString pergunta = QString::fromUtf8("Existem Itens com Diferença na Conferência\r\nDeseja Prosseguir?");
  presenter->respostas[pergunta] = true;
  const struct {
    Qt::Key tecla;
    QDialog::DialogCode fim;
    QStringList textos;
  } casos[] = {{Qt::Key_F3, QDialog::Accepted, {pergunta}}, {Qt::Key_Escape, QDialog::Rejected, {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecla);
    presenter->vistos.clear();
    TConferenciaItensRegras regras;
    regras.CodVenda = codvenda;
    TFConferenciaItensVenda w(regras);
    // Shown by hand and not through Mostra, which would set the focus itself and hide where the
    // window puts it.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    EXPECT_EQ(w.focusWidget(), w.edtPesquisa);
    QTest::keyClick(w.edtPesquisa, c.tecla);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), c.fim);
    EXPECT_EQ(presenter->Textos(), c.textos);
  }
}

// The sold-item price change typed with Enter: the item number found moves on to the price, the price left
// gives the total, "Gravar" with "Sim" stores them.
TEST_F(JanelasItem, PriceChangeWindowTypedWithEnterStoresThePrice)
{
  TAlteraPrecoRegras regras;
  regras.CodVenda = codvenda;
  TFAlteraPrecoProdutoVendido w(regras);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QApplication::processEvents();
  EXPECT_EQ(w.focusWidget(), w.edtItem);
  // Before an item is typed both amounts show "0,00", so a value seen after Enter comes from the
  // item found.
  EXPECT_EQ(w.edtTotal->text(), "0,00");
  EXPECT_EQ(w.edtPreco->text(), "0,00");
  QTest::keyClicks(w.edtItem, "1");
  QTest::keyClick(w.edtItem, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(w.focusWidget(), w.edtPreco);
  EXPECT_EQ(w.edtDescricao->text(), QString::fromUtf8("Açúcar Cristal"));
  EXPECT_EQ(w.edtTotal->text(), "50,00");
  EXPECT_EQ(w.edtPreco->text(), "25,00");
  EXPECT_TRUE(w.edtDescricao->isReadOnly() && w.edtTotal->isReadOnly());
  w.edtPreco->selectAll();
  // The price is typed with a decimal comma. The total follows when the field is left by Enter: 2
  // units x 4,50 = 9,00.
  QTest::keyClicks(w.edtPreco, "4,50");
  QTest::keyClick(w.edtPreco, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(w.edtTotal->text(), "9,00");
  presenter->respostas[QString::fromUtf8("Confirma a Alteração do Preço de Venda Do Item Nessa Operação?")] = true;
  w.btnGravar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // Reads both figures of item 1 back from the sale. The new total has to be stored with the new
  // price, or the sum of the sale would still be based on 50,00.
  EXPECT_EQ(Texto("select valorunitario::float8 || ' ' || valortotal::float8 from produtovenda where codvenda = "
                  ":codvenda and codprodutovenda = 1",
                  {{"codvenda", codvenda}}),
            "4.5 9");
}

// The price change with an item and a new price typed, then left by Esc or "Cancelar": cancelled, nothing
// stored.
TEST_F(JanelasItem, PriceChangeWindowLeftByEscOrCancelarStoresNothing)
{
  // Reads the price and total of item 1 as one text. It is compared with the state before, so the
  // test doesn't repeat the amounts of the set-up.
  const auto item = [this] {
    return Texto("select valorunitario::float8 || ' ' || valortotal::float8 from produtovenda where codvenda = "
                 ":codvenda and codprodutovenda = 1",
                 {{"codvenda", codvenda}});
  };
  const QString antes = item();
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "Cancelar");
    TAlteraPrecoRegras regras;
    regras.CodVenda = codvenda;
    TFAlteraPrecoProdutoVendido w(regras);
    Mostra(w, w.edtItem);
    QTest::keyClicks(w.edtItem, "1");
    QTest::keyClick(w.edtItem, Qt::Key_Return);
    ASSERT_EQ(w.focusWidget(), w.edtPreco);
    w.edtPreco->selectAll();
    QTest::keyClicks(w.edtPreco, "4,50");
    // Esc is pressed inside the price field, with the new price typed and not yet left. The window
    // must drop it and not take it over on the way out.
    if (esc)
      QTest::keyClick(w.edtPreco, Qt::Key_Escape);
    else
      w.btnCancelar->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(item(), antes);
  }
  // Checked once after both rounds: leaving asks for no confirmation and gives no message.
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
}

// In the item values window Enter moves on as Tab does.
TEST_F(JanelasItem, ItemValuesWindowMovesOnWithEnter)
{
  TPedidoInformaValoresProduto pedido;
  pedido.quantidade = 3;
  pedido.preco = 5;
  TFInformaValoresProduto w(pedido);
  Mostra(w, w.edtQuantidade);
  QWidget* anterior = w.edtQuantidade;
  // Three steps, each from the field the last one reached. The place Tab goes to is recorded
  // first, then the focus is put back and Enter has to reach the same place, so the test follows
  // the tab order without naming the fields.
  for (int i = 0; i < 3; ++i) {
    anterior->setFocus();
    QTest::keyClick(anterior, Qt::Key_Tab);
    QWidget* proximo = QApplication::focusWidget();
    ASSERT_NE(proximo, anterior);
    anterior->setFocus();
    QTest::keyClick(anterior, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), proximo) << anterior->objectName().toStdString();
    anterior = proximo;
  }
  EXPECT_TRUE(w.isVisible()) << "Enter in a field does not confirm";
}

// Each window around an item with its caption and its fixed texts; the item values and add-on windows without
// title-bar buttons; the item check's legend in the colours of its rows.
TEST_F(JanelasItem, ItemWindowsCaptionsAndTexts)
{
  // Checks a window without showing it. The texts of labels and buttons are gathered and each
  // expected one has to be among them; further texts don't matter, so a list names only the fixed
  // texts and not those that depend on data.
  const auto confere = [](QDialog& w, const char* titulo, const QStringList& textos, bool semBotoes) {
    SCOPED_TRACE(titulo);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(titulo));
    QStringList vistos;
    for (auto* l : w.findChildren<QLabel*>()) vistos << l->text();
    for (auto* b : w.findChildren<QAbstractButton*>()) vistos << b->text();
    for (const QString& t : textos) EXPECT_TRUE(vistos.contains(t)) << t.toStdString();
    if (semBotoes)
      for (auto botao : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                         Qt::WindowSystemMenuHint})
        EXPECT_FALSE(w.windowFlags().testFlag(botao)) << botao;
  };
  {
    TPedidoInformaValoresProduto pedido;
    // A quantity above a thousand shows the difference between the two formats: the quantity has
    // no thousands separator, while the total, 1234.5 x 2 = 2469, is written with one.
    pedido.quantidade = 1234.5;
    pedido.preco = 2;
    TFInformaValoresProduto w(pedido);
    confere(w, "Valores Produto",
            {"Nome do Produto", "Quantidade", QString::fromUtf8("Preço"), "Total", "ESC - Cancelar", "Confirmar",
             "Cancelar"},
            true);
    EXPECT_EQ(w.edtQuantidade->text(), "1234,500") << "three decimals, no thousands separator";
    EXPECT_EQ(w.edtTotal->text(), "2.469,00");
  }
  {
    TAlteraPrecoRegras regras;
    regras.CodVenda = codvenda;
    TFAlteraPrecoProdutoVendido w(regras);
    confere(w, "Alteração Preço",
            {QString::fromUtf8("Nº Item"), QString::fromUtf8("Descrição"), "Total", QString::fromUtf8("Preço"),
             "Gravar", "Cancelar"},
            false);
  }
  {
    TConferenciaItensRegras regras;
    regras.CodVenda = codvenda;
    TFConferenciaItensVenda w(regras);
    confere(w, "Conferência Itens Venda",
            {QString::fromUtf8("Cód. / Cód. Barras"), "F3  -  Prossegui para Pagamento", "ESC - Voltar"}, false);
    QStringList titulos;
    for (int k = 0; k < w.grdItens->columnCount(); ++k) titulos << w.grdItens->horizontalHeaderItem(k)->text();
    EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Código"), "Produto", "Qtd. Vendida", "Qtd. Conferido"}));
    EXPECT_TRUE(w.grdItens->font().bold());
    // Each circle of the legend, then its state.
    QStringList legenda;
    const QList<QLabel*> rotulos = w.findChildren<QLabel*>();
    // Each circle is paired with the label that follows it among the window's labels, which is the
    // text beside it. The loop stops one short of the end because it looks at the next label. The
    // colour is cut from the style as seven characters, the "#" and six digits.
    for (qsizetype i = 0; i + 1 < rotulos.size(); ++i)
      if (rotulos[i]->text() == QString::fromUtf8("●")) {
        const QString estilo = rotulos[i]->styleSheet();
        legenda << estilo.mid(estilo.indexOf(u'#'), 7) + u' ' + rotulos[i + 1]->text();
      }
    EXPECT_EQ(legenda, (QStringList{"#ff884f Não Conferido", QString::fromUtf8("#ff0000 Com Divergência"),
                                    "#009f00 Conferido"}));
  }
  {
    TSelecionaAdicionaisRegras regras;
    regras.ProdPrincipal.Codproduto = 3;
    TFSelecionaAdicionais w(regras);
    confere(w, "Adicionais", {"Selecionados", "Voltar", "Finalizar", QString::fromUtf8("Avançar")}, true);
  }
  {
    TPedidoSelecionaPrecoProduto pedido;
    pedido.CodProduto = 1;
    TFSelecionaPrecoProduto w(pedido);
    confere(w, "", {QString::fromUtf8("F1 - Preço"), "F2 - R$ Revenda", "F3 - P.M.C"}, false);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint)) << "no border, no title";
    EXPECT_EQ(w.lbNomeProduto->text(), QString::fromUtf8("Café Torrado"));
  }
  {
    TPedidoCancelamentoProduto pedido;
    pedido.CodVenda = codvenda;
    TFCancelamentoProduto w(pedido);
    confere(w, "Cancelamento Produto",
            {QString::fromUtf8("F1 - Nº Item / Cód. Barras"), "Motivo do Cancelamento", "Gravar", "Cancelar"},
            false);
  }
  {
    // The request has no rows: the columns and captions have to be there before an item is listed.
    TPedidoSelecionaItemCancelar pedido;
    TFSelecionaItemProdutoVendaCancelar w(pedido);
    confere(w, "Selecionar Item", {"Gravar", "Cancelar"}, false);
    QStringList titulos;
    for (int k = 0; k < w.grdItens->columnCount(); ++k) titulos << w.grdItens->horizontalHeaderItem(k)->text();
    EXPECT_EQ(titulos, (QStringList{"Item", QString::fromUtf8("Cód."), QString::fromUtf8("Cód. Barras"), "Produto",
                                    "Quantidade"}));
  }
  {
    TDescAcrescProdutoRegras regras;
    regras.CodVenda = codvenda;
    TFDescAcrescProduto w(regras);
    confere(w, "Desconto / Acréscimo",
            {QString::fromUtf8("Nº Item"), QString::fromUtf8("Descrição"), "Total", QString::fromUtf8("Acréscimo (R$)"),
             QString::fromUtf8("Acréscimo (%)"), "Desconto (R$)", "Desconto (%)", "Valor Final", "Gravar",
             "Cancelar"},
            false);
    EXPECT_EQ(w.edtDescontoPerc->text(), "% 0,00");
    // These three are worked out or looked up, so the operator can't type in them. The other
    // fields of the window are the ones that take values.
    for (const QLineEdit* e : {w.edtDescricao, w.edtTotal, w.edtValorFinal})
      EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
  }
  {
    TPedidoSelecionaVendedor pedido;
    TFSelecionaVendedor w(pedido);
    confere(w, "Seleciona Vendedor", {"Vendedor", "Confirmar", "Cancelar"}, true);
  }
}

// The discount, cancellation, item-choice and seller windows, filled in and then left by Esc or "Cancelar":
// each ends cancelled and nothing it was given is taken.
TEST_F(JanelasItem, ItemWindowsLeftByEscOrCancelarTakeNothing)
{
  Executa("insert into vendedor (codvendedor, nome, inativo) values (3, 'Caio', false)");
  const auto item = [this] {
    // In SQL a null joined to a text makes the whole result null, so both columns get a default.
    // An item without a discount then reads as 0 and can be compared.
    return Texto("select coalesce(descontoitem, 0)::float8 || ' ' || coalesce(statusatualizado, false) from "
                 "produtovenda where codvenda = :codvenda and codprodutovenda = 1",
                 {{"codvenda", codvenda}});
  };
  const QString antes = item();
  // Leaves a window in one of the two ways and checks that it ended cancelled. Esc is sent to the
  // field with the focus and not to the window, as a key pressed by the operator would be.
  const auto sai = [](QDialog& w, QPushButton* cancelar, QWidget* foco, bool esc) {
    if (esc)
      QTest::keyClick(foco, Qt::Key_Escape);
    else
      cancelar->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
  };
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "Cancelar");
    {
      SCOPED_TRACE("Desconto / Acréscimo");
      TDescAcrescProdutoRegras regras;
      regras.CodVenda = codvenda;
      TFDescAcrescProduto w(regras);
      Mostra(w, w.edtItem);
      QTest::keyClicks(w.edtItem, "1");
      QTest::keyClick(w.edtItem, Qt::Key_Return);
      // A discount of 10 is typed but not confirmed. The comparison of the item after the loop
      // shows whether any of it reached the sale.
      w.edtDescontoValor->setFocus();
      w.edtDescontoValor->selectAll();
      QTest::keyClicks(w.edtDescontoValor, "10");
      sai(w, w.btnCancelar, w.edtDescontoValor, esc);
    }
    {
      SCOPED_TRACE("Cancelamento Produto");
      TPedidoCancelamentoProduto pedido;
      pedido.CodVenda = codvenda;
      TFCancelamentoProduto w(pedido);
      Mostra(w, w.edtItem);
      QTest::keyClicks(w.edtItem, "1");
      QTest::keyClick(w.edtItem, Qt::Key_Return);
      ASSERT_TRUE(w.mmMotivo->hasFocus());
      sai(w, w.btnCancelar, w.mmMotivo, esc);
    }
    {
      SCOPED_TRACE("Selecionar Item");
      TPedidoSelecionaItemCancelar pedido;
      pedido.Linhas.resize(2);
      pedido.Linhas[0].Item = 4;
      pedido.Linhas[1].Item = 7;
      TFSelecionaItemProdutoVendaCancelar w(pedido);
      Mostra(w, w.grdItens);
      // The current row moves to the second item, so there is a choice that could be taken by
      // mistake. The request has to keep 0, the value for no item.
      QTest::keyClick(w.grdItens, Qt::Key_Down);
      sai(w, w.btnCancelar, w.grdItens, esc);
      EXPECT_EQ(pedido.ItemSelecionado, 0);
    }
    {
      SCOPED_TRACE("Seleciona Vendedor");
      TPedidoSelecionaVendedor pedido;
      TFSelecionaVendedor w(pedido);
      Mostra(w, w.cbVendedor);
      const int caio = w.cbVendedor->findText("Caio");
      // The text has to be found beyond the first entry of the list. A result of -1 would mean
      // that the seller inserted above isn't offered.
      ASSERT_GT(caio, 0);
      w.cbVendedor->setCurrentIndex(caio);
      sai(w, w.btnCancelar, w.cbVendedor, esc);
      EXPECT_EQ(pedido.codvendedor, 0);
    }
  }
  // Compared once, after both ways out of all four windows: neither the discount nor the item's
  // status may have changed.
  EXPECT_EQ(item(), antes);
}

// The item choice: Enter in the list goes to "Gravar", which takes the current row's item; Esc takes none.
TEST_F(JanelasItem, ItemChoiceTakesTheCurrentRowOrNone)
{
  for (const bool grava : {true, false}) {
    SCOPED_TRACE(grava);
    TPedidoSelecionaItemCancelar pedido;
    pedido.Linhas.resize(2);
    pedido.Linhas[0].Item = 4;
    // The second row is filled in completely to check its cells, and its item number 7 differs
    // from its position. A window that handed back the row's position would therefore be caught.
    auto& segunda = pedido.Linhas[1];
    segunda.Item = 7;
    segunda.Codproduto = 2;
    segunda.Codigobarra = "7890000000024";
    segunda.Descricao = QString::fromUtf8("Açúcar Cristal");
    segunda.Quantidade = 1.5;
    TFSelecionaItemProdutoVendaCancelar w(pedido);
    Mostra(w, w.grdItens);
    QStringList linha;
    for (int k = 0; k < w.grdItens->columnCount(); ++k) linha << w.grdItens->item(1, k)->text();
    EXPECT_EQ(linha.join('|'), QString::fromUtf8("7|2|7890000000024|Açúcar Cristal|1,500"));
    EXPECT_EQ(pedido.ItemSelecionado, 0);
    // Moving the current row and pressing Enter only take the focus to "Gravar"; the item is
    // handed over when that button is pressed. The round that leaves with Esc at this point must
    // still find 0 in the request.
    QTest::keyClick(w.grdItens, Qt::Key_Down);
    QTest::keyClick(w.grdItens, Qt::Key_Return);
    if (!grava) {
      QTest::keyClick(&w, Qt::Key_Escape);
      EXPECT_EQ(w.result(), QDialog::Rejected);
      EXPECT_EQ(pedido.ItemSelecionado, 0);
      continue;
    }
    ASSERT_TRUE(w.btnGravar->hasFocus());
    QTest::keyClick(w.btnGravar, Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(pedido.ItemSelecionado, 7);
  }
}

// Each window opens with the focus where the operator types first; a click on an enabled price takes that
// price, and "Confirmar" the seller chosen in the list.
TEST_F(JanelasItem, ItemWindowsOpenOnTheirFirstFieldAndTakeWhatIsClicked)
{
  // Shows a window and waits until it is active, without setting the focus. The focus found
  // afterwards is the one the window chose.
  const auto abre = [](QDialog& w) {
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  };
  Executa("delete from vendedor where codvendedor = 8; insert into vendedor (codvendedor, nome, inativo) values "
          "(8, 'Dora', false)");
  TPedidoCancelamentoProduto cancelamento;
  cancelamento.CodVenda = codvenda;
  TPedidoSelecionaItemCancelar escolha;
  escolha.Linhas.resize(2);
  TDescAcrescProdutoRegras desconto;
  desconto.CodVenda = codvenda;
  TPedidoSelecionaVendedor vendedor;
  // Each entry builds its window, shows it and reads the focus before the window goes out of scope
  // at the end of the call. The requests are declared outside, so they outlive the windows made
  // over them.
  const struct {
    const char* janela;
    std::function<bool()> foco; // shown: whether the first field has the focus
  } casos[] = {
      {"Cancelamento Produto", [&] { TFCancelamentoProduto w(cancelamento); abre(w); return w.edtItem->hasFocus(); }},
      {"Selecionar Item", [&] { TFSelecionaItemProdutoVendaCancelar w(escolha); abre(w); return w.grdItens->hasFocus(); }},
      {"Desconto / Acréscimo", [&] { TFDescAcrescProduto w(desconto); abre(w); return w.edtItem->hasFocus(); }},
      {"Seleciona Vendedor", [&] { TFSelecionaVendedor w(vendedor); abre(w); return w.cbVendedor->hasFocus(); }},
  };
  for (const auto& c : casos) EXPECT_TRUE(c.foco()) << c.janela;

  TPedidoSelecionaPrecoProduto preco;
  // Product 2 has a resale price of 20, so its button is enabled and can be clicked. With product
  // 1 it would be disabled.
  preco.CodProduto = 2;
  TFSelecionaPrecoProduto p(preco);
  abre(p);
  QTest::mouseClick(p.btnRevenda, Qt::LeftButton);
  EXPECT_EQ(p.result(), QDialog::Accepted);
  EXPECT_EQ(preco.PrecoSelecionado, 20) << "the resale price clicked";

  // The request already served the check on the focus. That window was closed without a choice, so
  // the seller expected below can come only from this one.
  TFSelecionaVendedor v(vendedor);
  abre(v);
  const int dora = v.cbVendedor->findText("Dora");
  ASSERT_GT(dora, 0);
  v.cbVendedor->setCurrentIndex(dora);
  QTest::mouseClick(v.btnConfirmar, Qt::LeftButton);
  EXPECT_EQ(v.result(), QDialog::Accepted);
  EXPECT_EQ(vendedor.codvendedor, 8);
}

// The batch search filters by the batch number as typed and lists every batch, whatever its balance;
// F5 in the batch entry takes the batch chosen there.
TEST_F(JanelasItem, BatchSearchFollowsTheTypingAndF5InTheEntryTakesItsChoice)
{
  // Three batches belong to product 2, one of them with a balance of 0 and one with -1, and all
  // three must be listed. The fourth belongs to product 1 and starts like two of the others, so a
  // search that forgot the product would show it.
  Executa(
      "insert into loteproduto (codloteproduto, codproduto, numerolote, quantidadelote, datavalidade) values "
      "(1, 2, 'A-100', 5, '2027-03-31'), (2, 2, 'B-200', 0, '2027-01-31'), (3, 2, 'A-300', -1, null), "
      "(4, 1, 'A-999', 9, null)");
  TPesquisaLoteRegras regras;
  regras.Codproduto = 2;
  // The batches are read before the window is built, and the window opens on the rows that are
  // already there.
  regras.Abre();
  TFPesquisaLoteReceituario w(regras);
  Mostra(w, w.edtPesquisa);
  EXPECT_EQ(w.windowTitle(), "Pesquisa Lote");
  EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(w.grdLotes->rowCount(), 3);
  QStringList titulos;
  for (int c = 0; c < w.grdLotes->columnCount(); ++c)
    if (!w.grdLotes->isColumnHidden(c)) titulos << w.grdLotes->horizontalHeaderItem(c)->text();
  EXPECT_EQ(titulos, (QStringList{"Nº Lote", "Quantidade", "Data Compra", "Data Validade"}));
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed-size window";
  // A typed text that lists nothing: Enter goes on to the grid all the same.
  QTest::keyClicks(w.edtPesquisa, "zz");
  ASSERT_EQ(w.grdLotes->rowCount(), 0);
  QTest::keyClick(w.edtPesquisa, Qt::Key_Return);
  EXPECT_TRUE(w.grdLotes->hasFocus());
  w.edtPesquisa->clear();
  w.edtPesquisa->setFocus();
  // The search takes no notice of capitals: "a-" finds A-100 and A-300. The "3" typed next makes
  // it "a-3", which leaves A-300 alone, batch 3 with its negative balance.
  QTest::keyClicks(w.edtPesquisa, "a-");
  EXPECT_EQ(w.grdLotes->rowCount(), 2);
  QTest::keyClicks(w.edtPesquisa, "3");
  ASSERT_EQ(w.grdLotes->rowCount(), 1);
  EXPECT_EQ(w.grdLotes->item(0, 1)->text(), "-1,000");
  QTest::keyClick(w.edtPesquisa, Qt::Key_Return);
  EXPECT_TRUE(w.grdLotes->hasFocus());
  QTest::keyClick(w.grdLotes, Qt::Key_Return);
  EXPECT_TRUE(w.btnConfirmar->hasFocus());
  w.btnConfirmar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(regras.Escolhido(), 3);
  // The window is closed by now, but its fields still work on the rules object, so the filter can
  // be tried further without opening it again.
  w.edtPesquisa->clear();
  EXPECT_EQ(regras.Linhas.size(), 3u) << "an empty text shows every batch again";
  QTest::keyClicks(w.edtPesquisa, " a- ");
  EXPECT_EQ(w.grdLotes->rowCount(), 2) << "the text trimmed";
  w.edtPesquisa->clear();

  // A product without batches: Enter in the empty search stays there.
  TPesquisaLoteRegras nenhum;
  nenhum.Codproduto = 999999;
  nenhum.Abre();
  TFPesquisaLoteReceituario v(nenhum);
  Mostra(v, v.edtPesquisa);
  ASSERT_EQ(v.grdLotes->rowCount(), 0);
  QTest::keyClick(v.edtPesquisa, Qt::Key_Return);
  EXPECT_TRUE(v.edtPesquisa->hasFocus());
  // Closes this window, so that the batch entry opened next can become the active one and take the
  // keys.
  v.reject();

  // F5 in the batch entry takes the batch chosen in the search; a search cancelled changes nothing.
  TPedidoLoteProdutoVenda pedido;
  pedido.Codproduto = 2;
  pedido.Lotes = {{1, QStringLiteral("A-100"), QDate(2027, 3, 31), 5}, {2, QStringLiteral("B-200"), QDate(2027, 1, 31), 0}};
  TFLoteProdutoVenda e(pedido);
  EXPECT_EQ(e.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  Mostra(e, e.cbbLote);
  // Stands in for the search window when the entry asks for it: the handler gets the request,
  // narrows it to B-200 and returns true as if it had been confirmed. The cast is to a reference,
  // so a request of another kind would throw and not pass unseen.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TPesquisaLoteRegras&>(p);
    r.Filtra(QStringLiteral("B-2"));
    return true;
  });
  presenter->janelasVistas.clear();
  Tecla(Qt::Key_F5);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFPesquisaLoteReceituario"});
  EXPECT_EQ(e.cbbLote->currentText(), "B-200");
  EXPECT_TRUE(TemTeclado(&e, e.edtQtdVenda));
  // The focus has moved on to the quantity, so F5 is now pressed away from the batch list and has
  // to open nothing.
  presenter->janelasVistas.clear();
  Tecla(Qt::Key_F5);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "F5 off the batch opens nothing";
  // This handler returns false, a search that was cancelled. The batch taken earlier has to stay;
  // Escolhido counts from 0 in the request's list, so 1 is B-200.
  presenter->janelas.push_back([](bv::ui::PedidoJanela&) { return false; });
  e.btnPesquisaLote->click();
  EXPECT_EQ(e.cbbLote->currentText(), "B-200");
  EXPECT_EQ(pedido.Escolhido, 1);
}

// A click on a column's title orders the batches by its values (quantities as numbers, dates as dates),
// a second click the other way; Confirmar takes the row chosen where it moved.
TEST_F(JanelasItem, TheBatchSearchOrdersByTheValuesOfTheClickedColumn)
{
  // The batches are chosen so that sorting by text would show. The quantities are 9, 9 and 10,
  // where "10" would come before "9" as a text. The expiry dates are 05/12/2026 and 02/01/2027,
  // where the later one would come first if its day were compared first.
  Executa("delete from loteprodutovendanf; delete from loteproduto;"
          "insert into loteproduto (codloteproduto, codproduto, numerolote, quantidadelote, datacompra, datavalidade) "
          "values (4, 1, 'A-999', 9, null, null), (5, 1, 'C-1', 10, '2026-01-20', '2026-12-05'), "
          "(6, 1, 'C-2', 9, '2025-11-03', '2027-01-02')");
  TPesquisaLoteRegras regras;
  regras.Codproduto = 1;
  regras.Abre();
  TFPesquisaLoteReceituario w(regras);
  Mostra(w, w.edtPesquisa);
  const auto lotes = [&w] {
    QStringList r;
    for (int i = 0; i < w.grdLotes->rowCount(); ++i) r << w.grdLotes->item(i, 0)->text();
    return r.join(u',');
  };
  EXPECT_EQ(lotes(), "A-999,C-1,C-2");
  const struct {
    int coluna;
    const char* ordem;
  } cliques[] = {{1, "A-999,C-2,C-1"}, {1, "C-1,A-999,C-2"}, {3, "A-999,C-1,C-2"}, {3, "C-2,C-1,A-999"},
                 {2, "A-999,C-2,C-1"}, {0, "A-999,C-1,C-2"}, {0, "C-2,C-1,A-999"}};
  for (const auto& c : cliques) {
    emit w.grdLotes->horizontalHeader()->sectionClicked(c.coluna); // the title's click as the header reports it
    EXPECT_EQ(lotes(), c.ordem) << "column " << c.coluna;
  }
  // The last click left the list falling by number, so the two batches found must show as C-2,
  // C-1. Row 1 is then C-1, batch 5; taking the row by its place in the unsorted list would give
  // another batch.
  QTest::keyClicks(w.edtPesquisa, "c");
  EXPECT_EQ(lotes(), "C-2,C-1") << "the search keeps the ordering";
  w.grdLotes->selectRow(1);
  w.btnConfirmar->click();
  EXPECT_EQ(regras.Escolhido(), 5);
}

// The batch entry by keys: a look-up over every batch after a blank entry, the chosen one's expiry date and
// balance shown; Gravar refuses no batch, no quantity and more than the item lacks, each with the focus
// back where it is mended, and takes a batch without balance; Esc cancels.
// The batch list of a sale item: the item's code, description and sold quantity, read-only, over its live
// batches with their number, expiry date and quantity; a cancelled batch is not listed; Esc leaves.
TEST_F(JanelasItem, TheBatchListShowsTheItemAndItsLiveBatches)
{
  // The links between batches and items are kept by the item's sequence within the sale, so it is
  // read first and used both for the inserts and for the window.
  const QString sequencia =
      Texto("select sequencia from produtovenda where codvenda = :v", {{"v", codvenda}});
  Executa("delete from loteprodutovendanf; delete from loteproduto;"
          "insert into loteproduto (codloteproduto, codproduto, numerolote, quantidadelote, datavalidade) values "
          "(1, 2, 'L-01', 8, '2027-03-31'), (2, 2, 'L-02', 5, null)");
  // Three links for the 2 units sold: 1.5 of L-01, a cancelled 1 of L-02 and 0.5 of L-02. The live
  // ones add up to 1.5 + 0.5 = 2. The same batch appears both cancelled and live, so the window
  // has to look at the link and not at the batch.
  Executa("insert into loteprodutovendanf (codproduto, codvenda, codloteproduto, qlote, sequenciaprodutovenda, "
          "cancelado) values (2, :v, 1, 1.5, :s, false), (2, :v, 2, 1, :s, true), (2, :v, 2, 0.5, :s, false)",
          {{"v", codvenda}, {"s", sequencia.toInt()}});
  TListaLoteProdutoRegras regras;
  regras.Codvenda = codvenda;
  regras.Codproduto = 2;
  regras.Sequencia = sequencia.toInt();
  TFListaLoteProduto w(regras);
  Mostra(w, w.grdLotes);
  EXPECT_EQ(w.windowTitle(), "Lote Produto");
  for (QLineEdit* e : {w.edtCodigo, w.edtDescricao, w.edtQtdVendida})
    EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
  EXPECT_EQ(w.edtCodigo->text() + '|' + w.edtDescricao->text() + '|' + w.edtQtdVendida->text(),
            QString::fromUtf8("2|Açúcar Cristal|2,000"));
  QStringList titulos, linhas;
  for (int c = 0; c < w.grdLotes->columnCount(); ++c)
    titulos << w.grdLotes->horizontalHeaderItem(c)->text();
  EXPECT_EQ(titulos, QStringList({QString::fromUtf8("Nº Lote"), "Data Validade", "Quantidade"}));
  for (int l = 0; l < w.grdLotes->rowCount(); ++l)
    linhas << w.grdLotes->item(l, 0)->text() + ' ' + w.grdLotes->item(l, 1)->text() + ' ' +
                  w.grdLotes->item(l, 2)->text();
  // L-02 has no expiry date, so its date cell is empty and two blanks meet in the joined text.
  EXPECT_EQ(linhas, QStringList({"L-01 31/03/2027 1,500", "L-02  0,500"}));
  QStringList rotulos;
  for (const QLabel* l : w.findChildren<QLabel*>())
    rotulos << l->text();
  EXPECT_TRUE(rotulos.contains(QStringLiteral("ESC - Sair"))) << rotulos.join('|').toStdString();
  // Labels without a text are dropped and the others sorted, so that the list can be compared
  // whole: no caption may be missing and none may be extra.
  rotulos.removeAll(QString());
  rotulos.sort();
  EXPECT_EQ(rotulos, (QStringList{"Código", "Descrição", "ESC - Sair", "Qtd. Vendida"}));
  EXPECT_EQ(w.btnInserirLote->text() + '|' + w.btnApagarLote->text(), QStringLiteral("Inserir|Apagar"));
  // The system's data grid: rows alternately white and light grey.
  EXPECT_TRUE(w.grdLotes->alternatingRowColors());
  EXPECT_EQ(w.grdLotes->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(w.grdLotes->palette().color(QPalette::AlternateBase), QColor(233, 233, 233));
  // Enter moves on as Tab does.
  w.edtCodigo->setFocus();
  QTest::keyClick(w.edtCodigo, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w.edtDescricao);
  QTest::keyClick(w.edtDescricao, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w.edtQtdVendida);
  QTest::keyClick(w.grdLotes, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

// "Apagar" removes the batch of the row chosen in the list, not the first one.
TEST_F(JanelasItem, TheBatchListRemovesTheChosenRow)
{
  const int sequencia = Texto("select sequencia from produtovenda where codvenda = :v", {{"v", codvenda}}).toInt();
  Executa("delete from loteprodutovendanf; delete from loteproduto;"
          "insert into loteproduto (codloteproduto, codproduto, numerolote, quantidadelote, datavalidade) values "
          "(1, 2, 'L-01', 8, '2027-03-31'), (2, 2, 'L-02', 5, '2027-04-30')");
  // Each of the two batches covers one of the 2 units sold. Removing one leaves exactly 1 unit to
  // be covered, the figure that "Inserir" is expected to ask for below.
  Executa("insert into loteprodutovendanf (codproduto, codvenda, codloteproduto, qlote, sequenciaprodutovenda, "
          "cancelado) values (2, :v, 1, 1, :s, false), (2, :v, 2, 1, :s, false)",
          {{"v", codvenda}, {"s", sequencia}});
  TListaLoteProdutoRegras regras;
  regras.Codvenda = codvenda;
  regras.Codproduto = 2;
  regras.Sequencia = sequencia;
  TFListaLoteProduto w(regras);
  Mostra(w, w.grdLotes);
  ASSERT_EQ(w.grdLotes->rowCount(), 2);
  // The second row is made the current one. A window that removed the first row would leave L-02
  // in the list and fail the next check.
  w.grdLotes->setCurrentCell(1, 0);
  presenter->respostas["Deseja Apagar o Lote Selecionado?"] = true;
  w.btnApagarLote->click();
  ASSERT_EQ(w.grdLotes->rowCount(), 1);
  EXPECT_EQ(w.grdLotes->item(0, 0)->text(), "L-01");
  // The removed link stays in the table, marked as cancelled. The window hides it, so both have to
  // be checked: the list for what is shown and the table for what is stored.
  EXPECT_EQ(Texto("select string_agg(codloteproduto || ':' || cancelado, ' ' order by codloteproduto) from "
                  "loteprodutovendanf"),
            "1:false 2:true");

  // "Inserir" asks for a batch of what the item still lacks and lists it; once the item is covered it says so.
  double pedida = 0;
  // Plays the part of the batch entry window. It notes how much the window asked for, then chooses
  // the entry at position 1, L-02, with one unit and confirms.
  presenter->janelas.push_back([&pedida](bv::ui::PedidoJanela& j) {
    auto& p = dynamic_cast<TPedidoLoteProdutoVenda&>(j);
    pedida = p.Necessaria();
    p.Escolhido = 1; // L-02
    p.Quantidade = 1;
    return true;
  });
  w.btnInserirLote->click();
  EXPECT_DOUBLE_EQ(pedida, 1);
  ASSERT_EQ(w.grdLotes->rowCount(), 2);
  EXPECT_EQ(w.grdLotes->item(1, 0)->text() + ' ' + w.grdLotes->item(1, 2)->text(), QStringLiteral("L-02 1,000"));
  presenter->vistos.clear();
  // Two live batches of 1 now cover the 2 units sold, so the second click stops before it asks for
  // a batch. The queue has no answer left for such a request either.
  w.btnInserirLote->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Quantidade informada já é suficiente!")});
  EXPECT_EQ(w.grdLotes->rowCount(), 2);
}

TEST_F(JanelasItem, TheBatchEntryTakesAnyBatchOfTheMedicineByKeys)
{
  // Types into the window that has the focus and not into a named field, so each character goes
  // where the operator's would. The test has to have moved the focus to the right field
  // beforehand.
  const auto digita = [](const char* t) {
    for (const char* c = t; *c; ++c)
      QTest::keyClick(QGuiApplication::focusWindow(), *c);
  };
  TPedidoLoteProdutoVenda pedido;
  pedido.Codproduto = 2;
  // Both amounts start at 3: the quantity of the medicine, and what is still to be covered. The
  // field opens with the latter, and a larger amount is refused further down.
  pedido.QuantidadeMedicamento = pedido.Quantidade = 3;
  pedido.Lotes = {{2, QStringLiteral("B-200"), QDate(2027, 1, 31), 0},
                  {1, QStringLiteral("A-100"), QDate(2027, 3, 31), 5},
                  {3, QStringLiteral("A-300"), QDate(), -1}};
  TFLoteProdutoVenda e(pedido);
  Mostra(e, e.cbbLote);
  EXPECT_EQ(e.windowTitle(), "Lote Receituário");
  EXPECT_EQ(e.minimumSize(), e.maximumSize()) << "a fixed-size window";
  // The three batches and the blank entry. Opening on the blank one makes the operator choose a
  // batch, because a batch offered first could be confirmed without being read.
  ASSERT_EQ(e.cbbLote->count(), 4);
  EXPECT_EQ(e.cbbLote->currentText(), "") << "the blank entry first";
  EXPECT_EQ(e.edtQtdVenda->text(), "3,000") << "what the item lacks";
  EXPECT_FALSE(e.edtDataValidade->isEnabled());
  EXPECT_FALSE(e.edtQtdDisponivel->isEnabled());
  presenter->vistos.clear();
  // Enter walks from the batch to the quantity, then to the button, and the third one presses it.
  // With the blank entry still chosen the window refuses and puts the focus back on the batch,
  // where the mistake is mended.
  Tecla(Qt::Key_Return);
  EXPECT_TRUE(TemTeclado(&e, e.edtQtdVenda));
  Tecla(Qt::Key_Return);
  EXPECT_TRUE(TemTeclado(&e, e.btnGravar));
  Tecla(Qt::Key_Return);
  EXPECT_EQ(presenter->Textos(), QStringList{"Selecione um Número de Lote!"});
  EXPECT_TRUE(TemTeclado(&e, e.cbbLote));
  EXPECT_TRUE(e.isVisible());

  // B-200, without balance, by the arrows.
  Tecla(Qt::Key_Down);
  EXPECT_EQ(e.cbbLote->currentText(), "B-200");
  EXPECT_EQ(e.edtDataValidade->text(), "31/01/2027");
  EXPECT_EQ(e.edtQtdDisponivel->text(), "0,000");
  Tecla(Qt::Key_Return);
  ASSERT_TRUE(TemTeclado(&e, e.edtQtdVenda));
  // The field is emptied first, then a letter is typed. It must be turned away, so the field is
  // still empty and the next press of the button reports a missing quantity and not a malformed
  // one.
  e.edtQtdVenda->selectAll();
  Tecla(Qt::Key_Backspace);
  digita("x");
  EXPECT_EQ(e.edtQtdVenda->text(), "") << "digits only";
  Tecla(Qt::Key_Return);
  presenter->vistos.clear();
  Tecla(Qt::Key_Return);
  EXPECT_EQ(presenter->Textos(), QStringList{"Informe a Quantidade!"});
  ASSERT_TRUE(TemTeclado(&e, e.edtQtdVenda));
  // 4 is more than the 3 the item lacks. The focus stays on the quantity after the refusal, so the
  // new value can be typed at once over the selected text.
  digita("4");
  Tecla(Qt::Key_Return);
  presenter->vistos.clear();
  Tecla(Qt::Key_Return);
  EXPECT_EQ(presenter->Textos(), QStringList{"Quantidade Superior a Necessária"});
  ASSERT_TRUE(TemTeclado(&e, e.edtQtdVenda));
  e.edtQtdVenda->selectAll();
  // 2,5 is below the 3 needed and is taken: a batch may cover part of the item, and the rest can
  // come from another one.
  digita("2,5");
  Tecla(Qt::Key_Return);
  presenter->vistos.clear();
  Tecla(Qt::Key_Return);
  EXPECT_EQ(presenter->Textos(), QStringList{});
  EXPECT_EQ(e.result(), QDialog::Accepted);
  ASSERT_NE(pedido.LoteEscolhido(), nullptr);
  EXPECT_EQ(pedido.LoteEscolhido()->Codloteproduto, 2);
  EXPECT_EQ(pedido.Quantidade, 2.5);

  // A second window over the same request opens on the batch chosen in the first. The choice is
  // kept in the request and not in the window.
  TFLoteProdutoVenda c(pedido);
  Mostra(c, c.cbbLote);
  EXPECT_EQ(c.cbbLote->currentText(), "B-200");
  Tecla(Qt::Key_Escape);
  EXPECT_EQ(c.result(), QDialog::Rejected);
}

// The sale routines' requests reach these windows through the till's presenter.
TEST_F(JanelasItem, TheTillsPresenterShowsTheLookUp)
{
  auto pdv = TPresenterPDV::Instala();
  // The look-up runs a loop of its own and returns only when the window closes, so the closing has
  // to be arranged before the call. The timer fires once that loop handles events, and by then the
  // window is the active modal one. Its type is the proof that the request led to the right
  // window.
  QTimer::singleShot(0, [] {
    auto* w = qobject_cast<TFConsultaCodigo*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    w->reject();
  });
  PDV::AbreConsultaCodigo();
  // Takes the till's presenter out again, so that the tests after this one don't open real modal
  // windows and wait for a user.
  TPresenterPDV::Remove(pdv);
  EXPECT_EQ(presenter->Textos(), QStringList{});
}

// The field typed in sets the others; what it sets does not set anything back.
TEST_F(JanelasItem, ItemValuesWindowSetsTheOtherFieldsFromTheOneTyped)
{
  TPedidoInformaValoresProduto pedido;
  pedido.descricao = QString::fromUtf8("Açúcar Cristal");
  pedido.quantidade = 3;
  pedido.preco = 5;
  TFInformaValoresProduto w(pedido);
  Mostra(w, w.edtTotal);
  EXPECT_EQ(w.lbDescricao->text(), QString::fromUtf8("Açúcar Cristal"));
  EXPECT_EQ(w.edtTotal->text(), "15,00");
  // Replaces the content of a field by typing, character by character. The window recalculates on
  // each of them, so what is checked is the state after the last one.
  const auto digita = [](QLineEdit* e, const char* texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(texto));
  };
  // A total of 10,00 for 3 units gives 10 / 3 = 3,33 after rounding. If the new price then set the
  // total in its turn, the field being typed in would jump to 9,99 under the operator's hands.
  digita(w.edtTotal, "10,00");
  EXPECT_EQ(w.edtPreco->text(), "3,33");
  EXPECT_EQ(w.edtTotal->text(), "10,00");
  // Now the price is what is typed, and the total follows from it: 3 x 3,33 = 9,99.
  digita(w.edtPreco, "3,33");
  EXPECT_EQ(w.edtTotal->text(), "9,99");
  digita(w.edtQuantidade, "0");
  EXPECT_EQ(w.edtTotal->text(), "0,00");
  // With a quantity of 0 the price can't be worked out by dividing the total, so it keeps its last
  // value. The 3,33 is still there when the quantity becomes 2, and it is what the request
  // receives.
  digita(w.edtTotal, "7");
  EXPECT_EQ(w.edtPreco->text(), "3,33") << "quantity 0: the price stays";
  digita(w.edtQuantidade, "2");
  w.btnConfirmar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(pedido.quantidade, 2);
  EXPECT_EQ(pedido.preco, 3.33);
}

// Shown, the item values window waits in "Quantidade"; Esc and "Cancelar" end it cancelled, the values
// handed back untouched.
TEST_F(JanelasItem, ItemValuesWindowOpensOnTheQuantityAndEndsCancelledByEscOrCancelar)
{
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "Cancelar");
    TPedidoInformaValoresProduto pedido;
    pedido.quantidade = 3;
    pedido.preco = 5;
    TFInformaValoresProduto w(pedido);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.focusWidget(), w.edtQuantidade);
    // The quantity is changed before the window is left, so there is a new value that must not
    // reach the request. It keeps its 3 and 5 although the field shows something else.
    QTest::keyClicks(w.edtQuantidade, "2");
    if (esc)
      QTest::keyClick(w.edtQuantidade, Qt::Key_Escape);
    else
      w.btnCancelar->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(pedido.quantidade, 3);
    EXPECT_EQ(pedido.preco, 5);
  }
}

// The till's look on each of its windows, shown offscreen: the window's colour around the panels that
// hold its controls, each of them white, and the selected row of every list it shows white on the system's
// highlight, whether the list has the focus or not, whatever the system's palette draws. Where a window's
// design gives its panels or a list a look of its own, the row says so, and counts the lists it checks.
TEST_F(JanelasItem, EveryWindowOfTheTillSharesTheTillsLook)
{
  // A system that draws the selection of a list without the focus in grey, its text in black.
  const QPalette sistema = QApplication::palette();
  // Offscreen the system's palette may already give what the till wants, and a window that forgot
  // to set its own colours would pass. This one makes the inactive selection grey and the selected
  // text black, so a list that merely inherits its colours fails.
  QPalette cinza = sistema;
  cinza.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
  for (auto grupo : {QPalette::Active, QPalette::Inactive})
    cinza.setColor(grupo, QPalette::HighlightedText, Qt::black);
  QApplication::setPalette(cinza);
  // Puts the system's palette back when the test ends, also when an assertion returns early. The
  // palette belongs to the whole application, and the tests after this one would otherwise run
  // with the altered one.
  const struct Volta {
    QPalette p;
    ~Volta() { QApplication::setPalette(p); }
  } volta{sistema};
  // Taken from the palette as it was before the change, since that highlight is the one the lists
  // are expected to show in both states.
  const QColor realce = sistema.color(QPalette::Active, QPalette::Highlight);
  // What a window is expected to show, with defaults that fit a window without lists. An entry
  // names just what differs from them.
  struct Aparencia {
    bool paineis = true;    // every control on a white panel (the main window's take the configured colours)
    QStringList proprias{}; // lists drawn in a look of their own
    int listas = 0;         // lists checked
    std::function<void(QWidget&)> propria{}; // the look of their own
  };
  // Shows one window and checks it against its expectations: the colour at its edge, the panels,
  // then each visible list. The background and panels are read from a picture of the window, the
  // selection colours from the palette of the list, so no row has to be selected.
  const auto confere = [&](QWidget& w, const Aparencia& a) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    const QImage tela = w.grab().toImage();
    EXPECT_EQ(tela.pixelColor(2, 2).name(), bv::frame::ui::kCorJanela.name()) << "the window's colour";
    if (a.paineis) {
      int paineis = 0;
      // Only the direct children are visited, since these are the panels lying on the window's
      // colour. The point is just inside the corner of each, clear of its border and of the
      // controls it holds. The count afterwards catches a window that has no visible panel to
      // check.
      for (QWidget* p : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!p->isVisible()) continue;
        ++paineis;
        EXPECT_EQ(tela.pixelColor(p->mapTo(&w, QPoint(1, 1))).name(), "#ffffff")
            << "on the window's colour: " << p->metaObject()->className() << " "
            << p->objectName().toStdString();
      }
      EXPECT_GT(paineis, 0);
    }
    int listas = 0;
    for (const QAbstractItemView* v : w.findChildren<QAbstractItemView*>()) {
      // Headers are skipped because in Qt they are item views too. Views that aren't visible are
      // skipped as well, such as the list of a closed combo box, and so are the lists that the
      // entry names as having a look of their own.
      if (!v->isVisible() || qobject_cast<const QHeaderView*>(v) || a.proprias.contains(v->objectName()))
        continue;
      ++listas;
      for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(v->palette().color(grupo, QPalette::Highlight).name(), realce.name())
            << v->objectName().toStdString();
        EXPECT_EQ(v->palette().color(grupo, QPalette::HighlightedText).name(), "#ffffff")
            << v->objectName().toStdString();
      }
    }
    // The number has to match exactly. A list that was hidden, or one added to a window later,
    // would otherwise go unchecked without a word.
    EXPECT_EQ(listas, a.listas) << "lists checked";
    if (a.propria) a.propria(w);
  };
  // One entry for each window, with the least data it needs to open. The window is built, checked
  // and destroyed inside the call, so one never covers the next.
  const struct {
    const char* janela;
    std::function<void()> abre;
  } janelas[] = {
      {"Principal",
       [&] {
         bvtest::PassosSemNFCe passos;
         TFPrincipal w(nullptr, passos);
         confere(w, {.paineis = false, .listas = 1});
       }},
      {"Preço",
       [&] {
         TPedidoSelecionaPrecoProduto pedido;
         pedido.CodProduto = 1;
         TFSelecionaPrecoProduto w(pedido);
         confere(w, {});
       }},
      {"Cancelamento Produto",
       [&] {
         TPedidoCancelamentoProduto pedido;
         pedido.CodVenda = codvenda;
         TFCancelamentoProduto w(pedido);
         confere(w, {});
       }},
      {"Selecionar Item",
       [&] {
         TPedidoSelecionaItemCancelar pedido;
         // One row, so that the window has an item to list; its values play no part in the look.
         pedido.Linhas.resize(1);
         pedido.Linhas[0].Item = 1;
         pedido.Linhas[0].Descricao = QStringLiteral("Açúcar Cristal");
         TFSelecionaItemProdutoVendaCancelar w(pedido);
         confere(w, {.listas = 1});
       }},
      {"Desconto / Acréscimo",
       [&] {
         TDescAcrescProdutoRegras regras;
         regras.CodVenda = codvenda;
         TFDescAcrescProduto w(regras);
         confere(w, {});
       }},
      {"Seleciona Vendedor",
       [&] {
         TPedidoSelecionaVendedor pedido;
         TFSelecionaVendedor w(pedido);
         confere(w, {});
       }},
      {"Valores Produto",
       [&] {
         TPedidoInformaValoresProduto pedido;
         pedido.descricao = QStringLiteral("Açúcar Cristal");
         pedido.quantidade = 1;
         pedido.preco = 5;
         TFInformaValoresProduto w(pedido);
         confere(w, {});
       }},
      {"Alteração Preço",
       [&] {
         TAlteraPrecoRegras regras;
         regras.CodVenda = codvenda;
         TFAlteraPrecoProdutoVendido w(regras);
         confere(w, {});
       }},
      {"Conferência Itens Venda (rows in the colour of their state)",
       [&] {
         TConferenciaItensRegras regras;
         regras.CodVenda = codvenda;
         TFConferenciaItensVenda w(regras);
         confere(w, {.proprias = {QStringLiteral("grdItens")}});
       }},
      {"Consulta Código",
       [&] {
         TConsultaCodigoRegras regras;
         TFConsultaCodigo w(regras);
         confere(w, {});
       }},
      {"Consulta Produto",
       [&] {
         TConsultaProdutoRegras regras;
         TFConsulta w(regras);
         confere(w, {.listas = 1});
       }},
      {"Consulta Produto 2 (the selected row on silver)",
       [&] {
         TConsultaProduto2Regras regras;
         TFConsultaProduto2 w(regras);
         // This list draws its selection itself, so the palette says nothing about it and the
         // drawn cell is read instead. The point is one pixel inside the corner of the first cell,
         // where there is background and no text. The assertion on the row count keeps an empty
         // list from being judged.
         confere(w, {.proprias = {QStringLiteral("DBGridC1")}, .propria = [](QWidget& j) {
                       auto* g = j.findChild<QTableView*>(QStringLiteral("DBGridC1"));
                       ASSERT_TRUE(g && g->model()->rowCount() > 0);
                       g->selectRow(0);
                       const QImage lista = g->viewport()->grab().toImage();
                       const QPoint celula = g->visualRect(g->model()->index(0, 0)).topLeft() + QPoint(1, 1);
                       EXPECT_EQ(lista.pixelColor(celula).name(), "#c0c0c0") << "the selected row on silver";
                     }});
       }},
      {"Adicionais",
       [&] {
         TSelecionaAdicionaisRegras regras;
         regras.ProdPrincipal.Codproduto = 3;
         TFSelecionaAdicionais w(regras);
         confere(w, {});
       }},
      {"Lote Produto",
       [&] {
         TListaLoteProdutoRegras regras;
         regras.Codvenda = codvenda;
         regras.Codproduto = 2;
         TFListaLoteProduto w(regras);
         confere(w, {.listas = 1});
       }},
      {"Reimprimir Cupom Gerencial",
       [&] {
         TReimprimirGerencialRegras regras;
         TFReimprimirGerencial w(regras);
         confere(w, {.listas = 1});
       }},
      {"Cupom De Troca",
       [&] {
         TCupomDeTrocaRegras regras;
         TFCupomDeTroca w(regras);
         confere(w, {.listas = 1});
       }},
      {"Itens Cupom Anterior",
       [&] {
         TItensCupomAnteriorRegras regras;
         TFItensImportarCupomAnterior w(regras);
         confere(w, {.listas = 1});
       }},
      {"Consulta Cliente",
       [&] {
         TConsultaClienteLimiteRegras regras;
         TFConsultaCliente w(regras);
         confere(w, {.listas = 1});
       }},
      {"Lista Presentes",
       [&] {
         TListaPresentesRegras regras;
         TFInformarItensPresente w(regras);
         confere(w, {.listas = 1});
       }},
      {"Pesquisa Presenteado",
       [&] {
         TListaPresentesRegras regras;
         TFPesquisaPresenteado w(regras);
         confere(w, {.listas = 1});
       }},
      {"Dados do Consumidor",
       [&] {
         TSolicitaCPFVendaRegras regras;
         TFSolicitaCPFVenda w(regras);
         confere(w, {});
       }},
      {"Movimentações",
       [&] {
         TVisualizarVendasRegras regras;
         TFVisualizarVendas w(regras);
         confere(w, {.listas = 3});
       }},
      {"Opções",
       [&] {
         TFOpcoesTouch w;
         confere(w, {});
       }},
      {"Configuração Balança",
       [&] {
         TFConfiguraBalanca w;
         confere(w, {});
       }},
      {"Configuração Gaveta",
       [&] {
         TFConfiguracaoGaveta w;
         confere(w, {});
       }},
  };
  // The name of the window goes into the trace, so a failure in the shared check says which window
  // it was. One that fails does not keep the others from being checked.
  for (const auto& j : janelas) {
    SCOPED_TRACE(j.janela);
    j.abre();
  }
}

} // namespace

} // namespace test_dialogos_ui
