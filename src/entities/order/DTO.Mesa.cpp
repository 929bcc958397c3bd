#include "entities/order/DTO.Mesa.h"

using namespace bv;
using T = TMesa;

namespace {
Campo C(const char* pg, const char* alias = "m")
{
  return campo(QString::fromLatin1(pg), QString(), QString::fromLatin1(alias));
}
} // namespace

const EntityMeta& TMesa::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Mesa.TMesa")
          .tabela("mesa", "", "m")
          .relacionamentoPg(" left join pedido p on p.codpedido = m.codpedido  left join vendedor v on v.codvendedor = "
                            "p.codvendedor  left join producao_pendente_mesa pp on pp.codmesa = m.codmesa  left join "
                            "mesa_total_pago tp on tp.codpedido = m.codpedido ")
          .prop<&T::Codmesa>("Codmesa", C("codmesa"), PKPg)
          .prop<&T::Nome>("Nome", C("nome"), formatField(10, 0))
          .prop<&T::Status>("Status", C("status"), formatField(20, 0))
          .prop<&T::Nomecliente>("Nomecliente", C("nomecliente"), formatField(100, 0))
          .prop<&T::Fecharmesa>("Fecharmesa", C("fecharmesa"))
          .prop<&T::Codpedido>("Codpedido", C("codpedido"), FKPg)
          .prop<&T::Numpessoas>("Numpessoas", C("numpessoas", "p"), CampoJoinPg)
          .prop<&T::Garcom>("Garcom", C("nome", "v"), aliasCampo("garcom"), CampoJoinPg, formatField(41, 0))
          .prop<&T::Pedido>("Pedido", campo("pedido", ""), IgnorePg | IgnoreMy)
          .prop<&T::ProducaoPendente>("ProducaoPendente", C("producaopendente", "pp"), CampoJoinPg)
          .prop<&T::CodVendedor>("CodVendedor", C("codvendedor", "v"), CampoJoinPg)
          .prop<&T::ValorTotalGeral>("ValorTotalGeral", C("valortotalgeral", "p"), CampoJoinPg)
          .prop<&T::TotalPago>("TotalPago", C("totalpago", "tp"), CampoJoinPg)
          .prop<&T::DataUltimoItem>("DataUltimoItem", C("dataultimoitem"))
          .prop<&T::TelefoneCliente>("TelefoneCliente", campo("telefonecliente", "telefonecliente", "m"))
          .prop<&T::NomeCliente2>("NomeCliente2", campo("nomecliente2", "nomecliente2", "m"), formatField(100, 0))
          .prop<&T::QtdRodizio>("QtdRodizio", campo("qtdrodizio", "qtdrodizio", "p"), CampoJoinPg | IgnoreMy)
          .build();
  return m;
}

const EntityMeta& TAcaoMesa::Meta()
{
  static const EntityMeta& m = entity<TAcaoMesa>("DTO.AcaoMesa.TAcaoMesa")
                                   .prop<&TAcaoMesa::Acao>("Acao", campo("acao", ""))
                                   .prop<&TAcaoMesa::Mensagem>("Mensagem", campo("mensagem", ""))
                                   .prop<&TAcaoMesa::Mesa>("Mesa", campo("mesa", ""))
                                   .build();
  return m;
}
