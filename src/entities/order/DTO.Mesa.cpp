#include "entities/order/DTO.Mesa.h"

using namespace bv;
using T = TMesa;

const EntityMeta& TMesa::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Mesa.TMesa")
          .tabela("mesa", "", "m")
          .relacionamentoPg(
              " left join pedido p on p.codpedido = m.codpedido  left join vendedor v on v.codvendedor = "
              "p.codvendedor  left join producao_pendente_mesa pp on pp.codmesa = m.codmesa  left join "
              "mesa_total_pago tp on tp.codpedido = m.codpedido ")
          .prop(BV_MEMBRO(Codmesa), PKPg)
          .prop(BV_MEMBRO(Nome), formatField(10, 0))
          .prop(BV_MEMBRO(Status), formatField(20, 0))
          .prop(BV_MEMBRO(Nomecliente), formatField(100, 0))
          .prop(BV_MEMBRO(Fecharmesa))
          .prop(BV_MEMBRO(Codpedido), FKPg)
          .prop<&T::Numpessoas>("Numpessoas", campo("numpessoas", "", "p"), CampoJoinPg)
          .prop<&T::Garcom>("Garcom", campo("nome", "", "v"), aliasCampo("garcom"), CampoJoinPg,
                            formatField(41, 0))
          .prop<&T::Pedido>("Pedido", campo("pedido", ""), IgnorePg | IgnoreMy)
          .prop<&T::ProducaoPendente>("ProducaoPendente", campo("producaopendente", "", "pp"), CampoJoinPg)
          .prop<&T::CodVendedor>("CodVendedor", campo("codvendedor", "", "v"), CampoJoinPg)
          .prop<&T::ValorTotalGeral>("ValorTotalGeral", campo("valortotalgeral", "", "p"), CampoJoinPg)
          .prop<&T::TotalPago>("TotalPago", campo("totalpago", "", "tp"), CampoJoinPg)
          .prop(BV_MEMBRO(DataUltimoItem))
          .prop<&T::TelefoneCliente>("TelefoneCliente", campo("telefonecliente", "telefonecliente", "m"))
          .prop<&T::NomeCliente2>("NomeCliente2", campo("nomecliente2", "nomecliente2", "m"),
                                  formatField(100, 0))
          .prop<&T::QtdRodizio>("QtdRodizio", campo("qtdrodizio", "qtdrodizio", "p"), CampoJoinPg | IgnoreMy)
          .build();
  return m;
}
