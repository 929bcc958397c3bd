/*
 * Fills the hooks and window handlers through which other layers reach the back-office windows:
 * the payment screen gets the neighbourhood list and a customer's neighbourhood fee, and the frame
 * gets the customer registration.
 */
#include "backoffice/ui/bvLigacaoBackofficeUi.h"

#include "backoffice/cFuncoesModuloBairro.h"
#include "backoffice/ui/UCadastroBairro.h"
#include "backoffice/ui/uCadastroClienteUtil.h"
#include "frame/bvGanchos.h"
#include "payment/road/bvGanchosPagamento.h"
#include "platform/ui/bvJanelaModal.h"
#include "platform/ui/bvJanelasPedidas.h"

namespace bv {

void LigaBackofficeUi()
{
  bv::pagamento::ganchos::ExibeBairro = &::ExibeBairro;
  bv::pagamento::ganchos::TaxaBairroCliente = [](int codcliente) {
    return bv::retaguarda::bairro::TaxaBairroCliente(codcliente);
  };
  // The quick customer registration stands on its own, over no other window.
  constexpr auto cadastro = &bv::ui::JanelaModal<TFCadastroClienteUtil, TPedidoCadastroCliente, false>;
  // Both names share one handler, as the window tells the two cases apart by the request's Offline
  // flag.
  bv::ui::InstalaTratadorJanela(bv::ganchos::JanelaCadastroClienteUtil.Nome(), cadastro);
  bv::ui::InstalaTratadorJanela(bv::ganchos::JanelaCadastroClienteUtilOffline.Nome(), cadastro);
}

} // namespace bv
