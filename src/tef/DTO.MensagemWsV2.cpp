#include "tef/DTO.MensagemWsV2.h"

using namespace bv;

const EntityMeta& TMensagemWsV2::Meta()
{
  static const EntityMeta& m =
      // Only the PostgreSQL column names: the JSON takes its member names from them.
      entity<TMensagemWsV2>("DTO.MensagemWsV2.TMensagemWsV2")
          .tabela("MensagemWsV2", "MensagemWsV2", "")
          .prop<&TMensagemWsV2::Versao>("Versao", campo("versao", ""))
          .prop<&TMensagemWsV2::Canal>("Canal", campo("canal", ""))
          .prop<&TMensagemWsV2::Operacao>("Operacao", campo("operacao", ""))
          .prop<&TMensagemWsV2::CorrelationId>("CorrelationId", campo("correlation_id", ""))
          .prop<&TMensagemWsV2::Status>("Status", campo("status", ""))
          .prop<&TMensagemWsV2::Timestamp>("Timestamp", campo("timestamp", ""))
          .prop<&TMensagemWsV2::Payload>("Payload", campo("payload", ""))
          .build();
  return m;
}
