#pragma once
// A payment recorded on an order-sale (table pgtopedidovenda). It has no cancelled flag.
#include "persistence/bvEntidade.h"

class TPgtoPedidoVenda final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codpgtopedidovenda = 0;
  int32_t Codpedidovenda = 0;
  int32_t Codformapagamento = 0;
  double Valorpagamento = 0;
  double Troco = 0;
};
