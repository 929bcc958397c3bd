#include "entities/till/DTO.LivroCaixa.h"

using namespace bv;
using T = TLivroCaixa;

const EntityMeta& TLivroCaixa::Meta()
{
  static const EntityMeta& m = entity<T>("DTO.LivroCaixa.TLivroCaixa")
                                   .tabela("livrocaixa", "", "l")
                                   .prop(BV_MEMBRO(Codlivrocaixa), PKPg | AutoIncPG)
                                   .prop(BV_MEMBRO(Tipo), formatField(1, 0))
                                   .prop(BV_MEMBRO(Datalancamento))
                                   .prop(BV_MEMBRO(Valor))
                                   .prop(BV_MEMBRO(Descricao), formatField(100, 0))
                                   .prop(BV_MEMBRO(Saldoacumulado))
                                   .prop(BV_MEMBRO(Valorsaldo))
                                   .prop(BV_MEMBRO(Codplanoconta))
                                   .prop(BV_MEMBRO(Codpagamentoparcial), FKPg)
                                   .prop(BV_MEMBRO(Codpedido), FKPg)
                                   .prop(BV_MEMBRO(Codentrega), FKPg)
                                   .prop(BV_MEMBRO(CodPgtoMovimentoEcf), FKPg)
                                   .prop(BV_MEMBRO(CodPedidoVenda), FKPg)
                                   .prop(BV_MEMBRO(CodPgtoPedidoVenda), FKPg)
                                   .prop(BV_MEMBRO(CodVenda), FKPg)
                                   .prop(BV_MEMBRO(CodCliente), FKPg)
                                   .prop(BV_MEMBRO(CodContasaReceber), FKPg)
                                   .prop(BV_MEMBRO(Codnfcom), FKPg)
                                   // Written only by the supply's and withdrawal's own statement
                                   // (TController_LivroCaixa::Lanca): the record's inserts leave them to
                                   // their defaults.
                                   .prop(BV_MEMBRO(Codoperadordecaixa), IgnorePg)
                                   .prop(BV_MEMBRO(Codmovimentoacumulado), IgnorePg)
                                   .prop(BV_MEMBRO(Origem), IgnorePg)
                                   .prop(BV_MEMBRO(Lancadomanual), IgnorePg)
                                   .build();
  return m;
}
