#include "tef/DTO.ParametrosPagamento.h"

using namespace bv;

const EntityMeta& TParametrosPagamento::Meta()
{
  static const EntityMeta& m = entity<TParametrosPagamento>("DTO.ParametrosPagamento.TParametrosPagamento")
                                   .tabela("parametrospagamento", "parametrospagamento", "")
                                   .prop(BV_MEMBRO(Tef))
                                   .prop(BV_MEMBRO(Tef_Tipo), formatField(100, 0))
                                   .prop(BV_MEMBRO(Tef_Tipo_Parcelamento), formatField(100, 0))
                                   .prop(BV_MEMBRO(Tef_Parcelas))
                                   .prop(BV_MEMBRO(BrivantPayTipo), formatField(100, 0))
                                   .prop(BV_MEMBRO(Valor))
                                   .prop(BV_MEMBRO(codcaixa))
                                   .prop(BV_MEMBRO(Imei_Origem))
                                   .build();
  return m;
}
