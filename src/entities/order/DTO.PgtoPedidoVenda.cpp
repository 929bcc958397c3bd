/*
 * Describes the payment record once, on the first call to Meta: five columns of pgtopedidovenda
 * itself, with no join and an empty cloud-side table name, so the mapping is to the PostgreSQL
 * table alone.
 */
#include "entities/order/DTO.PgtoPedidoVenda.h"

using namespace bv;

const EntityMeta& TPgtoPedidoVenda::Meta()
{
  static const EntityMeta& m = entity<TPgtoPedidoVenda>("DTO.PgtoPedidoVenda.TPgtoPedidoVenda")
                                   .tabela("pgtopedidovenda", "", "pg")
                                   .prop(BV_MEMBRO(Codpgtopedidovenda), PKPg)
                                   .prop(BV_MEMBRO(Codpedidovenda), FKPg)
                                   .prop(BV_MEMBRO(Codformapagamento), FKPg)
                                   .prop(BV_MEMBRO(Valorpagamento))
                                   .prop(BV_MEMBRO(Troco))
                                   .build();
  return m;
}
