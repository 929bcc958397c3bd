/*
 * Maps a production run to table producao, with Codproducao as its primary key. The run points to
 * the document it was made for through separate key columns for sale, order, delivery, purchase
 * and production order, while Sequenciaitem is one column shared by them all. An item number
 * therefore has meaning only together with the document key beside it.
 */
#include "entities/production/DTO.Producao.h"

using namespace bv;

const EntityMeta& TProducao::Meta()
{
  // Built on the first call and reused afterwards. Each stored member needs an entry here; the
  // status values written by TController_Producao go through the Status entry, and its updates and
  // deletes select the run by Codproducao.
  static const EntityMeta& m = entity<TProducao>("DTO.Producao.TProducao")
                                   .tabela("producao", "", "p")
                                   .prop(BV_MEMBRO(Codproducao), PKPg)
                                   .prop(BV_MEMBRO(Data))
                                   .prop(BV_MEMBRO(Codprodutogerado), FKPg)
                                   .prop(BV_MEMBRO(Qtdproducao))
                                   .prop(BV_MEMBRO(Status), formatField(15, 0))
                                   .prop(BV_MEMBRO(Naoalteraestoque))
                                   .prop(BV_MEMBRO(Codproducaomaquina), FKPg)
                                   .prop(BV_MEMBRO(Codpedidovenda), FKPg)
                                   .prop(BV_MEMBRO(Codvenda), FKPg)
                                   .prop(BV_MEMBRO(Custototal))
                                   .prop(BV_MEMBRO(Datafim))
                                   .prop(BV_MEMBRO(Elaboradopor), formatField(50, 0))
                                   .prop(BV_MEMBRO(Aprovadopor), formatField(50, 0))
                                   .prop(BV_MEMBRO(Codloteproduto))
                                   .prop(BV_MEMBRO(Codpedido), FKPg)
                                   .prop(BV_MEMBRO(Codentrega), FKPg)
                                   .prop(BV_MEMBRO(Codcompra), FKPg)
                                   .prop(BV_MEMBRO(Sequenciaitem), FKPg)
                                   .prop(BV_MEMBRO(TipoEntrada))
                                   .prop(BV_MEMBRO(CodOrdemProducao), FKPg)
                                   .build();
  return m;
}
