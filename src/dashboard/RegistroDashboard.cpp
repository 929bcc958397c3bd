/*
 * Hands the metadata of the movement, item and payment records to the registry as one area named
 * "dashboard".
 */
#include "dashboard/RegistroDashboard.h"

#include "dashboard/DTO.DashboardMovimento.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesDashboard()
{
  RegistraArea(QStringLiteral("dashboard"), {&TDashboardMovimento::Meta, &TDashboardMovimentoItem::Meta,
                                             &TDashboardMovimentoPgto::Meta});
}

} // namespace bv
