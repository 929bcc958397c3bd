// The offline till's short settings window offscreen: the stored printer selected while installed, the
// printer written to arquivo.ini only when one is chosen, the pin-pad port always stored, the card client's
// functions one button away and never started again by Confirmar.
#include "maintenance/ui/uConfiguracaoMinima.h"

#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uTEfApiIntf.h"
#include "bvTefContado.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include <gtest/gtest.h>

namespace test_configuracao_minima {

namespace {

// The window reads and stores only the station's till row: the test's station on till 1 (bvTestCaixa.h).
class ConfiguracaoMinima : public bvtest::Caixa {
protected:
  void SetUp() override
  {
    pasta = bvtest::TempDir() + QStringLiteral("/minima/");
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("TaliscopePDV"));
    bv::ui::SetPresenter(presenter); // again when a case sets up anew
    Executa("delete from caixa; insert into caixa (codcaixa, numerocaixa, status, pdvoffline, portapinpad) "
            "values "
            "(1, '001', 'Livre', true, '3')");
    AbreCaixa(1);
    TFConfiguracaoMinima::Impressoras = [] { return QStringList{"Caixa1", "Cozinha"}; };
  }
  void TearDown() override
  {
    Caixa::TearDown();
    bv::app::SetArquivoPrograma(QString());
  }
  // The till row's pin-pad port as stored.
  static QString Porta() { return bvtest::sql::Texto("select portapinpad from caixa where codcaixa = 1"); }
  QString pasta;
};

TEST_F(ConfiguracaoMinima, PrinterAndPinPadPort)
{
  {
    // No stored printer: none selected; Confirmar keeps the key as it was and stores the port.
    TFConfiguracaoMinima w;
    EXPECT_EQ(w.edtPortaPinPad->text(), "3");
    EXPECT_EQ(w.cbImpressora->currentIndex(), -1);
    w.edtPortaPinPad->clear();
    QTest::keyClicks(w.edtPortaPinPad, QStringLiteral("a4 -b."));
    EXPECT_EQ(w.edtPortaPinPad->text(), "4") << "digits only";
    w.edtPortaPinPad->setText(QStringLiteral(" 5 "));
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_TRUE(presenter->Textos().isEmpty()) << "ended without a message";
    EXPECT_EQ(Porta(), "5");
    EXPECT_TRUE(TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA")).isEmpty());
  }
  {
    TFConfiguracaoMinima w;
    w.cbImpressora->setCurrentIndex(1);
    w.btnConfirmar->click();
    EXPECT_EQ(TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA")), "Cozinha");
  }
  {
    // The stored one is selected; one no longer installed leaves none selected.
    TFConfiguracaoMinima w;
    EXPECT_EQ(w.cbImpressora->currentText(), "Cozinha");
    TFConfiguracaoMinima::Impressoras = [] { return QStringList{"Caixa1"}; };
    TFConfiguracaoMinima outra;
    EXPECT_EQ(outra.cbImpressora->currentIndex(), -1);
    outra.btnCancelar->click();
    EXPECT_EQ(TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA")), "Cozinha");
    // Confirmar without a selection keeps the stored name and stores the port.
    TFConfiguracaoMinima semEscolha;
    EXPECT_EQ(semEscolha.cbImpressora->currentIndex(), -1);
    semEscolha.edtPortaPinPad->setText(QStringLiteral("6"));
    semEscolha.btnConfirmar->click();
    EXPECT_EQ(TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA")), "Cozinha");
    EXPECT_EQ(Porta(), "6");
  }
  // Without a card-payment object the ADM TEF button says so.
  TFConfiguracaoMinima w;
  w.btnAdmTef->click();
  EXPECT_EQ(presenter->Textos(), QStringList{"Função Não Disponível!"});
}

// The port is the station's own till's: read from it and stored on it, another till's left alone.
TEST_F(ConfiguracaoMinima, ThePortIsTheCurrentTills)
{
  Executa("insert into caixa (codcaixa, numerocaixa, status, pdvoffline, portapinpad) values "
          "(2, '002', 'Livre', true, '8')");
  AbreCaixa(2);
  TFConfiguracaoMinima w;
  EXPECT_EQ(w.edtPortaPinPad->text(), "8");
  w.edtPortaPinPad->setText(QStringLiteral("9"));
  w.btnConfirmar->click();
  EXPECT_EQ(bvtest::sql::Texto("select string_agg(codcaixa || ':' || portapinpad, ' ' order by codcaixa) from caixa"),
            "1:3 2:9");
}

// A tool window in the middle of the screen, whoever opened it, with its captions and buttons.
TEST_F(ConfiguracaoMinima, TheWindowIsAToolWindowCentredOnTheScreen)
{
  QWidget caixa;
  caixa.setGeometry(10, 10, 200, 150);
  caixa.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&caixa));
  TFConfiguracaoMinima w(&caixa);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Configuração"));
  EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  QStringList rotulos, botoes;
  for (const QLabel* l : w.findChildren<QLabel*>()) rotulos << l->text();
  for (const QPushButton* b : w.findChildren<QPushButton*>()) botoes << b->text();
  EXPECT_EQ(rotulos, (QStringList{"Impressora", "Porta PinPad"}));
  EXPECT_EQ(botoes, (QStringList{"Configurar Balança", "Configurar Gaveta", "ADM TEF", "Confirmar", "Cancelar"}));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QPoint centro = w.screen()->availableGeometry().center();
  const QPoint meio = w.frameGeometry().center();
  EXPECT_LE(std::abs(meio.x() - centro.x()), 3) << meio.x() << " " << centro.x();
  EXPECT_LE(std::abs(meio.y() - centro.y()), 3) << meio.y() << " " << centro.y();
  w.reject();
}

TEST_F(ConfiguracaoMinima, TheScaleAndDrawerButtonsShowTheirSettingsWindows)
{
  TFConfiguracaoMinima w;
  for (auto [botao, janela] : {std::pair{w.btnBalanca, "FConfiguraBalanca"}, std::pair{w.btnGaveta, "FConfiguracaoGaveta"}}) {
    SCOPED_TRACE(janela);
    QString vista;
    QTimer::singleShot(0, &w, [&] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        vista = d->objectName();
        d->reject();
      }
    });
    botao->click();
    EXPECT_EQ(vista, QLatin1String(janela));
  }
  // Cancelar after a choice and a new port stores neither.
  w.cbImpressora->setCurrentIndex(0);
  w.edtPortaPinPad->setText(QStringLiteral("9"));
  w.btnCancelar->click();
  EXPECT_EQ(w.result(), int(QDialog::Rejected));
  EXPECT_EQ(Porta(), "3");
  EXPECT_TRUE(TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA")).isEmpty());
}

// A port that cannot be stored: the failure goes to the caller and the window stays, the printer chosen
// before it already written.
TEST_F(ConfiguracaoMinima, APortThatCannotBeStoredLeavesTheWindowOpen)
{
  struct Recusa {
    Recusa()
    {
      bvtest::caixa::Executa("create function recusa_porta() returns trigger language plpgsql as $$ begin "
              "raise exception 'recusado'; end $$; "
              "create trigger tg_recusa_porta before update on caixa for each row execute function recusa_porta()");
    }
    ~Recusa() { bvtest::caixa::Executa("drop trigger tg_recusa_porta on caixa; drop function recusa_porta()"); }
  };
  TFConfiguracaoMinima w;
  w.cbImpressora->setCurrentIndex(0);
  w.edtPortaPinPad->setText(QStringLiteral("8"));
  {
    Recusa recusa;
    EXPECT_ANY_THROW(emit w.btnConfirmar->clicked()); // the signal itself: click() is no place to unwind through
  }
  EXPECT_NE(w.result(), int(QDialog::Accepted));
  EXPECT_EQ(Porta(), "3");
  EXPECT_EQ(TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA")), "Caixa1");
}

// A till row that cannot be read stops the opening: the failure goes to the caller, no window is shown.
TEST_F(ConfiguracaoMinima, ATillRowThatCannotBeReadLeavesTheWindowUnshown)
{
  Executa("delete from caixa");
  bool mostrada = false;
  QTimer::singleShot(0, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      mostrada = true;
      d->reject();
    }
  });
  EXPECT_ANY_THROW(bv::maint::ui::MostraConfiguracaoMinima());
  QApplication::processEvents();
  EXPECT_FALSE(mostrada);
}

using bvtest::TefContado;

TEST_F(ConfiguracaoMinima, AdmTefRunsTheCardClientAndConfirmarStoresANewPortWithoutStartingItAgain)
{
  auto tef = std::make_shared<TefContado>();
  Tef(tef);
  TFConfiguracaoMinima w;
  w.btnAdmTef->click();
  EXPECT_EQ(tef->administrativas, 1);
  w.edtPortaPinPad->setText(QStringLiteral("7"));
  w.btnConfirmar->click();
  EXPECT_EQ(Porta(), "7");
  EXPECT_EQ(tef->inicializa, 0);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << "no message";
  Tef(nullptr);
}

} // namespace

} // namespace test_configuracao_minima
