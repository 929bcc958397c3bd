#include "entities/order/Controller.ProdutoPedido.h"

using namespace bv;
using T = TProdutoPedido;

ibvDAO<T> TController_ProdutoPedido::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

QList<int32_t> TController_ProdutoPedido::GetCodProdutos(int32_t CodPedido, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->CamposAgrupado({NovoCampoAgrupado(Membro<T>(&T::Codproduto).Nome(), TCATNenhum)})
      .AddWhere(&T::Codpedido, CodPedido)
      .AddWhere(&T::Situacao, QStringLiteral("Válido"))
      .Find();
  QList<int32_t> r;
  for (const auto& item : dao->Itens())
    r << item->Codproduto;
  return r;
}
