#pragma once
// How one purchase item moves stock in: the stock-in operation that the purchase items hand to the stock
// routines and take back.
#include "persistence/bvEntidade.h"

#include <cstdint>
#include <vector>

// The stock-in of one purchase item. Mapped by name only: it has no table of its own.
struct TOperacaoEntrada final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t CodOperacao = 0; // codcompra
  int32_t Sequencia = 0;   // codprodutocompra
  int32_t CodProduto = 0;
  int32_t CodCfop = 0;
  double Quantidade = 0;
  bool SubiuEstoque = false;
  int32_t CodBaixar = 0;
  double QuantidadeBaixar = 0;
  int32_t CodProducao = 0;
};

using TOperacoesEntrada = std::vector<TOperacaoEntrada>;
