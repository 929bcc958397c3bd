#include "TestEntities.h"
#include "support/bvTestDb.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace test_blob {

using namespace bv;

namespace {
QByteArray Png()
{
  QImage img(8, 6, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return b;
}
QString Write(const QString& name, const QByteArray& bytes)
{
  const QString path = QDir(bvtest::TempDir()).filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}
} // namespace

TEST(Blob, TextoBase64EmLinhas)
{
  QByteArray bytes;
  for (int i = 0; i < 100; ++i)
    bytes.append(char(255 - i));
  TBlob b;
  b.SetBytes(bytes);
  const QString t = b.ToString();
  EXPECT_EQ(t.size(), 138); // 136 characters and one CR LF
  const QStringList lines = t.split("\r\n");
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].size(), 76);
  EXPECT_EQ(lines[1].size(), 60);
  EXPECT_EQ(b.ToSize(), 100);

  TBlob c;
  EXPECT_TRUE(c.ToStringBytes(b.ToBytesString()));
  EXPECT_EQ(c.ToBytes(), bytes);
  QString oneLine = t;
  oneLine.remove("\r\n");
  EXPECT_TRUE(c.ToStringBytes(" " + oneLine + " ==\t"));
  EXPECT_EQ(c.ToBytes(), bytes);

  TBlob vazio;
  vazio.SetBytes({});
  EXPECT_EQ(vazio.ToSize(), 0);
  EXPECT_EQ(vazio.ToString(), "");
  QImage img(2, 2, QImage::Format_RGB32);
  vazio.ToPicture(img, false);
  EXPECT_TRUE(img.isNull());
}

TEST(Blob, ImagensReconhecidas)
{
  const QByteArray png = Png();
  const QString arquivo = Write("foto.png", png);
  TBlob b;
  b.LoadFromFile(arquivo, true);
  EXPECT_NE(b.ToBytes(), png); // held compressed
  QImage img;
  b.ToPicture(img, true);
  EXPECT_EQ(img.size(), QSize(8, 6));
  try {
    b.ToPicture(img, false);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Invalid image");
  }
  const QString copia = QDir(bvtest::TempDir()).filePath("copia.bin");
  b.SaveToFile(copia);
  QFile f(copia);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), b.ToBytes());

  TBlob curto;
  curto.SetBytes(png.left(43));
  EXPECT_THROW(curto.ToPicture(img, false), Exception);

  struct {
    QByteArray inicio;
    TipoImagem tipo;
  } casos[] = {
      {QByteArray("II\x2A\x00", 4), TipoImagem::TIFF},
      {QByteArray("II\x2B\x00", 4), TipoImagem::Nenhum},
      {"BM", TipoImagem::Bitmap},
      {QByteArray("MM\x00\x2A", 4), TipoImagem::TIFF},
      {"\xFF\xD8", TipoImagem::JPEG},
      {png.left(8), TipoImagem::PNG},
      {"\xD7\xCD\xC6\x9A", TipoImagem::WMF},
      {"GIF89a", TipoImagem::GIF},
      {QByteArray("\x00\x00\x01\x00", 4), TipoImagem::Icone},
  };
  for (const auto& c : casos) {
    QByteArray content = c.inicio + QByteArray(60, '\x05');
    EXPECT_EQ(DetectaTipoImagem(content), c.tipo) << c.inicio.toHex().toStdString();
  }
  QByteArray emf(60, '\0');
  emf[0] = 1;
  emf.replace(40, 4, "\x20\x45\x4D\x46");
  EXPECT_EQ(DetectaTipoImagem(emf), TipoImagem::EMF);
}

} // namespace test_blob
