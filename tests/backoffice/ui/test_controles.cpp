// The field controls of the register windows and the settings-bound controls: the caption label while
// focused, digits-only typing, the lookup's key change and clearing, and Enter moving on or clicking.
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/EditFiltroC.h"
#include "frame/ui/confCheckBoxC.h"
#include "frame/ui/confEditC.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestBanco.h"
#include "support/bvTestPresenter.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

#include <gtest/gtest.h>

namespace test_controles {

namespace banco = bvtest::banco;

struct Estilo {
  bool negrito, sublinhado;
  bool operator==(const Estilo&) const = default;
};
Estilo De(const QLabel& l)
{
  return {l.font().bold(), l.font().underline()};
}

// Enter and leave a control by focus events, reading its label and counting its events.
template <class C>
void ConfereFoco(C& c, QLabel& l,
                 std::function<void(std::function<void(QObject*)>, std::function<void(QObject*)>)> liga,
                 Estilo inicial)
{
  int entradas = 0, saidas = 0;
  std::optional<Estilo> naEntrada, naSaida; // the label as each event finds it
  liga([&](QObject* s) { entradas += s == &c, naEntrada = De(l); },
       [&](QObject* s) { saidas += s == &c, naSaida = De(l); });
  EXPECT_EQ(De(l), inicial);
  QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
  QApplication::sendEvent(&c, &entra);
  EXPECT_EQ(De(l), (Estilo{true, false})) << "bold only while focused";
  EXPECT_EQ(entradas, 1);
  EXPECT_TRUE(naEntrada == (Estilo{true, false})) << "_OnEnter fires after the label is made bold";
  QApplication::sendEvent(&c, &sai);
  EXPECT_EQ(De(l), inicial);
  EXPECT_EQ(saidas, 1);
  EXPECT_TRUE(naSaida == inicial) << "_OnExit fires after the label has its style back";
}

TEST(Controles, CaptionLabelsAreBoldWhileFocusedAndComeBackAsTheyWere)
{
  QLabel l1, l2, l3, l4;
  TDBEditC obrigatorio;
  obrigatorio._02Titulo = &l1;
  obrigatorio.Set_01Obrigatorio(true);
  ConfereFoco(obrigatorio, l1, [&](auto e, auto s) { obrigatorio._OnEnter = e, obrigatorio._OnExit = s; },
              {true, true});
  obrigatorio.Set_01Obrigatorio(false);
  EXPECT_EQ(De(l1), (Estilo{false, false}));
  TDBMemoC memo;
  memo._02Titulo = &l2;
  ConfereFoco(memo, l2, [&](auto e, auto s) { memo._OnEnter = e, memo._OnExit = s; }, {false, false});
  // Each control kind takes the focus events itself: the combo, the lookup and the date edit too.
  QLabel l5, l6, l7;
  TDBComboBoxC combo;
  combo._02Titulo = &l5;
  combo.Set_01Obrigatorio(true);
  ConfereFoco(combo, l5, [&](auto e, auto s) { combo._OnEnter = e, combo._OnExit = s; }, {true, true});
  TDBLookupComboBoxC lookup;
  lookup._02Titulo = &l6;
  ConfereFoco(lookup, l6, [&](auto e, auto s) { lookup._OnEnter = e, lookup._OnExit = s; }, {false, false});
  TDBDateEditC data;
  data._02Titulo = &l7;
  data.Set_01Obrigatorio(true);
  ConfereFoco(data, l7, [&](auto e, auto s) { data._OnEnter = e, data._OnExit = s; }, {true, true});
  TConfEditC edit;
  edit._Titulo = &l3;
  ConfereFoco(edit, l3, [&](auto e, auto s) { edit._OnEnter = e, edit._OnExit = s; }, {false, false});
  TConfCheckBoxC caixa;
  caixa._Titulo = &l4;
  ConfereFoco(caixa, l4, [&](auto e, auto s) { caixa._OnEnter = e, caixa._OnExit = s; }, {false, false});

  // Without a label the events still fire.
  TConfEditC semTitulo;
  int n = 0;
  semTitulo._OnEnter = [&](QObject*) { ++n; };
  QFocusEvent entra(QEvent::FocusIn);
  QApplication::sendEvent(&semTitulo, &entra);
  EXPECT_EQ(n, 1);
  TDBEditC semRotulo;
  int entrou = 0, saiu = 0;
  semRotulo._OnEnter = [&](QObject* s) { entrou += s == &semRotulo; };
  semRotulo._OnExit = [&](QObject* s) { saiu += s == &semRotulo; };
  QFocusEvent sai(QEvent::FocusOut);
  QApplication::sendEvent(&semRotulo, &entra);
  QApplication::sendEvent(&semRotulo, &sai);
  EXPECT_EQ(std::pair(entrou, saiu), std::pair(1, 1));
}

TEST(Controles, DigitsOnlyTypingByControl)
{
  struct Caso {
    bool data, somenteNumeros;
    const char* digitado;
    const char* fica;
  } casos[] = {
      {false, true, "a1.,2x", "1.,2"},
      {true, true, "a1.,2x", "1,2"},
      {false, false, "a1.,2x", "a1.,2x"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    std::unique_ptr<TDBEditC> e(c.data ? new TDBDateEditC : new TDBEditC);
    e->setMaxLength(32);
    e->_03SomenteNumeros = c.somenteNumeros;
    QTest::keyClicks(e.get(), QString::fromLatin1(c.digitado));
    EXPECT_EQ(e->text().toStdString(), c.fica);
  }
}

TEST(Controles, DigitsOnlyKeepsBackspaceAndDropsControlKeys)
{
  for (bool data : {false, true}) {
    SCOPED_TRACE(data ? "date" : "edit");
    std::unique_ptr<TDBEditC> e(data ? new TDBDateEditC : new TDBEditC);
    e->_03SomenteNumeros = true;
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    QTest::keyClicks(e.get(), QStringLiteral("123"));
    QTest::keyClick(e.get(), Qt::Key_Backspace);
    QTest::keyClick(e.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text().toStdString(), "12");
    // Any other control character is dropped too: Ctrl+X, as the window system gives it (24), cuts nothing.
    e->selectAll();
    QKeyEvent cortar(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, QString(QChar(24)));
    QApplication::sendEvent(e.get(), &cortar);
    EXPECT_EQ(e->text().toStdString(), "12");
    e->deselect();
    e->end(false);
    // The context menu's paste is not filtered.
    QGuiApplication::clipboard()->setText(QStringLiteral("a."));
    e->paste();
    EXPECT_EQ(e->text().toStdString(), "12a.");
  }
}

TEST(Controles, AnInvalidDateIsClearedAndReportedAndTheFocusComesBack)
{
  auto presenter = bvtest::PresenterTeste::Instala();
  banco::Exec("drop table if exists tdata; create table tdata (id integer primary key, dt date); "
              "insert into tdata values (1, '2026-01-01')");
  bv::db::Query q(&banco::Conexao());
  q.SetSQL("select t.id, t.dt from tdata t");
  q.SetCachedUpdates(true);
  q.SetUpdatingTable("tdata");
  q.Open();
  QWidget w;
  auto* v = new QVBoxLayout(&w);
  auto* d = new TDBDateEditC(&w);
  auto* e = new QLineEdit(&w);
  v->addWidget(d);
  v->addWidget(e);
  d->SetCampo(&q, "dt");
  EXPECT_EQ(d->text(), "01/01/2026");
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  d->setFocus();
  d->selectAll();
  QTest::keyClicks(d, QStringLiteral("31/02/2026"));
  e->setFocus();
  EXPECT_EQ(presenter->Textos(), QStringList{"'31/02/2026' não é uma data válida"});
  EXPECT_TRUE(d->text().isEmpty());
  EXPECT_TRUE(q.FieldByName("dt").IsNull()) << "the row's date is cleared with the text";
  EXPECT_EQ(QApplication::focusWidget(), d);
  presenter->vistos.clear();
  QTest::keyClicks(d, QStringLiteral("28/02/2026"));
  e->setFocus();
  EXPECT_TRUE(presenter->Textos().isEmpty());
  EXPECT_EQ(d->Data(), QDate(2026, 2, 28));
  EXPECT_EQ(bv::ToQDate(q.FieldByName("dt").AsDateTime()), QDate(2026, 2, 28));
  bv::ui::SetPresenter(nullptr);
}

TEST(Controles, TheFilterEditTakesTheKeysOfItsKindAndBindsWhatWasTyped)
{
  using namespace bv::retaguarda;
  struct Caso {
    TTipoValor tipo;
    const char* fica;
    const char* apagado; // after one backspace
  } casos[] = {{TInteiro, "12", "1"}, {TFloat, "1,2", "1,"}, {TNenhum, "a1.,2'", "a1.,2"}};
  for (const Caso& c : casos) {
    TEditFiltroC e;
    e.TipoValor = c.tipo;
    QTest::keyClicks(&e, "a1.,2'");
    EXPECT_EQ(e.text().toStdString(), c.fica);
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text().toStdString(), c.apagado);
  }
  // Ctrl+V is a refused key of a number's edit too: nothing pasted; backspace and the arrows still work.
  QGuiApplication::clipboard()->setText("ab,9");
  const struct {
    TTipoValor tipo;
    const char* fica;
  } colagens[] = {{TInteiro, "1"}, {TFloat, "1"}, {TNenhum, "12ab,9"}};
  for (const auto& c : colagens) {
    TEditFiltroC e;
    e.TipoValor = c.tipo;
    QTest::keyClicks(&e, "12");
    // As the window system gives it: the key V with Ctrl, typing the control character 22.
    QKeyEvent colar(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(&e, &colar);
    if (c.tipo != TNenhum) {
      QTest::keyClick(&e, Qt::Key_Left);
      QTest::keyClick(&e, Qt::Key_Delete);
    }
    EXPECT_EQ(e.text().toStdString(), c.fica) << int(c.tipo);
  }
  TEditFiltroC e;
  e.Campo = "c.valor";
  e.Filtro = "Maior";
  e.TipoValor = TFloat;
  QTest::keyClicks(&e, "12,5");
  const TCondicaoSql k = e.FormulaWhare("p1");
  EXPECT_EQ(k.Texto, "c.valor > :p1");
  EXPECT_EQ(k.Valores.at(0).second.ToDouble(), 12.5);
  e.clear();
  EXPECT_TRUE(e.FormulaWhare("p1").Vazia()) << "no number, no condition";
}

TEST(Controles, TheLookupClearsItsFieldAndReportsEveryChangeOfItsKey)
{
  banco::Exec(
      "drop table if exists tlookup; create table tlookup (id integer primary key, codbairro integer); "
      "insert into tlookup values (1, 5), (2, 6)");
  bv::db::Query q(&banco::Conexao());
  q.SetSQL("select t.id, t.codbairro from tlookup t order by t.id");
  q.SetCachedUpdates(true);
  q.SetUpdatingTable("tlookup");
  q.Open();
  TDBLookupComboBoxC l(nullptr, "dblBairro");
  EXPECT_EQ(l.pm->objectName(), "pmdblBairro");
  EXPECT_EQ(l.pm->actions().at(0)->text(), "Limpar");
  EXPECT_EQ(l.pm->actions().at(0)->objectName(), "midblBairro");
  // The menu is the control's own: a right click on it pops it up.
  QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(2, 2));
  QApplication::sendEvent(&l, &clique);
  EXPECT_TRUE(l.pm->isVisible());
  l.pm->close();
  l.SetLista({{5, "Centro"}, {6, "Batel"}});
  int mudancas = 0;
  QStringList mostrados; // the text shown as each change is told
  l._OnChange = [&](QObject* s) {
    mudancas += s == &l;
    mostrados << l.TextoExibido();
  };
  l.SetCampo(&q, "codbairro");
  EXPECT_EQ(l.TextoExibido(), "Centro");
  EXPECT_EQ(mudancas, 1);
  l.SetKeyValue(5);
  EXPECT_EQ(mudancas, 1) << "the same key again is no change";
  // The dataset moved to another row and back: a change each time.
  q.Next();
  EXPECT_EQ(l.TextoExibido(), "Batel");
  q.First();
  EXPECT_EQ(l.TextoExibido(), "Centro");
  EXPECT_EQ(mudancas, 3);
  EXPECT_EQ(mostrados, (QStringList{"Centro", "Batel", "Centro"})) << "the new key's text is shown first";
  EXPECT_THROW(l.Limpar(), std::exception) << "the dataset is not being edited";
  EXPECT_EQ(l.KeyValue().toInt(), 0);
  EXPECT_EQ(mudancas, 4);
  q.Edit();
  EXPECT_EQ(l.KeyValue().toString(), "5") << "the row shown again";
  const int antes = mudancas;
  l.SetKeyValue(0);
  EXPECT_EQ(mudancas, antes + 1);
  l.Limpar();
  EXPECT_EQ(mudancas, antes + 1) << "the key was already 0";
  EXPECT_TRUE(q.FieldByName("codbairro").IsNull()) << "the field is cleared all the same";
  // The pop-up menu's "Limpar" clears the same way.
  q.FieldByName("codbairro").SetAsInteger(6);
  EXPECT_EQ(l.TextoExibido(), "Batel");
  const int naLinha = mudancas;
  l.pm->actions().at(0)->trigger();
  EXPECT_EQ(l.KeyValue().toInt(), 0);
  EXPECT_EQ(mudancas, naLinha + 1);
  EXPECT_TRUE(q.FieldByName("codbairro").IsNull());
  // A choice in the list stores its key in the field and is a change too.
  emit l.activated(1);
  EXPECT_EQ(l.KeyValue().toString(), "6");
  EXPECT_EQ(q.FieldByName("codbairro").AsInteger(), 6);
  EXPECT_EQ(mudancas, naLinha + 2);
  // On a row that is not being edited the menu's "Limpar" is told to the operator; nothing escapes it.
  q.Post();
  auto presenter = bvtest::PresenterTeste::Instala();
  EXPECT_NO_THROW(l.pm->actions().at(0)->trigger());
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("O registro não está em edição")});
  EXPECT_EQ(q.FieldByName("codbairro").AsInteger(), 6);
  bv::ui::SetPresenter(nullptr);
}

TEST(Controles, EnterMovesOnOrClicksTheFocusedButtonAndTheWindowStillSeesIt)
{
  QWidget w;
  auto* v = new QVBoxLayout(&w);
  auto* e1 = new QLineEdit(&w);
  auto* b = new QPushButton("Ok", &w);
  auto* soClique = new QLineEdit(&w); // no tab stop: Enter passes it by
  soClique->setFocusPolicy(Qt::ClickFocus);
  auto* desligado = new QLineEdit(&w); // disabled: passed by too
  desligado->setEnabled(false);
  auto* e2 = new QLineEdit(&w);
  for (QWidget* x : std::initializer_list<QWidget*>{e1, b, soClique, desligado, e2})
    v->addWidget(x);
  int cliques = 0;
  QObject::connect(b, &QPushButton::clicked, [&] { ++cliques; });
  auto* t = new TEnterTabC(&w);
  std::vector<QWidget*> vistos;
  t->PreviousKeyPress = [&](QObject*, int& k) {
    if (k == Qt::Key_Return) vistos.push_back(QApplication::focusWidget());
  };
  t->SetEnterAsTab(true);
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  e1->setFocus();
  QTest::keyClick(e1, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), b);
  QTest::keyClick(b, Qt::Key_Return);
  EXPECT_EQ(cliques, 1);
  EXPECT_EQ(QApplication::focusWidget(), b) << "a click, no move";
  t->AllowDefault = false;
  QTest::keyClick(b, Qt::Key_Return);
  EXPECT_EQ(cliques, 1);
  EXPECT_EQ(QApplication::focusWidget(), e2);
  EXPECT_EQ(vistos, (std::vector<QWidget*>{b, b, e2})) << "the window's own handler runs after the move";
  // Any other key reaches the window's handler and then its control.
  std::vector<int> teclas;
  t->PreviousKeyPress = [&](QObject*, int& k) { teclas.push_back(k); };
  QTest::keyClick(e2, Qt::Key_X);
  EXPECT_EQ(teclas, std::vector<int>{Qt::Key_X});
  EXPECT_EQ(e2->text(), "x");
  // A key the edit passes on to its window reaches the handler once.
  QTest::keyClick(e2, Qt::Key_F2);
  EXPECT_EQ(teclas, (std::vector<int>{Qt::Key_X, Qt::Key_F2}));
  // A key the window's handler drops reaches no control.
  t->PreviousKeyPress = [&](QObject*, int& k) {
    if (k == Qt::Key_Y) k = 0;
  };
  QTest::keyClick(e2, Qt::Key_Y);
  EXPECT_EQ(e2->text(), "x");
  // From a sender that is no window only the previous handler runs, and the Enter is dropped after it.
  std::vector<QObject*> remetentes;
  t->PreviousKeyPress = [&](QObject* s, int& k) {
    remetentes.push_back(s);
    EXPECT_EQ(k, int(Qt::Key_Return));
  };
  e1->setFocus();
  int tecla = Qt::Key_Return;
  t->DoEnterAsTab(e1, tecla);
  EXPECT_EQ(tecla, 0);
  EXPECT_EQ(QApplication::focusWidget(), e1) << "no move";
  tecla = Qt::Key_Return;
  t->DoEnterAsTab(&w, tecla);
  EXPECT_EQ(tecla, 0);
  EXPECT_EQ(QApplication::focusWidget(), b) << "the window's Enter moves on";
  EXPECT_EQ(remetentes, (std::vector<QObject*>{e1, &w}));
  // Switched off, Enter is the control's again and the handler is not called.
  t->SetEnterAsTab(false);
  EXPECT_FALSE(t->EnterAsTab());
  e2->setFocus();
  QTest::keyClick(e2, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), e2);
  EXPECT_EQ(remetentes.size(), 2u);

  // Switched on again and then gone with its window still open: Enter is the controls' own again.
  t->PreviousKeyPress = nullptr;
  t->SetEnterAsTab(true);
  delete t;
  e1->setFocus();
  QTest::keyClick(e1, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), e1);

  QWidget pai;
  auto* filho = new QWidget(&pai);
  try {
    TEnterTabC x(filho);
    ADD_FAILURE() << "an owner that is no window";
  } catch (const std::exception& E) {
    EXPECT_STREQ(E.what(), "\"Owner\" do componente KitEnterTab deve ser do tipo TForm");
  }
}

// Enter in another window (a message or a search over the register) is that window's own: the
// component of the register's window neither takes it nor moves the register's focus.
TEST(Controles, EnterInAnotherWindowIsLeftToIt)
{
  QWidget w;
  auto* v = new QVBoxLayout(&w);
  auto* e1 = new QLineEdit(&w);
  auto* e2 = new QLineEdit(&w);
  v->addWidget(e1);
  v->addWidget(e2);
  auto* t = new TEnterTabC(&w);
  t->SetEnterAsTab(true);
  w.show();
  e1->setFocus();
  QWidget outra;
  auto* o = new QVBoxLayout(&outra);
  auto* campo = new QLineEdit(&outra);
  o->addWidget(campo);
  o->addWidget(new QLineEdit(&outra));
  int confirmados = 0;
  QObject::connect(campo, &QLineEdit::returnPressed, [&] { ++confirmados; });
  outra.show();
  QApplication::setActiveWindow(&outra);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
  campo->setFocus();
  QTest::keyClick(campo, Qt::Key_Return);
  EXPECT_EQ(confirmados, 1);
  EXPECT_EQ(QApplication::focusWidget(), campo);
  EXPECT_EQ(w.focusWidget(), e1);
}

} // namespace test_controles
