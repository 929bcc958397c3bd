#pragma once

namespace bv {

// The forms of payment: registers their records and answers the sale's DescricaoFormaPagamento.
void LigaPaymentRecords();

} // namespace bv
