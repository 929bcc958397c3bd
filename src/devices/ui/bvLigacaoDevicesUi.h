#pragma once

namespace bv {

// The station's devices: the frame's scale and roll printer objects and the scale set-up.
void LigaDevicesUi();

} // namespace bv
