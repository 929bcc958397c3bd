#pragma once
// A table order turned into a sale with its NFC-e in one call (the comanda touch mode, the table list's batch
// in forced contingency): the operation of the table controller that needs the sale pipeline and the NFC-e
// issuing object, which sit above the order records.
#include "entities/order/DTO.Pedido.h"
#include "fiscal/nfce/bvNFe.h"

#include <memory>

namespace bv::db {
class Connection;
}

class TController_MesaVenda {
public:
  TController_MesaVenda() = delete;

  // The order's sale: built on the till CodCaixa (configuracao2.app_codcaixa when below 1) with the order
  // settled by it, or, for an order that has one, that sale with the consumer CPF/Nome when a CPF is given;
  // then transmitted (the sale's own date with UsarDataPedido) and printed on request. The order as read
  // again after a transmission that succeeded; null otherwise. Errors are raised with their message.
  static std::unique_ptr<TPedido> GerarVenda(int32_t CodCaixa, int32_t CodPedido, bool UsarDataPedido, bool ExibeStatus,
                                             bool Imprimir, bool ValidarProdutos, const QString& CPF,
                                             const QString& Nome, const TProgressoNFCe& OnProgresso = {},
                                             bv::db::Connection* conn = nullptr);
};
