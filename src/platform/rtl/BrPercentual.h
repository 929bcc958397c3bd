#pragma once
// A percentage of an amount as money and quantities are rounded across the program.
#include "platform/rtl/BrFormat.h"

namespace bv {

// Valor x Percentual / 100, rounded to two decimals by the ABNT rule; 0 when either is 0.
inline double CalculaPercentual(double Valor, double Percentual)
{
  if (Valor == 0 || Percentual == 0) return 0;
  return RoundABNT(Valor * Percentual / 100.0, 2);
}

} // namespace bv
