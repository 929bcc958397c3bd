// The quick comanda dialog and the comanda viewer offscreen: the words by the shop's setting, the digits-only
// field, Enter and F6, and the viewer's items and total.
#include "ambiente_importacao.h"
#include "support/bvTestConnection.h"
#include "tables/import/uDMPedido.h"
#include "tables/import/ui/uImportaComanda.h"
#include "till/uPDVInterno.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

// The binary's QApplication comes from test_importapedidojanela.cpp (one unity batch).

namespace test_importacomandajanela {

using bvtest::sql::Executa;

namespace {

// Fixture with one open table and its order already in the database, so a test only has to type
// the number. Table '7' points at order 10, and tests look it up by that name ("7", "07", "007"),
// not by codmesa 1. The base class supplies the products, the till, the logged-in operator and the
// recording presenter.
class TelaImportaComanda : public bvtest::AmbienteImportacao {
protected:
  void SetUp() override
  {
    // Runs ahead of the base SetUp, so the shop is laid on a database without tables or orders
    // from an earlier test. Rows that point at an order or an item go before pedido itself.
    Executa(QStringLiteral("delete from pagamentoparcial; delete from bloqueiadelete; delete from produtopedido; delete from pedido; "
                           "delete from mesa;"));
    AmbienteImportacao::SetUp();
    // Order 10 holds a live line of 2 x 18.9 = 37.8 and a cancelled one of 5.49. The order's total
    // is 37.8, so a cancelled line that slipped through would show up both as an extra item and as
    // a wrong amount.
    Executa(QStringLiteral("insert into mesa (codmesa, nome, status, codpedido) values (1, '7', 'ABERTA', 10);"
                           "insert into pedido (codpedido, codmesa, codvendedor, fechado, cancelado, valortotalgeral) "
                           "values (10, 1, 3, false, false, 37.8);"
                           "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, "
                           "totalproduto, situacao, sequenciaacrescimo) values (10, 1, 2, 18.9, 37.8, 37.8, 'Válido', "
                           "0), (10, 2, 1, 5.49, 5.49, 5.49, 'Cancelado', 0)"));
    // padrao is the presenter's answer to whatever a test has not scripted, yes/no questions and
    // administrator releases alike. Tests that need a refusal set it to false after the dialog is
    // ready.
    presenter->padrao = true;
  }
  void TearDown() override
  {
    // The base class winds down first, then the rows go. An import also creates a sale, so
    // produtovenda, pgtomovimentoecf and venda are emptied here besides the tables that SetUp
    // clears.
    AmbienteImportacao::TearDown();
    Executa(QStringLiteral("delete from produtovenda; delete from pgtomovimentoecf; delete from venda; delete from "
                           "pagamentoparcial; delete from bloqueiadelete; delete from produtopedido; delete from pedido; delete from mesa;"));
  }
};

// With tipomesa on, the dialog speaks of "Mesa" instead of "Comanda". With
// pdvimportacomandarapidadireto on, Enter in the field imports at once, with neither the stop at
// the confirm button nor the question.
TEST_F(TelaImportaComanda, TheNumberFieldTakesDigitsAndEnterImportsDirectly)
{
  Liga("configuracao", "tipomesa");
  Liga("configuracao2", "pdvimportacomandarapidadireto");
  TFImportaComanda w;
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Importar Mesa"));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Mesa"));
  // The letter and the dash are dropped key by key while the digits around them stay, and the
  // leading zero is kept as text: "0a7-" leaves "07".
  QTest::keyClicks(w.edtComanda, QStringLiteral("0a7-"));
  EXPECT_EQ(w.edtComanda->text(), QStringLiteral("07"));
  QTest::keyClick(w.edtComanda, Qt::Key_Backspace);
  EXPECT_EQ(w.edtComanda->text(), QStringLiteral("0")) << "Backspace reaches the field";
  // Nor does a paste bring anything but digits, by Ctrl+V as the window system types it or by the menu.
  QGuiApplication::clipboard()->setText(QStringLiteral("7a"));
  // Ctrl+V arrives as a key event whose text is the control character 22 (the letter V, 86, minus
  // 64). A filter that looks at the typed text sees that character and not the clipboard, so the
  // shortcut is tried separately from paste().
  QKeyEvent colar(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
  QApplication::sendEvent(w.edtComanda, &colar);
  w.edtComanda->paste();
  EXPECT_EQ(w.edtComanda->text(), QStringLiteral("0"));
  // A clipboard of pure digits goes in at the cursor, after the "0" already there, which gives
  // "012". The "7a" before it was refused whole: not even its 7 came through.
  QGuiApplication::clipboard()->setText(QStringLiteral("12"));
  w.edtComanda->paste();
  EXPECT_EQ(w.edtComanda->text(), QStringLiteral("012")) << "digits are pasted";
  w.edtComanda->setText(QStringLiteral("0"));
  // F6 on a number that has no open order: told, and the field emptied.
  w.edtComanda->setText(QStringLiteral("9"));
  QTest::keyClick(&w, Qt::Key_F6);
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Mesa / Comanda Não Localizada!"));
  EXPECT_TRUE(w.edtComanda->text().isEmpty());
  // Leading zeros do not matter for the search: "007" finds the table named '7'. The presenter's
  // record is cleared first so that the check below proves that the direct import showed no
  // message at all.
  QTest::keyClicks(w.edtComanda, QStringLiteral("007"));
  presenter->vistos.clear();
  QTest::keyClick(w.edtComanda, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible()); // imported: the dialog shut
  EXPECT_TRUE(presenter->vistos.empty());
  // The sale gets the live line alone. The cancelled line of product 2 stays behind in the order.
  EXPECT_EQ(Itens(bv::pdv::CodVendaAberta()), QStringList{QStringLiteral("1 x 2 @ 18.9 = 37.8 cfop 1")});
}

// Confirming while the till's operator must first be opened imports nothing and keeps the dialog open; the
// shift is checked before the drawer's limit, which is then not asked about.
TEST_F(TelaImportaComanda, ConfirmingWithoutTheOperatorsShiftImportsNothing)
{
  for (const bool acimaDoLimite : {false, true}) {
    SCOPED_TRACE(acimaDoLimite ? "the drawer over its limit too" : "the drawer within its limit");
    Liga("configuracao", "supervisor");
    Liga("configuracao", "retiradadecaixaobrigatorio", acimaDoLimite ? "true" : "false");
    // The limit is 0 in both passes, so what separates them is retiradadecaixaobrigatorio:
    // switched off, the drawer's content is not held against the limit.
    Liga("configuracao", "valormaximocaixa", "0");
    Executa(QStringLiteral("update caixa set operadoraberto = false"));
    // The settings and the till row were changed straight in the database, so the station has to
    // read both again before the dialog opens. Otherwise it would go on with the operator's shift
    // it had loaded before.
    RelerConfiguracao();
    RelerCaixa();
    TFImportaComanda w;
    w.show();
    QApplication::processEvents();
    QTest::keyClicks(w.edtComanda, QStringLiteral("7"));
    presenter->vistos.clear();
    // The number of authorisations so far is kept and compared later, which shows that none was
    // added whatever the record already held.
    const size_t pedidas = presenter->autorizacoesVistas.size();
    w.BitBtn1->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Abra o operador!")});
    EXPECT_EQ(presenter->autorizacoesVistas.size(), pedidas) << "no administrator asked";
    EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
    // The table must still be open and still point at order 10. A confirmation stopped halfway
    // that had freed the table would leave the order out of the operator's reach.
    EXPECT_EQ(bvtest::sql::Texto("select status || ' ' || codpedido from mesa where codmesa = 1"), QStringLiteral("ABERTA 10"));
    EXPECT_EQ(bvtest::sql::Texto("select count(*) from venda"), QStringLiteral("0"));
    w.reject();
  }
}

// Confirming with the operator's shift open but the drawer over its limit, the release refused: nothing is
// imported and the dialog stays open.
TEST_F(TelaImportaComanda, ConfirmingWithTheDrawerOverItsLimitImportsNothing)
{
  bvtest::caixa::TurnoDeOutroOperador(false);
  Liga("configuracao", "retiradadecaixaobrigatorio");
  Liga("configuracao", "valormaximocaixa", "0");
  RelerConfiguracao();
  RelerCaixa();
  TFImportaComanda w;
  w.show();
  QApplication::processEvents();
  QTest::keyClicks(w.edtComanda, QStringLiteral("7"));
  // Set to false only now, so that the administrator's release is what gets refused. The number
  // stays in the field afterwards, unlike after a number that was not found, so the operator can
  // confirm again once the drawer is emptied.
  presenter->padrao = false;
  presenter->vistos.clear();
  w.BitBtn1->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Realize Retirada de Caixa ou Solicite a Liberação!")});
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u) << "the administrator was asked";
  EXPECT_EQ(w.edtComanda->text(), QStringLiteral("7"));
  EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
  EXPECT_EQ(bvtest::sql::Texto("select status || ' ' || codpedido from mesa where codmesa = 1"), QStringLiteral("ABERTA 10"));
  EXPECT_EQ(bvtest::sql::Texto("select count(*) from venda"), QStringLiteral("0"));
  w.reject();
  // movimentoacumulado is not among the tables this fixture's own TearDown empties, so the test
  // clears it itself.
  Executa(QStringLiteral("delete from movimentoacumulado"));
}

// By keys: F6 whose release the administrator refuses still empties the field, and nothing is released.
TEST_F(TelaImportaComanda, AReleaseRefusedStillEmptiesTheField)
{
  TFImportaComanda w;
  w.show();
  w.activateWindow();
  // A window becomes active some time after show(), and the keys below go to whatever widget has
  // the focus. The wait ends as soon as the field has it; 30000 ms is just the upper bound for a
  // slow machine.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.edtComanda; }, 30000));
  presenter->padrao = false;
  // The scripted answer wins over padrao: the operator says yes to the question while the
  // administrator, who has no scripted answer, refuses. With padrao alone the question would be
  // declined as well and the refused release would not be reached.
  presenter->respostas = {{QStringLiteral("Deseja Liberar a Mesa / Comanda: 7?"), true}};
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  ASSERT_EQ(presenter->autorizacoesVistas.size(), 1u) << "the administrator was asked";
  EXPECT_EQ(w.edtComanda->text(), QString());
  EXPECT_EQ(QApplication::focusWidget(), w.edtComanda);
  EXPECT_EQ(bvtest::sql::Texto("select status from mesa where codmesa = 1"), QStringLiteral("ABERTA"));
}

// The direct import is off here, so Enter in the field merely moves the focus to the confirm
// button. The dialog is then tried with a number that has no table and with a table that has no
// order; both get the same message and leave the field empty.
TEST_F(TelaImportaComanda, WithTheQuestionEnterMovesToConfirmAndTheViewerListsTheValidItems)
{
  TFImportaComanda w;
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Importar Comanda"));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Comanda"));
  QTest::keyClicks(w.edtComanda, QStringLiteral("8"));
  QTest::keyClick(w.edtComanda, Qt::Key_Return);
  EXPECT_TRUE(w.BitBtn1->hasFocus() || QApplication::focusWidget() == w.BitBtn1);
  w.BitBtn1->click(); // a number without a table: the dialog stays, the field emptied and focused again
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Mesa / Comanda Não Localizada!"));
  EXPECT_TRUE(w.edtComanda->text().isEmpty());
  // This asks the dialog for its own focus widget, which holds even when the window system has not
  // made the dialog the active window.
  EXPECT_EQ(w.focusWidget(), w.edtComanda);
  // A table without an open order is not found either.
  Executa(QStringLiteral("insert into mesa (codmesa, nome, status) values (2, '8', 'LIVRE')"));
  QTest::keyClicks(w.edtComanda, QStringLiteral("8"));
  presenter->vistos.clear();
  w.BitBtn1->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Mesa / Comanda Não Localizada!")});
  EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>{bv::TAPressioneESC}) << "one button";
  EXPECT_TRUE(w.edtComanda->text().isEmpty());
  EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);

  // The viewer is given its title and total as ready text and shows them as they are; the order
  // code 10 is what it reads the lines by. Of that order's two lines one is cancelled, hence a
  // single row.
  TFVisualizarComanda v(QStringLiteral("Produtos da Comanda Nº 07"), QStringLiteral(" Total R$ 37,80"), 10);
  EXPECT_EQ(v.Panel4->text(), QStringLiteral("Produtos da Comanda Nº 07"));
  EXPECT_EQ(v.lbTotal->text(), QStringLiteral(" Total R$ 37,80"));
  // Stops the test if the row is missing, because item(0, 1) would then be a null pointer and the
  // lines below would crash the whole binary.
  ASSERT_EQ(v.DBGridC2->rowCount(), 1);
  EXPECT_EQ(v.DBGridC2->item(0, 1)->text(), QStringLiteral("Café Torrado"));
  EXPECT_EQ(v.DBGridC2->item(0, 4)->text(), QStringLiteral("37,80"));
  v.show();
  QApplication::processEvents();
  QTest::keyClick(&v, Qt::Key_Escape);
  EXPECT_FALSE(v.isVisible()) << "Esc shuts the viewer";
  w.BitBtn2->click();
  EXPECT_FALSE(w.isVisible());
}

// An import the order refuses (it is in another sale already) still shuts the dialog; the refusal is told
// only when the import asks its question.
TEST_F(TelaImportaComanda, ARefusedImportShutsTheDialogAndIsToldOnlyWithTheQuestion)
{
  // Any sale number marks the order as taken; no sale 702 is created. A refused import changes
  // nothing, so the same order serves both passes.
  Executa(QStringLiteral("update pedido set codvenda = 702 where codpedido = 10"));
  for (const bool direto : {false, true}) {
    SCOPED_TRACE(direto ? "direct" : "with the question");
    // Switched on in the second pass only, before the dialog is built. The order of the passes
    // matters, since nothing switches the setting off again.
    if (direto) Liga("configuracao2", "pdvimportacomandarapidadireto");
    TFImportaComanda w;
    w.show();
    QApplication::processEvents();
    QTest::keyClicks(w.edtComanda, QStringLiteral("7"));
    presenter->vistos.clear();
    w.BitBtn1->click();
    EXPECT_FALSE(w.isVisible());
    // In the pass with the question the refusal is the one message shown: the order is found to be
    // taken before the operator is asked whether to import it.
    EXPECT_EQ(presenter->Textos(), direto ? QStringList{}
                                          : QStringList{QStringLiteral("Mesa / Comanda Nº 7 Já Importada em Outra Venda!")});
    EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
  }
}

// Both are tool windows centred on the screen whatever window opens them; the viewer's title and items, and
// its total and hint, lie on white panels.
TEST_F(TelaImportaComanda, BothWindowsAreCentredOnTheScreenAndTheViewerOnWhitePanels)
{
  QWidget dono; // the opener in a corner
  // A window centred on this opener would have its middle near (99, 49), far from the middle of
  // the screen, so the two ways of centring cannot be confused.
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  // Gives a distance in pixels, not a yes or no: the horizontal and vertical gaps between the two
  // centres added together. Up to 2 is accepted, because an odd size such as 331 cannot be halved
  // exactly.
  const auto centrada = [](const QWidget& j) {
    return (j.frameGeometry().center() - j.screen()->availableGeometry().center()).manhattanLength();
  };
  TFImportaComanda w(&dono);
  w.show();
  QApplication::processEvents();
  EXPECT_LE(centrada(w), 2);
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool));
  TFVisualizarComanda v(QStringLiteral("Produtos da Comanda Nº 7"), QStringLiteral(" Total R$ 37,80"), 10, &w);
  v.show();
  QApplication::processEvents();
  EXPECT_LE(centrada(v), 2);
  EXPECT_TRUE(v.windowFlags().testFlag(Qt::Tool));
  for (QWidget* p : {v.pnProdutos, v.pnTotal}) {
    SCOPED_TRACE(p->objectName().toStdString());
    // Both checks are needed: a child widget paints the Window colour of its palette only when it
    // fills its own background.
    EXPECT_TRUE(p->autoFillBackground());
    EXPECT_EQ(p->palette().color(QPalette::Window), QColor(Qt::white));
  }
  EXPECT_TRUE(v.pnProdutos->isAncestorOf(v.Panel4) && v.pnProdutos->isAncestorOf(v.DBGridC2));
  EXPECT_TRUE(v.pnTotal->isAncestorOf(v.lbTotal) && v.pnTotal->isAncestorOf(v.Label1));
}

// Both windows as they are built: sizes that do not change, colours, fonts, captions and hints; the viewer's
// columns whole, the items by their item number (not as they were stored), a name cut at 50 characters.
TEST_F(TelaImportaComanda, BothWindowsAsTheyAreBuilt)
{
  // Not shown yet, so the label still has its built-in text "Comanda / Mesa". The shop's own word
  // replaces it when the dialog is shown, which is why this check comes before show().
  TFImportaComanda w;
  EXPECT_EQ(w.windowType(), Qt::Tool);
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Comanda / Mesa"));
  EXPECT_EQ(w.size(), QSize(331, 155));
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not resizable";
  for (const QWidget* c : std::initializer_list<const QWidget*>{w.Label1, w.edtComanda, w.BitBtn1, w.BitBtn2, w.Label2,
                                                                 w.Label3, w.lbMenuFiscal}) {
    // A widget narrower than its minimum size hint would cut its text. The next check maps each
    // widget's rectangle into the dialog's coordinates, so it also holds for one that lies inside
    // a panel.
    EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->objectName().toStdString() << ": read whole";
    EXPECT_TRUE(w.rect().contains(QRect(c->mapTo(&w, QPoint()), c->size()))) << c->objectName().toStdString();
  }
  EXPECT_EQ(w.grab().toImage().pixelColor(1, 1), QColor(102, 151, 216));
  // The three hints side by side, apart.
  EXPECT_LT(w.Label2->geometry().right() + 4, w.Label3->geometry().left());
  // right() is the last pixel inside a rectangle, so with a right edge of 100 the next hint has to
  // start at 105 or later, which leaves at least four empty pixels between them.
  EXPECT_LT(w.Label3->geometry().right() + 4, w.lbMenuFiscal->geometry().left());
  EXPECT_EQ(w.Label1->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(w.Label1->font().pointSize(), 14);
  EXPECT_TRUE(w.Label1->font().bold());
  EXPECT_EQ(w.Label1->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_LT(w.Label1->geometry().bottom(), w.edtComanda->geometry().top()) << "above the number";
  EXPECT_EQ(w.edtComanda->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(w.edtComanda->font().pointSize(), 20);
  EXPECT_EQ(w.edtComanda->size(), QSize(304, 40));
  EXPECT_EQ(w.edtComanda->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_EQ(w.BitBtn1->text(), QStringLiteral("&Confirmar"));
  EXPECT_EQ(w.BitBtn2->text(), QStringLiteral("C&ancelar"));
  // Text, colour and weight are joined into one string per hint, so a failure prints the three
  // hints side by side with whatever differs.
  QStringList dicas;
  for (const QLabel* l : {w.Label2, w.Label3, w.lbMenuFiscal})
    dicas << l->text() + u'|' + l->palette().color(QPalette::WindowText).name() + (l->font().bold() ? QStringLiteral("|bold") : QString());
  EXPECT_EQ(dicas, (QStringList{QStringLiteral("F5   - Exibir Itens|#808080|bold"), QStringLiteral("F6   - Liberar|#808080|bold"),
                                QStringLiteral("F10 - Menu Fiscal |#808080|bold")}));

  // This line is stored last but gets item number 0, so it has to be listed first. Its amounts,
  // 1.5 x 1030 = 1545, bring in a fractional quantity and a thousands separator, and its name is
  // longer than the viewer shows.
  Executa(QStringLiteral(
      "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
      "(10, 'Porção de Batata Frita com Cheddar e Bacon Crocante Grande', 'UN', 100, 30.00, false, null);"
      "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
      "situacao, sequenciaacrescimo) values (10, 10, 1.5, 1030, 1545, 1545, 'Válido', 0);"
      "update produtopedido set codprodutopedido = 0 where codpedido = 10 and codproduto = 10"));
  TFVisualizarComanda v(QStringLiteral("Produtos da Comanda Nº 7"), QStringLiteral(" Total R$ 1582,80"), 10, &w);
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Visualizar Comanda"));
  EXPECT_EQ(v.windowType(), Qt::Tool);
  EXPECT_EQ(v.width(), 606);
  EXPECT_EQ(v.height(), 436);
  v.show();
  QApplication::processEvents();
  EXPECT_EQ(v.minimumSize(), v.maximumSize()) << "not resizable";
  EXPECT_EQ(v.Panel4->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(v.Panel4->font().pointSize(), 12);
  EXPECT_TRUE(v.Panel4->font().bold());
  EXPECT_EQ(v.lbTotal->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(v.lbTotal->font().pointSize(), 18);
  EXPECT_TRUE(v.lbTotal->font().bold());
  EXPECT_EQ(v.lbTotal->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  EXPECT_EQ(v.lbTotal->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_TRUE(v.DBGridC2->verticalHeader()->isVisible()) << "row indicator";
  EXPECT_EQ(v.DBGridC2->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(v.Label1->text(), QStringLiteral("Pressione ESC para sair."));
  QStringList titulos;
  for (int c = 0; c < v.DBGridC2->columnCount(); ++c) titulos << v.DBGridC2->horizontalHeaderItem(c)->text();
  EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
                                  QStringLiteral("R$ Unitário"), QStringLiteral("R$ Total")}));
  QStringList linhas;
  for (int i = 0; i < v.DBGridC2->rowCount(); ++i) {
    QStringList c;
    for (int j = 0; j < v.DBGridC2->columnCount(); ++j) c << v.DBGridC2->item(i, j)->text();
    linhas << c.join(u'|');
  }
  // The 50th character of the name is the t of "Crocante", so its last letter is lost. The cut
  // counts characters, not bytes: the accented letters count once each. Quantities drop needless
  // decimals ("1,5", "2"), while money has two decimals and a point for the thousands.
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("10|Porção de Batata Frita com Cheddar e Bacon Crocant|1,5|1.030,00|1.545,00"),
                                 QStringLiteral("1|Café Torrado|2|18,90|37,80")}));
}

// By keys: F5 shows a comanda that exists and keeps its number, and empties the field for one that does not;
// F10 asks an administrator before the minimal set-up; Enter, Enter imports after the question; the viewer
// leaves add-on products and another order's items out; Esc shuts the dialog.
TEST_F(TelaImportaComanda, F5KeepsAFoundNumberF10AsksAnAdministratorAndEnterEnterImports)
{
  // Two lines that the viewer must leave out: a live add-on on the same order, known by its
  // product's type 'Acréscimo', and a line of order 11 for a product that order 10 has too. With
  // the cancelled line, one line of order 10 is left to list.
  Executa(QStringLiteral("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) "
                         "values (5, 'Bacon Extra', 'UN', 100, 3.00, false, 'Acréscimo');"
                         "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, "
                         "totalproduto, situacao, sequenciaacrescimo) values (10, 5, 1, 3, 3, 3, 'Válido', 0);"
                         "insert into pedido (codpedido, codvendedor, fechado, cancelado, valortotalgeral) "
                         "values (11, 3, false, false, 18.9);"
                         "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, "
                         "totalproduto, situacao, sequenciaacrescimo) values (11, 1, 1, 18.9, 18.9, 18.9, 'Válido', 0)"));
  ASSERT_EQ(TDMPedido::QListaProdutos(10).size(), 1u);
  // Listed by the item number, whatever the order the rows are stored in.
  Executa(QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, "
                         "totalproduto, situacao, sequenciaacrescimo) values (10, 2, 1, 5.49, 5.49, 5.49, 'Válido', 0);"
                         "update produtopedido set codprodutopedido = 0 where codpedido = 10 and codproduto = 2 and "
                         "situacao = 'Válido'"));
  // The second line of product 2 was stored after product 1 but renumbered to 0, so the list reads
  // 2, 1. The update names the situacao as well, so that the cancelled line of the same product
  // keeps its number.
  QStringList ordem;
  for (const TLinhaProdutoComanda& l : TDMPedido::QListaProdutos(10))
    ordem << QString::number(l.Codproduto);
  EXPECT_EQ(ordem, (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
  // Cancelled again once the order of the list is proved, so that the import at the end meets the
  // original lines and the add-on.
  Executa(QStringLiteral("update produtopedido set situacao = 'Cancelado' where codpedido = 10 and codprodutopedido = 0"));
  TFImportaComanda w;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.edtComanda; }, 30000));
  QTest::keyClicks(w.edtComanda, QStringLiteral("007"));
  // Enter moves to "&Confirmar"; F5 from there brings the focus back to the number.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.BitBtn1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
  // The presenter records the class name of each window it is asked to open, which is how the test
  // knows that F5 reached the viewer.
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFVisualizarComanda")});
  EXPECT_EQ(w.edtComanda->text(), QStringLiteral("007"));
  EXPECT_EQ(QApplication::focusWidget(), w.edtComanda);
  w.edtComanda->setText(QStringLiteral("9"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Mesa / Comanda Não Localizada!"));
  EXPECT_TRUE(w.edtComanda->text().isEmpty());

  presenter->padrao = false;
  const size_t pedidas = presenter->autorizacoesVistas.size();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
  EXPECT_EQ(presenter->autorizacoesVistas.size(), pedidas + 1);
  EXPECT_EQ(presenter->janelasVistas.size(), 1); // refused: no set-up window
  // One scripted release while padrao is still false: this F10 gets past the administrator, and
  // the set-up window is added to the record after the viewer.
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, QStringLiteral("x"), {}}};
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
  EXPECT_EQ(presenter->autorizacoesVistas.size(), pedidas + 2);
  EXPECT_EQ(presenter->janelasVistas, (QStringList{QStringLiteral("TFVisualizarComanda"), QStringLiteral("TFConfiguracao")}));

  presenter->padrao = true;
  presenter->vistos.clear();
  // The field is empty since the F5 on number 9, so this types a fresh "7". The first Enter moves
  // to the confirm button and the second one presses it.
  QTest::keyClicks(w.edtComanda, QStringLiteral("7"));
  QTest::keyClick(w.edtComanda, Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  ASSERT_FALSE(presenter->Textos().isEmpty());
  EXPECT_EQ(presenter->Textos().first(), QStringLiteral("Deseja Importar a Mesa / Comanda Nº 7 Valor R$ 0,00?"));
  // The sale has two items although the viewer lists one: product 1 and the add-on, product 5.
  // Hiding add-ons is a matter of the viewer's list, and the import still carries them over.
  EXPECT_EQ(Itens(bv::pdv::CodVendaAberta()).size(), 2);

  // A second dialog is needed because the first one shut on the import. Esc is sent to the window
  // itself, so no focus has to be waited for.
  TFImportaComanda outra;
  outra.show();
  QApplication::processEvents();
  QTest::keyClick(&outra, Qt::Key_Escape);
  EXPECT_FALSE(outra.isVisible());
}

} // namespace

} // namespace test_importacomandajanela
