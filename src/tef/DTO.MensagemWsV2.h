#pragma once
// The envelope of every message on the payment-terminal channel (second version).
#include "persistence/bvEntidade.h"

class TMensagemWsV2 final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Versao = 0;
  QString Canal;
  QString Operacao;
  QString CorrelationId;
  QString Status;
  QString Timestamp;
  QString Payload;
};
