/*
 * Registers the config entities once, before the shared test connection is first handed out, and
 * sends both statement helpers through that same step.
 */
#include "BancoConfig.h"

#include "entities/config/RegistroConfig.h"
#include "support/bvTestBanco.h"

namespace teste {

bv::db::Connection& Conexao()
{
  static bv::db::Connection* c = [] {
    bv::RegistraEntidadesConfig();
    return &bvtest::banco::Conexao();
  }();
  return *c;
}

void Exec(const QString& sql)
{
  Conexao();
  bvtest::banco::Exec(sql);
}

QString Texto(const QString& sql)
{
  Conexao();
  return bvtest::banco::Texto(sql);
}

} // namespace teste
