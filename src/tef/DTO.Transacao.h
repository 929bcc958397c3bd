#pragma once
// A short view of one payment result; never stored.
#include "persistence/bvEntidade.h"

class TTransacao final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  QString Tipo;
  QString Bandeira;
  QString Operacao;
  double Valor = 0;
  QString Hora; // "hh:nn"
};
