#include "entities/order/DTO.Entrega.h"

using namespace bv;
using T = TEntrega;

const EntityMeta& TEntrega::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Entrega.TEntrega")
          .tabela("entrega", "venda_caixas", "e")
          .relacionamentoPg(
              " left join funcionario f on f.codfuncionario = e.codfuncionario  left join funcionario "
              "ent on ent.codfuncionario=e.codfuncionarioentrega  left join venderecocliente c on "
              "c.codcliente = e.codcliente ")
          .prop<&T::Codentrega>("Codentrega", campo("codentrega", "id", "e"), PKPg | PKMy | AutoIncMy)
          .prop<&T::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id"), IgnorePg | PKMy)
          .prop<&T::Codcliente>("Codcliente", campo("codcliente", "cliente_id", "e"), FKPg | FKMy)
          .prop<&T::Codcaixa>("Codcaixa", campo("codcaixa", "", "e"), FKPg | IgnoreMy)
          .prop<&T::Codmovimentoacumulado>("Codmovimentoacumulado",
                                           campo("codmovimentoacumulado", "abertura_id", "e"), FKPg)
          .prop(BV_MEMBRO(Codmovimentoapp), FKPg | FKMy)
          .prop(BV_MEMBRO(Codpedidoapp), FKPg | FKMy)
          .prop(BV_MEMBRO(Uuid), formatField(36, 0))
          .prop(BV_MEMBRO(MotivoCancelamento), formatField(255, 0))
          .prop<&T::Sequencia>("Sequencia", campo("sequencia", "", "e"), IgnoreMy)
          .prop<&T::Sequenciadiariabalcao>("Sequenciadiariabalcao", campo("sequenciadiariabalcao", "", "e"),
                                           IgnoreMy)
          .prop<&T::Sequenciadiariaentrega>("Sequenciadiariaentrega",
                                            campo("sequenciadiariaentrega", "", "e"), IgnoreMy)
          .prop<&T::Datahorafechamento>("Datahorafechamento", campo("datahorafechamento", "", "e"), IgnoreMy)
          .prop<&T::Datahorasolicitacao>("Datahorasolicitacao",
                                         campo("datahorasolicitacao", "data_registro", "e"))
          .prop(BV_MEMBRO(Ficha))
          .prop(BV_MEMBRO(Fichaapp))
          .prop(BV_MEMBRO(IngressoApp))
          .prop(BV_MEMBRO(Imei), formatField(200, 0))
          .prop<&T::Observacoes>("Observacoes", campo("observacoes", "observacao", "e"), formatField(500, 0))
          .prop<&T::Status>("Status", campo("status", "estado", "e"), formatField(20, 0))
          .prop<&T::Etapa>("Etapa", campo("etapa", "", "e"), IgnoreMy, formatField(20, 0))
          .prop<&T::Datahoraetapa>("Datahoraetapa", campo("datahoraetapa", "", "e"), IgnoreMy)
          .prop<&T::Codintegracao>("Codintegracao", campo("codintegracao", "", "e"), IgnoreMy)
          .prop<&T::Taxaentrega>("Taxaentrega", campo("taxaentrega", "valor_entrega", "e"))
          .prop<&T::Taxatotalgeral>("Taxatotalgeral", campo("taxatotalgeral", "valor_total", "e"),
                                    formatField(10, 4))
          .prop<&T::Tipo>("Tipo", campo("tipo", "", "e"), IgnoreMy, formatField(15, 0))
          .prop<&T::Totalprodutos>("Totalprodutos", campo("totalprodutos", "total_produtos", "e"),
                                   formatField(15, 4))
          .prop(BV_MEMBRO(Troco), formatField(10, 2))
          .prop<&T::CodFuncionario>("CodFuncionario", campo("codfuncionario", "usuario_id", "e"), FKPg | FKMy)
          .prop(BV_MEMBRO(Natureza_Id), IgnorePg | FKMy)
          .prop(BV_MEMBRO(Created_at), IgnorePg)
          .prop(BV_MEMBRO(Updated_at), IgnorePg)
          .prop(BV_MEMBRO(Fechada), IgnorePg)
          .prop<&T::AcrescimoEntrega>("AcrescimoEntrega", campo("acrescimoentrega", "acrescimo", "e"))
          .prop<&T::DescontoEntrega>("DescontoEntrega", campo("descontoentrega", "desconto", "e"))
          .prop(BV_MEMBRO(CodVenda), IgnoreMy | FKPg)
          .prop(BV_MEMBRO(DataUtilizacao), IgnoreMy)
          .prop<&T::CodCupomDesconto>("CodCupomDesconto", campo("codcupomdesconto", "", "e"), FKPg | IgnoreMy)
          .prop<&T::ValorCupomDesconto>("ValorCupomDesconto", campo("valorcupomdesconto", "", "e"), IgnoreMy)
          .prop(BV_MEMBRO(CodPolling), IgnoreMy)
          .prop<&T::Funcionario>("Funcionario", campo("nome", "nome", "f"), IgnoreMy | CampoJoinPg,
                                 aliasCampo("funcionario"))
          .prop(BV_MEMBRO(CodFuncionarioEntrega), IgnoreMy)
          .prop<&T::Entregador>("Entregador", campo("nome", "nome", "ent"), IgnoreMy | CampoJoinPg,
                                aliasCampo("entregador"))
          .prop<&T::Cliente>("Cliente", campo("razaosocialnome", "razaosocialnome", "c"),
                             IgnoreMy | CampoJoinPg, aliasCampo("cliente"))
          .prop<&T::Endereco>("Endereco", campo("endereco", "endereco", "c"), IgnoreMy | CampoJoinPg)
          .build();
  return m;
}
