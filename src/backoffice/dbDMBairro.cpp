/*
 * Gives the neighbourhood datasets their SQL: the constructor puts the four on one connection, and
 * UsaConexao later moves them to another. None is opened here, so whoever uses one binds its
 * parameters and opens it.
 */
#include "backoffice/dbDMBairro.h"

TDMBairro* DMBairro = nullptr;

QString TDMBairro::SqlTabBairro()
{
  return QStringLiteral("select b.codbairro, b.nome, b.taxa from bairro b where b.codbairro = :codbairro");
}

QString TDMBairro::SqlPesquisaBairro()
{
  return QStringLiteral("select b.codbairro, b.nome, b.taxa from bairro b order by b.nome");
}

TDMBairro::TDMBairro(bv::db::Connection* conn)
    : TabBairro(conn), QPesquisaBairro(conn), QExibeBairro(conn), QTaxaCliente(conn)
{
  TabBairro.SetSQL(SqlTabBairro());
  QPesquisaBairro.SetSQL(SqlPesquisaBairro());
  QExibeBairro.SetSQL(QStringLiteral("select * from bairro order by nome"));
  // Several neighbourhoods of one name: the first registered.
  QTaxaCliente.SetSQL(QStringLiteral("select c.codcliente, b.taxa from cliente c join bairro b on upper(b.nome) = "
                                     "upper(c.bairro) where c.codcliente = :codcliente order by b.codbairro"));
}

void TDMBairro::UsaConexao(bv::db::Connection* conn)
{
  for (bv::db::Query* q : {&TabBairro, &QPesquisaBairro, &QExibeBairro, &QTaxaCliente})
    if (q->GetConnection() != conn) {
      // Closed first so that no open result stays tied to the old connection; a dataset already on
      // `conn` is left as it is.
      q->Close();
      q->SetConnection(conn);
    }
}
