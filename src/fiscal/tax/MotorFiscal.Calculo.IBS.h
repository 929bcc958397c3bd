#pragma once
// IBS, its state and municipal shares.

#include "fiscal/tax/MotorFiscal.Calculo.RT.Base.h"

namespace motorfiscal {

class TCalculoIBS final : public TCalculoRTBase {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoIBS"; }
};

} // namespace motorfiscal
