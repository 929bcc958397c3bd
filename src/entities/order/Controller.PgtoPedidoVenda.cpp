/*
 * Reads the payment rows of one sales order, by the order's key.
 */
#include "entities/order/Controller.PgtoPedidoVenda.h"

using namespace bv;
using T = TPgtoPedidoVenda;

ibvDAO<T> TController_PgtoPedidoVenda::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<TObjectList<T>> TController_PgtoPedidoVenda::GetPagamentos(int32_t Codpedidovenda,
                                                                           db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codpedidovenda, Codpedidovenda).Find(0);
  // The caller gets a list of its own, because the data object ends with this method.
  return dao->ItensCopia();
}
