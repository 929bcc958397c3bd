/*
 * Reads a small slice of produto for the stock routines and turns the text of its kind into the
 * value they branch on.
 */
#include "entities/product/DTO.SaldoProduto.h"

using namespace bv;

const EntityMeta& TSaldoProduto::Meta()
{
  static const EntityMeta& m = entity<TSaldoProduto>("DTO.SaldoProduto.TSaldoProduto")
                                   .tabela("produto", "", "p")
                                   .colunasSemAlias()
                                   .prop(BV_MEMBRO(Codproduto), PKPg)
                                   .prop(BV_MEMBRO(Tipo), formatField(20, 0))
                                   .prop(BV_MEMBRO(Permitivendernegativo))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .build();
  return m;
}

TTipoProduto TSaldoProduto::TipoProduto() const
{
  // The order must follow TTipoProduto, because the index is cast to it: "Composto" at index 3
  // becomes pComposto.
  static const char16_t* const textos[] = {u"Normal", u"Grade", u"Produto Baixar", u"Composto", u"Acréscimo"};
  for (int i = 0; i < 5; ++i)
    if (Tipo == QStringView(textos[i])) return TTipoProduto(i);
  // The comparison is case-sensitive, so "composto" ends here too.
  return TTipoProduto::pNormal;
}
