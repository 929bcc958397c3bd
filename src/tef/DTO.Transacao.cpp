#include "tef/DTO.Transacao.h"

using namespace bv;

const EntityMeta& TTransacao::Meta()
{
  static const EntityMeta& m = entity<TTransacao>("DTO.Transacao.TTransacao")
                                   .prop(BV_MEMBRO(Tipo))
                                   .prop(BV_MEMBRO(Bandeira))
                                   .prop(BV_MEMBRO(Operacao))
                                   .prop(BV_MEMBRO(Valor))
                                   .prop(BV_MEMBRO(Hora))
                                   .build();
  return m;
}
