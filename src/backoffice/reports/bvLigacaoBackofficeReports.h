#pragma once
// The user reports' wiring: their rules use no hook of a lower layer and register no entity.
namespace bv {
void LigaBackofficeReports();
}
