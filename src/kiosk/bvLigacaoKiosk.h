#pragma once
// The self-service kiosk: its photo record, the start of a kiosk run and the inactivity routine.
namespace bv {
void LigaKiosk();
} // namespace bv
