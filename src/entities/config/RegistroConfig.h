#pragma once
// The settings records, registered before first use; called once at start (and by the tests).
namespace bv {
void RegistraEntidadesConfig();
}
