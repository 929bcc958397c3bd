#pragma once
// The payments recorded on an order-sale.
#include "entities/sale/DTO.PgtoPedidoVenda.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_PgtoPedidoVenda {
public:
  TController_PgtoPedidoVenda() = delete;

  static bv::ibvDAO<TPgtoPedidoVenda> GetDao(bv::db::Connection* conn = nullptr);
  // Every payment row of the order-sale, in the database's order; an empty list when there is none.
  static std::unique_ptr<bv::TObjectList<TPgtoPedidoVenda>> GetPagamentos(int32_t Codpedidovenda,
                                                                          bv::db::Connection* conn = nullptr);
  // The payment rows of the order-sale; without any, one line (Codpgtopedidovenda 0) of the order's total
  // in the form of payment its header names, when it names one; else an empty list.
  static std::unique_ptr<bv::TObjectList<TPgtoPedidoVenda>> GetPagamentosPedido(int32_t Codpedidovenda,
                                                                                bv::db::Connection* conn = nullptr);
};
