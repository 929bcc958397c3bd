#pragma once
// The outcome of an operation on the payment terminal (second version).
#include "persistence/bvEntidade.h"

class TRetornoOperacaoV2 final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  QString Resultado;
  QString Codigo;
  QString Mensagem;
  int32_t TransacaoPagamentoId = 0;
  QString Nsu;
  QString Autorizacao;
};
