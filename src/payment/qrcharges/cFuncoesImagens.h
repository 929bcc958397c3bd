#pragma once
// The QR picture of a Mercado Pago point of sale as Base64 PNG text, and back. None of them raises.
#include <QCoreApplication>
#include <QImage>
#include <QString>

namespace bv::qrcharges {

QString PngParaBase64(const QImage& Imagem);
// The answer's body into the file (HTTPS only, the server's certificate checked); true on 200.
bool BaixarArquivo(const QString& Endereco, const QString& Arquivo, const QString& CaCertificados = {});
// Empty when the file is missing or not a PNG.
QString ArquivoPngParaBase64(const QString& Arquivo);
// Downloads the picture through "tempQRCode.png" in Pasta, removed afterwards; empty on failure.
QString BaixarImagemBase64(const QString& Endereco, const QString& Pasta = QCoreApplication::applicationDirPath(),
                           const QString& CaCertificados = {});
// The picture of Base64 PNG text; a null image when the text is not one.
QImage Base64ParaPng(const QString& Texto);

} // namespace bv::qrcharges
