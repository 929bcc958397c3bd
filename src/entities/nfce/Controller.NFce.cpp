#include "entities/nfce/Controller.NFce.h"

using namespace bv;
using T = TNFce;

ibvDAO<T> TController_NFce::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_NFce::GetNFce(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, codvenda).Find(1);
  auto r = dao->First();
  r->Codvenda = codvenda;
  return r;
}

QString TController_NFce::GetChave(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Chnfe}).AddWhere(&T::Codvenda, codvenda).Find(1);
  return dao->First()->Chnfe;
}

QString TController_NFce::GetStatus(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Status}).AddWhere(&T::Codvenda, codvenda).Find(1);
  return dao->First()->Status;
}

void TController_NFce::Salvar(T& nfce, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(nfce, 0);
}

void TController_NFce::ExcluirPorVenda(int32_t codvenda, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::Codvenda, codvenda)});
}
