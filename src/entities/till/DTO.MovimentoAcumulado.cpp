#include "entities/till/DTO.MovimentoAcumulado.h"

using namespace bv;
using T = TMovimentoAcumulado;

namespace {
Campo C(const char* pg, const char* my, const char* alias = "m")
{
  return campo(QString::fromLatin1(pg), QString::fromLatin1(my), QString::fromLatin1(alias),
               QString::fromLatin1(alias));
}
} // namespace

const EntityMeta& TMovimentoAcumulado::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.MovimentoAcumulado.TMovimentoAcumulado")
          .tabela("movimentoacumulado", "abertura_caixas", "m")
          .relacionamentoPg(" inner join funcionario f on f.codfuncionario = m.codfuncionario  ")
          .relacionamentoMy(" inner join usuarios f on f.id = m.usuario_id ")
          .prop<&T::Empresa_id>("Empresa_id", C("empresa_id", "empresa_id"), IgnorePg | PKMy)
          .prop<&T::Codmovimentoacumulado>("Codmovimentoacumulado", C("codmovimentoacumulado", "id"),
                                           PKPg | PKMy | AutoIncMy)
          .prop<&T::Codcaixa>("Codcaixa", C("codcaixa", ""), IgnoreMy)
          .prop<&T::Codfuncionario>("Codfuncionario", C("codfuncionario", "usuario_id"), FKPg | FKMy)
          .prop<&T::Datainicial>("Datainicial", C("datainicial", "data_registro"))
          .prop<&T::Datafinal>("Datafinal", C("datafinal", "datafinal"))
          .prop<&T::Imei>("Imei", C("imei", "imei"), formatField(200, 0))
          .prop<&T::Codapp>("Codapp", C("codapp", "codapp"))
          .prop<&T::Uuid>("Uuid", C("uuid", "uuid"), formatField(36, 0))
          .prop<&T::Created_at>("Created_at", C("", "created_at"), IgnorePg)
          .prop<&T::Updated_at>("Updated_at", C("", "updated_at"), IgnorePg)
          .prop<&T::Status>("Status", C("", "status"), IgnorePg)
          .prop<&T::Nome>("Nome", C("nome", "nome", "f"), formatField(41, 0), CampoJoinPg | CampoJoinMy)
          .build();
  return m;
}
