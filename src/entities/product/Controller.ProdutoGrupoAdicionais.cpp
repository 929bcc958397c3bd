#include "entities/product/Controller.ProdutoGrupoAdicionais.h"

using namespace bv;
using T = TProdutoGrupoAdicionais;

ibvDAO<T> TController_ProdutoGrupoAdicionais::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

bool TController_ProdutoGrupoAdicionais::PossuiAdicionais(int32_t codproduto, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Codprodutogrupoadicionais}).AddWhere(&T::Codproduto, codproduto);
  return dao->Count() > 0;
}
