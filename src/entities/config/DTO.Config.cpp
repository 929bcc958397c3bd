/*
 * Describes to the persistence layer how one key/value setting is stored under two database
 * layouts. Each property is bound to a member, and its flags tell which database uses it and
 * whether it is part of the key there. The description is built once, on the first call, and then
 * shared by every caller.
 */
#include "entities/config/DTO.Config.h"

using namespace bv;
using T = TConfig;

const EntityMeta& TConfig::Meta()
{
  // The two databases identify a row differently. PostgreSQL uses Codconfig alone, which MySQL
  // ignores. MySQL uses Id, Empresa_id, Chave, Nome and Identificador together, and PostgreSQL
  // ignores the first two. So Chave, Nome and Identificador are plain columns on PostgreSQL but
  // key parts on MySQL: changing one of them on a loaded entity there changes which row it
  // addresses. Only Id is marked as auto-increment, and only for MySQL; Codconfig has no such
  // flag.
  static const EntityMeta& m = entity<T>("DTO.Config.TConfig")
                                   .tabela("config", "configs", "c")
                                   .prop(BV_MEMBRO(Id), IgnorePg | PKMy | AutoIncMy)
                                   .prop(BV_MEMBRO(Empresa_id), IgnorePg | PKMy)
                                   .prop(BV_MEMBRO(Codconfig), PKPg | IgnoreMy)
                                   .prop(BV_MEMBRO(Chave), PKMy, formatField(255, 0))
                                   .prop(BV_MEMBRO(Nome), PKMy, formatField(255, 0))
                                   .prop(BV_MEMBRO(Identificador), PKMy, formatField(255, 0))
                                   .prop(BV_MEMBRO(Conteudo))
                                   .prop(BV_MEMBRO(Created_at))
                                   .prop(BV_MEMBRO(Updated_at))
                                   .build();
  // The same object is returned on each call, const, so no caller can alter the mapping for the
  // others.
  return m;
}
