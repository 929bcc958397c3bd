#include "payment/records/DTO.RecargaCelular.h"

using namespace bv;

namespace {
Campo CRecarga(const char* pg)
{
  return campo(QString::fromLatin1(pg), QString(), QStringLiteral("r"));
}
} // namespace

const EntityMeta& TRecargaCelular::Meta()
{
  static const EntityMeta& m =
      entity<TRecargaCelular>("DTO.RecargaCelular.TRecargaCelular")
          .tabela("recargacelular", "", "r")
          .prop<&TRecargaCelular::Codrecargacelular>("Codrecargacelular", CRecarga("codrecargacelular"), PKPg)
          .prop<&TRecargaCelular::Codcaixa>("Codcaixa", CRecarga("codcaixa"), FKPg)
          .prop<&TRecargaCelular::Codfuncionario>("Codfuncionario", CRecarga("codfuncionario"), FKPg)
          .prop<&TRecargaCelular::Id>("Id", CRecarga("id"))
          .prop<&TRecargaCelular::Documentovinculado>("Documentovinculado", CRecarga("documentovinculado"), formatField(30, 0))
          .prop<&TRecargaCelular::Nsu>("Nsu", CRecarga("nsu"), formatField(20, 0))
          .prop<&TRecargaCelular::Transacaoaprovada>("Transacaoaprovada", CRecarga("transacaoaprovada"))
          .prop<&TRecargaCelular::Tipotransacao>("Tipotransacao", CRecarga("tipotransacao"))
          .prop<&TRecargaCelular::Codigoautorizacaotransacao>("Codigoautorizacaotransacao", CRecarga("codigoautorizacaotransacao"),
                                                formatField(30, 0))
          .prop<&TRecargaCelular::Datahora>("Datahora", CRecarga("datahora"))
          .prop<&TRecargaCelular::Codigooperadoracelular>("Codigooperadoracelular", CRecarga("codigooperadoracelular"), formatField(30, 0))
          .prop<&TRecargaCelular::Nomeoperadoracelular>("Nomeoperadoracelular", CRecarga("nomeoperadoracelular"), formatField(30, 0))
          .prop<&TRecargaCelular::Valor>("Valor", CRecarga("valor"))
          .prop<&TRecargaCelular::Numerotelefone>("Numerotelefone", CRecarga("numerotelefone"), formatField(15, 0))
          .prop<&TRecargaCelular::Tipopagamento>("Tipopagamento", CRecarga("tipopagamento"), formatField(30, 0))
          .prop<&TRecargaCelular::Cupomgerencial1>("Cupomgerencial1", CRecarga("cupomgerencial1"))
          .prop<&TRecargaCelular::Cupomgerencial2>("Cupomgerencial2", CRecarga("cupomgerencial2"))
          .prop<&TRecargaCelular::CodRespostaTef>("CodRespostaTef", CRecarga("codrespostatef"), FKPg)
          .build();
  return m;
}
