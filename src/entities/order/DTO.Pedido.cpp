#include "entities/order/DTO.Pedido.h"

using namespace bv;
using T = TPedido;

const EntityMeta& TPedido::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Pedido.TPedido")
          .tabela("pedido", "", "p")
          .relacionamentoPg(
              " left join cliente c on c.codcliente = p.codcliente  left join venda v on v.codvenda = "
              "p.codvenda")
          .prop(BV_MEMBRO(CodPedido), PKPg)
          .prop(BV_MEMBRO(Acrescimo))
          .prop(BV_MEMBRO(Acrescimopedido))
          .prop(BV_MEMBRO(Cancelado))
          .prop(BV_MEMBRO(Codmesa), FKPg)
          .prop(BV_MEMBRO(Codvendedor), FKPg)
          .prop(BV_MEMBRO(Dataemisao))
          .prop(BV_MEMBRO(Datahoraabertura))
          .prop(BV_MEMBRO(Datahorafechamento))
          .prop(BV_MEMBRO(Datasaida))
          .prop(BV_MEMBRO(Descontopedido))
          .prop(BV_MEMBRO(Exportado))
          .prop(BV_MEMBRO(Fechado))
          .prop(BV_MEMBRO(Horasaida), formatField(5, 0))
          .prop(BV_MEMBRO(Localizacao), formatField(10, 0))
          .prop(BV_MEMBRO(Numpessoas))
          .prop(BV_MEMBRO(Troco))
          .prop(BV_MEMBRO(Valortotalcomissao))
          .prop(BV_MEMBRO(Valortotalnf))
          .prop(BV_MEMBRO(Valortotalproduto))
          .prop(BV_MEMBRO(ValortotalProd))
          .prop(BV_MEMBRO(Zerarcomissao))
          .prop(BV_MEMBRO(ValorTotalGeral))
          .prop<&T::Produtos>("Produtos", campo("produtos", ""), IgnorePg | IgnoreMy)
          .prop<&T::Pagamentos>("Pagamentos", campo("pagamentos", ""), IgnorePg | IgnoreMy)
          .prop(BV_MEMBRO(Situacao), formatField(100, 0))
          .prop(BV_MEMBRO(MotivoCancelamentoPedido), formatField(255, 0))
          .prop(BV_MEMBRO(NomeMesaCliente), formatField(100, 0))
          .prop(BV_MEMBRO(CodCliente), FKPg)
          .prop(BV_MEMBRO(CodVenda), FKPg)
          .prop(BV_MEMBRO(CnpjCpf), formatField(18, 0))
          .prop<&T::RazaoSocialNome>("RazaoSocialNome", campo("razaosocialnome", "", "c"), CampoJoinPg)
          .prop<&T::NumeroNf>("NumeroNf", campo("numeronf", "", "v"), CampoJoinPg)
          .prop<&T::Dfe_Status>("Dfe_Status", campo("dfe_status", "", "v"), CampoJoinPg)
          .prop<&T::Telefone>("Telefone", campo("telefone", "", "c"), CampoJoinPg)
          .prop<&T::Email>("Email", campo("email", "", "c"), CampoJoinPg)
          .prop(BV_MEMBRO(CodCupomDesconto), FKPg | IgnoreMy)
          .prop(BV_MEMBRO(ValorCupomDesconto), IgnoreMy)
          .prop<&T::TelefoneCliente>("TelefoneCliente", campo("telefonecliente", "telefonecliente", "p"),
                                     IgnoreMy)
          .prop<&T::QtdRodizio>("QtdRodizio", campo("qtdrodizio", "qtdrodizio", "p"), IgnoreMy)
          .prop<&T::NomeCliente2>("NomeCliente2", campo("nomecliente2", "nomecliente2", "p"),
                                  formatField(100, 0))
          .build();
  return m;
}
