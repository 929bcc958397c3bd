/*
 * Stores a partial payment through a data object made for each call, keyed so that saving it again
 * updates it.
 */
#include "entities/order/Controller.PagamentoParcial.h"

using namespace bv;

ibvDAO<TPagamentoParcial> TController_PagamentoParcial::GetDao(db::Connection* conn)
{
  return NewDAO<TPagamentoParcial>(conn, true);
}

void TController_PagamentoParcial::Salvar(TPagamentoParcial& PagamentoParcial, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(PagamentoParcial, 0);
}
