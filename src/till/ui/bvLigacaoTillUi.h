#pragma once

namespace bv {

// The till's windows: the main window after the login (frame's CriaPrincipal) and the handlers of the
// windows the sale routines ask for that the till's windows show (the consumer window, the image file).
void LigaTillUi();

} // namespace bv
