/*
 * Describes the short payment view to the persistence layer by field names alone, with no table
 * behind it; the description is built at the first call to Meta() and the same object is returned
 * afterwards.
 */
#include "tef/DTO.Transacao.h"

using namespace bv;

const EntityMeta& TTransacao::Meta()
{
  static const EntityMeta& m = entity<TTransacao>("DTO.Transacao.TTransacao")
                                   // No table: each column named as on both sides.
                                   .prop(BV_MEMBRO(Tipo), campo("tipo", "tipo"))
                                   .prop(BV_MEMBRO(Bandeira), campo("bandeira", "bandeira"))
                                   .prop(BV_MEMBRO(Operacao), campo("operacao", "operacao"))
                                   .prop(BV_MEMBRO(Valor), campo("valor", "valor"))
                                   .prop(BV_MEMBRO(Hora), campo("hora", "hora"))
                                   .build();
  return m;
}
