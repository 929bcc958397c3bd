#pragma once
#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

// A small fluent library over zlib: texts, files and streams compressed with Deflate or GZip and handed
// over as Base64 text, and back.
//   NewZLibBase64()->Compress()->GZip()->SetLevel(TZLibCompressionLevelType::Max)->CompressText(t)->ResultText()
namespace bv {

enum class TZLibCompressionLevelType { None, Fastest, Default, Max };
enum class TZLibModeType { Base64, Data };
enum class TZLibOperationType { Compress, Decompress };
enum class TZLibAlgorithmType { Deflate, GZip };

QString ToString(TZLibModeType v);
QString ToString(TZLibOperationType v);
QString ToString(TZLibAlgorithmType v);

class EZLibException : public Exception {
public:
  EZLibException(const QString& message, TZLibModeType mode, TZLibOperationType op, TZLibAlgorithmType alg,
                 const QString& hint, bool encodingFail)
      : Exception(message), Mode(mode), Operation(op), Algorithm(alg), Hint(hint), EncodingFail(encodingFail)
  {
  }
  TZLibModeType Mode;
  TZLibOperationType Operation;
  TZLibAlgorithmType Algorithm;
  QString Hint;
  bool EncodingFail;
  QString ToString() const;
};

class IZLibResult {
public:
  virtual ~IZLibResult() = default;
  virtual TZLibModeType ResultMode() const = 0;
  virtual TZLibOperationType ResultOperation() const = 0;
  virtual TZLibAlgorithmType ResultAlgorithm() const = 0;
  virtual QString ResultMD5Input() const = 0;
  virtual QString ResultMD5Result() const = 0;
  virtual QString ResultText(const QByteArray& encoding = "UTF-8") const = 0;
  // The result bytes, valid while the result lives.
  virtual const QByteArray& ResultStream() const = 0;
  virtual void ResultSaveToFile(const QString& fileName) const = 0;
};
using ZLibResult = std::shared_ptr<IZLibResult>;

class IZLibMethodsCompression {
public:
  virtual ~IZLibMethodsCompression() = default;
  virtual std::shared_ptr<IZLibMethodsCompression> SetLevel(TZLibCompressionLevelType level) = 0;
  virtual ZLibResult CompressText(const QString& text, const QByteArray& encoding = "UTF-8") = 0;
  virtual ZLibResult CompressTextToFile(const QString& text, const QString& fileName) = 0;
  virtual ZLibResult CompressFile(const QString& fileName) = 0;
  virtual ZLibResult CompressFromStream(QIODevice& stream) = 0;
};

class IZLibMethodsDecompression {
public:
  virtual ~IZLibMethodsDecompression() = default;
  virtual ZLibResult DecompressText(const QString& text) = 0;
  virtual ZLibResult DecompressTextToFile(const QString& text, const QString& fileName) = 0;
  virtual ZLibResult DecompressFile(const QString& fileName) = 0;
  virtual ZLibResult DecompressFromStream(QIODevice& stream) = 0;
};

class IZLibOperation;

class IZLibAlgorithmCompression {
public:
  virtual ~IZLibAlgorithmCompression() = default;
  virtual std::shared_ptr<IZLibMethodsCompression> Deflate() = 0;
  virtual std::shared_ptr<IZLibMethodsCompression> GZip() = 0;
  virtual std::shared_ptr<IZLibOperation> End() = 0;
};

class IZLibAlgorithmDecompression {
public:
  virtual ~IZLibAlgorithmDecompression() = default;
  virtual std::shared_ptr<IZLibMethodsDecompression> Deflate() = 0;
  virtual std::shared_ptr<IZLibMethodsDecompression> GZip() = 0;
  virtual std::shared_ptr<IZLibOperation> End() = 0;
};

class IZLibOperation {
public:
  virtual ~IZLibOperation() = default;
  virtual std::shared_ptr<IZLibAlgorithmCompression> Compress() = 0;
  virtual std::shared_ptr<IZLibAlgorithmDecompression> Decompress() = 0;
};

std::shared_ptr<IZLibOperation> NewZLibBase64();

// The byte engines under the chain. Window bits 15 (zlib format) for Deflate, 31 (gzip) for GZip; the gzip
// header carries time 0 and operating system 10. Inflating stops with an error above MaxInflatedSize().
// A gzip stream of several members gives all of them in order; zero bytes after the last member are
// ignored, other trailing bytes are an error.
QByteArray ZCompressBytes(const QByteArray& input, TZLibAlgorithmType alg, TZLibCompressionLevelType level);
QByteArray ZDecompressBytes(const QByteArray& input, TZLibAlgorithmType alg);
qint64 MaxInflatedSize();
void SetMaxInflatedSize(qint64 bytes);

// Lower-case hexadecimal MD5.
QString MD5Hex(const QByteArray& bytes);

} // namespace bv
