#pragma once
// The windows the promotion routines ask of the presenter (their handlers are installed by
// payment/promotions/ui's bv::LigaPromotionsUi), and the payment line they record for an accepted offer.
#include "platform/rtl/bvGancho.h"
#include "platform/ui/bvJanelasPedidas.h"

namespace bv::promocao::ganchos {

inline bv::ui::JanelaPedida JanelaAlertaPromocaoPorQuantidade{"TFAlertaPromocaoPorQuantidade"};
inline bv::ui::JanelaPedida JanelaAlertaPromoLevePague{"TFAlertaPromoLevePague"};
inline bv::ui::JanelaPedida JanelaAlertaPromocaoPorQuantidadeEFPagamento{"TFAlertaPromocaoPorQuantidadeEFPagamento"};
inline bv::ui::JanelaPedida JanelaMensagemPromocaoPagamento{"TFMensagemPromocaoPagamento"};
inline bv::ui::JanelaPedida JanelaPromocaoPagamentoValores{"TFPromocaoPagamentoValores"};

// Records one payment line of an accepted offer (the sale, the form, the amount, the promotion, whether
// the form's own surcharge or discount applies); its key, or 0 when refused or not stored. Empty: no
// line is recorded and the offer reports it as refused.
// Filled by: payment/road (bv::LigaPaymentRoad)
inline Gancho<int(int codvenda, int codformapagamento, double valor, int codpromocao, bool aplicaracrescimodesconto)>
    InserePagamento{"InserePagamentoPromocao", TUsoGancho::Necessario};

} // namespace bv::promocao::ganchos
