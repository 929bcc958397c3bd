#pragma once
// The calculators of one engine run, in running order.

#include "fiscal/tax/MotorFiscal.Interfaces.h"

#include <vector>

namespace motorfiscal {

// The significant two characters of a tax-situation code: trimmed, and the last two of three or more.
QString CodigoSituacao(const QString& Codigo);
Calculador ObterCalculoICMS(const TItemFiscal& Item, TRegimeTributario Regime);
std::vector<Calculador> ObterCalculadores(const TItemFiscal& Item, const TPerfilFiscal& Emitente,
                                          const TOperacaoFiscal& Operacao);

} // namespace motorfiscal
