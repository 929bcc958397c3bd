#pragma once
// The payments recorded on an order-sale.
#include "entities/order/DTO.PgtoPedidoVenda.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_PgtoPedidoVenda {
public:
  TController_PgtoPedidoVenda() = delete;

  static bv::ibvDAO<TPgtoPedidoVenda> GetDao(bv::db::Connection* conn = nullptr);
  // Every payment row of the order-sale, in the database's order; an empty list when there is none.
  static std::unique_ptr<bv::TObjectList<TPgtoPedidoVenda>> GetPagamentos(int32_t Codpedidovenda,
                                                                          bv::db::Connection* conn = nullptr);
};
