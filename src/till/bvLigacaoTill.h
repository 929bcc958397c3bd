#pragma once

namespace bv {

// The till's sale routines: the frame's product list, closing mail and short configuration.
void LigaTill();

} // namespace bv
