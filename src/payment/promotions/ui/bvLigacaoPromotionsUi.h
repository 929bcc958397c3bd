#pragma once

namespace bv {
// Installs the handlers of the promotion windows.
void LigaPromotionsUi();
} // namespace bv
