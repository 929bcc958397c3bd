#include "entities/production/DTO.ProducaoProduto.h"

using namespace bv;

const EntityMeta& TProducaoProduto::Meta()
{
  static const EntityMeta& m = entity<TProducaoProduto>("DTO.ProducaoProduto.TProducaoProduto")
                                   .tabela("producaoproduto", "", "pp")
                                   .prop(BV_MEMBRO(Sequencia), PKPg)
                                   .prop(BV_MEMBRO(Codproducao), FKPg)
                                   .prop(BV_MEMBRO(Codprodutoproducao), FKPg)
                                   .prop(BV_MEMBRO(Quantidadeunt))
                                   .prop(BV_MEMBRO(Quantidadetot))
                                   .prop(BV_MEMBRO(Naoalteraestoque))
                                   .prop(BV_MEMBRO(Pesoporunidade))
                                   .prop(BV_MEMBRO(Porcentagemcomposicao))
                                   .prop(BV_MEMBRO(Codprodutoproducaomaquina), FKPg)
                                   .prop(BV_MEMBRO(Codperdaprodutoproducaomaquina), FKPg)
                                   .prop(BV_MEMBRO(Estoquesecundario))
                                   .build();
  return m;
}
