#pragma once
// The objects of one chain of NewZLibBase64: the root, its two algorithm objects and their method objects.
// Each child holds its parent weakly, so End answers nothing once the root is gone. The byte pipelines live
// in the two Custom method classes; the Base64 classes only turn compressed bytes into result bytes and
// input text into compressed bytes.
#include "persistence/ZLibFramework.h"

namespace bv {

class TZLibOperationCustom : public IZLibOperation {
public:
  std::shared_ptr<IZLibAlgorithmCompression> Compress() override;
  std::shared_ptr<IZLibAlgorithmDecompression> Decompress() override;

protected:
  virtual std::shared_ptr<IZLibAlgorithmCompression> CriaCompress() = 0;
  virtual std::shared_ptr<IZLibAlgorithmDecompression> CriaDecompress() = 0;

  std::shared_ptr<IZLibAlgorithmCompression> FCompress;
  std::shared_ptr<IZLibAlgorithmDecompression> FDecompress;
};

class TZLibBase64 final : public TZLibOperationCustom, public std::enable_shared_from_this<TZLibBase64> {
protected:
  std::shared_ptr<IZLibAlgorithmCompression> CriaCompress() override;
  std::shared_ptr<IZLibAlgorithmDecompression> CriaDecompress() override;
};

// ---- Compression ----

class TZLibAlgorithmCompressionCustom : public IZLibAlgorithmCompression {
public:
  explicit TZLibAlgorithmCompressionCustom(std::weak_ptr<IZLibOperation> parent) : FParent(std::move(parent)) {}
  std::shared_ptr<IZLibMethodsCompression> Deflate() override { return FDeflate; }
  std::shared_ptr<IZLibMethodsCompression> GZip() override { return FGzip; }
  std::shared_ptr<IZLibOperation> End() override { return FParent.lock(); }

protected:
  std::weak_ptr<IZLibOperation> FParent;
  std::shared_ptr<IZLibMethodsCompression> FDeflate, FGzip;
};

class TZLibAlgorithmCompressionBase64 final : public TZLibAlgorithmCompressionCustom,
                                              public std::enable_shared_from_this<TZLibAlgorithmCompressionBase64> {
public:
  using TZLibAlgorithmCompressionCustom::TZLibAlgorithmCompressionCustom;
  // The method objects, made once the object is held (they point back to it).
  void CriaMetodos();
};

class TZLibMethodsCompressionCustom {
public:
  TZLibMethodsCompressionCustom(std::weak_ptr<IZLibAlgorithmCompression> parent, TZLibModeType mode,
                                TZLibAlgorithmType alg)
      : FParent(std::move(parent)), FZLibModeType(mode), FZLibAlgorithmType(alg)
  {
  }
  virtual ~TZLibMethodsCompressionCustom() = default;

protected:
  // The compressed bytes as the result's bytes.
  virtual QByteArray CodificaResultado(const QByteArray& compactado) const = 0;
  // The input compressed by zlib with the algorithm and the level.
  virtual QByteArray Compacta(const QByteArray& input, TZLibCompressionLevelType level) const;
  ZLibResult Texto(const QString& text, const QByteArray& encoding, TZLibCompressionLevelType level) const;
  ZLibResult Bytes(const QByteArray& input, TZLibCompressionLevelType level) const;
  EZLibException Falha(const QString& msg, const QString& hint, bool encoding) const;

  std::weak_ptr<IZLibAlgorithmCompression> FParent;
  TZLibModeType FZLibModeType;
  TZLibOperationType FZLibOperationType = TZLibOperationType::Compress;
  TZLibAlgorithmType FZLibAlgorithmType;
};

class TZLibMethodsCompression : public TZLibMethodsCompressionCustom,
                                public IZLibMethodsCompression,
                                public std::enable_shared_from_this<TZLibMethodsCompression> {
public:
  using TZLibMethodsCompressionCustom::TZLibMethodsCompressionCustom;
  std::shared_ptr<IZLibMethodsCompression> SetLevel(TZLibCompressionLevelType level) override;
  ZLibResult CompressText(const QString& text, const QByteArray& encoding = "UTF-8") override;
  ZLibResult CompressTextToFile(const QString& text, const QString& fileName) override;
  ZLibResult CompressFile(const QString& fileName) override;
  ZLibResult CompressFromStream(QIODevice& stream) override;

protected:
  TZLibCompressionLevelType FCompressionLevel = TZLibCompressionLevelType::Max;
};

class TZLibMethodsCompressionBase64 : public TZLibMethodsCompression {
public:
  TZLibMethodsCompressionBase64(std::weak_ptr<IZLibAlgorithmCompression> parent, TZLibAlgorithmType alg)
      : TZLibMethodsCompression(std::move(parent), TZLibModeType::Base64, alg)
  {
  }

protected:
  // Standard Base64, "=" filling the last group, on one line.
  QByteArray CodificaResultado(const QByteArray& compactado) const override;
};

class TZLibMethodsCompressionBase64Deflate final : public TZLibMethodsCompressionBase64 {
public:
  explicit TZLibMethodsCompressionBase64Deflate(std::weak_ptr<IZLibAlgorithmCompression> parent)
      : TZLibMethodsCompressionBase64(std::move(parent), TZLibAlgorithmType::Deflate)
  {
  }
};

class TZLibMethodsCompressionBase64GZip final : public TZLibMethodsCompressionBase64 {
public:
  explicit TZLibMethodsCompressionBase64GZip(std::weak_ptr<IZLibAlgorithmCompression> parent)
      : TZLibMethodsCompressionBase64(std::move(parent), TZLibAlgorithmType::GZip)
  {
  }
};

// ---- Decompression ----

class TZLibAlgorithmDecompressionCustom : public IZLibAlgorithmDecompression {
public:
  explicit TZLibAlgorithmDecompressionCustom(std::weak_ptr<IZLibOperation> parent) : FParent(std::move(parent)) {}
  std::shared_ptr<IZLibMethodsDecompression> Deflate() override { return FDeflate; }
  std::shared_ptr<IZLibMethodsDecompression> GZip() override { return FGzip; }
  std::shared_ptr<IZLibOperation> End() override { return FParent.lock(); }

protected:
  std::weak_ptr<IZLibOperation> FParent;
  std::shared_ptr<IZLibMethodsDecompression> FDeflate, FGzip;
};

class TZLibAlgorithmDecompressionBase64 final
    : public TZLibAlgorithmDecompressionCustom,
      public std::enable_shared_from_this<TZLibAlgorithmDecompressionBase64> {
public:
  using TZLibAlgorithmDecompressionCustom::TZLibAlgorithmDecompressionCustom;
  void CriaMetodos();
};

class TZLibMethodsDecompressionCustom {
public:
  TZLibMethodsDecompressionCustom(std::weak_ptr<IZLibAlgorithmDecompression> parent, TZLibModeType mode,
                                  TZLibAlgorithmType alg)
      : FParent(std::move(parent)), FZLibModeType(mode), FZLibAlgorithmType(alg)
  {
  }
  virtual ~TZLibMethodsDecompressionCustom() = default;

protected:
  // The input text as the compressed bytes.
  virtual QByteArray DecodificaEntrada(const QString& text) const = 0;
  ZLibResult Texto(const QString& text) const;
  ZLibResult Bytes(const QByteArray& packed, const QByteArray& input) const;

  std::weak_ptr<IZLibAlgorithmDecompression> FParent;
  TZLibOperationType FZLibOperationType = TZLibOperationType::Decompress;
  TZLibModeType FZLibModeType;
  TZLibAlgorithmType FZLibAlgorithmType;
};

class TZLibMethodsDecompression : public TZLibMethodsDecompressionCustom, public IZLibMethodsDecompression {
public:
  using TZLibMethodsDecompressionCustom::TZLibMethodsDecompressionCustom;
  ZLibResult DecompressText(const QString& text) override;
  ZLibResult DecompressTextToFile(const QString& text, const QString& fileName) override;
  ZLibResult DecompressFile(const QString& fileName) override;
  ZLibResult DecompressFromStream(QIODevice& stream) override;
};

class TZLibMethodsDecompressionBase64 : public TZLibMethodsDecompression {
public:
  TZLibMethodsDecompressionBase64(std::weak_ptr<IZLibAlgorithmDecompression> parent, TZLibAlgorithmType alg)
      : TZLibMethodsDecompression(std::move(parent), TZLibModeType::Base64, alg)
  {
  }

protected:
  // Standard Base64; characters outside its alphabet are skipped.
  QByteArray DecodificaEntrada(const QString& text) const override;
};

class TZLibMethodsDecompressionBase64Deflate final : public TZLibMethodsDecompressionBase64 {
public:
  explicit TZLibMethodsDecompressionBase64Deflate(std::weak_ptr<IZLibAlgorithmDecompression> parent)
      : TZLibMethodsDecompressionBase64(std::move(parent), TZLibAlgorithmType::Deflate)
  {
  }
};

class TZLibMethodsDecompressionBase64GZip final : public TZLibMethodsDecompressionBase64 {
public:
  explicit TZLibMethodsDecompressionBase64GZip(std::weak_ptr<IZLibAlgorithmDecompression> parent)
      : TZLibMethodsDecompressionBase64(std::move(parent), TZLibAlgorithmType::GZip)
  {
  }
};

} // namespace bv
