// The offline till's short settings window offscreen: the stored printer selected while installed, the
// printer written to arquivo.ini only when one is chosen, the pin-pad port always stored.
#include "maintenance/ui/uConfiguracaoMinima.h"

#include "frame/bvPrograma.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace test_configuracao_minima {

namespace {

class ConfiguracaoMinima : public ::testing::Test {
protected:
  void SetUp() override
  {
    pasta = bvtest::TempDir() + QStringLiteral("/minima/");
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("TaliscopePDV"));
    presenter = bvtest::PresenterTeste::Instala();
    bvtest::OpenConnection(bvtest::PgSchema())
        ->ExecSQL(QStringLiteral("delete from caixa; insert into caixa (codcaixa, numerocaixa, status, pdvoffline, "
                                 "portapinpad) values (1, '001', 'Livre', true, '3')"));
    dm = std::make_unique<TDM1>();
    bvtest::SetCoordinates(dm->ZConnection1, bvtest::PgSchema());
    dm->ZConnection1.Connect();
    dm->QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(1);
    dm->QCaixa.Open();
    TFConfiguracaoMinima::Impressoras = [] { return QStringList{"Caixa1", "Cozinha"}; };
  }
  void TearDown() override
  {
    dm.reset();
    bv::ui::SetPresenter(nullptr);
    bv::app::SetArquivoPrograma(QString());
  }
  static QString Porta()
  {
    auto c = bvtest::OpenConnection(bvtest::PgSchema());
    bv::db::Query q(c.get());
    q.SetSQL(QStringLiteral("select portapinpad from caixa where codcaixa = 1"));
    q.Open();
    return q.Fields(0).AsString();
  }
  QString pasta;
  std::unique_ptr<TDM1> dm;
  std::shared_ptr<bvtest::PresenterTeste> presenter;
};

TEST_F(ConfiguracaoMinima, PrinterAndPinPadPort)
{
  {
    // No stored printer: none selected; Confirmar keeps the key as it was and stores the port.
    TFConfiguracaoMinima w;
    EXPECT_EQ(w.edtPortaPinPad->text(), "3");
    EXPECT_EQ(w.cbImpressora->currentIndex(), -1);
    w.edtPortaPinPad->setText(QStringLiteral(" 5 "));
    w.btnConfirmar->click();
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
  }
  // Without a card-payment object the ADM TEF button says so.
  TFConfiguracaoMinima w;
  w.btnAdmTef->click();
  EXPECT_EQ(presenter->Textos(), QStringList{"Função Não Disponível!"});
}

} // namespace

} // namespace test_configuracao_minima
