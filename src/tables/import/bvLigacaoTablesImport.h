#pragma once

namespace bv {
// The order import's routines into the till's hooks.
void LigaTablesImport();
} // namespace bv
