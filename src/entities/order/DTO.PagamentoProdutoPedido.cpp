#include "entities/order/DTO.PagamentoProdutoPedido.h"

using namespace bv;
using T = TPagamentoProdutoPedido;

const EntityMeta& TPagamentoProdutoPedido::Meta()
{
  // Every column named without the table's alias: the statements of this table have no joins.
  static const EntityMeta& m = entity<T>("DTO.PagamentoProdutoPedido.TPagamentoProdutoPedido")
                                   .tabela("pagamentoprodutopedido", "", "p")
                                   .prop(BV_MEMBRO(Codpagamentoprodutopedido), campo("codpagamentoprodutopedido", ""), PKPg)
                                   .prop(BV_MEMBRO(Codproduto), campo("codproduto", ""), FKPg)
                                   .prop(BV_MEMBRO(Codpedido), campo("codpedido", ""), FKPg)
                                   .prop(BV_MEMBRO(Sequencia), campo("sequencia", ""), FKPg)
                                   .prop(BV_MEMBRO(Codpagamentoparcial), campo("codpagamentoparcial", ""), FKPg)
                                   .prop(BV_MEMBRO(Pago), campo("pago", ""))
                                   .prop(BV_MEMBRO(Divisao), campo("divisao", ""))
                                   .prop(BV_MEMBRO(Quantidade), campo("quantidade", ""))
                                   .prop(BV_MEMBRO(Valortotal), campo("valortotal", ""))
                                   .prop(BV_MEMBRO(Nomepagador), campo("nomepagador", ""), formatField(15, 0))
                                   .build();
  return m;
}
