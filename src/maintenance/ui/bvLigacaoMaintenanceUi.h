#pragma once

namespace bv {

// The schema update's window: the update's NovoStatusAtualizacao.
void LigaMaintenanceUi();

} // namespace bv
