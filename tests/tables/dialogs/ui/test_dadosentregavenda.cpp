// The "Dados Entrega" window offscreen: what it shows each time, Enter and Esc; then reached by F12 of the
// payment screen as the program wires it, storing the fee, observation and volumes typed.
#include "entities/sale/Controller.Venda.h"
#include "payment/road/uDadosPagamentoPDV.h"
#include "payment/road/ui/uPagamento.h"
#include "support/bvTestMain.h"
#include "support/bvTestPagamento.h"
#include "tables/dialogs/ui/bvLigacaoTablesDialogsUi.h"
#include "tables/dialogs/ui/uDadosEntregaVenda.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>

namespace test_dadosentregavenda {

BVTEST_USE_QAPPLICATION();

namespace {

// Runs f on the delivery window once it is the active modal window.
void NaJanela(std::function<void(TFDadosEntregaVenda&)> f)
{
  QTimer::singleShot(0, [f] {
    auto* w = qobject_cast<TFDadosEntregaVenda*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    f(*w);
  });
}

TEST(DadosEntregaVenda, EachShowingStartsEmptyOnTheFeeAndEnterEscMoveAndCancel)
{
  double taxa = 7.5;
  QString obs, volumes;
  NaJanela([](TFDadosEntregaVenda& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dados Entrega"));
    for (QToolButton* b : {w.btnConfirmar, w.btnCancelar}) {
      EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
      EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << "the picture above the caption";
    }
    EXPECT_EQ(w.edtValorEntrega->text(), QStringLiteral("7,50"));
    EXPECT_TRUE(w.edtObsEntrega->text().isEmpty());
    EXPECT_EQ(w.focusWidget(), w.edtValorEntrega);
    QTest::keyClicks(w.edtValorEntrega, "12,30");
    QTest::keyClick(w.edtValorEntrega, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.edtObsEntrega);
    QTest::keyClicks(w.edtObsEntrega, " portao azul ");
    QTest::keyClick(w.edtObsEntrega, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.edtVolumesEntrega);
    QTest::keyClicks(w.edtVolumesEntrega, "2");
    w.btnConfirmar->setFocus();
    QTest::keyClick(w.btnConfirmar, Qt::Key_Return); // Enter on the focused button presses it
  });
  ASSERT_TRUE(TFDadosEntregaVenda::Edita(taxa, obs, volumes));
  EXPECT_DOUBLE_EQ(taxa, 12.3);
  EXPECT_EQ(obs, QStringLiteral(" portao azul "));
  EXPECT_EQ(volumes, QStringLiteral("2"));

  // A second sale: nothing of the first typed shows; Esc in a field cancels.
  NaJanela([](TFDadosEntregaVenda& w) {
    EXPECT_TRUE(w.edtObsEntrega->text().isEmpty());
    EXPECT_TRUE(w.edtVolumesEntrega->text().isEmpty());
    w.edtObsEntrega->setFocus();
    QTest::keyClicks(w.edtObsEntrega, "x");
    QTest::keyClick(w.edtObsEntrega, Qt::Key_Escape);
  });
  EXPECT_FALSE(TFDadosEntregaVenda::Edita(taxa, obs, volumes));
  EXPECT_DOUBLE_EQ(taxa, 12.3);
  // Esc with a button holding the keyboard cancels too.
  NaJanela([](TFDadosEntregaVenda& w) {
    w.btnConfirmar->setFocus();
    QTest::keyClick(w.btnConfirmar, Qt::Key_Escape);
  });
  EXPECT_FALSE(TFDadosEntregaVenda::Edita(taxa, obs, volumes));
  EXPECT_DOUBLE_EQ(taxa, 12.3);
}

// The same window shown again starts without the observation and the volumes typed before; the fee stays.
// The fee as the operator types it: with the currency sign, grouped thousands, a keypad's point, or none.
TEST(DadosEntregaVenda, TheFeeIsReadAsTheOperatorTypesIt)
{
  const struct {
    const char* texto;
    bool aceita;
    double taxa;
  } casos[] = {{"7,50", true, 7.5},      {"1.234,56", true, 1234.56}, {"12.50", true, 12.5},
               {"R$ 3,00", true, 3},     {"", true, 0},               {"doze", false, 0}};
  TFDadosEntregaVenda w;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    w.edtValorEntrega->setText(QString::fromUtf8(c.texto));
    double taxa = -1;
    EXPECT_EQ(w.LeTaxa(taxa), c.aceita);
    if (c.aceita) EXPECT_DOUBLE_EQ(taxa, c.taxa);
  }
}

TEST(DadosEntregaVenda, TheSameWindowShownAgainStartsEmpty)
{
  TFDadosEntregaVenda w;
  w.MostraTaxa(3);
  w.show();
  w.edtObsEntrega->setText(QStringLiteral("portao azul"));
  w.edtVolumesEntrega->setText(QStringLiteral("2"));
  w.hide();
  w.show();
  EXPECT_TRUE(w.edtObsEntrega->text().isEmpty());
  EXPECT_TRUE(w.edtVolumesEntrega->text().isEmpty());
  EXPECT_EQ(w.edtValorEntrega->text(), QStringLiteral("3,00"));
  w.hide();
}

// A tool window without border icons, fixed at 665 x 298, centred on the screen and not on the window under it; each
// field below its label in tab order, the fonts of the window, the two buttons side by side at the bottom left.
TEST(DadosEntregaVenda, ItsLayoutAndPlaceOnTheScreen)
{
  QWidget tela;
  tela.setGeometry(10, 10, 200, 150);
  tela.show();
  tela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
  double taxa = 0;
  QString obs, volumes;
  NaJanela([](TFDadosEntregaVenda& w) {
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(w.size(), QSize(665, 298));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed size";
    EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2);
    const struct {
      QWidget* campo;
      const char* rotulo;
      int pixels;
    } campos[] = {{w.edtValorEntrega, "Taxa Entrega", 27}, {w.edtObsEntrega, "Observação", 21},
                  {w.edtVolumesEntrega, "Volumes", 21}};
    QWidget* anterior = nullptr;
    for (const auto& c : campos) {
      SCOPED_TRACE(c.rotulo);
      QLabel* rotulo = nullptr;
      for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == QString::fromUtf8(c.rotulo)) rotulo = l;
      ASSERT_NE(rotulo, nullptr);
      EXPECT_EQ(rotulo->font().family(), QStringLiteral("Tahoma"));
      EXPECT_EQ(rotulo->font().pixelSize(), 27);
      EXPECT_EQ(c.campo->font().family(), QStringLiteral("Tahoma"));
      EXPECT_EQ(c.campo->font().pixelSize(), c.pixels);
      EXPECT_LE(rotulo->geometry().bottom(), c.campo->geometry().top()) << "the label above its field";
      if (anterior) {
        EXPECT_LT(anterior->geometry().bottom(), rotulo->geometry().top());
        anterior->setFocus();
        QTest::keyClick(anterior, Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), c.campo) << "Tab goes on to it";
      }
      anterior = c.campo;
    }
    EXPECT_EQ(w.btnConfirmar->text(), QStringLiteral("Confirmar"));
    EXPECT_EQ(w.btnCancelar->text(), QStringLiteral("Cancelar"));
    EXPECT_LT(anterior->geometry().bottom(), w.btnConfirmar->geometry().top());
    QTest::keyClick(anterior, Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), w.btnConfirmar);
    QTest::keyClick(w.btnConfirmar, Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), w.btnCancelar);
    EXPECT_EQ(w.btnConfirmar->geometry().top(), w.btnCancelar->geometry().top());
    EXPECT_LT(w.btnConfirmar->geometry().right(), w.btnCancelar->geometry().left());
    EXPECT_LT(w.btnCancelar->geometry().right(), w.width() / 2) << "at the bottom left";
    w.btnCancelar->click();
  });
  EXPECT_FALSE(TFDadosEntregaVenda::Edita(taxa, obs, volumes));
}

class EntregaNaTelaPagamento : public bvtest::AmbientePagamento {
protected:
  void TearDown() override
  {
    w.reset();
    AmbientePagamento::TearDown();
  }
  std::unique_ptr<TFPagamento> w;
};

TEST_F(EntregaNaTelaPagamento, F12OpensTheWindowWithTheDefaultFeeAndStoresWhatIsConfirmed)
{
  bv::LigaTablesDialogsUi();
  Config(QStringLiteral("pdvtavaentrega = 7.5"));
  NovoModulo();
  DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
  w = std::make_unique<TFPagamento>();
  w->show();
  QApplication::processEvents();
  NaJanela([](TFDadosEntregaVenda& d) {
    EXPECT_EQ(d.edtValorEntrega->text(), QStringLiteral("7,50"));
    d.edtValorEntrega->setText(QStringLiteral("abc")); // not an amount: told, the window stays
    d.btnConfirmar->click();
    EXPECT_TRUE(d.isVisible());
    d.edtValorEntrega->setText(QStringLiteral("9,00"));
    d.edtObsEntrega->setText(QStringLiteral(" frágil "));
    d.edtVolumesEntrega->setText(QStringLiteral(" 2 caixas ")); // free text, taken as typed
    d.btnConfirmar->click();
  });
  QTest::keyClick(w.get(), Qt::Key_F12);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Taxa de Entrega Inválida!")});
  EXPECT_EQ(Valor("select valorfrete::numeric(15, 2) || '|' || entrega || '|' || entrega_obs || '|' || "
                  "entrega_volumes from venda where codvenda = 10"),
            QStringLiteral("9.00|true|frágil|2 caixas"));
}

// Nothing is required: confirmed with every field empty, the fee is none and the texts are empty.
TEST_F(EntregaNaTelaPagamento, ConfirmedWithEveryFieldEmpty)
{
  double taxa = 4;
  QString obs = QStringLiteral("antes"), volumes = QStringLiteral("antes");
  NaJanela([](TFDadosEntregaVenda& w) {
    w.edtValorEntrega->clear();
    w.btnConfirmar->click();
    if (w.isVisible()) w.reject();
  });
  ASSERT_TRUE(TFDadosEntregaVenda::Edita(taxa, obs, volumes));
  EXPECT_DOUBLE_EQ(taxa, 0);
  EXPECT_TRUE(obs.isEmpty());
  EXPECT_TRUE(volumes.isEmpty());
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

} // namespace

} // namespace test_dadosentregavenda
