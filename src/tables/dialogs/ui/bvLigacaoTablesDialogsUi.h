#pragma once

namespace bv {
// The quantity window of the touch till.
void LigaTablesDialogsUi();
} // namespace bv
