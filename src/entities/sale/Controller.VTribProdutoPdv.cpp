#include "entities/sale/Controller.VTribProdutoPdv.h"

using namespace bv;
using T = TVTribProdutoPdv;

ibvDAO<T> TController_VTribProdutoPdv::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_VTribProdutoPdv::GetPorProduto(int32_t codproduto, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codproduto, codproduto).Find();
  auto r = dao->First();
  r->IbptLido = dao->IsPg() && dao->Itens().Count() > 0;
  return r;
}
