/*
 * Hands the Meta functions of the order records to the registry under the area name "order".
 */
#include "entities/order/RegistroOrder.h"

#include "entities/order/DTO.Entrega.h"
#include "entities/order/DTO.Mesa.h"
#include "entities/order/DTO.PagamentoParcial.h"
#include "entities/order/DTO.PagamentoProdutoPedido.h"
#include "entities/order/DTO.Pedido.h"
#include "entities/order/DTO.PedidoVenda.h"
#include "entities/order/DTO.PgtoPedidoVenda.h"
#include "entities/order/DTO.ProdutoEntrega.h"
#include "entities/order/DTO.ProdutoPedido.h"
#include "entities/order/DTO.ProdutoPedidoVenda.h"
#include "entities/order/DTO.RelPagamentoPedidoVenda.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesOrder()
{
  // The list holds the functions' addresses and calls none of them here, so a record's mapping is
  // built when its Meta first runs. A new order record must be added to this list to be registered
  // with the area.
  RegistraArea(QStringLiteral("order"), {&TMesa::Meta, &TPedido::Meta, &TProdutoPedido::Meta,
                                         &TPagamentoParcial::Meta, &TEntrega::Meta, &TProdutoEntrega::Meta,
                                         &TPedidoVenda::Meta, &TPgtoPedidoVenda::Meta, &TProdutoPedidoVenda::Meta,
                                         &TRelPagamentoPedidoVenda::Meta, &TPagamentoProdutoPedido::Meta});
}

} // namespace bv
