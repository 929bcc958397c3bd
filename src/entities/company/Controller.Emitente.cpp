#include "entities/company/Controller.Emitente.h"

#include "platform/rtl/Exceptions.h"

using namespace bv;
using T = TEmitente;

namespace {

// One column of the emitter; raises when there is none.
template <typename M>
M Coluna(M T::*membro, db::Connection* conn)
{
  auto dao = TController_Emitente::GetDao(conn);
  dao->Campos({membro}).Order(&T::CodEmitente).Find(1);
  if (dao->Itens().Count() == 0)
    throw Exception(QStringLiteral(
        "Emitente não cadastrado: registre a empresa emitente com a sua cidade antes de usar o PDV"));
  return dao->Itens()[0].*membro;
}

} // namespace

ibvDAO<T> TController_Emitente::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

QString TController_Emitente::GetCnpjCpf(db::Connection* conn)
{
  return Coluna(&T::Cnpjcpf, conn);
}

QString TController_Emitente::GetRazaoSocial(db::Connection* conn)
{
  return Coluna(&T::Razaosocial, conn);
}

std::unique_ptr<T> TController_Emitente::GetEmitente(db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Order(&T::CodEmitente).Find(1);
  return dao->First();
}
