/*
 * Reads a delivery's items and connects them to stock control. Stock reads and writes go to the
 * shared item code under the delivery movement type, which tells it that the keys are those of
 * delivery items. MontaOperacaoSaida builds the same kind of operation from an item already in
 * memory, without a query.
 */
#include "entities/order/Controller.ProdutoEntrega.h"

#include "entities/production/Controller.ItensSaida.h"

using namespace bv;
using T = TProdutoEntrega;

ibvDAO<T> TController_ProdutoEntrega::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

QList<int32_t> TController_ProdutoEntrega::GetCodProdutos(int32_t CodEntrega, db::Connection* conn)
{
  auto dao = GetDao(conn);
  // Grouping by product alone gives one row per product: items of products 5, 5 and 8 yield 5 and
  // 8.
  dao->CamposAgrupado({NovoCampoAgrupado(Membro<T>(&T::Codproduto).Nome(), TCATNenhum)})
      .AddWhere(&T::Codentrega, CodEntrega)
      .AddWhere(&T::Cancelado, false)
      .Find();
  QList<int32_t> r;
  for (const auto& item : dao->Itens())
    r << item->Codproduto;
  return r;
}

TOperacaoSaida TController_ProdutoEntrega::GetOperacaoSaida(int32_t Sequencia, db::Connection* conn)
{
  return TController_ItensSaida::GetOperacaoSaida(TTipoMovimentacao::tmEntrega, Sequencia, conn);
}

TOperacoesSaida TController_ProdutoEntrega::GetOperacoesSaida(int32_t CodEntrega, db::Connection* conn)
{
  return TController_ItensSaida::GetOperacoesSaida(TTipoMovimentacao::tmEntrega, CodEntrega, conn);
}

TOperacaoSaida TController_ProdutoEntrega::MontaOperacaoSaida(const T& Item)
{
  TOperacaoSaida op;
  op.Sequencia = Item.Sequencia;
  op.CodProduto = Item.Codproduto;
  op.CodOperacao = Item.Codentrega;
  op.CodCfop = 0;
  op.Quantidade = Item.Quantidade;
  op.BaixouEstoque = Item.BaixouEstoque;
  op.CodProducao = Item.CodProducao;
  // The quantity to take from stock comes from its own column and may differ from the quantity
  // sold.
  op.QuantidadeBaixar = Item.QuantidadeProduto;
  op.CodBaixar = Item.CodBaixar;
  op.VoltouEstoque = Item.VoltouEstoque;
  return op;
}

void TController_ProdutoEntrega::AtualizaDadosEstoque(const TOperacaoSaida& Operacao, db::Connection* conn)
{
  TController_ItensSaida::AtualizaDadosEstoque(TTipoMovimentacao::tmEntrega, Operacao, conn);
}
