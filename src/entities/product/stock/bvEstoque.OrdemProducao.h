#pragma once
// Production of the items of production orders: a stock-out run of the composite product's recipe
// lowers the components and the product rises by the quantity produced; the reversal undoes the run and
// lowers the product by what the run produced. Each operation is one transaction (joining the caller's)
// with the item rows locked.
#include "entities/product/stock/bvEstoque.Producao.h"

class ibvEstoqueOrdemProducao {
public:
  virtual ~ibvEstoqueOrdemProducao() = default;
  virtual void ProduzirItem(int32_t Sequencia) = 0;
  virtual void VoltaItem(int32_t Sequencia) = 0;
  virtual void VoltaOperacao(int32_t CodOperacao) = 0;
  virtual void ProduzirOperacao(int32_t CodOperacao) = 0;
};

std::shared_ptr<ibvEstoqueOrdemProducao>
NovoEstoqueOrdemProducao(std::shared_ptr<ibvEstoqueProducao> producao, bv::db::Connection* conn = nullptr);
