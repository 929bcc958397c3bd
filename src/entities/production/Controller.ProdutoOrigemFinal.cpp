/*
 * Looks up the links from a final product to its origin products, either the first link, the whole
 * recipe or just whether one exists.
 */
#include "entities/production/Controller.ProdutoOrigemFinal.h"

using namespace bv;
using T = TProdutoOrigemFinal;

ibvDAO<T> TController_ProdutoOrigemFinal::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_ProdutoOrigemFinal::GetVinculo(int32_t codprodutofinal, db::Connection* conn)
{
  auto dao = GetDao(conn);
  // Ordering by Id makes the choice repeatable: with links 7 and 12 the product always resolves to
  // 7.
  dao->AddWhere(&T::Codprodutofinal, codprodutofinal).Order(&T::Id).Find(1);
  return dao->First();
}

std::unique_ptr<TObjectList<T>> TController_ProdutoOrigemFinal::GetComposicao(int32_t codprodutofinal,
                                                                              db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codprodutofinal, codprodutofinal).Order(&T::Id).Find(0);
  return dao->ItensCopia();
}

// Counts the links instead of loading them, which is enough for a yes or no.
bool TController_ProdutoOrigemFinal::PossuiComposicao(int32_t codprodutofinal, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Codprodutoorigem}).AddWhere(&T::Codprodutofinal, codprodutofinal);
  return dao->Count() > 0;
}
