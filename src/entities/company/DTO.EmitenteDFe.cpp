#include "entities/company/DTO.EmitenteDFe.h"

#include "platform/xml/KitStrings.h"

using namespace bv;
using T = TEmitenteDFe;

const EntityMeta& TEmitenteDFe::Meta()
{
  // The city, the regime code and the accountant come from joined rows: read, never written. The
  // accountant is the one with the lowest key.
  static const EntityMeta& m =
      entity<T>("DTO.EmitenteDFe.TEmitenteDFe")
          .tabela("emitente", "empresas", "e")
          .relacionamentoPg(
              " inner join cidade c on c.codcidade=e.codcidade "
              "  inner join vcrtemitente cr on cr.codemitente = e.codemitente "
              " left join lateral (select * from contador order by codcontador limit 1) cont on true ")
          .relacionamentoMy(" left join config_notas c on c.empresa_id = e.id "
                            "left join tributacaos t on t.empresa_id = e.id")
          .prop<&T::Empresa_id>("Empresa_id", campo("empresa_id", "id", "e"), IgnorePg | PKMy)
          .prop<&T::Razaosocial>("Razaosocial", campo("razaosocial", "nome", "e"))
          .prop<&T::Nomefantasia>("Nomefantasia", campo("nomefantasia", "nome_fantasia", "e"))
          .prop<&T::Cep>("Cep", campo("cep", "cep", "e", "c"), CampoJoinMy)
          .prop<&T::Logradouro>("Logradouro", campo("logradouro", "logradouro", "e", "c"), CampoJoinMy)
          .prop<&T::Numero>("Numero", campo("numero", "numero", "e", "c"), CampoJoinMy)
          .prop<&T::Complemento>("Complemento", campo("complemento", "complemento", "e", "c"), CampoJoinMy)
          .prop<&T::Bairro>("Bairro", campo("bairro", "bairro", "e", "c"), CampoJoinMy)
          .prop<&T::Telefone>("Telefone", campo("telefone", "telefone", "e"), CampoJoinMy)
          .prop<&T::Cnpjcpf>("Cnpjcpf", campo("cnpjcpf", "cnpj", "e"))
          .prop<&T::Inscricaoestadualrg>("Inscricaoestadualrg", campo("inscricaoestadualrg", "ie", "e", "c"),
                                         CampoJoinMy)
          .prop<&T::Inscricaomunicipal>(
              "Inscricaomunicipal", campo("inscricaomunicipal", "inscricao_municipal", "e", "c"), CampoJoinMy)
          .prop<&T::Cnaeprimario>("Cnaeprimario", campo("cnaeprimario", "", "e"), IgnoreMy)
          .prop<&T::Nomecidade>("Nomecidade", campo("nomecidade", "municipio", "c", "c"),
                                CampoJoinPg | CampoJoinMy)
          .prop<&T::Uf>("Uf", campo("uf", "UF", "c", "c"), CampoJoinPg | CampoJoinMy)
          .prop<&T::Codigomunicipio>("Codigomunicipio", campo("codigomunicipio", "codMun", "c", "c"),
                                     CampoJoinPg | CampoJoinMy)
          .prop<&T::Crt>("Crt", campo("crt", ""), IgnoreMy | CampoJoinPg)
          .prop<&T::Contador_BaixarXml>("Contador_BaixarXml", campo("baixarxml", "", "cont"),
                                        IgnoreMy | CampoJoinPg, aliasCampo("contador_baixarxml"))
          .prop<&T::Contador_Cnpj>("Contador_Cnpj", campo("cnpj", "", "cont"), IgnoreMy | CampoJoinPg,
                                   aliasCampo("contador_cnpj"))
          .prop<&T::Contador_Cpf>("Contador_Cpf", campo("cpf", "", "cont"), IgnoreMy | CampoJoinPg,
                                  aliasCampo("contador_cpf"))
          .prop<&T::CodUltimoModelo>("CodUltimoModelo", campo("codultimomodelo", "", "e"), IgnoreMy | FKPg)
          .prop<&T::Regime>("Regime", campo("regime", "regime", "t"), IgnorePg | CampoJoinMy)
          .prop<&T::Email>("Email", campo("email", "email", "e"))
          .prop<&T::CodEmitente>("CodEmitente", campo("codemitente", "", "e"), IgnoreMy)
          .build();
  return m;
}

QString TEmitenteDFe::CnpjCpf_OnlyNumber() const
{
  return kit::OnlyAlphaNum(Cnpjcpf).toUpper();
}

QString TEmitenteDFe::UF_Extenso() const
{
  static const std::pair<const char*, const char*> estados[] = {
      {"AC", "Acre"},        {"AL", "Alagoas"},   {"AM", "Amazonas"},          {"AP", "Amapá"},
      {"BA", "Bahia"},       {"CE", "Ceará"},     {"DF", "Distrito Federal"},  {"ES", "Espírito Santo"},
      {"GO", "Goiás"},       {"MA", "Maranhão"},  {"MG", "Minas Gerais"},      {"MS", "Mato Grosso do Sul"},
      {"MT", "Mato Grosso"}, {"PA", "Pará"},      {"PB", "Paraíba"},           {"PE", "Pernambuco"},
      {"PI", "Piauí"},       {"PR", "Paraná"},    {"RJ", "Rio de Janeiro"},    {"RN", "Rio Grande do Norte"},
      {"RO", "Rondônia"},    {"RR", "Roraima"},   {"RS", "Rio Grande do Sul"}, {"SC", "Santa Catarina"},
      {"SE", "Sergipe"},     {"SP", "São Paulo"}, {"TO", "Tocantins"},
  };
  const QString uf = Uf.toUpper();
  for (const auto& [sigla, nome] : estados)
    if (uf == QLatin1String(sigla)) return QString::fromUtf8(nome);
  return {};
}
