// The screen colours window offscreen over a till row and the colour row of the test database: defaults
// of an empty table, a colour outside the list, the offline till's widths-only page, cancelling, and the
// refusals.
#include "maintenance/ui/UConfiguraCor.h"

#include "frame/uDM1.h"
#include "platform/ui/bvJanelasPedidas.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacao.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"
#include "till/UPDV.h"
#include "till/bvLigacaoTill.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace test_configura_cor {

using bvtest::sql::Texto;

namespace {

// The window edits the station's till row: the test's station on till 1 (bvTestCaixa.h).
class ConfiguraCor : public bvtest::Caixa {
protected:
  // The rows are replaced before the station is put on till 1, so each case starts from the same
  // state: no colour row at all and one till that is online. A case that calls SetUp again gets
  // the same clean start.
  void SetUp() override
  {
    bv::ui::SetPresenter(presenter); // again when a case sets up anew
    bv::LigaTill();                  // the frame's readers on the test's station
    // The colour table stays empty because several cases count its rows or test what an empty
    // table gives. The widths 10 and 50 are the values later checks lean on: a cancelled edit must
    // leave largura_item at 10, and the first save turns largura_descricao from 50 into 42.
    Executa("delete from configuracaocorcaixa; delete from caixa;"
            "insert into caixa (codcaixa, numerocaixa, status, pdvoffline, largura_item, largura_descricao) "
            "values (1, '001', 'Livre', false, 10, 50)");
    AbreCaixa(1);
  }
};

// The colour the preview gives the part of colour box i (0 to 9).
uint32_t CorDaPrevia(const TFConfiguraCor& w, int i)
{
  // The label is found by its exact text, double blanks included. When there is none, a failure is
  // recorded and the panel itself is returned, so the palette read at the end still has a widget
  // to work on. The cast gives both returns the one type a lambda without a declared return type
  // needs.
  const auto rotulo = [](QWidget* painel, const char* texto) {
    for (QLabel* l : painel->findChildren<QLabel*>())
      if (l->text() == QLatin1String(texto)) return static_cast<QWidget*>(l);
    ADD_FAILURE() << texto;
    return painel;
  };
  // The rows stand in the order of w.Cores, so i picks the box and its part together. Backgrounds
  // are painted with the Window role, labels with WindowText and the product list with Text. The
  // eleventh box, the messages' colour, has no part in the preview, which is why i ends at 9. All
  // ten labels are looked up on every call, whichever i is asked for.
  const struct {
    QWidget* parte;
    QPalette::ColorRole papel;
  } partes[10] = {{w.Painel1, QPalette::Window},
                  {w.Painel1->findChild<QLabel*>(QStringLiteral("Cabecalho")), QPalette::WindowText},
                  {rotulo(w.Painel1, "HORA:   00:00"), QPalette::WindowText},
                  {w.Painel2, QPalette::Window},
                  {rotulo(w.Painel2, "TOTAL"), QPalette::WindowText},
                  {rotulo(w.Painel2, "5,00"), QPalette::WindowText},
                  {w.Painel3, QPalette::Window},
                  {rotulo(w.Painel3, "F1 - Menu 1"), QPalette::WindowText},
                  {w.Pesquisa, QPalette::WindowText},
                  {w.Lista, QPalette::Text}};
  // QRgb carries the alpha in its top byte. Masking it off turns an opaque 0xFF102030 into
  // 0x102030, the form the expected values are written in.
  return partes[i].parte->palette().color(partes[i].papel).rgb() & 0xFFFFFF;
}

// One pass through the whole life of the colour row: shown from an empty table, saved once, read
// back by new objects, then changed by SQL and shown again. The later steps use the row the first
// save made, so their order matters.
TEST_F(ConfiguraCor, FirstSaveCreatesTheColourRowWithDefaultsAndAColourOutsideTheList)
{
  bv::maint::TConfiguraCorRegras r;
  r.Abre();
  // The window changes the station's till row in place, so that dataset has to be in edit before
  // the window is built. The routine that opens the window in the till does the same;
  // RefusalsAndCancel checks the state while the window is open.
  estacao->LinhaCaixa().Edit();
  TFConfiguraCor w(r);
  // The window opens on the page of widths, although this till is online and has the colour page
  // too.
  EXPECT_EQ(w.Paginas->currentWidget(), w.PaginaLarguras);
  EXPECT_EQ(w.Cores[0]->currentText(), "clHighlight");
  EXPECT_EQ(w.Cores[1]->currentText(), "clWhite");
  EXPECT_EQ(w.Cores[5]->currentText(), "clBlack");
  // Every box of an empty table on its own colour.
  const char* const padroes[11] = {"clHighlight", "clWhite", "clWhite", "clHighlight", "clWhite", "clBlack",
                                   "clHighlight", "clWhite", "clBlack", "clBlack", "clBlack"};
  // Goes through all eleven boxes, so a default given to the wrong box is named by that box's
  // object name in the failure text.
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(w.Cores[i]->currentText(), QLatin1String(padroes[i])) << w.Cores[i]->objectName().toStdString();
  // The value is 0xRRGGBB: red 0x12, green 0x34, blue 0x56. No name in the list has it, so the box
  // shows it as text with the bytes turned round, "$00" then blue, green and red: $00563412.
  TFConfiguraCor::SelecionaCor(w.Cores[0], 0x123456);
  EXPECT_EQ(w.Cores[0]->currentText(), "$00563412");
  // A system colour is stored by its name, also where a standard colour has the same value.
  w.Cores[4]->setCurrentIndex(w.Cores[4]->findText("clWindow"));
  // Index 2 is largura_descricao, stored as 50 by SetUp. The 42 is looked for in the till row
  // further down, while the colours go to their own table: one click on "Gravar" writes both.
  w.Larguras[2]->setValue(42);
  w.edtTextoCabecalho->setText(QStringLiteral("Bem-vindo"));
  w.btnGravar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(Texto("select count(*) from configuracaocorcaixa"), "1");
  // The 22 was not typed here, and the column has no default of its own, so it is the size the
  // program gives an empty table. concat_ws leaves nulls out, so a column without a value would
  // shorten the text and fail the comparison.
  EXPECT_EQ(
      Texto(
          "select concat_ws('|', corp1fundo, corp1titulo, corp2fundo, corp2titulo, codfontemensagens, "
          "tamanhofontevalortotal, textocabecalho) from configuracaocorcaixa"),
      "$00563412|clWhite|clHighlight|clWindow|clBlack|22|Bem-vindo")
      << "a box left on its system colour stores that colour's name";
  EXPECT_EQ(Texto("select largura_descricao from caixa where codcaixa = 1"), "42");

  // Read back: the same colour, and a size above 0 shown.
  bv::maint::TConfiguraCorRegras de_novo;
  // A second rules object is used so that the values come from the stored row and not from what r
  // still holds after its save.
  de_novo.Abre();
  // The way back of the stored text: $00563412 is read as blue 0x56, green 0x34, red 0x12 and
  // gives 0x123456 again.
  EXPECT_EQ(de_novo.Escolha.cores[0], 0x123456u);
  EXPECT_EQ(de_novo.Escolha.tamanhoFonteValorTotal, "22");
  EXPECT_EQ(TFConfiguraCor(de_novo).Cores[4]->currentText(), "clWindow") << "the box on the name it was stored by";

  // The stored size, bold flag and header text as the window shows them; a size of 0 or none leaves its edit
  // empty.
  const struct {
    const char* valores; // tamanhofontevalortotal, negritofontevalortotal, textocabecalho
    const char* tamanho;
    bool negrito;
    const char* cabecalho;
  } lidos[] = {{"30, true, 'Mercado'", "30", true, "Mercado"},
               {"0, false, 'Loja'", "", false, "Loja"},
               {"null, true, ''", "", true, ""}};
  for (const auto& c : lidos) {
    SCOPED_TRACE(c.valores);
    // Each case's text holds three SQL values separated by commas, so %1 becomes a row such as
    // (30, true, 'Mercado') that is assigned to the three columns in one go. The order of the
    // values must follow the order of the columns.
    Executa(QStringLiteral("update configuracaocorcaixa set (tamanhofontevalortotal, negritofontevalortotal, "
                           "textocabecalho) = (%1)").arg(QLatin1String(c.valores)));
    // Rules and window are made anew for each case, since the row is read by Abre and the window
    // is filled from the rules when it is built.
    bv::maint::TConfiguraCorRegras lido;
    lido.Abre();
    TFConfiguraCor janela(lido);
    EXPECT_EQ(janela.edtTamanhoFonteValorTotal->text(), QLatin1String(c.tamanho));
    EXPECT_EQ(janela.chkNegritoValorTotal->isChecked(), c.negrito);
    EXPECT_EQ(janela.edtTextoCabecalho->text(), QLatin1String(c.cabecalho));
  }

  // A row made without a header text (as the back office makes one) carries the thank-you line.
  Executa("delete from configuracaocorcaixa; insert into configuracaocorcaixa default values");
  // The text is the column's default and is filled in by the database. The window plays no part in
  // this step.
  EXPECT_EQ(Texto("select textocabecalho from configuracaocorcaixa"), "Obrigado pela preferência, volte sempre!");
}

// Each colour box recolours its part of the preview at once, and "Gravar" stores all eleven colours, the
// total's bold flag and its header text.
TEST_F(ConfiguraCor, EachColourRecoloursItsPartOfThePreviewAndAllElevenAreStored)
{
  // Box, column and preview part are tied together by their position in one table. Each box gets
  // its own colour, the preview is checked after each one, and a single save is then compared with
  // all eleven columns.
  bv::maint::TConfiguraCorRegras r;
  r.Abre();
  estacao->LinhaCaixa().Edit();
  TFConfiguraCor w(r);
  // A label that is not found records a failure and gives null. The null then stands in the table
  // below like a box without a preview part and its colour check is skipped, so the recorded
  // failure is what reports it.
  const auto rotulo = [](QWidget* painel, const QString& texto) {
    for (QLabel* l : painel->findChildren<QLabel*>())
      if (l->text() == texto) return l;
    ADD_FAILURE() << texto.toStdString();
    return static_cast<QLabel*>(nullptr);
  };
  // The header is looked up by object name and not by its text, since that text is what the user
  // edits. The assert is needed because a null would pass below for a box that has no part in the
  // preview.
  const auto cabecalho = w.Painel1->findChild<QLabel*>(QStringLiteral("Cabecalho"));
  ASSERT_TRUE(cabecalho);
  // The index in this table is the index in w.Cores, and the column names are also used to build
  // the select after the save. A new colour has to be added at the same position in both.
  const struct {
    const char* coluna;
    QWidget* parte; // nullptr: no part in the preview
    QPalette::ColorRole papel;
  } casos[11] = {{"corp1fundo", w.Painel1, QPalette::Window},
                 {"corp1titulo", cabecalho, QPalette::WindowText},
                 {"corp1menu", rotulo(w.Painel1, QStringLiteral("CAIXA: 0000")), QPalette::WindowText},
                 {"corp2fundo", w.Painel2, QPalette::Window},
                 {"corp2titulo", rotulo(w.Painel2, QStringLiteral("QUANTIDADE")), QPalette::WindowText},
                 {"corp2campo", rotulo(w.Painel2, QStringLiteral("R$ 41,00")), QPalette::WindowText},
                 {"corp3fundo", w.Painel3, QPalette::Window},
                 {"corp3menu", rotulo(w.Painel3, QStringLiteral("F10 - Menu 10")), QPalette::WindowText},
                 {"corpesquisaproduto", w.Pesquisa, QPalette::WindowText},
                 {"corlistaproduto", w.Lista, QPalette::Text},
                 {"codfontemensagens", nullptr, QPalette::WindowText}};
  QStringList colunas, esperado;
  for (int i = 0; i < 11; ++i) {
    // The colours differ in their blue byte alone, 0x30 for the first box up to 0x3A for the last,
    // so two boxes that swapped columns would give a different text after the save.
    const uint32_t rgb = 0x102030u + uint32_t(i); // red 0x10, green 0x20, blue 0x30 + i
    TFConfiguraCor::SelecionaCor(w.Cores[i], rgb);
    if (casos[i].parte)
      EXPECT_EQ(casos[i].parte->palette().color(casos[i].papel), QColor::fromRgb(0xFF000000u | rgb)) << casos[i].coluna;
    colunas << QString::fromLatin1(casos[i].coluna);
    // The stored form has blue first: box 0 gives $00302010 and box 10 gives $003A2010. arg writes
    // hexadecimal digits in lower case, hence toUpper.
    esperado << QStringLiteral("$00%1%2%3").arg(0x30 + i, 2, 16, QLatin1Char('0')).arg(0x20, 2, 16).arg(0x10, 2, 16).toUpper();
  }
  w.chkNegritoValorTotal->setChecked(true);
  w.btnGravar->click();
  ASSERT_EQ(w.result(), QDialog::Accepted);
  // The columns are joined with ||, and in SQL one null makes the whole result null. A colour that
  // was not written therefore fails the comparison as a whole, where concat_ws would just leave it
  // out.
  EXPECT_EQ(Texto("select " + colunas.join(" || '|' || ") + " from configuracaocorcaixa"), esperado.join(u'|'));
  // The column's default is false, so True can only have come from the tick set before the save.
  EXPECT_EQ(Texto("select negritofontevalortotal from configuracaocorcaixa"), "True");
}

// A colour box recolours its own part of the preview and no other; the preview's selected row is white on the
// highlight; Esc ends the window with nothing written.
TEST_F(ConfiguraCor, AColourTouchesOnlyItsOwnPartTheSelectedRowIsWhiteAndEscWritesNothing)
{
  bv::maint::TConfiguraCorRegras r;
  r.Abre();
  estacao->LinhaCaixa().Edit();
  TFConfiguraCor w(r);
  // Labels are searched each time they are needed. One that is not there is recorded as a failure
  // and returned as null.
  auto rotulo = [&](QWidget* painel, const QString& texto) {
    for (QLabel* l : painel->findChildren<QLabel*>())
      if (l->text() == texto) return l;
    ADD_FAILURE() << texto.toStdString();
    return static_cast<QLabel*>(nullptr);
  };
  // Two readers for the two kinds of part: backgrounds by the Window role, texts by WindowText
  // unless another role is given, as for the list. Both drop the alpha byte so that the result
  // compares with 0xRRGGBB.
  auto fundo = [](QWidget* x) { return x->palette().color(QPalette::Window).rgb() & 0xFFFFFF; };
  auto texto = [](QWidget* x, QPalette::ColorRole papel = QPalette::WindowText) {
    return x->palette().color(papel).rgb() & 0xFFFFFF;
  };
  // The part is held as a function and not as a colour, because its colour has to be read again
  // after every change. A value taken while the table is built would stay the old one.
  struct Caso {
    int caixa;
    std::function<QRgb()> parte;
  };
  // Box 10, the messages' colour, is left out since nothing in the preview shows it.
  const Caso casos[] = {
      {0, [&] { return fundo(w.Painel1); }},
      {1, [&] { return texto(w.Painel1->findChild<QLabel*>(QStringLiteral("Cabecalho"))); }},
      {2, [&] { return texto(rotulo(w.Painel1, QStringLiteral("OPERADOR: Operador 1"))); }},
      {3, [&] { return fundo(w.Painel2); }},
      {4, [&] { return texto(rotulo(w.Painel2, QStringLiteral("TOTAL ITEM"))); }},
      {5, [&] { return texto(rotulo(w.Painel2, QStringLiteral("R$ 41,00"))); }},
      {6, [&] { return fundo(w.Painel3); }},
      {7, [&] { return texto(rotulo(w.Painel3, QStringLiteral("F10 - Menu 10"))); }},
      {8, [&] { return texto(w.Pesquisa); }},
      {9, [&] { return texto(w.Lista, QPalette::Text); }},
  };
  // The boxes are coloured in rising order, each with its own value. Only the parts of higher
  // boxes are compared with it: they have not been given a colour yet, so finding the new one
  // there means that this box reached beyond its own part.
  for (const Caso& c : casos) {
    const uint32_t cor = 0x102030u + uint32_t(c.caixa);
    TFConfiguraCor::SelecionaCor(w.Cores[c.caixa], cor);
    EXPECT_EQ(c.parte(), cor) << "box " << c.caixa;
    for (const Caso& outro : casos)
      if (outro.caixa > c.caixa) EXPECT_NE(outro.parte(), cor) << "box " << c.caixa << " recoloured " << outro.caixa;
  }
  // Qt paints a window without the keyboard focus from the Inactive group. Both groups are checked
  // against the application's active highlight, so the selected row looks the same whether or not
  // the window has the focus.
  for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
    EXPECT_EQ(w.Lista->palette().color(grupo, QPalette::HighlightedText), QColor(Qt::white));
    EXPECT_EQ(w.Lista->palette().color(grupo, QPalette::Highlight),
              QApplication::palette().color(QPalette::Active, QPalette::Highlight));
  }

  // A change that Esc has to throw away; the database must still say 10 at the end.
  w.Larguras[0]->setValue(33);
  w.show();
  w.activateWindow();
  // Keys go to the focused widget, and there is none until the window is active, so the case stops
  // here if that does not happen.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Texto("select largura_item from caixa where codcaixa = 1"), "10");
  EXPECT_EQ(Texto("select count(*) from configuracaocorcaixa"), "0");
}

// By keys: the window opens in the first width of its page (the preview takes no focus), a width is typed,
// Enter moves on field by field and presses "Gravar".
TEST_F(ConfiguraCor, TheWidthsAreTypedAndStoredByKeys)
{
  bv::maint::TConfiguraCorRegras r;
  r.Abre();
  estacao->LinhaCaixa().Edit();
  TFConfiguraCor w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_EQ(QApplication::focusWidget(), w.Larguras[0]);
  // Selects the stored 10 first, so that the typed 12 replaces it and is not added to its digits.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
  // Enter is pressed until "Gravar" has the focus, at most 20 times. If the chain of fields is
  // broken the loop ends and the assert below reports it, and the test does not run for ever.
  for (int i = 0; i < 20 && QApplication::focusWidget() != w.btnGravar; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.btnGravar);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(Texto("select largura_item from caixa where codcaixa = 1"), "12");
}

// The widths, font and offline flag are those of the station the rules are given (here the second till,
// not the data module's), and stored into its row.
TEST_F(ConfiguraCor, ReadsAndStoresTheTillRowOfItsStation)
{
  // Till 2 differs from till 1 in each value read below: it is offline, its largura_item is 12
  // against 10, and its largura_total is 15. Reading the wrong row would therefore show at once.
  Executa("insert into caixa (codcaixa, numerocaixa, status, pdvoffline, largura_item, largura_total, "
          "tamanhofontelistaprodutos, negritofontelistaprodutos) values (2, '002', 'Livre', true, 12, 15, 9, true)");
  // This local station hides the fixture's member of the same name. The rules get it through their
  // constructor; the other cases construct them without a station and so work on till 1.
  bvtest::EstacaoTeste estacao(2);
  bv::maint::TConfiguraCorRegras r(estacao);
  r.Abre();
  EXPECT_TRUE(r.Offline);
  EXPECT_EQ(r.Larguras[0], 12);
  // Larguras follows the order of the list's columns: index 0 is largura_item and index 6 is
  // largura_total.
  EXPECT_EQ(r.Larguras[6], 15);
  EXPECT_EQ(r.TamanhoFonteLista, 9);
  EXPECT_TRUE(r.NegritoLista);
  // Till 1 was inserted without this width, so the value the database gave it is read here and
  // compared after the save.
  const QString outro = Texto("select largura_total from caixa where codcaixa = 1");
  r.Larguras[6] = 20;
  // The rules can store without a window. No Edit is called on this station's row before it.
  r.Grava();
  EXPECT_EQ(Texto("select largura_total from caixa where codcaixa = 2"), "20");
  EXPECT_EQ(estacao.Caixa().Largura_Total, 20) << "the station reads its row again";
  EXPECT_EQ(Texto("select largura_total from caixa where codcaixa = 1"), outro)
      << "the data module's till is left alone";
}

// Each colour column is read into its own box and each width, the list's font size and bold flag go to
// their own columns of the till row and come back from them.
TEST_F(ConfiguraCor, EveryColourAndWidthIsReadAndStoredInItsOwnColumn)
{
  const char* const cores[11] = {"corp1fundo", "corp1titulo", "corp1menu", "corp2fundo", "corp2titulo", "corp2campo",
                                 "corp3fundo", "corp3menu", "corpesquisaproduto", "corlistaproduto",
                                 "codfontemensagens"};
  QStringList sets;
  // Each colour column gets its own value, written as the text the program itself would store, and
  // the widths below run from 11 to 17. A column read into its neighbour's box or field cannot go
  // unnoticed.
  for (int i = 0; i < 11; ++i)
    sets << QStringLiteral("'%1'").arg(TPDV::TextoDeCor(0x102030u + uint32_t(i)));
  Executa("insert into configuracaocorcaixa (" + QStringList(std::begin(cores), std::end(cores)).join(u',') +
          ") values (" + sets.join(u',') + ")");
  Executa("update caixa set largura_item = 11, largura_codigo = 12, largura_descricao = 13, largura_quantidade = 14, "
          "largura_un = 15, largura_unitario = 16, largura_total = 17, tamanhofontelistaprodutos = 18, "
          "negritofontelistaprodutos = true where codcaixa = 1");
  // The update went straight to the database. The station still holds the row as it read it in
  // SetUp, so it has to read it again before the rules look at it.
  RelerCaixa();
  bv::maint::TConfiguraCorRegras r;
  r.Abre();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.Escolha.cores[size_t(i)], 0x102030u + uint32_t(i)) << cores[i];
  // The messages' colour is kept apart from the ten in Escolha.cores. It is the eleventh value:
  // 0x102030 plus 10 is 0x10203A.
  EXPECT_EQ(r.Escolha.corMensagens, 0x10203Au);
  {
    // The window opens with the stored colours in its boxes and on its preview.
    TFConfiguraCor w(r);
    for (int i = 0; i < 11; ++i)
      EXPECT_EQ(w.Cores[i]->currentText(), TPDV::TextoDeCor(0x102030u + uint32_t(i))) << cores[i];
    for (int i = 0; i < 10; ++i) EXPECT_EQ(CorDaPrevia(w, i), 0x102030u + uint32_t(i)) << cores[i];
  }
  EXPECT_EQ(r.Larguras, (std::array<int, 7>{11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(r.TamanhoFonteLista, 18);
  EXPECT_TRUE(r.NegritoLista);

  // New values for all seven widths, the size and the flag, each different from what was read, so
  // the select below shows that every one reached its own column.
  r.Larguras = {21, 22, 23, 24, 25, 26, 27};
  r.TamanhoFonteLista = 28;
  r.NegritoLista = false;
  r.Grava();
  // Inside concat_ws PostgreSQL writes a Boolean as f. The same column selected alone comes back
  // from Texto as "True", as the check after the second save shows.
  EXPECT_EQ(Texto("select concat_ws('|', largura_item, largura_codigo, largura_descricao, largura_quantidade, "
                  "largura_un, largura_unitario, largura_total, tamanhofontelistaprodutos, "
                  "negritofontelistaprodutos) from caixa where codcaixa = 1"),
            "21|22|23|24|25|26|27|28|f");
  r.NegritoLista = true;
  r.Grava();
  EXPECT_EQ(Texto("select negritofontelistaprodutos from caixa where codcaixa = 1"), "True");
  // Grouping by corp3menu gives one line with the number of rows behind it. A save that inserted a
  // second row with the same colour would make it 2. The colour is that of box 7: 0x102030 plus 7.
  EXPECT_EQ(Texto("select count(*) || '|' || corp3menu from configuracaocorcaixa group by corp3menu"),
            "1|" + TPDV::TextoDeCor(0x102037u))
      << "the one colour row written again";
}

// The window's caption, pages, labels, buttons and the preview's fixed sample content.
TEST_F(ConfiguraCor, TheWindowCarriesItsCaptionsAndThePreviewItsSample)
{
  bv::maint::TConfiguraCorRegras r;
  r.Abre();
  TFConfiguraCor w(r);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Configuração de Cor"));
  EXPECT_EQ(w.Paginas->tabText(w.Paginas->indexOf(w.PaginaCores)), QStringLiteral("Cores"));
  EXPECT_EQ(w.Paginas->tabText(w.Paginas->indexOf(w.PaginaLarguras)), QStringLiteral("Largura Colunas Lista Produtos"));
  EXPECT_EQ(w.btnGravar->text(), QStringLiteral("Gravar"));
  EXPECT_EQ(w.btnCancelar->text(), QStringLiteral("Cancelar"));
  // The label standing before a control in its row.
  const auto rotuloDe = [](QWidget* controle) -> QString {
    // Searches the control's page in two ways. In a grid the control sits in a small layout of its
    // own beside the "..." button, and the label is in the cell to its left. In a form the label
    // is asked for directly, or through the row whose field is a layout that holds the control.
    // When neither finds it the answer is "?", which no expected label equals.
    QWidget* pagina = controle->parentWidget();
    for (auto* g : pagina->findChildren<QGridLayout*>()) {
      const int i = g->indexOf(controle);
      int l = -1, c = -1, ls = 0, cs = 0;
      if (i < 0) {
        for (int k = 0; k < g->count() && i < 0; ++k)
          if (auto* sub = g->itemAt(k)->layout(); sub && sub->indexOf(controle) >= 0) {
            // Fills l and c with the row and column of the cell that holds the control's layout;
            // the label is then taken from column c - 1 of the same row.
            g->getItemPosition(k, &l, &c, &ls, &cs);
            if (auto* r = qobject_cast<QLabel*>(g->itemAtPosition(l, c - 1)->widget())) return r->text();
          }
        continue;
      }
    }
    for (auto* f : pagina->findChildren<QFormLayout*>()) {
      if (QWidget* r = f->labelForField(controle)) return qobject_cast<QLabel*>(r)->text();
      for (int k = 0; k < f->rowCount(); ++k)
        if (auto* campo = f->itemAt(k, QFormLayout::FieldRole); campo && campo->layout() &&
            campo->layout()->indexOf(controle) >= 0)
          return qobject_cast<QLabel*>(f->itemAt(k, QFormLayout::LabelRole)->widget())->text();
    }
    return QStringLiteral("?");
  };
  const char* const cores[11] = {"Painel 1 - Fundo",         "Painel 1 - Titulo",         "Painel 1 - Menu Informativo",
                                 "Painel 2 - Fundo",         "Painel 2 - Titulo ",        "Painel 2 - Campo de Valores",
                                 "Painel 3 - Fundo",         "Painel 3 - Menus",          "Pesquisa de Produto",
                                 "Lista de Produtos Vendidos", "Messagens Auxiliares:"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(rotuloDe(w.Cores[i]), QString::fromUtf8(cores[i])) << i;
  EXPECT_EQ(rotuloDe(w.edtTamanhoFonteValorTotal), QStringLiteral("Tam. da Fonte Valor Total:"));
  EXPECT_EQ(w.chkNegritoValorTotal->text(), QStringLiteral("Negrito"));
  EXPECT_EQ(rotuloDe(w.edtTextoCabecalho), QStringLiteral("Texto do Cabeçalho Da Tela:"));
  // The edit cuts the 160 characters to 150 by itself, the length of the textocabecalho column, so
  // a long header cannot fail in the database.
  w.edtTextoCabecalho->setText(QString(160, u'a'));
  EXPECT_EQ(w.edtTextoCabecalho->text().size(), 150) << "at most its column's characters";
  const char* const larguras[7] = {"Item", "Código de Barras", "Descrição", "Quantidade", "UN.", "Valor Unitário", "Total"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(rotuloDe(w.Larguras[i]), QString::fromUtf8(larguras[i])) << i;
    // Each width edit carries the name of its column as object name, taken from the same list the
    // rules use. That ties the position on the page to the column it is stored in.
    EXPECT_EQ(w.Larguras[i]->objectName(), QLatin1String(bv::maint::TConfiguraCorRegras::kColunasLargura[i]));
  }
  EXPECT_EQ(rotuloDe(w.edtTamanhoFonteLista), QStringLiteral("Tam. da Fonte Lista Produtos: "));
  EXPECT_EQ(w.chkNegritoLista->text(), QStringLiteral("Negrito"));

  const auto textos = [](QWidget* painel) {
    QStringList t;
    for (QLabel* l : painel->findChildren<QLabel*>()) t << l->text();
    return t;
  };
  // Panel 1 is searched for its texts one by one, since it also holds the header label. Panels 2
  // and 3 are compared as whole lists, so there the order of the labels counts too.
  const QStringList p1 = textos(w.Painel1);
  for (const char* t : {"CAIXA: 0000", "DATA:  00/00/0000", "HORA:   00:00", "OPERADOR: Operador 1"})
    EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t;
  EXPECT_EQ(w.Pesquisa->text(), QStringLiteral("Pesquisa de Produto"));
  EXPECT_EQ(textos(w.Painel2), (QStringList{"QUANTIDADE", "5,00", "VALOR UNITÁRIO", "R$ 3,20", "TOTAL ITEM", "R$ 16,00",
                                            "TOTAL", "R$ 41,00"}));
  QStringList menus;
  // arg replaces both places marked %1, so 3 gives "F3 - Menu 3".
  for (int i = 1; i <= 10; ++i) menus << QStringLiteral("F%1 - Menu %1").arg(i);
  EXPECT_EQ(textos(w.Painel3), menus);
  QStringList titulos, linhas;
  for (int c = 0; c < w.Lista->columnCount(); ++c) titulos << w.Lista->horizontalHeaderItem(c)->text();
  EXPECT_EQ(titulos, (QStringList{"Item", "Código de Barras", "Descrição", "Quantidade", "UN.", "Valor Unit.", "Total"}));
  for (int l = 0; l < w.Lista->rowCount(); ++l) {
    QStringList celulas;
    for (int c = 0; c < w.Lista->columnCount(); ++c) celulas << w.Lista->item(l, c)->text();
    linhas << celulas.join(u'|');
  }
  EXPECT_EQ(linhas, (QStringList{"1|789789789|Produto Teste|10|UN|2,50|25,00",
                                 "2|789988998|Produto Teste 2|5|UN|3,20|16,00"}));
}

// The "..." beside a box takes any colour from the colour dialog: one chosen is stored as "$00BBGGRR" and comes
// back the same; a cancelled dialog leaves the box as it was.
TEST_F(ConfiguraCor, TheChooserBesideABoxTakesAnyColour)
{
  const struct {
    const char* passo;
    bool escolhe;
    const char* gravado; // corlistaproduto afterwards
  } casos[] = {{"chosen", true, "$00563412"}, {"cancelled", false, "clBlack"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.passo);
    // Without a row the list's colour box starts on clBlack. That is the start colour the dialog
    // must show and the value that must stay after a cancelled dialog.
    Executa("delete from configuracaocorcaixa");
    bv::maint::TConfiguraCorRegras r;
    r.Abre();
    estacao->LinhaCaixa().Edit();
    TFConfiguraCor w(r);
    QList<QPushButton*> escolher;
    for (QPushButton* b : w.findChildren<QPushButton*>())
      if (b->text() == QLatin1String("...")) escolher << b;
    // There is one "..." button for each colour box, found in the order of the boxes, so
    // escolher[9] belongs to w.Cores[9], the list's colour.
    ASSERT_EQ(escolher.size(), 11);
    bool vista = false;
    // The click does not return while the colour dialog is open, so whatever handles the dialog
    // has to be queued before it. It runs in the dialog's own event loop. vista tells afterwards
    // that a dialog really appeared.
    QTimer::singleShot(0, &w, [&] {
      auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      vista = true;
      EXPECT_EQ(d->currentColor(), QColor(Qt::black)) << "the dialog starts on the box's colour";
      if (!c.escolhe) return d->reject();
      d->setCurrentColor(QColor(0x12, 0x34, 0x56));
      d->accept();
    });
    escolher[9]->click();
    ASSERT_TRUE(vista);
    EXPECT_EQ(w.Cores[9]->currentText(), QLatin1String(c.gravado));
    // 0 is clBlack, the colour before the dialog; the chosen 0x123456 must reach the preview as
    // well as the box.
    EXPECT_EQ(w.Lista->palette().color(QPalette::Text).rgb() & 0xFFFFFF, c.escolhe ? 0x123456u : 0u);
    w.btnGravar->click();
    ASSERT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Texto("select corlistaproduto from configuracaocorcaixa"), QLatin1String(c.gravado));
    bv::maint::TConfiguraCorRegras de_novo;
    de_novo.Abre();
    EXPECT_EQ(de_novo.Escolha.cores[9], c.escolhe ? 0x123456u : 0u);
  }
}

// The colour table's columns with their types and defaults, and the till row's list columns with theirs.
TEST_F(ConfiguraCor, TheColourTableAndTheTillsListColumnsHaveTheirTypesAndDefaults)
{
  // All columns are gathered into one text sorted by name, so an added, removed or changed column
  // shows up as a difference. The length is written only for types that have one, and "-" stands
  // for a column without a default.
  EXPECT_EQ(Texto("select string_agg(column_name || ' ' || data_type || coalesce('(' || character_maximum_length || ')', "
                  "'') || ' ' || coalesce(column_default, '-'), '; ' order by column_name) from information_schema.columns "
                  "where table_schema = current_schema() and table_name = 'configuracaocorcaixa'"),
            QStringLiteral(
                "codconfiguracaocorcaixa integer nextval('configuracaocorcaixa_codconfiguracaocorcaixa_seq'::regclass); "
                "codfontemensagens character varying(15) -; corfontecampoinicial character varying(15) -; "
                "corfontecampolateraldireita character varying(15) -; corfontelateraldireita character varying(15) -; "
                "corfontelistaprodutos character varying(15) -; corfontetitulo character varying(15) -; "
                "corfundolateraldireita character varying(15) -; corfundorodape character varying(15) -; "
                "corlistaproduto character varying(15) -; corp1fundo character varying(15) -; "
                "corp1menu character varying(15) -; corp1titulo character varying(15) -; "
                "corp2campo character varying(15) -; corp2fundo character varying(15) -; "
                "corp2titulo character varying(15) -; corp3fundo character varying(15) -; "
                "corp3menu character varying(15) -; corpesquisaproduto character varying(15) -; "
                "fontecabecalho character varying(15) -; fundocabecalho character varying(15) -; "
                "negritofontelistaprodutos boolean false; negritofontevalortotal boolean false; "
                "tamanhofontelistaprodutos integer -; tamanhofontevalortotal integer -; "
                "textocabecalho character varying(150) 'Obrigado pela preferência, volte sempre!'::character varying"));
  // In LIKE an underscore matches any character. The backslash, doubled for C++, makes it a plain
  // underscore, so only names starting with "largura_" are taken.
  EXPECT_EQ(Texto("select string_agg(column_name || ' ' || data_type || ' ' || coalesce(column_default, '-'), '; ' "
                  "order by column_name) from information_schema.columns where table_schema = current_schema() and "
                  "table_name = 'caixa' and (column_name like 'largura\\_%' or column_name like '%fontelistaprodutos')"),
            QStringLiteral("largura_acrescimo integer 10; largura_codigo integer 14; largura_desconto integer 10; "
                           "largura_descricao integer 50; largura_item integer 10; largura_quantidade integer 10; "
                           "largura_total integer 10; largura_un integer 5; largura_unitario integer 10; "
                           "negritofontelistaprodutos boolean false; tamanhofontelistaprodutos integer 8"));
}

TEST_F(ConfiguraCor, OfflineTillEditsOnlyItsListWidths)
{
  Executa("update caixa set pdvoffline = true where codcaixa = 1");
  // The station read the till while it was online. Without this the rules would still see the old
  // flag and the window would offer its colour page.
  RelerCaixa();
  bv::maint::TConfiguraCorRegras r;
  r.Abre();
  estacao->LinhaCaixa().Edit();
  TFConfiguraCor w(r);
  // The page is taken out of the tabs and not just disabled, hence no index for it.
  EXPECT_EQ(w.Paginas->indexOf(w.PaginaCores), -1);
  w.Larguras[0]->setValue(7);
  w.btnGravar->click();
  EXPECT_EQ(Texto("select largura_item from caixa where codcaixa = 1"), "7");
  // An offline till must not create a colour row, even though the same button was pressed that
  // creates one on an online till.
  EXPECT_EQ(Texto("select count(*) from configuracaocorcaixa"), "0");
}

TEST_F(ConfiguraCor, RefusalsAndCancel)
{
  // A size that is no whole number: refused with the window open.
  {
    bv::maint::TConfiguraCorRegras r;
    r.Abre();
    estacao->LinhaCaixa().Edit();
    TFConfiguraCor w(r);
    // The text is turned into a number only on saving, so the refusal comes from "Gravar". The
    // width changed next to it shows how far the save had got by then.
    w.edtTamanhoFonteValorTotal->setText(QStringLiteral("grande"));
    w.Larguras[1]->setValue(21);
    w.btnGravar->click();
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(presenter->Textos().size(), 1);
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("'grande' não é um valor inteiro válido")});
    EXPECT_EQ(Texto("select count(*) from configuracaocorcaixa"), "0");
    EXPECT_EQ(Texto("select largura_codigo from caixa where codcaixa = 1"), "21") << "the till row is stored first";
  }
  // Ctrl+C's routine: the administrator's consent, the till row in edit while the window is open, then
  // Cancelar leaves the width as it was and the row's edit cancelled.
  Executa("delete from funcionario where codfuncionario = 5; insert into funcionario (codfuncionario, usuario, senha, "
          "nome, administrador, inativo) values (5, 'ana', 'x', 'Ana', true, false)");
  // Has to follow the insert, so that it takes in the password of the employee just added.
  bvtest::SenhasComoHash(*Conexao());
  bool vista = false;
  // The till asks the presenter for the window. This queued answer opens the real one and passes
  // its result back.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela&) {
    // Queued before the window is shown, because MostraConfiguraCor returns only after it is
    // closed. An assert that fails in here ends just this function, so vista stays false and the
    // check after the call reports it.
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<TFConfiguraCor*>(QApplication::activeModalWidget());
      ASSERT_TRUE(w);
      vista = true;
      EXPECT_EQ(estacao->LinhaCaixa().State(), bv::db::dsEdit) << "the till row is in edit while the window is open";
      w->Larguras[0]->setValue(99);
      w->btnCancelar->click();
    });
    return bv::maint::ui::MostraConfiguraCor();
  });
  // The refusal above left 21 in largura_codigo and the row in edit. The station reads it again so
  // that the routine starts from a row at rest.
  RelerCaixa();
  // The consent is answered by employee 5 with the password x, queued in advance since the routine
  // asks for it before it shows the window.
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, QStringLiteral("x"), {}});
  TPDV::AbreConfiguracaoCor();
  ASSERT_TRUE(vista);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFConfiguraCor"});
  EXPECT_EQ(Texto("select largura_item from caixa where codcaixa = 1"), "10");
  // The database was never written, so the row held by the station is checked as well: the 99 must
  // be gone from there too.
  EXPECT_EQ(estacao->LinhaCaixa().FieldByName(QStringLiteral("largura_item")).AsInteger(), 10);
  EXPECT_EQ(estacao->LinhaCaixa().State(), bv::db::dsBrowse) << "its edit cancelled";

  // A stored colour the program cannot read: the window is not opened.
  Executa("insert into configuracaocorcaixa (corp1fundo) values ('clNaoExiste')");
  bv::maint::TConfiguraCorRegras r;
  EXPECT_ANY_THROW(r.Abre());
  bool mostrada = false;
  // Should a window open after all, this closes it, so that the case fails on mostrada and does
  // not wait for a user.
  QTimer::singleShot(0, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      mostrada = true;
      d->reject();
    }
  });
  try {
    bv::maint::ui::MostraConfiguraCor();
    ADD_FAILURE() << "no error";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'clNaoExiste' não é uma cor válida"));
  }
  // No window means no event loop has run yet, so the queued function is still waiting. It is run
  // here, while the local variable it refers to still exists.
  QApplication::processEvents();
  EXPECT_FALSE(mostrada);
}

} // namespace

} // namespace test_configura_cor
