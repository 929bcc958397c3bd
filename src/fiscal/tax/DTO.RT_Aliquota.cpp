#include "fiscal/tax/DTO.RT_Aliquota.h"

using namespace bv;

const EntityMeta& TRT_Aliquota::Meta()
{
  static const EntityMeta& m = entity<TRT_Aliquota>("DTO.RT_Aliquota.TRT_Aliquota")
                                   .tabela("rt_aliquota", "rt_aliquota", "al")
                                   .colunasSemAlias()
                                   .prop(BV_MEMBRO(Id), PKPg | PKMy | AutoIncPG | AutoIncMy)
                                   .prop(BV_MEMBRO(Dtinivig))
                                   .prop(BV_MEMBRO(Dtfimvig))
                                   .prop(BV_MEMBRO(Uf))
                                   .prop(BV_MEMBRO(Codmunicipio))
                                   .prop(BV_MEMBRO(Pcbs))
                                   .prop(BV_MEMBRO(Pibsuf))
                                   .prop(BV_MEMBRO(Pibsmun))
                                   .prop(BV_MEMBRO(Pis))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Created_at))
                                   .prop(BV_MEMBRO(Updated_at))
                                   .build();
  return m;
}
