#pragma once

namespace bv {

// Points the sale operations' hooks at the till records: the till's data, its contingency state and open
// sale, and the cash-book, receivable and cash-movement rows of a payment.
void LigaVendaAoCaixa();

} // namespace bv
