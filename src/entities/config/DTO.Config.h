#pragma once
// A key/value setting (table config; MySQL configs, where the company is part of the key). A row is
// addressed by chave (the group), nome (the setting) and identificador (a sub-item, empty when none).
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TConfig final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Id = 0;
  int32_t Empresa_id = 0;
  int32_t Codconfig = 0;
  QString Chave;
  QString Nome;
  QString Identificador;
  QString Conteudo;
  TDateTime Created_at;
  TDateTime Updated_at;
};
