#pragma once

namespace bv {

// The till's sale routines: the frame's product list and closing mail, and the sale's NFC-e through the
// run's one issuing object and the kiosk's comandas through the order records (the till's own hooks).
void LigaTill();

} // namespace bv
