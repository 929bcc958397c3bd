#pragma once
// An operator shift on a till (table movimentoacumulado; abertura_caixas on the cloud side), read with its
// operator's name (an inner join: a shift whose employee is gone is not found). Open while Datafinal is 0.
#include "persistence/bvEntidade.h"

class TMovimentoAcumulado final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Empresa_id = 0;
  int32_t Codmovimentoacumulado = 0;
  int32_t Codcaixa = 0;
  int32_t Codfuncionario = 0;
  TDateTime Datainicial;
  TDateTime Datafinal;
  QString Imei;
  int32_t Codapp = 0;
  QString Uuid;
  TDateTime Created_at;
  TDateTime Updated_at;
  int32_t Status = 0;
  QString Nome;
};
