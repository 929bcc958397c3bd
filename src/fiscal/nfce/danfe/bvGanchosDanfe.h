#pragma once
// The layouts' hooks.
#include "platform/rtl/bvGancho.h"

#include <functional>

namespace bv::report {
struct RelatorioPreparado;
}

namespace bv::danfe::ganchos {

// The modal preview of a prepared document; the operator prints from it through Imprime. Empty (below the
// windows): a layout asked for its preview prints at once.
// Filled by: frame (bv::LigaFrame)
inline Gancho<void(const bv::report::RelatorioPreparado& Relatorio, const std::function<void()>& Imprime)>
    VisualizaDocumento{"VisualizaDocumento", TUsoGancho::Opcional};

} // namespace bv::danfe::ganchos
