#include "payment/records/Controller.Cheque.h"

using namespace bv;

ibvDAO<TCheque> TController_Cheque::GetDao(db::Connection* conn)
{
  return NewDAO<TCheque>(conn, true);
}

void TController_Cheque::Salvar(TCheque& Cheque, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(Cheque, 0);
}
