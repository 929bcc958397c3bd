/*
 * Reads the payments recorded on an order-sale, falling back to the order's header when there are
 * none.
 */
#include "entities/sale/Controller.PgtoPedidoVenda.h"

#include "entities/order/Controller.PedidoVenda.h"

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
  return dao->ItensCopia();
}

// The line made from the header lives only in the returned list; nothing is stored. A header
// naming form 3 with a total of 80.00 gives one line of 80.00 in form 3, while a header form of 0
// or less leaves the list empty.
std::unique_ptr<TObjectList<T>> TController_PgtoPedidoVenda::GetPagamentosPedido(int32_t Codpedidovenda,
                                                                                 db::Connection* conn)
{
  auto lista = GetPagamentos(Codpedidovenda, conn);
  if (lista->Count() > 0) return lista;
  const auto cabecalho = TController_PedidoVenda::GetDadosPagamento(Codpedidovenda, conn);
  if (cabecalho->CodFormaPagamento > 0) {
    auto& linha = static_cast<T&>(lista->AddNew());
    linha.Codpedidovenda = cabecalho->Codpedidovenda;
    linha.Codformapagamento = cabecalho->CodFormaPagamento;
    linha.Valorpagamento = cabecalho->Valortotalpedido;
  }
  return lista;
}
