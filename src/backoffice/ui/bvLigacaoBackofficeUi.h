#pragma once

namespace bv {

// The back-office windows: the keys of other subsystems that open them.
void LigaBackofficeUi();

} // namespace bv
