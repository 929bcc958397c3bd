#pragma once

namespace bv {

// The frame's windows: fills the frame's window hooks (keypad panels, report preview) and installs the
// handlers of the windows the frame asks for (till, customer and city pickers, customer registration,
// QR code).
void LigaFrameUi();

} // namespace bv
