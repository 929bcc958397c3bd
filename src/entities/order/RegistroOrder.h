#pragma once

namespace bv {
// Registers the order records (table and comanda orders, deliveries, their items and partial payments).
void RegistraEntidadesOrder();
} // namespace bv
