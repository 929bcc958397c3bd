#pragma once

namespace bv {

// Registers the outbox records and fills the hooks through which the login, the program's end, the sale,
// delivery and table routines reach the dashboard outbox.
void LigaDashboard();

} // namespace bv
