#pragma once
// A database made by the program's own schema update, shared by the tests of one binary, and the main
// data module connected to it.
#include "support/bvTestDb.h"
#include "maintenance/uAtualizacao.h"
#include "frame/uDM1.h"

#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
  *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace framebanco {

// Brings the test database to the program's schema once per binary.
inline void Esquema()
{
  static bool feito = false;
  if (feito) return;
  const auto& pg = bvtest::Pg();
  int falhas = -1;
  bv::maint::CriaBancoAtualizado(pg.host, pg.port, pg.user, pg.password, pg.database, &falhas);
  ASSERT_EQ(falhas, 0);
  feito = true;
}

inline void Conecta(bv::db::Connection& c)
{
  const auto& pg = bvtest::Pg();
  c.SetServer(pg.host);
  c.SetPort(pg.port);
  c.SetUsername(pg.user);
  c.SetPassword(pg.password);
  c.SetDatabase(pg.database);
}

} // namespace framebanco
