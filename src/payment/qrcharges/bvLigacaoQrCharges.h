#pragma once

namespace bv {
// The PIX object made at login and the Mercado Pago charge of a payment line.
void LigaQrCharges();
} // namespace bv
