#pragma once
// The outcome of an action on tables ("Mensagem" or "Mesa Juntar OK") with its text; never stored. The
// table it concerns is owned by the action.
#include "entities/order/DTO.Mesa.h"
#include "persistence/bvEntidade.h"

#include <memory>

class TAcaoMesa final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  QString Acao;
  QString Mensagem;
  std::unique_ptr<TMesa> Mesa;
};
