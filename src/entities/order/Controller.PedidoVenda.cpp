#include "entities/order/Controller.PedidoVenda.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"

using namespace bv;

void TController_PedidoVenda::DesvinculaVenda(int32_t CodVenda, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_PedidoVenda.DesvinculaVenda")));
  q.SetSQL(QStringLiteral("update pedidovenda set codvenda = null, numeronfecf = null where codvenda = :codvenda"));
  q.ParamByName(u"codvenda").SetAsInteger(CodVenda);
  q.ExecSQL();
}
