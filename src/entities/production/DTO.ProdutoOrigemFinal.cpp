/*
 * Maps the link between a final and a source product, and reads four columns of the source product
 * along with it. The link's own columns come from pof, the others from p through the inner join on
 * codprodutoorigem.
 */
#include "entities/production/DTO.ProdutoOrigemFinal.h"

using namespace bv;
using T = TProdutoOrigemFinal;

const EntityMeta& TProdutoOrigemFinal::Meta()
{
  // The aliases pof and p in the join text must match those given to tabela and campo. The link
  // has a quantidade of its own, so the product's one is selected as qtdorigem to keep the two
  // apart.
  static const EntityMeta& m =
      entity<T>("DTO.ProdutoOrigemFinal.TProdutoOrigemFinal")
          .tabela("produtoorigemfinal", "", "pof")
          .relacionamentoPg("inner join produto p on p.codproduto = pof.codprodutoorigem")
          .prop<&T::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id", "pof"), IgnorePg | PKMy)
          .prop(BV_MEMBRO(Id), PKPg)
          .prop(BV_MEMBRO(Codprodutoorigem), FKPg)
          .prop(BV_MEMBRO(Codprodutofinal), FKPg)
          .prop(BV_MEMBRO(Quantidade))
          .prop(BV_MEMBRO(Tipo), formatField(10, 0))
          .prop(BV_MEMBRO(Registraritem))
          .prop(BV_MEMBRO(Descontarpreco))
          .prop(BV_MEMBRO(Precoreceita))
          .prop<&T::QtdOrigem>("QtdOrigem", campo("quantidade", "", "p"), aliasCampo("qtdorigem"),
                               CampoJoinPg)
          .prop<&T::Permitivendernegativo>("Permitivendernegativo", campo("permitivendernegativo", "", "p"),
                                           CampoJoinPg)
          .prop<&T::CustoDeCompra>("CustoDeCompra", campo("custodecompra", "", "p"), CampoJoinPg)
          .prop<&T::CustoReal>("CustoReal", campo("custoreal", "", "p"), CampoJoinPg)
          .prop(BV_MEMBRO(PercentualPreco))
          .build();
  return m;
}
