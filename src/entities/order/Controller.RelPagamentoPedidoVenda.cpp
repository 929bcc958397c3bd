#include "entities/order/Controller.RelPagamentoPedidoVenda.h"

using namespace bv;
using R = TRelPagamentoPedidoVenda;

ibvDAO<R> TController_RelPagamentoPedidoVenda::GetDao(db::Connection* conn)
{
  return NewDAO<R>(conn, true);
}

std::unique_ptr<TObjectList<R>> TController_RelPagamentoPedidoVenda::GetPagamentosPedido(int32_t codpedidovenda,
                                                                                          db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&R::Codpedidovenda, &R::Valortotalpedido, &R::Codformapagamento, &R::Total_pago,
               &R::Nomepagamentonfce})
      .AddWhere(&R::Codpedidovenda, codpedidovenda)
      .Find(0);
  return dao->ItensCopia();
}
