#include "entities/company/DTO.Cliente.h"

using namespace bv;
using T = TCliente;

namespace {
// The reads join other tables, so every column names its table: the customer's alias "c" unless given.
Campo C(const char* pg, const char* my, const char* alias = "c", const char* aliasMy = "")
{
  return campo(QString::fromLatin1(pg), QString::fromLatin1(my), QString::fromLatin1(alias),
               QString::fromLatin1(aliasMy));
}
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
          .prop<&T::ID>("ID", C("id", "id"), AutoIncMy | IgnorePg | PKMy)
          .prop<&T::Codcliente>("Codcliente", C("codcliente", "codcliente"), AutoIncPG | PKPg | PKMy)
          .prop<&T::Codvendedor>("Codvendedor", C("codvendedor", "codvendedor"), FKPg | FKMy)
          .prop<&T::Razaosocialnome>("Razaosocialnome", C("razaosocialnome", "razao_social"), F(65))
          .prop<&T::Nomefantasia>("Nomefantasia", C("nomefantasia", "nome_fantasia"), F(41))
          .prop<&T::Contato>("Contato", C("contato", "contato"), F(30))
          .prop<&T::Cep>("Cep", C("cep", "cep"), F(9))
          .prop<&T::Logradouro>("Logradouro", C("logradouro", "rua"), F(41))
          .prop<&T::Numero>("Numero", C("numero", "numero"), F(20))
          .prop<&T::Complemento>("Complemento", C("complemento", "complemento"), F(40))
          .prop<&T::Bairro>("Bairro", C("bairro", "bairro"), F(41))
          .prop<&T::Telefone>("Telefone", C("telefone", "telefone"), F(14))
          .prop<&T::Fax>("Fax", C("fax", "fax"), F(14))
          .prop<&T::Celular>("Celular", C("celular", "celular"), F(14))
          .prop<&T::Inscricaoestadualrg>("Inscricaoestadualrg", C("inscricaoestadualrg", "ie_rg"), F(20))
          .prop<&T::Inscricaomunicipal>("Inscricaomunicipal", C("inscricaomunicipal", "inscricaomunicipal"),
                                        F(10))
          .prop<&T::Rt_indfinal>("Rt_indfinal", C("rt_indfinal", "rt_indfinal"), F(40))
          .prop<&T::Rt_tpentegov>("Rt_tpentegov", C("rt_tpentegov", "rt_tpentegov"), F(40))
          .prop<&T::Email>("Email", C("email", "email"), F(1000))
          .prop<&T::Cnpjcpf>("Cnpjcpf", C("cnpjcpf", "cpf_cnpj"), F(18))
          .prop<&T::Tipopreco>("Tipopreco", C("tipopreco", "tipopreco"), F(15))
          .prop<&T::Exibirnodispositivo>("Exibirnodispositivo",
                                         C("exibirnodispositivo", "exibirnodispositivo"))
          .prop<&T::Inativo>("Inativo", C("inativo", "inativo"))
          .prop<&T::Acrescimoindividual>("Acrescimoindividual",
                                         C("acrescimoindividual", "acrescimoindividual"))
          .prop<&T::Pedidocomst>("Pedidocomst", C("pedidocomst", "pedidocomst"))
          .prop<&T::Codcidade>("Codcidade", C("codcidade", "cidade_id"))
          .prop<&T::CodigoMunicipio>("CodigoMunicipio", C("codigomunicipio", "codigo", "cid"),
                                     CampoJoinPg | CampoJoinMy)
          .prop<&T::Nomecidade>("Nomecidade", C("nomecidade", "nome", "cid"), F(41),
                                CampoJoinPg | CampoJoinMy)
          .prop<&T::Uf>("Uf", C("uf", "uf", "cid"), F(2), CampoJoinPg | CampoJoinMy)
          .prop<&T::Created_at>("Created_at", C("created_at", "created_at"))
          .prop<&T::Updated_at>("Updated_at", C("updated_at", "updated_at"))
          .prop<&T::Idapp>("Idapp", C("idapp", "idapp"))
          .prop<&T::Imei>("Imei", C("imei", "imei"), F(200))
          .prop<&T::Empresa_id>("Empresa_id", C("empresa_id", "empresa_id"), IgnorePg | PKMy)
          .prop<&T::Regiao>("Regiao", C("regiao", "regiao", "cid"), F(50), CampoJoinPg | CampoJoinMy)
          .prop<&T::CodigoOriginal>("CodigoOriginal", C("codigooriginal", "codigooriginal"), IgnoreMy)
          .prop<&T::TipoAssinante>("TipoAssinante", C("tipoassinante", "tipoassinante"), F(30), IgnoreMy)
          .prop<&T::CodTabelaPreco>("CodTabelaPreco", C("codtabelapreco", "codtabelapreco"))
          .prop<&T::NomeRota>("NomeRota", C("nomerota", "nomerota", "r", "c"), CampoJoinPg)
          .prop<&T::AnotaAi_Id>("AnotaAi_Id", C("anotaai_id", "anotaai_id"), IgnoreMy)
          .prop<&T::PontoReferencia>("PontoReferencia", C("pontoreferencia", "pontoreferencia"), IgnoreMy,
                                     F(41))
          .prop<&T::AnotaAi_Phone>("AnotaAi_Phone", C("anotaai_phone", "anotaai_phone"), IgnoreMy)
          .prop<&T::DataAlvara>("DataAlvara", C("dataalvara", "dataalvara"))
          .prop<&T::EntregaCnpjCpf>("EntregaCnpjCpf", C("entrega_cnpjcpf", ""), IgnoreMy, F(14))
          .prop<&T::EntregaXNome>("EntregaXNome", C("entrega_xnome", ""), IgnoreMy, F(60))
          .prop<&T::EntregaLogradouro>("EntregaLogradouro", C("entrega_logradouro", ""), IgnoreMy, F(60))
          .prop<&T::EntregaNumero>("EntregaNumero", C("entrega_numero", ""), IgnoreMy, F(60))
          .prop<&T::EntregaComplemento>("EntregaComplemento", C("entrega_complemento", ""), IgnoreMy, F(60))
          .prop<&T::EntregaBairro>("EntregaBairro", C("entrega_bairro", ""), IgnoreMy, F(60))
          .prop<&T::EntregaCodCidade>("EntregaCodCidade", C("entrega_codcidade", ""), IgnoreMy)
          .prop<&T::EntregaCep>("EntregaCep", C("entrega_cep", ""), IgnoreMy, F(8))
          .prop<&T::EntregaTelefone>("EntregaTelefone", C("entrega_telefone", ""), IgnoreMy, F(14))
          .prop<&T::EntregaEmail>("EntregaEmail", C("entrega_email", ""), IgnoreMy, F(60))
          .prop<&T::EntregaIE>("EntregaIE", C("entrega_ie", ""), IgnoreMy, F(14))
          .build();
  return m;
}
