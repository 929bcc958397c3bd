#include "BancoPedido.h"

#include "entities/config/RegistroConfig.h"
#include "entities/order/RegistroOrder.h"
#include "entities/production/RegistroProduction.h"
#include "platform/db/Query.h"
#include "platform/rtl/bvGancho.h"

void BancoPedido::SetUp()
{
  bv::RegistraEntidadesConfig();
  bv::RegistraEntidadesProduction();
  bv::RegistraEntidadesOrder();
  c = bvtest::OpenConnection(bvtest::PgSchema());
  bv::SetConexaoPadrao(c.get());
  for (const char* t : {"pagamentoprodutopedido", "pagamentoparcial", "produtopedido", "produtoentrega", "pedido", "mesa", "entrega",
                        "produtoorigemfinal", "produto", "formapagamento", "configuracao2", "funcionario", "vendedor"})
    Exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
  Exec(QStringLiteral("insert into configuracao2 (codconfiguracao) values (1)"));
  Exec(QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro'), "
                      "(2, 'Cartão')"));
}

void BancoPedido::TearDown()
{
  bv::EsvaziaGanchos();
  bv::SetConexaoPadrao(nullptr);
}

QString BancoPedido::Texto(const QString& sql)
{
  bv::db::Query q(c.get());
  q.SetSQL(sql);
  q.Open();
  return q.Fields(0).AsString();
}

bool BancoPedido::Nulo(const QString& sql)
{
  bv::db::Query q(c.get());
  q.SetSQL(sql);
  q.Open();
  return q.Fields(0).IsNull();
}
