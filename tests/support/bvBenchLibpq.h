// The benchmarks' baseline connection: plain libpq to the benchmark's database.
#pragma once

#include "support/bvTestDb.h"

#include <QByteArray>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

namespace bvbench {

// A libpq connection to d; null, with the benchmark told why, when it cannot be made.
inline PGconn* ConexaoLibpq(benchmark::State& state, const bvtest::DbInfo& d)
{
  const QByteArray host = d.host.toUtf8(), port = QByteArray::number(d.port), user = d.user.toUtf8(),
                   password = d.password.toUtf8(), dbname = d.database.toUtf8();
  const char* const chaves[] = {"host", "port", "user", "password", "dbname", nullptr};
  const char* const valores[] = {host.constData(),     port.constData(),   user.constData(),
                                 password.constData(), dbname.constData(), nullptr};
  PGconn* pg = PQconnectdbParams(chaves, valores, 0);
  if (PQstatus(pg) == CONNECTION_OK) return pg;
  state.SkipWithError(PQerrorMessage(pg));
  PQfinish(pg);
  return nullptr;
}

} // namespace bvbench
