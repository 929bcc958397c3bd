#pragma once
// The persistence framework's hooks.
#include "platform/rtl/bvGancho.h"

#include <QString>

namespace bv {

// Receives the timing line of every Find (and the failure line of a Find that failed), from any thread.
// Filled by the main data module for the performance log; empty: no timing is taken.
// Filled by: no subsystem yet (empty in the program)
inline Gancho<void(const QString& Linha)> LogDAO{"LogDAO", TUsoGancho::Opcional};

} // namespace bv
