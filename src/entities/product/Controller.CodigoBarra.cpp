#include "entities/product/Controller.CodigoBarra.h"

using namespace bv;
using T = TCodigoBarra;

ibvDAO<T> TController_CodigoBarra::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_CodigoBarra::GetPorCodigoBarra(const QString& codigo, db::Connection* conn)
{
  // A text longer than the column names no row (its condition would be cut to the column's size).
  if (codigo.size() > T::Meta().PorMembro(&T::Codigobarra).GetFormatSize()) return std::make_unique<T>();
  auto dao = GetDao(conn);
  // At least 1 rather than above 0: the key's foreign-key marker turns a 0 into null in conditions too.
  dao->AddWhere(&T::Codigobarra, codigo).AddWhere(&T::Codproduto, 1, twMaiorIgual);
  dao->Find(1);
  return dao->First();
}
