#include "entities/sale/Controller.CupomDeTroca.h"

using namespace bv;
using T = TCupomDeTroca;

ibvDAO<T> TController_CupomDeTroca::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_CupomDeTroca::Get(int32_t Codcupomdetroca, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codcupomdetroca, Codcupomdetroca).Find(1);
  return dao->First();
}

void TController_CupomDeTroca::Salvar(T& Cupom, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(Cupom, 0);
}

void TController_CupomDeTroca::LiberarPorPagamento(int32_t Codpgtomovimentoecf, db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&T::Status, StatusCupomNaoUtilizado)},
                       {CampoValor(&T::Codpgtomovimentoecf, Codpgtomovimentoecf)});
}

bool TController_CupomDeTroca::MarcarUtilizado(int32_t Codcupomdetroca, int32_t Codpgtomovimentoecf,
                                               db::Connection* conn)
{
  if (Codcupomdetroca <= 0) return false;
  // Only a coupon not used yet: two tills handing in the same coupon never both take it.
  return GetDao(conn)->UpdateCondicional(
      {CampoValor(&T::Status, StatusCupomUtilizado), CampoValor(&T::Codpgtomovimentoecf, Codpgtomovimentoecf)},
      {CampoValor(&T::Codcupomdetroca, Codcupomdetroca),
       CampoValor(&T::Status, StatusCupomUtilizado, twDiferente)});
}
