#pragma once
// The stock columns of the sale, order and delivery items (produtovenda, produtopedido, produtoentrega):
// each item read as a stock-out operation and its outcome written back. The item records of those
// documents hand their stock state to the stock routines through here. The reads lock the rows until
// the end of the caller's transaction, so two tills never move the same item twice.
#include "entities/production/DTO.OperacaoSaida.h"

namespace bv::db {
class Connection;
}

class TController_ItensSaida {
public:
  TController_ItensSaida() = delete;

  // Whether items of this kind are read here (tmVenda, tmPedido, tmEntrega).
  static bool Serve(TTipoMovimentacao tipo);
  // The operation of the item with that key; every field zero or empty when there is none. A kind not
  // served raises bv::Exception.
  static TOperacaoSaida GetOperacaoSaida(TTipoMovimentacao tipo, int32_t sequencia,
                                         bv::db::Connection* conn = nullptr);
  // The operations of every item of the document, cancelled items included, by item key.
  static TOperacoesSaida GetOperacoesSaida(TTipoMovimentacao tipo, int32_t codoperacao,
                                           bv::db::Connection* conn = nullptr);
  // One update of the item's stock columns; a key without a row changes nothing.
  static void AtualizaDadosEstoque(TTipoMovimentacao tipo, const TOperacaoSaida& op,
                                   bv::db::Connection* conn = nullptr);
};
