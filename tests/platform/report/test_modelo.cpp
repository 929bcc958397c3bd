/*
 * Checks reports read from XML templates: CarregaModelo builds a Relatorio over named data sets,
 * Prepara lays it out in pages, and the tests look at the prepared items or at the rendered
 * output. Text is read back with pdftotext and bar codes with zbarimg, so both programs must be
 * installed. The loaded report keeps using the FontesModelo it was given, so variables and rows
 * changed after loading show at the next Prepara.
 */
#include "platform/report/bvModeloRelatorio.h"

#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace test_modelo {

using namespace bv::report;

namespace {

QString Executa(const QString& programa, const QStringList& args)
{
  // A program that cannot be started throws, so a missing tool fails the test by name instead of
  // passing for empty output.
  QProcess p;
  p.start(programa, args);
  if (!p.waitForStarted(10000)) throw std::runtime_error((programa + " is needed").toStdString());
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList Paginas(const RelatorioPreparado& prep)
{
  const QString arq = QDir(bvtest::TempDir()).filePath("modelo.pdf");
  QFile f(arq);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(ParaPdf(prep));
  f.close();
  // pdftotext ends each page with a form feed, so two pages split into three pieces; the blank
  // last one is dropped to make the size the page count.
  QStringList p = Executa("pdftotext", {"-layout", arq, "-"}).split(QLatin1Char('\f'));
  if (!p.isEmpty() && p.last().trimmed().isEmpty()) p.removeLast();
  return p;
}

std::shared_ptr<FontesModelo> Fontes(int itens)
{
  auto f = std::make_shared<FontesModelo>();
  auto cab = std::make_shared<TabelaDados>(QStringList{"Nome", "Obs", "Quando"});
  cab->Adiciona({QStringLiteral("Loja Exemplo"), QStringLiteral("linha 1\r\nlinha 2\r"),
                 QDateTime(QDate(2025, 3, 10), QTime(14, 30, 9))});
  auto it = std::make_shared<TabelaDados>(QStringList{"Desc", "Valor", "Desconto"});
  // Row 1 is worth 1000.5, printed as 1.000,50. Odd rows have a null discount and even ones 1,00,
  // so 60 rows give 30 discounts.
  for (int i = 1; i <= itens; ++i)
    it->Adiciona({QStringLiteral("Produto %1").arg(i, 2, 10, QLatin1Char('0')), i * 1000.5,
                  i % 2 ? QString() : QStringLiteral("1,00")});
  f->Conjuntos = {{"Cabecalho", cab}, {"Itens", it}};
  return f;
}

// The two headers exclude each other by page. A visivelSe that comes out empty hides its band or
// object: Aviso while Marca is unset, the DESC text on odd rows.
const char* const kModelo =
    R"(<relatorio nome="Teste" largura="210" altura="297" margens="10 10 10 10" tamanhoFonte="9">
  <banda nome="Topo" tipo="cabecalho" altura="10" paginas="primeira">
    <texto x="0" y="0" largura="190" altura="6" negrito="sim">[Cabecalho."Nome"] [Cabecalho."Quando"]</texto>
  </banda>
  <banda nome="TopoDemais" tipo="cabecalho" altura="8" paginas="demais">
    <texto x="0" y="0" largura="190" altura="6">CONTINUACAO [Cabecalho."Nome"]</texto>
  </banda>
  <banda nome="Aviso" tipo="dados" altura="6" visivelSe="[Marca]">
    <texto x="0" y="0" largura="190" altura="6">MARCADO [Marca]</texto>
  </banda>
  <banda nome="Linhas" tipo="dados" altura="6" dados="Itens">
    <texto x="0" y="0" largura="100" altura="6">[Itens."Desc"]</texto>
    <texto x="100" y="0" largura="40" altura="6" alinha="direita">[Itens."Valor"]</texto>
    <texto x="150" y="0" largura="40" altura="6" visivelSe='[Itens."Desconto"]'>DESC [Itens."Desconto"]</texto>
  </banda>
  <banda nome="Fim" tipo="sumario" altura="12">
    <memo x="0" y="0" largura="190" altura="5">[Cabecalho."Obs"]</memo>
  </banda>
  <banda nome="Rodape" tipo="rodape" altura="6">
    <texto x="0" y="0" largura="190" altura="6">Folha [Pagina]/[TotalPaginas]</texto>
  </banda>
</relatorio>)";

} // namespace

// Of the 297 mm, 20 go to margins; on the first page the header takes 10, the footer 6 and the
// notice 6, leaving 255, or 42 rows of 6 mm. The other 18 rows and the 12 mm summary fit on the
// second page.
TEST(ModeloRelatorio, BandasSobreConjuntosNomeadosComQuebraDePagina)
{
  auto f = Fontes(60);
  Relatorio r = CarregaModelo(QString::fromUtf8(kModelo), f);
  f->Variaveis["Marca"] = "S"; // set after reading: printed
  const QStringList p = Paginas(Prepara(r));
  ASSERT_EQ(p.size(), 2);
  EXPECT_TRUE(p[0].contains("Loja Exemplo 10/03/2025 14:30:09"));
  EXPECT_TRUE(p[0].contains("MARCADO S"));
  EXPECT_FALSE(p[0].contains("CONTINUACAO"));
  EXPECT_TRUE(p[0].contains("Produto 01"));
  EXPECT_TRUE(p[0].contains("1.000,50"));
  EXPECT_TRUE(p[0].contains("Folha 1/2"));
  EXPECT_TRUE(p[1].contains("CONTINUACAO Loja Exemplo"));
  EXPECT_FALSE(p[1].contains("14:30:09"));
  EXPECT_TRUE(p[1].contains("Produto 60"));
  EXPECT_TRUE(p[1].contains("Folha 2/2"));
  EXPECT_TRUE(p[1].contains("linha 1"));
  EXPECT_TRUE(p[1].contains("linha 2"));
  // The discount column only on rows that have one.
  EXPECT_EQ(QString(p[0] + p[1]).count("DESC 1,00"), 30);

  // The same report is prepared again without reloading. The unset variable hides its band rather
  // than throwing, and an empty set prints no rows but still gives one page.
  f->Variaveis.clear();
  f->Conjunto("Itens")->Limpa();
  const QStringList vazio = Paginas(Prepara(r));
  ASSERT_EQ(vazio.size(), 1);
  EXPECT_FALSE(vazio[0].contains("MARCADO"));
  EXPECT_FALSE(vazio[0].contains("Produto"));
}

TEST(ModeloRelatorio, ErrosDoModeloEDosCampos)
{
  auto f = Fontes(1);
  // Each fails while loading: unknown band type, wrong root, a coordinate that is no number,
  // unknown data set, unclosed XML.
  for (const char* ruim : {"<relatorio><banda tipo=\"lateral\"/></relatorio>", "<outro/>",
                           "<relatorio><banda><texto x=\"a\"/></banda></relatorio>",
                           "<relatorio><banda dados=\"Nenhum\"/></relatorio>", "<relatorio><banda>"}) {
    SCOPED_TRACE(ruim);
    EXPECT_THROW(CarregaModelo(QString::fromUtf8(ruim), f), ERelatorio);
  }
  // Fields are resolved only in Prepara, so loading must succeed here; the unknown column and the
  // unknown set throw afterwards.
  for (const char* campo : {"[Itens.\"NaoExiste\"]", "[Outro.\"Desc\"]"}) {
    Relatorio r = CarregaModelo(
        QStringLiteral("<relatorio><banda><texto>%1</texto></banda></relatorio>").arg(campo), f);
    EXPECT_THROW(Prepara(r), ERelatorio) << campo;
  }
}

// A yes-or-no attribute reads "sim", "nao" and "não"; any other word is the template's error.
TEST(ModeloRelatorio, SimOuNaoComESemAcento)
{
  for (const auto& [valor, negrito] : {std::pair{"sim", true}, std::pair{"nao", false}, std::pair{"não", false}}) {
    SCOPED_TRACE(valor);
    Relatorio r = CarregaModelo(
        QStringLiteral("<relatorio><banda><texto nome=\"t\" negrito=\"%1\">x</texto></banda></relatorio>")
            .arg(QString::fromUtf8(valor)),
        nullptr);
    ASSERT_TRUE(r.ObjetoPorNome(QStringLiteral("t")));
    EXPECT_EQ(r.ObjetoPorNome(QStringLiteral("t"))->Negrito, negrito);
  }
  EXPECT_THROW(CarregaModelo(QStringLiteral("<relatorio><banda><texto negrito=\"talvez\">x</texto></banda></relatorio>"),
                             nullptr),
               ERelatorio);
}

TEST(ModeloRelatorio, Code128LidoPeloZbarimg)
{
  const QString chave = "35250312345678000195550010000012341000012345";
  // One code is 44 digits, which Code 128 can pack in pairs; the other mixes in lower-case
  // letters, which need another code set.
  for (const QString& codigo : {chave, QString("NFe-123abc")}) {
    Relatorio r("Barras", Pagina::A4());
    r.Adiciona({"B", TipoBanda::DadosMestre, 20})
        .Objetos.push_back(Objeto::NovoCode128("C", {0, 0, 110, 15}, codigo));
    const QString png = QDir(bvtest::TempDir()).filePath("code128.png");
    ASSERT_TRUE(ImagemDaPagina(Prepara(r), 0, 300).save(png));
    EXPECT_EQ(Executa("zbarimg", {"--raw", "-q", png}).trimmed(), codigo);
  }
  Relatorio e("Erro", Pagina::A4());
  e.Adiciona({"B", TipoBanda::DadosMestre, 20})
      .Objetos.push_back(Objeto::NovoCode128("C", {0, 0, 80, 15}, "ç"));
  // The character outside ASCII is refused by Prepara, not when the object is made.
  EXPECT_THROW(Prepara(e), ERelatorio);
}

// ABAIXO starts at 5, under the memo's designed 4 mm, so it moves by the memo's growth: grown to
// 12 mm, the memo would push it to 13. AO LADO starts level with the memo and stays at 0. The zero
// margins make template and page coordinates the same.
TEST(ModeloRelatorio, MemoQueCresceEmpurraOQueEstaAbaixo)
{
  Relatorio r = CarregaModelo(
      QStringLiteral("<relatorio margens=\"0 0 0 0\"><banda altura=\"8\">"
                     "<memo x=\"0\" y=\"0\" largura=\"20\" altura=\"4\">uma descrição longa que quebra em "
                     "várias linhas</memo>"
                     "<texto x=\"30\" y=\"0\" largura=\"20\" altura=\"4\">AO LADO</texto>"
                     "<texto x=\"0\" y=\"5\" largura=\"20\" altura=\"3\">ABAIXO</texto></banda></relatorio>"),
      nullptr);
  const RelatorioPreparado p = Prepara(r);
  ASSERT_EQ(p.Paginas.size(), 1u);
  const auto& itens = p.Paginas[0].Itens;
  ASSERT_EQ(itens.size(), 3u);
  const double cresceu = itens[0].Area.height() - 4;
  ASSERT_GT(cresceu, 4);
  EXPECT_DOUBLE_EQ(itens[1].Area.top(), 0);
  EXPECT_DOUBLE_EQ(itens[2].Area.top(), 5 + cresceu);
}

} // namespace test_modelo
