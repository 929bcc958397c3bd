/*
 * Declares the calculator that fills one item's CBS from the rules and base arithmetic inherited
 * from TCalculoRTBase.
 */
#pragma once
// CBS.

#include "fiscal/tax/MotorFiscal.Calculo.RT.Base.h"

namespace motorfiscal {

class TCalculoCBS final : public TCalculoRTBase {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoCBS"; }
};

} // namespace motorfiscal
