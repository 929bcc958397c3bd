#pragma once
// The NFC-e records, registered before first use; called once at start (and by the tests).
namespace bv {
void RegistraEntidadesNfce();
}
