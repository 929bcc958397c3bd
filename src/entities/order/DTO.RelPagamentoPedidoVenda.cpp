/*
 * Maps the rows of the view rel_pagamento_pedidovenda, one member per column, with no join and no
 * cloud names. No member is flagged as a key, because Codpedidovenda repeats on each payment line
 * of an order.
 */
#include "entities/order/DTO.RelPagamentoPedidoVenda.h"

using namespace bv;
using T = TRelPagamentoPedidoVenda;

const EntityMeta& TRelPagamentoPedidoVenda::Meta()
{
  // Order-level values repeat on the lines too, so they must be taken once per order and not added
  // up: payments of 30 and 20 without change give two lines, both with Total_pago 50, and summing
  // them would report 100.
  static const EntityMeta& m = entity<T>("DTO.RelPagamentoPedidoVenda.TRelPagamentoPedidoVenda")
                                   .tabela("rel_pagamento_pedidovenda", "", "rp")
                                   // Every column by its name alone, without the view's alias.
                                   .prop<&T::Codpedidovenda>("Codpedidovenda", campo("codpedidovenda", ""))
                                   .prop<&T::Datapedido>("Datapedido", campo("datapedido", ""))
                                   .prop<&T::Dataentrega>("Dataentrega", campo("dataentrega", ""))
                                   .prop<&T::Status>("Status", campo("status", ""))
                                   .prop<&T::Valortotalpedido>("Valortotalpedido", campo("valortotalpedido", ""))
                                   .prop<&T::Descricao>("Descricao", campo("descricao", ""))
                                   .prop<&T::Codformapagamento>("Codformapagamento", campo("codformapagamento", ""))
                                   .prop<&T::Valorpagamento>("Valorpagamento", campo("valorpagamento", ""))
                                   .prop<&T::Troco>("Troco", campo("troco", ""))
                                   .prop<&T::Pagamentoliquido>("Pagamentoliquido", campo("pagamentoliquido", ""))
                                   .prop<&T::Total_pago>("Total_pago", campo("total_pago", ""))
                                   .prop<&T::Nomepagamentonfce>("Nomepagamentonfce", campo("nomepagamentonfce", ""))
                                   .build();
  return m;
}
