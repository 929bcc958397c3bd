#pragma once
// What the sale does to the order-sales (pedidovenda) it settles.
#include <cstdint>

namespace bv::db {
class Connection;
}

class TController_PedidoVenda {
public:
  TController_PedidoVenda() = delete;

  // The order-sales of the sale no longer name it, nor its document number.
  static void DesvinculaVenda(int32_t CodVenda, bv::db::Connection* conn = nullptr);
};
