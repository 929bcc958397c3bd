#include "persistence/ZLibFramework.h"
#include "persistence/ZLibFramework.Classes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <atomic>
#include <zlib.h>

namespace bv {

QString ToString(TZLibModeType v)
{
  return v == TZLibModeType::Base64 ? "Base64" : "Data";
}
QString ToString(TZLibOperationType v)
{
  return v == TZLibOperationType::Compress ? "Compress" : "Decompress";
}
QString ToString(TZLibAlgorithmType v)
{
  return v == TZLibAlgorithmType::Deflate ? "Deflate" : "GZip";
}

QString EZLibException::ToString() const
{
  return QStringList{"Mode: " + bv::ToString(Mode),
                     "Operation: " + bv::ToString(Operation),
                     "Algorithm: " + bv::ToString(Algorithm),
                     QString("Encoding Fail: ") + (EncodingFail ? "True" : "False"),
                     "Message: " + Message(),
                     "Hint: " + Hint}
      .join("\r\n");
}

QString MD5Hex(const QByteArray& bytes)
{
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

namespace {

std::atomic<qint64> gMaxInflated{256LL * 1024 * 1024};

// An error the zlib stream itself reported.
struct ZStreamError : Exception {
  using Exception::Exception;
};

int WindowBits(TZLibAlgorithmType alg)
{
  return alg == TZLibAlgorithmType::Deflate ? 15 : 31;
}

int Level(TZLibCompressionLevelType l)
{
  switch (l) {
  case TZLibCompressionLevelType::None: return 0;
  case TZLibCompressionLevelType::Fastest: return 1;
  case TZLibCompressionLevelType::Default: return Z_DEFAULT_COMPRESSION;
  case TZLibCompressionLevelType::Max: return 9;
  }
  return Z_DEFAULT_COMPRESSION;
}

QString ZMessage(const z_stream& s, int rc)
{
  if (s.msg) return QString::fromLatin1(s.msg);
  return QString::fromLatin1(zError(rc));
}

} // namespace

qint64 MaxInflatedSize()
{
  return gMaxInflated.load();
}
void SetMaxInflatedSize(qint64 bytes)
{
  gMaxInflated.store(bytes);
}

QByteArray ZCompressBytes(const QByteArray& input, TZLibAlgorithmType alg, TZLibCompressionLevelType level)
{
  z_stream s{};
  int rc = deflateInit2(&s, Level(level), Z_DEFLATED, WindowBits(alg), 8, Z_DEFAULT_STRATEGY);
  if (rc != Z_OK) throw ZStreamError(ZMessage(s, rc));
  gz_header head{};
  if (alg == TZLibAlgorithmType::GZip) {
    head.os = 10;
    deflateSetHeader(&s, &head);
  }
  QByteArray out;
  out.resize(qsizetype(deflateBound(&s, uLong(input.size()))) + 32);
  constexpr qsizetype kChunk = 1 << 20;
  qsizetype fed = 0;
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = uInt(out.size());
  do {
    const qsizetype n = qMin(kChunk, input.size() - fed);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData() + fed));
    s.avail_in = uInt(n);
    fed += n;
    const int flush = fed == input.size() ? Z_FINISH : Z_NO_FLUSH;
    rc = deflate(&s, flush);
    if (rc == Z_STREAM_ERROR || (flush == Z_FINISH && rc != Z_STREAM_END)) {
      QString m = ZMessage(s, rc);
      deflateEnd(&s);
      throw ZStreamError(m);
    }
  } while (fed < input.size());
  out.resize(qsizetype(s.total_out));
  deflateEnd(&s);
  return out;
}

QByteArray ZDecompressBytes(const QByteArray& input, TZLibAlgorithmType alg)
{
  z_stream s{};
  int rc = inflateInit2(&s, WindowBits(alg));
  if (rc != Z_OK) throw ZStreamError(ZMessage(s, rc));
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
  s.avail_in = uInt(input.size());
  QByteArray out;
  const qint64 limit = MaxInflatedSize();
  char buf[64 * 1024];
  for (;;) {
    s.next_out = reinterpret_cast<Bytef*>(buf);
    s.avail_out = sizeof buf;
    rc = inflate(&s, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      QString m = ZMessage(s, rc);
      inflateEnd(&s);
      throw ZStreamError(m);
    }
    const qsizetype got = qsizetype(sizeof buf - s.avail_out);
    if (out.size() + got > limit) {
      inflateEnd(&s);
      throw Exception(QString("Conteúdo descompactado acima do limite de %1 bytes").arg(limit));
    }
    out.append(buf, got);
    if (rc == Z_STREAM_END) {
      // A gzip stream may hold several members, read one after the other (as gzip -d does); zero bytes
      // after the last one are padding, anything else is an error rather than dropped.
      if (alg != TZLibAlgorithmType::GZip || s.avail_in == 0) break;
      const QByteArrayView rest(reinterpret_cast<const char*>(s.next_in), qsizetype(s.avail_in));
      if (rest.size() >= 2 && uint8_t(rest[0]) == 0x1f && uint8_t(rest[1]) == 0x8b) {
        inflateReset(&s);
        continue;
      }
      if (std::all_of(rest.begin(), rest.end(), [](char c) { return c == 0; })) break;
      inflateEnd(&s);
      throw ZStreamError(QStringLiteral("dados após o fim do fluxo gzip"));
    }
    if (rc == Z_BUF_ERROR || (s.avail_in == 0 && got == 0)) {
      inflateEnd(&s);
      throw ZStreamError(QStringLiteral("dados compactados incompletos"));
    }
  }
  inflateEnd(&s);
  return out;
}

namespace {

class TZLibResult final : public IZLibResult {
public:
  // The MD5 texts are worked out only when asked for: most callers want the bytes alone.
  TZLibResult(TZLibOperationType op, TZLibAlgorithmType alg, QByteArray bytes, QByteArray input)
      : FOperation(op), FAlgorithm(alg), FStream(std::move(bytes)), FInput(std::move(input))
  {
  }
  TZLibModeType ResultMode() const override { return FMode; }
  TZLibOperationType ResultOperation() const override { return FOperation; }
  TZLibAlgorithmType ResultAlgorithm() const override { return FAlgorithm; }
  QString ResultMD5Input() const override { return MD5Hex(FInput); }
  QString ResultMD5Result() const override { return MD5Hex(FStream); }
  const QByteArray& ResultStream() const override { return FStream; }

  QString ResultText(const QByteArray& encoding) const override
  {
    auto fail = [&](const QString& msg) -> QString {
      throw EZLibException(msg, FMode, FOperation, FAlgorithm,
                           QString("%1[%2]").arg("Verificar o Encoding.", QString::fromLatin1(encoding)),
                           true);
    };
    QStringDecoder dec(encoding.constData(), QStringDecoder::Flag::Stateless);
    if (!dec.isValid()) return fail("Codificação desconhecida: " + QString::fromLatin1(encoding));
    QString s = dec.decode(FStream);
    if (dec.hasError()) return fail("Bytes inválidos para a codificação " + QString::fromLatin1(encoding));
    return s;
  }

  void ResultSaveToFile(const QString& fileName) const override
  {
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(FStream) != FStream.size())
      throw Exception("Não foi possível gravar o arquivo " + fileName + ": " + f.errorString());
  }

private:
  TZLibOperationType FOperation;
  TZLibModeType FMode = TZLibModeType::Base64;
  TZLibAlgorithmType FAlgorithm;
  QByteArray FStream;
  QByteArray FInput;
};

QByteArray ReadWholeFile(const QString& fileName)
{
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception("Não foi possível abrir o arquivo " + fileName + ": " + f.errorString());
  return f.readAll();
}

void WriteWholeFile(const QString& fileName, const QByteArray& bytes)
{
  QFile f(fileName);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    throw Exception("Não foi possível gravar o arquivo " + fileName + ": " + f.errorString());
}

QByteArray ReadStream(QIODevice& stream)
{
  if (!stream.isSequential()) stream.seek(0);
  return stream.readAll();
}

} // namespace

// ---- The root ----

std::shared_ptr<IZLibAlgorithmCompression> TZLibOperationCustom::Compress()
{
  if (!FCompress) FCompress = CriaCompress();
  return FCompress;
}

std::shared_ptr<IZLibAlgorithmDecompression> TZLibOperationCustom::Decompress()
{
  if (!FDecompress) FDecompress = CriaDecompress();
  return FDecompress;
}

std::shared_ptr<IZLibAlgorithmCompression> TZLibBase64::CriaCompress()
{
  auto a = std::make_shared<TZLibAlgorithmCompressionBase64>(weak_from_this());
  a->CriaMetodos();
  return a;
}

std::shared_ptr<IZLibAlgorithmDecompression> TZLibBase64::CriaDecompress()
{
  auto a = std::make_shared<TZLibAlgorithmDecompressionBase64>(weak_from_this());
  a->CriaMetodos();
  return a;
}

// ---- Compression ----

void TZLibAlgorithmCompressionBase64::CriaMetodos()
{
  FDeflate = std::make_shared<TZLibMethodsCompressionBase64Deflate>(weak_from_this());
  FGzip = std::make_shared<TZLibMethodsCompressionBase64GZip>(weak_from_this());
}

EZLibException TZLibMethodsCompressionCustom::Falha(const QString& msg, const QString& hint, bool encoding) const
{
  return EZLibException(msg, FZLibModeType, FZLibOperationType, FZLibAlgorithmType, hint, encoding);
}

ZLibResult TZLibMethodsCompressionCustom::Texto(const QString& text, const QByteArray& encoding,
                                                TZLibCompressionLevelType level) const
{
  QStringEncoder enc(encoding.constData());
  if (!enc.isValid())
    throw Falha("Codificação desconhecida: " + QString::fromLatin1(encoding),
                "Verificar se o valor passado no parâmetro pode ser condificado.", true);
  QByteArray bytes = enc.encode(text);
  if (enc.hasError())
    throw Falha("O texto não pode ser codificado em " + QString::fromLatin1(encoding),
                "Verificar se o valor passado no parâmetro pode ser condificado.", true);
  return Bytes(bytes, level);
}

QByteArray TZLibMethodsCompressionCustom::Compacta(const QByteArray& input, TZLibCompressionLevelType level) const
{
  return ZCompressBytes(input, FZLibAlgorithmType, level);
}

ZLibResult TZLibMethodsCompressionCustom::Bytes(const QByteArray& input, TZLibCompressionLevelType level) const
{
  QByteArray packed;
  try {
    packed = Compacta(input, level);
  } catch (const ZStreamError& e) {
    throw Falha(e.Message(), "Falha na compactação.", false);
  } catch (const std::exception& e) {
    throw Falha(ExceptionMessage(e), "Erro geral.", false);
  }
  QByteArray result;
  try {
    result = CodificaResultado(packed);
  } catch (const std::exception& e) {
    throw Falha(ExceptionMessage(e), "Falha na codificação!", true);
  }
  return std::make_shared<TZLibResult>(FZLibOperationType, FZLibAlgorithmType, std::move(result), input);
}

std::shared_ptr<IZLibMethodsCompression> TZLibMethodsCompression::SetLevel(TZLibCompressionLevelType level)
{
  FCompressionLevel = level;
  return shared_from_this();
}

ZLibResult TZLibMethodsCompression::CompressText(const QString& text, const QByteArray& encoding)
{
  return Texto(text, encoding, FCompressionLevel);
}

ZLibResult TZLibMethodsCompression::CompressTextToFile(const QString& text, const QString& fileName)
{
  ZLibResult r = CompressText(text, "UTF-8");
  WriteWholeFile(fileName, r->ResultStream());
  return r;
}

ZLibResult TZLibMethodsCompression::CompressFile(const QString& fileName)
{
  return Bytes(ReadWholeFile(fileName), FCompressionLevel);
}

ZLibResult TZLibMethodsCompression::CompressFromStream(QIODevice& stream)
{
  return Bytes(ReadStream(stream), FCompressionLevel);
}

QByteArray TZLibMethodsCompressionBase64::CodificaResultado(const QByteArray& compactado) const
{
  return compactado.toBase64();
}

// ---- Decompression ----

void TZLibAlgorithmDecompressionBase64::CriaMetodos()
{
  FDeflate = std::make_shared<TZLibMethodsDecompressionBase64Deflate>(weak_from_this());
  FGzip = std::make_shared<TZLibMethodsDecompressionBase64GZip>(weak_from_this());
}

ZLibResult TZLibMethodsDecompressionCustom::Texto(const QString& text) const
{
  QByteArray packed;
  try {
    packed = DecodificaEntrada(text);
  } catch (const std::exception& e) {
    throw EZLibException(ExceptionMessage(e), FZLibModeType, FZLibOperationType, FZLibAlgorithmType,
                         "Verificar se o valor passado no parâmetro está codificado para ser decoficado.", true);
  }
  return Bytes(packed, text.toUtf8());
}

ZLibResult TZLibMethodsDecompressionCustom::Bytes(const QByteArray& packed, const QByteArray& input) const
{
  QByteArray out;
  try {
    out = ZDecompressBytes(packed, FZLibAlgorithmType);
  } catch (const ZStreamError& e) {
    throw EZLibException(e.Message(), FZLibModeType, FZLibOperationType, FZLibAlgorithmType,
                         "Verificar se o valor passado no parâmetro para ser descompactado foi compactado "
                         "utilizando o algoritimo \"" +
                             bv::ToString(FZLibAlgorithmType) + "\".",
                         false);
  } catch (const std::exception& e) {
    throw EZLibException(ExceptionMessage(e), FZLibModeType, FZLibOperationType, FZLibAlgorithmType,
                         "Erro geral.", false);
  }
  return std::make_shared<TZLibResult>(FZLibOperationType, FZLibAlgorithmType, std::move(out), input);
}

ZLibResult TZLibMethodsDecompression::DecompressText(const QString& text)
{
  return Texto(text);
}

ZLibResult TZLibMethodsDecompression::DecompressTextToFile(const QString& text, const QString& fileName)
{
  ZLibResult r = DecompressText(text);
  WriteWholeFile(fileName, r->ResultStream());
  return r;
}

ZLibResult TZLibMethodsDecompression::DecompressFile(const QString& fileName)
{
  const QByteArray raw = ReadWholeFile(fileName);
  return Bytes(raw, raw);
}

ZLibResult TZLibMethodsDecompression::DecompressFromStream(QIODevice& stream)
{
  const QByteArray raw = ReadStream(stream);
  return Bytes(raw, raw);
}

QByteArray TZLibMethodsDecompressionBase64::DecodificaEntrada(const QString& text) const
{
  const QByteArray ascii = text.toLatin1();
  QByteArray clean;
  clean.reserve(ascii.size());
  for (char c : ascii)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/')
      clean.append(c);
  auto decoded = QByteArray::fromBase64Encoding(clean, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) throw Exception(QStringLiteral("Texto Base64 inválido"));
  return *decoded;
}

std::shared_ptr<IZLibOperation> NewZLibBase64()
{
  return std::make_shared<TZLibBase64>();
}

} // namespace bv
