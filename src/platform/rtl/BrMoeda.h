#pragma once
// An amount of money as the windows show it, without the currency sign.
#include "platform/rtl/BrFormat.h"

#include <QString>

namespace bv {

// "1.234,56", rounded from the double as FormatFloat rounds (FormatMoney takes a Currency).
inline QString FormataMoeda(double v)
{
  return FormatFloat(QStringLiteral("#,##0.00"), v);
}

} // namespace bv
