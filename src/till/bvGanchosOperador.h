#pragma once
// The till operations' hooks into the shift reports, and the windows the shift routines ask of the
// presenter. The reports are optional hooks that are loud while empty: the routine that needs one logs
// "Gancho não preenchido" and shows "Função Não Disponível!", and the shift operation itself stays done.
#include "platform/rtl/bvGancho.h"
#include "platform/ui/bvJanelasPedidas.h"

namespace bv::pdv::ganchos {

// The end-of-shift report of the shift (printed when Imprimir, e-mailed by its own rule). Called by the
// shift end for a shift opened under operator control.
// Filled by: the till's shift reports (bv::LigaTillReports)
inline Gancho<void(int codmovimentoacumulado, bool Imprimir)> ImprimeFechamentoOperador{
    "ImprimeFechamentoOperador", TUsoGancho::Opcional};
// The balance report of the shift open on the station's till ("Verificar Saldo Operador").
// Filled by: the till's shift reports (bv::LigaTillReports)
inline Gancho<void()> VerificaSaldoOperador{"VerificaSaldoOperador", TUsoGancho::Opcional};
// The reprint window of an earlier shift's report ("Reimprimir Fechamento").
// Filled by: the till's shift reports (bv::LigaTillReports)
inline Gancho<void()> AbreReimprimirOperador{"AbreReimprimirOperador", TUsoGancho::Opcional};

// The shift windows; their handlers are installed by till/ui's bv::LigaTillUi.
inline bv::ui::JanelaPedida JanelaSelecionaOperador{"TFSelecionaOperador"};
inline bv::ui::JanelaPedida JanelaSuprimentoSangria{"TFSuprimentoSangria"};
inline bv::ui::JanelaPedida JanelaConferenciaFechamento{"TFConferenciaFechamento"};
inline bv::ui::JanelaPedida JanelaSupervisor{"TFSupervisor"};

} // namespace bv::pdv::ganchos
