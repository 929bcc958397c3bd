#pragma once
// The tax engine's hooks.
#include "platform/rtl/bvGancho.h"

#include <QString>

namespace bv::fiscal::ganchos {

// Receives the notices of the tax-reform rule provider (rates taken from the defaults because no row is
// in force). Filled by the program start with the program's log; empty: the line goes to qWarning.
// Filled by: frame (bv::LigaFrame)
inline Gancho<void(const QString& Linha)> LogRegrasRT{"LogRegrasRT", TUsoGancho::Opcional};

} // namespace bv::fiscal::ganchos
