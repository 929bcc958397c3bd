/*
 * Reads settings from the row a query stands on: Logico and Numero get the field through Campo and
 * fall back to the key's Padrao when there is no value.
 */
#include "entities/config/bvChavesConfig.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

bv::db::Field* bv::config::Campo(db::Query& q, const TChaveConfig& chave)
{
  if (!q.Active() || q.IsEmpty()) return nullptr;
  return q.FindField(QLatin1String(chave.Nome));
}

bool bv::config::Logico(db::Query& q, TChaveLogica chave)
{
  const db::Field* f = Campo(q, *chave);
  return f && !f->IsNull() ? f->AsBoolean() : chave->Padrao != 0;
}

double bv::config::Numero(db::Query& q, TChaveNumerica chave)
{
  const db::Field* f = Campo(q, *chave);
  return f && !f->IsNull() ? f->AsFloat() : chave->Padrao;
}
