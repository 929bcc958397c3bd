// The window parts every window shares: the numeric keypad and Enter-moves-on, on the offscreen platform.
#include "platform/ui/bvComponentes.h"
#include "support/bvTestFoco.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QtCore/qtestsupport_core.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace test_componentes {

namespace {

// A window with a keypad and two edits, shown and active.
struct Janela {
  QWidget w;
  QLineEdit* a = bv::ui::Nomeado(new QLineEdit(&w), "a");
  QLineEdit* b = bv::ui::Nomeado(new QLineEdit(&w), "b");
  QPushButton* ok = bv::ui::Nomeado(new QPushButton("OK", &w), "ok");
  bv::ui::TTouchKeyboard* teclado = new bv::ui::TTouchKeyboard(&w);
  Janela()
  {
    auto* l = new QVBoxLayout(&w);
    for (QWidget* c : std::initializer_list<QWidget*>{a, b, ok, teclado})
      l->addWidget(c);
    w.show();
    QApplication::setActiveWindow(&w);
  }
  void Tecla(int i) { QTest::mouseClick(teclado->findChild<QPushButton*>(QStringLiteral("tecla%1").arg(i)), Qt::LeftButton); }
};

TEST(CampoValor, TakesOnlyWhatAnAmountCanHold)
{
  const struct {
    const char* digitado;
    const char* fica;
  } casos[] = {
      {"1.500,00", "1.500,00"}, {"12a,3x4", "12,34"}, {"abc", ""},         {"-5", "5"},
      {"7,891", "7,89"},        {"1,2,3", "1,23"},    {"R$ 10", "10"},     {"2e3", "23"},
      {"99999999999999999999", "9999999999999999999"},
  };
  Janela j;
  bv::ui::CampoValor(j.a);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    j.a->clear();
    j.a->setFocus();
    QTest::keyClicks(j.a, QString::fromUtf8(c.digitado));
    EXPECT_EQ(j.a->text(), QString::fromUtf8(c.fica));
  }
  // Without decimals: whole numbers only.
  bv::ui::CampoValor(j.b, 0);
  j.b->setFocus();
  QTest::keyClicks(j.b, "3,5");
  EXPECT_EQ(j.b->text(), "35");
}

TEST(TouchKeyboard, EachKeyTypesIntoTheFocusedEdit)
{
  const struct {
    int tecla;
    const char* depois; // from "12"
  } casos[] = {{0, "127"}, {1, "128"}, {2, "129"}, {3, "124"}, {4, "125"}, {5, "126"},
               {6, "121"}, {7, "122"}, {8, "123"}, {9, "1"},   {10, "120"}, {11, ""}};
  Janela j;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecla);
    j.b->setText("12");
    j.b->setFocus();
    j.Tecla(c.tecla);
    EXPECT_EQ(j.b->text(), QString::fromUtf8(c.depois));
    EXPECT_EQ(QApplication::focusWidget(), j.b); // the keys never take the focus
    EXPECT_EQ(j.a->text(), "");
  }
  // The comma types; Enter reaches the edit as the keyboard's key does.
  j.b->setText("12");
  QTest::mouseClick(j.teclado->findChild<QPushButton*>(QStringLiteral("teclaVirgula")), Qt::LeftButton);
  EXPECT_EQ(j.b->text(), "12,");
  int enter = 0;
  QObject::connect(j.b, &QLineEdit::returnPressed, [&] { ++enter; });
  QTest::mouseClick(j.teclado->findChild<QPushButton*>(QStringLiteral("teclaEnter")), Qt::LeftButton);
  EXPECT_EQ(enter, 1);
  EXPECT_EQ(j.b->text(), "12,");
  // A read-only edit and a focused button are left alone.
  j.b->setText("12");
  j.b->setReadOnly(true);
  j.Tecla(0);
  EXPECT_EQ(j.b->text(), "12");
  j.ok->setFocus();
  j.Tecla(0);
  EXPECT_EQ(j.a->text(), "");
}

// A touch window opening on a pick-only list (the payment screen's forms): the keypad's Enter confirms the
// choice as the keyboard's does and moves on, its digits leave the list alone.
TEST(TouchKeyboard, TheKeypadsEnterReachesAFocusedList)
{
  Janela j;
  new bv::ui::TKitEnterTab(&j.w);
  auto* lista = new QComboBox(&j.w);
  lista->addItems({"Dinheiro", "PIX"});
  j.w.layout()->addWidget(lista);
  lista->show();
  QWidget::setTabOrder(lista, j.a);
  lista->setFocus();
  j.Tecla(0);
  EXPECT_EQ(lista->currentIndex(), 0);
  EXPECT_EQ(QApplication::focusWidget(), lista);
  QTest::mouseClick(j.teclado->findChild<QPushButton*>(QStringLiteral("teclaEnter")), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), j.a) << "the keypad's Enter went nowhere";
  EXPECT_EQ(lista->currentIndex(), 0);
}

TEST(TouchKeyboard, TheFullLayoutTypesLettersDigitsAndSignsInTheCaseChosen)
{
  QWidget w;
  auto* e = new QLineEdit(&w);
  auto* teclado = new bv::ui::TTouchKeyboard(bv::ui::TLayoutTeclado::Completo, &w);
  auto* l = new QVBoxLayout(&w);
  l->addWidget(e);
  l->addWidget(teclado);
  w.show();
  QApplication::setActiveWindow(&w);
  e->setFocus();
  auto tecla = [&](const QString& nome) {
    auto* b = teclado->findChild<QPushButton*>(QStringLiteral("tecla") + nome);
    EXPECT_NE(b, nullptr) << nome.toStdString();
    if (b) QTest::mouseClick(b, Qt::LeftButton);
  };
  // Every letter, the cedilla and the digits are there.
  for (const QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÇ0123456789"))
    EXPECT_NE(teclado->findChild<QPushButton*>(QStringLiteral("tecla") + c), nullptr)
        << QString(c).toStdString();
  const struct {
    QStringList teclas;
    const char* texto;
  } casos[] = {
      {{"J", "O", "Ç", "A"}, "joça"},
      {{"Maiusculas", "R", "U", "A", "Espaco", "Maiusculas", "B", "Espaco", "1", "0"}, "RUA b 10"},
      {{"A", "Arroba", "B", "Ponto", "C", "Virgula", "Hifen", "Barra"}, "a@b.c,-/"},
      {{"A", "B", "Apaga"}, "a"},
      {{"A", "B", "Limpar", "C"}, "c"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    e->clear();
    for (const QString& t : c.teclas)
      tecla(t);
    EXPECT_EQ(e->text(), QString::fromUtf8(c.texto));
    EXPECT_EQ(QApplication::focusWidget(), e) << "the keys never take the focus";
  }
  EXPECT_FALSE(teclado->Maiusculas());
  e->setReadOnly(true);
  tecla("A");
  EXPECT_EQ(e->text(), "c");
}

TEST(KitEnterTab, EnterInAnEditOrAListMovesOnAndPressesAButtonOnlyInItsWindow)
{
  Janela j;
  new bv::ui::TKitEnterTab(&j.w);
  QSignalSpy enter(j.a, &QLineEdit::returnPressed);
  j.a->setFocus();
  QTest::keyClick(j.a, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), j.b);
  QTest::keyClick(j.b, Qt::Key_Enter); // the keypad's Enter too
  EXPECT_EQ(QApplication::focusWidget(), j.ok);
  EXPECT_EQ(enter.count(), 0); // the edit never sees the key

  auto* depois = new QLineEdit(&j.w); // an edit added later is watched too
  j.w.layout()->addWidget(depois);
  depois->show();
  depois->setFocus();
  QTest::keyClick(depois, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), depois);

  // A number box and a check box move on too (the box is not ticked).
  auto* numero = new QSpinBox(&j.w);
  auto* marca = new QCheckBox(&j.w);
  for (QWidget* c : std::initializer_list<QWidget*>{numero, marca}) {
    j.w.layout()->addWidget(c);
    c->show();
  }
  QWidget::setTabOrder(numero, marca);
  QWidget::setTabOrder(marca, j.ok);
  numero->setFocus();
  QTest::keyClick(numero, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), marca);
  QTest::keyClick(marca, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), j.ok);
  EXPECT_FALSE(marca->isChecked());

  // A drop-down list moves on too; a focused button is pressed.
  auto* lista = new QComboBox(&j.w);
  lista->addItems({"x", "y"});
  j.w.layout()->addWidget(lista);
  lista->show();
  QSignalSpy clicado(j.ok, &QPushButton::clicked);
  QWidget::setTabOrder(lista, j.ok);
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), j.ok);
  EXPECT_EQ(clicado.count(), 0);
  QTest::keyClick(j.ok, Qt::Key_Return);
  EXPECT_EQ(clicado.count(), 1);

  Janela outra; // a window without the filter keeps Enter for its edits
  QSignalSpy enterOutra(outra.a, &QLineEdit::returnPressed);
  outra.a->setFocus();
  QTest::keyClick(outra.a, Qt::Key_Return);
  EXPECT_EQ(enterOutra.count(), 1);
  EXPECT_EQ(QApplication::focusWidget(), outra.a);
}

// Tab through a window: the focused button's caption is bold, the others are not; a caption bold by
// design is underlined while focused and stays bold when the focus leaves it.
// A window kept inside its screen: grown in place past the right edge, moved past the bottom, larger than
// the screen; its least size is kept. A list that widens to show its columns keeps its window so.
TEST(DentroDaTela, AWindowPastTheScreensEdgeIsPlacedAgainInsideIt)
{
  QDialog w;
  w.setMinimumSize(100, 80);
  bv::ui::DentroDaTela(&w);
  w.setGeometry(100, 100, 300, 200);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QRect tela = w.screen()->availableGeometry();
  const auto dentro = [&] { return tela.contains(w.frameGeometry()); };
  const struct {
    const char* caso;
    QRect geometria;
    QSize tamanho; // what the window keeps; empty: the screen's, less the window's frame
  } casos[] = {
      {"grown to the right", QRect(tela.right() - 300, 50, 500, 200), QSize(500, 200)},
      {"moved below", QRect(40, tela.bottom() - 10, 300, 200), QSize(300, 200)},
      {"wider and taller than the screen", QRect(0, 0, tela.width() + 200, tela.height() + 50), QSize()},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    w.setGeometry(k.geometria);
    ASSERT_TRUE(QTest::qWaitFor(dentro, 30000)) << w.frameGeometry().x() << "," << w.frameGeometry().y();
    EXPECT_EQ(w.size(), k.tamanho.isEmpty() ? tela.size() - (w.frameGeometry().size() - w.size()) : k.tamanho);
  }
  // Its least size wins over the screen's.
  w.setMinimumWidth(tela.width() + 40);
  QTest::qWaitFor([&] { return w.width() >= tela.width() + 40 && w.frameGeometry().x() == tela.left(); }, 30000);
  EXPECT_EQ(w.frameGeometry().x(), tela.left());
  EXPECT_EQ(w.width(), tela.width() + 40);

  QDialog d;
  auto* l = new QVBoxLayout(&d);
  auto* t = new QTableWidget(1, 6);
  l->addWidget(t);
  bv::ui::ColunasCabem(t, true);
  d.setGeometry(tela.right() - 250, 60, 240, 150);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  for (int c = 0; c < 6; ++c) t->setItem(0, c, new QTableWidgetItem(QStringLiteral("Maria Aparecida %1").arg(c)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.width() > 240 && tela.contains(d.frameGeometry()); }, 30000))
      << d.frameGeometry().x() << " " << d.width();
}

TEST(MarcaFocoBotoes, TheFocusedButtonsCaptionIsBold)
{
  bv::ui::MarcaFocoBotoes();
  bv::ui::MarcaFocoBotoes(); // once only
  Janela j;
  auto* negrito = new QPushButton(QStringLiteral("Negrito"), &j.w);
  QFont f = negrito->font();
  f.setBold(true);
  negrito->setFont(f);
  j.w.layout()->addWidget(negrito);
  negrito->show();
  QWidget::setTabOrder(j.ok, negrito);
  j.ok->setFocus();
  EXPECT_TRUE(j.ok->font().bold());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), negrito);
  EXPECT_FALSE(j.ok->font().bold()) << "the focus left it";
  EXPECT_TRUE(negrito->font().underline()) << "bold by design, its focus is underlined";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), negrito);
  EXPECT_TRUE(negrito->font().bold()) << "bold by design";
  EXPECT_FALSE(negrito->font().underline());
  EXPECT_FALSE(j.ok->font().underline());
}

// A pick-only list has no focus frame either: bold while focused; an editable one keeps its text cursor.
TEST(MarcaFocoBotoes, APickOnlyListIsBoldWhileFocused)
{
  bv::ui::MarcaFocoBotoes();
  Janela j;
  auto* lista = new QComboBox(&j.w);
  lista->addItems({QStringLiteral("001"), QStringLiteral("002")});
  auto* editavel = new QComboBox(&j.w);
  editavel->setEditable(true);
  for (QWidget* c : std::initializer_list<QWidget*>{lista, editavel}) {
    j.w.layout()->addWidget(c);
    c->show();
  }
  QWidget::setTabOrder(j.ok, lista);
  QWidget::setTabOrder(lista, editavel);
  j.ok->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), lista);
  EXPECT_TRUE(lista->font().bold());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(editavel->hasFocus());
  EXPECT_FALSE(lista->font().bold()) << "the focus left it";
  EXPECT_FALSE(editavel->font().bold()) << "an editable list has its cursor";
}

// A window shown and given the keyboard, with an edit.
struct Aberta {
  QDialog w;
  QLineEdit* campo = new QLineEdit(&w);
  Aberta(QWidget* pai, Qt::WindowType tipo) : w(pai, tipo) {}
  bool Ativa()
  {
    w.show();
    w.activateWindow();
    campo->setFocus();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 5000);
  }
};

// Without a window manager a window that closes leaves the keyboard nowhere: the window below takes it back,
// also when the one that closed was a tool window (the payment screen, "Gerar Financeiro", the consent).
TEST(DevolveTecladoAoFechar, TheWindowBelowTakesTheKeyboardBackWhateverTheKindOfTheOneClosed)
{
  bv::ui::DevolveTecladoAoFechar();
  for (const Qt::WindowType tipo : {Qt::Dialog, Qt::Tool}) {
    SCOPED_TRACE(int(tipo));
    Aberta baixo(nullptr, Qt::Window);
    ASSERT_TRUE(baixo.Ativa());
    Aberta cima(&baixo.w, tipo);
    ASSERT_TRUE(cima.Ativa());
    ASSERT_EQ(QApplication::focusWidget(), cima.campo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(cima.w.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &baixo.w; }, 5000));
    EXPECT_EQ(QApplication::focusWidget(), baixo.campo) << "the control that had the focus";
  }
}

// A key held down repeats in its own window only: the repeats of the Esc that closed a message never close
// the window that opened after it, while a held key in one window repeats there as usual.
TEST(DevolveTecladoAoFechar, AHeldKeyRepeatsOnlyInTheWindowWhereItWasPressed)
{
  bv::ui::DevolveTecladoAoFechar();
  // A repeat as X11 gives it: the first one marked, each later one a release and a press of one instant.
  quint64 instante = 1000;
  const auto envia = [](QKeyEvent& e) {
    if (QWidget* foco = QApplication::focusWidget()) QApplication::sendEvent(foco, &e);
  };
  const auto repete = [&](int tecla) {
    QKeyEvent marcada(QEvent::KeyPress, tecla, Qt::NoModifier, QString(), true);
    envia(marcada);
    for (int i = 0; i < 2; ++i) {
      instante += 40;
      QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
      QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
      solta.setTimestamp(instante);
      aperta.setTimestamp(instante);
      envia(solta);
      envia(aperta);
    }
  };
  Aberta mensagem(nullptr, Qt::Dialog);
  Aberta seguinte(nullptr, Qt::Dialog);
  bool abriu = false;
  QObject::connect(&mensagem.w, &QDialog::rejected, &seguinte.w, [&] { abriu = seguinte.Ativa(); });
  ASSERT_TRUE(mensagem.Ativa());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_TRUE(abriu);
  ASSERT_EQ(QApplication::focusWidget(), seguinte.campo);
  repete(Qt::Key_Escape);
  EXPECT_TRUE(seguinte.w.isVisible()) << "the repeats of the Esc pressed in the message";

  seguinte.campo->setText(QStringLiteral("abcde"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  repete(Qt::Key_Backspace);
  EXPECT_EQ(seguinte.campo->text(), QStringLiteral("a")) << "a key held in its window repeats";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(seguinte.w.isVisible()) << "a new Esc closes it";
}

// The style's focus frame is drawn also on a control focused by the program, not only after a Tab: an
// empty pick-only list (nothing chosen yet) shows where the keyboard is.
TEST(MarcaFocoBotoes, AnEmptyPickOnlyListFocusedByTheProgramShowsItsFocus)
{
  bv::ui::MarcaFocoBotoes();
  Janela j;
  auto* lista = new QComboBox(&j.w);
  lista->addItems({QStringLiteral("Operador Demo")});
  lista->setCurrentIndex(-1);
  j.w.layout()->addWidget(lista);
  lista->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&j.w));
  j.a->setFocus();
  const QImage semFoco = lista->grab().toImage();
  lista->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), lista);
  EXPECT_NE(lista->grab().toImage(), semFoco);
}

// A list in a full row keeps its whole choice in sight once its caption turns bold.
TEST(MarcaFocoBotoes, ABoldListInAFullRowStillShowsItsWholeChoice)
{
  bv::ui::MarcaFocoBotoes();
  Janela j;
  auto* linha = new QWidget(&j.w);
  auto* l = new QHBoxLayout(linha);
  auto* campo = new QLineEdit(linha);
  auto* lista = new QComboBox(linha);
  lista->addItems({QStringLiteral("NFC-e"), QStringLiteral("Pedido")});
  lista->setCurrentIndex(1);
  l->addWidget(campo, 1);
  l->addWidget(lista);
  j.w.layout()->addWidget(linha);
  linha->show();
  QApplication::processEvents();
  linha->setFixedWidth(linha->minimumSizeHint().width()); // every control at its least
  QWidget::setTabOrder(j.ok, campo);
  QWidget::setTabOrder(campo, lista);
  campo->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), lista);
  ASSERT_TRUE(lista->font().bold());
  QApplication::processEvents();
  EXPECT_GE(lista->width(), lista->sizeHint().width()) << "the bold choice is cut";
}

// Every kind of control reached by Tab shows the keyboard's place by the same frame, and loses it with the
// focus.
TEST(MarcaFocoBotoes, EveryKindOfControlShowsItsFocusWhenTabbedTo)
{
  bv::ui::MarcaFocoBotoes();
  const struct {
    const char* tipo;
    std::function<QWidget*(QWidget*)> cria; // the control, in the window
  } casos[] = {
      {"edit", [](QWidget* p) { return new QLineEdit(p); }},
      {"pick-only list",
       [](QWidget* p) {
         auto* c = new QComboBox(p);
         c->addItems({QStringLiteral("Dinheiro"), QStringLiteral("Cheque")});
         return c;
       }},
      {"editable list",
       [](QWidget* p) {
         auto* c = new QComboBox(p);
         c->setEditable(true);
         return c;
       }},
      {"check box", [](QWidget* p) { return new QCheckBox(QStringLiteral("Imprimir"), p); }},
      {"radio button", [](QWidget* p) { return new QRadioButton(QStringLiteral("NFC-e"), p); }},
      {"button", [](QWidget* p) { return new QPushButton(QStringLiteral("Cancelar"), p); }},
      {"number box", [](QWidget* p) { return new QSpinBox(p); }},
      {"text",
       [](QWidget* p) {
         auto* t = new QPlainTextEdit(p);
         t->setTabChangesFocus(true);
         return t;
       }},
      {"grid",
       [](QWidget* p) {
         auto* g = new QTableWidget(3, 2, p);
         g->setTabKeyNavigation(false);
         return g;
       }},
      {"empty grid", [](QWidget* p) { return new QTableWidget(0, 2, p); }},
      {"list", [](QWidget* p) { return new QListWidget(p); }},
      {"tabs",
       [](QWidget* p) {
         auto* t = new QTabWidget(p);
         t->addTab(new QWidget, QStringLiteral("Geral"));
         t->addTab(new QWidget, QStringLiteral("NFC-e"));
         return t;
       }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* antes = new QLineEdit(&w);
    QWidget* controle = caso.cria(&w);
    auto* depois = new QLineEdit(&w);
    for (QWidget* c : std::initializer_list<QWidget*>{antes, controle, depois}) l->addWidget(c);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    antes->setFocus();
    EXPECT_TRUE(bvtest::FocoVisivel()) << "the edit before";
    EXPECT_FALSE(bvtest::MolduraVisivel(controle));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focado = QApplication::focusWidget();
    ASSERT_TRUE(focado && (focado == controle || controle->isAncestorOf(focado)));
    EXPECT_TRUE(bvtest::FocoVisivel());
    EXPECT_FALSE(bvtest::MolduraVisivel(antes)) << "the frame left the edit before";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), depois);
    EXPECT_FALSE(bvtest::MolduraVisivel(focado)) << "the frame left it";
    EXPECT_TRUE(bvtest::FocoVisivel());
  }
}

// Inside the focus frame the style draws no focus box of its own; a list's current cell keeps its box.
TEST(MarcaFocoBotoes, TheStylesFocusBoxIsLeftToTheListsCells)
{
  bv::ui::MarcaFocoBotoes();
  QWidget w;
  auto* caixa = new QCheckBox(QStringLiteral("Imprimir"), &w);
  auto* botao = new QPushButton(QStringLiteral("Cancelar"), &w);
  auto* grade = new QTableWidget(2, 2, &w);
  const auto desenha = [](QWidget* c) {
    QImage img(40, 20, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    QStyleOptionFocusRect o;
    o.initFrom(c);
    o.rect = img.rect();
    o.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    c->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, c);
    p.end();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qAlpha(img.pixel(x, y)) != 0) return true;
    return false;
  };
  EXPECT_FALSE(desenha(caixa));
  EXPECT_FALSE(desenha(botao));
  EXPECT_TRUE(desenha(grade)) << "the current cell's box";
}

// A focus cue moves and resizes nothing: a window at its least size, with a list filled after its showing
// (as the till lists are), a bold-by-focus label and buttons, keeps every control's place whatever has the
// focus.
TEST(MarcaFocoBotoes, AFocusCueMovesNothing)
{
  bv::ui::MarcaFocoBotoes();
  QWidget w;
  auto* grade = new QGridLayout(&w);
  auto* rotulo = new QLabel(QStringLiteral("Formas De Pagamentos"), &w);
  auto* formas = new QComboBox(&w);
  auto* valor = new QLineEdit(&w);
  auto* caixa = new QComboBox(&w);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), &w);
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &w);
  auto* marca = new QCheckBox(QStringLiteral("Imprimir"), &w);
  grade->addWidget(rotulo, 0, 0);
  grade->addWidget(formas, 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Valor"), &w), 1, 0);
  grade->addWidget(valor, 1, 1);
  auto* linha = new QHBoxLayout;
  for (QWidget* c : std::initializer_list<QWidget*>{caixa, fechar, cancelar, marca}) linha->addWidget(c);
  grade->addLayout(linha, 2, 0, 1, 2);
  formas->addItems({QStringLiteral("Dinheiro"), QStringLiteral("Cartão de Crédito")});
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  caixa->addItems({QStringLiteral("001 - Caixa da Frente"), QStringLiteral("002")}); // filled once shown
  bv::ui::ReservaNegrito(rotulo);
  QApplication::processEvents();
  w.resize(w.minimumSizeHint());
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const QList<QWidget*> controles = w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  const auto lugares = [&] {
    std::vector<QRect> r{w.geometry()};
    for (const QWidget* c : controles)
      if (c->objectName() != QLatin1String("bvMolduraFoco")) r.push_back(c->geometry());
    return r;
  };
  valor->setFocus();
  QApplication::processEvents();
  const std::vector<QRect> antes = lugares();
  for (QWidget* c : std::initializer_list<QWidget*>{formas, caixa, fechar, cancelar, marca, valor}) {
    SCOPED_TRACE(qPrintable(c->metaObject()->className() + QStringLiteral(" ") +
                            (qobject_cast<QPushButton*>(c) ? qobject_cast<QPushButton*>(c)->text() : QString())));
    c->setFocus();
    QFont f = rotulo->font();
    f.setBold(c == formas); // the window's own cue
    rotulo->setFont(f);
    QApplication::processEvents();
    EXPECT_EQ(lugares(), antes);
  }
}

} // namespace

} // namespace test_componentes
