#pragma once
// Stock in for purchase items (tmCompra): the product's own balance, the product it is linked to, or a
// composite product's components through a production run; and its reversal, steered by what the item
// recorded. Each operation is one transaction (joining the caller's) with the item rows locked; an item
// already raised is not raised again.
#include "entities/product/stock/bvEstoque.Producao.h"

class ibvEstoqueEntrada {
public:
  virtual ~ibvEstoqueEntrada() = default;
  virtual void SobeItem(TTipoMovimentacao Tipo, int32_t Sequencia) = 0;
  virtual void VoltaItem(TTipoMovimentacao Tipo, int32_t Sequencia) = 0;
  virtual void SobeOperacao(TTipoMovimentacao Tipo, int32_t CodOperacao) = 0;
  virtual void VoltaOperacao(TTipoMovimentacao Tipo, int32_t CodOperacao) = 0;
};

std::shared_ptr<ibvEstoqueEntrada> NovoEstoqueEntrada(std::shared_ptr<ibvEstoqueProducao> producao,
                                                      bv::db::Connection* conn = nullptr);
