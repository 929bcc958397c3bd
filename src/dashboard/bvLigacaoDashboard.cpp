/*
 * Connects the rest of the program to the dashboard outbox. It registers the records first and
 * then assigns lambdas to the hooks, so the code calling a hook needs no include of the dashboard.
 */
#include "dashboard/bvLigacaoDashboard.h"

#include "dashboard/RegistroDashboard.h"
#include "dashboard/uDashboardSync.h"
#include "entities/order/bvGanchosPedido.h"
#include "entities/sale/bvGanchosVenda.h"
#include "frame/bvGanchos.h"

namespace bv {

void LigaDashboard()
{
  RegistraEntidadesDashboard();
  using dashboard::TDashboardSync;
  ganchos::DashboardIniciar = [] { TDashboardSync::Iniciar(); };
  ganchos::DashboardFinalizar = [] { TDashboardSync::Finalizar(); };
  pedido::ganchos::EnfileirarMesaDashboard = [](int32_t codmesa, int32_t codpedido, const QString& operacao) {
    dashboard::EnfileirarMesaDashboard(codmesa, codpedido, operacao);
  };
  pedido::ganchos::EnfileirarEntregaDashboard = [](int32_t codentrega, const QString& operacao) {
    dashboard::EnfileirarEntregaDashboard(codentrega, operacao);
  };
  venda::ganchos::EnfileirarVendaPdvDashboard = [](int32_t codvenda, const QString& operacao, const QString& tipo) {
    // An exception raised while queueing ends here, so a dashboard failure can't break off the
    // sale that called the hook.
    try {
      TDashboardSync::EnfileirarVendaPdv(codvenda, operacao, tipo);
    } catch (...) {
    }
  };
}

} // namespace bv
