#pragma once
// One add-on chosen for an order or delivery item, described like a product (kept in memory only).
#include "persistence/bvEntidade.h"

class TAcrescimo final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codproduto = 0;
  QString Descricao;
  double Preco = 0;
  double Quantidade = 0;
  double Total = 0;
  bool Inativo = false;
  QString Tipo;
};
