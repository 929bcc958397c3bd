#include "maintenance/ui/bvLigacaoMaintenanceUi.h"

#include "maintenance/bvGanchosAtualizacao.h"
#include "maintenance/ui/uStatusAtualizacao.h"

void bv::LigaMaintenanceUi()
{
  bv::maint::ganchos::NovoStatusAtualizacao = [] { return bv::maint::ui::NovaJanelaStatusAtualizacao(); };
  bv::maint::ganchos::NovaJanelaCopiaSeguranca = [] { return bv::maint::ui::NovaJanelaCopiaSeguranca(); };
}
