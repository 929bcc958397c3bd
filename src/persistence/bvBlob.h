#pragma once
#include <QByteArray>
#include <QString>

class QImage;

namespace bv {

namespace db {
class Field;
}

// Byte content of an entity property, kept together with its Base64 text (76-character CR LF lines).
struct TBlob {
  QString FBase64String;
  QByteArray FBase64Bytes;
  const db::Field* FBlobField = nullptr; // not owned

  // Fails unless the field holds bytes; remembers it and loads its content, zlib-compressed when asked.
  void SetBlobField(const db::Field& Value, bool ACompression);
  void SetBytes(const QByteArray& Value);
  // Bytes from the file, zlib-compressed when asked.
  void LoadFromFile(const QString& AFileName, bool ACompression);
  // The bytes exactly as held (compressed bytes stay compressed).
  void SaveToFile(const QString& FileName) const;
  // Decodes the picture (inflating first when asked); no bytes clears it. "Invalid image" when the
  // content is no known picture.
  void ToPicture(QImage& APicture, bool ACompression) const;
  // Loads the bytes as a BMP image; no bytes clears it.
  void ToBitmap(QImage& ABitmap, bool ACompression) const;
  const QByteArray& ToBytes() const { return FBase64Bytes; }
  QString ToBytesString() const;
  bool ToStringBytes(const QString& AString);
  const QString& ToString() const { return FBase64String; }
  int ToSize() const { return int(FBase64Bytes.size()); }

  friend bool operator==(const TBlob& a, const TBlob& b) { return a.FBase64Bytes == b.FBase64Bytes; }
};

// Base64 of a blob field's whole content on one line; empty for no field, a null or empty one, a field that
// holds no bytes, or any error while reading it.
QString CampoBlobParaBase64(const db::Field* field);

// Standard Base64 in lines of 76 characters separated by CR LF (none after the last line).
QString Base64Lines(const QByteArray& bytes);
// Decodes Base64, skipping every character outside the alphabet; never fails.
QByteArray Base64Lenient(const QString& text);

// Picture kinds recognised from the first bytes of a content.
enum class TipoImagem { Nenhum, TIFF, Bitmap, JPEG, PNG, WMF, EMF, GIF, Icone };
TipoImagem DetectaTipoImagem(const QByteArray& b);

// zlib format (RFC 1950) at the default level, and its reverse; the reverse is bounded in size.
QByteArray ZlibCompress(const QByteArray& data);
QByteArray ZlibDecompress(const QByteArray& data);

} // namespace bv
