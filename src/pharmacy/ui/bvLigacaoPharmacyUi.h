#pragma once

namespace bv {
// The pharmacy's window handlers.
void LigaPharmacyUi();
} // namespace bv
