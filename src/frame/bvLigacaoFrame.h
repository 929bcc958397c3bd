#pragma once

namespace bv {

// The frame: fills the hooks of the lower libraries that the frame answers (the sale's program version
// and performance log, the till records' and tax rules' error log).
void LigaFrame();

} // namespace bv
