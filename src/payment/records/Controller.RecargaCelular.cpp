#include "payment/records/Controller.RecargaCelular.h"

using namespace bv;

ibvDAO<TRecargaCelular> TController_RecargaCelular::GetDao(db::Connection* conn)
{
  return NewDAO<TRecargaCelular>(conn, true);
}

void TController_RecargaCelular::Salvar(TRecargaCelular& Recarga, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(Recarga, 0);
}
