/*
 * Puts the database in a known state around each order test: setup registers the entities, opens a
 * connection, makes it the default, empties the tables and seeds base rows, and teardown empties
 * the hooks and takes the default connection back.
 */
#include "BancoPedido.h"

#include "entities/config/RegistroConfig.h"
#include "entities/order/RegistroOrder.h"
#include "entities/production/RegistroProduction.h"
#include "platform/rtl/bvGancho.h"

void BancoPedido::SetUp()
{
  bv::RegistraEntidadesConfig();
  bv::RegistraEntidadesProduction();
  bv::RegistraEntidadesOrder();
  c = bvtest::OpenConnection(bvtest::PgSchema());
  bv::SetConexaoPadrao(c.get());
  // Rows that refer to others go before the rows they refer to, items before their delivery, or a
  // foreign key refuses the delete.
  for (const char* t : {"pagamentoprodutopedido", "pagamentoparcial", "bloqueiadelete", "produtopedido", "produtoentrega", "pedido", "mesa", "entrega",
                        "produtoorigemfinal", "produto", "formapagamento", "configuracao2", "funcionario", "vendedor"})
    bvtest::Executa(*c, QStringLiteral("delete from ") + QString::fromLatin1(t));
  bvtest::Executa(*c, QStringLiteral("insert into configuracao2 (codconfiguracao) values (1)"));
  // The customer of the deliveries.
  bvtest::Executa(*c, QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (1, 'Cliente do pedido') "
                                     "on conflict (codcliente) do nothing"));
  bvtest::Executa(*c, QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro'), "
                      "(2, 'Cartão')"));
}

void BancoPedido::TearDown()
{
  bv::EsvaziaGanchos();
  bv::SetConexaoPadrao(nullptr);
}
