#include "entities/production/DTO.OrdemProducaoProduto.h"

using namespace bv;
using T = TOrdemProducaoProduto;

namespace {
Campo C(const char* pg, const char* alias = "op")
{
  return campo(QString::fromLatin1(pg), {}, QString::fromLatin1(alias));
}
} // namespace

const EntityMeta& TOrdemProducaoProduto::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.OrdemProducaoProduto.TOrdemProducaoProduto")
          .tabela("ordemproducaoproduto", "", "op")
          .relacionamentoPg(
              " inner join produto p on p.codproduto = op.codproduto  left join unidademedida un on "
              "un.nomenclatura = p.unidademedida ")
          .prop<&T::Codordemproducaoproduto>("Codordemproducaoproduto", C("codordemproducaoproduto"), PKPg)
          .prop<&T::Codordemproducao>("Codordemproducao", C("codordemproducao"), FKPg)
          .prop<&T::Codproducao>("Codproducao", C("codproducao"), FKPg)
          .prop<&T::Codproduto>("Codproduto", C("codproduto"), FKPg)
          .prop<&T::Previsao>("Previsao", C("previsao"))
          .prop<&T::Produzido>("Produzido", C("produzido"))
          .prop<&T::Baixouestoque>("Baixouestoque", C("baixouestoque"))
          .prop<&T::Voltouestoque>("Voltouestoque", C("voltouestoque"))
          .prop<&T::Imei>("Imei", C("imei"), formatField(200, 0))
          .prop<&T::Produto>("Produto", C("descricao", "p"), aliasCampo("produto"), CampoJoinPg)
          .prop<&T::Unidademedida>("Unidademedida", C("unidademedida", "p"), CampoJoinPg)
          .prop<&T::Vendafracionada>("Vendafracionada", C("vendafracionada", "un"), CampoJoinPg)
          .build();
  return m;
}

TOperacaoSaida TOrdemProducaoProduto::ToOperacaoSaida() const
{
  TOperacaoSaida op;
  op.CodOperacao = Codordemproducao;
  op.Sequencia = Codordemproducaoproduto;
  op.CodProduto = Codproduto;
  op.Quantidade = Produzido;
  op.BaixouEstoque = Baixouestoque;
  op.CodProducao = Codproducao;
  op.VoltouEstoque = Voltouestoque;
  return op;
}
