#pragma once
// The items of table and comanda orders.
#include "entities/order/DTO.ProdutoPedido.h"
#include "entities/production/DTO.OperacaoSaida.h"
#include "persistence/bvDAO.h"

#include <QList>

class TController_ProdutoPedido {
public:
  TController_ProdutoPedido() = delete;

  static bv::ibvDAO<TProdutoPedido> GetDao(bv::db::Connection* conn = nullptr);
  // The distinct products of the order's valid ("Válido") lines, add-on lines included.
  static QList<int32_t> GetCodProdutos(int32_t CodPedido, bv::db::Connection* conn = nullptr);
  // The line as a stock-out operation of its order (every field zero or empty when there is none), or
  // every line of the order (cancelled and add-on lines too), and an operation's outcome written back into
  // the line's five stock columns.
  static TOperacaoSaida GetOperacaoSaida(int32_t Sequencia, bv::db::Connection* conn = nullptr);
  static TOperacoesSaida GetOperacoesSaida(int32_t CodPedido, bv::db::Connection* conn = nullptr);
  static void AtualizaDadosEstoque(const TOperacaoSaida& Operacao, bv::db::Connection* conn = nullptr);
};
