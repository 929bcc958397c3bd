/*
 * Ties window requests to dialogs: a handler goes in under each request's window name, pairing a
 * dialog class with the rules object it edits. It has to run before a routine asks for one of
 * these windows, or no handler is installed for it.
 */
#include "payment/receivables/ui/bvLigacaoReceivablesUi.h"

#include "payment/receivables/bvGanchosReceber.h"
#include "payment/receivables/ui/uJanelasReceber.h"
#include "platform/ui/bvJanelaModal.h"

void bv::LigaReceivablesUi()
{
  namespace g = bv::receber::ganchos;
  using bv::ui::InstalaTratadorJanela;
  using bv::ui::JanelaModal;
  InstalaTratadorJanela(g::JanelaGerarParcelas.Nome(), &JanelaModal<TFGerarParcelas, TGerarParcelasRegras>);
  InstalaTratadorJanela(g::JanelaCheque.Nome(), &JanelaModal<TFCheque, TChequeRegras>);
  InstalaTratadorJanela(g::JanelaQuitaContaAReceber.Nome(), &JanelaModal<TFQuitaContaAReceber, TQuitaContaReceberRegras>);
  InstalaTratadorJanela(g::JanelaParcelaResto.Nome(), &JanelaModal<TFParcelaResto, TParcelaRestoRegras>);
  InstalaTratadorJanela(g::JanelaReabrirParcelaQuitada.Nome(),
                        &JanelaModal<TFReabrirParcelaQuitada, TReabrirParcelasRegras>);
}
