#pragma once
// The regular-taxation group: IBS and CBS under the regular classification named for the item.

#include "fiscal/tax/MotorFiscal.Calculo.RT.Base.h"

namespace motorfiscal {

class TCalculoTribRegular final : public TCalculoRTBase {
public:
  void Calcular(const IContextoCalculo& Ctx) override;
  const char* Nome() const override { return "TCalculoTribRegular"; }
  static Currency AliquotaEfetivaReg(const TResImpostoRT& Imposto);
};

} // namespace motorfiscal
