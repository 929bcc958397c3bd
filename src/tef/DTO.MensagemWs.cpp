#include "tef/DTO.MensagemWs.h"

using namespace bv;

const EntityMeta& TMensagemWs::Meta()
{
  static const EntityMeta& m = entity<TMensagemWs>("DTO.MensagemWs.TMensagemWs")
                                   .tabela("MensagemWs", "MensagemWs", "")
                                   .prop(BV_MEMBRO(Canal))
                                   .prop(BV_MEMBRO(Operacao))
                                   .prop(BV_MEMBRO(Status))
                                   .prop(BV_MEMBRO(Conteudo))
                                   .build();
  return m;
}
