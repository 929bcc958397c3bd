#pragma once

namespace bv {

// Registers the till records (till row, shifts, cash movements, cash book, receivables).
void RegistraEntidadesTill();

} // namespace bv
