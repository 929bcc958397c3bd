#pragma once
// How one document item moves stock out: the stock-out operation that the item tables hand to the stock
// routines and take back, and the kinds of document a movement belongs to.
#include "persistence/bvEntidade.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The document a stock movement belongs to.
enum class TTipoMovimentacao : uint8_t {
  tmVenda,
  tmPedido,
  tmEntrega,
  tmPedidoVenda,
  tmCompra,
  tmOrdemProducao
};

// The stock-out of one item of a sale, order, delivery or production order. Mapped by name only: it has no
// table of its own.
struct TOperacaoSaida final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t CodOperacao = 0; // the document
  int32_t Sequencia = 0;   // the item; the row written back
  int32_t CodProduto = 0;
  int32_t CodCfop = 0;
  double Quantidade = 0;
  bool BaixouEstoque = false;
  int32_t CodBaixar = 0;       // the linked product that gave its stock
  double QuantidadeBaixar = 0; // taken from CodBaixar
  int32_t CodProducao = 0;     // the production run made for the item
  bool VoltouEstoque = false;
  QString Status;
  double QuantidadeProduto = 0; // the link's quantity per unit
  int32_t CodBaixarNoEstoque = 0;
  QString TipoProduto;          // "Produto Baixar" when a linked product gave its stock
  // What the own product gave when the item was taken out; absent on rows moved before it was recorded.
  std::optional<double> QuantidadeBaixada;

  // Back to "never moved".
  void LimpaDadosEstoque();
};

using TOperacoesSaida = std::vector<TOperacaoSaida>;
