#pragma once
// Restaurant tables and comandas with their orders, as an order becomes a sale: the order, its items and
// partial payments, the table's name, the settling of the order by the sale and its release when that
// sale is cancelled. Every list and record returned is new and owned by the caller.
#include "entities/order/DTO.Mesa.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_Mesa {
public:
  TController_Mesa() = delete;

  static bv::ibvDAO<TMesa> GetDao(bv::db::Connection* conn = nullptr);
  static bv::ibvDAO<TPedido> GetDaoPedido(bv::db::Connection* conn = nullptr);
  // The table row alone (no order attached); Codmesa 0 when there is none.
  static std::unique_ptr<TMesa> GetMesa(int32_t Codmesa, bv::db::Connection* conn = nullptr);
  // The table's nome; a table without a row raises.
  static QString GetNomeMesa(int32_t Codmesa, bv::db::Connection* conn = nullptr);
  // The order, with no lists; every field at its default (CodPedido 0) when there is no row.
  static std::unique_ptr<TPedido> GetPedido(int32_t CodPedido, bv::db::Connection* conn = nullptr);
  // Frees the order with its item and payment lists; nothing for none.
  static void LiberaObjetoPedido(std::unique_ptr<TPedido>& Pedido);
  // Its items by insertion time (then key): only "Válido" ones unless IncluirCancelados, only main lines
  // (sequenciaacrescimo 0) unless IncluirAcrescimos.
  static std::unique_ptr<TListaProdutoPedido> GetProdutos(int32_t CodPedido, bool IncluirCancelados,
                                                          bool IncluirAcrescimos, bv::db::Connection* conn = nullptr);
  // Its partial payments; the cancelled ones only with IncluirCancelados.
  static std::unique_ptr<TListaPagamentoParcial> GetPagamentos(int32_t CodPedido, bool IncluirCancelados,
                                                               bv::db::Connection* conn = nullptr);
  // The latest insertion time of the order's items; 0 without items.
  static TDateTime GetUltimaInsercao(int32_t CodPedido, bv::db::Connection* conn = nullptr);
  // In memory only: a free table ("LIVRE", no order, no customer, no last item).
  static void LiberaMesa(TMesa& Mesa);
  // Settles the order by the sale: Fechado, the sale's number and, when it has none, the time of its last
  // item as its closing time; the whole order stored; its table freed when it still holds this order; then
  // the dashboard event "FINALIZACAO". An order without a row (CodPedido 0) raises.
  static void FinalizaPedido(TPedido& Pedido, int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // The table and comanda orders of the sale no longer name it.
  static void DesvinculaVenda(int32_t CodVenda, bv::db::Connection* conn = nullptr);
};
