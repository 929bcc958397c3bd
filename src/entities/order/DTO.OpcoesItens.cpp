#include "entities/order/DTO.OpcoesItens.h"

using namespace bv;
using T = TOpcoesItens;

namespace {
Campo C(const char* pg, const char* my)
{
  return campo(QString::fromLatin1(pg), QString::fromLatin1(my), QStringLiteral("oi"), QStringLiteral("oi"));
}
} // namespace

const EntityMeta& TOpcoesItens::Meta()
{
  static const EntityMeta& m = entity<T>("DTO.OpcoesItens.TOpcoesItens")
                                   .tabela("opcoesitens", "opcoesitens", "oi")
                                   .prop<&T::Codopcoesitens>("Codopcoesitens", C("codopcoesitens", "id"),
                                                             PKPg | PKMy | AutoIncPG | AutoIncMy)
                                   .prop<&T::Empresa_id>("Empresa_id", C("empresa_id", "empresa_id"), IgnorePg)
                                   .prop<&T::Codgrupoopcoes>("Codgrupoopcoes", C("codgrupoopcoes", "grupoopcoes_id"),
                                                             FKPg | FKMy)
                                   .prop<&T::Descricao>("Descricao", C("descricao", "descricao"), formatField(100, 0))
                                   .prop<&T::Posicao>("Posicao", C("posicao", "posicao"))
                                   .prop<&T::Created_at>("Created_at", C("created_at", "created_at"))
                                   .prop<&T::Updated_at>("Updated_at", C("updated_at", "updated_at"))
                                   .build();
  return m;
}
