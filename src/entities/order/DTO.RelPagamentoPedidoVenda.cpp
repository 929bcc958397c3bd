#include "entities/order/DTO.RelPagamentoPedidoVenda.h"

using namespace bv;
using T = TRelPagamentoPedidoVenda;

const EntityMeta& TRelPagamentoPedidoVenda::Meta()
{
  static const EntityMeta& m = entity<T>("DTO.RelPagamentoPedidoVenda.TRelPagamentoPedidoVenda")
                                   .tabela("rel_pagamento_pedidovenda", "", "rp")
                                   .prop(BV_MEMBRO(Codpedidovenda))
                                   .prop(BV_MEMBRO(Datapedido))
                                   .prop(BV_MEMBRO(Dataentrega))
                                   .prop(BV_MEMBRO(Status))
                                   .prop(BV_MEMBRO(Valortotalpedido))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Codformapagamento))
                                   .prop(BV_MEMBRO(Valorpagamento))
                                   .prop(BV_MEMBRO(Troco))
                                   .prop(BV_MEMBRO(Pagamentoliquido))
                                   .prop(BV_MEMBRO(Total_pago))
                                   .prop(BV_MEMBRO(Nomepagamentonfce))
                                   .build();
  return m;
}
