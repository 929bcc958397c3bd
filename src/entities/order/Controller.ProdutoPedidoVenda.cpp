#include "entities/order/Controller.ProdutoPedidoVenda.h"

using namespace bv;
using T = TProdutoPedidoVenda;

ibvDAO<T> TController_ProdutoPedidoVenda::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

QList<int32_t> TController_ProdutoPedidoVenda::GetCodProdutos(int32_t codpedidovenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->CamposAgrupado({NovoCampoAgrupado(Membro<T>(&T::Codproduto).Nome(), TCATNenhum)})
      .AddWhere(&T::Codpedidovenda, codpedidovenda)
      .Find();
  QList<int32_t> r;
  for (const auto& item : dao->Itens())
    r << item->Codproduto;
  return r;
}

std::unique_ptr<TObjectList<T>> TController_ProdutoPedidoVenda::GetItensImportar(int32_t codpedidovenda,
                                                                                  db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codpedidovenda, codpedidovenda).AddWhere(&T::NaoImportarProdutoPedidoPdv, false).Find(0);
  return dao->ItensCopia();
}
