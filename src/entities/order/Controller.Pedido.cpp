#include "entities/order/Controller.Pedido.h"

using namespace bv;

ibvDAO<TPedido> TController_Pedido::GetDao(db::Connection* conn)
{
  return NewDAO<TPedido>(conn, false); // the shared connection, on MySQL too
}
