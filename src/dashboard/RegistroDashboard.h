#pragma once

namespace bv {

// The dashboard outbox records.
void RegistraEntidadesDashboard();

} // namespace bv
