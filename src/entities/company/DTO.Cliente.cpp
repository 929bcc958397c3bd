#include "entities/company/DTO.Cliente.h"

using namespace bv;
using T = TCliente;

namespace {
FormatField F(int size)
{
  return formatField(size, 0);
}
} // namespace

const EntityMeta& TCliente::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Cliente.TCliente")
          .tabela("cliente", "clientes", "c")
          .relacionamentoPg(" inner JOIN cidade cid ON cid.codcidade = c.codcidade  left join rota r on "
                            "r.codrota = c.codrota ")
          .relacionamentoMy("inner join cidades cid on cid.id = c.cidade_id")
          .prop(BV_MEMBRO(ID), AutoIncMy | IgnorePg | PKMy)
          .prop(BV_MEMBRO(Codcliente), AutoIncPG | PKPg | PKMy)
          .prop(BV_MEMBRO(Codvendedor), FKPg | FKMy)
          .prop<&T::Razaosocialnome>("Razaosocialnome", campo("razaosocialnome", "razao_social", "c"), F(65))
          .prop<&T::Nomefantasia>("Nomefantasia", campo("nomefantasia", "nome_fantasia", "c"), F(41))
          .prop(BV_MEMBRO(Contato), F(30))
          .prop(BV_MEMBRO(Cep), F(9))
          .prop<&T::Logradouro>("Logradouro", campo("logradouro", "rua", "c"), F(41))
          .prop(BV_MEMBRO(Numero), F(20))
          .prop(BV_MEMBRO(Complemento), F(40))
          .prop(BV_MEMBRO(Bairro), F(41))
          .prop(BV_MEMBRO(Telefone), F(14))
          .prop(BV_MEMBRO(Fax), F(14))
          .prop(BV_MEMBRO(Celular), F(14))
          .prop<&T::Inscricaoestadualrg>("Inscricaoestadualrg", campo("inscricaoestadualrg", "ie_rg", "c"),
                                         F(20))
          .prop(BV_MEMBRO(Inscricaomunicipal), F(10))
          .prop(BV_MEMBRO(Rt_indfinal), F(40))
          .prop(BV_MEMBRO(Rt_tpentegov), F(40))
          .prop(BV_MEMBRO(Email), F(1000))
          .prop<&T::Cnpjcpf>("Cnpjcpf", campo("cnpjcpf", "cpf_cnpj", "c"), F(18))
          .prop(BV_MEMBRO(Tipopreco), F(15))
          .prop(BV_MEMBRO(Exibirnodispositivo))
          .prop(BV_MEMBRO(Inativo))
          .prop(BV_MEMBRO(Acrescimoindividual))
          .prop(BV_MEMBRO(Pedidocomst))
          .prop<&T::Codcidade>("Codcidade", campo("codcidade", "cidade_id", "c"))
          .prop<&T::CodigoMunicipio>("CodigoMunicipio", campo("codigomunicipio", "codigo", "cid"),
                                     CampoJoinPg | CampoJoinMy)
          .prop<&T::Nomecidade>("Nomecidade", campo("nomecidade", "nome", "cid"), F(41),
                                CampoJoinPg | CampoJoinMy)
          .prop<&T::Uf>("Uf", campo("uf", "uf", "cid"), F(2), CampoJoinPg | CampoJoinMy)
          .prop(BV_MEMBRO(Created_at))
          .prop(BV_MEMBRO(Updated_at))
          .prop(BV_MEMBRO(Idapp))
          .prop(BV_MEMBRO(Imei), F(200))
          .prop(BV_MEMBRO(Empresa_id), IgnorePg | PKMy)
          .prop<&T::Regiao>("Regiao", campo("regiao", "regiao", "cid"), F(50), CampoJoinPg | CampoJoinMy)
          .prop(BV_MEMBRO(CodigoOriginal), IgnoreMy)
          .prop(BV_MEMBRO(TipoAssinante), F(30), IgnoreMy)
          .prop(BV_MEMBRO(CodTabelaPreco))
          .prop<&T::NomeRota>("NomeRota", campo("nomerota", "nomerota", "r", "c"), CampoJoinPg)
          .prop(BV_MEMBRO(AnotaAi_Id), IgnoreMy)
          .prop(BV_MEMBRO(PontoReferencia), IgnoreMy, F(41))
          .prop(BV_MEMBRO(AnotaAi_Phone), IgnoreMy)
          .prop(BV_MEMBRO(DataAlvara))
          .prop<&T::EntregaCnpjCpf>("EntregaCnpjCpf", campo("entrega_cnpjcpf", "", "c"), IgnoreMy, F(14))
          .prop<&T::EntregaXNome>("EntregaXNome", campo("entrega_xnome", "", "c"), IgnoreMy, F(60))
          .prop<&T::EntregaLogradouro>("EntregaLogradouro", campo("entrega_logradouro", "", "c"), IgnoreMy,
                                       F(60))
          .prop<&T::EntregaNumero>("EntregaNumero", campo("entrega_numero", "", "c"), IgnoreMy, F(60))
          .prop<&T::EntregaComplemento>("EntregaComplemento", campo("entrega_complemento", "", "c"), IgnoreMy,
                                        F(60))
          .prop<&T::EntregaBairro>("EntregaBairro", campo("entrega_bairro", "", "c"), IgnoreMy, F(60))
          .prop<&T::EntregaCodCidade>("EntregaCodCidade", campo("entrega_codcidade", "", "c"), IgnoreMy)
          .prop<&T::EntregaCep>("EntregaCep", campo("entrega_cep", "", "c"), IgnoreMy, F(8))
          .prop<&T::EntregaTelefone>("EntregaTelefone", campo("entrega_telefone", "", "c"), IgnoreMy, F(14))
          .prop<&T::EntregaEmail>("EntregaEmail", campo("entrega_email", "", "c"), IgnoreMy, F(60))
          .prop<&T::EntregaIE>("EntregaIE", campo("entrega_ie", "", "c"), IgnoreMy, F(14))
          .build();
  return m;
}
