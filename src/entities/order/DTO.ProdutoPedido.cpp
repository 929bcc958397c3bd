/*
 * Maps an order item to produtopedido and builds its note text. The item's own columns take the
 * default naming of BV_MEMBRO, while those of product, seller and group name their column and
 * alias explicitly. Acrescimos and Opcoes are not read from the database, so GetObs sees only what
 * the caller has put in them.
 */
#include "entities/order/DTO.ProdutoPedido.h"

#include "entities/order/uObservacaoItem.h"

using namespace bv;
using T = TProdutoPedido;

const EntityMeta& TProdutoPedido::Meta()
{
  // The inner join drops a line whose product row is absent; the left joins keep one without a
  // seller or a group, so Garcon and Grupo may have nothing to read. Garcon is the seller's nome
  // column read under the alias garcon. A new joined member needs the alias of its table here, and
  // its table in the join text.
  static const EntityMeta& m =
      entity<T>("DTO.ProdutoPedido.TProdutoPedido")
          .tabela("produtopedido", "", "pp")
          .relacionamentoPg(" inner join produto p on p.codproduto=pp.codproduto  left join vendedor v on "
                            "v.codvendedor = pp.codvendedor  left join grupo g on g.codgrupo = p.codgrupo ")
          .prop(BV_MEMBRO(Sequencia), PKPg)
          .prop(BV_MEMBRO(Codproduto), FKPg)
          .prop(BV_MEMBRO(Codpedido), FKPg)
          .prop(BV_MEMBRO(Acrescimo))
          .prop(BV_MEMBRO(Codmesaorigem), FKPg)
          .prop(BV_MEMBRO(Codprodutopedido))
          .prop(BV_MEMBRO(Codvendedor), FKPg)
          .prop(BV_MEMBRO(Datahoraimpressao))
          .prop(BV_MEMBRO(Datahorainsercao))
          .prop(BV_MEMBRO(Desconto))
          .prop(BV_MEMBRO(Imei), formatField(200, 0))
          .prop(BV_MEMBRO(Observacoes))
          .prop(BV_MEMBRO(Prioridade), formatField(1, 0))
          .prop(BV_MEMBRO(Quantidade))
          .prop(BV_MEMBRO(Referencia), formatField(100, 0))
          .prop(BV_MEMBRO(Sequenciaapp))
          .prop(BV_MEMBRO(Situacao), formatField(13, 0))
          .prop(BV_MEMBRO(Totalproduto))
          .prop(BV_MEMBRO(Valortotal))
          .prop(BV_MEMBRO(Valorunitario))
          .prop(BV_MEMBRO(Sequenciaacrescimo))
          .prop<&T::Garcon>("Garcon", campo("nome", "", "v"), aliasCampo("garcon"), CampoJoinPg,
                            formatField(41, 0))
          .prop<&T::Codgrupo>("Codgrupo", campo("codgrupo", "", "p"), CampoJoinPg)
          .prop<&T::Codproduto_fachada>("Codproduto_fachada", campo("codproduto_fachada", "", "p"),
                                        CampoJoinPg | IgnoreMy)
          .prop<&T::Grupo>("Grupo", campo("nomegrupo", "", "g"), CampoJoinPg, formatField(120, 0))
          .prop<&T::Descricao>("Descricao", campo("descricao", "", "p"), CampoJoinPg, formatField(50, 0))
          .prop<&T::Tipo>("Tipo", campo("tipo", "", "p"), CampoJoinPg, formatField(20, 0))
          .prop<&T::NaoCobrarTaxa>("NaoCobrarTaxa", campo("naocobrartaxa", "", "p"), CampoJoinPg)
          .prop<&T::Acrescimos>("Acrescimos", campo("acrescimos", ""), IgnorePg | IgnoreMy)
          .prop<&T::Opcoes>("Opcoes", campo("opcoes", ""), IgnorePg | IgnoreMy)
          .prop(BV_MEMBRO(impressao), VazioNull, formatField(1, 0))
          .prop(BV_MEMBRO(MotivoCancelamento), formatField(200, 0))
          .prop(BV_MEMBRO(Rodizio))
          .prop(BV_MEMBRO(BaixouEstoque))
          .prop(BV_MEMBRO(CodProducao), FKPg)
          .prop(BV_MEMBRO(QuantidadeProduto))
          .prop(BV_MEMBRO(CodBaixar), FKPg)
          .prop(BV_MEMBRO(VoltouEstoque))
          .prop(BV_MEMBRO(VersaoApp))
          .prop<&T::IndicadorRodizio>("IndicadorRodizio", campo("indicadorrodizio", "indicadorrodizio", "p"),
                                      CampoJoinPg | IgnoreMy)
          .prop(BV_MEMBRO(Seq_Principal_Adicional))
          .prop(BV_MEMBRO(Codprodutogrupoadicionais), FKPg | IgnoreMy)
          .build();
  return m;
}

// Both layout choices come from the caller, unlike the delivery item, which takes them from the
// settings itself.
QString TProdutoPedido::GetObs(const QString& _IdentificacaoAcrescimo, bool QuebrarLinha) const
{
  // The final false leaves the text without a closing CR LF when QuebrarLinha is off: the note
  // "sem gelo" and the option "Copo alto" give "OBS: sem gelo", CR LF, "OPÇÕES: Copo alto". With
  // QuebrarLinha on, the last line does end with CR LF, so a caller that appends text must handle
  // both endings.
  return pedido::MontaObservacao(Observacoes, Opcoes, Acrescimos, _IdentificacaoAcrescimo, QuebrarLinha,
                                 false);
}
