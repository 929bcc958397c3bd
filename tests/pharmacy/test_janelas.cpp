// The pharmacy's windows offscreen: their keys and buttons reach the rules and the refusals keep them
// open.
#include "ambiente_farmacia.h"
#include "pharmacy/ui/bvLigacaoPharmacyUi.h"
#include "pharmacy/ui/uJanelasFarmacia.h"
#include "platform/ui/bvJanelasPedidas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace test_janelas {

namespace {

using namespace bv::farmacia;
using namespace bv::farmacia::ui;

class Janelas : public bvtest::AmbienteFarmacia {};

TEST_F(Janelas, EveryPharmacyWindowHasItsHandler)
{
  bv::LigaPharmacyUi();
  for (const char* nome : {"TFListaMedicamentos", "TFReceita", "TFPesquisaPrescritor", "TFCadastroPrescritor",
                           "TFListaFP", "TFSolicitacaoFP", "TFLocalizaProdutoFP", "TFAlterarDadosProdutoFP",
                           "TFEstornoFP"})
    EXPECT_TRUE(bv::ui::TratadorDe(QString::fromLatin1(nome))) << nome;
}

TEST_F(Janelas, ThePrescriberRegisterStaysOpenUntilItsFieldsAreFilled)
{
  TCadastroPrescritorRegras r;
  TFCadastroPrescritor w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.edtNome->setText(QStringLiteral("Dra. Ana"));
  w.cbbConselho->setCurrentText(QStringLiteral("CRM"));
  w.cbbUF->setCurrentText(QStringLiteral("SP"));
  QTest::mouseClick(w.btnConfirmar, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{"Verifique Os Campos Em Negrito!"});
  EXPECT_TRUE(w.isVisible());
  w.edtInscricao->setText(QStringLiteral("998877"));
  w.edtTelefone01->setFocus();
  QTest::keyClicks(w.edtTelefone01, QStringLiteral("11987654321"));
  QTest::keyClick(w.edtTelefone01, Qt::Key_Return); // Enter moves on: the phone mask
  EXPECT_EQ(w.edtTelefone01->text(), "(11)98765-4321");
  QTest::mouseClick(w.btnConfirmar, Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(r.P.Inscricao, "998877");
}

TEST_F(Janelas, TheRequestWindowStartsOneRequestByTheCPFAndRefusesAnEmptyPreAuthorisation)
{
  TSolicitacaoFPRegras r;
  TFSolicitacaoFP w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_FALSE(w.btnVender->isEnabled());
  EXPECT_FALSE(w.lbNsu->isVisible());
  w.edtCPF->setFocus();
  QTest::keyClicks(w.edtCPF, QStringLiteral("11144477735"));
  QTest::keyClick(w.edtCPF, Qt::Key_Return);
  EXPECT_EQ(w.edtCPF->text(), "111.444.777-35");
  EXPECT_FALSE(w.edtCPF->isEnabled());
  EXPECT_FALSE(w.btnPesquisaCliente->isEnabled());
  EXPECT_EQ(Valor("select count(*) || '/' || max(cpf) from farmaciapopular"), "1/111.444.777-35");
  QTest::mouseClick(w.btnPreAutorizar, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(),
            QStringList{"Solicitação sem Medicamentos, Insira ao menos um Medicamento Para Continuar"});
  // A medicine typed by its bar code fills the fields; Inserir without the daily quantity is refused.
  w.edtCodigo->setFocus();
  w.edtCodigo->setText(QStringLiteral("7896004700014"));
  w.edtQtd->setFocus();
  EXPECT_EQ(w.edtMedicamento->text(), "Losartana 50mg");
  EXPECT_TRUE(w.btnInserir->isEnabled());
  presenter->vistos.clear();
  QTest::mouseClick(w.btnInserir, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{"Informe a Quantidade de Comp /ML dia!"});
  w.edtQtdDia->setText(QStringLiteral("2"));
  QTest::mouseClick(w.btnInserir, Qt::LeftButton);
  EXPECT_EQ(w.grdItens->rowCount(), 1);
}

TEST_F(Janelas, TheListRefusesAReversalOfNothing)
{
  TListaFPRegras r;
  r.IniciaLista();
  TFListaFP w(r);
  w.show();
  EXPECT_EQ(w.grdLista->rowCount(), 0);
  QTest::mouseClick(w.btnEstornar, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{"Não Existe Solicitação Para Ser Estornada"});
  EXPECT_TRUE(w.isVisible());
}

} // namespace

} // namespace test_janelas
