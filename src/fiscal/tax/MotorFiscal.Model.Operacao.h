#pragma once
// The operation of one tax calculation: document, purpose, date and the taxes to compute.

#include "fiscal/tax/MotorFiscal.Types.h"
#include "platform/rtl/DateTime.h"

namespace motorfiscal {

class TOperacaoFiscal {
public:
  TTipoDocumento TipoDocumento = TTipoDocumento::tdNFe;
  TFinalidadeOperacao Finalidade = TFinalidadeOperacao::foRevenda;
  QString Cfop;
  TDateTime DataEmissao;
  bool Interestadual = false;
  TTributos Tributos = TTributos::FromByte(0x7F);
};

} // namespace motorfiscal
