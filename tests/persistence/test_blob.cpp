#include "TestEntities.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"

#include <utility>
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
  EXPECT_EQ(c.ToString(), " " + oneLine + " ==\t") << "the text as accepted";
  EXPECT_EQ(c.ToBytesString(), t) << "computed afresh from the bytes";

  // Content filling whole lines ends without a line break.
  for (const auto& [n, esperado] : {std::pair{57, 76}, std::pair{114, 154}}) {
    TBlob cheio;
    cheio.SetBytes(QByteArray(n, 'x'));
    EXPECT_EQ(cheio.ToString().size(), esperado) << n;
    EXPECT_FALSE(cheio.ToString().endsWith("\r\n")) << n;
  }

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
  EXPECT_EQ(b.ToBytes().left(2), QByteArray("\x78\x9C")) << "zlib header, 15-bit window, default level";
  EXPECT_EQ(b.ToString(), Base64Lines(b.ToBytes()));
  TBlob plano;
  plano.LoadFromFile(arquivo, false);
  EXPECT_EQ(plano.ToBytes(), png);
  EXPECT_EQ(plano.ToString(), Base64Lines(png));
  QImage img;
  b.ToPicture(img, true);
  EXPECT_EQ(img.size(), QSize(8, 6));
  try {
    b.ToPicture(img, false);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Invalid image");
  }
  const QString copia = Write("copia.bin", QByteArray(4096, 'x')); // a longer file is replaced whole
  b.SaveToFile(copia);
  QFile f(copia);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), b.ToBytes());

  // File errors reach the caller.
  TBlob semArquivo;
  EXPECT_ANY_THROW(semArquivo.LoadFromFile(QDir(bvtest::TempDir()).filePath("nao_existe.png"), false));
  EXPECT_ANY_THROW(b.SaveToFile(QDir(bvtest::TempDir()).filePath("nao_existe/copia.bin")));

  // A 43-byte PNG is no picture although its signature is right; the holder keeps its picture.
  TBlob curto;
  curto.SetBytes(png.left(43));
  try {
    curto.ToPicture(img, false);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Invalid image");
  }
  EXPECT_EQ(img.size(), QSize(8, 6));
  EXPECT_EQ(DetectaTipoImagem(png.left(43)), TipoImagem::Nenhum) << "too short to be told";
  EXPECT_EQ(DetectaTipoImagem(png.left(44)), TipoImagem::PNG);
  // Recognised as PNG but no decodable picture: the load fails and the holder keeps its picture.
  TBlob corrompido;
  corrompido.SetBytes(png.left(8) + QByteArray(60, '\x05'));
  EXPECT_ANY_THROW(corrompido.ToPicture(img, false));
  EXPECT_EQ(img.size(), QSize(8, 6));
  // Bytes that are no zlib data, read as compressed: the error reaches the caller, the holder is unchanged.
  TBlob cru;
  cru.SetBytes(png);
  EXPECT_ANY_THROW(cru.ToPicture(img, true));
  EXPECT_EQ(img.size(), QSize(8, 6));

  struct {
    QByteArray inicio;
    TipoImagem tipo;
  } casos[] = {
      {QByteArray("II\x2A\x00", 4), TipoImagem::TIFF},
      {QByteArray("II\x2B\x00", 4), TipoImagem::Nenhum},
      {"BM", TipoImagem::Bitmap},
      {QByteArray("MM\x00\x2A", 4), TipoImagem::TIFF},
      // "II" and "MM" end the tests: a second word of 1 would otherwise read as an icon.
      {QByteArray("II\x01\x00", 4), TipoImagem::Nenhum},
      {QByteArray("MM\x01\x00", 4), TipoImagem::Nenhum},
      {"\xFF\xD8", TipoImagem::JPEG},
      {png.left(8), TipoImagem::PNG},
      {"\xD7\xCD\xC6\x9A", TipoImagem::WMF},
      {"GIF89a", TipoImagem::GIF},
      {QByteArray("\x00\x00\x01\x00", 4), TipoImagem::Icone},
      {QByteArray("\x05\x05\x01\x00", 4), TipoImagem::Icone}, // the second word alone tells an icon
      {QByteArray("\x00\x00\x00\x00", 4), TipoImagem::Nenhum},
      {QByteArray("\x00\x00\x02\x00", 4), TipoImagem::Nenhum},
      // "BM" is told before the icon's second word; a first 32-bit word 1 needs " EMF" at byte 40.
      {QByteArray("BM\x01\x00", 4), TipoImagem::Bitmap},
      {QByteArray("\x01\x00\x00\x00", 4), TipoImagem::Nenhum},
  };
  for (const auto& c : casos) {
    QByteArray content = c.inicio + QByteArray(60, '\x05');
    EXPECT_EQ(DetectaTipoImagem(content), c.tipo) << c.inicio.toHex().toStdString();
  }
  QByteArray emf(60, '\0');
  emf[0] = 1;
  emf.replace(40, 4, "\x20\x45\x4D\x46");
  EXPECT_EQ(DetectaTipoImagem(emf), TipoImagem::EMF);
  emf[0] = 2;
  EXPECT_EQ(DetectaTipoImagem(emf), TipoImagem::Nenhum) << "an EMF starts with the word 1";
  emf[0] = 1;
  emf[2] = 5;
  EXPECT_EQ(DetectaTipoImagem(emf), TipoImagem::Nenhum) << "the whole first 32-bit word is 1";
}

// Each recognised kind is decoded by its own reader: a picture saved in that format comes back whole
// (TIFF through the image-formats plugin the install script brings).
TEST(Blob, CadaTipoLidoPeloSeuLeitor)
{
  QImage fonte(9, 7, QImage::Format_RGB32);
  fonte.fill(QColor(0, 0, 255));
  for (const char* formato : {"BMP", "JPEG", "PNG", "ICO", "TIFF"}) {
    SCOPED_TRACE(formato);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(fonte.save(&buf, formato));
    TBlob b;
    b.SetBytes(bytes);
    QImage img;
    b.ToPicture(img, false);
    EXPECT_EQ(img.size(), QSize(9, 7));
    EXPECT_LE(std::abs(img.pixelColor(4, 3).blue() - 255), 8);
    EXPECT_LE(img.pixelColor(4, 3).red(), 8);
  }
  // A GIF (no writer here): 9 x 7 pixels of blue, as an image tool writes it.
  static const unsigned char gif[] = {
      0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x09, 0x00, 0x07, 0x00, 0xf0, 0x00, 0x00, 0x00, 0x00, 0xff,
      0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
      0x09, 0x00, 0x07, 0x00, 0x00, 0x02, 0x07, 0x84, 0x8f, 0xa9, 0xcb, 0xed, 0x5c, 0x00, 0x00, 0x3b};
  {
    SCOPED_TRACE("GIF");
    TBlob b;
    b.SetBytes(QByteArray(reinterpret_cast<const char*>(gif), sizeof gif));
    ASSERT_EQ(DetectaTipoImagem(b.ToBytes()), TipoImagem::GIF);
    QImage img;
    b.ToPicture(img, false);
    EXPECT_EQ(img.size(), QSize(9, 7));
    EXPECT_EQ(img.pixelColor(4, 3), QColor(0, 0, 255));
  }
  // Metafiles are recognised but not drawn here: the error says so, and the holder keeps its picture.
  QByteArray emf(60, '\0');
  emf[0] = 1;
  emf.replace(40, 4, "\x20\x45\x4D\x46");
  for (const QByteArray& meta : {QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(60, '\x05'), emf}) {
    TBlob b;
    b.SetBytes(meta);
    QImage img(3, 3, QImage::Format_RGB32);
    try {
      b.ToPicture(img, false);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Imagem em metarquivo (WMF/EMF) não suportada");
    }
    EXPECT_EQ(img.size(), QSize(3, 3));
  }
}

// The bitmap is read as BMP from the first byte, with no kind recognition: a PNG is refused.
TEST(Blob, BitmapLidoComoBMP)
{
  QImage fonte(5, 3, QImage::Format_RGB32);
  fonte.fill(Qt::blue);
  QByteArray bmp;
  QBuffer buf(&bmp);
  buf.open(QIODevice::WriteOnly);
  ASSERT_TRUE(fonte.save(&buf, "BMP"));

  TBlob b;
  b.SetBytes(bmp);
  QImage bitmap;
  b.ToBitmap(bitmap, false);
  EXPECT_EQ(bitmap.size(), QSize(5, 3));
  EXPECT_EQ(bitmap.pixelColor(4, 2), QColor(Qt::blue));

  TBlob z;
  z.LoadFromFile(Write("foto.bmp", bmp), true);
  QImage inflado;
  z.ToBitmap(inflado, true);
  EXPECT_EQ(inflado.size(), QSize(5, 3));
  EXPECT_ANY_THROW(z.ToBitmap(inflado, false)) << "zlib data is no bitmap";
  EXPECT_EQ(inflado.size(), QSize(5, 3));

  TBlob png;
  png.SetBytes(Png());
  EXPECT_ANY_THROW(png.ToBitmap(bitmap, false));
  EXPECT_EQ(bitmap.size(), QSize(5, 3)) << "the bitmap is left as it was";

  TBlob vazio;
  vazio.ToBitmap(bitmap, false);
  EXPECT_TRUE(bitmap.isNull());
}

// A blob loaded from a dataset's fields on both servers: a byte column, with and without compression, a
// null and an empty one, a memo (its text's bytes) and fields that hold no blob.
class BlobCampo : public bvtest::DbTest {
protected:
  void SetUp() override
  {
    DbTest::SetUp();
    Recreate("blob_t", "cod integer, foto bytea, nome varchar(20), obs text",
             "cod int, foto longblob, nome varchar(20), obs text");
    for (int i = 0; i < 100; ++i)
      conteudo.append(char(i * 7));
    Exec(T("insert into blob_t values (1, decode(:h, 'hex'), 'Ana', 'Ação'), (2, null, 'Bia', null), "
           "(3, decode('', 'hex'), 'Cid', '')",
           "insert into blob_t values (1, unhex(:h), 'Ana', 'Ação'), (2, null, 'Bia', null), "
           "(3, unhex(''), 'Cid', '')"),
         {{"h", QString::fromLatin1(conteudo.toHex())}});
    q = std::make_unique<db::Query>(c.get());
    q->SetSQL(QStringLiteral("select cod, foto, nome, obs from blob_t order by cod"));
    q->Open();
  }
  QByteArray conteudo;
  std::unique_ptr<db::Query> q;
};

TEST_P(BlobCampo, SetBlobFieldLoadsTheFieldOrRefusesIt)
{
  TBlob b;
  b.SetBlobField(q->FieldByName("foto"), false);
  EXPECT_EQ(b.ToBytes(), conteudo);
  EXPECT_EQ(b.ToString(), Base64Lines(conteudo));
  EXPECT_EQ(b.FBlobField, &q->FieldByName("foto"));

  TBlob z;
  z.SetBlobField(q->FieldByName("foto"), true);
  EXPECT_NE(z.ToBytes(), conteudo);
  EXPECT_EQ(ZlibDecompress(z.ToBytes()), conteudo);
  EXPECT_EQ(z.ToString(), Base64Lines(z.ToBytes()));

  TBlob m;
  m.SetBlobField(q->FieldByName("obs"), false);
  EXPECT_EQ(m.ToBytes(), QStringLiteral("Ação").toUtf8());

  // A field that holds no blob: the error names it, and the blob stays as it was.
  for (const char* campo : {"nome", "cod"}) {
    SCOPED_TRACE(campo);
    try {
      b.SetBlobField(q->FieldByName(QString::fromLatin1(campo)), true);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Column [%1] must have blob value").arg(QLatin1String(campo)));
    }
    EXPECT_EQ(b.ToBytes(), conteudo);
    EXPECT_EQ(b.ToString(), Base64Lines(conteudo));
    EXPECT_EQ(b.FBlobField, &q->FieldByName("foto"));
  }

  // A null and an empty column load as no bytes.
  for (int linha : {2, 3}) {
    q->Next();
    TBlob v;
    v.SetBytes("x");
    v.SetBlobField(q->FieldByName("foto"), false);
    EXPECT_EQ(v.ToSize(), 0) << linha;
    EXPECT_EQ(v.ToString(), QString()) << linha;
  }
}

TEST_P(BlobCampo, CampoBlobParaBase64GivesOneLineOrNothing)
{
  const QString umaLinha = CampoBlobParaBase64(&q->FieldByName("foto"));
  EXPECT_EQ(umaLinha, QString::fromLatin1(conteudo.toBase64()));
  EXPECT_EQ(umaLinha.size(), 136);
  EXPECT_FALSE(umaLinha.contains(u'\n'));
  EXPECT_EQ(CampoBlobParaBase64(&q->FieldByName("nome")), QString());
  EXPECT_EQ(CampoBlobParaBase64(&q->FieldByName("obs")), QString()) << "a text field";
  EXPECT_EQ(CampoBlobParaBase64(&q->FieldByName("cod")), QString());
  EXPECT_EQ(CampoBlobParaBase64(nullptr), QString());
  q->Next();
  EXPECT_EQ(CampoBlobParaBase64(&q->FieldByName("foto")), QString()) << "null";
  q->Next();
  EXPECT_EQ(CampoBlobParaBase64(&q->FieldByName("foto")), QString()) << "empty";
}

INSTANTIATE_TEST_SUITE_P(Servidores, BlobCampo, testing::Bool(), bvtest::ServerName);

} // namespace test_blob
