#include "entities/company/Controller.EmitenteDFe.h"

using namespace bv;
using T = TEmitenteDFe;

ibvDAO<T> TController_EmitenteDFe::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

int32_t TController_EmitenteDFe::GetCrt(int32_t empresa, db::Connection* conn)
{
  auto dao = GetDao(conn);
  if (!dao->IsPg()) return 0; // the cloud side keeps no regime code
  dao->Campos({&T::Crt}).AddEmpresaID(empresa).Order(&T::CodEmitente).Find(1);
  return dao->Itens().Count() > 0 ? dao->Itens()[0].Crt : 0;
}

std::unique_ptr<T> TController_EmitenteDFe::GetEmitente(int32_t empresa, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddEmpresaID(empresa).Order(&T::CodEmitente).Find(1);
  return dao->First();
}
