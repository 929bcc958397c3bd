// The quantity window of a touched product: plus and minus, the item total, the keypad and the answer.
#include "platform/ui/bvJanelasPedidas.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestMain.h"
#include "tables/dialogs/ui/bvLigacaoTablesDialogsUi.h"
#include "tables/dialogs/ui/uInsereProduto.h"
#include "tables/dialogs/uInsereProdutoRegras.h"
#include "till/uFuncoesTouch.h"

#include <QApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

BVTEST_USE_QAPPLICATION();

namespace test_insereproduto {

namespace {

TEST(InsereProduto, PlusMinusAndTheTotal)
{
  const struct {
    double inicio;
    const char* botoes; // '+' and '-'
    double quantidade;
    const char* total;
    bool vende;
  } casos[] = {
      {1, "", 1, "R$ 2,50", true},   {1, "+", 2, "R$ 5,00", true}, {1, "-", 1, "R$ 2,50", true},
      {0.5, "-", 0.5, "R$ 1,25", true}, {1.5, "-", 0.5, "R$ 1,25", true}, {0, "", 0, "R$ 0,00", false},
      {0.00009, "", 0.00009, "R$ 0,00", false}, {0.0001, "", 0.0001, "R$ 0,00", true},
  };
  for (const auto& c : casos) {
    TInsereProdutoRegras r;
    r.Preco = 2.5;
    r.Quantidade = c.inicio;
    for (const char* b = c.botoes; *b; ++b)
      *b == '+' ? r.Aumentar() : r.Diminuir();
    EXPECT_DOUBLE_EQ(r.Quantidade, c.quantidade) << c.inicio << c.botoes;
    EXPECT_EQ(r.TotalItem(), QLatin1String(c.total)) << c.inicio << c.botoes;
    EXPECT_EQ(r.Confirma(), c.vende) << c.inicio;
  }
}

// The total in the currency form keeps 10 significant digits at most before its two decimals.
TEST(InsereProduto, TheTotalKeepsTenSignificantDigits)
{
  const struct {
    double quantidade, preco;
    const char* total;
  } casos[] = {{1, 123456789.16, "R$ 123.456.789,20"}, {3, 1234.5678, "R$ 3.703,70"}, {0.5, 0.01, "R$ 0,01"},
               {2, 12345678.9, "R$ 24.691.357,80"}};
  for (const auto& c : casos) {
    TInsereProdutoRegras r;
    r.Quantidade = c.quantidade;
    r.Preco = c.preco;
    EXPECT_EQ(r.TotalItem(), QString::fromUtf8(c.total)) << c.quantidade << " x " << c.preco;
  }
}

TEST(InsereProduto, TheQuantityIsShownWithThreeDecimalsAndReadBack)
{
  const struct {
    double quantidade;
    const char* texto;
  } casos[] = {{1, " 1,000"}, {0.5, " 0,500"}, {1234.5, " 1.234,500"}, {-2, "- 2,000"}};
  for (const auto& c : casos) {
    TInsereProdutoRegras r;
    r.Quantidade = c.quantidade;
    EXPECT_EQ(r.TextoQuantidade(), QLatin1String(c.texto)) << c.quantidade;
    if (c.quantidade < 0) continue;
    TInsereProdutoRegras lida;
    ASSERT_TRUE(lida.LeQuantidade(r.TextoQuantidade())) << c.texto;
    EXPECT_DOUBLE_EQ(lida.Quantidade, c.quantidade) << c.texto;
  }
}

TEST(InsereProduto, TheWindowSellsTheTypedQuantityOrNothing)
{
  bv::LigaTablesDialogsUi();
  const auto tratador = bv::ui::TratadorDe(bv::pdv::ganchos::JanelaInsereProduto.Nome());
  ASSERT_TRUE(tratador);
  const struct {
    const char* teclas; // typed on the keypad after the field is cleared; "" keeps the start quantity
    const char* botao;
    bool vendido;
    double quantidade;
    const char* total; // shown as the button is touched: the start quantity's total when nothing is typed
  } casos[] = {
      {"", "btnAumentar", true, 2, "R$ 5,00"},
      {"2,5", "btnDiminuir", true, 1.5, "R$ 3,75"},
      {"", "btnDiminuir", true, 1, "R$ 2,50"}, // nothing at 1
      {"3,5", "Confirmar", true, 3.5, "R$ 8,75"},
      {"0", "Confirmar", false, 0, "R$ 0,00"},
      {"", "btnVoltar", false, 1, "R$ 2,50"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.teclas + std::string(" ") + c.botao);
    TPedidoInsereProduto p;
    p.Descricao = QStringLiteral("Pão de Queijo");
    p.Preco = 2.5; // the caller's price, not one of the window's own
    p.Quantidade = 1;
    QString total;
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<TFInsereProduto*>(QApplication::activeModalWidget());
      ASSERT_TRUE(w);
      EXPECT_EQ(w->DBText1->text(), QStringLiteral("Pão de Queijo"));
      // Tahoma of 15 and of 47 points.
      EXPECT_EQ(QStringLiteral("%1 %2, %3 %4")
                    .arg(w->DBText1->font().family())
                    .arg(w->DBText1->font().pointSize())
                    .arg(w->edtQuantidade->font().family())
                    .arg(w->edtQuantidade->font().pointSize()),
                QStringLiteral("Tahoma 15, Tahoma 47"));
      for (QAbstractButton* b : {static_cast<QAbstractButton*>(w->btnAumentar), static_cast<QAbstractButton*>(w->btnDiminuir),
                                 static_cast<QAbstractButton*>(w->Confirmar), static_cast<QAbstractButton*>(w->btnVoltar)})
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString() << ": a picture button";
      EXPECT_EQ(w->Confirmar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
      // The keypad: a panel 220 wide at the right, holding the keys.
      auto* teclado = w->findChild<QWidget*>(QStringLiteral("TouchKeyboard1"));
      ASSERT_TRUE(teclado);
      EXPECT_EQ(teclado->width(), 220);
      EXPECT_EQ(teclado->geometry().right(), w->width() - 1);
      EXPECT_EQ(teclado->findChildren<QPushButton*>().size(), 12);
      if (*c.teclas) {
        w->edtQuantidade->clear();
        for (const char* t = c.teclas; *t; ++t)
          for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == QChar::fromLatin1(*t)) b->click();
      }
      // Plus or minus, then "Confirmar": the total as the quantity changed.
      if (QLatin1String(c.botao) == u"btnAumentar" || QLatin1String(c.botao) == u"btnDiminuir") {
        w->findChild<QAbstractButton*>(QLatin1String(c.botao))->click();
        total = w->lbTotalItem->text();
        w->Confirmar->click();
        return;
      }
      total = w->lbTotalItem->text();
      w->findChild<QAbstractButton*>(QLatin1String(c.botao))->click();
    });
    EXPECT_EQ(tratador(p), c.vendido);
    if (c.vendido) EXPECT_DOUBLE_EQ(p.Quantidade, c.quantidade);
    EXPECT_EQ(total, QString::fromUtf8(c.total));
  }
}

TEST(InsereProduto, TheKeyboardTypesOverTheStartQuantityAndEnterOrEscAnswers)
{
  bv::LigaTablesDialogsUi();
  const auto tratador = bv::ui::TratadorDe(bv::pdv::ganchos::JanelaInsereProduto.Nome());
  ASSERT_TRUE(tratador);
  const struct {
    const char* tocada; // a keypad key touched first ("" none)
    const char* digitado;
    Qt::Key tecla;
    bool vendido;
    double quantidade;
  } casos[] = {
      {"", "2", Qt::Key_Return, true, 2},  {"", "3,5", Qt::Key_Enter, true, 3.5}, {"", "", Qt::Key_Return, true, 1},
      {"3", "", Qt::Key_Return, true, 3}, {"", "2", Qt::Key_Escape, false, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tocada) + "|" + c.digitado + "|" + std::to_string(c.tecla));
    TPedidoInsereProduto p;
    p.Descricao = QStringLiteral("Refrigerante Lata");
    p.Preco = 6;
    p.Quantidade = 1;
    bool ficouAberta = false;
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<TFInsereProduto*>(QApplication::activeModalWidget());
      if (!w) {
        ADD_FAILURE() << "no quantity window";
        return;
      }
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      EXPECT_EQ(QApplication::focusWidget(), w->edtQuantidade) << "the keyboard lands on the quantity";
      if (*c.tocada)
        for (QPushButton* b : w->findChildren<QPushButton*>())
          if (b->text() == QLatin1String(c.tocada)) b->click();
      QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.digitado));
      QTest::keyClick(QApplication::focusWidget(), c.tecla);
      ficouAberta = w->isVisible();
      if (ficouAberta) w->reject();
    });
    EXPECT_EQ(tratador(p), c.vendido);
    EXPECT_FALSE(ficouAberta) << "the key left the window open";
    if (c.vendido) EXPECT_DOUBLE_EQ(p.Quantidade, c.quantidade);
  }
}

// Borderless, "Insere Produto", 621 x 223 and centred on the screen, not on the window under it: the name on a
// white panel at the top, plus above minus (80 x 49) left of the quantity, "Confirmar" and "Cancelar" (64 x 64)
// beside "Total Item" over the total, the keypad on a white panel 220 wide at the right.
TEST(InsereProduto, ItsLayoutAndPlaceOnTheScreen)
{
  bv::LigaTablesDialogsUi();
  const auto tratador = bv::ui::TratadorDe(bv::pdv::ganchos::JanelaInsereProduto.Nome());
  ASSERT_TRUE(tratador);
  QWidget tela;
  tela.setGeometry(10, 10, 200, 150);
  tela.show();
  tela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
  TPedidoInsereProduto p;
  p.Descricao = QStringLiteral("Pão de Queijo");
  p.Preco = 2;
  p.Quantidade = 1;
  bool visto = false;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<TFInsereProduto*>(QApplication::activeModalWidget());
    ASSERT_TRUE(w);
    visto = true;
    const auto em = [w](QWidget* c) { return QRect(c->mapTo(w, QPoint()), c->size()); };
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Insere Produto"));
    EXPECT_EQ(w->size(), QSize(621, 223));
    EXPECT_LE((w->frameGeometry().center() - w->screen()->availableGeometry().center()).manhattanLength(), 2);
    const auto branco = [](QWidget* painel) {
      return painel->autoFillBackground() && painel->palette().color(QPalette::Window) == QColor(Qt::white);
    };
    EXPECT_TRUE(branco(w->DBText1->parentWidget()));
    EXPECT_EQ(w->DBText1->parentWidget()->height(), 53);
    EXPECT_LE(em(w->DBText1->parentWidget()).top(), 12) << "at the top";
    EXPECT_LT(em(w->DBText1).bottom(), em(w->edtQuantidade).top()) << "the name above the quantity";
    EXPECT_TRUE(branco(w->edtQuantidade->parentWidget()));
    EXPECT_TRUE(w->DBText1->wordWrap());
    EXPECT_EQ(w->edtQuantidade->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_FALSE(w->edtQuantidade->hasFrame());
    for (QPushButton* b : {w->btnAumentar, w->btnDiminuir}) EXPECT_EQ(b->size(), QSize(80, 49));
    EXPECT_LT(em(w->btnAumentar).bottom(), em(w->btnDiminuir).top()) << "plus above minus";
    EXPECT_LT(em(w->btnAumentar).right(), em(w->edtQuantidade).left()) << "left of the quantity";
    EXPECT_EQ(w->Confirmar->text(), QStringLiteral("Confirmar"));
    EXPECT_EQ(w->btnVoltar->text(), QStringLiteral("Cancelar"));
    for (QToolButton* b : {w->Confirmar, w->btnVoltar}) EXPECT_EQ(b->size(), QSize(64, 64));
    EXPECT_TRUE(branco(w->Confirmar->parentWidget()));
    EXPECT_EQ(w->Confirmar->parentWidget()->height(), 60);
    auto* rotulo = w->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Total Item"));
    EXPECT_LT(em(rotulo).bottom(), em(w->lbTotalItem).top()) << "the label above the total";
    EXPECT_LT(em(w->btnVoltar).right(), em(w->lbTotalItem).left()) << "the buttons beside the total";
    EXPECT_LT(em(w->edtQuantidade).bottom(), em(w->Confirmar).top()) << "the buttons below the quantity";
    QWidget* teclado = w->findChild<QWidget*>(QStringLiteral("TouchKeyboard1"));
    ASSERT_TRUE(teclado);
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("tecla0"))->parentWidget(), teclado);
    EXPECT_TRUE(branco(teclado));
    EXPECT_EQ(teclado->width(), 220);
    EXPECT_LT(em(w->edtQuantidade).right(), em(teclado).left()) << "the keypad at the right";
    w->reject();
  });
  EXPECT_FALSE(tratador(p));
  EXPECT_TRUE(visto);
}

TEST(InsereProduto, AQuantityThatIsNoNumberIsRefusedWithAMessageAndTheWindowStays)
{
  bv::LigaTablesDialogsUi();
  const auto presenter = bvtest::PresenterTeste::Instala();
  const auto tratador = bv::ui::TratadorDe(bv::pdv::ganchos::JanelaInsereProduto.Nome());
  ASSERT_TRUE(tratador);
  TPedidoInsereProduto p;
  p.Preco = 2;
  p.Quantidade = 1;
  bool aberta = false;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<TFInsereProduto*>(QApplication::activeModalWidget());
    ASSERT_TRUE(w);
    w->edtQuantidade->setText(QStringLiteral("1,000,21"));
    w->Confirmar->click();
    aberta = w->isVisible();
    // Typed again, it sells.
    w->edtQuantidade->setText(QStringLiteral("2,5"));
    w->Confirmar->click();
  });
  EXPECT_TRUE(tratador(p));
  EXPECT_TRUE(aberta);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Quantidade Inválida!")});
  EXPECT_DOUBLE_EQ(p.Quantidade, 2.5);
  bv::ui::SetPresenter(nullptr);
}

} // namespace

} // namespace test_insereproduto
