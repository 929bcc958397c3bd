#include "entities/order/DTO.ProdutoEntrega.h"

#include "entities/config/Controller.Configuracao2.h"
#include "entities/order/uObservacaoItem.h"

using namespace bv;
using T = TProdutoEntrega;

namespace {
Campo C(const char* pg, const char* my, const char* alias = "pe")
{
  return campo(QString::fromLatin1(pg), QString::fromLatin1(my), QString::fromLatin1(alias),
               QString::fromLatin1(alias));
}
Campo C(const char* nome)
{
  return C(nome, nome);
}
} // namespace

const EntityMeta& TProdutoEntrega::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.ProdutoEntrega.TProdutoEntrega")
          .tabela("produtoentrega", "item_venda_caixas", "pe")
          .relacionamentoPg(" inner join produto p on p.codproduto = pe.codproduto  inner join entrega e on "
                            "e.codentrega = pe.codentrega  left join grupo g on g.codgrupo = p.codgrupo ")
          .relacionamentoMy(" inner join produtos p on p.id = pe.produto_id ")
          .prop<&T::Sequencia>("Sequencia", C("sequencia", "id"), PKPg | PKMy | AutoIncMy)
          .prop<&T::Codentrega>("Codentrega", C("codentrega", "venda_caixa_id"), FKPg)
          .prop<&T::Codproduto>("Codproduto", C("codproduto", "produto_id"), FKPg)
          .prop<&T::Codapp>("Codapp", C("codapp"))
          .prop<&T::Imei>("Imei", C("imei"), formatField(200, 0))
          .prop<&T::Impressao>("Impressao", C("impressao", ""), IgnoreMy | VazioNull, formatField(1, 0))
          .prop<&T::Observacoes>("Observacoes", C("observacoes", "observacao"), formatField(5000, 0))
          .prop<&T::Quantidade>("Quantidade", C("quantidade"), formatField(10, 3))
          .prop<&T::Sequenciaacrescimo>("Sequenciaacrescimo", C("sequenciaacrescimo", ""), IgnoreMy)
          .prop<&T::Sequenciaapp>("Sequenciaapp", C("sequenciaapp"))
          .prop<&T::Valortotal>("Valortotal", C("valortotal", "valor_total"))
          .prop<&T::Valorunitario>("Valorunitario", C("valorunitario", "valor"))
          .prop<&T::Codpedidoapp>("Codpedidoapp", C("codpedidoapp"))
          .prop<&T::Uuid>("Uuid", C("uuid"), formatField(36, 0))
          .prop<&T::Acrescimos>("Acrescimos", campo("acrescimos", ""), IgnorePg | IgnoreMy)
          .prop<&T::Cancelado>("Cancelado", C("cancelado"), IgnoreMy)
          .prop<&T::Data_Retorno>("Data_Retorno", C("data_retorno"), IgnorePg)
          .prop<&T::DataHoraInsercao>("DataHoraInsercao", C("datahorainsercao"), IgnoreMy)
          .prop<&T::BaixouEstoque>("BaixouEstoque", C("baixouestoque", ""), IgnoreMy)
          .prop<&T::CodProducao>("CodProducao", C("codproducao", ""), FKPg | IgnoreMy)
          .prop<&T::QuantidadeProduto>("QuantidadeProduto", C("quantidadeproduto", ""), IgnoreMy)
          .prop<&T::CodBaixar>("CodBaixar", C("codbaixar", ""), FKPg | IgnoreMy)
          .prop<&T::VoltouEstoque>("VoltouEstoque", C("voltouestoque", ""), IgnoreMy)
          .prop<&T::Tipo>("Tipo", C("tipo", "", "p"), IgnoreMy | CampoJoinPg)
          .prop<&T::RegistrarItensCompostoIndividualmente>(
              "RegistrarItensCompostoIndividualmente", C("registraritenscompostoindividualmente", "", "p"),
              IgnoreMy | CampoJoinPg)
          .prop<&T::Codgrupo>("Codgrupo", C("codgrupo", "", "p"), IgnoreMy | CampoJoinPg)
          .prop<&T::Codproduto_fachada>("Codproduto_fachada", C("codproduto_fachada", "", "p"),
                                        CampoJoinPg | IgnoreMy)
          .prop<&T::Grupo>("Grupo", C("nomegrupo", "", "g"), IgnoreMy | CampoJoinPg, formatField(120, 0))
          .prop<&T::Descricao>("Descricao", C("descricao", "nome", "p"), CampoJoinPg | CampoJoinMy)
          .prop<&T::Nomeimagemapi>("Nomeimagemapi", C("nomeimagemapi", "imagem", "p"), CampoJoinPg | CampoJoinMy)
          .prop<&T::Unidademedida>("Unidademedida", C("unidademedida", "unidade_venda", "p"),
                                   CampoJoinPg | CampoJoinMy)
          .prop<&T::Opcoes>("Opcoes", campo("opcoes", ""), IgnorePg | IgnoreMy)
          .prop<&T::QtdFicha>("QtdFicha", C("qtdficha", "qtdficha", "p"), CampoJoinPg | CampoJoinMy)
          .prop<&T::app_imprimir_producao_ficha>("app_imprimir_producao_ficha",
                                                 C("app_imprimir_producao_ficha", "app_imprimir_producao_ficha", "p"),
                                                 CampoJoinPg | CampoJoinMy)
          .prop<&T::Datahora_Validade>("Datahora_Validade", C("datahora_validade"), IgnoreMy)
          .prop<&T::StatusEntrega>("StatusEntrega", C("status", "status", "e"), IgnoreMy | CampoJoinPg,
                                   aliasCampo("statusentrega"))
          .prop<&T::Seq_Principal_Adicional>("Seq_Principal_Adicional", C("seq_principal_adicional"))
          .prop<&T::Codprodutogrupoadicionais>("Codprodutogrupoadicionais", C("codprodutogrupoadicionais", ""),
                                               FKPg | IgnoreMy)
          .prop<&T::Evento_Local>("Evento_Local", C("evento_local"), formatField(80, 0))
          .prop<&T::Evento_Horario>("Evento_Horario", C("evento_horario"), formatField(20, 0))
          .prop<&T::Evento_Setor>("Evento_Setor", C("evento_setor"), formatField(60, 0))
          .prop<&T::Evento_Codigo_Prefixo>("Evento_Codigo_Prefixo", C("evento_codigo_prefixo"), formatField(8, 0))
          .prop<&T::Evento_Data>("Evento_Data", C("evento_data"))
          .build();
  return m;
}

QString TProdutoEntrega::GetObsComAcrescimo() const
{
  return pedido::MontaObservacao(Observacoes, Opcoes, Acrescimos, TController_Configuracao2::IdentificacaoAcrescimo(),
                                 TController_Configuracao2::Rest_QuebrarLinhaObsItens(), true);
}
