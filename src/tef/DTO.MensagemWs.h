#pragma once
// The envelope of every message on the payment-terminal channel (first version).
#include "persistence/bvEntidade.h"

class TMensagemWs final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  QString Canal;
  QString Operacao;
  QString Status;
  QString Conteudo;
};
