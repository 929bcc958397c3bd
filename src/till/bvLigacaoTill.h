#pragma once

namespace bv {

// The till's sale routines: the frame's product list, closing mail and short configuration, and the sale's
// NFC-e through the run's one issuing object (the till's own hooks, where tests stand in for SEFAZ).
void LigaTill();

} // namespace bv
