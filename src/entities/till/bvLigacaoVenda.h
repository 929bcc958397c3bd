#pragma once

namespace bv {

// The till records' wiring routine: registers them and points the sale operations' hooks at them (the
// till's data, its contingency state and open sale, and the cash-book, receivable and cash-movement rows
// of a payment).
void LigaVendaAoCaixa();

} // namespace bv
