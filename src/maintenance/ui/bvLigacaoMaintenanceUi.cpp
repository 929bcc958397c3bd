#include "maintenance/ui/bvLigacaoMaintenanceUi.h"

#include "backoffice/bvGanchosRetaguarda.h"
#include "maintenance/bvGanchosAtualizacao.h"
#include "maintenance/ui/UConfiguraCor.h"
#include "maintenance/ui/uConfiguracao.h"
#include "maintenance/ui/uConfiguracaoMinima.h"
#include "maintenance/ui/uStatusAtualizacao.h"
#include "maintenance/ui/uSuporte.h"
#include "platform/ui/bvJanelasPedidas.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVJanelas.h"

void bv::LigaMaintenanceUi()
{
  bv::maint::ganchos::NovoStatusAtualizacao = [] { return bv::maint::ui::NovaJanelaStatusAtualizacao(); };
  bv::pdv::ganchos::MostraSuporte = [] { bv::maint::ui::MostraSuporte(); };
  bv::ui::InstalaTratadorJanela(bv::pdv::ganchos::JanelaConfiguraCor.Nome(),
                                [](bv::ui::PedidoJanela&) { return bv::maint::ui::MostraConfiguraCor(); });
  bv::ui::InstalaTratadorJanela(bv::pdv::ganchos::JanelaConfiguracaoMinima.Nome(),
                                [](bv::ui::PedidoJanela&) { return bv::maint::ui::MostraConfiguracaoMinima(); });
  bv::ui::InstalaTratadorJanela(bv::pdv::ganchos::JanelaConfiguracao.Nome(), [](bv::ui::PedidoJanela& p) {
    auto* pedido = dynamic_cast<TPedidoJanelaComando*>(&p);
    return bv::maint::ui::MostraConfiguracao(pedido ? pedido->Banco : true);
  });
  bv::maint::ganchos::NovaJanelaCopiaSeguranca = [] { return bv::maint::ui::NovaJanelaCopiaSeguranca(); };
  bv::ui::InstalaTratadorJanela(bv::retaguarda::ganchos::JanelaSugestao.Nome(), [](bv::ui::PedidoJanela&) {
    bv::maint::ui::ChamaSugestao();
    return true;
  });
}
