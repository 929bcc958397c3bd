#pragma once
// The till's operations on sales orders (pedidovenda): reading one, checking its payments before a batch
// import, claiming it for the sale that imports it, and unlinking it from a cancelled sale.
#include "entities/order/DTO.PedidoVenda.h"
#include "entities/order/DTO.PgtoPedidoVenda.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_PedidoVenda {
public:
  TController_PedidoVenda() = delete;

  static bv::ibvDAO<TPedidoVenda> GetDao(bv::db::Connection* conn = nullptr);
  // The order with its customer and form of payment; Codpedidovenda 0 when there is none or its
  // customer row is missing.
  static std::unique_ptr<TPedidoVenda> GetPedidoVenda(int32_t codpedidovenda, bv::db::Connection* conn = nullptr);
  // Codpedidovenda, CodFormaPagamento and Valortotalpedido only.
  static std::unique_ptr<TPedidoVenda> GetDadosPagamento(int32_t codpedidovenda,
                                                         bv::db::Connection* conn = nullptr);
  // The order's payment rows; without any, one line (Codpgtopedidovenda 0) of the order's total in the form
  // of payment its header names, when it names one; else an empty list.
  static std::unique_ptr<bv::TObjectList<TPgtoPedidoVenda>> GetPagamentos(int32_t codpedidovenda,
                                                                          bv::db::Connection* conn = nullptr);
  // Whether the order's payments may be imported without the operator: the total paid equals the total
  // (ABNT, 2 decimals) and every line names a form of payment that is not "Sem Pagamento". Mensagem is
  // written only when the answer is false.
  static bool ValidaPagamentos(int32_t codpedidovenda, QString& Mensagem, bv::db::Connection* conn = nullptr);
  // Claims the order for the sale: status "F", codvenda and numeronfecf (the sale's number as text), only
  // while no other sale holds it. False when another sale holds it (or it has no row): nothing changed.
  // Inside the sale's transaction the row stays locked until that transaction ends, so of two tills
  // importing it at once exactly one gets it.
  static bool MarcaFaturado(int32_t codpedidovenda, int32_t codvenda, bv::db::Connection* conn = nullptr);
  // The sales orders of the sale no longer name it, nor its number; their status stays.
  static void DesvinculaVenda(int32_t CodVenda, bv::db::Connection* conn = nullptr);
};
