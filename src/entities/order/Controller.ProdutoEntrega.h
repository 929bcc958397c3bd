#pragma once
// The items of deliveries and counter orders.
#include "entities/order/DTO.ProdutoEntrega.h"
#include "entities/production/DTO.OperacaoSaida.h"
#include "persistence/bvDAO.h"

#include <QList>

class TController_ProdutoEntrega {
public:
  TController_ProdutoEntrega() = delete;

  static bv::ibvDAO<TProdutoEntrega> GetDao(bv::db::Connection* conn = nullptr);
  // The distinct products of the delivery's items not cancelled, add-on lines included.
  static QList<int32_t> GetCodProdutos(int32_t CodEntrega, bv::db::Connection* conn = nullptr);
  // The stock-out of one item (every field zero when there is none), and of every item of the delivery,
  // cancelled ones and add-on lines included; read through the items' shared stock reader, which locks
  // the rows until the end of the caller's transaction.
  static TOperacaoSaida GetOperacaoSaida(int32_t Sequencia, bv::db::Connection* conn = nullptr);
  static TOperacoesSaida GetOperacoesSaida(int32_t CodEntrega, bv::db::Connection* conn = nullptr);
  // The item's operation: its own product and quantity, its stock columns as stored, no CFOP.
  static TOperacaoSaida MontaOperacaoSaida(const TProdutoEntrega& Item);
  // The item's five stock columns in one update; a key without a row changes nothing.
  static void AtualizaDadosEstoque(const TOperacaoSaida& Operacao, bv::db::Connection* conn = nullptr);
};
