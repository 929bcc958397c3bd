#pragma once
// The windows the pharmacy's routines ask of the presenter; their handlers are installed by pharmacy/ui
// (bv::LigaPharmacyUi).
#include "platform/ui/bvJanelasPedidas.h"

namespace bv::farmacia::ganchos {

inline bv::ui::JanelaPedida JanelaListaMedicamentos{"TFListaMedicamentos"};
inline bv::ui::JanelaPedida JanelaReceita{"TFReceita"};
inline bv::ui::JanelaPedida JanelaPesquisaPrescritor{"TFPesquisaPrescritor"};
inline bv::ui::JanelaPedida JanelaCadastroPrescritor{"TFCadastroPrescritor"};
inline bv::ui::JanelaPedida JanelaListaFP{"TFListaFP"};
inline bv::ui::JanelaPedida JanelaSolicitacaoFP{"TFSolicitacaoFP"};
inline bv::ui::JanelaPedida JanelaLocalizaProdutoFP{"TFLocalizaProdutoFP"};
inline bv::ui::JanelaPedida JanelaAlterarDadosProdutoFP{"TFAlterarDadosProdutoFP"};
inline bv::ui::JanelaPedida JanelaEstornoFP{"TFEstornoFP"};

} // namespace bv::farmacia::ganchos
