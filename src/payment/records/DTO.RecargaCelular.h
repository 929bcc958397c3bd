#pragma once
// A mobile top-up sold through the card-payment client (table recargacelular): the till, the operator
// and what the client answered.
#include "persistence/bvEntidade.h"

class TRecargaCelular final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codrecargacelular = 0;
  int32_t Codcaixa = 0;
  int32_t Codfuncionario = 0;
  int32_t Id = 0;
  QString Documentovinculado;
  QString Nsu;
  bool Transacaoaprovada = false;
  int32_t Tipotransacao = 0;
  QString Codigoautorizacaotransacao;
  TDateTime Datahora;
  QString Codigooperadoracelular;
  QString Nomeoperadoracelular;
  double Valor = 0;
  QString Numerotelefone;
  QString Tipopagamento;
  QString Cupomgerencial1;
  QString Cupomgerencial2;
  int32_t CodRespostaTef = 0;
};
