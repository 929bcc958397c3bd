#include "entities/product/DTO.Cfop.h"

using namespace bv;
using T = TCfop;

const EntityMeta& TCfop::Meta()
{
  static const EntityMeta& m = entity<T>("DTO.Cfop.TCfop")
                                   .tabela("cfop", "", "cf")
                                   .colunasSemAlias()
                                   .prop(BV_MEMBRO(Codcfop), PKPg)
                                   .prop(BV_MEMBRO(Codigo))
                                   .prop(BV_MEMBRO(Nomecfop), formatField(80, 0))
                                   .prop(BV_MEMBRO(CodPlanoConta), FKPg)
                                   .prop(BV_MEMBRO(Devolucao))
                                   .prop(BV_MEMBRO(TipoPreco), formatField(1, 0))
                                   .prop(BV_MEMBRO(NaoAlteraEstoque))
                                   .prop(BV_MEMBRO(Transferencia))
                                   .prop<&T::EhVenda>("EhVenda", campo("eh_venda", ""))
                                   .prop<&T::EhCompra>("EhCompra", campo("eh_compra", ""))
                                   .prop<&T::EhGerencial>("EhGerencial", campo("eh_gerencial", ""))
                                   .prop<&T::EhEntrada>("EhEntrada", campo("eh_entrada", ""))
                                   .prop<&T::EhSaida>("EhSaida", campo("eh_saida", ""))
                                   .build();
  return m;
}
