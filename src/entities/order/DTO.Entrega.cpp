#include "entities/order/DTO.Entrega.h"

using namespace bv;
using T = TEntrega;

namespace {
Campo C(const char* pg, const char* my, const char* alias = "e")
{
  return campo(QString::fromLatin1(pg), QString::fromLatin1(my), QString::fromLatin1(alias),
               QString::fromLatin1(alias));
}
Campo C(const char* nome)
{
  return C(nome, nome);
}
} // namespace

const EntityMeta& TEntrega::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Entrega.TEntrega")
          .tabela("entrega", "venda_caixas", "e")
          .relacionamentoPg(" left join funcionario f on f.codfuncionario = e.codfuncionario  left join funcionario "
                            "ent on ent.codfuncionario=e.codfuncionarioentrega  left join venderecocliente c on "
                            "c.codcliente = e.codcliente ")
          .prop<&T::Codentrega>("Codentrega", C("codentrega", "id"), PKPg | PKMy | AutoIncMy)
          .prop<&T::Empresa_id>("Empresa_id", C("empresa_id", "empresa_id", ""), IgnorePg | PKMy)
          .prop<&T::Codcliente>("Codcliente", C("codcliente", "cliente_id"), FKPg | FKMy)
          .prop<&T::Codcaixa>("Codcaixa", C("codcaixa", ""), FKPg | IgnoreMy)
          .prop<&T::Codmovimentoacumulado>("Codmovimentoacumulado", C("codmovimentoacumulado", "abertura_id"), FKPg)
          .prop<&T::Codmovimentoapp>("Codmovimentoapp", C("codmovimentoapp"), FKPg | FKMy)
          .prop<&T::Codpedidoapp>("Codpedidoapp", C("codpedidoapp"), FKPg | FKMy)
          .prop<&T::Uuid>("Uuid", C("uuid"), formatField(36, 0))
          .prop<&T::MotivoCancelamento>("MotivoCancelamento", C("motivocancelamento"), formatField(255, 0))
          .prop<&T::Sequencia>("Sequencia", C("sequencia", ""), IgnoreMy)
          .prop<&T::Sequenciadiariabalcao>("Sequenciadiariabalcao", C("sequenciadiariabalcao", ""), IgnoreMy)
          .prop<&T::Sequenciadiariaentrega>("Sequenciadiariaentrega", C("sequenciadiariaentrega", ""), IgnoreMy)
          .prop<&T::Datahorafechamento>("Datahorafechamento", C("datahorafechamento", ""), IgnoreMy)
          .prop<&T::Datahorasolicitacao>("Datahorasolicitacao", C("datahorasolicitacao", "data_registro"))
          .prop<&T::Ficha>("Ficha", C("ficha"))
          .prop<&T::Fichaapp>("Fichaapp", C("fichaapp"))
          .prop<&T::IngressoApp>("IngressoApp", C("ingressoapp"))
          .prop<&T::Imei>("Imei", C("imei"), formatField(200, 0))
          .prop<&T::Observacoes>("Observacoes", C("observacoes", "observacao"), formatField(500, 0))
          .prop<&T::Status>("Status", C("status", "estado"), formatField(20, 0))
          .prop<&T::Etapa>("Etapa", C("etapa", ""), IgnoreMy, formatField(20, 0))
          .prop<&T::Datahoraetapa>("Datahoraetapa", C("datahoraetapa", ""), IgnoreMy)
          .prop<&T::Codintegracao>("Codintegracao", C("codintegracao", ""), IgnoreMy)
          .prop<&T::Taxaentrega>("Taxaentrega", C("taxaentrega", "valor_entrega"))
          .prop<&T::Taxatotalgeral>("Taxatotalgeral", C("taxatotalgeral", "valor_total"), formatField(10, 4))
          .prop<&T::Tipo>("Tipo", C("tipo", ""), IgnoreMy, formatField(15, 0))
          .prop<&T::Totalprodutos>("Totalprodutos", C("totalprodutos", "total_produtos"), formatField(15, 4))
          .prop<&T::Troco>("Troco", C("troco"), formatField(10, 2))
          .prop<&T::CodFuncionario>("CodFuncionario", C("codfuncionario", "usuario_id"), FKPg | FKMy)
          .prop<&T::Natureza_Id>("Natureza_Id", C("natureza_id"), IgnorePg | FKMy)
          .prop<&T::Created_at>("Created_at", C("created_at"), IgnorePg)
          .prop<&T::Updated_at>("Updated_at", C("updated_at"), IgnorePg)
          .prop<&T::Fechada>("Fechada", C("fechada"), IgnorePg)
          .prop<&T::AcrescimoEntrega>("AcrescimoEntrega", C("acrescimoentrega", "acrescimo"))
          .prop<&T::DescontoEntrega>("DescontoEntrega", C("descontoentrega", "desconto"))
          .prop<&T::CodVenda>("CodVenda", C("codvenda"), IgnoreMy | FKPg)
          .prop<&T::DataUtilizacao>("DataUtilizacao", C("datautilizacao"), IgnoreMy)
          .prop<&T::CodCupomDesconto>("CodCupomDesconto", C("codcupomdesconto", ""), FKPg | IgnoreMy)
          .prop<&T::ValorCupomDesconto>("ValorCupomDesconto", C("valorcupomdesconto", ""), IgnoreMy)
          .prop<&T::CodPolling>("CodPolling", C("codpolling"), IgnoreMy)
          .prop<&T::Funcionario>("Funcionario", C("nome", "nome", "f"), IgnoreMy | CampoJoinPg,
                                 aliasCampo("funcionario"))
          .prop<&T::CodFuncionarioEntrega>("CodFuncionarioEntrega", C("codfuncionarioentrega"), IgnoreMy)
          .prop<&T::Entregador>("Entregador", C("nome", "nome", "ent"), IgnoreMy | CampoJoinPg,
                                aliasCampo("entregador"))
          .prop<&T::Cliente>("Cliente", C("razaosocialnome", "razaosocialnome", "c"), IgnoreMy | CampoJoinPg,
                             aliasCampo("cliente"))
          .prop<&T::Endereco>("Endereco", C("endereco", "endereco", "c"), IgnoreMy | CampoJoinPg)
          .build();
  return m;
}
