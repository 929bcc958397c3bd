#pragma once
// The fixed-point arithmetic of the tax engine: products and double steps come back to the nearest
// ten-thousandth with ties to even; amounts and rates are then rounded half away from zero.

#include "platform/rtl/Currency.h"

namespace motorfiscal {

// Exact product of two values, rounded to four decimals, ties to even.
Currency Produto(Currency a, Currency b);
// A double-precision value counted in ten-thousandths, back to the nearest count, ties to even.
Currency DeContagem(double contagem);
// Half away from zero to 'casas' decimals (0 to 4; below 0 as 0).
Currency Arredondar(Currency v, int casas);
Currency ArredondarAliquota(Currency v);
// base x rate / 100 to two decimals; 0 when either is 0.
Currency Percentual(Currency base, Currency aliquota);
// v less r percent, to two decimals.
Currency Reduzir(Currency v, Currency r);
inline const Currency Zero;
// v, or zero when v is negative.
inline Currency Max0(Currency v)
{
  return v < Zero ? Zero : v;
}

} // namespace motorfiscal

#include <QString>

namespace motorfiscal {
// The text without leading and trailing blanks and control characters.
QString Apara(const QString& s);
} // namespace motorfiscal
