#include "entities/order/DTO.PagamentoProdutoPedido.h"

using namespace bv;
using T = TPagamentoProdutoPedido;

const EntityMeta& TPagamentoProdutoPedido::Meta()
{
  static const EntityMeta& m = entity<T>("DTO.PagamentoProdutoPedido.TPagamentoProdutoPedido")
                                   .tabela("pagamentoprodutopedido", "", "p")
                                   .prop(BV_MEMBRO(Codpagamentoprodutopedido), PKPg)
                                   .prop(BV_MEMBRO(Codproduto), FKPg)
                                   .prop(BV_MEMBRO(Codpedido), FKPg)
                                   .prop(BV_MEMBRO(Sequencia), FKPg)
                                   .prop(BV_MEMBRO(Codpagamentoparcial), FKPg)
                                   .prop(BV_MEMBRO(Pago))
                                   .prop(BV_MEMBRO(Divisao))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Valortotal))
                                   .prop(BV_MEMBRO(Nomepagador), formatField(15, 0))
                                   .build();
  return m;
}
