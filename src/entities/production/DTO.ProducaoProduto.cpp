/*
 * Maps the production component record to its table, tying each field to the column it is read
 * from and written to. The mapping is a function-local static, built on the first call of Meta and
 * shared by the later ones.
 */
#include "entities/production/DTO.ProducaoProduto.h"

using namespace bv;

// A field added to the class needs its own prop line here, or it has no column in this mapping.
const EntityMeta& TProducaoProduto::Meta()
{
  // Every column named without the table's alias: the statements of this table have no joins.
  static const EntityMeta& m =
      entity<TProducaoProduto>("DTO.ProducaoProduto.TProducaoProduto")
          .tabela("producaoproduto", "", "pp")
          .prop(BV_MEMBRO(Sequencia), campo("sequencia", ""), PKPg)
          .prop(BV_MEMBRO(Codproducao), campo("codproducao", ""), FKPg)
          .prop(BV_MEMBRO(Codprodutoproducao), campo("codprodutoproducao", ""), FKPg)
          .prop(BV_MEMBRO(Quantidadeunt), campo("quantidadeunt", ""))
          .prop(BV_MEMBRO(Quantidadetot), campo("quantidadetot", ""))
          .prop(BV_MEMBRO(Naoalteraestoque), campo("naoalteraestoque", ""))
          .prop(BV_MEMBRO(Pesoporunidade), campo("pesoporunidade", ""))
          .prop(BV_MEMBRO(Porcentagemcomposicao), campo("porcentagemcomposicao", ""))
          .prop(BV_MEMBRO(Codprodutoproducaomaquina), campo("codprodutoproducaomaquina", ""), FKPg)
          .prop(BV_MEMBRO(Codperdaprodutoproducaomaquina), campo("codperdaprodutoproducaomaquina", ""), FKPg)
          .prop(BV_MEMBRO(Estoquesecundario), campo("estoquesecundario", ""))
          .build();
  return m;
}
