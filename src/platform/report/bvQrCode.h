#pragma once
// QR codes through libqrencode: the text's UTF-8 bytes in byte mode (no byte-order mark), error
// correction level M.
#include <QImage>
#include <QString>

#include <vector>

namespace bv::report {

// The modules of the symbol, row by row (true = dark), and its width in modules. Throws
// bv::Exception when the text does not fit a QR code.
struct MatrizQr {
  int Largura = 0;
  std::vector<bool> Modulos;
  bool Escuro(int x, int y) const { return Modulos[size_t(y) * size_t(Largura) + size_t(x)]; }
};
MatrizQr CodificaQr(const QString& texto);

// A black-on-white image of the code, each module PixelsPorModulo pixels, with a quiet zone of
// MargemModulos modules around it.
QImage ImagemQr(const QString& texto, int PixelsPorModulo = 8, int MargemModulos = 4);

} // namespace bv::report
