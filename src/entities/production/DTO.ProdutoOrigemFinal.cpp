#include "entities/production/DTO.ProdutoOrigemFinal.h"

using namespace bv;
using T = TProdutoOrigemFinal;

namespace {
Campo C(const char* pg, const char* alias = "pof")
{
  return campo(QString::fromLatin1(pg), {}, QString::fromLatin1(alias));
}
} // namespace

const EntityMeta& TProdutoOrigemFinal::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.ProdutoOrigemFinal.TProdutoOrigemFinal")
          .tabela("produtoorigemfinal", "", "pof")
          .relacionamentoPg("inner join produto p on p.codproduto = pof.codprodutoorigem")
          .prop<&T::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id", "pof"), IgnorePg | PKMy)
          .prop<&T::Id>("Id", C("id"), PKPg)
          .prop<&T::Codprodutoorigem>("Codprodutoorigem", C("codprodutoorigem"), FKPg)
          .prop<&T::Codprodutofinal>("Codprodutofinal", C("codprodutofinal"), FKPg)
          .prop<&T::Quantidade>("Quantidade", C("quantidade"))
          .prop<&T::Tipo>("Tipo", C("tipo"), formatField(10, 0))
          .prop<&T::Registraritem>("Registraritem", C("registraritem"))
          .prop<&T::Descontarpreco>("Descontarpreco", C("descontarpreco"))
          .prop<&T::Precoreceita>("Precoreceita", C("precoreceita"))
          .prop<&T::QtdOrigem>("QtdOrigem", C("quantidade", "p"), aliasCampo("qtdorigem"), CampoJoinPg)
          .prop<&T::Permitivendernegativo>("Permitivendernegativo", C("permitivendernegativo", "p"),
                                           CampoJoinPg)
          .prop<&T::CustoDeCompra>("CustoDeCompra", C("custodecompra", "p"), CampoJoinPg)
          .prop<&T::CustoReal>("CustoReal", C("custoreal", "p"), CampoJoinPg)
          .prop<&T::PercentualPreco>("PercentualPreco", C("percentualpreco"))
          .build();
  return m;
}
