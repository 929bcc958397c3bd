#pragma once
// The company records' hooks.
#include "platform/rtl/bvGancho.h"

namespace bv::empresa::ganchos {

// Whether the main data module's unified-database flag is set; then every device counts as using the
// second POS-terminal protocol version. Empty: the flag counts as not set.
// Filled by: frame (bv::LigaFrame)
inline Gancho<bool()> BancoUnificado{"BancoUnificado", TUsoGancho::Opcional};

} // namespace bv::empresa::ganchos
