#pragma once
// The item-cancellation window's request: the sale, the proposed item, and what the operator confirmed.
#include "entities/sale/DTO.ProdutoVenda.h"
#include "platform/ui/bvPresenter.h"

#include <memory>

class TPedidoCancelamentoProduto final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFCancelamentoProduto"); }
  int CodVenda = 0;
  std::unique_ptr<TProdutoVenda> Produto; // the chosen item when confirmed
  QString Motivo;                         // the reason typed in the memo
};
