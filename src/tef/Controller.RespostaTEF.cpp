#include "tef/Controller.RespostaTEF.h"

using namespace bv;
using T = TRespostaTEF;

ibvDAO<T> TController_RespostaTEF::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_RespostaTEF::Get(int32_t codrespostatef, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codrespostatef, codrespostatef).Find(1);
  return dao->First();
}

std::unique_ptr<T> TController_RespostaTEF::GetDadosCartao(int32_t codrespostatef, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Codrespostatef, &T::Autorizacao, &T::Cnpjcredenciadora, &T::Bandeira})
      .AddWhere(&T::Codrespostatef, codrespostatef)
      .Find(1);
  return dao->First();
}

void TController_RespostaTEF::Salvar(T& resposta, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(resposta, 0);
}

ibvDAO<TParcelasTef> TController_ParcelasTef::GetDao(db::Connection* conn)
{
  return NewDAO<TParcelasTef>(conn, true);
}

void TController_ParcelasTef::Salvar(TParcelasTef& parcela, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(parcela, 0);
}
