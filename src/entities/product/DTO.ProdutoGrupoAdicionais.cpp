/*
 * Maps the add-on group to a table of the same name on both sides, where the key, product and
 * group columns are called id, produto_id and categoria_id on MySQL.
 */
#include "entities/product/DTO.ProdutoGrupoAdicionais.h"

using namespace bv;
using T = TProdutoGrupoAdicionais;

const EntityMeta& TProdutoGrupoAdicionais::Meta()
{
  // Both databases generate the key. Empresa_id exists on the MySQL side only and, unlike in
  // TProduto, is not flagged as part of the key, so id alone identifies a row there.
  static const EntityMeta& m =
      entity<T>("DTO.ProdutoGrupoAdicionais.TProdutoGrupoAdicionais")
          .tabela("produtogrupoadicionais", "produtogrupoadicionais", "pa")
          .prop<&T::Codprodutogrupoadicionais>("Codprodutogrupoadicionais",
                                               campo("codprodutogrupoadicionais", "id"),
                                               PKPg | PKMy | AutoIncPG | AutoIncMy)
          .prop(BV_MEMBRO(Empresa_id), IgnorePg)
          .prop<&T::Codproduto>("Codproduto", campo("codproduto", "produto_id"), FKPg | FKMy)
          .prop<&T::Codgrupo>("Codgrupo", campo("codgrupo", "categoria_id"), FKPg | FKMy)
          .prop(BV_MEMBRO(Tipo))
          .prop(BV_MEMBRO(Obs))
          .prop(BV_MEMBRO(Quantidademinima))
          .prop(BV_MEMBRO(Quantidademaxima))
          .prop(BV_MEMBRO(Posicao))
          .prop(BV_MEMBRO(Comportamento_preco))
          .prop(BV_MEMBRO(Obrigatorio))
          .prop(BV_MEMBRO(Inativo))
          .prop(BV_MEMBRO(Codtamanho_aplicavel), FKPg | FKMy)
          .prop(BV_MEMBRO(Created_at))
          .prop(BV_MEMBRO(Updated_at))
          .prop(BV_MEMBRO(Modo_selecao))
          .build();
  return m;
}
