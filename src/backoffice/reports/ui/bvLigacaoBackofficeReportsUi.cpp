#include "backoffice/reports/ui/bvLigacaoBackofficeReportsUi.h"

#include "backoffice/reports/ui/uListaRelatorio.h"
#include "backoffice/reports/ui/uSelecionaOrientacao.h"
#include "backoffice/ui/UCadastroBairro.h"
#include "backoffice/ui/bvGanchosRetaguardaUi.h"
#include "payment/road/bvGanchosPagamento.h"

namespace bv {

void LigaBackofficeReportsUi()
{
  // The payment screen's neighbourhood list with its reports.
  bv::pagamento::ganchos::ExibeBairro = [] {
    TFListaBairro w(bv::retaguarda::ContextoPrograma());
    LigaRelatoriosNaLista(w);
    w.exec();
  };
  bv::retaguarda::ganchos::ImprimeLista = &::ImprimeLista;
}

} // namespace bv
