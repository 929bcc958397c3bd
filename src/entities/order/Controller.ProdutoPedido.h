#pragma once
// The items of table and comanda orders.
#include "entities/order/DTO.ProdutoPedido.h"
#include "persistence/bvDAO.h"

#include <QList>

class TController_ProdutoPedido {
public:
  TController_ProdutoPedido() = delete;

  static bv::ibvDAO<TProdutoPedido> GetDao(bv::db::Connection* conn = nullptr);
  // The distinct products of the order's valid ("Válido") lines, add-on lines included.
  static QList<int32_t> GetCodProdutos(int32_t CodPedido, bv::db::Connection* conn = nullptr);
};
