#pragma once
// The production and purchase records, registered before first use; called once at start (and by the tests).
namespace bv {
void RegistraEntidadesProduction();
}
