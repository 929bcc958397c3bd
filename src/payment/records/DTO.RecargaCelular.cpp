#include "payment/records/DTO.RecargaCelular.h"

using namespace bv;

const EntityMeta& TRecargaCelular::Meta()
{
  static const EntityMeta& m =
      entity<TRecargaCelular>("DTO.RecargaCelular.TRecargaCelular")
          .tabela("recargacelular", "", "r")
          .prop(BV_MEMBRO(Codrecargacelular), PKPg)
          .prop(BV_MEMBRO(Codcaixa), FKPg)
          .prop(BV_MEMBRO(Codfuncionario), FKPg)
          .prop(BV_MEMBRO(Id))
          .prop(BV_MEMBRO(Documentovinculado), formatField(30, 0))
          .prop(BV_MEMBRO(Nsu), formatField(20, 0))
          .prop(BV_MEMBRO(Transacaoaprovada))
          .prop(BV_MEMBRO(Tipotransacao))
          .prop(BV_MEMBRO(Codigoautorizacaotransacao), formatField(30, 0))
          .prop(BV_MEMBRO(Datahora))
          .prop(BV_MEMBRO(Codigooperadoracelular), formatField(30, 0))
          .prop(BV_MEMBRO(Nomeoperadoracelular), formatField(30, 0))
          .prop(BV_MEMBRO(Valor))
          .prop(BV_MEMBRO(Numerotelefone), formatField(15, 0))
          .prop(BV_MEMBRO(Tipopagamento), formatField(30, 0))
          .prop(BV_MEMBRO(Cupomgerencial1))
          .prop(BV_MEMBRO(Cupomgerencial2))
          .prop(BV_MEMBRO(CodRespostaTef), FKPg)
          .build();
  return m;
}
