/*
 * Maps a delivery item to its local and cloud tables and builds its note text. Meta pairs each
 * member with a column name per side, a table alias and flags; members under the aliases p, g and
 * e come from the joined product, group and delivery, not from the item's own row.
 * GetObsComAcrescimo combines the stored Observacoes with the lists Opcoes and Acrescimos. Both
 * lists are left out of the mapping on both sides, so whoever loads an item must fill them before
 * asking for the text, or it holds the note alone.
 */
#include "entities/order/DTO.ProdutoEntrega.h"

#include "entities/config/Controller.Configuracao2.h"
#include "entities/order/uObservacaoItem.h"

using namespace bv;
using T = TProdutoEntrega;

// The function-local static is built on the first call, and later calls return the same object.
// C++ makes that first initialization safe when several threads arrive together.
const EntityMeta& TProdutoEntrega::Meta()
{
  // The aliases given to campo must match those in the join text: pe, p, g and e locally, but only
  // pe and p on the cloud side, which is why the g and e members carry IgnoreMy. The inner joins
  // drop an item whose product or delivery row is absent, while the left join keeps one whose
  // product has no group. In campo the local name comes first: Valortotal is pe.valortotal locally
  // and pe.valor_total in the cloud. The delivery's status is read under the alias statusentrega,
  // which sets it apart from other status columns.
  static const EntityMeta& m =
      entity<T>("DTO.ProdutoEntrega.TProdutoEntrega")
          .tabela("produtoentrega", "item_venda_caixas", "pe")
          .relacionamentoPg(" inner join produto p on p.codproduto = pe.codproduto  inner join entrega e on "
                            "e.codentrega = pe.codentrega  left join grupo g on g.codgrupo = p.codgrupo ")
          .relacionamentoMy(" inner join produtos p on p.id = pe.produto_id ")
          .prop<&T::Sequencia>("Sequencia", campo("sequencia", "id", "pe"), PKPg | PKMy | AutoIncMy)
          .prop<&T::Codentrega>("Codentrega", campo("codentrega", "venda_caixa_id", "pe"), FKPg)
          .prop<&T::Codproduto>("Codproduto", campo("codproduto", "produto_id", "pe"), FKPg)
          .prop(BV_MEMBRO(Codapp))
          .prop(BV_MEMBRO(Imei), formatField(200, 0))
          .prop<&T::Impressao>("Impressao", campo("impressao", "", "pe"), IgnoreMy | VazioNull,
                               formatField(1, 0))
          .prop<&T::Observacoes>("Observacoes", campo("observacoes", "observacao", "pe"),
                                 formatField(5000, 0))
          .prop(BV_MEMBRO(Quantidade), formatField(10, 3))
          .prop<&T::Sequenciaacrescimo>("Sequenciaacrescimo", campo("sequenciaacrescimo", "", "pe"), IgnoreMy)
          .prop(BV_MEMBRO(Sequenciaapp))
          .prop<&T::Valortotal>("Valortotal", campo("valortotal", "valor_total", "pe"))
          .prop<&T::Valorunitario>("Valorunitario", campo("valorunitario", "valor", "pe"))
          .prop(BV_MEMBRO(Codpedidoapp))
          .prop(BV_MEMBRO(Uuid), formatField(36, 0))
          .prop<&T::Acrescimos>("Acrescimos", campo("acrescimos", ""), IgnorePg | IgnoreMy)
          .prop(BV_MEMBRO(Cancelado), IgnoreMy)
          .prop(BV_MEMBRO(Data_Retorno), IgnorePg)
          .prop(BV_MEMBRO(DataHoraInsercao), IgnoreMy)
          .prop<&T::BaixouEstoque>("BaixouEstoque", campo("baixouestoque", "", "pe"), IgnoreMy)
          .prop<&T::CodProducao>("CodProducao", campo("codproducao", "", "pe"), FKPg | IgnoreMy)
          .prop<&T::QuantidadeProduto>("QuantidadeProduto", campo("quantidadeproduto", "", "pe"), IgnoreMy)
          .prop<&T::CodBaixar>("CodBaixar", campo("codbaixar", "", "pe"), FKPg | IgnoreMy)
          .prop<&T::VoltouEstoque>("VoltouEstoque", campo("voltouestoque", "", "pe"), IgnoreMy)
          .prop<&T::Tipo>("Tipo", campo("tipo", "", "p"), IgnoreMy | CampoJoinPg)
          .prop<&T::RegistrarItensCompostoIndividualmente>(
              "RegistrarItensCompostoIndividualmente",
              campo("registraritenscompostoindividualmente", "", "p"), IgnoreMy | CampoJoinPg)
          .prop<&T::Codgrupo>("Codgrupo", campo("codgrupo", "", "p"), IgnoreMy | CampoJoinPg)
          .prop<&T::Codproduto_fachada>("Codproduto_fachada", campo("codproduto_fachada", "", "p"),
                                        CampoJoinPg | IgnoreMy)
          .prop<&T::Grupo>("Grupo", campo("nomegrupo", "", "g"), IgnoreMy | CampoJoinPg, formatField(120, 0))
          .prop<&T::Descricao>("Descricao", campo("descricao", "nome", "p"), CampoJoinPg | CampoJoinMy)
          .prop<&T::Nomeimagemapi>("Nomeimagemapi", campo("nomeimagemapi", "imagem", "p"),
                                   CampoJoinPg | CampoJoinMy)
          .prop<&T::Unidademedida>("Unidademedida", campo("unidademedida", "unidade_venda", "p"),
                                   CampoJoinPg | CampoJoinMy)
          .prop<&T::Opcoes>("Opcoes", campo("opcoes", ""), IgnorePg | IgnoreMy)
          .prop<&T::QtdFicha>("QtdFicha", campo("qtdficha", "qtdficha", "p"), CampoJoinPg | CampoJoinMy)
          .prop<&T::app_imprimir_producao_ficha>(
              "app_imprimir_producao_ficha",
              campo("app_imprimir_producao_ficha", "app_imprimir_producao_ficha", "p"),
              CampoJoinPg | CampoJoinMy)
          .prop(BV_MEMBRO(Datahora_Validade), IgnoreMy)
          .prop<&T::StatusEntrega>("StatusEntrega", campo("status", "status", "e"), IgnoreMy | CampoJoinPg,
                                   aliasCampo("statusentrega"))
          .prop(BV_MEMBRO(Seq_Principal_Adicional))
          .prop<&T::Codprodutogrupoadicionais>("Codprodutogrupoadicionais",
                                               campo("codprodutogrupoadicionais", "", "pe"), FKPg | IgnoreMy)
          .prop(BV_MEMBRO(Evento_Local), formatField(80, 0))
          .prop(BV_MEMBRO(Evento_Horario), formatField(20, 0))
          .prop(BV_MEMBRO(Evento_Setor), formatField(60, 0))
          .prop(BV_MEMBRO(Evento_Codigo_Prefixo), formatField(8, 0))
          .prop(BV_MEMBRO(Evento_Data))
          .build();
  return m;
}

QString TProdutoEntrega::GetObsComAcrescimo() const
{
  // The final true asks for terminated lines, and matters only while the line-break setting is
  // off, since the broken layout ends its lines anyway. With the setting off, the note "sem sal"
  // and the option "Bem passado" give "OBS: sem sal" and "OPÇÕES: Bem passado", each followed by
  // CR LF. An item with a blank note and two empty lists gives an empty string.
  return pedido::MontaObservacao(Observacoes, Opcoes, Acrescimos,
                                 TController_Configuracao2::IdentificacaoAcrescimo(),
                                 TController_Configuracao2::Rest_QuebrarLinhaObsItens(), true);
}
