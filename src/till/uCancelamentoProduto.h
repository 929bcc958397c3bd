#pragma once
// The item-cancellation window's request: the sale, the proposed item, and what the operator confirmed.
#include "entities/sale/DTO.ProdutoVenda.h"
#include "till/uPDVJanelas.h"

#include <memory>

class TPedidoCancelamentoProduto final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFCancelamentoProduto"); }
  int CodVenda = 0;
  std::unique_ptr<TProdutoVenda> Produto; // the chosen item when confirmed
  QString Motivo;                         // the reason typed in the memo
};
