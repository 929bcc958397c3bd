// The operator shift windows offscreen: the operator selection, the supply and withdrawal window, the
// blind count-up and the supervisor menu, each driven with its keys.
#include "frame/uDM1.h"
#include "platform/db/Query.h"
#include "support/bvTestJanelaCaixa.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "till/bvGanchosOperador.h"
#include "till/bvLigacaoTill.h"
#include "till/ui/bvLigacaoTillUi.h"
#include "till/ui/uOperadorJanelas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace test_turnos_ui {

namespace {

class JanelasTurno : public bvtest::JanelaCaixa {
protected:
  void SetUp() override
  {
    Executa("delete from conferenciafechamento; delete from operadordecaixa; delete from movimentoacumulado; "
            "delete from caixa where codcaixa = 1; delete from formapagamento; delete from planoconta;"
            "delete from configuracao; delete from configuracao2; "
            "insert into configuracao (supervisor) values (true); insert into configuracao2 default values;"
            "delete from funcionario where codfuncionario in (61, 62);"
            "insert into funcionario (codfuncionario, usuario, senha, nome, inativo, tipousuario) values "
            "(61, 'jo', 'j', 'Jo Caixa', false, 'PDV'), (62, 'lu', 'l', 'Lu Inativa', true, 'PDV');"
            "insert into caixa (codcaixa, numerocaixa, status, operadoraberto) values (1, '007', 'Livre', false);"
            "insert into planoconta (codplanoconta, descicao, tipo) values (1, 'Suprimento', 'E'), "
            "(2, 'Sangria', 'S');"
            "insert into formapagamento (codformapagamento, descricao, nomepagamentonfce, exibirpdv) values "
            "(1, 'Dinheiro', 'Dinheiro', true), (2, 'Cartão', 'Cartão', true);"
            "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, datainicial) values (90, 1, now())");
    AbreCaixa();
  }
};

TEST_F(JanelasTurno, TheOperatorWindowChoosesAnActiveEmployee)
{
  TSelecionaOperadorRegras r;
  TFSelecionaOperador w(r);
  Mostra(w);
  EXPECT_EQ(w.windowTitle(), "Operador de Caixa");
  const int inativa = w.DBLookupComboBox1->findText("Lu Inativa");
  ASSERT_GT(inativa, 0);
  w.DBLookupComboBox1->setCurrentIndex(inativa);
  w.BitBtn1->click();
  EXPECT_TRUE(w.isVisible()) << "an inactive employee keeps the window open";
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Funcionário Inativo"));
  QTest::keyClick(w.DBLookupComboBox1, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible()) << "Esc does nothing";
  w.DBLookupComboBox1->setCurrentIndex(w.DBLookupComboBox1->findText("Jo Caixa"));
  w.BitBtn1->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(r.codoperador, 61);
  EXPECT_EQ(r.Usuario, "jo");
}

TEST_F(JanelasTurno, TheSupplyWindowReadsABrazilianAmountAndEscCancels)
{
  TSuprimentoSangriaRegras r;
  r.Titulo = "Suprimento";
  r.RotuloValor = "Valor do Suprimento";
  r.Contas = {{0, ""}, {1, "Suprimento"}};
  r.Clientes = {{0, ""}};
  r.Conta = 1;
  {
    TFSuprimentoSangria w(r);
    Mostra(w);
    EXPECT_EQ(w.windowTitle(), "Suprimento");
    EXPECT_EQ(w.Label1->text(), "Valor do Suprimento");
    EXPECT_EQ(w.dblPlanoConta->currentText(), "Suprimento");
    EXPECT_EQ(w.edtValorSupSang->text(), "0,00");
    EXPECT_TRUE(w.edtValorSupSang->hasFocus());
    QTest::keyClicks(w.edtValorSupSang, "1.500,00");
    QTest::keyClick(w.edtValorSupSang, Qt::Key_Return);
    EXPECT_TRUE(w.edtMotivo->hasFocus()) << "Enter moves on";
    QTest::keyClicks(w.edtMotivo, "troco");
    w.BitBtn1->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(r.Valor, Currency(1500));
  EXPECT_EQ(r.Motivo, "troco");
  EXPECT_EQ(r.Conta, 1);
  // A text that is no number stays in the window; Esc then hands back 0.
  TFSuprimentoSangria w(r);
  Mostra(w);
  const QString mostrado = w.edtValorSupSang->text();
  QTest::keyClicks(w.edtValorSupSang, "abc");
  EXPECT_EQ(w.edtValorSupSang->text(), mostrado) << "letters are refused as they are typed";
  w.edtValorSupSang->setText("abc");
  w.BitBtn1->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Valor Inválido!"));
  QTest::keyClick(w.edtValorSupSang, Qt::Key_Escape);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(r.Valor, Currency());
}

TEST_F(JanelasTurno, TheCountUpMovesOnWithEnterAndStoresTheAmounts)
{
  TConferenciaFechamentoRegras r(dm->GetConn(), 90);
  r.Prepara();
  TFConferenciaFechamento w(r);
  Mostra(w);
  ASSERT_EQ(w.FEdits.size(), 2);
  EXPECT_TRUE(w.FEdits[0]->hasFocus());
  QTest::keyClicks(w.FEdits[0], "1.5x00,00");
  QTest::keyClick(w.FEdits[0], Qt::Key_Return);
  EXPECT_TRUE(w.FEdits[1]->hasFocus());
  QTest::keyClick(w.FEdits[1], Qt::Key_Return);
  EXPECT_TRUE(w.btnGravar->hasFocus()) << "the last box leads to Gravar";
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible()) << "Esc does not end the count-up";
  presenter->respostas["Confirma os Valores Informados?"] = true;
  w.btnGravar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  r.Conclui(true);
  EXPECT_EQ(Valor("select string_agg(valor::numeric(15,2)::text, ' ') from conferenciafechamento"), "1500.00");
}

TEST_F(JanelasTurno, F12sMenuFollowsTheTillAndEndsWithEsc)
{
  bv::LigaTill();
  bv::LigaTillUi();
  const auto tratador = bv::ui::TratadorDe(bv::pdv::ganchos::JanelaSupervisor.Nome());
  ASSERT_TRUE(tratador);
  TSupervisorRegras r;
  TFSupervisor w(r);
  Mostra(w);
  EXPECT_TRUE(w.btnAberturaOperador->isEnabled());
  EXPECT_FALSE(w.btnSuprimento->isEnabled());
  EXPECT_FALSE(w.btnFechamentoOperador->isEnabled());
  EXPECT_TRUE(w.btnSaldoOperador->isEnabled());
  // Opening: no operator chosen (the window cancelled), refused, the buttons stay.
  w.btnAberturaOperador->click();
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Não Foi Possível Abrir o Operador."));
  EXPECT_TRUE(w.Panel1->isEnabled());
  Executa("update caixa set operadoraberto = true, codmovimentoacumulado = 90");
  w.HabilitaBotoes();
  EXPECT_FALSE(w.btnAberturaOperador->isEnabled());
  EXPECT_TRUE(w.btnSangria->isEnabled());
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

} // namespace

} // namespace test_turnos_ui
