#pragma once
// The windows the receivables routines ask of the presenter; their handlers are installed by
// payment/receivables/ui's bv::LigaReceivablesUi.
#include "platform/ui/bvJanelasPedidas.h"

namespace bv::receber::ganchos {

inline bv::ui::JanelaPedida JanelaGerarParcelas{"TFGerarParcelas"};
inline bv::ui::JanelaPedida JanelaCheque{"TFCheque"};
inline bv::ui::JanelaPedida JanelaQuitaContaAReceber{"TFQuitaContaAReceber"};
inline bv::ui::JanelaPedida JanelaParcelaResto{"TFParcelaResto"};
inline bv::ui::JanelaPedida JanelaReabrirParcelaQuitada{"TFReabrirParcelaQuitada"};

} // namespace bv::receber::ganchos
