#pragma once

namespace bv {

// The frame: installs the program's log sink (the error log and the performance log, for every library)
// and fills the hooks of the lower libraries that the frame answers (the sale's program version, the
// company records' unified database, the fiscal layouts' preview).
void LigaFrame();

} // namespace bv
