#include "entities/till/DTO.ContasaReceber.h"

using namespace bv;
using T = TContasaReceber;

const EntityMeta& TContasaReceber::Meta()
{
  static const EntityMeta& m = entity<T>("DTO.ContasaReceber.TContasaReceber")
                                   .tabela("contasareceber", "contasareceber", "cr")
                                   .prop(BV_MEMBRO(Empresa_id), IgnorePg | PKMy)
                                   .prop(BV_MEMBRO(Codcontasarecebeer), PKPg | AutoIncPG | PKMy)
                                   .prop(BV_MEMBRO(Codvenda), FKPg | FKMy)
                                   .prop(BV_MEMBRO(Codnfcom), FKPg | IgnoreMy)
                                   .prop(BV_MEMBRO(Documento), formatField(255, 0))
                                   .prop(BV_MEMBRO(Codplanoconta), FKPg | FKMy)
                                   .prop(BV_MEMBRO(Codformapagamento), FKPg | FKMy)
                                   .prop(BV_MEMBRO(Codcliente), FKPg | FKMy)
                                   .prop(BV_MEMBRO(Dataemissao))
                                   .prop(BV_MEMBRO(Datavencimento))
                                   .prop(BV_MEMBRO(Parcela), formatField(10, 0))
                                   .prop(BV_MEMBRO(Valor))
                                   .prop(BV_MEMBRO(Valortotal))
                                   .prop(BV_MEMBRO(Valorresto))
                                   .prop(BV_MEMBRO(Situacao), formatField(1, 0))
                                   .prop(BV_MEMBRO(Portador), formatField(41, 0))
                                   .prop(BV_MEMBRO(Codpgtomovimentoecf), FKPg | IgnoreMy)
                                   .prop(BV_MEMBRO(Codpedidovenda), FKPg | IgnoreMy)
                                   .prop(BV_MEMBRO(CodPgtoPedidoVenda), FKPg | IgnoreMy)
                                   .prop(BV_MEMBRO(Resto), FKPg | IgnoreMy)
                                   .prop(BV_MEMBRO(DataRecebido))
                                   .prop(BV_MEMBRO(CodVendedorQuitacao), IgnoreMy)
                                   .prop(BV_MEMBRO(DataQuitacao))
                                   .prop(BV_MEMBRO(HoraQuitacao))
                                   .prop(BV_MEMBRO(ValorRecebido))
                                   .prop(BV_MEMBRO(ParcelaReaberta), IgnoreMy)
                                   .prop(BV_MEMBRO(ParcelaReabertaGrupoQuitacao), IgnoreMy)
                                   .prop(BV_MEMBRO(Created_at))
                                   .prop(BV_MEMBRO(Updated_at))
                                   .build();
  return m;
}
