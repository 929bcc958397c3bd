#pragma once
// One option of an options group chosen for an order or delivery item (kept in memory only).
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TOpcoesItens final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codopcoesitens = 0;
  int32_t Empresa_id = 0;
  int32_t Codgrupoopcoes = 0;
  QString Descricao;
  int32_t Posicao = 0;
  TDateTime Created_at;
  TDateTime Updated_at;
};
