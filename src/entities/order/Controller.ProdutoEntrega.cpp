#include "entities/order/Controller.ProdutoEntrega.h"

using namespace bv;
using T = TProdutoEntrega;

ibvDAO<T> TController_ProdutoEntrega::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

QList<int32_t> TController_ProdutoEntrega::GetCodProdutos(int32_t CodEntrega, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->CamposAgrupado({NovoCampoAgrupado(Membro<T>(&T::Codproduto).Nome(), TCATNenhum)})
      .AddWhere(&T::Codentrega, CodEntrega)
      .AddWhere(&T::Cancelado, false)
      .Find();
  QList<int32_t> r;
  for (const auto& item : dao->Itens())
    r << item->Codproduto;
  return r;
}
