#pragma once

namespace bv {

// The receivables of the payment road: the receivables and cheque step of a payment line, F9 (settling
// a customer's instalments) and Ctrl+B (mobile top-ups).
void LigaReceivables();

} // namespace bv
