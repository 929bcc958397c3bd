#include "entities/order/DTO.OpcoesItens.h"

using namespace bv;
using T = TOpcoesItens;

const EntityMeta& TOpcoesItens::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.OpcoesItens.TOpcoesItens")
          .tabela("opcoesitens", "opcoesitens", "oi")
          .prop<&T::Codopcoesitens>("Codopcoesitens", campo("codopcoesitens", "id", "oi"),
                                    PKPg | PKMy | AutoIncPG | AutoIncMy)
          .prop(BV_MEMBRO(Empresa_id), IgnorePg)
          .prop<&T::Codgrupoopcoes>("Codgrupoopcoes", campo("codgrupoopcoes", "grupoopcoes_id", "oi"),
                                    FKPg | FKMy)
          .prop(BV_MEMBRO(Descricao), formatField(100, 0))
          .prop(BV_MEMBRO(Posicao))
          .prop(BV_MEMBRO(Created_at))
          .prop(BV_MEMBRO(Updated_at))
          .build();
  return m;
}
