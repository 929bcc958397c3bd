#pragma once

namespace bv {

// The payment records: registers them, answers the sale's DescricaoFormaPagamento and does the cheque steps of
// its payment lines' financial rows.
void LigaPaymentRecords();

} // namespace bv
