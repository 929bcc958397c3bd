#include "entities/order/DTO.PedidoVenda.h"

#include <cmath>

using namespace bv;
using T = TPedidoVenda;

const EntityMeta& TPedidoVenda::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.PedidoVenda.TPedidoVenda")
          .tabela("pedidovenda", "vendas", "pv")
          .relacionamentoPg(" inner join cliente c on c.codcliente=pv.codcliente  left join formapagamento fp on "
                            "fp.codformapagamento=pv.codformapagamento ")
          .relacionamentoMy(" inner join clientes c on c.id = pv.cliente_id  left join forma_pagamento_apps fp on "
                            "fp.id = pv.formapagamentoapp_id ")
          .prop<&T::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id", "pv"), IgnorePg | PKMy)
          .prop(BV_MEMBRO(Codpedidovenda), PKPg)
          .prop<&T::Idnuvem>("Idnuvem", campo("idnuvem", "id", "pv"), PKMy | AutoIncMy)
          .prop<&T::Codpedidoweb>("Codpedidoweb", campo("codpedidoweb", "", "pv"), IgnoreMy)
          .prop<&T::Pedidoexportadonuvem>("Pedidoexportadonuvem", campo("pedidoexportadonuvem", "", "pv"),
                                          IgnoreMy)
          .prop(BV_MEMBRO(Codcliente), FKPg)
          .prop(BV_MEMBRO(Cliente_ID), IgnorePg | FKMy)
          .prop(BV_MEMBRO(Codvendedor), FKPg | FKMy)
          .prop(BV_MEMBRO(Usuario_id), IgnorePg | FKMy)
          .prop(BV_MEMBRO(Tipo), formatField(1, 0))
          .prop<&T::Status>("Status", campo("status", "status_pedido", "pv"), formatField(2, 0))
          .prop(BV_MEMBRO(Condicional), formatField(1, 0))
          .prop(BV_MEMBRO(Dataentrega))
          .prop<&T::Datapedido>("Datapedido", campo("datapedido", "data_registro", "pv"))
          .prop(BV_MEMBRO(Horapedido))
          .prop<&T::Valortotalprodutos>("Valortotalprodutos", campo("valortotalprodutos", "total_produtos", "pv"),
                                        formatField(15, 4))
          .prop(BV_MEMBRO(Acrescimo), formatField(15, 2))
          .prop(BV_MEMBRO(Desconto), formatField(15, 2))
          .prop<&T::Valortotalpedido>("Valortotalpedido", campo("valortotalpedido", "valor_total", "pv"),
                                      formatField(15, 4))
          .prop(BV_MEMBRO(Observacao), formatField(255, 0))
          .prop(BV_MEMBRO(Faturamento), formatField(10, 0))
          .prop(BV_MEMBRO(Stpedido))
          .prop(BV_MEMBRO(Tipobonificacaoapp))
          .prop(BV_MEMBRO(QtdProduto))
          .prop(BV_MEMBRO(QtdTotal))
          .prop<&T::Razaosocialnome>("Razaosocialnome", campo("razaosocialnome", "razao_social", "c"),
                                     CampoJoinPg | CampoJoinMy,
                                     formatField(65, 0))
          .prop<&T::ValorSt>("ValorSt", campo("valorst", "valor_st", "pv"), formatField(15, 4))
          .prop(BV_MEMBRO(DescontoPorcentagem), formatField(10, 4))
          .prop(BV_MEMBRO(AcrescimoPorcentagem), formatField(10, 4))
          .prop(BV_MEMBRO(CodFormaPagamento), FKPg | FKMy)
          .prop(BV_MEMBRO(FormaPagamentoApp_Id), IgnorePg | FKMy)
          .prop(BV_MEMBRO(Contagem))
          .prop<&T::FormaPagamento>("FormaPagamento", campo("descricao", "descricao", "fp"),
                                    aliasCampo("formapagamento"), CampoJoinPg | CampoJoinMy, formatField(40, 0))
          .prop(BV_MEMBRO(IdApp))
          .prop(BV_MEMBRO(Imei), formatField(200, 0))
          .prop(BV_MEMBRO(Natureza_Id), IgnorePg | FKMy)
          .prop(BV_MEMBRO(Estado), IgnorePg, formatField(20, 0))
          .prop(BV_MEMBRO(Tipo_Pagamento), IgnorePg, formatField(2, 0))
          .prop(BV_MEMBRO(Created_at))
          .prop(BV_MEMBRO(Updated_at))
          .prop<&T::CodMovimentoAcumulado>("CodMovimentoAcumulado",
                                           campo("codmovimentoacumulado", "abertura_id", "pv"), IgnorePg | FKMy)
          .prop(BV_MEMBRO(Codmovimentoapp), IgnorePg)
          .prop(BV_MEMBRO(Entrega), IgnoreMy)
          .prop(BV_MEMBRO(TaxaDeEntrega), IgnoreMy)
          .prop(BV_MEMBRO(CodVenda), IgnoreMy | FKPg)
          .prop(BV_MEMBRO(CodCupomDesconto), FKPg | IgnoreMy)
          .prop(BV_MEMBRO(ValorCupomDesconto), IgnoreMy)
          .prop<&T::NumeroNfEcf>("NumeroNfEcf", campo("numeronfecf", "", "pv"), IgnoreMy | VazioNull)
          .prop(BV_MEMBRO(ProntaEntrega))
          .prop(BV_MEMBRO(DescontoAcrescimo), IgnoreMy)
          .prop(BV_MEMBRO(Total_Deb_Cred))
          .build();
  return m;
}

double TPedidoVenda::DescontoAcrescimoLiquido() const
{
  return std::abs(DescontoAcrescimo) > 0 ? DescontoAcrescimo : Acrescimo - Desconto;
}
