#include "TestEntities.h"
#include "persistence/ZLibFramework.h"
#include "persistence/ZLibFramework.Classes.h"
#include "persistence/bvFuncoesSQL.h"
#include "support/bvTestDb.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>
#include <stdexcept>

#include <zlib.h>

#include <gtest/gtest.h>

namespace test_zlib {

using namespace bv;

namespace {
QString Gzip(const QString& t, TZLibCompressionLevelType level = TZLibCompressionLevelType::Max)
{
  return NewZLibBase64()->Compress()->GZip()->SetLevel(level)->CompressText(t)->ResultText();
}
QString Gunzip(const QString& t)
{
  return NewZLibBase64()->Decompress()->GZip()->DecompressText(t)->ResultText();
}
} // namespace

TEST(ZLib, TextoGzipDoSistema)
{
  const QString json = QString::fromUtf8("{\"nome\":\"Pão de açúcar\",\"valor\":12.5}");
  const QString g = CompactaTexto(json);
  EXPECT_TRUE(g.startsWith("H4sIAAAAAAAC"));
  EXPECT_FALSE(g.contains('\n'));
  const QByteArray raw = QByteArray::fromBase64(g.toLatin1());
  // Standard Base64 with "=" filling the last group: three lengths in a row meet every remainder.
  for (const QString& t : {json, json + ' ', json + "  "}) {
    const QString b64 = CompactaTexto(t);
    EXPECT_EQ(b64, QString::fromLatin1(QByteArray::fromBase64(b64.toLatin1()).toBase64())) << t.toStdString();
  }
  EXPECT_EQ(raw.left(10).toHex(), "1f8b08000000000002"
                                  "0a");
  EXPECT_EQ(Gunzip(g), json);

  // The system's own tools read it: base64 -d | gzip -d.
  QProcess p;
  p.start("sh", {"-c", "base64 -d | gzip -d"});
  ASSERT_TRUE(p.waitForStarted());
  p.write(g.toLatin1());
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished());
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), json);

  // An entity's gzip text is the gzip of its JSON.
  TItemTeste i;
  i.Coditem = 3;
  i.Descricao = QString::fromUtf8("ação");
  EXPECT_EQ(Gunzip(i.ToGzip()), i.ToJSON());
  // Compressed at the Max level: the gzip header's XFL byte says so.
  EXPECT_EQ(QByteArray::fromBase64(i.ToGzip().toLatin1()).at(8), '\x02');
  EXPECT_EQ(QByteArray::fromBase64(Gzip(json, TZLibCompressionLevelType::Fastest).toLatin1()).at(8), '\x04');
}

TEST(ZLib, CasosDeBorda)
{
  const QString vazio = Gzip("");
  EXPECT_TRUE(vazio.startsWith("H4sIAAAAAAAC"));
  EXPECT_EQ(Gunzip(vazio), "");
  EXPECT_EQ(Gunzip(Gzip("sem compressão", TZLibCompressionLevelType::None)), "sem compressão");
  EXPECT_EQ(Gunzip(Gzip("rápido", TZLibCompressionLevelType::Fastest)), "rápido");
  // A method object not given a level compresses at Max; an input longer than the copy buffer goes in whole.
  const auto semNivel = NewZLibBase64()->Compress();
  EXPECT_EQ(QByteArray::fromBase64(semNivel->GZip()->CompressText("abc")->ResultStream()).at(8), '\x02');
  EXPECT_EQ(QByteArray::fromBase64(semNivel->Deflate()->CompressText("abc")->ResultStream()).left(2).toHex(), "78da");
  const QString longo = QString::fromUtf8("item ç ").repeated(200000);
  EXPECT_EQ(Gunzip(Gzip(longo)), longo);

  // Base64 broken into lines decodes as one line.
  const QString g = Gzip(QString("linha ").repeated(200));
  QString quebrado;
  for (int i = 0; i < g.size(); i += 20)
    quebrado += g.mid(i, 20) + "\r\n";
  EXPECT_EQ(Gunzip(quebrado), QString("linha ").repeated(200));

  // MD5 of the compression's input equals the MD5 of the decompression's result.
  const QString texto = QString::fromUtf8("çãõ éí");
  auto c = NewZLibBase64()->Compress()->GZip()->CompressText(texto);
  auto d = NewZLibBase64()->Decompress()->GZip()->DecompressText(c->ResultText());
  EXPECT_EQ(c->ResultMD5Input(), d->ResultMD5Result());
  EXPECT_EQ(c->ResultMD5Input(), MD5Hex(texto.toUtf8()));
  EXPECT_EQ(c->ResultOperation(), TZLibOperationType::Compress);
  EXPECT_EQ(d->ResultAlgorithm(), TZLibAlgorithmType::GZip);

  // The same method object is handed out by one chain, so its level stays set.
  auto op = NewZLibBase64();
  EXPECT_EQ(op->Compress()->GZip(), op->Compress()->GZip());
  EXPECT_EQ(op->Compress()->End(), op);
}

// Each digest is the lower-case hexadecimal MD5 of its bytes: the compression's input as encoded and its
// Base64 result, the decompression's input text as UTF-8 and what it gave; the enumerations' names.
TEST(ZLib, TheDigestsAreTheMd5OfTheirBytes)
{
  EXPECT_EQ(MD5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(MD5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  const auto md5 = [](const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
  };
  for (auto alg : {TZLibAlgorithmType::Deflate, TZLibAlgorithmType::GZip}) {
    SCOPED_TRACE(ToString(alg).toStdString());
    auto raiz = NewZLibBase64();
    auto compress = alg == TZLibAlgorithmType::GZip ? raiz->Compress()->GZip() : raiz->Compress()->Deflate();
    auto c = compress->CompressText("abc");
    EXPECT_EQ(c->ResultMD5Input(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(c->ResultMD5Result(), md5(c->ResultText().toLatin1()));
    EXPECT_NE(c->ResultMD5Result(), c->ResultMD5Input());
    auto decompress = alg == TZLibAlgorithmType::GZip ? raiz->Decompress()->GZip() : raiz->Decompress()->Deflate();
    auto d = decompress->DecompressText(c->ResultText());
    EXPECT_EQ(d->ResultMD5Result(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(d->ResultMD5Input(), md5(c->ResultText().toUtf8()));
  }
  EXPECT_EQ(ToString(TZLibModeType::Base64), "Base64");
  EXPECT_EQ(ToString(TZLibModeType::Data), "Data");
  EXPECT_EQ(ToString(TZLibOperationType::Compress), "Compress");
  EXPECT_EQ(ToString(TZLibOperationType::Decompress), "Decompress");
  EXPECT_EQ(ToString(TZLibAlgorithmType::Deflate), "Deflate");
  EXPECT_EQ(ToString(TZLibAlgorithmType::GZip), "GZip");
}

TEST(ZLib, ErrosNomeiamOFormato)
{
  const QString deflate = NewZLibBase64()->Compress()->Deflate()->CompressText("abc")->ResultText();
  try {
    Gunzip(deflate);
    FAIL();
  } catch (const EZLibException& e) {
    EXPECT_TRUE(e.Hint.contains("\"GZip\"")) << e.Hint.toStdString();
    EXPECT_FALSE(e.EncodingFail);
    EXPECT_TRUE(e.ToString().startsWith("Mode: Base64\r\nOperation: Decompress\r\nAlgorithm: GZip\r\n"));
  }
  EXPECT_EQ(NewZLibBase64()->Decompress()->Deflate()->DecompressText(deflate)->ResultText(), "abc");

  // A stream cut short, bytes that are no UTF-8, and an inflated size above the bound.
  const QString g = Gzip(QString("x").repeated(1000));
  EXPECT_THROW(Gunzip(g.left(g.size() / 2)), EZLibException);
  const QString latin = NewZLibBase64()->Compress()->GZip()->CompressText("é", "ISO-8859-1")->ResultText();
  try {
    Gunzip(latin);
    FAIL();
  } catch (const EZLibException& e) {
    EXPECT_TRUE(e.EncodingFail);
    EXPECT_EQ(e.Hint, "Verificar o Encoding.[UTF-8]");
  }
  const qint64 antes = MaxInflatedSize();
  SetMaxInflatedSize(100);
  EXPECT_THROW(Gunzip(g), EZLibException);
  SetMaxInflatedSize(antes);
  EXPECT_EQ(Gunzip(g).size(), 1000);
}

// Each failing step names itself in the hint and says whether it was an encoding failure.
TEST(ZLib, EachFailingStepGivesItsHint)
{
  const QString grande = Gzip(QString("x").repeated(1000));
  const struct {
    const char* caso;
    std::function<void()> passo;
    TZLibOperationType operacao;
    const char* dica;
    bool codificacao;
  } casos[] = {
      {"text the encoding cannot hold", [] { NewZLibBase64()->Compress()->GZip()->CompressText("€", "ISO-8859-1"); },
       TZLibOperationType::Compress, "Verificar se o valor passado no parâmetro pode ser condificado.", true},
      {"unknown encoding", [] { NewZLibBase64()->Compress()->GZip()->CompressText("a", "sem-codificacao"); },
       TZLibOperationType::Compress, "Verificar se o valor passado no parâmetro pode ser condificado.", true},
      {"inflated above the bound",
       [&] {
         const qint64 antes = MaxInflatedSize();
         SetMaxInflatedSize(100);
         try {
           Gunzip(grande);
         } catch (...) {
           SetMaxInflatedSize(antes);
           throw;
         }
         SetMaxInflatedSize(antes);
       },
       TZLibOperationType::Decompress, "Erro geral.", false},
      {"a stream cut short", [&] { Gunzip(grande.left(grande.size() / 8 * 4)); }, TZLibOperationType::Decompress,
       "Verificar se o valor passado no parâmetro para ser descompactado foi compactado utilizando o algoritimo "
       "\"GZip\".",
       false},
      {"result read in an unknown encoding",
       [&] { NewZLibBase64()->Decompress()->GZip()->DecompressText(grande)->ResultText("sem-codificacao"); },
       TZLibOperationType::Decompress, "Verificar o Encoding.[sem-codificacao]", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    try {
      c.passo();
      ADD_FAILURE() << "no failure";
    } catch (const EZLibException& e) {
      EXPECT_EQ(e.Hint, QString::fromUtf8(c.dica));
      EXPECT_EQ(e.EncodingFail, c.codificacao);
      EXPECT_EQ(e.Operation, c.operacao);
      EXPECT_EQ(e.Mode, TZLibModeType::Base64);
      EXPECT_EQ(e.Algorithm, TZLibAlgorithmType::GZip);
    }
  }
}

// A Base64 encoder that fails, as the chain's last step sees it.
class CodificacaoQueFalha final : public TZLibMethodsCompressionBase64 {
public:
  CodificacaoQueFalha() : TZLibMethodsCompressionBase64({}, TZLibAlgorithmType::GZip) {}

protected:
  QByteArray CodificaResultado(const QByteArray&) const override { throw std::bad_alloc(); }
};

// A compression that fails: by an error the zlib stream reports (here inflating bytes that are no gzip),
// or by any other error.
class CompactacaoQueFalha final : public TZLibMethodsCompressionBase64 {
public:
  explicit CompactacaoQueFalha(bool doZlib)
      : TZLibMethodsCompressionBase64({}, TZLibAlgorithmType::GZip), doZlib_(doZlib)
  {
  }

protected:
  QByteArray Compacta(const QByteArray&, TZLibCompressionLevelType) const override
  {
    if (doZlib_) return ZDecompressBytes("sem gzip", TZLibAlgorithmType::GZip);
    throw std::runtime_error("falha qualquer");
  }

private:
  bool doZlib_;
};

TEST(ZLib, AFailingCompressionSaysWhichFailed)
{
  for (const bool doZlib : {true, false}) {
    SCOPED_TRACE(doZlib);
    try {
      std::make_shared<CompactacaoQueFalha>(doZlib)->CompressText("abc");
      ADD_FAILURE() << "no failure";
    } catch (const EZLibException& e) {
      EXPECT_EQ(e.Hint, doZlib ? QString::fromUtf8("Falha na compactação.") : QStringLiteral("Erro geral."));
      EXPECT_EQ(e.Message(), doZlib ? QStringLiteral("incorrect header check") : QStringLiteral("falha qualquer"));
      EXPECT_FALSE(e.EncodingFail);
      EXPECT_EQ(e.Operation, TZLibOperationType::Compress);
      EXPECT_EQ(e.Algorithm, TZLibAlgorithmType::GZip);
    }
  }
}

// One chain per root: each algorithm and method object made once and of its class, each pointing back to
// its parent only while the parent lives; a failing encoding says so.
TEST(ZLib, ACadeiaEASuaFalhaDeCodificacao)
{
  auto raiz = NewZLibBase64();
  EXPECT_NE(std::dynamic_pointer_cast<TZLibBase64>(raiz), nullptr);
  auto compress = raiz->Compress();
  EXPECT_NE(std::dynamic_pointer_cast<TZLibAlgorithmCompressionBase64>(compress), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TZLibMethodsCompressionBase64Deflate>(compress->Deflate()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TZLibMethodsCompressionBase64GZip>(compress->GZip()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TZLibMethodsDecompressionBase64Deflate>(raiz->Decompress()->Deflate()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TZLibMethodsDecompressionBase64GZip>(raiz->Decompress()->GZip()), nullptr);
  EXPECT_EQ(raiz->Compress(), compress);
  EXPECT_EQ(compress->GZip(), compress->GZip());
  // A level set stays set on the method object.
  const QString texto = QString("a").repeated(100);
  compress->GZip()->SetLevel(TZLibCompressionLevelType::None);
  const QByteArray semCompressao = compress->GZip()->CompressText(texto)->ResultStream();
  const QByteArray maxima = compress->GZip()->SetLevel(TZLibCompressionLevelType::Max)->CompressText(texto)->ResultStream();
  EXPECT_GT(semCompressao.size(), maxima.size());
  EXPECT_EQ(compress->GZip()->CompressText(texto)->ResultStream(), maxima);
  const auto decompress = raiz->Decompress();
  EXPECT_EQ(compress->End(), raiz);
  EXPECT_EQ(decompress->End(), raiz);
  raiz.reset();
  EXPECT_EQ(compress->End(), nullptr);
  EXPECT_EQ(decompress->End(), nullptr);

  auto falha = std::make_shared<CodificacaoQueFalha>();
  try {
    falha->CompressText("abc");
    FAIL();
  } catch (const EZLibException& e) {
    EXPECT_EQ(e.Hint, "Falha na codificação!");
    EXPECT_TRUE(e.EncodingFail);
    EXPECT_EQ(e.ToString(), "Mode: Base64\r\nOperation: Compress\r\nAlgorithm: GZip\r\nEncoding Fail: True\r\nMessage: " +
                                e.Message() + "\r\nHint: Falha na codificação!");
  }
}

TEST(ZLib, ArquivosEStreams)
{
  const QString dir = bvtest::TempDir();
  const QString f = QDir(dir).filePath("texto.b64");
  auto r = NewZLibBase64()->Compress()->GZip()->CompressTextToFile("conteúdo", f);
  QFile in(f);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray b64 = in.readAll();
  EXPECT_EQ(b64, r->ResultStream());
  EXPECT_EQ(Gunzip(QString::fromLatin1(b64)), "conteúdo");

  // Raw gzip files are read by DecompressFile.
  const QString raw = QDir(dir).filePath("raw.gz");
  QFile out(raw);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(QByteArray::fromBase64(b64));
  out.close();
  const auto doArquivo = NewZLibBase64()->Decompress()->GZip()->DecompressFile(raw);
  EXPECT_EQ(doArquivo->ResultText(), "conteúdo");
  EXPECT_EQ(doArquivo->ResultMD5Input(), MD5Hex(QByteArray::fromBase64(b64))) << "the digest of the file's bytes";

  QBuffer buf;
  buf.setData("dados do stream");
  buf.open(QIODevice::ReadOnly);
  buf.seek(buf.size()); // read from its start wherever it stands
  auto s = NewZLibBase64()->Compress()->Deflate()->CompressFromStream(buf);
  EXPECT_EQ(NewZLibBase64()->Decompress()->Deflate()->DecompressText(s->ResultText())->ResultText(),
            "dados do stream");

  // A whole file compressed; the decompressed text written to a file; raw gzip read from a stream, its input
  // digest that of the stream's bytes; a result saved as its bytes.
  const QString origem = QDir(dir).filePath("origem.bin");
  const QByteArray bytes("\x00\x01 arquivo bin\xC3\xA1rio\xFF", 20);
  {
    QFile o(origem);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(bytes);
  }
  auto arq = NewZLibBase64()->Compress()->GZip()->CompressFile(origem);
  EXPECT_EQ(arq->ResultMD5Input(), MD5Hex(bytes));
  EXPECT_EQ(NewZLibBase64()->Decompress()->GZip()->DecompressText(arq->ResultText())->ResultStream(), bytes);
  const QString destino = QDir(dir).filePath("destino.txt");
  NewZLibBase64()->Decompress()->GZip()->DecompressTextToFile(QString::fromLatin1(b64), destino);
  QFile d(destino);
  ASSERT_TRUE(d.open(QIODevice::ReadOnly));
  EXPECT_EQ(d.readAll(), QString::fromUtf8("conteúdo").toUtf8());
  QBuffer cru;
  cru.setData(QByteArray::fromBase64(b64));
  cru.open(QIODevice::ReadOnly);
  cru.seek(5);
  auto lido = NewZLibBase64()->Decompress()->GZip()->DecompressFromStream(cru);
  EXPECT_EQ(lido->ResultText(), QString::fromUtf8("conteúdo"));
  EXPECT_EQ(lido->ResultMD5Input(), MD5Hex(QByteArray::fromBase64(b64)));
  const QString salvo = QDir(dir).filePath("salvo.b64");
  arq->ResultSaveToFile(salvo);
  QFile sv(salvo);
  ASSERT_TRUE(sv.open(QIODevice::ReadOnly));
  EXPECT_EQ(sv.readAll(), arq->ResultStream());
}

// A gzip stream of several members (what `gzip -c a >> f; gzip -c b >> f` makes) reads as all of them, as
// gzip -d reads it; padding zeros after the last member are ignored, other trailing bytes and a cut member
// are errors.
TEST(ZLib, GzipDeVariosMembros)
{
  const auto membro = [](const char* t) {
    return ZCompressBytes(QByteArray(t), TZLibAlgorithmType::GZip, TZLibCompressionLevelType::Max);
  };
  const auto b64 = [](const QByteArray& raw) { return QString::fromLatin1(raw.toBase64()); };

  QProcess p;
  p.start("sh", {"-c", "printf 'um, ' | gzip -c; printf 'dois, ' | gzip -c; printf 'três' | gzip -1 -c"});
  ASSERT_TRUE(p.waitForFinished());
  ASSERT_EQ(p.exitCode(), 0);
  const QByteArray doSistema = p.readAllStandardOutput();

  const QByteArray tres = membro("a") + membro("") + membro("b\xc3\xa7");
  struct {
    QByteArray raw;
    const char* esperado; // nullptr: an error
  } casos[] = {
      {doSistema, "um, dois, três"},
      {tres, "abç"},
      {tres + QByteArray(8, '\0'), "abç"},
      {tres + "lixo", nullptr},
      {tres + membro("cortado").chopped(3), nullptr},
      {membro("só um"), "só um"},
  };
  for (const auto& c : casos) {
    if (!c.esperado) {
      EXPECT_THROW(Gunzip(b64(c.raw)), EZLibException) << c.raw.toHex().toStdString();
      continue;
    }
    EXPECT_EQ(Gunzip(b64(c.raw)), QString::fromUtf8(c.esperado));
    EXPECT_EQ(ZDecompressBytes(c.raw, TZLibAlgorithmType::GZip), QByteArray(c.esperado));
  }
  // The size bound covers the members together.
  const qint64 antes = MaxInflatedSize();
  SetMaxInflatedSize(5);
  EXPECT_THROW(ZDecompressBytes(membro("abc") + membro("def"), TZLibAlgorithmType::GZip), Exception);
  SetMaxInflatedSize(antes);
}

// Each level is zlib's own (what compress2 makes at 0, 1, its default and 9) and each algorithm its format:
// Deflate the zlib stream whole, GZip the same deflate data under the system's gzip header (extra flags as
// zlib sets them for the level) and the CRC-32 and length trailer.
TEST(ZLib, LevelsAndFormatsAreZlibsOwn)
{
  // Past zlib's symbol buffer (16384 symbols at memory level 8), so that another memory level would end
  // the blocks elsewhere: varied bytes after the repeated text.
  QByteArray ruido;
  for (quint32 x = 12345; ruido.size() < 40000;) {
    x = x * 1103515245u + 12345u;
    ruido.append(char('a' + (x >> 16) % 26));
  }
  const QByteArray entrada = QString::fromUtf8("Pão de queijo, ").repeated(300).toUtf8() + "fim" + ruido;
  const auto le32 = [](const QByteArray& b, qsizetype i, bool bigEndian) {
    quint32 v = 0;
    for (int k = 0; k < 4; ++k)
      v |= quint32(uint8_t(b[i + k])) << (8 * (bigEndian ? 3 - k : k));
    return v;
  };
  const struct {
    TZLibCompressionLevelType nivel;
    int zlib;
    const char* cabecalhoZlib;
    const char* cabecalhoGzip;
    bool armazenado; // the first deflate block stored (BTYPE 0), not coded
  } casos[] = {
      {TZLibCompressionLevelType::None, 0, "7801", "1f8b080000000000040a", true},
      {TZLibCompressionLevelType::Fastest, 1, "7801", "1f8b080000000000040a", false},
      {TZLibCompressionLevelType::Default, Z_DEFAULT_COMPRESSION, "789c", "1f8b080000000000000a", false},
      {TZLibCompressionLevelType::Max, 9, "78da", "1f8b080000000000020a", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.zlib);
    QByteArray esperado(qsizetype(compressBound(uLong(entrada.size()))), '\0');
    uLongf tamanho = uLongf(esperado.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(esperado.data()), &tamanho,
                        reinterpret_cast<const Bytef*>(entrada.constData()), uLong(entrada.size()), c.zlib),
              Z_OK);
    esperado.resize(qsizetype(tamanho));
    const QByteArray corpo = esperado.mid(2, esperado.size() - 6);

    QBuffer fluxo;
    fluxo.setData(entrada);
    fluxo.open(QIODevice::ReadOnly);
    auto deflate = NewZLibBase64()->Compress()->Deflate()->SetLevel(c.nivel)->CompressFromStream(fluxo);
    const QByteArray zlib = QByteArray::fromBase64(deflate->ResultStream());
    EXPECT_EQ(zlib.toHex(), esperado.toHex());
    EXPECT_EQ(zlib.left(2).toHex(), c.cabecalhoZlib);
    EXPECT_EQ(((uint8_t(zlib[2]) >> 1) & 3) == 0, c.armazenado);

    auto gzip = NewZLibBase64()->Compress()->GZip()->SetLevel(c.nivel)->CompressText(QString::fromUtf8(entrada));
    const QByteArray raw = QByteArray::fromBase64(gzip->ResultStream());
    EXPECT_EQ(raw.left(10).toHex(), c.cabecalhoGzip);
    EXPECT_EQ(raw.mid(10, raw.size() - 18).toHex(), corpo.toHex());
    EXPECT_EQ(le32(raw, raw.size() - 8, false),
              quint32(crc32(0, reinterpret_cast<const Bytef*>(entrada.constData()), uInt(entrada.size()))));
    EXPECT_EQ(le32(raw, raw.size() - 4, false), quint32(entrada.size()));
    EXPECT_EQ(le32(zlib, zlib.size() - 4, true),
              quint32(adler32(1, reinterpret_cast<const Bytef*>(entrada.constData()), uInt(entrada.size()))));
    EXPECT_EQ(gzip->ResultMode(), TZLibModeType::Base64);
    EXPECT_EQ(gzip->ResultAlgorithm(), TZLibAlgorithmType::GZip);
    EXPECT_EQ(deflate->ResultAlgorithm(), TZLibAlgorithmType::Deflate);
    EXPECT_EQ(Gunzip(gzip->ResultText()), QString::fromUtf8(entrada));
  }
}

// Each decompression reads its own format only, and says which it expected; its input digest is that of the
// text it was given, line breaks and all.
TEST(ZLib, EachDecompressionReadsItsOwnFormatOnly)
{
  const QString texto = QString::fromUtf8("ação");
  const QString deflate = NewZLibBase64()->Compress()->Deflate()->CompressText(texto)->ResultText();
  const QString gzip = Gzip(texto);
  const struct {
    TZLibAlgorithmType algoritmo;
    QString entrada;
    const char* nome;
  } casos[] = {{TZLibAlgorithmType::GZip, deflate, "GZip"}, {TZLibAlgorithmType::Deflate, gzip, "Deflate"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto d = NewZLibBase64()->Decompress();
    auto metodo = c.algoritmo == TZLibAlgorithmType::GZip ? d->GZip() : d->Deflate();
    try {
      metodo->DecompressText(c.entrada);
      ADD_FAILURE() << "read the other format";
    } catch (const EZLibException& e) {
      const QString dica = QString::fromUtf8("Verificar se o valor passado no parâmetro para ser descompactado foi "
                                             "compactado utilizando o algoritimo \"%1\".")
                               .arg(c.nome);
      EXPECT_EQ(e.Hint, dica);
      EXPECT_EQ(e.ToString(), QString("Mode: Base64\r\nOperation: Decompress\r\nAlgorithm: %1\r\nEncoding Fail: "
                                      "False\r\nMessage: %2\r\nHint: %3")
                                  .arg(c.nome, e.Message(), dica));
      EXPECT_FALSE(e.Message().isEmpty());
    }
  }
  QString quebrado = gzip;
  quebrado.insert(8, "\r\n");
  quebrado.append(QString::fromUtf8(" ·")); // outside the alphabet: skipped, yet part of the input's digest
  auto r = NewZLibBase64()->Decompress()->GZip()->DecompressText(quebrado);
  EXPECT_EQ(r->ResultText(), texto);
  EXPECT_EQ(r->ResultMD5Input(), MD5Hex(quebrado.toUtf8()));
  EXPECT_EQ(r->ResultMD5Result(), MD5Hex(texto.toUtf8()));
  EXPECT_EQ(r->ResultMode(), TZLibModeType::Base64);
  EXPECT_EQ(r->ResultOperation(), TZLibOperationType::Decompress);
}

// A text compressed in another encoding reads back in that encoding; a file written from a text replaces
// what the file held.
TEST(ZLib, AnotherEncodingAndAReplacedFile)
{
  const QString texto = QString::fromUtf8("pão com manteiga");
  auto c = NewZLibBase64()->Compress()->GZip()->CompressText(texto, "ISO-8859-1");
  EXPECT_EQ(c->ResultMD5Input(), MD5Hex(texto.toLatin1()));
  auto d = NewZLibBase64()->Decompress()->GZip()->DecompressText(c->ResultText());
  EXPECT_EQ(d->ResultStream(), texto.toLatin1());
  EXPECT_EQ(d->ResultText("ISO-8859-1"), texto);

  const QString f = QDir(bvtest::TempDir()).filePath("substituido.b64");
  {
    QFile antes(f);
    ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
    antes.write(QByteArray(5000, 'x'));
  }
  auto r = NewZLibBase64()->Compress()->GZip()->CompressTextToFile(texto, f);
  QFile depois(f);
  ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
  EXPECT_EQ(depois.readAll(), r->ResultStream());
  EXPECT_EQ(r->ResultMD5Input(), MD5Hex(texto.toUtf8())) << "the file form compresses the UTF-8 bytes";
}

// A Base64 decoder that fails, as the decompression's first step sees it.
class DecodificacaoQueFalha final : public TZLibMethodsDecompressionBase64 {
public:
  DecodificacaoQueFalha() : TZLibMethodsDecompressionBase64({}, TZLibAlgorithmType::Deflate) {}

protected:
  QByteArray DecodificaEntrada(const QString&) const override { throw Exception("Base64 inválido"); }
};

TEST(ZLib, AFailingDecodingSaysSo)
{
  try {
    std::make_shared<DecodificacaoQueFalha>()->DecompressText("eJw=");
    FAIL();
  } catch (const EZLibException& e) {
    EXPECT_EQ(e.Hint, QString::fromUtf8("Verificar se o valor passado no parâmetro está codificado para ser decoficado."));
    EXPECT_TRUE(e.EncodingFail);
    EXPECT_EQ(e.Message(), QString::fromUtf8("Base64 inválido"));
    EXPECT_EQ(e.Operation, TZLibOperationType::Decompress);
    EXPECT_EQ(e.Algorithm, TZLibAlgorithmType::Deflate);
  }
}

} // namespace test_zlib
