/*
 * Turns text into a square grid of dark and light modules through libqrencode, then paints that
 * grid as a grayscale image; both entry points share the one encoding step, so its exception
 * reaches callers of either.
 */
#include "platform/report/bvQrCode.h"

#include "platform/rtl/Exceptions.h"

#include <qrencode.h>

#include <memory>

namespace bv::report {

MatrizQr CodificaQr(const QString& texto)
{
  const QByteArray dados = texto.toUtf8();
  // Version 0 lets the library pick the smallest symbol that holds the bytes; the deleter frees it
  // on every exit, the throw included.
  std::unique_ptr<QRcode, void (*)(QRcode*)> qr(
      QRcode_encodeData(int(dados.size()), reinterpret_cast<const unsigned char*>(dados.constData()), 0, QR_ECLEVEL_M),
      &QRcode_free);
  if (!qr) throw bv::Exception(QStringLiteral("Não foi possível gerar o QR Code (%1 bytes)").arg(dados.size()));
  MatrizQr m;
  m.Largura = qr->width;
  m.Modulos.resize(size_t(qr->width) * size_t(qr->width));
  // Only the lowest bit of each byte tells dark from light; the others describe the module's role.
  for (size_t i = 0; i < m.Modulos.size(); ++i) m.Modulos[i] = (qr->data[i] & 1) != 0;
  return m;
}

QImage ImagemQr(const QString& texto, int PixelsPorModulo, int MargemModulos)
{
  const MatrizQr m = CodificaQr(texto);
  // The margin counts on both sides: 21 modules with the defaults give (21 + 8) * 8 = 232 pixels.
  const int lado = (m.Largura + 2 * MargemModulos) * PixelsPorModulo;
  QImage img(lado, lado, QImage::Format_Grayscale8);
  img.fill(255);
  for (int y = 0; y < m.Largura; ++y)
    for (int x = 0; x < m.Largura; ++x)
      if (m.Escuro(x, y))
        for (int dy = 0; dy < PixelsPorModulo; ++dy) {
          uchar* linha = img.scanLine((y + MargemModulos) * PixelsPorModulo + dy);
          memset(linha + (x + MargemModulos) * PixelsPorModulo, 0, size_t(PixelsPorModulo));
        }
  return img;
}

} // namespace bv::report
