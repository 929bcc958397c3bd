#include "tables/orderroute/bvLigacaoTablesOrderRoute.h"

#include "fiscal/nfce/bvNFe.h"
#include "tables/orderroute/uPDVPedido.h"
#include "till/bvGanchosPDV.h"

void bv::LigaTablesOrderRoute()
{
  namespace d = bv::pdv::ganchos;
  d::FinalizarComoPedido = &TPDVPedido::FinalizarComoPedido;
  d::CancelaPedido = &TPDVPedido::CancelaPedido;
  d::TransformaPedidoEmNFCe = &TPDVPedido::TransformaPedidoEmNFCe;
  // An issuing object of its own for each order turned, apart from the one the till keeps between sales.
  bv::pdvpedido::ganchos::TransmitirPedido = [](int codvenda, bool ManterData) {
    TbvNFe nfe(nullptr, false);
    nfe.NaoAtualizarDataHora = ManterData;
    int32_t cod = codvenda;
    return nfe.Transmitir(cod, false);
  };
}
