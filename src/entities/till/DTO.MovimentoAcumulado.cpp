#include "entities/till/DTO.MovimentoAcumulado.h"

using namespace bv;
using T = TMovimentoAcumulado;

const EntityMeta& TMovimentoAcumulado::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.MovimentoAcumulado.TMovimentoAcumulado")
          .tabela("movimentoacumulado", "abertura_caixas", "m")
          .relacionamentoPg(" inner join funcionario f on f.codfuncionario = m.codfuncionario  ")
          .relacionamentoMy(" inner join usuarios f on f.id = m.usuario_id ")
          .prop(BV_MEMBRO(Empresa_id), IgnorePg | PKMy)
          .prop<&T::Codmovimentoacumulado>("Codmovimentoacumulado", campo("codmovimentoacumulado", "id", "m"),
                                           PKPg | PKMy | AutoIncMy)
          .prop<&T::Codcaixa>("Codcaixa", campo("codcaixa", "", "m"), IgnoreMy)
          .prop<&T::Codfuncionario>("Codfuncionario", campo("codfuncionario", "usuario_id", "m"), FKPg | FKMy)
          .prop<&T::Datainicial>("Datainicial", campo("datainicial", "data_registro", "m"))
          .prop(BV_MEMBRO(Datafinal))
          .prop(BV_MEMBRO(Imei), formatField(200, 0))
          .prop(BV_MEMBRO(Codapp))
          .prop(BV_MEMBRO(Uuid), formatField(36, 0))
          .prop<&T::Created_at>("Created_at", campo("", "created_at", "m"), IgnorePg)
          .prop<&T::Updated_at>("Updated_at", campo("", "updated_at", "m"), IgnorePg)
          .prop<&T::Status>("Status", campo("", "status", "m"), IgnorePg)
          .prop<&T::Nome>("Nome", campo("nome", "nome", "f"), formatField(41, 0), CampoJoinPg | CampoJoinMy)
          .build();
  return m;
}
