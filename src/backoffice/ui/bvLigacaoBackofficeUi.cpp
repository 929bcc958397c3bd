#include "backoffice/ui/bvLigacaoBackofficeUi.h"

#include "backoffice/ui/UCadastroBairro.h"
#include "payment/road/bvGanchosPagamento.h"

namespace bv {

void LigaBackofficeUi()
{
  bv::pagamento::ganchos::ExibeBairro = &TFListaBairro::ExibeBairro;
}

} // namespace bv
