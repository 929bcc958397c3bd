#pragma once
// The kiosk's windows: the start screen, the identification steps, the sale windows, the payment choice
// over the payment screen, the final message, and their dismissal by the inactivity routine.
namespace bv {
void LigaKioskUi();
} // namespace bv
