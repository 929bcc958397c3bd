/*
 * Maps production-order items to their table, with product and unit columns joined in, and
 * converts an item into a stock-out operation.
 */
#include "entities/production/DTO.OrdemProducaoProduto.h"

using namespace bv;
using T = TOrdemProducaoProduto;

const EntityMeta& TOrdemProducaoProduto::Meta()
{
  // The inner join drops an item whose product row is missing, while the left join keeps one whose
  // unit is unknown. Units are matched by name, so two unit rows with the same nomenclatura would
  // return the item twice.
  static const EntityMeta& m =
      entity<T>("DTO.OrdemProducaoProduto.TOrdemProducaoProduto")
          .tabela("ordemproducaoproduto", "", "op")
          .relacionamentoPg(
              " inner join produto p on p.codproduto = op.codproduto  left join unidademedida un on "
              "un.nomenclatura = p.unidademedida ")
          .prop(BV_MEMBRO(Codordemproducaoproduto), PKPg)
          .prop(BV_MEMBRO(Codordemproducao), FKPg)
          .prop(BV_MEMBRO(Codproducao), FKPg)
          .prop(BV_MEMBRO(Codproduto), FKPg)
          .prop(BV_MEMBRO(Previsao))
          .prop(BV_MEMBRO(Produzido))
          .prop(BV_MEMBRO(Baixouestoque))
          .prop(BV_MEMBRO(Voltouestoque))
          .prop(BV_MEMBRO(Imei), formatField(200, 0))
          .prop<&T::Produto>("Produto", campo("descricao", "", "p"), aliasCampo("produto"), CampoJoinPg)
          .prop<&T::Unidademedida>("Unidademedida", campo("unidademedida", "", "p"), CampoJoinPg)
          .prop<&T::Vendafracionada>("Vendafracionada", campo("vendafracionada", "", "un"), CampoJoinPg)
          .build();
  return m;
}

// CodCfop and the linked-product fields keep their defaults, as the item has no such columns.
TOperacaoSaida TOrdemProducaoProduto::ToOperacaoSaida() const
{
  TOperacaoSaida op;
  op.CodOperacao = Codordemproducao;
  op.Sequencia = Codordemproducaoproduto;
  op.CodProduto = Codproduto;
  // What leaves stock is the quantity made, not the forecast: Previsao 10 with Produzido 8 gives
  // an operation of 8.
  op.Quantidade = Produzido;
  op.BaixouEstoque = Baixouestoque;
  op.CodProducao = Codproducao;
  op.VoltouEstoque = Voltouestoque;
  return op;
}
