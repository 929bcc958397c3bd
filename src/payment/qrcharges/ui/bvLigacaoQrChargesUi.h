#pragma once

namespace bv {
// The PIX and Mercado Pago charge windows.
void LigaQrChargesUi();
} // namespace bv
