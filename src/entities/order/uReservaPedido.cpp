#include "entities/order/uReservaPedido.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

namespace bv::pedido {

void ReservaParaVenda(TOrigemVenda Origem, int32_t Codigo, int32_t CodVenda, db::Connection* conn)
{
  const char* tabela = "pedido";
  const char* chave = "codpedido";
  const char* msg = "Pedido %1 já importado na venda %2";
  if (Origem == TOrigemVenda::Entrega) {
    tabela = "entrega";
    chave = "codentrega";
    msg = "Entrega %1 já importada na venda %2";
  } else if (Origem == TOrigemVenda::PedidoVenda) {
    tabela = "pedidovenda";
    chave = "codpedidovenda";
  }
  db::Query q(conn);
  q.SetSQL(QStringLiteral("select codvenda from %1 where %2 = :codigo for update")
               .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)));
  q.ParamByName(u"codigo").SetAsInteger(Codigo);
  q.Open();
  if (q.IsEmpty()) return;
  const int32_t atual = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
  if (atual > 0 && atual != CodVenda)
    throw Exception(QString::fromUtf8(msg).arg(Codigo).arg(atual));
  if (CodVenda <= 0) return;
  db::Query u(conn);
  u.SetSQL(QStringLiteral("update %1 set codvenda = :codvenda where %2 = :codigo")
               .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)));
  u.ParamByName(u"codvenda").SetAsInteger(CodVenda);
  u.ParamByName(u"codigo").SetAsInteger(Codigo);
  u.ExecSQL();
}

} // namespace bv::pedido
