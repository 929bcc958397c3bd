#pragma once
// The tax profile of a party of the operation (emitter or recipient).

#include "fiscal/tax/MotorFiscal.Types.h"

namespace motorfiscal {

class TPerfilFiscal {
public:
  TRegimeTributario Regime = TRegimeTributario::rtNormal;
  QString UF, CodMunicipio, CnpjCpf;
  bool Contribuinte = true;
  bool ConsumidorFinal = false;
};

} // namespace motorfiscal
