#include "entities/order/DTO.Pedido.h"

using namespace bv;
using T = TPedido;

namespace {
Campo C(const char* pg, const char* alias = "p")
{
  return campo(QString::fromLatin1(pg), QString(), QString::fromLatin1(alias));
}
} // namespace

const EntityMeta& TPedido::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Pedido.TPedido")
          .tabela("pedido", "", "p")
          .relacionamentoPg(" left join cliente c on c.codcliente = p.codcliente  left join venda v on v.codvenda = "
                            "p.codvenda")
          .prop<&T::CodPedido>("CodPedido", C("codpedido"), PKPg)
          .prop<&T::Acrescimo>("Acrescimo", C("acrescimo"))
          .prop<&T::Acrescimopedido>("Acrescimopedido", C("acrescimopedido"))
          .prop<&T::Cancelado>("Cancelado", C("cancelado"))
          .prop<&T::Codmesa>("Codmesa", C("codmesa"), FKPg)
          .prop<&T::Codvendedor>("Codvendedor", C("codvendedor"), FKPg)
          .prop<&T::Dataemisao>("Dataemisao", C("dataemisao"))
          .prop<&T::Datahoraabertura>("Datahoraabertura", C("datahoraabertura"))
          .prop<&T::Datahorafechamento>("Datahorafechamento", C("datahorafechamento"))
          .prop<&T::Datasaida>("Datasaida", C("datasaida"))
          .prop<&T::Descontopedido>("Descontopedido", C("descontopedido"))
          .prop<&T::Exportado>("Exportado", C("exportado"))
          .prop<&T::Fechado>("Fechado", C("fechado"))
          .prop<&T::Horasaida>("Horasaida", C("horasaida"), formatField(5, 0))
          .prop<&T::Localizacao>("Localizacao", C("localizacao"), formatField(10, 0))
          .prop<&T::Numpessoas>("Numpessoas", C("numpessoas"))
          .prop<&T::Troco>("Troco", C("troco"))
          .prop<&T::Valortotalcomissao>("Valortotalcomissao", C("valortotalcomissao"))
          .prop<&T::Valortotalnf>("Valortotalnf", C("valortotalnf"))
          .prop<&T::Valortotalproduto>("Valortotalproduto", C("valortotalproduto"))
          .prop<&T::ValortotalProd>("ValortotalProd", C("valortotalprod"))
          .prop<&T::Zerarcomissao>("Zerarcomissao", C("zerarcomissao"))
          .prop<&T::ValorTotalGeral>("ValorTotalGeral", C("valortotalgeral"))
          .prop<&T::Produtos>("Produtos", campo("produtos", ""), IgnorePg | IgnoreMy)
          .prop<&T::Pagamentos>("Pagamentos", campo("pagamentos", ""), IgnorePg | IgnoreMy)
          .prop<&T::Situacao>("Situacao", C("situacao"), formatField(100, 0))
          .prop<&T::MotivoCancelamentoPedido>("MotivoCancelamentoPedido", C("motivocancelamentopedido"),
                                              formatField(255, 0))
          .prop<&T::NomeMesaCliente>("NomeMesaCliente", C("nomemesacliente"), formatField(100, 0))
          .prop<&T::CodCliente>("CodCliente", C("codcliente"), FKPg)
          .prop<&T::CodVenda>("CodVenda", C("codvenda"), FKPg)
          .prop<&T::CnpjCpf>("CnpjCpf", C("cnpjcpf"), formatField(18, 0))
          .prop<&T::RazaoSocialNome>("RazaoSocialNome", C("razaosocialnome", "c"), CampoJoinPg)
          .prop<&T::NumeroNf>("NumeroNf", C("numeronf", "v"), CampoJoinPg)
          .prop<&T::Dfe_Status>("Dfe_Status", C("dfe_status", "v"), CampoJoinPg)
          .prop<&T::Telefone>("Telefone", C("telefone", "c"), CampoJoinPg)
          .prop<&T::Email>("Email", C("email", "c"), CampoJoinPg)
          .prop<&T::CodCupomDesconto>("CodCupomDesconto", C("codcupomdesconto"), FKPg | IgnoreMy)
          .prop<&T::ValorCupomDesconto>("ValorCupomDesconto", C("valorcupomdesconto"), IgnoreMy)
          .prop<&T::TelefoneCliente>("TelefoneCliente", campo("telefonecliente", "telefonecliente", "p"), IgnoreMy)
          .prop<&T::QtdRodizio>("QtdRodizio", campo("qtdrodizio", "qtdrodizio", "p"), IgnoreMy)
          .prop<&T::NomeCliente2>("NomeCliente2", campo("nomecliente2", "nomecliente2", "p"), formatField(100, 0))
          .build();
  return m;
}
