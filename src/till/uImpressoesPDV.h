#pragma once
// The till's own printouts on the station printer: the exchange coupon and the card receipts of a
// payment line, as text on the roll.
#include <QString>

namespace bv::pdv {

// The coupon's text: shop, number, sale, date, item and value; empty when the coupon is not found.
QString TextoCupomDeTroca(int codcupomdetroca);
// Prints the coupon; nothing when it is not found.
void ImprimeCupomDeTroca(int codcupomdetroca);
// Prints the stored receipts (first and second copy) of the payment line's card answer; nothing when the
// line has none.
void ImprimeComprovanteTEF(int codpgtomovimentoecf);

} // namespace bv::pdv
