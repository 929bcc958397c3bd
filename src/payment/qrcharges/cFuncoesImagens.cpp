/*
 * Converts pictures to Base64 PNG text and back, and fetches one over HTTPS by way of a temporary
 * file. Failures come back as an empty text, a null image or false.
 */
#include "payment/qrcharges/cFuncoesImagens.h"

#include "platform/net/bvHttpsCliente.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace bv::qrcharges {

QString PngParaBase64(const QImage& Imagem)
{
  QByteArray bytes;
  QBuffer b(&bytes);
  if (Imagem.isNull() || !b.open(QIODevice::WriteOnly) || !Imagem.save(&b, "PNG")) return {};
  return QString::fromLatin1(bytes.toBase64());
}

// Only status 200 counts as success, and a short write fails too; exceptions from the request
// become false.
bool BaixarArquivo(const QString& Endereco, const QString& Arquivo, const QString& CaCertificados)
{
  try {
    bv::net::RequisicaoHttps req;
    req.Url = Endereco;
    req.CaCertificados = CaCertificados;
    req.TempoLimiteMs = 30000;
    const bv::net::RespostaHttps r = bv::net::ExecutaHttps(req);
    if (r.Status != 200) return false;
    QFile f(Arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(r.Corpo) == r.Corpo.size();
  } catch (const std::exception&) {
    return false;
  }
}

QString ArquivoPngParaBase64(const QString& Arquivo)
{
  QImage img;
  if (!img.load(Arquivo, "PNG")) return {};
  return PngParaBase64(img);
}

QString BaixarImagemBase64(const QString& Endereco, const QString& Pasta, const QString& CaCertificados)
{
  const QString arquivo = QDir(Pasta).filePath(QStringLiteral("tempQRCode.png"));
  // Clears any leftover first, so an old picture can't be read as the new one.
  QFile::remove(arquivo);
  QString texto;
  if (BaixarArquivo(Endereco, arquivo, CaCertificados)) texto = ArquivoPngParaBase64(arquivo);
  QFile::remove(arquivo);
  return texto;
}

QImage Base64ParaPng(const QString& Texto)
{
  QImage img;
  // Data that doesn't decode as PNG gives a null image, so callers can test isNull().
  if (Texto.isEmpty() || !img.loadFromData(QByteArray::fromBase64(Texto.toLatin1()), "PNG")) return {};
  return img;
}

} // namespace bv::qrcharges
