// Pictures for the logo fields: decoded by the extension as written, smoothed over 3 x 3 blocks,
// stretched to the asked size and stored as BMP; errors shown, the field then keeps its value.
#include "ambiente_caixa.h"
#include "support/bvTestConnection.h"
#include "till/uCampoImagem.h"

#include <QBuffer>
#include <QTemporaryDir>

namespace test_imagem {

using bvtest::sql::Texto;

namespace {

// The picture routines read no data module: the shop on the test's station.
using Imagem = bvtest::EstacaoLoja;

QImage Quadro(int w, int h, QColor cor)
{
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(cor);
  return i;
}

TEST_F(Imagem, TheFileIsDecodedByItsExtensionAsWritten)
{
  QTemporaryDir dir;
  const QImage quadro = Quadro(5, 4, QColor(10, 20, 30));
  const struct {
    const char* nome;
    const char* formato;
    bool decodifica;
  } casos[] = {{"a.png", "PNG", true},  {"a.jpg", "JPEG", true},      {"a.jpeg", "JPEG", true},
               {"a.bmp", "BMP", true},  {"b.PNG", "PNG", false},      {"b.Jpg", "JPEG", false},
               {"a.gif", "PNG", false}, {"semextensao", "PNG", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString arquivo = dir.filePath(QString::fromLatin1(c.nome));
    ASSERT_TRUE(quadro.save(arquivo, c.formato));
    const QImage lido = bv::pdv::CarregaBitmapArquivo(arquivo);
    EXPECT_EQ(lido.isNull(), !c.decodifica);
    if (c.decodifica) {
      EXPECT_EQ(lido.size(), QSize(5, 4));
      EXPECT_EQ(lido.format(), QImage::Format_BGR888) << "3 bytes a pixel";
    }
  }
}

TEST_F(Imagem, SmoothingTakesTheTruncatedMeanOfEachInnerBlock)
{
  // A 3 x 3 picture: only the centre changes, to the mean of its nine pixels (channels apart).
  QImage origem(3, 3, QImage::Format_RGB32);
  int v = 0;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x, ++v)
      origem.setPixelColor(x, y, QColor(v * 10, v * 3 + 1, 255 - v));
  QImage alvo;
  bv::pdv::SuavizaBitmap(origem, alvo);
  // red 0..80: 360/9 = 40; green 1,4,..,25: 117/9 = 13; blue 255..247: 2259/9 = 251.
  EXPECT_EQ(alvo.pixelColor(1, 1), QColor(40, 13, 251));
  for (QPoint borda : {QPoint(0, 0), QPoint(2, 1), QPoint(1, 2)})
    EXPECT_EQ(alvo.pixelColor(borda), origem.pixelColor(borda)) << "the border is not smoothed";
  // The fraction is dropped: eight black pixels around one of 8 gives 0, one of 17 gives 1.
  QImage preto = Quadro(3, 3, Qt::black);
  preto.setPixelColor(1, 1, QColor(17, 8, 0));
  bv::pdv::SuavizaBitmap(preto, alvo);
  EXPECT_EQ(alvo.pixelColor(1, 1), QColor(1, 0, 0));

  // Fewer than 3 rows (an empty picture included) are refused and the target keeps its picture.
  const QImage antes = alvo;
  for (const QImage& pequena : {QImage(), Quadro(8, 2, Qt::red), Quadro(2, 8, Qt::red)}) {
    EXPECT_ANY_THROW(bv::pdv::SuavizaBitmap(pequena, alvo));
    EXPECT_EQ(alvo, antes);
  }
}

// The picture is smoothed before it is stretched: a white dot on black, kept at its size, comes out as the
// grey of its block's mean.
TEST_F(Imagem, ThePictureIsSmoothedBeforeItIsStretched)
{
  QImage bitmap = Quadro(3, 3, Qt::black);
  bitmap.setPixelColor(1, 1, Qt::white);
  bv::pdv::RedimensionaBitmap(bitmap, 3, 3);
  ASSERT_EQ(bitmap.size(), QSize(3, 3));
  EXPECT_EQ(bitmap.pixelColor(1, 1), QColor(28, 28, 28)) << "255 / 9";
}

// The logo field: the picture chosen in the dialog is stored as a BMP of exactly the asked size, the
// row left in edit; a picture that cannot be read shows its error and keeps the field.
TEST_F(Imagem, ThePictureChosenIsStoredInTheField)
{
  QTemporaryDir dir;
  ASSERT_TRUE(Quadro(40, 30, Qt::blue).save(dir.filePath("logo.png"), "PNG"));
  ASSERT_TRUE(Quadro(40, 30, Qt::blue).save(dir.filePath("LOGO.PNG"), "PNG"));
  // The settings row as the settings window edits it: its changes held until applied.
  bv::db::Query cfg(&estacao->Conexao());
  cfg.SetSQL(QStringLiteral("select codconfiguracao, pdvlogoprincipal from configuracao"));
  cfg.SetCachedUpdates(true);
  cfg.Open();
  bv::db::Field& campo = cfg.FieldByName(QStringLiteral("pdvlogoprincipal"));
  auto escolhe = [this](QString arquivo) {
    presenter->janelas.push_back([arquivo](bv::ui::PedidoJanela& p) {
      auto& d = dynamic_cast<TPedidoAbrirImagem&>(p);
      EXPECT_EQ(d.Filtro, QStringLiteral("All (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|Portable Network "
                                         "Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File "
                                         "(*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp"));
      d.Arquivo = arquivo;
      return !arquivo.isEmpty();
    });
  };

  escolhe(dir.filePath("logo.png"));
  bv::pdv::CarregarImagem(campo, 275, 232);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(cfg.State(), bv::db::dsEdit);
  QImage gravada;
  ASSERT_TRUE(gravada.loadFromData(campo.AsBytes(), "BMP"));
  EXPECT_TRUE(campo.AsBytes().startsWith("BM"));
  EXPECT_EQ(uchar(campo.AsBytes().at(28)), 24) << "24 bits a pixel";
  EXPECT_EQ(gravada.size(), QSize(275, 232));
  EXPECT_EQ(gravada.pixelColor(137, 116), QColor(Qt::blue));
  cfg.Post();
  cfg.ApplyUpdates();
  EXPECT_EQ(Texto("select length(pdvlogoprincipal) > 0 from configuracao"), "True");

  const QByteArray antes = campo.AsBytes();
  escolhe(dir.filePath("LOGO.PNG"));
  bv::pdv::CarregarImagem(campo, 275, 232);
  EXPECT_EQ(presenter->Textos().size(), 1) << "the refusal of the empty picture is shown";
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC}) << "one button";
  EXPECT_EQ(campo.AsBytes(), antes);

  presenter->vistos.clear();
  escolhe(QString());
  bv::pdv::CarregarImagem(campo, 275, 232);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << "no file chosen: nothing";
  EXPECT_EQ(campo.AsBytes(), antes);

  // A field that cannot be changed: the error is shown and the picture stays.
  campo.SetReadOnly(true);
  bv::pdv::Limpar(campo);
  campo.SetReadOnly(false);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("O campo 'pdvlogoprincipal' não pode ser alterado")});
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC});
  EXPECT_EQ(campo.AsBytes(), antes);

  // From a row at rest: it is put into edit and cleared.
  cfg.Cancel();
  ASSERT_EQ(cfg.State(), bv::db::dsBrowse);
  presenter->vistos.clear();
  bv::pdv::Limpar(campo);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(cfg.State(), bv::db::dsEdit);
  EXPECT_TRUE(campo.IsNull());
  cfg.Post();
  cfg.ApplyUpdates();
  EXPECT_EQ(Texto("select pdvlogoprincipal is null from configuracao"), "True");
}

} // namespace

} // namespace test_imagem
