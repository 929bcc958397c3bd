#pragma once
// The parameters of a payment asked of the payment-terminal service (first version), sent as JSON.
#include "persistence/bvEntidade.h"

class TParametrosPagamento final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  bool Tef = false;
  QString Tef_Tipo;
  QString Tef_Tipo_Parcelamento;
  int32_t Tef_Parcelas = 0;
  QString BrivantPayTipo;
  double Valor = 0;
  int32_t codcaixa = 0;
  QString Imei_Origem;
};
