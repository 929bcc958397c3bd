#include "fiscal/tax/Controller.RT_CClasstrib.h"

using namespace bv;

ibvDAO<TRT_CClasstrib> TController_RT_CClasstrib::GetDao(db::Connection* conn)
{
  return NewDAO<TRT_CClasstrib>(conn, true);
}

std::unique_ptr<TRT_CClasstrib> TController_RT_CClasstrib::Get(const QString& cclasstrib,
                                                               db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(CampoValor(&TRT_CClasstrib::Cclasstrib, cclasstrib));
  dao->Find(0);
  return dao->First();
}

bool TController_RT_CClasstrib::ExigeTribRegular(const QString& cclasstrib, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&TRT_CClasstrib::Indtribregular});
  dao->AddWhere(CampoValor(&TRT_CClasstrib::Cclasstrib, cclasstrib));
  dao->Find(0);
  return dao->First()->Indtribregular;
}
