#pragma once

namespace bv {
// The prescription book and Farmácia Popular into the till's hooks.
void LigaPharmacy();
} // namespace bv
