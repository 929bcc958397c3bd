#include "persistence/bvBlob.h"

#include "platform/rtl/Exceptions.h"
#include "persistence/ZLibFramework.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

namespace bv {

QString Base64Lines(const QByteArray& bytes)
{
  const QByteArray b = bytes.toBase64();
  QString out;
  out.reserve(b.size() + b.size() / 76 * 2);
  for (qsizetype i = 0; i < b.size(); i += 76) {
    if (i) out += QLatin1String("\r\n");
    out += QLatin1String(b.constData() + i, qMin<qsizetype>(76, b.size() - i));
  }
  return out;
}

QByteArray Base64Lenient(const QString& text)
{
  QByteArray clean;
  clean.reserve(text.size());
  for (QChar ch : text) {
    const char16_t c = ch.unicode();
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/')
      clean.append(char(c));
  }
  // A lone trailing character carries no whole byte.
  if (clean.size() % 4 == 1) clean.chop(1);
  return QByteArray::fromBase64(clean);
}

QByteArray ZlibCompress(const QByteArray& data)
{
  return ZCompressBytes(data, TZLibAlgorithmType::Deflate, TZLibCompressionLevelType::Default);
}

QByteArray ZlibDecompress(const QByteArray& data)
{
  return ZDecompressBytes(data, TZLibAlgorithmType::Deflate);
}

void TBlob::SetBytes(const QByteArray& Value)
{
  FBase64Bytes = Value;
  FBase64String = Base64Lines(Value);
}

void TBlob::LoadFromFile(const QString& AFileName, bool ACompression)
{
  QFile f(AFileName);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception("Não foi possível abrir o arquivo " + AFileName + ": " + f.errorString());
  QByteArray content = f.readAll();
  SetBytes(ACompression ? ZlibCompress(content) : content);
}

void TBlob::SaveToFile(const QString& FileName) const
{
  QFile f(FileName);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(FBase64Bytes) != FBase64Bytes.size())
    throw Exception("Não foi possível gravar o arquivo " + FileName + ": " + f.errorString());
}

QString TBlob::ToBytesString() const
{
  return Base64Lines(FBase64Bytes);
}

bool TBlob::ToStringBytes(const QString& AString)
{
  FBase64Bytes = Base64Lenient(AString);
  FBase64String = AString;
  return true;
}

TipoImagem DetectaTipoImagem(const QByteArray& b)
{
  if (b.size() < 44) return TipoImagem::Nenhum;
  auto u8 = [&](int i) { return uint32_t(uint8_t(b[i])); };
  auto w = [&](int i) { return u8(i) | (u8(i + 1) << 8); };
  auto dw = [&](int i) { return w(i) | (w(i + 2) << 16); };
  const uint32_t w0 = w(0), w1 = w(2);
  if (w0 == 0x4949) return w1 == 0x002A ? TipoImagem::TIFF : TipoImagem::Nenhum;
  if (w0 == 0x4D42) return TipoImagem::Bitmap;
  if (w0 == 0x4D4D) return w1 == 0x2A00 ? TipoImagem::TIFF : TipoImagem::Nenhum;
  if (w0 == 0xD8FF) return TipoImagem::JPEG;
  static const char png[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
  if (memcmp(b.constData(), png, 8) == 0) return TipoImagem::PNG;
  if (dw(0) == 0x9AC6CDD7u) return TipoImagem::WMF;
  if (dw(0) == 1 && dw(40) == 0x464D4520u) return TipoImagem::EMF;
  if (b.startsWith("GIF")) return TipoImagem::GIF;
  if (w1 == 1) return TipoImagem::Icone;
  return TipoImagem::Nenhum;
}

namespace {
QByteArray Content(const QByteArray& bytes, bool ACompression)
{
  return ACompression ? ZlibDecompress(bytes) : bytes;
}
} // namespace

void TBlob::ToPicture(QImage& APicture, bool ACompression) const
{
  if (FBase64Bytes.isEmpty()) {
    APicture = QImage();
    return;
  }
  const QByteArray b = Content(FBase64Bytes, ACompression);
  const char* format = nullptr;
  switch (DetectaTipoImagem(b)) {
  case TipoImagem::Nenhum: throw Exception(QStringLiteral("Invalid image"));
  case TipoImagem::TIFF: format = "TIFF"; break;
  case TipoImagem::Bitmap: format = "BMP"; break;
  case TipoImagem::JPEG: format = "JPEG"; break;
  case TipoImagem::PNG: format = "PNG"; break;
  case TipoImagem::GIF: format = "GIF"; break;
  case TipoImagem::Icone: format = "ICO"; break;
  case TipoImagem::WMF:
  case TipoImagem::EMF: throw Exception(QStringLiteral("Imagem em metarquivo (WMF/EMF) não suportada"));
  }
  // A kind this build has no reader for (TIFF comes from the image-formats plugin) is said as such: the
  // content is a picture, only not one this till can draw.
  if (!QImageReader::supportedImageFormats().contains(QByteArray(format).toLower()))
    throw Exception(QStringLiteral("Imagem %1 não suportada").arg(QLatin1String(format)));
  QImage img;
  if (!img.loadFromData(b, format)) throw Exception(QStringLiteral("Invalid image"));
  APicture = img;
}

void TBlob::ToBitmap(QImage& ABitmap, bool ACompression) const
{
  if (FBase64Bytes.isEmpty()) {
    ABitmap = QImage();
    return;
  }
  QImage img;
  if (!img.loadFromData(Content(FBase64Bytes, ACompression), "BMP"))
    throw Exception(QStringLiteral("Bitmap image is not valid"));
  ABitmap = img;
}

} // namespace bv
