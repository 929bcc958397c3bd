#pragma once
// A cash movement of a shift (table operadordecaixa): "Suprimento", "Sangria", "Recarga" or
// "Troco Solidário", the amount stored positive. "Datahoraaberutra" is the column's own spelling.
#include "persistence/bvEntidade.h"

class TOperadorDeCaixa final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codoperadordecaixa = 0;
  int32_t Codcaixa = 0;
  int32_t Codfuncionario = 0;
  TDateTime Datahoraaberutra;
  TDateTime Datahorafechamento;
  QString Tipo;
  int32_t Codformapagamento = 0;
  QString Motivo;
  double Valoroperacao = 0;
  int32_t Codfuncionarioliberacao = 0;
  int32_t Codvenda = 0;
  bool Offline = false;
  int32_t Codmovimentoacumulado = 0;
  bool Fechamento = false;
  int32_t Codcliente = 0;
  int32_t CodRespostaTef = 0;
};
