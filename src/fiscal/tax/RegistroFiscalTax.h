#pragma once
// The tax-reform rule records, registered before first use; called once at start (and by the tests).
namespace bv {
void RegistraEntidadesFiscalTax();
}
