#pragma once
// A delivery or counter order turned into a sale with its NFC-e in one call: the sale generated (once;
// a delivery already linked to a sale goes straight to the transmission), transmitted and, when asked,
// printed. Lives above the NFC-e issuing, which the delivery records below it cannot reach.
#include "entities/order/DTO.Entrega.h"
#include "fiscal/nfce/bvNFe.h"

#include <memory>

class TController_EntregaVenda {
public:
  TController_EntregaVenda() = delete;

  // The delivery read again after a successful transmission; nullptr when the transmission reported a
  // failure (the sale stays generated and linked). CodCaixa 0: the setting AppCodCaixa. CPF given for a
  // delivery already linked: that sale's consumer replaced (name trimmed, up to 45 characters). Every
  // error is raised as a plain Exception with its message.
  static std::unique_ptr<TEntrega> GerarVenda(int32_t CodCaixa, int32_t CodEntrega, bool UsarDataPedido,
                                              bool ExibeStatus, bool Imprimir, bool ValidarProdutos,
                                              const QString& CPF, const QString& Nome,
                                              const TProgressoNFCe& OnProgresso = {},
                                              bv::db::Connection* conn = nullptr);
};
