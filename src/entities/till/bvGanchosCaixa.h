#pragma once
// The till records' hooks.
#include "platform/rtl/bvGancho.h"

#include <QString>

namespace bv::caixa::ganchos {

// Appends a record to the program's error log (routine name, message). Empty: nothing is logged.
// Filled by: frame (bv::LigaFrame)
inline Gancho<void(const QString& Rotina, const QString& Mensagem)> RegistraErro{"RegistraErroCaixa",
                                                                                  TUsoGancho::Opcional};

} // namespace bv::caixa::ganchos
