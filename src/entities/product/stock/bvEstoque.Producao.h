#pragma once
// Production of composite products from their recipes: a run with one line per recipe line, the
// components lowered (stock-out, stand-alone) or raised (stock-in) by the line totals, and the undo
// that moves back exactly what the lines record.
#include "entities/production/DTO.OperacaoEntrada.h"
#include "entities/production/DTO.OperacaoSaida.h"

#include <memory>

namespace bv::db {
class Connection;
}

class ibvEstoqueProducao {
public:
  virtual ~ibvEstoqueProducao() = default;
  // For a purchase item (tmCompra only): raises the components and sets the operation's CodProducao.
  virtual int32_t CriarProducaoEntrada(TTipoMovimentacao Tipo, TOperacaoEntrada& Operacao) = 0;
  // For a sale, order, delivery or production-order item: lowers the components; the composite product
  // itself does not move.
  virtual int32_t CriarProducaoSaida(TTipoMovimentacao Tipo, const TOperacaoSaida& Operacao) = 0;
  // Lowers the components again and deletes the run; a run already deleted changes nothing.
  virtual void VoltaProducaoEntrada(int32_t CodProducao) = 0;
  // Gives the components back and marks the run "Desfeito"; a run already undone changes nothing.
  virtual void VoltaProducaoSaida(int32_t CodProducao) = 0;
  // Whether the components' balances cover the quantity; "Sem Itens na Composição" without a recipe.
  virtual bool VerificaQuantidade(int32_t CodprodutoFinal, double Quantidade) = 0;
  virtual bool PossuiReceita(int32_t CodProdutoFinal) = 0;
  // Lowers the components and raises the composite product by the quantity.
  virtual int32_t CriarProducaoAvulsa(int32_t CodprodutoFinal, double Quantidade) = 0;
};

// Each operation runs in one transaction (joining the caller's), so a failure leaves no run, no line and
// no balance moved. Without a connection the default one is used.
std::shared_ptr<ibvEstoqueProducao> NovoEstoqueProducao(bv::db::Connection* conn = nullptr);
