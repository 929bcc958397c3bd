#pragma once
// The sale shown by the payment screen, replaced at each opening of the payment.
#include "entities/sale/DTO.Venda.h"

#include <memory>

struct TDadosPagamentoPDV {
  std::unique_ptr<TVenda> Venda = std::make_unique<TVenda>();
};

// One for the program run.
TDadosPagamentoPDV& DadosPagamentoPDV();
