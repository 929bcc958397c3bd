#pragma once

namespace bv {
// The sales-order import screen as the handler of its window request.
void LigaTablesImportUi();
} // namespace bv
