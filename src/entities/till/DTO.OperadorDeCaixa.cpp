#include "entities/till/DTO.OperadorDeCaixa.h"

using namespace bv;

// The table name keeps its trailing blank; the database resolves it as operadordecaixa.
const EntityMeta& TOperadorDeCaixa::Meta()
{
  static const EntityMeta& m = entity<TOperadorDeCaixa>("DTO.OperadorDeCaixa.TOperadorDeCaixa")
                                   .tabela("operadordecaixa ", "", "op")
                                   .prop(BV_MEMBRO(Codoperadordecaixa), PKPg | AutoIncPG)
                                   .prop(BV_MEMBRO(Codcaixa), FKPg)
                                   .prop(BV_MEMBRO(Codfuncionario), FKPg)
                                   .prop(BV_MEMBRO(Datahoraaberutra))
                                   .prop(BV_MEMBRO(Datahorafechamento))
                                   .prop(BV_MEMBRO(Tipo), formatField(20, 0))
                                   .prop(BV_MEMBRO(Codformapagamento), FKPg)
                                   .prop(BV_MEMBRO(Motivo), formatField(100, 0))
                                   .prop(BV_MEMBRO(Valoroperacao))
                                   .prop(BV_MEMBRO(Codfuncionarioliberacao), FKPg)
                                   .prop(BV_MEMBRO(Codvenda), FKPg)
                                   .prop(BV_MEMBRO(Offline))
                                   .prop(BV_MEMBRO(Codmovimentoacumulado), FKPg)
                                   .prop(BV_MEMBRO(Fechamento))
                                   .prop(BV_MEMBRO(Codcliente), FKPg)
                                   .prop(BV_MEMBRO(CodRespostaTef), FKPg)
                                   .build();
  return m;
}
