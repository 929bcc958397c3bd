#pragma once

namespace bv {

// The windows of the receivables: installs the handlers of the windows the receivables routines ask for.
void LigaReceivablesUi();

} // namespace bv
