#pragma once
// The order records' hooks.
#include "platform/rtl/bvGancho.h"

#include <QString>

namespace bv::pedido::ganchos {

// Queues a dashboard event ("FINALIZACAO", "CANCELAMENTO") for a table order (table and order codes) or for
// a delivery. Empty: no event is queued. A failure of the queue never reaches the caller.
// Filled by: dashboard (bv::LigaDashboard)
inline Gancho<void(int32_t codmesa, int32_t codpedido, const QString& operacao)> EnfileirarMesaDashboard{
    "EnfileirarMesaDashboard", TUsoGancho::Opcional};
// Filled by: dashboard (bv::LigaDashboard)
inline Gancho<void(int32_t codentrega, const QString& operacao)> EnfileirarEntregaDashboard{
    "EnfileirarEntregaDashboard", TUsoGancho::Opcional};

} // namespace bv::pedido::ganchos
