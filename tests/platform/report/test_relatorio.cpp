#include "platform/report/bvImpressao.h"
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/Exceptions.h"

#include "support/bvTestDb.h"
#include "support/bvTestLog.h"
#include "support/bvTestMain.h"
#include "support/bvTestPrint.h"
#include "support/fakes/bvFakeCups.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace test_relatorio {

using namespace bv::report;

[[maybe_unused]] static const bool usaGui = bvtest::SetAppFactory(
    [](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

namespace {

QString Roda(const QString& programa, const QStringList& args, const QByteArray& entrada = {})
{
  QProcess p;
  p.start(programa, args);
  if (!p.waitForStarted(10000)) throw std::runtime_error((programa + " is needed").toStdString());
  if (!entrada.isEmpty()) p.write(entrada);
  p.closeWriteChannel();
  p.waitForFinished(60000);
  if (p.exitCode() != 0)
    throw std::runtime_error((programa + ": " + QString::fromUtf8(p.readAllStandardError())).toStdString());
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString SalvaTemp(const QString& nome, const QByteArray& dados)
{
  const QString caminho = QDir(bvtest::TempDir()).filePath(nome);
  QFile f(caminho);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(dados);
  return caminho;
}

QByteArray Png(int w, int h)
{
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::darkBlue);
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return b;
}

// The example report of the engine: a logo band, a page header, 200 rows and a footer with page numbers.
Relatorio RelatorioExemplo(const QByteArray& logo, int linhas = 200)
{
  auto dados = std::make_shared<TabelaDados>(QStringList{"codigo", "descricao", "preco"});
  for (int i = 1; i <= linhas; ++i)
    dados->Adiciona({i, QStringLiteral("Produto %1").arg(i, 3, 10, QLatin1Char('0')), i * 1.5});
  Relatorio r("ListaProdutos", Pagina::A4());
  Banda& cab = r.Adiciona({"Cabecalho", TipoBanda::CabecalhoPagina, 10});
  cab.Objetos.push_back(Objeto::NovoTexto("Titulo", {0, 0, 190, 8}, "Lista de produtos", 12, true));
  Banda& bLogo = r.Adiciona({"MDLogo", TipoBanda::DadosMestre, 20});
  bLogo.Objetos.push_back(Objeto::NovaImagem("Logo", {0, 0, 40, 20}, logo));
  bLogo.Visivel = !logo.isEmpty();
  Banda& itens = r.Adiciona({"Itens", TipoBanda::DadosMestre, 5});
  itens.Fonte = dados;
  itens.Objetos.push_back(Objeto::NovoTexto("Cod", {0, 0, 20, 5}, "Item [codigo]"));
  itens.Objetos.push_back(Objeto::NovoTexto("Desc", {30, 0, 100, 5}, "[descricao]"));
  Objeto preco = Objeto::NovoTexto("Preco", {140, 0, 50, 5}, "[preco]");
  preco.Alinhamento = Qt::AlignRight | Qt::AlignTop;
  itens.Objetos.push_back(preco);
  Banda& sum = r.Adiciona({"Sumario", TipoBanda::Sumario, 8});
  sum.Objetos.push_back(Objeto::NovoTexto("Total", {0, 0, 190, 8}, QStringLiteral("Total de itens: %1").arg(linhas)));
  Banda& rod = r.Adiciona({"Rodape", TipoBanda::RodapePagina, 6});
  rod.Objetos.push_back(Objeto::NovoTexto("Pag", {0, 0, 190, 6}, "Página [Pagina] de [TotalPaginas]"));
  return r;
}

// The pages of a PDF as pdftotext reads them, in order.
QStringList PaginasDoPdf(const QByteArray& pdf)
{
  const QString arquivo = SalvaTemp("leitura.pdf", pdf);
  QStringList paginas = Roda("pdftotext", {arquivo, "-"}).split(QLatin1Char('\f'));
  if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
  return paginas;
}

int ImagensDoPdf(const QByteArray& pdf)
{
  const QStringList linhas = Roda("pdfimages", {"-list", SalvaTemp("imagens.pdf", pdf)}).split('\n', Qt::SkipEmptyParts);
  return int(linhas.size()) - 2; // two header lines
}

TEST(Relatorio, DuzentasLinhasEmPdfNaOrdemComQuebrasDePagina)
{
  for (bool comLogo : {true, false}) {
    SCOPED_TRACE(comLogo ? "com logo" : "sem logo");
    Relatorio r = RelatorioExemplo(comLogo ? Png(80, 40) : QByteArray());
    const RelatorioPreparado prep = Prepara(r);
    const QByteArray pdf = ParaPdf(prep);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QStringList paginas = PaginasDoPdf(pdf);
    // 297 mm less margins (20), header (10) and footer (6) leaves 261 mm: 52 rows of 5 mm, the logo
    // takes the room of 4 of them on the first page.
    const int primeira = comLogo ? 48 : 52;
    const int esperadas = 1 + (200 - primeira + 51) / 52;
    ASSERT_EQ(int(paginas.size()), esperadas);
    ASSERT_EQ(int(prep.Paginas.size()), esperadas);
    int item = 1;
    for (int p = 0; p < esperadas; ++p) {
      const QString& texto = paginas[p];
      EXPECT_TRUE(texto.contains("Lista de produtos")) << p;
      EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(esperadas))) << texto.toStdString();
      const int n = p == 0 ? primeira : std::min(52, 200 - item + 1);
      qsizetype pos = 0;
      for (int i = 0; i < n; ++i, ++item) {
        const qsizetype achado = texto.indexOf(QStringLiteral("Item %1\n").arg(item), pos);
        ASSERT_GE(achado, pos) << "item " << item << " not in order on page " << p + 1;
        pos = achado;
      }
      EXPECT_FALSE(texto.contains(QStringLiteral("Item %1\n").arg(item))) << "item " << item << " on page " << p + 1;
    }
    EXPECT_EQ(item, 201);
    EXPECT_TRUE(paginas.last().contains("Total de itens: 200"));
    EXPECT_TRUE(paginas[0].contains("Produto 001"));
    EXPECT_TRUE(paginas[0].contains("1,50"));
    EXPECT_EQ(ImagensDoPdf(pdf), comLogo ? 1 : 0);
  }
}

// The title band opens the first page, above that page's header; the later pages start with their header.
TEST(Relatorio, OTituloVemAntesDoCabecalhoSoNaPrimeiraPagina)
{
  auto dados = std::make_shared<TabelaDados>(QStringList{"n"});
  for (int i = 1; i <= 80; ++i) dados->Adiciona({i});
  Relatorio r("Titulo", Pagina::A4());
  Banda& cab = r.Adiciona({"Cabecalho", TipoBanda::CabecalhoPagina, 6});
  cab.Objetos.push_back(Objeto::NovoTexto("Colunas", {0, 0, 190, 6}, "TITULOS DAS COLUNAS"));
  Banda& titulo = r.Adiciona({"Titulo", TipoBanda::Titulo, 20});
  titulo.Objetos.push_back(Objeto::NovoTexto("Nome", {0, 0, 190, 10}, "NOME DO RELATORIO", 14));
  Banda& linhas = r.Adiciona({"Linhas", TipoBanda::DadosMestre, 5});
  linhas.Fonte = dados;
  linhas.Objetos.push_back(Objeto::NovoTexto("N", {0, 0, 50, 5}, "Linha [n]"));
  const RelatorioPreparado prep = Prepara(r);
  const QStringList paginas = PaginasDoPdf(ParaPdf(prep));
  ASSERT_EQ(paginas.size(), 2);
  const QString& primeira = paginas[0];
  ASSERT_GE(primeira.indexOf("NOME DO RELATORIO"), 0);
  EXPECT_LT(primeira.indexOf("NOME DO RELATORIO"), primeira.indexOf("TITULOS DAS COLUNAS"));
  EXPECT_LT(primeira.indexOf("TITULOS DAS COLUNAS"), primeira.indexOf("Linha 1\n"));
  // 277 mm less the title (20) and the header (6) leaves room for 50 rows of 5 mm.
  EXPECT_TRUE(primeira.contains("Linha 50\n"));
  EXPECT_FALSE(primeira.contains("Linha 51\n"));
  EXPECT_FALSE(paginas[1].contains("NOME DO RELATORIO"));
  EXPECT_LT(paginas[1].indexOf("TITULOS DAS COLUNAS"), paginas[1].indexOf("Linha 51\n"));
  EXPECT_GE(paginas[1].indexOf("TITULOS DAS COLUNAS"), 0);
  // On the page itself: the title at the top margin, the header right under it.
  const auto& itens = prep.Paginas[0].Itens;
  ASSERT_GE(itens.size(), 2u);
  EXPECT_EQ(itens[0].Linhas.value(0), "NOME DO RELATORIO");
  EXPECT_DOUBLE_EQ(itens[0].Area.top(), 10);
  EXPECT_EQ(itens[1].Linhas.value(0), "TITULOS DAS COLUNAS");
  EXPECT_DOUBLE_EQ(itens[1].Area.top(), 30);
}

// A memo keeps a line's leading blanks only when asked and the line fits with them; a wrapped line drops them.
TEST(Relatorio, MemoMantemOsBrancosIniciaisQuandoPedido)
{
  const QString texto = QStringLiteral("    centrado\n") + QString(200, QLatin1Char(' ')) + QStringLiteral("longe");
  for (const bool mantem : {false, true}) {
    Relatorio r("Memo", Pagina::Bobina80());
    Banda& b = r.Adiciona({"Corpo", TipoBanda::DadosMestre, 5});
    Objeto memo = Objeto::NovoMemo("Memo", {0, 0, 70, 5}, texto);
    memo.MantemBrancos = mantem;
    b.Objetos.push_back(memo);
    const QStringList linhas = Prepara(r).Paginas[0].Itens.at(0).Linhas;
    EXPECT_EQ(linhas, (QStringList{mantem ? "    centrado" : "centrado", "longe"})) << mantem;
  }
}

TEST(Relatorio, BobinaCresceComOConteudoEMemoQuebraLinhas)
{
  const QString longo = QStringLiteral("Comprovante de pagamento aprovado pela rede autorizadora, guarde este "
                                       "comprovante junto ao cupom fiscal da compra realizada hoje.");
  for (const Pagina& formato : {Pagina::Bobina80(), Pagina::Bobina58()}) {
    Relatorio r("TEF", formato);
    const double largura = formato.Largura - 4;
    Banda& b = r.Adiciona({"Corpo", TipoBanda::DadosMestre, 5});
    b.Objetos.push_back(Objeto::NovoMemo("ComprovanteTEF", {0, 0, largura, 5}, longo));
    Banda& fim = r.Adiciona({"Fim", TipoBanda::Sumario, 5});
    fim.Objetos.push_back(Objeto::NovoTexto("Fim", {0, 0, largura, 5}, "FIM"));
    const RelatorioPreparado prep = Prepara(r);
    ASSERT_EQ(prep.Paginas.size(), 1u);
    const auto& itens = prep.Paginas[0].Itens;
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_GT(itens[0].Linhas.size(), 2);
    EXPECT_EQ(itens[0].Linhas.join(' '), longo);
    EXPECT_GT(itens[0].Area.height(), 5.0);
    EXPECT_NEAR(itens[1].Area.top(), itens[0].Area.bottom(), 0.01); // the summary follows the grown memo
    EXPECT_NEAR(prep.Paginas[0].Altura, itens[1].Area.bottom() + formato.MargemInferior, 0.01);

    const QString info = Roda("pdfinfo", {SalvaTemp("bobina.pdf", ParaPdf(prep))});
    const QString pontos = QString::number(qRound(formato.Largura / 25.4 * 72));
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+" + pontos))) << info.toStdString();
    EXPECT_TRUE(Roda("pdftotext", {SalvaTemp("bobina.pdf", ParaPdf(prep)), "-"}).contains("FIM"));
  }
}

// A memo that grew keeps its lines inside its area on a screen too, whose font rounds its line spacing: the
// lines stand at the distance the layout gave them, so nothing below the memo is written over.
TEST(Relatorio, AsLinhasDeUmMemoQueCresceuFicamNaSuaAreaEmQualquerResolucao)
{
  QStringList linhas;
  for (int i = 1; i <= 15; ++i)
    linhas << QStringLiteral("Linha %1 gjpqy _____").arg(i);
  Relatorio r("Linhas", Pagina::Bobina(77));
  Banda& b = r.Adiciona({"Memo", TipoBanda::DadosMestre, 4});
  Objeto memo = Objeto::NovoMemo("M", {0, 0, 72, 4}, linhas.join('\n'), true, 8);
  memo.Fonte = QStringLiteral("DejaVu Sans Mono");
  b.Objetos.push_back(memo);
  r.Adiciona({"Vazia", TipoBanda::DadosMestre, 10});
  const RelatorioPreparado prep = Prepara(r);
  ASSERT_EQ(prep.Paginas.size(), 1u);
  const QRectF area = prep.Paginas[0].Itens.at(0).Area;
  for (const double dpi : {72.0, 96.0, 120.0, 300.0}) {
    SCOPED_TRACE(dpi);
    const QImage img = ImagemDaPagina(prep, 0, dpi);
    int ultima = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128) ultima = y;
    EXPECT_GT(ultima, 0);
    EXPECT_LE(ultima, int(std::ceil(area.bottom() * dpi / 25.4))) << "the last line below its memo";
  }
}

// The lines of the plain greedy wrap that measures after every word: each line takes as many words as fit,
// blanks inside kept, a paragraph's leading blanks dropped, a word too wide alone cut by character.
QStringList GulosoPalavraAPalavra(const QString& texto, const QFontMetricsF& fm, double larguraMm)
{
  auto cabe = [&](const QString& s) { return fm.horizontalAdvance(s) <= larguraMm / 25.4 * 1200; };
  QStringList esperadas;
  for (const QString& paragrafo : texto.split(QLatin1Char('\n'))) {
    QString linha;
    bool comecou = false;
    for (const QString& palavra : paragrafo.split(QLatin1Char(' '))) {
      if (comecou && cabe(linha + QLatin1Char(' ') + palavra)) {
        linha += QLatin1Char(' ') + palavra;
        continue;
      }
      if (comecou) esperadas << linha;
      // A line never starts with a blank.
      comecou = !palavra.isEmpty();
      linha = palavra;
      while (!cabe(linha) && linha.size() > 1) {
        qsizetype n = linha.size() - 1;
        while (n > 1 && !cabe(linha.left(n))) --n;
        esperadas << linha.left(n);
        linha = linha.mid(n);
      }
    }
    esperadas << linha;
  }
  return esperadas;
}

// The metrics the engine measures a font with: 1200 dpi.
QFontMetricsF MetricasDe(const QString& familia, double pontos, bool negrito)
{
  static const QImage ref = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(int(1200 / 0.0254 + 0.5));
    i.setDotsPerMeterY(int(1200 / 0.0254 + 0.5));
    return i;
  }();
  QFont f;
  f.setFamilies({familia, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  return QFontMetricsF(f, &const_cast<QImage&>(ref));
}

// The memo's lines are those of the plain greedy wrap that measures after every word.
TEST(Relatorio, MemoQuebraComoOGulosoQueMedePalavraAPalavra)
{
  // Words of narrow and of wide letters, so that a guess from the paragraph's mean width errs both ways.
  const QString texto = QStringLiteral(
      "um dois  tres quatro cinco seis sete oito nove dez onze doze\n"
      "   Paralelepipedoscomplicadissimosdemaisparaumalinha fim\n"
      "curto\n"
      "iiii llll iiiiiiii lll WWWWWW MMMM WWW ii MMMMMMMM iiiiiiiiiiii l WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW i\n"
      "a b c d e f g h i j k l m n o p q r s t u v w x y z aa bb cc dd ee ff gg hh");
  const QFontMetricsF fm = MetricasDe(QStringLiteral("Liberation Sans"), 9, false);
  for (const double largura : {12.0, 30.0, 55.0}) {
    Relatorio r("Memo", Pagina::Bobina80());
    Banda& b = r.Adiciona({"Corpo", TipoBanda::DadosMestre, 5});
    b.Objetos.push_back(Objeto::NovoMemo("Memo", {0, 0, largura, 5}, texto));
    const RelatorioPreparado prep = Prepara(r);
    ASSERT_EQ(prep.Paginas.size(), 1u);
    const QStringList linhas = prep.Paginas[0].Itens.at(0).Linhas;
    EXPECT_EQ(linhas, GulosoPalavraAPalavra(texto, fm, largura)) << largura;
    EXPECT_GT(linhas.size(), 8) << largura;
    EXPECT_TRUE(linhas.contains(QStringLiteral("curto"))) << largura;
  }
}

// A report measures each text once per font: the same texts in memos of other faces, sizes and weights,
// again and again in one report, wrap and align each as its own font measures them.
TEST(Relatorio, MemosDeFontesDiferentesComOsMesmosTextosMedemCadaUmNaSuaFonte)
{
  const QString texto = QStringLiteral("Produto de teste com descricao longa WWW iii MMMM llll\nTotal 1.234,56");
  struct Fonte {
    QString familia;
    double pontos;
    bool negrito;
  };
  const std::vector<Fonte> fontes = {{QStringLiteral("Liberation Sans"), 9, false},
                                     {QStringLiteral("Liberation Sans"), 9, true},
                                     {QStringLiteral("Liberation Sans"), 12, false},
                                     {QStringLiteral("Liberation Mono"), 9, false}};
  Relatorio r("Fontes", Pagina::Bobina80());
  for (int volta = 0; volta < 2; ++volta)
    for (const Fonte& f : fontes) {
      Banda& b = r.Adiciona({"Linha", TipoBanda::DadosMestre, 5});
      Objeto o = Objeto::NovoMemo("Memo", {0, 0, 40, 5}, texto, true, f.pontos);
      o.Fonte = f.familia;
      o.Negrito = f.negrito;
      o.Alinhamento = Qt::AlignRight | Qt::AlignTop;
      b.Objetos.push_back(o);
    }
  const RelatorioPreparado prep = Prepara(r);
  ASSERT_EQ(prep.Paginas.size(), 1u);
  const auto& itens = prep.Paginas[0].Itens;
  ASSERT_EQ(itens.size(), 2 * fontes.size());
  std::set<QStringList> formas;
  for (size_t i = 0; i < itens.size(); ++i) {
    const Fonte& f = fontes[i % fontes.size()];
    const QFontMetricsF fm = MetricasDe(f.familia, f.pontos, f.negrito);
    const QStringList esperadas = GulosoPalavraAPalavra(texto, fm, 40);
    EXPECT_EQ(itens[i].Linhas, esperadas) << i;
    // Each line measured whole keeps its own font's width for the right alignment.
    ASSERT_EQ(itens[i].Larguras.size(), size_t(itens[i].Linhas.size())) << i;
    for (qsizetype l = 0; l < itens[i].Linhas.size(); ++l)
      if (itens[i].Larguras[size_t(l)] >= 0)
        EXPECT_DOUBLE_EQ(itens[i].Larguras[size_t(l)], fm.horizontalAdvance(itens[i].Linhas[l]) / 1200 * 25.4) << i << ' ' << l;
    formas.insert(esperadas);
  }
  EXPECT_GE(formas.size(), 3u); // the fonts wrap the text differently
}

// Measured through Medidas, every text is as wide as the font's metrics make it, to the last bit: in a font
// without kerning (Liberation Mono) and in fonts with it, for texts of Latin-1 and of other characters,
// measured once and again. Each font's first text is one its kerning leaves alone.
TEST(Relatorio, MedidasDaoALarguraExataDaFonte)
{
  QString latin1;
  for (char16_t c = 0x20; c <= 0xFF; ++c)
    if (c < 0x7F || c >= 0xA0) latin1 += QChar(c);
  const QString textos[] = {QStringLiteral("ab"), QStringLiteral("Produto de teste número 1 com descrição longa"), latin1,
                            QStringLiteral("AVAVAV WAVE To Ta Yo LT"), QStringLiteral("  2          UN X 3,50  "),
                            QStringLiteral("fi ffi fl"), QStringLiteral("preço €5"), QStringLiteral("cafe\u0301"),
                            QStringLiteral("tab\taqui"), QStringLiteral("meia\u00ADpalavra"), QStringLiteral("日本 🙂"),
                            QString(), QStringLiteral("x"), QStringLiteral("ab"), QStringLiteral("AVAVAV WAVE To Ta Yo LT")};
  struct Fonte {
    QString familia;
    double pontos;
    bool negrito;
  };
  const Fonte fontes[] = {{QStringLiteral("Liberation Mono"), 7, false},     {QStringLiteral("Liberation Mono"), 5.25, true},
                          {QStringLiteral("Liberation Sans"), 6.75, true},   {QStringLiteral("Liberation Sans"), 9, false},
                          {QStringLiteral("DejaVu Sans"), 9, false}};
  // The kerned fonts do kern these texts: a sum of the characters' advances would be wrong there.
  const QFontMetricsF sans = MetricasDe(QStringLiteral("Liberation Sans"), 9, false);
  ASSERT_NE(sans.horizontalAdvance(QStringLiteral("AV")),
            sans.horizontalAdvance(QStringLiteral("A")) + sans.horizontalAdvance(QStringLiteral("V")));
  Medidas todas; // one for every font, fonts alternating
  for (int volta = 0; volta < 2; ++volta)
    for (const Fonte& f : fontes) {
      Medidas so; // one for this font alone
      const QFontMetricsF fm = MetricasDe(f.familia, f.pontos, f.negrito);
      for (const QString& t : textos) {
        EXPECT_EQ(so.Largura(t, f.familia, f.pontos, f.negrito), fm.horizontalAdvance(t)) << qPrintable(f.familia) << ' ' << qPrintable(t);
        EXPECT_EQ(todas.Largura(t, f.familia, f.pontos, f.negrito), fm.horizontalAdvance(t)) << qPrintable(f.familia) << ' ' << qPrintable(t);
      }
    }
  // The innermost alive is the thread's current one.
  EXPECT_EQ(Medidas::Atual(), &todas);
  {
    Medidas dentro;
    EXPECT_EQ(Medidas::Atual(), &dentro);
  }
  EXPECT_EQ(Medidas::Atual(), &todas);
  // Ended out of order: the one still alive stays current, and none is left behind once both end.
  auto primeira = std::make_unique<Medidas>();
  auto segunda = std::make_unique<Medidas>();
  primeira.reset();
  EXPECT_EQ(Medidas::Atual(), segunda.get());
  segunda.reset();
  EXPECT_EQ(Medidas::Atual(), &todas);
}

// A table row: a memo that grows makes the band grow, and what follows the band (the row's other cell, its
// shading, a frame 1 mm short of the bottom) keeps its distance to the bottom; others keep their height. A
// memo without width keeps its lines unbroken.
TEST(Relatorio, ObjetosAcompanhamABandaQueOMemoFazCrescer)
{
  auto linhas = std::make_shared<TabelaDados>(QStringList{"texto"});
  linhas->Adiciona({QStringLiteral("curto")});
  linhas->Adiciona({QStringLiteral("um texto comprido que quebra em varias linhas na coluna estreita")});
  Relatorio r("Tabela", Pagina::A4());
  Banda& b = r.Adiciona({"Linhas", TipoBanda::DadosMestre, 5});
  b.Fonte = linhas;
  Objeto sombra = Objeto::NovoRetangulo("Sombra", {0, 0, 100, 5});
  sombra.Fundo = Qt::lightGray;
  sombra.Espessura = 0;
  sombra.AcompanhaBanda = true;
  b.Objetos.push_back(sombra);
  Objeto celula = Objeto::NovoMemo("Celula", {0, 0, 25, 5}, "[texto]");
  celula.AcompanhaBanda = true;
  b.Objetos.push_back(celula);
  Objeto vizinha = Objeto::NovoMemo("Vizinha", {30, 0, 20, 5}, "ao lado");
  vizinha.AcompanhaBanda = true;
  b.Objetos.push_back(vizinha);
  Objeto moldura = Objeto::NovoRetangulo("Moldura", {50, 0, 10, 4});
  moldura.AcompanhaBanda = true;
  b.Objetos.push_back(moldura);
  b.Objetos.push_back(Objeto::NovoRetangulo("Fixo", {60, 0, 10, 5}));
  b.Objetos.push_back(Objeto::NovoMemo("SemLargura", {80, 0, 0, 5}, "sem largura alguma"));
  const RelatorioPreparado p = Prepara(r);
  ASSERT_EQ(p.Paginas.size(), 1u);
  const auto& itens = p.Paginas[0].Itens;
  ASSERT_EQ(itens.size(), 12u);
  // The first row as designed.
  for (size_t i : {0, 1, 2, 4})
    EXPECT_NEAR(itens[i].Area.height(), 5, 1e-9) << i;
  EXPECT_NEAR(itens[3].Area.height(), 4, 1e-9);
  // The second grew with its memo.
  const auto* segunda = &itens[6];
  ASSERT_GT(segunda[1].Linhas.size(), 2);
  const double altura = segunda[1].Area.height();
  EXPECT_GT(altura, 10);
  EXPECT_NEAR(segunda[0].Area.height(), altura, 1e-9) << "the shading";
  EXPECT_NEAR(segunda[2].Area.height(), altura, 1e-9) << "the other cell";
  EXPECT_NEAR(segunda[3].Area.height(), altura - 1, 1e-9) << "the frame 1 mm short";
  EXPECT_NEAR(segunda[4].Area.height(), 5, 1e-9) << "not following";
  EXPECT_EQ(segunda[5].Linhas, QStringList{"sem largura alguma"});
  EXPECT_NEAR(segunda[0].Area.top(), itens[0].Area.bottom(), 1e-9);
}

// Memos stacked one under another: each pushes what lies below it by its own growth, so that a memo moved down
// by the one above and grown itself carries the rest past both; one beside them moves with neither.
TEST(Relatorio, MemosEmpilhadosEmpurramOQueVemAbaixo)
{
  Relatorio r("Coluna", Pagina::A4());
  Banda& b = r.Adiciona({"Coluna", TipoBanda::DadosMestre, 15});
  const QString longo = QStringLiteral("um texto comprido que quebra em varias linhas na coluna estreita");
  b.Objetos.push_back(Objeto::NovoMemo("Primeiro", {0, 0, 25, 5}, longo));
  b.Objetos.push_back(Objeto::NovoMemo("Segundo", {0, 5, 25, 5}, longo));
  b.Objetos.push_back(Objeto::NovoMemo("Terceiro", {0, 10, 25, 5}, "fim"));
  b.Objetos.push_back(Objeto::NovoRetangulo("Lado", {30, 0, 10, 15}));
  const RelatorioPreparado p = Prepara(r);
  ASSERT_EQ(p.Paginas.size(), 1u);
  const auto& itens = p.Paginas[0].Itens;
  ASSERT_EQ(itens.size(), 4u);
  ASSERT_GT(itens[0].Linhas.size(), 2);
  ASSERT_GT(itens[1].Linhas.size(), 2);
  EXPECT_NEAR(itens[1].Area.top(), itens[0].Area.bottom(), 1e-9);
  EXPECT_NEAR(itens[2].Area.top(), itens[1].Area.bottom(), 1e-9);
  EXPECT_NEAR(itens[3].Area.top(), itens[0].Area.top(), 1e-9) << "beside the column, not below it";
}

TEST(Relatorio, AntesDeImprimirMestreDetalheEVisibilidade)
{
  auto vendas = std::make_shared<TabelaDados>(QStringList{"venda"});
  for (int v : {10, 20, 30}) vendas->Adiciona({v});
  Relatorio r("Vendas", Pagina::A4());
  Banda& mestre = r.Adiciona({"Vendas", TipoBanda::DadosMestre, 5});
  mestre.Fonte = vendas;
  mestre.Objetos.push_back(Objeto::NovoTexto("V", {0, 0, 50, 5}, "Venda [venda]"));
  mestre.AntesDeImprimir = [](Banda& b, const LinhaAtual& l) { b.Visivel = l.Valor("venda").toInt() != 20; };
  Banda& det = mestre.AdicionaFilha({"Itens", TipoBanda::Detalhe, 5});
  det.FontePorMestre = [](const LinhaAtual& m) {
    auto t = std::make_shared<TabelaDados>(QStringList{"item"});
    for (int i = 1; i <= 2; ++i) t->Adiciona({m.Valor("venda").toInt() + i});
    return t;
  };
  det.Objetos.push_back(Objeto::NovoTexto("I", {5, 0, 50, 5}, "item [item] da venda [venda]"));
  Banda& sub = det.AdicionaFilha({"Obs", TipoBanda::SubDetalhe, 5});
  sub.Objetos.push_back(Objeto::NovoTexto("O", {10, 0, 50, 5}, "obs [item]"));
  sub.Objetos.push_back(Objeto::NovoTexto("Oculto", {60, 0, 50, 5}, "nunca"));
  sub.Objetos.back().Visivel = false;

  const QStringList paginas = PaginasDoPdf(ParaPdf(Prepara(r)));
  ASSERT_EQ(paginas.size(), 1);
  QString texto = paginas[0];
  texto.replace(QRegularExpression("\\n+"), "|");
  EXPECT_EQ(texto.trimmed(), "Venda 10|item 11 da venda 10|obs 11|item 12 da venda 10|obs 12|"
                             "Venda 30|item 31 da venda 30|obs 31|item 32 da venda 30|obs 32|");
}

TEST(Relatorio, CodigosDeBarrasLidosPeloZbarimg)
{
  Relatorio r("Etiquetas", Pagina::A4());
  Banda& b = r.Adiciona({"Etiqueta", TipoBanda::DadosMestre, 60});
  b.Objetos.push_back(Objeto::NovoEan13("Ean", {0, 0, 60, 25}, "789123456789")); // check digit added
  b.Objetos.push_back(Objeto::NovoQrCode("Qr", {100, 0, 40, 40}, "00020101021226580014br.gov.bcb.pix"));
  const QImage pagina = ImagemDaPagina(Prepara(r), 0, 300);
  const QString arquivo = QDir(bvtest::TempDir()).filePath("etiqueta.png");
  ASSERT_TRUE(pagina.save(arquivo));
  const QStringList lidos = Roda("zbarimg", {"-q", arquivo}).split('\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(lidos.contains("EAN-13:7891234567895")) << lidos.join(';').toStdString();
  EXPECT_TRUE(lidos.contains("QR-Code:00020101021226580014br.gov.bcb.pix")) << lidos.join(';').toStdString();

  for (const char* invalido : {"7891234567896", "78912345", "78912345678A"}) {
    Relatorio e("Erro", Pagina::A4());
    e.Adiciona({"B", TipoBanda::DadosMestre, 30}).Objetos.push_back(Objeto::NovoEan13("Ean", {0, 0, 60, 25}, invalido));
    EXPECT_THROW(Prepara(e), ERelatorio) << invalido;
  }
  Relatorio img("Erro", Pagina::A4());
  img.Adiciona({"B", TipoBanda::DadosMestre, 30}).Objetos.push_back(Objeto::NovaImagem("Logo", {0, 0, 60, 25}, "não é imagem"));
  EXPECT_THROW(Prepara(img), ERelatorio);
}

// A text's colour reaches the drawing; texts without one, and those drawn after a coloured one, are black.
TEST(Relatorio, CorDoTextoChegaAoDesenho)
{
  struct Caso {
    TipoObjeto tipo;
    QColor cor; // invalid: the default
    bool vermelho;
  } casos[] = {
      {TipoObjeto::Texto, {}, false},
      {TipoObjeto::Texto, Qt::red, true},
      {TipoObjeto::Memo, Qt::red, true},
      {TipoObjeto::Memo, {}, false},
      {TipoObjeto::Texto, Qt::black, false},
  };
  Relatorio r("Cores", Pagina::Bobina80());
  for (const auto& c : casos) {
    Banda& b = r.Adiciona({"B", TipoBanda::DadosMestre, 8});
    Objeto o = c.tipo == TipoObjeto::Memo ? Objeto::NovoMemo("M", {0, 0, 70, 8}, "MMMM WWWW", false, 14)
                                          : Objeto::NovoTexto("T", {0, 0, 70, 8}, "MMMM WWWW", 14, true);
    EXPECT_EQ(o.Cor, QColor(Qt::black));
    if (c.cor.isValid()) o.Cor = c.cor;
    b.Objetos.push_back(o);
  }
  const RelatorioPreparado p = Prepara(r);
  ASSERT_EQ(p.Paginas.size(), 1u);
  ASSERT_EQ(p.Paginas[0].Itens.size(), std::size(casos));
  const double dpi = 300;
  const QImage pagina = ImagemDaPagina(p, 0, dpi).convertToFormat(QImage::Format_RGB32);
  for (size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(i);
    const auto& it = p.Paginas[0].Itens[i];
    EXPECT_EQ(it.Cor, casos[i].vermelho ? QColor(Qt::red) : QColor(Qt::black));
    const QRect a = QRectF(it.Area.topLeft() * dpi / 25.4, it.Area.size() * dpi / 25.4).toRect() & pagina.rect();
    int vermelhos = 0, pretos = 0;
    for (int y = a.top(); y <= a.bottom(); ++y)
      for (int x = a.left(); x <= a.right(); ++x) {
        const QColor px = pagina.pixelColor(x, y);
        vermelhos += px.red() > 200 && px.green() < 60 && px.blue() < 60;
        pretos += px.red() < 60 && px.green() < 60 && px.blue() < 60;
      }
    EXPECT_GT(casos[i].vermelho ? vermelhos : pretos, 100);
    EXPECT_EQ(casos[i].vermelho ? pretos : vermelhos, 0);
  }
}

TEST(Relatorio, ImpressaoChegaAFilaEDesconhecidaVaiParaPadrao)
{
  bvtest::fakes::FakeCups cups("Relatorios");
  Relatorio r = RelatorioExemplo(Png(80, 40), 60);
  const RelatorioPreparado prep = Prepara(r);
  EXPECT_EQ(ImpressoraPadrao(), "Relatorios");
  EXPECT_TRUE(Impressoras().contains("Relatorios"));

  const ResultadoImpressao certa = Imprime(prep, "Relatorios");
  EXPECT_EQ(certa.Impressora, "Relatorios");
  EXPECT_FALSE(certa.Substituida);
  const QByteArray recebido = cups.Trabalho(certa.Trabalho);
  ASSERT_TRUE(recebido.startsWith("%PDF")) << cups.Log().constData();
  const QStringList paginas = PaginasDoPdf(recebido);
  ASSERT_EQ(paginas.size(), 2);
  EXPECT_TRUE(paginas[1].contains("Total de itens: 60"));

  const ResultadoImpressao outra = Imprime(prep, "ImpressoraQueNaoExiste");
  EXPECT_TRUE(outra.Substituida);
  EXPECT_EQ(outra.Impressora, "Relatorios");
  const QByteArray substituto = cups.Trabalho(outra.Trabalho);
  ASSERT_TRUE(substituto.startsWith("%PDF"));
  EXPECT_TRUE(PaginasDoPdf(substituto).last().contains("Total de itens: 60"));
}

TEST(Relatorio, SemServicoDeImpressaoFalhaSemEsperar)
{
  qputenv("CUPS_SERVER", (QDir(bvtest::TempDir()).filePath("sem-cups.sock")).toUtf8());
  const RelatorioPreparado prep = [] {
    Relatorio r = RelatorioExemplo({}, 3);
    return Prepara(r);
  }();
  // The operator reads Portuguese only; the library's own text goes to the log.
  bvtest::LogGravado log;
  try {
    Imprime(prep, "Relatorios");
    ADD_FAILURE() << "printed with no print service";
  } catch (const ERelatorio& e) {
    EXPECT_EQ(bv::ExceptionMessage(e), QString::fromUtf8("Serviço de impressão (CUPS) indisponível."));
  }
  ASSERT_EQ(log.erros.size(), 1);
  EXPECT_TRUE(log.erros[0].startsWith(QString::fromUtf8("bv::report::Impressao: Serviço de impressão (CUPS) "
                                                        "indisponível. | CUPS: ")))
      << log.erros[0].toStdString();
  EXPECT_GT(log.erros[0].size(), 70) << "the library's text is logged";
}

} // namespace

} // namespace test_relatorio
