// The promotion windows offscreen: an alert with its rows, closed by Esc, showing every title and value whole;
// the quantity offer cancelled, declined and failing; the values window totalling the typed amounts, refusing
// change in a card form on Enter, and confirming.
#include "payment/promotions/ui/bvLigacaoPromotionsUi.h"
#include "payment/promotions/ui/uJanelasPromocao.h"
#include "support/bvTestLarguras.h"
#include "support/bvTestTelaCaixa.h"
#include "support/bvTestPresenter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <exception>
#include <memory>

namespace test_janelas_promocao {

BVTEST_USE_QAPPLICATION_TELA_CAIXA();

using namespace bvtest;

namespace {

TEST(JanelasPromocao, AlertShowsItsRowsAndEscCloses)
{
  TAlertaPromocaoRegras r(QStringLiteral("TFAlertaPromoLevePague"));
  r.Alerta = QStringLiteral("Atenção: Participe da Promoção Leve e Pague.\rConfira");
  r.Titulos = {QStringLiteral("Cód"), QStringLiteral("Produto")};
  r.Linhas = {{QStringLiteral("911"), QStringLiteral("Sabonete")}};
  TFAlertaPromocao w(r);
  EXPECT_EQ(w.objectName(), QStringLiteral("FAlertaPromoLevePague"));
  EXPECT_EQ(w.lbAlerta->text(), QStringLiteral("Atenção: Participe da Promoção Leve e Pague.\nConfira"));
  ASSERT_EQ(w.DBGridC1->rowCount(), 1);
  EXPECT_EQ(w.DBGridC1->item(0, 1)->text(), QStringLiteral("Sabonete"));
  // The system's data grid: rows alternately white and light grey.
  EXPECT_TRUE(w.DBGridC1->alternatingRowColors());
  EXPECT_EQ(w.DBGridC1->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(w.DBGridC1->palette().color(QPalette::AlternateBase), QColor(233, 233, 233));
  // The message and the footer sit on white panels.
  for (QWidget* painel : {static_cast<QWidget*>(w.lbAlerta), w.findChild<QWidget*>(QStringLiteral("pnRodape"))}) {
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->grab().toImage().pixelColor(1, 1), QColor(Qt::white)) << painel->objectName().toStdString();
  }
  QTimer::singleShot(0, &w, [&] { QTest::keyClick(&w, Qt::Key_Escape); });
  EXPECT_EQ(w.exec(), QDialog::Rejected);
}

// The quantity alert and its offer as built: the texts, the message labels, the grids' selection and
// titles, the buttons.
TEST(JanelasPromocao, QuantityAlertAndOfferTextsLabelsAndGrids)
{
  TAlertaPromocaoRegras alerta(QStringLiteral("TFAlertaPromocaoPorQuantidade"));
  alerta.Titulos = {QStringLiteral("Cód"), QStringLiteral("Produto")};
  TOfertaPromocaoRegras oferta(TOfertaPromocaoRegras::PorQuantidade, 10, 900);
  oferta.Mensagem = QStringLiteral("ATENÇÃO \r\n linha");
  TFAlertaPromocao a(alerta);
  TFOfertaPromocao o(oferta);
  EXPECT_EQ(a.objectName(), QStringLiteral("FAlertaPromocaoPorQuantidade"));
  EXPECT_TRUE(a.lbAlerta->wordWrap() && a.lbAlerta->alignment() == Qt::AlignCenter);
  EXPECT_TRUE(a.lbAlerta->styleSheet().contains(QStringLiteral("font-weight: bold")));
  const auto* rodape = a.findChild<QLabel*>(QStringLiteral("pnRodape"));
  ASSERT_NE(rodape, nullptr);
  EXPECT_EQ(rodape->text(), QStringLiteral("Pressione ESC para Sair"));
  EXPECT_EQ(a.DBGridC1->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(a.DBGridC1->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(o.lbMensagem->text(), QStringLiteral("ATENÇÃO \n linha"));
  EXPECT_TRUE(o.lbMensagem->wordWrap() && o.lbMensagem->alignment() == Qt::AlignCenter);
  EXPECT_EQ(o.DBGridC1->selectionBehavior(), QAbstractItemView::SelectItems);
  EXPECT_EQ(o.DBGridC1->editTriggers(), QAbstractItemView::NoEditTriggers);
  ASSERT_EQ(o.DBGridC1->columnCount(), 1);
  EXPECT_EQ(o.DBGridC1->horizontalHeaderItem(0)->text(), QStringLiteral("Forma de Pagamento"));
  EXPECT_EQ(o.BitBtn1->text() + u'|' + o.BitBtn2->text(), QStringLiteral("&Confirmar|C&ancelar"));
}

// Every promotion window is borderless and centred on the screen, also when its opener sits in a corner.
TEST(JanelasPromocao, WindowsAreBorderlessAndCentredOnTheScreen)
{
  QWidget dono;
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  TAlertaPromocaoRegras alerta(QStringLiteral("TFAlertaPromocaoPorQuantidade"));
  TOfertaPromocaoRegras oferta(TOfertaPromocaoRegras::PorQuantidade, 10, 900);
  TPromocaoPagamentoValoresRegras valores(10, 800, 100);
  TFAlertaPromocao a(alerta, &dono);
  TFOfertaPromocao o(oferta, &dono);
  TFPromocaoPagamentoValores v(valores, &dono);
  for (QDialog* w : std::initializer_list<QDialog*>{&a, &o, &v}) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_LE((w->frameGeometry().center() - w->screen()->availableGeometry().center()).manhattanLength(), 2);
    w->hide();
  }
}

// The buy-X-pay-Y alert as the till fills it, with a long description: every title and value shows whole
// while the window is up, and Esc on the focused list closes it.
TEST(JanelasPromocao, AlertShowsEveryTitleAndValueWhole)
{
  TAlertaPromocaoRegras r(QStringLiteral("TFAlertaPromoLevePague"));
  r.Alerta = QStringLiteral("Parabéns! Você Receberá um Desconto de R$ 1.234,56");
  r.Titulos = {QStringLiteral("Cód"),    QStringLiteral("Produto"), QStringLiteral("Comprou"),
               QStringLiteral("A Cada"), QStringLiteral("Pague"),   QStringLiteral("Falta Para Atingir Promoção"),
               QStringLiteral("QTD Máximo Para Promoção")};
  r.Linhas = {{QStringLiteral("123456"), QStringLiteral("Café Torrado Extra Forte Moído 500g"), QStringLiteral("1.200"),
               QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("SEM LIMITE")}};
  TFAlertaPromocao w(r);
  QStringList cortados{QStringLiteral("(not shown)")};
  QTimer::singleShot(0, &w, [&] {
    cortados = Cortados(&w);
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : &w, Qt::Key_Escape);
  });
  EXPECT_EQ(w.exec(), QDialog::Rejected);
  EXPECT_EQ(cortados, QStringList{});
}

// The quantity offer: "C&ancelar" and Esc close it without a question; "&Confirmar" asks, "Não" closes
// it with nothing done; after "Sim" a failure closes it and is raised again for whoever showed the offer.
TEST(JanelasPromocao, QuantityOfferCancelNaoAndAFailurePassedOn)
{
  auto presenter = PresenterTeste::Instala();
  const auto oferta = [] {
    auto r = std::make_unique<TOfertaPromocaoRegras>(TOfertaPromocaoRegras::PorQuantidade, 10, 900);
    TFormaPromocao vale;
    vale.Codformapagamento = 2;
    vale.Descricao = QStringLiteral("Vale");
    r->Formas = {vale};
    return r;
  };
  const QString pergunta = QStringLiteral("Deseja fechar a venda com a forma de pagamento Vale?");
  for (const bool esc : {false, true}) {
    auto r = oferta();
    TFOfertaPromocao w(*r);
    QTimer::singleShot(0, &w, [&] {
      if (esc)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
      else
        QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_NO_THROW(r->RelancaFalha());
  }
  EXPECT_EQ(presenter->Textos(), QStringList{});

  for (const bool sim : {false, true}) {
    SCOPED_TRACE(sim ? "Sim" : "Não");
    presenter->vistos.clear();
    presenter->padrao = sim;
    auto r = oferta();
    TFOfertaPromocao w(*r);
    QTimer::singleShot(0, &w, [&] { QTest::mouseClick(w.BitBtn1, Qt::LeftButton); });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(presenter->Textos(), QStringList{pergunta});
    EXPECT_EQ(presenter->Tipos(), std::vector{bv::TASimNao}) << "a Sim/Não question";
    // With "Sim" the promotion is applied, which here has no database to reach.
    if (sim)
      EXPECT_THROW(r->RelancaFalha(), std::exception);
    else
      EXPECT_NO_THROW(r->RelancaFalha());
  }
  bv::ui::SetPresenter(nullptr);
}

// By keys: Enter on the list moves to "&Confirmar" as Tab does, and Enter there asks about the form picked.
TEST(JanelasPromocao, OfferEnterMovesToConfirmarWhichEnterPresses)
{
  auto presenter = PresenterTeste::Instala();
  presenter->padrao = false;
  TOfertaPromocaoRegras r(TOfertaPromocaoRegras::PorPagamento, 10, 800);
  TFormaPromocao dinheiro, vale;
  dinheiro.Descricao = QStringLiteral("Dinheiro");
  vale.Descricao = QStringLiteral("Vale");
  r.Formas = {dinheiro, vale};
  TFOfertaPromocao w(r);
  const auto* esc = w.findChild<QLabel*>(QStringLiteral("lbEsc"));
  ASSERT_NE(esc, nullptr);
  EXPECT_EQ(esc->text(), QStringLiteral("Pressione ESC para sair."));
  QTimer::singleShot(0, &w, [&] {
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    w.DBGridC1->setFocus();
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == w.DBGridC1; }, 30000)) {
      ADD_FAILURE() << "the list never took the keyboard";
      w.reject();
      return;
    }
    QTest::keyClick(w.DBGridC1, Qt::Key_Down);
    QTest::keyClick(w.DBGridC1, Qt::Key_Return);
    EXPECT_TRUE(w.BitBtn1->hasFocus());
    EXPECT_TRUE(presenter->vistos.empty());
    QTest::keyClick(w.BitBtn1, Qt::Key_Return);
  });
  EXPECT_EQ(w.exec(), QDialog::Accepted);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja fechar a venda com a forma de pagamento Vale?")});
  bv::ui::SetPresenter(nullptr);
}

TEST(JanelasPromocao, ValuesWindowTotalsRefusesChangeInACardAndConfirms)
{
  auto presenter = PresenterTeste::Instala();
  TPromocaoPagamentoValoresRegras r(10, 800, 100);
  TFormaPromocao cartao, dinheiro;
  cartao.Descricao = QStringLiteral("Cartão");
  cartao.Tef = cartao.Permitetroco = true;
  dinheiro.Descricao = QStringLiteral("Dinheiro");
  dinheiro.Permitetroco = true;
  r.Formas = {cartao, dinheiro};
  r.Mensagem = QStringLiteral("ATENÇÃO \r\n linha");
  TFPromocaoPagamentoValores w(r);
  EXPECT_EQ(w.lbMensagem->text(), QStringLiteral("ATENÇÃO \n linha"));
  const auto* dica = w.findChild<QLabel*>(QStringLiteral("lbDica"));
  ASSERT_NE(dica, nullptr);
  EXPECT_EQ(dica->text(), QStringLiteral("Digite o Valor de Cada Forma  -  Enter Avança  -  ESC Sai"));
  w.DBGridC1->item(0, 1)->setText(QStringLiteral("120,00"));
  EXPECT_EQ(w.lbTotais->text(),
            QStringLiteral("Total: R$ 100,00   Informado: R$ 120,00   Restante: R$ 0,00   Troco: R$ 20,00"));
  w.DBGridC1->setCurrentCell(0, 1);
  QTest::keyClick(w.DBGridC1, Qt::Key_Return);
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_TRUE(presenter->vistos[0].Texto.startsWith(QStringLiteral("O Valor Informado em Cartão Gera Troco.")));
  EXPECT_EQ(w.DBGridC1->currentRow(), 0) << "the row stays for a new amount";

  w.DBGridC1->item(0, 1)->setText(QStringLiteral("1.000,00"));
  EXPECT_DOUBLE_EQ(r.Formas[0].Valor, 1000) << "thousands separators are read";
  w.DBGridC1->item(0, 1)->setText(QStringLiteral("50,00"));
  w.DBGridC1->item(1, 1)->setText(QStringLiteral("40,00"));
  presenter->vistos.clear();
  w.BitBtn1->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("O Valor Informado é Menor que o Total da Venda com a "
                                                            "Promoção!\r\nInforme no Mínimo R$ 100,00")});
  EXPECT_NE(w.result(), QDialog::Accepted);
  bv::ui::SetPresenter(nullptr);
}

// With the no-change amounts over the total only the no-change row with an amount is refused; an amount
// below the total leaves a remainder and no change.
TEST(JanelasPromocao, ValuesChangeCheckPerRowAndTotalsBelowTheSum)
{
  auto presenter = PresenterTeste::Instala();
  TPromocaoPagamentoValoresRegras r(10, 800, 100);
  TFormaPromocao cartao, dinheiro, cheque;
  cartao.Descricao = QStringLiteral("Cartão");
  cartao.Tef = cartao.Permitetroco = true;
  cartao.Valor = 120;
  dinheiro.Descricao = QStringLiteral("Dinheiro");
  dinheiro.Permitetroco = true;
  dinheiro.Valor = 10;
  cheque.Descricao = QStringLiteral("Cheque");
  r.Formas = {cartao, dinheiro, cheque};
  const struct {
    int linha;
    bool passa;
  } casos[] = {{0, false}, {1, true}, {2, true}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linha);
    presenter->vistos.clear();
    EXPECT_EQ(r.ValidaTroco(k.linha), k.passa);
    EXPECT_EQ(presenter->vistos.size(), k.passa ? 0u : 1u);
  }
  r.Formas = {cartao};
  r.Formas[0].Valor = 30.004;
  r.AtualizaTotais();
  EXPECT_EQ(r.Totais(), QStringLiteral("Total: R$ 100,00   Informado: R$ 30,00   Restante: R$ 70,00   Troco: R$ 0,00"));
  // The card paying exactly the total gives no change: let through on Enter and on confirmation.
  r.Formas[0].Valor = 100;
  presenter->vistos.clear();
  EXPECT_TRUE(r.ValidaTroco(0));
  EXPECT_TRUE(r.ValidaValores());
  EXPECT_TRUE(presenter->vistos.empty()) << presenter->Textos().join(" | ").toStdString();
  bv::ui::SetPresenter(nullptr);
}

// The values window's grid: each form with its amount as money text under its two titles; "C&ancelar"
// closes it with nothing asked.
TEST(JanelasPromocao, ValuesWindowColumnsAmountsAndCancelar)
{
  auto presenter = PresenterTeste::Instala();
  TPromocaoPagamentoValoresRegras r(10, 800, 1500);
  TFormaPromocao dinheiro;
  dinheiro.Descricao = QStringLiteral("Dinheiro");
  dinheiro.Permitetroco = true;
  dinheiro.Valor = 1234.5;
  r.Formas = {dinheiro};
  TFPromocaoPagamentoValores w(r);
  ASSERT_EQ(w.DBGridC1->columnCount(), 2);
  EXPECT_EQ(w.DBGridC1->horizontalHeaderItem(0)->text() + u'|' + w.DBGridC1->horizontalHeaderItem(1)->text(),
            QStringLiteral("Forma de Pagamento|Valor"));
  EXPECT_EQ(w.DBGridC1->item(0, 0)->text() + u'|' + w.DBGridC1->item(0, 1)->text(),
            QStringLiteral("Dinheiro|1.234,50"));
  EXPECT_EQ(w.BitBtn1->text() + u'|' + w.BitBtn2->text(), QStringLiteral("&Confirmar|C&ancelar"));
  QTimer::singleShot(0, &w, [&] { QTest::mouseClick(w.BitBtn2, Qt::LeftButton); });
  EXPECT_EQ(w.exec(), QDialog::Rejected);
  EXPECT_TRUE(presenter->vistos.empty());
  bv::ui::SetPresenter(nullptr);
}

// Enter on an amount the change check lets through moves to the next form's amount, and on the last form to
// "&Confirmar"; a "Não" to the closing question records nothing and keeps the window.
TEST(JanelasPromocao, ValuesWindowEnterMovesOnAndNaoKeepsTheWindow)
{
  auto presenter = PresenterTeste::Instala();
  presenter->padrao = false;
  TPromocaoPagamentoValoresRegras r(10, 800, 100);
  TFormaPromocao cartao, dinheiro;
  cartao.Descricao = QStringLiteral("Cartão");
  cartao.Tef = cartao.Permitetroco = true;
  dinheiro.Descricao = QStringLiteral("Dinheiro");
  dinheiro.Permitetroco = true;
  r.Formas = {cartao, dinheiro};
  TFPromocaoPagamentoValores w(r);
  w.show();
  QApplication::setActiveWindow(&w);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.DBGridC1->item(0, 1)->setText(QStringLiteral("60,00"));
  w.DBGridC1->setCurrentCell(0, 1);
  QTest::keyClick(w.DBGridC1, Qt::Key_Return);
  EXPECT_TRUE(presenter->vistos.empty());
  EXPECT_EQ(w.DBGridC1->currentRow(), 1) << "on to the next form";
  w.DBGridC1->item(1, 1)->setText(QStringLiteral("40,00"));
  QTest::keyClick(w.DBGridC1, Qt::Key_Return);
  EXPECT_TRUE(presenter->vistos.empty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.BitBtn1; }, 30000))
      << "the last form leads to Confirmar";
  EXPECT_EQ(w.DBGridC1->currentRow(), 1);
  QTest::keyClick(w.BitBtn1, Qt::Key_Return);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja Fechar a Venda com os Valores Informados?")})
      << "nothing applied after the Não";
  EXPECT_TRUE(w.isVisible());
  EXPECT_NE(w.result(), QDialog::Accepted);
  bv::ui::SetPresenter(nullptr);
}

// Esc while an amount is typed takes back only that amount; the next Esc closes the window.
TEST(JanelasPromocao, ValuesWindowEscUndoesTheAmountThenCloses)
{
  auto presenter = PresenterTeste::Instala();
  TPromocaoPagamentoValoresRegras r(10, 800, 100);
  TFormaPromocao dinheiro;
  dinheiro.Descricao = QStringLiteral("Dinheiro");
  dinheiro.Permitetroco = true;
  r.Formas = {dinheiro};
  TFPromocaoPagamentoValores w(r);
  w.show();
  QApplication::setActiveWindow(&w);
  w.activateWindow();
  // The amount's editor opens by itself on the first row, with the keyboard and its whole text.
  QLineEdit* editor = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; }, 30000));
  EXPECT_EQ(editor, w.DBGridC1->indexWidget(w.DBGridC1->model()->index(0, 1)));
  EXPECT_EQ(editor->selectedText(), QStringLiteral("0,00"));
  QTest::keyClicks(editor, QStringLiteral("55"));
  EXPECT_EQ(editor->text(), QStringLiteral("55"));
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.DBGridC1->item(0, 1)->text(), QStringLiteral("0,00"));
  EXPECT_DOUBLE_EQ(r.Formas[0].Valor, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.DBGridC1; }, 30000));
  QTest::keyClick(w.DBGridC1, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_TRUE(presenter->vistos.empty());
  bv::ui::SetPresenter(nullptr);
}

} // namespace

} // namespace test_janelas_promocao
