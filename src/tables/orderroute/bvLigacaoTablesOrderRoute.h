#pragma once

namespace bv {
// The order route's routines into the till's hooks.
void LigaTablesOrderRoute();
} // namespace bv
