/*
 * Drives the report preview window with simulated mouse clicks and key presses and checks what the
 * operator would see: page label, enabled buttons, zoomed picture, title, saved PDF and messages.
 * Each test prepares the same three-page report, opens a window on it with its own print callback
 * and finds the widgets by object name, so renaming a widget breaks the lookup. Where messages or
 * prompts are expected, a recording presenter is installed first and the former one is put back at
 * the end, because later tests would otherwise talk to the recorder.
 */
#include "platform/report/ui/bvVisualizador.h"

#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace test_visualizador {

BVTEST_USE_QAPPLICATION();

using namespace bv::report;

namespace {

// The 120 rows stand in bands 5 mm high, 600 mm together. Two A4 sheets of 297 mm give at most 594
// mm, so a third page is needed; another row count or band height would upset the page labels the
// tests expect.
RelatorioPreparado TresPaginas()
{
  auto dados = std::make_shared<TabelaDados>(QStringList{"n"});
  for (int i = 1; i <= 120; ++i) dados->Adiciona({i});
  Relatorio r("Teste", Pagina::A4());
  // The band is filled in after it was added, so this must stay a reference: with a copy, the data
  // source and the text object would not reach the report being prepared.
  Banda& b = r.Adiciona({"Linhas", TipoBanda::DadosMestre, 5});
  b.Fonte = dados;
  b.Objetos.push_back(Objeto::NovoTexto("N", {0, 0, 50, 5}, "Linha [n]"));
  return Prepara(r);
}

TEST(Visualizador, PaginaZoomEImpressao)
{
  auto presenter = std::make_shared<bvtest::PresenterTeste>();
  const auto antigo = bv::ui::SetPresenter(presenter);
  const RelatorioPreparado prep = TresPaginas();
  ASSERT_EQ(prep.Paginas.size(), 3u);
  int impressoes = 0;
  // The counter goes up before the throw, which tells a failed print apart from a click that did
  // not arrive.
  TFVisualizaRelatorio janela(prep, [&] {
    ++impressoes;
    throw ERelatorio("sem impressora"); // logged, not raised out of the click
  });
  janela.show();
  auto* rotulo = janela.findChild<QLabel*>("lblPagina");
  auto* imagem = janela.findChild<QLabel*>("imgPagina");
  ASSERT_TRUE(rotulo && imagem);
  EXPECT_EQ(rotulo->text(), "Página 1 de 3");
  EXPECT_FALSE(janela.findChild<QPushButton*>("btnAnterior")->isEnabled());

  QTest::mouseClick(janela.findChild<QPushButton*>("btnProxima"), Qt::LeftButton);
  EXPECT_EQ(rotulo->text(), "Página 2 de 3");
  QTest::mouseClick(janela.findChild<QPushButton*>("btnUltima"), Qt::LeftButton);
  EXPECT_EQ(rotulo->text(), "Página 3 de 3");
  EXPECT_FALSE(janela.findChild<QPushButton*>("btnProxima")->isEnabled());

  const int largura = imagem->pixmap().width();
  // A4 is 210 mm wide: 210 / 25.4 * 96 is about 793.7 pixels at 96 dots per inch, and the
  // tolerance of 2 takes up the rounding to whole pixels.
  EXPECT_NEAR(largura, 210 / 25.4 * 96, 2);
  QTest::mouseClick(janela.findChild<QPushButton*>("btnMaisZoom"), Qt::LeftButton);
  EXPECT_GT(imagem->pixmap().width(), largura);

  QTest::mouseClick(janela.findChild<QPushButton*>("btnImprimir"), Qt::LeftButton);
  EXPECT_EQ(impressoes, 1);
  EXPECT_TRUE(janela.isVisible());
  // The exception's text must reach the presenter exactly once, while the window stays open for
  // another try.
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Texto, "sem impressora");
  bv::ui::SetPresenter(antigo);
}

// The window says what it shows: the report's caption, else its name.
TEST(Visualizador, TheWindowIsTitledByTheCaptionElseTheName)
{
  RelatorioPreparado prep = TresPaginas();
  {
    // With no caption set, the title falls back on the name given to the report. The scope closes
    // this window before prep gets its caption.
    TFVisualizaRelatorio janela(prep, [] {});
    EXPECT_EQ(janela.windowTitle(), "Teste");
  }
  prep.Titulo = QStringLiteral("Recibo de Quitação");
  TFVisualizaRelatorio janela(prep, [] {});
  EXPECT_EQ(janela.windowTitle(), QStringLiteral("Recibo de Quitação"));
}

// "Salvar PDF" writes the report to the file the operator names, with no print service; a file that
// cannot be written is said and the window stays; a cancel writes nothing.
TEST(Visualizador, SalvaOPdfNoArquivoInformado)
{
  auto presenter = std::make_shared<bvtest::PresenterTeste>();
  const auto antigo = bv::ui::SetPresenter(presenter);
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const RelatorioPreparado prep = TresPaginas();
  TFVisualizaRelatorio janela(prep, [] {});
  janela.show();
  auto* botao = janela.findChild<QPushButton*>("btnSalvarPdf");
  ASSERT_TRUE(botao);
  EXPECT_TRUE(janela.ArquivoPdfSugerido().endsWith(".pdf"));
  EXPECT_TRUE(janela.ArquivoPdfSugerido().contains("/Teste-"));

  const QString arquivo = pasta.filePath("recibo.pdf");
  // The folder "falta" is not created, so opening a file in it has to fail.
  const QString semPasta = pasta.filePath("falta/recibo.pdf");
  // Answers for the file prompts, used up in order by the three saves below: a good path, an
  // unwritable path, and nullopt for a cancelled prompt.
  presenter->campos = {arquivo, semPasta, std::nullopt};
  QTest::mouseClick(botao, Qt::LeftButton);
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->camposVistos[0].Titulo, "Salvar PDF");
  // The prompt comes already filled in with a path under the user's home folder.
  EXPECT_EQ(presenter->camposVistos[0].Texto.left(QDir::homePath().size()), QDir::homePath());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  QProcess texto;
  // The "-" sends the extracted text to standard output. Looking for the first and the last row
  // shows that the file holds real text from the first page to the last, which the %PDF signature
  // alone would not.
  texto.start("pdftotext", {arquivo, "-"});
  ASSERT_TRUE(texto.waitForFinished(30000)) << "pdftotext is needed (package poppler-utils)";
  const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
  EXPECT_TRUE(lido.contains("Linha 1") && lido.contains("Linha 120")) << lido.toStdString();
  EXPECT_EQ(presenter->Textos(), QStringList{"PDF Salvo em " + arquivo});

  // Emptied so that the count below covers just the message of the second save.
  presenter->vistos.clear();
  EXPECT_FALSE(janela.SalvaComoPdf());
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_TRUE(presenter->vistos[0].Texto.startsWith("Não foi possível gravar o PDF " + semPasta))
      << presenter->vistos[0].Texto.toStdString();
  EXPECT_TRUE(janela.isVisible());

  presenter->vistos.clear();
  // A cancel gives false like a failed write; the difference is that no message is shown.
  EXPECT_FALSE(janela.SalvaComoPdf());
  EXPECT_TRUE(presenter->vistos.empty());
  EXPECT_FALSE(QFile::exists(semPasta));
  bv::ui::SetPresenter(antigo);
}

// By keys: the preview opens on "Fechar", so Enter closes it as Esc does; Enter on another button presses
// that one (Tab to "Imprimir", Enter prints) and on "-" zooms out, never closing the window.
TEST(Visualizador, EnterPressesTheFocusedButtonFromFechar)
{
  const RelatorioPreparado prep = TresPaginas();
  int impressoes = 0;
  {
    TFVisualizaRelatorio janela(prep, [&] { ++impressoes; });
    janela.show();
    auto* fechar = janela.findChild<QPushButton*>("btnFechar");
    ASSERT_TRUE(fechar);
    // Fatal on purpose: the key below goes to whichever widget has the focus, so another starting
    // button would make the rest meaningless.
    ASSERT_EQ(janela.focusWidget(), fechar);
    QTest::keyClick(janela.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_EQ(impressoes, 0);
  }
  TFVisualizaRelatorio janela(prep, [&] { ++impressoes; });
  janela.show();
  janela.findChild<QPushButton*>("btnImprimir")->setFocus();
  // Qt::Key_Enter is the keypad key and Qt::Key_Return the main one; the test uses both, since the
  // buttons must answer to either.
  QTest::keyClick(janela.focusWidget(), Qt::Key_Enter);
  EXPECT_EQ(impressoes, 1);
  EXPECT_TRUE(janela.isVisible());
  janela.findChild<QPushButton*>("btnMenosZoom")->setFocus();
  QTest::keyClick(janela.focusWidget(), Qt::Key_Return);
  // One step out divides the zoom by 1.25, so a window that opens at 1 goes to 0.8.
  EXPECT_DOUBLE_EQ(janela.Zoom(), 1 / 1.25);
  EXPECT_TRUE(janela.isVisible());
  QTest::keyClick(janela.focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(janela.isVisible());
}

} // namespace

} // namespace test_visualizador
