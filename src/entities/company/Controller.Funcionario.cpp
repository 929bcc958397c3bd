#include "entities/company/Controller.Funcionario.h"

using namespace bv;
using T = TFuncionario;

ibvDAO<T> TController_Funcionario::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

QString TController_Funcionario::GetNome(int32_t codfuncionario, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Nome}).AddWhere(&T::Codfuncionario, codfuncionario).Find();
  return dao->First()->Nome;
}
