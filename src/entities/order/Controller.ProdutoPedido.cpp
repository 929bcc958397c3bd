/*
 * Reads an order's items and connects them to stock control. The stock methods only add the
 * table-order movement type and leave the work to the shared item code, so an operation read here
 * must be written back here, under the same type.
 */
#include "entities/order/Controller.ProdutoPedido.h"

#include "entities/production/Controller.ItensSaida.h"

using namespace bv;
using T = TProdutoPedido;

ibvDAO<T> TController_ProdutoPedido::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

QList<int32_t> TController_ProdutoPedido::GetCodProdutos(int32_t CodPedido, db::Connection* conn)
{
  auto dao = GetDao(conn);
  // Grouped by product, so a product on three valid lines comes back once; one whose lines are all
  // cancelled is left out.
  dao->CamposAgrupado({NovoCampoAgrupado(Membro<T>(&T::Codproduto).Nome(), TCATNenhum)})
      .AddWhere(&T::Codpedido, CodPedido)
      .AddWhere(&T::Situacao, QStringLiteral("Válido"))
      .Find();
  QList<int32_t> r;
  for (const auto& item : dao->Itens())
    r << item->Codproduto;
  return r;
}

TOperacaoSaida TController_ProdutoPedido::GetOperacaoSaida(int32_t Sequencia, db::Connection* conn)
{
  return TController_ItensSaida::GetOperacaoSaida(TTipoMovimentacao::tmPedido, Sequencia, conn);
}

TOperacoesSaida TController_ProdutoPedido::GetOperacoesSaida(int32_t CodPedido, db::Connection* conn)
{
  return TController_ItensSaida::GetOperacoesSaida(TTipoMovimentacao::tmPedido, CodPedido, conn);
}

void TController_ProdutoPedido::AtualizaDadosEstoque(const TOperacaoSaida& Operacao, db::Connection* conn)
{
  TController_ItensSaida::AtualizaDadosEstoque(TTipoMovimentacao::tmPedido, Operacao, conn);
}
