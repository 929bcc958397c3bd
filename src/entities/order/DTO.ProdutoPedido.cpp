#include "entities/order/DTO.ProdutoPedido.h"

#include "entities/order/uObservacaoItem.h"

using namespace bv;
using T = TProdutoPedido;

namespace {
Campo C(const char* pg, const char* alias = "pp")
{
  return campo(QString::fromLatin1(pg), QString(), QString::fromLatin1(alias));
}
} // namespace

const EntityMeta& TProdutoPedido::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.ProdutoPedido.TProdutoPedido")
          .tabela("produtopedido", "", "pp")
          .relacionamentoPg(" inner join produto p on p.codproduto=pp.codproduto  left join vendedor v on "
                            "v.codvendedor = pp.codvendedor  left join grupo g on g.codgrupo = p.codgrupo ")
          .prop<&T::Sequencia>("Sequencia", C("sequencia"), PKPg)
          .prop<&T::Codproduto>("Codproduto", C("codproduto"), FKPg)
          .prop<&T::Codpedido>("Codpedido", C("codpedido"), FKPg)
          .prop<&T::Acrescimo>("Acrescimo", C("acrescimo"))
          .prop<&T::Codmesaorigem>("Codmesaorigem", C("codmesaorigem"), FKPg)
          .prop<&T::Codprodutopedido>("Codprodutopedido", C("codprodutopedido"))
          .prop<&T::Codvendedor>("Codvendedor", C("codvendedor"), FKPg)
          .prop<&T::Datahoraimpressao>("Datahoraimpressao", C("datahoraimpressao"))
          .prop<&T::Datahorainsercao>("Datahorainsercao", C("datahorainsercao"))
          .prop<&T::Desconto>("Desconto", C("desconto"))
          .prop<&T::Imei>("Imei", C("imei"), formatField(200, 0))
          .prop<&T::Observacoes>("Observacoes", C("observacoes"))
          .prop<&T::Prioridade>("Prioridade", C("prioridade"), formatField(1, 0))
          .prop<&T::Quantidade>("Quantidade", C("quantidade"))
          .prop<&T::Referencia>("Referencia", C("referencia"), formatField(100, 0))
          .prop<&T::Sequenciaapp>("Sequenciaapp", C("sequenciaapp"))
          .prop<&T::Situacao>("Situacao", C("situacao"), formatField(13, 0))
          .prop<&T::Totalproduto>("Totalproduto", C("totalproduto"))
          .prop<&T::Valortotal>("Valortotal", C("valortotal"))
          .prop<&T::Valorunitario>("Valorunitario", C("valorunitario"))
          .prop<&T::Sequenciaacrescimo>("Sequenciaacrescimo", C("sequenciaacrescimo"))
          .prop<&T::Garcon>("Garcon", C("nome", "v"), aliasCampo("garcon"), CampoJoinPg, formatField(41, 0))
          .prop<&T::Codgrupo>("Codgrupo", C("codgrupo", "p"), CampoJoinPg)
          .prop<&T::Codproduto_fachada>("Codproduto_fachada", C("codproduto_fachada", "p"), CampoJoinPg | IgnoreMy)
          .prop<&T::Grupo>("Grupo", C("nomegrupo", "g"), CampoJoinPg, formatField(120, 0))
          .prop<&T::Descricao>("Descricao", C("descricao", "p"), CampoJoinPg, formatField(50, 0))
          .prop<&T::Tipo>("Tipo", C("tipo", "p"), CampoJoinPg, formatField(20, 0))
          .prop<&T::NaoCobrarTaxa>("NaoCobrarTaxa", C("naocobrartaxa", "p"), CampoJoinPg)
          .prop<&T::Acrescimos>("Acrescimos", campo("acrescimos", ""), IgnorePg | IgnoreMy)
          .prop<&T::Opcoes>("Opcoes", campo("opcoes", ""), IgnorePg | IgnoreMy)
          .prop<&T::impressao>("impressao", C("impressao"), VazioNull, formatField(1, 0))
          .prop<&T::MotivoCancelamento>("MotivoCancelamento", C("motivocancelamento"), formatField(200, 0))
          .prop<&T::Rodizio>("Rodizio", C("rodizio"))
          .prop<&T::BaixouEstoque>("BaixouEstoque", C("baixouestoque"))
          .prop<&T::CodProducao>("CodProducao", C("codproducao"), FKPg)
          .prop<&T::QuantidadeProduto>("QuantidadeProduto", C("quantidadeproduto"))
          .prop<&T::CodBaixar>("CodBaixar", C("codbaixar"), FKPg)
          .prop<&T::VoltouEstoque>("VoltouEstoque", C("voltouestoque"))
          .prop<&T::VersaoApp>("VersaoApp", C("versaoapp"))
          .prop<&T::IndicadorRodizio>("IndicadorRodizio",
                                      campo("indicadorrodizio", "indicadorrodizio", "p"), CampoJoinPg | IgnoreMy)
          .prop<&T::Seq_Principal_Adicional>("Seq_Principal_Adicional", C("seq_principal_adicional"))
          .prop<&T::Codprodutogrupoadicionais>("Codprodutogrupoadicionais", C("codprodutogrupoadicionais"),
                                               FKPg | IgnoreMy)
          .build();
  return m;
}

QString TProdutoPedido::GetObs(const QString& _IdentificacaoAcrescimo, bool QuebrarLinha) const
{
  return pedido::MontaObservacao(Observacoes, Opcoes, Acrescimos, _IdentificacaoAcrescimo, QuebrarLinha, false);
}
