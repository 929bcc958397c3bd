#include "entities/order/DTO.PedidoVenda.h"

#include <cmath>

using namespace bv;
using T = TPedidoVenda;

const EntityMeta& TPedidoVenda::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.PedidoVenda.TPedidoVenda")
          .tabela("pedidovenda", "", "pv")
          .relacionamentoPg(" inner join cliente c on c.codcliente=pv.codcliente  left join formapagamento fp on "
                            "fp.codformapagamento=pv.codformapagamento ")
          .prop(BV_MEMBRO(Codpedidovenda), PKPg)
          .prop(BV_MEMBRO(Idnuvem))
          .prop(BV_MEMBRO(Codpedidoweb))
          .prop(BV_MEMBRO(Pedidoexportadonuvem))
          .prop(BV_MEMBRO(Codcliente), FKPg)
          .prop(BV_MEMBRO(Codvendedor), FKPg)
          .prop(BV_MEMBRO(Tipo), formatField(1, 0))
          .prop(BV_MEMBRO(Status), formatField(2, 0))
          .prop(BV_MEMBRO(Condicional), formatField(1, 0))
          .prop(BV_MEMBRO(Dataentrega))
          .prop(BV_MEMBRO(Datapedido))
          .prop(BV_MEMBRO(Horapedido))
          .prop(BV_MEMBRO(Valortotalprodutos), formatField(15, 4))
          .prop(BV_MEMBRO(Acrescimo), formatField(15, 2))
          .prop(BV_MEMBRO(Desconto), formatField(15, 2))
          .prop(BV_MEMBRO(Valortotalpedido), formatField(15, 4))
          .prop(BV_MEMBRO(Observacao), formatField(255, 0))
          .prop(BV_MEMBRO(Faturamento), formatField(10, 0))
          .prop(BV_MEMBRO(Stpedido))
          .prop(BV_MEMBRO(Tipobonificacaoapp))
          .prop(BV_MEMBRO(QtdProduto))
          .prop(BV_MEMBRO(QtdTotal))
          .prop<&T::Razaosocialnome>("Razaosocialnome", campo("razaosocialnome", "", "c"), CampoJoinPg,
                                     formatField(65, 0))
          .prop(BV_MEMBRO(ValorSt), formatField(15, 4))
          .prop(BV_MEMBRO(DescontoPorcentagem), formatField(10, 4))
          .prop(BV_MEMBRO(AcrescimoPorcentagem), formatField(10, 4))
          .prop(BV_MEMBRO(CodFormaPagamento), FKPg)
          .prop(BV_MEMBRO(Contagem))
          .prop<&T::FormaPagamento>("FormaPagamento", campo("descricao", "", "fp"), aliasCampo("formapagamento"),
                                    CampoJoinPg, formatField(40, 0))
          .prop(BV_MEMBRO(IdApp))
          .prop(BV_MEMBRO(Imei), formatField(200, 0))
          .prop(BV_MEMBRO(Created_at))
          .prop(BV_MEMBRO(Updated_at))
          .prop(BV_MEMBRO(Entrega))
          .prop(BV_MEMBRO(TaxaDeEntrega))
          .prop(BV_MEMBRO(CodVenda), FKPg)
          .prop(BV_MEMBRO(CodCupomDesconto), FKPg)
          .prop(BV_MEMBRO(ValorCupomDesconto))
          .prop(BV_MEMBRO(NumeroNfEcf), VazioNull, formatField(10, 0))
          .prop(BV_MEMBRO(ProntaEntrega))
          .prop(BV_MEMBRO(DescontoAcrescimo))
          .prop(BV_MEMBRO(Total_Deb_Cred))
          .build();
  return m;
}

double TPedidoVenda::DescontoAcrescimoLiquido() const
{
  return std::abs(DescontoAcrescimo) > 0 ? DescontoAcrescimo : Acrescimo - Desconto;
}
