/*
 * Ties the name of each promotion window request to the dialog that shows it and to the rules type
 * which that dialog's constructor takes.
 */
#include "payment/promotions/ui/bvLigacaoPromotionsUi.h"

#include "payment/promotions/bvGanchosPromocao.h"
#include "payment/promotions/ui/uJanelasPromocao.h"
#include "platform/ui/bvJanelaModal.h"

void bv::LigaPromotionsUi()
{
  namespace g = bv::promocao::ganchos;
  using bv::ui::InstalaTratadorJanela;
  using bv::ui::JanelaModal;
  // Both alerts open one dialog class; its object name comes from the rules' Janela(), so the
  // class alone doesn't tell them apart.
  InstalaTratadorJanela(g::JanelaAlertaPromocaoPorQuantidade.Nome(), &JanelaModal<TFAlertaPromocao, TAlertaPromocaoRegras>);
  InstalaTratadorJanela(g::JanelaAlertaPromoLevePague.Nome(), &JanelaModal<TFAlertaPromocao, TAlertaPromocaoRegras>);
  // The two offers share a dialog in the same way.
  InstalaTratadorJanela(g::JanelaMensagemPromocaoPagamento.Nome(), &JanelaModal<TFOfertaPromocao, TOfertaPromocaoRegras>);
  InstalaTratadorJanela(g::JanelaAlertaPromocaoPorQuantidadeEFPagamento.Nome(),
                        &JanelaModal<TFOfertaPromocao, TOfertaPromocaoRegras>);
  InstalaTratadorJanela(g::JanelaPromocaoPagamentoValores.Nome(),
                        &JanelaModal<TFPromocaoPagamentoValores, TPromocaoPagamentoValoresRegras>);
}
