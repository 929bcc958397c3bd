/*
 * Describes the stock-in operation to the entity layer, pairing each member with a field name. It
 * names no table, because the values come from purchase items and go back through their
 * controller.
 */
#include "entities/production/DTO.OperacaoEntrada.h"

using namespace bv;
using T = TOperacaoEntrada;

const EntityMeta& TOperacaoEntrada::Meta()
{
  // The static reference is initialised on the first call, and later calls return the same
  // description. A member added to the struct needs its own entry here to be known by name.
  static const EntityMeta& m = entity<T>("DTO.OperacaoEntrada.TOperacaoEntrada")
                                   .prop<&T::CodOperacao>("CodOperacao", campo("CodOperacao", ""))
                                   .prop<&T::Sequencia>("Sequencia", campo("Sequencia", ""))
                                   .prop<&T::CodProduto>("CodProduto", campo("CodProduto", ""))
                                   .prop<&T::CodCfop>("CodCfop", campo("CodCfop", ""))
                                   .prop<&T::Quantidade>("Quantidade", campo("Quantidade", ""))
                                   .prop<&T::SubiuEstoque>("SubiuEstoque", campo("SubiuEstoque", ""))
                                   .prop<&T::CodBaixar>("CodBaixar", campo("CodBaixar", ""))
                                   .prop<&T::QuantidadeBaixar>("QuantidadeBaixar", campo("QuantidadeBaixar", ""))
                                   .prop<&T::CodProducao>("CodProducao", campo("CodProducao", ""))
                                   .build();
  return m;
}
