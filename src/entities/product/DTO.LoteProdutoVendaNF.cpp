/*
 * Maps a sold batch for reading: seven properties come from loteprodutovendanf itself and four
 * from the batch register, reached through Codloteproduto.
 */
#include "entities/product/DTO.LoteProdutoVendaNF.h"

using namespace bv;
using T = TLoteProdutoVendaNF;

// The batch register's columns are joined, so they are never written to the sold-batch row.
const EntityMeta& TLoteProdutoVendaNF::Meta()
{
  // The inner join drops a sold batch whose codloteproduto has no row in loteproduto. The alias lp
  // in the join text must stay equal to the one passed to campo for the four joined columns, or
  // the query would name an unknown table.
  static const EntityMeta& m =
      entity<T>("DTO.LoteProdutoVendaNF.TLoteProdutoVendaNF")
          .tabela("loteprodutovendanf", "", "lpv")
          .relacionamentoPg(" inner join loteproduto lp on lp.codloteproduto=lpv.codloteproduto ")
          .prop(BV_MEMBRO(Codloteprodutovendanf), PKPg | AutoIncPG)
          .prop(BV_MEMBRO(Codproduto), FKPg)
          .prop(BV_MEMBRO(Codloteproduto), FKPg)
          .prop(BV_MEMBRO(Sequenciaprodutovenda), FKPg)
          .prop(BV_MEMBRO(Codvenda), FKPg)
          .prop(BV_MEMBRO(Qlote))
          .prop(BV_MEMBRO(Cancelado))
          .prop<&T::Numerolote>("Numerolote", campo("numerolote", "", "lp"), formatField(30, 0), CampoJoinPg)
          .prop<&T::Datacompra>("Datacompra", campo("datacompra", "", "lp"), CampoJoinPg)
          .prop<&T::Datavalidade>("Datavalidade", campo("datavalidade", "", "lp"), CampoJoinPg)
          .prop<&T::Codigoagregacao>("Codigoagregacao", campo("codigoagregacao", "", "lp"),
                                     formatField(20, 0), CampoJoinPg)
          .build();
  return m;
}
