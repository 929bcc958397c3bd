#pragma once
namespace bv {
// Registers the payment records' entities (forms of payment).
void RegistraEntidadesPaymentRecords();
} // namespace bv
