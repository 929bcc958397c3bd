#include "entities/order/uReservaPedido.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

namespace bv::pedido {

namespace {
// The key of an import in the advisory locks: its kind, then the order's code.
int32_t ClasseImportacao(TOrigemVenda Origem)
{
  switch (Origem) {
  case TOrigemVenda::Mesa: return 0x50444d01;
  case TOrigemVenda::Entrega: return 0x50444d02;
  case TOrigemVenda::PedidoVenda: return 0x50444d03;
  }
  return 0x50444d00;
}
} // namespace

TImportacaoEmCurso::TImportacaoEmCurso(TOrigemVenda Origem, int32_t Codigo, db::Connection* conn)
    : conn_(conn), classe_(ClasseImportacao(Origem)), codigo_(Codigo)
{
  db::Query q(conn_);
  q.SetSQL(QStringLiteral("select pg_try_advisory_lock(:classe, :codigo)"));
  q.ParamByName(u"classe").SetAsInteger(classe_);
  q.ParamByName(u"codigo").SetAsInteger(codigo_);
  q.Open();
  obtida_ = q.Fields(0).AsBoolean();
}

TImportacaoEmCurso::~TImportacaoEmCurso()
{
  if (!obtida_) return;
  try {
    db::Query q(conn_);
    q.SetSQL(QStringLiteral("select pg_advisory_unlock(:classe, :codigo)"));
    q.ParamByName(u"classe").SetAsInteger(classe_);
    q.ParamByName(u"codigo").SetAsInteger(codigo_);
    q.Open();
  } catch (const std::exception&) {
    // a session that is gone holds nothing any more
  }
}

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
  if (atual > 0 && atual != CodVenda) throw EJaImportado(QString::fromUtf8(msg).arg(Codigo).arg(atual));
  if (CodVenda <= 0) return;
  db::Query u(conn);
  u.SetSQL(QStringLiteral("update %1 set codvenda = :codvenda where %2 = :codigo")
               .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)));
  u.ParamByName(u"codvenda").SetAsInteger(CodVenda);
  u.ParamByName(u"codigo").SetAsInteger(Codigo);
  u.ExecSQL();
}

} // namespace bv::pedido
