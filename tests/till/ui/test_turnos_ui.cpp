// The operator shift windows offscreen: the operator selection, the supply and withdrawal window, the
// blind count-up and the supervisor menu, each driven with its keys.
#include "frame/uFuncoesUteis.h"
#include "frame/ui/bvLigacaoFrameUi.h"
#include "platform/db/Query.h"
#include "platform/report/bvRelatorio.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestJanelaCaixa.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "till/bvGanchosOperador.h"
#include "till/bvGanchosPDV.h"
#include "till/bvLigacaoTill.h"
#include "till/ui/bvLigacaoTillUi.h"
#include "till/ui/uOperadorJanelas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace test_turnos_ui {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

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

// Runs passo from the running event loop (a modal window's own included) once pronto holds. After a
// generous bound the modal window is closed instead, so a window that never comes fails the test.
void Quando(std::function<bool()> pronto, std::function<void()> passo)
{
  auto* t = new QTimer(qApp);
  const QDeadlineTimer limite(30000);
  QObject::connect(t, &QTimer::timeout, [t, pronto, passo, limite] {
    const bool vencido = limite.hasExpired();
    if (!vencido && !pronto()) return;
    t->stop();
    t->deleteLater();
    if (!vencido) return passo();
    ADD_FAILURE() << "the awaited window never came";
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
  t->start(5);
}

TEST_F(JanelasTurno, TheOperatorWindowChoosesAnActiveEmployee)
{
  TSelecionaOperadorRegras r;
  // Shown on the empty row with the keyboard on the list; Enter moves on as Tab; a name chosen and the
  // window left by "Cancelar" or by its title bar chooses nobody.
  for (const bool cancela : {true, false}) {
    TFSelecionaOperador w(r);
    Mostra(w);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(w.DBLookupComboBox1->currentIndex(), 0);
    EXPECT_EQ(w.DBLookupComboBox1->currentText(), QString());
    EXPECT_TRUE(TemTeclado(&w, w.DBLookupComboBox1));
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(TemTeclado(&w, w.BitBtn1)) << "Enter moves on";
    EXPECT_TRUE(w.isVisible()) << "Enter only moves";
    w.DBLookupComboBox1->setCurrentIndex(w.DBLookupComboBox1->findText("Jo Caixa"));
    if (cancela)
      w.BitBtn2->click();
    else
      w.close();
    EXPECT_EQ(w.result(), QDialog::Rejected) << cancela;
    EXPECT_EQ(r.codoperador, 0) << cancela;
  }
  TFSelecionaOperador w(r);
  Mostra(w);
  EXPECT_EQ(w.windowTitle(), "Operador de Caixa");
  QStringList rotulos;
  for (const QLabel* l : w.findChildren<QLabel*>())
    rotulos << l->text();
  EXPECT_EQ(rotulos, QStringList{"Operador"});
  EXPECT_EQ(w.BitBtn1->text() + u'|' + w.BitBtn2->text(), "Confirmar|Cancelar");
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2)
      << "centred on the screen";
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
  r.RotuloMotivo = "Motivo do Suprimento";
  r.Contas = {{0, ""}, {1, "Suprimento"}};
  r.Clientes = {{0, ""}};
  r.Conta = 1;
  bv::LigaFrameUi(); // the frame's routines the window calls (its keypad's)
  {
    TFSuprimentoSangria w(r);
    Mostra(w);
    // Outside the touch modes the keypad goes and the window keeps the width of its main panel.
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("pnTeclado"))->isHidden());
    EXPECT_EQ(w.width(), 361);
    EXPECT_EQ(w.windowTitle(), "Suprimento");
    EXPECT_EQ(w.Label1->text(), "Valor do Suprimento");
    EXPECT_EQ(QStringList({w.Label2->text(), w.Label3->text(), w.lbCliente->text(), w.BitBtn1->text(), w.BitBtn2->text()}),
              QStringList({"Motivo do Suprimento", "Plano de Contas", "Cliente", "Confirmar", "Cancelar"}));
    EXPECT_EQ(w.dblPlanoConta->currentText(), "Suprimento");
    EXPECT_EQ(w.edtValorSupSang->text(), "0,00");
    EXPECT_TRUE(w.edtValorSupSang->hasFocus());
    QTest::keyClicks(w.edtValorSupSang, "1.500,00");
    QTest::keyClick(w.edtValorSupSang, Qt::Key_Return);
    EXPECT_TRUE(w.edtMotivo->hasFocus()) << "Enter moves on";
    // Then the account and the customer, in this order, and back to the value.
    for (QWidget* proximo : std::initializer_list<QWidget*>{w.dblPlanoConta, w.dblCliente, w.BitBtn1}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), proximo) << proximo->objectName().toStdString();
    }
    w.edtMotivo->setFocus();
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

// The withdrawal window: a tool window without title-bar buttons, its keypad left to the touch modes by width,
// and "Limpar" in a choice's pop-up menu leaving it without a choice.
TEST_F(JanelasTurno, TheWithdrawalWindowIsAToolWindowAndLimparEmptiesAChoice)
{
  TSuprimentoSangriaRegras r;
  r.Valor = Currency(80);
  r.Contas = {{0, ""}, {2, "Sangria"}};
  r.Clientes = {{0, ""}, {7, "Ana"}};
  r.Conta = 2;
  r.Cliente = 7;
  QWidget* teclado = nullptr;
  bool pelaLargura = false;
  bv::ganchos::OcultaTeclado = [&](QWidget* f, bool largura) {
    teclado = f;
    pelaLargura = largura;
  };
  TFSuprimentoSangria w(r);
  Mostra(w);
  bv::LigaFrameUi(); // the real hooks again
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
  EXPECT_EQ(teclado, &w);
  EXPECT_TRUE(pelaLargura);
  EXPECT_EQ(w.size(), QSize(556, 280)) << "the keypad is the hook's to hide";
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2)
      << "centred on the screen";
  EXPECT_EQ(w.grab().toImage().pixelColor(1, 1), QColor(102, 151, 216));
  EXPECT_EQ(w.Label4->text(), QStringLiteral("F10 - Menu Fiscal "));
  EXPECT_TRUE(w.edtValorSupSang->selectedText() == w.edtValorSupSang->text() && !w.edtValorSupSang->text().isEmpty())
      << "typing replaces the value shown";
  EXPECT_EQ(w.dblCliente->currentText(), "Ana");
  for (QComboBox* c : {w.dblPlanoConta, w.dblCliente}) {
    auto* mi = w.findChild<QAction*>(QStringLiteral("mi") + c->objectName());
    ASSERT_NE(mi, nullptr) << c->objectName().toStdString();
    EXPECT_EQ(mi->text(), "Limpar");
    EXPECT_NE(w.findChild<QMenu*>(QStringLiteral("pm") + c->objectName()), nullptr);
    mi->trigger();
    EXPECT_EQ(c->currentText(), QString());
  }
  w.BitBtn1->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(r.Conta, 0);
  EXPECT_EQ(r.Cliente, 0);
  EXPECT_EQ(r.Valor, Currency(80));

  // A touch till keeps the keypad.
  Executa("update caixa set pdvoffline = false, pdvcomandatouch = true where codcaixa = 1");
  AbreCaixa();
  bv::LigaTill(); // the frame reads the station's till row
  ASSERT_TRUE(TFuncoesUteis::ModoToque());
  teclado = nullptr;
  bv::ganchos::OcultaTeclado = [&](QWidget* f, bool) { teclado = f; };
  TFSuprimentoSangria toque(r);
  Mostra(toque);
  bv::LigaFrameUi();
  EXPECT_EQ(teclado, nullptr);
  EXPECT_FALSE(toque.findChild<QWidget*>(QStringLiteral("pnTeclado"))->isHidden());
  EXPECT_EQ(toque.width(), 556) << "the design width, the keypad's 192 pixels included";
}

// A withdrawal without customers: the default account is shown and fixed, also when it is no outgoing one,
// the customer choice is off and empty, and "Confirmar" with an empty reason hands back the typed value and
// that account.
TEST_F(JanelasTurno, AWithdrawalWithoutCustomersKeepsTheDefaultAccount)
{
  TSuprimentoSangriaRegras r;
  r.Valor = Currency(80);
  r.Contas = {{0, ""}, {2, "Sangria"}};
  r.Conta = 9; // not in the outgoing list
  r.ContaHabilitada = r.ClienteHabilitado = false;
  TFSuprimentoSangria w(r);
  Mostra(w);
  EXPECT_FALSE(w.dblPlanoConta->isEnabled());
  EXPECT_EQ(w.dblPlanoConta->currentData().toInt(), 9);
  EXPECT_FALSE(w.dblCliente->isEnabled());
  EXPECT_EQ(w.dblCliente->currentText(), QString());
  EXPECT_EQ(w.edtMotivo->text(), QString());
  w.edtValorSupSang->setText(QStringLiteral("25,50"));
  w.BitBtn1->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(r.Valor, Currency(25.5));
  EXPECT_EQ(r.Motivo, QString());
  EXPECT_EQ(r.Conta, 9);
  EXPECT_EQ(r.Cliente, 0);
  // A supply's default account of both directions is no incoming one: it stands too until another is chosen.
  TSuprimentoSangriaRegras s;
  s.Contas = {{0, ""}, {1, "Suprimento"}};
  s.Conta = 3;
  TFSuprimentoSangria suprimento(s);
  Mostra(suprimento);
  EXPECT_TRUE(suprimento.dblPlanoConta->isEnabled());
  EXPECT_EQ(suprimento.dblPlanoConta->currentData().toInt(), 3);
  suprimento.edtValorSupSang->setText(QStringLiteral("10,00"));
  suprimento.BitBtn1->click();
  EXPECT_EQ(suprimento.result(), QDialog::Accepted);
  EXPECT_EQ(s.Conta, 3);
}

TEST_F(JanelasTurno, TheCountUpMovesOnWithEnterAndStoresTheAmounts)
{
  TConferenciaFechamentoRegras r(Conexao(), 90);
  r.Prepara();
  TFConferenciaFechamento w(r);
  EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Conferência Fechamento"));
  Mostra(w);
  EXPECT_EQ(w.size(), QSize(480, 636));
  EXPECT_GT(w.btnCancelar->x(), w.btnGravar->x()) << "Cancelar to the right of Gravar";
  for (const auto& [b, texto] : {std::pair{w.btnGravar, "Gravar"}, std::pair{w.btnCancelar, "Cancelar"}}) {
    EXPECT_EQ(b->text(), QLatin1String(texto));
    EXPECT_FALSE(b->icon().isNull()) << texto;
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << texto << ": the picture above the caption";
  }
  EXPECT_EQ(w.ScrollBox1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2)
      << "centred on the screen";
  ASSERT_EQ(w.FEdits.size(), 2);
  EXPECT_EQ(w.FEdits[0]->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(w.FEdits[0]->font().pointSize(), 14);
  EXPECT_EQ(w.FEdits[0]->text(), QStringLiteral("0,00"));
  // Each form's name beside its box, a row every 52 pixels.
  const QWidget* area = w.ScrollBox1->widget();
  const int W = w.ScrollBox1->viewport()->width();
  const QList<QLabel*> rotulos = area->findChildren<QLabel*>();
  ASSERT_EQ(rotulos.size(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rotulos[i]->text(), r.Linhas[size_t(i)].Descricao);
    EXPECT_EQ(rotulos[i]->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(rotulos[i]->font().pointSize(), 12);
    const int y = 10 + 52 * i;
    EXPECT_EQ(rotulos[i]->geometry(), QRect(12, y + 8, W - 216, 36));
    EXPECT_EQ(w.FEdits[i]->geometry(), QRect(W - 192, y, 180, 44));
    EXPECT_EQ(w.FEdits[i]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The box keeps the key of its own form's row.
    EXPECT_EQ(QString::number(w.FCods.value(i)),
              Texto(QStringLiteral("select c.codconferenciafechamento from conferenciafechamento c join formapagamento "
                                   "fp on fp.codformapagamento = c.codformapgamento where fp.descricao = :d"),
                    {{"d", rotulos[i]->text()}}));
  }
  EXPECT_EQ(w.QTDFormasPagamento, 2);
  EXPECT_EQ(w.FCods.size(), 2);
  EXPECT_TRUE(w.FEdits[0]->hasFocus());
  QTest::keyClicks(w.FEdits[0], "1.5x00,00");
  QTest::keyClick(w.FEdits[0], Qt::Key_Return);
  EXPECT_TRUE(w.FEdits[1]->hasFocus());
  QTest::keyClick(w.FEdits[1], Qt::Key_Return);
  EXPECT_TRUE(w.btnGravar->hasFocus()) << "the last box leads to Gravar";
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible()) << "Esc does not end the count-up";
  // "Não": the window stays with what was typed, the amounts already written.
  presenter->respostas["Confirma os Valores Informados?"] = false;
  Tecla(Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.FEdits[0]->text(), QStringLiteral("1.500,00"));
  EXPECT_EQ(Texto("select string_agg(valor::numeric(15,2)::text, ' ' order by valor) from conferenciafechamento"),
            "0.00 1500.00");
  w.btnGravar->setFocus();
  presenter->respostas["Confirma os Valores Informados?"] = true;
  Tecla(Qt::Key_Return); // Enter on "Gravar" presses it
  EXPECT_EQ(w.result(), QDialog::Accepted);
  r.Conclui(true);
  EXPECT_EQ(Texto("select string_agg(valor::numeric(15,2)::text, ' ') from conferenciafechamento"),
            "1500.00");
}

// "Cancelar", and the window's close button likewise, end the count-up without OK and ask nothing.
TEST_F(JanelasTurno, TheCountUpEndsWithoutOkOnCancelarOrItsCloseButton)
{
  for (const bool fecha : {false, true}) {
    SCOPED_TRACE(fecha ? "close button" : "Cancelar");
    TConferenciaFechamentoRegras r(Conexao(), 90);
    r.Prepara();
    TFConferenciaFechamento w(r);
    Mostra(w);
    w.setResult(QDialog::Accepted);
    presenter->vistos.clear();
    if (fecha)
      w.close();
    else
      QTest::mouseClick(w.btnCancelar, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(presenter->vistos.empty());
  }
}

// With three forms Enter walks the boxes one by one, each with its text selected, and the last leads to "Gravar".
TEST_F(JanelasTurno, TheCountUpsEnterWalksEveryBoxInTurn)
{
  Executa("insert into formapagamento (codformapagamento, descricao, nomepagamentonfce, exibirpdv) values "
          "(3, 'Pix', 'Pix', true)");
  TConferenciaFechamentoRegras r(Conexao(), 90);
  r.Prepara();
  TFConferenciaFechamento w(r);
  Mostra(w);
  ASSERT_EQ(w.FEdits.size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(w.FEdits[i]->hasFocus());
    EXPECT_EQ(w.FEdits[i]->selectedText(), QStringLiteral("0,00"));
    QTest::keyClick(w.FEdits[i], Qt::Key_Return);
  }
  EXPECT_TRUE(w.btnGravar->hasFocus());
}

// Tab never lands on "Cancelar". A database failure while the amounts are written is told and keeps the
// window open, nothing written and nothing asked; once the database answers again, "Gravar" writes what the
// boxes still hold.
TEST_F(JanelasTurno, ACountUpThatCannotBeWrittenStaysOpenWithItsAmounts)
{
  TConferenciaFechamentoRegras r(Conexao(), 90);
  r.Prepara();
  TFConferenciaFechamento w(r);
  Mostra(w);
  ASSERT_EQ(w.FEdits.size(), 2);
  QTest::keyClicks(w.FEdits[0], "70,00");
  QTest::keyClick(w.FEdits[0], Qt::Key_Return);
  QTest::keyClick(w.FEdits[1], Qt::Key_Return);
  ASSERT_TRUE(w.btnGravar->hasFocus());
  Tecla(Qt::Key_Tab);
  EXPECT_FALSE(w.btnCancelar->hasFocus()) << "Cancelar is no tab stop";
  w.btnGravar->setFocus();
  presenter->respostas["Confirma os Valores Informados?"] = true;
  {
    const auto falha =
        bvtest::FalhaBanco::SemRelacao(QStringLiteral("conferenciafechamento"), QStringLiteral("table"));
    presenter->vistos.clear();
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro ao acessar o Banco de Dados")});
  }
  EXPECT_EQ(Texto("select string_agg(valor::numeric(15,2)::text, ' ') from conferenciafechamento"), "0.00 0.00");
  EXPECT_EQ(w.FEdits[0]->text(), QStringLiteral("70,00"));
  w.btnGravar->setFocus();
  Tecla(Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(Texto("select string_agg(valor::numeric(15,2)::text, ' ' order by valor) from conferenciafechamento"),
            "0.00 70.00");
}

TEST_F(JanelasTurno, F12sMenuFollowsTheTillAndEndsWithEsc)
{
  bv::LigaTill();
  bv::LigaTillUi();
  const auto tratador = bv::ui::TratadorDe(bv::pdv::ganchos::JanelaSupervisor.Nome());
  ASSERT_TRUE(tratador);
  TSupervisorRegras r;
  QWidget dono; // the opener in a corner: the menu is centred on the screen all the same
  dono.setGeometry(0, 0, 200, 100);
  Mostra(dono);
  TFSupervisor w(r, &dono);
  EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Supervisor"));
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed tool window";
  Mostra(w);
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2);
  // Six full-width buttons, top to bottom in their tab order.
  QStringList legendas;
  QPushButton* acima = nullptr;
  for (QPushButton* b : {w.btnAberturaOperador, w.btnSuprimento, w.btnSaldoOperador, w.btnFechamentoOperador,
                         w.btnSangria, w.btnReimpromirFechamento}) {
    legendas << b->text();
    EXPECT_EQ(b->parentWidget(), w.Panel1);
    if (acima) {
      EXPECT_EQ(acima->nextInFocusChain(), b) << b->objectName().toStdString();
      EXPECT_GT(b->y(), acima->y()) << b->objectName().toStdString();
    }
    acima = b;
  }
  EXPECT_EQ(legendas, (QStringList{"Abertura do operador", "Suprimento", "Verificar Saldo Operador",
                                   "Fechamento do operador", "Sangria", "Reimprimir Fechamento"}));
  for (QPushButton* b : w.Panel1->findChildren<QPushButton*>())
    EXPECT_EQ(b->width(), w.btnAberturaOperador->width()) << b->objectName().toStdString();
  EXPECT_TRUE(w.btnAberturaOperador->isEnabled());
  EXPECT_FALSE(w.btnSuprimento->isEnabled());
  EXPECT_FALSE(w.btnFechamentoOperador->isEnabled());
  EXPECT_TRUE(w.btnSaldoOperador->isEnabled());
  // Opening: no operator chosen (the window cancelled), refused, the buttons stay.
  w.btnAberturaOperador->click();
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Não Foi Possível Abrir o Operador."));
  EXPECT_TRUE(w.Panel1->isEnabled());
  // An action that fails: its error is told, the panel usable again, the menu open with its buttons.
  bool painelDurante = true;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela&) -> bool {
    painelDurante = w.Panel1->isEnabled();
    throw bv::Exception(QStringLiteral("lista indisponível"));
  });
  presenter->vistos.clear();
  w.btnAberturaOperador->click();
  EXPECT_FALSE(painelDurante) << "no second button while an action runs";
  EXPECT_TRUE(presenter->Textos().join(u' ').contains(QStringLiteral("lista indisponível")))
      << presenter->Textos().join(" | ").toStdString();
  EXPECT_TRUE(w.Panel1->isEnabled());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.btnAberturaOperador->isEnabled());
  EXPECT_FALSE(w.btnFechamentoOperador->isEnabled());
  // Jo, logged in, opens his own shift (the opening float cancelled): the same menu follows it.
  Caixa::EntraOperador(QStringLiteral("jo"));
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& s = dynamic_cast<TSelecionaOperadorRegras&>(p);
    s.Inicia();
    for (size_t i = 0; i < s.Lista.size(); ++i)
      if (s.Lista[i].Codfuncionario == 61) return s.Confirmar(int(i));
    return false;
  });
  w.btnAberturaOperador->click();
  EXPECT_TRUE(presenter->Textos().contains(QStringLiteral("Operador Aberto com Sucesso.")))
      << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(Texto("select operadoraberto::text from caixa where codcaixa = 1"), QStringLiteral("true"));
  EXPECT_FALSE(w.btnAberturaOperador->isEnabled());
  for (QPushButton* b : {w.btnSuprimento, w.btnSaldoOperador, w.btnFechamentoOperador, w.btnSangria,
                         w.btnReimpromirFechamento})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

// The buttons follow the till when the menu is shown and after an action that ran, never after a refused
// authorisation or a declined shift-end question: another station turning the till over meanwhile shows
// only at the next action.
TEST_F(JanelasTurno, ARefusedOrDeclinedActionLeavesTheButtonsAsTheyWere)
{
  bv::LigaTill();
  bv::LigaTillUi();
  Liga("configuracao2", "senhaadm_abriroperador");
  presenter->respostas["Deseja Fechar o Operador?"] = false;
  const struct {
    const char* botao;
    bool aberto; // the till row as the menu is shown
  } casos[] = {{"btnAberturaOperador", false}, {"btnFechamentoOperador", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.botao);
    Executa(QStringLiteral("update caixa set operadoraberto = :a, codmovimentoacumulado = 90 where codcaixa = 1"),
            {{"a", c.aberto}});
    TSupervisorRegras r;
    TFSupervisor w(r);
    Mostra(w);
    ASSERT_NE(w.btnAberturaOperador->isEnabled(), c.aberto);
    ASSERT_EQ(w.btnFechamentoOperador->isEnabled(), c.aberto);
    Executa(QStringLiteral("update caixa set operadoraberto = :a where codcaixa = 1"), {{"a", !c.aberto}});
    w.findChild<QPushButton*>(QString::fromLatin1(c.botao))->click();
    EXPECT_NE(w.btnAberturaOperador->isEnabled(), c.aberto);
    EXPECT_EQ(w.btnFechamentoOperador->isEnabled(), c.aberto);
    EXPECT_TRUE(w.Panel1->isEnabled());
  }
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u) << "the opening's authorisation asked and refused";
}

// A till locked until its shift ends offers only the balance and the shift's end, operator control on or off.
TEST_F(JanelasTurno, ALockedTillsMenuOffersOnlyTheBalanceAndTheShiftEnd)
{
  bv::pdv::Estacao().SetBloqueadoSomenteFechamento(true);
  struct Destrava {
    ~Destrava() { bv::pdv::Estacao().SetBloqueadoSomenteFechamento(false); }
  } destrava;
  for (const char* supervisor : {"true", "false"}) {
    SCOPED_TRACE(supervisor);
    Liga("configuracao", "supervisor", supervisor);
    TSupervisorRegras r;
    TFSupervisor w(r);
    Mostra(w);
    QStringList usaveis;
    for (QPushButton* b : w.Panel1->findChildren<QPushButton*>())
      if (b->isEnabled()) usaveis << b->objectName();
    EXPECT_EQ(usaveis, (QStringList{"btnSaldoOperador", "btnFechamentoOperador"}));
  }
}

// Without a window manager nobody hands the keyboard on: each window that closes gives it back to the
// one under it, and one Esc closes one window.
TEST_F(JanelasTurno, EachClosedWindowHandsTheKeyboardBackToTheOneUnderIt)
{
  bv::LigaFrameUi();
  bv::LigaTill();
  bv::LigaTillUi();
  namespace g = bv::pdv::ganchos;
  g::VerificaSaldoOperador = [] { bv::ganchos::VisualizaRelatorio(bv::report::RelatorioPreparado{QStringLiteral("Saldo"), {}}, {}); };
  struct Limpa {
    ~Limpa() { bv::pdv::ganchos::VerificaSaldoOperador = nullptr; }
  } limpa;

  QWidget base;
  auto* campo = new QLineEdit(&base);
  Mostra(base);
  campo->setFocus();
  TSupervisorRegras r;
  TFSupervisor w(r);
  w.setWindowModality(Qt::ApplicationModal);
  Mostra(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(&w, w.btnAberturaOperador); }, 30000)) << "the menu opens on its first button";
  Tecla(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w.btnSaldoOperador) << "the next usable button";

  // The balance's preview: Esc closes it and only it.
  bool previa = false;
  Quando([] { return QApplication::activeModalWidget() &&
                     QApplication::activeModalWidget()->objectName() == "FVisualizaRelatorio" &&
                     QGuiApplication::focusWindow() == QApplication::activeModalWidget()->windowHandle(); },
         [&] {
           previa = true;
           Tecla(Qt::Key_Escape);
         });
  Tecla(Qt::Key_Return); // Enter presses the focused button
  ASSERT_TRUE(previa);
  EXPECT_TRUE(w.isVisible()) << "the Esc of the preview closed the menu too";
  ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(&w, w.btnSaldoOperador); }, 30000)) << "the menu has the keyboard again";
  EXPECT_TRUE(base.isVisible());

  // The menu's Esc: the window under it has the keyboard, on the control it had.
  Tecla(Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(base.isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(&base, campo); }, 30000));
}

} // namespace

} // namespace test_turnos_ui
