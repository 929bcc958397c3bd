#pragma once

namespace bv {
// The order route's windows as the handlers of the sales viewer's requests.
void LigaTablesOrderRouteUi();
} // namespace bv
