#pragma once
// The items of deliveries and counter orders.
#include "entities/order/DTO.ProdutoEntrega.h"
#include "persistence/bvDAO.h"

#include <QList>

class TController_ProdutoEntrega {
public:
  TController_ProdutoEntrega() = delete;

  static bv::ibvDAO<TProdutoEntrega> GetDao(bv::db::Connection* conn = nullptr);
  // The distinct products of the delivery's items not cancelled, add-on lines included.
  static QList<int32_t> GetCodProdutos(int32_t CodEntrega, bv::db::Connection* conn = nullptr);
};
