#pragma once
// The credit line at the foot of every roll printout of the till.
#include <QString>

namespace bv::relatorios {

QString TextoCredito();

} // namespace bv::relatorios
