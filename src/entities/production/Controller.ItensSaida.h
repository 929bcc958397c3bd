#pragma once
// The stock columns of the sale, order and delivery items (produtovenda, produtopedido, produtoentrega):
// each item read as a stock-out operation and its outcome written back. The item records of those
// documents hand their stock state to the stock routines through here. The reads lock the rows until
// the end of the caller's transaction, so two tills never move the same item twice.
#include "entities/production/DTO.OperacaoSaida.h"

namespace bv::db {
class Connection;
}

// What the one-statement stock-out of an item's own product found and did. Controla and NaoAlteraEstoque
// are empty when the shop's settings row or the item's CFOP row is missing.
struct TBaixaPropria {
  bool Existe = false;  // the item row was found
  bool Baixou = false;  // it was out already: nothing moved
  bool Moveu = false;   // this statement took it out
  std::optional<bool> Controla;         // items of its kind move stock
  std::optional<bool> NaoAlteraEstoque; // its CFOP keeps it from moving stock

  // Nothing else is to be done: the item is out or does not move stock.
  bool Resolvida() const { return Existe && (Baixou || Moveu || Controla == false || NaoAlteraEstoque == true); }
};

// An item read for its stock-out together with what decides it: its CFOP's flag and its product's row.
struct TItemSaidaEstoque {
  TOperacaoSaida Op;                    // every field zero or empty when there is no item
  std::optional<bool> NaoAlteraEstoque; // false without a CFOP; empty when its CFOP row is missing
  int32_t ProdutoCodigo = 0;            // 0 when there is no product row
  QString ProdutoTipo;
  bool ProdutoPermiteNegativo = false;
  double ProdutoSaldo = 0;
};

class TController_ItensSaida {
public:
  TController_ItensSaida() = delete;

  // Whether items of this kind are read here (tmVenda, tmPedido, tmEntrega).
  static bool Serve(TTipoMovimentacao tipo);
  // The operation of the item with that key; every field zero or empty when there is none. A kind not
  // served raises bv::Exception.
  static TOperacaoSaida GetOperacaoSaida(TTipoMovimentacao tipo, int32_t sequencia,
                                         bv::db::Connection* conn = nullptr);
  // GetOperacaoSaida with the item's CFOP flag and its product's balance row, in one read; only the item
  // row is locked.
  static TItemSaidaEstoque GetItemSaidaEstoque(TTipoMovimentacao tipo, int32_t sequencia,
                                               bv::db::Connection* conn = nullptr);
  // The operations of every item of the document, cancelled items included, by item key.
  static TOperacoesSaida GetOperacoesSaida(TTipoMovimentacao tipo, int32_t codoperacao,
                                           bv::db::Connection* conn = nullptr);
  // One update of the item's stock columns; a key without a row changes nothing.
  static void AtualizaDadosEstoque(TTipoMovimentacao tipo, const TOperacaoSaida& op,
                                   bv::db::Connection* conn = nullptr);
  // The common stock-out in one statement: the item row locked; when it is not out yet, items of its kind
  // move stock (order and delivery items by the shop's restaurant setting), its CFOP moves stock and its
  // own product gives (a kind that never takes from a linked product or a recipe, or a balance that covers
  // the quantity, checked on the balance as it is moved), the balance goes down by the quantity at 4
  // places and the item's flags are written as an own-product stock-out. Anything else moves nothing and
  // is left to the general stock-out. A kind not served raises bv::Exception.
  static TBaixaPropria BaixaPropria(TTipoMovimentacao tipo, int32_t sequencia,
                                    bv::db::Connection* conn = nullptr);
};
