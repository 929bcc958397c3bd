#include "fiscal/tax/DTO.RT_CST.h"

using namespace bv;

const EntityMeta& TRT_CST::Meta()
{
  static const EntityMeta& m = entity<TRT_CST>("DTO.RT_CST.TRT_CST")
                                   .tabela("rt_cst", "rt_cst", "c")
                                   .colunasSemAlias()
                                   .prop(BV_MEMBRO(Id), PKPg | PKMy | AutoIncPG | AutoIncMy)
                                   .prop(BV_MEMBRO(Cst), formatField(3, 0))
                                   .prop(BV_MEMBRO(Descricaocst))
                                   .prop(BV_MEMBRO(Indibscbs))
                                   .prop(BV_MEMBRO(Indredbc))
                                   .prop(BV_MEMBRO(Indredaliq))
                                   .prop(BV_MEMBRO(Indtransfcred))
                                   .prop(BV_MEMBRO(Inddif))
                                   .prop(BV_MEMBRO(Indajustecompet))
                                   .prop(BV_MEMBRO(Indibscbsmono))
                                   .prop(BV_MEMBRO(Indcredpresibszfm))
                                   .prop(BV_MEMBRO(Publicacao))
                                   .prop(BV_MEMBRO(Iniciovigencia))
                                   .prop(BV_MEMBRO(Fimvigencia))
                                   .build();
  return m;
}
