#pragma once

namespace bv {

// The back-office windows: the keys of other subsystems that open them, and the quick customer
// registration the frame asks for.
void LigaBackofficeUi();

} // namespace bv
