#pragma once
// The payment lines of one sales order as rel_pagamento_pedidovenda lays them out. Read only.
#include "entities/order/DTO.RelPagamentoPedidoVenda.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_RelPagamentoPedidoVenda {
public:
  TController_RelPagamentoPedidoVenda() = delete;

  static bv::ibvDAO<TRelPagamentoPedidoVenda> GetDao(bv::db::Connection* conn = nullptr);
  // The order's lines (codpedidovenda, valortotalpedido, codformapagamento, total_pago and
  // nomepagamentonfce only), in the database's order; an empty list for an order that does not exist.
  static std::unique_ptr<bv::TObjectList<TRelPagamentoPedidoVenda>> GetPagamentosPedido(
      int32_t codpedidovenda, bv::db::Connection* conn = nullptr);
  // The same read, under the name the sales-order payment check calls it by.
  static std::unique_ptr<bv::TObjectList<TRelPagamentoPedidoVenda>> GetPagamentos(int32_t codpedidovenda,
                                                                                 bv::db::Connection* conn = nullptr)
  {
    return GetPagamentosPedido(codpedidovenda, conn);
  }
};
