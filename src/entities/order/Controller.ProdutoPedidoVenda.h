#pragma once
// The items of a sales order as the till reads them.
#include "entities/order/DTO.ProdutoPedidoVenda.h"
#include "persistence/bvDAO.h"

#include <QList>

#include <memory>

class TController_ProdutoPedidoVenda {
public:
  TController_ProdutoPedidoVenda() = delete;

  static bv::ibvDAO<TProdutoPedidoVenda> GetDao(bv::db::Connection* conn = nullptr);
  // The order's distinct product codes, in the database's order.
  static QList<int32_t> GetCodProdutos(int32_t codpedidovenda, bv::db::Connection* conn = nullptr);
  // The order's items whose product may enter the till (naoimportarprodutopedidopdv false), in the
  // database's order.
  static std::unique_ptr<bv::TObjectList<TProdutoPedidoVenda>> GetItensImportar(int32_t codpedidovenda,
                                                                                 bv::db::Connection* conn = nullptr);
};
