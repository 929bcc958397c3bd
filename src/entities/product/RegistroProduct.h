#pragma once
// The product and stock records, registered before first use; called once at start (and by the tests).
namespace bv {
void RegistraEntidadesProduct();
}
