/*
 * Points three of the till's hooks at TPDVPedido's static routines, so the till can call the order
 * route.
 */
#include "tables/orderroute/bvLigacaoTablesOrderRoute.h"

#include "tables/orderroute/uPDVPedido.h"
#include "till/bvGanchosPDV.h"

void bv::LigaTablesOrderRoute()
{
  namespace d = bv::pdv::ganchos;
  d::FinalizarComoPedido = &TPDVPedido::FinalizarComoPedido;
  d::CancelaPedido = &TPDVPedido::CancelaPedido;
  d::TransformaPedidoEmNFCe = &TPDVPedido::TransformaPedidoEmNFCe;
}
