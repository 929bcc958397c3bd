#pragma once

namespace bv {

// The payment's windows: the payment screen and the extended-observation editor.
void LigaPaymentRoadUi();

} // namespace bv
