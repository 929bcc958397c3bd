#pragma once
// The payment-result records, registered before first use; called once at start (and by the tests).
namespace bv {
void RegistraEntidadesTef();
}
