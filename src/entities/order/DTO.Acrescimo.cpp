#include "entities/order/DTO.Acrescimo.h"

using namespace bv;
using T = TAcrescimo;

const EntityMeta& TAcrescimo::Meta()
{
  static const EntityMeta& m = entity<T>("DTO.Acrescimo.TAcrescimo")
                                   .tabela("produto", "", "")
                                   .prop(BV_MEMBRO(Codproduto), PKPg)
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Preco))
                                   .prop(BV_MEMBRO(Quantidade), IgnorePg)
                                   .prop(BV_MEMBRO(Total), IgnorePg)
                                   .prop(BV_MEMBRO(Inativo), IgnorePg)
                                   .prop(BV_MEMBRO(Tipo))
                                   .build();
  return m;
}
