#pragma once
// The windows the shift routines ask of the presenter. The shift reports they call are optional hooks that
// are loud while empty: the routine that needs one logs "Gancho não preenchido" and shows "Função Não
// Disponível!", and the shift operation itself stays done.
#include "platform/rtl/bvGancho.h"
#include "till/bvGanchosPDV.h"
#include "platform/ui/bvJanelasPedidas.h"

namespace bv::pdv::ganchos {

// The shift reports it calls (ImprimeFechamentoOperador, VerificaSaldoOperador, AbreReimprimirOperador)
// are declared with the till's other hooks in bvGanchosPDV.h.

// The shift windows; their handlers are installed by till/ui's bv::LigaTillUi.
inline bv::ui::JanelaPedida JanelaSelecionaOperador{"TFSelecionaOperador"};
inline bv::ui::JanelaPedida JanelaSuprimentoSangria{"TFSuprimentoSangria"};
inline bv::ui::JanelaPedida JanelaConferenciaFechamento{"TFConferenciaFechamento"};
inline bv::ui::JanelaPedida JanelaSupervisor{"TFSupervisor"};

} // namespace bv::pdv::ganchos
