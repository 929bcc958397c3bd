#include "entities/company/DTO.ModeloSerie.h"

using namespace bv;

const EntityMeta& TModeloSerie::Meta()
{
  static const EntityMeta& m = entity<TModeloSerie>("DTO.ModeloSerie.TModeloSerie")
                                   .tabela("modeloserie", "", "ms")
                                   .prop(BV_MEMBRO(Codmodeloserie), PKPg)
                                   .prop(BV_MEMBRO(Modelo), formatField(2, 0))
                                   .prop(BV_MEMBRO(Serie), formatField(3, 0))
                                   .prop(BV_MEMBRO(Numeroinicionf))
                                   .build();
  return m;
}
