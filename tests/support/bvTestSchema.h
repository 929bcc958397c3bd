#pragma once
// A PostgreSQL database of this test binary with the program's schema: the bootstrap and every schema
// step, run by the program's own update routine. The schema is built once per server and set of steps,
// into the template database "bv_modelo_<digest of the bootstrap and steps>", by the first binary that
// needs it (binaries run in parallel wait for that build); every binary then gets a copy of it.
// scripts/test.sh drops the templates when it starts, so each run builds the schema once afresh.
//
// The copy is "t_<binary>_<pid>_esquema", dropped when the binary ends like the empty databases of
// bvTestDb.h (Pg() stays an empty database). A step statement that fails makes PgSchema() throw, so the
// test fails and no template is left behind.
#include "support/bvTestDb.h"

namespace bvtest {

const DbInfo& PgSchema();

// The template's name for the schema the program carries.
QString SchemaTemplateName();

} // namespace bvtest
