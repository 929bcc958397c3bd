#pragma once
// A database made by the program's own schema update, shared by the tests of one binary, and the main
// data module connected to it.
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "maintenance/uAtualizacao.h"
#include "frame/uDM1.h"

#include <gtest/gtest.h>
#include <ostream>

namespace framebanco {

// The binary's copy of the program's schema, made on first use.
inline void Esquema()
{
  bvtest::PgSchema();
}

inline void Conecta(bv::db::Connection& c)
{
  bvtest::SetCoordinates(c, bvtest::PgSchema());
}

} // namespace framebanco
