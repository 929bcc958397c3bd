// The NFC-e or Pedido choice after payment, as the till asks for it, answered by keys alone: the focus starts
// on "NFC-e"; Enter, the keypad's Enter or Space press the focused button, Ctrl+N and Ctrl+P choose from
// anywhere, Esc leaves the window open.
#include "platform/ui/bvJanelasPedidas.h"
#include "support/bvTestMain.h"
#include "tables/orderroute/uPDVPedido.h"
#include "tables/orderroute/ui/bvLigacaoTablesOrderRouteUi.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <vector>

namespace test_selecionatipovenda_ui {

// Runs the real modal dialog through the handler registered as "TFSelecionaTipoVenda" once
// LigaTablesOrderRouteUi has been called. Because the handler blocks until the dialog closes, each
// test first queues a lambda on a zero timer, and the dialog's own event loop then runs it. The
// lambda finds the window through activeModalWidget, checks it or types into it, and makes sure it
// ends closed. What it saw returns through locals captured by reference, and the operator's choice
// through the handler's bool.
BVTEST_USE_QAPPLICATION();

namespace {

struct Tecla {
  Qt::Key key;
  Qt::KeyboardModifiers mod = Qt::NoModifier;
};

TEST(SelecionaTipoVenda, TheKeyboardChoosesNFCeOrPedido)
{
  bv::LigaTablesOrderRouteUi();
  const bv::ui::TratadorJanela mostra = bv::ui::TratadorDe(QStringLiteral("TFSelecionaTipoVenda"));
  ASSERT_TRUE(mostra);
  struct Caso {
    const char* nome;
    std::vector<Tecla> teclas;
    // The handler's expected result: true for Pedido, false for NFC-e. A rejected dialog also
    // gives false, so this value alone cannot prove that NFC-e was chosen; fechou supplies the
    // rest.
    bool pedido;
  };
  const Caso casos[] = {
      {"Enter on the first focus", {{Qt::Key_Return}}, false},
      {"Tab to Pedido, Enter", {{Qt::Key_Tab}, {Qt::Key_Return}}, true},
      {"Tab, Shift+Tab, the keypad's Enter",
       {{Qt::Key_Tab}, {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Enter, Qt::KeypadModifier}},
       false},
      {"Tab, Space", {{Qt::Key_Tab}, {Qt::Key_Space}}, true},
      {"Ctrl+P", {{Qt::Key_P, Qt::ControlModifier}}, true},
      {"Tab, Ctrl+N", {{Qt::Key_Tab}, {Qt::Key_N, Qt::ControlModifier}}, false},
      {"Esc, then Tab, Enter", {{Qt::Key_Escape}, {Qt::Key_Tab}, {Qt::Key_Return}}, true},
      {"P and N alone choose nothing", {{Qt::Key_P}, {Qt::Key_N}, {Qt::Key_Return}}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TPedidoSelecionaTipoVenda pedido;
    pedido.Troco = QStringLiteral("Troco: R$ 2,50");
    bool fechou = false;
    // Must be queued before mostra is called, since nothing after that call runs until the dialog
    // has closed.
    QTimer::singleShot(0, [&] {
      ASSERT_TRUE(
          QTest::qWaitFor([] { return QApplication::activeModalWidget() && QApplication::focusWidget(); }));
      QWidget* janela = QApplication::activeModalWidget();
      EXPECT_TRUE(janela->findChild<QLabel*>(QStringLiteral("lbTroco"))->text() == pedido.Troco);
      EXPECT_EQ(QApplication::focusWidget(), janela->findChild<QPushButton*>(QStringLiteral("btnNFCe")))
          << "the focus starts on NFC-e";
      for (const char* botao : {"btnNFCe", "btnPedido"}) {
        const QPushButton* b = janela->findChild<QPushButton*>(QString::fromLatin1(botao));
        EXPECT_EQ(b->palette().color(QPalette::ButtonText), janela->palette().color(QPalette::Highlight))
            << botao << ": its caption in the highlight colour";
      }
      for (const Tecla& t : c.teclas) {
        // Checked before every key, so a case also proves that its earlier keys left the window
        // open. In "Esc, then Tab, Enter" this is what fails if Esc closes it.
        ASSERT_TRUE(janela->isVisible()) << "closed before its last key";
        // The focus is looked up again for each key because Tab moves it: Tab goes to Pedido,
        // Shift+Tab back to NFC-e, and the keypad's Enter then gives false.
        QTest::keyClick(QApplication::focusWidget(), t.key, t.mod);
      }
      // Read before the fallback below, which hides the window itself and would make every case
      // look closed by its keys.
      fechou = !janela->isVisible();
      // Without this a case whose keys choose nothing would keep mostra blocked for good.
      if (!fechou) static_cast<QDialog*>(janela)->done(QDialog::Rejected);
    });
    const bool pedidoEscolhido = mostra(pedido);
    EXPECT_TRUE(fechou) << "the last key closes it";
    EXPECT_EQ(pedidoEscolhido, c.pedido);
  }
}

// Borderless and centred on the screen, not on the window under it; "&NFC-e" left of "&Pedido" in bold
// 16-pixel Tahoma, the change below in 31-pixel Arial.
TEST(SelecionaTipoVenda, ABorderlessWindowCentredOnTheScreen)
{
  bv::LigaTablesOrderRouteUi();
  // An active window near the top left corner, its centre at about (110, 85), so that a dialog
  // centred on it would miss the screen's centre.
  QWidget caixa;
  caixa.setGeometry(10, 10, 200, 150);
  caixa.show();
  caixa.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&caixa));
  TPedidoSelecionaTipoVenda pedido;
  pedido.Troco = QStringLiteral("Troco: R$ 0,00");
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
    QWidget* janela = QApplication::activeModalWidget();
    EXPECT_EQ(janela->objectName(), QStringLiteral("FSelecionaTipoVenda"));
    EXPECT_TRUE(janela->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(janela->isModal());
    // Centres are whole pixels, so rounding may shift each axis by one: (1, 1) gives 2 and still
    // passes.
    EXPECT_LE((janela->frameGeometry().center() - janela->screen()->availableGeometry().center()).manhattanLength(),
              2);
    const QPushButton* nfce = janela->findChild<QPushButton*>(QStringLiteral("btnNFCe"));
    const QPushButton* ped = janela->findChild<QPushButton*>(QStringLiteral("btnPedido"));
    EXPECT_EQ(nfce->text(), QStringLiteral("&NFC-e"));
    EXPECT_EQ(ped->text(), QStringLiteral("&Pedido"));
    // QRect's right is left + width - 1, so buttons that touch without overlapping still pass.
    EXPECT_LT(nfce->geometry().right(), ped->geometry().left());
    for (const QPushButton* b : {nfce, ped}) {
      EXPECT_EQ(b->font().family(), QStringLiteral("Tahoma"));
      EXPECT_EQ(b->font().pixelSize(), 16);
      EXPECT_TRUE(b->font().bold());
      EXPECT_EQ(b->palette().color(QPalette::ButtonText), janela->palette().color(QPalette::Highlight));
    }
    const QLabel* troco = janela->findChild<QLabel*>(QStringLiteral("lbTroco"));
    EXPECT_EQ(troco->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(troco->font().pixelSize(), 31);
    EXPECT_GT(troco->geometry().top(), nfce->geometry().bottom());
    static_cast<QDialog*>(janela)->done(QDialog::Rejected);
  });
  EXPECT_FALSE(bv::ui::TratadorDe(QStringLiteral("TFSelecionaTipoVenda"))(pedido));
}

} // namespace

} // namespace test_selecionatipovenda_ui
