#pragma once

namespace bv {
// The touch comanda till's data module and start screen as the program start's routines.
void LigaTablesTouchUi();
} // namespace bv
