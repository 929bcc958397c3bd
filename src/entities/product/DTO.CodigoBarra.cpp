/*
 * Maps a bar code onto the same table name in both databases, but with a different key on each
 * side: Codcodigobarra alone on PostgreSQL, Codcodigobarra with Empresa_id on MySQL.
 */
#include "entities/product/DTO.CodigoBarra.h"

using namespace bv;

const EntityMeta& TCodigoBarra::Meta()
{
  // The static runs this chain only on the first call. The code is marked as generated for
  // PostgreSQL only, and Empresa_id is ignored there.
  static const EntityMeta& m = entity<TCodigoBarra>("DTO.CodigoBarra.TCodigoBarra")
                                   .tabela("codigobarra", "codigobarra", "cb")
                                   .prop(BV_MEMBRO(Empresa_id), IgnorePg | PKMy)
                                   .prop(BV_MEMBRO(Codcodigobarra), PKPg | AutoIncPG | PKMy)
                                   .prop(BV_MEMBRO(Codproduto), FKPg | FKMy)
                                   .prop(BV_MEMBRO(Codigobarra), formatField(14, 0))
                                   .prop(BV_MEMBRO(Fatorbaixa))
                                   .prop(BV_MEMBRO(Indicedesconto))
                                   .prop(BV_MEMBRO(Campo1), formatField(50, 0))
                                   .prop(BV_MEMBRO(Campo2), formatField(50, 0))
                                   .prop(BV_MEMBRO(Status), formatField(10, 0))
                                   .prop(BV_MEMBRO(Created_at))
                                   .prop(BV_MEMBRO(Updated_at))
                                   .build();
  return m;
}
