// The shift reprint and movement report windows offscreen: the day typed in the date box lists its shifts,
// "Confirmar" prints the chosen one; "Gerar" prints the period's summary and refuses an incomplete date.
#include "frame/bvGanchos.h"
#include "frame/dbDMConexao.h"
#include "frame/ui/uAlertaBase.h"
#include "frame/ui/uPresenterJanelas.h"
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestMain.h"
#include "support/bvTestPagamento.h"
#include "till/reports/bvLigacaoTillReports.h"
#include "till/reports/ui/bvLigacaoTillReportsUi.h"
#include "till/reports/ui/uReimprimirOperador.h"
#include "till/reports/ui/uRelMovimentacaoGeralPDV.h"
#include "till/uSupervisorRegras.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

BVTEST_USE_QAPPLICATION();

namespace test_reimprimiroperador {

class JanelasRelatorios : public bvtest::EstacaoPagamento {
protected:
  std::unique_ptr<TDMConexao> conexao;
  QStringList nomes;
  void SetUp() override
  {
    AmbientePagamento::SetUp();
    bv::LigaTillReports();
    Executa("delete from movimentoacumulado; delete from funcionario where codfuncionario = 5;"
            "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
            "(5, 'ana', 'x', 'Ana Operadora', true, false);"
            "update configuracao set pdvvisualizarimpressoes = true; update caixa set modelo_fechamento = 'Modelo 01';"
            "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, datafinal) "
            "values (100, 1, 5, date '2026-03-02' + time '08:00', date '2026-03-02' + time '17:00');");
    conexao = bvtest::caixa::Estacao();
    bv::ganchos::VisualizaRelatorio = [this](const bv::report::RelatorioPreparado& r, const std::function<void()>&) {
      nomes << r.Nome;
    };
  }
  void TearDown() override
  {
    conexao.reset();
    AmbientePagamento::TearDown();
  }
};

TEST_F(JanelasRelatorios, TheDayTypedListsItsShiftsAndConfirmarReprintsTheChosenOne)
{
  bv::relatorios::TReimprimirOperadorRegras regras;
  // Today, read on both sides of the window's opening so that a midnight between them cannot fail it.
  const QString antes = QDate::currentDate().toString("dd/MM/yyyy");
  TFReimprimirOperador janela(regras);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  const QString depois = QDate::currentDate().toString("dd/MM/yyyy");
  EXPECT_TRUE(janela.edtData->text() == antes || janela.edtData->text() == depois) << janela.edtData->text().toStdString();
  // The day is selected in the focused box, so that typing replaces it.
  QApplication::processEvents();
  EXPECT_EQ(janela.focusWidget(), janela.edtData);
  EXPECT_EQ(janela.edtData->selectedText(), janela.edtData->text());
  EXPECT_EQ(janela.DBGridC1->rowCount(), 0);
  janela.edtData->selectAll();
  QTest::keyClicks(janela.edtData, "02032026");
  ASSERT_EQ(janela.DBGridC1->rowCount(), 1);
  EXPECT_EQ(janela.DBGridC1->item(0, 0)->text(), "007");
  EXPECT_EQ(janela.DBGridC1->item(0, 3)->text(), "Ana Operadora");
  QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(nomes, QStringList{"frxFechamentoOperador"});
  EXPECT_TRUE(janela.isVisible()); // stays open for another shift
  // A digit taken off the day: the date is no longer complete and the list empties.
  janela.edtData->setFocus();
  janela.edtData->end(false);
  QTest::keyClick(janela.edtData, Qt::Key_Backspace);
  EXPECT_EQ(janela.DBGridC1->rowCount(), 0) << janela.edtData->text().toStdString();
}

// A day without shifts (those of a till or an employee that is gone are not listed), a date not complete or not
// a day: an empty list, and "Confirmar" asks for a shift; so does a listed shift of code 0. A shift across midnight
// is listed under the day it started only, and reprinted also where the shift end prints nothing.
TEST_F(JanelasRelatorios, AnEmptyDayAsksForAShiftAndAShiftIsListedOnTheDayItStarted)
{
  Executa("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, datafinal) "
          "values (102, 1, 5, date '2026-03-02' + time '23:00', date '2026-03-03' + time '01:00'), "
          "(103, 99, 5, date '2026-03-03' + time '08:00', null), (104, 1, 99, date '2026-03-03' + time '09:00', null), "
          "(0, 1, 5, date '2026-03-04' + time '08:00', null);"
          "update configuracao2 set naoimprimirfechamentooperador = true");
  bv::relatorios::TReimprimirOperadorRegras regras;
  TFReimprimirOperador janela(regras);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  const QString pede = QStringLiteral("Selecione Um Movimento Para ser Impresso.");
  for (const char* data : {"03032026", "31042026", "020320"}) {
    SCOPED_TRACE(data);
    janela.edtData->selectAll();
    QTest::keyClicks(janela.edtData, data);
    EXPECT_EQ(janela.DBGridC1->rowCount(), 0);
    presenter->vistos.clear();
    QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(presenter->Textos(), QStringList{pede});
    EXPECT_EQ(presenter->vistos.back().Tipo, bv::TAPressioneESC) << "a notice with OK only";
  }
  janela.edtData->selectAll();
  QTest::keyClicks(janela.edtData, "04032026");
  ASSERT_EQ(janela.DBGridC1->rowCount(), 1);
  presenter->vistos.clear();
  QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{pede}) << "a shift of code 0";
  EXPECT_TRUE(nomes.isEmpty());
  janela.edtData->selectAll();
  QTest::keyClicks(janela.edtData, "02032026");
  ASSERT_EQ(janela.DBGridC1->rowCount(), 2);
  EXPECT_EQ(janela.DBGridC1->item(1, 1)->text(), "02/03/2026 23:00");
  EXPECT_EQ(janela.DBGridC1->item(1, 2)->text(), "03/03/2026 01:00");
  janela.DBGridC1->selectRow(1);
  presenter->vistos.clear();
  QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{});
  EXPECT_EQ(nomes, QStringList{"frxFechamentoOperador"});
  EXPECT_EQ(regras.Linhas.at(1).Codmovimentoacumulado, 102);
}

// The supervisor menu's "Reimprimir" opens this window.
TEST_F(JanelasRelatorios, TheSupervisorMenuOpensTheReprint)
{
  EXPECT_TRUE(TSupervisorRegras().Executa(TSupervisorRegras::Reimprimir));
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFReimprimirOperador"});
  EXPECT_TRUE(presenter->vistos.empty()) << presenter->Textos().join('|').toStdString();
}

// Through the program's presenter and wiring the menu's "Reimprimir" shows the window modally; once it is
// dismissed the window is gone.
TEST_F(JanelasRelatorios, TheProgramShowsTheReprintModallyAndFreesItAfterwards)
{
  auto antigo = bv::ui::SetPresenter(std::make_shared<bv::app::ui::TPresenterJanelas>());
  bv::LigaTillReportsUi();
  QString vista;
  bool modal = false;
  QTimer fecha; // run by the window's own event loop
  fecha.setSingleShot(true);
  QObject::connect(&fecha, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (auto* a = qobject_cast<TFAlertaBase*>(m)) {
      vista = a->texto->text();
      a->Dispensa();
    } else if (auto* w = qobject_cast<TFReimprimirOperador*>(m)) {
      vista = w->windowTitle();
      modal = w->isModal();
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    }
  });
  fecha.start(0);
  EXPECT_TRUE(TSupervisorRegras().Executa(TSupervisorRegras::Reimprimir));
  bv::ui::SetPresenter(antigo);
  EXPECT_EQ(vista, "Reimprimir Operador");
  EXPECT_TRUE(modal);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<TFReimprimirOperador*>(w), nullptr) << "left after the menu";
}

// By keys: the date, Enter into the list, Enter on to "Confirmar" (Tab leaves the list as well), Enter prints.
TEST_F(JanelasRelatorios, TheShiftIsReprintedByKeys)
{
  bv::relatorios::TReimprimirOperadorRegras regras;
  TFReimprimirOperador janela(regras);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  janela.activateWindow(); // no window manager: the window asks for the keyboard itself
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  QTest::keyClicks(janela.edtData, "02032026");
  ASSERT_EQ(janela.DBGridC1->rowCount(), 1);
  QTest::keyClick(janela.edtData, Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), janela.DBGridC1);
  QTest::keyClick(janela.DBGridC1, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), janela.BitBtn1) << "Tab leaves the list";
  janela.DBGridC1->setFocus();
  QTest::keyClick(janela.DBGridC1, Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), janela.BitBtn1);
  QTest::keyClick(janela.BitBtn1, Qt::Key_Return);
  EXPECT_EQ(nomes, QStringList{"frxFechamentoOperador"});
}

TEST_F(JanelasRelatorios, GerarPrintsThePeriodAndRefusesAnIncompleteDate)
{
  bv::relatorios::TRelMovimentacaoGeralRegras regras;
  regras.CodCaixa = 1;
  QWidget dono; // the opener in a corner: the window is centred on the screen all the same
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  TFRelMovimentacaoGeralPDV janela(regras, &dono);
  EXPECT_EQ(janela.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(janela.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "no title-bar buttons";
  EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Relatório Movimentação Geral"));
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  EXPECT_LE((janela.frameGeometry().center() - janela.screen()->availableGeometry().center()).manhattanLength(), 2);
  EXPECT_EQ(janela.minimumSize(), janela.maximumSize()) << "not resizable";
  EXPECT_EQ(janela.size(), janela.minimumSize());
  EXPECT_TRUE(janela.EdtDataInicial->text().remove(u'/').trimmed().isEmpty() &&
              janela.EdtDataFinal->text().remove(u'/').trimmed().isEmpty())
      << "both dates empty on opening";
  QTest::keyClicks(janela.EdtDataInicial, "0103");
  QTest::mouseClick(janela.BitBtnImprimir, Qt::LeftButton);
  EXPECT_TRUE(nomes.isEmpty());
  ASSERT_EQ(presenter->vistos.size(), 1u);
  janela.EdtDataInicial->setText("01/03/2026");
  janela.EdtDataFinal->setText("31/03/2026");
  QTest::mouseClick(janela.BitBtnImprimir, Qt::LeftButton);
  EXPECT_EQ(nomes, QStringList{"frxResumoMovimentacao"});
  QStringList rotulos;
  for (const QLabel* l : janela.findChildren<QLabel*>()) rotulos << l->text();
  EXPECT_EQ(rotulos, (QStringList{"De", "Até"}));
  EXPECT_EQ(janela.BitBtnImprimir->text() + '|' + janela.BitBtn2->text(), QStringLiteral("Gerar|Cancelar"));
  EXPECT_TRUE(janela.isVisible()) << "stays open for another period";
  QTest::mouseClick(janela.BitBtn2, Qt::LeftButton);
  EXPECT_FALSE(janela.isVisible());
}

// A tool window; the day picked in the date box's calendar lists its shifts, and "Confirmar" without moving in
// the list reprints the earliest, here one still running (its report a count-up, not an end).
TEST_F(JanelasRelatorios, TheCalendarPicksTheDayAndConfirmarReprintsTheEarliestShift)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, operadoraberto, modelo_fechamento) "
          "values (2, '008', 1, 'Livre', true, 'Modelo 01');"
          "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial) values "
          "(101, 2, 5, date '2026-03-02' + time '07:00')");
  QStringList relatorios;
  bv::ganchos::VisualizaRelatorio = [&](const bv::report::RelatorioPreparado& r, const std::function<void()>&) {
    QStringList l;
    for (const auto& p : r.Paginas)
      for (const auto& i : p.Itens)
        l << i.Linhas;
    relatorios << l.join(' ');
  };
  bv::relatorios::TReimprimirOperadorRegras regras;
  QWidget dono; // the opener in a corner: the window is centred on the screen all the same
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  TFReimprimirOperador janela(regras, &dono);
  EXPECT_EQ(janela.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(janela.windowTitle(), "Reimprimir Operador");
  QStringList titulos;
  for (int c = 0; c < janela.DBGridC1->columnCount(); ++c) titulos << janela.DBGridC1->horizontalHeaderItem(c)->text();
  EXPECT_EQ(titulos, QStringList({"Caixa", QString::fromUtf8("Início"), "Fim", "Operador"}));
  EXPECT_EQ(janela.DBGridC1->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_TRUE(janela.DBGridC1->verticalHeader()->isHidden()) << "no marker column";
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  EXPECT_LE((janela.frameGeometry().center() - janela.screen()->availableGeometry().center()).manhattanLength(), 2);
  janela.edtData->setText("01/03/2026");
  QTest::mouseClick(janela.btnCalendario, Qt::LeftButton);
  auto* calendario = janela.findChild<QCalendarWidget*>("calendario");
  ASSERT_NE(calendario, nullptr);
  ASSERT_TRUE(calendario->isVisible());
  EXPECT_EQ(calendario->selectedDate(), QDate(2026, 3, 1)) << "opens on the day in the box";
  auto* dias = calendario->findChild<QTableView*>();
  ASSERT_NE(dias, nullptr);
  QTest::keyClick(dias, Qt::Key_Right);
  QTest::keyClick(dias, Qt::Key_Return);
  EXPECT_FALSE(calendario->isVisible());
  EXPECT_EQ(janela.edtData->text(), "02/03/2026");
  ASSERT_EQ(janela.DBGridC1->rowCount(), 2);
  EXPECT_EQ(janela.DBGridC1->item(0, 0)->text(), "008");
  EXPECT_EQ(janela.DBGridC1->item(0, 1)->text(), "02/03/2026 07:00");
  EXPECT_EQ(janela.DBGridC1->item(0, 2)->text(), "") << "still running";
  EXPECT_EQ(janela.DBGridC1->item(1, 2)->text(), "02/03/2026 17:00");
  QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);
  ASSERT_EQ(relatorios.size(), 1);
  EXPECT_TRUE(relatorios[0].contains(QString::fromUtf8("CONFERÊNCIA DE OPERADOR"))) << relatorios[0].toStdString();
  EXPECT_TRUE(relatorios[0].contains("008")) << relatorios[0].toStdString();
  EXPECT_LE((janela.frameGeometry().center() - janela.screen()->availableGeometry().center()).manhattanLength(), 2)
      << "centred on the screen";

  // A title click does not reorder the list; "Confirmar" reprints the shift of the row chosen.
  QHeaderView* titulos2 = janela.DBGridC1->horizontalHeader();
  QTest::mouseClick(titulos2->viewport(), Qt::LeftButton, {},
                    QPoint(titulos2->sectionViewportPosition(0) + titulos2->sectionSize(0) / 2, titulos2->height() / 2));
  ASSERT_EQ(janela.DBGridC1->item(0, 0)->text(), "008") << "still by the start of the shift";
  janela.DBGridC1->selectRow(1);
  QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);
  ASSERT_EQ(relatorios.size(), 2);
  EXPECT_FALSE(relatorios[1].contains(QString::fromUtf8("CONFERÊNCIA DE OPERADOR"))) << relatorios[1].toStdString();
  janela.DBGridC1->selectRow(0);
  QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);
  ASSERT_EQ(relatorios.size(), 3);
  EXPECT_TRUE(relatorios[2].contains(QString::fromUtf8("CONFERÊNCIA DE OPERADOR"))) << relatorios[2].toStdString();
  relatorios.resize(1);

  // Esc and "Cancelar" dismiss the window; nothing more is printed.
  QTest::keyClick(janela.DBGridC1, Qt::Key_Escape);
  EXPECT_FALSE(janela.isVisible());
  EXPECT_EQ(janela.result(), QDialog::Rejected);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  QTest::mouseClick(janela.BitBtn2, Qt::LeftButton);
  EXPECT_FALSE(janela.isVisible());
  EXPECT_EQ(relatorios.size(), 1);
}

} // namespace test_reimprimiroperador
