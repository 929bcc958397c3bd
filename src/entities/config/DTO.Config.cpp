#include "entities/config/DTO.Config.h"

using namespace bv;
using T = TConfig;

namespace {

Campo C(const char* coluna)
{
  return campo(QString::fromLatin1(coluna), QString::fromLatin1(coluna), QStringLiteral("c"));
}

} // namespace

const EntityMeta& TConfig::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Config.TConfig")
          .tabela("config", "configs", "c")
          .prop<&T::Id>("Id", C("id"), IgnorePg | PKMy | AutoIncMy)
          .prop<&T::Empresa_id>("Empresa_id", C("empresa_id"), IgnorePg | PKMy)
          .prop<&T::Codconfig>("Codconfig", C("codconfig"), PKPg | IgnoreMy)
          .prop<&T::Chave>("Chave", C("chave"), PKMy, formatField(255, 0))
          .prop<&T::Nome>("Nome", C("nome"), PKMy, formatField(255, 0))
          .prop<&T::Identificador>("Identificador", C("identificador"), PKMy, formatField(255, 0))
          .prop<&T::Conteudo>("Conteudo", C("conteudo"))
          .prop<&T::Created_at>("Created_at", C("created_at"))
          .prop<&T::Updated_at>("Updated_at", C("updated_at"))
          .build();
  return m;
}
