#include "tef/DTO.MensagemWsV2.h"

using namespace bv;

const EntityMeta& TMensagemWsV2::Meta()
{
  static const EntityMeta& m =
      entity<TMensagemWsV2>("DTO.MensagemWsV2.TMensagemWsV2")
          .tabela("MensagemWsV2", "MensagemWsV2", "")
          .prop(BV_MEMBRO(Versao))
          .prop(BV_MEMBRO(Canal))
          .prop(BV_MEMBRO(Operacao))
          .prop<&TMensagemWsV2::CorrelationId>("CorrelationId", campo("correlation_id", "correlation_id"))
          .prop(BV_MEMBRO(Status))
          .prop(BV_MEMBRO(Timestamp))
          .prop(BV_MEMBRO(Payload))
          .build();
  return m;
}
