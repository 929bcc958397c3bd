/*
 * Describes the stock-out operation by field name, without a table, and resets its stock outcome.
 * The item controllers fill such an operation, the stock routines work on it, and it is then
 * written back.
 */
#include "entities/production/DTO.OperacaoSaida.h"

using namespace bv;
using T = TOperacaoSaida;

// The description is built once, on the first call. QuantidadeBaixada has no entry, so it is
// reached only as a plain member.
const EntityMeta& TOperacaoSaida::Meta()
{
  static const EntityMeta& m = entity<T>("DTO.OperacaoSaida.TOperacaoSaida")
                                   .prop<&T::CodOperacao>("CodOperacao", campo("CodOperacao", ""))
                                   .prop<&T::Sequencia>("Sequencia", campo("Sequencia", ""))
                                   .prop<&T::CodProduto>("CodProduto", campo("CodProduto", ""))
                                   .prop<&T::CodCfop>("CodCfop", campo("CodCfop", ""))
                                   .prop<&T::Quantidade>("Quantidade", campo("Quantidade", ""))
                                   .prop<&T::BaixouEstoque>("BaixouEstoque", campo("baixouestoque", ""))
                                   .prop<&T::CodBaixar>("CodBaixar", campo("CodBaixar", ""))
                                   .prop<&T::QuantidadeBaixar>("QuantidadeBaixar", campo("QuantidadeBaixar", ""))
                                   .prop<&T::CodProducao>("CodProducao", campo("CodProducao", ""))
                                   .prop<&T::VoltouEstoque>("VoltouEstoque", campo("voltouestoque", ""))
                                   .prop<&T::Status>("Status", campo("status", ""))
                                   .prop<&T::QuantidadeProduto>("QuantidadeProduto", campo("quantidadeproduto", ""))
                                   .prop<&T::CodBaixarNoEstoque>("CodBaixarNoEstoque", campo("codbaixarnoestoque", ""))
                                   .prop<&T::TipoProduto>("TipoProduto", campo("tipoproduto", ""))
                                   .build();
  return m;
}

// Clears the outcome but keeps the keys, product, CFOP, Quantidade and Status. An item of 5 that
// took 10 from linked product 12 keeps its 5 and loses both the 10 and the 12. Only memory
// changes, so the caller still has to write the operation back, and must take CodProducao first if
// it needs the run.
void TOperacaoSaida::LimpaDadosEstoque()
{
  BaixouEstoque = false;
  CodProducao = 0;
  QuantidadeBaixar = 0;
  CodBaixar = 0;
  VoltouEstoque = false;
  CodBaixarNoEstoque = 0;
  QuantidadeProduto = 0;
  TipoProduto.clear();
  // Emptied rather than set to 0, since 0 would read as a recorded amount.
  QuantidadeBaixada.reset();
}
