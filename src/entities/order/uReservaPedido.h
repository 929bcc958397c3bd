#pragma once
// Claiming an order, a delivery or an order-sale for a sale under its row's lock, until the end of the
// caller's transaction: one already taken by another sale is refused, so two tills importing it at the
// same moment never make two sales of it.
#include <cstdint>

namespace bv::db {
class Connection;
}

namespace bv::pedido {

enum class TOrigemVenda { Mesa, Entrega, PedidoVenda };

// Locks the row; raises when it already names a sale other than CodVenda. With CodVenda above 0 the row
// then names it. A key without a row is left alone.
void ReservaParaVenda(TOrigemVenda Origem, int32_t Codigo, int32_t CodVenda, db::Connection* conn);

} // namespace bv::pedido
