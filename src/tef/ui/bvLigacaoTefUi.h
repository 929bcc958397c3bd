#pragma once

namespace bv {

// The TEF windows: the wait window of the TEF data module and the handlers of its menu, field and
// message windows.
void LigaTefUi();

} // namespace bv
