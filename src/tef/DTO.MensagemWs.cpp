#include "tef/DTO.MensagemWs.h"

using namespace bv;

const EntityMeta& TMensagemWs::Meta()
{
  static const EntityMeta& m =
      // Only the PostgreSQL column names: the JSON takes its member names from them.
      entity<TMensagemWs>("DTO.MensagemWs.TMensagemWs")
          .tabela("MensagemWs", "MensagemWs", "")
          .prop<&TMensagemWs::Canal>("Canal", campo("canal", ""))
          .prop<&TMensagemWs::Operacao>("Operacao", campo("operacao", ""))
          .prop<&TMensagemWs::Status>("Status", campo("status", ""))
          .prop<&TMensagemWs::Conteudo>("Conteudo", campo("conteudo", ""))
          .build();
  return m;
}
