#pragma once
// The company, people and numbering records, registered before first use; called once at start (and by
// the tests).
namespace bv {
void RegistraEntidadesCompany();
}
