// The receivables windows offscreen: the instalment window generating, recomputing after a typed row and
// confirming, and left by Esc from the payment screen; the settlement window marking an instalment and
// settling it.
#include "entities/sale/Controller.Venda.h"
#include "frame/uCarregando.h"
#include "frame/uFuncoesUteis.h"
#include "payment/receivables/bvLigacaoReceivables.h"
#include "payment/receivables/ui/uJanelasReceber.h"
#include "payment/records/RegistroPaymentRecords.h"
#include "payment/road/uDadosPagamentoPDV.h"
#include "payment/road/ui/bvLigacaoPaymentRoadUi.h"
#include "payment/road/ui/uPagamento.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMain.h"
#include "support/bvTestPagamento.h"
#include "support/bvTestSenha.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace test_janelas_receber {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

BVTEST_USE_QAPPLICATION();

using namespace bvtest;

namespace {

class JanelasReceber : public EstacaoPagamento {
protected:
  void DuasParcelasDeMaria();
};

// A generation of the sale numbered nf, of that value in that many instalments 30 days apart, from today.
TGerarParcelasRegras Geracao(const char* nf, int valor, const QString& parcelas)
{
  TGerarParcelasRegras r;
  r.NumeroNF = QString::fromLatin1(nf);
  r.Valor = Currency(valor);
  r.Parcelas = parcelas;
  r.Intervalo = QStringLiteral("30");
  r.DataVenda = bv::Date();
  return r;
}

// A cell's text; a mark cell's box as "[X]" or "[ ]" before it.
QString TextoCelula(const QTableWidgetItem* i)
{
  const QVariant marca = i->data(Qt::CheckStateRole);
  if (!marca.isValid()) return i->text();
  return (marca.toInt() == Qt::Checked ? QStringLiteral("[X]") : QStringLiteral("[ ]")) + i->text();
}

QStringList Coluna(QTableWidget* g, int c)
{
  QStringList r;
  for (int i = 0; i < g->rowCount(); ++i) r << TextoCelula(g->item(i, c));
  return r;
}

TEST_F(JanelasReceber, InstalmentWindowGeneratesRecomputesAndConfirms)
{
  TGerarParcelasRegras r = Geracao("41", 100, QStringLiteral("3"));
  // Today, read on both sides of the showing so that a midnight between them cannot fail it.
  const TDate antes = bv::Date();
  TFuncoesUteis::Carregando(TCInicio); // the caller's, ended by the window as it shows
  TFGerarParcelas w(r);
  w.show();
  QApplication::processEvents();
  const TDate depois = bv::Date();
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe()) << "the loading window ended";
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Gerar Financeiro"));
  EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  QStringList rotulos;
  for (const QLabel* l : w.findChildren<QLabel*>()) rotulos << l->text();
  for (const char* rotulo : {"Valor", "Parcelas", "Intervalo", "Data 1° Parcela"})
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8(rotulo))) << rotulo;
  QStringList titulos;
  for (int c = 0; c < w.StringGrid1->columnCount(); ++c) titulos << w.StringGrid1->horizontalHeaderItem(c)->text();
  EXPECT_EQ(titulos, (QStringList{"Valor", "Parcela", "Data", QString::fromUtf8("N° Documento")})) << "written on show";
  EXPECT_FALSE(w.BitBtn2->isEnabled());
  EXPECT_TRUE(w.edtdata->text() == bv::DateToStr(TDate(antes.Val + 30)) ||
              w.edtdata->text() == bv::DateToStr(TDate(depois.Val + 30)))
      << w.edtdata->text().toStdString();
  w.BitBtn1->click();
  ASSERT_EQ(w.StringGrid1->rowCount(), 3);
  EXPECT_EQ(Coluna(w.StringGrid1, 0), (QStringList{"33,33", "33,33", "33,34"}));
  EXPECT_EQ(Coluna(w.StringGrid1, 3), (QStringList{"41/1", "41/2", "41/3"}));
  EXPECT_TRUE(w.BitBtn2->isEnabled());
  // Only a due date is edited under the date mask.
  for (const int c : {0, 2}) {
    w.StringGrid1->setCurrentCell(1, c);
    w.StringGrid1->editItem(w.StringGrid1->item(1, c));
    auto* editor = qobject_cast<QLineEdit*>(w.StringGrid1->indexWidget(w.StringGrid1->model()->index(1, c)));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->inputMask(), c == 2 ? QStringLiteral("99/99/9999") : QString());
    EXPECT_EQ(editor->text(), w.StringGrid1->item(1, c)->text());
    QTest::keyClick(editor, Qt::Key_Escape);
  }
  // The operator types 40 in row 1 and leaves the grid.
  w.StringGrid1->setCurrentCell(0, 0);
  w.StringGrid1->item(0, 0)->setText(QStringLiteral("40"));
  w.StringGrid1->setFocus();
  QApplication::processEvents();
  w.edtparcelas->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Coluna(w.StringGrid1, 0), (QStringList{"40", "30", "30"}));
  w.BitBtn2->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_TRUE(r.gerar);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
}

// A tool window without system buttons, centred on the screen; the value is read only and out of the tab
// order, the count takes digits only, and the grid has its header row and no fixed column. Shown, it starts
// unconfirmed with the count's text selected under the keyboard.
TEST_F(JanelasReceber, InstalmentWindowIsACentredToolWindowWithAFixedValueAndADigitsOnlyCount)
{
  TGerarParcelasRegras r = Geracao("46", 100, QStringLiteral("3"));
  r.gerar = true; // a confirmation left from before the showing
  TFGerarParcelas w(r);
  w.show();
  QApplication::processEvents();
  EXPECT_FALSE(r.gerar);
  EXPECT_EQ(w.focusWidget(), w.edtparcelas);
  EXPECT_EQ(w.edtparcelas->selectedText(), QStringLiteral("3"));
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2);
  EXPECT_FALSE(w.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMinMaxButtonsHint));
  EXPECT_TRUE(w.edtvalor->isReadOnly());
  EXPECT_EQ(w.edtvalor->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(w.edtvalor->text(), "100,00");
  w.edtparcelas->clear();
  QTest::keyClicks(w.edtparcelas, "1a2-");
  EXPECT_EQ(w.edtparcelas->text(), "12");
  EXPECT_FALSE(w.StringGrid1->verticalHeader()->isVisible()) << "no fixed column";
  EXPECT_TRUE(w.StringGrid1->horizontalHeader()->isVisible());
}

// One instalment with an interval: leaving the count, whichever way, disables the interval and puts the
// keyboard on the first due date, its text selected; several instalments leave the focus where it went.
TEST_F(JanelasReceber, LeavingACountOfOneGoesToTheFirstDueDate)
{
  const struct {
    const char* parcelas;
    bool intervalo;
  } casos[] = {{"1", false}, {"3", true}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.parcelas);
    TGerarParcelasRegras r = Geracao("44", 30, QString::fromUtf8(k.parcelas));
    TFGerarParcelas w(r);
    w.show();
    QApplication::setActiveWindow(&w);
    w.edtparcelas->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.edtparcelas);
    QTest::keyClick(w.edtparcelas, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(w.edtintervalo->isEnabled(), k.intervalo);
    if (k.intervalo) {
      EXPECT_NE(QApplication::focusWidget(), w.edtdata);
    } else {
      EXPECT_EQ(QApplication::focusWidget(), w.edtdata);
      EXPECT_EQ(w.edtdata->selectedText(), w.edtdata->text());
    }
  }
}

// "Cancelar" after a generation confirms nothing.
TEST_F(JanelasReceber, CancelarLeavesTheInstalmentsUnconfirmed)
{
  TGerarParcelasRegras r = Geracao("45", 30, QStringLiteral("2"));
  TFGerarParcelas w(r);
  w.show();
  QApplication::processEvents();
  w.BitBtn1->click();
  ASSERT_TRUE(w.BitBtn2->isEnabled());
  w.BitBtn3->click();
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(r.gerar);
}

// "Gerar" refused, for an empty count, a count of 0 or a first due date typed that is no date: its message,
// the keyboard back on the count, its text selected, and "Gravar" stays disabled.
TEST_F(JanelasReceber, ARefusedGenerationGoesBackToTheCount)
{
  const QString preencher = QStringLiteral("Preencher todos os campos antes de gerar a parcela.");
  const struct {
    const char* contagem;
    const char* data; // typed over the first due date, or null
    QStringList mensagens; // an empty count is also refused as the keyboard leaves it
  } casos[] = {
      {"", nullptr, {QString::fromUtf8("Quantidade de Parcela(s) Inválida."), preencher}},
      {"0", nullptr, {QString::fromUtf8("Impossível Gerar Parcela, Verifique as Informações e Tente Novamente!")}},
      {"2", "31/02/2030", {preencher}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.contagem);
    presenter->vistos.clear();
    TGerarParcelasRegras r = Geracao("45", 30, QStringLiteral("2"));
    TFGerarParcelas w(r);
    w.show();
    QApplication::processEvents();
    w.edtparcelas->setText(QString::fromLatin1(c.contagem));
    if (c.data) w.edtdata->setText(QString::fromLatin1(c.data));
    w.BitBtn1->setFocus();
    w.BitBtn1->click();
    EXPECT_EQ(presenter->Textos(), c.mensagens);
    EXPECT_EQ(w.focusWidget(), w.edtparcelas);
    EXPECT_EQ(w.edtparcelas->selectedText(), w.edtparcelas->text());
    EXPECT_FALSE(w.BitBtn2->isEnabled());
  }
}

// By keys alone: Enter through the fields presses "Gerar"; in the grid Enter moves cell by cell, and
// from the last cell (Enter or Tab) the keyboard goes on to "Gravar", which Enter presses.
TEST_F(JanelasReceber, InstalmentWindowIsGeneratedAndSavedByKeysAlone)
{
  for (const Qt::Key ultima : {Qt::Key_Return, Qt::Key_Tab}) {
    TGerarParcelasRegras r = Geracao("43", 30, QStringLiteral("3"));
    TFGerarParcelas w(r);
    w.show();
    QApplication::setActiveWindow(&w);
    w.edtparcelas->setFocus();
    QApplication::processEvents();
    const auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    for (int i = 0; i < 3; ++i) tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.BitBtn1);
    tecla(Qt::Key_Return);
    ASSERT_EQ(w.StringGrid1->rowCount(), 3);
    ASSERT_EQ(QApplication::focusWidget(), w.StringGrid1);
    for (int i = 0; i < 11; ++i) tecla(Qt::Key_Return);
    EXPECT_EQ(w.StringGrid1->currentRow(), 2);
    EXPECT_EQ(w.StringGrid1->currentColumn(), 3);
    ASSERT_EQ(QApplication::focusWidget(), w.StringGrid1);
    tecla(ultima);
    ASSERT_EQ(QApplication::focusWidget(), w.BitBtn2) << "the grid lets the keyboard go";
    tecla(Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(r.gerar);
    // Leaving the grid recomputed the rows, in the shortest notation.
    EXPECT_EQ(Coluna(w.StringGrid1, 0), (QStringList{"10", "10", "10"}));
    // Every value is read whole: the dates and the document numbers fit their columns.
    const QFontMetrics m(w.StringGrid1->font());
    for (int l = 0; l < w.StringGrid1->rowCount(); ++l)
      for (int c = 0; c < w.StringGrid1->columnCount(); ++c)
        EXPECT_LE(m.horizontalAdvance(w.StringGrid1->item(l, c)->text()) + 8, w.StringGrid1->columnWidth(c))
            << w.StringGrid1->item(l, c)->text().toStdString();
    EXPECT_LE(w.StringGrid1->horizontalHeader()->length(), w.StringGrid1->viewport()->width());
  }
}

// The cheque window by keys: Tab leaves "Observação" as it leaves every field, the text without a tab,
// and goes on to "Gravar"; Shift+Tab comes back.
TEST_F(JanelasReceber, ChequeObservationIsLeftByTab)
{
  TChequeRegras r;
  r.Valor = 12.5;
  TFCheque w(r);
  w.show();
  QApplication::setActiveWindow(&w);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, 30000));
  const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
  };
  for (int i = 0; i < 12 && QApplication::focusWidget() != w.DBMemo1; ++i) tecla(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w.DBMemo1);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Banco 001"));
  tecla(Qt::Key_Tab);
  EXPECT_EQ(w.DBMemo1->toPlainText(), QStringLiteral("Banco 001"));
  EXPECT_EQ(QApplication::focusWidget(), w.BitBtn1);
  tecla(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.DBMemo1);
}

// The cheque window: a tool window captioned "Cheque", each control after its caption, Tab and Enter going
// through them in their order (the value too, read-only), the two dates masked with optional day and month.
TEST_F(JanelasReceber, ChequeWindowCaptionsOrderAndMasks)
{
  TChequeRegras r;
  r.Valor = 12.5;
  TFCheque w(r);
  w.show();
  QApplication::setActiveWindow(&w);
  w.activateWindow();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Cheque"));
  EXPECT_TRUE(w.windowFlags() & Qt::Tool);
  auto* campos = w.findChild<QFormLayout*>();
  ASSERT_NE(campos, nullptr);
  const std::vector<QWidget*> ordem{w.DBEdit5, w.DBEdit4, w.CurrencyEdit1, w.DBEdit6, w.DBEdit1, w.DBEdit2,
                                    w.DBEdit3, w.DBEdit7, w.DBMemo1,       w.BitBtn1, w.BitBtn2};
  QStringList rotulos;
  for (size_t i = 0; i + 2 < ordem.size(); ++i) {
    auto* l = qobject_cast<QLabel*>(campos->labelForField(ordem[i]));
    rotulos << (l ? l->text() : QString());
  }
  EXPECT_EQ(rotulos, (QStringList{"Emissão", "Bom Para", "Valor", "Nº Cheque", "Banda Magnética", "Proprietário",
                                  "CNPJ / CPF", "Cheque", "Observação"}));
  for (QLineEdit* e : {w.DBEdit5, w.DBEdit4}) EXPECT_EQ(e->inputMask(), QStringLiteral("00/00/9999;_"));
  EXPECT_TRUE(w.CurrencyEdit1->isReadOnly());
  w.DBEdit5->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.DBEdit5; }, 30000));
  for (size_t i = 1; i < ordem.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ordem[i]) << ordem[i]->objectName().toStdString();
  }
  // Enter moves on as Tab does.
  w.DBEdit5->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.DBEdit5; }, 30000));
  for (QWidget* proximo : {static_cast<QWidget*>(w.DBEdit4), static_cast<QWidget*>(w.CurrencyEdit1),
                           static_cast<QWidget*>(w.DBEdit6)}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), proximo) << proximo->objectName().toStdString();
  }
}

// In the cheque window the focused field and its caption are bold, and only while it has the focus.
TEST_F(JanelasReceber, ChequeFieldAndItsCaptionAreBoldWhileFocused)
{
  TChequeRegras r;
  TFCheque w(r);
  w.show();
  QApplication::setActiveWindow(&w);
  w.activateWindow();
  w.DBEdit6->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.DBEdit6; }, 30000));
  auto* campos = w.findChild<QFormLayout*>();
  ASSERT_NE(campos, nullptr);
  const auto negrito = [&](QWidget* c) {
    auto* l = qobject_cast<QLabel*>(campos->labelForField(c));
    return QStringLiteral("%1%2").arg(c->font().bold() ? 'B' : '-').arg(l && l->font().bold() ? 'B' : '-');
  };
  EXPECT_EQ(negrito(w.DBEdit6), QStringLiteral("BB"));
  EXPECT_EQ(negrito(w.DBEdit1), QStringLiteral("--"));
  QTest::keyClick(w.DBEdit6, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w.DBEdit1);
  EXPECT_EQ(negrito(w.DBEdit6), QStringLiteral("--"));
  EXPECT_EQ(negrito(w.DBEdit1), QStringLiteral("BB"));
  // The buttons make their own captions bold the same way.
  w.BitBtn1->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.BitBtn1; }, 30000));
  EXPECT_TRUE(w.BitBtn1->font().bold());
  EXPECT_FALSE(w.BitBtn2->font().bold());
  EXPECT_EQ(negrito(w.DBEdit1), QStringLiteral("--"));
  QTest::keyClick(w.BitBtn1, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w.BitBtn2);
  EXPECT_FALSE(w.BitBtn1->font().bold());
  EXPECT_TRUE(w.BitBtn2->font().bold());
}

// Every receivables window is centred on the screen, also when its opener sits in a corner.
TEST_F(JanelasReceber, WindowsAreCentredOnTheScreen)
{
  QWidget dono;
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  TGerarParcelasRegras geracao = Geracao("41", 100, QStringLiteral("3"));
  TChequeRegras cheque;
  TParcelaRestoRegras resto;
  bv::RegistraEntidadesPaymentRecords();
  bv::LigaReceivables();
  TQuitaContaReceberRegras quitacao;
  quitacao.CarregaContasCliente(70);
  TReabrirParcelasRegras reabertura;
  reabertura.Codcliente = 70;
  TFGerarParcelas g(geracao, &dono);
  TFCheque c(cheque, &dono);
  TFParcelaResto p(resto, &dono);
  TFQuitaContaAReceber q(quitacao, &dono);
  TFReabrirParcelaQuitada r(reabertura, &dono);
  for (QDialog* w : std::initializer_list<QDialog*>{&g, &c, &p, &q, &r}) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    QApplication::processEvents();
    // Centred on each axis it fits in; a window wider than the screen (the settlement list's on this small
    // screen) starts at its edge.
    const QRect f = w->frameGeometry(), tela = w->screen()->availableGeometry();
    EXPECT_LE(std::abs(f.center().y() - tela.center().y()), 1) << f.y() << " " << f.height();
    if (f.width() <= tela.width())
      EXPECT_LE(std::abs(f.center().x() - tela.center().x()), 1) << f.x() << " " << f.width();
    else
      EXPECT_EQ(f.x(), tela.x());
    w->hide();
  }
}

// "CNPJ / CPF" takes the digits 0 to 9 only (no points, slashes, hyphens, letters or other scripts'
// digits); Esc tells once that nothing was stored and cancels the cheque.
TEST_F(JanelasReceber, ChequeDocumentTakesDigitsAndEscCancelsOnce)
{
  TChequeRegras r;
  r.Valor = 12.5;
  r.Gravado = true;
  TFCheque w(r);
  w.show();
  QApplication::setActiveWindow(&w);
  w.activateWindow();
  w.DBEdit3->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.DBEdit3; }, 30000));
  // The value is the line's, and typing on it changes nothing.
  QTest::keyClicks(w.CurrencyEdit1, QStringLiteral("99"));
  EXPECT_EQ(w.CurrencyEdit1->text(), bv::FormatMoney(Currency(12.5)));
  QTest::keyClicks(w.DBEdit3, QStringLiteral("52a9.8/2-x"));
  QKeyEvent arabe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0663))); // ARABIC-INDIC 3
  QApplication::sendEvent(w.DBEdit3, &arabe);
  QTest::keyClick(w.DBEdit3, Qt::Key_7);
  EXPECT_EQ(w.DBEdit3->text(), QStringLiteral("529827"));
  presenter->vistos.clear();
  QTest::keyClick(w.DBEdit3, Qt::Key_Escape);
  EXPECT_EQ(presenter->Textos(),
            QStringList{QStringLiteral("Operação Cancelada, Informações do Cheque não foram gravadas!")});
  EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>{bv::TAPressioneESC}) << "a single button";
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_FALSE(r.Gravado);
}

// "Gravar" puts what was typed in each field of the window into the cheque, with the line's value; closed by its
// title bar the window answers Cancel without the cancellation message.
TEST_F(JanelasReceber, ChequeGravarTakesEachTypedFieldAndTheTitleBarCancelsSilently)
{
  TChequeRegras r;
  r.Valor = 80;
  TFCheque w(r);
  w.show();
  w.DBEdit5->setText(QStringLiteral("15/03/2026"));
  w.DBEdit4->setText(QStringLiteral("20/12/2026"));
  w.DBEdit6->setText(QStringLiteral("000123"));
  w.DBEdit1->setText(QStringLiteral("<00100011<0000000012>"));
  w.DBEdit2->setText(QStringLiteral("Maria"));
  w.DBEdit3->setText(QStringLiteral("52998224725"));
  w.DBEdit7->setText(QStringLiteral("7"));
  w.DBMemo1->setPlainText(QStringLiteral("Banco 001"));
  w.BitBtn1->click();
  EXPECT_EQ(w.result(), QDialog::Accepted) << presenter->Textos().join('|').toStdString();
  EXPECT_TRUE(r.Gravado);
  const TCheque& c = r.Cheque;
  EXPECT_EQ(QStringList({c.Numerocheque, c.Bandamagnetica, c.Proprietario, c.Cnpjcpfproprietario,
                         QString::number(c.Numerosequenciacheque), c.Observacoes}),
            QStringList({"000123", "<00100011<0000000012>", "Maria", "52998224725", "7", "Banco 001"}));
  EXPECT_EQ(c.Dataemissao.Val, bv::EncodeDate(2026, 3, 15).Val);
  EXPECT_EQ(c.Bompara.Val, bv::EncodeDate(2026, 12, 20).Val);
  EXPECT_DOUBLE_EQ(c.Valor, 80);

  TChequeRegras fechado;
  TFCheque f(fechado);
  f.show();
  presenter->vistos.clear();
  f.close();
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_FALSE(fechado.Gravado);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();

  // "Gravar" that fails tells why once and ends the window with Cancel.
  TChequeRegras falha;
  TFCheque g(falha);
  g.show();
  g.DBEdit5->setText(QStringLiteral("31/02/2026"));
  presenter->vistos.clear();
  g.BitBtn1->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Data Inválida em \"Emissão\": 31/02/2026")});
  EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>{bv::TAPressioneESC}) << "a single button";
  EXPECT_EQ(g.result(), QDialog::Rejected);
  EXPECT_FALSE(g.isVisible());
  EXPECT_FALSE(falha.Gravado);
}

// Each field of the cheque window takes no more than its column holds: typed past it, the rest is not
// taken, and "Gravar" keeps the note to its 255 characters and the sequence number to nine digits.
TEST_F(JanelasReceber, ChequeFieldsTakeNoMoreThanTheirColumnsHold)
{
  TChequeRegras r;
  r.Valor = 10;
  TFCheque w(r);
  w.show();
  QTest::keyClicks(w.DBEdit6, QString(60, u'1'));
  QTest::keyClicks(w.DBEdit1, QString(60, u'<'));
  QTest::keyClicks(w.DBEdit2, QString(60, u'M'));
  QTest::keyClicks(w.DBEdit3, QString(60, u'5'));
  QTest::keyClicks(w.DBEdit7, QString(12, u'9'));
  w.DBMemo1->setPlainText(QString(300, u'o'));
  w.BitBtn1->click();
  ASSERT_EQ(w.result(), QDialog::Accepted) << presenter->Textos().join('|').toStdString();
  const TCheque& c = r.Cheque;
  EXPECT_EQ((QList<qsizetype>{c.Numerocheque.size(), c.Bandamagnetica.size(), c.Proprietario.size(),
                              c.Cnpjcpfproprietario.size(), c.Observacoes.size()}),
            (QList<qsizetype>{10, 34, 41, 18, 255}));
  EXPECT_EQ(c.Numerosequenciacheque, 999999999);
}

// A value typed on a cell by keys takes the cell's place, as the operator expects of a grid: 40 typed over
// the first of three instalments of 100,00 leaves 40 / 30 / 30.
TEST_F(JanelasReceber, AValueTypedOnACellReplacesIt)
{
  TGerarParcelasRegras r = Geracao("44", 100, QStringLiteral("3"));
  TFGerarParcelas w(r);
  w.show();
  QApplication::setActiveWindow(&w);
  w.edtparcelas->setFocus();
  QApplication::processEvents();
  const auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
  for (int i = 0; i < 4; ++i) tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.StringGrid1);
  ASSERT_EQ(Coluna(w.StringGrid1, 0), (QStringList{"33,33", "33,33", "33,34"}));
  for (const char c : {'4', '0'}) QTest::keyClick(QApplication::focusWidget(), c);
  tecla(Qt::Key_Return);
  EXPECT_EQ(w.StringGrid1->item(0, 0)->text(), QStringLiteral("40"));
  ASSERT_EQ(QApplication::focusWidget(), w.StringGrid1) << "Enter ends the editing on the grid, not in another editor";
  EXPECT_EQ(w.StringGrid1->currentColumn(), 1);
  // Out of the grid from row 1, the rest is spread over the other instalments.
  w.edtparcelas->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Coluna(w.StringGrid1, 0), (QStringList{"40", "30", "30"}));
  // Back in the grid, Enter through the cells and out from the last one to "Gravar".
  w.StringGrid1->setFocus();
  for (int i = 0; i < 12 && QApplication::focusWidget() != w.BitBtn2; ++i) tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.BitBtn2);
  tecla(Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted) << presenter->Textos().join('|').toStdString();
}

// The row the operator moved to last is the selected one, typed into or not: 10 typed on the first of four
// instalments of 100,00, then down to the third and out of the grid keeps rows 1 to 3 and gives the fourth
// the rest.
TEST_F(JanelasReceber, TheRowMovedToLastIsTheSelectedOne)
{
  TGerarParcelasRegras r = Geracao("47", 100, QStringLiteral("4"));
  TFGerarParcelas w(r);
  w.show();
  QApplication::setActiveWindow(&w);
  w.BitBtn1->click();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), w.StringGrid1);
  ASSERT_EQ(Coluna(w.StringGrid1, 0), (QStringList{"25,00", "25,00", "25,00", "25,00"}));
  for (const char c : {'1', '0'}) QTest::keyClick(QApplication::focusWidget(), c);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.StringGrid1);
  for (int i = 0; i < 2; ++i) QTest::keyClick(w.StringGrid1, Qt::Key_Down);
  ASSERT_EQ(w.StringGrid1->currentRow(), 2);
  w.edtparcelas->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Coluna(w.StringGrid1, 0), (QStringList{"10", "25", "25", "40"}));
}

// "Gravar" clicked while a value is still being typed in the grid: the rows are recomputed first, so the
// typed value is confirmed with the rest spread after it.
TEST_F(JanelasReceber, GravarClickedWhileTypingInTheGridRecomputesFirst)
{
  TGerarParcelasRegras r = Geracao("46", 100, QStringLiteral("3"));
  TFGerarParcelas w(r);
  w.show();
  QApplication::setActiveWindow(&w);
  w.BitBtn1->click();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), w.StringGrid1);
  for (const char c : {'4', '0'}) QTest::keyClick(QApplication::focusWidget(), c);
  ASSERT_NE(QApplication::focusWidget(), w.StringGrid1) << "the cell is being edited";
  QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted) << presenter->Textos().join('|').toStdString();
  EXPECT_TRUE(r.gerar);
  EXPECT_EQ(Coluna(w.StringGrid1, 0), (QStringList{"40", "30", "30"}));
}

TEST_F(JanelasReceber, InstalmentWindowLeftUntouchedKeepsTheRestOnTheLastInstalment)
{
  // The grid placing its current cell after a generation is no selection by the operator: leaving the grid
  // must not spread the rest over the later rows.
  TGerarParcelasRegras r = Geracao("42", 26, QStringLiteral("3"));
  TFGerarParcelas w(r);
  w.show();
  QApplication::processEvents();
  w.BitBtn1->click();
  QApplication::processEvents();
  w.edtparcelas->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Coluna(w.StringGrid1, 0), (QStringList{"8,66", "8,66", "8,68"}));
  w.BitBtn2->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

// An on-account line whose instalments are left by Esc records nothing, and the payment screen keeps the
// on-account form: the operator's next Enter, Enter asks for the instalments again, never a cash line.
TEST_F(JanelasReceber, EscInTheInstalmentsKeepsTheOnAccountFormOnThePaymentScreen)
{
  bv::RegistraEntidadesPaymentRecords();
  bv::LigaReceivables();
  bv::LigaPaymentRoadUi(); // as the program wires its windows: one that closes hands the keyboard back
  enum { Crediario = 20 };
  Executa("delete from contasareceber; delete from cliente where codcliente = 70;"
          "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo, permitirvenderaprazo, limite) "
          "values (70, 'Maria do Crediário', '52998224725', false, true, 500);"
          "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, valorminimo, "
          "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, troca, nomepagamentonfce, "
          "exibirpdv, tipotratamento, contasreceber, cheque, parcelas, intervalo, pdvcontasareceberdireto, "
          "codplanodecontascaixa) values (20, 'Crediário', false, false, false, 0, false, 0, 0, false, "
          "'Crédito Loja', true, 'À Prazo', true, false, 3, 30, false, 7);"
          "update venda set codcliente = 70 where codvenda = 10");
  const auto tecla = [](Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k);
    QApplication::processEvents();
  };
  // "Gerar Financeiro" as the operator meets it: shown with the keyboard in it, and left by Esc.
  const auto esc = [&](bv::ui::PedidoJanela& p) {
    auto* r = dynamic_cast<TGerarParcelasRegras*>(&p);
    EXPECT_NE(r, nullptr);
    if (!r) return false;
    TFGerarParcelas g(*r);
    g.show();
    QApplication::setActiveWindow(&g);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == g.edtparcelas; }, 30000));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(g.isVisible());
    return g.result() == QDialog::Accepted;
  };
  presenter->janelas = {esc, esc};
  DadosPagamentoPDV().Venda = TController_Venda::GetVenda(10);
  bvtest::VendaPagamentoTeste venda;
  TFPagamento w(venda);
  w.show();
  QApplication::setActiveWindow(&w);
  QApplication::processEvents(); // the showing's own focus request
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.dblFormaPagamento; }, 30000));
  w.dblFormaPagamento->setCurrentIndex(w.dblFormaPagamento->findData(Crediario));
  tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.edtValorPago) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(w.edtValorPago->text(), QStringLiteral("80,00"));
  tecla(Qt::Key_Return);
  EXPECT_EQ(presenter->Textos(), QStringList{"Parcela Não foi gerada"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.dblFormaPagamento; }, 30000));
  EXPECT_EQ(w.dblFormaPagamento->currentData().toInt(), int(Crediario)) << "the form the operator chose stays";
  EXPECT_EQ(w.edtRestante->text(), QStringLiteral("80,00"));
  // The README's Enter, Enter: the instalments are asked again and left again; still nothing paid.
  tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.edtValorPago);
  tecla(Qt::Key_Return);
  EXPECT_EQ(presenter->janelasVistas, (QStringList{"TFGerarParcelas", "TFGerarParcelas"}));
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf where not cancelado or codformapagamento <> 20"),
            QStringLiteral("0"));
  EXPECT_EQ(Texto("select count(*) from contasareceber"), QStringLiteral("0"));
  EXPECT_EQ(w.edtRecebido->text(), QStringLiteral("0,00"));
  EXPECT_EQ(w.dblFormaPagamento->currentData().toInt(), int(Crediario));
}

// The settlement window offers only the till's default form of payment when the till has one.
TEST_F(JanelasReceber, SettlementWindowOffersTheTillsDefaultFormOnly)
{
  bv::RegistraEntidadesPaymentRecords();
  bv::LigaReceivables();
  Executa("update caixa set codformapagamento = 9 where codcaixa = 1");
  estacao->Caixa(true);
  TQuitaContaReceberRegras r;
  r.CarregaContasCliente(70);
  TFQuitaContaAReceber w(r);
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.dblFormaPagamento->count(), 1);
  EXPECT_EQ(w.dblFormaPagamento->itemData(0).toInt(), Pix);
  // Offered, not chosen: the operator chooses it.
  EXPECT_EQ(w.dblFormaPagamento->currentIndex(), -1);
  EXPECT_EQ(r.Codformapagamento, 0);
}

// Customer 70 with two open instalments: 601 of 50,00 and 602 of 30,00.
void JanelasReceber::DuasParcelasDeMaria()
{
  bv::RegistraEntidadesPaymentRecords();
  bv::LigaReceivables();
  Executa("delete from livrocaixa; delete from contasareceber; delete from cliente where codcliente = 70;"
          "insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (70, 'Maria do Crediário', '52998224725');"
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, valor, "
          "valortotal, valorresto, situacao, codvenda) values "
          "(601, 70, '41/1', current_date, current_date + 30, 50, 50, 50, '0', 10),"
          "(602, 70, '41/2', current_date, current_date + 60, 30, 30, 30, '0', 10)");
}

// The settlement window's captions: the lists' titles in their order, every label, the grey hint, the
// buttons and the marking menu.
TEST_F(JanelasReceber, SettlementWindowShowsItsTitlesLabelsAndMenu)
{
  DuasParcelasDeMaria();
  Executa("update configuracao2 set pdvreabrirparcelas = true");
  estacao->RelerConfiguracao();
  TQuitaContaReceberRegras r;
  r.CarregaContasCliente(70);
  TFQuitaContaAReceber w(r);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), "Quitar Contas A Receber");
  const auto titulos = [](const QTableWidget* g) {
    QStringList t;
    for (int c = 0; c < g->columnCount(); ++c)
      if (!g->isColumnHidden(c)) t << g->horizontalHeaderItem(c)->text();
    return t;
  };
  EXPECT_EQ(titulos(w.DBGridC1), (QStringList{".", "Documento", "Data Emissão", "Data Vencimento", "Valor"}));
  for (const QTableWidget* g : {w.dgItensVenda, w.dgItensPedido})
    EXPECT_EQ(titulos(g), (QStringList{"Cód.", "Produto", "Qtd.", "Total"})) << g->objectName().toStdString();
  QStringList rotulos;
  for (const QLabel* l : w.findChildren<QLabel*>())
    if (!l->text().isEmpty() && l != w.lbReabrir && l != w.lbTituloItensVenda && l != w.lbTituloItensPedido)
      rotulos << l->text();
  rotulos.sort();
  EXPECT_EQ(rotulos, (QStringList{"CNPJ / CPF", "Cód.", "Data Pagamento", "Desconto (R$)", "Forma de Pagamento",
                                  "Juros (R$)", "Multa (R$)", "Razão Social", "Total Selecionado",
                                  "Valor Recebido"}));
  EXPECT_EQ(w.lbReabrir->text(), "F1 - Reabrir Parcela Quitada");
  EXPECT_TRUE(w.lbReabrir->isVisible());
  EXPECT_EQ(w.lbReabrir->palette().color(QPalette::WindowText), QColor(128, 128, 128)) << "grey";
  EXPECT_TRUE(w.edtTotalPagar->font().bold());
  // "Valor Recebido" is the only box the operator types in: the customer is read-only, the date and the
  // totals disabled.
  QStringList digitaveis;
  for (const QLineEdit* e : w.findChildren<QLineEdit*>())
    if (e->isEnabled() && !e->isReadOnly()) digitaveis << e->objectName();
  EXPECT_EQ(digitaveis, QStringList{"edtValorRecebido"});
  EXPECT_EQ(w.btnQuitar->text() + '|' + w.btnCancelar->text(), QStringLiteral("Quitar|Cancelar"));
  QStringList menu;
  for (const QAction* a : w.DBGridC1->actions())
    menu << a->text();
  EXPECT_EQ(menu, (QStringList{"Marcar Todos", "Desmarcar Todos"}));
}

TEST_F(JanelasReceber, SettlementWindowMarksAndSettles)
{
  DuasParcelasDeMaria();
  TQuitaContaReceberRegras r;
  r.CarregaContasCliente(70);
  TFQuitaContaAReceber w(r);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.edtRazaoSocial->text(), QStringLiteral("Maria do Crediário"));
  // The customer's code and document on top, and the payment day the window was opened with.
  EXPECT_EQ((QStringList{w.edtCodCliente->text(), w.edtCnpjCpf->text(), w.edtDataPagamento->text()}),
            (QStringList{"70", "52998224725", bv::DateToStr(r.DataPagamento)}));
  EXPECT_EQ(w.DBGridC1->rowCount(), 2);
  EXPECT_EQ(w.edtTotalPagar->text(), QStringLiteral("0,00"));
  // The menu marks every row and unmarks them, the totals following each time.
  const auto menu = [&](const char* nome) {
    for (QAction* a : w.DBGridC1->actions())
      if (a->objectName() == QLatin1String(nome)) a->trigger();
  };
  menu("MarcarTodos1");
  EXPECT_EQ(Coluna(w.DBGridC1, 0), (QStringList{"[X]", "[X]"}));
  EXPECT_EQ(w.edtTotalPagar->text() + u'|' + w.edtValorRecebido->text(), QStringLiteral("80,00|80,00"));
  menu("DesmarcarTodos1");
  EXPECT_EQ(Coluna(w.DBGridC1, 0), (QStringList{"[ ]", "[ ]"}));
  EXPECT_EQ(w.edtTotalPagar->text() + u'|' + w.edtValorRecebido->text(), QStringLiteral("0,00|0,00"));
  // A click on the mark column of row 2 marks it and the totals follow.
  const QRect celula = w.DBGridC1->visualRect(w.DBGridC1->model()->index(1, 0));
  QTest::mouseClick(w.DBGridC1->viewport(), Qt::LeftButton, {}, celula.center());
  EXPECT_EQ(TextoCelula(w.DBGridC1->item(1, 0)), QStringLiteral("[X]"));
  EXPECT_EQ(w.edtTotalPagar->text(), QStringLiteral("30,00"));
  EXPECT_EQ(w.edtValorRecebido->text(), QStringLiteral("30,00"));
  // "Quitar" before a form of payment is chosen: refused, nothing settled, the window stays.
  EXPECT_EQ(w.dblFormaPagamento->currentIndex(), -1);
  w.btnQuitar->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Forma de pagamento Inválida!")});
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Texto("select count(*) from contasareceber where situacao = '1'"), QStringLiteral("0"));
  w.dblFormaPagamento->setCurrentIndex(w.dblFormaPagamento->findData(Dinheiro));
  // What the operator types in "Valor Recebido" is what "Quitar" takes: one cent above the total is refused.
  const auto digita = [&](const char* valor) {
    w.edtValorRecebido->setFocus();
    w.edtValorRecebido->selectAll();
    QTest::keyClicks(w.edtValorRecebido, QString::fromLatin1(valor));
  };
  presenter->vistos.clear();
  digita("30,01");
  w.btnQuitar->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Valor Recebido Superior ao Total!")});
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Texto("select count(*) from contasareceber where situacao = '1'"), QStringLiteral("0"));
  digita("30,00");
  w.btnQuitar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select situacao || '|' || valorrecebido::numeric(15,2)::text from contasareceber "
                  "where codcontasarecebeer = 602"),
            QStringLiteral("1|30.00"));
  EXPECT_EQ(Texto("select situacao from contasareceber where codcontasarecebeer = 601"), QStringLiteral("0"));
  EXPECT_EQ(Texto("select count(*) from livrocaixa where codcontasareceber = 602"), QStringLiteral("1"));
  EXPECT_TRUE(presenter->Textos().contains("Contas Quitadas com Sucesso!"));
}

// Both instalments overdue, with a flat interest of 10 % and a fixed fine of 2,00: marking them shows their
// interest, fine and discount totals and the total with the charges; unmarked, every total is 0 again.
TEST_F(JanelasReceber, SettlementWindowShowsTheChargesOfTheMarkedInstalments)
{
  DuasParcelasDeMaria();
  Executa("update contasareceber set datavencimento = current_date - 10; update configuracao set financjurosdia = 0, "
          "financjurostotal = 10, financvalormulta = 2, financporcmulta = 0");
  TQuitaContaReceberRegras r;
  r.CarregaContasCliente(70);
  TFQuitaContaAReceber w(r);
  w.show();
  QApplication::processEvents();
  const auto totais = [&] {
    return QStringList{w.edtTotalJuros->text(), w.edtTotalMulta->text(), w.edtTotalDesconto->text(),
                       w.edtTotalPagar->text(), w.edtValorRecebido->text()}
        .join(u'|');
  };
  const auto menu = [&](const char* nome) {
    for (QAction* a : w.DBGridC1->actions())
      if (a->objectName() == QLatin1String(nome)) a->trigger();
  };
  menu("MarcarTodos1");
  EXPECT_EQ(totais(), QStringLiteral("8,00|2,00|0,00|90,00|90,00"));
  menu("DesmarcarTodos1");
  EXPECT_EQ(totais(), QStringLiteral("0,00|0,00|0,00|0,00|0,00"));
}

// The current instalment's items on the right: its sale's page and title, its order's, or the empty page with
// no title.
TEST_F(JanelasReceber, SettlementWindowShowsTheItemsOfTheCurrentInstalment)
{
  DuasParcelasDeMaria();
  Executa("update venda set dataemisao = '2026-02-10' where codvenda = 10;"
          "delete from pedidovenda where codpedidovenda = 77;"
          "insert into pedidovenda (codpedidovenda, datapedido) values (77, '2026-03-05');"
          "insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valortotal) values "
          "(77, 902, 1, 20);"
          "update contasareceber set codvenda = null, codpedidovenda = 77 where codcontasarecebeer = 602;"
          "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
          "valor, valortotal, valorresto, situacao) values "
          "(603, 70, '41/3', current_date, current_date + 90, 10, 10, 10, '0')");
  TQuitaContaReceberRegras r;
  r.CarregaContasCliente(70);
  TFQuitaContaAReceber w(r);
  w.show();
  QApplication::processEvents();
  const struct {
    int linha;
    const char *pagina, *venda, *pedido;
    int itens; // rows of the page's list
  } casos[] = {
      {0, "TSItensVenda", "Venda: 41 - Data: 10/02/2026", "", 2},
      {1, "TSItensPedidoVenda", "", "Pedido: 77 - Data: 05/03/2026", 1},
      {2, "TSSemVinculo", "", "", 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linha);
    w.DBGridC1->setCurrentCell(k.linha, 1);
    EXPECT_EQ(w.pcItens->currentWidget()->objectName(), QString::fromLatin1(k.pagina));
    EXPECT_EQ(w.lbTituloItensVenda->text(), QString::fromUtf8(k.venda));
    EXPECT_EQ(w.lbTituloItensPedido->text(), QString::fromUtf8(k.pedido));
    if (k.itens) {
      const QTableWidget* g = k.linha == 0 ? w.dgItensVenda : w.dgItensPedido;
      EXPECT_EQ(g->rowCount(), k.itens);
    }
  }
}

// Esc in the settlement window shuts it as "Cancelar" does, from the list too, settling nothing.
TEST_F(JanelasReceber, EscShutsTheSettlementWindowWithoutSettling)
{
  DuasParcelasDeMaria();
  TQuitaContaReceberRegras r;
  r.CarregaContasCliente(70);
  TFQuitaContaAReceber w(r);
  w.show();
  QApplication::processEvents();
  r.Codformapagamento = Dinheiro;
  r.Marca(1, true);
  w.DBGridC1->setFocus();
  QTest::keyClick(w.DBGridC1, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), int(QDialog::Rejected));
  EXPECT_TRUE(presenter->Textos().isEmpty());
  EXPECT_EQ(Texto("select count(*) from contasareceber where situacao = '1'"), QStringLiteral("0"));
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), QStringLiteral("0"));
}

// F1 in the settlement window: with the setting (its hint shown) and an administrator's consent, the
// reopening window, and what it reopens is listed on return; without the setting, F1 opens nothing.
TEST_F(JanelasReceber, F1ReopensFromTheSettlementWindowOnlyWithItsSetting)
{
  DuasParcelasDeMaria();
  Executa("update contasareceber set situacao = '1', valorrecebido = valor, valorresto = 0, dataquitacao = "
          "current_date where codcontasarecebeer = 601");
  Executa("delete from funcionario where codfuncionario = 5; insert into funcionario (codfuncionario, usuario, "
          "senha, nome, administrador, inativo) values (5, 'ana', 'x', 'Ana Gerente', true, false)");
  bvtest::SenhasComoHash(*Conexao());
  for (const bool ligado : {false, true}) {
    SCOPED_TRACE(ligado ? "switched on" : "switched off");
    Executa("update configuracao2 set pdvreabrirparcelas = :l", {{"l", ligado}});
    estacao->RelerConfiguracao();
    presenter->janelasVistas.clear();
    presenter->autorizacoes.clear();
    presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
    // The reopening window's customer line, as it is built for the request.
    QStringList cliente;
    presenter->janelas.push_back([&cliente](bv::ui::PedidoJanela& p) {
      auto& reabrir = dynamic_cast<TReabrirParcelasRegras&>(p);
      const TFReabrirParcelaQuitada j(reabrir);
      cliente = QStringList{j.edtCodCliente->text(), j.edtRazaoSocial->text(), j.edtCnpjCpf->text()};
      reabrir.MarcaParcelas(true);
      return reabrir.ReabreParcelasMarcadas();
    });
    TQuitaContaReceberRegras r;
    r.CarregaContasCliente(70);
    TFQuitaContaAReceber w(r);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.lbReabrir->isVisible(), ligado);
    ASSERT_EQ(Coluna(w.DBGridC1, 1), QStringList{"41/2"});
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(presenter->janelasVistas, ligado ? QStringList{"TFReabrirParcelaQuitada"} : QStringList{});
    if (ligado) {
      // The settlement window's customer on top.
      EXPECT_EQ(cliente.value(1), QString::fromUtf8("Maria do Crediário"));
      EXPECT_EQ(cliente, (QStringList{w.edtCodCliente->text(), w.edtRazaoSocial->text(), w.edtCnpjCpf->text()}));
    }
    EXPECT_EQ(Coluna(w.DBGridC1, 1), ligado ? (QStringList{"41/1", "41/2"}) : QStringList{"41/2"});
    EXPECT_TRUE(w.isVisible());
    presenter->janelas.clear();
  }
}

// The reopening window opens on today's settlements; a date that is none is refused; a past day lists
// every settlement since, oldest first; the marks by the menu and by a click; "Reabrir" reopens the marked.
// The remaining instalment's window: the operation's figures in their group, the remainder in red, Esc
// ending nothing, a due date before the emission refused, a valid one confirmed.
TEST_F(JanelasReceber, RemainingInstalmentWindowEndsOnlyByConfirmar)
{
  TParcelaRestoRegras r;
  r.TotalSelecionado = Currency(180);
  r.TotalPagamento = Currency(130);
  r.Restante = Currency(50);
  const TDate hoje = bv::Date(); // read once: the dates below count from it
  r.DataEmissao = hoje;
  r.DataVencimento = bv::DateToStr(hoje);
  TFParcelaResto w(r);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Parcela Resto"));
  auto* grupo = w.findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->title(), QStringLiteral(" Dados da Operação "));
  for (QLineEdit* e : {w.edittotalselecionado, w.edittotalnopagamento, w.edtrestante, w.EditDataVencimento})
    EXPECT_EQ(e->parentWidget(), grupo) << e->objectName().toStdString();
  EXPECT_EQ((QStringList{w.edittotalselecionado->text(), w.edittotalnopagamento->text(), w.edtrestante->text()}),
            (QStringList{"180,00", "130,00", "50,00"}));
  EXPECT_TRUE(w.edtrestante->isReadOnly() && w.edtrestante->styleSheet().contains(QStringLiteral("red")));
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed size";
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "no title-bar buttons";
  // Each row after its caption, in order; only the due date can be typed; the emission date is hidden.
  const auto rotulo = [](QLineEdit* e) {
    auto* f = qobject_cast<QFormLayout*>(e->parentWidget()->layout());
    auto* l = f ? qobject_cast<QLabel*>(f->labelForField(e)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
  };
  EXPECT_EQ((QStringList{rotulo(w.edittotalselecionado), rotulo(w.edittotalnopagamento), rotulo(w.edtrestante),
                         rotulo(w.EditDataVencimento)}),
            (QStringList{"Valor Total Parcelas Selecionadas", "Valor Total Informado No Pagamento  ",
                         "Valor Total Restante Selecionadas", "Data Vencimento parcela restante"}));
  auto* linhas = qobject_cast<QFormLayout*>(grupo->layout());
  ASSERT_NE(linhas, nullptr);
  for (int i = 0; i < linhas->rowCount(); ++i)
    EXPECT_EQ(linhas->itemAt(i, QFormLayout::FieldRole)->widget(),
              (std::vector<QWidget*>{w.edittotalselecionado, w.edittotalnopagamento, w.edtrestante,
                                     w.EditDataVencimento})[size_t(i)])
        << i;
  EXPECT_EQ(linhas->rowCount(), 4);
  EXPECT_TRUE(w.edittotalselecionado->isReadOnly() && w.edittotalnopagamento->isReadOnly());
  EXPECT_FALSE(w.EditDataVencimento->isReadOnly());
  auto* dados = qobject_cast<QGroupBox*>(w.EditDataEmissao->parentWidget());
  ASSERT_NE(dados, nullptr);
  EXPECT_EQ(dados->title(), QStringLiteral(" Dados Da Parcela Resto "));
  EXPECT_FALSE(dados->isVisible());
  EXPECT_EQ(rotulo(w.EditDataEmissao), QStringLiteral("Emissao"));
  EXPECT_TRUE(w.EditDataEmissao->isReadOnly());
  EXPECT_EQ(w.EditDataEmissao->text(), bv::DateToStr(hoje));
  EXPECT_EQ(w.BitBtnConfirmar->text(), QStringLiteral("Confirmar"));

  w.EditDataVencimento->setFocus();
  QTest::keyClick(w.EditDataVencimento, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  presenter->vistos.clear();
  w.EditDataVencimento->setText(bv::DateToStr(TDate(hoje.Val - 1)));
  w.BitBtnConfirmar->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(presenter->Textos(), QStringList{"Data de Vencimento Não Pode Ser Menor Que a Data de Emissão!"});
  const QString vencimento = bv::DateToStr(TDate(hoje.Val + 30));
  w.EditDataVencimento->setText(vencimento);
  w.BitBtnConfirmar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(r.DataVencimento, vencimento);
}

// The reopening window as built: its caption without title-bar buttons, the customer's labels, the filter's
// caption, the list's titles and every value of a row in its column, the menu, the buttons; Enter moves on;
// a refused date leaves the keyboard in the date box; the menu keeps the current row; "Cancelar" shuts it
// reopening nothing.
TEST_F(JanelasReceber, TheReopeningWindowAsItIsBuilt)
{
  DuasParcelasDeMaria();
  Executa("update contasareceber set situacao = '1', valorrecebido = valor, valorresto = 0, "
          "dataemissao = date '2026-03-02', datavencimento = date '2026-04-01', dataquitacao = date '2026-03-20', "
          "valor = 1234.5 where codcontasarecebeer = 601;"
          "update contasareceber set situacao = '1', valorrecebido = valor, valorresto = 0, "
          "dataquitacao = date '2026-03-25' where codcontasarecebeer = 602");
  TReabrirParcelasRegras r;
  r.Codcliente = 70;
  TFReabrirParcelaQuitada w(r);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Reabrir Parcelas"));
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "no title-bar buttons";
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
  QStringList rotulos;
  for (const QLabel* l : w.findChildren<QLabel*>()) rotulos << l->text();
  rotulos.sort();
  EXPECT_EQ(rotulos, (QStringList{"CNPJ / CPF", "Cód.", "Data Quitação", "Razão Social"}));
  QStringList titulos;
  for (int c = 0; c < w.DBGridC1->columnCount(); ++c) titulos << w.DBGridC1->horizontalHeaderItem(c)->text();
  EXPECT_EQ(titulos, (QStringList{".", "Documento", "Data Emissão", "Data Vencimento", "Data Quitação", "Valor"}));
  EXPECT_EQ(w.DBGridC1->editTriggers(), QAbstractItemView::NoEditTriggers) << "read-only";
  QStringList menu;
  for (const QAction* a : w.DBGridC1->actions()) menu << a->text();
  EXPECT_EQ(menu, (QStringList{"Marcar Todos", "Desmarcar Todos"}));
  EXPECT_EQ(w.btnReabrir->text() + u'|' + w.btnCancelar->text(), QStringLiteral("Reabrir|Cancelar"));

  // Enter moves on from the date to the filter, which Enter then presses.
  w.dtDataFiltro->setFocus();
  w.dtDataFiltro->setText(QStringLiteral("01/03/2026"));
  QTest::keyClick(w.dtDataFiltro, Qt::Key_Return);
  EXPECT_EQ(w.focusWidget(), w.btnFiltrar);
  QTest::keyClick(w.btnFiltrar, Qt::Key_Return);
  ASSERT_EQ(w.DBGridC1->rowCount(), 2);
  QStringList linha;
  for (int c = 0; c < w.DBGridC1->columnCount(); ++c) linha << TextoCelula(w.DBGridC1->item(0, c));
  EXPECT_EQ(linha, (QStringList{"[ ]", "41/1", "02/03/2026", "01/04/2026", "20/03/2026", "1.234,50"}));
  // The mark is a box drawn as a picture, not a text, and only the window's own click turns it.
  EXPECT_TRUE(w.DBGridC1->item(0, 0)->text().isEmpty());
  EXPECT_FALSE(w.DBGridC1->item(0, 0)->flags().testFlag(Qt::ItemIsUserCheckable));

  // The current row stays where it was when the menu marks every row.
  w.DBGridC1->setCurrentCell(1, 1);
  for (QAction* a : w.DBGridC1->actions())
    if (a->objectName() == QLatin1String("MarcarTodos1")) a->trigger();
  EXPECT_EQ(Coluna(w.DBGridC1, 0), (QStringList{"[X]", "[X]"}));
  EXPECT_EQ(w.DBGridC1->currentRow(), 1);
  EXPECT_EQ(w.DBGridC1->item(w.DBGridC1->currentRow(), 1)->text(), QStringLiteral("41/2"));

  presenter->vistos.clear();
  w.btnFiltrar->setFocus();
  w.dtDataFiltro->setText(QString());
  w.btnFiltrar->click();
  EXPECT_EQ(presenter->Textos(), QStringList{"Selecione uma Data Válida!"});
  EXPECT_EQ(w.focusWidget(), w.dtDataFiltro);
  // A day that does not exist is emptied from the box.
  w.dtDataFiltro->setText(QStringLiteral("31/02/2026"));
  w.btnFiltrar->click();
  EXPECT_TRUE(w.dtDataFiltro->text().remove(u'/').trimmed().isEmpty()) << w.dtDataFiltro->text().toStdString();

  // Another till reopened 41/2 meanwhile: "Reabrir" is refused, reopens neither and keeps the window open
  // on the list read again.
  w.dtDataFiltro->setText(QStringLiteral("01/03/2026"));
  w.btnFiltrar->click();
  for (QAction* a : w.DBGridC1->actions())
    if (a->objectName() == QLatin1String("MarcarTodos1")) a->trigger();
  Executa("update contasareceber set situacao = '0' where codcontasarecebeer = 602");
  presenter->vistos.clear();
  w.btnReabrir->click();
  EXPECT_EQ(presenter->Textos(),
            QStringList{"A Parcela 41/2 Já Foi Reaberta ou Alterada em Outro Caixa! Nenhuma Parcela Foi Reaberta."});
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Coluna(w.DBGridC1, 1), QStringList{"41/1"});

  w.btnCancelar->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(Texto("select string_agg(situacao, '' order by codcontasarecebeer) from contasareceber where "
                  "codcontasarecebeer in (601, 602)"),
            QStringLiteral("10"));
}

TEST_F(JanelasReceber, ReopeningWindowFiltersMarksAndReopens)
{
  DuasParcelasDeMaria();
  // The settlements count from one today, read once; the window reads its own on opening.
  const TDate antes = bv::Date();
  const auto dia = [&](int dias) {
    return QStringLiteral("date '%1'").arg(bv::ToQDate(antes.Val - dias).toString(Qt::ISODate));
  };
  Executa(QStringLiteral("update contasareceber set situacao = '1', valorrecebido = valor, valorresto = 0, "
                         "dataquitacao = %1 where codcontasarecebeer = 601;"
                         "update contasareceber set situacao = '1', valorrecebido = valor, valorresto = 0, "
                         "dataquitacao = %2 where codcontasarecebeer = 602")
              .arg(dia(0), dia(5)));
  TReabrirParcelasRegras r;
  r.Codcliente = 70;
  r.RazaoSocial = QStringLiteral("Maria do Crediário");
  r.CnpjCpf = QStringLiteral("529.982.247-25");
  TFReabrirParcelaQuitada w(r);
  w.show();
  QApplication::processEvents();
  const TDate depois = bv::Date();
  // The settlement window's customer on top, read-only.
  EXPECT_EQ((QStringList{w.edtCodCliente->text(), w.edtRazaoSocial->text(), w.edtCnpjCpf->text()}),
            (QStringList{"70", QString::fromUtf8("Maria do Crediário"), "529.982.247-25"}));
  for (const QLineEdit* e : {w.edtCodCliente, w.edtRazaoSocial, w.edtCnpjCpf}) EXPECT_TRUE(e->isReadOnly());
  EXPECT_TRUE(w.btnFiltrar->text().isEmpty() && !w.btnFiltrar->icon().isNull()) << "a picture, no caption";
  EXPECT_TRUE(w.dtDataFiltro->text() == bv::DateToStr(antes) || w.dtDataFiltro->text() == bv::DateToStr(depois))
      << w.dtDataFiltro->text().toStdString();
  // A midnight since today was read opened it on the next day: list from the settlements' day instead.
  if (w.dtDataFiltro->text() != bv::DateToStr(antes)) {
    w.dtDataFiltro->setText(bv::DateToStr(antes));
    w.btnFiltrar->click();
  }
  EXPECT_EQ(Coluna(w.DBGridC1, 1), QStringList{"41/1"});

  presenter->vistos.clear();
  w.dtDataFiltro->setText(QStringLiteral("31/02/2026"));
  w.btnFiltrar->click();
  EXPECT_EQ(presenter->Textos(), QStringList{"Selecione uma Data Válida!"});
  EXPECT_EQ(w.dtDataFiltro->text(), QStringLiteral("//"));

  w.dtDataFiltro->setText(bv::DateToStr(TDate(antes.Val - 10)));
  w.btnFiltrar->click();
  ASSERT_EQ(Coluna(w.DBGridC1, 1), (QStringList{"41/2", "41/1"}));
  const auto menu = [&](const char* nome) {
    for (QAction* a : w.DBGridC1->actions())
      if (a->objectName() == QLatin1String(nome)) a->trigger();
  };
  menu("MarcarTodos1");
  EXPECT_EQ(Coluna(w.DBGridC1, 0), (QStringList{"[X]", "[X]"}));
  menu("DesmarcarTodos1");
  EXPECT_EQ(Coluna(w.DBGridC1, 0), (QStringList{"[ ]", "[ ]"}));
  // A click beside the mark only chooses the row.
  QTest::mouseClick(w.DBGridC1->viewport(), Qt::LeftButton, {},
                    w.DBGridC1->visualRect(w.DBGridC1->model()->index(0, 1)).center());
  EXPECT_EQ(Coluna(w.DBGridC1, 0), (QStringList{"[ ]", "[ ]"}));
  const QRect celula = w.DBGridC1->visualRect(w.DBGridC1->model()->index(1, 0));
  QTest::mouseClick(w.DBGridC1->viewport(), Qt::LeftButton, {}, celula.center());
  EXPECT_EQ(Coluna(w.DBGridC1, 0), (QStringList{"[ ]", "[X]"}));
  w.btnReabrir->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(Texto("select string_agg(situacao, '' order by codcontasarecebeer) from contasareceber where "
                  "codcontasarecebeer in (601, 602)"),
            QStringLiteral("01"));

  // Esc shuts the window from wherever the keyboard is, reopening nothing.
  TFReabrirParcelaQuitada esc(r);
  esc.show();
  QApplication::processEvents();
  esc.dtDataFiltro->setText(bv::DateToStr(TDate(antes.Val - 10)));
  esc.btnFiltrar->click();
  for (QAction* a : esc.DBGridC1->actions())
    if (a->objectName() == QLatin1String("MarcarTodos1")) a->trigger();
  ASSERT_EQ(Coluna(esc.DBGridC1, 0), QStringList{"[X]"});
  esc.DBGridC1->setFocus();
  QTest::keyClick(esc.DBGridC1, Qt::Key_Escape);
  EXPECT_FALSE(esc.isVisible());
  EXPECT_EQ(esc.result(), QDialog::Rejected);
  EXPECT_EQ(Texto("select situacao from contasareceber where codcontasarecebeer = 602"), QStringLiteral("1"));
}

// The settlement by keys alone: the list has the keyboard at opening, Down and Space tick an instalment (the
// totals follow; Space again unticks it), Enter leaves the list for "Valor Recebido" and the form, and Enter
// on "Quitar" settles the ticked one.
TEST_F(JanelasReceber, SettlementIsTickedAndSettledByKeysAlone)
{
  DuasParcelasDeMaria();
  TQuitaContaReceberRegras r;
  r.CarregaContasCliente(70);
  TFQuitaContaAReceber w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
  ASSERT_EQ(QApplication::focusWidget(), w.DBGridC1);
  tecla(Qt::Key_Down);
  tecla(Qt::Key_Space);
  EXPECT_EQ(TextoCelula(w.DBGridC1->item(1, 0)), QStringLiteral("[X]"));
  EXPECT_EQ(w.edtTotalPagar->text(), QStringLiteral("30,00"));
  tecla(Qt::Key_Space);
  EXPECT_EQ(TextoCelula(w.DBGridC1->item(1, 0)), QStringLiteral("[ ]"));
  EXPECT_EQ(w.edtTotalPagar->text(), QStringLiteral("0,00"));
  tecla(Qt::Key_Space);
  EXPECT_EQ(w.edtTotalPagar->text(), QStringLiteral("30,00"));
  tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.edtValorRecebido);
  EXPECT_EQ(w.edtValorRecebido->text(), QStringLiteral("30,00"));
  tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.dblFormaPagamento);
  w.dblFormaPagamento->setCurrentIndex(w.dblFormaPagamento->findData(Dinheiro));
  tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.btnQuitar);
  tecla(Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select situacao from contasareceber where codcontasarecebeer = 602"), QStringLiteral("1"));
  EXPECT_EQ(Texto("select situacao from contasareceber where codcontasarecebeer = 601"), QStringLiteral("0"));
}

} // namespace

} // namespace test_janelas_receber
