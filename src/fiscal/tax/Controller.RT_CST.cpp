#include "fiscal/tax/Controller.RT_CST.h"

using namespace bv;

ibvDAO<TRT_CST> TController_RT_CST::GetDao(db::Connection* conn)
{
  return NewDAO<TRT_CST>(conn, true);
}

std::unique_ptr<TRT_CST> TController_RT_CST::Get(const QString& CST, db::Connection* conn)
{
  // The column holds three characters: a longer code names no row (its condition would be cut to three).
  if (CST.size() > TRT_CST::Meta().PorMembro(&TRT_CST::Cst).GetFormatSize()) return std::make_unique<TRT_CST>();
  auto dao = GetDao(conn);
  dao->AddWhere(CampoValor(&TRT_CST::Cst, CST));
  dao->Find(0);
  return dao->First();
}
