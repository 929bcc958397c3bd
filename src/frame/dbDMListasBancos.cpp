/*
 * Sets up the login connection and the SQL of the company and database lists, without opening any
 * of them.
 */
#include "frame/dbDMListasBancos.h"

#include "frame/dbDMConexao.h"

TDMListaBancos* DMListaBancos = nullptr;

// UniMetaData takes its connection once, here, so TDMConexao has to be created first; otherwise
// the query starts with none.
TDMListaBancos::TDMListaBancos(QObject* parent)
    : QObject(parent), UniMetaData(DMConexao ? &DMConexao->DBPostgres : nullptr)
{
  setObjectName(QStringLiteral("DMListaBancos"));
  if (!DMListaBancos) DMListaBancos = this;
  DBLogin.SetProviderName(QStringLiteral("postgreSQL"));
  DBLogin.SetPort(5432);
  DBLogin.SetUsername(QStringLiteral("postgres"));
  // Yields one row of two blank texts, which gives the list its empresa and banco columns without
  // reading a table.
  QListaEmpresas.SetSQL(
      QStringLiteral("select cast('' as varchar(100)) as empresa, cast('' as varchar(100)) as banco"));
  QEmitenteLogin.SetSQL(QStringLiteral("SELECT e.codemitente, e.razaosocial FROM emitente e"));
  UniMetaData.SetSQL(QStringLiteral("select datname as database_name from pg_database where datname ilike "
                                    "'%taliscope%' order by datname"));
}

TDMListaBancos::~TDMListaBancos()
{
  if (DMListaBancos == this) DMListaBancos = nullptr;
}
