#pragma once
// The selective tax (IS).

#include "fiscal/tax/MotorFiscal.Calculo.RT.Base.h"

namespace motorfiscal {

class TCalculoSeletivo final : public TCalculoRTBase {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoSeletivo"; }
};

} // namespace motorfiscal
