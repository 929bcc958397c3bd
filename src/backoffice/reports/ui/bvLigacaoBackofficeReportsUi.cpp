/*
 * Stores the addresses of two global report functions in the back office's hooks, through which
 * its windows can call them.
 */
#include "backoffice/reports/ui/bvLigacaoBackofficeReportsUi.h"

#include "backoffice/reports/ui/uListaRelatorio.h"
#include "backoffice/reports/ui/uSelecionaOrientacao.h"
#include "backoffice/ui/bvGanchosRetaguardaUi.h"

namespace bv {

void LigaBackofficeReportsUi()
{
  bv::retaguarda::ganchos::ChamaListaRelatorio = &::ChamaListaRelatorio;
  bv::retaguarda::ganchos::ImprimeLista = &::ImprimeLista;
}

} // namespace bv
