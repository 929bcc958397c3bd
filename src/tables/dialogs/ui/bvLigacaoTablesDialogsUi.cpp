/*
 * Connects two order dialogs to the hooks through which other code opens them; LigaTablesDialogsUi
 * must run before those hooks are used.
 */
#include "tables/dialogs/ui/bvLigacaoTablesDialogsUi.h"

#include "payment/road/bvGanchosPagamento.h"
#include "platform/ui/bvJanelasPedidas.h"
#include "tables/dialogs/ui/uDadosEntregaVenda.h"
#include "tables/dialogs/ui/uInsereProduto.h"
#include "till/uFuncoesTouch.h"

void bv::LigaTablesDialogsUi()
{
  bv::pagamento::ganchos::EditaDadosEntrega = &TFDadosEntregaVenda::Edita;
  bv::ui::InstalaTratadorJanela(bv::pdv::ganchos::JanelaInsereProduto.Nome(), [](bv::ui::PedidoJanela& p) {
    // A request of another type is answered with false, and no window opens.
    auto* r = dynamic_cast<TPedidoInsereProduto*>(&p);
    if (!r) return false;
    TFInsereProduto w;
    w.Inicia(r->Descricao, r->Preco, r->Quantidade);
    if (w.exec() != QDialog::Accepted) return false;
    // Written only after acceptance, so cancelling leaves the request's quantity unchanged.
    r->Quantidade = w.Quantidade();
    return true;
  });
}
