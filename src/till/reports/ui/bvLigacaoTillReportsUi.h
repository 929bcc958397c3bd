#pragma once

namespace bv {
// Installs the handlers of the shift reprint and movement report windows.
void LigaTillReportsUi();
} // namespace bv
