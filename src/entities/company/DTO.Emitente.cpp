#include "entities/company/DTO.Emitente.h"

using namespace bv;
using T = TEmitente;

namespace {

// A column of the emitter row: qualified by "e" on PostgreSQL, unqualified on MySQL (the alias follows).
Campo E(const char* pg, const char* my)
{
  return campo(QString::fromLatin1(pg), QString::fromLatin1(my), QStringLiteral("e"));
}

} // namespace

const EntityMeta& TEmitente::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Emitente.TEmitente")
          .tabela("emitente", "empresas", "e")
          .relacionamentoPg(" inner join cidade cid on cid.codcidade = e.codcidade ")
          .relacionamentoMy(" left join config_notas c on c.empresa_id = e.id ")
          .prop<&T::CodEmitente>("CodEmitente", E("codemitente", "id"), PKPg | PKMy)
          .prop<&T::Razaosocial>("Razaosocial", E("razaosocial", "nome"), formatField(60, 0))
          .prop<&T::Nomefantasia>("Nomefantasia", campo("nomefantasia", "nome_fantasia", "e", "c"),
                                  CampoJoinMy, formatField(41, 0))
          .prop<&T::Cnpjcpf>("Cnpjcpf", E("cnpjcpf", "cnpj"), formatField(18, 0))
          .prop<&T::App_rep>("App_rep", E("app_rep", "app_rep"))
          .prop<&T::App_pix>("App_pix", E("app_pix", "app_pix"))
          .prop<&T::App_pedido>("App_pedido", E("app_pedido", "app_pedido"))
          .prop<&T::App_restaurante>("App_restaurante", E("app_restaurante", "app_restaurante"))
          .prop<&T::App_cliente>("App_cliente", E("app_cliente", "app_cliente"))
          .prop<&T::App_consultaproduto>("App_consultaproduto",
                                         E("app_consultaproduto", "app_consultaproduto"))
          .prop<&T::App_solicitacaoproduto>("App_solicitacaoproduto",
                                            E("app_solicitacaoproduto", "app_solicitacaoproduto"))
          .prop<&T::App_coleta>("App_coleta", E("app_coleta", "app_coleta"))
          .prop<&T::App_conferenciaentrada>("App_conferenciaentrada",
                                            E("app_conferenciaentrada", "app_conferenciaentrada"))
          .prop<&T::App_pdv>("App_pdv", E("app_pdv", "app_pdv"))
          .prop<&T::App_ficha>("App_ficha", E("app_ficha", "app_ficha"))
          .prop<&T::App_ingresso>("App_ingresso", E("app_ingresso", "app_ingresso"))
          .prop<&T::Somentebanco>("Somentebanco", E("somentebanco", "somentebanco"), IgnorePg)
          .prop<&T::Taliscopeonline>("Taliscopeonline", E("taliscopeonline", "taliscopeonline"), IgnorePg)
          .prop<&T::Status>("Status", E("status", "status"), IgnorePg)
          .prop<&T::Telefone>("Telefone", E("telefone", "telefone"), formatField(14, 0))
          .prop<&T::Email>("Email", E("email", "email"), formatField(100, 0))
          .prop<&T::Nat_Op_Padrao_App>("Nat_Op_Padrao_App",
                                       campo("nat_op_padrao_app", "nat_op_padrao_app", "c"),
                                       IgnorePg | CampoJoinMy)
          .prop<&T::Nat_op_padrao>("Nat_op_padrao", campo("nat_op_padrao", "nat_op_padrao", "c"),
                                   IgnorePg | CampoJoinMy)
          .prop<&T::App_Receber>("App_Receber", E("app_receber", "app_receber"))
          .prop<&T::CodCidade>("CodCidade", E("codcidade", "codcidade"), IgnoreMy)
          .prop<&T::UF>("UF", campo("uf", "UF", "cid", "c"), CampoJoinPg | CampoJoinMy)
          .prop<&T::NomeCidade>("NomeCidade", campo("nomecidade", "municipio", "cid", "c"),
                                CampoJoinPg | CampoJoinMy)
          .prop<&T::CodigoMunicipio>("CodigoMunicipio", campo("codigomunicipio", "codMun", "cid", "c"),
                                     CampoJoinPg | CampoJoinMy)
          .prop<&T::CEP>("CEP", E("cep", ""), IgnoreMy)
          .prop<&T::Logo>("Logo", campo("logo", "logo", "c"), CampoJoinMy | IgnorePg)
          .prop<&T::App_Exporta_Contasareceber>(
              "App_Exporta_Contasareceber", campo("app_exporta_contasareceber", "app_exporta_contasareceber"))
          .prop<&T::Dashboard_Integrado_Restaurante>(
              "Dashboard_Integrado_Restaurante",
              E("dashboard_integrado_restaurante", "dashboard_integrado_restaurante"), IgnorePg)
          .prop<&T::Dashboard_Integrado_Pdv>(
              "Dashboard_Integrado_Pdv", E("dashboard_integrado_pdv", "dashboard_integrado_pdv"), IgnorePg)
          .prop<&T::Dashboard_Integrado_Movimentacao_Produto>(
              "Dashboard_Integrado_Movimentacao_Produto",
              E("dashboard_integrado_movimentacao_produto", "dashboard_integrado_movimentacao_produto"),
              IgnorePg)
          .prop<&T::tokenapp>("tokenapp", E("tokenapp", "tokenapp"), IgnorePg)
          .prop<&T::Habilitar_Ecommerce>("Habilitar_Ecommerce",
                                         E("habilitar_ecommerce", "habilitar_ecommerce"), IgnorePg)
          .prop<&T::Habilitar_App>("Habilitar_App", E("habilitar_app", "habilitar_app"), IgnorePg)
          .build();
  return m;
}
