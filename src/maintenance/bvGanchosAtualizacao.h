#pragma once
// The schema update's hooks, filled by the program start.
#include "platform/rtl/bvGancho.h"
#include "maintenance/bvStatusAtualizacao.h"

#include <memory>

namespace bv::maint::ganchos {

// The progress window of the update (TFStatusAtualizacao); null or empty: the update shows nothing, as in
// a headless run or the database tool.
// Filled by: maintenance/ui (bv::LigaMaintenanceUi)
inline Gancho<std::unique_ptr<IStatusAtualizacao>()> NovoStatusAtualizacao{"NovoStatusAtualizacao",
                                                                          TUsoGancho::Necessario};

// The wait window of the backup at exit (TFCopiaSeguranca, "Cópia de Segurança"); its status and
// progress are not used. Null or empty: the backup shows no wait window.
// Filled by: maintenance/ui (bv::LigaMaintenanceUi)
inline Gancho<std::unique_ptr<IStatusAtualizacao>()> NovaJanelaCopiaSeguranca{"NovaJanelaCopiaSeguranca",
                                                                              TUsoGancho::Necessario};

} // namespace bv::maint::ganchos
