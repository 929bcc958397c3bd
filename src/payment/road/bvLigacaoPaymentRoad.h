#pragma once

namespace bv {

// The payment of a sale: the till's ChamaPagamento, and the payment's own hooks into the sale routines
// and the login's card-payment object.
void LigaPaymentRoad();

} // namespace bv
