#pragma once
// The data access of table and comanda orders (pedido).
#include "entities/order/DTO.Pedido.h"
#include "persistence/bvDAO.h"

class TController_Pedido {
public:
  TController_Pedido() = delete;

  static bv::ibvDAO<TPedido> GetDao(bv::db::Connection* conn = nullptr);
};
